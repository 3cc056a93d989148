// JWW records to a drawing: header values, attribute rules, the drop rules of each kind, text style
// assignment, dimensions, the preview variant and the expansion of block inserts.
#include "files/jww_convert.h"
#include "geometry/arc_ellipse.h"
#include "platform/charset.h"
#include "settings/canvas_settings.h"
#include "support/qstring_print.h"
#include "support/quiet_dialogs.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

#include <cmath>
#include <limits>

namespace kelvo {
namespace {

[[maybe_unused]] const bool kQuiet = test::InstallQuietDialogs();

constexpr double kPi = 3.14159265358979323846;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

CData Attr(uint16_t pen = 1, uint8_t style = 1, uint16_t group = 0, uint16_t layer = 0, uint16_t flags = 0) {
  return CData{0, style, pen, 1, layer, group, flags};
}

JwwArchive Archive(uint32_t paper = 3) {
  JwwArchive a;
  jwwHeadInit(a.JWWHd);
  a.JWWHd.m_nZumen = paper;
  return a;
}

CDataMoji Text(const char* s, double x, double y, double size = 3.5, CData root = Attr()) {
  CDataMoji m;
  m.Root = root;
  m.m_start_x = x;
  m.m_start_y = y;
  m.m_end_x = x + 10;
  m.m_end_y = y;
  m.m_dSizeX = m.m_dSizeY = size;
  m.m_string = ToCp932(QString::fromUtf8(s));
  return m;
}

std::unique_ptr<Drawing> Open(const JwwArchive& a, JwwOpenSettingsRec options = {},
                              JwwOpenMode mode = JwwOpenMode::Open) {
  auto d = std::make_unique<Drawing>();
  const DrawingFileResult r = JwwToDrawing(a, *d, options, mode);
  EXPECT_TRUE(r.ok) << r.message.toStdString();
  return d;
}

std::vector<Rdata> OfKind(const Drawing& d, ZuDrawType kind) {
  std::vector<Rdata> out;
  for (const Rdata& r : d.store.Fdata)
    if (r.ztyp == kind) out.push_back(r);
  return out;
}

TEST(JwwConvertRead, PaperCodesGiveTheSheetOffset) {
  const struct {
    uint32_t code;
    uint8_t paper;
    double dx, dy;
  } cases[] = {{3, 3, 210, 149}, {4, 4, 148.5, 105.5}, {6, 6, 2378, 1682}, {10, 10, 1681, 1189},
               {14, 14, 50000, 35366}, {200, 11, 2378, 1682}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    JwwArchive a = Archive(c.code);
    a.JwwSen.push_back(CDataSen{Attr(), -1, -2, 3, 4});
    const auto d_owner = Open(a);
    const Drawing& d = *d_owner;
    EXPECT_EQ(d.FPapa_No, c.paper);
    ASSERT_EQ(d.store.Fdata.size(), 1u);
    const Rdata& r = d.store.Fdata[0];
    EXPECT_EQ(r.x1, -1 + c.dx);
    EXPECT_EQ(r.y1, -2 + c.dy);
    EXPECT_EQ(r.x2, 3 + c.dx);
    EXPECT_EQ(r.y2, 4 + c.dy);
  }
}

TEST(JwwConvertRead, HeaderSetsScalesStatesNamesAndStyles) {
  JwwArchive a = Archive();
  JWWHead& h = a.JWWHd;
  h.GLay[1].m_adScale = 50;
  h.GLay[2].m_adScale = kNaN;  // no number: the scale of a new drawing
  h.GLay[3].m_adScale = -5;
  h.GLay[3].m_anGLay = 0;
  h.GLay[4].m_anGLay = 1;
  h.GLay[4].m_aanLay = {0, 2, 1};
  h.GLay[5].m_aanLay[2] = 3;
  h.GLay[5].m_aanLay[7] = 3;  // the later write layer wins
  h.m_nWriteGLay = 5;
  h.m_strMemo = ToCp932(QString::fromUtf8("木造平面"));
  h.m_aStrLayName[LayerIndex(5, 7)] = ToCp932(QString::fromUtf8("壁芯線ABCD"));  // 11 bytes: kept whole
  h.m_aStrGLayName[5] = ToCp932(QString::fromUtf8("平面図"));
  h.m_Moji[0] = JWWMojiStyle{3.5, 4.25, 0.55, 1};
  const auto d_owner = Open(a);
  const Drawing& d = *d_owner;

  EXPECT_EQ(d.FGrupe_Scale[0], 1.0);
  EXPECT_EQ(d.FGrupe_Scale[1], 50.0);
  EXPECT_EQ(d.FGrupe_Scale[2], 1.0);
  EXPECT_EQ(d.FGrupe_Scale[3], 1.0);
  EXPECT_EQ(d.layerBar.LGCheck[0], 2);  // state 3 is editable
  EXPECT_EQ(d.layerBar.LGCheck[3], 0);
  EXPECT_EQ(d.layerBar.LGCheck[4], 1);
  EXPECT_EQ(d.layerBar.FR_ban[5], 7);
  EXPECT_EQ(d.FWriteGrupe_No, 5);
  EXPECT_EQ(d.FWriteReiya_No, 7);
  // Effective states: a hidden group hides every layer, a shown-only group caps them at 1.
  EXPECT_EQ(d.store.FRead_Check[LayerIndex(3, 0)], 0);
  EXPECT_EQ(d.store.FRead_Check[LayerIndex(4, 0)], 0);
  EXPECT_EQ(d.store.FRead_Check[LayerIndex(4, 1)], 1);
  EXPECT_EQ(d.store.FRead_Check[LayerIndex(4, 2)], 1);
  EXPECT_EQ(d.store.FRead_Check[LayerIndex(5, 7)], 2);
  EXPECT_EQ(d.JwFile_Koment, QString::fromUtf8("木造平面"));
  EXPECT_EQ(d.names.layer[LayerIndex(5, 7)], QString::fromUtf8("壁芯線ABCD"));  // whole, for the next save
  EXPECT_EQ(d.names.group[5], QString::fromUtf8("平面図"));
  EXPECT_EQ(d.FMyMoziRetu[1].Haba, 35);
  EXPECT_EQ(d.FMyMoziRetu[1].takasa, 42);  // 42.5 rounds to even
  EXPECT_EQ(d.FMyMoziRetu[1].Pitch, 6);

  // A write group beyond the table is brought into it.
  h.m_nWriteGLay = 0xFFFFFFFFu;
  EXPECT_EQ(Open(a)->FWriteGrupe_No, 15);
}

TEST(JwwConvertRead, HeaderGridBecomesTheDrawingsGrid) {
  const GridSettings before{2, false, 910, 910, 1, 2, 30};  // what the drawing had
  const struct {
    const char* name;
    uint32_t mode;
    double x, y, kx, ky;
    GridSettings expected;  // on paper code 4 (A4: half sheet 148.5 x 105.5)
  } cases[] = {
      {"shown undivided, paper pitch", 1, 9, 9, -148.5, -105, {1, true, 9, 9, 0, 0.5, 0}},
      {"quarters", 4, 5, 2.5, 0, 0, {4, true, 5, 2.5, 148.5, 105.5, 0}},
      {"a mode beyond 4 shows it undivided", 77, 5, 5, 0, 0, {1, true, 5, 5, 148.5, 105.5, 0}},
      {"hidden", 0, 5, 5, 0, 0, {0, true, 5, 5, 148.5, 105.5, 0}},
      {"a negative pitch is a real length", 2, -910, -455, 10, 10, {2, false, 910, 455, 158.5, 115.5, 0}},
      {"a value that is no number keeps the grid", 1, kNaN, 5, 0, 0, before},
      {"an infinite base point keeps the grid", 1, 5, 5, 0, kInf, before},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JwwArchive a = Archive(4);
    a.JWWHd.m_nMemoriMode = c.mode;
    a.JWWHd.m_dMemoriX = c.x;
    a.JWWHd.m_dMemoriY = c.y;
    a.JWWHd.m_DpMemoriKijunTen_x = c.kx;
    a.JWWHd.m_DpMemoriKijunTen_y = c.ky;
    Drawing d;
    d.grid = before;
    ASSERT_TRUE(JwwToDrawing(a, d, {}).ok);
    EXPECT_EQ(d.grid, c.expected);
  }
}

TEST(JwwConvertRead, PenOptionsChooseWhatComesFromTheFile) {
  JwwArchive a = Archive();
  a.JWWHd.m_Pen[0].m_m_aPenColor = 0x112233;
  a.JWWHd.m_Pen[3].m_m_aPenColor = 0x00FF00;
  a.JWWHd.m_PrtPen[3].m_anPrtPenWidth = 700;
  Drawing off;
  off.pens.Pen_color[3] = 0xABCDEF;
  ASSERT_TRUE(JwwToDrawing(a, off, JwwOpenSettingsRec{false, false, false, 0x445566}).ok);
  EXPECT_EQ(off.pens.Pen_color[0], 0x445566u);
  EXPECT_EQ(off.pens.Pen_color[3], 0xABCDEFu);  // the program's own pens stay
  EXPECT_EQ(off.pens.Pen_width[3], 255);
  const auto on_owner = Open(a, JwwOpenSettingsRec{false, true, true, 0});
  const Drawing& on = *on_owner;
  EXPECT_EQ(on.pens.Pen_color[0], 0x112233u);
  EXPECT_EQ(on.pens.Pen_color[3], 0x00FF00u);
}

TEST(JwwConvertRead, AttributeRulesMapEveryValue) {
  const struct {
    CData in;
    uint8_t col, typ, glp, lay;
  } cases[] = {
      {Attr(12, 5, 35, 20), 2, 5, 2, 15},  // pen 12 -> 2; group 35 -> 2; layer 20 -> 15
      {Attr(3, 0, 300, 1), 3, 1, 0, 1},    // style 0 -> 1; group 300 -> 0
      {Attr(8, 10, 15, 15), 8, 1, 15, 15},
      {Attr(9, 9, 16, 0), 2, 9, 1, 0},
  };
  for (const auto& c : cases) {
    JwwArchive a = Archive();
    a.JwwSen.push_back(CDataSen{c.in, 0, 0, 1, 1});
    a.JwwMoji.push_back(Text("x", 0, 0, 3, c.in));
    const auto d_owner = Open(a);
    const Drawing& d = *d_owner;
    ASSERT_EQ(d.store.Fdata.size(), 2u);
    const Rdata& line = d.store.Fdata[0];
    EXPECT_EQ(line.col, c.col);
    EXPECT_EQ(line.typ, c.typ);
    EXPECT_EQ(line.glp, c.glp);
    EXPECT_EQ(line.lay, c.lay);
    EXPECT_EQ(d.store.Fdata[1].col, c.in.m_nPenColor < 9 ? c.in.m_nPenColor : 8);
  }
  // Pen 0 stays 0, which the store refuses for lines.
  JwwArchive a = Archive();
  a.JwwSen.push_back(CDataSen{Attr(0), 0, 0, 1, 1});
  EXPECT_TRUE(Open(a)->store.Fdata.empty());
}

TEST(JwwConvertRead, DropRulesOfEachKind) {
  JwwArchive a = Archive();
  a.JwwSen = {CDataSen{Attr(), 0, 0, kNaN, 1}, CDataSen{Attr(), kInf, 0, 1, 1}, CDataSen{Attr(), 0, 0, 1, 1}};
  CDataTen kept{Attr(), 0.0002, 0, 1, 0, 0, 0};
  a.JwwTen = {CDataTen{Attr(), 0, 0, 0, 0, 0, 0}, CDataTen{Attr(), 0.00009, -0.0001, 0, 0, 0, 0},
              CDataTen{Attr(1, 1, 0, 0, 8192), 5, 5, 0, 0, 0, 0}, CDataTen{Attr(), kNaN, 5, 0, 0, 0, 0}, kept};
  const auto arc = [](double start, double sweep, uint32_t whole = 0, double r = 5, double f = 1) {
    return CDataEnko{Attr(), 1, 1, r, start, sweep, 0, f, whole};
  };
  a.JwwEnko = {arc(0, 0.0005 * kPi / 180),  // a sweep under 0.001 degree
               arc(0, 1, 0, kInf),         arc(0, 1, 0, 0),   arc(0, 1, 0, 5, 0), arc(0, 1, 0, kNaN),
               arc(kPi / 2, -kPi / 2),     // negative sweep: start and end exchanged
               arc(1, 2, 1),               // whole figure whatever the angles
               arc(1, 6.2831854820251465),  // a turn in single precision, unflagged: a circle
               arc(1, -6.2831854820251465), // the same turn backwards: a circle
               arc(1, 2 * kPi - 0.00002)};  // short of a turn by more than the narrowest arc: an arc
  a.JwwMoji = {Text(" \t ", 0, 0), Text("ok", 0, 0), Text("nan", kNaN, 0), Text("big", 0, 0, 1e300)};
  const auto d_owner = Open(a);
  const Drawing& d = *d_owner;
  EXPECT_EQ(OfKind(d, DrSen).size(), 1u);
  const std::vector<Rdata> points = OfKind(d, DrTen);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_DOUBLE_EQ(points[0].tx1, 210.0002);
  EXPECT_EQ(points[0].tkakudo, 1.0);
  const std::vector<Rdata> arcs = OfKind(d, Dren);
  ASSERT_EQ(arcs.size(), 5u);
  EXPECT_NEAR(arcs[0].kaisikaku, 0, 1e-12);
  EXPECT_NEAR(arcs[0].syurokaku, 90, 1e-12);
  for (size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(arcs[i].kaisikaku, 0.0) << i;
    EXPECT_EQ(arcs[i].syurokaku, 0.0) << i;
  }
  EXPECT_NEAR(arcs[4].kaisikaku, 180 / kPi, 1e-9);
  EXPECT_NEAR(arcs[4].kaisikaku - arcs[4].syurokaku, 0.00002 * 180 / kPi, 1e-9);
  // A text of absurd size is kept with its sizes held where they fit, never wrapped around.
  const std::vector<Rdata> texts = OfKind(d, DrMozi);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(d.store.FStrList, (QStringList{"ok", "big"}));
  EXPECT_EQ(texts[1].m_w, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(d.FMyMoziRetu[texts[1].no].Haba, 65535);
}

TEST(JwwConvertRead, TextStylesAreTakenInOrderOfAppearance) {
  JwwArchive a = Archive();
  a.JwwMoji.push_back(Text("first", 0, 0, 3.5));
  a.JwwMoji.push_back(Text("same", 0, 0, 3.5));
  for (int i = 0; i < 60; ++i) a.JwwMoji.push_back(Text("size", 0, 0, 5 + i * 0.1));
  a.JwwMoji.back().m_dSizeX = a.JwwMoji.back().m_dSizeY = 4.0;  // the 61st distinct: 4 mm
  a.JwwMoji.back().m_nMojiShu = 1003;                             // italic
  const auto d_owner = Open(a);
  const Drawing& d = *d_owner;
  const std::vector<Rdata> texts = OfKind(d, DrMozi);
  ASSERT_EQ(texts.size(), 62u);
  EXPECT_EQ(texts[0].no, 1);
  EXPECT_EQ(texts[1].no, 1);
  EXPECT_EQ(d.FMyMoziRetu[1].Haba, 35);
  EXPECT_EQ(texts[2].no, 2);
  EXPECT_EQ(texts[60].no, 60);
  EXPECT_EQ(texts[61].no, 60);
  EXPECT_EQ(texts[61].itaric, 1);
  EXPECT_EQ(d.store.FStrList[texts[61].s], QStringLiteral("size##40/40/0/0/0/0"));
  EXPECT_EQ(d.store.FStrList[texts[60].s], QStringLiteral("size"));

  // With the font option, equal sizes of another font take another style.
  JwwArchive fonts = Archive();
  fonts.JwwMoji.push_back(Text("a", 0, 0));
  fonts.JwwMoji.push_back(Text("b", 0, 0));
  fonts.JwwMoji.back().m_strFontName = ToCp932(QString::fromUtf8("ＭＳ 明朝"));
  const auto f_owner = Open(fonts, JwwOpenSettingsRec{true, false, false, 0});
  const Drawing& f = *f_owner;
  EXPECT_EQ(f.store.Fdata[1].no, 2);
  EXPECT_EQ(FromCp932(f.FMyMoziRetu[1].fontname.bytes()), QString::fromUtf8("ＭＳ ゴシック"));
  EXPECT_EQ(FromCp932(f.FMyMoziRetu[2].fontname.bytes()), QString::fromUtf8("ＭＳ 明朝"));
}

TEST(JwwConvertRead, DimensionsAddTextLineAndPoints) {
  JwwArchive a = Archive();
  CDataSunpou dim;
  dim.Root = Attr(1, 2, 4, 6, 32);
  dim.Sen = CDataSen{Attr(5, 3), 0, 0, 10, 0};
  dim.Moji = Text("1000", 2, 1, 2.5, Attr(7));
  dim.m_Ten1 = CDataTen{Attr(2), 1, 1, 0, 0, 0, 0};
  dim.m_Ten2 = CDataTen{Attr(2, 1, 0, 0, 8192), 9, 1, 0, 0, 0, 0};  // flagged: left out
  a.JwwSunpou.push_back(dim);
  CDataSunpou empty = dim;
  empty.Moji.m_string.clear();
  a.JwwSunpou.push_back(empty);
  const auto d_owner = Open(a);
  const Drawing& d = *d_owner;
  ASSERT_EQ(d.store.Fdata.size(), 3u);
  const Rdata& text = d.store.Fdata[0];
  EXPECT_EQ(text.ztyp, DrMozi);
  EXPECT_EQ(text.col, 7);
  EXPECT_EQ(text.typ, 2);
  EXPECT_EQ(text.y_t, 32);
  EXPECT_EQ(text.glp, 4);
  EXPECT_EQ(text.lay, 6);
  EXPECT_EQ(d.store.Fdata[1].ztyp, DrSen);
  EXPECT_EQ(d.store.Fdata[1].col, 5);
  EXPECT_EQ(d.store.Fdata[1].glp, 4);
  EXPECT_EQ(d.store.Fdata[2].ztyp, DrTen);
}

TEST(JwwConvertRead, PreviewLeavesOutHiddenLayers) {
  JwwArchive a = Archive();
  a.JWWHd.GLay[3].m_anGLay = 0;
  a.JWWHd.GLay[3].m_aanLay[0] = 2;
  a.JWWHd.GLay[2].m_aanLay[0] = 2;
  a.JWWHd.m_PrtPen[0].m_anPrtPenWidth = 9;
  a.JwwSen.push_back(CDataSen{Attr(1, 1, 3, 0), 0, 0, 1, 1});
  a.JwwMoji.push_back(Text("hidden", 0, 0, 3, Attr(1, 1, 3, 0)));
  a.JwwMoji.push_back(Text("shown", 0, 0, 7, Attr(1, 1, 2, 0)));
  const auto preview_owner = Open(a, {}, JwwOpenMode::View);
  const Drawing& preview = *preview_owner;
  ASSERT_EQ(preview.store.Fdata.size(), 1u);
  EXPECT_EQ(preview.store.FStrList, QStringList{"shown"});
  EXPECT_EQ(preview.store.Fdata[0].no, 1);  // the hidden text took no style
  EXPECT_EQ(preview.layerBar.LGCheck[3], 0);
  EXPECT_EQ(preview.pens.Pen_width[0], 9);
  EXPECT_EQ(Open(a)->store.Fdata.size(), 3u);
}

// ---- Block expansion -------------------------------------------------------------------------

CDataList Definition(uint32_t number, int32_t count) {
  CDataList l;
  l.m_nNumber = number;
  l.Count = count;
  return l;
}

CDataBlock Insert(uint32_t number, double x, double y, double sx = 1, double sy = 1, double rho = 0,
                  CData root = Attr(1, 1, 2, 3)) {
  return CDataBlock{root, x, y, sx, sy, rho, number};
}

// An archive with one definition (number 1) holding `contents` and the given inserts.
JwwArchive WithBlock(std::vector<JwwEntity> contents, std::vector<CDataBlock> inserts) {
  JwwArchive a = Archive(3);
  a.JwwBlockList.AddBlockList(Definition(1, static_cast<int32_t>(contents.size())));
  for (JwwEntity& e : contents) a.JwwBlockList.AddDataList(std::move(e));
  a.JwwBlock = std::move(inserts);
  return a;
}

void ExpectLine(const Rdata& r, double x1, double y1, double x2, double y2) {
  ASSERT_EQ(r.ztyp, DrSen);
  EXPECT_NEAR(r.x1, x1, 1e-9);
  EXPECT_NEAR(r.y1, y1, 1e-9);
  EXPECT_NEAR(r.x2, x2, 1e-9);
  EXPECT_NEAR(r.y2, y2, 1e-9);
}

TEST(JwwBlockExpansion, LinesArePlacedByReferencePointScaleAndRotation) {
  const CDataSen line{Attr(4, 2, 9, 9), 0, 0, 10, 0};
  const struct {
    double sx, sy, rho;
    double x2, y2;
  } cases[] = {
      {2, 2, 0, 330, 199},
      {2, 2, kPi / 2, 310, 219},
      {1, -1, 0, 300, 199},  // only y mirrored: the block angle is 180
      {-1, 1, 0, 300, 199},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sx << " " << c.sy << " " << c.rho);
    const auto d_owner = Open(WithBlock({line}, {Insert(1, 100, 50, c.sx, c.sy, c.rho)}));
    const Drawing& d = *d_owner;
    ASSERT_EQ(d.store.Fdata.size(), 1u);
    const Rdata& r = d.store.Fdata[0];
    ExpectLine(r, 310, 199, c.x2, c.y2);
    EXPECT_EQ(r.col, 4);  // pen and type of the line,
    EXPECT_EQ(r.typ, 2);
    EXPECT_EQ(r.glp, 2);  // group and layer of the insert
    EXPECT_EQ(r.lay, 3);
  }
}

TEST(JwwBlockExpansion, UnevenScalesAtAnyAngleKeepTheBlocksShape) {
  // The corner of a 10 x 5 rectangle: scaled by (2, 0.5) and turned by 30 degrees, its sides stay
  // at right angles with lengths 20 and 2.5 (turning before scaling would shear it).
  const CDataSen along{Attr(), 0, 0, 10, 0};
  const CDataSen up{Attr(), 0, 0, 0, 5};
  for (const double rho : {kPi / 6, 2.0, -kPi / 2}) {
    SCOPED_TRACE(rho);
    const auto d_owner = Open(WithBlock({along, up}, {Insert(1, 100, 50, 2, 0.5, rho)}));
    const Drawing& d = *d_owner;
    ASSERT_EQ(d.store.Fdata.size(), 2u);
    const Rdata& u = d.store.Fdata[0];  // last entity first
    const Rdata& a = d.store.Fdata[1];
    const double ax = a.x2 - a.x1, ay = a.y2 - a.y1, ux = u.x2 - u.x1, uy = u.y2 - u.y1;
    EXPECT_NEAR(ax * ux + ay * uy, 0, 1e-9);
    EXPECT_NEAR(std::hypot(ax, ay), 20, 1e-9);
    EXPECT_NEAR(std::hypot(ux, uy), 2.5, 1e-9);
    EXPECT_NEAR(std::atan2(ay, ax), std::remainder(rho, 2 * kPi), 1e-9);
  }
}

// Solids and bundled pictures have no place in the drawing: the open names them with their counts.
TEST(JwwConvertRead, SolidsAndPicturesNotKeptAreCounted) {
  const CDataSen line{Attr(), 0, 0, 10, 0};
  struct Case {
    const char* what;
    JwwArchive archive;
    const char16_t* notKept;
  };
  JwwArchive withSolids = WithBlock({line, CDataSolid{}}, {Insert(1, 0, 0), Insert(1, 5, 5)});
  withSolids.JwwSolid.resize(3);
  JwwArchive withPictures = WithBlock({line}, {Insert(1, 0, 0)});
  withPictures.JwwBundleImage = {CDataBundleImage{"a.bmp", 3, QByteArray("BM\0", 3)},
                                 CDataBundleImage{"b.jpg", 2, QByteArray("\xFF\xD8", 2)}};
  JwwArchive withBoth = withSolids;
  withBoth.JwwBundleImage = withPictures.JwwBundleImage;
  const Case cases[] = {
      {"a file without solids", WithBlock({line}, {Insert(1, 0, 0)}), u""},
      {"three solids and one in a block inserted twice", withSolids, u"ソリッド 5個"},
      {"two bundled pictures", withPictures, u"画像 2個"},
      {"solids and pictures", withBoth, u"ソリッド 5個\n画像 2個"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drawing d;
    const DrawingFileResult r = JwwToDrawing(c.archive, d, {}, JwwOpenMode::Open);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.notKept, QString::fromUtf16(c.notKept));
  }
}

// Texts show their style's colour. With the program's own pens and styles (the reading setting
// off) a text whose style shows another colour than its pen, or whose style a save would give
// another pen, is named at the open with the count; with the setting on the styles take the pens'
// colours and nothing is named.
TEST(JwwConvertRead, TextsShownInAnotherColourThanTheirPenAreNamed) {
  JwwArchive a = Archive();
  const struct {
    double size;
    uint16_t pen;
  } texts[] = {
      {3.5, 1},   // style 1, shown in pen 1's colour
      {3.5, 2},   // style 1: pen 1's colour, not pen 2's
      {4, 1},     // style 2, pen 1's colour too
      {5, 2},     // style 3, pen 2's colour
      {5, 12},    // pen 12 is read as pen 8: style 3 shows pen 2's colour
  };
  for (const auto& t : texts) a.JwwMoji.push_back(Text("t", 0, 0, t.size, Attr(t.pen)));
  const CanvasSettings look;
  for (const bool fromFile : {false, true}) {
    SCOPED_TRACE(fromFile ? "pens from the file" : "the program's pens");
    Drawing d;
    d.pens.Pen_color = look.Pen_color;
    d.FMyMoziRetu = look.FMyMoziRetu;
    const DrawingFileResult r = JwwToDrawing(a, d, JwwOpenSettingsRec{false, fromFile, false, 0});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.changed, fromFile ? QString() : QStringLiteral("文字の色 2個（ファイルの線色ではなく文字種の色にしました）"));
  }
}

// A file with one text longer than the format's short string forms (the hand-made seed of the
// fuzz corpus): the drawing opens whole, that text cut to the longest the file writes back without
// splitting a character, and the open says so; saved again and reopened it says nothing more.
TEST(JwwConvertRead, AnOverlongTextOpensCutAndSaid) {
  const QString path = test::DataPath(QStringLiteral("jww_convert_fuzz_corpus/long-text.jww"));
  Drawing d;
  const DrawingFileResult r = ReadJwwDrawing(path, d);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(r.changed, QStringLiteral("長すぎる文字列 1個（65533バイトまでに切り詰めました）"));
  ASSERT_EQ(OfKind(d, DrSen).size(), 1u);
  const std::vector<Rdata> texts = OfKind(d, DrMozi);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(d.store.FStrList.value(texts[0].s), QString::fromUtf8("短い"));
  EXPECT_EQ(d.store.FStrList.value(texts[1].s), QString(65532, QLatin1Char('A')));

  QTemporaryDir dir;
  const QString again = dir.filePath(QStringLiteral("again.jww"));
  ASSERT_TRUE(WriteJwwDrawing(again, d).ok);
  Drawing back;
  const DrawingFileResult reread = ReadJwwDrawing(again, back);
  ASSERT_TRUE(reread.ok) << reread.message.toStdString();
  EXPECT_FALSE(reread.changed.contains(QStringLiteral("長すぎる文字列")));
  EXPECT_EQ(back.store.FStrList.value(OfKind(back, DrMozi)[1].s), QString(65532, QLatin1Char('A')));
}

// The open names the strings it cut, by the unit each was cut in: bytes for the code page's
// strings, characters for the UTF-16 ones.
TEST(JwwConvertRead, TheCutOfOverlongStringsIsSaidInItsOwnUnit) {
  const struct {
    int64_t bytes, characters;
    QString said;
  } cases[] = {
      {0, 0, QString()},
      {1, 0, QStringLiteral("長すぎる文字列 1個（65533バイトまでに切り詰めました）")},
      {0, 2, QStringLiteral("長すぎる文字列 2個（65533文字までに切り詰めました）")},
      {3, 1, QStringLiteral("長すぎる文字列 3個（65533バイトまでに切り詰めました）\n"
                            "長すぎる文字列 1個（65533文字までに切り詰めました）")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said.toStdString());
    JwwArchive a = Archive();
    a.longStringsCut = c.bytes;
    a.longUtf16StringsCut = c.characters;
    Drawing d;
    const DrawingFileResult r = JwwToDrawing(a, d, JwwOpenSettingsRec{});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.changed, c.said);
  }
}

