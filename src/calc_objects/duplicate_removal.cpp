// The tidy calculation of repeated lines, points, arcs and texts.
#include "calc_objects/duplicate_removal.h"

#include "geometry/point_angle.h"
#include "platform/tasks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <tuple>
#include <utility>

namespace kelvo {

namespace {

// Every value pair of the tolerance tests agrees when its difference is strictly below t.
bool Near(double a, double b, double t) { return std::fabs(a - b) < t; }

// The one scan of every operation: each unmarked copy of `kind` against every later unmarked one
// of that kind; a later copy that `matches` (which may grow the earlier one) is marked and counted.
template <typename Match>
void Scan(std::vector<Rdata>& list, ZuDrawType kind, int32_t& count, Match matches) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].ztyp != kind) continue;
    for (size_t j = i + 1; j < list.size(); ++j) {
      if (list[j].ztyp != kind) continue;
      if (!matches(list[i], list[j])) continue;
      list[j].ztyp = Drno;
      ++count;
    }
  }
}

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

// Candidate lines for absorption. Two lines can only absorb each other when they are of one pen
// and line type, their boxes overlap once widened by the corner tolerance, one has an end within
// about 1.75e-6 of its distance of the other's straight line, and (both being long enough to have
// a direction) they are parallel to within 1e-12 / (length x length). The index answers, for a
// line as it is now, a superset of the later lines meeting all of these, so the pairwise test
// itself decides and the result is that of comparing every pair in turn.
class LineCandidates {
 public:
  explicit LineCandidates(const std::vector<Rdata>& list);
  // Appends to `out` the lines after index `after` that `p` might absorb (unsorted, may repeat).
  void Collect(const Rdata& p, size_t after, std::vector<int32_t>& out) const;
  // The same for a line p whose ends are all tame, leaving out the wild lines.
  void CollectIndexed(const Rdata& p, size_t after, std::vector<int32_t>& out) const;
  // The wild lines after index `after`, ascending.
  std::pair<const int32_t*, const int32_t*> WildAfter(size_t after) const {
    const auto it = std::upper_bound(wild_.begin(), wild_.end(), static_cast<int32_t>(after));
    return {wild_.data() + (it - wild_.begin()), wild_.data() + wild_.size()};
  }
  static bool Tame(const Rdata& d);

 private:
  static constexpr double kPi = 3.14159265358979323846;
  static constexpr double kShort = 1e-3;          // shorter lines have no direction worth indexing
  static constexpr double kBucket = 1.0 / 65536;  // width of a direction bucket, radians
  static constexpr int64_t kBuckets = 205888;     // ceil(pi / kBucket)
  static constexpr double kCell = 1.0;            // width of an offset cell
  static constexpr double kReach = 0.0011;        // the corner tolerance, rounded up
  static constexpr double kSlope = 1.76e-6;       // above sin(1e-4 degrees)

  struct Entry {  // a long line in the frame of its direction bucket
    uint64_t key;  // pen and line type, then the bucket
    int64_t cell;  // offset cell
    double tlo, thi, c;
    int32_t idx;
  };
  struct Run {  // the entries of one key and cell, by tlo
    uint64_t key;
    int64_t cell;
    uint32_t begin, end;
    double span;  // the largest thi - tlo among them
  };
  struct Flat {  // a line by the left edge of its box
    uint32_t group;
    double lx;
    int32_t idx;
  };

  struct CellKey {
    uint64_t key;
    int64_t cell;
  };
  static size_t Hash(uint64_t key, int64_t cell) {
    uint64_t h = (key * 0x9E3779B97F4A7C15ULL) ^ (uint64_t(cell) * 0xC2B2AE3D27D4EB4FULL);
    return size_t(h ^ (h >> 29));
  }
  // The run of a key and cell, or null.
  const Run* RunAt(uint64_t key, int64_t cell) const;

  static uint32_t Group(const Rdata& d) { return uint32_t(d.col) << 8 | d.typ; }
  // The offset cell of c; far offsets share the end cells, which keeps every bound conservative.
  static int64_t CellOf(double c) { return int64_t(std::clamp(std::floor(c / kCell), -4e18, 4e18)); }
  void ScanRun(const Run& run, double tlo, double thi, double clo, double chi, size_t after,
               std::vector<int32_t>& out) const;
  static double CarrierAngle(double dx, double dy);
  // The bucket's frame: its direction (ux, uy); its normal is (-uy, ux).
  static std::pair<double, double> Frame(int64_t b);
  void Project(int64_t b, const Rdata& d, double& tlo, double& thi, double& clo, double& chi,
               double widen) const;
  void ScanFlat(const std::vector<Flat>& flat, const Rdata& p, double reachLeft, size_t after,
                std::vector<int32_t>& out) const;

