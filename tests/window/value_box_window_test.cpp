// The main window in a real X server with a window manager: numbers typed into the value boxes
// with the server's own keys are the numbers taken, also when the box is left without Enter;
// Enter in a form's grid moves on.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/controls/control_grid.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/calculators/calculator_panel.h"
#include "ui/panels/calculators/rc_beam_form.h"
#include "ui/panels/common/command_panel.h"
#include "window/real_input.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

constexpr uint32_t kXkReturn = 0xff0d;
constexpr uint32_t kXkTab = 0xff09;

class ValueBoxWindowTest : public test::MainWindowTest {
 protected:
  // The open panel's value box whose status hint is `hint`.
  template <class Box>
  Box* PanelBox(const QString& hint) {
    CommandPanel* p = w->OpenPanel();
    if (!p) return nullptr;
    for (Box* b : p->findChildren<Box*>())
      if (b->statusTip() == hint && b->isVisible()) return b;
    return nullptr;
  }
  // Moves the pointer onto the box (which takes the focus and selects its text, as the panels
  // do) and types `text` with the server's keys.
  void TypeInto(QWidget* box, const QString& text) {
    test::RealInput on(*box);
    on.HoverOver();
    ASSERT_TRUE(test::RunEventsUntil([box] { return box->hasFocus(); }));
    input->Type(text);
  }
};

// "ﾊｯﾁ": the spacing box shows 1000; typing 10 and Enter gives the spacing 10, not an item of
// the list that begins with the typed digits.
TEST_F(ValueBoxWindowTest, TheNumberTypedIsTheNumberTaken) {
  Start(28);
  auto* spacing = PanelBox<TComboCalc>(QStringLiteral("|ハッチ間隔　（mm）"));
  ASSERT_NE(spacing, nullptr);
  TypeInto(spacing, QStringLiteral("1000"));
  input->Key(kXkReturn);
  ASSERT_EQ(settings().command.HatchPitch1(), 1000.0);
  for (const char* typed : {"10", "100"}) {
    SCOPED_TRACE(typed);
    input->MoveTo(At(0.5, 0.5));  // away, and back onto the box
    TypeInto(spacing, QString::fromLatin1(typed));
    input->Key(kXkReturn);
    test::SettleEvents();
    EXPECT_EQ(spacing->currentText(), QString::fromLatin1(typed));
    EXPECT_EQ(settings().command.HatchPitch1(), QString::fromLatin1(typed).toDouble());
  }
}

// "□" fixed size: a size typed and left with Tab is the size the command places.
TEST_F(ValueBoxWindowTest, ASizeTypedAndLeftWithTabIsTaken) {
  Start(9, u"固定");
  auto* size = PanelBox<TComboBCalc>(QStringLiteral("四角形BxD寸法（mm）"));
  ASSERT_NE(size, nullptr);
  TypeInto(size, QStringLiteral("7000,5000"));
  input->Key(kXkTab);
  test::SettleEvents();
  EXPECT_FALSE(size->hasFocus());
  EXPECT_EQ(canvas().SunPo.Box_bd.x, 7000.0);
  EXPECT_EQ(canvas().SunPo.Box_bd.y, 5000.0);
  EXPECT_EQ(size->currentText(), QStringLiteral("7000,5000"));
}

// "RC梁": values typed into the input grid one after another, each ended with Enter, land in
// successive rows; the form stays open.
TEST_F(ValueBoxWindowTest, EnterInTheRcBeamGridMovesToTheNextRow) {
  QStringList cells;
  bool open = false;
  shown->onModal = [&](QDialog& d) {
    auto* form = dynamic_cast<TFrchari1*>(&d);
    if (!form) return 0;
    if (!test::ShowManaged(*form)) return 0;
    TCtrlGrid* grid = form->CtrlGrid1;
    grid->setFocus();
    grid->setCurrentCell(1, 1);
    test::RealInput on(*grid);
    on.HoverOver();
    for (const char* v : {"30", "60", "55"}) {
      input->Type(QString::fromLatin1(v));
      input->Key(kXkReturn);
      test::SettleEvents();
    }
    for (int r = 1; r <= 3; ++r) cells << grid->Cells(1, r);
    open = form->isVisible();
    form->hide();
    return 0;
  };
  Start(59);
  auto* panel = qobject_cast<TFrame33*>(w->OpenPanel());
  ASSERT_NE(panel, nullptr);
  panel->SpeedButton13->click();
  test::SettleEvents();
  EXPECT_EQ(cells, (QStringList{"30", "60", "55"}));
  EXPECT_TRUE(open);
}

}  // namespace
}  // namespace kelvo
