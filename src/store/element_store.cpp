// The element store's life cycle, adding and deleting with the undo journal, the journal
// primitives the undo walker uses, and the clean-up of invalid texts after a file load.
#include "store/element_store.h"
#include "store/reserve_for.h"

#include "platform/gui/dialogs.h"
#include "platform/tasks.h"

#include <QThread>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

namespace kelvo {

namespace {

[[noreturn]] void IndexError(const char* what, int64_t i) {
  throw std::out_of_range(std::string(what) + " index out of bounds (" + std::to_string(i) + ")");
}

bool IsText(const Rdata& d) { return d.ztyp == DrMozi; }
uint8_t CountClass(const Rdata& d) { return IsText(d) ? 2 : 1; }

// What PutBackAll's `removed` says when a record takes an element out: the turn is left to the walk.
constexpr int32_t kWalkInstead = -1;

// The kinds the undo takes out and puts back; records of other kinds are only flipped.
bool Walkable(const Rdata& d) { return d.ztyp == DrSen || d.ztyp == DrMozi || d.ztyp == Dren || d.ztyp == DrTen; }

// The stored element a tracked journal record points at is still that element: kind, place in
// the layer table and, for a text, its string slot. Marks and working flags may have changed.
bool SameElement(const Rdata& stored, const Rdata& rec) {
  return stored.ztyp == rec.ztyp && stored.glp == rec.glp && stored.lay == rec.lay &&
         (!IsText(rec) || stored.s == rec.s);
}

// An untracked journal record matches a stored element of the same figure: identical elements
// are interchangeable, so taking either leaves the same drawing.
bool SameFigure(const Rdata& a, const Rdata& b) {
  if (!SameElement(a, b) || a.typ != b.typ || a.col != b.col) return false;
  switch (a.ztyp) {
    case DrSen: case DrBox: case Drboxsen:
      return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
    case Dren:
      return a.ex1 == b.ex1 && a.ey1 == b.ey1 && a.r == b.r && a.kaisikaku == b.kaisikaku &&
             a.syurokaku == b.syurokaku && a.katamuki == b.katamuki && a.henpei == b.henpei;
    case DrMozi:  // the end point is measured again when styles change
      return a.mx1 == b.mx1 && a.my1 == b.my1 && a.kakudo == b.kakudo && a.no == b.no && a.y_t == b.y_t;
    case DrTen: return a.tx1 == b.tx1 && a.ty1 == b.ty1;
    default: return std::equal(std::begin(a.variant_bytes), std::end(a.variant_bytes), std::begin(b.variant_bytes));
  }
}

}  // namespace

Tdrawinp::Tdrawinp() {
  FRead_Check.fill(2);
  LCpuCount = std::max(1, QThread::idealThreadCount());
}

Tdrawinp::~Tdrawinp() = default;

// ---- Life cycle --------------------------------------------------------------------------------

void Tdrawinp::All_clear() {
  BitMapdata_cls();
  iro_clear();
  // The picked fill runs index the list just emptied.
  Fironuriview.clear();
  M_SakugaData.clear();
  FSakugaData.clear();
  // The journal first: its range would otherwise be read from the list about to go.
  FDdata.GiveBackRoom();
  Fdata = TRdata();
  std::vector<ElementBox>().swap(boxes_);
  ResetTracking();
  pictureStep.reset();
  TRdata().swap(FCopydata);
  FStrList = QStringList();
  FDStrList = QStringList();
  FDDStrList = QStringList();
  ResetLayerTables();
  senmozikaku();
  FileRejected = 0;
}

void Tdrawinp::ResetLayerTables() {
  Fleyson.fill(0);
  for (auto& group : Kazu_Data) group.fill(RKazu{0, 0});
  FRead_Check.fill(2);
}

void Tdrawinp::cls() {
  M_SakugaData.clear();
  FSakugaData.clear();
  FSakugaDatah.clear();
  Dcls();
  // A new drawing gives the journal's room back too (a step clears it and keeps the room).
  FDdata.GiveBackRoom();
  Fdata = TRdata();
  std::vector<ElementBox>().swap(boxes_);
  FStrList = QStringList();
  FDStrList = QStringList();
  for (auto& group : Kazu_Data) group.fill(RKazu{0, 0});
  senmozikaku();
  FileRejected = 0;
}

void Tdrawinp::cls2() {
  M_SakugaData.clear();
  FSakugaData.clear();
  FSakugaDatah.clear();
}

void Tdrawinp::cls3() { FSakugaDatah.clear(); }

void Tdrawinp::CopyData_cls() {
  // The room stays for the next buffer: taken fresh, a select-all's buffer of a million records
  // would be faulted in page by page at every edit.
  FCopydata.clear();
}

// ---- Adding and deleting -----------------------------------------------------------------------

// Group and layer index the count tables and the layer states; a text's s indexes FStrList.
// Checked before anything changes, so a bad record leaves the store as it was.
void Tdrawinp::CheckTableIndices(const Rdata& d) const {
  if (d.glp >= kGroups) IndexError("group", d.glp);
  if (d.lay >= kLayers) IndexError("layer", d.lay);
  if (IsText(d) && (d.s < 0 || d.s >= FStrList.size())) IndexError("string list", d.s);
}

void Tdrawinp::AddCounted(const Rdata& Mydata, bool setUndoTyp, Display display) {
  CheckTableIndices(Mydata);
  // Work from a copy: the argument may be an element of Fdata itself, which the append below
  // can move.
  Rdata journal = Mydata;
  Rdata stored = Mydata;
  journal.UndoTyp = BDel;
  if (setUndoTyp) stored.UndoTyp = BDel;
  const bool kept = BoxesCurrent();
  Fdata.push_back(stored);
  BoxAppended(kept);
  const auto element = static_cast<int32_t>(Fdata.size() - 1);
  if (display == Display::Append)
    FSakugaData.push_back(Rsakuga{static_cast<int32_t>(Fdata.size() - 1)});
  CountForJournal(journal);
  Ddata_add(journal);
  Track(element, static_cast<int32_t>(FDdata.size() - 1));
}

// An added record as the journal keeps it: in its group's and layer's counts, and a text's string
// copied to the journal's strings.
void Tdrawinp::CountForJournal(Rdata& journal) {
  if (IsText(journal)) {
    Kazu_purasu(journal.glp, journal.lay, 2);
    FDStrList.append(FStrList.at(journal.s));
    journal.Bs = static_cast<int32_t>(FDStrList.size() - 1);
  } else {
    Kazu_purasu(journal.glp, journal.lay, 1);
  }
}

void Tdrawinp::data_add(const Rdata& Mydata) { AddCounted(Mydata, true, Display::Append); }

void Tdrawinp::cdata_add(const Rdata& Mydata, int32_t /*move*/) { AddCounted(Mydata, false, Display::Keep); }

Tdrawinp::AppendRun Tdrawinp::BeginAppend(size_t n) {
  SyncTracking();
  AppendRun run;
  run.kept = BoxesCurrent();
  run.grid = run.kept && GridCurrent();
  run.from = Fdata.size();
  run.display = DisplaySetKept(displayStamp_.view) || DisplaySetAppended();
  run.displayFrom = DisplaySetKept(displayStamp_.view) ? run.from : displayAppend_.from;
  run.strings = static_cast<int32_t>(FDStrList.size());
  ReserveFor(Fdata, n);
  ReserveFor(recordElement_, n);
  ReserveFor(trackedElements_, n);
  // The run only appends: the journal's range, if it has one, stays as it stands.
  FDdata.HoldForAppend();
  return run;
}

void Tdrawinp::AppendJournalled(std::vector<Rdata>& list, Rdata c) {
  CheckTableIndices(c);
  list.push_back(c);
  CountForJournal(c);
}

void Tdrawinp::EndAppend(const AppendRun& run) {
  const size_t from = run.from, to = Fdata.size();
  if (run.display) displayAppend_ = DisplayAppend{this, displayStamp_.generation, Fdata.Generation(), run.displayFrom};
  if (elementRecord_.size() < to) elementRecord_.resize(to, -1);
  // The journal reads a record for each element appended, in order: the element e's is at
  // `first` + (e - from).
  FDdata.AppendAdded(from, to, run.strings, static_cast<int32_t>(FDStrList.size()));
  const size_t first = FDdata.size() - (to - from);
  for (size_t e = from; e < to; ++e) {
    const auto record = static_cast<int32_t>(first + (e - from));
    recordElement_.push_back(static_cast<int32_t>(e));
    elementRecord_[e] = record;
    trackedElements_.push_back(static_cast<int32_t>(e));
  }
  // Also when nothing was appended (every record left out, or the first refused): the boxes and
  // the grid still stand for the elements, though the list was taken for writing.
  if (run.kept) BoxesAppended(from, run.grid);
}

void FileIntake::Join(const FileIntake& later) {
  for (int g = 0; g < kGroups; ++g) {
    for (int l = 0; l < kLayers; ++l) {
      counts_[g][l].sen += later.counts_[g][l].sen;
      counts_[g][l].mozi += later.counts_[g][l].mozi;
    }
  }
  refused_ += later.refused_;
  lastString_ = std::max(lastString_, later.lastString_);
}

void Tdrawinp::Filedata_add(const Rdata& Mydata) {
  const Rdata d = Mydata;  // a copy: the argument may live in Fdata, which the append can move
  switch (CheckFileRecord(d)) {
    case FileRecord::Dropped: return;
    case FileRecord::Refused: ++FileRejected; return;
    case FileRecord::Accepted: break;
  }
  const bool texts = FileTextsKnown();
  const bool kept = BoxesCurrent();
  // Grown here rather than by the vector itself, so that a large list gets huge pages.
  ReserveFor(Fdata, 1);
  Fdata.push_back(d);
  BoxAppended(kept);
  Kazu_purasu(d.glp, d.lay, CountClass(d));
  if (texts) {
    fileTexts_.generation = Fdata.Generation();
    if (IsText(d)) fileTexts_.lastString = std::max(fileTexts_.lastString, d.s);
  }
}

void Tdrawinp::Filedata_adopt(std::vector<Rdata>&& records) {
  // Checked and compacted in place, then taken over as a reader's list is.
  FileIntake intake;
  size_t kept = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    if (!intake.Take(records[i])) continue;
    if (kept != i) records[kept] = records[i];
    ++kept;
  }
  records.resize(kept);
  Filedata_adopt(std::move(records), intake);
}

