// The arc drawers: size measures and chord counts, the whole-figure and partial-figure view
// windows, and the drawing of the chords solid or with the per-pixel dash engine.
#include "render/arcs.h"

#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"
#include "render/line_types.h"
#include "platform/angle_units.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace kelvo {

void ChordSinCos(double w, double& s, double& c) {
  // w = q * pi/2 + r with |r| <= pi/4 (and a hair): q * kPio2Hi is exact for the quarter turns
  // asked for, and kPio2Lo carries the rest of pi/2, so r is found to within an ulp.
  constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
  constexpr double kPio2Hi = 0x1.921fb544p+0;        // pi/2 to 33 bits
  constexpr double kPio2Lo = 0x1.0b4611a626331p-34;  // pi/2 - kPio2Hi
  const double q = std::nearbyint(w * kTwoOverPi);
  const double r = (w - q * kPio2Hi) - q * kPio2Lo;
  const double z = r * r;
  // The Taylor series to the 17th and 18th powers: the first term left out is below 1e-17 here.
  const double sr =
      r + r * z *
              (-1.0 / 6 +
               z * (1.0 / 120 +
                    z * (-1.0 / 5040 +
                         z * (1.0 / 362880 +
                              z * (-1.0 / 39916800 +
                                   z * (1.0 / 6227020800.0 + z * (-1.0 / 1307674368000.0 + z * (1.0 / 355687428096000.0))))))));
  const double cr =
      1.0 + z * (-0.5 +
                 z * (1.0 / 24 +
                      z * (-1.0 / 720 +
                           z * (1.0 / 40320 +
                                z * (-1.0 / 3628800 +
                                     z * (1.0 / 479001600.0 +
                                          z * (-1.0 / 87178291200.0 +
                                               z * (1.0 / 20922789888000.0 + z * (-1.0 / 6402373705728000.0)))))))));
  switch (static_cast<int>(q) & 3) {
    case 0: s = sr, c = cr; break;
    case 1: s = cr, c = -sr; break;
    case 2: s = -sr, c = -cr; break;
    default: s = -cr, c = sr; break;
  }
}

