// The tidy calculation of repeated lines, points, arcs and texts.
#include "calc_objects/duplicate_removal.h"

#include "geometry/point_angle.h"
#include "geometry/tolerance_cells.h"
#include "platform/angle_units.h"
#include "platform/memory_hints.h"
#include "platform/tasks.h"

#include <QHashFunctions>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <tuple>
#include <utility>

namespace kelvo {

namespace {

// Every value pair of the tolerance tests agrees when its difference is strictly below t.
bool Near(double a, double b, double t) { return std::fabs(a - b) < t; }

// std::sort for an order in which no two elements tie (so any sort gives the same list): parts
// sorted on the threads of the pool, then merged pairwise, each round's merges in parallel.
template <typename T, typename Less>
void SortOnPool(std::vector<T>& v, Less less) {
  const size_t n = v.size();
  const int parts = n > 65536 ? std::max(1, TaskPoolSize()) : 1;
  if (parts == 1) {
    std::sort(v.begin(), v.end(), less);
    return;
  }
  std::vector<size_t> bounds(static_cast<size_t>(parts) + 1);
  for (int j = 0; j <= parts; ++j) bounds[static_cast<size_t>(j)] = n * static_cast<size_t>(j) / static_cast<size_t>(parts);
  RunSlices(parts, [&](int j) {
    std::sort(v.begin() + static_cast<std::ptrdiff_t>(bounds[static_cast<size_t>(j)]),
              v.begin() + static_cast<std::ptrdiff_t>(bounds[static_cast<size_t>(j) + 1]), less);
  });
  std::vector<T> other(n);
  while (bounds.size() > 2) {
    const int pairs = static_cast<int>((bounds.size() - 1) / 2);
    RunSlices(pairs, [&](int k) {
      const auto at = [&](size_t b) { return v.begin() + static_cast<std::ptrdiff_t>(bounds[b]); };
      const size_t b = 2 * static_cast<size_t>(k);
      std::merge(at(b), at(b + 1), at(b + 1), at(b + 2), other.begin() + static_cast<std::ptrdiff_t>(bounds[b]), less);
    });
    if ((bounds.size() - 1) % 2 == 1)  // an odd part out is carried over as it is
      std::copy(v.begin() + static_cast<std::ptrdiff_t>(bounds[bounds.size() - 2]), v.end(),
                other.begin() + static_cast<std::ptrdiff_t>(bounds[bounds.size() - 2]));
    std::vector<size_t> next;
    for (size_t b = 0; b < bounds.size(); b += 2) next.push_back(bounds[b]);
    if (next.back() != n) next.push_back(n);
    bounds.swap(next);
    v.swap(other);
  }
}

// The number of slices to cut n items into for the pool: a few per thread, so that a thread held
// up on a busy machine leaves its share to the others.
int SlicesFor(size_t n) { return n > 65536 ? 4 * std::max(1, TaskPoolSize()) : 1; }

// The direction of (dx, dy) in degrees [0, 360); a zero vector gives 0.
double Direction(double dx, double dy) { return AngleOfVector(0, 0, dx, dy); }

struct Pt {
  double x, y;
};

// The point lies in the axis-aligned box of the segment (edges included); within 0.001 of its
// lower-left or its upper-right corner counts as that corner.
bool InBox(Pt p, Pt a, Pt b) {
  const double lx = std::min(a.x, b.x), hx = std::max(a.x, b.x);
  const double ly = std::min(a.y, b.y), hy = std::max(a.y, b.y);
  if (Near(p.x, lx, 0.001) && Near(p.y, ly, 0.001)) return true;
  if (Near(p.x, hx, 0.001) && Near(p.y, hy, 0.001)) return true;
  return lx <= p.x && p.x <= hx && ly <= p.y && p.y <= hy;
}

// Lines: q on p's straight line and one inside the other; p then takes the farthest pair of ends.
bool LinesMerge(Rdata& p, const Rdata& q) {
  if (p.col != q.col || p.typ != q.typ) return false;
  const Pt p1{p.x1, p.y1}, p2{p.x2, p.y2}, q1{q.x1, q.y1}, q2{q.x2, q.y2};
  const double cross = (p2.x - p1.x) * (q2.y - q1.y) - (p2.y - p1.y) * (q2.x - q1.x);
  if (!(std::fabs(cross) < 1e-12)) return false;
  const std::array<double, 2> a{Direction(p2.x - p1.x, p2.y - p1.y), Direction(p1.x - p2.x, p1.y - p2.y)};
  const std::array<double, 4> b{Direction(q1.x - p1.x, q1.y - p1.y), Direction(q2.x - p1.x, q2.y - p1.y),
                                Direction(q1.x - p2.x, q1.y - p2.y), Direction(q2.x - p2.x, q2.y - p2.y)};
  bool oneLine = false;
  for (double ai : a)
    for (double bi : b) oneLine = oneLine || Near(ai, bi, 1e-4);
  if (!oneLine) return false;
  const bool pInQ = InBox(p1, q1, q2) && InBox(p2, q1, q2);
  const bool qInP = InBox(q1, p1, p2) && InBox(q2, p1, p2);
  if (!pInQ && !qInP) return false;
  // The six pairs in their order of precedence; the first of the largest distance wins.
  const std::array<std::pair<Pt, Pt>, 6> pairs{{{p1, q1}, {p1, q2}, {q1, p2}, {p2, q2}, {p1, p2}, {q1, q2}}};
  size_t best = 0;
  double bestD = -1;
  for (size_t k = 0; k < pairs.size(); ++k) {
    const double d = PointDistance(pairs[k].first.x, pairs[k].first.y, pairs[k].second.x, pairs[k].second.y);
    if (d > bestD) bestD = d, best = k;
  }
  p.x1 = pairs[best].first.x, p.y1 = pairs[best].first.y;
  p.x2 = pairs[best].second.x, p.y2 = pairs[best].second.y;
  return true;
}

// What the index reads of a line: its ends, its pen and its line type.
struct Seg {
  double x1, y1, x2, y2;
  uint32_t group;  // pen << 8 | line type
};
uint32_t Group(const Rdata& d) { return uint32_t(d.col) << 8 | d.typ; }
Seg SegOf(const Rdata& d) { return {d.x1, d.y1, d.x2, d.y2, Group(d)}; }

// A line whose ends all lie within 1e150: the bounds of the index hold for it (a record or a Seg).
template <typename Line>
bool Tame(const Line& d) {
  for (double v : {d.x1, d.y1, d.x2, d.y2})
    if (!(std::fabs(v) <= 1e150)) return false;
  return true;
}

// A later line q with the same ends as p, or the same ends swapped, of p's pen and type: the
// pairwise test absorbs it and leaves p's ends as they are, bit for bit. It does so whenever p is
// tame and of a length that does not come out as 0 (a length of 0 would take the second line's
// first end).
bool Repeats(const Seg& p, const Seg& q) {
  if (p.group != q.group) return false;
  const double a[4] = {p.x1, p.y1, p.x2, p.y2}, same[4] = {q.x1, q.y1, q.x2, q.y2},
               swapped[4] = {q.x2, q.y2, q.x1, q.y1};
  if (std::memcmp(a, same, sizeof a) != 0 && std::memcmp(a, swapped, sizeof a) != 0) return false;
  return Tame(p) && PointDistance(p.x1, p.y1, p.x2, p.y2) > 0;
}

// Candidate lines for absorption. Two lines can only absorb each other when they are of one pen
// and line type, their boxes overlap once widened by the corner tolerance, one has an end within
// about 1.75e-6 of its distance of the other's straight line, and (both being long enough to have
// a direction) they are parallel to within 1e-12 / (length x length). The index answers, for a
// line as it is now, a superset of the later lines meeting all of these, so the pairwise test
// itself decides and the result is that of comparing every pair in turn.
//
// The long lines are kept in one array sorted by a packed key (pen and line type, direction
// bucket, offset cell), runs of one key by their extent along the bucket's direction. A line's
// neighbours on its own carrier therefore lie beside its own entry, so asking for the lines in the
// order of that array reads the index in order instead of at random.
struct LineIndexRoom;

class LineCandidates {
 public:
  // The index's lists take their room from `room` and give it back when the index goes.
  LineCandidates(const std::vector<Rdata>& list, LineIndexRoom& kept);
  ~LineCandidates();
  LineCandidates(const LineCandidates&) = delete;
  LineCandidates& operator=(const LineCandidates&) = delete;

