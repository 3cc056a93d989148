// The free copy and move states: press (free and read points), move (prompt and XOR preview with
// held values), release (base point and buffer fill, or paint and commit as one undo step, with
// the lines behind the placed figure cut or the figure placed through the drawing's regions),
// and the typed and repeated placements of the move/copy panel.
#include "canvas/commands/free_copy_commands.h"
#include "canvas/preview_layer.h"

#include "canvas/commands/command_support.h"
#include "canvas/commands/copy_buffer_stock.h"
#include "canvas/commands/copy_placing_commands.h"
#include "canvas/commands/line_commands.h"
#include "canvas/selection/hidden_lines.h"
#include "canvas/selection/undo.h"
#include "geometry/point_angle.h"
#include "store/copy_placement.h"

#include <cmath>
#include <optional>

namespace kelvo {

namespace {

constexpr uint8_t kPreviewKind = 10;

bool IsMove(const TcadBox& box) { return box.FButonType == dtIdoFree; }

QString BasePointPrompt() { return QStringLiteral("基準点指示    [左クリック（自由）：右クリック（点読取り）]"); }
QString PlacePrompt() { return QStringLiteral("作図位置指示    [左クリック（自由）：右クリック（点読取り）]"); }

// The placement the commit of the buffer at offset `o` and point `at` uses (Copy_Mainadd2).
std::optional<CopyPlacement> PlacementOf(const TcadBox& box, const Tpointdbl& o, const Tpointdbl& at) {
  const RkoteiSun& s = box.SunPo;
  return CommitPlacement(o.x, o.y, s.HeikoEncyoku, at.x, at.y, s.H_kakudo, s.Zikukaku, s.b_x, s.b_y, true);
}

// An empty buffer (nothing was selected) places nothing and leaves the last undo step alone.
bool NothingToPlace(TcadBox& box) { return box.MyDraw1().FCopydata.empty(); }

// The commit refuses the offset `o` (the no-point value) or the panel's scale (a zero factor).
bool Refused(const TcadBox& box, const Tpointdbl& o) {
  return CopyPlacementRefused(o.x, o.y, box.SunPo.b_x, box.SunPo.b_y);
}

// Paints the buffer placed at offset `o` and point `at`: a move in the selection colour, since
// its elements stay selected (a further click moves them again).
void PaintResult(TcadBox& box, const Tpointdbl& o, const Tpointdbl& at) {
  const RkoteiSun& s = box.SunPo;
  box.CopyResultDraw(s.HeikoEncyoku, IsMove(box) ? 1 : 0, o.x, o.y, at.x, at.y, s.H_kakudo, s.b_x, s.b_y, 0);
}

// Adds the buffer placed at offset `o` and point `at`; `clearJournal` starts a new undo step for
// a copy (a move's step was started by the deletion of the selection). Moved elements stay
// selected, so that the next placement of the move deletes them instead of leaving them behind.
void Commit(TcadBox& box, const Tpointdbl& o, const Tpointdbl& at, bool clearJournal) {
  const RkoteiSun& s = box.SunPo;
  const bool move = IsMove(box);
  box.MyDraw1().Copy_Mainadd2(o.x, o.y, s.HeikoEncyoku, at.x, at.y, s.H_kakudo, s.Zikukaku, s.b_x, s.b_y,
                              s.KakikomiLay, box.FWriteGrupe_No(), box.FWriteReiya_No(), !move, move ? 1 : 0,
                              clearJournal, s.Pen_colsyu, box.FPencol, box.FPentyp, false);
}

// A press at the base-point step.
void BaseDown(TcadBox& box, double x, double y, const Tpointdbl& q) {
  if (box.S_button == L) {
    box.Dstart = box.Dold = {x + q.x, y + q.y};
  } else if (box.S_button == R) {
    Tpointdbl P{x, y};
    if (!ReadPoint(box, P.x, P.y)) {
      box.S_button = none;
      return;
    }
    box.Dstart = {P.x + q.x, P.y + q.y};
    MarkHitPoint(box, 0, P);
  } else {
    // Shift with the right button reads no point here; fixing the base point at the one held
    // from before would surprise the user, so the press is ignored.
    box.S_button = none;
  }
}

// A press while placing.
void PlacingDown(TcadBox& box, double x, double y, const Tpointdbl& q) {
  if (box.S_button == L) {
    box.FMhan1 = 0;
    box.Dold = box.Kold = {x + q.x, y + q.y};
    return;
  }
  Tpointdbl P{x, y};
  uint8_t kind = 0;
  if (!ReadPlacingPoint(box, P, kind)) {
    // Nothing read: the panel gets the right click.
    box.FMhan1 = 1;
    EraseCopyPreview(box);
    box.P_Switch = true;
    box.S_button = none;
    return;
  }
  box.Kold = box.Eold = {P.x + q.x, P.y + q.y};
  MarkHitPoint(box, kind, P);
  box.FMhan1 = 0;
}

void FreeDown(TcadBox& box, TShiftState shift, double x, double y) {
  if (!MapButton(box, shift, ButtonMap::D)) {
    box.S_button = none;
    return;
  }
  const Tpointdbl q = OffsetVector(box);
  if (box.FB_Switch == _off)
    BaseDown(box, x, y, q);
  else
    PlacingDown(box, x, y, q);
}

void FreeMove(TcadBox& box, TShiftState shift, double x, double y) {
  if (GestureRuns(box, shift, x, y)) {
    EraseCopyPreview(box);
    box.FMhan1 = 0;
    box.P_Switch = true;
    box.S_button = none;
    return;
  }
  if (!PlainMove(shift)) return;
  if (box.FB_Switch == _off) {
    box.Msg(BasePointPrompt());
    return;
  }
  box.Msg(PlacePrompt());
  if (RestingOnPlaced(box, x, y)) return;
  EraseCopyPreview(box);
  const Tpointdbl o = CopyBufferOffsetAt(box, {x, y});
  box.su_x = o.x;
  box.su_y = o.y;
  const RkoteiSun& s = box.SunPo;
  box.CopyPreviewDraw(s.HeikoEncyoku, kPreviewKind, o.x, o.y, x, y, s.H_kakudo, s.b_x, s.b_y);
  box.Dold = {x, y};
  box.HHeikoEncyoku = s.HeikoEncyoku;
  box.HHkakudo = s.H_kakudo;
  box.Hb_x = s.b_x;
  box.Hb_y = s.b_y;
  box.P_Switch = false;
}

// The base point is fixed: the buffer is filled from the selection.
void TakeBasePoint(TcadBox& box) {
  box.PostPanelMessage(panel_note::kTakenIntoBuffer);
  box.su_x = box.su_y = 0;
  // Nothing is placed from the new base point yet: a repeated placement starts from it.
  box.su_x2 = box.su_y2 = 0;
  box.FB_Switch = on1;
  Tdrawinp& store = box.MyDraw1();
  // The buffer always mirrors the selection: a base point taken again (after a cancel or an angle
  // read) must not add the selection a second time.
  store.CopyData_cls();
  store.Copy_add(0, 0);
  box.P_Switch = true;
}

// One placement at Kold: paint and commit, the lines behind cut or the figure placed through the
// drawing's regions when asked. False when nothing could be placed (an empty buffer, a zero scale).
bool PlaceAtKold(TcadBox& box) {
  const bool move = IsMove(box);
  const Tpointdbl o = CopyBufferOffsetAt(box, box.Kold);
  Tdrawinp& store = box.MyDraw1();
  // A move that places something deletes its selection and then draws the whole view again: its
  // preview goes with the emptied preview layer, where erasing it would draw the whole buffer
  // once more.
  const bool redrawnWhole =
      move && !NothingToPlace(box) && !Refused(box, o) && !store.Fdata.empty() && box.WholePassDraws();
  if (redrawnWhole) ClearPreviews(box);
  else EraseCopyPreview(box);
  if (NothingToPlace(box)) return false;
  box.su_x = o.x;
  box.su_y = o.y;
  // Checked before a move deletes its selection, which would otherwise be lost.
  if (Refused(box, o)) return false;
  // The step journals the deleted selection and then as many placed copies.
  if (move) SakuzyoForStep(box, 2 * store.FCopydata.size());
  const bool along = box.RenzokucopyHan;
  const int mode = move ? 0 : box.FSenUrakesi;
  // The figure-hatch placement adds only parts of the figure and draws what it adds itself.
  if (!along && mode != 2) PaintResult(box, o, box.Kold);
  if (mode == 1) {
    // The cut starts the undo step; the figure joins it without clearing again.
    if (const auto pl = PlacementOf(box, o, box.Kold)) {
      HiddenLineRemoval(box, *pl);
      Commit(box, o, box.Kold, false);
    }
  } else if (mode == 2) {
    PlaceFigureThroughRegions(box, PlacementOf(box, o, box.Kold));
  } else if (along) {
    CopyAlongLine(box, box.Eold.x, box.Eold.y, box.Kold.x, box.Kold.y);
  } else {
    Commit(box, o, box.Kold, true);
  }
  return true;
}

void FreeUp(TcadBox& box, TShiftState, double x, double y) {
  if (box.S_button == none) return;
  if (box.FB_Switch == _off) {
    TakeBasePoint(box);
    return;
  }
  const bool placed = PlaceAtKold(box);
  NotePlacement(box, placed, x, y);
  box.S_button = none;
  box.P_Switch = true;
  const double s = WriteScale(box);
  box.SunPo.Fm_x = (box.Kold.x - box.Dstart.x) * s;
  box.SunPo.Fm_y = (box.Kold.y - box.Dstart.y) * s;
  box.su_x2 = box.SunPo.Fm_x / s;
  box.su_y2 = box.SunPo.Fm_y / s;
  box.RenzokucopyHan = false;
  if (!IsMove(box) && placed) box.PostPanelMessage(panel_note::kStepDone);
  box.RebuildDisplaySet();
}

// The typed displacement (Fm_x, Fm_y) in paper length, turned by the axis angle when `turn`.
Tpointdbl TypedDisplacement(TcadBox& box, bool turn) {
  const double s = WriteScale(box);
  const double x = box.SunPo.Fm_x / s, y = box.SunPo.Fm_y / s;
  if (!turn) return {x, y};
  const double a = box.SunPo.Zikukaku * kDegToRad;
  return {x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a)};
}

// Paints (when `paint`) and commits the buffer at offset (su_x2, su_y2) from the base point.
void PlaceAtHeldOffset(TcadBox& box, bool paint = true) {
  const Tpointdbl o{box.su_x2, box.su_y2};
  const Tpointdbl at{box.Dstart.x + o.x, box.Dstart.y + o.y};
  if (paint) PaintResult(box, o, at);
  Commit(box, o, at, true);
}

// ---- Points handed back ------------------------------------------------------------------------

// A point read by a sub-mode: the base point, or in the placing step the place (a left read of
// the copy takes the read point itself and places repeatedly).
bool FreeHandBack(TcadBox& b, Sbuttontype s, HandBack& h) {
  if (h.onLine) {
    if (h.step == _off) {
      h.Put(b.Dstart);
      h.Put(b.Dold);
    } else if (h.step == on1 && h.leftButton) {
      b.su_x = h.hit.x - b.Dstart.x;
      b.su_y = h.hit.y - b.Dstart.y;
      h.Put(b.Kold);
    } else if (h.step == on1 && h.rightButton) {
      b.su_x = b.su_y = kNoDisplacement;
      h.Put(b.Kold);
    } else {
      return false;
    }
    b.P_Switch = true;
    return true;
  }
  if (h.step == _off && h.rightButton) {
    h.Put(b.Dold);
    h.Put(b.Dstart);
  } else if (h.step == on1 && (h.gesture || s == dtIdoFree) && h.rightButton) {
    b.su_x = b.su_y = kNoDisplacement;
    h.Put(b.Kold);
  } else if (h.step == on1 && s == dtCopyFree) {
    b.su_x = b.su_y = kNoDisplacement;
    if (h.rightButton) h.Put(b.Kold);
    else b.Kold = h.hit;
    b.RenzokucopyHan = h.leftButton;
  } else {
    return false;
  }
  return true;
}

// ---- Drag gestures ------------------------------------------------------------------------------

// The left drags of both states: to the right, once the buffer follows the pointer, the switch
// of the held direction; to the left, back to the selection; down and down-right as every
// following preview.
std::optional<bool> FreeGestureOffer(TcadBox& b, const GestureDrag& d) {
  if (d.left && d.sector == 0 && b.FB_Switch == on1)
    return b.OfferGesture(d.state, dtCopyFree, QStringLiteral("方向切替 "), 3);
  if (d.left && d.sector == 4)
    return d.state == dtCopyFree ? b.OfferGesture(d.state, dtCopy2, QStringLiteral("再選択"), 1)
                                 : b.OfferGesture(d.state, dtIdoFree2, QStringLiteral("再選択"), 1);
  return FollowingPreviewOffer(b, d);
}

// The direction switch steps the held direction (HeikoEncyoku 0, 1, 2, then 0 again) and tells
// the panel.
void DirectionSwitch(TcadBox& b, TShiftState) {
  if (b.Dra_ichi != 0) return;
  b.S_button = none;
  b.SunPo.HeikoEncyoku = b.SunPo.HeikoEncyoku == 0 ? 1 : b.SunPo.HeikoEncyoku == 1 ? 2 : 0;
  b.PostPanelMessage(panel_note::kModeSwitched);
}

// A point made by a point-construction tool: the base point, or the place, each taken through
// the release as a free point.
void FreeGivenPoint(TcadBox& b, Sbuttontype, const GivenPoint& g) {
  const auto release = [&] { b.handlers().Release(b, dtCopyFree, g.shift, g.release.x, g.release.y); };
  if (b.FB_Switch == _off) {
    b.Dstart = b.Kold = b.Dold = g.point;
    b.S_button = L;
    release();
    b.FB_Switch = on1;
  } else if (b.FB_Switch == on1) {
    b.Kold = b.Dold = g.point;
    b.S_button = L;
    release();
  }
}

}  // namespace