void Tdrawinp::Filedata_adopt(std::vector<Rdata>&& records, const FileIntake& intake) {
  FileRejected += intake.refused_;
  if (!Fdata.empty()) {
    for (const Rdata& d : records) Filedata_add(d);
    return;
  }
  for (int g = 0; g < kGroups; ++g) {
    for (int l = 0; l < kLayers; ++l) {
      Kazu_Data[g][l].sen += intake.counts_[g][l].sen;
      Kazu_Data[g][l].mozi += intake.counts_[g][l].mozi;
    }
  }
  // A large list gets room for as many again before it is taken over: a copy of a select-all
  // would otherwise grow it at once, copying every record into fresh memory at the commit. The
  // spare room is not taken from the system until it is written, and the copy made here is one
  // the reader's load hardly notices.
  const size_t kept = records.size();
  if (kept * sizeof(Rdata) >= kLargeBufferBytes && records.capacity() < 2 * kept)
    ReserveAdvised(records, 2 * kept, kept);
  Fdata = std::move(records);
  fileTexts_ = FileTexts{true, Fdata.Generation(), intake.lastString_};
}

void Tdrawinp::Filedata_err_del() {
  const qsizetype strings = FStrList.size();
  int32_t removed = 0;
  // Texts taken by the file checks have a string index of 0 or more: when the highest lies in
  // the list, none is removed.
  if (!FileTextsKnown() || fileTexts_.lastString >= strings) {
    size_t kept = 0;
    for (size_t i = 0; i < Fdata.size(); ++i) {
      const Rdata& d = std::as_const(Fdata)[i];
      if (IsText(d) && (d.s < 0 || d.s >= strings)) {
        Kazu_Mainasu(d.glp, d.lay, 2);
        ++removed;
        continue;
      }
      if (kept != i) Fdata[kept] = d;
      ++kept;
    }
    if (kept != Fdata.size()) Fdata.resize(kept);
  }
  if (removed > 0) ResetTracking();  // the compaction moved elements the tracking points at
  const int32_t total = removed + FileRejected;
  FileRejected = 0;
  if (total > 0)
    dialogs().message(QStringLiteral("不正な文字要素(%1)個を削除しました").arg(total), MsgKind::Information,
                      MsgButtons::Ok);
}

