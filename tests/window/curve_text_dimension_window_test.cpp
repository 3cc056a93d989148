// Arcs, texts and dimensions placed in the main window in a real X server, by the server's own
// pointer: one placement adds exactly its elements as one undo step and the caption asks for the
// next placement; a double click on the canvas acts as the two clicks it is made of.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "support/qstring_print.h"
#include "window/real_input.h"

#include <QMenuBar>

#include <gtest/gtest.h>

#include <vector>

namespace kelvo {
namespace {

constexpr int kLineAction = 8, kDimensionAction = 7, kTextAction = 12, kCircleAction = 13;

// Elements of each kind a placement adds.
struct Kinds {
  int lines = 0, points = 0, circles = 0, texts = 0;
  bool operator==(const Kinds&) const = default;
};

void PrintTo(const Kinds& k, std::ostream* os) {
  *os << k.lines << " lines, " << k.points << " points, " << k.circles << " circles or arcs, " << k.texts << " texts";
}

// A click of the placement at fractions of the canvas's width and height; a read goes a pixel
// beside the point it reads, as a hand does.
struct Step {
  double fx, fy;
  Qt::MouseButton button = Qt::LeftButton;
  bool beside = false;
};

class CurveTextDimensionWindowTest : public test::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // Dimension ends as dots: the chain's first pair is an extension line, a dot and the
    // dimension line, then the second extension line, its dot and the value.
    scoped.get().dimension.set_Tanbustori(0);
  }
  void Click(const Step& s) { input->Click(At(s.fx, s.fy) + (s.beside ? QPoint(1, 1) : QPoint()), s.button); }
  // The kinds of the elements from index `from` on.
  Kinds AddedSince(int from) {
    Kinds k;
    const auto& all = w->canvas_->core().drawing().store.Fdata;
    for (size_t i = static_cast<size_t>(from); i < all.size(); ++i) {
      switch (all[i].ztyp) {
        case DrSen: ++k.lines; break;
        case DrTen: ++k.points; break;
        case Dren: ++k.circles; break;
        case DrMozi: ++k.texts; break;
        default: ADD_FAILURE() << "an element of kind " << int(all[i].ztyp); break;
      }
    }
    return k;
  }
};

// One family's placement: the command and its mode, a text to type first, the clicks that set
// the command up before the placement (a dimension's guides), the placement's clicks and what it
// adds, as the command's own test counts it.
struct Placement {
  const char* family;
  int action;
  const char16_t* mode;
  const char* typed;
  std::vector<Step> lead;
  std::vector<Step> clicks;
  Kinds added;
};

// A line across the lower part of the canvas, drawn first: the dimensions read its ends.
constexpr Step kLineFrom{0.35, 0.78}, kLineTo{0.65, 0.78};

const Placement kPlacements[] = {
    {"arc by centre, start and end", kCircleAction, u"円弧", nullptr, {},
     {{0.50, 0.40}, {0.62, 0.40}, {0.50, 0.25}}, {.circles = 1}},
    {"semicircle", kCircleAction, u"半円", nullptr, {}, {{0.40, 0.40}, {0.60, 0.42}, {0.52, 0.30}}, {.circles = 1}},
    {"arc through three points", kCircleAction, u"３点円", nullptr, {},
     {{0.40, 0.45}, {0.50, 0.30}, {0.62, 0.42}}, {.circles = 1}},
    {"text", kTextAction, nullptr, "kelvo", {}, {{0.25, 0.30}}, {.texts = 1}},
    {"dimension value of a picked line", kDimensionAction, u"値", nullptr, {}, {{0.50, 0.78}}, {.texts = 1}},
    // The linear dimension chains: after its guides every pair of read points is one placement,
    // and the caption asks for the next measured point.
    {"linear dimension between read points", kDimensionAction, u"平行", nullptr, {{0.30, 0.70}, {0.30, 0.60}},
     {{kLineFrom.fx, kLineFrom.fy, Qt::RightButton, true}, {kLineTo.fx, kLineTo.fy, Qt::RightButton, true}},
     {.lines = 3, .points = 2, .texts = 1}},
};

TEST_F(CurveTextDimensionWindowTest, OnePlacementByClicksAddsItsElementsAsOneStepAndAsksForTheNext) {
  Start(kLineAction, u"単独");
  CaptionOnTheCanvas();
  Click(kLineFrom);
  Click(kLineTo);
  ASSERT_EQ(w->DrawingElementCount(), 1);
  for (const Placement& p : kPlacements) {
    SCOPED_TRACE(p.family);
    const test::RowFailures failed;
    Start(p.action, p.mode);
    if (p.typed) TypeIntoTextBox(QString::fromLatin1(p.typed));
    if (failed.Any()) continue;  // without its text the row places nothing
    CaptionOnTheCanvas();
    for (const Step& s : p.lead) Click(s);
    const QString prompt = CaptionOnTheCanvas();
    const int before = w->DrawingElementCount();
    for (const Step& s : p.clicks) Click(s);
    EXPECT_EQ(AddedSince(before), p.added);
    // The pointer moves on after the last click; the caption asks for the next placement.
    input->MoveTo(At(0.8, 0.3));
    EXPECT_EQ(w->windowTitle(), prompt);
    // One "元に戻す" takes the whole placement back.
    UndoFromTheMenuBar();
    EXPECT_EQ(w->DrawingElementCount(), before);
  }
}

