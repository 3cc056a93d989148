// What a JWW file holds beside the drawing's own element fields comes back from a JWW save after an
// open, also when the drawing went through the native file between: temporary points, whole layer
// and group names, the curve/group attribute and line types beyond 1..9; and the native file's
// extension that carries them, read by the rules of hostile input.
#include "files/jww_archive.h"
#include "files/jww_attributes.h"
#include "files/jww_convert.h"
#include "files/native_fields.h"
#include "files/native_file.h"
#include "platform/charset.h"
#include "support/qstring_print.h"
#include "support/quiet_dialogs.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

namespace kelvo {
namespace {

[[maybe_unused]] const bool kQuiet = test::InstallQuietDialogs();

JwwArchive Fresh() {
  JwwArchive a;
  jwwHeadInit(a.JWWHd);
  a.JWWHd.m_nZumen = 2;
  return a;
}

CData Root(uint32_t group, uint8_t style, uint16_t pen = 1) {
  CData c;
  c.m_lGroup = group;
  c.m_nPenStyle = style;
  c.m_nPenColor = pen;
  c.m_nPenWidth = 1;
  return c;
}

CDataSen Sen(double x, uint32_t group, uint8_t style) {
  CDataSen s;
  s.Root = Root(group, style);
  s.m_start_x = x, s.m_start_y = 0, s.m_end_x = x + 10, s.m_end_y = 5;
  return s;
}

CDataEnko Circle(double x, uint32_t group, uint8_t style) {
  CDataEnko e;
  e.Root = Root(group, style);
  e.m_start_x = x, e.m_start_y = 3;
  e.m_dHankei = 4;
  e.m_dHenpeiRitsu = 1;
  e.m_radEnkoKaku = 6.2831854820251465;
  e.m_bZenEnFlg = 1;
  return e;
}

CDataTen Ten(double x, uint32_t temporary, uint32_t group = 0) {
  CDataTen t;
  t.Root = Root(group, 1);
  t.m_start_x = x, t.m_start_y = 7;
  t.m_bKariten = temporary;
  return t;
}

CDataMoji Moji(double x, uint32_t group) {
  CDataMoji m;
  m.Root = Root(group, 1);
  m.m_start_x = x, m.m_start_y = 1, m.m_end_x = x + 10, m.m_end_y = 1;
  m.m_nMojiShu = 1;
  m.m_dSizeX = m.m_dSizeY = 3;
  m.m_string = ToCp932(QStringLiteral("通り芯"));
  return m;
}

// The three ways a drawing opened from JWW reaches a JWW file again: saved at once, and saved after
// a trip through the native file's bytes (an overwrite save and a later open of that file).
enum class Trip { Direct, ThroughNative };

JwwArchive RoundTrip(const JwwArchive& in, Trip trip, const QString& folder) {
  Drawing d;
  EXPECT_TRUE(JwwToDrawing(in, d, {}).ok);
  Drawing native;
  if (trip == Trip::ThroughNative) {
    const NativeEncodeResult bytes = EncodeNativeDrawing(d, NativeProgramRecords{}, QStringLiteral("c"));
    EXPECT_TRUE(bytes.ok()) << bytes.error.toStdString();
    const NativeFileRead read = ReadNativeDrawing(bytes.bytes, QStringLiteral("t.kdv"), native, NativeReadOptions{});
    EXPECT_TRUE(read.result.ok) << read.result.message.toStdString();
  }
  const QString path = folder + QStringLiteral("/back.jww");
  const DrawingFileResult written = WriteJwwDrawing(path, trip == Trip::Direct ? d : native);
  EXPECT_TRUE(written.ok) << written.message.toStdString();
  JwwReadResult back = jwwRead(path);
  EXPECT_TRUE(back.archive) << back.error.toStdString();
  return back.archive ? *back.archive : JwwArchive{};
}

TEST(JwwAttributes, KeptThroughOpenNativeSaveAndJwwSave) {
  const QByteArray longLayer = ToCp932(QStringLiteral("__補助用__通り芯"));  // 16 bytes, 8 kept before
  const QByteArray longGroup = ToCp932(QStringLiteral("一階平面図・通り芯と壁の下書き"));  // 30 bytes
  const struct {
    const char* name;
    std::function<void(JwwArchive&)> make;
    std::function<void(const JwwArchive&)> check;
  } cases[] = {
      {"temporary points stay temporary, real points real",
       [](JwwArchive& a) {
         a.JwwTen = {Ten(10, 1), Ten(20, 0), Ten(30, 1, 5)};
       },
       [](const JwwArchive& b) {
         ASSERT_EQ(b.JwwTen.size(), 3u);
         EXPECT_EQ(b.JwwTen[0].m_bKariten, 1u);
         EXPECT_EQ(b.JwwTen[1].m_bKariten, 0u);
         EXPECT_EQ(b.JwwTen[2].m_bKariten, 1u);
         EXPECT_EQ(b.JwwTen[2].Root.m_lGroup, 5u);
       }},
      {"layer and group names keep their whole length",
       [&](JwwArchive& a) {
         a.JWWHd.m_aStrLayName[17] = longLayer;
         a.JWWHd.m_aStrLayName[255] = ToCp932(QStringLiteral("短い"));
         a.JWWHd.m_aStrGLayName[3] = longGroup;
         a.JwwSen = {Sen(0, 0, 1)};
       },
       [&](const JwwArchive& b) {
         EXPECT_EQ(b.JWWHd.m_aStrLayName[17], longLayer);
         EXPECT_EQ(b.JWWHd.m_aStrLayName[255], ToCp932(QStringLiteral("短い")));
         EXPECT_EQ(b.JWWHd.m_aStrGLayName[3], longGroup);
       }},
      {"the curve/group attribute of every kind is written back",
       [](JwwArchive& a) {
         a.JwwSen = {Sen(0, 4005, 1), Sen(20, 0, 2), Sen(40, 0xFFFFFFFF, 3)};
         a.JwwEnko = {Circle(50, 77, 1)};
         a.JwwMoji = {Moji(60, 12)};
       },
       [](const JwwArchive& b) {
         ASSERT_EQ(b.JwwSen.size(), 3u);
         EXPECT_EQ(b.JwwSen[0].Root.m_lGroup, 4005u);
         EXPECT_EQ(b.JwwSen[1].Root.m_lGroup, 0u);
         EXPECT_EQ(b.JwwSen[2].Root.m_lGroup, 0xFFFFFFFFu);
         ASSERT_EQ(b.JwwEnko.size(), 1u);
         EXPECT_EQ(b.JwwEnko[0].Root.m_lGroup, 77u);
         ASSERT_EQ(b.JwwMoji.size(), 1u);
         EXPECT_EQ(b.JwwMoji[0].Root.m_lGroup, 12u);
       }},
      {"line types beyond 1..9 come back, those of the drawing as they were",
       [](JwwArchive& a) {
         a.JwwEnko = {Circle(0, 0, 12), Circle(20, 0, 5)};
         a.JwwSen = {Sen(0, 0, 16), Sen(20, 0, 9), Sen(40, 0, 0)};
       },
       [](const JwwArchive& b) {
         ASSERT_EQ(b.JwwEnko.size(), 2u);
         EXPECT_EQ(b.JwwEnko[0].Root.m_nPenStyle, 12);
         EXPECT_EQ(b.JwwEnko[1].Root.m_nPenStyle, 5);
         ASSERT_EQ(b.JwwSen.size(), 3u);
         EXPECT_EQ(b.JwwSen[0].Root.m_nPenStyle, 16);
         EXPECT_EQ(b.JwwSen[1].Root.m_nPenStyle, 9);
         EXPECT_EQ(b.JwwSen[2].Root.m_nPenStyle, 1);  // no line type: read as solid, written so
       }},
  };
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const auto& c : cases) {
    for (Trip trip : {Trip::Direct, Trip::ThroughNative}) {
      SCOPED_TRACE(std::string(c.name) + (trip == Trip::Direct ? " (JWW save)" : " (through the native file)"));
      JwwArchive a = Fresh();
      c.make(a);
      c.check(RoundTrip(a, trip, dir.path()));
    }
  }
}

// The drawing draws a JWW-only line type as solid and keeps the number only while the element keeps
// that solid type: one the user gives another type is written with the new one.
TEST(JwwAttributes, ALineTypeChangedInTheDrawingWins) {
  JwwArchive a = Fresh();
  a.JwwEnko = {Circle(0, 0, 12)};
  Drawing d;
  ASSERT_TRUE(JwwToDrawing(a, d, {}).ok);
  ASSERT_EQ(d.store.Fdata.size(), 1u);
  EXPECT_EQ(d.store.Fdata[0].typ, 1);
  EXPECT_EQ(JwwLineType(d.store.Fdata[0]), 12);
  d.store.Fdata[0].typ = 3;
  EXPECT_EQ(DrawingToJww(d).JwwEnko.at(0).Root.m_nPenStyle, 3);
}

// Elements placed by a block insert are plain elements of the drawing: every insert would give
// its copies the same curve numbers, joining curves that are apart, so they carry none.
TEST(JwwAttributes, BlockContentsJoinNoCurve) {
  JwwArchive a = Fresh();
  CDataList def;
  def.m_nNumber = 1;
  def.Count = 1;
  a.JwwBlockList.AddBlockList(def);
  a.JwwBlockList.AddDataListSen(Sen(0, 900, 1));
  CDataBlock insert;
  insert.Root = Root(0, 1);
  insert.m_dBairitsuX = insert.m_dBairitsuY = 1;
  insert.m_n_Number = 1;
  a.JwwBlock = {insert, insert};
  a.JwwSen = {Sen(0, 901, 1)};
  Drawing d;
  ASSERT_TRUE(JwwToDrawing(a, d, {}).ok);
  ASSERT_EQ(d.store.Fdata.size(), 3u);
  EXPECT_EQ(CurveGroup(d.store.Fdata[0]), 901u);
  EXPECT_EQ(CurveGroup(d.store.Fdata[1]), 0u);
  EXPECT_EQ(CurveGroup(d.store.Fdata[2]), 0u);
}

// A drawing whose names fit the fixed record and whose elements carry no JWW attribute is written
// without the extension, as before; one that needs it reads back the same, and the extension's
// counts are checked like every other count of the file.
TEST(NativeExtension, WrittenOnlyWhenNeededAndReadAsHostileInput) {
  const auto withOneLine = [](Drawing& d) {
    Rdata line;
    line.ztyp = DrSen, line.typ = 1, line.col = 1, line.x2 = 10;
    d.store.Filedata_add(line);
    d.names.layer[3] = QStringLiteral("壁");
  };
  Drawing plain;
  withOneLine(plain);
  const QByteArray plainBytes = EncodeNativeDrawing(plain, NativeProgramRecords{}, "c").bytes;
  // The file ends with the grid's reserved words, as files without the extension always did.
  const QByteArray tail = plainBytes.right(2 * kNativeGridReserved);
  for (int i = 0; i < kNativeGridReserved; ++i) ASSERT_EQ(tail.mid(2 * i, 2), QByteArray("\x20\x00", 2)) << i;

  Drawing kept;
  withOneLine(kept);
  kept.names.layer[3] = QStringLiteral("__補助用__通り芯");
  kept.names.group[15] = QStringLiteral("とても長いグループの名前です");
  SetCurveGroup(kept.store.Fdata[0], 42);
  SetJwwLineType(kept.store.Fdata[0], 14);
  Rdata point;
  point.ztyp = DrTen, point.col = 1, point.tx1 = 5, point.tkakudo = 1;
  kept.store.Filedata_add(point);
  const QByteArray bytes = EncodeNativeDrawing(kept, NativeProgramRecords{}, "c").bytes;
  ASSERT_GT(bytes.size(), plainBytes.size());
  {
    Drawing back;
    ASSERT_TRUE(ReadNativeDrawing(bytes, "k.kdv", back, NativeReadOptions{}).result.ok);
    EXPECT_EQ(back.names, kept.names);
    ASSERT_EQ(back.store.Fdata.size(), 2u);
    EXPECT_EQ(CurveGroup(back.store.Fdata[0]), 42u);
    EXPECT_EQ(JwwLineType(back.store.Fdata[0]), 14);
    EXPECT_EQ(back.store.Fdata[1].tkakudo, 1.0);
  }
  // Without the extension (a file of an older writer) the names are the fixed record's.
  const QByteArray reserved = QByteArray("\x20\x00", 2).repeated(kNativeGridReserved);
  const qsizetype start = bytes.lastIndexOf(reserved) + reserved.size();
  ASSERT_EQ(bytes.mid(start, 4), QByteArray("KVEX"));
  {
    Drawing back;
    ASSERT_TRUE(ReadNativeDrawing(bytes.left(start), "k.kdv", back, NativeReadOptions{}).result.ok);
    EXPECT_EQ(back.names.layer[3], QStringLiteral("__補助用"));
    EXPECT_EQ(CurveGroup(back.store.Fdata[0]), 0u);
    EXPECT_EQ(back.store.Fdata[1].tkakudo, 0.0);
  }
  // Cut anywhere inside the extension (but between its records), or with a record length out of
  // range, the file is refused with a message and never read past its end.
  const uint32_t namesLength = native_fields::LoadLE<uint32_t>(bytes.constData() + start + 8);
  const qsizetype betweenRecords = start + 12 + namesLength;
  for (qsizetype cut = start + 5; cut < bytes.size(); cut += 7) {
    if (cut == betweenRecords) continue;
    Drawing back;
    const NativeFileRead r = ReadNativeDrawing(bytes.left(cut), "k.kdv", back, NativeReadOptions{});
    EXPECT_FALSE(r.result.ok) << cut;
    EXPECT_TRUE(r.result.message.contains(QStringLiteral("追加の記録"))) << r.result.message.toStdString();
  }
  QByteArray badLength = bytes;
  badLength[start + 8] = '\xFF', badLength[start + 9] = '\xFF', badLength[start + 10] = '\xFF';
  Drawing back;
  EXPECT_FALSE(ReadNativeDrawing(badLength, "k.kdv", back, NativeReadOptions{}).result.ok);
  // An unknown record is passed over.
  QByteArray unknown = bytes.left(start + 4);
  unknown.append("ZZZZ", 4).append(QByteArray("\x03\x00\x00\x00xyz", 7)).append(bytes.mid(start + 4));
  Drawing withUnknown;
  ASSERT_TRUE(ReadNativeDrawing(unknown, "k.kdv", withUnknown, NativeReadOptions{}).result.ok);
  EXPECT_EQ(withUnknown.names, kept.names);
}

// The seed of the native reader's fuzz target that holds an extension, made by hand: its names
// and attributes are taken and its unknown record passed over.
TEST(NativeExtension, TheHandMadeSeedReads) {
  Drawing d;
  const NativeFileRead r =
      ReadNativeDrawingFile(test::DataPath("native_file_fuzz_corpus/v410-extension.kdv"), d, NativeReadOptions{});
  ASSERT_TRUE(r.result.ok) << r.result.message.toStdString();
  EXPECT_EQ(d.names.layer[0], QStringLiteral("__補助用__通り芯"));
  EXPECT_EQ(d.names.layer[1], QStringLiteral("レイヤ1"));
  EXPECT_EQ(d.names.group[15], QStringLiteral("グループ15 の長い名前の例です"));
  ASSERT_FALSE(d.store.Fdata.empty());
  EXPECT_EQ(CurveGroup(d.store.Fdata[0]), 4005u);
}

// The JWW attributes of a drawing's elements, kind by kind in the store's order.
struct Kept {
  ZuDrawType kind;
  uint32_t curveGroup;
  uint8_t jwwLineType, typ;
  double temporary;
  bool operator==(const Kept&) const = default;
};
std::vector<Kept> KeptAttributes(const Drawing& d) {
  std::vector<Kept> out;
  for (ZuDrawType kind : {DrSen, DrTen, Dren, DrMozi})
    for (const Rdata& r : d.store.Fdata)
      // (A text's pen style is no line type, and the native file's text record holds none.)
      if (r.ztyp == kind)
        out.push_back({kind, CurveGroup(r), JwwLineType(r), kind == DrMozi ? uint8_t(0) : r.typ, kind == DrTen ? r.tkakudo : 0});
  return out;
}

// The real files: what they hold of these attributes is read, and comes back from a JWW save after
// an open and after a trip through the native file.
TEST(JwwAttributes, RealFilesKeepThemThroughBothSaves) {
  KELVO_REQUIRE_SAMPLES();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const char* name : {"jww/mokuzo-heimen-v600.jww", "jww/sample-v600.jww", "jww/shikichi-v600.jww",
                           "jww/template-v700.jww", "jww/test1-v600.jww", "jww/fuse-solids.jww",
                           "jww/blocks-v700-utf16.jww"}) {
    SCOPED_TRACE(name);
    const JwwReadResult in = jwwRead(test::SamplePath(name));
    ASSERT_TRUE(in.archive) << in.error.toStdString();
    const JwwArchive& a = *in.archive;
    Drawing opened;
    ASSERT_TRUE(JwwToDrawing(a, opened, {}).ok);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(opened.names.layer[i], JwwStringText(a.JWWHd.m_aStrLayName[i])) << i;
    for (int g = 0; g < 16; ++g) EXPECT_EQ(opened.names.group[g], JwwStringText(a.JWWHd.m_aStrGLayName[g])) << g;
    // Every temporary point and curve attribute of the file's own lines reaches the drawing.
    int64_t temporaryIn = 0, temporaryOpened = 0, curvesIn = 0, curvesOpened = 0;
    for (const CDataTen& t : a.JwwTen) temporaryIn += t.m_bKariten != 0 && t.Root.m_nPenColor != 0;
    for (const CDataSen& s : a.JwwSen) curvesIn += s.Root.m_lGroup != 0 && s.Root.m_nPenColor != 0;
    for (const Rdata& r : opened.store.Fdata) {
      temporaryOpened += r.ztyp == DrTen && r.tkakudo != 0;
      curvesOpened += r.ztyp == DrSen && CurveGroup(r) != 0;
    }
    EXPECT_EQ(temporaryOpened, temporaryIn);
    EXPECT_GE(curvesOpened, curvesIn);  // dimension lines may carry one too
    for (Trip trip : {Trip::Direct, Trip::ThroughNative}) {
      SCOPED_TRACE(trip == Trip::Direct ? "JWW save" : "through the native file");
      const JwwArchive b = RoundTrip(a, trip, dir.path());
      int64_t temporaryWritten = 0;
      for (const CDataTen& t : b.JwwTen) temporaryWritten += t.m_bKariten != 0;
      EXPECT_EQ(temporaryWritten, temporaryOpened);
      Drawing back;
      ASSERT_TRUE(JwwToDrawing(b, back, {}).ok);
      EXPECT_EQ(back.names, opened.names);
      const std::vector<Kept> got = KeptAttributes(back), want = KeptAttributes(opened);
      ASSERT_EQ(got.size(), want.size());
      for (size_t i = 0; i < want.size(); ++i) {
        if (got[i] == want[i]) continue;
        ADD_FAILURE() << i << " kind " << int(want[i].kind) << " group " << want[i].curveGroup << "/" << got[i].curveGroup
                      << " type " << int(want[i].jwwLineType) << "/" << int(got[i].jwwLineType) << " typ "
                      << int(want[i].typ) << "/" << int(got[i].typ) << " temporary " << want[i].temporary << "/"
                      << got[i].temporary;
        break;
      }
    }
  }
}

}  // namespace
}  // namespace kelvo
