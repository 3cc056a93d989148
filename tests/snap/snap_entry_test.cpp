// The snap operations over a small hand-built drawing, the grid and the sheet: which point a
// right click reads at each cursor position, and what each variant offers or leaves out.
#include "snap/snap.h"

#include "store/store_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvo {
namespace {

using test::Arc;
using test::Line;
using test::Point;
using test::Text;

// Two crossing lines, a circle, an arc, a point and a text on an A3 sheet (420 x 297).
struct Drawing {
  Tdrawinp st;
  std::vector<Rdata> grid;
  std::vector<Rmoziretu2> styles = std::vector<Rmoziretu2>(kTextStyles);

  Drawing() {
    st.Papa_w = 420;
    st.Papa_h = 297;
    st.data_add(Line(100, 100, 200, 200));
    st.data_add(Line(100, 200, 200, 100));      // crosses the first at (150, 150)
    st.data_add(Arc(300, 150, 20));             // circle
    st.data_add(Arc(100, 250, 30, 0, 90));      // arc from (130, 250) to (100, 280)
    st.data_add(Point(250, 50));
    st.FStrList << "abc";
    st.data_add(Text(300, 60, 340, 60, 0));     // style 0: height 50, top edge 5 above the base
    styles[0].takasa = 50;
  }
  SnapContext At(double bairitu) { return {st, bairitu, grid, styles}; }
};

Rdata GridLine(double x1, double y1, double x2, double y2) { return Line(x1, y1, x2, y2); }

TEST(SnapEntry, DrawingTable) {
  struct Case {
    const char* what;
    double x, y;
    bool found;
    double sx, sy;
    double bairitu = 1;  // the aperture is 4 screen units: 4 / bairitu in the drawing
    int mode = 0;
  };
  const Case cases[] = {
      {"crossing of the two lines", 151, 152, true, 150, 150},
      {"end of a line", 101, 99, true, 100, 100},
      {"rim of the circle: its centre", 300, 172, true, 300, 150},
      {"start of the arc", 128, 251, true, 130, 250},
      {"end of the arc", 101, 283, true, 100, 280},
      {"point element", 252, 51, true, 250, 50},
      {"text frame corner", 302, 63, true, 300, 65},
      {"text centre", 321, 63, true, 320, 62.5},
      {"sheet corner at the origin", 2, 3, true, 0, 0},
      {"far sheet corner", 419, 296, true, 420, 297},
      {"on the sheet's lower edge near the arc-free middle", 210, 1, false, 0, 0},
      {"empty place", 50, 50, false, 0, 0},
      {"both lines near, their crossing outside the square", 155, 150, false, 0, 0},
      {"on one line away from its ends", 180, 181, false, 0, 0},
      {"inside the circle, away from its rim", 300, 150, false, 0, 0},
      {"on the circle where the arc is not drawn", 70, 250, false, 0, 0},
      {"cursor exactly on an end", 100, 100, true, 100, 100},
      {"text frame's far base corner", 341, 59, true, 340, 60},
      {"rim of the circle in mode 0: its centre", 300, 171, true, 300, 150, 1, 0},
      {"rim of the circle in mode 1: its centre", 300, 171, true, 300, 150, 1, 1},
      {"rim of the circle in mode 10: nothing", 300, 171, false, 0, 0, 1, 10},
      // The aperture follows the zoom.
      {"3 from the crossing, aperture 4", 153, 150, true, 150, 150, 1},
      {"3 from the crossing, aperture 2", 153, 150, false, 0, 0, 2},
      {"exactly the aperture 1 from a point", 251, 50, true, 250, 50, 4},
      {"just beyond the aperture 1 from a point", 251.001, 50, false, 0, 0, 4},
  };
  Drawing dr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double x = c.x, y = c.y;
    EXPECT_EQ(SenTanZa(dr.At(c.bairitu), x, y, c.mode), c.found);
    if (c.found) {
      EXPECT_NEAR(x, c.sx, 1e-9);
      EXPECT_NEAR(y, c.sy, 1e-9);
    } else {
      EXPECT_EQ(x, c.x);
      EXPECT_EQ(y, c.y);
    }
  }
}

TEST(SnapEntry, SegmentTouchTest) {
  // Around the origin. A segment rising gently just above a corner misses the square; when the
  // square's half diagonal is under 1e-4 the fallback still takes it by its distance from the
  // centre, and only where the fallback is asked for.
  struct Case {
    const char* what;
    double x1, y1, x2, y2, ap;
    bool withFallback, without;
  };
  const Case cases[] = {
      {"an end inside", 0.5, 0.5, 5, 5, 1, true, true},
      {"crossing a side", -5, 0.5, 5, 0.5, 1, true, true},
      {"an end on a side", 1, -5, 1, -1, 1, true, true},
      {"both ends beyond one side", -5, 1.5, 5, 2, 1, false, false},
      {"beside a corner, tiny square", -1, 1.2e-5 - 0.01, 1, 1.2e-5 + 0.01, 1e-5, true, false},
      {"beside a corner, square of 1e-3", -1, 1.2e-3 - 0.01, 1, 1.2e-3 + 0.01, 1e-3, false, false},
      {"farther than half the diagonal, tiny square", -1, 1.5e-5 - 0.01, 1, 1.5e-5 + 0.01, 1e-5, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SegmentTouchesAperture(c.x1, c.y1, c.x2, c.y2, 0, 0, c.ap), c.withFallback);
    EXPECT_EQ(SegmentTouchesAperture(c.x1, c.y1, c.x2, c.y2, 0, 0, c.ap, false), c.without);
  }
}

