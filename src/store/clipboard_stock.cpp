// Writing and reading the clipboard element stock. A stock is outside input (any program can
// put data under its format), so the reader checks every count, length, kind, group, layer,
// style and string index before anything is handed on.
#include "store/clipboard_stock.h"

#include "platform/binary_stream.h"
#include "platform/charset.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "platform/memory_hints.h"
#include "store/text_style_stream.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace kelvo {

namespace {

constexpr size_t kHeaderBytes = 4 + 8 * 3 + 8 * kGroups;

// The bytes the strings take (as WriteCountedString writes them with a 32-bit count) for `strings` after their count.
qsizetype StringsBytes(const QStringList& strings) {
  qsizetype n = 4;
  for (const QString& s : strings) n += CountedStringBytes(s, CountWidth::Bits32);
  return n;
}
bool StrOutput(BinaryReader& r, QString& out) { return ReadCountedString(r, out, CountWidth::Bits32); }
void WriteStyle(BinaryWriter& w, const Rmoziretu2& m) { WriteTextStyle(w, m, CountWidth::Bits32); }
bool ReadStyle(BinaryReader& r, Rmoziretu2& m) { return ReadTextStyle(r, m, CountWidth::Bits32); }

// A record from its 104 stored bytes. On a little-endian host they are the record's own bytes
// (every field sits at its stored offset, checked where Rdata is declared), so one copy does what
// the field-by-field decoding does; elsewhere the decoding of element_record.h.
Rdata FromStoredBytes(const char* at) {
  RdataBytes b;
  std::memcpy(b.data(), at, kRdataSize);
  if constexpr (std::endian::native == std::endian::little)
    return std::bit_cast<Rdata>(b);
  else
    return DeserializeRdata(b);
}

bool Finite(std::initializer_list<double> v) {
  for (double x : v)
    if (!std::isfinite(x)) return false;
  return true;
}

// A record a stock may carry: one of the four kinds, on a group and layer of the tables, with
// finite coordinates; a text with a style of the 61 and a string among the `strings`.
bool RecordValid(const Rdata& d, int32_t strings) {
  if (d.glp >= kGroups || d.lay >= kLayers) return false;
  switch (d.ztyp) {
    case DrSen: return Finite({d.x1, d.y1, d.x2, d.y2});
    case DrMozi:
      return d.no < kTextStyles && d.s >= 0 && d.s < strings && Finite({d.mx1, d.my1, d.mx2, d.my2, d.kakudo});
    case Dren: return Finite({d.ex1, d.ey1, d.r, d.kaisikaku, d.syurokaku, d.katamuki, d.henpei});
    case DrTen: return Finite({d.tx1, d.ty1});
    default: return false;
  }
}

bool SameSize(const Rmoziretu2& a, const Rmoziretu2& b) {
  return a.Haba == b.Haba && a.takasa == b.takasa && a.Pitch == b.Pitch;
}

void Report(const QString& text) { dialogs().message(text, MsgKind::Warning, MsgButtons::Ok); }

}  // namespace

QString StockFormatName(uint8_t stock_no) {
  switch (stock_no) {
    case 1: return QStringLiteral("Qzstock01");
    case 2: return QStringLiteral("Qzstock02");
    default: return QStringLiteral("Qzstock00");
  }
}

TDDGObject::TDDGObject() = default;
TDDGObject::~TDDGObject() = default;

void TDDGObject::StartStock(int32_t _AllData, double kakudo, double Bai_x, double Bai_y,
                            const TRScale& MaeGrupe_Scale, const TRmoziretu& _Mymoziretu) {
  BinaryWriter w;
  written_ = 0;
  maxString_ = -1;
  w.i32(_AllData);  // replaced by the count of records written when the stock is finished
  w.f64(kakudo);
  w.f64(Bai_x);
  w.f64(Bai_y);
  for (double s : MaeGrupe_Scale) w.f64(s);
  for (const Rmoziretu2& m : _Mymoziretu) WriteStyle(w, m);
  FM = w.data();
  // Room for every record the caller announces and the strings already given, taken once and
  // advised for huge pages before it is written: a stock of a large selection would otherwise
  // be copied into fresh memory each time it outgrew its room.
  if (_AllData > 0) {
    FM.reserve(FM.size() + qsizetype(_AllData) * qsizetype(kRdataSize) + StringsBytes(FSList));
    AdviseLargeBuffer(FM.constData(), size_t(FM.capacity()));
  }
  kazu = 1;
}

