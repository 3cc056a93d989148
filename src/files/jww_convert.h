// JWW drawings: the conversion between the records of a JWW file and a Drawing (reading, writing and
// the expansion of block inserts), and the file entry points that open and save a drawing.
#pragma once

#include "drawing/drawing.h"
#include "files/drawing_file.h"
#include "files/jww_records.h"
#include "settings/shared_records.h"

#include <QString>

#include <cstdint>

namespace kelvo {

// Half the sheet size of a JWW paper code (JwwPaperHalfSize): JWW measures from the sheet's centre,
// the drawing from its lower left corner.
struct JwwPaperOffset {
  double dx = 0;
  double dy = 0;
};
JwwPaperOffset JwwPaperHalfSize(uint32_t m_nZumen);

// How a conversion fills the drawing: the main drawing (Open) or a file-dialog preview (Open_view,
// which leaves out what lies on hidden layers and takes pen 0 from the file too).
enum class JwwOpenMode : uint8_t { Open, View };

// Limits of the block expansion: nesting deeper than kJwwMaxBlockDepth is not entered, and a file
// whose inserts would place more than kJwwMaxBlockEntities entities is refused.
inline constexpr int kJwwMaxBlockDepth = 32;
inline constexpr int64_t kJwwMaxBlockEntities = 4'000'000;

// Converts the records into `drawing` (TJww_OpSaobj.Open): empties its store, then sets paper,
// group scales, states, pens, text styles, comment and names and adds every supported entity
// through Filedata_add, block inserts expanded last. What the file does not set (pens when the
// option is off, text styles no text takes) stays as `drawing` had it. Invalid texts are then
// removed by Filedata_err_del with its message. Fails, with the reason, only when the block
// inserts would place more entities than kJwwMaxBlockEntities; `drawing` is then unusable.
DrawingFileResult JwwToDrawing(const JwwArchive& data, Drawing& drawing, const JwwOpenSettingsRec& options,
                               JwwOpenMode mode = JwwOpenMode::Open);

struct SaveLeftOut;

// Builds the records of a drawing (TJww_OpSaobj.Save): the header defaults, then paper, scales,
// states, pens, text styles, comment and names, and every line, point, arc and text. The JWW
// attributes the elements kept from a read (curve/group attribute, temporary points, line types
// beyond 1..9) are written back. What the file has no record for is counted into `leftOut`.
JwwArchive DrawingToJww(const Drawing& drawing, SaveLeftOut* leftOut = nullptr);

// Reads the JWW file `path` into `out`, which the caller passes as a fresh drawing (carrying the
// program's pens and text styles) and adopts only when the result is ok. The message names the file.
// The view mode serves previews.
DrawingFileResult ReadJwwDrawing(const QString& path, Drawing& out, JwwOpenMode mode = JwwOpenMode::Open);
// Writes `drawing` as the JWW file `path`, its lines, arcs and points converted batch by batch as
// the file is written; the previous file stays until the new one is complete. `notKept` of the result lists what the file could not hold, the texts
// whose colour a reopen with the current reading settings and text styles does not give back among them.
DrawingFileResult WriteJwwDrawing(const QString& path, const Drawing& drawing);

// The in-text style suffix as the writer reads it (ParseTextSizeSuffix): the text before "##" and
// the width, height and spacing in 0.1 mm, truncated; false when the string carries none.
struct TextSizeSuffix {
  QString text;
  int32_t width = 0, height = 0, spacing = 0;
};
bool ParseTextSizeSuffix(const QString& s, TextSizeSuffix& out);

}  // namespace kelvo
