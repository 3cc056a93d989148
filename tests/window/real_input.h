// Input through the X server itself (XTEST): the pointer and keys a user moves, so that events
// reach the main window through the server and its window manager, with the frame's offset and
// the event order a real session has.
#pragma once

#include "geometry/geometry_records.h"
#include "store/element_record.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/main/main_window.h"

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QAbstractButton;
class QLineEdit;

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
// that a whole redraw of the drawing (the running command's previews and the cross-line guide put
// back) shows otherwise.
int PixelsOffAWholeRedraw(QWidget& canvasWidget, TcadBox& canvas);

// Shows `window` and waits until the window manager has mapped, framed and activated it.
bool ShowManaged(QWidget& window);

// The visible button of `window` that shows `text`; null when there is none.
QAbstractButton* VisibleButton(QWidget& window, const QString& text);

// Presses the visible button of `window` that shows `text` (a panel's mode), unless it is down
// already, and runs what that posts.
void PressPanelButton(QWidget& window, const QString& text);

// Moves the server's pointer to `global` (screen coordinates) and clicks there; waits until this
// process has the button's release from the server, on whichever of its windows took it, even a
// window a modal window blocks (Qt hands such a window no mouse event). The window manager has
// acted on the press (focus, raise) before it let the press through.
void ClickOnScreen(QPoint global, Qt::MouseButton button = Qt::LeftButton);

// While it lives, runs `act` once, from the event loop, after a window for which `match` holds is
// shown: the act of a modal window runs inside that window's own loop, while the code that opened
// the window waits for it.
class WhenShown {
 public:
  WhenShown(std::function<bool(QWidget&)> match, std::function<void(QWidget&)> act);
  ~WhenShown();
  WhenShown(const WhenShown&) = delete;
  WhenShown& operator=(const WhenShown&) = delete;
  bool Acted() const;  // the act has run

 private:
  class Filter;
  std::unique_ptr<Filter> filter_;
};

// Waits until the window manager has put `window` into its frame and the program knows where the
// window is on the screen; false when it has not within a long limit meant only to end a run that
// would hang.
bool WaitFramed(const QWidget& window);

// Whether the frame of `upper` lies above the frame of `lower` in the server's stacking order.
bool StackedAbove(const QWidget& upper, const QWidget& lower);


// An answer for ScriptedDialogs::onModal: a form of type `Form` is shown for real (any other form
// is rejected unseen) and `act` runs on it once the window manager has activated it, as the user
// would act on it; a form `act` leaves open is then rejected. `acted` is set when `act` has run.
template <class Form>
std::function<int(QDialog&)> ShowFormAndAct(std::function<void(Form&)> act, bool& acted) {
  return [act = std::move(act), &acted](QDialog& d) {
    auto* form = dynamic_cast<Form*>(&d);
    if (!form) return int(QDialog::Rejected);
    QTimer::singleShot(0, form, [&act, &acted, form] {
      if (!RunEventsUntil([form] { return form->isActiveWindow(); })) {
        ADD_FAILURE() << "the form was not activated";
      } else {
        act(*form);
        acted = true;
      }
      if (form->isVisible()) form->reject();
    });
    return form->exec();
  };
}

// Clicks the middle of `widget` (a button, a box to type in) with the server's pointer.
void ClickOn(QWidget& widget);

// Clicks into `box`, selects its text whole and types `text` over it with the server's keys, as a
// user does; no Enter.
void TypeInto(QLineEdit& box, const QString& text);

// Tells a table row's own failures from an earlier row's, so that every row of a table reports and
// a row skips only the steps its own failure leaves without sense.
class RowFailures {
 public:
  RowFailures();
  // Whether the running test has reported a failure since this row began.
  bool Any() const;

 private:
  int before_;
};

// Moves the server's pointer and presses its buttons and keys, over a target widget whose
// coordinates the positions are given in; each step waits until the target (or, for keys, the
// application) has received its event. Every input waits first until the server gives the keyboard
// to a window of the program: after a dialog closes, a busy window manager may not have yet, and
// the closed dialog's frame may still take the input meant for the window under it.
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
  // A key pressed and released while the modifier key `modifier` (XK_Control_L 0xffe3 ...) is held.
  void KeyWith(uint32_t modifier, uint32_t keysym);
  // Types `text` key by key: a character the server's keyboard has no key for (Japanese, capitals)
  // goes through a spare key mapped to it for the press, as a typing tool does.
  void Type(const QString& text);
  // Types `text` (characters the server's keyboard has keys for) in one batch of presses and
  // releases, as a typing tool with no delay does: every key is queued in the server before this
  // process has handled the first. Waits until the application has received them all.
  void TypeAtOnce(const QString& text);

  // Mouse events of each kind the target has received.
  int presses = 0, releases = 0, doubleClicks = 0, moves = 0;
  int keyPresses = 0;  // key releases the application's windows have received
  int keysDown = 0;    // key presses they have received (a shortcut takes its press first)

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
  // The drawing point under a point of the canvas.
  Tpointdbl WorldAt(QPoint p);
  // Starts the command of `action`, in the panel's mode `mode` when one is given.
  void Start(int action, const char16_t* mode = nullptr);
  // Rests the pointer on the canvas, so that the caption shows the step the command waits in, and
  // returns the caption.
  QString CaptionOnTheCanvas();
  // The pointer back onto the drawing by fractions of the canvas, as the user goes on there.
  void OntoTheDrawing(double fx = 0.5, double fy = 0.5);
  // The drawing's elements.
  const std::vector<Rdata>& Elements();
  // The strings of the drawing's texts, in the order of the elements.
  std::vector<QString> TextStrings();
  // One line drawn, then "移動" or "複写" (`action`) → 全選択 → 範囲確定 → the base point: the
  // command waits for the placement. Returns the line as drawn.
  Rdata ALineTakenForPlacing(int action);
  // Lines across the canvas by fractions of it (x1, y1, x2, y2), as one step already made, and the
  // view drawn.
  void DrawLines(std::initializer_list<std::array<double, 4>> lines);
  // The first box of the open panel the user can type in; null when there is none.
  QLineEdit* FirstBox();
  // Types `text` into the text panel's input box with the server's keys, as a user does; no Enter.
  void TypeIntoTextBox(const QString& text);
  // Clicks "元に戻す" on the menu bar: the text command moves the keys onto Alt so that letters
  // can be typed, so the menu is the one way to undo that every command shares.
  void UndoFromTheMenuBar();
  // Clicks the menu `menu` on the menu bar and then its item `item` (captions without their
  // surrounding blanks), as a user picks a menu item.
  void ChooseFromTheMenu(const QString& menu, const QString& item);
};

// The main window test in which a form a mode opens is left as it comes, unanswered.
class FormsLeftWindowTest : public MainWindowTest {
 public:
  void SetUp() override;
};

}  // namespace kelvo::test
