// Writing a JwcArchive as the bytes of a JWC file: header blocks built from the field table, the
// fixed part with float32 scales, the records with their pool offsets, the pool and the names.
#include "files/jwc_archive.h"
#include "files/jwc_header_fields.h"

#include "platform/binary_stream.h"
#include "platform/charset.h"

namespace kelvo {

namespace {

// `text` cut to `size` bytes on a whole character, and before a NUL it holds.
QByteArray FieldText(const QByteArray& text, int size) {
  QByteArray b = CutCp932(text, size);
  const qsizetype nul = b.indexOf('\0');
  if (nul >= 0) b.truncate(nul);
  return b;
}

// A block: its text, a NUL, spaces to 200 bytes.
QByteArray Block(const QByteArray& text) {
  QByteArray b = text.left(kJwcBlockTextBytes);
  b += '\0';
  return b.leftJustified(kJwcBlockBytes, ' ');
}

// Header block 1: the 40 signature characters; the comment (at most 63 bytes, whole characters), a
// NUL and spaces to byte 103; then a space, a NUL and spaces.
QByteArray Block1(const QByteArray& comment) {
  QByteArray b(kJwcHeaderStart);
  b += FieldText(comment, kJwcCommentBytes);
  b += '\0';
  b = b.leftJustified(104, ' ');
  b += QByteArray(" \0", 2);
  return b.leftJustified(kJwcBlockBytes, ' ');
}

// A name entry of `size` bytes: whole characters, NUL padding (no terminator at full length).
QByteArray NameEntry(const QByteArray& name, int size) { return FieldText(name, size).leftJustified(size, '\0'); }

}  // namespace

QByteArray JwcPoolText(const QString& s) {
  QByteArray b = ToCp932(s);
  b.replace('\0', QByteArray());
  return b;
}

JwcEncodeResult EncodeJwcArchive(const JwcArchive& a) {
  JwcEncodeResult result;
  JwcHeader h = a.header;
  h.b2[jwc_b2::sen_kazu] = static_cast<double>(a.Lsen.size());
  h.b2[jwc_b2::enco_kazu] = static_cast<double>(a.Lenko.size());
  h.b2[jwc_b2::mozi_kazu] = static_cast<double>(a.Lmoziretu.size());
  h.b2[jwc_b2::ziten_kazu] = static_cast<double>(a.Lten.size());

  // The pool, and each text record's offset into it; record i owns pool text i.
  QByteArray pool;
  std::vector<uint32_t> offsets(a.Lmoziretu.size(), 0);
  for (size_t i = 0; i < a.Lmoziretu.size(); ++i) {
    offsets[i] = static_cast<uint32_t>(pool.size());
    if (i < static_cast<size_t>(a.JwStringList.size())) pool += JwcPoolText(a.JwStringList[static_cast<qsizetype>(i)]);
    pool += '\0';
    if (pool.size() > INT32_MAX / 2) {
      result.error = QStringLiteral("文字列領域が大きすぎてファイルに収まりません");
      return result;
    }
  }
  h.mozifirst_addres = JwcPoolAddress(0);
  h.mozilast_addres = JwcPoolAddress(static_cast<uint32_t>(pool.size()));

  QByteArray texts[3];
  for (int block = 2; block <= 4; ++block) {
    texts[block - 2] = jwc_fields::HederMakeBlock(block, h, result.error);
    if (!result.error.isEmpty()) return result;
  }

  BinaryWriter w;
  w.bytes(Block1(a.comment));
  for (const QByteArray& t : texts) w.bytes(Block(t));
  for (const float v : a.kaso_x) w.f32(v);
  for (const float v : a.kaso_y) w.f32(v);
  for (const uint8_t v : a.kaso_lay) w.u8(v);
  for (const uint16_t v : a.mozipen_no) w.u16(v);
  for (const uint16_t v : a.mozi_haba) w.u16(v);
  for (const uint16_t v : a.mozi_height) w.u16(v);
  for (const int16_t v : a.mozi_pictch) w.i16(v);
  for (const float v : a.layg_scale) w.f32(v);
  for (const uint8_t v : a.sachi_layg) w.u8(v);
  for (const uint8_t v : a.sachi_lay) w.u8(v);
  for (const uint8_t v : a.view_layg) w.u8(v);
  for (const uint8_t v : a.view_lay) w.u8(v);
  for (const uint8_t v : a.write_lay) w.u8(v);
  for (const RjwSen& s : a.Lsen) {
    w.f32(s.x1), w.f32(s.y1), w.f32(s.x2), w.f32(s.y2);
    w.u8(s.typ), w.u8(s.col), w.u8(s.gl), w.u8(s.sflg1);
    w.u16(s.sflg2);
  }
  for (const RjwEnko& e : a.Lenko) {
    w.f32(e.x), w.f32(e.y), w.f32(e.r);
    w.u16(e.henpei);
    w.i32(e.kaisikaku), w.i32(e.syurokaku), w.i32(e.katamuki);
    w.u8(e.typ), w.u8(e.col), w.u8(e.gl);
    w.u8(e.eflg1), w.u8(e.eflg2), w.u8(e.eflg3);
  }
  for (size_t i = 0; i < a.Lmoziretu.size(); ++i) {
    const RjwMozi& m = a.Lmoziretu[i];
    w.f32(m.x1), w.f32(m.y1), w.f32(m.x2), w.f32(m.y2);
    w.u32(offsets[i]);
    w.u8(m.kind), w.u8(m.gl), w.u8(m.y_t), w.u8(m.mflg1);
  }
  w.bytes(pool);
  for (const RjwTen& t : a.Lten) {
    w.f32(t.x), w.f32(t.y);
    w.u8(t.gl), w.u8(t.col), w.u8(t.tflg1), w.u8(t.tflg2);
  }
  for (const QByteArray& name : a.layerNames) w.bytes(NameEntry(name, kJwcLayerNameBytes));
  for (const QByteArray& name : a.groupNames) w.bytes(NameEntry(name, kJwcGroupNameBytes));
  result.bytes = w.data();
  return result;
}

}  // namespace kelvo