namespace {

// The angular half-width of the view seen from the centre: the largest folded difference between
// the view centre's direction and a corner's.
double HalfWidth(const WorldBox& b, double cx, double cy, double U) {
  const double corners[4][2] = {{b.left_x, b.left_y}, {b.left_x, b.Right_y}, {b.Right_x, b.Right_y}, {b.Right_x, b.left_y}};
  double W = 0;
  for (const auto& c : corners) {
    double d = std::fabs(AngleOfVector(cx, cy, c[0], c[1]) - U);
    if (d > 180) d = 360 - d;
    W = std::max(W, d);
  }
  return W;
}

bool InView(const WorldBox& b, double x, double y, bool strict) {
  const double xlo = std::min(b.left_x, b.Right_x), xhi = std::max(b.left_x, b.Right_x);
  const double ylo = std::min(b.left_y, b.Right_y), yhi = std::max(b.left_y, b.Right_y);
  if (strict) return b.left_x < x && x < b.Right_x && b.left_y < y && y < b.Right_y;
  return xlo <= x && x <= xhi && ylo <= y && y <= yhi;
}

// The redraw's own shortcut: flattening within 0.001 of 1 and an ellipse through the device
// corners of the circle's box.
bool RedrawShortcut(RenderContext& rc, const ArcFigure& f, uint8_t typ) {
  if (typ != 1 && typ != 2) return false;
  if (std::fabs(f.henpei - 1) > 0.001) return false;
  const double d = std::fabs(f.s_kaku - f.e_kaku);
  if (!(d < 0.001 || std::fabs(d - 360) < 0.001)) return false;
  rc.dc.brush.style = BrushStyle::Clear;
  rc.dc.pen.style = typ == 1 ? PenStyle::Solid : PenStyle::Dash;
  rc.dc.Ellipse(rc.X(f.X1 - f.r), rc.Y(f.Y1 + f.r), rc.X(f.X1 + f.r), rc.Y(f.Y1 - f.r));
  return true;
}

// The world bounds within which a chord end counts as near the view.
struct NearBounds {
  double left, right, bottom, top;
};

// The chord points of one figure, as EllipsePointAtParam gives them (the same operations in the
// same order), with the sine and cosine of the tilt found once for the figure, not per point: the
// library's when a point is placed exactly, ChordSinCos's when it is placed fast (see FastAt).
class ChordPoints {
 public:
  ChordPoints(const ArcFigure& f, double r)
      : rx_(r), ry_(r * f.henpei), cx_(f.X1), cy_(f.Y1), tilt_(f.katamuki * kDegToRad),
        turned_(std::fabs(f.katamuki) > 0.0001) {
    // How far a point placed from ChordSinCos's values may lie from the one placed from the
    // library's: both within kChordTrigError (the library's within an ulp) of the true sines and
    // cosines of the parameter and the tilt, times the semi-axes, plus the roundings of the
    // products and sums, which stay within a few ulps of the largest term. The factor leaves
    // three times what that comes to.
    slack_ = 1e-14 * (std::fabs(cx_) + std::fabs(cy_) + std::fabs(rx_) + std::fabs(ry_)) + 1e-300;
    bounded_ = std::isfinite(slack_) && (!turned_ || std::fabs(tilt_) <= 16);
    if (turned_ && bounded_) ChordSinCos(tilt_, fastS_, fastC_);
  }
  // Whether points may be placed fast: the slack and the tilt are within the bounds the interval
  // tests rest on.
  bool Bounded() const { return bounded_; }
  void At(double t, double& x, double& y) const { Place(UnitPoint(t), x, y); }
  // The point at a cosine and sine of the parameter already found (see UnitPoint).
  void Place(const std::pair<double, double>& unit, double& x, double& y) const {
    if (turned_ && !exactTilt_) {
      s_ = std::sin(tilt_), c_ = std::cos(tilt_);
      exactTilt_ = true;
    }
    PlaceTurned(unit, s_, c_, x, y);
  }
  // The cosine and sine of the parameter t (degrees).
  static std::pair<double, double> UnitPoint(double t) {
    const double w = NormalizeAngle(t) * kDegToRad;
    return {std::cos(w), std::sin(w)};
  }
  // The parameter's cosine and sine by ChordSinCos; false when t is too far out for it.
  static bool FastUnit(double t, std::pair<double, double>& unit) {
    const double w = NormalizeAngle(t) * kDegToRad;
    if (!(std::fabs(w) <= 16)) return false;
    ChordSinCos(w, unit.second, unit.first);
    return true;
  }
  // The device pixel of the point at `unit` (the parameter's cosine and sine, ChordSinCos's or
  // the library's) and whether it lies strictly inside `near`, as Place followed by the view's
  // pixel functions gives them with the library's values, told from the fast ones: the point
  // Place gives lies within the slack of this one, and the pixel functions and the bounds' tests
  // are monotone, so where both ends of that interval give the same pixel and the same answers,
  // so does Place's point. False, nothing set, where they differ (a point within a hair of a pixel
  // edge or a bound): the caller then places it exactly.
  bool FastAt(const std::pair<double, double>& unit, const ViewTransform& v, const NearBounds& near, QPoint& pixel,
              char& inside) const {
    double x, y;
    PlaceTurned(unit, fastS_, fastC_, x, y);
    const double xl = x - slack_, xh = x + slack_, yl = y - slack_, yh = y + slack_;
    const int32_t X = v.WorldToPixelX(xl), Y = v.WorldToPixelY(yl);
    if (X != v.WorldToPixelX(xh) || Y != v.WorldToPixelY(yh)) return false;
    const bool a = near.left < xl, b = xl < near.right, c = near.bottom < yl, d = yl < near.top;
    if (a != (near.left < xh) || b != (xh < near.right) || c != (near.bottom < yh) || d != (yh < near.top))
      return false;
    pixel = QPoint(X, Y);
    inside = a && b && c && d;
    return true;
  }

