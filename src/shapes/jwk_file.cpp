// Reading a Jw_cad shape library (".jwk"): two header blocks, the counts as text, then lines,
// arcs, points and texts with single-precision lengths and a pool of their strings.
#include "shapes/shape_loader.h"

#include "platform/binary_stream.h"
#include "platform/charset.h"
#include "platform/tokenizer.h"
#include "geometry/point_angle.h"

#include <QLocale>

#include <cmath>

namespace kelvo {

namespace {

// Decodes a shape library from memory into the loader's element list, string list and bounding
// box. LoadJwk first has ParseHeader read the counts and checks the total size against them, and
// only then changes the loader's data. The strings are cut from the pool at the end of the data
// before the elements are read, so each text can be given its index. One reader then runs through
// lines, arcs, points and texts in file order, dividing lengths by the header's scale.
constexpr size_t kHeaderBytes = 400;
// These must equal the bytes each loop below reads, or every later record shifts. A line is four
// floats, four single bytes and one 16-bit value: 16 + 4 + 2 = 22.
constexpr uint64_t kLineBytes = 22, kArcBytes = 32, kPointBytes = 12, kTextBytes = 24;

// A file's floats can be NaN or infinite, and dividing by a tiny scale can overflow too.
bool Finite(std::initializer_list<double> v) {
  for (double x : v)
    if (!std::isfinite(x)) return false;
  return true;
}

// The header's fields: the counts, the three values kept, the pool size and the scale.
struct JwkHeader {
  int32_t lines = 0, arcs = 0, points = 0, texts = 0, pool = 0;
  double za_x = 0, za_y = 0, bairitsu = 0, scale = 1;
};

// Parses the text of the second header block; false with the reason when a field is no number.
bool ParseHeader(const QByteArray& block, JwkHeader& h, QString& why) {
  // The text ends at the first NUL; without one the whole block is parsed.
  const qsizetype nul = block.indexOf('\0');
  QString rest = FromCp932(nul >= 0 ? block.left(nul) : block);
  QString fields[9];
  for (QString& f : fields) CutToken(rest, QStringLiteral(","), f);
  // Only the pool size and the scale may be blank, standing for 0 and 1; a blank in any earlier
  // field fails the header.
  if (fields[7].trimmed().isEmpty()) fields[7] = QStringLiteral("0");
  if (fields[8].trimmed().isEmpty()) fields[8] = QStringLiteral("1");
  // The C locale reads a point as the decimal sign whatever the user's regional settings.
  const QLocale c = QLocale::c();
  bool ok = true;
  auto integer = [&](int i, int32_t& out) {
    bool good = false;
    out = c.toInt(fields[i].trimmed(), &good);
    // Only the first bad field sets the reason; later ones are still parsed but do not overwrite
    // it.
    if (!good && ok) {
      why = QStringLiteral("ヘッダーの %1 番目の値「%2」が整数ではありません").arg(i + 1).arg(fields[i]);
      ok = false;
    }
  };
  auto real = [&](int i, double& out) {
    bool good = false;
    out = c.toDouble(fields[i].trimmed(), &good);
    if (!good && ok) {
      why = QStringLiteral("ヘッダーの %1 番目の値「%2」が数ではありません").arg(i + 1).arg(fields[i]);
      ok = false;
    }
  };
  integer(0, h.lines);
  integer(1, h.arcs);
  integer(2, h.points);
  integer(3, h.texts);
  real(4, h.za_x);
  real(5, h.za_y);
  real(6, h.bairitsu);
  integer(7, h.pool);
  // A scale that is no positive number would divide every length by zero or turn it over.
  bool good = false;
  h.scale = c.toDouble(fields[8].trimmed(), &good);
  if (!good || !std::isfinite(h.scale) || !(h.scale > 0)) h.scale = 1;
  // A negative count would turn into a huge number when LoadJwk widens it to unsigned.
  if (ok && (h.lines < 0 || h.arcs < 0 || h.points < 0 || h.texts < 0 || h.pool < 0)) {
    why = QStringLiteral("ヘッダーに負の個数があります");
    ok = false;
  }
  return ok;
}

}  // namespace

bool TjwZukeiData::jwkopen(const QString& filenamae, int) {
  QByteArray bytes;
  if (!readFile(filenamae, bytes)) return false;
  return LoadJwk(bytes);
}

bool TjwZukeiData::LoadJwk(const QByteArray& bytes) {
  OpenError.clear();
  // Both header blocks must be there before the second is cut out below.
  if (static_cast<size_t>(bytes.size()) < kHeaderBytes)
    return refuse(QStringLiteral("JWKファイルのヘッダーが足りません（%1 バイト）").arg(bytes.size()));
  JwkHeader h;
  QString why;
  if (!ParseHeader(bytes.mid(200, 200), h, why)) return refuse(why);
  // Summed in 64 bits because a large count times its record size overflows 32. For 10 lines, 2
  // arcs, 1 point, 3 texts and a pool of 20: 400 + 220 + 64 + 12 + 72 + 20 = 788 bytes. Surplus
  // bytes at the end are accepted.
  const uint64_t need = kHeaderBytes + kLineBytes * uint64_t(h.lines) + kArcBytes * uint64_t(h.arcs) +
                        kPointBytes * uint64_t(h.points) + kTextBytes * uint64_t(h.texts) + uint64_t(h.pool);
  if (need > static_cast<uint64_t>(bytes.size()))
    return refuse(QStringLiteral("JWKファイルが途中で終わっています（%1 バイトのところ %2 バイト）")
                      .arg(need)
                      .arg(bytes.size()));

  std::copy_n(bytes.constData(), 200, buff1.begin());
  std::copy_n(bytes.constData() + 200, 200, buff2.begin());
  Sen_kazu = h.lines, En_kazu = h.arcs, Ten_kazu = h.points, Mozi_kazu = h.texts, allmozi = h.pool;
  za_x = h.za_x, za_y = h.za_y, Bairitsu = h.bairitsu;
  Scale_Bunbo = h.scale;
  MaeGrupe_Scale.fill(h.scale);
  const double d = h.scale;

  BinaryReader r(bytes);
  r.seek(kHeaderBytes);
  const size_t textsAt = kHeaderBytes + kLineBytes * h.lines + kArcBytes * h.arcs + kPointBytes * h.points;
  const size_t poolAt = textsAt + kTextBytes * h.texts;

  // The pool: one string per text, each ending at a NUL; texts the pool runs short of get none.
  const QByteArray pool = bytes.mid(static_cast<qsizetype>(poolAt), h.pool);
  // The list may already hold strings, so text i finds its own at firstString + i.
  const qsizetype firstString = JwkStrList2.size();
  qsizetype at = 0;
  for (int32_t i = 0; i < h.texts; ++i) {
    // An empty string is still appended, since one missing entry would shift the index of every
    // text after it.
    if (at >= pool.size()) {
      JwkStrList2.append(QString());
      continue;
    }
    qsizetype end = pool.indexOf('\0', at);
    // The last string may lack its NUL and then runs to the end of the pool.
    if (end < 0) end = pool.size();
    JwkStrList2.append(FromCp932(pool.mid(at, end - at)));
    // Steps over the NUL: after "AB" at 0 the next string starts at 3. Two NULs in a row give an
    // empty string.
    at = end + 1;
  }

  LAll_Data.reserve(LAll_Data.size() + size_t(h.lines) + h.arcs + h.points + h.texts);
  auto head = [](Rdata& e, ZuDrawType kind, uint8_t packed) {
    e.ztyp = kind;
    e.glp = GroupOfByte(packed);
    e.lay = LayerOfByte(packed);
  };
  for (int32_t i = 0; i < h.lines; ++i) {
    Rdata e;
    // The order of the reads is the file layout; declarators in one declaration are evaluated left
    // to right, so they may share a line.
    const double x1 = r.f32(), y1 = r.f32(), x2 = r.f32(), y2 = r.f32();
    e.typ = r.u8();
    e.col = r.u8();
    head(e, DrSen, r.u8());
    e.sflg1 = r.u8();
    e.sflg2 = r.u16();
    e.x1 = x1 / d, e.y1 = y1 / d, e.x2 = x2 / d, e.y2 = y2 / d;
    // Skipped only after the whole record has been read, so the reader already stands at the next
    // one.
    if (!Finite({e.x1, e.y1, e.x2, e.y2})) continue;
    ExtendBoxBySegment(e.x1, e.y1, e.x2, e.y2);
    LAll_Data.push_back(e);
  }
  for (int32_t i = 0; i < h.arcs; ++i) {
    Rdata e;
    const double x = r.f32(), y = r.f32(), radius = r.f32();
    // Fixed-point values: 5000 becomes a flattening of 0.5, and an angle of 5898240 becomes 90
    // degrees.
    e.henpei = r.u16() / 10000.0;
    e.kaisikaku = r.i32() / 65536.0;
    e.syurokaku = r.i32() / 65536.0;
    e.katamuki = r.i32() / 65536.0;
    e.typ = r.u8();
    e.col = r.u8();
    head(e, Dren, r.u8());
    e.eflg1 = r.u8();
    e.eflg2 = r.u8();
    e.eflg3 = r.u8();
    e.ex1 = x / d, e.ey1 = y / d, e.r = radius / d;
    if (!Finite({e.ex1, e.ey1, e.r})) continue;
    ExtendBoxByArc(e.ex1, e.ey1, e.r, e.kaisikaku, e.syurokaku, e.henpei, e.katamuki);
    LAll_Data.push_back(e);
  }
  for (int32_t i = 0; i < h.points; ++i) {
    Rdata e;
    const double x = r.f32(), y = r.f32();
    // Here the group and layer byte comes before the colour, the reverse of lines and arcs.
    head(e, DrTen, r.u8());
    e.col = r.u8();
    e.tflg1 = r.u8();
    e.tflg2 = r.u8();
    e.tx1 = x / d, e.ty1 = y / d;
    if (!Finite({e.tx1, e.ty1})) continue;
    LAll_Data.push_back(e);  // points take no part in the box
  }
  for (int32_t i = 0; i < h.texts; ++i) {
    Rdata e;
    const double x1 = r.f32(), y1 = r.f32(), x2 = r.f32(), y2 = r.f32();
    // These four bytes go unused but count towards the 24 of the record.
    r.skip(4);
    const uint8_t no = r.u8();
    head(e, DrMozi, r.u8());
    // 34 becomes 32, the mark moji_add sets for vertical text; any other value becomes 0.
    e.y_t = r.u16() == 34 ? 32 : 0;
    e.no = no;
    e.col = no;
    e.mx1 = x1 / d, e.my1 = y1 / d, e.mx2 = x2 / d, e.my2 = y2 / d;
    // The style must lie inside the style table. A dropped text leaves its string unused in the
    // list, so the other indexes stay right.
    if (no >= kTextStyles || !Finite({e.mx1, e.my1, e.mx2, e.my2})) continue;
    // The file's angle is derived from the two ends; coinciding ends give 0, and negative results
    // are brought into 0 to 360.
    double a = std::atan2(e.my2 - e.my1, e.mx2 - e.mx1) * kRadToDeg;
    if (a < 0) a += 360;
    e.kakudo = a;
    e.s = static_cast<int32_t>(firstString + i);
    e.futosa = 1;
    e.f_no = 1;
    // A text widens the box by one unit beyond its ends on each side.
    ExtendBoxBySegment(e.mx1 - 1, e.my1 - 1, e.mx2 + 1, e.my2 + 1);
    LAll_Data.push_back(e);
  }
  // Taken from the list and not from the header's counts, because records with unusable values
  // were dropped.
  All_Kazu = static_cast<int32_t>(LAll_Data.size());
  WidenBox();
  return true;
}

}  // namespace kelvo
