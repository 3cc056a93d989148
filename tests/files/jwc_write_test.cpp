// Writing drawings as JWC files: the round trip, the fixed bytes of an empty drawing, pens and
// auxiliary lines left out, papers without a JWC paper, flat ellipses, the text-pool limit and the
// values kept from the last file read.
#include "files/drawing_files.h"
#include "files/jwc_convert.h"

#include "platform/charset.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace kelvo {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Rdata Line(double x1, double y1, double x2, double y2, uint8_t typ = 1, uint8_t col = 1, uint8_t g = 0, uint8_t l = 0) {
  Rdata d;
  d.ztyp = DrSen;
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  d.typ = typ, d.col = col, d.glp = g, d.lay = l;
  return d;
}

Rdata Arc(double x, double y, double r, double henpei, double start, double end, double tilt, uint8_t col = 1) {
  Rdata d;
  d.ztyp = Dren;
  d.ex1 = x, d.ey1 = y, d.r = r, d.henpei = henpei;
  d.kaisikaku = start, d.syurokaku = end, d.katamuki = tilt;
  d.typ = 1, d.col = col;
  return d;
}

void AddText(Drawing& dr, const QString& s, double x, double y, uint8_t style, uint8_t g = 0, uint8_t l = 0) {
  Rdata d;
  d.ztyp = DrMozi;
  d.mx1 = x, d.my1 = y, d.mx2 = x + 10, d.my2 = y;
  d.no = style, d.glp = g, d.lay = l, d.futosa = 1, d.f_no = 1;
  d.s = static_cast<int32_t>(dr.store.FStrList.size());
  dr.store.FStrList.append(s);
  dr.store.Filedata_add(d);
}

// A drawing that uses every field the file keeps.
void FillDrawing(Drawing& dr) {
  dr.FPapa_No = 3;
  dr.FWriteGrupe_No = 2, dr.FWriteReiya_No = 9;
  dr.JwFile_Koment = QStringLiteral("一階平面図");
  for (int g = 0; g < 16; ++g) {
    dr.FGrupe_Scale[g] = 10.0 * (g + 1);
    dr.layerBar.LGCheck[g] = static_cast<uint8_t>(g % 3);
    dr.layerBar.FR_ban[g] = static_cast<uint8_t>(15 - g);
    dr.names.group[g] = QStringLiteral("G%1").arg(g);
  }
  for (int i = 0; i < 256; ++i) {
    dr.layerBar.LCheck[i] = static_cast<uint8_t>((i / 3) % 3);
    dr.names.layer[i] = i % 2 ? QStringLiteral("壁%1").arg(i) : QString();
  }
  for (int i = 0; i <= 10; ++i) {
    dr.FMyMoziRetu[i].Haba = static_cast<uint16_t>(20 + i);
    dr.FMyMoziRetu[i].takasa = static_cast<uint16_t>(30 + i);
    dr.FMyMoziRetu[i].Pitch = static_cast<int16_t>(i);
  }
  dr.grid.FGridType = true;
  dr.grid.Grd_x = 9.1, dr.grid.Grd_y = 4.55;
  dr.grid.Grd_kx = 12.25, dr.grid.Grd_ky = -3.5;
  Tdrawinp& s = dr.store;
  s.Filedata_add(Line(100, 0, 120.5, 33.25, 3, 2, 1, 2));
  Rdata tagged = Line(-5, -6, 7, 8, 9, 6, 15, 15);
  tagged.sflg2 = 0x9000;
  s.Filedata_add(tagged);
  s.Filedata_add(Arc(50, 60, 20, 1, 0, 0, 0, 3));
  s.Filedata_add(Arc(50, 60, 20, 1, 30, 120, 0, 4));
  s.Filedata_add(Arc(80, 90, 15, 0.5, 10, 200, 45, 5));
  for (int style = 1; style <= 10; ++style) AddText(dr, QStringLiteral("文字%1").arg(style), style * 10, 5, static_cast<uint8_t>(style), 3, 4);
  Rdata point;
  point.ztyp = DrTen;
  point.tx1 = 1.25, point.ty1 = 2.5, point.col = 6, point.glp = 4, point.lay = 5, point.tflg1 = 1;
  s.Filedata_add(point);
}

