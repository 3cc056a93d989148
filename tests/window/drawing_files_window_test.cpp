// The main window in a real X server with a window manager, with real drawing files: a DXF opened
// leaves nothing to undo, a save as DXF names the new file in the caption, and the batch text
// replacement says how many texts it changed in how many files.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "files/drawing_files.h"
#include "platform/gui/dialogs.h"
#include "support/test_paths.h"
#include "ui/panels/files/file_dialog.h"
#include "ui/panels/printing/continuous_print_dialog.h"
#include "window/real_input.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace kelvo {
namespace {

constexpr uint32_t kXkReturn = 0xff0d;

class DrawingFilesWindowTest : public test::MainWindowTest {
 protected:
  // Runs `act` on the program's file dialog once the user sees it, while `open` shows it.
  void WithFileDialog(const std::function<void()>& open, const std::function<void(TShelview&)>& act) {
    bool acted = false;
    QTimer::singleShot(0, w.get(), [&] {
      TShelview* d = nullptr;
      ASSERT_TRUE(test::RunEventsUntil([&] {
        d = qobject_cast<TShelview*>(QApplication::activeModalWidget());
        return d && d->isActiveWindow();
      }));
      act(*d);
      acted = true;
      // A dialog the steps left open would wait for ever: closed, and the test fails below.
      if (d->isVisible()) d->reject();
    });
    open();
    ASSERT_TRUE(acted);
  }
  // "ﾌｧｲﾙを開く": the type, a click on the file in the list and "開く".
  void OpenWithTheDialog(const QString& folder, const QString& name, int type) {
    w->session.SaveFilePath = folder;
    WithFileDialog([this] { w->Open1Click(); }, [&](TShelview& d) {
      d.ChooseType(type);
      test::SettleEvents();
      QTreeWidgetItem* item = nullptr;
      for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i)
        if (d.ListView1->topLevelItem(i)->text(0) == name) item = d.ListView1->topLevelItem(i);
      ASSERT_NE(item, nullptr) << name.toStdString();
      {
        test::RealInput on(*d.ListView1->viewport());
        on.Click(d.ListView1->visualItemRect(item).center());
      }
      d.OpenClick();
    });
  }
  // The menu bar's "元に戻す".
  QAction* UndoItem() {
    for (QAction* a : w->menuBar()->actions())
      if (a->text() == QStringLiteral("元に戻す")) return a;
    return nullptr;
  }
};

TEST_F(DrawingFilesWindowTest, AnOpenedDxfLeavesNothingToUndo) {
  KELVO_REQUIRE_SAMPLES();
  ASSERT_NE(UndoItem(), nullptr);
  for (const char* sample : {"entities-2d.dxf", "ascii-r12.dxf", "leica-disto-unpadded.dxf"}) {
    SCOPED_TRACE(sample);
    const QString name = QString::fromLatin1(sample);
    ASSERT_TRUE(QFile::copy(test::SamplePath(QStringLiteral("dxf/") + name), dir.filePath(name)));
    // A line drawn first: the drawing on the canvas has a step to take back.
    w->ActionExecute(8);  // "／"
    test::SettleEvents();
    input->Click(At(0.3, 0.3));
    input->Click(At(0.6, 0.35));
    input->MoveTo(At(0.65, 0.4));
    test::SettleEvents();
    ASSERT_TRUE(UndoItem()->isEnabled());
    OpenWithTheDialog(dir.path(), name, 3);
    test::SettleEvents();
    ASSERT_EQ(w->session.SaveFileName, dir.filePath(name));
    ASSERT_GT(w->DrawingElementCount(), 0);
    EXPECT_FALSE(UndoItem()->isEnabled()) << "nothing was done, yet 元に戻す can be pressed";
    const int count = w->DrawingElementCount();
    input->Key(0xffc1);  // F4, " Back  "
    EXPECT_EQ(w->DrawingElementCount(), count);
  }
}

