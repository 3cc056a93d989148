// The change of a selection where it stands: each selected element rewritten in its own place as
// one undo step, with the journal's records made straight from the elements.
#include "store/copy_buffer_records.h"
#include "store/copy_placement.h"
#include "store/element_store.h"
#include "store/query_context.h"
#include "store/reserve_for.h"
#include "store/text_letters.h"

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
  // Texts sharing a string slot: the deletion empties the slot at the first of them, and the others
  // would take an empty string where the buffer takes theirs. Marked in the same pass, which reads
  // each record of the selection once.
  std::vector<bool> taken;
  for (; from > 0 && SelectedForChange(states, d[from - 1]); --from) {
    const Rdata& r = d[from - 1];
    if (!ChangesInPlace(r, strings)) return plan;
    if (r.ztyp != DrMozi) continue;
    if (taken.empty()) taken.assign(static_cast<size_t>(strings), false);
    if (taken[static_cast<size_t>(r.s)]) return plan;
    taken[static_cast<size_t>(r.s)] = true;
    ++texts;
  }
  if (from == n || n - from < atLeast) return plan;
  for (size_t i = 0; i < from; ++i)
    if (SelectedForChange(states, d[i])) return plan;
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
  // The room the deletions' records are about to fill, taken from the system by the pool first:
  // the loop below then writes pages that are there.
  std::vector<Rdata>& journal = FDdata.Mutable();
  TakeLargeBufferNow(journal.data() + journal.size(), m * sizeof(Rdata));
  ReserveFor(recordElement_, 2 * m);
  ReserveFor(trackedElements_, m);
  // The strings as the deletion and the commit place them: the journal's strings hold the deleted
  // texts' strings from the last text back, then the added texts' in order; the drawing's list
  // takes the texts' strings in order at its end. The copy buffer, which the change does without,
  // keeps its strings as they are.
  const qsizetype deletedStrings = FDStrList.size(), addedStrings = deletedStrings + texts;
  const qsizetype drawingStrings = FStrList.size();
  FDStrList.resize(deletedStrings + 2 * texts);
  FStrList.resize(drawingStrings + texts);

  // Last element first, as the deletion journals them and as the buffer's change is made; each
  // element is read once, its deletion record written to the journal and its changed record, with
  // its box, back in its place.
  Rdata* records = Fdata.data();
  ElementBox* boxes = kept ? boxes_.data() : nullptr;
  const QString none;
  qsizetype textsAfter = 0;
  // The additions are counted after every deletion, as the commit after the deletion counts them.
  RKazu_Data added{};
  for (size_t i = n; i-- > from;) {
    const Rdata src = records[i];
    Rdata gone = src;
    gone.flg = 0;
    Rdata c = src;
    ShiftedForBuffer(c, 0, 0);
    if (src.ztyp == DrMozi) {
      const qsizetype rank = texts - 1 - textsAfter;  // among the selection's texts, in order
      TakeForJournal(gone, deletedStrings + textsAfter);
      QString str = FDStrList.at(gone.Bs);
      c.s = static_cast<int32_t>(drawingStrings + rank);
      change(context, c, str);
      form.Make(c);
      FStrList[c.s] = str;
      FDStrList[addedStrings + rank] = std::move(str);
      ++added[c.glp][c.lay].mozi;
      ++textsAfter;
    } else {
      TakeForJournal(gone);
      change(context, c, none);
      form.Make(c);
      ++added[c.glp][c.lay].sen;
    }
    journal.push_back(gone);
    records[i] = c;
    if (boxes) boxes[i] = StoreBoxOf(c, FStrList);
  }

  for (int g = 0; g < kGroups; ++g)
    for (int l = 0; l < kLayers; ++l) {
      Kazu_Data[g][l].sen += added[g][l].sen;
      Kazu_Data[g][l].mozi += added[g][l].mozi;
    }

  // The identity of the step's additions, as a run of additions after the deletion leaves it:
  // journal record m + k is element from + k, and back.
  recordElement_.resize(2 * m, -1);
  if (elementRecord_.size() < n) {
    ReserveAdvised(elementRecord_, n);
    elementRecord_.resize(n, -1);
  }
  const size_t tracked = trackedElements_.size();
  trackedElements_.resize(tracked + m);
  int32_t* recordOf = elementRecord_.data() + from;
  int32_t* elementOf = recordElement_.data() + m;
  int32_t* trackedAt = trackedElements_.data() + tracked;
  for (size_t k = 0; k < m; ++k) {
    const auto e = static_cast<int32_t>(from + k);
    recordOf[k] = static_cast<int32_t>(m + k);
    elementOf[k] = e;
    trackedAt[k] = e;
  }
  FDdata.AppendAdded(from, n, static_cast<int32_t>(addedStrings), static_cast<int32_t>(addedStrings + texts));
  // The changed elements' boxes were made in place; the grid, which would take each out and back
  // in, is built again when next asked for.
  if (kept) boxesGeneration_ = Fdata.Generation();
  senmozikaku();
  return true;
}

}  // namespace kelvo