TEST(SnapEntry, CircleCentreByMode) {
  // Modes 0 and 1 take the centre from the rim, mode 10 does not (rows of the drawing table).
  Drawing dr;
  double x = 300, y = 171;
  // Mode 10 also switches the lone-circle rule of the evaluation off, for every variant.
  EXPECT_FALSE(SenTanZaSokutei(dr.At(1), x, y, 10));
  // With a line end in the square but not nearer than the aperture the centre is chosen in any
  // mode; the general snap refuses it in mode 10, the measuring snap takes it.
  dr.st.data_add(Line(303.5, 174.5, 400, 174.5));  // its line misses the circle
  EXPECT_FALSE(SenTanZa(dr.At(1), x, y, 10));
  EXPECT_EQ(y, 171);
  EXPECT_TRUE(SenTanZaSokutei(dr.At(1), x, y, 10));
  EXPECT_EQ(y, 150);
  x = 300, y = 171;
  EXPECT_TRUE(SenTanZa(dr.At(1), x, y, 0));
  EXPECT_EQ(y, 150);
}

TEST(SnapEntry, GridCrossing) {
  Drawing dr;
  dr.grid = {GridLine(0, 30, 420, 30), GridLine(40, 0, 40, 297), GridLine(80, 0, 80, 297)};
  double x = 41, y = 32;
  EXPECT_TRUE(SenTanZa(dr.At(1), x, y, 0));
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 30);
  // A grid line alone, away from its ends, offers nothing.
  x = 60, y = 31;
  EXPECT_FALSE(SenTanZa(dr.At(1), x, y, 0));
}

TEST(SnapEntry, TextsOnlyInTheGeneralSnap) {
  Drawing dr;
  double x = 321, y = 63;
  EXPECT_FALSE(SenTanZaSokutei(dr.At(1), x, y, 0));
  EXPECT_EQ(x, 321);
  // A style number beyond the styles handed in gives a frame of no height, and no fault.
  dr.st.Fdata[5].no = 60;
  dr.styles.resize(10);
  x = 301, y = 61;
  EXPECT_TRUE(SenTanZa(dr.At(1), x, y, 0));
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 60);
}

