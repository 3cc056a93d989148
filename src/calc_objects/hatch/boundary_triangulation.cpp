// Boundary ordering and the two triangle methods of the site-area tables.
#include "calc_objects/hatch/boundary_triangulation.h"

#include "geometry/point_angle.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <deque>

namespace kelvo {
namespace {

// The angle at (ox, oy) between the directions to A and to B, degrees; 0 when a distance is 0.
double AngleAt(double ox, double oy, double ax, double ay, double bx, double by) {
  const double la = PointDistance(ox, oy, ax, ay);
  const double lb = PointDistance(ox, oy, bx, by);
  if (la == 0 || lb == 0) return 0;
  const double c = ((ax - ox) * (bx - ox) + (ay - oy) * (by - oy)) / (la * lb);
  // Rounding can take the cosine of a straight angle a hair past -1.
  return std::acos(std::clamp(c, -1.0, 1.0)) * kRadToDeg;
}

Rarray_heron WithCentroid(Rarray_heron t) {
  t.cx1 = (t.x1 + t.x2 + t.x3) / 3;
  t.cy1 = (t.y1 + t.y2 + t.y3) / 3;
  return t;
}

Rarray_heron Triangle(const Rarray_ten& a, const Rarray_ten& b, const Rarray_ten& c) {
  return WithCentroid(Tskoten_zyunbanobj::LongestSideFirst(a.x, a.y, b.x, b.y, c.x, c.y));
}

void MoveToFront(std::vector<Rarray_ten>& v, size_t i) {
  std::rotate(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i), v.begin() + static_cast<std::ptrdiff_t>(i) + 1);
}

// The ends of the chain's candidate segments sorted by x, so that the next segment is found among
// the few ends near the current one instead of by a scan of every segment. The answer is the
// scan's: the lowest untaken segment after the first whose start or end meets the point.
class SegmentEnds {
 public:
  explicit SegmentEnds(const std::vector<Rarray_za>& L) {
    ends_.reserve(2 * L.size());
    for (size_t i = 1; i < L.size(); ++i) {
      // An end that is not finite meets no point.
      if (std::isfinite(L[i].x1)) ends_.push_back({L[i].x1, i});
      if (std::isfinite(L[i].x2)) ends_.push_back({L[i].x2, i});
    }
    std::sort(ends_.begin(), ends_.end(), [](const End& a, const End& b) { return a.x < b.x; });
  }

  int32_t Next(std::vector<Rarray_za>& L, double ex, double ey) const {
    if (!std::isfinite(ex)) return -1;
    // Twice the matching distance, so that rounding of the bounds loses no end that matches.
    constexpr double kReach = 0.0002;
    auto it = std::lower_bound(ends_.begin(), ends_.end(), ex - kReach,
                               [](const End& e, double x) { return e.x < x; });
    size_t best = L.size();
    for (; it != ends_.end() && it->x <= ex + kReach; ++it) {
      const Rarray_za& s = L[it->index];
      if (it->index >= best || s.del_han) continue;
      if (Tskoten_zyunbanobj::SamePoint(s.x1, s.y1, ex, ey) || Tskoten_zyunbanobj::SamePoint(s.x2, s.y2, ex, ey))
        best = it->index;
    }
    if (best == L.size()) return -1;
    Rarray_za& s = L[best];
    s.del_han = true;
    if (!Tskoten_zyunbanobj::SamePoint(s.x1, s.y1, ex, ey)) {
      std::swap(s.x1, s.x2);
      std::swap(s.y1, s.y2);
    }
    return static_cast<int32_t>(best);
  }

 private:
  struct End {
    double x;
    size_t index;
  };
  std::vector<End> ends_;
};

}  // namespace

bool EarSegmentsCross(double a1x, double a1y, double a2x, double a2y, double b1x, double b1y, double b2x,
                      double b2y, double* cx, double* cy) {
  const double d = (a2x - a1x) * (b2y - b1y) - (a2y - a1y) * (b2x - b1x);
  if (std::fabs(d) <= 0.000001) return false;
  const double t = ((a1y - b1y) * (b2x - b1x) - (a1x - b1x) * (b2y - b1y)) / d;
  const double u = ((a1y - b1y) * (a2x - a1x) - (a1x - b1x) * (a2y - a1y)) / d;
  if (t < 0 || t > 1 || u < 0 || u > 1) return false;
  if (cx) *cx = a1x + t * (a2x - a1x);
  if (cy) *cy = a1y + t * (a2y - a1y);
  return true;
}

