// TFprview2, "データー再入力": the input values of the parametric shape being placed typed again
// without the picker; "OK" (or a right-button release over the grid) writes them into henkeiText.
#pragma once

#include "ui/panels/shapes/parametric_input_grid.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace kelvo {

class PanelHost;

class TFprview2 : public QDialog {
  Q_OBJECT

 public:
  explicit TFprview2(PanelHost& host, QWidget* parent = nullptr);
  ~TFprview2() override;  // the canvas is drawn again at once

  // False when henkeiText is empty or has no input lines: the form is not to be shown.
  bool Loaded() const { return loaded_; }

  QPushButton* Button1;         // "OK"
  QPushButton* Button2;         // "ｷｬﾝｾﾙ"
  QTabWidget* PageControl1;     // "入力", "図形データー"
  ParametricInputGrid* Input;   // Panel2 and the grid
  QPlainTextEdit* Memo1;        // the script text

  // "OK": the values into the script and henkeiText, then close.
  void Button1Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  bool LoadScript();
  void WriteInputsBack();

  PanelHost& host_;
  bool loaded_ = false;
};

}  // namespace kelvo
