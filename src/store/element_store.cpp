// The element store's life cycle, adding and deleting with the undo journal, the journal
// primitives the undo walker uses, and the clean-up of invalid texts after a file load.
#include "store/element_store.h"

#include "platform/gui/dialogs.h"

#include <QThread>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace kelvo {

namespace {

[[noreturn]] void IndexError(const char* what, int64_t i) {
  throw std::out_of_range(std::string(what) + " index out of bounds (" + std::to_string(i) + ")");
}

bool IsText(const Rdata& d) { return d.ztyp == DrMozi; }
uint8_t CountClass(const Rdata& d) { return IsText(d) ? 2 : 1; }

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
  TRdata().swap(Fdata);
  TRdata().swap(FDdata);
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
  TRdata().swap(Fdata);
  FStrList = QStringList();
  Dcls();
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
  if (!FCopydata.empty()) TRdata().swap(FCopydata);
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
  Fdata.push_back(journal);
  journal.UndoTyp = BDel;
  if (setUndoTyp) Fdata.back().UndoTyp = BDel;
  if (display == Display::Append)
    FSakugaData.push_back(Rsakuga{static_cast<int32_t>(Fdata.size() - 1)});
  if (IsText(journal)) {
    Kazu_purasu(journal.glp, journal.lay, 2);
    FDStrList.append(FStrList.at(journal.s));
    journal.Bs = static_cast<int32_t>(FDStrList.size() - 1);
  } else {
    Kazu_purasu(journal.glp, journal.lay, 1);
  }
  Ddata_add(journal);
}

void Tdrawinp::data_add(const Rdata& Mydata) { AddCounted(Mydata, true, Display::Append); }

void Tdrawinp::cdata_add(const Rdata& Mydata, int32_t /*move*/) { AddCounted(Mydata, false, Display::Keep); }

Tdrawinp::FileRecord Tdrawinp::CheckFileRecord(const Rdata& d) {
  const bool typOk = d.typ >= 1 && d.typ <= 9;
  const bool colOk = d.col >= 1 && d.col <= 10;
  if ((d.ztyp == DrSen || d.ztyp == Dren) && (!typOk || !colOk)) return FileRecord::Dropped;
  if (d.ztyp == DrTen && !colOk) return FileRecord::Dropped;
  // Outside input must never index a table: such records are refused and reported with the
  // invalid texts after the load.
  if (d.glp >= kGroups || d.lay >= kLayers || (IsText(d) && (d.no >= kTextStyles || d.s < 0))) {
    return FileRecord::Refused;
  }
  return FileRecord::Accepted;
}

void Tdrawinp::Filedata_add(const Rdata& Mydata) {
  const Rdata d = Mydata;  // a copy: the argument may live in Fdata, which the append can move
  switch (CheckFileRecord(d)) {
    case FileRecord::Dropped: return;
    case FileRecord::Refused: ++FileRejected; return;
    case FileRecord::Accepted: break;
  }
  Fdata.push_back(d);
  Kazu_purasu(d.glp, d.lay, CountClass(d));
}

void Tdrawinp::Filedata_adopt(std::vector<Rdata>&& records) {
  if (!Fdata.empty()) {
    for (const Rdata& d : records) Filedata_add(d);
    return;
  }
  // Compacted in place and taken over whole: a large file's records are not copied again.
  size_t kept = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    const Rdata& d = records[i];
    const FileRecord check = CheckFileRecord(d);
    if (check == FileRecord::Refused) ++FileRejected;
    if (check != FileRecord::Accepted) continue;
    Kazu_purasu(d.glp, d.lay, CountClass(d));
    if (kept != i) records[kept] = d;
    ++kept;
  }
  records.resize(kept);
  Fdata = std::move(records);
}

void Tdrawinp::Filedata_err_del() {
  const qsizetype strings = FStrList.size();
  int32_t removed = 0;
  size_t kept = 0;
  for (size_t i = 0; i < Fdata.size(); ++i) {
    const Rdata& d = Fdata[i];
    if (IsText(d) && (d.s < 0 || d.s >= strings)) {
      Kazu_Mainasu(d.glp, d.lay, 2);
      ++removed;
      continue;
    }
    if (kept != i) Fdata[kept] = d;
    ++kept;
  }
  Fdata.resize(kept);
  const int32_t total = removed + FileRejected;
  FileRejected = 0;
  if (total > 0)
    dialogs().message(QStringLiteral("不正な文字要素(%1)個を削除しました").arg(total), MsgKind::Information,
                      MsgButtons::Ok);
}

