// The edit settings dialog and the offset input dialog driven offscreen: what they read, what OK
// and cancel keep (the line type is taken at once), the colour buttons, the gap presets, the swap
// on a right click and OK by leaving with the pointer.
#include "canvas/canvas_fixture.h"
#include "settings/program_settings.h"
#include "ui/controls/line_pickers.h"
#include "ui/controls/pair_value_box.h"
#include "ui/panels/settings/edit_settings_dialog.h"
#include "ui/panels/drawing/offset_input_dialog.h"
#include "ui/controls/widget_events.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kelvo {
namespace {

// Runs two modal editing dialogs against a canvas held in memory and checks which canvas fields or
// result members change, and when. Each fixture first puts known values into the canvas box; a
// test then builds the dialog over that box, drives its controls, and compares the box or the
// dialog's own pair afterwards. The settings dialog writes into the shared box, mostly on OK,
// while the offset dialog hands its result back through keka_x and keka_y. For the latter, the
// pair has to be set before the dialog is shown.
struct EditSettings : ::testing::Test, test::CanvasFixture {
  EditSettings() {
    box->FHorakuHan = true;
    box->FHorakuHanDel = false;
    box->SunPo.UrakesiSenTyp = 4;
    box->SunPo.UrakesiRyoutan = false;
    box->FSenUrakesicol.reset();
    box->FSenUrakesicol.set(0).set(2).set(5);  // member 0 is no pen colour and must stay
  }
  // Turns the zero-based button array into colour numbers 1 to 10, in rising order: buttons 1 and
  // 4 down give {2, 5}. Member 0 of the colour set has no button and so can't appear here.
  std::vector<int> DownColours(const TFHensyu1& d) {
    std::vector<int> out;
    for (int n = 1; n <= 10; ++n)
      if (d.MSpeedButton[static_cast<size_t>(n - 1)]->isChecked()) out.push_back(n);
    return out;
  }
};

TEST_F(EditSettings, OpensWithTheCanvasChoices) {
  TFHensyu1 d(*box);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("設定"));
  // Id 1 goes with FHorakuHan true and id 0 with false; RadioGroup2 pairs with FHorakuHanDel the
  // same way.
  EXPECT_EQ(d.RadioGroup1->checkedId(), 1);
  EXPECT_EQ(d.RadioGroup2->checkedId(), 0);
  // The list counts from 0 and the line types from 1, so type 4 is index 3.
  EXPECT_EQ(d.LineBox1->currentIndex(), 3);
  EXPECT_FALSE(d.CheckBox1->isChecked());
  EXPECT_EQ(DownColours(d), (std::vector<int>{2, 5}));
  // Each colour button shows a line in the canvas's pen colour.
  EXPECT_EQ(d.MSpeedButton[6]->Sencolor(), box->Pen_color()[7]);
}

TEST_F(EditSettings, EveryCaptionIsReadWhole) {
  TFHensyu1 d(*box);
  d.show();
  // The check box holds its whole caption, and nothing beside it covers it.
  QCheckBox* c = d.CheckBox1;
  EXPECT_GE(c->width(), c->sizeHint().width());
  const QRect onPage = c->geometry();
  EXPECT_LE(onPage.right(), c->parentWidget()->width());
  const QWidget* group = d.LineBox1->parentWidget();
  // geometry() is relative to the parent widget, so this comparison means something only while the
  // check box and the group share a parent.
  EXPECT_FALSE(onPage.intersects(group->geometry()));
  for (QWidget* w : {static_cast<QWidget*>(d.Button1), static_cast<QWidget*>(d.Button2)})
    EXPECT_TRUE(d.rect().contains(w->geometry()));
}

TEST_F(EditSettings, CancelKeepsOnlyTheLineTypePicked) {
  TFHensyu1 d(*box);
  d.show();
  d.RadioGroup1->button(0)->click();
  d.RadioGroup2->button(1)->click();
  d.CheckBox1->click();
  d.SpeedButton1->click();  // every colour
  d.LineBox1->setFocus();
  test::KeyClick(d.LineBox1, Qt::Key_Down);  // line type 4 -> 5, taken at once
  // Checked before any button closes the dialog, because the line type goes straight to the box
  // instead of waiting for OK.
  EXPECT_EQ(box->SunPo.UrakesiSenTyp, 5);
  d.Button2->click();
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_EQ(box->SunPo.UrakesiSenTyp, 5);
  EXPECT_TRUE(box->FHorakuHan);
  EXPECT_FALSE(box->FHorakuHanDel);
  EXPECT_FALSE(box->SunPo.UrakesiRyoutan);
  // Every colour button was down at this point, yet the whole set equals the starting one, member
  // 0 included.
  EXPECT_EQ(box->FSenUrakesicol, _ColBan().set(0).set(2).set(5));
}

