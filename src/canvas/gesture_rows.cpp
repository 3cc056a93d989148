// Drag-gesture rows (offers and what an accepted offer does) of the dimension, measurement,
// hatch and area states, whose commands have no module of their own yet: the canvas registers
// them here at construction, as it does their hand-back rows, and a command module that is
// built takes its states' rows over. The common text entry's row is here too; the text command
// takes it over with its own direction switch.
#include "canvas/cad_box.h"
#include "canvas/command_rows.h"
#include "canvas/handler_table.h"

#include <optional>

namespace kelvo {
namespace {

using Offer = std::optional<bool>;

Offer Popup(TcadBox& b, const GestureDrag& d, Sbuttontype target, const char16_t* hint) {
  return b.OfferGesture(d.state, target, QString::fromUtf16(hint), 1);
}

Offer Message(TcadBox& b, const GestureDrag& d, Sbuttontype target, const char16_t* hint) {
  return b.OfferGesture(d.state, target, QString::fromUtf16(hint), 3);
}

// The right-button confirmation of a ready batch: the release runs it as the right button did.
Offer ConfirmRight(TcadBox& b, const GestureDrag& d) {
  b.C_button = R;
  return Popup(b, d, d.state, u" 確定 ");
}

Offer DimensionOffer(TcadBox& b, const GestureDrag& d) {
  const Sbuttontype s = d.state;
  const bool ranged = b.FHaniAka_Cyu;
  if (!d.left) {
    if (s == dtHanisunpo) return RightPickGestureOffer(b, d);
    // Up past the second distance with nothing ranged stays the common undo.
    if (d.sector != 2 || (d.stage == 1 && !ranged)) return std::nullopt;
    if (StateIn(s, {dtiikatufugo, dtiikatusunpo}) && ranged) return ConfirmRight(b, d);
    if (s == dtiikatusunpoten && b.Mytendraw.Fza.size() >= 2) return ConfirmRight(b, d);
    return std::nullopt;
  }
  if (d.sector == 0) {
    if (s == dtRenSunpoCyusin2 && b.FB_Switch == on1) return Message(b, d, dtRenSunpoCyusin2, u"角度切替 ");
    if (d.stage == 1 && StateIn(s, {dtsunposen, dtSunpochi, dtSunpochiHen, dtRenSunpo, dtRenSunpokaku, dtRenSunpoKei,
                                    dtiikatusunpo, dtiikatusunpoten}))
      return Message(b, d, dtSunpokiri, u"X→Y→一括");
    return std::nullopt;
  }
  if (d.sector != 2) return std::nullopt;
  if (s == dtHanisunpo && ranged) return Popup(b, d, dtHanisunpo, u" 確定 ");
  if (StateIn(s, {dtRenSunpo, dtRenSunpokaku, dtRenSunpoKei}) && b.FB_Switch == on3)
    return Popup(b, d, dtRenSunpo, u" 確定 ");
  if (s == dtsunposen && b.FB_Switch == on2) return Popup(b, d, dtsunposen, u" 確定 ");
  if (StateIn(s, {dtiikatufugo, dtiikatusunpo}) && ranged) return Popup(b, d, s, u" 確定 ");
  if (s == dtiikatusunpoten && b.Mytendraw.Fza.size() >= 2) return Popup(b, d, dtiikatusunpoten, u" 確定 ");
  return std::nullopt;
}

Offer MeasurementOffer(TcadBox& b, const GestureDrag& d) {
  if (!d.left) return std::nullopt;
  if (d.sector == 2) return Popup(b, d, dtSokuteiMen, u" 確定 ");
  if (d.sector == 4 && d.state == dtSokuteiMen) return Popup(b, d, dtSokuteiMen2, u"再選択");
  return std::nullopt;
}

Offer HatchOffer(TcadBox& b, const GestureDrag& d) {
  const bool range = d.state == dtHachiHani;
  if (!d.left) {
    if (!range || d.sector != 4) return std::nullopt;
    b.Hit_Hantei = false;
    return true;
  }
  switch (d.sector) {
    case 0:
      if (range && !b.FHaniAka_Cyu && d.stage == 1) return Popup(b, d, dtDraggu, u" 包絡 ");
      return std::nullopt;
    case 2:
      if (!range) return Popup(b, d, dtHachiTen, u" 確定 ");
      if (b.FHaniAka_Cyu) return Popup(b, d, dtHachiHani, u" 確定 ");
      return std::nullopt;
    case 4: return range ? Popup(b, d, dtHachiHani, u"再選択") : Popup(b, d, dtHachiten2, u"再選択");
    default: return std::nullopt;
  }
}

// The batch dimension and symbol commands switch to their placing once the range is confirmed.
void BatchConfirmed(TcadBox& b, Sbuttontype target) {
  b.SwitchCommand(target, Keep::Everything);
  b.PostPanelMessage(panel_note::kModeSwitched);
}

void MeasurementConfirmed(TcadBox& b, TShiftState) {
  b.DrawRingCursor();
  b.Ring_Switch = true;
  b.PostPanelMessage(panel_note::kRangeFixed);
}

// The area commands confirm their outline with the left drag up.
Offer AreaOffer(TcadBox& b, const GestureDrag& d) {
  return ConfirmUpGestureOffer(b, d, d.state == dtYuka ? dtYuka : dtSikichi);
}

void AreaConfirmed(TcadBox& b, TShiftState) {
  b.S_button = none;
  b.PostPanelMessage(panel_note::kRangeFixed);
}

}  // namespace

void CommonTextEntry(TcadBox& b, TShiftState) { b.FKomand_ichi = 10; }

void RegisterCoreGestureRows(HandlerTable& t) {
  t.RegisterGestureExecute("dtMozi", CommonTextEntry);
  for (std::string_view s : {"dtSikichi", "dtSikichi2", "dtSikichi3", "dtSikichi4", "dtYuka"})
    t.RegisterGestureOffer(s, AreaOffer);
  t.RegisterGestureExecute("dtSikichi", AreaConfirmed);
  t.RegisterGestureExecute("dtYuka", AreaConfirmed);
  // The spline confirms its points with the drag up and draws through them.
  t.RegisterGestureOffer("dtSupuLine", [](TcadBox& b, const GestureDrag& d) { return ConfirmUpGestureOffer(b, d, dtSupuLine); });
  t.RegisterGestureExecute("dtSupuLine", [](TcadBox& b, TShiftState) { b.RunCommandOperation("SupuLine_Zikou", true); });
  for (std::string_view s : {"dtsunposen", "dtSunpochi", "dtSunpochiHen", "dtRenSunpo", "dtRenSunpokaku",
                             "dtRenSunpoKei", "dtRenSunpoCyusin2", "dtiikatufugo", "dtiikatusunpo", "dtiikatusunpoten",
                             "dtHanisunpo"})
    t.RegisterGestureOffer(s, DimensionOffer);
  for (std::string_view s : {"dtSokuteiMen", "dtKakudoSokutei"}) t.RegisterGestureOffer(s, MeasurementOffer);
  for (std::string_view s : {"dtHachiHani", "dtHachi2ten", "dtHachiTen"}) t.RegisterGestureOffer(s, HatchOffer);

  t.RegisterGestureExecute("dtiikatufugo", [](TcadBox& b, TShiftState) { BatchConfirmed(b, dtiikatufugo); });
  t.RegisterGestureExecute("dtiikatusunpo", [](TcadBox& b, TShiftState) { BatchConfirmed(b, dtiikatusunpo); });
  t.RegisterGestureExecute("dtiikatusunpoten", [](TcadBox& b, TShiftState) { BatchConfirmed(b, dtiikatusunpoten); });
  t.RegisterGestureExecute("dtRenSunpoCyusin2", [](TcadBox& b, TShiftState) {
    b.S_button = none;
    b.PostPanelMessage(panel_note::kModeSwitched);
  });
  t.RegisterGestureExecute("dtSunpokiri", [](TcadBox& b, TShiftState) { b.FKomand_ichi = 33; });
  t.RegisterGestureExecute("dtRenSunpo", [](TcadBox& b, TShiftState) {
    b.RunCommandOperation("RedrawRenSunpoPreview");
    b.RunCommandOperation("RenSunpo_ZikouDraggu", true);
  });
  // The confirmed dimension line starts the next one afresh.
  t.RegisterGestureExecute("dtsunposen", [](TcadBox& b, TShiftState) {
    b.SwitchCommand(dtsunposen);
  });
  const auto rangeFixed = [](TcadBox& b, TShiftState) { b.PostPanelMessage(panel_note::kRangeFixed); };
  t.RegisterGestureExecute("dtHanisunpo", rangeFixed);
  t.RegisterGestureExecute("dtSokuteiMen", MeasurementConfirmed);
  t.RegisterGestureExecute("dtSokuteiMen2", [](TcadBox& b, TShiftState) { b.PostPanelMessage(panel_note::kBackToSelection); });
  t.RegisterGestureExecute("dtHachiHani", rangeFixed);
  t.RegisterGestureExecute("dtHachiTen", [](TcadBox& b, TShiftState) { b.PostPanelMessage(panel_note::kStepDone); });
  t.RegisterGestureExecute("dtHachiten2", [](TcadBox& b, TShiftState) { b.FKomand_ichi = 29; });
}

}  // namespace kelvo
