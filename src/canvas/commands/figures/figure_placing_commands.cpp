// The figure placing commands (see the header).
#include "canvas/commands/figures/figure_placing_commands.h"

#include "calc_objects/figures/definition_file.h"
#include "calc_objects/figures/figure_generator.h"
#include "calc_objects/figures/line_symbol_definition.h"
#include "canvas/commands/dimensions/batch_dimension_commands.h"
#include "canvas/commands/command_support.h"
#include "canvas/commands/copy_placing_commands.h"
#include "canvas/panel_notifications.h"
#include "canvas/selection/hit_tests.h"
#include "canvas/selection/point_selection.h"
#include "canvas/selection/range_selection.h"
#include "geometry/cursor_constraint.h"
#include "geometry/point_angle.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "snap/snap.h"

#include <cmath>
#include <span>
#include <utility>

namespace kelvo {

namespace {

// The figure on the screen in XOR, kept as drawn (elements, pen colour and line type, and for a
// line symbol the line its connectors start from), so that it is erased with the pen it was drawn
// with even after the pen changed.
struct FigurePreview {
  bool shown = false;
  TRdata elements;
  uint8_t col = 1;
  uint8_t typ = 1;
  bool symbol = false;  // drawn in the line-symbol form
  Rdata reference;      // the line a symbol's connectors start from
};

// The rubber band of the range selection on the screen.
struct RangeBand {
  bool shown = false;
};

constexpr Tpointdbl kNoCursor{-50000, -50000};
// Kind codes whose reference lines the first move takes from the drawing.
constexpr uint8_t kNumberedMarks = FigureCode(FigureKind::NumberMarks);
constexpr uint8_t kBatchByLines = FigureCode(FigureKind::BatchDimensions);
constexpr uint8_t kBatchByPoints = FigureCode(FigureKind::BatchDimensionsPoints);
constexpr uint8_t kFittingMark = FigureCode(FigureKind::Mark);

// Who calls the generator: the placing values differ between them.
enum class FigureCaller {
  Member,      // dtBuzaikotei, dtBuzaikotei2 and the placement along a line
  LineSymbol,  // dtSenkigo1
  Arrow,       // dtYazirusikotei
  Sheet,       // the fitting figure of a fittings form, centred on the sheet
};

// The placing commands' own values, made from the saved settings at their first use.
struct PlacingValues {
  bool made = false;
  FigureSettings values;
};

// The input of a call at (x, y) with the placing values as they are now. Sizes are real lengths
// turned into paper lengths by the write group's scale, except for arrows, whose sizes are paper
// millimetres already. `turn` is the line's direction of a placement along a line.
FigureInput FigureInputOf(TcadBox& box, FigureCaller who, double x, double y, double turn = 0) {
  const RkoteiSun& s = box.SunPo;
  FigureInput c;
  c.kind = s.Buzaityp;
  c.settings = PlacingSettings(box);
  c.x = x;
  c.y = y;
  const bool paper = who == FigureCaller::Arrow;
  c.H = box.RealToPaperLength(paper, s.SH);
  c.B = box.RealToPaperLength(paper, s.SB);
  c.tw = box.RealToPaperLength(paper, s.Stw);
  c.tf = box.RealToPaperLength(paper, s.Stf);
  c.r = box.RealToPaperLength(paper, s.sr);
  c.r2 = box.RealToPaperLength(paper, s.sr2);
  switch (who) {
    case FigureCaller::Member:
      // The members read their display kind first; the symbols and arrows take the sub-kind there.
      c.hyozityp = s.Buzaihyozityp;
      c.buzaityp = s.Buzaisyu;
      c.katamuki = WrapAngle360Once(s.H_kakudo + s.Zikukaku + turn);
      break;
    case FigureCaller::LineSymbol:
      c.hyozityp = s.Buzaisyu;
      c.katamuki = WrapAngle360Once(s.H_kakudo + s.Zikukaku);
      break;
    case FigureCaller::Arrow:
      c.hyozityp = s.Buzaisyu;
      c.katamuki = s.H_kakudo;
      break;
    case FigureCaller::Sheet:
      c.buzaityp = s.Buzaisyu;
      break;
  }
  return c;
}

// Computes the figure and keeps what the compute changed (the fitting's rebuild flag, depth and
// frame width, and the line symbol's angle) in the placing values, where the panels read them. A
// failure goes to the step prompt; a definition file that could not be used is said once.
const FigureOutput& RunFigure(TcadBox& box, TBuzaidanmenobj& g, const FigureInput& in) {
  const FigureOutput& out = g.Keisan(in);
  StoreFigureChanges(PlacingSettings(box), out);
  if (!out.failure.isEmpty()) box.Msg(out.failure);
  if (!out.definitionFailure.isEmpty()) dialogs().message(out.definitionFailure, MsgKind::Warning);
  return out;
}

// The line symbol's answers to its "INPUT" texts for the placement in flight.
struct SymbolAnswers {
  QStringList answers;
};

// Asks the user for the chosen line symbol's "INPUT" texts before its figure is built (a cancelled
// box keeps the text); new answers rebuild the symbol. A file that cannot be read is said by the
// build.
void AskSymbolInputs(TcadBox& box) {
  RFirstData18Rec& s = PlacingSettings(box).RFirstData18;
  QStringList lines;
  QString reason;
  QStringList answers;
  if (!s.SenkiFileName.isEmpty() && !LineSymbolCollapsed(s.senki_bx, s.senki_by) && ReadDefinitionFile(s.SenkiFileName, lines, reason))
    for (const QString& text : LineSymbolInputTexts(lines, s.senki_ban))
      answers << dialogs().prompt(QStringLiteral("文字入力"), text, text).value_or(text);
  QStringList& kept = box.InFlightRecord<SymbolAnswers>().answers;
  if (answers == kept) return;
  kept = answers;
  s.senki_henkou = true;
}

TBuzaidanmenobj* Generator(TcadBox& box) { return box.MyBuzai.get<TBuzaidanmenobj>(); }

std::span<const Rmoziretu2> Styles(TcadBox& box) {
  const auto& s = box.FMyMoziRetu();
  return {s.data(), s.size()};
}

double FigureAngle(const TcadBox& box) { return WrapAngle360Once(box.SunPo.H_kakudo + box.SunPo.Zikukaku); }

TBuzaidanmenobj& EnsureGenerator(TcadBox& box) {
  if (TBuzaidanmenobj* g = Generator(box)) return *g;
  box.HHEn_katamuki = FigureAngle(box);
  return box.MyBuzai.emplace<TBuzaidanmenobj>(Styles(box), WriteScale(box));
}

// The figure at (x, y) as the caller computes it; every caller but the line symbol starts the
// generator afresh first.
const TRdata& ComputeFigure(TcadBox& box, FigureCaller who, double x, double y, double turn = 0) {
  TBuzaidanmenobj& g = EnsureGenerator(box);
  if (who != FigureCaller::LineSymbol) g.syokika(Styles(box), WriteScale(box));
  FigureInput in = FigureInputOf(box, who, x, y, turn);
  if (who == FigureCaller::LineSymbol) in.senkiInputs = box.InFlightRecord<SymbolAnswers>().answers;
  return RunFigure(box, g, in).BuzaiData;
}

FigurePreview& Kept(TcadBox& box) { return box.InFlightRecord<FigurePreview>(); }

// Draws a figure once in XOR, each element in its own colour and line type (those without one in
// the figure's), with a line symbol's connectors from its reference line; the pen goes back to
// copy mode.
void DrawFigureXor(TcadBox& box, const FigurePreview& p) {
  const GdiPen saved = box.pen;
  const uint8_t pencol = box.FPencol;
  box.FPencol = p.col;  // elements without a colour of their own take the figure's
  box.pen = GdiPen{PenStyle::Solid, PenMode::Xor, 1, 0};
  box.pen.color = box.XorColor(PenColour(box, p.col));
  if (p.symbol) box.PreviewMemberElements(p.elements, p.typ, p.reference);
  else box.PreviewElementsStyled(p.elements, p.typ, 0);
  box.FPencol = pencol;
  box.pen = saved;
  box.pen.mode = PenMode::Copy;
}

// The figure in the current pen, as the store will take it.
FigurePreview InCurrentPen(TcadBox& box, const TRdata& elements, const Rdata* reference) {
  FigurePreview p;
  p.elements = elements;
  p.col = box.FPencol;
  p.typ = box.FPentyp;
  p.symbol = reference != nullptr;
  if (reference) p.reference = *reference;
  return p;
}

bool PreviewShown(TcadBox& box) { return !box.P_Switch && Kept(box).shown; }

void HidePreview(TcadBox& box) {
  FigurePreview& p = Kept(box);
  if (p.shown && !box.P_Switch) DrawFigureXor(box, p);
  p.shown = false;
  box.P_Switch = true;
}

// Draws the figure as the new preview in the current pen and keeps it; P_Switch cleared.
void ShowPreview(TcadBox& box, const TRdata& elements, const Rdata* reference = nullptr) {
  FigurePreview& p = Kept(box);
  p = InCurrentPen(box, elements, reference);
  p.shown = true;
  DrawFigureXor(box, p);
  box.BFPencol = box.FPencol;
  box.BFpentyp = box.FPentyp;
  box.P_Switch = false;
}

// Commits the placed figure as one undo step (its preview already off the screen) and shows what
// the store took, in the elements' own colours; the pointer resting at `cursor` shows no preview
// until it moves.
void CommitPlaced(TcadBox& box, const TRdata& placed, const QStringList& strings, const Tpointdbl& cursor) {
  const std::vector<Rdata> added =
      box.AddElementList(placed, static_cast<int32_t>(placed.size()) - 1, &strings, true, false);
  DrawCommitted(box, added);
  ShowCommittedTexts(box, added);
  NotePlacement(box, true, cursor.x, cursor.y);
}

void CommitFigure(TcadBox& box, const TRdata& elements, const QStringList& strings, bool append) {
  box.CommitElementListEx(elements, static_cast<int32_t>(elements.size()) - 1, strings, append);
}

// ---- dtBuzaikotei, dtBuzaikotei2: members, fittings, marks and batch dimensions -------------

void MemberDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!MapButton(box, shift, ButtonMap::D)) return;
  const Tpointdbl o = OffsetVector(box);
  if (box.S_button == L) {
    box.Dstart = box.Dold = box.Kold = {X + o.x, Y + o.y};
    box.PP_Switch = true;
    return;
  }
  box.Dstart = box.Dold = box.Eold = {X, Y};
  box.FMhan1 = 0;
  double x = X, y = Y;
  if (box.S_button == SR) {
    if (SenTanZaSenzyo2(box.Snap(), 0, 0, x, y, X, Y, 0, true) == 2) {
      box.Dstart = box.Dold = box.Eold = {x + o.x, y + o.y};
      box.MarkHitPoint(1, x, y);
    } else {
      box.S_button = none;
      box.FMhan1 = 1;
    }
    return;
  }
  if (ReadPoint(box, x, y)) {
    box.Dstart = box.Dold = box.Kold = box.Eold = {x + o.x, y + o.y};
    box.MarkHitPoint(0, x, y);
    box.PP_Switch = false;
  } else {
    box.S_button = none;
    box.FMhan1 = 1;
  }
}

