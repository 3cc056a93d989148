// The shared pieces of the drawing primitives: the idle input probe, box tests by ray parity and
// exact quarter-turn rotation.
#include "render/render_context.h"

#include "geometry/point_angle.h"
#include "geometry/segment_range.h"
#include "platform/charset.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

// Tells what can be seen in a world box and gives a render context its fallback input and layout
// engine. Segment tests split the box into four edges and count intersections, and an odd count
// along a horizontal ray means inside. Rectangles take a separate path of bounds and side tests
// without ray parity.
class IdleProbe final : public InputProbe {
 public:
  bool Down(InputKey) const override { return false; }
};

struct Edge {
  double x1, y1, x2, y2;
};

void EdgesOf(const WorldBox& b, Edge (&e)[4]) {
  e[0] = {b.left_x, b.left_y, b.Right_x, b.left_y};
  e[1] = {b.Right_x, b.left_y, b.Right_x, b.Right_y};
  e[2] = {b.Right_x, b.Right_y, b.left_x, b.Right_y};
  e[3] = {b.left_x, b.Right_y, b.left_x, b.left_y};
}

}  // namespace

const InputProbe& NoInput() {
  static const IdleProbe probe;
  return probe;
}

TMoziViewobj& RenderContext::Layout() { return layout ? *layout : ownLayout_; }

// The reference is to the single cached name, so the next call with a different name changes the
// text behind it. Capping the length keeps the comparison inside the character array.
const QString& RenderContext::FaceName(const ShortString80& name) {
  const size_t n = std::min<size_t>(name.len, ShortString80::kCapacity);
  if (!faceSet_ || faceBytes_.len != name.len ||
      !std::equal(name.chars.begin(), name.chars.begin() + n, faceBytes_.chars.begin())) {
    faceBytes_ = name;
    face_ = FromCp932(name.bytes());
    faceSet_ = true;
  }
  return face_;
}

// With a box from 0 to 10 both ways, (5, 5) crosses only the right edge and counts as inside,
// while (-5, 5) crosses left and right and counts as outside.
int BoxEdgeCrossings(const WorldBox& box, double x, double y, double ray) {
  return SegmentCrossings(box, x, y, x + ray, y);
}

int SegmentCrossings(const WorldBox& box, double x1, double y1, double x2, double y2) {
  Edge e[4];
  EdgesOf(box, e);
  int n = 0;
  for (const Edge& s : e) {
    double px, py;
    if (SegmentIntersection(x1, y1, x2, y2, s.x1, s.y1, s.x2, s.y2, px, py)) ++n;
  }
  return n;
}

// The end tests catch a segment wholly inside, which crosses no edge; the crossings catch one
// passing through with both ends outside.
bool SegmentMeetsBox(const WorldBox& box, double x1, double y1, double x2, double y2) {
  return InsideByRay(box, x1, y1) || InsideByRay(box, x2, y2) || SegmentCrossings(box, x1, y1, x2, y2) > 0;
}

bool RectangleMeetsBox(const WorldBox& b, double X1, double Y1, double X2, double Y2) {
  if ((b.left_x > X1 && b.left_x > X2) || (b.Right_x < X1 && b.Right_x < X2) || (b.left_y > Y1 && b.left_y > Y2) ||
      (b.Right_y < Y1 && b.Right_y < Y2))
    return false;
  auto contains = [](double ax, double ay, double bx, double by, double x, double y) {
    return std::min(ax, bx) <= x && x <= std::max(ax, bx) && std::min(ay, by) <= y && y <= std::max(ay, by);
  };
  // One corner each way is enough: when no side touches the box, either the whole rectangle lies
  // in the box or the whole box lies in the rectangle.
  return SegmentTouchesRect(X1, Y1, X2, Y1, b.left_x, b.left_y, b.Right_x, b.Right_y) ||
         SegmentTouchesRect(X1, Y2, X2, Y2, b.left_x, b.left_y, b.Right_x, b.Right_y) ||
         SegmentTouchesRect(X1, Y1, X1, Y2, b.left_x, b.left_y, b.Right_x, b.Right_y) ||
         SegmentTouchesRect(X2, Y1, X2, Y2, b.left_x, b.left_y, b.Right_x, b.Right_y) ||
         contains(b.left_x, b.left_y, b.Right_x, b.Right_y, X1, Y1) || contains(X1, Y1, X2, Y2, b.left_x, b.left_y);
}

void RotateAbout(double kakudo, double cx, double cy, double x, double y, double& rx, double& ry) {
  const Tpointdbl p = TurnAbout(kakudo, {cx, cy}, {x, y});
  rx = p.x;
  ry = p.y;
}

}  // namespace kelvo