void Tdrawinp::RemoveAt(int32_t i) {
  const auto last = static_cast<int32_t>(Fdata.size() - 1);
  const bool kept = BoxesCurrent();
  Untrack(i);
  if (i != last) {
    Fdata[i] = std::as_const(Fdata)[last];
    const int32_t r = RecordOfAdded(last);
    if (r >= 0) {
      elementRecord_[static_cast<size_t>(last)] = -1;
      Track(i, r);
    }
  }
  Fdata.pop_back();
  BoxRemoved(kept, static_cast<size_t>(i));
}

// A deleted record as the journal keeps it: marked as a deletion, out of its group's and layer's
// counts, and a text's string moved to the journal's strings: into their entry `slot` when one is
// given (made ready by the caller), else appended.
void Tdrawinp::TakeForJournal(Rdata& d, qsizetype slot) {
  d.UndoTyp = BDcopy;
  if (!IsText(d)) {
    Kazu_Mainasu(d.glp, d.lay, 1);
    return;
  }
  Kazu_Mainasu(d.glp, d.lay, 2);
  if (slot < 0) {
    slot = FDStrList.size();
    FDStrList.emplace_back();
  }
  FDStrList[slot] = std::exchange(FStrList[d.s], QString());
  d.Bs = static_cast<int32_t>(slot);
}

void Tdrawinp::DeleteOne(int32_t i) {
  // A copy: the record itself goes below, and writing to it would cost the boxes their rebuild.
  Rdata d = std::as_const(Fdata)[i];
  const int32_t added = AddedRecordOf(i);
  if (added >= 0) {
    // Added and deleted within one step: the step leaves no trace of it, so its addition record
    // goes instead of a deletion record. Journalling both would make the undo put it back and
    // the redo take out whatever element happens to be last.
    if (IsText(d)) {
      Kazu_Mainasu(d.glp, d.lay, 2);
      FStrList[d.s] = QString();
    } else {
      Kazu_Mainasu(d.glp, d.lay, 1);
    }
    DropRecord(added);
    RemoveAt(i);
    return;
  }
  TakeForJournal(d);
  Ddata_add(d);
  RemoveAt(i);
}

void Tdrawinp::data_del(int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= Fdata.size()) IndexError("element", i);
  CheckTableIndices(std::as_const(Fdata)[i]);
  DeleteOne(i);
}

void Tdrawinp::DeleteSet(const std::vector<int32_t>& del_data) {
  // Highest first: each deletion moves the last element into the freed place, which then lies
  // beyond every index still to be deleted. Taking the indices as a sorted set keeps that true
  // for any order the caller passes, and checking them all first keeps a bad index from
  // leaving half a step behind.
  std::vector<int32_t> set(del_data);
  // A selection's set comes ascending already: sorting a million of them again costs more than
  // looking.
  if (!std::is_sorted(set.begin(), set.end())) std::sort(set.begin(), set.end());
  set.erase(std::unique(set.begin(), set.end()), set.end());
  for (int32_t i : set) {
    if (i < 0 || static_cast<size_t>(i) >= Fdata.size()) IndexError("element", i);
    CheckTableIndices(std::as_const(Fdata)[i]);
  }
  // Each deletion journals at most one record: room for them all at once, so that deleting a
  // million elements does not move the journal again and again as it grows.
  FDdata.ReserveTotal(FDdata.size() + set.size());
  ReserveFor(recordElement_, set.size());
  SyncTracking();
  if (HasTrackedAdditions()) {
    // An element the step added may be among them, or move into a freed place: each deletion
    // has to settle its identity as it goes.
    for (auto it = set.rbegin(); it != set.rend(); ++it) DeleteOne(*it);
    return;
  }
  DeleteUntracked(set);
}

bool Tdrawinp::HasTrackedAdditions() const {
  for (int32_t e : trackedElements_)
    if (RecordOfAdded(e) >= 0) return true;
  return false;
}

