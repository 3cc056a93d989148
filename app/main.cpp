// Program entry: checks for a display, starts the application and opens the main window.
#include <QApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

#include "platform/gui/fonts.h"
#include "render/shared_pass.h"
#include "ui/main/application_events.h"
#include "ui/main/main_window.h"

namespace {

// Qt aborts when the platform plugin cannot reach a display; say so plainly instead.
bool DisplayAvailable() {
  const char* qpa = std::getenv("QT_QPA_PLATFORM");
  if (qpa && *qpa) return true;
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wl && *wl);
}

}  // namespace

int main(int argc, char** argv) {
  if (!DisplayAvailable()) {
    std::fprintf(stderr,
                 "kelvo: no display found (DISPLAY and WAYLAND_DISPLAY are not set).\n"
                 "Start it in a graphical session, or set QT_QPA_PLATFORM=offscreen.\n");
    return 1;
  }
  kelvo::KelvoApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kelvo32"));
  // Qt's own buttons (Yes, Cancel, Print...) in Japanese, like every other text of the program.
  if (!kelvo::InstallQtJapanese(app))
    std::fprintf(stderr, "kelvo: Qt's Japanese translation (qtbase_ja) was not found; Qt's dialogs stay in English.\n");
  kelvo::InstallFontSubstitutes();
  kelvo::SetSharedPassThreads(kelvo::DefaultSharedPassThreads());
  kelvo::TFKelvo1 window;
  window.show();
  return app.exec();
}
