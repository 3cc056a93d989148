// Element stocks through a memory clipboard (option codes, text styles, rescaling) and the
// placing states of the copy buffer: the preview that follows the cursor, one undo step per
// placement, the end of dtcopyMenseki, and copies along a line by count and pitch.
#include "canvas/commands/command_board.h"
#include "canvas/preview_layer.h"
#include "canvas/commands/copy_buffer_stock.h"
#include "canvas/commands/copy_placing_commands.h"
#include "canvas/selection/undo.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "store/clipboard_stock.h"
#include "store/copy_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace kelvo {
namespace {

using namespace panel_note;

// The command board with a memory clipboard, scripted message boxes, a clean image and unit
// scale factors.
struct Board : test::CommandBoard {
  ScopedMemoryClipboard clip;
  ScopedScriptedDialogs dialogs;
  Board() {
    box->image().fill(0xFFFFFFFF);
    box->SunPo.b_x = box->SunPo.b_y = 1;
  }
  Tdrawinp& Store() { return box->MyDraw1(); }
  // A buffer of one line (0,0)-(10,0), based at the origin.
  void OneLineBuffer() {
    Rdata d;
    d.ztyp = DrSen;
    d.typ = 1, d.col = 2;
    d.x2 = 10;
    Store().FCopydata = {d};
    box->Dstart = {0, 0};
    box->P_Switch = true;
  }
  std::vector<double> FirstEnds() {
    std::vector<double> xs;
    for (const Rdata& d : Store().Fdata) xs.push_back(d.x1);
    std::sort(xs.begin(), xs.end());
    return xs;
  }
};

Rdata StockLine(double x1, double y1, double x2, double y2) {
  Rdata d;
  d.ztyp = DrSen;
  d.typ = 2, d.col = 3;
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  return d;
}

// ---- Option codes -------------------------------------------------------------------------------

TEST(StockOptions, CodesSplitIntoTheirDigits) {
  struct Case {
    int32_t code;
    int lines, texts, colour, type;
    bool convert;
  } cases[] = {
      {0, 1, 1, 0, 0, true},          {99999, 1, 1, 0, 0, true},     {-5, 1, 1, 0, 0, true},
      {110000, 1, 1, 0, 0, true},     {429500, 4, 2, 9, 5, true},    {110001, 1, 1, 0, 0, false},
      {1234567, 1, 2, 3, 4, false},   {130000, 1, 3, 0, 0, true},
  };
  for (const Case& c : cases) {
    const StockOptions o = StockOptionsOf(c.code);
    EXPECT_EQ(o.lines, c.lines) << c.code;
    EXPECT_EQ(o.texts, c.texts) << c.code;
    EXPECT_EQ(o.colour, c.colour) << c.code;
    EXPECT_EQ(o.lineType, c.type) << c.code;
    EXPECT_EQ(o.convertScale, c.convert) << c.code;
  }
}

// ---- Copy and read back ---------------------------------------------------------------------------

// A stock of a line, an arc, a point and a text of style 3 written from a drawing of scale 100.
void WriteStock(Board& b) {
  TcadBox& c = *b.box;
  c.FGrupe_Scale().fill(100.0);
  c.FMyMoziRetu()[3].Haba = 30, c.FMyMoziRetu()[3].takasa = 30, c.FMyMoziRetu()[3].Pitch = 3;
  Rdata arc;
  arc.ztyp = Dren;
  arc.typ = 1, arc.col = 4, arc.r = 5, arc.henpei = 1, arc.ex1 = 20, arc.ey1 = 20;
  Rdata point;
  point.ztyp = DrTen;
  point.col = 5, point.tx1 = 30, point.ty1 = 30;
  Rdata text;
  text.ztyp = DrMozi;
  text.no = 3, text.s = 0, text.mx1 = 40, text.my1 = 40, text.mx2 = 50, text.my2 = 40;
  c.MyDraw1().FCopydata = {StockLine(10, 10, 20, 10), arc, point, text};
  c.MyDraw1().FDDStrList = {QStringLiteral("壁")};
  c.Dstart = {10, 10};
  c.SunPo.H_kakudo = 350, c.SunPo.Zikukaku = 20, c.SunPo.b_x = 2, c.SunPo.b_y = 3;
  Clip_Copy(c);
  // The reading drawing has scale 50 and its own style 3.
  c.All_Esc(false);
  c.FGrupe_Scale().fill(50.0);
  c.FMyMoziRetu()[3].Haba = 10;
}

const Rdata* Find(const Tdrawinp& st, ZuDrawType kind) {
  for (const Rdata& d : st.FCopydata)
    if (d.ztyp == kind) return &d;
  return nullptr;
}

TEST(ClipStock, ReadBackFollowsTheOptionCode) {
  struct Case {
    int32_t code;
    uint8_t lineCol, lineTyp, arcCol, arcTyp, pointCol;
    double factor;  // source scale over the write group's: 2 when converted
    QString text;
  } cases[] = {
      {0, 3, 2, 4, 1, 5, 2, QStringLiteral("壁")},
      {99999, 3, 2, 4, 1, 5, 2, QStringLiteral("壁")},
      {-5, 3, 2, 4, 1, 5, 2, QStringLiteral("壁")},
      {429500, 10, 6, 10, 6, 10, 2, QStringLiteral("壁")},
      {210000, 1, 2, 1, 1, 1, 2, QStringLiteral("壁")},
      {310800, 3, 9, 4, 9, 5, 2, QStringLiteral("壁")},
      {110001, 3, 2, 4, 1, 5, 1, QStringLiteral("壁")},
      {130000, 3, 2, 4, 1, 5, 2, QStringLiteral("壁##30/30/3/0/0/0")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Board b;
    WriteStock(b);
    Clip_Get(*b.box, 1.0, c.code);
    const Tdrawinp& st = b.Store();
    ASSERT_EQ(st.FCopydata.size(), 4u);
    const Rdata* line = Find(st, DrSen);
    EXPECT_EQ(line->col, c.lineCol);
    EXPECT_EQ(line->typ, c.lineTyp);
    EXPECT_DOUBLE_EQ(line->x2, 10 * c.factor);  // relative to the base point (10, 10)
    EXPECT_EQ(Find(st, Dren)->col, c.arcCol);
    EXPECT_EQ(Find(st, Dren)->typ, c.arcTyp);
    EXPECT_DOUBLE_EQ(Find(st, Dren)->r, 5 * c.factor);
    EXPECT_EQ(Find(st, DrTen)->col, c.pointCol);
    EXPECT_EQ(st.FDDStrList.at(Find(st, DrMozi)->s), c.text);
    EXPECT_EQ(b.box->Dstart, (Tpointdbl{0, 0}));
    EXPECT_DOUBLE_EQ(b.box->SunPo.H_kakudo, 10);  // 350 + 20 wrapped once
    EXPECT_DOUBLE_EQ(b.box->SunPo.b_x, 2);
    EXPECT_DOUBLE_EQ(b.box->SunPo.b_y, 3);
    EXPECT_TRUE(b.box->P_Switch);
  }
}

TEST(ClipStock, SizesFirstChoosesAStyleOfTheWantedSizes) {
  Board b;
  WriteStock(b);  // stock style 3 is 30/30/3; the drawing's style 3 is 10/30/0
  Clip_Get(*b.box, 1.0, 110000);
  const Rdata* t = Find(b.Store(), DrMozi);
  // Style 1 is free in an empty drawing: it takes the sizes.
  EXPECT_EQ(t->no, 1);
  EXPECT_EQ(b.box->FMyMoziRetu()[1].Haba, 30);
  EXPECT_EQ(b.box->FMyMoziRetu()[1].Pitch, 3);
}

TEST(ClipStock, WithoutAStockTheValuesStayAndTheUserIsTold) {
  Board b;
  b.box->SunPo.H_kakudo = 15, b.box->SunPo.b_x = 2, b.box->SunPo.b_y = 4;
  b.OneLineBuffer();
  Clip_Get(*b.box, 1.0, 110000);
  EXPECT_TRUE(b.Store().FCopydata.empty());
  EXPECT_DOUBLE_EQ(b.box->SunPo.H_kakudo, 15);
  EXPECT_DOUBLE_EQ(b.box->SunPo.b_x, 2);
  EXPECT_DOUBLE_EQ(b.box->SunPo.b_y, 4);
  ASSERT_EQ(b.dialogs->shown.size(), 1);
  // A damaged stock leaves the buffer empty and the reader tells the user.
  b.clip->formats[ClipboardMimeType(QStringLiteral("Qzstock00"))] = QByteArray("\x05\x00\x00\x00garbage", 11);
  b.OneLineBuffer();
  Clip_Get(*b.box, 1.0, 110000);
  EXPECT_TRUE(b.Store().FCopydata.empty());
  EXPECT_DOUBLE_EQ(b.box->SunPo.b_x, 2);
  EXPECT_EQ(b.dialogs->shown.size(), 2);
}

TEST(ClipStock, EmptyBufferLeavesTheClipboardAlone) {
  Board b;
  Clip_Copy(*b.box);
  EXPECT_TRUE(b.clip->formats.isEmpty());
}

// A text of each style 1..upTo in the drawing, so that those styles count as used.
void AddTextsOfStyles(Tdrawinp& st, int upTo) {
  for (int m = 1; m <= upTo; ++m) {
    Rdata t;
    t.ztyp = DrMozi;
    t.no = uint8_t(m);
    st.FStrList.append(QStringLiteral("x"));
    t.s = int32_t(st.FStrList.size() - 1);
    st.data_add(t);
  }
}

TEST(ClipStock, MoziichisizeHenkan) {
  TRmoziretu source{};
  source[5].Haba = 25, source[5].takasa = 25, source[5].Pitch = 0;
  source[6].Haba = 0, source[6].takasa = 20, source[6].Pitch = -2;
  struct Case {
    const char* name;
    uint8_t no;
    double factor;
    int usedUpTo;      // styles 1..usedUpTo hold a text in the drawing
    int presetStyle;   // a style given the wanted sizes beforehand (0: none)
    uint8_t expected;
  } cases[] = {
      {"12.5 rounds to 12, free style 1 taken", 5, 0.5, 0, 0, 1},
      {"width 0 wants 1", 6, 1.0, 0, 0, 1},
      {"all used, none matching: kept", 5, 0.5, 60, 0, 5},
      {"used style of the wanted sizes", 5, 1.0, 60, 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tdrawinp st;
    TRmoziretu styles{};
    AddTextsOfStyles(st, c.usedUpTo);
    for (int m = 1; m <= c.usedUpTo; ++m) styles[size_t(m)].Haba = 99;
    if (c.presetStyle) styles[size_t(c.presetStyle)] = source[c.no];
    Rdata e;
    e.ztyp = DrMozi;
    e.no = c.no;
    int32_t counter = 0;
    Moziichisize_henkan(st, 1, 0, c.factor, counter, source, e, styles);
    EXPECT_EQ(e.no, c.expected);
    EXPECT_EQ(counter, 1);
  }
  // Free style 1 is taken and overwritten; the next text of the same sizes finds it.
  Tdrawinp st;
  TRmoziretu styles{};
  int32_t counter = 0;
  Rdata a, b2;
  a.ztyp = b2.ztyp = DrMozi;
  a.no = b2.no = 5;
  Moziichisize_henkan(st, 1, 0, 0.5, counter, source, a, styles);
  EXPECT_EQ(styles[1].Haba, 12);
  EXPECT_EQ(styles[1].takasa, 12);
  Moziichisize_henkan(st, 1, 0, 0.5, counter, source, b2, styles);
  EXPECT_EQ(b2.no, 1);
  EXPECT_EQ(st.Monokaku_kazu[1], 2);
}

TEST(ClipStock, ScaleChangeReadsTheStockAgain) {
  Board b;
  WriteStock(b);
  Clip_Get(*b.box, 1.0, 110000);
  EXPECT_DOUBLE_EQ(Find(b.Store(), DrSen)->x2, 20);
  // The write group goes from 50 to 25: the stock (drawn at 100) now comes in four times larger.
  b.box->FGrupe_Scale()[3] = 25;
  Clip_Scale_hen(*b.box);
  EXPECT_EQ(b.box->FButonType, dtCopyTazuMen);
  ASSERT_EQ(b.Store().FCopydata.size(), 4u);
  EXPECT_DOUBLE_EQ(Find(b.Store(), DrSen)->x2, 40);
}

// The read of a stock as steps over the whole buffer, one after another: the records adapted by the
// option code, taken into the buffer, their strings given the size suffix (option 3), rescaled from
// the stock's group scales and their texts measured. The model the read is compared with.
void ModelClipGet(TcadBox& box, double factor, int32_t code) {
  Tdrawinp& store = box.MyDraw1();
  const StockOptions o = StockOptionsOf(code);
  TDDGObject obj;
  obj.DataOutput(box.FMyMoziRetu(), box.Fstock_no);
  box.Dstart = {0, 0};
  box.P_Switch = true;
  store.CopyData_cls();
  store.FDDStrList.clear();
  if (obj.FM.isEmpty() || obj.FData_kazu == 0) return;
  box.SunPo.H_kakudo = obj.Fkakudo;
  box.SunPo.b_x = obj.FBai_x;
  box.SunPo.b_y = obj.FBai_y;
  store.FDDStrList = obj.FStrings;
  int32_t counter = 0;
  for (Rdata& d : obj.FRecords) {
    const bool lineOrArc = d.ztyp == DrSen || d.ztyp == Dren;
    if ((lineOrArc || d.ztyp == DrTen) && (o.lines == 2 || o.lines == 4)) d.col = uint8_t(o.colour + 1);
    if (lineOrArc && (o.lines == 3 || o.lines == 4)) d.typ = uint8_t(o.lineType + 1);
    if (d.ztyp == DrMozi)
      Moziichisize_henkan(store, o.texts, o.designated, factor, counter, obj.FMymoziretu, d, box.FMyMoziRetu());
  }
  for (const Rdata& d : obj.FRecords) store.Copydata_add(d, 200);
  box.MaeGrupe_Scale = obj.FMaeGrupe_Scale;
  if (o.texts == 3) {
    std::vector<bool> done(size_t(store.FDDStrList.size()));
    for (const Rdata& d : store.FCopydata) {
      if (d.ztyp != DrMozi || d.s < 0 || d.s >= store.FDDStrList.size() || done[size_t(d.s)]) continue;
      done[size_t(d.s)] = true;
      store.FDDStrList[d.s] = obj.MoziNiniout(store.FDDStrList[d.s], d.no);
    }
  }
  if (o.convertScale)
    store.ScaleCopydata_Hen(box.FWriteGrupe_No(), box.SunPo.KakikomiLay, box.MaeGrupe_Scale, box.FGrupe_Scale());
  box.Moziokosahen_copydata();
}

// A random stock (lines, some too short to keep, arcs, points and texts of many styles sharing
// strings, from groups of random scales) and a reading drawing with texts of some styles already
// and a buffer of its own; the same on every board made from one seed.
void RandomStockAndDrawing(Board& b, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> v(-500, 500);
  TcadBox& c = *b.box;
  Tdrawinp& st = c.MyDraw1();
  for (int g = 0; g < kGroups; ++g) c.FGrupe_Scale()[g] = 1 + rng() % 200;
  for (int m = 0; m < kTextStyles; ++m) {
    Rmoziretu2& s = c.FMyMoziRetu()[size_t(m)];
    s.Haba = uint16_t(1 + rng() % 40), s.takasa = uint16_t(1 + rng() % 40), s.Pitch = int16_t(rng() % 5);
  }
  QStringList strings;
  for (int i = int(1 + rng() % 12); i > 0; --i) strings.append(QString(int(rng() % 6), QChar(0x58C1 + i)) + "ab");
  std::vector<Rdata> records;
  for (int i = int(1 + rng() % 80); i > 0; --i) {
    Rdata d;
    const double x = v(rng), y = v(rng);
    switch (rng() % 4) {
      case 0: d = StockLine(x, y, rng() % 5 == 0 ? x + 1e-7 : v(rng), v(rng)); break;
      case 1: d.ztyp = Dren, d.ex1 = x, d.ey1 = y, d.r = 1 + rng() % 50, d.henpei = 1; break;
      case 2: d.ztyp = DrTen, d.tx1 = x, d.ty1 = y; break;
      default:
        d.ztyp = DrMozi, d.mx1 = x, d.my1 = y, d.mx2 = x + 5, d.my2 = y, d.kakudo = double(rng() % 360);
        d.no = uint8_t(rng() % kTextStyles), d.s = int32_t(rng() % strings.size()), d.y_t = rng() % 4 == 0 ? 32 : 0;
    }
    d.glp = uint8_t(rng() % kGroups), d.lay = uint8_t(rng() % 16), d.col = uint8_t(1 + rng() % 9), d.typ = 1;
    records.push_back(d);
  }
  st.FCopydata = records;
  st.FDDStrList = strings;
  c.Dstart = {v(rng), v(rng)};
  c.Fstock_no = uint8_t(rng() % 3);
  Clip_Copy(c);
  // The reading drawing: other scales and styles, texts of the first styles, a buffer of its own.
  for (int g = 0; g < kGroups; ++g) c.FGrupe_Scale()[g] = 1 + rng() % 200;
  for (int m = 1; m < kTextStyles; ++m)
    if (rng() % 3 == 0) c.FMyMoziRetu()[size_t(m)] = Rmoziretu2{};
  AddTextsOfStyles(st, std::min(int(rng() % 62), kTextStyles - 1));
  st.FCopydata.assign(rng() % 30, StockLine(1, 2, 3, 4));
}

// Random stocks read with every kind of option code: the buffer, its strings, the styles and
// counts, the measured ends and the placing values are those of the read as separate steps.
TEST(ClipStock, ReadIsTheStepsOneAfterAnother) {
  const int32_t codes[] = {0, 110000, 110001, 120000, 130000, 130007, 210000, 220300, 310800, 429500, 110012};
  const double factors[] = {1.0, 0.5, 2.5};
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    for (int32_t code : codes) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " code " << code);
      const double factor = factors[(seed + uint32_t(code)) % 3];
      Board a, b;
      RandomStockAndDrawing(a, seed);
      RandomStockAndDrawing(b, seed);
      Clip_Get(*a.box, factor, code);
      ModelClipGet(*b.box, factor, code);
      const Tdrawinp &x = a.Store(), &y = b.Store();
      ASSERT_EQ(x.FCopydata.size(), y.FCopydata.size());
      for (size_t i = 0; i < x.FCopydata.size(); ++i)
        EXPECT_EQ(SerializeRdata(x.FCopydata[i]), SerializeRdata(y.FCopydata[i])) << "record " << i;
      EXPECT_EQ(x.FDDStrList, y.FDDStrList);
      EXPECT_EQ(a.box->FMyMoziRetu(), b.box->FMyMoziRetu());
      EXPECT_EQ(x.Monokaku_kazu, y.Monokaku_kazu);
      EXPECT_EQ(a.box->Mozid, b.box->Mozid);
      EXPECT_EQ(a.box->MaeGrupe_Scale, b.box->MaeGrupe_Scale);
      EXPECT_EQ(a.box->SunPo.H_kakudo, b.box->SunPo.H_kakudo);
      EXPECT_EQ(a.box->SunPo.b_x, b.box->SunPo.b_x);
      EXPECT_EQ(a.box->SunPo.b_y, b.box->SunPo.b_y);
      EXPECT_EQ(a.box->Dstart, b.box->Dstart);
    }
  }
}

