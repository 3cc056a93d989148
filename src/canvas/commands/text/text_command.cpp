// The text command's handlers, its XOR frame preview and the panel's calls into the canvas.
#include "canvas/commands/text/text_command.h"

#include "canvas/commands/command_support.h"
#include "canvas/commands/text/text_commit.h"
#include "canvas/commands/text/text_place.h"
#include "canvas/commands/text/text_read_back.h"
#include "canvas/selection/selection_paint.h"
#include "geometry/point_angle.h"
#include "render/text_boxes.h"

namespace kelvo {
namespace {

const QString kPromptInput =
    QStringLiteral("文字入力   [表示文字左クリック（文字変更:移動）：表示文字右クリック（文字複写）]");

// Draws a frame in XOR; a second identical call erases it.
void DrawFrame(TcadBox& box, const TcadBox::MoziPreviewFrame& f) {
  XorPen(box, f.colour, 1);
  const double theta = AngleOfVector(f.hd.x1, f.hd.y1, f.hd.x2, f.hd.y2);
  box.WithRenderContext([&](RenderContext& rc) { Sikakud(rc, f.hd.x1, f.hd.y1, f.hd.x2, f.hd.y2, f.h, theta, f.y_t); });
}

void ClearPick(TcadBox& box) {
  if (box.aids.ClearSelectionHighlight) box.aids.ClearSelectionHighlight(box, box.DelMoziNo);
}

// Places the pending text at Dstart as a new element (steps 3 to 6 of a placement), framed when
// the frame switch is on; the frame and the text make one undo step.
void PlacePending(TcadBox& box) {
  RkoteiSun& sp = box.SunPo;
  sp.M_HD.x1 = box.Dstart.x;
  sp.M_HD.y1 = box.Dstart.y;
  MoziPlaceCalc(box, sp.MHeikoEncyoku, true, box.Dstart.x, box.Dstart.y);
  Tdrawinp& store = box.MyDraw1();
  if (sp.Mozi_Waku == 1) {
    // A kind that makes no frame opened no step: the text then opens its own rather than join
    // whatever the user did before.
    const bool framed = TextEnclosure(box, sp.Mozi_Waku_syu, store, sp.M_HD.x1, sp.M_HD.y1, sp.M_HD.x2, sp.M_HD.y2,
                                      box.Mozid, NormalizeAngle(sp.H_kakudo + sp.Zikukaku));
    PendingMoziAddOpt(box, store, !framed);
  } else {
    PendingMoziAddOpt(box, store, true);
  }
  DrawAddedText(box);
  box.PostPanelMessage(panel_note::kTextSet);
  sp.MoziRetu.clear();
  box.pm_switch = true;
  box.FB_Switch = _off;
}

// A full placement of the pending text (erase, un-highlight, place).
void Placement(TcadBox& box) {
  MoziPreviewErase(box);
  box.pen.mode = PenMode::Copy;
  ClearPick(box);
  PlacePending(box);
}

// The string of the text under the press put before (front) or after the pending string.
void ExtendFrom(TcadBox& box, bool front) {
  QString s;
  if (!Mozi_yomu(box, box.Msold.x, box.Msold.y, s, true)) return;
  box.SunPo.MoziRetu = front ? s + box.SunPo.MoziRetu : box.SunPo.MoziRetu + s;
  box.Msg(front ? QStringLiteral("文字前追加") : QStringLiteral("文字後追加"));
  Mozi_Saisakuga(box, false);
  box.PostPanelMessage(panel_note::kStepDone);
}

// Picks the text under the press for moving or copying; true when one was picked.
bool PickText(TcadBox& box) {
  RkoteiSun& sp = box.SunPo;
  if (!Mozi_yomu(box, box.Msold.x, box.Msold.y, sp.MoziRetu, false)) return false;
  const Rdata& z = sp.ZokuSeiData;
  box.FMozi_No = z.no;
  box.MoziWriteGrupe_No = z.glp;
  box.MoziWriteReiya_No = z.lay;
  sp.H_kakudo = NormalizeAngle(z.kakudo - sp.Zikukaku);
  sp.y_t = z.y_t;
  box.PostPanelMessage(panel_note::kStepDone);
  if (box.S_button == L || box.S_button == SL) {
    box.Msg(QStringLiteral("文字移動"));
    box.Mido_copy = false;
  } else if (box.S_button == R || box.S_button == SR) {
    box.Msg(QStringLiteral("文字複写"));
    box.Mido_copy = true;
    sp.Mozi_kazu = 0;
  }
  box.FB_Switch = on1;
  return true;
}

// Lets go of a pick whose text is no longer where it was picked: nothing is changed, the pending
// string stays for a new placement.
void DropStalePick(TcadBox& box) {
  box.DelMoziNo = -1;
  box.Msg(QStringLiteral("文字が変更されたため移動を取り消しました"));
}

// Places the picked text moved or copied, in the picked text's group and layer.
void PlacePicked(TcadBox& box) {
  RkoteiSun& sp = box.SunPo;
  const uint8_t group = box.FWriteGrupe_No(), layer = box.FWriteReiya_No();
  box.FWriteGrupe_No() = box.MoziWriteGrupe_No;
  box.FWriteReiya_No() = box.MoziWriteReiya_No;
  if (!box.Mido_copy) {
    MoziPreviewErase(box);
    box.pen.mode = PenMode::Copy;
    ClearPick(box);
    sp.M_HD.x1 = box.Dstart.x;
    sp.M_HD.y1 = box.Dstart.y;
    if (MoziReplaceCommit(box, true, 0)) {
      // The window's repaint of the old text's area only shows the retained image again, where
      // the old text still stands: the view is drawn afresh, the moved text with it.
      box.Paint();
      sp.MoziRetu.clear();
      sp.M_HD.x2 = sp.M_HD.x1;
      sp.M_HD.y2 = sp.M_HD.y1;
      box.PostPanelMessage(panel_note::kTextSet);
    } else {
      DropStalePick(box);
    }
  } else {
    if (PickedTextStillThere(box)) {
      box.pen.mode = PenMode::Copy;
      ElementPainter(box).Own(box.MyDraw1().Fdata[static_cast<size_t>(box.DelMoziNo)]);
    }
    MoziPreviewErase(box);
    ClearPick(box);
    if (!sp.MoziRetu.isEmpty()) {
      box.pen.mode = PenMode::Copy;
      PlacePending(box);
    }
  }
  box.pm_switch = true;
  box.FB_Switch = _off;
  box.FWriteGrupe_No() = group;
  box.FWriteReiya_No() = layer;
}

}  // namespace

void DrawAddedText(TcadBox& box) {
  const Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty() || store.Fdata.back().ztyp != DrMozi) return;
  box.pen.mode = PenMode::Copy;
  ElementPainter(box).Own(store.Fdata.back(), box.drawSettings.FDi2D_han ? TextOp::MoziUnclipped : TextOp::Mozi);
}

void MoziPreviewDraw(TcadBox& box, double X, double Y) {
  RkoteiSun& sp = box.SunPo;
  if (sp.MoziRetu.isEmpty()) return;
  MoziPlaceCalc(box, sp.MHeikoEncyoku, true, X, Y);
  TcadBox::MoziPreviewFrame& f = box.moziPreviewShown;
  f.hd = sp.M_HD;
  f.h = box.Mozid;
  f.y_t = sp.y_t;
  f.colour = box.FMyMoziRetu()[box.FMozi_No < kTextStyles ? box.FMozi_No : 0].col;
  DrawFrame(box, f);
  box.pm_switch = false;
}

void MoziPreviewErase(TcadBox& box) {
  if (box.pm_switch) return;
  DrawFrame(box, box.moziPreviewShown);
  box.pm_switch = true;
}

void Mozi_Saisakuga(TcadBox& box, bool _han) {
  if (_han) box.pm_switch = false;
  if (box.pm_switch) {
    // Nothing shown (an empty pending text until now): the first keystroke over the canvas
    // shows the frame; with the pointer outside the canvas nothing is drawn.
    if (!box.Ring_NaiGai) MoziPreviewDraw(box, box.Kold.x, box.Kold.y);
    return;
  }
  MoziPreviewErase(box);
  MoziPreviewDraw(box, box.Kold.x, box.Kold.y);
}

