// The notifications the canvas posts to the open command panel after a step of a command (the
// first user message number plus 100 .. 122), named by what happened on the canvas.
#pragma once

#include <cstdint>

namespace kelvo::panel_note {

// A notification code; a plain enum so that it passes as the message number it is.
enum Code : int32_t {
  // One step was done: a point of a running sequence taken, or an element placed and committed.
  kStepDone = 1124,
  // A value was read or measured (an angle, a distance, an area step) and can be shown.
  kValueRead = 1125,
  // A text was set at the place of a picked text, or the text panel's edit was committed.
  kTextSet = 1126,
  // A running sequence was committed, or stepped back by one.
  kSequenceCommitted = 1127,
  // Posted by nothing; the move/copy panel accepts it and does nothing.
  kUnposted1128 = 1128,
  // The selection was taken into the copy buffer at its base point.
  kTakenIntoBuffer = 1129,
  // The selection, or the collection of a range-based command, changed.
  kRangeChanged = 1130,
  // The wheel was turned with Shift over the canvas.
  kShiftWheel = 1131,
  // Posted by nothing.
  kUnposted1132 = 1132,
  // The start point of a double line was given.
  kDoubleLineStarted = 1133,
  // A right click in the second text-read state.
  kRightClickRead = 1134,
  // The picks are complete (the range is fixed); the panel may execute its operation.
  kRangeFixed = 1135,
  // A boundary element, a boundary rectangle or a result point was given.
  kPointGiven = 1136,
  // The attributes of a picked element were read.
  kAttributesRead = 1137,
  // A mirrored copy or move, or the pick of a parallel-line range, was completed.
  kMirrorDone = 1138,
  // A drag gesture switched a mode of the command.
  kModeSwitched = 1139,
  // A command run ended.
  kRunEnded = 1140,
  // An undo or redo step was performed.
  kUndoDone = 1141,
  // The command went back to re-selection.
  kBackToSelection = 1142,
  // A step was done that the panel may take back.
  kStepToTakeBack = 1143,
  // A point was placed or picked.
  kPointPicked = 1144,
  // The string of a picked text was read into the command parameters.
  kTextRead = 1145,
  // A picture was added or moved.
  kPictureChanged = 1146,
};

}  // namespace kelvo::panel_note
