// The grid control with cell controls: registration matching, showing and storing texts,
// button cells, Enter and Escape, and the switches that turn the controls off.
#include "ui/controls/control_grid.h"

#include "ui/controls/value_box.h"

#include "widget_events.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace kelvo {
namespace {

class CtrlGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(500, 300);
    grid = new TCtrlGrid(&form);
    grid->setGeometry(10, 10, 460, 260);
    grid->SetColCount(4);
    grid->SetRowCount(6);
    edit = new QLineEdit(&form);
    combo = new QComboBox(&form);
    combo->addItems({"1", "2", "3"});
    button = new QPushButton(QStringLiteral("..."), &form);
    QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
    form.show();
    QApplication::setActiveWindow(&form);
    grid->setFocus();
  }
  QRect CellRect(int c, int r) { return grid->visualRect(grid->model()->index(r, c)); }
  void ClickCell(int c, int r) { test::Click(grid->viewport(), CellRect(c, r).center()); }

  QWidget form;
  TCtrlGrid* grid;
  QLineEdit* edit;
  QComboBox* combo;
  QPushButton* button;
  int clicks = 0;
};

TEST_F(CtrlGridTest, RegistrationsMatchColumnsAndRowsFromTheEnd) {
  auto& r = grid->Ctrls();
  r.Add(-2, -1, combo);    // the last column, every row
  r.Add(-1, -1, edit);     // every cell
  r.Add(2, 3, button);     // shadowed by the edit
  EXPECT_EQ(grid->GetControl(3, 1), combo);
  EXPECT_EQ(grid->GetControl(1, 4), edit);
  EXPECT_EQ(grid->GetControl(2, 3), edit);  // the earlier registration wins
  grid->SetColCount(6);
  EXPECT_EQ(grid->GetControl(5, 2), combo);
  EXPECT_EQ(grid->GetControl(3, 2), edit);
  EXPECT_EQ(r.IndexOf(2, 3), 2);
  EXPECT_EQ(r.IndexOf(2, -1), -1);  // no wildcards in IndexOf
  r.Exchange(1, 2);
  EXPECT_EQ(grid->GetControl(2, 3), button);
  r.Move(2, 0);
  EXPECT_EQ(r.GetItems(0).Control, edit);
  EXPECT_EQ(grid->GetControl(3, 1), edit);
  r.Delete(0);
  EXPECT_EQ(r.GetCount(), 2);
  r.Clear();
  EXPECT_EQ(grid->GetControl(1, 1), nullptr);
}

TEST_F(CtrlGridTest, ColumnRegistrationAppliesToEveryRowOfIt) {
  grid->Ctrls().Add(2, -1, edit, QStringLiteral("def"));
  for (int r = 1; r < 6; ++r) EXPECT_EQ(grid->GetControl(2, r), edit);
  EXPECT_EQ(grid->GetControl(1, 1), nullptr);
  EXPECT_EQ(grid->DefaultText(2, 4), QStringLiteral("def"));
  EXPECT_EQ(grid->DefaultText(1, 4), QString());
}

TEST_F(CtrlGridTest, ControlCoversTheCurrentCellAndStoresItsText) {
  grid->Ctrls().Add(1, -1, edit);
  EXPECT_FALSE(edit->isVisible());  // registering hides it
  grid->SetCells(1, 1, QStringLiteral("910"));
  QString shownText;
  grid->OnControlShow = [&](TCtrlGrid*, QWidget*, const QString& t) { shownText = t; };
  grid->SetCurrentCell(1, 1);
  ASSERT_EQ(grid->ShownControl(), edit);
  EXPECT_TRUE(edit->isVisible());
  EXPECT_EQ(edit->text(), QStringLiteral("910"));
  EXPECT_EQ(shownText, QStringLiteral("910"));
  const QRect cell = CellRect(1, 1);
  EXPECT_EQ(edit->geometry().topLeft(),
            form.mapFromGlobal(grid->viewport()->mapToGlobal(cell.topLeft())));

  edit->setText(QStringLiteral("455"));
  grid->SetCurrentCell(2, 1);  // a cell without control
  EXPECT_FALSE(edit->isVisible());
  EXPECT_EQ(grid->ShownControl(), nullptr);
  EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("455"));

  // The hide notice may change what goes into the cell.
  grid->OnControlHide = [](TCtrlGrid*, int c, int r, QWidget*, QString& t) {
    if (c == 1 && r == 2) t += QStringLiteral("!");
  };
  grid->SetCurrentCell(1, 2);
  edit->setText(QString(300, u'x'));
  grid->SetCurrentCell(1, 3);
  EXPECT_EQ(grid->Cells(1, 2), QString(254, u'x') + u'!');
}

