// The five hatch kinds on either boundary form: one step routine (the crossings of one hatch line
// with the boundary edges, their order and their pairs), the sweeps of parallel lines, and the
// brick bond with its joints clipped to the boundary.
#include "calc_objects/hatch/hatch_lines.h"

#include "geometry/arc_ellipse.h"
#include "geometry/parallel_offset.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"
#include "platform/memory_hints.h"
#include "platform/numeric.h"
#include "platform/tasks.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <span>
#include <utility>

namespace kelvo {

namespace {

// The boundary edges as the hatch reads them: a list of its own, or the range boundary's segments
// read where they are stored, so that a range of millions of segments is not copied once more.
class EdgeList {
 public:
  EdgeList(std::span<const TpointDblDbl> edges) : plain_(edges.data()), size_(edges.size()) {}
  EdgeList(std::span<const RSendata> segments) : segments_(segments.data()), size_(segments.size()) {}

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  TpointDblDbl operator[](size_t i) const {
    if (plain_) return plain_[i];
    const RSendata& s = segments_[i];
    return {s.x1, s.y1, s.x2, s.y2};
  }

 private:
  const TpointDblDbl* plain_ = nullptr;
  const RSendata* segments_ = nullptr;
  size_t size_ = 0;
};

}  // namespace

// The box of an edge, or of a list of edges.
struct HatchEdgeBox {
  double minx, maxx, miny, maxy;
};

// What bounds a list of edges: worked out in the one pass that gathers them.
struct HatchEdgeBounds {
  double magnitude = 0;                                   // the greatest absolute coordinate
  HatchEdgeBox box{INFINITY, -INFINITY, INFINITY, -INFINITY};  // meaningful when all are finite
  bool finite = true;                                     // every coordinate is a finite number

  void Widen(const TpointDblDbl& e) {
    magnitude = std::max({magnitude, std::fabs(e.x1), std::fabs(e.y1), std::fabs(e.x2), std::fabs(e.y2)});
    finite = finite && std::isfinite(e.x1) && std::isfinite(e.y1) && std::isfinite(e.x2) && std::isfinite(e.y2);
    box.minx = std::min({box.minx, e.x1, e.x2}), box.maxx = std::max({box.maxx, e.x1, e.x2});
    box.miny = std::min({box.miny, e.y1, e.y2}), box.maxy = std::max({box.maxy, e.y1, e.y2});
  }
};

struct THachiTenobj::Form {
  std::vector<TpointDblDbl> edges;
  std::span<const RSendata> segments;  // the range boundary's own segments, when every one is an edge
  Tpointdbl first;  // the first boundary point, which places the base point when none is set
  bool range = false;  // the range boundary's edges rather than the picked ones
  HatchEdgeBounds bounds;

  void Widen(const TpointDblDbl& e) { bounds.Widen(e); }
  EdgeList Edges() const { return segments.empty() ? EdgeList(edges) : EdgeList(segments); }
};

namespace {

// A sweep ends at the first step that finds nothing once its counter has passed this.
constexpr int64_t kSweepLimit = 200;
constexpr int64_t kRangeSingleSweepLimit = 300;
constexpr double kReferenceLength = 10;
// Without a base point the lines run through a point just left of the first boundary point.
constexpr double kBaseShift = 0.01;
constexpr double kJointRay = 500;
constexpr int32_t kBrickRows = 350;
constexpr int32_t kBrickJoints = 400;
constexpr uint8_t kRight = 0;
constexpr uint8_t kLeft = 1;
constexpr uint8_t kRangeSkipped = 10;  // a range segment with this flg is no edge

enum Kind : int32_t { kSingle = 0, kPaired = 1, kTriple = 2, kCrossed = 3, kBrick = 4 };

bool Positive(double p) { return std::isfinite(p) && p > 0; }

// A zero, negative or non-finite pitch would repeat one line without end (or divide by zero in
// the brick bond); the paired and triple kinds need at least one of their two gaps to advance.
bool PitchesUsable(int32_t kind, double p1, double p2) {
  switch (kind) {
    case kSingle:
      return Positive(p1);
    case kPaired:
    case kTriple:
      return (Positive(p1) || p1 == 0) && (Positive(p2) || p2 == 0) && (p1 > 0 || p2 > 0);
    default:
      return Positive(p1) && Positive(p2);
  }
}

struct Extent {
  double Lu_x, Lu_y, Ld_x, Ld_y, R_x;
};

struct Direction {
  double c, s;  // cosine and sine of the hatch angle
  explicit Direction(double k) : c(std::cos(k * kDegToRad)), s(std::sin(k * kDegToRad)) {}
};

// Where the edges lie across one direction: the unit normal (nx, ny) along which projections are
// measured, the scale of the numbers and a margin far wider than the rounding of the crossing
// tests, and the span of every edge's projection. An edge lying clearly to one side of a line, by
// that margin, cannot pass the crossing test. Unusable when an edge is beyond the numbers.
struct BandFrame {
  double nx = 0, ny = 0, scale = 0, margin = 0, lo = 0, hi = 0;
  bool usable = false;

