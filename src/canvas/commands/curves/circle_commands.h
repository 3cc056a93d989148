// The circle commands: the free circle or ellipse (dtEnFree), the arc by centre, start and end
// (dtEnko), the semicircle (dthanEn), the arc through three points (dtEn3ten), the fixed circle
// (dtEnKotei) and the fixed-radius arc (dtEnkoKotei), with the cancel step they share.
#pragma once

#include "canvas/cad_box.h"

namespace kelvo {

// A circle, arc or ellipse as the commands draw and commit it.
struct CircleShape {
  double x = 0, y = 0, r = 0, henpei = 1, s_kaku = 0, e_kaku = 0, katamuki = 0;
};

// The radius for which the ellipse centred on c with the flattening and tilt passes through p.
double EllipseRadiusThrough(const Tpointdbl& c, const Tpointdbl& p, double henpei, double katamuki);

// The arc of the direction-following commands from the start direction to the direction a:
// counter-clockwise from the start when ccw, else from a to the start.
CircleShape DirectedArc(const Tpointdbl& centre, double r, double henpei, double katamuki, double start, double a,
                        bool ccw);

// Draws the angle measurement's arc (SunPo.Enc_za, En_r, En_f_kaku, En_e_kaku) in XOR with the
// background colour xor 0xFF, line type 1; a second call erases it.
void DrawAngleArc(TcadBox& box);

// Shows the circle preview in XOR with the pen colour (before the XOR) and line type, and keeps
// what it drew; HideCirclePreview draws exactly that once more while it is shown.
// The release of the three-step commands of `state`: the first two steps advance (the second
// with no preview shown yet); true in the third, whose release commits.
bool ThirdStepRelease(TcadBox& box, Sbuttontype state);
void ShowCirclePreview(TcadBox& box, const CircleShape& f, uint8_t typ, uint8_t col);
// The same with the XOR pen's colour given as it is drawn (already through XorColor).
void ShowCirclePreviewXor(TcadBox& box, const CircleShape& f, uint8_t typ, uint32_t xorColour);
void HideCirclePreview(TcadBox& box);

// Draws the fixed-circle preview again at Dold with the remembered size, in the selection
// colour and line type 1, and counts it as shown.
void Enkotei_Saisakuga(TcadBox& box);

void RegisterCircleCommands(HandlerTable& table);

}  // namespace kelvo
