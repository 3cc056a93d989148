// The dash engines writing straight into the pixels (the arcs' chord walk with its state in locals,
// the straight lines' dashes) leave the same pixels as every step taken through the device context
// (RenderContext::directDashes false), on seeded random drawings of every line type, odd pitches
// among them, with arcs across 0 degrees, tiny and huge radii, tilted ellipses, lines and figures
// partly off the image, with and without a clip, in copy and XOR mode, inside and outside a batch.
#include "render/arcs.h"
#include "render/line_types.h"

#include "render_fixture.h"
#include "support/seeded.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using test::RenderWorld;

using test::Seeded;

struct Drawn {
  ArcFigure figure;
  uint8_t typ;
  ArcCopy copy;
  uint32_t color;
};

// A drawing of random arcs, circles and ellipses over a 240 x 160 view at zoom 1 (world 120 x 80).
std::vector<Drawn> RandomFigures(Seeded& r, int count) {
  std::vector<Drawn> out;
  for (int i = 0; i < count; ++i) {
    ArcFigure f;
    f.X1 = r.Between(-40, 160), f.Y1 = r.Between(-30, 110);
    switch (r.Below(4)) {
      case 0: f.r = r.Between(0.3, 4); break;       // a few pixels
      case 1: f.r = r.Between(4, 60); break;
      case 2: f.r = r.Between(60, 400); break;      // beyond the image, crossing it
      default: f.r = r.Between(400, 20000); break;  // huge: only a piece is seen
    }
    f.henpei = r.Below(3) == 0 ? 1 : r.Between(0.15, 2.5);
    f.katamuki = r.Below(3) == 0 ? 0 : r.Between(-180, 180);
    switch (r.Below(3)) {
      case 0: f.s_kaku = f.e_kaku = 0; break;  // whole
      case 1: f.s_kaku = r.Between(300, 359), f.e_kaku = r.Between(1, 60); break;  // across 0 degrees
      default: f.s_kaku = r.Between(0, 360), f.e_kaku = r.Between(0, 360); break;
    }
    const ArcCopy copy = r.Below(4) == 0 ? ArcCopy::Arcdd : ArcCopy::Arcd;
    out.push_back({f, uint8_t(2 + r.Below(8)), copy, 0x00010101u * uint32_t(r.Below(200)) + uint32_t(r.Below(50))});
  }
  return out;
}

struct Setting {
  const char* name;
  bool batch;
  bool clip;
  PenMode mode;
  bool oddPitches;
};

struct Line {
  double x1, y1, x2, y2;
  uint8_t typ;
  uint32_t color;
};

// Lines of every type and the preview types, long and short, some reaching far off the view.
std::vector<Line> RandomLines(Seeded& r, int count) {
  std::vector<Line> out;
  for (int i = 0; i < count; ++i) {
    const double reach = r.Below(4) == 0 ? 400 : r.Below(2) == 0 ? 100 : 6;
    const double x1 = r.Between(-20, 140), y1 = r.Between(-20, 100);
    const uint8_t typ = r.Below(5) == 0 ? uint8_t(104 + r.Below(6)) : uint8_t(1 + r.Below(9));
    out.push_back({x1, y1, x1 + r.Between(-reach, reach), y1 + r.Between(-reach, reach), typ,
                   0x00010101u * uint32_t(r.Below(200)) + uint32_t(r.Below(50))});
  }
  return out;
}

QImage Draw(const std::vector<Drawn>& figures, const std::vector<Line>& lines, const Setting& s, bool direct,
            Seeded pitches) {
  RenderWorld w(1, 240, 160);
  w.dc.StopRecording();
  if (s.oddPitches) {
    // Pitches of 0 and 1 and equal steps, where the pattern's counts coincide or never restart.
    for (auto& p : w.drawing.pens.Senpitch) p = {pitches.Below(4), pitches.Below(3), 0, pitches.Below(3)};
  }
  if (s.clip) w.dc.SetClipRect(QRect(30, 20, 150, 100));
  if (s.batch) w.dc.BeginDraw();
  RenderContext rc = w.Context();
  rc.directDashes = direct;
  w.dc.pen.mode = s.mode;
  for (const Drawn& d : figures) {
    w.dc.pen.style = PenStyle::Solid;
    w.dc.pen.color = d.color;
    DrawArc(rc, d.figure, d.typ, d.copy);
  }
  for (const Line& l : lines) {
    w.dc.pen.style = PenStyle::Solid;
    w.dc.pen.color = l.color;
    SenTos(rc, l.x1, l.y1, l.x2, l.y2, l.typ);
  }
  if (s.batch) w.dc.EndDraw();
  return w.image.copy();
}

TEST(DashEngines, DirectDashesLeaveThePixelsOfTheContextCalls) {
  const Setting settings[] = {
      {"copy in a batch", true, false, PenMode::Copy, false},
      {"copy in a batch with a clip", true, true, PenMode::Copy, false},
      {"copy in a batch, odd pitches", true, false, PenMode::Copy, true},
      {"copy without a batch", false, false, PenMode::Copy, false},
      {"xor in a batch", true, false, PenMode::Xor, false},
      {"xor with a clip", true, true, PenMode::Xor, true},
  };
  for (const Setting& s : settings) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(std::string(s.name) + ", seed " + std::to_string(seed));
      Seeded r(seed);
      const std::vector<Drawn> figures = RandomFigures(r, 60);
      const std::vector<Line> lines = RandomLines(r, 80);
      const QImage direct = Draw(figures, lines, s, true, Seeded(seed + 100));
      const QImage model = Draw(figures, lines, s, false, Seeded(seed + 100));
      ASSERT_EQ(direct.size(), model.size());
      int differ = 0;
      for (int y = 0; y < model.height(); ++y)
        for (int x = 0; x < model.width(); ++x) differ += direct.pixel(x, y) != model.pixel(x, y);
      EXPECT_EQ(differ, 0);
      // The drawing is not empty: the walks had pixels to agree on.
      EXPECT_NE(model, RenderWorld(1, 240, 160).image);
    }
  }
}

