// The tidy panel driven offscreen with real events: the first opening and the reopened modes,
// the wheel's ends and Space, the rotate hand-over keeping its selection, the free-size boxes,
// the formula dialog's cancel, the two notifications in every mode, and each "実行" as one undo
// step on selected elements.
#include "canvas/panel_notifications.h"
#include "canvas/selection/range_handlers.h"
#include "canvas/selection/undo.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "settings/dialog_settings_file.h"
#include "settings/combo_list_store.h"
#include "settings/program_settings.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/controls/widget_events.h"
#include "ui/panels/editing/formula_selection_dialog.h"
#include "ui/panels/text/text_panel_board.h"
#include "ui/panels/editing/tidy_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using namespace panel_note;

// The canvas the panel works on, with helpers that put elements straight into the store. Elements
// added by Line and Point are already selected (flg 1); a test that needs them unselected clears
// flg on Fdata.back() afterwards.
struct Board : test::TextPanelBoard {
  // Tells the panel how it is being opened. A test sets entry before it creates Open, since the
  // mode is already chosen once the panel is up.
  uint8_t TidyPanelEntry() const override { return entry; }

  // Type and colour are fixed, so two calls with the same coordinates give true duplicates.
  void Line(double x1, double y1, double x2, double y2) {
    Rdata d;
    d.ztyp = DrSen;
    d.typ = 1, d.col = 2, d.flg = 1;
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
    store.data_add(d);
    store.Dcls();
  }
  void Point(double x, double y) {
    Rdata d;
    d.ztyp = DrTen;
    d.col = 3, d.flg = 1;
    // A point keeps its position in tx1 and ty1, not in the x1 and y1 a line uses.
    d.tx1 = x, d.ty1 = y;
    store.data_add(d);
    store.Dcls();
  }
  // Two clicks of the range selection around (0, 0) .. (20, 20).
  void SelectRange() {
    // The two corners lie outside the area on both sides, so a line from (0, 5) to (10, 5) or a
    // point at (5, 5) is fully enclosed.
    Click(-5, -5);
    Click(25, 25);
  }
  size_t Count(ZuDrawType kind) const {
    return static_cast<size_t>(std::count_if(store.Fdata.begin(), store.Fdata.end(),
                                             [kind](const Rdata& d) { return d.ztyp == kind; }));
  }
  size_t Selected() const {
    return static_cast<size_t>(
        std::count_if(store.Fdata.begin(), store.Fdata.end(), [](const Rdata& d) { return d.flg == 1; }));
  }
  // The drawing as sorted element bytes with each text's string in place of its indices.
  std::vector<std::string> Drawing() const {
    std::vector<std::string> out;
    // Works on copies, so the fields blanked below stay untouched in the store.
    for (Rdata d : store.Fdata) {
      // The undo mark and the selection flag are not part of the drawing. Left in, they would make
      // a correctly undone drawing look different.
      d.UndoTyp = BNO;
      d.flg = 0;
      std::string text;
      // The indices say where a string sits in the list, which may differ for the same drawing.
      // The string itself is appended instead.
      if (d.ztyp == DrMozi) text = store.FStrList.at(d.s).toStdString(), d.s = 0, d.Bs = 0;
      out.push_back(std::string(reinterpret_cast<const char*>(&d), sizeof d) + text);
    }
    // Sorting makes the comparison independent of element order, so an undo may put elements back
    // at other positions.
    std::sort(out.begin(), out.end());
    return out;
  }
};

using Open = test::OpenPanel<TFrame26>;
using test::Press;

void Wheel(QWidget* target, int delta) { test::Wheel(target, delta); }

// Asks whether one kind of element, colour or style is let through by the selection filter.
bool Has(const TSyoukyoTyp& f, size_t member) { return f.test(member); }

