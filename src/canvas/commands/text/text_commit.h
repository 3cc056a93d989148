// The operations through which the text commands add text elements: the pending text of the text
// command, a template element with a new string, and the end point of a text from its string.
#pragma once

#include "canvas/cad_box.h"

#include <QString>

#include <cstdint>

namespace kelvo {

// The length of a string as the text command measures it: the "##" override of the string in
// effect (sizes truncated to whole tenths), a surrogate pair one character, wide characters one
// advance, others half, spacing between characters; no correction for in-text codes.
struct PendingTextSize {
  double L = 0;      // length along the base line (mm)
  double Mozid = 0;  // frame height across it (mm)
  QString base;      // the string measured: without its override suffix when one is in effect
};
PendingTextSize MeasurePendingText(TcadBox& box, const QString& str, uint8_t style, int32_t y_t);

// The frame height of a text element: its style's height (width for vertical writing), or the
// overriding one of its "##" suffix, in whole tenths of a millimetre, times 0.1.
double TextFrameHeight(TcadBox& box, const Rdata& text, const QString& str);

// Adds the pending text of the text command (SunPo.MoziRetu over SunPo.M_HD, style FMozi_No, the
// write group and layer) to the store; PendingMoziAdd always opens an undo step,
// PendingMoziAddOpt only when openStep. An empty pending text adds nothing and opens no step.
void PendingMoziAdd(TcadBox& box, Tdrawinp& store);
void PendingMoziAddOpt(TcadBox& box, Tdrawinp& store, bool openStep);

// Adds a copy of the template text with the string `str` in the write group and in `layer` (the
// write layer when 0); flags cleared. An empty string, or a layer outside the table, adds nothing.
void MoziAddToLayer(TcadBox& box, const Rdata& tmpl, const QString& str, uint8_t layer, bool openStep,
                    Tdrawinp& store);
// Adds a copy of the template text with the string `str` in the template's own group and layer;
// flags cleared. An empty string, or a group or layer outside the tables, adds nothing.
void MoziAddRecord(TcadBox& box, const Rdata& tmpl, const QString& str, bool openStep, Tdrawinp& store);
// As MoziAddRecord into the canvas's store, then measures the added text's end point and asks for
// its screen area to be repainted.
void MoziAddAndRefresh(TcadBox& box, const Rdata& tmpl, const QString& str, bool openStep);
// Adds a copy of the template text (flags kept) with the string `str` to the canvas's store,
// starting at (x, y) when both are above -5000 (else at the template's start), its end measured
// from the string along the template's angle. Opens no undo step and leaves the display set
// alone: the caller opens the step first and rebuilds the display set afterwards. Sets Mozid.
void MoziAddFromTemplate(TcadBox& box, const Rdata& tmpl, const QString& str, double x, double y);

// Sets (x2, y2) to the end of `str` written from (x1, y1) towards the old (x2, y2) in the current
// style FMozi_No and direction SunPo.y_t, its "##" override applied; sets Mozid.
void MoziEndPointCalc(TcadBox& box, const QString& str, double& x1, double& y1, double& x2, double& y2);
// The same with the given style and direction (32 vertical), without overrides: every UTF-16
// unit is measured on its own (the high half of a surrogate pair wide), a "##" suffix included.
void MoziEndPointFromStyle(TcadBox& box, double& x1, double& y1, double& x2, double& y2, const QString& str,
                           uint8_t style, int32_t y_t);

}  // namespace kelvo
