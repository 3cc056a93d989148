// The main window in a real X server with a window manager: Esc pressed while the keyboard focus
// is in a panel's box ends the command's preview as Esc on the canvas does, so that no mark or
// figure is left following the pointer.
#include "ui/main/main_window.h"
#include "canvas/preview_layer.h"

#include "canvas/cad_box.h"
#include "window/real_input.h"

#include <QImage>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <ostream>

namespace kelvo {
namespace {

constexpr uint32_t kXkEscape = 0xff1b;

struct EscRow {
  const char* name;
  int action;
  const char16_t* mode;  // the panel's mode button, or none
  bool firstPoint;       // a first point fixed before Esc
};

void PrintTo(const EscRow& r, std::ostream* os) { *os << r.name << (r.firstPoint ? ", after a first point" : ""); }

// What the user sees after Esc: the command's state, the caption and the canvas's picture.
struct AfterEsc {
  int state = 0;
  QString caption;
  QImage picture;
};

class EscInBoxWindowTest : public test::FormsLeftWindowTest, public ::testing::WithParamInterface<EscRow> {
 protected:
  // Starts the row's command, presses Esc with the focus in the panel's first box or on the
  // canvas, then moves the pointer over the drawing where a preview left behind would follow it.
  AfterEsc Run(const EscRow& r, bool inBox) {
    Start(r.action, r.mode);
    input->MoveTo(At(0.7, 0.6));
    input->MoveTo(At(0.68, 0.58));
    if (r.firstPoint) input->Click(At(0.5, 0.45));
    input->MoveTo(At(0.45, 0.4));
    if (inBox) {
      QLineEdit* box = FirstBox();
      EXPECT_NE(box, nullptr) << "the panel has no box to type in";
      if (box) {
        test::ClickOn(*box);
        EXPECT_TRUE(box->hasFocus());
      }
    } else {
      w->canvas_->setFocus();
    }
    input->Key(kXkEscape);
    input->MoveTo(At(0.3, 0.3));
    input->MoveTo(At(0.28, 0.28));
    test::SettleEvents();
    return {canvas().FButonType, w->windowTitle(), ShownImage(canvas()).copy()};
  }
};

TEST_P(EscInBoxWindowTest, EscInAPanelBoxEndsThePreviewAsOnTheCanvas) {
  const EscRow& r = GetParam();
  const AfterEsc onCanvas = Run(r, false);
  const AfterEsc inBox = Run(r, true);
  EXPECT_EQ(inBox.state, onCanvas.state);
  EXPECT_EQ(inBox.caption, onCanvas.caption);
  EXPECT_TRUE(inBox.picture == onCanvas.picture) << "the canvas differs after Esc in the box";
}

INSTANTIATE_TEST_SUITE_P(
    Commands, EscInBoxWindowTest,
    ::testing::Values(EscRow{"line", 8, u"単独", true}, EscRow{"parallel dimension", 7, u"平行", true},
                      EscRow{"rectangle", 9, nullptr, true}));

}  // namespace
}  // namespace kelvo
