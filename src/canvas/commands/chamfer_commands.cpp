// The chamfer handlers, the chamfer of two picked lines and the chamfer in a dragged box.
#include "canvas/commands/chamfer_commands.h"

#include "calc_objects/corner.h"
#include "canvas/commands/command_support.h"
#include "canvas/commands/element_replace.h"
#include "canvas/entity_commit.h"
#include "canvas/commands/middle_cut_commands.h"
#include "canvas/selection/hit_tests.h"
#include "canvas/selection/partial_erase.h"
#include "canvas/selection/range_quad.h"
#include "canvas/selection/range_selection.h"
#include "geometry/segment_range.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"

#include <cmath>

namespace kelvo {
namespace {

constexpr int32_t kNoPick = -100;
constexpr int kChamferRequest = 48;  // the main window refreshes the group/layer bar
constexpr uint16_t kUntouchableTag = 0x9000;

void ChamferMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureRuns(box, shift, X, Y)) {
    box.S_button = none;
    return;
  }
  if (box.FB_Switch == _off) box.Msg(QStringLiteral("1線目指示"));
  else if (box.FB_Switch == on1) box.Msg(QStringLiteral("2線目指示"));
}

void ChamferUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none) return;
  const _M_button b = box.S_button;
  box.S_button = none;
  box.HideRingCursor();
  if (box.FB_Switch == _off) {
    const Tpointdbl P = box.Dstart;
    if (b == L) {
      if (HitLineForChamfer(box, box.DelsenNo, true, P.x, P.y)) box.FB_Switch = on1;
      else box.DelsenNo = kNoPick;
    } else if (b == R) {
      if (HitEntityAt(box, box.DelsenNo, true, P.x, P.y, 0)) PartialEraseCutAt(box, P.x, P.y);
      else box.DelsenNo = kNoPick;
    } else if (b == SL) {
      CutLinesAtCrossing(box, P.x, P.y);
    }
    return;
  }
  if (box.FB_Switch != on1 || b != L) return;
  if (HitLineForChamfer(box, box.DelsenNo2, false, box.Dold.x, box.Dold.y) && box.DelsenNo2 != box.DelsenNo) {
    ChamferCompute(box, box.Dstart.x, box.Dstart.y, box.Dold.x, box.Dold.y);
    box.FB_Switch = _off;
    box.FKomand_ichi = kChamferRequest;
  } else {
    box.DelsenNo2 = kNoPick;
  }
}

void SetEnds(Rdata& d, const RSendata& s) {
  d.x1 = s.x1, d.y1 = s.y1, d.x2 = s.x2, d.y2 = s.y2;
  d.flg = 0;
}

// The chamfer elements of the result, each on the template's attributes.
std::vector<Rdata> ChamferElements(const Ttremingobj& t, uint8_t kind, const Rdata& T) {
  std::vector<Rdata> out;
  const auto line = [&](const RSendata& s) {
    Rdata d = T;
    SetEnds(d, s);
    return d;
  };
  switch (kind) {
    case 0:
    case 1: {
      const RSendata& s = t.FKekasendata[2];
      if (std::fabs(s.x1 - s.x2) >= 1e-5 || std::fabs(s.y1 - s.y2) >= 1e-5) out.push_back(line(s));
      break;
    }
    case 4:
      out.push_back(line(t.FKekasendata[2]));
      out.push_back(line(t.FKekasendata[3]));
      break;
    case 2:
    case 3:
    case 5: {
      const Renkodata& e = t.FKekaendata[0];
      if (!(e.r > 1e-6)) break;
      Rdata a = ElementHead(Dren, T.typ, T.col, T.glp, T.lay);
      a.ex1 = e.x, a.ey1 = e.y, a.ez1 = 0, a.r = e.r;
      a.kaisikaku = e.kaisikaku, a.syurokaku = e.syurokaku, a.katamuki = e.katamuki, a.henpei = 1;
      out.push_back(a);
      break;
    }
    default:
      break;
  }
  return out;
}

}  // namespace

void ChamferCompute(TcadBox& box, double P1x, double P1y, double P2x, double P2y) {
  const int32_t first = box.DelsenNo, second = box.DelsenNo2;
  if (first == second || !IsElementOfKind(box, first, DrSen) || !IsElementOfKind(box, second, DrSen)) return;
  Tdrawinp& store = box.MyDraw1();
  Rdata A = store.Fdata[static_cast<size_t>(first)];
  Rdata B = store.Fdata[static_cast<size_t>(second)];
  const Rdata T = B;
  store.Fdata[static_cast<size_t>(first)].flg = 0;
  store.Fdata[static_cast<size_t>(second)].flg = 0;
  box.DelsenNo = box.DelsenNo2 = kNoPick;

  Ttremingobj t(P1x, P1y, P2x, P2y, 4.0 / box.Fbairitu, 0);
  t.Seninput(A.x1, A.y1, A.x2, A.y2, A.typ, A.col, A.glp, A.lay, 0);
  t.Seninput(B.x1, B.y1, B.x2, B.y2, B.typ, B.col, B.glp, B.lay, 1);
  const uint8_t kind = box.SunPo.MentoriType;
  t.MentoriB = settings().drawing.MentoriB;
  t.MentoriD = settings().drawing.MentoriD;
  t.KeisanMentori(kind, box.RealToPaperLength(false, box.SunPo.MentoriSunpo), WriteScale(box));

  std::vector<Rdata> news;
  if (t.FKekaTyp == kKekaJoined) {
    SetEnds(A, t.FKekasendata[0]);
    news = {A};
  } else if (t.FKekaTyp == kKekaCorner) {
    SetEnds(A, t.FKekasendata[0]);
    SetEnds(B, t.FKekasendata[1]);
    news = {A, B};
    for (const Rdata& c : ChamferElements(t, kind, T)) news.push_back(c);
  }
  if (news.empty()) {
    ShowUnpicked(box, first);
    ShowUnpicked(box, second);
    box.RebuildDisplaySet();
    return;
  }
  ReplaceElements(box, {first, second}, news);
}

void ChamferInDragBox(TcadBox& box, double Zikukaku, double C1x, double C1y, double C2x, double C2y) {
  const RRangeQuad q = BuildRangeQuad(C1x, C1y, C2x, C2y, Zikukaku);
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return;
  int32_t found[2] = {kNoPick, kNoPick};
  int count = 0;
  for (size_t n = store.Fdata.size(); n-- > 0;) {
    Rdata& d = store.Fdata[n];
    d.Pflg = 0;
    if (d.ztyp != DrSen || d.sflg2 == kUntouchableTag || LayerStateOf(store, d) != 2 || !q.valid) continue;
    double px1, py1, px2, py2;
    if (SegmentPartInQuad(q.sides, d.x1, d.y1, d.x2, d.y2, px1, py1, px2, py2) != 0) continue;
    if (count == 2) {
      count = 3;
      break;
    }
    found[count++] = static_cast<int32_t>(n);
  }
  if (count != 2) {
    dialogs().message(QStringLiteral("面取りする２つの線の端点側のみ範囲内に入れてください。"), MsgKind::Question,
                      MsgButtons::Ok);
    return;
  }
  box.DelsenNo = found[0];
  box.DelsenNo2 = found[1];
  ChamferCompute(box, C1x, C1y, C2x, C2y);
}

void RegisterChamferCommands(HandlerTable& t) {
  t.RegisterPress("dtMentori_MouseDown", TwoLinePickDown);
  t.RegisterMove("dtMentori_MouseMove", ChamferMove);
  t.RegisterRelease("dtMentori_MouseUp", ChamferUp);
}

}  // namespace kelvo
