// The program's own shape files: the ".sk3" image written field by field, the round trip, the old
// layouts and the checks of broken files.
#include "shapes/native_shape_file.h"

#include "platform/charset.h"
#include "shape_bytes.h"
#include "support/test_paths.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kelvo {
namespace {

using test::Bytes;

// Fields not set here keep Rdata's defaults, which the byte-for-byte test below expects to see
// written as zeros.
Rdata LineAt(double x1, double y1, double x2, double y2) {
  Rdata d;
  d.ztyp = DrSen;
  d.typ = 1, d.col = 2;
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  return d;
}
// The index s refers to the string list handed to DataInput, not to the file's own table. Style 3
// and the ones in futosa and f_no are non-zero, so a misplaced byte shows up in the image.
Rdata TextAt(double x, double y, int32_t s) {
  Rdata d;
  d.ztyp = DrMozi;
  d.col = 3;
  d.mx1 = x, d.my1 = y, d.mx2 = x + 4, d.my2 = y;
  d.s = s;
  d.no = 3;
  d.futosa = 1, d.f_no = 1;
  return d;
}

// Appends one text style as the current layout stores it. Pitch is the one signed number, since a
// style may hold a negative spacing such as the -3 used below. Both font names are held as CP932
// bytes in memory but go into the file as UTF-16.
void Style(Bytes& b, const Rmoziretu2& m) {
  b.u32(m.col).u32(m.Pcol).u32(m.PBcol).u16(m.Haba).u16(m.takasa).i16(m.Pitch).u16(m.Futosa).u16(m.itaric);
  b.wide16(FromCp932(m.fontname.bytes())).wide16(FromCp932(m.Pfontname.bytes()));
}

// Builds the expected image independently of the writer, so an error shared by saving and loading
// cannot hide as it could in a round trip. Each element must fill exactly 104 bytes; the
// broken-file test computes its patch offsets from that size.
TEST(NativeShapeFile, TwoElementSaveMatchesTheLayoutByteForByte) {
  const TRRmoziretu2 styles = DefaultShapeTextStyles();
  const QStringList strings = {QStringLiteral("unused"), QStringLiteral("AB")};
  TXzukeiFileObj f;
  f.DataInput(LineAt(110, 220, 130, 220), 100, 200, 50, strings, styles);
  f.DataInput(TextAt(110, 230, 1), 100, 200, 50, strings, styles);

  Bytes b;
  // The header is the element count at byte 0, the scale at byte 4 and the base point at bytes 12
  // and 20, followed by the whole style table, whether or not a style is used.
  b.i32(2).f64(50).f64(100).f64(200);
  for (const Rmoziretu2& m : styles) Style(b, m);
  // The line: head, seven spare bytes, its ends relative to the base point, the rest zero.
  b.u8(DrSen).u8(1).u8(2).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).zeros(7);
  // With the base point at (100, 200), the end (110, 220) is stored as (10, 20) and (130, 220) as
  // (30, 20). The 16-byte head, eight doubles and 24 zeros make up the 104 bytes.
  b.f64(10).f64(20).f64(30).f64(20).f64(0).f64(0).f64(0).f64(0).zeros(24);
  // The text: its points relative, its string the first of the file's table.
  b.u8(DrMozi).u8(0).u8(3).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).zeros(7);
  b.f64(10).f64(30).f64(14).f64(30).f64(0).f64(0).f64(0);
  // The fourth of these integers, at byte 84 of the record, is the string index. The text was
  // given index 1 in the caller's list, but the file holds only "AB", so it becomes 0.
  b.i32(0).i32(0).i32(0).i32(0).i32(0);
  // The style number stands at byte 92 of the record, and these twelve bytes complete its 104.
  b.u8(3).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(1).u8(1).u8(0).zeros(2);
  // One string, then its length in bytes including the terminator: two letters and a zero are
  // three UTF-16 units, hence 6.
  b.u16(1).u16(6).u16('A').u16('B').u16(0);
  const QByteArray image = f.SaveImage();
  ASSERT_EQ(image.size(), b.size());
  EXPECT_EQ(image, b.data);

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("two.sk3"));
  ASSERT_TRUE(f.Zukei_Save(path)) << f.Error.toStdString();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), b.data);
  // The fixture, made by hand from the same layout, holds the same two elements.
  TXzukeiFileObj g;
  ASSERT_TRUE(g.Zukei_Open(test::DataPath(QStringLiteral("shapes/two-elements.sk3")), styles)) << g.Error.toStdString();
  ASSERT_EQ(g.Zu_Data.size(), 2u);
  EXPECT_EQ(g.Zu_Data[0].x2, 30);
  EXPECT_EQ(g.SList, QStringList{QStringLiteral("AB")});
  EXPECT_EQ(g.Scale, 50);
}

