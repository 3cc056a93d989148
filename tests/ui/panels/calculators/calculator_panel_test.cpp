// The calculator panel driven offscreen with real events: its remembered group, the canvas's
// notifications per group, the wheel and Space, the style list, "確定" writing the eccentricity of
// range-selected texts, and the forms it opens, places and frees with their settings files.
#include "ui/panels/calculators/calculator_panel.h"

#include "canvas/commands/text_board.h"
#include "canvas/panel_notifications.h"
#include "canvas/selection/range_handlers.h"
#include "evaluators/calculator_helpers.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "settings/combo_list_store.h"
#include "settings/dialog_settings_file.h"
#include "settings/program_settings.h"
#include "ui/controls/control_grid.h"
#include "ui/controls/numeric_edit.h"
#include "ui/controls/value_box.h"
#include "ui/panels/calculators/calculator_forms.h"
#include "ui/panels/calculators/cmq_forms.h"
#include "ui/panels/calculators/daylighting_form.h"
#include "ui/panels/areas/floor_area_ratio_form.h"
#include "ui/panels/calculators/retaining_wall_form.h"
#include "ui/panels/calculators/section_catalogue_dialog.h"
#include "ui/panels/calculators/structural_materials_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvo {
namespace {

using namespace panel_note;

// Stands in for the main window: the text board supplies the canvas and its message ports, and the
// PanelHost overrides give a panel that canvas, a combo store and a folder. Each test makes its
// own Board, so the settings file and the remembered group pass between openings within a test but
// not between tests.
struct Board : test::TextBoard, PanelHost {
  // Replaces modal dialogs for the Board's lifetime. A form opened by a button is handed to
  // onModal, which plays the user and returns the dialog result, while message texts collect in
  // shown.
  ScopedScriptedDialogs scripted;
  ComboListStore store;
  // Deleted with the Board, so a form opened first in a test finds no settings file and must show
  // its defaults.
  QTemporaryDir folder;
  // Cleared by a test before it opens a form, to have the form treat the folder as one it may not
  // write to.
  bool writable = true;
  // Counts the requests to focus the canvas. Tests compare it with an earlier value because other
  // steps may raise it too.
  int canvasFocused = 0;
  QWidget window;  // the main window: the tool strip "Panel3" and the panel area
  QWidget* area = nullptr;
  TcadBox& PanelCanvas() override { return *box; }
  ComboListStore& ComboStore() override { return store; }
  // The panel may call this and the next override, but nothing here depends on their effect, so
  // they are left empty.
  void RefreshWriteGroupContent() override {}
  void RunHandOverAction(int) override {}
  void FocusCanvas() override { ++canvasFocused; }
  QString ProgramFolder() const override { return folder.path() + u'/'; }
  bool ProgramFolderWritable() const override { return writable; }

  Board() {
    store.DefaultComboLists();
    // The canvas needs these handlers for the range command, without which the two clicks of a
    // range selection would select nothing.
    RegisterRangeHandlers(box->handlers());
    box->Fpmsg_on = true;
    box->Fmessage_name = QStringLiteral("TFKelvo1");
    window.setGeometry(100, 60, 1000, 700);
    auto* tools = new QWidget(&window);
    tools->setObjectName(QStringLiteral("Panel3"));
    // The strip's width of 64 is part of the expected position of the forms: window frame left +
    // 64 + the form's own offset.
    tools->setGeometry(0, 47, 64, 600);
    area = new QWidget(&window);
    // The area is 47 pixels high, so its rows run from 0 to 46. The wheel test relies on this
    // height for points inside and outside the panel.
    area->setGeometry(0, 0, 1000, 47);
    // isVisible() on a child is true only when its ancestors are shown as well, so ShownGroup
    // could not work with a hidden window.
    window.show();
  }
  // Takes drawing coordinates and turns them into pixels, so tests can click next to the texts
  // they placed. The move comes first so that the canvas has the pointer at that pixel before the
  // button goes down, and press and release share the pixel so that it is no drag.
  void Click(double x, double y, TMouseButton button = mbLeft) {
    const int px = box->WorldToPixelX(x), py = box->WorldToPixelY(y);
    box->MouseMove(0, px, py);
    box->MouseDown(button, button == mbLeft ? 8 : 16, px, py);
    box->MouseUp(button, 0, px, py);
  }
  // Plays the message loop between canvas and panel: it runs deferred work, hands each posted code
  // to CadMessage in posting order, then runs the work those calls deferred. The delivered codes
  // are returned.
  std::vector<int> Deliver(CommandPanel& panel) {
    ports.RunDeferred();
    // The queue is taken out before delivery. A notification posted while CadMessage runs then
    // waits for the next call instead of changing the list being walked.
    auto posted = std::move(ports.posted);
    ports.posted.clear();
    std::vector<int> codes;
    for (const auto& p : posted) {
      panel.CadMessage(p.second);
      codes.push_back(p.second);
    }
    ports.RunDeferred();
    return codes;
  }
  // Counts the text records in the drawing. Tests compare the count before and after a command to
  // see whether anything was written.
  size_t Texts() const {
    return static_cast<size_t>(std::count_if(store_().Fdata.begin(), store_().Fdata.end(),
                                             [](const Rdata& d) { return d.ztyp == DrMozi; }));
  }
  const Tdrawinp& store_() const { return box->MyDraw1(); }
};

// Names the file from the Board's program folder, so a test opens the same file that the forms
// saved to.
QString DialogSettingsFileNameFor(const Board& b) { return DialogSettingsFileName(b.ProgramFolder()); }

// A panel in the window's panel area, set up as its first resize does.
struct Opened {
  // Owned here and deleted by the destructor. An Opened must be declared after its Board so that
  // it goes first, because the panel sits in the Board's window and works through the Board as its
  // host.
  TFrame33* panel;
  explicit Opened(Board& b) : panel(new TFrame33(b, b.area)) {
    panel->setGeometry(0, 0, 1000, 47);
    panel->show();
    panel->FrameResize();
  }
  ~Opened() { delete panel; }
  TFrame33* operator->() { return panel; }
  // The point (5, 5) lies inside the panel area, so the turn is meant for the panel. The result
  // tells whether the panel took it.
  bool Wheel(int delta) { return panel->FrameMouseWheel(delta, panel->mapToGlobal(QPoint(5, 5))); }
};

// sendEvent runs the handlers before it returns, so a test can check the effect on the next line.
// It also reaches a hidden target without focus. The events may live on the stack because
// sendEvent does not take ownership.
void SendKey(QWidget* target, int key, const QString& text = {}) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &down);
  QApplication::sendEvent(target, &up);
}

// Which group's tool buttons are shown: 0, 1 or 2 (exactly one), -1 when none or several.
int ShownGroup(TFrame33* p) {
  // Buttons typical of a group stand for the whole group, and they must be visible together. A
  // half-shown group counts as not shown.
  const bool law = p->SpeedButton3->isVisible() && p->SpeedButton4->isVisible();
  const bool structure = p->SpeedButton5->isVisible() && p->SpeedButton14->isVisible();
  const bool ecc = p->SpeedButton12->isVisible() && p->SpeedButton10->isVisible() && p->ComboBox1->isVisible();
  // The three flags add up as 0 or 1. Two visible groups give 2 and none gives 0, and both end as
  // -1, so a group left showing after a switch fails the test.
  if (law + structure + ecc != 1) return -1;
  return law ? 0 : structure ? 1 : 2;
}

// Builds the filter the eccentricity group must set on the canvas: the text flag and the 60
// consecutive flags from SakLMozi1 on. Comparing the whole set also catches a flag too many.
TSyoukyoTyp TextsOnly() {
  TSyoukyoTyp f;
  f.set(SakMozi);
  for (int i = 0; i < 60; ++i) f.set(SakLMozi1 + i);
  return f;
}

