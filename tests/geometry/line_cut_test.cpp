// Cutting a line by a figure outline: which pieces remain in segment and extended mode, by the
// classes of the two edges crossed first.
#include "geometry/line_cut.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvo {
namespace {

// The square (0, 0)..(10, 10) as a closed chain: bottom, right, top, left, with their classes.
std::vector<TpointDblDbl2> Square(uint8_t bottom, uint8_t right, uint8_t top, uint8_t left) {
  return {{0, 0, 10, 0, bottom}, {10, 0, 10, 10, right}, {10, 10, 0, 10, top}, {0, 10, 0, 0, left}};
}

struct Case {
  const char* name;
  std::vector<TpointDblDbl2> edges;
  double line[4];
  bool extend, whole;
  int32_t result;
  double a[4];
  double b[4];
};

TEST(LineCut, CutLineByOutlineTable) {
  std::vector<TpointDblDbl2> withExtra = Square(1, 1, 1, 1);
  withExtra.push_back({5, 0, 5, 10, 2});
  const Case cases[] = {
      {"outside the box", Square(1, 1, 1, 1), {20, 20, 30, 30}, false, false, -1, {-1, -1, -1, -1}, {-1, -1, -1, -1}},
      {"inside, kept", Square(1, 1, 1, 1), {2, 2, 8, 8}, false, false, -1, {-1, -1, -1, -1}, {-1, -1, -1, -1}},
      {"inside, removed with wholeInside", Square(1, 1, 1, 1), {2, 2, 8, 8}, false, true, 0, {2, 2, 8, 8}, {-1, -1, -1, -1}},
      {"outside with wholeInside", Square(1, 1, 1, 1), {20, 20, 30, 30}, false, true, -1, {-1, -1, -1, -1}, {-1, -1, -1, -1}},
      {"enters once, first end outside", Square(1, 1, 1, 1), {-5, 5, 5, 5}, false, false, 1, {0, 5, -5, 5}, {-1, -1, -1, -1}},
      {"enters once, first end inside", Square(1, 1, 1, 1), {5, 5, 15, 5}, false, false, 1, {10, 5, 15, 5}, {-1, -1, -1, -1}},
      {"through, same class: two pieces", Square(1, 1, 1, 1), {-5, 5, 15, 5}, false, false, 2, {10, 5, 15, 5}, {0, 5, -5, 5}},
      {"through a vertex: both crossings there", Square(1, 1, 1, 1), {-5, -5, 5, 5}, false, false, 2, {0, 0, -5, -5}, {0, 0, 5, 5}},
      {"only the first two crossings count", withExtra, {-5, 5, 15, 5}, false, false, 2, {10, 5, 15, 5}, {0, 5, -5, 5}},
      {"segment, t2 > t1", Square(1, 1, 1, 2), {-5, 5, 15, 5}, false, false, 1, {10, 5, 15, 5}, {-1, -1, -1, -1}},
      {"segment, t2 < t1", Square(1, 2, 1, 1), {-5, 5, 15, 5}, false, false, 1, {10, 5, -5, 5}, {-1, -1, -1, -1}},
      {"extended, classes 1 and 1 off the line", Square(1, 1, 1, 1), {-10, 5, -5, 5}, true, false, -1, {10, 5, -10, 5}, {-1, -1, -1, -1}},
      {"extended, classes 2 and 2 off the line: nearer E", Square(2, 2, 2, 2), {-10, 5, -5, 5}, true, false, 1, {0, 5, -10, 5}, {-1, -1, -1, -1}},
      {"extended, classes 3 and 3 off the line: farther from E", Square(3, 3, 3, 3), {-10, 5, -5, 5}, true, false, 1, {10, 5, -10, 5}, {-1, -1, -1, -1}},
      {"extended, both on the line", Square(1, 1, 1, 1), {-5, 5, 15, 5}, true, false, 2, {10, 5, 15, 5}, {0, 5, -5, 5}},
      {"extended, one on the line: nearer E", Square(1, 1, 1, 1), {5, 5, 15, 5}, true, false, 1, {10, 5, 15, 5}, {-1, -1, -1, -1}},
      {"extended, 1 then 2 off the line", Square(1, 1, 1, 2), {-10, 5, -5, 5}, true, false, 1, {-5, 5, 0, 5}, {-1, -1, -1, -1}},
      {"extended, 1 then 2 on the line", Square(1, 1, 1, 2), {5, 5, 15, 5}, true, false, 1, {10, 5, 5, 5}, {-1, -1, -1, -1}},
      {"extended, 2 then 1 off the line: whole line", Square(1, 2, 1, 1), {-10, 5, -5, 5}, true, false, 1, {-10, 5, -5, 5}, {-1, -1, -1, -1}},
      // First crossing on the line, near1: the crossing end of piece 1 moves out by 2 x 10 (t2 > t1)
      // or by 10 (t2 < t1), away from the piece's other end.
      {"extended, 1 then 3 pushed out twice", Square(1, 1, 1, 3), {5, 5, 15, 5}, true, false, 1, {30, 5, 5, 5}, {-1, -1, -1, -1}},
      {"extended, 3 then 1 pushed out once", Square(1, 3, 1, 1), {5, 5, 15, 5}, true, false, 1, {0, 5, 15, 5}, {-1, -1, -1, -1}},
      // Classes 2 and 3 (either order) join like the other rising or falling pairs but are not
      // pushed out; off the line they keep the end farther from the first crossing.
      {"extended, 2 then 3 on the line: not pushed", Square(1, 2, 1, 3), {5, 5, 15, 5}, true, false, 1, {10, 5, 5, 5}, {-1, -1, -1, -1}},
      {"extended, 2 then 3 off the line: far end", Square(1, 2, 1, 3), {-10, 5, -5, 5}, true, false, 1, {10, 5, -10, 5}, {-1, -1, -1, -1}},
      {"extended, 3 then 2 on the line: not pushed", Square(1, 3, 1, 2), {5, 5, 15, 5}, true, false, 1, {10, 5, 15, 5}, {-1, -1, -1, -1}},
      {"extended, 2 then 1 on the line", Square(1, 2, 1, 1), {5, 5, 15, 5}, true, false, 1, {10, 5, 15, 5}, {-1, -1, -1, -1}},
      // Off the line the far-end piece is pushed out too: by 2 x 10 rising, by 10 falling.
      {"extended, 1 then 3 off the line: far end pushed twice", Square(1, 1, 1, 3), {-10, 5, -5, 5}, true, false, 1, {30, 5, -10, 5}, {-1, -1, -1, -1}},
      {"extended, 3 then 1 off the line: far end pushed once", Square(1, 3, 1, 1), {-10, 5, -5, 5}, true, false, 1, {20, 5, -10, 5}, {-1, -1, -1, -1}},
      {"zero-length line in the box, wholeInside", Square(1, 1, 1, 1), {3, 3, 3, 3}, true, true, 0, {3, 3, 3, 3}, {-1, -1, -1, -1}},
      {"empty outline", {}, {3, 3, 4, 4}, false, true, -1, {-1, -1, -1, -1}, {-1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double a[4] = {-1, -1, -1, -1}, b[4] = {-1, -1, -1, -1};
    const int32_t r = CutLineByOutline(c.edges, c.line[0], c.line[1], c.line[2], c.line[3], c.extend,
                                       c.whole, a[0], a[1], a[2], a[3], b[0], b[1], b[2], b[3]);
    EXPECT_EQ(r, c.result);
    if (r == -1) continue;  // outputs do not matter then
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(a[i], c.a[i], 1e-12) << "a" << i;
      EXPECT_NEAR(b[i], c.b[i], 1e-12) << "b" << i;
    }
  }
}

}  // namespace
}  // namespace kelvo
