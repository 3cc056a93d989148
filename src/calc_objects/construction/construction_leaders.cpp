// Kinds 8, 9 and 12 of the construction engine: paired leaders between two faces, the leader line
// with end mark, branch lines, balloon and texts, and a text written along a circle. The leader
// settings are read at every computation, as the leader panel and its forms set them.
#include "calc_objects/centre_line_geometry.h"
#include "calc_objects/construction/construction_engine.h"

#include "geometry/arc_ellipse.h"
#include "geometry/cursor_constraint.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"

#include <cmath>

namespace kelvo {
namespace {

// Every line and circle of a leader takes the leader's line type and colour.
Rdata LeaderElement(const RFirstData11Rec& f, ZuDrawType kind) {
  Rdata d;
  d.ztyp = kind;
  d.typ = f.Hikiline_no;
  d.col = f.Hikicol_no;
  return d;
}

// The two barbs of an arrowhead at the start of `line`, at +-angle from its direction and
// `length` long, opening towards the line's end.
void ArrowBarbs(const Rdata& line, double angle, double length, Rdata& barb1, Rdata& barb2) {
  const double f = AngleOfVector(line.x1, line.y1, line.x2, line.y2);
  barb1 = barb2 = line;
  PolarPoint(TRenSunpoSenobj::WrapAngle(f + angle), length, line.x1, line.y1, barb1.x2, barb1.y2);
  PolarPoint(TRenSunpoSenobj::WrapAngle(f - angle), length, line.x1, line.y1, barb2.x2, barb2.y2);
}

Rdata LeaderLine(const RFirstData11Rec& f, double x1, double y1, double x2, double y2) {
  Rdata d = LeaderElement(f, DrSen);
  d.x1 = x1;
  d.y1 = y1;
  d.x2 = x2;
  d.y2 = y2;
  return d;
}

Rdata LeaderCircle(const RFirstData11Rec& f, double cx, double cy, double r) {
  Rdata d = LeaderElement(f, Dren);
  d.ex1 = cx;
  d.ey1 = cy;
  d.r = r;
  d.henpei = 1;
  return d;
}

void Turn(double& x, double& y, double angle, const Tpointdbl& about) {
  RotateOffset(angle, x - about.x, y - about.y, about.x, about.y, x, y);
}

// Turns an element of a leader figure about `about`: a line at both ends, a circle at its
// centre, a text at both points and in its angle; a point mark lies at the pivot and stays.
void TurnElement(Rdata& d, double angle, const Tpointdbl& about) {
  switch (d.ztyp) {
    case DrSen:
      Turn(d.x1, d.y1, angle, about);
      Turn(d.x2, d.y2, angle, about);
      break;
    case Dren: Turn(d.ex1, d.ey1, angle, about); break;
    case DrMozi:
      Turn(d.mx1, d.my1, angle, about);
      Turn(d.mx2, d.my2, angle, about);
      d.kakudo += angle;
      break;
    default: break;
  }
}

bool InRange(double a, double lo, double hi) { return a >= lo && a < hi; }

// The text with the characters up to code 32 cut from both ends.
QString TrimmedAtSpace(const QString& s) {
  qsizetype b = 0, e = s.size();
  while (b < e && s[b].unicode() <= 32) ++b;
  while (e > b && s[e - 1].unicode() <= 32) --e;
  return s.mid(b, e - b);
}

// The characters of a text: a surrogate pair is one character.
QStringList Characters(const QString& text) {
  QStringList out;
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype len = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
    out.append(text.mid(i, len));
    i += len;
  }
  return out;
}

}  // namespace

void TRenSunpoSenobj::TiltLeader(double& sx, double& sy, double p1x, double p1y, double p2x, double p2y, double angle,
                                 double& ex, double& ey) {
  const double d1 = AngleOfVector(p1x, p1y, ex, ey), d2 = AngleOfVector(p2x, p2y, ex, ey);
  const double ds = AngleOfVector(sx, sy, ex, ey);
  const double w = std::fabs(angle + 3);
  const bool onFirst = w >= std::fabs(d1 - ds) || w >= std::fabs(d1 - ds - 360);
  const Tpointdbl pivot = onFirst ? Tpointdbl{p1x, p1y} : Tpointdbl{p2x, p2y};
  const double r = NormalizeAngle(WrapAngle((onFirst ? d1 : d2) + angle));
  const double ls = PointDistance(pivot.x, pivot.y, sx, sy), le = PointDistance(pivot.x, pivot.y, ex, ey);
  PolarPoint(r, ls, pivot.x, pivot.y, sx, sy);
  PolarPoint(r, le, pivot.x, pivot.y, ex, ey);
}

