// Opening, saving, dropping and backing up the main window's drawing.
#include "files/drawing_session.h"

#include "files/drawing_files.h"
#include "files/native_file.h"
#include "files/recent_files.h"
#include "files/save_left_out.h"
#include "platform/gui/dialogs.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace kelvo {
namespace {

void ShowError(const QString& message) {
  if (!message.isEmpty()) dialogs().message(message, MsgKind::Error, MsgButtons::Ok);
}

int32_t ElementCount(const Drawing& d) { return static_cast<int32_t>(d.store.Fdata.size()); }

}  // namespace

bool IsPictureFile(const QString& path) {
  static const QStringList kPictures = {".bmp", ".wmf", ".emf", ".jpg", ".png", ".gif", ".tiff", ".tif", ".jpeg"};
  return kPictures.contains(DrawingFileExtension(path));
}

DrawingSession::DrawingSession(TFileNameKeep* recent, RemovableDriveTest isRemovable)
    : recent_(recent), isRemovable_(std::move(isRemovable)) {}

bool DrawingSession::HoldsContent(const Drawing& d) {
  if (!d.store.Fdata.empty()) return true;
  return std::any_of(d.store.MyBitMapData.begin(), d.store.MyBitMapData.end(),
                     [](const RBitMapData& p) { return !p.FileName.isEmpty() && p.imageNo != 0; });
}

std::vector<DrawingSession::PictureMark> DrawingSession::PictureMarks(const Drawing& d) {
  std::vector<PictureMark> marks;
  for (const RBitMapData& p : d.store.MyBitMapData) {
    if (p.FileName.isEmpty() || p.imageNo == 0) continue;
    const void* image = p.MyBitMap ? p.MyBitMap.get()
                        : p.MyJpg  ? p.MyJpg.get()
                        : p.MyMeta ? p.MyMeta.get()
                        : p.MyPNG  ? p.MyPNG.get()
                                   : p.MyGif.get();
    marks.push_back({p.FileName, p.x1, p.y1, p.x2, p.y2, p.glp, p.lay, image});
  }
  return marks;
}

// Unsaved: the elements or pictures changed since MarkUnchanged, or `update_data` holds a change
// they do not show (a group's new scale, a save that left out what no other file holds) or the
// drawing was never opened or saved. A panel switch is none.
bool DrawingSession::HasUnsavedChanges(const Drawing& d) const {
  if (!HoldsContent(d)) return false;
  return update_data || &d != clean_ || d.store.Fdata.Generation() != cleanGeneration_ ||
         d.store.Fdata.size() != cleanCount_ || PictureMarks(d) != cleanPictures_;
}

void DrawingSession::MarkUnchanged(const Drawing& d) {
  update_data = false;
  clean_ = &d;
  cleanGeneration_ = d.store.Fdata.Generation();
  cleanCount_ = d.store.Fdata.size();
  cleanPictures_ = PictureMarks(d);
}

bool DrawingSession::ConfirmDiscard(const Drawing& current) const {
  if (!HasUnsavedChanges(current)) return true;
  return dialogs().message(kDiscardQuestion, MsgKind::Warning, MsgButtons::YesCancel) == MsgAnswer::Yes;
}

void DrawingSession::Record(const QString& path) {
  if (recent_) recent_->SetFileName(path);
}

DrawingSession::Result DrawingSession::OpenFile(const QString& path, const Drawing& current,
                                                const DrawingFactory& fresh, bool ask) {
  Result r;
  r.path = path;
  // The file is read before the question: a file that cannot be read says so and asks nothing,
  // and a cancelled open leaves the JWC component as it was.
  std::unique_ptr<Drawing> drawing = fresh ? fresh() : std::make_unique<Drawing>();
  TjwData jw = jwData1;
  const DrawingFileResult read = OpenDrawing(path, *drawing, &jw);
  if (!read.ok) {
    ShowError(read.message);
    r.outcome = Outcome::Failed;
    return r;
  }
  if (ask && !ConfirmDiscard(current)) return r;
  jwData1 = jw;
  // What the file held that the drawing cannot, said once, so that no content goes without a word.
  const QString lost = NotKeptMessage(path, read.notKept, read.changed);
  if (!lost.isEmpty()) dialogs().message(lost, MsgKind::Information, MsgButtons::Ok);
  SaveFileName = QFileInfo(path).absoluteFilePath();
  SaveFilePath = QFileInfo(path).absolutePath();
  openedPath_ = SaveFileName;
  openedNotKept_ = read.notKept;
  heldWhole_ = SaveFileName;
  CheckDatacount = ElementCount(*drawing);
  Record(SaveFileName);
  r.outcome = Outcome::Done;
  r.drawing = std::move(drawing);
  return r;
}

DrawingSession::Result DrawingSession::DropFiles(const QStringList& files, const Drawing& current,
                                                 const DrawingFactory& fresh) {
  Result r;
  if (files.isEmpty()) return r;
  r.path = files.first();
  if (IsPictureFile(r.path)) {
    r.outcome = Outcome::AttachPicture;
    return r;
  }
  return OpenFile(r.path, current, fresh, true);
}