// ---- Placing ------------------------------------------------------------------------------------

TEST(CopyPlacing, PastedStockFollowsTheCursorAndEveryClickIsItsOwnUndoStep) {
  Board b;
  b.box->FGrupe_Scale().fill(1.0);
  b.box->MyDraw1().FCopydata = {StockLine(0, 0, 10, 0), StockLine(0, 0, 0, 10)};
  b.box->Dstart = {0, 0};
  b.box->SunPo.H_kakudo = 0, b.box->SunPo.Zikukaku = 0;
  Clip_Copy(*b.box);
  b.box->All_Esc(false);
  Clip_Get(*b.box, 1.0, 110000);
  b.box->SunPo.HeikoEncyoku = 0;
  b.box->SwitchCommand(dtCopyTazuMen, Keep::Everything);
  const QImage blank = ShownImage(*b.box).copy();
  b.Move(50, 40);
  EXPECT_FALSE(b.box->P_Switch);
  EXPECT_EQ(b.box->Dold, (Tpointdbl{50, 40}));
  const QImage first = ShownImage(*b.box).copy();
  EXPECT_NE(first, blank);
  b.Move(-60, 20);
  EXPECT_NE(ShownImage(*b.box), first);
  EXPECT_EQ(b.box->Dold, (Tpointdbl{-60, 20}));
  // Erasing with the held values leaves nothing behind.
  EraseCopyPreview(*b.box);
  EXPECT_EQ(ShownImage(*b.box), blank);
  b.box->P_Switch = true;

  for (double x : {0.0, 100.0, 200.0}) b.Click(x, 30);
  EXPECT_EQ(b.box->FButonType, dtCopyTazuMen);
  ASSERT_EQ(b.Store().Fdata.size(), 6u);
  EXPECT_EQ(b.FirstEnds(), (std::vector<double>{0, 0, 100, 100, 200, 200}));
  for (const Rdata& d : b.Store().Fdata) {
    EXPECT_EQ(d.glp, 0);  // KakikomiLay 0: each element's own group
    EXPECT_DOUBLE_EQ(d.y1, 30);
  }
  Undo2(*b.box);
  EXPECT_EQ(b.FirstEnds(), (std::vector<double>{0, 0, 100, 100}));
}

