// Reads JWW files into their records. The input is treated as hostile: every count, class index,
// object reference and string length is checked, and a file that fails any check gives no records.
#include "files/jww_archive.h"
#include "files/jww_fields.h"
#include "platform/file_read.h"
#include "platform/memory_hints.h"
#include "platform/charset.h"

#include <QFileInfo>

#include <cstring>
#include <algorithm>
#include <array>
#include <bit>
#include <limits>

namespace kelvo {

namespace {

// The classes an object list may name. The entity classes share their CDataType codes.
enum class JwwClass : uint8_t { Sen, Enko, Ten, Moji, Sunpou, Solid, Block, List };
static_assert(static_cast<int>(JwwClass::List) == jww_fields::kListClassCode);
// The longest class name accepted in a class record.
constexpr uint16_t kMaxClassNameBytes = 255;

using jww_fields::kBigClassTagBit;
using jww_fields::kBigObjectTag;
using jww_fields::kClassTagBit;
using jww_fields::kNewClassTag;
using jww_fields::kNullTag;

// The smallest number of bytes one object of a list can take (a back reference tag): a count that
// needs more than the rest of the file is refused before anything is read for it.
constexpr uint64_t kMinObjectBytes = 2;
// The smallest bundled image: a one-byte name length and the size dword.
constexpr uint64_t kMinImageBytes = 5;

std::optional<JwwClass> ClassByName(const QByteArray& name) {
  for (int i = 0; i < jww_fields::kClassCount; ++i)
    if (name == jww_fields::kClassNames[i]) return static_cast<JwwClass>(i);
  return std::nullopt;
}

JwwEntity EmptyEntity(JwwClass c) {
  switch (c) {
    case JwwClass::Sen: return CDataSen{};
    case JwwClass::Enko: return CDataEnko{};
    case JwwClass::Ten: return CDataTen{};
    case JwwClass::Moji: return CDataMoji{};
    case JwwClass::Sunpou: return CDataSunpou{};
    case JwwClass::Solid: return CDataSolid{};
    case JwwClass::Block:
    case JwwClass::List: break;
  }
  return CDataBlock{};
}

// Counts the bytes a body takes without reading anything: its fields with strings empty and the
// optional fields absent, which is the least any body of the class takes in a file.
class SizeCounter {
 public:
  void u8(const uint8_t&) { n += 1; }
  void u16(const uint16_t&) { n += 2; }
  void u32(const uint32_t&) { n += 4; }
  void f64(const double&) { n += 8; }
  void wordAsU32(const uint32_t&) { n += 2; }
  void str(const QByteArray&) { n += 1; }
  uint64_t n = 0;
};

template <class T>
uint64_t MinBodyBytes(uint32_t version) {
  SizeCounter c;
  const T empty{};
  jww_fields::BodyFields(c, empty, version);
  return c.n;
}

QString ClassName(JwwClass c) { return QString::fromLatin1(jww_fields::kClassNames[static_cast<int>(c)]); }

// Fields come straight from the file's bytes through one bounds-checked cursor; the first failure
// is kept, later reads give zeros. Strings take the CP932 forms (a byte, or 0xFF and a word) and
// the UTF-16 form.
class ArchiveIn {
 public:
  explicit ArchiveIn(const QByteArray& bytes)
      : data_(bytes.constData()), size_(static_cast<size_t>(bytes.size())), keep_(bytes) {}

  void u8(uint8_t& v) { v = load<uint8_t>(); }
  void u16(uint16_t& v) { v = load<uint16_t>(); }
  void u32(uint32_t& v) { v = load<uint32_t>(); }
  void f64(double& v) { v = std::bit_cast<double>(load<uint64_t>()); }
  void wordAsU32(uint32_t& v) { v = load<uint16_t>(); }
  uint8_t u8() { return load<uint8_t>(); }
  uint16_t u16() { return load<uint16_t>(); }
  uint32_t u32() { return load<uint32_t>(); }
  void str(QByteArray& s) {
    uint32_t n = u8();
    if (n == 0xFF) {
      n = u16();
      if (!ok()) return;
      if (n == 0xFFFE) return utf16(s);
      if (n == 0xFFFF) return longForm(s, false);
    }
    if (!ok()) return;
    if (n > remaining()) return endEarly();
    s = repeated(n);
    // CP932 never begins with 0xFF, so such a text is broken; one that begins with the UTF-16
    // marker would be taken for that form later. Its first byte, undecodable anyway, becomes '?'.
    if (IsJwwUtf16String(s)) s[0] = '?';
  }

