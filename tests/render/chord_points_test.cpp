// The chord ends of partial arcs and ellipses placed from the arc drawers' own sine and cosine
// (ChordSinCos) land on the pixels the library's sine and cosine give (RenderContext::fastChords
// false): its values against long double ones, random figures in random views on the plain and
// the antialiased context, and views built so that a chord end falls exactly on a pixel edge.
#include "render/arcs.h"

#include "geometry/point_angle.h"
#include "platform/angle_units.h"

#include "render_fixture.h"
#include "support/seeded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <algorithm>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using test::RenderWorld;

using test::Seeded;

TEST(ChordTrig, SineAndCosineLieWithinTheirBound) {
  Seeded r(3);
  const long double pi = 3.141592653589793238462643383279502884L;
  double worst = 0;
  for (int i = 0; i < 400000; ++i) {
    double w;
    if (i % 4 == 0) {
      // Next to a quarter turn, where the reduction cancels most of w.
      w = double((r.Below(21) - 10) * (pi / 2)) + r.Between(-1e-6, 1e-6) * (r.Below(2) ? 1 : 1e-9);
    } else {
      w = r.Between(-16, 16);
    }
    double s, c;
    ChordSinCos(w, s, c);
    worst = std::max({worst, double(std::fabs(s - std::sin((long double)w))),
                      double(std::fabs(c - std::cos((long double)w)))});
  }
  EXPECT_LT(worst, kChordTrigError / 2);
}

struct Figure {
  ArcFigure f;
  uint8_t typ;
  ArcCopy copy;
  uint32_t color;
};

QImage DrawFigures(const std::vector<Figure>& figures, const ViewTransform& view, bool smooth, bool fast) {
  RenderWorld w(view.Fbairitu, view.width, view.height);
  w.view = view;
  w.dc.StopRecording();
  w.dc.antialiased = smooth;
  w.dc.BeginDraw();
  RenderContext rc = w.Context(smooth);
  rc.fastChords = fast;
  for (const Figure& d : figures) {
    w.dc.pen.style = PenStyle::Solid;
    w.dc.pen.color = d.color;
    DrawArc(rc, d.f, d.typ, d.copy);
  }
  w.dc.EndDraw();
  return w.image.copy();
}

