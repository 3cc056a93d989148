// Fuzz target: metafile bytes checked, converted to SVG and drawn, as a picture file named by a
// drawing is.
#include "platform/gui/metafile_drawing.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QGuiApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "metafile_fuzz";
    static char* argv[] = {name, nullptr};
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  kelvo::MetafileDrawing drawing(bytes);
  if (drawing.usable()) (void)drawing.Render(QRect(0, 0, 64, 48), QRect(0, 0, 64, 48));
  return 0;
}