  BandFrame() = default;
  BandFrame(double nx_, double ny_, const HatchEdgeBounds& bounds, bool noEdges) : nx(nx_), ny(ny_) {
    scale = 1 + bounds.magnitude + kJointRay;
    margin = 1e-6 * scale;
    usable = std::isfinite(scale) && bounds.finite && !noEdges;
    if (!usable) return;
    // The projections of the box's corners bound every edge's (rounding is monotone), give or
    // take how the products are rounded and summed, which the second margin covers.
    const HatchEdgeBox& box = bounds.box;
    lo = (nx >= 0 ? nx * box.minx : nx * box.maxx) + (ny >= 0 ? ny * box.miny : ny * box.maxy) - 2 * margin;
    hi = (nx >= 0 ? nx * box.maxx : nx * box.minx) + (ny >= 0 ? ny * box.maxy : ny * box.miny) + 2 * margin;
    usable = std::isfinite(lo) && std::isfinite(hi);
  }

  double Across(double x, double y) const { return nx * x + ny * y; }
  // Whether the margin holds for a line whose points (their coordinates summing to `extent` with
  // the edges') lie this far out; otherwise its rounding could exceed the margin and every edge
  // must be tried.
  bool Tells(double extent) const { return usable && extent < 8 * scale; }
};

// The edges grouped in bands across one direction, so that a line of that direction is tested
// only against the edges that reach its band; those kept are visited in boundary order, which
// keeps the crossing list exactly as a full pass builds it.
class EdgeBands {
 public:
  void Build(const EdgeList& edges, const BandFrame& frame) {
    frame_ = frame;
    if (!frame_.usable) return;
    const double nx = frame.nx, ny = frame.ny, margin = frame.margin;
    lo_ = frame.lo;
    // About one band per edge at first; each edge's first and last band is worked out once, at
    // that count.
    const size_t fine = std::clamp<size_t>(edges.size(), 1, 4096);
    width_ = std::max((frame.hi - frame.lo) / static_cast<double>(fine), margin);
    fine_ = fine;
    std::vector<std::pair<uint16_t, uint16_t>> reach;
    ReserveAdvised(reach, edges.size());
    reach.resize(edges.size());
    uint64_t spread = 0;
    for (size_t i = 0; i < edges.size(); ++i) {
      const TpointDblDbl e = edges[i];
      const double a = nx * e.x1 + ny * e.y1, b = nx * e.x2 + ny * e.y2;
      const size_t first = FineBand(std::min(a, b) - margin), last = std::min(FineBand(std::max(a, b) + margin), fine - 1);
      reach[i] = {static_cast<uint16_t>(first), static_cast<uint16_t>(last)};
      spread += last - first;
    }
    // Fewer, wider bands (each the union of 2^shift fine ones) where long edges would be listed in
    // too many: at most spread / 2^shift + 2 listings an edge beyond one each.
    shift_ = 0;
    while ((fine - 1) >> shift_ > 0 && (spread >> shift_) > 14 * edges.size() + (fine >> shift_)) ++shift_;
    count_ = ((fine - 1) >> shift_) + 1;
    // Band sizes from the steps at each edge's first band and past its last, summed along.
    first_.assign(count_ + 2, 0);
    for (const auto& [a, b] : reach) ++first_[(a >> shift_) + 1], --first_[(b >> shift_) + 2];
    for (size_t k = 1; k <= count_; ++k) first_[k + 1] += first_[k];
    for (size_t k = 0; k < count_; ++k) first_[k + 1] += first_[k];
    first_.pop_back();
    ReserveAdvised(members_, first_[count_]);
    members_.resize(first_[count_]);
    std::vector<uint32_t> fill(first_.begin(), first_.end() - 1);
    for (size_t i = 0; i < reach.size(); ++i)
      for (uint32_t k = reach[i].first >> shift_; k <= uint32_t(reach[i].second >> shift_); ++k)
        members_[fill[k]++] = static_cast<uint32_t>(i);
  }

  // The edges a line through (x, y) may meet, in boundary order. False when the bands cannot
  // tell, and every edge must be tried (see BandFrame::Tells).
  bool Candidates(double x, double y, double extent, std::span<const uint32_t>& out) const {
    if (!frame_.Tells(extent)) return false;
    const double v = frame_.Across(x, y);
    out = {};
    if (!(v >= lo_)) return true;
    const size_t fineBand = FineBand(v);
    if (fineBand >= fine_) return true;
    const size_t k = fineBand >> shift_;
    out = std::span<const uint32_t>(members_).subspan(first_[k], first_[k + 1] - first_[k]);
    return true;
  }

 private:
  // The fine band of a projection at or above lo_; fine_ for one beyond the last band.
  size_t FineBand(double v) const {
    const double k = std::floor((v - lo_) / width_);
    return k <= 0 ? 0 : k >= static_cast<double>(fine_) ? fine_ : static_cast<size_t>(k);
  }