TEST_F(EditSettings, OkWritesEveryChoiceAndKeepsOtherColourMembers) {
  TFHensyu1 d(*box);
  d.show();
  d.RadioGroup1->button(0)->click();
  d.RadioGroup2->button(1)->click();
  d.CheckBox1->click();
  // A right-button release on colour 8 keeps that colour only; then 3 is added.
  test::Click(d.MSpeedButton[7], QPoint(5, 5), Qt::RightButton);
  // Colours 2 and 5, down since opening, must have come up.
  EXPECT_EQ(DownColours(d), (std::vector<int>{8}));
  test::Click(d.MSpeedButton[2], QPoint(5, 5));
  d.Button1->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_FALSE(box->FHorakuHan);
  EXPECT_TRUE(box->FHorakuHanDel);
  EXPECT_TRUE(box->SunPo.UrakesiRyoutan);
  EXPECT_EQ(box->SunPo.UrakesiSenTyp, 4);
  // OK replaces only members 1 to 10: 2 and 5 drop out, 3 and 8 come in, and member 0 stays from
  // the start.
  EXPECT_EQ(box->FSenUrakesicol, _ColBan().set(0).set(3).set(8));
}

TEST_F(EditSettings, SelectAllAndClearAllColours) {
  TFHensyu1 d(*box);
  d.SpeedButton1->click();
  EXPECT_EQ(DownColours(d).size(), 10u);
  d.SpeedButton2->click();
  EXPECT_TRUE(DownColours(d).empty());
  d.Button1->click();
  // With no button down the set still isn't empty, since clearing the buttons has no hold on
  // member 0.
  EXPECT_EQ(box->FSenUrakesicol, _ColBan().set(0));
}

struct OffsetInput : ::testing::Test, test::CanvasFixture {
  // As a member it is built before the constructor body changes settings(), and it lives until the
  // test is over.
  ScopedSettings scoped;
  OffsetInput() {
    // The gap of 0.5 and the scale of 100 multiply to 50, the number the presets are expected to
    // show.
    settings().dimension.set_Ataiaki(0.5f);
    box->FWriteGrupe_No() = 3;
    // The index has to match the write group set above, or the presets would use another group's
    // scale.
    box->FGrupe_Scale()[3] = 100;
  }
  // The dialog shown with the pair (x, y), as its callers open it.
  std::unique_ptr<TFofset2> Open(double x, double y) {
    auto d = std::make_unique<TFofset2>(*box);
    // The pair is assigned after construction, so the dialog can't take its text from the
    // constructor; it must read the members later.
    d->keka_x = x;
    d->keka_y = y;
    d->move(200, 150);
    d->show();
    return d;
  }
  static void RightClick(TFofset2& d) {
    QLineEdit* edit = d.ComboBCalc1->lineEdit();
    // The event goes to the line edit inside the combo box, with its local and global positions
    // naming the same point. sendEvent delivers at once, so an event on the stack is enough.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(3, 3), edit->mapToGlobal(QPoint(3, 3)));
    QCoreApplication::sendEvent(edit, &menu);
  }
};

TEST_F(OffsetInput, ShowsThePairAndHandsBackWhatOkFinds) {
  auto d = Open(12.5, -3);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("オフセット値入力"));
  EXPECT_EQ(d->ComboBCalc1->currentText(), QStringLiteral("12.5,-3"));
  d->ComboBCalc1->setEditText(QStringLiteral("100/4,7"));
  // Enter makes the box work out the typed text, so "100/4" comes back from OK as 25.
  test::Enter(d->ComboBCalc1);
  d->Button1->click();
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(d->keka_x, 25);
  EXPECT_DOUBLE_EQ(d->keka_y, 7);
}

TEST_F(OffsetInput, CancelLeavesThePairAsItWas) {
  auto d = Open(1, 2);
  // Puts "-50,0" into the box, so there is an edit for cancel to drop.
  d->SpeedButton2->click();
  d->Button2->click();
  EXPECT_EQ(d->result(), QDialog::Rejected);
  EXPECT_EQ(d->keka_x, 1);
  EXPECT_EQ(d->keka_y, 2);
}