// The canvas runs a move where the pointer rests after each release: right after a placement that
// move leaves the picture as placed, instead of drawing the next preview on top of the copy.
TEST(CopyPlacing, ThePictureStaysAsPlacedWhileThePointerRestsThere) {
  Board b;
  b.box->FGrupe_Scale().fill(1.0);
  b.OneLineBuffer();
  b.box->SwitchCommand(dtCopyTazuMen, Keep::Everything);
  b.Move(40, 25);
  b.Click(40, 25);
  const QImage placed = ShownImage(*b.box).copy();
  b.Move(40, 25);
  EXPECT_EQ(ShownImage(*b.box), placed);
  b.Move(60, 45);
  EXPECT_NE(ShownImage(*b.box), placed);
  EXPECT_EQ(b.box->Dold, (Tpointdbl{60, 45}));
}

TEST(CopyPlacing, ASelectionCopiedAsAStockPastesBackWhereClicked) {
  Board b;
  Tdrawinp& st = b.Store();
  st.FRead_Check.fill(2);
  Rdata line = StockLine(10, 20, 30, 25);
  line.glp = 3, line.lay = 7;
  st.data_add(line);
  EXPECT_FALSE(StockSelection(*b.box));  // nothing selected yet
  st.Fdata[0].flg = 1;
  ASSERT_TRUE(StockSelection(*b.box));
  EXPECT_TRUE(st.FCopydata.empty());
  ASSERT_TRUE(PasteStockForPlacing(*b.box, 1.0, 110000));
  EXPECT_EQ(b.box->FButonType, dtCopyTazuMen);
  b.Click(100, 50);
  ASSERT_EQ(st.Fdata.size(), 2u);
  // The stock's base is the lower-left corner of the selection, (10, 20).
  EXPECT_DOUBLE_EQ(st.Fdata[1].x1, 100);
  EXPECT_DOUBLE_EQ(st.Fdata[1].y1, 50);
  EXPECT_DOUBLE_EQ(st.Fdata[1].x2, 120);
  EXPECT_DOUBLE_EQ(st.Fdata[1].y2, 55);
}

