// Program entry: checks for a display, starts the application and opens the main window.
#include <QApplication>
#include <QGuiApplication>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/gui/fonts.h"
#include "platform/memory_hints.h"
#include "render/shared_pass.h"
#include "ui/main/application_events.h"
#include "ui/main/main_window.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVO_CLANG_ASAN 1
#endif
#endif
#ifndef KELVO_CLANG_ASAN
#define KELVO_CLANG_ASAN 0
#endif

namespace {

// Qt aborts when the platform plugin cannot reach a display; say so plainly instead.
bool DisplayAvailable() {
  const char* qpa = std::getenv("QT_QPA_PLATFORM");
  if (qpa && *qpa) return true;
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wl && *wl);
}

// Whole-drawing commands and opening large files write hundreds of megabytes of fresh heap; with
// 4 KB pages most of their time goes to page faults. glibc backs malloc with huge pages only when
// GLIBC_TUNABLES says so at start-up, so a start without it starts the program again once with
// it. The marker in the environment keeps a system that drops the tunable (a secure start) from
// starting it again and again; a failed exec simply goes on without. Sanitizer builds keep their
// own allocator, which the tunable does not reach.
void RestartWithMallocHugePages(char** argv) {
#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__) && !KELVO_CLANG_ASAN
  static constexpr char kMarker[] = "KELVO_MALLOC_HUGE_PAGES_RESTARTED";
  if (std::getenv(kMarker)) return;
  const std::optional<std::string> tunables = kelvo::TunablesWithMallocHugePages(std::getenv("GLIBC_TUNABLES"));
  if (!tunables) return;
  if (setenv(kMarker, "1", 1) != 0 || setenv("GLIBC_TUNABLES", tunables->c_str(), 1) != 0) return;
  execv("/proc/self/exe", argv);
#else
  (void)argv;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  RestartWithMallocHugePages(argv);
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
