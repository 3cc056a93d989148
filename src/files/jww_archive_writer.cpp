// Writes JWW records as a JWW file: the header, the main list grouped by class with class records
// and class references, the block definitions and the bundled images.
#include "files/jww_archive.h"
#include "files/jww_fields.h"
#include "platform/file_write.h"
#include "platform/memory_hints.h"

#include <QFileInfo>
#include <QIODevice>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

namespace kelvo {

namespace {

using jww_fields::kBigClassTagBit;
using jww_fields::kBigObjectTag;
using jww_fields::kClassTagBit;
using jww_fields::kNewClassTag;

// The main count is written as a word below this, else 0xFFFF and a dword.
constexpr uint32_t kMainCountWordLimit = 32768;

// Where the encoded bytes go: a counter for the first pass, which gives the file's exact size, and
// the file's buffer, allocated once at that size, for the second.
struct CountSink {
  uint64_t n = 0;
  void put(const void*, size_t k) { n += k; }
};
struct BufferSink {
  char* p = nullptr;
  void put(const void* s, size_t k) {
    std::memcpy(p, s, k);
    p += k;
  }
};
// A file, through a buffer of the caller's that is written out whenever it fills; the first
// failed write is kept and later bytes are dropped.
struct FileSink {
  QIODevice* file = nullptr;
  char* begin = nullptr;  // the buffer
  char* end = nullptr;
  char* p = nullptr;      // where the next byte goes
  bool ok = true;
  void put(const void* s, size_t k) {
    if (k <= static_cast<size_t>(end - p)) [[likely]] {
      std::memcpy(p, s, k);
      p += k;
      return;
    }
    spill(static_cast<const char*>(s), k);
  }
  // The buffer is full: it is written out, then the piece goes into it or, when larger than the
  // whole buffer, straight to the file.
  [[gnu::noinline]] void spill(const char* s, size_t k) {
    flush();
    if (k > static_cast<size_t>(end - begin)) return write(s, k);
    std::memcpy(p, s, k);
    p += k;
  }
  void flush() {
    write(begin, static_cast<size_t>(p - begin));
    p = begin;
  }
  void write(const char* s, size_t k) {
    if (ok && k > 0) ok = file->write(s, static_cast<qint64>(k)) == static_cast<qint64>(k);
  }
};
// The size of FileSink's buffer: large enough that each write call carries many records.
constexpr size_t kFileChunkBytes = size_t{1} << 20;

// Fields go to a sink, little-endian; a string too long for the format stops the write.
template <class Sink>
class ArchiveOut {
 public:
  explicit ArchiveOut(Sink sink) : sink_(sink) {}

  void u8(const uint8_t& v) { sink_.put(&v, 1); }
  void u16(const uint16_t& v) { le(v); }
  void u32(const uint32_t& v) { le(v); }
  void f64(const double& v) { le(std::bit_cast<uint64_t>(v)); }
  void wordAsU32(const uint32_t& v) { le(static_cast<uint16_t>(v)); }
  void bytes(const char* p, size_t n) { sink_.put(p, n); }
  void str(const QByteArray& s) {
    const bool utf16 = IsJwwUtf16String(s);
    const qsizetype body = utf16 ? s.size() - kJwwUtf16MarkerBytes : s.size();
    if (utf16 && body % 2 != 0) return fail(QStringLiteral("UTF-16 の文字列のバイト数が奇数です"));
    const qsizetype n = utf16 ? body / 2 : body;
    if (n > kJwwMaxStringBytes) {
      return fail(QStringLiteral("%1 %2の文字列はJWWファイルに収まりません（上限 %3）")
                      .arg(n)
                      .arg(utf16 ? QStringLiteral("文字") : QStringLiteral("バイト"))
                      .arg(kJwwMaxStringBytes));
    }
    if (utf16) bytes(kJwwUtf16Marker, kJwwUtf16MarkerBytes);
    if (n < 0xFF) {
      u8(static_cast<uint8_t>(n));
    } else {
      u8(0xFF);
      u16(static_cast<uint16_t>(n));
    }
    bytes(s.constData() + (s.size() - body), static_cast<size_t>(body));
  }
  // The count form: a word below 0xFFFF, else 0xFFFF and a dword.
  void count(uint32_t n) {
    if (n < 0xFFFF) {
      u16(static_cast<uint16_t>(n));
    } else {
      u16(0xFFFF);
      u32(n);
    }
  }
  void fail(const QString& why) {
    if (error_.isEmpty()) error_ = why;
  }
  const QString& error() const { return error_; }
  const Sink& sink() const { return sink_; }
  Sink& sink() { return sink_; }

