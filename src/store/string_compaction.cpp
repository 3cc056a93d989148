// Compaction of the text string list: one string per text element, in store order.
#include "store/element_store.h"
#include "store/store_scans.h"

namespace kelvo {

void Tdrawinp::Mozi_seiri() {
  Dcls();  // no undo reaches back across a compaction
  if (FStrList.isEmpty()) return;
  if (!FStrList.contains(QString())) return;

  const int32_t count = static_cast<int32_t>(Fdata.size());
  const Rdata* data = Fdata.data();
  TRsakuga2 texts;
  auto collect = [data](int32_t first, int32_t last, TRsakuga2& out) {
    for (int32_t i = first; i <= last; ++i)
      if (data[i].ztyp == DrMozi) out.push_back(Rsakuga2{i, data[i].s});
  };
  if (count < 40) {
    collect(0, count - 1, texts);
  } else {
    const auto slices = PlanScanSlices(count, 5, true, count);
    std::vector<TRsakuga2> lists(slices.size());
    RunScan(slices, [&](int j, int32_t first, int32_t last) {
      SliceList<Rsakuga2> list(lists[j]);
      collect(first, last, *list);
    });
    JoinSlices(texts, lists);
  }

  const QStringList old = FStrList;
  FStrList = QStringList();
  FStrList.reserve(static_cast<qsizetype>(texts.size()));
  for (size_t j = 0; j < texts.size(); ++j) {
    Rdata& d = Fdata[texts[j].DataBan];
    // A text whose index lies outside the list had no string; it keeps an empty one rather
    // than stopping the compaction half-way with the list already cleared.
    FStrList.append(d.s >= 0 && d.s < old.size() ? old.at(d.s) : QString());
    d.s = static_cast<int32_t>(j);
  }
}

}  // namespace kelvo
