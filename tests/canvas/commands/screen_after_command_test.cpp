// What the screen shows after a command ends, is cancelled or is switched away from: the canvas
// image is compared with a fresh redraw of the drawing (no highlight, preview or note left over),
// the XOR figures are balanced, and the prompt belongs to the step the command is in.
#include "calc_objects/construction/construction_engine.h"
#include "canvas/preview_layer.h"
#include "canvas/commands/xor_board.h"
#include "canvas/selection/range_handlers.h"
#include "canvas/selection/undo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

constexpr TShiftState kRight = 16;

// The image equals what a full redraw of the drawing paints: the running command and the last
// step left nothing on the screen. The image on the canvas is kept as it was.
testing::AssertionResult ShowsTheDrawingOnly(TcadBox& box) {
  const QImage shown = ShownImage(box).copy();
  box.Drawit(true, true);
  const QImage fresh = ShownImage(box).copy();
  ShownImage(box) = shown;
  int differ = 0;
  QPoint first;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (shown.pixel(x, y) != fresh.pixel(x, y) && differ++ == 0) first = QPoint(x, y);
  if (differ == 0) return testing::AssertionSuccess();
  if (const QByteArray dump = qgetenv("KELVO_SCREEN_DUMP"); !dump.isEmpty()) {
    shown.save(QString::fromLocal8Bit(dump) + QStringLiteral("_shown.png"));
    fresh.save(QString::fromLocal8Bit(dump) + QStringLiteral("_fresh.png"));
  }
  return testing::AssertionFailure() << differ << " pixels differ from a fresh redraw, the first at (" << first.x()
                                     << ", " << first.y() << ")";
}

// The elements that still carry the selection mark.
int Marked(TcadBox& box) {
  int n = 0;
  for (const Rdata& d : box.MyDraw1().Fdata) n += d.flg == 1;
  return n;
}

// A board on the plain canvas with a white background and selection and preview colours that
// differ from every pen, so that what a command leaves behind shows in the pixels.
struct ScreenBoard : test::XorBoard {
  ScreenBoard() {
    DrawSettings& s = box->drawSettings;
    s.FDi2D_han = false;
    s.Color = 0xFFFFFF;
    s.FSentakucol = 0xFF00FF;
    s.FSentakucol2 = 0x00A0FF;
    s.FSentakucol3 = 0x808080;
    s.FSentakucol4 = 0x00FF00;
    for (uint32_t& c : box->Pen_color()) c = 0x000000;
    box->FDridoL1 = 60;  // the reads' reach
    box->FDridoL2 = 200;
    box->Paint_original(false);
  }
  TRenSunpoSenobj* Engine() { return box->MyRenSunpoSen.get<TRenSunpoSenobj>(); }
};

// A committed figure shows exactly as the store holds it, in the pen's line type, not as the
// command would draw it: after the commit the screen equals a fresh redraw for every line type.
TEST(ScreenAfterCommand, ACommittedFigureShowsAsStoredInItsLineType) {
  struct Case {
    const char* name;
    Sbuttontype state;
    size_t added;
  };
  for (const Case c : {Case{"line", dtDraf, 1}, Case{"circle", dtEnFree, 1}, Case{"double line", dtwsen, 2}}) {
    for (const uint8_t typ : {1, 2, 5}) {
      SCOPED_TRACE(testing::Message() << c.name << ", line type " << int{typ});
      ScreenBoard b;
      b.box->FPentyp = typ;
      b.Start(c.state);
      b.Click(-40, -20);
      b.Move(20, 10);
      b.Click(40, 30);
      ASSERT_EQ(b.Elements().size(), c.added);
      EXPECT_EQ(b.Elements().front().typ, typ);
      b.Move(0, 120);
      EXPECT_TRUE(ShowsTheDrawingOnly(*b.box));
      EXPECT_TRUE(b.xor_.Balanced());
    }
  }
}

// Tangent picks are highlighted; the commit, Esc and a switch to another command each take the
// highlights off the store and the screen.
TEST(ScreenAfterCommand, TangentPicksLoseTheirHighlightOnCommitCancelAndSwitch) {
  enum class End { Commit, Cancel, Switch };
  for (End end : {End::Commit, End::Cancel, End::Switch}) {
    SCOPED_TRACE(static_cast<int>(end));
    ScreenBoard b;
    b.AddCircle(0, 0, 20);
    b.AddCircle(60, 0, 10);
    b.Start(dtSeSenEnEn);
    b.Click(0, 20);
    EXPECT_EQ(Marked(*b.box), 1);  // the first circle shows as picked
    switch (end) {
      case End::Commit:
        b.Click(60, 10);
        ASSERT_EQ(b.Elements().size(), 3u);  // the tangent line
        break;
      case End::Cancel: b.box->All_Esc(true); break;
      case End::Switch: b.Start(dtSen); break;
    }
    EXPECT_EQ(Marked(*b.box), 0);
    b.Move(100, 100);
    EXPECT_TRUE(ShowsTheDrawingOnly(*b.box));
    // A redraw of the whole view shows no highlight either.
    b.box->Paint_original(false);
    EXPECT_TRUE(ShowsTheDrawingOnly(*b.box));
  }
}

