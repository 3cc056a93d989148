// Open and save as through the file dialog in the main window: the dialog's answer opens or
// writes the file, and a JWC file's drawing time and temporary points reach the next JWC save.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "files/jwc_archive.h"
#include "files/jww_archive.h"
#include "platform/charset.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "support/drawing_test_files.h"
#include "support/qstring_print.h"
#include "ui/panels/files/file_dialog.h"
#include "../controls/widget_events.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "support/test_paths.h"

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
  EXPECT_EQ(back.archive->comment, QByteArray("saved here"));

  // Saved, the drawing holds nothing to lose; once changed, opening again asks first, and Cancel
  // in the question keeps the dialog and the drawing.
  Rdata added;
  added.ztyp = DrSen;
  added.x2 = 10;
  w.canvas_->core().MyDraw1().data_add(added);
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

// A window with one line in its drawing, its dialogs starting in `dir`.
struct WindowWithLine {
  explicit WindowWithLine(const QTemporaryDir& dir) : w(StartOptions{dir.filePath("kelvo"), {}}) {
    w.resize(1000, 700);
    w.show();
    QApplication::processEvents();
    Rdata e;
    e.ztyp = DrSen;
    e.col = 1, e.typ = 1, e.x1 = 20, e.y1 = 20, e.x2 = 120, e.y2 = 80;
    w.canvas_->core().MyDraw1().data_add(e);
    w.session.SaveFilePath = dir.path();
  }
  TcadBox& canvas() { return w.canvas_->core(); }
  DialogWindow w;
};

// Saves through the save dialog as `name` of type `type`.
bool SaveAsThroughDialog(DialogWindow& w, int type, const QString& name) {
  WhenDialogShows([&](TShelview& d) {
    d.ComboBox1->setCurrentIndex(type);
    d.Edit1->setText(name);
    Press(d.ToolBar2, QStringLiteral("  保存  "));
  });
  return w.N15Click();
}

// The grid set on the canvas (as the grid dialog sets it) is saved with the drawing and comes back
// on the canvas when the file is opened again, in every kind that holds a grid.
TEST(FileDialogWindow, GridIsSavedWithTheDrawingAndOpenedAgain) {
  const GridSettings set{2, true, 9.1, 4.55, 30, 40, 0};
  const GridSettings other{0, false, 1820, 1820, 0, 0, 15};
  const struct {
    int type;
    const char* file;
    GridSettings expected;
  } cases[] = {
      {0, "grid.kdv", {2, true, 9.1, 4.55, 30, 40, 0}},
      {1, "grid.jww", {2, true, 9.1, 4.55, 30, 40, 0}},
      // A JWC file keeps pitch and base point; it opens with the grid hidden, in paper lengths.
      {2, "grid.jwc", {0, true, 9.1, 4.55, 30, 40, 0}},
      // DXF holds no grid: the canvas keeps the one it had.
      {3, "grid.dxf", other},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    QTemporaryDir dir;
    ScopedSettings scoped;
    ScopedScriptedDialogs shown;
    WindowWithLine win(dir);
    win.canvas().SetGrid(set);
    ASSERT_TRUE(SaveAsThroughDialog(win.w, c.type, QStringLiteral("grid")));
    win.canvas().SetGrid(other);
    ASSERT_TRUE(win.w.OpenDrawingFile(dir.filePath(QString::fromUtf8(c.file)), false));
    const GridSettings back = win.canvas().Grid();
    EXPECT_EQ(back.FGridview, c.expected.FGridview);
    EXPECT_EQ(back.FGridType, c.expected.FGridType);
    EXPECT_NEAR(back.Grd_x, c.expected.Grd_x, 1e-6);
    EXPECT_NEAR(back.Grd_y, c.expected.Grd_y, 1e-6);
    // JWC holds the base point in single precision in its own units (a sheet's side / its width).
    EXPECT_NEAR(back.Grd_kx, c.expected.Grd_kx, 1e-3);
    EXPECT_NEAR(back.Grd_ky, c.expected.Grd_ky, 1e-3);
    EXPECT_EQ(back.Grd_Kakudo, c.expected.Grd_Kakudo);
  }
}