 private:
  template <class T>
  void le(T v) {
    if constexpr (std::endian::native == std::endian::little) {
      sink_.put(&v, sizeof v);
    } else {
      unsigned char b[sizeof v];
      for (size_t i = 0; i < sizeof v; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
      sink_.put(b, sizeof v);
    }
  }

  Sink sink_;
  QString error_;
};

// The object list state: one index counter, and per class whether its record was written.
template <class Out>
class ObjectWriter {
 public:
  ObjectWriter(Out& out, uint32_t version) : out_(out), version_(version) {}

  // The tag of the next object of a class: the class record the first time, later a reference.
  void tag(int cls) {
    uint32_t& index = classIndex_[static_cast<size_t>(cls)];
    if (index == 0) {
      index = counter_++;
      const char* n = jww_fields::kClassNames[cls];
      const size_t length = std::strlen(n);
      out_.u16(kNewClassTag);
      out_.u16(static_cast<uint16_t>(version_ & 0xFFFF));
      out_.u16(static_cast<uint16_t>(length));
      out_.bytes(n, length);
    } else if (index < kBigObjectTag) {
      out_.u16(static_cast<uint16_t>(kClassTagBit + index));
    } else {
      out_.u16(kBigObjectTag);
      out_.u32(index | kBigClassTagBit);
    }
  }
  // One entity: its tag, its body, and the index it takes.
  template <class T>
  void object(const T& d) {
    tag(static_cast<int>(CDataTypeOf<T>()));
    jww_fields::BodyFields(out_, d, version_);
    ++counter_;
  }
  void entity(const JwwEntity& e) {
    std::visit([&](const auto& d) { object(d); }, e);
  }
  template <class T>
  void entities(std::span<const T> list) {
    for (const T& d : list) object(d);
  }
  void definition(const CDataList& d) {
    tag(jww_fields::kListClassCode);
    jww_fields::ListFieldsBeforeCount(out_, d, version_);
    out_.count(static_cast<uint32_t>(d.Count));
    ++counter_;
  }

