// The change of a selection where it stands: each selected element rewritten in its own place as
// one undo step, with the journal's records made straight from the elements.
#include "store/copy_buffer_records.h"
#include "store/copy_placement.h"
#include "store/element_store.h"
#include "store/query_context.h"
#include "store/reserve_for.h"
#include "store/text_letters.h"

#include "geometry/point_angle.h"
#include "platform/tasks.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <iterator>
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

// What one slice [begin, end) of the list holds for a change in place: the run of selected
// elements that ends it (from `suffixFrom` on), checked and its texts' string slots marked in
// `marks` (one bit a slot, shared by the slices); below the run, whether an element is selected.
struct TailSlice {
  size_t begin = 0, end = 0;
  size_t suffixFrom = 0;
  size_t texts = 0;
  bool fails = false;  // an element the change cannot take, a slot taken twice, a selection below

  void Scan(const uint8_t* states, const Rdata* d, qsizetype strings, std::atomic<uint64_t>* marks) {
    size_t i = end;
    for (; i > begin && SelectedForChange(states, d[i - 1]); --i) {
      const Rdata& r = d[i - 1];
      if (!ChangesInPlace(r, strings)) return void(fails = true);
      if (r.ztyp != DrMozi) continue;
      // Texts sharing a string slot: the deletion empties the slot at the first of them, and the
      // others would take an empty string where the buffer takes theirs.
      const auto slot = static_cast<size_t>(r.s);
      const uint64_t bit = uint64_t{1} << (slot % 64);
      if (marks[slot / 64].fetch_or(bit, std::memory_order_relaxed) & bit) return void(fails = true);
      ++texts;
    }
    suffixFrom = i;
    if (i == begin) return;
    for (size_t j = begin; j + 1 < i; ++j)
      if (SelectedForChange(states, d[j])) return void(fails = true);
  }
};

}  // namespace

Tdrawinp::SelectionChangePlan Tdrawinp::PlanSelectionChange(size_t atLeast) const {
  SelectionChangePlan plan;
  const ElementList& list = Fdata;
  const size_t n = list.size();
  if (n == 0 || !FCopydata.empty()) return plan;
  const uint8_t* states = FRead_Check.data();
  const Rdata* d = list.data();
  if (!SelectedForChange(states, d[n - 1])) return plan;
  const qsizetype strings = FStrList.size();
  // Each record of the list is read once; a large list is read in slices on the pool.
  const int parts = n >= (size_t{1} << 16) && !InSlice() ? std::clamp(TaskPoolSize(), 1, 8) : 1;
  std::vector<TailSlice> slices(static_cast<size_t>(parts));
  for (size_t p = 0; p < slices.size(); ++p) {
    slices[p].begin = n * p / slices.size();
    slices[p].end = n * (p + 1) / slices.size();
  }
  std::vector<std::atomic<uint64_t>> marks(static_cast<size_t>(strings) / 64 + 1);
  RunSlices(parts, [&](int p) { slices[static_cast<size_t>(p)].Scan(states, d, strings, marks.data()); });
  // The selected run at the list's end starts in the last slice that holds an unselected element;
  // every slice below it must hold no run of its own.
  size_t from = 0, texts = 0;
  bool runStarted = false;
  for (size_t p = slices.size(); p-- > 0;) {
    const TailSlice& s = slices[p];
    if (s.fails) return plan;
    if (runStarted) {
      if (s.suffixFrom != s.end) return plan;
      continue;
    }
    texts += s.texts;
    from = s.suffixFrom;
    runStarted = s.suffixFrom > s.begin;
  }
  if (n - from < atLeast) return plan;
  plan.usable = true;
  plan.from = from;
  plan.count = n - from;
  plan.texts = texts;
  plan.generation = list.Generation();
  return plan;
}

