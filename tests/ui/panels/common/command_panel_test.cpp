// The command panel's set-up on its first resize, its stored lists, and its notification hook
// living exactly as long as the panel, so that a notification posted before the panel closed
// never reaches it and the next mouse event finds the notifications already handled.
#include "ui/panels/common/command_panel.h"

#include "canvas/cad_box.h"
#include "settings/combo_list_store.h"
#include "support/qstring_print.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include "settings/program_settings.h"
#include "ui/controls/calc_keypad.h"
#include "ui/controls/value_box.h"

#include <gtest/gtest.h>

#include "ui/controls/widget_events.h"

#include <memory>
#include <vector>

namespace kelvo {
namespace {

using namespace panel_note;

// Tests the command panel with two derived panels on a minimal host. `TwoBoxPanel` logs the calls
// of the base class and covers set-up, stored lists, message delivery and the wheel's entry point.
// `ThreeModePanel` has real mode buttons and a value box, and covers how a step picks the next
// button, how keys typed in the box turn into mode changes or canvas focus, and what a right click
// does. Both share the base class's mode and message handling, and a panel must not outlive its
// host.
struct Host : PanelHost {
  TcadBox canvas;
  ComboListStore store;
  TcadBox& PanelCanvas() override { return canvas; }
  ComboListStore& ComboStore() override { return store; }
  void RefreshWriteGroupContent() override {}
  void RunHandOverAction(int) override {}
  void FocusCanvas() override { ++canvasFocused; }
  int canvasFocused = 0;
};

class TwoBoxPanel : public CommandPanel {
 public:
  TwoBoxPanel(PanelHost& h, std::vector<QString>& log) : CommandPanel(h), log_(log) {
    for (QComboBox*& b : boxes_) {
      b = new QComboBox(this);
      b->setEditable(true);
      // A placeholder item that the set-up replaces only when the store holds a list for the
      // panel's key.
      b->addItems({QStringLiteral("form")});
    }
  }
  QString PanelKey() const override { return QStringLiteral("sen_com"); }
  QList<QComboBox*> StoredBoxes() const override { return {boxes_[0], boxes_[1]}; }
  // The return value tells the caller whether the code was handled; logging happens in both cases,
  // so a test can see unhandled codes too.
  bool CadMessage(int code) override {
    log_.push_back(QStringLiteral("message %1").arg(code));
    return code == kStepDone;
  }
  QComboBox* box(int i) const { return boxes_[i]; }
  WheelStep rule = WheelStep::BySign;
  bool dropped = false;
  std::vector<int> steps;

 protected:
  void SetUpState() override { log_.push_back(QStringLiteral("state")); }
  void PressStoredMode() override {
    // The hook's state is read at the moment of the call, which fixes the order: hook first,
    // stored mode second.
    log_.push_back(MessageHookInstalled() ? QStringLiteral("mode, hooked") : QStringLiteral("mode"));
  }
  QWidget* FirstBox() const override { return boxes_[0]; }
  WheelStep WheelRule() const override { return rule; }
  bool ListDroppedDown() const override { return dropped; }
  void StepMode(int step) override { steps.push_back(step); }

