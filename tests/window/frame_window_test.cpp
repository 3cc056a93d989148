// The main window's frame in a real X server with a window manager: the stored corner is the
// frame's, and it stays there through maximising and restoring, title bar on the screen.
#include "ui/main/main_window.h"

#include "window/real_input.h"

#include <QApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

class FrameWindowTest : public test::MainWindowTest {};

TEST_F(FrameWindowTest, RestoringFromMaximisedPutsTheFrameBackAtItsCorner) {
  const QPoint corner(w->windowSettings.Main_Left, w->windowSettings.Main_top);
  const auto atCorner = [&] { return !w->isMaximized() && w->frameGeometry().topLeft() == corner; };
  // The manager frames the window where it was placed: its frame's corner at the stored point,
  // the title bar within the screen.
  ASSERT_TRUE(test::RunEventsUntil(atCorner)) << "frame at " << w->frameGeometry().x() << ","
                                              << w->frameGeometry().y();
  EXPECT_GT(w->geometry().top(), w->frameGeometry().top());  // the title bar is above the inside
  const QRect normal = w->geometry();
  w->showMaximized();
  ASSERT_TRUE(test::RunEventsUntil([&] { return w->isMaximized() && w->geometry() != normal; }));
  w->showNormal();
  ASSERT_TRUE(test::RunEventsUntil(atCorner)) << "frame at " << w->frameGeometry().x() << ","
                                              << w->frameGeometry().y();
  EXPECT_GE(w->frameGeometry().top(), w->screen()->geometry().top());
}

}  // namespace
}  // namespace kelvo