  // Appends to `out` the lines after index `after` that `p` might absorb (unsorted, may repeat).
  void Collect(const Rdata& p, size_t after, std::vector<int32_t>& out) const;
  // The wild lines after index `after`, ascending.
  std::pair<const int32_t*, const int32_t*> WildAfter(size_t after) const {
    const auto it = std::upper_bound(wild_.begin(), wild_.end(), static_cast<int32_t>(after));
    return {wild_.data() + (it - wild_.begin()), wild_.data() + wild_.size()};
  }
  const std::vector<int32_t>& Wild() const { return wild_; }

  // Where a walk over the indexed lines in the index's order stands: the run of the last entry and the
  // frame of its bucket, and the frame of the last other bucket it asked (a horizontal line also
  // asks the bucket just below 180 degrees).
  struct Cursor {
    size_t run = SIZE_MAX;
    int64_t bucket = -1, otherBucket = -1;
    double ux = 0, uy = 0, otherUx = 0, otherUy = 0;
  };
  // The number of indexed lines (every tame line), in the order CollectAt takes them.
  size_t Indexed() const { return entries_.size() + short_.size(); }
  size_t Short() const { return short_.size(); }  // the last of them are the short lines
  // The indexed line at `at` of that order: its candidates as CollectIndexed gives them go to
  // `out` and the line to `line`; returns its index in the list. Taken in increasing `at`, the walk
  // reads in order. The later lines that repeat it and lie beside it in the index go to
  // `repeats` (a repeat that the rounding of its reversed direction put elsewhere is left out).
  int32_t CollectAt(size_t at, std::vector<int32_t>& out, Cursor& cursor, Seg& line,
                    std::vector<int32_t>& repeats) const;

 private:
  static constexpr double kShort = 1e-3;          // shorter lines have no direction worth indexing
  static constexpr double kBucket = 1.0 / 65536;  // width of a direction bucket, radians
  static constexpr int64_t kBuckets = 205888;     // ceil(pi / kBucket)
  static constexpr int kBucketBits = 18;          // kBuckets < 2^18
  static constexpr double kCell = 1.0;            // width of an offset cell, unless the offsets are wide
  static constexpr double kReach = 0.0011;        // the corner tolerance, rounded up
  static constexpr double kSlope = 1.76e-6;       // above sin(1e-4 degrees)

  struct Entry {  // a long line in the frame of its direction bucket (its key is its run's)
    double tlo, thi, c;
    int32_t idx;
  };
  struct Run {  // the entries of one key, by tlo
    uint64_t key;
    uint32_t begin, end;
    double span;  // the largest thi - tlo among them
  };
  struct Flat {  // a line by the left edge of its box
    uint32_t group;
    double lx;
    int32_t idx;
  };

  static size_t Hash(uint64_t key) {
    const uint64_t h = key * 0x9E3779B97F4A7C15ULL;
    return size_t(h ^ (h >> 29));
  }
  // The run of a key, or null.
  const Run* RunAt(uint64_t key) const;

  // The key of a bucket and offset cell for a group that has long lines.
  uint64_t KeyOf(uint32_t rank, int64_t bucket) const {
    return (ranked_ ? uint64_t(rank) << (kBucketBits + cellBits_) : 0) | uint64_t(bucket) << cellBits_;
  }
  // The offset cell of c: a non-decreasing function of c, so every bound stays conservative;
  // offsets beyond the indexed ones share the end cells.
  uint64_t CellOf(double c) const {
    const double k = std::floor((c - cellFrom_) / cellWidth_);
    return !(k > 0) ? 0 : k >= cellLast_ ? uint64_t(cellLast_) : uint64_t(k);
  }
  void ScanRun(const Run& run, double tlo, double thi, double clo, double chi, size_t after,
               std::vector<int32_t>& out) const;
  // Collect for a line p whose ends are all tame, leaving out the wild lines; `own` (with p's run
  // and frame) when p is the indexed line the walk stands at.
  void CollectIndexed(const Seg& p, size_t after, std::vector<int32_t>& out, Cursor* own) const;
  static double CarrierAngle(double dx, double dy);
  static int64_t BucketOf(const Rdata& d) {
    return std::clamp<int64_t>(int64_t(CarrierAngle(d.x2 - d.x1, d.y2 - d.y1) / kBucket), 0, kBuckets - 1);
  }
  // The bucket's frame: its direction (ux, uy); its normal is (-uy, ux).
  static std::pair<double, double> Frame(int64_t b);
  void Project(double ux, double uy, const Seg& d, double& tlo, double& thi, double& clo, double& chi,
               double widen) const;
  void ScanFlat(const std::vector<Flat>& flat, const Seg& p, double reachLeft, size_t after,
                std::vector<int32_t>& out) const;
  // From the sorted words of key and list index (the index in the low `indexBits` bits).
  void BuildRuns(const std::vector<uint64_t>& words, int indexBits);

  friend struct LineIndexRoom;

  const std::vector<Rdata>& list_;
  LineIndexRoom& room_;
  std::vector<Entry> entries_;
  std::vector<Seg> ends_;        // the lines of entries_, in their order
  std::vector<Run> runs_;
  std::vector<uint32_t> slots_;  // open addressing over runs_: run index + 1, 0 for empty
  std::vector<uint64_t> seen_;   // one bit per hash of a run's key: most missing keys stop here
  std::vector<Flat> short_, all_;  // the short lines; every indexed line (only with short lines)
  std::vector<int32_t> wild_;      // lines with ends too large or not finite: never indexed
  std::vector<int32_t> rank_;      // per group: its rank among the groups with long lines, or -1
  bool ranked_ = true;  // the keys hold the rank of the pen and type
  int cellBits_ = 1;
  double cellFrom_ = 0, cellWidth_ = kCell, cellLast_ = 1;
  double ox_ = 0, oy_ = 0;         // the frames' origin
  double margin_ = 0;              // absorbs rounding in the projections
  double longest_ = 0, widest_ = 0;
};

// The lists of a line index that keep their room between runs: the index's own, swapped in when
// it is built and back when it goes, and the words it sorts and the marks of its lines.
struct LineIndexRoom {
  std::vector<LineCandidates::Entry> entries;
  std::vector<Seg> ends;
  std::vector<LineCandidates::Run> runs;
  std::vector<uint32_t> runSlots;
  std::vector<uint64_t> seen;
  std::vector<LineCandidates::Flat> all;
  std::vector<uint64_t> order, sortSpare;
  std::vector<uint8_t> isLong;
  std::vector<uint8_t> gone;  // Keisan's absorbed lines
  std::vector<int32_t> firstCounts;  // the first candidates' lengths and starts, per line
  std::vector<uint32_t> firstBegins;

