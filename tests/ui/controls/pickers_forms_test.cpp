// The base-point picker form, the right-click choice pop-up and the colour and line-type
// filter dialog, driven with mouse events and pointer-leave positions.
#include "ui/controls/base_point_picker.h"
#include "ui/controls/choice_popup.h"
#include "ui/controls/line_filter_dialog.h"

#include "widget_events.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace kelvo {
namespace {

using test::Click;

QPoint Outside(const QWidget& w) { return w.frameGeometry().bottomRight() + QPoint(20, 20); }

// ---- base-point picker ----

TEST(KyubuForm, OpensWithThePresetMarked) {
  TFkyubu1 form;
  form.KitenNo = 4;
  form.kaku_hyouzi = true;
  form.show();
  EXPECT_TRUE(form.Marked(4));
  EXPECT_TRUE(form.KitenButtons[4]->isChecked());
  for (int k = 0; k < 9; ++k) EXPECT_EQ(form.Marked(k), k == 4) << k;
  // The centre button lies in the middle column, middle row.
  EXPECT_EQ(form.KitenButtons[4]->geometry().topLeft(), QPoint(34, 29));
  EXPECT_EQ(form.KitenButtons[7]->geometry().topLeft(), QPoint(66, 29));
  EXPECT_TRUE(form.KakuButtons[0]->isVisible());
}

TEST(KyubuForm, LeavingWithoutClickingReturnsThePreset) {
  TFkyubu1 form;
  form.KitenNo = 6;
  form.show();
  form.MouseLeft(Outside(form));
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.KitenNo, 6);
  EXPECT_EQ(form.keka_kakudo, -100);
}

TEST(KyubuForm, ClicksChooseBasePointAndAngle) {
  TFkyubu1 form;
  form.KitenNo = 4;
  form.kaku_hyouzi = true;
  form.show();
  Click(form.KitenButtons[2], QPoint(10, 10));
  EXPECT_EQ(form.KitenNo, 2);
  EXPECT_TRUE(form.Marked(2));
  EXPECT_FALSE(form.Marked(4));
  EXPECT_TRUE(form.isVisible());  // the form stays open

  // A right press chooses as well and presses the button.
  test::Mouse(form.KitenButtons[8], QEvent::MouseButtonPress, QPoint(10, 10), Qt::RightButton);
  EXPECT_EQ(form.KitenNo, 8);
  EXPECT_TRUE(form.KitenButtons[8]->isChecked());
  EXPECT_FALSE(form.KitenButtons[2]->isChecked());

  Click(form.KakuButtons[0], QPoint(5, 5));
  EXPECT_EQ(form.keka_kakudo, 90);
  Click(form.KakuButtons[3], QPoint(5, 5));
  EXPECT_EQ(form.keka_kakudo, 0);
  test::Mouse(form.KakuButtons[1], QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton);
  EXPECT_EQ(form.keka_kakudo, -90);
  Click(form.KakuButtons[2], QPoint(5, 5), Qt::MiddleButton);
  EXPECT_EQ(form.keka_kakudo, 180);
}

TEST(KyubuForm, WithoutRotationOnlyTheGridShows) {
  TFkyubu1 form;
  form.KitenNo = 12;  // outside 0..8
  form.show();
  for (auto* b : form.KakuButtons) EXPECT_FALSE(b->isVisible());
  for (int k = 0; k < 9; ++k) EXPECT_FALSE(form.Marked(k));
  form.MouseLeft(Outside(form));
  EXPECT_EQ(form.KitenNo, 12);
  EXPECT_EQ(form.keka_kakudo, -100);
}

TEST(KyubuForm, ClosesOnlyWithinTwoPixelsOfTheEdgeOrOutside) {
  TFkyubu1 form;
  form.show();
  const QRect W = form.frameGeometry();
  const int right = W.x() + W.width();
  form.MouseLeft(form.mapToGlobal(form.KitenButtons[0]->geometry().center()));
  form.MouseLeft(QPoint(right - 2, W.center().y()));
  EXPECT_TRUE(form.isVisible());
  form.MouseLeft(QPoint(right - 1, W.center().y()));
  EXPECT_FALSE(form.isVisible());
}

// ---- right-click choice pop-up ----