TEST(CopyPlacing, AreaCopyEndsAfterOnePlacementAndPosts1124) {
  Board b;
  b.OneLineBuffer();
  b.box->SwitchCommand(dtcopyMenseki, Keep::Everything);
  b.Click(20, 10);
  ASSERT_EQ(b.Store().Fdata.size(), 1u);
  EXPECT_DOUBLE_EQ(b.Store().Fdata[0].x1, 20);
  EXPECT_EQ(b.box->FButonType, dtNo);
  EXPECT_TRUE(b.Store().FCopydata.empty());
  b.ports.RunDeferred();
  ASSERT_EQ(b.ports.posted.size(), 1u);
  EXPECT_EQ(b.ports.posted[0].second, kStepDone);
  EXPECT_DOUBLE_EQ(b.box->SunPo.Fm_x, 20);
}

TEST(CopyPlacing, CtrlAddsTheTurnedOffset) {
  Board b;
  b.OneLineBuffer();
  b.box->SwitchCommand(dtCopyTazuMen, Keep::Everything);
  b.box->SunPo.ofs_x = 5, b.box->SunPo.ofs_y = 0;
  b.box->SunPo.Zikukaku = 90;
  b.box->SunPo.H_kakudo = 270;  // placement angle 0
  b.Click(20, 10);
  ASSERT_EQ(b.Store().Fdata.size(), 1u);
  EXPECT_DOUBLE_EQ(b.Store().Fdata[0].x1, 20);
  b.Click(40, 10, 12);
  ASSERT_EQ(b.Store().Fdata.size(), 2u);
  EXPECT_NEAR(b.Store().Fdata[1].x1, 40, 1e-9);
  EXPECT_NEAR(b.Store().Fdata[1].y1, 15, 1e-9);
}

