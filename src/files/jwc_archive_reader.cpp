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
  // A text that fills its whole space has no NUL and is returned complete, which is how a layer
  // name of eight bytes comes through.
  const qsizetype nul = block.indexOf('\0');
  return nul < 0 ? block : block.left(nul);
}

// A name entry up to its first NUL or its end.

bool Finite(std::initializer_list<float> values) {
  for (const float v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// Reads one file once, front to back. The sections have no markers, so each method must leave `r_`
// exactly where the next one starts, and the first failure puts its reason in `error_` and ends
// the run.
class Reader {
 public:
  Reader(const QByteArray& bytes, const QString& fileName) : bytes_(bytes), r_(bytes), fileName_(fileName) {}

  // The archive is handed over only when every section was read, so a caller gets no half-filled
  // one.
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
  // Returns false so that a check can record its reason and leave in one statement.
  bool fail(const QString& why) {
    error_ = why;
    return false;
  }
  bool endsEarly(const QString& where) {
    return fail(QStringLiteral("ファイルが途中で終わっています（%2 バイト）、場所：%1").arg(where).arg(bytes_.size()));
  }
  // Checks that `count` records of `size` bytes are present before any is read.
  bool checkCount(int64_t count, int size, const QString& what) {
    // The sign is tested before the cast below, where -1 would turn into a huge unsigned count.
    // Passing this test also bounds the resize that follows by the bytes left in the file: 1000
    // line records need 22000 of them.
    if (count < 0) return fail(QStringLiteral("%1の数が負です（%2）").arg(what).arg(count));
    if (!r_.canHold(static_cast<uint64_t>(count), static_cast<uint64_t>(size))) {
      return fail(QStringLiteral("%2の数 %1 は残りの %3 バイトに収まりません")
                      .arg(count)
                      .arg(what)
                      .arg(bytes_.size() - static_cast<qsizetype>(r_.pos())));
    }
    return true;
  }

  bool read(JwcArchive& a) {
    if (!bytes_.startsWith(kJwcSignature)) {
      return fail(QStringLiteral("このファイルは,jw_cadﾃﾞ-ﾀ-ファイルではありません！"));
    }
    // The 800 header bytes must be there before byte 22 and the four blocks are taken by position.
    if (bytes_.size() < 4 * kJwcBlockBytes) return endsEarly(QStringLiteral("ヘッダー"));
    const QByteArray block1 = bytes_.left(kJwcBlockBytes);
    a.seisu_zisu = block1.at(22) == 'f';
    // The block is cut at its first NUL before the 40 leading characters are skipped, so the
    // padding behind the comment does not come along.
    a.comment = BlockText(block1).mid(40, 104);
    for (int block = 2; block <= 4; ++block) {
      // Block n starts at (n - 1) * 200, so block 3 is taken from byte 400.
      const QByteArray text = BlockText(bytes_.mid((block - 1) * kJwcBlockBytes, kJwcBlockBytes));
      if (!jwc_fields::HederYomuBlock(block, text, a.header, error_)) return false;
    }
    // The blocks were taken from `bytes_` directly, so the reader still has to be moved past them.
    r_.seek(4 * kJwcBlockBytes);
    // From here to write_lay the order is the file's layout. It takes 1621 bytes with float32
    // scales, which puts the first record at 2421, and 32 fewer with uint16 scales.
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
    // One test covers all the reads since the seek; the values are not used before it.
    if (!r_.ok()) return endsEarly(QStringLiteral("固定部"));
    for (int g = 0; g < 16; ++g) {
      if (!std::isfinite(a.layg_scale[g])) return fail(QStringLiteral("グループ %1 の縮尺が数値ではありません").arg(g));
    }
    const JwcHeader& h = a.header;
    // The order follows the file, and readPool also needs the number of text records that
    // readRecords has set up.
    return readRecords(a, h) && readPool(a, h) && readPoints(a, h) && readNames(a);
  }

  bool readRecords(JwcArchive& a, const JwcHeader& h) {
    // A double holds every 32-bit integer exactly, so the count comes back unchanged.
    const int64_t sen = static_cast<int64_t>(h.b2[jwc_b2::sen_kazu]);
    if (!checkCount(sen, kJwcSenBytes, QStringLiteral("線の記録"))) return false;
    a.Lsen.resize(static_cast<size_t>(sen));
    for (RjwSen& s : a.Lsen) {
      // Operands of the comma operator run left to right, so the reads keep the byte order of the
      // record.
      s.x1 = r_.f32(), s.y1 = r_.f32(), s.x2 = r_.f32(), s.y2 = r_.f32();
      s.typ = r_.u8(), s.col = r_.u8(), s.gl = r_.u8(), s.sflg1 = r_.u8();
      s.sflg2 = r_.u16();
      if (!Finite({s.x1, s.y1, s.x2, s.y2})) return nonFinite(QStringLiteral("線"), &s - a.Lsen.data());
    }
    const int64_t enko = static_cast<int64_t>(h.b2[jwc_b2::enco_kazu]);
    if (!checkCount(enko, kJwcEnkoBytes, QStringLiteral("円弧の記録"))) return false;
    a.Lenko.resize(static_cast<size_t>(enko));
    for (RjwEnko& e : a.Lenko) {
      e.x = r_.f32(), e.y = r_.f32(), e.r = r_.f32();
      e.henpei = r_.u16();
      e.kaisikaku = r_.i32(), e.syurokaku = r_.i32(), e.katamuki = r_.i32();
      e.typ = r_.u8(), e.col = r_.u8(), e.gl = r_.u8();
      e.eflg1 = r_.u8(), e.eflg2 = r_.u8(), e.eflg3 = r_.u8();
      // Flattening and angles are integers and cannot be NaN or infinite, so only the three floats
      // are tested.
      if (!Finite({e.x, e.y, e.r})) return nonFinite(QStringLiteral("円弧"), &e - a.Lenko.data());
    }
    const int64_t mozi = static_cast<int64_t>(h.b2[jwc_b2::mozi_kazu]);
    if (!checkCount(mozi, kJwcMoziBytes, QStringLiteral("文字の記録"))) return false;
    a.Lmoziretu.resize(static_cast<size_t>(mozi));
    for (RjwMozi& m : a.Lmoziretu) {
      m.x1 = r_.f32(), m.y1 = r_.f32(), m.x2 = r_.f32(), m.y2 = r_.f32();
      m.offset = r_.u32();
      m.kind = r_.u8(), m.gl = r_.u8(), m.y_t = r_.u8(), m.mflg1 = r_.u8();
      if (!Finite({m.x1, m.y1, m.x2, m.y2})) return nonFinite(QStringLiteral("文字"), &m - a.Lmoziretu.data());
    }
    return r_.ok() || endsEarly(QStringLiteral("要素の記録"));
  }

  // `i` counts from 0, the message from 1.
  bool nonFinite(const QString& what, ptrdiff_t i) {
    return fail(QStringLiteral("%1の %2 番目の記録に数値でない値があります").arg(what).arg(i + 1));
  }

  // Only the distance between the two addresses is used, as the size of the pool; the pool itself
  // starts where the text records end. Addresses 0000:0000 and 0000:012A mean 298 bytes.
  bool readPool(JwcArchive& a, const JwcHeader& h) {
    const std::optional<int64_t> first = ReadJwcPoolAddress(h.mozifirst_addres);
    const std::optional<int64_t> last = ReadJwcPoolAddress(h.mozilast_addres);
    if (!first || !last) {
      return fail(QStringLiteral("文字列領域の位置「%1」「%2」が位置として読めません")
                      .arg(QString::fromLatin1(h.mozifirst_addres), QString::fromLatin1(h.mozilast_addres)));
    }
    const int64_t allmozi = *last - *first;
    if (allmozi < 0) return fail(QStringLiteral("文字列領域の終わりが始まりより前にあります"));
    if (!r_.canHold(static_cast<uint64_t>(allmozi), 1)) {
      return fail(QStringLiteral("%1 バイトの文字列領域がファイルの終わりを越えています").arg(allmozi));
    }
    // The whole pool is taken at once, so the points are found right behind it even when bytes
    // remain after the last text used.
    const QByteArray pool = r_.bytes(static_cast<size_t>(allmozi));
    const qsizetype count = static_cast<qsizetype>(a.Lmoziretu.size());
    a.JwStringList.reserve(count);
    qsizetype at = 0;
    for (qsizetype i = 0; i < count; ++i) {
      // Texts are matched to records by order. In a pool of "AB", NUL, "C", record 0 gets AB and
      // record 1 gets C up to the end; a third record would fail here.
      if (at >= pool.size()) {
        return fail(QStringLiteral("文字列領域には文字の記録 %2 個のうち %1 個分の文字列しかありません").arg(i).arg(count));
      }
      qsizetype nul = pool.indexOf('\0', at);
      if (nul < 0) nul = pool.size();  // the last text may end with the pool
      a.JwStringList.append(FromCp932(pool.mid(at, nul - at)));
      // Steps over the NUL, so two NULs in a row give an empty text and the records behind it keep
      // their own.
      at = nul + 1;
    }
    return true;
  }

  bool readPoints(JwcArchive& a, const JwcHeader& h) {
    const int64_t ten = static_cast<int64_t>(h.b2[jwc_b2::ziten_kazu]);
    if (!checkCount(ten, kJwcTenBytes, QStringLiteral("点の記録"))) return false;
    a.Lten.resize(static_cast<size_t>(ten));
    for (RjwTen& t : a.Lten) {
      t.x = r_.f32(), t.y = r_.f32();
      t.gl = r_.u8(), t.col = r_.u8(), t.tflg1 = r_.u8(), t.tflg2 = r_.u8();
      if (!Finite({t.x, t.y})) return nonFinite(QStringLiteral("点"), &t - a.Lten.data());
    }
    return r_.ok() || endsEarly(QStringLiteral("点の記録"));
  }

  bool readNames(JwcArchive& a) {
    // The names take 256 * 8 + 16 * 16 = 2304 bytes. Whatever follows them is not looked at.
    if (r_.remaining() < static_cast<size_t>(kJwcNamesBytes)) return endsEarly(QStringLiteral("レイヤ名とグループ名"));
    for (QByteArray& name : a.layerNames) name = BlockText(r_.bytes(kJwcLayerNameBytes));
    for (QByteArray& name : a.groupNames) name = BlockText(r_.bytes(kJwcGroupNameBytes));
    return r_.ok() || endsEarly(QStringLiteral("レイヤ名とグループ名"));
  }

  // A reference, so the caller's array must outlive the Reader; ReadJwcArchive builds and runs it
  // in one expression.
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
