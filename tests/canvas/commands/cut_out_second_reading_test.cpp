// A second, independent model of how the cut-out delete's range cuts a segment, compared with
// the command's own cut on random segments and ranges full of corners and collinear sides.
#include "canvas/commands/cut_out_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include "support/first_differences.h"

namespace kelvo {
namespace {

using test::Listed;

// The result of the model's cut. It is built without the command's types, except for the
// coordinate quadruple, so that the two can disagree.
struct ModelCut {
  // Compare matches these numbers with the value of SegmentCut's kind, so both must keep the same
  // numbering.
  int kind = 0;  // 0 untouched, 1 inside, 2 pieces
  // Each piece starts at its hit on the range and ends at an end of the segment.
  std::vector<TpointDblDbl> pieces;
};

// The axis-parallel range of the two corners, its sides in test order: bottom, top, left, right
// as the first corner sees them.
ModelCut ModelCutSegment(double x1, double y1, double x2, double y2, double px, double py, double qx, double qy) {
  // The order matters because the search stops at the second hit. From (-5, -2.5) to (15, 7.5)
  // with the range 0 to 10, bottom and left both hit (0, 0), and the right side is never asked.
  const double sides[4][4] = {{x1, y1, x2, y1}, {x1, y2, x2, y2}, {x1, y1, x1, y2}, {x2, y1, x2, y2}};
  // The border counts as inside, and min and max allow the corners in either order.
  auto inside = [&](double x, double y) {
    return std::min(x1, x2) <= x && x <= std::max(x1, x2) && std::min(y1, y2) <= y && y <= std::max(y1, y2);
  };
  double hx[2] = {0, 0}, hy[2] = {0, 0};
  int hits = 0;
  for (const auto& s : sides) {
    const double ux = s[0], uy = s[1], vx = s[2], vy = s[3];
    // Cross product of the two directions. It is zero for a side parallel to the segment and for a
    // segment of zero length, which therefore hits no side.
    const double den = (qx - px) * (vy - uy) - (qy - py) * (vx - ux);
    if (std::fabs(den) <= 1e-12) continue;
    // t is the position along the segment and u the one along the side; both must lie in 0 to 1,
    // ends included, so a corner belongs to two sides.
    const double t = ((py - uy) * (vx - ux) - (px - ux) * (vy - uy)) / den;
    const double u = ((py - uy) * (qx - px) - (px - ux) * (qy - py)) / den;
    if (t < 0 || t > 1 || u < 0 || u > 1) continue;
    hx[hits] = px + t * (qx - px);
    hy[hits] = py + t * (qy - py);
    // Stopping here also keeps the index within the two slots of hx and hy.
    if (++hits == 2) break;
  }
  ModelCut m;
  if (hits == 2) {
    m.kind = 2;
    // The hit nearer to P gets the piece to P. From (15, 5) to (-5, 5) with the range 0 to 10,
    // left is hit first at distance 15 and right second at distance 5, so the first hit goes with
    // Q.
    const double d1 = std::hypot(hx[0] - px, hy[0] - py), d2 = std::hypot(hx[1] - px, hy[1] - py);
    if (d1 <= d2)
      m.pieces = {{hx[0], hy[0], px, py}, {hx[1], hy[1], qx, qy}};
    else
      m.pieces = {{hx[0], hy[0], qx, qy}, {hx[1], hy[1], px, py}};
  } else if (hits == 0) {
    m.kind = inside(px, py) && inside(qx, qy) ? 1 : 0;
  } else if (inside(px, py)) {
    m.kind = 2;
    m.pieces = {{hx[0], hy[0], qx, qy}};
  } else if (inside(qx, qy)) {
    m.kind = 2;
    m.pieces = {{hx[0], hy[0], px, py}};
  }
  return m;
}

std::string Show(const TpointDblDbl& s) {
  std::ostringstream o;
  o << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
  return o.str();
}

// Compares end by end, so the same segment with its ends swapped does not match.
bool Near(const TpointDblDbl& a, const TpointDblDbl& b) {
  const double tol = 1e-9;
  return std::fabs(a.x1 - b.x1) <= tol && std::fabs(a.y1 - b.y1) <= tol && std::fabs(a.x2 - b.x2) <= tol &&
         std::fabs(a.y2 - b.y2) <= tol;
}

// Empty when the command's cut agrees with the model, else what differs.
std::string Compare(double x1, double y1, double x2, double y2, double px, double py, double qx, double qy) {
  const ModelCut want = ModelCutSegment(x1, y1, x2, y2, px, py, qx, qy);
  const SegmentCut got = CutSegmentByRange(CutOutRangeOf(x1, y1, x2, y2, 0), px, py, qx, qy);
  bool same = want.kind == static_cast<int>(got.kind);
  if (same && want.kind == 2) {
    // The counts must agree before the loop reads the command's pieces by the model's index; the
    // pieces must also come in the same order.
    same = static_cast<int>(want.pieces.size()) == got.count;
    for (size_t i = 0; same && i < want.pieces.size(); ++i) same = Near(want.pieces[i], got.piece[i]);
  }
  if (same) return {};
  std::ostringstream o;
  o << "range (" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ") segment " << Show({px, py, qx, qy})
    << ": expected kind " << want.kind;
  for (const TpointDblDbl& p : want.pieces) o << " " << Show(p);
  o << "; got kind " << int(got.kind);
  // The bound of 2 holds the report to two pieces even when the count itself is what differs.
  for (int i = 0; i < got.count && i < 2; ++i) o << " " << Show(got.piece[i]);
  return o.str();
}

struct FixedCase {
  const char* name;
  TpointDblDbl segment;
  int kind;
  std::vector<TpointDblDbl> pieces;
};

TEST(CutOutSecondReading, FixedCasesOfTheRangeZeroToTen) {
  const std::vector<FixedCase> cases{
      {"through, outside to outside", {-5, 5, 15, 5}, 2, {{0, 5, -5, 5}, {10, 5, 15, 5}}},
      {"one end inside keeps the outside piece", {5, 5, 15, 5}, 2, {{10, 5, 15, 5}}},
      {"one end inside, reversed", {15, 5, 5, 5}, 2, {{10, 5, 15, 5}}},
      {"wholly inside", {2, 2, 8, 8}, 1, {}},
      {"missing the range", {20, 20, 30, 30}, 0, {}},
      {"touching a corner from outside counts it twice", {-5, 5, 5, -5}, 2, {{0, 0, -5, 5}, {0, 0, 5, -5}}},
      {"zero length inside", {3, 3, 3, 3}, 1, {}},
      {"zero length outside", {30, 3, 30, 3}, 0, {}},
  };
  for (const FixedCase& c : cases) {
    // The model is checked against the written values first, then the command against the model,
    // so a failure shows which of the two is off.
    const ModelCut m = ModelCutSegment(0, 0, 10, 10, c.segment.x1, c.segment.y1, c.segment.x2, c.segment.y2);
    EXPECT_EQ(m.kind, c.kind) << c.name;
    ASSERT_EQ(m.pieces.size(), c.pieces.size()) << c.name;
    for (size_t i = 0; i < c.pieces.size(); ++i) EXPECT_TRUE(Near(m.pieces[i], c.pieces[i])) << c.name;
    const std::string diff = Compare(0, 0, 10, 10, c.segment.x1, c.segment.y1, c.segment.x2, c.segment.y2);
    EXPECT_TRUE(diff.empty()) << c.name << ": " << diff;
  }
}

TEST(CutOutSecondReading, CutMatchesTheModelOnRandomSegments) {
  // The fixed seed repeats the same sequence on each run, so a reported difference can be
  // reproduced.
  std::mt19937 rng(1214);
  std::uniform_int_distribution<int> grid(-3, 13);
  std::uniform_int_distribution<int> corner(0, 10);
  std::uniform_real_distribution<double> real(-5, 15);
  std::uniform_int_distribution<int> pick(0, 5);
  std::vector<std::string> differences;
  for (int n = 0; n < 5000; ++n) {
    // Corners in any order, so the first corner is not always the lower left one.
    double x1 = corner(rng), y1 = corner(rng), x2 = corner(rng), y2 = corner(rng);
    // Keeps the range from collapsing to a line; 10 + 3 = 13 is still within the grid.
    if (x1 == x2) x2 += 3;
    if (y1 == y2) y2 += 3;
    double px, py, qx, qy;
    switch (pick(rng)) {
      case 0:  // along a side's line
        // Bottom and top are parallel to this segment, so only left and right can give hits.
        px = grid(rng), qx = grid(rng), py = qy = (rng() % 2 ? y1 : y2);
        break;
      case 1:  // through a corner
        // The corner is the midpoint: with x1 = 4 and an offset of 3, the segment runs from x = 1
        // to x = 7.
        px = x1 - grid(rng), py = y1 - grid(rng), qx = 2 * x1 - px, qy = 2 * y1 - py;
        break;
      case 2:  // zero length
        px = qx = grid(rng), py = qy = grid(rng);
        break;
      case 3:  // no grid
        px = real(rng), py = real(rng), qx = real(rng), qy = real(rng);
        break;
      // Picks 4 and 5 both land here, so about a third of the segments are plain grid ones.
      default:
        px = grid(rng), py = grid(rng), qx = grid(rng), qy = grid(rng);
    }
    const std::string diff = Compare(x1, y1, x2, y2, px, py, qx, qy);
    if (!diff.empty()) differences.push_back(diff);
  }
  EXPECT_TRUE(differences.empty()) << differences.size() << " differences:" << Listed(differences);
}

}  // namespace
}  // namespace kelvo
