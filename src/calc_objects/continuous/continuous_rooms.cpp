// The room kinds of the continuous drawing: rectangular rooms spanned by pairs of picked points,
// filled with tatami mats in one of five arrangements or with the joints of a tiled area. The
// room's own outline is never drawn.
#include "calc_objects/continuous/continuous_drawing.h"

#include "calc_objects/continuous/continuous_parts.h"
#include "geometry/point_angle.h"
#include "platform/angle_units.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <span>

namespace kelvo {
namespace {

constexpr double kTatamiBorder = 30;      // real distance of a mat's border line from its side
constexpr double kTileSpan = 300000;      // the largest real distance a live tile room may span
constexpr double kJointRunCap = 10000;    // real depth the along-axis joints of fixed rooms cover
constexpr double kMidpoint = -1;          // a lattice fraction taken as the midpoint of its neighbours

// Appends one line record. Rooms append thousands of them per cursor move: each starts as a copy
// of one blank line record, which costs less than building the record from its defaults.
void AppendLine(TRFigure& out, const TpointDblDbl& s) {
  static const RFigureElement blank = FigureLine(0, 0, 0, 0);
  RFigureElement& e = out.emplace_back(blank);
  e.sen.x1 = s.x1, e.sen.y1 = s.y1, e.sen.x2 = s.x2, e.sen.y2 = s.y2;
}

// The signed sideways distance of the inward offset in the room A-B under the axis: L / Scale
// to the left of a segment as seen in the room's frame. It depends on the room only, so a room's
// many segments share one computation of the room's direction.
double InwardDistance(const Tpointdbl& A, const Tpointdbl& B, double kakudo, double L, double scale) {
  double phi = std::atan2(B.y - A.y, B.x - A.x) * kRadToDeg;
  if (phi < 0) phi += 360;
  double rho = phi - kakudo;
  if (rho >= 360) rho -= 360;
  else if (rho < 0) rho += 360;
  return (rho >= 0 && rho < 90) || (rho >= 180 && rho < 270) ? L / scale : -L / scale;
}

// Moves segments by t to their left; a segment under 1e-4 in both axes comes back unchanged. The
// segments of one room mostly share a direction, so the offset of the last direction is kept
// (compared bit for bit, so it is the very value that direction gives).
class LeftShift {
 public:
  explicit LeftShift(double t) : t_(t) {}
  TpointDblDbl operator()(const TpointDblDbl& seg) {
    const double dx = seg.x2 - seg.x1, dy = seg.y2 - seg.y1;
    if (std::fabs(dx) < 0.0001 && std::fabs(dy) < 0.0001) return seg;
    if (!known_ || std::bit_cast<uint64_t>(dx) != dx_ || std::bit_cast<uint64_t>(dy) != dy_) {
      const double len = std::sqrt(dx * dx + dy * dy);
      ox_ = -dy * t_ / len, oy_ = dx * t_ / len;
      dx_ = std::bit_cast<uint64_t>(dx), dy_ = std::bit_cast<uint64_t>(dy), known_ = true;
    }
    return {seg.x1 + ox_, seg.y1 + oy_, seg.x2 + ox_, seg.y2 + oy_};
  }