// The values are picked to show narrowing or lost fields: group and layer 15 and style 60 are the
// highest a loaded record may have, 0x9000 needs all sixteen bits, and the pitch is negative.
TEST(NativeShapeFile, SaveThenOpenKeepsEveryField) {
  TRRmoziretu2 styles = DefaultShapeTextStyles();
  styles[5].Haba = 77, styles[5].Pitch = -3, styles[5].itaric = 1, styles[5].Futosa = 700;
  styles[5].fontname.assign(ToCp932(QStringLiteral("ＭＳ 明朝")));
  const QStringList strings = {QStringLiteral("一"), QString(), QStringLiteral("three")};
  std::vector<Rdata> in;
  in.push_back(LineAt(1, 2, 3, 4));
  in.back().sflg2 = 0x9000, in.back().glp = 15, in.back().lay = 15;
  Rdata arc;
  arc.ztyp = Dren;
  arc.ex1 = 5, arc.ey1 = 6, arc.r = 7, arc.kaisikaku = 10, arc.syurokaku = 20, arc.katamuki = 30, arc.henpei = 0.5;
  arc.eflg2 = 9;
  in.push_back(arc);
  Rdata point;
  point.ztyp = DrTen;
  point.tx1 = -1, point.ty1 = -2, point.tkakudo = 1, point.ten_en = 4;
  in.push_back(point);
  // Two texts share string 2 and one uses an empty string. The table read back has three entries,
  // so strings are stored once per text, neither merged nor dropped when empty.
  for (int32_t s : {2, 1, 2}) {
    in.push_back(TextAt(8, 9, s));
    in.back().kakudo = 45, in.back().m_h = 30, in.back().y_t = 32, in.back().no = 60;
  }
  TXzukeiFileObj f;
  // The base point's fractions are exact in binary, so shifted coordinates can be compared bit for
  // bit.
  for (const Rdata& d : in) f.DataInput(d, 0.5, -0.25, 30, strings, styles);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("trip.sk3"));
  ASSERT_TRUE(f.Zukei_Save(path)) << f.Error.toStdString();

  TXzukeiFileObj g;
  // Default styles are passed in, so finding the altered slot 5 afterwards proves that the table
  // came from the file.
  ASSERT_TRUE(g.Zukei_Open(path, DefaultShapeTextStyles()));
  EXPECT_EQ(g.kazu, 6);
  EXPECT_EQ(g.Scale, 30);
  EXPECT_EQ(g.Point_x, 0.5);
  EXPECT_EQ(g.Point_y, -0.25);
  EXPECT_EQ(g.Mymoziretu, styles);
  EXPECT_EQ(g.SList, (QStringList{QStringLiteral("three"), QString(), QStringLiteral("three")}));
  ASSERT_EQ(g.Zu_Data.size(), in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    Rdata want = in[i];
    // Only positions move with the base point; radius, angles and flattening stay. Subtracting a
    // base y of -0.25 adds 0.25, so a line's y of 2 becomes 2.25.
    switch (want.ztyp) {
      case DrSen: want.x1 -= 0.5, want.x2 -= 0.5, want.y1 += 0.25, want.y2 += 0.25; break;
      case Dren: want.ex1 -= 0.5, want.ey1 += 0.25; break;
      case DrTen: want.tx1 -= 0.5, want.ty1 += 0.25; break;
      default:
        want.mx1 -= 0.5, want.mx2 -= 0.5, want.my1 += 0.25, want.my2 += 0.25;
        // The three texts sit at positions 3 to 5 of the input, so their strings are numbered 0 to
        // 2 in file order.
        want.s = static_cast<int32_t>(i) - 3;
        break;
    }
    // Comparing serialized records covers the fields of every kind at once, including those the
    // element's kind does not use.
    EXPECT_EQ(SerializeRdata(g.Zu_Data[i]), SerializeRdata(want)) << i;
  }

  // The loader reads the same file.
  TjwZukeiData z;
  ASSERT_TRUE(z.Mkinozukeiopen(path));
  EXPECT_EQ(z.All_Kazu, 6);
  EXPECT_EQ(z.Scale_Bunbo, 30);
  EXPECT_EQ(z.MyMoziRetu, styles);
  EXPECT_EQ(z.JwkStrList2.size(), 3);
}

