// The colour-fill list: closed chains of the lines and arcs on the fill layers 13..15, rebuilt
// from the drawing, and the pick of the boundaries that meet the view window.
#include "geometry/geometry_records.h"
#include "geometry/point_angle.h"
#include "geometry/tolerance_cells.h"
#include "store/element_store.h"
#include "store/query_context.h"
#include "store/store_scans.h"
#include "platform/angle_units.h"
#include "platform/memory_hints.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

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

// A hash of the cell of (x, y) moved by (ox, oy) cells.
uint64_t EndCell(double x, double y, int64_t ox, int64_t oy) {
  uint64_t h = (uint64_t(ToleranceCell(x) + ox) ^ 0x2545F4914F6CDD1DULL) * 0x9E3779B97F4A7C15ULL;
  h = ((h ^ (h >> 31)) ^ uint64_t(ToleranceCell(y) + oy)) * 0x9E3779B97F4A7C15ULL;
  return h ^ (h >> 31);
}

struct FillEnd {
  uint64_t cell;
  uint32_t seg;
  uint8_t which;  // 1: the segment's first end lies in the cell, 2: its second, 3: both
};

// n + 1 points n steps apart along the arc; true when start and end agree (a whole figure).
bool iro_arcpoints(std::vector<Tpointdbl>& pts, int32_t n, double cx, double cy, double r, double flat,
                   double start, double end, double tilt) {
  if (n == 0) n = 1;
  pts.resize(static_cast<size_t>(n) + 1);
  const double sweep = end > start ? end - start : std::fabs(end + 360 - start);
  for (int32_t i = 0; i <= n; ++i) {
    const double a = sweep == 0 ? i * 360.0 / n : start + i * sweep / n;
    const double rad = NormalizeAngle(a) * kDegToRad;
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
  // The places of the boundary elements, in drawing order: a drawing of a million elements holds
  // hundreds of thousands of fill lines, and copying their records would cost more than the rest.
  std::vector<uint32_t> chosen;
  if (count <= 40) {
    for (int32_t i = 0; i < count; ++i)
      if (qualifies(data[i])) chosen.push_back(static_cast<uint32_t>(i));
  } else {
    std::vector<std::vector<uint32_t>> lists(4);
    RunScan(PlanScanSlices(count, 4, true, count), [&](int j, int32_t first, int32_t last) {
      SliceList<uint32_t> list(lists[j]);
      for (int32_t i = first; i <= last; ++i)
        if (qualifies(data[i])) list->push_back(static_cast<uint32_t>(i));
    });
    JoinSlices(chosen, lists);
  }

  Fironuri.clear();

  std::vector<FillSegment> segs;
  size_t segments = 0;
  for (const uint32_t i : chosen) segments += data[i].ztyp == DrSen ? 1 : kArcSegments;
  ReserveAdvised(segs, segments);
  std::vector<Tpointdbl> pts;
  for (const uint32_t i : chosen) {
    const Rdata& d = data[i];
    if (d.ztyp == DrSen) {
      segs.push_back({d.x1, d.y1, d.x2, d.y2, d.glp, d.lay});
      continue;
    }
    iro_arcpoints(pts, kArcSegments, d.ex1, d.ey1, d.r, d.henpei, d.kaisikaku, d.syurokaku, d.katamuki);
    for (int i = 1; i <= kArcSegments; ++i)
      segs.push_back({pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, d.glp, d.lay});
  }

  // Each step takes the remaining segment of highest index with an end that meets the chain's
  // open end. The few free segments of highest index are tried first (boundaries stored in chain
  // order find theirs there); past them, the ends are found through their cells, indexed the first
  // time they are needed. A taken segment is marked, not erased.
  const size_t n = segs.size();
  struct Run {
    uint64_t cell;
    uint32_t head, end;  // head: the first entry whose segment may still be free
  };
  std::vector<FillEnd> ends;
  std::vector<Run> runs;
  std::vector<uint32_t> table;     // run index + 1, 0 for empty
  std::vector<uint64_t> seen;      // one bit per hash: most empty cells stop here
  std::vector<uint32_t> endRun;    // the run of each segment's first and second end
  size_t slotMask = 0, seenBits = 0;
  const auto slotOf = [](uint64_t cell) { return size_t(cell ^ (cell >> 29)); };
  const auto build = [&] {
    ends.reserve(2 * n);
    for (size_t k = 0; k < n; ++k) {
      const FillSegment& s = segs[k];
      const uint64_t a = EndCell(s.x1, s.y1, 0, 0), b = EndCell(s.x2, s.y2, 0, 0);
      ends.push_back({a, static_cast<uint32_t>(k), uint8_t(b == a ? 3 : 1)});
      if (b != a) ends.push_back({b, static_cast<uint32_t>(k), 2});
    }
    std::sort(ends.begin(), ends.end(), [](const FillEnd& p, const FillEnd& q) {
      return p.cell != q.cell ? p.cell < q.cell : p.seg > q.seg;
    });
    for (uint32_t k = 0; k < ends.size(); ++k) {
      if (runs.empty() || runs.back().cell != ends[k].cell) runs.push_back({ends[k].cell, k, k});
      ++runs.back().end;
    }
    slotMask = std::bit_ceil(2 * runs.size() + 2) - 1;
    table.assign(slotMask + 1, 0);
    seenBits = std::bit_ceil(16 * runs.size() + 64);
    seen.assign(seenBits / 64, 0);
    endRun.assign(2 * n, 0);
    for (size_t r = 0; r < runs.size(); ++r) {
      const size_t h = slotOf(runs[r].cell);
      seen[(h & (seenBits - 1)) >> 6] |= uint64_t(1) << (h & 63);
      size_t at = h & slotMask;
      while (table[at] != 0) at = (at + 1) & slotMask;
      table[at] = static_cast<uint32_t>(r + 1);
      for (uint32_t e = runs[r].head; e < runs[r].end; ++e) {
        if (ends[e].which & 1) endRun[2 * size_t(ends[e].seg)] = uint32_t(r);
        if (ends[e].which & 2) endRun[2 * size_t(ends[e].seg) + 1] = uint32_t(r);
      }
    }
  };
  const auto runOf = [&](uint64_t cell) -> Run* {
    const size_t h = slotOf(cell);
    if (!(seen[(h & (seenBits - 1)) >> 6] >> (h & 63) & 1)) return nullptr;
    for (size_t at = h & slotMask; table[at] != 0; at = (at + 1) & slotMask)
      if (runs[table[at] - 1].cell == cell) return &runs[table[at] - 1];
    return nullptr;
  };
  std::vector<uint8_t> used(n, 0);
  size_t top = n;  // every segment from top on is taken
  const auto meets = [&](size_t k, double x, double y) {
    const FillSegment& s = segs[k];
    return Meet(s.x1, s.y1, x, y) || Meet(s.x2, s.y2, x, y);
  };
  // The free segment of highest index with an end meeting (x, y), or -1; `own` is the run of
  // (x, y)'s own cell.
  const auto meeting = [&](double x, double y, Run* own) -> int64_t {
    int64_t best = -1;
    int64_t lx, hx, ly, hy;
    ToleranceReach(x, lx, hx);
    ToleranceReach(y, ly, hy);
    for (int64_t ox = lx; ox <= hx; ++ox)
      for (int64_t oy = ly; oy <= hy; ++oy) {
        Run* const found = ox == 0 && oy == 0 ? own : runOf(EndCell(x, y, ox, oy));
        if (!found) continue;
        Run& run = *found;
        while (run.head < run.end && used[ends[run.head].seg]) ++run.head;
        for (uint32_t e = run.head; e < run.end; ++e) {
          const uint32_t k = ends[e].seg;
          if (int64_t(k) <= best) break;
          if (!used[k] && meets(k, x, y)) {
            best = k;
            break;
          }
        }
      }
    return best;
  };
  constexpr size_t kNearTop = 4;   // segments tried from the top before the cells are asked

  std::vector<Rironuri> chain;
  double sx = 0, sy = 0, ex = 0, ey = 0;
  size_t openEnd = 0;  // the open end: 2 x segment + 1 for its second end, + 0 for its first
  for (;;) {
    if (chain.size() < 2) {
      while (top > 0 && used[top - 1]) --top;
      if (top == 0) break;
      const FillSegment s = segs[--top];
      used[top] = 1;
      chain.assign({Rironuri{s.x1, s.y1, 0, s.glp, s.lay}, Rironuri{s.x2, s.y2, 0, s.glp, s.lay}});
      sx = s.x1, sy = s.y1, ex = s.x2, ey = s.y2;
      openEnd = 2 * top + 1;
      continue;
    }
    int64_t j = -1;
    size_t k = top, tried = 0;
    for (; k > 0 && tried < kNearTop; ++tried) {
      --k;
      if (!used[k] && meets(k, ex, ey)) {
        j = int64_t(k);
        break;
      }
    }
    if (j < 0 && k > 0) {  // not among the segments tried, and more are left
      if (runs.empty()) build();
      j = meeting(ex, ey, &runs[endRun[openEnd]]);
    }
    if (j < 0) {
      chain.clear();  // an open chain: its segments are spent
      continue;
    }
    const FillSegment& s = segs[size_t(j)];
    if (Meet(s.x1, s.y1, ex, ey))
      ex = s.x2, ey = s.y2, openEnd = 2 * size_t(j) + 1;
    else
      ex = s.x1, ey = s.y1, openEnd = 2 * size_t(j);
    chain.push_back(Rironuri{ex, ey, 0, s.glp, s.lay});
    used[size_t(j)] = 1;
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
