// The main window opens with its title on the offscreen platform.
#include "ui/main/main_window.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(MainWindow, OpensWithTitle) {
  TFKelvo1 w;
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Kelvo32"));
  EXPECT_TRUE(w.isVisible());
}

}  // namespace
}  // namespace kelvo
