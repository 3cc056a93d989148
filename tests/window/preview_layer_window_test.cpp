// What a command shows while it works, in the main window in a real X server: each family runs with
// the server's pointer and keys over a drawing, Esc ends it, and the canvas then shows pixel for
// pixel what a whole redraw of the drawing shows.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "canvas/canvas_widget.h"
#include "canvas/preview_layer.h"
#include "support/qstring_print.h"
#include "ui/panels/common/command_panel.h"
#include "ui/panels/drawing/rectangle_panel.h"
#include "window/real_input.h"


#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace kelvo {
namespace {

constexpr uint32_t kXkEscape = 0xff1b;
constexpr int kDimensionAction = 7, kLineAction = 8, kBoxAction = 9, kTextAction = 12, kCircleAction = 13, kMoveAction = 19, kAttributeAction = 26, kAreaAction = 32,
              kPolygonAction = 35;

// A step of a run: a click, or a move of the pointer, at fractions of the canvas.
struct Step {
  enum Kind { Click, Move } kind;
  double fx, fy;
};

// One family's run: the command, a panel button to press before the steps (null: none) and a
// second one after them.
struct FamilyRun {
  const char* family;
  int action;
  const char16_t* mode;
  std::vector<Step> steps;
};

const FamilyRun kRuns[] = {
    {"line, single, its first point given", kLineAction, u"単独",
     {{Step::Click, 0.30, 0.45}, {Step::Move, 0.50, 0.60}, {Step::Move, 0.62, 0.35}, {Step::Move, 0.45, 0.40}}},
    {"line, single, after a placed line", kLineAction, u"単独",
     {{Step::Click, 0.25, 0.70}, {Step::Click, 0.40, 0.75}, {Step::Move, 0.55, 0.65}, {Step::Click, 0.35, 0.30},
      {Step::Move, 0.70, 0.50}, {Step::Move, 0.66, 0.25}}},
    {"line, continuous", kLineAction, u"連続",
     {{Step::Click, 0.20, 0.20}, {Step::Click, 0.35, 0.25}, {Step::Move, 0.45, 0.45}, {Step::Click, 0.50, 0.40},
      {Step::Move, 0.70, 0.70}, {Step::Move, 0.60, 0.20}}},
    {"rectangle", kBoxAction, nullptr, {{Step::Click, 0.30, 0.30}, {Step::Move, 0.55, 0.60}, {Step::Move, 0.70, 0.45}}},
    {"circle", kCircleAction, nullptr, {{Step::Click, 0.50, 0.50}, {Step::Move, 0.62, 0.56}, {Step::Move, 0.58, 0.70}}},
    // The range's rectangle before it is confirmed.
    {"attribute change, its range begun", kAttributeAction, nullptr,
     {{Step::Click, 0.25, 0.25}, {Step::Move, 0.60, 0.65}, {Step::Move, 0.70, 0.60}}},
    // The origin, the first and the second point and one more measured; Esc commits the dimension
    // the guide circles showed.
    {"angle dimension", kDimensionAction, u"角度",
     {{Step::Click, 0.40, 0.60}, {Step::Move, 0.45, 0.55}, {Step::Click, 0.48, 0.60}, {Step::Move, 0.52, 0.50},
      {Step::Click, 0.55, 0.62}, {Step::Move, 0.60, 0.45}, {Step::Click, 0.60, 0.45}, {Step::Move, 0.45, 0.35}}},
    {"polygon", kPolygonAction, nullptr,
     {{Step::Move, 0.40, 0.40}, {Step::Click, 0.45, 0.45}, {Step::Move, 0.60, 0.55}, {Step::Move, 0.52, 0.35}}},
};

class PreviewLayerWindowTest : public test::MainWindowTest {
 public:
  void Run(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      if (s.kind == Step::Click) input->Click(At(s.fx, s.fy));
      else input->MoveTo(At(s.fx, s.fy), 5);
    }
  }
  // A drawing under the previews: two lines across the canvas and a circle.
  void DrawSomething() {
    Start(kLineAction, u"単独");
    Run({{Step::Click, 0.15, 0.50}, {Step::Click, 0.85, 0.52}, {Step::Click, 0.48, 0.15}, {Step::Click, 0.50, 0.85}});
    Start(kCircleAction, nullptr);
    Run({{Step::Click, 0.45, 0.45}, {Step::Click, 0.55, 0.50}});
    input->Key(kXkEscape);
    test::SettleEvents();
    ASSERT_GE(w->DrawingElementCount(), 3);
  }
  int OffAWholeRedraw() { return test::PixelsOffAWholeRedraw(*w->canvas_, canvas()); }
  // The command ended by Esc with the pointer at (fx, fy), the pointer then moving away: the canvas
  // shows what a whole redraw shows.
  void EscAndCompare(double fx, double fy) {
    input->MoveTo(At(fx, fy), 5);
    input->Key(kXkEscape);
    input->MoveTo(At(0.20, 0.80), 5);
    EXPECT_EQ(OffAWholeRedraw(), 0);
  }
  // Pixels the canvas widget shows over the drawing's picture: the previews.
  int PreviewPixels() {
    test::SettleEvents();
    const QImage shown = w->canvas_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage& picture = canvas().image();
    if (shown.size() != picture.size()) return -1;
    int differ = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) differ += shown.pixel(x, y) != picture.pixel(x, y);
    return differ;
  }
};

