// Reading native drawing files of every layout into NativeArchive records. The input is hostile:
// every count and length is checked against the bytes that remain before anything is sized by it.
#include "files/native_archive.h"
#include "files/native_extension.h"
#include "files/native_fields.h"
#include "platform/binary_stream.h"
#include "platform/charset.h"
#include "platform/format.h"
#include "platform/memory_hints.h"
#include "platform/tasks.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace kelvo {
namespace {

using native_fields::LoadLE;

const QString kNotNativeMessage = QStringLiteral("このファイルは,Kelvoﾃﾞ-ﾀ-ファイルではありません！");
const QString kTooNewMessage =
    QStringLiteral("下位ﾊﾞ-ｼﾞｮﾝでは、このﾌｧｲﾙを開く事ができません！\n\r最新ﾊﾞ-ｼﾞｮﾝにｱｯﾌﾟｸﾞﾚ-ﾄﾞしてください");

// The UTF-16LE units of `bytes` bytes at p, up to the first NUL character.
QString DecodeWide(const char* p, size_t bytes) {
  const size_t units = bytes / 2;
  size_t n = 0;
  while (n < units && LoadLE<uint16_t>(p + 2 * n) != 0) ++n;
  QString out(static_cast<qsizetype>(n), Qt::Uninitialized);
  char16_t* dst = reinterpret_cast<char16_t*>(out.data());
  for (size_t i = 0; i < n; ++i) dst[i] = LoadLE<uint16_t>(p + 2 * i);
  return out;
}

// Text fields on a BinaryReader, with the failure kept in the reader.
class TextIn {
 public:
  explicit TextIn(BinaryReader& r) : r_(r) {}

  // 16-bit byte count, then that many bytes of CP932 text.
  QString ansi() {
    const uint16_t n = r_.u16();
    const char* p = r_.take(n);
    if (!p) return {};
    const QByteArray bytes(p, static_cast<qsizetype>(std::find(p, p + n, '\0') - p));
    return FromCp932(bytes);
  }
  // 16-bit or 32-bit byte count, then that many bytes of UTF-16LE; an odd count is damage.
  QString wide16() { return wideOf(r_.u16()); }
  QString wide32() { return wideOf(r_.u32()); }

  BinaryReader& reader() { return r_; }

 private:
  QString wideOf(uint32_t n) {
    if (!r_.ok()) return {};
    if (n % 2 != 0) {
      r_.fail(QStringLiteral("文字列のバイト数 %1 が奇数です").arg(n));
      return {};
    }
    const char* p = r_.take(n);
    return p ? DecodeWide(p, n) : QString();
  }
  BinaryReader& r_;
};

// The Io of native_fields.h over a BinaryReader (current layout: wide texts).
struct BlockIn {
  BinaryReader& r;
  TextIn& text;
  void u8(uint8_t& v) { v = r.u8(); }
  void u16(uint16_t& v) { v = r.u16(); }
  void i16(int16_t& v) { v = r.i16(); }
  void u32(uint32_t& v) { v = r.u32(); }
  void i32(int32_t& v) { v = r.i32(); }
  void f32(float& v) { v = r.f32(); }
  void f64(double& v) { v = r.f64(); }
  void layerNo(uint8_t& v) {
    v = r.u8();
    if (v > 15) v = 0;
  }
  void wide(QString& s) { s = text.wide16(); }
  template <size_t N>
  void raw(std::array<uint8_t, N>& bytes) {
    if (const char* p = r.take(N)) std::memcpy(bytes.data(), p, N);
  }
  void repeated32(uint32_t& v, int n) {
    v = r.u32();
    r.skip(4 * static_cast<size_t>(n - 1));
  }
  void ordinals32(int n) { r.skip(4 * static_cast<size_t>(n)); }
};

class Reader {
 public:
  Reader(const QByteArray& bytes, const QString& fileName) : r_(bytes), text_(r_), fileName_(fileName) {}

