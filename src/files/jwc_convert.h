// JWC files and the Drawing: the records of a JwcArchive turned into a drawing (header values,
// elements, pictures, paper, text sizes, scales, layer states, names, grid) and back, with the
// program-wide dimension settings exchanged, and the file-level entry points for open and save.
#pragma once

#include "files/drawing_file.h"
#include "files/jwc_archive.h"
#include "files/save_left_out.h"

#include "drawing/drawing.h"
#include "settings/shared_records.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace kelvo {

// Largest JWC file read.
inline constexpr int64_t kMaxJwcFileBytes = 512LL * 1024 * 1024;
// Units across the paper's long side that this program writes, and those a file with 0 there means.
inline constexpr int kJwcWindowHaba = 518;
inline constexpr int kJwcWindowHabaZero = 678;

// The JWC component's own state (TjwData): what a JWC file holds that the drawing does not, kept
// from the last file read through it and written into the next file saved through it.
struct TjwData {
  int32_t sakuzu_time = 0;  // drawing time of the last file read
  std::array<float, kJwcTempPoints> kaso_x{}, kaso_y{};
  std::array<uint8_t, kJwcTempPoints> kaso_lay{};
};

// How a JWC file is read into a drawing.
struct JwcReadOptions {
  bool jpgtobmp = false;  // JPEG pictures kept as bitmaps
  // A preview (Sen_SenAddview): lines, arcs and points of hidden layers are left out, arc line
  // types outside 1..9 are kept (the store then drops the arc), texts of unknown kind take style 2;
  // no message is shown.
  bool view = false;
  // A file-dialog preview with the main reading rules: no message is shown.
  bool preview = false;
};

// The settings the writer takes from the settings record.
struct JwcWriteOptions {
  bool hozyosen_del = false;  // leave out lines and arcs of line type 9
  // Pen numbers of the text kinds 1..10 at 1..10 (entry 0 unused; the file repeats entry 1 there).
  std::array<uint8_t, kJwcTextEntries> jww_Mozi_PenNo{1, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
  std::array<uint8_t, 4> PenBan{6, 6, 6, 6};  // the pens written for pens 7, 8, 9 and 10 (Pen7_Ban..Pen10_Ban)
  // The colours of the text kinds 1..10 at 1..10 in a drawing opened from the file: the file holds
  // none, the program's text styles give them. A text of another colour loses it.
  std::array<uint32_t, kJwcTextEntries> readTextColours = [] {
    std::array<uint32_t, kJwcTextEntries> c{};
    c.fill(Rmoziretu2{}.col);
    return c;
  }();
};

struct ProgramSettings;
// The writer's options as the settings hold them: "hozyosen_del" and "Mozi_PenNo.n" of the drawing
// settings, the pens of "Pen7_Ban".."Pen10_Ban" of the dimension settings, the text colours of the
// configured text styles.
JwcWriteOptions JwcWriteOptionsFrom(const ProgramSettings& s);

// Offsets in DimensionSettingsRec of the values a JWC file exchanges.
namespace jwc_dimension {
inline constexpr size_t savegamenvew_bai = 65;  // the view-memory zoom, 1 after a read
inline constexpr size_t subugamen = 69;         // fifteen float32: five views of x, y, zoom
inline constexpr size_t exchanged = 129;        // the record's leading bytes a file carries
}  // namespace jwc_dimension

// Turns the records into `out` (Heder_yomu's conversions, Str_setei, then Sen_SenAdd or
// Sen_SenAddview): elements, pictures (looked for beside the file in `folder`), paper, write group
// and layer, text sizes, scales, layer states, names, comment and grid. A group whose flags are no
// known pair keeps the state `out` held. `dimension` and `component` receive the file's values.
void JwcToDrawing(const JwcArchive& a, const QString& folder, const JwcReadOptions& options, Drawing& out,
                  DimensionSettingsRec& dimension, TjwData& component);

// The records of a drawing (Str_Savesetei and Data_make), and what they could not hold: elements
// (pens without a JWC pen, auxiliary lines left out, kinds and values the format cannot hold), pen
// colours written as another pen, text styles beyond 1..10, names and comment cut to their fields,
// and the JWW attributes (temporary points, curve attributes, JWW line types).
struct JwcFromDrawing {
  JwcArchive archive;
  SaveLeftOut leftOut;
};
JwcFromDrawing DrawingToJwc(const Drawing& d, const DimensionSettingsRec& dimension, const TjwData& component,
                            const JwcWriteOptions& options);

// The size in bytes of the text pool a save of `d` writes: its texts and its picture references.
int64_t JwcPoolSize(const Drawing& d);
// The save check: false with the message when the pool would exceed kJwcPoolLimit.
DrawingFileResult jwcsave_check(const Drawing& d);

// A JWC read's result and the file's dimension values: its first jwc_dimension::exchanged bytes
// (the rest of the record at its defaults). The reader changes no program-wide settings; the
// program's open applies the values with ApplyDimension, a preview leaves them.
struct JwcDrawingRead : DrawingFileResult {
  DimensionSettingsRec dimension;
  // Puts the file's dimension values into `to`, leaving the bytes a file does not carry.
  void ApplyDimension(DimensionSettingsRec& to) const;
};

// Opens `path` into `out`, a fresh drawing the caller adopts only on success. On success
// `component`, when given, keeps the file's drawing time and temporary points, and the result
// holds the file's dimension values. A paper code without a JWC paper shows its message once and
// is read as 5A. On failure nothing outside `out` changed.
JwcDrawingRead jwcopen(const QString& path, Drawing& out, const JwcReadOptions& options = {},
                    TjwData* component = nullptr);

// Saves `d` as a JWC file: the save check first, then the whole file built in memory and written
// atomically. The dimension settings are the program-wide ones; `component`, when given, supplies the
// drawing time and temporary points. On success `notKept` lists what the file could not hold.
DrawingFileResult jwcsave(const QString& path, const Drawing& d, const JwcWriteOptions& options = {},
                          const TjwData* component = nullptr);

}  // namespace kelvo