TEST(CalculatorPanel, FirstOpeningShowsThePlanningChecksAndReopensTheLastGroup) {
  Board b;
  // A command is left running on purpose, so that dtNo after opening proves that the panel
  // cancelled it.
  b.box->SwitchCommand(dtSen, Keep::Everything);
  {
    Opened p(b);
    EXPECT_TRUE(p->SpeedButton1->isChecked());
    EXPECT_EQ(ShownGroup(p.panel), 0);
    EXPECT_EQ(b.box->FButonType, dtNo);
    EXPECT_TRUE(p->Bevel1->isVisible());
    // Every calculator and check is offered.
    for (QToolButton* t : {p->SpeedButton3, p->SpeedButton4, p->SpeedButton5, p->SpeedButton6, p->SpeedButton7,
                           p->SpeedButton8, p->SpeedButton13, p->SpeedButton14})
      EXPECT_TRUE(t->isEnabled());
    p->SpeedButton2->click();
    EXPECT_EQ(ShownGroup(p.panel), 1);
    EXPECT_EQ(b.box->FButonType, dtNo);
    // Leaves the third group as the last one used. The panel is then destroyed at the end of the
    // block, so the choice has to survive outside it.
    p->SpeedButton11->click();
    EXPECT_EQ(ShownGroup(p.panel), 2);
  }
  // Another command is put in place so that dtHani below can only come from the reopening, which
  // starts the range selection of the third group again.
  b.box->SwitchCommand(dtSen, Keep::Everything);
  Opened again(b);
  EXPECT_TRUE(again->SpeedButton11->isChecked());
  EXPECT_EQ(ShownGroup(again.panel), 2);
  EXPECT_EQ(b.box->FButonType, dtHani);
  EXPECT_EQ(b.box->SunPo.SyoukyoTyp, TextsOnly());
  EXPECT_EQ(b.box->SunPo.HeikoEncyoku, 0);
  // Nothing is selected yet, so "確定" has nothing to work on and stays disabled.
  EXPECT_FALSE(again->SpeedButton12->isEnabled());
}

TEST(CalculatorPanel, NotificationsByGroup) {
  Board b;
  Opened p(b);
  // In the first two groups a changed range is taken as handled, yet it must not enable the "確定"
  // button that belongs to the third.
  for (QToolButton* group : {p->SpeedButton1, p->SpeedButton2}) {
    group->click();
    EXPECT_TRUE(p->CadMessage(kRangeChanged));
    EXPECT_FALSE(p->SpeedButton12->isEnabled());
  }
  p->SpeedButton11->click();
  EXPECT_TRUE(p->CadMessage(kRangeChanged));
  EXPECT_TRUE(p->SpeedButton12->isEnabled());
  // A finished step is accepted too and leaves the button enabled, while the two codes after it
  // are refused with false.
  EXPECT_TRUE(p->CadMessage(kStepDone));
  EXPECT_TRUE(p->SpeedButton12->isEnabled());
  EXPECT_FALSE(p->CadMessage(kValueRead));
  EXPECT_FALSE(p->CadMessage(kPointGiven));

  // 1135 runs "確定" in a group where it is hidden and disabled: nothing selected, so nothing is
  // written and the canvas goes back to the range selection of texts.
  p->SpeedButton1->click();
  // Set to a nonzero value so that the 0 checked below proves that the range selection was set up
  // afresh.
  b.box->SunPo.HeikoEncyoku = 3;
  EXPECT_TRUE(p->CadMessage(kRangeFixed));
  EXPECT_TRUE(p->SpeedButton11->isChecked());
  EXPECT_EQ(ShownGroup(p.panel), 2);
  EXPECT_EQ(b.box->FButonType, dtHani);
  EXPECT_EQ(b.box->SunPo.HeikoEncyoku, 0);
  EXPECT_FALSE(p->SpeedButton12->isEnabled());
  EXPECT_TRUE(b.scripted->shown.isEmpty());
}

TEST(CalculatorPanel, WheelAndSpaceStepTheGroups) {
  Board b;
  Opened p(b);
  // Turns of 2 or less in either direction are ignored and reported as not taken, while a turn of
  // 3 is already enough for a step.
  EXPECT_FALSE(p.Wheel(2));
  EXPECT_FALSE(p.Wheel(-2));
  EXPECT_FALSE(p.Wheel(0));
  EXPECT_TRUE(p->SpeedButton1->isChecked());
  b.box->SwitchCommand(dtSen, Keep::Everything);
  EXPECT_TRUE(p.Wheel(3));  // the first group runs again: the canvas command is cancelled
  EXPECT_TRUE(p->SpeedButton1->isChecked());
  EXPECT_EQ(b.box->FButonType, dtNo);
  // The size of the turn does not matter beyond that: -3 and -120 each move one group forward, and
  // a positive turn moves one back.
  EXPECT_TRUE(p.Wheel(-3));
  EXPECT_TRUE(p->SpeedButton2->isChecked());
  EXPECT_TRUE(p.Wheel(-120));
  EXPECT_TRUE(p->SpeedButton11->isChecked());
  // The command is cleared first, so dtHani afterwards shows that the last group really ran again
  // and did not merely stay checked.
  b.box->SwitchCommand(dtNo, Keep::Everything);
  EXPECT_TRUE(p.Wheel(-3));  // the last group runs again
  EXPECT_TRUE(p->SpeedButton11->isChecked());
  EXPECT_EQ(b.box->FButonType, dtHani);
  EXPECT_TRUE(p.Wheel(120));
  EXPECT_TRUE(p->SpeedButton2->isChecked());
  // Away from the panel area the wheel only hands the focus to the canvas.
  const int before = b.canvasFocused;
  // Row 300 is far below the 47-pixel area. The turn is still reported as taken, but it moves the
  // focus and leaves the group alone.
  EXPECT_TRUE(p->FrameMouseWheel(120, p->mapToGlobal(QPoint(5, 300))));
  EXPECT_EQ(b.canvasFocused, before + 1);
  EXPECT_TRUE(p->SpeedButton2->isChecked());
  // The panel area's bottom two pixels are not the panel's.
  EXPECT_TRUE(p->FrameMouseWheel(120, p->mapToGlobal(QPoint(5, 46))));
  EXPECT_EQ(b.canvasFocused, before + 2);

  // Space in the hidden box steps the groups in a ring; page keys hand the focus to the canvas.
  SendKey(p->ComboCalc1, Qt::Key_Space, QStringLiteral(" "));
  EXPECT_TRUE(p->SpeedButton11->isChecked());
  SendKey(p->ComboCalc1, Qt::Key_Space, QStringLiteral(" "));
  EXPECT_TRUE(p->SpeedButton1->isChecked());
  SendKey(p->ComboCalc1, Qt::Key_PageDown);
  EXPECT_EQ(b.canvasFocused, before + 3);
}

TEST(CalculatorPanel, TheStyleListOffersStylesOneToFifty) {
  Board b;
  // Style 55 lies beyond the 50 listed, so the list must open with no item chosen (-1) and must
  // not change the canvas's style by itself.
  b.box->FMozi_No = 55;
  // The remembered group is kept as a property of the window. Setting it beforehand opens the
  // panel directly in the third group, where the style list is visible and can take the focus.
  b.window.setProperty("kelvoCalculatorGroup", 2);
  Opened p(b);
  EXPECT_EQ(p->ComboBox1->count(), 50);
  EXPECT_EQ(p->ComboBox1->currentIndex(), -1);
  // The item index is the style number less one, so index 3 holds style 4.
  EXPECT_EQ(p->ComboBox1->itemText(3), QStringLiteral("4   W=5.0  H=4.0  間隔=1.0 mm"));
  p->ComboBox1->setFocus();
  // Going to the last item must write its number, 50, to the canvas. Up then gives 49 and also
  // hands the focus back to the canvas.
  SendKey(p->ComboBox1, Qt::Key_End);
  EXPECT_EQ(b.box->FMozi_No, 50);
  const int before = b.canvasFocused;
  SendKey(p->ComboBox1, Qt::Key_Up);
  EXPECT_EQ(b.canvasFocused, before + 1);
  EXPECT_EQ(b.box->FMozi_No, 49);
  // A style within the list is shown on opening: number 7 is index 6.
  b.box->FMozi_No = 7;
  Opened again(b);
  EXPECT_EQ(again->ComboBox1->currentIndex(), 6);
}

