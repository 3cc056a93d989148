// The cut-out range and the cut-out delete: the cut of segments by the range's sides as a plain
// function, and the range clicked through the canvas dispatch in both drawing modes with what the
// delete leaves, its filters, its undo step, the turned range, the outline's XOR balance, the
// cut-out copy, and the delete under real mouse events in the widget.
#include "canvas/canvas_widget.h"
#include "canvas/commands/command_board.h"
#include "canvas/commands/element_snapshot.h"
#include "canvas/commands/cut_out_commands.h"
#include "canvas/preview_layer.h"
#include "canvas/commands/xor_ledger.h"
#include "canvas/selection/undo.h"
#include "ui/controls/widget_events.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace kelvo {
namespace {

using namespace panel_note;

using Seg = std::array<double, 4>;

Seg Round(const TpointDblDbl& s) {
  Seg v{s.x1, s.y1, s.x2, s.y2};
  for (double& c : v) c = std::round(c * 1e6) / 1e6 + 0.0;
  return v;
}

// ---- The cut of a segment ---------------------------------------------------------------------

TEST(CutSegmentByRange, SidesInOrderSecondHitEndsPiecesStartAtTheirHit) {
  const CutOutRange R = CutOutRangeOf(0, 0, 100, 50, 0);
  // The diamond of corners (0, 0) and (0, 100) along 45 degrees: B = (50, 50), A = (-50, 50).
  const CutOutRange D = CutOutRangeOf(0, 0, 0, 100, 45);
  struct Case {
    const char* name;
    const CutOutRange* range;
    Seg pq;
    SegmentCut::Kind kind;
    std::vector<Seg> pieces;
  } cases[] = {
      {"outside to outside", &R, {-50, 25, 150, 25}, SegmentCut::Pieces, {{0, 25, -50, 25}, {100, 25, 150, 25}}},
      {"outside to outside, reversed", &R, {150, 25, -50, 25}, SegmentCut::Pieces,
       {{0, 25, -50, 25}, {100, 25, 150, 25}}},
      {"first end inside", &R, {50, 25, 150, 25}, SegmentCut::Pieces, {{100, 25, 150, 25}}},
      {"second end inside", &R, {150, 25, 50, 25}, SegmentCut::Pieces, {{100, 25, 150, 25}}},
      {"wholly inside", &R, {10, 10, 90, 40}, SegmentCut::Inside, {}},
      {"missing", &R, {200, 0, 300, 100}, SegmentCut::Untouched, {}},
      {"touching a corner from outside counts it twice", &R, {-10, 10, 10, -10}, SegmentCut::Pieces,
       {{0, 0, -10, 10}, {0, 0, 10, -10}}},
      {"along an edge", &R, {-10, 0, 110, 0}, SegmentCut::Pieces, {{0, 0, -10, 0}, {100, 0, 110, 0}}},
      {"across the turned range", &D, {-100, 30, 100, 30}, SegmentCut::Pieces,
       {{30, 30, 100, 30}, {-30, 30, -100, 30}}},
      {"inside the turned range", &D, {-10, 50, 10, 50}, SegmentCut::Inside, {}},
      {"inside the box but outside the turned range", &D, {44, 10, 46, 10}, SegmentCut::Untouched, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SegmentCut cut = CutSegmentByRange(*c.range, c.pq[0], c.pq[1], c.pq[2], c.pq[3]);
    EXPECT_EQ(cut.kind, c.kind);
    ASSERT_EQ(size_t(cut.count), c.pieces.size());
    for (size_t i = 0; i < c.pieces.size(); ++i) EXPECT_EQ(Round(cut.piece[i]), c.pieces[i]) << i;
  }
}

TEST(CutSegmentByRange, RaysCountTheSidesTheyCross) {
  const CutOutRange R = CutOutRangeOf(100, 50, 0, 0, 0);  // corners in either order
  EXPECT_EQ(SidesCrossed(R, 50, 25, 500050, 25), 1);
  EXPECT_EQ(SidesCrossed(R, -50, 25, 499950, 25), 2);
  EXPECT_EQ(SidesCrossed(R, -50, 80, 499950, 80), 0);
  EXPECT_TRUE(R.Inside(100, 50));
  EXPECT_FALSE(R.Inside(100.001, 50));
}

// ---- Through the canvas -------------------------------------------------------------------------

constexpr uint32_t kSelectionColour = 0x123456;

struct Board : test::CommandBoard {
  test::XorLedger ledger;
  Board() {
    box->SunPo.SyoukyoTyp.set().reset(SakNanameSen);
    box->drawSettings.FSentakucol = kSelectionColour;
    ledger.Attach(*box);
  }
  // The canvas goes first: its cancel on destruction still draws through the ledger.
  ~Board() { box.reset(); }
  Tdrawinp& S() { return box->MyDraw1(); }
  void Add(Rdata d) {
    if (d.ztyp == DrMozi) {
      S().FStrList << QStringLiteral("文字");
      d.s = int32_t(S().FStrList.size() - 1);
    }
    S().data_add(d);
  }
  void AddLine(double x1, double y1, double x2, double y2, uint8_t col = 1) {
    Rdata d;
    d.ztyp = DrSen;
    d.typ = 2, d.col = col, d.glp = 3, d.lay = 7, d.flg = 0;
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
    Add(d);
  }
  void AddArc(double cx, double cy, double r, double s = 0, double e = 0) {
    Rdata d;
    d.ztyp = Dren;
    d.typ = 1, d.col = 1;
    d.ex1 = cx, d.ey1 = cy, d.r = r, d.henpei = 1, d.kaisikaku = s, d.syurokaku = e;
    Add(d);
  }
  void AddPoint(double x, double y) {
    Rdata d;
    d.ztyp = DrTen;
    d.col = 1;
    d.tx1 = x, d.ty1 = y;
    Add(d);
  }
  void AddText(double x1, double y1, double x2, double y2, uint8_t lay = 0) {
    Rdata d;
    d.ztyp = DrMozi;
    d.no = 1, d.lay = lay;
    d.mx1 = x1, d.my1 = y1, d.mx2 = x2, d.my2 = y2;
    Add(d);
  }
  // The range of two left clicks, with the moves a hand makes between them.
  void Range(double x1, double y1, double x2, double y2, TShiftState second = 8) {
    Click(x1, y1);
    Move((x1 + x2) / 2, (y1 + y2) / 2);
    Move(x2, y2);
    Click(x2, y2, second);
  }
  std::vector<Seg> SortedLines() {
    std::vector<Seg> out;
    for (const Rdata& d : S().Fdata)
      if (d.ztyp == DrSen) out.push_back(Round({d.x1, d.y1, d.x2, d.y2}));
    std::sort(out.begin(), out.end());
    return out;
  }
  size_t Count(ZuDrawType kind) {
    return std::count_if(S().Fdata.begin(), S().Fdata.end(), [&](const Rdata& d) { return d.ztyp == kind; });
  }
};

// The drawing of the delete cases around the range (0, 0)-(100, 50).
void CutDrawing(Board& b) {
  b.AddLine(-50, 25, 150, 25, 3);  // across: two pieces
  b.AddLine(50, 40, 50, 120);      // one end inside: one piece
  b.AddLine(10, 10, 20, 20);       // inside: deleted
  b.AddLine(200, 0, 250, 0);       // missing: untouched
  b.AddLine(-10, 10, 10, -10);     // touching the corner (0, 0): two pieces meeting there
  b.AddArc(70, 25, 5);             // circle inside: deleted
  b.AddArc(100, 25, 10);           // circle across an edge: kept whole
  b.AddArc(50, 45, 8, 0, 180);     // ends inside, bulging out: deleted
  b.AddPoint(30, 30);              // inside: deleted
  b.AddPoint(0.0005, 20);          // too near the edge: stays
  b.AddPoint(-20, -20);            // outside: stays
  b.AddText(30, 5, 60, 5);         // base point inside: deleted
  b.AddText(-20, 45, 20, 45);      // base line across an edge: deleted
  b.AddText(-80, -80, -60, -80);   // outside: stays
  b.AddText(30, 20, 60, 20, 9);    // on a layer that is not editable: stays
  b.S().FRead_Check[LayerIndex(0, 9)] = 1;
  b.box->RebuildDisplaySet();
}

TEST(CutOutDelete, LeavesThePiecesOutsideAndDeletesWhatIsInside) {
  for (const bool smooth : {false, true}) {
    SCOPED_TRACE(smooth ? "antialiased" : "plain");
    Board b;
    b.box->drawSettings.FDi2D_han = smooth;
    CutDrawing(b);
    const auto before = test::Snapshot(b.S());
    b.Start(dtKiritorisakuzyo);
    Rdata prepared;
    prepared.ztyp = DrSen;
    prepared.x2 = 5;
    b.S().FCopydata = {prepared};  // a copy the user prepared earlier
    b.Range(0, 0, 100, 50);
    EXPECT_EQ(b.Posted(), std::vector<int>{kRangeChanged});
    EXPECT_EQ(b.box->Kiri_sen1, (TpointDblDbl{0, 0, 100, 50}));
    EXPECT_EQ(test::Snapshot(b.S()), before);  // the range alone changes nothing
    Kiritori_Sakuzyo(*b.box);
    const std::vector<Seg> want = {{0, 0, -10, 10}, {0, 0, 10, -10},  {0, 25, -50, 25},
                                   {50, 50, 50, 120}, {100, 25, 150, 25}, {200, 0, 250, 0}};
    EXPECT_EQ(b.SortedLines(), want);
    for (const Rdata& d : b.S().Fdata) {
      if (d.ztyp != DrSen || d.y1 != 25) continue;
      EXPECT_EQ(d.col, 3);  // pieces keep their line's attributes
      EXPECT_EQ(d.typ, 2);
      EXPECT_EQ(d.glp, 3);
      EXPECT_EQ(d.lay, 7);
    }
    EXPECT_EQ(b.Count(Dren), 1u);
    EXPECT_EQ(b.Count(DrTen), 2u);
    EXPECT_EQ(b.Count(DrMozi), 2u);
    EXPECT_EQ(b.box->Kiri_sen1, (TpointDblDbl{0, 0, 0, 0}));
    ASSERT_EQ(b.S().FCopydata.size(), 1u);  // the prepared copy is still there
    EXPECT_EQ(b.S().FCopydata[0].x2, 5);
    // One undo step; a second undo does it again.
    const auto after = test::Snapshot(b.S());
    Undo2(*b.box);
    EXPECT_EQ(test::Snapshot(b.S()), before);
    Undo2(*b.box);
    EXPECT_EQ(test::Snapshot(b.S()), after);
    // A second "execute" finds no range.
    Kiritori_Sakuzyo(*b.box);
    EXPECT_EQ(test::Snapshot(b.S()), after);
  }
}

TEST(CutOutDelete, KindsSwitchedOffInTheFilterAreLeftAlone) {
  struct Case {
    SyoukyoMember bit;
    ZuDrawType kind;
    size_t kept;  // elements of the kind after the delete
  } cases[] = {{SakSen, DrSen, 5}, {SakEn, Dren, 3}, {SakTen, DrTen, 3}, {SakMozi, DrMozi, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.bit));
    Board b;
    CutDrawing(b);
    b.box->SunPo.SyoukyoTyp.reset(c.bit);
    b.Start(dtKiritorisakuzyo);
    b.Range(0, 0, 100, 50);
    Kiritori_Sakuzyo(*b.box);
    EXPECT_EQ(b.Count(c.kind), c.kept);
  }
}

TEST(CutOutDelete, ATurnedRangeCutsWhatItShows) {
  Board b;
  b.AddPoint(45, 10);  // inside the corners' box, outside the turned range
  b.AddPoint(0, 50);   // inside the turned range
  b.AddLine(-100, 30, 100, 30);
  b.box->RebuildDisplaySet();
  b.Start(dtKiritorisakuzyo);
  b.box->SunPo.Zikukaku = 45;
  b.Range(0, 0, 0, 100);
  Kiritori_Sakuzyo(*b.box);
  ASSERT_EQ(b.Count(DrTen), 1u);
  const Rdata& kept = *std::find_if(b.S().Fdata.begin(), b.S().Fdata.end(), [](const Rdata& d) { return d.ztyp == DrTen; });
  EXPECT_EQ(kept.tx1, 45);
  const std::vector<Seg> want = {{-30, 30, -100, 30}, {30, 30, 100, 30}};
  EXPECT_EQ(b.SortedLines(), want);
}

TEST(CutOutRange, BandsAndOutlinesBalanceAfterEveryScript) {
  struct Case {
    const char* name;
    Sbuttontype state;
    std::function<void(Board&)> script;
  } cases[] = {
      {"one range, then cancel", dtKiritorisakuzyo, [](Board& b) { b.Range(0, 0, 100, 50); }},
      {"two ranges", dtKiritorisakuzyo,
       [](Board& b) {
         b.Range(0, 0, 100, 50);
         b.Range(10, 10, 80, 90);
       }},
      {"cut-out copy, two ranges", dtKiritoriHani,
       [](Board& b) {
         b.Range(0, 0, 100, 50);
         b.Range(-20, -20, 30, 30);
       }},
      {"second corner read away from the band", dtKiritorisakuzyo,
       [](Board& b) {
         b.Click(0, 0);
         b.Move(60, 60);
         b.box->MouseDown(mbRight, 16, b.Px(101), b.Py(49));  // reads the end (100, 50)
         b.box->MouseUp(mbRight, 0, b.Px(101), b.Py(49));
         EXPECT_EQ(b.box->Kiri_sen1, (TpointDblDbl{0, 0, 100, 50}));
       }},
      {"a gesture drops the open range", dtKiritorisakuzyo,
       [](Board& b) {
         b.Click(0, 0);
         b.Move(40, 40);
         auto saved = b.box->aids.DragGestureTrack;
         b.box->aids.DragGestureTrack = [](TcadBox&, TShiftState, double, double, Sbuttontype) { return true; };
         b.Move(50, 50, 0);
         b.box->aids.DragGestureTrack = saved;
         EXPECT_FALSE(b.box->S_Switch);
         b.Move(70, 70);
       }},
      {"the delete after a range", dtKiritorisakuzyo,
       [](Board& b) {
         b.Range(0, 0, 100, 50);
         Kiritori_Sakuzyo(*b.box);
       }},
  };
  for (const Case& c : cases) {
    for (const bool smooth : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (smooth ? " antialiased" : " plain"));
      Board b;
      b.box->drawSettings.FDi2D_han = smooth;
      b.AddLine(-50, 25, 150, 25);
      b.AddLine(100, 50, 130, 90);
      b.box->RebuildDisplaySet();
      b.Start(c.state);
      b.ledger.counts.clear();
      c.script(b);
      EXPECT_GT(b.ledger.Drawn(), 0);
      b.box->All_Esc(true);
      EXPECT_TRUE(b.ledger.Balanced());
      EXPECT_FALSE(b.box->KiriSenShown);
    }
  }
}

