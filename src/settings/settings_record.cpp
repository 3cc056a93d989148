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
  return pen_w[static_cast<size_t>(std::clamp(set, 0, 2) * 10 + pen - 1)];
}

}  // namespace

void ini_load_set(Tsyoki_data& sd, const CanvasSettings& c, MainWindowSettings& w,
                  ProgramSettings& g) {
  for (int i = 0; i < 30; ++i) sd.spen_w[i] = w.pen_w[i];
  sd.pwno = w.ppen_wno;
  for (int i = 1; i <= 10; ++i) {
    const uint8_t width = SetWidth(w.pen_w, w.ppen_wno, i);
    sd.Pen_width[i] = width;
    w.ppen_w[i - 1] = width;
  }
  sd.SMoziRetu = c.FMyMoziRetu;
  sd.kbFont = c.kobetuFont;
  sd.Pen_color = c.Pen_color;
  sd.PrPen_color = c.PrPen_color;
  sd.PriMOkime = c.FpriMoziOkime;
  sd.gcolor = c.Color;
  sd.syo_gcolor = c.Color;
  sd.Sentakucol = c.FSentakucol;
  sd.Sentakucol2 = c.FSentakucol2;
  sd.Sentakucol3 = c.FSentakucol3;
  sd.Sentakucol4 = c.FSentakucol4;
  sd.Ringcol = c.FRingcol;
  sd.Gridcolor1 = c.FGridcolor1;
  sd.Gridcolor2 = c.FGridcolor2;
  sd.Pen_Tenkei = c.Pen_Tenkei;
  sd.RingHan = c.FRing_han;
  sd.PrintMoziiro = c.FPrintMoziiro;
  sd.Printseniro = c.FPrintSeniro;
  sd.PrintMozino = c.FPrintMozino;
  sd.PrintSenno = c.FPrintSenno;
  sd.DridoL1 = c.FDridoL1;
  sd.DridoL2 = c.FDridoL2;
  sd.DGamen_LR = c.FDGamen_LR;
  sd.Upsensentaku = c.FUpsensentaku;
  sd.Dothyouzi = c.FDothyouzi;

  sd.Pen7_HozonBan = g.dimension.Pen7_HozonBan();
  sd.Pen8_HozonBan = g.dimension.Pen8_HozonBan();
  sd.Pen9_HozonBan = g.dimension.Pen9_HozonBan();
  sd.Pen10_HozonBan = g.dimension.Pen10_HozonBan();

  sd.FontMei_Han = g.nativeOpen.FontMei_Han;
  sd.Mozicol_Han = g.nativeOpen.Mozicol_Han;
  sd.MoziFutosa_Han = g.nativeOpen.MoziFutosa_Han;
  sd.Sencol_Han = g.nativeOpen.Sencol_Han;
  sd.SenHaba_Han = g.nativeOpen.SenHaba_Han;
  sd.Gamencol_Han = g.nativeOpen.Gamencol_Han;
  g.nativeOpen.syo_gcolor = static_cast<int32_t>(sd.syo_gcolor);
  sd.jFontMei_Han = g.jwwOpen.jFontMei_Han;
  sd.jSencol_Han = g.jwwOpen.jSencol_Han;
  sd.jGamencol_Han = g.jwwOpen.jGamencol_Han;
  g.jwwOpen.syo_gcolor = static_cast<int32_t>(sd.syo_gcolor);

  sd.hozyosen_del = g.drawing.hozyosen_del;
  sd.wheel_typ = c.FWheel_typ;
  sd.wheel_kasoku = c.FWheel_kasoku;
  sd.key_kasoku = c.Fkey_kasoku;
  sd.T_time = w.t_time;
  sd.tensen_mabiki = c.Ftensen_mabiki;
  sd.Betanuri = c.Betanuri;

  sd.Hozyo_Out = g.dxf.out1 != 0;
  sd.En_Henkan = g.dxf.out2 != 0;
  sd.Gamen_Nomi = g.dxf.out3;
  g.dxf.syo_gcolor = static_cast<int32_t>(sd.syo_gcolor);

  sd.syo_yosiNo = w.Syo_Papano;
  sd.Sen_kitemindex = g.drawing.Sen_kitemindex;
  sd.syo_MoziNo = c.FMozi_No;
  sd.FLayer_Hozi = g.memoLayer.FLayer_Hozi;
  sd.CLayer_Hozi = g.memoLayer.CLayer_Hozi;
  sd.jwLayer_Hozi = g.memoLayer.jwLayer_Hozi;
  sd.QzLayer_Hozi = g.memoLayer.QzLayer_Hozi;
  sd.jww_Mozi_PenNo = g.drawing.jww_Mozi_PenNo;

  sd.BitDrawtyp = c.FBitDrawtyp;
  sd.Bittukatyp = c.FBittukatyp;
  sd.jpgtobmp = c.Fjpgtobmp;
}

