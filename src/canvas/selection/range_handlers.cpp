// The range states' mouse handlers and the range cancel.
#include "canvas/selection/range_handlers.h"

#include "canvas/selection/point_selection.h"
#include "canvas/selection/range_parametric.h"
#include "canvas/selection/range_selection.h"
#include "snap/snap.h"

namespace kelvo {

void XorRangeBox(TcadBox& box, double x1, double y1, double x2, double y2) {
  const GdiPen saved = box.pen;
  box.pen = GdiPen{PenStyle::Solid, PenMode::Xor, 1, box.drawSettings.FSentakucol ^ box.drawSettings.Color};
  box.BoxSenTod4a(x1, y1, x2, y2, box.SunPo.Zikukaku);
  box.pen = saved;
  box.pen.mode = PenMode::Copy;
}

void ToggleBand(TcadBox& box) { XorRangeBox(box, box.Dstart.x, box.Dstart.y, box.Dold.x, box.Dold.y); }

void TakeBandAway(TcadBox& box) {
  if (!box.P_Switch) ToggleBand(box);
  box.P_Switch = true;
}

namespace {

// Dold follows the press; a band on the screen moves with it, so that it is taken away exactly.
void BandCornerTo(TcadBox& box, const Tpointdbl& p) {
  const bool moves = !box.P_Switch && (p.x != box.Dold.x || p.y != box.Dold.y);
  if (moves) ToggleBand(box);
  box.Dold = p;
  if (moves) ToggleBand(box);
}

// The offset of a read point: the command offset turned by the axis angle (zero unless offset
// input is on).
Tpointdbl ReadOffset(const TcadBox& box) {
  return box.RotateOffsetVector(box.SunPo.Zikukaku, box.RealToPaperLength(false, box.SunPo.ofs_x),
                                box.RealToPaperLength(false, box.SunPo.ofs_y));
}

bool ReadPointAt(TcadBox& box, Tpointdbl& p) {
  double x = p.x, y = p.y;
  if (!SenTanZa(box.Snap(), x, y, 0)) return false;
  p = {x, y};
  return true;
}

void OnPress(TcadBox& box, TShiftState shift, double x, double y) {
  box.S_button = ShiftButtonOf(shift);
  const Tpointdbl click{x, y};
  switch (box.S_button) {
    case L: case SL:
      if (!box.S_Switch) {
        box.Dstart = box.Dold = box.Mold = click;
      } else {
        box.Kold = box.Mold = click;
        BandCornerTo(box, click);
        box.T_button = L;
      }
      break;
    case R: case SR: {
      box.Rold = click;
      Tpointdbl p = click;
      const bool read = ReadPointAt(box, p);
      const Tpointdbl q = ReadOffset(box);
      if (!box.S_Switch) {
        box.Dstart = box.Dold = click;
        if (read) box.Dstart = box.Dold = {p.x + q.x, p.y + q.y};
      } else {
        box.Kold = click;
        BandCornerTo(box, click);
        box.T_button = R;
        if (read) {
          box.Kold = {p.x + q.x, p.y + q.y};
          box.MarkHitPoint(0, p.x, p.y);
        }
      }
      break;
    }
    default:
      break;  // Ctrl clicks and both buttons take no point
  }
}

// The second click: the range from the first corner to Kold selected or deselected.
void ApplyRange(TcadBox& box, _M_button button) {
  TakeBandAway(box);
  const double angle = box.SunPo.Zikukaku;
  if (box.T_button == L) {
    if (box.FButonType == dtHaniParamet)
      RangeSelectParametric(box, box.Dstart.x, box.Dstart.y, box.Kold.x, box.Kold.y, angle);
    else
      RangeSelect(box, button == SL || box.Fbubunhan, box.Dstart.x, box.Dstart.y, box.Kold.x, box.Kold.y, angle);
  } else if (box.T_button == R) {
    RangeDeselect(box, button == SR || box.Fbubunhan, box.Dstart.x, box.Dstart.y, box.Kold.x, box.Kold.y, angle);
  }
  box.Paramet_Han = box.FButonType == dtHaniParamet;
  if (box.FHaniAka_Cyu) box.PostPanelMessage(panel_note::kRangeChanged);
  box.S_Switch = false;
  box.S_button = none;
  box.T_button = none;
}

void OnRelease(TcadBox& box, TShiftState, double, double) {
  if (box.M_button != none) {
    // A both-button view drag ran: the first corner is dropped, nothing is selected.
    TakeBandAway(box);
    box.S_Switch = false;
    box.S_button = none;
    return;
  }
  const _M_button button = box.S_button;
  if (button == none) return;
  if (button == CL || button == CR) {
    // Ctrl clicks take no point and so do nothing here.
    box.S_button = none;
    return;
  }
  if (box.S_Switch) {
    ApplyRange(box, button);
    return;
  }
  box.S_button = none;
  if (button == L || button == SL) {
    box.S_Switch = true;
    box.P_Switch = true;
    return;
  }
  int32_t index = -1;
  if (ToggleSelectAtPoint(box, index, button == R, box.Rold.x, box.Rold.y))
    box.PostPanelMessage(panel_note::kRangeChanged);
}

}  // namespace

void RangeBandMove(TcadBox& box, TShiftState shift, double x, double y) {
  if (box.aids.DragGestureTrack && box.aids.DragGestureTrack(box, shift, x, y, box.FButonType)) {
    if (box.S_Switch) {
      TakeBandAway(box);
      box.S_Switch = false;
    }
    box.S_button = none;
    return;
  }
  if (!box.S_Switch) {
    box.Msg(QStringLiteral("範囲指示 [始点左->終点左ｸﾘｯｸ(範囲選択)/始点左->終点右ｸﾘｯｸ(範囲ｷｬﾝｾﾙ)/個別選択 右ｸﾘｯｸで選択・解除]"));
    return;
  }
  box.Msg(QStringLiteral("範囲開始　[左->左ｸﾘｯｸ（範囲選択)/左->右ｸﾘｯｸ(範囲ｷｬﾝｾﾙ）]"));
  TakeBandAway(box);
  box.Dold = {x, y};
  ToggleBand(box);
  box.P_Switch = false;
}

_M_button ShiftButtonOf(TShiftState shift) {
  switch (shift) {
    case ssLeft: return L;
    case ssLeft | ssShift: return SL;
    case ssLeft | ssCtrl: return CL;
    case ssRight: return R;
    case ssRight | ssShift: return SR;
    case ssRight | ssCtrl: return CR;
    default: return none;
  }
}

bool RangeCancelState(Sbuttontype s) {
  switch (s) {
    case dtHani: case dtHanisunpo: case dtHanipg: case dtHanipgc: case dthanipgm: case dtHaniDel:
    case dtHaniCopy: case dtHaniMove: case dtCopyFree: case dtIdoFree: case dtHaniGai: case dtHaniParamet:
    case dtKiritoriHani: case dtHaniCopyGai: case dtKiritorisakuzyo: case dtkakutei: case dtCopyTazuMen:
    case dtZukeiHozon: case dtHaniGaibu: case dtHachiHani:
      return true;
    default:
      return false;
  }
}

void Hani_Esc(TcadBox& box, bool Force) {
  if (!RangeCancelState(box.FButonType)) return;
  if (box.S_Switch) {
    TakeBandAway(box);
    box.S_Switch = false;
    box.S_button = none;
  }
  if (Force || box.FHaniAka_Cyu) ALLCancel(box);
}

std::optional<bool> RangeGestureOffer(TcadBox& b, const GestureDrag& d) {
  const Sbuttontype s = d.state;
  const bool ranged = b.FHaniAka_Cyu;
  const auto offer = [&](Sbuttontype target, const QString& hint) { return b.OfferGesture(s, target, hint, 1); };
  const auto confirm = [&](Sbuttontype target, _M_button button) {
    b.C_button = button;
    return offer(target, QStringLiteral(" 確定 "));
  };
  const auto block = [&] {
    b.Hit_Hantei = false;
    return std::optional<bool>(true);
  };
  const bool cutCopied = s == dtKiritoriHani && !b.MyDraw1().FCopydata.empty();
  if (d.left) {
    if (d.sector == 0) {
      if (StateIn(s, {dtHani, dtHaniCopy, dtHaniMove, dtHaniParamet}) && !ranged && d.stage == 1)
        return offer(dtDraggu, QStringLiteral(" 包絡 "));
      return std::nullopt;
    }
    if (d.sector != 2) return std::nullopt;
    if (StateIn(s, {dtHani, dtHanipg, dtHaniGai, dtHaniGaibu}) && ranged) return offer(dtHani, QStringLiteral(" 確定 "));
    if (cutCopied || s == dtKiritorisakuzyo) return confirm(s, L);
    if (!ranged) return std::nullopt;
    if (StateIn(s, {dthanipgm, dtHaniParamet})) return confirm(dtHaniMove, L);
    if (StateIn(s, {dtHanipgc, dtHaniCopyGai, dtHaniCopy, dtHaniMove})) return confirm(dtHaniCopy, L);
    return std::nullopt;
  }
  if (StateIn(s, {dtHani, dtHaniGai, dtHaniGaibu})) return RightPickGestureOffer(b, d);
  // The states that carry a selection on to another step offer nothing until it is there.
  const bool carries =
      StateIn(s, {dtHanipgc, dthanipgm, dtHaniCopy, dtHaniMove, dtHaniParamet, dtKiritoriHani, dtKiritorisakuzyo});
  if (d.sector == 0) return carries && !ranged ? block() : std::nullopt;
  if (d.sector == 4) return s == dtHanipg || (carries && !ranged) ? block() : std::nullopt;
  // Up past the second distance with nothing selected stays the common undo.
  if (d.sector != 2 || (d.stage == 1 && !ranged)) return std::nullopt;
  if (s == dtHanipg) return block();
  if (StateIn(s, {dtHaniCopy, dtHaniMove}) && ranged) {
    b.C_button = R;
    return d.shift == (ssRight | ssCtrl) ? offer(dtEnhitsuru, QStringLiteral("円1/8点"))
                                         : offer(dtHaniCopy, QStringLiteral(" 確定 "));
  }
  if (StateIn(s, {dtHanipgc, dthanipgm, dtHaniParamet, dtHaniCopyGai}) && ranged) return confirm(dtHaniCopy, R);
  if (cutCopied || s == dtKiritorisakuzyo) return confirm(s, R);
  if (carries && s != dtHanipgc && !ranged) return block();
  return std::nullopt;
}

namespace {

// A confirmed copy or move range goes on to its placing: the selection is taken into the copy
// buffer and follows the pointer from Dstart.
void StartPlacing(TcadBox& b) {
  b.FB_Switch = on1;
  b.su_x = b.su_y = 0;
  b.PostPanelMessage(panel_note::kPointGiven);
  b.MyDraw1().Copy_add(0, 0);
  b.P_Switch = true;
}

// The copy, move and cut-out confirmations: a right confirmation places from the point snapped
// at the press (none there: a void click), a left one from where the selection stands.
void PlacingConfirmed(TcadBox& b, Sbuttontype target) {
  if (target == dtKiritoriHani) b.RunCommandOperation("KiritoriSenErase");
  if (b.C_button == R) {
    Tpointdbl p;
    if (b.SnapAtPress(p)) {
      const Tpointdbl ofs = b.ReadOffset();
      b.Dstart = {p.x + ofs.x, p.y + ofs.y};
      b.Msg(QStringLiteral("複写位置を指示"));
      b.MarkHitPoint(0, p.x, p.y);
      StartPlacing(b);
    } else {
      b.S_button = none;
    }
  } else if (b.C_button == L) {
    StartPlacing(b);
  }
  b.C_button = none;
}

}  // namespace

void RegisterRangeGestureRows(HandlerTable& table, std::initializer_list<std::string_view> states) {
  for (std::string_view s : states) table.RegisterGestureOffer(s, RangeGestureOffer);
  table.RegisterGestureExecute("dtHani", [](TcadBox& b, TShiftState) { b.PostPanelMessage(panel_note::kRangeFixed); });
  // The external transform's range is confirmed; its panel moves on to the picks.
  table.RegisterGestureExecute("dtHaniGaibu", [](TcadBox& b, TShiftState) {
    b.SwitchCommand(dtNo, Keep::Everything);
    b.PostPanelMessage(panel_note::kRangeFixed);
  });
  for (Sbuttontype target : {dtHaniCopy, dtHaniMove, dtKiritoriHani})
    table.RegisterGestureExecute(StateName(target), [target](TcadBox& b, TShiftState) { PlacingConfirmed(b, target); });
  table.RegisterGestureExecute("dtKiritorisakuzyo", [](TcadBox& b, TShiftState) {
    b.PostPanelMessage(panel_note::kPointGiven);
    b.C_button = none;
  });
}

void RegisterRangeHandlers(HandlerTable& table) {
  table.RegisterPress("dtHani_MouseDown", OnPress);
  table.RegisterMove("dtHani_MouseMove", RangeBandMove);
  table.RegisterRelease("dtHani_MouseUp", OnRelease);
  table.RegisterCancelStep("Hani_Esc", [](TcadBox& box) { Hani_Esc(box, false); });
  RegisterRangeGestureRows(table, {"dtHani", "dtHanipg", "dtHaniGaibu", "dtHanipgc", "dtHaniCopyGai", "dtHaniCopy",
                                   "dtHaniMove", "dtKiritoriHani", "dtKiritorisakuzyo", "dthanipgm", "dtHaniParamet"});
}

}  // namespace kelvo
