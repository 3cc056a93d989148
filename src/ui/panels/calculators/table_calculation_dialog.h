// TFhyou1, the table calculation dialog ("表計算"): two number columns A and B, one operator per
// run (×, ÷, ＋, －) giving the subtotal column and the total, and the output settings of the
// written table. The columns come in and go out through the caller's column list:
// a header line ("/", or "//" for results only), then the items of A, B and 小計, each block
// ended by "/".
#pragma once

#include <QDialog>
#include <QStringList>

#include <cstdint>

class QComboBox;
class QLineEdit;
class QTabWidget;
class QToolButton;

namespace kelvo {

class TCtrlGrid;
class TSaEdit;

class TFhyou1 : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kRows = 60;
  // Reads the columns from `columns` (the main window's list), which OK rewrites.
  explicit TFhyou1(QStringList& columns, QWidget* parent = nullptr);

  // x cut to k decimals towards zero: k = 0 cuts plainly, k > 0 adds a hundredth of the last
  // digit first, so that a value like 1.2345 stays itself. Never rounds to the nearest.
  static double Truncate(int k, double x);

  uint8_t Sikiichi = 0;  // the operator: 0 ×, 1 ÷, 2 ＋, 3 －
  int ketaSu = 5;        // decimals kept, 0..5
  bool Han = true;       // the caller writes the table

  QTabWidget* PageControl1;
  TCtrlGrid* CtrlGrid1;        // columns " ", "Ａ", "Ｂ", "小計"; rows "1 " .. "60 "
  QLineEdit* Edit1;            // "合計"
  QToolButton* SpeedButton1;   // "OK"
  QToolButton* SpeedButton3;   // "計算"
  QToolButton* SpeedButton4;   // "＋"
  QToolButton* SpeedButton5;   // "×"
  QToolButton* SpeedButton6;   // "÷"
  QToolButton* SpeedButton7;   // "－"
  QToolButton* SpeedButton8;   // "結果のみ出力"
  QToolButton* SpeedButton9;   // " ｸﾘｱ"
  QToolButton* SpeedButton10;  // "ｷｬﾝｾﾙ"
  QToolButton* SpeedButton2;   // "初期値に戻す"
  QComboBox* ComboBox1;        // "計算出力桁数"
  TSaEdit* SaEdit1;            // "Ｘ方向文字間隔"
  TSaEdit* SaEdit2;            // "Ｙ方向文字間隔"

  // "計算": the subtotals and the total; false (after the message naming the text) when a cell
  // of A or B is no number, with the total left as it was.
  bool SpeedButton3Click();
  // "OK": "計算", then the columns into the list and the output settings; closes. A failed
  // calculation keeps the dialog open and the list untouched.
  void SpeedButton1Click();
  void SpeedButton9Click();   // " ｸﾘｱ"
  void SpeedButton10Click();  // "ｷｬﾝｾﾙ"
  void OperatorClick();       // any operator button
  // Enter in the grid: from A to B, from B (or 小計) to A of the next row, from the last row to
  // row 1.
  void MoveOnEnter();

 public:
  void reject() override;  // Escape and the title bar's close count as "ｷｬﾝｾﾙ"

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void FormCreate();
  // A cell of A or B as a number; false when it is not empty and no number.
  static bool CellNumber(const QString& text, double& v);

  QStringList& columns_;
};

}  // namespace kelvo