// The overwrite save and the periodic backup also write the grid the canvas has now.
TEST(FileDialogWindow, OverwriteSaveAndBackupWriteTheCurrentGrid) {
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  WindowWithLine win(dir);
  ASSERT_TRUE(SaveAsThroughDialog(win.w, 0, QStringLiteral("plan")));
  const GridSettings changed{3, false, 455, 910, 5, 6, 30};
  win.canvas().SetGrid(changed);
  ASSERT_TRUE(win.w.Action48Execute());
  win.canvas().MyDraw1().data_add(win.canvas().MyDraw1().Fdata[0]);  // the backup needs a change
  win.w.Timer1Timer();
  for (const char* file : {"plan.kdv", "plan.kvb"}) {
    SCOPED_TRACE(file);
    win.canvas().SetGrid(GridSettings{});
    ASSERT_TRUE(win.w.OpenDrawingFile(dir.filePath(QString::fromUtf8(file)), false));
    EXPECT_EQ(win.canvas().Grid(), changed);
  }
}

// A JWW file whose header carries a grid shows it when opened: the canvas draws its lines.
TEST(FileDialogWindow, JwwSampleOpensWithItsGridShown) {
  KELVO_REQUIRE_SAMPLES();
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  DialogWindow w(StartOptions{dir.filePath("kelvo"), {}});
  w.resize(1000, 700);
  w.show();
  QApplication::processEvents();
  TcadBox& c = w.canvas_->core();
  c.SetGrid(GridSettings{});
  ASSERT_TRUE(w.OpenDrawingFile(test::SamplePath(QStringLiteral("jww/mokuzo-heimen-v600.jww")), false));
  EXPECT_EQ(c.FGridview, 1);
  EXPECT_TRUE(c.FGridType);
  EXPECT_EQ(c.SunPo.Grd_x, 9.0);
  EXPECT_EQ(c.SunPo.Grd_y, 9.0);
  c.Paint_original(true);
  EXPECT_FALSE(c.gridLines.empty());
}

// The comment typed or taken from the drawing stays through every change of type and is written
// into the file.
TEST(FileDialogWindow, CommentSurvivesEveryChangeOfType) {
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  WindowWithLine win(dir);
  const QString comment = QString::fromUtf8("木造平面図");
  win.canvas().drawing().JwFile_Koment = comment;
  QStringList seen;
  WhenDialogShows([&](TShelview& d) {
    for (int type : {1, 3, 0, 2, 3, 1}) {
      d.ComboBox1->setCurrentIndex(type);
      seen << d.Edit2->text();
    }
    d.Edit1->setText(QStringLiteral("plan"));
    Press(d.ToolBar2, QStringLiteral("  保存  "));
  });
  ASSERT_TRUE(win.w.N15Click());
  EXPECT_EQ(seen, QStringList(6, comment));
  QFile out(dir.filePath("plan.jww"));
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  const JwwReadResult back = ReadJwwArchive(out.readAll(), out.fileName());
  ASSERT_TRUE(back.archive) << back.error.toStdString();
  EXPECT_EQ(FromCp932(back.archive->JWWHd.m_strMemo), comment);
}

// The periodic backup can be chosen in the open dialog and opened from it; the save dialog does
// not offer it.
TEST(FileDialogWindow, BackupIsOfferedWhenOpening) {
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  {
    WindowWithLine win(dir);
    win.w.Timer1Timer();  // writes noname.kvb beside the program
  }
  ASSERT_TRUE(QFileInfo::exists(dir.filePath("noname.kvb")));
  DialogWindow w(StartOptions{dir.filePath("kelvo"), {}});
  w.show();
  QApplication::processEvents();
  w.session.SaveFilePath = dir.path();
  int offered = 0;
  WhenDialogShows([&](TShelview& d) {
    offered = d.ComboBox1->count();
    d.ComboBox1->setCurrentIndex(d.ComboBox1->findText(QStringLiteral("kvb"), Qt::MatchStartsWith));
    ClickRow(d, QStringLiteral("noname.kvb"));
    Press(d.ToolBar1, QStringLiteral("  開く  "));
  });
  w.Open1Click();
  EXPECT_EQ(offered, 5);
  EXPECT_EQ(w.DrawingElementCount(), 1);
  EXPECT_EQ(w.session.SaveFileName, dir.filePath("noname.kvb"));
  EXPECT_EQ(settings().nativeOpen.fileType, 0);  // the backup is not remembered as the type

  int offeredForSaving = 0;
  WhenDialogShows([&](TShelview& d) {
    offeredForSaving = d.ComboBox1->count();
    EXPECT_EQ(d.ComboBox1->currentIndex(), 0);  // a backup is saved as a native drawing
    Press(d.ToolBar2, QStringLiteral("ｷｬﾝｾﾙ"));
  });
  EXPECT_FALSE(w.N15Click());
  EXPECT_EQ(offeredForSaving, 4);
}

}  // namespace
}  // namespace kelvo
