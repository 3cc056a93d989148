// A second reading of the leaders: the paired leaders between two faces (kind 8), the leader line
// with end mark, branch lines, balloon and texts (kind 9) and the text along a circle (kind 12),
// each as an independent plain model compared element for element with the construction engine
// on random runs, degenerate picks and texts with characters beyond the basic plane included.
// The value texts and text placement of the engine serve both sides (their own second reading
// is elsewhere).
#include "calc_objects/construction/construction_engine.h"
#include "construction_model.h"
#include "calc_objects/construction_run.h"
#include "geometry/arc_ellipse.h"
#include "geometry/cursor_constraint.h"
#include "geometry/point_angle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using namespace reread;
using test::ConstructionRun;
using test::PointElement;

// p turned by `deg` about c.
P Turn(P p, P c, double deg) {
  // Turning (1, 0) about the origin by 90 gives (0, 1).
  const P u = Unit(deg), d = Sub(p, c);
  return {c.x + d.x * u.x - d.y * u.y, c.y + d.x * u.y + d.y * u.x};
}
// The upper limit is excluded so that neighbouring sectors do not overlap: 90 belongs to the
// sector from 90 to 180, not to the one from 0 to 90.
bool In(double a, double lo, double hi) { return a >= lo && a < hi; }
double Wrap(double a) { return TRenSunpoSenobj::WrapAngle(a); }

Rdata PenCircle(P c, double r, uint8_t typ, uint8_t col) {
  Rdata d;
  d.ztyp = Dren;
  d.typ = typ, d.col = col;
  d.ex1 = c.x, d.ey1 = c.y, d.r = r, d.henpei = 1;
  return d;
}

// Texts: plain, Japanese, a character beyond the basic plane, and the separators.
QString RandomText(Rand& r, bool lines) {
  // The order matters: the last three parts, two kinds of separator dots and the empty one, are
  // drawn only when `lines` is set, while "$" can occur in both cases.
  static const char* const parts[] = {"A", "壁", "12", " ", "x y", "\xF0\xA0\xAE\xB7", "ｶ", "$", "..", "...", ""};
  QString t;
  const int n = r.I(0, 6);
  for (int i = 0; i < n; ++i) {
    const int k = r.I(0, lines ? 10 : 7);
    t += QString::fromUtf8(parts[k]);
  }
  return t;
}

// ---- kind 12 ----

std::vector<QString> Characters(const QString& text) {
  // Only a complete surrogate pair is taken as one character; a lone half stands for itself. "A",
  // a pair and "1" are four code units but three entries.
  std::vector<QString> out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      out.push_back(text.mid(i, 2));
      ++i;
    } else {
      out.push_back(text.mid(i, 1));
    }
  }
  return out;
}

struct OnCircleResult {
  std::vector<Rdata> elements;
  QStringList strings;
};

// nullopt: the computation leaves the result as it was.
std::optional<OnCircleResult> ModelTextOnCircle(const TRenSunpoSenobj& eng, const RFirstData11Rec& f,
                                                const Rdata& fig, P start, P pass, P e) {
  if (Len(Sub(e, pass)) < 1e-4) return std::nullopt;
  const std::vector<QString> chars = Characters(f.HikiMozi.isEmpty() ? QStringLiteral("無題") : f.HikiMozi);
  // n counts the gaps between characters, not the characters. A text of one character therefore
  // changes nothing, which also keeps the divisions by n below from meeting 0.
  const int n = int(chars.size()) - 1;
  if (n < 1 || fig.ztyp != Dren) return std::nullopt;
  const P o{fig.ex1, fig.ey1};
  const double t = Dir(o, start), w = Dir(o, pass), z = Dir(o, e);
  // The writing runs counter-clockwise if the second point lies less than 90 degrees ahead of the
  // start. The second test covers the passage through 0: start 350 and pass 10 give 20. Exactly 90
  // ahead already counts as clockwise.
  const bool ccw = In(w - t, 0, 90) || In(w + 360 - t, 0, 90);
  // The first character stands at the start and the last at the end direction. From 350 to 30 with
  // four gaps the step is 10 counter-clockwise and -80 clockwise. If both directions agree, a full
  // turn is divided, always counter-clockwise, and the last character falls on the place of the
  // first.
  double step;
  if (std::fabs(z - t) <= 1e-4)
    step = 360.0 / n;
  else if (ccw)
    step = z >= t ? (z - t) / n : (z + 360 - t) / n;
  else
    step = z >= t ? -(360 - (z - t)) / n : -(t - z) / n;
  // The fallback to style 0 is needed only for the width looked up here; the text element further
  // down receives the number as set.
  const uint8_t style = f.HikiMoziNo <= 60 ? f.HikiMoziNo : 0;
  const double cw = eng.MoziRetu[style].Haba * 0.1;
  // The offset is added to the direction from the centre to get the reading direction, and the
  // radial part is added to the radius. In mode 0 a character at the top of the circle (90) gets
  // angle 0 and stands upright; in mode 1 the same holds at the bottom (270). Modes 2 and 3 read
  // along the radius and are centred on their point.
  double offset = ccw ? 0 : 180, radial = 0;
  uint8_t anchor = 0;
  switch (f.Enmozi_Type) {
    case 0: offset = -90, radial = f.Enmozi_Aki, anchor = 1; break;
    case 1: offset = 90, radial = -f.Enmozi_Aki, anchor = 1; break;
    case 2: radial = cw + f.Enmozi_Aki, anchor = 6; break;
    case 3: radial = -(cw + f.Enmozi_Aki), anchor = 6; break;
    default: break;
  }
  OnCircleResult out;
  for (int k = 0; k <= n; ++k) {
    const double b = Wrap(t + k * step);
    // The distance is added before the flattening, so radius 10, radial part 2 and henpei 0.5 give
    // half axes of 12 and 6.
    const double a = fig.r + radial;
    P q;
    EllipsePointAtAngle(b, fig.katamuki, a, a * fig.henpei, o.x, o.y, q.x, q.y);
    // The direction is taken again from the point found, not from b, so that it fits the point on
    // a flattened or tilted ellipse too.
    const double angle = Wrap(Dir(o, q) + offset);
    out.strings.append(chars[k]);
    Rdata d;
    eng.MakeTextElement(d, chars[k], q.x, q.y, angle, int32_t(out.strings.size() - 1), anchor, f.HikiMoziNo, 1);
    out.elements.push_back(d);
  }
  return out;
}