  const std::vector<Rdata>& list_;
  std::vector<Entry> entries_;
  std::vector<Run> runs_;
  std::vector<uint32_t> slots_;  // open addressing over runs_: run index + 1, 0 for empty
  std::vector<Flat> short_, all_;  // the short lines; every indexed line
  std::vector<int32_t> wild_;      // lines with ends too large or not finite: never indexed
  double ox_ = 0, oy_ = 0;         // the frames' origin
  double margin_ = 0;              // absorbs rounding in the projections
  double longest_ = 0, widest_ = 0;
};

bool LineCandidates::Tame(const Rdata& d) {
  for (double v : {d.x1, d.y1, d.x2, d.y2})
    if (!(std::fabs(v) <= 1e150)) return false;
  return true;
}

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

// The line's box, widened by `widen`, projected on bucket b's direction (t) and its ends on the
// normal (c), both from the origin.
void LineCandidates::Project(int64_t b, const Rdata& d, double& tlo, double& thi, double& clo, double& chi,
                             double widen) const {
  const auto [ux, uy] = Frame(b);
  const double lx = std::min(d.x1, d.x2) - widen - ox_, hx = std::max(d.x1, d.x2) + widen - ox_;
  const double ly = std::min(d.y1, d.y2) - widen - oy_, hy = std::max(d.y1, d.y2) + widen - oy_;
  tlo = (ux >= 0 ? lx : hx) * ux + (uy >= 0 ? ly : hy) * uy;
  thi = (ux >= 0 ? hx : lx) * ux + (uy >= 0 ? hy : ly) * uy;
  const double c1 = -uy * (d.x1 - ox_) + ux * (d.y1 - oy_);
  const double c2 = -uy * (d.x2 - ox_) + ux * (d.y2 - oy_);
  clo = std::min(c1, c2), chi = std::max(c1, c2);
}

LineCandidates::LineCandidates(const std::vector<Rdata>& list) : list_(list) {
  double lx = HUGE_VAL, ly = HUGE_VAL, hx = -HUGE_VAL, hy = -HUGE_VAL;
  for (const Rdata& d : list) {
    if (d.ztyp != DrSen || !Tame(d)) continue;
    lx = std::min({lx, d.x1, d.x2}), hx = std::max({hx, d.x1, d.x2});
    ly = std::min({ly, d.y1, d.y2}), hy = std::max({hy, d.y1, d.y2});
  }
  if (lx <= hx) ox_ = lx / 2 + hx / 2, oy_ = ly / 2 + hy / 2;
  const double reach = lx <= hx ? std::max({hx - ox_, ox_ - lx, hy - oy_, oy_ - ly}) : 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const Rdata& d = list[i];
    if (d.ztyp != DrSen) continue;
    const auto idx = static_cast<int32_t>(i);
    if (!Tame(d)) {
      wild_.push_back(idx);
      continue;
    }
    const double left = std::min(d.x1, d.x2);
    all_.push_back({Group(d), left, idx});
    widest_ = std::max(widest_, std::max(d.x1, d.x2) - left);
    const double len = std::hypot(d.x2 - d.x1, d.y2 - d.y1);
    if (!(len >= kShort)) {
      short_.push_back({Group(d), left, idx});
      continue;
    }
    longest_ = std::max(longest_, len);
    const int64_t b = std::clamp<int64_t>(int64_t(CarrierAngle(d.x2 - d.x1, d.y2 - d.y1) / kBucket), 0, kBuckets - 1);
    Entry e;
    double clo, chi;
    Project(b, d, e.tlo, e.thi, clo, chi, 0);
    e.c = clo / 2 + chi / 2;
    e.key = uint64_t(Group(d)) << 32 | uint64_t(b);
    e.cell = CellOf(e.c);
    e.idx = idx;
    entries_.push_back(e);
  }
  margin_ = 1e-9 + 1e-12 * (reach + longest_ + widest_);
  SortOnPool(entries_, [](const Entry& a, const Entry& b) {
    return std::tie(a.key, a.cell, a.tlo, a.idx) < std::tie(b.key, b.cell, b.tlo, b.idx);
  });
  for (uint32_t i = 0; i < entries_.size();) {
    Run r{entries_[i].key, entries_[i].cell, i, i, 0};
    for (; r.end < entries_.size() && entries_[r.end].key == r.key && entries_[r.end].cell == r.cell; ++r.end)
      r.span = std::max(r.span, entries_[r.end].thi - entries_[r.end].tlo);
    runs_.push_back(r);
    i = r.end;
  }
  size_t size = 16;
  while (size < 2 * runs_.size()) size *= 2;
  slots_.assign(size, 0);
  for (uint32_t r = 0; r < runs_.size(); ++r) {
    size_t at = Hash(runs_[r].key, runs_[r].cell) & (size - 1);
    while (slots_[at] != 0) at = (at + 1) & (size - 1);
    slots_[at] = r + 1;
  }
  const auto byLeft = [](const Flat& a, const Flat& b) { return std::tie(a.group, a.lx, a.idx) < std::tie(b.group, b.lx, b.idx); };
  SortOnPool(short_, byLeft);
  SortOnPool(all_, byLeft);
}