// Each family runs with real moves, clicks and Esc; afterwards nothing it showed is left and
// nothing of the drawing is missing.
TEST_F(PreviewLayerWindowTest, AfterEscTheCanvasIsAWholeRedrawOfTheDrawing) {
  DrawSomething();
  if (HasFailure()) return;
  for (const FamilyRun& r : kRuns) {
    SCOPED_TRACE(r.family);
    Start(r.action, r.mode);
    input->MoveTo(At(0.1, 0.1));
    Run(r.steps);
    EXPECT_GT(PreviewPixels(), 0) << "the preview is not on the screen while the command runs";
    EscAndCompare(0.64, 0.60);
  }
}

// A switch to another command takes what the running one showed with it: the attribute change's
// range, begun and not confirmed, goes when the line command is chosen.
TEST_F(PreviewLayerWindowTest, AnUnconfirmedRangeGoesWithASwitchToTheLineCommand) {
  DrawSomething();
  if (HasFailure()) return;
  Start(kAttributeAction, nullptr);
  input->MoveTo(At(0.1, 0.1));
  Run({{Step::Click, 0.25, 0.25}, {Step::Move, 0.60, 0.65}, {Step::Move, 0.70, 0.60}});
  ASSERT_GT(PreviewPixels(), 0) << "the range is not on the screen";
  Start(kLineAction, u"単独");
  EXPECT_EQ(OffAWholeRedraw(), 0);
}

// A figure of a given size is placed by one click: it is on the screen at once, before the
// pointer moves on, and no preview lies over it where the pointer rests.
struct GivenSizeRun {
  const char* figure;
  int action;
  int state;  // the canvas's state on the given size
  // Puts the open panel on the given size.
  void (*givenSize)(CommandPanel&);
};

const GivenSizeRun kGivenSizes[] = {
    // The polygon panel's own "寸法", not the dimension command's button of the same name.
    {"polygon", kPolygonAction, dttakakukeikotei, [](CommandPanel& p) { test::PressPanelButton(p, QStringLiteral("寸法")); }},
    {"rectangle", kBoxAction, dtBoxsunpo,
     [](CommandPanel& p) {
       auto* f = qobject_cast<TFrame2*>(&p);
       ASSERT_NE(f, nullptr);
       f->ToolButton2->click();  // "固定"
       f->ComboBox1->setEditText(QStringLiteral("3000,2000"));
       f->ComboBox1->setFocus();
       QTest::keyClick(f->ComboBox1, Qt::Key_Return);
     }},
};

// What reaches the canvas while the pointer rests on the figure just placed: the move the canvas
// runs after the release, and for the second row one more move there after a repaint, as Qt sends
// when a widget is shown or hidden under the pointer. The figure stays until the pointer moves on.
struct RestRun {
  const char* rest;
  bool againAfterARepaint;
};

const RestRun kRests[] = {
    {"the move after the release", false},
    {"a second move at rest after a repaint", true},
};

