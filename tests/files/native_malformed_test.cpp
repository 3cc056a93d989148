// Damaged and hostile native files: every section cut short, counts and lengths that the bytes
// cannot hold, element records that would index outside the tables. Each is refused with a message
// naming the file, or read with the bad records dropped, and never reads outside the input.
#include "files/native_archive.h"
#include "files/native_bytes_fixture.h"
#include "files/native_file.h"
#include "platform/gui/dialogs.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelvo {
namespace {

using test::NativeSections;
using test::SmallNativeFile;

// Overwrites four bytes in place, lowest byte first, so 0x0102 is stored as 02 01 00 00. Nothing
// is inserted, so the section offsets noted for the file stay valid; at + 3 must already lie
// inside the array.
void PutU32(QByteArray& b, qsizetype at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}
void PutU16(QByteArray& b, qsizetype at, uint16_t v) {
  b[at] = static_cast<char>(v);
  b[at + 1] = static_cast<char>(v >> 8);
}

// Cuts land inside the leading signature and its length (0, 1, 5), inside the comment, one byte
// before the end, and at several depths in each later block. A block's offsets 1 and 3 split its
// leading four-byte number where it opens with a count, as the element, string and picture blocks
// do.
TEST(NativeMalformed, EverySectionCutShortIsRefused) {
  for (const QByteArray& version : {QByteArray("4.10"), QByteArray("4.0"), QByteArray("3.17"), QByteArray("1.0")}) {
    NativeSections s;
    const QByteArray whole = SmallNativeFile(version, &s, {QStringLiteral("^@BMa.bmp,1.00,1.00,0.00,0.00,0,0")});
    // The undamaged file must read first; otherwise a refusal below would prove nothing about the
    // cut.
    ASSERT_TRUE(ReadNativeArchive(whole, QStringLiteral("whole.kdv")).archive) << version.toStdString();
    std::vector<qsizetype> cuts = {0, 1, 5, s.comment + 1, s.end - 1};
    for (qsizetype start : {s.comment, s.layerBlock, s.settingsBlock, s.elementBlock, s.stringBlock, s.pictureBlock,
                            s.gridBlock}) {
      // A negative offset marks a section that this version's file does not have.
      if (start < 0) continue;
      for (qsizetype k : {0, 1, 3, 7, 60, 200}) cuts.push_back(start + k);
    }
    for (qsizetype cut : cuts) {
      // An offset such as 200 past a short last block can reach the end, where left(cut) would
      // return the whole, valid file.
      if (cut >= s.end) continue;
      SCOPED_TRACE(version.toStdString() + " cut at " + std::to_string(cut));
      const NativeReadResult r = ReadNativeArchive(whole.left(cut), QStringLiteral("cut.kdv"));
      EXPECT_FALSE(r.archive);
      EXPECT_FALSE(r.error.isEmpty());
    }
  }
}

TEST(NativeMalformed, CountsAndLengthsBeyondTheBytesAreRefused) {
  NativeSections s;
  const QByteArray whole = SmallNativeFile("4.10", &s);
  struct Case {
    const char* name;
    std::function<void(QByteArray&)> damage;
  };
  // Each case breaks one number. The oversized lengths 0x7FFFFFFE and 0xFFFE are even, so the
  // odd-length check cannot be what refuses them; odd ones fail because a UTF-16 unit takes two
  // bytes. 0x40000000 strings with four-byte lengths would need 2^32 bytes, which wraps to 0 in
  // 32-bit arithmetic. A count of 5 for four records makes the reader run on into the string
  // block.
  const Case cases[] = {
      {"element count", [&](QByteArray& b) { PutU32(b, s.elementBlock, 0xFFFFFFFFu); }},
      {"element count one too many", [&](QByteArray& b) { PutU32(b, s.elementBlock, 5); }},
      {"string count", [&](QByteArray& b) { PutU32(b, s.stringBlock, 0x40000000u); }},
      {"string length past the end", [&](QByteArray& b) { PutU32(b, s.stringBlock + 4, 0x7FFFFFFEu); }},
      {"string length odd", [&](QByteArray& b) { PutU32(b, s.stringBlock + 4, 13); }},
      {"picture count above forty", [&](QByteArray& b) { PutU32(b, s.pictureBlock, 41); }},
      {"picture count huge", [&](QByteArray& b) { PutU32(b, s.pictureBlock, 0xFFFFFFFFu); }},
      {"comment length odd", [&](QByteArray& b) { PutU16(b, s.comment, 7); }},
      {"comment length past the end", [&](QByteArray& b) { PutU16(b, s.comment, 0xFFFE); }},
      {"signature", [&](QByteArray& b) { b[3] = 'X'; }},
      {"signature length", [&](QByteArray& b) { PutU16(b, 0, 0xFFFF); }},
      {"version length", [&](QByteArray& b) { PutU16(b, 11, 0xFFFF); }},
      {"too new", [&](QByteArray& b) { b[16] = '2'; }},  // "4.12"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The copy shares its data with whole until the first write detaches it, so damage never
    // carries over to the next case.
    QByteArray bytes = whole;
    c.damage(bytes);
    ScopedScriptedDialogs dialogs;
    Drawing out;
    const NativeFileRead r = ReadNativeDrawing(bytes, QStringLiteral("/some/where/damaged.kdv"), out, NativeReadOptions::Main(false));
    EXPECT_FALSE(r.result.ok);
    EXPECT_FALSE(r.result.message.isEmpty());
    // Messages with one of these two openings may leave the file out; any other must contain its
    // name.
    const bool partMessage = r.result.message.startsWith(QStringLiteral("このファイルは")) ||
                             r.result.message.startsWith(QStringLiteral("下位"));
    EXPECT_TRUE(partMessage || r.result.message.contains(QStringLiteral("damaged.kdv"))) << r.result.message.toStdString();
  }
}

TEST(NativeMalformed, RecordsThatWouldIndexOutsideTheTablesAreDropped) {
  NativeSections s;
  const QByteArray whole = SmallNativeFile("4.10", &s);
  // Both offsets point just past a kind byte. The first record follows the four-byte count, so its
  // fields start at 4 + 1 = 5; it takes 58 bytes with its kind byte, which puts the text record's
  // fields at 4 + 58 + 1 = 63.
  const qsizetype line = s.elementBlock + 5, text = s.elementBlock + 4 + 58 + 1;
  struct Case {
    const char* name;
    std::function<void(QByteArray&)> damage;
    size_t elements;  // kept after the read
    bool message;     // the invalid-texts message is shown
  };
  // The small file has four elements, so 3 means the damaged one was dropped. A bad style does not
  // cost the text its place: all four stay, and the style number is checked below to be at most
  // 60. A bad line type or pen colour drops the line without a message.
  const Case cases[] = {
      {"group 16", [&](QByteArray& b) { b[line + 3] = 16; }, 3, true},
      {"layer 200", [&](QByteArray& b) { b[line + 4] = char(200); }, 3, true},
      {"text group 255", [&](QByteArray& b) { b[text + 2] = char(255); }, 3, true},
      {"string index -1", [&](QByteArray& b) { PutU32(b, text + 73, 0xFFFFFFFFu); }, 3, true},
      {"string index 99", [&](QByteArray& b) { PutU32(b, text + 73, 99); }, 3, true},
      {"string index huge", [&](QByteArray& b) { PutU32(b, text + 73, 0x7FFFFFFF); }, 3, true},
      {"style 200", [&](QByteArray& b) { b[text + 81] = char(200); }, 4, false},
      {"line type 0", [&](QByteArray& b) { b[line + 1] = 0; }, 3, false},
      {"pen colour 11", [&](QByteArray& b) { b[line + 2] = 11; }, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray bytes = whole;
    c.damage(bytes);
    NativeReadOptions options = NativeReadOptions::Main(false);
    // Mode 1's layer filter reads the state table: it must not be indexed by such records.
    for (int mode : {0, 1}) {
      options.readMode = static_cast<uint8_t>(mode);
      ScopedScriptedDialogs quiet;
      Drawing o;
      // A bad record must not refuse the file, in either mode.
      ASSERT_TRUE(ReadNativeDrawing(bytes, QStringLiteral("bad.kdv"), o, options).result.ok);
      for (const Rdata& d : o.store.Fdata) {
        EXPECT_LT(d.glp, kGroups);
        EXPECT_LT(d.lay, kLayers);
        // Only text records are checked for s and no, since s is an index into the string list
        // there.
        if (d.ztyp == DrMozi) {
          EXPECT_GE(d.s, 0);
          EXPECT_LT(d.s, o.store.FStrList.size());
          EXPECT_LE(d.no, 60);
        }
      }
      // Counts and messages are compared in mode 0 alone, because the layer filter of mode 1 can
      // affect which elements remain.
      if (mode == 0) {
        EXPECT_EQ(o.store.Fdata.size(), c.elements);
        EXPECT_EQ(!quiet->shown.isEmpty(), c.message);
      }
    }
  }
}

TEST(NativeMalformed, UnknownKindsTakeOnlyTheirKindByte) {
  NativeSections s;
  QByteArray bytes = SmallNativeFile("4.10", &s);
  // Two more elements of unknown kinds before the string block.
  PutU32(bytes, s.elementBlock, 6);
  // The two bytes go between the last record and the string count. If either kind took more than
  // its own byte, the string block would be read from the wrong place and the strings below would
  // differ.
  bytes.insert(s.stringBlock, QByteArray("\x07\xC8", 2));
  const NativeReadResult r = ReadNativeArchive(bytes, QStringLiteral("kinds.kdv"));
  ASSERT_TRUE(r.archive) << r.error.toStdString();
  EXPECT_EQ(r.archive->elements.size(), 4u);
  EXPECT_EQ(r.archive->strings, test::small::Strings());
}

// A block large enough to be decoded in slices, with kind bytes that have no record before the
// first record, around the places where slices may begin, and at the end: every record lands in
// its place and no stray byte shifts one.
TEST(NativeMalformed, UnknownKindsAmongManyRecordsTakeOnlyTheirKindByte) {
  NativeSections s;
  const QByteArray small = SmallNativeFile("4.10", &s);
  const QByteArray records = small.mid(s.elementBlock + 4, s.stringBlock - s.elementBlock - 4);
  const std::vector<Rdata> four = ReadNativeArchive(small, QStringLiteral("small.kdv")).archive->elements;
  ASSERT_EQ(four.size(), 4u);
  constexpr int kRepeats = 25000;  // 100,000 records
  QByteArray block;
  uint32_t count = 0;
  // Strays count as elements in the file's count, though they yield no record in the archive.
  const auto stray = [&] {
    block.append('\x07');
    ++count;
  };
  // With the stray added at i = 0, the block opens with two in a row.
  stray();
  for (int i = 0; i < kRepeats; ++i) {
    // Records 4096 * k sit at 4 * 1024 * k: the strays fall just before, just after and far from them.
    if (i % 1024 == 0 || i % 1024 == 1023 || i % 777 == 5) stray();
    block.append(records);
    count += 4;
  }
  stray();
  QByteArray bytes = small.left(s.elementBlock);
  // Makes room for the count, since PutU32 only overwrites bytes that exist.
  bytes.append(QByteArray(4, '\0'));
  PutU32(bytes, s.elementBlock, count);
  bytes.append(block);
  bytes.append(small.mid(s.stringBlock));
  const NativeReadResult r = ReadNativeArchive(bytes, QStringLiteral("many.kdv"));
  ASSERT_TRUE(r.archive) << r.error.toStdString();
  const std::vector<Rdata>& got = r.archive->elements;
  ASSERT_EQ(got.size(), 4u * kRepeats);
  for (size_t i = 0; i < got.size(); ++i) {
    // Record i must equal the small file's record i % 4, so a shift of even one byte shows at the
    // first record it touches.
    ASSERT_EQ(SerializeRdata(got[i]), SerializeRdata(four[i % 4])) << "record " << i;
  }
  EXPECT_EQ(r.archive->strings, test::small::Strings());
}

// A long string list reads back whole, and a damaged length deep inside it refuses the file.
TEST(NativeMalformed, ManyStringsReadBackAndADamagedLengthAmongThemRefusesTheFile) {
  NativeArchive a;
  for (int i = 0; i < 40000; ++i) {
    // Every seventh text is empty, so lengths of zero are mixed in among the others.
    a.strings.append(i % 7 == 0 ? QString() : QStringLiteral("寸法 %1 ｍｍ").arg(i));
  }
  const QString marked = QStringLiteral("目印の文字列");
  // A text found nowhere else in the list, so that its bytes can be located in the encoded file.
  a.strings[30001] = marked;
  const NativeEncodeResult encoded = EncodeNativeArchive(a);
  ASSERT_TRUE(encoded.ok()) << encoded.error.toStdString();
  const NativeReadResult whole = ReadNativeArchive(encoded.bytes, QStringLiteral("many.kdv"));
  ASSERT_TRUE(whole.archive) << whole.error.toStdString();
  EXPECT_EQ(whole.archive->strings, a.strings);

  const QByteArray text(reinterpret_cast<const char*>(marked.utf16()), 2 * marked.size());
  const qsizetype at = encoded.bytes.indexOf(text);
  // Rules out -1 for not found, and leaves room for the four-byte length that stands right before
  // the text.
  ASSERT_GT(at, 4);
  const struct {
    const char* name;
    uint32_t length;
  } cases[] = {{"odd length", 13}, {"length past the end", 0x7FFFFFFEu}};
  // The marked text has 6 characters, 12 bytes, so 13 is just one off and fails for being odd,
  // while 0x7FFFFFFE is even and fails for its size.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray bytes = encoded.bytes;
    PutU32(bytes, at - 4, c.length);
    const NativeReadResult r = ReadNativeArchive(bytes, QStringLiteral("many.kdv"));
    EXPECT_FALSE(r.archive);
    // The message names the section that failed, not the last one the reader passed.
    EXPECT_TRUE(r.error.contains(QStringLiteral("（文字列: "))) << r.error.toStdString();
  }
}

TEST(NativeMalformed, PictureEntryWithBadNumbersRefusesTheFile) {
  ScopedScriptedDialogs dialogs;
  // The entry has the form of a picture entry, but its second number is zz.
  const QByteArray bytes = SmallNativeFile("4.10", nullptr, {QStringLiteral("^@BMx.bmp,1.00,zz,0.00,0.00,0,0")});
  Drawing out;
  const NativeFileRead r = ReadNativeDrawing(bytes, QStringLiteral("pic.kdv"), out, NativeReadOptions::Main(false));
  EXPECT_FALSE(r.result.ok);
  EXPECT_TRUE(r.result.message.contains(QStringLiteral("pic.kdv")));
  // An entry that is no picture entry at all is passed over.
  const QByteArray other = SmallNativeFile("4.10", nullptr, {QStringLiteral("something else")});
  Drawing out2;
  EXPECT_TRUE(ReadNativeDrawing(other, QStringLiteral("pic.kdv"), out2, NativeReadOptions::Main(false)).result.ok);
  EXPECT_EQ(out2.store.Fdata.size(), 4u);
}

TEST(NativeMalformed, TooLongTextsAreRefusedByTheWriter) {
  NativeArchive a;
  a.comment = QString(kNativeMaxWideChars + 1, QLatin1Char('x'));
  EXPECT_FALSE(EncodeNativeArchive(a).ok());
  // Exactly the limit is accepted. This also puts the comment back in range, so the refusal below
  // can come only from the pictures.
  a.comment = QString(kNativeMaxWideChars, QLatin1Char('x'));
  EXPECT_TRUE(EncodeNativeArchive(a).ok());
  // The <= adds one picture more than the limit.
  for (int i = 0; i <= kNativeMaxPictures; ++i) a.pictures.append(QStringLiteral("^@BMa,1,1,1,1,0,0"));
  EXPECT_FALSE(EncodeNativeArchive(a).ok());
}

}  // namespace
}  // namespace kelvo
