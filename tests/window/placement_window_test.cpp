// The main window in a real X server with a window manager, driven by the server's own pointer:
// one placement by clicks adds exactly its elements, as one undo step, and the caption returns to
// the command's first prompt.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"
#include "window/real_input.h"

#include <QApplication>
#include <QComboBox>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace kelvo {
namespace {

constexpr uint32_t kXkF4 = 0xffc1;

class PlacementWindowTest : public test::MainWindowTest {};

// One family's placement: the command (its action), a mode to choose, the clicks (fractions of
// the canvas) and the elements the placement adds.
struct Placement {
  const char* family;
  int action;
  const char16_t* mode;  // a panel button to press first, or null
  std::vector<std::pair<double, double>> clicks;
  int added;
};

const Placement kPlacements[] = {
    {"line, single", 8, u"単独", {{0.30, 0.50}, {0.62, 0.53}}, 1},
    {"line, single, steep", 8, u"単独", {{0.40, 0.30}, {0.45, 0.70}}, 1},
    {"rectangle", 9, nullptr, {{0.30, 0.30}, {0.60, 0.62}}, 4},
    {"circle", 13, nullptr, {{0.50, 0.50}, {0.63, 0.55}}, 1},
};

TEST_F(PlacementWindowTest, OnePlacementByClicksAddsItsElementsAsOneStepAndReturnsToTheFirstPrompt) {
  for (const Placement& p : kPlacements) {
    SCOPED_TRACE(p.family);
    Start(p.action, p.mode);
    // The command's first prompt, as the caption shows it once the pointer is on the canvas.
    const QString firstPrompt = CaptionOnTheCanvas();
    const int before = w->DrawingElementCount();
    for (const auto& [fx, fy] : p.clicks) input->Click(At(fx, fy));
    EXPECT_EQ(w->DrawingElementCount() - before, p.added);
    // The pointer moves on after the last click; the caption asks for the next placement.
    input->MoveTo(At(0.8, 0.8));
    EXPECT_EQ(w->windowTitle(), firstPrompt);
    // One undo takes the whole placement back.
    input->Key(kXkF4);
    EXPECT_EQ(w->DrawingElementCount(), before);
  }
}

// Panels whose value boxes take the focus when the pointer passes over them.
const std::pair<const char*, int> kPanelsWithBoxes[] = {{"file", 24}, {"dimension", 7}};

TEST_F(PlacementWindowTest, KeysActOnTheDrawingOnceThePointerIsBackOnItAfterPassingOverPanelBoxes) {
  constexpr uint32_t kXkHome = 0xff50;
  for (const auto& [panel, action] : kPanelsWithBoxes) {
    SCOPED_TRACE(panel);
    Start(action);
    // The pointer crosses the panel's boxes on its way to the drawing, as a hand does.
    QComboBox* last = nullptr;
    for (QComboBox* box : w->Panel4->findChildren<QComboBox*>())
      if (box->isVisible() && box->isEnabled()) last = box;
    EXPECT_NE(last, nullptr) << "the panel shows no box";
    if (!last) continue;
    test::RealInput overBox(*last);
    overBox.HoverOver();
    input->MoveTo(At(0.5, 0.5), 6);
    // Zoomed in, Home fits the paper again.
    canvas().ZoomToBox(0, 50, 50, 0);
    const double zoomed = canvas().Fbairitu;
    input->Key(kXkHome);
    EXPECT_NE(canvas().Fbairitu, zoomed) << "Home did not reach the canvas";
    EXPECT_EQ(QApplication::focusWidget(), w->canvas_);
  }
}

}  // namespace
}  // namespace kelvo