// DeleteOne for each element of `set` (ascending, checked), highest first, when the step has no
// tracked additions: the same records in the same places, journal, strings and counts, with the
// bookkeeping that each single deletion repeats (the change count, the box state, the tracking)
// done once for the whole set.
void Tdrawinp::DeleteUntracked(const std::vector<int32_t>& set) {
  if (set.empty()) return;
  const bool kept = BoxesCurrent();
  const bool grid = kept && GridCurrent();
  Rdata* records = Fdata.data();
  size_t n = Fdata.size();
  for (auto it = set.rbegin(); it != set.rend(); ++it) {
    const auto i = static_cast<size_t>(*it);
    Rdata d = records[i];
    TakeForJournal(d);
    FDdata.push_back(d);
    // The last element moves into the freed place, as a single deletion does.
    const size_t last = --n;
    if (i != last) records[i] = records[last];
    if (kept) {
      boxes_[i] = boxes_[last];
      boxes_.pop_back();
      if (grid) grid_.Remove(i);
    }
  }
  recordElement_.resize(FDdata.size(), -1);
  Fdata.resize(n);
  if (kept) boxesGeneration_ = Fdata.Generation();
  if (grid) gridGeneration_ = boxesGeneration_;
}

void Tdrawinp::data_sakuzyo(const std::vector<int32_t>& del_data) {
  DeleteSet(del_data);
  senmozikaku();
}

void Tdrawinp::data_sakuzyo_a(const std::vector<int32_t>& del_data) { DeleteSet(del_data); }

void Tdrawinp::ReorderElements(const std::vector<int32_t>& from) {
  const size_t n = Fdata.size();
  if (from.size() != n) IndexError("element order of size", static_cast<int64_t>(from.size()));
  std::vector<bool> seen(n, false);
  for (const int32_t e : from) {
    if (e < 0 || static_cast<size_t>(e) >= n || seen[static_cast<size_t>(e)]) IndexError("element", e);
    seen[static_cast<size_t>(e)] = true;
  }
  SyncTracking();
  // The step's additions: their journal records, by their new places. All are untracked before
  // any is tracked again, since an element's new place may be another's old one.
  std::vector<std::pair<int32_t, int32_t>> added;
  for (size_t i = 0; i < n; ++i)
    if (const int32_t r = RecordOfAdded(from[i]); r >= 0) added.emplace_back(static_cast<int32_t>(i), r);
  for (const auto& [i, r] : added) Untrack(from[static_cast<size_t>(i)]);
  // In place, a cycle of the order at a time: a copy of the whole store would take as many fresh
  // pages as the store has, and faulting them in cost more than the moves.
  Rdata* d = Fdata.data();
  std::vector<bool>& placed = seen;
  placed.assign(n, false);
  for (size_t start = 0; start < n; ++start) {
    if (placed[start]) continue;
    const Rdata first = d[start];
    size_t at = start;
    for (auto e = static_cast<size_t>(from[at]); e != start; at = e, e = static_cast<size_t>(from[at])) {
      d[at] = d[e];
      placed[at] = true;
    }
    d[at] = first;
    placed[at] = true;
  }
  for (const auto& [i, r] : added) Track(i, r);
}

// ---- Journal primitives ------------------------------------------------------------------------

void Tdrawinp::Ddata_add(const Rdata& Mydata) {
  SyncTracking();
  FDdata.push_back(Mydata);
  recordElement_.push_back(-1);
}

void Tdrawinp::Ddata_del(int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= FDdata.size()) return;
  SyncTracking();
  const auto last = static_cast<int32_t>(FDdata.size() - 1);
  if (recordElement_[i] >= 0) Untrack(recordElement_[i]);
  if (i != last) {
    FDdata[i] = FDdata[last];
    const int32_t e = recordElement_[last];
    recordElement_[last] = -1;
    if (e >= 0) Track(e, i);
  }
  FDdata.pop_back();
  recordElement_.pop_back();
}

void Tdrawinp::Dcls() {
  ResetTracking();
  pictureStep.reset();
  if (FDdata.empty()) return;
  // The room stays for the next step: a step of a million records journals about as many again,
  // and room given back here would have to be taken fresh from the system, page by page.
  FDdata.clear();
  FDStrList.clear();
}

void Tdrawinp::ReserveJournal(size_t records) {
  FDdata.ReserveTotal(records);
  if (records > recordElement_.size()) ReserveFor(recordElement_, records - recordElement_.size());
}

// ---- Identity of the step's additions ----------------------------------------------------------

void Tdrawinp::SyncTracking() {
  if (recordElement_.size() == FDdata.size()) return;
  ResetTracking();
  recordElement_.assign(FDdata.size(), -1);
}

void Tdrawinp::ResetTracking() {
  for (int32_t e : trackedElements_)
    if (static_cast<size_t>(e) < elementRecord_.size()) elementRecord_[static_cast<size_t>(e)] = -1;
  trackedElements_.clear();
  recordElement_.clear();
}

void Tdrawinp::Track(int32_t element, int32_t record) {
  SyncTracking();
  if (record < 0 || static_cast<size_t>(record) >= recordElement_.size()) return;
  if (element < 0) return;
  if (elementRecord_.size() <= static_cast<size_t>(element))
    elementRecord_.resize(std::max(static_cast<size_t>(element) + 1, Fdata.size()), -1);
  elementRecord_[static_cast<size_t>(element)] = record;
  trackedElements_.push_back(element);
  recordElement_[record] = element;
}

void Tdrawinp::Untrack(int32_t element) {
  const int32_t r = RecordOfAdded(element);
  if (r < 0) return;
  if (static_cast<size_t>(r) < recordElement_.size()) recordElement_[static_cast<size_t>(r)] = -1;
  elementRecord_[static_cast<size_t>(element)] = -1;
}

