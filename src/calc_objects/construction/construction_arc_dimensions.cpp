// The construction engine's kinds 0-3: chained arc-length and angle dimensions along two guide
// circles, with dots or arrowheads at the dimension points.
#include "calc_objects/construction/construction_engine.h"

#include "geometry/point_angle.h"
#include "platform/angle_units.h"

#include <numbers>

namespace kelvo {

namespace {

// A preview guide circle: line type 9 and colour 0, whole circle about C.
Rdata GuideCircle(const Tpointdbl& C, double r) {
  Rdata d;
  d.ztyp = Dren;
  d.typ = 9;
  d.col = 0;
  d.ex1 = C.x;
  d.ey1 = C.y;
  d.r = r;
  d.henpei = 1;
  return d;
}

Rdata Dot(const Tpointdbl& p, uint8_t col) {
  Rdata d;
  d.ztyp = DrTen;
  d.col = col;
  d.tx1 = p.x;
  d.ty1 = p.y;
  return d;
}

Rdata Line(const Tpointdbl& a, const Tpointdbl& b, uint8_t col) {
  Rdata d;
  d.ztyp = DrSen;
  d.col = col;
  d.x1 = a.x;
  d.y1 = a.y;
  d.x2 = b.x;
  d.y2 = b.y;
  return d;
}

// Direction of p seen from c, in [0, 360).
double Direction(const Tpointdbl& c, const Tpointdbl& p) { return NormalizeAngle(AngleOfVector(c.x, c.y, p.x, p.y)); }

Tpointdbl Polar(double angle, double length, const Tpointdbl& from) {
  Tpointdbl p;
  PolarPoint(angle, length, from.x, from.y, p.x, p.y);
  return p;
}

}  // namespace

bool TRenSunpoSenobj::AtLastPick(double x, double y) const {
  const auto i = static_cast<size_t>(kazu);
  if (kazu <= 0 || i >= Sp_X.size() || i >= Sp_Y.size()) return false;
  return PointDistance(x, y, Sp_X[i], Sp_Y[i]) < 1e-4;
}

void TRenSunpoSenobj::ExtensionLineAt(const Rdata& G0, const Rdata& G1, double x, double y, TpointDblDbl& line,
                                      Rdata& element) const {
  const double c = Direction({G0.ex1, G0.ey1}, {x, y});
  const Tpointdbl S = Polar(c, G0.r, {G0.ex1, G0.ey1});
  const Tpointdbl E = Polar(c, G1.r, {G1.ex1, G1.ey1});
  const Tpointdbl Eout = Polar(c, G1.r + Settings.dimension.AtaiDe(), {G1.ex1, G1.ey1});
  line = {S.x, S.y, E.x, E.y};
  element.ztyp = DrSen;
  element.x1 = S.x;
  element.y1 = S.y;
  element.x2 = Eout.x;
  element.y2 = Eout.y;
}

namespace {

// What the arc-length and the angle value share: directions, sweep, text anchor and angle.
struct ArcSpan {
  double aQ, aP, sweep, textAngle;
  Tpointdbl anchor;
};

ArcSpan SpanOf(const Rdata& G1, const Tpointdbl& Q, const Tpointdbl& P) {
  const Tpointdbl C{G1.ex1, G1.ey1};
  ArcSpan s{};
  s.aQ = Direction(C, Q);
  s.aP = Direction(C, P);
  // Counter-clockwise from Q to P: measuring clockwise gives the long arc.
  s.sweep = s.aP - s.aQ;
  if (s.sweep < 0) s.sweep += 360;
  s.anchor = Polar(TRenSunpoSenobj::WrapAngle(s.aQ + s.sweep / 2), G1.r, C);
  // Reading from P towards Q puts the top of the text away from the centre.
  s.textAngle = Direction(P, Q);
  return s;
}

}  // namespace

void TRenSunpoSenobj::ArcLengthValue(const RHiroiData& circle, const Rdata& G1, const Tpointdbl& Q,
                                     const Tpointdbl& P, Tpointdbl& anchor, double& aQ, double& aP, double& textAngle,
                                     QString& value) const {
  const ArcSpan s = SpanOf(G1, Q, P);
  anchor = s.anchor, aQ = s.aQ, aP = s.aP, textAngle = s.textAngle;
  // The length on the measured circle itself, not on the dimension circle.
  value = FormatLength(circle.HitRdata.r * 2 * kPi * s.sweep / 360 * Scale);
}

void TRenSunpoSenobj::AngleValue(const Rdata& G1, const Tpointdbl& Q, const Tpointdbl& P, Tpointdbl& anchor,
                                 double& aQ, double& aP, double& textAngle, QString& value) const {
  const ArcSpan s = SpanOf(G1, Q, P);
  anchor = s.anchor, aQ = s.aQ, aP = s.aP, textAngle = s.textAngle;
  value = FormatAngle(s.sweep);
}

void TRenSunpoSenobj::ArcArrowWings(const Tpointdbl& Q, const Tpointdbl& P, double aQ, double aP,
                                    std::array<Tpointdbl, 4>& w) const {
  const DimensionSettingsRec& d = Settings.dimension;
  if (d.YaNagasa() == 0 || d.Tanbustori() != 1) {
    w = {Q, Q, P, P};
    return;
  }
  const double L = d.YaNagasa(), k = d.YaKakudo();
  w[0] = Polar(WrapAngle(aQ + 90 + k), L, Q);
  w[1] = Polar(WrapAngle(aQ + 90 - k), L, Q);
  w[2] = Polar(WrapAngle(aP + 270 - k), L, P);
  w[3] = Polar(WrapAngle(aP + 270 + k), L, P);
}

void TRenSunpoSenobj::ArcLengthDimension(double end_x, double end_y, double, double, double) {
  ChainedDimension(end_x, end_y, false, false);
}

void TRenSunpoSenobj::ArcLengthDimensionArrows(double end_x, double end_y, double, double, double) {
  ChainedDimension(end_x, end_y, false, true);
}

void TRenSunpoSenobj::AngleDimension(double end_x, double end_y, double, double, double) {
  ChainedDimension(end_x, end_y, true, false);
}

void TRenSunpoSenobj::AngleDimensionArrows(double end_x, double end_y, double, double, double) {
  ChainedDimension(end_x, end_y, true, true);
}

void TRenSunpoSenobj::ChainedDimension(double end_x, double end_y, bool angle, bool arrows) {
  const auto n = static_cast<size_t>(kazu);
  if (kazu <= 0 || Sp_X.size() <= n || Sp_Y.size() <= n || HiroiData.size() <= n) return;
  if (AtLastPick(end_x, end_y)) return;
  // Arc lengths are measured on a picked circle; angles about the first point.
  const Rdata& first = HiroiData[1].HitRdata;
  if (!angle && first.ztyp != Dren) return;
  const Tpointdbl C = angle ? Tpointdbl{Sp_X[1], Sp_Y[1]} : Tpointdbl{first.ex1, first.ey1};
  const auto radiusTo = [&](double x, double y) { return PointDistance(C.x, C.y, x, y); };
  const DimensionSettingsRec& d = Settings.dimension;
  const size_t live = ChainLayoutSize(kazu, arrows);
  const auto done = [this] { K_j = static_cast<int32_t>(SenData.size()) - 1; };

  if (kazu == 1) {
    SenData.assign(1, GuideCircle(C, radiusTo(end_x, end_y)));
    done();
    return;
  }
  // A guide circle whose phase never computed (its pick lay on the pick before) goes through
  // the point of its pick, where the computation at that click would have put it.
  if (SenData.empty()) SenData.push_back(GuideCircle(C, radiusTo(Sp_X[2], Sp_Y[2])));
  if (kazu == 2) {
    SenData.resize(2);
    SenData[1] = GuideCircle(C, radiusTo(end_x, end_y));
    done();
    return;
  }
  if (SenData.size() < 2) SenData.push_back(GuideCircle(C, radiusTo(Sp_X[3], Sp_Y[3])));
  // The first computation after a pick only makes room for what follows the cursor: the
  // first extension line (and dot), or the group of the new point with a placeholder value.
  if (SenData.size() < live) {
    SenData.resize(live);
    while (StrData.size() < kazu - 3) StrData.append(QStringLiteral(" "));
    done();
    return;
  }
  const Rdata G0 = SenData[0], G1 = SenData[1];
  TpointDblDbl line;
  Rdata extension;
  extension.col = d.PenNo();
  ExtensionLineAt(G0, G1, end_x, end_y, line, extension);
  const Tpointdbl P{line.x2, line.y2};
  if (kazu == 3) {
    SenData[2] = extension;
    if (arrows) DammyData.x2 = P.x, DammyData.y2 = P.y;
    else SenData[3] = Dot(P, d.TenNo());
    done();
    return;
  }
  const size_t g = arrows ? 7 : 4;
  const size_t at = live - g;  // first element of the live group
  if (!StrData.isEmpty()) StrData.removeLast();
  // The previous dimension point: the first one, or the new point of the group before.
  Tpointdbl Q;
  if (kazu == 4) Q = arrows ? Tpointdbl{DammyData.x2, DammyData.y2} : Tpointdbl{SenData[3].tx1, SenData[3].ty1};
  else if (arrows) Q = {SenData[at - 2].x1, SenData[at - 2].y1};
  else Q = {SenData[at - 2].tx1, SenData[at - 2].ty1};

  Tpointdbl anchor;
  double aQ = 0, aP = 0, textAngle = 0;
  QString value;
  if (angle) AngleValue(G1, Q, P, anchor, aQ, aP, textAngle, value);
  else ArcLengthValue(HiroiData[1], G1, Q, P, anchor, aQ, aP, textAngle, value);

  Rdata arc;
  arc.ztyp = Dren;
  arc.col = d.PenNo();
  arc.ex1 = G1.ex1;
  arc.ey1 = G1.ey1;
  arc.r = G1.r;
  arc.henpei = 1;
  arc.kaisikaku = aQ;
  arc.syurokaku = aP;
  size_t i = at;
  SenData[i++] = arc;
  SenData[i++] = extension;
  if (arrows) {
    std::array<Tpointdbl, 4> w;
    ArcArrowWings(Q, P, aQ, aP, w);
    SenData[i++] = Line(Q, w[0], d.TenNo());
    SenData[i++] = Line(Q, w[1], d.TenNo());
    SenData[i++] = Line(P, w[2], d.TenNo());
    SenData[i++] = Line(P, w[3], d.TenNo());
  } else {
    SenData[i++] = Dot(P, d.TenNo());
  }
  StrData.append(value);
  Rdata text;
  MakeTextElement(text, value, anchor.x, anchor.y, textAngle, static_cast<int32_t>(StrData.size() - 1), 1,
                  d.strNo(), 0);
  SenData[i] = text;
  done();
}

}  // namespace kelvo
