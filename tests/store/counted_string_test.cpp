// Counted UTF-16 strings of stocks and shape files: the bytes written and read, compared with a
// unit-by-unit coding on random strings, and strings a reader must refuse.
#include "store/text_style_stream.h"

#include "platform/binary_stream.h"

#include <gtest/gtest.h>

#include <random>

namespace kelvo {
namespace {

// The count (16 or 32 bits, little-endian), each unit low byte first, then a zero unit.
QByteArray UnitByUnit(const QString& s, CountWidth width) {
  QByteArray b;
  const uint32_t bytes = static_cast<uint32_t>((s.size() + 1) * 2);
  for (int i = 0; i < static_cast<int>(width); ++i) b.append(static_cast<char>(bytes >> (8 * i)));
  for (QChar c : s) b.append(static_cast<char>(c.unicode() & 0xFF)).append(static_cast<char>(c.unicode() >> 8));
  return b.append(2, '\0');
}

TEST(CountedString, WritesAndReadsAsUnitByUnit) {
  std::mt19937 rng(9);
  for (CountWidth width : {CountWidth::Bits16, CountWidth::Bits32}) {
    for (int round = 0; round < 200; ++round) {
      // Units of every range: ASCII, kana, lone and paired surrogates, zero units inside.
      QString s;
      for (int k = static_cast<int>(rng() % 40); k > 0; --k) s.append(QChar(static_cast<char16_t>(rng() % 0x10000)));
      if (round % 5 == 0) s.append(QChar(0));
      BinaryWriter w;
      w.u8(0x5A);  // an odd start, so that no unit sits aligned
      WriteCountedString(w, s, width);
      const QByteArray want = UnitByUnit(s, width);
      ASSERT_EQ(w.data().mid(1), want) << round;
      BinaryReader r(w.data());
      r.u8();
      QString back;
      ASSERT_TRUE(ReadCountedString(r, back, width));
      EXPECT_EQ(back, s);
      EXPECT_EQ(r.remaining(), 0u);
    }
  }
}

TEST(CountedString, RefusesWhatDoesNotHold) {
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"count below the terminator", QByteArray("\x00\x00\x00\x00", 4)},
      {"odd count", QByteArray("\x03\x00\x00\x00" "a\x00\x00", 7)},
      {"count past the end", QByteArray("\x08\x00\x00\x00" "a\x00\x00\x00", 8)},
      {"no terminating zero", QByteArray("\x04\x00\x00\x00" "a\x00" "b\x00", 8)},
      {"half a terminator", QByteArray("\x04\x00\x00\x00" "a\x00\x00\x01", 8)},
      {"negative count", QByteArray("\xFE\xFF\xFF\xFF" "a\x00\x00\x00", 8)},
      {"nothing", QByteArray()},
  };
  for (const Case& c : cases) {
    BinaryReader r(c.bytes);
    QString out = QStringLiteral("kept");
    EXPECT_FALSE(ReadCountedString(r, out, CountWidth::Bits32)) << c.what;
    EXPECT_EQ(out, QStringLiteral("kept")) << c.what;
    EXPECT_FALSE(r.ok()) << c.what;
  }
}

}  // namespace
}  // namespace kelvo
