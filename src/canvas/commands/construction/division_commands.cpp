// The division states dtsenbunkatu (by count) and dtsenbunkatupitch (by pitch): two line picks,
// then the division lines of the calculation object committed as one undo step.
#include "canvas/commands/construction/division_commands.h"

#include "calc_objects/division.h"
#include "canvas/commands/command_support.h"
#include "canvas/commands/offset_commands.h"
#include "canvas/selection/hit_tests.h"
#include "canvas/entity_commit.h"
#include "settings/program_settings.h"

#include <string>
#include <vector>

namespace kelvo {
namespace {

// The write group's scale as it stands (the calculation objects refuse a zero scale themselves).
double GroupScale(TcadBox& box) {
  const uint8_t g = box.FWriteGrupe_No();
  return box.FGrupe_Scale()[g < kGroups ? g : 0];
}

struct PickedPair {
  Rdata A, B;
  bool ok = false;
};

// Copies the two picked lines, clears their marks and, for the span of the first, projects the
// first line's ends onto the second's line.
PickedPair TakePicked(TcadBox& box, bool SpanOfFirst) {
  PickedPair p;
  Tdrawinp& store = box.MyDraw1();
  const auto valid = [&](int32_t i) { return i >= 0 && static_cast<size_t>(i) < store.Fdata.size(); };
  if (!valid(box.DelsenNo) || !valid(box.DelsenNo2)) return p;
  p.A = store.Fdata[static_cast<size_t>(box.DelsenNo)];
  p.B = store.Fdata[static_cast<size_t>(box.DelsenNo2)];
  store.Fdata[static_cast<size_t>(box.DelsenNo)].flg = 0;
  store.Fdata[static_cast<size_t>(box.DelsenNo2)].flg = 0;
  if (SpanOfFirst) {
    const TpointDblDbl b{p.B.x1, p.B.y1, p.B.x2, p.B.y2};
    const Tpointdbl f1 = FootOnLine(b, {p.A.x1, p.A.y1});
    const Tpointdbl f2 = FootOnLine(b, {p.A.x2, p.A.y2});
    p.B.x1 = f1.x, p.B.y1 = f1.y, p.B.x2 = f2.x, p.B.y2 = f2.y;
  }
  p.ok = p.A.ztyp == DrSen && p.B.ztyp == DrSen;
  return p;
}

// Adds the division lines as one undo step and draws what the store took. An empty list adds
// nothing.
void CommitDivision(TcadBox& box, const std::vector<RSendata>& lines) {
  std::vector<Rdata> figure;
  for (const RSendata& s : lines) figure.push_back(PenLine(s.x1, s.y1, s.x2, s.y2));
  CommitElements(box, figure);
  box.RebuildDisplaySet();
}

// The line or arc nearest to (X, Y), which counts only when it is a line: an arc nearer than the
// line means no pick. The line found is highlighted.
bool PickDividedLine(TcadBox& box, int32_t& Index, double X, double Y) {
  if (!HitEntityAt(box, Index, false, X, Y, 0)) return false;
  Rdata& d = box.MyDraw1().Fdata[static_cast<size_t>(Index)];
  if (d.ztyp != DrSen) {
    Index = -1;
    return false;
  }
  HighlightPick(box, d);
  return true;
}

void DivisionDown(TcadBox& box, TShiftState shift, double X, double Y) {
  MapButton(box, shift, ButtonMap::A);
  if (box.S_button != L && box.S_button != R) return;
  if (box.FB_Switch == _off) box.Dstart = box.Dold = {X, Y};
  else if (box.FB_Switch == on1) box.Dold = {X, Y};
}

void DivisionMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureRuns(box, shift, X, Y)) {
    box.S_button = none;
    return;
  }
  if (box.FB_Switch == _off) box.Msg(QStringLiteral("1線目指示"));
  else if (box.FB_Switch == on1) box.Msg(QStringLiteral("2線目指示"));
}

void DivisionUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button != L && box.S_button != R) return;
  if (box.FB_Switch == _off) {
    if (PickDividedLine(box, box.DelsenNo, box.Dstart.x, box.Dstart.y)) {
      box.FB_Switch = on1;
    } else {
      box.Msg(QStringLiteral("図形がありません"));
      box.FB_Switch = _off;
      box.S_button = none;
    }
    box.Cyusen_ban = 0;
    return;
  }
  if (box.FB_Switch != on1) return;
  if (!PickDividedLine(box, box.DelsenNo2, box.Dold.x, box.Dold.y)) {
    box.Msg(QStringLiteral("図形がありません"));
    box.S_button = none;
    return;
  }
  const bool span = box.S_button == R;
  if (box.FButonType == dtsenbunkatu) DivideByCountCompute(box, span, box.Dstart.x, box.Dstart.y, box.Dold.x, box.Dold.y);
  else DivideByPitchCompute(box, span, box.Dstart.x, box.Dstart.y, box.Dold.x, box.Dold.y);
  box.FB_Switch = _off;
  box.S_button = none;
  if (box.aids.ClearSelectionHighlight) {
    box.aids.ClearSelectionHighlight(box, box.DelsenNo);
    box.aids.ClearSelectionHighlight(box, box.DelsenNo2);
  }
}

}  // namespace

void DivideByCountCompute(TcadBox& box, bool SpanOfFirst, double x1, double y1, double x2, double y2) {
  const PickedPair p = TakePicked(box, SpanOfFirst);
  if (!p.ok) return;
  const TKansuobj k(p.A.x1, p.A.y1, p.A.x2, p.A.y2, p.B.x1, p.B.y1, p.B.x2, p.B.y2, box.SunPo.Bunkatu,
                    box.SunPo.SyusokuHiritu, x1, y1, x2, y2, GroupScale(box), false, 0,
                    settings().drawing.DivisionThickness);
  CommitDivision(box, k.FZahyo);
}

void DivideByPitchCompute(TcadBox& box, bool SpanOfFirst, double x1, double y1, double x2, double y2) {
  const PickedPair p = TakePicked(box, SpanOfFirst);
  if (!p.ok) return;
  const TKansupitchobj k(p.A.x1, p.A.y1, p.A.x2, p.A.y2, p.B.x1, p.B.y1, p.B.x2, p.B.y2,
                         box.RealToPaperLength(false, box.SunPo.BunPitch), box.SunPo.Bunika_izyo, x1, y1, x2, y2,
                         GroupScale(box), false, 0, settings().drawing.DivisionThickness);
  CommitDivision(box, k.FZahyo);
}

void RegisterDivisionCommands(HandlerTable& t) {
  for (const char* s : {"dtsenbunkatu", "dtsenbunkatupitch"}) {
    const std::string base(s);
    t.RegisterPress(base + "_MouseDown", DivisionDown);
    t.RegisterMove(base + "_MouseMove", DivisionMove);
    t.RegisterRelease(base + "_MouseUp", DivisionUp);
  }
}

}  // namespace kelvo
