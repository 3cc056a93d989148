// A drawing to JWW records: paper offset, pens, arcs, texts with their styles and the in-text
// style suffix, states; and whole drawings written, read and written again.
#include "files/jww_archive.h"
#include "files/jww_convert.h"
#include "platform/charset.h"
#include "support/qstring_print.h"
#include "support/quiet_dialogs.h"

#include <gtest/gtest.h>

#include <memory>

#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <cstring>

namespace kelvo {
namespace {

[[maybe_unused]] const bool kQuiet = test::InstallQuietDialogs();

constexpr double kPi = 3.14159265358979323846;

Rdata Line(double x1, double y1, double x2, double y2, uint8_t col = 1, uint8_t typ = 1, uint8_t glp = 0,
           uint8_t lay = 0) {
  Rdata r;
  r.ztyp = DrSen;
  r.col = col;
  r.typ = typ;
  r.glp = glp;
  r.lay = lay;
  r.x1 = x1;
  r.y1 = y1;
  r.x2 = x2;
  r.y2 = y2;
  return r;
}

Rdata Arc(double x, double y, double r, double start, double end, double tilt = 0, double henpei = 1) {
  Rdata a;
  a.ztyp = Dren;
  a.col = 2;
  a.typ = 1;
  a.ex1 = x;
  a.ey1 = y;
  a.r = r;
  a.kaisikaku = start;
  a.syurokaku = end;
  a.katamuki = tilt;
  a.henpei = henpei;
  return a;
}

Rdata Point(double x, double y) {
  Rdata p;
  p.ztyp = DrTen;
  p.col = 3;
  p.typ = 1;
  p.tx1 = x;
  p.ty1 = y;
  return p;
}

// Appends a text with its string to the drawing's store.
void AddText(Drawing& d, const QString& s, uint8_t style, double x, double y, uint8_t glp = 0, uint8_t lay = 0,
             uint8_t vertical = 0) {
  d.store.FStrList.append(s);
  Rdata t;
  t.ztyp = DrMozi;
  t.col = 1;
  t.typ = 1;
  t.glp = glp;
  t.lay = lay;
  t.mx1 = x;
  t.my1 = y;
  t.mx2 = x + 10;
  t.my2 = y;
  t.no = style;
  t.y_t = vertical;
  t.m_w = d.FMyMoziRetu[style].Haba;
  t.m_h = d.FMyMoziRetu[style].takasa;
  t.m_pt = d.FMyMoziRetu[style].Pitch;
  t.futosa = 1;
  t.f_no = 1;
  t.s = static_cast<int32_t>(d.store.FStrList.size() - 1);
  d.store.Filedata_add(t);
}

void SetStyle(Drawing& d, int n, uint16_t w, uint16_t h, int16_t pitch, uint32_t col = 0) {
  d.FMyMoziRetu[n].Haba = w;
  d.FMyMoziRetu[n].takasa = h;
  d.FMyMoziRetu[n].Pitch = pitch;
  d.FMyMoziRetu[n].col = col;
}

TEST(JwwConvertWrite, CoordinatesMeasureFromTheSheetCentre) {
  const struct {
    uint8_t paper;
    double dx, dy;
  } cases[] = {{3, 210, 149}, {4, 148.5, 105.5}, {6, 2378, 1682}};
  for (const auto& c : cases) {
    Drawing d;
    d.FPapa_No = c.paper;
    d.store.Filedata_add(Line(0, 0, 420, 298, 10, 5));
    const JwwArchive a = DrawingToJww(d);
    EXPECT_EQ(a.JWWHd.m_nZumen, c.paper);
    ASSERT_EQ(a.JwwSen.size(), 1u);
    const CDataSen& s = a.JwwSen[0];
    EXPECT_EQ(s.m_start_x, -c.dx);
    EXPECT_EQ(s.m_start_y, -c.dy);
    EXPECT_EQ(s.m_end_x, 420 - c.dx);
    EXPECT_EQ(s.m_end_y, 298 - c.dy);
    EXPECT_EQ(s.Root, (CData{0, 5, 8, 1, 0, 0, 0}));  // colour 10 is written with pen 8
  }
}

TEST(JwwConvertWrite, ArcsAndWholeFigures) {
  Drawing d;
  d.store.Filedata_add(Arc(10, 10, 5, 350, 10, 30, 0.5));
  d.store.Filedata_add(Arc(10, 10, 5, 45, 45));
  const JwwArchive a = DrawingToJww(d);
  ASSERT_EQ(a.JwwEnko.size(), 2u);
  EXPECT_DOUBLE_EQ(a.JwwEnko[0].m_radKaishiKaku, 350 * kPi / 180);
  EXPECT_DOUBLE_EQ(a.JwwEnko[0].m_radEnkoKaku, 20 * kPi / 180);
  EXPECT_DOUBLE_EQ(a.JwwEnko[0].m_radKatamukiKaku, 30 * kPi / 180);
  EXPECT_EQ(a.JwwEnko[0].m_dHenpeiRitsu, 0.5);
  EXPECT_EQ(a.JwwEnko[0].m_bZenEnFlg, 0u);
  EXPECT_EQ(a.JwwEnko[1].m_bZenEnFlg, 1u);
  EXPECT_EQ(a.JwwEnko[1].m_radKaishiKaku, 0.0);
  EXPECT_EQ(a.JwwEnko[1].m_radEnkoKaku, 6.2831854820251465);
}

TEST(JwwConvertWrite, TextsTakeTheirStylePenKindAndSizes) {
  Drawing d;
  for (int i = 1; i <= 9; ++i) d.pens.Pen_color[i] = 0x010101u * i;
  SetStyle(d, 3, 35, 35, 0, d.pens.Pen_color[5]);
  SetStyle(d, 25, 70, 60, 5, 0xABCDEF);  // a colour no pen has
  AddText(d, "three", 3, 0, 0, 4, 5, 32);
  AddText(d, "twentyfive", 25, 0, 0);
  AddText(d, "abc##40/40/0/0/0/0", 60, 0, 0);  // the suffix the reader gives extra sizes
  AddText(d, "ab##1/2", 3, 0, 0);              // seven characters: no suffix
  AddText(d, "##40/40/0/0/0/0", 3, 0, 0);      // "##" first: no suffix
  AddText(d, "", 3, 0, 0);                     // an empty text is left out
  Rdata box = Line(0, 0, 1, 1);
  box.ztyp = DrBox;
  d.store.Filedata_add(box);
  const JwwArchive a = DrawingToJww(d);
  EXPECT_TRUE(a.JwwSen.empty());
  ASSERT_EQ(a.JwwMoji.size(), 5u);
  const CDataMoji& three = a.JwwMoji[0];
  EXPECT_EQ(three.Root.m_nPenColor, 5);
  EXPECT_EQ(three.m_nMojiShu, 3u);
  EXPECT_EQ(three.Root.m_sFlg, 32);
  EXPECT_EQ(three.Root.m_nGLayer, 4);
  EXPECT_EQ(three.Root.m_nLayer, 5);
  EXPECT_EQ(FromCp932(three.m_strFontName), QString::fromUtf8("ＭＳ ゴシック"));
  const CDataMoji& t25 = a.JwwMoji[1];
  EXPECT_EQ(t25.Root.m_nPenColor, 2);
  EXPECT_EQ(t25.m_nMojiShu, 0u);
  EXPECT_DOUBLE_EQ(t25.m_dSizeX, 7.0);
  EXPECT_DOUBLE_EQ(t25.m_dSizeY, 6.0);
  EXPECT_DOUBLE_EQ(t25.m_dKankaku, 0.5);
  EXPECT_EQ(a.JwwMoji[2].m_string, QByteArray("abc"));
  EXPECT_DOUBLE_EQ(a.JwwMoji[2].m_dSizeX, 4.0);
  EXPECT_DOUBLE_EQ(a.JwwMoji[2].m_dKankaku, 0.0);
  EXPECT_EQ(a.JwwMoji[3].m_string, QByteArray("ab##1/2"));
  EXPECT_DOUBLE_EQ(a.JwwMoji[3].m_dSizeX, 3.5);
  EXPECT_EQ(a.JwwMoji[4].m_string, QByteArray("##40/40/0/0/0/0"));
  EXPECT_EQ(a.JWWHd.m_Moji[2].m_anMojiCol, 5u);
}

TEST(JwwConvertWrite, WriteGroupAndLayersAreMarked) {
  Drawing d;
  d.FWriteGrupe_No = 4;
  d.layerBar.LGCheck[4] = 0;  // hidden in the bar, still the write group
  d.layerBar.LGCheck[5] = 1;
  d.layerBar.FR_ban[4] = 2;
  d.layerBar.LCheck[LayerIndex(4, 2)] = 0;
  d.layerBar.LCheck[LayerIndex(4, 3)] = 1;
  d.FGrupe_Scale[4] = 200;
  d.names.layer[LayerIndex(4, 3)] = QString::fromUtf8("通り芯");
  const JwwArchive a = DrawingToJww(d);
  EXPECT_EQ(a.JWWHd.m_nWriteGLay, 4u);
  EXPECT_EQ(a.JWWHd.GLay[4].m_anGLay, 3u);
  EXPECT_EQ(a.JWWHd.GLay[5].m_anGLay, 1u);
  EXPECT_EQ(a.JWWHd.GLay[6].m_anGLay, 2u);
  EXPECT_EQ(a.JWWHd.GLay[4].m_aanLay[2], 3u);
  EXPECT_EQ(a.JWWHd.GLay[4].m_aanLay[3], 1u);
  EXPECT_EQ(a.JWWHd.GLay[4].m_adScale, 200.0);
  EXPECT_EQ(FromCp932(a.JWWHd.m_aStrLayName[LayerIndex(4, 3)]), QString::fromUtf8("通り芯"));

  // An empty drawing is the header and four empty lists.
  const JwwArchive empty = DrawingToJww(Drawing{});
  EXPECT_TRUE(empty.JwwSen.empty() && empty.JwwTen.empty() && empty.JwwEnko.empty() && empty.JwwMoji.empty());
  EXPECT_EQ(empty.JWWHd.JW_DATA_VERSION, 700u);
}

// A drawing with every kind the format carries, on several groups and layers.
// The look a reader starts from: texts are written with the pen of their style's colour, and every
// style here has the colour of pen 1, so a text's pen survives the round trip.
void UsePenOneForTexts(Drawing& d) {
  for (Rmoziretu2& style : d.FMyMoziRetu) style.col = d.pens.Pen_color[1];
}

std::unique_ptr<Drawing> EveryKind() {
  auto owner = std::make_unique<Drawing>();
  Drawing& d = *owner;
  d.FPapa_No = 3;
  d.FWriteGrupe_No = 1;
  d.layerBar.FR_ban[1] = 4;
  d.layerBar.LGCheck[7] = 0;
  d.layerBar.LCheck[LayerIndex(2, 9)] = 1;
  d.FGrupe_Scale = {1, 50, 100, 20, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 500};
  d.names.layer[LayerIndex(1, 4)] = QString::fromUtf8("壁");
  d.names.group[1] = QString::fromUtf8("平面図");
  d.JwFile_Koment = QString::fromUtf8("試験図面");
  SetStyle(d, 1, 25, 25, 0);
  SetStyle(d, 2, 35, 35, 5);
  SetStyle(d, 3, 50, 50, 10);
  UsePenOneForTexts(d);
  for (int i = 0; i < 50; ++i) {
    d.store.Filedata_add(Line(i * 1.25, i * 0.1, 300 - i, 17.3 + i, 1 + i % 8, 1 + i % 9, i % 16, (i * 7) % 16));
  }
  d.store.Filedata_add(Point(10.5, 20.25));
  d.store.Filedata_add(Arc(100, 100, 25, 350, 10));
  d.store.Filedata_add(Arc(150, 100, 30, 0, 0, 45, 0.5));
  d.store.Filedata_add(Arc(200, 100, 12.5, 30, 200, 10, 0.75));
  AddText(d, QString::fromUtf8("壁芯"), 1, 20, 30, 1, 4);
  AddText(d, QStringLiteral("W1200"), 2, 40, 30, 2, 9, 32);
  AddText(d, QString::fromUtf8("縮尺 1/50"), 3, 60, 30);
  AddText(d, QString::fromUtf8("壁芯 2"), 1, 20, 40, 1, 4);
  return owner;
}

QByteArray Write(const Drawing& d) {
  const JwwEncodeResult e = EncodeJwwArchive(DrawingToJww(d));
  EXPECT_TRUE(e.ok()) << e.error.toStdString();
  return e.bytes;
}

std::unique_ptr<Drawing> Read(const QByteArray& bytes) {
  const JwwReadResult r = ReadJwwArchive(bytes, "x.jww");
  EXPECT_TRUE(r.archive) << r.error.toStdString();
  auto d = std::make_unique<Drawing>();
  UsePenOneForTexts(*d);
  if (r.archive) {
    EXPECT_TRUE(JwwToDrawing(*r.archive, *d, {}).ok);
  }
  return d;
}

// The first six doubles of an element's part: the coordinates of lines and texts (z included),
// the centre and radius of arcs, the point and its radius.
std::array<double, 6> Coordinates(const Rdata& r) {
  std::array<double, 6> c;
  std::memcpy(c.data(), r.variant_bytes, sizeof c);
  return c;
}

TEST(JwwConvertRoundTrip, EveryKindComesBack) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("every.jww");
  const auto d_owner = EveryKind();
  const Drawing& d = *d_owner;
  ASSERT_TRUE(WriteJwwDrawing(path, d).ok);
  Drawing back;
  UsePenOneForTexts(back);
  const DrawingFileResult r = ReadJwwDrawing(path, back);
  ASSERT_TRUE(r.ok) << r.message.toStdString();

