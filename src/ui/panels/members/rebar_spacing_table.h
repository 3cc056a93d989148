// TFtable1, the rebar spacing reference table "鉄筋間隔算定用デ－タ－": an editable grid of
// main-bar counts 2..18 against bar sizes D13..D29 in which a user notes values while working on
// an RC section. Nothing typed into it is kept.
#pragma once

#include <QDialog>

class QTabBar;
class QToolButton;

namespace kelvo {

class TCtrlGrid;

class TFtable1 : public QDialog {
  Q_OBJECT

 public:
  explicit TFtable1(QWidget* parent = nullptr);

  QTabBar* TabControl1;       // "NO.1", "NO.2", "NO.3": changes nothing
  TCtrlGrid* CtrlGrid1;       // 7 x 18 with the titles in row 0 and column 0
  QToolButton* SpeedButton1;  // "OK"
  QToolButton* SpeedButton2;  // "ﾃﾞﾌｫﾙﾄ値に戻す": no defaults are held, so it changes nothing

  // Enter in the grid: one row down; from the last row to row 1 of the next column, from the last
  // column's last row to (1, 1).
  void CtrlGrid1KeyDown();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
};

}  // namespace kelvo
