// Reading native drawing files of every layout into NativeArchive records, from bytes in memory or
// piece by piece from a file. The input is hostile: every count and length is checked against the
// bytes that remain in the file before anything is sized by it.
#include "files/native_archive.h"
#include "files/native_element_sieve.h"
#include "files/native_extension.h"
#include "files/native_fields.h"
#include "platform/binary_stream.h"
#include "platform/charset.h"
#include "platform/format.h"
#include "platform/memory_hints.h"
#include "platform/tasks.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace kelvo {
namespace {

using native_fields::LoadLE;

const QString kNotNativeMessage = QStringLiteral("このファイルは,Kelvoﾃﾞ-ﾀ-ファイルではありません！");
const QString kTooNewMessage =
    QStringLiteral("下位ﾊﾞ-ｼﾞｮﾝでは、このﾌｧｲﾙを開く事ができません！\n\r最新ﾊﾞ-ｼﾞｮﾝにｱｯﾌﾟｸﾞﾚ-ﾄﾞしてください");

// The file's bytes as the reader sees them: a window of the file in a buffer, with a BinaryReader
// over it whose messages give positions from the file's start. Bytes in memory are one window
// that holds the whole file; a file read piece by piece is read into one buffer, kept for the whole
// read, whose unread bytes move to its front before the next piece is read behind them.
//
// need(n) comes before every read of n bytes, so that the BinaryReader fails only where the file
// itself ends and its messages (positions, bytes left) are those of a whole read.
class Window {
 public:
  explicit Window(const QByteArray& bytes)
      : r_(bytes.constData(), static_cast<size_t>(bytes.size()), 0), end_(static_cast<uint64_t>(bytes.size())) {}
  Window(NativeByteSource& source, size_t pieceBytes)
      : r_(nullptr, 0, 0), source_(&source), piece_(std::max<size_t>(pieceBytes, 1)), end_(source.size()) {}

  BinaryReader& r() { return r_; }
  // True when the window holds the file up to its end.
  bool whole() const { return origin_ + r_.size() >= end_; }
  // The bytes from the position to the file's end (0 after a failure).
  uint64_t left() const { return r_.ok() ? end_ - origin_ - r_.pos() : 0; }
  // At least n bytes from the position in the window, or all the file still has.
  void need(uint64_t n) {
    if (!r_.ok() || r_.remaining() >= n || whole()) return;
    refill(static_cast<size_t>(std::min(n, left())));
  }
  // The file up to its end in the window.
  void rest() { need(left()); }

 private:
  void refill(size_t n) {
    const size_t at = r_.pos(), keep = r_.size() - at;
    const size_t room = std::max(n, piece_);
    if (buffer_.size() < room) {
      // Grown only for a single item longer than a piece, whose length the file can hold.
      std::vector<char> larger(room);
      if (keep > 0) std::memcpy(larger.data(), buffer_.data() + at, keep);
      buffer_.swap(larger);
    } else if (keep > 0) {
      std::memmove(buffer_.data(), buffer_.data() + at, keep);
    }
    origin_ += at;
    const size_t want = static_cast<size_t>(std::min<uint64_t>(buffer_.size(), end_ - origin_));
    size_t have = keep;
    while (have < want) {
      const size_t got = source_->read(origin_ + have, buffer_.data() + have, want - have);
      if (got == 0) {
        end_ = origin_ + have;  // the file ended early (it shrank while being read)
        break;
      }
      have += got;
    }
    r_ = BinaryReader(buffer_.data(), have, origin_);
  }

  BinaryReader r_;
  NativeByteSource* source_ = nullptr;
  size_t piece_ = 0;
  uint64_t origin_ = 0;  // the file offset of the window's first byte
  uint64_t end_ = 0;     // the file's size
  std::vector<char> buffer_;
};

// The UTF-16LE units of `bytes` bytes at p, up to the first NUL character.
QString DecodeWide(const char* p, size_t bytes) {
  const size_t units = bytes / 2;
  size_t n = 0;
  while (n < units && LoadLE<uint16_t>(p + 2 * n) != 0) ++n;
  QString out(static_cast<qsizetype>(n), Qt::Uninitialized);
  char16_t* dst = reinterpret_cast<char16_t*>(out.data());
  if constexpr (std::endian::native == std::endian::little) {
    if (n > 0) std::memcpy(dst, p, 2 * n);
  } else {
    for (size_t i = 0; i < n; ++i) dst[i] = LoadLE<uint16_t>(p + 2 * i);
  }
  return out;
}

// Text fields through a Window, with the failure kept in its reader.
class TextIn {
 public:
  explicit TextIn(Window& w) : w_(w) {}

