// The entries of the display set that an area repaint draws: those that can paint inside the area.
#pragma once

#include "drawing/drawing.h"
#include "store/element_store.h"
#include "store/query_context.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace kelvo {

// The entries of the store's display set, in their order, that can paint inside the world
// rectangle [xlo, xhi] x [ylo, yhi] (the area widened by the pixels a pen or a point mark puts
// beside an element's box): the lines, arcs and points whose boxes meet it, the texts whose
// characters can reach it (laid out in their `styles`), and every element of another kind.
void AreaDisplayEntries(Tdrawinp& store, const TRRmoziretu2& styles, double xlo, double ylo, double xhi, double yhi,
                        TRsakuga& out);

// A world rectangle [xlo, xhi] x [ylo, yhi] that an area repaint searches.
struct AreaBox {
  double xlo = 0, ylo = 0, xhi = 0, yhi = 0;
};
// AreaDisplayEntries for each of `areas` at once, out[j] for areas[j]: the same entries in the same
// order. The areas near which lies a large share of the display set are found in one walk of it,
// each entry's box read once for all of them, rather than one walk each.
void AreasDisplayEntries(Tdrawinp& store, const TRRmoziretu2& styles, std::span<const AreaBox> areas,
                         std::vector<TRsakuga>& out);

// The world box an element can paint in, beside the pixels a pen or a point mark adds: a line's
// ends, an arc's centre widened by its radius, a point, a text's ends widened as far as its
// characters reach in its style. False when that is not known (a text whose string holds codes,
// a missing string or style, a value that is not a finite number).
bool ElementPaintBox(const Tdrawinp& store, const TRRmoziretu2& styles, const Rdata& d, double box[4]);

// What the band queries of one pan share, read once for the pan: the store's grid and boxes
// (valid while the elements do not change), the layer states as the window query reads them (a
// record outside the tables is hidden), each style's character size and room per character, and
// each class of texts' reach in the grid.
struct PanBandTables {
  const BoxGrid* grid = nullptr;
  const ElementBox* boxes = nullptr;
  const std::vector<Rdata>* records = nullptr;
  LayerStates states{RRead_Check{}};
  std::array<double, kTextStyles> sizes{}, steps{};
  std::array<double, BoxGrid::kClasses> classReach{};
  // The display sets' marks (Tdrawinp::DisplayMarks) of the old view and of the new one, when
  // known: an element's place in either set is read from them instead of tested against its window.
  const uint64_t* wasMarks = nullptr;
  const uint64_t* nowMarks = nullptr;
  // With both views' marks: the elements a band looks at, as the grid's search hands them over (the
  // others are dropped as its cells are read). Of the lines, arcs, points and the rest those either
  // set holds, of the texts those one set holds and the other does not (one both or neither hold is
  // drawn alike by both views).
  BoxGrid::Sieve sieve;
};
// The tables for the store's elements laid out in `styles`; false when the store's grid cannot
// answer (the caller then does without the pan).
bool PanBandTablesOf(Tdrawinp& store, const TRRmoziretu2& styles, PanBandTables& out);
// Sets the tables' marks of the old view and the new one (either may be null: not known) and,
// with both, the sieve made from them, kept on this thread until the next call.
void MarkPanBandTables(PanBandTables& tables, const uint64_t* wasMarks, const uint64_t* nowMarks);

// ElementPaintBox of element i of the tables' store, the same box, without reading a text's string
// where its element box counted its letters.
bool BandPaintBox(const PanBandTables& tables, const Tdrawinp& store, const TRRmoziretu2& styles, int32_t i,
                  double box[4]);

// The box element i's paint box lies in, from its element box `k` alone, wider by a float's
// rounding at most: a line's or a point's ends, a text's ends widened by the reach of the letters
// its box counted. False for every other element (BandPaintBox reads its record).
bool BoxedPaintBox(const PanBandTables& tables, const ElementBox& k, double box[4]);

// What a pan that moves the picture from the view `was` to the view `now` (at one scale) cannot
// carry by shifting, near the world rectangle [xlo, xhi] x [ylo, yhi] (a band along a side of
// either view): every element that either view's display set holds and that can paint inside it,
// as AreaDisplayEntries finds them in each set, but of the texts and points only those that one
// view takes and the other does not (one both take lies where the picture puts it). Along a
// side both views share (`kept`), only the arcs that may paint inside it: every other element
// there either lies near a side that moved, where that side's band finds it, or is taken and cut
// alike by both. Appends element indices, each once, in the order the grid's search hands them
// over (and with `outBoxes` their element boxes beside them): a caller that needs them in order
// sorts what it needs. False when the band is not finite or the grid cannot answer for it (the
// caller then does without the pan).
//
// With `half`, the rectangle is one half of a band cut across its length at a float, and of the
// elements found only those whose box's lower corner along the cut axis lies in this half (below
// the cut, or at or beyond it) are appended: the two halves together append the band's elements,
// each exactly once.
struct BandHalf {
  int along = 0;        // the axis cut across: 0 x, 1 y
  double cut = 0;       // a float: the halves' shared end
  bool beyond = false;  // the half at or beyond the cut
};
// Whether `half` holds the element of box k: its lower corner along the cut (a NaN one beyond it).
inline bool HalfHolds(const BandHalf& half, const ElementBox& k) {
  return (-double(k.side[2 + half.along]) < half.cut) != half.beyond;
}
bool PanBandElements(const PanBandTables& tables, const QueryContext& was, const QueryContext& now, double xlo,
                     double ylo, double xhi, double yhi, bool kept, std::vector<int32_t>& out,
                     std::vector<ElementBox>* outBoxes = nullptr, const BandHalf* half = nullptr);

}  // namespace kelvo
