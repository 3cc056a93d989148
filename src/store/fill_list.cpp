// The colour-fill list: closed chains of the lines and arcs on the fill layers 13..15, rebuilt
// from the drawing, and the pick of the boundaries that meet the view window.
#include "geometry/geometry_records.h"
#include "geometry/point_angle.h"
#include "store/element_store.h"
#include "store/query_context.h"
#include "store/store_scans.h"

#include <cmath>

namespace kelvo {

namespace {

constexpr int kArcSegments = 50;
constexpr double kMeet = 0.001;

struct FillSegment {
  double x1, y1, x2, y2;
  uint8_t glp, lay;
};

bool Meet(double ax, double ay, double bx, double by) {
  return std::fabs(ax - bx) < kMeet && std::fabs(ay - by) < kMeet;
}

// n + 1 points n steps apart along the arc; true when start and end agree (a whole figure).
bool iro_arcpoints(std::vector<Tpointdbl>& pts, int32_t n, double cx, double cy, double r, double flat,
                   double start, double end, double tilt) {
  if (n == 0) n = 1;
  pts.resize(static_cast<size_t>(n) + 1);
  const double sweep = end > start ? end - start : std::fabs(end + 360 - start);
  for (int32_t i = 0; i <= n; ++i) {
    const double a = sweep == 0 ? i * 360.0 / n : start + i * sweep / n;
    const double rad = NormalizeAngle(a) * 0.017453292519943295;
    double dx = r * std::cos(rad), dy = r * flat * std::sin(rad);
    if (std::fabs(tilt) > 1e-4) RotateOffset(tilt, dx, dy, 0, 0, dx, dy);
    pts[i] = {cx + dx, cy + dy};
  }
  return std::fabs(end - start) < 1e-4;
}

}  // namespace

void Tdrawinp::iro_out() {
  const int32_t count = static_cast<int32_t>(Fdata.size());
  const Rdata* data = Fdata.data();
  const uint8_t* states = FRead_Check.data();
  const uint8_t* types = ironuri_Typ.data();
  auto qualifies = [&](const Rdata& d) {
    if (d.glp >= kGroups || d.lay < 13 || d.lay > 15) return false;
    if (types[d.glp] == 2) return false;
    const uint8_t st = LayerStateOf(states, d);
    return (st == 1 || st == 2) && (d.ztyp == DrSen || d.ztyp == Dren);
  };
  TRdata chosen;
  if (count <= 40) {
    for (int32_t i = 0; i < count; ++i)
      if (qualifies(data[i])) chosen.push_back(data[i]);
  } else {
    std::vector<TRdata> lists(4);
    RunScan(PlanScanSlices(count, 4, true, count), [&](int j, int32_t first, int32_t last) {
      SliceList<Rdata> list(lists[j]);
      for (int32_t i = first; i <= last; ++i)
        if (qualifies(data[i])) list->push_back(data[i]);
    });
    JoinSlices(chosen, lists);
  }

  Fironuri.clear();

  std::vector<FillSegment> segs;
  std::vector<Tpointdbl> pts;
  for (const Rdata& d : chosen) {
    if (d.ztyp == DrSen) {
      segs.push_back({d.x1, d.y1, d.x2, d.y2, d.glp, d.lay});
      continue;
    }
    iro_arcpoints(pts, kArcSegments, d.ex1, d.ey1, d.r, d.henpei, d.kaisikaku, d.syurokaku, d.katamuki);
    for (int i = 1; i <= kArcSegments; ++i)
      segs.push_back({pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, d.glp, d.lay});
  }

  std::vector<Rironuri> chain;
  double sx = 0, sy = 0, ex = 0, ey = 0;
  while (!segs.empty()) {
    if (chain.size() < 2) {
      const FillSegment s = segs.back();
      segs.pop_back();
      chain.assign({Rironuri{s.x1, s.y1, 0, s.glp, s.lay}, Rironuri{s.x2, s.y2, 0, s.glp, s.lay}});
      sx = s.x1, sy = s.y1, ex = s.x2, ey = s.y2;
      continue;
    }
    bool taken = false;
    for (size_t j = segs.size(); j-- > 0;) {
      const FillSegment& s = segs[j];
      if (Meet(s.x1, s.y1, ex, ey)) {
        ex = s.x2, ey = s.y2;
      } else if (Meet(s.x2, s.y2, ex, ey)) {
        ex = s.x1, ey = s.y1;
      } else {
        continue;
      }
      chain.push_back(Rironuri{ex, ey, 0, s.glp, s.lay});
      segs.erase(segs.begin() + static_cast<std::ptrdiff_t>(j));
      taken = true;
      break;
    }
    if (!taken) {
      chain.clear();  // an open chain: its segments are spent
      continue;
    }
    if (Meet(ex, ey, sx, sy)) {
      // Every vertex is kept, the sheet origin included: dropping one would cut a corner off the
      // fill, and dropping the closing one would run two fills together.
      chain.back().no = 1;
      Fironuri.insert(Fironuri.end(), chain.begin(), chain.end());
      chain.clear();
    }
  }
}

void Tdrawinp::iro_clear() { TRironuri().swap(Fironuri); }

bool Tdrawinp::ironurihan_kei(double left_x, double left_y, double Right_x, double Right_y, double bairitu) {
  Fironuriview.clear();
  if (bairitu < 0.16) return false;
  const double wxlo = std::min(left_x, Right_x), wxhi = std::max(left_x, Right_x);
  const double wylo = std::min(left_y, Right_y), wyhi = std::max(left_y, Right_y);
  // A boundary is picked when its bounding box meets the window (borders included), so that one
  // enclosing the whole window stays painted when zoomed into.
  size_t runStart = 0;
  double xlo = 0, xhi = 0, ylo = 0, yhi = 0;
  for (size_t i = 0; i < Fironuri.size(); ++i) {
    const Rironuri& v = Fironuri[i];
    if (i == runStart) {
      xlo = xhi = v.x;
      ylo = yhi = v.y;
    } else {
      xlo = std::min(xlo, v.x), xhi = std::max(xhi, v.x);
      ylo = std::min(ylo, v.y), yhi = std::max(yhi, v.y);
    }
    if (v.no == 0) continue;
    if (xlo <= wxhi && xhi >= wxlo && ylo <= wyhi && yhi >= wylo)
      for (size_t k = runStart; k <= i; ++k) Fironuriview.push_back(static_cast<int32_t>(k));
    runStart = i + 1;
  }
  return !Fironuriview.empty();
}

}  // namespace kelvo