 private:
  void PlaceTurned(const std::pair<double, double>& unit, double s, double c, double& x, double& y) const {
    double lx = rx_ * unit.first;
    double ly = ry_ * unit.second;
    if (turned_) {
      const double tx = lx * c - ly * s;
      const double ty = lx * s + ly * c;
      lx = tx;
      ly = ty;
    }
    x = cx_ + lx;
    y = cy_ + ly;
  }

  double rx_, ry_, cx_, cy_, tilt_;
  bool turned_;
  mutable bool exactTilt_ = false;
  mutable double s_ = 0, c_ = 1;   // the library's sine and cosine of the tilt, once asked for
  double fastS_ = 0, fastC_ = 1;   // ChordSinCos's
  double slack_ = 0;
  bool bounded_ = false;
};

}  // namespace

void ChordEnds(const ArcFigure& f, double r, double sweep, int G, bool whole, const ViewTransform& view, double m,
               bool fast, QPoint* points, char* nearby) {
  const ChordPoints chord(f, r);
  const std::pair<double, double>* units = whole ? WholeFigureUnits(G).data() : nullptr;
  // The bounds and the view in locals: the stores into the lists could otherwise alias them, and
  // each would be read again for every point.
  const NearBounds bounds{view.left_x - m, view.Right_x + m, view.left_y - m, view.Right_y + m};
  const ViewTransform device = view;
  // A whole figure's points come from a table of the library's values: placing fast would save no
  // more than the one sine and cosine of its tilt, at the price of the interval tests at every
  // point.
  fast = fast && !whole && chord.Bounded();
  for (int i = 0; i <= G; ++i) {
    const double t = units ? 0 : f.s_kaku + i * sweep / G;
    std::pair<double, double> unit;
    if (fast && ChordPoints::FastUnit(t, unit) && chord.FastAt(unit, device, bounds, points[i], nearby[i])) continue;
    double x, y;
    if (units) chord.Place(units[i], x, y);
    else chord.At(t, x, y);
    nearby[i] = bounds.left < x && x < bounds.right && bounds.bottom < y && y < bounds.top;
    points[i] = QPoint(device.WorldToPixelX(x), device.WorldToPixelY(y));
  }
}

const std::vector<std::pair<double, double>>& WholeFigureUnits(int G) {
  static thread_local std::vector<std::vector<std::pair<double, double>>> tables;
  if (size_t(G) >= tables.size()) tables.resize(size_t(G) + 1);
  std::vector<std::pair<double, double>>& units = tables[size_t(G)];
  if (units.empty()) {
    units.resize(size_t(G) + 1);
    for (int i = 0; i <= G; ++i) units[size_t(i)] = ChordPoints::UnitPoint(i * 360.0 / G);
  }
  return units;
}

namespace {

// The figure's box (centre +- its larger semi-axis) lies wholly beyond one side of what the
// device shows, widened by two pixels: no chord of it can reach a pixel. Only for the plain flavour
// with its identity transform and one-pixel pen; false whenever a value is not a number.
bool BeyondDevice(const RenderContext& rc, const ArcFigure& f) {
  const DeviceContext& dc = rc.dc;
  if (dc.antialiased || !dc.Transform().isIdentity() || dc.pen.width > 1) return false;
  const ViewTransform& v = rc.view;
  const double k = v.mm * v.Fbairitu;
  if (!(k > 0)) return false;
  const QSize image = dc.ImageSize();
  const double W = std::max(image.width(), v.width);  // an absent image reads as -1
  const double H = std::max(image.height(), v.height);
  const double reach = std::fabs(f.r) * std::max(1.0, std::fabs(f.henpei));
  const double px = 2 / k;
  const double xlo = v.left_x - px, xhi = v.left_x + (W + 2) / k;
  const double ylo = v.left_y + (v.height - H - 2) / k, yhi = v.left_y + (v.height + 2) / k;
  return f.X1 + reach < xlo || f.X1 - reach > xhi || f.Y1 + reach < ylo || f.Y1 - reach > yhi;
}

}  // namespace

