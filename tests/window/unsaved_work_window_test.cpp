// The main window in a real X server: work that exists only in the drawing is not discarded
// without a question (a drawing of pictures alone), a save that left a picture out says so once,
// and a picture deleted with "指定消去" comes back with "元に戻す", as a user meets them.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "files/drawing_session.h"
#include "platform/gui/dialogs.h"
#include "support/qstring_print.h"
#include "ui/panels/files/file_dialog.h"
#include "ui/panels/pictures/picture_panel.h"
#include "window/real_input.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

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
  // While `open` runs, types `name` into the save dialog it shows, then Enter; an empty `name`
  // closes the dialog with "ｷｬﾝｾﾙ" instead.
  void InTheSaveDialog(const QString& name, const std::function<void()>& open) {
    w->session.SaveFilePath = dir.path();
    test::WhenShown typing([](QWidget& x) { return qobject_cast<TShelview*>(&x) != nullptr; }, [&](QWidget& x) {
      auto& d = static_cast<TShelview&>(x);
      [&] {
        ASSERT_TRUE(test::RunEventsUntil([&] { return d.isActiveWindow() && d.Edit1->isVisible(); }));
        if (name.isEmpty()) {
          QAbstractButton* cancel = test::VisibleButton(d, QStringLiteral("ｷｬﾝｾﾙ"));
          ASSERT_NE(cancel, nullptr);
          test::ClickOn(*cancel);
          return;
        }
        d.Edit1->setText(name);
        test::RealInput on(*d.Edit1);
        on.Click(d.Edit1->rect().center());
        on.Key(kXkReturn);
      }();
      // A dialog the steps left open would wait for ever: closed, and the test fails on the file.
      if (d.isVisible()) d.reject();
    });
    open();
    test::SettleEvents();
    ASSERT_TRUE(typing.Acted());
  }
  // "名前をつけて保存" typing `name` into the dialog's file name, then Enter.
  void SaveAsTyping(const QString& name) {
    InTheSaveDialog(name, [this] { w->SaveDrawingAs(); });
  }
  // "終了" of the file menu, clicked; the save question is answered `answer`, and a save dialog it
  // leads to gets `name` (empty: cancelled).
  void CloseFromTheMenu(MsgAnswer answer, const QString& name = {}) {
    shown->shown.clear();
    shown->answers = {answer};
    const auto close = [this] { ChooseFromTheMenu(QStringLiteral("ﾌｧｲﾙ"), QStringLiteral("終了")); };
    if (answer == MsgAnswer::Yes) InTheSaveDialog(name, close);
    else close();
    test::SettleEvents();
  }
  void DrawALine() {
    w->ActionExecute(8);  // "／"
    test::SettleEvents();
    input->Click(At(0.2, 0.8));
    input->Click(At(0.5, 0.8));
    input->MoveTo(At(0.6, 0.9));
    ASSERT_EQ(w->DrawingElementCount(), 1);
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

// A line and a picture saved as JWW: the save names the picture it left out, once. The picture is
// in no file, so "新規作成" and opening the file from the recent list ask first. The drawing opened
// from that file is held whole by it: saved as DXF unchanged, "新規作成" asks nothing.
TEST_F(UnsavedWorkWindowTest, ASaveThatLeftAPictureOutSaysSoOnceAndAsksWhileNoFileHoldsIt) {
  DrawALine();
  AddPicture(0.5, 0.4);

  shown->shown.clear();
  SaveAsTyping(QStringLiteral("plan.jww"));
  const QString plan = dir.filePath(QStringLiteral("plan.jww"));
  ASSERT_TRUE(QFileInfo::exists(plan));
  ASSERT_EQ(shown->shown.size(), 1) << shown->shown.join(u'|').toStdString();
  EXPECT_TRUE(shown->shown.last().contains(QStringLiteral("画像 1個"))) << shown->shown.last().toStdString();

  shown->shown.clear();
  shown->answers = {MsgAnswer::Cancel};
  w->Actions[43]->trigger();  // "新規作成"
  test::SettleEvents();
  EXPECT_EQ(shown->shown, QStringList{kDiscardQuestion}) << "the picture no file holds went without a question";
  EXPECT_EQ(Pictures(), 1);

  shown->shown.clear();
  shown->answers = {MsgAnswer::Yes};
  w->FileNameKeep1Select(plan, true);  // the top entry of the recent list
  test::SettleEvents();
  EXPECT_EQ(shown->shown, QStringList{kDiscardQuestion});
  EXPECT_EQ(w->DrawingElementCount(), 1);
  EXPECT_EQ(Pictures(), 0) << "the file opened, which holds no picture";

  shown->shown.clear();
  SaveAsTyping(QStringLiteral("plan.dxf"));
  ASSERT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("plan.dxf"))));
  shown->shown.clear();
  w->Actions[43]->trigger();  // "新規作成"
  test::SettleEvents();
  EXPECT_EQ(shown->shown, QStringList{}) << "a new drawing asked about a drawing plan.jww holds whole";
  EXPECT_EQ(w->DrawingElementCount(), 0);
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

const QString kSaveQuestion = QStringLiteral("現図面を保存しますか？");

// "終了" with はい: the save dialog comes, and the drawing saved whole closes the window at once.
TEST_F(UnsavedWorkWindowTest, ClosingWithYesSavesAndClosesTheWindow) {
  DrawALine();
  CloseFromTheMenu(MsgAnswer::Yes, QStringLiteral("plan.kdv"));
  EXPECT_EQ(shown->shown, QStringList{kSaveQuestion});
  ASSERT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("plan.kdv"))));
  EXPECT_FALSE(w->isVisible()) << "saved, yet the window stays open";
}

// はい, then the save dialog cancelled: the window stays open with the drawing unsaved, and the next
// "終了" asks again; いいえ then closes without a file.
TEST_F(UnsavedWorkWindowTest, ASaveCancelledAtTheCloseKeepsTheWindowAndTheQuestion) {
  DrawALine();
  CloseFromTheMenu(MsgAnswer::Yes);
  EXPECT_EQ(shown->shown, QStringList{kSaveQuestion});
  ASSERT_TRUE(w->isVisible()) << "the drawing went unsaved";
  EXPECT_EQ(w->DrawingElementCount(), 1);

  CloseFromTheMenu(MsgAnswer::No);
  EXPECT_EQ(shown->shown, QStringList{kSaveQuestion});
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.kdv")}).isEmpty());
}

// "終了" with はい, saved to a format that cannot keep the picture: the save says so and the window
// stays open with the drawing unsaved, for the user to read it or save again in another format.
// The next "終了" asks again; いいえ there lets the picture go knowingly.
TEST_F(UnsavedWorkWindowTest, ASaveAtTheCloseThatLeftSomethingOutKeepsTheWindowAndTheQuestion) {
  DrawALine();
  AddPicture(0.5, 0.4);

  CloseFromTheMenu(MsgAnswer::Yes, QStringLiteral("again.jww"));
  ASSERT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("again.jww"))));
  ASSERT_EQ(shown->shown.size(), 2) << shown->shown.join(u'|').toStdString();
  EXPECT_EQ(shown->shown[0], kSaveQuestion);
  EXPECT_TRUE(shown->shown[1].contains(QStringLiteral("画像 1個"))) << shown->shown[1].toStdString();
  ASSERT_TRUE(w->isVisible()) << "the window closed under the message of what the file left out";

  CloseFromTheMenu(MsgAnswer::No);
  EXPECT_EQ(shown->shown, QStringList{kSaveQuestion});
  EXPECT_FALSE(w->isVisible());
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
