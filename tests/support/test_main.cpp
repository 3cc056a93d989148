// Test entry point: a QApplication on the offscreen platform when no display exists,
// so that widget and painting tests run (and are discovered) on a headless machine.
#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gui/fonts.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  kelvo::InstallFontSubstitutes();
  return RUN_ALL_TESTS();
}
