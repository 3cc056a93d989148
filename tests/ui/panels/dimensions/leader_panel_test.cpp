// The leader panel and the leader-text form driven offscreen with real events: the first
// openings and the hand-over, the shared angle, the gesture toggle, the taken angle, the
// start-type box, the circle text's placement; the form's reversal, history, browse list,
// style list, "siage.stc" rooms, collapse margin, "Get" and spacing box.
#include "ui/panels/dimensions/leader_panel.h"
#include "ui/panels/dimensions/leader_text_form.h"

#include "canvas/canvas_fixture.h"
#include "canvas/panel_notifications.h"
#include "files/finishing_schedule_file.h"
#include "platform/charset.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "settings/canvas_settings.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"
#include "ui/controls/value_box.h"
#include "ui/controls/widget_events.h"
#include "ui/panels/common/panel_test_host.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace panel_note;

// Answers the panel's and the form's questions from plain fields, so a test chooses a situation by
// setting a field before it opens or clicks anything. The form pointer is not owned here; the
// fixture fills it in.
struct Host : test::PanelTestHost {
  using PanelTestHost::PanelTestHost;
  MainWindowSettings window;
  TFhikid1* form = nullptr;
  bool fromText = false;
  QString folder;
  MainWindowSettings* WindowSettings() override { return &window; }
  TFhikid1* LeaderTextForm() override { return form; }
  bool LeaderFromText() const override { return fromText; }
  QString ProgramFolder() const override { return folder; }
};

// The base class supplies the canvas before `host` takes a reference to it. `panel` is deleted in
// the destructor's body, while `area`, `host` and the canvas still exist; `form` has `main` as its
// parent widget and goes with it.
struct Leader : ::testing::Test, test::CanvasFixture {
  ScopedSettings scoped;
  ScopedScriptedDialogs scripted;
  Host host{*box};
  QWidget main;
  TFhikid1* form = nullptr;
  QWidget area;
  TFrame30* panel = nullptr;

  Leader() {
    main.setGeometry(100, 50, 1000, 700);
    form = new TFhikid1(host, &main);
    host.form = form;
  }
  ~Leader() override { delete panel; }
  TFrame30& Open() {
    // The old panel goes first, so two panels never answer the same canvas. A reference kept from
    // an earlier Open() is dangling after this line.
    delete panel;
    area.setGeometry(0, 0, 1400, 47);
    panel = new TFrame30(host, &area);
    panel->setGeometry(0, 0, 1400, 47);
    area.show();
    panel->FrameResize();
    return *panel;
  }
};

TEST_F(Leader, OpensInTheRememberedModeAndInTheLeaderModeFromTheTextPanel) {
  struct Case {
    int byte24;
    bool fromText;
    Sbuttontype state;
    uint8_t kind;
  };
  const Case cases[] = {
      {-1, false, dtRenSunpoCyusin2, 9},  // the program's start value
      {0, false, dtRenSunpoCyusin, 8},
      {2, false, dtRenSunpoCyusin, 12},
      {0, true, dtRenSunpoCyusin2, 9},
      {2, true, dtRenSunpoCyusin2, 9},
      {7, false, dtNo, 0},  // no mode chosen
  };
  // All cases share one set of settings, so the row with -1 has to stay first: it writes no mode
  // byte, and after another row it would open in that row's mode.
  for (const Case& c : cases) {
    if (c.byte24 >= 0) settings().panelState.set<uint8_t>(TFrame30::kModeEntry, static_cast<uint8_t>(c.byte24));
    settings().command.set_ConstructionKind(0);
    host.fromText = c.fromText;
    TFrame30& p = Open();
    EXPECT_EQ(box->FButonType, c.state) << c.byte24 << c.fromText;
    EXPECT_EQ(settings().command.ConstructionKind(), c.kind) << c.byte24 << c.fromText;
    if (c.state != dtNo) {
      EXPECT_EQ(p.Sentakubtn, c.state);
    }
    // Kinds 8 and 12 run in the same canvas state, dtRenSunpoCyusin; the kind and Ebunkatu_Typ (3
    // or 1) are what tell remembered modes 0 and 2 apart.
    if (c.kind == 8) {
      EXPECT_EQ(box->SunPo.Ebunkatu_Typ, 3);
    }
    if (c.kind == 12) {
      EXPECT_EQ(box->SunPo.Ebunkatu_Typ, 1);
    }
  }
}