 private:
  double t_, ox_ = 0, oy_ = 0;
  uint64_t dx_ = 0, dy_ = 0;
  bool known_ = false;
};

struct LatticeIndex {
  int8_t c, r;
};
struct Segment {
  LatticeIndex a, b;
};

// One arrangement: the lattice fractions along and across the axis, the joints between mats and
// the directed borders (each lies to its left, inside its mat, once moved inward).
struct TatamiArrangement {
  std::span<const double> columns, rows;
  std::span<const Segment> joints, borders;
};

constexpr double kThirds[] = {0, 1.0 / 3, 2.0 / 3, 1};
constexpr double kQuarters[] = {0, 0.25, 0.5, 0.75, 1};
constexpr double kFifths[] = {0, kMidpoint, 0.4, 0.6, kMidpoint, 1};

constexpr Segment kJoints0[] = {{{0, 1}, {3, 1}}, {{0, 2}, {2, 2}}, {{1, 0}, {1, 1}}, {{2, 1}, {2, 3}}};
constexpr Segment kBorders0[] = {{{0, 0}, {3, 0}}, {{3, 1}, {0, 1}}, {{0, 1}, {2, 1}}, {{0, 2}, {2, 2}},
                                 {{2, 2}, {0, 2}}, {{2, 3}, {0, 3}}, {{3, 1}, {3, 3}}, {{2, 3}, {2, 1}}};
constexpr Segment kJoints1[] = {{{0, 1}, {2, 1}}, {{1, 2}, {3, 2}}, {{1, 1}, {1, 3}}, {{2, 0}, {2, 2}}};
constexpr Segment kBorders1[] = {{{0, 0}, {2, 0}}, {{2, 1}, {0, 1}}, {{1, 2}, {3, 2}}, {{3, 3}, {1, 3}},
                                 {{0, 3}, {0, 1}}, {{1, 1}, {1, 3}}, {{2, 2}, {2, 0}}, {{3, 0}, {3, 2}},
                                 {{1, 1}, {2, 1}}, {{2, 2}, {1, 2}}};
constexpr Segment kJoints2[] = {{{0, 1}, {4, 1}}, {{1, 2}, {3, 2}}, {{1, 1}, {1, 3}}, {{2, 0}, {2, 1}},
                                {{3, 1}, {3, 3}}};
constexpr Segment kBorders2[] = {{{0, 0}, {4, 0}}, {{4, 1}, {0, 1}}, {{1, 1}, {3, 1}}, {{3, 2}, {1, 2}},
                                 {{1, 2}, {3, 2}}, {{3, 3}, {1, 3}}, {{0, 3}, {0, 1}}, {{1, 1}, {1, 3}},
                                 {{3, 3}, {3, 1}}, {{4, 1}, {4, 3}}};
constexpr Segment kJoints3[] = {{{0, 1}, {4, 1}}, {{1, 2}, {3, 2}}, {{0, 3}, {4, 3}}, {{1, 1}, {1, 3}},
                                {{2, 0}, {2, 1}}, {{2, 3}, {2, 4}}, {{3, 1}, {3, 3}}};
constexpr Segment kBorders3[] = {{{0, 0}, {4, 0}}, {{4, 1}, {0, 1}}, {{1, 1}, {3, 1}}, {{3, 2}, {1, 2}},
                                 {{1, 2}, {3, 2}}, {{3, 3}, {1, 3}}, {{0, 3}, {4, 3}}, {{4, 4}, {0, 4}},
                                 {{0, 3}, {0, 1}}, {{1, 1}, {1, 3}}, {{3, 3}, {3, 1}}, {{4, 1}, {4, 3}}};
constexpr Segment kJoints4[] = {{{1, 1}, {5, 1}}, {{0, 2}, {1, 2}}, {{2, 2}, {4, 2}}, {{1, 3}, {5, 3}},
                                {{1, 0}, {1, 4}}, {{2, 1}, {2, 3}}, {{3, 0}, {3, 1}}, {{3, 3}, {3, 4}},
                                {{4, 1}, {4, 3}}};
constexpr Segment kBorders4[] = {{{1, 0}, {5, 0}}, {{5, 1}, {1, 1}}, {{2, 1}, {4, 1}}, {{2, 2}, {4, 2}},
                                 {{4, 2}, {2, 2}}, {{4, 3}, {2, 3}}, {{1, 3}, {5, 3}}, {{5, 4}, {1, 4}},
                                 {{0, 4}, {0, 0}}, {{1, 0}, {1, 4}}, {{1, 3}, {1, 1}}, {{2, 1}, {2, 3}},
                                 {{4, 3}, {4, 1}}, {{5, 1}, {5, 3}}};

// "4.5帖（1）", "4.5帖（2）", "6帖", "8帖", "10帖".
const TatamiArrangement kTatami[] = {
    {kThirds, kThirds, kJoints0, kBorders0},     {kThirds, kThirds, kJoints1, kBorders1},
    {kQuarters, kThirds, kJoints2, kBorders2},   {kQuarters, kQuarters, kJoints3, kBorders3},
    {kFifths, kQuarters, kJoints4, kBorders4},
};

Tpointdbl Lerp(const Tpointdbl& a, const Tpointdbl& b, double f) { return {a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)}; }

// The points of the side a-b at the fractions; a midpoint entry halves its neighbours.
void SidePoints(const Tpointdbl& a, const Tpointdbl& b, std::span<const double> fractions, Tpointdbl* out) {
  const size_t n = fractions.size();
  for (size_t i = 0; i < n; ++i)
    if (fractions[i] != kMidpoint) out[i] = Lerp(a, b, fractions[i]);
  for (size_t i = 1; i + 1 < n; ++i)
    if (fractions[i] == kMidpoint) out[i] = Lerp(out[i - 1], out[i + 1], 0.5);
}

}  // namespace

