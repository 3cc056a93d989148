// The main window's life cycle: start-up from a writable, a fresh and a read-only program folder,
// the settings it shows, the first argument, the close question and the settings saved at the end.
#include "ui/main/main_window.h"

#include "files/drawing_files.h"
#include "ui/panels/pictures/picture_panel.h"

#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"
#include "ui/controls/line_pickers.h"
#include "ui/controls/value_box.h"
#include "ui/main/test_elements.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <memory>

namespace kelvo {
namespace {

// A program folder in a temporary directory, with the settings in force and the dialogs scripted.
class MainWindowTest : public testing::Test {
 protected:
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;

  StartOptions Options(QStringList arguments = {}) const {
    return StartOptions{dir.filePath("kelvo"), arguments};
  }
  QString Ini() const { return dir.filePath("kelvo.ini"); }
  QString KList() const { return dir.filePath("K_List32.ini"); }
  void WriteIni(const QString& text) const {
    QFile f(Ini());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
  }
  static QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  bool NoCheckFileLeft() const { return !QFile::exists(dir.filePath("writablecheck.temporary")); }
};

TEST_F(MainWindowTest, FreshFolderStartsWithDefaultsAndSavesAtTheEnd) {
  {
    TFKelvo1 w(Options());
    EXPECT_TRUE(shown->shown.isEmpty());
    EXPECT_TRUE(w.DriveKakikomi);
    EXPECT_TRUE(NoCheckFileLeft());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Kelvo32"));
    // The status line names the build as the version dialog does.
    EXPECT_EQ(w.StatusPanels[0]->text(), sizeof(void*) == 8 ? QStringLiteral("64bit") : QStringLiteral("32bit"));
    EXPECT_EQ(w.Papabox1->currentText(), QStringLiteral("A2"));
    EXPECT_EQ(w.ScaleBox1->currentText(), QStringLiteral("100"));
    EXPECT_TRUE(w.session.update_data);
    EXPECT_TRUE(w.acceptDrops());
    EXPECT_EQ(w.MSpeedButton1->Sencolor(), 0xFFFF00u);
    EXPECT_EQ(settings().sd.Pen_color[2], 0xFFFFFFu);  // the settings record is filled
    EXPECT_EQ(settings().dimension.strNo(), 3);
    EXPECT_EQ(settings().RFirstData22.Sikichi_fgo, QStringLiteral("Pt-"));
    EXPECT_EQ(w.FCombo_alldata.lines().size(), 25 * 11);
    EXPECT_TRUE(QFile::exists(KList()));  // created for the dialogs
    EXPECT_FALSE(QFile::exists(Ini()));   // written only at the end
    w.windowSettings.SaveFilePath = QStringLiteral("/ignored");  // the window's own folder wins
    w.session.SaveFilePath = QStringLiteral("/drawings");
    settings().ruler.Memori_hyozi = true;
  }
  const MemIniFile saved(Ini());
  EXPECT_EQ(saved.ReadString("PenCol", "File_path", QString()), QStringLiteral("/drawings"));
  EXPECT_TRUE(saved.ReadBool("Memori_set", "Memori_hyozi", false));
  EXPECT_EQ(saved.ReadInteger("Backup", "Timer", 0), 900000);
  EXPECT_FALSE(saved.ValueExists("PenCol", "PC1"));  // not the window's to save
}

TEST_F(MainWindowTest, ShowsWhatTheSettingsFileHolds) {
  WriteIni(QStringLiteral("[Papa]\nP_NO=8\n[Direct2D]\nHan_1=0\nHan_2=1\n[Memori_set]\nMemori_hyozi=1\n"
                          "[PenCol]\nPC1=255\nBackcol=16777215\n[G_scale]\nscale1=50\n"
                          "[dmenu]\nMain_State=0\nMain_Left=10\nMain_top=20\nMain_width=700\nMain_Height=500\n"));
  TFKelvo1 w(Options());
  EXPECT_EQ(w.Papabox1->currentText(), QStringLiteral("2A"));
  EXPECT_FALSE(w.SpeedButton50->isChecked());
  EXPECT_FALSE(w.SpeedButton51->isEnabled());  // smoothing off without Direct2D
  EXPECT_FALSE(w.SpeedButton51->isChecked());
  EXPECT_FALSE(w.canvasSettings.FDi2Dsai_han);
  EXPECT_TRUE(w.SpeedmemoButton1->isChecked());
  EXPECT_EQ(w.MSpeedButton1->Sencolor(), 255u);
  EXPECT_EQ(w.MSpeedButton1->Backcolor(), 0xFFFFFFu);
  EXPECT_EQ(w.ScaleBox1->currentText(), QStringLiteral("50"));
  EXPECT_EQ(w.geometry().size(), QSize(700, 500));
  EXPECT_FALSE(w.windowState() & Qt::WindowMaximized);
}

// The area panel's symbol box shows the number the site tables count from.
TEST_F(MainWindowTest, TheAreaSymbolStartIsTheStoredSiteSymbolNumber) {
  {
    QFile f(KList());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[sikichidata]\r\nkaisi_no=5\r\n");
  }
  TFKelvo1 w(Options());
  EXPECT_EQ(settings().RFirstData22.SMen_Ban, 5);
  EXPECT_EQ(settings().command.AreaSymbolStart, 5);
}

TEST_F(MainWindowTest, PaperBoxFollowsThePaperNumber) {
  const int items[15] = {0, 1, 2, 3, 4, 9, 10, 11, 5, 6, 7, 8, 9, 10, 11};
  for (int paper = 0; paper < 15; ++paper) EXPECT_EQ(TFKelvo1::PaperBoxIndex(paper), items[paper]) << paper;
  EXPECT_EQ(TFKelvo1::PaperBoxIndex(15), -1);
}

// Takes away the capability that lets root write into any folder, for the calling thread and the
// lifetime of the guard; does nothing when the process does not have it.
class ScopedNoDacOverride {
 public:
  ScopedNoDacOverride() {
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    if (!(saved_[0].effective & (1u << CAP_DAC_OVERRIDE))) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
    dropped_ = syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~ScopedNoDacOverride() {
    if (dropped_) syscall(SYS_capset, &header_, saved_);
  }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool dropped_ = false;
};

TEST_F(MainWindowTest, ReadOnlyFolderShowsTheMessageOnceAndTouchesNoSettingsFile) {
  WriteIni(QStringLiteral("[Papa]\nP_NO=8\n[PenCol]\nPC1=255\n"));
  const QByteArray before = Bytes(Ini());
  ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner |
                                                     QFile::ReadGroup | QFile::ExeGroup));
  {
    ScopedNoDacOverride guard;
    if (TFKelvo1::IsFolderWritable(dir.path())) {
      QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      GTEST_SKIP() << "this process may write into read-only folders";
    }
    {
      TFKelvo1 w(Options({"/somewhere/plan.jww"}));
      EXPECT_FALSE(w.DriveKakikomi);
      ASSERT_EQ(shown->shown.size(), 1);  // only the message: the argument is not opened
      EXPECT_EQ(shown->shown[0], QStringLiteral("書き込めないフォルダです。\n\r管理者として実行するか、"
                                                "Kelvoの保存先を変更してください."));
      EXPECT_EQ(w.Papabox1->currentText(), QStringLiteral("A2"));  // the file was not read
      EXPECT_EQ(w.canvasSettings.Pen_color[1], 0xFFFF00u);
      EXPECT_EQ(settings().dimension.strNo(), 3);  // the records hold their defaults
      EXPECT_FALSE(w.acceptDrops());
      EXPECT_TRUE(w.session.SaveFileName.isEmpty());
      EXPECT_EQ(w.windowTitle(), QStringLiteral("Kelvo32"));
    }
  }
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(Bytes(Ini()), before);
  EXPECT_FALSE(QFile::exists(KList()));
  EXPECT_EQ(shown->shown.size(), 1);
}

TEST_F(MainWindowTest, FolderWriteCheckLeavesNothing) {
  EXPECT_TRUE(TFKelvo1::IsFolderWritable(dir.path()));
  EXPECT_TRUE(NoCheckFileLeft());
  EXPECT_FALSE(TFKelvo1::IsFolderWritable(dir.filePath("missing")));
  EXPECT_FALSE(TFKelvo1::IsFolderWritable("/proc"));
}

// A window whose save-as answers as told: a save that succeeds marks the drawing saved, as a
// whole write does.
class DrawingWindow : public TFKelvo1 {
 public:
  using TFKelvo1::TFKelvo1;
  bool saveSucceeds = false;
  int saveAsRuns = 0;