// The reference lines of the numbered marks and batch dimensions, taken once when the generator
// is made: the selected lines ordered from the fence's start, or the picked dimension points.
void TakeReferenceLines(TcadBox& box, TBuzaidanmenobj& g) {
  Tdrawinp& store = box.MyDraw1();
  g.Furencls();
  if (store.Fdata.empty()) return;
  if (box.SunPo.Buzaityp == kBatchByPoints) {
    std::vector<TBuzaidanmenobj::Rarray_za2> points;
    points.reserve(box.Mytendraw.Fza.size());
    for (const Rarray_za2& p : box.Mytendraw.Fza) points.push_back({p.x, p.y, p.del_han});
    g.zaAdd(points);
    dtiikatusunpoten_Esc(box);
    return;
  }
  store.akasen_data_syutoku();
  for (const Rdata& d : store.FakasenData) g.FurenAdd(d);
  g.Furennarabekae(box.SunP1.x, box.SunP1.y);
  // The take unselected them: the screen shows them in their own colours again.
  box.DrawStoredElements(store.FakasenData, box.drawSettings.FDi2D_han);
  store.akasendata_cls();
}

void MemberMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureRuns(box, shift, X, Y)) {
    if (PreviewShown(box)) box.S_Switch = false;
    HidePreview(box);
    box.S_button = none;
    box.FMhan1 = 0;
    return;
  }
  if (!PlainMove(shift) || box.S_Switch) return;
  if (!Generator(box)) {
    TBuzaidanmenobj& g = EnsureGenerator(box);
    const uint8_t kind = box.SunPo.Buzaityp;
    if (kind == kNumberedMarks || kind == kBatchByLines || kind == kBatchByPoints) {
      TakeReferenceLines(box, g);
      // With nothing drawn there is nothing to refer to: the next move shows the figure.
      if (box.MyDraw1().Fdata.empty()) return;
    }
  }
  box.Msg(QStringLiteral("複写位置指示    ") + ClickLegend());
  if (RestingOnPlaced(box, X, Y)) return;
  HidePreview(box);
  ShowPreview(box, ComputeFigure(box, FigureCaller::Member, X, Y));
  box.Kold = {X, Y};
  box.HHEn_katamuki = FigureAngle(box);
}

void MemberUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none) return;
  if (box.RenzokucopyHan) {
    PlaceMembersAlongLine(box, box.Eold.x, box.Eold.y, box.Kold.x, box.Kold.y);
    Kept(box).shown = false;  // the redraw below takes the preview off the screen
    box.S_Switch = false;
    box.S_button = none;
    box.Paint_original(false);
    box.RenzokucopyHan = false;
    return;
  }
  const bool shown = PreviewShown(box);
  HidePreview(box);
  const TRdata placed = ComputeFigure(box, FigureCaller::Member, box.Dstart.x, box.Dstart.y);
  const QStringList strings = Generator(box)->Out.BStrData;
  CommitPlaced(box, placed, strings, box.Kold);
  box.S_Switch = false;
  if (!shown) box.S_button = none;
  if (box.SunPo.Buzaityp == kFittingMark) box.PostPanelMessage(panel_note::kStepToTakeBack);
}

// ---- dtSenkigo1: line symbols --------------------------------------------------------------

void SymbolDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!MapButton(box, shift, ButtonMap::A)) return;
  const Tpointdbl o = OffsetVector(box);
  if (box.S_button == L) {
    box.Dstart = box.Dold = {X + o.x, Y + o.y};
    box.PP_Switch = true;
    return;
  }
  box.Dold = {X, Y};
  double x = X, y = Y;
  if (ReadPoint(box, x, y)) {
    box.Dstart = {x + o.x, y + o.y};
    box.MarkHitPoint(0, x, y);
    box.PP_Switch = false;
  } else {
    box.S_button = none;
  }
}

void SymbolMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureRuns(box, shift, X, Y)) {
    if (PreviewShown(box)) box.FB_Switch = _off;
    HidePreview(box);
    box.S_button = none;
    return;
  }
  if (!PlainMove(shift)) return;
  switch (box.FB_Switch) {
    case _off:
      EnsureGenerator(box);
      if (box.SunPo.Buzaityp == FigureCode(FigureKind::LineSymbol)) AskSymbolInputs(box);
      box.HHEn_katamuki = FigureAngle(box);
      box.FB_Switch = on1;
      return;
    case on1:
      // Computed for the count of lines the symbol wants; nothing is shown before its line.
      ComputeFigure(box, FigureCaller::LineSymbol, X, Y);
      box.BFPencol = box.FPencol;
      box.BFpentyp = box.FPentyp;
      break;
    case on2: {
      box.Msg(QStringLiteral("位置指示    ") + ClickLegend());
      HidePreview(box);
      const TRdata& figure = ComputeFigure(box, FigureCaller::LineSymbol, X, Y);
      ShowPreview(box, figure, &Generator(box)->SenkiData1);
      break;
    }
    default:
      return;
  }
  box.Kold = {X, Y};
  box.HHEn_katamuki = FigureAngle(box);
}

void SymbolUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none || (box.FB_Switch != on1 && box.FB_Switch != on2)) return;
  TBuzaidanmenobj& g = EnsureGenerator(box);
  const uint8_t wanted = g.Fsksiteikazu;
  if (box.FB_Switch == on1 && wanted > 0) {
    int32_t index = -1;
    Tdrawinp& store = box.MyDraw1();
    if (HitEntityAt(box, index, false, box.Dstart.x, box.Dstart.y, 1) && index >= 0 &&
        static_cast<size_t>(index) < store.Fdata.size()) {
      box.DelsenNo = index;
      g.Sub100_SenDataYomu(store.Fdata[static_cast<size_t>(index)], 1);
      box.FB_Switch = on2;
    }
    return;
  }
  // A symbol that wants two or more lines is shown against its first line but never placed: no
  // second pick exists.
  if (box.FB_Switch == on2 && wanted > 1) return;
  const bool shown = PreviewShown(box);
  HidePreview(box);
  const TRdata placed = ComputeFigure(box, FigureCaller::LineSymbol, box.Dstart.x, box.Dstart.y);
  const QStringList strings = g.Out.BStrData;
  const Rdata line = g.SenkiData1;
  // The placed symbol shows what the store took; the next preview only follows the next line pick.
  const std::vector<Rdata> added =
      box.CommitLineSymbolElements(placed, static_cast<int32_t>(placed.size()) - 1, strings, line);
  DrawCommitted(box, added);
  ShowCommittedTexts(box, added);
  if (shown) box.Kold = kNoCursor;
  box.FB_Switch = _off;
  box.S_button = none;
}

