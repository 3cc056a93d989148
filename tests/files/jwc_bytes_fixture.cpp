// The byte-by-byte JWC builder of the tests.
#include "files/jwc_bytes_fixture.h"

#include <cstdio>
#include <cstring>

namespace kelvo::test {

// The bits are copied unchanged into an integer so that le() sets the byte order, whatever the
// host's own is.
JwcBytes& JwcBytes::f32(float v) {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  return le(u, 4);
}

// A 3-byte comment ends with its NUL at byte 43, and the second NUL is at 105. Comments over 63
// bytes push that one back, and beyond 157 bytes the block outgrows 200.
JwcBytes& JwcBytes::block1(const QByteArray& comment, char scaleForm) {
  QByteArray b("jw_cad(c)data.......a.f.m...............");
  b[22] = scaleForm;
  b += comment;
  b += '\0';
  while (b.size() < 104) b += ' ';
  b += ' ';
  b += '\0';
  while (b.size() < 200) b += ' ';
  b_ += b;
  return *this;
}

// The text may have at most 199 bytes. Nothing is cut, so a longer one would shift everything
// behind this block.
JwcBytes& JwcBytes::block(const QByteArray& text) {
  QByteArray b = text;
  b += '\0';
  while (b.size() < 200) b += ' ';
  b_ += b;
  return *this;
}

// 22 bytes: four floats, four single bytes and a 16-bit number, with no padding.
JwcBytes& JwcBytes::sen(float x1, float y1, float x2, float y2, uint8_t typ, uint8_t col, uint8_t gl, uint8_t flg1,
                        uint16_t flg2) {
  return f32(x1).f32(y1).f32(x2).f32(y2).u8(typ).u8(col).u8(gl).u8(flg1).u16(flg2);
}

JwcBytes& JwcBytes::enko(float x, float y, float r, uint16_t henpei, int32_t start, int32_t end, int32_t tilt,
                         uint8_t typ, uint8_t col, uint8_t gl, uint8_t f1, uint8_t f2, uint8_t f3) {
  return f32(x).f32(y).f32(r).u16(henpei).i32(start).i32(end).i32(tilt).u8(typ).u8(col).u8(gl).u8(f1).u8(f2).u8(f3);
}

JwcBytes& JwcBytes::mozi(float x1, float y1, float x2, float y2, uint32_t offset, uint8_t kind, uint8_t gl, uint8_t yt,
                         uint8_t f1) {
  return f32(x1).f32(y1).f32(x2).f32(y2).u32(offset).u8(kind).u8(gl).u8(yt).u8(f1);
}

JwcBytes& JwcBytes::ten(float x, float y, uint8_t gl, uint8_t col, uint8_t f1, uint8_t f2) {
  return f32(x).f32(y).u8(gl).u8(col).u8(f1).u8(f2);
}

JwcBytes& JwcBytes::name(const QByteArray& n, int size) {
  QByteArray b = n.left(size);
  while (b.size() < size) b += '\0';
  b_ += b;
  return *this;
}

// The high and low 16 bits are printed apart: 0x10002 gives "0001:0002".
QByteArray PoolAddress(uint32_t p) {
  char s[16];
  std::snprintf(s, sizeof s, "%04X:%04X", p >> 16, p & 0xFFFF);
  return QByteArray(s);
}

QByteArray TinyBmp() {
  JwcBytes b;
  // File header, info header (40 bytes), one row of two pixels padded to 8 bytes.
  b.raw("BM").u32(14 + 40 + 8).u32(0).u32(14 + 40);
  b.u32(40).i32(2).i32(1).u16(1).u16(24).u32(0).u32(8).i32(2835).i32(2835).u32(0).u32(0);
  // The explicit length is needed because the literal contains NULs and would otherwise end at the
  // first byte.
  b.raw(QByteArray("\x00\x00\xFF\xFF\xFF\xFF\x00\x00", 8));
  return b.bytes();
}

}  // namespace kelvo::test
