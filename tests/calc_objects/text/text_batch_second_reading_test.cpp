// Random comparison of the batch text alignment (ordering, left, centre, right and decimal-point
// alignment, equal spacing) with an independent model written here.
#include "calc_objects/text/text_batch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <vector>

namespace kelvo {
namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// Start (mx1, my1), end (mx2, my2), angle kakudo in degrees and style index no. NamedCases fills
// it by position, so the member order matters.
struct Item {
  double mx1, my1, mx2, my2, kakudo;
  uint8_t no;
  QString str;
};

// Orientation 1 lines texts up in x, 2 in y, 0 shifts each back from its own start, and 3 neither
// sorts nor aligns. Mode 1 to 4 is left, centre, right and decimal point; 0 uses no offset.
// Direction 0 spaces down in y, 1 along x.
struct Align {
  int orientation, mode, spacingOn, direction;
  double pitch;
};

// The characters the random texts are made of; the full-width ones are the last four.
const QString kAlphabet = QString::fromUtf8("0123456789.-abAB あ漢．１");

// The threshold only has to split the characters of kAlphabet; it is no general width test.
bool FullWidth(QChar c) { return c.unicode() >= 0x3000; }
bool DecimalPoint(QChar c) { return c == u'.' || c.unicode() == 0xFF0E; }

// Total width m and the width l before the last decimal point that is not the final character.
void Widths(const QString& s, const Rmoziretu2& st, double& m, double& l) {
  const double w = st.Haba, p = st.Pitch;
  m = 0;
  l = 0;
  for (int i = 0; i < s.size(); ++i) {
    const bool last = i == s.size() - 1;
    // A later point overwrites an earlier one, so "1.2.3" is measured up to its second point,
    // including the spacing after each character before it.
    if (!last && DecimalPoint(s[i])) l = m;
    // Haba and Pitch are in tenths of a millimetre, and a half-width character takes half of both.
    // With Haba 30 and Pitch 0, "12.5" gives m = 6 and l = 3.
    const double k = FullWidth(s[i]) ? 0.1 : 0.05;
    m += w * k + (last ? 0.0 : p * k);
  }
  // Without a usable point, or with one at the very start, l is still 0 and decimal alignment
  // falls back to right alignment.
  if (l <= 0.0001) l = m;
}

// (f, 0) turned by k; quarter turns exactly.
void Turn(double f, double k, double& dx, double& dy) {
  double a = std::fmod(k, 360.0);
  if (a < 0) a += 360.0;
  const double q = std::round(a / 90.0);
  // Within 0.001 degrees of a quarter turn the zero component is exact, free of cosine residue.
  // Just below 360 q becomes 4, which the modulo folds back to case 0.
  if (std::fabs(a - 90.0 * q) <= 0.001) {
    switch (static_cast<int>(q) % 4) {
      case 0: dx = f, dy = 0; return;
      case 1: dx = 0, dy = f; return;
      case 2: dx = -f, dy = 0; return;
      default: dx = 0, dy = -f; return;
    }
  }
  dx = f * std::cos(k * kDeg);
  dy = f * std::sin(k * kDeg);
}

void ModelKeisan(std::vector<Item>& v, const std::array<Rmoziretu2, 61>& styles, const Align& s) {
  if (v.empty()) return;
  const size_t n = v.size();
  // Orientations 0 and 1 put the largest |my1| first, 2 the smallest |mx1|. The strict comparison
  // picks the earliest of equal keys, but a swap can carry a displaced text past its equals, so
  // this is not a stable sort and the order of ties depends on these exact steps.
  if (s.orientation <= 2) {
    for (size_t i = 0; i < n; ++i) {
      size_t best = i;
      for (size_t j = i + 1; j < n; ++j) {
        const bool better = s.orientation == 2 ? std::fabs(v[j].mx1) < std::fabs(v[best].mx1)
                                               : std::fabs(v[j].my1) > std::fabs(v[best].my1);
        if (better) best = j;
      }
      std::swap(v[i], v[best]);
    }
  }
  // The reference comes from the first text after sorting and is copied before the loop, which
  // moves that text too.
  const double A = v[0].mx1, B = v[0].my1;
  double C = v[0].mx2, D = v[0].my2;
  if (s.mode == 4) {
    double m, l, dx, dy;
    Widths(v[0].str, styles[v[0].no], m, l);
    Turn(l, v[0].kakudo, dx, dy);
    C = v[0].mx1 + dx;
    D = v[0].my1 + dy;
  }
  for (size_t i = 0; i < n; ++i) {
    Item& it = v[i];
    if (s.spacingOn) {
      double q = s.pitch;
      // A negative pitch is a gap added to the text's own height: takasa 35 and pitch -1 give 3.5
      // + 1 = 4.5. The step is multiplied by i, not summed over the earlier texts' heights.
      if (q < 0) q = styles[it.no].takasa * 0.1 + std::fabs(q);
      if (s.direction == 0) it.my1 = B - static_cast<double>(i) * q;
      else if (s.direction == 1) it.mx1 = A + static_cast<double>(i) * q;
    }
    double m, l;
    Widths(it.str, styles[it.no], m, l);
    // X and Y are read after the spacing, so mode 0 keeps the spaced position.
    double f = 0, X = it.mx1, Y = it.my1;
    switch (s.mode) {
      case 1: X = A, Y = B; break;
      case 2: f = m / 2, X = A + (C - A) / 2, Y = B + (D - B) / 2; break;
      case 3: f = m, X = C, Y = D; break;
      case 4: f = l, X = C, Y = D; break;
      default: break;
    }
    double dx, dy;
    Turn(f, it.kakudo, dx, dy);
    // Only the aligned coordinate takes the shared reference; the other just moves back by the
    // turned offset. Under orientation 1 the row spacing in y therefore survives.
    if (s.orientation == 0) it.mx1 -= dx, it.my1 -= dy;
    else if (s.orientation == 1) it.mx1 = X - dx, it.my1 -= dy;
    else if (s.orientation == 2) it.mx1 -= dx, it.my1 = Y - dy;
    // The end is rebuilt from the measured width for every orientation, even 3, so the incoming
    // mx2 and my2 never survive.
    double na = std::fmod(it.kakudo, 360.0);
    if (na < 0) na += 360.0;
    if (std::fabs(na) <= 0.000001) {
      it.mx2 = it.mx1 + m, it.my2 = it.my1;
    } else {
      it.mx2 = it.mx1 + m * std::cos(it.kakudo * kDeg);
      it.my2 = it.my1 + m * std::sin(it.kakudo * kDeg);
    }
  }
}

TEST(TextAlignSecondReading, RandomTextsAndSettings) {
  // The fixed seed repeats the same cases on each run with the same standard library.
  std::mt19937_64 g(5150);
  auto U = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(g); };
  auto I = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
  std::array<Rmoziretu2, 61> styles{};
  for (size_t k = 0; k < styles.size(); ++k) {
    // The cycles of 7, 5 and 4 repeat together only after 140 styles, so all 61 differ and a wrong
    // style index shows up. Pitch runs from -5 to 10.
    styles[k].Haba = static_cast<uint16_t>(20 + 5 * (k % 7));
    styles[k].takasa = static_cast<uint16_t>(25 + 5 * (k % 5));
    styles[k].Pitch = static_cast<int16_t>(static_cast<int>(k % 4) * 5 - 5);
  }
  CommandSettingsRec command;
  std::ostringstream bad;
  int mismatches = 0;
  for (int n = 0; n < 3000; ++n) {
    Align a{I(0, 3), I(0, 4), I(0, 1), I(0, 1), I(0, 2) == 0 ? -U(0, 3) : U(0, 10)};
    command.TextAlignAxis = static_cast<uint8_t>(a.orientation);
    command.TextAlignKind = static_cast<uint8_t>(a.mode);
    command.TextPitchOn = static_cast<uint8_t>(a.spacingOn);
    command.TextPitchAxis = static_cast<uint8_t>(a.direction);
    command.TextPitch = a.pitch;
    TStrSeiriobj obj(0, 0, 1, styles, 0);
    std::vector<Item> items;
    const int count = I(1, 6);
    for (int k = 0; k < count; ++k) {
      Item it{};
      // About one start in five is negative, which exercises the ordering by absolute value.
      it.mx1 = I(0, 4) == 0 ? -U(0, 50) : U(0, 300);
      it.my1 = I(0, 4) == 0 ? -U(0, 50) : U(0, 200);
      // Equal rows force ties in the sort.
      if (k > 0 && I(0, 3) == 0) it.my1 = items[0].my1;  // same row
      const int angles[] = {0, 90, 180, 270};
      it.kakudo = I(0, 2) == 0 ? U(0, 360) : angles[I(0, 3)];
      // This end ignores the text's real width and angle. It still matters, because centre and
      // right alignment take their reference from the first text's end.
      it.mx2 = it.mx1 + 10;
      it.my2 = it.my1;
      it.no = static_cast<uint8_t>(I(0, 60));
      const int len = I(0, 7);
      for (int c = 0; c < len; ++c) it.str += kAlphabet[I(0, static_cast<int>(kAlphabet.size()) - 1)];
      items.push_back(it);
      Rdata d;
      d.ztyp = DrMozi;
      d.mx1 = it.mx1, d.my1 = it.my1, d.mx2 = it.mx2, d.my2 = it.my2, d.kakudo = it.kakudo;
      d.no = it.no;
      obj.Add(d, it.str);
    }
    // The model sorts and moves its copy; items keeps the input for the failure report.
    std::vector<Item> want = items;
    ModelKeisan(want, styles, a);
    obj.Keisan(command);
    bool ok = obj.KekaData.size() == want.size();
    for (size_t k = 0; ok && k < want.size(); ++k) {
      // Comparing by position checks the sorted order as well as the coordinates.
      const Rmoziko& r = obj.KekaData[k];
      ok = r.str == want[k].str && r.No == want[k].no && std::fabs(r.mx1 - want[k].mx1) <= 1e-9 &&
           std::fabs(r.my1 - want[k].my1) <= 1e-9 && std::fabs(r.mx2 - want[k].mx2) <= 1e-9 &&
           std::fabs(r.my2 - want[k].my2) <= 1e-9;
    }
    // The count rises for each failing round, but only the first eight are written out.
    if (!ok && ++mismatches <= 8) {
      bad << "orientation " << a.orientation << " mode " << a.mode << " spacing " << a.spacingOn << " dir "
          << a.direction << " pitch " << a.pitch << "; texts";
      for (const Item& it : items)
        bad << " [\"" << it.str.toStdString() << "\" no " << int(it.no) << " at (" << it.mx1 << ", " << it.my1
            << ") angle " << it.kakudo << "]";
      bad << "\n  want";
      for (const Item& it : want)
        bad << " [\"" << it.str.toStdString() << "\" (" << it.mx1 << ", " << it.my1 << ")-(" << it.mx2 << ", "
            << it.my2 << ")]";
      bad << "\n  got ";
      for (const Rmoziko& r : obj.KekaData)
        bad << " [\"" << r.str.toStdString() << "\" (" << r.mx1 << ", " << r.my1 << ")-(" << r.mx2 << ", " << r.my2
            << ")]";
      bad << "\n";
    }
  }
  EXPECT_EQ(mismatches, 0) << bad.str();
}


