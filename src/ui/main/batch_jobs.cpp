// The main window's file work for continuous print and batch conversion: one file of a print run
// into the canvas, and the conversion over the file list with its own open and save steps.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "canvas/commands/text/text_batch_commands.h"
#include "files/drawing_files.h"
#include "files/native_file.h"
#include "platform/gui/dialogs.h"
#include "ui/panels/printing/continuous_print_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QThread>
#include <QToolButton>

#include <functional>

namespace kelvo {
namespace {

const QString kNotACadFile = QStringLiteral("このファイルはKelvoで読めるcadファイルではありません！");
const QString kConversionDone = QStringLiteral("　　　変換が完了しました。　　 　");

// The pause between reading and writing each file of a batch job.
void BatchPauseFor(const std::function<void(int)>& sleep) {
  if (sleep) sleep(400);
  else QThread::msleep(400);
}

// One line of a batch run's lists: the file, then what it says of it on that line.
QString BatchNoteLine(const QString& fileName, const QString& what) {
  return fileName + QStringLiteral(": ") + QString(what).replace(QLatin1Char('\n'), QStringLiteral("、"));
}

// Restores the default cursor however the step ends.
struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

QList<QPair<QString, QString>> TFKelvo1::PrintRunFiles() const {
  QList<QPair<QString, QString>> files;
  for (const Frenf_data& f : FRenf) files.append({f.ren_fneme, f.ren_flfname});
  return files;
}

bool TFKelvo1::ChoosePrintFiles() {
  bool start = false;
  {
    TFpri1 form({FRenf, MyMemostr, MyFhenmozi}, session.SaveFilePath, this);
    form.SetPrintForm();
    dialogs().modal(form);
    start = form.wren_pri_han;
  }
  return start && !FRenf.empty();
}

void TFKelvo1::OpenBatchConversion() {
  // A dialog closed without a run leaves the list as it was (a kept print list stays).
  const std::vector<Frenf_data> kept = FRenf;
  bool convert = false, replace = false;
  {
    TFpri1 form({FRenf, MyMemostr, MyFhenmozi}, session.SaveFilePath, this);
    form.SetConversionForm();
    dialogs().modal(form);
    convert = form.f_han;
    replace = form.f_mohan;
  }
  if (convert) Renzoku_f_hen();
  else if (replace) Renzoku_f_mohen();
  else {
    FRenf = kept;
    return;
  }
  FRenf.clear();
}

bool TFKelvo1::renzoku_print(const QString& fileName) {
  // A file that cannot be read leaves the drawing and the current name as they were.
  if (!OpenDrawingFile(fileName, false)) return false;
  TcadBox& c = canvas_->core();
  // The fills of the new file, when they are on.
  if (paintSpeedButton->isChecked()) {
    c.iro_cls();
    c.iro_Keisan();
    c.drawSettings.Firo_Check = false;
  }
  c.Paint_original(true);
  Speed_GL_hyozi();
  session.CheckDatacount = DrawingElementCount();
  N71Click();
  return true;
}

bool TFKelvo1::BatchOpen(const QString& fileName, QString* notKept, QString* changed) {
  TcadBox& c = canvas_->core();
  c.DataAllclear();
  sd_cadbox_copy(false);
  if (!DrawingFileKindOf(fileName)) {
    dialogs().message(kNotACadFile, MsgKind::Warning, MsgButtons::Ok);
    return false;
  }
  std::unique_ptr<Drawing> fresh = FreshDrawing();
  const DrawingFileResult read = kelvo::OpenDrawing(fileName, *fresh);
  if (!read.ok) return false;
  // What the source held that the drawing did not keep, and apart from it what the drawing shows
  // in another form.
  if (notKept) *notKept = read.notKept;
  if (changed) *changed = read.changed;
  c.AdoptDrawing(std::move(fresh));
  scaleStep_.Forget();
  c.All_Esc(false);
  c.MResize();
  ShowDrawingOnBar();
  Papabox1->setCurrentIndex(PaperBoxIndex(c.FPapa_No()));
  ShowWriteGroupScale();
  return true;
}

bool TFKelvo1::BatchSaveAs(const QString& targetName, QString* why, QString* notKept, QString* changed) {
  WaitCursor wait;
  Drawing& d = canvas_->core().DrawingToSave();
  const QString ext = DrawingFileExtension(targetName);
  if (!DrawingFileKindOf(targetName)) return false;
  // An empty drawing gives no DXF file, as in save as.
  if (ext == QLatin1String(".dxf") && d.store.Fdata.empty()) return false;
  d.store.Mozi_seiri();
  // No kept copy: the target is replaced whole through a temporary file. The JWC writer refuses a
  // drawing over its fixed text pool (a cut-off file would lose texts) and says why; the run lists it.
  const DrawingFileResult written = SaveDrawing(targetName, d);
  if (!written.ok && why) *why = written.message;
  // What the target could not hold, and what it holds in another form than the drawing.
  if (written.ok && notKept) *notKept = written.notKept;
  if (written.ok && changed) *changed = written.changed;
  return written.ok;
}

QStringList TFKelvo1::Renzoku_f_hen() {
  BatchNotes notes;
  const QStringList failed = ForEachBatchFile([this, &notes](const Frenf_data& e, QString& why) -> QString {
    QString lost, changed;
    if (BatchSaveAs(e.ren_flfname, &why, &lost, &changed)) {
      if (!lost.isEmpty()) notes.notSaved.append(BatchNoteLine(e.ren_flfname, lost));
      if (!changed.isEmpty()) notes.savedChanged.append(BatchNoteLine(e.ren_flfname, changed));
      return QString();
    }
    if (why.isEmpty()) return QString();
    return e.ren_fneme + QStringLiteral(" → ") + e.ren_flfname + QStringLiteral(": ") + why;
  }, notes);
  if (!FRenf.empty() && QFileInfo::exists(FRenf.back().ren_flfname))
    FileNameKeep1.SetFileName(FRenf.back().ren_flfname);
  EndBatchJob(failed, notes);
  return failed;
}

bool TFKelvo1::BatchSaveNative(const QString& fileName, QString* why, int* replaced) {
  if (replaced) *replaced = 0;
  if (DrawingFileExtension(fileName) != QLatin1String(".kdv")) return false;
  TcadBox& c = canvas_->core();
  const int32_t changed = file_Moziihenkan(c, MyMemostr);
  if (changed == 0) return false;
  const DrawingFileResult written = Qz_save_bk(fileName, c.drawing());
  if (!written.ok && why) *why = written.message;
  if (written.ok && replaced) *replaced = changed;
  return written.ok;
}

QStringList TFKelvo1::Renzoku_f_mohen() {
  QStringList failed;
  BatchNotes notes;
  int texts = 0, files = 0, otherKinds = 0;
  {
    WaitCursor wait;
    canvas_->core().DataAllclear();
    canvas_->core().Paint_original(true);
    failed = ForEachBatchFile([&](const Frenf_data& e, QString& why) -> QString {
      if (DrawingFileExtension(e.ren_fneme) != QLatin1String(".kdv")) ++otherKinds;
      int replaced = 0;
      if (BatchSaveNative(e.ren_fneme, &why, &replaced)) {
        texts += replaced;
        ++files;
        return QString();
      }
      if (why.isEmpty()) return QString();
      return e.ren_fneme + QStringLiteral(": ") + why;
    }, notes);
  }
  // What the run did, so that a run that matched nothing does not look like one that worked.
  QString done = texts > 0 ? QStringLiteral("%1個のファイルで %2個の文字を変換しました。").arg(files).arg(texts)
                           : QStringLiteral("変換した文字はありません。");
  if (otherKinds > 0)
    done += QStringLiteral("\nKelvoファイル(*.kdv)以外の %1個のファイルは変換しません。").arg(otherKinds);
  EndBatchJob(failed, notes, done);
  return failed;
}

QStringList TFKelvo1::ForEachBatchFile(const std::function<QString(const Frenf_data&, QString&)>& save,
                                       BatchNotes& notes) {
  QStringList failed;
  for (const Frenf_data& e : FRenf) {
    if (!e.han) continue;
    QString lost, changed;
    const bool read = BatchOpen(e.ren_fneme, &lost, &changed);
    BatchPauseFor(batchSleep);
    if (!read) {
      // Never write the drawing in the canvas, which is not the source's, over any file.
      failed.append(e.ren_fneme);
      continue;
    }
    // What the source held that the drawing could not, and what it shows in another form: one line
    // of the run's lists each, no message box.
    if (!lost.isEmpty()) notes.notKept.append(BatchNoteLine(e.ren_fneme, lost));
    if (!changed.isEmpty()) notes.changed.append(BatchNoteLine(e.ren_fneme, changed));
    QString why;
    const QString failure = save(e, why);
    if (!failure.isEmpty()) failed.append(failure);
  }
  return failed;
}

void TFKelvo1::EndBatchJob(const QStringList& failed, const BatchNotes& notes, const QString& done) {
  canvas_->core().DataAllclear();
  ResetToEmptyDrawing();
  QString text = kConversionDone;
  if (!done.isEmpty()) text += QStringLiteral("\n\n") + done;
  if (!failed.isEmpty())
    text += QStringLiteral("\n\n変換できなかったファイル:\n") + failed.join(QLatin1Char('\n'));
  if (!notes.notKept.isEmpty())
    text += QStringLiteral("\n\n読み込まなかった要素:\n") + notes.notKept.join(QLatin1Char('\n'));
  if (!notes.changed.isEmpty())
    text += QStringLiteral("\n\n形を変えて読み込んだもの:\n") + notes.changed.join(QLatin1Char('\n'));
  if (!notes.notSaved.isEmpty())
    text += QStringLiteral("\n\n保存できなかった要素:\n") + notes.notSaved.join(QLatin1Char('\n'));
  if (!notes.savedChanged.isEmpty())
    text += QStringLiteral("\n\n形を変えて保存したもの:\n") + notes.savedChanged.join(QLatin1Char('\n'));
  dialogs().message(text, MsgKind::Information, MsgButtons::Ok);
}

}  // namespace kelvo