  // Swaps the kept lists with the index's, so that each side holds what the other held.
  void Trade(LineCandidates& index) {
    entries.swap(index.entries_), ends.swap(index.ends_), runs.swap(index.runs_);
    runSlots.swap(index.slots_), seen.swap(index.seen_), all.swap(index.all_);
  }
};

LineCandidates::~LineCandidates() { room_.Trade(*this); }

double LineCandidates::CarrierAngle(double dx, double dy) {
  double a = std::atan2(dy, dx);
  if (a < 0) a += kPi;
  if (a >= kPi) a -= kPi;
  return a;
}

std::pair<double, double> LineCandidates::Frame(int64_t b) {
  const double a = (double(b) + 0.5) * kBucket;
  return {std::cos(a), std::sin(a)};
}

// The line's box, widened by `widen`, projected on the frame's direction (t) and its ends on the
// normal (c), both from the origin.
void LineCandidates::Project(double ux, double uy, const Seg& d, double& tlo, double& thi, double& clo,
                             double& chi, double widen) const {
  const double lx = std::min(d.x1, d.x2) - widen - ox_, hx = std::max(d.x1, d.x2) + widen - ox_;
  const double ly = std::min(d.y1, d.y2) - widen - oy_, hy = std::max(d.y1, d.y2) + widen - oy_;
  tlo = (ux >= 0 ? lx : hx) * ux + (uy >= 0 ? ly : hy) * uy;
  thi = (ux >= 0 ? hx : lx) * ux + (uy >= 0 ? hy : ly) * uy;
  const double c1 = -uy * (d.x1 - ox_) + ux * (d.y1 - oy_);
  const double c2 = -uy * (d.x2 - ox_) + ux * (d.y2 - oy_);
  clo = std::min(c1, c2), chi = std::max(c1, c2);
}

// Stable sort of 64-bit words by their bits [shift, shift + bits): least significant digit
// first, each pass counted and scattered in slices on the pool. The passes scatter into `spare`
// when given (its room kept by the caller), else into a list of their own.
void RadixSort(std::vector<uint64_t>& v, int shift, int bits, std::vector<uint64_t>* spare = nullptr) {
  const size_t n = v.size();
  if (n < 65536) {
    std::stable_sort(v.begin(), v.end(), [shift](uint64_t a, uint64_t b) { return a >> shift < b >> shift; });
    return;
  }
  // Digits of at most 13 bits, fewer for fewer items, so that the counts stay small beside them.
  const int parts = std::max(1, TaskPoolSize());
  const int widest = std::clamp(int(std::bit_width(n / size_t(parts))) - 4, 6, 13);
  const int passes = std::max(1, (bits + widest - 1) / widest);
  const int width = (bits + passes - 1) / passes;
  const size_t radix = size_t(1) << width;
  std::vector<size_t> bounds(size_t(parts) + 1);
  for (int j = 0; j <= parts; ++j) bounds[size_t(j)] = n * size_t(j) / size_t(parts);
  std::vector<uint64_t> own;
  std::vector<uint64_t>& other = spare ? *spare : own;
  ReserveAdvised(other, n);
  other.resize(n);
  std::vector<size_t> counts(size_t(parts) * radix);
  for (int pass = 0; pass < passes; ++pass) {
    const int at = shift + pass * width;
    const uint64_t mask = radix - 1;
    std::fill(counts.begin(), counts.end(), 0);
    RunSlices(parts, [&](int j) {
      size_t* c = counts.data() + size_t(j) * radix;
      for (size_t k = bounds[size_t(j)]; k < bounds[size_t(j) + 1]; ++k) ++c[(v[k] >> at) & mask];
    });
    size_t sum = 0;  // digit by digit, slice by slice: where each slice puts each digit
    for (size_t d = 0; d < radix; ++d)
      for (size_t j = 0; j < size_t(parts); ++j) {
        const size_t c = counts[j * radix + d];
        counts[j * radix + d] = sum;
        sum += c;
      }
    RunSlices(parts, [&](int j) {
      size_t* put = counts.data() + size_t(j) * radix;
      for (size_t k = bounds[size_t(j)]; k < bounds[size_t(j) + 1]; ++k) other[put[(v[k] >> at) & mask]++] = v[k];
    });
    v.swap(other);
  }
}

LineCandidates::LineCandidates(const std::vector<Rdata>& list, LineIndexRoom& kept)
    : list_(list), room_(kept) {
  room_.Trade(*this);
  entries_.clear(), ends_.clear(), runs_.clear(), slots_.clear(), seen_.clear(), all_.clear();
  const size_t n = list.size();
  const int parts = SlicesFor(n);
  std::vector<size_t> bounds(size_t(parts) + 1);
  for (int j = 0; j <= parts; ++j) bounds[size_t(j)] = n * size_t(j) / size_t(parts);
  // First the extent, the lengths, the groups and the number of long lines of each slice, and the
  // short and the wild lines; then each slice writes its long lines' keys where they belong.
  struct Slice {
    double lx = HUGE_VAL, ly = HUGE_VAL, hx = -HUGE_VAL, hy = -HUGE_VAL;
    double longest = 0, widest = 0;
    size_t longs = 0;
    std::vector<Flat> shorts;
    std::vector<int32_t> wild;
    std::vector<uint64_t> groups;  // one bit per group with long lines
  };
  std::vector<Slice> slices(static_cast<size_t>(parts));
  std::vector<uint8_t>& isLong = room_.isLong;  // the first pass's verdict, so that the second need not repeat it
  ReserveAdvised(isLong, n);
  isLong.assign(n, 0);
  RunSlices(parts, [&](int j) {
    Slice& s = slices[size_t(j)];
    s.groups.assign(1024, 0);
    for (size_t i = bounds[size_t(j)]; i < bounds[size_t(j) + 1]; ++i) {
      const Rdata& d = list[i];
      if (d.ztyp != DrSen) continue;
      const auto idx = static_cast<int32_t>(i);
      if (!Tame(d)) {
        s.wild.push_back(idx);
        continue;
      }
      s.lx = std::min({s.lx, d.x1, d.x2}), s.hx = std::max({s.hx, d.x1, d.x2});
      s.ly = std::min({s.ly, d.y1, d.y2}), s.hy = std::max({s.hy, d.y1, d.y2});
      const double left = std::min(d.x1, d.x2);
      s.widest = std::max(s.widest, std::max(d.x1, d.x2) - left);
      const double len = std::hypot(d.x2 - d.x1, d.y2 - d.y1);
      if (!(len >= kShort)) {
        s.shorts.push_back({Group(d), left, idx});
        continue;
      }
      s.longest = std::max(s.longest, len);
      ++s.longs;
      isLong[i] = 1;
      s.groups[Group(d) >> 6] |= uint64_t(1) << (Group(d) & 63);
    }
  });
  double lx = HUGE_VAL, ly = HUGE_VAL, hx = -HUGE_VAL, hy = -HUGE_VAL;
  std::vector<uint64_t> groups(1024, 0);
  std::vector<size_t> from(size_t(parts) + 1, 0);
  for (size_t j = 0; j < slices.size(); ++j) {
    const Slice& s = slices[j];
    lx = std::min(lx, s.lx), ly = std::min(ly, s.ly), hx = std::max(hx, s.hx), hy = std::max(hy, s.hy);
    longest_ = std::max(longest_, s.longest), widest_ = std::max(widest_, s.widest);
    for (size_t w = 0; w < groups.size(); ++w) groups[w] |= s.groups[w];
    wild_.insert(wild_.end(), s.wild.begin(), s.wild.end());
    short_.insert(short_.end(), s.shorts.begin(), s.shorts.end());
    from[j + 1] = from[j] + s.longs;
  }
  if (lx <= hx) ox_ = lx / 2 + hx / 2, oy_ = ly / 2 + hy / 2;
  const double reach = lx <= hx ? std::max({hx - ox_, ox_ - lx, hy - oy_, oy_ - ly}) : 0;
  margin_ = 1e-9 + 1e-12 * (reach + longest_ + widest_);
  // The groups with long lines get dense ranks, and the offsets (within twice the reach of the
  // origin) as many cells as the key has room for, so that the key packs into 64 bits.
  rank_.assign(65536, -1);
  int ranks = 0;
  for (uint32_t g = 0; g < 65536; ++g)
    if (groups[g >> 6] >> (g & 63) & 1) rank_[g] = ranks++;
  // The sort works on words of key and list index, so the cells get the bits the rest leaves
  // (wider cells only make the runs longer). A list too long for that leaves the pens and types
  // out of the key, which only lets lines of other pens into the runs.
  const int indexBits = std::max(1, int(std::bit_width(n)));
  int rankBits = int(std::bit_width(uint32_t(std::max(ranks - 1, 0))));
  if (indexBits + rankBits + kBucketBits + 1 > 64) rankBits = 0, ranked_ = false;
  const int room = std::min(29, 64 - indexBits - rankBits - kBucketBits);
  cellFrom_ = -2 * reach;
  while (4 * reach / cellWidth_ >= std::ldexp(1.0, room)) cellWidth_ *= 2;
  cellBits_ = std::max(1, int(std::bit_width(static_cast<uint64_t>(std::floor(4 * reach / cellWidth_)))));
  cellLast_ = double((uint64_t(1) << cellBits_) - 1);
  const int keyBits = rankBits + kBucketBits + cellBits_;
  const size_t count = from.back();
  std::vector<uint64_t>& order = room_.order;
  ReserveAdvised(order, count);
  order.resize(count);
  RunSlices(parts, [&](int j) {
    size_t at = from[size_t(j)];
    for (size_t i = bounds[size_t(j)]; i < bounds[size_t(j) + 1]; ++i) {
      const Rdata& d = list[i];
      if (!isLong[i]) continue;
      const int64_t b = BucketOf(d);
      const auto [ux, uy] = Frame(b);
      double tlo, thi, clo, chi;
      Project(ux, uy, SegOf(d), tlo, thi, clo, chi, 0);
      order[at++] = (KeyOf(uint32_t(rank_[Group(d)]), b) | CellOf(clo / 2 + chi / 2)) << indexBits | i;
    }
  });
  slices.clear();
  RadixSort(order, indexBits, keyBits, &room_.sortSpare);
  const uint64_t indexMask = (uint64_t(1) << indexBits) - 1;
  // The entries in key order, from the records read at random (asked for a few ahead); the same
  // projection as above gives each its offset again, bit for bit.
  ReserveAdvised(entries_, count);
  ReserveAdvised(ends_, count);
  entries_.resize(count);
  ends_.resize(count);
  const int moves = SlicesFor(count);
  RunSlices(moves, [&](int j) {
    const size_t to = count * size_t(j + 1) / size_t(moves);
    int64_t bucket = -1;
    double ux = 0, uy = 0;
    for (size_t k = count * size_t(j) / size_t(moves); k < to; ++k) {
      if (k + 8 < to) {
        const Rdata& ahead = list[order[k + 8] & indexMask];
        __builtin_prefetch(&ahead.x1);
        __builtin_prefetch(&ahead.y2);
      }
      const Rdata& d = list[order[k] & indexMask];
      const auto b = static_cast<int64_t>(order[k] >> (indexBits + cellBits_) & ((uint64_t(1) << kBucketBits) - 1));
      if (b != bucket) std::tie(ux, uy) = Frame(b), bucket = b;
      Entry& e = entries_[k];
      double clo, chi;
      ends_[k] = SegOf(d);
      Project(ux, uy, ends_[k], e.tlo, e.thi, clo, chi, 0);
      e.c = clo / 2 + chi / 2;
      e.idx = static_cast<int32_t>(order[k] & indexMask);
    }
  });
  BuildRuns(order, indexBits);
  order.clear();
  const auto byLeft = [](const Flat& a, const Flat& b) { return std::tie(a.group, a.lx, a.idx) < std::tie(b.group, b.lx, b.idx); };
  SortOnPool(short_, byLeft);
  if (!short_.empty()) {  // only a short line asks for every line whose box meets its own
    ReserveAdvised(all_, n);
    for (size_t i = 0; i < n; ++i) {
      const Rdata& d = list[i];
      if (d.ztyp == DrSen && Tame(d)) all_.push_back({Group(d), std::min(d.x1, d.x2), static_cast<int32_t>(i)});
    }
    SortOnPool(all_, byLeft);
  }
}

// The runs of equal keys, each put in order of tlo (the entries came in list order), and the table
// that finds a run by its key; both in slices on the pool.
void LineCandidates::BuildRuns(const std::vector<uint64_t>& words, int indexBits) {
  const auto keyOf = [&](size_t k) { return words[k] >> indexBits; };
  const size_t count = entries_.size();
  const int parts = SlicesFor(count);
  // A slice owns the runs that begin in it; it counts them first, then writes them in place.
  std::vector<size_t> from(size_t(parts) + 1, 0);
  RunSlices(parts, [&](int j) {
    size_t runs = 0;
    for (size_t i = count * size_t(j) / size_t(parts); i < count * size_t(j + 1) / size_t(parts); ++i)
      runs += i == 0 || keyOf(i) != keyOf(i - 1);
    from[size_t(j) + 1] = runs;
  });
  for (size_t j = 0; j < size_t(parts); ++j) from[j + 1] += from[j];
  ReserveAdvised(runs_, from.back());
  runs_.resize(from.back());
  RunSlices(parts, [&](int j) {
    const size_t to = count * size_t(j + 1) / size_t(parts);
    size_t i = count * size_t(j) / size_t(parts);
    while (i > 0 && i < to && keyOf(i) == keyOf(i - 1)) ++i;  // the run began in the slice before
    Run* put = runs_.data() + from[size_t(j)];
    std::vector<std::pair<Entry, Seg>> run;
    while (i < to) {
      Run r{keyOf(i), uint32_t(i), uint32_t(i), 0};
      bool sorted = true;
      for (; r.end < count && keyOf(r.end) == r.key; ++r.end) {
        r.span = std::max(r.span, entries_[r.end].thi - entries_[r.end].tlo);
        sorted = sorted && (r.end == r.begin || entries_[r.end - 1].tlo <= entries_[r.end].tlo);
      }
      if (!sorted) {  // the entries and their lines together
        run.clear();
        for (uint32_t k = r.begin; k < r.end; ++k) run.emplace_back(entries_[k], ends_[k]);
        std::sort(run.begin(), run.end(), [](const auto& a, const auto& b) {
          return std::tie(a.first.tlo, a.first.idx) < std::tie(b.first.tlo, b.first.idx);
        });
        for (uint32_t k = r.begin; k < r.end; ++k) std::tie(entries_[k], ends_[k]) = run[k - r.begin];
      }
      *put++ = r;
      i = r.end;
    }
  });
  size_t size = 16;
  while (size < 2 * runs_.size()) size *= 2;
  ReserveAdvised(slots_, size);
  slots_.assign(size, 0);
  seen_.assign(std::max<size_t>(1, size * 4 / 64), 0);
  const size_t runCount = runs_.size();
  const int fills = runCount > 65536 ? parts : 1;
  RunSlices(fills, [&](int j) {
    const size_t mask = slots_.size() - 1, bitMask = seen_.size() * 64 - 1;
    for (size_t r = runCount * size_t(j) / size_t(fills); r < runCount * size_t(j + 1) / size_t(fills); ++r) {
      const size_t h = Hash(runs_[r].key);
      __atomic_fetch_or(&seen_[(h & bitMask) >> 6], uint64_t(1) << (h & 63), __ATOMIC_RELAXED);
      for (size_t at = h & mask;; at = (at + 1) & mask) {
        uint32_t empty = 0;
        if (__atomic_compare_exchange_n(&slots_[at], &empty, uint32_t(r + 1), false, __ATOMIC_RELAXED, __ATOMIC_RELAXED))
          break;
      }
    }
  });
}

// The lines of `flat` of p's pen and type whose boxes meet p's widened one; `reachLeft` bounds
// how far left of p's box such a line's left edge can lie.
void LineCandidates::ScanFlat(const std::vector<Flat>& flat, const Seg& p, double reachLeft, size_t after,
                              std::vector<int32_t>& out) const {
  if (flat.empty()) return;
  const uint32_t g = p.group;
  const double w = kReach + margin_;
  const double lx = std::min(p.x1, p.x2) - w, hx = std::max(p.x1, p.x2) + w;
  const double ly = std::min(p.y1, p.y2) - w, hy = std::max(p.y1, p.y2) + w;
  auto it = std::lower_bound(flat.begin(), flat.end(), std::make_pair(g, lx - reachLeft),
                             [](const Flat& f, const std::pair<uint32_t, double>& k) {
                               return f.group < k.first || (f.group == k.first && f.lx < k.second);
                             });
  for (; it != flat.end() && it->group == g && it->lx <= hx; ++it) {
    if (it->idx <= static_cast<int32_t>(after)) continue;
    const Rdata& q = list_[size_t(it->idx)];
    if (std::max(q.x1, q.x2) < lx || std::max(q.y1, q.y2) < ly || std::min(q.y1, q.y2) > hy) continue;
    out.push_back(it->idx);
  }
}

void LineCandidates::Collect(const Rdata& p, size_t after, std::vector<int32_t>& out) const {
  const auto [wildFirst, wildLast] = WildAfter(after);
  out.insert(out.end(), wildFirst, wildLast);
  if (!Tame(p)) {  // no bound holds: every later line is a candidate
    for (size_t j = after + 1; j < list_.size(); ++j)
      if (list_[j].ztyp == DrSen) out.push_back(static_cast<int32_t>(j));
    return;
  }
  CollectIndexed(SegOf(p), after, out, nullptr);
}

int32_t LineCandidates::CollectAt(size_t at, std::vector<int32_t>& out, Cursor& cursor, Seg& line,
                                  std::vector<int32_t>& repeats) const {
  if (at >= entries_.size()) {
    const Flat& f = short_[at - entries_.size()];
    line = SegOf(list_[size_t(f.idx)]);
    CollectIndexed(line, size_t(f.idx), out, nullptr);
    return f.idx;
  }
  if (cursor.run < runs_.size() && at >= runs_[cursor.run].begin) {
    while (at >= runs_[cursor.run].end) ++cursor.run;
  } else {
    const auto it = std::upper_bound(runs_.begin(), runs_.end(), at, [](size_t a, const Run& r) { return a < r.begin; });
    cursor.run = size_t(it - runs_.begin()) - 1;
  }
  const Entry& e = entries_[at];
  line = ends_[at];
  const auto b = static_cast<int64_t>(runs_[cursor.run].key >> cellBits_ & ((uint64_t(1) << kBucketBits) - 1));
  if (b != cursor.bucket) std::tie(cursor.ux, cursor.uy) = Frame(b), cursor.bucket = b;
  CollectIndexed(line, size_t(e.idx), out, &cursor);
  // A repeat has p's key and p's extent: it follows p in its run (ties go by index).
  for (size_t k = at + 1; k < runs_[cursor.run].end && entries_[k].tlo == e.tlo; ++k)
    if (entries_[k].thi == e.thi && entries_[k].c == e.c && Repeats(line, ends_[k])) repeats.push_back(entries_[k].idx);
  return e.idx;
}

void LineCandidates::CollectIndexed(const Seg& p, size_t after, std::vector<int32_t>& out, Cursor* own) const {
  const double len = std::hypot(p.x2 - p.x1, p.y2 - p.y1);
  if (!(len >= kShort)) {  // no direction to go by: every line whose box meets p's
    ScanFlat(all_, p, widest_ + kReach + margin_, after, out);
    return;
  }
  ScanFlat(short_, p, kShort + kReach + margin_, after, out);
  const int32_t rank = rank_[p.group];
  if (rank < 0) return;  // no long line of p's pen and type
  // Long lines: parallel to p within delta, so in the buckets around p's direction (either side
  // of 0 and pi), offset near p's straight line, and along it within p's widened box.
  const double phi = CarrierAngle(p.x2 - p.x1, p.y2 - p.y1);
  const double s = 1e-12 / (len * kShort) * (1 + 1e-6) + 1e-14;
  const double delta = std::asin(std::min(s, 1.0)) * 1.01 + 1e-12;
  const double turn = delta + 2 * kBucket + 2e-6;  // p's direction against a queried bucket's
  const double far = len + longest_ + 0.003 + margin_;  // farthest an end of q lies from one of p
  const double slack = far * (turn + kSlope) + longest_ * kBucket + margin_;
  // The buckets holding directions within delta of p's, either side of 0 and pi.
  const double lo = phi - delta - 1e-9, hi = phi + delta + 1e-9;
  const auto bucketOf = [](double a) { return std::clamp<int64_t>(int64_t(std::floor(a / kBucket)), 0, kBuckets - 1); };
  int64_t spans[3][2] = {{bucketOf(lo), bucketOf(hi)}, {1, 0}, {1, 0}};
  if (lo < 0) spans[1][0] = bucketOf(lo + kPi), spans[1][1] = kBuckets - 1;
  if (hi >= kPi) spans[2][0] = 0, spans[2][1] = bucketOf(hi - kPi);
  for (const auto& span : spans) {
    for (int64_t b = span[0]; b <= span[1]; ++b) {
      const bool home = own && own->bucket == b;
      double ux, uy;
      if (home) {
        ux = own->ux, uy = own->uy;
      } else if (own) {
        if (own->otherBucket != b) std::tie(own->otherUx, own->otherUy) = Frame(b), own->otherBucket = b;
        ux = own->otherUx, uy = own->otherUy;
      } else {
        std::tie(ux, uy) = Frame(b);
      }
      double tlo, thi, clo, chi;
      Project(ux, uy, p, tlo, thi, clo, chi, kReach);
      tlo -= margin_, thi += margin_, clo -= slack, chi += slack;
      const uint64_t key = KeyOf(uint32_t(rank), b);
      const uint64_t keyLo = key | CellOf(clo), keyHi = key | CellOf(chi);
      if (home) {  // the runs of these cells lie beside p's own
        size_t r = own->run;
        while (r > 0 && runs_[r - 1].key >= keyLo) --r;
        for (; r < runs_.size() && runs_[r].key <= keyHi; ++r)
          if (runs_[r].key >= keyLo) ScanRun(runs_[r], tlo, thi, clo, chi, after, out);
        continue;
      }
      if (keyHi - keyLo <= 8) {
        for (uint64_t k = keyLo; k <= keyHi; ++k) {
          if (const Run* run = RunAt(k)) ScanRun(*run, tlo, thi, clo, chi, after, out);
        }
        continue;
      }
      auto run = std::lower_bound(runs_.begin(), runs_.end(), keyLo, [](const Run& r, uint64_t k) { return r.key < k; });
      for (; run != runs_.end() && run->key <= keyHi; ++run) ScanRun(*run, tlo, thi, clo, chi, after, out);
    }
  }
}

const LineCandidates::Run* LineCandidates::RunAt(uint64_t key) const {
  const size_t h = Hash(key);
  const size_t bit = h & (seen_.size() * 64 - 1);
  if (!(seen_[bit >> 6] >> (h & 63) & 1)) return nullptr;
  const size_t mask = slots_.size() - 1;
  for (size_t at = h & mask; slots_[at] != 0; at = (at + 1) & mask) {
    const Run& run = runs_[slots_[at] - 1];
    if (run.key == key) return &run;
  }
  return nullptr;
}

// The entries of `run` whose extent along the bucket's direction meets [tlo, thi] and whose
// offset lies in [clo, chi].
void LineCandidates::ScanRun(const Run& run, double tlo, double thi, double clo, double chi, size_t after,
                             std::vector<int32_t>& out) const {
  const auto first = entries_.begin() + run.begin, last = entries_.begin() + run.end;
  auto e = run.end - run.begin <= 16
               ? first
               : std::lower_bound(first, last, tlo - run.span, [](const Entry& en, double t) { return en.tlo < t; });
  for (; e != last && e->tlo <= thi; ++e)
    if (e->thi >= tlo && e->c >= clo && e->c <= chi && e->idx > static_cast<int32_t>(after)) out.push_back(e->idx);
}

void SortUnique(std::vector<int32_t>& v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

// The candidate lists the lines' turns start with, gathered ahead for every line on the threads
// of the pool, walking the index in its own order. A line's ends change only during its own turn
// (it absorbs; the lines it absorbs are only marked), and the index reads nothing else that a turn
// changes, so the list gathered ahead is the list its turn would gather. Each candidate that
// repeats the line as it was gathered is marked (stored as ~index), so that a turn in which the
// line has not changed absorbs it without reading either record. Each slice of the walk holds a
// share of a bounded store; a line whose list does not fit is left to its turn.
class FirstCandidates {
 public:
  // The per-line lists take their room from `counts` and `begins`, kept by the caller.
  FirstCandidates(const LineCandidates& index, const std::vector<Rdata>& list, std::vector<int32_t>& counts,
                  std::vector<uint32_t>& begins)
      : index_(index), list_(list), counts_(counts), begins_(begins) {
    ReserveAdvised(counts_, list.size());
    ReserveAdvised(begins_, list.size());
    counts_.assign(list.size(), 0);
    begins_.resize(list.size());  // read only where a list is held, so left as it was
    for (const int32_t w : index.Wild()) counts_[size_t(w)] = -1;
  }

  void Gather() {
    const size_t n = index_.Indexed();
    const int parts = n > 4096 ? 4 * std::max(1, TaskPoolSize()) : 1;  // as SlicesFor, from fewer lines
    // The store grows with the drawing (less than its records take): one bound for every size
    // would leave the lines of a large drawing to be gathered again, one by one, at their turns.
    const size_t budget = std::min(std::max(kBudget, kPerLine * n), size_t(UINT32_MAX));
    const size_t share = std::min(budget / size_t(parts), n * 8 + 64);
    store_.reset(new int32_t[share * size_t(parts)]);
    RunSlices(parts, [&](int j) {
      int32_t* const base = store_.get() + share * size_t(j);
      size_t used = 0;
      std::vector<int32_t> one, repeats;
      LineCandidates::Cursor cursor;
      Seg p;
      for (size_t at = n * size_t(j) / size_t(parts); at < n * size_t(j + 1) / size_t(parts); ++at) {
        one.clear();
        repeats.clear();
        const int32_t i = index_.CollectAt(at, one, cursor, p, repeats);
        if (one.empty()) continue;
        SortUnique(one);
        if (used + one.size() > share) {
          counts_[size_t(i)] = -1;
          continue;
        }
        if (at >= index_.Indexed() - index_.Short()) {  // a short line: its repeats read here
          for (const int32_t q : one)
            if (Repeats(p, SegOf(list_[size_t(q)]))) repeats.push_back(q);
        }
        std::sort(repeats.begin(), repeats.end());
        for (size_t k = 0, r = 0; k < one.size(); ++k) {
          while (r < repeats.size() && repeats[r] < one[k]) ++r;
          base[used + k] = r < repeats.size() && repeats[r] == one[k] ? ~one[k] : one[k];
        }
        begins_[size_t(i)] = static_cast<uint32_t>(size_t(base - store_.get()) + used);
        counts_[size_t(i)] = static_cast<int32_t>(one.size());
        used += one.size();
      }
    });
  }

  // Line i has a list held (so it is a tame line, as it was when gathered).
  bool Held(size_t i) const { return counts_[i] > 0; }

  // Line i's turn has nothing to do: nothing was gathered for it and no wild line follows it.
  bool Idle(size_t i) const {
    return counts_[i] == 0 && (index_.Wild().empty() || static_cast<int32_t>(i) >= index_.Wild().back());
  }

  // The list of line i (ascending, no repeats, the wild lines after i included) and which of its
  // lines repeat line i as it was gathered; false when it was not gathered.
  bool Take(size_t i, std::vector<int32_t>& out, std::vector<uint8_t>& repeats) const {
    const int32_t n = counts_[i];
    if (n < 0) return false;
    const int32_t* at = store_.get() + begins_[i];
    const int32_t* const last = at + n;
    auto [wild, wildLast] = index_.WildAfter(i);
    out.clear();
    repeats.clear();
    while (at != last || wild != wildLast) {
      const int32_t own = at != last ? (*at < 0 ? ~*at : *at) : INT32_MAX;
      if (wild != wildLast && *wild < own) {
        out.push_back(*wild++);
        repeats.push_back(0);
      } else {
        out.push_back(own);
        repeats.push_back(*at++ < 0);
      }
    }
    return true;
  }

 private:
  static constexpr size_t kBudget = size_t(1) << 24;  // candidates held at once, all slices, at least
  static constexpr size_t kPerLine = 16;               // and per indexed line
  const LineCandidates& index_;
  const std::vector<Rdata>& list_;
  std::vector<int32_t>& counts_;   // per line: its list's length, -1 when not gathered
  std::vector<uint32_t>& begins_;  // and where it starts in the store
  std::unique_ptr<int32_t[]> store_;
};

// ---- the tidy of points, arcs and texts ----

// The values are the same, bit for bit, one by one.
bool SameBits(std::initializer_list<double> a, std::initializer_list<double> b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](double x, double y) { return std::bit_cast<uint64_t>(x) == std::bit_cast<uint64_t>(y); });
}

uint64_t Mix(uint64_t h, uint64_t v) {
  h = (h ^ v) * 0x9E3779B97F4A7C15ULL;
  return h ^ (h >> 31);
}

// A hash of a group and the bits of some values.
uint64_t MixBits(uint64_t group, std::initializer_list<double> values) {
  uint64_t h = Mix(0x51ED270B27A3E2C5ULL, group);
  for (double v : values) h = Mix(h, std::bit_cast<uint64_t>(v));
  return h;
}

uint64_t CellHash(uint64_t group, int64_t cx, int64_t cy, int64_t cz) {
  return Mix(Mix(Mix(Mix(0x2545F4914F6CDD1DULL, group), uint64_t(cx)), uint64_t(cy)), uint64_t(cz));
}

// What the cell search of the tidy below reads of a copy: its values, its group and its index.
struct NearEntry {
  double v[3];
  uint64_t group;
  int32_t idx;
};

// A run of copies of one cell in the sorted list: its key and where it begins and ends.
struct NearRun {
  uint64_t key;
  uint32_t begin, end;
};

// A list of entries taken without clearing them (each is written before it is read), whose room
// is kept from one run to the next and taken anew, with the huge-page advice, only when too small.
class EntryRoom {
 public:
  NearEntry* Take(size_t n) {
    if (n > capacity_) {
      list_.reset();
      list_.reset(new NearEntry[n]);
      capacity_ = n;
      AdviseLargeBuffer(list_.get(), n * sizeof(NearEntry));
    }
    return list_.get();
  }

