// The text split calculation checked against a second, independent reading of its rules on seeded
// random texts, styles and picks, including the squared-length limit of a tiny oblique baseline.
#include "calc_objects/text/text_split.h"
#include "geometry/serial_label.h"
#include "platform/charset.h"
#include "support/qstring_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace kelvo {
namespace {

// The defaults double as the answer when the pick designates no unit. ichi is filled in mode 0
// alone, so 0 there can also mean a cut before the first unit.
struct SplitOutcome {
  QString h1, h2;
  double x = 0, y = 0;
  int32_t ichi = 0;
};

// Judges single UTF-16 units, so a surrogate pair counts as one wide unit followed by one narrow
// unit. Surrogates are sorted out before the width lookup.
bool WideUnit(const QString& s, qsizetype i) {
  const char16_t u = s[i].unicode();
  if (IsHighSurrogate(u)) return true;  // paired or not
  return !IsLowSurrogate(u) && IsDoubleWidth(u);
}

// The rules read once more from scratch: the foot of the pick on the baseline, then the first
// unit whose start lies strictly within the mode's tolerance of it.
SplitOutcome Reference(const Rdata& t, const QString& s, std::span<const Rmoziretu2> styles, double px, double py,
                       int32_t y_t, uint8_t mode) {
  SplitOutcome r;
  const Rmoziretu2& st = styles[t.no];
  // Exactly 32 selects the height; any other flag value measures by the width.
  const double along = y_t == 32 ? st.takasa : st.Haba;
  // Styles are in 0.1 mm. Haba 30 and Pitch 10 give a wide unit 3 + 1 and a narrow one 1.5 + 0.5.
  const double fw = along * 0.1, fp = st.Pitch * 0.1, hw = along * 0.05, hp = st.Pitch * 0.05;
  double fx, fy;
  // Also takes a baseline whose two points coincide; the foot then keeps the pick's y and may lie
  // far from the text.
  if (std::fabs(t.mx1 - t.mx2) <= 1e-16) {
    fx = t.mx1, fy = py;
  } else if (std::fabs(t.my1 - t.my2) <= 1e-16) {
    fx = px, fy = t.my1;
  } else {
    const bool firstLeft = t.mx1 < t.mx2;
    const double ax = firstLeft ? t.mx1 : t.mx2, ay = firstLeft ? t.my1 : t.my2;
    const double bx = firstLeft ? t.mx2 : t.mx1, by = firstLeft ? t.my2 : t.my1;
    const double len2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
    // A squared length of 1e-12 means 1e-6 or shorter. The axis-parallel branches above never
    // reach this limit.
    if (len2 <= 1e-12) return r;
    // k is not clamped to 0..1, so the foot may fall beyond either end of the baseline.
    const double k = ((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / len2;
    fx = ax + k * (bx - ax), fy = ay + k * (by - ay);
  }
  const bool full = mode != 0;
  double adv = 0;
  // The first unit within tolerance wins, not the nearest one: with starts 0, 2, 4, 6 and
  // tolerance 1.5, a foot at 3.4 takes the unit at 2 although 4 is closer.
  for (qsizetype i = 0; i < s.size(); ++i) {
    const bool wide = WideUnit(s, i);
    double cx = std::cos(t.kakudo * M_PI / 180), cy = std::sin(t.kakudo * M_PI / 180);
    // Within 0.001 degrees of a quarter turn the direction is exactly axis-parallel; 360 wraps to
    // turn 0. The direction comes from kakudo, not from the two end points.
    for (double q : {0.0, 90.0, 180.0, 270.0, 360.0}) {
      if (std::fabs(t.kakudo - q) <= 0.001) {
        const int turn = int(q / 90) % 4;
        cx = turn == 0 ? 1 : turn == 2 ? -1 : 0;
        cy = turn == 1 ? 1 : turn == 3 ? -1 : 0;
        break;
      }
    }
    const double sx = t.mx1 + adv * cx, sy = t.my1 + adv * cy;
    // Mode 0 halves the tolerance: 1.5 for a wide and 0.75 for a narrow unit at width 3, against 3
    // and 1.5 in the other modes.
    const double tol = wide ? (full ? fw : fw / 2) : (full ? fw / 2 : fw / 4);
    // Strict, so a foot at 2.75 misses the start at 2 when the tolerance is 0.75, and a zero width
    // never matches.
    if (std::hypot(fx - sx, fy - sy) < tol) {
      r.x = sx, r.y = sy;
      const QString head = s.left(i), tail = s.mid(i + 1);
      switch (mode) {
        case 0:
          r.h1 = head, r.h2 = s.mid(i), r.ichi = int32_t(i);
          break;
        case 1:
        case 2:
          // The string through the designated unit goes in, so that unit is its last; the
          // untouched tail is put back afterwards.
          StepLastChar2(s.left(i + 1), mode == 2, r.h1);
          r.h1 += tail, r.h2 = tail;
          break;
        case 3:
          r.h1 = head + tail, r.h2 = tail;
          break;
        default:
          // Inserts a digit before the designated unit in that unit's width: "AB" becomes "1AB".
          r.h1 = head + (wide ? QStringLiteral("１") : QStringLiteral("1")) + s.mid(i), r.h2 = s.mid(i);
      }
      return r;
    }
    // A negative Pitch larger than the size makes this step negative, so starts can run backwards.
    adv += wide ? fw + fp : hw + hp;
  }
  return r;
}

Rdata TextRecord(double x1, double y1, double x2, double y2, double kakudo, uint8_t no) {
  Rdata d;
  d.ztyp = DrMozi;
  d.mx1 = x1, d.my1 = y1, d.mx2 = x2, d.my2 = y2, d.kakudo = kakudo, d.no = no;
  return d;
}

// Compares all five results; the trace carries the whole input, so a failing random round can be
// repeated by hand.
void ExpectSame(const Rdata& t, const QString& s, std::span<const Rmoziretu2> styles, double px, double py,
                int32_t y_t, uint8_t mode) {
  const SplitOutcome want = Reference(t, s, styles, px, py, y_t, mode);
  const TMoziSetuDanobj got(t, s, styles, px, py, y_t, mode);
  SCOPED_TRACE(testing::Message() << "string " << s.toStdString() << " mode " << int(mode) << " y_t " << y_t
                                  << " pick (" << px << ", " << py << ") base (" << t.mx1 << ", " << t.my1
                                  << ")-(" << t.mx2 << ", " << t.my2 << ") angle " << t.kakudo);
  EXPECT_EQ(got.FHenStr1, want.h1);
  EXPECT_EQ(got.FHenStr2, want.h2);
  EXPECT_EQ(got.FMozi_ichi, want.ichi);
  EXPECT_NEAR(got.FSet2_x, want.x, 1e-9);
  EXPECT_NEAR(got.FSet2_y, want.y, 1e-9);
}

TEST(TextSplitReread, AgreesWithASecondReadingOnSeededRandomPicks) {
  // The fixed seed repeats the same rounds on each run with one standard library; the
  // distributions may differ between libraries.
  std::mt19937_64 rng(20261213);
  auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
  const QString alphabet = QStringLiteral("AB9a0z #^あア１①°ｱ") + QString::fromUcs4(U"\U00020BB7");
  // All but 180.002 lie within the 0.001 degree snap.
  const double angles[] = {0, 90, 180, 270, 360, 0.0005, 89.9995, 180.002, 269.9991, 359.9995};
  // 10 exercises the default branch of the mode switch.
  const uint8_t modes[] = {0, 1, 2, 3, 10};
  std::vector<Rmoziretu2> styles(61);
  for (int round = 0; round < 4000; ++round) {
    for (Rmoziretu2& st : styles) {
      st.Haba = uint16_t(pick(8) == 0 ? 0 : 1 + pick(80));
      st.takasa = uint16_t(1 + pick(80));
      // Spacing runs from -15 to 34, so units may overlap or step backwards.
      st.Pitch = int16_t(pick(50) - 15);
    }
    QString s;
    // Up to eight single UTF-16 units, possibly none; cutting the final pair of the alphabet this
    // way yields lone surrogate halves too.
    for (int n = pick(9); n > 0; --n) s += alphabet.mid(pick(int(alphabet.size())), 1);
    const uint8_t no = uint8_t(pick(61));
    const int32_t y_t = pick(2) ? 32 : 0;
    const double k = pick(3) ? uni(0, 360) : angles[pick(10)];
    const double x1 = uni(-100, 100), y1 = uni(-100, 100);
    double len = uni(0, 40), dir = k;
    // Three of the six outcomes keep the baseline along the text angle.
    switch (pick(6)) {
      case 0:
        len = 0;
        break;
      case 1:
        len = uni(1e-9, 1e-6), dir = uni(1, 89);  // a tiny oblique baseline
        break;
      case 2:
        dir = uni(0, 360);  // a baseline that does not follow the angle
        break;
    }
    const double x2 = x1 + len * std::cos(dir * M_PI / 180), y2 = y1 + len * std::sin(dir * M_PI / 180);
    const Rdata t = TextRecord(x1, y1, x2, y2, k, no);
    const double along = (y_t == 32 ? styles[no].takasa : styles[no].Haba) * 0.1;
    // A pick near the start of some unit (counted in half cells), pushed off the baseline.
    const double at = pick(std::max<int>(1, int(s.size()) * 2 + 2)) * 0.5 * (along + styles[no].Pitch * 0.1) +
                      uni(-along, along);
    const double off = uni(-5, 5);
    // Turns (at, off) by the text angle. Where the baseline follows that angle, off drops out of
    // the foot.
    const double px = x1 + at * std::cos(k * M_PI / 180) - off * std::sin(k * M_PI / 180);
    const double py = y1 + at * std::sin(k * M_PI / 180) + off * std::cos(k * M_PI / 180);
    const uint8_t m = modes[pick(5)];
    ExpectSame(t, s, styles, px, py, y_t, m);
    // Stops at the first differing round instead of reporting thousands.
    if (HasFailure()) return;
  }
}

TEST(TextSplitReread, AgreesOnTheWorkedExamples) {
  std::vector<Rmoziretu2> styles(61);
  // Narrow units start at 0, 2, 4 and 6, and "ABCD" ends at 4 * 1.5 + 3 * 0.5 = 7.5.
  styles[2].Haba = 30, styles[2].takasa = 45, styles[2].Pitch = 10;
  const Rdata abcd = TextRecord(0, 0, 7.5, 0, 0, 2);
  struct Case {
    double x, y;
    uint8_t mode;
    QString str;
  } cases[] = {{4.2, 0, 0, "ABCD"},   {3, 0, 0, "ABCD"},    {3, 0, 2, "ABCD"},   {2.75, 0, 0, "ABCD"},
               {3.5, 0, 2, "ABCD"},   {6.8, 1, 0, "ABCD"},  {7.6, 0, 0, "ABCD"}, {0.1, 0, 10, "AB"},
               {0.1, 0, 10, "あい"},  {0.1, 0, 3, "A"},     {0.1, 0, 0, "ABCD"}, {2.1, 9, 1, "A9Z"},
               {2.1, 0, 2, "A9Z"},    {4.1, 0, 2, "A9Z"}};
  for (const Case& c : cases) ExpectSame(abcd, c.str, styles, c.x, c.y, 0, c.mode);
  // Fixed results pin the reference itself: 4.2 is 0.2 from the start at 4, while 3 is 1 away from
  // both neighbours, too far for mode 0 but within 1.5 for mode 2.
  const SplitOutcome cut = Reference(abcd, QStringLiteral("ABCD"), styles, 4.2, 0, 0, 0);
  EXPECT_EQ(cut.h1 + "|" + cut.h2, QStringLiteral("AB|CD"));
  EXPECT_EQ(cut.x, 4);
  EXPECT_EQ(cut.ichi, 2);
  EXPECT_TRUE(Reference(abcd, QStringLiteral("ABCD"), styles, 3, 0, 0, 0).h1.isEmpty());
  EXPECT_EQ(Reference(abcd, QStringLiteral("ABCD"), styles, 3, 0, 0, 2).h1, QStringLiteral("ACCD"));
  // A vertical text advances by the height; a point baseline takes the foot (mx1, y).
  ExpectSame(TextRecord(0, 0, 0, -9, 270, 2), QStringLiteral("ABCD"), styles, 0.3, -4.4, 32, 0);
  // Here the foot is (5, 9), 4 away from the first start, so nothing is designated.
  ExpectSame(TextRecord(5, 5, 5, 5, 0, 2), QStringLiteral("ABCD"), styles, 5.1, 9, 0, 2);
  // A tiny oblique baseline designates nothing whatever the pick; a tiny straight one still does.
  ExpectSame(TextRecord(0, 0, 5e-7, 5e-7, 45, 2), QStringLiteral("ABCD"), styles, 0, 0, 0, 2);
  // Equal y values take the horizontal branch before any length check; the foot at 2.1 designates
  // "B".
  ExpectSame(TextRecord(0, 0, 1e-10, 0, 0, 2), QStringLiteral("ABCD"), styles, 2.1, 3, 0, 2);
  ExpectSame(TextRecord(0, 0, 1e-17, 5, 90, 2), QStringLiteral("ABCD"), styles, 3, 2.1, 0, 0);
  // Angles a hair off a quarter turn, and a direction flag that is neither 0 nor 32.
  for (double k : {-0.0005, 360.0005, 89.9995, 270.0004}) {
    // Starts are 0, 2, 6 and 8. The pick at 2.0 cuts before the wide unit, 4.1 misses both
    // neighbours, and 6.4 cuts before "B".
    for (double at : {2.0, 4.1, 6.4}) {
      const double c = std::cos(k * M_PI / 180), s = std::sin(k * M_PI / 180);
      ExpectSame(TextRecord(1, 1, 1 + 10 * c, 1 + 10 * s, k, 2), QStringLiteral("AあBC"), styles, 1 + at * c,
                 1 + at * s, 1, 0);
    }
  }
}

}  // namespace
}  // namespace kelvo