TEST_F(CtrlGridTest, ComboCellsShowTheCellText) {
  grid->Ctrls().Add(1, -1, combo);
  grid->SetCells(1, 1, QStringLiteral("2"));
  grid->SetCurrentCell(1, 1);
  EXPECT_EQ(combo->currentIndex(), 1);
  grid->SetCurrentCell(1, 2);  // empty cell: no selection
  EXPECT_EQ(combo->currentIndex(), -1);
  EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("2"));

  // An editable combo (a value box) shows a text that is none of its items.
  auto* calc = new TComboCalc(&form);
  grid->Ctrls().Insert(0, 2, -1, calc);
  grid->SetCells(2, 3, QStringLiteral("1820"));
  grid->SetCurrentCell(2, 3);
  EXPECT_EQ(calc->currentText(), QStringLiteral("1820"));

  // A list-only combo cannot show it; the cell keeps its text unless an item is chosen.
  grid->SetCells(1, 4, QStringLiteral("7"));
  grid->SetCurrentCell(1, 4);
  EXPECT_EQ(combo->currentIndex(), -1);
  grid->SetCurrentCell(1, 5);
  EXPECT_EQ(grid->Cells(1, 4), QStringLiteral("7"));
}

TEST_F(CtrlGridTest, ClickingAListCellOpensItsListTheFirstTime) {
  // The first opening of a combo's list moves the focus into the list; the cell's control must
  // stay up with its list open, whereas the focus leaving for another widget still takes it down.
  grid->Ctrls().Add(1, -1, combo);
  grid->SetCurrentCell(1, 1);
  ASSERT_TRUE(combo->isVisible());
  combo->setFocus(Qt::MouseFocusReason);
  test::Click(combo, combo->rect().center());
  EXPECT_TRUE(combo->isVisible());
  EXPECT_TRUE(combo->view()->isVisible());
  combo->hidePopup();
  EXPECT_EQ(grid->ShownControl(), combo);

  edit->setFocus(Qt::MouseFocusReason);
  EXPECT_FALSE(combo->isVisible());
  EXPECT_EQ(grid->ShownControl(), nullptr);
}

TEST_F(CtrlGridTest, EnterFillsTheDefaultAndEscapeRestoresTheCell) {
  grid->Ctrls().Add(1, -1, edit, QStringLiteral("100"));
  grid->SetCurrentCell(1, 1);
  ASSERT_TRUE(grid->hasFocus());
  test::Enter(grid);
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_EQ(edit->text(), QStringLiteral("100"));
  // Enter in the control stores its text and gives the focus back to the grid.
  edit->setText(QStringLiteral("250"));
  test::KeyDown(edit, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_TRUE(grid->hasFocus());
  EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("250"));
  EXPECT_TRUE(edit->isVisible());  // shown again over the current cell, unfocused

  test::Enter(grid);  // not empty now: no default
  EXPECT_EQ(edit->text(), QStringLiteral("250"));
  edit->setText(QStringLiteral("999"));
  test::KeyDown(edit, Qt::Key_Escape, QStringLiteral("\x1b"));
  EXPECT_TRUE(grid->hasFocus());
  EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("250"));
  EXPECT_EQ(edit->text(), QStringLiteral("250"));
}

// Typing into plain cells one after another: Enter stores each value and moves on, so that the
// next value typed goes into the next cell instead of over the one just entered.
TEST_F(CtrlGridTest, EnterInACellEditorStoresTheValueAndMovesOn) {
  grid->SetColCount(3);
  grid->SetRowCount(3);
  grid->SetCurrentCell(1, 1);
  // Each key goes where the focus is, as the window system sends it: the first one opens the
  // cell's editor, which takes the rest.
  const auto typeAndEnter = [](const QString& text) {
    for (QChar c : text) test::TypeText(QApplication::focusWidget(), QString(c));
    test::Enter(QApplication::focusWidget());
    QApplication::processEvents();  // the cell editor closes after Enter's own handling
  };
  const struct {
    const char* typed;
    int col, row;          // the cell that takes the value
    int nextCol, nextRow;  // the current cell afterwards
  } steps[] = {{"12", 1, 1, 1, 2}, {"34", 1, 2, 2, 1}, {"56", 2, 1, 2, 2}, {"78", 2, 2, 1, 1}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.typed);
    typeAndEnter(QString::fromLatin1(s.typed));
    EXPECT_EQ(grid->Cells(s.col, s.row), QString::fromLatin1(s.typed));
    EXPECT_EQ(grid->Col(), s.nextCol);
    EXPECT_EQ(grid->Row(), s.nextRow);
    EXPECT_TRUE(grid->hasFocus());
  }
  // Enter on a cell without typing moves on as well.
  test::Enter(grid);
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("12"));
}

TEST_F(CtrlGridTest, KeyHandlerOfTheItemRunsFirst) {
  const int i = grid->Ctrls().Add(1, -1, edit);
  QString seen;
  grid->Ctrls().Item(i)->OnKeyP = [&](QWidget*, QChar& key) {
    seen += key;
    if (key == u'x') key = QChar();  // swallowed
  };
  grid->SetCurrentCell(1, 1);
  test::Enter(grid);
  test::TypeText(edit, QStringLiteral("axb"));
  EXPECT_EQ(seen, QStringLiteral("axb"));
  EXPECT_EQ(edit->text(), QStringLiteral("ab"));
}