  BandFrame frame_;
  double lo_ = 0, width_ = 1;
  size_t fine_ = 0, count_ = 0;
  int shift_ = 0;
  std::vector<uint32_t> first_;
  std::vector<uint32_t> members_;
};

// The edges each of a sweep's lines may meet, worked out before the sweep from where its lines
// will lie: an edge is listed for a line when the line's projection lies within the edge's,
// widened by the frame's margin (the test the bands make, at the line's own place rather than
// across a band's width), so an edge is listed only for the lines it can meet, and most short
// edges, which fall between the lines, for none. One pass over the edges, in slices on the shared
// pool for a long list; each line's edges are kept in boundary order.
class LineSlots {
 public:
  // Lists the edges for lines whose projections are `values`. False, with nothing listed, when the
  // frame is unusable or the listings would pass `budget`.
  bool Build(const EdgeList& edges, const BandFrame& frame, std::span<const double> values, size_t budget) {
    first_.clear(), members_.clear();
    if (!frame.usable) return false;
    // The lines in the order of their projections, with a table from a projection's bucket to the
    // first line at or beyond it.
    std::vector<uint32_t> order;
    for (size_t k = 0; k < values.size(); ++k)
      if (std::isfinite(values[k])) order.push_back(static_cast<uint32_t>(k));
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return values[a] < values[b]; });
    std::vector<double> sorted(order.size());
    for (size_t k = 0; k < order.size(); ++k) sorted[k] = values[order[k]];
    std::vector<std::vector<std::pair<uint32_t, uint32_t>>> found;  // (line, edge) per slice
    if (!sorted.empty()) {
      const double low = sorted.front(), high = sorted.back();
      const size_t buckets = 2 * sorted.size();
      const double span = high - low;
      const double perBucket = span > 0 && std::isfinite(span) ? static_cast<double>(buckets) / span : 0;
      // Monotone in v, so a line at or beyond v is never in an earlier bucket than v.
      const auto bucket = [&](double v) -> size_t {
        const double k = (v - low) * perBucket;
        return k > 0 ? std::min(static_cast<size_t>(std::min(k, static_cast<double>(buckets))), buckets - 1) : 0;
      };
      std::vector<uint32_t> bucketFirst(buckets + 1);
      for (size_t k = 0, at = 0; k <= buckets; ++k) {
        while (at < sorted.size() && bucket(sorted[at]) < k) ++at;
        bucketFirst[k] = static_cast<uint32_t>(at);
      }
      const int slices =
          static_cast<int>(std::clamp<size_t>(edges.size() / kSlotSliceEdges, 1, 4 * static_cast<size_t>(TaskPoolSize())));
      found.resize(static_cast<size_t>(slices));
      std::atomic<bool> over{false};
      RunSlices(slices, [&](int slice) {
        const size_t from = edges.size() * static_cast<size_t>(slice) / static_cast<size_t>(slices);
        const size_t to = edges.size() * static_cast<size_t>(slice + 1) / static_cast<size_t>(slices);
        auto& out = found[static_cast<size_t>(slice)];
        for (size_t i = from; i < to; ++i) {
          const TpointDblDbl e = edges[i];
          const double a = frame.nx * e.x1 + frame.ny * e.y1, b = frame.nx * e.x2 + frame.ny * e.y2;
          const double lo = std::min(a, b) - frame.margin, hi = std::max(a, b) + frame.margin;
          if (!(hi >= low && lo <= high)) continue;
          for (size_t k = bucketFirst[bucket(lo)]; k < sorted.size() && sorted[k] <= hi; ++k)
            if (sorted[k] >= lo) out.emplace_back(order[k], static_cast<uint32_t>(i));
          if (out.size() > budget) {
            over = true;
            return;
          }
        }
      });
      size_t total = 0;
      for (const auto& f : found) total += f.size();
      if (over || total > budget) return false;
    }
    // Counted per line, then placed slice by slice, each slice's in edge order.
    first_.assign(values.size() + 1, 0);
    for (const auto& f : found)
      for (const auto& [line, edge] : f) ++first_[line + 1];
    for (size_t k = 0; k < values.size(); ++k) first_[k + 1] += first_[k];
    members_.resize(first_.back());
    std::vector<uint32_t> fill(first_.begin(), first_.end() - 1);
    for (const auto& f : found)
      for (const auto& [line, edge] : f) members_[fill[line]++] = edge;
    return true;
  }

  std::span<const uint32_t> Members(size_t line) const {
    return std::span<const uint32_t>(members_).subspan(first_[line], first_[line + 1] - first_[line]);
  }

 private:
  static constexpr size_t kSlotSliceEdges = 1 << 12;
  std::vector<uint32_t> first_;
  std::vector<uint32_t> members_;
};

// The work of one generator run over one edge list: it polls the stop test once per edge it
// examines and appends the hatch lines to the output.
class HatchRun {
 public:
  HatchRun(const EdgeList& edges, const HatchEdgeBounds& bounds, const std::function<bool()>& stop, RHSendata& out)
      : edges_(edges), stop_(stop), out_(out), bounds_(bounds), magnitude_(bounds.magnitude) {}

