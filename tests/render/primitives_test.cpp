// Arcs, point markers, text boxes and rotated boxes checked through the recorded calls: chord
// counts and the whole-circle shortcut, marker bands, the text box forms by size and the sides
// of turned boxes and print frames; and every figure drawn twice in XOR leaves the image as it was.
#include "render/arcs.h"
#include "render/boxes.h"
#include "render/point_marks.h"
#include "render/shapes.h"
#include "render/text_boxes.h"
#include "render_fixture.h"

#include <gtest/gtest.h>

#include "geometry/point_angle.h"
#include "render/view_transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>

namespace kelvo {
namespace {

using test::RenderWorld;

TEST(Arcs, ShortcutChordsAndTypesWithoutDrawing) {
  struct Case {
    const char* name;
    ArcFigure f;
    uint8_t typ;
    const char* call;  // the call expected, or nullptr for nothing drawn
    size_t points;     // points of the polyline
  };
  const Case cases[] = {
      {"small whole circle: the device ellipse", {50, 25, 10, 1, 0, 0, 0}, 1, "Ellipse", 0},
      {"start 360 end 0 closes too", {50, 25, 10, 1, 360, 0, 0}, 2, "Ellipse", 0},
      {"start 0 end 360 does not", {50, 25, 10, 1, 0, 360, 0}, 1, "Polyline", 23},
      {"flattening 1.0005 is polygonised", {50, 25, 10, 1.0005, 0, 0, 0}, 1, "Polyline", 23},
      {"type 0 draws nothing", {50, 25, 10, 1, 0, 90, 0}, 0, nullptr, 0},
      {"type 11 draws nothing", {50, 25, 10, 1, 0, 90, 0}, 11, nullptr, 0},
      {"preview 101 draws nothing", {50, 25, 10, 1, 0, 90, 0}, 101, nullptr, 0},
      {"r * zoom under 0.4 draws nothing", {50, 25, 0.3, 1, 0, 0, 0}, 1, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderWorld w;
    RenderContext rc = w.Context();
    Arcd(rc, c.f, c.typ);
    if (!c.call) {
      EXPECT_TRUE(w.log.empty());
      continue;
    }
    const auto calls = w.Calls(c.call);
    ASSERT_EQ(calls.size(), 1u);
    if (c.points) {
      EXPECT_EQ(calls[0].args.size(), 2 * c.points);
    }
  }
  // The shortcut clears the brush and draws type 2 dotted (dashed on the smooth context).
  RenderWorld w;
  RenderContext rc = w.Context(true);
  w.dc.brush.style = BrushStyle::Solid;
  Arcd(rc, ArcFigure{50, 25, 10, 1, 0, 0, 0}, 2);
  ASSERT_EQ(w.Calls("Ellipse").size(), 1u);
  EXPECT_EQ(w.Calls("Ellipse")[0].pen.style, PenStyle::Dash);
  EXPECT_EQ(w.Calls("Ellipse")[0].brush.style, BrushStyle::Clear);
}

TEST(Arcs, WholeFigureTablesHoldTheCosineAndSineOfEachChordPoint) {
  // Whole figures take their chord points' cosines and sines from a table per chord count; a
  // partial figure's chord point finds them from its parameter as below (the model), and the two
  // must agree bit for bit at every chord count, asked for in any order.
  auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  for (int pass = 0; pass < 2; ++pass) {
    for (int k = 1; k <= 120; ++k) {
      const int G = pass == 0 ? k : 121 - k;
      const auto& units = WholeFigureUnits(G);
      ASSERT_EQ(units.size(), size_t(G) + 1);
      for (int i = 0; i <= G; ++i) {
        const double w = NormalizeAngle(i * 360.0 / G) * kDegToRad;
        const double c = std::cos(w), s = std::sin(w);
        ASSERT_TRUE(same(units[size_t(i)].first, c) && same(units[size_t(i)].second, s)) << G << " " << i;
      }
    }
  }
}

TEST(ViewTransform, RowsAgreeWithFlooringInDoubles) {
  // A row is found in 64-bit integers where the scaled height is below 2^52; the first form, in
  // doubles, is kept here as the model, and both saturate to 32 bits alike.
  auto model = [](const ViewTransform& v, double y) {
    return FloorInt32Sat(v.height - std::floor(v.mm * v.Fbairitu * (y - v.left_y)));
  };
  std::mt19937_64 random(5);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  for (int i = 0; i < 100000; ++i) {
    ViewTransform v;
    v.mm = i % 3 == 0 ? 96 / 25.4 : uniform(0.5, 40);
    v.Fbairitu = std::ldexp(uniform(0.5, 1), int(random() % 60) - 30);
    v.left_y = uniform(-1e6, 1e6);
    v.height = i % 5 == 0 ? int32_t(random()) : int32_t(random() % 4000);
    double y = v.left_y + std::ldexp(uniform(-1, 1), int(random() % 90) - 20);
    if (i % 101 == 0) y = std::nan("");
    if (i % 103 == 0) y = (i % 2 ? 1 : -1) * std::numeric_limits<double>::infinity();
    if (i % 7 == 0) y = v.left_y + std::floor(uniform(-3000, 3000)) / (v.mm * v.Fbairitu);  // near whole rows
    ASSERT_EQ(v.WorldToPixelY(y), model(v, y)) << i;
  }
}

TEST(Arcs, DashPhaseRunsOnAcrossChords) {
  RenderWorld w;
  RenderContext rc = w.Context();
  // A half circle of type 3: pixel-laid dashes; the counter is never reset between chords, so
  // the dashes are not all cut at chord joints: some dash closes inside a chord.
  Arcd(rc, ArcFigure{50, 25, 20, 1, 0, 180, 0}, 3);
  EXPECT_EQ(rc.dash.ptyp, 3);
  EXPECT_EQ(rc.dash.ppitch_a1, 9);  // first dash + 1 for figures
  EXPECT_GT(w.Calls("LineTo").size(), 5u);
}

// The copy buffer's arcs (Arcdd) leave figures beyond the device before their chords: the
// pixels and the dash type equal those of the redraw's copy (Arcd), which lays every chord, for
// figures crossing, touching and beyond each side; and the stop test their chord loop makes
// (dashed, or solid past 900) is still made.
TEST(Arcs, FiguresBeyondTheDeviceDrawAsWhenLaidOut) {
  RenderWorld laid, skipped;
  for (RenderWorld* w : {&laid, &skipped}) {
    w->dc.StopRecording();
    w->dc.pen.mode = PenMode::Xor;
    w->dc.pen.color = 0x00FF00;
  }
  RenderContext a = laid.Context(), b = skipped.Context();
  for (double r : {10.0, 300.0})
    for (double gap : {-1.0, 0.0, 0.4, 1.2, 5.0, 80.0})  // world units beyond the side; 2 pixels each
      for (int side = 0; side < 4; ++side)
        for (int form = 0; form < 3; ++form)
          for (uint8_t typ = 1; typ <= 9; ++typ) {
            const double henpei = form == 1 ? 0.4 : 1, tilt = form == 1 ? 30 : 0;
            const double reach = r * std::max(1.0, henpei);
            const double cx = side == 0 ? -reach - gap : side == 1 ? 100 + reach + gap : 50 + 7 * typ;
            const double cy = side == 2 ? -reach - gap : side == 3 ? 50 + reach + gap : 25 + typ;
            const ArcFigure f{cx, cy, r, henpei, form == 2 ? 30.0 : 0.0, form == 2 ? 250.0 : 0.0, tilt};
            DrawArc(a, f, typ, ArcCopy::Arcd);
            DrawArc(b, f, typ, ArcCopy::Arcdd);
            EXPECT_EQ(a.dash.ptyp, b.dash.ptyp);
          }
  EXPECT_TRUE(laid.image == skipped.image);
  int edge = 0;  // pixels of the crossing figures at the left edge
  for (int y = 0; y < 100; ++y) edge += laid.image.pixel(1, y) != 0xFFFFFFFFu;
  EXPECT_GT(edge, 0);
  // Both buttons held: a dashed figure beyond the device stops as its chord loop would; a small
  // solid one makes no stop test.
  for (uint8_t typ : {uint8_t(1), uint8_t(3)}) {
    RenderWorld w;
    w.keys.held = {InputKey::LButton, InputKey::RButton};
    RenderContext rc = w.Context();
    DrawArc(rc, ArcFigure{-50, 25, 10, 1, 30, 250, 0}, typ, ArcCopy::Arcdd);
    EXPECT_EQ(rc.dai_kaisu, typ == 1 ? 1 : 0);
  }
}

TEST(PointMarks, BandsAndVisibility) {
  struct Case {
    double zoom;
    bool dothyouzi;
    int width;  // 0: nothing drawn
    BrushStyle brush;
  };
  const Case cases[] = {{31, false, 1, BrushStyle::Solid}, {30, false, 4, BrushStyle::Clear},
                        {8, false, 3, BrushStyle::Clear},  {2, false, 2, BrushStyle::Clear},
                        {0.6, false, 0, BrushStyle::Clear}, {0.6, true, 1, BrushStyle::Clear}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    RenderWorld w(c.zoom);
    w.settings.FDothyouzi = c.dothyouzi;
    w.dc.pen.color = 0x123456;
    RenderContext rc = w.Context();
    DrawPointMark(rc, 0, 0, 5, PointMarkForm::Tend);  // on the view's corner: drawn
    const auto e = w.Calls("Ellipse");
    if (c.width == 0) {
      EXPECT_TRUE(e.empty());
      continue;
    }
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].pen.width, c.width);
    EXPECT_EQ(e[0].brush.style, c.brush);
    if (c.brush == BrushStyle::Solid) {
      EXPECT_EQ(e[0].brush.color, 0x123456u);  // the pen found on entry
    }
    EXPECT_EQ(e[0].pen.color, w.drawing.pens.Pen_color[5]);
    EXPECT_EQ(w.dc.pen.width, 1);
  }
  RenderWorld w;
  RenderContext rc = w.Context();
  DrawPointMark(rc, 101, 10, 1, PointMarkForm::Tend);
  EXPECT_TRUE(w.log.empty());
  DrawPointMark(rc, 101, 10, 1, PointMarkForm::Redraw);  // the redraw's form does not test
  EXPECT_EQ(w.Calls("Ellipse").size(), 1u);
}

TEST(TextBoxes, FormBySizeAndAngle) {
  struct Case {
    const char* name;
    double r, kakudo;
    const char* call;
    int width;
  };
  // At zoom 1, t = 0.2 * r.
  const Case cases[] = {{"t 0.2: thick middle line", 1, 0, "LineTo", 2},
                        {"t 0.04: thin middle line", 0.2, 0, "LineTo", 1},
                        {"t 0.5: rectangle", 2.5, 0, "Rectangle", 1},
                        {"t 2: outline", 10, 0, "Polyline", 1},
                        {"30 degrees: outline at any size", 0.5, 30, "Polyline", 1},
                        {"t below 0.001: nothing", 0.004, 0, nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderWorld w;
    RenderContext rc = w.Context();
    Sikakud(rc, 10, 10, 40, 10, c.r, c.kakudo, 0);
    if (!c.call) {
      EXPECT_TRUE(w.log.empty());
      continue;
    }
    const auto calls = w.Calls(c.call);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].pen.width, c.width);
    EXPECT_EQ(w.dc.pen.width, 1);
  }
  // At 180 degrees the rectangle lies below the base line.
  RenderWorld w;
  RenderContext rc = w.Context();
  Sikakud(rc, 40, 20, 10, 20, 2.5, 180, 0);
  const auto r = w.Calls("Rectangle");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].args, (std::vector<double>{80, 60, 20, 65}));
}

