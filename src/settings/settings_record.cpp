// The two copies between the settings record and the live settings: after loading the settings
// file, and before reading a drawing file or after the settings dialog.
#include "settings/settings_record.h"

#include "settings/canvas_settings.h"
#include "settings/program_settings.h"

#include <algorithm>

namespace kelvo {
namespace {

// Print width of pen `pen` (1..10) in width set `set`; a set out of 0..2 reads as the nearest.
uint8_t SetWidth(const std::array<uint8_t, 30>& pen_w, int set, int pen) {
  // Only the set is clamped, so `pen` must already be 1..10. Set 1, pen 3 reads entry 1 * 10 + 3 -
  // 1 = 12; set 5 counts as set 2, where pen 10 reads entry 29, the last one.
  return pen_w[static_cast<size_t>(std::clamp(set, 0, 2) * 10 + pen - 1)];
}

// Copies one field between the record and its live copy, in the direction asked.
template <class R, class L>
void Link(bool toRecord, R& record, L& live) {
  // The casts let the two sides have different types, such as a 32-bit record field and a live
  // byte. A value must fit the narrower side to survive the trip.
  if (toRecord)
    record = static_cast<R>(live);
  else
    live = static_cast<L>(record);
}

// The fields a canvas holds.
void CanvasFields(bool toRecord, Tsyoki_data& sd, CanvasSettings& c) {
  // One list serves both directions, so a field added here is saved and restored alike. Pen_width
  // and syo_gcolor are not in it; the two public functions treat them separately.
  Link(toRecord, sd.SMoziRetu, c.FMyMoziRetu);
  Link(toRecord, sd.kbFont, c.kobetuFont);
  Link(toRecord, sd.Pen_color, c.Pen_color);
  Link(toRecord, sd.PrPen_color, c.PrPen_color);
  Link(toRecord, sd.PriMOkime, c.FpriMoziOkime);
  Link(toRecord, sd.gcolor, c.Color);
  Link(toRecord, sd.Sentakucol, c.FSentakucol);
  Link(toRecord, sd.Sentakucol2, c.FSentakucol2);
  Link(toRecord, sd.Sentakucol3, c.FSentakucol3);
  Link(toRecord, sd.Sentakucol4, c.FSentakucol4);
  Link(toRecord, sd.Ringcol, c.FRingcol);
  Link(toRecord, sd.Gridcolor1, c.FGridcolor1);
  Link(toRecord, sd.Gridcolor2, c.FGridcolor2);
  Link(toRecord, sd.Pen_Tenkei, c.Pen_Tenkei);
  Link(toRecord, sd.RingHan, c.FRing_han);
  Link(toRecord, sd.PrintMoziiro, c.FPrintMoziiro);
  Link(toRecord, sd.Printseniro, c.FPrintSeniro);
  Link(toRecord, sd.PrintMozino, c.FPrintMozino);
  Link(toRecord, sd.PrintSenno, c.FPrintSenno);
  Link(toRecord, sd.DridoL1, c.FDridoL1);
  Link(toRecord, sd.DridoL2, c.FDridoL2);
  Link(toRecord, sd.DGamen_LR, c.FDGamen_LR);
  Link(toRecord, sd.Upsensentaku, c.FUpsensentaku);
  Link(toRecord, sd.Dothyouzi, c.FDothyouzi);
  Link(toRecord, sd.wheel_typ, c.FWheel_typ);
  Link(toRecord, sd.wheel_kasoku, c.FWheel_kasoku);
  Link(toRecord, sd.key_kasoku, c.Fkey_kasoku);
  Link(toRecord, sd.tensen_mabiki, c.Ftensen_mabiki);
  Link(toRecord, sd.Betanuri, c.Betanuri);
  Link(toRecord, sd.syo_MoziNo, c.FMozi_No);
  Link(toRecord, sd.BitDrawtyp, c.FBitDrawtyp);
  Link(toRecord, sd.Bittukatyp, c.FBittukatyp);
  Link(toRecord, sd.jpgtobmp, c.Fjpgtobmp);
}

// The fields the global records hold; each reader's colour becomes the start-up colour.
void GlobalFields(bool toRecord, Tsyoki_data& sd, ProgramSettings& g) {
  for (int pen = 7; pen <= 10; ++pen) {
    int32_t* fields[4] = {&sd.Pen7_HozonBan, &sd.Pen8_HozonBan, &sd.Pen9_HozonBan,
                          &sd.Pen10_HozonBan};
    // HozonBan returns a copy of a packed byte, which Link cannot write through, so a local stands
    // in and is stored afterwards. Toward the record this puts back the byte just read.
    uint8_t live = g.dimension.HozonBan(pen);
    Link(toRecord, *fields[pen - 7], live);
    g.dimension.set_HozonBan(pen, live);
  }
  NativeOpenSettingsRec& no = g.nativeOpen;
  Link(toRecord, sd.FontMei_Han, no.FontMei_Han);
  Link(toRecord, sd.Mozicol_Han, no.Mozicol_Han);
  Link(toRecord, sd.MoziFutosa_Han, no.MoziFutosa_Han);
  Link(toRecord, sd.Sencol_Han, no.Sencol_Han);
  Link(toRecord, sd.SenHaba_Han, no.SenHaba_Han);
  Link(toRecord, sd.Gamencol_Han, no.Gamencol_Han);
  Link(toRecord, sd.jFontMei_Han, g.jwwOpen.jFontMei_Han);
  Link(toRecord, sd.jSencol_Han, g.jwwOpen.jSencol_Han);
  Link(toRecord, sd.jGamencol_Han, g.jwwOpen.jGamencol_Han);
  // The DXF record keeps these as bytes and the settings record as bools, so they pass through
  // bool locals. The write-back leaves exactly 0 or 1 in either direction; a live 2 becomes 1.
  bool out1 = g.dxf.out1 != 0, out2 = g.dxf.out2 != 0;
  Link(toRecord, sd.Hozyo_Out, out1);
  Link(toRecord, sd.En_Henkan, out2);
  g.dxf.out1 = out1 ? 1 : 0;
  g.dxf.out2 = out2 ? 1 : 0;
  Link(toRecord, sd.Gamen_Nomi, g.dxf.out3);
  // This reads the record in both directions, so `sd.syo_gcolor` must be set before the call, even
  // when the other fields are being copied into the record.
  const int32_t colour = static_cast<int32_t>(sd.syo_gcolor);
  no.syo_gcolor = g.jwwOpen.syo_gcolor = g.dxf.syo_gcolor = colour;
  Link(toRecord, sd.hozyosen_del, g.drawing.hozyosen_del);
  Link(toRecord, sd.Sen_kitemindex, g.drawing.Sen_kitemindex);
  Link(toRecord, sd.FLayer_Hozi, g.memoLayer.FLayer_Hozi);
  Link(toRecord, sd.CLayer_Hozi, g.memoLayer.CLayer_Hozi);
  Link(toRecord, sd.jwLayer_Hozi, g.memoLayer.jwLayer_Hozi);
  Link(toRecord, sd.QzLayer_Hozi, g.memoLayer.QzLayer_Hozi);
  Link(toRecord, sd.jww_Mozi_PenNo, g.drawing.jww_Mozi_PenNo);
}

}  // namespace

void ini_load_set(Tsyoki_data& sd, CanvasSettings& c, MainWindowSettings& w, ProgramSettings& g) {
  // Besides filling the record, this function refreshes the window's ppen_w and the start-up
  // colour in the three file-format records.
  for (int i = 0; i < 30; ++i) sd.spen_w[i] = w.pen_w[i];
  sd.pwno = w.ppen_wno;
  for (int i = 1; i <= 10; ++i) {
    // With width set 1, pen 3 takes `pen_w[12]`. It goes to `Pen_width[3]`, indexed by pen number,
    // and to `ppen_w[2]`, indexed from 0.
    const uint8_t width = SetWidth(w.pen_w, w.ppen_wno, i);
    sd.Pen_width[i] = width;
    w.ppen_w[i - 1] = width;
  }
  CanvasFields(true, sd, c);
  // Must come before GlobalFields, which hands this colour on to the native, JWW and DXF records.
  sd.syo_gcolor = c.Color;
  GlobalFields(true, sd, g);
  sd.T_time = w.t_time;
  sd.syo_yosiNo = w.Syo_Papano;
}

void sd_cadbox_copy(const Tsyoki_data& record, CanvasSettings& c, bool viewer,
                    MainWindowSettings& w, ProgramSettings& g) {
  // Link takes both sides by non-const reference, so the const record cannot be passed to it
  // directly.
  Tsyoki_data sd = record;  // read only: the links copy into the live settings
  // The live table holds bytes, so record widths need to lie in 0..255. The table and the set
  // number are restored first because SetWidth reads both below.
  for (int i = 0; i < 30; ++i) w.pen_w[i] = static_cast<uint8_t>(sd.spen_w[i]);
  w.ppen_wno = sd.pwno;
  for (int i = 1; i <= 10; ++i) {
    // The canvas takes the width stored in the record, while the window's width is worked out
    // again from the table. They agree only if the record's Pen_width matches its spen_w and pwno.
    c.Pen_width[i] = sd.Pen_width[i];
    w.ppen_w[i - 1] = SetWidth(w.pen_w, w.ppen_wno, i);
  }
  CanvasFields(false, sd, c);
  // In viewer mode the program-wide records keep their values, and only the canvas and the window
  // follow the record.
  if (!viewer) GlobalFields(false, sd, g);
  w.t_time = sd.T_time;
  w.Syo_Papano = sd.syo_yosiNo;
}

}  // namespace kelvo