  // Puts `elements` lines into the drawing, as unsaved work.
  void Draw(int elements) {
    for (int i = 0; i < elements; ++i) canvas_->core().MyDraw1().data_add(test::Line(0, 0, 10 + i, 0));
  }

  bool TryClose() {
    QCloseEvent e;
    closeEvent(&e);
    return e.isAccepted();
  }

 protected:
  bool N15Click() override {
    ++saveAsRuns;
    if (saveSucceeds) session.MarkUnchanged(canvas_->core().drawing());
    return saveSucceeds;
  }
};

TEST_F(MainWindowTest, CloseQuestion) {
  struct Case {
    int elements;
    MsgAnswer answer;
    bool saveSucceeds;
    bool closes;
    int saveAsRuns;
    bool askedAgain;  // the next close asks again
  };
  const Case cases[] = {
      {0, MsgAnswer::Yes, false, true, 0, false},  // empty drawing: no question
      {5, MsgAnswer::No, false, true, 0, true},
      {5, MsgAnswer::Cancel, false, false, 0, true},
      {5, MsgAnswer::Yes, true, true, 1, false},    // saved: the window closes
      {5, MsgAnswer::Yes, false, false, 1, true},   // not saved: the window stays and asks again
  };
  for (const Case& c : cases) {
    shown->shown.clear();
    shown->answers = {c.answer};
    DrawingWindow w(Options());
    w.Draw(c.elements);
    w.saveSucceeds = c.saveSucceeds;
    EXPECT_EQ(w.TryClose(), c.closes);
    EXPECT_EQ(shown->shown.size(), c.elements ? 1 : 0);
    EXPECT_EQ(w.saveAsRuns, c.saveAsRuns);
    shown->shown.clear();
    shown->answers = {MsgAnswer::Cancel};
    w.TryClose();
    EXPECT_EQ(!shown->shown.isEmpty(), c.askedAgain)
        << c.elements << " " << int(c.answer) << " " << c.saveSucceeds;
  }
}

// A native drawing of one line written to `path`.
bool SaveOneLineDrawing(const QString& path) {
  Drawing saved;
  Rdata line{};
  line.ztyp = DrSen;
  line.typ = 1;
  line.col = 1;
  line.x1 = 10;
  line.y1 = 20;
  line.x2 = 110;
  line.y2 = 20;
  saved.store.Filedata_add(line);
  return SaveDrawing(path, saved).ok;
}

TEST_F(MainWindowTest, FirstArgumentIsOpenedAndBecomesTheCurrentFile) {
  QTemporaryDir plans;
  ASSERT_TRUE(plans.isValid());
  const QString path = plans.filePath("house.kdv");
  ASSERT_TRUE(SaveOneLineDrawing(path));

  TFKelvo1 w(Options({path, "/other.jww"}));
  EXPECT_EQ(w.DrawingElementCount(), 0);  // read once the window is on screen
  w.show();
  QApplication::processEvents();
  EXPECT_TRUE(shown->shown.isEmpty());
  EXPECT_EQ(w.DrawingElementCount(), 1);
  EXPECT_EQ(w.session.SaveFileName, path);
  EXPECT_EQ(w.session.SaveFilePath, plans.path());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("house.kdv"));
  EXPECT_EQ(w.StatusPanels[2]->text(), QStringLiteral("house.kdv"));
  // A step prompt stands beside the file name, which stays.
  w.ShowTitle(QStringLiteral("始点を指示してください"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("house.kdv - 始点を指示してください"));
  w.ShowTitle();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("house.kdv"));
}