// The leader with text draws the paired leaders' barbs.
void TRenSunpoSenobj::LeaderArrowBarbs(const Rdata& line, double angle, double length, Rdata& barb1, Rdata& barb2) {
  ArrowBarbs(line, angle, length, barb1, barb2);
}

bool TRenSunpoSenobj::SplitLeaderText(const QString& text, std::array<QString, kLeaderTextLines>& lines, double& W,
                                      uint8_t style) const {
  const QString separator = QStringLiteral("..");
  if (!text.contains(separator) && !text.contains(u'$')) {
    if (!text.isEmpty()) W = TextWidth(text, style);
    return false;
  }
  const QStringList pieces = text.split(separator);
  W = 0;
  for (qsizetype j = 0; j < pieces.size() && j < kLeaderTextLines; ++j) {
    lines[static_cast<size_t>(j)] = pieces[j];
    W = std::max(W, TextWidth(pieces[j], style));
  }
  return true;
}

void TRenSunpoSenobj::PairedLeaders(double end_x, double end_y) {
  if (!ThreePicksReady(end_x, end_y)) return;
  const RFirstData11Rec& f = Settings.leader;
  const Tpointdbl p1{Sp_X[1], Sp_Y[1]}, p2{Sp_X[2], Sp_Y[2]};
  const double gap = PointDistance(p1.x, p1.y, p2.x, p2.y);
  if (K_j == -1) {
    // The first computation only prepares the measured string.
    K_j = 0;
    SenData.clear();
    StrData = QStringList{FormatLength(gap * Scale)};
    return;
  }
  // The faces are the two parallels of the centre line through the picks.
  TCyuusinzaobj g(p1.x, p1.y, p2.x, p2.y, HiroiData[1], HiroiData[2]);
  g.Cyusin_SenZa(0.5);
  g.Encyoku_FukusenZakei(Sp_X[3], Sp_Y[3]);
  const TpointDblDbl start{g.Fukusen_x1, g.Fukusen_y1, g.Fukusen_x2, g.Fukusen_y2};
  g.Encyoku_FukusenZakei(end_x, end_y);
  const TpointDblDbl end{g.Fukusen_x1, g.Fukusen_y1, g.Fukusen_x2, g.Fukusen_y2};
  const auto tilted = [&](double a, TpointDblDbl& A, TpointDblDbl& B) {
    A = {start.x1, start.y1, end.x1, end.y1};
    B = {start.x2, start.y2, end.x2, end.y2};
    TiltLeader(A.x1, A.y1, p1.x, p1.y, p2.x, p2.y, a, A.x2, A.y2);
    TiltLeader(B.x1, B.y1, p1.x, p1.y, p2.x, p2.y, -a, B.x2, B.y2);
  };
  TpointDblDbl A, B;
  tilted(f.Hikidasi_kakudo, A, B);
  // Tilted apart rather than together: the other sense brings the ends across the faces. Ends
  // just the pick distance apart (a leader angle of 0) are not apart: rounding must not turn the
  // outer-face arrowheads inward on some picks and not on others.
  const double slack = 1e-9 * (1 + std::fabs(p1.x) + std::fabs(p1.y) + std::fabs(end_x) + std::fabs(end_y));
  const bool swap = PointDistance(A.x2, A.y2, B.x2, B.y2) > gap + slack;
  if (swap) tilted(-f.Hikidasi_kakudo, A, B);
  const Tpointdbl m{(A.x2 + B.x2) / 2, (A.y2 + B.y2) / 2};
  const double textAngle = AngleOfVector(p1.x, p1.y, p2.x, p2.y);
  if (StrData.isEmpty()) StrData.append(QString());
  if (f.Hikidasi_sunType == 0) StrData[0].clear();
  else if (f.Hikidasi_sunType == 1) StrData[0] = FormatLength(gap * Scale);
  else if (!f.HikiMozi.isEmpty()) StrData[0] = f.HikiMozi;
  StrData.erase(StrData.begin() + 1, StrData.end());
  SenData.clear();
  SenData.push_back(LeaderLine(f, A.x1, A.y1, A.x2, A.y2));
  SenData.push_back(LeaderLine(f, B.x1, B.y1, B.x2, B.y2));
  SenData.push_back(LeaderLine(f, A.x2, A.y2, B.x2, B.y2));
  const uint8_t arrows = f.Hikidasi_Type2;
  if (arrows > 3) return;
  if (arrows != 0) {
    Rdata aPlus, aMinus, bPlus, bMinus;
    ArrowBarbs(SenData[0], f.Hikiya_kaku, f.Hikiya_L, aPlus, aMinus);
    ArrowBarbs(SenData[1], f.Hikiya_kaku, f.Hikiya_L, bPlus, bMinus);
    if (arrows == 1) {
      SenData.insert(SenData.end(), {aPlus, bMinus, aMinus, bPlus});
    } else if ((arrows == 2) != swap) {
      SenData.insert(SenData.end(), {aMinus, bPlus});
    } else {
      SenData.insert(SenData.end(), {aPlus, bMinus});
    }
  }
  const uint8_t style = arrows == 0 ? Settings.dimension.strNo() : f.HikiMoziNo;
  Rdata text;
  MakeTextElement(text, StrData[0], m.x, m.y, textAngle, 0, 0, style, 1);
  SenData.push_back(text);
}