// Dimension values that the header forms hold exactly.
void SetDimension(DimensionSettingsRec& r) {
  r.set<uint8_t>(0, 5), r.set<uint8_t>(1, 2), r.set<uint8_t>(2, 3);
  r.set<float>(3, 0.5f), r.set<float>(7, 1.5f), r.set<float>(11, 2.5f), r.set<float>(15, 15.0f);
  for (size_t i = 19; i <= 24; ++i) r.set<uint8_t>(i, static_cast<uint8_t>(i % 2));
  for (size_t i = 0; i < 6; ++i) r.set<float>(25 + 4 * i, static_cast<float>(i) - 2);
  r.set<uint16_t>(49, 300), r.set<uint8_t>(51, 2), r.set<uint8_t>(52, 1), r.set<float>(53, 6);
  r.set<float>(57, 12.5f), r.set<float>(61, -7.25f), r.set<float>(jwc_dimension::savegamenvew_bai, 1);
  for (size_t i = 0; i < 15; ++i) r.set<float>(jwc_dimension::subugamen + 4 * i, static_cast<float>(i) * 1.5f);
}

class JwcWrite : public testing::Test {
 protected:
  QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
  QTemporaryDir dir_;
  ScopedSettings settings_;
  ScopedScriptedDialogs dialogs_;
};

TEST_F(JwcWrite, WriteThenReadGivesTheDrawingBack) {
  SetDimension(settings_.get().dimension);
  const DimensionSettingsRec written = settings_.get().dimension;
  Drawing dr;
  FillDrawing(dr);
  const DrawingFileResult w = jwcsave(path("a.jwc"), dr);
  ASSERT_TRUE(w.ok) << w.message.toStdString();
  EXPECT_TRUE(w.message.isEmpty()) << w.message.toStdString();

  settings_.get().dimension = DimensionSettingsRec{};
  Drawing back;
  const DrawingFileResult r = OpenDrawing(path("a.jwc"), back);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(settings_.get().dimension, written);
  EXPECT_EQ(back.FPapa_No, dr.FPapa_No);
  EXPECT_EQ(back.FWriteGrupe_No, dr.FWriteGrupe_No);
  EXPECT_EQ(back.FWriteReiya_No, dr.FWriteReiya_No);
  EXPECT_EQ(back.JwFile_Koment, dr.JwFile_Koment);
  EXPECT_EQ(back.FGrupe_Scale, dr.FGrupe_Scale);
  EXPECT_EQ(back.layerBar, dr.layerBar);
  EXPECT_EQ(back.names, dr.names);
  for (int i = 0; i <= 10; ++i) {
    EXPECT_EQ(back.FMyMoziRetu[i].Haba, dr.FMyMoziRetu[i].Haba);
    EXPECT_EQ(back.FMyMoziRetu[i].takasa, dr.FMyMoziRetu[i].takasa);
    EXPECT_EQ(back.FMyMoziRetu[i].Pitch, dr.FMyMoziRetu[i].Pitch);
  }
  EXPECT_DOUBLE_EQ(back.grid.Grd_x, 9.1);
  EXPECT_DOUBLE_EQ(back.grid.Grd_y, 4.55);
  EXPECT_NEAR(back.grid.Grd_kx, 12.25, 1e-3);
  EXPECT_NEAR(back.grid.Grd_ky, -3.5, 1e-3);

  const auto& a = dr.store.Fdata;
  const auto& b = back.store.Fdata;
  ASSERT_EQ(a.size(), b.size());
  const double tol = 1e-4;  // float32 in JWC units
  for (size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(b[i].ztyp, a[i].ztyp);
    EXPECT_EQ(b[i].glp, a[i].glp);
    EXPECT_EQ(b[i].lay, a[i].lay);
    switch (a[i].ztyp) {
      case DrSen:
        EXPECT_NEAR(b[i].x1, a[i].x1, tol);
        EXPECT_NEAR(b[i].y1, a[i].y1, tol);
        EXPECT_NEAR(b[i].x2, a[i].x2, tol);
        EXPECT_NEAR(b[i].y2, a[i].y2, tol);
        EXPECT_EQ(b[i].typ, a[i].typ);
        EXPECT_EQ(b[i].col, a[i].col);
        EXPECT_EQ(b[i].sflg2, a[i].sflg2);
        break;
      case Dren:
        EXPECT_NEAR(b[i].ex1, a[i].ex1, tol);
        EXPECT_NEAR(b[i].ey1, a[i].ey1, tol);
        EXPECT_NEAR(b[i].r, a[i].r, tol);
        EXPECT_NEAR(b[i].henpei, a[i].henpei, 1e-4);
        EXPECT_NEAR(b[i].kaisikaku, a[i].kaisikaku, 1e-4);
        EXPECT_NEAR(b[i].syurokaku, a[i].syurokaku, 1e-4);
        EXPECT_NEAR(b[i].katamuki, a[i].katamuki, 1e-4);
        EXPECT_EQ(b[i].col, a[i].col);
        break;
      case DrMozi:
        EXPECT_NEAR(b[i].mx1, a[i].mx1, tol);
        EXPECT_NEAR(b[i].my2, a[i].my2, tol);
        EXPECT_EQ(b[i].no, a[i].no);
        EXPECT_EQ(back.store.FStrList.value(b[i].s), dr.store.FStrList.value(a[i].s));
        break;
      default:
        EXPECT_NEAR(b[i].tx1, a[i].tx1, tol);
        EXPECT_NEAR(b[i].ty1, a[i].ty1, tol);
        EXPECT_EQ(b[i].col, a[i].col);
        EXPECT_EQ(b[i].tflg1, a[i].tflg1);
    }
  }

  // Write, read, write: the same bytes.
  ASSERT_TRUE(jwcsave(path("b.jwc"), back).ok);
  EXPECT_EQ(ReadAll(path("b.jwc")), ReadAll(path("a.jwc")));
}

