// The element record's stored byte layout: little-endian fields at fixed offsets, and unused
// bytes that survive copies and a write/read round trip unchanged.
#include "store/element_record.h"

#include "platform/binary_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace kelvo {
namespace {

Rdata RandomBytes(ZuDrawType kind, uint32_t seed) {
  std::mt19937 rng(seed);
  Rdata d;
  auto* p = reinterpret_cast<uint8_t*>(&d);
  for (size_t i = 0; i < sizeof d; ++i) p[i] = static_cast<uint8_t>(rng());
  d.ztyp = kind;
  return d;
}

TEST(ElementRecord, NewRecordIsAllZero) {
  const Rdata d;
  const uint8_t zeros[kRdataSize] = {};
  EXPECT_EQ(std::memcmp(&d, zeros, kRdataSize), 0);
}

TEST(ElementRecord, CopiesAndRoundTripKeepEveryByte) {
  // Every kind, including ones without a part of their own and kind bytes no version defines.
  const ZuDrawType kinds[] = {DrSen, DrBox, DrMozi, Dren, DrTen, Drboxsen, Drsankaku, Drno, delTen,
                              static_cast<ZuDrawType>(200)};
  for (ZuDrawType k : kinds) {
    SCOPED_TRACE(static_cast<int>(k));
    const Rdata original = RandomBytes(k, 1234u + k);
    Rdata copy = original;
    EXPECT_EQ(std::memcmp(&copy, &original, kRdataSize), 0);
    std::vector<Rdata> list{original};
    list.push_back(list[0]);
    EXPECT_EQ(std::memcmp(&list[1], &original, kRdataSize), 0);

    const RdataBytes bytes = SerializeRdata(original);
    EXPECT_EQ(std::memcmp(bytes.data(), &original, kRdataSize), 0) << "host is little-endian";
    const Rdata back = DeserializeRdata(bytes);
    EXPECT_EQ(std::memcmp(&back, &original, kRdataSize), 0);
  }
}

TEST(ElementRecord, FieldsAreLittleEndianAtTheirOffsets) {
  struct Case {
    const char* what;
    Rdata rec;
    size_t offset;
    std::vector<uint8_t> bytes;
  };
  auto make = [](auto set) {
    Rdata d;
    set(d);
    return d;
  };
  const Case cases[] = {
      {"line x1 = 1.0", make([](Rdata& d) { d.ztyp = DrSen, d.x1 = 1.0; }), 16, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {"line y2 = -2.0", make([](Rdata& d) { d.ztyp = DrSen, d.y2 = -2.0; }), 40, {0, 0, 0, 0, 0, 0, 0, 0xC0}},
      {"line sflg2", make([](Rdata& d) { d.ztyp = DrSen, d.sflg2 = 0x9000; }), 82, {0x00, 0x90}},
      {"line sflg10", make([](Rdata& d) { d.ztyp = DrSen, d.sflg10 = 0x0102; }), 84, {0x02, 0x01}},
      {"arc henpei = 0.5", make([](Rdata& d) { d.ztyp = Dren, d.henpei = 0.5; }), 72, {0, 0, 0, 0, 0, 0, 0xE0, 0x3F}},
      {"arc eflg3", make([](Rdata& d) { d.ztyp = Dren, d.eflg3 = 7; }), 99, {7}},
      {"text s", make([](Rdata& d) { d.ztyp = DrMozi, d.s = 0x01020304; }), 84, {4, 3, 2, 1}},
      {"text m_pt = -2", make([](Rdata& d) { d.ztyp = DrMozi, d.m_pt = -2; }), 80, {0xFE, 0xFF, 0xFF, 0xFF}},
      {"text no, y_t", make([](Rdata& d) { d.ztyp = DrMozi, d.no = 60, d.y_t = 32; }), 92, {60, 32}},
      {"text f_no", make([](Rdata& d) { d.ztyp = DrMozi, d.f_no = 1; }), 100, {1}},
      {"point tdmy4 = 2.0", make([](Rdata& d) { d.ztyp = DrTen, d.tdmy4 = 2.0; }), 88, {0, 0, 0, 0, 0, 0, 0, 0x40}},
      {"triangle pz3 = 1.0", make([](Rdata& d) { d.ztyp = Drsankaku, d.pz3 = 1.0; }), 80, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {"head", make([](Rdata& d) { d.ztyp = Dren, d.typ = 2, d.col = 3, d.glp = 15, d.lay = 14, d.UndoTyp = BDcopy; }),
       0, {3, 2, 3, 15, 14, 0, 0, 0, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RdataBytes b = SerializeRdata(c.rec);
    for (size_t i = 0; i < c.bytes.size(); ++i) EXPECT_EQ(b[c.offset + i], c.bytes[i]) << "byte " << c.offset + i;
    const Rdata back = DeserializeRdata(b);
    EXPECT_EQ(std::memcmp(&back, &c.rec, kRdataSize), 0);
  }
}

TEST(ElementRecord, ByteBufferReadIsBoundsChecked) {
  Rdata d;
  d.ztyp = DrTen;
  d.tx1 = 3.5;
  QByteArray buf("xx");
  AppendRdata(buf, d);
  ASSERT_EQ(buf.size(), 2 + 104);

  Rdata out;
  out.tx1 = 99;
  EXPECT_FALSE(ReadRdataAt(buf, 3, out));   // one byte short
  EXPECT_FALSE(ReadRdataAt(buf, -1, out));
  EXPECT_FALSE(ReadRdataAt(buf, 1000, out));
  EXPECT_EQ(out.tx1, 99) << "a failed read leaves the record alone";
  ASSERT_TRUE(ReadRdataAt(buf, 2, out));
  EXPECT_EQ(std::memcmp(&out, &d, kRdataSize), 0);
}

TEST(ElementRecord, StreamsCarryTheRecordAndRefuseAShortOne) {
  const Rdata a = RandomBytes(DrMozi, 7);
  const Rdata b = RandomBytes(Dren, 8);
  BinaryWriter w;
  WriteRdata(w, a);
  WriteRdata(w, b);
  ASSERT_EQ(w.data().size(), 208);

  BinaryReader r(w.data());
  Rdata x, y;
  ASSERT_TRUE(ReadRdata(r, x));
  ASSERT_TRUE(ReadRdata(r, y));
  EXPECT_EQ(std::memcmp(&x, &a, kRdataSize), 0);
  EXPECT_EQ(std::memcmp(&y, &b, kRdataSize), 0);

  BinaryReader shortReader(w.data().left(150));
  ASSERT_TRUE(ReadRdata(shortReader, x));
  Rdata untouched;
  untouched.x1 = 5;
  EXPECT_FALSE(ReadRdata(shortReader, untouched));
  EXPECT_FALSE(shortReader.ok());
  EXPECT_EQ(untouched.x1, 5);
}

}  // namespace
}  // namespace kelvo
