// The main window's single-operation commands: "Back" (undo and redo), deselecting everything,
// open and save as through the file dialog, the overwrite save, the periodic backup and the
// recent-files list in the file menu.
#include "ui/main/main_window.h"

#include "canvas/selection/range_selection.h"
#include "canvas/selection/undo.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "settings/combo_list_store.h"
#include "settings/main_settings_file.h"
#include "settings/program_settings.h"
#include "ui/controls/layer_bar.h"
#include "ui/main/canvas_settings_copy.h"
#include "ui/main/command_actions.h"
#include "ui/panels/files/file_dialog.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <functional>

namespace kelvo {

namespace {

// Looks again at the menu bar's "元に戻す" after every button or key release anywhere in the
// program (a click, a panel's button or a box's Enter may have made a step or a save), once the
// panel has taken what the release posted.
class UndoStateWatch : public QObject {
 public:
  UndoStateWatch(TFKelvo1* window, std::function<void()> look) : QObject(window), look_(std::move(look)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type t = event->type();
    if ((t == QEvent::MouseButtonRelease || t == QEvent::KeyRelease) && !queued_) {
      queued_ = true;
      QMetaObject::invokeMethod(this, [this] {
        queued_ = false;
        look_();
      }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> look_;
  bool queued_ = false;
};

}  // namespace

void TFKelvo1::CreateCommandMenus() {
  // The whole menu comes from one table (main_menu.cpp); the recent files follow its file menu.
  BuildMainMenu();
  // The bar's "元に戻す" stands for the undo action but shows the journal as well.
  for (QAction* a : menuBar()->actions())
    if (a->property("Runs").toString() == ActionName(1)) undoBarItem_ = a;
  if (undoBarItem_) {
    disconnect(Actions[1], &QAction::enabledChanged, undoBarItem_, nullptr);
    connect(Actions[1], &QAction::enabledChanged, this, [this] { ShowUndoState(); });
    qApp->installEventFilter(new UndoStateWatch(this, [this] {
      ShowUndoState();
      if (canvas_) canvas_->core().AfterPanelMessages([this] { ShowUndoState(); });
    }));
    // A new window has nothing to take back.
    ShowUndoState();
  }
  InstallShortcutHook();
  FileNameKeep1.OnChanged = [this] { ShowRecentFiles(); };
  connect(Timer1, &QTimer::timeout, this, &TFKelvo1::Timer1Timer);
  Timer1->start();
}

bool TFKelvo1::HasUndoStep() const {
  if (!canvas_) return false;
  const Drawing& d = canvas_->core().drawing();
  return !d.store.FDdata.empty() || d.store.HasPictureStep() || scaleStep_.IsLast(d.store, d.FGrupe_Scale);
}

void TFKelvo1::ShowUndoState() {
  if (undoBarItem_) undoBarItem_->setEnabled(Actions[1]->isEnabled() && HasUndoStep());
}

void TFKelvo1::ShowRecentFiles() {
  for (QAction* a : recentItems_) delete a;
  recentItems_.clear();
  const auto& names = FileNameKeep1.FileNames();
  for (const QString& name : names) {
    if (name.isEmpty()) continue;
    if (recentItems_.isEmpty()) recentItems_.append(FileMenu->addSeparator());
    // The caption is the full name; an "&" in it is shown, not taken as an access key.
    QString caption = name;
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* item = FileMenu->addAction(caption);
    item->setProperty("RecentFile", name);
    connect(item, &QAction::triggered, this, [this, name] { FileNameKeep1Select(name); });
    recentItems_.append(item);
  }
}

void TFKelvo1::Action1Execute() {
  if (!TurnScaleStep()) Undo2(canvas_->core());
  LeiyabaSakugasyori();
  ShowUndoState();
}

void TFKelvo1::N29Click() {
  ALLCancel(canvas_->core());
  if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

bool TFKelvo1::Action48Execute() {
  Drawing& d = canvas_->core().DrawingToSave();
  const DrawingSession::Result r = session.OverwriteSave(d);
  if (r.outcome == DrawingSession::Outcome::NeedsSaveAs) return N15Click();
  ShowUndoState();  // the save's string compaction empties the journal
  return r.outcome == DrawingSession::Outcome::Done;
}

void TFKelvo1::Timer1Timer() {
  const QString text = session.Timer1Timer(canvas_->core().DrawingToSave(), ExePath);
  if (text.isEmpty()) return;
  if (text == kBackupDone) canvas_->core().file_Msg(text);
  else StatusPanels[2]->setText(text);  // the drawing is not backed up: say so where it stays
}

void TFKelvo1::N80Click() { FileNameKeep1.cls(); }

void TFKelvo1::ConfigureFileDialog(TShelview& dialog) {
  dialog.confirmDiscard = [this] { return session.ConfirmDiscard(canvas_->core().drawing()); };
  // The program on the file as its one argument, passed as an argument, never through a shell.
  dialog.openInNewInstance = [this](const QString& file) { QProcess::startDetached(programFile_, {file}); };
  dialog.previewLook = [this](TcadBox& preview) {
    CanvasSettings look;
    CopyCanvasSettingsFrom(canvas_->core(), look);
    const QString file = MainSettingsFile();
    if (DriveKakikomi && QFileInfo(file).isFile()) {
      // The settings file as it is now, read into copies: the records in force stay as they are.
      const MemIniFile ini(file);
      MainWindowSettings window = windowSettings;
      ComboListStore combos;
      ProgramSettings globals = settings();
      kelvo::LoadIniSettings(ini, false, look, window, combos, globals);
    }
    CopyCanvasSettingsInto(look, preview);
  };
  dialog.mainPaper = canvas_->core().FPapa_No();
}

void TFKelvo1::Open1Click() {
  TShelview dialog(session.SaveFilePath, this);
  ConfigureFileDialog(dialog);
  dialog.Open_Save_Han(false, windowSettings.SColumnToSort, windowSettings.SColumn_sortHan);
  dialog.exec();
  windowSettings.SColumnToSort = dialog.ColumnToSort;
  windowSettings.SColumn_sortHan = dialog.Column_sortHan;
  if (!dialog.hantei) return;
  session.SaveFilePath = dialog.SaveFilePath;
  // The dialog asked before the drawing is discarded.
  FileNameKeep1Select(dialog.FileName, false);
}

bool TFKelvo1::N15Click() {
  Drawing& d = canvas_->core().DrawingToSave();
  if (!DrawingSession::CanSaveAs(d)) {
    dialogs().message(kNothingToSave, MsgKind::Information, MsgButtons::Ok);
    return false;
  }
  TShelview dialog(session.SaveFilePath, this);
  ConfigureFileDialog(dialog);
  dialog.JwFile_Koment = d.JwFile_Koment;
  dialog.Open_Save_Han(true, windowSettings.SColumnToSort, windowSettings.SColumn_sortHan);
  dialog.FileName_Get(session.SaveFileName);
  dialog.exec();
  windowSettings.SColumnToSort = dialog.ColumnToSort;
  windowSettings.SColumn_sortHan = dialog.Column_sortHan;
  if (!dialog.hantei) return false;
  session.SaveFilePath = dialog.SaveFilePath;
  // The comment of the dialog is written into the file; a failed save keeps the drawing's own.
  const QString comment = d.JwFile_Koment;
  d.JwFile_Koment = dialog.JwFile_Koment;
  const DrawingSession::Result r = session.SaveAs(dialog.FileName, d);
  if (r.outcome != DrawingSession::Outcome::Done) {
    d.JwFile_Koment = comment;
    return false;
  }
  session.CheckDatacount = DrawingElementCount();
  ShowTitle();
  ShowUndoState();
  return true;
}

void TFKelvo1::FileNameKeep1Select(const QString& SelectFileName, bool ask) {
  // The open asks before it discards a drawing holding elements; Cancel leaves everything.
  if (!OpenDrawingFile(SelectFileName, ask)) return;
  PaintOff();
  Speed_GL_hyozi();
  N71Click();
}

}  // namespace kelvo
