// The main window's pen button and drawing switches, and the overview behind the write-group
// button, driven with real mouse events on a window started from a temporary folder.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"
#include "ui/controls/line_pickers.h"
#include "ui/controls/widget_events.h"
#include "ui/main/floating_bar.h"
#include "ui/main/group_layer_overview.h"
#include "ui/main/pen_palette.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace kelvo {
namespace {

// Drives a shown main window with mouse events and direct action calls, then checks that the
// canvas state, the buttons and the menu entries agree. SetUp gives each test its own window, and
// c() reaches the canvas whose settings the switches change. The window is the last member, so it
// is destroyed before the scripted dialogs, the settings scope and the folder it was started from.
// Palette and overview are handled through hooks that receive the dialog, so a test operates it
// inside the callback and checks the canvas afterwards.
class PenSwitchesTest : public testing::Test {
 protected:
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  std::unique_ptr<TFKelvo1> w;

  void SetUp() override {
    w = std::make_unique<TFKelvo1>(StartOptions{dir.filePath("kelvo"), {}});
    w->resize(1600, 800);
    w->show();
  }
  TcadBox& c() { return w->PanelCanvas(); }
  static void Press(QToolButton* b) { test::Click(b, b->rect().center()); }
};

TEST_F(PenSwitchesTest, RightReleaseOnThePenButtonTogglesTheLineType) {
  // Type 1 goes to 2, and the other types tried here go to 1. The button counts styles from zero,
  // so type 2 is shown as pstyle 1.
  const std::pair<int, int> cases[] = {{5, 1}, {1, 2}, {2, 1}, {9, 1}};
  for (auto [from, to] : cases) {
    c().FPentyp = static_cast<uint8_t>(from);
    test::Mouse(w->MSpeedButton1, QEvent::MouseButtonRelease, QPoint(20, 10), Qt::RightButton);
    EXPECT_EQ(c().FPentyp, to) << from;
    EXPECT_EQ(w->MSpeedButton1->pstyle(), to - 1) << from;
  }
}

TEST_F(PenSwitchesTest, ThePaletteSetsThePen) {
  c().FPencol = 2;
  c().FPentyp = 1;
  QPoint at;
  w->showPalette = [&](QDialog& d) {
    auto& p = static_cast<TS_Erabu&>(d);
    // The position is read before show(), so it is the place the window chose and not one adjusted
    // while showing.
    at = p.pos();
    p.show();
    EXPECT_TRUE(p.PenButtons[1]->isChecked());
    // The buttons count from zero and the pens from one: index 6 sets pen 7, and index 3 below
    // sets type 4.
    test::Click(p.PenButtons[6], p.PenButtons[6]->rect().center());
    test::Click(p.TypeButtons[3], p.TypeButtons[3]->rect().center());
    // The pointer is reported 5 pixels beyond the corner; no button confirms the choice, yet the
    // pen must be set once the hook returns.
    p.MouseLeft(p.frameGeometry().bottomRight() + QPoint(5, 5));
  };
  Press(w->MSpeedButton1);
  EXPECT_EQ(at, w->frameGeometry().topLeft() + QPoint(2, 70));
  EXPECT_EQ(c().FPencol, 7);
  EXPECT_EQ(c().FPentyp, 4);
  EXPECT_EQ(w->MSpeedButton1->Sencolor(), c().Pen_color()[7]);
  EXPECT_EQ(w->MSpeedButton1->pstyle(), 3);
}

TEST_F(PenSwitchesTest, Direct2DOffClearsSmoothing) {
  // A press toggles, so the button is pressed only when it is up; the test then starts with
  // Direct2D on whatever the default is.
  if (!w->SpeedButton50->isChecked()) Press(w->SpeedButton50);
  EXPECT_TRUE(w->SpeedButton51->isEnabled());
  Press(w->SpeedButton51);
  EXPECT_TRUE(c().drawSettings.FDi2Dsai_han);
  Press(w->SpeedButton50);
  EXPECT_FALSE(c().drawSettings.FDi2D_han);
  EXPECT_FALSE(w->SpeedButton51->isEnabled());
  EXPECT_FALSE(w->SpeedButton51->isChecked());
  EXPECT_FALSE(c().drawSettings.FDi2Dsai_han);
}

// A rectangle on paint layer D: the paint button fills it, the menu item recomputes without
// toggling, the right button shows the outlines instead, and switching Direct2D turns the fills
// off with the button.
TEST_F(PenSwitchesTest, PaintButtonAndMenuItem) {
  Tdrawinp& st = c().MyDraw1();
  // The table is indexed by group * 16 + layer, so 13 is layer D of group 0, matching the glp and
  // lay of the lines below.
  st.FRead_Check[13] = 2;
  // The fifth point repeats the first, so line k can run from point k to k + 1 and the fourth line
  // closes the outline.
  const double xs[5] = {10, 50, 50, 10, 10}, ys[5] = {10, 10, 40, 40, 10};
  for (int k = 0; k < 4; ++k) {
    Rdata e;
    e.ztyp = DrSen, e.typ = 1, e.col = 1, e.glp = 0, e.lay = 13;
    e.x1 = xs[k], e.y1 = ys[k], e.x2 = xs[k + 1], e.y2 = ys[k + 1];
    st.Fdata.push_back(e);
  }
  ASSERT_TRUE(w->paintSpeedButton->isEnabled());
  Press(w->paintSpeedButton);
  EXPECT_TRUE(w->paintSpeedButton->isChecked());
  EXPECT_TRUE(w->Actions[2]->isChecked());
  EXPECT_TRUE(c().drawSettings.FGra_on);
  EXPECT_FALSE(c().drawSettings.Firo_Check);
  EXPECT_EQ(st.Fironuri.size(), 5u);
  // The fills are emptied by hand so that their return can only come from the menu item. trigger()
  // flips a checkable action by itself, so the tick still being there shows that the window sets
  // it again.
  st.Fironuri.clear();
  w->Actions[2]->trigger();
  EXPECT_TRUE(w->Actions[2]->isChecked());
  EXPECT_TRUE(w->paintSpeedButton->isChecked());
  EXPECT_EQ(st.Fironuri.size(), 5u);  // computed again

  test::Mouse(w->paintSpeedButton, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::RightButton);
  EXPECT_TRUE(c().drawSettings.Firo_Check);
  EXPECT_FALSE(c().drawSettings.FGra_on);
  // The second right release restores the paint switch, but the fill list is expected to stay
  // empty.
  test::Mouse(w->paintSpeedButton, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::RightButton);
  EXPECT_FALSE(c().drawSettings.Firo_Check);
  EXPECT_TRUE(c().drawSettings.FGra_on);
  EXPECT_TRUE(st.Fironuri.empty());

  Press(w->paintSpeedButton);  // up
  EXPECT_FALSE(w->paintSpeedButton->isChecked());
  EXPECT_FALSE(w->Actions[2]->isChecked());
  EXPECT_FALSE(c().drawSettings.FGra_on);
  w->Actions[2]->trigger();  // clears, and does not put the button down
  EXPECT_FALSE(w->paintSpeedButton->isChecked());
  EXPECT_FALSE(w->Actions[2]->isChecked());

  // Painting is switched on again first, so that the Direct2D press has a state to clear.
  Press(w->paintSpeedButton);
  Press(w->SpeedButton50);
  EXPECT_FALSE(w->paintSpeedButton->isChecked());
  EXPECT_FALSE(c().drawSettings.FGra_on);
  EXPECT_TRUE(st.Fironuri.empty());
}

TEST_F(PenSwitchesTest, TicksRaiseTheHatchButtonButKeepTheHold) {
  Press(w->Speedhatchbtn1);
  EXPECT_TRUE(c().FhatchHozi);
  EXPECT_EQ(c().FSenUrakesi, 2);
  // The ticks are brought to off first, so the next press is sure to switch them on.
  if (w->SpeedmemoButton1->isChecked()) Press(w->SpeedmemoButton1);
  Press(w->SpeedmemoButton1);
  EXPECT_TRUE(settings().ruler.Memori_hyozi);
  EXPECT_FALSE(w->Speedhatchbtn1->isChecked());
  EXPECT_TRUE(c().FhatchHozi);
  int cancelled = 0;
  w->Hachiten_esc = [&](int) { ++cancelled; };
  // The button was raised while the hold stayed, so it takes two presses to release: the first
  // puts it down again, the second raises it and ends the hold. The cancel hook must run once over
  // both.
  Press(w->Speedhatchbtn1);
  Press(w->Speedhatchbtn1);
  EXPECT_EQ(cancelled, 1);
  EXPECT_FALSE(c().FhatchHozi);
  EXPECT_EQ(c().FSenUrakesi, 0);
}

TEST_F(PenSwitchesTest, OffsetWindowPlacementAndRelease) {
  // A stored place beyond the window and over its menus: the window opens below the command
  // panel instead.
  w->windowSettings.ofv_left = 5000;
  w->windowSettings.ofv_top = -20;
  Press(w->Speedofset1);
  ASSERT_TRUE(w->Fofset1);
  // The panel is mapped to screen coordinates because the offset window's pos() is given in them.
  const QRect panel(w->Panel4->mapToGlobal(QPoint(0, 0)), w->Panel4->size());
  const QRect opened(w->Fofset1->pos(), w->Fofset1->frameGeometry().size());
  EXPECT_GT(opened.top(), panel.bottom());
  // A non-zero offset is set while the window is open, to show that closing it puts the offset
  // back to 0.
  c().SunPo.ofs_x = 12;
  Press(w->Speedofset1);
  EXPECT_FALSE(w->Fofset1);
  EXPECT_EQ(c().SunPo.ofs_x, 0);
  // The action opens it again where it was, and puts the button down.
  w->ActionExecute(56);
  ASSERT_TRUE(w->Fofset1);
  EXPECT_EQ(w->Fofset1->pos(), opened.topLeft());
  EXPECT_TRUE(w->Speedofset1->isChecked());
  w->ActionExecute(56);
  EXPECT_FALSE(w->Fofset1);
  EXPECT_FALSE(w->Speedofset1->isChecked());
}

TEST_F(PenSwitchesTest, SmoothingRedrawsTheDrawingAtOnce) {
  if (!w->SpeedButton50->isChecked()) Press(w->SpeedButton50);
  ASSERT_TRUE(w->SpeedButton51->isEnabled());
  if (w->SpeedButton51->isChecked()) Press(w->SpeedButton51);
  std::vector<GdiCall> log;
  c().contextLog = &log;
  for (const bool on : {true, false}) {
    // The log is emptied before each press, so the drawing done for switching on cannot satisfy
    // the check for switching off.
    log.clear();
    Press(w->SpeedButton51);
    EXPECT_EQ(c().drawSettings.FDi2Dsai_han, on);
    EXPECT_FALSE(log.empty()) << on;  // the drawing was drawn again
  }
  // The log is a local of this test while the window lives until the fixture is destroyed; a
  // pointer left behind would dangle if the canvas drew again.
  c().contextLog = nullptr;
}

TEST_F(PenSwitchesTest, StockSlotsAndTextFrames) {
  Press(w->StockSlots[2]);
  EXPECT_EQ(c().Fstock_no, 2);
  // Slot 0 is pressed after slot 2, so the expected 0 is a real change and not a value left from
  // the start.
  Press(w->StockSlots[0]);
  EXPECT_EQ(c().Fstock_no, 0);
  Press(w->Speedwaku1);
  EXPECT_TRUE(c().FStrWakuView);
  EXPECT_EQ(w->Speedwaku1->text(), QStringLiteral("[あ]"));
  Press(w->Speedwaku1);
  EXPECT_FALSE(c().FStrWakuView);
}

TEST_F(PenSwitchesTest, TheOverviewHidesAGroupAndMovesTheWriteGroup) {
  bool groups = false;
  w->showOverviewHook = [&](QDialog& d) {
    auto& o = static_cast<TFLgh1&>(d);
    // The flag starts false and is set only in the hook, so the check below also fails if the
    // overview was not opened.
    groups = o.Gen_hyouzi;
    o.CellPress(Qt::LeftButton, 4);  // hidden
    o.CellPress(Qt::RightButton, 2);
    o.ApplyAndClose();
  };
  test::Mouse(w->GLview1, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::RightButton);
  EXPECT_TRUE(groups);
  EXPECT_EQ(c().FWriteGrupe_No(), 2);
  EXPECT_EQ(w->GLview1->text(), QStringLiteral("[2]"));
  // Entry 4 * 16 + 3 = 67 is layer 3 of group 4: hiding the group in the overview must reach its
  // layers.
  EXPECT_EQ(c().MyDraw1().FRead_Check[4 * 16 + 3], 0);
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

TEST_F(PenSwitchesTest, FloatingBarFoldsTogglesItsPenAndPlacesThePalette) {
  w->ActionExecute(47);
  ASSERT_TRUE(w->mquick2);
  auto* bar = static_cast<Tmquick2*>(w->mquick2.data());
  EXPECT_TRUE(bar->Folded());
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(bar, &enter);
  EXPECT_EQ(bar->height(), bar->FullHeight());
  const QRect r = bar->frameGeometry();
  bar->MouseLeft(QPoint(r.center().x(), r.top() - 10));  // within 15 above: stays open
  EXPECT_FALSE(bar->Folded());
  // This point is at mid height, 10 pixels in from the left edge, and here the bar is expected to
  // fold, unlike at the point above its top edge.
  bar->MouseLeft(QPoint(r.left() + 10, r.center().y()));
  EXPECT_TRUE(bar->Folded());

  c().FPentyp = 5;
  // Canvas type 5 and button style 4 agree at the start, so the 4 checked below shows that the
  // bar's toggle left this button alone.
  w->MSpeedButton1->setPstyle(4);
  test::Mouse(bar->MSpeedButton2, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::RightButton);
  EXPECT_EQ(c().FPentyp, 1);
  EXPECT_EQ(bar->MSpeedButton2->pstyle(), 0);
  EXPECT_EQ(w->MSpeedButton1->pstyle(), 4);  // the window's pen button is not changed
  test::Mouse(bar->MSpeedButton2, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::RightButton);
  EXPECT_EQ(c().FPentyp, 2);

  QPoint at;
  w->showPalette = [&](QDialog& d) { at = d.pos(); };
  // The middle of the canvas in screen coordinates decides the side: a bar to the right of it gets
  // the palette 90 pixels left of its own edge, a bar to the left gets it flush with that edge.
  const int half = w->cadBox1->mapToGlobal(QPoint(w->cadBox1->width() / 2, 0)).x();
  bar->move(half + 10, bar->y());
  bar->PenClick();
  EXPECT_EQ(at.x(), bar->frameGeometry().left() - 90);
  bar->move(half - 200, bar->y());
  bar->PenClick();
  EXPECT_EQ(at.x(), bar->frameGeometry().left());
  w->ActionExecute(47);
  EXPECT_FALSE(w->mquick2);
}

}  // namespace
}  // namespace kelvo
