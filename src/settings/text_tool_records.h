// The command-panel records the text tools read: the panels' rotation and upright-copy switches
// and the tidying panel's fixed text sizes. Held in the one settings object; everything starts at 0.
#pragma once

#include <cstdint>

namespace kelvo {

// Options the command panels set for the tools they call.
struct PanelSettingsRec {
  // Copied texts read upright: inverted by the upright buttons before the copy buffer's texts turn.
  uint8_t CopyTextUpright = 0;
  // Rotation of the tidying panel: 0 +90, 1 +180, 2 -90 degrees, 3 all to 0, 4 all to 90; 5 frames.
  uint8_t TextRotateMode = 0;
};

// The tidying panel's fixed text sizes, written into a text's "##" size suffix.
struct TextToolSettingsRec {
  uint16_t FixWidth = 0;    // character width, 0.1 mm (0: the style's)
  uint16_t FixHeight = 0;   // character height, 0.1 mm (0: the style's)
  uint16_t FixSpacing = 0;  // spacing, 0.1 mm (0: the style's)
  uint8_t FixWeight = 0;    // weight 1..9 (0: the style's)
  uint8_t FixItalic = 0;    // 1 italic (0: the style's)
  uint8_t FixFont = 0;      // individual font 1..5 (0: the style's font)
};

}  // namespace kelvo