TEST(Boxes, TurnedAndDiagonalBoxesAndPrintFrames) {
  RenderWorld w(1, 400, 400);  // world 0..200 x 0..200
  w.view.left_x = -100, w.view.left_y = -100, w.view.Right_x = 100, w.view.Right_y = 100;
  RenderContext rc = w.Context();
  BoxSenTod(rc, 0, 0, 10, 5, 90, 1);
  auto P = [&](double x, double y) { return std::vector<int>{w.view.WorldToPixelX(x), w.view.WorldToPixelY(y)}; };
  auto seg = [&](double x1, double y1, double x2, double y2) {
    std::vector<int> s = P(x1, y1);
    const std::vector<int> e = P(x2, y2);
    s.insert(s.end(), e.begin(), e.end());
    return s;
  };
  EXPECT_EQ(w.Segments(),
            (std::vector<std::vector<int>>{seg(0, 0, 0, 10), seg(-5, 0, -5, 10), seg(0, 0, -5, 0), seg(0, 10, -5, 10)}));
  w.log.clear();
  BoxSenTod(rc, 0, 0, 10, 0.0005, 30, 1);
  EXPECT_EQ(w.Segments().size(), 1u);
  w.log.clear();
  BoxSenTod2(rc, 0, 5, 10, 5, 30, 1);  // a horizontal diagonal: nothing at any angle
  EXPECT_TRUE(w.log.empty());
  BoxSenTod2(rc, 0, 0, 10, 5, 0, 1);
  EXPECT_EQ(w.Segments(),
            (std::vector<std::vector<int>>{seg(0, 0, 10, 0), seg(10, 0, 10, 5), seg(0, 0, 0, 5), seg(0, 5, 10, 5)}));
  // A 3 x 2 print grid: the first sheet and five more.
  w.log.clear();
  PrintFrameLayout layout;
  layout.print_htyp = 3, layout.pr_mai_x = 3, layout.pr_mai_y = 2, layout.paki_x = 1, layout.paki_y = 1;
  BoxSenTod3(rc, 0, 0, 20, 10, 0, 1, 1, layout);
  EXPECT_EQ(w.Segments().size(), 24u);
  w.log.clear();
  BoxSenTod3(rc, 0, 0, 20, 10, 0, 1, 0, layout);
  EXPECT_EQ(w.Segments().size(), 4u);
  // Layout 2: the upper sheets lie paki_y above the first, where the printing pass prints them
  // and the frame writing writes them, also on a turned page.
  w.log.clear();
  layout.print_htyp = 2, layout.paki_y = 3;
  BoxSenTod3(rc, 0, 0, 20, 10, 0, 1, 1, layout);
  const auto s = w.Segments();
  ASSERT_EQ(s.size(), 16u);
  EXPECT_EQ(s[8], seg(0, 10 + 3, 20, 10 + 3));  // third sheet's first side: offset (0, 10 + 3)
  // A rectangle enclosing the whole view is drawn.
  w.log.clear();
  Rectangled(rc, -500, -500, 500, 500);
  EXPECT_EQ(w.Calls("Rectangle").size(), 1u);
}

