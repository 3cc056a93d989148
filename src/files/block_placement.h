// Where a block insert puts the entities of its definition, for every reader that expands blocks
// into plain elements: one affine placement (scale about the definition's base point, turn, move)
// composed through nested inserts, and the placing of a line, point, arc/ellipse or text by it.
#pragma once

#include "store/element_record.h"

namespace kelvo {

// X = a·x + b·y + e, Y = c·x + d·y + f.
struct BlockPlacement {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  // An insert at (x0, y0) of a definition whose base point is (baseX, baseY): the definition is
  // scaled by (sx, sy) about its base point first and then turned by `degrees`, so that a
  // rectangle stays a rectangle whatever the factors and the angle.
  static BlockPlacement Insert(double x0, double y0, double sx, double sy, double degrees, double baseX = 0,
                               double baseY = 0);
  // A plain scale by `k` about the origin followed by a move.
  static BlockPlacement ScaleMove(double k, double x0, double y0);

  // This placement applied after `inner`: what an insert inside a definition placed by this one
  // does to the inner definition's entities.
  BlockPlacement after(const BlockPlacement& inner) const;

  void place(double x, double y, double& X, double& Y) const {
    X = a * x + b * y + e;
    Y = c * x + d * y + f;
  }
  bool finite() const;
  // True when the placement turns the figure over (one factor negative).
  bool mirrors() const { return a * d - b * c < 0; }
  // True when the placement flattens the figure to a line or a point.
  bool degenerate() const;
};

// Places an element given in definition coordinates. Lines and points move their points; an arc,
// circle or ellipse becomes the ellipse (or circle) the placement makes of it, with its arc's ends
// kept; a text moves its start and end point and turns its angle with its run. For a text,
// `along` and `across` are set to the factors its width and height take. False when the result is
// no element (a flattened figure, values that are no numbers).
bool PlaceElement(Rdata& r, const BlockPlacement& p, double* along = nullptr, double* across = nullptr);

}  // namespace kelvo
