// The main window's single-operation commands: "Back" (undo and redo), deselecting everything,
// the overwrite save, the periodic backup and the recent-files list in the file menu.
#include "ui/main/main_window.h"

#include "canvas/selection/range_selection.h"
#include "canvas/selection/undo.h"
#include "ui/controls/layer_bar.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace kelvo {

void TFKelvo1::CreateCommandMenus() {
  // The whole menu comes from one table (main_menu.cpp); the recent files follow its file menu.
  BuildMainMenu();
  InstallShortcutHook();
  FileNameKeep1.OnChanged = [this] { ShowRecentFiles(); };
  connect(Timer1, &QTimer::timeout, this, &TFKelvo1::Timer1Timer);
  Timer1->start();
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
  Undo2(canvas_->core());
  LeiyabaSakugasyori();
}

void TFKelvo1::N29Click() {
  ALLCancel(canvas_->core());
  if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

bool TFKelvo1::Action48Execute() {
  Drawing& d = canvas_->core().drawing();
  const DrawingSession::Result r = session.OverwriteSave(d);
  if (r.outcome == DrawingSession::Outcome::NeedsSaveAs) return N15Click();
  return r.outcome == DrawingSession::Outcome::Done;
}

void TFKelvo1::Timer1Timer() {
  const QString text = session.Timer1Timer(canvas_->core().drawing(), ExePath);
  if (text.isEmpty()) return;
  if (text == kBackupDone) canvas_->core().file_Msg(text);
  else StatusPanels[2]->setText(text);  // the drawing is not backed up: say so where it stays
}

void TFKelvo1::N80Click() { FileNameKeep1.cls(); }

void TFKelvo1::Open1Click() {
  const QString start = session.SaveFileName.isEmpty() ? session.SaveFilePath : session.SaveFileName;
  const QString name = QFileDialog::getOpenFileName(this, QStringLiteral("ﾌｧｲﾙを開く"), start,
                                                    QString::fromUtf8(kDrawingFileFilter));
  if (!name.isEmpty()) FileNameKeep1Select(name);
}

void TFKelvo1::FileNameKeep1Select(const QString& SelectFileName) {
  // The open asks before it discards a drawing holding elements; Cancel leaves everything.
  if (!OpenDrawingFile(SelectFileName)) return;
  Speed_GL_hyozi();
  N71Click();
}

}  // namespace kelvo
