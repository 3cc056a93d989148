// The main window in a real X server with a window manager: a function key pressed in a panel's
// box, Enter in the save dialog and the pen sample after a new drawing, as a user meets them.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "settings/program_settings.h"
#include "ui/controls/line_pickers.h"
#include "ui/panels/files/file_dialog.h"
#include "window/real_input.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>


namespace kelvo {
namespace {

constexpr uint32_t kXkReturn = 0xff0d, kXkF4 = 0xffc1;

class KeysAndNotesWindowTest : public test::FormsLeftWindowTest {};

// A function key starts its action with the typing in the text panel's box, as the menu does.
TEST_F(KeysAndNotesWindowTest, AFunctionKeyActsWhileTheTextBoxHasTheFocus) {
  DrawLines({{0.3, 0.4, 0.6, 0.4}});
  Start(8);  // "／"
  input->Click(At(0.3, 0.6));
  input->Click(At(0.6, 0.6));
  input->MoveTo(At(0.7, 0.7));
  ASSERT_EQ(w->DrawingElementCount(), 2);
  Start(12);  // "文字"
  QLineEdit* box = FirstBox();
  ASSERT_NE(box, nullptr);
  test::ClickOn(*box);
  ASSERT_TRUE(box->hasFocus());
  input->Key(kXkF4);  // " Back  "
  EXPECT_EQ(w->DrawingElementCount(), 1) << "F4 did not take the last line back";
}

// Enter in the save dialog's file name saves, as "保存" does.
TEST_F(KeysAndNotesWindowTest, EnterInTheSaveDialogsNameSaves) {
  DrawLines({{0.3, 0.4, 0.6, 0.4}});
  w->session.SaveFilePath = dir.path();
  bool typed = false, stayed = false;
  QTimer::singleShot(0, w.get(), [&] {
    TShelview* d = nullptr;
    ASSERT_TRUE(test::RunEventsUntil([&] {
      d = qobject_cast<TShelview*>(QApplication::activeModalWidget());
      return d && d->isActiveWindow() && d->Edit1->isVisible();
    }));
    d->Edit1->setText(QStringLiteral("plan"));
    {
      test::RealInput on(*d->Edit1);
      on.Click(d->Edit1->rect().center());
      on.Key(kXkReturn);
    }
    typed = true;
    // Without its save the dialog would wait for ever: it is closed, and the test fails below.
    if (d->isVisible()) {
      stayed = true;
      d->reject();
    }
  });
  w->SaveDrawingAs();  // "名前をつけて保存"
  ASSERT_TRUE(typed);
  EXPECT_FALSE(stayed) << "Enter left the dialog open";
  EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("plan.*")}, QDir::Files).size(), 1);
}

// The pen sample of the status strip shows the pen the next line is drawn with, also after a new
// drawing.
TEST_F(KeysAndNotesWindowTest, ThePenSampleShowsTheDrawingPenAfterANewDrawing) {
  constexpr uint8_t kGreen = 3;
  canvas().FPencol = kGreen;  // as an attribute read leaves it
  canvas().FPentyp = 2;
  w->Action43Execute();  // "新規作成"
  test::SettleEvents();
  ASSERT_EQ(canvas().FPencol, kGreen);
  EXPECT_EQ(w->MSpeedButton1->Sencolor(), canvas().Pen_color()[kGreen]);
  EXPECT_EQ(w->MSpeedButton1->pstyle(), 1);
}

}  // namespace
}  // namespace kelvo