  bool stopped() const { return stopped_; }

  // The direction of the hatch lines to come; their bands wait for the first line that needs them.
  void Along(const Direction& d) {
    lineFrame_ = BandFrame(-d.s, d.c, bounds_, edges_.empty());
    lineBandsBuilt_ = false;
    along_ = d;
    jointBandsBuilt_ = false;
  }

  // One hatch line, taken as infinite: its crossings with the edges (an edge's both ends
  // included, parallel edges none), ordered, paired first to second, third to fourth; an
  // unpaired last crossing is dropped. True when it appended a line.
  bool Step(const TpointDblDbl& line) { return Step(line, nullptr); }

  // Steps at the distances left(counter) from the reference line on its left side, the counter
  // from 0, then right(counter) on its right, from 1. A sweep's counter grows by one after each
  // step, and the sweep ends after a step that found nothing once the counter exceeds the limit.
  // The lines are worked out first, as far as the sweeps can reach, so that each is tested only
  // against the edges that reach its own place; the distances are asked for in the same order
  // either way.
  template <class Left, class Right>
  void Sweeps(const TpointDblDbl& ref, int64_t limit, Left left, Right right) {
    const std::vector<TpointDblDbl> leftLines = Plan(ref, kLeft, 0, limit, left);
    const std::vector<TpointDblDbl> rightLines = Plan(ref, kRight, 1, limit, right);
    std::vector<double> values;
    values.reserve(leftLines.size() + rightLines.size());
    for (const auto* lines : {&leftLines, &rightLines})
      for (const TpointDblDbl& l : *lines) values.push_back(lineFrame_.Across(l.x1, l.y1));
    slotted_ = slots_.Build(edges_, lineFrame_, values, kSlotBudgetPerEdge * edges_.size() + kSlotBudgetBase);
    Sweep(ref, kLeft, 0, limit, left, leftLines, 0);
    if (!stopped_) Sweep(ref, kRight, 1, limit, right, rightLines, leftLines.size());
    slotted_ = false;
  }

  // Joint clipping of the picked boundary's brick hatch: 0 when the joint P-Q lies outside, 1 when
  // both ends are inside (the joint stays whole), 2 when one end is, with `piece` the part from the
  // joint's last edge crossing to the inside end.
  uint8_t ClipJoint(const TpointDblDbl& j, TpointDblDbl& piece) {
    const bool inP = Inside(j.x1, j.y1);
    const bool inQ = Inside(j.x2, j.y2);
    if (stopped_) return 0;
    if (inP && inQ) return 1;
    if (inP == inQ) return 0;
    // The crossing with the last edge in boundary order that the joint meets. An inside end
    // with no crossing at all comes from an edge beyond the reach of the end's ray: such a
    // joint is dropped rather than drawn from some made-up point. The joint runs across the
    // hatch direction, so the bands along that direction hold every edge it may meet.
    if (!jointBandsBuilt_)
      jointBands_.Build(edges_, BandFrame(along_.c, along_.s, bounds_, edges_.empty())), jointBandsBuilt_ = true;
    bool crossed = false;
    double cx = 0, cy = 0;
    const auto test = [&](size_t i) {
      const TpointDblDbl e = edges_[i];
      double x = 0, y = 0;
      if (SegmentIntersection(j.x1, j.y1, j.x2, j.y2, e.x1, e.y1, e.x2, e.y2, x, y)) cx = x, cy = y, crossed = true;
    };
    if (!Examine(jointBands_, j, test) || !crossed) return 0;
    piece = inQ ? TpointDblDbl{cx, cy, j.x2, j.y2} : TpointDblDbl{cx, cy, j.x1, j.y1};
    return 2;
  }
  // Its range twin: the same clipping over the range boundary's edges, which a range run holds.
  uint8_t HaniClipJoint(const TpointDblDbl& j, TpointDblDbl& piece) { return ClipJoint(j, piece); }

  // Appends what the clipping keeps of a joint: the joint whole, its piece, or nothing.
  void Joint(const TpointDblDbl& j, bool range) {
    TpointDblDbl piece{};
    switch (range ? HaniClipJoint(j, piece) : ClipJoint(j, piece)) {
      case 1: out_.push_back(RSendata{j.x1, j.y1, j.x2, j.y2}); break;
      case 2: out_.push_back(RSendata{piece.x1, piece.y1, piece.x2, piece.y2}); break;
      default: break;
    }
  }

 private:
  bool Poll() {
    if (!stopped_ && stop_ && stop_()) stopped_ = true;
    return stopped_;
  }

  // The listings the lines of two sweeps may take, beyond which they are tested through the bands.
  static constexpr size_t kSlotBudgetPerEdge = 16;
  static constexpr size_t kSlotBudgetBase = size_t{1} << 16;
  // The lines one sweep works out ahead at most.
  static constexpr size_t kPlannedLines = size_t{1} << 14;

