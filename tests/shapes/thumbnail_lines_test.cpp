// Thumbnail lines and points on a recording device context: dash lengths per line type, clipping
// to the visible box and the point dots.
#include "shapes/thumbnail_renderer.h"

#include "platform/gui/gdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kelvo {
namespace {

struct Logged {
  QString name;
  std::vector<double> args;
  uint32_t brush = 0;
};

class Recorder final : public GdiSink {
 public:
  void Call(const char* name, std::span<const double> args, const QString&, const DeviceContext& dc) override {
    log.push_back({QString::fromLatin1(name), {args.begin(), args.end()}, dc.brush.color});
  }
  void Picture(const QRect&, const QImage&, uint32_t, const DeviceContext&) override {}
  void FillPolygon(const std::vector<QPoint>&, const QBrush&, double, const DeviceContext&) override {}
  std::vector<Logged> log;
};

// The drawn runs of a horizontal line as (from x, to x), read from the moves and lines.
std::vector<std::pair<int, int>> Runs(const std::vector<Logged>& log) {
  std::vector<std::pair<int, int>> runs;
  int at = 0;
  for (const Logged& c : log) {
    if (c.name == QLatin1String("MoveTo")) at = static_cast<int>(c.args[0]);
    if (c.name == QLatin1String("LineTo")) {
      runs.emplace_back(at, static_cast<int>(c.args[0]));
      at = static_cast<int>(c.args[0]);
    }
  }
  return runs;
}

TEST(ThumbnailLines, DashLengthsPerLineType) {
  const struct {
    int type;
    std::vector<std::pair<int, int>> first;  // the first runs of a line from 0 to 100
  } rows[] = {
      {1, {{0, 100}}},
      {0, {{0, 100}}},
      {20, {{0, 100}}},
      {2, {{0, 4}, {7, 11}, {14, 18}}},
      {4, {{0, 16}, {19, 35}, {38, 54}}},
      {5, {{0, 16}, {19, 21}, {24, 40}}},
      {7, {{0, 16}, {19, 21}, {24, 26}, {29, 45}}},
      {9, {{0, 1}, {4, 5}}},
      {10, {{0, 1}, {5, 6}, {10, 11}}},
  };
  TZukeiDraw t;
  for (const auto& r : rows) {
    Recorder rec;
    DeviceContext dc(&rec, QSize(200, 200));
    t.DrawDashedLineGdi(0, 10, 100, 10, r.type, dc);
    const auto runs = Runs(rec.log);
    ASSERT_GE(runs.size(), r.first.size()) << r.type;
    for (size_t i = 0; i < r.first.size(); ++i) EXPECT_EQ(runs[i], r.first[i]) << r.type << " run " << i;
    // The last run ends at the line's end or before it, never beyond.
    EXPECT_LE(runs.back().second, 100) << r.type;
  }
  // Backwards the runs step the other way; a line shorter than a pixel only moves the pen.
  {
    Recorder rec;
    DeviceContext dc(&rec, QSize(200, 200));
    t.DrawDashedLineGdi(100, 10, 0, 10, 4, dc);
    EXPECT_EQ(Runs(rec.log).front(), std::make_pair(100, 84));
  }
  for (double end : {0.0, 0.5}) {
    Recorder rec;
    DeviceContext dc(&rec, QSize(200, 200));
    t.DrawDashedLineGdi(3, 3, 3 + end, 3, 2, dc);
    ASSERT_EQ(rec.log.size(), 1u);
    EXPECT_EQ(rec.log[0].name, QStringLiteral("MoveTo"));
  }
}

TEST(ThumbnailLines, WorldLinesAreClippedToTheVisibleBox) {
  TZukeiDraw t;
  t.mm = 1;
  t.Sa_width = 100, t.Sa_Height = 100;
  t.Ldbai_keisan(0, 100, 100, 0);  // one pixel per millimetre, the box (0, 0)-(100, 100)
  {
    Recorder rec;
    DeviceContext dc(&rec, QSize(300, 300));
    t.DrawTypedLineGdi(1, dc, -50, 50, 150, 50);
    const auto runs = Runs(rec.log);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], std::make_pair(0, 100));
  }
  {
    // Wholly outside: nothing, not even a move (it would mark the next cell otherwise).
    Recorder rec;
    DeviceContext dc(&rec, QSize(300, 300));
    t.DrawTypedLineGdi(1, dc, 150, 50, 250, 60);
    EXPECT_TRUE(rec.log.empty());
  }
}

TEST(ThumbnailLines, TheSmoothFlavourDrawsTheSameFigures) {
  TZukeiDraw t;
  t.mm = 1;
  t.Sa_width = 100, t.Sa_Height = 100;
  t.Ldbai_keisan(0, 100, 100, 0);
  t.bairitu = 1;
  Recorder plain, smooth;
  DeviceContext a(&plain, QSize(300, 300)), b(&smooth, QSize(300, 300));
  b.antialiased = true;
  t.DrawTypedLineGdi(7, a, -10, 20, 90, 70);
  t.DrawTypedLineD2D(7, b, -10, 20, 90, 70);
  t.DrawTypedLineGdi(3, a, 200, 20, 290, 70);
  t.DrawTypedLineD2D(3, b, 200, 20, 290, 70);
  t.DrawPointMarkGdi(1, a, 50, 50);
  t.DrawPointMarkD2D(1, b, 50, 50);
  ASSERT_EQ(plain.log.size(), smooth.log.size());
  for (size_t i = 0; i < plain.log.size(); ++i) {
    EXPECT_EQ(plain.log[i].name, smooth.log[i].name) << i;
    EXPECT_EQ(plain.log[i].args, smooth.log[i].args) << i;
  }
}

