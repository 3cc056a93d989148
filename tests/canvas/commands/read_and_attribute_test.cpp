// The angle read and the attribute states clicked through the canvas dispatch: read angles of
// lines, arcs and two points with and without the axis angle, the resumed command and its
// notification; attribute, text and axis-angle reads; changes by click and of the selection.
#include "canvas/commands/attribute_commands.h"
#include "canvas/preview_layer.h"
#include "canvas/commands/command_board.h"
#include "canvas/commands/element_snapshot.h"
#include "canvas/selection/undo.h"
#include "text/text_measure.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

using namespace panel_note;

struct Board : test::CommandBoard {
  Rdata& Add(Rdata d) {
    box->MyDraw1().data_add(d);
    return box->MyDraw1().Fdata.back();
  }
  void Line(double x1, double y1, double x2, double y2, uint8_t col = 1, uint8_t typ = 1) {
    Rdata d;
    d.ztyp = DrSen;
    d.typ = typ, d.col = col;
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
    Add(d);
  }
  void Arc(double r, double s, double e) {
    Rdata d;
    d.ztyp = Dren;
    d.typ = d.col = 1;
    d.r = r, d.henpei = 1, d.kaisikaku = s, d.syurokaku = e;
    Add(d);
  }
  // A text of the style at the point, measured as the text command measures it.
  void Text(const QString& s, uint8_t no, double x, double y) {
    Tdrawinp& store = box->MyDraw1();
    store.FStrList.append(s);
    Rdata d;
    d.ztyp = DrMozi;
    d.col = no, d.no = no;
    d.mx1 = x, d.my1 = y;
    d.s = static_cast<int32_t>(store.FStrList.size() - 1);
    const MoziMeasureResult m = MoziMeasure(box->MyMoziView, s, box->FMyMoziRetu()[no], 0, x, y, 0);
    d.mx2 = m.mx2, d.my2 = m.my2;
    Add(d);
  }
  // The angle read interrupting a command.
  void ReadAngleFor(Sbuttontype running) {
    Start(running);
    box->SunPo.H_kakudo = 7;
    box->dtcommand_Stock(dtkakudo);
  }
};

