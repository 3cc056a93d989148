// The main window in a real X server with a window manager: with the pointer resting on the
// drawing, the view keys (Page Up/Down, Home, the arrows) keep acting on it after Esc has restarted
// the running command, whose panel would otherwise take the keys into one of its boxes.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "canvas/canvas_widget.h"
#include "window/real_input.h"

#include <QEvent>
#include <QAction>
#include <QKeyEvent>
#include <QToolButton>

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace kelvo {
namespace {

constexpr uint32_t kXkEscape = 0xff1b, kXkHome = 0xff50, kXkLeft = 0xff51, kXkRight = 0xff53, kXkPageUp = 0xff55,
                   kXkPageDown = 0xff56, kXkG = 0x67, kXkL = 0x6c, kXkS = 0x73;

const char* KeyName(uint32_t keysym) {
  switch (keysym) {
    case kXkHome: return "Home";
    case kXkLeft: return "Left";
    case kXkRight: return "Right";
    case kXkPageUp: return "Page Up";
    case kXkPageDown: return "Page Down";
    default: return "?";
  }
}

// How the user starts the command: its tool button, then the pointer onto the drawing; or its key
// with the pointer resting on the drawing all along.
enum class Start { ToolButton, Key };

struct KeysRow {
  const char* name;
  Start start;
  int action;                     // the command's tool button
  uint32_t key;                   // the command's key
  const char16_t* mode;           // the panel's mode button, or none
  std::vector<uint32_t> before;   // keys pressed before Esc
  std::vector<uint32_t> after;    // keys pressed after Esc, each of which must act on the view
};

void PrintTo(const KeysRow& r, std::ostream* os) { *os << r.name; }

// What the keys change: the scale and the centre of the canvas's view.
struct View {
  double scale = 0, x = 0, y = 0;
  bool operator==(const View&) const = default;
};

// Counts the key presses that reach the canvas itself.
class CanvasKeys : public QObject {
 public:
  explicit CanvasKeys(QWidget& canvas) : canvas_(canvas) { canvas_.installEventFilter(this); }
  ~CanvasKeys() override { canvas_.removeEventFilter(this); }
  int presses = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) ++presses;
    return false;
  }

 private:
  QWidget& canvas_;
};

class KeysAfterEscWindowTest : public test::FormsLeftWindowTest, public ::testing::WithParamInterface<KeysRow> {
 protected:
  View Now() { return {canvas().Fbairitu, canvas().center_x, canvas().center_y}; }
};

TEST_P(KeysAfterEscWindowTest, ViewKeysActAfterEscWithThePointerOnTheDrawing) {
  const KeysRow& r = GetParam();
  // The whole sheet, which Home shows.
  canvas().NavigateByKey(36);
  test::SettleEvents();
  const View whole = Now();

  if (r.start == Start::ToolButton) {
    QToolButton* tool = w->ToolButtonOf[r.action];
    ASSERT_NE(tool, nullptr);
    test::ClickOn(*tool);
    if (r.mode) test::PressPanelButton(*w, QString::fromUtf16(r.mode));
    input->MoveTo(At(0.5, 0.5));
  } else {
    input->MoveTo(At(0.5, 0.5));
    input->Key(r.key);
    ASSERT_TRUE(w->Actions[r.action]->isChecked()) << "the key did not start the command";
    if (r.mode) test::PressPanelButton(*w, QString::fromUtf16(r.mode));
  }
  input->MoveTo(At(0.52, 0.5));

  CanvasKeys onCanvas(*w->canvas_);
  for (uint32_t k : r.before) input->Key(k);
  input->Key(kXkEscape);  // the main window's hook takes it: the running command restarts
  for (uint32_t k : r.after) {
    const View was = Now();
    const int presses = onCanvas.presses;
    input->Key(k);
    EXPECT_GT(onCanvas.presses, presses) << KeyName(k) << " after Esc did not reach the drawing";
    if (k == kXkHome) EXPECT_EQ(Now(), whole) << "Home after Esc did not show the whole sheet";
    else EXPECT_NE(Now(), was) << KeyName(k) << " after Esc left the view as it was";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Panels, KeysAfterEscWindowTest,
    ::testing::Values(
        KeysRow{"LineFromItsButton", Start::ToolButton, 8, kXkL, nullptr, {kXkPageUp}, {kXkPageDown, kXkPageDown}},
        KeysRow{"LineFromItsKey", Start::Key, 8, kXkL, nullptr, {kXkPageUp}, {kXkPageDown, kXkPageDown}},
        KeysRow{"AngleDimensionFromItsButton", Start::ToolButton, 7, kXkS, u"角度", {kXkPageUp},
                {kXkHome, kXkHome, kXkPageUp}},
        KeysRow{"AngleDimensionFromItsKey", Start::Key, 7, kXkS, u"角度", {kXkPageUp}, {kXkHome, kXkHome, kXkPageUp}},
        KeysRow{"ShapeFromItsButton", Start::ToolButton, 33, kXkG, nullptr, {}, {kXkRight, kXkLeft}},
        KeysRow{"ShapeFromItsKey", Start::Key, 33, kXkG, nullptr, {}, {kXkRight, kXkLeft}}),
    [](const ::testing::TestParamInfo<KeysRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvo
