// Hatching on the canvas (dtHachiTen, dtHachitenHen, dtHachi2ten, dtHachiHani): the boundary is
// collected in the calculation object held in MyHachiTen; the compute hatches it and commits the
// lines through AddLineEntityUnindexed as one undo step.
#include "canvas/commands/hatch/hatch_commands.h"
#include "canvas/preview_layer.h"

#include "calc_objects/hatch/hatch_lines.h"
#include "canvas/commands/command_support.h"
#include "canvas/entity_commit.h"
#include "canvas/panel_notifications.h"
#include "geometry/point_angle.h"
#include "platform/gui/dialogs.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace kelvo {
namespace {

// The hatch base point for the range hatch, kept apart from the fields other commands write;
// (0, 0) until a base point is picked.
struct HatchKept {
  Tpointdbl base{0, 0};
};

bool InPickStates(const TcadBox& box) { return box.FButonType == dtHachiTen || box.FButonType == dtHachi2ten; }

THachiTenobj* Hatch(const TcadBox& box) { return box.MyHachiTen.get<THachiTenobj>(); }

THachiTenobj& EnsureHatch(TcadBox& box) {
  if (THachiTenobj* h = Hatch(box)) return *h;
  THachiTenobj& h = box.MyHachiTen.emplace<THachiTenobj>();
  // A huge hatch stuck inside one generator stops on the same Escape the commit polls.
  h.SetStopTest([&box] { return EscapeHeld(box); });
  return h;
}

// Calls f(a, b) for every boundary segment: vertex i - 1 to i where vertex i - 1 is joined on.
template <class F>
void ForEachBoundarySegment(const THachiTenobj& h, F&& f) {
  const RHHachiData& v = h.MyhachiData();
  const size_t n = std::min(v.size(), static_cast<size_t>(std::max(h.ichi(), 0)));
  for (size_t i = 1; i < n; ++i)
    if (v[i - 1].tunagi) f(Tpointdbl{v[i - 1].x, v[i - 1].y}, Tpointdbl{v[i].x, v[i].y});
}

// The band of the two-corner mode from Dstart to Kold, drawn and erased with one XOR pen.
void Band(TcadBox& box) {
  const GdiPen saved = box.pen;
  XorPen(box, box.drawSettings.FSentakucol, box.FPenwidth);
  box.BoxSenTod4a(box.Dstart.x, box.Dstart.y, box.Kold.x, box.Kold.y, box.SunPo.Zikukaku);
  box.pen = saved;
  box.pen.mode = PenMode::Copy;
}

// A base-point pick: the cursor point, or the read point when `read` (false when none is there).
bool BasePoint(TcadBox& box, bool read, double X, double Y, Tpointdbl& p) {
  p = {X, Y};
  return !read || ReadPoint(box, p.x, p.y);
}

void SetBasePoint(TcadBox& box, THachiTenobj& h, const Tpointdbl& p) {
  h.kiten_set(p.x, p.y);
  box.KeptRecord<HatchKept>().base = p;
  MarkHitPoint(box, 1, p);
}

const QString kPointPrompt = QStringLiteral(
    u"点指示(円指示=>円周中間部分左ｸﾘｯｸ指示 基準点変更=>Shift+ｸﾘｯｸ(赤丸が表示)） [左ｸﾘｯｸ(自由/円読取り):右ｸﾘｯｸ(点読取り)]");
const QString kFirstCornerPrompt =
    QStringLiteral(u"１点目指示 (基準点変更=>Shift+ｸﾘｯｸ(赤丸が表示)[左ｸﾘｯｸ(自由):右ｸﾘｯｸ(点読取り)]");
const QString kSecondCornerPrompt =
    QStringLiteral(u"２点目対角指示 (基準点変更=>Shift+ｸﾘｯｸ(赤丸が表示)　[左ｸﾘｯｸ(自由):右ｸﾘｯｸ(点読取り)]");

// Point mode and the base-point state.
void PointDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!MapButton(box, shift, ButtonMap::B)) return;
  const _M_button b = box.S_button;
  const bool moveBase = box.FButonType == dtHachitenHen;
  if (b == SL || b == SR || (moveBase && (b == L || b == R))) {
    Tpointdbl p;
    if (!BasePoint(box, b == SR || b == R, X, Y, p)) return;
    SetBasePoint(box, EnsureHatch(box), p);
    box.SwitchCommand(dtHachiTen, Keep::Everything);
    box.S_button = none;
    return;
  }
  if (b == L) {
    box.Dstart = box.Dold = {X, Y};
  } else if (b == R) {
    Tpointdbl p;
    if (!ReadMarkedPoint(box, X, Y, p)) return;
    box.Dstart = box.Dold = p;
  }
}

void PointMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureRuns(box, shift, X, Y)) {
    box.S_button = none;
    return;
  }
  box.Msg(kPointPrompt);
}

void PointUp(TcadBox& box, TShiftState, double, double) {
  const _M_button b = box.S_button;
  if (b == none || b == SL || b == SR) return;
  THachiTenobj& h = EnsureHatch(box);
  if (box.FB_Switch == _off) {
    h.Add(box.Dold.x, box.Dold.y);
    box.FB_Switch = on1;
    return;
  }
  if (b == L) {
    const int32_t i = box.PickEntityAt(box.Dold.x, box.Dold.y);
    auto& elements = box.MyDraw1().Fdata;
    if (i >= 0 && static_cast<size_t>(i) < elements.size()) {
      elements[static_cast<size_t>(i)].flg = 0;
      if (elements[static_cast<size_t>(i)].ztyp == Dren) {
        box.S_button = none;
        h.EnAdd(box.Dold.x, box.Dold.y, elements[static_cast<size_t>(i)]);
        RedrawHachitenPreview(box);
        return;
      }
    }
  }
  h.Add(box.Dold.x, box.Dold.y);
  RedrawHachitenPreview(box);
  box.PostPanelMessage(panel_note::kPointGiven);
}

// Two-corner mode.
void CornerDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!MapButton(box, shift, ButtonMap::B)) return;
  const _M_button b = box.S_button;
  if (b == SL || b == SR) {
    Tpointdbl p;
    if (THachiTenobj* h = Hatch(box); h && BasePoint(box, b == SR, X, Y, p)) {
      h->kiten_set(p.x, p.y);
      box.KeptRecord<HatchKept>().base = p;
      MarkHitPoint(box, 1, p);
    }
    return;
  }
  Tpointdbl p{X, Y};
  if (b == R && !ReadMarkedPoint(box, X, Y, p)) return;
  if (b != L && b != R) return;
  if (box.FB_Switch == _off) {
    box.Dstart = box.Kold = p;
  } else {
    box.Dold = p;
  }
}

void CornerMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureRuns(box, shift, X, Y)) {
    if (!box.P_Switch && box.FB_Switch == on1) Band(box);
    box.P_Switch = true;
    box.S_button = none;
    return;
  }
  if (box.FB_Switch == _off) {
    box.Msg(kFirstCornerPrompt);
    return;
  }
  box.Msg(kSecondCornerPrompt);
  if (!box.P_Switch) Band(box);
  box.P_Switch = false;
  box.Kold = {X, Y};
  Band(box);
}

void CornerUp(TcadBox& box, TShiftState, double, double) {
  const _M_button b = box.S_button;
  if (b == none || b == SL || b == SR) return;
  if (box.FB_Switch == _off) {
    box.FB_Switch = on1;
    box.P_Switch = true;  // no band on the screen yet
    return;
  }
  if (!box.P_Switch) Band(box);
  THachiTenobj& h = EnsureHatch(box);
  // The committed rectangle is the one the band showed, with the corner as pressed (read or free).
  const std::vector<Tpointdbl> corners = HatchRectangle(box.Dstart, box.Dold, box.SunPo.Zikukaku);
  for (const Tpointdbl& c : corners) h.Add(c.x, c.y);
  if (!corners.empty()) {
    RedrawHachitenPreview(box);
    box.PostPanelMessage(panel_note::kPointGiven);
  }
  box.FB_Switch = _off;
  box.P_Switch = false;
  box.S_button = none;
}

struct HatchParams {
  double angle, pitch1, pitch2;
  int32_t kind;
};

HatchParams Params(const TcadBox& box) {
  const RkoteiSun& s = box.SunPo;
  const auto paper = [&](double v) { return s.Hatch_sun ? v : box.RealToPaperLength(false, v); };
  return {WrapAngle360Once(s.H_kakudo), paper(s.H_D1.x), paper(s.H_D1.y), s.Bunkatu};
}

// True when the lines may be committed; a refused pitch is told to the user, an interrupted
// compute shows "中断".
bool Computed(TcadBox& box, HatchOutcome outcome) {
  if (outcome == HatchOutcome::PitchRefused) {
    dialogs().message(QString::fromUtf16(kHatchPitchTooSmall), MsgKind::Warning, MsgButtons::Ok);
    return false;
  }
  if (outcome == HatchOutcome::Stopped) {
    box.ShowCanvasMessage(QStringLiteral(u"中断"), false);
    return false;
  }
  return true;
}