TEST(BoxTests, ClearlyInsideNeverClaimsWhatTheRayTestRejects) {
  // The quick inside test lets lines and text bases skip clipping: it must hold only where the
  // ray test holds, above all for points on or a hair off a side, and say nothing for a box the
  // wrong way round or one wider than the ray.
  const WorldBox box{-20, 10, 380, 260};
  const double hair = 1e-13, xs[] = {-20, -20 + hair, -19.5, 0, 180, 379.999, 380 - hair, 380, 380 + hair};
  const double ys[] = {10, 10 + hair, 10.001, 100, 259.9, 260 - hair, 260, 260.5};
  for (double x : xs)
    for (double y : ys) {
      SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
      if (ClearlyInside(box, x, y)) { EXPECT_TRUE(InsideByRay(box, x, y)); }
    }
  EXPECT_TRUE(ClearlyInside(box, 180, 100));
  EXPECT_FALSE(ClearlyInside(box, -20, 100));  // on a side: for the full test
  EXPECT_FALSE(ClearlyInside(WorldBox{380, 260, -20, 10}, 180, 100));
  EXPECT_FALSE(ClearlyInside(box, 180, 100, 150));  // the ray stops short of the right side
  EXPECT_FALSE(ClearlyInside(WorldBox{0, 0, 1e9, 1e9}, 10, 10));
}