int32_t Tdrawinp::AddedRecordOf(int32_t element) {
  SyncTracking();
  const int32_t r = RecordOfAdded(element);
  if (r < 0) return -1;
  if (static_cast<size_t>(r) >= FDdata.size() || FDdata[r].UndoTyp != BDel ||
      !SameElement(std::as_const(Fdata)[element], FDdata[r])) {
    Untrack(element);  // a journal changed from outside: this element is no longer known
    return -1;
  }
  return r;
}

void Tdrawinp::DropRecord(int32_t r) {
  if (recordElement_[r] >= 0) Untrack(recordElement_[r]);
  FDdata.erase(FDdata.begin() + r);
  recordElement_.erase(recordElement_.begin() + r);
  for (size_t k = static_cast<size_t>(r); k < recordElement_.size(); ++k)
    if (recordElement_[k] >= 0) Track(recordElement_[k], static_cast<int32_t>(k));
}

int32_t Tdrawinp::LocateAdded(int32_t r, const Rdata& rec) {
  const ElementList& Fdata = std::as_const(this->Fdata);
  const auto count = static_cast<int32_t>(Fdata.size());
  const int32_t tracked = recordElement_[r];
  const bool trackedValid = tracked >= 0 && tracked < count;
  if (trackedValid && SameFigure(Fdata[tracked], rec)) return tracked;
  // Not tracked, or the list was changed from outside: the last element of the same figure that
  // no other record claims.
  for (int32_t p = count - 1; p >= 0; --p) {
    if (!SameFigure(Fdata[p], rec)) continue;
    const int32_t claim = RecordOfAdded(p);
    if (claim < 0 || claim == r) return p;
  }
  // The tracked element changed in place since (its attributes, say): still the same element.
  if (trackedValid && SameElement(Fdata[tracked], rec)) return tracked;
  return -1;
}

// A step that deleted and then added, its additions the last elements in journal order (a
// move, a change of attributes, their redo), is turned in two runs: the same turn as the walk.
// The walk over such a journal takes each addition out from the end of the list (the last
// record's element is the last element, and so on), then puts every deleted element back from
// the last record down, and lays the journal out back to front. Here each of the two runs is
// made at once, with the boxes of the elements put back built in one go after their strings.
bool Tdrawinp::TurnDeletedThenAdded(uint8_t restoredFlg, JournalTurn& turn) {
  const size_t n = FDdata.size();
  size_t deleted = 0;
  while (deleted < n && FDdata[deleted].UndoTyp == BDcopy) ++deleted;
  const size_t added = n - deleted;
  if (deleted == 0 || added == 0 || added > Fdata.size()) return false;
  const size_t base = Fdata.size() - added;
  const ElementList& elements = std::as_const(Fdata);
  const qsizetype strings = FStrList.size(), journalStrings = FDStrList.size();
  for (size_t r = 0; r < n; ++r) {
    const Rdata& rec = FDdata[r];
    if (!Walkable(rec) || rec.glp >= kGroups || rec.lay >= kLayers) return false;
    if (r < deleted) {
      if (IsText(rec) && !(rec.s >= 0 && rec.s < strings && rec.Bs >= 0 && rec.Bs < journalStrings)) return false;
      continue;
    }
    // An addition: tracked to its place at the end, and still that figure there.
    const size_t e = base + (r - deleted);
    if (rec.UndoTyp != BDel || recordElement_[r] != static_cast<int32_t>(e) || !SameFigure(elements[e], rec))
      return false;
    const Rdata& d = elements[e];
    if (d.glp >= kGroups || d.lay >= kLayers || (IsText(d) && (d.s < 0 || d.s >= strings))) return false;
  }
  // Taken out from the last: counts, text slots, tracking, and boxes and grid as each removal
  // carries them.
  const bool kept = BoxesCurrent();
  const bool grid = kept && GridCurrent();
  for (size_t e = base + added; e-- > base;) {
    const Rdata& d = elements[e];
    Kazu_Mainasu(d.glp, d.lay, CountClass(d));
    if (IsText(d)) FStrList[d.s] = QString();
    Untrack(static_cast<int32_t>(e));
    if (grid) grid_.Remove(e);
  }
  std::vector<Rdata>& list = Fdata.Mutable();
  list.resize(base);
  if (kept) boxes_.resize(base);
  // Put back from the last deleted record down, each marked, counted and its string restored.
  ReserveFor(list, deleted);
  for (size_t r = deleted; r-- > 0;) {
    Rdata e = FDdata[r];
    e.UndoTyp = BDel;  // its record's kind once flipped, as the walk leaves it
    e.flg = restoredFlg;
    e.Pflg = 0;
    Kazu_purasu(e.glp, e.lay, CountClass(e));
    if (IsText(e)) FStrList[e.s] = FDStrList.at(e.Bs);
    list.push_back(e);
  }
  if (kept) BoxesAppended(base, grid);
  // Every kind flipped and the journal back to front: the additions' records first (now
  // deletions), then the deleted ones (now additions), each tracked to the element put back.
  for (Rdata& rec : FDdata) rec.UndoTyp = rec.UndoTyp == BDel ? BDcopy : BDel;
  std::reverse(FDdata.begin(), FDdata.end());
  ResetTracking();
  recordElement_.assign(n, -1);
  if (elementRecord_.size() < list.size()) elementRecord_.resize(list.size(), -1);
  trackedElements_.reserve(deleted);
  for (size_t k = 0; k < deleted; ++k) {
    // Record k (deleted, put back k-th from the last) stands at n - 1 - k; its element at base + (deleted - 1 - k).
    const size_t record = n - 1 - k, element = base + (deleted - 1 - k);
    recordElement_[record] = static_cast<int32_t>(element);
    elementRecord_[element] = static_cast<int32_t>(record);
    trackedElements_.push_back(static_cast<int32_t>(element));
  }
  turn.removed = static_cast<int32_t>(added);
  turn.restored = static_cast<int32_t>(deleted);
  return true;
}