TEST(ThumbnailLines, PointsAreDotsOfFixedScreenSize) {
  std::array<uint32_t, 257> pens{};
  pens[4] = 0x00AA00;
  for (double scale : {0.25, 0.26}) {
    TZukeiDraw t;
    t.irocopy(pens, 256);
    t.mm = 5;
    t.bairitu = scale;
    t.Sa_Height = 400;
    Recorder rec;
    DeviceContext dc(&rec, QSize(400, 400));
    t.DrawPointMarkGdi(4, dc, 100, 100);
    if (scale <= 0.25) {
      EXPECT_TRUE(rec.log.empty());
      continue;
    }
    ASSERT_EQ(rec.log.size(), 1u);
    const Logged& e = rec.log[0];
    EXPECT_EQ(e.name, QStringLiteral("Ellipse"));
    EXPECT_NEAR(std::abs(e.args[2] - e.args[0]), 2 * 0.6 * 5, 1);
    EXPECT_NEAR(std::abs(e.args[3] - e.args[1]), 2 * 0.6 * 5, 1);
    EXPECT_EQ(e.brush, 0x00AA00u);
    EXPECT_EQ(dc.pen.color, 0x00AA00u);
  }
}


// Sets one pixel per millimetre over (0, 0)-(w, h).
void PixelView(TZukeiDraw& t, double w = 200, double h = 200) {
  t.mm = 1;
  t.Sa_width = w, t.Sa_Height = h;
  t.Ldbai_keisan(0, h, w, 0);
}

size_t Count(const std::vector<Logged>& log, const char* name) {
  return static_cast<size_t>(std::count_if(log.begin(), log.end(), [&](const Logged& c) { return c.name == QLatin1String(name); }));
}

TEST(ThumbnailArcs, SolidFiguresTakeTheirSegmentCountFromTheirSize) {
  const struct {
    double r, viewHeight;
    size_t segments;
  } rows[] = {
      {0.3, 200, 0},   // under 0.4 mm on the screen
      {200, 200, 48},  // a large circle
      {60, 200, 40},
      {20, 200, 30},
      {10, 200, 24},   // the figure as tall as a tenth of the view: not smaller than it
      {9, 200, 14},    // smaller than a tenth of the view
  };
  for (const auto& r : rows) {
    TZukeiDraw t;
    PixelView(t, 200, r.viewHeight);
    Recorder rec;
    DeviceContext dc(&rec, QSize(400, 400));
    t.DrawTypedArcGdi(0, dc, 100, 100, r.r, 1, 0, 0, 0);
    EXPECT_EQ(Count(rec.log, "LineTo"), r.segments) << r.r;
  }
  {
    // Segments that reach the ±8000 clamp are left out.
    TZukeiDraw t;
    PixelView(t);
    Recorder rec;
    DeviceContext dc(&rec, QSize(400, 400));
    t.DrawArcPolylineGdi(1, dc, 100, 100, 20000, 1, 0, 0, 0);
    EXPECT_EQ(Count(rec.log, "LineTo"), 0u);
    for (const Logged& c : rec.log) EXPECT_LT(std::abs(c.args[0]), 8000);
  }
}

TEST(ThumbnailArcs, DashedFiguresSetPixelsAlongTheirPattern) {
  TZukeiDraw t;
  PixelView(t);
  // 26 points per unit of r per turn: 16 points draw nothing, 17 do.
  for (const auto& [r, drawn] : {std::pair{16.0 / 26, false}, std::pair{17.0 / 26, true}}) {
    Recorder rec;
    DeviceContext dc(&rec, QSize(400, 400));
    t.DrawTypedArcGdi(2, dc, 100, 100, r, 1, 0, 0, 0);
    EXPECT_EQ(Count(rec.log, "SetPixel") > 0, drawn) << r;
  }
  {
    // Type 20 draws dots: 1 on, 3 off; 260 points on a circle of radius 10 give 65 dots.
    Recorder rec;
    DeviceContext dc(&rec, QSize(400, 400));
    dc.pen.color = 0x0000FF;
    t.DrawTypedArcGdi(20, dc, 100, 100, 10, 1, 0, 0, 0);
    EXPECT_EQ(Count(rec.log, "SetPixel"), 66u);  // points 0, 4, ..., 260
  }
  {
    // Type 2 (4 on, 3 off) on a quarter arc of 65 points: 4 of every 7.
    Recorder rec;
    DeviceContext dc(&rec, QSize(400, 400));
    t.DrawTypedArcGdi(2, dc, 100, 100, 10, 1, 0, 90, 0);
    EXPECT_EQ(Count(rec.log, "SetPixel"), 9u * 4 + 3);  // points 0..65: nine periods and three more on
  }
}

}  // namespace
}  // namespace kelvo