TEST(NativeShapeFile, SavesTheWriterRefuses) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("x.sk3"));
  TXzukeiFileObj empty;
  EXPECT_FALSE(empty.Zukei_Save(path));
  EXPECT_FALSE(empty.Error.isEmpty());
  EXPECT_FALSE(QFile::exists(path));

  const TRRmoziretu2 styles = DefaultShapeTextStyles();
  TXzukeiFileObj missing;
  // Index 5 points past a list of one string; the refusal is expected from the save, not from
  // DataInput.
  missing.DataInput(TextAt(0, 0, 5), 0, 0, 1, {QStringLiteral("a")}, styles);
  EXPECT_FALSE(missing.Zukei_Save(path));

  TXzukeiFileObj longString;
  // The length word counts bytes with the terminator: 32767 characters need 65536, one more than
  // sixteen bits hold, while 32766 need 65534 and fit.
  longString.DataInput(TextAt(0, 0, 0), 0, 0, 1, {QString(32767, QChar('x'))}, styles);
  EXPECT_FALSE(longString.Zukei_Save(path));
  TXzukeiFileObj longest;
  longest.DataInput(TextAt(0, 0, 0), 0, 0, 1, {QString(32766, QChar('x'))}, styles);
  ASSERT_TRUE(longest.Zukei_Save(path)) << longest.Error.toStdString();
  TXzukeiFileObj back;
  ASSERT_TRUE(back.Zukei_Open(path, styles));
  EXPECT_EQ(back.SList.value(0).size(), 32766);

  TXzukeiFileObj many;
  const QStringList one = {QStringLiteral("t")};
  // Every text adds its own table entry even though the string is the same, so 65536 texts
  // overflow the 16-bit string count.
  for (int i = 0; i < 65536; ++i) many.DataInput(TextAt(0, 0, 0), 0, 0, 1, one, styles);
  EXPECT_FALSE(many.Zukei_Save(path));
  EXPECT_TRUE(many.Error.contains(QStringLiteral("65535")));
  // A refused save leaves the previous file.
  ASSERT_TRUE(back.Zukei_Open(path, styles));
  EXPECT_EQ(back.kazu, 1);

  // Cls starts another file.
  many.Cls();
  many.DataInput(LineAt(0, 0, 1, 1), 0, 0, 1, {}, styles);
  EXPECT_TRUE(many.Zukei_Save(path));
}

