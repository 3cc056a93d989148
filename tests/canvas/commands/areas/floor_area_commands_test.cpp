// The floor-area input driven through the canvas dispatch with world clicks: the clicks of each
// figure kind and their notifications, the circle pick, the parts a row shows by its kind, the
// output order as one undo step with the table in the copy buffer, step back and cancel.
#include "canvas/commands/areas/floor_area_commands.h"

#include "calc_objects/areas/floor_area.h"
#include "canvas/panel_notifications.h"
#include "canvas/selection/undo.h"
#include "area_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace kelvo {
namespace {

// B() asks the canvas for the builder on each call, because cancel and output free it and leave
// null, so a pointer kept across them would dangle. Start hides the base version and sets the
// figure kind after the command has started, so nothing done at the start can override it.
struct FloorBoard : test::AreaBoard {
  FloorBoard() : AreaBoard(4) {}
  TYukaMenobj* B() { return FloorAreaOf(*box); }
  void Start(uint8_t kind) {
    AreaBoard::Start(dtYuka);
    box->SunPo.YukaMenType = kind;
  }
};

TEST(FloorAreaInput, TriangleRowAtTheThirdClick) {
  FloorBoard f;
  f.Points({{0, 0}, {40, 0}, {10, 30}});
  f.Start(kYukaTriangle);
  f.Pick(0, 0);
  // The builder exists from the first pick on, before there is a row; the assert guards the
  // dereferences below.
  ASSERT_NE(f.B(), nullptr);
  f.Pick(40, 0);
  // The notification belongs to the second point. The count is still 1 after the third pick, so
  // completing the row posts nothing.
  EXPECT_EQ(f.Notes(panel_note::kRangeChanged), 1);
  EXPECT_TRUE(f.B()->FYukaData.empty());
  f.Pick(10, 30);
  ASSERT_EQ(f.B()->FYukaData.size(), 1u);
  EXPECT_EQ(f.B()->FYukaData[0].KType, kYukaTriangle);
  EXPECT_EQ(f.box->FB_Switch, _off);
  EXPECT_EQ(f.box->Mold, f.box->Dstart);  // the fourth point passed is the first
  EXPECT_EQ(f.Notes(panel_note::kRangeChanged), 1);
  // The step is back at _off, so after a cursor move the prompt asks for point 1 again, this time
  // of the next triangle.
  f.Move(5, 5);
  EXPECT_EQ(f.box->Hint(), QStringLiteral(u"  三角形　1点目指示    [左クリック：右クリック（点読取り）]"));
}

TEST(FloorAreaInput, QuadrilateralNotifiedAfterTheSecondMadeAtTheFourth) {
  FloorBoard f;
  f.Points({{0, 0}, {40, 0}, {40, 30}, {0, 30}});
  f.Start(kYukaQuadrilateral);
  f.Pick(0, 0);
  f.Pick(40, 0);
  EXPECT_EQ(f.Notes(panel_note::kRangeChanged), 1);
  f.Pick(40, 30);
  EXPECT_TRUE(f.B()->FYukaData.empty());
  // Three points are held and the fourth is awaited; the prompt below must name the same step.
  EXPECT_EQ(f.box->FB_Switch, on3);
  f.Move(20, 20);
  EXPECT_EQ(f.box->Hint(), QStringLiteral(u"  四角形　4点目指示    [左クリック：右クリック（点読取り）]"));
  f.Pick(0, 30);
  ASSERT_EQ(f.B()->FYukaData.size(), 1u);
  EXPECT_EQ(f.B()->FYukaData[0].KType, kYukaQuadrilateral);
  EXPECT_EQ(f.Notes(panel_note::kRangeChanged), 1);
  // Step back drops the finished row but keeps the builder, which is still read on the next line.
  // All_Esc is what frees it.
  YukaMen_Back(*f.box);
  EXPECT_TRUE(f.B()->FYukaData.empty());
  f.box->All_Esc(false);
  EXPECT_EQ(f.B(), nullptr);
}

TEST(FloorAreaInput, ACircleRowAtOneClickAndAMissStaysAtTheFirstStep) {
  FloorBoard f;
  Rdata c;
  c.ztyp = Dren, c.typ = 1, c.col = 1;
  c.ex1 = 50, c.ey1 = 50, c.r = 8, c.henpei = 1, c.kaisikaku = 0, c.syurokaku = 360;
  f.box->MyDraw1().data_add(c);
  f.box->MyDraw1().FRead_Check[5] = 1;  // layer 5 is only shown: read by the snap, never picked
  f.Points({{-80, -80}}, 5);
  f.Start(kYukaCircle);
  f.Pick(50, 50);
  ASSERT_NE(f.B(), nullptr);
  ASSERT_EQ(f.B()->FYukaData.size(), 1u);
  EXPECT_EQ(f.B()->FYukaData[0].KType, kYukaCircle);
  EXPECT_EQ(f.box->FB_Switch, _off);
  // One click completes a circle, so the second point that triggers the notification never occurs.
  EXPECT_EQ(f.Notes(panel_note::kRangeChanged), 0);
  // A point can be read here, so it is the lack of a pickable circle that leaves the row count at
  // 1.
  f.Pick(-80, -80);
  EXPECT_EQ(f.box->FB_Switch, _off);
  EXPECT_EQ(f.B()->FYukaData.size(), 1u);
}

// A refused pick: the builder returns the refusal and the command shows it with its text (OK
// only); no row, and the input waits for the next figure.
TEST(FloorAreaInput, ARefusedFigureIsShownAndAddsNoRow) {
  struct Case {
    const char* name;
    // Each case draws its own figure and starts the command itself, on the fresh board the loop
    // makes, so no message or element carries over.
    std::function<void(FloorBoard&)> pick;
    const char16_t* message;
  };
  const Case cases[] = {
      {"four points outlining a dart",
       [](FloorBoard& f) {
         // The corner (12, 12) has x + y = 24, short of the line x + y = 40 joining its
         // neighbours, so the outline turns inward there: the cross product of its two edges is
         // -640, against +480 at (40, 0).
         f.Points({{0, 0}, {40, 0}, {12, 12}, {0, 40}});
         f.Start(kYukaQuadrilateral);
         // The first element fixes the pair type; the bare braces after it could not be deduced
         // alone.
         for (const auto& [x, y] : {std::pair{0.0, 0.0}, {40.0, 0.0}, {12.0, 12.0}, {0.0, 40.0}}) f.Pick(x, y);
       },
       kNotConvexMessage},
      {"an arc of more than a half circle",
       [](FloorBoard& f) {
         Rdata c;
         c.ztyp = Dren, c.typ = 1, c.col = 1;
         // Same centre and radius as the accepted circle; only the sweep differs, 270 degrees
         // being above 180.
         c.ex1 = 50, c.ey1 = 50, c.r = 8, c.henpei = 1, c.kaisikaku = 0, c.syurokaku = 270;
         f.box->MyDraw1().data_add(c);
         f.box->MyDraw1().FRead_Check[5] = 1;
         f.Points({{-80, -80}}, 5);
         f.Start(kYukaCircle);
         f.Pick(50, 50);
       },
       kLargeArcMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FloorBoard f;
    c.pick(f);
    // Comparing whole lists also proves that the message appeared just once.
    EXPECT_EQ(f.dialogs->shown, QStringList{QString::fromUtf16(c.message)});
    EXPECT_EQ(f.dialogs->buttonSets, QList<MsgButtons>{MsgButtons::Ok});
    ASSERT_NE(f.B(), nullptr);
    EXPECT_TRUE(f.B()->FYukaData.empty());
    EXPECT_EQ(f.box->FB_Switch, _off);
  }
}

TEST(FloorAreaRows, PartsByKindAndSubKind) {
  struct Case {
    uint8_t kind, sub;
    bool longMeasure;
    size_t texts, lines;
  };
  // Kind 1 keeps both texts when its measure line is too short and loses only the line. Kind 3,
  // and kind 0 with sub-kind 3, give no parts at all.
  const Case cases[] = {
      {1, 0, true, 2, 1},  {1, 2, false, 2, 0}, {0, 0, true, 2, 0}, {0, 1, true, 3, 1},
      {0, 2, true, 3, 3},  {2, 0, true, 1, 1},  {2, 1, true, 4, 4}, {2, 2, true, 1, 1},
      {3, 0, true, 0, 0},  {0, 3, true, 0, 0},
  };
  for (const Case& c : cases) {
    RYukaData r;
    r.KType = c.kind;
    r.Box_Type = c.sub;
    // The short case still spans 0.000005 on both axes, so the length check needs a tolerance, not
    // a test for zero. In the long case x alone spans 1.0, which is enough.
    r.YaSen = {0, 0, c.longMeasure ? 1.0 : 0.000005, 0.000005, 1, 1, 0, 0, 0};
    const YukaRowParts p = RowParts(r);
    // The casts print the uint8_t values as numbers, not as characters.
    EXPECT_EQ(p.texts.size(), c.texts) << int(c.kind) << "/" << int(c.sub);
    EXPECT_EQ(p.lines.size(), c.lines) << int(c.kind) << "/" << int(c.sub);
  }
}

TEST(FloorAreaOutput, SymbolTextAndEllipseFirstThenTheKindsPartsInOneStep) {
  FloorBoard f;
  f.Points({{0, 0}, {40, 0}, {10, 30}});
  // An earlier undo step of its own: if the output failed to open a separate step, the undo at the
  // end would take this line too and miss the expected count.
  f.box->AddLineEntity(f.box->MyDraw1(), -50, -50, -20, -50);
  const size_t before = f.Elements().size();
  f.Start(kYukaTriangle);
  f.Pick(0, 0);
  f.Pick(40, 0);
  f.Pick(10, 30);
  // Copied, not referenced, because the output below frees the builder that owns the row.
  const RYukaData row = f.B()->FYukaData.at(0);
  const YukaRowParts parts = RowParts(row);
  YukaMen_Hozon(*f.box);
  const std::vector<Rdata>& e = f.Elements();
  // The 2 stands for the symbol text and its ellipse. The fixed offsets below rely on this size
  // and on the triangle having two texts.
  ASSERT_EQ(e.size(), before + 2 + parts.texts.size() + parts.lines.size());
  const QStringList& strings = f.box->MyDraw1().FStrList;
  EXPECT_EQ(e[before].ztyp, DrMozi);
  // A text element holds an index into the string list, not the string itself.
  EXPECT_EQ(strings[e[before].s], row.Fugostr.str);
  EXPECT_EQ(e[before + 1].ztyp, Dren);
  // A ratio of 1 is a true circle; 0.7 flattens it.
  EXPECT_DOUBLE_EQ(e[before + 1].henpei, 0.7);
  EXPECT_EQ(e[before + 1].col, 4);
  EXPECT_EQ(strings[e[before + 2].s], row.Yokostr.str);
  EXPECT_EQ(strings[e[before + 3].s], row.Tatestr.str);
  if (!parts.lines.empty()) {
    EXPECT_EQ(e[before + 4].ztyp, DrSen);
    EXPECT_EQ(e[before + 4].col, 4);
  }
  // The picked points lie on layer 0, so the output does not inherit the layer of its source.
  for (size_t i = before; i < e.size(); ++i) {
    EXPECT_EQ(e[i].glp, 3);
    EXPECT_EQ(e[i].lay, 7);
  }
  // The table goes only into the copy buffer, in the current pen colour.
  const Tdrawinp& store = f.box->MyDraw1();
  // Without this assert an empty buffer would let the colour loop pass unchecked.
  ASSERT_FALSE(store.FCopydata.empty());
  for (const Rdata& d : store.FCopydata) EXPECT_EQ(d.col, 4);
  EXPECT_FALSE(store.FDDStrList.isEmpty());
  EXPECT_EQ(f.B(), nullptr);
  Undo2(*f.box);
  EXPECT_EQ(f.Elements().size(), before);
}

TEST(FloorAreaOutput, ATriangleRowWithoutAMeasureLineWritesItsTwoTexts) {
  FloorBoard f;
  // Still needed although the builder is placed by hand: output does nothing outside the floor
  // state.
  f.Start(kYukaTriangle);
  const TRRmoziretu2& styles = f.box->FMyMoziRetu();
  // Placing the builder directly lets the test alter its row before output. The reference b must
  // not be used after the output, which frees the object.
  TYukaMenobj& b = f.box->MyYukaMen.emplace<TYukaMenobj>(3, 7, 100.0, std::vector<Rmoziretu2>(styles.begin(), styles.end()),
                                                         1, 1, RFirstData22Rec{});
  // The fourth corner repeats the first, as it does for a clicked triangle.
  b.Add(0, 0, 40, 0, 10, 30, 0, 0, kYukaTriangle);
  ASSERT_EQ(b.FYukaData.size(), 1u);
  // Both ends at (5, 5) give zero length, so the row has no line part and the total is 2 + 2 + 0.
  b.FYukaData[0].YaSen = RSendata{5, 5, 5, 5, 1, 1, 0, 0, 0};
  YukaMen_Hozon(*f.box);
  ASSERT_EQ(f.Elements().size(), 4u);  // symbol, circle, two texts
  EXPECT_EQ(f.Elements()[2].ztyp, DrMozi);
  EXPECT_EQ(f.Elements()[3].ztyp, DrMozi);
}

TEST(FloorAreaOutput, NothingOutsideTheFloorState) {
  FloorBoard f;
  f.Points({{0, 0}, {40, 0}, {10, 30}});
  f.Start(kYukaTriangle);
  f.Pick(0, 0);
  // Keep::Everything changes the command but leaves the builder alive, so the state alone must
  // stop the output.
  f.box->SwitchCommand(dtSikichi, Keep::Everything);
  const size_t before = f.Elements().size();
  YukaMen_Hozon(*f.box);
  EXPECT_EQ(f.Elements().size(), before);
  // A refused output also keeps the builder, whereas a completed one frees it.
  EXPECT_NE(f.B(), nullptr);
}

}  // namespace
}  // namespace kelvo