// The figure an arc element draws: its end points (or, for a whole figure, two points of it).
TpointDblDbl Ends(const Rdata& r) {
  return ArcEndPoints(r.ex1, r.ey1, r.r, r.kaisikaku, r.syurokaku, r.katamuki, r.henpei);
}

TEST(JwwBlockExpansion, ArcsAreTurnedScaledAndMirrored) {
  // A quarter arc of radius 5 from 0 to 90 degrees about the definition's (0, 0): its ends
  // (5, 0) and (0, 5) must land where the placement puts those two points.
  const CDataEnko quarter{Attr(), 0, 0, 5, 0, kPi / 2, 0, 1, 0};
  const struct {
    double sx, sy, rho;
    double startX, startY, endX, endY;  // relative to the placed centre
  } cases[] = {
      {1, -1, 0, 0, 5, -5, 0},  // block angle 180, then the mirror in y
      {-1, 1, 0, 0, 5, -5, 0},
      {2, 2, kPi / 2, 0, 10, -10, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sx << " " << c.sy << " " << c.rho);
    const auto d_owner = Open(WithBlock({quarter}, {Insert(1, 100, 50, c.sx, c.sy, c.rho)}));
    const Drawing& d = *d_owner;
    ASSERT_EQ(d.store.Fdata.size(), 1u);
    const Rdata& r = d.store.Fdata[0];
    EXPECT_NEAR(r.ex1, 310, 1e-9);
    EXPECT_NEAR(r.ey1, 199, 1e-9);
    const TpointDblDbl e = Ends(r);
    EXPECT_NEAR(e.x1 - 310, c.startX, 1e-9);
    EXPECT_NEAR(e.y1 - 199, c.startY, 1e-9);
    EXPECT_NEAR(e.x2 - 310, c.endX, 1e-9);
    EXPECT_NEAR(e.y2 - 199, c.endY, 1e-9);
  }
}