  ASSERT_EQ(back.store.Fdata.size(), d.store.Fdata.size());
  // The reader adds lines, points, arcs and texts in this order, each in the order written.
  std::vector<Rdata> expected;
  for (ZuDrawType kind : {DrSen, DrTen, Dren, DrMozi})
    for (const Rdata& e : d.store.Fdata)
      if (e.ztyp == kind) expected.push_back(e);
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const Rdata& e = expected[i];
    const Rdata& b = back.store.Fdata[i];
    EXPECT_EQ(b.ztyp, e.ztyp);
    EXPECT_EQ(b.col, e.col);
    EXPECT_EQ(b.typ, e.typ);
    EXPECT_EQ(b.glp, e.glp);
    EXPECT_EQ(b.lay, e.lay);
    const std::array<double, 6> ec = Coordinates(e), bc = Coordinates(b);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(bc[k], ec[k], 1e-9) << "double " << k;
    if (e.ztyp == Dren) {
      EXPECT_NEAR(b.katamuki, e.katamuki, 1e-9);
      EXPECT_EQ(b.henpei, e.henpei);
    }
    if (e.ztyp == DrMozi) {
      EXPECT_EQ(back.store.FStrList[b.s], d.store.FStrList[e.s]);
      EXPECT_EQ(b.y_t, e.y_t);
      EXPECT_EQ(back.FMyMoziRetu[b.no].Haba, d.FMyMoziRetu[e.no].Haba);
      EXPECT_EQ(back.FMyMoziRetu[b.no].takasa, d.FMyMoziRetu[e.no].takasa);
      EXPECT_EQ(back.FMyMoziRetu[b.no].Pitch, d.FMyMoziRetu[e.no].Pitch);
      EXPECT_EQ(b.kakudo, e.kakudo);
    }
  }
  EXPECT_EQ(back.names, d.names);
  EXPECT_EQ(back.FGrupe_Scale, d.FGrupe_Scale);
  EXPECT_EQ(back.layerBar, d.layerBar);
  EXPECT_EQ(back.FPapa_No, d.FPapa_No);
  EXPECT_EQ(back.FWriteGrupe_No, d.FWriteGrupe_No);
  EXPECT_EQ(back.FWriteReiya_No, 4);
  EXPECT_EQ(back.JwFile_Koment, d.JwFile_Koment);

