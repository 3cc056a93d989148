// The continuous-drawing engine: points, kind dispatch, step back and confirm, and the single and
// double line kinds with their sideways shift, gaps, mitred or filleted corners and end lines.
#include "calc_objects/continuous/continuous_drawing.h"

#include "calc_objects/continuous/continuous_parts.h"
#include "calc_objects/corner.h"
#include "geometry/arc_ellipse.h"
#include "geometry/cursor_constraint.h"
#include "geometry/parallel_offset.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"
#include "settings/program_settings.h"

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

constexpr uint8_t kSingleLine = 0;
constexpr uint8_t kDoubleLine = 1;
constexpr uint8_t kLastKind = 21;

RFigureElement Line(double x1, double y1, double x2, double y2) { return FigureLine(x1, y1, x2, y2); }

RFigureElement Line(const TpointDblDbl& l) { return Line(l.x1, l.y1, l.x2, l.y2); }

double Cross(const RSendata& a, const RSendata& b) {
  return (a.x2 - a.x1) * (b.y2 - b.y1) - (a.y2 - a.y1) * (b.x2 - b.x1);
}

// Two lines too near parallel to mitre: a cross product within 1e-12, or a sine of their angle
// within 1e-9. A run stepping straight back along its last step gives lines parallel but for
// rounding (an end moved into the previous corner, an offset rounded), and their crossing then
// lay some 1e18 away.
bool TooNearParallel(const RSendata& a, const RSendata& b) {
  const double c = std::fabs(Cross(a, b));
  return c <= 1e-12 || c <= 1e-9 * std::hypot(a.x2 - a.x1, a.y2 - a.y1) * std::hypot(b.x2 - b.x1, b.y2 - b.y1);
}

// The right (first) and left (second) parallels of P->Q at w1 and w2; a segment under 1e-4 in
// both axes gives itself twice.
std::pair<TpointDblDbl, TpointDblDbl> OffsetLinePair(const Tpointdbl& P, const Tpointdbl& Q, double w1,
                                                     double w2) {
  return {OffsetLineToSide(0, P.x, P.y, Q.x, Q.y, w1), OffsetLineToSide(1, P.x, P.y, Q.x, Q.y, w2)};
}

}  // namespace

RFigureElement FigureLine(double x1, double y1, double x2, double y2) {
  RFigureElement e;
  e.ztyp = kFigureLine;
  e.sen = RSendata{x1, y1, x2, y2};
  return e;
}

RFigureElement FigureCircle(const Tpointdbl& c, double r) {
  RFigureElement e;
  e.ztyp = kFigureArc;
  e.en.x = c.x;
  e.en.y = c.y;
  e.en.r = r;
  e.en.henpei = 1;
  return e;
}

Tpointdbl Along(const Tpointdbl& p, double A, double d) {
  Tpointdbl q;
  PolarPoint(A, d, p.x, p.y, q.x, q.y);
  return q;
}

void MiterCorner(RSendata& a, RSendata& b) {
  if (TooNearParallel(a, b)) return;
  double x = 0, y = 0;
  LineLineIntersection(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, x, y);
  a.x2 = b.x1 = x;
  a.y2 = b.y1 = y;
}

int Octant(double angle) {
  const int q = static_cast<int>(std::floor((angle + 22.5) / 45));
  return ((q % 8) + 8) % 8;
}

bool FigureKindBuilt(uint8_t kind) { return kind <= kLastKind; }

void TRenzokuSenobj::mozi_dai(const Rmoziretu2* styles, int count) {
  for (int i = 0; i < count && i < static_cast<int>(MoziRetu.size()); ++i) MoziRetu[static_cast<size_t>(i)] = styles[i];
}

void TRenzokuSenobj::Add(double _x1, double _y1, bool _EncenterHan, const RFigureElement& _Endata) {
  if (_Endata.ztyp == kFigureArc && _Endata.en.r < 1e-6) return;
  if (kazu == 0) {
    FSp_X.assign(1, 0.0);
    FSp_Y.assign(1, 0.0);
  }
  ++kazu;
  FSp_X.push_back(_x1);
  FSp_Y.push_back(_y1);
  if (kazu == 1) {
    f_x = _x1;
    f_y = _y1;
  }
  // The figure computed for this click has no live step any more: until the next computation
  // every record belongs to a completed step. The kinds that refuse a cursor on the last point
  // would otherwise leave the count of an earlier figure for a confirm right after the click.
  if (kazu >= 2 && Sakuga_Typ >= 7 && Sakuga_Typ <= 12) KaidanHozonKazu = static_cast<int32_t>(FSenData.size());
  FEncenterHan = _EncenterHan;
  FEndata = _Endata;
}

