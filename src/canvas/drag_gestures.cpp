// Command drag gestures: a one-button drag past the first (and second) distance offers a short
// cut chosen by button, direction and command state; the release carries it out. Middle and
// right-with-Alt drags pan.
#include "canvas/cad_box.h"

#include "calc_objects/curves/circle_points.h"
#include "geometry/point_angle.h"
#include "platform/angle_units.h"

#include <cmath>
#include <optional>

namespace kelvo {
namespace {

// Turns a drag into a command short cut in two steps. While the pointer moves, DragGestureTrack
// measures the drag from DNstart, derives a sector and a stage, and lets the state's own row or
// the common tables record an offer through OfferGesture. On release DragGestureExecute carries
// out the offer held in HitButonType, provided Hit_Hantei is still set: by a registered row, by a
// command number left in FKomand_ichi, or by acting at once on the press point. Fcoman_kirikae
// holds the stage between moves, and ALT_han tells the release that the drag was a pan.
constexpr TShiftState kL = ssLeft, kLCtrl = ssLeft | ssCtrl, kLShift = ssLeft | ssShift;
constexpr TShiftState kR = ssRight, kRCtrl = ssRight | ssCtrl, kRShift = ssRight | ssShift;
constexpr TShiftState kM = ssMiddle, kMCtrl = ssMiddle | ssCtrl, kMShift = ssMiddle | ssShift;
constexpr TShiftState kRAlt = ssRight | ssAlt;

// Whole-set comparison: left with Alt, or left together with another button, does not belong to
// the group.
bool LeftGroup(TShiftState s) { return s == kL || s == kLCtrl || s == kLShift; }
bool RightButton(TShiftState s) { return s == kR || s == kRCtrl || s == kRShift; }

}  // namespace

// Expects an angle from 0 up to but not including 360 and returns the 45-degree sector centred on
// a multiple of 45. Sector 0 straddles the wrap, so it is tested first. For 100 degrees, (100 -
// 22.5) / 45 is 1.72, cut to 1, plus 1 gives sector 2.
uint8_t GestureSector(double angle) {
  if (angle >= 337.5 || angle < 22.5) return 0;
  return static_cast<uint8_t>((angle - 22.5) / 45.0) + 1;
}

bool TcadBox::DragGestureTrack(TShiftState Shift, Sbuttontype c, double x, double y) {
  const auto voidOffer = [this] { Hit_Hantei = false; };
  // The second distance is counted on from the first: with FDridoL1 30 and FDridoL2 50, the first
  // stage runs from 30 to 80 pixels and the second begins beyond 80.
  double t1 = FDridoL1, t2 = static_cast<double>(FDridoL1) + FDridoL2;
  if (M_button != none) {
    voidOffer();
    return false;
  }
  // With no button held, or left and right together, the drag is called off: state c is restored
  // and the offer dropped, so the release does nothing.
  if (Shift == 0 || Shift == (ssLeft | ssRight) || Shift == ssShift || Shift == ssCtrl) {
    SwitchCommand(c, Keep::Everything);
    voidOffer();
    return false;
  }
  // Measured in pixels, so the gesture distances do not depend on the view scale.
  const double d = PointDistance(WorldToPixelX(DNstart.x), WorldToPixelY(DNstart.y), WorldToPixelX(x), WorldToPixelY(y));
  // Coming back to within a third of the first distance also restores state c. Between there and
  // t1 only the hint and the offer are withdrawn.
  if (d < t1 / 3) {
    SwitchCommand(c, Keep::Everything);
    voidOffer();
    return false;
  }
  double angle = std::atan2(y - DNstart.y, x - DNstart.x) * 180 / kPi;
  // atan2 gives -180 to 180, while GestureSector needs 0 to 360; -90 becomes 270, which is sector
  // 6.
  if (angle < 0) angle += 360;
  Dra_ichi = GestureSector(angle);
  // Sector 7 needs a longer pull before it offers anything: with 30 and 50 its limits are 45 and
  // 95 instead of 30 and 80.
  if (Dra_ichi == 7) {
    t1 = 1.5 * FDridoL1;
    t2 = 1.5 * FDridoL1 + FDridoL2;
  }
  // True when the press was in the right half of the canvas and FDGamen_LR is on; it swaps the
  // right-button offers of sectors 1 and 3.
  const bool E = Width() - WorldToPixelX(DNstart.x) < Width() / 2 && FDGamen_LR;
  const bool leftOrRight = LeftGroup(Shift) || RightButton(Shift);
  const bool middle = Shift == kM || Shift == kMCtrl || Shift == kMShift;
  if (d < t1 && (leftOrRight || middle)) {
    if (Hint_Hantei) ports_.prompt->HidePopupHint();
    Hint_Hantei = false;
    voidOffer();
    return false;
  }
  // Each left or right move that gets this far sets the stage afresh to 0 or 1, so a 2 or 3
  // written by a table row below does not carry into the next move. A middle drag that has reached
  // 2 keeps it beyond t2, and so goes on panning.
  if (d > t1 && d <= t2) {
    ALT_han = false;
    if (leftOrRight) Fcoman_kirikae = 0;
    else if (Shift == kM || Shift == kRAlt || Shift == kMCtrl || Shift == kMShift) Fcoman_kirikae = 2;
  } else if (d > t2) {
    if (leftOrRight) Fcoman_kirikae = 1;
  } else {
    Fcoman_kirikae = 0;
  }
  if (Fcoman_kirikae == 2) {
    if (Shift == kRAlt || Shift == kM) {
      // Tells DragGestureExecute that this was a pan, so it clears the flag and runs no command.
      ALT_han = true;
      Wheel_UD_LR = Shift == kRAlt ? 0 : 2;
      // Only every third move pans and repaints, which limits the redraws; moves one and two just
      // count.
      if (++mabiku_kan >= 3) {
        PanBy(DNstart.x - x, DNstart.y - y);
        Paint_original(false);
        panCut_ = !passWhole_;
        mabiku_kan = 0;
      }
      return false;
    }
    if (Shift == kMCtrl || Shift == kMShift) {
      SwitchCommand(c, Keep::Everything);
      FlgButonType = c;
      Hit_Hantei = true;
      return true;
    }
  }

  const int stage = Fcoman_kirikae;  // 0 first stage, 1 second
  const bool busy = S_Switch || FB_Switch != _off || FHaniAka_Cyu;
  // Right with Shift counts only in sector 2, where it chooses the circle centre over the rim
  // point; in other sectors it offers nothing.
  const bool right = Shift == kR || Shift == kRCtrl || (Dra_ichi == 2 && Shift == kRShift);
  // The state's own offers come before the common ones.
  if (LeftGroup(Shift) || right) {
    if (const GestureOfferRow* row = handlers_.GestureOfferOf(c)) {
      // An empty result means the state has no opinion and the common tables follow. A contained
      // false is still an answer and ends the search, since the test is on presence, not on the
      // value.
      if (const std::optional<bool> taken = (*row)(*this, GestureDrag{c, Dra_ichi, stage, LeftGroup(Shift), Shift}))
        return *taken;
    }
  }
  // The three ways a table row ends.
  const auto offer = [&](Sbuttontype target, const QString& hint, int kind) { return OfferGesture(c, target, hint, kind); };
  const auto P = [&](Sbuttontype t, const char16_t* h) { return offer(t, QString::fromUtf16(h), 1); };
  const auto P2 = [&](Sbuttontype t, const char16_t* h) { return offer(t, QString::fromUtf16(h), 2); };
  const auto C = [&](Sbuttontype t, const char16_t* h) { return offer(t, QString::fromUtf16(h), 3); };
  const auto silent = [&](Sbuttontype t) { return offer(t, QString(), 0); };
  // Both block and pass drop the offer; they differ only in the result, true for a drag that is
  // taken and false for one that is not.
  const auto block = [&] {
    voidOffer();
    return true;
  };
  const auto pass = [&] {
    voidOffer();
    return false;
  };

  if (LeftGroup(Shift)) {
    switch (Dra_ichi) {
      case 0:
        if (StateIn(c, {dtprintsen, dtpictureMove})) return block();
        // A command in progress withholds this offer, except in the listed states.
        if (!StateIn(c, {dtEnKotei, dtSennakanuki, dttenk, dttakakukeikotei, dtTenza}) && busy) return pass();
        if (d > t2) {
          // The offer is recorded and will run on release even though the result is false.
          P(dtDraggu, u" 包絡 ");
          return false;
        }
        return false;
      case 1:
        return stage == 0 ? P(dtDraf, u" ／ ") : P2(dtBoxSen, u" ■ ");
      case 2:
        if (stage == 0) return P(dtMozi, u"文字入力");
        Fcoman_kirikae = 3;
        return P2(dtMoziDel, u"文字消");
      case 3:
        if (stage == 1) return P2(dtRenSunpoCyusin, u"中心線");
        if (stage == 0) return P(dtEnKotei, u" ● ");
        return false;
      case 4:
        if (stage == 1) return false;
        if (c == dtDraggu) {
          // Only the hint appears; block then drops the offer, so the release carries out no
          // command.
          ShowPopupHint(QStringLiteral("ESC"), false);
          return block();
        }
        return P(dtSenSinsyuku, u" ┯ ");
      case 5:
        if (stage == 0) return P(dttreming, u" ┏ ");
        if (stage == 1) return P2(dtMentori, u" 面取 ");
        return false;
      case 6:
        // Tested before the busy check, so these states get the offer at either stage, even in the
        // middle of an operation.
        if (StateIn(c, {dtprintsen, dtpictureMove})) return P(dtsunpoHyozi, u" 寸法 ");
        if (stage == 0 && busy) return pass();
        if (stage == 0) return P(dtzokusei, u"属性取得");
        if (stage == 1) return P2(dtsunpoHyozi, u" 寸法 ");
        return false;
      default:
        if (StateIn(c, {dtprintsen, dtpictureMove})) return P(dtFukusen, u"");
        if (stage == 0 && busy) return pass();
        if (stage == 0) return P(dtZokuseiHen, u"属変個");
        if (stage == 1) return P2(dtFukusen, u"/→/");
        return false;
    }
  }

  if (!right) return false;
  switch (Dra_ichi) {
    case 0:
      // Sets the offer by hand rather than through OfferGesture, so FlgButonType keeps its value.
      if (c == dtkakudo && !S_Switch) {
        ShowCanvasMessage(QStringLiteral("2点間角度"), false);
        HitButonType = dtkakudo;
        Hit_Hantei = true;
        return true;
      }
      return silent(dthitsuru);
    case 1:
      if (!E) return stage == 1 ? P2(dtHikidasisen, u"引出線") : P(dtSennakanuki, u"線分中抜");
      return stage == 1 ? P2(dtDkeisan, u" 求積 ") : C(dtDsokutei, u" 測定 ");
    case 2:
      if (stage == 1 && !FHaniAka_Cyu) {
        C_button = R;
        return P2(dtundo, u"⇔undo");
      }
      if (stage == 0) return Shift == kRShift ? P(dtEnhitsuru2, u"円中心点") : P(dtEnhitsuru, u"円1/8点");
      if (stage == 1) return P2(dtundo, u"⇔undo");
      return false;
    case 3:
      if (!E) return stage == 0 ? P(dtHachiHyozi, u"////") : stage == 1 ? P2(dtFileTazumen, u"ｽﾄｯｸ読込") : false;
      return stage == 0 ? P(dtBuzaikotei2, u" 部材 ") : P2(dttategu, u" 建具 ");
    case 4:
      if (c == dtDraggu) {
        ShowPopupHint(QStringLiteral(" ESC"), false);
        return block();
      }
      return P(dtSenzyouten2, u"線上/交点");
    case 5:
      return stage == 0 ? P(dtCopy, u" 複写 ") : stage == 1 ? P2(dtzokuseihyozi, u" 属変 ") : false;
    case 6:
      return stage == 0 ? P(dtIdoFree, u" 移動 ") : stage == 1 ? P2(dtHaniParamet, u"ﾊﾟﾗﾒﾄ") : false;
    default:
      if (stage == 0) {
        Fcoman_kirikae = 2;
        return P(dtHaniDel, u" 消去 ");
      }
      if (stage == 1) {
        Fcoman_kirikae = 3;
        return P2(dtSenDel, u" 線消 ");
      }
      return false;
  }
}

// For states where the right button picks points: sectors 0 and 4, and sector 2 unless it means
// undo, are taken with no offer, so no common short cut replaces the pick. Sector 2 at stage 1
// with FHaniAka_Cyu off returns empty and reaches the common undo row.
std::optional<bool> RightPickGestureOffer(TcadBox& box, const GestureDrag& drag) {
  if (drag.left) return std::nullopt;
  const bool undo = drag.sector == 2 && drag.stage == 1 && !box.FHaniAka_Cyu;
  if (drag.sector != 0 && drag.sector != 4 && (drag.sector != 2 || undo)) return std::nullopt;
  box.Hit_Hantei = false;
  return true;
}

// Puts the confirm offer in place of the common text rows for a left drag into sector 2, at both
// stages; every other drag falls through.
std::optional<bool> ConfirmUpGestureOffer(TcadBox& box, const GestureDrag& drag, Sbuttontype target) {
  if (!drag.left || drag.sector != 2) return std::nullopt;
  return box.OfferGesture(drag.state, target, QStringLiteral(" 確定 "), 1);
}

// Kinds 1 and 2 show a popup hint and differ only in its flag, 3 writes a canvas message, and 0
// records the offer without showing anything.
bool TcadBox::OfferGesture(Sbuttontype from, Sbuttontype target, const QString& hint, int kind) {
  if (kind == 1) ShowPopupHint(hint, false);
  else if (kind == 2) ShowPopupHint(hint, true);
  else if (kind == 3) ShowCanvasMessage(hint, false);
  FlgButonType = from;
  HitButonType = target;
  Hit_Hantei = true;
  return true;
}

bool TcadBox::SnapAtPress(Tpointdbl& p) {
  // Works on copies of the press point, so neither DNstart nor p changes when no point is found.
  double x = DNstart.x, y = DNstart.y;
  if (!SenTanZa(Snap(), x, y, 0)) return false;
  p = {x, y};
  return true;
}

bool TcadBox::SecondPointFromPress(Sbuttontype state) {
  Tpointdbl p;
  if (!SnapAtPress(p)) {
    // Without a first point the command state stays as it was; only S_button is reset and the
    // message shown.
    S_button = none;
    ShowCanvasMessage(QStringLiteral(" 点なし "), false);
    return false;
  }
  Dold = p;
  MarkHitPoint(0, p.x, p.y);
  SwitchCommand(state, Keep::Everything);
  // Set after the switch, so that SR stands whatever the switch does to S_button.
  S_button = SR;
  ShowCanvasMessage(QStringLiteral("2点目指示"), false);
  return true;
}

void TcadBox::DragGestureExecute(TMouseButton, TShiftState Shift, double, double) {
  if (!Hit_Hantei) return;
  if (ALT_han) {
    ALT_han = false;
    return;
  }
  Fcoman_kirikae = 0;
  // The offer is cleared before it is carried out, so it runs at most once and an action may
  // record a new one.
  Hit_Hantei = false;
  const Sbuttontype target = HitButonType;
  HitButonType = dtNo;
  // Only leaves the command number in FKomand_ichi; the command itself is not started here.
  const auto request = [this](int n) { FKomand_ichi = n; };
  // A registered row replaces the built-in action completely, so the switch below is skipped.
  if (const GestureExecuteRow* row = handlers_.GestureExecuteOf(target)) {
    (*row)(*this, Shift);
    return;
  }
  switch (target) {
    case dtDraggu: SwitchCommand(dtDraggu, Keep::Everything); break;
    case dtzokusei: SwitchCommand(dtzokusei, Keep::Everything); S_button = L; break;
    case dtkakudo: SecondPointFromPress(dtkakudo); break;
    case dtZokuseiHen: request(50); break;
    case dttategu: request(42); break;
    case dtBuzaikotei2: request(41); break;
    case dtDsokutei: request(39); break;
    case dtDkeisan: request(40); break;
    case dtSenSinsyuku: request(11); break;
    case dtSennakanuki: request(37); break;
    case dtHikidasisen: request(36); break;
    case dtSenDel: request(12); break;
    case dttreming: request(13); break;
    case dtDraf: request(14); break;
    case dtCopy: request(15); break;
    case dtIdoFree: request(16); break;
    case dtHaniDel: request(17); break;
    case dtFukusen: request(18); break;
    case dtBoxSen: request(19); break;
    case dtEnKotei: request(22); break;
    case dtMentori: request(23); break;
    case dtzokuseihyozi: request(24); break;
    case dtsunpoHyozi:
      request(25);
      if (FRing_han == 1) Ring_Switch = true;
      break;
    case dtRenSunpoCyusin: request(26); break;
    case dtHaniParamet: request(27); break;
    case dtMoziDel: request(28); S_button = none; break;
    case dtHachiHyozi: request(29); break;
    case dtFileTazumen: request(30); break;
    case dtundo: request(32); break;
    case dtSenzyouten2: {
      // Picks at the press point, not where the button was released; a negative index means no
      // hit.
      const int32_t hit = PickAnyAt(DNstart.x, DNstart.y);
      if (hit >= 0) {
        DelsenNo = hit;
        HideRingCursor();
        RunCommandOperation("DrafRenPreviewXor", false);
        RunCommandOperation("RedrawRenSunpoPreview");
        Hit_Switch = false;
        SwitchCommand(dtSenzyouten2, Keep::Everything);
      } else {
        ShowCanvasMessage(QStringLiteral(" 線なし  "), false);
        HitButonType = target;
      }
      break;
    }
    case dthitsuru: case dtEnhitsuru: case dtEnhitsuru2:
      GesturePointRead(target, Shift, ReadOffset());
      break;
    default:
      break;
  }
}

// Reads a point for the running command from what lies under the press. For dthitsuru a snapped
// point comes first and the midpoint of a line second, while Ctrl alone at release tries the line
// first. The two circle targets need an arc. When nothing is found, the command state is left as
// it was.
void TcadBox::GesturePointRead(Sbuttontype target, TShiftState Shift, const Tpointdbl& ofs) {
  const Tdrawinp& store = MyDraw1();
  const auto lineMidpoint = [&](int32_t index) {
    const Rdata& l = store.Fdata[static_cast<size_t>(index)];
    HideRingCursor();
    SwitchCommand(dtsencyuten, Keep::Everything);
    // The read offset is added to both ends before halving: x from 0 to 10 with offset 100 gives
    // (100 + 110) / 2 = 105.
    const Tpointdbl m{((l.x1 + ofs.x) + (l.x2 + ofs.x)) / 2, ((l.y1 + ofs.y) + (l.y2 + ofs.y)) / 2};
    ReturnReadPoint(m.x, m.y);
    MarkHitPoint(0, m.x, m.y);
    ShowCanvasMessage(QStringLiteral("中点"), false);
  };
  if (target == dthitsuru) {
    if (Shift == ssCtrl) {
      const int32_t line = PickLineOnlyAt(DNstart.x, DNstart.y);
      if (line >= 0) {
        lineMidpoint(line);
        return;
      }
    }
    double x = DNstart.x, y = DNstart.y;
    if (SenTanZa(Snap(), x, y, 0)) {
      HideRingCursor();
      ShowCanvasMessage(QStringLiteral("2点間"), false);
      RunCommandOperation("DrafRenPreviewXor", false);
      RunCommandOperation("RedrawRenSunpoPreview");
      // The sub-mode reads its own second point, so a read flag left by the command is cleared.
      Hit_Switch = false;
      SwitchCommand(dthitsuru, Keep::Everything);
      return;
    }
    const int32_t line = PickLineOnlyAt(DNstart.x, DNstart.y);
    if (line >= 0) lineMidpoint(line);
    return;
  }
  const int32_t arc = PickArcAt(DNstart.x, DNstart.y);
  // Leaves before the ring cursor or the state is touched, and keeps a negative index away from
  // the cast below.
  if (arc < 0) return;
  HideRingCursor();
  // The rim point of the press's 45-degree sector, or the centre.
  TEn4obj reading(store.Fdata[static_cast<size_t>(arc)]);
  if (target == dtEnhitsuru) reading.Keisan(DNstart.x, DNstart.y, false);
  else reading.Keisan2(DNstart.x, DNstart.y);
  const Tpointdbl f{reading.fx1, reading.fy1};
  SwitchCommand(dtsencyuten, Keep::Everything);
  ReturnReadPoint(f.x + ofs.x, f.y + ofs.y);
  MarkHitPoint(0, f.x, f.y);
}

}  // namespace kelvo