  NativeReadResult run() {
    NativeReadResult result;
    a_.signature = text_.ansi();
    result.signature = a_.signature;
    if (!r_.ok() || a_.signature != QLatin1String(kNativeSignature)) {
      result.error = kNotNativeMessage;
      return result;
    }
    enter(QStringLiteral("バージョン"));
    const QString versionText = text_.ansi();
    if (!r_.ok()) return damaged(result);
    a_.layout.version = NativeVersionNumber(versionText);
    if (a_.layout.version > kNativeNewestVersion) {
      result.error = kTooNewMessage;
      return result;
    }
    const NativeLayout& L = a_.layout;
    enter(QStringLiteral("コメント"));
    a_.comment = L.ansiTexts() ? text_.ansi() : text_.wide16();
    BlockIn io{r_, text_};
    enter(QStringLiteral("レイヤと文字の設定"));
    if (L.current()) {
      native_fields::CurrentLayerBlock(io, a_);
    } else {
      oldLayerBlock(io);
    }
    enter(QStringLiteral("設定"));
    if (L.current()) {
      native_fields::CurrentSettingsBlock(io, a_);
    } else {
      oldSettingsBlock(io);
    }
    enter(QStringLiteral("要素"));
    elements();
    enter(QStringLiteral("文字列"));
    textList(a_.strings, 0);
    if (L.hasPictures()) {
      enter(QStringLiteral("画像"));
      textList(a_.pictures, kNativeMaxPictures);
    }
    if (L.hasGrid()) {
      enter(QStringLiteral("グリッド"));
      native_fields::GridRecord(io, a_.grid);
      r_.skip(2 * kNativeGridReserved);
    }
    if (L.current()) {
      enter(QStringLiteral("追加の記録"));
      ReadNativeExtension(r_, a_);
    }
    if (!r_.ok()) return damaged(result);
    result.archive = std::move(a_);
    return result;
  }

 private:
  // The section read next; after a failure the message keeps naming the section that failed.
  void enter(const QString& section) {
    if (r_.ok()) section_ = section;
  }

  NativeReadResult& damaged(NativeReadResult& result) {
    result.error = QStringLiteral("%1: 図面ファイルが壊れているため開けません（%2: %3）")
                       .arg(QFileInfo(fileName_).fileName(), section_, r_.error());
    return result;
  }

  QString oldText() { return a_.layout.ansiTexts() ? text_.ansi() : text_.wide16(); }

  void oldLayerBlock(BlockIn& io) {
    native_fields::LayerBlockHead(io, a_);
    if (a_.layout.hasLayerStates()) {
      for (auto& v : a_.LCheck) io.u8(v);
    } else {
      // Files older than the layer-state table: the bar's states follow the effective ones.
      for (size_t i = 0; i < a_.LCheck.size(); ++i) {
        const uint8_t e = a_.Read_Check[i];
        a_.LCheck[i] = e == 0 || e == 2 ? e : 1;
      }
    }
    for (int n = 1; n <= kNativeOldStyles; ++n) {
      io.u16(a_.styles[n].Haba);
      io.u16(a_.styles[n].takasa);
      io.i16(a_.styles[n].Pitch);
    }
    for (int n = 1; n <= kNativeOldStyles; ++n) io.u32(a_.styles[n].col);
    for (int n = 1; n <= kNativeOldStyles; ++n) a_.styles[n].fontname = oldText();
    for (int n = 1; n <= kNativeOldStyles; ++n) {
      io.u16(a_.styles[n].Futosa);
      a_.styles[n].FutosaFirst = a_.styles[n].Futosa;
    }
    r_.skip(4 * kNativeOldStyles);  // ten pen colours, never taken
    for (int n = 1; n <= kNativeOldStyles; ++n) io.u8(a_.Pen_width[n]);
    native_fields::FillRows(io, a_);
    io.u8(a_.FPrintMoziiro);
    io.u8(a_.FPrintSeniro);
    for (int n = 1; n <= kNativeOldStyles; ++n) io.f32(a_.Pen_Tenkei[n]);
    io.u32(a_.background);
    r_.skip(8);
  }

  void oldSettingsBlock(BlockIn& io) {
    io.raw(a_.dimension);
    io.raw(a_.command);
    io.raw(a_.outlineText);
    if (a_.layout.hasPanelState()) io.raw(a_.panelState);
    r_.skip(1968);
    io.raw(a_.layerNames);
  }

