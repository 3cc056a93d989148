// Texts turned into outline lines: every selected text is replaced by the lines of its glyphs'
// flattened outlines, in one undo step.
#pragma once

#include "canvas/cad_box.h"
#include "canvas/path_capture.h"

#include <cstdint>

namespace kelvo {

// Device units per millimetre of paper at which the outlines are made.
inline constexpr double kOutlineUnitsPerMm = 32;

// Replaces every selected text of an editable layer by the outline lines of its laid-out
// characters, each line in the text's group and layer with the current line type and pen colour;
// deletes every other selected element of an editable layer too. One undo step; the copy buffer
// is used for the lines and left empty; the canvas is redrawn.
void Autoline_keiasn(TcadBox& box);

// The flattened outline path of `character` drawn at (0, 0) in the device context's font.
TPath CharacterPath(DeviceContext& dc, const QString& character);

// Walks the flattened path of one character: every line-to point makes the segment from the
// point before it, a closing point also the segment back to its figure's start. The flag is set
// for the character's first line-to segment; a closing segment passes the flag of the segment
// before it (set when it is the first).
template <typename Segment>
void WalkOutline(const TPath& path, Segment segment) {
  int32_t start = 0, made = 0;
  bool lastHan = true;
  for (int32_t k = 0; k < path.Count(); ++k) {
    const TPointInfo p = path.GetPoint(k);
    if (p.Figure == ptMoveTo) start = k;
    if (p.Figure == ptLineTo && k > 0) {
      lastHan = made == 0;
      segment(path.GetPoint(k - 1).Point, p.Point, lastHan);
      ++made;
    }
    if (p.CloseFigure) {
      if (made == 0) lastHan = true;
      segment(path.GetPoint(start).Point, p.Point, lastHan);
      ++made;
      start = k + 1;
    }
  }
}

// Adds the path segment (Xa1, Ya1)-(Xa2, Ya2) (device units, y down) of a character cell whose
// top-left corner lies at (_x1, _y1) to the copy buffer as a line with the given attributes;
// _seido is the units per millimetre; _Han (the first segment of a character) changes nothing: the
// buffer is no part of the drawing, so the undo journal stays. A segment shorter than 0.00001
// units adds nothing. _x2 and _y2 are not used.
void Mozi_SenAdd2(TcadBox& box, int32_t Xa1, int32_t Ya1, int32_t Xa2, int32_t Ya2, bool _Han, double _x1, double _y1,
                  double _x2, double _y2, double _seido, uint8_t _typ, uint8_t _col, uint8_t _glp, uint8_t _lay);
// The same for the text-to-line dialog: its text line lies _y1 below the origin, and the line
// takes the current line type, pen colour, write group and layer. _kyokuichi is not used.
void Mozi_SenAdd(TcadBox& box, int32_t Xa1, int32_t Ya1, int32_t Xa2, int32_t Ya2, bool _Han, uint8_t _kyokuichi,
                 double _x1, double _y1, double _seido);

}  // namespace kelvo