bool TDDGObject::PutRecord(char* at, const Rdata& _Rec, double Dstart_x, double Dstart_y) {
  Rdata c = _Rec;
  switch (c.ztyp) {
    case DrSen:
    case DrMozi:
      c.x1 -= Dstart_x, c.y1 -= Dstart_y, c.x2 -= Dstart_x, c.y2 -= Dstart_y;
      break;
    case Dren:
    case DrTen:
      c.x1 -= Dstart_x, c.y1 -= Dstart_y;
      break;
    default:
      return false;
  }
  c.flg = 0;
  c.Pflg = 0;
  // On a little-endian host the stored bytes are the record's own (see FromStoredBytes).
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(at, static_cast<const void*>(&c), kRdataSize);
  } else {
    const RdataBytes bytes = SerializeRdata(c);
    std::memcpy(at, bytes.data(), kRdataSize);
  }
  ++written_;
  if (c.ztyp == DrMozi) maxString_ = std::max(maxString_, c.s < 0 ? INT32_MAX : c.s);
  return true;
}

void TDDGObject::DataInput(const Rdata& _Rec, int32_t _AllData, double Dstart_x, double Dstart_y, double kakudo,
                           double Bai_x, double Bai_y, const TRScale& MaeGrupe_Scale,
                           const TRmoziretu& _Mymoziretu) {
  if (kazu == 0) StartStock(_AllData, kakudo, Bai_x, Bai_y, MaeGrupe_Scale, _Mymoziretu);
  const qsizetype at = FM.size();
  FM.resize(at + qsizetype(kRdataSize));
  if (!PutRecord(FM.data() + at, _Rec, Dstart_x, Dstart_y)) FM.resize(at);
}

void TDDGObject::DataInputAll(const std::vector<Rdata>& records, double Dstart_x, double Dstart_y, double kakudo,
                              double Bai_x, double Bai_y, const TRScale& MaeGrupe_Scale,
                              const TRmoziretu& _Mymoziretu) {
  if (records.empty()) return;
  if (kazu == 0)
    StartStock(static_cast<int32_t>(records.size()), kakudo, Bai_x, Bai_y, MaeGrupe_Scale, _Mymoziretu);
  // Sized for all of them before they are written (within the room the header took), each record
  // written once where it stays; the kinds a stock does not carry leave no gap.
  const qsizetype start = FM.size();
  FM.resize(start + qsizetype(records.size()) * qsizetype(kRdataSize));
  char* const first = FM.data() + start;
  char* at = first;
  for (const Rdata& d : records)
    if (PutRecord(at, d, Dstart_x, Dstart_y)) at += kRdataSize;
  FM.resize(start + (at - first));
}

bool TDDGObject::CopyToClipBoad(uint8_t _stock_no) {
  if (kazu == 0 || FM.size() < static_cast<qsizetype>(kHeaderBytes)) {
    FM.clear();
    return false;
  }
  if (maxString_ >= FSList.size()) {
    FM.clear();
    Report(QStringLiteral("文字列が不足しているため、クリップボードにコピーできませんでした。"));
    return false;
  }
  // The strings as counted strings with a 32-bit count, straight into the room the header took
  // for them.
  const qsizetype stringsAt = FM.size();
  FM.resize(stringsAt + StringsBytes(FSList));
  char* at = FM.data() + stringsAt;
  qToLittleEndian<int32_t>(static_cast<int32_t>(FSList.size()), at);
  at += 4;
  for (const QString& s : std::as_const(FSList)) at = PutCountedString(at, s, CountWidth::Bits32);
  // The header counts what was written, not what the caller expected to write.
  const int32_t n = written_;
  for (int i = 0; i < 4; ++i) FM[i] = static_cast<char>((static_cast<uint32_t>(n) >> (8 * i)) & 0xFF);
  const bool ok = clipboard().setFormatData(StockFormatName(_stock_no), FM);
  FM.clear();
  if (!ok) Report(QStringLiteral("クリップボードにコピーできませんでした。"));
  return ok;
}