  void elements() {
    const uint32_t count = r_.u32();
    // Every element takes at least its kind byte; the list is sized only for what the bytes that
    // remain can hold as whole records.
    if (!r_.canHold(count, 1)) return;
    const bool current = a_.layout.current();
    const size_t smallest = 1 + static_cast<size_t>(current ? kNativePointBytes : kNativeOldPointBytes);
    const size_t most = std::min<size_t>(count, r_.remaining() / smallest);
    // Room for as many again, not taken from the system until written: the store keeps that much
    // spare beside a large list, and given here it need not copy every record to make it.
    ReserveAdvised(a_.elements, 2 * most, most);
    if (current) {
      currentRecords(count, most);
      return;
    }
    for (uint32_t i = 0; i < count && r_.ok(); ++i) {
      const uint8_t kind = r_.u8();
      Rdata d;
      d.ztyp = static_cast<ZuDrawType>(kind);
      if (!oldRecord(d)) continue;
      if (!r_.ok()) return;
      a_.elements.push_back(d);
    }
  }

  // The records of the current layout: every kind and length is checked record by record as the
  // records are walked, and where every 4096th begins is kept; then they are decoded in slices on
  // the pool, each slice walking again from its first mark into its own place in the list.
  void currentRecords(uint32_t count, size_t most) {
    constexpr size_t kMarkEvery = 4096;
    std::vector<const char*> marks;  // the kind byte of records 0, 4096, 8192, ...
    marks.reserve(most / kMarkEvery + 1);
    size_t records = 0;
    for (uint32_t i = 0; i < count && r_.ok(); ++i) {
      const char* kindAt = r_.take(1);
      if (!kindAt) break;
      const int size = NativeRecordBytes(static_cast<ZuDrawType>(static_cast<uint8_t>(*kindAt)));
      if (size == 0) continue;  // a kind without a record: only its byte is read
      if (!r_.take(static_cast<size_t>(size))) break;
      if (records % kMarkEvery == 0) marks.push_back(kindAt);
      ++records;
    }
    std::vector<Rdata>& out = a_.elements;
    const size_t first = out.size();
    const int slices = records < 65536 ? 1 : std::max(1, std::min(TaskPoolSize(), 8));
    // Slices begin on marks: slice s takes the marks from its share of them onwards.
    const size_t markCount = marks.size();
    const auto sliceFrom = [&](int s) {
      return std::min(records, markCount * static_cast<size_t>(s) / static_cast<size_t>(slices) * kMarkEvery);
    };
    // The list is sized first (the room reserved above is taken by these records), then the slices
    // fill their own parts of it.
    out.resize(first + records);
    RunSlices(slices, [&](int s) {
      const size_t from = sliceFrom(s), to = sliceFrom(s + 1);
      if (from == to) return;
      // The walk above checked every record up to the last one counted; this one repeats it.
      const char* p = marks[from / kMarkEvery];
      for (size_t j = from; j < to;) {
        const auto kind = static_cast<ZuDrawType>(static_cast<uint8_t>(*p++));
        const int size = NativeRecordBytes(kind);
        if (size == 0) continue;
        Rdata& d = out[first + j++];
        d.ztyp = kind;
        DecodeCurrent(p, d);
        p += size;
      }
    });
  }

  // One current record at p (after its kind byte) into d, whose kind is set.
  static void DecodeCurrent(const char* p, Rdata& d) {
    native_fields::RecordIn in{p};
    switch (d.ztyp) {
      case DrSen: native_fields::LineRecord(in, d); break;
      case DrMozi:
        native_fields::TextRecord(in, d);
        if (d.no == 0 || d.no > 60) d.no = 60;
        break;
      case Dren: native_fields::ArcRecord(in, d); break;
      default: native_fields::PointRecord(in, d); break;
    }
  }

