// The mouse dispatch of the canvas (press, move, release in their fixed step order), the cancel,
// the temporary state, and the pointer leaving and entering the canvas.
#include "canvas/cad_box.h"
#include "canvas/preview_layer.h"
#include "canvas/canvas_note.h"
#include "canvas/pick_highlights.h"

#include "geometry/point_angle.h"

#include <QPoint>

#include <utility>

namespace kelvo {

namespace {

template <class F, class... A>
void Run(const F& fn, A&&... args) {
  if (fn) fn(std::forward<A>(args)...);
}

// The pixel of the last press, move or release: a move to the same pixel (the one a release runs
// where the pointer rests) is no movement of the pointer.
struct LastPointerPixel {
  QPoint at{-1, -1};
};

}  // namespace

void TcadBox::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  EventScope scope(*this);
  KeptRecord<LastPointerPixel>().at = QPoint(X, Y);
  Tpointdbl p;
  PixelToWorld(X, Y, p);
  DNstart = p;
  panCut_ = false;
  if (aids.BothButtonDragStart) {
    aids.BothButtonDragStart(*this, Shift, p.x, p.y);
  } else if (Shift == (ssLeft | ssRight)) {
    // Until the view actions are built, a both-button drag only withholds its events.
    FMclick_Han = true;
    if (M_button == none) M_button = Move;
  } else {
    FMclick_Han = false;
    M_button = none;
  }
  if (FMclick_Han) {
    S_button = none;
    return;
  }
  Shift_Han = Shift == (ssLeft | ssCtrl) || Shift == (ssRight | ssCtrl);
  HintPt = ports_.input->CursorScreenPos();
  // A request lives from the press of a click to the end of its release, so that one a press
  // handler sets (range exclusion's corners) still reaches the main window.
  FKomand_ichi = 0;
  handlers_.Press(*this, FButonType, Shift, p.x, p.y);
  Run(aids.PointOnLineReadDown, *this, Shift, p.x, p.y);
  Run(aids.MidpointReadDown, *this, Shift, p.x, p.y);
  Run(Mouse_dwn, *this, Button, Shift, p.x, p.y);
}

void TcadBox::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  EventScope scope(*this);
  // A note stays until the pointer really moves.
  if (std::exchange(KeptRecord<LastPointerPixel>().at, QPoint(X, Y)) != QPoint(X, Y)) LiftCanvasNote(*this);
  Tpointdbl p;
  PixelToWorld(X, Y, p);
  Mouseichi_x = p.x;
  Mouseichi_y = p.y;
  Run(aids.MoveRingCursor, *this, p.x, p.y);
  if (aids.BothButtonDragTrack) {
    aids.BothButtonDragTrack(*this, Shift, p.x, p.y);
  } else if (Shift == 0) {
    M_button = none;
    FMclick_Han = false;
  }
  if (M_button != none) {
    S_button = none;
    return;
  }
  handlers_.Move(*this, FButonType, Shift, p.x, p.y);
  Run(aids.UpdateCursorShape, *this);
  Run(Mouse_move, *this, Shift, p.x, p.y);
}

void TcadBox::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  EventScope scope(*this);
  KeptRecord<LastPointerPixel>().at = QPoint(X, Y);
  if (Hint_Hantei) {
    ports_.prompt->HidePopupHint();
    Hint_Hantei = false;
  }
  Tpointdbl p;
  PixelToWorld(X, Y, p);
  Run(aids.HideRingOnRelease, *this);
  if (FMclick_Han) {
    if (aids.BothButtonDragExecute) {
      aids.BothButtonDragExecute(*this, Shift, p.x, p.y);
    } else if ((Shift & (ssLeft | ssRight | ssMiddle)) == 0) {
      FMclick_Han = false;
      M_button = none;
    }
    if (FUpsensentaku) Run(BanGo_Click, *this, FButonType, FKomand_ichi, X, Y);
    return;
  }
  Run(aids.MidpointReadUp, *this, Shift, p.x, p.y);
  Run(aids.PointOnLineReadUp, *this, Shift, p.x, p.y);
  if (FButonType != dthitsuru) Run(aids.DragGestureExecute, *this, Button, Shift, p.x, p.y);
  handlers_.Release(*this, FButonType, Shift, p.x, p.y);
  if (Button == mbMiddle && Wheel_UD_LR <= 2) Wheel_UD_LR = static_cast<uint8_t>((Wheel_UD_LR + 1) % 3);
  if (FWheel_typ == 1) Wheel_UD_LR = 0;
  // The drag's last picture was cut short by the held button: with the button up it is drawn whole
  // (otherwise a large drawing stays shown in part after the pan).
  if (std::exchange(panCut_, false)) Paint_original(true);
  Run(BanGo_Click, *this, FButonType, FKomand_ichi, X, Y);
  Run(Mouse_up, *this, Button, Shift, p.x, p.y);
  FMhan1 = 0;
}

void TcadBox::HideRingCursor() {
  if (FRing_han != 0 && FRing_han != 2 && !Ring_NaiGai) {
    Run(aids.DrawRingCursor, *this);
    Ring_Switch = true;
  }
}