TEST_F(PreviewLayerWindowTest, AFigureOfAGivenSizeShowsAsItIsPlaced) {
  DrawSomething();
  if (HasFailure()) return;
  for (const GivenSizeRun& r : kGivenSizes) {
    for (const RestRun& rest : kRests) {
      SCOPED_TRACE(testing::Message() << r.figure << ", " << rest.rest);
      Start(r.action);
      ASSERT_NE(w->OpenPanel(), nullptr);
      r.givenSize(*w->OpenPanel());
      test::SettleEvents();
      ASSERT_EQ(canvas().FButonType, r.state);
      input->MoveTo(At(0.1, 0.1));
      input->MoveTo(At(0.40, 0.35), 5);
      const int before = w->DrawingElementCount();
      input->Click(At(0.40, 0.35));
      ASSERT_GT(w->DrawingElementCount(), before) << "nothing was placed";
      EXPECT_EQ(OffAWholeRedraw(), 0) << "what was placed does not show as a redraw shows it";
      if (rest.againAfterARepaint) {
        w->canvas_->repaint();
        const QPoint at = At(0.40, 0.35);
        QMouseEvent again(QEvent::MouseMove, at, w->canvas_->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w->canvas_, &again);
        EXPECT_EQ(OffAWholeRedraw(), 0) << "a second move at rest hid what was placed";
      }
      input->MoveTo(At(0.60, 0.55), 5);
      EXPECT_GT(PreviewPixels(), 0) << "moving on shows the next figure";
      input->Key(kXkEscape);
      EXPECT_EQ(OffAWholeRedraw(), 0);
    }
  }
}

// The move command's outline of everything selected follows the pointer and goes with Esc.
TEST_F(PreviewLayerWindowTest, TheOutlineOfASelectAllMoveGoesWithEsc) {
  DrawSomething();
  if (HasFailure()) return;
  Start(kMoveAction, nullptr);
  input->MoveTo(At(0.1, 0.1));
  test::PressPanelButton(*w, QStringLiteral("全選択"));
  test::PressPanelButton(*w, QStringLiteral("範囲確定"));
  if (HasFailure()) return;
  Run({{Step::Move, 0.30, 0.30}, {Step::Click, 0.40, 0.40}, {Step::Move, 0.55, 0.35}, {Step::Move, 0.60, 0.62}});
  EXPECT_GT(PreviewPixels(), 0) << "the outline is not on the screen while the command runs";
  EscAndCompare(0.52, 0.58);
}

// A switch that keeps what the command has picked, made from the panel, leaves nothing on the
// screen that the step it left drew.
struct KeptSwitchRun {
  const char* what;
  // The steps up to the switch, the pointer on the canvas.
  void (*before)(PreviewLayerWindowTest& t);
  // The switch; the first row's is made with the pointer resting on the canvas, as a range
  // confirmed on the canvas is, the second's with a click on the panel.
  void (*change)(PreviewLayerWindowTest& t);
  Sbuttontype state;  // the state it switches to
};

void SelectAll(PreviewLayerWindowTest& t) { test::PressPanelButton(*t.w, QStringLiteral("全選択")); }

void BufferFollowsThePointer(PreviewLayerWindowTest& t) {
  SelectAll(t);
  test::PressPanelButton(*t.w, QStringLiteral("範囲確定"));
  t.Run({{Step::Move, 0.30, 0.30}, {Step::Click, 0.40, 0.40}, {Step::Move, 0.55, 0.35}, {Step::Move, 0.60, 0.62}});
}

const KeptSwitchRun kKeptSwitches[] = {
    // The range step shows the cross-line guide; the placing shows none.
    {"the move's range confirmed", SelectAll,
     [](PreviewLayerWindowTest& t) { test::PressPanelButton(*t.w, QStringLiteral("範囲確定")); }, dtIdoFree},
    // The buffer's outline follows the pointer; "反転" goes on to the mirror's base line.
    {"the move's outline, then 反転", BufferFollowsThePointer,
     [](PreviewLayerWindowTest& t) {
       QAbstractButton* button = test::VisibleButton(*t.w, QStringLiteral("反転"));
       ASSERT_NE(button, nullptr);
       test::ClickOn(*button);
     },
     dtIdoHanten},
};

TEST_F(PreviewLayerWindowTest, ASwitchThatKeepsThePicksLeavesNoStalePreview) {
  DrawSomething();
  if (HasFailure()) return;
  for (const KeptSwitchRun& r : kKeptSwitches) {
    SCOPED_TRACE(r.what);
    const test::RowFailures row;
    Start(kMoveAction);
    input->MoveTo(At(0.1, 0.1));
    input->MoveTo(At(0.2, 0.15), 5);
    r.before(*this);
    if (row.Any()) continue;
    EXPECT_GT(PreviewPixels(), 0) << "nothing is on the screen before the switch";
    r.change(*this);
    test::SettleEvents();
    if (row.Any()) continue;
    ASSERT_EQ(canvas().FButonType, r.state);
    // Neither step shows anything until the pointer moves: nothing lies over the picture (which
    // keeps the selection's note, as a whole redraw would not).
    EXPECT_EQ(PreviewPixels(), 0);
    input->MoveTo(At(0.5, 0.5), 5);
    input->Key(kXkEscape);
  }
}

