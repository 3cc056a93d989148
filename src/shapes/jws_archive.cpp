// Reading a Jw_cad shape file: the fixed header, then the object archive in which every object is
// introduced by a class tag. Counts, lengths and class names are checked against the bytes the
// file holds before anything is made of them.
#include "shapes/jws_archive.h"

#include "files/jww_fields.h"
#include "platform/file_read.h"
#include "shapes/shape_loader.h"

#include <QFileInfo>

#include <bit>
#include <cstring>
#include <limits>

namespace kelvo {

namespace {

// A bounded cursor with the field calls of the JWW field walkers. The first read that would pass
// the end fails the cursor; later reads give zeros.
class JwsIn {
 public:
  explicit JwsIn(const QByteArray& bytes) : bytes_(bytes) {}

  void u8(uint8_t& v) { v = static_cast<uint8_t>(load(1)); }
  void u16(uint16_t& v) { v = static_cast<uint16_t>(load(2)); }
  void u32(uint32_t& v) { v = static_cast<uint32_t>(load(4)); }
  void f64(double& v) { v = std::bit_cast<double>(load(8)); }
  void wordAsU32(uint32_t& v) { v = static_cast<uint16_t>(load(2)); }
  uint16_t u16() { return static_cast<uint16_t>(load(2)); }
  uint32_t u32() { return static_cast<uint32_t>(load(4)); }
  // A length byte, or 0xFF and a length word, then that many single-byte characters.
  void str(QByteArray& s) {
    size_t n = load(1);
    if (n == 0xFF) n = load(2);
    if (!ok()) return;
    if (!jwsReadChars(bytes_, pos_, n, s)) failed_ = true;
  }
  // The count form: a word, or 0xFFFF and a dword.
  uint32_t count() {
    uint32_t n = u16();
    if (n == 0xFFFF) n = u32();
    return n;
  }
  QByteArray chars(size_t n) {
    QByteArray s;
    if (ok() && !jwsReadChars(bytes_, pos_, n, s)) failed_ = true;
    return s;
  }
  void seek(size_t p) { pos_ = p; }
  bool ok() const { return !failed_; }
  size_t pos() const { return pos_; }
  size_t remaining() const { return ok() ? static_cast<size_t>(bytes_.size()) - pos_ : 0; }

