// The steel grades' strengths and their limit slenderness.
#include "evaluators/steel_materials.h"

#include <cmath>

namespace kelvo {
namespace {

// Holds the strengths of four steel grades and copies the chosen one into kozaiobj, from which the
// limit slenderness follows.
struct Grade {
  const char* name;
  double ft1, fs1, ft2, fs2;
  double F1kouzai, F2kouzai, F1stud, F2stud;
};

constexpr Grade kGrades[] = {
    {"SS400", 15.6, 9.0, 14.0, 8.1, 23.5, 21.5, 23.53, 21.57},
    {"SS490", 18.2, 10.5, 16.3, 9.4, 27.5, 25.5, 27.45, 25.49},
    {"SM490", 21.5, 12.5, 19.3, 11.2, 32.3, 29.4, 32.36, 29.41},
    {"SM520", 23.5, 13.58, 21.1, 12.2, 35.3, 33.3, 35.3, 33.34},
};

}  // namespace

void kozaiobj::inputkou(int32_t namae) {
  YangKeisu = 2100;
  if (namae < 0 || namae > 3) return;
  const Grade& g = kGrades[namae];
  kozaimei = QString::fromLatin1(g.name);
  Lft1 = g.ft1;
  Lfs1 = g.fs1;
  Lft2 = g.ft2;
  Lfs2 = g.fs2;
  // The unit given at construction selects only the F values; the allowable stresses come from the
  // same columns either way.
  const bool stud = unit_ == SteelMaterialUnit::SHKOUZAI;
  F1 = stud ? g.F1stud : g.F1kouzai;
  F2 = stud ? g.F2stud : g.F2kouzai;
  SetLambda();
}

void kozaiobj::SetLambda() {
  Ramda1 = std::sqrt(YangKeisu * 9.8596 / (F1 * 0.6 / 9.80665));
  Ramda2 = std::sqrt(YangKeisu * 9.8596 / (F2 * 0.6 / 9.80665));
}

}  // namespace kelvo
