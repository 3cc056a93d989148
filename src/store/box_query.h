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

// Runs a box query over the store's elements for the rectangle and zoom, writing into `cells`
// (the store's result slots, one per element): snapshots the layer states into FMRead_Check,
// scans the slices (with `wide`, the four-at-once scanner, when the
// processor has it and one is given) and joins their entries into `out`, which it empties first.
// An empty store leaves `out` empty and runs nothing.
inline BoxQueryRun RunBoxQuery(Tdrawinp& store, Rsakuga* cells, std::vector<Rsakuga>& out, double left_x, double left_y,
                               double Right_x, double Right_y, double bairitu, BoxQuerySlice narrow,
                               [[maybe_unused]] BoxQuerySlice wide) {
  out.clear();
  BoxQueryRun run;
  const int32_t count = static_cast<int32_t>(store.Fdata.size());
  if (count <= 0) return run;
  run.slices = PlanScanSlices(count, BoxQueryRun::kSlices, count > 100, count);
  store.FMRead_Check = store.FRead_Check;
  const QueryContext ctx(left_x, left_y, Right_x, Right_y, bairitu);
  const ElementBox* boxes = store.ElementBoxes();
  const Rdata* data = std::as_const(store.Fdata).data();
  const LayerStates states(store.FMRead_Check);
  const BoxQuerySlice scan = wide && QueryFourAtOnce() ? wide : narrow;
  RunScan(run.slices, [&](int j, int32_t first, int32_t last) {
    run.found[static_cast<size_t>(j)] = scan(boxes, data, states.data(), ctx, first, last, cells);
  });
  JoinSplitSlots(out, cells, run.slices, run.found.data());
  return run;
}

}  // namespace kelvo
