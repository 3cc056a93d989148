// The one driver of the store's box queries (the window query and the range query): the slices,
// the snapshot of the layer states, the element boxes and the join of the slices' results.
#pragma once

#include "store/element_store.h"
#include "store/query_context.h"
#include "store/store_scans.h"

#include <array>
#include <utility>
#include <vector>

namespace kelvo {

// A slice scanner of a box query: (boxes, records, layer states, context, first, last, result
// cells) -> what the slice took.
using BoxQuerySlice = ScanSplit (*)(const ElementBox*, const Rdata*, const uint8_t*, const QueryContext, int32_t,
                                    int32_t, Rsakuga*);

// What a box query found: the slices and what each took (its entries are joined into the list).
struct BoxQueryRun {
  static constexpr int kSlices = 6;
  std::vector<ScanSlice> slices;
  std::array<ScanSplit, kSlices> found{};
};

// Scans the store's elements [from, size) for the query `ctx` in the box query's slices, with the
// layer states `layerStates`, writing into `cells` (the store's result slots, one per element;
// slice j's entries in its own elements' cells as found[j] says). The four-at-once scanner `wide`
// is taken when the processor has it and one is given. Nothing runs when no element is left.
inline BoxQueryRun ScanBoxSlices(Tdrawinp& store, Rsakuga* cells, int32_t from, const RRead_Check& layerStates,
                                 const QueryContext& ctx, BoxQuerySlice narrow, BoxQuerySlice wide) {
  BoxQueryRun run;
  const int32_t n = static_cast<int32_t>(store.Fdata.size()) - from;
  run.slices = PlanScanSlices(n, BoxQueryRun::kSlices, n > 100, n);
  for (ScanSlice& slice : run.slices) slice.first += from, slice.last += from;
  if (n <= 0) return run;
  const ElementBox* boxes = store.ElementBoxes();
  const Rdata* data = std::as_const(store.Fdata).data();
  const LayerStates states(layerStates);
  const BoxQuerySlice scan = wide && QueryFourAtOnce() ? wide : narrow;
  RunScan(run.slices, [&](int j, int32_t first, int32_t last) {
    run.found[static_cast<size_t>(j)] = scan(boxes, data, states.data(), ctx, first, last, cells);
  });
  return run;
}

// Runs a box query over the store's elements for the rectangle and zoom, writing into `cells`
// (ScanBoxSlices): snapshots the layer states into FMRead_Check, scans the slices and joins
// their entries into `out` in place of what it held (left empty when a slice fails). An empty
// store leaves `out` empty and runs nothing.
inline BoxQueryRun RunBoxQuery(Tdrawinp& store, Rsakuga* cells, std::vector<Rsakuga>& out, double left_x, double left_y,
                               double Right_x, double Right_y, double bairitu, BoxQuerySlice narrow,
                               BoxQuerySlice wide) {
  if (store.Fdata.empty()) {
    out.clear();
    return BoxQueryRun{};
  }
  store.FMRead_Check = store.FRead_Check;
  const QueryContext ctx(left_x, left_y, Right_x, Right_y, bairitu);
  BoxQueryRun run;
  try {
    run = ScanBoxSlices(store, cells, 0, store.FMRead_Check, ctx, narrow, wide);
  } catch (...) {
    out.clear();
    throw;
  }
  JoinSplitSlots(out, cells, run.slices, run.found.data());
  return run;
}

}  // namespace kelvo
