// What the site-area and floor-area outputs share: the elements of their labels, lines and
// circles, written as one undo step only when there is something to write, the overlay texts in
// a given style, and the table handed to the copy buffer for placing at the origin.
#pragma once

#include "calc_objects/calc_records.h"
#include "calc_objects/text/text_item.h"
#include "canvas/cad_box.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace kelvo {

// The elements of one output in order; a text's string is appended to the drawing's strings
// when the output is committed.
class AreaElementWriter {
 public:
  explicit AreaElementWriter(TcadBox& box) : box_(box) {}
  // A text of the record's points, angle, style and colour, line type 1.
  void Text(const Rmoziko& m);
  // A line of the record's points and line type in pen colour `col`.
  void Line(const RSendata& s, uint8_t col);
  // A circle or arc of the record with the given flattening, line type and pen colour.
  void Circle(const Renkodata& e, double henpei, uint8_t typ, uint8_t col);
  bool empty() const { return elements_.empty(); }
  // Opens a new undo step and adds every element, only when there is one.
  void Commit();

 private:
  TcadBox& box_;
  std::vector<Rdata> elements_;
  std::vector<QString> strings_;  // per element, empty for all but texts
};

// Draws the record's string at its points and angle in text style `style` with the pen in force.
void DrawAreaText(TcadBox& box, const Rmoziko& m, uint8_t style);
// Appends the table's elements to the copy buffer (every element in pen `col` unless it is 0)
// with their strings: replacing the buffer's strings, or appended after them with the texts'
// indices moved along.
void AreaTableToCopyBuffer(TcadBox& box, const std::vector<Rdata>& table, const QStringList& strings, uint8_t col,
                           bool replaceStrings);
// Hands a form's finished elements to the canvas for placing with one click: cancels the running
// command, sets the placing scale pair to 1 and the copy-buffer placing state with the layer mode
// `mode` (1 write group and layer, 2 write group and the elements' own layers), appends every
// element in its own colour, hands over the strings the texts index and re-measures the texts.
void SendToCanvas(TcadBox& box, const std::vector<Rdata>& elements, const QStringList& strings, uint8_t mode);
// The placing parameters of a table placed from the origin: first points (0, 0), scale 1, no
// placing option or angle.
void ResetTablePlacing(TcadBox& box);

}  // namespace kelvo