TEST_F(DrawingFilesWindowTest, SavingAsDxfNamesTheDxfInTheCaption) {
  KELVO_REQUIRE_SAMPLES();
  ASSERT_TRUE(QFile::copy(test::SamplePath(QStringLiteral("jww/shikichi-v600.jww")), dir.filePath("site.jww")));
  OpenWithTheDialog(dir.path(), QStringLiteral("site.jww"), 1);
  ASSERT_TRUE(w->windowTitle().startsWith(QStringLiteral("site.jww"))) << w->windowTitle().toStdString();
  // "名前をつけて保存": "site.dxf" typed and Enter.
  WithFileDialog([this] { w->SaveDrawingAs(); }, [&](TShelview& d) {
    d.Edit1->clear();
    {
      test::RealInput on(*d.Edit1);
      on.Click(d.Edit1->rect().center());
      for (const char c : QByteArray("site.dxf")) on.Key(static_cast<uint8_t>(c));
      on.Key(kXkReturn);
    }
  });
  test::SettleEvents();
  ASSERT_TRUE(QFile::exists(dir.filePath("site.dxf")));
  input->MoveTo(At(0.4, 0.4));
  input->MoveTo(At(0.5, 0.5));
  EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("site.dxf"))) << w->windowTitle().toStdString();
  EXPECT_EQ(w->session.SaveFileName, dir.filePath("site.dxf"));
  EXPECT_EQ(w->FileNameKeep1.FileNames()[0], dir.filePath("site.dxf"));
}

// A native drawing of texts.
void TextsFile(const QString& path, const QStringList& texts) {
  Drawing d;
  for (int i = 0; i < texts.size(); ++i) {
    Rdata t;
    t.ztyp = DrMozi;
    t.no = 3;
    t.s = static_cast<int32_t>(d.store.FStrList.size());
    d.store.FStrList.append(texts[i]);
    t.mx1 = 10, t.my1 = 10 + 10 * i, t.mx2 = 60, t.my2 = 10 + 10 * i;
    d.store.data_add(t);
  }
  ASSERT_TRUE(SaveDrawing(path, d).ok) << path.toStdString();
}

TEST_F(DrawingFilesWindowTest, TheBatchTextReplacementSaysHowManyTextsItChangedInHowManyFiles) {
  QDir folder(dir.filePath(QStringLiteral("texts")));
  ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
  TextsFile(folder.filePath("1f.kdv"), {QStringLiteral("居間"), QStringLiteral("居間"), QStringLiteral("寝室")});
  TextsFile(folder.filePath("2f.kdv"), {QStringLiteral("寝室")});
  TextsFile(folder.filePath("3f.kdv"), {QStringLiteral("和室"), QStringLiteral("寝室")});
  w->session.SaveFilePath = folder.path();
  // "ファイル一括変換": the kdv list, all files added, 居間 → リビング and 和室 → 客間, "文字列変換", Yes.
  bool ran = false;
  shown->onModal = test::ShowFormAndAct<TFpri1>([&](TFpri1& form) {
    form.ComboBox1->setCurrentIndex(0);  // kdv
    test::SettleEvents();
    {
      test::RealInput on(*form.SpeedButton1);
      on.Click(form.SpeedButton1->rect().center());
    }
    ASSERT_EQ(form.Chosen().size(), 3);
    ReplacementGridRows rows{};
    rows[0] = {QStringLiteral("居間"), QStringLiteral("リビング"), QStringLiteral("0")};
    rows[1] = {QStringLiteral("和室"), QStringLiteral("客間"), QStringLiteral("0")};
    // Typed on the page "変換文字の設定", then back to the files.
    form.PageControl1->setCurrentIndex(1);
    form.SetGridRows(rows);
    form.PageControl1->setCurrentIndex(0);
    test::SettleEvents();
    ASSERT_TRUE(form.Button7->isEnabled());
    shown->answers = {MsgAnswer::Yes};
    test::RealInput on(*form.Button7);
    on.Click(form.Button7->rect().center());
  }, ran);
  w->OpenBatchConversion();
  ASSERT_TRUE(ran);
  ASSERT_FALSE(shown->shown.isEmpty());
  const QString end = shown->shown.last();
  EXPECT_TRUE(end.startsWith(QStringLiteral("　　　変換が完了しました。　　 　"))) << end.toStdString();
  EXPECT_TRUE(end.contains(QStringLiteral("2個のファイルで 3個の文字を変換しました。"))) << end.toStdString();
  Drawing back;
  ASSERT_TRUE(OpenDrawing(folder.filePath("1f.kdv"), back).ok);
  EXPECT_TRUE(back.store.FStrList.contains(QStringLiteral("リビング")));
}

}  // namespace
}  // namespace kelvo
