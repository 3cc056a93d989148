// Line types: the type codes and the typed-line drawing on the plain and the antialiased device
// context and the printer: the period engine of straight lines, the per-pixel engine of arc chords and the print engine.
#pragma once

#include "drawing/drawing.h"
#include "render/render_context.h"

#include <array>
#include <cstdint>

namespace kelvo {

// Line type codes. Elements carry 1..9; previews pass 100 + n.
inline constexpr uint8_t kLineSolid = 1;
inline constexpr uint8_t kLineDotted = 9;
inline constexpr uint8_t kLineFloatSolid = 10;  // solid; one float line on the antialiased context
inline constexpr uint8_t kLinePreview = 100;

// Clips the world segment to the visible box, converts it and draws it with the line type
// (SenTos; on the antialiased context DrawTypedLineD2D).
void SenTos(RenderContext& rc, double x1, double y1, double x2, double y2, uint8_t typ);
// As SenTos after the visibility pre-test of ray parity and edge crossings (SenTos2,
// DrawTypedLineInView, DrawTypedLineD2D2).
void SenTos2(RenderContext& rc, double x1, double y1, double x2, double y2, uint8_t typ);
// MoveTo/LineTo of the converted ends: no clipping, no line type.
void SenTod(RenderContext& rc, double x1, double y1, double x2, double y2);
// The unbounded line through the two points across the whole view, with its own pen colour and
// width (solid pen style); ends at the given points when they coincide.
void SenToss2dd(RenderContext& rc, double x1, double y1, double x2, double y2, uint8_t typ, int32_t width,
                uint32_t color);
// The unbounded line through the two points cut by the unbounded lines of the view's sides (in
// the order y = bottom, y = top, x = left, x = right): the first two crossings become the ends;
// false, ends unchanged, when fewer than two are found.
bool ExtendAcrossView(const WorldBox& box, double& x1, double& y1, double& x2, double& y2);
// MoveTo, LineTo and TextOut at converted world points.
void MoveTod(RenderContext& rc, double x, double y);
void LineTod(RenderContext& rc, double x, double y);
void Textoutd(RenderContext& rc, double x, double y, const QString& text);

// Device-coordinate typed line: the set-up of the dash state and the period engine
// (DrawDashedLineGdi / DrawDashedLineD2D by the context's flavour).
void DrawDashedLine(RenderContext& rc, int x1, int y1, int x2, int y2, uint8_t typ);
// The period engine for types 2..9 with the dash state already set.
void DrawDashPeriods(RenderContext& rc, int x1, int y1, int x2, int y2, uint8_t typ);

// Sets the dash state for an arc of type 2..9 from the screen table (no doubling); false for
// other types.
bool SetArcDash(RenderContext& rc, uint8_t typ);
// Walks the pixels of one chord from its start to its end pixel, both included, and lays the
// dash pattern on them, carrying the counter over from the chord before.
void StepLinePixels(RenderContext& rc, int x1, int y1, int x2, int y2);
// The chords pts[i]-pts[i + 1] (i < G) of one arc through StepLinePixels, one after another;
// a chord whose near[i] is false is passed over with a MoveTo to its end. With `abortable` the
// stop test is made before each chord, and both buttons down end the walk.
void StepArcChords(RenderContext& rc, const QPoint* pts, const char* near, int G, bool abortable);
// The length of one period of the dash state's pattern, in device pixels.
double DashPeriod(const DashState& d, int typ);
// The per-pixel dash step at pixel (px, py) of the chord (x1, y1)-(x2, y2).
void StepDashPixel(RenderContext& rc, int px, int py, int x1, int y1, int x2, int y2);

// The print engine: types 1..8 with the print pitches in millimetres times pmm (printer pixels
// per millimetre); the pattern starts with a full dash and is cut at the end point.
void DrawDashedLinePrint(DeviceContext& dc, const PenTables& pens, double pmm, int x1, int y1, int x2, int y2,
                         uint8_t typ);

}  // namespace kelvo
