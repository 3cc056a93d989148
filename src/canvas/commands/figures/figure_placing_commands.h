// The commands that place the figure generator's figures: member sections, fittings, marks and
// batch dimensions at a point or along a line (dtBuzaikotei, dtBuzaikotei2), line symbols
// (dtSenkigo1), arrowheads (dtYazirusikotei), the shape panel's range selection (dtTateguHani)
// and the fitting figure of a fittings form's own canvas.
#pragma once

#include "calc_objects/figures/figure_generator.h"
#include "canvas/cad_box.h"
#include "settings/program_settings.h"

#include <cstdint>

namespace kelvo {

void RegisterFigurePlacingCommands(HandlerTable& table);

// The values the placing commands of `box` compute their figures with, held by the canvas from one
// placement to the next; a compute reads no settings. The panels and forms set them as the user
// enters them (the settings only keep what the panels remember for their next opening); the first
// use starts from the saved settings. What a compute changes (the fitting's rebuild flag, depth
// and frame width, the line symbol's angle and flag) is kept here, and the panels show it from
// here.
FigureSettings& PlacingSettings(TcadBox& box);
// Hands the dimension and point panels' options as the settings hold them (the arrows' flip, the
// batch dimensions' options and order, the dimension settings) to the placing commands of `box`:
// those panels call it as they start a placement and after each change of an option.
void HandOverPanelOptions(TcadBox& box);
// Gives the placing commands of `box` the record `part` as a panel remembers it (`remembered`),
// keeping what their computes changed there, which the remembered record does not follow.
template <class Record>
void HandOverRemembered(TcadBox& box, Record FigureSettings::*part, const Record& remembered) {
  FigureSettings& placing = PlacingSettings(box);
  const FigureSettings computed = placing;
  placing.*part = remembered;
  KeepFigureChanges(placing, computed);
}
// Sets a placing value with `set` (a call on one record) in the record `part` of the values the
// placing commands of `box` use, and in the settings record `kept` that remembers it for the
// panels' and forms' next opening.
template <class Record, class Set>
void SetPlacingRecord(TcadBox& box, Record FigureSettings::*part, Record ProgramSettings::*kept, const Set& set) {
  set(PlacingSettings(box).*part);
  set(settings().*kept);
}
// SetPlacingRecord for the fitting marks' and the definition fittings' values (RFirstData5).
template <class Set>
void SetPlacingMarks(TcadBox& box, const Set& set) {
  SetPlacingRecord(box, &FigureSettings::RFirstData5, &ProgramSettings::RFirstData5, set);
}
// Sets the base-point position (0..8) of the figures `box` places, and keeps it in the settings
// for the panels' next opening.
void SetPlacingBasePoint(TcadBox& box, uint8_t position);
// The cancel of the placing states (shared with the polygon commands): erases the preview on the
// screen with the pen it was drawn with, clears the steps and frees the generator.
void FigurePlacingEsc(TcadBox& box);
// Whether the state is one of the placing states this file handles.
bool IsFigurePlacingState(Sbuttontype state);

// Places the current figure at every division point of the segment from (sx, sy) to (ex, ey)
// (division by count or pitch as the command parameters say), turned with the segment when
// SenKaku_Han is set; all figures form one undo step. Nothing is drawn: the caller redraws.
void PlaceMembersAlongLine(TcadBox& box, double sx, double sy, double ex, double ey);

// The fitting figure of kind `_BuzaiTyp` alone, centred on the sheet at scale `_scale`: the
// canvas's drawing is emptied first and the figure committed and drawn. Only a canvas marked
// FigureScratch (a fittings form's preview) is touched; false, and nothing done, on any other.
bool BuzaiTategukei(TcadBox& box, uint8_t _BuzaiTyp, double _scale);

}  // namespace kelvo