TEST(TextAlignSecondReading, NamedCases) {
  std::array<Rmoziretu2, 61> styles{};
  styles[1].Haba = 30;
  styles[1].takasa = 35;
  styles[1].Pitch = 0;
  struct Case {
    const char* what;
    Align a;
    std::vector<Item> in;
    std::vector<std::pair<double, double>> wantStarts;
  };
  // Half-width characters are 1.5 mm wide here. "12.5" at 0 puts its point at 3, so "3.25" starts
  // at 3 - 1.5 = 1.5.
  const Case cases[] = {
      {"left alignment keeps the rows", {1, 1, 0, 0, 0}, {{10, 50, 20, 50, 0, 1, "ab"}, {30, 40, 40, 40, 0, 1, "cd"}},
       {{10, 50}, {10, 40}}},
      {"equal spacing of 5", {1, 1, 1, 0, 5}, {{10, 50, 20, 50, 0, 1, "ab"}, {30, 40, 40, 40, 0, 1, "cd"}},
       {{10, 50}, {10, 45}}},
      {"negative pitch: height plus its size", {1, 1, 1, 0, -1}, {{10, 50, 20, 50, 0, 1, "ab"}, {30, 40, 40, 40, 0, 1, "cd"}},
       {{10, 50}, {10, 45.5}}},
      {"decimal points line up", {1, 4, 0, 0, 0}, {{0, 20, 9, 20, 0, 1, "12.5"}, {7, 10, 10, 10, 0, 1, "3.25"}},
       {{0, 20}, {1.5, 10}}},
      {"a final point aligns on the total width", {1, 4, 0, 0, 0}, {{0, 20, 9, 20, 0, 1, "12.5"}, {7, 10, 10, 10, 0, 1, "12."}},
       {{0, 20}, {3.0 - 4.5, 10}}},
  };
  CommandSettingsRec command;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    command.TextAlignAxis = static_cast<uint8_t>(c.a.orientation);
    command.TextAlignKind = static_cast<uint8_t>(c.a.mode);
    command.TextPitchOn = static_cast<uint8_t>(c.a.spacingOn);
    command.TextPitchAxis = static_cast<uint8_t>(c.a.direction);
    command.TextPitch = c.a.pitch;
    TStrSeiriobj obj(0, 0, 1, styles, 0);
    for (const Item& it : c.in) {
      Rdata d;
      d.ztyp = DrMozi;
      d.mx1 = it.mx1, d.my1 = it.my1, d.mx2 = it.mx2, d.my2 = it.my2, d.kakudo = it.kakudo;
      d.no = it.no;
      obj.Add(d, it.str);
    }
    obj.Keisan(command);
    std::vector<Item> model = c.in;
    // The model must meet the same hand-worked starts, so an error shared by model and class
    // cannot pass unnoticed here.
    ModelKeisan(model, styles, c.a);
    ASSERT_EQ(obj.KekaData.size(), c.wantStarts.size());
    for (size_t k = 0; k < c.wantStarts.size(); ++k) {
      EXPECT_NEAR(obj.KekaData[k].mx1, c.wantStarts[k].first, 1e-9);
      EXPECT_NEAR(obj.KekaData[k].my1, c.wantStarts[k].second, 1e-9);
      EXPECT_NEAR(model[k].mx1, c.wantStarts[k].first, 1e-9);
      EXPECT_NEAR(model[k].my1, c.wantStarts[k].second, 1e-9);
    }
  }
}

}  // namespace
}  // namespace kelvo
