// The box kinds of the continuous drawing: ruled tables whose height snaps to whole rows,
// rectangles (free, sized, shifted, nested) and crosses between picked points.
#include "calc_objects/continuous/continuous_drawing.h"

#include "calc_objects/continuous/continuous_parts.h"
#include "geometry/point_angle.h"

#include <cmath>

namespace kelvo {
namespace {

struct Corners {
  Tpointdbl c1, c2;
};

// The other two corners of the rectangle A-B under the axis (A itself where none is found).
Corners OtherCorners(const Tpointdbl& A, const Tpointdbl& B, double kakudo) {
  Corners c{A, A};
  TRenzokuSenobj::RectOtherCorners(A.x, A.y, B.x, B.y, kakudo, c.c1.x, c.c1.y, c.c2.x, c.c2.y);
  return c;
}

double Distance(const Tpointdbl& a, const Tpointdbl& b) { return PointDistance(a.x, a.y, b.x, b.y); }

// The table's three sides besides its rows: A->c1, A->c2 and the last row's end -> c1.
void TableSides(const Tpointdbl& A, const Corners& c, const Tpointdbl& lastEnd, TRFigure& out) {
  out.push_back(FigureLine(A, c.c1));
  out.push_back(FigureLine(A, c.c2));
  out.push_back(FigureLine(lastEnd, c.c1));
}

// Offsets of a sized rectangle along one axis of its frame for the size `B` and the live extent
// u: the side from the start, or centred on it when the cursor has not yet passed half the size.
void SizedExtent(double B, double u, double& a, double& b, bool& free) {
  free = std::fabs(B) <= 1e-5;
  a = 0;
  if (free) return;
  if (u >= B / 2) b = B;
  else if (u < -B / 2) b = -B;
  else if (u >= 0) a = -B / 2, b = B / 2;
  else a = B / 2, b = -B / 2;
}

// The unit steps of the 45-degree sectors: a diagonal moves by the full offset on both axes.
constexpr Tpointdbl kSectorStep[8] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

bool QuarterAxis(double kakudo) { return kakudo == 0 || kakudo == 90 || kakudo == 180 || kakudo == 270; }

}  // namespace

bool TRenzokuSenobj::TableRows(const Tpointdbl& A, const Tpointdbl& B, double kakudo, bool fixed, TRFigure& out,
                               Tpointdbl& lastEnd) const {
  const double s = FValues.Hyou_Kan;
  const Corners c = OtherCorners(A, B, kakudo);
  const double depth = Distance(A, c.c2);
  const double rel = NormalizeAngle(AngleOfVector(A.x, A.y, B.x, B.y) - kakudo);
  const double sign = (rel > 0 && rel < 90) || (rel > 180 && rel < 270) ? 1 : -1;
  const double ux = c.c1.x - A.x, uy = c.c1.y - A.y, L = Distance(A, c.c1);
  const bool point = std::fabs(ux) < 1e-4 && std::fabs(uy) < 1e-4;
  const double nx = point ? 0 : -uy / L * sign, ny = point ? 0 : ux / L * sign;
  const double limit = fixed ? depth - s + 0.01 : depth - s;
  if (TooManyParts(limit / s)) return false;
  // Without a row the side A->c1 stands for row 0, so the far side closes on A's level.
  lastEnd = c.c1;
  for (int32_t k = 1; (k - 1) * s < limit; ++k) {
    const double o = k * s;
    const RFigureElement row = FigureLine(A.x + o * nx, A.y + o * ny, c.c1.x + o * nx, c.c1.y + o * ny);
    out.push_back(row);
    lastEnd = {row.sen.x2, row.sen.y2};
  }
  return true;
}

void TRenzokuSenobj::Hyou_Keisan(double end_x, double end_y, double _kakudo) {
  const double s = FValues.Hyou_Kan;
  // No spacing would rule rows without end: the figure on screen stays.
  if (!(s > 0)) return;
  const Tpointdbl C{end_x, end_y};
  if (Distance(Point(kazu), C) < 2.5 * s) return;
  if (kazu >= 2) {
    const Tpointdbl P = Point(kazu);
    if (Distance(Point(kazu - 1), P) < 2.5 * s || (P.x == 0 && P.y == 0)) {
      DropLastPoint();
      return;
    }
  }
  TRFigure figure;
  Tpointdbl lastEnd;
  for (int32_t j = 2; j <= kazu; ++j) {
    const Tpointdbl A = Point(j - 1), B = Point(j);
    if (!TableRows(A, B, _kakudo, true, figure, lastEnd)) return;
    TableSides(A, OtherCorners(A, B, _kakudo), lastEnd, figure);
  }
  // The last fixed table's far corner moves onto its last row.
  const Tpointdbl A = kazu >= 2 ? lastEnd : Point(kazu);
  const auto fixed = static_cast<int32_t>(figure.size());
  if (!TableRows(A, C, _kakudo, false, figure, lastEnd)) return;
  TableSides(A, OtherCorners(A, lastEnd, _kakudo), lastEnd, figure);
  FLast_point = C;
  FSenData = std::move(figure);
  if (kazu >= 2) {
    FSp_X[static_cast<size_t>(kazu)] = A.x;
    FSp_Y[static_cast<size_t>(kazu)] = A.y;
    KaidanHozonKazu = fixed;
  }
}

void TRenzokuSenobj::NestedRectangles(const Tpointdbl& D1, const Tpointdbl& D2, double kakudo, int n,
                                      TRFigure& out) {
  const double d = Distance(D1, D2), o = d / 2 / n;
  const double t = AngleOfVector(D2.x, D2.y, D1.x, D1.y), t2 = NormalizeAngle(t + 180);
  for (int j = 1; j <= n; ++j) {
    const Tpointdbl A = Along(D1, t2, (j - 1) * o), B = Along(D2, t, (j - 1) * o);
    const Corners c = OtherCorners(A, B, kakudo);
    out.push_back(FigureLine(A, c.c1));
    out.push_back(FigureLine(A, c.c2));
    out.push_back(FigureLine(B, c.c1));
    out.push_back(FigureLine(B, c.c2));
  }
}

void TRenzokuSenobj::FirstRectangle(const Tpointdbl& C, double kakudo, int n) {
  const DrawingValuesRec& v = FValues;
  const Tpointdbl S0{f_x, f_y};
  const double alpha = AngleOfVector(S0.x, S0.y, C.x, C.y);
  const bool backwards = alpha > 180 && alpha < 270;
  const double phi = NormalizeAngle(kakudo) == 360 ? 0 : NormalizeAngle(kakudo);
  Tpointdbl S = S0;
  const double o1 = v.Zure_S / Scale;
  if (std::fabs(o1) > 1e-6) {
    if (!QuarterAxis(kakudo)) {
      S = Along(S0, phi, backwards ? -o1 : o1);
    } else {
      const Tpointdbl u = kSectorStep[Octant(alpha)];
      S = {S0.x + o1 * u.x, S0.y + o1 * u.y};
    }
  }
  Tpointdbl E = C;
  const double o2 = v.Zure_E / Scale;
  if (std::fabs(o2) > 1e-6) {
    if (!QuarterAxis(kakudo)) {
      const double phi2 = NormalizeAngle(kakudo + 180) == 360 ? 0 : NormalizeAngle(kakudo + 180);
      E = Along(C, phi2, backwards ? -o2 : o2);
    } else {
      const Tpointdbl u = kSectorStep[Octant(AngleOfVector(C.x, C.y, S0.x, S0.y))];
      E = {C.x + o2 * u.x, C.y + o2 * u.y};
    }
  }
  const Tpointdbl uv = RotateExact(NormalizeAngle(-kakudo), E.x - S.x, E.y - S.y);
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  bool freeB = true, freeD = true;
  SizedExtent(v.Box_B / Scale, uv.x, x1, x2, freeB);
  SizedExtent(v.Box_D / Scale, uv.y, y1, y2, freeD);
  Tpointdbl corner1 = S, corner2 = E;
  if (!freeB || !freeD) {
    if (freeB) x2 = uv.x;
    if (freeD) y2 = uv.y;
    const Tpointdbl a = RotateExact(kakudo, x1, y1), b = RotateExact(kakudo, x2, y2);
    corner1 = {S.x + a.x, S.y + a.y};
    corner2 = {S.x + b.x, S.y + b.y};
  }
  // The next computations build the first step from point 1: it must be the corner shown, or a
  // centred rectangle would shrink to its half after the second click.
  FSp_X[1] = corner1.x;
  FSp_Y[1] = corner1.y;
  FLast_point = corner2;
  FSenData.clear();
  NestedRectangles(corner1, corner2, kakudo, n, FSenData);
}

void TRenzokuSenobj::Sikaku_Keisan(double end_x, double end_y, double _kakudo) {
  const Tpointdbl C{end_x, end_y};
  if (Distance(Point(kazu), C) < 1e-5) return;
  const int n = FValues.Tazyu_Kazu;
  if (n == 0 || TooManyParts(n)) return;
  if (kazu == 1) {
    FirstRectangle(C, _kakudo, n);
    return;
  }
  FSenData.clear();
  for (int32_t i = 2; i <= kazu; ++i) NestedRectangles(Point(i - 1), Point(i), _kakudo, n, FSenData);
  KaidanHozonKazu = static_cast<int32_t>(FSenData.size());
  FLast_point = C;
  NestedRectangles(Point(kazu), C, _kakudo, n, FSenData);
}

void TRenzokuSenobj::CrossOfStep(const Tpointdbl& P, const Tpointdbl& Q, double kakudo, TRFigure& out) const {
  const double m = AngleOfVector(P.x, P.y, Q.x, Q.y), d = Distance(P, Q);
  const Tpointdbl A = Along(P, m, FValues.Aki_S / Scale), B = Along(P, m, d - FValues.Aki_E / Scale);
  const Corners c = OtherCorners(A, B, kakudo);
  out.push_back(FigureLine(A, B));
  out.push_back(FigureLine(c.c1, c.c2));
}

void TRenzokuSenobj::Batu_Keisan(double end_x, double end_y, double _kakudo) {
  const Tpointdbl C{end_x, end_y};
  if (Distance(Point(kazu), C) < 1e-4) return;
  FSenData.clear();
  for (int32_t i = 2; i <= kazu; ++i) CrossOfStep(Point(i - 1), Point(i), _kakudo, FSenData);
  if (kazu >= 2) KaidanHozonKazu = static_cast<int32_t>(FSenData.size());
  FLast_point = C;
  CrossOfStep(Point(kazu), C, _kakudo, FSenData);
}

}  // namespace kelvo