void CopyFree_suchi(TcadBox& box) {
  if (box.FButonType != dtCopyFree && box.FButonType != dtIdoFree) return;
  box.S_button = none;
  const Tpointdbl d = TypedDisplacement(box, std::fabs(box.SunPo.Zikukaku) >= 1e-4);
  box.su_x2 = d.x;
  box.su_y2 = d.y;
  // The typed offset counts from the base point: it places as soon as the base point is given,
  // before the pointer has moved (which is no condition of a number typed).
  if (box.FB_Switch != on1 || NothingToPlace(box) || Refused(box, d)) return;
  const bool move = IsMove(box);
  // A move's redraw at the end clears and paints every pixel when a whole pass draws: a redraw
  // after the deletion and the painted result would only be painted over.
  const bool redrawnWhole = move && box.WholePassDraws();
  if (move) SakuzyoForStep(box, 2 * box.MyDraw1().FCopydata.size(), !redrawnWhole);
  PlaceAtHeldOffset(box, !redrawnWhole);
  if (move)
    box.Paint_original(true);
  else
    box.RebuildDisplaySet();
}

void CopyFree_Renzoku(TcadBox& box) {
  if (box.FButonType != dtCopyFree) return;
  box.S_button = none;
  const Tpointdbl d = TypedDisplacement(box, std::fabs(box.SunPo.Zikukaku) > 1e-5);
  const Tpointdbl z = CopyBufferShift(box);
  box.su_x2 += d.x + z.x;
  box.su_y2 += d.y + z.y;
  if (box.FB_Switch != on1 || NothingToPlace(box)) return;
  PlaceAtHeldOffset(box);
  box.RebuildDisplaySet();
}

