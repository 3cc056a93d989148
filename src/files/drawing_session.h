// The main window's rules for the file of its drawing, without a window: opening (asking before
// the drawing is discarded), save as, overwrite save with kept copies, dropped files, and the
// periodic backup. The window shows the file dialog and adopts the drawings handed back.
#pragma once

#include "drawing/drawing.h"
#include "files/drawing_files.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kelvo {

class TFileNameKeep;

// Makes the fresh drawing a file is read into, holding the configured look (text styles, pens,
// screen colour) that the file's values replace only where the open options allow.
using DrawingFactory = std::function<std::unique_ptr<Drawing>()>;

inline constexpr int kBackupIntervalMs = 900000;  // the backup timer's interval unless configured
inline const QString kDiscardQuestion = QStringLiteral("現図面が破棄されますがよろしいですか？");
inline const QString kBackupDone = QStringLiteral("定期バックアップ完了");
// Said when save as is asked for a drawing that holds no element (such a drawing is not saved).
inline const QString kNothingToSave = QStringLiteral("図面に要素がないため保存しません。");

class DrawingSession {
 public:
  explicit DrawingSession(TFileNameKeep* recent = nullptr,
                          RemovableDriveTest isRemovable = DefaultRemovableDriveTest());

  QString SaveFileName;       // the current file; empty for an untitled drawing
  QString SaveFilePath;       // folder of the last open or save; the file dialog starts there
  int32_t CheckDatacount = 0;  // element count at the last open, overwrite save or backup
  bool update_data = true;     // the drawing may have changed since it was last written
  bool savedWhole = true;      // the last completed save kept everything in the form drawn
  // The JWC component of the main drawing (jwData1): the drawing time and temporary points of the
  // last JWC file opened, written into the next JWC file saved.
  TjwData jwData1;

  // The outcome of an open, a drop or a save.
  enum class Outcome {
    Done,           // opened (take `drawing`) or saved
    Cancelled,      // the user said no, or nothing was to be done
    Failed,         // the message was shown; the drawing and its name stay as they were
    NeedsSaveAs,    // overwrite save of an untitled drawing: run save as
    AttachPicture,  // a dropped picture: attach `path` to the canvas
  };
  struct Result {
    Outcome outcome = Outcome::Cancelled;
    std::unique_ptr<Drawing> drawing;  // Done after an open: the drawing to adopt
    QString path;                      // the file opened, saved or dropped
  };

  // Asked before a drawing with unsaved changes is replaced; true to go on.
  bool ConfirmDiscard(const Drawing& current) const;
  // Whether `d` holds elements or pictures changed since MarkUnchanged was last given it, or a
  // change they do not show (`update_data`). A drawing the session was never given counts as
  // changed when it holds anything.
  bool HasUnsavedChanges(const Drawing& d) const;
  // Whether `d` holds anything a file keeps: elements or pictures.
  static bool HoldsContent(const Drawing& d);
  // Takes `d` as it stands as what its file holds (after an open, a save, a new drawing).
  void MarkUnchanged(const Drawing& d);

  // Opens `path` by its extension into a fresh drawing. The file is read first: one that cannot
  // be read shows the reader's message and asks nothing. Then asks (when `ask` and the current
  // drawing holds unsaved elements); on success the file becomes the current one and goes on top
  // of the recent list; on failure or Cancel nothing changes.
  Result OpenFile(const QString& path, const Drawing& current, const DrawingFactory& fresh, bool ask = true);
  // Files dropped on the window: only the first counts. A picture is handed back to attach; a
  // drawing is opened after the question, and Cancel ends the drop.
  Result DropFiles(const QStringList& files, const Drawing& current, const DrawingFactory& fresh);

  // Whether save as shows its dialog at all (a drawing holding nothing is not saved).
  static bool CanSaveAs(const Drawing& d) { return HoldsContent(d); }
  // Save as with the name the file dialog returned (nothing when cancelled, which changes
  // nothing). A name of no writable kind gets ".kdv". The previous file of that name is kept as
  // its copy first; the name becomes current only after a complete write. A write that left
  // something out, or wrote it in another form, says what once (`savedWhole` false) and leaves the
  // drawing unsaved, unless it came unchanged from a file that holds it whole and did not write over
  // that file. A save over the file the drawing was opened from, when that open left elements out,
  // asks first (Cancelled on no).
  Result SaveAs(const std::optional<QString>& chosen, Drawing& d);
  // Overwrite save of the current file; NeedsSaveAs for an untitled drawing.
  Result OverwriteSave(Drawing& d);

  // The backup file: the drawing's name with ".kvb", or "noname.kvb" in the program folder.
  static QString BackupFileName(const QString& saveFileName, const QString& programFolder);
  // The backup timer's event: writes a native backup when the element count changed since the
  // last open, save or backup. Returns the text for the canvas or status line ("" for nothing):
  // the completion text, or why the backup could not be written (then it is tried again at the
  // next event).
  QString Timer1Timer(const Drawing& d, const QString& programFolder);

 private:
  void Record(const QString& path);
  Result Write(const QString& path, Drawing& d);

  // Before a save over the file the drawing was opened from, when the open left elements of that
  // file out: asks whether the file may lose them; true to go on.
  bool ConfirmOverwriteLosing(const QString& path) const;

  TFileNameKeep* recent_;
  RemovableDriveTest isRemovable_;
  // The file last opened and what its open left out ("" for nothing): a save over that file
  // writes the drawing without those elements.
  QString openedPath_;
  QString openedNotKept_;
  // A file that holds the drawing, as MarkUnchanged last saw it, whole: the file it was opened
  // from or last saved whole into ("" for none).
  QString heldWhole_;
  // A picture as the comparison with the marked state sees it: its file, frame, place and image.
  struct PictureMark {
    QString file;
    double x1, y1, x2, y2;
    uint8_t glp, lay;
    const void* image;
    bool operator==(const PictureMark&) const = default;
  };
  static std::vector<PictureMark> PictureMarks(const Drawing& d);

  // The drawing last marked unchanged (compared by address only, never read through), the change
  // count and size of its elements then, and its pictures.
  const Drawing* clean_ = nullptr;
  uint64_t cleanGeneration_ = 0;
  size_t cleanCount_ = 0;
  std::vector<PictureMark> cleanPictures_;
};

// True for the extensions of pictures that a drop attaches instead of opening.
bool IsPictureFile(const QString& path);

}  // namespace kelvo