// Mode 0 takes the angle from ComboCalc4 and the leader mode shows it in ComboCalc1; both stand
// for the one setting Hikidasi_kakudo. The gesture arrives as kModeSwitched: the first puts 20
// aside and sets 0, the second brings 20 back.
TEST_F(Leader, TheAngleIsSharedAndTheGestureToggleRestoresIt) {
  settings().panelState.set<uint8_t>(TFrame30::kModeEntry, 0);
  TFrame30& p = Open();
  p.ComboCalc4->setFocus();
  p.ComboCalc4->setEditText(QStringLiteral("20"));
  test::Enter(p.ComboCalc4);
  EXPECT_EQ(settings().RFirstData11.Hikidasi_kakudo, 20);
  // The toggle acts in the leader mode only.
  EXPECT_TRUE(p.CadMessage(kModeSwitched));
  EXPECT_EQ(settings().RFirstData11.Hikidasi_kakudo, 20);
  test::Click(p.SpeedButton2, {3, 3});
  EXPECT_EQ(p.ComboCalc1->currentText(), QStringLiteral("20"));
  EXPECT_TRUE(p.CadMessage(kModeSwitched));
  EXPECT_EQ(settings().RFirstData11.Hikidasi_kakudo, 0);
  EXPECT_EQ(p.ComboCalc1->currentText(), QStringLiteral("0"));
  EXPECT_TRUE(p.CadMessage(kModeSwitched));
  EXPECT_EQ(settings().RFirstData11.Hikidasi_kakudo, 20);
  EXPECT_EQ(p.ComboCalc1->currentText(), QStringLiteral("20"));
  // A fresh panel with the step at 0 has nothing put aside.
  settings().RFirstData11.Hikidasi_kakudo = 0;
  // Open() deletes the panel that `p` refers to, so `p` must not be used below this line.
  TFrame30& fresh = Open();
  fresh.CadMessage(kModeSwitched);
  EXPECT_EQ(settings().RFirstData11.Hikidasi_kakudo, 0);
}

TEST_F(Leader, TakenAnglesWrapOnceAndTheStartTypeShowsTheCircleRadius) {
  TFrame30& p = Open();
  // One turn is added or taken away: 370 - 360 = 10 and -30 + 360 = 330, while 0 stays 0 and does
  // not become 360. The test plays the canvas by writing H_kakudo before the notification that
  // makes the panel read it.
  for (const auto& [taken, shown] : {std::pair{370.0, "10"}, {-30.0, "330"}, {0.0, "0"}}) {
    box->SunPo.H_kakudo = taken;
    EXPECT_TRUE(p.CadMessage(kValueRead));
    EXPECT_EQ(p.ComboCalc8->currentText(), QString::fromLatin1(shown));
  }
  EXPECT_EQ(settings().RFirstData11.Hikidasi_Type, 1);
  EXPECT_FALSE(p.ComboCalc3->isVisibleTo(&p));
  EXPECT_FALSE(p.Label4->isVisibleTo(&p));
  p.ComboBox4->setCurrentIndex(3);
  // setCurrentIndex() does not emit activated(), which Qt keeps for a user's choice, so the test
  // emits it to reach the panel's handler.
  emit p.ComboBox4->activated(3);
  EXPECT_EQ(settings().RFirstData11.Hikidasi_Type, 3);
  EXPECT_TRUE(p.ComboCalc3->isVisibleTo(&p));
  EXPECT_TRUE(p.Label4->isVisibleTo(&p));
  // The balloon label clears the balloon.
  settings().RFirstData11.Hikidasi_Brunr = 4;
  test::Click(p.Label9, {2, 2});
  EXPECT_EQ(settings().RFirstData11.Hikidasi_Brunr, 0);
  EXPECT_EQ(p.ComboCalc5->currentText(), QStringLiteral("0"));
}