TEST(CalculatorPanel, ConfirmWritesTheEccentricityOfTheSelectedTextsAndReturnsToTheRange) {
  Board b;
  b.window.setProperty("kelvoCalculatorGroup", 2);
  Opened p(b);
  ASSERT_EQ(b.box->FButonType, dtHani);
  // Axial forces at the corners of a 10 × 10 storey; stiffness texts ("K" and the value) along X and Y.
  b.PlainText(QStringLiteral("10"), 0, 0);
  b.PlainText(QStringLiteral("10"), 10, 0);
  b.PlainText(QStringLiteral("20"), 0, 10);
  b.PlainText(QStringLiteral("20"), 10, 10);
  b.PlainText(QStringLiteral("K5"), 20, 0);
  b.PlainText(QStringLiteral("K5"), 20, 10);
  // The 90 turns the text upright. The rotation is what tells a stiffness along Y from one along
  // X, since both are written as "K" and a value.
  b.PlainText(QStringLiteral("K4"), 0, 20, 90);
  b.PlainText(QStringLiteral("K4"), 10, 20, 90);
  // Counted after the input texts are placed, so a higher count later means texts written by the
  // command.
  const size_t before = b.Texts();
  // A range around them: the range selection posts its notification, which enables "確定".
  b.Click(-20, -20);
  b.Click(40, 40);
  // Without this the notification would stay in the port's queue and the panel would not learn of
  // the selection.
  b.Deliver(*p.panel);
  ASSERT_TRUE(p->SpeedButton12->isEnabled());
  p->SpeedButton12->click();
  EXPECT_GT(b.Texts(), before);  // the centres and the report are written
  EXPECT_EQ(b.box->FButonType, dtHani);
  EXPECT_EQ(b.box->SunPo.SyoukyoTyp, TextsOnly());
  EXPECT_FALSE(p->SpeedButton12->isEnabled());
  EXPECT_TRUE(p->SpeedButton11->isChecked());
  // No record may still carry the mark 1 after the command, or the next range would start with old
  // texts in it.
  for (const Rdata& d : b.box->MyDraw1().Fdata) EXPECT_NE(d.flg, 1);

  // The load centroid of a new selection, by the notification of a fixed range.
  const size_t afterFirst = b.Texts();
  // These lie far from the first group, so the range from 190 to 230 takes in just these two.
  // Their centroid is at x = (30 x 200 + 10 x 210) / 40 = 202.5.
  b.PlainText(QStringLiteral("30"), 200, 200);
  b.PlainText(QStringLiteral("10"), 210, 200);
  p->SpeedButton9->click();
  b.Click(190, 190);
  b.Click(230, 230);
  b.Deliver(*p.panel);
  // The fixed range alone runs the calculation, without a click on "確定".
  EXPECT_TRUE(p->CadMessage(kRangeFixed));
  EXPECT_GT(b.Texts(), afterFirst);
  EXPECT_EQ(b.box->FButonType, dtHani);

  // Nothing selected: nothing written, still in the range selection.
  const size_t now = b.Texts();
  // The button is enabled by hand because click() does nothing on a disabled button. This way the
  // handler itself meets the empty selection.
  p->SpeedButton12->setEnabled(true);
  p->SpeedButton12->click();
  EXPECT_EQ(b.Texts(), now);
  EXPECT_EQ(b.box->FButonType, dtHani);
  EXPECT_TRUE(b.scripted->shown.isEmpty());
}

TEST(CalculatorForms, Placement) {
  const QRect main(100, 60, 1000, 700);
  // x is window left + strip width + offset, 100 + 64 + 10 = 174, and y is window top + 80 = 140.
  EXPECT_EQ(CalculatorFormPosition(main, 64, 10), QPoint(174, 140));
  EXPECT_EQ(CalculatorFormPosition(main, 64, 50), QPoint(214, 140));
  EXPECT_EQ(CalculatorFormPosition(main, 0, 80), QPoint(180, 140));
  // Centred over the window: 100 + (1000 - 600) / 2 = 300. The tool strip plays no part here.
  EXPECT_EQ(CatalogueFormPosition(main, 600), QPoint(300, 140));
  // A catalogue wider than the window starts left of it: half of -101 truncated toward zero.
  EXPECT_EQ(CatalogueFormPosition(main, 1101), QPoint(50, 140));
  // (500 - 503) / 2 is -1.5 and becomes -1, where rounding down would give -2.
  EXPECT_EQ(CatalogueFormPosition(QRect(0, 0, 500, 400), 503), QPoint(-1, 80));
}

TEST(CalculatorForms, AButtonsErrorIsShownAndTheFormStays) {
  ScopedScriptedDialogs scripted;
  bool after = false;
  // The reader throws on "1x", and RunCalculatorButton must catch that outside the button's code
  // and show it as a message. The flag stays false because the rest of the handler is skipped.
  RunCalculatorButton([&] {
    MoziSuuti(QStringLiteral("1x"));
    after = true;
  });
  EXPECT_FALSE(after);
  ASSERT_EQ(scripted->shown.size(), 1);
  EXPECT_TRUE(scripted->shown[0].contains(QStringLiteral("1x")));
}

// ---- "C M0 Q" ----------------------------------------------------------------------------------

TEST(CmqFormFromPanel, OpenedBesideTheToolStripAndComputesWithItsSettingsKept) {
  Board b;
  Opened p(b);
  p->SpeedButton2->click();
  QPoint at;
  QString line;
  // The script runs while the panel's click handler waits for the form, so the form exists only
  // inside it. Whatever the checks below need is copied to locals.
  b.scripted->onModal = [&](QDialog& d) {
    auto* f = qobject_cast<TFcmqk1*>(&d);
    // The cast to int matters: the lambda's return type is deduced, and every return must give the
    // same type as d.result().
    if (!f) return int(QDialog::Rejected);
    at = f->pos();
    // Row 1 is load type 1 with 5 and 2, which multiply to 10 per length on a span of 6. So C = 10
    // x 36 / 12 = 30 at both ends, M0 = 10 x 36 / 8 = 45 and Q = 10 x 6 / 2 = 30 at both ends, as
    // in the expected line.
    f->NValEdit1->setText(QStringLiteral("6"));
    f->CtrlGrid1->SetCells(1, 1, QStringLiteral("1"));
    f->CtrlGrid1->SetCells(2, 1, QStringLiteral("5"));
    f->CtrlGrid1->SetCells(3, 1, QStringLiteral("2"));
    f->Button1Click();
    // The first load row is the third line of the output. value(2) gives an empty string if the
    // output is shorter, so the test fails instead of crashing.
    line = f->Memo1->toPlainText().split(u'\n').value(2);
    f->Button2Click();
    return d.result();
  };
  p->SpeedButton8->click();
  const QRect frame = b.window.frameGeometry();
  EXPECT_EQ(at, QPoint(frame.left() + 64 + 80, frame.top() + 80));
  EXPECT_EQ(line, QStringLiteral("   1   5.00   2.00   30.00    30.00    45.00    30.00    30.00"));
  // The file is read anew after the form has closed, which proves that the span was written to
  // disk and not merely kept by the form.
  EXPECT_EQ(MemIniFile(DialogSettingsFileNameFor(b)).ReadString(QStringLiteral("cmqkei"), QStringLiteral("L"), {}),
            QStringLiteral("6"));
}