// The circle touching three lines: three highlighted picks, all cleared with the circle.
TEST(ScreenAfterCommand, TheCircleTouchingThreeLinesClearsItsPicks) {
  ScreenBoard b;
  b.AddLine(-50, 0, 50, 0);
  b.AddLine(-50, 0, -50, 80);
  b.AddLine(50, 0, 50, 80);
  b.Start(dtEnSeSen3sen);
  b.Click(0, 0);
  b.Click(-50, 40);
  b.Move(30, 30);
  b.Click(50, 40);
  ASSERT_EQ(b.Elements().size(), 4u);
  EXPECT_EQ(b.Elements().back().ztyp, Dren);
  EXPECT_EQ(Marked(*b.box), 0);
  b.Move(0, 120);
  EXPECT_TRUE(ShowsTheDrawingOnly(*b.box));
  EXPECT_TRUE(b.xor_.Balanced());
}

// The arc-length and angle dimensions: each measuring click leaves the preview in XOR, so that
// neither the commit nor a cancel half-way leaves marks or takes part of the circle with it.
TEST(ScreenAfterCommand, ArcLengthAndAngleDimensionsLeaveOnlyWhatTheyCommit) {
  struct Case {
    Sbuttontype state;
    uint8_t kind;
    int measured;  // measuring clicks before the Esc
  };
  for (const Case c : {Case{dtRenSunpo, 0, 2}, Case{dtRenSunpo, 1, 3}, Case{dtRenSunpokaku, 2, 2},
                       Case{dtRenSunpokaku, 3, 1}, Case{dtRenSunpo, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "kind " << int{c.kind} << ", measured " << c.measured);
    ScreenBoard b;
    b.AddCircle(0, 0, 50);
    b.scoped.get().command.set_ConstructionKind(c.kind);
    b.Start(c.state);
    // The angle's origin is the circle's centre, read with the right button.
    b.Click(c.state == dtRenSunpokaku ? 1 : 50, c.state == dtRenSunpokaku ? 1 : 0,
            c.state == dtRenSunpokaku ? kRight : TShiftState{8});
    ASSERT_NE(b.Engine(), nullptr);
    b.Move(70, 10);
    b.Click(70, 0);
    b.Move(90, 10);
    b.Click(90, 0);
    const double at[] = {20, 70, 130};
    for (int i = 0; i < c.measured; ++i) {
      const double a = at[i] * M_PI / 180;
      b.Move(90 * std::cos(a) + 3, 90 * std::sin(a) - 2);
      b.Click(90 * std::cos(a) + 1, 90 * std::sin(a) + 1, kRight);  // read on the dimension circle
    }
    b.Move(-60, -70);  // the live group follows the pointer below and left of the centre
    b.box->All_Esc(true);
    b.Move(-100, 100);
    EXPECT_TRUE(ShowsTheDrawingOnly(*b.box));
    EXPECT_TRUE(b.xor_.Balanced());
  }
}

// Every dimension value text the arc-length, angle and diameter dimensions commit reads upright:
// its angle lies in (-90, 90] whatever side of the figure it stands on.
TEST(ScreenAfterCommand, DimensionValuesReadUpright) {
  for (const auto& [state, kind] : {std::pair{dtRenSunpo, uint8_t{0}}, std::pair{dtRenSunpokaku, uint8_t{2}},
                                    std::pair{dtRenSunpoKei, uint8_t{4}}, std::pair{dtRenSunpoKei, uint8_t{5}}}) {
    SCOPED_TRACE(int{kind});
    ScreenBoard b;
    b.AddCircle(0, 0, 50);
    b.scoped.get().command.set_ConstructionKind(kind);
    b.Start(state);
    if (state == dtRenSunpoKei) {
      b.Click(50, 0);
      b.Move(-30, -40);
      b.Click(-30, -40);  // the value lies below and left of the centre
    } else {
      b.Click(state == dtRenSunpokaku ? 1 : 50, state == dtRenSunpokaku ? 1 : 0,
              state == dtRenSunpokaku ? kRight : TShiftState{8});
      b.Click(70, 0);
      b.Click(90, 0);
      // Points below and right of the centre: the value stands on the lower right of the arc.
      for (double deg : {280.0, 340.0, 10.0}) {
        const double a = deg * M_PI / 180;
        b.Move(90 * std::cos(a) + 2, 90 * std::sin(a) + 2);
        b.Click(90 * std::cos(a) + 1, 90 * std::sin(a) + 1, kRight);
      }
      b.box->All_Esc(true);
    }
    int texts = 0;
    for (const Rdata& d : b.Elements()) {
      if (d.ztyp != DrMozi) continue;
      ++texts;
      double a = std::fmod(d.kakudo, 360.0);
      if (a < 0) a += 360;
      EXPECT_TRUE(a <= 90 + 1e-9 || a > 270 + 1e-9) << b.box->MyDraw1().FStrList.value(d.s).toStdString() << " at " << a;
    }
    EXPECT_GT(texts, 0);
  }
}

// The prompt: written when the step changes (on the click, before the pointer moves), and gone
// with the command (Esc, a switch), so that the window's title no longer shows it.
TEST(ScreenAfterCommand, ThePromptFollowsTheStepAndGoesWithTheCommand) {
  ScreenBoard b;
  b.AddCircle(0, 0, 20);
  b.Start(dtSeSenTenEn);
  b.Move(50, 50);
  EXPECT_EQ(b.Prompt(), QStringLiteral("点指示    [左クリック（自由）：右クリック（指定）]"));
  b.Click(50, 50);
  EXPECT_EQ(b.Prompt(), QStringLiteral("円指示    [左クリック]"));  // no move since the click
  b.box->All_Esc(true);
  EXPECT_EQ(b.Prompt(), QString());

  RegisterRangeHandlers(b.box->handlers());
  for (Sbuttontype state : {dtprintsen, dtHani, dtSeSenEnEn}) {
    SCOPED_TRACE(static_cast<int>(state));
    b.box->Print_width = 200, b.box->Print_Height = 100;
    b.Start(state);
    b.Move(10, 10);
    EXPECT_FALSE(b.Prompt().isEmpty());
    b.Start(dtNo);  // the next command's panel opens: the old prompt goes
    EXPECT_EQ(b.Prompt(), QString());
    b.Move(30, 30);
    EXPECT_TRUE(ShowsTheDrawingOnly(*b.box));
  }
}

// The note of a step ("完  了" of an undo) goes at the next move or cancel.
TEST(ScreenAfterCommand, TheNoteOfAStepGoesAtTheNextMoveOrCancel) {
  for (bool cancel : {false, true}) {
    ScreenBoard b;
    b.Start(dtSen);
    b.Click(0, 0);
    b.Click(80, 40);
    ASSERT_EQ(b.Elements().size(), 1u);
    Undo2(*b.box);
    EXPECT_TRUE(b.CanvasSaid(QStringLiteral(" 完  了 ")));
    EXPECT_FALSE(ShowsTheDrawingOnly(*b.box));  // the note is on the screen after the undo
    if (cancel) b.box->All_Esc(false);
    else b.Move(20, 20);
    EXPECT_TRUE(ShowsTheDrawingOnly(*b.box));
  }
}

// A full redraw of a view that shows no element puts the running command's preview back: the
// print frame fixed over empty paper.
TEST(ScreenAfterCommand, ARedrawOfAnEmptyViewKeepsThePreview) {
  ScreenBoard b;
  b.box->Print_width = 200, b.box->Print_Height = 100;
  b.Start(dtprintsen);
  b.Move(60, 30);
  b.Click(60, 30);
  ASSERT_EQ(b.box->FB_Switch, on1);
  const QImage withFrame = ShownImage(*b.box).copy();
  ASSERT_FALSE(ShowsTheDrawingOnly(*b.box));  // the frame is on the screen
  b.box->Paint_original(false);
  EXPECT_TRUE(ShownImage(*b.box) == withFrame);
  b.box->All_Esc(false);
  EXPECT_TRUE(ShowsTheDrawingOnly(*b.box));
}

// The range hatch takes the range's selection marks and its highlights off the screen.
TEST(ScreenAfterCommand, TheRangeHatchLeavesNoHighlight) {
  ScreenBoard b;
  b.box->SunPo.H_D1 = {10, 10};
  b.box->SunPo.H_kakudo = 45;
  for (auto [x1, y1, x2, y2] : {std::array{0.0, 0.0, 100.0, 0.0}, std::array{100.0, 0.0, 100.0, 60.0},
                                std::array{100.0, 60.0, 0.0, 60.0}, std::array{0.0, 60.0, 0.0, 0.0}})
    b.AddLine(x1, y1, x2, y2);
  b.Start(dtHachiHani);
  // The range selection's marks, shown in the selection colour.
  for (Rdata& d : b.box->MyDraw1().Fdata) d.flg = 1;
  b.box->Paint_original(false);
  b.box->RunCommandOperation("HachiHani_keisan");
  ASSERT_GT(b.Elements().size(), 4u);
  EXPECT_EQ(Marked(*b.box), 0);
  EXPECT_TRUE(ShowsTheDrawingOnly(*b.box));
}

}  // namespace
}  // namespace kelvo
