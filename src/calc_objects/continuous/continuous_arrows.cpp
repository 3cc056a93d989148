// The arrow kinds of the continuous drawing: a polyline with mitred corners and an arrow head at
// its start, its end or both, or a head at the start and a small circle at the end.
#include "calc_objects/continuous/continuous_drawing.h"

#include "calc_objects/continuous/continuous_parts.h"
#include "geometry/cursor_constraint.h"
#include "geometry/point_angle.h"

namespace kelvo {
namespace {

constexpr uint8_t kHeadAtStart = 2;
constexpr uint8_t kHeadAtEnd = 3;
constexpr uint8_t kHeadsBoth = 4;
constexpr uint8_t kHeadAndCircle = 5;

Tpointdbl Start(const RSendata& l) { return {l.x1, l.y1}; }
Tpointdbl End(const RSendata& l) { return {l.x2, l.y2}; }

}  // namespace

// The two head lines at the tip T of a shaft whose other end is O: the one at D + angle first.
void TRenzokuSenobj::HeadPair(const Tpointdbl& T, const Tpointdbl& O, RSendata& h1, RSendata& h2) const {
  // D points from the tip back along the shaft, so both head lines lean over it; with D = 350 and
  // YaKakudo = 15 they run at 5 and 335 degrees.
  const double D = AngleOfVector(T.x, T.y, O.x, O.y);
  h1 = FigureLine(T, Along(T, NormalizeAngle(D + YaKakudo), YaNagasa)).sen;
  h2 = FigureLine(T, Along(T, NormalizeAngle(D - YaKakudo), YaNagasa)).sen;
}

void TRenzokuSenobj::ArrowHeadAtEnd(const RSendata& line, RSendata& h1, RSendata& h2) const {
  // Only kHeadAtEnd has its tip at the line's end; the head-and-circle kind takes the other
  // branch, since its circle sits at the end.
  if (Sakuga_Typ == kHeadAtEnd) HeadPair(End(line), Start(line), h1, h2);
  else HeadPair(Start(line), End(line), h1, h2);
}

void TRenzokuSenobj::ArrowHeadsBothEnds(const RSendata& first, const RSendata& last, RSendata (&h)[4]) const {
  HeadPair(Start(first), End(first), h[0], h[1]);
  HeadPair(End(last), Start(last), h[2], h[3]);
}

// Shortens the line by the circle's radius so that it stops at the rim: from (0, 0) to (100, 0)
// with Ya_EnR = 5 it ends at (95, 0).
void TRenzokuSenobj::PullBackEndByRadius(RSendata& line) const {
  const double A = AngleOfVector(line.x2, line.y2, line.x1, line.y1);
  const Tpointdbl e = Along(End(line), A, FValues.Ya_EnR);
  line.x2 = e.x;
  line.y2 = e.y;
}

void TRenzokuSenobj::Yazirusi_Keisan(double end_x, double end_y, double _kakudo, double _kakudoGoto, double _SenL) {
  const Tpointdbl last = Point(kazu);
  FLast_point = ConstrainToAngleStep(last.x, last.y, end_x, end_y, _kakudo, _kakudoGoto, _SenL);
  FSenData.clear();
  const auto pushLine = [this](const Tpointdbl& a, const Tpointdbl& b) {
    FSenData.push_back(FigureLine(a, b));
    // The shift comes before the mitring and before a head is built, so corners, heads and circle
    // follow the shifted line.
    ShiftLineSideways(FSenData.back().sen);
  };
  const auto pushHeads = [this](const RSendata& line) {
    RSendata h1, h2;
    ArrowHeadAtEnd(line, h1, h2);
    FSenData.push_back(FigureLine(Start(h1), End(h1)));
    FSenData.push_back(FigureLine(Start(h2), End(h2)));
  };
  const auto pushBoth = [this](const RSendata& first, const RSendata& lastLine) {
    RSendata h[4];
    ArrowHeadsBothEnds(first, lastLine, h);
    for (const RSendata& l : h) FSenData.push_back(FigureLine(Start(l), End(l)));
  };
  if (kazu == 1) {
    pushLine(last, FLast_point);
    // A copy, because later pushes can move the vector's storage, and the circle is centred on the
    // end as it was before the pull-back.
    const RSendata line = FSenData[0].sen;
    if (Sakuga_Typ == kHeadsBoth) {
      pushBoth(line, line);
    } else {
      pushHeads(line);
      if (Sakuga_Typ == kHeadAndCircle) {
        FSenData.push_back(FigureCircle(End(line), FValues.Ya_EnR));
        PullBackEndByRadius(FSenData[0].sen);
      }
    }
    return;
  }
  for (int32_t j = 2; j <= kazu; ++j) {
    pushLine(Point(j - 1), Point(j));
    // Each mitre works on the two newest lines, so the heads wait until the loop is done: kazu = 4
    // gives three lines with corners at points 2 and 3.
    if (j >= 3) MiterCorner(FSenData[FSenData.size() - 2].sen, FSenData.back().sen);
  }
  // Kept as an index because heads, circle and the cursor's line are appended behind this line.
  const size_t lastFixed = FSenData.size() - 1;
  const RSendata first = FSenData.front().sen, final = FSenData[lastFixed].sen;
  switch (Sakuga_Typ) {
    case kHeadAtStart: pushHeads(first); break;
    case kHeadAtEnd: pushHeads(final); break;
    case kHeadsBoth: pushBoth(first, final); break;
    default:
      pushHeads(first);
      FSenData.push_back(FigureCircle(End(final), FValues.Ya_EnR));
      break;
  }
  // The line to the cursor gets no mitre and no head; those stay on the lines between fixed
  // points.
  pushLine(last, FLast_point);
  if (Sakuga_Typ == kHeadAndCircle) PullBackEndByRadius(FSenData[lastFixed].sen);
}

}  // namespace kelvo