void CopyKitenHenko(TcadBox& box) {
  // The cancel step erases the preview only while one is shown, so that nothing is left drawn.
  const Sbuttontype s = box.FButonType;
  if ((s == dtCopyFree || s == dtIdoFree || s == dtZukeiHozon) && box.FB_Switch == on1) ReturnToBasePoint(box);
  box.MyDraw1().CopyData_cls();
}

void RegisterFreeCopyCommands(HandlerTable& t) {
  t.RegisterPress("dtCopyFree_MouseDown", FreeDown);
  t.RegisterMove("dtCopyFree_MouseMove", FreeMove);
  t.RegisterRelease("dtCopyFree_MouseUp", FreeUp);
  RegisterFreeCopyRows(t);
}

void RegisterFreeCopyRows(HandlerTable& t) {
  for (const char* s : {"dtCopyFree", "dtIdoFree"}) {
    t.RegisterHandBack(s, FreeHandBack);
    t.RegisterGivenPoint(s, FreeGivenPoint);
    t.RegisterGestureOffer(s, FreeGestureOffer);
  }
  t.RegisterGestureExecute("dtCopyFree", DirectionSwitch);
  // Back to the selection: the panel returns to it; the move keeps its target for the selection.
  t.RegisterGestureExecute("dtCopy2", [](TcadBox& b, TShiftState) { b.PostPanelMessage(panel_note::kBackToSelection); });
  t.RegisterGestureExecute("dtIdoFree2", [](TcadBox& b, TShiftState) {
    b.PostPanelMessage(panel_note::kBackToSelection);
    b.HitButonType = dtIdoFree2;
  });
}

void CopyData_Kiten_henkou(TcadBox& box, double Bai) {
  Tdrawinp& store = box.MyDraw1();
  const uint8_t g = box.FWriteGrupe_No() & 15;
  switch (box.FButonType) {
    case dtCopyTazuMen:
      store.Scale_Hen(g, 0, Bai);
      Clip_Scale_hen(box);
      break;
    case dtcopyMenseki:
    case dtCopyZukei:
    case dtCopyHenkeiZukei:
      box.MaeGrupe_Scale.fill(box.FGrupe_Scale()[g]);
      store.Scale_Hen(g, 1, Bai);
      store.ScaleCopydata_Hen(g, box.SunPo.KakikomiLay, box.FGrupe_Scale(), box.MaeGrupe_Scale);
      break;
    default:
      store.Scale_Hen(g, 0, Bai);
      break;
  }
  box.Moziokosahen_copydata();
  box.Dstart.x *= Bai;
  box.Dstart.y *= Bai;
}

}  // namespace kelvo
