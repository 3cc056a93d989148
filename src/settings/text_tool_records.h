// The command-panel switches the text tools read: the upright-copy switch and the tidying panel's
// sub-mode. Held in the one settings object.
#pragma once

#include <cstdint>

namespace kelvo {

// Options the command panels set for the tools they call.
struct PanelSettingsRec {
  // Copied texts read upright: inverted by the upright buttons before the copy buffer's texts turn.
  uint8_t CopyTextUpright = 0;
  // The tidying panel's sub-mode, one byte whose meaning depends on the panel's mode; the text
  // rotation reads it as 0 +90, 1 +180, 2 -90 degrees, 3 all to 0, 4 all to 90; 5 frames.
  uint8_t TidySubMode = 1;
};

}  // namespace kelvo
