// The range query: the elements of editable layers in or touching an axis-parallel rectangle,
// a coarse first pass that the range commands refine with their own exact tests.
#include "store/element_store.h"
#include "store/query_context.h"
#include "store/store_scans.h"

#include <array>

namespace kelvo {

namespace {

[[gnu::noinline]] bool RangeExact(const QueryContext& ctx, const Rdata& d) { return ctx.RangeTakes(d); }

// One element of a range slice, its quick verdict given: its index is written into the next free
// cell (always, so without a branch on whether the element is taken).
[[gnu::always_inline]] inline void RangeOne(const QueryContext& ctx, const Rdata& d, const uint8_t* states,
                                            Rsakuga* cells, int32_t& n, int32_t i, bool take, bool exact) {
  const bool editable = LayerStateOf(states, d) == 2;
  if (__builtin_expect(exact, 0) && editable) take = RangeExact(ctx, d);
  cells[n].DataBan = i;
  n += take & editable;
}

// One slice of the range query, writing the indices it takes upward from `first` into the result
// cells of its own elements; its inputs by value so that they stay in registers.
ScanSplit RangeSlice(const Rdata* data, const uint8_t* states, const QueryContext ctx, int32_t first, int32_t last,
                     Rsakuga* cells) {
  int32_t n = first;
  for (int32_t i = first; i <= last; ++i) {
    const unsigned verdict = ctx.QuickVerdict<false>(data[i]);
    RangeOne(ctx, data[i], states, cells, n, i, verdict == QueryContext::kTake, verdict == QueryContext::kExact);
  }
  return {n - first, 0};
}

#if defined(KELVO_QUERY_WIDE)
// The same slice with the verdicts of four elements at once.
[[gnu::target("avx2")]] ScanSplit RangeSliceWide(const Rdata* data, const uint8_t* states, const QueryContext ctx,
                                                 int32_t first, int32_t last, Rsakuga* cells) {
  int32_t n = first, i = first;
  for (; i + 3 <= last; i += 4) {
    const QueryContext::Verdicts4 v = ctx.QuickVerdict4<false>(data + i);
    for (int j = 0; j < 4; ++j) RangeOne(ctx, data[i + j], states, cells, n, i + j, (v.take >> j) & 1, (v.exact >> j) & 1);
  }
  for (; i <= last; ++i) {
    const unsigned verdict = ctx.QuickVerdict<false>(data[i]);
    RangeOne(ctx, data[i], states, cells, n, i, verdict == QueryContext::kTake, verdict == QueryContext::kExact);
  }
  return {n - first, 0};
}
#endif

}  // namespace

bool Tdrawinp::sakugaahan_hani(double left_x, double left_y, double Right_x, double Right_y, double bairitu,
                               bool /*Sai_seiri*/) {
  FSakugaDatah.clear();
  const int32_t count = static_cast<int32_t>(Fdata.size());
  if (count <= 0) return false;
  constexpr int N = 6;
  const auto slices = PlanScanSlices(count, N, count > 100, count);
  FMRead_Check = FRead_Check;

  // One rule for every slice: a line is tested by its geometry alone, whatever its length, so
  // a zero-length line inside the range is a candidate wherever it lies in the list.
  const QueryContext ctx(left_x, left_y, Right_x, Right_y, bairitu);
  const Rdata* data = Fdata.data();
  const uint8_t* states = FMRead_Check.data();
  Rsakuga* cells = ScanSlots(static_cast<size_t>(count));
  std::array<ScanSplit, N> found{};
  [[maybe_unused]] const bool wide = QueryFourAtOnce();
  RunScan(slices, [&](int j, int32_t first, int32_t last) {
#if defined(KELVO_QUERY_WIDE)
    if (wide) {
      found[j] = RangeSliceWide(data, states, ctx, first, last, cells);
      return;
    }
#endif
    found[j] = RangeSlice(data, states, ctx, first, last, cells);
  });
  JoinSplitSlots(FSakugaDatah, cells, slices, found.data());
  return !FSakugaDatah.empty();
}

}  // namespace kelvo