 private:
  std::unique_ptr<NearEntry[]> list_;
  size_t capacity_ = 0;
};

// The lists of the tidy of points, arcs and texts, kept between runs so that a later run on a
// drawing of like size writes into memory already in place: at a million copies, taking them
// fresh (and faulting their pages in) cost about as much as the tidy itself.
struct NearRoom {
  struct Slice {
    std::vector<uint64_t> exact, cells;
  };
  EntryRoom byIndex, entries;
  std::vector<Slice> slices;
  std::vector<uint64_t> exact, cells, sortSpare, pairs;
  std::vector<uint8_t> removed;
  std::vector<NearRun> runs;
  std::vector<uint32_t> table;
  std::vector<uint64_t> seen;
  std::vector<std::vector<uint64_t>> found;
};

// `list` emptied and given room for `n` items at once (with the huge-page advice when large).
template <typename T>
void Emptied(std::vector<T>& list, size_t n) {
  list.clear();
  ReserveAdvised(list, n);
}

// The room kept in `kept`, made on first use.
NearRoom& NearRoomOf(std::shared_ptr<void>& kept) {
  if (!kept) kept = std::make_shared<NearRoom>();
  return *static_cast<NearRoom*>(kept.get());
}

// The tidy of one kind whose repeats agree with an earlier element within 0.001 in each of a few
// values (two or three of which, the element's "values", place it in a grid of cells) and exactly
// in a group (pen, line type or string). Matching never changes an element, so a copy is removed
// exactly when an earlier copy that stays matches it: the pairwise scan's result, found here
// without comparing every pair.
//  1. An exact repeat of an earlier copy (the same bits in every compared value, and matched by
//     it) is removed whatever becomes of that copy: whatever matches the copy matches the repeat.
//     The repeats are found by sorting a hash of the compared values.
//  2. The rest are sorted by the hash of their cell; each finds, on the pool, the earlier copies
//     in its own and the neighbouring cells that match it.
//  3. In list order, a copy with a match that stays is removed.
// A copy whose compared values are not all finite (or a text without a string) matches nothing
// and is left out. `Kind` says which elements take part and how they are compared; `list(i)` is
// the i-th of the `n` copies. Returns the copies' marks, set for those removed (kept in `room`).
template <typename Kind, typename List>
const std::vector<uint8_t>& TidyNear(const List& list, size_t n, const Kind& kind, NearRoom& room) {
  std::vector<uint8_t>& removed = room.removed;
  removed.clear();
  if (n == 0) return removed;
  const int indexBits = std::max(1, int(std::bit_width(n)));
  const int keyBits = std::min(32, 64 - indexBits);
  const uint64_t indexMask = (uint64_t(1) << indexBits) - 1;
  const auto word = [&](uint64_t hash, size_t i) { return (hash >> (64 - keyBits)) << indexBits | i; };
  const int parts = SlicesFor(n);
  using Entry = NearEntry;
  // What the cell search reads of a copy, kept by index as the copies are hashed, so that the
  // search's sorted list is filled from these 40 bytes instead of the record and its values
  // again (a text's string hashed again). Left unset where a copy takes no part, which is never
  // read; memory taken fresh is first touched by the slices that fill it, on the pool.
  Entry* const byIndex = room.byIndex.Take(n);
  std::vector<NearRoom::Slice>& slices = room.slices;
  if (slices.size() < size_t(parts)) slices.resize(size_t(parts));
  RunSlices(parts, [&](int j) {
    NearRoom::Slice& s = slices[size_t(j)];
    const size_t from = n * size_t(j) / size_t(parts), to = n * size_t(j + 1) / size_t(parts);
    Emptied(s.exact, to - from), Emptied(s.cells, to - from);  // no copying as they grow
    for (size_t i = from; i < to; ++i) {
      const Rdata& d = list(i);
      if (d.ztyp != kind.kind) continue;
      Entry& e = byIndex[i];
      if (!kind.Values(d, e.v, e.group)) continue;
      e.idx = static_cast<int32_t>(i);
      s.exact.push_back(word(kind.FieldHash(d, e.group), i));
      s.cells.push_back(
          word(CellHash(e.group, ToleranceCell(e.v[0]), ToleranceCell(e.v[1]), ToleranceCell(e.v[2])), i));
    }
  });
  std::vector<uint64_t>& exact = room.exact;
  std::vector<uint64_t>& cells = room.cells;
  size_t total = 0;
  for (int j = 0; j < parts; ++j) total += slices[size_t(j)].exact.size();
  Emptied(exact, total), Emptied(cells, total);
  for (int j = 0; j < parts; ++j) {
    const NearRoom::Slice& s = slices[size_t(j)];
    exact.insert(exact.end(), s.exact.begin(), s.exact.end());
    cells.insert(cells.end(), s.cells.begin(), s.cells.end());
  }
  Emptied(removed, n);
  removed.resize(n, 0);
  // 1. Exact repeats, each against the first of its hash.
  RadixSort(exact, indexBits, keyBits, &room.sortSpare);
  // Most hashes are held by one copy alone: its record is not read.
  for (size_t a = 0; a < exact.size();) {
    const uint64_t key = exact[a] >> indexBits;
    size_t b = a + 1;
    for (; b < exact.size() && exact[b] >> indexBits == key; ++b) {
      const Rdata& first = list(exact[a] & indexMask);
      const Rdata& d = list(exact[b] & indexMask);
      if (kind.SameFields(first, d) && kind.Matches(first, d)) removed[exact[b] & indexMask] = 1;
    }
    a = b;
  }
  cells.erase(std::remove_if(cells.begin(), cells.end(), [&](uint64_t w) { return removed[w & indexMask] != 0; }),
              cells.end());
  // 2. The cells, each a run of copies in list order, found through a table of their keys.
  RadixSort(cells, indexBits, keyBits, &room.sortSpare);
  const size_t m = cells.size();
  Entry* const entries = room.entries.Take(m);
  const int moves = SlicesFor(m);
  RunSlices(moves, [&](int j) {
    const size_t to = m * size_t(j + 1) / size_t(moves);
    for (size_t k = m * size_t(j) / size_t(moves); k < to; ++k) {
      if (k + 8 < to) __builtin_prefetch(&byIndex[cells[k + 8] & indexMask]);
      entries[k] = byIndex[cells[k] & indexMask];
    }
  });
  using Run = NearRun;
  std::vector<Run>& runs = room.runs;
  Emptied(runs, m);
  for (size_t k = 0; k < m; ++k) {
    const uint64_t key = cells[k] >> indexBits;
    if (runs.empty() || runs.back().key != key) runs.push_back({key, uint32_t(k), uint32_t(k)});
    ++runs.back().end;
  }
  const size_t slotCount = std::bit_ceil(2 * runs.size() + 2);
  const size_t slotMask = slotCount - 1;
  std::vector<uint32_t>& table = room.table;  // run index + 1, 0 for empty
  Emptied(table, slotCount);
  table.resize(slotCount, 0);
  const size_t seenBits = std::bit_ceil(16 * runs.size() + 64);
  std::vector<uint64_t>& seen = room.seen;  // one bit per hash: most empty cells stop here
  Emptied(seen, seenBits / 64);
  seen.resize(seenBits / 64, 0);
  const auto slotHash = [](uint64_t key) { return size_t(Mix(key, 0x94D049BB133111EBULL)); };
  for (size_t r = 0; r < runs.size(); ++r) {
    const size_t h = slotHash(runs[r].key);
    seen[(h & (seenBits - 1)) >> 6] |= uint64_t(1) << (h & 63);
    size_t at = h & slotMask;
    while (table[at] != 0) at = (at + 1) & slotMask;
    table[at] = uint32_t(r + 1);
  }
  const auto runOf = [&](uint64_t key) -> const Run* {
    const size_t h = slotHash(key);
    if (!(seen[(h & (seenBits - 1)) >> 6] >> (h & 63) & 1)) return nullptr;
    for (size_t at = h & slotMask; table[at] != 0; at = (at + 1) & slotMask)
      if (runs[table[at] - 1].key == key) return &runs[table[at] - 1];
    return nullptr;
  };
  // Each copy's earlier matches, as words of (copy << 32 | match), cell by cell on the pool. A
  // copy's own cell is the run it stands in (the copies before it there are its earlier ones):
  // only the neighbouring cells are looked up.
  const int gathers = SlicesFor(m);
  std::vector<std::vector<uint64_t>>& found = room.found;
  if (found.size() < size_t(gathers)) found.resize(size_t(gathers));
  for (std::vector<uint64_t>& f : found) f.clear();
  const bool third = kind.dims == 3;
  RunSlices(gathers, [&](int j) {
    std::vector<uint64_t>& out = found[size_t(j)];
    const size_t from = m * size_t(j) / size_t(gathers), to = m * size_t(j + 1) / size_t(gathers);
    const auto offer = [&](const Entry& e, const Run& run) {
      for (uint32_t at = run.begin; at < run.end && entries[at].idx < e.idx; ++at) {
        const Entry& f = entries[at];
        if (f.group != e.group || !Near(f.v[0], e.v[0], 0.001) || !Near(f.v[1], e.v[1], 0.001) ||
            !Near(f.v[2], e.v[2], 0.001))
          continue;
        if (kind.Matches(list(size_t(f.idx)), list(size_t(e.idx))))
          out.push_back(uint64_t(e.idx) << 32 | uint32_t(f.idx));
      }
    };
    // The run holding entry `from`, then each next one as the entries pass its end.
    size_t r = size_t(std::upper_bound(runs.begin(), runs.end(), uint32_t(from),
                                       [](uint32_t k, const Run& run) { return k < run.end; }) -
                      runs.begin());
    for (size_t k = from; k < to; ++k) {
      while (runs[r].end <= k) ++r;
      const Entry& e = entries[k];
      offer(e, runs[r]);
      const int64_t cx = ToleranceCell(e.v[0]), cy = ToleranceCell(e.v[1]), cz = ToleranceCell(e.v[2]);
      int64_t lo[3], hi[3];
      for (int k = 0; k < 3; ++k) ToleranceReach(e.v[k], lo[k], hi[k]);
      if (!third) lo[2] = hi[2] = 0;
      for (int64_t ox = lo[0]; ox <= hi[0]; ++ox)
        for (int64_t oy = lo[1]; oy <= hi[1]; ++oy)
          for (int64_t oz = lo[2]; oz <= hi[2]; ++oz) {
            if (ox == 0 && oy == 0 && oz == 0) continue;
            // Cells past the clamped ends hash to cells nobody holds, or to some other run:
            // either only adds candidates that the test then turns down.
            const Run* run = runOf(CellHash(e.group, cx + ox, cy + oy, cz + oz) >> (64 - keyBits));
            if (run) offer(e, *run);
          }
    }
  });
  std::vector<uint64_t>& pairs = room.pairs;
  size_t pairCount = 0;
  for (const std::vector<uint64_t>& f : found) pairCount += f.size();
  Emptied(pairs, pairCount);
  for (const std::vector<uint64_t>& f : found) pairs.insert(pairs.end(), f.begin(), f.end());
  std::sort(pairs.begin(), pairs.end());
  // 3. In list order: an earlier copy's fate is settled before any later copy asks for it.
  for (size_t a = 0; a < pairs.size();) {
    const uint64_t j = pairs[a] >> 32;
    bool hit = false;
    for (; a < pairs.size() && pairs[a] >> 32 == j; ++a) hit = hit || !removed[pairs[a] & 0xFFFFFFFFu];
    if (hit) removed[j] = 1;
  }
  return removed;
}

// TidyNear over the copies of `list`, marking those removed as Drno; each removed one is counted
// in `count` and its Bs goes to `removedBs` when given.
template <typename Kind>
void TidyNearCopies(std::vector<Rdata>& list, const Kind& kind, int32_t& count, std::vector<int32_t>* removedBs,
                    NearRoom& room) {
  const std::vector<uint8_t>& removed =
      TidyNear([&list](size_t i) -> const Rdata& { return list[i]; }, list.size(), kind, room);
  for (size_t i = 0; i < removed.size(); ++i) {
    if (!removed[i]) continue;
    list[i].ztyp = Drno;
    ++count;
    if (removedBs) removedBs->push_back(list[i].Bs);
  }
}

// Points of one pen colour within 0.001 in x and y.
struct PointKind {
  ZuDrawType kind = DrTen;
  int dims = 2;
  bool Values(const Rdata& d, double v[3], uint64_t& group) const {
    v[0] = d.tx1, v[1] = d.ty1, v[2] = 0, group = d.col;
    return std::isfinite(d.tx1) && std::isfinite(d.ty1);
  }
  bool SameFields(const Rdata& p, const Rdata& q) const { return SameBits({p.tx1, p.ty1}, {q.tx1, q.ty1}); }
  uint64_t FieldHash(const Rdata& d, uint64_t group) const { return MixBits(group, {d.tx1, d.ty1}); }
  bool Matches(const Rdata& p, const Rdata& q) const {
    return p.col == q.col && Near(p.tx1, q.tx1, 0.001) && Near(p.ty1, q.ty1, 0.001);
  }
};

// Circles and arcs of one pen colour and line type whose values agree within 0.001; an arc whose
// eflg3 is 50 is never removed.
struct ArcKind {
  ZuDrawType kind = Dren;
  int dims = 3;
  bool Values(const Rdata& d, double v[3], uint64_t& group) const {
    v[0] = d.ex1, v[1] = d.ey1, v[2] = d.r, group = uint64_t(d.col) << 8 | d.typ;
    for (double x : {d.ex1, d.ey1, d.r, d.henpei, d.katamuki, d.kaisikaku, d.syurokaku})
      if (!std::isfinite(x)) return false;
    return true;
  }
  bool SameFields(const Rdata& p, const Rdata& q) const {
    return SameBits({p.ex1, p.ey1, p.r, p.henpei, p.katamuki, p.kaisikaku, p.syurokaku},
                    {q.ex1, q.ey1, q.r, q.henpei, q.katamuki, q.kaisikaku, q.syurokaku});
  }
  uint64_t FieldHash(const Rdata& d, uint64_t group) const {
    return MixBits(group, {d.ex1, d.ey1, d.r, d.henpei, d.katamuki, d.kaisikaku, d.syurokaku});
  }
  bool Matches(const Rdata& p, const Rdata& q) const {
    return p.col == q.col && p.typ == q.typ && q.eflg3 != 50 && Near(p.ex1, q.ex1, 0.001) &&
           Near(p.ey1, q.ey1, 0.001) && Near(p.r, q.r, 0.001) && Near(p.henpei, q.henpei, 0.001) &&
           Near(p.katamuki, q.katamuki, 0.001) && Near(p.kaisikaku, q.kaisikaku, 0.001) &&
           Near(p.syurokaku, q.syurokaku, 0.001);
  }
};


}  // namespace

