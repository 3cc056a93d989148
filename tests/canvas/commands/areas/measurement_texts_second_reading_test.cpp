// The result texts of the area and angle measurements against an independent model: seeded
// measurements formatted in every unit, digit count, rounding and kind, values exactly on the
// halves of the last digit among them; and angles measured through the canvas with the carried
// direction.
#include "calc_objects/areas/area_measure.h"
#include "canvas/commands/areas/measurement_commands.h"
#include "canvas/commands/command_board.h"
#include "support/qstring_print.h"

#include "calc_objects/areas/measurement_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace kelvo {
namespace {

namespace mm = measurement_model;
using test::CommandBoard;

struct TextBoard : CommandBoard {
  TSokuteiMenobj& m;
  TextBoard() : m(box->MySokuteiMen.emplace<TSokuteiMenobj>()) { box->SwitchCommand(dtSokuteiMen, Keep::Everything); }
  // The program's texts for the measured values under the settings.
  mm::MeasurementTexts Texts(const mm::UnitSettings& st, double length, double area, double xc, double yc, double xd,
                             double yd) {
    m.FNagasa = length, m.FMenSeki = area, m.Fxc = xc, m.Fyc = yc, m.Fxd = xd, m.Fyd = yd;
    RkoteiSun& s = box->SunPo;
    s.SokuteiType = static_cast<uint8_t>(st.type);
    for (int i = 0; i < 3; ++i) {
      s.TaniStyle[i] = static_cast<uint8_t>(st.unit[i]);
      s.Tanikazu[i] = static_cast<uint8_t>(st.digits[i]);
    }
    s.TaniMarume = static_cast<uint8_t>(st.rounding);
    SokuteiTaniHenkan(*box);
    return {s.MoziRetu.toStdString(), s.MoziRetu_a.toStdString()};
  }
};

// A value for the texts: now and then exactly half way between two last digits once divided by
// its unit, negative, a hair off zero, or far beyond a 64-bit integer once scaled.
double Value(std::mt19937_64& rng, double unit) {
  auto u = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  auto i = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  double v;
  switch (i(0, 7)) {
    case 0: v = std::ldexp(static_cast<double>(i(-4000, 4000)), -i(1, 6)); break;  // 12.125, 0.5, ...
    case 1: v = std::ldexp(static_cast<double>(2 * i(-200, 200) + 1), -i(1, 6)); break;
    case 2: v = u(-1e-5, 1e-5); break;
    case 3: v = u(-1, 1) * std::pow(10.0, i(10, 20)); break;
    case 4: v = std::round(u(-1e6, 1e6)) + 0.5; break;
    default: v = u(-1, 1) * std::pow(10.0, i(-3, 7)); break;
  }
  return v * unit;
}

TEST(MeasurementTextsSecondReading, SeededValuesFormatLikeTheModel) {
  TextBoard f;
  std::mt19937_64 rng(20261215);
  auto i = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  const double units[4] = {1000.0, 10.0, 1.0, 1.0};
  const double areaUnits[4] = {1000000.0, 100.0, 1.0, 1.0};
  int rows = 0;
  for (int n = 0; n < 30000; ++n) {
    mm::UnitSettings st;
    st.type = i(0, 6);
    for (int k = 0; k < 3; ++k) st.unit[k] = i(0, 3), st.digits[k] = i(0, 7);
    st.rounding = i(0, 3);
    const double length = std::fabs(Value(rng, units[st.unit[0]]));
    const double area = Value(rng, areaUnits[st.unit[1]]);
    const double cu = units[st.unit[2]];
    const double xc = Value(rng, cu), yc = Value(rng, cu), xd = Value(rng, cu), yd = Value(rng, cu);
    const mm::MeasurementTexts want = mm::measurementTexts(st, length, area, xc, yc, xd, yd);
    const mm::MeasurementTexts got = f.Texts(st, length, area, xc, yc, xd, yd);
    ASSERT_EQ(got.withUnit, want.withUnit) << "row " << n << " type " << st.type << " rounding " << st.rounding;
    ASSERT_EQ(got.number, want.number) << "row " << n;
    ++rows;
  }
  EXPECT_EQ(rows, 30000);
}

TEST(MeasurementTextsSecondReading, AwkwardValuesFormatLikeTheModel) {
  TextBoard f;
  struct Row {
    int type, unit, digits, rounding;
    double length, area, xc, yc, xd, yd;
    const char* text;
  };
  const Row rows[] = {
      {0, 2, 5, 2, 2.5, 0, 0, 0, 0, 0, "3 mm"},            // a half goes away from zero
      {0, 2, 3, 2, 0.125, 0, 0, 0, 0, 0, "0.13 mm"},       // exactly on the half of the last digit
      {0, 2, 3, 2, 2.675, 0, 0, 0, 0, 0, "2.67 mm"},       // a hair below the half as stored
      {0, 0, 3, 0, 2999.999, 0, 0, 0, 0, 0, "2.99 m"},      // cut off
      {0, 0, 3, 0, 2999.9999999, 0, 0, 0, 0, 0, "3.00 m"},  // noise of a billionth is not cut
      {0, 0, 3, 1, 2990.0, 0, 0, 0, 0, 0, "2.99 m"},       // rounding up adds 0.99 of the digit
      {0, 0, 3, 1, 2990.1, 0, 0, 0, 0, 0, "3.00 m"},
      {1, 2, 0, 0, 0, 1e15, 0, 0, 0, 0, "1000000000000000.00000mm^u2"},  // beyond 64 bits once scaled
      {1, 0, 3, 2, 0, -2.5e4, 0, 0, 0, 0, "0.03m^u2"},
      {2, 2, 3, 2, 0, 0, -0.001, 0.005, 0, 0, "Xc:0.00mm Yc:0.01mm"},
      {3, 1, 0, 2, 0, 0, 0, 0, 1.25, -1.25, "0.1250 ,-0.1250"},
      {4, 1, 4, 2, 25, 250, 0, 0, 0, 0, "2.5 cm2.5cm^u2"},
      {6, 2, 6, 2, 0.5, 0.5, 0, 0, 0, 0, "1 mm1mm^u2"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    mm::UnitSettings st;
    st.type = r.type, st.rounding = r.rounding;
    for (int k = 0; k < 3; ++k) st.unit[k] = r.unit, st.digits[k] = r.digits;
    const mm::MeasurementTexts want = mm::measurementTexts(st, r.length, r.area, r.xc, r.yc, r.xd, r.yd);
    const mm::MeasurementTexts got = f.Texts(st, r.length, r.area, r.xc, r.yc, r.xd, r.yd);
    EXPECT_EQ(got.withUnit, want.withUnit);
    EXPECT_EQ(got.number, want.number);
    EXPECT_EQ(got.withUnit, r.text);
  }
}

// The angle command on whole-millimetre clicks: the cursor wanders, the final click's text is
// the model's angle through the same carried direction.
TEST(MeasurementTextsSecondReading, AngleTextsThroughTheCanvasFollowTheModel) {
  std::mt19937_64 rng(7);
  auto i = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  for (int n = 0; n < 150; ++n) {
    CommandBoard f;
    f.Start(dtKakudoSokutei);
    const double ox = i(-100, 100), oy = i(-100, 100);
    double sx, sy;
    do sx = i(-150, 150), sy = i(-150, 150);
    while (std::fabs(sx - ox) < 1 && std::fabs(sy - oy) < 1);
    f.Click(ox, oy);
    f.Click(sx, sy);
    bool han = true;
    const int moves = i(0, 8);
    double ex = 0, ey = 0;
    // Near the start ray the direction may switch; away from it it never does.
    for (int k = 0; k <= moves; ++k) {
      if (i(0, 2) == 0) {
        ex = sx + i(-1, 1), ey = sy + i(-1, 1);
      } else {
        ex = i(-150, 150), ey = i(-150, 150);
      }
      if (std::fabs(ex - ox) < 1e-4 && std::fabs(ey - oy) < 1e-4) ex += 1;
      if (k < moves) {
        f.Move(ex, ey);
        han = mm::measureAngle(ox, oy, sx, sy, ex, ey, han).counterClockwise;
      }
    }
    f.Click(ex, ey);  // a move there first, then the measurement
    han = mm::measureAngle(ox, oy, sx, sy, ex, ey, han).counterClockwise;
    const mm::AngleResult r = mm::measureAngle(ox, oy, sx, sy, ex, ey, han);
    ASSERT_EQ(f.box->SunPo.MoziRetu.toStdString(), mm::angleText(r.angle))
        << "origin " << ox << "," << oy << " start " << sx << "," << sy << " end " << ex << "," << ey;
  }
}

}  // namespace
}  // namespace kelvo