  // False for a kind that has no record (nothing more is read for it).
  bool oldRecord(Rdata& d) {
    switch (d.ztyp) {
      case DrSen: {
        const char* p = r_.take(kNativeOldLineBytes);
        if (!p) return true;
        head(d, p, true);
        d.x1 = LoadLE<double>(p + 5);
        d.y1 = LoadLE<double>(p + 13);
        d.x2 = LoadLE<double>(p + 21);
        d.y2 = LoadLE<double>(p + 29);
        d.sflg1 = static_cast<uint8_t>(p[37]);
        d.sflg2 = LoadLE<uint16_t>(p + 38);
        return true;
      }
      case DrMozi: {
        const char* p = r_.take(kNativeOldTextBytes);
        if (!p) return true;
        head(d, p, false);
        d.mx1 = LoadLE<double>(p + 4);
        d.my1 = LoadLE<double>(p + 12);
        d.mx2 = LoadLE<double>(p + 20);
        d.my2 = LoadLE<double>(p + 28);
        d.kakudo = LoadLE<float>(p + 36);
        d.s = LoadLE<uint16_t>(p + 40);
        d.no = static_cast<uint8_t>(p[42]);
        if (d.no == 0 || d.no > kNativeOldStyles) d.no = kNativeOldStyles;
        d.y_t = static_cast<uint8_t>(p[43]);
        d.mflg1 = static_cast<uint8_t>(p[44]);
        d.futosa = 1;
        d.f_no = 1;
        return true;
      }
      case Dren: {
        const char* p = r_.take(kNativeOldArcBytes);
        if (!p) return true;
        head(d, p, true);
        d.ex1 = LoadLE<double>(p + 5);
        d.ey1 = LoadLE<double>(p + 13);
        d.r = LoadLE<double>(p + 21);
        d.henpei = LoadLE<float>(p + 29);
        d.kaisikaku = LoadLE<float>(p + 33);
        d.syurokaku = LoadLE<float>(p + 37);
        d.katamuki = LoadLE<float>(p + 41);
        d.eflg1 = static_cast<uint8_t>(p[45]);
        d.eflg2 = static_cast<uint8_t>(p[46]);
        d.eflg3 = static_cast<uint8_t>(p[47]);
        return true;
      }
      case DrTen: {
        const char* p = r_.take(kNativeOldPointBytes);
        if (!p) return true;
        head(d, p, false);
        d.tx1 = LoadLE<double>(p + 4);
        d.ty1 = LoadLE<double>(p + 12);
        d.tflg1 = static_cast<uint8_t>(p[20]);
        d.tflg2 = static_cast<uint8_t>(p[21]);
        return true;
      }
      default: return false;
    }
  }

  // The head of an old record: kind, (line type,) colour, group, layer.
  static void head(Rdata& d, const char* p, bool hasType) {
    int at = 1;
    if (hasType) d.typ = static_cast<uint8_t>(p[at++]);
    d.col = static_cast<uint8_t>(p[at++]);
    d.glp = static_cast<uint8_t>(p[at++]);
    d.lay = static_cast<uint8_t>(p[at]);
  }

  // A counted list of texts encoded like the version's strings; `most` limits the count (0: none).
  void textList(QStringList& out, uint32_t most) {
    const NativeLayout& L = a_.layout;
    const uint32_t count = L.current() ? r_.u32() : r_.u16();
    if (!r_.ok()) return;
    if (most != 0 && count > most) {
      r_.fail(QStringLiteral("記録の数 %1 は上限 %2 を超えています").arg(count).arg(most));
      return;
    }
    const size_t countBytes = L.current() ? 4 : 2;
    if (!r_.canHold(count, countBytes)) return;
    out.reserve(static_cast<qsizetype>(count));
    for (uint32_t i = 0; i < count && r_.ok(); ++i) {
      out.append(L.current() ? text_.wide32() : L.ansiTexts() ? text_.ansi() : text_.wide16());
    }
  }

  BinaryReader r_;
  TextIn text_;
  QString fileName_;
  QString section_ = QStringLiteral("署名");
  NativeArchive a_;
};

}  // namespace

double NativeVersionNumber(const QString& text) {
  double v = 0;
  if (!TryStrToFloat(text, v) || !std::isfinite(v)) return kNativeUnnumberedVersion;
  return v;
}

NativeReadResult ReadNativeArchive(const QByteArray& bytes, const QString& fileName) {
  return Reader(bytes, fileName).run();
}

NativeHeading ReadNativeHeading(const QByteArray& bytes) {
  BinaryReader r(bytes);
  TextIn text(r);
  NativeHeading h;
  text.ansi();
  h.version = NativeVersionNumber(text.ansi());
  h.comment = h.version > 3.17 ? text.wide16() : text.ansi();
  h.ok = r.ok();
  if (!h.ok) h.comment.clear();
  return h;
}

}  // namespace kelvo
