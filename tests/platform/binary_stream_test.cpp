// Little-endian reading and writing of fixed-layout records: exact byte patterns, round trips,
// truncated input at every type, and counts that claim more than the input holds.
#include "platform/binary_stream.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace kelvo {
namespace {

// Adjacent literals join before decoding, so the tables below can split a hex string between
// fields without changing its bytes.
QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

// Fields go out back to back with no padding: 2 + 4 + 8 + 4 + 1 + 8 = 27 bytes. Each has its low
// byte first, so 0x1234 becomes 34 12 and 1.0, whose bits are 0x3FF0000000000000, ends in f0 3f.
TEST(BinaryWriter, KnownBytePatterns) {
  BinaryWriter w;
  w.u16(0x1234);
  w.i32(-2);
  w.f64(1.0);
  w.f32(1.5f);
  w.boolean(true);
  w.i64(-1);
  EXPECT_EQ(w.data().toHex(), QByteArray("3412"
                                         "feffffff"
                                         "000000000000f03f"
                                         "0000c03f"
                                         "01"
                                         "ffffffffffffffff"));
}

TEST(BinaryWriter, ExtendedCanonicalBytes) {
  struct Case {
    long double v;
    const char* hex;
  };
  // Each value is an 8-byte significand with an explicit integer bit, then two bytes of sign and
  // exponent, biased by 0x3FFF. For -2.0 the significand is 0x8000000000000000 and the exponent
  // 0x4000; the sign bit makes that 0xC000, stored as 00 c0. The smallest denormal has significand
  // 1 and exponent 0.
  const Case cases[] = {
      {1.0L, "000000000000008" "0ff3f"},
      {-2.0L, "0000000000000080" "00c0"},
      {0.5L, "0000000000000080" "fe3f"},
      {0.0L, "0000000000000000" "0000"},
      {-0.0L, "0000000000000000" "0080"},
      {3.0L, "00000000000000c0" "0040"},
      {std::numeric_limits<long double>::infinity(), "0000000000000080" "ff7f"},
      {-std::numeric_limits<long double>::infinity(), "0000000000000080" "ffff"},
      {std::numeric_limits<long double>::denorm_min(), "0100000000000000" "0000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hex);
    BinaryWriter w;
    w.f80(c.v);
    EXPECT_EQ(w.data(), Hex(c.hex));
    BinaryReader r(w.data());
    long double back = r.f80();
    EXPECT_TRUE(r.ok());
    // The sign is compared separately because -0.0 == 0.0, so the value check alone would pass a
    // lost minus sign.
    EXPECT_EQ(std::signbit(back), std::signbit(c.v));
    EXPECT_EQ(back, c.v);
  }
}

TEST(BinaryWriter, ExtendedMatchesTheHardwareFormat) {
  // The raw memory copy below is a valid reference only where long double is the x87 type with its
  // 64-bit significand.
  static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended expected");
  const long double values[] = {1.0L / 3.0L, -1234.5678L, LDBL_MAX, LDBL_MIN, LDBL_MIN / 3.0L,
                                0.1L,        1e-4000L,    1e4000L,  -7.25L};
  for (long double v : values) {
    SCOPED_TRACE(static_cast<double>(v));
    char raw[16] = {};
    // Only the first 10 bytes hold the value; the rest of a long double is padding with no defined
    // content, so it must stay out of the comparison.
    std::memcpy(raw, &v, 10);
    BinaryWriter w;
    w.f80(v);
    EXPECT_EQ(w.data(), QByteArray(raw, 10));
    BinaryReader r(w.data());
    EXPECT_EQ(r.f80(), v);
  }
}

TEST(BinaryReader, ExtendedOddEncodingsComeOutSound) {
  // An unnormal (integer bit clear, exponent set) reads as its numeric value, a NaN as NaN.
  BinaryReader r(Hex("0000000000000040ff3f"  // 0.5 written without the integer bit
                     "00000000000000c0ffff"));  // quiet NaN, sign set
  // The significand 0x4000000000000000 is half of the integer bit's weight and the exponent 0x3FFF
  // means a power of zero, which gives 0.5.
  EXPECT_EQ(r.f80(), 0.5L);
  EXPECT_TRUE(std::isnan(r.f80()));
  EXPECT_TRUE(r.ok());
}

TEST(BinaryStream, RoundTripOfEveryType) {
  BinaryWriter w;
  w.u8(0xAB);
  w.i8(-5);
  w.u16(0xBEEF);
  w.i16(-300);
  w.u32(0xDEADBEEF);
  w.i32(INT32_MIN);
  w.u64(0x0123456789ABCDEFull);
  w.i64(INT64_MIN);
  w.f32(-0.1f);
  w.f64(1.0 / 3.0);
  w.f80(2.0L / 3.0L);
  w.boolean(false);
  w.bytes("xyz", 3);
  w.zeros(2);
  w.shortString("MS", 5);
  w.shortString("free");
  w.utf16String(QString::fromUtf8("ＭＳ ゴシック\U0001F600"));
  // The stream carries no type tags, so the reads must repeat the writes in the same order, with
  // the same widths and the same short string capacities.
  BinaryReader r(w.data());
  EXPECT_EQ(r.u8(), 0xAB);
  EXPECT_EQ(r.i8(), -5);
  EXPECT_EQ(r.u16(), 0xBEEF);
  EXPECT_EQ(r.i16(), -300);
  EXPECT_EQ(r.u32(), 0xDEADBEEFu);
  EXPECT_EQ(r.i32(), INT32_MIN);
  EXPECT_EQ(r.u64(), 0x0123456789ABCDEFull);
  EXPECT_EQ(r.i64(), INT64_MIN);
  EXPECT_EQ(r.f32(), -0.1f);
  EXPECT_EQ(r.f64(), 1.0 / 3.0);
  EXPECT_EQ(r.f80(), 2.0L / 3.0L);
  EXPECT_FALSE(r.boolean());
  EXPECT_EQ(r.bytes(3), "xyz");
  r.skip(2);
  EXPECT_EQ(r.shortString(5), "MS");
  EXPECT_EQ(r.shortString(), "free");
  EXPECT_EQ(r.utf16String(), QString::fromUtf8("ＭＳ ゴシック\U0001F600"));
  EXPECT_TRUE(r.ok());
  // Together with ok(), this shows that the reads consumed exactly what was written; a field read
  // too narrow would leave bytes behind.
  EXPECT_TRUE(r.atEnd());
}

TEST(BinaryStream, ShortStringField) {
  BinaryWriter w;
  w.shortString(QByteArray(300, 'a'));      // cut to 255
  w.shortString("abcdefgh", 4);            // cut to the field
  EXPECT_EQ(w.data().size(), 1 + 255 + 1 + 4);
  // The cast is needed because plain char may be signed, and the length byte 255 would then
  // compare as -1.
  EXPECT_EQ(static_cast<uint8_t>(w.data()[0]), 255);
  // Offset 256 skips the first record, one length byte and 255 letters.
  EXPECT_EQ(w.data().mid(256), Hex("0461626364"));
  // A length byte larger than the field's storage is cut to it and the field is skipped whole.
  BinaryReader r(Hex("09616263" "7a"));
  // The length byte says 9 but the field stores 2, so three bytes are consumed and the next read
  // starts at 'c'.
  EXPECT_EQ(r.shortString(2), "ab");
  EXPECT_EQ(r.u8(), 'c');
  EXPECT_TRUE(r.ok());
}

TEST(BinaryReader, TruncatedInputFailsAtEveryType) {
  using Read = std::function<bool(BinaryReader&)>;  // true when the read gave the zero value
  struct Case {
    const char* name;
    size_t size;
    const char* fullHex;  // a complete encoding that would read as non-zero
    Read read;
  };
  const Case cases[] = {
      {"u8", 1, "ff", [](BinaryReader& r) { return r.u8() == 0; }},
      {"u16", 2, "ffff", [](BinaryReader& r) { return r.u16() == 0; }},
      {"i16", 2, "ffff", [](BinaryReader& r) { return r.i16() == 0; }},
      {"u32", 4, "ffffffff", [](BinaryReader& r) { return r.u32() == 0u; }},
      {"i32", 4, "ffffffff", [](BinaryReader& r) { return r.i32() == 0; }},
      {"u64", 8, "ffffffffffffffff", [](BinaryReader& r) { return r.u64() == 0u; }},
      {"f32", 4, "0000803f", [](BinaryReader& r) { return r.f32() == 0.0f; }},
      {"f64", 8, "000000000000f03f", [](BinaryReader& r) { return r.f64() == 0.0; }},
      {"f80", 10, "0000000000000080ff3f", [](BinaryReader& r) { return r.f80() == 0.0L; }},
      {"bytes", 6, "414243444546", [](BinaryReader& r) { return r.bytes(6).isEmpty(); }},
      {"short", 4, "03616263", [](BinaryReader& r) { return r.shortString(3).isEmpty(); }},
      {"utf16", 8, "0200000041004200", [](BinaryReader& r) { return r.utf16String().isEmpty(); }},
  };
  for (const auto& c : cases) {
    const QByteArray full = Hex(c.fullHex);
    // The loop below cuts the input at each length under c.size, so a wrong size in the table
    // would test the wrong cuts.
    ASSERT_EQ(static_cast<size_t>(full.size()), c.size);
    {
      BinaryReader whole(full);
      EXPECT_FALSE(c.read(whole)) << c.name;  // checks the table: the complete encoding reads
      EXPECT_TRUE(whole.ok() && whole.atEnd()) << c.name;
    }
    // For utf16, 0 to 3 bytes cut the count itself, while 4 to 7 leave the count whole and cut the
    // characters after it.
    for (size_t have = 0; have < c.size; ++have) {
      SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(have) + " bytes");
      BinaryReader r(full.left(static_cast<qsizetype>(have)));
      EXPECT_TRUE(c.read(r));
      EXPECT_FALSE(r.ok());
      EXPECT_TRUE(r.error().contains(QString::fromUtf8("（位置 "))) << r.error().toStdString();
      // A failed reader reports nothing left even when unread bytes exist, as with three bytes
      // offered to u32.
      EXPECT_EQ(r.remaining(), 0u);
      // Sticky: a later read that would fit on its own still gives zero.
      BinaryReader again(full.left(static_cast<qsizetype>(have)));
      c.read(again);
      EXPECT_EQ(again.u8(), 0);
    }
  }
}

TEST(BinaryReader, FirstErrorIsKeptWithItsOffset) {
  BinaryReader r(Hex("01020304"));
  EXPECT_EQ(r.u16(), 0x0201);
  // Two bytes are left at offset 2 and four are needed; the failed read does not advance, so the
  // message and pos() both give 2.
  EXPECT_EQ(r.u32(), 0u);
  const QString first = r.error();
  EXPECT_TRUE(first.contains(QString::fromUtf8("（位置 2）"))) << first.toStdString();
  r.fail("later problem");
  // Seeking neither clears the failure nor moves the position, which is still 2 below.
  r.seek(0);
  EXPECT_EQ(r.u8(), 0);
  EXPECT_EQ(r.error(), first);
  EXPECT_EQ(r.pos(), 2u);

  BinaryReader s(Hex("0102"));
  s.fail("");
  EXPECT_FALSE(s.ok());  // even an empty reason fails the stream
  BinaryReader t(Hex("0102"));
  // With two bytes, offset 2 is the valid end position and 3 is already an error.
  t.seek(3);
  EXPECT_FALSE(t.ok());
  BinaryReader u(Hex("0102"));
  u.seek(2);
  EXPECT_TRUE(u.ok());
  EXPECT_TRUE(u.atEnd());
  u.skip(1);
  EXPECT_FALSE(u.ok());
}

TEST(BinaryReader, OversizedCountsFailWithoutAllocating) {
  // Count 0xFFFFFFFF with 3 bytes left: the reader must fail before allocating 8 GB.
  BinaryReader r(Hex("ffffffff414243"));
  EXPECT_TRUE(r.utf16String().isEmpty());
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(r.error().contains("4294967295")) << r.error().toStdString();

  BinaryReader c(Hex("414243"));
  // canHold compares count times size with the bytes left: 1 x 3 and 3 x 1 both fit exactly. A
  // refusal also fails the stream, so each refused case needs a fresh reader.
  EXPECT_TRUE(c.canHold(1, 3));
  EXPECT_TRUE(c.canHold(3, 1));
  EXPECT_TRUE(c.ok());
  // In 64-bit arithmetic this product wraps to 1, which would seem to fit in three bytes.
  EXPECT_FALSE(c.canHold(UINT64_MAX, UINT64_MAX));  // no overflow in count x size
  EXPECT_FALSE(c.ok());

  BinaryReader b(Hex("414243"));
  EXPECT_TRUE(b.bytes(SIZE_MAX).isEmpty());
  EXPECT_FALSE(b.ok());
  BinaryReader k(Hex("414243"));
  EXPECT_FALSE(k.canHold(2, 2));
  EXPECT_TRUE(k.bytes(1).isEmpty());  // failed streams stay failed

  // A null pointer gives an empty reader whatever length is claimed, so the first read fails
  // instead of touching memory.
  BinaryReader raw(nullptr, 12);
  EXPECT_EQ(raw.size(), 0u);
  EXPECT_EQ(raw.u8(), 0);
  EXPECT_FALSE(raw.ok());
}

TEST(BinaryWriter, PatchU32) {
  BinaryWriter w;
  w.u32(0);
  w.u16(7);
  // Overwrites the four placeholder bytes in place, leaving the size and the u16 after them
  // unchanged. The next patch would need bytes 3 to 6 of a 6-byte buffer.
  w.patchU32(0, 0x11223344);
  w.patchU32(3, 0xFFFFFFFF);  // would run past the end: ignored
  EXPECT_EQ(w.data(), Hex("443322110700"));
}

}  // namespace
}  // namespace kelvo
