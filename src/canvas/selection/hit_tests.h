// Hit tests at a point: the line, arc or text of the display set nearest to a click within an
// aperture of 4 screen millimetres, for the editing and construction commands, optionally
// highlighted; and the deletion of an element found that way.
#pragma once

#include "canvas/cad_box.h"
#include "snap/element_pick.h"

#include <cstdint>

namespace kelvo {

// The aperture of a click in world millimetres: 4 millimetres on the screen at every zoom.
double PickAperture(const TcadBox& box);

// Marks a picked element selected and draws it in the selection colour, as the hit tests'
// highlight does.
void HighlightPick(TcadBox& box, Rdata& d);

// Kind 0 lines or arcs, 1 lines only, 2 arcs only, of any shown layer. On a hit Index is the
// element's index (highlighted when asked); on a miss -1. An empty store leaves Index alone.
bool HitEntityAt(TcadBox& box, int32_t& Index, bool Highlight, double X, double Y, uint8_t Kind);
// Lines, arcs and texts (near their base) of any shown layer; LineFilter applies the selection
// filter to lines. Never highlights.
bool HitAnyEntityAt(TcadBox& box, int32_t& Index, bool LineFilter, double X, double Y);
// A line of an editable layer.
bool HitLineForChamfer(TcadBox& box, int32_t& Index, bool Highlight, double X, double Y);
// A line of an editable layer; Element is a copy with (x1, y1) the end nearer to the click (on a
// miss its kind is Drno).
bool HitLineForDeformCopy(TcadBox& box, int32_t& Index, Rdata& Element, double X, double Y, bool Highlight);
// A line or arc of an editable layer that passes the selection filter; marks it selected on every
// hit and redraws a hit arc in any case.
bool HitLineForPartialErase(TcadBox& box, int32_t& Index, bool Highlight, double X, double Y);
// A line of an editable layer that passes the selection filter; SunPo.ZokuSeiData takes a copy
// with (x2, y2) the end nearer to the click.
bool HitLineForStretch(TcadBox& box, int32_t& Index, bool Highlight, double X, double Y);
// A line or arc of an editable layer: (X, Y) becomes its nearer end and Angle the direction
// pointing out of it there. A miss leaves them as they were.
bool HitLineOrArcForArrow(TcadBox& box, double& X, double& Y, double& Angle, bool Highlight);
// Deletes an element found by a hit test as a step of its own (a line is painted out first).
// An index that has gone stale (outside the store, or no longer an element a hit test returns)
// does nothing at all, not even clearing the journal. expectedKind (a ZuDrawType) narrows the
// kinds taken to the one the caller picked; -1 takes lines, arcs, texts and points.
void DeleteHitEntity(TcadBox& box, int32_t Index, int expectedKind = -1);

}  // namespace kelvo
