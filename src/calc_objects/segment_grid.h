// SegmentGrid: the pairs of segments whose boxes meet, found once by a grid, so that a scan over
// pairs (crossings, joints) reads only those; RayCrossings: the parity of a long ray's crossings
// with a boundary, reading only the sides near the ray's start and end.
#pragma once

#include "geometry/geometry_records.h"
#include "store/element_record.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace kelvo {

// Boxes are compared with a slack of a billionth of the drawing's size, far above the rounding of
// any crossing test, and a segment with a NaN or infinite end meets every box. The pairs are found
// once: a uniform grid holds each box in every cell it covers, a pair is taken in the one cell
// holding the lower-left corner of the two boxes' overlap, and a counting pass and a sort of each
// short list put the pairs in order, so each segment's partners come straight from one list,
// ascending.
class SegmentGrid {
 public:
  // Keeps at most `mostPairs` pairs (tests lower it to reach the queries that read the cells).
  // With `together` 2 the segments come in pairs lying side by side (a line's two offsets): the
  // grid holds one box per pair, half the boxes, and the pairs of its meeting boxes give the
  // candidates of their four segments.
  explicit SegmentGrid(std::span<const TpointDblDbl> segments, size_t mostPairs = kMostPairs, size_t together = 1);
  // The most pairs kept (some 130 megabytes while sorting them); beyond, each query reads the cells.
  static constexpr size_t kMostPairs = size_t{8} << 20;
  // The lines' ends as segments (other fields ignored).
  static std::vector<TpointDblDbl> SegmentsOf(std::span<const Rdata> lines);

  // The indices above i of the segments whose boxes meet segment i's, ascending. The span is into
  // the grid, or into `scratch` when the pairs were too many to keep.
  std::span<const int32_t> MeetingAfter(size_t i, std::vector<int32_t>& scratch) const;

 private:
  struct Box {
    double xlo, ylo, xhi, yhi;  // the high sides with the slack added
  };
  bool Meets(const Box& a, const Box& b) const {
    // Written so that a NaN side meets everything.
    return !(a.xhi < b.xlo) && !(b.xhi < a.xlo) && !(a.yhi < b.ylo) && !(b.yhi < a.ylo);
  }
  int32_t CellX(double x) const;
  int32_t CellY(double y) const;
  // Calls f(a, b), a < b, for every pair of finite boxes taken in its one cell.
  template <class F>
  void EachCellPair(F&& f) const;
  // The pairs i < j of finite boxes that meet: by the cells, or all of them for a few boxes.
  void FindPairs(size_t mostPairs);
  // The same pairs found with one box for each two segments; false where they are not kept.
  bool FindPairsTwoByTwo(size_t mostPairs);

  // Up to this many segments, every pair of boxes is compared.
  static constexpr size_t kDirect = 256;

  std::vector<Box> boxes_;
  std::vector<int32_t> wild_;  // segments with a NaN or infinite end, ascending
  bool kept_ = false;          // the pairs are in first_/partners_
  std::vector<uint32_t> first_;
  std::vector<int32_t> partners_;
  // A box in a cell: its sides rounded outward to floats (a first test that reads one short
  // record) and its segment.
  struct Entry {
    float xlo, ylo, xhi, yhi;
    int32_t k;
  };
  // Where a box in a cell starts: its lower-left corner here, in a cell left of here on this row,
  // below here on this column, or left of and below (kLeft + kBelow).
  static constexpr size_t kHere = 0, kLeft = 1, kBelow = 2;
  // The grid: cells of side w x h from (x0, y0); cell c's boxes starting in way s are
  // cellBoxes_[cellStart_[4c + s], cellStart_[4c + s + 1]), ascending; per box the cells of its
  // lower-left and upper-right corners.
  double x0_ = 0, y0_ = 0, w_ = 1, h_ = 1;
  int32_t nx_ = 0, ny_ = 0;
  std::vector<uint32_t> cellStart_;
  std::vector<Entry> cellBoxes_;
  std::vector<int32_t> cx0_, cy0_, cx1_, cy1_;
};

// The pairs of segments with an end of each within `reach` of the other's in both x and y (each
// difference's magnitude at most `reach`; an end with a NaN or infinite coordinate meets none),
// for scans that act only where two lines meet at their ends. Each finite end is kept in a hashed
// cell some 16 reaches wide; the pairs are found once, each end reading its own cell and, near a
// border, its neighbours for the ends before it.
class NearEnds {
 public:
  NearEnds() = default;
  NearEnds(std::span<const TpointDblDbl> segments, double reach) { Reset(segments, reach); }
  // Finds the ends and their pairs again for these segments, in the memory of the last call.
  void Reset(std::span<const TpointDblDbl> segments, double reach);
  // The same for segments that differ from the last call's in at most `most` places (as many
  // segments, the same reach): only the moved segments' partners are found again, by a scan of
  // every end. False, nothing changed, where that does not hold: Reset then.
  bool Patch(std::span<const TpointDblDbl> segments, double reach, size_t most);
  // The indices above i of the segments with an end near one of segment i's, ascending.
  std::span<const int32_t> After(size_t i) const;