bool CompareByCentroid(const Rarray_heron& a, const Rarray_heron& b) {
  if (a.cx1 != b.cx1) return a.cx1 < b.cx1;
  return a.cy1 > b.cy1;
}

void Tskoten_zyunbanobj::Add(const Rdata& _Mydata) {
  ++LastNo;
  FSdata.push_back(_Mydata);
}

void Tskoten_zyunbanobj::cls() {
  FSdata.clear();
  Fza.clear();
  Fheron.clear();
  DFza2.clear();
  LastNo = -1;
}

bool Tskoten_zyunbanobj::SamePoint(double ax, double ay, double bx, double by) {
  return std::fabs(ax - bx) < 0.0001 && std::fabs(ay - by) < 0.0001;
}

int32_t Tskoten_zyunbanobj::FindNextSegment(std::vector<Rarray_za>& L, double ex, double ey) {
  return SegmentEnds(L).Next(L, ex, ey);
}

bool Tskoten_zyunbanobj::NeedsReversal(const std::vector<Rarray_za2>& v, uint8_t susiki_zatyp) {
  const size_t n = v.size();
  if (n == 0) return false;
  double a = 0;
  for (size_t i = 1; i < n; ++i) a += v[i - 1].x * v[i].y - v[i].x * v[i - 1].y;
  a += v[n - 1].x * v[0].y - v[0].x * v[n - 1].y;
  a /= 2;
  return (a < 0 && susiki_zatyp == 1) || (a >= 0 && susiki_zatyp != 1);
}

int32_t Tskoten_zyunbanobj::TestEar(const std::vector<Rarray_za>& boundary, double p1x, double p1y, double p2x,
                                    double p2y, double p3x, double p3y, int64_t* crossTests) {
  // The diagonal shortened at both ends, so that it does not touch the boundary at P1 and P3.
  const double q1x = p1x + 0.06 * (p3x - p1x), q1y = p1y + 0.06 * (p3y - p1y);
  const double q2x = p3x + 0.06 * (p1x - p3x), q2y = p3y + 0.06 * (p1y - p3y);
  const double gx = (p1x + p2x + p3x) / 3, gy = (p1y + p2y + p3y) / 3;
  const double angle = AngleAt(p2x, p2y, p1x, p1y, p3x, p3y);
  if (angle > 160) return std::fabs(angle - 180) < 0.0001 ? 2 : 0;
  // P1, P2, P3 exactly on one line with P2 at an end (or two of them one point): a triangle
  // without area is no ear. Its centroid lies on the outline, so the crossing counts could pass
  // it and put a row of zero area into the site table; the middle vertex goes as a straight angle
  // when its turn comes instead.
  if ((p1x - p2x) * (p3y - p2y) - (p1y - p2y) * (p3x - p2x) == 0) return 0;
  int32_t k = 0, j = 0, i = 0;
  for (const Rarray_za& s : boundary) {
    if (EarSegmentsCross(gx, gy, gx + 500000, gy + 500, s.x1, s.y1, s.x2, s.y2)) ++k;
    if (EarSegmentsCross(q1x, q1y, q2x, q2y, s.x1, s.y1, s.x2, s.y2)) ++j;
    if (EarSegmentsCross(q1x, q1y, q1x + 500000, q1y + 500, s.x1, s.y1, s.x2, s.y2)) ++i;
  }
  if (crossTests) *crossTests += 3 * static_cast<int64_t>(boundary.size());
  return (k % 2 == 1 && j == 0 && i % 2 == 1) ? 1 : 0;
}

Rarray_heron Tskoten_zyunbanobj::LongestSideFirst(double p1x, double p1y, double p2x, double p2y, double p3x,
                                                  double p3y) {
  const double a = PointDistance(p1x, p1y, p2x, p2y);
  const double b = PointDistance(p2x, p2y, p3x, p3y);
  const double c = PointDistance(p3x, p3y, p1x, p1y);
  Rarray_heron t;
  if (a > b && a > c) t = {p1x, p2x, p3x, p1y, p2y, p3y, 0, 0};
  else if (b > a && b > c) t = {p2x, p3x, p1x, p2y, p3y, p1y, 0, 0};
  else t = {p1x, p3x, p2x, p1y, p3y, p2y, 0, 0};
  return t;
}

bool Tskoten_zyunbanobj::VerticesShareSegment(const Rarray_ten& a, const Rarray_ten& b) {
  for (const int32_t s : a.sen_no) {
    if (s == 0) continue;
    for (const int32_t t : b.sen_no)
      if (t == s) return true;
  }
  return false;
}