// A new drawing reads the settings file again, which holds the folder of the run that wrote it:
// the file dialogs still start in the folder this run last opened from, not in that older one.
TEST_F(MainWindowTest, NewDrawingKeepsTheFolderOfTheLastOpen) {
  WriteIni(QStringLiteral("[PenCol]\nFile_path=/older/run\n"));
  QTemporaryDir plans;
  ASSERT_TRUE(plans.isValid());
  const QString path = plans.filePath("house.kdv");
  ASSERT_TRUE(SaveOneLineDrawing(path));
  TFKelvo1 w(Options({path}));
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(w.DrawingElementCount(), 1);
  w.Action43Execute();  // unchanged since the open: nothing is asked
  EXPECT_TRUE(shown->shown.isEmpty());
  EXPECT_EQ(w.DrawingElementCount(), 0);
  EXPECT_TRUE(w.session.SaveFileName.isEmpty());
  EXPECT_EQ(w.session.SaveFilePath, plans.path());
}

// A first argument that cannot be read says so, naming the file, and does not become the current
// file: saving later must not write the empty drawing over it.
TEST_F(MainWindowTest, FirstArgumentThatCannotBeReadLeavesTheDrawingUntitled) {
  TFKelvo1 w(Options({"/work/plans/missing-house.jww"}));
  EXPECT_TRUE(shown->shown.isEmpty());  // no message before the window is shown
  w.show();
  QApplication::processEvents();
  EXPECT_TRUE(w.isVisible());
  ASSERT_EQ(shown->shown.size(), 1);
  EXPECT_TRUE(shown->shown[0].contains("missing-house.jww")) << shown->shown[0].toStdString();
  EXPECT_TRUE(w.session.SaveFileName.isEmpty());
  EXPECT_EQ(w.DrawingElementCount(), 0);
  EXPECT_NE(w.windowTitle(), QStringLiteral("/work/plans/missing-house.jww"));
}