TEST(TextOnCircleSecondReading, RandomRunsAgreeWithTheModel) {
  Rand r(0x7e12);
  ConstructionRun run{kTextOnCircle};
  RFirstData11Rec& f = run.values.RFirstData11;
  // Sizes differ from style to style so that a mix-up of style numbers shows in the widths and
  // heights.
  for (int i = 0; i < 61; ++i) run.styles[i].Haba = 10 + i, run.styles[i].takasa = 15 + i, run.styles[i].Pitch = i % 3;
  for (int trial = 0; trial < 2500; ++trial) {
    f.HikiMozi = RandomText(r, false);
    f.HikiMoziNo = uint8_t(r.Chance(0.05) ? r.I(61, 255) : r.I(0, 60));
    f.Enmozi_Type = uint8_t(r.Chance(0.1) ? r.I(4, 9) : r.I(0, 3));
    f.Enmozi_Aki = r.Chance(0.1) ? 0 : r.U(-3, 5);
    const P c = r.Pt();
    Rdata fig;
    fig.ztyp = Dren;
    fig.ex1 = c.x, fig.ey1 = c.y, fig.r = r.Chance(0.03) ? 0 : r.I(1, 40) * 2.5;
    fig.henpei = r.Chance(0.3) ? r.U(0.2, 1.5) : 1, fig.katamuki = r.Chance(0.3) ? r.U(-90, 90) : 0;
    fig.kaisikaku = r.U(0, 360), fig.syurokaku = r.U(0, 360);
    // A line in place of the circle must leave the engine without any result.
    if (r.Chance(0.03)) fig = LineElement(c.x, c.y, c.x + 5, c.y);
    const double a0 = r.I(0, 71) * 5.0;
    // Besides random directions, the second point is put exactly on the start direction and
    // exactly 90 ahead, the two limits of the test for the sense of writing.
    const double a1 = r.Chance(0.1) ? a0 : r.Chance(0.1) ? a0 + 90 : r.U(0, 360);
    const double ae = r.Chance(0.15) ? a0 : r.U(0, 360);
    P start, pass, e;
    PolarPoint(a0, 20, c.x, c.y, start.x, start.y);
    PolarPoint(a1, 25, c.x, c.y, pass.x, pass.y);
    PolarPoint(ae, 30, c.x, c.y, e.x, e.y);
    // The two points are built with different radii, so equal angles alone would not make them
    // coincide.
    if (a1 == a0) pass = start;
    if (r.Chance(0.03)) e = pass;

    run.First(c.x + 1, c.y, fig);
    TRenSunpoSenobj& eng = run.engine();
    run.Move(start.x + 1, start.y);
    eng.Add(start.x, start.y, true, false, PointElement(start.x, start.y));
    run.Move(pass.x + 1, pass.y + 1);
    eng.Add(pass.x, pass.y, true, false, PointElement(pass.x, pass.y));
    // A first computation, then the one compared: what stays of the first shows in both.
    const P before = Add(e, P{0.5, -0.25});
    run.Move(before.x, before.y);
    const std::optional<OnCircleResult> first = ModelTextOnCircle(eng, f, fig, start, pass, before);
    run.Move(e.x, e.y);
    std::optional<OnCircleResult> want = ModelTextOnCircle(eng, f, fig, start, pass, e);
    // If the second computation changes nothing, the result of the first must still stand; if
    // neither gives one, no elements are expected.
    if (!want) want = first;
    const std::vector<Rdata> none;
    const std::string diff = Difference(eng.SenData, want ? want->elements : none);
    EXPECT_TRUE(diff.empty()) << "trial " << trial << " text '" << f.HikiMozi.toStdString() << "' mode "
                              << int(f.Enmozi_Type) << " a0 " << a0 << " a1 " << a1 << " ae " << ae << ": " << diff;
    if (want) {
      EXPECT_EQ(eng.StrData, want->strings) << "trial " << trial << " text '" << f.HikiMozi.toStdString() << "'";
    }
  }
}


