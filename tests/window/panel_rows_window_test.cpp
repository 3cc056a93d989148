// The command panels' rows in a real X server on a 1280 pixel wide window: every control of a row
// lies within the panel, where the user can reach it, none is drawn over another, and none is
// pressed below its own size, however long the row.
#include "ui/main/main_window.h"

#include "ui/panels/common/command_panel.h"
#include "window/real_input.h"

#include <QLayout>
#include <QList>
#include <QRect>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace kelvo {
namespace {

constexpr int kEraseAction = 4, kDimensionAction = 7, kCopyAction = 10, kTextAction = 12, kParallelAction = 16,
              kMoveAction = 19, kHatchAction = 28;

// A control the user sees in the panel's row, with the least size its row may give it.
struct Control {
  QWidget* widget;
  QRect at;      // in the panel's coordinates
  QSize least;   // what its row owes it
};

std::string Named(const QWidget* w) {
  QString text = w->property("text").toString();
  if (text.isEmpty()) text = QString::fromLatin1(w->metaObject()->className());
  return text.toStdString();
}

// The controls of the open panel's rows that the panel shows (on the page it shows): the widgets
// the rows hold, except the pages that hold rows of their own.
QList<Control> SeenControls(CommandPanel& panel) {
  QList<Control> seen;
  QList<QLayout*> rows = panel.findChildren<QLayout*>();
  for (QLayout* row : rows) {
    for (int i = 0; i < row->count(); ++i) {
      QLayoutItem* item = row->itemAt(i);
      QWidget* w = item->widget();
      if (!w || !w->isVisibleTo(&panel) || w->layout()) continue;
      const QRect at(w->mapTo(&panel, QPoint(0, 0)), w->size());
      seen.append({w, at, item->minimumSize()});
    }
  }
  return seen;
}

// Every seen control within the panel, at least at its least size and apart from every other.
void CheckRow(CommandPanel& panel) {
  const QList<Control> seen = SeenControls(panel);
  EXPECT_GT(seen.size(), 5) << "the panel shows no row";
  for (const Control& c : seen) {
    EXPECT_TRUE(panel.rect().contains(c.at)) << Named(c.widget) << " lies outside the panel, at x " << c.at.x()
                                             << ".." << c.at.right() << " of " << panel.width();
    EXPECT_GE(c.at.width(), c.least.width()) << Named(c.widget) << " is pressed narrower than its size";
    EXPECT_GE(c.at.height(), c.least.height()) << Named(c.widget) << " is pressed lower than its size";
  }
  for (int i = 0; i < seen.size(); ++i)
    for (int j = i + 1; j < seen.size(); ++j)
      EXPECT_FALSE(seen[i].at.intersects(seen[j].at))
          << Named(seen[j].widget) << " is drawn over " << Named(seen[i].widget);
}

class PanelRowsWindowTest : public test::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    w->resize(1280, 900);
    ASSERT_TRUE(test::RunEventsUntil([this] { return w->width() == 1280; })) << "the window is " << w->width() << " wide";
  }
};

// The panels with the longest rows, each as its command opens it.
TEST_F(PanelRowsWindowTest, LongRowsKeepEveryControlWholeAndApart) {
  struct Opened {
    int action;
    const char* name;
  };
  for (const Opened& o : {Opened{kCopyAction, "複写"}, Opened{kTextAction, "文字"}, Opened{kParallelAction, "2線"},
                          Opened{kDimensionAction, "寸法"}, Opened{kEraseAction, "消去"},
                          Opened{kHatchAction, "ﾊｯﾁ"}}) {
    SCOPED_TRACE(o.name);
    Start(o.action);
    CommandPanel* panel = w->OpenPanel();
    ASSERT_NE(panel, nullptr);
    CheckRow(*panel);
  }
}

// The move and copy panel's placing row, the busiest of all: the distance and angle boxes keep
// their width beside "連続" and "角度毎", and "MC" and "Pen色種" at its end can still be reached.
TEST_F(PanelRowsWindowTest, ThePlacingRowsOfCopyAndMoveKeepEveryControlWhole) {
  struct Opened {
    int action;
    const char* name;
  };
  for (const Opened& o : {Opened{kCopyAction, "複写"}, Opened{kMoveAction, "移動"}}) {
    SCOPED_TRACE(o.name);
    ALineTakenForPlacing(o.action);
    CommandPanel* panel = w->OpenPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(test::VisibleButton(*w, QStringLiteral("MC")), nullptr) << "the placing row is not shown";
    CheckRow(*panel);
    input->Key(0xff1b);  // Esc: the next command starts from a drawing of its own
    canvas().MyDraw1().All_clear();
  }
}

}  // namespace
}  // namespace kelvo
