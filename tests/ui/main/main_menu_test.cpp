// The main menu against its designed tree, the dialog table through a recording factory, the
// shortcut keys driven with real key events (hook, "alt+" prefix, "Key_Set", the key dialog) and
// the whole-drawing commands of the menu.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "files/drawing_files.h"
#include "files/drawing_session.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/metafile_drawing.h"
#include "platform/inifile.h"
#include "settings/program_settings.h"
#include "support/metafile_records.h"
#include "support/qstring_print.h"
#include "ui/controls/layer_bar.h"
#include "ui/main/application_events.h"
#include "ui/main/key_settings_dialog.h"
#include "ui/main/menu_table.h"
#include "ui/panels/common/command_panel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QAbstractButton>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QSvgRenderer>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include "ui/main/test_elements.h"

#include <map>
#include <memory>

namespace kelvo {
namespace {

// The designed menu, written from the design: captions, order, separators and what each runs.
const char kExpectedMenu[] = R"([ ﾌｧｲﾙ ]
  新規作成 = Action43
  -
  ﾌｧｲﾙを開く = Open1Click
  ｽﾄｯｸﾃﾞ-ﾀ-を開く = Action49
  -
  上書保存 = Action48
  -
  名前をつけて保存 = N15Click
  -
  ﾍﾟｲﾝﾄ = Action2
  ﾍﾟｲﾝﾄ色変更 = Action65
  印刷 = Action18
  -
  コピー（メタファイル） = N78Click
  -
  外部変形 = Action57
  -
  終了 = Exit1Click
  -
  経歴のクリア = N80Click
[ 編集 ]
  複写 = Action10
  移動 = Action19
  ﾊﾟﾗﾒﾄﾘｯｸ変形 = Action53
  -
  ｸﾘｯﾌﾟﾎﾞ-ﾄﾞへｺﾋﾟ- = Action62
  -
  消去 = Action4
  線消・文字消 = Action14
  -
  線伸縮 = Action17
  ｺ-ﾅ- = Action41
  面取 = Action31
  -
  個別属性取得・変更 = Action3
  一括属性変更 = Action26
  -
  デ－タ－整理 = Action36
  グループレイヤ再整理 = N82Click
  文字列位置検索 = N66Click
  選択状態を解除 = N29Click
  前範囲保持データを削除 = N83Click
  -
  ｽﾄｯｸへ複写 = StockCopyAction
  ｽﾄｯｸ読込 = StockPasteAction
[ 作画 ]
  ／　線 = Action8
  □　四角 = Action9
  ○　円 = Action13
  △　多角形 = Action35
  曲線 = Action37
  接線 = Action34
  文字 = Action12
  文字特殊 = Action39
  -
  中心線・分割線 = Action11
  |→|　複線 = Action16
  寸法 = Action7
  画像 = Action23
  点 ↓ = Action25
  ﾊｯﾁ = Action28
  [図形]
    JW図形 = Action27
    Qz・変形図形 = Action33
  測定 = Action6
  求積 = Action32
  引出線 = Action40
  H = Action38
  建具 = Action58
[ 設定 ]
  基本設定 = Action5
  文字基点枠線設定 = Action64
  線種ﾋﾟｯﾁ設定 = Action29
  システム設定 = Action30
  寸法設定 = Action63
  包絡・裏線消設定 = Action45
  ｼｮ-ﾄｶｯﾄｷ-設定 = Action52
  ｸﾞﾙ-ﾌﾟﾚｲﾔ設定 = Action61
  軸角設定 = Action55
  ｸﾞﾘｯﾄﾞ設定 = Action44
  数値入力ﾎﾞｯｸｽ設定 = N76Click
[ 表示 ]
  ﾒｲﾝ作画編集ｺﾏﾝﾄﾞ = N33Click
  ｸﾞﾙ-ﾌﾟﾚｲﾔ表示ｺﾏﾝﾄﾞ = N35Click
  ｻﾌﾞ作画編集ｺﾏﾝﾄﾞ = Action47
  -
  ｸﾞﾙ-ﾌﾟ表示 = Action54
  ﾚｲﾔ表示 = Action73
  ｵﾌｾｯﾄ表示･解除 = Action56
  表示範囲固定 = Action15
  建電 = Action59
[外部]
  外部ﾌﾟﾛｸﾞﾗﾑを選択 = Action74
  外部ﾌﾟﾛｸﾞﾗﾑ再実行 = Action75
元に戻す = Action1
属性 = Action3
上書保存 = Action48
変形図 = Action76
Qz図 = Action77
JW図 = Action78
移1 = Action68
移2 = Action69
移3 = Action70
移4 = Action71
移5 = Action72
[ヘルプ]
  ヘルプ = N62Click
  バージョン情報 = About1Click
)";

// A panel with a text box, standing for any command panel.
class EditPanel : public CommandPanel {
 public:
  EditPanel(int slot, PanelHost& h, std::vector<int>& made) : CommandPanel(h), edit(new QLineEdit(this)) {
    made.push_back(slot);
  }
  QLineEdit* edit;
};

class MainMenuTest : public testing::Test {
 protected:
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  std::unique_ptr<TFKelvo1> w;
  std::vector<int> made;  // slots of the panels made, in order
  std::vector<Qt::MouseButton> clicks;

