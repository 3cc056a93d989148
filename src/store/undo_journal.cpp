// The undo journal's range of additions: joined, held while the list grows, and made into records
// when it is read or its elements are about to change.
#include "store/undo_journal.h"

#include "store/reserve_for.h"

namespace kelvo {

void UndoJournal::AppendAdded(size_t from, size_t to, int32_t stringsFrom, int32_t stringsTo) {
  if (to_ > from_ && (to_ != from || stringsTo_ != stringsFrom)) Whole();
  if (to_ == from_) {
    from_ = to_ = from;
    stringsFrom_ = stringsTo_ = stringsFrom;
  }
  to_ = to;
  stringsTo_ = stringsTo;
  if (to_ > from_) elements_.KeepRecordsFor(this);
}

void UndoJournal::HoldForAppend() const { elements_.KeepRecordsFor(nullptr); }

void UndoJournal::LetGo() const {
  if (to_ > from_) elements_.KeepRecordsFor(nullptr);
  from_ = to_ = 0;
  stringsFrom_ = stringsTo_ = 0;
}

std::vector<Rdata>& UndoJournal::Whole() const {
  if (to_ == from_) return records_;
  // Each record as it is written when its element is added: a copy of the element marked as an
  // addition, a text carrying the index of its string's copy among the journal's strings.
  ReserveFor(records_, to_ - from_);
  const Rdata* element = elements_.data();
  int32_t string = stringsFrom_;
  for (size_t e = from_; e < to_; ++e) {
    Rdata r = element[e];
    r.UndoTyp = BDel;
    if (r.ztyp == DrMozi) r.Bs = string++;
    records_.push_back(r);
  }
  LetGo();
  return records_;
}

void UndoJournal::clear() {
  LetGo();
  records_.clear();
}

void UndoJournal::GiveBackRoom() {
  LetGo();
  std::vector<Rdata>().swap(records_);
}

void UndoJournal::ReserveTotal(size_t n, size_t filling) {
  if (n <= records_.capacity()) return;
  if (filling == SIZE_MAX) ReserveFor(records_, n - records_.size());
  else ReserveAdvised(records_, n, filling);
}

}  // namespace kelvo