bool TatamiLattice(const Tpointdbl& A, const Tpointdbl& c1, const Tpointdbl& c2, const Tpointdbl& B, uint8_t typ,
                   TatamiPoints& out, int& columns, int& rows) {
  if (typ >= std::size(kTatami)) return false;
  const TatamiArrangement& t = kTatami[typ];
  columns = static_cast<int>(t.columns.size()) - 1;
  rows = static_cast<int>(t.rows.size()) - 1;
  Tpointdbl near[6], far[6];  // the columns on the sides A-c1 and c2-B
  SidePoints(A, c1, t.columns, near);
  SidePoints(c2, B, t.columns, far);
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= columns; ++c) {
      const Tpointdbl p = r == 0 ? near[c] : r == rows ? far[c] : Lerp(near[c], far[c], t.rows[static_cast<size_t>(r)]);
      out[static_cast<size_t>(r * (columns + 1) + c)] = p;
    }
  return true;
}

TpointDblDbl TRenzokuSenobj::OffsetSegmentInward(const TpointDblDbl& seg, const Tpointdbl& A, const Tpointdbl& B,
                                                 double kakudo, double L) const {
  return LeftShift(InwardDistance(A, B, kakudo, L, Scale))(seg);
}

template <typename Fill>
bool TRenzokuSenobj::RoomSequence(double end_x, double end_y, Fill fill) {
  const Tpointdbl Pk = Point(kazu);
  if (PointDistance(end_x, end_y, Pk.x, Pk.y) < 0.0001) return false;
  FSenData.clear();
  if (kazu == 1) {
    FLast_point = {end_x, end_y};
    fill(Pk, FLast_point, false);
    return true;
  }
  // Once two points are held the live step is no room: moving the cursor changes nothing else.
  for (int32_t i = 2; i <= kazu; ++i) fill(Point(i - 1), Point(i), true);
  FLast_point = {end_x, end_y};
  return true;
}

void TRenzokuSenobj::Tatami_Keisan(double end_x, double end_y, double _kakudo) {
  const uint8_t typ = FValues.Tatami_Typ;
  RoomSequence(end_x, end_y, [&](const Tpointdbl& A, const Tpointdbl& B, bool) {
    Tpointdbl c1 = A, c2 = A;
    RectOtherCorners(A.x, A.y, B.x, B.y, _kakudo, c1.x, c1.y, c2.x, c2.y);
    TatamiPoints lattice{};
    int columns = 0, rows = 0;
    if (!TatamiLattice(A, c1, c2, B, typ, lattice, columns, rows)) return;
    const auto at = [&](const LatticeIndex& i) { return lattice[static_cast<size_t>(i.r * (columns + 1) + i.c)]; };
    const auto segment = [&](const Segment& s) {
      const Tpointdbl a = at(s.a), b = at(s.b);
      return TpointDblDbl{a.x, a.y, b.x, b.y};
    };
    const TatamiArrangement& t = kTatami[typ];
    for (const Segment& s : t.joints) AppendLine(FSenData, segment(s));
    LeftShift inward(InwardDistance(A, B, _kakudo, kTatamiBorder, Scale));
    for (const Segment& s : t.borders) AppendLine(FSenData, inward(segment(s)));
  });
}

void TRenzokuSenobj::Tairu_Keisan(double end_x, double end_y, double _kakudo) {
  const Tpointdbl Pk = Point(kazu);
  if (PointDistance(Pk.x, Pk.y, end_x, end_y) * Scale > kTileSpan) return;
  const double W1 = FValues.W1, W2 = FValues.W2;
  // A family of joints: `count` lines, each the previous one moved by the tile size.
  const auto family = [&](TpointDblDbl S, double count, double size, const Tpointdbl& A, const Tpointdbl& B) {
    if (TooManyParts(count)) return;
    LeftShift inward(InwardDistance(A, B, _kakudo, size, Scale));
    for (int k = 1; k <= count; ++k) {
      S = inward(S);
      AppendLine(FSenData, S);
    }
  };
  RoomSequence(end_x, end_y, [&](const Tpointdbl& A, const Tpointdbl& B, bool fixedRooms) {
    Tpointdbl c1 = A, c2 = A;
    RectOtherCorners(A.x, A.y, B.x, B.y, _kakudo, c1.x, c1.y, c2.x, c2.y);
    const double N1 = W1 == 0 ? 0 : std::trunc(PointDistance(A.x, A.y, c1.x, c1.y) * Scale / W1);
    family({c2.x, c2.y, A.x, A.y}, N1, W1, A, B);
    double d = PointDistance(A.x, A.y, c2.x, c2.y) * Scale;
    if (fixedRooms && d > kJointRunCap) d = kJointRunCap;
    const double N2 = W2 == 0 ? 0 : std::trunc(d / W2);
    family({A.x, A.y, c1.x, c1.y}, N2, W2, A, B);
  });
}

}  // namespace kelvo