Tdrawinp::JournalTurn Tdrawinp::TurnJournal(uint8_t restoredFlg) {
  SyncTracking();
  if (const JournalTurn turn = PutBackAll(restoredFlg); turn.removed != kWalkInstead) return turn;
  JournalTurn turn;
  if (TurnDeletedThenAdded(restoredFlg, turn)) return turn;
  // One entry per record kept, in walk order: its old index and what became of it.
  enum class Fate : uint8_t { Removed, Restored, Flipped };
  struct Entry {
    int32_t old;
    Fate fate;
  };
  std::vector<Entry> entries;
  entries.reserve(FDdata.size());
  // The elements put back go in as one run: room for all of them first (their boxes too), so
  // that a step of a million elements moves the list once. The walk takes elements out as it
  // goes, so the room is what the list reaches at most in walk order: a move's undo, which takes
  // out its copies before it puts the moved elements back, needs no more than the list holds.
  int64_t most = 0, now = 0;  // elements above the list's present length
  for (size_t i = FDdata.size(); i-- > 0;) {
    const Rdata& rec = FDdata[i];
    if (rec.UndoTyp == BDcopy) most = std::max(most, ++now);
    else if (rec.UndoTyp == BDel && Walkable(rec)) --now;
  }
  if (most > 0) {
    ReserveFor(Fdata, static_cast<size_t>(most));
    if (BoxesCurrent()) ReserveFor(boxes_, static_cast<size_t>(most));
  }
  for (auto i = static_cast<int32_t>(FDdata.size()) - 1; i >= 0; --i) {
    Rdata& rec = FDdata[i];
    if (rec.UndoTyp == BDel) {
      rec.UndoTyp = BDcopy;
      if (!Walkable(rec)) {
        entries.push_back({i, Fate::Flipped});
        continue;
      }
      const int32_t p = LocateAdded(i, rec);
      if (p < 0) continue;  // nothing of it is left to take out: the record is dropped
      undodata_del(p);
      ++turn.removed;
      entries.push_back({i, Fate::Removed});
    } else if (rec.UndoTyp == BDcopy) {
      rec.UndoTyp = BDel;
      if (!Walkable(rec)) {
        entries.push_back({i, Fate::Flipped});
        continue;
      }
      const bool tablesOk = rec.glp < kGroups && rec.lay < kLayers;
      const bool stringOk = !IsText(rec) || (rec.s >= 0 && rec.s < FStrList.size() && rec.Bs >= 0 &&
                                             rec.Bs < FDStrList.size());
      if (!tablesOk || !stringOk) continue;  // cannot be put back: dropped
      Rdata e = rec;
      e.flg = restoredFlg;
      e.Pflg = 0;
      Kazu_purasu(e.glp, e.lay, CountClass(e));
      undodata_add(e);
      Track(static_cast<int32_t>(Fdata.size() - 1), i);
      ++turn.restored;
      entries.push_back({i, Fate::Restored});
    } else {
      entries.push_back({i, Fate::Flipped});
    }
  }
  // The new journal: after a turn that did both, the records of the elements taken out, then
  // those of the elements put back, each in walk order, then the others in their old order;
  // otherwise every record keeps its place.
  const auto retrack = [this](const std::vector<int32_t>& elements) {
    ResetTracking();
    recordElement_.assign(FDdata.size(), -1);
    for (size_t k = 0; k < elements.size(); ++k)
      if (elements[k] >= 0) Track(elements[k], static_cast<int32_t>(k));
  };
  const bool both = turn.removed > 0 && turn.restored > 0;
  if (!both && entries.size() == FDdata.size()) {
    // No record dropped and none moved: the journal stays as it is (a step of a million records
    // is not copied again), only the records of the elements put back are tracked anew.
    std::vector<int32_t> elements(FDdata.size(), -1);
    for (const Entry& e : entries)
      if (e.fate == Fate::Restored) elements[static_cast<size_t>(e.old)] = recordElement_[e.old];
    retrack(elements);
    return turn;
  }
  // The usual step of a move or an attribute change (its deletions journalled before its
  // additions) walks, from the last record, every record it takes out before every record it
  // puts back, and keeps all: the new journal is the old one back to front. It is turned round
  // in place, so that a step of a million records is neither copied nor given fresh memory.
  const auto removedFirst = [&] {
    if (!both || entries.size() != FDdata.size()) return false;
    bool restoring = false;
    for (const Entry& e : entries) {
      if (e.fate == Fate::Flipped || (restoring && e.fate == Fate::Removed)) return false;
      restoring = restoring || e.fate == Fate::Restored;
    }
    return true;
  };
  if (removedFirst()) {
    const size_t n = FDdata.size();
    std::vector<int32_t> elements(n, -1);
    for (size_t k = 0; k < n; ++k) {
      const Entry& e = entries[k];  // walk order: e.old == n - 1 - k, its new place
      if (e.fate == Fate::Restored) elements[k] = recordElement_[e.old];
    }
    std::reverse(FDdata.begin(), FDdata.end());
    retrack(elements);
    return turn;
  }
  std::vector<Entry> order;
  order.reserve(entries.size());
  const auto byOld = [](const Entry& a, const Entry& b) { return a.old < b.old; };
  if (both) {
    for (const Entry& e : entries)
      if (e.fate == Fate::Removed) order.push_back(e);
    for (const Entry& e : entries)
      if (e.fate == Fate::Restored) order.push_back(e);
    const size_t others = order.size();
    for (const Entry& e : entries)
      if (e.fate == Fate::Flipped) order.push_back(e);
    std::sort(order.begin() + static_cast<std::ptrdiff_t>(others), order.end(), byOld);
  } else {
    order = entries;
    std::sort(order.begin(), order.end(), byOld);
  }
  TRdata journal;
  journal.reserve(order.size());
  std::vector<int32_t> elements;
  elements.reserve(order.size());
  for (const Entry& e : order) {
    journal.push_back(FDdata[e.old]);
    elements.push_back(e.fate == Fate::Restored ? recordElement_[e.old] : -1);
  }
  FDdata.swap(journal);
  retrack(elements);
  return turn;
}