void Mozi_idoEnter(TcadBox& box) {
  RkoteiSun& sp = box.SunPo;
  if (box.Mido_copy) {
    if (box.FB_Switch == on1) ClearPick(box);
    box.FB_Switch = _off;
    box.RebuildDisplaySet();
    return;
  }
  if (box.FB_Switch != on1) return;
  sp.M_HD.x1 = sp.ZokuSeiData.mx1;
  sp.M_HD.y1 = sp.ZokuSeiData.my1;
  const uint8_t kiten = sp.M_kiten;
  sp.M_kiten = 0;
  // The frame on screen belongs to the old string: it goes with the repaint below.
  const bool done = MoziReplaceCommit(box, false, kiten);
  sp.M_kiten = kiten;
  if (done && !sp.MoziRetu.isEmpty()) {
    sp.M_HD.x2 = sp.M_HD.x1;
    sp.M_HD.y2 = sp.M_HD.y1;
    box.PostPanelMessage(panel_note::kTextSet);
  }
  if (!done) DropStalePick(box);
  box.pm_switch = true;
  box.FB_Switch = _off;
  box.DelMoziNo = done ? -100 : -1;
  box.Paint();
}

void dtMozi_MouseDown(TcadBox& box, TShiftState Shift, double X, double Y) {
  switch (Shift) {
    case ssLeft: box.S_button = L; break;
    case ssRight: box.S_button = R; break;
    case ssLeft | ssShift: box.S_button = SL; break;
    case ssRight | ssShift: box.S_button = SR; break;
    case ssLeft | ssCtrl: box.S_button = CL; break;
    case ssRight | ssCtrl: box.S_button = CR; break;
    case ssLeft | ssRight: box.S_button = Dbl; break;
    case ssMiddle: box.S_button = none; return;
    default: break;
  }
  const _M_button b = box.S_button;
  if (b == Dbl || b == none) return;
  const Tpointdbl O = OffsetVector(box);
  const Tpointdbl P{X, Y};
  if (box.FB_Switch == _off) {
    box.Msold = P;
    box.FMhan1 = 0;
    if (b == L || box.SunPo.MoziRetu.isEmpty()) {
      box.Dstart = {P.x + O.x, P.y + O.y};
      box.Kold = P;
      box.Mo_Switch = true;
    } else if (b == R) {
      double qx = X, qy = Y;
      if (ReadPoint(box, qx, qy)) {
        box.Msold = {qx, qy};
        box.Dstart = {qx + O.x, qy + O.y};
        box.Mo_Switch = true;
      } else {
        box.Mo_Switch = false;
        box.FMhan1 = 1;
      }
    } else if (b == SR) {
      box.FMhan1 = 2;
    }
  } else if (box.FB_Switch == on1) {
    box.Mo_Switch = false;
    box.Msold = P;
    if (b == R) {
      box.FMhan1 = 0;
      double qx = X, qy = Y;
      if (ReadPoint(box, qx, qy)) {
        box.Msold = {qx, qy};
        box.Dstart = {qx + O.x, qy + O.y};
        MarkHitPoint(box, 0, box.Msold);
      } else {
        box.S_button = none;
        box.FMhan1 = 1;
      }
    } else {
      box.Dstart = {P.x + O.x, P.y + O.y};
      box.FMhan1 = b == SR ? 2 : 0;
    }
  }
}

void dtMozi_MouseMove(TcadBox& box, TShiftState Shift, double X, double Y) {
  if (GestureRuns(box, Shift, X, Y)) {
    MoziPreviewErase(box);
    box.pen.mode = PenMode::Copy;
    box.Mo_Switch = true;
    box.S_button = none;
    box.FMhan1 = 0;
    return;
  }
  box.Msg(kPromptInput);
  if (!PlainMove(Shift)) return;
  MoziPreviewErase(box);
  MoziPreviewDraw(box, X, Y);
  box.Kold = {X, Y};
}

