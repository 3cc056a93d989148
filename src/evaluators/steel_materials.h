// kozaiobj: the strengths of a structural steel grade and the limit slenderness derived from them,
// for the steel beam (unit kouzai) and steel stud (unit SHKOUZAI) calculators.
#pragma once

#include <QString>

#include <cstdint>

namespace kelvo {

// The two tables of design strengths; the allowable stresses are the same in both.
enum class SteelMaterialUnit : uint8_t { kouzai, SHKOUZAI };

class kozaiobj {
 public:
  explicit kozaiobj(SteelMaterialUnit unit = SteelMaterialUnit::kouzai) : unit_(unit) {}

  QString kozaimei;      // grade name
  double Lft1 = 0;       // long-term allowable tensile stress, kN/cm² (first set)
  double Lfs1 = 0;       // long-term allowable shear stress (first set)
  double Lft2 = 0;       // the same, second set
  double Lfs2 = 0;
  double Ramda1 = 0;     // limit slenderness Λ from F1
  double Ramda2 = 0;     // limit slenderness Λ from F2
  double YangKeisu = 0;  // Young's modulus, tf/cm²
  double F1 = 0;         // design strength F, kN/cm² (first set)
  double F2 = 0;         // second set

  // Grade 0 SS400, 1 SS490, 2 SM490, 3 SM520; any other index sets only YangKeisu.
  void inputkou(int32_t namae);
  // Λ = √(π²E / 0.6F) with π² as 9.8596 and F in tf/cm².
  void SetLambda();

 private:
  SteelMaterialUnit unit_;
};

}  // namespace kelvo