TEST(RcBeamFormFromPanel, OpenedBesideTheToolStrip) {
  Board b;
  Opened p(b);
  p->SpeedButton2->click();
  QPoint at;
  QString caption;
  b.scripted->onModal = [&](QDialog& d) {
    at = d.pos();
    caption = d.windowTitle();
    return int(QDialog::Rejected);
  };
  p->SpeedButton13->click();
  const QRect frame = b.window.frameGeometry();
  EXPECT_EQ(caption, QStringLiteral("ＲＣ梁の断面算定"));
  // The offset from the strip differs by form: 50 here, 80 for "C M0 Q" and 10 for the planning
  // checks.
  EXPECT_EQ(at, QPoint(frame.left() + 64 + 50, frame.top() + 80));
}

TEST(SectionCatalogueFromPanel, CentredOverTheMainWindow) {
  Board b;
  Opened p(b);
  p->SpeedButton2->click();
  QPoint at;
  QString caption;
  b.scripted->onModal = [&](QDialog& d) {
    at = d.pos();
    caption = d.windowTitle();
    return int(QDialog::Rejected);
  };
  p->SpeedButton14->click();
  const QRect frame = b.window.frameGeometry();
  EXPECT_EQ(caption, QStringLiteral("断面性能"));
  // Centring uses the catalogue's fixed width and the window's frame, so the strip's 64 does not
  // enter.
  EXPECT_EQ(at, QPoint(frame.left() + (frame.width() - kSectionCatalogueWidth) / 2, frame.top() + 80));
}

TEST(SteelFormsFromPanel, OpenedBesideTheToolStrip) {
  Board b;
  Opened p(b);
  p->SpeedButton2->click();
  QList<QPoint> at;
  QStringList captions;
  // One script serves both forms and appends to the lists, so the order of the captions is also
  // the order of the clicks.
  b.scripted->onModal = [&](QDialog& d) {
    at << d.pos();
    captions << d.windowTitle();
    return int(QDialog::Rejected);
  };
  p->SpeedButton6->click();
  p->SpeedButton7->click();
  const QRect frame = b.window.frameGeometry();
  EXPECT_EQ(captions, (QStringList{QStringLiteral("鉄骨小梁の断面算定   (C=1.0として計算します)"),
                                   QStringLiteral("鉄骨間柱の断面算定  (C=1.0として計算します)")}));
  // This loop would pass on an empty list, but the caption check above already requires two
  // openings.
  for (const QPoint& point : at) EXPECT_EQ(point, QPoint(frame.left() + 64 + 50, frame.top() + 80));
}

// ---- "採光必要巾" -------------------------------------------------------------------------------

TEST(DaylightingForm, OpenedBesideTheToolStripWithItsInputKept) {
  Board b;
  Opened p(b);
  QPoint at;
  QString result;
  b.scripted->onModal = [&](QDialog& d) {
    auto& f = static_cast<TFsaiko1&>(d);
    at = f.pos();
    EXPECT_EQ(f.Edit6->text(), QStringLiteral("10"));  // defaults of a missing file
    EXPECT_EQ(f.Edit1->text(), QStringLiteral(" "));
    EXPECT_EQ(f.ComboBox2->currentText(), QStringLiteral("7"));
    // Chosen by name, so that the stored position 4 checked below is tied to this zone and not
    // just to an index.
    f.ComboBox1->setCurrentIndex(f.ComboBox1->findText(QStringLiteral("第一種住居地域")));
    // The formula is evaluated for the calculation (Edit5 shows 6.000) but saved as typed, so the
    // user gets "3+3" back on reopening.
    f.Edit6->setText(QStringLiteral("3+3"));
    // The second method takes the factor directly, so the boxes for working it out are disabled.
    f.RadioItems2->button(1)->click();
    EXPECT_FALSE(f.Edit1->isEnabled());
    f.ComboCalc3->setEditText(QStringLiteral("1"));
    f.Button3->click();
    result = f.Label10->text();
    EXPECT_EQ(f.Edit5->text(), QStringLiteral(" 6.000"));
    f.Button1->click();
    return d.result();
  };
  p->SpeedButton3->click();
  const QRect frame = b.window.frameGeometry();
  EXPECT_EQ(at, QPoint(frame.left() + 64 + 10, frame.top() + 80));
  // For a residential zone L = (factor + 1.4) x H / 6, here (1 + 1.4) x 6 / 6 = 2.4.
  EXPECT_EQ(result, QStringLiteral("採光必要巾 L= 2.400(m)   最終補正係数α=1.000"));
  const MemIniFile ini(DialogSettingsFileNameFor(b));
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("HSaikou"), QStringLiteral("YoutoNo"), -1), 4);
  EXPECT_EQ(ini.ReadString(QStringLiteral("HSaikou"), QStringLiteral("Takasa"), {}), QStringLiteral("3+3"));
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("HSaikou"), QStringLiteral("Hoseikeihou"), -1), 1);

  b.scripted->onModal = [&](QDialog& d) {
    auto& f = static_cast<TFsaiko1&>(d);
    EXPECT_EQ(f.ComboBox1->currentIndex(), 4);
    EXPECT_EQ(f.Edit6->text(), QStringLiteral("3+3"));
    EXPECT_EQ(f.RadioItems2->checkedId(), 1);
    EXPECT_FALSE(f.Edit2->isEnabled());
    EXPECT_EQ(f.ComboCalc3->currentText(), QStringLiteral("1"));
    // Changed only to show that it is dropped: after "ｷｬﾝｾﾙ" the file must still hold "3+3".
    f.Edit6->setText(QStringLiteral("99"));
    f.Button2->click();  // "ｷｬﾝｾﾙ" keeps the file
    return d.result();
  };
  p->SpeedButton3->click();
  EXPECT_EQ(MemIniFile(DialogSettingsFileNameFor(b)).ReadString(QStringLiteral("HSaikou"), QStringLiteral("Takasa"), {}),
            QStringLiteral("3+3"));
}

TEST(DaylightingForm, AutomaticFactorAndItsRefusals) {
  ScopedScriptedDialogs scripted;
  TFsaiko1 f({});
  // Industrial, H 8, a direct factor of 0.5.
  f.ComboBox1->setCurrentIndex(8);
  // The full-width digit must be read like an ordinary 8.
  f.Edit6->setText(QStringLiteral("８"));
  f.RadioItems2->button(1)->click();
  f.ComboCalc3->setEditText(QStringLiteral("0.5"));
  f.Button3->click();
  // The industrial zones use other constants: L = (0.5 + 1.0) x 8 / 8 = 1.5.
  EXPECT_EQ(f.Label10->text(), QStringLiteral("採光必要巾 L= 1.500(m)   最終補正係数α=0.500"));

  // Automatic: the ratio divides the last term of the floor formula only; 14 / 2 is clamped to 3.
  f.RadioItems2->button(0)->click();
  EXPECT_TRUE(f.Edit1->isEnabled());
  f.ComboBox1->setCurrentIndex(0);
  f.Edit6->setText(QStringLiteral("6"));
  f.Edit1->setText(QStringLiteral("10+20"));
  f.ComboBox2->setCurrentIndex(0);  // "5"
  f.Edit2->setText(QStringLiteral("2"));
  f.Button3->click();
  // 10 + 20 / 5 = 14. Dividing the whole sum would give 30 / 5 = 6 instead.
  EXPECT_EQ(f.Edit3->text(), QStringLiteral("14.000"));
  EXPECT_EQ(f.Edit4->text(), QStringLiteral(" 2.000"));
  EXPECT_EQ(f.ComboCalc3->currentText(), QStringLiteral(" 3.000"));
  EXPECT_EQ(f.ComboCalc3->Anser, 3);
  // The clamped factor goes into the residential formula: (3 + 1.4) x 6 / 6 = 4.4.
  EXPECT_EQ(f.Label10->text(), QStringLiteral("採光必要巾 L= 4.400(m)   最終補正係数α=3.000"));
  EXPECT_TRUE(scripted->shown.isEmpty());

  // A window area of 0 gives no factor: the message, and nothing changes.
  f.Edit2->setText(QStringLiteral("0"));
  f.Button3->click();
  ASSERT_EQ(scripted->shown.size(), 1);
  EXPECT_EQ(scripted->shown[0], QStringLiteral("ﾃﾞ-ﾀ-未入力部分があります。"));
  // The earlier factor and result stay because the refusal comes before anything is written.
  EXPECT_EQ(f.ComboCalc3->currentText(), QStringLiteral(" 3.000"));
  EXPECT_EQ(f.Label10->text(), QStringLiteral("採光必要巾 L= 4.400(m)   最終補正係数α=3.000"));

  // An empty window formula and an empty H stop with the same message.
  f.Edit2->clear();
  f.Button3->click();
  f.Edit6->clear();
  // The direct method does not need the window formula, so this refusal can only come from the
  // empty H. Together with the two before it, three messages have been shown.
  f.RadioItems2->button(1)->click();
  f.Button3->click();
  EXPECT_EQ(scripted->shown.size(), 3);

  // A factor that is no number: the confirmation, and the result line is cleared.
  f.Edit6->setText(QStringLiteral("6"));
  f.ComboCalc3->setEditText(QStringLiteral("abc"));
  f.Button3->click();
  ASSERT_EQ(scripted->shown.size(), 4);
  EXPECT_EQ(scripted->buttonSets.last(), MsgButtons::Ok);
  // Unlike the missing-input refusals, which keep the old result, an unreadable factor clears it,
  // so no width stands beside a factor it was not worked out from.
  EXPECT_TRUE(f.Label10->text().isEmpty());

  // "ｸﾘｱ" empties every box and the result.
  f.Button4->click();
  for (QLineEdit* e : {f.Edit1, f.Edit2, f.Edit3, f.Edit4, f.Edit5, f.Edit6}) EXPECT_TRUE(e->text().isEmpty());
  EXPECT_TRUE(f.ComboCalc3->currentText().isEmpty());
}