TEST(TidyPanel, FirstOpeningShowsDuplicatesOfLinesInRangeSelection) {
  Board b;
  Open o(b);
  TFrame26& p = *o.panel;
  EXPECT_TRUE(p.SpeedButton1->isChecked());
  EXPECT_TRUE(p.SpeedButton35->isChecked());
  EXPECT_EQ(settings().panelSettings.TidySubMode, 1);
  EXPECT_EQ(settings().panelState.get<uint8_t>(TFrame26::kModeEntry), 0);
  // Opening the panel is enough to switch the canvas to range selection; no button has been
  // pressed yet.
  EXPECT_EQ(b.box->FButonType, dtHani);
  const TSyoukyoTyp& f = b.box->SunPo.SyoukyoTyp;
  // The filter lets lines through together with their colours and styles, checked at offset 9 from
  // the first of each. Texts, points and circles stay out.
  EXPECT_TRUE(Has(f, SakSen) && Has(f, SakLcol1 + 9) && Has(f, SakLStyle1 + 9));
  EXPECT_FALSE(Has(f, SakMozi) || Has(f, SakTen) || Has(f, SakEn));
  EXPECT_TRUE(p.SpeedButton3->isEnabled());
  EXPECT_TRUE(p.SpeedButton3->isVisible());
  EXPECT_FALSE(p.SpeedButton31->isVisible());
  // The stored formula defaults, with no settings file.
  EXPECT_EQ(p.ketano, 2);
  EXPECT_EQ(p.ComboBox4->currentIndex(), 0);
}

TEST(TidyPanel, StoredFormulaSettingsOutsideTheirListsGiveTheDefaults) {
  Board b;
  {
    // Written before the panel opens, because the panel takes the stored formula settings while
    // opening.
    MemIniFile ini(DialogSettingsFileName(b.ProgramFolder()));
    ini.SetText(QStringLiteral("[siki_set]\nketa_su=9\nmarume_type=-1\nkiten=3\nMozi_han=8\nsiki=a*2\n"));
    ASSERT_TRUE(ini.UpdateFile());
  }
  Open o(b);
  // Each number outside its list falls back by itself: 9 gives 2, and -1, 3 and 8 give 0. The
  // formula text is kept even though the numbers beside it are refused.
  EXPECT_EQ(o.panel->ketano, 2);
  EXPECT_EQ(o.panel->kiritype, 0);
  EXPECT_EQ(o.panel->mkiten, 0);
  EXPECT_EQ(o.panel->Mozi_han, 0);
  EXPECT_EQ(o.panel->keisansiki, QStringLiteral("a*2"));
  EXPECT_EQ(o.panel->ComboBox4->currentIndex(), 0);
}

