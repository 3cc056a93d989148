// The field pairs between the canvas settings and a canvas, used in both directions.
#include "ui/main/canvas_settings_copy.h"

#include <type_traits>

namespace kelvo {
namespace {

// Calls pair(settingsField, canvasField) for every setting the canvas holds.
template <typename Settings, typename Pair>
void ForEachCanvasSetting(Settings& s, TcadBox& c, Pair pair) {
  Drawing& d = c.drawing();
  DrawSettings& ds = c.drawSettings;
  pair(s.Pen_width, d.pens.Pen_width);
  pair(s.Pen_color, d.pens.Pen_color);
  pair(s.PrPen_color, d.pens.PrPen_color);
  pair(s.Prdot_color, d.pens.Prdot_color);
  pair(s.Pen_Tenkei, d.pens.Pen_Tenkei);
  pair(s.Senpitch, d.pens.Senpitch);
  pair(s.prSenpitch, d.pens.prSenpitch);
  pair(s.FMyMoziRetu, d.FMyMoziRetu);
  pair(s.kobetuFont, d.kobetuFont);
  pair(s.Betanuri, d.Betanuri);
  pair(s.FPapa_No, d.FPapa_No);
  pair(s.FGrupe_Scale, d.FGrupe_Scale);
  pair(s.FWriteGrupe_No, d.FWriteGrupe_No);
  pair(s.Color, ds.Color);
  pair(s.FSentakucol, ds.FSentakucol);
  pair(s.FSentakucol2, ds.FSentakucol2);
  pair(s.FSentakucol3, ds.FSentakucol3);
  pair(s.FSentakucol4, ds.FSentakucol4);
  pair(s.FRingcol, ds.FRingcol);
  pair(s.FGridcolor1, ds.FGridcolor1);
  pair(s.FGridcolor2, ds.FGridcolor2);
  pair(s.FDothyouzi, ds.FDothyouzi);
  pair(s.Ftensen_mabiki, ds.Ftensen_mabiki);
  pair(s.FBitDrawtyp, ds.FBitDrawtyp);
  pair(s.FBittukatyp, ds.FBittukatyp);
  pair(s.FNakaZokuMusi, ds.FNakaZokuMusi);
  pair(s.FDi2D_han, ds.FDi2D_han);
  pair(s.FDi2Dsai_han, ds.FDi2Dsai_han);
  pair(s.FGridType, c.FGridType);
  pair(s.FGridviewHaba, c.FGridviewHaba);
  pair(s.FRing_han, c.FRing_han);
  pair(s.FPrintMoziiro, c.FPrintMoziiro);
  pair(s.FPrintSeniro, c.FPrintSeniro);
  pair(s.FPrintMozino, c.FPrintMozino);
  pair(s.FPrintSenno, c.FPrintSenno);
  pair(s.FDridoL1, c.FDridoL1);
  pair(s.FDridoL2, c.FDridoL2);
  pair(s.FDGamen_LR, c.FDGamen_LR);
  pair(s.FUpsensentaku, c.FUpsensentaku);
  pair(s.FWheel_typ, c.FWheel_typ);
  pair(s.FWheel_kasoku, c.FWheel_kasoku);
  pair(s.Fkey_kasoku, c.Fkey_kasoku);
  pair(s.Fprint_htyp, c.Fprint_htyp);
  pair(s.Fpaki_x, c.Fpaki_x);
  pair(s.Fpaki_y, c.Fpaki_y);
  pair(s.FpriMoziOkime, c.FpriMoziOkime);
  pair(s.FSinsikuTyp, c.FSinsikuTyp);
  pair(s.Fscl_han, c.Fscl_han);
  pair(s.FMozi_No, c.FMozi_No);
  pair(s.Fjpgtobmp, c.Fjpgtobmp);
  pair(s.SunPo.Grd_x, c.SunPo.Grd_x);
  pair(s.SunPo.Grd_y, c.SunPo.Grd_y);
  pair(s.SunPo.Mozi_LR, c.SunPo.Mozi_LR);
  pair(s.SunPo.Mozi_DP, c.SunPo.Mozi_DP);
  pair(s.SunPo.Mozi_enr, c.SunPo.Mozi_enr);
  pair(s.SunPo.TaniMarume, c.SunPo.TaniMarume);
  pair(s.SunPo.Skiten_typ, c.SunPo.Skiten_typ);
  pair(s.SunPo.Su_kankaku, c.SunPo.Su_kankaku);
  pair(s.SunPo.Su_kankaku1, c.SunPo.Su_kankaku1);
  pair(s.SunPo.tentoen_r, c.SunPo.tentoen_r);
  pair(s.SunPo.Spo_strNo, c.SunPo.Spo_strNo);
  pair(s.SunPo.Spo_SenNo, c.SunPo.Spo_SenNo);
  pair(s.SunPo.Spo_TenNo, c.SunPo.Spo_TenNo);
  pair(s.SunPo.Hatch_sun, c.SunPo.Hatch_sun);
  for (size_t i = 0; i < 3; ++i) {
    pair(s.SunPo.TaniStyle[i], c.SunPo.TaniStyle[i]);
    pair(s.SunPo.Tanikazu[i], c.SunPo.Tanikazu[i]);
  }
}

// Assigns across the field types of the two sides (arrays and records of one type as they are).
template <typename To, typename From>
void Assign(To& to, const From& from) {
  if constexpr (std::is_arithmetic_v<To>) {
    to = static_cast<To>(from);
  } else {
    to = from;
  }
}

}  // namespace

void CopyCanvasSettingsInto(const CanvasSettings& from, TcadBox& canvas) {
  ForEachCanvasSetting(from, canvas, [](const auto& s, auto& c) { Assign(c, s); });
}

void CopyCanvasSettingsFrom(TcadBox& canvas, CanvasSettings& to) {
  ForEachCanvasSetting(to, canvas, [](auto& s, const auto& c) { Assign(s, c); });
}

}  // namespace kelvo