  // Step on a line of the sweeps' plan (its listed edges) or any other (the bands).
  bool Step(const TpointDblDbl& line, const std::span<const uint32_t>* listed) {
    crossings_.clear();
    const auto test = [&](size_t i) {
      const TpointDblDbl e = edges_[i];
      double x = 0, y = 0;
      if (LineSegmentIntersection(line.x1, line.y1, line.x2, line.y2, e.x1, e.y1, e.x2, e.y2, x, y))
        crossings_.push_back({x, y});
    };
    if (listed ? !ExamineListed(*listed, line, test) : !Examine(LineBands(), line, test)) return false;
    SortHatchCrossings(crossings_);
    for (size_t i = 0; i + 1 < crossings_.size(); i += 2)
      out_.push_back(RSendata{crossings_[i].x, crossings_[i].y, crossings_[i + 1].x, crossings_[i + 1].y});
    return crossings_.size() >= 2;
  }

  const EdgeBands& LineBands() {
    if (!lineBandsBuilt_) lineBands_.Build(edges_, lineFrame_), lineBandsBuilt_ = true;
    return lineBands_;
  }

  // The lines of one sweep from its first counter on, up to the first past the limit that lies
  // beyond every edge (where the sweep ends, having found nothing), or as many as kPlannedLines.
  template <class Distance>
  std::vector<TpointDblDbl> Plan(const TpointDblDbl& ref, uint8_t side, int64_t counter, int64_t limit,
                                 Distance& distance) {
    std::vector<TpointDblDbl> lines;
    if (!lineFrame_.usable) return lines;
    while (lines.size() < kPlannedLines) {
      const TpointDblDbl l = OffsetLineToSide2(side, ref.x1, ref.y1, ref.x2, ref.y2, distance(counter));
      lines.push_back(l);
      const double v = lineFrame_.Across(l.x1, l.y1);
      if (counter >= limit && !(v >= lineFrame_.lo && v <= lineFrame_.hi)) break;
      ++counter;
    }
    return lines;
  }

  // One sweep: the planned lines first (the first of them slot `firstSlot`), then any further
  // lines at the distances that follow.
  template <class Distance>
  void Sweep(const TpointDblDbl& ref, uint8_t side, int64_t counter, int64_t limit, Distance& distance,
             std::span<const TpointDblDbl> planned, size_t firstSlot) {
    for (size_t i = 0;; ++i) {
      bool produced = false;
      if (i < planned.size()) {
        const std::span<const uint32_t> listed = slotted_ ? slots_.Members(firstSlot + i) : std::span<const uint32_t>();
        produced = Step(planned[i], slotted_ ? &listed : nullptr);
      } else {
        produced = Step(OffsetLineToSide2(side, ref.x1, ref.y1, ref.x2, ref.y2, distance(counter)), nullptr);
      }
      if (stopped_) return;
      ++counter;
      if (!produced && counter > limit) return;
    }
  }

  // Examine over the edges listed for a planned line, or all edges where the margin does not hold.
  template <class Test>
  bool ExamineListed(std::span<const uint32_t> listed, const TpointDblDbl& s, Test test) {
    const double extent = magnitude_ + std::fabs(s.x1) + std::fabs(s.y1) + std::fabs(s.x2) + std::fabs(s.y2);
    if (!lineFrame_.Tells(extent)) return ExamineAll(test);
    for (uint32_t i : listed) {
      if (Poll()) return false;
      test(i);
    }
    return true;
  }

  template <class Test>
  bool ExamineAll(Test test) {
    for (size_t i = 0; i < edges_.size(); ++i) {
      if (Poll()) return false;
      test(i);
    }
    return true;
  }

  // Hands `test` the index of every edge the segment s (or its line) may meet, in boundary order,
  // polling the stop test before each; all edges when the bands cannot tell. False when stopped.
  template <class Test>
  bool Examine(const EdgeBands& bands, const TpointDblDbl& s, Test test) {
    std::span<const uint32_t> near;
    const double extent = magnitude_ + std::fabs(s.x1) + std::fabs(s.y1) + std::fabs(s.x2) + std::fabs(s.y2);
    if (bands.Candidates(s.x1, s.y1, extent, near)) {
      for (uint32_t i : near) {
        if (Poll()) return false;
        test(i);
      }
      return true;
    }
    return ExamineAll(test);
  }

