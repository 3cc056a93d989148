// The line-symbol panel "記変" driven offscreen: its set-up, the scale and angle boxes with their
// right clicks, "度", "ｸﾘｱ", and the picker followed by the message that the transform is missing.
#include "canvas/canvas_widget.h"
#include "canvas/commands/command_board.h"
#include "canvas/commands/figures/figure_placing_commands.h"
#include "platform/gui/dialogs.h"
#include "settings/combo_list_store.h"
#include "settings/program_settings.h"
#include "support/test_paths.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/fittings/line_symbol_panel.h"
#include "ui/panels/fittings/line_symbol_picker.h"
#include "ui/panels/common/panel_catalogue.h"
#include "ui/panels/common/panel_values.h"

#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

struct Board : test::CommandBoard, PanelHost {
  ScopedScriptedDialogs dialogs;
  ComboListStore store;
  std::unique_ptr<TFrame34> panel;
  TcadBox& PanelCanvas() override { return *box; }
  ComboListStore& ComboStore() override { return store; }
  void RefreshWriteGroupContent() override {}
  void RunHandOverAction(int) override {}
  void FocusCanvas() override {}
  Board() {
    store.DefaultComboLists();
    settings().RFirstData18.senki_bx = 2;
    settings().RFirstData18.senki_by = 1.5;
    settings().RFirstData18.senki_kakudo = 0.5;
    box->SwitchCommand(dtCopyZukei);
    panel = std::make_unique<TFrame34>(*this);
    panel->FrameResize();
  }
  RFirstData18Rec& Symbol() { return settings().RFirstData18; }
};

TEST(LineSymbolPanel, SetUpShowsTheSettingsAndStopsTheCanvas) {
  Board b;
  EXPECT_EQ(b.box->FButonType, dtNo);
  EXPECT_EQ(b.panel->ComboBCalc1->currentText(), QStringLiteral("2,1.5"));
  EXPECT_EQ(b.panel->ComboCalc1->currentText(), QStringLiteral("0.5"));
  // The placing command starts from them.
  EXPECT_EQ(PlacingSettings(*b.box).RFirstData18.senki_bx, 2);
  EXPECT_EQ(PlacingSettings(*b.box).RFirstData18.senki_kakudo, 0.5);
  EXPECT_TRUE(CommandPanelBuilt(33));
}

TEST(LineSymbolPanel, ThePlacedControlsWithoutAUseAreNotShown) {
  Board b;
  b.panel->show();
  // Nothing on the panel reads "Label3" or "ComboBox1": those two controls have no behaviour.
  EXPECT_FALSE(b.panel->Label3->isVisible());
  EXPECT_FALSE(b.panel->ComboBox1->isVisible());
  EXPECT_TRUE(b.panel->ComboBCalc1->isVisible());
}

TEST(LineSymbolPanel, ScaleBoxTakesItsPairAndItsRightClickMirrorsX) {
  Board b;
  b.Symbol().senki_henkou = false;
  b.panel->ComboBCalc1->setEditText(QStringLiteral("3,4"));
  CommitPair(b.panel->ComboBCalc1);
  emit b.panel->ComboBCalc1->OnClick();
  EXPECT_EQ(b.Symbol().senki_bx, 3);
  EXPECT_EQ(b.Symbol().senki_by, 4);
  EXPECT_TRUE(b.Symbol().senki_henkou);
  // The placing command takes the pair as it is entered.
  EXPECT_EQ(PlacingSettings(*b.box).RFirstData18.senki_bx, 3);
  EXPECT_EQ(PlacingSettings(*b.box).RFirstData18.senki_by, 4);
  // Twice right: x back as it was, a change marked both times.
  for (double x : {-3.0, 3.0}) {
    b.Symbol().senki_henkou = false;
    b.panel->ComboBCalc1ContextPopup();
    EXPECT_EQ(b.Symbol().senki_bx, x);
    EXPECT_EQ(b.Symbol().senki_by, 4);
    EXPECT_TRUE(b.Symbol().senki_henkou);
  }
  EXPECT_EQ(b.panel->ComboBCalc1->currentText(), QStringLiteral("3,4"));
}