// The outline a whole redraw shows again lies where the next range's erase takes it from: after
// a second range the canvas shows what a whole redraw shows, the earlier outline gone.
TEST(CutOutRange, ARangeAfterAWholeRedrawTakesTheEarlierOutlineAway) {
  for (const Sbuttontype state : {dtKiritorisakuzyo, dtKiritoriHani}) {
    SCOPED_TRACE(int(state));
    Board b;
    b.AddLine(-50, 25, 150, 25);
    b.box->RebuildDisplaySet();
    b.Start(state);
    b.Range(0, 0, 100, 50);
    b.box->Paint_original(false);
    b.Range(10, 10, 80, 90);
    const QImage shown = ShownImage(*b.box).copy();
    b.box->Paint_original(false);
    EXPECT_EQ(shown, ShownImage(*b.box));
  }
}

TEST(CutOutRange, CutOutCopyAddsEachRangeToTheBufferAndClicksThatReadNothingAreDropped) {
  Board b;
  b.AddLine(-50, 25, 150, 25);
  b.AddPoint(30, 30);
  b.box->RebuildDisplaySet();
  b.Start(dtKiritoriHani);
  b.Click(-250, 250, 16);  // reads no point: dropped
  EXPECT_FALSE(b.box->S_Switch);
  b.Range(0, 0, 100, 50);
  ASSERT_EQ(b.S().FCopydata.size(), 2u);
  EXPECT_EQ(Round({b.S().FCopydata[0].x1, b.S().FCopydata[0].y1, b.S().FCopydata[0].x2, b.S().FCopydata[0].y2}),
            (Seg{0, 25, 100, 25}));
  b.Range(120, 0, 140, 50);
  EXPECT_EQ(b.S().FCopydata.size(), 3u);
  EXPECT_EQ(b.Posted(), (std::vector<int>{kRangeChanged, kRangeChanged}));
  EXPECT_EQ(b.S().Fdata.size(), 2u);  // the drawing itself is not changed
  // With the offset input on, every corner moves by the offset.
  b.box->FOfsetRen = true;
  b.box->SunPo.ofs_x = 10;
  b.Range(0, 0, 20, 20);
  EXPECT_EQ(b.box->Kiri_sen1, (TpointDblDbl{10, 0, 30, 20}));
}