int Differing(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

TEST(ChordPoints, RandomPartialFiguresShowTheLibrarysPixels) {
  for (const bool smooth : {false, true}) {
    for (uint32_t seed = 1; seed <= 24; ++seed) {
      SCOPED_TRACE(std::string(smooth ? "antialiased" : "plain") + ", seed " + std::to_string(seed));
      Seeded r(seed);
      ViewTransform v;
      v.mm = r.Between(1.5, 4);
      v.Fbairitu = std::pow(10.0, r.Between(-2, 2));
      v.width = 320, v.height = 200;
      // Views anywhere, at coordinates that are not round.
      v.left_x = r.Between(-5000, 5000) * (r.Below(2) ? 1 : 1e-3) + r.Between(0, 1) / 7;
      v.left_y = r.Between(-5000, 5000) * (r.Below(2) ? 1 : 1e-3) + r.Between(0, 1) / 11;
      const double k = v.mm * v.Fbairitu;
      v.Right_x = v.left_x + v.width / k, v.Right_y = v.left_y + v.height / k;
      const double span = v.width / k;
      std::vector<Figure> figures;
      for (int i = 0; i < 80; ++i) {
        Figure d;
        d.f.X1 = v.left_x + r.Between(-0.3, 1.3) * span;
        d.f.Y1 = v.left_y + r.Between(-0.3, 1.3) * span * 0.6;
        const double size = r.Below(6) == 0 ? r.Between(2, 40) : r.Below(3) == 0 ? r.Between(0.5, 3) : r.Between(0.005, 0.5);
        d.f.r = size * span;
        d.f.henpei = r.Below(3) == 0 ? 1 : r.Between(0.1, 3);
        d.f.katamuki = r.Below(3) == 0 ? 0 : r.Between(-360, 360);
        if (r.Below(6) == 0) {
          d.f.s_kaku = d.f.e_kaku = 0;  // whole: the drawers' own table, or the view's window on it
        } else {
          d.f.s_kaku = r.Between(0, 360), d.f.e_kaku = r.Between(0, 360);
          if (r.Below(4) == 0) d.f.s_kaku = r.Between(300, 360), d.f.e_kaku = r.Between(0, 60);
        }
        d.typ = uint8_t(r.Below(3) == 0 ? 1 : 1 + r.Below(9));
        const int c = r.Below(4);
        d.copy = smooth ? (c < 2 ? ArcCopy::Arcd2d : ArcCopy::RedrawD2D) : (c == 0 ? ArcCopy::Arcdd : ArcCopy::Arcd);
        d.color = 0x00010101u * uint32_t(r.Below(200)) + uint32_t(r.Below(50));
        figures.push_back(d);
      }
      const QImage fast = DrawFigures(figures, v, smooth, true);
      const QImage model = DrawFigures(figures, v, smooth, false);
      EXPECT_EQ(Differing(fast, model), 0);
      EXPECT_NE(model, RenderWorld(v.Fbairitu, v.width, v.height).image);
    }
  }
}

// Where a partial circle's or ellipse's chord end lies, by the library's sine and cosine (a second
// reading of the drawers' chord point, written here on its own).
void ModelPoint(const ArcFigure& f, double t, double& x, double& y) {
  const double w = NormalizeAngle(t) * kDegToRad;
  double lx = f.r * std::cos(w), ly = f.r * f.henpei * std::sin(w);
  if (std::fabs(f.katamuki) > 0.0001) {
    const double s = std::sin(f.katamuki * kDegToRad), c = std::cos(f.katamuki * kDegToRad);
    const double tx = lx * c - ly * s, ty = lx * s + ly * c;
    lx = tx, ly = ty;
  }
  x = f.X1 + lx, y = f.Y1 + ly;
}

// Views whose left and bottom sides are set so that one chord end lies exactly on a pixel edge
// (its device column and row come out as whole numbers), with the figure near the origin and
// pixels fine enough that a sine or cosine (of the parameter or the tilt) an ulp away from the
// library's moves the point to the pixel before: every chord end still takes the library's pixel
// and side of the near bounds, on partial and whole figures.
TEST(ChordPoints, ChordEndsOnAPixelEdgeTakeTheLibrarysPixel) {
  Seeded r(41);
  int onEdge = 0;
  for (int round = 0; round < 20000; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ArcFigure f;
    f.X1 = r.Below(3) == 0 ? 0 : r.Between(-3, 3), f.Y1 = r.Below(3) == 0 ? 0 : r.Between(-3, 3);
    f.r = r.Between(1, 8);
    f.henpei = r.Below(2) ? 1 : r.Between(0.3, 2);
    f.katamuki = r.Below(2) ? 0 : r.Between(-360, 360);
    f.s_kaku = r.Between(-360, 720);
    const double sweep = r.Between(0.5, 359.5);
    const int G = 1 + r.Below(40);
    // A whole figure's points come from the drawers' table of the library's values, placed exactly,
    // turned or not.
    const bool whole = r.Below(3) == 0;
    double x, y;
    const int at = r.Below(G + 1);
    ModelPoint(f, whole ? at * 360.0 / G : f.s_kaku + at * sweep / G, x, y);
    ViewTransform v;
    v.mm = 2, v.Fbairitu = std::ldexp(1.0, r.Below(14)), v.width = v.height = 1000;
    const double k = v.mm * v.Fbairitu;  // a power of two: the device values below are exact
    v.left_x = x - r.Below(int(std::min(1000.0, 0.4 * k) + 1)) / k;
    v.left_y = y - r.Below(int(std::min(1000.0, 0.4 * k) + 1)) / k;
    v.Right_x = v.left_x + v.width / k, v.Right_y = v.left_y + v.height / k;
    const double u = k * (x - v.left_x), w = k * (y - v.left_y);
    onEdge += u == std::floor(u) && w == std::floor(w);
    const double m = r.Below(2) ? 0 : x - v.left_x;  // the near bounds through the point, too
    std::vector<QPoint> fast(size_t(G) + 1), model(size_t(G) + 1);
    std::vector<char> fastNear(size_t(G) + 1), modelNear(size_t(G) + 1);
    ChordEnds(f, f.r, sweep, G, whole, v, m, true, fast.data(), fastNear.data());
    ChordEnds(f, f.r, sweep, G, whole, v, m, false, model.data(), modelNear.data());
    ASSERT_EQ(fast, model);
    ASSERT_EQ(fastNear, modelNear);
    ASSERT_EQ(model[size_t(at)], QPoint(v.WorldToPixelX(x), v.WorldToPixelY(y)));
  }
  // Most chosen ends do lie on an edge: the subtraction is exact when the coordinates are close.
  EXPECT_GT(onEdge, 20000 / 2);
}

}  // namespace
}  // namespace kelvo