void Tdrawinp::RemoveAt(int32_t i) {
  const size_t last = Fdata.size() - 1;
  if (static_cast<size_t>(i) != last) Fdata[i] = Fdata[last];
  Fdata.pop_back();
}

void Tdrawinp::DeleteOne(int32_t i) {
  Rdata& d = Fdata[i];
  d.UndoTyp = BDcopy;
  if (IsText(d)) {
    Kazu_Mainasu(d.glp, d.lay, 2);
    FDStrList.append(FStrList.at(d.s));
    FStrList[d.s] = QString();
    d.Bs = static_cast<int32_t>(FDStrList.size() - 1);
  } else {
    Kazu_Mainasu(d.glp, d.lay, 1);
  }
  Ddata_add(d);
  RemoveAt(i);
}

void Tdrawinp::data_del(int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= Fdata.size()) IndexError("element", i);
  CheckTableIndices(Fdata[i]);
  DeleteOne(i);
}

void Tdrawinp::DeleteSet(const std::vector<int32_t>& del_data) {
  // Highest first: each deletion moves the last element into the freed place, which then lies
  // beyond every index still to be deleted. Taking the indices as a sorted set keeps that true
  // for any order the caller passes, and checking them all first keeps a bad index from
  // leaving half a step behind.
  std::vector<int32_t> set(del_data);
  std::sort(set.begin(), set.end());
  set.erase(std::unique(set.begin(), set.end()), set.end());
  for (int32_t i : set) {
    if (i < 0 || static_cast<size_t>(i) >= Fdata.size()) IndexError("element", i);
    CheckTableIndices(Fdata[i]);
  }
  for (auto it = set.rbegin(); it != set.rend(); ++it) DeleteOne(*it);
}

void Tdrawinp::data_sakuzyo(const std::vector<int32_t>& del_data) {
  DeleteSet(del_data);
  senmozikaku();
}

void Tdrawinp::data_sakuzyo_a(const std::vector<int32_t>& del_data) { DeleteSet(del_data); }

// ---- Journal primitives ------------------------------------------------------------------------

void Tdrawinp::Ddata_add(const Rdata& Mydata) { FDdata.push_back(Mydata); }

void Tdrawinp::Ddata_del(int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= FDdata.size()) return;
  const size_t last = FDdata.size() - 1;
  if (static_cast<size_t>(i) != last) FDdata[i] = FDdata[last];
  FDdata.pop_back();
}

void Tdrawinp::Dcls() {
  if (FDdata.empty()) return;
  TRdata().swap(FDdata);
  FDStrList = QStringList();
}

void Tdrawinp::undodata_add(const Rdata& Mydata) {
  if (Mydata.glp >= kGroups) IndexError("group", Mydata.glp);
  if (Mydata.lay >= kLayers) IndexError("layer", Mydata.lay);
  if (IsText(Mydata)) {
    if (Mydata.s < 0 || Mydata.s >= FStrList.size()) IndexError("string list", Mydata.s);
    if (Mydata.Bs < 0 || Mydata.Bs >= FDStrList.size()) IndexError("journal string list", Mydata.Bs);
  }
  const Rdata d = Mydata;  // the argument may live in a list the append moves
  Fdata.push_back(d);
  if (IsText(d)) FStrList[d.s] = FDStrList.at(d.Bs);
}

void Tdrawinp::undodata_del(int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= Fdata.size()) IndexError("element", i);
  const Rdata& d = Fdata[i];
  CheckTableIndices(d);
  Kazu_Mainasu(d.glp, d.lay, CountClass(d));
  if (IsText(d)) FStrList[d.s] = QString();
  RemoveAt(i);
}

std::vector<TRsakuga>& Tdrawinp::ScanLists(size_t n) {
  if (scanLists_.size() < n) scanLists_.resize(n);
  for (auto& l : scanLists_) l.clear();
  return scanLists_;
}

}  // namespace kelvo
