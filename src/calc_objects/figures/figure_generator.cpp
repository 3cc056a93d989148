// The figure generator's life cycle and kind dispatch, its texts and base points. The kinds live
// in files of their own (figure_steel.cpp, figure_members.cpp, figure_rc_lists.cpp,
// figure_arrows.cpp, figure_batch_dimensions.cpp, ...).
#include "calc_objects/figures/figure_generator.h"

#include "calc_objects/dimensions/dimension_value_text.h"
#include "geometry/point_angle.h"
#include "settings/program_settings.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

FigureSettings ReadFigureSettings() {
  // The one read of the settings object per compute: the panels change these values between
  // mouse moves, and everything after this takes them from the copy.
  const ProgramSettings& g = settings();
  FigureSettings s;
  s.BasePointPosition = g.command.BasePointPosition;
  s.ArrowFlip = g.drawing.ArrowFlip;
  s.RuisunHan = g.drawing.RuisunHan;
  s.Fugo_muki = g.RFirstData5.Fugo_muki;
  s.batch = g.batchDimension;
  s.dimension = g.dimension;
  s.RFirstData5 = g.RFirstData5;
  s.RFirstData15 = g.RFirstData15;
  s.Buzai_zure_x = g.drawing.Buzai_zure_x;
  s.Buzai_zure_y = g.drawing.Buzai_zure_y;
  s.BuzaiMei_han = g.drawing.BuzaiMei_han;
  s.BuzaiMei_MoziNo = g.drawing.BuzaiMei_MoziNo;
  s.Buzai_hanten = g.drawing.Buzai_hanten;
  s.C_narabi = g.drawing.C_narabi;
  s.Box_R = g.drawing.Box_R;
  s.rcMember = g.RFirstData3;
  s.rcSection = g.rcSection;
  s.rcList = g.rcList;
  s.timber = g.timber;
  return s;
}

namespace {

// Raises the rebuild flag of the definition-file fitting, whose figure depends on the scale.
void RaiseFittingRebuild() { settings().RFirstData5.TaFileHen = true; }

}  // namespace

TBuzaidanmenobj::TBuzaidanmenobj(std::span<const Rmoziretu2> _MyMoziRetu, double _scale) : Scale(_scale) {
  CopyStyles(_MyMoziRetu);
  SenkiData1.ztyp = Drno;
  SenkiData2.ztyp = Drno;
}

void TBuzaidanmenobj::CopyStyles(std::span<const Rmoziretu2> styles) {
  // A longer array than the generator's table gives its first 61 styles, never more.
  const size_t n = std::min(styles.size(), MoziRetu.size());
  std::copy_n(styles.begin(), n, MoziRetu.begin());
}

void TBuzaidanmenobj::syokika(std::span<const Rmoziretu2> _MyMoziRetu, double _scale) {
  // Any change of scale resizes a definition-file fitting, 1/1 to 1/2 as much as 1/1 to 1/50.
  if (std::fabs(Scale - _scale) > 1e-9) RaiseFittingRebuild();
  Scale = _scale;
  CopyStyles(_MyMoziRetu);
}

void TBuzaidanmenobj::Keisan(uint8_t _Sitei, uint8_t _hyozityp, uint8_t _buzaityp, double _Kiten_x,
                             double _Kiten_y, double _H, double _B, double _tw, double _tf, double _r, double _r2,
                             double _katamuki) {
  px1 = _Kiten_x;
  py1 = _Kiten_y;
  sh = _H;
  sb = _B;
  stw = _tw;
  stf = _tf;
  sr = _r;
  sr2 = _r2;
  katamuki = _katamuki;
  SiteiTyp = _Sitei;
  try {
    Set = ReadFigureSettings();
    RunKind(_hyozityp, _buzaityp);
  } catch (...) {
    // A mouse move must not end the program: a compute that failed half way shows nothing.
    BuzaiData.clear();
    BStrData.clear();
  }
}

