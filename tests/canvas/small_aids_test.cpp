// The small aids: picked-point marks, the view-extent classifier, held views with the text
// search, and path capture.
#include "aids_fixture.h"

#include "canvas/path_capture.h"
#include "render/view_extent.h"
#include "canvas_fixture.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using test::AidsFixture;

TEST(PickedPoints, ClicksSwitchPointsOnAndOffWithinTheTolerance) {
  Tten_drawobj t;
  EXPECT_EQ(t.Add(10, 10), 0);
  EXPECT_EQ(t.Add(10.0005, 9.9995), 1);
  EXPECT_FALSE(t.Fza[0].del_han);
  EXPECT_EQ(t.Add(10, 10), 2);
  EXPECT_EQ(t.Add(10.001, 10), 0);  // exactly 0.001 apart: a new point
  EXPECT_EQ(t.LastNo, 2);
  // Two points 0.0015 apart, both flipped by a click between them; the later one's result counts.
  Tten_drawobj u;
  u.Add(0, 0);
  u.Add(0.0015, 0);
  u.Add(0.0015, 0);  // the second is off now
  EXPECT_EQ(u.Add(0.00075, 0), 2);
  EXPECT_FALSE(u.Fza[0].del_han);
  EXPECT_TRUE(u.Fza[1].del_han);
  u.cls();
  EXPECT_EQ(u.LastNo, 0);
  EXPECT_TRUE(u.Fza.empty());
}

// Classifies the closed box outline (x1, y1)-(x2, y2) against the view 0..100 x 0..50.
int Classify(TZukeiHaninaiobj& z, double x1, double y1, double x2, double y2) {
  z.cls();
  for (auto [x, y] : {std::pair{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}}) z.Add(x, y);
  z.KeiSan(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
  return z.BetuSakuga;
}

TEST(ViewExtent, OutsideInsideCoveringAndPartly) {
  TZukeiHaninaiobj z(0, 0, 100, 50, 640, 480, 0);
  EXPECT_EQ(Classify(z, 100, 0, 150, 50), -1);  // touching along an edge
  EXPECT_EQ(Classify(z, 0, 0, 100, 50), 0);     // the view itself
  EXPECT_EQ(Classify(z, 50, 20, 150, 30), 0);   // partly inside
  EXPECT_TRUE(z.ZukeiPoints.empty());
  EXPECT_EQ(Classify(z, -10, -10, 200, 200), 1);  // covers the view
  EXPECT_EQ(z.ZukeiPoints, (std::vector<QPoint>{{0, 0}, {0, 480}, {640, 480}, {640, 0}}));
  // Surrounding the view but with its right side beyond the reach of the test segment.
  EXPECT_EQ(Classify(z, -10, -10, 90000, 200), -1);
  // After cls the next figure is classified from its own points.
  EXPECT_EQ(Classify(z, 20, 20, 30, 30), 0);
  EXPECT_EQ(z._Kazu, 5);
}

TEST(ViewExtent, ATurnedViewTestsItsAxisParallelBox) {
  TZukeiHaninaiobj z(10, 20, 110, 70, 640, 480, 90);
  EXPECT_NEAR(z.Dleft_x, 10, 1e-9);
  EXPECT_NEAR(z.DRight_x, 60, 1e-9);
  EXPECT_NEAR(z.Dleft_y, -80, 1e-9);
  EXPECT_NEAR(z.DRight_y, 20, 1e-9);
}

TEST(ViewExtent, AStretchedPictureIsDrawnUnlessItsBoxLiesOutsideTheView) {
  struct Case {
    const char* what;
    double x1, y1, x2, y2;
    double px, py;  // a world point that shows the picture when it was drawn
    bool drawn;
  } cases[] = {
      {"inside", 0, 0, 40, 20, 20, 10, true},
      {"covering the whole view", -1000, -1000, 1000, 1000, 20, 10, true},
      {"beyond the right edge", 400, 0, 500, 20, 20, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::CanvasFixture f;
    TcadBox& b = *f.box;
    b.mm = 4.0;
    b.Fbairitu = 0.25;
    b.left_x = -300, b.left_y = -200, b.Right_x = 340, b.Right_y = 280;
    QImage target(640, 480, QImage::Format_RGB32);
    target.fill(Qt::white);
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    {
      DeviceContext dc(&target);
      b.StretchDrawd2d(c.x1, c.y1, c.x2, c.y2, picture, dc);
    }
    EXPECT_EQ(target.pixel(b.WorldToPixelX(c.px), b.WorldToPixelY(c.py)) == QColor(Qt::red).rgb(), c.drawn);
    // Nothing beyond a box inside the view.
    if (c.x2 < 100) { EXPECT_EQ(target.pixel(b.WorldToPixelX(c.x2 + 20), b.WorldToPixelY(c.y1)), QColor(Qt::white).rgb()); }
  }
}

TEST(HeldViews, HoldStoresAndTheSearchBuildsViewsOfFoundTexts) {
  AidsFixture f(1.0);
  TcadBox& b = *f.box;
  b.MResize();
  Tdrawinp& store = b.MyDraw1();
  store.FStrList = {QString(), QStringLiteral("平面図"), QStringLiteral("立面図 A"), QStringLiteral("Abc")};
  const auto text = [&](int s, double x1, double x2, uint8_t lay) {
    Rdata d = test::AidText(x1, 100, x2, 100);
    d.s = s;
    d.lay = lay;
    store.Fdata.push_back(d);
  };
  store.FRead_Check.fill(2);
  text(1, 10, 30, 0);
  text(2, 50, 250, 0);
  text(3, 60, 70, 0);
  text(1, 90, 95, 5);
  store.FRead_Check[LayerIndex(0, 5)] = 0;
  QStringList hits = {QStringLiteral("kept")};
  b.TextKensaku_input(QString(), hits, 40, 0);
  EXPECT_EQ(hits, QStringList{QStringLiteral("kept")});
  b.TextKensaku_input(QStringLiteral("  平面図 "), hits, 40, 0);
  ASSERT_EQ(hits.size(), 1);  // the hidden layer's text is no hit
  QStringList v = hits[0].split(QLatin1Char(','));
  ASSERT_EQ(v.size(), 7);
  EXPECT_NEAR(v[5].toDouble() - v[3].toDouble(), 80, 1e-6);  // 2 × _haba wide
  EXPECT_NEAR(v[1].toDouble(), 20, 1e-9);
  b.TextKensaku_input(QStringLiteral("図"), hits, 40, 1);
  ASSERT_EQ(hits.size(), 2);
  v = hits[1].split(QLatin1Char(','));
  EXPECT_NEAR(v[5].toDouble() - v[3].toDouble(), 200, 1e-6);  // as wide as the frame line
  b.TextKensaku_input(QStringLiteral("abc"), hits, 40, 0);
  EXPECT_TRUE(hits.isEmpty());  // letter case matters

  // With the hold on, showing a hit moves the held view too, so a fit returns to it.
  b.FView_hani_Kotei = true;
  v = QStringLiteral("2,20,100,0,50,40,150").split(QLatin1Char(','));
  b.TextKensaku_output(2, 20, 100, 0, 50, 40, 150);
  b.bai_kei(0.98, false);
  EXPECT_EQ(b.Fbairitu, 2);
  EXPECT_EQ(b.left_x, 0);
  // Switching the hold on after a pan keeps the view of the last zoom.
  b.FView_hani_Kotei = false;
  b.ZoomToBox(0, 100, 200, 0);
  const double heldLeft = b.H_Left_x;
  b.PanBy(30, 0);
  b.FView_hani_Kotei = true;
  b.Ldbai_keisanKotei();
  EXPECT_EQ(b.H_Left_x, heldLeft);
  double s, cx, cy, l, bo, r, t;
  b.Ldbai_koteiinput(s, cx, cy, l, bo, r, t);
  EXPECT_EQ(l, heldLeft + 30);
  b.Ldbai_koteioutput(3, 1, 2, 3, 4, 5, 6);
  EXPECT_EQ(b.H_Right_y, 6);
  EXPECT_EQ(b.left_x, heldLeft + 30);
}

TEST(PathCapture, PathsRoundTripThroughStreamsAndDeviceContexts) {
  TPath p;
  p.Add({QPoint(1, 2), ptMoveTo, false});
  p.Add({QPoint(10, 2), ptLineTo, false});
  p.Add({QPoint(10, 20), ptLineTo, true});
  p.SetPoint(0, {QPoint(1, 2), ptMoveTo, true});
  EXPECT_EQ(p.PathInfo.Types[0], 7);
  EXPECT_THROW(p.GetPoint(3), EPathError);
  EXPECT_THROW(p.SetPoint(-1, {}), EPathError);
  BinaryWriter w;
  p.SaveToStream(w);
  EXPECT_EQ(w.data().size(), 4 + 3 * 8 + 3);
  TPath q;
  BinaryReader r(w.data());
  ASSERT_TRUE(q.LoadFromStream(r));
  EXPECT_EQ(q.PathInfo.Points, p.PathInfo.Points);
  EXPECT_EQ(q.PathInfo.Types, p.PathInfo.Types);
  // A count the stream cannot hold leaves the path as it was.
  BinaryWriter bad;
  bad.i32(1000000);
  BinaryReader br(bad.data());
  EXPECT_FALSE(q.LoadFromStream(br));
  EXPECT_EQ(q.Count(), 3);

  // A device context without a path gives an empty path; with one, its points.
  QImage image(50, 50, QImage::Format_RGB32);
  DeviceContext dc(&image);
  q.LoadFromCanvas(dc);
  EXPECT_EQ(q.Count(), 0);
  EXPECT_TRUE(q.PathInfo.Points.empty());
  p.CreatePath(dc);
  q.LoadFromCanvas(dc);
  ASSERT_EQ(q.Count(), 3);
  EXPECT_EQ(q.GetPoint(2).Point, QPoint(10, 20));
  EXPECT_EQ(q.GetPoint(1).Figure, ptLineTo);
  EXPECT_TRUE(q.GetPoint(2).CloseFigure);
}

}  // namespace
}  // namespace kelvo
