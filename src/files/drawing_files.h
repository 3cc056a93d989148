// Opening and saving a drawing by its file's extension: the table of drawing file kinds with their
// readers, writers and kept-copy extensions, and the kept copy made before an overwrite.
#pragma once

#include "drawing/drawing.h"
#include "files/drawing_file.h"
#include "files/jwc_convert.h"

#include <QString>

#include <functional>

namespace kelvo {

// One kind of drawing file, chosen by the lower-cased extension with its dot.
struct DrawingFileKind {
  const char* extension;          // ".kdv"
  const char* keptCopyExtension;  // the copy of an overwritten file (".k$$"); empty for none
  // Reads the file into a fresh drawing that the caller adopts only on success; null while the
  // format's converter is not part of the program. `jwc` is the JWC component, when the caller
  // keeps one.
  DrawingFileResult (*open)(const QString& path, Drawing& out, TjwData* jwc);
  // Writes the whole file through a temporary file; null likewise.
  DrawingFileResult (*save)(const QString& path, const Drawing& d, const TjwData* jwc);
};

// The kind for a file name, or nullptr for an extension no drawing file has.
const DrawingFileKind* DrawingFileKindOf(const QString& path);
// The lower-cased extension with its dot ("" without one).
QString DrawingFileExtension(const QString& path);

// Reads `path` into `out` by its extension. `out` should be a fresh drawing holding the configured
// look; on failure it must be dropped and the message shown. A JWC file read through the
// component `jwc` leaves its drawing time and temporary points there for the next JWC save.
DrawingFileResult OpenDrawing(const QString& path, Drawing& out, TjwData* jwc = nullptr);
// The one message that tells the user what an opened file held that the drawing did not keep
// (`notKept` of the read) and what it shows in another form (`changed`), or "" for neither.
QString NotKeptMessage(const QString& fileName, const QString& notKept, const QString& changed = {});
// Writes `d` to `path` by its extension; a failed write leaves any previous file whole. A JWC
// file takes its drawing time and temporary points from `jwc` (zeros without one).
DrawingFileResult SaveDrawing(const QString& path, const Drawing& d, const TjwData* jwc = nullptr);

// Tells whether a path lies on a removable, network, CD-ROM or RAM-disk drive; tests replace it.
using RemovableDriveTest = std::function<bool(const QString& path)>;
RemovableDriveTest DefaultRemovableDriveTest();

// The name of the kept copy of `path` (its extension replaced by the kind's kept-copy extension),
// empty when the kind keeps none.
QString KeptCopyName(const QString& path);
// Before an overwrite: when the target exists on a fixed drive and its kind keeps a copy, the
// existing file is copied to the kept-copy name, replacing an earlier copy. Fails (and the save
// must not go on) when that copy cannot be made.
DrawingFileResult KeepCopy(const QString& path, const RemovableDriveTest& isRemovable);
// KeepCopy, then SaveDrawing.
DrawingFileResult SaveDrawingKeepingCopy(const QString& path, const Drawing& d, const RemovableDriveTest& isRemovable,
                                         const TjwData* jwc = nullptr);

}  // namespace kelvo