void TSenSeiriobj::Add(const Rdata& _Mydata) { FSdata.push_back(_Mydata); }

void TSenSeiriobj::Reserve(size_t n) { ReserveAdvised(FSdata, n); }

void TSenSeiriobj::Clear() {
  FSdata.clear();
  FDelkazu = 0;
  Mdeldata.clear();
}

// Each line in turn absorbs the later lines it can, in their order; after a line changes, the
// candidates are gathered again for the lines after the one it absorbed, as the pairwise scan
// would meet them with the changed line. Whether a line is still there is kept beside the records
// during the turns (which read only that), and the records are marked after the last turn, in
// slices on the pool: a mark written at random into the records stalled every turn.
void TSenSeiriobj::Keisan() {
  if (!lineRoom_) lineRoom_ = std::make_shared<LineIndexRoom>();
  LineIndexRoom& room = *static_cast<LineIndexRoom*>(lineRoom_.get());
  const LineCandidates index(FSdata, room);
  FirstCandidates first(index, FSdata, room.firstCounts, room.firstBegins);
  first.Gather();
  std::vector<uint8_t>& gone = room.gone;
  gone.assign(FSdata.size(), 0);
  const auto absorb = [&](size_t j) {
    gone[j] = 1;
    ++FDelkazu;
  };
  std::vector<int32_t> pending, more;
  std::vector<uint8_t> repeats;
  for (size_t i = 0; i < FSdata.size(); ++i) {
    if (first.Idle(i) || gone[i]) continue;
    Rdata& p = FSdata[i];
    if (!first.Held(i) && p.ztyp != DrSen) continue;  // a line with a list held is a line
    const bool gathered = first.Take(i, pending, repeats);
    if (!gathered) {
      pending.clear();
      repeats.clear();
      index.Collect(p, i, pending);
      SortUnique(pending);
    }
    bool asGathered = gathered;  // p's ends are still those the marks were made against
    for (size_t k = 0; k < pending.size(); ++k) {
      const auto j = size_t(pending[k]);
      if (gone[j]) continue;
      if (asGathered && repeats[k]) {
        absorb(j);
        continue;
      }
      Rdata& q = FSdata[j];
      if (Repeats(SegOf(p), SegOf(q))) {
        absorb(j);
        continue;
      }
      const double was[4] = {p.x1, p.y1, p.x2, p.y2};
      if (!LinesMerge(p, q)) continue;
      absorb(j);
      const double now[4] = {p.x1, p.y1, p.x2, p.y2};
      asGathered = asGathered && std::memcmp(was, now, sizeof was) == 0;  // a zero may change sign
      if (was[0] == p.x1 && was[1] == p.y1 && was[2] == p.x2 && was[3] == p.y2) continue;
      more.assign(pending.begin() + static_cast<std::ptrdiff_t>(k) + 1, pending.end());
      index.Collect(p, j, more);
      SortUnique(more);
      pending.swap(more);
      k = size_t(-1);  // continue from the first of the new list
    }
  }
  const size_t n = FSdata.size();
  const int parts = SlicesFor(n);
  RunSlices(parts, [&](int j) {
    for (size_t i = n * size_t(j) / size_t(parts); i < n * size_t(j + 1) / size_t(parts); ++i)
      if (gone[i]) FSdata[i].ztyp = Drno;
  });
}

