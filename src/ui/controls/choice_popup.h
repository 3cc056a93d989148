// The right-click choice pop-up: three rows (two alternative modes and cancel in the middle), and
// for some sets a fourth, highlighted as the pointer moves; the row under the pointer when it
// leaves is the answer.
#pragma once

#include "ui/controls/pointer_leave.h"

#include <QStringList>

class QListWidget;

namespace kelvo {

// The right-click choice pop-up. Closes when the pointer leaves it, unless the cursor is still
// more than 10 pixels inside.
class TForm_migi1 : public PointerLeaveDialog {
  Q_OBJECT

 public:
  explicit TForm_migi1(QWidget* parent = nullptr);

  int Fcomando_mno = 0;  // the row set, set by the caller before showing
  QListWidget* ListBox1 = nullptr;

  // The row texts of a row set (three, or four for the centre-line set 2); any value other than
  // 1..5 gives the trim-and-extend rows.
  static QStringList RowTexts(int comando_mno);
  // The row the pointer at list height y highlights in a list of `rows` rows.
  static int RowAt(int y, int rows = 3);

  // The answer: the highlighted row, -1 when none.
  int ItemIndex() const;

 protected:
  void showEvent(QShowEvent* e) override;
  void PointerLeft() override { done(QDialog::Accepted); }
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void FormActivate();
};

// Shows the pop-up modally at the cursor with row set `comando_mno` and returns the item index
// at closing: 0 the first alternative, 2 the second, 3 the fourth row when the set has one, 1 or
// -1 cancel.
int RunMigiMenu(QWidget* owner, int comando_mno);

}  // namespace kelvo
