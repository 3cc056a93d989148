// The main window of the program: holds the canvas, tool bars and the command panel area.
#pragma once

#include <QMainWindow>

namespace kelvo {

class TFKelvo1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TFKelvo1(QWidget* parent = nullptr);
};

}  // namespace kelvo
