// What a pan that reuses its picture draws again: the entries of its areas, found from the window
// the display set answers, and the record of what the last such pan drew.
#pragma once

#include "canvas/area_display_set.h"

#include <QRect>

#include <array>
#include <span>
#include <vector>

namespace kelvo {

// AreasDisplayEntries for a display set that the caller has just made the window query's answer
// for `window` ({left_x, left_y, Right_x, Right_y, zoom}; made so here when it is not): the same
// entries in the same order, an element's place in the set following from its box and the window
// rather than from a search of the set, so that a strip of tens of thousands of elements is found
// without a walk of the whole set.
void WindowAreasEntries(Tdrawinp& store, const TRRmoziretu2& styles, std::span<const AreaBox> areas,
                        const std::array<double, 5>& window, std::vector<TRsakuga>& out);

// The areas a pan that reused its picture drew again, and the display-set entries it drew in
// each, in drawing order: what a bench draws plainly beside it. Both are the pan's own working
// lists, kept from pan to pan, so that a pan copies nothing for a look afterwards.
struct PanRedrawn {
  std::vector<QRect> areas;
  std::vector<TRsakuga> entries;
  // The time the pan spent finding what to draw: making the new view's display set from the old
  // one, searching the bands along the sides, finding the areas' entries, gathering their records.
  struct Finding {
    double shift = 0, bands = 0, areas = 0, gather = 0;
  } seconds;
};

}  // namespace kelvo
