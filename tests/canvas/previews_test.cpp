// XOR element previews and read-point marks: two passes restore the image, the size thresholds,
// the early stop while both buttons are held, the line-symbol reference points.
#include "aids_fixture.h"
#include "canvas/preview_layer.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using test::CircleElement;
using test::AidLine;
using test::AidPoint;
using test::AidsFixture;
using test::AidText;
using test::SegmentLog;

TEST(Previews, TwoPassesOfEveryFormLeaveTheImageAsItWas) {
  AidsFixture f(2.0);
  TcadBox& b = *f.box;
  // Something already on the screen under the preview.
  f.XorPen();
  b.pen.mode = PenMode::Copy;
  b.figures.SenTos(b, 0, 0, 150, 100, 1);
  const QImage before = ShownImage(b).copy();
  const std::vector<Rdata> figure = {AidLine(10, 10, 120, 80, 2), CircleElement(60, 50, 20), CircleElement(60, 50, 30, 10, 200),
                                     AidText(20, 60, 90, 70), AidPoint(30, 30, 3), AidLine(5, 90, 140, 5, 0, 2)};
  f.XorPen();
  for (int form = 0; form < 3; ++form) {
    SCOPED_TRACE(form);
    for (int pass = 0; pass < 2; ++pass) {
      f.XorPen();  // callers set the pen before every pass (a point leaves the selection colour)
      if (form == 0) b.PreviewElements(figure, 1, 0);
      else if (form == 1) b.PreviewElementsStyled(figure, 1, 0);
      else b.PreviewMemberElements(figure, 1, AidLine(0, 0, 10, 10));
      if (pass == 0) {
        EXPECT_GT(f.Changed(before), 0);
      }
    }
    EXPECT_EQ(f.Changed(before), 0);
  }
}

TEST(Previews, FiguresTooSmallToSeeAreSkippedAtTheirThresholds) {
  AidsFixture f(2.0);
  TcadBox& b = *f.box;
  SegmentLog log;
  log.Attach(b);
  // 0.4 world units are 0.8 screen millimetres at scale 2; radius 0.2 is 0.4.
  b.PreviewElements(std::vector<Rdata>{AidLine(10, 10, 10.4, 10), AidLine(20, 10, 20.3999, 10),
                                       CircleElement(50, 50, 0.2), CircleElement(60, 50, 0.1999)},
                    1, 0);
  ASSERT_EQ(log.segments.size(), 1u);
  EXPECT_EQ(log.segments[0].x1, 10);
  EXPECT_EQ(log.arcs, 1);

  // Points: drawn at scale 0.2, not below.
  for (double scale : {0.2, 0.1999}) {
    AidsFixture g(scale);
    g.box->drawSettings.FDothyouzi = true;  // points shown at every scale
    g.XorPen();
    const QImage before = ShownImage(*g.box).copy();
    g.box->PreviewElements(std::vector<Rdata>{AidPoint(100, 100, 1)}, 1, 0);
    EXPECT_EQ(g.Changed(before) > 0, scale >= 0.2) << scale;
  }
}

TEST(Previews, LineTypesOfTheGeneralAndStyledForms) {
  AidsFixture f(1.0);
  TcadBox& b = *f.box;
  SegmentLog log;
  log.Attach(b);
  const std::vector<Rdata> figure = {AidLine(10, 10, 50, 10, 0, 0), AidLine(10, 20, 50, 20, 3, 4)};
  b.PreviewElements(figure, 2, 0);
  b.PreviewElementsStyled(figure, 2, 0);
  ASSERT_EQ(log.segments.size(), 4u);
  EXPECT_EQ(log.segments[0].typ, 102);  // general: the parameter's preview type for every line
  EXPECT_EQ(log.segments[1].typ, 102);
  EXPECT_EQ(log.segments[2].typ, 102);  // styled: the parameter only where the line has no type
  EXPECT_EQ(log.segments[3].typ, 104);
}

TEST(Previews, BothButtonsHeldStopTheGeneralFormsAfterTwentyElements) {
  AidsFixture f(1.0);
  TcadBox& b = *f.box;
  SegmentLog log;
  log.Attach(b);
  std::vector<Rdata> figure;
  for (int i = 0; i < 25; ++i) figure.push_back(AidLine(10, 10 + i, 100, 10 + i));
  f.ports.buttons = ssLeft | ssRight;
  b.PreviewElements(figure, 1, 0);
  EXPECT_EQ(log.segments.size(), 20u);
  log.segments.clear();
  b.PreviewElementsStyled(figure, 1, 0);
  EXPECT_EQ(log.segments.size(), 20u);
  log.segments.clear();
  b.PreviewMemberElements(figure, 1, AidLine(0, 0, 1, 1));
  EXPECT_EQ(log.segments.size(), 25u);
  f.ports.buttons = ssLeft;  // one button only: no stop
  log.segments.clear();
  b.PreviewElements(figure, 1, 0);
  EXPECT_EQ(log.segments.size(), 25u);
}