// 100 mm on A3 comes back as float32 in JWC units allows.
TEST_F(JwcWrite, CoordinatesAreFloat32InJwcUnits) {
  Drawing dr;
  dr.FPapa_No = 3;
  dr.store.Filedata_add(Line(0, 0, 100, 0));
  ASSERT_TRUE(jwcsave(path("a.jwc"), dr).ok);
  Drawing back;
  ASSERT_TRUE(jwcopen(path("a.jwc"), back).ok);
  EXPECT_NE(back.store.Fdata[0].x2, 100.0);
  EXPECT_NEAR(back.store.Fdata[0].x2, 100.0000019, 1e-6);
}

// An empty drawing: all counts 0, both pool addresses 0000:0000, 4725 bytes, the header as listed.
TEST_F(JwcWrite, EmptyDrawingBytes) {
  Drawing empty;  // on A2 with every group at scale 1, as the bytes below say
  empty.FPapa_No = 2;
  empty.FGrupe_Scale.fill(1.0);
  ASSERT_TRUE(jwcsave(path("e.jwc"), empty).ok);
  const QByteArray b = ReadAll(path("e.jwc"));
  ASSERT_EQ(b.size(), 4725);
  EXPECT_EQ(b.left(40), QByteArray("jw_cad(c)data.......a.f.m..............."));
  const QByteArray comment = ToCp932(QStringLiteral("Qzﾌｧｲﾙ　"));
  EXPECT_EQ(b.mid(40, 64), comment + '\0' + QByteArray(63 - comment.size(), ' '));
  EXPECT_EQ(b.mid(104, 96), QByteArray(" \0", 2) + QByteArray(94, ' '));
  const QByteArray block2 = "0,0,0,0,0,3,0,0,0,1,0,2,1,1,12.614,12.614,5.000,5.000,0,0,2,3,4,5,6,0.000,0.000,0.000,0.000,0.000,518,0";
  EXPECT_EQ(b.mid(200, block2.size() + 2), block2 + '\0' + ' ');
  EXPECT_EQ(b.mid(600, 21), QByteArray("0000:0000, 0000:0000,"));
  EXPECT_TRUE(b.mid(600, 200).contains("34.500,-23.450,4.000,0.000,-1.000"));
  EXPECT_EQ(b.mid(400, 200).left(b.mid(400, 200).indexOf('\0')).split(',').size(), 28);
  EXPECT_EQ(b.mid(4725 - 256), QByteArray(256, '\0'));
}

