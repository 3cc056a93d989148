// Commands answering what a user does in the main window in a real X server, by the server's own
// pointer and keys: Enter rewrites a picked text in place, the angle dimension measures a free
// left click, the attribute read hands back to the command it interrupted, and a select-all is
// confirmed and moved by the base point the user gives.
#include "ui/main/main_window.h"
#include "canvas/preview_layer.h"

#include "calc_objects/construction/construction_engine.h"
#include "canvas/cad_box.h"
#include "support/qstring_print.h"
#include "ui/panels/text/text_panel.h"
#include "window/real_input.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

constexpr int kLineAction = 8, kDimensionAction = 7, kTextAction = 12, kMoveAction = 19, kFileAction = 24;
constexpr uint32_t kReturn = 0xff0d, kF5 = 0xffc2;

class CommandAnswersWindowTest : public test::MainWindowTest {
 protected:
  const std::vector<Rdata>& Elements() { return canvas().drawing().store.Fdata; }
  QPoint Pixel(double x, double y) { return {canvas().WorldToPixelX(x), canvas().WorldToPixelY(y)}; }
  // Types `text` into the text panel's input box, then Enter when asked.
  void TypeIntoTextBox(const char* text, bool enter) {
    MainWindowTest::TypeIntoTextBox(QString::fromLatin1(text));
    if (HasFatalFailure()) return;
    if (enter) input->Key(kReturn);
    test::SettleEvents();
  }
  void AddLine(QPoint a, QPoint b) {
    Start(kLineAction, u"単独");
    CaptionOnTheCanvas();
    input->Click(a);
    input->Click(b);
  }
};

// A text picked with the left button, edited in the box and entered is rewritten where it stands:
// one text, the new string, the old start point.
TEST_F(CommandAnswersWindowTest, EnterRewritesThePickedTextInPlace) {
  Start(kTextAction);
  TypeIntoTextBox("kelvo", false);
  if (HasFatalFailure()) return;
  CaptionOnTheCanvas();
  input->Click(At(0.30, 0.40));
  ASSERT_EQ(Elements().size(), 1u);
  const Rdata old = Elements()[0];
  const QString oldTitle = CaptionOnTheCanvas();
  // A click inside the text's frame picks it for moving.
  input->Click(Pixel((old.mx1 + old.mx2) / 2, old.my1 + 0.4 * std::hypot(old.mx2 - old.mx1, old.my2 - old.my1) / 5));
  ASSERT_EQ(canvas().FB_Switch, on1) << "the text was not picked";
  TypeIntoTextBox("drafts", true);
  if (HasFatalFailure()) return;
  ASSERT_EQ(Elements().size(), 1u) << "the picked text was not rewritten in place";
  const Rdata& now = Elements()[0];
  EXPECT_EQ(canvas().drawing().store.FStrList.at(now.s), QStringLiteral("drafts"));
  // Aligned to the old text by the base point set: on its base line, within its old length.
  EXPECT_NEAR(now.my1, old.my1, 1e-9);
  EXPECT_LE(std::fabs(now.mx1 - old.mx1), std::fabs(old.mx2 - old.mx1));
  EXPECT_EQ(canvas().FB_Switch, _off);
  EXPECT_TRUE(canvas().SunPo.MoziRetu.isEmpty());
  // The next click on empty paper places nothing: nothing hangs at the cursor.
  CaptionOnTheCanvas();
  input->Click(At(0.6, 0.6));
  EXPECT_EQ(Elements().size(), 1u);
}

