// The range query: the elements of editable layers in or touching an axis-parallel rectangle,
// a coarse first pass that the range commands refine with their own exact tests.
#include "store/element_store.h"
#include "store/query_context.h"
#include "store/store_scans.h"

#include <array>

namespace kelvo {

namespace {

[[gnu::noinline]] bool RangeExact(const QueryContext& ctx, const Rdata& d) { return ctx.RangeTakes(d); }

// One slice of the range query, writing the indices it takes upward from `first` into the result
// cells of its own elements (always into the next free one, so without a branch on whether the
// element is taken); its inputs by value so that they stay in registers.
ScanSplit RangeSlice(const Rdata* data, const uint8_t* states, const QueryContext ctx, int32_t first, int32_t last,
                     Rsakuga* cells) {
  int32_t n = first;
  for (int32_t i = first; i <= last; ++i) {
    const Rdata& d = data[i];
    const bool editable = LayerStateOf(states, d) == 2;
    const unsigned verdict = ctx.QuickVerdict<false>(d);
    bool take = verdict == QueryContext::kTake;
    if (__builtin_expect(verdict == QueryContext::kExact, 0) && editable) take = RangeExact(ctx, d);
    cells[n].DataBan = i;
    n += take & editable;
  }
  return {n - first, 0};
}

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
  RunScan(slices, [&](int j, int32_t first, int32_t last) {
    found[j] = RangeSlice(data, states, ctx, first, last, cells);
  });
  JoinSplitSlots(FSakugaDatah, cells, slices, found.data());
  return !FSakugaDatah.empty();
}

}  // namespace kelvo