TEST(TidyPanel, ReopensThePointCircleModeWithItsConversionDown) {
  struct Case {
    const char* name;
    // A pointer to member, because the panels are created inside the loop and each case opens two
    // of them, one after the other.
    QToolButton* TFrame26::*button;
    uint8_t sub;
    size_t member;
  } cases[] = {
      {"points to circles", &TFrame26::SpeedButton32, 0, SakTen},
      {"circles to points", &TFrame26::SpeedButton33, 1, SakEn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b;
    {
      // This panel is gone at the end of the block, so the second one can learn the mode and the
      // conversion only from settings().
      Open o(b);
      Press(o.panel->SpeedButton30);
      Press(o.panel->*c.button);
    }
    EXPECT_EQ(settings().panelSettings.TidySubMode, c.sub);
    Open o(b);
    EXPECT_TRUE(o.panel->SpeedButton30->isChecked());
    EXPECT_TRUE((o.panel->*c.button)->isChecked());
    EXPECT_EQ(settings().panelSettings.TidySubMode, c.sub);
    // The filter follows the conversion: points for sub-mode 0, circles for sub-mode 1.
    EXPECT_TRUE(Has(b.box->SunPo.SyoukyoTyp, c.member));
    // Another mode's click shows the button the same byte names there.
    Press(o.panel->SpeedButton9);
    EXPECT_TRUE((c.sub == 0 ? o.panel->SpeedButton11 : o.panel->SpeedButton12)->isChecked());
  }
}

TEST(TidyPanel, WheelStopsAtTheFirstModeAndRepeatsTheLast) {
  Board b;
  Open o(b);
  TFrame26& p = *o.panel;
  // A line range-selected on the canvas.
  b.Line(0, 5, 10, 5);
  // Unselects the new line so that the range clicks are what selects it.
  b.store.Fdata.back().flg = 0;
  b.SelectRange();
  // Without a selected element here, the later check that nothing is selected would prove nothing.
  ASSERT_EQ(b.Selected(), 1u);
  Wheel(&p, 120);  // up at "重複削除": nothing at all
  EXPECT_TRUE(p.SpeedButton1->isChecked());
  EXPECT_EQ(b.Selected(), 1u);
  // One notch down moves one mode on and stores the new mode as well.
  Wheel(&p, -120);
  EXPECT_TRUE(p.SpeedButton2->isChecked());
  EXPECT_EQ(settings().panelState.get<uint8_t>(TFrame26::kModeEntry), TFrame26::kOptimise);
  Press(p.SpeedButton30);
  Press(p.SpeedButton32);
  b.Point(5, 5);
  b.store.Fdata.back().flg = 0;
  b.SelectRange();
  ASSERT_EQ(b.Selected(), 1u);
  Wheel(&p, -120);  // down at "・→○": its click again, which cancels the selection
  EXPECT_TRUE(p.SpeedButton30->isChecked());
  EXPECT_EQ(b.Selected(), 0u);
  // Up from the last mode goes to the one before it. The wheel does not run round from one end to
  // the other, whereas Space does wrap from the last mode to the first.
  Wheel(&p, 120);
  EXPECT_TRUE(p.SpeedButton21->isChecked());
}

TEST(TidyPanel, SpaceInTheRadiusBoxWrapsToDuplicates) {
  Board b;
  Open o(b);
  TFrame26& p = *o.panel;
  Press(p.SpeedButton30);
  // Sent to the inner line edit, which is where a key typed into an editable combo box arrives.
  test::KeyClick(p.ComboCalc2->lineEdit(), Qt::Key_Space, QStringLiteral(" "));
  EXPECT_TRUE(p.SpeedButton1->isChecked());
  EXPECT_EQ(settings().panelState.get<uint8_t>(TFrame26::kModeEntry), TFrame26::kDuplicates);
  // The flattening box keeps Space to itself.
  Press(p.SpeedButton30);
  test::KeyClick(p.ComboCalc3->lineEdit(), Qt::Key_Space, QStringLiteral(" "));
  EXPECT_TRUE(p.SpeedButton30->isChecked());
}

TEST(TidyPanel, RotateHandOverKeepsTheSelectionAndRunsAtOnce) {
  Board b;
  b.OneLine();
  for (double y : {10.0, 20.0, 30.0}) b.SelectedText(QStringLiteral("AB"), 10, y);
  // The stored mode is set to duplicates on purpose: entry 1 has to win over it and open the
  // rotate mode.
  settings().panelState.set<uint8_t>(TFrame26::kModeEntry, TFrame26::kDuplicates);
  b.entry = 1;
  Open o(b);
  TFrame26& p = *o.panel;
  EXPECT_TRUE(p.SpeedButton9->isChecked());
  EXPECT_TRUE(p.SpeedButton12->isChecked());
  // The run button is ready at once because the three texts were already selected when the panel
  // opened.
  EXPECT_TRUE(p.SpeedButton10->isEnabled());
  EXPECT_EQ(b.Selected(), 3u);
  Press(p.SpeedButton13);  // "  -90°" leaves the handed-over selection
  EXPECT_EQ(settings().panelSettings.TidySubMode, 2);
  EXPECT_EQ(b.Selected(), 3u);
  // Drawing leaves out the selection flag, so the comparison after the undo concerns the elements
  // alone.
  const auto before = b.Drawing();
  Press(p.SpeedButton10);
  for (const Rdata& d : b.store.Fdata) {
    if (d.ztyp == DrMozi) {
      // The turn of -90 degrees is stored as the positive angle 270.
      EXPECT_NEAR(d.kakudo, 270, 1e-9);
    }
  }
  EXPECT_FALSE(p.SpeedButton10->isEnabled());
  EXPECT_EQ(b.box->FButonType, dtHani);
  // A single undo has to bring back all three texts.
  Undo2(*b.box);
  EXPECT_EQ(b.Drawing(), before);
}

TEST(TidyPanel, FreeSizeBoxesStoreTenthsAndHideByKind) {
  Board b;
  Open o(b);
  TFrame26& p = *o.panel;
  Press(p.SpeedButton21);
  EXPECT_TRUE(p.SpeedButton24->isChecked());
  struct Case {
    const char* typed;
    uint16_t w, h;
  } cases[] = {{"25,30", 25, 30}, {"25.5,30.5", 26, 30}};
  // The typed pair is split at the comma into width and height and stored as whole numbers. Halves
  // go to the even neighbour: 25.5 gives 26, but 30.5 gives 30 and not 31.
  for (const Case& c : cases) {
    p.ComboBCalc1->setEditText(QString::fromLatin1(c.typed));
    test::Enter(p.ComboBCalc1);
    EXPECT_EQ(settings().RFirstData15.Kmoziw, c.w) << c.typed;
    EXPECT_EQ(settings().RFirstData15.kmozih, c.h) << c.typed;
  }
  // The labels are listed with their boxes because they have to appear and disappear together.
  // SpeedButton23 hides both lists, SpeedButton27 only the sizes.
  const std::vector<QWidget*> sizes{p.Label1, p.ComboBCalc1, p.Label2, p.ComboCalc1};
  const std::vector<QWidget*> styles{p.Label3, p.ComboBox1, p.Label4, p.ComboBox2, p.Label5, p.ComboBox3};
  Press(p.SpeedButton23);
  EXPECT_EQ(settings().panelSettings.TidySubMode, 0);
  for (QWidget* w : sizes) EXPECT_FALSE(w->isVisible());
  for (QWidget* w : styles) EXPECT_FALSE(w->isVisible());
  Press(p.SpeedButton27);
  for (QWidget* w : sizes) EXPECT_FALSE(w->isVisible());
  for (QWidget* w : styles) EXPECT_TRUE(w->isVisible());
  // Reopened in "任意→基本", the boxes stay hidden.
  Press(p.SpeedButton23);
  // The new panel takes the sub-mode from settings() and has to hide the boxes without any click.
  Open again(b);
  EXPECT_TRUE(again.panel->SpeedButton23->isChecked());
  EXPECT_FALSE(again.panel->ComboBCalc1->isVisible());
}

TEST(TidyPanel, CancelledFormulaDialogLeavesTheValueChangeWithNothingToDo) {
  ScopedScriptedDialogs scripted;
  Board b;
  b.OneLine();
  b.SelectedText(QStringLiteral("10"), 10, 10);
  Open o(b);
  TFrame26& p = *o.panel;
  Press(p.SpeedButton14);
  // Set beforehand so that the cancel has something to clear; an empty formula at the end would
  // otherwise mean nothing.
  p.keisansiki = QStringLiteral("a*2");
  p.Mozi_han = 0;
  bool shown = false;
  // Runs in place of the user: it gets the dialog that is about to open, and its return value
  // becomes the dialog's result.
  scripted->onModal = [&](QDialog& d) {
    shown = dynamic_cast<TFtani2*>(&d) != nullptr;
    return static_cast<int>(QDialog::Rejected);
  };
  Press(p.SpeedButton29);
  EXPECT_TRUE(shown);
  // The cancel moves the choice on to SpeedButton28 with sub-mode 4, and with the formula gone the
  // run below leaves "10" as it is.
  EXPECT_TRUE(p.SpeedButton28->isChecked());
  EXPECT_EQ(settings().panelSettings.TidySubMode, 4);
  EXPECT_TRUE(p.keisansiki.isEmpty());
  // Selects the text by hand, since clicking a mode cancels the selection. The notification then
  // lets the panel enable its run button.
  b.store.Fdata.back().flg = 1;
  p.CadMessage(kRangeChanged);
  Press(p.SpeedButton15);
  EXPECT_EQ(b.Strings(), QStringList{QStringLiteral("10")});
}

TEST(TidyPanel, ValueChangeRunsTheChosenFormulaAndKeepsTheBasePoint) {
  ScopedScriptedDialogs scripted;
  Board b;
  b.OneLine();
  b.SelectedText(QStringLiteral("100"), 10, 10);
  Open o(b);
  TFrame26& p = *o.panel;
  Press(p.SpeedButton14);
  scripted->onModal = [](QDialog& d) {
    // The cast to a reference throws if some other dialog opens, so the test cannot pass on the
    // wrong one.
    auto& f = dynamic_cast<TFtani2&>(d);
    f.ComboBox1->setCurrentIndex(0);  // "a*0.3025    # ㎡→坪"
    f.ComboBox2->setCurrentIndex(2);
    f.ComboBox3->setCurrentIndex(2);
    Press(f.Button1);
    // Passes on the result that the click on OK has just set.
    return d.result();
  };
  Press(p.SpeedButton29);
  EXPECT_EQ(p.keisansiki, QStringLiteral("a*0.3025    # ㎡→坪"));
  b.store.Fdata.back().flg = 1;
  // This notification runs the mode directly, with no click on the run button: 100 * 0.3025 =
  // 30.25.
  p.CadMessage(kRangeFixed);
  EXPECT_EQ(b.Strings(), QStringList{QStringLiteral("30.25")});
  // The base point is written at once.
  p.ComboBox4->setCurrentIndex(2);
  // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so the
  // signal is sent by hand.
  emit p.ComboBox4->activated(2);
  // Opened while the first panel still exists, so the values it shows must already have been
  // saved.
  Open again(b);
  EXPECT_EQ(again.panel->mkiten, 2);
  EXPECT_EQ(again.panel->keisansiki, QStringLiteral("a*0.3025    # ㎡→坪"));
  EXPECT_EQ(again.panel->ketano, 2);
}

// Each mode: prepare selected elements after its click, then 1130 enables its "実行" and 1135
// runs it (also when disabled); the run is one undo step.
TEST(TidyPanel, NotificationsEnableAndRunEachModeAsOneUndoStep) {
  struct Case {
    const char* name;
    QToolButton* TFrame26::*mode;
    QToolButton* TFrame26::*run;
    bool enabledAtStart;
    // Called after the mode's click, which would cancel a selection made earlier. It also presses
    // the sub-mode button where the case needs one.
    std::function<void(Board&, TFrame26&)> prepare;
    std::function<void(Board&)> check;
  };
  const Case cases[] = {
      {"duplicates", &TFrame26::SpeedButton1, &TFrame26::SpeedButton3, true,
       [](Board& b, TFrame26&) { b.Line(0, 0, 10, 0), b.Line(0, 0, 10, 0); },
       [](Board& b) { EXPECT_EQ(b.Count(DrSen), 2u); }},  // the unselected line and one of the pair
      {"align", &TFrame26::SpeedButton4, &TFrame26::SpeedButton6, false,
       [](Board& b, TFrame26&) {
         // Set directly in the settings instead of through the alignment dialog. Axis 1 with kind
         // 1 lines up the left edges, so the texts at x 10 and 30 both end up at 10.
         settings().command.TextAlignAxis = 1;
         settings().command.TextAlignKind = 1;
         b.SelectedText(QStringLiteral("一"), 10, 50);
         b.SelectedText(QStringLiteral("二"), 30, 40);
       },
       [](Board& b) {
         std::vector<double> lefts;
         for (const Rdata& d : b.store.Fdata)
           if (d.ztyp == DrMozi) lefts.push_back(d.mx1);
         EXPECT_EQ(lefts, (std::vector<double>{10, 10}));
       }},
      {"rotate", &TFrame26::SpeedButton9, &TFrame26::SpeedButton10, false,
       [](Board& b, TFrame26& p) {
         Press(p.SpeedButton11);
         b.SelectedText(QStringLiteral("AB"), 10, 10);
       },
       [](Board& b) { EXPECT_NEAR(b.store.Fdata.back().kakudo, 90, 1e-9); }},
      {"convert", &TFrame26::SpeedButton14, &TFrame26::SpeedButton15, false,
       [](Board& b, TFrame26& p) {
         Press(p.SpeedButton17);
         b.SelectedText(QStringLiteral("ab"), 10, 10);
       },
       [](Board& b) { EXPECT_EQ(b.Strings(), QStringList{QStringLiteral("ａｂ")}); }},
      {"free size", &TFrame26::SpeedButton21, &TFrame26::SpeedButton22, false,
       [](Board& b, TFrame26&) { b.SelectedText(QStringLiteral("ab"), 10, 10); },
       [](Board& b) { EXPECT_EQ(b.Strings(), QStringList{QStringLiteral("ab##30/30/5/0/0/0")}); }},
      {"points to circles", &TFrame26::SpeedButton30, &TFrame26::SpeedButton31, false,
       [](Board& b, TFrame26& p) {
         Press(p.SpeedButton32);
         // A radius of 0 is not used as it stands; the circle comes out with radius 0.2.
         b.box->SunPo.tentoen_r = 0;
         b.Point(5, 5);
       },
       [](Board& b) {
         // Stops this check if no circle was made, as the radius is read from the last element.
         ASSERT_EQ(b.Count(Dren), 1u);
         EXPECT_NEAR(b.store.Fdata.back().r, 0.2, 1e-9);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b;
    b.OneLine();
    Open o(b);
    TFrame26& p = *o.panel;
    Press(p.*c.mode);
    QToolButton* run = p.*c.run;
    EXPECT_EQ(run->isEnabled(), c.enabledAtStart);
    c.prepare(b, p);
    EXPECT_TRUE(p.CadMessage(kRangeChanged));
    EXPECT_TRUE(run->isEnabled());
    // Disabled again to show that the next notification runs the mode whatever the state of the
    // button.
    run->setEnabled(false);
    const auto before = b.Drawing();
    EXPECT_TRUE(p.CadMessage(kRangeFixed));
    c.check(b);
    // Makes sure the run changed something; otherwise the comparison after the undo would hold
    // without any undo.
    EXPECT_NE(b.Drawing(), before);
    // A notification the panel has no use for returns false, while the two above return true.
    EXPECT_FALSE(p.CadMessage(kStepDone));
    Undo2(*b.box);
    EXPECT_EQ(b.Drawing(), before);
  }
}

TEST(TidyPanel, RunButtonsStayEnabledOnlyForDuplicatesOptimisationAndPointsCircles) {
  Board b;
  Open o(b);
  TFrame26& p = *o.panel;
  struct Case {
    // Plain pointers are enough here, because one panel serves all the cases in turn.
    QToolButton* mode;
    QToolButton* run;
    bool kept;
  } cases[] = {
      {p.SpeedButton1, p.SpeedButton3, true},   {p.SpeedButton2, p.SpeedButton8, true},
      {p.SpeedButton4, p.SpeedButton6, false},  {p.SpeedButton9, p.SpeedButton10, false},
      {p.SpeedButton14, p.SpeedButton15, false}, {p.SpeedButton21, p.SpeedButton22, false},
      {p.SpeedButton30, p.SpeedButton31, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode->text().toStdString());
    Press(c.mode);
    // The board is empty, so the notification enables the button without checking that anything is
    // selected.
    p.CadMessage(kRangeChanged);
    EXPECT_TRUE(c.run->isEnabled());
    Press(c.run);
    // In the modes marked false the run uses up the selection, and the button waits for the next
    // notification.
    EXPECT_EQ(c.run->isEnabled(), c.kept);
  }
  // "最適化" works without a selection: its mode leaves the range selection.
  Press(p.SpeedButton2);
  EXPECT_EQ(b.box->FButonType, dtNo);
}

}  // namespace
}  // namespace kelvo