  size_t pos() const { return pos_; }
  size_t size() const { return size_; }
  size_t remaining() const { return ok() ? size_ - pos_ : 0; }
  bool atEnd() const { return remaining() == 0; }
  QByteArray bytes(size_t n) {
    if (!ok() || n > size_ - pos_) {
      endEarly();
      return {};
    }
    QByteArray out(data_ + pos_, static_cast<qsizetype>(n));
    pos_ += n;
    return out;
  }

  // The next n bytes (n within the input) as a string. A string equal to one of the last two read
  // shares its copy: a text's font repeats from text to text, between strings that do not.
  QByteArray repeated(size_t n) {
    for (int i = 0; i < 2; ++i) {
      const QByteArray& r = recent_[i];
      if (static_cast<size_t>(r.size()) == n && std::memcmp(r.constData(), data_ + pos_, n) == 0) {
        pos_ += n;
        replace_ = 1 - i;
        return r;
      }
    }
    QByteArray& slot = recent_[replace_];
    slot = bytes(n);
    replace_ = 1 - replace_;
    return slot;
  }

  // The count form: a word, or 0xFFFF and a dword.
  uint32_t count() {
    uint32_t n = u16();
    if (n == 0xFFFF) n = u32();
    return n;
  }

  // The UTF-16 form after its marker: the length in characters (a byte, or 0xFF and a word), then
  // the UTF-16LE text. Held with the marker in front (see kJwwUtf16Marker).
  void utf16(QByteArray& s) {
    uint32_t n = u8();
    if (n == 0xFF) n = u16();
    if (!ok()) return;
    if (n == 0xFFFF) return longForm(s, true);
    if (uint64_t{n} * 2 > remaining()) return endEarly();
    s = QByteArray(kJwwUtf16Marker, kJwwUtf16MarkerBytes) + bytes(size_t{n} * 2);
  }
  // The long form after its marker: the length as a dword (or 0xFFFFFFFF and a qword), then the
  // text. Only kJwwMaxStringBytes of it are kept (whole characters), so that one overlong text
  // costs that text's end, not the drawing; the rest is passed over and the cut counted.
  void longForm(QByteArray& s, bool utf16) {
    uint64_t n = u32();
    if (n == 0xFFFFFFFFu) n = load<uint64_t>();
    if (!ok()) return;
    const uint64_t unit = utf16 ? 2 : 1;
    if (n > remaining() / unit) return endEarly();
    const size_t all = static_cast<size_t>(n * unit);
    if (n <= static_cast<uint64_t>(kJwwMaxStringBytes)) {
      s = utf16 ? QByteArray(kJwwUtf16Marker, kJwwUtf16MarkerBytes) + bytes(all) : bytes(all);
    } else {
      QByteArray kept;
      if (utf16) {
        kept = QByteArray(data_ + pos_, qsizetype{kJwwMaxStringBytes} * 2);
        // A pair of surrogates is one character: its first half alone is no text.
        const auto last = static_cast<char16_t>(static_cast<uint8_t>(kept[kept.size() - 2]) |
                                                static_cast<uint8_t>(kept[kept.size() - 1]) << 8);
        if (last >= 0xD800 && last <= 0xDBFF) kept.chop(2);
        kept.prepend(QByteArray(kJwwUtf16Marker, kJwwUtf16MarkerBytes));
      } else {
        // One byte more than kept shows whether the last one kept begins a character it cuts.
        kept = CutCp932(QByteArray(data_ + pos_, qsizetype{kJwwMaxStringBytes} + 1), kJwwMaxStringBytes);
      }
      pos_ += all;
      s = std::move(kept);
      ++(utf16 ? cutUtf16_ : cut_);
    }
    if (!utf16 && IsJwwUtf16String(s)) s[0] = '?';
  }
  // Long-form strings cut so far: those of the code page (cut in bytes) and the UTF-16 ones (cut
  // in characters).
  int64_t cut() const { return cut_; }
  int64_t cutUtf16() const { return cutUtf16_; }