TEST(LineSymbolPanel, AngleBoxRightClickMarksAChangeOnlyWhenTheValueDiffers) {
  Board b;
  RFirstData18Rec& r = b.Symbol();
  CommitText(b.panel->ComboCalc1, QStringLiteral("30"));
  r.senki_henkou = false;
  b.panel->ComboCalc1Apply(false);  // Enter: taken, no change marked
  EXPECT_EQ(r.senki_kakudo, 30);
  EXPECT_FALSE(r.senki_henkou);
  b.panel->ComboCalc1ContextPopup();  // the box shows 30: equal
  EXPECT_EQ(r.senki_kakudo, -30);
  EXPECT_FALSE(r.senki_henkou);
  EXPECT_EQ(b.panel->ComboCalc1->currentText(), QStringLiteral("-30"));
  CommitText(b.panel->ComboCalc1, QStringLiteral("30"));
  // The angle a compute left in the command's values (the settings do not follow it).
  PlacingSettings(*b.box).RFirstData18.senki_kakudo = r.senki_kakudo = 10;
  b.panel->ComboCalc1ContextPopup();  // the box holds 30, the angle 10: differs
  EXPECT_EQ(r.senki_kakudo, -10);
  EXPECT_TRUE(r.senki_henkou);
  r.senki_henkou = false;
  b.panel->ComboCalc1Apply(true);  // a click marks one
  EXPECT_TRUE(r.senki_henkou);
}

TEST(LineSymbolPanel, DegreeButtonWrapsOnceAndClearMarksAChange) {
  Board b;
  RFirstData18Rec& r = b.Symbol();
  PlacingSettings(*b.box).RFirstData18.senki_kakudo = r.senki_kakudo = 0;
  r.senki_henkou = false;
  for (double to : {90.0, 180.0, 270.0, 0.0}) {
    b.panel->SpeedButton2->click();
    EXPECT_EQ(r.senki_kakudo, to);
    EXPECT_EQ(b.panel->ComboCalc1->currentText(), QString::number(to));
  }
  EXPECT_FALSE(r.senki_henkou);
  b.panel->SpeedButton3->click();
  EXPECT_TRUE(r.senki_henkou);
}

TEST(LineSymbolPanel, ThePickerIsAlwaysFollowedByTheMessage) {
  Board b;
  QTemporaryDir dir;
  ASSERT_TRUE(QFile::copy(test::DataPath(QStringLiteral("definitions/symbol.txt")), dir.filePath(QStringLiteral("s.txt"))));
  b.panel->pickerFolder = dir.path();
  // Cancelled, then confirmed: the message both times, and no command started.
  for (bool confirm : {false, true}) {
    b.dialogs->shown.clear();
    b.dialogs->onModal = [confirm](QDialog& d) {
      auto* p = qobject_cast<TFsenkigo*>(&d);
      if (!p) return 0;
      EXPECT_EQ(p->ComboBox3->count(), 1);
      if (confirm) {
        p->SelectCell(0, 0);
        p->SpeedButton1->click();
      } else {
        p->SpeedButton2->click();
      }
      return d.result();
    };
    b.panel->SpeedButton1->click();
    EXPECT_EQ(b.dialogs->shown, (QStringList{QStringLiteral("線記号変形を開く"), QStringLiteral("線記号変形は、未完成です。")}));
    EXPECT_EQ(b.box->FButonType, dtNo);
  }
  EXPECT_EQ(b.Symbol().SenkiFileName, dir.filePath(QStringLiteral("s.txt")));
  EXPECT_EQ(b.Symbol().senki_ban, 1);
}

// In the main window the picker lies over the canvas the panel drives, not over the window.
TEST(LineSymbolPanel, ThePickerLiesOverTheCanvas) {
  ScopedScriptedDialogs dialogs;
  ComboListStore store;
  store.DefaultComboLists();
  QWidget window;
  window.resize(900, 700);
  auto* canvas = new CanvasWidget(nullptr, &window);
  canvas->setGeometry(120, 80, 600, 400);
  struct Host : PanelHost {
    TcadBox& c;
    ComboListStore& s;
    Host(TcadBox& box, ComboListStore& st) : c(box), s(st) {}
    TcadBox& PanelCanvas() override { return c; }
    ComboListStore& ComboStore() override { return s; }
    void RefreshWriteGroupContent() override {}
    void RunHandOverAction(int) override {}
    void FocusCanvas() override {}
  } host(canvas->core(), store);
  auto* panel = new TFrame34(host);
  QTemporaryDir empty;
  panel->pickerFolder = empty.path();
  panel->setParent(&window);
  panel->setGeometry(0, 0, 900, 60);
  window.show();
  panel->FrameResize();
  QRect shown;
  dialogs->onModal = [&shown](QDialog& d) {
    if (qobject_cast<TFsenkigo*>(&d)) shown = d.geometry();
    return 0;
  };
  panel->SpeedButton1->click();
  const QPoint at = canvas->mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(shown, QRect(at.x() + 3, at.y(), 600, 396));
  delete panel;  // before its host
}

}  // namespace
}  // namespace kelvo