// The lines of `flat` of p's pen and type whose boxes meet p's widened one; `reachLeft` bounds
// how far left of p's box such a line's left edge can lie.
void LineCandidates::ScanFlat(const std::vector<Flat>& flat, const Rdata& p, double reachLeft, size_t after,
                              std::vector<int32_t>& out) const {
  const uint32_t g = Group(p);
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
  CollectIndexed(p, after, out);
}

void LineCandidates::CollectIndexed(const Rdata& p, size_t after, std::vector<int32_t>& out) const {
  const double len = std::hypot(p.x2 - p.x1, p.y2 - p.y1);
  if (!(len >= kShort)) {  // no direction to go by: every line whose box meets p's
    ScanFlat(all_, p, widest_ + kReach + margin_, after, out);
    return;
  }
  ScanFlat(short_, p, kShort + kReach + margin_, after, out);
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
      const uint64_t key = uint64_t(Group(p)) << 32 | uint64_t(b);
      double tlo, thi, clo, chi;
      Project(b, p, tlo, thi, clo, chi, kReach);
      tlo -= margin_, thi += margin_, clo -= slack, chi += slack;
      const int64_t cellLo = CellOf(clo), cellHi = CellOf(chi);
      if (cellHi - cellLo <= 8) {
        for (int64_t cell = cellLo; cell <= cellHi; ++cell) {
          if (const Run* run = RunAt(key, cell)) ScanRun(*run, tlo, thi, clo, chi, after, out);
        }
        continue;
      }
      auto run = std::lower_bound(runs_.begin(), runs_.end(), CellKey{key, cellLo}, [](const Run& r, const CellKey& k) {
        return r.key < k.key || (r.key == k.key && r.cell < k.cell);
      });
      for (; run != runs_.end() && run->key == key && run->cell <= cellHi; ++run)
        ScanRun(*run, tlo, thi, clo, chi, after, out);
    }
  }
}

