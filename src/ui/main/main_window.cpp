// The main window of the program.
#include "ui/main/main_window.h"

namespace kelvo {

TFKelvo1::TFKelvo1(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Kelvo32"));
  resize(1024, 720);
}

}  // namespace kelvo
