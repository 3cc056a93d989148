// The main window's actions: for each its name, place in the action list, command number,
// caption, designed shortcut and tool-bar button, and for a command action the panel it opens
// with the variations of the opening sequence. Also the tool bar's order.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <span>

namespace kelvo {

// Variations of the panel opening sequence (close, layer, cancel, focus).
enum ActionFlags : uint8_t {
  kNoLayer = 1,      // the command's write group and layer are not applied
  kNoCancel = 2,     // the running canvas operation goes on (a selection is handed over)
  kNoFocus = 4,      // the canvas does not take the focus
  kFocusFirst = 8,   // the canvas takes the focus before the cancel
  kCancelFirst = 16  // cancel before close and layer (with kFocusFirst: focus, cancel, close, layer)
};

// One action of the action list.
struct ActionSpec {
  int number;             // N of ActionN
  int position;           // place in the action list (order of Esc and the key settings)
  int tag;                // command number; 0 none
  const char16_t* caption;
  const char* keys;       // the designed shortcut ("L", "CTRL+D", "F3"); empty for none
  bool toolBar;           // a button on the tool bar
  const char16_t* toolCaption;  // the button's own caption; empty when it shows the caption
  int slot;               // panel slot the action opens (slot N holds TFrame(N + 1)); 0 none
  uint8_t flags;          // ActionFlags
  int checks;             // action checked instead of this one; 0 itself, -1 none
  int cursor;             // the canvas's cursor kind after the panel is created; -1 unchanged
};

inline constexpr int kActionCount = 97;

// The 97 actions, Action1 first.
std::span<const ActionSpec> ActionTable();
// The action `number` (1..97).
const ActionSpec& ActionSpecOf(int number);
// The tool bar's buttons, two per row (left, right), as action numbers.
std::span<const int> ToolBarOrder();
// "ActionN".
QString ActionName(int number);

}  // namespace kelvo