ContinuousAidSettings ContinuousAidSettings::Of(const ProgramSettings& s) {
  return {s.rcList, s.drawing.Ten_HabaPitch, s.drawing.Ten_TakaPitch, s.drawing.Ten_Chidori};
}

void TRenzokuSenobj::Keisan(double end_x, double end_y, double _kakudo, double _kakudoGoto, double _SenL,
                            double _Scale, double _bairitu, const DrawingValuesRec& values,
                            const ContinuousAidSettings& aids) {
  Scale = _Scale;
  FValues = values;
  FAids = aids;
  Measured = {};
  Sakuga_Typ = values.RenSakuga_Typ;
  if (Sakuga_Typ > kLastKind || kazu == 0) return;
  switch (Sakuga_Typ) {
    case kSingleLine: Tansen_Keisan(end_x, end_y, _kakudo, _kakudoGoto, _SenL, _bairitu); break;
    case kDoubleLine: Nisen_Keisan(end_x, end_y, _kakudo, _kakudoGoto, _SenL); break;
    case 2: case 3: case 4: case 5: Yazirusi_Keisan(end_x, end_y, _kakudo, _kakudoGoto, _SenL); break;
    case 6: Kaidan_Keisan(end_x, end_y); break;
    case 7: Hyou_Keisan(end_x, end_y, _kakudo); break;
    case 8: Sikaku_Keisan(end_x, end_y, _kakudo); break;
    case 9: Batu_Keisan(end_x, end_y, _kakudo); break;
    case 10: En_Keisan(end_x, end_y); break;
    case 11: BunkatuSen_Keisan(end_x, end_y, _kakudo, _kakudoGoto, _SenL); break;
    case 12: BunkatuEn_Keisan(end_x, end_y); break;
    case 13: HariWaku_Keisan(end_x, end_y, _kakudo); break;
    case 14: HasiraWaku_Keisan(end_x, end_y, _kakudo); break;
    case 15: KuiWaku_Keisan(end_x, end_y, _kakudo); break;
    case 16: SokuteiBox_Keisan(end_x, end_y, _kakudo); break;
    case 17: SokuteiBox2_Keisan(end_x, end_y, _kakudo); break;
    case 18: SokuteiSen_Keisan(end_x, end_y); break;
    case 19: Tatami_Keisan(end_x, end_y, _kakudo); break;
    case 20: Tairu_Keisan(end_x, end_y, _kakudo); break;
    default: TenKoushi_Keisan(end_x, end_y); break;
  }
}

void TRenzokuSenobj::DropLast(size_t n) { FSenData.resize(FSenData.size() - std::min(n, FSenData.size())); }

void TRenzokuSenobj::Back() {
  if (kazu == 0) return;
  if (kazu == 1) {
    Cls();
    return;
  }
  FSp_X.pop_back();
  FSp_Y.pop_back();
  // A section-list frame is fixed by its first two points: a point beyond them produced no
  // record, and dropping one would lose a label of the frame.
  const bool extraFramePoint = Sakuga_Typ >= 13 && Sakuga_Typ <= 15 && kazu > 2;
  if (Sakuga_Typ == kDoubleLine) DropLast(2);
  else if (Sakuga_Typ <= 16 && !extraFramePoint) DropLast(1);
  --kazu;
}

void TRenzokuSenobj::Hozon_Kakutei() {
  if (kazu < 2) {
    Cls();
    return;
  }
  DropLastPoint();
  if (!FTan_Ren) return;
  if (Sakuga_Typ == kDoubleLine) DropLast(2);
  else if (Sakuga_Typ == kSingleLine || (Sakuga_Typ >= 2 && Sakuga_Typ <= 5)) DropLast(1);
  else if (Sakuga_Typ >= 6 && Sakuga_Typ <= 12)
    FSenData.resize(std::min(FSenData.size(), static_cast<size_t>(std::max(KaidanHozonKazu, 0))));
}