TEST_F(Leader, CircleTextTakesAnyPlacementTypeAndSpaceReturnsToTheLeader) {
  settings().RFirstData11.Enmozi_Type = 9;
  TFrame30& p = Open();
  p.SpeedButton6->setChecked(true);
  test::Click(p.SpeedButton4, {3, 3});
  EXPECT_TRUE(p.SpeedButton5->isChecked());
  EXPECT_EQ(settings().RFirstData11.Enmozi_Type, 9);
  test::Click(p.SpeedButton8, {3, 3});
  EXPECT_EQ(settings().RFirstData11.Enmozi_Type, 3);
  test::KeyClick(p.ComboCalc7, Qt::Key_Space, QStringLiteral(" "));
  EXPECT_TRUE(p.SpeedButton2->isChecked());
  EXPECT_EQ(box->FButonType, dtRenSunpoCyusin2);
}

TEST_F(Leader, PickedTextsFillTheFormAndARightClickEndsThePicking) {
  TFrame30& p = Open();
  // The button switches the canvas to text picking. The test then plays the canvas's part: it
  // writes the picked text and style number, and kTextRead passes them on to the form and the
  // settings.
  form->SpeedButton3->click();
  EXPECT_EQ(box->FButonType, dtMoziyomu2);
  box->SunPo.MoziRetu2 = QStringLiteral("床..壁");
  box->SunPo.MozizokuHenNo = 5;
  EXPECT_TRUE(p.CadMessage(kTextRead));
  EXPECT_EQ(form->HikiBox1->currentText(), QStringLiteral("床..壁"));
  // Style numbers count from 1 and list rows from 0, so style 5 is row 4; the setting keeps the
  // number 5.
  EXPECT_EQ(form->HikiBox2->currentIndex(), 4);
  EXPECT_EQ(settings().RFirstData11.HikiMozi, QStringLiteral("床..壁"));
  EXPECT_EQ(settings().RFirstData11.HikiMoziNo, 5);
  EXPECT_TRUE(p.CadMessage(kRightClickRead));
  EXPECT_FALSE(form->SpeedButton3->isChecked());
  EXPECT_EQ(box->FButonType, dtRenSunpoCyusin2);
}

// ---- Leader-text form

