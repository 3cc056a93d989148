// BoxGrid: a spatial index over the store's element boxes, so that a click or an area repaint
// reads the elements near a point or an area instead of every element in view.
#pragma once

#include "store/element_boxes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kelvo {

// The extent a grid of boxes covers, from a sample of their corners (the lists are reordered):
// the corners but the farthest half percent each way, so that a stray element far away does not
// coarsen every cell, and no narrower than a billionth of the coordinates (`least`), so that the
// rounding of a corner's cell stays far below a search's slack.
struct GridExtent {
  double x0 = 0, y0 = 0, w = 1, h = 1, least = 1e-9;
};
GridExtent SampledGridExtent(std::vector<double>& xlo, std::vector<double>& ylo, std::vector<double>& xhi,
                             std::vector<double>& yhi);

// A stack of uniform grids over the drawing, each twice as coarse as the one below. A box lives in
// the cell of its lower-left corner on the finest grid whose cells are at least as wide and as
// tall as the box, so that the boxes meeting a rectangle lie in the cells from one cell's size
// below and left of it to the cells it covers, on every grid. Corners outside the grids' extent
// go to the border cells. Each cell holds one list per class: class 0 the lines, arcs and points (whose
// boxes bound what they draw), classes 1..kTextClasses the texts of countable letters by their
// count (class c up to LettersOfClass(c) letters), so that a repaint widens the search by a
// text's reach class by class. Every other element (other kinds, texts without countable
// letters or with a style beyond the table, boxes with a NaN or an infinite side or larger than
// the coarsest cell) is in the rest, which every search returns.
//
// The lists lie one after another in one array, a row of cells of a class in one run, so that a
// search reads runs of element indices. The store's own appends, removals (the last element
// moving into the hole) and rewrites keep the grid along with the boxes: a removal leaves a hole
// in its list, an appended or rewritten element joins a short list of late comers that every
// search returns; once that list is long, or the lists are mostly holes, the grid asks to be
// built again (Built() false).
class BoxGrid {
 public:
  static constexpr int kTextClasses = 8;
  static constexpr int kClasses = 1 + kTextClasses;
  // Texts of a style at or beyond this are in the rest: the repaint keeps them whatever their box.
  static constexpr unsigned kStyles = 61;
  // The most letters a text of class c (1..kTextClasses) holds: 4, 8, ..., 512.
  static constexpr uint32_t LettersOfClass(int c) { return uint32_t{4} << (c - 1); }

  // Built over boxes[0, n), replacing what the grid held.
  void Build(const ElementBox* boxes, size_t n);
  // Forgets everything: Built() is false until the next Build.
  void Clear();
  bool Built() const { return built_; }
  // The number of elements indexed.
  size_t size() const { return at_.size(); }

  // The element size() with box b joins. Each of these does nothing when the grid is not built.
  void Append(const ElementBox& b);
  // Element i leaves, and the last element takes its index (as the store removes records).
  void Remove(size_t i);
  // Element i's box is now b.
  void Rewrite(size_t i, const ElementBox& b);

  // Of the texts in class c (1..kTextClasses): the most letters any has had since the build, and
  // the styles any has had (bit s for style s). Bounds, never fewer than the class holds.
  uint32_t ClassLetters(int c) const { return classLetters_[static_cast<size_t>(c)]; }
  uint64_t ClassStyles(int c) const { return classStyles_[static_cast<size_t>(c)]; }
  // How many elements every search returns: the rest and the late comers.
  size_t RestCount() const { return restCount_ + late_.size(); }

