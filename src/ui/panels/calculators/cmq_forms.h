// The two C Mo Q forms: TFcmqk1 "Ｃ Ｍｏ Ｑの計算" (member mark, span and five load rows; C, Mo
// and Q with totals and design lines, copied to the clipboard, input kept in "cmqkei") and
// TFcmq2 (span and five load rows; Mo and Q with totals; keeps nothing).
#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>

#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kelvo {

class DeviceContext;
class TComboCalc;
class TCtrlGrid;
class TSaEdit;

// The figure box of the load type last chosen in a form's type list.
class LoadFigureBox : public QWidget {
 public:
  explicit LoadFigureBox(QWidget* parent = nullptr);
  int32_t type = 0;  // the load type shown; 0 shows nothing
  // Fills the box white and draws the figure of `type`.
  void PaintFigure(DeviceContext& dc) const;

 protected:
  void paintEvent(QPaintEvent*) override;
};

class TFcmqk1 : public QDialog {
  Q_OBJECT

 public:
  // Reads the section "cmqkei" of `settingsFile`; every close writes it back when `writable`.
  TFcmqk1(const QString& settingsFile, bool writable, QWidget* parent = nullptr);

  QGroupBox* GroupBox1 = nullptr;      // "荷重図"
  LoadFigureBox* PaintBox1 = nullptr;  // the load-type figure
  QGroupBox* GroupBox2 = nullptr;      // "入力"
  QLineEdit* Edit1 = nullptr;          // the member mark ("符号")
  TSaEdit* NValEdit1 = nullptr;        // the span ("スパン", m)
  TCtrlGrid* CtrlGrid1 = nullptr;      // the load rows: title, TYPE, DATA1, DATA2
  QComboBox* ComboBox1 = nullptr;      // the TYPE column's list
  QPlainTextEdit* Memo1 = nullptr;     // the result text
  QPushButton* Button3 = nullptr;      // "クリア"
  QPushButton* Button4 = nullptr;      // "結果ｺﾋﾟｰ"
  QPushButton* Button1 = nullptr;      // "計算"
  QPushButton* Button2 = nullptr;      // "閉じる"

  void ComboBox1Change();
  void CtrlGrid1Enter();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();

  // Writes the section from the current texts; the close does this while the folder is writable.
  void SaveSettings();

 protected:
  void done(int r) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void LoadSettings();

  QString settingsFile_;
  bool writable_;
};

class TFcmq2 : public QDialog {
  Q_OBJECT

 public:
  explicit TFcmq2(QWidget* parent = nullptr);

  LoadFigureBox* PaintBox1 = nullptr;  // the load-type figure
  QComboBox* ComboBox2 = nullptr;      // "スパン符号": "[L1]", "[L2]", "[L3]", read by nothing
  TComboCalc* ComboCalc1 = nullptr;    // "スパン(m)"
  TCtrlGrid* CtrlGrid1 = nullptr;      // the load rows: title, TYPE, DATA1, DATA2
  QComboBox* ComboBox1 = nullptr;      // the TYPE column's list
  QPlainTextEdit* Memo1 = nullptr;     // the result text
  QPushButton* Button3 = nullptr;      // "クリア"
  QPushButton* Button1 = nullptr;      // "計算"
  QPushButton* Button2 = nullptr;      // "閉じる"

  void ComboBox1Change();
  void CtrlGrid1Enter();
  void Button1Click();
  void Button2Click();
  void Button3Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
};

}  // namespace kelvo
