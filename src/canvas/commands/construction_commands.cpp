// The arc-length, angle and diameter or radius dimensions built pick by pick in the construction
// engine with a live preview, and the confirm, step back, cancel and preview redraw that every
// engine state shares.
#include "canvas/commands/construction_commands.h"

#include "calc_objects/construction_engine.h"
#include "canvas/commands/command_support.h"
#include "canvas/selection/hit_tests.h"
#include "snap/snap.h"

#include <initializer_list>
#include <span>

namespace kelvo {
namespace {

TRenSunpoSenobj* Engine(TcadBox& box) { return box.MyRenSunpoSen.get<TRenSunpoSenobj>(); }

bool In(Sbuttontype s, std::initializer_list<Sbuttontype> states) {
  for (Sbuttontype t : states)
    if (s == t) return true;
  return false;
}

// The states of this file.
bool OwnState(Sbuttontype s) { return In(s, {dtRenSunpo, dtRenSunpokaku, dtRenSunpoKei}); }
// The states the confirm by gesture serves.
bool DraggedConfirmState(Sbuttontype s) {
  return OwnState(s) || In(s, {dtRenSunpoCyusin, dtRenSunpoCyusin2, dtRenKetuMozi});
}
// The states the step back, the cancel and the preview redraw serve.
bool EngineState(Sbuttontype s) { return DraggedConfirmState(s) || s == dtFukusenHaniSen; }

// The preview pen: XOR in the colour that shows the preview colour.
void PreviewPen(TcadBox& box) { XorPen(box, box.drawSettings.FSentakucol2, 1); }

void DrawPreview(TcadBox& box, const TRenSunpoSenobj& e) { box.PreviewElements(e.SenData, 1, 0); }

// Takes the preview off the screen when it is there.
void ErasePreview(TcadBox& box, const TRenSunpoSenobj& e) {
  PreviewPen(box);
  if (!box.P_Switch) DrawPreview(box, e);
  box.pen.mode = PenMode::Copy;
}

// The engine's computation for a point: the text angle, the radius value, b_x as a paper length
// and the write group's scale.
void Compute(TcadBox& box, TRenSunpoSenobj& e, double x, double y) {
  const RkoteiSun& s = box.SunPo;
  double a = s.H_kakudo + s.Zikukaku;
  if (a >= 360) a -= 360;
  else if (a < 0) a += 360;
  e.Keisan(x, y, a, s.EnSets_r, box.RealToPaperLength(false, s.b_x), WriteScale(box));
}

Tpointdbl Plus(const Tpointdbl& p, const Tpointdbl& v) { return {p.x + v.x, p.y + v.y}; }

// The general read; the mark goes on the read point itself. False, with the press void, on a miss.
bool Read(TcadBox& box, Tpointdbl& p) { return ReadMarkedPoint(box, p.x, p.y, p); }

// The read that also takes points on the two reference circles of the preview (its elements 0
// and 1); the plain read while the preview holds fewer than two.
bool ReadOnCircles(TcadBox& box, Tpointdbl& p) {
  const TRenSunpoSenobj* e = Engine(box);
  if (!e || e->SenData.size() < 2) return Read(box, p);
  const Rdata& a = e->SenData[0];
  const Rdata& b = e->SenData[1];
  double x = p.x, y = p.y;
  if (!SenTanZa_Kaku(box.Snap(), x, y, 0, a.ex1, a.ey1, a.r, b.ex1, b.ey1, b.r)) {
    box.S_button = none;
    return false;
  }
  p = {x, y};
  box.MarkHitPoint(0, x, y);
  return true;
}

void Down(TcadBox& box, TShiftState shift, double X, double Y) {
  const Sbuttontype s = box.FButonType;
  if (!OwnState(s)) return;
  // A code outside the map is void, so that its release takes no pick of an earlier press.
  if (!MapButton(box, shift, ButtonMap::A)) box.S_button = none;
  box.MM_Switch = true;
  if (box.S_button != L && box.S_button != R) return;
  const Tpointdbl o = OffsetVector(box);
  Tpointdbl p{X, Y};
  switch (box.FB_Switch) {
    case _off:
      if (s == dtRenSunpokaku) {
        if (!Read(box, p)) return;
        box.Dstart = box.Dold = Plus(p, o);
      } else {
        box.Dstart = box.Kold = box.Dold = Plus(p, o);
      }
      break;
    case on1:
    case on2:
      if (box.S_button == R && !Read(box, p)) return;
      box.Dstart = box.Kold = Plus(p, o);
      break;
    case on3:
      if (s == dtRenSunpoKei || !ReadOnCircles(box, p)) return;
      box.Kold = Plus(p, o);
      break;
    default: break;
  }
}

QString StepPrompt(Sbuttontype s, _Bswitch step) {
  const QString legend = ClickLegend();
  switch (step) {
    case _off:
      return s == dtRenSunpokaku ? QStringLiteral("角度測定原点指示    ") + legend : QStringLiteral("測定対象円指示");
    case on1:
      return s == dtRenSunpoKei ? QStringLiteral("寸法位置指示    ") + legend
                                : QStringLiteral("引出線開始位置指示    ") + legend;
    case on2: return QStringLiteral("引出線終了位置指示    ") + legend;
    case on3:
      return (s == dtRenSunpokaku ? QStringLiteral("角度測定点指示") : QStringLiteral("寸法測定点指示")) +
             QStringLiteral("  　　  ") + legend;
    default: return {};
  }
}

void EngineMove(TcadBox& box, TShiftState shift, double X, double Y) {
  const Sbuttontype s = box.FButonType;
  if (!OwnState(s)) return;
  TRenSunpoSenobj* e = Engine(box);
  if (GestureVoidsPress(box, shift, X, Y)) {
    if (s == dtRenSunpoKei && !e) box.Msg(StepPrompt(s, _off));
    return;
  }
  if (!e) {
    box.Msg(StepPrompt(s, _off));
    return;
  }
  if (!PlainMove(shift)) return;
  if (s == dtRenSunpoKei && box.FB_Switch != _off && box.FB_Switch != on1) return;
  box.Msg(StepPrompt(s, box.FB_Switch));
  if (box.FB_Switch == _off) return;
  PreviewPen(box);
  if (!box.P_Switch) DrawPreview(box, *e);
  Compute(box, *e, X, Y);
  DrawPreview(box, *e);
  box.P_Switch = false;
  box.pen.mode = PenMode::Copy;
}

// A copy of the circle or arc hit at the point, with its index in DelsenNo; false on a miss.
bool HitElement(TcadBox& box, const Tpointdbl& at, Rdata& out) {
  int32_t i = -1;
  if (!HitEntityAt(box, i, false, at.x, at.y, 0)) return false;
  const Tdrawinp& store = box.MyDraw1();
  if (i < 0 || static_cast<size_t>(i) >= store.Fdata.size()) return false;
  box.DelsenNo = i;
  out = store.Fdata[static_cast<size_t>(i)];
  return true;
}

Rdata PointElement(const Tpointdbl& p) {
  Rdata d;
  d.ztyp = DrTen;
  d.tx1 = p.x, d.ty1 = p.y, d.tz1 = 0;
  return d;
}

void FirstUp(TcadBox& box) {
  const Sbuttontype s = box.FButonType;
  const bool left = box.S_button == L;
  if (s == dtRenSunpokaku) {
    if (!Engine(box)) {
      box.MyRenSunpoSen.emplace<TRenSunpoSenobj>(std::span<const Rmoziretu2>(box.FMyMoziRetu()))
          .Add(box.Dstart.x, box.Dstart.y, left, false, PointElement(box.Dstart));
    }
    box.FB_Switch = on1;
    return;
  }
  Rdata hit;
  if (!HitElement(box, s == dtRenSunpo ? box.DNstart : box.Dstart, hit) || hit.ztyp != Dren) return;
  if (Engine(box)) {
    box.FB_Switch = _off;
    return;
  }
  box.MyRenSunpoSen.emplace<TRenSunpoSenobj>(std::span<const Rmoziretu2>(box.FMyMoziRetu()))
      .Add(box.Dstart.x, box.Dstart.y, left, true, hit);
  box.FB_Switch = on1;
}

void Up(TcadBox& box, TShiftState, double, double) {
  const Sbuttontype s = box.FButonType;
  if (!OwnState(s) || box.S_button == none) return;
  if (box.FB_Switch == _off) {
    FirstUp(box);
    return;
  }
  TRenSunpoSenobj* e = Engine(box);
  if (!e || (s == dtRenSunpoKei && box.FB_Switch != on1)) return;
  if (s != dtRenSunpoKei) {
    if (box.FB_Switch == on1) box.FB_Switch = on2;
    else if (box.FB_Switch == on2) box.FB_Switch = on3;
  }
  if (!box.Ring_Switch) box.DrawRingCursor();
  box.Ring_Switch = true;
  PreviewPen(box);
  if (box.MM_Switch && !box.P_Switch) DrawPreview(box, *e);
  Compute(box, *e, box.Kold.x, box.Kold.y);
  // Left on the screen in the preview colour; the next XOR drawing takes it off again.
  CopyPen(box, box.drawSettings.FSentakucol2, 1);
  DrawPreview(box, *e);
  Rdata element;
  bool hit = false;
  if (s != dtRenSunpokaku) {
    hit = HitElement(box, s == dtRenSunpo ? box.DNstart : box.Dstart, element);
    if (!hit) element = PointElement(box.Kold);
  }
  const Tpointdbl last = e->Last_point;
  e->Add(last.x, last.y, box.S_button == L, hit, element);
  box.P_Switch = false;
  box.MM_Switch = false;
  box.Dold = last;
  if (s == dtRenSunpoKei) RenSunpo_ZikouDraggu(box, true);
  box.PostPanelMessage(panel_note::kStepDone);
}

// The confirm's first step: the preview erased and, unless only erasing, the engine's kept
// elements drawn and committed as one undo step.
void ConfirmElements(TcadBox& box, TRenSunpoSenobj& e, bool Tan_ren, bool commit) {
  ErasePreview(box, e);
  if (!commit) return;
  e.Tan_Ren = Tan_ren;
  e.Hozon_Kakutei();
  // An engine with one pick or none forgets its picks and keeps nothing to commit.
  if (e.kazu == 0) return;
  CopyPen(box, PenColour(box, box.FPencol), 1);
  box.PreviewElements(e.SenData, box.FPentyp, 0);
  box.CommitElementList(e.SenData, static_cast<int32_t>(e.SenData.size()) - 1, e.StrData);
}

void ConfirmEnd(TcadBox& box) {
  box.FB_Switch = _off;
  box.P_Switch = false;
  box.MyRenSunpoSen.reset();
  box.PostPanelMessage(panel_note::kSequenceCommitted);
}

}  // namespace

void RenSunpo_Zikou(TcadBox& box, bool Tan_ren) {
  TRenSunpoSenobj* e = Engine(box);
  if (!e || !OwnState(box.FButonType)) return;
  ConfirmElements(box, *e, Tan_ren, box.FButonType != dtRenSunpoKei);
  ConfirmEnd(box);
}

void RenSunpo_ZikouDraggu(TcadBox& box, bool Tan_ren) {
  TRenSunpoSenobj* e = Engine(box);
  if (!e || !DraggedConfirmState(box.FButonType)) return;
  ConfirmElements(box, *e, Tan_ren, true);
  ConfirmEnd(box);
  box.Paint_original(false);
}

void RenSunpo_Back(TcadBox& box) {
  TRenSunpoSenobj* e = Engine(box);
  if (!e || !EngineState(box.FButonType)) return;
  if (e->Sp_X.size() == 3) box.PostPanelMessage(panel_note::kSequenceCommitted);
  PreviewPen(box);
  if (e->SenData.size() != 1) {
    if (!box.P_Switch) DrawPreview(box, *e);
    e->Back();
    DrawPreview(box, *e);
    box.P_Switch = false;
  }
  box.pen.mode = PenMode::Copy;
  // With the only pick withdrawn nothing is left to measure: the command starts again.
  if (e->kazu == 0) {
    ErasePreview(box, *e);
    box.MyRenSunpoSen.reset();
    box.FB_Switch = _off;
  }
}

void dtRenSunpo_Esc(TcadBox& box) {
  TRenSunpoSenobj* e = Engine(box);
  if (!e || !EngineState(box.FButonType)) return;
  ErasePreview(box, *e);
  box.MyRenSunpoSen.reset();
}

void RedrawRenSunpoPreview(TcadBox& box) {
  TRenSunpoSenobj* e = Engine(box);
  if (!e || !EngineState(box.FButonType)) return;
  PreviewPen(box);
  DrawPreview(box, *e);
  box.pen.mode = PenMode::Copy;
  box.P_Switch = false;
}

void RegisterConstructionCommands(TcadBox& box) {
  HandlerTable& t = box.handlers();
  for (const char* name : {"dtRenSunpo_MouseDown", "dtRenSunpokaku_MouseDown", "dtRenSunpoKei_MouseDown"})
    t.RegisterPress(name, Down);
  for (const char* name : {"dtRenSunpo_MouseMove", "dtRenSunpokaku_MouseMove", "dtRenSunpoKei_MouseMove"})
    t.RegisterMove(name, EngineMove);
  for (const char* name : {"dtRenSunpo_MouseUp", "dtRenSunpokaku_MouseUp", "dtRenSunpoKei_MouseUp"})
    t.RegisterRelease(name, Up);
  t.RegisterCancelStep("RenSunpo_Zikou", [](TcadBox& b) { RenSunpo_Zikou(b, false); });
  t.RegisterCancelStep("dtRenSunpo_Esc", dtRenSunpo_Esc);
  ChainRedraw(box.aids.RedrawXorPreviews, [](TcadBox& b) {
    RedrawRenSunpoPreview(b);
  });
  auto operation = box.aids.CommandOperation;
  box.aids.CommandOperation = [operation](TcadBox& b, std::string_view name, bool flag) {
    if (name == "RenSunpo_ZikouDraggu") RenSunpo_ZikouDraggu(b, flag);
    else if (name == "RedrawRenSunpoPreview") RedrawRenSunpoPreview(b);
    else if (name == "RenSunpo_Zikou") RenSunpo_Zikou(b, flag);
    else if (name == "RenSunpo_Back") RenSunpo_Back(b);
    else if (operation) operation(b, name, flag);
  };
}

}  // namespace kelvo