TEST(NativeShapeFile, OldLayoutsAndTheirStyles) {
  const TRRmoziretu2 drawing = DefaultShapeTextStyles();
  for (const char* name : {"old-wide.sk2", "old-ansi.skt"}) {
    SCOPED_TRACE(name);
    TXzukeiFileObj f;
    ASSERT_TRUE(f.Zukei_Open(test::DataPath(QStringLiteral("shapes/") + name), drawing)) << f.Error.toStdString();
    EXPECT_EQ(f.Scale, 100);
    ASSERT_EQ(f.Zu_Data.size(), 5u);
    EXPECT_EQ(f.Zu_Data[0].ztyp, DrSen);
    EXPECT_EQ(f.Zu_Data[0].x2, 10);
    EXPECT_EQ(f.Zu_Data[0].lay, 3);
    const Rdata& text = f.Zu_Data[1];
    EXPECT_EQ(text.ztyp, DrMozi);
    EXPECT_EQ(text.no, 4);
    EXPECT_EQ(text.futosa, 1);
    EXPECT_EQ(text.f_no, 1);
    EXPECT_EQ(f.Zu_Data[2].syurokaku, 180);
    EXPECT_EQ(f.Zu_Data[3].ty1, 7);
    // Kind 1 of an old file: an element of zeros.
    EXPECT_EQ(SerializeRdata(f.Zu_Data[4]), SerializeRdata(Rdata{}));
    EXPECT_EQ(f.SList, QStringList{QStringLiteral("戸")});
    EXPECT_EQ(f.Mymoziretu[4].Haba, 30);
    EXPECT_EQ(f.Mymoziretu[4].Pcol, 0xFFu);
    EXPECT_EQ(f.Mymoziretu[4].col, 0u);
    EXPECT_EQ(FromCp932(f.Mymoziretu[4].fontname.bytes()), QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(f.Mymoziretu[12].Haba, 0);
    // Style numbers 0 and 20 both fall back to 1, while 4 is kept.
    EXPECT_EQ(f.MoziBanHen(4), 4);
    EXPECT_EQ(f.MoziBanHen(0), 1);
    EXPECT_EQ(f.MoziBanHen(20), 1);
    // The style's size is appended to the text itself after "##", as width, height and pitch
    // followed by three more values.
    EXPECT_EQ(f.MoziNiniout(QStringLiteral("X"), 3), QStringLiteral("X##30/30/2/0/0/0"));

    TjwZukeiData z;
    ASSERT_TRUE(z.Mkinozukeiopen(test::DataPath(QStringLiteral("shapes/") + name)));
    EXPECT_EQ(z.All_Kazu, 5);
    EXPECT_EQ(z.LAll_Data[1].futosa, 0);  // the loader leaves old texts' weight and font 0
    EXPECT_EQ(z.LAll_Data[1].f_no, 0);
    // Unlike the current layout, whose style table replaces the loader's, an old file leaves the
    // default in this slot.
    EXPECT_EQ(z.MyMoziRetu[4], DefaultShapeTextStyles()[4]);
    EXPECT_EQ(z.JwkStrList2.value(0), QStringLiteral("戸"));
  }
}

// The layout is chosen from the file name, so each fixture is copied under a capital extension.
// Checking the strings as well as the result shows that the reading got as far as the text table.
TEST(NativeShapeFile, ExtensionsInCapitalsReadTheirOwnLayout) {
  QTemporaryDir dir;
  struct {
    const char* fixture;
    const char* as;
  } rows[] = {{"two-elements.sk3", "A.SK3"}, {"old-wide.sk2", "B.SK2"}, {"old-ansi.skt", "C.SKT"}};
  for (const auto& r : rows) {
    const QString copy = dir.filePath(QString::fromLatin1(r.as));
    ASSERT_TRUE(QFile::copy(test::DataPath(QStringLiteral("shapes/") + r.fixture), copy));
    TjwZukeiData z;
    EXPECT_TRUE(z.Mkinozukeiopen(copy)) << r.as << ": " << z.OpenError.toStdString();
    EXPECT_FALSE(z.JwkStrList2.isEmpty()) << r.as;
  }
}

TEST(NativeShapeFile, BrokenFilesAndRecordsNoDrawingCanHold) {
  const QByteArray sk3 = [] {
    QFile f(test::DataPath(QStringLiteral("shapes/two-elements.sk3")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  ASSERT_FALSE(sk3.isEmpty());
  const QByteArray sk2 = [] {
    QFile f(test::DataPath(QStringLiteral("shapes/old-wide.sk2")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  // Every truncation is refused (the last bytes belong to the string table).
  for (const auto& [bytes, layout] : {std::pair{sk3, NativeShapeLayout::Current}, std::pair{sk2, NativeShapeLayout::OldWide},
                                      std::pair{sk2, NativeShapeLayout::OldAnsi}}) {
    for (qsizetype n = 0; n < bytes.size(); ++n) {
      TjwZukeiData z;
      const bool ok = z.LoadNativeShape(bytes.left(n), layout);
      // These are wide-layout bytes read as the ANSI layout, so a prefix lacking only the last few
      // bytes may still parse. The call is still made for those lengths, but its result is not
      // judged.
      if (layout == NativeShapeLayout::OldAnsi && n >= bytes.size() - 4) continue;  // other readings of the tail
      EXPECT_FALSE(ok) << n;
      EXPECT_TRUE(z.LAll_Data.empty());
    }
  }
  // Counts back from the end: 8 bytes for the string "AB" with its length, 2 for the string count,
  // then two records of 104 bytes.
  const qsizetype recordsAt = sk3.size() - 2 - 8 - 2 * 104;
  // Overwrites without changing the size, so offsets taken from either end stay valid.
  auto patched = [&](qsizetype at, const QByteArray& with) {
    QByteArray b = sk3;
    b.replace(at, with.size(), with);
    return b;
  };
  // The argument's type decides the width written, so the rows spell out int32_t or uint16_t; a
  // bare literal would write four bytes over a two-byte field.
  auto le = [](auto v) {
    Bytes b;
    if constexpr (sizeof(v) == 8) b.f64(v);
    else if constexpr (sizeof(v) == 4) b.i32(v);
    else b.u16(v);
    return b.data;
  };
  // Damage to counts, scale or string lengths refuses the whole file. Damage inside one record
  // drops that element and keeps the other: byte 16 is the line's x1, group 0x10 is 16, style 0x3D
  // is 61, and string index 1 lies outside a table of one.
  const struct {
    const char* what;
    QByteArray bytes;
    bool opens;
    int kept;
  } rows[] = {
      {"huge count", patched(0, le(int32_t{0x7FFFFFFF})), false, 0},
      {"negative count", patched(0, le(int32_t{-1})), false, 0},
      {"scale no number", patched(4, le(std::numeric_limits<double>::quiet_NaN())), false, 0},
      {"odd string length", patched(sk3.size() - 8, le(uint16_t{5})), false, 0},
      {"string past the end", patched(sk3.size() - 8, le(uint16_t{600})), false, 0},
      {"huge string count", patched(sk3.size() - 10, le(uint16_t{60000})), false, 0},
      {"NaN coordinate", patched(recordsAt + 16, le(std::numeric_limits<double>::infinity())), true, 1},
      {"group beyond 15", patched(recordsAt + 3, QByteArray(1, '\x10')), true, 1},
      {"unknown kind", patched(recordsAt, QByteArray(1, '\x07')), true, 1},
      {"style beyond 60", patched(recordsAt + 104 + 92, QByteArray(1, '\x3D')), true, 1},
      {"string outside the table", patched(recordsAt + 104 + 84, le(int32_t{1})), true, 1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    TjwZukeiData z;
    EXPECT_EQ(z.LoadNativeShape(r.bytes, NativeShapeLayout::Current), r.opens) << z.OpenError.toStdString();
    EXPECT_EQ(z.All_Kazu, r.kept);
    // A dropped record is not reported: the error text is set only when the file is refused.
    EXPECT_EQ(z.OpenError.isEmpty(), r.opens);
  }
}

}  // namespace
}  // namespace kelvo