void dtMozi_MouseUp(TcadBox& box, TShiftState, double, double) {
  RkoteiSun& sp = box.SunPo;
  if (box.FMhan1 == 1 || box.FMhan1 == 2) {
    box.Ring_NaiGai = false;
    box.HideRubberBand();
    MoziPreviewErase(box);
  }
  const _M_button b = box.S_button;
  if (b == none) return;
  if (box.FB_Switch == _off) {
    if (box.FButonType == dtMozi_caption) {
      if (Mozi_yomu(box, box.Msold.x, box.Msold.y, sp.MoziRetu, true)) {
        box.Caption = sp.MoziRetu;
        sp.MoziRetu.clear();
        return;
      }
    }
    if (sp.MoziRetu.isEmpty() && PickText(box)) return;
    sp.Mozi_kazu = 0;
    if (sp.MoziRetu.isEmpty()) {
      if (b == R) box.FMhan1 = 11;
      if (b == R || b == L) return;
    }
    if (!box.Mo_Switch) return;
    box.Msg(QStringLiteral("文字記入"));
    if (sp.MoziRetu.isEmpty()) return;
    switch (b) {
      case SL: ExtendFrom(box, true); break;
      case SR: ExtendFrom(box, false); break;
      case CL: break;
      default: Placement(box); break;
    }
    return;
  }
  if (box.FB_Switch == on1) {
    sp.Mozi_kazu = 0;
    switch (b) {
      case SL: ExtendFrom(box, true); break;
      case SR: ExtendFrom(box, false); break;
      case CL: {
        QString s;
        if (Mozi_yomu(box, box.Msold.x, box.Msold.y, s, true)) {
          sp.MoziRetu = s;
          box.Msg(QStringLiteral("文字前追加"));
          Mozi_Saisakuga(box, false);
          box.PostPanelMessage(panel_note::kStepDone);
        }
        break;
      }
      default: PlacePicked(box); break;
    }
  }
}

void dtMozi_Esc(TcadBox& box) {
  if (box.M_button == none) {
    MoziPreviewErase(box);
    box.pen.mode = PenMode::Copy;
    box.pm_switch = true;
    box.Mo_Switch = true;
  }
  box.S_button = none;
  box.FMhan1 = 0;
}

namespace {

// A read point handed back becomes the text's base point; the frame preview is taken off.
bool TextHandBack(TcadBox& b, Sbuttontype, HandBack& h) {
  h.Put(b.Dstart);
  if (h.midpoint) b.S_button = L;
  if (b.aids.MoziPreviewDraw) b.aids.MoziPreviewDraw(b, b.Kold.x, b.Kold.y);
  b.pm_switch = true;
  b.pen.mode = PenMode::Copy;
  return true;
}

// A point made by a point-construction tool is pressed as the text's base point.
void TextGivenPoint(TcadBox& b, Sbuttontype, const GivenPoint& g) {
  b.Dstart = g.point;
  b.S_button = L;
  b.handlers().Press(b, dtMozi, g.shift, b.Dstart.x, b.Dstart.y);
}

// A left drag to the right while no text is being placed offers to switch the direction the
// next text takes (along, across, as the line); the release steps to the next one.
std::optional<bool> TextGestureOffer(TcadBox& b, const GestureDrag& d) {
  if (!d.left || d.sector != 0 || b.S_Switch || b.SunPo.MoziRetu.isEmpty()) return std::nullopt;
  return b.OfferGesture(dtMozi, dtMozi, QStringLiteral("方向切替 "), 3);
}

// The direction switch shares its target with the common text entry (the drag up from any
// state), which a release from another direction still asks for.
void TextDirectionSwitch(TcadBox& b, TShiftState shift) {
  if (b.Dra_ichi != 0) {
    CommonTextEntry(b, shift);
    return;
  }
  b.SunPo.MHeikoEncyoku = b.SunPo.MHeikoEncyoku == 0 ? 1 : b.SunPo.MHeikoEncyoku == 1 ? 2 : 0;
  b.PostPanelMessage(panel_note::kModeSwitched);
}

}  // namespace

void RegisterTextCommand(TcadBox& box) {
  HandlerTable& t = box.handlers();
  t.RegisterPress("dtMozi_MouseDown", dtMozi_MouseDown);
  t.RegisterMove("dtMozi_MouseMove", dtMozi_MouseMove);
  t.RegisterRelease("dtMozi_MouseUp", dtMozi_MouseUp);
  t.RegisterCancelStep("dtMozi_Esc", dtMozi_Esc);
  t.RegisterHandBack("dtMozi", TextHandBack);
  t.RegisterGivenPoint("dtMozi", TextGivenPoint);
  t.RegisterGestureOffer("dtMozi", TextGestureOffer);
  t.RegisterGestureExecute("dtMozi", TextDirectionSwitch);
  // The canvas hides the rubber band (pointer leaving, point reading handing back) by this hook.
  box.aids.MoziPreviewDraw = [](TcadBox& b, double, double) { MoziPreviewErase(b); };
}

}  // namespace kelvo
