// The range query: the elements of editable layers in or touching an axis-parallel rectangle,
// a coarse first pass that the range commands refine with their own exact tests.
#include "store/box_query.h"
#include "store/element_store.h"
#include "store/query_context.h"
#include "store/store_scans.h"

namespace kelvo {

namespace {

[[gnu::noinline]] bool RangeExact(const QueryContext& ctx, const Rdata& d) { return ctx.RangeTakes(d); }

// One element of a range slice, its box verdict given: its index is written into the next free
// cell (always, so without a branch on whether the element is taken).
[[gnu::always_inline]] inline void RangeOne(const QueryContext& ctx, const ElementBox& e, const Rdata* data,
                                            const uint8_t* states, Rsakuga* cells, int32_t& n, int32_t i, bool take,
                                            bool exact) {
  const bool editable = states[e.layer] == 2;
  if (__builtin_expect(exact, 0) && editable) take = RangeExact(ctx, data[i]);
  cells[n].DataBan = i;
  n += take & editable;
}

// One slice of the range query, writing the indices it takes upward from `first` into the result
// cells of its own elements (each index is written, and the next cell taken only when the element
// is, so without a branch on it). The verdicts come from the element boxes; only the records the
// boxes leave open are read. Its inputs by value so that they stay in registers.
ScanSplit RangeSlice(const ElementBox* boxes, const Rdata* data, const uint8_t* states, const QueryContext ctx,
                     int32_t first, int32_t last, Rsakuga* cells) {
  int32_t n = first;
  for (int32_t i = first; i <= last; ++i) {
    const unsigned verdict = ctx.BoxVerdict<false>(boxes[i]);
    RangeOne(ctx, boxes[i], data, states, cells, n, i, verdict == QueryContext::kTake, verdict == QueryContext::kExact);
  }
  return {n - first, 0};
}

#if defined(KELVO_QUERY_WIDE)
// The same slice with the verdicts of four elements at once.
[[gnu::target("avx2")]] ScanSplit RangeSliceWide(const ElementBox* boxes, const Rdata* data, const uint8_t* states,
                                                 const QueryContext ctx, int32_t first, int32_t last, Rsakuga* cells) {
  int32_t n = first, i = first;
  i = BoxChunks<false>(ctx, boxes, data, i, last, [&](int32_t k, bool take, bool exact) {
    RangeOne(ctx, boxes[k], data, states, cells, n, k, take, exact);
  });
  for (; i <= last; ++i) {
    const unsigned verdict = ctx.BoxVerdict<false>(boxes[i]);
    RangeOne(ctx, boxes[i], data, states, cells, n, i, verdict == QueryContext::kTake, verdict == QueryContext::kExact);
  }
  return {n - first, 0};
}
#endif

}  // namespace

bool Tdrawinp::sakugaahan_hani(double left_x, double left_y, double Right_x, double Right_y, double bairitu,
                               bool /*Sai_seiri*/) {
  // One rule for every slice: a line is tested by its geometry alone, whatever its length, so
  // a zero-length line inside the range is a candidate wherever it lies in the list.
#if defined(KELVO_QUERY_WIDE)
  constexpr BoxQuerySlice wide = RangeSliceWide;
#else
  constexpr BoxQuerySlice wide = nullptr;
#endif
  RunBoxQuery(*this, ScanSlots(Fdata.size()), FSakugaDatah, left_x, left_y, Right_x, Right_y, bairitu, RangeSlice,
              wide);
  return !FSakugaDatah.empty();
}

}  // namespace kelvo
