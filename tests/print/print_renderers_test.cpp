// The printer renderers of lines, rectangles, points and arcs on a small page: what reaches the
// frame, where it lands in pixels, the dash patterns of arcs and the faults a file can provoke.
#include "print_fixture.h"
#include "print/dash_sampler.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>
#include <random>
#include <set>

namespace kelvo {
namespace {

using test::CallsNamed;
using test::PrintWorld;

// Rows of pixels along y = row that are not white, from x0 to x1.
std::vector<bool> Row(const PrintWorld& w, int row, int x0, int x1) {
  std::vector<bool> out;
  for (int x = x0; x <= x1; ++x) out.push_back(w.At(x, row) != 0xFFFFFFu);
  return out;
}

TEST(LinePrint, ReachesTheFrameOrNot) {
  struct Case {
    const char* what;
    double x1, y1, x2, y2;
    uint8_t typ;
    bool reached, drawn;
  };
  // The frame of the page is (0, 0)-(200, 100).
  const Case cases[] = {
      {"inside", 10, 10, 50, 10, 1, true, true},
      {"inside to far outside", 10, 20, 5000, 20, 1, true, true},
      {"beside", 210, 10, 300, 90, 1, false, false},
      {"both ends outside, crossing", -50, 50, 250, 50, 1, true, true},
      {"type 9 reaches but draws nothing", 10, 10, 50, 10, 9, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrintWorld w;
    PrintPage page = w.Page();
    EXPECT_EQ(SenTodPrint(page, c.x1, c.y1, c.x2, c.y2, c.typ), c.reached);
    EXPECT_EQ(!w.Calls("LineTo").empty(), c.drawn);
  }
}

TEST(LinePrint, LandsOnItsPixelRowsAndIsDashedByThePrintPitches) {
  PrintWorld w;
  PrintPage page = w.Page();
  w.dc.pen.color = 0x0000FF;
  SenTodPrint(page, 0, 30, 40, 30, 1);  // y 30 is pixel row 70
  for (bool inked : Row(w, 70, 0, 39)) EXPECT_TRUE(inked);
  EXPECT_EQ(w.At(20, 70), 0x0000FFu);
  EXPECT_EQ(w.At(20, 69), 0xFFFFFFu);
  // Type 2: dashes of 4 pixels and gaps of 2.
  SenTodPrint(page, 0, 50, 24, 50, 2);
  const std::vector<bool> row = Row(w, 50, 0, 11);
  EXPECT_EQ(row, (std::vector<bool>{true, true, true, true, false, false, true, true, true, true, false, false}));
}

TEST(LinePrint, FarEndsDoNotOverflowTheDeviceCoordinates) {
  PrintWorld w;
  PrintPage page = w.Page();
  EXPECT_TRUE(SenTodPrint(page, -1e300, 40, 1e300, 40, 1));
  EXPECT_TRUE(Row(w, 60, 0, 199)[100]);
  EXPECT_TRUE(SenTodPrint(page, -1e12, 10, 1e12, 10, 2));
}

TEST(RectanglePrint, QuickRejectsAndTheEnclosingCase) {
  struct Case {
    double x1, y1, x2, y2;
    bool drawn;
  };
  const Case cases[] = {
      {-20, 10, -5, 20, false},   // both x left
      {210, 10, 230, 20, false},  // both x right
      {10, -30, 20, -5, false},   // both y below
      {10, 110, 20, 130, false},  // both y above
      {10, 10, 20, 20, true},     // inside
      {-10, -10, 300, 300, true}, // encloses the frame: its corner lies inside
      {190, 90, 250, 150, true},  // across a corner
  };
  for (const Case& c : cases) {
    PrintWorld w;
    PrintPage page = w.Page();
    RectangledPrint(page, c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(w.Calls("Rectangle").size(), c.drawn ? 1u : 0u) << c.x1 << "," << c.y1;
  }
}

TEST(PointPrint, EdgesAndTheDiscRadius) {
  {
    PrintWorld w;
    PrintPage page = w.Page();
    EXPECT_TRUE(TendPrint(page, 200, 100, 0x00FF00, 1));  // on the edge: printed
    EXPECT_FALSE(TendPrint(page, 200.001, 50, 0x00FF00, 1));  // 0.001 outside: not, though its disc reaches in
    EXPECT_FALSE(TendPrint(page, 50, -0.001, 0x00FF00, 1));
    ASSERT_EQ(w.Calls("Ellipse").size(), 1u);
    EXPECT_EQ(w.Calls("Ellipse")[0].brush.color, 0x00FF00u);
    EXPECT_EQ(w.Calls("Ellipse")[0].pen.width, 1);
  }
  // Scale 0.5, point size 0.4: the disc is 0.8 world millimetres in radius, 0.4 printed; at ten
  // pixels per millimetre its box is 8 pixels wide.
  PrintWorld w;
  w.map.PrintSet(254, 254, 20, 10, 0.5, 100);
  PrintPage page = w.Page();
  ASSERT_TRUE(TendPrint(page, 10, 10, 0xFF, 0.4));
  const GdiCall e = w.Calls("Ellipse")[0];
  EXPECT_EQ(e.args[2] - e.args[0], 8);
  EXPECT_EQ(e.args[3] - e.args[1], 8);
  EXPECT_EQ(e.args[0], 46);  // 10 * 0.5 * (10 - 0.8) = 46
}

TEST(PointPrint, OnATurnedPageLandsOnTheLineItSitsOn) {
  PrintWorld w(100, 200);
  w.map.PrintSet(25.4, 25.4, 100, 200, 1, 200);
  w.map.FPrintKaiten = true;
  w.map.PRight_x = 200, w.map.PRight_y = 100;
  PrintPage page = w.Page();
  w.dc.pen.color = 0xFF0000;
  SenTodPrint(page, 50, 0, 50, 80, 1);
  ASSERT_TRUE(TendPrint(page, 50, 40, 0x0000FF, 3));
  // World x 50 is page row 150; world y 40 is column 100 - 40 = 60.
  EXPECT_EQ(w.At(60, 150), 0x0000FFu);
  EXPECT_EQ(w.At(30, 150), 0xFF0000u);
}

// ---- arcs ---------------------------------------------------------------------------------------

TEST(ArcPrint, SpansAndTheFrameTest) {
  EXPECT_EQ(ArcSpan(350, 10), 20);
  EXPECT_EQ(ArcSpan(10, 350), 340);
  EXPECT_EQ(ArcSpan(30, 30), 360);
  PrintWorld w;
  PrintPage page = w.Page();
  PrintArcArgs left;
  left.X1 = -60, left.Y1 = 50, left.r = 50;
  EXPECT_FALSE(Arcd2Print(page, left));
  EXPECT_TRUE(w.log.empty());
  PrintArcArgs around;  // encloses the whole frame
  around.X1 = 100, around.Y1 = 50, around.r = 1000;
  EXPECT_TRUE(Arcd2Print(page, around));
  EXPECT_EQ(w.Calls("Polyline").size(), 1u);
}

TEST(ArcPrint, SolidFigureIsOnePolylineOf101PointsFromTheStartAngle) {
  PrintWorld w;
  PrintPage page = w.Page();
  PrintArcArgs a;
  a.X1 = 100, a.Y1 = 50, a.r = 40, a.henpei = 0.5, a.s_kaku = 90, a.e_kaku = 90;
  ArcdPrint(page, a);
  const GdiCall p = w.Calls("Polyline").at(0);
  ASSERT_EQ(p.args.size(), 202u);
  EXPECT_EQ(p.args[0], 100);  // starts at 90 degrees: the top of the half-height ellipse
  EXPECT_EQ(p.args[1], 30);
  // A tilt of 0.00005 degrees is ignored, 0.001 is applied.
  a.s_kaku = a.e_kaku = 0, a.r = 4000;
  w.log.clear();
  a.katamuki = 0.00005;
  ArcdPrint(page, a);
  EXPECT_EQ(w.Calls("Polyline")[0].args[1], 50);
  w.log.clear();
  a.katamuki = 0.001;
  ArcdPrint(page, a);
  EXPECT_EQ(w.Calls("Polyline")[0].args[1], 49);  // 4000 * sin(0.001 deg) = 0.07 up: row 49.93
}

// On a vector page the solid figure is a curve at the page's full resolution, not chords between
// whole printer pixels: Bézier segments whose ends and middles lie on the tilted ellipse (moved
// back by the half pixel a raster page's stroke adds) within a fiftieth of a pixel.
TEST(ArcPrint, SolidFigureOnAVectorPageIsBezierCurvesOnTheFigure) {
  PrintWorld w;
  QImage vectorImage(200, 100, QImage::Format_RGB32);
  vectorImage.fill(0xFFFFFFFF);
  std::vector<GdiCall> log;
  PrintArcArgs a;
  a.X1 = 100, a.Y1 = 50, a.r = 40, a.henpei = 0.5, a.katamuki = 30, a.s_kaku = 20, a.e_kaku = 200;
  {
    QPainter painter(&vectorImage);
    DeviceContext vdc(&painter, vectorImage.size());
    vdc.StartRecording(&log);
    PrintPage page{w.drawing, w.map, vdc, w.layout};
    ArcdPrint(page, a);
  }
  EXPECT_TRUE(CallsNamed(log, "Polyline").empty());
  const std::vector<GdiCall> curves = CallsNamed(log, "PolyBezierF");
  ASSERT_EQ(curves.size(), 1u);
  const std::vector<double>& v = curves[0].args;
  ASSERT_EQ(v.size() % 6, 2u);
  const size_t n = (v.size() - 2) / 6;
  ASSERT_GE(n, 2u);
  const double k = 30 * M_PI / 180;
  // The page place of the figure's point at parameter t (degrees): one pixel per millimetre,
  // y down from the page's top at 100.
  const auto at = [&](double t) {
    const double dx = a.r * std::cos(t * M_PI / 180), dy = a.r * a.henpei * std::sin(t * M_PI / 180);
    const double x = a.X1 + dx * std::cos(k) - dy * std::sin(k), y = a.Y1 + dx * std::sin(k) + dy * std::cos(k);
    return QPointF(x - 0.5, 100 - y - 0.5);
  };
  bool fractions = false;
  for (size_t i = 0; i < n; ++i) {
    const QPointF p0(v[6 * i], v[6 * i + 1]), p1(v[6 * i + 2], v[6 * i + 3]), p2(v[6 * i + 4], v[6 * i + 5]),
        p3(v[6 * i + 6], v[6 * i + 7]);
    const double t = 20 + 180.0 * double(i) / double(n), step = 180.0 / double(n);
    const QPointF mid = (p0 + 3 * p1 + 3 * p2 + p3) / 8;
    for (const auto& [got, want] : {std::pair{p0, at(t)}, std::pair{mid, at(t + step / 2)}, std::pair{p3, at(t + step)}}) {
      EXPECT_NEAR(got.x(), want.x(), 0.02) << "segment " << i;
      EXPECT_NEAR(got.y(), want.y(), 0.02) << "segment " << i;
    }
    fractions = fractions || p0.x() != std::floor(p0.x()) || p0.y() != std::floor(p0.y());
  }
  EXPECT_TRUE(fractions) << "the curve's places are not held to whole printer pixels";
}

// The dots of a dashed one-pixel arc along a large radius, read as runs of inked (positive) and
// blank (negative) pixels with the partial runs at both ends left out: a circle of radius 1000
// centred below the page passes almost straight along row 50 at one pixel per millimetre.
// At print scale s the same printed circle has radius 1000 / s in the world.
std::vector<int> DashRuns(PrintWorld& w, uint8_t typ, double s = 1) {
  w.map.FPrintbairitu = s;
  PrintPage page = w.Page();
  w.dc.pen.color = 0x0000FF;
  w.dc.pen.width = 1;
  PrintArcArgs a;
  a.X1 = 100 / s, a.Y1 = (50 - 1000) / s, a.r = 1000 / s, a.s_kaku = 80, a.e_kaku = 100, a.typ = typ;
  EXPECT_TRUE(Arcd2PrintDot(page, a));
  std::vector<int> runs;
  bool inked = false;
  int n = 0;
  for (int x = 60; x <= 140; ++x) {
    const bool now = w.At(x, 49) != 0xFFFFFFu || w.At(x, 50) != 0xFFFFFFu || w.At(x, 51) != 0xFFFFFFu;
    if (x > 60 && now != inked) runs.push_back(inked ? n : -n), n = 0;
    inked = now;
    ++n;
  }
  if (!runs.empty()) runs.erase(runs.begin());
  return runs;
}

// Dashes of a pitch of p millimetres cover p or p + 1 pixels at one pixel per millimetre, by
// where they start within a pixel; gaps then lose that pixel.
bool Dash(int run, int p) { return run == p || run == p + 1; }
bool Gap(int run, int p) { return run == -p || run == -(p - 1); }

TEST(ArcPrint, DashPatternsOfTypes2To7) {
  {
    PrintWorld w;
    const std::vector<int> r = DashRuns(w, 2);  // 4 on, 2 off
    ASSERT_GE(r.size(), 10u);
    for (size_t i = 0; i < r.size(); ++i) EXPECT_TRUE(r[i] > 0 ? Dash(r[i], 4) : Gap(r[i], 2)) << i << ": " << r[i];
  }
  for (uint8_t typ : {5, 7}) {
    // 6 on, 2 off, 2 on, 2 off (and type 7 one more 2 on, 2 off): after each long dash come one
    // (type 5) or two (type 7) short ones.
    PrintWorld w;
    const std::vector<int> r = DashRuns(w, typ);
    std::vector<int> dashes;
    for (int v : r) {
      if (v < 0) EXPECT_TRUE(Gap(v, 2)) << int(typ) << ": " << v;
      else dashes.push_back(v);
    }
    ASSERT_GE(dashes.size(), 6u);
    size_t first = 0;
    while (first < dashes.size() && !Dash(dashes[first], 6)) ++first;
    const size_t shorts = typ == 5 ? 1 : 2;
    for (size_t i = first; i < dashes.size(); ++i)
      EXPECT_TRUE((i - first) % (shorts + 1) == 0 ? Dash(dashes[i], 6) : Dash(dashes[i], 2))
          << int(typ) << " dash " << i << ": " << dashes[i];
  }
  {
    // At print scale 0.5 arc dashes keep their printed pitch, as straight lines do.
    PrintWorld w;
    w.map.PRight_x = 400, w.map.PRight_y = 200;
    const std::vector<int> r = DashRuns(w, 2, 0.5);
    ASSERT_GE(r.size(), 10u);
    for (size_t i = 0; i < r.size(); ++i) EXPECT_TRUE(r[i] > 0 ? Dash(r[i], 4) : Gap(r[i], 2)) << i << ": " << r[i];
  }
  {
    // Gaps narrower than one sample step can be stepped over whole; the pattern then starts
    // again rather than stopping for the rest of the figure.
    PrintWorld w;
    w.drawing.pens.prSenpitch[1] = {4, 0, 0, 0.05};
    DashRuns(w, 2);
    for (int x : {65, 135}) EXPECT_TRUE(w.At(x, 50) != 0xFFFFFFu || w.At(x, 49) != 0xFFFFFFu) << x;
  }
  {
    // Gap pitch 0: the pattern restarts whenever the first dash is used up: a continuous curve.
    PrintWorld w;
    w.drawing.pens.prSenpitch[1] = {4, 0, 0, 0};
    EXPECT_TRUE(DashRuns(w, 2).empty());  // one run from end to end of the row
    EXPECT_NE(w.At(100, 50), 0xFFFFFFu);
  }
}

TEST(ArcPrint, OnePixelPensSetPixelsAndWidePensStampDots) {
  PrintWorld w;
  PrintPage page = w.Page();
  w.dc.pen.color = 0x00FF00;
  PrintArcArgs a;
  a.X1 = 100, a.Y1 = 50, a.r = 30, a.typ = 2;
  ASSERT_TRUE(Arcd2PrintDot(page, a));
  EXPECT_FALSE(w.Calls("SetPixel").empty());
  EXPECT_TRUE(w.Calls("LineTo").empty());
  EXPECT_EQ(w.At(130, 50), 0x00FF00u);  // angle 0 starts the first dash
  w.log.clear();
  w.dc.pen.width = 5;
  ASSERT_TRUE(Arcd2Print(page, a));
  EXPECT_FALSE(w.Calls("Ellipse").empty());
  EXPECT_TRUE(w.Calls("LineTo").empty());
  for (const GdiCall& e : w.Calls("Ellipse")) EXPECT_EQ(e.args[2] - e.args[0], 5);
}

TEST(ArcPrint, AFirstDashOfLengthZeroDrawsNothingToTheOrigin) {
  // Once the sampled dots were joined from the pen's last place, which before the first drawn
  // sample was the world origin: a stroke ran from the page's corner to the arc.
  PrintWorld w;
  w.map.Pleft_x = -100, w.map.Pleft_y = -50, w.map.PRight_x = 100, w.map.PRight_y = 50;
  w.drawing.pens.prSenpitch[4] = {0, 2, 0, 2};  // type 5 without its first dash
  PrintPage page = w.Page();
  w.dc.pen.color = 0xFF;
  w.dc.pen.width = 3;
  PrintArcArgs a;
  a.X1 = 60, a.Y1 = 0, a.r = 20, a.typ = 5;
  ASSERT_TRUE(Arcd2Print(page, a));
  // The world origin is pixel (100, 50); between it and the circle (x 40 .. 80 world, pixels
  // 140 .. 180) nothing is inked.
  for (int x = 95; x < 135; ++x) EXPECT_EQ(w.At(x, 50), 0xFFFFFFu) << x;
  EXPECT_NE(w.Inked(), 0);
}

TEST(ArcPrint, AHugeCircleIsSampledOnlyWhereItMeetsThePage) {
  // A circle of a million millimetres through the page: at 26 samples a pixel it would take tens
  // of millions of samples; only those near the page are drawn, and the pixels are the same.
  PrintWorld w;
  w.dc.pen.color = 0xFF;
  PrintPage page = w.Page();
  PrintArcArgs a;
  a.X1 = 100, a.Y1 = 50 - 1e6, a.r = 1e6, a.typ = 2;
  ASSERT_TRUE(Arcd2PrintDot(page, a));
  EXPECT_LT(w.Calls("SetPixel").size(), 1000u);
  EXPECT_NE(w.At(1, 50), 0xFFFFFFu);
  EXPECT_NE(w.At(198, 50), 0xFFFFFFu);
  // A figure read from a file with a radius beyond reason finishes too.
  a.r = 1e15, a.Y1 = 50 - 1e15;
  EXPECT_TRUE(Arcd2PrintDot(page, a));
}

TEST(ArcPrint, TurningTheSampleDirectionsKeepsEveryPixel) {
  // Random dashed circles, arcs and tilted, flattened ellipses of every dashed type, with one-pixel
  // and wide pens, on a page of 300 dpi: sampled with each direction's own sine and cosine and
  // every dot drawn through the context (which a recording context does), and sampled by turning
  // the previous direction by the step with the dots written straight into the page, they ink the
  // same pixels. The last figures are large ones that cross the page, walked in many stretches
  // whose first directions follow one from another between the ones taken afresh.
  std::mt19937 rng(56);
  std::uniform_real_distribution<double> u(0, 1);
  const uint8_t types[] = {2, 3, 4, 5, 6, 7, 8};
  int inked = 0;
  QImage blank;
  for (int k = 0; k < 48; ++k) {
    PrintArcArgs a;
    a.X1 = 100 * u(rng), a.Y1 = 50 * u(rng), a.r = 0.5 + 50 * u(rng) * u(rng);
    if (k >= 42) a.r = 60 + 300 * u(rng), a.Y1 -= a.r * (0.5 + 0.5 * u(rng));
    a.henpei = k % 3 == 0 ? 0.1 + 0.9 * u(rng) : 1;
    a.s_kaku = 360 * u(rng);
    a.e_kaku = k % 4 == 0 ? a.s_kaku : 360 * u(rng);
    a.katamuki = k % 2 ? 360 * u(rng) : 0;
    a.typ = types[k % 7];
    const int width = k % 3 == 1 ? 1 : 2 + k % 4;
    const double scale = k % 5 == 0 ? 0.5 : 1;
    const PrSenpitchEntry pitch{1 + 3 * u(rng), 0.5 + u(rng), 0, 0.2 + u(rng)};
    QImage pages[2];
    for (ArcSampling sampling : {ArcSampling::Exact, ArcSampling::Rotation}) {
      PrintWorld w(1181, 591);  // 100 x 50 millimetres at 300 dpi
      if (sampling == ArcSampling::Rotation) w.dc.StopRecording();
      w.map.PrintSet(300, 300, 100, 50, scale, 591);
      w.map.PRight_x = 100 / scale, w.map.PRight_y = 50 / scale;
      w.drawing.pens.prSenpitch[size_t(a.typ - 1)] = pitch;
      w.dc.pen.color = 0x0000FF, w.dc.pen.width = width;
      PrintPage page = w.Page();
      page.arcSampling = sampling;
      if (width == 1) Arcd2PrintDot(page, a);
      else Arcd2Print(page, a);
      pages[sampling == ArcSampling::Rotation] = w.dc.Image()->copy();
    }
    EXPECT_TRUE(pages[0] == pages[1]) << "figure " << k;
    if (blank.isNull()) blank = pages[0].copy(), blank.fill(0xFFFFFFFF);
    inked += pages[1] != blank;
  }
  EXPECT_GT(inked, 30);  // most figures reach the page
}

TEST(ArcPrint, APageOfDashedFiguresIsTheOneTheirSamplesGiveOneByOne) {
  // Pages of many random dashed circles, arcs and tilted ellipses in the default print pitches,
  // one- and two-pixel pens, at print scales of a large drawing and of one to one, on a plain and
  // a turned page, some figures running off the page: walked a run of samples at a time with the
  // directions turned and the dots written straight into the page, they ink the pixels that each
  // sample placed from its own sine and cosine and drawn through the context inks.
  const Drawing defaults;
  struct Case {
    double scale;
    bool turned;
  };
  for (const Case& c : {Case{0.297, false}, Case{1, false}, Case{0.297, true}, Case{1, true}}) {
    SCOPED_TRACE(std::to_string(c.scale) + (c.turned ? " turned" : ""));
    std::mt19937 rng(c.turned ? 90 : 91);
    std::uniform_real_distribution<double> u(0, 1);
    const int w = c.turned ? 591 : 1181, h = c.turned ? 1181 : 591;  // 100 x 50 millimetres at 300 dpi
    std::vector<PrintArcArgs> figures;
    for (int k = 0; k < 160; ++k) {
      PrintArcArgs a;
      a.X1 = (-10 + 120 * u(rng)) / c.scale, a.Y1 = (-10 + 70 * u(rng)) / c.scale;
      a.r = (0.3 + 15 * u(rng) * u(rng)) / c.scale;
      a.henpei = k % 3 == 0 ? 0.2 + 0.8 * u(rng) : 1;
      a.s_kaku = 360 * u(rng);
      a.e_kaku = k % 2 == 0 ? a.s_kaku : 360 * u(rng);
      a.katamuki = k % 3 == 0 ? 360 * u(rng) : 0;
      a.typ = uint8_t(2 + k % 7);
      figures.push_back(a);
    }
    QImage pages[2];
    for (ArcSampling sampling : {ArcSampling::Exact, ArcSampling::Rotation}) {
      PrintWorld world(w, h);
      if (sampling == ArcSampling::Rotation) world.dc.StopRecording();
      world.map.PrintSet(300, 300, c.turned ? 50 : 100, c.turned ? 100 : 50, c.scale, h);
      world.map.FPrintKaiten = c.turned;
      world.map.PRight_x = 100 / c.scale, world.map.PRight_y = 50 / c.scale;
      world.drawing.pens.prSenpitch = defaults.pens.prSenpitch;
      PrintPage page = world.Page();
      page.arcSampling = sampling;
      for (size_t k = 0; k < figures.size(); ++k) {
        world.dc.pen.color = 0x00102030u * uint32_t(1 + k % 5), world.dc.pen.width = 1 + int(k % 2);
        if (k % 2 == 0) Arcd2PrintDot(page, figures[k]);
        else Arcd2Print(page, figures[k]);
      }
      pages[sampling == ArcSampling::Rotation] = world.dc.Image()->copy();
    }
    int differ = 0, inked = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        differ += pages[0].pixel(x, y) != pages[1].pixel(x, y);
        inked += (pages[1].pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
      }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(inked, 20000);
  }
}

// Ink pixels of `a` with no ink of `b` at or beside them; `inked` counts the ink pixels of `a`.
int InkApart(const QImage& a, const QImage& b, int* inked = nullptr, QRect* box = nullptr) {
  const auto ink = [](const QImage& img, int x, int y) {
    return x >= 0 && y >= 0 && x < img.width() && y < img.height() && (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  };
  int apart = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      if (!ink(a, x, y)) continue;
      if (inked) ++*inked;
      if (box) *box |= QRect(x, y, 1, 1);
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) near = ink(b, x + dx, y + dy);
      apart += !near;
    }
  return apart;
}

TEST(ArcPrint, OnAVectorPageEachDashIsOneCurveOverTheRasterDots) {
  // Random dashed circles, arcs and tilted, flattened ellipses of every dashed type, one-pixel and
  // wide pens, plain and turned pages: on a vector page (painted here into an image, aliased)
  // each dash is a Bézier curve or up to three chords, not a line through its pixels, and the ink
  // lies where the raster page's dots lie.
  std::mt19937 rng(57);
  std::uniform_real_distribution<double> u(0, 1);
  const uint8_t types[] = {2, 3, 4, 5, 6, 7, 8};
  int curves = 0, chords = 0, inked = 0;
  for (int k = 0; k < 42; ++k) {
    PrintArcArgs a;
    a.X1 = 50 * u(rng), a.Y1 = 50 * u(rng), a.r = 0.5 + 50 * u(rng) * u(rng);
    a.henpei = k % 3 == 0 ? 0.1 + 0.9 * u(rng) : 1;
    a.s_kaku = 360 * u(rng);
    a.e_kaku = k % 4 == 0 ? a.s_kaku : 360 * u(rng);
    a.katamuki = k % 2 ? 360 * u(rng) : 0;
    a.typ = types[k % 7];
    const int width = k % 3 == 1 ? 1 : 2 + k % 4;
    const bool turned = k % 5 == 2;
    // Some long dashes, which bow far from their chords.
    const double first = k % 4 == 3 ? 8 + 4 * u(rng) : 1 + 3 * u(rng);
    const PrSenpitchEntry pitch{first, 0.5 + u(rng), 0, 0.2 + u(rng)};
    SCOPED_TRACE("figure " + std::to_string(k));
    PrintWorld raster(591, 591);  // 50 x 50 millimetres at 300 dpi
    raster.dc.StopRecording();
    raster.map.PrintSet(300, 300, 50, 50, 1, 591);
    raster.map.PRight_x = 50, raster.map.PRight_y = 50;
    raster.map.FPrintKaiten = turned;
    raster.drawing.pens.prSenpitch[size_t(a.typ - 1)] = pitch;
    QImage vectorImage(591, 591, QImage::Format_RGB32);
    vectorImage.fill(0xFFFFFFFF);
    std::vector<GdiCall> log;
    {
      QPainter painter(&vectorImage);
      DeviceContext vdc(&painter, vectorImage.size());
      vdc.StartRecording(&log);
      for (DeviceContext* dc : {&raster.dc, &vdc}) {
        dc->pen.color = 0x0000FF, dc->pen.width = width;
        PrintPage page{raster.drawing, raster.map, *dc, raster.layout};
        if (width == 1) Arcd2PrintDot(page, a);
        else Arcd2Print(page, a);
      }
    }
    const QImage& dots = *raster.dc.Image();
    // As the pages printed through both back ends compare: at most 1% of the ink on one page
    // only (not at or beside ink of the other), and boxes within a pixel.
    int inkDots = 0, inkVector = 0;
    QRect boxDots, boxVector;
    const int apart = InkApart(dots, vectorImage, &inkDots, &boxDots) + InkApart(vectorImage, dots, &inkVector, &boxVector);
    EXPECT_LE(apart, (inkDots + inkVector) / 100) << apart << " of " << inkDots + inkVector;
    EXPECT_EQ(boxDots.isEmpty(), boxVector.isEmpty());
    if (!boxDots.isEmpty() && !boxVector.isEmpty()) {
      EXPECT_LE(std::abs(boxDots.left() - boxVector.left()), 1);
      EXPECT_LE(std::abs(boxDots.right() - boxVector.right()), 1);
      EXPECT_LE(std::abs(boxDots.top() - boxVector.top()), 1);
      EXPECT_LE(std::abs(boxDots.bottom() - boxVector.bottom()), 1);
    }
    // A dash that bows little is one to three chords; only a dash at the page's left or top edge
    // goes through its pixels, where the raster page puts samples just beyond the edge on the
    // edge's pixels.
    for (const GdiCall& c : CallsNamed(log, "Polyline")) {
      double xlo = 1e9, ylo = 1e9;
      for (size_t i = 0; i + 1 < c.args.size(); i += 2) xlo = std::min(xlo, c.args[i]), ylo = std::min(ylo, c.args[i + 1]);
      EXPECT_TRUE(c.args.size() <= 8 || xlo < 3 || ylo < 3) << c.args.size() / 2 << " points at " << xlo << "," << ylo;
    }
    for (const GdiCall& c : CallsNamed(log, "PolyBezierF")) EXPECT_EQ(c.args.size() % 6, 2u);
    curves += int(CallsNamed(log, "PolyBezierF").size());
    chords += int(CallsNamed(log, "Polyline").size());
    inked += raster.Inked() > 0;
  }
  EXPECT_GT(inked, 30);
  EXPECT_GT(curves, 20) << chords;
  EXPECT_GT(chords, 100);
}

TEST(ArcPrint, SkippingTheFarSamplesKeepsEveryPixel) {
  // The same dashed circle printed whole on a page that shows all of it and on one that shows a
  // corner: the corner page's pixels are those of the whole page in that corner.
  PrintWorld whole(400, 400), corner(100, 100);
  whole.map.PrintSet(25.4, 25.4, 400, 400, 1, 400);
  whole.map.Pleft_x = 0, whole.map.Pleft_y = 0, whole.map.PRight_x = 400, whole.map.PRight_y = 400;
  corner.map.PrintSet(25.4, 25.4, 100, 100, 1, 100);
  corner.map.Pleft_x = 0, corner.map.Pleft_y = 300, corner.map.PRight_x = 100, corner.map.PRight_y = 400;
  PrintArcArgs a;
  a.X1 = 200, a.Y1 = 200, a.r = 190, a.typ = 5;
  for (PrintWorld* w : {&whole, &corner}) {
    w->dc.StopRecording();
    w->dc.pen.color = 0xFF;
    PrintPage page = w->Page();
    ASSERT_TRUE(Arcd2PrintDot(page, a));
  }
  int inked = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      ASSERT_EQ(corner.At(x, y), whole.At(x, y)) << x << "," << y;
      inked += corner.At(x, y) != 0xFFFFFFu;
    }
  EXPECT_GT(inked, 20);
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

// The walk of a dashed figure a stretch at a time (the vector page's) gives every sample the
// answer a walk sample by sample gives it: random patterns (zero gaps, missing dashes, long and
// short cycles), step lengths and sample counts, with and without the cycle's table.
TEST(DashSampler, AStretchAtATimeGivesEverySampleItsOwnAnswer) {
  std::mt19937 rng(4711);
  const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  for (int round = 0; round < 3000; ++round) {
    ArcPattern p;
    const double a = uniform(0.5, 40), g = rng() % 5 == 0 ? 0 : uniform(0.5, 20);
    const double b = rng() % 3 == 0 ? 0 : uniform(0, 15), c = rng() % 3 == 0 ? 0 : b;
    p.g = g, p.b = b, p.c = c;
    p.T1 = a, p.T2 = p.T1 + g, p.T3 = p.T2 + b, p.T4 = p.T3 + g, p.T5 = p.T4 + c, p.T6 = p.T5 + g;
    // Whole fractions of the limits now and then, so that samples land on them exactly.
    const double L = rng() % 4 == 0 ? a / double(1 + rng() % 8) : uniform(0.05, 2);
    const int64_t samples = 1 + int64_t(rng() % (rng() % 2 ? 300 : 20000));
    const DashSampler dashes(p, L, samples);
    const int64_t i0 = int64_t(rng() % uint64_t(samples)), i1 = samples;
    int64_t j = dashes.Phase(i0);
    for (int64_t i = i0; i <= i1;) {
      const int64_t n = std::min(dashes.Same(j), i1 - i + 1);
      ASSERT_GE(n, 1);
      for (int64_t k = 0; k < n; ++k)
        ASSERT_EQ(dashes.Drawn(dashes.Phase(i + k)), dashes.Drawn(j))
            << "round " << round << ", sample " << i + k << " in the stretch from " << i;
      i += n;
      j = n == 1 ? dashes.Next(j) : dashes.Advance(j, n);
      ASSERT_EQ(j, dashes.Phase(i)) << "round " << round;
    }
  }
}

}  // namespace
}  // namespace kelvo
