// The change of a selection where it stands: each selected element rewritten in its own place as
// one undo step, with the journal's records made straight from the elements.
#include "store/copy_buffer_records.h"
#include "store/copy_placement.h"
#include "store/element_store.h"
#include "store/query_context.h"
#include "store/reserve_for.h"

#include "geometry/point_angle.h"

#include <utility>
#include <vector>

namespace kelvo {

namespace {

bool SelectedForChange(const uint8_t* states, const Rdata& d) { return d.flg == 1 && LayerStateOf(states, d) == 2; }

// Whether the deletion of the selection and the commit of its copy buffer take `d` as they stand:
// its tables' indices in range, a kind the buffer copies, a text's string there, a line of length.
bool ChangesInPlace(const Rdata& d, qsizetype strings) {
  if (d.glp >= kGroups || d.lay >= kLayers) return false;
  switch (d.ztyp) {
    case DrSen: return PointDistance(d.x1, d.y1, d.x2, d.y2) >= 1e-5;
    case DrMozi: return d.s >= 0 && d.s < strings;
    case Dren:
    case DrTen: return true;
    default: return false;
  }
}

}  // namespace

Tdrawinp::SelectionChangePlan Tdrawinp::PlanSelectionChange(size_t atLeast) const {
  SelectionChangePlan plan;
  const ElementList& list = Fdata;
  const size_t n = list.size();
  if (n == 0 || !FCopydata.empty()) return plan;
  const uint8_t* states = FRead_Check.data();
  const Rdata* d = list.data();
  const qsizetype strings = FStrList.size();
  size_t from = n, texts = 0;
  for (; from > 0 && SelectedForChange(states, d[from - 1]); --from) {
    if (!ChangesInPlace(d[from - 1], strings)) return plan;
    texts += d[from - 1].ztyp == DrMozi;
  }
  if (from == n || n - from < atLeast) return plan;
  for (size_t i = 0; i < from; ++i)
    if (SelectedForChange(states, d[i])) return plan;
  // Texts sharing a string slot: the deletion empties the slot at the first of them, and the
  // others would take an empty string where the buffer takes theirs.
  if (texts > 1) {
    std::vector<bool> taken(static_cast<size_t>(strings), false);
    for (size_t i = from; i < n; ++i) {
      if (d[i].ztyp != DrMozi) continue;
      if (taken[static_cast<size_t>(d[i].s)]) return plan;
      taken[static_cast<size_t>(d[i].s)] = true;
    }
  }
  plan.usable = true;
  plan.from = from;
  plan.count = n - from;
  plan.texts = texts;
  plan.generation = list.Generation();
  return plan;
}

bool Tdrawinp::ChangeSelectionWith(const SelectionChangePlan& plan, uint8_t _Kakikomi, uint8_t _glp, uint8_t _lay,
                                   RecordChange change, void* context) {
  const size_t n = Fdata.size();
  if (!plan.usable || plan.generation != Fdata.Generation() || plan.from + plan.count != n || !FCopydata.empty())
    return false;
  // A target outside the tables: the commit would leave the deletion without its additions.
  if ((_Kakikomi == 1 || _Kakikomi == 2) && _glp >= kGroups) return false;
  if (_Kakikomi == 1 && _lay >= kLayers) return false;
  const std::optional<CopyPlacement> placed = CommitPlacement(0, 0, 0, 0, 0, 0, 0, 1, 1, false);
  if (!placed) return false;
  const CommittedForm form{*placed, false, _Kakikomi, _glp, _lay, 0, false, 0, 0, false};

  // The step begins, and the selection collectors leave what they leave (the layer-state
  // snapshot, no index set).
  Dcls();
  FMRead_Check = FRead_Check;
  FakasenData2.clear();
  const size_t from = plan.from, m = plan.count;
  const auto texts = static_cast<qsizetype>(plan.texts);
  const bool kept = BoxesCurrent();
  // The deletions' records are the journal's whole records; the additions stay a range of the
  // list. Room for as many again is kept spare (not taken from the system until written), for
  // an undo that makes the range whole.
  FDdata.ReserveTotal(2 * m, m);
  ReserveFor(recordElement_, 2 * m);
  ReserveFor(trackedElements_, m);
  // The strings as the deletion and the commit place them: the journal's strings hold the deleted
  // texts' strings from the last text back, then the added texts' in order; the buffer's and the
  // drawing's lists each take the texts' strings in order at their ends.
  const qsizetype deletedStrings = FDStrList.size(), addedStrings = deletedStrings + texts;
  const qsizetype bufferStrings = FDDStrList.size(), drawingStrings = FStrList.size();
  FDStrList.resize(deletedStrings + 2 * texts);
  FDDStrList.resize(bufferStrings + texts);
  FStrList.resize(drawingStrings + texts);

  // Last element first, as the deletion journals them and as the buffer's change is made; each
  // element is read once, its deletion record written to the journal and its changed record back
  // in its place.
  std::vector<Rdata>& journal = FDdata.Mutable();
  Rdata* records = Fdata.data();
  qsizetype textsAfter = 0;
  // The additions are counted after every deletion, as the commit after the deletion counts them.
  RKazu_Data added{};
  for (size_t i = n; i-- > from;) {
    const Rdata src = records[i];
    Rdata gone = src;
    gone.flg = 0;
    gone.UndoTyp = BDcopy;
    Rdata c = src;
    ShiftedForBuffer(c, 0, 0);
    if (src.ztyp == DrMozi) {
      const qsizetype rank = texts - 1 - textsAfter;  // among the selection's texts, in order
      QString str = std::exchange(FStrList[src.s], QString());
      Kazu_Mainasu(gone.glp, gone.lay, 2);
      gone.Bs = static_cast<int32_t>(deletedStrings + textsAfter);
      FDStrList[gone.Bs] = str;
      FDDStrList[bufferStrings + rank] = str;
      c.s = static_cast<int32_t>(bufferStrings + rank);
      journal.push_back(gone);
      change(context, c, str);
      form.Make(c);
      c.s = static_cast<int32_t>(drawingStrings + rank);
      FStrList[c.s] = str;
      FDStrList[addedStrings + rank] = std::move(str);
      ++added[c.glp][c.lay].mozi;
      ++textsAfter;
    } else {
      Kazu_Mainasu(gone.glp, gone.lay, 1);
      journal.push_back(gone);
      change(context, c, QString());
      form.Make(c);
      ++added[c.glp][c.lay].sen;
    }
    records[i] = c;
  }

  for (int g = 0; g < kGroups; ++g)
    for (int l = 0; l < kLayers; ++l) {
      Kazu_Data[g][l].sen += added[g][l].sen;
      Kazu_Data[g][l].mozi += added[g][l].mozi;
    }

  // The identity of the step's additions, as a run of additions after the deletion leaves it.
  recordElement_.resize(m, -1);
  if (elementRecord_.size() < n) {
    ReserveAdvised(elementRecord_, n);
    elementRecord_.resize(n, -1);
  }
  FDdata.AppendAdded(from, n, static_cast<int32_t>(addedStrings), static_cast<int32_t>(addedStrings + texts));
  for (size_t e = from; e < n; ++e) {
    const auto record = static_cast<int32_t>(m + (e - from));
    recordElement_.push_back(static_cast<int32_t>(e));
    elementRecord_[e] = record;
    trackedElements_.push_back(static_cast<int32_t>(e));
  }
  // The changed elements' boxes are made again; the grid, which would take each out and back in,
  // is built again when next asked for.
  if (kept) {
    BuildBoxes(from, n);
    boxesGeneration_ = Fdata.Generation();
  }
  senmozikaku();
  return true;
}

}  // namespace kelvo