// ---- kind 9 ----

QString Trimmed(const QString& s) {
  // Only blanks and control characters up to code 32 are stripped, so a full-width space counts as
  // content.
  qsizetype a = 0, b = s.size();
  while (a < b && s[a].unicode() <= 32) ++a;
  while (b > a && s[b - 1].unicode() <= 32) --b;
  return s.mid(a, b - a);
}

// The pieces of a leader text and the widest; false for a text with neither ".." nor "$".
bool SplitModel(const TRenSunpoSenobj& eng, const QString& text, uint8_t style, std::vector<QString>& lines,
                double& W) {
  // Without a separator W is left alone for an empty text, so the caller has to start it at 0. A
  // "$" alone is enough to take the path for several lines, even if that yields a single piece.
  if (!text.contains(QStringLiteral("..")) && !text.contains(QLatin1Char('$'))) {
    if (!text.isEmpty()) W = eng.TextWidth(text, style);
    return false;
  }
  qsizetype from = 0;
  W = 0;
  // The search takes the first pair of dots: "A...12" is split into "A" and ".12". A text ending
  // in ".." yields an empty last piece, and whatever follows the last permitted line is dropped.
  while (int(lines.size()) < kLeaderTextLines) {
    const qsizetype at = text.indexOf(QStringLiteral(".."), from);
    const QString piece = at < 0 ? text.mid(from) : text.mid(from, at - from);
    lines.push_back(piece);
    W = std::max(W, eng.TextWidth(piece, style));
    if (at < 0) break;
    from = at + 2;
  }
  return true;
}

struct LeaderResult {
  std::vector<Rdata> elements;
  QStringList strings;
  int K_j = 0;
};

