// What the commands that edit a placed text at a picked character share: finding the text under
// the cursor with its pick height, running the split calculation in the canvas's slot, and the
// repaint band of an edited text.
#pragma once

#include "calc_objects/text/text_split.h"
#include "canvas/cad_box.h"

#include <QString>

#include <cstdint>

namespace kelvo {

// A text found under the cursor: its element index (-1 none) and its pick height in mm.
struct TextAtPick {
  int32_t index = -1;
  double h = 0;
};

// The string a text element holds (empty for an index outside the string list).
QString StoredText(const Tdrawinp& store, const Rdata& text);

// The first text of the display set, on an editable layer, whose frame with its pick height
// (the style's height, or the positive "##" override) holds the point.
TextAtPick FirstTextAtPick(TcadBox& box, double X, double Y);
// Of those texts, the first with the shortest base line (a later one only when strictly shorter).
TextAtPick ShortestTextAtPick(TcadBox& box, double X, double Y);

// Runs the split calculation of `mode` on the text at the point in the canvas's slot
// MyMoziSetuDan; the slot is emptied again when the guard goes.
class SplitAtPick {
 public:
  SplitAtPick(TcadBox& box, const Rdata& text, double X, double Y, uint8_t mode);
  ~SplitAtPick();
  SplitAtPick(const SplitAtPick&) = delete;
  SplitAtPick& operator=(const SplitAtPick&) = delete;
  const TMoziSetuDanobj& operator*() const { return *calc_; }
  const TMoziSetuDanobj* operator->() const { return calc_; }

 private:
  TcadBox& box_;
  TMoziSetuDanobj* calc_;
};

// Repaints the band of a text from `below` under its base line at its start to `beyond` past its
// end, `height` high, turned with the base line's direction.
void InvalidateTextBand(TcadBox& box, const Rdata& text, double below, double beyond, double height);


// True when two records are the same text element: kind, pen, group, layer and every stored
// field of the text; the selection flags are not compared.
bool SameTextElement(const Rdata& a, const Rdata& b);

}  // namespace kelvo
