// The small figures of the load types beside the calculators' load grids: the member, the span
// L, the load with its symbols and the meaning of DATA1 and DATA2.
#pragma once

#include <QString>

#include <cstdint>

namespace kelvo {

class DeviceContext;

// The caption sets of the figures, which differ only in their spaces.
enum class LoadCaptionSet : uint8_t {
  CmqForms = 1,    // the C Mo Q form and the CMQ table form
  SteelBeam = 2,   // the steel beam calculator
  SteelStud = 3,   // the steel stud calculator (upright member, types 1 to 7)
};

// What DATA1 and DATA2 mean for a load type; empty for a type the set has no caption for.
struct LoadCaptions {
  QString data1;
  QString data2;
};
LoadCaptions LoadTypeCaptions(int32_t type, LoadCaptionSet set);

// The load type of an item of the beam calculators' type lists "1".."7", "10", "11", "12" and the
// blank item: 0 for the blank item, no selection (-1) or anything else.
int32_t LoadTypeOfListItem(int item);

// Draws the figure of load type `type` (1 to 7, 10, 11 and 12; any other draws nothing) for a
// horizontal member in a box `width` pixels wide, in black, texts in the context's current font.
// Every figure sets its own pen widths; the callers clear the box first.
void KazyuZu(DeviceContext& dc, int32_t type, int width, LoadCaptionSet set);

// The width to draw a horizontal member's figure at in a box of `width` x `height` pixels whose
// texts are `textHeight` pixels high: the box's width, or less when the figure, which grows with
// its width, would put its lowest caption below the box.
int KazyuZuFitWidth(int width, int height, int textHeight);

// The same for an upright member loaded from the left (types 1 to 7; any other draws nothing).
void KazyuZuTate(DeviceContext& dc, int32_t type, int width, LoadCaptionSet set);

}  // namespace kelvo