 private:
  struct End {
    double x, y;
    int32_t next;  // the next end hashed to the same slot, or -1
  };
  size_t SlotOf(int64_t cx, int64_t cy) const;
  double reach_ = 0;
  double scale_ = 1;   // a power of two: the cell of x is floor(x * scale_), exactly
  double border_ = 0;  // a query reads a neighbour cell when this close to it (in cells)
  std::vector<End> ends_;       // 2k and 2k + 1: segment k's start and end (x NaN: not kept)
  std::vector<int32_t> slots_;  // per slot the first end hashed there, or -1
  int shift_ = 63;
  struct Pair {
    int32_t i, j;  // segments i < j with ends near each other
  };
  std::vector<Pair> found_;  // as found, by j
  // Segment i's partners above it: partners_[first_[i], first_[i + 1]), ascending.
  std::vector<uint32_t> first_;
  std::vector<int32_t> partners_;
  bool built_ = false;  // the lists are whole (a Reset cut short leaves them not)
  // Patch's working lists: the moved segments, a mark per segment, their pairs, the new lists.
  std::vector<int32_t> moved_;
  std::vector<uint8_t> isMoved_;
  std::vector<Pair> added_;
  std::vector<uint32_t> spareFirst_;
  std::vector<int32_t> sparePartners_;
};

// The parity of the crossings (SegmentsCross, ray first) of the rays from a point rightward and
// upward by `ray` with the sides of a boundary whose boxes meet the ray's (the SegmentGrid slack).
// The sides are kept per band across the ray: a side passing through the whole band steeply
// enough crosses a ray in it at a place known to within a small margin, so the sides wholly
// between the ray's start and end are counted from a sorted list; only sides with an end in the
// band, or near the ray's start or end, are tested. The bands of a direction are built when first
// asked; but where the last sides were asked only once in it (a selection changing every time),
// and every side lies along the rays or square across them to within a few margins (a plan of
// walls), the first ask is answered by one sweep over the rays in their order across them, and
// the bands are built only when asked again.
// Not to be asked from two threads at once (the bands are built on demand).
class RayCrossings {
 public:
  RayCrossings() = default;
  RayCrossings(std::span<const TpointDblDbl> sides, double ray) { Reset(sides, ray); }
  // Builds again for these sides and ray, in the memory of the last build (a new selection then
  // takes no fresh pages).
  void Reset(std::span<const TpointDblDbl> sides, double ray);
  // Takes these sides without building again where they differ from the built ones in at most
  // `most` places (as many sides, the same ray and the same largest coordinate): the parities are
  // the bands' corrected by the crossings of the moved sides as built and as they are now. False,
  // nothing changed, where that does not hold: Reset then.
  bool Patch(std::span<const TpointDblDbl> sides, double ray, size_t most);
  // Odd crossings of the segments from from[i] to from[i] + (ray, 0), in odd[i]: the rays are
  // taken band by band, so that each band's sides are read once for all the rays in it.
  void OddRight(std::span<const Tpointdbl> from, std::span<uint8_t> odd) const;
  // The same upward, to from[i] + (0, ray).
  void OddUp(std::span<const Tpointdbl> from, std::span<uint8_t> odd) const;