// The marks a linear dimension puts on the two points it reads go when the dimension is drawn:
// the screen around them shows what the drawing shows.
TEST_F(CurveTextDimensionWindowTest, TheMarksOfTheReadPointsGoWhenTheDimensionIsDrawn) {
  Start(kLineAction, u"単独");
  CaptionOnTheCanvas();
  Click(kLineFrom);
  Click(kLineTo);
  Start(kDimensionAction, u"平行");
  CaptionOnTheCanvas();
  Click({0.30, 0.70});
  Click({0.30, 0.60});
  CaptionOnTheCanvas();
  const int before = w->DrawingElementCount();
  const Step reads[] = {{kLineFrom.fx, kLineFrom.fy, Qt::RightButton, true},
                        {kLineTo.fx, kLineTo.fy, Qt::RightButton, true}};
  for (const Step& s : reads) Click(s);
  ASSERT_GT(w->DrawingElementCount(), before) << "no dimension was drawn";
  input->MoveTo(At(0.8, 0.2));
  for (const Step& s : reads) {
    const QRect around(At(s.fx, s.fy) - QPoint(12, 12), QSize(25, 25));
    EXPECT_EQ(test::PixelsARepaintChanges(canvas(), around), 0) << "a read's mark stayed at " << s.fx;
  }
}

// A double click is two clicks at one point: the first ends the line, the press of the second
// (which the server delivers before the panel has committed that line) begins the next.
TEST_F(CurveTextDimensionWindowTest, ADoubleClickEndingASingleLineAddsOneLineAndBeginsTheNext) {
  Start(kLineAction, u"単独");
  const QString firstPrompt = CaptionOnTheCanvas();
  input->Click(At(0.30, 0.50));
  input->DoubleClick(At(0.60, 0.55));
  EXPECT_EQ(AddedSince(0), Kinds{.lines = 1});
  input->MoveTo(At(0.8, 0.3));
  EXPECT_NE(w->windowTitle(), firstPrompt) << "the second click began no line";
  input->Click(At(0.7, 0.3));
  EXPECT_EQ(AddedSince(0), Kinds{.lines = 2});
  const auto& lines = w->canvas_->core().drawing().store.Fdata;
  ASSERT_EQ(lines.size(), 2u);
  // The second line begins where the double click was (the first ends on its angle step).
  const Tpointdbl at = WorldAt(At(0.60, 0.55));
  EXPECT_EQ(lines[1].x1, at.x);
  EXPECT_EQ(lines[1].y1, at.y);
}

// In continuous mode a double click is the one point its first click fixed: the run committed by
// "確定" holds no segment of no length.
TEST_F(CurveTextDimensionWindowTest, ADoubleClickInAContinuousLineAddsItsPointOnce) {
  Start(kLineAction, u"連続");
  CaptionOnTheCanvas();
  input->Click(At(0.30, 0.50));
  input->DoubleClick(At(0.50, 0.50));
  input->Click(At(0.50, 0.30));
  input->MoveTo(At(0.7, 0.3));
  test::PressPanelButton(*w, QStringLiteral("確定"));
  EXPECT_EQ(AddedSince(0), Kinds{.lines = 2});
  for (const Rdata& d : w->canvas_->core().drawing().store.Fdata)
    EXPECT_FALSE(d.x1 == d.x2 && d.y1 == d.y2) << "a line of no length";
}

// The arc by centre, start and end asks first for its centre, as the first of its three points.
TEST_F(CurveTextDimensionWindowTest, TheArcAsksForItsFirstPointFirst) {
  Start(kCircleAction, u"円弧");
  const QString caption = CaptionOnTheCanvas();
  EXPECT_TRUE(caption.contains(QStringLiteral("1点目指示"))) << caption.toStdString();
  input->Click(At(0.50, 0.40));
  EXPECT_TRUE(CaptionOnTheCanvas().contains(QStringLiteral("2点目指示")));
}

// A right click on the very pixel of a line end drawn by a free click reads that end; a hand lands
// on that pixel often.
TEST_F(CurveTextDimensionWindowTest, ARightClickExactlyOnALineEndReadsIt) {
  Start(kLineAction, u"単独");
  CaptionOnTheCanvas();
  input->Click(At(0.30, 0.50));
  input->Click(At(0.60, 0.50));
  input->Click(At(0.60, 0.50), Qt::RightButton);
  input->Click(At(0.60, 0.30));
  const auto& lines = w->canvas_->core().drawing().store.Fdata;
  ASSERT_EQ(lines.size(), 2u) << "the read began no line";
  EXPECT_EQ(lines[1].x1, lines[0].x2);
  EXPECT_EQ(lines[1].y1, lines[0].y2);
}

}  // namespace
}  // namespace kelvo
