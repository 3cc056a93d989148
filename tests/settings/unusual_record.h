// A settings record filled with values the dialog's controls cannot show exactly: weights between
// the offered steps, JWC pens outside the list, radii with more decimals than shown, papers the
// paper box does not offer, Japanese font names with half-width katakana and NEC signs.
#pragma once

#include "platform/charset.h"
#include "settings/settings_record.h"

namespace kelvo::test {

inline Tsyoki_data UnusualRecord() {
  Tsyoki_data r;
  for (int i = 0; i < 30; ++i) r.spen_w[i] = (i * 7) % 60 + 1;
  r.spen_w[4] = 0;     // below the spinners' range
  r.spen_w[25] = 99;   // above it
  r.pwno = 2;
  for (int n = 0; n < kPens; ++n) {
    r.Pen_color[n] = 0x010203u * static_cast<uint32_t>(n + 1);
    r.PrPen_color[n] = 0x030201u * static_cast<uint32_t>(n + 3);
    r.Prdot_color[n] = 0x102030u + static_cast<uint32_t>(n);
    r.Pen_Tenkei[n] = 0.05f * static_cast<float>(n % 7) + 0.125f;
    r.Pen_width[n] = static_cast<uint8_t>(n % 250);
  }
  r.Pen_Tenkei[3] = 0.25f;    // shows "0.3"
  r.Pen_Tenkei[4] = 0.123f;   // shows "0.1"
  r.Pen_width[1] = 0;         // below the spinners
  r.Pen_width[2] = 99;        // above them
  r.PriMOkime = true;
  r.gcolor = 0x00102030;
  r.syo_gcolor = 0x00405060;
  r.Sentakucol = 0x00ABCDEF;
  r.Sentakucol2 = 1;
  r.Sentakucol3 = 2;
  r.Sentakucol4 = 3;
  r.Ringcol = 4;
  r.RingHan = 2;
  r.Gridcolor1 = 5;
  r.Gridcolor2 = 6;
  r.PrintMoziiro = 3;
  r.Printseniro = 1;
  r.PrintMozino = 0;     // outside 1..50
  r.PrintSenno = 12;     // outside 1..10
  r.DridoL1 = 0;
  r.DridoL2 = 1234;
  r.DGamen_LR = true;
  r.Upsensentaku = false;
  r.scl_han = true;
  r.Dothyouzi = false;
  r.tensen_mabiki = true;
  r.FontMei_Han = r.MoziFutosa_Han = r.SenHaba_Han = true;
  r.Hozyo_Out = true;
  r.Gamen_Nomi = 1;
  r.jFontMei_Han = true;
  r.jSencol_Han = false;
  r.jGamencol_Han = true;
  for (int i = 0; i <= 10; ++i) r.jww_Mozi_PenNo[i] = i * 3 - 2;
  r.Pen7_HozonBan = 0;
  r.Pen8_HozonBan = 9;
  r.Pen9_HozonBan = 7;
  r.Pen10_HozonBan = 3;
  r.BitDrawtyp = true;
  r.Bittukatyp = 2;
  r.hozyosen_del = true;
  r.wheel_typ = 1;
  r.wheel_kasoku = 6;
  r.key_kasoku = 9;      // outside the list
  r.T_time = 0.1 + 0.2;  // 15 significant digits do not hold it
  r.Sen_kitemindex = 7;
  r.FLayer_Hozi = 0;     // outside 1..2
  r.CLayer_Hozi = 2;
  r.jwLayer_Hozi = 2;
  r.QzLayer_Hozi = 5;
  r.syo_yosiNo = 5;      // not offered by the paper box
  r.syo_MoziNo = 61;
  r.setf_open[3] = false;
  r.kage_on = true;
  const QString names[4] = {QStringLiteral("ＭＳ 明朝"), QStringLiteral("ﾃｽﾄｺﾞｼｯｸ①"),
                            QStringLiteral("游ゴシック Ｍｅｄｉｕｍ－ＸＸＸＸＸＸＸＸＸＸＸＸＸＸＸＸＸＸＸＸＸＸＸＸＸＸＸＸＸＸＸＸＸ"),
                            QStringLiteral("Arial")};
  for (int s = 0; s <= 60; ++s) {
    Rmoziretu2& m = r.SMoziRetu[s];
    m.col = 0x000100u * static_cast<uint32_t>(s);
    m.Pcol = 0x010000u * static_cast<uint32_t>(s);
    m.PBcol = static_cast<uint32_t>(s);
    m.Haba = static_cast<uint16_t>(10 + s);
    m.takasa = static_cast<uint16_t>(20 + s);
    m.Pitch = static_cast<int16_t>(s - 30);
    m.Futosa = static_cast<uint16_t>(s % 3 == 0 ? 250 : s % 3 == 1 ? 1100 : 0);
    m.itaric = static_cast<uint16_t>(s % 2);
    m.fontNo = static_cast<uint8_t>(s);
    m.mozi_ari = 1;
    m.fontname.assign(ToCp932Cut(names[s % 4], 80));
    m.Pfontname.assign(ToCp932Cut(names[(s + 1) % 4], 80));
  }
  for (int k = 0; k < 5; ++k) {
    r.kbFont.fontname[k].assign(ToCp932Cut(names[k % 4], 80));
    r.kbFont.Pfontname[k].assign(ToCp932Cut(names[(k + 2) % 4], 80));
  }
  for (int g = 0; g < 16; ++g) {
    Rbetanuri& b = r.Betanuri[g];
    b.leiya_d = 0x10u * g, b.leiya_e = 0x20u * g, b.leiya_f = 0x30u * g;
    b.leiya_d2 = 0x11u * g, b.leiya_e2 = 0x21u * g, b.leiya_f2 = 0x31u * g;
    b.ironuriTyp = static_cast<uint8_t>(g % 3);
    b.beta_gura_d = static_cast<uint8_t>(g * 3);
    b.beta_gura_e = static_cast<uint8_t>(g % 4);
    b.beta_gura_f = 56;
    b.Houkou_d = 11, b.Houkou_e = 3, b.Houkou_f = 200;
    b.Filepath_d = QStringLiteral("/絵/%1.png").arg(g);
    b.filepath_e = g % 2 ? QString() : QStringLiteral("e%1.jpg").arg(g);
  }
  return r;
}

}  // namespace kelvo::test
