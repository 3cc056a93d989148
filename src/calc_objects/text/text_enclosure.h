// The frame figures drawn around a placed text (rectangle, circle, ellipse, capsule, double
// underline, double strike-through, triangle marks), in the text's own coordinates.
#pragma once

#include <cstdint>
#include <vector>

namespace kelvo {

// One element of a text frame in text coordinates: u along the text from its start point, v
// across it on the left of the writing direction.
struct EnclosurePart {
  enum Kind : uint8_t { Line, Circle, Ellipse, StartHalf, EndHalf };
  Kind kind = Line;
  double u1 = 0, v1 = 0, u2 = 0, v2 = 0;  // a line from (u1, v1) to (u2, v2); the centre of the others in (u1, v1)
  double r = 0;                           // radius (along the text for the ellipse)
  double henpei = 1;                      // flattening of the ellipse
};

// The frame of kind 0..7 around a text of length L and height h with the spacings LR (along)
// and DP (across), in the order its elements are committed; another kind gives none.
// StartHalf and EndHalf are the capsule's half circles on the start and the end side.
std::vector<EnclosurePart> TextEnclosureShape(uint8_t kind, double L, double h, double LR, double DP);

}  // namespace kelvo
