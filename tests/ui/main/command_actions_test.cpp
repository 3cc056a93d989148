// The main window's actions and panel area: the action list against its table, the tool bar's
// order, the opening and closing sequence of command panels, notifications across a panel
// switch, the command's write position, request numbers and right clicks from the canvas, and
// the group/layer bar showing a loaded drawing.
#include "ui/main/main_window.h"

#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"
#include "support/test_paths.h"
#include "ui/controls/layer_bar.h"
#include "ui/controls/value_box.h"
#include "ui/controls/widget_events.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kelvo {
namespace {

using namespace panel_note;

// The log line of a panel that received a notification.
QString Got(int slot, int code) { return QStringLiteral("panel %1 got %2").arg(slot).arg(code); }

// Row n-1 describes Actions[n] as object name, Tag, text and first shortcut, joined by bars. Rows
// are compared whole and never split at the bars, so the text of Action16, which itself holds two
// bars, does no harm.
const char* const kExpectedActions[] = {
    "Action1|63| Back  |F4",
    "Action2|60|ﾍﾟｲﾝﾄ|",
    "Action3|64|属性取得|F5",
    "Action4|20|消去|D",
    "Action5|61|基本設定|",
    "Action6|25|測定|N",
    "Action7|5|寸法|S",
    "Action8|1|／|L",
    "Action9|2|□|B",
    "Action10|21|複写|C",
    "Action11|18|中分|I",
    "Action12|4|文字|A",
    "Action13|3|○|E",
    "Action14|19|線×|CTRL+D",
    "Action15|62|表示範囲固定|F3",
    "Action16|6||→||W",
    "Action17|17|Ｔ伸|T",
    "Action18|16|印刷|O",
    "Action19|22|移動|M",
    "Action20|0|2点間|",
    "Action21|0|線上点|",
    "Action22|0|円上点|",
    "Action23|8|画像|Y",
    "Action24|23|ﾌｧｲﾙ|F",
    "Action25|7|点 ↓|U",
    "Action26|24|属変|Z",
    "Action27|10|JW図|J",
    "Action28|9|ﾊｯﾁ|CTRL+H",
    "Action29|0|線ﾋﾟｯﾁ設定|",
    "Action30|0|ﾊﾞｯｸｱｯﾌﾟ|",
    "Action31|11|面取|R",
    "Action32|26|求積|K",
    "Action33|14|図形|G",
    "Action34|27|接線|Q",
    "Action35|12|△|CTRL+T",
    "Action36|13|整理|CTRL+S",
    "Action37|28|曲線|CTRL+R",
    "Action38|29|H|CTRL+B",
    "Action39|30|文特|CTRL+A",
    "Action40|15|引出|H",
    "Action41|31|ｺ-ﾅ-|V",
    "Action42|0|文字消|",
    "Action43|0|新規|",
    "Action44|65| ｸﾞﾘｯﾄﾞ|F6",
    "Action45|71|編集設定|F12",
    "Action46|0|ﾊﾟﾗﾒ|",
    "Action47|0|ｺﾏﾝﾄﾞ|",
    "Action48|66|上書保存|F7",
    "Action49|33|ｽﾄｯｸﾃﾞ-ﾀ-|X",
    "Action50|70|線選択|F11",
    "Action51|6|複線のみ|",
    "Action52|0|Action52|",
    "Action53|32|ﾊﾟﾗﾒﾄ|P",
    "Action54|67|ﾚｲﾔｸﾞﾙ-ﾌﾟ表示|F8",
    "Action55|68|軸角設定|F9",
    "Action56|69|ｵﾌｾｯﾄ設定|F10",
    "Action57|35|外変|",
    "Action58|34|建具|",
    "Action59|37|建電|",
    "Action60|38|記変|",
    "Action61|0|Action61|",
    "Action62|0|ｸﾘｯﾌﾟﾎﾞ-ﾄﾞへｺﾋﾟ-|",
    "Action63|0|寸法設定|",
    "Action64|0|文字基点枠線設定|",
    "Action65|0|ﾍﾟｲﾝﾄ色変更|",
    "Action66|0|Action66|",
    "Action67|36|Action67|",
    "Action68|72|移1|",
    "Action69|73|移2|",
    "Action70|74|移3|",
    "Action71|75|移4|",
    "Action72|76|移5|",
    "Action73|0|ﾚｲﾔ表示|",
    "Action74|0|ﾌﾟﾛｸﾞﾗﾑ|",
    "Action75|0|外部ﾌﾟﾛｸﾞﾗﾑ再実行|",
    "Action76|39|変形|",
    "Action77|40|Qz図|",
    "Action78|41|JW図|",
    "Action79|0|Action79|",
    "Action80|0|Action80|",
    "Action81|42|Action81|",
    "Action82|0|Action82|",
    "Action83|44|Action83|",
    "Action84|45|Action84|",
    "Action85|0|Action85|",
    "Action86|43|Action86|",
    "Action87|0|Action87|",
    "Action88|46|Action88|",
    "Action89|0|Action89|",
    "Action90|0|Action90|",
    "Action91|0|Action91|",
    "Action92|0|Action92|",
    "Action93|0|Action93|",
    "Action94|0|Action94|",
    "Action95|47|寸法一括|",
    "Action96|48|寸法値変|",
    "Action97|49|Action97|",
};

// A panel that writes what happens to it into a shared log.
class RecordingPanel : public CommandPanel {
 public:
  // The state and write group are read from the canvas while the panel is being built. The log
  // thus shows what the window had already done to the canvas before it asked for the new panel.
  RecordingPanel(int slot, PanelHost& h, std::vector<QString>& log)
      : CommandPanel(h), slot_(slot), log_(log) {
    box_ = new QComboBox(this);
    box_->addItems({QStringLiteral("form")});
    const TcadBox& c = h.PanelCanvas();
    log_.push_back(QStringLiteral("create %1: state %2, group %3")
                       .arg(slot)
                       .arg(static_cast<int>(c.FButonType))
                       .arg(const_cast<TcadBox&>(c).FWriteGrupe_No()));
  }
  // Slot 1 stores its list under "sikaku_com", the key by which the list test reads it back from
  // FCombo_alldata.
  QString PanelKey() const override { return slot_ == 1 ? QStringLiteral("sikaku_com") : QString(); }
  QList<QComboBox*> StoredBoxes() const override { return {box_}; }
  // Logs the canvas state still in force at closing, which shows whether the window cancels the
  // old command before or after this call.
  void BeforeClose() override {
    log_.push_back(QStringLiteral("close %1: state %2").arg(slot_).arg(static_cast<int>(host.PanelCanvas().FButonType)));
  }
  // Logs the code first, then on kRightClickRead calls back into the window. That call closes this
  // very panel while CadMessage is still running, which is the re-entry the hand-over test is
  // about.
  bool CadMessage(int code) override {
    log_.push_back(Got(slot_, code));
    if (code == kRightClickRead) {
      // Hands the selection over to the copy command, which closes this panel.
      host.RunHandOverAction(79);
      // Reads members after the hand-over has closed this panel, so it works only when the window
      // puts off the deletion instead of deleting the panel inside the call.
      log_.push_back(QStringLiteral("panel %1 returns").arg(slot_));
    }
    return true;
  }
  void kiten_r_hen() override { log_.push_back(QStringLiteral("kiten_r_hen %1").arg(slot_)); }
  void Wsen_type() override { log_.push_back(QStringLiteral("Wsen_type %1").arg(type_)); }
  // Lends the window a pointer to the panel's own byte for slot 2 alone. DispatchRightClick
  // changes the byte in place and then calls Wsen_type, which logs the new value; slot 1 gives
  // null and is reached through kiten_r_hen instead.
  uint8_t* LineDrawingType() override { return slot_ == 2 ? &type_ : nullptr; }
  QComboBox* box() const { return box_; }