void Tskoten_zyunbanobj::Fail(const char16_t* message) {
  Notices.push_back({CalcNotice::Kind::Warning, QString::fromUtf16(message)});
}

void Tskoten_zyunbanobj::Finish(std::vector<Rarray_heron>& triangles) {
  std::sort(triangles.begin(), triangles.end(), CompareByCentroid);
  Fheron = triangles;
}

bool Tskoten_zyunbanobj::Keisan_za(uint8_t susiki_zatyp) {
  Notices.clear();
  std::vector<Rarray_za> L;
  double sx = 0, sy = 0;
  for (const Rdata& d : FSdata) {
    if (d.ztyp == DrSen) {
      L.push_back({d.x1, d.y1, d.x2, d.y2, false});
    } else if (d.ztyp == DrTen && d.col == 6) {
      sx = d.tx1;
      sy = d.ty1;
    }
  }
  FSdata.clear();
  Fza.clear();
  DFza2.clear();
  // A selection without a line has no segment to start the chain from.
  if (L.empty()) {
    Fail(kShapeNotCalculableMessage);
    return false;
  }
  DFza2.push_back(L[0]);
  const SegmentEnds ends(L);
  size_t cur = 0;
  for (size_t step = 1; step < L.size(); ++step) {
    const int32_t next = ends.Next(L, L[cur].x2, L[cur].y2);
    if (next < 0) {
      Fail(kShapeNotCalculableMessage);
      return false;
    }
    cur = static_cast<size_t>(next);
    DFza2.push_back(L[cur]);
  }
  if (!SamePoint(DFza2.front().x1, DFza2.front().y1, DFza2.back().x2, DFza2.back().y2)) {
    Fail(kUnconnectedSegmentsMessage);
    return false;
  }
  std::vector<Rarray_za2> v;
  v.reserve(DFza2.size());
  for (const Rarray_za& s : DFza2) v.push_back({s.x1, s.y1, false});
  if (NeedsReversal(v, susiki_zatyp)) std::reverse(v.begin() + 1, v.end());
  // A start mark on no vertex starts at vertex 0, as without a mark.
  size_t c = 0;
  if (sx != 0 || sy != 0) {
    for (size_t i = 0; i < v.size(); ++i)
      if (SamePoint(v[i].x, v[i].y, sx, sy)) {
        c = i;
        break;
      }
  }
  std::rotate(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(c), v.end());
  Fza = std::move(v);
  return true;
}

bool Tskoten_zyunbanobj::Keisan_heron(uint8_t susiki_zatyp) {
  CrossingTests = 0;
  if (!Keisan_za(susiki_zatyp)) return false;
  // A ring: turning to the next vertex and dropping the second one each cost the same whatever
  // the outline's size.
  std::deque<Rarray_za2> V(Fza.begin(), Fza.end());
  std::vector<Rarray_heron> T;
  int32_t counter = -1;
  for (;;) {
    // Three reads, each counted; fewer than three vertices left end the cutting.
    counter += 3;
    if (V.size() < 3 || counter >= kEarReadCap) break;
    const Rarray_za2 p1 = V[0], p2 = V[1], p3 = V[2];
    const int32_t r = TestEar(DFza2, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, &CrossingTests);
    if (r == 1) T.push_back(WithCentroid(LongestSideFirst(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y)));
    if (r == 1 || r == 2) {
      V.pop_front();
      V.pop_front();
      V.push_front(p1);
    } else {
      V.pop_front();
      V.push_back(p1);
    }
  }
  Finish(T);
  return true;
}