const LineCandidates::Run* LineCandidates::RunAt(uint64_t key, int64_t cell) const {
  const size_t mask = slots_.size() - 1;
  for (size_t at = Hash(key, cell) & mask; slots_[at] != 0; at = (at + 1) & mask) {
    const Run& run = runs_[slots_[at] - 1];
    if (run.key == key && run.cell == cell) return &run;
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

// The candidate lists the lines' turns start with, gathered ahead for a run of lines on every
// thread of the pool. A line's ends change only during its own turn (it absorbs; the lines it
// absorbs are only marked), and the index reads nothing else that a turn changes, so the list
// gathered ahead is the list its turn would gather. A line whose list would pass the share of
// its slice (many repeats of one line) is left to its turn, which keeps the memory bounded.
class FirstCandidates {
 public:
  FirstCandidates(const LineCandidates& index, const std::vector<Rdata>& list) : index_(index), list_(list) {}

  // Gathers the lists of lines [from, to).
  void Gather(size_t from, size_t to) {
    from_ = from;
    const int parts = to - from > 4096 ? std::max(1, TaskPoolSize()) : 1;
    counts_.assign(to - from, -1);
    begins_.resize(to - from);
    slices_.resize(static_cast<size_t>(parts));
    bounds_.assign(static_cast<size_t>(parts) + 1, to);
    for (int j = 0; j < parts; ++j)
      bounds_[static_cast<size_t>(j)] = from + (to - from) * static_cast<size_t>(j) / static_cast<size_t>(parts);
    RunSlices(parts, [&](int j) {
      std::vector<int32_t>& out = slices_[static_cast<size_t>(j)];
      out.clear();
      std::vector<int32_t> one;
      const size_t share = kBudget / static_cast<size_t>(parts);
      for (size_t i = bounds_[static_cast<size_t>(j)]; i < bounds_[static_cast<size_t>(j) + 1]; ++i) {
        const Rdata& p = list_[i];
        if (p.ztyp != DrSen || !LineCandidates::Tame(p)) continue;
        one.clear();
        index_.CollectIndexed(p, i, one);
        SortUnique(one);
        if (out.size() + one.size() > share) break;
        begins_[i - from_] = out.size();
        out.insert(out.end(), one.begin(), one.end());
        counts_[i - from_] = static_cast<int32_t>(one.size());
      }
    });
    slice_ = 0;
  }

  // The list of line i of the gathered run into `out` (ascending, no repeats, the wild lines
  // after i included), asked in increasing order of i; false when it was not gathered.
  bool Take(size_t i, std::vector<int32_t>& out) {
    while (i >= bounds_[slice_ + 1]) ++slice_;
    const int32_t n = counts_[i - from_];
    if (n < 0) return false;
    const int32_t* first = slices_[slice_].data() + begins_[i - from_];
    const auto [wildFirst, wildLast] = index_.WildAfter(i);
    out.clear();
    std::merge(first, first + n, wildFirst, wildLast, std::back_inserter(out));
    return true;
  }

 private:
  static constexpr size_t kBudget = size_t(1) << 24;  // candidates held at once, all slices
  const LineCandidates& index_;
  const std::vector<Rdata>& list_;
  size_t from_ = 0;
  std::vector<int32_t> counts_;  // per line of the run: its list's length, -1 when not gathered
  std::vector<size_t> begins_;   // and where it starts in its slice's candidates
  std::vector<std::vector<int32_t>> slices_;
  std::vector<size_t> bounds_;   // the slices' first lines, then the run's end
  size_t slice_ = 0;             // the slice of the line Take was last asked for
};

}  // namespace

void TSenSeiriobj::Add(const Rdata& _Mydata) { FSdata.push_back(_Mydata); }

// Each line in turn absorbs the later lines it can, in their order; after a line changes, the
// candidates are gathered again for the lines after the one it absorbed, as the pairwise scan
// would meet them with the changed line.
void TSenSeiriobj::Keisan() {
  const LineCandidates index(FSdata);
  FirstCandidates first(index, FSdata);
  constexpr size_t kRun = size_t(1) << 18;  // lines gathered ahead at a time
  std::vector<int32_t> pending, more;
  for (size_t i = 0; i < FSdata.size(); ++i) {
    if (i % kRun == 0) first.Gather(i, std::min(FSdata.size(), i + kRun));
    Rdata& p = FSdata[i];
    if (p.ztyp != DrSen) continue;
    if (!first.Take(i, pending)) {
      pending.clear();
      index.Collect(p, i, pending);
      SortUnique(pending);
    }
    for (size_t k = 0; k < pending.size(); ++k) {
      Rdata& q = FSdata[size_t(pending[k])];
      if (q.ztyp != DrSen) continue;
      const double was[4] = {p.x1, p.y1, p.x2, p.y2};
      if (!LinesMerge(p, q)) continue;
      q.ztyp = Drno;
      ++FDelkazu;
      if (was[0] == p.x1 && was[1] == p.y1 && was[2] == p.x2 && was[3] == p.y2) continue;
      more.assign(pending.begin() + static_cast<std::ptrdiff_t>(k) + 1, pending.end());
      index.Collect(p, size_t(pending[k]), more);
      SortUnique(more);
      pending.swap(more);
      k = size_t(-1);  // continue from the first of the new list
    }
  }
}

void TSenSeiriobj::TenKeisan() {
  Scan(FSdata, DrTen, FDelkazu, [](const Rdata& p, const Rdata& q) {
    return p.col == q.col && Near(p.tx1, q.tx1, 0.001) && Near(p.ty1, q.ty1, 0.001);
  });
}

void TSenSeiriobj::EnKeisan() {
  Scan(FSdata, Dren, FDelkazu, [](const Rdata& p, const Rdata& q) {
    return p.col == q.col && p.typ == q.typ && q.eflg3 != 50 && Near(p.ex1, q.ex1, 0.001) &&
           Near(p.ey1, q.ey1, 0.001) && Near(p.r, q.r, 0.001) && Near(p.henpei, q.henpei, 0.001) &&
           Near(p.katamuki, q.katamuki, 0.001) && Near(p.kaisikaku, q.kaisikaku, 0.001) &&
           Near(p.syurokaku, q.syurokaku, 0.001);
  });
}

void TSenSeiriobj::MoziKeisan(const QStringList& _strdata) {
  Mdeldata.clear();
  // A text whose string index lies outside the list has no string to compare: it never matches.
  const auto text = [&](const Rdata& d) -> const QString* {
    return d.s >= 0 && d.s < _strdata.size() ? &_strdata[d.s] : nullptr;
  };
  Scan(FSdata, DrMozi, FDelkazu, [&](const Rdata& p, const Rdata& q) {
    if (!Near(p.mx1, q.mx1, 0.001) || !Near(p.my1, q.my1, 0.001) || !Near(p.mx2, q.mx2, 0.001) ||
        !Near(p.my2, q.my2, 0.001))
      return false;
    const QString *sp = text(p), *sq = text(q);
    if (!sp || !sq || *sp != *sq) return false;
    Mdeldata.push_back(q.Bs);
    return true;
  });
  std::sort(Mdeldata.begin(), Mdeldata.end());
}

}  // namespace kelvo
