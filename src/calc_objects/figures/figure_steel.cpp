// The figure generator's steel members (kinds 0..11): each shape's section outline, plan and
// elevation lines and member name as tables, and the one procedure that builds, mirrors and places them.
#include "calc_objects/figures/figure_generator.h"

#include "geometry/point_angle.h"
#include "platform/format.h"

#include <array>
#include <cmath>
#include <span>
#include <type_traits>
#include <vector>

namespace kelvo {

namespace {

// ---- Lengths of the local frame as expressions of the dimensions ----------------------------

// The values an outline is written in: 1, the six dimensions, and up to four values a shape
// derives from them (the fillet radius in force, the tube's corner radii, the channel's faces).
enum TermIndex : uint8_t { kOne, kH, kB, kTw, kTf, kR, kR2, kX0, kX1, kX2, kX3, kTermCount };
using Terms = std::array<double, kTermCount>;

// A length as a linear expression of the terms, so that a table row reads like the drawing:
// {xl - r, tf} is the end of the bottom flange's inner face at the left fillet.
struct Len {
  std::array<double, kTermCount> k{};
  constexpr Len() = default;
  constexpr Len(double constant) { k[kOne] = constant; }  // NOLINT: a plain number is a length
  static constexpr Len Of(TermIndex t) {
    Len l;
    l.k[t] = 1;
    return l;
  }
  friend constexpr Len operator+(Len a, const Len& b) {
    for (size_t i = 0; i < a.k.size(); ++i) a.k[i] += b.k[i];
    return a;
  }
  friend constexpr Len operator-(Len a, const Len& b) {
    for (size_t i = 0; i < a.k.size(); ++i) a.k[i] -= b.k[i];
    return a;
  }
  friend constexpr Len operator*(double f, Len a) {
    for (double& c : a.k) c *= f;
    return a;
  }
  friend constexpr Len operator/(Len a, double f) {
    for (double& c : a.k) c /= f;
    return a;
  }
  // Terms with no part in the length are passed over, so an unused dimension never reaches it.
  double operator()(const Terms& v) const {
    double sum = 0;
    for (size_t i = 0; i < k.size(); ++i)
      if (k[i] != 0) sum += k[i] * v[i];
    return sum;
  }
};

constexpr Len H = Len::Of(kH), B = Len::Of(kB), tw = Len::Of(kTw), tf = Len::Of(kTf), r = Len::Of(kR),
              r2 = Len::Of(kR2);
// The faces of a centred web.
constexpr Len xl = (B - tw) / 2, xr = (B + tw) / 2;

struct LineRow {
  Len x1, y1, x2, y2;
};
struct ArcRow {
  Len cx, cy, radius;
  double start, end;  // degrees, counter-clockwise
};
// A line of a plan or elevation: its local y, and whether it is a hidden edge (line type 2).
struct ViewRow {
  Len y;
  bool hidden;
};

// ---- H (kind 0) ----
// rf: the fillet radius the lines give way to, 0 below 0.0001 (square corners).
constexpr Len rf = Len::Of(kX0);
constexpr LineRow kHLines[] = {
    {0, 0, 0, tf},                         {0, tf, xl - rf, tf},       {xl, tf + rf, xl, H - tf - rf},
    {xl - rf, H - tf, 0, H - tf},          {0, H - tf, 0, H},          {0, H, B, H},
    {B, H, B, H - tf},                     {B, H - tf, xr + rf, H - tf}, {xr, H - tf - rf, xr, tf + rf},
    {xr + rf, tf, B, tf},                  {B, tf, B, 0},              {B, 0, 0, 0},
};
constexpr ArcRow kHArcs[] = {
    {xl - r, tf + r, r, 270, 359.999999},
    {xl - r, H - tf - r, r, 0, 90},
    {xr + r, tf + r, r, 180, 270},
    {xr + r, H - tf - r, r, 90, 180},
};

// ---- Square tube (kind 1) ----
// c: the outer corner radius (k + 1) r; kr: the inner one.
constexpr Len c = Len::Of(kX0), kr = Len::Of(kX1);
constexpr LineRow kTubeSquareLines[] = {
    {0, 0, 0, H},           {tf, tf, tf, H - tf}, {B, 0, B, H},           {B - tf, tf, B - tf, H - tf},
    {0, 0, B, 0},           {tf, tf, B - tf, tf}, {0, H, B, H},           {tf, H - tf, B - tf, H - tf},
};
constexpr LineRow kTubeRoundLines[] = {
    {0, c, 0, H - c},       {tf, c, tf, H - c},   {B, c, B, H - c},       {B - tf, c, B - tf, H - c},
    {c, 0, B - c, 0},       {c, tf, B - c, tf},   {c, H, B - c, H},       {c, H - tf, B - c, H - tf},
};
constexpr ArcRow kTubeArcs[] = {
    {B - c, H - c, c, 0, 90},    {B - c, H - c, kr, 0, 90},    {c, c, c, 180, 270},   {c, c, kr, 180, 270},
    {c, H - c, c, 90, 180},      {c, H - c, kr, 90, 180},      {B - c, c, c, 270, 360}, {B - c, c, kr, 270, 360},
};

// ---- Round pipe (kind 2): H the outside diameter, B the wall ----
constexpr ArcRow kPipeArcs[] = {
    {H / 2, H / 2, H / 2, 0, 0},
    {H / 2, H / 2, (H - 2 * B) / 2, 0, 0},
};

// ---- Lipped channel (kind 3): tw the lip, tf the plate, r the inner bend ----
constexpr LineRow kLippedLines[] = {
    {0, 2 * r, 0, H - 2 * r},           {tf, 2 * r, tf, H - 2 * r},
    {B, 2 * r, B, tw},                  {B - tf, 2 * r, B - tf, tw},
    {B, H - 2 * r, B, H - tw},          {B - tf, H - 2 * r, B - tf, H - tw},
    {2 * r, 0, B - 2 * r, 0},           {2 * r, tf, B - 2 * r, tf},
    {2 * r, H, B - 2 * r, H},           {2 * r, H - tf, B - 2 * r, H - tf},
    {B - tf, tw, B, tw},                {B - tf, H - tw, B, H - tw},
};
constexpr ArcRow kLippedArcs[] = {
    {B - 2 * r, H - 2 * r, 2 * r, 0, 90},  {B - 2 * r, H - 2 * r, r, 0, 90},
    {2 * r, 2 * r, 2 * r, 180, 270},       {2 * r, 2 * r, r, 180, 270},
    {2 * r, H - 2 * r, 2 * r, 90, 180},    {2 * r, H - 2 * r, r, 90, 180},
    {B - 2 * r, 2 * r, 2 * r, 270, 0},     {B - 2 * r, 2 * r, r, 270, 0},
};

// ---- Angle (kind 4): tw both legs, tf the root radius, r the toe radius ----
constexpr LineRow kAngleLines[] = {
    {0, 0, 0, H},           {tw, tw + tf, tw, H - r}, {0, 0, B, 0},
    {tw + tf, tw, B - r, tw}, {0, H, tw - r, H},      {B, 0, B, tw - r},
};
constexpr ArcRow kAngleArcs[] = {
    {tw + tf, tw + tf, tf, 180, 270},
    {tw - r, H - r, r, 0, 90},
    {B - r, tw - r, r, 0, 90},
};

// ---- Channel with tapered flanges (kind 5) ----
// The heights of the four points where the fillets meet the inclined flange faces: P1 top at
// x = B - r2, P2 top at x = tw + r, P3 bottom at x = B - r2, P4 bottom at x = tw + r.
constexpr Len yP1 = Len::Of(kX0), yP2 = Len::Of(kX1), yP3 = Len::Of(kX2), yP4 = Len::Of(kX3);
constexpr LineRow kChannelLines[] = {
    {0, 0, 0, H},                  {tw, yP4 + r, tw, H - yP4 - r}, {0, 0, B, 0},
    {tw + r, yP4, B - r2, yP3},    {0, H, B, H},                   {tw + r, yP2, B - r2, yP1},
    {B, H, B, yP1 + r2},           {B, 0, B, yP3 - r2},
};
constexpr ArcRow kChannelArcs[] = {
    {tw + r, yP4 + r, r, 180, 270},
    {tw + r, yP2 - r, r, 90, 180},
    {B - r2, yP3 - r2, r2, 0, 90},
    {B - r2, yP1 + r2, r2, 270, 0},
};

// ---- Cut T (kind 6), flange at the top ----
constexpr LineRow kCutTeeLines[] = {
    {xl, 0, xl, H - tf - r}, {xl - r, H - tf, 0, H - tf}, {0, H - tf, 0, H},       {0, H, B, H},
    {B, H, B, H - tf},       {B, H - tf, xr + r, H - tf}, {xr, H - tf - r, xr, 0}, {xl, 0, xr, 0},
};
constexpr ArcRow kCutTeeArcs[] = {
    {xl - r, H - tf - r, r, 0, 90},
    {xr + r, H - tf - r, r, 90, 180},
};

// ---- I-beam (kind 7): root fillets r, flange toes r2 ----
constexpr LineRow kIBeamLines[] = {
    {0, 0, 0, tf - r2},              {r2, tf, xl - r, tf},            {xl, tf + r, xl, H - tf - r},
    {xl - r, H - tf, r2, H - tf},    {0, H - tf + r2, 0, H},          {0, H, B, H},
    {B, H, B, H - tf + r2},          {B - r2, H - tf, xr + r, H - tf}, {xr, H - tf - r, xr, tf + r},
    {xr + r, tf, B - r2, tf},        {B, tf - r2, B, 0},              {B, 0, 0, 0},
};
constexpr ArcRow kIBeamArcs[] = {
    {xl - r, tf + r, r, 270, 359.99999},  {xl - r, H - tf - r, r, 0, 90},
    {xr + r, tf + r, r, 180, 270},        {xr + r, H - tf - r, r, 90, 180},
    {r2, tf - r2, r2, 90, 180},           {B - r2, tf - r2, r2, 0, 90},
    {r2, H - tf + r2, r2, 180, 270},      {B - r2, H - tf + r2, r2, 270, 360},
};

// ---- Angle with legs of two thicknesses (kind 8): tw upright, tf lying ----
constexpr LineRow kThickAngleLines[] = {
    {0, 0, 0, H},             {tw, tf + r, tw, H}, {0, 0, B, 0},
    {tw + r, tf, B - r2, tf}, {0, H, tw, H},       {B, 0, B, tf - r2},
};
constexpr ArcRow kThickAngleArcs[] = {
    {tw + r, tf + r, r, 180, 270},
    {B - r2, tf - r2, r2, 0, 90},
};

// ---- Light channel (kind 9): bottom flange tw wide, top flange B wide ----
constexpr LineRow kLightChannelLines[] = {
    {0, 2 * r, 0, H - 2 * r}, {tf, 2 * r, tf, H - 2 * r}, {2 * r, 0, tw, 0}, {2 * r, tf, tw, tf},
    {2 * r, H, B, H},         {2 * r, H - tf, B, H - tf}, {tw, 0, tw, r},    {B, H, B, H - r},
};
constexpr ArcRow kLightChannelArcs[] = {
    {2 * r, 2 * r, 2 * r, 180, 270},
    {2 * r, 2 * r, r, 180, 270},
    {2 * r, H - 2 * r, 2 * r, 90, 180},
    {2 * r, H - 2 * r, r, 90, 180},
};

// ---- Light angle (kind 10) ----
constexpr LineRow kLightAngleLines[] = {
    {0, 2 * r, 0, H}, {tf, 2 * r, tf, H}, {2 * r, 0, B, 0}, {2 * r, tf, B, tf}, {B, 0, B, tf}, {0, H, tf, H},
};
constexpr ArcRow kLightAngleArcs[] = {
    {2 * r, 2 * r, 2 * r, 180, 270},
    {2 * r, 2 * r, r, 180, 270},
};

// ---- Light-gauge channel (kind 11) in single lines: tw straight ends, tf web set-back, r lip return ----
constexpr LineRow kLightGaugeLines[] = {
    {0, 0, 0, tw},           {0, H, 0, H - tw},
    {0, tw, tf, tw + tf},    {0, H - tw, tf, H - tw - tf},
    {tf, tw + tf, tf, H - tw - tf},
    {0, 0, B, 0},            {0, H, B, H},
    {B, 0, B, tw},           {B, H, B, H - tw},
    {B, tw, B - r, tw + r},  {B, H - tw, B - r, H - tw - r},
};

// ---- Plan and elevation lines ----
constexpr ViewRow kPlanH[] = {{0, false}, {B, false}, {xl, true}, {xr, true}};
constexpr ViewRow kElevH[] = {{0, false}, {H, false}, {tf, false}, {H - tf, false}};
constexpr ViewRow kPlanTube[] = {{0, false}, {B, false}, {tw, true}, {B - tw, true}};
constexpr ViewRow kElevTube[] = {{0, false}, {H, false}, {tf, true}, {H - tf, true}};
constexpr ViewRow kViewPipe[] = {{0, false}, {H, false}, {B, true}, {H - B, true}};
constexpr ViewRow kPlanLipped[] = {{0, false}, {B, false}, {tf, true}, {B - tf, true}};
constexpr ViewRow kElevLipped[] = {{0, false}, {H, false}, {tw, false}, {H - tw, false}, {tf, true}, {H - tf, true}};
constexpr ViewRow kPlanLippedPair[] = {{0, false},     {B, false},      {2 * B, false},     {tf, true},
                                       {B - tf, true}, {B + tf, true},  {2 * B - tf, true}};
constexpr ViewRow kElevFaceToFace[] = {{0, false}, {H, false}, {tf, true}, {H - tf, true}};
constexpr ViewRow kPlanWebBehind[] = {{0, false}, {B, false}, {B - tw, true}};
constexpr ViewRow kElevAngle[] = {{0, false}, {H, false}, {H - tw, false}};
constexpr ViewRow kElevOneFlange[] = {{0, false}, {H, false}, {H - tf, false}};
constexpr ViewRow kPlanLightChannel[] = {{0, false}, {B, false}, {B - tf, true}};
constexpr ViewRow kPlanLightGauge[] = {{0, false}, {B, false}};
constexpr ViewRow kElevLightGauge[] = {{0, false}, {H, false}, {tw + r, false}, {H - tw - r, false}};

// What a shape has besides its section: its views, its name and whether "反転" mirrors it.
struct SteelShapeRec {
  std::span<const ViewRow> plan, elevation;
  const char16_t* namePrefix;  // before "-"; the H takes its series' prefix instead
  int nameValues;              // H, B, tw, tf: how many of them the name shows
  bool mirrors;
  bool pair;                   // two lipped channels side by side, 2B wide
};

// In the order of the SteelShape enumeration.
const SteelShapeRec kShapes[] = {
    {kPlanH, kElevH, u"Ｈ", 4, false, false},
    {kPlanTube, kElevTube, u"□", 3, false, false},
    {kViewPipe, kViewPipe, u"○", 2, false, false},
    {kPlanLipped, kElevLipped, u"Ｃ", 4, true, false},
    {kPlanLippedPair, kElevLipped, u"２Ｃ", 4, false, true},
    {kPlanLippedPair, kElevFaceToFace, u"２Ｃ", 4, false, true},
    {kPlanWebBehind, kElevAngle, u"Ｌ", 3, true, false},
    {kPlanWebBehind, kElevH, u"[", 4, true, false},
    {kPlanH, kElevOneFlange, u"CT", 4, false, false},
    {kPlanH, kElevH, u"Ｉ", 4, false, false},
    {kPlanWebBehind, kElevOneFlange, u"Ｌ", 4, true, false},
    {kPlanLightChannel, kElevH, u"[ ", 4, true, false},
    {kPlanWebBehind, kElevOneFlange, u"Ｌ", 3, true, false},
    {kPlanLightGauge, kElevLightGauge, u"[ ", 2, true, false},
};
static_assert(std::extent_v<decltype(kShapes)> == static_cast<size_t>(TBuzaidanmenobj::SteelShape::LightGaugeChannel) + 1);

// The corner factor of the square tube: index 0..8 gives 0, 0.5 .. 4; an index from the
// settings file outside that range gives square corners.
double TubeCornerFactor(int32_t index) { return index >= 0 && index <= 8 ? index / 2.0 : 0.0; }

// Below this a fillet or a bend is not drawn.
constexpr double kMinRadius = 0.0001;

// One element of the figure in its local frame, before mirroring and placement.
struct LocalElement {
  bool arc = false;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // line ends, or the arc's centre in (x1, y1)
  double radius = 0, start = 0, end = 0;
  uint8_t typ = 0;
};

void AddLines(std::span<const LineRow> rows, const Terms& v, std::vector<LocalElement>& out) {
  for (const LineRow& row : rows) {
    LocalElement e;
    e.x1 = row.x1(v), e.y1 = row.y1(v), e.x2 = row.x2(v), e.y2 = row.y2(v);
    out.push_back(e);
  }
}

void AddArcs(std::span<const ArcRow> rows, const Terms& v, std::vector<LocalElement>& out) {
  for (const ArcRow& row : rows) {
    LocalElement e;
    e.arc = true;
    e.x1 = row.cx(v), e.y1 = row.cy(v), e.radius = row.radius(v);
    e.start = row.start, e.end = row.end;
    out.push_back(e);
  }
}

void AddOutline(std::span<const LineRow> lines, std::span<const ArcRow> arcs, const Terms& v,
                std::vector<LocalElement>& out) {
  AddLines(lines, v, out);
  AddArcs(arcs, v, out);
}

// The mirror image about x = width/2, element order kept: x becomes width - x, and an arc from
// s to e runs from 180 - e to 180 - s, each wrapped once.
void MirrorAcross(std::span<LocalElement> elements, double width) {
  for (LocalElement& e : elements) {
    e.x1 = width - e.x1;
    e.x2 = width - e.x2;
    if (e.arc) {
      const double s = e.start;
      e.start = WrapAngle360Once(180 - e.end);
      e.end = WrapAngle360Once(180 - s);
    }
  }
}

using SteelShape = TBuzaidanmenobj::SteelShape;

// The terms of a shape: the dimensions as Keisan stored them and what the shape derives from them.
Terms TermsOf(SteelShape shape, const TBuzaidanmenobj& g, int32_t tubeCorner) {
  Terms v{};
  v[kOne] = 1;
  v[kH] = g.sh, v[kB] = g.sb, v[kTw] = g.stw, v[kTf] = g.stf, v[kR] = g.sr, v[kR2] = g.sr2;
  switch (shape) {
    case SteelShape::H:
      v[kX0] = g.sr >= kMinRadius ? g.sr : 0.0;
      break;
    case SteelShape::SquareTube: {
      const double k = TubeCornerFactor(tubeCorner);
      v[kX0] = (k + 1) * g.sr;
      v[kX1] = k * g.sr;
      break;
    }
    case SteelShape::Channel: {
      // The inner flange faces pass through the middle of the flange's free width at tf from the
      // outer faces and open by 5 degrees towards the toe.
      const double t5 = std::tan(5 * kDegToRad);
      const double xm = (g.sb + g.stw) / 2;
      const double toe = g.sb - g.sr2 - xm, root = xm - g.stw - g.sr;
      v[kX0] = g.sh - g.stf + toe * t5;
      v[kX1] = g.sh - g.stf - root * t5;
      v[kX2] = g.stf - toe * t5;
      v[kX3] = g.stf + root * t5;
      break;
    }
    default:
      break;
  }
  return v;
}

// The pair of lipped channels: the first channel (mirrored when back to back), the second its
// reflection in x = B, then the first channel's bends and the same bends moved by B.
void BuildLippedPair(bool backToBack, const Terms& v, bool bends, std::vector<LocalElement>& out) {
  std::vector<LocalElement> first, arcs;
  AddLines(kLippedLines, v, first);
  if (bends) AddArcs(kLippedArcs, v, arcs);
  const double b = v[kB];
  if (backToBack) {
    MirrorAcross(first, b);
    MirrorAcross(arcs, b);
  }
  std::vector<LocalElement> second = first;
  MirrorAcross(second, 2 * b);
  out.insert(out.end(), first.begin(), first.end());
  out.insert(out.end(), second.begin(), second.end());
  out.insert(out.end(), arcs.begin(), arcs.end());
  for (LocalElement e : arcs) {
    e.x1 += b;
    out.push_back(e);
  }
}

// The section outline of a shape in its local frame, lines first, unmirrored.
void BuildSection(SteelShape shape, const Terms& v, double tubeFactor, std::vector<LocalElement>& out) {
  const bool fillets = v[kR] >= kMinRadius;
  switch (shape) {
    case SteelShape::H:
      AddLines(kHLines, v, out);
      if (fillets) AddArcs(kHArcs, v, out);
      break;
    case SteelShape::SquareTube:
      if (tubeFactor > 0) {
        AddLines(kTubeRoundLines, v, out);
        if (fillets) AddArcs(kTubeArcs, v, out);
      } else {
        AddLines(kTubeSquareLines, v, out);
      }
      break;
    case SteelShape::RoundPipe: AddArcs(kPipeArcs, v, out); break;
    case SteelShape::LippedSingle:
      AddLines(kLippedLines, v, out);
      if (fillets) AddArcs(kLippedArcs, v, out);
      break;
    case SteelShape::LippedBackToBack: BuildLippedPair(true, v, fillets, out); break;
    case SteelShape::LippedFaceToFace: BuildLippedPair(false, v, fillets, out); break;
    // These draw their arcs whatever the radius: a radius 0 is an arc at the corner.
    case SteelShape::Angle: AddOutline(kAngleLines, kAngleArcs, v, out); break;
    case SteelShape::Channel: AddOutline(kChannelLines, kChannelArcs, v, out); break;
    case SteelShape::CutTee: AddOutline(kCutTeeLines, kCutTeeArcs, v, out); break;
    case SteelShape::IBeam: AddOutline(kIBeamLines, kIBeamArcs, v, out); break;
    case SteelShape::ThickAngle: AddOutline(kThickAngleLines, kThickAngleArcs, v, out); break;
    case SteelShape::LightChannel: AddOutline(kLightChannelLines, kLightChannelArcs, v, out); break;
    case SteelShape::LightAngle: AddOutline(kLightAngleLines, kLightAngleArcs, v, out); break;
    case SteelShape::LightGaugeChannel: AddLines(kLightGaugeLines, v, out); break;
  }
}

}  // namespace

// ---- The kinds ---------------------------------------------------------------------------------

void TBuzaidanmenobj::HSection(uint8_t _hyozityp, uint8_t _buzaityp) { SteelMember(SteelShape::H, _hyozityp, _buzaityp); }
void TBuzaidanmenobj::SquareTubeSection(uint8_t _hyozityp) { SteelMember(SteelShape::SquareTube, _hyozityp, 0); }
void TBuzaidanmenobj::RoundPipeSection(uint8_t _hyozityp) { SteelMember(SteelShape::RoundPipe, _hyozityp, 0); }

void TBuzaidanmenobj::LippedChannelFigure(uint8_t _hyozityp) {
  switch (Set.C_narabi) {
    case 1: LippedChannelsBackToBack(_hyozityp); break;
    case 2: LippedChannelsFaceToFace(_hyozityp); break;
    default: SingleLippedChannel(_hyozityp); break;
  }
}

void TBuzaidanmenobj::SingleLippedChannel(uint8_t _hyozityp) { SteelMember(SteelShape::LippedSingle, _hyozityp, 0); }
void TBuzaidanmenobj::LippedChannelsBackToBack(uint8_t _hyozityp) {
  SteelMember(SteelShape::LippedBackToBack, _hyozityp, 0);
}
void TBuzaidanmenobj::LippedChannelsFaceToFace(uint8_t _hyozityp) {
  SteelMember(SteelShape::LippedFaceToFace, _hyozityp, 0);
}
void TBuzaidanmenobj::AngleSection(uint8_t _hyozityp) { SteelMember(SteelShape::Angle, _hyozityp, 0); }
void TBuzaidanmenobj::ChannelSection(uint8_t _hyozityp) { SteelMember(SteelShape::Channel, _hyozityp, 0); }
void TBuzaidanmenobj::CutTeeSection(uint8_t _hyozityp) { SteelMember(SteelShape::CutTee, _hyozityp, 0); }
void TBuzaidanmenobj::IBeamSection(uint8_t _hyozityp) { SteelMember(SteelShape::IBeam, _hyozityp, 0); }
void TBuzaidanmenobj::ThickAngleSection(uint8_t _hyozityp) { SteelMember(SteelShape::ThickAngle, _hyozityp, 0); }
void TBuzaidanmenobj::LightChannelSection(uint8_t _hyozityp) { SteelMember(SteelShape::LightChannel, _hyozityp, 0); }
void TBuzaidanmenobj::LightAngleSection(uint8_t _hyozityp) { SteelMember(SteelShape::LightAngle, _hyozityp, 0); }
void TBuzaidanmenobj::LightGaugeChannelSection(uint8_t _hyozityp) {
  SteelMember(SteelShape::LightGaugeChannel, _hyozityp, 0);
}

// ---- The common procedure ----------------------------------------------------------------------

void TBuzaidanmenobj::SteelMember(SteelShape shape, uint8_t hyozityp, uint8_t series) {
  if (Set.BuzaiMei_han == 1) {
    // The name alone, whatever the drawing type.
    SteelMemberName(shape, series);
    return;
  }
  const SteelShapeRec& rec = kShapes[static_cast<size_t>(shape)];
  // Views and sections are written in the dimensions as they came; a view changes sh and sb
  // for its placement extent below.
  const Terms v = TermsOf(shape, *this, Set.Box_R);
  std::vector<LocalElement> local;
  if (hyozityp == 1 || hyozityp == 2) {
    // A piece 10 paper mm long: the plan is B (a pair 2B) across, the pipe's plan H.
    if (hyozityp == 1 && shape != SteelShape::RoundPipe) sh = rec.pair ? 2 * sb : sb;
    sb = 10;
    PlaceSteelBasePoint();
    for (const ViewRow& row : hyozityp == 1 ? rec.plan : rec.elevation) {
      LocalElement e;
      e.x2 = 10;
      e.y1 = e.y2 = row.y(v);
      e.typ = row.hidden ? 2 : 0;
      local.push_back(e);
    }
  } else {
    if (shape == SteelShape::RoundPipe) PlacePipeBasePoint();
    else PlaceSteelBasePoint();  // a pair is placed by its first channel, B by H
    BuildSection(shape, v, TubeCornerFactor(Set.Box_R), local);
    if (rec.mirrors && Set.Buzai_hanten) MirrorAcross(local, sb);
  }
  // Every point turns about the local origin, which PlaceSteelBasePoint already turned about the
  // base point; arcs keep their angles and take the figure's angle as tilt.
  const double ox = px1 + Ki_x, oy = py1 + Ki_y;
  Out.BuzaiData.assign(local.size(), Rdata());
  for (size_t i = 0; i < local.size(); ++i) {
    const LocalElement& e = local[i];
    Rdata& d = Out.BuzaiData[i];
    if (e.arc) {
      d.ztyp = Dren;
      RotateOffset(katamuki, e.x1, e.y1, ox, oy, d.ex1, d.ey1);
      d.r = e.radius;
      d.kaisikaku = e.start;
      d.syurokaku = e.end;
      d.katamuki = katamuki;
      d.henpei = 1;
    } else {
      d.ztyp = DrSen;
      d.typ = e.typ;
      RotateOffset(katamuki, e.x1, e.y1, ox, oy, d.x1, d.y1);
      RotateOffset(katamuki, e.x2, e.y2, ox, oy, d.x2, d.y2);
    }
  }
}

void TBuzaidanmenobj::SteelMemberName(SteelShape shape, uint8_t series) {
  const SteelShapeRec& rec = kShapes[static_cast<size_t>(shape)];
  Out.BStrData.clear();
  Out.BuzaiData.assign(1, Rdata());
  PlaceSteelBasePoint();
  const char16_t* prefix = rec.namePrefix;
  if (shape == SteelShape::H) prefix = series == 4 ? u"BＨ" : series == 5 ? u"LＨ" : u"Ｈ";
  QString name = QString::fromUtf16(prefix);
  name += u'-';
  // Real millimetres in the general format: a size divided by the scale on its way in prints as typed.
  const double values[4] = {sh, sb, stw, stf};
  for (int i = 0; i < rec.nameValues; ++i) {
    if (i > 0) name += u'×';
    name += FormatG(values[i] * Scale);
  }
  Out.BStrData.append(name);
  // A style beyond the drawing's table is measured and placed as style 0.
  const uint8_t style = Set.BuzaiMei_MoziNo < kFigureTextStyles ? Set.BuzaiMei_MoziNo : 0;
  MakeText(Out.BuzaiData[0], name, px1 + Ki_x, py1 + Ki_y, katamuki, static_cast<int32_t>(Out.BStrData.size() - 1),
           SteelNameAnchor(), style);
}

// ---- Base points -------------------------------------------------------------------------------

void TBuzaidanmenobj::PlaceSteelBasePoint() {
  const uint8_t p = Set.BasePointPosition;
  if (p > 8) return;
  const double dx = Set.Buzai_zure_x / Scale, dy = Set.Buzai_zure_y / Scale;
  // The figure keeps the offsets from the base point across and up or down and is centred
  // without them on its middle axes. The name stands where an empty extent would: its columns
  // are the figure's with no width and no height.
  const bool nameOnly = Set.BuzaiMei_han == 1;
  const double w = nameOnly ? 0.0 : sb, h = nameOnly ? 0.0 : sh;
  const double xs[3] = {dx, -w / 2, -w - dx};     // left, centre, right
  const double ys[3] = {-h - dy, -h / 2, dy};     // top, middle, bottom
  RotateOffset(katamuki, xs[p / 3], ys[p % 3], 0, 0, Ki_x, Ki_y);
}

void TBuzaidanmenobj::PlacePipeBasePoint() { PlaceBasePoint(sh, sh, 0); }

uint8_t TBuzaidanmenobj::SteelNameAnchor() const {
  // The corner or edge of the name that faces the base point goes on the name's point.
  constexpr uint8_t kAnchors[9] = {7, 8, 0, 5, 6, 1, 4, 3, 2};
  const uint8_t p = Set.BasePointPosition;
  return p <= 8 ? kAnchors[p] : 0;
}

}  // namespace kelvo
