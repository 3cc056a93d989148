// The figure placing commands (see the header).
#include "canvas/commands/figure_placing_commands.h"

#include "calc_objects/figure_generator.h"
#include "canvas/commands/command_support.h"
#include "canvas/selection/hit_tests.h"
#include "geometry/cursor_constraint.h"
#include "geometry/point_angle.h"
#include "snap/snap.h"

#include <span>

namespace kelvo {

namespace {

// The preview on the screen, kept as drawn so that it is erased with the pen it was drawn with
// even after the pen changed.
struct FigurePreview : KeptPreview {};

constexpr Tpointdbl kNoCursor{-50000, -50000};

TBuzaidanmenobj* Generator(TcadBox& box) { return box.MyBuzai.get<TBuzaidanmenobj>(); }

std::span<const Rmoziretu2> Styles(TcadBox& box) {
  const auto& s = box.FMyMoziRetu();
  return {s.data(), s.size()};
}

TBuzaidanmenobj& EnsureGenerator(TcadBox& box) {
  if (TBuzaidanmenobj* g = Generator(box)) return *g;
  box.HHEn_katamuki = WrapAngle360Once(box.SunPo.H_kakudo + box.SunPo.Zikukaku);
  return box.MyBuzai.emplace<TBuzaidanmenobj>(Styles(box), WriteScale(box));
}

// The arrow at (x, y): the panel's sizes are paper millimetres and degrees as they stand.
const TRdata& ComputeArrow(TcadBox& box, double x, double y) {
  TBuzaidanmenobj& g = EnsureGenerator(box);
  const RkoteiSun& s = box.SunPo;
  g.syokika(Styles(box), WriteScale(box));
  g.Keisan(s.Buzaityp, s.Buzaisyu, 0, x, y, s.SH, s.SB, s.Stw, s.Stf, s.sr, s.sr2, s.H_kakudo);
  return g.BuzaiData;
}

void ShowArrow(TcadBox& box, const TRdata& elements) {
  ShowKeptPreview(box, box.InFlightRecord<FigurePreview>(), elements, box.FPentyp, box.FPencol);
  box.BFPencol = box.FPencol;
  box.BFpentyp = box.FPentyp;
}

void HidePreview(TcadBox& box) { HideKeptPreview(box, box.InFlightRecord<FigurePreview>()); }

// The direction from the base point to the (constrained) second point, turned back so that the
// arrow points at the base point; not wrapped.
double AngleTowards(TcadBox& box, double x, double y) {
  const Tpointdbl q = ConstrainDirection(box.Fyakakugoto, box.Dstart.x, box.Dstart.y, x, y, box.SunPo.Zikukaku);
  return AngleOfVector(box.Dstart.x, box.Dstart.y, q.x, q.y) + 180;
}

// Commits the arrow at Dstart. With a preview on the screen the placed figure becomes the kept
// preview, so that the next move's erase draws it in; without one it is drawn now.
void PlaceArrow(TcadBox& box) {
  const bool shown = !box.P_Switch && box.InFlightRecord<FigurePreview>().shown;
  HidePreview(box);
  const TRdata placed = ComputeArrow(box, box.Dstart.x, box.Dstart.y);
  FigurePreview& p = box.InFlightRecord<FigurePreview>();
  if (shown) {
    box.S_Switch = false;
    box.Kold = kNoCursor;
    box.CommitElementListEx(placed, static_cast<int32_t>(placed.size()) - 1, {}, false);
    p.shown = true;
    p.elements = placed;
    box.P_Switch = false;
  } else {
    ShowArrow(box, placed);
    box.CommitElementListEx(placed, static_cast<int32_t>(placed.size()) - 1, {}, false);
    p.shown = false;  // drawn in, no longer a preview
    box.P_Switch = true;
    box.S_Switch = false;
    box.S_button = none;
  }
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

void ArrowMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureRuns(box, shift, X, Y)) {
    HidePreview(box);
    box.S_button = none;
    return;
  }
  if (!PlainMove(shift)) return;
  HidePreview(box);
  if (box.S_Switch) {
    box.Msg(QStringLiteral("②点目-角度決定点指示[左ｸﾘｯｸ:(自由)右ｸﾘｯｸ:(点読取り)]"));
    box.SunPo.H_kakudo = AngleTowards(box, X, Y);
    ShowArrow(box, ComputeArrow(box, box.Dstart.x, box.Dstart.y));
  } else {
    EnsureGenerator(box);
    box.Msg(QStringLiteral("左ｸﾘｯｸ=線または円弧指示(ｸﾘｯｸ位置が端点に近い方に配置)/右ｸﾘｯｸ=①点目-矢印基準点指示(点読取り)"));
    ShowArrow(box, ComputeArrow(box, X, Y));
    box.HHEn_katamuki = WrapAngle360Once(box.SunPo.H_kakudo + box.SunPo.Zikukaku);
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

}  // namespace

bool IsFigurePlacingState(Sbuttontype state) { return state == dtYazirusikotei; }

void FigurePlacingEsc(TcadBox& box) {
  HidePreview(box);
  box.S_Switch = false;
  box.FB_Switch = _off;
  box.MyBuzai.reset();
}

void RegisterFigurePlacingCommands(HandlerTable& t) {
  t.RegisterPress("dtYazirusikotei_MouseDown", ArrowDown);
  t.RegisterMove("dtYazirusikotei_MouseMove", ArrowMove);
  t.RegisterRelease("dtYazirusikotei_MouseUp", ArrowUp);
}

}  // namespace kelvo
