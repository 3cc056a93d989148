// The DXF reader TDXFin1: lines, circles, arcs, texts, points and polylines of a DXF text file
// into a drawing, block inserts and dimensions expanded into their entities, polyline bulges as
// arcs; DXF layers become groups and layers by their place in the layer table, named by the
// layers' names, the drawing's
// extent gives one scale for every group (a file of this program's own layout gives back its paper
// and scale), text sizes are mapped onto the text styles. The kinds it passes over are counted in
// the result's `notKept`.
#pragma once

#include "drawing/drawing.h"
#include "files/drawing_file.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

namespace kelvo {

// How a colour or line type of the file was taken: as it is, or changed into what the drawing
// has (a colour number without a pen of its own, a true colour, a line-type name the table lacks).
enum class DxfTaken : uint8_t { AsItIs, ColourNumber, TrueColour, LineType };

// One layer-table entry: pen colour, line type, place in the table and name (raw file bytes), and
// how its colour and line type were taken.
struct Rgaso {
  int32_t Gcol = 1;
  int32_t GTyp = 1;
  int32_t LayBan = 0;
  std::string_view GasoMei;
  DxfTaken GcolTaken = DxfTaken::AsItIs;
  DxfTaken GTypTaken = DxfTaken::AsItIs;
};

// One group code with its value line (trimmed at both ends), as a span of the file's bytes;
// `lead` counts the blanks the line began with, which a text keeps (with those it ends with).
struct DxfPair {
  int32_t code;
  uint32_t off;
  uint32_t len;
  uint32_t lead = 0;
};

// Reads one DXF file into a drawing.
class TDXFin1 {
 public:
  // Starts from the drawing's 61 text styles, every one free for the sizes the file brings.
  explicit TDXFin1(const TRRmoziretu2& _MoziRetu);

  // Reads the file's bytes into `out` (emptied first; its paper number kept unless the file is
  // of this program's own layout, which names its paper). Checks the whole file before changing
  // anything: on failure `out` is untouched and the message names `fileName`.
  DrawingFileResult Datain(const QByteArray& bytes, const QString& fileName, Drawing& out);

  double Ppapa_W = 0, Ppapa_H = 0;  // sheet size of the drawing's paper number
  int32_t TablesNo = -1;            // pair index of the TABLES section name, -1 without one
  int32_t TablesEndNo = 0;          // pair index of that section's ENDSEC
  TRRmoziretu2 MyMoziRetu{};        // working copy of the text styles

  // The text style for a text of width w and height h (mm): the first free style 1..60 takes the
  // size, a taken style of that size is reused, style 10 when all are taken by other sizes.
  uint8_t MoziBanFind(double w, double h);

 private:
  class Parser;
};

// Reads the DXF file `path` into `out`, a fresh drawing whose text styles and paper number the
// caller sets (the reader starts from those styles and leaves the sizes it met in them). On
// success the undo journal is empty; on failure `out` is untouched.
DrawingFileResult ReadDxfDrawing(const QString& path, Drawing& out);

}  // namespace kelvo