// Pens 7..10 go through the settings, others through Pen10_Ban; a pen of 7 or more and, with
// hozyosen_del, line type 9 leave the element out, and the save says how many.
TEST_F(JwcWrite, PensAndAuxiliaryLines) {
  struct Case {
    uint8_t col, typ;
    std::array<uint8_t, 4> penBan;
    bool hozyosen_del;
    int written;  // 0: left out
  } cases[] = {
      {3, 1, {6, 6, 6, 6}, false, 3},   {7, 1, {6, 6, 6, 6}, false, 6},   {8, 1, {1, 2, 3, 4}, false, 2},
      {10, 1, {1, 2, 3, 4}, false, 4},  {0, 1, {1, 2, 3, 4}, false, 4},   {11, 1, {1, 2, 3, 5}, false, 5},
      {7, 1, {7, 6, 6, 6}, false, 0},   {9, 1, {6, 6, 9, 6}, false, 0},   {2, 9, {6, 6, 6, 6}, true, 2},
      {2, 9, {6, 6, 6, 6}, false, 2},   {2, 12, {6, 6, 6, 6}, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "col " << int(c.col) << " typ " << int(c.typ));
    for (const ZuDrawType kind : {DrSen, Dren, DrTen}) {
      Drawing dr;
      Rdata d = kind == DrSen ? Line(0, 0, 1, 1, c.typ, c.col) : Arc(0, 0, 1, 1, 0, 0, 0, c.col);
      d.ztyp = kind;
      d.typ = c.typ, d.col = c.col;
      dr.store.Fdata.push_back(d);  // as the drawing holds it, whatever Filedata_add would say
      JwcWriteOptions o;
      o.PenBan = c.penBan;
      o.hozyosen_del = c.hozyosen_del;
      const DrawingFileResult w = jwcsave(path("p.jwc"), dr, o);
      ASSERT_TRUE(w.ok);
      Drawing back;
      ASSERT_TRUE(jwcopen(path("p.jwc"), back).ok);
      const bool auxiliaryLeftOut = c.hozyosen_del && c.typ == 9 && kind != DrTen;
      const int expected = auxiliaryLeftOut ? 0 : c.written;
      EXPECT_TRUE(w.message.isEmpty()) << w.message.toStdString();
      if (expected == 0) {
        EXPECT_TRUE(back.store.Fdata.empty());
        EXPECT_EQ(w.notKept, auxiliaryLeftOut ? QStringLiteral("補助線 1本") : QStringLiteral("線色のない線・円・点 1個"));
      } else {
        ASSERT_EQ(back.store.Fdata.size(), 1u);
        EXPECT_EQ(back.store.Fdata[0].col, expected);
        if (kind != DrTen) {
          EXPECT_EQ(back.store.Fdata[0].typ, c.typ <= 9 ? c.typ : 1);
        }
        // A pen the file has no colour for is written as another, and the save says so.
        EXPECT_EQ(w.notKept, expected == c.col ? QString() : QStringLiteral("線色 1個"));
      }
    }
  }
}

// The writer's options come from the drawing settings and the pens kept in the dimension settings.
TEST_F(JwcWrite, OptionsFromTheSettings) {
  ProgramSettings s;
  s.drawing.hozyosen_del = true;
  s.drawing.jww_Mozi_PenNo[10] = 9;
  for (int pen = 7; pen <= 10; ++pen) s.dimension.set_HozonBan(pen, static_cast<uint8_t>(pen - 5));
  const JwcWriteOptions o = JwcWriteOptionsFrom(s);
  EXPECT_TRUE(o.hozyosen_del);
  EXPECT_EQ(o.jww_Mozi_PenNo[10], 9);
  EXPECT_EQ(o.jww_Mozi_PenNo[1], 1);
  EXPECT_EQ(o.PenBan, (std::array<uint8_t, 4>{2, 3, 4, 5}));
}

// Paper codes without a JWC paper are written as A2, with the A2 long side.
TEST_F(JwcWrite, PaperCodesWithoutAPaperAreWrittenAsA2) {
  for (const uint8_t code : {5, 6, 7, 15}) {
    SCOPED_TRACE(int(code));
    Drawing dr;
    dr.FPapa_No = code;
    dr.store.Filedata_add(Line(0, 0, 594, 0));
    ASSERT_TRUE(jwcsave(path("p.jwc"), dr).ok);
    Drawing back;
    ASSERT_TRUE(jwcopen(path("p.jwc"), back).ok);
    EXPECT_TRUE(dialogs_->shown.isEmpty());
    EXPECT_EQ(back.FPapa_No, 2);
    EXPECT_NEAR(back.store.Fdata[0].x2, 594, 1e-3);
  }
}