TEST(JwwBlockExpansion, AMirroredArcIsStoredAsTheMirrorAboutTheVerticalAxis) {
  // The quarter from 0 to 90 degrees tilted by 30, mirrored either way (a y mirror is held as a
  // half turn and an x mirror): from 180 - 90 to 180 - 0, the tilt negated.
  const CDataEnko quarter{Attr(), 0, 0, 5, 0, kPi / 2, kPi / 6, 1, 0};
  for (const auto& [sx, sy] : {std::pair{-1.0, 1.0}, std::pair{1.0, -1.0}}) {
    SCOPED_TRACE(testing::Message() << sx << " " << sy);
    const auto d_owner = Open(WithBlock({quarter}, {Insert(1, 100, 50, sx, sy, 0)}));
    ASSERT_EQ(d_owner->store.Fdata.size(), 1u);
    const Rdata& r = d_owner->store.Fdata[0];
    EXPECT_NEAR(r.kaisikaku, 90, 1e-9);
    EXPECT_NEAR(r.syurokaku, 180, 1e-9);
    EXPECT_NEAR(r.katamuki, 330, 1e-9);
  }
}

TEST(JwwBlockExpansion, UnevenScaleMakesEllipsesWithTheRightAxes) {
  const CDataEnko circle{Attr(), 0, 0, 5, 0, 2 * kPi, 0, 1, 1};
  const CDataEnko ellipse{Attr(), 0, 0, 4, 0, 2 * kPi, 0, 0.5, 1};  // semi-axes 4 along x, 2 along y
  const struct {
    CDataEnko in;
    double sx, sy, rho;
    double r, henpei, katamuki;
  } cases[] = {
      {circle, 2, 1, 0, 10, 0.5, 0},          // second semi-axis 5 = 10 x 0.5
      {circle, 1, 3, 0, 15, 1.0 / 3, 90},     // the longer semi-axis first: 15 along y
      {ellipse, 1, 1, kPi / 2, 4, 0.5, 90},   // the tilt turns with the block
      {ellipse, 3, 1, 0, 12, 2.0 / 12, 0},
      // Scaled in the block's own axes first (4 along x, 6 along y), then turned upright: the 6
      // lies along x. A block is never sheared, whatever its factors and angle.
      {ellipse, 1, 3, kPi / 2, 6, 4.0 / 6, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sx << " " << c.sy << " " << c.rho);
    const auto d_owner = Open(WithBlock({c.in}, {Insert(1, 0, 0, c.sx, c.sy, c.rho)}));
    const Drawing& d = *d_owner;
    ASSERT_EQ(d.store.Fdata.size(), 1u);
    const Rdata& r = d.store.Fdata[0];
    EXPECT_NEAR(r.r, c.r, 1e-12);
    EXPECT_NEAR(r.henpei, c.henpei, 1e-12);
    EXPECT_NEAR(r.katamuki, c.katamuki, 1e-9);
    EXPECT_EQ(r.kaisikaku, r.syurokaku);
  }
}