 private:
  Out& out_;
  uint32_t version_;
  uint32_t counter_ = 1;
  std::array<uint32_t, jww_fields::kClassCount> classIndex_{};  // 0: no class record written yet
};

// Everything after the checks, into one sink: the same code counts the bytes and then writes them.
template <class Sink>
void EncodeInto(ArchiveOut<Sink>& out, const JwwArchive& data, uint32_t version, uint32_t n,
                const JwwEntityFeed* feed = nullptr) {
  out.bytes(kJwwSignature, 8);
  out.u32(version);
  jww_fields::HeaderFields(out, data.JWWHd, version);
  if (n < kMainCountWordLimit) {
    out.u16(static_cast<uint16_t>(n));
  } else {
    out.u16(0xFFFF);
    out.u32(n);
  }
  ObjectWriter objects(out, version);
  uint64_t fed = 0;
  const auto batch = [&objects, &fed](auto list) {
    fed += list.size();
    objects.entities(list);
  };
  objects.entities(std::span(data.JwwSen));
  if (feed) feed->lines(batch);
  objects.entities(std::span(data.JwwEnko));
  if (feed) feed->arcs(batch);
  objects.entities(std::span(data.JwwTen));
  if (feed) feed->points(batch);
  // The main count went out first: a feed that gives other than it said leaves a file that lies.
  if (feed && fed != feed->size())
    out.fail(QStringLiteral("要素の数が合いません（%1 個のはずが %2 個）").arg(feed->size()).arg(fed));
  objects.entities(std::span(data.JwwMoji));
  objects.entities(std::span(data.JwwSunpou));
  objects.entities(std::span(data.JwwSolid));
  objects.entities(std::span(data.JwwBlock));

  // Every definition is written, in the order held, each followed by its own entities, so that a
  // file read and written again keeps definitions that no insert of the main list uses.
  const TJWWBlockList& blocks = data.JwwBlockList;
  out.count(static_cast<uint32_t>(blocks.BlockListCount()));
  size_t next = 0;
  for (const CDataList& d : blocks.BlockList()) {
    objects.definition(d);
    for (int32_t j = 0; j < d.Count; ++j) objects.entity(blocks.DataList()[next++]);
  }

  out.u32(static_cast<uint32_t>(data.JwwBundleImage.size()));
  for (const CDataBundleImage& image : data.JwwBundleImage) {
    out.str(image.m_aStrTempGazouName);
    out.u32(image.m_nSize);
    out.bytes(image.m_bImage.constData(), static_cast<size_t>(image.m_bImage.size()));
  }
}

// The definitions must account for exactly the entities of the block list, each Count >= 0.
QString CheckBlockList(const TJWWBlockList& blocks) {
  int64_t sum = 0;
  for (const CDataList& d : blocks.BlockList()) {
    if (d.Count < 0) return QStringLiteral("ブロック定義 %1 の要素数が負です").arg(d.m_nNumber);
    sum += d.Count;
  }
  if (sum != static_cast<int64_t>(blocks.DataList().size()))
    return QStringLiteral("ブロック定義の要素数の合計 %1 が実際の要素数 %2 と合いません").arg(sum).arg(blocks.DataList().size());
  return QString();
}

// The checks before anything is written: empty when the records can be written as they are, and
// then `n` is the number of entities of the main list (the feed's among them).
QString CheckForWrite(const JwwArchive& data, uint32_t& n, const JwwEntityFeed* feed = nullptr) {
  if (const QString bad = CheckBlockList(data.JwwBlockList); !bad.isEmpty()) return bad;
  for (const CDataBundleImage& image : data.JwwBundleImage) {
    if (image.m_nSize != static_cast<uint64_t>(image.m_bImage.size())) {
      return QStringLiteral("画像の大きさ %1 が実際の %2 バイトと合いません")
          .arg(image.m_nSize)
          .arg(image.m_bImage.size());
    }
  }
  const uint64_t count = uint64_t{data.JwwSen.size()} + data.JwwEnko.size() + data.JwwTen.size() +
                         data.JwwMoji.size() + data.JwwSunpou.size() + data.JwwSolid.size() + data.JwwBlock.size() +
                         (feed ? feed->size() : 0);
  if (count > 0xFFFFFFFFu) return QStringLiteral("要素 %1 個はJWWファイルに収まりません").arg(count);
  n = static_cast<uint32_t>(count);
  return QString();
}

uint32_t WriteVersion(const JwwArchive& data) { return std::max(data.JWWHd.JW_DATA_VERSION, kJwwWriteVersion); }

}  // namespace

JwwEncodeResult EncodeJwwArchive(const JwwArchive& data) {
  JwwEncodeResult result;
  uint32_t n = 0;
  if (const QString bad = CheckForWrite(data, n); !bad.isEmpty()) {
    result.error = bad;
    return result;
  }
  const uint32_t version = WriteVersion(data);

  ArchiveOut<CountSink> counted{CountSink{}};
  EncodeInto(counted, data, version, n);
  if (!counted.error().isEmpty()) {
    result.error = counted.error();
    return result;
  }
  if (counted.sink().n > static_cast<uint64_t>(std::numeric_limits<qsizetype>::max())) {
    result.error = QStringLiteral("ファイルが大きすぎてメモリに収まりません");
    return result;
  }
  QByteArray bytes(static_cast<qsizetype>(counted.sink().n), Qt::Uninitialized);
  AdviseLargeBuffer(bytes.data(), static_cast<size_t>(bytes.size()));
  ArchiveOut<BufferSink> out{BufferSink{bytes.data()}};
  EncodeInto(out, data, version, n);
  Q_ASSERT(out.sink().p == bytes.data() + bytes.size());
  result.bytes = std::move(bytes);
  return result;
}

bool WriteJwwArchive(const QString& path, const JwwArchive& data, QString& error, const JwwEntityFeed* feed) {
  uint32_t n = 0;
  error = CheckForWrite(data, n, feed);
  if (!error.isEmpty()) return false;
  const uint32_t version = WriteVersion(data);
  // A string too long for the format shows only on the way; the file is then abandoned.
  return WriteFileAtomically(
      path,
      [&](QIODevice& file, QString& why) {
        std::vector<char> buffer(kFileChunkBytes);
        ArchiveOut<FileSink> out{FileSink{&file, buffer.data(), buffer.data() + buffer.size(), buffer.data()}};
        EncodeInto(out, data, version, n, feed);
        out.sink().flush();
        if (!out.error().isEmpty()) {
          why = out.error();
          return false;
        }
        if (!out.sink().ok) why = WriteErrorText(file);
        return out.sink().ok;
      },
      error);
}

bool jwwWrite(const QString& FileName, JwwArchive& data, QString* error) {
  auto fail = [&](const QString& why) {
    if (error) *error = QStringLiteral("%1: %2").arg(QFileInfo(FileName).fileName(), why);
    return false;
  };
  if (data.JWWHd.JW_DATA_VERSION < kJwwWriteVersion) data.JWWHd.JW_DATA_VERSION = kJwwWriteVersion;
  QString reason;
  if (!WriteJwwArchive(FileName, data, reason)) return fail(reason);
  jwwDataClear(data);
  if (error) error->clear();
  return true;
}

}  // namespace kelvo