// Texts: style 15 is written as kind 10 (the drawing keeps 15); an empty text is left out.
TEST_F(JwcWrite, TextKindsAndEmptyTexts) {
  Drawing dr;
  AddText(dr, QStringLiteral("x"), 0, 0, 15);
  AddText(dr, QString(), 0, 0, 1);
  AddText(dr, QStringLiteral("z"), 0, 0, 0);
  JwcWriteOptions o;  // opened with the drawing's own text colours
  for (int i = 0; i < kJwcTextEntries; ++i) o.readTextColours[i] = dr.FMyMoziRetu[i].col;
  const DrawingFileResult w = jwcsave(path("t.jwc"), dr, o);
  ASSERT_TRUE(w.ok);
  // Kind 10 draws in its own style's colour, which is not that of styles 15 and 0.
  EXPECT_EQ(w.notKept, QStringLiteral("文字の色 2個\n文字種 2個\n書き込めない要素 1個"));
  EXPECT_EQ(dr.store.Fdata[0].no, 15);
  Drawing back;
  ASSERT_TRUE(jwcopen(path("t.jwc"), back).ok);
  ASSERT_EQ(back.store.Fdata.size(), 2u);
  EXPECT_EQ(back.store.Fdata[0].no, 10);
  EXPECT_EQ(back.store.FStrList.value(back.store.Fdata[1].s), QStringLiteral("z"));
}

// The file holds each style's spacing, but a negative one is read back as none: the texts of such a
// style come back narrower and are named with those of another style; a text of its own size, or
// of a style with a spacing of zero or more, comes back as it was.
TEST_F(JwcWrite, TextsOfANegativeSpacingAreNamed) {
  Drawing dr;
  dr.FMyMoziRetu[2].Pitch = -5, dr.FMyMoziRetu[3].Pitch = 2, dr.FMyMoziRetu[4].Pitch = 0;
  AddText(dr, QStringLiteral("詰"), 0, 0, 2);
  AddText(dr, QStringLiteral("詰2"), 10, 0, 2);
  AddText(dr, QStringLiteral("自##30/30/0"), 20, 0, 2);  // its own size
  AddText(dr, QStringLiteral("広"), 30, 0, 3);
  AddText(dr, QStringLiteral("並"), 40, 0, 4);
  JwcWriteOptions o;
  for (int i = 0; i < kJwcTextEntries; ++i) o.readTextColours[i] = dr.FMyMoziRetu[i].col;
  const DrawingFileResult w = jwcsave(path("s.jwc"), dr, o);
  ASSERT_TRUE(w.ok);
  EXPECT_EQ(w.notKept, QStringLiteral("文字種 2個"));
  Drawing back;
  ASSERT_TRUE(jwcopen(path("s.jwc"), back).ok);
  EXPECT_EQ(back.FMyMoziRetu[2].Pitch, 0);
  EXPECT_EQ(back.FMyMoziRetu[3].Pitch, 2);
  ASSERT_EQ(back.store.Fdata.size(), 5u);
}

// An ellipse too flat for the 16-bit field is written with its axes exchanged: the same points.
TEST_F(JwcWrite, FlatEllipseIsWrittenWithItsAxesExchanged) {
  Drawing dr;
  dr.store.Filedata_add(Arc(100, 100, 2, 10, 30, 120, 20));
  ASSERT_TRUE(jwcsave(path("f.jwc"), dr).ok);
  Drawing back;
  ASSERT_TRUE(jwcopen(path("f.jwc"), back).ok);
  const Rdata& e = back.store.Fdata.at(0);
  EXPECT_NEAR(e.r, 20, 1e-4);
  EXPECT_NEAR(e.henpei, 0.1, 1e-4);
  EXPECT_NEAR(e.katamuki, 110, 1e-4);
  EXPECT_NEAR(e.kaisikaku, 300, 1e-4);
  EXPECT_NEAR(e.syurokaku, 30, 1e-4);
  // The point at parameter angle t on both.
  auto at = [](double r, double f, double tilt, double t) {
    const double rad = std::numbers::pi / 180, u = r * std::cos(t * rad), v = r * f * std::sin(t * rad);
    return std::pair{u * std::cos(tilt * rad) - v * std::sin(tilt * rad), u * std::sin(tilt * rad) + v * std::cos(tilt * rad)};
  };
  for (const double t : {30.0, 75.0, 120.0}) {
    const auto p = at(2, 10, 20, t), q = at(e.r, e.henpei, e.katamuki, t - 90);
    EXPECT_NEAR(p.first, q.first, 1e-3);
    EXPECT_NEAR(p.second, q.second, 1e-3);
  }
}

