// The printer renderers: lines, rectangles, points, texts and arcs put on a printer page through
// the world-to-printer mapping, each after testing whether its element reaches the print frame.
#pragma once

#include "drawing/drawing.h"
#include "platform/gui/gdi.h"
#include "render/print_mapping.h"
#include "text/text_layout.h"

#include <cstdint>

namespace kelvo {

// What every renderer draws with: the drawing (pens, text styles, free fonts, strings), the print
// frame and page geometry, the page's device context and the text layout engine.
// How the dashed figures find the places of their samples: each from its own sine and cosine, or
// (the same pixels, far quicker) from the first direction of a stretch of samples and the figure's
// axes turned by the steps.
enum class ArcSampling : uint8_t { Rotation, Exact };

struct PrintPage {
  const Drawing& drawing;
  const PrintMapping& map;
  DeviceContext& dc;
  TMoziViewobj& layout;
  ArcSampling arcSampling = ArcSampling::Rotation;
};

// A line of line type `_typ` between two world points in the frame's axes, when it reaches the
// frame box (an end inside, or crossing an edge); drawn whole, dashed by the print pitches. True
// when it reached the frame, also for a type that draws nothing.
bool SenTodPrint(PrintPage& page, double x1, double y1, double x2, double y2, uint8_t _typ);
// An axis-parallel rectangle with the current pen and brush, tested against the unturned frame
// corners (the metafile pass's).
void RectangledPrint(PrintPage& page, double X1, double Y1, double X2, double Y2);
// A point marker: a disc of printed radius `pen_ban` millimetres filled with `color`, when the
// point lies in the frame box (edges included). True when it did.
bool TendPrint(PrintPage& page, double X1, double Y1, uint32_t color, double pen_ban);

// One text element to print: base point and end point, angle, string index, 32 for vertical
// writing, text style, the colour the pass chose and the style's background colour.
struct PrintTextArgs {
  double X = 0, Y = 0, sX = 0, sY = 0, kakudo = 0;
  int32_t text = 0, yokotate = 0, M_NO = 0;
  uint32_t col = 0, Bcol = 0;
  bool kage_on = false;  // a shadow instead of the background band
};
// Prints the text character by character in its print face; false when it lies beside the frame
// (or its style or string does not exist).
bool MoziPrint(PrintPage& page, const PrintTextArgs& a);
// The same for the metafile pass, without a result.
void MoziPrint2(PrintPage& page, const PrintTextArgs& a);

// One circle, arc or ellipse: centre, radius along its own x axis, flattening, start and end
// angle (equal: the whole figure), tilt, line type.
struct PrintArcArgs {
  double X1 = 0, Y1 = 0, r = 0, henpei = 1, s_kaku = 0, e_kaku = 0, katamuki = 0;
  uint8_t typ = 1;
};
// A wide-pen figure: solid as one polyline, dashed as dots of the pen's width along the dashes.
// False when the figure's square misses the frame box.
bool Arcd2Print(PrintPage& page, const PrintArcArgs& a);
// A one-pixel figure: dashed as single pixels set in the pen's colour.
bool Arcd2PrintDot(PrintPage& page, const PrintArcArgs& a);
// The solid figure as one polyline of 101 points, without a visibility test; on a vector page as
// Bézier curves at the page's full resolution.
void ArcdPrint(PrintPage& page, const PrintArcArgs& a);

// The angle span of an arc: end - start when the end is larger, else end + 360 - start (360 for
// equal angles).
double ArcSpan(double s_kaku, double e_kaku);

}  // namespace kelvo