// The walk of TurnJournal with nothing to take out, so nothing moves the elements it appends.
// The journal is read in parts on the pool: each part flips its records' kinds, picks the
// records it puts back (in walk order: from its last record down) and counts them. The elements
// are then appended in one copy into the reserved list, and a second pass on the pool marks them,
// makes their boxes while they are still in cache and tracks them. Strings go back in walk order
// on the calling thread. Same elements, order, journal, counts, strings, boxes and tracking as
// the walk; when a record takes an element out, every kind is flipped back and nothing else has
// changed, and `removed` says kWalkInstead.
Tdrawinp::JournalTurn Tdrawinp::PutBackAll(uint8_t restoredFlg) {
  const size_t records = FDdata.size();
  // A journal with an element to take out mostly shows one at an end (a step of additions, or
  // deletions followed by an addition): the walk is chosen without reading the journal.
  const auto takesOut = [](const Rdata& rec) { return rec.UndoTyp == BDel && Walkable(rec); };
  if (records > 0 && (takesOut(FDdata.front()) || takesOut(FDdata.back()))) return JournalTurn{kWalkInstead, 0};
  // Parts of about 16,000 records: a pool thread held up on a busy machine keeps little work
  // waiting.
  const int parts = records > 50000 ? static_cast<int>(std::min<size_t>(64, records / 16384)) : 1;
  const auto partBegin = [&](int p) { return records * static_cast<size_t>(p) / static_cast<size_t>(parts); };
  const qsizetype strings = FStrList.size(), journalStrings = FDStrList.size();
  struct Part {
    std::vector<int32_t> putBack;  // the records put back, in walk order
    std::vector<std::pair<int32_t, int32_t>> texts;  // of those that are texts, s and Bs
    std::vector<int32_t> dropped;  // records that cannot be put back
    RKazu_Data counts{};
    bool takesOut = false;
  };
  std::vector<Part> part(static_cast<size_t>(parts));
  Rdata* journal = FDdata.data();
  const auto flip = [](Rdata& rec) {
    if (rec.UndoTyp == BDel) rec.UndoTyp = BDcopy;
    else if (rec.UndoTyp == BDcopy) rec.UndoTyp = BDel;
  };
  const auto sort = [&](int p) {
    Part& mine = part[static_cast<size_t>(p)];
    const size_t first = partBegin(p), last = partBegin(p + 1);
    mine.putBack.reserve(last - first);
    for (size_t i = last; i-- > first;) {
      Rdata& rec = journal[i];
      const Blocktype kind = rec.UndoTyp;
      flip(rec);
      if (kind != BDel && kind != BDcopy) continue;
      if (!Walkable(rec)) continue;
      if (kind == BDel) {  // walkable: an element to take out
        mine.takesOut = true;
        continue;
      }
      const bool text = IsText(rec);
      const bool tablesOk = rec.glp < kGroups && rec.lay < kLayers;
      const bool stringOk = !text || (rec.s >= 0 && rec.s < strings && rec.Bs >= 0 && rec.Bs < journalStrings);
      if (!tablesOk || !stringOk) {
        mine.dropped.push_back(static_cast<int32_t>(i));
        continue;
      }
      mine.putBack.push_back(static_cast<int32_t>(i));
      RKazu& count = mine.counts[rec.glp][rec.lay];
      if (text) {
        ++count.mozi;
        mine.texts.emplace_back(rec.s, rec.Bs);
      } else {
        ++count.sen;
      }
    }
  };
  if (parts > 1) RunSlices(parts, sort);
  else sort(0);
  if (std::any_of(part.begin(), part.end(), [](const Part& p) { return p.takesOut; })) {
    const auto unflip = [&](int p) {
      for (size_t i = partBegin(p); i < partBegin(p + 1); ++i) flip(journal[i]);
    };
    if (parts > 1) RunSlices(parts, unflip);
    else unflip(0);
    return JournalTurn{kWalkInstead, 0};
  }

  JournalTurn turn;
  // The walk takes the parts from the last: their runs follow one another in that order.
  std::vector<int32_t> order;
  size_t restoring = 0, drops = 0;
  for (const Part& p : part) restoring += p.putBack.size(), drops += p.dropped.size();
  order.reserve(restoring);
  for (auto p = part.rbegin(); p != part.rend(); ++p) order.insert(order.end(), p->putBack.begin(), p->putBack.end());
  turn.restored = static_cast<int32_t>(restoring);
  const bool kept = BoxesCurrent();
  const size_t base = Fdata.size();
  if (restoring > 0) {
    // Taken for writing only when something goes back: a turn that puts none back changes
    // nothing the boxes or the display set follow.
    std::vector<Rdata>& list = Fdata.Mutable();
    ReserveFor(list, order.size());
    for (const int32_t r : order) list.push_back(journal[r]);
    if (kept) boxes_.resize(list.size());
    ResetTracking();
    if (elementRecord_.size() < list.size()) elementRecord_.resize(list.size(), -1);
    recordElement_.assign(records, -1);
    const bool trackHere = drops == 0;
    if (trackHere) trackedElements_.resize(restoring);
    Rdata* data = list.data();
    const auto mark = [&](int p) {
      const size_t first = restoring * static_cast<size_t>(p) / static_cast<size_t>(parts);
      const size_t last = restoring * static_cast<size_t>(p + 1) / static_cast<size_t>(parts);
      // In blocks that stay in cache from the marking to the boxes.
      constexpr size_t kBlock = 256;
      for (size_t b = first; b < last; b += kBlock) {
        const size_t end = std::min(last, b + kBlock);
        for (size_t k = b; k < end; ++k) {
          Rdata& e = data[base + k];
          e.flg = restoredFlg;
          e.Pflg = 0;
          if (trackHere) {
            const auto element = static_cast<int32_t>(base + k);
            elementRecord_[base + k] = order[k];
            recordElement_[static_cast<size_t>(order[k])] = element;
            trackedElements_[k] = element;
          }
        }
        if (kept) BuildBoxes(base + b, base + end);  // a short run: made on this thread
      }
    };
    // The strings first: a text's box reads its string.
    for (auto p = part.rbegin(); p != part.rend(); ++p) {
      const auto& texts = p->texts;
      // Each string's shared header is far from the last one: it is asked for a few texts ahead.
      constexpr size_t kAhead = 8;
      for (size_t t = 0; t < texts.size(); ++t) {
        if (t + kAhead < texts.size()) __builtin_prefetch(FDStrList.at(texts[t + kAhead].second).constData(), 1);
        FStrList[texts[t].first] = FDStrList.at(texts[t].second);
      }
    }
    if (parts > 1) RunSlices(parts, mark);
    else mark(0);
    if (kept) boxesGeneration_ = Fdata.Generation();
    for (const Part& p : part)
      for (int g = 0; g < kGroups; ++g)
        for (int l = 0; l < kLayers; ++l) {
          Kazu_Data[g][l].sen += p.counts[g][l].sen;
          Kazu_Data[g][l].mozi += p.counts[g][l].mozi;
        }
    if (trackHere) return turn;
  }
  // Some records leave the journal: the others close up, and the elements put back are tracked
  // by their records' new places.
  std::vector<int32_t> elements(records, -1);
  for (size_t k = 0; k < order.size(); ++k) elements[static_cast<size_t>(order[k])] = static_cast<int32_t>(base + k);
  constexpr int32_t kDropped = -2;
  for (const Part& p : part)
    for (int32_t r : p.dropped) elements[static_cast<size_t>(r)] = kDropped;
  if (drops > 0) {
    size_t k = 0;
    for (size_t r = 0; r < records; ++r) {
      if (elements[r] == kDropped) continue;
      FDdata[k] = FDdata[r];
      elements[k++] = elements[r];
    }
    FDdata.resize(k);
    elements.resize(k);
  }
  ResetTracking();
  recordElement_.assign(FDdata.size(), -1);
  if (elementRecord_.size() < Fdata.size()) elementRecord_.resize(Fdata.size(), -1);
  for (size_t r = 0; r < elements.size(); ++r) {
    const int32_t e = elements[r];
    if (e < 0) continue;
    elementRecord_[static_cast<size_t>(e)] = static_cast<int32_t>(r);
    trackedElements_.push_back(e);
    recordElement_[r] = e;
  }
  return turn;
}

