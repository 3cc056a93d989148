// Whole-store selection passes: collecting selected elements, texts or lines crossing a
// segment, clearing the marks, and deleting every selected element as one undo step.
#include "geometry/segment_range.h"
#include "store/element_store.h"
#include "store/query_context.h"
#include "store/store_scans.h"

namespace kelvo {

namespace {

constexpr int kCollectorSlices = 6;

// The collectors' slicing: six slices once Count - 1 exceeds 40, cutting Count - 1.
std::vector<ScanSlice> CollectorSlices(int32_t count) {
  return PlanScanSlices(count, kCollectorSlices, count - 1 > 40, count - 1);
}

// Runs `visit(i, list)` over the store in the collectors' slices and joins the per-slice lists
// into `out` in slice order.
template <class T, class Visit>
void CollectInto(std::vector<T>& out, std::vector<std::vector<T>>& lists, int32_t count,
                 const std::vector<ScanSlice>& slices, Visit visit) {
  out.clear();
  if (count <= 0) return;
  if (lists.size() < slices.size()) lists.resize(slices.size());
  ScanAndJoin(slices, out, lists, [&](int j, int32_t first, int32_t last) {
    SliceList<T> list(lists[j]);
    for (int32_t i = first; i <= last; ++i) visit(i, *list);
  });
}

}  // namespace

bool Tdrawinp::all_akakesi() {
  FSakugaDatah.clear();
  const int32_t count = static_cast<int32_t>(Fdata.size());
  if (count <= 0) return false;
  FMRead_Check = FRead_Check;
  Rdata* data = Fdata.data();
  const uint8_t* states = FMRead_Check.data();
  const auto slices = PlanScanSlices(count, 4, count > 100, count);
  CollectInto(FSakugaDatah, ScanLists(4), count, slices, [&](int32_t i, TRsakuga& list) {
    Rdata& d = data[i];
    if (d.flg == 0 || d.flg == 10) return;
    if (LayerStateOf(states, d) != 2) {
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
  const int32_t count = static_cast<int32_t>(Fdata.size());
  FMRead_Check = FRead_Check;
  Rdata* data = Fdata.data();
  const uint8_t* states = FMRead_Check.data();
  std::vector<int32_t> del;
  std::vector<std::vector<int32_t>> lists;
  CollectInto(del, lists, count, CollectorSlices(count), [&](int32_t i, std::vector<int32_t>& list) {
    Rdata& d = data[i];
    if (d.flg == 1 && LayerStateOf(states, d) == 2) {
      d.flg = 0;
      list.push_back(i);
    }
  });
  if (del.empty()) return;
  DeleteSet(del);  // ascending already; highest first, each as data_del
  senmozikaku();
}

void Tdrawinp::akasen_data_syutoku() {
  const int32_t count = static_cast<int32_t>(Fdata.size());
  FMRead_Check = FRead_Check;
  Rdata* data = Fdata.data();
  const uint8_t* states = FMRead_Check.data();
  std::vector<TRdata> lists;
  CollectInto(FakasenData, lists, count, CollectorSlices(count), [&](int32_t i, TRdata& list) {
    Rdata& d = data[i];
    if (d.flg == 1 && d.ztyp == DrSen && LayerStateOf(states, d) == 2) {
      list.push_back(d);  // the copy keeps flg 1
      d.flg = 0;
    }
  });
}

void Tdrawinp::akasendata_cls() { FakasenData.clear(); }

// kind: 0 selected lines, 1 selected elements of any kind, 2 selected texts, 3 every text.
bool Tdrawinp::RunCollector(TRsakuga& out, int kind) {
  const int32_t count = static_cast<int32_t>(Fdata.size());
  FMRead_Check = FRead_Check;
  const Rdata* data = Fdata.data();
  const uint8_t* states = FMRead_Check.data();
  CollectInto(out, ScanLists(kCollectorSlices), count, CollectorSlices(count), [&](int32_t i, TRsakuga& list) {
    const Rdata& d = data[i];
    bool take;
    switch (kind) {
      case 0: take = d.flg == 1 && d.ztyp == DrSen && LayerStateOf(states, d) == 2; break;
      case 1: take = d.flg == 1 && LayerStateOf(states, d) == 2; break;
      case 2: take = d.flg == 1 && d.ztyp == DrMozi && LayerStateOf(states, d) == 2; break;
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
  const int32_t count = static_cast<int32_t>(Fdata.size());
  FMRead_Check = FRead_Check;
  const Rdata* data = Fdata.data();
  const uint8_t* states = FMRead_Check.data();
  CollectInto(FakasenData2, ScanLists(kCollectorSlices), count, CollectorSlices(count), [&](int32_t i, TRsakuga& list) {
    const Rdata& d = data[i];
    if (d.ztyp == DrSen && LayerStateOf(states, d) == 2 && SegmentsCross(d.x1, d.y1, d.x2, d.y2, X1, Y1, X2, Y2))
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