  void SetUp() override { Start(); }
  void Start() {
    w.reset();
    w = std::make_unique<TFKelvo1>(StartOptions{dir.filePath("kelvo"), {}});
    w->panelBuilt = [](int) { return true; };
    w->makePanel = [this](int slot, PanelHost& h) { return new EditPanel(slot, h, made); };
    w->clickAtPointer = [this](Qt::MouseButton b) { clicks.push_back(b); };
    w->UpdateActionAvailability();
    w->resize(1000, 700);
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  }
  void TearDown() override { w.reset(); }
  void WriteIni(const QString& text) {
    QFile f(dir.filePath("kelvo.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
  }
  // The shortcuts of ActionN in Qt's portable form, joined with blanks.
  QString Keys(int n) const {
    QStringList out;
    for (const QKeySequence& k : w->Actions[n]->shortcuts()) out.append(k.toString(QKeySequence::PortableText));
    return out.join(QLatin1Char(' '));
  }
  // The canvas, holding the focus as after a click on it.
  QWidget* Focus() const {
    w->cadBox1->setFocus();
    return w->cadBox1;
  }
  EditPanel* Open(int slot) const { return static_cast<EditPanel*>(w->MyFrame[slot]); }
};

TEST_F(MainMenuTest, RuntimeMenuEqualsTheDesignedTree) {
  EXPECT_EQ(DumpMenuBar(*w->menuBar()), QString::fromUtf8(kExpectedMenu));
  // The recent files follow the file menu's last item.
  const QString a = dir.filePath("a.kdv");
  w->FileNameKeep1.SetFileName(a);
  EXPECT_TRUE(DumpMenuBar(*w->menuBar()).contains(QStringLiteral("  経歴のクリア = N80Click\n  -\n  recent: ") + a + "\n[ 編集 ]"));
}

TEST_F(MainMenuTest, MenuItemsShareTheirActionsStateAndHints) {
  QAction* viewHold = nullptr;
  for (QAction* m : w->menuBar()->actions())
    if (m->text() == QStringLiteral("属性")) {
      EXPECT_EQ(m->isEnabled(), w->Actions[3]->isEnabled());
      m->hover();
      // The hint follows the drawing's name, which stays in the title.
      EXPECT_EQ(w->windowTitle(), QStringLiteral("Kelvo32 - 要素を左ｸﾘｯｸ「属性取得」　　要素を右ｸﾘｯｸ「属性変更」"));
    }
  (void)viewHold;
  // External programs run now that their answer is read: their item follows the action.
  const QString dump = DumpMenuBar(*w->menuBar());
  for (QAction* m : w->menuBar()->actions()) {
    if (!m->menu()) continue;
    for (QAction* a : m->menu()->actions())
      if (a->property("Runs").toString() == QStringLiteral("Action74")) { EXPECT_EQ(a->isEnabled(), w->Actions[74]->isEnabled()); }
  }
}

TEST_F(MainMenuTest, ViewTogglesHideTheToolColumnAndTheBottomStrip) {
  ASSERT_NE(w->N33, nullptr);
  EXPECT_TRUE(w->N33->isChecked());
  w->N33->trigger();
  EXPECT_FALSE(w->N33->isChecked());
  EXPECT_TRUE(w->Panel3->isHidden());
  ASSERT_FALSE(made.empty());
  EXPECT_EQ(made.back(), 15);  // the file panel opened
  made.clear();
  w->N33->trigger();
  EXPECT_TRUE(w->N33->isChecked());
  EXPECT_FALSE(w->Panel3->isHidden());
  EXPECT_EQ(made, std::vector<int>{15});  // and restarted
  w->N35->trigger();
  EXPECT_TRUE(w->Panel2->isHidden());
  w->N35->trigger();
  EXPECT_FALSE(w->Panel2->isHidden());
}

// A dialog that records where it was shown and closes itself.
struct Shown {
  MenuDialogId id;
  QPoint at;
  bool modal;
};

class RecordingDialog : public QDialog {
 public:
  RecordingDialog(MenuDialogId id, QWidget* parent, std::vector<Shown>& log) : QDialog(parent), id_(id), log_(log) {
    resize(200, 120);
  }

 protected:
  void showEvent(QShowEvent* e) override {
    QDialog::showEvent(e);
    log_.push_back({id_, pos(), isModal()});
    if (isModal()) QTimer::singleShot(0, this, &QDialog::accept);
  }

 private:
  MenuDialogId id_;
  std::vector<Shown>& log_;
};

TEST_F(MainMenuTest, EveryDialogOfTheTableOpensAtItsPositionWithItsSteps) {
  std::vector<Shown> log;
  w->dialogBuilt = [](MenuDialogId) { return true; };
  w->makeDialog = [&log](MenuDialogId id, TFKelvo1& win) { return new RecordingDialog(id, &win, log); };
  w->UpdateActionAvailability();
  w->move(40, 30);
  QApplication::processEvents();
  const QRect f = w->frameGeometry();
  const int L = f.left(), T = f.top(), W = f.width();
  const int tools = w->Panel3->width();
  const QPoint canvas = w->cadBox1->mapToGlobal(QPoint(0, 0));
  struct Case {
    MenuDialogId id;
    std::function<void()> open;
    std::optional<QPoint> at;
    bool modal;
  };
  const auto action = [this](int n) { return [this, n] { w->Actions[n]->trigger(); }; };
  const std::vector<Case> cases = {
      // "基本設定", "ﾍﾟｲﾝﾄ色変更" and "線ﾋﾟｯﾁ設定" open the settings helper's dialogs on their own.
      {MenuDialogId::Backset, action(30), QPoint(L + 100, T + 80), true},
      {MenuDialogId::Grid, action(44), std::nullopt, true},
      {MenuDialogId::Hensyu, action(45), QPoint(L + W / 4, T + 80), true},
      {MenuDialogId::Key, action(52), QPoint(L + W / 4, T + 80), true},
      {MenuDialogId::Zikukaku, action(55), QPoint(L + W / 2 - 150, T + 80), true},
      {MenuDialogId::Setei2, action(61), QPoint(L + tools + 10, T + 80), true},
      {MenuDialogId::SunpoSet, action(63), QPoint(L + W / 4, T + 80), true},
      {MenuDialogId::MoziSet, action(64), QPoint(L + W / 4, T + 80), true},
      {MenuDialogId::About, [this] { w->About1Click(); }, QPoint(L + W / 4, T + 100), true},
      {MenuDialogId::Cmblst, [this] { w->N76Click(); }, QPoint(L + W / 2 - 100, T + 80), true},
      {MenuDialogId::Kensa, [this] { w->N66Click(); }, QPoint(L + tools + 10, T + 90), false},
      {MenuDialogId::Mquick, action(47), canvas + QPoint(0, 60), false},
  };
  for (const Case& c : cases) {
    log.clear();
    c.open();
    ASSERT_EQ(log.size(), 1u) << static_cast<int>(c.id);
    EXPECT_EQ(log[0].id, c.id);
    EXPECT_EQ(log[0].modal, c.modal) << static_cast<int>(c.id);
    if (c.at) { EXPECT_EQ(log[0].at, *c.at) << static_cast<int>(c.id); }
  }
  // The tool windows: one search window at a time; the floating bar's action toggles it.
  EXPECT_NE(w->Fkensa1, nullptr);
  log.clear();
  w->N66Click();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(w->Actions[47]->isChecked());
  w->Actions[47]->trigger();
  EXPECT_EQ(w->mquick2, nullptr);
  EXPECT_FALSE(w->Actions[47]->isChecked());
  w->Fkensa1->close();
  QApplication::processEvents();
  EXPECT_EQ(w->Fkensa1, nullptr);

  // After the edit settings the envelope switch is kept for the panels' close.
  w->canvas_->core().FHorakuHanDel = true;
  w->Actions[45]->trigger();
  EXPECT_TRUE(w->DHorakuHanDel);
}

TEST_F(MainMenuTest, DialogsStillToComeStayDisabled) {
  for (const MenuDialogRow& row : MenuDialogTable()) {
    if (row.action == 0) continue;
    EXPECT_EQ(w->Actions[row.action]->isEnabled(), MenuDialogBuilt(row.id) || TFKelvo1::SettingsHookAction(row.action))
        << row.className;
  }
  EXPECT_TRUE(w->Actions[52]->isEnabled());
  EXPECT_TRUE(w->Actions[74]->isEnabled());
  EXPECT_FALSE(w->Actions[75]->isEnabled());  // no program chosen yet
}

TEST_F(MainMenuTest, HelpShowsItsTwoLinesJoinedByLineFeedAndReturn) {
  w->N62Click();
  ASSERT_EQ(shown->shown.size(), 1);
  EXPECT_EQ(shown->shown[0].toUtf8(),
            QByteArray("現在はヘルプファイルは有りません。\n\rKelvoのHPの気ままに解説をご覧ください。"));
}

TEST_F(MainMenuTest, StepPromptsShowInTheCaptionAndEscapedErrorsInABox) {
  emit w->canvas_->hintChanged(QStringLiteral("  1点目指示    [左クリック：（自由）  右クリック：（点読取り）]"));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Kelvo32 -   1点目指示    [左クリック：（自由）  右クリック：（点読取り）]"));
  emit w->canvas_->hintChanged(QStringLiteral("|書込み線色・線種"));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Kelvo32 - 書込み線色・線種"));
  // A named drawing keeps its name beside the prompt.
  w->session.SaveFileName = dir.filePath("house.kdv");
  emit w->canvas_->hintChanged(QStringLiteral("|書込み線色・線種"));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("house.kdv - 書込み線色・線種"));
  EXPECT_FALSE(DeliverShowingException([]() -> bool { throw std::runtime_error("broken step"); }));
  EXPECT_TRUE(DeliverShowingException([] { return true; }));
  EXPECT_EQ(shown->shown, QStringList{"broken step"});
}

// ---- Shortcut keys ----------------------------------------------------------------------------

TEST_F(MainMenuTest, EscRestartsTheFirstCheckedCommandOrIsConsumed) {
  // The program starts with "ﾌｧｲﾙ" checked: Esc opens the file panel again.
  QTest::keyClick(Focus(), Qt::Key_Escape);
  EXPECT_EQ(made, std::vector<int>{15});
  made.clear();
  QTest::keyClick(Focus(), Qt::Key_L);
  EXPECT_EQ(made, std::vector<int>{2});
  EditPanel* first = Open(2);
  QTest::keyClick(Focus(), Qt::Key_Escape);
  EXPECT_EQ(made, (std::vector<int>{2, 2}));
  QApplication::processEvents();
  EXPECT_NE(Open(2), first);  // a new line panel
  // F1 and F2 click at the pointer instead of running the paint and settings actions.
  QTest::keyClick(Focus(), Qt::Key_F1);
  QTest::keyClick(Focus(), Qt::Key_F2);
  EXPECT_EQ(clicks, (std::vector<Qt::MouseButton>{Qt::LeftButton, Qt::RightButton}));
  EXPECT_EQ(made, (std::vector<int>{2, 2}));
}

// The menu bar's item (top level or in a menu) that runs `runs`: an item of its own names what
// it runs, an action shown as it is carries its own name.
QAction* MenuItemRunning(QMenuBar& bar, const QString& runs, bool topLevel) {
  const auto running = [&runs](const QAction* a) {
    const QVariant named = a->property("Runs");
    return (named.isValid() ? named.toString() : a->objectName()) == runs;
  };
  for (QAction* m : bar.actions()) {
    if (topLevel && !m->menu() && running(m)) return m;
    if (!topLevel && m->menu())
      for (QAction* a : m->menu()->actions())
        if (running(a)) return a;
  }
  return nullptr;
}

TEST_F(MainMenuTest, F5StartsAttributeReadingInsideTheRunningCommand) {
  QTest::keyClick(Focus(), Qt::Key_L);
  TcadBox& c = w->canvas_->core();
  const Sbuttontype running = c.FButonType;
  ASSERT_NE(running, dtzokusei);
  QTest::keyClick(Focus(), Qt::Key_F5);
  EXPECT_EQ(c.FButonType, dtzokusei);
  EXPECT_EQ(c.FlgButonType, running);  // the command it returns to
  EXPECT_EQ(made, std::vector<int>{2});  // no panel of its own: the line panel stays
  // The menu bar's "属性" runs it as well.
  QTest::keyClick(Focus(), Qt::Key_Escape);
  ASSERT_NE(c.FButonType, dtzokusei);
  QAction* item = MenuItemRunning(*w->menuBar(), QStringLiteral("Action3"), true);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isEnabled());
  item->trigger();
  EXPECT_EQ(c.FButonType, dtzokusei);
}

TEST_F(MainMenuTest, F3TheMenuAndTheButtonSwitchTheHeldViewInStep) {
  TcadBox& c = w->canvas_->core();
  QAction* item = MenuItemRunning(*w->menuBar(), QStringLiteral("Action15"), false);
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->isEnabled());
  const auto expectHeld = [&](bool on, const char* how) {
    EXPECT_EQ(w->Actions[15]->isChecked(), on) << how;
    EXPECT_EQ(item->isChecked(), on) << how;
    EXPECT_EQ(w->koteiSpeedButton->isChecked(), on) << how;
    EXPECT_EQ(c.FView_hani_Kotei, on) << how;
  };
  // Switching on keeps the held view the last zoom stored.
  c.H_bairitu = 3;
  QTest::keyClick(Focus(), Qt::Key_F3);
  expectHeld(true, "F3 on");
  EXPECT_EQ(c.H_bairitu, 3);
  // Switching off stores the view shown as the held view.
  const double shown = c.Fbairitu;
  QTest::keyClick(Focus(), Qt::Key_F3);
  expectHeld(false, "F3 off");
  EXPECT_EQ(c.H_bairitu, shown);
  QTest::mouseClick(w->koteiSpeedButton, Qt::LeftButton, {}, QPoint(4, 4));
  expectHeld(true, "button on");
  item->trigger();
  expectHeld(false, "menu off");
  item->trigger();
  expectHeld(true, "menu on");
  QTest::mouseClick(w->koteiSpeedButton, Qt::LeftButton, {}, QPoint(4, 4));
  expectHeld(false, "button off");
}