// One computation with the cursor `cur`, axis angle A, on the state `prev` (K_j -1 before the
// first); nullopt: nothing changes.
std::optional<LeaderResult> ModelLeader(const TRenSunpoSenobj& eng, const RFirstData11Rec& f, P S, P cur, double A,
                                        int K_j) {
  if (Len(Sub(cur, S)) < 0.0001) return std::nullopt;
  const uint8_t style = f.HikiMoziNo;
  const double h = eng.MoziRetu[style <= 60 ? style : 0].takasa * 0.1;
  // A positive Hikikankaku is the full distance from line to line; zero or a negative value is a
  // clear gap to which the text height is added. With height 3, a setting of -2 gives 5.
  const double p = f.Hikikankaku > 0 ? f.Hikikankaku : std::fabs(f.Hikikankaku) + h;
  const double d = Dir(S, cur);
  std::vector<QString> pieces;
  double W = 0;
  const bool multi = SplitModel(eng, f.HikiMozi, style, pieces, W);

  // 1 to 4 stand for right, left, up and down; 0 lets the cursor decide between right and left.
  // The choice is reversed for an axis angle from 90 to below 270, because the finished leader is
  // turned by it: at 180 a branch laid to the left ends up pointing right.
  int M = f.Hikidasi_Muki;
  if (M == 0) {
    const bool right = In(d, 0, 90) || In(d, 270, 360);
    M = right ? 1 : 2;
    if (In(A, 90, 270)) M = right ? 2 : 1;
  }
  const double B = f.Hikidasi_Brunr, L2 = f.Hikidasi_L2;
  // All are measured in the unturned frame: v runs from the bend to the end of the branch line, c
  // to the centre of the balloon, q is the step between lines, e lengthens the branch line and o
  // shifts the text from the centre.
  P v, c, q, e, o;
  double T = 0;
  uint8_t anchor = 0;
  const bool under = f.Hikidasi_Moichi == 1;
  switch (M) {
    case 1: v = {L2, 0}, c = {L2 + B, 0}, T = 0, anchor = 8, q = {0, p};
      e = under ? P{W, 0} : P{}, o = under ? P{0, h / 2} : P{0.2, 0}; break;
    case 2: v = {-L2, 0}, c = {-L2 - B, 0}, T = 0, anchor = 3, q = {0, p};
      e = under ? P{-W, 0} : P{}, o = under ? P{0, h / 2} : P{-0.2, 0}; break;
    case 3: v = {0, L2}, c = {0, L2 + B}, T = 90, anchor = 8, q = {p, 0};
      e = under ? P{0, W} : P{}, o = under ? P{h / 2, 0} : P{0, 0.2}; break;
    case 4: v = {0, -L2}, c = {0, -L2 - B}, T = 90, anchor = 3, q = {p, 0};
      e = under ? P{0, -W} : P{0, 0.2}, o = under ? P{h / 2, 0} : P{}; break;
    default: break;
  }
  // With a balloon the text is centred in it, so the anchor and shift chosen above no longer
  // apply.
  if (B > 0) o = {}, anchor = 6;
  const bool side2 = M == 1 || M == 2 ? In(d, 90, 180) || In(d, 270, 360) : In(d, 180, 360);

  // The cursor is turned back by the axis angle, the leader is laid out as if that angle were 0,
  // and turnAll turns the result forward again. The direction d is not turned back, so the sector
  // tests refer to the drawing.
  const P curAxis = Turn(cur, S, -A);
  const Tpointdbl snapped = ConstrainToAngleStep(S.x, S.y, curAxis.x, curAxis.y, 0, f.Hikidasi_kakudo, f.Hikidasi_L1);
  const P E{snapped.x, snapped.y};

  LeaderResult out;
  out.K_j = 0;
  // The first blank piece ends the list, so "A....B" gives only "A". W is measured earlier over
  // all pieces, including those left out here.
  auto lineStrings = [&]() {
    if (multi) {
      for (const QString& l : pieces) {
        if (Trimmed(l).isEmpty()) break;
        out.strings.append(l);
      }
    } else {
      out.strings.append(f.HikiMozi);
    }
  };
  // A point element needs no turning, because the only one made here stands on the pivot S. The
  // text angle just grows by A and is not folded back into one turn.
  auto turnAll = [&]() {
    if (A == 0) return;
    for (Rdata& el : out.elements) {
      if (el.ztyp == DrSen) {
        const P a = Turn({el.x1, el.y1}, S, A), b = Turn({el.x2, el.y2}, S, A);
        el.x1 = a.x, el.y1 = a.y, el.x2 = b.x, el.y2 = b.y;
      } else if (el.ztyp == Dren) {
        const P a = Turn({el.ex1, el.ey1}, S, A);
        el.ex1 = a.x, el.ey1 = a.y;
      } else if (el.ztyp == DrMozi) {
        const P a = Turn({el.mx1, el.my1}, S, A), b = Turn({el.mx2, el.my2}, S, A);
        el.mx1 = a.x, el.my1 = a.y, el.mx2 = b.x, el.my2 = b.y;
        el.kakudo += A;
      }
    }
  };
  // The first computation only prepares the strings and five blank elements; geometry appears from
  // the second one on.
  if (K_j == -1) {
    out.elements.assign(5, Rdata());
    lineStrings();
    turnAll();
    return out;
  }
  lineStrings();
  const int n = int(out.strings.size()), last = n - 1;
  const uint8_t lt = f.Hikiline_no, col = f.Hikicol_no;
  // The slots are fixed: 0 is the leader, 1 its branch line, 2 and 3 the end mark and 4 the
  // balloon. Further branch lines and the texts follow, so unused slots have to be filled and not
  // left out.
  std::vector<Rdata> el(5);
  el[0] = Line(S, E, lt, col);
  el[1] = Line(E, Add(Add(E, v), e), lt, col);
  // The barb is worked out from the leader line as it stands at the moment of the call, so slot 0
  // must be set first.
  auto barb = [&](double sign) {
    const P a{el[0].x1, el[0].y1}, b{el[0].x2, el[0].y2};
    P tip;
    PolarPoint(Wrap(Dir(a, b) + sign * f.Hikiya_kaku), f.Hikiya_L, a.x, a.y, tip.x, tip.y);
    return Line(a, tip, lt, col);
  };
  // Unused mark slots are lines of the leader's pen with all four coordinates 0.
  const Rdata zeroLine = Line({}, {}, lt, col);
  switch (f.Hikidasi_Type) {
    case 0: el[2] = zeroLine, el[3] = zeroLine; break;
    case 1: el[2] = barb(1), el[3] = barb(-1); break;
    case 2: el[2] = side2 ? barb(-1) : barb(1), el[3] = zeroLine; break;
    // The leader is drawn from a point related to the circle's radius instead of from S. This
    // comes before the branch lines, whose intersections use the changed start.
    case 3: {
      el[2] = PenCircle(S, f.Hikidasi_r, lt, col);
      el[3] = zeroLine;
      const Tpointdbl st = ConstrainToAngleStep2(S.x, S.y, E.x, E.y, 0, f.Hikidasi_kakudo, f.Hikidasi_r);
      el[0].x1 = st.x, el[0].y1 = st.y;
      break;
    }
    case 4: {
      Rdata pt;
      pt.ztyp = DrTen;
      pt.col = col;
      pt.tx1 = S.x, pt.ty1 = S.y;
      el[2] = pt;
      el[3] = Rdata();
      break;
    }
    // An unknown mark type also blanks the balloon slot and returns before any text element is
    // made, though the strings are already in place.
    default:
      el[2] = el[3] = el[4] = Rdata();
      out.elements = el;
      turnAll();
      return out;
  }
  // The circle is made even with B equal to 0, since its slot is part of the fixed order.
  const P C = Add(E, c);
  el[4] = PenCircle(C, B, lt, col);
  if (!multi) {
    Rdata t;
    eng.MakeTextElement(t, out.strings.back(), C.x + o.x, C.y + o.y, T, int32_t(out.strings.size() - 1), anchor,
                        style, 1);
    el.push_back(t);
    out.elements = el;
    turnAll();
    return out;
  }
  // The alignment below asks for the direction as set, not for the resolved M, because the
  // automatic choice 0 is treated differently from a fixed 1.
  const int stored = f.Hikidasi_Muki;
  const bool soroe = f.Hikidasi_Soroe == 1;
  // With three lines at a pitch of 5 and the cursor above, the extra branch lines lie at -5 and
  // -10 and the texts at 0, -5 and -10. With the cursor below, the extra lines lie at 10 and 5 and
  // the texts at 10, 5 and 0. Either way the main branch line at 0 carries the remaining text. The
  // x values do the same for vertical branches.
  const double oy1 = In(d, 180, 360) ? last * q.y : -q.y;
  const double ox1 = In(d, 90, 270) ? q.x : -last * q.x;
  const double oy2 = soroe && stored == 4 ? -W : In(d, 180, 360) ? last * q.y : 0;
  double ox2;
  if (In(d, 90, 270))
    ox2 = soroe && (stored == 0 || stored == 2) ? -W : 0;
  else
    ox2 = soroe && stored == 2 ? -W : -last * q.x;
  // Left-middle anchoring together with the shift by -W lets lines of different length begin on
  // one common edge instead of ending on one.
  if (soroe && (stored == 0 || stored == 2 || stored == 4)) anchor = 8;
  // The stack is centred on the branch line: three lines at a pitch of 5 lie at 0, -5 and -10 when
  // above, and the shift of 5 makes that 5, 0 and -5.
  const double c0 = f.Hikidasi_Moichi >= 2 ? (E.y >= S.y ? last * q.y / 2 : -last * q.y / 2) : 0;
  std::vector<Rdata> branches;
  for (int i = 0; i <= last; ++i) {
    // No extra branch lines are visible in this position, but lines of length 0 at S keep their
    // slots so that the texts stay at the same indices.
    if (f.Hikidasi_Moichi >= 2) {
      branches.push_back(Line(S, S, lt, col));
      continue;
    }
    P a, b;
    if (M == 1 || M == 2) {
      a = {E.x, C.y - i * q.y + oy1};
      b = {E.x + v.x + e.x, C.y - i * q.y + oy1 + e.y};
    } else {
      a = {C.x + i * q.x + ox1, E.y};
      b = {C.x + i * q.x + ox1 + e.x, E.y + v.y + e.y};
    }
    // The branch line is cut with the leader so that it can begin on the slanted leader and not
    // level with E. Parallel lines have no determinant to divide by and keep their start.
    const P l1{el[0].x1, el[0].y1}, l2{el[0].x2, el[0].y2};
    const double det = (l2.x - l1.x) * (b.y - a.y) - (l2.y - l1.y) * (b.x - a.x);
    if (std::fabs(det) > 1e-12) {
      const double t = ((l1.y - a.y) * (b.x - a.x) - (l1.x - a.x) * (b.y - a.y)) / det;
      const P I = Add(l1, Mul(Sub(l2, l1), t));
      // The start moves to the intersection only if the outer end b is nearer to that point than
      // to the beginning of the leader.
      if (Len(Sub(b, l1)) > Len(Sub(b, I))) a = I;
    }
    branches.push_back(Line(a, b, lt, col));
  }
  // Text 0 takes the slot of extra branch line `last`.
  for (int i = 0; i < last; ++i) el.push_back(branches[i]);
  const int count = int(out.strings.size());
  for (int i = 0; i <= last; ++i) {
    Rdata t;
    // The strings were collected in this same call, so count equals n and the index is simply i.
    const int index = count - 1 - (last - i);
    eng.MakeTextElement(t, out.strings[index], C.x + i * q.x + ox2 + o.x, C.y - i * q.y + oy2 + o.y + c0, T, index,
                        anchor, style, 1);
    el.push_back(t);
  }
  // If the first piece is blank there are no strings, last is -1 and both loops are skipped; the
  // balloon slot is then dropped as well.
  if (n == 0) el.resize(4);
  out.elements = el;
  turnAll();
  return out;
}