  // Marks the read as failed for a reason of the format (not an early end of the file).
  void fail(const QString& why) {
    if (!ok()) return;
    why_ = why;
    failed_ = true;
  }
  // Marks the read as failed because the file ends before what it announces.
  void endEarly() { failed_ = true; }
  bool ok() const { return !failed_; }
  // The format's own reason, or empty when the read failed because the file ended.
  const QString& why() const { return why_; }

 private:
  template <class T>
  T load() {
    if (failed_ || size_ - pos_ < sizeof(T)) {
      failed_ = true;
      return 0;
    }
    T v;
    std::memcpy(&v, data_ + pos_, sizeof v);
    pos_ += sizeof v;
    if constexpr (std::endian::native == std::endian::big) {
      T le = 0;
      for (size_t i = 0; i < sizeof v; ++i) le = static_cast<T>(le | T(static_cast<uint8_t>(data_[pos_ - sizeof v + i])) << (8 * i));
      v = le;
    }
    return v;
  }

  const char* data_;
  size_t size_;
  size_t pos_ = 0;
  bool failed_ = false;
  QString why_;
  QByteArray keep_;  // holds the bytes data_ points into
  std::array<QByteArray, 2> recent_;  // the last two strings read, shared by equal ones
  int replace_ = 0;                   // the one of them a new string replaces
  int64_t cut_ = 0;                   // long-form code-page strings cut to the longest kept
  int64_t cutUtf16_ = 0;              // long-form UTF-16 strings cut to the longest kept
};

// Where the reader is, for messages.
enum class Section { Header, MainList, BlockCount, Definition, DefinitionEntity, Images };

class ArchiveReader {
 public:
  ArchiveReader(const QByteArray& bytes, const QString& fileName) : in_(bytes), fileName_(fileName) {}

  // The signature, the version and the header fields. On success the header holds the file's
  // values over the defaults, its strings those of the file.
  bool readHeader(JWWHead& h) {
    section_ = Section::Header;
    ArchiveIn& r = in_;
    if (r.size() < 8 || std::memcmp(r.bytes(8).constData(), kJwwSignature, 8) != 0) {
      error_ = message(QStringLiteral("JWWファイルではありません（先頭が「%1」ではありません）")
                           .arg(QString::fromLatin1(kJwwSignature)));
      return false;
    }
    h.head = QByteArray(kJwwSignature, 8);
    uint32_t version = r.u32();
    if (!r.ok()) return failed();
    if (!JwwVersionReadable(version)) {
      error_ = message(QStringLiteral("JWWのバージョン %1 は読めません（読めるのは 230 と 300 以降）")
                           .arg(version));
      return false;
    }
    version_ = version;
    h.JW_DATA_VERSION = version;
    jww_fields::HeaderFields(in_, h, version);
    if (!in_.ok()) return failed();
    if (h.m_nZumen > 255) h.m_nZumen = 2;
    if (version < 600) h.m_nPrtDispOnlyNonDraw = 10;
    return true;
  }

  // Everything after the header.
  bool readBody(JwwArchive& a) {
    index_.assign(1, IndexEntry{});  // index 0 is the null reference

    section_ = Section::MainList;
    objectStart_ = in_.pos();
    const uint32_t n = in_.count();
    if (!in_.ok()) return failed();
    if (!checkCount(n, kMinObjectBytes, QStringLiteral("要素の一覧"))) return false;
    index_.reserve(1 + size_t{n} + jww_fields::kClassCount);  // n is bounded by the file's size
    mainLeft_ = n;
    for (item_ = 0; item_ < n; ++item_, --mainLeft_) {
      if (!readMainEntity(a)) return false;
    }

    section_ = Section::BlockCount;
    objectStart_ = in_.pos();
    const uint32_t definitions = in_.count();
    if (!in_.ok()) return failed();
    if (!checkCount(definitions, kMinObjectBytes, QStringLiteral("ブロック定義の一覧"))) return false;
    for (definition_ = 0; definition_ < definitions; ++definition_) {
      section_ = Section::Definition;
      CDataList list;
      if (!readDefinition(list)) return false;
      section_ = Section::DefinitionEntity;
      std::vector<JwwEntity> contents;
      for (item_ = 0; item_ < static_cast<uint32_t>(list.Count); ++item_) {
        std::optional<JwwEntity> e;
        if (!readBlockEntity(e)) return false;
        if (e) contents.push_back(std::move(*e));
      }
      // The definition counts the entities it holds (a back reference adds none).
      list.Count = static_cast<int32_t>(contents.size());
      a.JwwBlockList.AddBlockList(list);
      for (JwwEntity& e : contents) a.JwwBlockList.AddDataList(std::move(e));
    }

    // Bundled images from version 700. A file that ends right after the block definitions has none.
    if (version_ >= 700 && !in_.atEnd()) {
      section_ = Section::Images;
      item_ = 0;
      objectStart_ = in_.pos();
      uint32_t images = 0;
      in_.u32(images);
      if (!in_.ok()) return failed();
      if (!checkCount(images, kMinImageBytes, QStringLiteral("画像の一覧"))) return false;
      for (item_ = 0; item_ < images; ++item_) {
        objectStart_ = in_.pos();
        CDataBundleImage image;
        in_.str(image.m_aStrTempGazouName);
        in_.u32(image.m_nSize);
        if (!in_.ok()) return failed();
        if (image.m_nSize > in_.remaining()) {
          in_.endEarly();
          return failed();
        }
        image.m_bImage = in_.bytes(image.m_nSize);
        if (!in_.ok()) return failed();
        a.JwwBundleImage.push_back(std::move(image));
      }
    }
    // Bytes after the last section are not part of the drawing and are left alone.
    return true;
  }