// ---- dtYazirusikotei: arrowheads -----------------------------------------------------------

// The direction from the base point to the (constrained) second point, turned back so that the
// arrow points at the base point; not wrapped.
double AngleTowards(TcadBox& box, double x, double y) {
  const Tpointdbl q = ConstrainDirection(box.Fyakakugoto, box.Dstart.x, box.Dstart.y, x, y, box.SunPo.Zikukaku);
  return AngleOfVector(box.Dstart.x, box.Dstart.y, q.x, q.y) + 180;
}

// Commits the arrow at Dstart and shows it; the next move away shows the next preview.
void PlaceArrow(TcadBox& box) {
  const bool shown = PreviewShown(box);
  HidePreview(box);
  const TRdata placed = ComputeFigure(box, FigureCaller::Arrow, box.Dstart.x, box.Dstart.y);
  const QStringList strings = Generator(box)->Out.BStrData;
  CommitPlaced(box, placed, strings, box.Kold);
  box.S_Switch = false;
  if (shown) box.Kold = kNoCursor;
  else box.S_button = none;
  box.SunPo.H_kakudo = 0;
}

void ArrowDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!MapButton(box, shift, ButtonMap::A)) return;
  const Tpointdbl o = OffsetVector(box);
  if (box.S_button == L) {
    if (!box.S_Switch) {
      box.Dstart = box.Dold = {X + o.x, Y + o.y};
    } else {
      box.Dold = {X + o.x, Y + o.y};
      box.MM_Switch = true;
    }
    return;
  }
  double x = X, y = Y;
  if (!box.S_Switch) {
    const uint8_t r = SenTanZaSenzyo(box.Snap(), 0, 0, x, y, 0, true, box.HEncenterHan, box.HEndata);
    if (r == 1 || r == 2) {
      box.Dstart = box.Dold = {x + o.x, y + o.y};
      box.MarkHitPoint(r == 2 ? 1 : 0, x, y);
    } else {
      box.ShowCanvasMessage(QStringLiteral("点が有りません"), false);
      box.S_button = none;
      box.S_Switch = false;
    }
    return;
  }
  if (ReadPoint(box, x, y)) {
    box.Dold = {x + o.x, y + o.y};
    box.MarkHitPoint(0, x, y);
  } else {
    box.ShowCanvasMessage(QStringLiteral("点が有りません"), false);
    box.S_button = none;
  }
}

QString ArrowFirstPrompt() {
  return QStringLiteral("左ｸﾘｯｸ=線または円弧指示(ｸﾘｯｸ位置が端点に近い方に配置)/右ｸﾘｯｸ=①点目-矢印基準点指示(点読取り)");
}

void ArrowMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureRuns(box, shift, X, Y)) {
    HidePreview(box);
    box.S_button = none;
    return;
  }
  if (!PlainMove(shift)) return;
  if (RestingOnPlaced(box, X, Y)) {
    box.Msg(ArrowFirstPrompt());
    return;
  }
  HidePreview(box);
  if (box.S_Switch) {
    box.Msg(QStringLiteral("②点目-角度決定点指示[左ｸﾘｯｸ:(自由)右ｸﾘｯｸ:(点読取り)]"));
    box.SunPo.H_kakudo = AngleTowards(box, X, Y);
    ShowPreview(box, ComputeFigure(box, FigureCaller::Arrow, box.Dstart.x, box.Dstart.y));
  } else {
    EnsureGenerator(box);
    box.Msg(ArrowFirstPrompt());
    ShowPreview(box, ComputeFigure(box, FigureCaller::Arrow, X, Y));
    box.HHEn_katamuki = FigureAngle(box);
  }
  box.Kold = {X, Y};
}

void ArrowUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none) return;
  if (!box.S_Switch) {
    if (box.S_button == R) {
      box.S_Switch = true;  // the base point was read at the press
      return;
    }
    double x = box.Dstart.x, y = box.Dstart.y, angle = 0;
    if (!HitLineOrArcForArrow(box, x, y, angle, false)) {
      box.ShowCanvasMessage(QStringLiteral("線・円弧が有りません"), false);
      return;
    }
    box.Dstart = {x, y};
    box.SunPo.H_kakudo = angle;
  } else {
    box.SunPo.H_kakudo = AngleTowards(box, box.Dold.x, box.Dold.y);
  }
  PlaceArrow(box);
}

// ---- dtTateguHani: the shape panel's range and single picks ---------------------------------

// The rubber band from Dstart to (x, y) in XOR in the selection colour; drawn twice it is gone.
void DrawRangeBand(TcadBox& box, double x, double y) {
  const GdiPen saved = box.pen;
  XorPen(box, box.drawSettings.FSentakucol, 1);
  box.BoxSenTod3(box.Dstart.x, box.Dstart.y, x, y, 0, 1, 0);
  box.pen = saved;
  box.pen.mode = PenMode::Copy;
}

void EraseRangeBand(TcadBox& box) {
  RangeBand& band = box.InFlightRecord<RangeBand>();
  if (band.shown) DrawRangeBand(box, box.Dold.x, box.Dold.y);
  band.shown = false;
}

QString RangePrompt() {
  return QStringLiteral("範囲指示 [左->左ｸﾘｯｸ(範囲)：左->右ｸﾘｯｸ(範囲ｷｬﾝｾﾙ):図形右ｸﾘｯｸ(個別)]");
}

void RangeDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!MapButton(box, shift, ButtonMap::D)) return;
  if (!box.S_Switch) {
    box.Dstart = box.Dold = {X, Y};
    box.T_button = none;
    return;
  }
  box.Kold = {X, Y};
  box.T_button = box.S_button == L ? L : R;
}

void RangeMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureRuns(box, shift, X, Y)) {
    box.S_button = none;
    return;
  }
  if (!PlainMove(shift)) return;
  box.Msg(RangePrompt());
  if (!box.S_Switch) return;
  EraseRangeBand(box);
  DrawRangeBand(box, X, Y);
  box.InFlightRecord<RangeBand>().shown = true;
  box.Dold = {X, Y};
  if (box.T_button == L) box.Msg(QStringLiteral("範    囲"));
  else if (box.T_button == R) box.Msg(QStringLiteral("範囲除外"));
}

void RangeUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none) return;
  if (!box.S_Switch) {
    if (box.S_button == L) {
      box.S_Switch = true;
      return;
    }
    int32_t index = -1;
    if (ToggleSelectAtPoint(box, index, box.S_button == R, box.Dstart.x, box.Dstart.y))
      box.PostPanelMessage(panel_note::kRangeChanged);
    return;
  }
  box.PostPanelMessage(panel_note::kRangeChanged);
  EraseRangeBand(box);
  if (box.T_button == L)
    RangeSelect(box, false, box.Dstart.x, box.Dstart.y, box.Kold.x, box.Kold.y, box.SunPo.Zikukaku);
  else if (box.T_button == R)
    RangeDeselect(box, false, box.Dstart.x, box.Dstart.y, box.Kold.x, box.Kold.y, box.SunPo.Zikukaku);
  box.S_Switch = false;
  box.S_button = none;
  box.T_button = none;
}

}  // namespace