void TSenSeiriobj::TenKeisan() { TidyNearCopies(FSdata, PointKind{}, FDelkazu, nullptr, NearRoomOf(nearRoom_)); }

void TSenSeiriobj::EnKeisan() { TidyNearCopies(FSdata, ArcKind{}, FDelkazu, nullptr, NearRoomOf(nearRoom_)); }

const std::vector<uint8_t>& TSenSeiriobj::NearKeisan(ZuDrawType kind, const std::vector<Rdata>& records,
                                                     const std::vector<int32_t>& take) {
  const auto taken = [&](size_t k) -> const Rdata& { return records[static_cast<size_t>(take[k])]; };
  NearRoom& room = NearRoomOf(nearRoom_);
  const std::vector<uint8_t>& removed = kind == DrTen ? TidyNear(taken, take.size(), PointKind{}, room)
                                                      : TidyNear(taken, take.size(), ArcKind{}, room);
  for (const uint8_t r : removed) FDelkazu += r;
  return removed;
}

void TSenSeiriobj::MoziKeisan(const QStringList& _strdata) {
  Mdeldata.clear();
  // A text whose string index lies outside the list has no string to compare: it never matches.
  struct Texts {
    const QStringList& strings;
    ZuDrawType kind = DrMozi;
    int dims = 2;
    bool Values(const Rdata& d, double v[3], uint64_t& group) const {
      v[0] = d.mx1, v[1] = d.my1, v[2] = 0;
      if (!(d.s >= 0 && d.s < strings.size())) return false;
      group = qHash(strings[d.s], 0);
      for (double x : {d.mx1, d.my1, d.mx2, d.my2})
        if (!std::isfinite(x)) return false;
      return true;
    }
    bool SameFields(const Rdata& p, const Rdata& q) const {
      return SameBits({p.mx1, p.my1, p.mx2, p.my2}, {q.mx1, q.my1, q.mx2, q.my2});
    }
    uint64_t FieldHash(const Rdata& d, uint64_t group) const { return MixBits(group, {d.mx1, d.my1, d.mx2, d.my2}); }
    bool Matches(const Rdata& p, const Rdata& q) const {
      return Near(p.mx1, q.mx1, 0.001) && Near(p.my1, q.my1, 0.001) && Near(p.mx2, q.mx2, 0.001) &&
             Near(p.my2, q.my2, 0.001) && strings[p.s] == strings[q.s];
    }
  };
  TidyNearCopies(FSdata, Texts{_strdata}, FDelkazu, &Mdeldata, NearRoomOf(nearRoom_));
  std::sort(Mdeldata.begin(), Mdeldata.end());
}

}  // namespace kelvo