void TBuzaidanmenobj::RunKind(uint8_t hyozityp, uint8_t buzaityp) {
  switch (SiteiTyp) {
    // The fitting plans.
    case 61: PlanSlidingAluminium(); break;
    case 62: PlanSlidingWood(); break;
    case 63: PlanHingedSteel(); break;
    case 64: PlanHingedAluminium(); break;
    case 65: PlanHingedWood(); break;
    case 66: PlanSliding4Aluminium(); break;
    case 67: PlanSliding3Wood(); break;
    case 68: PlanSliding4Wood(); break;
    case 69: PlanOutwardTilt(); break;
    case 70: PlanFixed(); break;
    case 71: PlanShutter(); break;
    case 72: PlanAutoDoorBiParting(); break;
    case 73: PlanAutoDoorSingle(); break;
    case 74: PlanFoldingDoor(); break;
    case 75: PlanSillFlashing(); break;
    case 76: PlanCasingOnly(); break;
    case 77: PlanSliding1Wood(); break;
    case 51:
      ElevationSliding2();
      break;
    case 52:
      ElevationHingedFixed();
      break;
    case 53:
      ElevationDoubleHinged();
      break;
    case 54:
      ElevationUpDown();
      break;
    case 55:
      ElevationSliding3();
      break;
    case 56:
      ElevationSliding4();
      break;
    case 90:
      MarkFigure();
      break;
    case 95:
      NumberMarksAlongLines();
      break;
    case 0: HSection(hyozityp, buzaityp); break;
    case 1: SquareTubeSection(hyozityp); break;
    case 2: RoundPipeSection(hyozityp); break;
    case 3: LippedChannelFigure(hyozityp); break;
    case 4: AngleSection(hyozityp); break;
    case 5: ChannelSection(hyozityp); break;
    case 6: CutTeeSection(hyozityp); break;
    case 7: IBeamSection(hyozityp); break;
    case 8: ThickAngleSection(hyozityp); break;
    case 9: LightChannelSection(hyozityp); break;
    case 10: LightAngleSection(hyozityp); break;
    case 11: LightGaugeChannelSection(hyozityp); break;
    case 20:
    case 21:
    case 22:
      StairPlan();
      break;
    case 30:
      RcBeamListEntry();
      break;
    case 31:
      RcColumnListEntry();
      break;
    case 32:
      RcPileListEntry();
      break;
    case 33:
      RebarMarkFigure();
      break;
    case 50:
      TimberSection();
      break;
    case 91:
    case 92:
    case 93:
    case 94:
      RebarHookFigure(static_cast<uint8_t>(SiteiTyp - 91));
      break;
    case 110:
    case 111:
    case 112:
      ArrowFigure(static_cast<uint8_t>(SiteiTyp - 110));
      break;
    case 40:
      FittingFromDefinition(settings().RFirstData5);
      break;
    case 100:
      LineSymbolFigure(settings().RFirstData18);
      break;
    case 113:
    case 114:
      if (fugorensenData.size() >= 2) BatchDimensions();
      break;
    default:
      // No generator: the previous figure stays, and the canvas shows and commits it again.
      break;
  }
}

void TBuzaidanmenobj::Sub100_SenDataYomu(const Rdata& _SenData, uint8_t _NO) {
  if (_NO == 1) SenkiData1 = _SenData;
  else SenkiData2 = _SenData;
}

// ---- Texts -----------------------------------------------------------------------------------

const Rmoziretu2& TBuzaidanmenobj::Style(uint8_t style) const {
  return style < MoziRetu.size() ? MoziRetu[style] : MoziRetu[0];
}

void TBuzaidanmenobj::MakeText(Rdata& element, const QString& text, double x, double y, double angle,
                               int32_t index, uint8_t anchor, uint8_t style) const {
  StartTextElement(element, x, y, angle, index, style);
  MeasureAndAnchorText(element.mx1, element.my1, element.mx2, element.my2, angle, text, anchor, style);
}

void TBuzaidanmenobj::MeasureAndAnchorText(double& x1, double& y1, double& x2, double& y2, double angle,
                                           const QString& text, uint8_t anchor, uint8_t style) const {
  const Rmoziretu2& st = Style(style);
  const double w = DimensionTextWidth(text, st);
  const double g = st.takasa / 10.0;
  double f = 0, h = 0;
  TextAnchorOffset(anchor, w, g, f, h);
  // Unlike a dimension value, an empty text keeps its anchor's height: it still marks where
  // the figure's label would stand.
  double ox = 0, oy = 0;
  RotateOffset(angle, f, h, 0, 0, ox, oy);
  x1 -= ox;
  y1 -= oy;
  PolarPoint(angle, w, x1, y1, x2, y2);
}

// ---- Base points -----------------------------------------------------------------------------

void TBuzaidanmenobj::PlaceBasePoint(double width, double height, double margin) {
  const uint8_t p = Set.BasePointPosition;
  if (p > 8) return;
  const double xs[3] = {margin, -width / 2, -(width + margin)};
  const double ys[3] = {-height, -height / 2, 0};
  RotateOffset(katamuki, xs[p / 3], ys[p % 3], 0, 0, Ki_x, Ki_y);
}

void TBuzaidanmenobj::PlaceFittingBasePoint(int32_t sign, double width, double depth, double margin,
                                            double depthMargin) {
  const uint8_t p = Set.BasePointPosition;
  if (p > 8) return;
  const double xs[3] = {margin, -width / 2, -(width + margin)};
  // The top row lies the depth margin beyond both faces of the fitting.
  const double ys[3] = {-(depth + 2 * depthMargin), -depth / 2, depthMargin};
  RotateOffset(sign * katamuki, xs[p / 3], ys[p % 3], 0, 0, Ki_x, Ki_y);
}

void TBuzaidanmenobj::PlaceSectionBasePoint() { PlaceBasePoint(sb, sh, 0); }

Tpointdbl TBuzaidanmenobj::FigurePoint(double u, double v) const {
  const Tpointdbl t = RotateExact(katamuki, u, v);
  return {px1 + Ki_x + t.x, py1 + Ki_y + t.y};
}

}  // namespace kelvo