TEST(DaylightingForm, StoredPositionsOutsideTheirListsTakeTheInitialItems) {
  QTemporaryDir dir;
  const QString file = DialogSettingsFileName(dir.path());
  MemIniFile ini(file);
  // Each of the three positions is beyond its list or negative. Used as they are, they would leave
  // a list without a choice.
  ini.WriteInteger(QStringLiteral("HSaikou"), QStringLiteral("YoutoNo"), 13);
  ini.WriteInteger(QStringLiteral("HSaikou"), QStringLiteral("KeisuNo"), -1);
  ini.WriteInteger(QStringLiteral("HSaikou"), QStringLiteral("Hoseikeihou"), 7);
  ASSERT_TRUE(ini.UpdateFile());
  ScopedScriptedDialogs scripted;
  // The second value says that the folder may not be written to. The form still reads the file but
  // must not save to it.
  TFsaiko1 f({file, false});
  EXPECT_EQ(f.ComboBox1->currentIndex(), 0);
  EXPECT_EQ(f.ComboBox2->currentText(), QStringLiteral("7"));
  EXPECT_EQ(f.RadioItems2->checkedId(), 0);
  // The automatic method with these choices divides by 7, never by an empty ratio.
  f.Edit1->setText(QStringLiteral("21"));
  f.Edit2->setText(QStringLiteral("1.5"));
  f.Edit6->setText(QStringLiteral("6"));
  f.Button3->click();
  // 21 / 7 = 3 for the floor, and 3 / 1.5 = 2 for the factor, which is under the limit of 3 and so
  // is not clamped.
  EXPECT_EQ(f.Edit3->text(), QStringLiteral(" 3.000"));
  EXPECT_EQ(f.ComboCalc3->currentText(), QStringLiteral(" 2.000"));
  // A folder that may not be written keeps its file as it was.
  const QByteArray before = [&] {
    QFile in(file);
    in.open(QIODevice::ReadOnly);
    return in.readAll();
  }();
  // This button closes the form and would normally save. Comparing the raw bytes also catches a
  // file rewritten with equal values.
  f.Button1->click();
  QFile in(file);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  EXPECT_EQ(in.readAll(), before);
}

// ---- "容積率" -----------------------------------------------------------------------------------

TEST(FloorAreaRatioForm, TwoSitePartsJudgedAndKeptRowByRow) {
  Board b;
  Opened p(b);
  QStringList site;
  QString judgement;
  QPoint at;
  b.scripted->onModal = [&](QDialog& d) {
    auto& f = static_cast<TFmenseki&>(d);
    at = f.pos();
    EXPECT_EQ(f.StringGrid1->Cells(0, 1), QStringLiteral("用途地域"));
    EXPECT_EQ(f.StringGrid2->Cells(0, 6), QStringLiteral("住宅部分(地階住宅がある場合)"));
    f.StringGrid1->SetCells(1, 0, QStringLiteral("100"));
    f.StringGrid1->SetCells(1, 1, QStringLiteral("第1種住居"));
    f.StringGrid1->SetCells(1, 2, QStringLiteral("200"));
    f.StringGrid1->SetCells(1, 3, QStringLiteral("60"));
    f.StringGrid1->SetCells(2, 0, QStringLiteral("50"));
    // The blank, comma and quotes are there to test how a row is stored: this one cell must come
    // back whole from a comma-separated line.
    f.StringGrid1->SetCells(2, 1, QStringLiteral("近隣 商業, \"A\""));
    f.StringGrid1->SetCells(2, 2, QStringLiteral("300"));
    f.StringGrid1->SetCells(2, 3, QStringLiteral("80"));
    f.StringGrid2->SetCells(1, 1, QStringLiteral("99.99"));
    f.StringGrid2->SetCells(1, 2, QStringLiteral("300"));
    f.StringGrid2->SetCells(1, 5, QStringLiteral("30"));
    f.Button1->click();
    site << f.Edit1->text() << f.Edit2->text() << f.Edit3->text() << f.Edit4->text() << f.Edit5->text()
         << f.Edit6->text() << f.StringGrid2->Cells(3, 2) << f.StringGrid2->Cells(3, 3);
    judgement = f.Label13->text() + u'|' + f.Label14->text();
    f.Button2->click();
    return d.result();
  };
  p->SpeedButton4->click();
  EXPECT_EQ(at, QPoint(b.window.frameGeometry().left() + 64 + 10, b.window.frameGeometry().top() + 80));
  // The site is 100 + 50 = 150. The allowed floor ratio is (100 x 200 + 50 x 300) / 150 = 233.33
  // and the allowed coverage (100 x 60 + 50 x 80) / 150 = 66.66, cut and not rounded. Built are
  // 99.99 / 150 = 66.66 and, with the 30 taken off the 300, 270 / 150 = 180.00 per cent.
  EXPECT_EQ(site, (QStringList{"    150.00", "    233.33", "     66.66", "     66.66", "    270.00", "    180.00",
                               "    300.00", ""}));
  // The first judgement is for the coverage, where 66.66 stands against 66.66, and the second for
  // the floor ratio, where 180.00 is under 233.33.
  EXPECT_EQ(judgement, QStringLiteral("判定 *NG|判定 *OK"));
  const MemIniFile ini(DialogSettingsFileNameFor(b));
  // A grid row is stored as one line that starts with its title. Empty cells are written as a pair
  // of quotes, so the later columns keep their places.
  EXPECT_EQ(ini.ReadString(QStringLiteral("YousekiData"), QStringLiteral("Sikichi"), {}),
            QStringLiteral("敷地面積,100,50,\"\",\"\""));
  // A cell with a blank, comma or quote is put in quotes and its own quotes are doubled.
  EXPECT_EQ(ini.ReadString(QStringLiteral("YousekiData"), QStringLiteral("Yoto"), {}),
            QStringLiteral("用途地域,第1種住居,\"近隣 商業, \"\"A\"\"\",\"\",\"\""));

  b.scripted->onModal = [&](QDialog& d) {
    auto& f = static_cast<TFmenseki&>(d);
    EXPECT_EQ(f.StringGrid1->Cells(2, 1), QStringLiteral("近隣 商業, \"A\""));
    EXPECT_EQ(f.StringGrid1->Cells(2, 2), QStringLiteral("300"));
    EXPECT_EQ(f.StringGrid2->Cells(1, 1), QStringLiteral("99.99"));
    // The total is part of the stored row, so it is back without a new calculation.
    EXPECT_EQ(f.StringGrid2->Cells(3, 2), QStringLiteral("    300.00"));
    // "クリア" empties the inputs and the totals; the result boxes keep theirs.
    f.Edit1->setText(QStringLiteral("kept"));
    f.Button3->click();
    EXPECT_TRUE(f.StringGrid1->Cells(2, 2).isEmpty());
    EXPECT_TRUE(f.StringGrid2->Cells(3, 2).isEmpty());
    EXPECT_EQ(f.StringGrid1->Cells(0, 2), QStringLiteral("容積率"));
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("kept"));
    return QDialog::Rejected;  // closed by the window: nothing saved
  };
  p->SpeedButton4->click();
  // The inputs cleared in the second opening must not reach the file. The total is quoted because
  // of its leading blanks.
  EXPECT_EQ(MemIniFile(DialogSettingsFileNameFor(b)).ReadString(QStringLiteral("YousekiData"), QStringLiteral("Nobemen"), {}),
            QStringLiteral("建築物全体延べ面積,300,\"\",\"    300.00\""));
}

