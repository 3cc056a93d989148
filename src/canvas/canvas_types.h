// The canvas's shared value types: the 163 command states, step and button codes, the shift code
// flags, the command parameter block SunPo, the selection filter and the paper table.
#pragma once

#include "calc_objects/text/text_item.h"
#include "geometry/geometry_records.h"
#include "store/element_record.h"

#include <QString>

#include <array>
#include <bitset>
#include <cstdint>
#include <initializer_list>

namespace kelvo {

// The command states of the canvas, numbered as stored (one byte, 0..162); dtNo is no command.
enum Sbuttontype : uint8_t {
  dtDraf = 0,
  dtSen = 1,
  dtSenDel = 2,
  dtHani = 3,
  dtHanisunpo = 4,
  dtHanipg = 5,
  dtHanipgc = 6,
  dthanipgm = 7,
  dtHaniDel = 8,
  dtAllDel = 9,
  dtDraggu = 10,
  dtHaniCopy = 11,
  dtHaniMove = 12,
  dtZiyu = 13,
  dtBoxSen = 14,
  dtCopyFree = 15,
  dtIdoFree = 16,
  dtIdoFree2 = 17,
  dtBoxsunpo = 18,
  dtDrafRen = 19,
  dtDrafRenbox = 20,
  dtBox = 21,
  dtSikaku2 = 22,
  dtSikaku3 = 23,
  dtprintsen = 24,
  dtMozi = 25,
  dtMozi_caption = 26,
  dtMoziDel = 27,
  dtCopy2 = 28,
  dtnanbering = 29,
  dtTen = 30,
  dtFukusen = 31,
  dtFukusenten = 32,
  dtFukuen = 33,
  dtSenSinsyuku = 34,
  dttreming = 35,
  dtHaniGai = 36,
  dtStr = 37,
  dtStr2 = 38,
  dtzokusei = 39,
  dtMoziyomu = 40,
  dtMoziyomu2 = 41,
  dtZokuseiHen = 42,
  dtIdoHanten = 43,
  dtSenkankaku = 44,
  dtEnhitsuru = 45,
  dtEnhitsuru2 = 46,
  dtCopy = 47,
  dtCopyHanten = 48,
  dtSencyusin = 49,
  dtSencyusin2 = 50,
  dtHaniParamet = 51,
  dtMove = 52,
  dtEnKotei = 53,
  dtEnkoKotei = 54,
  dtwsen = 55,
  dtKiritoriHani = 56,
  dtcopyMenseki = 57,
  dtHachitenHen = 58,
  dtEnFree = 59,
  dtEnSun = 60,
  dtEnko = 61,
  dtEn3ten = 62,
  dthanEn = 63,
  dtNo = 64,
  dtkakudo = 65,
  dtHachiten2 = 66,
  dtHachi2ten = 67,
  dtsenbunkatu = 68,
  dtsunposen = 69,
  dtSunpochi = 70,
  dtSunpochiHen = 71,
  dtNitenkan = 72,
  dtSenZyouTen = 73,
  dtEnZyouTen = 74,
  dtpictureMove = 75,
  dtpictureKakudai = 76,
  dtpictureDel = 77,
  dtpicturezen = 78,
  dtpicturehai = 79,
  dtRenSunpo = 80,
  dthenkeizukei = 81,
  dtRenSunpokaku = 82,
  dtRenSunpoKei = 83,
  dtRenSunpoCyusin = 84,
  dtRenSunpoCyusin2 = 85,
  dtRenKetuMozi = 86,
  dtHaniCopyGai = 87,
  dtSennakanuki = 88,
  dtKiritorisakuzyo = 89,
  dtSenkotensetu = 90,
  dtiikatusin = 91,
  dtiikatuBubun = 92,
  dtiikatufugo = 93,
  dtiikatusunpo = 94,
  dtiikatusunpoten = 95,
  dttenk = 96,
  dthitsuru = 97,
  dtsencyuten = 98,
  dtkakutei = 99,
  dtSenzyouten2 = 100,
  dtFukuSenTanbu = 101,
  dtCopyTazuMen = 102,
  dtCopyZukei = 103,
  dtCopyHenkeiZukei = 104,
  dtCopyHenkeiZukei2 = 105,
  dtSupuLine = 106,
  dtsenbunkatupitch = 107,
  dtHachiTen = 108,
  dtSokuteiMen = 109,
  dtSokuteiMen2 = 110,
  dtSokuteiKeka = 111,
  dtkyokusen3ten = 112,
  dtMentori = 113,
  dtMentori2 = 114,
  dtSikichi = 115,
  dtSikichi2 = 116,
  dtSikichi3 = 117,
  dtSikichi4 = 118,
  dtYuka = 119,
  dtTateguHani = 120,
  dtKakudoSokutei = 121,
  dtSeSenTenEn = 122,
  dtSeSenEnEn = 123,
  dtEnSeSen3ten = 124,
  dtEnSeSen3tenN = 125,
  dtEnSeSen3sen = 126,
  dtSesentenSitei = 127,
  dtSesenKakuSitei = 128,
  dttakakukeikotei = 129,
  dttakakukeiFree = 130,
  dtsinko = 131,
  dtBuzaikotei = 132,
  dtBuzaikotei2 = 133,
  dtYazirusikotei = 134,
  dtzikukaku = 135,
  dtzikukaku2 = 136,
  dtGridkizyunTen = 137,
  dtZukeiHozon = 138,
  dtZukeiOpen = 139,
  dtGridKakudo = 140,
  dtsunpoHyozi = 141,
  dtzokuseihyozi = 142,
  dtFileTazumen = 143,
  dtHachiHyozi = 144,
  dtsensyuiro = 145,
  dtundo = 146,
  dtSunpokiri = 147,
  dtFukusenHaniSen = 148,
  dtHikidasisen = 149,
  dtend = 150,
  dtZokuseiRenHen = 151,
  dtHaniGaibu = 152,
  dttenGaibu = 153,
  dttenGaibuopt = 154,
  dtDsokutei = 155,
  dtDkeisan = 156,
  dttategu = 157,
  dtbuntoku = 158,
  dtmoziseiri = 159,
  dtSenkigo1 = 160,
  dtTenza = 161,
  dtHachiHani = 162,
};
inline constexpr int kCommandStates = 163;

// The state is one of the listed states.
inline bool StateIn(Sbuttontype s, std::initializer_list<Sbuttontype> states) {
  for (Sbuttontype t : states)
    if (s == t) return true;
  return false;
}

// What a command switch (TcadBox::SwitchCommand) keeps of the command that is running.
enum class Keep : uint8_t {
  // A fresh start: the running step's cancel steps run (they take its band and previews off the
  // screen), then the one reset clears highlights, prompt, copy buffer and in-flight records.
  Nothing,
  // The running command goes on in another of its own steps, or back in the step a temporary
  // state interrupted: nothing is cancelled, so its picks, records and previews stay.
  Everything,
  // As Nothing, except that no cancel step runs: what the running step drew stays as the screen
  // shows it (a drag gesture has already taken the step's band off).
  Screen,
  // The command goes back to an earlier step of its own and starts it again: the step is cancelled
  // as itself (its band, cut line, polygon points and selection go) in place of the running step,
  // whose cancel steps do not run; then the reset as Nothing.
  Command,
};

// The sub-step of a multi-click command.
enum _Bswitch : uint8_t { _off = 0, on1 = 1, on2 = 2, on3 = 3, on4 = 4, on10 = 5 };

// Button codes: L/R left/right, S* with Shift, C* with Ctrl, a* with Alt, Dbl both buttons; Move
// and Dbl also mark the two kinds of both-button drag in M_button.
enum _M_button : uint8_t {
  none = 0, Dbl = 1, L = 2, R = 3, Move = 4, MMidle = 5, SL = 6, SR = 7, CL = 8, CR = 9, aL = 10, aR = 11
};

// Flags of the shift code every press, move and release handler receives.
enum ShiftFlag : uint16_t {
  ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64
};
using TShiftState = uint16_t;  // a set of ShiftFlag bits

// The button a press or release concerns.
enum TMouseButton : uint8_t { mbLeft = 0, mbRight = 1, mbMiddle = 2 };

// The common press rule: a left press (alone, with Shift or Ctrl) gives L, a right one R; other
// codes keep the button.
inline _M_button CommonButtonOf(TShiftState shift, _M_button current) {
  switch (shift) {
    case ssLeft: case ssLeft | ssShift: case ssLeft | ssCtrl: return L;
    case ssRight: case ssRight | ssShift: case ssRight | ssCtrl: return R;
    default: return current;
  }
}

// One paper size in millimetres, landscape; the canvas's table has 15.
struct Rpapa {
  double w = 0;
  double h = 0;
};
using TRRpapa = std::array<Rpapa, 15>;

// The members of the selection and erase filter, in their order.
enum SyoukyoMember : int {
  SakMozi = 0, SakTen, SakSen, SakEn, SakNanameSen,
  SakLcol1 = 5,       // .. SakLcol10 = 14, line colours
  SakLStyle1 = 15,    // .. SakLStyle10 = 24, line types
  SakLMozi1 = 25,     // .. SakLMozi60 = 84, text styles
  SakLTen1 = 85,      // .. SakLTen10 = 94, point colours
  SakMoziMei = 95,
};
using TSyoukyoTyp = std::bitset<96>;  // the selection and erase filter

// Pen colour numbers col0..col10 as a set.
using _ColBan = std::bitset<11>;

// Two arrays of four points handed between point readers.
struct RHenpointdate {
  std::array<double, 4> Hpoint_x{};
  std::array<double, 4> Hpoint_y{};
};

// The parameter block of the running command, set by the open panel and read by the handlers.
struct RkoteiSun {
  double FukuSun = 0;  // offset distance
  int32_t Bunkatu = 0;  // division count
  Tpointdbl H_D1, H_D2, Box_bd;
  double H_kakudo = 0;  // read angle
  uint8_t kaku15_han = 0;
  QString MoziRetu, MoziRetu_a, MoziRetu2, MoziRetu3;  // texts of the text commands
  uint8_t y_t = 0;  // text direction
  int32_t Mozi_kazu = 0;
  TpointDblDbl M_HD;
  Rdata ZokuSeiData, hzuData1, hzuData2;  // attribute element and two reference elements
  uint8_t M_kiten = 0, P_kiten = 0, E_kiten = 0;  // base-point positions
  double En_henpei = 0, En_f_kaku = 0, En_e_kaku = 0, En_katamuki = 0, En_r = 0;  // circle values
  Tpointdbl Enc_za;  // circle centre
  TSyoukyoTyp SyoukyoTyp;
  int32_t HeikoEncyoku = 0, MHeikoEncyoku = 0;
  double b_x = 0, b_y = 0;  // scale pair
  uint8_t KakikomiLay = 0;
  double Fm_x = 0, Fm_y = 0, FmP_x = 0;
  double Wsen_Kan1 = 0, Wsen_kan2 = 0;  // double-line spacings
  uint8_t Spo_strNo = 0, Spo_SenNo = 0, Spo_TenNo = 0, TateyokoHi = 0;
  uint8_t MozizokuHenNo = 0, SenColzokuHenNo = 0, SentypzokuHenNo = 0, TenColzokuHenNo = 0;
  uint8_t MoziZokuseiKitenNo = 0;
  int32_t RenzokuSen = 0;
  double BunPitch = 0;
  uint8_t Bunika_izyo = 0, Bun_typ = 0;
  uint16_t Bunkazu = 0;
  double SyusokuHiritu = 0;
  uint8_t SokuteiType = 0;
  std::array<uint8_t, 3> TaniStyle{}, Tanikazu{};  // measurement units and digits
  uint8_t TaniMarume = 0;
  Tpointdbl Skiten_za;
  uint8_t Skiten_typ = 0, MentoriType = 0;
  double MentoriSunpo = 0;  // chamfer size
  uint8_t YukaMenType = 0;
  double EnSets_r = 0;
  uint8_t TakakuType = 0;
  double SH = 0, SB = 0, Stw = 0, Stf = 0, sr = 0, sr2 = 0;  // member section sizes
  uint8_t Buzaityp = 0, Buzaiichi = 0, Buzaisyu = 0, Buzaihyozityp = 0;
  uint8_t Mozi_Waku = 0, Mozi_Waku_syu = 0;
  double Mozi_LR = 0, Mozi_DP = 0, Mozi_enr = 0;
  double Zikukaku = 0;  // axis angle
  uint8_t BoxKiten_ichi = 0;
  double ofs_x = 0, ofs_y = 0;  // command offset of read points
  double Grd_x = 0, Grd_y = 0, Grd_kx = 0, Grd_ky = 0, Grd_Kakudo = 0;  // grid
  uint8_t SpBeze_type = 0;
  double Hyoukankaku = 0, Su_kankaku = 0, Su_kankaku1 = 0;
  uint8_t UrakesiSenTyp = 0;  // the line type of the elements the hidden-line operations take
  bool UrakesiRyoutan = false;  // a line with both ends behind the figure is deleted by the cut
  uint8_t Ebunkatu_Typ = 0, zoku_kobeR = 0;
  bool Hatch_sun = false;
  int32_t Ren_kazu = 0;
  double bzure_x = 0, bzure_y = 0, tentoen_r = 0, tentoen_henpei = 0, pri_kakudo = 0;
  uint8_t renbox = 0, Henzu_kaisu = 0;
  bool henzuura_Han = false;
  uint8_t Henzu_sendel = 0;
  double zuzure_x = 0, zuzure_y = 0, tanido_kaku = 0;
  uint8_t tanido_index = 0;
  bool SenKaku_Han = false, Pen_colsyu = false, damy = false;
  uint8_t menseki_typ = 0, kiten_no = 0;
  bool fukusen_zusun = false;  // parallel-line distance given in drawing size
  // The panel taking a shape's base point also offers the clipboard (the parametric text): the
  // prompt names only the buttons the panel shows.
  bool ZukeiClipHan = false;
};

}  // namespace kelvo