void sd_cadbox_copy(const Tsyoki_data& sd, CanvasSettings& c, bool viewer, MainWindowSettings& w,
                    ProgramSettings& g) {
  for (int i = 0; i < 30; ++i) w.pen_w[i] = static_cast<uint8_t>(sd.spen_w[i]);
  w.ppen_wno = sd.pwno;
  for (int i = 1; i <= 10; ++i) {
    c.Pen_width[i] = sd.Pen_width[i];
    w.ppen_w[i - 1] = SetWidth(w.pen_w, w.ppen_wno, i);
  }
  c.FMyMoziRetu = sd.SMoziRetu;
  c.kobetuFont = sd.kbFont;
  c.Pen_color = sd.Pen_color;
  c.PrPen_color = sd.PrPen_color;
  c.FpriMoziOkime = sd.PriMOkime;
  c.Color = sd.gcolor;
  c.FSentakucol = sd.Sentakucol;
  c.FSentakucol2 = sd.Sentakucol2;
  c.FSentakucol3 = sd.Sentakucol3;
  c.FSentakucol4 = sd.Sentakucol4;
  c.FRingcol = sd.Ringcol;
  c.FGridcolor1 = sd.Gridcolor1;
  c.FGridcolor2 = sd.Gridcolor2;
  c.Pen_Tenkei = sd.Pen_Tenkei;
  c.FRing_han = sd.RingHan;
  c.FPrintMoziiro = sd.PrintMoziiro;
  c.FPrintSeniro = sd.Printseniro;
  c.FPrintMozino = sd.PrintMozino;
  c.FPrintSenno = sd.PrintSenno;
  c.FDridoL1 = sd.DridoL1;
  c.FDridoL2 = sd.DridoL2;
  c.FDGamen_LR = sd.DGamen_LR;
  c.FUpsensentaku = sd.Upsensentaku;
  c.FDothyouzi = sd.Dothyouzi;

  if (!viewer) {
    g.dimension.set_Pen7_HozonBan(static_cast<uint8_t>(sd.Pen7_HozonBan));
    g.dimension.set_Pen8_HozonBan(static_cast<uint8_t>(sd.Pen8_HozonBan));
    g.dimension.set_Pen9_HozonBan(static_cast<uint8_t>(sd.Pen9_HozonBan));
    g.dimension.set_Pen10_HozonBan(static_cast<uint8_t>(sd.Pen10_HozonBan));
    g.nativeOpen.FontMei_Han = sd.FontMei_Han;
    g.nativeOpen.Mozicol_Han = sd.Mozicol_Han;
    g.nativeOpen.MoziFutosa_Han = sd.MoziFutosa_Han;
    g.nativeOpen.Sencol_Han = sd.Sencol_Han;
    g.nativeOpen.SenHaba_Han = sd.SenHaba_Han;
    g.nativeOpen.Gamencol_Han = sd.Gamencol_Han;
    g.nativeOpen.syo_gcolor = static_cast<int32_t>(sd.syo_gcolor);
    g.jwwOpen.jFontMei_Han = sd.jFontMei_Han;
    g.jwwOpen.jSencol_Han = sd.jSencol_Han;
    g.jwwOpen.jGamencol_Han = sd.jGamencol_Han;
    g.jwwOpen.syo_gcolor = static_cast<int32_t>(sd.syo_gcolor);
    g.dxf.out1 = sd.Hozyo_Out ? 1 : 0;
    g.dxf.out2 = sd.En_Henkan ? 1 : 0;
    g.dxf.out3 = static_cast<uint8_t>(sd.Gamen_Nomi);
    g.drawing.hozyosen_del = sd.hozyosen_del;
    g.drawing.Sen_kitemindex = sd.Sen_kitemindex;
    g.memoLayer.FLayer_Hozi = sd.FLayer_Hozi;
    g.memoLayer.CLayer_Hozi = sd.CLayer_Hozi;
    g.memoLayer.jwLayer_Hozi = sd.jwLayer_Hozi;
    g.memoLayer.QzLayer_Hozi = sd.QzLayer_Hozi;
    g.drawing.jww_Mozi_PenNo = sd.jww_Mozi_PenNo;
  }

  c.FWheel_typ = sd.wheel_typ;
  c.FWheel_kasoku = sd.wheel_kasoku;
  c.Fkey_kasoku = sd.key_kasoku;
  c.Ftensen_mabiki = sd.tensen_mabiki;
  c.Betanuri = sd.Betanuri;
  c.FMozi_No = sd.syo_MoziNo;
  c.FBitDrawtyp = sd.BitDrawtyp;
  c.FBittukatyp = sd.Bittukatyp;
  c.Fjpgtobmp = sd.jpgtobmp;
  w.t_time = sd.T_time;
  w.Syo_Papano = sd.syo_yosiNo;
}

}  // namespace kelvo
