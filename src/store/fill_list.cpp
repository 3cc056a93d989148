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
#include <functional>
#include <utility>
#include <vector>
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

// An allocator that leaves the records of a resized list unwritten, for lists that are written
// whole before they are read: clearing tens of megabytes first would cost as much as the writing.
template <class T>
struct Unset : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = Unset<U>;
  };
  Unset() = default;
  template <class U>
  Unset(const Unset<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};
template <class T>
using Scratch = std::vector<T, Unset<T>>;

// A list of n entries in room advised for huge pages: the index of a large drawing takes tens of
// megabytes afresh on every rebuild, and filling them page by page would cost more than the rest.
template <class T, class A>
void SizeAdvised(std::vector<T, A>& list, size_t n) {
  ReserveAdvised(list, n);
  list.resize(n);
}

// The indices 0..m-1 sorted by their keys (blocks below `blocks`), those of one block in their
// given order, with the keys put in the same order: first into stripes of about the square root of
// the blocks' count, then each stripe into its blocks while it is in the cache, so that no step
// writes to memory scattered over the whole list.
Scratch<uint32_t> OrderByBlock(size_t m, Scratch<uint32_t>& keys, size_t blocks) {
  int bits = 0;
  while ((uint64_t(1) << (2 * bits)) < blocks) ++bits;
  const size_t stripes = ((blocks - 1) >> bits) + 1, width = size_t(1) << bits;
  std::vector<uint32_t> at(stripes + 1, 0);
  for (size_t i = 0; i < m; ++i) ++at[(keys[i] >> bits) + 1];
  for (size_t j = 0; j < stripes; ++j) at[j + 1] += at[j];
  Scratch<uint64_t> striped;  // key << 32 | index
  SizeAdvised(striped, m);
  {
    std::vector<uint32_t> next(at.begin(), at.end() - 1);
    for (size_t i = 0; i < m; ++i) striped[next[keys[i] >> bits]++] = uint64_t(keys[i]) << 32 | i;
  }
  Scratch<uint32_t> order;
  SizeAdvised(order, m);
  std::vector<uint32_t> local(width + 1);
  for (size_t j = 0; j < stripes; ++j) {
    const size_t base = j << bits, wide = std::min(width, blocks - base);
    std::fill_n(local.begin(), wide + 1, 0);
    local[0] = at[j];
    for (uint32_t i = at[j]; i < at[j + 1]; ++i) ++local[(striped[i] >> 32) - base + 1];
    for (size_t k = 0; k < wide; ++k) local[k + 1] += local[k];
    for (uint32_t i = at[j]; i < at[j + 1]; ++i) {
      const uint32_t key = static_cast<uint32_t>(striped[i] >> 32), to = local[key - base]++;
      order[to] = static_cast<uint32_t>(striped[i]);
      keys[to] = key;
    }
  }
  return order;
}

// Sorts m items by their keys (blocks below `blocks`) into `out` in one pass, keeping the items of
// one block in their given order, for items whose order already follows their keys closely (so
// that the writes stay near each other). The start of every block is written to `starts`.
template <class T, class Make>
void CountByBlock(size_t m, const Scratch<uint32_t>& keys, size_t blocks, Scratch<T>& out,
                  Scratch<uint32_t>& starts, Make make) {
  starts.assign(blocks + 1, 0);
  for (size_t i = 0; i < m; ++i) ++starts[keys[i] + 1];
  for (size_t b = 0; b < blocks; ++b) starts[b + 1] += starts[b];
  Scratch<uint32_t> next(starts.begin(), starts.end() - 1);
  SizeAdvised(out, m);
  for (size_t i = 0; i < m; ++i) out[next[keys[i]]++] = make(i);
}

// The segment ends laid out by place, so that the lookups of one chain stay near each other in
// memory: the ends are counted into a grid of blocks of cells over the drawing's extent (about one
// end per block), row by row; within a block they are ordered by cell, and within a cell by
// segment, highest first. The segments are renumbered in the order of their first ends' blocks,
// and each cell keeps a list of the neighbouring cells that hold ends and that a value within the
// tolerance of one of its own ends may lie in. A chain's next segment is then found from its open
// end's cell without hashing, and mostly in memory the last step already touched.
class EndIndex {
 public:
  // A segment in the index's order: its ends, its drawing index, the cells of its ends, its layer.
  struct Segment {
    double x1, y1, x2, y2;
    uint32_t seg;
    uint32_t cell[2];
    uint8_t glp, lay;
  };