TEST_F(OffsetInput, PresetsUseOneGapAtTheWriteGroupScale) {
  struct Case {
    // A pointer to member names the button without a dialog, so that the table can serve the new
    // dialog made for each case.
    QToolButton* TFofset2::*button;
    QString text;
    double x, y;
  };
  const Case cases[] = {
      {&TFofset2::SpeedButton2, QStringLiteral("-50,0"), -50, 0},
      {&TFofset2::SpeedButton3, QStringLiteral("0,50"), 0, 50},
      {&TFofset2::SpeedButton1, QStringLiteral("0,0"), 0, 0},
  };
  for (const Case& c : cases) {
    // The pair 7, 8 matches no preset, so a button that did nothing would be noticed.
    auto d = Open(7, 8);
    (d.get()->*c.button)->click();
    EXPECT_EQ(d->ComboBCalc1->currentText(), c.text);
    d->Button1->click();
    EXPECT_EQ(d->keka_x, c.x) << c.text.toStdString();
    EXPECT_EQ(d->keka_y, c.y) << c.text.toStdString();
  }
  // The presets are committed to the box's history.
  auto d = Open(7, 8);
  d->SpeedButton3->click();
  EXPECT_EQ(d->ComboBCalc1->History().value(0), QStringLiteral("0,50"));
  // The whole text is left selected, so the next typed key replaces it.
  EXPECT_EQ(d->ComboBCalc1->lineEdit()->selectedText(), QStringLiteral("0,50"));
}

TEST_F(OffsetInput, RightClickSwapsTheNumbers) {
  auto d = Open(0, 0);
  d->SpeedButton2->click();
  // The preset has put "-50,0" in the box; the swap moves the minus sign along with its number.
  RightClick(*d);
  EXPECT_EQ(d->ComboBCalc1->currentText(), QStringLiteral("0,-50"));
  d->Button1->click();
  EXPECT_EQ(d->keka_x, 0);
  EXPECT_EQ(d->keka_y, -50);
}

TEST_F(OffsetInput, LeavingActsAsOkExceptInsideTheFivePixelBorder) {
  // Window edges as the window system counts them: right = x + width, bottom = y + height.
  struct Case {
    const char* where;
    std::function<QPoint(int L, int T, int R, int B)> at;
    bool ok;
  };
  // The edges differ: at the left, L - 1 is already outside and L is inside, while at the right
  // the last four pixels still count as outside. With R = 500, x = 496 acts as OK and x = 495
  // doesn't.
  const Case cases[] = {
      {"beyond the right edge", [](int, int T, int R, int) { return QPoint(R + 1, T + 20); }, true},
      {"left of the left edge, same height", [](int L, int T, int, int) { return QPoint(L - 1, T + 20); }, true},
      {"above the top edge", [](int L, int T, int, int) { return QPoint(L + 20, T - 1); }, true},
      {"4 px in from the right edge", [](int, int T, int R, int) { return QPoint(R - 4, T + 20); }, true},
      {"4 px in from the bottom edge", [](int L, int, int, int B) { return QPoint(L + 20, B - 4); }, true},
      {"5 px in from the right edge", [](int, int T, int R, int) { return QPoint(R - 5, T + 20); }, false},
      {"on the left edge", [](int L, int T, int, int) { return QPoint(L, T + 20); }, false},
  };
  for (const Case& c : cases) {
    auto d = Open(3, 4);
    d->SpeedButton2->click();
    const QRect f = d->frameGeometry();
    // The edges are passed as x + width and y + height because QRect::right() and bottom() are one
    // less, which would shift the 4 and 5 pixel cases.
    d->MouseLeft(c.at(f.x(), f.y(), f.x() + f.width(), f.y() + f.height()));
    EXPECT_EQ(d->result() == QDialog::Accepted, c.ok) << c.where;
    // Until OK the preset changes only the text, so a refused leave still finds the opening pair
    // 3, 4.
    EXPECT_EQ(d->keka_x, c.ok ? -50 : 3) << c.where;
    EXPECT_EQ(d->keka_y, c.ok ? 0 : 4) << c.where;
  }
}

}  // namespace
}  // namespace kelvo