TEST(LeaderText, ReversalKeepsEachStringWhole) {
  // The text is cut at ".." and the pieces are joined in the opposite order: "A..B..C" gives A, B,
  // C and so "C..B..A". Characters and blanks inside a piece keep their order, and a single dot
  // does not separate.
  const std::pair<const char*, const char*> cases[] = {
      {"AB..CD", "CD..AB"}, {"ABC", "ABC"}, {"AB CD..EF", "EF..AB CD"}, {"A..B..C", "C..B..A"}, {"A.B", "A.B"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(ReverseLeaderStrings(QString::fromLatin1(in)), QString::fromLatin1(out));
}

// Tool 0 narrows, 1 widens and 3 raises to capitals without changing the width, so U+FF41 becomes
// U+FF21. In the mixed text the narrow letters are raised and the wide one is left. The long
// inputs would show a result cut at some fixed length.
TEST(LeaderText, WidthAndCaseToolsConvertTextOfAnyLength) {
  const QString wide(2000, QChar(0xFF41));  // "ａ"
  EXPECT_EQ(ConvertLeaderSelection(wide, 0), QString(2000, QLatin1Char('a')));
  EXPECT_EQ(ConvertLeaderSelection(QString(1500, QLatin1Char('b')), 1), QString(1500, QChar(0xFF42)));
  EXPECT_EQ(ConvertLeaderSelection(wide, 3), QString(2000, QChar(0xFF21)));
  EXPECT_EQ(ConvertLeaderSelection(QStringLiteral("abｃ"), 3), QStringLiteral("ABｃ"));
}

TEST_F(Leader, EnterAddsToTheHistoryAndOpeningItPutsTheTextFirst) {
  form->HikiBox1->addItem(QStringLiteral("A"));
  form->HikiBox1->setEditText(QStringLiteral("X"));
  test::Enter(form->HikiBox1->lineEdit());
  // The second Enter is deliberate: the history takes a text it already holds, so A and two Enters
  // make three entries.
  test::Enter(form->HikiBox1->lineEdit());
  EXPECT_EQ(settings().RFirstData11.HikiMozi, QStringLiteral("X"));
  ASSERT_EQ(form->HikiBox1->count(), 3);
  EXPECT_EQ(form->HikiBox1->itemText(2), QStringLiteral("X"));
  form->HistoryOpened();
  QStringList items;
  for (int i = 0; i < form->HikiBox1->count(); ++i) items.append(form->HikiBox1->itemText(i));
  EXPECT_EQ(items, (QStringList{"X", "A", "X"}));
  // "削除" empties the history as well as the text.
  form->DeleteClick();
  EXPECT_EQ(form->HikiBox1->count(), 0);
  EXPECT_TRUE(settings().RFirstData11.HikiMozi.isEmpty());
}

TEST_F(Leader, SelectedBrowseItemsJoinWithOrWithoutABlank) {
  form->ListBox1->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
  form->ListBox1->item(0)->setSelected(true);
  form->ListBox1->item(2)->setSelected(true);
  form->HikiBox1->setEditText(QString());
  form->Button1->click();
  EXPECT_EQ(form->HikiBox1->currentText(), QStringLiteral("a ..c"));
  EXPECT_EQ(form->HikiBox1->itemText(0), QStringLiteral("a ..c"));
  // A different text is put in first to show that joining replaces what the box holds; the double
  // click further down appends instead, giving "a..c..b".
  form->HikiBox1->setEditText(QStringLiteral("zz"));
  form->Button4->click();
  EXPECT_EQ(form->HikiBox1->currentText(), QStringLiteral("a..c"));
  EXPECT_EQ(settings().RFirstData11.HikiMozi, QStringLiteral("a..c"));
  form->ListBox1->setCurrentRow(1);
  form->ListDoubleClick();
  EXPECT_EQ(form->HikiBox1->currentText(), QStringLiteral("a..c..b"));
  // The clipboard's lines replace the list.
  MemoryClipboard memory;
  SetClipboard(&memory);
  memory.setText(QStringLiteral("一\r\n\n二\n"));
  form->Button5->click();
  // Done before the assertion below: a failed ASSERT leaves the test at once, and the program
  // would keep a pointer to a local object.
  SetClipboard(nullptr);
  ASSERT_EQ(form->ListBox1->count(), 2);
  // Lines are cut at "\n" alone, so the "\r" stays with its text, and empty pieces are dropped:
  // four pieces become two rows.
  EXPECT_EQ(form->ListBox1->item(0)->text(), QStringLiteral("一\r"));
  EXPECT_EQ(form->ListBox1->item(1)->text(), QStringLiteral("二"));
}

TEST_F(Leader, StyleListHasSixtyLinesInItsFormat) {
  // Sizes are kept in tenths of a millimetre, so 25 is shown as W=2.5 and 30 as H=3.0. Element 1
  // is style 1, which is row 0.
  box->FMyMoziRetu()[1].Haba = 25;
  box->FMyMoziRetu()[1].takasa = 30;
  box->FMyMoziRetu()[1].Pitch = 0;
  settings().RFirstData11.HikiMoziNo = 2;
  form->Mozi_Okisa_Dai();
  ASSERT_EQ(form->HikiBox2->count(), 60);
  EXPECT_EQ(form->HikiBox2->itemText(0), QStringLiteral("1    W=2.5  H=3.0  間隔=0.0mm"));
  EXPECT_EQ(form->HikiBox2->currentIndex(), 1);
}

TEST_F(Leader, FinishingRoomsFillTheBrowseListAndAMissingFileChangesNothing) {
  QTemporaryDir dir;
  host.folder = dir.path() + QLatin1Char('/');
  host.BulkTextLines() = {QStringLiteral("before")};
  form->Button3->click();
  EXPECT_EQ(host.BulkTextLines(), QStringList{QStringLiteral("before")});
  // A "siage.stc" that cannot be read is said and changes nothing either.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("siage.stc")));
  form->Button3->click();
  EXPECT_EQ(host.BulkTextLines(), QStringList{QStringLiteral("before")});
  // One message for two clicks: the missing file is passed over in silence, while the folder that
  // bears the file's name is reported.
  ASSERT_EQ(scripted->shown.size(), 1);
  EXPECT_TRUE(scripted->shown[0].startsWith(QStringLiteral("siage.stc"))) << scripted->shown[0].toStdString();
  ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("siage.stc")));
  QByteArray bytes(4 + 13, '\0');
  // A length byte comes before the name and counts bytes, not characters: 居間 is two characters of
  // two bytes each in CP932, so 4.
  bytes.append(static_cast<char>(4));
  bytes.append(ToCp932(QStringLiteral("居間")));
  QFile f(host.folder + QStringLiteral("siage.stc"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  f.close();
  form->Button3->click();
  const QStringList expected{QString(48, QLatin1Char('-')) + QLatin1Char(' '), QStringLiteral("[ 階  天井高 ]"),
                             QStringLiteral("[ 室名 ]"), QStringLiteral("居間")};
  EXPECT_EQ(host.BulkTextLines(), expected);
  ASSERT_EQ(form->ListBox1->count(), 4);
  EXPECT_EQ(form->ListBox1->item(3)->text(), QStringLiteral("居間"));
}

TEST_F(Leader, LeavingTheExpandedFormCollapsesItOnlyBeyondTheMargin) {
  form->move(300, 200);
  form->SpeedButton1->click();
  EXPECT_EQ(form->height(), TFhikid1::kExpandedHeight);
  const QRect r = form->frameGeometry();
  const int right = r.left() + r.width(), bottom = r.top() + r.height();
  // Leaving 6 pixels inside the right and bottom edges keeps the form open; 4 pixels inside the
  // right edge alone closes it, so the limit lies between and one edge is enough.
  form->FormMouseLeave({right - 6, bottom - 6});
  EXPECT_TRUE(form->SpeedButton1->isChecked());
  // The place is stored relative to the main window at (100, 50): a form at (300, 200) gives 200
  // and 150.
  EXPECT_EQ(host.window.HikiMozi_left, form->x() - 100);
  EXPECT_EQ(host.window.Hikimozi_top, form->y() - 50);
  form->FormMouseLeave({right - 4, r.top() + 10});
  EXPECT_FALSE(form->SpeedButton1->isChecked());
  EXPECT_EQ(form->height(), form->takasa);
  EXPECT_EQ(form->SpeedButton1->text(), QStringLiteral("閲覧"));
  // "Get" puts "閲覧" up without collapsing.
  form->SpeedButton1->click();
  form->SpeedButton3->click();
  EXPECT_FALSE(form->SpeedButton1->isChecked());
  EXPECT_EQ(form->height(), TFhikid1::kExpandedHeight);
  EXPECT_EQ(box->FButonType, dtMoziyomu2);
}

TEST_F(Leader, ASpacingThatIsNoNumberKeepsTheSpacing) {
  form->ComboCalc1->setEditText(QStringLiteral("5.5"));
  form->SpacingChanged();
  EXPECT_EQ(settings().RFirstData11.Hikikankaku, 5.5);
  // An expression is refused like an empty text: this box does not work it out. Each refusal shows
  // one message, so the count of three below also says that 5.5 gave none.
  for (const char* text : {"-", "", "2*3"}) {
    form->ComboCalc1->setEditText(QString::fromLatin1(text));
    form->SpacingChanged();
    EXPECT_EQ(settings().RFirstData11.Hikikankaku, 5.5) << text;
  }
  EXPECT_EQ(scripted->shown.size(), 3);
  // "C" empties the box, the text and the picked texts.
  box->SunPo.MoziRetu2 = QStringLiteral("x");
  form->HikiBox1->setEditText(QStringLiteral("abc"));
  form->Button2->click();
  EXPECT_TRUE(form->HikiBox1->currentText().isEmpty());
  EXPECT_TRUE(box->SunPo.MoziRetu2.isEmpty());
  // "±" steps the last character.
  form->HikiBox1->setEditText(QStringLiteral("A1"));
  test::Click(form->SpeedButton2, {3, 3});
  EXPECT_EQ(form->HikiBox1->currentText(), QStringLiteral("A2"));
  test::Click(form->SpeedButton2, {3, 3}, Qt::RightButton);
  EXPECT_EQ(settings().RFirstData11.HikiMozi, QStringLiteral("A1"));
}

}  // namespace
}  // namespace kelvo
