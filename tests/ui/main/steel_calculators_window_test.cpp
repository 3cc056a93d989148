// The steel calculators in the running main window: "建電", "構造", "鉄骨小梁" sizes a beam, steps
// up and keeps its inputs for the next opening; "鉄骨間柱" sizes a square-pipe stud.
#include "ui/main/main_window.h"

#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/controls/control_grid.h"
#include "ui/panels/calculators/calculator_panel.h"
#include "ui/panels/calculators/steel_beam_form.h"
#include "ui/panels/calculators/steel_stud_form.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace kelvo {
namespace {

// Drives the calculators through the window's own action and the panel's buttons. Each form is
// modal, so its inputs, clicks and readings happen inside the onModal hook, which must be set
// before the button that opens the form is clicked. The hooks copy what they read into local
// strings, and the checks follow once the click has returned. The beam form is opened twice, the
// second time only to read back what the first left, and the stud form once.
TEST(SteelCalculatorsWindow, BeamAndStudFromTheCalculatorPanel) {
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  auto w = std::make_unique<TFKelvo1>(StartOptions{dir.filePath("kelvo"), {}});
  w->resize(1000, 700);
  w->show();
  QApplication::processEvents();
  w->Actions[59]->trigger();  // 建電
  QApplication::processEvents();
  auto* panel = qobject_cast<TFrame33*>(w->MyFrame[32]);
  ASSERT_TRUE(panel);
  panel->SpeedButton2->click();  // 構造

  QString result, afterUp, firstMember, reopenedMark;
  shown->onModal = [&](QDialog& d) {
    // A cast to a reference throws if another dialog appears, so the test fails there instead of
    // typing into the wrong form.
    auto& f = dynamic_cast<TFtetu1&>(d);
    f.Edit1->setText(QStringLiteral("B1"));
    f.Edit2->setText(QStringLiteral("6"));
    f.StringGrid1->SetCells(1, 1, QStringLiteral("1"));
    f.StringGrid1->SetCells(2, 1, QStringLiteral("5"));
    f.StringGrid1->SetCells(3, 1, QStringLiteral("2"));
    f.BitBtn1->click();
    result = f.Label7->text();
    // Copied before the step up, because the same field is read again afterwards and the two
    // values must differ.
    firstMember = f.MyData.Member;
    f.BitBtn5->click();
    afterUp = f.MyData.Member;
    f.Button1->click();  // 閉じる
    return d.result();
  };
  panel->SpeedButton6->click();
  EXPECT_TRUE(result.contains(QStringLiteral("M/(Zx*fb)=")));
  EXPECT_TRUE(result.contains(QStringLiteral("たわみ=")));
  EXPECT_TRUE(firstMember.startsWith(QStringLiteral("H -")));
  EXPECT_TRUE(afterUp.startsWith(QStringLiteral("H -")));
  EXPECT_NE(afterUp, firstMember);

  // Replaces the first hook. This one enters nothing, so whatever it reads was kept from the
  // earlier opening.
  shown->onModal = [&](QDialog& d) {
    auto& f = dynamic_cast<TFtetu1&>(d);
    reopenedMark = f.Edit1->text() + QLatin1Char('|') + f.Edit2->text() + QLatin1Char('|') +
                   f.StringGrid1->Cells(2, 1);
    return int(QDialog::Rejected);
  };
  panel->SpeedButton6->click();
  // Inputs come back formatted, not as typed: "6" returns as "6.000", and "5" in the grid as "
  // 5.000" with a leading blank that is part of the comparison.
  EXPECT_EQ(reopenedMark, QStringLiteral("B1|6.000| 5.000"));

  QString studMember;
  shown->onModal = [&](QDialog& d) {
    auto& f = dynamic_cast<TFShasira1&>(d);
    f.Edit2->setText(QStringLiteral("3.5"));
    f.Edit4->setText(QStringLiteral("50"));
    f.StringGrid1->SetCells(1, 1, QStringLiteral("1"));
    f.StringGrid1->SetCells(2, 1, QStringLiteral("2"));
    f.StringGrid1->SetCells(3, 1, QStringLiteral("1"));
    // The section type must be picked before BitBtn1 calculates; the member found then starts with
    // "□ -" instead of the beam's "H -".
    f.RadioGroup1->SetItemIndex(3);  // 角型鋼管
    f.BitBtn1->click();
    studMember = f.MyData.Member;
    f.BitBtn3->click();
    return d.result();
  };
  panel->SpeedButton7->click();
  EXPECT_TRUE(studMember.startsWith(QStringLiteral("□ -")));
  // Only the three forms were shown, no message.
  EXPECT_EQ(shown->shown.size(), 3) << shown->shown.join(QLatin1Char('/')).toStdString();
}

}  // namespace
}  // namespace kelvo
