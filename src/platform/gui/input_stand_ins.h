// Stand-ins for synthesised input: a mouse click at the pointer, and closing the input method
// before a dialog that takes typed text.
#pragma once

#include <Qt>

namespace kelvo {

// Sends a press and a release of `button` to the widget under the pointer, at the pointer's place.
// False when no widget of this program is there.
bool ClickAtPointer(Qt::MouseButton button);

// Closes the input method's composition and panel, so that typing starts in direct input.
void CloseInputMethod();

}  // namespace kelvo
