// The RC frame diagram: the recording operations, the beam (rows, cut-offs, labels, anchorages,
// stirrups, web bars, Lo/4 lines) and the column (face and middle bars, labels, hoops).
#include "calc_objects/figures/rc_frame_diagram.h"

#include "calc_objects/dimensions/dimension_value_text.h"
#include "platform/angle_units.h"
#include "platform/format.h"
#include "platform/numeric.h"

#include <cmath>

namespace kelvo {
namespace {

// Run k, bend direction and anchorage rule of each anchorage type and row (top 1, top 2,
// bottom 1, bottom 2).
struct AnchorRule {
  // Taken off the column width to give the straight run inside the column, so a larger k bends the
  // bar sooner.
  double k;
  bool down;
  // True makes the tail after the bend L1 x d long by itself; false makes run, bend and tail
  // together L2 x d long.
  bool ruleL1;
};
// Indexed by anchorage type, then row. Within a type the four k values all differ, so the bent
// legs of the four rows stand at different distances and do not fall on one line.
constexpr AnchorRule kAnchorRules[7][4] = {
    {{150, true, true}, {200, true, true}, {275, true, false}, {225, true, false}},
    {{150, true, false}, {200, true, false}, {275, true, false}, {225, true, false}},
    {{225, true, false}, {275, true, false}, {150, false, false}, {200, false, false}},
    {{225, true, false}, {275, true, false}, {150, false, true}, {200, false, true}},
    {{275, false, false}, {225, false, false}, {150, false, false}, {200, false, false}},
    {{275, false, false}, {225, false, false}, {150, false, true}, {200, false, true}},
    {{150, true, false}, {200, true, false}, {225, false, false}, {275, false, false}},
};

// Stirrups or hoops over the length `length` at pitch `p`: the number of spaces n (n + 1 lines),
// or -1 when there would be more than the bound.
int64_t PitchSpaces(double length, double p) {
  const double q = length / p;
  // Written as a negated comparison so that a quotient that is not a number is refused too, and
  // checked before Trunc so that only a bounded value is converted.
  if (!(q <= kRcFrameMaxLines)) return -1;
  int64_t n = q < 1 ? 0 : Trunc(q);
  // Rounds up so that the real spacing never exceeds the pitch: 1000 at 300 gives 3, but 1000 / 3
  // = 333 is over 300, so 4 spaces of 250. An exact 1000 at 250 stays at 4. The result is at least
  // 1, which lets the callers divide by it.
  if (n == 0 || p < length / double(n)) ++n;
  return n + 1 > kRcFrameMaxLines ? -1 : n;
}

const char16_t* kTooMany = u"線の本数が多すぎるため作図できません。ピッチまたは本数を見直してください。";

}  // namespace

QString RcBarLabelText(int32_t count, int32_t d) {
  return Format(QStringLiteral("%d-D%d"), {int64_t(count), int64_t(d)});
}

TRcFrameDiagram::TRcFrameDiagram(double scale, std::span<const Rmoziretu2> styles, const RcFramePens& pens,
                                 const RcFrameTexts& texts)
    : _Scale(scale), styles_(styles), pens_(pens), texts_(texts) {}

// Every element goes through here, which keeps Kazu in step with Copydata.
void TRcFrameDiagram::Record(const Rdata& r) {
  Copydata.push_back(r);
  ++Kazu;
}

// Drops elements and texts together, since text elements refer to MyStrList by index. Returns
// false so that a caller can fail and leave in one statement.
bool TRcFrameDiagram::Fail(const QString& why) {
  Copydata.clear();
  MyStrList.clear();
  Kazu = 0;
  error = why;
  return false;
}

// Takes real dimensions and divides them by the scale, as the other Add operations do; callers
// must not scale beforehand. At scale 50 a length of 1000 is recorded as 20.
void TRcFrameDiagram::AddLine(uint8_t typ, const RcFramePen& pen, double x1, double y1, double x2, double y2) {
  Rdata r;
  r.ztyp = DrSen;
  r.typ = typ;
  r.col = pen.col;
  r.lay = pen.lay;
  r.x1 = x1 / _Scale;
  r.y1 = y1 / _Scale;
  r.x2 = x2 / _Scale;
  r.y2 = y2 / _Scale;
  Record(r);
}

void TRcFrameDiagram::AddArc(uint8_t typ, const RcFramePen& pen, double cx, double cy, double r, double henpei,
                             double start, double end, double tilt) {
  // A bend factor of 0 gives a radius of 0; the arc is then left out and the two straight parts
  // meet in a sharp corner.
  if (r / _Scale < 0.0001) return;
  Rdata a;
  a.ztyp = Dren;
  a.typ = typ;
  a.col = pen.col;
  a.lay = pen.lay;
  a.ex1 = cx / _Scale;
  a.ey1 = cy / _Scale;
  a.r = r / _Scale;
  a.henpei = henpei;
  a.kaisikaku = start;
  a.syurokaku = end;
  a.katamuki = tilt;
  Record(a);
}

void TRcFrameDiagram::AddPoint(const RcFramePen& pen, double x, double y) {
  Rdata p;
  p.ztyp = DrTen;
  p.typ = 1;
  p.col = pen.col;
  p.lay = pen.lay;
  p.tx1 = x / _Scale;
  p.ty1 = y / _Scale;
  Record(p);
}

// Unlike the Add operations, this expects x and y already divided by the scale.
PlacedText TRcFrameDiagram::TextFrame(double x, double y, uint8_t anchor, const QString& text, uint8_t style,
                                      double a) const {
  // A style number beyond the table falls back to a default style; it is static because s may
  // refer to it.
  static const Rmoziretu2 kNone{};
  const Rmoziretu2& s = style < styles_.size() ? styles_[style] : kNone;
  return PlaceTextOfWidth(DimensionTextWidth(text, s), s.takasa * 0.1, a, x, y, anchor);
}

void TRcFrameDiagram::AddText(const QString& text, uint8_t anchor, double x, double y, uint8_t style, uint8_t lay,
                              double angle) {
  // An empty label or mark leaves neither an element nor an entry in the text list.
  if (text.isEmpty()) return;
  const PlacedText f = TextFrame(x / _Scale, y / _Scale, anchor, text, style, angle);
  Rdata t;
  t.ztyp = DrMozi;
  t.typ = 1;
  t.col = style;
  t.no = style;
  t.lay = lay;
  t.kakudo = angle;
  t.mx1 = f.x1;
  t.my1 = f.y1;
  t.mx2 = f.x2;
  t.my2 = f.y2;
  // The index of the text about to be appended, so it has to be taken before the append.
  t.s = int32_t(MyStrList.size());
  MyStrList.append(text);
  Record(t);
}

// ---- Beam.

void TRcFrameDiagram::CutMark(double x, double y, bool leanLeft) {
  AddLine(1, pens_.cutMark, x, y, leanLeft ? x - 100 : x + 100, y + 30);
}

// Draws one row as a single line per continuous stretch, whatever the bar counts. The side groups
// end near the quarter points -Q and Q, and bars that stop there run on by e. Where two
// neighbouring groups both exist but differ in number, a cut mark shows where the surplus bars of
// the larger one end.
void TRcFrameDiagram::BeamBarRow(double y, int32_t nL, int32_t nC, int32_t nR, double X, double Q, double e) {
  const RcFramePen& pen = pens_.mainBar;
  const auto leftMark = [&] {
    // With 4 bars at the left and 2 in the centre, the surplus left bars pass the quarter point
    // towards the centre: for Q = 2000 and e = 330 the mark is at -1670. In the opposite case the
    // centre bars end at -2330. Equal numbers get no mark.
    if (nL > nC) CutMark(-Q + e, y, true);
    else if (nC > nL) CutMark(-Q - e, y, false);
  };
  const auto rightMark = [&] {
    if (nR > nC) CutMark(Q - e, y, false);
    else if (nC > nR) CutMark(Q + e, y, true);
  };
  const bool l = nL > 0, c = nC > 0, r = nR > 0;
  if (l && c && r) {
    AddLine(1, pen, -X, y, X, y);
    leftMark();
    rightMark();
  } else if (l && !c && r) {
    AddLine(1, pen, -X, y, -Q + e, y);
    AddLine(1, pen, Q - e, y, X, y);
  } else if (l && c) {
    // No right group here, so the centre bars end e beyond the right quarter point.
    AddLine(1, pen, -X, y, Q + e, y);
    leftMark();
  } else if (c && r) {
    AddLine(1, pen, -Q - e, y, X, y);
    rightMark();
  } else if (c) {
    AddLine(1, pen, -Q - e, y, Q + e, y);
  } else if (l) {
    AddLine(1, pen, -X, y, -Q + e, y);
  } else if (r) {
    AddLine(1, pen, Q - e, y, X, y);
  }
}

// Group 0 is measured from the left end, 1 from mid-span and 2 from the right end. The second row
// starts 60 further along and has a shorter leader, so its text ends nearer its own bar and clear
// of the first row's.
void TRcFrameDiagram::BarLabel(int group, bool top, bool secondRow, double y, int32_t count, int32_t d, double X) {
  static constexpr double kFirst[3] = {500, -260, -500};
  static constexpr double kSecond[3] = {560, -200, -560};
  const double off = secondRow ? kSecond[group] : kFirst[group];
  const double sx = group == 0 ? -X + off : group == 1 ? off : X + off;
  const double length = secondRow ? 250 : 400;
  const bool right = group == 2;
  const double angle = top ? (right ? 100 : 80) : (right ? 260 : 280);
  const double ex = sx + length * std::cos(angle * kDegToRad);
  const double ey = y + length * std::sin(angle * kDegToRad);
  const double hx = right ? ex - 100 : ex + 100;
  AddLine(1, pens_.leaderLine, sx, y, ex, ey);
  AddLine(1, pens_.leaderLine, ex, ey, hx, ey);
  AddPoint(pens_.leaderPoint, sx, y);
  AddText(RcBarLabelText(count, d), right ? 3 : 8, hx, ey, texts_.style, texts_.layer, 0);
}

// Straight run to xe, quarter circle of radius rho centred directly below xe, then a tail of
// length v. The leg therefore stands rho beyond xe, and the arc angles must match the side for the
// three parts to join.
void TRcFrameDiagram::BendDown(bool left, double X, double xe, double y, double rho, double v) {
  const double s = left ? -1 : 1;
  AddLine(1, pens_.mainBar, s * X, y, xe, y);
  AddLine(1, pens_.mainBar, xe + s * rho, y - rho, xe + s * rho, y - rho - v);
  AddArc(1, pens_.mainBar, xe, y - rho, rho, 1, left ? 90 : 0, left ? 180 : 90, 0);
}

void TRcFrameDiagram::BendUp(bool left, double X, double xe, double y, double rho, double v) {
  const double s = left ? -1 : 1;
  AddLine(1, pens_.mainBar, s * X, y, xe, y);
  AddLine(1, pens_.mainBar, xe + s * rho, y + rho, xe + s * rho, y + rho + v);
  // For the right side the arc runs from 270 through to 0, the end angle being the full turn.
  AddArc(1, pens_.mainBar, xe, y + rho, rho, 1, left ? 180 : 270, left ? 270 : 0, 0);
}

void TRcFrameDiagram::Anchorage(int row, bool left, double y, const RcBeamInput& in, double X) {
  // A type outside the table draws no anchorage, and the bars end at the last stirrup.
  if (in.anchorType < 0 || in.anchorType > 6) return;
  const AnchorRule& a = kAnchorRules[in.anchorType][row];
  const double d = in.d;
  const double h = in.columnWidth - a.k;
  const double rho = in.bendFactor * d / 2;
  // For d = 22, L2 = 35, bend factor 5 and a column of 700 with k = 150: h = 550, rho = 55, the
  // quarter arc is 86.4 long, and the tail is 770 - 550 - 86.4 = 133.6.
  const double v = a.ruleL1 ? in.L1 * d : in.L2 * d - h - kPi / 2 * rho;
  const double xe = left ? -X - h : X + h;
  if (a.down) BendDown(left, X, xe, y, rho, v);
  else BendUp(left, X, xe, y, rho, v);
}

// All checks come before the first element is recorded. Only the error is reset at the start;
// elements already recorded stay and new ones are added after them.
bool TRcFrameDiagram::BeamGeometry(const RcBeamInput& in) {
  error.clear();
  const double S = in.span, D = in.depth, c = in.cover, M = in.firstStirrup;
  for (double v : {S, D, c, M, in.columnWidth, in.bendFactor, in.L1, in.L2, in.extra, in.rowSpacing, in.pitch})
    if (!std::isfinite(v)) return Fail(QStringLiteral("寸法が数値ではありません。"));
  const double p = in.pitch > 0 ? in.pitch : 250;
  const double X = S / 2 + M;
  const int64_t n = PitchSpaces(2 * X, p);
  // The web bars need their own bound, as PitchSpaces limits the stirrups alone.
  if (n < 0 || in.webBars > kRcFrameMaxLines) return Fail(QString::fromUtf16(kTooMany));
  const double Q = S / 4;
  const double e = in.d * in.extra;
  const double yT1 = D / 2 - c;
  const double yB1 = -D / 2 + c;
  // The second rows lie towards the middle of the depth: below the first at the top, above it at
  // the bottom.
  const double levels[4] = {yT1, yT1 - in.rowSpacing, yB1, yB1 + in.rowSpacing};
  for (int row = 0; row < 4; ++row) {
    // The counts are stored row by row, each as left, centre, right, in the same row order as the
    // levels and the anchorage table.
    const int32_t nL = in.counts[size_t(row * 3)], nC = in.counts[size_t(row * 3 + 1)],
                  nR = in.counts[size_t(row * 3 + 2)];
    const double y = levels[row];
    BeamBarRow(y, nL, nC, nR, X, Q, e);
    const bool top = row < 2, second = row % 2 == 1;
    const int32_t group[3] = {nL, nC, nR};
    for (int g = 0; g < 3; ++g)
      if (group[g] != 0) BarLabel(g, top, second, y, group[g], in.d, X);
    if (nL > 0) Anchorage(row, true, y, in, X);
    if (nR > 0) Anchorage(row, false, y, in, X);
  }
  // The spacing actually drawn, at most the pitch, so that the first and last stirrups fall
  // exactly on -X and X.
  const double s = 2 * X / double(n);
  for (int64_t i = 0; i <= n; ++i) AddLine(1, pens_.stirrup, -X + double(i) * s, yT1, -X + double(i) * s, yB1);
  AddText(in.stirrupLabel, 8, -250, 0, texts_.style, texts_.layer, 0);
  AddText(in.mark, 3, -500, 0, texts_.markStyle, texts_.layer, 0);
  for (int32_t i = 1; i <= in.webBars; ++i) {
    // Divides the full depth, not the depth between the bars, into equal parts: 2 web bars in a
    // depth of 700 lie at -116.7 and 116.7.
    const double y = -D / 2 + i * D / (in.webBars + 1);
    AddLine(1, pens_.stirrup, -X, y, X, y);
  }
  AddLine(4, pens_.loLine, -Q, -(D / 2 + c), -Q, D / 2 + c);
  AddLine(4, pens_.loLine, Q, -(D / 2 + c), Q, D / 2 + c);
  return true;
}

// ---- Column.

void TRcFrameDiagram::ColumnCutMark(double x, double y, bool down) {
  AddLine(1, pens_.cutMark, x, y, x - 30, down ? y - 100 : y + 100);
}

// The line runs full height in either case. Surplus foot bars end e above mid-height, surplus head
// bars e below it, and the mark slants back along the bars that stop.
void TRcFrameDiagram::ColumnFaceBars(double x, double Y, double e, int32_t nF, int32_t nH) {
  AddLine(1, pens_.mainBar, x, -Y, x, Y);
  if (nF > nH) ColumnCutMark(x, e, true);
  else if (nH > nF) ColumnCutMark(x, -e, false);
}

// Spreads the middle bars evenly between the face bars and hands back the x of the last foot and
// head bar for the labels. A count of 0 would leave its output unset, so the caller asks for both
// to be above 0.
void TRcFrameDiagram::ColumnMiddleBars(const RcColumnInput& in, double xL, double Y, double e, double& lastFoot,
                                       double& lastHead) {
  const double inner = in.width - 2 * in.cover;
  const int32_t mF = in.footMiddle, mH = in.headMiddle;
  if (mF == mH) {
    for (int32_t i = 1; i <= mF; ++i) {
      const double x = xL + i * inner / (mF + 1);
      AddLine(1, pens_.mainBar, x, -Y, x, Y);
      lastFoot = lastHead = x;
    }
    return;
  }
  // Different counts give different positions, so foot and head bars are drawn separately and
  // overlap by 2e around mid-height. With an inner width of 600 from -300, 2 foot bars lie at -100
  // and 100, 3 head bars at -150, 0 and 150.
  for (int32_t i = 1; i <= mF; ++i) {
    const double x = xL + i * inner / (mF + 1);
    AddLine(1, pens_.mainBar, x, -Y, x, e);
    lastFoot = x;
  }
  for (int32_t j = 1; j <= mH; ++j) {
    const double x = xL + j * inner / (mH + 1);
    AddLine(1, pens_.mainBar, x, -e, x, Y);
    lastHead = x;
  }
}

void TRcFrameDiagram::ColumnFaceLabel(double sx, double sy, double length, double angle, int upDown, int32_t count,
                                      int32_t d, uint8_t anchor) {
  const double zx = sx + length * std::cos(angle * kDegToRad);
  const double zy = sy + length * std::sin(angle * kDegToRad);
  const double ty = zy + 100 * upDown;
  AddLine(1, pens_.leaderLine, sx, sy, zx, zy);
  AddLine(1, pens_.leaderLine, zx, zy, zx, ty);
  AddPoint(pens_.leaderPoint, sx, sy);
  AddText(RcBarLabelText(count, d), anchor, zx, ty, texts_.style, texts_.layer, 90);
}

// The leader keeps the slope set by the angle, but is extended back from (sx, sy) to the bar at
// barX, crossing the bars between. The angle must not be vertical, as dx divides. The count in the
// text is fixed at 2.
void TRcFrameDiagram::ColumnMiddleLabel(double sx, double sy, double angle, double barX, int upDown, int32_t d,
                                        uint8_t anchor) {
  const double dx = 250 * std::cos(angle * kDegToRad);
  const double dy = 250 * std::sin(angle * kDegToRad);
  const double zx = sx + dx, zy = sy + dy;
  // Negative when the bar lies on the other side of sx from the text: at 170 degrees, sx = -300
  // and barX = 100, dx is -246.2, t is -1.62 and the point sits 70.5 below sy.
  const double t = (barX - sx) / dx;
  const double px = barX, py = sy + t * dy;
  const double ty = zy + 100 * upDown;
  AddLine(1, pens_.leaderLine, px, py, zx, zy);
  AddLine(1, pens_.leaderLine, zx, zy, zx, ty);
  AddPoint(pens_.leaderPoint, px, py);
  AddText(RcBarLabelText(2, d), anchor, zx, ty, texts_.style, texts_.layer, 90);
}

bool TRcFrameDiagram::ColumnGeometry(const RcColumnInput& in) {
  error.clear();
  const double H = in.height, W = in.width, c = in.cover, M = in.firstHoop;
  for (double v : {H, W, c, M, in.pitch, in.extra})
    if (!std::isfinite(v)) return Fail(QStringLiteral("寸法が数値ではありません。"));
  const double p = in.pitch > 0 ? in.pitch : 100;
  const double Y = H / 2 + M;
  const int64_t n = PitchSpaces(2 * Y, p);
  if (n < 0 || in.footMiddle > kRcFrameMaxLines || in.headMiddle > kRcFrameMaxLines)
    return Fail(QString::fromUtf16(kTooMany));
  const double xL = -(W / 2 - c), xR = W / 2 - c;
  const double e = in.d * in.extra;
  const int32_t nF = in.footBars, nH = in.headBars;
  ColumnFaceBars(xL, Y, e, nF, nH);
  ColumnFaceBars(xR, Y, e, nF, nH);
  // Middle bars need a count at both foot and head; with either at 0 neither the bars nor their
  // labels are drawn.
  const bool middle = in.footMiddle > 0 && in.headMiddle > 0;
  double lastFoot = 0, lastHead = 0;
  if (middle) ColumnMiddleBars(in, xL, Y, e, lastFoot, lastHead);
  if (nF != 0) {
    ColumnFaceLabel(xL, -Y + 400, 400, 170, 1, nF, in.d, 8);
    ColumnFaceLabel(xR, -Y + 400, 250, 10, 1, nF, in.d, 8);
  }
  // Starts 100 nearer mid-height than the face label on the same side, which keeps the two
  // parallel leaders apart.
  if (middle) ColumnMiddleLabel(xL, -Y + 500, 170, lastFoot, 1, in.d, 8);
  if (nH != 0) {
    ColumnFaceLabel(xL, Y - 400, 400, 190, -1, nH, in.d, 3);
    ColumnFaceLabel(xR, Y - 400, 250, 350, -1, nH, in.d, 3);
  }
  if (middle) ColumnMiddleLabel(xL, Y - 500, 190, lastHead, -1, in.d, 3);
  const double s = 2 * Y / double(n);
  for (int64_t i = 0; i <= n; ++i) {
    const double y = -Y + double(i) * s;
    // A spiral begins and ends with a level line; the turns between slope up to the right by a
    // quarter of the pitch, 25 for a pitch of 100. There is at least one space, so the first and
    // last levels are never the same.
    if (!in.spiral || i == n) {
      AddLine(1, pens_.stirrup, xR, y, xL, y);
    } else if (i == 0) {
      AddLine(1, pens_.stirrup, xR, y, xL, y);
      AddLine(1, pens_.stirrup, xR, y + p / 4, xL, y);
    } else {
      AddLine(1, pens_.stirrup, xR, y + p / 4, xL, y);
    }
  }
  AddText(in.hoopLabel, 8, 0, -200, texts_.style, texts_.layer, 90);
  AddText(in.mark, 6, 0, -400, texts_.markStyle, texts_.layer, 0);
  AddLine(4, pens_.loLine, -(W / 2 + c), 0, W / 2 + c, 0);
  return true;
}

}  // namespace kelvo