// The pool limit: 65000 bytes (lengths + 1) are saved, one more refuses the save and keeps the old file.
TEST_F(JwcWrite, PoolLimitExactly) {
  for (const int extra : {0, 1}) {
    SCOPED_TRACE(extra);
    Drawing dr;
    for (int i = 0; i < 650; ++i) AddText(dr, QString(99, QLatin1Char('a')), 0, 0, 1);  // 65000 bytes
    if (extra) dr.store.FStrList.last().append(QLatin1Char('b'));
    EXPECT_EQ(JwcPoolSize(dr), 65000 + extra);
    EXPECT_EQ(jwcsave_check(dr).ok, extra == 0);
    QFile old(path("limit.jwc"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const DrawingFileResult w = jwcsave(path("limit.jwc"), dr);
    EXPECT_EQ(w.ok, extra == 0);
    if (extra) {
      EXPECT_EQ(w.message, QStringLiteral("文字総数の制限が超えたので保存をキャンセルします。"));
      EXPECT_EQ(ReadAll(path("limit.jwc")), QByteArray("old"));
    }
  }
}

// Double-byte texts count in CP932 bytes, and pictures count too.
TEST_F(JwcWrite, PoolSizeCountsCp932BytesAndPictures) {
  Drawing dr;
  AddText(dr, QStringLiteral("日本"), 0, 0, 1);
  EXPECT_EQ(JwcPoolSize(dr), 5);
  dr.store.MyBitMapData[0].FileName = QStringLiteral("/p/a.bmp");
  dr.store.MyBitMapData[0].x2 = 420.0 * 100 / 518;
  dr.store.MyBitMapData[0].y2 = 420.0 * 50 / 518;
  dr.FPapa_No = 3;
  EXPECT_EQ(JwcPoolSize(dr), 5 + QByteArray("^@BM/p/a.bmp,100.00,50.00").size() + 1);
}

// The drawing time and temporary points of the last file read go into the next file saved; a
// component that read nothing writes zeros.
TEST_F(JwcWrite, KeptValuesOfTheLastRead) {
  TjwData fresh;
  ASSERT_TRUE(jwcsave(path("z.jwc"), Drawing(), {}, &fresh).ok);
  TjwData component;
  component.sakuzu_time = 99;
  Drawing d;
  ASSERT_TRUE(jwcopen(path("z.jwc"), d, {}, &component).ok);
  EXPECT_EQ(component.sakuzu_time, 0);
  component.sakuzu_time = 4321;
  component.kaso_x[3] = 2.5f;
  ASSERT_TRUE(jwcsave(path("k.jwc"), Drawing(), {}, &component).ok);
  TjwData again;
  ASSERT_TRUE(jwcopen(path("k.jwc"), d, {}, &again).ok);
  EXPECT_EQ(again.sakuzu_time, 4321);
  EXPECT_EQ(again.kaso_x[3], 2.5f);
}

// The comment and the names are cut to their fields on whole characters, and the save says they
// were cut, not left out.
TEST_F(JwcWrite, LongTextsAreCutOnCharacterBoundaries) {
  Drawing dr;
  dr.JwFile_Koment = QString(40, QChar(0x3042));   // 80 bytes of "あ"
  dr.names.layer[0] = QStringLiteral("壁壁壁壁壁");  // 10 bytes
  dr.names.group[0] = QStringLiteral("a壁壁壁壁壁壁壁壁");  // 17 bytes
  const DrawingFileResult w = jwcsave(path("c.jwc"), dr);
  ASSERT_TRUE(w.ok);
  EXPECT_EQ(w.notKept, QString());
  EXPECT_EQ(w.changed,
            QStringLiteral("レイヤ名 1個（切り詰めました）\nグループ名 1個（切り詰めました）\n図面のコメント 1個（切り詰めました）"));
  Drawing back;
  ASSERT_TRUE(jwcopen(path("c.jwc"), back).ok);
  EXPECT_EQ(back.JwFile_Koment, QString(31, QChar(0x3042)));
  EXPECT_EQ(back.names.layer[0], QStringLiteral("壁壁壁壁"));
  EXPECT_EQ(back.names.group[0], QStringLiteral("a壁壁壁壁壁壁壁"));
}

// The comment is written in CP932 in a field of 63 bytes: the save says what the file holds of it
// that differs, and only that: a character the code page has not is reported when it is written
// as '?', not when it lies in the part the field cuts off.
struct CommentRow {
  const char* what;
  QString comment;
  QString changed;  // the save's report
  QString back;     // the comment read back
};

TEST_F(JwcWrite, TheCommentsReportNamesOnlyWhatTheFileHolds) {
  const QString a31(31, QChar(0x3042));  // 62 bytes of "あ"
  const QString cut = QStringLiteral("図面のコメント 1個（切り詰めました）");
  const QString recoded = QStringLiteral("図面のコメント 1個（CP932にない文字を?にしました）");
  const CommentRow rows[] = {
      {"a character CP932 has not, written", QStringLiteral("壁😀"), recoded, QStringLiteral("壁?")},
      {"such a character only in the part cut off", a31 + QChar(0x3042) + QStringLiteral("😀"), cut, a31},
      {"a question mark of its own", QStringLiteral("?") + a31 + QChar(0x3042), cut, QStringLiteral("?") + a31},
      // A surrogate pair is one character, one '?': the characters after it are counted right.
      {"a surrogate pair before the cut", QStringLiteral("😀") + a31 + QStringLiteral("ŝ"), cut + '\n' + recoded,
       QStringLiteral("?") + a31},
      {"a NUL ends what is written", QStringLiteral("ab") + QChar(0) + QStringLiteral("😀"), cut, QStringLiteral("ab")},
      {"one that fits", QStringLiteral("一階平面図"), QString(), QStringLiteral("一階平面図")},
  };
  for (const CommentRow& r : rows) {
    SCOPED_TRACE(r.what);
    Drawing dr;
    dr.JwFile_Koment = r.comment;
    const DrawingFileResult w = jwcsave(path("c.jwc"), dr);
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.notKept, QString());
    EXPECT_EQ(w.changed, r.changed);
    Drawing back;
    ASSERT_TRUE(jwcopen(path("c.jwc"), back).ok);
    EXPECT_EQ(back.JwFile_Koment, r.back);
  }
}

// Pictures are written as picture references and come back as pictures beside the file.
TEST_F(JwcWrite, PicturesGoThroughThePool) {
  QFile bmp(path("photo.bmp"));
  ASSERT_TRUE(bmp.open(QIODevice::WriteOnly));
  // 1 x 1, 24 bits.
  const unsigned char bytes[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                                 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0,
                                 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0};
  bmp.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
  bmp.close();
  Drawing dr;
  dr.FPapa_No = 3;
  ASSERT_TRUE(dr.store.BitMapdata_add(10, 20, 60, 45, 2, 3, path("photo.bmp"), 0, false));
  ASSERT_TRUE(jwcsave(path("pic.jwc"), dr).ok);
  Drawing back;
  ASSERT_TRUE(jwcopen(path("pic.jwc"), back).ok);
  const RBitMapData& p = back.store.MyBitMapData[0];
  EXPECT_EQ(p.FileName, path("photo.bmp"));
  EXPECT_NEAR(p.x1, 10, 1e-2);
  EXPECT_NEAR(p.x2, 60, 1e-2);
  EXPECT_NEAR(p.y2, 45, 1e-2);
  EXPECT_EQ(p.glp, 2);
  EXPECT_EQ(p.lay, 3);
  EXPECT_TRUE(back.store.Fdata.empty());
}

}  // namespace
}  // namespace kelvo