TEST_F(MainMenuTest, ALetterTypedIntoAPanelEditReachesTheEdit) {
  w->Actions[8]->trigger();
  EditPanel* p = Open(2);
  ASSERT_NE(p, nullptr);
  p->edit->setFocus();
  QApplication::processEvents();
  QTest::keyClicks(p->edit, QStringLiteral("BL"));
  EXPECT_EQ(p->edit->text(), QStringLiteral("BL"));
  EXPECT_EQ(made, std::vector<int>{2});
  // With Ctrl the key is a shortcut again.
  QTest::keyClick(p->edit, Qt::Key_T, Qt::ControlModifier);
  EXPECT_EQ(made, (std::vector<int>{2, 24}));
}

TEST_F(MainMenuTest, TextCommandMovesEveryShortcutOntoAltAndBack) {
  EXPECT_EQ(Keys(8), QStringLiteral("L"));
  QTest::keyClick(Focus(), Qt::Key_A);  // the text command
  ASSERT_EQ(made, std::vector<int>{4});
  EXPECT_TRUE(w->MozikaHan);
  EXPECT_EQ(w->ShortcutNames[8], QStringList{"alt+L"});
  EXPECT_EQ(w->ShortcutNames[14], QStringList{"alt+CTRL+D"});
  EXPECT_EQ(Keys(8), QStringLiteral("Alt+L"));
  // A function key types nothing into the box: it keeps its own key.
  EXPECT_EQ(Keys(1), QStringLiteral("F4"));
  EXPECT_EQ(w->ShortcutNames[1], QStringList{"F4"});
  // L alone goes to the text box; Alt+L starts the line command and the prefix goes.
  Open(4)->edit->setFocus();
  QTest::keyClick(Open(4)->edit, Qt::Key_L);
  EXPECT_EQ(Open(4)->edit->text(), QStringLiteral("l"));
  QTest::keyClick(Open(4)->edit, Qt::Key_L, Qt::AltModifier);
  EXPECT_EQ(made.back(), 2);
  EXPECT_FALSE(w->MozikaHan);
  EXPECT_EQ(w->ShortcutNames[8], QStringList{"L"});
  EXPECT_EQ(w->ShortcutNames[14], QStringList{"CTRL+D"});  // never cut blindly
  EXPECT_EQ(w->ShortcutNames[1], QStringList{"F4"});
  QTest::keyClick(Focus(), Qt::Key_B);
  EXPECT_EQ(made.back(), 1);
}