  void Build(const std::vector<FillSegment>& segs) {
    const size_t n = segs.size(), count = 2 * n;
    // The cells of the least and greatest values: a value's cell never falls as the value rises,
    // so they bound every end's cell; a value that is not a number lies in cell 0.
    double xlo = HUGE_VAL, xhi = -HUGE_VAL, ylo = HUGE_VAL, yhi = -HUGE_VAL;
    bool unnumbered = false;
    for (const FillSegment& s : segs) {
      xlo = s.x1 < xlo ? s.x1 : xlo, xlo = s.x2 < xlo ? s.x2 : xlo;
      xhi = s.x1 > xhi ? s.x1 : xhi, xhi = s.x2 > xhi ? s.x2 : xhi;
      ylo = s.y1 < ylo ? s.y1 : ylo, ylo = s.y2 < ylo ? s.y2 : ylo;
      yhi = s.y1 > yhi ? s.y1 : yhi, yhi = s.y2 > yhi ? s.y2 : yhi;
      unnumbered |= s.x1 != s.x1 || s.y1 != s.y1 || s.x2 != s.x2 || s.y2 != s.y2;
    }
    // (Where every value is not a number, the least stays above the greatest; cell 0 bounds both.)
    const auto bound = [&](double v, bool low) {
      const int64_t c = ToleranceCell(v);
      return !unnumbered ? c : low ? std::min<int64_t>(c, 0) : std::max<int64_t>(c, 0);
    };
    const int64_t lox = bound(xlo, true), hix = bound(xhi, false), loy = bound(ylo, true), hiy = bound(yhi, false);
    lox_ = lox, loy_ = loy;
    spanx_ = uint64_t(hix) - uint64_t(lox), spany_ = uint64_t(hiy) - uint64_t(loy);
    // The narrowest blocks (a power of two cells wide) that keep the grid within the ends' count.
    const double most = double(count) + 16;
    shift_ = 0;
    while (shift_ < 63 && (double(spanx_ >> shift_) + 1) * (double(spany_ >> shift_) + 1) > most) ++shift_;
    across_ = (spanx_ >> shift_) + 1;
    const size_t blocks = size_t(across_ * ((spany_ >> shift_) + 1));

    // The segments in the order of their first ends' blocks, and within one block in the drawing's.
    Scratch<uint32_t> keys;
    ReserveAdvised(keys, count);
    keys.resize(n);
    for (size_t i = 0; i < n; ++i) keys[i] = BlockOf(ToleranceCell(segs[i].x1), ToleranceCell(segs[i].y1));
    {
      // Their records gathered in that order, each asked for a few steps ahead: they lie scattered.
      const Scratch<uint32_t> order = OrderByBlock(n, keys, blocks);
      SizeAdvised(segments_, n);
      constexpr size_t kAhead = 16;
      for (size_t p = 0; p < n; ++p) {
        if (p + kAhead < n) {
          const FillSegment* const ahead = &segs[order[p + kAhead]];
          __builtin_prefetch(&ahead->x1);
          __builtin_prefetch(&ahead->lay);
        }
        const FillSegment& s = segs[order[p]];
        segments_[p] = {s.x1, s.y1, s.x2, s.y2, order[p], {0, 0}, s.glp, s.lay};
      }
    }

    // The ends, sorted by block from the placed segments (in one pass: a segment's ends mostly lie
    // near each other, so the writes do too), then by cell within each block; then the cells.
    keys.resize(count);
    for (size_t p = n; p-- > 0;) {
      const Segment& s = segments_[p];
      keys[2 * p] = keys[p];
      keys[2 * p + 1] = static_cast<uint32_t>(BlockOf(ToleranceCell(s.x2), ToleranceCell(s.y2)));
    }
    SizeAdvised(cellOf_, count);
    SizeAdvised(ends_, count);
    cells_.clear();
    ReserveAdvised(cells_, count + 1);
    std::vector<uint8_t> cellReach;
    CountByBlock(
        count, keys, blocks, sorted_, blockStart_,
        [&](size_t i) {
          const Segment& s = segments_[i / 2];
          const double x = i & 1 ? s.x2 : s.x1, y = i & 1 ? s.y2 : s.y1;
          return Placed{ToleranceCell(x), ToleranceCell(y), s.seg, static_cast<uint32_t>(i)};
        });
    Scratch<uint32_t>().swap(keys);
    SortBlocks(0, static_cast<uint32_t>(count));
    for (uint32_t i = 0; i < count; ++i) {
      const Placed& e = sorted_[i];
      if (i == 0 || e.cx != sorted_[i - 1].cx || e.cy != sorted_[i - 1].cy) {
        cells_.push_back({i, i, 0});
        cellReach.push_back(0);
      }
      const uint32_t c = static_cast<uint32_t>(cells_.size() - 1);
      Segment& t = segments_[e.end >> 1];
      const double x = e.end & 1 ? t.x2 : t.x1, y = e.end & 1 ? t.y2 : t.y1;
      int64_t l, h;
      ToleranceReach(x, l, h);
      uint8_t reach = uint8_t((l < 0 ? 1 : 0) | (h > 0 ? 2 : 0));
      ToleranceReach(y, l, h);
      reach |= uint8_t((l < 0 ? 4 : 0) | (h > 0 ? 8 : 0));
      cellReach.back() |= reach;
      cellOf_[i] = c;
      t.cell[e.end & 1] = c;
      ends_[i] = {e.seg, e.end};
    }

    neighbours_.clear();
    for (size_t c = 0; c < cells_.size(); ++c) {
      cells_[c].neighbours = static_cast<uint32_t>(neighbours_.size());
      const uint8_t reach = cellReach[c];
      if (reach == 0) continue;
      const Placed& e = sorted_[cells_[c].first];
      for (int64_t ox = reach & 1 ? -1 : 0; ox <= (reach & 2 ? 1 : 0); ++ox)
        for (int64_t oy = reach & 4 ? -1 : 0; oy <= (reach & 8 ? 1 : 0); ++oy) {
          if (ox == 0 && oy == 0) continue;
          const int64_t found = Find(e.cx + ox, e.cy + oy);
          if (found >= 0) neighbours_.push_back(cellOf_[size_t(found)]);
        }
    }
    cells_.push_back({static_cast<uint32_t>(count), static_cast<uint32_t>(count),
                      static_cast<uint32_t>(neighbours_.size())});
    Scratch<Placed>().swap(sorted_);
    Scratch<uint32_t>().swap(cellOf_);
    std::vector<uint8_t>().swap(cellReach);
    taken_.assign(n, 0);
  }

