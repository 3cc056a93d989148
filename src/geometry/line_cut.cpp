// Cutting one straight line by a closed figure outline.
#include "geometry/line_cut.h"

#include "geometry/point_angle.h"

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

inline double Dist(const Tpointdbl& p, const Tpointdbl& q) { return PointDistance(p.x, p.y, q.x, q.y); }

}  // namespace

int32_t CutLineByOutline(std::span<const TpointDblDbl2> edges, double x1, double y1, double x2,
                         double y2, bool extendMode, bool wholeInside, double& ax1, double& ay1,
                         double& ax2, double& ay2, double& bx1, double& by1, double& bx2,
                         double& by2) {
  if (edges.empty()) return -1;

  double xmin = std::min(edges[0].x1, edges[0].x2), xmax = std::max(edges[0].x1, edges[0].x2);
  double ymin = std::min(edges[0].y1, edges[0].y2), ymax = std::max(edges[0].y1, edges[0].y2);
  for (const TpointDblDbl2& e : edges) {
    xmin = std::min({xmin, e.x1, e.x2});
    xmax = std::max({xmax, e.x1, e.x2});
    ymin = std::min({ymin, e.y1, e.y2});
    ymax = std::max({ymax, e.y1, e.y2});
  }
  auto inBox = [&](const Tpointdbl& p) {
    return xmin <= p.x && p.x <= xmax && ymin <= p.y && p.y <= ymax;
  };

  const Tpointdbl a{x1, y1}, b{x2, y2};
  auto piece1 = [&](const Tpointdbl& p, const Tpointdbl& q) {
    ax1 = p.x, ay1 = p.y, ax2 = q.x, ay2 = q.y;
  };
  auto piece2 = [&](const Tpointdbl& p, const Tpointdbl& q) {
    bx1 = p.x, by1 = p.y, bx2 = q.x, by2 = q.y;
  };

  int32_t result = -1;
  int found = 0;
  Tpointdbl c1, c2;
  uint8_t t1 = 0, t2 = 0;
  bool on1 = false, on2 = false;
  Tpointdbl e;  // extended mode: the end taken as lying outside the figure
  bool eIsA = false;

  for (const TpointDblDbl2& edge : edges) {
    const double d = (x2 - x1) * (edge.y2 - edge.y1) - (y2 - y1) * (edge.x2 - edge.x1);
    if (std::fabs(d) <= 1e-12) continue;
    const double t = ((y1 - edge.y1) * (edge.x2 - edge.x1) - (x1 - edge.x1) * (edge.y2 - edge.y1)) / d;
    const double u = ((y1 - edge.y1) * (x2 - x1) - (x1 - edge.x1) * (y2 - y1)) / d;
    if (u < 0.0 || u > 1.0) continue;
    const bool onLine = t >= 0.0 && t <= 1.0;
    if (!extendMode && !onLine) continue;
    const Tpointdbl p{x1 + (x2 - x1) * t, y1 + (y2 - y1) * t};

    if (found == 0) {
      found = 1;
      c1 = p;
      t1 = edge.typ;
      on1 = onLine;
      result = 1;
      if (!extendMode) {
        piece1(c1, inBox(a) ? b : a);
      } else {
        if (inBox(a))
          eIsA = false;
        else if (inBox(b))
          eIsA = true;
        else
          eIsA = Dist(a, c1) > Dist(b, c1);
        e = eIsA ? a : b;
        piece1(c1, e);
      }
      continue;
    }

    c2 = p;
    t2 = edge.typ;
    on2 = onLine;
    const bool near1 = Dist(c1, a) <= Dist(c2, a);
    auto twoPieces = [&] {
      if (near1) {
        piece1(c1, a);
        piece2(c2, b);
      } else {
        piece1(c1, b);
        piece2(c2, a);
      }
      return 2;
    };

    // Across two classes, the first crossing joins the first end when it is the nearer one and
    // the classes rise (t2 > t1), or when it is the farther one and they fall; else the second end.
    const bool rising = t2 > t1;
    const Tpointdbl joined = near1 == rising ? a : b;

    if (!extendMode) {
      if (t2 == t1) return twoPieces();
      piece1(c1, joined);
      return 1;
    }

    const Tpointdbl other = eIsA ? b : a;
    const Tpointdbl nearerE = Dist(c1, e) <= Dist(c2, e) ? c1 : c2;
    const Tpointdbl fartherE = Dist(c1, e) > Dist(c2, e) ? c1 : c2;
    const Tpointdbl farEnd = Dist(a, c1) > Dist(b, c1) ? a : b;

    if (t2 == t1) {
      if (on1 && on2) return twoPieces();
      if (on1 != on2)
        piece1(nearerE, e);
      else if (t1 == 1)
        return -1;
      else if (t1 == 2)
        piece1(nearerE, e);
      else
        piece1(fartherE, e);
      return 1;
    }
    // The pairs of classes 1 and 2 and of classes 2 and 3, either way round, have rules of their
    // own and are not pushed out.
    const bool pair12 = std::min(t1, t2) == 1 && std::max(t1, t2) == 2;
    const bool pair23 = std::min(t1, t2) == 2 && std::max(t1, t2) == 3;
    if (on1)
      piece1(c1, joined);
    else if (pair12 && rising)
      piece1(other, c2);
    else if (pair12)
      piece1(e, other);  // the whole line
    else
      piece1(c1, farEnd);
    if (!pair12 && !pair23) {
      // Push the crossing end of piece 1 outward, away from its other end.
      const double len = (rising ? 2.0 : 1.0) * Dist(c1, c2);
      ExtendLineEnd(ax2, ay2, ax1, ay1, len, 1);
    }
    return 1;
  }

  if (result == 1) return 1;
  if (!wholeInside || found > 0) return result;
  if (inBox(a) && inBox(b)) {
    piece1(a, b);
    return 0;
  }
  return -1;
}

}  // namespace kelvo