void TRenzokuSenobj::DropLastPoint() {
  FSp_X.pop_back();
  FSp_Y.pop_back();
  --kazu;
}

void TRenzokuSenobj::Cls() {
  if (kazu <= 0) return;
  FSp_X.clear();
  FSp_Y.clear();
  FSenData.clear();
  FStrData.clear();
  kazu = 0;
}

void TRenzokuSenobj::ShiftLineSideways(RSendata& line) const {
  const double t = FValues.Hensin_L / Scale;
  if (t == 0) return;
  const TpointDblDbl s = OffsetLineToSide(1, line.x1, line.y1, line.x2, line.y2, t);
  line.x1 = s.x1;
  line.y1 = s.y1;
  line.x2 = s.x2;
  line.y2 = s.y2;
}

bool TRenzokuSenobj::FilletCorner(RSendata& a, RSendata& b, Renkodata& f) const {
  if (std::fabs(Cross(a, b)) <= 1e-12) return false;
  const double rho = FValues.Kado_R / Scale;
  if (!(rho >= 0.001)) return false;
  Ttremingobj corner((a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2, (b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2, 0, 2);
  corner.Seninput(a.x1, a.y1, a.x2, a.y2, 0, 0, 0, 0, 0);
  corner.Seninput(b.x1, b.y1, b.x2, b.y2, 0, 0, 0, 0, 1);
  corner.KeisanMentori(2, rho, 1);
  if (corner.FKekaTyp != kKekaCorner) return false;
  // The corner object may hand a line back reversed; the chain keeps each line's direction so
  // that the next corner meets the right end.
  const auto take = [](RSendata& line, const RSendata& t) {
    const bool reversed = (t.x2 - t.x1) * (line.x2 - line.x1) + (t.y2 - t.y1) * (line.y2 - line.y1) < 0;
    line.x1 = reversed ? t.x2 : t.x1;
    line.y1 = reversed ? t.y2 : t.y1;
    line.x2 = reversed ? t.x1 : t.x2;
    line.y2 = reversed ? t.y1 : t.y2;
  };
  take(a, corner.FKekasendata[0]);
  take(b, corner.FKekasendata[1]);
  const Renkodata& arc = corner.FKekaendata[0];
  f = Renkodata{};
  f.x = arc.x;
  f.y = arc.y;
  f.r = rho;
  f.kaisikaku = arc.kaisikaku;
  f.syurokaku = arc.syurokaku;
  f.katamuki = arc.katamuki;
  f.henpei = 1;
  return true;
}

void TRenzokuSenobj::Tansen_Keisan(double end_x, double end_y, double _kakudo, double _kakudoGoto, double _SenL,
                                   double _bairitu) {
  const DrawingValuesRec& v = FValues;
  const Tpointdbl last{FSp_X[static_cast<size_t>(kazu)], FSp_Y[static_cast<size_t>(kazu)]};
  FLast_point = ConstrainToAngleStep(last.x, last.y, end_x, end_y, _kakudo, _kakudoGoto, _SenL);
  if (kazu == 1) {
    Tpointdbl S = last, E = FLast_point;
    if (FEncenterHan && v.Ensyukiten_Han == 1 && v.Tandoku_Han == 1 && FEndata.ztyp == kFigureArc) {
      const Renkodata& c = FEndata.en;
      const double toward = AngleOfVector(last.x, last.y, FLast_point.x, FLast_point.y);
      EllipsePointAtAngle(toward, c.katamuki, c.r, c.r * c.henpei, c.x, c.y, S.x, S.y);
    } else if (v.Aki_S != 0 || v.Aki_E != 0) {
      const double A = AngleOfVector(last.x, last.y, E.x, E.y);
      const double d = PointDistance(last.x, last.y, E.x, E.y);
      S = Along(last, A, v.Aki_S / Scale);
      E = Along(last, A, d - v.Aki_E / Scale);
    }
    FSenData.assign(1, Line(S.x, S.y, E.x, E.y));
    ShiftLineSideways(FSenData[0].sen);
    return;
  }
  FSenData.clear();
  const bool fillet = v.Kado_R >= 0.001;
  for (int32_t j = 2; j <= kazu; ++j) {
    const auto J = static_cast<size_t>(j);
    if (j >= 3 && fillet) {
      RFigureElement arc;
      arc.ztyp = kFigureArc;
      FSenData.push_back(arc);
    }
    FSenData.push_back(Line(FSp_X[J - 1], FSp_Y[J - 1], FSp_X[J], FSp_Y[J]));
    ShiftLineSideways(FSenData.back().sen);
    if (j < 3) continue;
    const size_t cur = FSenData.size() - 1;
    if (!fillet) {
      MiterCorner(FSenData[cur - 1].sen, FSenData[cur].sen);
      continue;
    }
    // The previous line sits before this corner's arc record.
    if (!FilletCorner(FSenData[cur - 2].sen, FSenData[cur].sen, FSenData[cur - 1].en)) {
      FSenData.erase(FSenData.begin() + static_cast<std::ptrdiff_t>(cur - 1));
      return;
    }
  }
  const double A = AngleOfVector(last.x, last.y, FLast_point.x, FLast_point.y);
  const Tpointdbl s = Along(last, A, _bairitu > 0 ? 0.6 / _bairitu : 0);
  FSenData.push_back(Line(s.x, s.y, FLast_point.x, FLast_point.y));
  ShiftLineSideways(FSenData.back().sen);
}

void TRenzokuSenobj::Nisen_Keisan(double end_x, double end_y, double _kakudo, double _kakudoGoto, double _SenL) {
  const DrawingValuesRec& v = FValues;
  const double w1 = v.W1 / Scale, w2 = v.W2 / Scale;
  const bool coincide = (v.W1 == 0 && v.W2 == 0) || v.W1 + v.W2 == 0;
  const Tpointdbl last{FSp_X[static_cast<size_t>(kazu)], FSp_Y[static_cast<size_t>(kazu)]};
  FLast_point = ConstrainToAngleStep(last.x, last.y, end_x, end_y, _kakudo, _kakudoGoto, _SenL);
  if (kazu == 1) {
    const double A = AngleOfVector(last.x, last.y, FLast_point.x, FLast_point.y);
    const double d = PointDistance(last.x, last.y, FLast_point.x, FLast_point.y);
    const auto [first, second] =
        OffsetLinePair(Along(last, A, v.Aki_S / Scale), Along(last, A, d - v.Aki_E / Scale), w1, w2);
    FSenData.assign(1, Line(first));
    if (coincide) return;
    FSenData.push_back(Line(second));
    if (v.Tansen_Han != 0) {
      FSenData.push_back(Line(first.x1, first.y1, second.x1, second.y1));
      FSenData.push_back(Line(first.x2, first.y2, second.x2, second.y2));
    }
    return;
  }
  FSenData.clear();
  for (int32_t j = 2; j <= kazu; ++j) {
    const auto J = static_cast<size_t>(j);
    const auto [first, second] = OffsetLinePair({FSp_X[J - 1], FSp_Y[J - 1]}, {FSp_X[J], FSp_Y[J]}, w1, w2);
    FSenData.push_back(Line(first));
    if (!coincide) {
      FSenData.push_back(Line(second));
      if (j >= 3) {
        // Previous pair at [n-4] (first) and [n-3] (second), this pair at [n-2] and [n-1].
        const size_t n = FSenData.size();
        RSendata& a1 = FSenData[n - 4].sen;
        RSendata& b1 = FSenData[n - 2].sen;
        if (!TooNearParallel(a1, b1)) {
          MiterCorner(a1, b1);
          MiterCorner(FSenData[n - 3].sen, FSenData[n - 1].sen);
        }
      }
    } else if (j >= 3 && v.W1 + v.W2 == 0 && !(v.W1 == 0 && v.W2 == 0)) {
      const size_t n = FSenData.size();
      MiterCorner(FSenData[n - 2].sen, FSenData[n - 1].sen);
    }
  }
  const auto [first, second] = OffsetLinePair(last, FLast_point, w1, w2);
  FSenData.push_back(Line(first));
  if (!coincide) FSenData.push_back(Line(second));
  else FSenData.push_back(Line(first.x1, first.y1, first.x1 + 0.001, first.y1 + 0.001));
}

}  // namespace kelvo
