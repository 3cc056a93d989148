// The command panel's set-up on its first resize, its stored lists, and its notification hook
// living exactly as long as the panel, so that a notification posted before the panel closed
// never reaches it and the next mouse event finds the notifications already handled.
#include "ui/panels/command_panel.h"

#include "canvas/cad_box.h"
#include "settings/combo_list_store.h"
#include "support/qstring_print.h"

#include <QComboBox>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include "ui/controls/widget_events.h"

#include <memory>
#include <vector>

namespace kelvo {
namespace {

using namespace panel_note;

// Exercises the command panel through a minimal host and a derived panel that logs what the base
// class calls on it. The first resize runs the set-up, which fills the boxes from the host's
// store, installs the message hook and presses the stored mode. After that, posted codes arrive in
// `CadMessage`, while wheel turns enter by `FrameMouseWheel` and end in `StepMode` or in the
// host's `FocusCanvas`. The panel works on the caller's host and log, so both must outlive it.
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
      // A box that still shows only this item has not been filled from the store.
      b->addItems({QStringLiteral("form")});
    }
  }
  QString PanelKey() const override { return QStringLiteral("sen_com"); }
  QList<QComboBox*> StoredBoxes() const override { return {boxes_[0], boxes_[1]}; }
  // Every code is logged, but only kStepDone is reported as handled.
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
    // Records whether the hook was already in place, since the stored mode has to be pressed after
    // it is installed.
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
  // One string for each box, in the order of `StoredBoxes`; "\r" separates the items, so the
  // second string becomes four of them.
  host.store.combo_data_write(QStringLiteral("sen_com"), 1, {QStringLiteral("A"), QStringLiteral("0\r1000\r2000\r3000")});
  std::vector<QString> log;
  QWidget area;
  auto* p = new TwoBoxPanel(host, log);
  EXPECT_EQ(p->kazu, 0);
  p->setParent(&area);
  p->resize(300, 30);
  // Qt hides a widget when it gets a new parent, so it has to be shown again.
  p->show();
  p->FrameResize();
  EXPECT_EQ(p->kazu, 1);
  EXPECT_EQ(log, (std::vector<QString>{"state", "mode, hooked"}));
  // The stored lists of "sen_com", one item per line break.
  EXPECT_EQ(Items(p->box(0)), (QStringList{"A"}));
  EXPECT_EQ(Items(p->box(1)), (QStringList{"0", "1000", "2000", "3000"}));
  // An item the store does not have: a repeated set-up would reload the list and lose it.
  p->box(1)->insertItem(0, QStringLiteral("750"));
  p->resize(400, 30);
  p->FrameResize();
  EXPECT_EQ(p->kazu, 1);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(Items(p->box(1)).first(), QStringLiteral("750"));
  EXPECT_EQ(p->StoredLists(), (QStringList{"A", "750\r0\r1000\r2000\r3000"}));
  delete p;
  EXPECT_FALSE(MessageHookInstalled());
}

TEST(CommandPanel, MissingKeyKeepsTheFormsLists) {
  Host host;  // empty store
  std::vector<QString> log;
  // With no entry for "sen_com" the boxes keep what the constructor put in them instead of being
  // emptied.
  TwoBoxPanel p(host, log);
  p.FrameResize();
  EXPECT_EQ(Items(p.box(0)), (QStringList{"form"}));
}

TEST(CommandPanel, NotificationsReachOnlyTheLivePanelAndComeBeforeTheNextMouseEvent) {
  Host host;
  std::vector<QString> log;
  QObject window;
  // Messages are addressed to this name and not to a panel, which is why one posted during the
  // first panel can still be handled during the second.
  RegisterMessageWindow(&window, QStringLiteral("TFKelvo1"));
  auto first = std::make_unique<TwoBoxPanel>(host, log);
  first->FrameResize();
  // Drops the set-up entries, so that anything found here later is a delivered message.
  log.clear();
  // Posted while the first panel is open; the panel then closes and another opens.
  PostWindowMessage(QStringLiteral("TFKelvo1"), kStepDone);
  first.reset();
  std::vector<QString> secondLog;
  TwoBoxPanel second(host, secondLog);
  // The second panel hooks itself in only at its first resize; being constructed is not enough.
  second.FrameResize();
  secondLog.clear();
  // The next mouse event anywhere in the program: the notification is handled before it.
  struct Probe : QWidget {
    std::vector<QString>* log;
    void mousePressEvent(QMouseEvent*) override { log->push_back(QStringLiteral("mouse")); }
  } probe;
  probe.log = &secondLog;
  test::Mouse(&probe, QEvent::MouseButtonPress, QPoint(1, 1), Qt::LeftButton, Qt::LeftButton);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(secondLog, (std::vector<QString>{QStringLiteral("message %1").arg(int(kStepDone)), "mouse"}));
}

TEST(CommandPanel, WheelStepsTheModeOverThePanelAreaAndHandsTheCanvasTheFocusElsewhere) {
  Host host;
  std::vector<QString> log;
  QWidget area;
  area.setGeometry(0, 0, 400, 40);
  // Owned by `area`, which is declared after `host` and `log` and therefore destroyed, with the
  // panel, before them.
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
  // A positive delta steps by -1 and a negative one by +1, a single step even for 120. BySign
  // already acts on -1, while Threshold3 steps at -3 and leaves 2 and -2 unhandled.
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
  // Reported as handled although no mode is stepped: y = 38 falls in rows 38 and 39 of an area 40
  // high, so the canvas gets the focus instead.
  EXPECT_TRUE(p->FrameMouseWheel(120, bottomEdge));
  EXPECT_TRUE(p->steps.empty());
  EXPECT_EQ(host.canvasFocused, 1);
  // A dropped-down list takes the wheel itself.
  p->dropped = true;
  EXPECT_FALSE(p->FrameMouseWheel(120, inside));
  EXPECT_TRUE(p->steps.empty());
}

}  // namespace
}  // namespace kelvo