  const QString& error() const { return error_; }
  int64_t longStringsCut() const { return in_.cut(); }
  int64_t longUtf16StringsCut() const { return in_.cutUtf16(); }

 private:
  // What an archive index stands for: a class record, or an object already read.
  struct IndexEntry {
    enum What : uint8_t { Nothing, Class, Entity, Definition } what = Nothing;
    JwwClass cls = JwwClass::Sen;
  };

  // A tag resolved: the class of a body that follows, or an object read before.
  struct Tag {
    bool backReference = false;
    JwwClass cls = JwwClass::Sen;
  };

  std::optional<Tag> readTag() {
    objectStart_ = in_.pos();
    uint16_t t = 0;
    in_.u16(t);
    if (!in_.ok()) return fail();
    if (t == kNullTag) return fail(QStringLiteral("オブジェクトがあるべき所に空の参照があります"));
    if (t == kNewClassTag) {
      uint16_t schema = 0, length = 0;
      in_.u16(schema);
      in_.u16(length);
      if (!in_.ok()) return fail();
      if (length > in_.remaining()) return fail();
      if (length > kMaxClassNameBytes) return fail(QStringLiteral("%1 バイトのクラス名があります").arg(length));
      const QByteArray name = in_.bytes(length);
      if (!in_.ok()) return fail();
      const std::optional<JwwClass> cls = ClassByName(name);
      if (!cls)
        return fail(QStringLiteral("未知のクラス「%1」があります").arg(QString::fromLatin1(name.toPercentEncoding(" "))));
      index_.push_back(IndexEntry{IndexEntry::Class, *cls});
      return Tag{false, *cls};
    }
    uint32_t index = 0;
    bool classReference = false;
    if (t == kBigObjectTag) {
      uint32_t big = 0;
      in_.u32(big);
      if (!in_.ok()) return fail();
      classReference = (big & kBigClassTagBit) != 0;
      index = big & ~kBigClassTagBit;
    } else if (t & kClassTagBit) {
      classReference = true;
      index = t & ~kClassTagBit;
    } else {
      index = t;
    }
    if (index == 0 || index >= index_.size())
      return fail(QStringLiteral("%1の参照の番号 %2 に当たる記録が前にありません")
                      .arg(classReference ? QStringLiteral("クラス") : QStringLiteral("オブジェクト"))
                      .arg(index));
    const IndexEntry& target = index_[index];
    if (classReference) {
      if (target.what != IndexEntry::Class)
        return fail(QStringLiteral("クラスの参照の番号 %1 はクラスではありません").arg(index));
      return Tag{false, target.cls};
    }
    if (target.what != IndexEntry::Entity)
      return fail(QStringLiteral("参照の番号 %1 は前に読んだ要素ではありません").arg(index));
    return Tag{true, target.cls};
  }

