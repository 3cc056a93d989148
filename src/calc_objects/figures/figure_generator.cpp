// The figure generator's life cycle and its table of kinds, its texts and base points. The kinds live
// in files of their own (figure_steel.cpp, figure_stairs.cpp, figure_rc_lists.cpp,
// figure_arrows.cpp, figure_batch_dimensions.cpp, ...).
#include "calc_objects/figures/figure_generator.h"

#include "calc_objects/dimensions/dimension_value_text.h"
#include "evaluators/calculator_helpers.h"
#include "geometry/point_angle.h"
#include "settings/program_settings.h"

#include <algorithm>
#include <iterator>
#include <cmath>

namespace kelvo {

// Copies the program's settings by value, so later changes in them don't reach a figure already
// being computed. The options shared with the panel go through TakePanelOptions, which keeps their
// list in one place. Fugo_muki thus arrives twice: as a member of its own and inside the whole
// RFirstData5 record.
FigureSettings FigureSettings::Of(const ProgramSettings& g) {
  FigureSettings s;
  s.TakePanelOptions(g);
  s.BasePointPosition = g.command.BasePointPosition;
  s.RFirstData15 = g.RFirstData15;
  s.Buzai_zure_x = g.drawing.Buzai_zure_x;
  s.Buzai_zure_y = g.drawing.Buzai_zure_y;
  s.BuzaiMei_han = g.drawing.BuzaiMei_han;
  s.BuzaiMei_MoziNo = g.drawing.BuzaiMei_MoziNo;
  s.Buzai_hanten = g.drawing.Buzai_hanten;
  s.C_narabi = g.drawing.C_narabi;
  s.Box_R = g.drawing.Box_R;
  s.timber = g.timber;
  s.RFirstData18 = g.RFirstData18;
  s.RFirstData5 = g.RFirstData5;
  s.rcMember = g.RFirstData3;
  s.rcSection = g.rcSection;
  s.rcList = g.rcList;
  return s;
}

// Overwrites just the members assigned here. Applied to settings already in use, it leaves the
// fitting and line symbol records alone, with the rebuild flags and values that earlier computes
// stored in them.
void FigureSettings::TakePanelOptions(const ProgramSettings& g) {
  ArrowFlip = g.drawing.ArrowFlip;
  RuisunHan = g.drawing.RuisunHan;
  Fugo_muki = g.RFirstData5.Fugo_muki;
  batch = g.batchDimension;
  dimension = g.dimension;
}

namespace {

// Puts into `out` the values of `s` that a compute changes, as the output carries them.
void TakeChanges(FigureOutput& out, const FigureSettings& s) {
  // The flag falls once FittingFromDefinition has run its builder. If the caller kept it raised,
  // each further compute would read the file and build again instead of moving the finished
  // figure.
  out.TaFileHen = s.RFirstData5.TaFileHen;
  out.TaMikomi = s.RFirstData5.TaMikomi;
  out.TaWakuHaba = s.RFirstData5.TaWakuHaba;
  // LineSymbolFigure compares this angle with the anchor line's and rebuilds when they differ by
  // more than 0.0001, so the angle last built has to come back with the next input.
  out.senki_kakudo = s.RFirstData18.senki_kakudo;
  out.senki_henkou = s.RFirstData18.senki_henkou;
}

}  // namespace

// The counterpart of TakeChanges, field for field. A builder that changes a further setting needs
// it in FigureOutput and in both functions; otherwise the change is lost when the next Keisan
// replaces Set with the caller's settings.
void StoreFigureChanges(FigureSettings& s, const FigureOutput& out) {
  s.RFirstData5.TaFileHen = out.TaFileHen;
  s.RFirstData5.TaMikomi = out.TaMikomi;
  s.RFirstData5.TaWakuHaba = out.TaWakuHaba;
  s.RFirstData18.senki_kakudo = out.senki_kakudo;
  s.RFirstData18.senki_henkou = out.senki_henkou;
}

// Goes through a temporary FigureOutput so that the list of carried fields stays in TakeChanges
// and StoreFigureChanges. All other settings in `to` keep their values.
void KeepFigureChanges(FigureSettings& to, const FigureSettings& from) {
  FigureOutput changes;
  TakeChanges(changes, from);
  StoreFigureChanges(to, changes);
}

namespace {

using G = TBuzaidanmenobj;
using In = FigureInput;

// The kinds in code order; FigureKindOf finds a row by halving.
const FigureKindRow kFigureKinds[] = {
    {FigureKind::HSection, "h_section", [](G& g, const In& in) { g.HSection(in.hyozityp, in.buzaityp); }},
    {FigureKind::SquareTube, "square_tube", [](G& g, const In& in) { g.SquareTubeSection(in.hyozityp); }},
    {FigureKind::RoundPipe, "round_pipe", [](G& g, const In& in) { g.RoundPipeSection(in.hyozityp); }},
    {FigureKind::LippedChannel, "lipped_channel", [](G& g, const In& in) { g.LippedChannelFigure(in.hyozityp); }},
    {FigureKind::Angle, "angle", [](G& g, const In& in) { g.AngleSection(in.hyozityp); }},
    {FigureKind::Channel, "channel", [](G& g, const In& in) { g.ChannelSection(in.hyozityp); }},
    {FigureKind::CutTee, "cut_tee", [](G& g, const In& in) { g.CutTeeSection(in.hyozityp); }},
    {FigureKind::IBeam, "i_beam", [](G& g, const In& in) { g.IBeamSection(in.hyozityp); }},
    {FigureKind::ThickAngle, "thick_angle", [](G& g, const In& in) { g.ThickAngleSection(in.hyozityp); }},
    {FigureKind::LightChannel, "light_channel", [](G& g, const In& in) { g.LightChannelSection(in.hyozityp); }},
    {FigureKind::LightAngle, "light_angle", [](G& g, const In& in) { g.LightAngleSection(in.hyozityp); }},
    {FigureKind::LightGaugeChannel, "light_gauge_channel",
     [](G& g, const In& in) { g.LightGaugeChannelSection(in.hyozityp); }},
    {FigureKind::ReturnStair, "return_stair", [](G& g, const In&) { g.StairPlan(); }},
    {FigureKind::StraightStair, "straight_stair", [](G& g, const In&) { g.StairPlan(); }},
    {FigureKind::LandingStair, "landing_stair", [](G& g, const In&) { g.StairPlan(); }},
    {FigureKind::RcBeamList, "rc_beam_list", [](G& g, const In&) { g.RcBeamListEntry(); }},
    {FigureKind::RcColumnList, "rc_column_list", [](G& g, const In&) { g.RcColumnListEntry(); }},
    {FigureKind::RcPileList, "rc_pile_list", [](G& g, const In&) { g.RcPileListEntry(); }},
    {FigureKind::RebarMark, "rebar_mark", [](G& g, const In&) { g.RebarMarkFigure(); }},
    {FigureKind::DefinitionFitting, "definition_fitting", [](G& g, const In&) { g.FittingFromDefinition(g.Set.RFirstData5); }},
    {FigureKind::TimberSection, "timber_section", [](G& g, const In&) { g.TimberSection(); }},
    {FigureKind::ElevationSliding2, "elevation_sliding2", [](G& g, const In&) { g.ElevationSliding2(); }},
    {FigureKind::ElevationHingedFixed, "elevation_hinged_fixed", [](G& g, const In&) { g.ElevationHingedFixed(); }},
    {FigureKind::ElevationDoubleHinged, "elevation_double_hinged", [](G& g, const In&) { g.ElevationDoubleHinged(); }},
    {FigureKind::ElevationUpDown, "elevation_up_down", [](G& g, const In&) { g.ElevationUpDown(); }},
    {FigureKind::ElevationSliding3, "elevation_sliding3", [](G& g, const In&) { g.ElevationSliding3(); }},
    {FigureKind::ElevationSliding4, "elevation_sliding4", [](G& g, const In&) { g.ElevationSliding4(); }},
    {FigureKind::PlanSlidingAluminium, "plan_sliding_aluminium", [](G& g, const In&) { g.PlanSlidingAluminium(); }},
    {FigureKind::PlanSlidingWood, "plan_sliding_wood", [](G& g, const In&) { g.PlanSlidingWood(); }},
    {FigureKind::PlanHingedSteel, "plan_hinged_steel", [](G& g, const In&) { g.PlanHingedSteel(); }},
    {FigureKind::PlanHingedAluminium, "plan_hinged_aluminium", [](G& g, const In&) { g.PlanHingedAluminium(); }},
    {FigureKind::PlanHingedWood, "plan_hinged_wood", [](G& g, const In&) { g.PlanHingedWood(); }},
    {FigureKind::PlanSliding4Aluminium, "plan_sliding4_aluminium", [](G& g, const In&) { g.PlanSliding4Aluminium(); }},
    {FigureKind::PlanSliding3Wood, "plan_sliding3_wood", [](G& g, const In&) { g.PlanSliding3Wood(); }},
    {FigureKind::PlanSliding4Wood, "plan_sliding4_wood", [](G& g, const In&) { g.PlanSliding4Wood(); }},
    {FigureKind::PlanOutwardTilt, "plan_outward_tilt", [](G& g, const In&) { g.PlanOutwardTilt(); }},
    {FigureKind::PlanFixed, "plan_fixed", [](G& g, const In&) { g.PlanFixed(); }},
    {FigureKind::PlanShutter, "plan_shutter", [](G& g, const In&) { g.PlanShutter(); }},
    {FigureKind::PlanAutoDoorBiParting, "plan_auto_door_bi_parting", [](G& g, const In&) { g.PlanAutoDoorBiParting(); }},
    {FigureKind::PlanAutoDoorSingle, "plan_auto_door_single", [](G& g, const In&) { g.PlanAutoDoorSingle(); }},
    {FigureKind::PlanFoldingDoor, "plan_folding_door", [](G& g, const In&) { g.PlanFoldingDoor(); }},
    {FigureKind::PlanSillFlashing, "plan_sill_flashing", [](G& g, const In&) { g.PlanSillFlashing(); }},
    {FigureKind::PlanCasingOnly, "plan_casing_only", [](G& g, const In&) { g.PlanCasingOnly(); }},
    {FigureKind::PlanSliding1Wood, "plan_sliding1_wood", [](G& g, const In&) { g.PlanSliding1Wood(); }},
    {FigureKind::Mark, "mark", [](G& g, const In&) { g.MarkFigure(); }},
    {FigureKind::Hook180, "hook_180", [](G& g, const In&) { g.RebarHookFigure(0); }},
    {FigureKind::Hook90, "hook_90", [](G& g, const In&) { g.RebarHookFigure(1); }},
    {FigureKind::Hook180Mirrored, "hook_180_mirrored", [](G& g, const In&) { g.RebarHookFigure(2); }},
    {FigureKind::Hook90Mirrored, "hook_90_mirrored", [](G& g, const In&) { g.RebarHookFigure(3); }},
    {FigureKind::NumberMarks, "number_marks", [](G& g, const In&) { g.NumberMarksAlongLines(); }},
    {FigureKind::LineSymbol, "line_symbol",
     [](G& g, const In& in) { g.LineSymbolFigure(g.Set.RFirstData18, in.senkiInputs); }},
    {FigureKind::ArrowOpen, "arrow_open", [](G& g, const In&) { g.ArrowFigure(0); }},
    {FigureKind::ArrowClosed, "arrow_closed", [](G& g, const In&) { g.ArrowFigure(1); }},
    {FigureKind::ArrowNotched, "arrow_notched", [](G& g, const In&) { g.ArrowFigure(2); }},
    // Both batch kinds measure across the reference lines; the points' kind made its lines first.
    {FigureKind::BatchDimensions, "batch_dimensions",
     [](G& g, const In&) { if (g.fugorensenData.size() >= 2) g.BatchDimensions(); }},
    {FigureKind::BatchDimensionsPoints, "batch_dimensions_points",
     [](G& g, const In&) { if (g.fugorensenData.size() >= 2) g.BatchDimensions(); }},
};

}  // namespace

// A view of the static table, not a copy: it stays valid for the whole run and its rows can't be
// changed through it.
std::span<const FigureKindRow> FigureKinds() { return kFigureKinds; }

// Halving works only while the rows stand in ascending order of FigureCode; a new row put in the
// wrong place can make itself or its neighbours unfindable. A code without a row gives null, which
// Keisan turns into a failure text.
const FigureKindRow* FigureKindOf(uint8_t code) {
  const auto it = std::lower_bound(std::begin(kFigureKinds), std::end(kFigureKinds), code,
                                   [](const FigureKindRow& r, uint8_t c) { return FigureCode(r.kind) < c; });
  // lower_bound stops at the first row whose code is not smaller, which for an unused code is the
  // next kind's row, hence the comparison. The end test comes first because a code above the last
  // row leaves nothing to dereference.
  return it != std::end(kFigureKinds) && FigureCode(it->kind) == code ? &*it : nullptr;
}

// Drno marks both reference lines as not yet given. Until Sub100_SenDataYomu supplies a DrSen
// line, LineSymbolAnchor falls back to the input point and angle 0.
TBuzaidanmenobj::TBuzaidanmenobj(std::span<const Rmoziretu2> _MyMoziRetu, double _scale) : Scale(_scale) {
  CopyStyles(_MyMoziRetu);
  SenkiData1.ztyp = Drno;
  SenkiData2.ztyp = Drno;
}

// A shorter array replaces only the leading styles: with 10 given, styles 0 to 9 change and the
// rest keep what they had. An empty one changes nothing.
void TBuzaidanmenobj::CopyStyles(std::span<const Rmoziretu2> styles) {
  // A longer array than the generator's table gives its first 61 styles, never more.
  const size_t n = std::min(styles.size(), MoziRetu.size());
  std::copy_n(styles.begin(), n, MoziRetu.begin());
}

// The comparison has to precede the new Scale. The change is remembered in a member because Keisan
// replaces Set, and it stays remembered until then: going from 50 to 100 and back to 50 before the
// next compute still causes a rebuild.
void TBuzaidanmenobj::syokika(std::span<const Rmoziretu2> _MyMoziRetu, double _scale) {
  // Any change of scale resizes a definition-file fitting, 1/1 to 1/2 as much as 1/1 to 1/50.
  if (std::fabs(Scale - _scale) > 1e-9) scaleRaisedRebuild_ = true;
  Scale = _scale;
  CopyStyles(_MyMoziRetu);
}

// Returns a reference to the generator's own output, which the next call overwrites. The elements
// of the last call are deliberately still there when the builder starts, since kinds 40 and 100
// may only shift them; a builder that draws afresh must replace them itself.
const FigureOutput& TBuzaidanmenobj::Keisan(const FigureInput& in) {
  px1 = in.x;
  py1 = in.y;
  sh = in.H;
  sb = in.B;
  stw = in.tw;
  stf = in.tf;
  sr = in.r;
  sr2 = in.r2;
  katamuki = in.katamuki;
  SiteiTyp = in.kind;
  // Builders write into this copy, so the caller's input stays as it was and their changes travel
  // back through Out.
  Set = in.settings;
  // Must follow the assignment of Set, which would wipe the flag. If another kind is computed now,
  // the raised flag still leaves through Out, so a caller that stores the changes keeps the
  // fitting's rebuild pending.
  if (scaleRaisedRebuild_) Set.RFirstData5.TaFileHen = true;
  scaleRaisedRebuild_ = false;
  // Both messages belong to a single call. ShownDefinitionFailure is not reset here, so a
  // definition failure that repeats on the next mouse move leaves definitionFailure empty.
  Out.failure.clear();
  Out.definitionFailure.clear();
  if (const FigureKindRow* row = FigureKindOf(in.kind)) {
    try {
      row->build(*this, in);
    } catch (const CalcError& e) {
      // A builder's refusal shows nothing and says why; any other fault is a bug and passes on.
      Out.BuzaiData.clear();
      // Text elements refer to their strings by index, so the strings go together with the
      // elements.
      Out.BStrData.clear();
      Out.failure = e.message();
    }
  } else {
    // Without this the previous kind's figure would remain on show under a code that can't be
    // drawn.
    Out.BuzaiData.clear();
    Out.BStrData.clear();
    Out.failure = QStringLiteral("図形の種類 %1 は作図できません。").arg(in.kind);
  }
  // Read only after the build, because the builder sets Ki_x and Ki_y while placing its base
  // point.
  Out.basePoint = {px1 + Ki_x, py1 + Ki_y};
  TakeChanges(Out, Set);
  return Out;
}

// Any number other than 1, 0 included, sets the second line. The lines must be given before
// Keisan, whose builders read them.
void TBuzaidanmenobj::Sub100_SenDataYomu(const Rdata& _SenData, uint8_t _NO) {
  if (_NO == 1) SenkiData1 = _SenData;
  else SenkiData2 = _SenData;
}

// ---- Texts -----------------------------------------------------------------------------------

const Rmoziretu2& TBuzaidanmenobj::Style(uint8_t style) const {
  // An index past the table falls back to style 0: with 61 styles, 60 is the last one of its own
  // and 61 or 255 gives style 0.
  return style < MoziRetu.size() ? MoziRetu[style] : MoziRetu[0];
}

// The element must be started first, as the measuring step shifts the start point it finds there
// and derives the end from it. `index` is the position of the text in the output's string list;
// FittingFromDefinition appends the string and passes the new size less 1.
void TBuzaidanmenobj::MakeText(Rdata& element, const QString& text, double x, double y, double angle,
                               int32_t index, uint8_t anchor, uint8_t style) const {
  StartTextElement(element, x, y, angle, index, style);
  MeasureAndAnchorText(element.mx1, element.my1, element.mx2, element.my2, angle, text, anchor, style);
}

// x1, y1 come in as the anchor point and go out as the start of the text; x2, y2 are only written.
// With a width of 20, an offset f of 10 and h of 0, angle 0 and the anchor at (100, 50), the text
// runs from (90, 50) to (110, 50).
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
  // The offset is found for an unturned text, so it has to be turned by the text's angle before it
  // is taken off.
  RotateOffset(angle, f, h, 0, 0, ox, oy);
  x1 -= ox;
  y1 -= oy;
  // Measured from the shifted start; done before the shift, the end would stay behind by the
  // offset.
  PolarPoint(angle, w, x1, y1, x2, y2);
}

