// Writes JWW records as a JWW file: the header, the main list grouped by class with class records
// and class references, the block definitions and the bundled images.
#include "files/jww_archive.h"
#include "files/jww_fields.h"
#include "platform/binary_stream.h"

#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <array>

namespace kelvo {

namespace {

using jww_fields::kBigClassTagBit;
using jww_fields::kBigObjectTag;
using jww_fields::kClassTagBit;
using jww_fields::kNewClassTag;

// The main count is written as a word below this, else 0xFFFF and a dword.
constexpr uint32_t kMainCountWordLimit = 32768;

// Fields go to a BinaryWriter; a string too long for the format stops the write.
class ArchiveOut {
 public:
  void u8(const uint8_t& v) { w_.u8(v); }
  void u16(const uint16_t& v) { w_.u16(v); }
  void u32(const uint32_t& v) { w_.u32(v); }
  void f64(const double& v) { w_.f64(v); }
  void wordAsU32(const uint32_t& v) { w_.u16(static_cast<uint16_t>(v)); }
  void str(const QByteArray& s) {
    const qsizetype n = s.size();
    if (n > kJwwMaxStringBytes) {
      if (error_.isEmpty())
        error_ = QStringLiteral("a text of %1 bytes is longer than a JWW file can hold (%2 bytes)")
                     .arg(n)
                     .arg(kJwwMaxStringBytes);
      return;
    }
    if (n < 0xFF) {
      w_.u8(static_cast<uint8_t>(n));
    } else {
      w_.u8(0xFF);
      w_.u16(static_cast<uint16_t>(n));
    }
    w_.bytes(s);
  }
  // The count form: a word below 0xFFFF, else 0xFFFF and a dword.
  void count(uint32_t n) {
    if (n < 0xFFFF) {
      w_.u16(static_cast<uint16_t>(n));
    } else {
      w_.u16(0xFFFF);
      w_.u32(n);
    }
  }
  void fail(const QString& why) {
    if (error_.isEmpty()) error_ = why;
  }
  const QString& error() const { return error_; }
  BinaryWriter& writer() { return w_; }

 private:
  BinaryWriter w_;
  QString error_;
};

// The object list state: one index counter, and per class whether its record was written.
class ObjectWriter {
 public:
  ObjectWriter(ArchiveOut& out, uint32_t version) : out_(out), version_(version) {}

  // The tag of the next object of a class: the class record the first time, later a reference.
  void tag(int cls) {
    uint32_t& index = classIndex_[static_cast<size_t>(cls)];
    if (index == 0) {
      index = counter_++;
      const QByteArray n(jww_fields::kClassNames[cls]);
      out_.u16(kNewClassTag);
      out_.u16(static_cast<uint16_t>(version_ & 0xFFFF));
      out_.u16(static_cast<uint16_t>(n.size()));
      out_.writer().bytes(n);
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
  void entities(const std::vector<T>& list) {
    for (const T& d : list) object(d);
  }
  void definition(const CDataList& d) {
    tag(jww_fields::kListClassCode);
    jww_fields::ListFieldsBeforeCount(out_, d, version_);
    out_.count(static_cast<uint32_t>(d.Count));
    ++counter_;
  }

 private:
  ArchiveOut& out_;
  uint32_t version_;
  uint32_t counter_ = 1;
  std::array<uint32_t, jww_fields::kClassCount> classIndex_{};  // 0: no class record written yet
};

// The definitions must account for exactly the entities of the block list, each Count >= 0.
QString CheckBlockList(const TJWWBlockList& blocks) {
  int64_t sum = 0;
  for (const CDataList& d : blocks.BlockList()) {
    if (d.Count < 0) return QStringLiteral("block definition %1 has a negative entity count").arg(d.m_nNumber);
    sum += d.Count;
  }
  if (sum != static_cast<int64_t>(blocks.DataList().size()))
    return QStringLiteral("the block definitions count %1 entities but hold %2").arg(sum).arg(blocks.DataList().size());
  return QString();
}

}  // namespace

JwwEncodeResult EncodeJwwArchive(const JwwArchive& data) {
  JwwEncodeResult result;
  if (const QString bad = CheckBlockList(data.JwwBlockList); !bad.isEmpty()) {
    result.error = bad;
    return result;
  }
  for (const CDataBundleImage& image : data.JwwBundleImage) {
    if (image.m_nSize != static_cast<uint64_t>(image.m_bImage.size())) {
      result.error = QStringLiteral("an image's size (%1) differs from its %2 bytes")
                         .arg(image.m_nSize)
                         .arg(image.m_bImage.size());
      return result;
    }
  }

  const uint32_t version = std::max(data.JWWHd.JW_DATA_VERSION, kJwwWriteVersion);
  ArchiveOut out;
  out.writer().bytes(kJwwSignature, 8);
  out.u32(version);
  jww_fields::HeaderFields(out, data.JWWHd, version);

  const uint64_t n = uint64_t{data.JwwSen.size()} + data.JwwEnko.size() + data.JwwTen.size() +
                     data.JwwMoji.size() + data.JwwSunpou.size() + data.JwwSolid.size() + data.JwwBlock.size();
  if (n > 0xFFFFFFFFu) {
    result.error = QStringLiteral("%1 entities are more than a JWW file can hold").arg(n);
    return result;
  }
  if (n < kMainCountWordLimit) {
    out.u16(static_cast<uint16_t>(n));
  } else {
    out.u16(0xFFFF);
    out.u32(static_cast<uint32_t>(n));
  }
  ObjectWriter objects(out, version);
  objects.entities(data.JwwSen);
  objects.entities(data.JwwEnko);
  objects.entities(data.JwwTen);
  objects.entities(data.JwwMoji);
  objects.entities(data.JwwSunpou);
  objects.entities(data.JwwSolid);
  objects.entities(data.JwwBlock);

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
    out.writer().bytes(image.m_bImage);
  }

  if (!out.error().isEmpty()) {
    result.error = out.error();
    return result;
  }
  result.bytes = out.writer().data();
  return result;
}

bool jwwWrite(const QString& FileName, JwwArchive& data, QString* error) {
  auto fail = [&](const QString& why) {
    if (error) *error = QStringLiteral("%1: %2").arg(QFileInfo(FileName).fileName(), why);
    return false;
  };
  if (data.JWWHd.JW_DATA_VERSION < kJwwWriteVersion) data.JWWHd.JW_DATA_VERSION = kJwwWriteVersion;
  const JwwEncodeResult encoded = EncodeJwwArchive(data);
  if (!encoded.ok()) return fail(encoded.error);
  QSaveFile file(FileName);
  if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
  if (file.write(encoded.bytes) != encoded.bytes.size()) return fail(file.errorString());
  if (!file.commit()) return fail(file.errorString());
  jwwDataClear(data);
  if (error) error->clear();
  return true;
}

}  // namespace kelvo
