// Drawing the records of the copy buffer at a placement: the XOR preview (outlines, text frames,
// its dash rules and early stops) and the painted result (own or selection colours, the current
// pen, the antialiased context), one record at a time.
#pragma once

#include "render/render_context.h"
#include "store/copy_placement.h"

#include <cstdint>

namespace kelvo {

// Which drawing a record belongs to: the preview being drawn, the preview being erased (the same
// strokes again), or the committed result.
enum class CopyDrawKind : uint8_t { PreviewDraw, PreviewErase, Result };

// The drawing's options beside the placement.
struct CopyRecordStyle {
  CopyDrawKind kind = CopyDrawKind::Result;
  uint8_t colourKind = 0;  // result: 1 draws lines, arcs and points in the selection colour
  bool Pen_colsyu = false;  // result: lines and arcs take the current pen's colour and type
  uint8_t FPencol = 1, FPentyp = 1;  // the current pen
  int32_t outline = 0;      // result: when not 0, lines and arcs of line type 9 are left out
};

// Draws one buffer record placed by `pl` with the pen mode the caller set (XOR for previews).
// Needs rc.drawing for pens, styles and the buffer's strings. Kinds without a placement, and
// records too small to see, draw nothing.
void DrawCopyRecord(RenderContext& rc, const CopyPlacement& pl, const Rdata& rec, const CopyRecordStyle& st);

// A typed segment of the buffer on the plain context, in device points: 102 and 103 with the
// dotted pen, 2..9 and 104..109 as dash patterns (nothing at 4 pixels or less), everything else
// one stroke. The stop tests follow the kind: the preview's draw ends the pattern on the middle
// button or Scroll Lock at any period, its erase and the result look for both buttons at the
// tenth period.
void CopyBufferTypedLine(RenderContext& rc, int x1, int y1, int x2, int y2, uint8_t typ, CopyDrawKind kind);

// Screen sizes below which records are not drawn (screen millimetres) and the zoom limits.
inline constexpr double kCopyMinLine = 0.8;        // lines, while zoomed below kCopyLineZoom
inline constexpr double kCopyLineZoom = 1.2;
inline constexpr uint16_t kCopyLineKeepTag = 64;   // lines tagged this or more are always drawn
inline constexpr double kCopyMinText = 0.4;        // text box diagonals
inline constexpr double kCopyMaxTextZoom = 90;     // text frames beyond this zoom are not drawn
inline constexpr double kCopyMinRadius = 0.4;      // arc radii
inline constexpr double kCopyMinPointZoom = 0.2;   // points below this zoom

}  // namespace kelvo