  // One entity of a block definition: its body, or nothing for a back reference. A back
  // reference names an entity already read; taking it as a second copy would let a few bytes of
  // input claim the memory of whole records, so it is checked and passed over (in the main list too).
  bool readBlockEntity(std::optional<JwwEntity>& e) {
    const std::optional<Tag> tag = readTag();
    if (!tag) return false;
    if (tag->backReference) return true;
    if (tag->cls == JwwClass::List) return refuse(QStringLiteral("ブロック定義の中にブロック定義があります"));
    e = EmptyEntity(tag->cls);
    jww_fields::EntityFields(in_, *e, version_);
    if (!in_.ok()) return failed();
    index_.push_back(IndexEntry{IndexEntry::Entity, tag->cls});
    return true;
  }

  bool readDefinition(CDataList& list) {
    const std::optional<Tag> tag = readTag();
    if (!tag) return false;
    if (tag->backReference || tag->cls != JwwClass::List)
      return refuse(QStringLiteral("ブロック定義（CDataList）があるべき所に%1があります")
                        .arg(tag->backReference ? QStringLiteral("前の要素への参照")
                                                : ClassName(tag->cls)));
    jww_fields::ListFieldsBeforeCount(in_, list, version_);
    const uint32_t count = in_.count();
    if (!in_.ok()) return failed();
    if (!checkCount(count, kMinObjectBytes, QStringLiteral("ブロック定義"))) return false;
    if (count > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
      return refuse(QStringLiteral("要素 %1 個のブロック定義があります").arg(count));
    list.Count = static_cast<int32_t>(count);
    index_.push_back(IndexEntry{IndexEntry::Definition, JwwClass::List});
    return true;
  }

  // One entity of the main list, read straight into the list of its class. A list is reserved
  // when its class first appears, for as many entities as the rest of the main count and of the
  // file can hold, so that storing never moves the records read before.
  bool readMainEntity(JwwArchive& a) {
    const std::optional<Tag> tag = readTag();
    if (!tag) return false;
    if (tag->backReference) return true;
    switch (tag->cls) {
      case JwwClass::Sen: return readInto(a.JwwSen, tag->cls);
      case JwwClass::Enko: return readInto(a.JwwEnko, tag->cls);
      case JwwClass::Ten: return readInto(a.JwwTen, tag->cls);
      case JwwClass::Moji: return readInto(a.JwwMoji, tag->cls);
      case JwwClass::Sunpou: return readInto(a.JwwSunpou, tag->cls);
      case JwwClass::Solid: return readInto(a.JwwSolid, tag->cls);
      case JwwClass::Block: return readInto(a.JwwBlock, tag->cls);
      case JwwClass::List: break;
    }
    return refuse(QStringLiteral("要素の一覧の中にブロック定義があります"));
  }

  template <class T>
  bool readInto(std::vector<T>& list, JwwClass cls) {
    if (list.capacity() == 0) {
      // The smallest body of a class in this version: its CData and its fixed fields.
      const uint64_t smallest = MinBodyBytes<T>(version_);
      ReserveAdvised(list, static_cast<size_t>(std::min<uint64_t>(mainLeft_, in_.remaining() / smallest + 1)));
    }
    T& d = list.emplace_back();
    jww_fields::BodyFields(in_, d, version_);
    if (!in_.ok()) {
      list.pop_back();
      return failed();
    }
    index_.push_back(IndexEntry{IndexEntry::Entity, cls});
    return true;
  }

  bool checkCount(uint64_t n, uint64_t minBytes, const QString& what) {
    const uint64_t room = in_.remaining() / minBytes;
    if (n <= room) return true;
    error_ = message(QStringLiteral("%1の数 %2 は残りの %3 バイトに収まりません")
                         .arg(what)
                         .arg(n)
                         .arg(in_.remaining()));
    return false;
  }

  // Records the failure of the current read (the format's reason, or the end of the file).
  std::nullopt_t fail(const QString& why = QString()) {
    if (!why.isEmpty()) in_.fail(why);
    failed();
    return std::nullopt;
  }
  bool refuse(const QString& why) {
    fail(why);
    return false;
  }
  bool failed() {
    if (!error_.isEmpty()) return false;
    const QString why = in_.why().isEmpty()
                            ? QStringLiteral("ファイルが途中で終わっています（%1 バイト）").arg(in_.size())
                            : in_.why();
    error_ = message(QStringLiteral("%1、場所：%2").arg(why, where()));
    return false;
  }

  QString where() const {
    const QString at = QStringLiteral("（%1 バイト目から）").arg(objectStart_);
    switch (section_) {
      case Section::Header: return QStringLiteral("ヘッダー");
      case Section::MainList: return QStringLiteral("要素の一覧の %1 番目の要素%2").arg(item_ + 1).arg(at);
      case Section::BlockCount: return QStringLiteral("ブロック定義の数%1").arg(at);
      case Section::Definition: return QStringLiteral("%1 番目のブロック定義%2").arg(definition_ + 1).arg(at);
      case Section::DefinitionEntity:
        return QStringLiteral("%2 番目のブロック定義の %1 番目の要素%3").arg(item_ + 1).arg(definition_ + 1).arg(at);
      case Section::Images: return QStringLiteral("%1 番目の画像%2").arg(item_ + 1).arg(at);
    }
    return QString();
  }

  QString message(const QString& what) const {
    return QStringLiteral("%1: %2").arg(QFileInfo(fileName_).fileName(), what);
  }

  ArchiveIn in_;
  QString fileName_;
  QString error_;
  uint32_t version_ = 0;
  std::vector<IndexEntry> index_;
  Section section_ = Section::Header;
  uint32_t item_ = 0;
  uint64_t mainLeft_ = 0;  // entities of the main list not read yet
  uint32_t definition_ = 0;
  size_t objectStart_ = 0;
};

// The header a read starts from: the defaults, with every string empty.
JWWHead StartingHeader() {
  JwwArchive a;
  jwwHeadInit(a.JWWHd);
  jwwDataClear(a);
  return a.JWWHd;
}

// Larger than any drawing a JWW file holds; a bigger "drawing" is refused before it is loaded.
constexpr int64_t kMaxJwwFileBytes = 1024LL * 1024 * 1024;

// Loads a whole regular file and hands its bytes to `parse`; a file that cannot be read gives a
// message (a FIFO or device is refused, not waited on).
template <class Result>
Result ParseFile(const QString& fileName, Result (*parse)(const QByteArray&, const QString&)) {
  QByteArray bytes;
  QString reason;
  if (!ReadRegularFile(fileName, kMaxJwwFileBytes, bytes, reason)) {
    Result result;
    result.error = QStringLiteral("%1: %2").arg(QFileInfo(fileName).fileName(), reason);
    return result;
  }
  return parse(bytes, fileName);
}

}  // namespace

bool JwwVersionReadable(uint32_t version) {
  return version == kJwwOldestVersion || version >= kJwwFirstCurrentVersion;
}

JwwReadResult ReadJwwArchive(const QByteArray& bytes, const QString& fileName) {
  JwwReadResult result;
  JwwArchive a;
  a.JWWHd = StartingHeader();
  ArchiveReader reader(bytes, fileName);
  if (!reader.readHeader(a.JWWHd) || !reader.readBody(a)) {
    result.error = reader.error();
    return result;
  }
  a.longStringsCut = reader.longStringsCut();
  a.longUtf16StringsCut = reader.longUtf16StringsCut();
  result.archive = std::move(a);
  return result;
}

JwwReadResult jwwRead(const QString& FileName) { return ParseFile(FileName, ReadJwwArchive); }

bool IsJwwUtf16String(const QByteArray& s) {
  return s.startsWith(QByteArrayView(kJwwUtf16Marker, kJwwUtf16MarkerBytes));
}

QString JwwStringText(const QByteArray& s) {
  if (!IsJwwUtf16String(s)) return FromCp932(s);
  const qsizetype units = (s.size() - kJwwUtf16MarkerBytes) / 2;
  QString text(units, Qt::Uninitialized);
  const auto* p = reinterpret_cast<const uchar*>(s.constData() + kJwwUtf16MarkerBytes);
  for (qsizetype i = 0; i < units; ++i) text[i] = QChar(static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8)));
  return text;
}

JwwCheckResult CheckJwwArchive(const QByteArray& bytes, const QString& fileName) {
  JwwCheckResult result;
  JwwArchive a;
  a.JWWHd = StartingHeader();
  ArchiveReader reader(bytes, fileName);
  if (!reader.readHeader(a.JWWHd)) {
    result.error = reader.error();
    return result;
  }
  result.ok = true;
  result.JwFile_Koment = JwwStringText(a.JWWHd.m_strMemo);
  jwwDataClear(a);
  result.head = std::move(a.JWWHd);
  return result;
}

JwwCheckResult jwwCheck(const QString& FileName) { return ParseFile(FileName, CheckJwwArchive); }

}  // namespace kelvo