TEST(CopyPlacing, TheCommitLandsWhereThePreviewShowed) {
  // A turned axis with the offset kept along it and a mirror: the preview's placement and the
  // committed line agree.
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    Board b;
    b.OneLineBuffer();
    b.Store().FCopydata[0].x1 = 3, b.Store().FCopydata[0].y1 = 4;
    b.box->SwitchCommand(dtCopyTazuMen, Keep::Everything);
    b.box->SunPo.HeikoEncyoku = mode;
    b.box->SunPo.Zikukaku = 30;
    b.box->SunPo.H_kakudo = 10;
    b.box->SunPo.b_y = -1;
    b.Click(40, 25);
    ASSERT_EQ(b.Store().Fdata.size(), 1u);
    const CopyPlacementParams p{mode, 40, 25, 40, 25, 40, 1, -1};
    const auto pl = CopyPlacement::Prepare(p, 30, {0, 0}, PlacementBase::Dstart);
    Rdata shown = b.Store().FCopydata.empty() ? Rdata{} : b.Store().FCopydata[0];
    ASSERT_TRUE(pl->PlaceLine(shown));
    const Rdata& put = b.Store().Fdata[0];
    EXPECT_NEAR(put.x1, shown.x1, 1e-9);
    EXPECT_NEAR(put.y1, shown.y1, 1e-9);
    EXPECT_NEAR(put.x2, shown.x2, 1e-9);
    EXPECT_NEAR(put.y2, shown.y2, 1e-9);
  }
}