TEST(Previews, LineSymbolLinesOfPenElevenStartAtTheReferenceLine) {
  AidsFixture f(1.0);
  TcadBox& b = *f.box;
  SegmentLog log;
  log.Attach(b);
  std::vector<Rdata> figure;
  for (int i = 0; i < 9; ++i) figure.push_back(AidLine(100, 10 + i, 150, 10 + i, 1, 1));
  figure[3] = AidLine(100, 40, 150, 40, 11, 0);
  figure[7] = AidLine(100, 70, 150, 70, 11, 0);
  b.PreviewMemberElements(figure, 1, AidLine(5, 6, 7, 8));
  ASSERT_EQ(log.segments.size(), 9u);
  EXPECT_EQ(log.segments[3].x1, 5);
  EXPECT_EQ(log.segments[3].y1, 6);
  EXPECT_EQ(log.segments[7].x1, 7);
  EXPECT_EQ(log.segments[7].y1, 8);
  EXPECT_EQ(log.segments[7].x2, 150);
  EXPECT_EQ(log.segments[4].x1, 100);
}

TEST(Previews, TextsAreFramesOnlyWhenTheirBaseLineReachesTheView) {
  AidsFixture f(1.0);
  TcadBox& b = *f.box;
  f.XorPen();
  const QImage before = ShownImage(b).copy();
  // Below the view, tall enough to reach into it, but the base line never meets it.
  Rdata below = AidText(20, -30, 80, -30);
  b.FMyMoziRetu()[1].takasa = 1000;
  b.PreviewElements(std::vector<Rdata>{below}, 1, 0);
  EXPECT_EQ(f.Changed(before), 0);
  // One end inside is enough.
  b.PreviewElements(std::vector<Rdata>{AidText(20, 30, 80000, 30)}, 1, 0);
  EXPECT_GT(f.Changed(before), 0);
}

TEST(Previews, PointModeOneDrawsInTheBackgroundColour) {
  AidsFixture f(1.0);
  TcadBox& b = *f.box;
  b.image().fill(QColor(0, 0, 0));
  b.pen = GdiPen{PenStyle::Solid, PenMode::Copy, 1, 0};
  const QImage before = ShownImage(b).copy();
  b.PreviewElements(std::vector<Rdata>{AidPoint(50, 50, 3)}, 1, 1);
  ASSERT_GT(f.Changed(before), 0);
  const int x = b.WorldToPixelX(50), y = b.WorldToPixelY(50);
  const QImage shown = ShownImage(b);
  bool white = false;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) white |= (shown.pixel(x + dx, y + dy) & 0xFFFFFF) == 0xFFFFFF;
  EXPECT_TRUE(white);
  // Afterwards the pen carries the second selection colour.
  EXPECT_EQ(b.pen.color, b.drawSettings.FSentakucol2);
}

TEST(ReadPointMark, SameKindTwiceErasesOtherKindsDoNot) {
  AidsFixture f(1.0);
  TcadBox& b = *f.box;
  const QImage before = ShownImage(b).copy();
  b.MarkHitPoint(0, 50, 50);
  EXPECT_GT(f.Changed(before), 0);
  EXPECT_EQ(b.pen.mode, PenMode::Copy);
  b.MarkHitPoint(0, 50, 50);
  EXPECT_EQ(f.Changed(before), 0);
  b.MarkHitPoint(0, 50, 50);
  b.MarkHitPoint(1, 50, 50);
  EXPECT_GT(f.Changed(before), 0);
  b.MarkHitPoint(1, 50, 50);
  b.MarkHitPoint(0, 50, 50);
  EXPECT_EQ(f.Changed(before), 0);
  // Other kinds draw nothing but are remembered, as is the point.
  b.MarkHitPoint(7, 60, 70);
  EXPECT_EQ(f.Changed(before), 0);
  EXPECT_EQ(b._MaeEnHitTyp, 7);
  EXPECT_EQ(b._ptx, 60);
  EXPECT_EQ(b._pty, 70);
  // Wholly outside the view: nothing.
  b.MarkHitPoint(0, -500, -500);
  EXPECT_EQ(f.Changed(before), 0);
}

TEST(ReadPointMark, KeepsItsScreenSizeAtEveryZoom) {
  for (double scale : {0.05, 1.0, 300.0}) {
    AidsFixture f(scale);
    TcadBox& b = *f.box;
    const QImage before = ShownImage(b).copy();
    b.MarkHitPoint(1, b.center_x, b.center_y);
    const QImage shown = ShownImage(b);
    int minX = 10000, maxX = -1;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (shown.pixel(x, y) != before.pixel(x, y)) {
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
        }
    // 2.2 screen millimetres across at 96 pixels per inch: about 8 pixels.
    EXPECT_NEAR(maxX - minX + 1, 2.2 * 96 / 25.4, 1.5) << scale;
  }
}

}  // namespace
}  // namespace kelvo