void TcadBox::All_Esc(bool ButonTypeHan) {
  EventScope scope(*this);
  HideRingCursor();
  handlers_.Cancel(*this, FButonType, FhatchHozi);
  for (int32_t index : {DelsenNo, DelsenNo2, DelsenNo3, DelsenNo4, DelMoziNo})
    Run(aids.ClearSelectionHighlight, *this, index);
  // Whatever the command's picks highlighted goes with the command, in every command family.
  ClearPickHighlights(*this);
  // The ended command's prompt and note go too; the next command writes its own.
  TakeCanvasNoteOff(*this);
  if (!hint_.isEmpty()) {
    hint_.clear();
    ports_.prompt->SetHint(hint_);
  }
  Tdrawinp& store = MyDraw1();
  store.CopyData_cls();
  store.FDDStrList.clear();
  ResetCommandInFlight();
  // What a cancel keeps: the state when asked, and the hatch's kind and object while the hatch
  // range is held.
  if (!ButonTypeHan) buttonType_ = dtNo;
  if (!FhatchHozi) FSenUrakesi = 0;
  if (!FhatchHozi) MyHachiTen.reset();
  // Whatever the command showed while it worked goes with it, whether or not its cancel took it
  // away: the next command starts on an empty preview layer. A guide set to stay across a cancel
  // is drawn again on the emptied layer.
  const bool guideStays = FRing_han == 2 && !Ring_Switch;
  ClearPreviews(*this);
  if (guideStays && RingShownInState() && MyRing1.FRingData.size() >= 2) {
    Ring_Switch = false;
    DrawRingCursor();
  }
}

void TcadBox::SwitchCommand(Sbuttontype state, Keep keep) {
  switch (keep) {
    case Keep::Nothing: All_Esc(false); break;
    case Keep::Everything: break;
    // The cancel steps are those of the state current during All_Esc: none for dtNo, the step's
    // own for the step the command goes back to.
    case Keep::Screen:
      buttonType_ = dtNo;
      All_Esc(false);
      break;
    case Keep::Command:
      buttonType_ = state;
      All_Esc(true);
      break;
  }
  buttonType_ = state;
  // A command going on in a step that shows no guide (a range confirmed, the pointer resting on
  // the canvas) takes the one the step before showed with it.
  TakeRingOffUnlessShown();
}

void TcadBox::ResetCommandInFlight() {
  static_cast<CommandInFlight&>(*this) = CommandInFlight{};
  inFlightRecords_.Clear();
  // SunPo holds the panels' values, which stay; these of its fields belong to the running command.
  SunPo.En_e_kaku = 0.0;
  SunPo.En_f_kaku = 0.0;
  SunPo.henzuura_Han = false;
  SunPo.Henzu_kaisu = 0;
  SunPo.Henzu_sendel = 0;
  SunPo.hzuData1.ztyp = Drno;
  SunPo.hzuData2.ztyp = Drno;
  SunPo.renbox = 0;
  SunPo.M_HD.x2 = SunPo.M_HD.x1;
  SunPo.M_HD.y2 = SunPo.M_HD.y1;
  MyRenZokuSen.Cls();
  MySpline.Cls();
  MyTakakukei1.Cls();
  for (OwnedObject* o : {&MySokuteiMen, &Sunpoview, &FukuEnview, &MySikichiMen, &MyYukaMen, &MyMoziSetuDan,
                         &MySesenTenen, &MySesenEnEn, &MyKakuSokutei, &MyBuzai, &MyRenSunpoSen})
    o->reset();
}

void TcadBox::dtcommand_Stock(Sbuttontype Mycom) {
  EventScope scope(*this);
  FlgButonType = FButonType;
  if (Mycom == dtkakudo || Mycom == dtKakudoSokutei) {
    const bool copyStates = FButonType == dtCopyFree || FButonType == dtIdoFree ||
                            FButonType == dtCopyZukei || FButonType == dtCopyHenkeiZukei;
    if (copyStates || FButonType == dtCopyTazuMen) {
      handlers_.RunCancelStep(*this, "dtCopyFree_Esc");
      FB_Switch = _off;
      if (FButonType == dtCopyTazuMen) P_Switch = true;
    }
  }
  if (Mycom == dtzikukaku2) {
    Run(aids.DrawRingCursor, *this);
    Ring_Switch = true;
  }
  S_Switch = false;
  buttonType_ = Mycom;
}

void TcadBox::HideRubberBand() {
  if (Ring_NaiGai) return;
  EventScope scope(*this);
  Run(aids.DrawRingCursor, *this);
  Ring_NaiGai = true;
  Ring_Switch = true;
  EraseRubberBand();
}