// The window learns of the unused right click (FMhan1 1 at the release), so that the open panel
// offers its mirror and angle picker for the figure hanging at the cursor.
TEST(CopyPlacing, ARightClickOnNothingRemovesThePreviewAndPlacesNothing) {
  for (Sbuttontype state : {dtCopyTazuMen, dtCopyZukei, dtcopyMenseki}) {
    SCOPED_TRACE(state);
    Board b;
    b.OneLineBuffer();
    b.box->SwitchCommand(state, Keep::Everything);
    int reported = -1;
    b.box->Mouse_up = [&reported](TcadBox& c, TMouseButton, TShiftState, double, double) { reported = c.FMhan1; };
    const QImage blank = ShownImage(*b.box).copy();
    b.Move(50, 40);
    ASSERT_FALSE(b.box->P_Switch);
    b.box->MouseDown(mbRight, 16, b.Px(50), b.Py(40));
    EXPECT_TRUE(b.box->P_Switch);
    EXPECT_EQ(b.box->S_button, none);
    EXPECT_EQ(ShownImage(*b.box), blank);
    b.box->MouseUp(mbRight, 0, b.Px(50), b.Py(40));
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(b.Store().Fdata.empty());
    // The next move shows the preview again; a left click is no right click to report.
    b.Move(60, 40);
    EXPECT_FALSE(b.box->P_Switch);
    EXPECT_NE(ShownImage(*b.box), blank);
    b.Click(60, 40);
    EXPECT_EQ(reported, 0);
  }
}