TEST(FloorAreaRatioForm, AZeroSiteABadCellAndTheGridClick) {
  ScopedScriptedDialogs scripted;
  QTemporaryDir dir;
  const QString file = DialogSettingsFileName(dir.path());
  {
    MemIniFile ini(file);
    // Extra cells are cut; an unbalanced quote reads to the end.
    ini.WriteString(QStringLiteral("YousekiData"), QStringLiteral("Sikichi"), QStringLiteral("x,1,2,3,4,5,6"));
    // The closing quote is missing, so the comma belongs to the cell: column 1 gets both names and
    // column 2 stays empty.
    ini.WriteString(QStringLiteral("YousekiData"), QStringLiteral("Yoto"), QStringLiteral("t,\"商業,工業"));
    ASSERT_TRUE(ini.UpdateFile());
  }
  TFmenseki f({file, true});
  EXPECT_EQ(f.StringGrid1->Cells(0, 0), QStringLiteral("敷地面積"));  // titles written again
  EXPECT_EQ(f.StringGrid1->Cells(4, 0), QStringLiteral("4"));
  EXPECT_EQ(f.StringGrid1->Cells(1, 1), QStringLiteral("商業,工業"));
  EXPECT_TRUE(f.StringGrid1->Cells(2, 1).isEmpty());

  f.Button3->click();
  // A marker that shows whether the building part ran. It must still be there after a calculation
  // that stops at the zero site, which would otherwise be a divisor.
  f.Edit4->setText(QStringLiteral("old"));
  f.StringGrid2->SetCells(1, 1, QStringLiteral("50"));
  f.Button1->click();  // a site of 0: empty site results, the building part does nothing
  EXPECT_TRUE(f.Edit1->text().isEmpty());
  EXPECT_TRUE(f.Edit2->text().isEmpty());
  EXPECT_EQ(f.Edit4->text(), QStringLiteral("old"));
  EXPECT_TRUE(f.StringGrid2->Cells(3, 1).isEmpty());
  EXPECT_TRUE(scripted->shown.isEmpty());

  f.StringGrid1->SetCells(1, 0, QStringLiteral("100"));
  f.StringGrid1->SetCells(1, 3, QStringLiteral("60"));
  f.StringGrid2->SetCells(2, 2, QStringLiteral("1 0"));  // blanks are removed: 10
  // Row 6 is read last, so the bad cell stops the calculation halfway, after the site results and
  // the earlier totals are already written.
  f.StringGrid2->SetCells(1, 6, QStringLiteral("abc"));
  f.Button1->click();
  ASSERT_EQ(scripted->shown.size(), 1);
  EXPECT_TRUE(scripted->shown[0].contains(QStringLiteral("abc")));
  EXPECT_EQ(f.Edit3->text(), QStringLiteral("     60.00"));            // written before the bad cell
  EXPECT_EQ(f.StringGrid2->Cells(3, 2), QStringLiteral("     10.00"));  // rows 1, 2, 5 before row 6
  EXPECT_EQ(f.Edit4->text(), QStringLiteral("old"));

  f.StringGrid2->SetCells(1, 6, QString());
  f.Button1->click();
  EXPECT_EQ(f.Label13->text(), QStringLiteral("判定 *OK"));
  // 50 / 100 is 50 per cent, under the allowed 60, hence OK.
  EXPECT_EQ(f.Edit4->text(), QStringLiteral("     50.00"));
  // A click in either grid sets both judgements back.
  const QRect cell = f.StringGrid2->visualRect(f.StringGrid2->model()->index(2, 1));
  // The mouse events go to the viewport because the cells are drawn there and a click on the grid
  // widget itself would miss them. The position is the middle of a real cell, taken from
  // visualRect.
  QMouseEvent press(QEvent::MouseButtonPress, cell.center(), f.StringGrid2->viewport()->mapToGlobal(cell.center()),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, cell.center(), f.StringGrid2->viewport()->mapToGlobal(cell.center()),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(f.StringGrid2->viewport(), &press);
  QApplication::sendEvent(f.StringGrid2->viewport(), &release);
  EXPECT_EQ(f.Label13->text(), QStringLiteral("判定"));
  EXPECT_EQ(f.Label14->text(), QStringLiteral("判定"));
}

TEST(StructuralMaterialsForm, FirstChoiceInputAndLightweightConcrete) {
  ScopedScriptedDialogs scripted;
  TForm_Zai f;
  EXPECT_EQ(f.RadioGroup1->checkedButton()->text(), QStringLiteral("Fc-21"));
  EXPECT_EQ(f.RadioGroup2->checkedButton()->text(), QStringLiteral("普通ｺﾝｸﾘｰﾄ"));
  EXPECT_EQ(f.RadioGroup3->checkedButton()->text(), QStringLiteral("SD295"));
  EXPECT_EQ(f.Edit1->text(), QStringLiteral("1.65"));
  // Construction must already fill the material objects from the checked buttons, so a caller can
  // use them without "登録" being pressed.
  EXPECT_EQ(f.Myconc->_conckyomei, QStringLiteral("FC-21"));
  EXPECT_EQ(f.Myconc->_c_kyodo, 2);
  EXPECT_EQ(f.Myconc->_concsyumei, QStringLiteral("普通ｺﾝｸﾘｰﾄ"));
  EXPECT_EQ(f.MYtekin->_kyoudomei, QStringLiteral("SD295"));
  // inp shows an unset unit weight as an empty box and sets no object; "登録" then stores 0.
  Rzai z;
  // Strength codes start at 1 while the buttons count from 0: code 2 is Fc-21 and code 4 is Fc-27.
  // In the same way button(1) of the concrete kinds is stored as 2 below.
  z.conckyo = 4;
  z.gemma = 0;
  f.inp(z);
  EXPECT_EQ(f.Edit1->text(), QString());
  EXPECT_EQ(f.RadioGroup1->checkedButton()->text(), QStringLiteral("Fc-27"));
  // Only the display has changed so far. The object follows when "登録" is pressed.
  EXPECT_EQ(f.Myconc->_conckyomei, QStringLiteral("FC-21"));
  f.RadioGroup2->button(1)->click();
  f.Button1->click();
  EXPECT_EQ(f.Myzai.gemma, 0);
  EXPECT_EQ(f.Myzai.concsyu, 2);
  EXPECT_EQ(f.Myconc->_conckyomei, QStringLiteral("FC-27"));
  EXPECT_EQ(f.Myconc->_concsyumei, QStringLiteral("１種軽量ｺﾝｸﾘｰﾄ"));
  // The lightweight kind takes 0.9 of the 77 expected for this strength.
  EXPECT_DOUBLE_EQ(f.Myconc->_cLfs, 0.9 * 77);
  // "終了" reads nothing: an unregistered choice changes no object.
  f.RadioGroup3->button(1)->click();
  f.Button2->click();
  EXPECT_EQ(f.MYtekin->_kyoudomei, QStringLiteral("SD295"));
}

// Fills the L-shaped wall worked by hand.
void EnterLWall(TFyoheki1& f) {
  // Listed in the order of boxes 1 to 16, hence the i - 1 below. Box 9, the toe, is empty, which
  // makes the wall L-shaped. Putting a length there turns it into a T.
  const char* values[] = {"Y1", "24", "18", "0.45", "50", "30", "0.3", "0.3", "", "2.0",
                          "0.4", "0.4", "0.5", "2.5", "10", ""};
  for (int i = 1; i <= 16; ++i) f.editex[i]->setText(QString::fromLatin1(values[i - 1]));
}

TEST(RetainingWallForm, DefaultsCalculationCopyAndKeptInput) {
  Board b;
  // Keeps copied text in memory for the test, so it neither reads nor replaces the desktop's
  // clipboard.
  ScopedMemoryClipboard clip;
  Opened p(b);
  QString report;
  b.scripted->onModal = [&](QDialog& d) {
    auto& f = static_cast<TFyoheki1&>(d);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("T型L型の擁壁計算"));
    // A missing section: the stated defaults, D13 in every list, the first materials.
    EXPECT_EQ(f.editex[2]->text(), QStringLiteral("24.0"));
    EXPECT_EQ(f.editex[3]->text(), QStringLiteral("18.0"));
    EXPECT_EQ(f.editex[4]->text(), QStringLiteral("0.45"));
    EXPECT_EQ(f.editex[5]->text(), QStringLiteral("50.0"));
    EXPECT_EQ(f.editex[6]->text(), QStringLiteral("30.0"));
    EXPECT_EQ(f.editex[7]->text(), QStringLiteral("0.0"));
    EXPECT_EQ(f.SaEdit[1]->text(), QStringLiteral("7.0"));
    EXPECT_EQ(f.SaEdit[4]->text(), QStringLiteral("1.5"));
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(f.ComboBox[i]->currentText(), QStringLiteral("D13"));
    EXPECT_EQ(f.Label5->text(), QStringLiteral("FC-18"));  // code 1 of a missing key
    EXPECT_EQ(f.Label6->text(), QStringLiteral("SD295"));
    // There is no report to copy before the first calculation, so the copy button is enabled by
    // "計算" only.
    EXPECT_FALSE(f.Button5->isEnabled());
    EnterLWall(f);
    f.Button3->click();
    report = f.Memo1->toPlainText();
    // The wall is 0.5 + 2.5 = 3.0 high and the earth pressure factor at 30 degrees is 1/3. The
    // soil pushes with 18 x 9 / 2 / 3 = 27 at height 1.0 and the surcharge with 10 x 3 / 3 = 10 at
    // 1.5, which gives the overturning moment 27 + 15 = 42.
    EXPECT_EQ(f.Label44->text(), QStringLiteral("*転倒安全率=133.88/42.00=3.19 >  1.50 判定 OK"));
    // 133.88 / 154.40 puts the load 0.867 from the toe, 0.283 off the middle of the 2.3 wide base.
    // The edge pressure is 154.40 / 2.3 x (1 + 6 x 0.283 / 2.3) = 116.67.
    EXPECT_EQ(f.Label12->text(), QStringLiteral("*最大接地圧σmax=116.67(KN/m2)  > 50.00(KN/m2) 判定 NG"));
    EXPECT_TRUE(f.Button5->isEnabled());
    f.Button5->click();
    // "初期値" resets the five soil and material values only.
    f.editex[2]->setText(QStringLiteral("23"));
    f.editex[6]->setText(QStringLiteral("35"));
    f.Button4->click();
    EXPECT_EQ(f.editex[2]->text(), QStringLiteral("24.0"));
    EXPECT_EQ(f.editex[6]->text(), QStringLiteral("30.0"));
    EXPECT_EQ(f.editex[10]->text(), QStringLiteral("2.0"));
    // Leaving "H1" at the base thickness warns.
    f.editex[13]->setText(QStringLiteral("0.4"));
    // The exit handler is called directly, because a real change of focus is not dependable in a
    // form that was never shown.
    f.editex13Exit();
    EXPECT_EQ(b.scripted->shown.last(), QStringLiteral("Ht_2より大きい数値にしてください!"));
    // A valid value is put back so that the closing button saves sensible input.
    f.editex[13]->setText(QStringLiteral("0.5"));
    f.ComboBox[3]->setCurrentIndex(5);
    f.Button2->click();
    return d.result();
  };
  p->SpeedButton5->click();
  EXPECT_TRUE(report.startsWith(QString(38, QChar(u'━')) + u'\n'));
  // The weight is stem 18.72 + base 22.08 + soil 93.60 + surcharge 20.00 = 154.40, and the thrust
  // 27 + 10 = 37. So 0.45 x 154.40 / 37 = 1.88.
  EXPECT_TRUE(report.contains(QStringLiteral("*すべり出し安全率 Fs=μx∑W/∑P=0.45x154.40/37.00=1.88 >  1.50 判定 OK")));
  EXPECT_EQ(clip->text(), report);
  const MemIniFile ini(DialogSettingsFileNameFor(b));
  EXPECT_EQ(ini.ReadString(QStringLiteral("yohekikei"), QStringLiteral("B2"), {}), QStringLiteral("2.0"));
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("yohekikei"), QStringLiteral("ekin_No3"), -1), 5);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("yohekikei"), QStringLiteral("conckyo"), -1), 1);

  // Reopened: the input is back. A T-shaped wall, new materials, closed by the window's box.
  b.scripted->onModal = [&](QDialog& d) {
    // The materials dialog opens from inside the wall form and so passes through this same script
    // while the outer call is still running. It has to be told apart first, since the cast below
    // takes the dialog for a wall form unchecked.
    if (auto* zai = dynamic_cast<TForm_Zai*>(&d)) {
      zai->RadioGroup1->button(2)->click();
      zai->RadioGroup3->button(1)->click();
      // "登録" stores the choice and "終了" only closes. In the other order the choice would be lost.
      zai->Button1->click();
      zai->Button2->click();
      return d.result();
    }
    auto& f = static_cast<TFyoheki1&>(d);
    EXPECT_EQ(f.editex[1]->text(), QStringLiteral("Y1"));
    EXPECT_EQ(f.editex[10]->text(), QStringLiteral("2.0"));
    EXPECT_EQ(f.ComboBox[3]->currentIndex(), 5);
    f.Button1->click();
    EXPECT_EQ(f.Label5->text(), QStringLiteral("FC-24"));
    EXPECT_EQ(f.Label6->text(), QStringLiteral("SD345"));
    // Giving the toe a length makes the wall a T, which also brings the soil over the toe into the
    // report.
    f.editex[9]->setText(QStringLiteral("0.5"));
    f.Button3->click();
    EXPECT_TRUE(f.Calc().L_t);
    EXPECT_TRUE(f.Memo1->toPlainText().contains(QStringLiteral("*つま先土   γd=18.00")));
    EXPECT_TRUE(f.Memo1->toPlainText().contains(QStringLiteral("コンクリート <FC-24  普通ｺﾝｸﾘｰﾄ>")));
    // No stem and no base: the wall body's check message the calculation went on past is shown,
    // then the backfill's, which ends it; the report stays.
    const QString shownReport = f.Memo1->toPlainText();
    const qsizetype shownBefore = b.scripted->shown.size();
    for (int i : {7, 8, 9, 10}) f.editex[i]->setText(QStringLiteral("0"));
    f.Button3->click();
    const QString check = QStringLiteral("入力データーを確認してください！");
    // mid() leaves out the messages shown earlier, so exactly the two new ones are compared.
    EXPECT_EQ(b.scripted->shown.mid(shownBefore), (QStringList{check, check}));
    EXPECT_EQ(f.Memo1->toPlainText(), shownReport);
    for (int i : {7, 8}) f.editex[i]->setText(QStringLiteral("0.3"));
    f.editex[9]->setText(QStringLiteral("0.5"));
    f.editex[10]->setText(QStringLiteral("2.0"));
    // A refused box keeps the report shown.
    const QString before = f.Memo1->toPlainText();
    f.SaEdit[4]->setText(QStringLiteral("x"));
    f.Button3->click();
    EXPECT_EQ(f.Memo1->toPlainText(), before);
    f.reject();
    return d.result();
  };
  p->SpeedButton5->click();
  // B1 was empty at the first save. The 0.5 typed here must not be in the file, because reject()
  // closes without saving.
  EXPECT_EQ(MemIniFile(DialogSettingsFileNameFor(b)).ReadString(QStringLiteral("yohekikei"), QStringLiteral("B1"), {}),
            QString());
}