  // Its styles were taken in order of appearance, so writing what was read gives the same file,
  // and so does every further round.
  const QByteArray first = Write(d);
  const QByteArray second = Write(back);
  EXPECT_EQ(second, first);
  EXPECT_EQ(Write(*Read(second)), second);
}

// Every arc written comes back: one narrower than the reader keeps (start and end closer than
// 0.001 degrees) is written as the whole figure it is drawn as, never as an arc the reader drops.
TEST(JwwConvertRoundTrip, NarrowArcsComeBackAtTheReadersLimit) {
  const struct {
    const char* name;
    double start, end;
    bool whole;  // comes back as a whole figure (angles 0)
  } cases[] = {
      {"0.00085 degrees", 10, 10.00085, true},
      {"just under the limit", 10, 10.000999, true},
      {"under the writer's own limit", 10, 10.000005, true},
      {"near 360, under the limit", 359.999, 359.9995, true},
      {"just over the limit", 10, 10.0011, false},
      {"past 360 the angles lie far apart", 359.9996, 0.0001, false},
      {"nearly whole", 0, 359.9995, false},
  };
  Drawing d;
  for (const auto& c : cases) d.store.Filedata_add(Arc(100, 100, 1000, c.start, c.end));
  // At the limit itself the trip through radians decides; either way the arc must come back.
  d.store.Filedata_add(Arc(100, 100, 1000, 10, 10.001));
  d.store.Filedata_add(Arc(100, 100, 1000, 123.456, 123.457));
  const auto back = Read(Write(d));
  ASSERT_EQ(back->store.Fdata.size(), d.store.Fdata.size());
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    const Rdata& b = back->store.Fdata[i];
    EXPECT_EQ(b.r, 1000);
    if (cases[i].whole) {
      EXPECT_EQ(b.kaisikaku, 0);
      EXPECT_EQ(b.syurokaku, 0);
    } else {
      EXPECT_NEAR(b.kaisikaku, cases[i].start, 1e-9);
      EXPECT_NEAR(b.syurokaku, cases[i].end, 1e-9);
    }
  }
  // What was read is written again unchanged.
  EXPECT_EQ(Write(*back), Write(*Read(Write(*back))));
}