double ParamAngleOfDirection(double theta, double henpei) {
  theta = WrapAngle360(theta);
  const double q = std::trunc(theta / 90);
  const double phi = (theta - 90 * q) * kPi / 180;
  const double C = (int64_t(q) % 2 == 0) ? std::atan2(std::sin(phi), henpei * std::cos(phi))
                                          : std::atan2(henpei * std::sin(phi), std::cos(phi));
  return WrapAngle360(90 * q + C * 180 / kPi);
}

bool EllipseShortcut(RenderContext& rc, double X1, double Y1, double r, double henpei, double s_kaku,
                     double e_kaku, uint8_t typ) {
  if (typ != 1 && typ != 2) return false;
  if (henpei != 1) return false;
  if (!(std::fabs(s_kaku - e_kaku) < 0.001 || std::fabs(s_kaku - e_kaku - 360) < 0.001)) return false;
  rc.dc.brush.style = BrushStyle::Clear;
  rc.dc.pen.style = typ == 1 ? PenStyle::Solid : rc.d2d ? PenStyle::Dash : PenStyle::Dot;
  rc.dc.Ellipse(rc.X(X1 - r), rc.Y(Y1 - r), rc.X(X1 + r), rc.Y(Y1 + r));
  return true;
}

double ArcScreenLength(const ArcFigure& f, double F) {
  const double r = f.r;
  const bool wholeForL = std::fabs(f.e_kaku - f.s_kaku) < 1e-4 || std::fabs(f.e_kaku - f.s_kaku) == 360;
  double L = 2 * kPi * r;
  if (!wholeForL) {
    const double a = f.e_kaku > f.s_kaku ? f.e_kaku - f.s_kaku : 360 - std::fabs(f.e_kaku - f.s_kaku);
    L = a / 360 * kPi * r * 2;
  }
  return std::fabs(1.2 * L * F);
}

// Only a figure of 900 screen millimetres and more takes the chords facing the view's centre.
bool ArcChordsFollowView(const ArcFigure& f, double F) { return !(ArcScreenLength(f, F) < 900); }