  // Marks taken the segments taken before the index was built (by drawing index) and returns the
  // place of segment `seg`.
  uint32_t Adopt(const std::vector<uint8_t>& used, size_t seg) {
    uint32_t at = 0;
    for (size_t p = 0; p < segments_.size(); ++p) {
      const uint32_t k = segments_[p].seg;
      taken_[p] = used[k];
      if (k == seg) at = static_cast<uint32_t>(p);
    }
    return at;
  }

  // The places of the free segments in the order their chains may be started in: grouped by the
  // sets of segments that can reach one another through shared and neighbouring cells, the sets in
  // the index's order, and within a set from the highest drawing index down. A chain never leaves
  // its set, and its steps depend only on which of the set's segments are taken, so the sets can
  // be chained one after the other, each reading memory near the last.
  std::vector<uint32_t> ChainStarts() const {
    const size_t n = segments_.size();
    Scratch<uint32_t> root;
    SizeAdvised(root, n);
    for (size_t p = 0; p < n; ++p) root[p] = static_cast<uint32_t>(p);
    const auto find = [&](uint32_t p) {
      while (root[p] != p) p = root[p] = root[root[p]];
      return p;
    };
    const auto unite = [&](uint32_t a, uint32_t b) {
      a = find(a), b = find(b);
      if (a != b) root[std::max(a, b)] = std::min(a, b);
    };
    for (size_t c = 0; c + 1 < cells_.size(); ++c) {
      const uint32_t first = ends_[cells_[c].first].end >> 1;
      for (uint32_t e = cells_[c].first + 1; e < cells_[c + 1].first; ++e) unite(ends_[e].end >> 1, first);
      for (uint32_t k = cells_[c].neighbours; k < cells_[c + 1].neighbours; ++k)
        unite(ends_[cells_[neighbours_[k]].first].end >> 1, first);
    }
    // Each set is named by its first place (the least place is the root), numbered in place order.
    Scratch<uint32_t> set;
    SizeAdvised(set, n);
    uint32_t sets = 0;
    for (size_t p = 0; p < n; ++p) {
      const uint32_t r = find(static_cast<uint32_t>(p));
      set[p] = r == p ? sets++ : set[r];
    }
    std::vector<uint32_t> start(size_t(sets) + 1, 0);
    for (size_t p = 0; p < n; ++p)
      if (!taken_[p]) ++start[set[p] + 1];
    for (size_t j = 0; j < sets; ++j) start[j + 1] += start[j];
    // Each entry holds the segment's drawing index above its place, so that one comparison of
    // plain numbers orders a set from the highest drawing index down.
    Scratch<uint64_t> keyed;
    SizeAdvised(keyed, start[sets]);
    {
      std::vector<uint32_t> next(start.begin(), start.end() - 1);
      for (size_t p = 0; p < n; ++p)
        if (!taken_[p]) keyed[next[set[p]]++] = uint64_t(segments_[p].seg) << 32 | p;
    }
    for (size_t j = 0; j < sets; ++j) {
      uint64_t* const first = keyed.data() + start[j];
      uint64_t* const last = keyed.data() + start[j + 1];
      if (last - first <= 16) {
        for (uint64_t* i = first + 1; i < last; ++i)
          for (uint64_t* k = i; k > first && *k > k[-1]; --k) std::swap(*k, k[-1]);
      } else {
        std::sort(first, last, std::greater<uint64_t>());
      }
    }
    std::vector<uint32_t> order;
    SizeAdvised(order, keyed.size());
    for (size_t i = 0; i < keyed.size(); ++i) order[i] = static_cast<uint32_t>(keyed[i]);
    return order;
  }

