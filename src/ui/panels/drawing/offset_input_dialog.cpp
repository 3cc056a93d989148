// The offset input dialog: the pair box, its presets, the swap on a right click, the calculator
// on a double click, and OK by button or by leaving.
#include "ui/panels/drawing/offset_input_dialog.h"

#include "canvas/cad_box.h"
#include "canvas/commands/command_support.h"
#include "settings/program_settings.h"
#include "ui/controls/calc_keypad.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_eval.h"
#include "ui/panels/common/panel_values.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace kelvo {

// Leaving acts as OK unless the cursor is still inside, 5 pixels in from the right and bottom.
TFofset2::TFofset2(TcadBox& box, QWidget* parent)
    : PointerLeaveDialog(parent, QMargins(0, 0, 5, 5)), box_(box) {
  setWindowTitle(QStringLiteral("オフセット値入力"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setFixedSize(262, 118);

  (new QLabel(QStringLiteral("X,Y"), this))->setGeometry(8, 12, 28, 18);
  ComboBCalc1 = new TComboBCalc(this);
  ComboBCalc1->setGeometry(38, 8, 120, 24);
  ComboBCalc1->setWenter(true);
  ComboBCalc1->setZerokyohi(false);
  ComboBCalc1->setEditText(QStringLiteral("0,0"));
  // The filter sits on the combo box and on its line edit because a right click can arrive at
  // either, and eventFilter tests for both.
  ComboBCalc1->lineEdit()->installEventFilter(this);
  ComboBCalc1->installEventFilter(this);
  (new QLabel(QStringLiteral("mm"), this))->setGeometry(162, 12, 24, 18);

  auto tool = [this](const QString& caption, int x) {
    auto* b = new QToolButton(this);
    b->setText(caption);
    b->setGeometry(x, 8, 22, 24);
    return b;
  };
  SpeedButton1 = tool(QStringLiteral("C"), 188);
  SpeedButton2 = tool(QStringLiteral("←"), 212);
  SpeedButton3 = tool(QStringLiteral("↑"), 236);
  (new QLabel(QStringLiteral("寸法線から寸法値までの間隔"), this))->setGeometry(8, 42, 246, 18);

  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setGeometry(86, 80, 80, 28);
  // A push button in a QDialog is auto-default unless told otherwise, so Enter typed in the pair
  // box could press it and close the dialog.
  Button1->setAutoDefault(false);
  Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  Button2->setGeometry(174, 80, 80, 28);
  Button2->setAutoDefault(false);

  // Ok reads Anser_B and Anser_H, not the text, so the clear sets the two numbers along with the
  // text.
  connect(SpeedButton1, &QToolButton::clicked, this, [this] {
    ComboBCalc1->setEditText(QStringLiteral("0,0"));
    ComboBCalc1->Anser_B = 0;
    ComboBCalc1->Anser_H = 0;
  });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { ShowPair(-Gap(), 0); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { ShowPair(0, Gap()); });
  connect(ComboBCalc1, &TComboBCalc::OnDblClick, this, [this] { OpenCalcKeypad(ComboBCalc1, true); });
  connect(Button1, &QPushButton::clicked, this, &TFofset2::Ok);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// The stored gap is multiplied by the write scale: a setting of 2 at a scale of 100 gives 200.
double TFofset2::Gap() const {
  return static_cast<double>(settings().dimension.Ataiaki()) * WriteScale(box_);
}

// The pair is loaded again at each showing, so text left from a cancelled round does not come
// back. The commit puts the numbers into Anser_B and Anser_H, which Ok needs even if nothing is
// typed.
void TFofset2::showEvent(QShowEvent* e) {
  PointerLeaveDialog::showEvent(e);
  ComboBCalc1->setEditText(FormatPair(keka_x, keka_y));
  CommitPair(ComboBCalc1);
  ComboBCalc1->setFocus();
}

void TFofset2::ShowPair(double x, double y) {
  ComboBCalc1->setEditText(FormatPair(x, y));
  CommitPair(ComboBCalc1);
  ComboBCalc1->lineEdit()->setCursorPosition(0);
  ComboBCalc1->lineEdit()->selectAll();
}

void TFofset2::Ok() {
  keka_x = ComboBCalc1->Anser_B;
  keka_y = ComboBCalc1->Anser_H;
  accept();
}

bool TFofset2::eventFilter(QObject* watched, QEvent* e) {
  // A right click in the box: the two numbers change places.
  if (e->type() == QEvent::ContextMenu && (watched == ComboBCalc1 || watched == ComboBCalc1->lineEdit())) {
    // Committing first makes the swap work on what has just been typed: "100,50" becomes "50,100".
    // ShowPair takes its arguments by value, so rewriting the box cannot disturb them. Returning
    // true keeps the line edit's own context menu from opening.
    CommitPair(ComboBCalc1);
    ShowPair(ComboBCalc1->Anser_H, ComboBCalc1->Anser_B);
    return true;
  }
  return PointerLeaveDialog::eventFilter(watched, e);
}

}  // namespace kelvo
