// Zero construction and the explicit little-endian coding of the 104-byte element record.
#include "store/element_record.h"

#include "platform/binary_stream.h"

#include <cstring>

namespace kelvo {

Rdata::Rdata() noexcept { std::memset(static_cast<void*>(this), 0, sizeof(Rdata)); }

namespace {

// Walks the record's fields in stored order; the same walk codes and decodes, so the two
// directions cannot drift apart. Bytes not named by the walk are copied as they are.
template <class Io>
void WalkRecord(Io& io, const Rdata& d) {
  switch (d.ztyp) {
    case Dren:
      io.f64(16), io.f64(24), io.f64(32), io.f64(40), io.f64(48);
      io.f64(56), io.f64(64), io.f64(72), io.f64(80), io.f64(88);
      break;
    case DrMozi:
      for (int off = 16; off <= 64; off += 8) io.f64(off);
      for (int off = 72; off <= 88; off += 4) io.i32(off);
      break;
    case DrTen:
    case Drsankaku:
      for (int off = 16; off <= 88; off += 8) io.f64(off);
      break;
    default:  // line part, and the kinds that have no part of their own
      for (int off = 16; off <= 72; off += 8) io.f64(off);
      io.u16(82), io.u16(84);
      break;
  }
}

struct Encoder {
  const uint8_t* src;
  uint8_t* dst;
  void put(int off, uint64_t v, int n) {
    for (int i = 0; i < n; ++i) dst[off + i] = static_cast<uint8_t>(v >> (8 * i));
  }
  void f64(int off) {
    uint64_t v;
    std::memcpy(&v, src + off, 8);
    put(off, v, 8);
  }
  void i32(int off) {
    uint32_t v;
    std::memcpy(&v, src + off, 4);
    put(off, v, 4);
  }
  void u16(int off) {
    uint16_t v;
    std::memcpy(&v, src + off, 2);
    put(off, v, 2);
  }
};

struct Decoder {
  const uint8_t* src;
  uint8_t* dst;
  uint64_t get(int off, int n) const {
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(src[off + i]) << (8 * i);
    return v;
  }
  void f64(int off) {
    const uint64_t v = get(off, 8);
    std::memcpy(dst + off, &v, 8);
  }
  void i32(int off) {
    const uint32_t v = static_cast<uint32_t>(get(off, 4));
    std::memcpy(dst + off, &v, 4);
  }
  void u16(int off) {
    const uint16_t v = static_cast<uint16_t>(get(off, 2));
    std::memcpy(dst + off, &v, 2);
  }
};

}  // namespace

RdataBytes SerializeRdata(const Rdata& d) {
  RdataBytes out;
  // Single bytes (head, flags, unused) are the same in both orders: copy all, then code the
  // multi-byte fields.
  std::memcpy(out.data(), &d, kRdataSize);
  Encoder enc{reinterpret_cast<const uint8_t*>(&d), out.data()};
  WalkRecord(enc, d);
  return out;
}

Rdata DeserializeRdata(const RdataBytes& b) {
  Rdata d;
  std::memcpy(static_cast<void*>(&d), b.data(), kRdataSize);
  Decoder dec{b.data(), reinterpret_cast<uint8_t*>(&d)};
  WalkRecord(dec, d);  // the kind byte is already in place
  return d;
}

void AppendRdata(QByteArray& out, const Rdata& d) {
  const RdataBytes b = SerializeRdata(d);
  out.append(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

bool ReadRdataAt(const QByteArray& in, qsizetype offset, Rdata& out) {
  if (offset < 0 || offset > in.size() || in.size() - offset < static_cast<qsizetype>(kRdataSize))
    return false;
  RdataBytes b;
  std::memcpy(b.data(), in.constData() + offset, kRdataSize);
  out = DeserializeRdata(b);
  return true;
}

void WriteRdata(BinaryWriter& w, const Rdata& d) {
  const RdataBytes b = SerializeRdata(d);
  w.bytes(reinterpret_cast<const char*>(b.data()), b.size());
}

bool ReadRdata(BinaryReader& r, Rdata& out) {
  if (!r.canHold(1, kRdataSize)) return false;
  const QByteArray bytes = r.bytes(kRdataSize);
  if (!r.ok() || bytes.size() != static_cast<qsizetype>(kRdataSize)) return false;
  return ReadRdataAt(bytes, 0, out);
}

}  // namespace kelvo
