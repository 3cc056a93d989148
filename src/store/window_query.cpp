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
  struct Found {
    std::vector<int32_t> joinShown, joinEditable, looked;
    bool answered = false;
  };
  thread_local std::array<Found, 8> kept;
  std::array<Found, 8>& found = kept;  // this thread's, named so in the bands' slices
  for (Found& f : found) f.joinShown.clear(), f.joinEditable.clear(), f.looked.clear(), f.answered = false;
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
      if (take) (state == 1 ? f.joinShown : f.joinEditable).push_back(i);
      if (take || !heldMarks || held(i)) f.looked.push_back(i);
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
  if (InSlice()) {
    for (int k = 0; k < 8; ++k) searchBand(k);
  } else {
    RunSlices(8, searchBand);
  }
  thread_local std::vector<int32_t> joinShown, joinEditable, looked;
  joinShown.clear(), joinEditable.clear(), looked.clear();
  for (const Found& f : found) {
    if (!f.answered) return false;
    joinShown.insert(joinShown.end(), f.joinShown.begin(), f.joinShown.end());
    joinEditable.insert(joinEditable.end(), f.joinEditable.begin(), f.joinEditable.end());
    looked.insert(looked.end(), f.looked.begin(), f.looked.end());
  }
  // Each list ascending, each element once (the bands meet at the corners, the halves in the middle).
  for (std::vector<int32_t>* list : {&joinShown, &joinEditable, &looked})
    if (!AscendingOnce(*list, count)) return false;
  // Each part: its entries not near the sides, copied in runs, merged with those near them that
  // the new window takes. Into the buffer the last shift let go: fresh memory costs more to touch
  // than a set this size takes to copy.
  const size_t shown = displayStamp_.shown;
  thread_local TRsakuga spare;
  TRsakuga& out = spare;
  out.clear();
  out.reserve(FSakugaData.size() + joinShown.size() + joinEditable.size());
  const Rsakuga* set = FSakugaData.data();
  // The runs between the elements looked at are copied whole, each end found by a search from the
  // last rather than a step over every entry.
  const auto part = [&](size_t first, size_t last, const std::vector<int32_t>& join) {
    size_t n = first, j = 0;
    for (const int32_t e : looked) {
      const size_t p = n < last ? LowerFrom(set, n, last, n, e) : n;
      out.insert(out.end(), set + n, set + p);
      if (j < join.size() && join[j] == e) out.push_back({e}), ++j;
      n = p < last && set[p].DataBan == e ? p + 1 : p;
    }
    out.insert(out.end(), set + n, set + last);
  };
  part(0, shown, joinShown);
  const size_t newShown = out.size();
  part(shown, FSakugaData.size(), joinEditable);
  FSakugaData.swap(out);
  FMRead_Check = FRead_Check;
  displayStamp_ = DisplayStamp{this, Fdata.Generation(), {to_left_x, to_left_y, to_Right_x, to_Right_y, bairitu},
                               FRead_Check, FSakugaData.size(), newShown};
  if (marked) {
    uint64_t* marks = displayMarks_.data();
    for (const int32_t e : looked) marks[static_cast<size_t>(e) >> 6] &= ~(uint64_t(1) << (e & 63));
    for (const std::vector<int32_t>* join : {&joinShown, &joinEditable})
      for (const int32_t e : *join) marks[static_cast<size_t>(e) >> 6] |= uint64_t(1) << (e & 63);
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
