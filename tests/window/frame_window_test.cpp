// The main window's frame in a real X server with a window manager: the corner the settings file
// keeps is the frame's, at start and whenever the window comes back from maximised, so the title
// bar stays on the screen.
#include "ui/main/main_window.h"

#include "platform/inifile.h"
#include "window/real_input.h"

#include <QScreen>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

struct Placement {
  int state;     // Main_State: 0 normal, 2 maximised
  QPoint corner; // Main_Left, Main_top
};

std::string Where(const TFKelvo1& w) {
  const QRect f = w.frameGeometry(), g = w.geometry();
  return QStringLiteral("frame at %1,%2, inside at %3,%4, maximised %5")
      .arg(f.x()).arg(f.y()).arg(g.x()).arg(g.y()).arg(w.isMaximized())
      .toStdString();
}

// One row: the window started with the stored state and corner, restored, maximised and restored
// again; a failed step ends its row only.
void CheckFrame(const Placement& row) {
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  {
    MemIniFile ini(dir.filePath(QStringLiteral("kelvo.ini")));
    const auto put = [&](const char* key, int value) {
      ini.WriteString(QStringLiteral("dmenu"), QString::fromLatin1(key), QString::number(value));
    };
    put("Main_State", row.state);
    put("Main_Left", row.corner.x());
    put("Main_top", row.corner.y());
    put("Main_width", 800);
    put("Main_Height", 560);
    ASSERT_TRUE(ini.UpdateFile());
  }
  TFKelvo1 w(StartOptions{dir.filePath(QStringLiteral("kelvo")), {}});
  ASSERT_TRUE(test::ShowManaged(w));
  // Framed by the manager (the title bar above the inside), back at the stored size (a window
  // still at the maximised size may have its corner at the screen's), the frame's corner at the
  // stored point.
  const auto atCorner = [&] {
    return !w.isMaximized() && w.geometry().top() > w.frameGeometry().top() &&
           w.geometry().size() == QSize(800, 560) && w.frameGeometry().topLeft() == row.corner;
  };
  if (row.state == 2) {
    ASSERT_TRUE(test::RunEventsUntil([&] { return w.isMaximized(); })) << Where(w);
    // The user restores the window: the manager puts back the area it was placed in.
    w.showNormal();
  }
  ASSERT_TRUE(test::RunEventsUntil(atCorner)) << Where(w);
  EXPECT_GE(w.frameGeometry().top(), w.screen()->geometry().top());
  // Once more through maximised and back.
  w.showMaximized();
  ASSERT_TRUE(test::RunEventsUntil([&] { return w.isMaximized() && w.geometry().width() > 800; })) << Where(w);
  w.showNormal();
  ASSERT_TRUE(test::RunEventsUntil(atCorner)) << Where(w);
}

TEST(FrameWindow, TheFrameSitsAtTheStoredCornerAtStartAndAfterRestoring) {
  if (const QString why = test::RealInputUnavailable(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
  for (const Placement& row : {Placement{0, {100, 50}}, Placement{2, {100, 50}}, Placement{2, {0, 0}}}) {
    SCOPED_TRACE(testing::Message() << "state " << row.state << " corner " << row.corner.x() << ","
                                    << row.corner.y());
    CheckFrame(row);
  }
}

}  // namespace
}  // namespace kelvo