// After a calculation the input page keeps its layout: every value box as wide as its value,
// and the three result lines whole within the form.
TEST(RetainingWallForm, ResultsFillInWithoutSqueezingTheInputPage) {
  QTemporaryDir dir;
  ScopedScriptedDialogs scripted;
  TFyoheki1 f(CalculatorSettingsFile{dir.filePath(QStringLiteral("settings.ini")), false});
  EnterLWall(f);
  f.show();
  // Events are processed before and after the calculation so that the layout has settled each
  // time. Otherwise the widths below would be out of date.
  QApplication::processEvents();
  f.Button3->click();
  QApplication::processEvents();
  ASSERT_FALSE(f.Label12->text().isEmpty());
  // Starts at 2 because box 1 holds the wall's name and not a number.
  for (int i = 2; i <= 16; ++i) {
    QLineEdit* e = f.editex[size_t(i)];
    EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(QStringLiteral("-1234.56"))) << i;
  }
  for (QLabel* l : {f.Label12, f.Label13, f.Label44}) {
    SCOPED_TRACE(l->text().toStdString());
    EXPECT_GE(l->width(), l->minimumSizeHint().width());
    // A label that wraps needs more height as it gets narrower, so its height is checked for the
    // width it really has.
    if (l->hasHeightForWidth()) {
      EXPECT_LE(l->heightForWidth(l->width()), l->height());
    }
    // The label's right edge is mapped into the form's coordinates, because the label sits inside
    // nested pages and its own x says nothing about the form.
    EXPECT_LE(l->mapTo(&f, QPoint(l->width(), l->height())).x(), f.width());
  }
}