TEST_F(MainMenuTest, StripAltShortcutsOnlyWhenTheTextPanelIsClosed) {
  w->Actions[12]->trigger();
  ASSERT_TRUE(w->MozikaHan);
  w->StripAltShortcuts();
  EXPECT_TRUE(w->MozikaHan);  // the text panel is open
  w->CloseCommandPanels(true);
  w->StripAltShortcuts();
  EXPECT_FALSE(w->MozikaHan);
  EXPECT_EQ(w->ShortcutNames[4], QStringList{"D"});
}

struct KeySetCase {
  const char* name;
  const char* section;
  std::map<int, QStringList> names;  // ActionN -> names (actions not listed: none)
};

class KeySetTest : public MainMenuTest, public testing::WithParamInterface<KeySetCase> {};

TEST_P(KeySetTest, SectionGivesTheActionsTheirKeys) {
  WriteIni(QString::fromUtf8(GetParam().section));
  Start();
  for (const ActionSpec& a : ActionTable()) {
    const auto it = GetParam().names.find(a.number);
    EXPECT_EQ(w->ShortcutNames[a.number], it == GetParam().names.end() ? QStringList() : it->second)
        << a.number;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, KeySetTest,
    testing::Values(
        KeySetCase{"OneKeyGoesToEveryActionOfTheNumber", "[Key_Set]\n1=,6,W\nKTotal=1\n", {{16, {"W"}}, {51, {"W"}}}},
        KeySetCase{"TwelveKeysKeepNine",
                   "[Key_Set]\n1=,1,A,B,C,D,E,F,G,H,I,J,K,L\nKTotal=1\n",
                   {{8, {"A", "B", "C", "D", "E", "F", "G", "H", "I"}}}},
        KeySetCase{"AHugeTotalReadsOnlyThePresentLines", "[Key_Set]\n2=,1,L\nKTotal=2000000000\n", {{8, {"L"}}}},
        KeySetCase{"TotalZeroLeavesNoShortcuts", "[Key_Set]\nKTotal=0\n1=,1,L\n", {}},
        KeySetCase{"LinesStopAtTheTotalAndAtAGap",
                   "[Key_Set]\n1=,4,A, CTRL+A\n2=,20,D,,X\n3=,1,L\nKTotal=2\n",
                   {{12, {"A", "CTRL+A"}}, {4, {"D"}}}},
        KeySetCase{"UnknownNumbersAndNamesAreIgnored",
                   "[Key_Set]\n1=,99,Q\n2=,x,W\n3=,2,B,NOKEY\nKTotal=3\n", {{9, {"B", "NOKEY"}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, UnknownKeyNameIsIgnoredAndTheOthersStillWork) {
  WriteIni(QStringLiteral("[Key_Set]\n1=,2,NOKEY,B\nKTotal=1\n"));
  Start();
  EXPECT_EQ(Keys(9), QStringLiteral("B"));
  QTest::keyClick(Focus(), Qt::Key_B);
  EXPECT_EQ(made, std::vector<int>{1});
}

TEST_F(MainMenuTest, KeyDialogDefaultsAndOkWriteKeySetThatReadsBack) {
  auto* owned = new TFkey1(*w);  // freed with the window
  TFkey1& dialog = *owned;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ｷ-設定"));
  const KeyGrid shownAtOpen = dialog.Grid();
  EXPECT_EQ(shownAtOpen.plain[11], QStringLiteral("01 線"));    // L
  EXPECT_EQ(shownAtOpen.ctrl[3], QStringLiteral("19 線文字消"));  // Ctrl+D
  EXPECT_EQ(shownAtOpen.fkeys[3], QStringLiteral("63 Back"));   // F4
  EXPECT_EQ(shownAtOpen.fkeys[0], kLeftClickLabel);
  dialog.Button2Click();
  EXPECT_TRUE(dialog.Grid().plain[11].isEmpty());
  dialog.Button1Click();
  dialog.Button4Click();
  EXPECT_EQ(w->ShortcutNames[58], QStringList{"CTRL+C"});
  EXPECT_EQ(w->ShortcutNames[35], QStringList{"CTRL+T"});
  EXPECT_EQ(w->ShortcutNames[16], QStringList{"W"});
  EXPECT_EQ(w->ShortcutNames[51], QStringList{"W"});
  EXPECT_EQ(w->ShortcutNames[15], QStringList{"F3"});
  EXPECT_EQ(w->ShortcutNames[2], QStringList());  // F1 belongs to the click
  const MemIniFile ini(dir.filePath("kelvo.ini"));
  EXPECT_EQ(ini.ReadString("Key_Set", "1", ""), QStringLiteral(",60"));  // Action2, list place 0
  EXPECT_EQ(ini.ReadString("Key_Set", "2", ""), QStringLiteral(",61"));
  EXPECT_EQ(ini.ReadString("Key_Set", "3", ""), QStringLiteral(",5,S"));  // Action7
  EXPECT_EQ(ini.ReadString("Key_Set", "4", ""), QStringLiteral(",1,L"));  // Action8
  EXPECT_EQ(ini.ReadSection("Key_Set").last(), QStringLiteral("KTotal"));
  // A new start reads the same shortcuts back.
  std::array<QStringList, kActionCount + 1> before = w->ShortcutNames;
  Start();
  for (int n = 1; n <= kActionCount; ++n) EXPECT_EQ(w->ShortcutNames[n], before[n]) << n;
  EXPECT_EQ(Keys(58), QStringLiteral("Ctrl+C"));
}

TEST_F(MainMenuTest, KeyDialogIsRefusedWhileTheTextCommandRuns) {
  std::vector<Shown> log;
  w->makeDialog = [&log](MenuDialogId id, TFKelvo1& win) { return new RecordingDialog(id, &win, log); };
  w->Actions[12]->trigger();
  w->Actions[52]->trigger();
  EXPECT_TRUE(log.empty());
  ASSERT_EQ(shown->shown.size(), 1);
  EXPECT_EQ(shown->shown[0], QStringLiteral("文字ｺﾏﾝﾄﾞ時にｷ-ｶｽﾀﾏｲｽﾞはできません！\n\r他のｺﾏﾝﾄに変更して再度行ってください。ﾞ"));
}

TEST_F(MainMenuTest, DrawingGoesToTheClipboardAsAMetafileBlackWhenAsked) {
  ScopedMemoryClipboard clip;
  TcadBox& c = w->canvas_->core();
  c.MyDraw1().data_add(test::Line(20, 100, 200, 100, 2));
  c.Pen_color()[2] = 0x00C080;  // a colour that is not white, which the copy would turn black
  c.ZoomToBox(0, 250, 250, 0);
  QApplication::processEvents();
  const int y = c.WorldToPixelY(100);
  struct Case {
    MsgAnswer answer;
    bool standard;
  };
  for (const Case k : {Case{MsgAnswer::Yes, false}, Case{MsgAnswer::No, false}, Case{MsgAnswer::No, true}}) {
    shown->answers = {k.answer};
    if (k.standard) w->Actions[62]->trigger();
    else w->N78Click();
    EXPECT_EQ(shown->shown.last(), QStringLiteral("線文字を黒色で出力しますか？"));
    if (k.standard) {
      const test::WmfFile f = test::ReadWmf(clip->formats.value(QStringLiteral("image/wmf")));
      ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
      EXPECT_EQ(f.box.size(), w->cadBox1->size());
      ASSERT_EQ(f.Of(test::kWmfLineTo).size(), 1u);
      EXPECT_EQ(f.Of(test::kWmfLineTo)[0].S(6), y);
      EXPECT_FALSE(clip->formats.contains(QStringLiteral("image/emf")));
    } else {
      const test::EmfFile f = test::ReadEmf(clip->formats.value(QStringLiteral("image/emf")));
      ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
      EXPECT_EQ(f.records[0].I(16), w->cadBox1->width() - 1);
      EXPECT_EQ(f.records[0].I(20), w->cadBox1->height() - 1);
      ASSERT_FALSE(f.Of(test::kEmrCreatePen).empty());
      EXPECT_EQ(f.Of(test::kEmrCreatePen).back().U(24), k.answer == MsgAnswer::Yes ? 0u : c.Pen_color()[2]);
      ASSERT_EQ(f.Of(test::kEmrLineTo).size(), 1u);
      EXPECT_EQ(f.Of(test::kEmrLineTo)[0].I(12), y);
    }
    EXPECT_TRUE(clip->formats.value(QStringLiteral("image/svg+xml")).contains("<svg"));
    QImage png;
    ASSERT_TRUE(png.loadFromData(clip->formats.value(QStringLiteral("image/png")), "PNG"));
    EXPECT_EQ(png.size(), w->cadBox1->size());
  }
  EXPECT_TRUE(w->Actions[62]->isEnabled());
  // A clipboard that cannot be written says so.
  clip->failWrites = true;
  shown->answers = {MsgAnswer::No};
  w->N78Click();
  EXPECT_EQ(shown->shown.last(), QStringLiteral("クリップボードに書き込めません。"));
}

// The copied view's circles reach a reader: their boxes are written top-down, and libemf2svg
// draws the circle rather than dropping it for a negative radius.
TEST_F(MainMenuTest, CopiedViewMetafileKeepsItsCircles) {
  ScopedMemoryClipboard clip;
  TcadBox& c = w->canvas_->core();
  Rdata e;
  e.ztyp = Dren;
  e.col = 2, e.typ = 1;
  e.ex1 = 100, e.ey1 = 100, e.r = 50, e.henpei = 1;
  e.kaisikaku = 0, e.syurokaku = 360;
  c.MyDraw1().data_add(e);
  Rdata arc = e;
  arc.ex1 = 200, arc.r = 20, arc.syurokaku = 180;
  c.MyDraw1().data_add(arc);
  c.ZoomToBox(0, 250, 250, 0);
  QApplication::processEvents();
  shown->answers = {MsgAnswer::Yes};
  w->N78Click();
  const QByteArray emf = clip->formats.value(QStringLiteral("image/emf"));
  const test::EmfFile f = test::ReadEmf(emf);
  ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
  for (const test::EmfRecord& r : f.records) {
    if (r.type != test::kEmrEllipse && r.type != test::kEmrArc) continue;
    EXPECT_LE(r.I(8), r.I(16));
    EXPECT_LE(r.I(12), r.I(20));
  }
  QString why;
  const QByteArray svg = MetafileToSvg(emf, &why);
  ASSERT_FALSE(svg.isEmpty()) << why.toStdString();
  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid());
  QImage image(w->cadBox1->size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    renderer.render(&p);
  }
  // The circle's leftmost and topmost points are inked (the copy is black on white).
  const auto inked = [&image](int x, int y) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (image.valid(x + dx, y + dy) && image.pixelColor(x + dx, y + dy).lightness() < 128) return true;
    return false;
  };
  EXPECT_TRUE(inked(c.WorldToPixelX(50), c.WorldToPixelY(100)));
  EXPECT_TRUE(inked(c.WorldToPixelX(100), c.WorldToPixelY(150)));
  EXPECT_FALSE(inked(c.WorldToPixelX(100), c.WorldToPixelY(100)));
}

// A right click on the group/layer bar chooses the write layer and nothing more: no menu of the
// tool bars (the window's own context menu) opens over it.
TEST_F(MainMenuTest, RightClickOnTheLayerBarOpensNoOtherMenu) {
  TcadBox& c = w->canvas_->core();
  QStringList popups;
  QTimer closer;
  closer.setInterval(0);
  QObject::connect(&closer, &QTimer::timeout, [&popups] {
    if (QWidget* p = QApplication::activePopupWidget()) {
      popups << QString::fromLatin1(p->metaObject()->className());
      p->close();
    }
  });
  closer.start();
  const QPoint at = w->Leiya1->mapTo(w.get(), QPoint(6 * 23 + 10, 10));
  QTest::mouseClick(w->windowHandle(), Qt::RightButton, {}, at);
  QApplication::processEvents();
  closer.stop();
  EXPECT_TRUE(popups.isEmpty()) << popups.join(' ').toStdString();
  EXPECT_EQ(c.FWriteReiya_No(), 6);
}

// Qt's own dialogs get Japanese buttons from Qt's translation.
TEST_F(MainMenuTest, QtsOwnButtonsSpeakJapanese) {
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
  QTranslator* t = InstallQtJapanese(*QCoreApplication::instance());
  ASSERT_NE(t, nullptr) << "Qt's translations (qt6-translations-l10n) are not installed";
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
  QCoreApplication::removeTranslator(t);
  delete t;
}

// Qt's print dialog in Japanese too where Qt's own file has no text: the page range's choice and
// the printer properties' tab.
TEST_F(MainMenuTest, QtsPrintDialogSpeaksJapanese) {
  QTranslator* t = InstallQtJapanese(*QCoreApplication::instance());
  ASSERT_NE(t, nullptr) << "Qt's translations (qt6-translations-l10n) are not installed";
  EXPECT_EQ(QCoreApplication::translate("QPrintPropertiesWidget", "Advanced"), QStringLiteral("詳細設定"));
  EXPECT_EQ(QCoreApplication::translate("QPrintSettingsOutput", "Pages"), QStringLiteral("ページ指定"));
  // Qt's own Japanese stays first, and texts of other classes stay as they are.
  EXPECT_EQ(QCoreApplication::translate("QPrintSettingsOutput", "Copies"), QStringLiteral("印刷部数"));
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Advanced"), QStringLiteral("Advanced"));
  {
    QPrinter printer;
    QPrintDialog dialog(&printer);
    const auto* pages = dialog.findChild<QAbstractButton*>(QStringLiteral("pagesRadioButton"));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->text(), QStringLiteral("ページ指定"));
  }
  QCoreApplication::removeTranslator(t);
  delete t;
}

// ---- New drawing --------------------------------------------------------------------------------

TEST_F(MainMenuTest, NewDrawingAsksOnlyWhenTheDrawingHasElements) {
  TcadBox& c = w->canvas_->core();
  c.FWriteGrupe_No() = 3;
  c.FWriteReiya_No() = 5;
  c.drawing().layerBar.LCheck[3 * 16 + 2] = 0;
  c.drawing().names.group[1] = QStringLiteral("plan");
  w->session.SaveFileName = dir.filePath("x.kdv");
  w->Actions[43]->trigger();
  EXPECT_TRUE(shown->shown.isEmpty());
  EXPECT_EQ(c.FWriteGrupe_No(), 0);
  EXPECT_EQ(c.FWriteReiya_No(), 0);
  EXPECT_EQ(c.drawing().layerBar.LCheck[3 * 16 + 2], 2);
  EXPECT_EQ(c.MyDraw1().FRead_Check[3 * 16 + 2], 2);
  EXPECT_EQ(c.drawing().names.group[1], QStringLiteral(" "));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Kelvo32"));  // the one untitled title
  EXPECT_TRUE(made.empty());  // the file panel is open from the start

  Rdata d;
  d.ztyp = DrSen;
  d.x2 = 10;
  c.MyDraw1().data_add(d);
  shown->answers = {MsgAnswer::Cancel};
  w->Actions[43]->trigger();
  ASSERT_EQ(shown->shown.size(), 1);
  EXPECT_EQ(shown->shown[0], QStringLiteral("現図面が破棄されますがよろしいですか？"));
  EXPECT_EQ(shown->buttonSets[0], MsgButtons::YesCancel);  // a yes-or-cancel question
  EXPECT_EQ(c.drawing().store.Fdata.size(), 1u);
  shown->answers = {MsgAnswer::Yes};
  w->Actions[43]->trigger();
  EXPECT_TRUE(c.drawing().store.Fdata.empty());
}

// The discard question comes only when the drawing holds changes not yet saved: not after an open,
// panel changes and pointer moves, nor after a save; a drawn element brings it back.
TEST_F(MainMenuTest, DiscardQuestionOnlyForUnsavedChanges) {
  const QString plan = dir.filePath("plan.kdv");
  {
    Drawing d;
    d.store.Filedata_add(test::Line(10, 20, 110, 20));
    d.store.Filedata_add(test::Line(0, 0, 70, 90));
    ASSERT_TRUE(SaveDrawing(plan, d).ok);
  }
  TcadBox& c = w->canvas_->core();
  ASSERT_TRUE(w->OpenDrawingFile(plan, true));
  EXPECT_TRUE(shown->shown.isEmpty());
  w->Actions[9]->trigger();
  w->Actions[24]->trigger();
  QTest::mouseMove(w->cadBox1, QPoint(200, 200));
  QTest::mouseMove(w->cadBox1, QPoint(220, 210));
  ASSERT_TRUE(w->OpenDrawingFile(plan, true));  // the same file again: nothing to lose
  EXPECT_TRUE(shown->shown.isEmpty());
  w->Actions[43]->trigger();  // a new drawing
  EXPECT_TRUE(shown->shown.isEmpty());
  EXPECT_TRUE(c.drawing().store.Fdata.empty());

  ASSERT_TRUE(w->OpenDrawingFile(plan, true));
  c.MyDraw1().data_add(test::Line(5, 5, 50, 5));
  shown->answers = {MsgAnswer::Cancel};
  EXPECT_FALSE(w->OpenDrawingFile(plan, true));
  ASSERT_EQ(shown->shown.size(), 1);
  EXPECT_EQ(shown->shown[0], QStringLiteral("現図面が破棄されますがよろしいですか？"));
  EXPECT_EQ(c.drawing().store.Fdata.size(), 3u);
  // Saved, the drawing can go without a question.
  shown->shown.clear();
  ASSERT_TRUE(w->Action48Execute());
  w->Actions[43]->trigger();
  EXPECT_TRUE(shown->shown.isEmpty());
  EXPECT_TRUE(c.drawing().store.Fdata.empty());
}

// Quitting asks whether to save only when the drawing changed: switching panels and moving the
// pointer over an opened drawing are no change, a new line is, and a save ends it.
TEST_F(MainMenuTest, CloseQuestionOnlyForUnsavedChanges) {
  const QString plan = dir.filePath("plan.kdv");
  {
    Drawing d;
    d.store.Filedata_add(test::Line(10, 20, 110, 20));
    ASSERT_TRUE(SaveDrawing(plan, d).ok);
  }
  const auto closes = [this] {
    QCloseEvent e;
    QCoreApplication::sendEvent(w.get(), &e);
    return e.isAccepted();
  };
  TcadBox& c = w->canvas_->core();
  ASSERT_TRUE(w->OpenDrawingFile(plan, true));
  w->Actions[9]->trigger();
  w->Actions[24]->trigger();
  QTest::mouseMove(w->cadBox1, QPoint(200, 200));
  EXPECT_TRUE(closes());
  EXPECT_TRUE(shown->shown.isEmpty());

  c.MyDraw1().data_add(test::Line(5, 5, 50, 5));
  shown->answers = {MsgAnswer::Cancel};
  EXPECT_FALSE(closes());
  ASSERT_EQ(shown->shown.size(), 1);
  EXPECT_EQ(shown->shown[0], QStringLiteral("現図面を保存しますか？"));

  shown->shown.clear();
  ASSERT_TRUE(w->Action48Execute());
  EXPECT_TRUE(closes());
  EXPECT_TRUE(shown->shown.isEmpty());
}

// A new drawing after a drawing with a comment starts without one, in the save dialog and in the
// backup alike.
TEST_F(MainMenuTest, NewDrawingStartsWithoutTheCommentOfTheFileBefore) {
  const QString plan = dir.filePath("noted.kdv");
  {
    Drawing d;
    d.JwFile_Koment = QStringLiteral("前の図面のコメント");
    d.store.Filedata_add(test::Line(10, 20, 110, 20));
    ASSERT_TRUE(SaveDrawing(plan, d).ok);
  }
  TcadBox& c = w->canvas_->core();
  ASSERT_TRUE(w->OpenDrawingFile(plan, true));
  ASSERT_EQ(c.drawing().JwFile_Koment, QStringLiteral("前の図面のコメント"));
  w->Actions[43]->trigger();
  c.MyDraw1().data_add(test::Line(0, 0, 10, 10));
  EXPECT_TRUE(c.drawing().JwFile_Koment.isEmpty());
  // The backup holds what the drawing holds.
  EXPECT_EQ(w->session.Timer1Timer(c.DrawingToSave(), dir.path()), kBackupDone);
  Drawing backup;
  ASSERT_TRUE(OpenDrawing(DrawingSession::BackupFileName(QString(), dir.path()), backup).ok);
  EXPECT_TRUE(backup.JwFile_Koment.isEmpty());
}

}  // namespace
}  // namespace kelvo