TEST(AngleRead, DirectionsOfLinesAndArcsByTheClick) {
  struct Case {
    const char* what;
    bool arc;
    double axis, x, y;
    TShiftState shift;
    double angle;
  };
  const Case cases[] = {
      {"line near its start", false, 0, 10, 0, 8, 0},     {"line near its end", false, 0, 90, 0, 8, 180},
      {"right click adds 180", false, 0, 10, 0, 16, 180}, {"axis 30 subtracted", false, 30, 10, 0, 8, 330},
      {"arc near its start", true, 0, 50, 0, 8, 270},     {"arc near its end", true, 0, 0, 50, 8, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board b;
    if (c.arc) b.Arc(50, 0, 90);
    else b.Line(0, 0, 100, 0);
    b.ReadAngleFor(dtBoxsunpo);
    b.box->SunPo.Zikukaku = c.axis;
    b.Click(c.x, c.y, c.shift);
    EXPECT_NEAR(b.box->SunPo.H_kakudo, c.angle, 1e-9);
    EXPECT_EQ(b.box->FButonType, dtBoxsunpo);
    EXPECT_EQ(b.Posted(), std::vector<int>{kValueRead});
  }
}

TEST(AngleRead, TwoReadPointsIgnoreTheAxisAngle) {
  Board b;
  b.Line(0, 0, 0, 50);
  b.ReadAngleFor(dtDraf);
  b.box->SunPo.Zikukaku = 30;
  b.Click(1, 1, 9);  // Shift-left reads (0, 0)
  EXPECT_TRUE(b.box->S_Switch);
  b.Click(1, 49);    // reads (0, 50)
  EXPECT_DOUBLE_EQ(b.box->SunPo.H_kakudo, 90);
  EXPECT_EQ(b.box->FButonType, dtDraf);
  EXPECT_EQ(b.Posted(), std::vector<int>{kValueRead});
}

TEST(AngleRead, AWholeCircleOrNothingReadsNothingAndTheReadWaits) {
  Board b;
  b.Arc(50, 0, 0);
  b.ReadAngleFor(dtBoxsunpo);
  b.Click(50, 0);
  b.Click(200, 200);
  EXPECT_EQ(b.box->FButonType, dtkakudo);
  EXPECT_DOUBLE_EQ(b.box->SunPo.H_kakudo, 7);
  EXPECT_EQ(b.box->Hint().trimmed(), QStringLiteral("線がありません！"));
  EXPECT_TRUE(b.Posted().empty());
}

TEST(AngleRead, ResumedCommandsAreToldAsTheirTableSays) {
  struct Case {
    Sbuttontype s;
    bool posting;
    std::vector<int> posted;
  };
  const Case cases[] = {{dtEnFree, false, {kValueRead}},
                        {dtEnFree, true, {kValueRead}},
                        {dtprintsen, false, {}},
                        {dtHani, true, {}}};
  for (const Case& c : cases) {
    Board b;
    b.Line(0, 0, 100, 0);
    b.ReadAngleFor(c.s);
    b.box->Fpmsg_on = c.posting;
    b.Click(10, 0);
    EXPECT_EQ(b.box->FButonType, c.s);
    EXPECT_EQ(b.Posted(), c.posted);
    EXPECT_EQ(b.box->Fpmsg_on, c.posting);
  }
}

TEST(AttributeRead, LineAndTextReadsAndTheAxisAngle) {
  Board b;
  b.Line(0, 0, 100, 0, 4, 3);
  b.Text(QStringLiteral("ABCD"), 3, 0, 50);
  b.Start(dtDraf);
  b.box->dtcommand_Stock(dtzokusei);
  int request = 0;
  b.box->BanGo_Click = [&](TcadBox&, Sbuttontype, int32_t& n, int32_t, int32_t) { request = n; };
  b.Click(50, 0);
  EXPECT_EQ(request, 20);
  EXPECT_EQ(b.box->SunPo.ZokuSeiData.col, 4);
  EXPECT_EQ(b.box->SunPo.ZokuSeiData.typ, 3);
  EXPECT_EQ(b.box->FButonType, dtDraf);
  // A text gives its style; the pen stays.
  b.box->dtcommand_Stock(dtzokusei);
  b.Click(1, 51);
  EXPECT_EQ(b.box->FMozi_No, 3);
  EXPECT_EQ(b.box->FPencol, 5);
  // Nothing there.
  b.box->dtcommand_Stock(dtzokusei);
  b.Click(200, 200);
  EXPECT_EQ(request, 0);
  EXPECT_EQ(b.box->FButonType, dtDraf);
  // The axis angle points away from the end nearer the click.
  b.box->dtcommand_Stock(dtzikukaku2);
  b.Click(90, 0);
  EXPECT_DOUBLE_EQ(b.box->SunPo.Zikukaku, 180);
}

TEST(AttributeRead, TextReadsJoinStringsForTheDimensionCommand) {
  Board b;
  b.Text(QStringLiteral("AB"), 3, 0, 0);
  b.Text(QStringLiteral("CD"), 3, 0, 50);
  b.Start(dtDraf);
  b.box->dtcommand_Stock(dtMoziyomu2);
  b.Click(1, 1);
  b.Click(1, 51);
  EXPECT_EQ(b.box->SunPo.MoziRetu2, QStringLiteral("AB..CD"));
  EXPECT_EQ(b.box->FButonType, dtMoziyomu2);
  b.Click(200, 200, 16);
  EXPECT_EQ(b.Posted(), (std::vector<int>{kTextRead, kTextRead, kRightClickRead}));
}

TEST(AttributeChange, ClickChangesAsOneUndoStep) {
  Board b;
  b.Line(0, 0, 100, 0, 4, 3);
  b.Start(dtZokuseiRenHen);
  b.box->SunPo.zoku_kobeR = 1;
  b.Click(50, 0, 16);  // right: the type only
  ASSERT_EQ(b.Elements().size(), 1u);
  EXPECT_EQ(b.Elements()[0].col, 4);
  EXPECT_EQ(b.Elements()[0].typ, 2);
  b.Click(50, 0);  // left: colour and type
  EXPECT_EQ(b.Elements()[0].col, 5);
  Undo2(*b.box);
  ASSERT_EQ(b.Elements().size(), 1u);
  EXPECT_EQ(b.Elements()[0].col, 4);
  EXPECT_EQ(b.Elements()[0].typ, 2);
  b.Click(200, 200);
  EXPECT_EQ(b.Elements().size(), 1u);
}

TEST(AttributeChange, RightClickGivesATextTheCurrentStyleAsOneUndoStep) {
  Board b;
  b.box->FMyMoziRetu()[3].Haba = 30;
  b.box->FMyMoziRetu()[5].Haba = 60;
  b.Text(QStringLiteral("ABCD"), 3, 0, 50);
  const double oldLength = b.Elements()[0].mx2 - b.Elements()[0].mx1;
  b.Start(dtDraf);
  b.box->FMozi_No = 5;
  b.box->dtcommand_Stock(dtzokusei);
  int request = 0;
  b.box->BanGo_Click = [&](TcadBox&, Sbuttontype, int32_t& n, int32_t, int32_t) { request = n; };
  b.Click(1, 51, 16);
  EXPECT_EQ(request, 45);
  ASSERT_EQ(b.Elements().size(), 1u);
  const Rdata& t = b.Elements()[0];
  EXPECT_EQ(t.no, 5);
  EXPECT_GT(t.mx2 - t.mx1, oldLength);
  EXPECT_EQ(b.box->MyDraw1().FStrList.at(t.s), QStringLiteral("ABCD"));
  Undo2(*b.box);
  ASSERT_EQ(b.Elements().size(), 1u);
  EXPECT_EQ(b.Elements()[0].no, 3);
}

TEST(AttributeChange, WholeSelectionByTheChangeValues) {
  Board b;
  b.box->FMyMoziRetu()[3].Haba = 30;
  b.box->FMyMoziRetu()[3].Pitch = 0;
  b.box->FMyMoziRetu()[5].Haba = 60;
  b.box->FMyMoziRetu()[5].Pitch = 0;
  b.Line(0, 0, 100, 0, 4, 3);
  b.Text(QStringLiteral("ABCD"), 3, 0, 50);
  for (Rdata& d : b.box->MyDraw1().Fdata) d.flg = 1;
  const Rdata oldText = b.Elements()[1];
  RkoteiSun& p = b.box->SunPo;
  p.SenColzokuHenNo = 251;
  p.SentypzokuHenNo = 250;
  p.MozizokuHenNo = 5;
  p.MoziZokuseiKitenNo = 2;
  p.KakikomiLay = 0;
  All_ZokuSeiHen(*b.box, false);
  ASSERT_EQ(b.Elements().size(), 2u);
  const Rdata* line = b.Elements()[0].ztyp == DrSen ? &b.Elements()[0] : &b.Elements()[1];
  const Rdata* text = line == &b.Elements()[0] ? &b.Elements()[1] : &b.Elements()[0];
  EXPECT_EQ(line->col, 4);
  EXPECT_EQ(line->typ, 2);
  EXPECT_EQ(line->sflg2, 70);
  EXPECT_EQ(text->no, 5);
  EXPECT_DOUBLE_EQ(text->mx2, oldText.mx2);  // the end stays, the text grows to the left
  EXPECT_NEAR(text->mx1, oldText.mx1 - (oldText.mx2 - oldText.mx1), 1e-9);
  Undo2(*b.box);
  ASSERT_EQ(b.Elements().size(), 2u);
  // A style above 50 is not applied, but the text is re-measured.
  for (Rdata& d : b.box->MyDraw1().Fdata) d.flg = 1;
  p.MozizokuHenNo = 55;
  p.MoziZokuseiKitenNo = 0;
  All_ZokuSeiHen(*b.box, false);
  for (const Rdata& d : b.Elements())
    if (d.ztyp == DrMozi) { EXPECT_EQ(d.no, 3); }
}

// The change the pictures below are made with (lines to pen 6, line types kept, points to pen 7,
// texts to style 5, layers kept), chosen on a drawing drawn whole, no area waiting.
void ChooseChangeAndDraw(Board& b) {
  RkoteiSun& p = b.box->SunPo;
  p.SenColzokuHenNo = 6;
  p.SentypzokuHenNo = 250;
  p.TenColzokuHenNo = 7;
  p.MozizokuHenNo = 5;
  p.KakikomiLay = 0;
  b.box->Drawit(false, false);
  b.ports.invalidated.clear();
}

// The change of the whole selection asks for its texts' screen areas to be drawn again; they are
// drawn once, after the change, so that each shows the changed drawing as a full redraw does
// (the texts in their new style, the changed lines across them). Outside that area the picture is
// what the change paints in place, the same as for the drawing without its texts, also for the
// lines and points that hug the area's edges from inside.
TEST(AttributeChange, WholeSelectionDrawsItsTextAreasOnceAfterTheChange) {
  const auto build = [](Board& b, bool texts, bool smooth, const std::vector<Rdata>& extra) {
    b.box->drawSettings.FDi2D_han = smooth;
    b.box->drawSettings.FDi2Dsai_han = smooth;
    b.box->FMyMoziRetu()[3].Haba = 120;
    b.box->FMyMoziRetu()[3].takasa = 120;
    b.box->FMyMoziRetu()[5].Haba = 200;
    b.box->FMyMoziRetu()[5].takasa = 180;
    for (int k = 0; k < 12; ++k)
      b.Line(-250 + 40 * k, -150, -200 + 35 * k, 250, uint8_t(1 + k % 8), uint8_t(1 + k % 3));
    b.Line(-280, 40, 300, 60, 2, 1);
    b.Line(-40, 20, 70, 35, 3, 2);  // inside the texts' area
    b.Arc(90, 10, 300);
    Rdata pt;
    pt.ztyp = DrTen;
    pt.col = 4;
    pt.tx1 = 12, pt.ty1 = 48;
    b.Add(pt);
    for (const Rdata& d : extra) b.Add(d);
    if (texts) {
      b.Text(QStringLiteral("ABCDEFG"), 3, -120, 30);
      b.Text(QStringLiteral("日本語の文字"), 3, 40, -60);
      b.Text(QStringLiteral("WXYZ"), 5, 150, 100);
    }
    for (Rdata& d : b.box->MyDraw1().Fdata) d.flg = 1;
    ChooseChangeAndDraw(b);
  };
  for (const bool smooth : {false, true}) {
    SCOPED_TRACE(smooth ? "antialiased" : "plain");
    // The area the texts ask for, and lines and points just inside its edges.
    Board probe;
    build(probe, true, smooth, {});
    All_ZokuSeiHen(*probe.box, false);
    ASSERT_EQ(probe.ports.invalidated.size(), 1u);
    const QRect area = probe.ports.invalidated.front();
    ASSERT_GT(area.width(), 40);
    ASSERT_GT(area.height(), 40);
    std::vector<Rdata> hugging;
    const auto world = [&](int x, int y) {
      Tpointdbl P;
      probe.box->PixelToWorld(x, y, P);
      return P;
    };
    for (const int in : {0, 1, 3, 8, 15, 17}) {
      Rdata line;
      line.ztyp = DrSen;
      line.col = 2, line.typ = 1;
      const Tpointdbl a = world(area.left() + in, area.top() + in), c = world(area.right() - in, area.top() + in);
      line.x1 = a.x, line.y1 = a.y, line.x2 = c.x, line.y2 = c.y;
      hugging.push_back(line);
      Rdata point;
      point.ztyp = DrTen;
      point.col = 5;
      const Tpointdbl q = world(area.left() + in, area.center().y()), r = world(area.right() - in, area.center().y());
      point.tx1 = q.x, point.ty1 = q.y;
      hugging.push_back(point);
      point.tx1 = r.x, point.ty1 = r.y;
      hugging.push_back(point);
      Rdata arc;
      arc.ztyp = Dren;
      arc.col = 3, arc.typ = 1;
      arc.henpei = 1, arc.syurokaku = 360;
      const Tpointdbl m = world(area.center().x(), area.bottom() - in - 6), e = world(area.center().x(), area.bottom() - in);
      arc.ex1 = m.x, arc.ey1 = m.y, arc.r = std::fabs(m.y - e.y);
      hugging.push_back(arc);
    }
    Board b, bare;
    build(b, true, smooth, hugging);
    build(bare, false, smooth, hugging);
    All_ZokuSeiHen(*b.box, false);
    All_ZokuSeiHen(*bare.box, false);
    ASSERT_EQ(b.ports.invalidated.size(), 1u);
    EXPECT_EQ(b.ports.invalidated.front(), area);
    EXPECT_TRUE(bare.ports.invalidated.empty());
    const QImage changed = ShownImage(*b.box).copy();
    b.box->Drawit(false, false);
    const QImage& full = ShownImage(*b.box);
    const QImage& inPlace = ShownImage(*bare.box);
    int inside = 0, wrong = 0;
    for (int y = 0; y < full.height(); ++y)
      for (int x = 0; x < full.width(); ++x) {
        const bool in = area.contains(x, y);
        inside += in && full.pixel(x, y) != inPlace.pixel(x, y);
        wrong += changed.pixel(x, y) != (in ? full : inPlace).pixel(x, y);
      }
    EXPECT_GT(inside, 100);  // the texts are drawn in the area
    EXPECT_EQ(wrong, 0);
  }
}

// A change of a selection of thousands of elements, most of what is shown, is drawn by one whole
// pass: the picture is the drawing's after the change, pixel for pixel (the texts in their new
// style, the lines in their new pen), with no area left waiting; a small selection of the same
// drawing is still painted in place. The undo brings the elements back.
TEST(AttributeChange, LargeSelectionIsDrawnWholeAfterTheChange) {
  for (const size_t selected : {size_t{5000}, size_t{40}}) {
    SCOPED_TRACE(selected);
    Board b;
    b.box->FMyMoziRetu()[5].Haba = 200;
    b.box->FMyMoziRetu()[5].takasa = 180;
    for (int k = 0; k < 5000; ++k) {
      const double x = -280 + (k % 100) * 5.6, y = -180 + (k / 100) * 7.0;
      b.Line(x, y, x + 4 + k % 7, y + 3, uint8_t(1 + k % 8), uint8_t(1 + k % 3));
    }
    b.Text(QStringLiteral("ABCDEFG"), 3, -120, 30);
    b.Text(QStringLiteral("WXYZ"), 3, 150, 100);
    Tdrawinp& store = b.box->MyDraw1();
    const std::vector<Rdata> before(std::as_const(store).Fdata.begin(), std::as_const(store).Fdata.end());
    for (size_t i = 0; i < store.Fdata.size(); ++i) store.Fdata[i].flg = i < selected || i + 2 >= store.Fdata.size() ? 1 : 0;
    ChooseChangeAndDraw(b);
    All_ZokuSeiHen(*b.box, false);
    const QImage changed = b.box->image().copy();
    size_t recoloured = 0;
    for (const Rdata& d : std::as_const(store).Fdata) recoloured += d.ztyp == DrSen && d.col == 6;
    EXPECT_GE(recoloured, std::min<size_t>(selected, 5000));
    b.box->Drawit(false, false);
    int wrong = 0;
    for (int y = 0; y < changed.height(); ++y)
      for (int x = 0; x < changed.width(); ++x) wrong += changed.pixel(x, y) != b.box->image().pixel(x, y);
    EXPECT_EQ(wrong, 0);
    Undo2(*b.box);
    ASSERT_EQ(std::as_const(store).Fdata.size(), before.size());
    size_t back = 0;
    for (const Rdata& d : std::as_const(store).Fdata) back += d.ztyp == DrSen && d.col == 6;
    size_t had = 0;
    for (const Rdata& d : before) had += d.ztyp == DrSen && d.col == 6;
    EXPECT_EQ(back, had);
  }
}

// A select-all change of a drawing of every kind, made where the elements stand (no copy buffer
// taken), with texts and lines added in the session's earlier steps and in the last one, some in
// another group and layer: undo gives back the drawing before it record for record (strings in
// place of their slots), redo the changed drawing, and a second undo the first again.
TEST(AttributeChange, UndoAndRedoOfAChangeInPlaceGiveBackEachRecord) {
  Board b;
  b.box->FMyMoziRetu()[5].Haba = 200;
  b.box->FMyMoziRetu()[5].takasa = 180;
  Tdrawinp& store = b.box->MyDraw1();
  for (int k = 0; k < 6000; ++k) {
    const double x = -280 + (k % 100) * 5.6, y = -180 + (k / 100) * 6.0;
    switch (k % 4) {
      case 0: b.Line(x, y, x + 4, y + 3, uint8_t(1 + k % 8), uint8_t(1 + k % 3)); break;
      case 1: {
        Rdata a;
        a.ztyp = Dren, a.col = 2, a.typ = 1, a.ex1 = x, a.ey1 = y, a.r = 2, a.henpei = 1, a.syurokaku = 270;
        a.glp = 3, a.lay = 7;
        b.Add(a);
        break;
      }
      case 2: {
        Rdata p;
        p.ztyp = DrTen, p.col = 4, p.tx1 = x, p.ty1 = y;
        b.Add(p);
        break;
      }
      default:
        if (k % 40 == 3) b.Text(QStringLiteral("文字%1").arg(k), 3, x, y);
        else b.Line(x, y, x + 2, y - 2, 3, 2);
        break;
    }
    if (k == 3000) store.Dcls();  // the earlier step ends; the rest is the last one's
  }
  for (Rdata& d : store.Fdata) d.flg = 1;
  ChooseChangeAndDraw(b);
  const std::vector<std::string> before = test::Snapshot(store);
  All_ZokuSeiHen(*b.box, false);
  EXPECT_EQ(store.FCopydata.capacity(), 0u);  // made in place
  const std::vector<std::string> changed = test::Snapshot(store);
  size_t recoloured = 0;
  for (const Rdata& d : std::as_const(store).Fdata) recoloured += (d.ztyp == DrSen || d.ztyp == Dren) && d.col == 6;
  EXPECT_EQ(recoloured, 4350u);
  for (const char* turn : {"undone", "redone", "undone again"}) {
    SCOPED_TRACE(turn);
    Undo2(*b.box);
    EXPECT_EQ(test::Snapshot(store), std::string(turn) == "redone" ? changed : before);
    for (const Rdata& d : std::as_const(store).Fdata)
      if (d.ztyp == DrMozi) EXPECT_FALSE(store.FStrList.at(d.s).isEmpty());
  }
}

}  // namespace
}  // namespace kelvo
