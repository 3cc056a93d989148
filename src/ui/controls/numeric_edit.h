// The numeric edit box: a one-line edit that can align its text, accept only a well-formed
// signed decimal with limited digits, keep the caret at the end and move the focus on Enter.
#pragma once

#include <QLineEdit>

namespace kelvo {

// The numeric edit box (see the file comment); the properties below switch its rules on.
class TSaEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TSaEdit(QWidget* parent = nullptr);

  Qt::Alignment Alignment() const { return alignment(); }
  void setAlignmentMode(Qt::Alignment a) { setAlignment(a); }
  bool EnterFocusMove() const { return FEnterFocusMove; }
  void setEnterFocusMove(bool v) { FEnterFocusMove = v; }
  bool NumberOnly() const { return FNumberOnly; }
  void setNumberOnly(bool v);
  bool DotEnabled() const { return FDotEnabled; }
  void setDotEnabled(bool v) { FDotEnabled = v; }
  bool MinusEnabled() const { return FMinusEnabled; }
  void setMinusEnabled(bool v) { FMinusEnabled = v; }
  bool LimitEnabled() const { return FLimitEnabled; }
  void setLimitEnabled(bool v) { FLimitEnabled = v; }
  int LimitInteger() const { return FLimitInteger; }
  void setLimitInteger(int v) { if (v >= 0) FLimitInteger = v; }  // negative values are ignored
  int LimitDecimal() const { return FLimitDecimal; }
  void setLimitDecimal(int v) { if (v >= 0) FLimitDecimal = v; }
  // Select the whole text when the box is entered other than by a mouse click.
  bool AutoSelect() const { return FAutoSelect; }
  void setAutoSelect(bool v) { FAutoSelect = v; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  // Whether the typed character `c` may go into the text in number mode; may first clear a
  // text that is selected as a whole.
  bool NumberCharAccepted(QChar c);
  void CaretToEnd();

  bool FEnterFocusMove = false;
  bool FNumberOnly = false;
  bool FDotEnabled = false;
  bool FMinusEnabled = false;
  bool FLimitEnabled = false;
  int FLimitInteger = 9;
  int FLimitDecimal = 3;
  bool FAutoSelect = true;
};

}  // namespace kelvo
