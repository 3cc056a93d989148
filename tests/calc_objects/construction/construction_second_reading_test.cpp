// A second reading of the chained dimension values and the value placement: an independent model
// of a group's value text (arc length or angle, with every number format) and of where the text
// stands, compared with the engine on random runs, and of the nine anchors on random texts.
#include "calc_objects/construction/construction_engine.h"
#include "calc_objects/dimensions/dimension_value_text.h"
#include "calc_objects/construction_run.h"
#include "geometry/serial_label.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <random>
#include <string>

namespace kelvo {
namespace {

using cplx = std::complex<double>;
constexpr double kPi = 3.14159265358979323846;

// Multiplying a vector by this number turns it by the angle, which is how the tests carry offsets
// from text coordinates into the drawing.
cplx Unit(double degrees) { return std::polar(1.0, degrees * kPi / 180); }

// The negative half of atan2 is folded up, so (0, -1) gives 270 instead of -90. The test for
// upside-down values relies on this range from 0 to 360.
double DirectionOf(cplx v) {
  double a = std::atan2(v.imag(), v.real()) * 180 / kPi;
  return a < 0 ? a + 360 : a;
}

// Width of a text: code point by code point, wide ones (and every one beyond the basic plane)
// count a tenth of the style's width and spacing, the others a twentieth; no spacing after the last.
double ModelWidth(const QString& text, const Rmoziretu2& s) {
  // Working on code points keeps a surrogate pair together, so a character beyond the basic plane
  // is measured once and not as two halves.
  const QList<uint> cps = text.toUcs4();
  double w = 0;
  for (qsizetype i = 0; i < cps.size(); ++i) {
    const bool wide = cps[i] > 0xFFFF || IsWideFirstChar(QString::fromUcs4(reinterpret_cast<const char32_t*>(&cps[i]), 1), QString());
    // With Haba 30 and Pitch 10, a wide character followed by a narrow one gives 3 + 1 + 1.5 =
    // 5.5. Pitch may be negative and then draws the characters together.
    w += s.Haba * (wide ? 0.1 : 0.05);
    if (i + 1 < cps.size()) w += s.Pitch * (wide ? 0.1 : 0.05);
  }
  return w;
}

// Where the anchor sits on a text of width w and height g, in text coordinates.
cplx ModelAnchor(int anchor, double w, double g) {
  const double left = 0, centre = w / 2, right = w, bottom = 0, middle = g / 2, top = g;
  switch (anchor) {
    case 1: return {centre, bottom};
    case 2: return {right, bottom};
    case 3: return {right, middle};
    case 4: return {right, top};
    case 5: return {centre, top};
    case 6: return {centre, middle};
    case 7: return {left, top};
    case 8: return {left, middle};
    default: return {left, bottom};
  }
}

// A comma goes before each digit that has a multiple of three whole digits left from it on:
// "1234567.5" becomes "1,234,567.5", and "123" gets none because the first place is excluded. The
// text must carry no sign, which would be counted as a digit.
std::string Thousands(std::string s) {
  const size_t point = s.find('.');
  const size_t whole = point == std::string::npos ? s.size() : point;
  std::string out;
  for (size_t i = 0; i < whole; ++i) {
    if (i > 0 && (whole - i) % 3 == 0) out += ',';
    out += s[i];
  }
  return out + s.substr(whole);
}

std::string Fixed(double v, int decimals, bool separators) {
  // A large double printed with %f can have over 300 digits before the point, so the buffer has to
  // be this long.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return separators ? Thousands(buf) : std::string(buf);
}

QString ModelLength(double v, const DimensionSettingsRec& d) {
  // A SyosuTen of 0 suppresses the decimals whatever SyosuKeta says, and SyosuKeta counts up to 3
  // only. A length of 12345.678 with Tani 1, two decimals and separators becomes "1,234.57".
  const int decimals = d.SyosuTen() == 0 ? 0 : std::min<int>(d.SyosuKeta(), 3);
  const double unit = d.Tani() == 1 ? 10 : d.Tani() == 2 ? 1000 : 1;
  return QString::fromStdString(Fixed(v / unit, decimals, d.Kanma() != 0));
}

QString ModelAngle(double v, const DimensionSettingsRec& d) {
  const QString mark = QString(QChar(0xFF9F));
  if (d.KakuHyouZi() == 0) return QString::fromStdString(Fixed(v, std::min<int>(d.Kakuketa(), 4), d.Kanma() != 0)) + mark;
  // Seconds are cut off, not rounded; the small addend keeps a whole second from dropping to the
  // one below through rounding error. 12.51 degrees are 45036 seconds, shown as 12, 30 and 36.
  const long long seconds = static_cast<long long>(std::floor(v * 3600 + 1e-6));
  return QString::number(seconds / 3600) + mark + QString::number(seconds / 60 % 60) + u'\'' +
         QString::number(seconds % 60) + u'"';
}

TEST(ConstructionSecondReading, ChainedValuesAndTheirPlaceAgreeWithTheModel) {
  std::mt19937 rng(53);
  std::uniform_real_distribution<double> U(0, 1);
  for (int run = 0; run < 400; ++run) {
    SCOPED_TRACE(run);
    const uint8_t kind = U(rng) < 0.5 ? 0 : 2;
    test::ConstructionRun r(kind);
    DimensionSettingsRec& d = r.dim();
    d.set_SyosuTen(static_cast<uint8_t>(rng() % 2));
    d.set_SyosuKeta(static_cast<uint8_t>(rng() % 6));
    d.set_Tani(static_cast<uint8_t>(rng() % 4));
    d.set_Kanma(static_cast<uint8_t>(rng() % 2));
    d.set_KakuHyouZi(static_cast<uint8_t>(rng() % 2));
    d.set_Kakuketa(static_cast<uint8_t>(rng() % 6));
    d.set_Ataiaki(static_cast<float>(U(rng) * 3));
    // Numbers 61 to 63 are drawn on purpose: they lie beyond the last style and must fall back to
    // style 0.
    const uint8_t strNo = static_cast<uint8_t>(rng() % 64);
    d.set_strNo(strNo);
    for (Rmoziretu2& s : r.styles) {
      s.Haba = static_cast<uint16_t>(rng() % 80);
      s.takasa = static_cast<uint16_t>(rng() % 80);
      s.Pitch = static_cast<int16_t>(static_cast<int>(rng() % 40) - 10);
    }
    // The scale is 1, 10, 100 or 1000 and enters the arc length only; the angle is independent of
    // it.
    r.scale = std::pow(10.0, std::floor(U(rng) * 4));
    const cplx C{U(rng) * 200 - 100, U(rng) * 200 - 100};
    // R0 is the radius of the measured circle and gives the length, while r1 is the radius at
    // which the dimension arc stands and gives the place. Keeping them apart shows if the engine
    // mixes them up.
    const double R0 = 1 + U(rng) * 50, r1 = 1 + U(rng) * 60;
    const double aQ = U(rng) * 360, aP = U(rng) * 360;
    const auto pick = [&](double angle, double radius) {
      const cplx p = C + radius * Unit(angle);
      r.Pick(p.real(), p.imag());
    };
    if (kind == 0) r.First(C.real() + R0, C.imag(), test::EllipseElement(C.real(), C.imag(), R0));
    else r.First(C.real(), C.imag(), test::PointElement(C.real(), C.imag()));
    // The model uses nothing of this pick, only the radius of the second one and the angle of the
    // third, so the random rest must not influence the result.
    pick(U(rng) * 360, 1 + U(rng) * 60);
    pick(U(rng) * 360, r1);
    pick(aQ, 1 + U(rng) * 90);
    const cplx cursor = C + (1 + U(rng) * 90) * Unit(aP);
    r.Move(cursor.real(), cursor.imag());
    r.Move(cursor.real(), cursor.imag());

    // The model: the sweep runs counter-clockwise from Q to P, the value stands centred over
    // the middle of the arc, the gap outside it, reading from P towards Q.
    double sweep = aP - aQ;
    // With Q at 350 and P at 20 the difference of -330 becomes a sweep of 30, and the middle lies
    // at 365, which is 5 degrees.
    if (sweep < 0) sweep += 360;
    const QString value = kind == 0 ? ModelLength(R0 * sweep * kPi / 180 * r.scale, d) : ModelAngle(sweep, d);
    const cplx Q = C + r1 * Unit(aQ), P = C + r1 * Unit(aP);
    const double textAngle = DirectionOf(Q - P);
    const cplx middle = C + r1 * Unit(aQ + sweep / 2);
    const Rmoziretu2& style = r.styles[strNo <= 60 ? strNo : 0];
    const double w = ModelWidth(value, style);
    // At text angle 0, width 6 and gap 2, the start lies 3 to the left of the middle and 2 above
    // it.
    cplx start = middle - cplx(w / 2, -d.Ataiaki()) * Unit(textAngle);
    cplx end = start + w * Unit(textAngle);
    // A value that would read upside down is turned by half a turn about its centre.
    double angleShown = textAngle;
    // The limits are uneven: 90 stays as it is, 270 is turned to 90. The old end, raised by the
    // text height, becomes the new start, so the text keeps covering the same box.
    if (textAngle > 90 && textAngle <= 270) {
      const cplx up = cplx(0, style.takasa * 0.1) * Unit(textAngle);
      const cplx turnedStart = end + up, turnedEnd = start + up;
      start = turnedStart, end = turnedEnd;
      angleShown = textAngle - 180;
    }

    const auto& sen = r.engine().SenData;
    // These two checks must stop the run on failure, because the elements and the string are read
    // by index below.
    ASSERT_EQ(sen.size(), 8u);
    ASSERT_EQ(r.engine().StrData.size(), 1);
    EXPECT_EQ(r.engine().StrData[0], value);
    const Rdata& arc = sen[4];
    EXPECT_NEAR(arc.kaisikaku, aQ, 1e-9);
    EXPECT_NEAR(arc.syurokaku, aP, 1e-9);
    const Rdata& t = sen[7];
    // The remainder compares the angles as directions, so -80 and 280 agree.
    EXPECT_NEAR(std::remainder(t.kakudo - angleShown, 360), 0, 1e-9);
    EXPECT_NEAR(t.mx1, start.real(), 1e-7);
    EXPECT_NEAR(t.my1, start.imag(), 1e-7);
    EXPECT_NEAR(t.mx2, end.real(), 1e-7);
    EXPECT_NEAR(t.my2, end.imag(), 1e-7);
  }
}

TEST(ConstructionSecondReading, AnchorsOfRandomTextsAgreeWithTheModel) {
  std::mt19937 rng(1053);
  std::uniform_real_distribution<double> U(0, 1);
  const char32_t pool[] = {U'A', U'1', U'.', U',', U' ', U'\uFF71', U'\uFF9F', U'\u5BF8', U'\u3042', U'\uFF21',
                           U'\U00020BB7', U'\U0001F600', U'\u00B0', U'R', U'='};
  for (int i = 0; i < 2000; ++i) {
    SCOPED_TRACE(i);
    std::u32string s;
    // A length of 0 occurs as well and leads to the branch for empty texts.
    const int n = static_cast<int>(rng() % 7);
    for (int k = 0; k < n; ++k) s += pool[rng() % std::size(pool)];
    const QString text = QString::fromStdU32String(s);
    Rmoziretu2 style;
    style.Haba = static_cast<uint16_t>(rng() % 100);
    style.takasa = static_cast<uint16_t>(rng() % 100);
    style.Pitch = static_cast<int16_t>(static_cast<int>(rng() % 60) - 20);
    DimensionSettingsRec d;
    d.set_Ataiaki(static_cast<float>(U(rng) * 4));
    // Anchors 9 to 11 have no place of their own and count as bottom left.
    const int anchor = static_cast<int>(rng() % 12);
    const uint8_t flag = static_cast<uint8_t>(rng() % 3);
    // A fifth of the angles is exactly 0 to reach the exact comparison at the end; the others run
    // from -180 to 540 and so include values outside one turn.
    const double angle = U(rng) < 0.2 ? 0 : U(rng) * 720 - 180;
    const cplx target{U(rng) * 100 - 50, U(rng) * 100 - 50};

    // The odd start values of the end point reveal whether an empty text leaves it untouched.
    double x = target.real(), y = target.imag(), x2 = 12345, y2 = 12345;
    PlaceTextAtAnchor(x, y, x2, y2, angle, text, static_cast<uint8_t>(anchor), style, flag, d);
    EXPECT_NEAR(DimensionTextWidth(text, style), ModelWidth(text, style), 1e-12);
    if (text.isEmpty()) {
      EXPECT_EQ(x, target.real());
      EXPECT_EQ(y, target.imag());
      EXPECT_EQ(x2, 12345);
      continue;
    }
    const double w = ModelWidth(text, style);
    cplx a = ModelAnchor(anchor, w, style.takasa * 0.1);
    // With flag 0 the anchor counts only for its horizontal part; vertically the text stands the
    // gap above the target instead.
    if (flag == 0) a = {a.real(), -d.Ataiaki()};
    const cplx start = target - a * Unit(angle);
    EXPECT_NEAR(x, start.real(), 1e-9);
    EXPECT_NEAR(y, start.imag(), 1e-9);
    const cplx end = start + w * Unit(angle);
    EXPECT_NEAR(x2, end.real(), 1e-9);
    EXPECT_NEAR(y2, end.imag(), 1e-9);
    // An unturned text must end at exactly the same height and exactly its width further on, so no
    // tolerance is allowed here.
    if (angle == 0) {
      EXPECT_EQ(x2, x + w);
      EXPECT_EQ(y2, y);
    }
  }
}

}  // namespace
}  // namespace kelvo
