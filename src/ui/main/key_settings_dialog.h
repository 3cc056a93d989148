// The key settings dialog "ｷ-設定": letters and Ctrl+letters for the drawing commands, F3..F12 and
// space for the function commands; OK gives the actions their keys and stores them.
#pragma once

#include "ui/main/shortcut_keys.h"

#include <QDialog>

class QComboBox;
class QTableWidget;

namespace kelvo {

class TFKelvo1;

class TFkey1 : public QDialog {
  Q_OBJECT

 public:
  explicit TFkey1(TFKelvo1& window);

  // The grids' contents, and their replacement (what the buttons do).
  KeyGrid Grid() const;
  void SetGrid(const KeyGrid& grid);

  void Button1Click();  // "ﾃﾞﾌｫﾙﾄ値"
  void Button2Click();  // "①全てｸﾘｱ"
  void Button3Click();  // "②全てｸﾘｱ"
  void Button4Click();  // "OK(初期設定登録）"

  QTableWidget* CtrlGrid1 = nullptr;  // A..Z: plain and Ctrl+
  QTableWidget* CtrlGrid2 = nullptr;  // F1..F12, space

 private:
  QComboBox* CellBox(QTableWidget* grid, int row, int column) const;

  TFKelvo1& window_;
};

}  // namespace kelvo
