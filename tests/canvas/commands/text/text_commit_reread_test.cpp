// Text end points from strings, checked against a second, independent reading of their rules on
// seeded random strings, styles and directions.
#include "canvas/commands/text/text_commit.h"
#include "canvas/commands/command_board.h"
#include "platform/charset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace kelvo {
namespace {

struct Measured {
  double L = 0, across = 0;
};

// The length of `s` with width, height and spacing W, H, P (tenths of a millimetre). With
// `overrides` a "##" suffix in effect replaces the string by its base and the sizes by its fields.
Measured Measure(QString s, double W, double H, double P, int32_t y_t, bool overrides) {
  const qsizetype mark = s.indexOf(QStringLiteral("##"));
  if (overrides && s.size() > 7 && mark >= 0) {
    QStringList f = s.mid(mark + 2).split(u'/');
    while (f.size() < 6) f.append(QString());
    double v[3];
    int b[3];
    bool ok;
    for (int i = 0; i < 3; ++i) v[i] = f[i].trimmed().toDouble(&ok), v[i] = ok ? v[i] : 0;
    for (int i = 0; i < 3; ++i) b[i] = uint8_t(f[i + 3].trimmed().toInt(&ok)), b[i] = ok ? b[i] : 0;
    if (v[0] > 0 || v[1] > 0 || v[2] > 0 || b[0] || b[1] || b[2]) {
      s = s.left(mark);
      if (s.size() == 1) s += u' ';  // the parse pads a one-unit base text with a blank
      W = v[0] > 0 ? std::trunc(v[0]) : W;
      H = v[1] > 0 ? std::trunc(v[1]) : H;
      P = v[2] > 0 ? std::trunc(v[2]) : P;
    }
  }
  const double along = y_t == 32 ? H : W;
  Measured m{0, (y_t == 32 ? W : H) * 0.1};
  for (qsizetype i = 0; i < s.size(); ++i) {
    const bool pair =
        overrides && IsHighSurrogate(s[i].unicode()) && i + 1 < s.size() && IsLowSurrogate(s[i + 1].unicode());
    // Counted by characters only a whole pair is wide; unit by unit any high half is.
    const bool wide =
        pair || (!overrides && IsHighSurrogate(s[i].unicode())) ||
        (!IsHighSurrogate(s[i].unicode()) && !IsLowSurrogate(s[i].unicode()) && IsDoubleWidth(s[i].unicode()));
    i += pair ? 1 : 0;
    const bool last = i + 1 == s.size();
    m.L += wide ? along * 0.1 + (last ? 0 : P * 0.1) : along * 0.05 + (last ? 0 : P * 0.05);
  }
  return m;
}

// The end at length L from (x1, y1) in the direction of the old end.
void ReferenceEnd(double L, double x1, double y1, double& x2, double& y2) {
  double a = std::atan2(y2 - y1, x2 - x1) * 180 / M_PI;
  if (a < 0) a += 360;
  const double wrapped = a >= 360 ? a - 360 : a;
  if (std::fabs(wrapped) <= 1e-6) {
    x2 = x1 + L, y2 = y1;
  } else {
    x2 = x1 + L * std::cos(a * M_PI / 180), y2 = y1 + L * std::sin(a * M_PI / 180);
  }
}

// Both end point operations against the reference for one string, style, direction and old end.
void ExpectSameEnds(TcadBox& box, const QString& s, uint8_t style, int32_t y_t, double x1, double y1, double ox2,
                    double oy2) {
  QString units;
  for (QChar c : s) units += QString::number(c.unicode(), 16) + ' ';
  const Rmoziretu2& st = box.FMyMoziRetu()[style];
  SCOPED_TRACE(testing::Message() << "units " << units.toStdString() << "style W " << st.Haba << " H " << st.takasa
                                  << " P " << st.Pitch << " y_t " << y_t << " from (" << x1 << ", " << y1
                                  << ") towards (" << ox2 << ", " << oy2 << ")");
  double wx1 = x1, wy1 = y1, wx2 = ox2, wy2 = oy2, gx1 = x1, gy1 = y1, gx2 = ox2, gy2 = oy2;
  ReferenceEnd(Measure(s, st.Haba, st.takasa, st.Pitch, y_t, false).L, wx1, wy1, wx2, wy2);
  MoziEndPointFromStyle(box, gx1, gy1, gx2, gy2, s, style, y_t);
  EXPECT_EQ(gx1, x1);
  EXPECT_EQ(gy1, y1);
  EXPECT_NEAR(gx2, wx2, 1e-9) << "from style";
  EXPECT_NEAR(gy2, wy2, 1e-9) << "from style";

  box.FMozi_No = style;
  box.SunPo.y_t = uint8_t(y_t);
  const Measured m = Measure(s, st.Haba, st.takasa, st.Pitch, y_t, true);
  wx2 = ox2, wy2 = oy2, gx2 = ox2, gy2 = oy2;
  ReferenceEnd(m.L, wx1, wy1, wx2, wy2);
  MoziEndPointCalc(box, s, gx1, gy1, gx2, gy2);
  EXPECT_NEAR(gx2, wx2, 1e-9) << "current style";
  EXPECT_NEAR(gy2, wy2, 1e-9) << "current style";
  EXPECT_NEAR(box.Mozid, m.across, 1e-12);
}

TEST(TextCommitReread, EndPointsAgreeWithASecondReadingOnSeededRandomStrings) {
  test::CommandBoard b;
  std::mt19937_64 rng(20261213);
  auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
  const QString alphabet = QStringLiteral("AB9a ^#あア１°ｱ") + QString::fromUcs4(U"\U00020BB7");
  const QString fields[] = {"", "0", " 40 ", "40.7", "0.5", "-5", "abc", "256", "1", "3", "1.5", "60", "12x"};
  const double directions[] = {0, 90, 180, 270, 90.0005, 269.9995, 359.9999995, 0.0000005, 45};
  for (int round = 0; round < 3000; ++round) {
    for (Rmoziretu2& st : b.box->FMyMoziRetu()) {
      st.Haba = uint16_t(1 + pick(80)), st.takasa = uint16_t(1 + pick(80)), st.Pitch = int16_t(pick(50) - 15);
    }
    QString s;
    for (int n = pick(6); n > 0; --n) s += alphabet.mid(pick(int(alphabet.size())), 1);
    if (pick(2)) {
      s += QStringLiteral("##");
      for (int n = 1 + pick(7); n > 0; --n) s += fields[pick(13)] + (n > 1 ? "/" : "");
    }
    const double x1 = uni(-100, 100), y1 = uni(-100, 100);
    const double dir = pick(3) ? uni(0, 360) : directions[pick(9)], len = pick(8) ? uni(0.1, 50) : 0;
    ExpectSameEnds(*b.box, s, uint8_t(pick(61)), pick(2) ? 32 : 0, x1, y1, x1 + len * std::cos(dir * M_PI / 180),
                   y1 + len * std::sin(dir * M_PI / 180));
    if (HasFailure()) return;
  }
}

TEST(TextCommitReread, EndPointsAgreeOnTheWorkedExamples) {
  test::CommandBoard b;
  b.box->FMyMoziRetu()[3].Haba = 30, b.box->FMyMoziRetu()[3].takasa = 45, b.box->FMyMoziRetu()[3].Pitch = 5;
  const char* strings[] = {"ABC",     "ABC##0/0/0/0/0/0",    "AB##40/0/0/0/0/0",    "AB##1/2",
                           "あい",    "ABCD##60/40/0/0/0/0", "ABCD##0/0/0/256/0/0", "A##0/0/0/0/0/1/x"};
  EXPECT_DOUBLE_EQ(Measure(QStringLiteral("ABC"), 30, 45, 5, 0, true).L, 5.0);
  EXPECT_DOUBLE_EQ(Measure(QStringLiteral("あい"), 50, 40, 10, 0, true).L, 11.0);
  EXPECT_DOUBLE_EQ(Measure(QStringLiteral("ABCD##60/40/0/0/0/0"), 30, 45, 5, 0, true).across, 4.0);
  for (const char* s : strings) {
    for (int32_t y_t : {0, 32}) {
      ExpectSameEnds(*b.box, QString::fromUtf8(s), 3, y_t, 2, 3, 2, -7);  // straight down
      ExpectSameEnds(*b.box, QString::fromUtf8(s), 3, y_t, 2, 3, 9, 3);
    }
  }
}

}  // namespace
}  // namespace kelvo