 private:
  // A side in a band's own terms: v across the ray, w along it.
  struct Partial {
    double vlo, vhi, wlo, whi;
    double v1, w1, slope;  // an end, and the change of w per v (steep: |slope| <= 4)
    int32_t k;
    bool steep;
  };
  struct Through {
    double whi;  // where it crosses the band, widened by the margin: to here from its place
    int32_t k;
  };
  struct Bands {
    bool up = false;  // v is x and w is y
    bool ready = false;       // built for sides_
    bool sweepFirst = false;  // the first ask since Reset sweeps
    int asked = 0;            // asks since Reset (2 or more: any)
    double vmin = 0, vmax = 0;  // of the finite sides
    double v0 = 0, h = 1;        // band b is [v0 + b h, v0 + (b + 1) h]
    int32_t n = 0;               // bands; 0: no finite side
    std::vector<uint32_t> partialStart, throughStart;
    // Per band its partial sides reaching above it (by vlo, rising) up to partialUp[b], then those
    // reaching below it (by vhi, falling) up to partialDown[b], then the others.
    std::vector<uint32_t> partialUp, partialDown;
    std::vector<Partial> partial;
    std::vector<Through> through;  // per band by place
    std::vector<double> place;     // each through side's least place across the band, rising per band
    std::vector<double> partialV;  // each partial side's vlo and vhi, read first
    std::vector<double> widest;    // per band the largest whi - wlo of its through sides
  };
  // A side as Build sorts it into the bands.
  struct Side {
    double v1, w1, v2, w2, vlo, vhi, slope;
    int32_t first, last;
    int32_t tlo, thi;  // the bands it passes through (none: tlo > thi)
    int32_t k;
    bool steep;  // enough that a ray a margin outside a band still crosses within the widening
  };
  void Build(Bands& b, bool up) const;
  // The bands' answer, the bands built first where they are not; or the sweep's.
  void Answer(Bands& b, std::span<const Tpointdbl> from, std::span<uint8_t> odd) const;
  void Odd(const Bands& b, std::span<const Tpointdbl> from, std::span<uint8_t> odd) const;
  // The answers without bands where every finite side lies along the rays or square across them;
  // false, nothing written, where one does not.
  bool Sweep(bool up, std::span<const Tpointdbl> from, std::span<uint8_t> odd) const;
  // The moved sides' crossings as built taken back and their crossings now added.
  void TakeMoved(bool up, std::span<const Tpointdbl> from, std::span<uint8_t> odd) const;
  // The parity of the sides no band holds (those with a NaN or infinite end) in `odd`, or of every
  // side where the ray is far out or odd; true where the finite sides across the ray (`any`, from
  // vmin to vmax across it) are still to be counted.
  bool Open(bool up, bool any, double vmin, double vmax, double x, double y, bool& odd) const;
  // Open, then the band whose sides decide the rest, or -1 where `odd` is already the answer.
  int32_t Start(const Bands& b, double x, double y, bool& odd) const;
  // The parity of a ray in band b (from Start), counted on from `odd`; `nearStart` is the first
  // of the band's through sides whose place is at least the ray's start less the band's widest.
  bool InBand(const Bands& b, int32_t band, double x, double y, bool odd, size_t nearStart) const;
  // The test of the boxes and the crossing, for side k as built, or for side s.
  bool Crosses(size_t k, double x, double y, double ex, double ey) const { return Crosses(sides_[k], x, y, ex, ey); }
  bool Crosses(const TpointDblDbl& s, double x, double y, double ex, double ey) const;

  std::vector<TpointDblDbl> sides_;  // as built
  bool built_ = false;               // the bands are whole (a Reset cut short leaves them not)
  double magnitude_ = 0;             // the largest finite coordinate of the sides, at least 1
  struct Moved {
    int32_t k;
    TpointDblDbl now;
  };
  std::vector<Moved> moved_, spareMoved_;  // the sides now differing from those built (and Patch's list)
  double ray_ = 0;
  double slack_ = 0;   // the box slack
  double margin_ = 0;  // far above the rounding of a crossing of the sides with a ray
  double reach_ = 0;   // a ray starting farther out than this from 0 tests every side (-1: every ray)
  std::vector<int32_t> wild_;
  mutable Bands right_, up_;
  // Build's working lists, kept so that a new selection takes no fresh pages: the sides by place
  // (a key of the place above the side), per band the runs' counts, then their next places.
  mutable std::vector<uint64_t> order_, spareOrder_;
  mutable std::vector<Side> sides2_;
  mutable std::vector<int32_t> runs_;
  mutable std::vector<uint32_t> nextThrough_, runCounts_;
  mutable std::vector<std::pair<double, Through>> unsorted_;
  // Sweep's working lists: the square sides (places along the ray, span across it, index); the
  // rays by place across them and the sides by place along them, and those places as rising
  // lists; each side's place in its order (its bit); per ray where the entries into the sweep and
  // exits from it at that ray start, and those as bits; each side's rays within it [a, b); and
  // the sides in the sweep as bits by place, with levels of parities above them (levelAt_: where
  // each level starts).
  struct Square {
    double wlo, whi, vlo, vhi;
    int32_t k;
  };
  // A place and what it is the place of.
  struct Keyed {
    double v;
    uint32_t i;
  };
  // The places of a list sorted by place, with a table of as many slots as places (the slot rises
  // with the place) holding the first place in each slot or after it: the first place not below
  // (or above) a value is found from its slot. Its lists are kept for the next sort.
  class RisingList {
   public:
    static constexpr size_t kWindow = 4;  // places read from a slot's first before a search
    void Reserve(size_t n);
    // Sorts `a` by place, rising (the places finite; `spare` a working list): each record to its
    // slot, then each slot by insertion; and takes its places.
    void Sort(std::vector<Keyed>& a, std::vector<Keyed>& spare);
    // The places, rising, then kWindow infinities.
    const double* Places() const { return place_.data(); }
    // The first place not below `at` (`after`: above it), or the count.
    size_t First(double at, bool after) const;

   private:
    size_t Search(size_t p, double at, bool after) const;
    size_t n_ = 0;
    std::vector<double> place_;
    std::vector<uint32_t> first_;
    double low_ = 0, perSlot_ = 0;
  };
  mutable std::vector<Square> square_;
  mutable std::vector<Keyed> sweepRays_, sweepSides_, spareKeyed_;
  mutable RisingList raysAcross_, sidesAlong_;
  mutable std::vector<int32_t> rankOf_;
  mutable std::vector<uint32_t> eventStart_, spareEventStart_, spans_;
  mutable std::vector<int32_t> events_;
  mutable std::vector<uint64_t> inSweep_;
  mutable std::vector<size_t> levelAt_;
};

}  // namespace kelvo