  // 16-bit byte count, then that many bytes of CP932 text.
  QString ansi() {
    w_.need(2);
    const uint16_t n = w_.r().u16();
    w_.need(n);
    const char* p = w_.r().take(n);
    if (!p) return {};
    const QByteArray bytes(p, static_cast<qsizetype>(std::find(p, p + n, '\0') - p));
    return FromCp932(bytes);
  }
  // 16-bit or 32-bit byte count, then that many bytes of UTF-16LE; an odd count is damage.
  QString wide16() {
    w_.need(2);
    return wideOf(w_.r().u16());
  }
  QString wide32() {
    w_.need(4);
    return wideOf(w_.r().u32());
  }

 private:
  QString wideOf(uint32_t n) {
    BinaryReader& r = w_.r();
    if (!r.ok()) return {};
    if (n % 2 != 0) {
      r.fail(QStringLiteral("文字列のバイト数 %1 が奇数です").arg(n));
      return {};
    }
    w_.need(n);
    const char* p = w_.r().take(n);
    return p ? DecodeWide(p, n) : QString();
  }
  Window& w_;
};

// The Io of native_fields.h over a Window (current layout: wide texts).
struct BlockIn {
  Window& w;
  TextIn& text;
  BinaryReader& r(size_t n) {
    w.need(n);
    return w.r();
  }
  void u8(uint8_t& v) { v = r(1).u8(); }
  void u16(uint16_t& v) { v = r(2).u16(); }
  void i16(int16_t& v) { v = r(2).i16(); }
  void u32(uint32_t& v) { v = r(4).u32(); }
  void i32(int32_t& v) { v = r(4).i32(); }
  void f32(float& v) { v = r(4).f32(); }
  void f64(double& v) { v = r(8).f64(); }
  void layerNo(uint8_t& v) {
    v = r(1).u8();
    if (v > 15) v = 0;
  }
  void wide(QString& s) { s = text.wide16(); }
  template <size_t N>
  void raw(std::array<uint8_t, N>& bytes) {
    if (const char* p = r(N).take(N)) std::memcpy(bytes.data(), p, N);
  }
  void repeated32(uint32_t& v, int n) {
    v = r(4).u32();
    skip(4 * static_cast<size_t>(n - 1));
  }
  void ordinals32(int n) { skip(4 * static_cast<size_t>(n)); }
  void skip(size_t n) { r(n).skip(n); }
};

class Reader {
 public:
  Reader(const QByteArray& bytes, const QString& fileName, NativeElementSieve* sieve)
      : w_(bytes), text_(w_), fileName_(fileName), sieve_(sieve) {}
  Reader(NativeByteSource& source, size_t pieceBytes, const QString& fileName, NativeElementSieve* sieve)
      : w_(source, pieceBytes), text_(w_), fileName_(fileName), sieve_(sieve) {}

  NativeReadResult run() {
    NativeReadResult result;
    a_.signature = text_.ansi();
    result.signature = a_.signature;
    if (!r().ok() || a_.signature != QLatin1String(kNativeSignature)) {
      result.error = kNotNativeMessage;
      return result;
    }
    enter(QStringLiteral("バージョン"));
    const QString versionText = text_.ansi();
    if (!r().ok()) return damaged(result);
    a_.layout.version = NativeVersionNumber(versionText);
    if (a_.layout.version > kNativeNewestVersion) {
      result.error = kTooNewMessage;
      return result;
    }
    const NativeLayout& L = a_.layout;
    enter(QStringLiteral("コメント"));
    a_.comment = L.ansiTexts() ? text_.ansi() : text_.wide16();
    BlockIn io{w_, text_};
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
      io.skip(2 * kNativeGridReserved);
    }
    if (L.current()) {
      enter(QStringLiteral("追加の記録"));
      w_.rest();
      ReadNativeExtension(r(), a_, places_);
    }
    if (!r().ok()) return damaged(result);
    result.archive = std::move(a_);
    return result;
  }

