// The main window in a real X server with a window manager: "元に戻す" after a save and after a
// tidy, and a measured result placed on the drawing, as a user meets them.
#include "ui/main/main_window.h"
#include "canvas/preview_layer.h"

#include "canvas/cad_box.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"
#include "ui/panels/areas/measurement_panel.h"
#include "ui/controls/layer_bar.h"
#include "ui/panels/editing/tidy_panel.h"
#include "window/real_input.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kelvo {
namespace {

constexpr uint32_t kXkF4 = 0xffc1;
constexpr uint32_t kXkC = 0x63, kXkL = 0x6c;

class KeysAndUndoWindowTest : public test::MainWindowTest {
 protected:
  Tdrawinp& store() { return canvas().MyDraw1(); }
  // The drawing as sorted element bytes, whatever their order in the store.
  std::vector<std::string> Elements() {
    std::vector<std::string> out;
    for (Rdata d : store().Fdata.view()) {
      d.UndoTyp = BNO;
      d.flg = 0;
      out.push_back(std::string(reinterpret_cast<const char*>(&d), sizeof d));
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  // The canvas as the X server shows it.
  QImage Screen() {
    test::SettleEvents();
    const QPoint origin = w->canvas_->mapToGlobal(QPoint(0, 0));
    return w->screen()
        ->grabWindow(0, origin.x(), origin.y(), w->canvas_->width(), w->canvas_->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  // How many pixels of `rect` differ from the background colour.
  static int Ink(const QImage& image, const QRect& rect, QRgb background) {
    int ink = 0;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if ((image.pixel(x, y) & 0xffffff) != (background & 0xffffff)) ++ink;
    return ink;
  }
  // How many pixels of the canvas the screen shows otherwise than the canvas's own picture.
  int PixelsTheScreenMisses(const QImage& screen) {
    const QImage own = ShownImage(canvas()).convertToFormat(QImage::Format_RGB32);
    if (screen.size() != own.size()) return -1;
    int differ = 0;
    for (int y = 0; y < own.height(); ++y)
      for (int x = 0; x < own.width(); ++x)
        if ((screen.pixel(x, y) & 0xffffff) != (own.pixel(x, y) & 0xffffff)) ++differ;
    return differ;
  }
};

// A save empties the journal (its string compaction does): the bar's "元に戻す" then shows that
// nothing is left to take back. The next line drawn by clicks is a step again, and one F4, the
// action's key, takes it back even though the line is committed on the panel's notice.
TEST_F(KeysAndUndoWindowTest, AfterASaveBackShowsNothingLeftAndF4TakesTheNextLineBack) {
  ASSERT_NE(w->undoBarItem_, nullptr);
  Start(8);  // "／"
  input->Click(At(0.3, 0.4));
  input->Click(At(0.6, 0.4));
  input->MoveTo(At(0.7, 0.7));
  ASSERT_EQ(w->DrawingElementCount(), 1);
  EXPECT_TRUE(w->undoBarItem_->isEnabled());

  w->session.SaveFileName = dir.filePath("plan.kdv");
  w->Actions[48]->trigger();  // "上書保存"
  test::SettleEvents();
  ASSERT_TRUE(QFileInfo::exists(dir.filePath("plan.kdv")));
  EXPECT_TRUE(store().FDdata.empty());
  EXPECT_FALSE(w->undoBarItem_->isEnabled()) << "the bar still offers a step the save took away";
  EXPECT_TRUE(w->Actions[1]->isEnabled()) << "the key must stay live for the next step";

  input->Click(At(0.3, 0.6));
  input->Click(At(0.6, 0.6));
  input->MoveTo(At(0.7, 0.75));
  ASSERT_EQ(w->DrawingElementCount(), 2);
  EXPECT_TRUE(w->undoBarItem_->isEnabled());
  input->Key(kXkF4);
  test::SettleEvents();
  EXPECT_EQ(w->DrawingElementCount(), 1);
}

// While a continuous line run waits for "確定", F4 and "元に戻す" take nothing back: the step they
// would undo lies under the run's preview. The commit, or "単独", gives them back.
TEST_F(KeysAndUndoWindowTest, NoStepIsTakenBackWhileAContinuousRunIsPending) {
  ASSERT_NE(w->undoBarItem_, nullptr);
  for (const char16_t* end : {u"確定", u"単独"}) {
    SCOPED_TRACE(QString::fromUtf16(end).toStdString());
    Start(8);  // "／"
    test::PressPanelButton(*w, QStringLiteral("単独"));
    const int before = w->DrawingElementCount();
    input->Click(At(0.3, 0.3));
    input->Click(At(0.6, 0.3));
    ASSERT_EQ(w->DrawingElementCount(), before + 1);

    test::PressPanelButton(*w, QStringLiteral("連続"));
    OntoTheDrawing(0.3, 0.6);
    input->Click(At(0.3, 0.6));
    input->Click(At(0.6, 0.6));
    input->MoveTo(At(0.6, 0.8));
    test::SettleEvents();
    EXPECT_FALSE(w->Actions[1]->isEnabled());
    EXPECT_FALSE(w->undoBarItem_->isEnabled());
    input->Key(kXkF4);
    test::SettleEvents();
    EXPECT_EQ(w->DrawingElementCount(), before + 1) << "F4 took back the line under the run";

    test::PressPanelButton(*w, QString::fromUtf16(end));
    test::SettleEvents();
    EXPECT_TRUE(w->Actions[1]->isEnabled());
    EXPECT_TRUE(w->undoBarItem_->isEnabled());
    const int after = w->DrawingElementCount();
    OntoTheDrawing(0.8, 0.8);
    input->Key(kXkF4);
    test::SettleEvents();
    EXPECT_EQ(w->DrawingElementCount(), after - 1) << "F4 took nothing back after the run";
  }
}

// A click on the layer bar that changes no scale, a layer's state by the left button or the write
// layer by the right one, and the pointer back on the drawing: the canvas shows the new states and
// "元に戻す" still takes back the line drawn before, the one step it had.
TEST_F(KeysAndUndoWindowTest, AClickOnTheLayerBarLeavesTheLastStepToTakeBack) {
  for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    SCOPED_TRACE(button == Qt::LeftButton ? "left click: a layer's state" : "right click: the write layer");
    Start(8);  // "／"
    const int before = w->DrawingElementCount();
    input->Click(At(0.3, 0.4));
    input->Click(At(0.6, 0.4));
    input->MoveTo(At(0.7, 0.7));
    ASSERT_EQ(w->DrawingElementCount(), before + 1);
    const double scale = canvas().FGrupe_Scale()[canvas().FWriteGrupe_No() & 15];
    {
      test::RealInput bar(*w->Leiya1);
      const int cell = w->Leiya1->width() / (w->Leiya1->Bunkatu + 1);
      bar.Click(QPoint(3 * cell + cell / 2, cell / 2), button);  // layer 3
    }
    input->MoveTo(At(0.5, 0.5));
    test::SettleEvents();
    EXPECT_EQ(canvas().FGrupe_Scale()[canvas().FWriteGrupe_No() & 15], scale);
    w->Actions[1]->trigger();  // "元に戻す"
    test::SettleEvents();
    EXPECT_EQ(w->DrawingElementCount(), before) << "the line drawn before the click is no longer the last step";
  }
}

// "重複削除" of the tidy panel, as a user reaches it: the range by two clicks, then "実行". Every
// line it removed (a repeat and a line lying inside another) comes back with one "元に戻す".
TEST_F(KeysAndUndoWindowTest, OneBackAfterTheTidyBringsBackEveryLineItRemoved) {
  DrawLines({{0.30, 0.40, 0.60, 0.40}, {0.30, 0.40, 0.60, 0.40}, {0.35, 0.40, 0.50, 0.40}, {0.30, 0.55, 0.60, 0.55}});
  const std::vector<std::string> before = Elements();
  Start(36);  // "整理"
  auto* tidy = dynamic_cast<TFrame26*>(w->MyFrame[25]);
  ASSERT_NE(tidy, nullptr);
  test::ClickOn(*tidy->SpeedButton1);   // "重複削除"
  test::ClickOn(*tidy->SpeedButton35);  // "線"
  input->Click(At(0.2, 0.3));
  input->Click(At(0.7, 0.65));
  test::ClickOn(*tidy->SpeedButton3);  // "実行"
  test::SettleEvents();
  EXPECT_EQ(w->DrawingElementCount(), 2);
  input->MoveTo(At(0.5, 0.8));
  input->Key(kXkF4);
  test::SettleEvents();
  EXPECT_EQ(w->DrawingElementCount(), 4);
  EXPECT_EQ(Elements(), before);
}

// The measured area's "結果出力": the text goes onto the drawing where it is clicked and shows on
// the screen at once, with nothing of the measurement left on the screen that the canvas does not
// hold.
TEST_F(KeysAndUndoWindowTest, TheMeasuredAreaPlacedAsTextShowsAtOnce) {
  Start(6);  // "測定"
  auto* measure = dynamic_cast<TFrame13*>(w->MyFrame[12]);
  ASSERT_NE(measure, nullptr);
  test::ClickOn(*measure->SpeedButton3);  // "面積"
  for (const auto& [fx, fy] : {std::pair{0.3, 0.3}, {0.6, 0.3}, {0.6, 0.6}, {0.3, 0.6}, {0.3, 0.3}})
    input->Click(At(fx, fy));
  input->MoveTo(At(0.5, 0.8));
  test::ClickOn(*measure->SpeedButton6);  // "結果出力"
  input->MoveTo(At(0.4, 0.45), 6);
  const int before = w->DrawingElementCount();
  input->Click(At(0.45, 0.45));
  input->MoveTo(At(0.46, 0.46), 1);
  ASSERT_EQ(w->DrawingElementCount(), before + 1);
  const Rdata text = store().Fdata.view().back();
  ASSERT_EQ(text.ztyp, DrMozi);
  // The text's line on the screen: from its start to its end point, as high as a line of text.
  const int x1 = canvas().WorldToPixelX(text.mx1), x2 = canvas().WorldToPixelX(text.mx2);
  const int y = canvas().WorldToPixelY(text.my1);
  const QRect line(QPoint(std::min(x1, x2), y - 12), QPoint(std::max(x1, x2), y - 1));
  const QImage screen = Screen();
  const QRgb background = screen.pixel(At(0.95, 0.95));
  EXPECT_GT(Ink(screen, line, background), 10) << "the placed text is not on the screen";
  EXPECT_EQ(PixelsTheScreenMisses(screen), 0);
}

// The copy panel opens on its range page, its value boxes on a page not shown. The next command
// key must reach the command, not a box the user cannot see.
TEST_F(KeysAndUndoWindowTest, ACommandKeyRightAfterTheCopyKeySwitchesTheCommand) {
  input->HoverOver();
  input->Key(kXkC);
  test::SettleEvents();
  ASSERT_TRUE(w->Actions[10]->isChecked()) << "the copy key did not open the copy command";
  input->Key(kXkL);
  test::SettleEvents();
  EXPECT_TRUE(w->Actions[8]->isChecked()) << "the line key went into a hidden box of the copy panel";
}

}  // namespace
}  // namespace kelvo