// An angle dimension ended by Esc shows what it kept at once and leaves nothing of its guide
// circles or value frames; the next one starts on a clean screen and leaves nothing either.
TEST_F(PreviewLayerWindowTest, AnAngleDimensionLeavesNoGuidesRoundAfterRound) {
  DrawSomething();
  if (HasFailure()) return;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Start(kDimensionAction, u"角度");
    input->MoveTo(At(0.1, 0.1));
    Run({{Step::Click, 0.30 + 0.1 * round, 0.70}, {Step::Move, 0.35, 0.62}, {Step::Click, 0.42, 0.72},
         {Step::Move, 0.45, 0.55}, {Step::Click, 0.48, 0.75}, {Step::Move, 0.52, 0.50}, {Step::Click, 0.56, 0.60},
         {Step::Move, 0.58, 0.45}, {Step::Click, 0.60, 0.42}, {Step::Move, 0.50, 0.40}});
    EXPECT_GT(PreviewPixels(), 0) << "the guides are not on the screen while the command runs";
    const int before = w->DrawingElementCount();
    input->Key(kXkEscape);
    // Esc keeps the finished measurements as drawn elements, shown at once.
    EXPECT_GT(w->DrawingElementCount(), before) << "Esc kept no dimension";
    EXPECT_EQ(OffAWholeRedraw(), 0);
    input->MoveTo(At(0.70, 0.30), 5);
    EXPECT_EQ(OffAWholeRedraw(), 0);
  }
}

// A text placed over a circle and taken back by undo leaves the circle, and everything else, as
// a whole redraw shows it.
TEST_F(PreviewLayerWindowTest, AnUndoneTextLeavesTheDrawingAsARedrawShowsIt) {
  DrawSomething();
  if (HasFailure()) return;
  const int before = w->DrawingElementCount();
  Start(kTextAction);
  TypeIntoTextBox(QStringLiteral("kelvo"));
  input->MoveTo(At(0.1, 0.1));
  input->MoveTo(At(0.42, 0.46), 5);
  input->Click(At(0.42, 0.46));
  ASSERT_EQ(w->DrawingElementCount(), before + 1) << "no text was placed";
  UndoFromTheMenuBar();
  ASSERT_EQ(w->DrawingElementCount(), before);
  input->MoveTo(At(0.70, 0.30), 5);
  EXPECT_EQ(OffAWholeRedraw(), 0);
  input->Key(kXkEscape);
  EXPECT_EQ(OffAWholeRedraw(), 0);
}

// The site area's BACK takes the last triangle off the screen with its calculation; Esc takes the
// rest.
TEST_F(PreviewLayerWindowTest, TheSiteAreasBackTakesItsLastTriangleOffTheScreen) {
  DrawSomething();
  if (HasFailure()) return;
  Start(kAreaAction);
  ASSERT_EQ(canvas().FButonType, dtSikichi);
  input->MoveTo(At(0.1, 0.1));
  // The points are read: the drawing's line ends.
  Run({{Step::Click, 0.15, 0.50}, {Step::Click, 0.48, 0.15}, {Step::Move, 0.60, 0.35}, {Step::Click, 0.85, 0.52},
       {Step::Click, 0.15, 0.50}, {Step::Click, 0.85, 0.52}, {Step::Move, 0.60, 0.75}, {Step::Click, 0.50, 0.85},
       {Step::Move, 0.50, 0.30}});
  // The triangles are drawn in the picture, as kept by the calculation.
  const QImage withBoth = ShownImage(canvas()).copy();
  test::PressPanelButton(*w->OpenPanel(), QStringLiteral("BACK"));
  ASSERT_TRUE(test::RunEventsUntil([&] { return !canvas().PictureAwaited(); }));
  test::SettleEvents();
  EXPECT_NE(ShownImage(canvas()), withBoth) << "BACK changed nothing on the screen";
  input->MoveTo(At(0.55, 0.32), 5);
  EXPECT_EQ(OffAWholeRedraw(), 0);
  EscAndCompare(0.50, 0.30);
}

}  // namespace
}  // namespace kelvo