TEST_F(CtrlGridTest, ButtonCellClicksOnlyWhenReleasedOverIt) {
  grid->Ctrls().Add(2, -1, button);
  ClickCell(2, 2);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->isVisible());  // drawn by the grid, never shown

  QWidget* vp = grid->viewport();
  const QPoint on = CellRect(2, 2).center(), off = CellRect(1, 4).center();
  test::Mouse(vp, QEvent::MouseButtonPress, on);
  EXPECT_TRUE(grid->ButtonCellDown(2, 2));
  test::MouseMove(vp, off, Qt::LeftButton);
  EXPECT_FALSE(grid->ButtonCellDown(2, 2));
  test::Mouse(vp, QEvent::MouseButtonRelease, off);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(grid->Col(), 2);  // the current cell stayed

  test::Mouse(vp, QEvent::MouseButtonPress, on);
  test::MouseMove(vp, off, Qt::LeftButton);
  test::MouseMove(vp, on, Qt::LeftButton);
  test::Mouse(vp, QEvent::MouseButtonRelease, on);
  EXPECT_EQ(clicks, 2);

  // Space presses and releases the button; Enter clicks it too.
  test::KeyDown(grid, Qt::Key_Space, QStringLiteral(" "));
  EXPECT_TRUE(grid->ButtonCellDown(2, 2));
  test::KeyUp(grid, Qt::Key_Space, QStringLiteral(" "));
  EXPECT_EQ(clicks, 3);
  test::Enter(grid);
  EXPECT_EQ(clicks, 4);
}

TEST_F(CtrlGridTest, EachPressOfADoubleClickOnAButtonCellClicks) {
  // The second press of a quick double click is reported as a double click; it presses the
  // button cell like any other press.
  grid->Ctrls().Add(2, -1, button);
  QWidget* vp = grid->viewport();
  const QPoint on = CellRect(2, 2).center();
  test::Click(vp, on);
  test::Mouse(vp, QEvent::MouseButtonDblClick, on);
  EXPECT_TRUE(grid->ButtonCellDown(2, 2));
  test::Mouse(vp, QEvent::MouseButtonRelease, on);
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(grid->ButtonCellDown(2, 2));
}

TEST_F(CtrlGridTest, FixedCellsAreNeverCurrentOrCovered) {
  grid->Ctrls().Add(-1, -1, edit);
  grid->SetCurrentCell(1, 1);
  grid->SetCurrentCell(0, 2);
  EXPECT_EQ(grid->Col(), 1);
  ClickCell(2, 0);
  EXPECT_EQ(grid->Row(), 1);
  grid->SetColTitles({"", "幅", "高さ"});
  EXPECT_EQ(grid->Cells(2, 0), QStringLiteral("高さ"));
  EXPECT_EQ(grid->ColTitles().at(1), QStringLiteral("幅"));
}

TEST_F(CtrlGridTest, NoControlsWhenEditingIsOffOrControlsAreHidden) {
  grid->Ctrls().Add(1, -1, edit);
  grid->SetGoEditing(false);
  grid->SetCurrentCell(1, 1);
  EXPECT_FALSE(edit->isVisible());
  EXPECT_FALSE(grid->CellHasControl(1, 1));
  grid->SetGoEditing(true);
  grid->SetShowControls(false);
  grid->SetCurrentCell(1, 2);
  EXPECT_FALSE(edit->isVisible());
  grid->SetShowControls(true);
  EXPECT_TRUE(edit->isVisible());
  EXPECT_EQ(grid->ShownControl(), edit);
}

TEST_F(CtrlGridTest, ScrollingFollowsOrHidesTheControl) {
  grid->SetRowCount(60);
  grid->Ctrls().Add(1, -1, edit);
  grid->SetCurrentCell(1, 2);
  ASSERT_TRUE(edit->isVisible());
  grid->verticalScrollBar()->setValue(20);  // the current cell scrolls out of view
  EXPECT_FALSE(edit->isVisible());
  grid->SetCurrentCell(1, 25);
  EXPECT_TRUE(edit->isVisible());
  EXPECT_EQ(edit->geometry().topLeft(),
            form.mapFromGlobal(grid->viewport()->mapToGlobal(CellRect(1, 25).topLeft())));
  grid->setColumnWidth(0, 100);  // a wider column moves the control along
  EXPECT_EQ(edit->geometry().topLeft(),
            form.mapFromGlobal(grid->viewport()->mapToGlobal(CellRect(1, 25).topLeft())));
}

TEST_F(CtrlGridTest, ButtonCellsPaint) {
  grid->Ctrls().Add(2, -1, button);
  grid->SetCurrentCell(2, 1);
  const QImage img = grid->grab().toImage();
  EXPECT_FALSE(img.isNull());
}

TEST_F(CtrlGridTest, RegistryChangesReshowTheCurrentCell) {
  grid->SetCurrentCell(1, 1);
  grid->Ctrls().Add(1, 1, edit);
  EXPECT_TRUE(edit->isVisible());
  grid->Ctrls().Delete(0);
  EXPECT_FALSE(edit->isVisible());
  EXPECT_EQ(grid->ShownControl(), nullptr);
}

}  // namespace
}  // namespace kelvo