TEST(MigiMenu, RowsFollowThePointerHeight) {
  const struct {
    int y, row;
  } cases[] = {{0, 0}, {25, 0}, {26, 1}, {50, 1}, {51, 2}, {75, 2}, {76, 1}, {-1, 1}};
  for (const auto& c : cases) EXPECT_EQ(TForm_migi1::RowAt(c.y), c.row) << c.y;
  // A set of four rows answers its fourth row below the third.
  for (const auto& [y, row] : {std::pair{75, 2}, {76, 3}, {100, 3}, {101, 1}}) EXPECT_EQ(TForm_migi1::RowAt(y, 4), row) << y;
  {
    TForm_migi1 four;
    four.Fcomando_mno = 2;
    four.show();
    ASSERT_EQ(four.ListBox1->count(), 4);
    test::MouseMove(four.ListBox1->viewport(), QPoint(50, 90));
    EXPECT_EQ(four.ItemIndex(), 3);
  }

  TForm_migi1 menu;
  menu.Fcomando_mno = 3;
  menu.show();
  ASSERT_EQ(menu.ListBox1->count(), 3);
  EXPECT_EQ(menu.ListBox1->item(2)->text(), QStringLiteral("   ２線化"));
  EXPECT_EQ(menu.ItemIndex(), -1);  // nothing until the pointer moves over the list
  test::MouseMove(menu.ListBox1->viewport(), QPoint(50, 60));
  EXPECT_EQ(menu.ItemIndex(), 2);
  // Clicks do not change the answer.
  Click(menu.ListBox1->viewport(), QPoint(50, 5));
  EXPECT_EQ(menu.ItemIndex(), 2);
  // Leaving sideways from the third row answers the third row.
  const QRect W = menu.frameGeometry();
  menu.MouseLeft(QPoint(W.x() + W.width() - 9, W.y() + 60));
  EXPECT_FALSE(menu.isVisible());
  EXPECT_EQ(menu.ItemIndex(), 2);
}

TEST(MigiMenu, RowSets) {
  EXPECT_EQ(TForm_migi1::RowTexts(1).first(), QStringLiteral("  文　特 "));
  EXPECT_EQ(TForm_migi1::RowTexts(2).at(2), QStringLiteral("   数値分割"));
  EXPECT_EQ(TForm_migi1::RowTexts(2).last(), QStringLiteral("   2点間中心線"));
  EXPECT_EQ(TForm_migi1::RowTexts(5).at(1), QStringLiteral("   取　消"));
  for (int other : {0, 6, -3}) {
    EXPECT_EQ(TForm_migi1::RowTexts(other),
              (QStringList{"  一括線伸縮", "     取　消", "  一括線部分消"}));
  }
}

TEST(MigiMenu, StaysOpenWhileThePointerIsWellInside) {
  TForm_migi1 menu;
  menu.show();
  const QRect W = menu.frameGeometry();
  menu.MouseLeft(QPoint(W.x() + 10, W.y() + 10));
  EXPECT_TRUE(menu.isVisible());
  menu.MouseLeft(QPoint(W.x() + 9, W.y() + 10));
  EXPECT_FALSE(menu.isVisible());
}

// ---- colour and line-type filter dialog ----

class SenSetTest : public ::testing::Test {
 protected:
  SyoukyoSet filter;
  PenColorTable colours = DefaultPenColors();
};

TEST_F(SenSetTest, ReadsColoursFromLineMembersAndWritesBoth) {
  using namespace syoukyo;
  filter.set(SakLcol(3));
  filter.set(SakLStyle(10));  // not edited by the dialog
  filter.set(0);              // SakMozi
  filter.set(30);             // a text style member
  filter.set(95);             // SakMoziMei
  TSen_Set2 dialog(filter, colours);
  EXPECT_TRUE(dialog.ColButtons[2]->isChecked());
  EXPECT_FALSE(dialog.ColButtons[3]->isChecked());
  EXPECT_EQ(dialog.ColButtons[2]->Sencolor(), colours[3]);
  EXPECT_EQ(dialog.ColButtons[2]->pstyle(), -1);
  EXPECT_EQ(dialog.TypeButtons[8]->pstyle(), 8);
  dialog.Button3->click();
  EXPECT_TRUE(dialog._OK);
  EXPECT_TRUE(filter.test(SakLcol(3)));
  EXPECT_TRUE(filter.test(SakLTen(3)));
  EXPECT_TRUE(filter.test(SakLStyle(10)));
  EXPECT_TRUE(filter.test(0));
  EXPECT_TRUE(filter.test(30));
  EXPECT_TRUE(filter.test(95));
  EXPECT_EQ(filter.count(), 6u);
}