  const Segment& At(uint32_t place) const { return segments_[place]; }
  void Take(uint32_t place) { taken_[place] = 1; }
  bool Taken(uint32_t place) const { return taken_[place] != 0; }

  // A segment found: its drawing index (-1 for none) and the end that met (2 x place + which end).
  struct Found {
    int64_t seg;
    uint32_t end;
  };

  // The free segment of highest drawing index with an end meeting (x, y), which lies in `cell`.
  Found Meeting(double x, double y, uint32_t cell) {
    int64_t best = -1;
    uint32_t bestEnd = 0;
    const auto scan = [&](uint32_t c) {
      Cell& run = cells_[c];
      const uint32_t end = cells_[c + 1].first;
      while (run.head < end && taken_[ends_[run.head].end >> 1]) ++run.head;
      for (uint32_t e = run.head; e < end; ++e) {
        const End& d = ends_[e];
        if (int64_t(d.seg) <= best) break;
        if (taken_[d.end >> 1]) continue;
        const Segment& s = segments_[d.end >> 1];
        if (d.end & 1 ? Meet(s.x2, s.y2, x, y) : Meet(s.x1, s.y1, x, y)) {
          best = d.seg, bestEnd = d.end;
          break;
        }
      }
    };
    scan(cell);
    for (uint32_t k = cells_[cell].neighbours; k < cells_[cell + 1].neighbours ; ++k) scan(neighbours_[k]);
    return {best, bestEnd};
  }

  bool Built() const { return !cells_.empty(); }

 private:
  struct Placed {
    int64_t cx, cy;
    uint32_t seg;  // the segment's drawing index
    uint32_t end;  // 2 x its place + which end
  };
  struct End {
    uint32_t seg;  // the segment's index in the drawing's order
    uint32_t end;  // 2 x its place in the index + which end
  };
  struct Cell {
    uint32_t first, head;  // head: the first end whose segment may still be free
    uint32_t neighbours;   // the first of its neighbours in neighbours_
  };