 private:
  std::vector<QString>& log_;
  std::array<QComboBox*, 2> boxes_{};
};

QStringList Items(const QComboBox* b) {
  QStringList items;
  for (int i = 0; i < b->count(); ++i) items.append(b->itemText(i));
  return items;
}

TEST(CommandPanel, SetsUpOnceOnTheFirstResizeWithTheStoredLists) {
  Host host;
  host.store.DefaultComboLists();
  // The strings match `StoredBoxes` by position, and each "\r" starts a new item:
  // "0\r1000\r2000\r3000" fills the second box with four.
  host.store.combo_data_write(QStringLiteral("sen_com"), 1, {QStringLiteral("A"), QStringLiteral("0\r1000\r2000\r3000")});
  std::vector<QString> log;
  QWidget area;
  auto* p = new TwoBoxPanel(host, log);
  EXPECT_EQ(p->kazu, 0);
  p->setParent(&area);
  p->resize(300, 30);
  p->show();
  // The explicit call makes sure the set-up has run even if the resize and the show have not
  // triggered it; kazu and the two log entries show that it ran once in all.
  p->FrameResize();
  EXPECT_EQ(p->kazu, 1);
  EXPECT_EQ(log, (std::vector<QString>{"state", "mode, hooked"}));
  // The stored lists of "sen_com", one item per line break.
  EXPECT_EQ(Items(p->box(0)), (QStringList{"A"}));
  EXPECT_EQ(Items(p->box(1)), (QStringList{"0", "1000", "2000", "3000"}));
  // Tells a kept list from a reloaded one: the 750 is not in the store, so a second set-up would
  // remove it. `StoredLists` then returns it in front, joined by "\r" again.
  p->box(1)->insertItem(0, QStringLiteral("750"));
  p->resize(400, 30);
  p->FrameResize();
  EXPECT_EQ(p->kazu, 1);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(Items(p->box(1)).first(), QStringLiteral("750"));
  EXPECT_EQ(p->StoredLists(), (QStringList{"A", "750\r0\r1000\r2000\r3000"}));
  // The panel is deleted by hand, ahead of its parent, so that the hook can be checked right
  // after.
  delete p;
  EXPECT_FALSE(MessageHookInstalled());
}

TEST(CommandPanel, MissingKeyKeepsTheFormsLists) {
  Host host;  // empty store
  std::vector<QString> log;
  TwoBoxPanel p(host, log);
  p.FrameResize();
  EXPECT_EQ(Items(p.box(0)), (QStringList{"form"}));
}

TEST(CommandPanel, NotificationsReachOnlyTheLivePanelAndComeBeforeTheNextMouseEvent) {
  Host host;
  std::vector<QString> log;
  QObject window;
  RegisterMessageWindow(&window, QStringLiteral("TFKelvo1"));
  auto first = std::make_unique<TwoBoxPanel>(host, log);
  first->FrameResize();
  log.clear();
  // Posted while the first panel is open; the panel then closes and another opens.
  PostWindowMessage(QStringLiteral("TFKelvo1"), kStepDone);
  // The message is still pending here, so the first panel's hook must go with it or the message
  // would reach a destroyed panel.
  first.reset();
  std::vector<QString> secondLog;
  TwoBoxPanel second(host, secondLog);
  second.FrameResize();
  secondLog.clear();
  // The next mouse event anywhere in the program: the notification is handled before it.
  struct Probe : QWidget {
    std::vector<QString>* log;
    void mousePressEvent(QMouseEvent*) override { log->push_back(QStringLiteral("mouse")); }
  } probe;
  probe.log = &secondLog;
  // The probe is a separate window, not a child of the panel, so the order in the log does not
  // depend on where the mouse event goes.
  test::Mouse(&probe, QEvent::MouseButtonPress, QPoint(1, 1), Qt::LeftButton, Qt::LeftButton);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(secondLog, (std::vector<QString>{QStringLiteral("message %1").arg(int(kStepDone)), "mouse"}));
}

TEST(CommandPanel, WheelStepsTheModeOverThePanelAreaAndHandsTheCanvasTheFocusElsewhere) {
  Host host;
  std::vector<QString> log;
  QWidget area;
  area.setGeometry(0, 0, 400, 40);
  // `area` deletes the panel at the end of the test, while `host` and `log`, declared earlier,
  // still exist.
  auto* p = new TwoBoxPanel(host, log);
  p->setParent(&area);
  p->setGeometry(0, 0, 400, 40);
  const QPoint inside = area.mapToGlobal(QPoint(10, 10));
  const QPoint bottomEdge = area.mapToGlobal(QPoint(10, 38));  // the last two rows do not count
  struct Case {
    CommandPanel::WheelStep rule;
    int delta;
    bool handled;
    std::vector<int> steps;
  };
  using W = CommandPanel::WheelStep;
  // The sign gives the direction, reversed: 120 steps by -1. The size matters only under
  // Threshold3, where -3 is enough and 2 or -2 does nothing and returns false.
  const Case cases[] = {
      {W::BySign, 120, true, {-1}}, {W::BySign, -120, true, {1}}, {W::BySign, -1, true, {1}},
      {W::Threshold3, 120, true, {-1}}, {W::Threshold3, -3, true, {1}},
      {W::Threshold3, 2, false, {}}, {W::Threshold3, -2, false, {}},
  };
  for (const Case& c : cases) {
    p->rule = c.rule;
    p->steps.clear();
    EXPECT_EQ(p->FrameMouseWheel(c.delta, inside), c.handled) << c.delta;
    EXPECT_EQ(p->steps, c.steps) << c.delta;
  }
  EXPECT_EQ(host.canvasFocused, 0);
  p->steps.clear();
  // The result is true here as well, so the return value alone does not tell a mode step from a
  // hand-over to the canvas.
  EXPECT_TRUE(p->FrameMouseWheel(120, bottomEdge));
  EXPECT_TRUE(p->steps.empty());
  EXPECT_EQ(host.canvasFocused, 1);
  // A dropped-down list takes the wheel itself.
  p->dropped = true;
  EXPECT_FALSE(p->FrameMouseWheel(120, inside));
  EXPECT_TRUE(p->steps.empty());
}

// A panel of three modes in a radio group and one value box wired by the frame routines.
class ThreeModePanel : public CommandPanel {
 public:
  explicit ThreeModePanel(PanelHost& h) : CommandPanel(h) {
    group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
      modes[i] = new QToolButton(this);
      modes[i]->setCheckable(true);
      group->addButton(modes[i]);
      // The index is captured by value, as the loop variable is gone when a click arrives.
      // `clicks` keeps the order of real clicks, and `BeginModeClick` puts the index into the
      // panel state under kEntry.
      connect(modes[i], &QToolButton::clicked, this, [this, i] {
        clicks.push_back(i);
        BeginModeClick(kEntry, static_cast<uint8_t>(i));
      });
    }
    // The wheel and the space key walk through the modes in this order.
    SetModeOrder({modes[0], modes[1], modes[2]});
    box = new TComboCalc(this);
    box->setGeometry(0, 0, 80, 20);
    connect(box, &TComboCalc::OnKeyUp, this, [this](int, Qt::KeyboardModifiers) { target = box->Anser; });
  }
  using CommandPanel::WheelEnd;
  // Gives the tests access to the base class's wiring; until it is called the box behaves like an
  // ordinary edit field.
  void Wire(BoxHandlers h) { WireValueBox(box, std::move(h)); }
  void Step(int step, WheelEnd end) { StepModeOrder(step, end); }
  static constexpr int kEntry = 15;
  std::array<QToolButton*, 3> modes{};
  QButtonGroup* group = nullptr;
  TComboCalc* box = nullptr;
  std::vector<int> clicks;
  double target = -1;
};

TEST(PanelFrame, WheelStopsAtTheEndsByThePanelsRuleAndPassesOverDisabledModes) {
  Host host;
  ThreeModePanel p(host);
  using E = ThreeModePanel::WheelEnd;
  struct Case {
    int down;  // -1 none
    int step;
    E end;
    bool middleDisabled;
    std::vector<int> clicks;
  };
  // At an end, ClickAgain repeats the click on the current mode and Nothing leaves it alone. From
  // mode 0 a step of 1 lands on 2 when the middle one is disabled. With no mode down there is no
  // starting point, so even ClickAgain clicks nothing.
  const Case cases[] = {
      {0, -1, E::ClickAgain, false, {0}}, {0, -1, E::Nothing, false, {}},
      {2, 1, E::ClickAgain, false, {2}},  {2, 1, E::Nothing, false, {}},
      {1, 1, E::Nothing, false, {2}},     {1, -1, E::Nothing, false, {0}},
      {0, 1, E::Nothing, true, {2}},      {-1, 1, E::ClickAgain, false, {}},
  };
  for (const Case& c : cases) {
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while the
    // starting state is set. `setChecked` emits no click and adds nothing to `clicks`.
    p.group->setExclusive(false);
    for (QToolButton* b : p.modes) b->setChecked(false);
    if (c.down >= 0) p.modes[c.down]->setChecked(true);
    p.group->setExclusive(true);
    p.modes[1]->setEnabled(!c.middleDisabled);
    p.clicks.clear();
    p.Step(c.step, c.end);
    EXPECT_EQ(p.clicks, c.clicks) << c.down << " " << c.step;
    // When a click is expected, the button must also end up checked and its index stored, so a
    // step has the same effects as a click by hand.
    if (!c.clicks.empty()) {
      EXPECT_TRUE(p.modes[c.clicks.back()]->isChecked());
      EXPECT_EQ(settings().panelState.get<uint8_t>(ThreeModePanel::kEntry), c.clicks.back());
    }
  }
}

TEST(PanelFrame, SpaceInABoxWrapsThroughTheModesAndPageKeysGoToTheCanvas) {
  Host host;
  ThreeModePanel p(host);
  p.Wire({});
  p.modes[1]->setChecked(true);
  QWidget* edit = p.box->lineEdit();
  // Starting from mode 1, the space goes to 2, wraps to 0 and comes back to 1, where the wheel
  // would have stopped at the end.
  for (int expected : {2, 0, 1}) {
    test::KeyDown(edit, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(p.clicks.back(), expected);
  }
  EXPECT_EQ(p.box->currentText(), QString());  // the space never reaches the text
  for (int key : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
    test::KeyDown(edit, key);
  // One hand-over for each of the six keys; the three spaces before them add none.
  EXPECT_EQ(host.canvasFocused, 6);
}

// Closes whatever menu pops up while `act` runs; true when one did.
bool MenuOpened(const std::function<void()>& act) {
  bool opened = false;
  // Scheduled before `act` runs, because a menu with its own event loop would block there until
  // something closes it; the timer then fires inside that loop.
  QTimer::singleShot(0, [&opened] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      opened = true;
      popup->close();
    }
  });
  act();
  // Lets the timer fire if `act` returned at once. It also has to fire before the return, as its
  // lambda refers to the local `opened`.
  QCoreApplication::processEvents();
  return opened;
}

TEST(PanelFrame, ARightClickOnABoxOpensNoMenuButRunsThePanelsAction) {
  Host host;
  ThreeModePanel p(host);
  p.show();
  auto rightClick = [&p] {
    // Sent to the edit field inside the box, which is the widget that would open the menu; the
    // global position is derived from the same local point.
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), p.box->lineEdit()->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(p.box->lineEdit(), &e);
  };
  // Unwired, the edit field shows its own menu: the event reaches a real menu.
  EXPECT_TRUE(MenuOpened(rightClick));
  p.Wire({});
  // An empty set of handlers is enough to suppress the menu, even with no action to run in its
  // place.
  EXPECT_FALSE(MenuOpened(rightClick));
  // A second panel, because the first is already wired with no action.
  ThreeModePanel q(host);
  q.show();
  int negated = 0;
  q.Wire({.focusOnEnter = {}, .context = [&negated] { ++negated; }});
  QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), q.box->lineEdit()->mapToGlobal(QPoint(5, 5)));
  EXPECT_FALSE(MenuOpened([&] { QCoreApplication::sendEvent(q.box->lineEdit(), &e); }));
  // One right click runs the action exactly once.
  EXPECT_EQ(negated, 1);
}

}  // namespace
}  // namespace kelvo