void TRenSunpoSenobj::LeaderLines(double end_x, double end_y, double A) {
  if (kazu != 1) return;
  const Tpointdbl s{Sp_X[1], Sp_Y[1]};
  if (PointDistance(s.x, s.y, end_x, end_y) < 0.0001) return;
  const RFirstData11Rec& f = Settings.leader;
  const uint8_t style = f.HikiMoziNo;
  const double h = Style(style).takasa * 0.1;
  const double p = f.Hikikankaku > 0 ? f.Hikikankaku : std::fabs(f.Hikikankaku) + h;
  const double d = AngleOfVector(s.x, s.y, end_x, end_y);
  std::array<QString, kLeaderTextLines> lines;
  double W = 0;
  const bool split = SplitLeaderText(f.HikiMozi, lines, W, style);

  // The branch direction: 1 right, 2 left, 3 up, 4 down; automatic takes the side the cursor
  // lies on, seen along the axis.
  const uint8_t stored = f.Hikidasi_Muki;
  uint8_t M = stored;
  if (stored == 0) {
    const bool leftward = InRange(d, 90, 270);
    M = (leftward != InRange(A, 90, 270)) ? 2 : 1;
  }
  const double L2 = f.Hikidasi_L2, B = f.Hikidasi_Brunr;
  Tpointdbl v, c, q, e, o;
  double T = 0;
  uint8_t anchor = 0;
  const bool under = f.Hikidasi_Moichi == 1;
  switch (M) {
    case 1:
      v = {L2, 0}, c = {L2 + B, 0}, anchor = 8, q = {0, p};
      e = under ? Tpointdbl{W, 0} : Tpointdbl{}, o = under ? Tpointdbl{0, h / 2} : Tpointdbl{0.2, 0};
      break;
    case 2:
      v = {-L2, 0}, c = {-L2 - B, 0}, anchor = 3, q = {0, p};
      e = under ? Tpointdbl{-W, 0} : Tpointdbl{}, o = under ? Tpointdbl{0, h / 2} : Tpointdbl{-0.2, 0};
      break;
    case 3:
      v = {0, L2}, c = {0, L2 + B}, T = 90, anchor = 8, q = {p, 0};
      e = under ? Tpointdbl{0, W} : Tpointdbl{}, o = under ? Tpointdbl{h / 2, 0} : Tpointdbl{0, 0.2};
      break;
    case 4:
      // Downward the branch line ends 0.2 short instead of the text standing off.
      v = {0, -L2}, c = {0, -L2 - B}, T = 90, anchor = 3, q = {p, 0};
      e = under ? Tpointdbl{0, -W} : Tpointdbl{0, 0.2}, o = under ? Tpointdbl{h / 2, 0} : Tpointdbl{};
      break;
    default: break;
  }
  if (B > 0) {
    o = {};
    anchor = 6;
  }
  const bool side2 = M == 1 || M == 2 ? InRange(d, 90, 180) || InRange(d, 270, 360) : InRange(d, 180, 360);

  // The figure is built in the axis frame and turned back by A at the end.
  Tpointdbl cursor{end_x, end_y};
  if (A != 0) Turn(cursor.x, cursor.y, -A, s);
  const Tpointdbl E = ConstrainToAngleStep(s.x, s.y, cursor.x, cursor.y, 0, f.Hikidasi_kakudo, f.Hikidasi_L1);

  const auto fillStrings = [&]() -> int32_t {
    StrData.clear();
    if (!split) {
      StrData.append(f.HikiMozi);
      return 1;
    }
    for (const QString& line : lines) {
      if (TrimmedAtSpace(line).isEmpty()) break;
      StrData.append(line);
    }
    return static_cast<int32_t>(StrData.size());
  };
  // Every result, the prepared slots of the first computation too, is turned back by A.
  const auto turnBack = [&]() {
    if (A != 0)
      for (Rdata& element : SenData) TurnElement(element, A, s);
  };
  if (K_j == -1) {
    // The first computation only lays out the slots and the strings.
    SenData.assign(5, Rdata{});
    K_j = 0;
    fillStrings();
    turnBack();
    return;
  }
  const int32_t n = fillStrings(), last = n - 1;
  const auto K = static_cast<size_t>(std::max(K_j, 0));
  const auto slot = [&](size_t i) -> Rdata& { return SenData[K + i]; };
  SenData.resize(K + 5);
  for (size_t i = 0; i < 5; ++i) slot(i) = Rdata{};
  slot(0) = LeaderLine(f, s.x, s.y, E.x, E.y);
  slot(1) = LeaderLine(f, E.x, E.y, E.x + v.x + e.x, E.y + v.y + e.y);
  const Rdata zeroLine = LeaderLine(f, 0, 0, 0, 0);
  slot(2) = slot(3) = zeroLine;
  const uint8_t mark = f.Hikidasi_Type;
  switch (mark) {
    case 0: break;
    case 1: LeaderArrowBarbs(slot(0), f.Hikiya_kaku, f.Hikiya_L, slot(2), slot(3)); break;
    case 2: {
      Rdata b1, b2;
      LeaderArrowBarbs(slot(0), f.Hikiya_kaku, f.Hikiya_L, b1, b2);
      slot(2) = side2 ? b2 : b1;
      break;
    }
    case 3: {
      slot(2) = LeaderCircle(f, s.x, s.y, f.Hikidasi_r);
      const Tpointdbl from = ConstrainToAngleStep2(s.x, s.y, E.x, E.y, 0, f.Hikidasi_kakudo, f.Hikidasi_r);
      slot(0).x1 = from.x;
      slot(0).y1 = from.y;
      break;
    }
    case 4:
      slot(2) = Rdata{};
      slot(2).ztyp = DrTen;
      slot(2).col = f.Hikicol_no;
      slot(2).tx1 = s.x;
      slot(2).ty1 = s.y;
      slot(3) = Rdata{};
      break;
    default:
      // An end mark this program does not know: neither balloon nor text.
      slot(2) = slot(3) = Rdata{};
      break;
  }
  if (mark <= 4) {
    const Tpointdbl C{E.x + c.x, E.y + c.y};
    slot(4) = LeaderCircle(f, C.x, C.y, B);
    if (!split) {
      SenData.resize(K + 6);
      MakeTextElement(slot(5), StrData.back(), C.x + o.x, C.y + o.y, T, static_cast<int32_t>(StrData.size()) - 1,
                      anchor, style, 1);
    } else {
      const bool lower = InRange(d, 180, 360), leftward = InRange(d, 90, 270);
      const bool aligned = f.Hikidasi_Soroe == 1;
      const double oy1 = lower ? last * q.y : -q.y;
      const double ox1 = leftward ? q.x : -last * q.x;
      const double oy2 = aligned && stored == 4 ? -W : lower ? last * q.y : 0;
      double ox2;
      if (leftward) ox2 = aligned && (stored == 0 || stored == 2) ? -W : 0;
      else ox2 = aligned && stored == 2 ? -W : -last * q.x;
      if (aligned && (stored == 0 || stored == 2 || stored == 4)) anchor = 8;
      const double c0 = f.Hikidasi_Moichi >= 2 ? (E.y >= s.y ? last * q.y / 2 : -last * q.y / 2) : 0;
      // One branch line per text line, joined to the leader.
      SenData.resize(K + static_cast<size_t>(n) + 5);
      const Rdata leader = slot(0);
      for (int32_t i = 0; i <= last; ++i) {
        Rdata& b = slot(5 + static_cast<size_t>(i));
        if (f.Hikidasi_Moichi >= 2) {
          b = LeaderLine(f, s.x, s.y, s.x, s.y);
          continue;
        }
        if (M == 1 || M == 2) {
          const double y = C.y - i * q.y + oy1;
          b = LeaderLine(f, E.x, y, E.x + v.x + e.x, y + e.y);
        } else {
          const double x = C.x + i * q.x + ox1;
          b = LeaderLine(f, x, E.y, x + e.x, E.y + v.y + e.y);
        }
        double ix, iy;
        if (LineLineIntersection(leader.x1, leader.y1, leader.x2, leader.y2, b.x1, b.y1, b.x2, b.y2, ix, iy) &&
            PointDistance(leader.x1, leader.y1, b.x2, b.y2) > PointDistance(ix, iy, b.x2, b.y2)) {
          b.x1 = ix;
          b.y1 = iy;
        }
      }
      // Text 0 takes the slot of the last extra branch line.
      SenData.resize(K + 2 * static_cast<size_t>(n) + 4);
      for (int32_t i = 0; i <= last; ++i) {
        const int32_t index = static_cast<int32_t>(StrData.size()) - 1 - (last - i);
        MakeTextElement(slot(5 + static_cast<size_t>(last + i)), StrData[index], C.x + i * q.x + ox2 + o.x,
                        C.y - i * q.y + oy2 + o.y + c0, T, index, anchor, style, 1);
      }
    }
  }
  turnBack();
}