void DrawArc(RenderContext& rc, const ArcFigure& fig, uint8_t typ, ArcCopy copy) {
  ArcFigure f = fig;
  const double F = rc.view.Fbairitu;
  const double r = f.r;
  if (copy == ArcCopy::Arcd && r * F < 0.4) return;
  const double M = ArcScreenLength(f, F);
  const double Dp = std::fabs(double(rc.X(f.X1 - r)) - rc.X(f.X1 + r));
  const double E = std::min(M, 2 * r);
  const WorldBox view = rc.ViewBox();
  const double Ften = 0.1 * std::fabs(view.Right_y - view.left_y);
  if (Dp < 1.2) return;
  if (M < 0.6 && F < 1) return;

  auto shortcut = [&] {
    if (copy == ArcCopy::RedrawD2D) return RedrawShortcut(rc, f, typ);
    return EllipseShortcut(rc, f.X1, f.Y1, r, f.henpei, f.s_kaku, f.e_kaku, typ);
  };
  const bool big = Ften > E;  // the figure is small against the view
  int G = big ? 18 : 100;
  bool trySc = true;
  if (M >= 0.6 && M < 2) G = copy == ArcCopy::Arcd2d ? (big ? 8 : 14) : 8;
  else if (M >= 2 && M < 50) G = 14;
  else if (M >= 50 && M < 100) G = big ? 18 : 22;
  else if (M >= 100 && M < 300) G = big ? 18 : 30;
  else if (M >= 300 && M < 500) G = big ? 18 : 38;
  else if (M >= 500 && M < 700) G = big ? 18 : 50;
  else if (M >= 700 && M < 900) G = big ? 18 : 70, trySc = false;
  else trySc = false;
  if (trySc && shortcut()) return;
  // The copy buffer's drawing visits every record, also those beyond the view: such a figure is
  // left before its chords are computed, with the stop test its chord loop makes and the dash
  // type it sets.
  if (copy == ArcCopy::Arcdd && BeyondDevice(rc, f)) {
    const bool solid = typ == 1 || typ == 10 || typ == 20;
    if (solid ? M > 900 : SetArcDash(rc, typ)) rc.StopByButtons();
    return;
  }

  auto sweepOf = [](double s, double e) { return e >= s ? std::fabs(e - s) : std::fabs(e + 360 - s); };
  double sweep = sweepOf(f.s_kaku, f.e_kaku);
  const double N = M / 1000;
  bool whole = sweep <= 0.001 || std::fabs(sweep - 360) < 0.001;
  const bool circle = std::fabs(f.henpei - 1) <= 0.001;
  const double cx = (view.left_x + view.Right_x) / 2, cy = (view.left_y + view.Right_y) / 2;
  if (G == 100 && N >= 5 && whole) {
    const double U = AngleOfVector(f.X1, f.Y1, cx, cy);
    const double W = HalfWidth(view, f.X1, f.Y1, U);
    if (copy == ArcCopy::RedrawD2D && !circle) G = N > 50 ? 20 : 60;
    else if (E > Ften) G = N <= 50 ? 60 : (circle && (copy == ArcCopy::Arcd2d || copy == ArcCopy::RedrawD2D) ? 20 : 40);
    if (circle) {
      f.s_kaku = U - 1.2 * W - f.katamuki;
      f.e_kaku = U + 1.2 * W - f.katamuki;
    } else {
      const double T = ParamAngleOfDirection(U - f.katamuki, f.henpei);
      const double Z = NormalizeAngle(T + f.katamuki);
      f.s_kaku = NormalizeAngle(Z - 3 * W - f.katamuki);
      f.e_kaku = NormalizeAngle(Z + 3 * W - f.katamuki);
    }
    sweep = sweepOf(f.s_kaku, f.e_kaku);
    whole = false;
  } else if (G == 100 && N >= 20 && sweep > 0.001 && sweep < 359.999) {
    const double U = AngleOfVector(f.X1, f.Y1, cx, cy);
    double p1x, p1y, p2x, p2y;
    EllipsePointAtParam(f.s_kaku, f.katamuki, r, r * f.henpei, f.X1, f.Y1, p1x, p1y);
    EllipsePointAtParam(f.e_kaku, f.katamuki, r, r * f.henpei, f.X1, f.Y1, p2x, p2y);
    const bool strict = copy == ArcCopy::RedrawD2D;
    int flag = 0;
    bool pass = false;
    if (InView(view, p1x, p1y, strict)) flag = 1, pass = true;
    else if (InView(view, p2x, p2y, strict)) flag = 2, pass = true;
    else {
      double a1, a2;
      if (!circle) {
        a1 = AngleOfVector(f.X1, f.Y1, p1x, p1y);
        a2 = AngleOfVector(f.X1, f.Y1, p2x, p2y);
      } else {
        a1 = WrapAngle360(f.katamuki + f.s_kaku);
        a2 = WrapAngle360(f.katamuki + f.e_kaku);
      }
      pass = a2 >= a1 ? (a1 <= U && U <= a2) : (U >= a1 || U <= a2);
    }
    if (pass) {
      const double W = HalfWidth(view, f.X1, f.Y1, U);
      double a, b;
      if (circle) {
        const double D = 1.8 * W;
        if (E > Ften) G = N <= 50 ? 60 : 40;
        a = NormalizeAngle(U - D - f.katamuki);
        b = NormalizeAngle(U + D - f.katamuki);
        if (flag == 1) a = f.s_kaku, b = NormalizeAngle(f.s_kaku + D);
        if (flag == 2) a = NormalizeAngle(f.e_kaku - D), b = f.e_kaku;
      } else {
        const double D = 3 * W;
        if (E > Ften) G = 60;
        const double T = ParamAngleOfDirection(U - f.katamuki, f.henpei);
        const double Z = NormalizeAngle(T + f.katamuki);
        a = NormalizeAngle(Z - D - f.katamuki);
        b = NormalizeAngle(Z + D - f.katamuki);
      }
      const double S = NormalizeAngle(f.s_kaku + f.katamuki), Ee = NormalizeAngle(f.e_kaku + f.katamuki);
      const double A = NormalizeAngle(a + f.katamuki), B = NormalizeAngle(b + f.katamuki);
      if (circle && S <= Ee) {
        if (S <= A && S <= B) f.s_kaku = a;
        const double S2 = NormalizeAngle(f.s_kaku + f.katamuki);
        if (S2 <= B && B <= Ee) f.e_kaku = b;
      } else if (circle) {
        if (A >= S || A <= Ee) f.s_kaku = a;
        if (B <= Ee || B >= S) f.e_kaku = b;
      } else if (S <= Ee) {
        if (S < A && S < B) f.s_kaku = a;
        if (Ee > A && Ee > B) f.e_kaku = b;
      } else {
        if (S < A || S > B) f.s_kaku = a;
        if (Ee < A || Ee > B) f.e_kaku = b;
      }
      sweep = sweepOf(f.s_kaku, f.e_kaku);
    }
  }

  // The points and whether each lies near the view.
  // Reused from call to call: figures are drawn by the thousand in a redraw.
  static thread_local std::vector<QPoint> pts;
  static thread_local std::vector<char> near;
  pts.resize(size_t(G) + 1);
  near.resize(size_t(G) + 1);
  ChordEnds(f, r, sweep, G, whole, rc.view, 90 / F, rc.fastChords, pts.data(), near.data());
  DeviceContext& dc = rc.dc;
  const bool abortable = copy == ArcCopy::Arcdd;
  if (typ == 1 || typ == 10 || typ == 20) {
    if (M <= 900) {
      dc.Polyline(pts);
      return;
    }
    dc.MoveTo(pts[0].x(), pts[0].y());
    for (int i = 0; i < G; ++i) {
      if (abortable && rc.StopByButtons()) return;
      const QPoint q = pts[size_t(i) + 1];
      if (near[size_t(i)]) dc.LineTo(q.x(), q.y());
      else dc.MoveTo(q.x(), q.y());
    }
    return;
  }
  if (!SetArcDash(rc, typ)) return;
  if (DashPeriod(rc.dash, typ) > 0) return StepArcChords(rc, pts.data(), near.data(), G, abortable);
  // A pattern without length: drawn solid.
  for (int i = 0; i < G; ++i) {
    if (abortable && rc.StopByButtons()) return;
    const QPoint p = pts[size_t(i)], q = pts[size_t(i) + 1];
    if (!near[size_t(i)]) {
      dc.MoveTo(q.x(), q.y());
    } else {
      dc.MoveTo(p.x(), p.y());
      dc.LineTo(q.x(), q.y());
    }
  }
}

void Arcd(RenderContext& rc, const ArcFigure& f, uint8_t typ) {
  DrawArc(rc, f, typ, rc.d2d ? ArcCopy::Arcd2d : ArcCopy::Arcd);
}

void ArcdWideSolid(RenderContext& rc, const ArcFigure& f, uint8_t typ) {
  if (rc.d2d) {
    if (f.r < 1e-5) return;
    rc.dc.pen.style = PenStyle::Solid;
    DrawArc(rc, f, typ, ArcCopy::Arcd2d);
    return;
  }
  const double Dp = std::fabs(double(rc.X(f.X1 - f.r)) - rc.X(f.X1 + f.r));
  if (Dp >= 1200) {
    if (typ >= 2 && typ <= 9) rc.dc.pen.style = PenStyle::Solid;
    else if (typ != 1 && typ != 10) return;
  }
  DrawArc(rc, f, typ, ArcCopy::Arcd);
}

}  // namespace kelvo