namespace {

bool SameFile(const QString& a, const QString& b) {
  const QFileInfo x(a), y(b);
  if (x.exists() && y.exists()) return x.canonicalFilePath() == y.canonicalFilePath();
  return x.absoluteFilePath() == y.absoluteFilePath();
}

}  // namespace

bool DrawingSession::ConfirmOverwriteLosing(const QString& path) const {
  if (openedNotKept_.isEmpty() || !QFileInfo(path).isFile() || !SameFile(path, openedPath_)) return true;
  const QString question =
      QStringLiteral("%1 を上書きすると、開いたときに読み込まなかった次の要素がファイルから失われます。\n%2\n上書き保存しますか？")
          .arg(QFileInfo(path).fileName(), openedNotKept_);
  return dialogs().message(question, MsgKind::Warning, MsgButtons::YesCancel) == MsgAnswer::Yes;
}

DrawingSession::Result DrawingSession::Write(const QString& path, Drawing& d) {
  Result r;
  r.path = path;
  // Whether a file holds the drawing as it is, whole: unchanged since it was opened from that file
  // or saved whole into it.
  const bool heldBefore = !heldWhole_.isEmpty() && !HasUnsavedChanges(d);
  if (!ConfirmOverwriteLosing(path)) return r;
  d.store.Mozi_seiri();
  const DrawingFileResult written = SaveDrawingKeepingCopy(path, d, isRemovable_, &jwData1);
  if (!written.ok) {
    ShowError(written.message);
    r.outcome = Outcome::Failed;
    return r;
  }
  // A complete write may still say what the format could not hold, once, so that nothing a user
  // drew goes without a word: the kinds left out and those written in another form, with their
  // counts, or the writer's own sentence.
  const QString lost = SaveNotKeptMessage(path, written.notKept, written.changed);
  const QString said = !lost.isEmpty() ? lost : written.message;
  if (!said.isEmpty()) dialogs().message(said, MsgKind::Information, MsgButtons::Ok);
  // The file now holds what the drawing holds: nothing more is lost by writing it again.
  if (SameFile(path, openedPath_)) openedNotKept_.clear();
  MarkUnchanged(d);
  savedWhole = written.notKept.isEmpty() && written.changed.isEmpty();
  // What the format could not keep, said just now, is still in another file when the drawing came
  // unchanged from one that holds it whole and this save did not write over it: the next open or
  // new drawing asks nothing. Otherwise it exists only in this drawing and stays unsaved work, so
  // that a new drawing, an open or a close asks before it is gone.
  if (savedWhole) heldWhole_ = path;
  else if (!heldBefore || SameFile(path, heldWhole_)) update_data = true, heldWhole_.clear();
  Record(path);
  r.outcome = Outcome::Done;
  return r;
}

DrawingSession::Result DrawingSession::SaveAs(const std::optional<QString>& chosen, Drawing& d) {
  if (!CanSaveAs(d) || !chosen || chosen->isEmpty()) return {};
  QString path = QFileInfo(*chosen).absoluteFilePath();
  const DrawingFileKind* kind = DrawingFileKindOf(path);
  if (!kind || !kind->save) path += QStringLiteral(".kdv");
  Result r = Write(path, d);
  if (r.outcome == Outcome::Done) {
    SaveFileName = path;
    SaveFilePath = QFileInfo(path).absolutePath();
  }
  return r;
}

DrawingSession::Result DrawingSession::OverwriteSave(Drawing& d) {
  if (SaveFileName.isEmpty()) {
    Result r;
    r.outcome = Outcome::NeedsSaveAs;
    return r;
  }
  Result r = Write(SaveFileName, d);
  if (r.outcome == Outcome::Done) CheckDatacount = ElementCount(d);
  return r;
}

QString DrawingSession::BackupFileName(const QString& saveFileName, const QString& programFolder) {
  if (saveFileName.isEmpty()) return QDir(programFolder).filePath(QStringLiteral("noname.kvb"));
  const QFileInfo info(saveFileName);
  const QString stem = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
  return info.dir().filePath(stem + QStringLiteral(".kvb"));
}

QString DrawingSession::Timer1Timer(const Drawing& d, const QString& programFolder) {
  const int32_t n = ElementCount(d);
  if (n == 0 || n == CheckDatacount) return {};
  const QString backup = BackupFileName(SaveFileName, programFolder);
  // Removable, network and memory drives get no backup; the count is taken as backed up.
  if (isRemovable_ && isRemovable_(backup)) {
    CheckDatacount = n;
    return {};
  }
  const DrawingFileResult written = Qz_save_bk(backup, d);
  if (!written.ok) return QStringLiteral("定期バックアップできません: %1").arg(written.message);
  CheckDatacount = n;
  return kBackupDone;
}

}  // namespace kelvo