  // An odd number of edges met by the ray from (x, y) to (x + 500, y), both ends of both counted.
  // Only the edges whose band the ray lies in are tried, and of those only the ones whose box
  // reaches the ray's x range by a margin far wider than the rounding of the test.
  bool Inside(double x, double y) {
    if (stopped_) return false;
    if (!rayBandsBuilt_) {
      // Only the joint clipping asks what is inside: the boxes and the ray bands wait for it.
      boxes_.reserve(edges_.size());
      for (size_t i = 0; i < edges_.size(); ++i) {
        const TpointDblDbl e = edges_[i];
        boxes_.push_back({std::min(e.x1, e.x2), std::max(e.x1, e.x2), std::min(e.y1, e.y2), std::max(e.y1, e.y2)});
      }
      rayBands_.Build(edges_, BandFrame(0, 1, bounds_, edges_.empty())), rayBandsBuilt_ = true;
    }
    const TpointDblDbl ray{x, y, x + kJointRay, y};
    const double margin = 1e-9 * (1 + magnitude_ + std::fabs(ray.x2) + std::fabs(x) + 2 * std::fabs(y));
    int32_t met = 0;
    const auto test = [&](size_t i) {
      const HatchEdgeBox& b = boxes_[i];
      if (b.maxx < x - margin || b.minx > ray.x2 + margin) return;
      const TpointDblDbl e = edges_[i];
      if (SegmentsCross(x, y, ray.x2, y, e.x1, e.y1, e.x2, e.y2)) ++met;
    };
    if (!Examine(rayBands_, ray, test)) return false;
    return met % 2 == 1;
  }

  const EdgeList edges_;
  const std::function<bool()>& stop_;
  RHSendata& out_;
  std::vector<HatchEdgeBox> boxes_;
  const HatchEdgeBounds bounds_;
  double magnitude_ = 0;
  BandFrame lineFrame_;
  EdgeBands lineBands_, rayBands_, jointBands_;
  bool lineBandsBuilt_ = false, rayBandsBuilt_ = false, jointBandsBuilt_ = false;
  LineSlots slots_;
  bool slotted_ = false;  // slots_ holds the edges of the lines of the sweeps under way
  Direction along_{0};
  std::vector<Tpointdbl> crossings_;
  bool stopped_ = false;
};

// The reference segment from B, 10 long in the hatch direction.
TpointDblDbl ReferenceLine(Tpointdbl b, const Direction& d) {
  return {b.x, b.y, b.x + kReferenceLength * d.c, b.y + kReferenceLength * d.s};
}

// Single lines at pitch p through B: the left sweep from distance 0, the right from p.
void SingleSweeps(HatchRun& run, Tpointdbl b, double k, double p, int64_t limit) {
  const Direction dir(k);
  run.Along(dir);
  const TpointDblDbl ref = ReferenceLine(b, dir);
  const auto at = [p](int64_t counter) { return static_cast<double>(counter) * p; };
  run.Sweeps(ref, limit, at, at);
}

// Gaps alternating p1, p2: the left sweep adds before drawing (p2 on an even counter), the right
// one draws and then adds (p1 on an odd counter).
void PairedSweeps(HatchRun& run, Tpointdbl b, double k, double p1, double p2) {
  const Direction dir(k);
  run.Along(dir);
  const TpointDblDbl ref = ReferenceLine(b, dir);
  double left = 0, right = 0;
  run.Sweeps(
      ref, kSweepLimit, [&](int64_t counter) { return left += counter % 2 == 0 ? p2 : p1; },
      [&](int64_t counter) {
        const double d = right;
        right += counter % 2 == 1 ? p1 : p2;
        return d;
      });
}

// Gaps repeating p1, p2, p2 by a phase of its own: phase 0 adds p1, phases 1 and 2 add p2; the
// left sweep starts at phase 0 and adds before drawing, the right one starts at phase 1 and adds
// after drawing.
void TripleSweeps(HatchRun& run, Tpointdbl b, double k, double p1, double p2) {
  const Direction dir(k);
  run.Along(dir);
  const TpointDblDbl ref = ReferenceLine(b, dir);
  double left = 0, right = 0;
  int32_t leftPhase = 0, rightPhase = 1;
  run.Sweeps(
      ref, kSweepLimit,
      [&](int64_t) {
        left += leftPhase == 0 ? p1 : p2;
        leftPhase = (leftPhase + 1) % 3;
        return left;
      },
      [&](int64_t) {
        const double d = right;
        right += rightPhase == 0 ? p1 : p2;
        rightPhase = (rightPhase + 1) % 3;
        return d;
      });
}