TEST(JwwBlockExpansion, PointsTextsAndOrderFollowTheInsert) {
  // A point at a line's end stays on it under uneven factors and a rotation.
  const CDataSen line{Attr(), 0, 0, 10, 0};
  const CDataTen point{Attr(), 10, 0, 0, 0, 0, 0};
  const CDataTen atOrigin{Attr(), 0, 0, 0, 0, 0, 0};
  CDataMoji text = Text("abc", 1, 1, 3);
  text.m_dKankaku = 0.5;
  const auto d_owner = Open(WithBlock({line, point, atOrigin, text}, {Insert(1, 0, 0, 2, 1, kPi / 6)}));
  const Drawing& d = *d_owner;
  ASSERT_EQ(d.store.Fdata.size(), 3u);
  EXPECT_EQ(d.store.Fdata[0].ztyp, DrMozi);  // last entity first
  EXPECT_EQ(d.store.Fdata[1].ztyp, DrTen);
  const Rdata& placedLine = d.store.Fdata[2];
  EXPECT_NEAR(d.store.Fdata[1].tx1, placedLine.x2, 1e-12);
  EXPECT_NEAR(d.store.Fdata[1].ty1, placedLine.y2, 1e-12);
  const Rdata& t = d.store.Fdata[0];
  EXPECT_EQ(t.m_w, 60);
  EXPECT_EQ(t.m_h, 30);
  EXPECT_EQ(t.m_pt, 10);
  EXPECT_EQ(t.futosa, 4);
  EXPECT_NEAR(t.kakudo, 30, 1e-9);
  EXPECT_EQ(t.glp, 2);

  // A mirrored insert keeps its texts' sizes.
  const auto m_owner = Open(WithBlock({text}, {Insert(1, 0, 0, -1, 1)}));
  const Drawing& m = *m_owner;
  ASSERT_EQ(m.store.Fdata.size(), 1u);
  EXPECT_EQ(m.store.Fdata[0].m_w, 30);
}

