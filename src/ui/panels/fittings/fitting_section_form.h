// The fitting section form "建具": an input grid and an empty canvas; it shows its page and
// produces nothing.
#pragma once

#include <QDialog>

class QPushButton;

namespace kelvo {

class CanvasWidget;
class TCtrlGrid;

class TFmtate6 : public QDialog {
  Q_OBJECT

 public:
  explicit TFmtate6(QWidget* parent = nullptr);

  TCtrlGrid* CtrlGrid1 = nullptr;    // the input grid: 2 columns, 15 rows
  CanvasWidget* tateBox1 = nullptr;  // an empty canvas on black
  QPushButton* Button1 = nullptr;    // "OK"
  QPushButton* Button2 = nullptr;    // "ｷｬﾝｾﾙ"
};

}  // namespace kelvo
