// The canvas cursor: the cursor row of each command state, which reads the cursor variant the
// starting action asked for and the cross-line guide setting.
#include "canvas/cad_box.h"

namespace kelvo {
namespace {

// Maps the current command state to a cursor number and passes it to the cursor port only when the
// number changes. The registered rows run at each choice, so they read the guide setting and
// FcursorHan as they stand at that moment. UpdateCursorShape first decides whether a new choice is
// due, then ChooseCursorShape runs the state's row or falls back to a standard arrow. A row
// returns kKeep to leave the shown cursor alone. Choosing can have a side effect, because
// RangeVariantA overwrites FcursorHan.
constexpr int kKeep = -1;

// The three columns of a state's row, by guide setting 0, 1 and 2.
CursorRow ByGuide(int off, int rangeOnly, int always) {
  return [=](TcadBox&, uint8_t ring) { return ring == 0 ? off : ring == 1 ? rangeOnly : always; };
}
CursorRow Fixed(int number) {
  return [=](TcadBox&, uint8_t) { return number; };
}

// The range states take the variant their action asked for once, then show the plain range cursor.
int RangeVariantA(TcadBox& box, bool plain) {
  const uint8_t v = box.FcursorHan;
  const int n = v == 3 ? (plain ? 3 : 13) : v == 100 ? (plain ? 24 : 25) : (plain ? 4 : 0);
  // The 20 marks the request as used up. UpdateCursorShape returns early on it while the state
  // stays the same, so the chosen cursor holds until FcursorHan becomes 0, 3 or 100 again or the
  // state changes.
  box.FcursorHan = 20;
  return n;
}
// Reads the variant without using it up. Values outside 0 to 3, such as the 20 left by
// RangeVariantA, keep the shown cursor.
int RangeVariantB(const TcadBox& box, bool plain) {
  switch (box.FcursorHan) {
    case 1: return plain ? 1 : 11;
    case 2: return plain ? 2 : 12;
    case 3: return plain ? 3 : 13;
    case 0: return 4;
    default: return kKeep;
  }
}

}  // namespace

void RegisterCoreCursorRows(HandlerTable& t) {
  const auto rows = [&t](std::initializer_list<const char*> states, const CursorRow& row) {
    for (const char* state : states) t.RegisterCursor(state, row);
  };
  rows({"dtSenDel"}, ByGuide(7, 7, 17));
  rows({"dtHani", "dtHanipg", "dtKiritorisakuzyo", "dtHaniGaibu"},
       [](TcadBox& b, uint8_t ring) { return RangeVariantA(b, ring != 0); });
  rows({"dtHanisunpo", "dtSunpochiHen"}, ByGuide(54, 54, 55));
  rows({"dtHanipgc", "dthanipgm", "dtHaniCopy", "dtHaniMove", "dtHaniGai", "dtKiritoriHani", "dtHaniCopyGai"},
       [](TcadBox& b, uint8_t ring) { return RangeVariantB(b, ring != 0); });
  rows({"dtzikukaku"}, [](TcadBox& b, uint8_t ring) { return ring == 0 ? 0 : RangeVariantB(b, true); });
  rows({"dtDraggu"}, [](TcadBox&, uint8_t ring) { return ring == 0 ? 0 : kKeep; });
  rows({"dtBoxSen", "dtBoxsunpo"}, ByGuide(20, 20, 21));
  // Without a row these states would fall back to the standard arrow; kKeep carries over the
  // cursor already shown.
  rows({"dtCopyFree", "dtIdoFree", "dtkakutei"}, Fixed(kKeep));
  rows({"dtDrafRen", "dtDrafRenbox"}, [](TcadBox& b, uint8_t ring) {
    if (b.FcursorHan == 10) return ring == 2 ? 21 : 20;
    if (b.FcursorHan == 5) return ring == 2 ? 27 : 26;
    return kKeep;
  });
  rows({"dtMozi"}, ByGuide(9, 9, 19));
  rows({"dtMoziDel"}, ByGuide(38, 38, 39));
  rows({"dtnanbering"}, Fixed(42));
  rows({"dtFukusen"}, ByGuide(8, 8, 18));
  rows({"dtSenSinsyuku"}, ByGuide(5, 5, 15));
  rows({"dttreming"}, ByGuide(6, 6, 16));
  rows({"dtHaniParamet"}, ByGuide(32, 33, 33));
  rows({"dtEnKotei", "dtEnkoKotei", "dtEnFree", "dtEnko", "dtEn3ten"}, ByGuide(22, 22, 23));
  rows({"dtHachi2ten", "dtHachiTen", "dtHachiHani"}, ByGuide(34, 34, 35));
  rows({"dtsenbunkatu", "dtRenSunpoCyusin", "dtsenbunkatupitch"}, ByGuide(36, 36, 37));
  // The linear dimension's cursor shows the direction it measures in.
  rows({"dtsunposen"}, [](TcadBox& b, uint8_t ring) {
    // The angle is compared exactly: 0 and 90 get a direction mark, while 180 or 89.9 gets 30 or
    // 31.
    const double k = b.SunPo.H_kakudo;
    if (ring == 2) return k == 0 ? 51 : k == 90 ? 52 : 31;
    return k == 0 ? 50 : k == 90 ? 49 : 30;
  });
  rows({"dtSunpochi", "dtRenSunpo", "dtRenSunpokaku", "dtRenSunpoKei"}, ByGuide(30, 30, 31));
  rows({"dtRenSunpoCyusin2"}, Fixed(43));
  rows({"dtRenKetuMozi"}, Fixed(47));
  rows({"dtSennakanuki"}, ByGuide(40, 40, 41));
  rows({"dtiikatusin"}, Fixed(45));
  rows({"dtiikatuBubun"}, Fixed(46));
  rows({"dtiikatusunpo", "dtiikatusunpoten"}, ByGuide(48, 48, 53));
  rows({"dtMentori", "dtMentori2"}, ByGuide(28, 28, 29));
  rows({"dtBuzaikotei2"}, Fixed(44));
}

int TcadBox::ChooseCursorShape() {
  if (const CursorRow* row = handlers_.CursorOf(FButonType)) return (*row)(*this, FRing_han);
  return FRing_han == 2 ? 4 : 0;
}

void TcadBox::UpdateCursorShape() {
  if (FButonType == CMaeButonType) {
    if (FButonType == dtDrafRen || FButonType == dtDrafRenbox) {
      // Only an unchanged 5 or 10 stops here; going from 5 to 10 replaces 26 or 27 with 20 or 21.
      if ((FcursorHan == 5 && CFcursorHan == 5) || (FcursorHan == 10 && CFcursorHan == 10)) return;
    } else if (FcursorHan != 0 && FcursorHan != 3 && FcursorHan != 100) {
      return;
    }
  }
  const int chosen = ChooseCursorShape();
  if (chosen != kKeep && chosen != CursorNo) {
    CursorNo = chosen;
    ports_.cursor->SetCursorShape(chosen);
  }
  CMaeButonType = FButonType;
  // Stored after the choice, because RangeVariantA may just have changed FcursorHan.
  CFcursorHan = FcursorHan;
}

}  // namespace kelvo