TEST(SegmentRegion, BandsAboutTheVisiblePart) {
  RenderWorld w;  // two pixels per mm at zoom 1: G = 4 mm
  RenderContext rc = w.Context();
  EXPECT_TRUE(SenRegion(rc, 200, 10, 300, 10).isEmpty());
  // Left to right: from 1 below to G + 1 above the line, 1 beyond each end.
  const QRegion r = SenRegion(rc, 10, 10, 30, 10);
  EXPECT_TRUE(r.contains(QPoint(w.view.WorldToPixelX(20), w.view.WorldToPixelY(14.5))));
  EXPECT_FALSE(r.contains(QPoint(w.view.WorldToPixelX(20), w.view.WorldToPixelY(6))));
  // Right to left: the band lies below.
  const QRegion l = SenRegion(rc, 30, 10, 10, 10);
  EXPECT_TRUE(l.contains(QPoint(w.view.WorldToPixelX(20), w.view.WorldToPixelY(6))));
}

TEST(BitmapTransfer, ModesOverWhiteAndBlack) {
  QImage picture(2, 1, QImage::Format_RGB32);
  picture.setPixel(0, 0, 0xFF204080);
  picture.setPixel(1, 0, 0xFFFFFFFF);
  for (uint32_t ground : {0xFFFFFFFFu, 0xFF000000u}) {
    for (uint8_t mode : {0, 2, 3}) {
      QImage img(4, 2, QImage::Format_RGB32);
      img.fill(ground);
      DeviceContext dc(&img);
      StretchBitmapDib(dc, QRect(0, 0, 4, 2), picture, mode);
      const QRgb expected = mode == 2 ? (0xFF000000u | (0x204080u & ground)) : 0xFF204080u;
      EXPECT_EQ(img.pixel(1, 1), expected) << mode << " " << ground;
      EXPECT_EQ(img.pixel(3, 0), mode == 2 ? ground : 0xFFFFFFFFu);
    }
  }
}

