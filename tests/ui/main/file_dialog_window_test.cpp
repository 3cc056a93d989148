// Open and save as through the file dialog in the main window: the dialog's answer opens or
// writes the file, and a JWC file's drawing time and temporary points reach the next JWC save.
#include "ui/main/main_window.h"

#include "files/jwc_archive.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "support/drawing_test_files.h"
#include "support/qstring_print.h"
#include "ui/panels/file_dialog.h"
#include "../controls/widget_events.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kelvo {
namespace {

class DialogWindow : public TFKelvo1 {
 public:
  using TFKelvo1::TFKelvo1;
  using TFKelvo1::N15Click;
};

// Runs `use` on the file dialog once it is shown modally.
void WhenDialogShows(std::function<void(TShelview&)> use) {
  QTimer::singleShot(0, [use] {
    auto* d = qobject_cast<TShelview*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    use(*d);
    if (d->isVisible()) d->reject();  // never leave a test waiting
  });
}

void Press(QToolBar* bar, const QString& caption) {
  for (QAction* a : bar->actions()) {
    if (a->text() != caption) continue;
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
    test::Click(button, button->rect().center());
    return;
  }
}

void ClickRow(TShelview& d, const QString& caption) {
  const auto found = d.ListView1->findItems(caption, Qt::MatchExactly, 0);
  ASSERT_FALSE(found.isEmpty()) << caption.toStdString();
  test::Click(d.ListView1->viewport(), d.ListView1->visualItemRect(found.first()).center());
}

// A shown window whose file dialog lists every type and starts in a folder holding "in.jwc".
class FileDialogWindowTest : public testing::Test {
 protected:
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  std::unique_ptr<DialogWindow> window;
  DialogWindow& w = *window;

  FileDialogWindowTest()
      : window(std::make_unique<DialogWindow>(StartOptions{dir.filePath("kelvo"), {}})) {
    test::WriteTestFile(dir.filePath("in.jwc"), test::JwcOneLineFile(QStringLiteral("memo"), 4321));
    w.resize(1000, 700);
    w.show();
    QApplication::processEvents();
    w.session.SaveFilePath = dir.path();
    settings().nativeOpen.fileType = 2;
  }
};

TEST_F(FileDialogWindowTest, OpenAndSaveAsJwcThroughTheDialogKeepTheComponent) {

  size_t previewed = 0;
  WhenDialogShows([&](TShelview& d) {
    ClickRow(d, QStringLiteral("in.jwc"));
    previewed = d.cadBox2->core().drawing().store.Fdata.size();
    Press(d.ToolBar1, QStringLiteral("  開く  "));
  });
  w.Open1Click();
  EXPECT_EQ(previewed, 1u);
  EXPECT_EQ(w.DrawingElementCount(), 1);
  EXPECT_EQ(w.session.SaveFileName, dir.filePath("in.jwc"));
  EXPECT_EQ(w.session.jwData1.sakuzu_time, 4321);
  EXPECT_TRUE(shown->shown.isEmpty());  // an opened drawing that was empty asks nothing

  WhenDialogShows([&](TShelview& d) {
    EXPECT_EQ(d.Edit1->text(), QStringLiteral("in"));
    EXPECT_EQ(d.Edit2->text(), QStringLiteral("memo"));
    d.Edit1->setText(QStringLiteral("out"));
    d.Edit2->setText(QStringLiteral("saved here"));
    Press(d.ToolBar2, QStringLiteral("  保存  "));
  });
  ASSERT_TRUE(w.N15Click());
  EXPECT_EQ(w.session.SaveFileName, dir.filePath("out.jwc"));
  QFile out(dir.filePath("out.jwc"));
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  const JwcReadResult back = ReadJwcArchive(out.readAll(), out.fileName());
  ASSERT_TRUE(back.archive) << back.error.toStdString();
  EXPECT_EQ(back.archive->header.b2[jwc_b2::sakuzu_time], 4321);
  EXPECT_FLOAT_EQ(back.archive->kaso_x[1], 12.5f);
  EXPECT_EQ(back.archive->comment, QStringLiteral("saved here"));

  // Opening again asks first; Cancel in the question keeps the dialog and the drawing.
  shown->answers = {MsgAnswer::Cancel};
  bool stayed = false;
  WhenDialogShows([&](TShelview& d) {
    ClickRow(d, QStringLiteral("in.jwc"));
    Press(d.ToolBar1, QStringLiteral("  開く  "));
    stayed = d.isVisible() && !d.hantei;
  });
  w.Open1Click();
  EXPECT_TRUE(stayed);
  EXPECT_EQ(w.session.SaveFileName, dir.filePath("out.jwc"));
}

TEST_F(FileDialogWindowTest, TheStatusBarsFileNameOpensWithTheLeftButtonAndSavesAsWithTheRight) {
  bool saving = true;
  WhenDialogShows([&](TShelview& d) {
    saving = d.ToolBar2->isVisible();
    ClickRow(d, QStringLiteral("in.jwc"));
    Press(d.ToolBar1, QStringLiteral("  開く  "));
  });
  QLabel* name = w.StatusPanels[2];
  test::Click(name, name->rect().center());
  EXPECT_FALSE(saving);
  EXPECT_EQ(w.DrawingElementCount(), 1);
  EXPECT_EQ(w.session.SaveFileName, dir.filePath("in.jwc"));

  WhenDialogShows([&](TShelview& d) {
    saving = d.ToolBar2->isVisible();
    d.Edit1->setText(QStringLiteral("again"));
    Press(d.ToolBar2, QStringLiteral("  保存  "));
  });
  test::Click(w.StatusPanels[3], w.StatusPanels[3]->rect().center(), Qt::RightButton);
  EXPECT_TRUE(saving);
  EXPECT_EQ(w.session.SaveFileName, dir.filePath("again.jwc"));
  EXPECT_TRUE(QFile::exists(dir.filePath("again.jwc")));
}

TEST(FileDialogWindow, CancelledSaveAsWritesNothing) {
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  DialogWindow w(StartOptions{dir.filePath("kelvo"), {}});
  w.show();
  QApplication::processEvents();
  Rdata e;
  e.ztyp = DrSen;
  e.col = 1, e.typ = 1, e.x2 = 10;
  w.canvas_->core().MyDraw1().data_add(e);
  w.session.SaveFilePath = dir.path();
  WhenDialogShows([&](TShelview& d) {
    d.Edit1->setText(QStringLiteral("never"));
    Press(d.ToolBar2, QStringLiteral("ｷｬﾝｾﾙ"));
  });
  EXPECT_FALSE(w.N15Click());
  EXPECT_TRUE(w.session.SaveFileName.isEmpty());
  EXPECT_TRUE(QDir(dir.path()).entryList({"never.*"}, QDir::Files).isEmpty());
}

}  // namespace
}  // namespace kelvo
