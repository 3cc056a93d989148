// The main window in a real X server with a window manager: the note a step writes on the canvas
// ("読取失敗 " of an attribute read on empty space) stays while the pointer rests where the click
// left it, and goes with the next real move of the pointer or the next key; the note of a long
// step ("実行中" of "最適化") goes by itself when the step is done.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "ui/panels/tidy_panel.h"
#include "window/real_input.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QToolButton>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace kelvo {
namespace {

constexpr uint32_t kXkF5 = 0xffc2, kXkRight = 0xff53;

enum class Ending { Move, Key };

struct NoteRow {
  const char* name;
  Ending ending;
  double fx, fy;  // where the click reads, apart for each row: a click where the row before
                  // clicked would be the second of a double click, which reads nothing
};

void PrintTo(const NoteRow& r, std::ostream* os) { *os << r.name; }

// Whether the note's pale yellow box is on the canvas at its corner.
bool NoteShown(const TcadBox& canvas) {
  const QImage& picture = canvas.image();
  const QColor paleYellow(255, 255, 180);
  int count = 0;
  for (int y = 5; y < 20; ++y)
    for (int x = 10; x < 40; ++x)
      if (picture.valid(x, y) && picture.pixelColor(x, y) == paleYellow) ++count;
  return count > 40;
}

class CanvasNoteWindowTest : public test::MainWindowTest, public ::testing::WithParamInterface<NoteRow> {
 protected:
  bool NoteShown() { return kelvo::NoteShown(canvas()); }
};

TEST_P(CanvasNoteWindowTest, ANoteStaysUntilThePointerMovesOrAKeyIsPressed) {
  const QPoint rest = At(GetParam().fx, GetParam().fy);
  input->MoveTo(rest);
  ASSERT_FALSE(NoteShown());
  input->Key(kXkF5);  // "属性取得"
  input->Click(rest);  // on the empty drawing: nothing to read
  test::SettleEvents();
  test::SettleEvents();
  ASSERT_TRUE(NoteShown()) << "the read's note is gone while the pointer rests where it clicked";
  switch (GetParam().ending) {
    case Ending::Move: input->MoveTo(rest + QPoint(3, 2)); break;
    case Ending::Key: input->Key(kXkRight); break;
  }
  test::SettleEvents();
  EXPECT_FALSE(NoteShown()) << "the note stayed after " << GetParam().name;
}

// "最適化" says "実行中" on the canvas while it runs; when it is done the note goes, while the
// pointer rests on the panel's "実行" it pressed.
class OptimisationNoteWindowTest : public test::MainWindowTest {};

TEST_F(OptimisationNoteWindowTest, TheNoteGoesWhenTheOptimisationIsDone) {
  canvas().AddLineEntity(canvas().MyDraw1(), 10, 10, 60, 10);
  canvas().AddLineEntity(canvas().MyDraw1(), 10, 20, 60, 20);
  canvas().RebuildDisplaySet();
  canvas().Paint_original(true);
  w->ActionExecute(36);  // "整理"
  test::SettleEvents();
  auto* panel = qobject_cast<TFrame26*>(w->OpenPanel());
  ASSERT_NE(panel, nullptr);
  test::PressPanelButton(*w, QStringLiteral("最適化"));
  ASSERT_TRUE(panel->SpeedButton8->isVisible());
  test::RealInput onButton(*panel->SpeedButton8);
  onButton.Click(panel->SpeedButton8->rect().center());
  test::SettleEvents();
  EXPECT_FALSE(NoteShown(canvas())) << "the note stayed after the optimisation ended";
}

INSTANTIATE_TEST_SUITE_P(Endings, CanvasNoteWindowTest,
                         ::testing::Values(NoteRow{"Move", Ending::Move, 0.63, 0.37},
                                           NoteRow{"Key", Ending::Key, 0.37, 0.63}),
                         [](const ::testing::TestParamInfo<NoteRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvo
