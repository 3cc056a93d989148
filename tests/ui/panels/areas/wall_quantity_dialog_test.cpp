// The wall quantity settings dialog driven offscreen: OK without changes, the line-type refusals
// (with the wrap after type 9), a multiplier text that is no number changing nothing, Cancel and
// the strip labels.
#include "ui/panels/areas/wall_quantity_dialog.h"

#include "canvas/canvas_fixture.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/controls/line_pickers.h"
#include "ui/controls/numeric_edit.h"
#include "support/qstring_print.h"
#include "ui/controls/widget_events.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Drives the wall quantity dialog over a canvas box and known settings, and checks that its values
// are taken over together on OK or not at all. The constructor must set the values before a test
// builds the dialog, which loads them then. The results land in two places, the settings and the
// text style number in the box, so tests look at both. Messages go to the scripted dialogs, whose
// list of shown texts tells which refusals occurred and in what order.
struct WallDialog : ::testing::Test, test::CanvasFixture {
  ScopedSettings scoped;
  ScopedScriptedDialogs scripted;
  WallDialog() {
    CommandSettingsRec& c = settings().command;
    const double multipliers[6] = {1.0, 1.5, 2.0, 2.5, 3.0, 4.0};
    // Multipliers are numbered from 1 to 6, the array from 0, hence the n - 1.
    for (int n = 1; n <= 6; ++n) c.set_WallMultiplier(n, multipliers[n - 1]);
    c.set_WallUnit(0);
    c.set_WallDigits(1);
    c.set_ExistingWall(1);
    // Upper equals left and lower equals right on purpose: OK copies the two line boxes to both
    // pairs, so unequal pairs would change the bytes even when nobody touched a control.
    c.set_QuarterTypeUpper(2);
    c.set_QuarterTypeLower(5);
    c.set_QuarterTypeLeft(2);
    c.set_QuarterTypeRight(5);
    box->FMozi_No = 4;
  }
  // Line types count from 1, list positions from 0.
  static int Type(const TLineBox* b) { return b->currentIndex() + 1; }
};

TEST_F(WallDialog, OkWithoutChangesKeepsEverythingButTheSecondDecimal) {
  // The edit shows one decimal, so 2.26 appears as 2.3, and OK stores what is shown. This is the
  // one loss expected when nothing is edited.
  settings().command.set_WallMultiplier(3, 2.26);
  const CommandSettingsRec before = settings().command;
  TFkaberyo form(*box);
  EXPECT_EQ(form.SaEdit[0]->text(), QStringLiteral("1.0"));
  EXPECT_EQ(form.SaEdit[2]->text(), QStringLiteral("2.3"));
  EXPECT_EQ(form.ComboBox3->count(), 60);
  EXPECT_EQ(form.ComboBox3->currentIndex(), 3);
  form.Button1->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  CommandSettingsRec& c = settings().command;
  EXPECT_EQ(c.WallMultiplier(3), 2.3);
  // Putting the old value back lets the whole record be compared byte for byte, which would reveal
  // a change in any other field it holds.
  c.set_WallMultiplier(3, 2.26);  // the one field that changed
  EXPECT_EQ(c.bytes, before.bytes);
  EXPECT_FALSE(c.SwapYSides);
  EXPECT_FALSE(settings().drawingOptions.NoMultiplierText);
  EXPECT_EQ(box->FMozi_No, 4);
  EXPECT_TRUE(scripted->shown.isEmpty());
}

TEST_F(WallDialog, OkStoresEveryFieldWithTheStripCopiesAndTheTextStyle) {
  TFkaberyo form(*box);
  form.SaEdit[5]->setText(QStringLiteral("4.5"));
  form.ComboBox1->setCurrentIndex(1);
  form.ComboBox2->setCurrentIndex(2);
  form.ComboBox3->setCurrentIndex(9);
  form.CheckBox1->setChecked(false);
  form.CheckBox2->setChecked(true);
  form.CheckBox3->setChecked(true);
  // One box serves two fields: index 2 becomes type 3 for upper and left, index 6 becomes type 7
  // for lower and right. The text style likewise goes from index 9 to number 10.
  form.LineBox1->setCurrentIndex(2);
  form.LineBox2->setCurrentIndex(6);
  form.Button1->click();
  const CommandSettingsRec& c = settings().command;
  EXPECT_EQ(c.WallMultiplier(6), 4.5);
  EXPECT_EQ(c.WallUnit(), 1);
  EXPECT_EQ(c.WallDigits(), 2);
  EXPECT_EQ(c.ExistingWall(), 0);
  EXPECT_TRUE(c.SwapYSides);
  EXPECT_TRUE(settings().drawingOptions.NoMultiplierText);
  EXPECT_EQ(c.QuarterTypeUpper(), 3);
  EXPECT_EQ(c.QuarterTypeLower(), 7);
  EXPECT_EQ(c.QuarterTypeLeft(), 3);
  EXPECT_EQ(c.QuarterTypeRight(), 7);
  EXPECT_EQ(box->FMozi_No, 10);
}

TEST_F(WallDialog, LineTypeOneAndEqualTypesAreRefused) {
  const QString notOne = QStringLiteral("線種NO.1以外を指定してください。");
  const QString same = QStringLiteral("同じ線種は指定できません！");
  struct Case {
    int upper, lower;  // types before
    bool inLower;      // the key goes to LineBox2
    int key;
    int upperAfter, lowerAfter;
    QStringList messages;
  };
  // Type 1 is refused first and the box returns to 2 (upper) or 5 (lower). Only then are the two
  // compared, so one key can bring both messages. On a clash it is the lower type that moves on by
  // one, even when the key went to the upper box: 3/2 with Home gives 2/2, then 2/3.
  const Case cases[] = {
      {2, 5, true, Qt::Key_Home, 2, 5, {notOne}},
      {3, 4, false, Qt::Key_Home, 2, 4, {notOne}},
      {3, 2, false, Qt::Key_Home, 2, 3, {notOne, same}},  // back to 2, then equal to the lower
      {5, 3, true, Qt::Key_Home, 5, 6, {notOne, same}},   // back to 5 meets the upper type
      {3, 2, true, Qt::Key_Down, 3, 4, {same}},
      {9, 8, true, Qt::Key_Down, 9, 2, {same}},           // no type after 9: type 2, never 1
      {4, 6, true, Qt::Key_Down, 4, 7, {}},
  };
  for (const Case& c : cases) {
    scripted->shown.clear();
    TFkaberyo form(*box);
    // Setting an index from code raises no message: in the 5/3 case the upper box passes through 5
    // while the lower still holds 5. Only the key press that follows starts the checks.
    form.LineBox1->setCurrentIndex(c.upper - 1);
    form.LineBox2->setCurrentIndex(c.lower - 1);
    test::KeyDown(c.inLower ? form.LineBox2 : form.LineBox1, c.key);
    EXPECT_EQ(Type(form.LineBox1), c.upperAfter) << c.upper << "/" << c.lower;
    EXPECT_EQ(Type(form.LineBox2), c.lowerAfter) << c.upper << "/" << c.lower;
    EXPECT_EQ(scripted->shown, c.messages) << c.upper << "/" << c.lower;
  }
}

TEST_F(WallDialog, AMultiplierTextThatIsNoNumberChangesNothing) {
  const CommandSettingsRec before = settings().command;
  for (const QString& bad : {QString(), QStringLiteral("1.2.3")}) {
    scripted->shown.clear();
    TFkaberyo form(*box);
    // Shown first, because the later check that the dialog is still open would fail for one that
    // was never visible.
    form.show();
    form.ComboBox1->setCurrentIndex(1);
    // A valid change comes before the bad text in the fourth edit, so a dialog that stored fields
    // one by one until the failure would be caught by the byte comparison.
    form.SaEdit[0]->setText(QStringLiteral("7.5"));
    form.SaEdit[3]->setText(bad);
    form.ComboBox3->setCurrentIndex(0);
    form.Button1->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_NE(form.result(), QDialog::Accepted);
    ASSERT_EQ(scripted->shown.size(), 1);
    // The message names the pen counted from 1, so edit 3 of the array is reported as number 4.
    EXPECT_TRUE(scripted->shown[0].contains(QStringLiteral("ﾍﾟﾝＮｏ.４"))) << scripted->shown[0].toStdString();
    EXPECT_EQ(settings().command.bytes, before.bytes);
    EXPECT_EQ(box->FMozi_No, 4);
  }
}

TEST_F(WallDialog, CancelStoresNothingNotEvenTheTextStyle) {
  const CommandSettingsRec before = settings().command;
  TFkaberyo form(*box);
  form.SaEdit[1]->setText(QStringLiteral("9.0"));
  form.ComboBox2->setCurrentIndex(0);
  form.ComboBox3->setCurrentIndex(20);
  form.CheckBox2->setChecked(true);
  form.CheckBox3->setChecked(true);
  form.Button2->click();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_EQ(settings().command.bytes, before.bytes);
  EXPECT_FALSE(settings().command.SwapYSides);
  EXPECT_FALSE(settings().drawingOptions.NoMultiplierText);
  // The text style lives in the box and not in the settings record, so the byte comparison above
  // would not notice a change to it.
  EXPECT_EQ(box->FMozi_No, 4);
}

// Only the Y sides, left and right, trade places in the labels; the X sides keep upper and lower.
// The text changes with the click itself, before OK.
TEST_F(WallDialog, TheStripLabelsFollowTheSwapOfTheYSides) {
  TFkaberyo form(*box);
  form.show();
  form.PageControl1->setCurrentWidget(form.TabSheet3);
  EXPECT_EQ(form.Label16->text(), QStringLiteral("Ｘ方向側端部分（上）　　Ｙ方向側端部分（左）"));
  EXPECT_EQ(form.Label17->text(), QStringLiteral("Ｘ方向側端部分（下）　　Ｙ方向側端部分（右）"));
  form.CheckBox2->click();
  EXPECT_EQ(form.Label16->text(), QStringLiteral("Ｘ方向側端部分（上）　　Ｙ方向側端部分（右）"));
  EXPECT_EQ(form.Label17->text(), QStringLiteral("Ｘ方向側端部分（下）　　Ｙ方向側端部分（左）"));
  // Opened with the sides swapped, the labels say so from the start.
  settings().command.SwapYSides = true;
  // The second dialog reads the swap while it is being built, so its label can be checked without
  // showing it.
  TFkaberyo swapped(*box);
  EXPECT_EQ(swapped.Label16->text(), QStringLiteral("Ｘ方向側端部分（上）　　Ｙ方向側端部分（右）"));
}

}  // namespace
}  // namespace kelvo