TEST(LeaderLinesSecondReading, RandomRunsAgreeWithTheModel) {
  Rand r(0x1e09);
  ConstructionRun run{kLeaderLines};
  RFirstData11Rec& f = run.values.RFirstData11;
  for (int i = 0; i < 61; ++i) run.styles[i].Haba = 10 + i, run.styles[i].takasa = 15 + i, run.styles[i].Pitch = i % 3;
  for (int trial = 0; trial < 3000; ++trial) {
    f.HikiMozi = RandomText(r, true);
    f.HikiMoziNo = uint8_t(r.Chance(0.05) ? r.I(61, 255) : r.I(0, 60));
    const double steps[] = {15, 0, 30, 45, 90, 7.5};
    f.Hikidasi_kakudo = steps[r.I(0, 5)];
    f.Hikidasi_L1 = r.Chance(0.7) ? 0 : r.U(0.1, 20);
    // Directions 5 to 9 match no case, so bend, branch and text offsets all stay 0.
    f.Hikidasi_Muki = uint8_t(r.Chance(0.05) ? r.I(5, 9) : r.I(0, 4));
    f.Hikidasi_L2 = r.Chance(0.1) ? 0 : r.U(0.5, 5);
    f.Hikidasi_Type = uint8_t(r.Chance(0.05) ? r.I(5, 9) : r.I(0, 4));
    f.Hikidasi_r = r.U(0, 2);
    f.Hikidasi_Brunr = r.Chance(0.6) ? 0 : r.U(0.5, 5);
    f.Hikiya_kaku = r.U(5, 40);
    f.Hikiya_L = r.U(0.5, 4);
    f.Hikikankaku = r.Chance(0.2) ? 0 : r.U(-3, 6);
    f.Hikidasi_Soroe = uint8_t(r.I(0, 2));
    f.Hikidasi_Moichi = uint8_t(r.I(0, 3));
    f.Hikicol_no = uint8_t(r.I(1, 9));
    f.Hikiline_no = uint8_t(r.I(1, 9));
    const double axes[] = {0, 0, 30, 90, 180, 270, 123.4};
    const double A = axes[r.I(0, 6)];

    const P S = r.Pt();
    P cur = Add(S, P{r.U(-30, 30), r.U(-30, 30)});
    if (r.Chance(0.05)) cur = S;
    if (r.Chance(0.1)) {  // cursor straight along an axis of the frame
      PolarPoint(A + 90 * r.I(0, 3), r.U(1, 30), S.x, S.y, cur.x, cur.y);
    }
    const P first = Add(S, P{r.U(-30, 30), r.U(-30, 30)});

    run.First(S.x, S.y, PointElement(S.x, S.y));
    TRenSunpoSenobj& eng = run.engine();
    // The computation is called directly because the axis angle has to be passed in, which the
    // plain cursor move of the other tests does not take.
    eng.Keisan(first.x, first.y, A, 0, 0, 1, run.given());
    std::optional<LeaderResult> model = ModelLeader(eng, f, S, first, A, -1);
    // If the first computation was skipped, the second one still counts as the first and prepares
    // only the blank elements.
    const int kj = model ? 0 : -1;
    eng.Keisan(cur.x, cur.y, A, 0, 0, 1, run.given());
    if (std::optional<LeaderResult> next = ModelLeader(eng, f, S, cur, A, kj)) model = next;
    const std::vector<Rdata> none;
    const std::string diff = Difference(eng.SenData, model ? model->elements : none);
    EXPECT_TRUE(diff.empty()) << "trial " << trial << " text '" << f.HikiMozi.toStdString() << "' A " << A
                              << " Muki " << int(f.Hikidasi_Muki) << " type " << int(f.Hikidasi_Type) << " Moichi "
                              << int(f.Hikidasi_Moichi) << " Soroe " << int(f.Hikidasi_Soroe) << " B "
                              << f.Hikidasi_Brunr << " d " << Dir(S, cur) << ": " << diff;
    if (model) {
      EXPECT_EQ(eng.StrData, model->strings) << "trial " << trial;
    }
  }
}


