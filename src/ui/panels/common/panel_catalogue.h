// The command panels the program has, by the main window's slot number (slot N holds the panel
// class TFrame(N + 1)): whether a slot's panel is built and how to create it.
#pragma once

#include "ui/panels/common/command_panel.h"

namespace kelvo {

// Number of panel slots (1..33; 0 is unused).
inline constexpr int kPanelSlots = 34;

// Whether the panel of `slot` exists in this program.
bool CommandPanelBuilt(int slot);

// A new panel of `slot` for `host`, or null when that panel is not built.
CommandPanel* MakeCommandPanel(int slot, PanelHost& host);

}  // namespace kelvo