bool Tdrawinp::ChangeSelectionWith(const SelectionChangePlan& plan, uint8_t _Kakikomi, uint8_t _glp, uint8_t _lay,
                                   RecordsChange change, void* context) {
  const size_t n = Fdata.size();
  if (!plan.usable || plan.generation != Fdata.Generation() || plan.from + plan.count != n || !FCopydata.empty())
    return false;
  // A target outside the tables: the commit would leave the deletion without its additions.
  if ((_Kakikomi == 1 || _Kakikomi == 2) && _glp >= kGroups) return false;
  if (_Kakikomi == 1 && _lay >= kLayers) return false;
  const std::optional<CopyPlacement> placed = CommitPlacement(0, 0, 0, 0, 0, 0, 0, 1, 1, false);
  if (!placed) return false;
  const CommittedForm form{*placed, false, _Kakikomi, _glp, _lay, 0, false, 0, 0, false, placed->Still()};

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

  // Last element first, as the deletion journals them and as the buffer's change is made, a block
  // at a time: the block's deletion records copied to the journal in one run, then each element
  // read once, its record marked as the deletion marks it and its shifted copy written to its
  // place, the caller's change made of the block's copies (last first, in one call), then each
  // copy placed, counted and boxed while the block is still in the cache.
  Rdata* records = Fdata.data();
  ElementBox* boxes = kept ? boxes_.data() : nullptr;
  const QString none;
  constexpr size_t kBlock = 256;
  const QString* textOf[kBlock];
  qsizetype textsAfter = 0;
  // The additions are counted after every deletion, as the commit after the deletion counts them.
  RKazu_Data added{};
  std::array<std::array<int32_t, kLayers>, kGroups> removed{};
  for (size_t hi = n; hi > from;) {
    const size_t lo = hi - std::min(kBlock, hi - from);
    journal.insert(journal.end(), std::make_reverse_iterator(records + hi), std::make_reverse_iterator(records + lo));
    // gone[hi - 1 - i] is element i's deletion record.
    Rdata* const gone = journal.data() + (journal.size() - (hi - lo));
    for (size_t i = hi; i-- > lo;) {
      Rdata& c = records[i];
      Rdata& g = gone[hi - 1 - i];
      g.flg = 0;
      g.UndoTyp = BDcopy;  // as TakeForJournal marks it
      ShiftedForBuffer(c, 0, 0);
      if (c.ztyp == DrMozi) {
        // The deleted text's string goes to the journal, the deletion's slots from the last text
        // back; its copy takes it at the drawing's end in order, and the journal's additions too.
        const qsizetype rank = texts - 1 - textsAfter;  // among the selection's texts, in order
        const qsizetype slot = deletedStrings + textsAfter;
        TakeForJournal(g, slot);
        c.s = static_cast<int32_t>(drawingStrings + rank);
        FStrList[c.s] = FDStrList.at(slot);
        FDStrList[addedStrings + rank] = FDStrList.at(slot);
        textOf[i - lo] = &FStrList.at(c.s);
        ++textsAfter;
      } else {
        ++removed[g.glp][g.lay];
        textOf[i - lo] = &none;
      }
    }
    change(context, records + lo, textOf, hi - lo);
    for (size_t i = hi; i-- > lo;) {
      Rdata& c = records[i];
      form.Make(c);
      if (c.ztyp == DrMozi) ++added[c.glp][c.lay].mozi;
      else ++added[c.glp][c.lay].sen;
      // The box an element had stays its box while what the box is made of stays: for a text also
      // its style, its string having moved as it was.
      const Rdata& g = gone[hi - 1 - i];
      if (boxes && !(SameBoxOf(c, g) && (c.ztyp != DrMozi || c.no == g.no))) boxes[i] = StoreBoxOf(c, FStrList);
    }
    hi = lo;
  }

  // Each deletion of an element other than a text took one off its count, which stops at 0 (the
  // texts' deletions took theirs as they were journalled).
  for (int g = 0; g < kGroups; ++g)
    for (int l = 0; l < kLayers; ++l) {
      RKazu& k = Kazu_Data[g][l];
      if (removed[g][l] > 0) k.sen = static_cast<int32_t>(std::max<int64_t>(int64_t{k.sen} - removed[g][l], 0));
      k.sen += added[g][l].sen;
      k.mozi += added[g][l].mozi;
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