// The dash count carried from chord to chord and the current position after the walk are the
// context walk's, also when a chord leaves the image halfway through the arc.
TEST(DashEngines, ArcWalkLeavesTheCountAndPositionOfTheContextWalk) {
  Seeded r(77);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<QPoint> pts;
    std::vector<char> near;
    const int G = 1 + r.Below(30);
    for (int i = 0; i <= G; ++i) {
      // Mostly short steps inside the image, now and then one far off it or a long one.
      const int spread = r.Below(8) == 0 ? 600 : r.Below(5) == 0 ? 60 : 8;
      const QPoint last = pts.empty() ? QPoint(120, 80) : pts.back();
      pts.emplace_back(last.x() + r.Below(2 * spread + 1) - spread, last.y() + r.Below(2 * spread + 1) - spread);
      near.push_back(char(r.Below(6) != 0));
    }
    const DashState start{2 + r.Below(8), r.Below(12), 1 + r.Below(9), r.Below(5), r.Below(4), 0};
    RenderWorld a(1, 240, 160), b(1, 240, 160);
    a.dc.StopRecording(), b.dc.StopRecording();
    a.dc.BeginDraw(), b.dc.BeginDraw();
    RenderContext ra = a.Context(), rb = b.Context();
    rb.directDashes = false;
    ra.dash = rb.dash = start;
    a.dc.MoveTo(pts[0].x() + 1, pts[0].y()), b.dc.MoveTo(pts[0].x() + 1, pts[0].y());
    StepArcChords(ra, pts.data(), near.data(), G, false);
    StepArcChords(rb, pts.data(), near.data(), G, false);
    EXPECT_EQ(ra.dash.Cnt, rb.dash.Cnt);
    EXPECT_EQ(a.dc.PenPos(), b.dc.PenPos());
    a.dc.EndDraw(), b.dc.EndDraw();
    EXPECT_EQ(a.image, b.image);
  }
}

// A dashed line leaves the context's current position where its last dash or remainder ended,
// also when it was written straight into the pixels, and is stopped by both buttons as before.
TEST(DashEngines, DashedLineLeavesThePositionOfTheContextCalls) {
  Seeded r(5);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int x1 = r.Below(300) - 30, y1 = r.Below(220) - 30;
    const int x2 = x1 + r.Below(301) - 150, y2 = y1 + r.Below(301) - 150;
    const uint8_t typ = uint8_t(2 + r.Below(8));
    const bool stop = round % 7 == 0;
    RenderWorld a(1, 240, 160), b(1, 240, 160);
    a.dc.StopRecording(), b.dc.StopRecording();
    a.dc.BeginDraw(), b.dc.BeginDraw();
    if (stop) a.keys.held = b.keys.held = {InputKey::LButton, InputKey::RButton};
    RenderContext ra = a.Context(), rb = b.Context();
    rb.directDashes = false;
    DrawDashedLine(ra, x1, y1, x2 * 8, y2 * 8, typ);  // long enough for the stop test when held
    DrawDashedLine(rb, x1, y1, x2 * 8, y2 * 8, typ);
    EXPECT_EQ(a.dc.PenPos(), b.dc.PenPos());
    a.dc.EndDraw(), b.dc.EndDraw();
    EXPECT_EQ(a.image, b.image);
  }
}

// A dashed line moved by whole pixels has its dashes at the same places along it: the pixels of
// the moved line are the first line's, moved (a pan shifts the picture and draws only what it
// uncovers). Slopes of whole-number triangles put dash ends on whole pixels, where a sum rounded
// differently at another place would cut them a pixel apart.
TEST(DashEngines, ADashedLineMovedByWholePixelsKeepsItsDashes) {
  Seeded r(130);
  const int slopes[][2] = {{3, 4}, {4, 3}, {-4, 3}, {3, -4}, {5, 12}, {12, -5}, {8, 6}, {-7, 24}, {1, 0}, {0, 1}, {1, 1}};
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const auto& slope = slopes[r.Below(int(std::size(slopes)))];
    const int scale = 1 + r.Below(6);
    const int x1 = 100 + r.Below(40), y1 = 160 + r.Below(40);
    const int x2 = x1 + slope[0] * scale, y2 = y1 + slope[1] * scale;
    // Both lines wholly on the image: a line across an edge is cut by the painter.
    const int dx = r.Below(400 - 4 - std::max(x1, x2)), dy = r.Below(400 - 4 - std::max(y1, y2));
    const uint8_t typ = uint8_t(2 + r.Below(8));
    RenderWorld a(1, 400, 400), b(1, 400, 400);
    a.dc.StopRecording(), b.dc.StopRecording();
    RenderContext ra = a.Context(), rb = b.Context();
    DrawDashedLine(ra, x1, y1, x2, y2, typ);
    DrawDashedLine(rb, x1 + dx, y1 + dy, x2 + dx, y2 + dy, typ);
    const QRect around = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)))
                             .adjusted(-2, -2, 2, 2);
    ASSERT_EQ(a.image.copy(around), b.image.copy(around.translated(dx, dy)))
        << x1 << "," << y1 << " to " << x2 << "," << y2 << " moved " << dx << "," << dy << " type " << int(typ);
  }
}

}  // namespace
}  // namespace kelvo