// ---- kind 8 ----

// The feet of x on the parallels half the pick distance to the right and to the left of the
// centre line; a parallel without a foot keeps what the feet held before.
void FaceFeet(const Between& g, P x, P& right, P& left) {
  // The offset points to the right of the direction from a to b: for a line running straight up it
  // is (d, 0). If a and b practically coincide it stays 0, and both parallels fall on the same
  // line.
  const double d = Len(Sub(g.p2.at, g.p1.at)) / 2;
  const P u = Sub(g.b, g.a);
  P off;
  if (!(std::fabs(u.x) < 1e-4 && std::fabs(u.y) < 1e-4)) off = Mul(P{u.y, -u.x}, d / Len(u));
  right = Foot(Add(g.a, off), Add(g.b, off), x).value_or(right);
  left = Foot(Sub(g.a, off), Sub(g.b, off), x).value_or(left);
}

// The leader s-e turned by `a` about the first pick or, when e lies off that pick's direction by
// more than |a + 3|, about the second; both ends stay on one ray from the pivot.
void Tilt(P& s, P& e, P p1, P p2, double a) {
  const double d1 = Dir(p1, e), d2 = Dir(p2, e), ds = Dir(s, e);
  // The 3 degrees are added to the signed angle, so the limit is lopsided: a tilt of 15 allows 18
  // degrees, one of -15 only 12.
  const double w = std::fabs(a + 3);
  // The second comparison catches directions on either side of 0, such as 359 and 1, whose plain
  // difference would be close to 360.
  const bool first = w >= std::fabs(d1 - ds) || w >= std::fabs(d1 - ds - 360);
  const P pivot = first ? p1 : p2;
  const double r = NormalizeAngle(Wrap((first ? d1 : d2) + a));
  const P u = std::fabs(r) <= 1e-6 ? P{1, 0} : Unit(r);
  // Each end keeps its own distance from the pivot and only its direction is replaced.
  s = Add(pivot, Mul(u, Len(Sub(s, pivot))));
  e = Add(pivot, Mul(u, Len(Sub(e, pivot))));
}

