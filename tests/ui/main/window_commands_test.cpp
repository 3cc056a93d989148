// The main window's undo, erase, overwrite save, backup timer and recent-files menu, driven as a
// user does: actions, canvas clicks, panel buttons and menu items.
#include "ui/main/main_window.h"
#include "canvas/preview_layer.h"

#include "canvas/cad_box.h"
#include "files/drawing_files.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "platform/messages.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"
#include "ui/controls/layer_bar.h"
#include "ui/panels/editing/erase_panel.h"
#include "ui/panels/files/file_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include "ui/main/test_elements.h"

#include <memory>

namespace kelvo {
namespace {

using namespace panel_note;

using test::Line;

// A window whose save-as dialog is replaced by a chosen name (empty: cancelled).
class TestWindow : public TFKelvo1 {
 public:
  using TFKelvo1::TFKelvo1;
  int saveAsRuns = 0;
  QString saveAsName;
  // The window's own save as, with its dialog.
  bool OwnSaveAs() { return TFKelvo1::N15Click(); }

 protected:
  bool N15Click() override {
    ++saveAsRuns;
    const DrawingSession::Result r = session.SaveAs(
        saveAsName.isEmpty() ? std::nullopt : std::optional<QString>(saveAsName), canvas_->core().drawing());
    return r.outcome == DrawingSession::Outcome::Done;
  }
};

class WindowCommandsTest : public testing::Test {
 protected:
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  std::unique_ptr<TestWindow> w;