TEST(JwwBlockExpansion, NestedInsertsComposeTheirPlacement) {
  // Definition 1 holds an insert of definition 2 at (10, 0); definition 2 a line (0,0)-(1,0).
  JwwArchive a = Archive(3);
  a.JwwBlockList.AddBlockList(Definition(1, 1));
  a.JwwBlockList.AddDataList(Insert(2, 10, 0, 1, 1, 0, Attr(1, 1, 7, 7)));
  a.JwwBlockList.AddBlockList(Definition(2, 1));
  a.JwwBlockList.AddDataList(CDataSen{Attr(), 0, 0, 1, 0});
  a.JwwBlock = {Insert(1, 0, 0, 1, 1, kPi / 2)};
  const auto d_owner = Open(a);
  const Drawing& d = *d_owner;
  ASSERT_EQ(d.store.Fdata.size(), 1u);
  // The inner reference point turns with the outer block: (10, 0) -> (0, 10).
  ExpectLine(d.store.Fdata[0], 210, 159, 210, 160);
  EXPECT_EQ(d.store.Fdata[0].glp, 2);  // lines take the top-level insert's group
}

TEST(JwwBlockExpansion, BadInsertsAndCyclesTerminate) {
  const CDataSen line{Attr(), 0, 0, 1, 0};
  // Zero and non-finite scales, a missing definition: nothing.
  EXPECT_TRUE(Open(WithBlock({line}, {Insert(1, 0, 0, 0, 1), Insert(1, 0, 0, 1, 0), Insert(1, 0, 0, kNaN, 1),
                                      Insert(1, kInf, 0), Insert(9, 0, 0)}))
                  ->store.Fdata.empty());

  // A definition inserting itself, and two inserting each other, are entered once each.
  JwwArchive self = WithBlock({line, Insert(1, 5, 0)}, {Insert(1, 0, 0)});
  EXPECT_EQ(Open(self)->store.Fdata.size(), 1u);
  JwwArchive mutual = Archive();
  mutual.JwwBlockList.AddBlockList(Definition(1, 2));
  mutual.JwwBlockList.AddDataList(line);
  mutual.JwwBlockList.AddDataList(Insert(2, 0, 0));
  mutual.JwwBlockList.AddBlockList(Definition(2, 2));
  mutual.JwwBlockList.AddDataList(line);
  mutual.JwwBlockList.AddDataList(Insert(1, 0, 0));
  mutual.JwwBlock = {Insert(1, 0, 0)};
  EXPECT_EQ(Open(mutual)->store.Fdata.size(), 2u);

  // Ten inserts of the next definition on each of eight levels would place 10^8 entities: the
  // file is refused with a message instead of filling the memory.
  JwwArchive wide = Archive();
  for (uint32_t level = 1; level <= 8; ++level) {
    wide.JwwBlockList.AddBlockList(Definition(level, level < 8 ? 10 : 0));
    if (level < 8)
      for (int i = 0; i < 10; ++i) wide.JwwBlockList.AddDataList(Insert(level + 1, i, 0));
  }
  wide.JwwBlock = {Insert(1, 0, 0)};
  Drawing d;
  const DrawingFileResult r = JwwToDrawing(wide, d, {});
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(QStringLiteral("ブロック"))) << r.message.toStdString();
}