// Rows at pitch p1 on both sides of a reference line moved back along the rows far enough to
// cover the boundary, each followed by its joints: p1 long, every p2, toward the left of the row
// direction, starting half a brick in on odd rows and a whole brick in on even rows.
void BrickRows(HatchRun& run, const Extent& box, Tpointdbl b, Tpointdbl o, double k, double p1, double p2,
               bool range) {
  const Direction dir(WrapAngle360Once(k));
  run.Along(dir);
  const TpointDblDbl ref = ReferenceLine(b, dir);
  double fx = o.x, fy = o.y;
  PerpendicularFoot(ref.x1, ref.y1, ref.x2, ref.y2, o.x, o.y, fx, fy);
  const double bricks = static_cast<double>(std::max(Round(2 * PointDistance(b.x, b.y, box.Lu_x, box.Lu_y) / p2),
                                                     Round(2 * PointDistance(b.x, b.y, box.Ld_x, box.Ld_y) / p2)));
  const Tpointdbl start{fx - bricks * p2 * dir.c, fy - bricks * p2 * dir.s};
  const TpointDblDbl row0 = ReferenceLine(start, dir);
  const auto row = [&](uint8_t side, int32_t n) {
    const TpointDblDbl line = OffsetLineToSide2(side, row0.x1, row0.y1, row0.x2, row0.y2, n * p1);
    run.Step(line);
    const double a = n % 2 == 1 ? p2 / 2 : p2;
    const double px = line.x1 + a * dir.c, py = line.y1 + a * dir.s;
    const double qx = px - p1 * dir.s, qy = py + p1 * dir.c;
    for (int32_t j = 0; j <= kBrickJoints && !run.stopped(); ++j) {
      const TpointDblDbl joint = OffsetLineToSide2(kRight, px, py, qx, qy, j * p2);
      if ((joint.y1 < box.Ld_y && joint.y2 < box.Ld_y) || (joint.x1 < box.Ld_x && joint.x2 < box.Ld_x) ||
          (joint.x1 > box.R_x && joint.x2 > box.R_x) || (joint.y1 > box.Lu_y && joint.y2 > box.Lu_y))
        continue;
      run.Joint(joint, range);
    }
  };
  for (int32_t n = 0; n <= kBrickRows && !run.stopped(); ++n) row(kRight, n);
  for (int32_t n = 1; n <= kBrickRows && !run.stopped(); ++n) row(kLeft, n);
}

}  // namespace

THachiTenobj::Form THachiTenobj::PickedForm() const {
  const size_t used = std::min(FMyhachiData.size(), static_cast<size_t>(Fichi));
  Form f;
  f.edges = PickedBoundaryEdges(std::span<const RHachiData>(FMyhachiData.data(), used));
  for (const TpointDblDbl& e : f.edges) f.Widen(e);
  if (!FMyhachiData.empty()) f.first = {FMyhachiData[0].x, FMyhachiData[0].y};
  return f;
}

THachiTenobj::Form THachiTenobj::RangeForm() const {
  const size_t used = std::min(FMyData.size(), static_cast<size_t>(Fichi));
  Form f;
  f.range = true;
  const std::span<const RSendata> segments(FMyData.data(), used);
  // One pass gathers the bounds and finds whether every segment is an edge; the segments are read
  // in place unless some are not.
  bool skipped = false;
  for (const RSendata& s : segments) {
    if (s.flg == kRangeSkipped) {
      skipped = true;
      break;
    }
    f.Widen({s.x1, s.y1, s.x2, s.y2});
  }
  if (!skipped) {
    f.segments = segments;
  } else {
    f.bounds = HatchEdgeBounds();
    for (const RSendata& s : segments)
      if (s.flg != kRangeSkipped) {
        f.edges.push_back({s.x1, s.y1, s.x2, s.y2});
        f.Widen(f.edges.back());
      }
  }
  if (!FMyData.empty()) f.first = {FMyData[0].x1, FMyData[0].y1};
  return f;
}

HatchOutcome THachiTenobj::Hatch(const Form& form, int32_t kind, double k, double p1, double p2, int64_t limit) {
  FMySenData.clear();
  if (!PitchesUsable(kind, p1, p2)) return HatchOutcome::PitchRefused;
  const EdgeList edges = form.Edges();
  if (edges.empty() || !std::isfinite(k)) return HatchOutcome::Done;
  const bool baseSet = !(FFk_x == 0 && FFk_y == 0);
  const Tpointdbl origin = baseSet ? Tpointdbl{FFk_x, FFk_y} : form.first;
  const Tpointdbl b = baseSet ? origin : Tpointdbl{form.first.x - kBaseShift, form.first.y};
  HatchRun run(edges, form.bounds, stopTest_, FMySenData);
  switch (kind) {
    case kSingle:
      SingleSweeps(run, b, k, p1, limit);
      break;
    case kPaired:
      PairedSweeps(run, b, k, p1, p2);
      break;
    case kTriple:
      TripleSweeps(run, b, k, p1, p2);
      break;
    case kCrossed:
      SingleSweeps(run, b, k, p1, limit);
      if (!run.stopped()) SingleSweeps(run, b, k > 180 ? k - 90 : k + 90, p2, limit);
      break;
    default:
      BrickRows(run, Extent{FLu_x, FLu_y, FLd_x, FLd_y, FR_x}, b, origin, k, p1, p2, form.range);
      break;
  }
  return run.stopped() ? HatchOutcome::Stopped : HatchOutcome::Done;
}

HatchOutcome THachiTenobj::SingleLines(double _kaku, double _pitch1, double _pitch2) {
  return Hatch(PickedForm(), kSingle, _kaku, _pitch1, _pitch2, kSweepLimit);
}
HatchOutcome THachiTenobj::PairedLines(double _kaku, double _pitch1, double _pitch2) {
  return Hatch(PickedForm(), kPaired, _kaku, _pitch1, _pitch2, kSweepLimit);
}
HatchOutcome THachiTenobj::TripleLines(double _kaku, double _pitch1, double _pitch2) {
  return Hatch(PickedForm(), kTriple, _kaku, _pitch1, _pitch2, kSweepLimit);
}
HatchOutcome THachiTenobj::CrossedLines(double _kaku, double _pitch1, double _pitch2) {
  return Hatch(PickedForm(), kCrossed, _kaku, _pitch1, _pitch2, kSweepLimit);
}
HatchOutcome THachiTenobj::BrickLines(double _kaku, double _pitch1, double _pitch2) {
  return Hatch(PickedForm(), kBrick, _kaku, _pitch1, _pitch2, kSweepLimit);
}