void Tdrawinp::undodata_add(const Rdata& Mydata) {
  if (Mydata.glp >= kGroups) IndexError("group", Mydata.glp);
  if (Mydata.lay >= kLayers) IndexError("layer", Mydata.lay);
  if (IsText(Mydata)) {
    if (Mydata.s < 0 || Mydata.s >= FStrList.size()) IndexError("string list", Mydata.s);
    if (Mydata.Bs < 0 || Mydata.Bs >= FDStrList.size()) IndexError("journal string list", Mydata.Bs);
  }
  const Rdata d = Mydata;  // the argument may live in a list the append moves
  // The string first: the appended element's box reads it.
  if (IsText(d)) FStrList[d.s] = FDStrList.at(d.Bs);
  const bool kept = BoxesCurrent();
  // Grown here rather than by the vector itself, so that a large list gets huge pages.
  ReserveFor(Fdata, 1);
  Fdata.push_back(d);
  BoxAppended(kept);
}

void Tdrawinp::undodata_del(int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= Fdata.size()) IndexError("element", i);
  const Rdata& d = std::as_const(Fdata)[i];
  CheckTableIndices(d);
  Kazu_Mainasu(d.glp, d.lay, CountClass(d));
  if (IsText(d)) FStrList[d.s] = QString();
  RemoveAt(i);
}

Rsakuga* Tdrawinp::ScanSlots(size_t n) {
  if (scanSlots_.size() < n) scanSlots_.resize(n);
  return scanSlots_.data();
}

std::vector<TRsakuga>& Tdrawinp::ScanLists(size_t n) {
  if (scanLists_.size() < n) scanLists_.resize(n);
  for (auto& l : scanLists_) l.clear();
  return scanLists_;
}

}  // namespace kelvo
