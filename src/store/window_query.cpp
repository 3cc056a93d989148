// The window query that rebuilds the display set and the three whole-store passes over layer
// states, selected lines and the journal.
#include "store/ascending_once.h"
#include "store/box_query.h"
#include "store/element_store.h"
#include "store/query_context.h"
#include "store/reserve_for.h"
#include "store/store_scans.h"
#include "platform/tasks.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

namespace kelvo {

// ---- Window query --------------------------------------------------------------------------------

namespace {

// The element's own tests, out of line: only the few elements the box verdict leaves open get here.
[[gnu::noinline]] bool WindowExact(const QueryContext& ctx, const Rdata& d) { return ctx.WindowTakes(d); }

// Writes element i's index into the slice's cells: editable ones (class B, most of a drawing)
// upward from the slice's first cell, display-only ones (class A) downward from its last. Before
// element i is written at most i - first cells are taken, so a free cell is always there and
// every element is written without a branch on its class or on whether it is taken.
[[gnu::always_inline]] inline void WindowPlace(Rsakuga* cells, int32_t& a, int32_t& b, int32_t i, bool take,
                                               uint8_t state) {
  const bool shown = state == 1, editable = state == 2;
  cells[b + ((a - b) & -static_cast<int32_t>(shown))].DataBan = i;  // a if shown, else b
  a -= take & shown;
  b += take & editable;
}

// One element of a slice, its box verdict given.
[[gnu::always_inline]] inline void WindowOne(const QueryContext& ctx, const ElementBox& e, const Rdata* data,
                                             const uint8_t* states, Rsakuga* cells, int32_t& a, int32_t& b, int32_t i,
                                             bool take, bool exact) {
  const uint8_t state = states[e.layer];
  if (__builtin_expect(exact, 0) && (state == 1 || state == 2)) take = WindowExact(ctx, data[i]);
  WindowPlace(cells, a, b, i, take, state);
}

// One slice of the window query, writing the indices it takes into the result cells of its own
// elements (WindowPlace). The verdicts come from the element boxes; only the records the boxes
// leave open are read. Everything is passed by value so that it stays in registers.
ScanSplit WindowSlice(const ElementBox* boxes, const Rdata* data, const uint8_t* states, const QueryContext ctx,
                      int32_t first, int32_t last, Rsakuga* cells) {
  int32_t b = first, a = last;
  for (int32_t i = first; i <= last; ++i) {
    const unsigned verdict = ctx.BoxVerdict<true>(boxes[i]);
    WindowOne(ctx, boxes[i], data, states, cells, a, b, i, verdict == QueryContext::kTake,
              verdict == QueryContext::kExact);
  }
  return {b - first, last - a};
}

#if defined(KELVO_QUERY_WIDE)
// The same slice with the verdicts of four elements at once.
[[gnu::target("avx2")]] ScanSplit WindowSliceWide(const ElementBox* boxes, const Rdata* data, const uint8_t* states,
                                                  const QueryContext ctx, int32_t first, int32_t last, Rsakuga* cells) {
  int32_t b = first, a = last, i = first;
  i = BoxChunks<true>(ctx, boxes, data, i, last, [&](int32_t k, bool take, bool exact) {
    WindowOne(ctx, boxes[k], data, states, cells, a, b, k, take, exact);
  });
  for (; i <= last; ++i) {
    const unsigned verdict = ctx.BoxVerdict<true>(boxes[i]);
    WindowOne(ctx, boxes[i], data, states, cells, a, b, i, verdict == QueryContext::kTake,
              verdict == QueryContext::kExact);
  }
  return {b - first, last - a};
}
constexpr BoxQuerySlice kWindowSliceWide = WindowSliceWide;
#else
constexpr BoxQuerySlice kWindowSliceWide = nullptr;
#endif

}  // namespace

bool Tdrawinp::sakugaahan_kei(double left_x, double left_y, double Right_x, double Right_y, double bairitu,
                              bool /*Sai_seiri*/) {
  // Class A (display-only layers, state 1, the slices' high entries) of every slice in slice
  // order, then class B (editable layers, state 2, the low entries), each in ascending order.
  const BoxQueryRun run = RunBoxQuery(*this, ScanSlots(Fdata.size()), FSakugaData, left_x, left_y, Right_x, Right_y,
                                      bairitu, WindowSlice, kWindowSliceWide);
  if (Fdata.empty()) return true;
  size_t shown = 0;
  for (size_t j = 0; j < run.slices.size(); ++j) shown += static_cast<size_t>(run.found[j].high);
  displayStamp_ = DisplayStamp{this, Fdata.Generation(), {left_x, left_y, Right_x, Right_y, bairitu},
                               FRead_Check, FSakugaData.size(), shown};
  return FSakugaData.empty();
}

bool Tdrawinp::DisplaySetKept(const std::array<double, 5>& view) const {
  const DisplayStamp& k = displayStamp_;
  // The view compared bit for bit: a NaN side asks for the query again rather than matching.
  return k.owner == this && k.generation == Fdata.Generation() && k.size == FSakugaData.size() &&
         std::memcmp(k.view.data(), view.data(), sizeof view) == 0 && k.states == FRead_Check;
}

bool AscendingOnce(std::vector<int32_t>& found, size_t count) {
  for (const int32_t i : found)
    if (i < 0 || static_cast<size_t>(i) >= count) return false;
  // Few among many: the sort is the cheaper.
  if (found.size() < 4096 || count / 64 > 8 * found.size()) {
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return true;
  }
  thread_local std::vector<uint64_t> marks;
  marks.assign((count + 63) / 64, 0);
  for (const int32_t i : found) marks[static_cast<size_t>(i) >> 6] |= uint64_t(1) << (i & 63);
  found.clear();
  for (size_t w = 0; w < marks.size(); ++w)
    for (uint64_t bits = marks[w]; bits != 0; bits &= bits - 1)
      found.push_back(static_cast<int32_t>(w * 64 + static_cast<size_t>(std::countr_zero(bits))));
  return true;
}

bool Tdrawinp::MarksCurrent() const {
  const DisplayStamp& a = marksStamp_;
  const DisplayStamp& k = displayStamp_;
  return a.owner == this && a.owner == k.owner && a.generation == k.generation && a.size == k.size &&
         a.shown == k.shown && std::memcmp(a.view.data(), k.view.data(), sizeof a.view) == 0 && a.states == k.states &&
         displayMarks_.size() == (Fdata.size() + 63) / 64;
}

const uint64_t* Tdrawinp::DisplayMarks(const std::array<double, 5>& view) {
  if (!DisplaySetKept(view) || !DisplaySetInOrder()) return nullptr;
  if (!MarksCurrent()) {
    const size_t count = Fdata.size();
    displayMarks_.assign((count + 63) / 64, 0);
    for (const Rsakuga& e : FSakugaData)
      if (e.DataBan >= 0 && static_cast<size_t>(e.DataBan) < count)
        displayMarks_[static_cast<size_t>(e.DataBan) >> 6] |= uint64_t(1) << (e.DataBan & 63);
    marksStamp_ = displayStamp_;
  }
  return displayMarks_.data();
}

namespace {

// The first place p in [lo, m) of the ascending entries a with a[p] >= e (m when none), searched
// from the guess g in [lo, m) outward in doubling steps, so that a good guess costs a few reads
// near it instead of a halving of the whole list.
size_t LowerFrom(const Rsakuga* a, size_t lo, size_t m, size_t g, int32_t e) {
  size_t l = lo, r = m;
  if (a[g].DataBan < e) {
    l = g + 1;
    size_t step = 1;
    while (l + step - 1 < m && a[l + step - 1].DataBan < e) l += step, step *= 2;
    r = std::min(m, l + step - 1);
  } else {
    r = g;
    size_t step = 1;
    while (r >= lo + step && a[r - step].DataBan >= e) r -= step, step *= 2;
    l = r >= lo + step ? r - step + 1 : lo;
  }
  return static_cast<size_t>(
      std::lower_bound(a + l, a + r, e, [](const Rsakuga& x, int32_t v) { return x.DataBan < v; }) - a);
}

}  // namespace

bool Tdrawinp::ShiftDisplaySet(double from_left_x, double from_left_y, double from_Right_x, double from_Right_y,
                               double to_left_x, double to_left_y, double to_Right_x, double to_Right_y,
                               double bairitu) {
  if (!DisplaySetKept({from_left_x, from_left_y, from_Right_x, from_Right_y, bairitu})) return false;
  const RangeBox a = RangeBox::Of(from_left_x, from_left_y, from_Right_x, from_Right_y);
  const RangeBox b = RangeBox::Of(to_left_x, to_left_y, to_Right_x, to_Right_y);
  // The part both windows share, and what either covers, texts' windows lowered as the query
  // lowers them.
  const double ix0 = std::max(a.xlo, b.xlo), ix1 = std::min(a.xhi, b.xhi);
  const double iy0 = std::max(a.ylo, b.ylo), iy1 = std::min(a.yhi, b.yhi);
  const double lowered = 0.1 * std::fabs(bairitu);
  const double ux0 = std::min(a.xlo, b.xlo), ux1 = std::max(a.xhi, b.xhi);
  const double uy0 = std::min(a.ylo, b.ylo) - lowered, uy1 = std::max(a.yhi, b.yhi);
  if (!(ix0 < ix1 && iy0 < iy1) || !std::isfinite(ux0 + ux1 + uy0 + uy1) || !(bairitu > 0)) return false;
  // A box the grid does not find here lies inside both windows or beside both by more than the
  // boxes' and the verdicts' float rounding: its verdict is the same in both.
  const double eps = 1e-6 * (std::fabs(ux0) + std::fabs(ux1) + std::fabs(uy0) + std::fabs(uy1) + 1);
  const BoxGrid* usable = UsableGrid();
  if (!usable) return false;
  const BoxGrid& grid = *usable;
  const ElementBox* boxes = ElementBoxes();
  const std::array<double, 4> sides[4] = {{ux0, uy0, ix0, uy1}, {ix1, uy0, ux1, uy1}, {ux0, uy0, ux1, iy0},
                                          {ux0, iy1, ux1, uy1}};
  // Each band in two halves along its length, each half on a thread of the pool: the side that
  // runs through the dense middle of a drawing holds most of the elements near the sides, and
  // whole it would keep one thread busy while the others wait. An element the halves share is
  // found by both and taken once below.
  std::array<std::array<double, 4>, 8> bands;
  for (size_t k = 0; k < 4; ++k) {
    const std::array<double, 4>& r = sides[k];
    const bool upright = r[2] - r[0] < r[3] - r[1];
    const size_t along = upright ? 1 : 0;
    const double middle = 0.5 * (r[along] + r[along + 2]);
    bands[2 * k] = r, bands[2 * k + 1] = r;
    bands[2 * k][along + 2] = middle, bands[2 * k + 1][along] = middle;
  }
  std::array<double, BoxGrid::kClasses> widen{};
  widen.fill(eps);
  // The marks of the set held, when made, follow it: only the bits of the elements near the sides change.
  const bool marked = MarksCurrent();
  const uint64_t* heldMarks = marked ? displayMarks_.data() : nullptr;
  const auto held = [&](int32_t e) { return (heldMarks[static_cast<size_t>(e) >> 6] >> (e & 63) & 1) != 0; };
  // The elements near the sides, each band's on a thread of the pool, with their boxes as the grid
  // holds them in its cells' order: each settled from its box read in sequence rather than fetched
  // from its place among the store's boxes, tested as the query tests it. Kept: those the new
  // window takes (by part), and those the merge below looks at (with the marks, only those the set
  // held or takes now: any other changes nothing). The few the boxes leave open take their
  // records' own tests afterwards, their records fetched some elements ahead.
  const size_t count = Fdata.size();
  const QueryContext ctx(to_left_x, to_left_y, to_Right_x, to_Right_y, bairitu);
  const LayerStates states(FRead_Check);
  const Rdata* data = std::as_const(Fdata).data();
  // Kept from shift to shift, as the buffer below: fresh memory costs more to touch than to reuse.
  // Per part (0 the shown layers', 1 the editable ones'): the elements the new window takes, and
  // those looked at. An element of a layer neither shown nor editable is in neither part of
  // either set: it changes nothing.
  struct Found {
    std::array<std::vector<int32_t>, 2> join, looked;
    bool answered = false;
  };
  thread_local std::array<Found, 8> kept;
  std::array<Found, 8>& found = kept;  // this thread's, named so in the bands' slices
  for (Found& f : found) {
    for (std::vector<int32_t>& list : f.join) list.clear();
    for (std::vector<int32_t>& list : f.looked) list.clear();
    f.answered = false;
  }
  const auto searchBand = [&](int k) {
    const std::array<double, 4>& r = bands[static_cast<size_t>(k)];
    Found& f = found[static_cast<size_t>(k)];
    thread_local std::vector<int32_t> near;
    thread_local std::vector<ElementBox> nearBoxes;
    thread_local std::vector<size_t> exact;  // places in `near`
    near.clear(), nearBoxes.clear(), exact.clear();
    if (!grid.CandidateBoxes(r[0], r[1], r[2], r[3], widen, boxes, near, nearBoxes)) return;
    for (const int32_t i : near)
      if (i < 0 || static_cast<size_t>(i) >= count) return;
    const auto settle = [&](int32_t i, uint8_t state, bool take) {
      if (state != 1 && state != 2) return;
      const size_t p = state - 1u;
      if (take) f.join[p].push_back(i);
      if (take || !heldMarks || held(i)) f.looked[p].push_back(i);
    };
    for (size_t j = 0; j < near.size(); ++j) {
      const ElementBox& e = nearBoxes[j];
      const uint8_t state = states.data()[e.layer];
      const unsigned verdict = state == 1 || state == 2 ? ctx.BoxVerdict<true>(e) : unsigned{QueryContext::kDrop};
      if (verdict == QueryContext::kExact) exact.push_back(j);
      else settle(near[j], state, verdict == QueryContext::kTake);
    }
    constexpr size_t kRecordAhead = 8;
    for (size_t j = 0; j < exact.size(); ++j) {
      if (j + kRecordAhead < exact.size()) FetchRecord(data[near[exact[j + kRecordAhead]]]);
      const int32_t i = near[exact[j]];
      settle(i, states.data()[nearBoxes[exact[j]].layer], WindowExact(ctx, data[i]));
    }
    f.answered = true;
  };
  RunSlices(8, searchBand);
  // The four lists (join and looked of each part) gathered over the bands, then each put in
  // ascending order, each element once (the bands meet at the corners, the halves in the
  // middle), each on a thread of the pool.
  thread_local std::array<std::vector<int32_t>, 4> keptLists;
  std::array<std::vector<int32_t>, 4>& lists = keptLists;  // join 0, join 1, looked 0, looked 1
  for (std::vector<int32_t>& list : lists) list.clear();
  for (const Found& f : found) {
    if (!f.answered) return false;
    for (size_t p = 0; p < 2; ++p) {
      lists[p].insert(lists[p].end(), f.join[p].begin(), f.join[p].end());
      lists[2 + p].insert(lists[2 + p].end(), f.looked[p].begin(), f.looked[p].end());
    }
  }
  std::array<char, 4> ordered{};
  RunSlices(4, [&](int j) { ordered[static_cast<size_t>(j)] = AscendingOnce(lists[static_cast<size_t>(j)], count); });
  if (std::find(ordered.begin(), ordered.end(), 0) != ordered.end()) return false;
  // Each part: its entries not near the sides, copied in runs, merged with those near them that
  // the new window takes. Into the buffer the last shift let go: fresh memory costs more to touch
  // than a set this size takes to copy (and, sized for the set it held, it is mostly sized already).
  const size_t shown = displayStamp_.shown;
  thread_local TRsakuga spare;
  TRsakuga& out = spare;
  const Rsakuga* set = FSakugaData.data();
  const std::array<size_t, 3> ends = {0, shown, FSakugaData.size()};
  // A piece of a part: its looked elements [l0, l1), the set's entries [s0, s1) among which they
  // fall, the part's join list from j, written into [at, end). The runs between the elements
  // looked at are copied whole, each end found by a search from the last rather than a step over
  // every entry. Returns where the piece's writing ended, or SIZE_MAX where it would pass `end`.
  const auto merge = [&](size_t p, size_t l0, size_t l1, size_t s0, size_t s1, size_t j, size_t at, size_t end) {
    const std::vector<int32_t>& looked = lists[2 + p];
    const std::vector<int32_t>& join = lists[p];
    Rsakuga* to = out.data();
    size_t n = s0;
    for (size_t l = l0; l < l1; ++l) {
      const int32_t e = looked[l];
      const size_t q = n < s1 ? LowerFrom(set, n, s1, n, e) : n;
      const bool joins = j < join.size() && join[j] == e;
      if (end - at < q - n + (joins ? 1 : 0)) return SIZE_MAX;
      std::copy(set + n, set + q, to + at), at += q - n;
      if (joins) to[at++] = {e}, ++j;
      n = q < s1 && set[q].DataBan == e ? q + 1 : q;
    }
    if (end - at < s1 - n) return SIZE_MAX;
    std::copy(set + n, set + s1, to + at);
    return at + (s1 - n);
  };
  const auto first = [](const Rsakuga* a, size_t lo, size_t hi, int32_t e) {
    return static_cast<size_t>(std::lower_bound(a + lo, a + hi, e, [](const Rsakuga& x, int32_t v) { return x.DataBan < v; }) - a);
  };
  size_t newShown = 0;
  if (!heldMarks) {
    // Without the marks no part's size is known before its merge: the parts in turn.
    out.resize(FSakugaData.size() + lists[0].size() + lists[1].size());
    size_t at = 0;
    for (size_t p = 0; p < 2; ++p) {
      at = merge(p, 0, lists[2 + p].size(), ends[p], ends[p + 1], 0, at, out.size());
      if (p == 0) newShown = at;
    }
    out.resize(at);
  } else {
    // With the marks each part's size is known at once (an element looked at leaves its part if
    // the set held it), and so is where each piece of it goes: the pieces on the pool, each
    // checked to end where the next begins.
    struct Piece {
      size_t part, l0, l1, s0, s1, j, at, end;
    };
    std::vector<Piece> pieces;
    size_t at = 0;
    for (size_t p = 0; p < 2; ++p) {
      const std::vector<int32_t>& looked = lists[2 + p];
      const std::vector<int32_t>& join = lists[p];
      const size_t n = std::clamp<size_t>(looked.size() / 4096, 1, 8);
      const size_t partFrom = pieces.size();
      size_t left = 0;  // of the set's entries up to a piece's first looked element, those that go
      for (size_t c = 0; c < n; ++c) {
        const size_t l0 = looked.size() * c / n, l1 = looked.size() * (c + 1) / n;
        const size_t s0 = c == 0 ? ends[p] : first(set, ends[p], ends[p + 1], looked[l0]);
        const size_t j = c == 0 ? 0
                                : static_cast<size_t>(std::lower_bound(join.begin(), join.end(), looked[l0]) - join.begin());
        pieces.push_back({p, l0, l1, s0, ends[p + 1], j, at + (s0 - ends[p]) + j - left, 0});
        for (size_t l = l0; l < l1; ++l) left += held(looked[l]) ? 1 : 0;
      }
      for (size_t c = partFrom; c + 1 < pieces.size(); ++c) pieces[c].s1 = pieces[c + 1].s0;
      for (size_t c = partFrom; c < pieces.size(); ++c)
        pieces[c].end = c + 1 < pieces.size() ? pieces[c + 1].at : at + (ends[p + 1] - ends[p]) + join.size() - left;
      at = pieces.back().end;
      if (p == 0) newShown = at;
    }
    // Marks that disagree with the set could make a piece begin past its end, or the set's size
    // wrap: no such piece is written.
    const size_t most = FSakugaData.size() + lists[0].size() + lists[1].size();
    if (at > most || std::any_of(pieces.begin(), pieces.end(), [&](const Piece& k) { return k.at > k.end || k.end > at; }))
      return false;
    out.resize(at);
    std::vector<char> whole(pieces.size(), 0);
    RunSlices(static_cast<int>(pieces.size()), [&](int c) {
      const Piece& k = pieces[static_cast<size_t>(c)];
      // A piece ends where the next begins unless the marks and the set disagree: none is written
      // beyond its end, and the set is left as it was (the caller asks for the query).
      whole[static_cast<size_t>(c)] = k.s0 <= k.s1 && merge(k.part, k.l0, k.l1, k.s0, k.s1, k.j, k.at, k.end) == k.end;
    });
    if (std::find(whole.begin(), whole.end(), 0) != whole.end()) return false;
  }
  FSakugaData.swap(out);
  FMRead_Check = FRead_Check;
  displayStamp_ = DisplayStamp{this, Fdata.Generation(), {to_left_x, to_left_y, to_Right_x, to_Right_y, bairitu},
                               FRead_Check, FSakugaData.size(), newShown};
  if (marked) {
    uint64_t* marks = displayMarks_.data();
    for (size_t p = 0; p < 2; ++p) {
      for (const int32_t e : lists[2 + p]) marks[static_cast<size_t>(e) >> 6] &= ~(uint64_t(1) << (e & 63));
      for (const int32_t e : lists[p]) marks[static_cast<size_t>(e) >> 6] |= uint64_t(1) << (e & 63);
    }
    marksStamp_ = displayStamp_;
  }
  return true;
}

bool Tdrawinp::DisplaySetInOrder() const {
  const DisplayStamp& k = displayStamp_;
  return k.owner == this && k.generation == Fdata.Generation() && k.size == FSakugaData.size() &&
         k.shown <= k.size;
}


void Tdrawinp::DisplayPositions(const std::vector<int32_t>& elements, std::vector<size_t>& positions) const {
  positions.clear();
  std::vector<int32_t> sorted(elements);
  std::sort(sorted.begin(), sorted.end());
  const size_t shown = displayStamp_.shown;
  // Each part ascending: the elements in ascending order are found in ascending places, each
  // searched from where its index would lie if the part's indices were spread evenly.
  for (const bool shownPart : {true, false}) {
    const Rsakuga* a = FSakugaData.data() + (shownPart ? 0 : shown);
    const size_t m = shownPart ? shown : FSakugaData.size() - shown;
    size_t lo = 0;
    for (const int32_t e : sorted) {
      if (lo >= m) break;
      const double first = a[lo].DataBan, last = a[m - 1].DataBan;
      size_t g = lo;
      if (last > first && e > first)
        g = std::min(m - 1, lo + static_cast<size_t>((e - first) / (last - first) * static_cast<double>(m - 1 - lo)));
      const size_t p = LowerFrom(a, lo, m, g, e);
      if (p < m && a[p].DataBan == e) positions.push_back(static_cast<size_t>(a + p - FSakugaData.data()));
      lo = p;
    }
  }
}

bool Tdrawinp::DisplaySetAppended() const {
  const DisplayStamp& k = displayStamp_;
  const DisplayAppend& a = displayAppend_;
  return a.owner == this && k.owner == this && a.stamped == k.generation && a.after == Fdata.Generation() &&
         k.size == FSakugaData.size() && k.states == FRead_Check && k.shown <= k.size && a.from <= Fdata.size();
}

bool Tdrawinp::ExtendDisplaySet(const std::array<double, 5>& view) {
  if (!DisplaySetAppended() || std::memcmp(displayStamp_.view.data(), view.data(), sizeof view) != 0) return false;
  // The appended elements, tested as the query tests them, in slices as the query runs. Their
  // indices lie above every index the set holds, so in either part they follow its entries:
  // those of display-only layers close that part, those of editable layers close the set.
  const QueryContext ctx(view[0], view[1], view[2], view[3], view[4]);
  Rsakuga* cells = ScanSlots(Fdata.size());
  const BoxQueryRun run = ScanBoxSlices(*this, cells, static_cast<int32_t>(displayAppend_.from), FRead_Check, ctx,
                                        WindowSlice, kWindowSliceWide);
  const std::vector<ScanSlice>& slices = run.slices;
  const auto& found = run.found;
  std::vector<Rsakuga> joinShown;
  size_t editable = 0;
  for (size_t j = 0; j < slices.size(); ++j) editable += static_cast<size_t>(found[j].low);
  ReserveFor(FSakugaData, editable);
  for (size_t j = 0; j < slices.size(); ++j) {
    const Rsakuga* first = cells + slices[j].first;
    FSakugaData.insert(FSakugaData.end(), first, first + found[j].low);
    const Rsakuga* end = cells + slices[j].last + 1;
    joinShown.insert(joinShown.end(), std::make_reverse_iterator(end), std::make_reverse_iterator(end - found[j].high));
  }
  DisplayStamp& k = displayStamp_;
  if (!joinShown.empty()) {
    FSakugaData.insert(FSakugaData.begin() + static_cast<std::ptrdiff_t>(k.shown), joinShown.begin(), joinShown.end());
    k.shown += joinShown.size();
  }
  k.generation = Fdata.Generation();
  k.size = FSakugaData.size();
  displayAppend_ = DisplayAppend{};
  return true;
}

bool Tdrawinp::RefreshDisplaySet(double left_x, double left_y, double Right_x, double Right_y, double bairitu) {
  if (!DisplaySetKept({left_x, left_y, Right_x, Right_y, bairitu}) &&
      !ExtendDisplaySet({left_x, left_y, Right_x, Right_y, bairitu}))
    return sakugaahan_kei(left_x, left_y, Right_x, Right_y, bairitu);
  FMRead_Check = FRead_Check;
  return FSakugaData.empty();
}

void Tdrawinp::data_del_shown(int32_t i) {
  const bool kept = DisplaySetKept(displayStamp_.view);
  const auto last = static_cast<int32_t>(Fdata.size()) - 1;
  data_del(i);
  if (!kept) return;
  // Each part ascending: an index is found by halving its part.
  DisplayStamp& k = displayStamp_;
  auto find = [&](int32_t index, size_t& at, bool& shownPart) {
    const auto lower = [](const Rsakuga& e, int32_t v) { return e.DataBan < v; };
    const auto mid = FSakugaData.begin() + static_cast<std::ptrdiff_t>(k.shown);
    for (const bool part : {true, false}) {
      const auto first = part ? FSakugaData.begin() : mid, end = part ? mid : FSakugaData.end();
      const auto it = std::lower_bound(first, end, index, lower);
      if (it != end && it->DataBan == index) {
        at = static_cast<size_t>(it - FSakugaData.begin());
        shownPart = part;
        return true;
      }
    }
    return false;
  };
  size_t at = 0;
  bool shownPart = false;
  if (find(i, at, shownPart)) {
    FSakugaData.erase(FSakugaData.begin() + static_cast<std::ptrdiff_t>(at));
    k.shown -= shownPart ? 1 : 0;
  }
  // The last element now stands at i: its entry, the last of its part, moves to i's place there.
  if (i != last && find(last, at, shownPart)) {
    FSakugaData.erase(FSakugaData.begin() + static_cast<std::ptrdiff_t>(at));
    const auto first = FSakugaData.begin() + static_cast<std::ptrdiff_t>(shownPart ? 0 : k.shown);
    const auto end = FSakugaData.begin() + static_cast<std::ptrdiff_t>(shownPart ? k.shown - 1 : FSakugaData.size());
    const auto to = std::lower_bound(first, end, i, [](const Rsakuga& e, int32_t v) { return e.DataBan < v; });
    FSakugaData.insert(to, Rsakuga{i});
  }
  k.generation = Fdata.Generation();
  k.size = FSakugaData.size();
}

namespace {

// A whole-store pass in `n` slices, not sliced at 100 entries or fewer, collecting the indices
// `take` accepts in ascending order.
template <class Take>
bool WholeStorePass(int32_t count, int n, TRsakuga& out, std::vector<TRsakuga>& lists, Take take) {
  out.clear();
  if (count <= 0) return false;
  ScanAndJoin(PlanScanSlices(count, n, count > 100, count), out, lists, [&](int j, int32_t first, int32_t last) {
    SliceList<Rsakuga> list(lists[j]);
    for (int32_t i = first; i <= last; ++i)
      if (take(i)) list->push_back(Rsakuga{i});
  });
  return !out.empty();
}

}  // namespace

bool Tdrawinp::sakuga_hyozinomi() {
  FMRead_Check = FRead_Check;
  const Rdata* data = std::as_const(Fdata).data();
  const uint8_t* states = FMRead_Check.data();
  return WholeStorePass(static_cast<int32_t>(Fdata.size()), 3, FSakugaDatah, ScanLists(3),
                        [&](int32_t i) { return LayerStateOf(states, data[i]) == 2; });
}

bool Tdrawinp::sakuga_senseiri() {
  FMRead_Check = FRead_Check;
  const Rdata* data = std::as_const(Fdata).data();
  const uint8_t* states = FMRead_Check.data();
  return WholeStorePass(static_cast<int32_t>(Fdata.size()), 3, FSakugaDatah, ScanLists(3), [&](int32_t i) {
    const Rdata& d = data[i];
    return d.ztyp == DrSen && d.flg == 1 && LayerStateOf(states, d) == 2;
  });
}

bool Tdrawinp::sakugaahan_undo() {
  return WholeStorePass(static_cast<int32_t>(FDdata.size()), 4, FSakugaDatadh, ScanLists(4),
                        [](int32_t) { return true; });
}

}  // namespace kelvo