FigureSettings& PlacingSettings(TcadBox& box) {
  PlacingValues& v = box.KeptRecord<PlacingValues>();
  if (!v.made) v.values = FigureSettings::Of(settings());
  v.made = true;
  return v.values;
}

void HandOverPanelOptions(TcadBox& box) { PlacingSettings(box).TakePanelOptions(settings()); }

void SetPlacingBasePoint(TcadBox& box, uint8_t position) {
  PlacingSettings(box).BasePointPosition = position;
  settings().command.BasePointPosition = position;
}

void PlaceMembersAlongLine(TcadBox& box, double sx, double sy, double ex, double ey) {
  double turn = 0;
  if (box.SunPo.SenKaku_Han) {
    turn = std::atan2(ey - sy, ex - sx) * 57.29577951308232;
    if (turn < 0) turn += 360;
  }
  const std::vector<Tpointdbl> points =
      DivisionPointsAlong(box, 0, 0, ex - sx, ey - sy, settings().drawing.DivisionThickness);
  bool append = false;
  for (const Tpointdbl& p : points) {
    const TRdata& figure = ComputeFigure(box, FigureCaller::Member, sx + p.x, sy + p.y, turn);
    CommitFigure(box, figure, Generator(box)->Out.BStrData, append);
    append = true;  // every figure joins the first one's undo step
  }
}

bool BuzaiTategukei(TcadBox& box, uint8_t _BuzaiTyp, double _scale) {
  if (!box.FigureScratch) return false;
  box.DataAllclear();
  TBuzaidanmenobj g(Styles(box), _scale);
  const Rpapa& paper = box.Fpapa[box.FPapa_No() < box.Fpapa.size() ? box.FPapa_No() : 0];
  FigureInput in = FigureInputOf(box, FigureCaller::Sheet, paper.w / 2, paper.h / 2);
  in.kind = _BuzaiTyp;
  const FigureOutput& out = RunFigure(box, g, in);
  CommitFigure(box, out.BuzaiData, out.BStrData, false);
  box.Paint_original(false);
  return true;
}

bool IsFigurePlacingState(Sbuttontype state) {
  return state == dtBuzaikotei || state == dtBuzaikotei2 || state == dtYazirusikotei || state == dtSenkigo1;
}

void FigurePlacingEsc(TcadBox& box) {
  HidePreview(box);
  box.S_Switch = false;
  box.FB_Switch = _off;
  box.MyBuzai.reset();
}

void RegisterFigurePlacingCommands(HandlerTable& t) {
  // dtBuzaikotei2 runs the same handlers under the same names.
  t.RegisterPress("dtBuzaikotei_MouseDown", MemberDown);
  t.RegisterMove("dtBuzaikotei_MouseMove", MemberMove);
  t.RegisterRelease("dtBuzaikotei_MouseUp", MemberUp);
  t.RegisterPress("dtSenkigo1_MouseDown", SymbolDown);
  t.RegisterMove("dtSenkigo1_MouseMove", SymbolMove);
  t.RegisterRelease("dtSenkigo1_MouseUp", SymbolUp);
  t.RegisterPress("dtYazirusikotei_MouseDown", ArrowDown);
  t.RegisterMove("dtYazirusikotei_MouseMove", ArrowMove);
  t.RegisterRelease("dtYazirusikotei_MouseUp", ArrowUp);
  t.RegisterPress("dtTateguHani_MouseDown", RangeDown);
  t.RegisterMove("dtTateguHani_MouseMove", RangeMove);
  t.RegisterRelease("dtTateguHani_MouseUp", RangeUp);
  // A cancel in the middle of a range takes its rubber band off the screen with it.
  t.RegisterCancelStep("dtTateguHani_Esc", EraseRangeBand);
  // The pointer leaving the canvas takes the figure hanging at it off the screen.
  t.RegisterOperation("BuzaiPreviewHide", [](TcadBox& b, bool) { HidePreview(b); });
}

}  // namespace kelvo