TEST_F(SenSetTest, RightReleaseKeepsOnlyThatType) {
  using namespace syoukyo;
  for (int n = 1; n <= 9; ++n) filter.set(SakLStyle(n));
  filter.set(SakLcol(1));
  TSen_Set2 dialog(filter, colours);
  dialog.show();
  Click(dialog.TypeButtons[3], QPoint(10, 9), Qt::RightButton);
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(dialog.TypeButtons[n - 1]->isChecked(), n == 4) << n;
  EXPECT_TRUE(dialog.ColButtons[0]->isChecked());
  // A left click toggles.
  Click(dialog.ColButtons[5], QPoint(10, 9));
  EXPECT_TRUE(dialog.ColButtons[5]->isChecked());
  Click(dialog.ColButtons[5], QPoint(10, 9));
  EXPECT_FALSE(dialog.ColButtons[5]->isChecked());
}

TEST_F(SenSetTest, GroupButtons) {
  TSen_Set2 dialog(filter, colours);
  dialog.ColButtons[0]->setChecked(true);
  dialog.Button5->click();  // first press releases all colours
  for (auto* b : dialog.ColButtons) EXPECT_FALSE(b->isChecked());
  dialog.Button5->click();  // second presses them all
  for (auto* b : dialog.ColButtons) EXPECT_TRUE(b->isChecked());
  dialog.TypeButtons[2]->setChecked(true);
  dialog.Button6->click();  // types: the first press releases them all too
  for (auto* b : dialog.TypeButtons) EXPECT_FALSE(b->isChecked());
  dialog.Button2->click();
  for (auto* b : dialog.ColButtons) EXPECT_FALSE(b->isChecked());
  for (auto* b : dialog.TypeButtons) EXPECT_FALSE(b->isChecked());
  dialog.SpeedButton1->setChecked(true);
  dialog.Button1->click();
  for (auto* b : dialog.TypeButtons) EXPECT_TRUE(b->isChecked());
  dialog.Button3->click();
  EXPECT_EQ(filter.count(), 10u + 10u + 9u + 1u);
}

TEST_F(SenSetTest, CancelLeavesTheFilterAlone) {
  filter.set(syoukyo::SakLcol(2));
  const SyoukyoSet before = filter;
  TSen_Set2 dialog(filter, colours);
  dialog.Button1->click();
  dialog.Button4->click();
  EXPECT_EQ(filter, before);
  EXPECT_FALSE(dialog._OK);
}

TEST_F(SenSetTest, LeavingSavesLikeOk) {
  TSen_Set2 dialog(filter, colours);
  dialog.show();
  const QRect W = dialog.frameGeometry();
  const int right = W.x() + W.width(), bottom = W.y() + W.height();
  dialog.Button1->click();
  for (QPoint inside : {W.topLeft(), QPoint(right - 5, bottom - 5)}) {
    dialog.MouseLeft(inside);
    EXPECT_TRUE(dialog.isVisible());
  }
  dialog.MouseLeft(QPoint(W.x() - 1, W.center().y()));  // off the left edge
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(dialog._OK);
  EXPECT_TRUE(filter.test(syoukyo::SakLStyle(9)));

  SyoukyoSet other;
  TSen_Set2 second(other, colours);
  second.show();
  second.Button1->click();
  const QRect W2 = second.frameGeometry();
  second.MouseLeft(QPoint(W2.x() + W2.width() - 4, W2.center().y()));  // within 5 of the right
  EXPECT_TRUE(second._OK);
  EXPECT_TRUE(other.test(syoukyo::SakLcol(10)));
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

// The window system's leave notice: the form reads the cursor position itself.
TEST(PointerLeave, LeaveNoticeReadsTheCursor) {
  TForm_migi1 menu;
  menu.show();
  const QRect W = menu.frameGeometry();
  QCursor::setPos(W.center());
  if (QCursor::pos() != W.center()) GTEST_SKIP() << "the platform does not move the cursor";
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&menu, &leave);
  EXPECT_TRUE(menu.isVisible());
  QCursor::setPos(W.bottomRight() + QPoint(30, 30));
  QCoreApplication::sendEvent(&menu, &leave);
  EXPECT_FALSE(menu.isVisible());
}

}  // namespace
}  // namespace kelvo