// In the angle dimension's measuring step a left click on empty paper measures there, and the
// preview circles leave nothing on the screen once the dimension is cancelled.
TEST_F(CommandAnswersWindowTest, TheAngleMeasuresAFreeLeftClickAndItsPreviewLeavesNoDots) {
  Start(kDimensionAction, u"角度");
  CaptionOnTheCanvas();
  const QImage clean = ShownImage(canvas()).copy();
  input->Click(At(0.40, 0.60));
  input->MoveTo(At(0.45, 0.55), 6);
  input->Click(At(0.48, 0.60));
  input->MoveTo(At(0.52, 0.50), 6);
  input->Click(At(0.55, 0.60));
  auto* e = canvas().MyRenSunpoSen.get<TRenSunpoSenobj>();
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(canvas().FB_Switch, on3);
  EXPECT_TRUE(CaptionOnTheCanvas().contains(QStringLiteral("角度測定点指示")));
  const int picks = e->kazu;
  input->Click(At(0.60, 0.45));
  EXPECT_EQ(e->kazu, picks + 1) << "the free left click measured nothing";
  input->MoveTo(At(0.45, 0.35), 6);
  input->Click(At(0.45, 0.35));
  EXPECT_EQ(e->kazu, picks + 2);
  // The pointer back where it rested for the clean image, so that the cursor's own guide is
  // where it was.
  input->MoveTo(At(0.35, 0.40), 6);
  input->MoveTo(At(0.12, 0.12), 6);
  // Hiding the preview shows the drawing as it was: no dots of earlier previews stay.
  canvas().RunCommandOperation("RedrawRenSunpoPreview");
  const QImage hidden = ShownImage(canvas()).copy();
  canvas().RunCommandOperation("RedrawRenSunpoPreview");
  int differ = 0;
  for (int y = 0; y < clean.height(); ++y)
    for (int x = 0; x < clean.width(); ++x) differ += clean.pixel(x, y) != hidden.pixel(x, y);
  EXPECT_EQ(differ, 0) << "pixels left by the preview";
}

// F5 reads the attributes of a line once and hands back to the line command: its prompt returns
// and the next click begins a line.
TEST_F(CommandAnswersWindowTest, TheAttributeReadHandsBackToTheCommand) {
  AddLine(At(0.30, 0.50), At(0.70, 0.50));
  ASSERT_EQ(Elements().size(), 1u);
  const QString linePrompt = CaptionOnTheCanvas();
  input->Key(kF5);
  test::SettleEvents();
  const QString readPrompt = CaptionOnTheCanvas();
  EXPECT_TRUE(readPrompt.contains(QStringLiteral("属性取得"))) << readPrompt.toStdString();
  input->Click(At(0.50, 0.50));
  EXPECT_EQ(CaptionOnTheCanvas(), linePrompt);
  input->Click(At(0.30, 0.30));
  input->Click(At(0.60, 0.30));
  EXPECT_EQ(Elements().size(), 2u) << "the line command did not take the clicks";
}

// From a panel whose command writes no prompt (the file panel), one read gives the caption back
// to the drawing's name.
TEST_F(CommandAnswersWindowTest, TheAttributeReadTakesItsPromptAlongWhenItHandsBack) {
  AddLine(At(0.30, 0.50), At(0.70, 0.50));
  Start(kFileAction);
  const QString panelCaption = CaptionOnTheCanvas();
  input->Key(kF5);
  test::SettleEvents();
  ASSERT_TRUE(CaptionOnTheCanvas().contains(QStringLiteral("属性取得")));
  input->Click(At(0.50, 0.50));
  const QString after = CaptionOnTheCanvas();
  EXPECT_FALSE(after.contains(QStringLiteral("属性取得"))) << after.toStdString();
  EXPECT_EQ(after, panelCaption);
}

// "全選択" in the move command can be confirmed with "範囲確定"; the next click gives the base
// point and the one after it moves everything by their difference.
TEST_F(CommandAnswersWindowTest, ASelectAllIsConfirmedAndMovedFromTheBasePointGiven) {
  AddLine(At(0.30, 0.50), At(0.50, 0.50));
  AddLine(At(0.30, 0.60), At(0.50, 0.60));
  ASSERT_EQ(Elements().size(), 2u);
  const std::vector<Rdata> before = Elements();
  Start(kMoveAction);
  CaptionOnTheCanvas();
  test::PressPanelButton(*w, QStringLiteral("全選択"));
  QAbstractButton* confirm = test::VisibleButton(*w, QStringLiteral("範囲確定"));
  ASSERT_NE(confirm, nullptr);
  ASSERT_TRUE(confirm->isEnabled()) << "a select-all cannot be confirmed";
  confirm->click();
  test::SettleEvents();
  CaptionOnTheCanvas();
  input->Click(At(0.40, 0.40));  // the base point
  ASSERT_EQ(Elements().size(), 2u);
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(Elements()[i].x1, before[i].x1) << "moved by the base point's click";
  input->MoveTo(At(0.50, 0.30), 6);
  input->Click(At(0.50, 0.30));
  const Tpointdbl a = WorldAt(At(0.40, 0.40)), b = WorldAt(At(0.50, 0.30));
  ASSERT_EQ(Elements().size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(Elements()[i].x1 - before[i].x1, b.x - a.x, 1e-6);
    EXPECT_NEAR(Elements()[i].y1 - before[i].y1, b.y - a.y, 1e-6);
  }
}

}  // namespace
}  // namespace kelvo
