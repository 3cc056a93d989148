// Little-endian byte images of shape files for the tests, written field by field from the
// formats' layouts.
#pragma once

#include <QByteArray>
#include <QString>

#include <bit>
#include <cstdint>
#include <initializer_list>

namespace kelvo::test {

class Bytes {
 public:
  Bytes& u8(uint8_t v) { return put(v, 1); }
  Bytes& u16(uint16_t v) { return put(v, 2); }
  Bytes& u32(uint32_t v) { return put(v, 4); }
  Bytes& i32(int32_t v) { return put(static_cast<uint32_t>(v), 4); }
  Bytes& i16(int16_t v) { return put(static_cast<uint16_t>(v), 2); }
  Bytes& f32(float v) { return put(std::bit_cast<uint32_t>(v), 4); }
  Bytes& f64(double v) { return put(std::bit_cast<uint64_t>(v), 8); }
  Bytes& raw(const QByteArray& b) {
    data.append(b);
    return *this;
  }
  Bytes& zeros(int n) {
    data.append(QByteArray(n, '\0'));
    return *this;
  }
  // A counted UTF-16 string with a 16-bit byte count that includes the terminator.
  Bytes& wide16(const QString& s) {
    u16(static_cast<uint16_t>((s.size() + 1) * 2));
    for (QChar c : s) u16(c.unicode());
    return u16(0);
  }
  // A JWS string: a length byte (or 0xFF and a word), then the bytes.
  Bytes& jwsString(const QByteArray& s) {
    if (s.size() < 0xFF) {
      u8(static_cast<uint8_t>(s.size()));
    } else {
      u8(0xFF);
      u16(static_cast<uint16_t>(s.size()));
    }
    return raw(s);
  }
  qsizetype size() const { return data.size(); }

  QByteArray data;

 private:
  Bytes& put(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) data.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    return *this;
  }
};

}  // namespace kelvo::test
