// The small forms of the print panel: the progress box of a print run, the file print dialog and
// the dialog of the print frame's type, gaps and sheet counts.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace kelvo {

class TComboBCalc;
class TComboCalc;

// The progress box shown while pages go to the printer. While it is shown it takes all input of
// the program, so that nothing changes the drawing under the run; "中止" only sets cancel_han,
// which the run checks between pages.
class Tprichk : public QDialog {
  Q_OBJECT

 public:
  explicit Tprichk(QWidget* parent = nullptr);

  QLabel* Label1;              // a text set by the run
  QLabel* Label2;              // "只今処理中です。しばらくお待ちください。"
  QProgressBar* ProgressBar1;
  QPushButton* BitBtn1;        // "中止"
  bool cancel_han = false;     // the user asked to stop

  void BitBtn1Click() { cancel_han = true; }

 protected:
  void reject() override { BitBtn1Click(); }  // Escape and the close box ask to stop as well
};

// The file print dialog: a folder to look in; "印刷" and "ｷｬﾝｾﾙ" only close it.
class TFprint1 : public QDialog {
  Q_OBJECT

 public:
  explicit TFprint1(QWidget* parent = nullptr);

  QListWidget* ListBox1;
  QListWidget* ListBox2;
  QLineEdit* Edit1;
  QLineEdit* Edit2;  // the folder
  QPushButton* Button1;  // "印刷"
  QPushButton* Button2;  // "ｷｬﾝｾﾙ"
  QPushButton* Button3;  // "ﾌｫﾙﾀﾞ変更"

  void Button3Click();  // the folder browser; a chosen folder goes into Edit2
};

// The print frame's type (Fh_typ 0 one sheet, 1 two, 2 four, 3 by count), the gaps between
// sheets and the sheets across and down. The caller fills the fields, shows it modally and reads
// them back when FHan is set.
class TFprintbun1 : public QDialog {
  Q_OBJECT

 public:
  explicit TFprintbun1(QWidget* parent = nullptr);

  int32_t Fh_typ = 0;
  bool FHan = false;  // closed by OK
  int32_t Fmaisu_x = 1, Fmaisu_y = 1;
  int32_t aki_x = 0, aki_y = 0;

  QRadioButton* RadioButton[4];  // "１枚", "2枚", "4枚", "枚数指定" (tags 0..3)
  TComboCalc* ComboCalc1;        // gap along X
  TComboCalc* ComboCalc2;        // gap along Y
  TComboBCalc* ComboBCalc1;      // "across,down"
  QPushButton* Button1;          // "OK"
  QPushButton* Button2;          // "ｷｬﾝｾﾙ"

  void FormActivate();     // shows the fields
  void Button1Click();     // OK: the gaps read, FHan set, closed; a gap that is no integer says so
  // The pair box's counts taken over (Enter, or an arrow key released), halves to even.
  void TakeCounts();

 protected:
  void showEvent(QShowEvent* e) override;
};

}  // namespace kelvo
