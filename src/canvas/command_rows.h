// The rows a command registers in the handler table next to its handlers, so that the canvas
// core asks the table instead of knowing each command:
// - the hand-back row: a point-reading sub-mode (the midpoint of two points, the gesture's own
//   reads, a point carried onto a picked line) ends by writing its point into the pending points
//   of the command it interrupted, as that command's row says;
// - the drag-gesture rows: the offers a drag started in the command's state makes before the
//   common ones, and what an accepted offer of a target state does on release.
#pragma once

#include "canvas/canvas_types.h"

#include <functional>
#include <optional>

namespace kelvo {

class TcadBox;

// Who hands a read point back: the midpoint sub-mode, the gesture executor, the point-on-line
// sub-mode.
enum class HandBackSource { Midpoint, Gesture, OnLine };

// A read point on its way back, as the interrupted command's row sees it.
struct HandBack {
  HandBackSource source = HandBackSource::Gesture;
  Tpointdbl point;  // the constructed point
  Tpointdbl hit;    // the point the sub-mode read (Dhitten)
  double releaseX = 0, releaseY = 0;  // where the button went up
  bool midpoint = false, onLine = false, gesture = false;
  // The button of the read: the gesture's own read counts as right. The point-on-line sub-mode
  // tests no button except where a row names one, so `right` holds for it whatever the button.
  bool rightButton = false, leftButton = false, right = false;
  _Bswitch step = _off;  // the interrupted command's FB_Switch

  // Set by the row: the kind of the mark drawn at the new Dstart, -1 for none.
  int mark = -1;
  // Set by the row: where the point-on-line sub-mode marks the taken point (kind 1 unless said).
  enum class LineMarkAt { Dstart, Point, Dold };
  LineMarkAt lineMarkAt = LineMarkAt::Dstart;
  int lineMarkKind = 1;

  // X becomes the midpoint of X and the read point (midpoint sub-mode), else the constructed point.
  void Put(Tpointdbl& X) const {
    if (midpoint) X = {(X.x + hit.x) / 2, (X.y + hit.y) / 2};
    else X = point;
  }
};

// A hand-back row: writes the point into the interrupted state's pending points; true when it
// wrote (the state is then current again), false when the state takes no point at this step.
using HandBackRow = std::function<bool(TcadBox&, Sbuttontype, HandBack&)>;

// A point made by a point-construction tool of the main window (the point between two points,
// on a picked line, on a picked circle), on its way back to the command it interrupted.
struct GivenPoint {
  Tpointdbl point;    // the constructed point (DNold)
  Tpointdbl release;  // where the construction's last button went up
  TShiftState shift = 0;
};
// A given-point row: takes the point into the interrupted state's pending points and, at the
// state's last step, commits through the state's own handlers. A state without a row drops the
// point and stays at its step.
using GivenPointRow = std::function<void(TcadBox&, Sbuttontype, const GivenPoint&)>;

// The redraw row: what a state puts back after a full or area redraw, first the previews drawn
// before P_Switch is set (kept, in copy mode), then its XOR previews. One command owns a state's
// row, so that a preview cannot leak into another command's redraw.
struct RedrawRow {
  std::function<void(TcadBox&)> previews, xorPreviews;
  explicit operator bool() const { return previews || xorPreviews; }
};

// The cursor column of a state's row: the cursor number for the cross-line guide setting (0 off,
// 1 in ranges, 2 always) and the variant the starting action asked for (FcursorHan, which a rule
// may take up), -1 to keep the cursor shown. A state without one shows the plain cross (4 with the
// guide always on, else 0).
using CursorRow = std::function<int(TcadBox&, uint8_t guide)>;

// A drag being tracked, as the offer row of the state it started in sees it.
struct GestureDrag {
  Sbuttontype state = dtNo;  // the state the drag started in
  uint8_t sector = 0;        // direction sector 0..7 (Dra_ichi)
  int stage = 0;             // 0 past the first distance, 1 past the second
  bool left = false;         // a left drag (with or without Shift or Ctrl); else a right drag
  TShiftState shift = 0;     // the buttons and keys held
};
// Returns the tracker's answer when the row decides the drag (true: the move is the gesture's),
// nothing to leave the drag to the common offers.
using GestureOfferRow = std::function<std::optional<bool>(TcadBox&, const GestureDrag&)>;
// Carries out an accepted offer of the row's target state on release.
using GestureExecuteRow = std::function<void(TcadBox&, TShiftState)>;
// The offer row of a command that picks with the right button: its right drags to the right and
// down offer nothing, nor does a right drag up unless it is the undo past the second distance.
std::optional<bool> RightPickGestureOffer(TcadBox& box, const GestureDrag& drag);
// The offer row of a command that confirms what it has gathered by a left drag up: the offer
// " 確定 " of `target`, whose execute row carries the confirmation out.
std::optional<bool> ConfirmUpGestureOffer(TcadBox& box, const GestureDrag& drag, Sbuttontype target);
// The common text-entry offer (a left drag up from any state) accepted: asks for the text command.
void CommonTextEntry(TcadBox& box, TShiftState shift);

class HandlerTable;
// The rows the canvas binds at construction (hand_back_rows.cpp), for the states whose command
// modules do not register their own: hand-back rows and given-point rows.
void RegisterCoreHandBackRows(HandlerTable& table);
// The drag-gesture rows the canvas binds at construction (gesture_rows.cpp): the common text
// entry, and the rows of the dimension, measurement, hatch and area states whose command
// modules are not built yet.
void RegisterCoreGestureRows(HandlerTable& table);
// The cursor rows of the command states.
void RegisterCoreCursorRows(HandlerTable& table);

}  // namespace kelvo