bool Tskoten_zyunbanobj::Keisan_hanzi_heron() {
  Notices.clear();
  std::vector<Rarray_ten> recs;
  int32_t number = 0;
  for (const Rdata& d : FSdata) {
    if (d.ztyp != DrSen) continue;
    ++number;
    Rarray_ten a;
    a.x = d.x1, a.y = d.y1, a.sen_no[0] = number;
    Rarray_ten b;
    b.x = d.x2, b.y = d.y2, b.sen_no[0] = number;
    recs.push_back(a);
    recs.push_back(b);
  }
  if (recs.empty()) {
    Fail(kShapeNotCalculableMessage);
    return false;
  }
  // Merge the ends that meet.
  for (size_t index = 0; index < recs.size(); ++index) {
    for (size_t j = recs.size() - 1; j > index; --j) {
      if (!SamePoint(recs[index].x, recs[index].y, recs[j].x, recs[j].y)) continue;
      Rarray_ten& r = recs[index];
      for (int slot = 0; slot < kVertexSegments; ++slot)
        if (r.sen_no[static_cast<size_t>(slot)] == 0) {
          r.sen_no[static_cast<size_t>(slot)] = recs[j].sen_no[0];
          r.kazu = slot + 1;
          break;
        }
      recs.erase(recs.begin() + static_cast<std::ptrdiff_t>(j));
    }
  }
  // The vertices of fewest segments go last, where the cutting starts.
  bool loose = false;
  const auto front = [&](auto test) {
    for (size_t i = 0; i < recs.size(); ++i)
      if (test(recs[i].kazu)) MoveToFront(recs, i);
  };
  front([](int32_t k) { return k == 2; });
  front([](int32_t k) { return k == 3; });
  front([](int32_t k) { return k == 4; });
  front([](int32_t k) { return k > 4; });
  for (const Rarray_ten& r : recs)
    if (r.kazu <= 1) loose = true;
  if (loose) {
    Fail(kUnconnectedSegmentsMessage);
    return false;
  }

  Fheron.clear();
  std::vector<Rarray_heron> T;
  int32_t counter = 0;
  while (recs.size() > 1 && counter < kDrawnTrianglePassCap) {
    ++counter;
    const size_t last = recs.size() - 1;
    const Rarray_ten p0 = recs[last];
    if (p0.kazu < 2 || p0.kazu > 4) {
      MoveToFront(recs, last);
      continue;
    }
    std::vector<size_t> nb;
    for (size_t i = last; i-- > 0 && nb.size() < static_cast<size_t>(p0.kazu);)
      if (VerticesShareSegment(p0, recs[i])) nb.push_back(i);
    if (nb.size() < static_cast<size_t>(p0.kazu)) {
      MoveToFront(recs, last);
      continue;
    }
    // The pairs of neighbours that make a triangle with P0, and how much each neighbour loses.
    std::vector<std::pair<size_t, size_t>> pairs;
    std::vector<int32_t> loss(nb.size(), 0);
    const auto joined = [&](size_t a, size_t b) { return VerticesShareSegment(recs[nb[a]], recs[nb[b]]); };
    if (p0.kazu == 2) {
      if (joined(0, 1)) pairs = {{0, 1}}, loss = {1, 1};
    } else if (p0.kazu == 3) {
      const std::array<std::pair<size_t, size_t>, 3> all{{{0, 1}, {0, 2}, {1, 2}}};
      std::array<bool, 3> holds{joined(0, 1), joined(0, 2), joined(1, 2)};
      bool inside = false;
      if (holds[0] && holds[1] && holds[2]) {
        std::array<double, 3> ang{};
        for (size_t k = 0; k < 3; ++k) {
          const Rarray_ten& a = recs[nb[all[k].first]];
          const Rarray_ten& b = recs[nb[all[k].second]];
          ang[k] = AngleAt(p0.x, p0.y, a.x, a.y, b.x, b.y);
        }
        size_t largest = 0;
        for (size_t k = 0; k < 3; ++k)
          if (ang[k] >= ang[(k + 1) % 3] && ang[k] >= ang[(k + 2) % 3]) {
            largest = k;
            break;
          }
        inside = std::fabs(ang[0] + ang[1] + ang[2] - 360) < 0.001;
        if (!inside) holds[largest] = false;
      }
      for (size_t k = 0; k < 3; ++k) {
        if (!holds[k]) continue;
        pairs.push_back(all[k]);
        if (inside) {
          ++loss[all[k].first];
          ++loss[all[k].second];
        } else {
          loss[all[k].first] = loss[all[k].second] = 1;
        }
      }
    } else {
      for (size_t a = 0; a < 4; ++a)
        for (size_t b = a + 1; b < 4; ++b)
          if (joined(a, b)) {
            pairs.push_back({a, b});
            loss[a] = loss[b] = 1;
          }
    }
    if (pairs.empty()) {
      MoveToFront(recs, last);
      continue;
    }
    for (const auto& [a, b] : pairs) T.push_back(Triangle(p0, recs[nb[a]], recs[nb[b]]));
    for (size_t k = 0; k < nb.size(); ++k) recs[nb[k]].kazu -= loss[k];
    recs.pop_back();
  }
  Finish(T);
  return true;
}

}  // namespace kelvo
