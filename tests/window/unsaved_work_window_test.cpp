// The main window in a real X server: work that exists only in the drawing is not discarded
// without a question (after a save that left a picture out, and in a drawing of pictures alone),
// and a picture deleted with "指定消去" comes back with "元に戻す", as a user meets them.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "files/drawing_session.h"
#include "platform/gui/dialogs.h"
#include "support/qstring_print.h"
#include "ui/panels/files/file_dialog.h"
#include "ui/panels/pictures/picture_panel.h"
#include "window/real_input.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

constexpr uint32_t kXkF4 = 0xffc1;
constexpr uint32_t kXkReturn = 0xff0d;

class UnsavedWorkWindowTest : public test::MainWindowTest {
 protected:
  Tdrawinp& store() { return canvas().MyDraw1(); }
  int Pictures() {
    int n = 0;
    for (const RBitMapData& p : store().MyBitMapData) n += !p.FileName.isEmpty() && p.imageNo != 0;
    return n;
  }
  // "画像" → "ファイル画像" with a red PNG chosen, then a click on the canvas places it there.
  void AddPicture(double fx, double fy) {
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString png = dir.filePath(QStringLiteral("red.png"));
    ASSERT_TRUE(red.save(png));
    w->ActionExecute(23);  // "画像"
    test::SettleEvents();
    ASSERT_NE(dynamic_cast<TFrame15*>(w->MyFrame[14]), nullptr);
    shown->files.append(png);
    test::PressPanelButton(*w, QStringLiteral("ファイル画像"));
    input->MoveTo(At(fx, fy), 6);
    input->Click(At(fx, fy));
    test::SettleEvents();
    ASSERT_EQ(Pictures(), 1);
  }
  // "名前をつけて保存" typing `name` into the dialog's file name, then Enter.
  void SaveAsTyping(const QString& name) {
    w->session.SaveFilePath = dir.path();
    bool typed = false;
    QTimer::singleShot(0, w.get(), [&] {
      TShelview* d = nullptr;
      ASSERT_TRUE(test::RunEventsUntil([&] {
        d = qobject_cast<TShelview*>(QApplication::activeModalWidget());
        return d && d->isActiveWindow() && d->Edit1->isVisible();
      }));
      d->Edit1->setText(name);
      {
        test::RealInput on(*d->Edit1);
        on.Click(d->Edit1->rect().center());
        on.Key(kXkReturn);
      }
      typed = true;
      if (d->isVisible()) d->reject();
    });
    w->SaveDrawingAs();
    ASSERT_TRUE(typed);
  }
  // The canvas as the X server shows it.
  QImage Screen() {
    test::SettleEvents();
    const QPoint origin = w->canvas_->mapToGlobal(QPoint(0, 0));
    return w->screen()
        ->grabWindow(0, origin.x(), origin.y(), w->canvas_->width(), w->canvas_->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  static bool Red(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }
};

// A line and a picture saved as JWW: the save names the picture it left out, and "新規作成" then
// asks before the picture, which exists only in the drawing, is gone; Cancel keeps both.
TEST_F(UnsavedWorkWindowTest, NewDrawingAsksAfterASaveThatLeftAPictureOut) {
  w->ActionExecute(8);  // "／"
  test::SettleEvents();
  input->Click(At(0.2, 0.8));
  input->Click(At(0.5, 0.8));
  input->MoveTo(At(0.6, 0.9));
  ASSERT_EQ(w->DrawingElementCount(), 1);
  AddPicture(0.5, 0.4);

  SaveAsTyping(QStringLiteral("plan.jww"));
  ASSERT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("plan.jww"))));
  ASSERT_FALSE(shown->shown.isEmpty());
  EXPECT_TRUE(shown->shown.last().contains(QStringLiteral("画像 1個"))) << shown->shown.last().toStdString();

  shown->shown.clear();
  shown->answers = {MsgAnswer::Cancel};
  w->Actions[43]->trigger();  // "新規作成"
  test::SettleEvents();
  EXPECT_EQ(shown->shown, QStringList{kDiscardQuestion}) << "the picture went without a question";
  EXPECT_EQ(w->DrawingElementCount(), 1);
  EXPECT_EQ(Pictures(), 1);
}

// A drawing holding only a picture: "新規作成" and closing the window both ask first.
TEST_F(UnsavedWorkWindowTest, ADrawingOfAPictureAloneIsAskedAbout) {
  AddPicture(0.5, 0.5);
  ASSERT_EQ(w->DrawingElementCount(), 0);
  shown->shown.clear();
  shown->answers = {MsgAnswer::Cancel};
  w->Actions[43]->trigger();  // "新規作成"
  test::SettleEvents();
  EXPECT_EQ(shown->shown, QStringList{kDiscardQuestion});
  EXPECT_EQ(Pictures(), 1);

  shown->shown.clear();
  shown->answers = {MsgAnswer::Cancel};
  w->close();
  test::SettleEvents();
  EXPECT_EQ(shown->shown, QStringList{QStringLiteral("現図面を保存しますか？")});
  EXPECT_TRUE(w->isVisible());
}

// "指定消去" of a picture, clicked on it: it is gone from the screen, the bar's "元に戻す" is
// offered, and F4 puts it back where it was; a second F4 takes it out again.
TEST_F(UnsavedWorkWindowTest, APictureDeletedComesBackWithBack) {
  AddPicture(0.5, 0.5);
  const RBitMapData before = store().MyBitMapData[0];
  const QPoint middle((canvas().WorldToPixelX(before.x1) + canvas().WorldToPixelX(before.x2)) / 2,
                      (canvas().WorldToPixelY(before.y1) + canvas().WorldToPixelY(before.y2)) / 2);
  ASSERT_TRUE(Red(Screen().pixel(middle))) << "the picture is not on the screen";

  test::PressPanelButton(*w, QStringLiteral("指定消去"));
  input->MoveTo(middle, 6);
  input->Click(middle);
  test::SettleEvents();
  ASSERT_EQ(Pictures(), 0);
  EXPECT_FALSE(Red(Screen().pixel(middle)));
  ASSERT_NE(w->undoBarItem_, nullptr);
  EXPECT_TRUE(w->undoBarItem_->isEnabled()) << "元に戻す is not offered after the deletion";

  input->Key(kXkF4);
  test::SettleEvents();
  ASSERT_EQ(Pictures(), 1);
  const RBitMapData& back = store().MyBitMapData[0];
  EXPECT_EQ(std::make_tuple(back.x1, back.y1, back.x2, back.y2), std::make_tuple(before.x1, before.y1, before.x2, before.y2));
  EXPECT_TRUE(Red(Screen().pixel(middle))) << "the picture came back but is not shown";

  input->Key(kXkF4);
  test::SettleEvents();
  EXPECT_EQ(Pictures(), 0);
}

}  // namespace
}  // namespace kelvo
