// Builds JWC files byte by byte for tests, straight from the format's tables and independent of
// the program's writer: header blocks as literal texts, little-endian numbers, raw records.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace kelvo::test {

class JwcBytes {
 public:
  JwcBytes& raw(const QByteArray& b) { b_ += b; return *this; }
  JwcBytes& u8(uint8_t v) { b_ += static_cast<char>(v); return *this; }
  JwcBytes& u16(uint16_t v) { return le(v, 2); }
  JwcBytes& i16(int16_t v) { return le(static_cast<uint16_t>(v), 2); }
  JwcBytes& u32(uint32_t v) { return le(v, 4); }
  JwcBytes& i32(int32_t v) { return le(static_cast<uint32_t>(v), 4); }
  JwcBytes& f32(float v);
  JwcBytes& fill(int n, uint8_t v) { b_ += QByteArray(n, static_cast<char>(v)); return *this; }
  // Header block 1: the 40 signature characters with `scaleForm` at byte 22, the comment bytes, a
  // NUL, spaces to byte 103, then " ", NUL and spaces to 200.
  JwcBytes& block1(const QByteArray& comment, char scaleForm = 'f');
  // Header block 2, 3 or 4: the text, a NUL, spaces to 200 bytes.
  JwcBytes& block(const QByteArray& text);
  // A line, arc, text or point record.
  JwcBytes& sen(float x1, float y1, float x2, float y2, uint8_t typ, uint8_t col, uint8_t gl, uint8_t flg1, uint16_t flg2);
  JwcBytes& enko(float x, float y, float r, uint16_t henpei, int32_t start, int32_t end, int32_t tilt, uint8_t typ,
                 uint8_t col, uint8_t gl, uint8_t f1, uint8_t f2, uint8_t f3);
  JwcBytes& mozi(float x1, float y1, float x2, float y2, uint32_t offset, uint8_t kind, uint8_t gl, uint8_t yt, uint8_t f1);
  JwcBytes& ten(float x, float y, uint8_t gl, uint8_t col, uint8_t f1, uint8_t f2);
  // A name entry of `size` bytes: the bytes, NUL padded (none at full length).
  JwcBytes& name(const QByteArray& n, int size);

  const QByteArray& bytes() const { return b_; }
  int size() const { return static_cast<int>(b_.size()); }

 private:
  JwcBytes& le(uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b_ += static_cast<char>((v >> (8 * i)) & 0xFF);
    return *this;
  }
  QByteArray b_;
};

// "0000:012A" for 298: the pool address form, written here from the format's description.
QByteArray PoolAddress(uint32_t p);

// A 2 x 1 24-bit BMP file.
QByteArray TinyBmp();

}  // namespace kelvo::test