// A dropped picture joins the drawing with the picture panel open; it is never read as a drawing
// (which would refuse its extension). A dropped drawing still replaces the drawing.
TEST_F(MainWindowTest, ADroppedPictureIsAttachedAndADroppedDrawingOpened) {
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString picture = files.filePath("site.PNG");
  QImage image(8, 4, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(picture, "PNG"));
  const QString plan = files.filePath("plan.kdv");
  ASSERT_TRUE(SaveOneLineDrawing(plan));

  TFKelvo1 w(Options());
  const auto drop = [&w](const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // A drop reaches the window that accepted the drag's entry.
    QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &enter);
    QDropEvent e(QPointF(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
    return enter.isAccepted() && e.isAccepted();
  };
  EXPECT_TRUE(drop(picture));
  EXPECT_TRUE(shown->shown.isEmpty()) << shown->shown.join(" / ").toStdString();
  EXPECT_NE(qobject_cast<TFrame15*>(w.OpenPanel()), nullptr);
  const TcadBox& c = w.PanelCanvas();
  EXPECT_EQ(c.FButonType, dtpictureMove);
  EXPECT_EQ(c.drawing().store.MyBitMapData[0].FileName, picture);
  EXPECT_TRUE(w.session.SaveFileName.isEmpty());

  EXPECT_TRUE(drop(plan));
  EXPECT_EQ(w.DrawingElementCount(), 1);
  EXPECT_EQ(w.session.SaveFileName, plan);
}

}  // namespace
}  // namespace kelvo
