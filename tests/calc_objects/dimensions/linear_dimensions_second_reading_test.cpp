// A second reading of the dimension value texts, their placement and the linear dimension object:
// an independent model (linear_dimension_model.h) against the program on many seeded inputs and a
// table of awkward rows. Coordinates agree within 1e-7 plus 1e-9 of the drawing's size, strings
// and item kinds exactly.
#include "calc_objects/construction/construction_engine.h"
#include "calc_objects/dimensions/dimension_value_text.h"
#include "calc_objects/dimensions/linear_dimension.h"
#include "calc_objects/dimensions/linear_dimension_model.h"
#include "calc_objects/seeded_random.h"
#include "settings/program_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace kelvo {
namespace {

namespace dm = test::dimmodel;
using test::SeededRandom;

// Builds the program's settings from the model's, so both sides of a comparison start from one
// source. A field added to the model's settings must be copied here too, or the program runs with
// its default while the model uses the drawn value.
ProgramSettings ToProgram(const dm::DimSettings& m, const dm::PanelOptions& p = {}) {
  ProgramSettings s;
  DimensionSettingsRec& d = s.dimension;
  d.set_Ataiaki(m.ataiaki);
  d.set_AtaiDe(m.atai_de);
  d.set_YaNagasa(m.ya_nagasa);
  d.set_YaKakudo(m.ya_kakudo);
  d.set_Kanma(m.kanma);
  d.set_SyosuTen(m.syosu_ten);
  d.set_Tanbustori(m.tanbustori);
  d.set_Tani(m.tani);
  d.set_SyosuKeta(m.syosu_keta);
  d.set_KakuHyouZi(m.kaku_hyouzi);
  d.set_Kakuketa(m.kakuketa);
  // The two switches are bools in the model and become 0 or 1 here, while ruisun passes through as
  // a raw byte so that a value such as 2 reaches the program unchanged.
  s.drawing.RuisunHan = p.cumulative ? 1 : 0;
  s.drawing.Ruisun = p.ruisun;
  s.drawing.HikinobiHan = p.extend_from_point ? 1 : 0;
  s.drawing.AsiAki = p.asi_aki;
  return s;
}

// The index is the style number, so the order must be kept: the tests look up the same number in
// both tables.
std::vector<Rmoziretu2> ToProgram(const std::array<dm::Style, 61>& styles) {
  std::vector<Rmoziretu2> out(61);
  for (size_t i = 0; i < 61; ++i) {
    out[i].Haba = styles[i].haba;
    out[i].takasa = styles[i].takasa;
    out[i].Pitch = styles[i].pitch;
  }
  return out;
}

std::string Utf8(const QString& s) { return s.toStdString(); }

// ---- generators ---------------------------------------------------------------------------------

dm::DimSettings RandomSettings(SeededRandom& r) {
  // Picks from short lists of telling values (zero, negative, fractional) more often than from a
  // continuous range, because special cases such as a zero gap would hardly turn up by uniform
  // drawing.
  dm::DimSettings s;
  const float gaps[] = {0.5f, 0.0f, 1.25f, -0.75f, 3.0f};
  s.ataiaki = r.Chance(0.7) ? gaps[r.Int(0, 4)] : float(r.Uni(-5, 5));
  const float outs[] = {0.0f, 2.0f, 1.5f, -1.0f};
  s.atai_de = r.Chance(0.7) ? outs[r.Int(0, 3)] : float(r.Uni(-3, 3));
  const float lengths[] = {1.5f, 0.0f, 2.0f, 3.25f};
  s.ya_nagasa = lengths[r.Int(0, 3)];
  const float angles[] = {15.0f, 30.0f, 0.0f, 45.0f, 90.0f, 12.5f};
  s.ya_kakudo = angles[r.Int(0, 5)];
  // Byte settings now and then get a value outside their usual range. A 7 here tells a test for
  // nonzero apart from a test for one, and the bytes below get a 2, 5, 9, 3 or 8 for the same
  // purpose.
  s.kanma = uint8_t(r.Chance(0.1) ? 7 : r.Int(0, 1));
  s.syosu_ten = uint8_t(r.Chance(0.1) ? 2 : r.Int(0, 1));
  s.tanbustori = uint8_t(r.Chance(0.08) ? 2 : r.Int(0, 1));
  s.tani = uint8_t(r.Chance(0.08) ? 5 : r.Int(0, 2));
  s.syosu_keta = uint8_t(r.Chance(0.1) ? 9 : r.Int(0, 4));
  s.kaku_hyouzi = uint8_t(r.Chance(0.1) ? 3 : r.Int(0, 1));
  s.kakuketa = uint8_t(r.Chance(0.1) ? 8 : r.Int(0, 4));
  return s;
}

// Values of every size and sign, exact halves at every number of decimals and their neighbours.
double RandomValue(SeededRandom& r) {
  // Eight equally likely kinds of value. Uniform numbers alone would almost never hit a rounding
  // tie or a carry, which is where two formatters are most likely to disagree.
  switch (r.Int(0, 7)) {
    case 0: return r.Uni(-1e7, 1e7);
    // The exponent is uniform, so tiny and huge magnitudes are equally likely; a uniform draw over
    // the same range would give almost nothing but huge numbers.
    case 1: return std::pow(10.0, r.Uni(-6, 15)) * (r.Chance(0.2) ? -1 : 1);
    case 2: {  // a tie at d decimals: an odd multiple of 2^-(d+1)
      int d = r.Int(0, 4);
      // For d = 1 the fraction is 1/4 or 3/4, halfway between two tenths; for d = 0 it is 1/2. The
      // denominator is a power of two and the whole part is below a million, so the double holds
      // the tie exactly.
      double v = std::floor(r.Uni(0, 1e6)) + double(2 * r.Int(0, (1 << d) - 1) + 1) / double(2 << d);
      if (r.Chance(0.3)) v *= r.Chance(0.5) ? 10.0 : 1000.0;  // a tie again after the unit
      if (r.Chance(0.2)) v = -v;
      // One representable step off the tie, where rounding has to follow the value and no longer
      // the rule for halves.
      if (r.Chance(0.3)) v = std::nextafter(v, r.Chance(0.5) ? 1e300 : -1e300);
      return v;
    }
    case 3: return double(r.Int(-100000, 100000));
    case 4: return r.Uni(-1, 1);
    case 5: return std::round(r.Uni(-1e6, 1e6)) / 100.0;  // whole hundredths as typed
    case 6: {  // just below a carry: 9.9999..., 999.99995
      // With exponents 3 and 4 this gives 1000 - 0.00005 = 999.99995, which sits at the point
      // where four decimals carry through every nine into a new leading digit.
      double v = std::pow(10.0, r.Int(0, 7)) - std::pow(10.0, -r.Int(1, 6)) / 2;
      return r.Chance(0.5) ? v : std::nextafter(v, 0.0);
    }
    // From 2^53 on a double has no fraction, so these values test long runs of digits and their
    // separators.
    default: return std::pow(10.0, r.Uni(15, 300));
  }
}

double RandomAngle(SeededRandom& r) {
  // The quarter turns include both 0 and 360 as well as a negative one, since angles are not
  // brought into one turn before they are used.
  const double quarters[] = {0, 90, 180, 270, 360, -90};
  switch (r.Int(0, 5)) {
    case 0: return quarters[r.Int(0, 5)];
    case 1: {
      double q = quarters[r.Int(0, 5)];
      // The neighbour of a quarter turn, one step to either side; for 0 this is the smallest
      // positive or negative double.
      return std::nextafter(q, r.Chance(0.5) ? 1e9 : -1e9);
    }
    case 2: return r.Uni(0, 360);
    case 3: return r.Uni(-720, 720);
    // An angle put together from whole degrees, minutes and seconds, such as 12 + 30/60 + 45/3600
    // = 12.5125. Multiplied by 3600 again it may land a hair below the whole second, the case
    // CompareValueTexts makes allowance for.
    case 4: return std::floor(r.Uni(0, 360)) + r.Int(0, 59) / 60.0 + r.Int(0, 59) / 3600.0;
    default: return double(r.Int(-400, 400)) + 0.5 * r.Int(0, 1);
  }
}

QString RandomText(SeededRandom& r) {
  // Mixes half-width and full-width characters, so a width rule that treats them alike gives a
  // wrong total.
  static const char16_t pool[] = {u'1', u'2', u'0', u'9', u'.', u',', u'-', u'A', u'W', u' ', u'\'', u'"',
                                  u'\uFF9F', u'\u3042', u'\u5BF8', u'\uFF11', u'\uFF21', u'\uFF61',
                                  u'\u30A2', u'\uFFE5'};
  QString s;
  // n counts characters, not UTF-16 units; one text in twenty is empty.
  int n = r.Chance(0.05) ? 0 : r.Int(1, 12);
  for (int i = 0; i < n; ++i) {
    if (r.Chance(0.06)) {
      s += QString::fromUcs4(U"\U0001F600", 1);  // one character of two UTF-16 units
    } else {
      s += QChar(pool[r.Int(0, int(std::size(pool)) - 1)]);
    }
  }
  return s;
}

std::array<dm::Style, 61> RandomStyles(SeededRandom& r) {
  std::array<dm::Style, 61> st;
  for (auto& s : st) {
    // One style in ten uses the full range of the 16-bit fields, so arithmetic in a type that is
    // too narrow would show. The other styles stay small, and their pitch may be negative too.
    if (r.Chance(0.1)) {
      s.haba = uint16_t(r.Int(0, 65535));
      s.takasa = uint16_t(r.Int(0, 65535));
      s.pitch = int16_t(r.Int(-32768, 32767));
    } else {
      s.haba = uint16_t(r.Int(0, 60));
      s.takasa = uint16_t(r.Int(0, 60));
      s.pitch = int16_t(r.Int(-10, 20));
    }
  }
  return st;
}

// ---- comparison ---------------------------------------------------------------------------------

struct Tolerance {
  double size = 1;  // the largest coordinate of the drawing
  // The relative part uses the largest of the drawing size and the two values, because a small
  // coordinate can be the difference of large ones. At size 1e7 the slack is 1e-7 + 1e-2, about
  // 0.01. A NaN on either side makes the comparison false and so counts as a difference.
  bool Near(double a, double b) const {
    return std::fabs(a - b) <= 1e-7 + 1e-9 * std::max({size, std::fabs(a), std::fabs(b)});
  }
};

// Collects the first few differences with their inputs and counts them all.
struct Differences {
  int count = 0;
  std::string first;
  void Add(const std::string& what) {
    // The count goes on past eight, but the texts stop there so that a systematic mismatch does
    // not flood the output.
    if (++count <= 8) first += what + "\n";
  }
  // Add does not fail anything by itself, so a test has to end with this call for its differences
  // to be reported.
  void Check() const { EXPECT_EQ(count, 0) << first; }
};

std::string Describe(const dm::DimSettings& s) {
  std::ostringstream o;
  // Seventeen significant digits identify a double uniquely, so the printed settings can be typed
  // back in to repeat a case.
  o.precision(17);
  o << "{gap " << s.ataiaki << " out " << s.atai_de << " barb " << s.ya_nagasa << "@" << s.ya_kakudo << " kanma "
    << int(s.kanma) << " ten " << int(s.syosu_ten) << " mark " << int(s.tanbustori) << " tani " << int(s.tani)
    << " keta " << int(s.syosu_keta) << " dms " << int(s.kaku_hyouzi) << " kketa " << int(s.kakuketa) << "}";
  return o.str();
}

std::string Num(double v) {
  // Also prints seventeen digits, so two values that differ by one representable step appear as
  // different texts.
  std::ostringstream o;
  o.precision(17);
  o << v;
  return o.str();
}

// One value through every value text of the program against the model.
void CompareValueTexts(double v, const dm::DimSettings& m, TRenSunpoSenobj& engine, Differences& diff) {
  const ProgramSettings given = ToProgram(m);
  const DimensionSettingsRec& d = given.dimension;
  // The engine is shared by all calls of a test, so its settings have to be replaced before each
  // comparison; otherwise it would format with those of the previous value.
  engine.Settings = ConstructionSettings::Of(given);
  auto check = [&](const char* what, const QString& got, const QString& want) {
    if (got != want)
      diff.Add(std::string(what) + "(" + Num(v) + ") " + Describe(m) + ": program '" + Utf8(got) + "' model '" +
               Utf8(want) + "'");
  };
  // The length text is reached in two ways, by the free function and by the engine, and both must
  // match the same model text. The linear text has a model function of its own.
  check("length", DimensionLengthText(v, d), dm::FormatLength(v, m));
  check("engine length", engine.FormatLength(v), dm::FormatLength(v, m));
  check("linear", LinearDimensionValueText(v, d), dm::LinearModel::LinearValueText(v, m));
  // Any nonzero byte selects degrees, minutes and seconds. In that form values from 1e9 on are not
  // compared; the decimal form is compared at every size.
  bool dms = m.kaku_hyouzi != 0;
  if (!dms || std::fabs(v) < 1e9) {
    // Degrees, minutes and seconds: the program counts a value a rounding error (1e-6 s) below a
    // whole second as that second; the plain rule truncates it to the second below.
    // Above a few hundred degrees the rounding of value x 3600 adds to that allowance.
    const double lift = 1e-6 + 2 * std::nextafter(std::fabs(v) * 3600, 1e300) - 2 * std::fabs(v) * 3600;
    // Accepts either of two texts: if the program's text equals the model's with the value lifted,
    // that text becomes the expected one, otherwise the strict model text does. At 1e6 degrees,
    // 3.6e9 seconds, doubles lie 4.8e-7 apart, so the lift is 1e-6 plus twice that, about 2e-6.
    auto angle = [&](const QString& got) { return dms && got == dm::FormatAngle(v, m, lift) ? got : dm::FormatAngle(v, m); };
    check("angle", DimensionAngleText(v, d), angle(DimensionAngleText(v, d)));
    check("engine angle", engine.FormatAngle(v), angle(engine.FormatAngle(v)));
  }
}

TEST(LinearDimensionsSecondReading, ValueTextsMatchTheModel) {
  SeededRandom r(20261215);
  // Default styles are enough, as formatting a value needs no character widths. The table is
  // declared before the engine and so outlives it.
  const std::vector<Rmoziretu2> styles(61);
  TRenSunpoSenobj engine(styles);
  Differences diff;
  for (int i = 0; i < 40000; ++i) {
    dm::DimSettings m = RandomSettings(r);
    // Angles and lengths go through the same comparison: a value drawn as an angle is also
    // formatted as a length, and the other way round.
    double v = r.Chance(0.3) ? RandomAngle(r) : RandomValue(r);
    CompareValueTexts(v, m, engine, diff);
  }
  diff.Check();
}

// Rows that rounding, carries, signs and the unit division make awkward.
TEST(LinearDimensionsSecondReading, AwkwardValueRows) {
  struct Row {
    double v;
    // The order of these bytes is the order of the columns in the rows: decimals switch, number of
    // decimals, separators, unit.
    uint8_t ten, keta, kanma, tani;
  };
  // In {999999.5, 0, 0, 1, 0} the half rounds away from zero to 1,000,000, adding a digit and a
  // separator at once. Values such as 0.125 are exact in binary, while 1.005 is stored slightly
  // below what is typed, so it only looks like a tie.
  const Row rows[] = {
      {0.5, 0, 0, 0, 0},          {1.5, 0, 0, 0, 0},       {2.5, 0, 0, 1, 0},       {-2.5, 0, 0, 1, 0},
      {0.125, 1, 2, 0, 0},        {0.375, 1, 2, 0, 0},     {0.25, 1, 1, 0, 0},      {1.0625, 1, 3, 0, 0},
      {2.03125, 1, 4, 0, 0},      {1.005, 1, 2, 0, 0},     {999.5, 0, 0, 1, 0},     {999999.5, 0, 0, 1, 0},
      {-0.4, 0, 0, 0, 0},         {-0.0, 1, 2, 0, 0},      {-0.004, 1, 2, 1, 0},    {1234567, 1, 0, 1, 0},
      {2500, 1, 0, 0, 2},         {2600, 0, 0, 0, 2},      {2600, 1, 3, 0, 2},      {2600, 1, 0, 0, 1},
      {1200, 1, 0, 1, 0},         {1234.5, 1, 1, 1, 0},    {1234.6, 0, 3, 0, 0},    {9.995, 1, 2, 0, 0},
      {99999.95, 1, 1, 1, 0},     {1e15, 0, 0, 1, 0},      {1e17, 1, 0, 1, 0},      {123456789012.5, 0, 0, 1, 0},
      {5, 1, 0, 0, 1},            {0.05, 1, 0, 0, 0},      {-1234567.125, 1, 2, 1, 0}, {1e300, 0, 0, 1, 0},
      {2500, 2, 0, 0, 2},         {1e-300, 1, 4, 1, 0},    {999.9999, 1, 3, 1, 0},  {-999.9996, 1, 3, 1, 0},
  };
  const std::vector<Rmoziretu2> styles(61);
  TRenSunpoSenobj engine(styles);
  Differences diff;
  for (const Row& row : rows) {
    dm::DimSettings m;
    m.syosu_ten = row.ten;
    m.syosu_keta = row.keta;
    m.kanma = row.kanma;
    m.tani = row.tani;
    CompareValueTexts(row.v, m, engine, diff);
  }
  // Some angles lie just below a whole degree. 29.99999999999 is 3.6e-8 seconds short, inside the
  // allowance of 1e-6, so it may read as 30 degrees; 0.999999999 is 3.6e-6 seconds short, outside
  // it, and has to stay below 1 degree.
  const double angles[] = {0, 90, 45.25, 12.5042, 359.99999999, -12.5, -0.25, 0.999999999, 29.99999999999,
                           1e-9, 720, 123.45675, 0.00005, 1234.5};
  // Fourteen angles under twelve settings make 168 comparisons, covering both angle forms with and
  // without separators.
  for (double a : angles)
    for (uint8_t dms : {0, 1})
      for (uint8_t k : {0, 2, 4})
        for (uint8_t kanma : {0, 1}) {
          dm::DimSettings m;
          m.kaku_hyouzi = dms;
          m.kakuketa = k;
          m.kanma = kanma;
          CompareValueTexts(a, m, engine, diff);
        }
  diff.Check();
}

TEST(LinearDimensionsSecondReading, WidthsPlacementAndTextElementsMatchTheModel) {
  SeededRandom r(1215);
  Differences diff;
  for (int i = 0; i < 30000; ++i) {
    // The styles change every round, so a new engine is built each time.
    std::array<dm::Style, 61> st = RandomStyles(r);
    const std::vector<Rmoziretu2> styles = ToProgram(st);
    TRenSunpoSenobj engine(styles);
    dm::DimSettings m = RandomSettings(r);
    engine.Settings = ConstructionSettings::Of(ToProgram(m));
    const QString text = RandomText(r);
    // Stays within the 61 styles because the number indexes both tables directly below.
    const uint8_t no = uint8_t(r.Int(0, 60));
    const double mag = r.Chance(0.3) ? 1e7 : 1e3;
    const double x = r.Chance(0.1) ? 0.0 : r.Uni(-mag, mag), y = r.Uni(-mag, mag);
    const double angle = RandomAngle(r);
    // 0 to 8 are drawn nine times in ten; the rest are bytes from 9 up, for which program and
    // model must also agree.
    const uint8_t anchor = uint8_t(r.Chance(0.1) ? r.Int(9, 255) : r.Int(0, 8));
    const uint8_t flag = uint8_t(r.Int(0, 2));
    // The text's extent adds to the anchor's coordinates, so the size is taken 1e4 above their
    // range. Results larger still raise the tolerance through Near.
    Tolerance tol{mag + 1e4};
    const std::string where = "'" + Utf8(text) + "' style " + std::to_string(no) + " angle " + Num(angle) +
                              " anchor " + std::to_string(anchor) + " flag " + std::to_string(flag);

    const double w = dm::TextWidth(text, st[no]);
    // The engine's method and the free function are both held against the model's width, since the
    // placement below builds on it.
    if (!tol.Near(engine.TextWidth(text, no), w) || !tol.Near(DimensionTextWidth(text, styles[no]), w))
      diff.Add("width " + where + ": program " + Num(engine.TextWidth(text, no)) + " model " + Num(w));

    const dm::Placed want = dm::AnchorTextPosition(x, y, angle, text, anchor, st[no], flag, m.ataiaki);
    // A marker no placement is expected to produce, put into the end coordinates to show whether
    // the call wrote to them.
    const double unset = -12345.678;
    // The position is passed in and moved by the call, so x and y are copied first; the second
    // routine gets fresh copies below.
    double px = x, py = y, px2 = unset, py2 = unset;
    engine.AnchorTextPosition(px, py, px2, py2, angle, text, anchor, no, flag);
    double qx = x, qy = y, qx2 = unset, qy2 = unset;
    PlaceTextAtAnchor(qx, qy, qx2, qy2, angle, text, anchor, styles[no], flag, engine.Settings.dimension);
    for (auto [gx, gy, gx2, gy2] : {std::array{px, py, px2, py2}, std::array{qx, qy, qx2, qy2}}) {
      bool same = tol.Near(gx, want.x) && tol.Near(gy, want.y);
      // Where the model says the end is not written, the marker must still be there bit for bit;
      // comparing with a tolerance would hide a small change.
      if (want.end_written) same = same && tol.Near(gx2, want.x2) && tol.Near(gy2, want.y2);
      else same = same && gx2 == unset && gy2 == unset;
      if (!same)
        diff.Add("anchor " + where + ": program " + Num(gx) + "," + Num(gy) + " - " + Num(gx2) + "," + Num(gy2) +
                 " model " + Num(want.x) + "," + Num(want.y) + " - " + Num(want.x2) + "," + Num(want.y2));
    }

    const int32_t index = r.Int(0, 1000);
    Rdata e;
    engine.MakeTextElement(e, text, x, y, angle, index, anchor, no, flag);
    const dm::TextElement te = dm::MakeTextElement(text, x, y, angle, index, anchor, no, st[no], flag, m.ataiaki);
    // The angle, text and numbers are copied into the element without arithmetic, so they are
    // compared exactly; the coordinates come from placement and get the tolerance.
    bool same = e.ztyp == DrMozi && e.typ == te.typ && e.col == te.col && e.glp == 0 && e.lay == 0 &&
                e.s == te.s && e.no == te.no && e.y_t == 0 && e.kakudo == te.kakudo && tol.Near(e.mx1, te.mx1) &&
                tol.Near(e.my1, te.my1) && tol.Near(e.mx2, te.mx2) && tol.Near(e.my2, te.my2);
    if (!same) diff.Add("element " + where);
  }
  diff.Check();
}

// ---- linear dimension chains --------------------------------------------------------------------

struct Scene {
  // The two reference lines with the direction and scale of the dimension. RunScene gives the same
  // scene to the program and the model.
  dm::Seg a, b;
  double kaku = 0, scale = 1;
  std::array<dm::Style, 61> styles;
  uint8_t sen = 1, ten = 1, str_no = 3;
  // Has to cover the largest coordinate of the scene, as the tolerance is derived from it.
  double size = 1;
};

struct Step {
  // kKeisan adds a measured point, kCls starts a new chain at the point and kStyle changes the
  // text style. The position is unused for kStyle, and the style is unused for the other two.
  enum Kind { kKeisan, kCls, kStyle } kind = kKeisan;
  double x = 0, y = 0;
  uint8_t style = 0;
  // Each step carries its own settings, so they can change in the middle of a chain.
  dm::DimSettings settings;
  dm::PanelOptions panel;
};

// Both overloads print the same layout, so the program's item and the model's can be compared by
// eye in a failure text.
std::string DescribeItem(const RSundata& i) {
  return "{" + std::to_string(i.typ) + " col " + std::to_string(i.col) + " " + Num(i.x1) + "," + Num(i.y1) + " " +
         Num(i.x2) + "," + Num(i.y2) + " '" + Utf8(i.str) + "' " + Num(i.kaku) + "}";
}
std::string DescribeItem(const dm::Item& i) {
  return "{" + std::to_string(i.typ) + " col " + std::to_string(i.col) + " " + Num(i.x1) + "," + Num(i.y1) + " " +
         Num(i.x2) + "," + Num(i.y2) + " '" + Utf8(i.str) + "' " + Num(i.kaku) + "}";
}

bool SameItem(const RSundata& g, const dm::Item& w, const Tolerance& tol) {
  if (g.typ != w.typ || g.col != w.col || g.glp != 0 || g.lay != 0 || g.str != w.str) return false;
  double angle_tol = 1e-9;
  // An angle taken over a short distance is less certain: four position tolerances are divided by
  // the lever and turned into degrees. With size 100 and lever 10 that is 4 * 2e-7 / 10 = 8e-8
  // radians, about 4.6e-6 degrees.
  if (w.lever > 0) angle_tol += 180 / dm::kPi * 4 * (1e-7 + 1e-9 * tol.size) / w.lever;
  // The difference is not wrapped, so 0 and 360 degrees count as different.
  if (std::fabs(g.kaku - w.kaku) > angle_tol) return false;
  // A text's ends move with its angle by up to its length times the angle's error.
  Tolerance t = tol;
  // The factor 1e9 cancels the 1e-9 in Near, so the added slack is a plain length. A text 20 long
  // with an angle tolerance of 1e-6 radians gains (20 + 10) * 1e-6 = 3e-5.
  if (w.typ == 2 && w.lever > 0) t.size += 1e9 * (std::hypot(w.x2 - w.x1, w.y2 - w.y1) + 10) * dm::Rad(angle_tol);
  if (!t.Near(g.x1, w.x1) || !t.Near(g.y1, w.y1)) return false;
  // The model marks items whose second end is not to be compared; their kind, colour, text, angle
  // and first end have been checked by now.
  if (w.loose_end) return true;
  return t.Near(g.x2, w.x2) && t.Near(g.y2, w.y2);
}

// Runs the steps on the program and the model; false (with the first difference) on a mismatch.
// Where a parallel's side was a near tie in the step, a difference stops the comparison (either
// side is a fair result of rounding) unless `exact_ties` (rows built so that the distances tie
// exactly in both).
bool RunScene(const Scene& sc, const std::vector<Step>& steps, std::string& why, bool exact_ties = false) {
  const std::vector<Rmoziretu2> styles = ToProgram(sc.styles);
  std::optional<TSunpoobj> prog;
  prog.emplace(sc.a.a.x, sc.a.a.y, sc.a.b.x, sc.a.b.y, sc.b.a.x, sc.b.a.y, sc.b.b.x, sc.b.b.y, sc.kaku, sc.scale,
               styles, sc.sen, sc.ten, sc.str_no);
  // Takes the same arguments as the program's object, so both begin in the same state before the
  // first step.
  dm::LinearModel model(sc.a, sc.b, sc.kaku, sc.scale, sc.styles, sc.sen, sc.ten, sc.str_no);
  Tolerance tol{sc.size};
  for (size_t k = 0; k < steps.size(); ++k) {
    const Step& st = steps[k];
    const LinearDimensionSettings given = LinearDimensionSettings::Of(ToProgram(st.settings, st.panel));
    switch (st.kind) {
      case Step::kStyle:
        prog->MozisyuHen(st.style);
        model.MozisyuHen(st.style);
        // A style change is not compared by itself. It shows at the next measured point, whose
        // text is placed with the new style's width.
        continue;
      case Step::kCls:
        prog->cls(st.x, st.y, given);
        model.Cls(st.x, st.y, st.settings, st.panel);
        break;
      case Step::kKeisan:
        prog->sunKeisan(st.x, st.y, given);
        model.SunKeisan(st.x, st.y, st.settings, st.panel);
        break;
    }
    // The scene ends here because later points build on this one. In a random scene that is a pass
    // for the steps compared so far; a hand-built row must not get here, so there it is a failure.
    if (model.geometry_open) {  // a foot the rules leave to the implementer
      if (exact_ties) why = "a row needs a foot the rules leave open";
      return !exact_ties;
    }
    const auto& got = prog->FZaSun();
    std::string at = "step " + std::to_string(k) + " (" + (st.kind == Step::kCls ? "cls " : "keisan ") + Num(st.x) +
                     "," + Num(st.y) + ") " + Describe(st.settings) + " cumulative " +
                     std::to_string(st.panel.cumulative) + " ruisun " + std::to_string(st.panel.ruisun) + " extend " +
                     std::to_string(st.panel.extend_from_point) + " asiaki " + Num(st.panel.asi_aki);
    const bool either_side = model.near_tie && !exact_ties;
    // The counters, and the number of items below, have to agree even on a near tie; the leniency
    // applies to the contents of items.
    if (prog->count() != model.count || prog->ikaime() != model.ikaime) {
      why = at + ": count/ikaime " + std::to_string(prog->count()) + "/" + std::to_string(prog->ikaime()) +
            " model " + std::to_string(model.count) + "/" + std::to_string(model.ikaime);
      return false;
    }
    if (got.size() != model.items.size()) {
      why = at + ": " + std::to_string(got.size()) + " items, model " + std::to_string(model.items.size());
      return false;
    }
    // Compares the whole list from its first item at every step, so a later point that wrongly
    // alters an earlier item is caught as well.
    for (size_t i = 0; i < got.size(); ++i) {
      if (!SameItem(got[i], model.items[i], tol)) {
        // Once the two sides have chosen different parallels, the item stays different in the
        // list, so the later steps cannot be compared.
        if (either_side) return true;
        why = at + ": item " + std::to_string(i) + " program " + DescribeItem(got[i]) + " model " +
              DescribeItem(model.items[i]);
        return false;
      }
    }
  }
  return true;
}

// Leaves out the style table and the colours; the scene number and the test's fixed seed lead back
// to them.
std::string DescribeScene(const Scene& sc) {
  return "A " + Num(sc.a.a.x) + "," + Num(sc.a.a.y) + " - " + Num(sc.a.b.x) + "," + Num(sc.a.b.y) + " B " +
         Num(sc.b.a.x) + "," + Num(sc.b.a.y) + " - " + Num(sc.b.b.x) + "," + Num(sc.b.b.y) + " kaku " + Num(sc.kaku) +
         " scale " + Num(sc.scale) + " style " + std::to_string(sc.str_no);
}

double SceneAngle(SeededRandom& r) {
  const double quarters[] = {0, 90, 180, 270};
  switch (r.Int(0, 3)) {
    case 0: return quarters[r.Int(0, 3)];
    case 1: {
      double q = quarters[r.Int(0, 3)];
      // Zero has an extra neighbour, the double just below 360: nearly the same direction at the
      // other end of the range.
      return q == 0 && r.Chance(0.5) ? std::nextafter(360.0, 0.0) : std::nextafter(q, r.Chance(0.5) ? 1e9 : -1e9);
    }
    case 2: return std::floor(r.Uni(0, 360));
    default: return r.Uni(0, 360);
  }
}

TEST(LinearDimensionsSecondReading, ChainsAndCumulativeRunsMatchTheModel) {
  SeededRandom r(151226);
  Differences diff;
  int scenes = 0, steps_run = 0;
  for (int n = 0; n < 20000; ++n) {
    Scene sc;
    sc.kaku = SceneAngle(r);
    const double mag = r.Chance(0.2) ? 1e7 : r.Chance(0.5) ? 1e4 : 100;
    const double c = std::cos(dm::Rad(sc.kaku)), s = std::sin(dm::Rad(sc.kaku));
    // One scene in five has reference lines of a few units, so the measured points mostly lie
    // beyond their ends and the feet fall on the extended lines.
    const double span = r.Chance(0.8) ? r.Uni(1, 3) * mag : r.Uni(1, 10);
    const dm::Pt pa{r.Uni(-mag, mag), r.Uni(-mag, mag)};
    const double off = r.Chance(0.1) ? 0.0 : r.Uni(-mag / 10, mag / 10), shift = r.Uni(-mag / 10, mag / 10);
    // Moves from pa by off along the normal (-s, c) and by shift along the direction (c, s). At 90
    // degrees that gives (pa.x - off, pa.y + shift), so off alone sets the distance between the
    // lines, and 0 puts them on top of each other.
    const dm::Pt pb{pa.x - s * off + c * shift, pa.y + c * off + s * shift};
    auto line = [&](dm::Pt p) {
      dm::Seg l{{p.x - c * span, p.y - s * span}, {p.x + c * span, p.y + s * span}};
      // Swapped ends make the line run against the dimension angle, which must not change the
      // result beyond what the model says.
      if (r.Chance(0.3)) std::swap(l.a, l.b);
      return l;
    };
    sc.a = line(pa);
    sc.b = line(pb);
    const double scales[] = {1, 50, 100, 0.5, 1e-3, 1234.5678};
    sc.scale = scales[r.Int(0, 5)];
    sc.styles = RandomStyles(r);
    sc.sen = uint8_t(r.Int(1, 10));
    sc.ten = uint8_t(r.Int(1, 10));
    sc.str_no = uint8_t(r.Int(0, 60));
    // A line's centre lies about mag from the origin and its ends up to 3 * mag further out, which
    // gives the factor 4.
    sc.size = 4 * mag;

    std::vector<Step> steps;
    Step base;
    base.settings = RandomSettings(r);
    base.panel.cumulative = r.Chance(0.4);
    base.panel.ruisun = uint8_t(r.Chance(0.05) ? 2 : r.Int(0, 1));
    base.panel.extend_from_point = r.Chance(0.3);
    base.panel.asi_aki = r.Chance(0.7) ? 5.0 : r.Uni(-2, mag / 20);
    const int count = r.Int(1, 8);
    dm::Pt last{pa.x, pa.y};
    for (int k = 0; k < count; ++k) {
      Step st = base;
      if (r.Chance(0.1)) st.settings = RandomSettings(r);
      // Switching between plain and cumulative in the middle of a chain tests the running total
      // and the layout of the items when they meet values from the other mode.
      if (r.Chance(0.05)) st.panel.cumulative = !st.panel.cumulative;
      int kind = r.Int(0, 99);
      // Of a hundred draws 18 restart the chain, 6 change the style and 76 add a point. A restart
      // or style change can also be the very first step.
      st.kind = kind < 18 ? Step::kCls : kind < 24 ? Step::kStyle : Step::kKeisan;
      st.style = uint8_t(r.Int(0, 60));
      switch (r.Int(0, 5)) {
        // A repeated point has the same foot on the line, so the dimension between the two has no
        // length.
        case 0: st.x = last.x, st.y = last.y; break;  // the same point again
        case 1: {                                     // along the dimension direction from the last point
          double t = r.Uni(-mag / 5, mag / 5);
          st.x = last.x + c * t, st.y = last.y + s * t;
          break;
        }
        case 2: {  // on line A or B
          // Points on a reference line have no distance to it, which tests the choice of side for
          // the extension line.
          const dm::Seg& l = r.Chance(0.5) ? sc.a : sc.b;
          double t = r.Uni(0, 1);
          st.x = l.a.x + (l.b.x - l.a.x) * t, st.y = l.a.y + (l.b.y - l.a.y) * t;
          break;
        }
        // Takes the remaining three of the six draws, so half of the points are scattered freely
        // around line A.
        default: st.x = pa.x + r.Uni(-mag / 3, mag / 3), st.y = pa.y + r.Uni(-mag / 3, mag / 3);
      }
      // A style change has no position, so the last point stays the one measured before it.
      if (st.kind != Step::kStyle) last = {st.x, st.y};
      steps.push_back(st);
      // Changed settings carry over to the following steps until another draw changes them.
      base = st;
      base.kind = Step::kKeisan;
    }
    std::string why;
    ++scenes;
    steps_run += count;
    // RunScene stops at its first mismatch, so a scene adds at most one entry.
    if (!RunScene(sc, steps, why)) diff.Add("scene " + std::to_string(n) + " " + DescribeScene(sc) + "\n  " + why);
  }
  diff.Check();
  RecordProperty("scenes", scenes);
  RecordProperty("steps", steps_run);
}

// Rows the rules single out, built with exact coordinates so that the sides of the parallels
// tie exactly where they tie at all.
TEST(LinearDimensionsSecondReading, AwkwardChainRows) {
  struct Pick {
    double x, y;
    bool cls = false;
  };
  struct Row {
    const char* name;
    dm::Seg a, b;
    double kaku;
    float atai_de;
    uint8_t mark;
    float barb;
    bool cumulative;
    uint8_t ruisun;
    bool extend;
    std::vector<Pick> picks;
  };
  // Horizontal lines ten apart with whole coordinates, so feet and distances come out without
  // rounding.
  const dm::Seg a0{{0, 0}, {100, 0}}, b10{{0, 10}, {100, 10}};
  // In the 135 degree row the point (3, 7) has the feet (5, 5) and (-5, 15), both whole numbers,
  // so the extension line has exactly the limiting angle. The next row swaps the lines and gets
  // 315. The "same foot" rows vary y and keep x at 5, which gives values of zero.
  const std::vector<Row> rows = {
      {"point beyond line A", a0, b10, 0, 2, 0, 1.5f, false, 0, false, {{5, -7}, {25, -3}, {40, -20}}},
      {"no protrusion", a0, b10, 0, 0, 1, 1.5f, false, 0, false, {{5, 3}, {25, 30}, {40, 4}}},
      {"extension from the point, point near line B", a0, b10, 0, 2, 0, 1.5f, false, 0, true, {{5, 8}, {15, 12}, {30, 10}}},
      {"same foot twice, dots", a0, b10, 0, 2, 0, 1.5f, false, 0, false, {{5, 3}, {5, 20}, {5, -4}}},
      {"same foot twice, arrows", a0, b10, 0, 2, 1, 1.5f, false, 0, false, {{5, 3}, {5, 20}, {5, -4}}},
      {"same foot twice, cumulative", a0, b10, 0, 2, 1, 1.5f, true, 0, false, {{5, 3}, {5, 20}, {9, 1}}},
      {"arrows without length", a0, b10, 0, 2, 1, 0.0f, false, 0, false, {{5, 3}, {25, 3}, {45, 3}}},
      {"unknown end mark", a0, b10, 0, 2, 7, 1.5f, false, 0, false, {{5, 3}, {25, 3}, {45, 3}}},
      {"cumulative values only", a0, b10, 0, 2, 0, 1.5f, true, 1, false, {{5, 3}, {25, 3}, {45, 3}, {60, 3, true}, {70, 3}}},
      {"cumulative, other mode byte", a0, b10, 0, 2, 0, 1.5f, true, 2, false, {{5, 3}, {25, 3}, {45, 3}}},
      {"lines on top of each other", a0, a0, 0, 2, 1, 1.5f, false, 0, false, {{5, 3}, {25, -3}, {45, 0}}},
      {"lines on top of each other, cumulative, no protrusion", a0, a0, 0, 0, 1, 1.5f, true, 0, false,
       {{5, 3}, {25, -3}, {45, 0}}},
      {"lines on top of each other, cumulative", a0, a0, 0, 2, 1, 1.5f, true, 0, false, {{5, 3}, {25, -3}}},
      {"zero-length line B", a0, {{3, 10}, {3, 10}}, 0, 2, 1, 1.5f, false, 0, false, {{5, 3}, {25, 30}, {45, 3}}},
      {"zero-length line B, cumulative", a0, {{3, 10}, {3, 10}}, 0, 2, 1, 1.5f, true, 0, false, {{5, 3}, {25, 30}}},
      {"extension at 135 degrees stays", {{0, 0}, {100, 100}}, {{-10, 10}, {90, 110}}, 45, 0, 1, 1.5f, true, 0, false,
       {{3, 7}, {13, 17}, {33, 27}}},
      {"extension at 315 degrees turns", {{-10, 10}, {90, 110}}, {{0, 0}, {100, 100}}, 45, 0, 1, 1.5f, true, 0, false,
       {{3, 7}, {13, 17}, {33, 27}}},
      {"vertical lines drawn downwards", {{0, 100}, {0, 0}}, {{-10, 100}, {-10, 0}}, 270, 2, 1, 1.5f, false, 0, false,
       {{5, 3}, {5, 30}, {-20, 30}, {-20, 60, true}, {3, 70}}},
      {"restart after a chain", a0, b10, 0, 2, 0, 1.5f, false, 0, false, {{5, 3}, {25, 3}, {45, 3, true}, {50, 3}}},
      {"huge coordinates", {{-1e9, 1e9}, {1e9, 1e9}}, {{-1e9, 1e9 + 10}, {1e9, 1e9 + 10}}, 0, 2, 1, 1.5f, false, 0, false,
       {{123456789.5, 1e9 + 3}, {123456799.5, 1e9 + 3}}},
  };
  Differences diff;
  for (const Row& row : rows) {
    Scene sc;
    sc.a = row.a;
    sc.b = row.b;
    sc.kaku = row.kaku;
    sc.scale = 100;
    for (auto& st : sc.styles) st = {30, 30, 5};
    // The scene uses style 7, which differs from all the others, so measuring with the wrong style
    // number changes the width and placement of the text.
    sc.styles[7] = {40, 25, 0};
    sc.sen = 2, sc.ten = 5, sc.str_no = 7;
    sc.size = 2e9;
    std::vector<Step> steps;
    for (const Pick& p : row.picks) {
      Step st;
      st.kind = p.cls ? Step::kCls : Step::kKeisan;
      st.x = p.x, st.y = p.y;
      st.settings.atai_de = row.atai_de;
      st.settings.tanbustori = row.mark;
      st.settings.ya_nagasa = row.barb;
      st.settings.syosu_ten = 1;  // trimmed two decimals
      st.panel.cumulative = row.cumulative;
      st.panel.ruisun = row.ruisun;
      st.panel.extend_from_point = row.extend;
      steps.push_back(st);
    }
    std::string why;
    // With exact_ties set, a difference at a tie counts as a failure: both sides compute equal
    // distances here and must pick the same parallel.
    if (!RunScene(sc, steps, why, true)) diff.Add(std::string(row.name) + ": " + why);
  }
  diff.Check();
}

// Characters of East Asian width A may count either way by the rules; the program's two width
// routines must at least agree, and F, W, H and Na characters follow their class.
TEST(LinearDimensionsSecondReading, WidthClassesOfAwkwardCharacters) {
  std::vector<Rmoziretu2> styles(61);
  styles[0].Haba = 20;  // 1 mm half width, 2 mm full width
  TRenSunpoSenobj engine(styles);
  const dm::Style st{20, 20, 0};
  const char16_t classed[] = {u'A', u'0', u'\uFF9F', u'\uFF61', u'\uFFE5', u'\u3000', u'\u3042', u'\u4E00',
                              u'\uFF10', u'\uFFE0', u'\u2E80', u'\uAC00'};
  for (char16_t c : classed) {
    // The inner braces are needed: with round brackets the line would declare a function instead
    // of a string.
    const QString t(QChar{c});
    SCOPED_TRACE(int(c));
    EXPECT_DOUBLE_EQ(engine.TextWidth(t, 0), dm::TextWidth(t, st));
    EXPECT_DOUBLE_EQ(DimensionTextWidth(t, styles[0]), dm::TextWidth(t, st));
  }
  const char16_t ambiguous[] = {u'\u00B0', u'\u00D7', u'\u2460', u'\u03A9', u'\u2500', u'\u203B'};
  for (char16_t c : ambiguous) {
    const QString t(QChar{c});
    SCOPED_TRACE(int(c));
    const double w = DimensionTextWidth(t, styles[0]);
    // Allows one or two half widths and nothing between them; the next check then holds the engine
    // to the same choice.
    EXPECT_TRUE(w == 1.0 || w == 2.0) << w;
    RecordProperty("width of U+" + QString::number(int(c), 16).toStdString(), std::to_string(w));
    EXPECT_EQ(engine.TextWidth(t, 0), w);
  }
  // A lone half of a surrogate pair is one character of its own.
  const QString lone = QString(QChar(0xD83D)) + QStringLiteral("1");
  // The character after the lone half is an ordinary digit, so a routine that always skips two
  // units would lose it. Just the agreement of the two routines is required.
  EXPECT_EQ(DimensionTextWidth(lone, styles[0]), engine.TextWidth(lone, 0));
}

}  // namespace
}  // namespace kelvo