// ---- Real mouse events ------------------------------------------------------------------------


TEST(CutOutWidget, ADeleteAfterARangeDrawnWithTheMouseLeavesThePiecesOutside) {
  ScopedSettings scoped;
  CanvasWidget w;
  w.resize(800, 600);
  w.show();
  QApplication::processEvents();
  TcadBox& b = w.core();
  RegisterDrawingCommands(b);
  b.SunPo.SyoukyoTyp.set().reset(SakNanameSen);
  Tdrawinp& s = b.MyDraw1();
  Rdata across;
  across.ztyp = DrSen;
  across.typ = 1, across.col = 1;
  across.x1 = b.left_x + 10, across.y1 = (b.left_y + b.Right_y) / 2;
  across.x2 = b.Right_x - 10, across.y2 = across.y1;
  s.data_add(across);
  Rdata inside = across;
  inside.y1 = inside.y2 = across.y1 + 1;
  const double cx = (b.left_x + b.Right_x) / 2, w4 = (b.Right_x - b.left_x) / 8;
  inside.x1 = cx - w4 / 2, inside.x2 = cx + w4 / 2;
  s.data_add(inside);
  b.Paint_original(true);
  b.SwitchCommand(dtKiritorisakuzyo, Keep::Everything);
  b.All_Esc(true);
  const QPoint a(b.WorldToPixelX(cx - w4), b.WorldToPixelY(across.y1 - w4));
  const QPoint z(b.WorldToPixelX(cx + w4), b.WorldToPixelY(across.y1 + w4));
  test::MouseMove(&w, a);
  test::Click(&w, a);
  test::MouseMove(&w, (a + z) / 2);
  test::MouseMove(&w, z);
  test::Click(&w, z);
  QApplication::processEvents();
  ASSERT_TRUE(b.KiriSenShown);
  Kiritori_Sakuzyo(b);
  QApplication::processEvents();
  ASSERT_EQ(s.Fdata.size(), 2u);
  std::vector<double> xs;
  for (const Rdata& d : s.Fdata) {
    EXPECT_EQ(d.y1, across.y1);
    EXPECT_TRUE(d.x2 == across.x1 || d.x2 == across.x2);  // each piece runs from its hit to its end
    xs.push_back(d.x1);
  }
  std::sort(xs.begin(), xs.end());
  Tpointdbl corner;
  b.PixelToWorld(a.x(), a.y(), corner);
  EXPECT_NEAR(xs[0], corner.x, 1e-6);
}

}  // namespace
}  // namespace kelvo