TEST(CopyPlacing, HiddenLineModeCutsBehindThePlacedFigureInItsUndoStep) {
  struct Case {
    const char* name;
    Sbuttontype state;
    uint8_t mode;
    double angle;
    double gapFrom, gapTo;  // the part cut out of the line at height 105 (none when equal)
  } cases[] = {
      {"pasted stock", dtCopyTazuMen, 1, 0, 100, 110},
      {"shape, turned 90", dtCopyZukei, 1, 90, 90, 100},
      {"area results cut nothing", dtcopyMenseki, 1, 0, 0, 0},
      {"plain placement", dtCopyTazuMen, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b;
    b.Store().FRead_Check.fill(2);
    b.box->FSenUrakesicol.set(1);
    b.box->SunPo.UrakesiSenTyp = 1;
    b.Store().Dcls();
    Rdata earlier = StockLine(0, 300, 10, 300);
    b.Store().data_add(earlier);  // the previous step
    Rdata crossing = StockLine(60, 105, 140, 105);
    crossing.typ = 1, crossing.col = 5;
    b.Store().data_add(crossing);
    std::vector<Rdata> square;
    for (const auto& e : {std::array{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}}) {
      Rdata d = StockLine(e[0], e[1], e[2], e[3]);
      d.typ = 1, d.col = 1;
      square.push_back(d);
    }
    b.Store().FCopydata = square;
    b.box->Dstart = {0, 0};
    b.box->P_Switch = true;
    b.box->SwitchCommand(c.state, Keep::Everything);
    b.box->FSenUrakesi = c.mode;
    b.box->SunPo.H_kakudo = c.angle;
    const auto before = test::ElementBytes(b.Store());
    b.Click(100, 100);
    const auto pieces = test::LinesOf(b.Store(), 5);
    if (c.gapFrom == c.gapTo) {
      ASSERT_EQ(pieces.size(), 1u);
      EXPECT_NEAR(pieces[0].x2, 140, 1e-9);
    } else {
      ASSERT_EQ(pieces.size(), 2u);
      EXPECT_NEAR(pieces[0].x1, 60, 1e-9);
      EXPECT_NEAR(pieces[0].x2, c.gapFrom, 1e-9);
      EXPECT_NEAR(pieces[1].x1, c.gapTo, 1e-9);
      EXPECT_NEAR(pieces[1].x2, 140, 1e-9);
    }
    EXPECT_EQ(test::LinesOf(b.Store(), 1).size(), 4u);  // the figure itself is placed
    if (c.state == dtcopyMenseki) continue;  // the area copy joins the step before it
    Undo2(*b.box);  // the cut and the figure together, the previous step kept
    EXPECT_EQ(test::ElementBytes(b.Store()), before);
  }
}

TEST(CopyPlacing, HatchModeAddsOnlyTheFigureInsideTheDrawingsRegions) {
  for (Sbuttontype state : {dtCopyTazuMen, dtCopyZukei}) {
    SCOPED_TRACE(state);
    Board b;
    b.Store().FRead_Check.fill(2);
    b.box->FSenUrakesicol.set(1);
    b.box->SunPo.UrakesiSenTyp = 1;
    b.Store().Dcls();
    for (const auto& e : {std::array{100, 100, 200, 100}, {200, 100, 200, 200}, {200, 200, 100, 200},
                          {100, 200, 100, 100}}) {
      Rdata d = StockLine(e[0], e[1], e[2], e[3]);
      d.typ = 1, d.col = 1;
      b.Store().data_add(d);
    }
    b.Store().FCopydata = {StockLine(-100, 50, 0, 50)};
    b.box->Dstart = {0, 0};
    b.box->P_Switch = true;
    b.box->SwitchCommand(state, Keep::Everything);
    b.box->FSenUrakesi = 2;
    const auto before = test::ElementBytes(b.Store());
    const size_t count = b.Store().Fdata.size();
    b.Click(150, 100);  // the line lands from (50, 150) to (150, 150): half inside the square
    test::ExpectAddedLinesWithin(b.Store(), count, 100, 150, 150);
    EXPECT_EQ(b.box->FButonType, state);  // further clicks place further copies
    Undo2(*b.box);
    EXPECT_EQ(test::ElementBytes(b.Store()), before);
  }
}

TEST(CopyAlongLine, CountAndPitchKindsLandAsOneUndoStep) {
  struct Case {
    const char* name;
    uint8_t bunTyp;
    uint16_t count;
    double pitch;
    uint8_t kind;
    std::vector<double> xs;
  } cases[] = {
      {"count 4", 1, 4, 0, 0, {25, 50, 75}},
      {"count 1: none", 1, 1, 0, 0, {}},
      {"pitch 30, kind 0: four parts", 0, 0, 30, 0, {25, 50, 75}},
      {"pitch 30, kind 1: three parts", 0, 0, 30, 1, {100.0 / 3, 200.0 / 3}},
      {"pitch 30, kind 2: from the start", 0, 0, 30, 2, {30, 60, 90}},
      {"pitch 30, kind 3: centred", 0, 0, 30, 3, {20, 50, 80}},
      {"pitch longer than the line", 0, 0, 130, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b;
    b.OneLineBuffer();
    Rdata earlier;
    earlier.ztyp = DrTen;
    earlier.col = 1;
    b.Store().Dcls();
    b.Store().data_add(earlier);  // an earlier step the undo must not touch
    b.box->SunPo.Bun_typ = c.bunTyp;
    b.box->SunPo.Bunkazu = c.count;
    b.box->SunPo.BunPitch = c.pitch;
    b.box->SunPo.Bunika_izyo = c.kind;
    CopyAlongLine(*b.box, 0, 0, 100, 0);
    std::vector<double> xs;
    for (const Rdata& d : b.Store().Fdata)
      if (d.ztyp == DrSen) xs.push_back(d.x1);
    std::sort(xs.begin(), xs.end());
    ASSERT_EQ(xs.size(), c.xs.size());
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-9);
    if (c.xs.empty()) continue;
    Undo2(*b.box);
    ASSERT_EQ(b.Store().Fdata.size(), 1u);
    EXPECT_EQ(b.Store().Fdata[0].ztyp, DrTen);
  }
}

TEST(CopyAlongLine, TurnedToTheLineWhenAsked) {
  for (bool turned : {false, true}) {
    Board b;
    b.OneLineBuffer();
    b.box->SunPo.Bun_typ = 1;
    b.box->SunPo.Bunkazu = 2;
    b.box->SunPo.SenKaku_Han = turned;
    CopyAlongLine(*b.box, 0, 0, 0, 100);
    ASSERT_EQ(b.Store().Fdata.size(), 1u);
    const Rdata& d = b.Store().Fdata[0];
    EXPECT_NEAR(d.x1, 0, 1e-9);
    EXPECT_NEAR(d.y1, 50, 1e-9);
    EXPECT_NEAR(d.x2, turned ? 0 : 10, 1e-9);
    EXPECT_NEAR(d.y2, turned ? 60 : 50, 1e-9);
  }
}

}  // namespace
}  // namespace kelvo
namespace kelvo {
namespace {

// A placement with "裏消" cuts a horizontal line behind the figure: the screen shows the gap at
// once, as a whole redraw does, not the old line through the figure.
TEST(CopyPlacing, TheCutBehindTheFigureLeavesTheScreenAtOnce) {
  Board b;
  b.Store().FRead_Check.fill(2);
  b.box->FSenUrakesicol.set(1);
  b.box->SunPo.UrakesiSenTyp = 1;
  Rdata crossing = StockLine(60, 105, 140, 105);
  crossing.typ = 1, crossing.col = 5;
  b.Store().data_add(crossing);
  b.Store().Dcls();
  std::vector<Rdata> square;
  for (const auto& e : {std::array{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}}) {
    Rdata d = StockLine(e[0], e[1], e[2], e[3]);
    d.typ = 1, d.col = 1;
    square.push_back(d);
  }
  b.Store().FCopydata = square;
  b.box->RebuildDisplaySet();
  b.box->Drawit(false, false);
  b.box->Dstart = {0, 0};
  b.box->P_Switch = true;
  b.box->SwitchCommand(dtCopyTazuMen, Keep::Everything);
  b.box->FSenUrakesi = 1;
  b.Move(80, 80);
  b.Click(100, 100);
  ASSERT_EQ(test::LinesOf(b.Store(), 5).size(), 2u);
  const QRect around(b.Px(95), b.Py(115), b.Px(115) - b.Px(95), b.Py(95) - b.Py(115));
  const QImage shown = ShownImage(*b.box).copy(around);
  b.box->Drawit(false, false);
  EXPECT_EQ(shown, ShownImage(*b.box).copy(around));
}

}  // namespace
}  // namespace kelvo
