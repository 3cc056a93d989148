// The native drawing file and a Drawing: reading a file into a fresh drawing (main open, viewer
// read), writing a drawing (save, backup) and copying one drawing into another through the file
// image, with the open options and the program-wide records the file carries.
#pragma once

#include "drawing/drawing.h"
#include "files/drawing_file.h"
#include "files/native_archive.h"
#include "settings/shared_records.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kelvo {

// The paper divisor D of the picture units: a length L in millimetres is stored as L * 678 / D
// (the paper's long side; A2 for a code without a paper).
double NativePictureDivisor(uint8_t paperNo);

// How a read takes a file.
struct NativeReadOptions {
  NativeOpenSettingsRec open;  // which of the file's look values replace the drawing's own
  uint8_t readMode = 0;        // 0 every element; 1 only elements on layers whose state is not 0
  bool jpgToBmp = false;       // keep JPEG pictures as bitmaps
  bool takeComment = true;     // the file's comment becomes the drawing's
  QString pictureFolder;       // where pictures are looked for first; empty: the file's own folder
  FillTexturePaths textures;   // the texture paths taken by old files, which hold none
  // The main window's options: mode 0, the open options, JPEG flag and textures of the settings.
  static NativeReadOptions Main(bool jpgToBmp);
  // A viewer's (file dialog preview, text editor view): mode 1, no JPEG conversion.
  static NativeReadOptions View();
};

// The program-wide records a native file carries beside the drawing.
struct NativeProgramRecords {
  DimensionSettingsRec dimension;
  CommandSettingsRec command;          // only its first 280 bytes are stored, never read back
  OutlineTextSettingsRec outlineText;  // stored, never read back
  std::optional<PanelStateRec> panelState;      // files of version 1.01 or lower
  std::optional<FillTexturePaths> fillTextures;  // files of the current layout
  // The records in force, to be written.
  static NativeProgramRecords FromSettings();
  // Puts what a read carried into the settings in force.
  void ApplyToSettings() const;
};

// The outcome of a read: the result, the records the file carried and its signature.
struct NativeFileRead {
  DrawingFileResult result;
  NativeProgramRecords records;
  QString QzFileHan;  // the signature found in the file
  double version = 0;
};

// Reads a native file's bytes into `out`. `out` should be a fresh drawing holding the configured
// look (text styles, pens, screen colour): the file replaces those values only where the open
// options allow; its store is emptied first. On failure `out` is unusable and must be dropped;
// the caller's own drawing is never touched. Program-wide records are returned, not applied.
NativeFileRead ReadNativeDrawing(const QByteArray& bytes, const QString& fileName, Drawing& out,
                                 const NativeReadOptions& options);
// The same on a named file (regular files only).
NativeFileRead ReadNativeDrawingFile(const QString& fileName, Drawing& out, const NativeReadOptions& options);

// The bytes of a drawing's file in the current layout, with the given records and comment.
NativeEncodeResult EncodeNativeDrawing(const Drawing& d, const NativeProgramRecords& records, const QString& comment);

// The main window's open: reads `fileName` into `out` and, only on success, puts the file's
// program-wide records into the settings in force.
DrawingFileResult Qz_Open(const QString& fileName, Drawing& out, bool jpgToBmp = false);
// A viewer's read: layers of state 0 are not loaded and nothing program-wide changes.
DrawingFileResult Qz_Open_view(const QString& fileName, Drawing& out);
// Writes the drawing with the settings' records to `fileName` in one piece through a temporary
// file, so a failed write leaves any previous file whole.
DrawingFileResult Qz_save_bk(const QString& fileName, const Drawing& d);
// Copies `src` into the fresh drawing `dst` through the file image (a viewer of the current
// drawing): layers of state 0 are left out; dst keeps its comment; nothing program-wide changes.
DrawingFileResult Qz_save_open(const Drawing& src, Drawing& dst);

// The 2576 bytes of the layer-name record and back (CP932 short strings of 8 and 16 bytes).
std::array<uint8_t, kNativeLayerNameBytes> EncodeLayerNames(const LayerNames& names);
LayerNames DecodeLayerNames(const std::array<uint8_t, kNativeLayerNameBytes>& bytes);
// The names whole for the file's extension (256 layer names, then 16 group names) when one of them
// is longer than that record holds, else an empty list; and such a list back.
QStringList WholeLayerNames(const LayerNames& names);
LayerNames WholeLayerNames(const QStringList& all);

// Largest native file read (the format has no limit; this keeps a damaged name from filling memory).
inline constexpr int64_t kNativeMaxFileBytes = int64_t{2} << 30;

}  // namespace kelvo