void TcadBox::EraseRubberBand() {
  const GdiPen saved = pen;
  pen.width = 1;
  pen.style = PenStyle::Solid;
  pen.mode = PenMode::Xor;
  const uint8_t pc = FPencol;
  const uint32_t colourPen = XorColor(Pen_color()[pc]);
  const uint32_t selection = drawSettings.FSentakucol ^ drawSettings.Color;
  const double axis = WrapAngle360Once(SunPo.H_kakudo + SunPo.Zikukaku);
  const auto line = [&](const Tpointdbl& a, const Tpointdbl& b, uint8_t typ) {
    Run(figures.SenTos, *this, a.x, a.y, b.x, b.y, typ);
  };
  switch (FButonType) {
    case dtDraf:
      if (S_Switch) {
        pen.color = colourPen;
        line(Dstart, Dold, FPentyp);
        P_Switch = true;
        Dold = Dstart;
      }
      break;
    case dtSen:
      if (S_Switch) {
        const Rdata& z = SunPo.ZokuSeiData;
        pen.color = XorColor(Pen_color()[z.col]);
        line(Dstart, Dold, static_cast<uint8_t>(z.typ + 100));
        P_Switch = true;
        Dold = Dstart;
      }
      break;
    case dtHani: case dtHanisunpo: case dtHanipgc: case dthanipgm: case dtHaniCopy: case dtHaniMove:
    case dtKiritoriHani: case dtKiritorisakuzyo: case dtHaniGaibu: case dtHachiHani:
      if (S_Switch) {
        if (!P_Switch) {
          pen.color = selection;
          BoxSenTod4a(Dstart.x, Dstart.y, Dold.x, Dold.y, SunPo.Zikukaku);
        }
        Dold = Dstart;
      }
      break;
    case dtBoxSen:
      if (S_Switch) {
        pen.color = colourPen;
        BoxSenTod2(Dstart.x, Dstart.y, Dold.x, Dold.y, axis);
        P_Switch = true;
        Dold = Dstart;
      }
      break;
    case dtBoxsunpo:
      if (!P_Switch) {
        pen.color = colourPen;
        BoxSenTod(Hb_x, Hb_y, su_x, su_y, axis, static_cast<uint8_t>(FPentyp + 100));
        P_Switch = true;
        su_x = Hb_x;
        su_y = Hb_y;
      }
      break;
    case dtprintsen:
      if (!P_Switch) {
        pen.color = drawSettings.Color ^ 0xFFFF00;
        BoxSenTod3(Pleft_x, Pleft_y, PRight_x, PRight_y, SunPo.pri_kakudo, 1, 1);
        P_Switch = true;
      }
      S_button = none;
      break;
    case dtMozi: case dtSokuteiKeka:
      Run(aids.MoziPreviewDraw, *this, Kold.x, Kold.y);
      pm_switch = true;
      break;
    // A member, fitting, mark, arrow or line symbol hanging at the cursor goes with the pointer;
    // the next move inside the canvas hangs it there again.
    case dtBuzaikotei: case dtBuzaikotei2: case dtYazirusikotei: case dtSenkigo1:
      RunCommandOperation("BuzaiPreviewHide");
      break;
    case dtEnKotei:
      // Only a preview on the screen is drawn over: after a placement the figure at Dold is the
      // placed circle itself.
      if (!P_Switch) {
        pen.color = colourPen;
        Run(figures.Arcd2, *this, Dold.x, Dold.y, RealToPaperLength(false, SunPo.En_r), SunPo.En_henpei,
            SunPo.En_f_kaku, SunPo.En_e_kaku, SunPo.En_katamuki, FPentyp);
      }
      P_Switch = true;
      Dold = {-50000, -50000};
      break;
    case dtHachi2ten:
      if (!P_Switch && FB_Switch == on1) {
        pen.color = selection;
        BoxSenTod4a(Dstart.x, Dstart.y, Kold.x, Kold.y, SunPo.Zikukaku);
        P_Switch = true;
      }
      S_button = none;
      break;
    case dtpictureMove:
      if (S_Switch) {
        if (!P_Switch) {
          pen.color = drawSettings.Color ^ 0xC0C0C0;
          BoxSenTod3(Hb_x, Hb_y, su_x, su_y, 0, 1, 0);
        }
        P_Switch = true;
        S_button = none;
      }
      break;
    case dtsinko:
      if (S_Switch) {
        pen.color = colourPen;
        line({Wsen_left.x1, Wsen_left.y1}, {Wsen_left.x2, Wsen_left.y2}, FPentyp);
        line({Wsen_right.x1, Wsen_right.y1}, {Wsen_right.x2, Wsen_right.y2}, FPentyp);
        P_Switch = true;
        Dold = Dstart;
      }
      break;
    default:
      break;
  }
  pen = saved;
  pen.mode = PenMode::Copy;
}

void TcadBox::CMMouseEnter() {
  EventScope scope(*this);
  Ring_NaiGai = false;
  Run(Sakuga_Click, *this);
}

void TcadBox::DrafRenSwitch_Esc() {
  if ((FButonType != dtDrafRen && FButonType != dtDrafRenbox) || !MyRenZokuSen) return;
  if (!P_Switch) {
    const GdiPen saved = pen;
    pen = GdiPen{PenStyle::Solid, PenMode::Xor, 1,
                 Ftanren_Han ? drawSettings.FSentakucol4 : drawSettings.FSentakucol2};
    Run(aids.ErasePreviewElements, *this);
    pen = saved;
    pen.mode = PenMode::Copy;
  }
  S_button = none;
  P_Switch = true;
}

}  // namespace kelvo
