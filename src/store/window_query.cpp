// The window query that rebuilds the display set and the three whole-store passes over layer
// states, selected lines and the journal.
#include "store/element_store.h"
#include "store/query_context.h"
#include "store/store_scans.h"

namespace kelvo {

// ---- Window query --------------------------------------------------------------------------------

namespace {

// One slice of the window query. Everything is passed by value so that it stays in registers
// while the lists grow.
void WindowSlice(const Rdata* data, const uint8_t* states, const QueryContext ctx, int32_t first, int32_t last,
                 TRsakuga& classA, TRsakuga& classB) {
  SliceList<Rsakuga> a(classA), b(classB);
  for (int32_t i = first; i <= last; ++i) {
    if (i + 6 <= last) __builtin_prefetch(data + i + 6);
    const Rdata& d = data[i];
    const uint8_t state = LayerStateOf(states, d);
    if (state != 1 && state != 2) continue;
    if (!ctx.WindowTakes(d)) continue;
    (state == 1 ? *a : *b).push_back(Rsakuga{i});
  }
}

}  // namespace

bool Tdrawinp::sakugaahan_kei(double left_x, double left_y, double Right_x, double Right_y, double bairitu,
                              bool /*Sai_seiri*/) {
  FSakugaData.clear();
  const int32_t count = static_cast<int32_t>(Fdata.size());
  if (count <= 0) return true;
  constexpr int N = 6;
  const auto slices = PlanScanSlices(count, N, count > 100, count);
  FMRead_Check = FRead_Check;

  const QueryContext ctx(left_x, left_y, Right_x, Right_y, bairitu);
  const Rdata* data = Fdata.data();
  const uint8_t* states = FMRead_Check.data();
  // Class A: display-only layers (state 1); class B: editable layers (state 2).
  std::vector<TRsakuga>& lists = ScanLists(2 * N);
  TRsakuga* classA = lists.data();
  TRsakuga* classB = lists.data() + N;
  // Joined in slice order, all of class A ahead of class B (lists holds A0..A5, B0..B5).
  ScanAndJoin(slices, FSakugaData, lists, [&](int j, int32_t first, int32_t last) {
    WindowSlice(data, states, ctx, first, last, classA[j], classB[j]);
  });
  return FSakugaData.empty();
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
  const Rdata* data = Fdata.data();
  const uint8_t* states = FMRead_Check.data();
  return WholeStorePass(static_cast<int32_t>(Fdata.size()), 3, FSakugaDatah, ScanLists(3),
                        [&](int32_t i) { return LayerStateOf(states, data[i]) == 2; });
}

bool Tdrawinp::sakuga_senseiri() {
  FMRead_Check = FRead_Check;
  const Rdata* data = Fdata.data();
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