  static bool Before(const Placed& a, const Placed& b) {
    if (a.cy != b.cy) return a.cy < b.cy;
    if (a.cx != b.cx) return a.cx < b.cx;
    if (a.seg != b.seg) return a.seg > b.seg;
    return a.end < b.end;
  }

  // Orders by cell the ends of each block whose ends lie in sorted_[from, to).
  void SortBlocks(uint32_t from, uint32_t to) {
    for (uint32_t i = from; i < to;) {
      const size_t b = BlockOf(sorted_[i].cx, sorted_[i].cy);
      Placed* const first = sorted_.data() + i;
      Placed* const last = sorted_.data() + blockStart_[b + 1];
      i = blockStart_[b + 1];
      if (last - first < 2) continue;
      if (last - first <= 16) {
        for (Placed* k = first + 1; k < last; ++k)
          for (Placed* j = k; j > first && Before(*j, j[-1]); --j) std::swap(*j, j[-1]);
      } else {
        std::sort(first, last, Before);
      }
    }
  }

  size_t BlockOf(int64_t cx, int64_t cy) const {
    return size_t(((uint64_t(cy) - uint64_t(loy_)) >> shift_) * across_ + ((uint64_t(cx) - uint64_t(lox_)) >> shift_));
  }

  // The place in sorted_ of the first end in cell (cx, cy), or -1.
  int64_t Find(int64_t cx, int64_t cy) const {
    if (uint64_t(cx) - uint64_t(lox_) > spanx_ || uint64_t(cy) - uint64_t(loy_) > spany_) return -1;
    const size_t b = BlockOf(cx, cy);
    const Placed probe{cx, cy, UINT32_MAX, 0};
    const Placed* const first = sorted_.data() + blockStart_[b];
    const Placed* const last = sorted_.data() + blockStart_[b + 1];
    const Placed* const at = std::lower_bound(first, last, probe, Before);
    return at != last && at->cx == cx && at->cy == cy ? at - sorted_.data() : -1;
  }

  int64_t lox_ = 0, loy_ = 0;
  uint64_t spanx_ = 0, spany_ = 0, across_ = 1;
  int shift_ = 0;
  Scratch<uint32_t> blockStart_;
  Scratch<Placed> sorted_;          // while building
  Scratch<uint32_t> cellOf_;        // while building: the cell of each entry of sorted_
  std::vector<Cell> cells_;         // with one past the last
  std::vector<uint32_t> neighbours_;
  Scratch<End> ends_;
  Scratch<Segment> segments_;
  std::vector<uint8_t> taken_;      // by place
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

  // Each chain starts from the free segment of highest index, and each step takes the remaining
  // segment of highest index with an end that meets the chain's open end. The few free segments of
  // highest index are tried first (boundaries stored in chain order find theirs there); the first
  // time that fails, the ends are indexed by place, every later step asks the index, and the
  // chains still to come are worked set by set. A taken segment is marked, not erased.
  const size_t n = segs.size();
  std::vector<uint8_t> used(n, 0);
  size_t top = n;  // every segment from top on is taken
  const auto meets = [&](size_t k, double x, double y) {
    const FillSegment& s = segs[k];
    return Meet(s.x1, s.y1, x, y) || Meet(s.x2, s.y2, x, y);
  };
  constexpr size_t kNearTop = 4;   // segments tried from the top before the index is built
  EndIndex index;