// The range kinds take the angle wrapped once into [0, 360); only the single lines sweep further.
HatchOutcome THachiTenobj::HaniSingleLines(double _kaku, double _pitch1, double _pitch2) {
  return Hatch(RangeForm(), kSingle, WrapAngle360Once(_kaku), _pitch1, _pitch2, kRangeSingleSweepLimit);
}
HatchOutcome THachiTenobj::HaniPairedLines(double _kaku, double _pitch1, double _pitch2) {
  return Hatch(RangeForm(), kPaired, WrapAngle360Once(_kaku), _pitch1, _pitch2, kSweepLimit);
}
HatchOutcome THachiTenobj::HaniTripleLines(double _kaku, double _pitch1, double _pitch2) {
  return Hatch(RangeForm(), kTriple, WrapAngle360Once(_kaku), _pitch1, _pitch2, kSweepLimit);
}
HatchOutcome THachiTenobj::HaniCrossedLines(double _kaku, double _pitch1, double _pitch2) {
  return Hatch(RangeForm(), kCrossed, WrapAngle360Once(_kaku), _pitch1, _pitch2, kSweepLimit);
}
HatchOutcome THachiTenobj::HaniBrickLines(double _kaku, double _pitch1, double _pitch2) {
  return Hatch(RangeForm(), kBrick, WrapAngle360Once(_kaku), _pitch1, _pitch2, kSweepLimit);
}

HatchOutcome THachiTenobj::SenKei(double _kaku, double _pitch1, double _pitch2, int32_t _syu) {
  static constexpr Generator kinds[] = {&THachiTenobj::SingleLines, &THachiTenobj::PairedLines,
                                        &THachiTenobj::TripleLines, &THachiTenobj::CrossedLines,
                                        &THachiTenobj::BrickLines};
  return Run(kinds, _kaku, _pitch1, _pitch2, _syu);
}

HatchOutcome THachiTenobj::HaniSenKei(double _kaku, double _pitch1, double _pitch2, int32_t _syu) {
  static constexpr Generator kinds[] = {&THachiTenobj::HaniSingleLines, &THachiTenobj::HaniPairedLines,
                                        &THachiTenobj::HaniTripleLines, &THachiTenobj::HaniCrossedLines,
                                        &THachiTenobj::HaniBrickLines};
  return Run(kinds, _kaku, _pitch1, _pitch2, _syu);
}

// A kind outside the five does nothing at all, and MySenData keeps what it held.
HatchOutcome THachiTenobj::Run(std::span<const Generator> kinds, double _kaku, double _pitch1, double _pitch2,
                               int32_t _syu) {
  if (_syu < 0 || static_cast<size_t>(_syu) >= kinds.size()) return HatchOutcome::Done;
  return (this->*kinds[static_cast<size_t>(_syu)])(_kaku, _pitch1, _pitch2);
}

std::vector<Tpointdbl> OutlineFreeEnds(std::span<const Rdata> elements, double tolerance) {
  std::vector<Tpointdbl> ends;
  for (const Rdata& d : elements) {
    if (d.ztyp == DrSen) {
      ends.push_back({d.x1, d.y1});
      ends.push_back({d.x2, d.y2});
    } else if (d.ztyp == Dren) {
      const double sweep = std::fabs(d.syurokaku - d.kaisikaku);
      if (sweep < 1e-12 || std::fabs(sweep - 360) < 1e-12) continue;
      const TpointDblDbl e = ArcEndPoints(d.ex1, d.ey1, d.r, d.kaisikaku, d.syurokaku, d.katamuki, d.henpei);
      ends.push_back({e.x1, e.y1});
      ends.push_back({e.x2, e.y2});
    }
  }
  // Sorted along x, each end meets only the ends within the tolerance after it.
  std::vector<size_t> order(ends.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return ends[a].x < ends[b].x; });
  std::vector<bool> met(ends.size(), false);
  for (size_t i = 0; i < order.size(); ++i) {
    const Tpointdbl& p = ends[order[i]];
    for (size_t j = i + 1; j < order.size() && ends[order[j]].x - p.x <= tolerance; ++j) {
      if (std::fabs(ends[order[j]].y - p.y) > tolerance) continue;
      met[order[i]] = met[order[j]] = true;
    }
  }
  std::vector<Tpointdbl> free;
  for (size_t i = 0; i < ends.size(); ++i)
    if (!met[i]) free.push_back(ends[i]);
  return free;
}

}  // namespace kelvo