 private:
  BinaryReader& r() { return w_.r(); }

  // The section read next; after a failure the message keeps naming the section that failed.
  void enter(const QString& section) {
    if (r().ok()) section_ = section;
  }

  NativeReadResult& damaged(NativeReadResult& result) {
    result.error = QStringLiteral("%1: 図面ファイルが壊れているため開けません（%2: %3）")
                       .arg(QFileInfo(fileName_).fileName(), section_, r().error());
    return result;
  }

  // Fails with the file's own figures when `count` items of `itemBytes` cannot fit in what is left
  // of the file (nothing more is read for the message); true when they can.
  bool fits(uint64_t count, uint64_t itemBytes) { return r().canHold(count, itemBytes, w_.left()); }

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
    io.skip(4 * kNativeOldStyles);  // ten pen colours, never taken
    for (int n = 1; n <= kNativeOldStyles; ++n) io.u8(a_.Pen_width[n]);
    native_fields::FillRows(io, a_);
    io.u8(a_.FPrintMoziiro);
    io.u8(a_.FPrintSeniro);
    for (int n = 1; n <= kNativeOldStyles; ++n) io.f32(a_.Pen_Tenkei[n]);
    io.u32(a_.background);
    io.skip(8);
  }

  void oldSettingsBlock(BlockIn& io) {
    io.raw(a_.dimension);
    io.raw(a_.command);
    io.raw(a_.outlineText);
    if (a_.layout.hasPanelState()) io.raw(a_.panelState);
    io.skip(1968);
    io.raw(a_.layerNames);
  }

  void elements() {
    w_.need(4);
    const uint32_t count = r().u32();
    // Every element takes at least its kind byte; the list is sized only for what the bytes that
    // remain can hold as whole records.
    if (!fits(count, 1)) return;
    const bool current = a_.layout.current();
    const size_t smallest = 1 + static_cast<size_t>(current ? kNativePointBytes : kNativeOldPointBytes);
    const size_t most = static_cast<size_t>(std::min<uint64_t>(count, w_.left() / smallest));
    // Room for as many again, not taken from the system until written: the store keeps that much
    // spare beside a large list, and given here it need not copy every record to make it.
    ReserveAdvised(a_.elements, 2 * most, most);
    if (current) {
      // The room the records will fill is taken from the system now, its pages shared among the
      // pool's threads: fresh memory's first touch (the system clearing each page) is most of a
      // large open's time, and the decode would otherwise take it page by page on one thread.
      TakeLargeBufferNow(a_.elements.data() + a_.elements.size(), most * sizeof(Rdata));
      currentRecords(count);
      return;
    }
    for (uint32_t i = 0; i < count && r().ok(); ++i) {
      w_.need(1 + kNativeOldArcBytes);  // the kind byte and the longest old record
      const uint8_t kind = r().u8();
      Rdata d;
      d.ztyp = static_cast<ZuDrawType>(kind);
      if (!oldRecord(d)) continue;
      if (!r().ok()) return;
      put(d);
    }
  }

  // The records of the current layout, a window at a time: every kind and length is checked record
  // by record as the records whole in the window are walked, and where every 4096th of them begins
  // is kept; then they are decoded into the list before the next piece is read. A record that
  // runs past the window's end is walked after the next piece is read behind it.
  void currentRecords(uint32_t count) {
    constexpr size_t kLongest = 1 + kNativeTextBytes;  // the kind byte and the longest record
    static_assert(kNativeTextBytes >= kNativeLineBytes && kNativeTextBytes >= kNativeArcBytes &&
                  kNativeTextBytes >= kNativePointBytes);
    std::vector<const char*> marks;  // the kind byte of the window's records 0, 4096, 8192, ...
    uint32_t i = 0;
    while (i < count && r().ok()) {
      w_.need(kLongest);
      BinaryReader& in = r();
      marks.clear();
      size_t records = 0;
      // Records with the longest record's room after them are walked on the bytes directly (each
      // one fits whatever its kind); the last ones before the window's end through the reader,
      // which fails where the file ends.
      const size_t room = in.remaining();
      const char* begin = in.take(0);
      size_t at = 0;
      for (; i < count && room - at >= kLongest; ++i) {
        const char* kindAt = begin + at;
        const int size = NativeRecordBytes(static_cast<ZuDrawType>(static_cast<uint8_t>(*kindAt)));
        at += 1 + static_cast<size_t>(size);
        if (size == 0) continue;
        if (records % kMarkEvery == 0) marks.push_back(kindAt);
        ++records;
      }
      in.skip(at);
      for (; i < count; ++i) {
        // Near the window's end, the rest waits for the next piece unless the file ends there.
        if (in.remaining() < kLongest && !w_.whole()) break;
        const char* kindAt = in.take(1);
        if (!kindAt) break;
        const int size = NativeRecordBytes(static_cast<ZuDrawType>(static_cast<uint8_t>(*kindAt)));
        if (size == 0) continue;  // a kind without a record: only its byte is read
        if (!in.take(static_cast<size_t>(size))) break;
        if (records % kMarkEvery == 0) marks.push_back(kindAt);
        ++records;
      }
      decodeRecords(marks, records);
    }
  }

  // The `records` records walked from marks[0] into the list, in slices on the pool, each slice
  // walking again from its first mark into its own place in the list.
  void decodeRecords(const std::vector<const char*>& marks, size_t records) {
    if (records == 0) return;
    std::vector<Rdata>& out = a_.elements;
    const size_t first = out.size();
    const size_t markCount = marks.size();
    const int slices = records < kSliceRecords ? 1 : std::max(1, std::min({TaskPoolSize(), 8, static_cast<int>(markCount)}));
    // Slices begin on marks: slice s takes the marks from its share of them onwards.
    const auto sliceFrom = [&](int s) {
      return std::min(records, markCount * static_cast<size_t>(s) / static_cast<size_t>(slices) * kMarkEvery);
    };
    if (slices == 1) {
      // On one thread each record is built at hand and sifted there, then written once where it
      // ends up: sizing the list first would clear every record's room only to write it again.
      DecodeRun(marks[0], records, [&](Rdata& d, size_t) { put(d); });
      return;
    }
    // The list is sized first (the room reserved for the file's records is taken by these), then
    // the slices fill their own parts of it, each sifting its records into the front of its part
    // with a sieve of its own.
    out.resize(first + records);
    const uint64_t decodedBefore = places_.decoded;
    places_.decoded += records;
    std::vector<size_t> kept(static_cast<size_t>(slices), 0);
    std::vector<NativeElementSieve> sieves;
    std::vector<std::vector<uint32_t>> left(static_cast<size_t>(slices));
    if (sieve_) sieves.assign(static_cast<size_t>(slices), sieve_->Fresh());
    RunSlices(slices, [&](int s) {
      const size_t from = sliceFrom(s), to = sliceFrom(s + 1);
      if (from == to) return;
      // The walk checked every record up to the last one counted; this one repeats it.
      size_t at = first + from;
      DecodeRun(marks[from / kMarkEvery], to - from, [&](Rdata& d, size_t j) {
        if (!sieve_ || sieves[static_cast<size_t>(s)].Keep(d, a_.Read_Check)) {
          out[at++] = d;
        } else {
          left[static_cast<size_t>(s)].push_back(static_cast<uint32_t>(decodedBefore + from + j));
        }
      });
      kept[static_cast<size_t>(s)] = at - (first + from);
    });
    if (!sieve_) return;
    // The parts' kept records closed up behind one another, in order.
    size_t end = first;
    for (int s = 0; s < slices; ++s) {
      const size_t from = first + sliceFrom(s), n = kept[static_cast<size_t>(s)];
      if (end != from && n > 0) std::memmove(static_cast<void*>(out.data() + end), out.data() + from, n * sizeof(Rdata));
      end += n;
      sieve_->Join(sieves[static_cast<size_t>(s)]);
      places_.left.insert(places_.left.end(), left[static_cast<size_t>(s)].begin(), left[static_cast<size_t>(s)].end());
    }
    out.resize(end);
  }

  // Decodes the `count` records walked from `p` (a kind byte), each on its kind's blank, and hands
  // each to `take` with its number in the run; kinds without a record take only their byte.
  template <typename Take>
  static void DecodeRun(const char* p, size_t count, Take&& take) {
    Blanks blanks;
    for (size_t j = 0; j < count;) {
      const auto kind = static_cast<ZuDrawType>(static_cast<uint8_t>(*p++));
      const int size = NativeRecordBytes(kind);
      if (size == 0) continue;
      Rdata& d = blanks.of(kind);
      DecodeCurrent(p, d);
      p += size;
      take(d, j++);
    }
  }

  // A decoded element into the list when the sieve (if any) keeps it; its number noted when not.
  void put(Rdata& d) {
    const auto ordinal = static_cast<uint32_t>(places_.decoded++);
    if (!sieve_ || sieve_->Keep(d, a_.Read_Check)) {
      a_.elements.push_back(d);
    } else {
      places_.left.push_back(ordinal);
    }
  }

  // A record of each kind the element block keeps, zero but for its kind, on which the records of
  // that kind are decoded one after another: decoding a kind writes the same fields every time
  // (and the sieve only clears marks that are zero), so the rest stays zero without clearing the
  // whole record again for each one.
  class Blanks {
   public:
    Blanks() {
      for (size_t k = 0; k < records_.size(); ++k) records_[k].ztyp = static_cast<ZuDrawType>(k);
    }
    Rdata& of(ZuDrawType kind) { return records_[kind]; }  // a kind with a record

   private:
    static_assert(DrSen < DrTen && DrMozi < DrTen && Dren < DrTen);
    std::array<Rdata, DrTen + 1> records_;
  };

  static constexpr size_t kMarkEvery = 4096;
  static constexpr size_t kSliceRecords = 4 * kMarkEvery;  // fewer are decoded on the calling thread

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
        const char* p = r().take(kNativeOldLineBytes);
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
        const char* p = r().take(kNativeOldTextBytes);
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
        const char* p = r().take(kNativeOldArcBytes);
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
        const char* p = r().take(kNativeOldPointBytes);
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
    const size_t countBytes = L.current() ? 4 : 2;
    w_.need(countBytes);
    const uint32_t count = L.current() ? r().u32() : r().u16();
    if (!r().ok()) return;
    if (most != 0 && count > most) {
      r().fail(QStringLiteral("記録の数 %1 は上限 %2 を超えています").arg(count).arg(most));
      return;
    }
    if (!fits(count, countBytes)) return;
    out.reserve(static_cast<qsizetype>(count));
    for (uint32_t i = 0; i < count && r().ok(); ++i) {
      out.append(L.current() ? text_.wide32() : L.ansiTexts() ? text_.ansi() : text_.wide16());
    }
  }

  Window w_;
  TextIn text_;
  QString fileName_;
  QString section_ = QStringLiteral("署名");
  NativeElementSieve* sieve_ = nullptr;
  NativeElementPlaces places_;  // the element records decoded, and those the sieve left out
  NativeArchive a_;
};

}  // namespace

