// Input through the X server itself (XTEST): the pointer and keys a user moves, so that events
// reach the main window through the server and its window manager, with the frame's offset and
// the event order a real session has.
#pragma once

#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/main/main_window.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace kelvo {
class TcadBox;
}

namespace kelvo::test {

// Why the window tests cannot run in this process; empty when they can (an X server with XTEST).
QString RealInputUnavailable();

// Waits, running the application's events, until `done` holds; false when the X server has not
// delivered within a long limit meant only to end a run that would hang.
bool RunEventsUntil(const std::function<bool()>& done);

// Runs what the events queued (panel messages, deferred calls) until nothing is left.
void SettleEvents();

// Pixels of `area` of the canvas that a full repaint of the drawing (the running command's
// previews put back) shows otherwise: what earlier drawing left on the screen there.
int PixelsARepaintChanges(TcadBox& canvas, const QRect& area);

// Pixels of the canvas widget, as its paint shows them (the picture with the previews over it),
// that a whole redraw of the drawing (the running command's previews put back) shows otherwise.
int PixelsOffAWholeRedraw(QWidget& canvasWidget, TcadBox& canvas);

// Shows `window` and waits until the window manager has mapped, framed and activated it.
bool ShowManaged(QWidget& window);

// Presses the visible button of `window` that shows `text` (a panel's mode), unless it is down
// already, and runs what that posts.
void PressPanelButton(QWidget& window, const QString& text);

// Moves the server's pointer and presses its buttons and keys, over a target widget whose
// coordinates the positions are given in; each step waits until the target (or, for keys, the
// application) has received its event.
class RealInput {
 public:
  explicit RealInput(QWidget& target);
  ~RealInput();
  RealInput(const RealInput&) = delete;
  RealInput& operator=(const RealInput&) = delete;

  // Moves the pointer to `local` in `steps` moves along the way, as a hand does.
  void MoveTo(QPoint local, int steps = 4);
  // Moves the pointer onto the middle of the target and waits until the target knows it is under
  // the pointer (its children may take the moves).
  void HoverOver();
  void Press(Qt::MouseButton button = Qt::LeftButton);
  void Release(Qt::MouseButton button = Qt::LeftButton);
  // Move there, press, release.
  void Click(QPoint local, Qt::MouseButton button = Qt::LeftButton);
  // Press, release, press, release at once: Qt makes the second press a double click.
  void DoubleClick(QPoint local);
  // A key by its X keysym (XK_Home 0xff50 ...), pressed and released.
  void Key(uint32_t keysym);

  // Mouse events of each kind the target has received.
  int presses = 0, releases = 0, doubleClicks = 0, moves = 0;
  int keyPresses = 0;  // key presses any widget of the application has received

 private:
  class Watcher;
  void Fake(uint8_t type, uint8_t detail, QPoint global);
  QWidget& target_;
  Watcher* watcher_;
};

// The main window shown and managed in the X server, with its own settings and scripted dialogs
// and the server's pointer over its canvas; skips, saying why, when the server cannot be used.
class MainWindowTest : public testing::Test {
 public:
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  std::unique_ptr<TFKelvo1> w;
  std::unique_ptr<RealInput> input;

  void SetUp() override;
  void TearDown() override;
  TcadBox& canvas();
  // A point of the canvas by its fractions of the canvas's width and height.
  QPoint At(double fx, double fy) const;
};

}  // namespace kelvo::test