TEST(RetainingWallForm, NothingSavedInAReadOnlyFolder) {
  Board b;
  b.writable = false;
  Opened p(b);
  b.scripted->onModal = [&](QDialog& d) {
    auto& f = static_cast<TFyoheki1&>(d);
    f.editex[7]->setText(QStringLiteral("0.3"));
    f.Button2->click();
    return d.result();
  };
  p->SpeedButton5->click();
  // The same button saves in a writable folder, so a missing file shows that the setting was
  // respected and that not even an empty file was made.
  EXPECT_FALSE(QFile::exists(DialogSettingsFileNameFor(b)));
}

// The "入力" page shows the wall with its dimension symbols beside the boxes.
TEST(RetainingWallForm, TheInputPageShowsTheWallPicture) {
  Board b;
  Opened p(b);
  // Starting at -1 tells a picture that was not found from one that was found but drawn empty.
  int wallPixels = -1, inkPixels = -1;
  bool onInputPage = false;
  b.scripted->onModal = [&](QDialog& d) {
    auto& f = static_cast<TFyoheki1&>(d);
    auto* picture = f.findChild<QWidget*>(QStringLiteral("WallPicture"));
    if (!picture) return int(QDialog::Rejected);
    onInputPage = f.PageControl1->widget(0)->isAncestorOf(picture);
    // A fixed size keeps the pixel counts independent of the form's layout.
    picture->resize(300, 340);
    // In this format the alpha of a pixel reads as opaque, so it can be compared exactly with
    // qRgb().
    const QImage img = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    wallPixels = inkPixels = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QRgb c = img.pixel(x, y);
        wallPixels += c == qRgb(0xC8, 0xC8, 0xC8);
        // The wall's grey is 200 and so is not counted as ink. Only dark strokes and letters fall
        // below 100.
        inkPixels += qGray(c) < 100;
      }
    return int(QDialog::Rejected);
  };
  p->SpeedButton2->click();
  p->SpeedButton5->click();
  EXPECT_TRUE(onInputPage);
  EXPECT_GT(wallPixels, 2000);  // the grey wall body
  EXPECT_GT(inkPixels, 500);    // its outline, dimension lines and symbols
}

// Every symbol of the picture is read: none covers another, none runs off the picture.
TEST(RetainingWallForm, ThePictureSymbolsNeitherMeetNorLeaveThePicture) {
  for (const QSizeF size : {QSizeF(380, 400), QSizeF(460, 520)}) {
    const std::vector<WallPictureLabel> labels = WallPictureLabels(size, QFont());
    // Guards against an empty list, with which the loops below would pass without checking
    // anything.
    ASSERT_GE(labels.size(), 20u);
    for (size_t i = 0; i < labels.size(); ++i) {
      EXPECT_TRUE(QRectF(QPointF(), size).contains(labels[i].box)) << labels[i].text.toStdString();
      // Starting at i + 1 checks each pair once and keeps a label from being compared with itself.
      for (size_t j = i + 1; j < labels.size(); ++j)
        EXPECT_FALSE(labels[i].box.intersects(labels[j].box))
            << labels[i].text.toStdString() << " meets " << labels[j].text.toStdString() << " at " << size.width();
    }
  }
}

// Whether the segment crosses the rectangle's inside (clipped to it, something is left).
bool CrossesInside(const QLineF& l, const QRectF& r) {
  double t0 = 0, t1 = 1;
  const double dx = l.dx(), dy = l.dy();
  // p is the direction towards each edge and q the distance from the start point to it, in the
  // order left, right, top, bottom. A negative p means the segment is entering at that edge.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {l.x1() - r.left(), r.right() - l.x1(), l.y1() - r.top(), r.bottom() - l.y1()};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      // The segment runs parallel to this edge. If it lies on the edge or outside it, no part can
      // be inside. Otherwise this edge sets no limit.
      if (q[k] <= 0) return false;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  // The strict comparison leaves out a line that merely touches a corner, where t0 equals t1.
  return t0 < t1;
}

// No line of the picture runs through a symbol (the symbols' glyphs, a pixel in from the box
// their line height gives).
TEST(RetainingWallForm, NoLineOfThePictureRunsThroughASymbol) {
  for (const QSizeF size : {QSizeF(380, 400), QSizeF(460, 520), QSizeF(600, 480)}) {
    const std::vector<WallPictureStroke> strokes = WallPictureStrokes(size);
    // As with the labels, a minimum count keeps the test from passing on an empty picture.
    ASSERT_GE(strokes.size(), 40u);
    for (const WallPictureLabel& label : WallPictureLabels(size, QFont())) {
      // Trimmed at top and bottom only, so a dimension line may pass close above or below a symbol
      // but not through its letters.
      const QRectF glyphs = label.box.adjusted(0, 1, 0, -1);
      for (const WallPictureStroke& s : strokes)
        EXPECT_FALSE(CrossesInside(s.line, glyphs))
            << label.text.toStdString() << " under the line " << s.line.x1() << "," << s.line.y1() << " - "
            << s.line.x2() << "," << s.line.y2() << " at " << size.width() << "x" << size.height();
    }
  }
}

}  // namespace
}  // namespace kelvo
