// The construction engine's core: picks, the kind dispatch, step back, confirmation and clearing,
// and its value texts (see construction_engine.h).
#include "calc_objects/construction/construction_engine.h"

#include "calc_objects/dimensions/dimension_value_text.h"
#include "geometry/point_angle.h"
#include "settings/program_settings.h"

#include <algorithm>

namespace kelvo {

ConstructionSettings ConstructionSettings::Of(const ProgramSettings& s) {
  ConstructionSettings r;
  r.kind = s.command.ConstructionKind();
  r.dimension = s.dimension;
  r.drawing = s.drawing;
  r.OffsetDistance = s.drawingValues.OffsetDistance;
  r.leader = s.RFirstData11;
  return r;
}

TRenSunpoSenobj::TRenSunpoSenobj(std::span<const Rmoziretu2> _MyMoziRetu) {
  const size_t n = std::min<size_t>(_MyMoziRetu.size(), MoziRetu.size());
  std::copy_n(_MyMoziRetu.begin(), n, MoziRetu.begin());
}

void TRenSunpoSenobj::AppendPick(double x, double y, const RHiroiData& pick, const RHiroiData& entryZero) {
  if (kazu <= 0) {
    kazu = 0;
    Sp_X.assign(1, 0.0);
    Sp_Y.assign(1, 0.0);
    HiroiData.assign(1, entryZero);
  }
  ++kazu;
  const auto size = static_cast<size_t>(kazu) + 1;
  Sp_X.resize(size);
  Sp_Y.resize(size);
  HiroiData.resize(size);
  Sp_X[size - 1] = x;
  Sp_Y[size - 1] = y;
  HiroiData[size - 1] = pick;
}

void TRenSunpoSenobj::Add(double _x1, double _y1, bool _buttontyp, bool _hiroi, const Rdata& _Rdata) {
  if (kazu <= 0) S_Data1 = _Rdata;
  else if (kazu == 1) S_Data2 = _Rdata;
  const RHiroiData pick{_Rdata, _buttontyp, _hiroi};
  AppendPick(_x1, _y1, pick, pick);
}

void TRenSunpoSenobj::FukusenHaniAdd(double _x1, double _y1, const Rdata& _Rdata) {
  if (_Rdata.ztyp == DrSen && PointDistance(_Rdata.x1, _Rdata.y1, _Rdata.x2, _Rdata.y2) < 1e-4) return;
  AppendPick(_x1, _y1, RHiroiData{_Rdata, false, false}, RHiroiData{});
}

void TRenSunpoSenobj::Keisan(double end_x, double end_y, double _kakudo, double _kakudoGoto, double _SenL,
                             double _Scale, const ConstructionSettings& set) {
  Scale = _Scale;
  Settings = set;
  Sakuga_Typ = Settings.kind;
  // The canvas records the pick that follows a computation at this point.
  Last_point = {end_x, end_y};
  switch (Sakuga_Typ) {
    case kArcLengthDots: ArcLengthDimension(end_x, end_y, _kakudo, _kakudoGoto, _SenL); break;
    case kArcLengthArrows: ArcLengthDimensionArrows(end_x, end_y, _kakudo, _kakudoGoto, _SenL); break;
    case kAngleDots: AngleDimension(end_x, end_y, _kakudo, _kakudoGoto, _SenL); break;
    case kAngleArrows: AngleDimensionArrows(end_x, end_y, _kakudo, _kakudoGoto, _SenL); break;
    case kDiameter: DiameterDimension(end_x, end_y, _kakudo, _kakudoGoto, _SenL); break;
    case kRadius: RadiusDimension(end_x, end_y, _kakudo, _kakudoGoto, _SenL); break;
    case kRangeOffsets: RangeOffsetLines(end_x, end_y, _kakudo, _kakudoGoto, _SenL); break;
    case kCentreLines: CentreLines(end_x, end_y); break;
    case kPairedLeaders: PairedLeaders(end_x, end_y); break;
    case kLeaderLines: LeaderLines(end_x, end_y, _kakudo); break;
    case kCircleDivision: CircleDivision(end_x, end_y); break;
    case kTwoSides: TwoSideApex(end_x, end_y); break;
    case kTextOnCircle: TextOnCircle(end_x, end_y); break;
    default: break;
  }
}

void TRenSunpoSenobj::Keisan2(double end_x, double end_y, double /*_kakudo*/, double /*_kakudoGoto*/,
                              double /*_SenL*/, double _Scale, const Rdata& SenData_, int32_t NO,
                              const ConstructionSettings& set) {
  Scale = _Scale;
  Settings = set;
  if (NO == 1) {
    S_SentakuData1 = SenData_;
    senzyou_han = true;
  } else if (NO == 2) {
    S_SentakuData2 = SenData_;
  } else {
    senzyou_han = false;
  }
  Sakuga_Typ = Settings.kind;
  // Only the centre lines compute from a picked element: cut at the start and end lines once the
  // start was picked on a line.
  if (Sakuga_Typ == kCentreLines) {
    if (senzyou_han) CentreLinesBetweenLines(end_x, end_y);
    else CentreLines(end_x, end_y);
  }
}

size_t TRenSunpoSenobj::ChainLayoutSize(int32_t picks, bool arrows) const {
  // G0; G0 and G1; then the first extension line (and dot); then one group per later point.
  const size_t base = arrows ? 3 : 4, group = arrows ? 7 : 4;
  if (picks <= 0) return 0;
  if (picks <= 2) return static_cast<size_t>(picks);
  return base + static_cast<size_t>(picks - 3) * group;
}

void TRenSunpoSenobj::Back() {
  if (kazu <= 0) return;
  if (kazu == 1) {
    Cls();
    return;
  }
  Sp_X.resize(static_cast<size_t>(kazu));
  Sp_Y.resize(static_cast<size_t>(kazu));
  if (Sakuga_Typ <= kAngleArrows) {
    // Back to the elements of one pick fewer, whose live part follows the cursor again: the
    // group of the withdrawn point goes with its arc, marks and value.
    const bool arrows = Sakuga_Typ == kArcLengthArrows || Sakuga_Typ == kAngleArrows;
    const size_t keep = ChainLayoutSize(kazu - 1, arrows);
    const qsizetype strings = std::max<qsizetype>(0, kazu - 4);
    if (SenData.size() > keep) SenData.resize(keep);
    if (StrData.size() > strings) StrData.resize(strings);
    K_j = static_cast<int32_t>(SenData.size()) - 1;
  } else if (Sakuga_Typ <= 9) {
    if (!SenData.empty()) SenData.pop_back();
  }
  --kazu;
}

void TRenSunpoSenobj::Hozon_Kakutei() {
  if (kazu <= 1) {
    Cls();
    return;
  }
  const int32_t picks = kazu;
  --kazu;
  Sp_X.resize(static_cast<size_t>(kazu));
  Sp_Y.resize(static_cast<size_t>(kazu));
  if (Sakuga_Typ > kAngleArrows) return;
  // What stays is the first extension line (and dot) and the group of every finished
  // measurement point: the guide circles and the live group go. Counted from the picks, so a
  // confirmation right after a pick, before any group follows the cursor, keeps the last group.
  const bool arrows = Sakuga_Typ == kArcLengthArrows || Sakuga_Typ == kAngleArrows;
  const size_t end = std::min(SenData.size(), picks >= 5 ? ChainLayoutSize(picks - 1, arrows) : 0);
  if (end <= 2) {
    SenData.clear();
    return;
  }
  SenData.erase(SenData.begin() + static_cast<std::ptrdiff_t>(end), SenData.end());
  SenData.erase(SenData.begin(), SenData.begin() + 2);
}

void TRenSunpoSenobj::Cls() {
  Sp_X.clear();
  Sp_Y.clear();
  HiroiData.clear();
  kazu = 0;
}

double TRenSunpoSenobj::WrapAngle(double x) { return NormalizeAngle(x); }

const Rmoziretu2& TRenSunpoSenobj::Style(uint8_t style) const {
  return MoziRetu[style < kEngineTextStyles ? style : 0];
}

QString TRenSunpoSenobj::FormatLength(double value) const { return DimensionLengthText(value, Settings.dimension); }

QString TRenSunpoSenobj::FormatAngle(double value) const { return DimensionAngleText(value, Settings.dimension); }

double TRenSunpoSenobj::TextWidth(const QString& text, uint8_t style) const {
  return DimensionTextWidth(text, Style(style));
}

void TRenSunpoSenobj::AnchorTextPosition(double& x, double& y, double& x2, double& y2, double angle,
                                         const QString& text, uint8_t anchor, uint8_t style, uint8_t flag) const {
  PlaceTextAtAnchor(x, y, x2, y2, angle, text, anchor, Style(style), flag, Settings.dimension);
}

void TRenSunpoSenobj::MakeTextElement(Rdata& element, const QString& text, double x, double y, double angle,
                                      int32_t index, uint8_t anchor, uint8_t style, uint8_t flag) const {
  // A style the drawing does not have is written as the style it was measured in.
  StartTextElement(element, x, y, angle, index, style < kEngineTextStyles ? style : 0);
  AnchorTextPosition(element.mx1, element.my1, element.mx2, element.my2, element.kakudo, text, anchor, style, flag);
  // A dimension value reads upright whatever side of the figure it stands on.
  if (flag == 0 && !text.isEmpty())
    TurnValueTextUpright(element.mx1, element.my1, element.mx2, element.my2, element.kakudo, Style(style).takasa * 0.1);
}

}  // namespace kelvo