TEST(SnapEntry, SheetOnlyWhereOffered) {
  Drawing dr;
  double x = 2, y = 3;
  EXPECT_TRUE(SenTanZaSokutei(dr.At(1), x, y, 0));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  x = 2, y = 3;
  EXPECT_FALSE(SenTanZa_Sunpo(dr.At(1), x, y, 0, 0, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(x, 2);
  x = 2, y = 3;
  EXPECT_FALSE(SenTanZa_Kaku(dr.At(1), x, y, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(x, 2);
}

TEST(SnapEntry, EmptyDrawing) {
  Tdrawinp st;
  st.Papa_w = 420, st.Papa_h = 297;
  std::vector<Rdata> grid;
  std::vector<Rmoziretu2> styles(kTextStyles);
  const SnapContext c{st, 1, grid, styles};
  double x = 200, y = 150;
  EXPECT_FALSE(SenTanZa(c, x, y, 0));
  EXPECT_FALSE(SenTanZaSokutei(c, x, y, 0));
  bool centre = true;
  Rdata enc = Arc(1, 2, 3);
  EXPECT_EQ(SenTanZaSenzyo(c, 0, 0, x, y, 0, true, centre, enc), 0);
  EXPECT_TRUE(centre);  // untouched when there was nothing to evaluate
  EXPECT_EQ(enc.r, 3);
  EXPECT_EQ(SenTanZaSenzyo2(c, 0, 0, x, y, x, y, 0, true), 0);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 150);
  // Beyond the aperture of the sheet corner but within twice it, the continuous-drawing snap
  // hands the corner to the evaluation, which takes nothing outside the aperture: result 0,
  // the cursor kept, and the circle outputs written as the evaluation left them.
  x = 6, y = 6;
  EXPECT_EQ(SenTanZaSenzyo(c, 0, 0, x, y, 0, true, centre, enc), 0);
  EXPECT_EQ(x, 6);
  EXPECT_FALSE(centre);
  EXPECT_EQ(enc.r, 0);
}

TEST(SnapEntry, PointOnLineVariant) {
  Drawing dr;
  // Beside the first line, away from its ends: the foot of the perpendicular.
  double x = 170, y = 166;
  EXPECT_EQ(SenTanZaSenzyo2(dr.At(1), 0, 0, x, y, x, y, 0, true), 2);
  EXPECT_DOUBLE_EQ(x, 168);
  EXPECT_DOUBLE_EQ(y, 168);
  // The crossing of the line from a start point through the cursor with the line under it.
  x = 181, y = 179;
  EXPECT_EQ(SenTanZaSenzyo2(dr.At(1), 181, 0, x, y, x, y, 0, false), 2);
  EXPECT_DOUBLE_EQ(x, 181);
  EXPECT_DOUBLE_EQ(y, 181);
}

TEST(SnapEntry, PointOnLineAtTheOrigin) {
  // A line along the x axis through the origin and the cursor straight above the origin: the
  // foot is the origin itself and is returned.
  Tdrawinp st;
  st.Papa_w = 420, st.Papa_h = 297;
  st.data_add(Line(-50, 0, 50, 0));
  std::vector<Rdata> grid;
  const SnapContext c{st, 1, grid, {}};
  double x = 0, y = 1;
  EXPECT_EQ(SenTanZaSenzyo2(c, 0, 0, x, y, x, y, 0, true), 2);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

TEST(SnapEntry, ContinuousDrawingVariant) {
  // Result 1 for a snap point, 2 for a point on a line, 0 for nothing (the cursor kept).
  struct Case {
    const char* what;
    double x, y;
    int32_t result;
    double sx, sy;
    bool centre = false;  // a circle's centre, the circle handed back
  };
  const Case cases[] = {
      {"a snap point", 151, 152, 1, 150, 150},
      {"beside one line only: the point on it", 170, 166, 2, 168, 168},
      {"the circle's rim: its centre", 300, 171, 1, 300, 150, true},
      // Sheet corners are offered as points; the sheet edges never carry a point on a line.
      {"sheet corner", 3, 2, 1, 0, 0},
      {"sheet edge", 210, 2, 0, 210, 2},
  };
  Drawing dr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool centre = false;
    Rdata enc;
    double x = c.x, y = c.y;
    EXPECT_EQ(SenTanZaSenzyo(dr.At(1), 0, 0, x, y, 0, true, centre, enc), c.result);
    EXPECT_DOUBLE_EQ(x, c.sx);
    EXPECT_DOUBLE_EQ(y, c.sy);
    EXPECT_EQ(centre, c.centre);
    if (c.centre) {
      EXPECT_EQ(enc.r, 20);
    }
  }
}

TEST(SnapEntry, ReferenceSegments) {
  Drawing dr;
  // Two reference segments crossing at (10, 10) on an otherwise empty spot of the sheet.
  double x = 11, y = 12;
  EXPECT_TRUE(SenTanZa_Sunpo(dr.At(1), x, y, 0, 0, 10, 30, 10, 10, 0, 10, 30));
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 10);
  // One segment passed as zeros is no segment: near the origin it offers no end there.
  x = 21, y = 2;
  EXPECT_FALSE(SenTanZa_Sunpo(dr.At(1), x, y, 0, 20, -10, 20, 30, 0, 0, 0, 0));
  x = 2, y = 2;
  EXPECT_FALSE(SenTanZa_Sunpo(dr.At(1), x, y, 0, 20, -10, 20, 30, 0, 0, 0, 0));
  EXPECT_EQ(x, 2);
  // A reference segment whose ends meet away from the origin is a real point and is offered.
  x = 26, y = 25.5;
  EXPECT_TRUE(SenTanZa_Sunpo(dr.At(1), x, y, 0, 0, 0, 0, 0, 25, 25, 25, 25));
  EXPECT_EQ(x, 25);
  EXPECT_EQ(y, 25);
}

TEST(SnapEntry, ReferenceCircles) {
  Drawing dr;
  // Reference circle 1 alone near its rim: its centre.
  double x = 60, y = 30.5;
  EXPECT_TRUE(SenTanZa_Kaku(dr.At(1), x, y, 0, 30, 30, 30, 0, 0, 0));
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 30);
  // Circle 2 counts within twice the aperture of its rim; circle 1 only within the aperture.
  x = 66, y = 30;
  EXPECT_FALSE(SenTanZa_Kaku(dr.At(1), x, y, 0, 30, 30, 30, 0, 0, 0));
  EXPECT_TRUE(SenTanZa_Kaku(dr.At(1), x, y, 0, 0, 0, 0, 30, 30, 30));
  EXPECT_EQ(x, 30);
  // Two reference circles crossing.
  x = 46, y = 51;
  EXPECT_TRUE(SenTanZa_Kaku(dr.At(1), x, y, 0, 30, 30, 25, 60, 30, 25));
  EXPECT_NEAR(x, 45, 1e-9);
  EXPECT_NEAR(y, 50, 1e-9);
}

}  // namespace
}  // namespace kelvo