struct PairedResult {
  std::vector<Rdata> elements;
  QString text;
};

// The computation after the one that prepared the string `measured`; nullopt: nothing changes.
std::optional<PairedResult> ModelPaired(const TRenSunpoSenobj& eng, const RFirstData11Rec& f, uint8_t dimensionStyle,
                                        const Pick& p1, const Pick& p2, P p3, P e, const QString& current) {
  if (Len(Sub(e, p3)) < 1e-4) return std::nullopt;
  Between g{p1, p2, {}, {}};
  g.AtRatio(0.5);
  P a3, b3, ae, be;
  FaceFeet(g, p3, a3, b3);
  FaceFeet(g, e, ae, be);
  const double ang = f.Hikidasi_kakudo, gap = Len(Sub(p2.at, p1.at));
  // The untilted feet are kept in their own variables because Tilt overwrites its arguments and a
  // second attempt may need them again.
  P as = a3, aend = ae, bs = b3, bend = be;
  Tilt(as, aend, p1.at, p2.at, ang);
  Tilt(bs, bend, p1.at, p2.at, -ang);
  // Ends the pick distance apart (angle 0) count as not apart, whatever the rounding says.
  const double slack = 1e-9 * (1 + std::fabs(p1.at.x) + std::fabs(p1.at.y) + std::fabs(e.x) + std::fabs(e.y));
  const bool swapped = Len(Sub(aend, bend)) > gap + slack;
  // Ends lying farther apart than the picks mean that the leaders spread, so both are tilted the
  // other way, starting again from the untilted feet.
  if (swapped) {
    as = a3, aend = ae, bs = b3, bend = be;
    Tilt(as, aend, p1.at, p2.at, -ang);
    Tilt(bs, bend, p1.at, p2.at, ang);
  }
  const uint8_t lt = f.Hikiline_no, col = f.Hikicol_no;
  PairedResult out;
  out.elements = {Line(as, aend, lt, col), Line(bs, bend, lt, col), Line(aend, bend, lt, col)};
  const P mid = Mul(Add(aend, bend), 0.5);
  const double textAngle = Dir(p1.at, p2.at);
  // Type 0 leaves the text empty and type 1 shows the measured distance times the scale. The
  // others show the text entered or, if there is none, the string already prepared.
  out.text = f.Hikidasi_sunType == 0   ? QString()
             : f.Hikidasi_sunType == 1 ? eng.FormatLength(gap * eng.Scale)
             : f.HikiMozi.isEmpty()    ? current
                                       : f.HikiMozi;
  auto barb = [&](const Rdata& leader, double sign) {
    const P from{leader.x1, leader.y1};
    P tip;
    PolarPoint(Wrap(Dir(from, {leader.x2, leader.y2}) + sign * f.Hikiya_kaku), f.Hikiya_L, from.x, from.y, tip.x,
               tip.y);
    return Line(from, tip, lt, col);
  };
  const Rdata A = out.elements[0], B = out.elements[1];
  switch (f.Hikidasi_Type2) {
    case 0: break;
    // The order of the four barbs is part of what is compared, since the elements are matched one
    // by one.
    case 1: out.elements.insert(out.elements.end(), {barb(A, 1), barb(B, -1), barb(A, -1), barb(B, 1)}); break;
    case 2:
    case 3: {
      // Types 2 and 3 draw one barb on each leader, on mirrored sides. When the tilt was reversed
      // the sides change over too.
      const bool aMinus = (f.Hikidasi_Type2 == 2) != swapped;
      out.elements.push_back(barb(A, aMinus ? -1 : 1));
      out.elements.push_back(barb(B, aMinus ? 1 : -1));
      break;
    }
    // An unknown arrow type ends with the three lines and without a text element, although the
    // string is still set.
    default: return out;
  }
  Rdata t;
  // Without arrows the value takes the text style of the dimensions, otherwise that of the
  // leaders.
  eng.MakeTextElement(t, out.text, mid.x, mid.y, textAngle, 0, 0, f.Hikidasi_Type2 == 0 ? dimensionStyle : f.HikiMoziNo,
                      1);
  out.elements.push_back(t);
  return out;
}