void TDDGObject::DataOutput(const TRmoziretu& _moziretu, uint8_t _stock_no, std::vector<Rdata> room) {
  const std::optional<QByteArray> got = clipboard().formatData(StockFormatName(_stock_no));
  FData_kazu = 0;
  if (!got) return;
  FM = *got;
  FMPos = 0;

  BinaryReader r(FM);
  const int32_t n = r.i32();
  const double kakudo = r.f64(), bx = r.f64(), by = r.f64();
  TRScale scales{};
  for (double& s : scales) s = r.f64();
  TRmoziretu styles{};
  bool ok = r.ok() && n >= 0 && Finite({kakudo, bx, by});
  for (double s : scales) ok = ok && std::isfinite(s) && s > 0;
  for (int i = 0; ok && i < kTextStyles; ++i) ok = ReadStyle(r, styles[i]);
  const qsizetype recordsAt = static_cast<qsizetype>(r.pos());
  // The records' bytes are bounded by what follows (one check for all of them) and passed over
  // here; they are decoded after the strings, whose count each text's index is checked against.
  const char* recordBytes = nullptr;
  if (ok && r.canHold(static_cast<uint64_t>(n), kRdataSize))
    recordBytes = r.take(static_cast<size_t>(n) * kRdataSize);
  ok = ok && recordBytes != nullptr;
  QStringList strings;
  int32_t m = 0;
  if (ok) {
    m = r.i32();
    // Every string takes at least six bytes (its length and the terminating zero).
    ok = r.ok() && m >= 0 && r.canHold(static_cast<uint64_t>(m), 6);
  }
  if (ok) {
    strings.reserve(m);
    for (int32_t i = 0; ok && i < m; ++i) {
      QString s;
      ok = StrOutput(r, s);
      strings.append(s);
    }
  }
  // One pass decodes, checks and appends each record, into room taken once (the count is
  // bounded by the bytes, checked above).
  std::vector<Rdata> records = std::move(room);
  records.clear();
  if (ok) {
    ReserveAdvised(records, static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
      Rdata d = FromStoredBytes(recordBytes + static_cast<size_t>(i) * kRdataSize);
      if (!RecordValid(d, m)) {
        ok = false;
        break;
      }
      d.flg = 0;
      d.Pflg = 0;
      records.push_back(d);
    }
  }
  if (!ok) {
    FM.clear();
    Report(QStringLiteral("クリップボードのデータが正しくないため、貼り付けできません。"));
    return;
  }
  Fkakudo = kakudo;
  FBai_x = bx;
  FBai_y = by;
  FMaeGrupe_Scale = scales;
  FMymoziretu = styles;
  Sakimoziretu = _moziretu;
  FRecords = std::move(records);
  FStrings = std::move(strings);
  FMPos = recordsAt;
  FData_kazu = n;
  MoziBanSet();
}

void TDDGObject::MoziBanSet() {
  for (int i = 1; i <= 10; ++i) HenkoGoMoziBan[i] = 0;
  bool all = true;
  for (int i = 1; i <= 10; ++i) {
    if (SameSize(FMymoziretu[i], Sakimoziretu[i]))
      HenkoGoMoziBan[i] = static_cast<uint8_t>(i);
    else
      all = false;
  }
  if (all) return;
  for (int i = 1; i <= 10; ++i) {
    if (HenkoGoMoziBan[i] != 0) continue;
    int found = 0;
    for (int l = 1; l <= 10 && !found; ++l)
      if (SameSize(FMymoziretu[i], Sakimoziretu[l])) found = l;
    if (!found) {
      const int limit = FMymoziretu[i].Haba + FMymoziretu[i].Pitch;
      int best = 0;
      for (int l = 1; l <= 10; ++l) {
        const int sum = Sakimoziretu[l].Haba + Sakimoziretu[l].Pitch;
        if (sum > 0 && sum <= limit && sum > best) best = sum, found = l;
      }
      if (!found) found = 2;
    }
    HenkoGoMoziBan[i] = static_cast<uint8_t>(found);
  }
}

int32_t TDDGObject::MoziBanHen(int32_t _MoziNo) const {
  if (_MoziNo < 1 || _MoziNo > 60) return 1;
  const uint8_t e = HenkoGoMoziBan[_MoziNo];
  return e == 0 ? 1 : e;
}

QString TDDGObject::MoziNiniout(const QString& _st, int32_t _MNO) const {
  if (_MNO < 0 || _MNO >= kTextStyles) return _st;
  const Rmoziretu2& m = FMymoziretu[_MNO];
  return _st + QStringLiteral("##%1/%2/%3/0/0/0").arg(m.Haba).arg(m.takasa).arg(m.Pitch);
}

void TDDGObject::Mozi50dinyu(const int32_t* Mozi_kazu, int32_t count) {
  if (!Mozi_kazu) return;
  for (int32_t i = 0; i < count && i < kTextStyles; ++i) Mono_kazu[i] = Mozi_kazu[i];
}

void TDDGObject::Mozi_size_modosu(TRmoziretu& HSakimoziretu) const { HSakimoziretu = Sakimoziretu; }

void TDDGObject::PasteIntoCopyBuffer(Tdrawinp& store) const {
  if (FData_kazu == 0) return;
  const int32_t base = static_cast<int32_t>(store.FDDStrList.size());
  store.FDDStrList.append(FStrings);
  for (Rdata d : FRecords) {
    if (d.ztyp == DrMozi) d.s += base;
    store.Copydata_add(d, 200);
  }
}

}  // namespace kelvo