 protected:
  // Its own log line separates set-up from construction, so a test can check that "create" comes
  // before "set up".
  void SetUpState() override { log_.push_back(QStringLiteral("set up %1").arg(slot_)); }

 private:
  int slot_;
  // Refers to the fixture's vector, which therefore has to outlive every panel.
  std::vector<QString>& log_;
  QComboBox* box_ = nullptr;
  // Starts at 0, the value from which the right-click test counts its steps.
  uint8_t type_ = 0;
};

// Runs a real main window whose panels are replaced by recording ones. The settings, dialogs and
// log are declared before the window and TearDown destroys the window first, so panels that go
// with it can still write to the log.
class CommandActionsTest : public testing::Test {
 protected:
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  std::vector<QString> log;
  std::unique_ptr<TFKelvo1> w;

  void SetUp() override {
    w = std::make_unique<TFKelvo1>(StartOptions{dir.filePath("kelvo"), {}});
    // Panels of every slot, recording.
    w->panelBuilt = [](int) { return true; };
    // The window calls this each time it opens a command, so a restarted command gets a new panel
    // and its boxes start again from the constructor's items.
    w->makePanel = [this](int slot, PanelHost& h) { return new RecordingPanel(slot, h, log); };
    // The hooks are replaced after the window was built, so the enabled states have to be worked
    // out again to follow the new panelBuilt.
    w->UpdateActionAvailability();
  }
  void TearDown() override { w.reset(); }
  TcadBox& canvas() { return w->canvas_->core(); }
  // Takes a panel slot, not an action number: Actions[9] opens slot 1, Actions[8] slot 2,
  // Actions[13] slot 11 and Actions[6] slot 12. A slot with no open panel gives null.
  RecordingPanel* open(int slot) { return static_cast<RecordingPanel*>(w->MyFrame[slot]); }
};

// Writes each action in the format of the table and compares the lists as a whole, so a changed
// text, Tag, shortcut or order shows up as a differing row.
TEST_F(CommandActionsTest, ActionListEqualsItsTable) {
  QStringList dump;
  for (int n = 1; n <= kActionCount; ++n) {
    const QAction* a = w->Actions[n];
    // Only the first shortcut is compared. Qt spells it "Ctrl+D", hence the change to upper case
    // to match the table's "CTRL+D".
    const QList<QKeySequence> keys = a->shortcuts();
    dump.append(QStringLiteral("%1|%2|%3|%4")
                    .arg(a->objectName())
                    .arg(a->property("Tag").toInt())
                    .arg(a->text(), keys.isEmpty() ? QString() : keys.first().toString().toUpper()));
  }
  QStringList expected;
  for (const char* row : kExpectedActions) expected.append(QString::fromUtf8(row));
  EXPECT_EQ(dump, expected);
  // Positions: every place of the list is taken once.
  std::vector<int> places(kActionCount, 0);
  // A place used twice leaves a 2 there and a 0 elsewhere, so the count of ones falls short of
  // kActionCount. A position outside the list makes at() throw.
  for (int n = 1; n <= kActionCount; ++n) ++places.at(w->Actions[n]->property("Position").toInt());
  EXPECT_EQ(std::count(places.begin(), places.end(), 1), kActionCount);
}

// Reads the grid row by row: button i sits in row i / 2, column i % 2, so "○" at index 5 is in row
// 2, column 1. The expected labels are the buttons' own and differ in places from the action
// texts, such as "Ｈ" for "H".
TEST_F(CommandActionsTest, ToolBarHoldsItsButtonsInOrderTwoPerRow) {
  const QStringList expected = {"印刷", "／", "ＬＴ", "□", "中分", "○", "線×", "文字", "消去", "寸法",
                                "複写", "/→/", "移動", " 点 ↓", "ﾌｧｲﾙ", "画像", "属変", "ﾊｯﾁ", "測定",
                                "JW図", "求積", "面取", "接線", " △ ", "曲線", "整理", "Ｈ", "図形",
                                "文特", "引出", "外変", "建具", "記変", "建電"};
  auto* grid = w->findChild<QWidget*>(QStringLiteral("ToolBar4"));
  ASSERT_TRUE(grid);
  auto* layout = static_cast<QGridLayout*>(grid->layout());
  QStringList shown;
  for (int i = 0; i < expected.size(); ++i)
    shown.append(static_cast<QToolButton*>(layout->itemAtPosition(i / 2, i % 2)->widget())->text());
  EXPECT_EQ(shown, expected);
}

// With only slot 1 built, the rectangle action stays enabled while the line action, which needs
// slot 2, and its tool button are disabled. The dialog actions do not depend on a panel slot. The
// empty log shows that even a direct trigger created no panel.
TEST_F(CommandActionsTest, WithoutTheirWorkActionsStayInTheListButCannotRun) {
  w->panelBuilt = [](int slot) { return slot == 1; };
  w->UpdateActionAvailability();
  EXPECT_TRUE(w->Actions[9]->isEnabled());
  EXPECT_FALSE(w->Actions[8]->isEnabled());
  EXPECT_TRUE(w->Actions[63]->isEnabled());   // the dimension settings dialog exists
  EXPECT_TRUE(w->Actions[44]->isEnabled());   // the grid dialog exists
  EXPECT_TRUE(w->Actions[5]->isEnabled());    // the settings dialog stays available
  EXPECT_FALSE(w->ToolButtonOf[8]->isEnabled());
  w->Actions[8]->trigger();
  EXPECT_TRUE(log.empty());
}

// A panel lays out every row of its modes before its set-up hides those of the other modes; the
// window must not take that width, which can lie far beyond the screen.
TEST_F(CommandActionsTest, AWidePanelDoesNotWidenTheWindow) {
  // The fixed child makes the panel's layout ask for at least 2600 pixels, which an ordinary
  // parent layout would pass on to the window as its minimum width.
  w->makePanel = [this](int slot, PanelHost& h) {
    auto* panel = new RecordingPanel(slot, h, log);
    auto* row = new QHBoxLayout(panel);
    auto* wide = new QWidget(panel);
    wide->setFixedWidth(2600);
    row->addWidget(wide);
    return panel;
  };
  w->resize(1000, 700);
  w->show();
  QCoreApplication::processEvents();
  // Measured after the events are handled, so that the comparison starts from the width the window
  // really took when shown.
  const int before = w->width();
  w->Actions[8]->trigger();  // line
  ASSERT_TRUE(open(2));
  QCoreApplication::processEvents();
  EXPECT_EQ(w->width(), before);
  EXPECT_LT(w->minimumSizeHint().width(), 2600);
}

TEST_F(CommandActionsTest, ClosingAPanelGivesTheUndoActionBack) {
  w->Actions[6]->trigger();  // measurement
  ASSERT_TRUE(open(12));
  // Goes through the PanelHost interface, as a panel itself would when it blocks undo.
  static_cast<PanelHost&>(*w).EnableUndoAction(false);  // a measurement with results
  EXPECT_FALSE(w->Actions[1]->isEnabled());
  w->Actions[9]->trigger();
  // The expected value is not simply true: leaving the panel returns the action to its normal
  // availability, which WindowCommandBuilt(1) decides.
  EXPECT_EQ(w->Actions[1]->isEnabled(), w->WindowCommandBuilt(1));
}

// Checks the whole switch through the log. The old panel closes while the canvas is still in
// dtDraf; by the time the new panel is constructed the command is cancelled to dtNo and the write
// group is already 2; set-up comes last.
TEST_F(CommandActionsTest, OpeningClosesTheOpenPanelAppliesTheLayerCancelsThenCreates) {
  // The index is the command number minus 1 and the value is the group plus 1, so index 1 with
  // value 3 sends command 2 to group 2.
  settings().layerCommands.groupCode[1] = 3;  // command 2 (rectangle): group 2, layer kept
  canvas().FWriteReiya_No() = 7;
  w->Actions[8]->trigger();   // line
  open(2)->box()->insertItem(0, QStringLiteral("edited"));
  // Puts the canvas in the middle of a command, so that the state logged at closing differs from
  // the one logged at creation.
  canvas().SwitchCommand(dtDraf, Keep::Everything);
  log.clear();
  w->Actions[9]->trigger();   // rectangle
  EXPECT_EQ(log, (std::vector<QString>{
                     QStringLiteral("close 2: state %1").arg(int(dtDraf)),
                     QStringLiteral("create 1: state %1, group 2").arg(int(dtNo)),
                     "set up 1"}));
  EXPECT_EQ(w->MyFrame[2], nullptr);
  EXPECT_TRUE(w->Actions[9]->isChecked());
  EXPECT_FALSE(w->Actions[8]->isChecked());
  EXPECT_TRUE(w->ToolButtonOf[9]->isChecked());
  EXPECT_EQ(canvas().FWriteReiya_No(), 7);
  EXPECT_EQ(canvas().FcursorHan, 10);
  EXPECT_EQ(w->Leiya1->FRG_ban, 2);
  EXPECT_EQ(w->GLview1->text(), QStringLiteral("[2]"));
  // A hand-over from a panel keeps the write position.
  canvas().FWriteGrupe_No() = 0;
  // The number handed over is 93, yet the action shown as checked is 35; takaku_iko tells this
  // entry from the plain one.
  w->RunHandOverAction(93);
  EXPECT_EQ(canvas().FWriteGrupe_No(), 0);
  EXPECT_EQ(w->takaku_iko, 1);
  EXPECT_TRUE(w->Actions[35]->isChecked());
}

// Both ways of leaving a panel, restarting the same command and starting another, have to store
// its lists. Items are separated by a carriage return, so the prefix "first\r" means the new item
// is at the top and complete.
TEST_F(CommandActionsTest, ClosingAndRestartingStoreTheLists) {
  w->Actions[9]->trigger();
  open(1)->box()->insertItem(0, QStringLiteral("first"));
  w->Actions[9]->trigger();  // restart (as Esc does): what was typed is stored, not lost
  int position = -1;
  QString list;
  w->FCombo_alldata.combo_data_read(QStringLiteral("sikaku_com"), position, list, 1);
  EXPECT_TRUE(list.startsWith(QStringLiteral("first\r"))) << list.toStdString();
  open(1)->box()->insertItem(0, QStringLiteral("second"));
  w->Actions[13]->trigger();  // another command: stored under the rectangle's key
  position = -1;
  // Emptied before the second read, so that the result of the first one cannot pass for it.
  list.clear();
  w->FCombo_alldata.combo_data_read(QStringLiteral("sikaku_com"), position, list, 1);
  EXPECT_TRUE(list.startsWith(QStringLiteral("second\r"))) << list.toStdString();
  EXPECT_EQ(w->OpenPanel(), w->MyFrame[11]);
}

// A posted notification goes to the panel open when it is delivered, not to the one open when it
// was posted. It is posted under the line panel here but delivered after the switch, so slot 1
// receives it and slot 2 logs nothing.
TEST_F(CommandActionsTest, NotificationPostedJustBeforeASwitchReachesOnlyTheNewPanel) {
  w->Actions[8]->trigger();
  canvas().PostPanelMessage(kStepDone);
  w->Actions[9]->trigger();
  log.clear();
  DeliverPostedMessages();
  EXPECT_EQ(log, (std::vector<QString>{Got(1, kStepDone)}));
  // With no panel open, notifications are dropped.
  w->CloseCommandPanels(true);
  log.clear();
  canvas().PostPanelMessage(kValueRead);
  DeliverPostedMessages();
  EXPECT_TRUE(log.empty());
}

// Both messages are posted while panel 2 is open. The first makes it hand over to slot 9 from
// inside its own reaction, after which control returns into panel 2; the second is then delivered
// to panel 9.
TEST_F(CommandActionsTest, APanelClosedFromItsOwnReactionReturnsSafelyAndHearsNothingMore) {
  w->Actions[8]->trigger();
  canvas().PostPanelMessage(kRightClickRead);
  canvas().PostPanelMessage(kStepDone);
  log.clear();
  DeliverPostedMessages();
  EXPECT_EQ(log, (std::vector<QString>{Got(2, kRightClickRead), QStringLiteral("close 2: state %1").arg(int(dtNo)),
                                       QStringLiteral("create 9: state %1, group 0").arg(int(dtNo)), "set up 9",
                                       "panel 2 returns", Got(9, kStepDone)}));
  EXPECT_TRUE(w->zokukara_copy);
  EXPECT_TRUE(w->Actions[10]->isChecked());
  // Qt holds deferred deletions back until control returns to a suitable event loop, so they are
  // asked for by name. The closed panel is thus really destroyed while the window is still alive.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The request number is passed by reference and set back to 0 once handled, so the same request
// does not run twice.
TEST_F(CommandActionsTest, RequestNumbersRunTheirCommandsAndSetTheModeBytes) {
  struct Case {
    int number;
    int openSlot;
  };
  for (const Case& c : {Case{14, 2}, Case{19, 1}, Case{22, 11}, Case{17, 10}}) {
    int32_t GenBan = c.number;
    w->cadBox1BanGo_Click(GenBan);
    EXPECT_EQ(GenBan, 0);
    EXPECT_EQ(w->OpenPanel(), w->MyFrame[c.openSlot]) << c.number;
  }
  // 16 leaves byte 14 when byte 13 is 3; 33 cycles byte 3 through 0, 1, 9.
  TFKelvo1::SetPanelMode(13, 3);
  TFKelvo1::SetPanelMode(14, 7);
  int32_t GenBan = 16;
  w->cadBox1BanGo_Click(GenBan);
  EXPECT_EQ(TFKelvo1::PanelMode(14), 7);
  // The last pair starts from 5, a value outside the cycle, and shows that such a value falls back
  // to 0.
  for (auto [from, to] : {std::pair{0, 1}, {1, 9}, {9, 0}, {5, 0}}) {
    TFKelvo1::SetPanelMode(3, static_cast<uint8_t>(from));
    GenBan = 33;
    w->cadBox1BanGo_Click(GenBan);
    EXPECT_EQ(TFKelvo1::PanelMode(3), to) << from;
  }
}

// Layer states lie in one flat array at group * 16 + layer, here 3 * 16 + 12 = 60. Becoming the
// write layer raises that entry from 0 to 2, and the scale box takes over the 30 of group 3.
TEST_F(CommandActionsTest, RequestTwentyTakesPenAndWritePositionFromTheAttributesRead) {
  TcadBox& c = canvas();
  c.FGrupe_Scale()[3] = 30;
  c.MyDraw1().FRead_Check[3 * 16 + 12] = 0;
  c.SunPo.ZokuSeiData.glp = 3;
  c.SunPo.ZokuSeiData.lay = 12;
  c.SunPo.ZokuSeiData.col = 4;
  c.SunPo.ZokuSeiData.typ = 2;
  int32_t GenBan = 20;
  w->cadBox1BanGo_Click(GenBan);
  EXPECT_EQ(c.FWriteGrupe_No(), 3);
  EXPECT_EQ(c.FWriteReiya_No(), 12);
  EXPECT_EQ(c.MyDraw1().FRead_Check[3 * 16 + 12], 2);
  EXPECT_EQ(w->Leiya1->FR_ban[3], 12);
  EXPECT_EQ(c.FPencol, 4);
  EXPECT_EQ(c.FPentyp, 2);
  EXPECT_EQ(w->ScaleBox1->Anser, 30);
  EXPECT_EQ(w->GLview1->text(), QStringLiteral("[3]"));
}

// Releasing the button sets the working angle to 0 but remembers the 30, and pressing it again
// restores it.
TEST_F(CommandActionsTest, AxisAngleButtonKeepsTheAngleWhileUp) {
  TcadBox& c = canvas();
  c.SunPo.Zikukaku = 30;
  w->zikuSpeedButton1->setChecked(true);
  test::Click(w->zikuSpeedButton1, QPoint(3, 3));
  EXPECT_FALSE(w->zikuSpeedButton1->isChecked());
  EXPECT_EQ(c.SunPo.Zikukaku, 0);
  test::Click(w->zikuSpeedButton1, QPoint(3, 3));
  EXPECT_TRUE(w->zikuSpeedButton1->isChecked());
  EXPECT_EQ(c.SunPo.Zikukaku, 30);
  // A right press waits for a line to give the angle.
  c.SwitchCommand(dtDraf, Keep::Everything);
  test::Mouse(w->zikuSpeedButton1, QEvent::MouseButtonPress, QPoint(3, 3), Qt::RightButton);
  EXPECT_EQ(c.FButonType, dtzikukaku2);
  // FlgButonType holds the interrupted command while the canvas waits for the line.
  EXPECT_EQ(c.FlgButonType, dtDraf);
}

// Code 2 walks a ring that 0 enters but never rejoins: after 11 comes 9 again. Codes 1 and 3
// toggle from the current value instead. The byte lives in the panel, so each step starts from
// what the last one left.
TEST_F(CommandActionsTest, RightClicksStepTheLineTypeOrReachTheFirstOpenPanel) {
  w->Actions[8]->trigger();
  log.clear();
  w->DispatchRightClick(2);  // 0 -> 9 -> 8 -> 10 -> 11 -> 9
  w->DispatchRightClick(2);
  w->DispatchRightClick(2);
  w->DispatchRightClick(2);
  w->DispatchRightClick(2);
  w->DispatchRightClick(1);  // 9 -> 0
  w->DispatchRightClick(3);  // 0 -> 7
  EXPECT_EQ(log, (std::vector<QString>{"Wsen_type 9", "Wsen_type 8", "Wsen_type 10", "Wsen_type 11",
                                       "Wsen_type 9", "Wsen_type 0", "Wsen_type 7"}));
  // The rectangle panel answers code 1 only while it waits for a fixed size.
  w->Actions[9]->trigger();
  log.clear();
  canvas().SwitchCommand(dtDraf, Keep::Everything);
  w->DispatchRightClick(1);
  canvas().SwitchCommand(dtBoxsunpo, Keep::Everything);
  w->DispatchRightClick(1);
  EXPECT_EQ(log, (std::vector<QString>{"kiten_r_hen 1"}));
}

// The layer's entry is at group * 16 + layer and "02 " names command 2, the rectangle. That
// command's own group setting must not apply here, or the click on layer 6 of group 0 would end up
// in group 4.
TEST_F(CommandActionsTest, ALayersSwitchCommandStartsItsCommandAndKeepsTheClickedLayer) {
  settings().layerCommands.command[0 * 16 + 6] = QStringLiteral("02 ");
  settings().layerCommands.groupCode[1] = 5;  // the rectangle's own entry would move to group 4
  // Cells are 23 pixels wide, so x = 6 * 23 + 10 = 148 falls inside the cell of layer 6.
  test::Click(w->Leiya1, QPoint(6 * 23 + 10, 10), Qt::RightButton);
  EXPECT_EQ(canvas().FWriteReiya_No(), 6);
  EXPECT_NE(w->MyFrame[1], nullptr);
  EXPECT_EQ(canvas().FWriteGrupe_No(), 0);
  EXPECT_FALSE(w->LGButtonHan);
  // While a range highlight is shown the click changes neither pen nor command.
  w->CloseCommandPanels(true);
  canvas().FHaniAka_Cyu = true;
  test::Click(w->Leiya1, QPoint(6 * 23 + 10, 10), Qt::RightButton);
  EXPECT_EQ(w->OpenPanel(), nullptr);
}

TEST_F(CommandActionsTest, BarShowsTheWritePositionAndContentOfALoadedDrawing) {
  KELVO_REQUIRE_SAMPLES();
  const QString file = test::SamplePath(QStringLiteral("jww"));
  QDir folder(file);
  const QStringList names = folder.entryList({QStringLiteral("*.jww")}, QDir::Files);
  ASSERT_FALSE(names.isEmpty());
  ASSERT_TRUE(w->OpenDrawingFile(folder.filePath(names.first())));
  const Drawing& d = canvas().drawing();
  EXPECT_EQ(w->Leiya1->FRG_ban, d.FWriteGrupe_No);
  EXPECT_EQ(w->Leiya1->FR_ban[d.FWriteGrupe_No], d.FWriteReiya_No);
  // Counts the entries that are not zero, since two tables of nothing but zeros would also be
  // equal.
  int marked = 0;
  for (int g = 0; g < 16; ++g)
    for (int e = 0; e <= 16; ++e) {
      // Each group has 17 entries, 0 to 16, one more than its 16 layers, and LeysonIndex finds the
      // same entry in the drawing's flat array.
      EXPECT_EQ(w->Leiya1->leyson[g][e], d.store.Fleyson[LeysonIndex(g, e)]);
      marked += w->Leiya1->leyson[g][e] != 0;
    }
  EXPECT_GT(marked, 0);
  // The group is shown as one hexadecimal digit, so group 10 reads "[A]".
  EXPECT_EQ(w->GLview1->text(), QStringLiteral("[%1]").arg(QChar(u"0123456789ABCDEF"[d.FWriteGrupe_No])));
}

// Registration 2 belongs to Actions[69] and, counted from 0, to RecallItems[1]. The test registers
// a state, changes its parts, and recalls it once by the action and once by the menu item.
TEST_F(CommandActionsTest, RegistrationBringsBackStatesWritePositionAndHeldView) {
  TcadBox& c = canvas();
  w->Leiya1->zokuseihenko(3, 12);
  c.FWriteGrupe_No() = 3;
  c.FWriteReiya_No() = 12;
  w->Leiya1->LCheck[3 * 16 + 4] = OON1;
  w->Leiya1->read_hen();
  c.MyDraw1().FRead_Check[3 * 16 + 4] = 1;
  c.FGrupe_Scale()[3] = 50;
  w->koteiSpeedButton->setChecked(true);
  c.H_bairitu = 2.5;
  c.H_Left_x = 10;
  c.H_Right_x = 110;
  w->N111Click(2);
  EXPECT_TRUE(w->Actions[69]->isEnabled());
  EXPECT_TRUE(w->RecallItems[1]->isChecked());

  // Everything moves on, then the registration comes back.
  w->Leiya1->zokuseihenko(0, 0);
  // Each value is moved away from the registered one, so a part the recall left out would keep its
  // new value and fail below.
  c.FWriteGrupe_No() = 0;
  c.FWriteReiya_No() = 0;
  w->Leiya1->LCheck[3 * 16 + 4] = OON2;
  c.H_bairitu = 7;
  w->koteiSpeedButton->setChecked(false);
  w->Actions[69]->trigger();
  EXPECT_EQ(c.FWriteGrupe_No(), 3);
  EXPECT_EQ(c.FWriteReiya_No(), 12);
  EXPECT_EQ(w->Leiya1->FRG_ban, 3);
  EXPECT_EQ(w->Leiya1->LCheck[3 * 16 + 4], OON1);
  EXPECT_EQ(c.MyDraw1().FRead_Check[3 * 16 + 4], 1);
  EXPECT_EQ(w->ScaleBox1->Anser, 50);
  EXPECT_EQ(c.H_bairitu, 2.5);
  EXPECT_TRUE(w->koteiSpeedButton->isChecked());
  EXPECT_TRUE(c.FView_hani_Kotei);
  EXPECT_EQ(w->GLview1->text(), QStringLiteral("[3]"));
  // The menu item recalls too, and choosing it leaves its check alone.
  c.FWriteGrupe_No() = 1;
  w->RecallItems[1]->trigger();
  EXPECT_EQ(c.FWriteGrupe_No(), 3);
  EXPECT_TRUE(w->RecallItems[1]->isChecked());

  // Cleared: the action cannot run, and called anyway the unchecked item stops it.
  w->N71Click();
  EXPECT_FALSE(w->Actions[69]->isEnabled());
  c.FWriteGrupe_No() = 1;
  w->N112Click(2);
  EXPECT_EQ(c.FWriteGrupe_No(), 1);
}

// Coordinates are multiplied by the old scale over the new one. From 100 to 50 the factor is 2, so
// x1 goes from 10 to 20 and y2 from 40 to 80; from 50 to 25 it is 2 again and x1 becomes 40.
TEST_F(CommandActionsTest, ScaleBoxRescalesTheWriteGroupOnlyForANewScale) {
  TcadBox& c = canvas();
  Rdata line{};
  line.ztyp = DrSen;
  line.x1 = 10, line.y1 = 20, line.x2 = 30, line.y2 = 40;
  line.glp = 0;
  line.col = line.typ = 1;
  c.MyDraw1().data_add(line);
  c.FGrupe_Scale()[0] = 100;
  // Differs from 100 by so little that it counts as the same scale; the line must stay exactly as
  // it was.
  w->ScaleBox1->Anser = 100.0000001;
  w->ScaleBox1Exit();
  EXPECT_EQ(c.MyDraw1().Fdata[0].x2, 30);
  w->ScaleBox1->Anser = 50;
  w->ScaleBox1Exit();
  EXPECT_EQ(c.FGrupe_Scale()[0], 50);
  EXPECT_DOUBLE_EQ(c.MyDraw1().Fdata[0].x1, 20);
  EXPECT_DOUBLE_EQ(c.MyDraw1().Fdata[0].y2, 80);
  // Typed into the box and entered: the scale 25 halves it again.
  w->ScaleBox1->setEditText(QString());
  w->ScaleBox1->setFocus();
  test::TypeText(w->ScaleBox1, QStringLiteral("25"));
  test::Enter(w->ScaleBox1);
  EXPECT_EQ(c.FGrupe_Scale()[0], 25);
  EXPECT_DOUBLE_EQ(c.MyDraw1().Fdata[0].x1, 40);
}

// A text's size is on the paper: whichever way the write group's scale changes, the text's end
// point is measured again, so that it reaches as far as its string on the paper, not as far as
// the rescale stretched it.
struct ScaleChangeRun {
  const char* way;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*change)(TFKelvo1& w, double scale);
};

const ScaleChangeRun kScaleChanges[] = {
    {"the scale box",
     [](TFKelvo1& w, double scale) {
       w.ScaleBox1->Anser = scale;
       w.ScaleBox1Exit();
     }},
    // A click on the group/layer bar leaves the change pending; the pointer entering the canvas
    // applies it.
    {"the layer bar, as the pointer enters the canvas",
     [](TFKelvo1& w, double scale) {
       w.ScaleBox1->Anser = scale;
       w.Leiya1->PaintBox_Sakuga = true;
       w.cadBox1Sakuga_Click();
     }},
};

// The starting point moves with the scale from (10, 20) to (20, 40), but the distance to the end
// point must stay as measured. Stretching alone would double it.
TEST_F(CommandActionsTest, AScaleChangeMeasuresTheTextsAgain) {
  for (const ScaleChangeRun& r : kScaleChanges) {
    SCOPED_TRACE(r.way);
    TcadBox& c = canvas();
    Tdrawinp& store = c.MyDraw1();
    store.Fdata.clear();
    // The previous round left the scale at 50, so it is put back for the next way of changing it.
    c.FGrupe_Scale()[0] = 100;
    c.FWriteGrupe_No() = 0;
    Rdata text{};
    text.ztyp = DrMozi;
    text.no = 3;
    text.mx1 = 10, text.my1 = 20;
    // Taken before the append, so it is the index the new string is about to get. Fdata is cleared
    // for each round but FStrList is not, so the index cannot be fixed at 0.
    text.s = static_cast<int32_t>(store.FStrList.size());
    store.FStrList.append(QStringLiteral("ABC"));
    store.data_add(text);
    c.Moziokosahen();
    const double length = store.Fdata[0].mx2 - store.Fdata[0].mx1;
    // With a length of zero the later comparison would hold even if the text were never measured.
    ASSERT_GT(length, 0);
    r.change(*w, 50);
    ASSERT_EQ(c.FGrupe_Scale()[0], 50);
    EXPECT_DOUBLE_EQ(store.Fdata[0].mx1, 20);
    EXPECT_DOUBLE_EQ(store.Fdata[0].mx2 - store.Fdata[0].mx1, length);
    EXPECT_DOUBLE_EQ(store.Fdata[0].my2, 40);
  }
}

// Adding lines does not update the bar's counts; the mouse-up does. It normally recounts only the
// write layer, here 5 of group 2, so layer 6 still reads 0. With something in FCopydata the whole
// group is recounted and layer 6 appears too.
TEST_F(CommandActionsTest, MouseUpRecountsTheWriteLayerOrWithACopyBufferTheWholeGroup) {
  TcadBox& c = canvas();
  Rdata line{};
  line.ztyp = DrSen;
  line.x2 = line.y2 = 10;
  line.glp = 2;
  line.lay = 5;
  line.col = line.typ = 1;
  c.MyDraw1().data_add(line);
  line.lay = 6;
  c.MyDraw1().data_add(line);
  c.FWriteGrupe_No() = 2;
  c.FWriteReiya_No() = 5;
  c.SwitchCommand(dtDraf, Keep::Everything);
  w->Leiya1->Paint();
  EXPECT_EQ(w->Leiya1->leyson[2][5], 0);
  w->cadBox1Mouse_up();
  EXPECT_EQ(w->Leiya1->leyson[2][5], 1);
  EXPECT_EQ(w->Leiya1->leyson[2][6], 0);  // only the write layer was recounted
  c.MyDraw1().FCopydata.push_back(line);
  w->cadBox1Mouse_up();
  EXPECT_EQ(w->Leiya1->leyson[2][6], 1);
  EXPECT_TRUE(w->Leiya1->LG_checkd);
}

}  // namespace
}  // namespace kelvo
