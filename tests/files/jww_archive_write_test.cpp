// Writing JWW files: the layout of what is written (counts, class records, references, string
// forms, version), header defaults, block definitions, and safe saving.
#include "files/jww_archive.h"
#include "files/jww_bytes_fixture.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <span>

namespace kelvo {
namespace {

// Joins two bytes, low one first: BC 02 gives 0x02BC, which is 700. The uint8_t casts matter
// because a plain char may be signed, and 0xBC would then widen to a negative number and fill the
// high bits. The caller must keep at + 1 inside the array.
uint16_t Word(const QByteArray& b, qsizetype at) {
  return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}
// Low word first. The high word is widened before the shift, since a uint16_t would be promoted to
// int, and 0x8000 or more shifted by 16 does not fit there.
uint32_t Dword(const QByteArray& b, qsizetype at) { return Word(b, at) | uint32_t(Word(b, at + 2)) << 16; }

JwwArchive Empty() {
  JwwArchive a;
  jwwHeadInit(a.JWWHd);
  return a;
}

// Bytes of the header of a version-700 file with default values.
qsizetype HeaderSize() {
  // The header is measured rather than written down as a constant. The result is an offset only
  // for archives whose header strings are as long as the default ones; other tests here that use
  // it leave those strings alone.
  const JwwEncodeResult e = EncodeJwwArchive(Empty());
  // Takes off the three counts that end an empty file: 2 + 2 + 4 = 8 bytes.
  return e.bytes.size() - 2 - 2 - 4;
}

// The x given makes each line distinct, so a comparison also notices lines that were lost or
// changed places.
CDataSen Line(double x) { return CDataSen{CData{0, 1, 1, 0, 0, 0, 0}, x, 0, x + 1, 1}; }

TEST(JwwArchiveWrite, EmptyDrawingIsHeaderAndThreeZeroCounts) {
  const JwwEncodeResult e = EncodeJwwArchive(Empty());
  ASSERT_TRUE(e.ok()) << e.error.toStdString();
  const qsizetype h = HeaderSize();
  EXPECT_TRUE(e.bytes.startsWith("JwwData."));
  // The version follows the eight characters of the signature.
  EXPECT_EQ(Dword(e.bytes, 8), 700u);
  EXPECT_EQ(e.bytes.mid(h), QByteArray(8, '\0'));

  // The hand-built header of the same version has the same length, but for its string contents.
  test::JwwBytes b;
  b.header(700, QByteArray());
  // Both headers hold the same fields, so their lengths differ only by the text inside the
  // strings. Texts this short have a one-byte length in front whatever they hold, so the prefixes
  // cancel out and only characters are counted.
  qsizetype builderText = 0, defaultText = 0;
  // Digits plus one letter: "L0" counts 2 and "L255" counts 4, which makes 914 bytes for the 256
  // names.
  for (int i = 0; i < 256; ++i) builderText += QByteArray::number(i).size() + 1;  // "L0".."L255"
  for (int i = 0; i < 16; ++i) builderText += QByteArray::number(i).size() + 1;   // "G0".."G15"
  for (int i = 0; i < 257; ++i) builderText += QByteArray::number(i).size() + 1;  // "C0".."C256"
  for (int i = 0; i < 33; ++i) builderText += QByteArray::number(i).size() + 1;   // "T0".."T32"
  for (const JWWPrtPen2& p : Empty().JWWHd.m_PrtPenSxf) defaultText += p.m_astrUDColorName.size();
  EXPECT_EQ(b.size() - builderText + defaultText, h);

  const JwwReadResult r = ReadJwwArchive(e.bytes, "empty.jww");
  ASSERT_TRUE(r.archive) << r.error.toStdString();
  EXPECT_TRUE(*r.archive == Empty());
}

// The defaults are checked after a write and a read, so a value stored in the wrong place fails
// here just as a wrong default does.
TEST(JwwArchiveWrite, DefaultHeaderAsWritten) {
  const JwwReadResult r = ReadJwwArchive(EncodeJwwArchive(Empty()).bytes, "d.jww");
  ASSERT_TRUE(r.archive);
  const JWWHead& h = r.archive->JWWHd;
  EXPECT_EQ(h.JW_DATA_VERSION, 700u);
  EXPECT_EQ(h.m_nZumen, 2u);
  EXPECT_EQ(h.m_nWriteGLay, 0u);
  EXPECT_EQ(h.GLay[0].m_anGLay, 3u);
  for (int g = 1; g < 16; ++g) EXPECT_EQ(h.GLay[g].m_anGLay, 2u);
  for (const JWWGLay& g : h.GLay) EXPECT_EQ(g.m_adScale, 1.0);
  const char* names[] = {"black", "red",      "green",  "blue",       "yellow",    "magenta",  "cyan",      "white",
                         "deeppink", "brown", "orange", "lightgreen", "lightblue", "lavender", "lightgray", "darkgray"};
  // The names start at entry 1, so names[0] belongs to m_PrtPenSxf[1], and entry 0 stays without a
  // name.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(h.m_PrtPenSxf[i + 1].m_astrUDColorName, QByteArray(names[i]));
  EXPECT_TRUE(h.m_PrtPenSxf[0].m_astrUDColorName.isEmpty());
  EXPECT_EQ(h.m_PrtPenSxf[17].m_aPrtpenColor, 0x020000C0u);
  EXPECT_EQ(h.m_dEye_H_ichi_2, 0xFFFFEE6Cu);  // -4500
  // Red is in the lowest byte: 0x00C0C000 has red 00, green C0 and blue C0.
  EXPECT_EQ(h.m_Pen[1].m_m_aPenColor, 0x00C0C000u);  // (0, 192, 192)
  EXPECT_EQ(h.m_PrtPen[2].m_anPrtPenWidth, 2u);
  EXPECT_EQ(h.m_alLType2[4].m_anPrtTokushuSenPich, 25u);
  EXPECT_EQ(h.m_Moji[3].m_adMojiD, 0.5);
  EXPECT_EQ(h.m_adMojiKijunZureX[0], -1.0);
}

TEST(JwwArchiveWrite, VersionBelow700IsRaisedAndHigherKept) {
  for (auto [given, written] : {std::pair{600u, 700u}, std::pair{230u, 700u}, std::pair{800u, 800u}}) {
    JwwArchive a = Empty();
    a.JWWHd.JW_DATA_VERSION = given;
    a.JwwSen = {Line(0)};
    const JwwEncodeResult e = EncodeJwwArchive(a);
    EXPECT_EQ(Dword(e.bytes, 8), written);
    // Skips the two-byte main count and the two-byte 0xFFFF that announces a class. The schema
    // must follow the version written, not the one given, so 600 gives 700 in both places.
    EXPECT_EQ(Word(e.bytes, HeaderSize() + 2 + 2), uint16_t(written));  // the class record's schema
  }
}

// Lines, then two circles: the circle class takes the index after the lines (class 1, lines 2 ..),
// and the second circle refers to it. The word 0x8000 + index stops at index 0x7FFE: the index
// 0x7FFF would make the word 0xFFFF, which announces a new class record, so it takes the long form.
TEST(JwwArchiveWrite, ManyLinesUseTheLongCountAndLongClassReferences) {
  struct Case {
    uint32_t circleClassIndex;
    QByteArray reference;
  };
  // The short form is one word, 0x8000 + 0x7FFE = 0xFFFE. The long form is the word 0x7FFF and
  // then a double word with the top bit set: 40002 is 0x9C42, so 0x80009C42 is stored as 42 9C 00
  // 80.
  const Case cases[] = {
      {0x7FFE, QByteArray("\xFE\xFF", 2)},
      {0x7FFF, QByteArray("\xFF\x7F\xFF\x7F\x00\x80", 6)},
      {40002, QByteArray("\xFF\x7F\x42\x9C\x00\x80", 6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.circleClassIndex);
    JwwArchive a = Empty();
    // Classes and objects share one numbering. With n lines the line class is 1, the lines are 2
    // to n + 1 and the circle class is n + 2, hence index - 2 lines. Index 0x7FFE, for instance,
    // needs 32764 lines.
    for (uint32_t i = 0; i < c.circleClassIndex - 2; ++i) a.JwwSen.push_back(Line(i));
    const CDataEnko circle{CData{0, 1, 2, 0, 0, 0, 0}, 5, 5, 2, 0, 6.283185307179586, 0, 1, 1};
    a.JwwEnko = {circle, circle};
    const JwwEncodeResult e = EncodeJwwArchive(a);
    ASSERT_TRUE(e.ok());
    const QByteArray& b = e.bytes;
    // Lines plus two circles, which equals the class index again. The first two cases therefore
    // still have the short count, and only 40002 takes the long one.
    const uint32_t n = uint32_t(a.JwwSen.size() + 2);
    qsizetype at = HeaderSize();
    if (n < 32768) {
      EXPECT_EQ(Word(b, at), n);
      at += 2;
    } else {
      EXPECT_EQ(Word(b, at), 0xFFFF);
      EXPECT_EQ(Dword(b, at + 2), n);
      at += 6;
    }
    // Each body starts with 15 bytes of common attributes. A line adds four doubles (32 bytes); a
    // circle adds seven doubles (56) and a four-byte flag.
    constexpr qsizetype kLineBody = 15 + 32, kCircleBody = 15 + 56 + 4;
    // New class mark, schema 700, name length 8, name. The literal is split because C, D and a are
    // hex digits and would be read into the \x00 escape; the explicit length keeps the zero byte.
    EXPECT_EQ(b.mid(at, 14), QByteArray("\xFF\xFF\xBC\x02\x08\x00" "CDataSen", 14));
    at += 14 + kLineBody;
    EXPECT_EQ(Word(b, at), 0x8001);
    // The lines after the first name their class with a single word, so each takes 2 + 47 = 49
    // bytes.
    at += qsizetype(a.JwwSen.size() - 1) * (2 + kLineBody);
    EXPECT_EQ(b.mid(at, 15), QByteArray("\xFF\xFF\xBC\x02\x09\x00" "CDataEnko", 15));
    at += 15 + kCircleBody;
    EXPECT_EQ(b.mid(at, c.reference.size()), c.reference);

    const JwwReadResult r = ReadJwwArchive(b, "many.jww");
    ASSERT_TRUE(r.archive) << r.error.toStdString();
    EXPECT_TRUE(*r.archive == a);
  }
}

TEST(JwwArchiveWrite, MainCountFormChangesAt32768) {
  // 32767 is the last count stored as a plain word; from 32768 on, 0xFFFF and a double word are
  // used.
  for (auto [lines, longForm] : {std::pair{32767, false}, std::pair{32768, true}}) {
    JwwArchive a = Empty();
    a.JwwSen.assign(size_t(lines), Line(0));
    const QByteArray b = EncodeJwwArchive(a).bytes;
    const qsizetype at = HeaderSize();
    if (longForm) {
      EXPECT_EQ(Word(b, at), 0xFFFF);
      EXPECT_EQ(Dword(b, at + 2), uint32_t(lines));
    } else {
      EXPECT_EQ(Word(b, at), uint16_t(lines));
    }
  }
}

TEST(JwwArchiveWrite, StringForms) {
  struct Case {
    int length;
    QByteArray prefix;  // empty: refused
  };
  // Up to 254 the length is one byte. From 255 it is FF and a word, so 255 becomes FF FF 00. 65533
  // is the longest string accepted, and 65534 is already refused.
  const Case cases[] = {
      {0, QByteArray("\x00", 1)},
      {254, QByteArray("\xFE", 1)},
      {255, QByteArray("\xFF\xFF\x00", 3)},
      {65533, QByteArray("\xFF\xFD\xFF", 3)},
      {65534, QByteArray()},
      {70000, QByteArray()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    JwwArchive a = Empty();
    a.JWWHd.m_strMemo = QByteArray(c.length, 'x');
    const JwwEncodeResult e = EncodeJwwArchive(a);
    if (c.prefix.isEmpty()) {
      EXPECT_FALSE(e.ok());
      EXPECT_TRUE(e.error.contains(QString::number(c.length))) << e.error.toStdString();
      EXPECT_TRUE(e.bytes.isEmpty());
      continue;
    }
    ASSERT_TRUE(e.ok());
    // The memo is the first field after the signature and version, 8 + 4 = 12 bytes in.
    EXPECT_EQ(e.bytes.mid(12, c.prefix.size()), c.prefix);
    const JwwReadResult r = ReadJwwArchive(e.bytes, "s.jww");
    ASSERT_TRUE(r.archive) << r.error.toStdString();
    EXPECT_EQ(r.archive->JWWHd.m_strMemo, a.JWWHd.m_strMemo);
  }
}

// A record set with every class, optional fields on and off, definitions and an image.
JwwArchive Everything() {
  JwwArchive a = Empty();
  a.JWWHd.m_strMemo = "\x95\xC7";
  a.JWWHd.m_aStrLayName[17] = "layer";
  a.JwwSen = {Line(1), Line(2)};
  a.JwwEnko = {CDataEnko{CData{1, 2, 3, 4, 5, 6, 7}, 1, 2, 3, 4, 5, 6, 7, 1}};
  // The first point has pen style 100 and carries the three trailing symbol fields; the second has
  // style 1 and leaves them zero.
  a.JwwTen = {CDataTen{CData{0, 100, 1, 0, 0, 0, 0}, 1, 2, 1, 5, 0.5, 2},
              CDataTen{CData{0, 1, 1, 0, 0, 0, 0}, 3, 4, 0, 0, 0, 0}};
  // The 300-byte text is past the one-byte length form, so that prefix is covered inside an entity
  // too.
  a.JwwMoji = {CDataMoji{CData{0, 1, 1, 0, 0, 0, 0}, 0, 0, 10, 0, 2, 3, 3, 0.5, 90, "font", QByteArray(300, 'm')}};
  CDataSunpou s;
  s.Root = CData{0, 1, 1, 1, 0, 0, 0};
  s.Sen = Line(9);
  s.Moji.m_string = "9";
  s.m_bSxfMode = 3;
  s.m_Ten1 = CDataTen{CData{0, 100, 1, 0, 0, 0, 0}, 1, 1, 0, 7, 0.25, 1.5};
  a.JwwSunpou = {s};
  // Pen colour 10 goes with a colour value of its own; the solid with colour 4 leaves that field
  // zero.
  a.JwwSolid = {CDataSolid{CData{0, 1, 10, 0, 0, 0, 0}, 0, 0, 1, 0, 1, 1, 0, 1, 0x123456},
                CDataSolid{CData{0, 1, 4, 0, 0, 0, 0}, 0, 0, 2, 0, 2, 2, 0, 2, 0}};
  a.JwwBlock = {CDataBlock{CData{}, 10, 10, 1, 1, 0, 5}};
  // The last value is the number of entities that follow, here the line and the nested insert. The
  // Add calls must match it and come before the next definition is added.
  a.JwwBlockList.AddBlockList(CDataList{CData{}, 5, 1, 99, "door", 2});
  a.JwwBlockList.AddDataListSen(Line(5));
  a.JwwBlockList.AddDataListBlock(CDataBlock{CData{}, 0, 0, 1, 1, 0, 7});
  a.JwwBlockList.AddBlockList(CDataList{CData{}, 7, 1, 98, "knob", 1});
  a.JwwBlockList.AddDataListEnko(a.JwwEnko[0]);
  a.JwwBundleImage = {CDataBundleImage{"pic.bmp", 4, QByteArray("BM\x01\x02", 4)}};
  return a;
}

TEST(JwwArchiveWrite, WriteReadWriteGivesTheSameRecordsAndBytes) {
  const JwwArchive a = Everything();
  const JwwEncodeResult first = EncodeJwwArchive(a);
  ASSERT_TRUE(first.ok()) << first.error.toStdString();
  const JwwReadResult r = ReadJwwArchive(first.bytes, "all.jww");
  ASSERT_TRUE(r.archive) << r.error.toStdString();
  EXPECT_TRUE(*r.archive == a);
  // Equal records alone would not show a difference in how they are stored, so the second encoding
  // is compared byte by byte.
  EXPECT_EQ(EncodeJwwArchive(*r.archive).bytes, first.bytes);
}

// Writing straight into the file gives the bytes built in memory, also when the file spans many
// buffer fills and holds a piece (an image) larger than the buffer.
TEST(JwwArchiveWrite, FileWrittenPieceByPieceHasTheEncodedBytes) {
  JwwArchive large = Everything();
  // At 49 bytes each, these lines alone add nearly two million bytes.
  for (int i = 0; i < 40000; ++i) large.JwwSen.push_back(Line(i));
  const QByteArray picture(3 << 20, 'p');
  large.JwwBundleImage.push_back(CDataBundleImage{"big.bmp", uint32_t(picture.size()), picture});
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const JwwArchive& a : {Everything(), large}) {
    const JwwEncodeResult encoded = EncodeJwwArchive(a);
    ASSERT_TRUE(encoded.ok()) << encoded.error.toStdString();
    const QString path = dir.filePath("streamed.jww");
    QString error;
    ASSERT_TRUE(WriteJwwArchive(path, a, error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared inside EXPECT_TRUE so that a failure does not print megabytes of content.
    EXPECT_TRUE(f.readAll() == encoded.bytes);
  }
}

// Lines, arcs and points given in batches while the file is written.
class VectorFeed final : public JwwEntityFeed {
 public:
  std::vector<CDataSen> sen;
  std::vector<CDataEnko> enko;
  std::vector<CDataTen> ten;
  // Ten lines arrive as 3, 3, 3 and 1, so a short last batch is covered. Zero would keep give()
  // from ending.
  size_t batch = 3;
  uint64_t said = UINT64_MAX;  // the size the feed claims; the real one when left as is

  uint64_t size() const override { return said != UINT64_MAX ? said : sen.size() + enko.size() + ten.size(); }
  void lines(const Put<CDataSen>& put) const override { give(sen, put); }
  void arcs(const Put<CDataEnko>& put) const override { give(enko, put); }
  void points(const Put<CDataTen>& put) const override { give(ten, put); }

 private:
  template <class T>
  void give(const std::vector<T>& all, const Put<T>& put) const {
    // An empty list makes no call to put at all.
    for (size_t i = 0; i < all.size(); i += batch) put(std::span(all).subspan(i, std::min(batch, all.size() - i)));
  }
};

// A feed's entities follow the archive's own of each class: the file is the one the archive holding
// them all gives. A feed that gives other than the count it claimed (written before them) leaves
// the previous file as it was.
TEST(JwwArchiveWrite, FedEntitiesFollowTheArchivesOwn) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("fed.jww");
  JwwArchive own = Everything();
  VectorFeed feed;
  for (int i = 0; i < 10; ++i) feed.sen.push_back(Line(100 + i));
  feed.enko = own.JwwEnko;
  feed.ten.push_back(CDataTen{CData{0, 100, 2, 0, 1, 1, 0}, 5, 6, 1, 7, 0.5, 2});  // with the symbol fields
  // The reference archive has the fed entities appended to the list of their own class, not after
  // all the others.
  JwwArchive whole = own;
  whole.JwwSen.insert(whole.JwwSen.end(), feed.sen.begin(), feed.sen.end());
  whole.JwwEnko.insert(whole.JwwEnko.end(), feed.enko.begin(), feed.enko.end());
  whole.JwwTen.insert(whole.JwwTen.end(), feed.ten.begin(), feed.ten.end());
  const JwwEncodeResult expected = EncodeJwwArchive(whole);
  ASSERT_TRUE(expected.ok()) << expected.error.toStdString();
  QString error;
  ASSERT_TRUE(WriteJwwArchive(path, own, error, &feed)) << error.toStdString();
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll() == expected.bytes);
  f.close();

  // The feed holds 10 + 1 + 1 = 12 entities, so it claims 11 and then 13: one too few and one too
  // many.
  for (const uint64_t said : {uint64_t{feed.size() - 1}, uint64_t{feed.size() + 1}}) {
    VectorFeed lying = feed;
    lying.said = said;
    EXPECT_FALSE(WriteJwwArchive(path, own, error, &lying));
    EXPECT_FALSE(error.isEmpty());
    // Opened afresh to see what the path holds after the refused write.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == expected.bytes);
    f.close();
  }
}

// Definitions are kept even when no insert of the main list uses them, numbered as they are.
TEST(JwwArchiveWrite, DefinitionsWithoutMainInsertsAreWritten) {
  JwwArchive a = Everything();
  a.JwwBlock.clear();
  const JwwReadResult r = ReadJwwArchive(EncodeJwwArchive(a).bytes, "defs.jww");
  ASSERT_TRUE(r.archive) << r.error.toStdString();
  EXPECT_EQ(r.archive->JwwBlockList, a.JwwBlockList);
  CDataBlock nested;
  // Definition 5 holds a line and then the insert of definition 7, which must keep its number.
  EXPECT_TRUE(r.archive->JwwBlockList.GetCDataBlock(5, 1, nested));
  EXPECT_EQ(nested.m_n_Number, 7u);
}

TEST(JwwArchiveWrite, InconsistentRecordsAreRefused) {
  JwwArchive counts = Everything();
  // The two definitions count 2 + 1 = 3 entities, and this line makes four.
  counts.JwwBlockList.AddDataListSen(Line(0));  // an entity no definition counts
  EXPECT_FALSE(EncodeJwwArchive(counts).ok());

  JwwArchive image = Everything();
  // The stated size must equal the length of the data, which is 4 bytes.
  image.JwwBundleImage[0].m_nSize = 1000;
  EXPECT_FALSE(EncodeJwwArchive(image).ok());
}

TEST(JwwArchiveWrite, SavingKeepsThePreviousFileWhenTheWriteFails) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("drawing.jww");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("previous");
  }
  JwwArchive bad = Everything();
  // Longer than the 65533 bytes a string may have, so the encoding itself fails.
  bad.JwwMoji[0].m_string = QByteArray(70000, 'x');
  QString error;
  EXPECT_FALSE(jwwWrite(path, bad, &error));
  EXPECT_TRUE(error.startsWith("drawing.jww: ")) << error.toStdString();
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("previous"));
  }
  EXPECT_FALSE(bad.JwwMoji.empty());  // nothing cleared when nothing was written

  JwwArchive good = Everything();
  good.JWWHd.JW_DATA_VERSION = 600;
  // Built before the write, because a successful jwwWrite empties the entity lists and header text
  // of the archive it is given. The version is set to 700 as the writer raises 600 in the caller's
  // archive as well.
  const JwwArchive expected = [&] {
    JwwArchive e = good;
    e.JWWHd.JW_DATA_VERSION = 700;
    return e;
  }();
  ASSERT_TRUE(jwwWrite(path, good, &error)) << error.toStdString();
  EXPECT_EQ(good.JWWHd.JW_DATA_VERSION, 700u);
  EXPECT_TRUE(good.JwwSen.empty() && good.JwwMoji.empty() && good.JWWHd.m_strMemo.isEmpty());
  EXPECT_EQ(good.JwwBlockList.BlockListCount(), 2);  // the block list belongs to the caller
  const JwwReadResult r = jwwRead(path);
  ASSERT_TRUE(r.archive) << r.error.toStdString();
  EXPECT_TRUE(*r.archive == expected);

  // Missing folders are not created. The message starts with the file name alone, without its
  // folders.
  EXPECT_FALSE(jwwWrite(dir.filePath("no/such/folder/x.jww"), good, &error));
  EXPECT_TRUE(error.startsWith("x.jww: ")) << error.toStdString();
}

}  // namespace
}  // namespace kelvo