TEST(JwwBlockExpansion, BlockDimensionsAddLineTextAndSxfParts) {
  CDataSunpou dim;
  dim.Root = Attr(1, 1, 5, 5);
  dim.Sen = CDataSen{Attr(3), 0, 0, 10, 0};
  dim.Moji = Text("10", 5, 1, 2.5, Attr(4));
  dim.m_bSxfMode = 1;
  dim.m_SenHo1 = dim.m_SenHo2 = CDataSen{Attr(2), 0, 0, 0, 5};
  dim.m_Ten1 = dim.m_Ten2 = dim.m_TenHo1 = dim.m_TenHo2 = CDataTen{Attr(2), 3, 3, 0, 0, 0, 0};
  const auto d_owner = Open(WithBlock({dim}, {Insert(1, 0, 0)}));
  const Drawing& d = *d_owner;
  ASSERT_EQ(d.store.Fdata.size(), 8u);
  EXPECT_EQ(d.store.Fdata[0].ztyp, DrSen);
  EXPECT_EQ(d.store.Fdata[0].glp, 5);
  EXPECT_EQ(d.store.Fdata[1].ztyp, DrMozi);
  EXPECT_EQ(d.store.Fdata[1].col, 4);
  dim.m_bSxfMode = 0;
  EXPECT_EQ(Open(WithBlock({dim}, {Insert(1, 0, 0)}))->store.Fdata.size(), 2u);
}

}  // namespace
}  // namespace kelvo