// Ends of a range outline closer than this (paper millimetres) meet.
constexpr double kEndsMeet = 1e-4;

// Rings each free end of an outline in the selection colour on the preview layer (drawn again, the
// rings go).
void MarkFreeEnds(TcadBox& box, const std::vector<Tpointdbl>& ends) {
  constexpr int kRing = 6;
  auto dc = PreviewContext(box);
  dc->pen = GdiPen{PenStyle::Solid, PenMode::Xor, 2, box.drawSettings.FSentakucol ^ box.drawSettings.Color};
  dc->brush.style = BrushStyle::Clear;
  for (const Tpointdbl& p : ends) {
    const int32_t x = box.WorldToPixelX(p.x), y = box.WorldToPixelY(p.y);
    dc->Ellipse(x - kRing, y - kRing, x + kRing + 1, y + kRing + 1);
  }
  dc.reset();
  box.ports().surface->Repaint();
}

// Tells that the outline does not close, its free ends ringed while the message is up.
void TellOutlineNotClosed(TcadBox& box, const std::vector<Tpointdbl>& ends) {
  MarkFreeEnds(box, ends);
  dialogs().message(QString::fromUtf16(kOutlineNotClosed), MsgKind::Information, MsgButtons::Ok);
  MarkFreeEnds(box, ends);
}

}  // namespace

std::vector<Tpointdbl> HatchRectangle(const Tpointdbl& s, const Tpointdbl& d, double angle) {
  if (PointDistance(s.x, s.y, d.x, d.y) == 0) return {};
  if (angle == 0) return {s, {s.x, d.y}, d, {d.x, s.y}, s};
  // The crossings of the lines through s and d along the axis and across it.
  const Tpointdbl u = RotateExact(angle, 1, 0), w = RotateExact(angle, 0, 1);
  const double a = (d.x - s.x) * u.x + (d.y - s.y) * u.y, c = (d.x - s.x) * w.x + (d.y - s.y) * w.y;
  return {s, {s.x + a * u.x, s.y + a * u.y}, d, {s.x + c * w.x, s.y + c * w.y}, s};
}

void CommitHatchLines(TcadBox& box, const RHSendata& lines, bool interruptible) {
  // The lines go into the store in runs of at most 2000, all in one undo step, so that Escape
  // held during a long commit keeps the lines committed so far and shows them.
  std::vector<Rdata> figure;
  bool opened = false;
  const auto commit = [&] {
    if (!CommitElements(box, figure, opened).empty()) opened = true;
    figure.clear();
  };
  int32_t counter = 0;
  for (const RSendata& l : lines) {
    if (interruptible && ++counter >= 2000) {
      counter = 0;
      commit();
      if (EscapeHeld(box)) {
        box.ShowCanvasMessage(QStringLiteral(u"中断"), false);
        break;
      }
    }
    if (PointDistance(l.x1, l.y1, l.x2, l.y2) < 0.001) continue;
    figure.push_back(PenLine(l.x1, l.y1, l.x2, l.y2));
  }
  commit();
  box.RebuildDisplaySet();
}

void RedrawHachitenPreview(TcadBox& box) {
  const THachiTenobj* h = Hatch(box);
  if (!h || !(InPickStates(box) || box.FhatchHozi)) return;
  const GdiPen saved = box.pen;
  CopyPen(box, box.drawSettings.FSentakucol, 1);
  ForEachBoundarySegment(*h, [&](const Tpointdbl& a, const Tpointdbl& b) { DrawSegment(box, a, b, 1); });
  box.pen = saved;
}

void HachitenBack(TcadBox& box) {
  THachiTenobj* h = Hatch(box);
  if (!InPickStates(box) || !h || h->ichi() == 1) return;
  h->Back(box.FButonType == dtHachi2ten ? 1 : 0);
  box.Paint_original(false);
}

