// A second reading of the offset, stretch and cut commands: seeded random drawings clicked
// through the canvas, every resulting record compared with an independent model of what the
// commands make (offset_model.h), plus a table of awkward rows.
#include "canvas/commands/line_edit_board.h"
#include "canvas/commands/offset_commands.h"
#include "canvas/commands/offset_model.h"
#include "canvas/selection/previous_range.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace kelvo {
namespace {

namespace om = test::offset_model;

// Coordinates agree within 1e-9 relative, or 1e-7 absolute for drawing-sized values.
bool Near(double a, double b) {
  // The relative limit takes over once a value passes 100 in size: at 2e8 two results may differ
  // by 0.2, which the huge offset rows need because doubles that large have already lost their
  // fine digits. A NaN on either side makes the comparison false, so it never counts as a match.
  return std::fabs(a - b) <= std::max(1e-7, 1e-9 * std::max(std::fabs(a), std::fabs(b)));
}

// Angles agree on the circle (359.9999999999 and 0 are one angle).
bool NearAngle(double a, double b) {
  // The remainder folds whole turns away, then the shorter way round the circle is taken. For
  // 359.9999999999 and 0, d is first nearly 360 and then 1e-10, which passes. It also makes 0 and
  // 360 equal.
  double d = std::fmod(std::fabs(a - b), 360.0);
  d = std::min(d, 360.0 - d);
  return d <= 1e-7;
}

std::string Show(const om::Seg& s) {
  std::ostringstream o;
  // Seventeen significant digits identify a double exactly, so ends that differ by one ulp print
  // differently in a failure message.
  o.precision(17);
  o << "(" << s.a.x << ", " << s.a.y << ")-(" << s.b.x << ", " << s.b.y << ")";
  return o.str();
}

std::string Show(const Rdata& d) {
  std::ostringstream o;
  o.precision(17);
  if (d.ztyp == DrSen)
    o << "line (" << d.x1 << ", " << d.y1 << ")-(" << d.x2 << ", " << d.y2 << ")";
  else
    o << "figure c(" << d.ex1 << ", " << d.ey1 << ") r " << d.r << " flat " << d.henpei << " " << d.kaisikaku
      << ".." << d.syurokaku << " tilt " << d.katamuki;
  // The casts make byte-sized fields print as numbers; a uint8_t sent to a stream would come out
  // as a character.
  o << " typ " << int(d.typ) << " col " << int(d.col) << " glp " << int(d.glp) << " lay " << int(d.lay);
  return o.str();
}

// A stored line equals the model's segment in the same direction or reversed.
bool SameLine(const Rdata& d, const om::Seg& s) {
  if (d.ztyp != DrSen) return false;
  // Each stored end must match one model end in both x and y. Testing the coordinates separately
  // would let the other diagonal of the same box pass as the line.
  return (Near(d.x1, s.a.x) && Near(d.y1, s.a.y) && Near(d.x2, s.b.x) && Near(d.y2, s.b.y)) ||
         (Near(d.x1, s.b.x) && Near(d.y1, s.b.y) && Near(d.x2, s.a.x) && Near(d.y2, s.a.y));
}

// Unlike a line, a figure has no reversed form here: start and end must match in that order, since
// swapping them describes the rest of the circle. Angles go through NearAngle, so a whole figure
// passes whether it is stored as 0..0 or 0..360.
bool SameFigure(const Rdata& d, const om::Arc& a) {
  return d.ztyp == Dren && Near(d.ex1, a.c.x) && Near(d.ey1, a.c.y) && Near(d.r, a.r) && Near(d.henpei, a.flat) &&
         NearAngle(d.kaisikaku, a.start) && NearAngle(d.syurokaku, a.end) && NearAngle(d.katamuki, a.tilt);
}

struct Attr {
  uint8_t typ, col, glp, lay;
};

// Each check builds a fresh board, seeds it with Put, sets the command's inputs, calls Start and
// then clicks. Points meant for the model have to pass through At first, so that model and command
// work from the same coordinates.
struct Board : test::LineEditBoard {
  // The main window's aid that takes a pick's highlight off again.
  Board() { InstallSelectionAids(*box); }
  // Writes straight to the store without running a command. The returned index is that of the last
  // element, so it holds only until an edit removes or reorders elements.
  int32_t Put(const om::Seg& s, Attr a) {
    Rdata d;
    d.ztyp = DrSen;
    d.typ = a.typ, d.col = a.col, d.glp = a.glp, d.lay = a.lay;
    d.x1 = s.a.x, d.y1 = s.a.y, d.x2 = s.b.x, d.y2 = s.b.y;
    box->MyDraw1().data_add(d);
    return static_cast<int32_t>(Elements().size()) - 1;
  }
  int32_t Put(const om::Arc& f, Attr a) {
    Rdata d;
    d.ztyp = Dren;
    d.typ = a.typ, d.col = a.col, d.glp = a.glp, d.lay = a.lay;
    d.ex1 = f.c.x, d.ey1 = f.c.y, d.r = f.r, d.henpei = f.flat;
    d.kaisikaku = f.start, d.syurokaku = f.end, d.katamuki = f.tilt;
    box->MyDraw1().data_add(d);
    return static_cast<int32_t>(Elements().size()) - 1;
  }
  // The world point a click at (x, y) actually gives: the pixel it falls on.
  om::P At(double x, double y) {
    Tpointdbl p;
    // A click can only land on a whole pixel, so the world point it gives is usually a little off
    // the one asked for. Handing the asked point to the model would produce differences far above
    // the tolerance of Near.
    box->PixelToWorld(Px(x), Py(y), p);
    return {p.x, p.y};
  }
  void OffsetSettings(double distance, int32_t count, bool paper, double scale) {
    // All entries get the same scale, so the expected result does not depend on which of them the
    // command reads.
    box->FGrupe_Scale().fill(scale);
    box->SunPo.SyoukyoTyp = OffsetLineFilter();
    box->SunPo.FukuSun = distance;
    box->SunPo.RenzokuSen = count;
    box->SunPo.fukusen_zusun = paper;
  }
};

// The pen and write layer of the board: what every new offset carries.
constexpr Attr kPen{2, 5, 3, 7};
// Attributes of source elements, on layers the edits may change.
constexpr Attr kSources[] = {{1, 1, 1, 2}, {3, 4, 0, 0}, {9, 8, 1, 2}, {6, 2, 0, 0}};

// The pen differs from every row of kSources in all four fields, so an offset that took even one
// attribute from its source line fails this test.
bool HasAttr(const Rdata& d, Attr a) { return d.typ == a.typ && d.col == a.col && d.glp == a.glp && d.lay == a.lay; }

// Random geometry in the visible part of the board, well inside its edges.
struct Gen {
  // The standard fixes the engine's sequence but not that of the distributions, so a failing row
  // number can be replayed with the same standard library but may mean other geometry under
  // another one.
  std::mt19937_64 rng;
  explicit Gen(uint64_t seed) : rng(seed) {}
  double U(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
  // Both limits are included, unlike U, whose upper limit is normally left out. I(0, 3) therefore
  // fits an array of four.
  int I(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  bool Coin() { return I(0, 1) == 1; }
  // A direction in degrees: often exactly on or an ulp off an axis, else anywhere.
  double Angle() {
    const double axes[] = {0, 90, 180, 270};
    // Half of the draws hit or nearly hit an axis: one in six exactly, one in six at the
    // neighbouring double and one in six within 1e-6 degrees. That is where tests for horizontal
    // or vertical change their answer.
    switch (I(0, 5)) {
      case 0: return axes[I(0, 3)];
      case 1: {
        const double a = axes[I(0, 3)];
        return Coin() ? std::nextafter(a, 1e9) : std::nextafter(a, -1e9);
      }
      case 2: return axes[I(0, 3)] + (Coin() ? 1 : -1) * U(1e-12, 1e-6);
      default: return U(0, 360);
    }
  }
  // The given centre lies on the line, but between 20 and 80 percent of its length rather than in
  // the middle. With len 100 and t 30, the first end is 30 behind the centre and the second 70
  // ahead. The cosine of 90 degrees comes out near 6e-17 instead of 0, so an upright line may
  // still lean by a rounding step.
  om::Seg Line(double cx, double cy, double len) {
    const double a = Angle() * om::kPi / 180.0;
    const om::P u{std::cos(a), std::sin(a)};
    const double t = U(0.2, 0.8) * len;
    return {{cx - u.x * t, cy - u.y * t}, {cx + u.x * (len - t), cy + u.y * (len - t)}};
  }
};

// t is not clamped: values below 0 or above 1 give points on the line's extension, which the side
// points of the random offsets rely on.
om::P PointAt(const om::Seg& s, double t) { return om::add(s.a, om::mul(om::sub(s.b, s.a), t)); }

// ---- Line offsets ---------------------------------------------------------------------------

struct OffsetRun {
  bool paper;
  double scale, distance;
  // Zero asks for the automatic number of parallels; a positive value asks for that many.
  int32_t count;
  bool measure;  // a left pick: the next click measures the distance first
};

// Picks the line at `pick`, (measures at `measureAt`,) commits at `side`; compares the store.
void CheckLineOffset(const om::Seg& base, om::P pick, om::P side, om::P measureAt, const OffsetRun& r,
                     const std::string& what) {
  SCOPED_TRACE(what);
  Board b;
  b.Put(base, kSources[0]);
  b.OffsetSettings(r.distance, r.count, r.paper, r.scale);
  b.Start(dtFukusen);
  const om::P p = b.At(pick.x, pick.y);
  // A left pick (8) makes the command wait for the measuring click, while a right pick (16) goes
  // straight on with the distance already set.
  b.Click(p.x, p.y, r.measure ? 8 : 16);
  // ASSERT only returns from this helper, not from the test that called it, which is why the loop
  // in the random test looks at HasFailure itself.
  ASSERT_EQ(b.box->FB_Switch, on1) << "the pick at " << p.x << ", " << p.y << " missed " << Show(base);
  double setting = r.distance;
  if (r.measure) {
    const om::P m = b.At(measureAt.x, measureAt.y);
    b.Click(m.x, m.y, 8);
    // The model's offsets take a setting rather than a gap on the drawing, so the measured gap is
    // first turned into the units that paper and scale select. From here on it replaces
    // r.distance.
    setting = om::measuredSetting(om::lineDistance(base, m), r.paper, r.scale);
    // This comparison allows only 4 ulps, much tighter than Near, because the measured value
    // becomes the setting and every parallel is built from it.
    EXPECT_DOUBLE_EQ(b.box->SunPo.FukuSun, setting);
    // The measuring click may change the setting but must not add an element.
    ASSERT_EQ(b.Elements().size(), 1u);
  }
  const om::P s = b.At(side.x, side.y);
  b.Move(s.x, s.y);
  b.Click(s.x, s.y, 8);
  // The cursor moves to and clicks on the same point, so the model gets that one point for both of
  // its point arguments.
  const std::vector<om::Seg> want = om::offsetLines(base, s, s, r.count, setting, r.paper, r.scale);
  const auto& all = b.Elements();
  // This has to stop the helper, because the loop below indexes all[k + 1] for every expected
  // line. The base stays at index 0 and the parallels follow in the model's order.
  ASSERT_EQ(all.size(), want.size() + 1) << "base " << Show(base) << " side " << s.x << ", " << s.y;
  EXPECT_TRUE(SameLine(all[0], base)) << Show(all[0]);
  EXPECT_TRUE(HasAttr(all[0], kSources[0]));
  for (size_t k = 0; k < want.size(); ++k) {
    EXPECT_TRUE(SameLine(all[k + 1], want[k])) << "parallel " << k + 1 << ": " << Show(all[k + 1]) << " want "
                                               << Show(want[k]) << " base " << Show(base);
    EXPECT_TRUE(HasAttr(all[k + 1], kPen)) << Show(all[k + 1]);
  }
  // The count setting must survive the command: after an automatic run it still reads 0, not the
  // number of lines made.
  EXPECT_EQ(b.box->SunPo.RenzokuSen, r.count);
  EXPECT_TRUE(b.xor_.Balanced());
}

TEST(OffsetSecondReading, LineOffsetsOfRandomLinesMatchTheModel) {
  Gen g(0x0ff5e7);
  const double scales[] = {1, 100, 50, 0.5};
  for (int i = 0; i < 1200; ++i) {
    const double len = g.U(30, 300);
    const om::Seg base = g.Line(g.U(-120, 160), g.U(-80, 140), len);
    // The pick stays at least a tenth of the length away from both ends; picking exactly at an end
    // is left to the table of awkward rows.
    const om::P pick = PointAt(base, g.U(0.1, 0.9));
    // The side point: anywhere off the line, on either side, sometimes on the line itself.
    const double a = g.U(0, 2 * om::kPi);
    const double far = g.U(0, 120);
    // The side point starts from a place up to 30 percent beyond either end and moves up to 120 in
    // any direction, so its foot on the base may lie outside the segment.
    om::P side = om::add(PointAt(base, g.U(-0.3, 1.3)), om::P{far * std::cos(a), far * std::sin(a)});
    // After At has moved it to a pixel, this point can still fall slightly to one side of a
    // slanted line. The model gets the moved point too, so both decide the side from the same
    // input.
    if (g.I(0, 9) == 0) side = PointAt(base, g.U(0, 1));
    OffsetRun r;
    r.paper = g.Coin();
    r.scale = scales[g.I(0, 3)];
    r.measure = g.I(0, 3) == 0;
    const double paperD = g.U(0.5, 40);
    // Keeps both modes at the same size on paper: 8 at scale 50 is passed as 8 in paper units or
    // as 400 otherwise.
    r.distance = r.paper ? paperD : paperD * r.scale;
    // One row in eight each is negative, huge or zero, two in eight are automatic, and the rest
    // ask for one to four lines. In a measured row the measuring click overwrites the distance
    // chosen here, and only the count still matters.
    switch (g.I(0, 7)) {
      case 0: r.distance = -r.distance; r.count = g.I(1, 3); break;      // negative: the same side
      case 1: r.distance = r.distance * 1e7; r.count = 1; break;         // huge
      case 2: r.distance = 0; r.count = g.I(1, 2); break;                // zero: on the base line
      case 3: case 4: r.count = 0; break;                                // automatic
      default: r.count = g.I(1, 4);
    }
    const om::P measureAt = om::add(pick, om::P{g.U(-60, 60), g.U(-60, 60)});
    CheckLineOffset(base, pick, side, measureAt, r, "random row " + std::to_string(i));
    if (::testing::Test::HasFailure()) break;
  }
}

TEST(OffsetSecondReading, AwkwardLineOffsetRows) {
  struct Row {
    const char* what;
    om::Seg base;
    om::P pick, side;
    OffsetRun r;
  };
  // The smallest positive double. It differs from 0, so an exact test for horizontal says no, yet
  // its square underflows to 0, so in a length or a dot product the line behaves as horizontal.
  const double ulp0 = std::nextafter(0.0, 1.0);
  const Row rows[] = {
      {"horizontal, side below", {{0, 0}, {100, 0}}, {50, 0}, {40, -25}, {true, 1, 10, 0, false}},
      {"vertical, side on the left", {{0, -50}, {0, 50}}, {0, 10}, {-33, 0}, {true, 1, 10, 0, false}},
      {"an ulp off horizontal", {{0, 0}, {100, ulp0}}, {50, 0}, {40, 25}, {false, 100, 1000, 0, false}},
      {"an ulp off vertical", {{0, 0}, {std::nextafter(0.0, -1.0), 100}}, {0, 50}, {30, 20}, {true, 1, 7, 2, false}},
      {"side exactly on the line", {{0, 0}, {100, 0}}, {50, 0}, {20, 0}, {true, 1, 10, 1, false}},
      {"side on the line, negative distance", {{0, 0}, {100, 0}}, {50, 0}, {20, 0}, {true, 1, -10, 1, false}},
      {"side beyond an end", {{0, 0}, {100, 100}}, {50, 50}, {150, 120}, {true, 1, 5, 2, false}},
      {"pick at the end", {{0, 0}, {100, 30}}, {100, 30}, {0, 40}, {true, 1, 5, 1, false}},
      {"exactly n distances away", {{0, 0}, {100, 0}}, {50, 0}, {50, 30}, {true, 1, 10, 0, false}},
      {"automatic with a distance larger than the gap", {{0, 0}, {100, 0}}, {50, 0}, {50, 3}, {true, 1, 10, 0, false}},
      {"automatic with a negative distance", {{0, 0}, {100, 0}}, {50, 0}, {50, 30}, {true, 1, -10, 0, false}},
      {"measured on the line", {{0, 0}, {100, 0}}, {50, 0}, {50, 30}, {true, 1, 10, 1, true}},
      {"zero distance", {{10, 10}, {90, 70}}, {50, 40}, {0, 100}, {false, 100, 0, 3, false}},
      {"huge distance", {{0, 0}, {100, 10}}, {50, 5}, {0, 100}, {false, 1, 1e12, 2, false}},
  };
  for (const Row& row : rows) {
    om::P measureAt = row.side;
    // The one measured row clicks on the base itself, so the distance it measures is about zero.
    // For the other rows measureAt goes unused.
    if (row.r.measure) measureAt = {30, 0};
    CheckLineOffset(row.base, row.pick, row.side, measureAt, row.r, row.what);
  }
}

TEST(OffsetSecondReading, TwoPointOffsetsMatchTheModel) {
  Gen g(0x2b01);
  for (int i = 0; i < 400; ++i) {
    SCOPED_TRACE("random row " + std::to_string(i));
    const om::Seg span = g.Line(g.U(-100, 140), g.U(-60, 120), g.U(40, 250));
    Board b;
    // The two read points are the far ends of two short lines that touch nothing else.
    const double a1 = g.U(0, 2 * om::kPi), a2 = g.U(0, 2 * om::kPi);
    // This line ends at its read point and the next one starts there, so the read is tried on a
    // second end and on a first end.
    b.Put(om::Seg{om::add(span.a, {20 * std::cos(a1), 20 * std::sin(a1)}), span.a}, kSources[1]);
    b.Put(om::Seg{span.b, om::add(span.b, {20 * std::cos(a2), 20 * std::sin(a2)})}, kSources[2]);
    const bool paper = g.Coin();
    const double scale = paper ? 1 : 20;
    const double distance = g.U(1, 30) * (paper ? 1 : scale);
    const int32_t count = g.I(1, 3);
    b.OffsetSettings(distance, count, paper, scale);
    b.Start(dtFukusen);
    const om::P r1 = b.At(span.a.x, span.a.y), r2 = b.At(span.b.x, span.b.y);
    b.Click(r1.x, r1.y, 17);
    // The first read leaves the command waiting for the second point; after that one it is in the
    // same state as after picking a line, and the side click works alike.
    ASSERT_EQ(b.box->FB_Switch, on10);
    b.Click(r2.x, r2.y, 17);
    ASSERT_EQ(b.box->FB_Switch, on1);
    const om::P side = b.At(g.U(-250, 300), g.U(-150, 250));
    b.Move(side.x, side.y);
    b.Click(side.x, side.y, 8);
    // The model gets the exact ends of span, not the clicked pixels r1 and r2. The rows therefore
    // pass only if each click took the end of the short line in place of the point under the
    // cursor.
    const auto want = om::offsetLines(span, side, side, count, distance, paper, scale);
    const auto& all = b.Elements();
    // The two short lines that supplied the points come first in the store, so the offsets start
    // at index 2.
    ASSERT_EQ(all.size(), want.size() + 2);
    for (size_t k = 0; k < want.size(); ++k) {
      EXPECT_TRUE(SameLine(all[k + 2], want[k])) << Show(all[k + 2]) << " want " << Show(want[k]);
      EXPECT_TRUE(HasAttr(all[k + 2], kPen));
    }
    EXPECT_TRUE(b.xor_.Balanced());
    if (::testing::Test::HasFailure()) break;
  }
}

// ---- Concentric copies ------------------------------------------------------------------------

om::Arc RandomFigure(Gen& g) {
  om::Arc f;
  f.c = {g.U(-80, 120), g.U(-40, 80)};
  f.r = g.U(10, 110);
  f.flat = g.Coin() ? 1.0 : g.U(0.3, 0.95);
  // A circle looks the same at any tilt, so only flattened figures get one.
  f.tilt = f.flat == 1.0 ? 0.0 : g.U(-180, 180);
  switch (g.I(0, 2)) {
    // Equal start and end angles mark a whole figure; InsideAngle and the arc stretch test rely on
    // this.
    case 0: f.start = f.end = 0; break;  // whole
    case 1: f.start = g.U(270, 359); f.end = g.U(1, 120); break;  // across 0
    // The end reaches 350 at most, so these arcs never pass 0 degrees, while the case above always
    // does.
    default: f.start = g.U(0, 180); f.end = f.start + g.U(40, 170);
  }
  return f;
}

// A figure's own angle inside its extent, away from its ends.
double InsideAngle(Gen& g, const om::Arc& f) {
  if (f.start == f.end) return g.U(0, 360);
  double span = f.end - f.start;
  // An arc across 0 has an end smaller than its start. From 300 to 60 the difference is -240,
  // which becomes 120; at 0.8 of it the angle is 396, wrapped to 36, well inside the arc.
  if (span <= 0) span += 360;
  return om::wrap360(f.start + span * g.U(0.2, 0.8));
}

void CheckConcentric(const om::Arc& f, om::P pick, om::P click, double distance, bool paper, double scale,
                     const std::string& what) {
  SCOPED_TRACE(what);
  Board b;
  b.Put(f, kSources[3]);
  b.OffsetSettings(distance, 1, paper, scale);
  b.Start(dtFukusen);
  const om::P p = b.At(pick.x, pick.y);
  b.Click(p.x, p.y, 16);
  // Picking a figure instead of a line switches the offset command over to the concentric one, so
  // the command type shows whether the pick took hold.
  ASSERT_EQ(b.box->FButonType, dtFukuen) << "the pick missed";
  const om::P c = b.At(click.x, click.y);
  b.Move(c.x, c.y);
  b.Click(c.x, c.y, 8);
  om::Arc want = om::concentric(f, c, om::paperDistance(distance, paper, scale));
  want.start = om::wrap360(want.start);
  want.end = om::wrap360(want.end);
  const auto& all = b.Elements();
  // Written as a negated test so that zero, negative and NaN radii all count as no figure; the
  // source must then remain the only element.
  if (!(want.r > 0)) {
    EXPECT_EQ(all.size(), 1u) << "a radius of " << want.r << " was made";
  } else {
    ASSERT_EQ(all.size(), 2u) << "want radius " << want.r;
    EXPECT_TRUE(SameFigure(all[1], want)) << Show(all[1]) << " want r " << want.r;
    EXPECT_TRUE(HasAttr(all[1], kPen)) << Show(all[1]);
  }
  EXPECT_TRUE(SameFigure(all[0], f));
  EXPECT_TRUE(b.xor_.Balanced());
}

TEST(OffsetSecondReading, ConcentricCopiesOfRandomFiguresMatchTheModel) {
  Gen g(0xc1c1e);
  for (int i = 0; i < 1200; ++i) {
    const om::Arc f = RandomFigure(g);
    const om::P pick = om::figurePoint(f, InsideAngle(g, f));
    // The commit click inside, on or outside the radius, or at the centre.
    om::P click;
    const double a = g.U(0, 2 * om::kPi);
    switch (g.I(0, 5)) {
      // One row in six clicks at the centre itself; the others fall between 0.02 and 1.6 radii
      // from it, on both sides of the circle.
      case 0: click = f.c; break;
      default: {
        const double q = g.U(0.02, 1.6) * f.r;
        click = {f.c.x + q * std::cos(a), f.c.y + q * std::sin(a)};
      }
    }
    const bool paper = g.Coin();
    const double scale = paper ? 1 : 10;
    double paperD = g.U(0.5, 60);
    if (g.I(0, 6) == 0) paperD = f.r;  // inward to exactly zero
    // Drawn independently of the line above, so a distance of minus the radius occurs too. There
    // the zero radius comes from a click outside the circle instead of inside.
    if (g.I(0, 6) == 0) paperD = -paperD;
    CheckConcentric(f, pick, click, paper ? paperD : paperD * scale, paper, scale, "random row " + std::to_string(i));
    if (::testing::Test::HasFailure()) break;
  }
}

TEST(OffsetSecondReading, AwkwardConcentricRows) {
  struct Row {
    const char* what;
    om::Arc f;
    om::P pick, click;
    double distance;
  };
  // The click side is judged by the radius, not by the drawn curve. In the last row (-35, 60) is
  // about 69.5 from the centre, inside the radius of 100, but lies about 69.5 along the short
  // axis, which reaches only 40. In the second row (30, 40) is exactly 50 from the centre, so it
  // tests the limit itself.
  const Row rows[] = {
      {"click just inside", {{0, 0}, 50, 1, 0, 0, 0}, {50, 0}, {49, 0}, 10},
      {"click on the circle", {{0, 0}, 50, 1, 0, 0, 0}, {50, 0}, {30, 40}, 10},
      {"at the centre goes outward", {{0, 0}, 50, 1, 0, 0, 0}, {50, 0}, {0, 0}, 10},
      {"inward to exactly zero", {{0, 0}, 50, 1, 0, 0, 0}, {50, 0}, {10, 0}, 50},
      {"inward past zero", {{0, 0}, 50, 1, 0, 0, 0}, {50, 0}, {10, 0}, 80},
      {"negative distance inside grows", {{0, 0}, 50, 1, 0, 0, 0}, {50, 0}, {10, 0}, -5},
      {"negative distance outside to below zero", {{0, 0}, 50, 1, 0, 0, 0}, {50, 0}, {90, 0}, -60},
      {"arc across 0 degrees", {{10, 10}, 40, 1, 300, 60, 0}, {50, 10}, {70, 10}, 7},
      {"tilted ellipse, click outside the ellipse but inside the radius",
       {{0, 0}, 100, 0.4, 0, 0, 30}, {100 * std::cos(om::kPi / 6), 100 * std::sin(om::kPi / 6)}, {-35, 60}, 10},
  };
  for (const Row& row : rows) CheckConcentric(row.f, row.pick, row.click, row.distance, true, 1, row.what);
}

// ---- Stretch ----------------------------------------------------------------------------------

TEST(StretchSecondReading, RandomLinesStretchedToAPointMatchTheModel) {
  Gen g(0x57e7c);
  for (int i = 0; i < 1200; ++i) {
    SCOPED_TRACE("random row " + std::to_string(i));
    const om::Seg s = g.Line(g.U(-100, 140), g.U(-60, 120), g.U(40, 300));
    const Attr attr = kSources[g.I(0, 3)];
    Board b;
    b.Put(s, attr);
    b.Start(dtSenSinsyuku);
    const om::P on = PointAt(s, g.U(0.03, 0.97));
    const om::P pick = b.At(on.x, on.y);
    b.Click(pick.x, pick.y, 8);
    ASSERT_EQ(b.box->FB_Switch, on1);
    const om::P t = b.At(g.U(-250, 300), g.U(-150, 250));
    b.Click(t.x, t.y, 8);
    // The model needs the pick as well as the target, because where the line was picked takes part
    // in deciding which end moves. It gets the pixel's point, as the command does.
    const om::Seg want = om::stretchLine(s, pick, t);
    // A stretch replaces the line, so the count stays at one, and the result keeps the source's
    // attributes rather than taking the pen's as an offset does.
    ASSERT_EQ(b.Elements().size(), 1u);
    EXPECT_TRUE(SameLine(b.Elements()[0], want)) << Show(b.Elements()[0]) << " want " << Show(want) << " from "
                                                 << Show(s) << " pick " << pick.x << ", " << pick.y << " target "
                                                 << t.x << ", " << t.y;
    EXPECT_TRUE(HasAttr(b.Elements()[0], attr));
    if (::testing::Test::HasFailure()) break;
  }
}

// A pick on or just beyond the first end with a target beyond that end extended the other end
// past the first one, so the line flipped over and its own course was lost.
TEST(StretchSecondReading, AwkwardLineStretchRows) {
  struct Row {
    const char* what;
    om::Seg s;
    om::P pick, target;
  };
  // These rows put the pick on or past an end, or the target on either side of the pick or exactly
  // at it, since the choice of the moving end depends on their order along the line.
  const Row rows[] = {
      {"pick on the first end, target beyond it", {{0, 0}, {100, 0}}, {0, 0}, {-50, 0}},
      {"pick just beyond the first end", {{0, 0}, {100, 0}}, {-2, 0}, {-50, 7}},
      {"pick on the second end, target beyond it", {{0, 0}, {100, 0}}, {100, 0}, {160, 0}},
      {"pick on the first end of a vertical line", {{0, 100}, {0, -30}}, {0, 100}, {9, 150}},
      {"target at the pick", {{0, 0}, {100, 40}}, {50, 20}, {50, 20}},
      {"target between pick and first end", {{0, 0}, {100, 0}}, {80, 0}, {20, 30}},
      {"target between pick and second end", {{0, 0}, {100, 0}}, {20, 0}, {80, -30}},
      {"an ulp off vertical", {{10, 0}, {std::nextafter(10.0, 11.0), 100}}, {10, 90}, {10, 130}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Board b;
    b.Put(row.s, kSources[1]);
    const auto before = b.Snapshot();
    b.Start(dtSenSinsyuku);
    b.Click(row.pick.x, row.pick.y, 8);
    ASSERT_EQ(b.box->FB_Switch, on1);
    b.Click(row.target.x, row.target.y, 8);
    const om::Seg want = om::stretchLine(row.s, b.At(row.pick.x, row.pick.y), b.At(row.target.x, row.target.y));
    ASSERT_EQ(b.Elements().size(), 1u);
    EXPECT_TRUE(SameLine(b.Elements()[0], want)) << Show(b.Elements()[0]) << " want " << Show(want);
    EXPECT_TRUE(HasAttr(b.Elements()[0], kSources[1]));
    b.ExpectUndoRedo(before);
  }
}

TEST(StretchSecondReading, RandomArcsStretchedToAPointMatchTheModel) {
  Gen g(0xa5c);
  for (int i = 0; i < 1200; ++i) {
    SCOPED_TRACE("random row " + std::to_string(i));
    om::Arc f = RandomFigure(g);
    // A whole figure has no ends to stretch, so it is opened into an arc of 30 to 300 degrees.
    if (f.start == f.end) f.end = om::wrap360(f.start + g.U(30, 300));
    const Attr attr = kSources[g.I(0, 3)];
    Board b;
    b.Put(f, attr);
    b.Start(dtSenSinsyuku);
    const om::P on = om::figurePoint(f, InsideAngle(g, f));
    const om::P pick = b.At(on.x, on.y);
    b.Click(pick.x, pick.y, 8);
    if (b.box->FB_Switch != on1) continue;  // the pixel fell off a thin ellipse
    const om::P t = b.At(g.U(-250, 300), g.U(-150, 250));
    b.Click(t.x, t.y, 8);
    const om::Arc want = om::stretchArc(f, pick, t);
    ASSERT_EQ(b.Elements().size(), 1u);
    EXPECT_TRUE(SameFigure(b.Elements()[0], want))
        << Show(b.Elements()[0]) << " want " << want.start << ".." << want.end << " pick " << pick.x << ", "
        << pick.y << " target " << t.x << ", " << t.y << " from " << f.start << ".." << f.end << " flat " << f.flat;
    EXPECT_TRUE(HasAttr(b.Elements()[0], attr));
    if (::testing::Test::HasFailure()) break;
  }
}

// The stretch of F to the element E under a right click that reads no point: the crossing of
// the infinite line with the other line, or with the full circle through the figure's centre and
// radius nearer the click; none changes nothing.
struct CrossRun {
  // Exactly one of the two F members and one of the two E members must be set: CheckCrossing
  // dereferences the other one of each pair without testing it.
  std::optional<om::Seg> fLine;
  std::optional<om::Arc> fArc;
  std::optional<om::Seg> eLine;
  std::optional<om::Arc> eArc;
  om::P pick, click;
};

void CheckCrossing(const CrossRun& c, const std::string& what) {
  SCOPED_TRACE(what);
  Board b;
  // The two elements get different attributes, so a stretched F that took over E's attributes
  // shows up.
  const Attr fa = kSources[2], ea = kSources[1];
  if (c.fLine) b.Put(*c.fLine, fa);
  else b.Put(*c.fArc, fa);
  if (c.eLine) b.Put(*c.eLine, ea);
  else b.Put(*c.eArc, ea);
  const auto before = b.Snapshot();
  b.Start(dtSenSinsyuku);
  const om::P p = b.At(c.pick.x, c.pick.y);
  b.Click(p.x, p.y, 8);
  ASSERT_EQ(b.box->FB_Switch, on1);
  // F was put first and has index 0. Had the pick taken E, the rest would compare the wrong
  // element and fail in a misleading way.
  ASSERT_EQ(b.box->DelsenNo, 0) << "the pick took the other element";
  const om::P k = b.At(c.click.x, c.click.y);
  b.Click(k.x, k.y, 16);
  std::optional<om::P> target;
  bool parallel = false;
  if (c.eLine && c.fLine) {
    target = om::lineCrossing(*c.fLine, *c.eLine);
    // Only two lines can end up here; a line that misses a circle also leaves the target empty but
    // is not parallel, and the command then finishes instead of waiting.
    parallel = !target;
  } else if (c.eLine) {
    // The click k chooses between the two crossings. For an arc F the circle is F's own and the
    // line is E; in the branch below the roles are swapped.
    target = om::circleCrossing(*c.eLine, c.fArc->c, c.fArc->r, k);
  } else if (c.fLine) {
    target = om::circleCrossing(*c.fLine, c.eArc->c, c.eArc->r, k);
  }
  const auto& all = b.Elements();
  ASSERT_EQ(all.size(), 2u);
  // A parallel line leaves F picked for another try; every other end takes both highlights off.
  for (size_t i = 0; i < all.size(); ++i)
    EXPECT_EQ(all[i].flg == 1, parallel && i == 0 && all.size() == 2 && SameLine(all[0], *c.fLine))
        << "highlight on " << Show(all[i]);
  // Without a crossing the drawing must be exactly as before, including the order of its elements.
  // After parallel lines the command still waits for another right click; otherwise it has ended.
  if (!target || (c.fArc && c.eArc)) {
    b.ExpectSameDrawing(before);
    EXPECT_EQ(b.box->FB_Switch, parallel ? on1 : _off);
    return;
  }
  EXPECT_EQ(b.box->FB_Switch, _off);
  // The other element stays first; the stretched one is added after it.
  if (c.eLine) EXPECT_TRUE(SameLine(all[0], *c.eLine)) << Show(all[0]);
  else EXPECT_TRUE(SameFigure(all[0], *c.eArc)) << Show(all[0]);
  EXPECT_TRUE(HasAttr(all[0], ea));
  if (c.fLine) {
    const om::Seg want = om::stretchLine(*c.fLine, p, *target);
    EXPECT_TRUE(SameLine(all[1], want)) << Show(all[1]) << " want " << Show(want) << " from " << Show(*c.fLine);
  } else {
    const om::Arc want = om::stretchArc(*c.fArc, p, *target);
    EXPECT_TRUE(SameFigure(all[1], want)) << Show(all[1]) << " want " << want.start << ".." << want.end << " from "
                                         << c.fArc->start << ".." << c.fArc->end << " pick " << p.x << ", " << p.y
                                         << " target " << target->x << ", " << target->y;
  }
  EXPECT_TRUE(HasAttr(all[1], fa));
}

TEST(StretchSecondReading, RandomStretchesToACrossingMatchTheModel) {
  Gen g(0xc055);
  int checked = 0;
  for (int i = 0; i < 4000; ++i) {
    CrossRun c;
    const int kind = g.I(0, 3);  // 0 line-line, 1 line-circle, 2 arc-line, 3 parallel lines
    if (kind == 2) {
      om::Arc f = RandomFigure(g);
      // Random arcs are kept circular so that the clearance tests below, which use the plain
      // circle, describe the curve that is really drawn.
      f.flat = 1, f.tilt = 0;
      if (f.start == f.end) f.end = om::wrap360(f.start + g.U(30, 300));
      c.fArc = f;
      c.pick = om::figurePoint(f, InsideAngle(g, f));
    } else {
      c.fLine = g.Line(g.U(-100, 100), g.U(-60, 100), g.U(40, 200));
      c.pick = PointAt(*c.fLine, g.U(0.1, 0.9));
    }
    if (kind == 1) {
      om::Arc e;
      e.c = {g.U(-120, 160), g.U(-80, 140)};
      e.r = g.U(15, 100);
      c.eArc = e;
      c.click = om::figurePoint(e, g.U(0, 360));
    } else if (kind == 3) {
      // The shift may run mostly along the line and leave hardly any gap, for example (60, 60) on
      // a line at 45 degrees. The pick clearance below drops such rows.
      const om::P shift{(g.Coin() ? 1 : -1) * g.U(30, 90), (g.Coin() ? 1 : -1) * g.U(30, 90)};
      c.eLine = om::Seg{om::add(c.fLine->a, shift), om::add(c.fLine->b, shift)};
      c.click = PointAt(*c.eLine, g.U(0.3, 0.7));
    } else {
      c.eLine = g.Line(g.U(-120, 160), g.U(-80, 140), g.U(60, 250));
      c.click = PointAt(*c.eLine, g.U(0.15, 0.85));
    }
    // Keep the right click on E alone and away from the points a click reads (ends, middles,
    // crossings, quadrant points): the read must fail for the crossing path to run.
    const auto clearOf = [&](om::P q, double r) { return om::dist(c.click, q) > r; };
    bool clear = clearOf({0, 0}, 24);  // the drawing's origin is a point a click reads
    if (c.fLine) {
      // Finds the point of F nearest the click: the foot on the infinite line, replaced by an end
      // when t shows that the foot lies outside the segment.
      om::P f = om::foot(*c.fLine, c.click);
      const om::P u = om::sub(c.fLine->b, c.fLine->a);
      const double t = om::dot(om::sub(c.click, c.fLine->a), u) / om::dot(u, u);
      if (t < 0) f = c.fLine->a;
      if (t > 1) f = c.fLine->b;
      clear = clear && clearOf(f, 24) && clearOf(c.fLine->a, 24) && clearOf(c.fLine->b, 24);
    } else {
      clear = clear && std::fabs(om::dist(c.click, c.fArc->c) - c.fArc->r) > 24 && clearOf(c.fArc->c, 24);
    }
    // The crossings a click could read, of the infinite line with the circle: both of them.
    const auto crossingsClear = [&](const om::Seg& l, const om::Arc& f) {
      const om::P q = om::foot(l, f.c);
      const double h = om::dist(q, f.c);
      // A line that passes the circle by more than 24 has no crossing or near touch within reach
      // of a click on either of them.
      if (h > f.r + 24) return true;
      const double k = std::sqrt(std::max(0.0, f.r * f.r - h * h));
      const om::P u = om::sub(l.b, l.a);
      const om::P e = om::mul(u, 1.0 / std::hypot(u.x, u.y));
      return clearOf(om::add(q, om::mul(e, k)), 24) && clearOf(om::sub(q, om::mul(e, k)), 24) && clearOf(q, 24);
    };
    if (c.eLine) {
      clear = clear && clearOf(c.eLine->a, 24) && clearOf(c.eLine->b, 24) &&
              clearOf(PointAt(*c.eLine, 0.5), 24);
      if (c.fLine)
        if (auto x = om::lineCrossing(*c.fLine, *c.eLine)) clear = clear && clearOf(*x, 24);
      if (c.fArc) {
        clear = clear && crossingsClear(*c.eLine, *c.fArc);
        for (double q : {c.fArc->start, c.fArc->end}) clear = clear && clearOf(om::figurePoint(*c.fArc, q), 24);
      }
    } else {
      const om::Arc& e = *c.eArc;
      // The click lies on this circle, so its four quadrant points are the ones most easily read
      // by accident.
      for (double q : {0.0, 90.0, 180.0, 270.0}) clear = clear && clearOf(om::figurePoint(e, q), 24);
      clear = clear && clearOf(e.c, 24) && crossingsClear(*c.fLine, om::Arc{e.c, e.r, 1, 0, 0, 0});
    }
    // The pick on F must take F: keep E away from it.
    const bool pickClear = c.eLine ? om::dist(c.pick, om::foot(*c.eLine, c.pick)) > 24
                                   : std::fabs(om::dist(c.pick, c.eArc->c) - c.eArc->r) > 24;
    // Clamping leaves a point inside the visible range unchanged, so any distance between the two
    // means that the click would fall outside it.
    const om::P inView{std::clamp(c.click.x, -290.0, 330.0), std::clamp(c.click.y, -190.0, 270.0)};
    if (!clear || !pickClear || om::dist(inView, c.click) > 0) continue;
    // Counts only rows that reach the command. The limit after the loop fails the test if the
    // filters ever drop nearly everything, which would otherwise pass without checking anything.
    ++checked;
    CheckCrossing(c, "random row " + std::to_string(i) + " kind " + std::to_string(kind));
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(checked, 800);  // the rest would read a point, or pick E first
}

TEST(StretchSecondReading, AwkwardCrossingRows) {
  const om::Arc circle{{200, 0}, 30, 1, 0, 0, 0};
  const om::Arc arc{{0, 0}, 50, 1, 330, 60, 0};
  // In the ellipse row the figure is 20 wide to each side along the x axis, so the drawn curve
  // meets the line at 180. The expected target is 160, from the full radius of 40. In the first
  // arc row y = 30 meets the radius of 50 at x = 40 and x = -40, and the click at -70 chooses -40.
  const CrossRun rows[] = {
      {om::Seg{{0, 0}, {100, 0}}, {}, om::Seg{{160, -50}, {160, 50}}, {}, {80, 0}, {160, 37}},
      {om::Seg{{0, 0}, {100, 0}}, {}, om::Seg{{40, -50}, {40, 50}}, {}, {80, 0}, {40, 37}},   // inside
      {om::Seg{{0, 0}, {100, 0}}, {}, om::Seg{{-62, 60}, {-38, -60}}, {}, {80, 0}, {-56, 30}},
      {om::Seg{{0, 0}, {100, 0}}, {}, {}, circle, {80, 0}, {200 - 30 * std::cos(0.7), 30 * std::sin(0.7)}},
      {om::Seg{{0, 0}, {100, 0}}, {}, {}, om::Arc{{200, 100}, 30, 1, 0, 0, 0}, {80, 0}, {200, 130}},  // wide
      {om::Seg{{0, 0}, {100, 0}}, {}, om::Seg{{0, 60}, {100, 60}}, {}, {80, 0}, {37, 60}},      // parallel
      {{}, arc, om::Seg{{-120, 30}, {80, 30}}, {}, {50 * std::cos(0.9), 50 * std::sin(0.9)}, {-70, 30}},
      // An ellipse: the crossing is with the circle of its radius, flattening left out.
      {om::Seg{{0, 0}, {100, 0}}, {}, {}, om::Arc{{200, 0}, 40, 0.5, 0, 0, 90},
       {80, 0}, {200 - 20 * std::cos(0.5), 40 * std::sin(0.5)}},
      {{}, arc, om::Seg{{-120, 80}, {80, 80}}, {}, {50 * std::cos(0.9), 50 * std::sin(0.9)}, {-60, 80}},  // wide
  };
  int i = 0;
  for (const CrossRun& c : rows) CheckCrossing(c, "row " + std::to_string(i++));
}

// ---- Cut at the click -------------------------------------------------------------------------

void CheckCut(const om::Seg& s, om::P at, const std::string& what) {
  SCOPED_TRACE(what);
  Board b;
  b.Put(s, kSources[3]);
  const auto before = b.Snapshot();
  b.Start(dtSenSinsyuku);
  // Switches the running stretch command to cutting; one right click on the line then does the
  // whole job, with no pick before it.
  b.box->FSinsikuTyp = 1;
  const om::P k = b.At(at.x, at.y);
  b.Click(k.x, k.y, 16);
  EXPECT_EQ(b.box->FB_Switch, _off);
  // The width passed to the model is divided by the board's Fbairitu, so the expected gap in
  // drawing units shrinks as that value grows.
  const auto want = om::cutLine(s, k, 0.8 / b.box->Fbairitu);
  const auto& all = b.Elements();
  // The model decides how many pieces remain, so a cut close to an end is not held to a fixed
  // count of two.
  ASSERT_EQ(all.size(), want.size()) << "from " << Show(s) << " at " << k.x << ", " << k.y;
  for (const om::Seg& w : want) {
    bool found = false;
    // The order of the pieces in the store is left open, so each expected piece is searched for.
    // Together with the equal counts above, this leaves no room for an extra piece.
    for (const Rdata& d : all) found = found || (SameLine(d, w) && HasAttr(d, kSources[3]));
    EXPECT_TRUE(found) << "missing " << Show(w) << " from " << Show(s) << " at " << k.x << ", " << k.y;
  }
  for (const Rdata& d : all) EXPECT_NE(d.flg, 1);
  // Adds no new verdict: once something has failed, it lists what the cut really stored.
  if (::testing::Test::HasFailure())
    for (const Rdata& d : all) ADD_FAILURE() << "made " << Show(d);
  // A cut can replace one line by two, so undo has to take the whole change back in one go and
  // redo has to bring it back.
  b.ExpectUndoRedo(before);
}

TEST(StretchSecondReading, RandomCutsAtTheClickMatchTheModel) {
  Gen g(0xc07);
  for (int i = 0; i < 1200; ++i) {
    const om::Seg s = g.Line(g.U(-100, 140), g.U(-60, 120), g.U(30, 300));
    CheckCut(s, PointAt(s, g.U(0.1, 0.9)), "random row " + std::to_string(i));
    if (::testing::Test::HasFailure()) break;
  }
}

TEST(StretchSecondReading, AwkwardCutRows) {
  // The first three rows cut in the middle of lines in plain directions; the later ones move
  // towards an end or to directions that are only just off an axis.
  CheckCut({{0, 0}, {100, 0}}, {50, 0}, "horizontal");
  CheckCut({{0, -50}, {0, 50}}, {0, 0}, "vertical");
  CheckCut({{0, 0}, {100, 100}}, {50, 50}, "rising diagonal");
  CheckCut({{0, 100}, {100, 0}}, {50, 50}, "falling diagonal: both points fall on one foot");
  CheckCut({{0, 0}, {100, 0}}, {1, 0}, "near the first end");
  CheckCut({{0, 0}, {100, 0}}, {100, 0}, "at the second end");
  // Ends a few ulps apart in x: the pieces overlapped instead of leaving the gap.
  CheckCut({{76.102978225010474, 44.35590180474297}, {76.102978225010403, 211.93252628679727}}, {76, 178},
           "within rounding of vertical, leaning left");
  // The ends differ in y by a single ulp at 20, so the line is horizontal for every practical
  // purpose but not by an exact comparison.
  CheckCut({{5, std::nextafter(20.0, 21.0)}, {120, 20}}, {60, 20}, "an ulp off horizontal");
}

}  // namespace
}  // namespace kelvo