// ---- Base points -----------------------------------------------------------------------------

void TBuzaidanmenobj::PlaceBasePoint(double width, double height, double margin) {
  // Positions 0 to 8 number a grid of three by three, column by column: p / 3 picks the column and
  // p % 3 the row. A larger value leaves Ki_x and Ki_y as they were.
  const uint8_t p = Set.BasePointPosition;
  if (p > 8) return;
  // These are offsets from the input point to the figure's origin, hence mostly negative. For
  // width 100, height 60 and margin 5, position 4 gives (-50, -30) and position 6 gives (-105,
  // -60).
  const double xs[3] = {margin, -width / 2, -(width + margin)};
  const double ys[3] = {-height, -height / 2, 0};
  // Turned with the figure, so the chosen point stays on the input point at any angle.
  RotateOffset(katamuki, xs[p / 3], ys[p % 3], 0, 0, Ki_x, Ki_y);
}

// `sign` is the product of the two flips. The caller multiplies the resulting offset by the flips
// afterwards, and a single mirroring reverses the sense of a turn; turning by -katamuki first
// makes the mirrored offset come out turned by +katamuki. Two flips amount to a half turn and need
// no reversal.
void TBuzaidanmenobj::PlaceFittingBasePoint(int32_t sign, double width, double depth, double margin,
                                            double depthMargin) {
  const uint8_t p = Set.BasePointPosition;
  if (p > 8) return;
  // With a depth margin of 0 the offsets equal those of PlaceBasePoint with the depth as height.
  // For width 90, depth 10 and depth margin 2, position 3 gives (-45, -14) before the turn.
  const double xs[3] = {margin, -width / 2, -(width + margin)};
  // The top row lies the depth margin beyond both faces of the fitting.
  const double ys[3] = {-(depth + 2 * depthMargin), -depth / 2, depthMargin};
  RotateOffset(sign * katamuki, xs[p / 3], ys[p % 3], 0, 0, Ki_x, Ki_y);
}

// Relies on the width and height that Keisan took from the input, so it fits only figures whose
// outline is exactly sb by sh.
void TBuzaidanmenobj::PlaceSectionBasePoint() { PlaceBasePoint(sb, sh, 0); }

// Turns (u, v) about the figure's origin and then shifts it. Ki_x and Ki_y were already turned
// when the base point was placed, so they are added unturned, and that placement has to come
// first. At angle 0, with px1 200, Ki_x -50 and u 10, x is 160.
Tpointdbl TBuzaidanmenobj::FigurePoint(double u, double v) const {
  const Tpointdbl t = RotateExact(katamuki, u, v);
  return {px1 + Ki_x + t.x, py1 + Ki_y + t.y};
}

// Fields other than the kind and the two ends keep the defaults of Rdata; a caller wanting another
// line type sets it on the result.
Rdata TBuzaidanmenobj::FigureLine(const LocalLine& line) const {
  const Tpointdbl a = FigurePoint(line.u1, line.v1);
  const Tpointdbl b = FigurePoint(line.u2, line.v2);
  Rdata d;
  d.ztyp = DrSen;
  d.x1 = a.x, d.y1 = a.y, d.x2 = b.x, d.y2 = b.y;
  return d;
}

}  // namespace kelvo