void TRenSunpoSenobj::TextOnCircle(double end_x, double end_y) {
  if (!ThreePicksReady(end_x, end_y)) return;
  const RFirstData11Rec& f = Settings.leader;
  const QStringList chars = Characters(f.HikiMozi.isEmpty() ? QStringLiteral(u"無題") : f.HikiMozi);
  const auto n = static_cast<int32_t>(chars.size()) - 1;
  if (n < 1) return;
  const Rdata& figure = HiroiData[1].HitRdata;
  if (figure.ztyp != Dren) return;
  const Tpointdbl O{figure.ex1, figure.ey1};
  const double t = AngleOfVector(O.x, O.y, Sp_X[2], Sp_Y[2]);
  const double w = AngleOfVector(O.x, O.y, Sp_X[3], Sp_Y[3]);
  const double z = AngleOfVector(O.x, O.y, end_x, end_y);
  const bool ccw = InRange(w - t, 0, 90) || InRange(w + 360 - t, 0, 90);
  double step;
  // A full turn advances counter-clockwise whichever way the pass point runs.
  if (std::fabs(z - t) <= 0.0001) step = 360.0 / n;
  else if (ccw) step = (z >= t ? z - t : z + 360 - t) / n;
  else step = z >= t ? -(360 - (z - t)) / n : -(t - z) / n;
  const uint8_t style = f.HikiMoziNo;
  const double width = Style(style).Haba * 0.1;
  double offset = ccw ? 0 : 180, radial = 0;
  uint8_t anchor = 0;
  switch (f.Enmozi_Type) {
    case 0: offset = -90, radial = f.Enmozi_Aki, anchor = 1; break;
    case 1: offset = 90, radial = -f.Enmozi_Aki, anchor = 1; break;
    case 2: radial = width + f.Enmozi_Aki, anchor = 6; break;
    case 3: radial = -(width + f.Enmozi_Aki), anchor = 6; break;
    default: break;
  }
  // Rebuilt from empty: the texts of earlier cursor positions must not pile up.
  SenData.clear();
  StrData.clear();
  const double a = figure.r + radial, b = a * figure.henpei;
  for (int32_t k = 0; k <= n; ++k) {
    Tpointdbl p;
    EllipsePointAtAngle(WrapAngle(t + k * step), figure.katamuki, a, b, O.x, O.y, p.x, p.y);
    const double angle = WrapAngle(AngleOfVector(O.x, O.y, p.x, p.y) + offset);
    StrData.append(chars[k]);
    SenData.emplace_back();
    MakeTextElement(SenData.back(), chars[k], p.x, p.y, angle, static_cast<int32_t>(StrData.size()) - 1, anchor,
                    style, 1);
  }
}

}  // namespace kelvo
