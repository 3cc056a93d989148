// The drawing file kinds by extension and the kept copy of an overwritten file.
#include "files/drawing_files.h"

#include "files/save_left_out.h"

#include "files/dxf_reader.h"
#include "files/dxf_writer.h"
#include "files/jwc_convert.h"
#include "files/jww_convert.h"
#include "files/native_file.h"
#include "platform/drive_type.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "settings/program_settings.h"

#include <QDir>
#include <QFileInfo>

#include <iterator>

namespace kelvo {
namespace {

// Only JWC keeps a component between a read and a save; the other kinds take none.
DrawingFileResult OpenNative(const QString& path, Drawing& out, TjwData*) { return Qz_Open(path, out, false); }
// Uses the same writer as the periodic backup in DrawingSession, so a .kdv and its .kvb come from
// one code path.
DrawingFileResult SaveNative(const QString& path, const Drawing& d, const TjwData*) { return Qz_save_bk(path, d); }
DrawingFileResult OpenJww(const QString& path, Drawing& out, TjwData*) { return ReadJwwDrawing(path, out); }
DrawingFileResult SaveJww(const QString& path, const Drawing& d, const TjwData*) { return WriteJwwDrawing(path, d); }
DrawingFileResult OpenDxf(const QString& path, Drawing& out, TjwData*) { return ReadDxfDrawing(path, out); }
DrawingFileResult SaveDxf(const QString& path, const Drawing& d, const TjwData*) { return WriteDxfDrawing(path, d); }

// JWC: an open puts the file's dimension values into the settings. The writer takes the options
// of the settings in force (auxiliary lines left out, text and dimension pens) and the drawing time
// and temporary points the component kept from its last read.
DrawingFileResult OpenJwc(const QString& path, Drawing& out, TjwData* jwc) {
  const JwcDrawingRead read = jwcopen(path, out, {}, jwc);
  // Runs only after a successful read, so a failed one leaves the dimension settings alone. The
  // preview calls jwcopen directly and so skips this step.
  if (read.ok) read.ApplyDimension(settings().dimension);
  return read;
}
DrawingFileResult SaveJwc(const QString& path, const Drawing& d, const TjwData* jwc) {
  return jwcsave(path, d, JwcWriteOptionsFrom(settings()), jwc);
}

// Extensions here must be lower case with their dot, since the lookup compares them with a
// lower-cased suffix. A kind without a kept copy uses "", not null, because KeptCopyName reads the
// first character.
constexpr DrawingFileKind kKinds[] = {
    {".kdv", ".k$$", OpenNative, SaveNative},
    {".kvb", "", OpenNative, SaveNative},  // the periodic backup
    {".jww", ".jw$", OpenJww, SaveJww},
    {".jwc", ".j$$", OpenJwc, SaveJwc},
    {".dxf", "", OpenDxf, SaveDxf},
};

const QString kUnknownKindMessage = QStringLiteral("このファイルはKelvoで読めるcadファイルではありません！");

// For "plan.dxf" and "保存" the text is "plan.dxf: DXFファイルの保存はまだできません": mid(1) drops the dot. The
// three values go in through one arg call, so a "%1" inside a file name is not replaced in turn.
QString NotAvailable(const QString& path, const char* what) {
  return QStringLiteral("%1: %2ファイルの%3はまだできません")
      .arg(QFileInfo(path).fileName(), DrawingFileExtension(path).mid(1).toUpper(), QString::fromUtf8(what));
}

}  // namespace

QString NotKeptMessage(const QString& fileName, const QString& notKept, const QString& changed) {
  return FileListsMessage(fileName, QStringLiteral("%1 の次の要素はKelvoの図面に取り込めないため、読み込みませんでした。\n%2"),
                          notKept, QStringLiteral("%1 の次のものはそのまま取り込めないため、形を変えて読み込みました。\n%2"),
                          changed);
}

// Only the part after the last dot counts: "a.b.JWW" gives ".jww", and "plan" or "plan." gives "".
QString DrawingFileExtension(const QString& path) {
  const QString suffix = QFileInfo(path).suffix();
  return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix.toLower();
}

// The pointer refers to the static table, so it stays valid and the caller never frees it. An
// empty extension matches no entry.
const DrawingFileKind* DrawingFileKindOf(const QString& path) {
  const QString ext = DrawingFileExtension(path);
  for (const DrawingFileKind& k : kKinds)
    if (ext == QLatin1String(k.extension)) return &k;
  return nullptr;
}

// Both refusals come before any reader runs, so `out` and `jwc` are then untouched.
DrawingFileResult OpenDrawing(const QString& path, Drawing& out, TjwData* jwc) {
  const DrawingFileKind* kind = DrawingFileKindOf(path);
  if (!kind) return {false, kUnknownKindMessage};
  if (!kind->open) return {false, NotAvailable(path, "読み込み")};
  return kind->open(path, out, jwc);
}

DrawingFileResult SaveDrawing(const QString& path, const Drawing& d, const TjwData* jwc) {
  const DrawingFileKind* kind = DrawingFileKindOf(path);
  if (!kind) return {false, QStringLiteral("%1: この拡張子では保存できません").arg(QFileInfo(path).fileName())};
  if (!kind->save) return {false, NotAvailable(path, "保存")};
  return kind->save(path, d, jwc);
}

RemovableDriveTest DefaultRemovableDriveTest() { return [](const QString& path) { return IsRemovableDrive(path); }; }

// Only the last suffix is replaced, and the folder is kept: "plan.v2.jww" becomes "plan.v2.jw$"
// beside the original.
QString KeptCopyName(const QString& path) {
  const DrawingFileKind* kind = DrawingFileKindOf(path);
  if (!kind || !*kind->keptCopyExtension) return {};
  const QFileInfo info(path);
  const QString stem = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
  return info.dir().filePath(stem + QLatin1String(kind->keptCopyExtension));
}

DrawingFileResult KeepCopy(const QString& path, const RemovableDriveTest& isRemovable) {
  const QString copy = KeptCopyName(path);
  // Having nothing to copy counts as success, so the save goes on. An empty `isRemovable` function
  // skips the drive test, and the copy is made.
  if (copy.isEmpty() || !QFileInfo(path).isFile() || (isRemovable && isRemovable(path))) return {true, {}};
  // For a zero-length file the read is skipped and `bytes` stays empty, which gives an empty copy.
  // The size limit passed to the read is the native one for every kind.
  QByteArray bytes;
  QString reason;
  // Read whole and written atomically: an earlier copy is replaced only by a complete one.
  const bool read = QFileInfo(path).size() == 0 || ReadRegularFile(path, kNativeMaxFileBytes, bytes, reason);
  if (!read || !WriteFileAtomically(copy, bytes, reason)) {
    // Names the copy rather than the drawing; `reason` comes from whichever step failed, as a
    // failed read skips the write.
    return {false, QStringLiteral("%1: 控えのファイルを作れないため保存しません（%2）").arg(copy, reason)};
  }
  return {true, {}};
}

DrawingFileResult SaveDrawingKeepingCopy(const QString& path, const Drawing& d, const RemovableDriveTest& isRemovable,
                                         const TjwData* jwc) {
  const DrawingFileKind* kind = DrawingFileKindOf(path);
  // A kind that cannot be written goes straight to SaveDrawing for its message, before any earlier
  // copy is replaced.
  if (!kind || !kind->save) return SaveDrawing(path, d, jwc);
  // The copy must come first, because the save replaces the file it is taken from. If the save
  // then fails, the new copy remains.
  const DrawingFileResult kept = KeepCopy(path, isRemovable);
  if (!kept.ok) return kept;
  return SaveDrawing(path, d, jwc);
}

}  // namespace kelvo
