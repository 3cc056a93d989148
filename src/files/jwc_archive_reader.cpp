// Reading JWC files into JwcArchive: the header blocks, the fixed part in both scale forms, the
// records, the text pool and the names, each checked against the bytes present.
#include "files/jwc_archive.h"
#include "files/jwc_header_fields.h"

#include "platform/binary_stream.h"
#include "platform/charset.h"

#include <QFileInfo>

#include <cmath>

namespace kelvo {

namespace {

// The bytes of a block up to its first NUL.
QByteArray BlockText(const QByteArray& block) {
  const qsizetype nul = block.indexOf('\0');
  return nul < 0 ? block : block.left(nul);
}

// A name entry up to its first NUL or its end.
QString NameEntry(const QByteArray& entry) { return FromCp932(BlockText(entry)); }

bool Finite(std::initializer_list<float> values) {
  for (const float v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

class Reader {
 public:
  Reader(const QByteArray& bytes, const QString& fileName) : bytes_(bytes), r_(bytes), fileName_(fileName) {}

  JwcReadResult run() {
    JwcReadResult result;
    JwcArchive a;
    if (!read(a)) {
      result.error = QStringLiteral("%1: %2").arg(QFileInfo(fileName_).fileName(), error_);
      return result;
    }
    result.archive = std::move(a);
    return result;
  }

 private:
  bool fail(const QString& why) {
    error_ = why;
    return false;
  }
  bool endsEarly(const char* where) {
    return fail(QStringLiteral("the file ends early, in %1 (after %2 bytes)").arg(QLatin1String(where)).arg(bytes_.size()));
  }
  // Checks that `count` records of `size` bytes are present before any is read.
  bool checkCount(int64_t count, int size, const char* what) {
    if (count < 0) return fail(QStringLiteral("a negative count of %1 (%2)").arg(QLatin1String(what)).arg(count));
    if (!r_.canHold(static_cast<uint64_t>(count), static_cast<uint64_t>(size))) {
      return fail(QStringLiteral("%1 %2 announced, more than the remaining %3 bytes hold")
                      .arg(count)
                      .arg(QLatin1String(what))
                      .arg(bytes_.size() - static_cast<qsizetype>(r_.pos())));
    }
    return true;
  }

  bool read(JwcArchive& a) {
    if (!bytes_.startsWith(kJwcSignature)) {
      return fail(QStringLiteral("このファイルは,jw_cadﾃﾞ-ﾀ-ファイルではありません！"));
    }
    if (bytes_.size() < 4 * kJwcBlockBytes) return endsEarly("the header");
    const QByteArray block1 = bytes_.left(kJwcBlockBytes);
    a.seisu_zisu = block1.at(22) == 'f';
    a.comment = FromCp932(BlockText(block1).mid(40, 104));
    for (int block = 2; block <= 4; ++block) {
      const QByteArray text = BlockText(bytes_.mid((block - 1) * kJwcBlockBytes, kJwcBlockBytes));
      if (!jwc_fields::HederYomuBlock(block, text, a.header, error_)) return false;
    }
    r_.seek(4 * kJwcBlockBytes);
    for (float& v : a.kaso_x) v = r_.f32();
    for (float& v : a.kaso_y) v = r_.f32();
    for (uint8_t& v : a.kaso_lay) v = r_.u8();
    for (uint16_t& v : a.mozipen_no) v = r_.u16();
    for (uint16_t& v : a.mozi_haba) v = r_.u16();
    for (uint16_t& v : a.mozi_height) v = r_.u16();
    for (int16_t& v : a.mozi_pictch) v = r_.i16();
    for (float& v : a.layg_scale) v = a.seisu_zisu ? r_.f32() : static_cast<float>(r_.u16());
    for (uint8_t& v : a.sachi_layg) v = r_.u8();
    for (uint8_t& v : a.sachi_lay) v = r_.u8();
    for (uint8_t& v : a.view_layg) v = r_.u8();
    for (uint8_t& v : a.view_lay) v = r_.u8();
    for (uint8_t& v : a.write_lay) v = r_.u8();
    if (!r_.ok()) return endsEarly("the fixed part");
    for (int g = 0; g < 16; ++g) {
      if (!std::isfinite(a.layg_scale[g])) return fail(QStringLiteral("the scale of group %1 is no number").arg(g));
    }
    const JwcHeader& h = a.header;
    return readRecords(a, h) && readPool(a, h) && readPoints(a, h) && readNames(a);
  }

  bool readRecords(JwcArchive& a, const JwcHeader& h) {
    const int64_t sen = static_cast<int64_t>(h.b2[jwc_b2::sen_kazu]);
    if (!checkCount(sen, kJwcSenBytes, "line records")) return false;
    a.Lsen.resize(static_cast<size_t>(sen));
    for (RjwSen& s : a.Lsen) {
      s.x1 = r_.f32(), s.y1 = r_.f32(), s.x2 = r_.f32(), s.y2 = r_.f32();
      s.typ = r_.u8(), s.col = r_.u8(), s.gl = r_.u8(), s.sflg1 = r_.u8();
      s.sflg2 = r_.u16();
      if (!Finite({s.x1, s.y1, s.x2, s.y2})) return nonFinite("line", &s - a.Lsen.data());
    }
    const int64_t enko = static_cast<int64_t>(h.b2[jwc_b2::enco_kazu]);
    if (!checkCount(enko, kJwcEnkoBytes, "arc records")) return false;
    a.Lenko.resize(static_cast<size_t>(enko));
    for (RjwEnko& e : a.Lenko) {
      e.x = r_.f32(), e.y = r_.f32(), e.r = r_.f32();
      e.henpei = r_.u16();
      e.kaisikaku = r_.i32(), e.syurokaku = r_.i32(), e.katamuki = r_.i32();
      e.typ = r_.u8(), e.col = r_.u8(), e.gl = r_.u8();
      e.eflg1 = r_.u8(), e.eflg2 = r_.u8(), e.eflg3 = r_.u8();
      if (!Finite({e.x, e.y, e.r})) return nonFinite("arc", &e - a.Lenko.data());
    }
    const int64_t mozi = static_cast<int64_t>(h.b2[jwc_b2::mozi_kazu]);
    if (!checkCount(mozi, kJwcMoziBytes, "text records")) return false;
    a.Lmoziretu.resize(static_cast<size_t>(mozi));
    for (RjwMozi& m : a.Lmoziretu) {
      m.x1 = r_.f32(), m.y1 = r_.f32(), m.x2 = r_.f32(), m.y2 = r_.f32();
      m.offset = r_.u32();
      m.kind = r_.u8(), m.gl = r_.u8(), m.y_t = r_.u8(), m.mflg1 = r_.u8();
      if (!Finite({m.x1, m.y1, m.x2, m.y2})) return nonFinite("text", &m - a.Lmoziretu.data());
    }
    return r_.ok() || endsEarly("the records");
  }

  bool nonFinite(const char* what, ptrdiff_t i) {
    return fail(QStringLiteral("%1 record %2 holds a value that is no number").arg(QLatin1String(what)).arg(i + 1));
  }

  bool readPool(JwcArchive& a, const JwcHeader& h) {
    const std::optional<int64_t> first = ReadJwcPoolAddress(h.mozifirst_addres);
    const std::optional<int64_t> last = ReadJwcPoolAddress(h.mozilast_addres);
    if (!first || !last) {
      return fail(QStringLiteral("the text pool addresses \"%1\" and \"%2\" are no addresses")
                      .arg(QString::fromLatin1(h.mozifirst_addres), QString::fromLatin1(h.mozilast_addres)));
    }
    const int64_t allmozi = *last - *first;
    if (allmozi < 0) return fail(QStringLiteral("the text pool ends before it begins"));
    if (!r_.canHold(static_cast<uint64_t>(allmozi), 1)) {
      return fail(QStringLiteral("the text pool of %1 bytes runs past the end of the file").arg(allmozi));
    }
    const QByteArray pool = r_.bytes(static_cast<size_t>(allmozi));
    const qsizetype count = static_cast<qsizetype>(a.Lmoziretu.size());
    a.JwStringList.reserve(count);
    qsizetype at = 0;
    for (qsizetype i = 0; i < count; ++i) {
      if (at >= pool.size()) {
        return fail(QStringLiteral("the text pool holds %1 of the %2 texts of the text records").arg(i).arg(count));
      }
      qsizetype nul = pool.indexOf('\0', at);
      if (nul < 0) nul = pool.size();  // the last text may end with the pool
      a.JwStringList.append(FromCp932(pool.mid(at, nul - at)));
      at = nul + 1;
    }
    return true;
  }

  bool readPoints(JwcArchive& a, const JwcHeader& h) {
    const int64_t ten = static_cast<int64_t>(h.b2[jwc_b2::ziten_kazu]);
    if (!checkCount(ten, kJwcTenBytes, "point records")) return false;
    a.Lten.resize(static_cast<size_t>(ten));
    for (RjwTen& t : a.Lten) {
      t.x = r_.f32(), t.y = r_.f32();
      t.gl = r_.u8(), t.col = r_.u8(), t.tflg1 = r_.u8(), t.tflg2 = r_.u8();
      if (!Finite({t.x, t.y})) return nonFinite("point", &t - a.Lten.data());
    }
    return r_.ok() || endsEarly("the point records");
  }

  bool readNames(JwcArchive& a) {
    if (r_.remaining() < static_cast<size_t>(kJwcNamesBytes)) return endsEarly("the layer and group names");
    for (QString& name : a.layerNames) name = NameEntry(r_.bytes(kJwcLayerNameBytes));
    for (QString& name : a.groupNames) name = NameEntry(r_.bytes(kJwcGroupNameBytes));
    return r_.ok() || endsEarly("the layer and group names");
  }

  const QByteArray& bytes_;
  BinaryReader r_;
  QString fileName_;
  QString error_;
};

}  // namespace

JwcReadResult ReadJwcArchive(const QByteArray& bytes, const QString& fileName) {
  return Reader(bytes, fileName).run();
}

}  // namespace kelvo
