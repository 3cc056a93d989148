// The handler table's rows: which named press, move, release and cancel handler serves each state,
// the registration of handlers by those names, and the dump of the table.
#include "canvas/handler_table.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

namespace kelvo {
namespace {

// The grouped cancel steps and the single ones, as lists of step names.
constexpr CancelSpec kNoCancel{};
// Cancel runs the step names from left to right, so the order inside the braces is the order of
// execution: KiritoriSenErase, then dtSupuLine_Esc, then Hani_Esc. The first string is only the
// label that Dump prints; it is never looked up as a step.
constexpr CancelSpec kRangeCancel{"range cancel", {"KiritoriSenErase", "dtSupuLine_Esc", "Hani_Esc"}, false};
// Hani_Esc also ends the range cancel. Steps are found by name when they run, so one registration
// of Hani_Esc serves both groups, and replacing it changes the cancel of every state that uses
// either one.
constexpr CancelSpec kCopyBufferCancel{"copy-buffer cancel", {"dtCopyFree_Esc", "Hani_Esc"}, false};
// A group with fewer names than the step array holds leaves the other entries null. Cancel skips
// those, and RegisterCancelStep never matches them.
constexpr CancelSpec kCircleCancel{"circle cancel", {"dtEnFree_Esc", "dtkyokusen3ten_Esc"}, false};
// RenSunpo_Zikou is also listed in kOperationNames, but cancel steps and operations are kept in
// separate stores. A module that wants both has to register the name twice, once through
// RegisterCancelStep and once through RegisterOperation.
constexpr CancelSpec kDimensionObjectCancel{"dimension-object cancel", {"RenSunpo_Zikou", "dtRenSunpo_Esc"}, false};
// The hatch object and its settings survive the cancel while FhatchHozi is on.
constexpr CancelSpec kHatchCancel{"Hachiten_esc unless FhatchHozi", {"Hachiten_esc"}, true};
// Builds a cancel with a single step, whose name doubles as the label in the dump. Only the
// pointer is stored and later copied into the table, so the argument has to be a string that lives
// as long as the program, such as a literal.
constexpr CancelSpec Step(const char* name) { return CancelSpec{name, {name}, false}; }

// One line of the constant table below. It holds names only; the constructor copies them into
// rows_, and the functions arrive later through the Register calls. Several rows may carry the
// same handler name, which is how states share one handler.
struct RowSpec {
  // Selects the slot in rows_ that the constructor fills, so the order of the lines in kRows has
  // no effect. If a state were listed twice, the later line would replace the earlier one.
  Sbuttontype state;
  // A null in any of the three name columns means that the event has no handler in this state. No
  // registration can match a null, so the slot stays empty and the call does nothing. dtNo, for
  // example, reacts to moves only.
  const char* press;
  const char* move;
  const char* release;
  // Independent of the three mouse columns: dtHaniDel has no mouse handler at all and still runs
  // the whole range cancel.
  CancelSpec cancel;
};

// The states that have handlers; every other state gets no call in any of the four switches.
constexpr RowSpec kRows[] = {
    {dtDraf, "dtDraf_MouseDown", "dtDraf_MouseMove", "dtDraf_MouseUp", kNoCancel},
    {dtSen, "dtSen_MouseDown", "dtSen_MouseMove", "dtSen_MouseUp", Step("dtSen_Esc")},
    {dtSenDel, "dtSenDel_MouseDown", "dtSenDel_MouseMove", "dtSenDel_MouseUp", Step("dtSenDel_Esc")},
    {dtHani, "dtHani_MouseDown", "dtHani_MouseMove", "dtHani_MouseUp", kRangeCancel},
    {dtHanisunpo, "dtHani_MouseDown", "dtHani_MouseMove", "dtHani_MouseUp", kRangeCancel},
    {dtHanipg, "dtHanipg_MouseDown", "dtHanipg_MouseMove", "dtHanipg_MouseUp", kRangeCancel},
    {dtHanipgc, "dtHanipg_MouseDown", "dtHanipg_MouseMove", "dtHanipg_MouseUp", kRangeCancel},
    {dthanipgm, "dtHanipg_MouseDown", "dtHanipg_MouseMove", "dtHanipg_MouseUp", kRangeCancel},
    {dtHaniDel, nullptr, nullptr, nullptr, kRangeCancel},
    {dtDraggu, "dtDraggu_MouseDown", "dtDraggu_MouseMove", "dtDraggu_MouseUp", Step("dtDraggu_Esc")},
    {dtHaniCopy, "dtHani_MouseDown", "dtHani_MouseMove", "dtHani_MouseUp", kRangeCancel},
    {dtHaniMove, "dtHani_MouseDown", "dtHani_MouseMove", "dtHani_MouseUp", kRangeCancel},
    {dtBoxSen, "dtBoxSen_MouseDown", "dtBoxSen_MouseMove", "dtBoxSen_MouseUp", Step("dtBoxSen_Esc")},
    {dtCopyFree, "dtCopyFree_MouseDown", "dtCopyFree_MouseMove", "dtCopyFree_MouseUp", kCopyBufferCancel},
    {dtIdoFree, "dtCopyFree_MouseDown", "dtCopyFree_MouseMove", "dtCopyFree_MouseUp", kCopyBufferCancel},
    {dtBoxsunpo, "dtBoxsunpo_MouseDown", "dtBoxsunpo_MouseMove", "dtBoxsunpo_MouseUp", Step("dtBoxSen_Esc")},
    {dtDrafRen, "dtDrafRen_MouseDown", "dtDrafRen_MouseMove", "dtDrafRen_MouseUp", Step("dtDrafRen_Esc")},
    {dtDrafRenbox, "dtDrafRen_MouseDown", "dtDrafRen_MouseMove", "dtDrafRen_MouseUp", Step("dtDrafRen_Esc")},
    {dtBox, "dtBox_MouseDown", "dtBox_MouseMove", "dtBox_MouseUp", kNoCancel},
    {dtprintsen, "dtprintsen_MouseDown", "dtprintsen_MouseMove", "dtprintsen_MouseUp", Step("dtprintsen_Esc")},
    {dtMozi, "dtMozi_MouseDown", "dtMozi_MouseMove", "dtMozi_MouseUp", Step("dtMozi_Esc")},
    {dtMozi_caption, "dtMozi_MouseDown", "dtMozi_MouseMove", "dtMozi_MouseUp", Step("dtMozi_Esc")},
    {dtMoziDel, "dtMoziDel_MouseDown", "dtMoziDel_MouseMove", "dtMoziDel_MouseUp", kNoCancel},
    {dtnanbering, "dtnanbering_MouseDown", "dtnanbering_MouseMove", "dtnanbering_MouseUp", kNoCancel},
    {dtFukusen, "dtFukusen_MouseDown", "dtFukusen_MouseMove", "dtFukusen_MouseUp", Step("Fukusen_esc")},
    {dtFukuen, "dtFukuen_MouseDown", "dtFukuen_MouseMove", "dtFukuen_MouseUp", Step("dtFukuen_Esc")},
    {dtSenSinsyuku, "dtSenSinsyuku_MouseDown", "dtSenSinsyuku_MouseMove", "dtSenSinsyuku_MouseUp", kNoCancel},
    {dttreming, "dttreming_MouseDown", "dttreming_MouseMove", "dttreming_MouseUp", kNoCancel},
    {dtHaniGai, "dtHaniGai_MouseDown", "dtHaniGai_MouseMove", "dtHaniGai_MouseUp", kRangeCancel},
    {dtzokusei, "dtzokusei_MouseDown", "dtzokusei_MouseMove", "dtzokusei_MouseUp", kNoCancel},
    {dtMoziyomu, "dtzokusei_MouseDown", "dtzokusei_MouseMove", "dtzokusei_MouseUp", kNoCancel},
    {dtMoziyomu2, "dtzokusei_MouseDown", "dtzokusei_MouseMove", "dtzokusei_MouseUp", kNoCancel},
    {dtZokuseiHen, "dtzokusei_MouseDown", "dtzokusei_MouseMove", "dtzokusei_MouseUp", kNoCancel},
    {dtIdoHanten, "dtIdoHanten_MouseDown", "dtIdoHanten_MouseMove", "dtIdoHanten_MouseUp", kNoCancel},
    {dtSenkankaku, "dtSenkankaku_MouseDown", "dtSenkankaku_MouseMove", "dtSenkankaku_MouseUp", kNoCancel},
    {dtCopyHanten, "dtIdoHanten_MouseDown", "dtIdoHanten_MouseMove", "dtIdoHanten_MouseUp", kNoCancel},
    {dtSencyusin, "dtSencyusin_MouseDown", "dtSencyusin_MouseMove", "dtSencyusin_MouseUp", kNoCancel},
    {dtSencyusin2, "dtSencyusin2_MouseDown", "dtSencyusin2_MouseMove", "dtSencyusin2_MouseUp", kNoCancel},
    {dtHaniParamet, "dtHani_MouseDown", "dtHani_MouseMove", "dtHani_MouseUp", kRangeCancel},
    {dtEnKotei, "dtEnKotei_MouseDown", "dtEnKotei_MouseMove", "dtEnKotei_MouseUp", kCircleCancel},
    {dtEnkoKotei, "dtEnkoKotei_MouseDown", "dtEnkoKotei_MouseMove", "dtEnkoKotei_MouseUp", kCircleCancel},
    {dtwsen, "dtwsen_MouseDown", "dtwsen_MouseMove", "dtwsen_MouseUp", Step("dtwsen_Esc")},
    {dtKiritoriHani, "dtKiritoriHani_MouseDown", "dtKiritoriHani_MouseMove", "dtKiritoriHani_MouseUp", kRangeCancel},
    {dtcopyMenseki, "dtcopyMenseki_MouseDown", "dtcopyMenseki_MouseMove", "dtcopyMenseki_MouseUp", kCopyBufferCancel},
    {dtHachitenHen, "dtHachiTen_MouseDown", "dtHachi2ten_MouseMove", nullptr, kNoCancel},
    {dtEnFree, "dtEnFree_MouseDown", "dtEnFree_MouseMove", "dtEnFree_MouseUp", kCircleCancel},
    {dtEnko, "dtEnko_MouseDown", "dtEnko_MouseMove", "dtEnko_MouseUp", kCircleCancel},
    {dtEn3ten, "dtEn3ten_MouseDown", "dtEn3ten_MouseMove", "dtEn3ten_MouseUp", kCircleCancel},
    {dthanEn, "dthanEn_MouseDown", "dthanEn_MouseMove", "dthanEn_MouseUp", kCircleCancel},
    {dtNo, nullptr, "dtNo_MouseMove", nullptr, kNoCancel},
    {dtkakudo, "dtkakudo_MouseDown", "dtkakudo_MouseMove", "dtkakudo_MouseUp", kNoCancel},
    {dtHachi2ten, "dtHachi2ten_MouseDown", "dtHachi2ten_MouseMove", "dtHachi2ten_MouseUp", kHatchCancel},
    {dtsenbunkatu, "dtsenbunkatu_MouseDown", "dtsenbunkatu_MouseMove", "dtsenbunkatu_MouseUp", kNoCancel},
    {dtsunposen, "dtsunposen_MouseDown", "dtsunposen_MouseMove", "dtsunposen_MouseUp", Step("dtsunposen_Esc")},
    {dtSunpochi, "dtSunpochi_MouseDown", "dtSunpochi_MouseMove", "dtSunpochi_MouseUp", kNoCancel},
    {dtSunpochiHen, "dtSunpochiHen_MouseDown", "dtSunpochiHen_MouseMove", "dtSunpochiHen_MouseUp", kNoCancel},
    {dtNitenkan, "dtNitenkan_MouseDown", "dtNitenkan_MouseMove", "dtNitenkan_MouseUp", kNoCancel},
    {dtSenZyouTen, "dtSenZyouTen_MouseDown", "dtSenZyouTen_MouseMove", "dtSenZyouTen_MouseUp", kNoCancel},
    {dtEnZyouTen, "dtEnZyouTen_MouseDown", "dtEnZyouTen_MouseMove", "dtEnZyouTen_MouseUp", kNoCancel},
    {dtpictureMove, "dtpictureMove_MouseDown", "dtpictureMove_MouseMove", "dtpictureMove_MouseUp", kNoCancel},
    {dtpictureKakudai, "dtpictureKakudai_MouseDown", "dtpictureKakudai_MouseMove", "dtpictureKakudai_MouseUp", kNoCancel},
    {dtpictureDel, "dtpictureDel_MouseDown", "dtpictureDel_MouseMove", "dtpictureDel_MouseUp", kNoCancel},
    {dtpicturezen, "dtpictureDel_MouseDown", "dtpictureDel_MouseMove", "dtpictureDel_MouseUp", kNoCancel},
    {dtpicturehai, "dtpictureDel_MouseDown", "dtpictureDel_MouseMove", "dtpictureDel_MouseUp", kNoCancel},
    {dtRenSunpo, "dtRenSunpo_MouseDown", "dtRenSunpo_MouseMove", "dtRenSunpo_MouseUp", kDimensionObjectCancel},
    {dthenkeizukei, "dthenkeizukei_MouseDown", "dthenkeizukei_MouseMove", "dthenkeizukei_MouseUp", Step("dtSupuLine_Esc")},
    {dtRenSunpokaku, "dtRenSunpokaku_MouseDown", "dtRenSunpokaku_MouseMove", "dtRenSunpokaku_MouseUp", kDimensionObjectCancel},
    {dtRenSunpoKei, "dtRenSunpoKei_MouseDown", "dtRenSunpoKei_MouseMove", "dtRenSunpoKei_MouseUp", kDimensionObjectCancel},
    {dtRenSunpoCyusin, "dtRenSunpoCyusin_MouseDown", "dtRenSunpoCyusin_MouseMove", "dtRenSunpoCyusin_MouseUp", kDimensionObjectCancel},
    {dtRenSunpoCyusin2, "dtRenSunpoCyusin2_MouseDown", "dtRenSunpoCyusin2_MouseMove", "dtRenSunpoCyusin2_MouseUp", kDimensionObjectCancel},
    {dtRenKetuMozi, "dtRenKetuMozi_MouseDown", "dtRenKetuMozi_MouseMove", "dtRenKetuMozi_MouseUp", kDimensionObjectCancel},
    {dtHaniCopyGai, "dtHaniGai_MouseDown", "dtHaniGai_MouseMove", "dtHaniGai_MouseUp", kRangeCancel},
    {dtSennakanuki, "dtSennakanuki_MouseDown", "dtSennakanuki_MouseMove", "dtSennakanuki_MouseUp", kNoCancel},
    {dtKiritorisakuzyo, "dtKiritoriHani_MouseDown", "dtKiritoriHani_MouseMove", "dtKiritoriHani_MouseUp", kRangeCancel},
    {dtSenkotensetu, "dtSenkotensetu_MouseDown", "dtSenkotensetu_MouseMove", "dtSenkotensetu_MouseUp", Step("dtSenkotensetu_Esc")},
    {dtiikatusin, "dtiikatusin_MouseDown", "dtiikatusin_MouseMove", "dtiikatusin_MouseUp", Step("dtiikatusin_Esc")},
    {dtiikatuBubun, "dtiikatuBubun_MouseDown", "dtiikatuBubun_MouseMove", "dtiikatuBubun_MouseUp", Step("dtiikatusin_Esc")},
    {dtiikatufugo, "dtiikatufugo_MouseDown", "dtiikatufugo_MouseMove", "dtiikatufugo_MouseUp", Step("dtiikatusin_Esc")},
    {dtiikatusunpo, "dtiikatusunpo_MouseDown", "dtiikatusunpo_MouseMove", "dtiikatusunpo_MouseUp", Step("dtiikatusin_Esc")},
    {dtiikatusunpoten, "dtiikatusunpoten_MouseDown", "dtiikatusunpoten_MouseMove", "dtiikatusunpoten_MouseUp", Step("dtiikatusunpoten_Esc")},
    {dttenk, "dttenk_MouseDown", "dttenk_MouseMove", "dttenk_MouseUp", kNoCancel},
    {dtkakutei, nullptr, "dtNo_MouseMove", nullptr, kCopyBufferCancel},
    {dtFukuSenTanbu, "dtFukuSenTanbu_MouseDown", "dtFukuSenTanbu_MouseMove", "dtFukuSenTanbu_MouseUp", Step("Fukusen_esc")},
    {dtCopyTazuMen, "dtcopyMenseki_MouseDown", "dtcopyMenseki_MouseMove", "dtcopyMenseki_MouseUp", kCopyBufferCancel},
    {dtCopyZukei, "dtcopyMenseki_MouseDown", "dtcopyMenseki_MouseMove", "dtcopyMenseki_MouseUp", kCopyBufferCancel},
    {dtCopyHenkeiZukei, "dtCopyHenkeiZukei_MouseDown", "dtCopyHenkeiZukei_MouseMove", "dtCopyHenkeiZukei_MouseUp", kCopyBufferCancel},
    {dtCopyHenkeiZukei2, "dtCopyHenkeiZukei2_MouseDown", "dtCopyHenkeiZukei2_MouseMove", "dtCopyHenkeiZukei2_MouseUp", Step("dtCopyHenkeiZukei2_Esc")},
    {dtSupuLine, "dtSupuLine_MouseDown", "dtSupuLine_MouseMove", "dtSupuLine_MouseUp", Step("dtSupuLine_Esc")},
    {dtsenbunkatupitch, "dtsenbunkatupitch_MouseDown", "dtsenbunkatupitch_MouseMove", "dtsenbunkatupitch_MouseUp", kNoCancel},
    {dtHachiTen, "dtHachiTen_MouseDown", "dtHachiTen_MouseMove", "dtHachiTen_MouseUp", kHatchCancel},
    {dtSokuteiMen, "dtSokuteiMen_MouseDown", "dtSokuteiMen_MouseMove", "dtSokuteiMen_MouseUp", Step("SokuteiMen_esc")},
    {dtSokuteiKeka, "dtSokuteiKeka_MouseDown", "dtSokuteiKeka_MouseMove", "dtSokuteiKeka_MouseUp", kNoCancel},
    {dtkyokusen3ten, "dtkyokusen3ten_MouseDown", "dtkyokusen3ten_MouseMove", "dtkyokusen3ten_MouseUp", kCircleCancel},
    {dtMentori, "dtMentori_MouseDown", "dtMentori_MouseMove", "dtMentori_MouseUp", kNoCancel},
    {dtMentori2, "dtMentori_MouseDown", "dtMentori_MouseMove", "dtMentori_MouseUp", kNoCancel},
    {dtSikichi, "dtSikichi_MouseDown", "dtSikichi_MouseMove", "dtSikichi_MouseUp", Step("SikichiMen_esc")},
    {dtSikichi2, "dtSikichi_MouseDown", "dtSikichi_MouseMove", "dtSikichi_MouseUp", Step("SikichiMen_esc")},
    {dtSikichi3, "dtSikichi_MouseDown", "dtSikichi_MouseMove", "dtSikichi_MouseUp", Step("SikichiMen_esc")},
    {dtSikichi4, "dtSikichi4_MouseDown", "dtSikichi4_MouseMove", "dtSikichi4_MouseUp", Step("SikichiMen_esc")},
    {dtYuka, "dtYuka_MouseDown", "dtYuka_MouseMove", "dtYuka_MouseUp", Step("dtYuka_Esc")},
    {dtTateguHani, "dtTateguHani_MouseDown", "dtTateguHani_MouseMove", "dtTateguHani_MouseUp", Step("dtTateguHani_Esc")},
    {dtKakudoSokutei, "dtKakudoSokutei_MouseDown", "dtKakudoSokutei_MouseMove", "dtKakudoSokutei_MouseUp", kCircleCancel},
    {dtSeSenTenEn, "dtSeSenTenEn_MouseDown", "dtSeSenTenEn_MouseMove", "dtSeSenTenEn_MouseUp", kNoCancel},
    {dtSeSenEnEn, "dtSeSenEnEn_MouseDown", "dtSeSenEnEn_MouseMove", "dtSeSenEnEn_MouseUp", kNoCancel},
    {dtEnSeSen3ten, "dtEnSeSen3ten_MouseDown", "dtEnSeSen3ten_MouseMove", "dtEnSeSen3ten_MouseUp", kCircleCancel},
    {dtEnSeSen3tenN, "dtEnSeSen3tenN_MouseDown", "dtEnSeSen3tenN_MouseMove", "dtEnSeSen3tenN_MouseUp", kCircleCancel},
    {dtEnSeSen3sen, "dtEnSeSen3sen_MouseDown", "dtEnSeSen3sen_MouseMove", "dtEnSeSen3sen_MouseUp", kCircleCancel},
    {dtSesentenSitei, "dtSesentenSitei_MouseDown", "dtSesentenSitei_MouseMove", "dtSesentenSitei_MouseUp", Step("dtSesentenSitei_Esc")},
    {dtSesenKakuSitei, "dtSesenKakuSitei_MouseDown", "dtSesenKakuSitei_MouseMove", "dtSesenKakuSitei_MouseUp", Step("dtSesentenSitei_Esc")},
    {dttakakukeikotei, "dttakakukeikotei_MouseDown", "dttakakukeikotei_MouseMove", "dttakakukeikotei_MouseUp", Step("dttakakukeikotei_Esc")},
    {dttakakukeiFree, "dttakakukeiFree_MouseDown", "dttakakukeiFree_MouseMove", "dttakakukeiFree_MouseUp", Step("dttakakukeikotei_Esc")},
    {dtsinko, "dtsinko_MouseDown", "dtsinko_MouseMove", "dtsinko_MouseUp", Step("dtwsen_Esc")},
    {dtBuzaikotei, "dtBuzaikotei_MouseDown", "dtBuzaikotei_MouseMove", "dtBuzaikotei_MouseUp", Step("dttakakukeikotei_Esc")},
    {dtBuzaikotei2, "dtBuzaikotei_MouseDown", "dtBuzaikotei_MouseMove", "dtBuzaikotei_MouseUp", Step("dttakakukeikotei_Esc")},
    {dtYazirusikotei, "dtYazirusikotei_MouseDown", "dtYazirusikotei_MouseMove", "dtYazirusikotei_MouseUp", Step("dttakakukeikotei_Esc")},
    {dtzikukaku, "dtzokusei_MouseDown", "dtzokusei_MouseMove", "dtzokusei_MouseUp", kNoCancel},
    {dtzikukaku2, "dtzokusei_MouseDown", "dtzokusei_MouseMove", "dtzokusei_MouseUp", kNoCancel},
    {dtGridkizyunTen, "dtGridkizyunTen_MouseDown", "dtGridkizyunTen_MouseMove", "dtGridkizyunTen_MouseUp", kNoCancel},
    {dtZukeiHozon, "dtZukeiHozon_MouseDown", "dtZukeiHozon_MouseMove", "dtZukeiHozon_MouseUp", kCopyBufferCancel},
    {dtGridKakudo, "dtGridkizyunTen_MouseDown", "dtGridkizyunTen_MouseMove", "dtGridkizyunTen_MouseUp", kNoCancel},
    {dtFukusenHaniSen, "dtFukusenHaniSen_MouseDown", "dtFukusenHaniSen_MouseMove", "dtFukusenHaniSen_MouseUp", kDimensionObjectCancel},
    {dtZokuseiRenHen, "dtZokuseiRenHen_MouseDown", "dtZokuseiRenHen_MouseMove", "dtZokuseiRenHen_MouseUp", kNoCancel},
    {dtHaniGaibu, "dtHani_MouseDown", "dtHani_MouseMove", "dtHani_MouseUp", kRangeCancel},
    {dttenGaibu, "ExternalPickDown", "ExternalPickMove", "ExternalPickUp", Step("ExternalPickEsc")},
    {dttenGaibuopt, "ExternalPickDown", "ExternalPickMove", "ExternalPickUp", Step("ExternalPickEsc")},
    {dtSenkigo1, "dtSenkigo1_MouseDown", "dtSenkigo1_MouseMove", "dtSenkigo1_MouseUp", Step("dttakakukeikotei_Esc")},
    {dtTenza, "dttenk_MouseDown", "dttenk_MouseMove", "dttenk_MouseUp", kNoCancel},
    {dtHachiHani, "dtHani_MouseDown", "dtHani_MouseMove", "dtHani_MouseUp", kRangeCancel},
};

// The position in this list must equal the numeric value of the state in Sbuttontype.
// Registrations by state name store their row at the position found here, while the lookups index
// the same arrays with the enum value, so an entry inserted or moved on one side only would attach
// rows to the wrong states.
constexpr const char* kStateNames[kCommandStates] = {
    "dtDraf",
    "dtSen",
    "dtSenDel",
    "dtHani",
    "dtHanisunpo",
    "dtHanipg",
    "dtHanipgc",
    "dthanipgm",
    "dtHaniDel",
    "dtAllDel",
    "dtDraggu",
    "dtHaniCopy",
    "dtHaniMove",
    "dtZiyu",
    "dtBoxSen",
    "dtCopyFree",
    "dtIdoFree",
    "dtIdoFree2",
    "dtBoxsunpo",
    "dtDrafRen",
    "dtDrafRenbox",
    "dtBox",
    "dtSikaku2",
    "dtSikaku3",
    "dtprintsen",
    "dtMozi",
    "dtMozi_caption",
    "dtMoziDel",
    "dtCopy2",
    "dtnanbering",
    "dtTen",
    "dtFukusen",
    "dtFukusenten",
    "dtFukuen",
    "dtSenSinsyuku",
    "dttreming",
    "dtHaniGai",
    "dtStr",
    "dtStr2",
    "dtzokusei",
    "dtMoziyomu",
    "dtMoziyomu2",
    "dtZokuseiHen",
    "dtIdoHanten",
    "dtSenkankaku",
    "dtEnhitsuru",
    "dtEnhitsuru2",
    "dtCopy",
    "dtCopyHanten",
    "dtSencyusin",
    "dtSencyusin2",
    "dtHaniParamet",
    "dtMove",
    "dtEnKotei",
    "dtEnkoKotei",
    "dtwsen",
    "dtKiritoriHani",
    "dtcopyMenseki",
    "dtHachitenHen",
    "dtEnFree",
    "dtEnSun",
    "dtEnko",
    "dtEn3ten",
    "dthanEn",
    "dtNo",
    "dtkakudo",
    "dtHachiten2",
    "dtHachi2ten",
    "dtsenbunkatu",
    "dtsunposen",
    "dtSunpochi",
    "dtSunpochiHen",
    "dtNitenkan",
    "dtSenZyouTen",
    "dtEnZyouTen",
    "dtpictureMove",
    "dtpictureKakudai",
    "dtpictureDel",
    "dtpicturezen",
    "dtpicturehai",
    "dtRenSunpo",
    "dthenkeizukei",
    "dtRenSunpokaku",
    "dtRenSunpoKei",
    "dtRenSunpoCyusin",
    "dtRenSunpoCyusin2",
    "dtRenKetuMozi",
    "dtHaniCopyGai",
    "dtSennakanuki",
    "dtKiritorisakuzyo",
    "dtSenkotensetu",
    "dtiikatusin",
    "dtiikatuBubun",
    "dtiikatufugo",
    "dtiikatusunpo",
    "dtiikatusunpoten",
    "dttenk",
    "dthitsuru",
    "dtsencyuten",
    "dtkakutei",
    "dtSenzyouten2",
    "dtFukuSenTanbu",
    "dtCopyTazuMen",
    "dtCopyZukei",
    "dtCopyHenkeiZukei",
    "dtCopyHenkeiZukei2",
    "dtSupuLine",
    "dtsenbunkatupitch",
    "dtHachiTen",
    "dtSokuteiMen",
    "dtSokuteiMen2",
    "dtSokuteiKeka",
    "dtkyokusen3ten",
    "dtMentori",
    "dtMentori2",
    "dtSikichi",
    "dtSikichi2",
    "dtSikichi3",
    "dtSikichi4",
    "dtYuka",
    "dtTateguHani",
    "dtKakudoSokutei",
    "dtSeSenTenEn",
    "dtSeSenEnEn",
    "dtEnSeSen3ten",
    "dtEnSeSen3tenN",
    "dtEnSeSen3sen",
    "dtSesentenSitei",
    "dtSesenKakuSitei",
    "dttakakukeikotei",
    "dttakakukeiFree",
    "dtsinko",
    "dtBuzaikotei",
    "dtBuzaikotei2",
    "dtYazirusikotei",
    "dtzikukaku",
    "dtzikukaku2",
    "dtGridkizyunTen",
    "dtZukeiHozon",
    "dtZukeiOpen",
    "dtGridKakudo",
    "dtsunpoHyozi",
    "dtzokuseihyozi",
    "dtFileTazumen",
    "dtHachiHyozi",
    "dtsensyuiro",
    "dtundo",
    "dtSunpokiri",
    "dtFukusenHaniSen",
    "dtHikidasisen",
    "dtend",
    "dtZokuseiRenHen",
    "dtHaniGaibu",
    "dttenGaibu",
    "dttenGaibuopt",
    "dtDsokutei",
    "dtDkeisan",
    "dttategu",
    "dtbuntoku",
    "dtmoziseiri",
    "dtSenkigo1",
    "dtTenza",
    "dtHachiHani"
};

// The null test comes first because comparing a string_view with a null char pointer is undefined
// behaviour, and both empty name columns and unused cancel steps are null.
bool Same(const char* a, std::string_view b) { return a != nullptr && b == a; }

}  // namespace

// Takes an int rather than the enum so that any number can be asked about; the range test on both
// sides keeps a negative or too large value from reaching the array.
const char* StateName(int state) {
  return state >= 0 && state < kCommandStates ? kStateNames[state] : "";
}

// The reverse of StateName: a linear search for an exact, case-sensitive match. "dtHani" gives 3,
// its position in the list, and "dthanipgm" is found while "dtHanipgm" gives -1.
int StateOfName(std::string_view name) {
  // The pointer is tested before the comparison because an initializer with fewer strings than
  // kCommandStates would leave null entries at the end of the array.
  for (int s = 0; s < kCommandStates; ++s)
    if (kStateNames[s] && name == kStateNames[s]) return s;
  return -1;
}

namespace {

// A registration that names nothing in the table is a programming error (a misspelt state or
// handler name would leave the command silently dead): a debug build stops there with the name;
// a release build passes `known` on, so the registration returns false.
bool Checked(bool known, std::string_view name, const char* what, const char* kind) {
  // A known name passes straight through, so callers can wrap their result in this check without
  // any cost in output.
  if (!known) {
#ifndef NDEBUG
    // A string_view need not end in a zero byte, so the length is passed through the precision of
    // %.*s, which expects an int.
    std::fprintf(stderr, "%s for an unknown %s \"%.*s\"\n", what, kind, static_cast<int>(name.size()), name.data());
    std::abort();
#endif
  }
  // In a debug build this line is reached with true only, since the branch above has aborted
  // otherwise. Release callers must look at the result, because nothing is printed for them.
  return known;
}

// The state a row registration names, -1 (after the check) for a name that is no state.
int RowState(std::string_view state, const char* what) {
  const int s = StateOfName(state);
  // The result of the check is not needed here: s already holds -1 for an unknown name, and the
  // caller tests for that.
  Checked(s >= 0, state, what, "state");
  return s;
}

// Shared body of the registrations that keep one row per state. A second registration for the same
// state replaces the first without notice, so the last one wins; RegisterRedraw does not use this
// function because it refuses a second row. Row must be movable and, for RowOf, testable as a
// bool.
template <class Row>
bool BindRow(std::array<Row, kCommandStates>& rows, std::string_view state, Row row, const char* what) {
  const int s = RowState(state, what);
  // Reached in a release build only, as RowState aborts a debug build on an unknown name. It must
  // come before the cast below, which would turn -1 into a huge index.
  if (s < 0) return false;
  rows[static_cast<size_t>(s)] = std::move(row);
  return true;
}

// Shared lookup for the per-state rows. It returns null both for a state outside the table and for
// a row that tests false, so callers need one null check for "nothing registered". The pointer
// leads into the table itself: a later registration for that state changes the row behind it.
template <class Row>
const Row* RowOf(const std::array<Row, kCommandStates>& rows, Sbuttontype state) {
  if (state >= kCommandStates) return nullptr;
  const Row& row = rows[state];
  // A registered row that is itself empty counts as not registered, so binding an empty row
  // switches a state's entry off again.
  return row ? &row : nullptr;
}

}  // namespace

// This and the next three registrations differ only in the array they fill and the wording of the
// debug message. Each returns false, and changes nothing, when the state name is unknown.
bool HandlerTable::RegisterHandBack(std::string_view state, HandBackRow row) {
  return BindRow(handBacks_, state, std::move(row), "hand-back row");
}
bool HandlerTable::RegisterGivenPoint(std::string_view state, GivenPointRow row) {
  return BindRow(givenPoints_, state, std::move(row), "given-point row");
}
bool HandlerTable::RegisterGestureOffer(std::string_view state, GestureOfferRow row) {
  return BindRow(gestureOffers_, state, std::move(row), "gesture offer row");
}
// Keyed by the state passed as target, so GestureExecuteOf has to be asked with that same state to
// find the row.
bool HandlerTable::RegisterGestureExecute(std::string_view target, GestureExecuteRow row) {
  return BindRow(gestureExecutes_, target, std::move(row), "gesture row");
}

// The lookups below never check that a module has registered anything. Null is a normal answer,
// and the caller must test for it before using the row.
const HandBackRow* HandlerTable::HandBackOf(Sbuttontype state) const { return RowOf(handBacks_, state); }
const GivenPointRow* HandlerTable::GivenPointOf(Sbuttontype state) const { return RowOf(givenPoints_, state); }
const GestureOfferRow* HandlerTable::GestureOfferOf(Sbuttontype state) const { return RowOf(gestureOffers_, state); }
const GestureExecuteRow* HandlerTable::GestureExecuteOf(Sbuttontype target) const {
  return RowOf(gestureExecutes_, target);
}

// Unlike the rows bound through BindRow, a state may have one redraw row only. The first row stays
// in force, and a second one stops a debug build or returns false in a release build.
bool HandlerTable::RegisterRedraw(std::string_view state, RedrawRow row) {
  const int s = RowState(state, "redraw row");
  if (s < 0) return false;
  RedrawRow& slot = redraws_[static_cast<size_t>(s)];
  // Tests the stored row, not whether a registration took place: an earlier row that tests false
  // leaves the slot free for another.
  if (slot) {
#ifndef NDEBUG
    std::fprintf(stderr, "a second redraw row for state \"%.*s\"\n", static_cast<int>(state.size()), state.data());
    std::abort();
#endif
    // Returning before the assignment keeps the first row intact; the rejected one is dropped with
    // the parameter.
    return false;
  }
  slot = std::move(row);
  return true;
}

// Goes through BindRow, so a later cursor row for the same state replaces the earlier one, in
// contrast to RegisterRedraw just above.
bool HandlerTable::RegisterCursor(std::string_view state, CursorRow row) {
  return BindRow(cursors_, state, std::move(row), "cursor row");
}
const CursorRow* HandlerTable::CursorOf(Sbuttontype state) const { return RowOf(cursors_, state); }

const RedrawRow* HandlerTable::RedrawOf(Sbuttontype state) const { return RowOf(redraws_, state); }

// These rows belong to no state, so there is no name to check and no test for duplicates.
// Registering the same row twice makes its steps run twice in each RedrawPreviews call.
void HandlerTable::RegisterLastingRedraw(RedrawRow row) { lastingRedraws_.push_back(std::move(row)); }

// Runs the row of the current state first and then the lasting rows in the order they were
// registered. The lasting rows run for every state, including one that has no redraw row. Changing
// the order changes what is drawn on top of what.
void HandlerTable::RedrawPreviews(TcadBox& box, Sbuttontype state, bool xorPass) const {
  const auto run = [&](const RedrawRow& row) {
    // Each row may carry a step for the XOR pass, one for the normal pass, or both. A missing one
    // is skipped rather than replaced by the other, so a row with only previews contributes
    // nothing when xorPass is true.
    const auto& step = xorPass ? row.xorPreviews : row.previews;
    if (step) step(box);
  };
  if (const RedrawRow* row = RedrawOf(state)) run(*row);
  for (const RedrawRow& row : lastingRedraws_) run(row);
}

// Copies names and cancel specs into the rows but binds no function. This has to happen before any
// registration, because Register and RegisterCancelStep accept only names they find in rows_.
// Until a handler is registered, its slot is named but calls nothing.
HandlerTable::HandlerTable() {
  for (const RowSpec& r : kRows) {
    Row& row = rows_[r.state];
    row.press.name = r.press;
    row.move.name = r.move;
    row.release.name = r.release;
    row.cancel = r.cancel;
  }
}

// Binds one function to every row whose name matches in the given column. The search does not stop
// at the first hit: "dtHani_MouseDown" stands in seven rows, and one call has to serve them all.
// Registering a name again replaces the function in all of those rows.
bool HandlerTable::Register(Column column, std::string_view name, MouseHandler fn) {
  bool found = false;
  for (Row& row : rows_) {
    // Only the chosen column is compared. A press handler name passed to RegisterMove therefore
    // counts as unknown, even though the table contains it.
    Slot& slot = column == Column::Press ? row.press : column == Column::Move ? row.move : row.release;
    if (Same(slot.name, name)) {
      // Copied, not moved, because later rows may need the same function; moving it would leave
      // the second and following matches with an emptied one.
      slot.fn = fn;
      found = true;
    }
  }
  // Used only for the message of a failed debug check; it must follow the same column choice as
  // the slot above to name the right registration.
  const char* what = column == Column::Press ? "press handler" : column == Column::Move ? "move handler" : "release handler";
  return Checked(found, name, what, "handler name");
}

// The three public registrations only fix the column. The result is false when no row uses the
// name there, and then no slot has been changed.
bool HandlerTable::RegisterPress(std::string_view name, MouseHandler fn) {
  return Register(Column::Press, name, std::move(fn));
}
bool HandlerTable::RegisterMove(std::string_view name, MouseHandler fn) {
  return Register(Column::Move, name, std::move(fn));
}
bool HandlerTable::RegisterRelease(std::string_view name, MouseHandler fn) {
  return Register(Column::Release, name, std::move(fn));
}

namespace {

// Every operation a module may bind and a caller may start by name, grouped by command family.
constexpr std::array kOperationNames{
    "DrafRenPreviewXor", "DrafRen_ZikouDraggu",                                     // continuous lines
    "RenSunpo_ZikouDraggu", "RedrawRenSunpoPreview", "RenSunpo_Zikou", "RenSunpo_Back",  // construction
    "FukusenHaniKakutei",
    "Tenhaniziko", "Wsenziko",                                                      // double lines
    "hanisen_ikkatusunpou",                                                         // batch dimensions
    "iikatusinexe", "iikatuBubunexe",                                               // batch lines
    "SokuteiTaniHenkan", "SokuteiMenBack", "SokuteizusinKakutei", "Sokuteiza_hozon",  // measuring
    "SunpoMoziHenko",                                                               // dimensions
    "kyokusen3ten_Zikou", "SupuLine_Zikou",                                         // curves
    "KiritoriSenErase",                                                             // cut-out
    "Hachiten_keisan", "HachiHani_keisan", "HachitenBack", "Hachiten_esc",          // hatching
    "PrintFramePlace",                                                              // print frame
    "BuzaiPreviewHide",                                                             // figure placing
};

// The position of an operation name in the list, -1 (after the check) for an unknown one.
int OperationIndex(std::string_view name) {
  // Finds the first equal entry, so each name should stand in the list once. "RenSunpo_Zikou", for
  // example, gives 4, after the two continuous-line names and the two before it in its own group.
  const auto it = std::find_if(kOperationNames.begin(), kOperationNames.end(),
                               [&](const char* n) { return name == n; });
  const bool known = it != kOperationNames.end();
  Checked(known, name, "command operation", "operation name");
  return known ? static_cast<int>(it - kOperationNames.begin()) : -1;
}

}  // namespace

// Builds a new vector on each call, but the views in it point at string literals and stay valid
// after the vector and the table are gone.
std::vector<std::string_view> HandlerTable::OperationNames() {
  return {kOperationNames.begin(), kOperationNames.end()};
}

// Stores the function at the name's position in kOperationNames. A second registration replaces
// the first, and an unknown name leaves the store untouched.
bool HandlerTable::RegisterOperation(std::string_view name, CommandOperationFn fn) {
  const int i = OperationIndex(name);
  if (i < 0) return false;
  // The store stays empty until the first registration and then grows to its full length at once.
  // Later registrations assign in place, so pointers handed out by OperationOf are not invalidated
  // by a reallocation here.
  if (operations_.size() < kOperationNames.size()) operations_.resize(kOperationNames.size());
  operations_[static_cast<size_t>(i)] = std::move(fn);
  return true;
}

// Distinguishes two failures. A name outside the list goes through the check and stops a debug
// build, whereas a listed name that no module has bound quietly gives null, which the caller must
// handle.
const CommandOperationFn* HandlerTable::OperationOf(std::string_view name) const {
  const int i = OperationIndex(name);
  // The second test covers a lookup made before any operation was registered, when the index is
  // valid but the store still has no elements.
  if (i < 0 || static_cast<size_t>(i) >= operations_.size()) return nullptr;
  const CommandOperationFn& fn = operations_[static_cast<size_t>(i)];
  return fn ? &fn : nullptr;
}

// Accepts a name only if some row's cancel lists it. "RenSunpo_Back" is a valid operation, yet it
// is refused here because no cancel uses it. The function is kept in steps_ under its name and not
// in the rows, so one entry serves every state whose cancel mentions the step.
bool HandlerTable::RegisterCancelStep(std::string_view name, CancelStep fn) {
  bool known = false;
  for (const Row& row : rows_)
    for (const char* step : row.cancel.steps) known = known || Same(step, name);
  if (!Checked(known, name, "cancel step", "step name")) return false;
  // Looking for an existing entry first keeps each name in steps_ once. RunCancelStep calls every
  // entry that matches, so a duplicate would make the step run twice.
  const auto it = std::find_if(steps_.begin(), steps_.end(),
                               [&](const auto& s) { return name == s.first; });
  if (it != steps_.end()) it->second = std::move(fn);
  else steps_.emplace_back(std::string(name), std::move(fn));
  return true;
}

// The state indexes rows_ directly, without the range test that Bound and RowOf make, so the
// caller has to pass a state that lies within the table. A state without a press handler is fine:
// Call ignores its empty slot.
void HandlerTable::Press(TcadBox& box, Sbuttontype state, TShiftState shift, double x, double y) const {
  Call(rows_[state].press, box, shift, x, y);
}
void HandlerTable::Move(TcadBox& box, Sbuttontype state, TShiftState shift, double x, double y) const {
  Call(rows_[state].move, box, shift, x, y);
}
void HandlerTable::Release(TcadBox& box, Sbuttontype state, TShiftState shift, double x, double y) const {
  Call(rows_[state].release, box, shift, x, y);
}

// Runs the steps of the state's cancel in their listed order. For dtkakutei these are
// dtCopyFree_Esc and then Hani_Esc. A state with no cancel has no step names and the loop does
// nothing. As with Press, the state must lie within the table.
void HandlerTable::Cancel(TcadBox& box, Sbuttontype state, bool hatchHozi) const {
  const CancelSpec& c = rows_[state].cancel;
  // Skips the whole cancel, not single steps, and only where the spec asks for it. With hatchHozi
  // true, dtHachiTen and dtHachi2ten run nothing, while a range cancel goes ahead as usual.
  if (c.skippedWhileHatchHeld && hatchHozi) return;
  for (const char* step : c.steps)
    if (step != nullptr) RunCancelStep(box, step);
}

// A step that is listed in the table but was never registered, or was registered with an empty
// function, is passed over without a message. The spelling was checked at registration, so a
// missing step shows up only as a cancel that does less.
void HandlerTable::RunCancelStep(TcadBox& box, std::string_view name) const {
  for (const auto& s : steps_)
    if (s.first == name && s.second) s.second(box);
}

// The single place where mouse handlers are invoked, shared by Press, Move and Release. The test
// for an empty function is what lets states without a handler, or with one not yet registered,
// take mouse events with no effect.
void HandlerTable::Call(const Slot& slot, TcadBox& box, TShiftState shift, double x, double y) {
  if (slot.fn) slot.fn(box, shift, x, y);
}

// Writes one line for each state number, including states that have no row in kRows. It shows the
// names from the table, not whether functions are bound to them. The dtSen line reads "1 dtSen |
// dtSen_MouseDown | dtSen_MouseMove | dtSen_MouseUp | dtSen_Esc".
QString HandlerTable::Dump() const {
  QString out;
  // Null pointers become a dash, which keeps the number of columns the same on every line.
  const auto text = [](const char* s) { return s ? QString::fromLatin1(s) : QStringLiteral("-"); };
  for (int v = 0; v < kCommandStates; ++v) {
    const Row& r = rows_[v];
    // The number is filled in first, as arg replaces the lowest marker, leaving %2 to %6 for the
    // five texts. Those go in through one call, so a text that happened to contain a marker would
    // not be substituted again.
    out += QStringLiteral("%1 %2 | %3 | %4 | %5 | %6\n")
               .arg(v)
               .arg(text(kStateNames[v]), text(r.press.name), text(r.move.name), text(r.release.name),
                    text(r.cancel.name));
  }
  return out;
}

// Judges a state by its release slot alone. dtNo, dtkakutei, dtHaniDel and dtHachitenHen have no
// release name, so they give false even when their other handlers are registered. Every other
// state in kRows gives true once a non-empty release handler is bound.
bool HandlerTable::Bound(Sbuttontype state) const {
  const size_t i = static_cast<size_t>(state);
  // The range test comes first, so a value outside the table gives false instead of reading past
  // the rows; a negative one becomes a very large size_t and fails the same test.
  return i < rows_.size() && static_cast<bool>(rows_[i].release.fn);
}

}  // namespace kelvo