TEST(PairedLeadersSecondReading, RandomRunsAgreeWithTheModel) {
  Rand r(0x9a18);
  ConstructionRun run{kPairedLeaders};
  RFirstData11Rec& f = run.values.RFirstData11;
  for (int trial = 0; trial < 3000; ++trial) {
    const double angles[] = {15, 0, 30, -20, 45, 89};
    f.Hikidasi_kakudo = r.Chance(0.2) ? r.U(-60, 60) : angles[r.I(0, 5)];
    f.Hikidasi_Type2 = uint8_t(r.Chance(0.05) ? r.I(4, 9) : r.I(0, 3));
    f.Hikidasi_sunType = uint8_t(r.I(0, 3));
    f.HikiMozi = r.Chance(0.5) ? QString() : RandomText(r, false);
    f.HikiMoziNo = uint8_t(r.I(0, 60));
    f.Hikiya_kaku = r.U(5, 40);
    f.Hikiya_L = r.U(0.5, 4);
    f.Hikicol_no = uint8_t(r.I(1, 9));
    f.Hikiline_no = uint8_t(r.I(1, 9));
    const uint8_t dimStyle = uint8_t(r.I(0, 10));
    run.dim().set_strNo(dimStyle);
    const double scales[] = {1, 50, 100};
    run.scale = scales[r.I(0, 2)];

    const Pick p1 = RandomPick(r, nullptr);
    Pick p2 = RandomPick(r, &p1);
    // Only picks without an element are made to coincide, which gives a pick distance of 0.
    if (r.Chance(0.05) && !p1.element) p2 = p1;  // coinciding free points
    if (p1.element && p2.element && test::SameBytes(p1.hit, p2.hit)) continue;  // the canvas ignores it
    const P p3 = r.Pt();
    const P first = r.Pt();
    const P e = r.Chance(0.03) ? p3 : r.Pt();

    run.First(p1.at.x, p1.at.y, p1.hit);
    TRenSunpoSenobj& eng = run.engine();
    AddPick(eng, p2);
    run.Move(p3.x + 1, p3.y);
    eng.Add(p3.x, p3.y, true, false, PointElement(p3.x, p3.y));
    run.Move(first.x, first.y);  // prepares the measured string
    const QString measured = eng.FormatLength(Len(Sub(p2.at, p1.at)) * run.scale);
    EXPECT_EQ(eng.StrData, QStringList{measured}) << "trial " << trial;
    run.Move(e.x, e.y);
    // The string from the first move is passed on as the current one, since it remains valid when
    // no text is entered or the second computation changes nothing.
    const std::optional<PairedResult> want = ModelPaired(eng, f, dimStyle, p1, p2, p3, e, measured);
    const std::vector<Rdata> none;
    const std::string diff = Difference(eng.SenData, want ? want->elements : none);
    EXPECT_TRUE(diff.empty()) << "trial " << trial << " angle " << f.Hikidasi_kakudo << " arrows "
                              << int(f.Hikidasi_Type2) << " picks " << int(p1.hit.ztyp) << "/" << p1.element << " "
                              << int(p2.hit.ztyp) << "/" << p2.element << ": " << diff;
    EXPECT_EQ(eng.StrData, QStringList{want ? want->text : measured}) << "trial " << trial;
    // This check does not depend on the model: no coordinate may be infinite or undefined, even
    // for coinciding picks.
    for (const Rdata& d : eng.SenData)
      EXPECT_TRUE(std::isfinite(d.x1) && std::isfinite(d.y1) && std::isfinite(d.x2) && std::isfinite(d.y2))
          << "trial " << trial;
  }
}

}  // namespace
}  // namespace kelvo
