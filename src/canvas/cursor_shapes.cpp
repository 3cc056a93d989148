// The canvas cursor chosen by the command state, the cursor variant the starting action asked
// for and the cross-line guide setting.
#include "canvas/cad_box.h"

namespace kelvo {
namespace {

constexpr int kKeep = -1;

// The three columns of a state's row, by guide setting 0, 1 and 2.
int ByGuide(uint8_t ring, int off, int rangeOnly, int always) {
  return ring == 0 ? off : ring == 1 ? rangeOnly : always;
}

}  // namespace

int TcadBox::ChooseCursorShape() {
  const uint8_t ring = FRing_han;
  const uint8_t v = FcursorHan;
  const auto variantA = [&](bool plain) {
    const int n = v == 3 ? (plain ? 3 : 13) : v == 100 ? (plain ? 24 : 25) : (plain ? 4 : 0);
    FcursorHan = 20;
    return n;
  };
  const auto variantB = [&](bool plain) {
    switch (v) {
      case 1: return plain ? 1 : 11;
      case 2: return plain ? 2 : 12;
      case 3: return plain ? 3 : 13;
      case 0: return 4;
      default: return kKeep;
    }
  };
  switch (FButonType) {
    case dtSenDel: return ByGuide(ring, 7, 7, 17);
    case dtHani: case dtHanipg: case dtKiritorisakuzyo: case dtHaniGaibu: return variantA(ring != 0);
    case dtHanisunpo: case dtSunpochiHen: return ByGuide(ring, 54, 54, 55);
    case dtHanipgc: case dthanipgm: case dtHaniCopy: case dtHaniMove: case dtHaniGai: case dtKiritoriHani:
    case dtHaniCopyGai:
      return variantB(ring != 0);
    case dtzikukaku: return ring == 0 ? 0 : variantB(true);
    case dtDraggu: return ring == 0 ? 0 : kKeep;
    case dtBoxSen: case dtBoxsunpo: return ByGuide(ring, 20, 20, 21);
    case dtCopyFree: case dtIdoFree: case dtkakutei: return kKeep;
    case dtDrafRen: case dtDrafRenbox:
      if (v == 10) return ring == 2 ? 21 : 20;
      if (v == 5) return ring == 2 ? 27 : 26;
      return kKeep;
    case dtMozi: return ByGuide(ring, 9, 9, 19);
    case dtMoziDel: return ByGuide(ring, 38, 38, 39);
    case dtnanbering: return 42;
    case dtFukusen: return ByGuide(ring, 8, 8, 18);
    case dtSenSinsyuku: return ByGuide(ring, 5, 5, 15);
    case dttreming: return ByGuide(ring, 6, 6, 16);
    case dtHaniParamet: return ByGuide(ring, 32, 33, 33);
    case dtEnKotei: case dtEnkoKotei: case dtEnFree: case dtEnko: case dtEn3ten: return ByGuide(ring, 22, 22, 23);
    case dtHachi2ten: case dtHachiTen: case dtHachiHani: return ByGuide(ring, 34, 34, 35);
    case dtsenbunkatu: case dtRenSunpoCyusin: case dtsenbunkatupitch: return ByGuide(ring, 36, 36, 37);
    case dtsunposen: {
      const double k = SunPo.H_kakudo;
      if (ring == 2) return k == 0 ? 51 : k == 90 ? 52 : 31;
      return k == 0 ? 50 : k == 90 ? 49 : 30;
    }
    case dtSunpochi: case dtRenSunpo: case dtRenSunpokaku: case dtRenSunpoKei: return ByGuide(ring, 30, 30, 31);
    case dtRenSunpoCyusin2: return 43;
    case dtRenKetuMozi: return 47;
    case dtSennakanuki: return ByGuide(ring, 40, 40, 41);
    case dtiikatusin: return 45;
    case dtiikatuBubun: return 46;
    case dtiikatusunpo: case dtiikatusunpoten: return ByGuide(ring, 48, 48, 53);
    case dtMentori: case dtMentori2: return ByGuide(ring, 28, 28, 29);
    case dtBuzaikotei2: return 44;
    default: return ring == 2 ? 4 : 0;
  }
}

void TcadBox::UpdateCursorShape() {
  if (FButonType == CMaeButonType) {
    if (FButonType == dtDrafRen || FButonType == dtDrafRenbox) {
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
  CFcursorHan = FcursorHan;
}

}  // namespace kelvo