TEST(JwwConvertWrite, GridGoesIntoTheHeader) {
  const struct {
    const char* name;
    GridSettings grid;
    uint32_t mode;
    double x, y, kx, ky;  // as the header holds them (base point from the A4 sheet's centre)
  } cases[] = {
      {"paper pitch, shown in halves", {2, true, 9.1, 4.5, 10, 20, 0}, 2, 9.1, 4.5, 10 - 148.5, 20 - 105.5},
      {"real pitch is written negative", {1, false, 910, 455, 0, 0, 0}, 1, -910, -455, -148.5, -105.5},
      {"hidden keeps its pitch", {0, true, 5, 5, 148.5, 105.5, 0}, 0, 5, 5, 0, 0},
      {"a divisor that shows nothing is hidden", {9, true, 5, 5, 148.5, 105.5, 0}, 0, 5, 5, 0, 0},
      {"no pitch keeps the defaults", {3, false, 0, 0, 7, 7, 0}, 0, 5, 5, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Drawing d;
    d.FPapa_No = 4;  // A4
    d.grid = c.grid;
    const JWWHead h = DrawingToJww(d).JWWHd;
    EXPECT_EQ(h.m_nMemoriMode, c.mode);
    EXPECT_DOUBLE_EQ(h.m_dMemoriX, c.x);
    EXPECT_DOUBLE_EQ(h.m_dMemoriY, c.y);
    EXPECT_DOUBLE_EQ(h.m_DpMemoriKijunTen_x, c.kx);
    EXPECT_DOUBLE_EQ(h.m_DpMemoriKijunTen_y, c.ky);
  }
}

// The save converts lines, arcs and points batch by batch as it writes them: its file is the one
// the whole conversion gives, for every kind and across many batches of each.
TEST(JwwConvertFiles, SavedFileIsTheWholeConversionsBytes) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto many = EveryKind();
  for (int i = 0; i < 5000; ++i) {
    many->store.Filedata_add(Line(i, 0, i, 10, uint8_t(1 + i % 10), uint8_t(1 + i % 9), uint8_t(i % 16)));
    if (i % 2 == 0) many->store.Filedata_add(Arc(i, 20, 3, i % 360, 90));
    Rdata p = Point(i, 30);
    if (i % 3 == 0) p.tkakudo = 1;  // a temporary point
    many->store.Filedata_add(p);
  }
  const auto every = EveryKind();
  const Drawing empty;
  for (const Drawing* d : std::initializer_list<const Drawing*>{every.get(), many.get(), &empty}) {
    const Drawing& drawing = *d;
    const JwwEncodeResult whole = EncodeJwwArchive(DrawingToJww(drawing));
    ASSERT_TRUE(whole.ok()) << whole.error.toStdString();
    const QString path = dir.filePath("saved.jww");
    const DrawingFileResult saved = WriteJwwDrawing(path, drawing);
    ASSERT_TRUE(saved.ok) << saved.message.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == whole.bytes);
  }
}

TEST(JwwConvertFiles, FailuresNameTheFileAndKeepThePreviousOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Drawing d;
  const DrawingFileResult missing = ReadJwwDrawing(dir.filePath("missing.jww"), d);
  EXPECT_FALSE(missing.ok);
  EXPECT_TRUE(missing.message.startsWith(QStringLiteral("missing.jww をJWWファイルとして読み込めません。")))
      << missing.message.toStdString();

  // A text longer than a file can hold refuses the save and leaves the file there untouched.
  const QString path = dir.filePath("kept.jww");
  ASSERT_TRUE(WriteJwwDrawing(path, *EveryKind()).ok);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray before = f.readAll();
  f.close();
  Drawing tooLong;
  AddText(tooLong, QString(40000, QChar(0x58C1)), 1, 0, 0);  // 80000 bytes in CP932
  const DrawingFileResult saved = WriteJwwDrawing(path, tooLong);
  EXPECT_FALSE(saved.ok);
  EXPECT_TRUE(saved.message.startsWith(QStringLiteral("kept.jww を保存できません。"))) << saved.message.toStdString();
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);
}

}  // namespace
}  // namespace kelvo