  void SetUp() override { Start(); }
  void Start() {
    w = std::make_unique<TestWindow>(StartOptions{dir.filePath("kelvo"), {}});
    w->resize(1000, 700);
    w->show();
    QApplication::processEvents();
  }
  TcadBox& canvas() { return w->canvas_->core(); }
  Tdrawinp& store() { return canvas().MyDraw1(); }
  // Lines added as a finished step, the view showing (0, 0)-(250, 250).
  void Draw(std::initializer_list<Rdata> lines) {
    for (const Rdata& d : lines) store().data_add(d);
    store().Dcls();
    canvas().ZoomToBox(0, 250, 250, 0);
    canvas().Drawit(false, false);
    w->LeiyabaSakugasyori();
  }
  void Click(TMouseButton b, TShiftState s, double x, double y) {
    const int px = canvas().WorldToPixelX(x), py = canvas().WorldToPixelY(y);
    canvas().MouseMove(0, px, py);
    canvas().MouseDown(b, s, px, py);
    canvas().MouseUp(b, 0, px, py);
    QApplication::processEvents();  // the panel hears the notifications
  }
  QRgb Pixel(double x, double y) {
    return ShownImage(canvas()).pixel(canvas().WorldToPixelX(x), canvas().WorldToPixelY(y)) & 0xFFFFFF;
  }
  int LinesOnBar() { return w->Leiya1->leyson[0][0]; }
  QStringList RecentCaptions() {
    QStringList out;
    for (QAction* a : w->FileMenu->actions())
      if (!a->isSeparator() && a->text().startsWith(dir.path())) out.append(a->text());
    return out;
  }
};

TEST_F(WindowCommandsTest, EraseByRangeThenBackUndoesAndRedoesWithDisplayAndBar) {
  Draw({Line(20, 100, 200, 100), Line(20, 30, 200, 30)});
  const QRgb drawn = Pixel(100, 100), background = Pixel(100, 60);
  ASSERT_NE(drawn, background);
  EXPECT_NE(LinesOnBar(), 0);

  ASSERT_TRUE(w->Actions[4]->isEnabled());
  w->Actions[4]->trigger();
  auto* panel = qobject_cast<TFrame11*>(w->MyFrame[10]);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(canvas().FButonType, dtHani);
  EXPECT_EQ(canvas().FcursorHan, 3);
  EXPECT_FALSE(panel->SpeedButton4->isEnabled());

  Click(mbLeft, ssLeft, 10, 150);  // a range around the upper line only
  Click(mbLeft, ssLeft, 220, 80);
  EXPECT_EQ(store().Fdata[0].flg, 1);
  EXPECT_EQ(store().Fdata[1].flg, 0);
  ASSERT_TRUE(panel->SpeedButton4->isEnabled());  // the range finished

  panel->SpeedButton4->click();
  ASSERT_EQ(store().Fdata.size(), 1u);
  EXPECT_EQ(store().Fdata[0].y1, 30);
  EXPECT_EQ(Pixel(100, 100), background);
  EXPECT_EQ(Pixel(100, 30), drawn);
  EXPECT_EQ(store().Kazu_Data[0][0].sen, 1);
  EXPECT_EQ(canvas().FButonType, dtHani);  // ready for the next range
  EXPECT_FALSE(panel->SpeedButton4->isEnabled());

  w->Actions[1]->trigger();  // back: the erased line returns
  EXPECT_EQ(store().Fdata.size(), 2u);
  EXPECT_EQ(store().Kazu_Data[0][0].sen, 2);
  EXPECT_EQ(Pixel(100, 100), drawn);
  w->Actions[1]->trigger();  // and forward again
  EXPECT_EQ(store().Fdata.size(), 1u);
  EXPECT_EQ(store().Kazu_Data[0][0].sen, 1);
  EXPECT_EQ(Pixel(100, 100), background);
  EXPECT_EQ(LinesOnBar(), store().Fleyson[LeysonIndex(0, 0)]);
}

TEST_F(WindowCommandsTest, ErasePanelKindFiltersSelectAllAndDeselectAll) {
  Rdata point;
  point.ztyp = DrTen;
  point.col = 1;
  point.x1 = 50, point.y1 = 50;
  Draw({Line(20, 100, 200, 100), point});
  w->Actions[4]->trigger();
  auto* panel = qobject_cast<TFrame11*>(w->MyFrame[10]);
  ASSERT_NE(panel, nullptr);
  panel->CheckBox2->click();  // points off
  EXPECT_FALSE(canvas().SunPo.SyoukyoTyp.test(SakTen));
  Click(mbLeft, ssLeft, 10, 150);
  Click(mbLeft, ssLeft, 220, 10);
  EXPECT_EQ(store().Fdata[0].flg, 1);
  EXPECT_EQ(store().Fdata[1].flg, 0);
  panel->SpeedButton12->click();  // deselect all
  EXPECT_NE(store().Fdata[0].flg, 1);
  EXPECT_FALSE(panel->SpeedButton4->isEnabled());
  panel->SpeedButton7->click();  // select all that passes the filters
  EXPECT_EQ(store().Fdata[0].flg, 1);
  EXPECT_EQ(store().Fdata[1].flg, 0);
  panel->SpeedButton4->click();
  ASSERT_EQ(store().Fdata.size(), 1u);
  EXPECT_EQ(store().Fdata[0].ztyp, DrTen);
}

TEST_F(WindowCommandsTest, HandedOverSelectionStaysUntilAConfirmErasesIt) {
  Draw({Line(20, 100, 200, 100), Line(20, 30, 200, 30)});
  // A range selected in another command's range state, with its own filter.
  canvas().SwitchCommand(dtHani, Keep::Everything);
  canvas().SunPo.SyoukyoTyp.set().reset(SakNanameSen).reset(SakMoziMei);
  Click(mbLeft, ssLeft, 10, 150);
  Click(mbLeft, ssLeft, 220, 80);
  ASSERT_EQ(store().Fdata[0].flg, 1);
  settings().panelState.set<uint8_t>(22, 0);
  w->RunHandOverAction(82);
  auto* panel = qobject_cast<TFrame11*>(w->MyFrame[10]);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(w->Actions[4]->isChecked());
  EXPECT_EQ(settings().panelState.get<uint8_t>(22), 0);  // opened in the inside range
  EXPECT_EQ(store().Fdata[0].flg, 1);                    // the selection was kept
  EXPECT_FALSE(panel->SpeedButton4->isEnabled());
  EXPECT_TRUE(panel->CadMessage(kRangeFixed));  // a confirm gesture erases
  ASSERT_EQ(store().Fdata.size(), 1u);
  EXPECT_EQ(store().Fdata[0].y1, 30);
}

TEST_F(WindowCommandsTest, OverwriteSaveWritesTheCurrentFileOrRunsSaveAsWhenUntitled) {
  Draw({Line(0, 0, 10, 10)});
  // Untitled: save as, whose cancel writes nothing and keeps the drawing unsaved.
  w->session.update_data = true;
  EXPECT_FALSE(w->Action48Execute());
  EXPECT_EQ(w->saveAsRuns, 1);
  EXPECT_TRUE(w->session.SaveFileName.isEmpty());
  EXPECT_TRUE(w->session.update_data);

  const QString file = dir.filePath("plan.kdv");
  w->saveAsName = file;
  ASSERT_TRUE(w->Action48Execute());
  EXPECT_EQ(w->session.SaveFileName, file);
  ASSERT_TRUE(QFile::exists(file));

  // Titled: written in place, the old file kept as its copy, the count taken, no dialog.
  store().data_add(Line(5, 5, 20, 20));
  w->session.update_data = true;
  w->Actions[48]->trigger();
  EXPECT_EQ(w->saveAsRuns, 2);
  EXPECT_FALSE(w->session.update_data);
  EXPECT_EQ(w->session.CheckDatacount, 2);
  EXPECT_TRUE(QFile::exists(dir.filePath("plan.k$$")));
  Drawing back;
  ASSERT_TRUE(OpenDrawing(file, back).ok);
  EXPECT_EQ(back.store.Fdata.size(), 2u);
  EXPECT_EQ(RecentCaptions().value(0), file);

  // A write that fails says so and leaves the drawing unsaved.
  w->session.SaveFileName = dir.filePath("gone/plan.kdv");
  w->session.update_data = true;
  EXPECT_FALSE(w->Action48Execute());
  EXPECT_TRUE(w->session.update_data);
  EXPECT_FALSE(shown->shown.isEmpty());
}

// A save compacts the drawing's texts, which empties the undo journal; the next placement can be
// taken back again before the next save, and a save after that does not hold it.
TEST_F(WindowCommandsTest, ASaveEmptiesTheJournalAndTheNextPlacementCanBeTakenBack) {
  Draw({Line(20, 30, 200, 30)});
  w->Actions[8]->trigger();  // line
  Click(mbLeft, ssLeft, 20, 100);
  Click(mbLeft, ssLeft, 200, 100);
  const size_t placed = store().Fdata.size();
  ASSERT_GT(placed, 1u);
  EXPECT_TRUE(w->Actions[1]->isEnabled());

  const QString file = dir.filePath("plan.kdv");
  w->saveAsName = file;
  ASSERT_TRUE(w->Action48Execute());
  EXPECT_TRUE(store().FDdata.empty());

  // The next placement: "Back" takes it away, and the file saved afterwards does not hold it.
  Click(mbLeft, ssLeft, 20, 150);
  const size_t before = store().Fdata.size();
  Click(mbLeft, ssLeft, 200, 150);
  // The event loop runs before the next input: the panel takes the step's notice.
  DeliverPostedMessages();
  QApplication::processEvents();
  ASSERT_GT(store().Fdata.size(), before);
  EXPECT_TRUE(w->Actions[1]->isEnabled());
  w->Actions[1]->trigger();
  EXPECT_EQ(store().Fdata.size(), before);
  ASSERT_TRUE(w->Action48Execute());
  Drawing back;
  ASSERT_TRUE(OpenDrawing(file, back).ok);
  EXPECT_EQ(back.store.Fdata.size(), before);
}

// Save as on a drawing without elements writes nothing and says why.
TEST_F(WindowCommandsTest, SaveAsOfAnEmptyDrawingSaysWhyNothingIsWritten) {
  EXPECT_FALSE(w->OwnSaveAs());
  ASSERT_EQ(shown->shown.size(), 1);
  EXPECT_EQ(shown->shown[0], kNothingToSave);
  EXPECT_TRUE(w->session.SaveFileName.isEmpty());
}

// The file dialog starts with the type of the drawing opened last, however it was opened.
TEST_F(WindowCommandsTest, OpeningADrawingRemembersItsTypeForTheFileDialog) {
  Draw({Line(0, 0, 10, 10)});
  const QString jww = dir.filePath("plan.jww");
  w->saveAsName = jww;
  ASSERT_TRUE(w->Action48Execute());
  settings().nativeOpen.fileType = 0;
  w->FileNameKeep1Select(jww, false);  // from the recent files
  ASSERT_EQ(w->session.SaveFileName, jww);
  EXPECT_EQ(settings().nativeOpen.fileType, 1);
  TShelview dialog(dir.path());
  EXPECT_EQ(dialog.typeIndex, 1);
}

TEST_F(WindowCommandsTest, BackupTimerWritesOnlyAfterTheCountChanged) {
  EXPECT_EQ(w->Timer1->interval(), kBackupIntervalMs);
  EXPECT_TRUE(w->Timer1->isActive());
  const QString backup = dir.filePath("noname.kvb");
  w->Timer1Timer();  // an empty drawing is never backed up
  EXPECT_FALSE(QFile::exists(backup));

  Draw({Line(0, 0, 10, 10)});
  w->Timer1Timer();
  ASSERT_TRUE(QFile::exists(backup));
  Drawing back;
  ASSERT_TRUE(OpenDrawing(backup, back).ok);
  EXPECT_EQ(back.store.Fdata.size(), 1u);

  QFile::remove(backup);
  w->Timer1Timer();  // same count: nothing
  EXPECT_FALSE(QFile::exists(backup));

  // A folder that cannot be written: said on the status line and tried again next time.
  w->session.SaveFileName = dir.filePath("gone/plan.jww");
  store().data_add(Line(5, 5, 20, 20));
  w->Timer1Timer();
  EXPECT_FALSE(w->StatusPanels[2]->text().isEmpty());
  EXPECT_NE(w->session.CheckDatacount, 2);
}

TEST_F(WindowCommandsTest, RecentFilesMenuOpensClearsAndLastsBetweenRuns) {
  Draw({Line(0, 0, 10, 10)});
  const QString a = dir.filePath("a.kdv"), b = dir.filePath("b & c.kdv");
  w->saveAsName = a;
  ASSERT_TRUE(w->Action48Execute());
  w->session.SaveFileName.clear();
  w->saveAsName = b;
  ASSERT_TRUE(w->Action48Execute());
  EXPECT_EQ(RecentCaptions(), QStringList({dir.path() + "/b && c.kdv", a}));

  // Choosing an item opens it, after the question for the drawing on the canvas.
  store().data_add(Line(1, 1, 2, 2));
  shown->answers.append(MsgAnswer::Cancel);
  for (QAction* item : w->FileMenu->actions())
    if (item->text().endsWith("a.kdv")) item->trigger();
  EXPECT_EQ(w->session.SaveFileName, b);  // cancelled
  shown->answers.append(MsgAnswer::Yes);
  for (QAction* item : w->FileMenu->actions())
    if (item->text().endsWith("a.kdv")) item->trigger();
  EXPECT_EQ(w->session.SaveFileName, a);
  EXPECT_EQ(store().Fdata.size(), 1u);
  EXPECT_EQ(w->FileNameKeep1.FileNames()[0], a);

  w.reset();  // the list is written at the end and read at the next start
  Start();
  EXPECT_EQ(w->FileNameKeep1.Count(), 2);
  EXPECT_EQ(RecentCaptions().size(), 2);
  w->N80Click();
  EXPECT_TRUE(RecentCaptions().isEmpty());
  EXPECT_EQ(MemIniFile(dir.filePath("kelvo.ini")).ReadString("KF_Names", "FileName1", "x"), QString());
}

}  // namespace
}  // namespace kelvo