TEST(Primitives, DrawnTwiceInXorLeaveTheImageAsItWas) {
  const std::vector<std::pair<const char*, std::function<void(RenderContext&)>>> figures = {
      {"dashed line", [](RenderContext& rc) { SenTos(rc, 3, 4, 90, 41, 5); }},
      {"dotted line", [](RenderContext& rc) { SenTos(rc, 3, 40, 90, 2, 9); }},
      {"dashed arc", [](RenderContext& rc) { Arcd(rc, ArcFigure{50, 25, 20, 1, 10, 250, 0}, 7); }},
      {"tilted ellipse", [](RenderContext& rc) { Arcd(rc, ArcFigure{50, 25, 30, 0.4, 0, 0, 25}, 1); }},
      {"circle shortcut", [](RenderContext& rc) { Arcd(rc, ArcFigure{50, 25, 8, 1, 0, 0, 0}, 1); }},
      {"point ring", [](RenderContext& rc) { DrawPointMark(rc, 40, 20, 3, PointMarkForm::Tend); }},
      {"text box", [](RenderContext& rc) { Sikakud(rc, 10, 10, 60, 30, 10, 21.8, 0); }},
      {"turned box", [](RenderContext& rc) { BoxSenTod(rc, 10, 10, 60, 30, 15, 3); }},
  };
  for (bool d2d : {false, true})
    for (const auto& [name, draw] : figures) {
      SCOPED_TRACE(std::string(name) + (d2d ? " smooth" : " plain"));
      RenderWorld w(2);
      w.dc.StopRecording();
      w.dc.antialiased = d2d;
      for (int y = 0; y < w.image.height(); ++y)
        for (int x = 0; x < w.image.width(); ++x) w.image.setPixel(x, y, 0xFF000000u | uint32_t(x * 7919 + y * 104729));
      const QImage before = w.image;
      w.dc.pen = GdiPen{PenStyle::Solid, PenMode::Xor, 1, 0x00A0C0E0};
      RenderContext rc = w.Context(d2d);
      draw(rc);
      EXPECT_NE(w.image, before);
      w.dc.pen = GdiPen{PenStyle::Solid, PenMode::Xor, 1, 0x00A0C0E0};
      draw(rc);
      EXPECT_EQ(w.image, before);
    }
}

}  // namespace
}  // namespace kelvo
