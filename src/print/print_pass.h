// The printing passes: one sheet of a one-, two- or four-sheet print frame, or one tile of a tiled
// frame, every printable element of the editable layers handed to its printer renderer in its
// print colour and width.
#pragma once

#include "drawing/drawing.h"
#include "platform/gui/gdi.h"
#include "render/print_mapping.h"
#include "text/text_layout.h"

#include <array>
#include <cstdint>
#include <functional>

namespace kelvo {

// A painter of the pictures or the colour fills of a page: the page's device context, the frame
// moved to the sheet being printed, and the part number of the sheet.
using PrintPainter = std::function<void(DeviceContext&, const PrintMapping&, uint8_t bun_No)>;

// What a pass takes beside the frame: the print width table and its selector, the shadow switch,
// the picture and fill painters (unset: nothing painted) and the text layout engine (its own
// when null).
struct PrintPassOptions {
  uint8_t Pw_NO = 0;                  // not 0: pen n prints ppen_w[n - 1] pixels wide
  std::array<uint8_t, 10> ppen_w{};   // print widths of pens 1..10
  bool kage_on = false;               // texts with a shadow instead of a band
  PrintPainter pictures;
  PrintPainter fills;
  TMoziViewobj* layout = nullptr;
  // The metafile copy of the print range: every line and arc at its pen's own width, rectangles
  // drawn (black, at their own corners), texts through MoziPrint2.
  bool metafile = false;
  // The elements drawn in one batch on the page, with their texts set from remembered pixels: the
  // same pixels, far quicker. False draws every figure and character afresh (for comparing the
  // two).
  bool quick = true;
};

// Prints part bun_No of the frame (0 the one-sheet frame, 1..2 of two sheets, 1..4 of four) onto
// the page. The mapping is the pass's own copy: moving it to the sheet changes no caller's frame.
void PrintDrawit(const Drawing& drawing, PrintMapping map, DeviceContext& dc, uint8_t bun_No,
                 const PrintPassOptions& options = {});
// Prints tile column ix (from 1, left to right) and row iy (from 1, top to bottom) of a tiled
// frame. True when no line, arc, text or point of the tile was printed.
bool PrintDrawit_misusitei(const Drawing& drawing, PrintMapping map, DeviceContext& dc, int ix, int iy,
                           const PrintPassOptions& options = {});

// The frame moved to part bun_No of a two- or four-sheet frame (parts 0 and 1 keep it).
void SelectPrintPart(PrintMapping& map, uint8_t bun_No);
// The frame moved to tile (ix, iy), counted from 1.
void SelectPrintTile(PrintMapping& map, int ix, int iy);

// The element lies on an editable layer (state 2), the only ones the passes print or copy.
bool EditableLayer(const Tdrawinp& store, const Rdata& d);

// The print colours: lines and arcs by the line rule, points by the point rule, for pen `col`.
uint32_t PrintLineColour(const PenTables& pens, uint8_t FPrintSenno, uint8_t col);
uint32_t PrintPointColour(const PenTables& pens, uint8_t col);
// The print width of pen `col`: from the print width table when one is chosen and the pen is one
// of its ten, else the pen's own width.
int32_t PrintPenWidth(const PenTables& pens, const PrintPassOptions& options, uint8_t col);

}  // namespace kelvo
