// The range query: the elements of editable layers in or touching an axis-parallel rectangle,
// a coarse first pass that the range commands refine with their own exact tests.
#include "store/element_store.h"
#include "store/query_context.h"
#include "store/store_scans.h"

namespace kelvo {

namespace {

// One slice of the range query, its inputs by value so that they stay in registers.
void RangeSlice(const Rdata* data, const uint8_t* states, const QueryContext ctx, int32_t first, int32_t last,
                TRsakuga& home) {
  SliceList<Rsakuga> list(home);
  for (int32_t i = first; i <= last; ++i) {
    if (i + 6 <= last) __builtin_prefetch(data + i + 6);
    const Rdata& d = data[i];
    if (LayerStateOf(states, d) == 2 && ctx.BoxMayMeet(d) && ctx.RangeTakes(d)) list->push_back(Rsakuga{i});
  }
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
  std::vector<TRsakuga>& lists = ScanLists(N);
  ScanAndJoin(slices, FSakugaDatah, lists,
              [&](int j, int32_t first, int32_t last) { RangeSlice(data, states, ctx, first, last, lists[j]); });
  return !FSakugaDatah.empty();
}

}  // namespace kelvo