void Hachiten_esc(TcadBox& box, uint8_t han) {
  if (han == 0 && !InPickStates(box)) return;
  const THachiTenobj* h = Hatch(box);
  if (!h) return;
  int32_t x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  ForEachBoundarySegment(*h, [&](const Tpointdbl& a, const Tpointdbl& b) {
    for (const Tpointdbl& p : {a, b}) {
      const int32_t px = box.WorldToPixelX(p.x), py = box.WorldToPixelY(p.y);
      x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
    }
  });
  box.MyHachiTen.reset();
  // The drawing under the preview is put back, not overdrawn in the background colour.
  if (x0 <= x1) box.RedrawRect(QRect(QPoint(x0 - 2, y0 - 2), QPoint(x1 + 2, y1 + 2)));
  if (han == 0) box.FB_Switch = _off;
}

void Hachiten_keisan(TcadBox& box) {
  THachiTenobj* h = Hatch(box);
  if (!InPickStates(box) || !h) return;
  // A boundary hatches only as loops that came back to their first point: an open outline would
  // be hatched on a closing edge the user never drew. Its free ends are shown, and why.
  Tpointdbl from, to;
  if (h->OpenLoop(from, to)) {
    TellOutlineNotClosed(box, {from, to});
    return;
  }
  const HatchParams p = Params(box);
  if (!Computed(box, h->SenKei(p.angle, p.pitch1, p.pitch2, p.kind))) return;
  CommitHatchLines(box, h->MySenData(), true);
}

void HachiHani_keisan(TcadBox& box) {
  if (box.FButonType != dtHachiHani) return;
  box.MyHachiTen.reset();
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return;
  // The boundary lives only for this compute; the slot is emptied however the compute ends.
  struct Release {
    TcadBox& b;
    ~Release() { b.MyHachiTen.reset(); }
  } release{box};
  THachiTenobj& h = EnsureHatch(box);
  std::vector<Rdata> outline;
  for (Rdata& d : store.Fdata) {
    if (d.flg != 1 || d.glp >= kGroups || d.lay >= kLayers) continue;
    if (store.FRead_Check[static_cast<size_t>(LayerIndex(d.glp, d.lay))] != 2) continue;
    d.flg = 0;
    outline.push_back(d);
  }
  h.HaniAdd(outline);
  const Tpointdbl base = box.KeptRecord<HatchKept>().base;
  h.kiten_set(base.x, base.y);
  const HatchParams p = Params(box);
  if (!Computed(box, h.HaniSenKei(p.angle, p.pitch1, p.pitch2, p.kind))) {
    h.Clear();
    return;
  }
  CommitHatchLines(box, h.MySenData(), false);
  // Nothing hatched inside an outline that does not close: its free ends are shown, and why.
  if (h.MySenData().empty() && !outline.empty()) {
    const std::vector<Tpointdbl> ends = OutlineFreeEnds(outline, kEndsMeet);
    if (!ends.empty()) TellOutlineNotClosed(box, ends);
  }
  h.Clear();
  // The range's elements no longer show as selected: the screen is drawn again from the store,
  // the hatch lines as stored among them.
  if (!outline.empty()) box.RedrawRect(box.image().rect());
}

void RegisterHatchCommands(TcadBox& box) {
  HandlerTable& t = box.handlers();
  t.RegisterPress("dtHachiTen_MouseDown", PointDown);
  t.RegisterMove("dtHachiTen_MouseMove", PointMove);
  t.RegisterRelease("dtHachiTen_MouseUp", PointUp);
  t.RegisterPress("dtHachi2ten_MouseDown", CornerDown);
  t.RegisterMove("dtHachi2ten_MouseMove", CornerMove);
  t.RegisterRelease("dtHachi2ten_MouseUp", CornerUp);
  t.RegisterCancelStep("Hachiten_esc", [](TcadBox& b) { Hachiten_esc(b, 0); });
  RegisterRedrawRows(box, {"dtHachiTen", "dtHachi2ten"}, {RedrawHachitenPreview, nullptr});
  // A held boundary stays on the screen in every other command until the hold is let go.
  box.handlers().RegisterLastingRedraw({[](TcadBox& b) {
                                          if (b.FhatchHozi && !InPickStates(b)) RedrawHachitenPreview(b);
                                        },
                                        nullptr});
  box.handlers().RegisterOperation("Hachiten_keisan", [](TcadBox& b, bool) { Hachiten_keisan(b); });
  box.handlers().RegisterOperation("HachiHani_keisan", [](TcadBox& b, bool) { HachiHani_keisan(b); });
  box.handlers().RegisterOperation("HachitenBack", [](TcadBox& b, bool) { HachitenBack(b); });
  box.handlers().RegisterOperation("Hachiten_esc", [](TcadBox& b, bool flag) { Hachiten_esc(b, flag ? 1 : 0); });
}

}  // namespace kelvo
