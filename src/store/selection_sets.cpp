// Whole-store selection passes: collecting selected elements, texts or lines crossing a
// segment, clearing the marks, and deleting every selected element as one undo step.
#include "geometry/segment_range.h"
#include "store/element_store.h"
#include "store/query_context.h"
#include "store/store_scans.h"

#include <type_traits>
#include <utility>

namespace kelvo {

namespace {

constexpr int kCollectorSlices = 6;

// The collectors' slicing: six slices once Count - 1 exceeds 40, cutting Count - 1.
std::vector<ScanSlice> CollectorSlices(const Tdrawinp& st) {
  const int32_t count = static_cast<int32_t>(st.Fdata.size());
  return PlanScanSlices(count, kCollectorSlices, count - 1 > 40, count - 1);
}

// Takes the layer-state snapshot, runs `visit(i, element, layer state, list)` over the store in
// the given slices and joins the per-slice lists into `out` in slice order.
template <class T, class Visit>
void CollectInto(Tdrawinp& st, std::vector<T>& out, std::vector<std::vector<T>>& lists,
                 const std::vector<ScanSlice>& slices, Visit visit) {
  st.FMRead_Check = st.FRead_Check;
  out.clear();
  if (st.Fdata.empty()) return;
  // A visitor that only reads gets the elements through the reading path, which leaves the
  // summaries kept beside them (boxes, grid, display set) standing.
  auto* const data = [&] {
    if constexpr (std::is_invocable_v<Visit&, int32_t, const Rdata&, uint8_t, std::vector<T>&>)
      return std::as_const(st.Fdata).data();
    else
      return st.Fdata.data();
  }();
  const uint8_t* states = st.FMRead_Check.data();
  if (lists.size() < slices.size()) lists.resize(slices.size());
  ScanAndJoin(slices, out, lists, [&](int j, int32_t first, int32_t last) {
    SliceList<T> list(lists[j]);
    for (int32_t i = first; i <= last; ++i) visit(i, data[i], LayerStateOf(states, data[i]), *list);
  });
}

}  // namespace

bool Tdrawinp::all_akakesi() {
  FSakugaDatah.clear();
  const int32_t count = static_cast<int32_t>(Fdata.size());
  if (count <= 0) return false;
  const auto slices = PlanScanSlices(count, 4, count > 100, count);
  CollectInto(*this, FSakugaDatah, ScanLists(4), slices, [](int32_t i, Rdata& d, uint8_t state, TRsakuga& list) {
    if (d.flg == 0 || d.flg == 10) return;
    if (state != 2) {
      d.flg = 10;
      return;
    }
    switch (d.ztyp) {
      case DrSen:
        d.flg = 10;
        d.Pflg = 0;
        break;
      case DrMozi:
      case Dren:
      case DrTen:
        d.flg = 10;
        break;
      default:
        break;
    }
    list.push_back(Rsakuga{i});
  });
  return !FSakugaDatah.empty();
}

void Tdrawinp::data_sakuzyo3() {
  std::vector<int32_t> del;
  std::vector<std::vector<int32_t>> lists;
  CollectInto(*this, del, lists, CollectorSlices(*this),
              [](int32_t i, Rdata& d, uint8_t state, std::vector<int32_t>& list) {
                if (d.flg == 1 && state == 2) {
                  d.flg = 0;
                  list.push_back(i);
                }
              });
  if (del.empty()) return;
  try {
    DeleteSet(del);  // ascending already; highest first, each as data_del
  } catch (...) {
    // The deletion checks every index before it changes anything: give the user back the
    // selection it was asked to delete instead of leaving it silently unmarked.
    for (int32_t i : del) Fdata[static_cast<size_t>(i)].flg = 1;
    throw;
  }
  senmozikaku();
}

void Tdrawinp::akasen_data_syutoku() {
  std::vector<TRdata> lists;
  CollectInto(*this, FakasenData, lists, CollectorSlices(*this), [](int32_t, Rdata& d, uint8_t state, TRdata& list) {
    if (d.flg == 1 && d.ztyp == DrSen && state == 2) {
      list.push_back(d);  // the copy keeps flg 1
      d.flg = 0;
    }
  });
}

void Tdrawinp::akasendata_cls() { FakasenData.clear(); }

// kind: 0 selected lines, 1 selected elements of any kind, 2 selected texts, 3 every text.
bool Tdrawinp::RunCollector(TRsakuga& out, int kind) {
  CollectInto(*this, out, ScanLists(kCollectorSlices), CollectorSlices(*this),
              [kind](int32_t i, const Rdata& d, uint8_t state, TRsakuga& list) {
                bool take;
                switch (kind) {
                  case 0: take = d.flg == 1 && d.ztyp == DrSen && state == 2; break;
                  case 1: take = d.flg == 1 && state == 2; break;
                  case 2: take = d.flg == 1 && d.ztyp == DrMozi && state == 2; break;
                  default: take = d.ztyp == DrMozi; break;
                }
                if (take) list.push_back(Rsakuga{i});
              });
  return !out.empty();
}

void Tdrawinp::akasen_data_syutoku2() { RunCollector(FakasenData2, 0); }
void Tdrawinp::akaall_data_syutoku() { RunCollector(FakasenData2, 1); }
void Tdrawinp::akamoji_data_syutoku() { RunCollector(FakasenData2, 2); }
void Tdrawinp::moji_data_syutoku() { RunCollector(FakasenData2, 3); }

void Tdrawinp::sen_atari_hanikei(double X1, double Y1, double X2, double Y2) {
  CollectInto(*this, FakasenData2, ScanLists(kCollectorSlices), CollectorSlices(*this),
              [&](int32_t i, const Rdata& d, uint8_t state, TRsakuga& list) {
                if (d.ztyp == DrSen && state == 2 && SegmentsCross(d.x1, d.y1, d.x2, d.y2, X1, Y1, X2, Y2))
                  list.push_back(Rsakuga{i});
              });
}

void Tdrawinp::akasendata2_cls() { FakasenData2.clear(); }

void Tdrawinp::Hanikioku_Cls() {
  const int32_t count = static_cast<int32_t>(Fdata.size());
  if (count <= 0) return;
  Rdata* data = Fdata.data();
  RunScan(PlanScanSlices(count, 4, count - 1 > 40, count - 1), [data](int, int32_t first, int32_t last) {
    for (int32_t i = first; i <= last; ++i) data[i].flg = 0, data[i].Pflg = 0;
  });
}

}  // namespace kelvo
