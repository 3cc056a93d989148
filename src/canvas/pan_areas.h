// What a pan that reuses its picture draws again: the entries of its areas, found from the window
// the display set answers, and the record of what the last such pan drew.
#pragma once

#include "canvas/area_display_set.h"

#include <QRect>

#include <array>
#include <span>
#include <vector>

namespace kelvo {

// The elements of either view's display set that a pan finds near the sides it moved, from one
// search of the grid's cells over `region` (a world rectangle along a pair of sides, the old one
// and the new one, widened by what the bands and the areas drawn again there reach): ascending,
// each with its box and which views' sets hold it, so that the bands and the areas inside the
// region read them in order rather than each searching the grid and fetching the boxes again.
struct PanStrip {
  AreaBox region;
  std::vector<int32_t> elements;
  std::vector<ElementBox> boxes;
  std::vector<uint8_t> sets;  // bit 0: the old view's set holds the element, bit 1: the new view's
};
// The strip over `region`, from the tables' marks of both views; false (the strip left empty) when
// the marks are not known or the grid cannot answer.
bool PanStripOf(const PanBandTables& tables, const AreaBox& region, PanStrip& out);
// Whether the rectangle [xlo, xhi] x [ylo, yhi] lies inside the strip's region.
bool PanStripHolds(const PanStrip& strip, double xlo, double ylo, double xhi, double yhi);
// PanBandElements along a side that moved (not `kept`), from the strip: the same elements,
// appended ascending; false when the band does not lie inside the strip's region or is not finite.
bool StripBandElements(const PanBandTables& tables, const PanStrip& strip, double xlo, double ylo, double xhi,
                       double yhi, std::vector<int32_t>& out);

// AreasDisplayEntries for a display set that the caller has just made the window query's answer
// for `window` ({left_x, left_y, Right_x, Right_y, zoom}; made so here when it is not): the same
// entries in the same order, an element's place in the set following from its box and the window
// rather than from a search of the set, so that a strip of tens of thousands of elements is found
// without a walk of the whole set. An area inside one of `strips` (made for this display set and
// the one before) is found from it.
void WindowAreasEntries(Tdrawinp& store, const TRRmoziretu2& styles, std::span<const AreaBox> areas,
                        const std::array<double, 5>& window, std::span<const PanStrip> strips,
                        std::vector<TRsakuga>& out);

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