  // Appends to `out` every element of class c whose box meets the rectangle [xlo, xhi] x
  // [ylo, yhi] widened by widen[c] on every side (a class whose widening is negative or NaN is
  // left out), every element of the rest and every late comer; each element once, in no
  // particular order, and others besides (of the placed elements only those whose boxes come
  // within the float rounding of the widened rectangle). False, with nothing appended, when the rectangle or a widening used is not
  // finite, the grid is not built, or the lists reached hold more than `most` places (a caller
  // that walks its set instead beyond some count need not gather them first).
  bool Candidates(double xlo, double ylo, double xhi, double yhi, const std::array<double, kClasses>& widen,
                  std::vector<int32_t>& out, size_t most = SIZE_MAX) const;
  // Candidates, with each element's box appended to `boxes` beside its index (boxes[k] for
  // out[k]): the placed elements' from the grid's own copy, read in cell order with the lists,
  // the late comers' from `live` (the store's element boxes, which the grid indexes), so that a
  // caller settles the elements found without fetching their boxes one by one from the store.
  bool CandidateBoxes(double xlo, double ylo, double xhi, double yhi, const std::array<double, kClasses>& widen,
                      const ElementBox* live, std::vector<int32_t>& out, std::vector<ElementBox>& boxes,
                      size_t most = SIZE_MAX) const;
  // Which placed elements a search hands over at all, by one bit per element (bit (i & 63) of word
  // i >> 6, a word for every 64 elements indexed): `shapes` for those of class 0 and the rest,
  // `texts` for those of the text classes; a null table passes all of its kind, and the late comers
  // pass whatever the tables say. A caller that drops most of the finds by such a table (those
  // outside a display set) has them dropped as the cells are read, before their boxes are copied.
  struct Sieve {
    const uint64_t* shapes = nullptr;
    const uint64_t* texts = nullptr;
  };
  // CandidateBoxes of the elements `sieve` passes.
  bool SievedBoxes(double xlo, double ylo, double xhi, double yhi, const std::array<double, kClasses>& widen,
                   const ElementBox* live, const Sieve& sieve, std::vector<int32_t>& out,
                   std::vector<ElementBox>& boxes, size_t most = SIZE_MAX) const;
  // Whether the grid's copy of every placed element's box equals live[i] (the store's boxes, n of
  // them) and every element is placed once: the copy a search hands out is then true. For tests
  // and the checks of test builds.
  bool CopyMatches(const ElementBox* live, size_t n) const;

 private:
  struct Level {
    int32_t nx = 1, ny = 1;  // cells across and up
    double w = 1, h = 1;     // a cell's width and height
    size_t base = 0;         // the level's first cell
  };
  // The list an element with box b belongs in: class c's list of a cell (c * cells + cell), or
  // the rest's (kClasses * cells).
  uint32_t SlotOf(const ElementBox& b) const;
  // Counts a text in `slot` into the letters and styles of its class.
  void Note(uint32_t slot, const ElementBox& b, std::array<uint32_t, kClasses>& letters,
            std::array<uint64_t, kClasses>& styles) const;
  int32_t CellX(const Level& l, double x) const;
  int32_t CellY(const Level& l, double y) const;
  // Takes element i out of its list (a hole) or out of the late comers.
  void Detach(int32_t i);
  // Element i with box b joins the late comers.
  void Place(int32_t i, const ElementBox& b);
  // Candidates, and with `live` set CandidateBoxes.
  template <bool kBoxes>
  bool Search(double xlo, double ylo, double xhi, double yhi, const std::array<double, kClasses>& widen,
              const ElementBox* live, const Sieve& sieve, std::vector<int32_t>& out, std::vector<ElementBox>* boxes,
              size_t most) const;

  // Places of the late comers in at_: the high bit set.
  static constexpr uint32_t kLate = 0x80000000u;

  bool built_ = false;
  double x0_ = 0, y0_ = 0;
  std::vector<Level> levels_;
  size_t cells_ = 0;
  uint32_t restSlot_ = 0;
  // The lists: list k is entries_[start_[k], start_[k + 1]), -1 where an element left.
  std::vector<uint32_t> start_;
  std::vector<int32_t> entries_;
  // Beside each place of entries_, the box its element had when the grid was built (a box that
  // changes in any field is rewritten, its place a hole, and joins the late comers): a search
  // settles the boxes of the cells it reaches from these, read in runs, rather than from the
  // element boxes scattered over the store. The whole box in one place: the sides a search tests
  // and the rest it hands over lie in the same line of the cache, one stream to read, not two.
  std::vector<ElementBox> copies_;
  // Elements appended or rewritten since the build.
  std::vector<int32_t> late_;
  size_t lateLimit_ = 0;
  // Per element its place: in entries_, or kLate | its place in late_.
  std::vector<uint32_t> at_;
  std::array<uint32_t, kClasses> classLetters_{};
  std::array<uint64_t, kClasses> classStyles_{};
  size_t restCount_ = 0;  // of the rest's list, not counting holes
  size_t holes_ = 0;      // in all lists
};

}  // namespace kelvo