double NativeVersionNumber(const QString& text) {
  double v = 0;
  if (!TryStrToFloat(text, v) || !std::isfinite(v)) return kNativeUnnumberedVersion;
  return v;
}

NativeReadResult ReadNativeArchive(const QByteArray& bytes, const QString& fileName, NativeElementSieve* sieve) {
  return Reader(bytes, fileName, sieve).run();
}

size_t NativeMemorySource::read(uint64_t offset, char* to, size_t n) {
  if (offset >= size()) return 0;
  n = static_cast<size_t>(std::min<uint64_t>(n, size() - offset));
  std::memcpy(to, bytes_.constData() + offset, n);
  return n;
}

NativeReadResult ReadNativeArchive(NativeByteSource& source, const QString& fileName, size_t pieceBytes,
                                   NativeElementSieve* sieve) {
  return Reader(source, pieceBytes, fileName, sieve).run();
}

NativeHeading ReadNativeHeading(const QByteArray& bytes) {
  Window w(bytes);
  TextIn text(w);
  NativeHeading h;
  text.ansi();
  h.version = NativeVersionNumber(text.ansi());
  h.comment = h.version > 3.17 ? text.wide16() : text.ansi();
  h.ok = w.r().ok();
  if (!h.ok) h.comment.clear();
  return h;
}

}  // namespace kelvo
