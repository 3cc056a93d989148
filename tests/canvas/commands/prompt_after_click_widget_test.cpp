// The step prompt under real mouse events: a click that moves a command to its next step shows
// that step's prompt at once, not at the next movement of the pointer.
#include "canvas/canvas_widget.h"
#include "canvas/commands/drawing_commands.h"
#include "canvas/handler_table.h"
#include "platform/messages.h"
#include "settings/program_settings.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

struct PromptWidget {
  ScopedSettings scoped;
  CanvasWidget w;
  TcadBox& b = w.core();
  PromptWidget() {
    w.resize(640, 480);
    w.show();
    QApplication::processEvents();
    RegisterDrawingCommands(b);
    b.ZoomToBox(0, 250, 250, 0);
    b.Drawit(false, false);
  }
  QPoint At(double x, double y) const { return {b.WorldToPixelX(x), b.WorldToPixelY(y)}; }
  void Send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(p), QPointF(p), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
  }
  void Move(double x, double y) { Send(QEvent::MouseMove, At(x, y), Qt::NoButton, Qt::NoButton); }
  void Click(double x, double y) {
    Send(QEvent::MouseButtonPress, At(x, y), Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, At(x, y), Qt::LeftButton, Qt::NoButton);
    // What the event loop does before the next input: the release's notifications reach the
    // panel, then the prompt of the step they lead to is set.
    DeliverPostedMessages();
  }
};

// After each click the prompt is what a movement of the pointer that stays on the spot shows: the
// step the click led to. Two clicks take the two-step commands through their second step too.
TEST(PromptAfterClick, TheTitleNamesTheStepTheClickLedTo) {
  const char* states[] = {"dtDraf",     "dtBox",     "dtEnFree", "dtEn3ten",   "dtsunposen", "dtprintsen",
                          "dtHachiTen", "dtSikaku2", "dtTen",    "dtSokuteiMen", "dtFukusen", "dtSencyusin2"};
  for (const char* name : states) {
    SCOPED_TRACE(name);
    const int state = StateOfName(name);
    ASSERT_GE(state, 0);
    PromptWidget f;
    f.b.SwitchCommand(static_cast<Sbuttontype>(state));
    f.Move(60, 60);
    const double clicks[][2] = {{60, 60}, {150, 110}};
    for (const auto& p : clicks) {
      f.Move(p[0], p[1]);
      f.Click(p[0], p[1]);
      const QString afterClick = f.b.Hint();
      f.Move(p[0], p[1]);
      EXPECT_EQ(afterClick, f.b.Hint()) << "click at " << p[0] << ", " << p[1];
    }
  }
}

// The line command, step by step: the click that fixes the first point asks for the second.
TEST(PromptAfterClick, TheLineAsksForItsSecondPointOnTheFirstClick) {
  PromptWidget f;
  f.b.SwitchCommand(dtDraf);
  f.Move(60, 60);
  EXPECT_TRUE(f.b.Hint().contains(QStringLiteral("1点目指示")));
  f.Click(60, 60);
  EXPECT_TRUE(f.b.Hint().contains(QStringLiteral("2点目指示")));
  f.Click(150, 110);
  EXPECT_TRUE(f.b.Hint().contains(QStringLiteral("1点目指示")));
  EXPECT_EQ(f.b.MyDraw1().Fdata.size(), 1u);
}

}  // namespace
}  // namespace kelvo
