// The entries of the display set that an area repaint draws: those that can paint inside the area.
#pragma once

#include "drawing/drawing.h"
#include "store/element_store.h"

namespace kelvo {

// The entries of the store's display set, in their order, that can paint inside the world
// rectangle [xlo, xhi] x [ylo, yhi] (the area widened by the pixels a pen or a point mark puts
// beside an element's box): the lines, arcs and points whose boxes meet it, the texts whose
// characters can reach it (laid out in their `styles`), and every element of another kind.
void AreaDisplayEntries(Tdrawinp& store, const TRRmoziretu2& styles, double xlo, double ylo, double xhi, double yhi,
                        TRsakuga& out);

// The world box an element can paint in, beside the pixels a pen or a point mark adds: a line's
// ends, an arc's centre widened by its radius, a point, a text's ends widened as far as its
// characters reach in its style. False when that is not known (a text whose string holds codes,
// a missing string or style, a value that is not a finite number).
bool ElementPaintBox(const Tdrawinp& store, const TRRmoziretu2& styles, const Rdata& d, double box[4]);

}  // namespace kelvo
