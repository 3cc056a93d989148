// The calculator panel in the main window: "建電" opens it into the panel area with the group
// used last, and another command's action frees it.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/panels/calculators/calculator_panel.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace kelvo {
namespace {

TEST(CalculatorPanelWindow, OpenedByItsActionAndFreedByTheNext) {
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  auto w = std::make_unique<TFKelvo1>(StartOptions{dir.filePath("kelvo"), {}});
  w->resize(1000, 700);
  w->show();
  QApplication::processEvents();
  ASSERT_TRUE(w->Actions[59]->isEnabled());
  w->Actions[59]->trigger();
  QApplication::processEvents();
  QPointer<TFrame33> panel = qobject_cast<TFrame33*>(w->MyFrame[32]);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->parentWidget(), w->Panel4);
  EXPECT_TRUE(panel->SpeedButton1->isChecked());
  panel->SpeedButton11->click();
  EXPECT_EQ(w->canvas_->core().FButonType, dtHani);

  w->Actions[9]->trigger();  // another command's panel
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(w->MyFrame[32], nullptr);
  EXPECT_FALSE(panel);

  w->Actions[59]->trigger();
  QApplication::processEvents();
  panel = qobject_cast<TFrame33*>(w->MyFrame[32]);
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->SpeedButton11->isChecked());
  EXPECT_EQ(w->canvas_->core().FButonType, dtHani);
}

}  // namespace
}  // namespace kelvo
