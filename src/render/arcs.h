// Arcs, circles and ellipses on the screen: polygons whose chord count follows the figure's size
// on the screen, view windows for very large figures, dash patterns laid pixel by pixel around
// the curve, and small whole circles handed to the device's ellipse.
#pragma once

#include "render/render_context.h"

#include <QPoint>

#include <cstdint>
#include <utility>
#include <vector>

namespace kelvo {

// A circle, arc, ellipse or elliptic arc in world coordinates; equal angles are the whole figure.
struct ArcFigure {
  double X1 = 0, Y1 = 0;  // centre
  double r = 0;           // radius (first semi-axis)
  double henpei = 1;      // flattening: the second semi-axis is r * henpei
  double s_kaku = 0;      // start angle, degrees, in the figure's own frame
  double e_kaku = 0;      // end angle
  double katamuki = 0;    // tilt, degrees
};

// Which copy of the arc algorithm runs: the plain one with the tiny-figure test (Arcd), the
// abortable one of the component's own canvas (Arcdd), the antialiased one (Arcd2d) and the full
// redraw's antialiased one (fewer chords, its own whole-circle shortcut, strict view test).
enum class ArcCopy : uint8_t { Arcd, Arcdd, Arcd2d, RedrawD2D };

// Draws the figure with the line type in the pen the caller set.
void DrawArc(RenderContext& rc, const ArcFigure& f, uint8_t typ, ArcCopy copy);
// The figure's length on the screen in screen millimetres, a fifth added: what DrawArc chooses the
// number of its chords by.
double ArcScreenLength(const ArcFigure& f, double Fbairitu);
// Whether DrawArc may place the figure's chords from where the view lies (a figure long on the
// screen is drawn along the part that faces the view's centre). Otherwise its chords are the
// figure's own, and its pixels move with a view moved by whole pixels.
bool ArcChordsFollowView(const ArcFigure& f, double Fbairitu);
// Arcd on the plain context, Arcd2d on the antialiased one.
void Arcd(RenderContext& rc, const ArcFigure& f, uint8_t typ);
// For figures 1200 device pixels across and more, dashed types first get a solid pen and other
// types than 1..10 draw nothing (ArcdWideSolid; Arcd2dSolid on the antialiased context, which
// draws nothing below a radius of 1E-5 and otherwise sets the solid pen).
void ArcdWideSolid(RenderContext& rc, const ArcFigure& f, uint8_t typ);

// The whole-circle shortcut: a whole circle of type 1 or 2 with flattening exactly 1 as the
// device's ellipse (type 2 dotted, dashed on the antialiased context); false when not taken.
bool EllipseShortcut(RenderContext& rc, double X1, double Y1, double r, double henpei, double s_kaku,
                     double e_kaku, uint8_t typ);

// The cosines and sines of the chord points of a whole figure in `chords` chords (parameters
// i * 360 / chords degrees, i = 0..chords), found once per chord count and thread: whole circles
// and ellipses, the most common figures, then take no sine or cosine of their own. Each pair is
// what the chord points of a partial figure compute for their parameter.
const std::vector<std::pair<double, double>>& WholeFigureUnits(int chords);

// The chord ends of the figure as the arc drawers find them, with r its first semi-axis: the
// device pixels of the points at parameters s_kaku + i * sweep / G degrees (i = 0..G; for a
// `whole` figure i * 360 / G from the table below), and in `near` whether each lies strictly
// within m world units around the view's box. `fast` as RenderContext::fastChords.
void ChordEnds(const ArcFigure& f, double r, double sweep, int G, bool whole, const ViewTransform& view, double m,
               bool fast, QPoint* points, char* near);

// The sine and cosine of w radians (|w| up to 16) by polynomials, within kChordTrigError of the
// true values: several times faster than the library's, for the chords of partial figures, whose
// pixels are then checked against where the library's values would put them (see
// RenderContext::fastChords).
void ChordSinCos(double w, double& s, double& c);
inline constexpr double kChordTrigError = 1e-15;

// The parametric angle of the direction theta (degrees, tilt removed) on an ellipse of the
// flattening, exact along the axes.
double ParamAngleOfDirection(double theta, double henpei);

}  // namespace kelvo