  std::vector<Rironuri> chain;
  double sx = 0, sy = 0, ex = 0, ey = 0;
  // The open end: 2 x segment + 1 for its second end, + 0 for its first; the segment counted by
  // its drawing index until the index is built, by its place in the index from then on.
  size_t openEnd = 0;
  // The boundaries closed while chaining set by set: first segment, first vertex in `later`, size.
  struct Closed {
    size_t start, first, size;
  };
  std::vector<Closed> closed;
  std::vector<Rironuri> later;
  size_t chainStart = 0;
  bool bySets = false;
  // Moves the open end across segment s (drawing index k, or place p once indexed) and closes the
  // chain when it comes back to its start.
  const auto extend = [&](const auto& s, size_t k, size_t p) {
    if (Meet(s.x1, s.y1, ex, ey))
      ex = s.x2, ey = s.y2, openEnd = 2 * p + 1;
    else
      ex = s.x1, ey = s.y1, openEnd = 2 * p;
    chain.push_back(Rironuri{ex, ey, 0, s.glp, s.lay});
    used[k] = 1;
    if (Meet(ex, ey, sx, sy)) {
      // Every vertex is kept, the sheet origin included: dropping one would cut a corner off the
      // fill, and dropping the closing one would run two fills together.
      chain.back().no = 1;
      if (bySets) {
        closed.push_back({chainStart, later.size(), chain.size()});
        later.insert(later.end(), chain.begin(), chain.end());
      } else {
        Fironuri.insert(Fironuri.end(), chain.begin(), chain.end());
      }
      chain.clear();
    }
  };
  // Once indexed, the remaining chains are started set by set (see ChainStarts); the boundaries
  // they close wait in `later` and go to the list in the order of their first segments, from the
  // highest drawing index down, as chaining them in that order would have put them.
  std::vector<uint32_t> starts;
  size_t nextStart = 0;
  for (;;) {
    if (chain.size() < 2) {
      if (!bySets && index.Built()) {
        starts = index.ChainStarts();
        ReserveAdvised(later, 2 * starts.size());  // a boundary of m segments has m + 1 vertices
        bySets = true;
      }
      if (bySets) {
        while (nextStart < starts.size() && index.Taken(starts[nextStart])) ++nextStart;
        if (nextStart == starts.size()) break;
        const uint32_t p = starts[nextStart++];
        const EndIndex::Segment& s = index.At(p);
        chainStart = s.seg;
        used[chainStart] = 1;
        index.Take(p);
        chain.assign({Rironuri{s.x1, s.y1, 0, s.glp, s.lay}, Rironuri{s.x2, s.y2, 0, s.glp, s.lay}});
        sx = s.x1, sy = s.y1, ex = s.x2, ey = s.y2;
        openEnd = 2 * size_t(p) + 1;
        continue;
      }
      while (top > 0 && used[top - 1]) --top;
      if (top == 0) break;
      const FillSegment s = segs[--top];
      used[top] = 1;
      chain.assign({Rironuri{s.x1, s.y1, 0, s.glp, s.lay}, Rironuri{s.x2, s.y2, 0, s.glp, s.lay}});
      sx = s.x1, sy = s.y1, ex = s.x2, ey = s.y2;
      openEnd = 2 * top + 1;
      continue;
    }
    if (!index.Built()) {
      size_t k = top, tried = 0;
      bool found = false;
      for (; k > 0 && tried < kNearTop; ++tried) {
        --k;
        if (!used[k] && meets(k, ex, ey)) {
          found = true;
          break;
        }
      }
      if (found) {
        extend(segs[k], k, k);
        continue;
      }
      if (k == 0) {  // every remaining segment was tried: an open chain, its segments spent
        chain.clear();
        continue;
      }
      index.Build(segs);
      openEnd = 2 * size_t(index.Adopt(used, openEnd / 2)) + (openEnd & 1);
    }
    const EndIndex::Found next = index.Meeting(ex, ey, index.At(uint32_t(openEnd / 2)).cell[openEnd & 1]);
    if (next.seg < 0) {
      chain.clear();  // an open chain: its segments are spent
      continue;
    }
    const uint32_t p = next.end >> 1;
    index.Take(p);
    extend(index.At(p), size_t(next.seg), p);
  }
  if (closed.empty()) return;
  // Each boundary's place in the list, then each copied there, read in the order it was closed.
  std::vector<uint32_t> closedFrom(top, 0);  // by first segment: 1 + its boundary in `closed`
  for (size_t i = 0; i < closed.size(); ++i) closedFrom[closed[i].start] = static_cast<uint32_t>(i + 1);
  std::vector<size_t> to(closed.size());
  size_t at = Fironuri.size();
  for (size_t k = top; k-- > 0;)
    if (closedFrom[k] != 0) {
      to[closedFrom[k] - 1] = at;
      at += closed[closedFrom[k] - 1].size;
    }
  ReserveAdvised(Fironuri, at);
  Fironuri.resize(at);
  for (size_t i = 0; i < closed.size(); ++i)
    std::copy_n(later.begin() + std::ptrdiff_t(closed[i].first), closed[i].size,
                Fironuri.begin() + std::ptrdiff_t(to[i]));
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