 private:
  uint64_t load(size_t n) {
    if (failed_ || static_cast<size_t>(bytes_.size()) - pos_ < n) {
      failed_ = true;
      return 0;
    }
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= uint64_t(static_cast<uint8_t>(bytes_[static_cast<qsizetype>(pos_ + i)])) << (8 * i);
    pos_ += n;
    return v;
  }
  const QByteArray& bytes_;
  size_t pos_ = 0;
  bool failed_ = false;
};

void ReadHeadFields(JwsIn& in, JWSHead& h) {
  QByteArray dummy = in.chars(192);
  if (in.ok()) std::memcpy(h.DummyA.data(), dummy.constData(), 192);
  in.u32(h.JW_DATA_VERSION);
  in.f64(h.m_dKijun_x);
  in.f64(h.m_dKijun_y);
  for (double& s : h.m_aScale) in.f64(s);
  for (uint32_t& w : h.DummyW) in.u32(w);
  for (double& d : h.DummyD) in.f64(d);
  in.f64(h.m_dHanni_x1);
  in.f64(h.m_dHanni_y1);
  in.f64(h.m_dHanni_x2);
  in.f64(h.m_dHanni_y2);
}

// The classes whose objects the reader understands, by name.
enum class JwsClass : int8_t { None = -1, Sen, Enko, Ten, Moji, Sunpou, Solid, Block, List };
JwsClass ClassOf(const QByteArray& name) {
  for (int i = 0; i < jww_fields::kClassCount; ++i)
    if (name == jww_fields::kClassNames[i]) return static_cast<JwsClass>(i);
  return JwsClass::None;
}

// The smallest number of bytes one object takes (its tag word): a count of more objects than
// the rest of the file can hold is refused.
constexpr uint64_t kMinObjectBytes = 2;

}  // namespace

NoList TJWWList::GetItem(int32_t i) const {
  if (i < 0 || i >= Count()) return {};
  return FList[static_cast<size_t>(i)];
}

NoList TJWWList::GetNoByItem(int32_t No) const {
  for (auto it = FList.rbegin(); it != FList.rend(); ++it)
    if (it->No == No) return *it;
  return {};
}

bool jwsReadChars(const QByteArray& bytes, size_t& pos, size_t n, QByteArray& s) {
  if (pos > static_cast<size_t>(bytes.size()) || n > static_cast<size_t>(bytes.size()) - pos) return false;
  s = bytes.mid(static_cast<qsizetype>(pos), static_cast<qsizetype>(n));
  pos += n;
  return true;
}

bool jwsCheck(const QByteArray& bytes, JWSHead& head) {
  if (bytes.size() < static_cast<qsizetype>(kJwsHeadBytes) || std::memcmp(bytes.constData(), kJwsSignature, 8) != 0)
    return false;
  JwsIn in(bytes);
  in.seek(8);
  JWSHead h;
  h.head = QByteArray(kJwsSignature, 8);
  ReadHeadFields(in, h);
  if (!in.ok()) return false;
  head = h;
  return true;
}

bool jwsCheck(const QString& fileName, JWSHead& head) {
  QByteArray bytes;
  QString reason;
  if (!ReadRegularFileHead(fileName, kJwsHeadBytes, bytes, reason)) return false;
  return jwsCheck(bytes, head);
}

void jwsDataClear(JwsContent& c) {
  c.JwsSen.clear();
  c.JwsEnko.clear();
  c.JwsTen.clear();
  c.JwsMoji.clear();
  c.JwsSolid.clear();
  c.JwsBlock.clear();
  c.JwsSunpou.clear();
}

bool jwsRead(const QByteArray& bytes, JwsContent& out, QString& reason) {
  out = JwsContent{};
  if (!jwsCheck(bytes, out.JwsHeader)) {
    reason = QStringLiteral("JWSファイルではありません（先頭が「JwsData.」ではないか、ヘッダーが足りません）");
    return false;
  }
  const uint32_t version = out.JwsHeader.JW_DATA_VERSION;
  JwsIn in(bytes);
  in.seek(kJwsHeadBytes);
  size_t objectAt = in.pos();
  auto broken = [&](const QString& why) {
    reason = QStringLiteral("%1（%2 バイト目）").arg(why).arg(objectAt);
    JwsContent empty;
    empty.JwsHeader = out.JwsHeader;
    out = std::move(empty);
    return false;
  };
  const QString cutShort = QStringLiteral("ファイルが途中で終わっています");

  // The count of top-level objects only tells the room of the lists, which grow as read.
  const uint32_t announced = in.count();
  if (!in.ok()) return broken(cutShort);
  if (announced > in.remaining() / kMinObjectBytes)
    return broken(QStringLiteral("要素の数 %1 が残りのバイト数に収まりません").arg(announced));

  TJWWList classes;
  int32_t counter = 1;
  // The block definitions read, each with the entities it was given.
  std::vector<CDataList> definitions;
  std::vector<JwwEntity> entities;
  bool inside = false;
  int64_t read = 0, expected = 0;
  // A definition followed by fewer entities than it announced owns only those.
  auto closeDefinition = [&] {
    if (inside && !definitions.empty() && read < expected) definitions.back().Count = static_cast<int32_t>(read);
    inside = false;
  };

  while (in.remaining() > 0) {
    objectAt = in.pos();
    const uint16_t tag = in.u16();
    if (!in.ok()) return broken(cutShort);
    if (tag == 0) break;
    int32_t number = 0;
    if (tag == 0xFFFF) {
      in.u16();  // schema
      const uint16_t length = in.u16();
      const QByteArray name = in.chars(length);
      if (!in.ok()) return broken(cutShort);
      classes.AddItem(counter, name);
      number = counter++;
    } else if (tag == 0x7FFF) {
      number = static_cast<int32_t>(in.u32() & 0x7FFFFFFFu);
      if (!in.ok()) return broken(cutShort);
    } else if (tag & 0x8000) {
      number = tag & 0x7FFF;
    } else {
      continue;  // a reference to an object read before carries no data
    }
    const NoList cls = classes.GetNoByItem(number);
    const JwsClass kind = ClassOf(cls.CDataString);
    // Data of a class the reader does not know has a length it cannot tell: what follows cannot
    // be found, so the reading ends with what it has.
    if (kind == JwsClass::None) break;
    if (inside && read >= expected) inside = false;

    if (kind == JwsClass::List) {
      closeDefinition();
      CDataList list;
      jww_fields::ListFieldsBeforeCount(in, list, version);
      const uint32_t n = in.count();
      if (!in.ok()) return broken(cutShort);
      if (n > in.remaining() / kMinObjectBytes || n > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
        return broken(QStringLiteral("ブロック定義の要素の数 %1 が残りのバイト数に収まりません").arg(n));
      list.Count = static_cast<int32_t>(n);
      definitions.push_back(list);
      inside = true;
      read = 0;
      expected = n;
    } else {
      JwwEntity e;
      switch (kind) {
        case JwsClass::Sen: e = CDataSen{}; break;
        case JwsClass::Enko: e = CDataEnko{}; break;
        case JwsClass::Ten: e = CDataTen{}; break;
        case JwsClass::Moji: e = CDataMoji{}; break;
        case JwsClass::Sunpou: e = CDataSunpou{}; break;
        case JwsClass::Solid: e = CDataSolid{}; break;
        default: e = CDataBlock{}; break;
      }
      jww_fields::EntityFields(in, e, version);
      if (!in.ok()) return broken(cutShort);
      if (inside) {
        entities.push_back(std::move(e));
        ++read;
      } else {
        std::visit(
            [&](auto& d) {
              using T = std::decay_t<decltype(d)>;
              if constexpr (std::is_same_v<T, CDataSen>) out.JwsSen.push_back(std::move(d));
              else if constexpr (std::is_same_v<T, CDataEnko>) out.JwsEnko.push_back(std::move(d));
              else if constexpr (std::is_same_v<T, CDataTen>) out.JwsTen.push_back(std::move(d));
              else if constexpr (std::is_same_v<T, CDataMoji>) out.JwsMoji.push_back(std::move(d));
              else if constexpr (std::is_same_v<T, CDataSunpou>) out.JwsSunpou.push_back(std::move(d));
              else if constexpr (std::is_same_v<T, CDataSolid>) out.JwsSolid.push_back(std::move(d));
              else out.JwsBlock.push_back(std::move(d));
            },
            e);
      }
    }
    ++counter;  // every object of a known class takes a number too
  }
  closeDefinition();
  for (const CDataList& d : definitions) out.JwsBlockList.AddBlockList(d);
  for (JwwEntity& e : entities) out.JwsBlockList.AddDataList(std::move(e));
  return true;
}

bool jwsRead(const QString& fileName, JwsContent& out, QString& reason) {
  QByteArray bytes;
  if (!ReadRegularFile(fileName, kMaxShapeFileBytes, bytes, reason)) {
    out = JwsContent{};
    reason = QStringLiteral("%1: %2").arg(QFileInfo(fileName).fileName(), reason);
    return false;
  }
  if (jwsRead(bytes, out, reason)) return true;
  reason = QStringLiteral("%1: %2").arg(QFileInfo(fileName).fileName(), reason);
  return false;
}

}  // namespace kelvo
