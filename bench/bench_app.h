// The GUI application the drawing benchmarks need for fonts: one for the whole run, offscreen
// when there is no display.
#pragma once

#include "platform/gui/fonts.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace kelvo::bench {

inline void EnsureApp(const char* program) {
  static QGuiApplication* app = [program] {
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[64];
    std::snprintf(name, sizeof name, "%s", program);
    static char* argv[] = {name, nullptr};
    auto* a = new QGuiApplication(argc, argv);
    InstallFontSubstitutes();
    return a;
  }();
  (void)app;
}

}  // namespace kelvo::bench
