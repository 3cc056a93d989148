// The area and coordinate measurement (dtSokuteiMen) with its formatting, overlay, step back and
// cancel; writing its centroid or coordinates into the drawing, its vertex lists for the
// clipboard, and the placement of the result text (dtSokuteiKeka).
#pragma once

#include "canvas/cad_box.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace kelvo {

class TSokuteiMenobj;

// Binds the handlers of both states, the panel's operations by name ("SokuteiTaniHenkan",
// "SokuteiMenBack", "SokuteizusinKakutei", "Sokuteiza_hozon"), the measured vertices hook and the
// overlay's return after a full redraw.
void RegisterMeasurementCommands(TcadBox& box);

// The measurement the canvas holds, or null.
TSokuteiMenobj* MeasurementOf(const TcadBox& box);

// v rounded to `decimals` by the rounding kind (0 cut off, 1 round up by 0.99 of the last kept
// decimal, anything else unchanged for the fixed-point format to round), truncating in double so
// that no value overflows; a truncated zero is +0.
double SokuteiRound(double v, int decimals, uint8_t marume);

// Formats the held measurement into SunPo.MoziRetu (with unit) and SunPo.MoziRetu_a (the number).
void SokuteiTaniHenkan(TcadBox& box);
// Draws the picked outline (SokuteiType 0, 1, 2, 4, 5) or the coordinate labels (3) in copy mode
// in the selection colour; only in dtSokuteiMen with a measurement.
void RedrawSokuteiMenOverlay(TcadBox& box);
// Removes the last vertex or arc side (not the only vertex), reformats, repaints and notifies.
void SokuteiMenBack(TcadBox& box);
// Cancels the measurement: the object is freed, the drawing redrawn and the step reset.
void SokuteiMen_esc(TcadBox& box);
// The end point of `text` written from (x, y) at `angle` in the current text style, its "##" size
// suffix applied; sets Mozid.
void LabelEndPoint(TcadBox& box, const QString& text, double& ex, double& ey, double angle, double x, double y);

// Writes the first vertex and the centroid as points and SunPo.MoziRetu at the centroid: one step.
void SokuteizusinKakutei(TcadBox& box);
// Writes one coordinate label per vertex as a text: one step.
void Sokuteiza_hozon(TcadBox& box);
// Appends the running lengths (kyoridata_han) or the vertex coordinates in metres; only in
// dtSokuteiMen with a measurement.
void SokuteiMenzatoru(TcadBox& box, QStringList& Mystr, bool kyoridata_han);
// Appends the numbered vertex lines in centimetres (z_zahyo 999: relative and flat); `_typ` unused.
void SokuteiMenzatoru2(TcadBox& box, QStringList& Mystr, uint8_t _typ, double z_zahyo, int32_t _NO);

}  // namespace kelvo
