// The start-up records that carry the working defaults of several commands and generators from
// one use to the next: file readers, RC beam lists, fittings, leaders, frames, line symbols, tables.
#pragma once

#include <QString>

#include <cstdint>

namespace kelvo {

// State of the file readers.
struct RFirstSetaRec {
  QString QzFileHan;  // signature read from the start of the last native drawing file opened
  QString ver;        // version text
  QString JwFile_Koment = QStringLiteral("Qzﾌｧｲﾙ");  // the drawing's comment
};

// RC beam section lists.
struct RFirstData3Rec {
  double HWaku_B = 36;  // frame width
  double HWaku_H = 90;  // frame height
  QString HFugo = QStringLiteral("RG1");      // beam mark
  QString HichiL = QStringLiteral("左端");     // caption of the left-end position
  QString HichiC = QStringLiteral("中央");     // caption of the middle position
  QString HichiR = QStringLiteral("右端");     // caption of the right-end position
  QString HSyukin = QStringLiteral("D22");    // main bars
  QString HStTekin = QStringLiteral("D10");   // stirrups
  QString HStTekin2 = QStringLiteral("D10");  // stirrups, second set
  QString HHaraTekin = QStringLiteral("D10");         // web bars
  QString HHabatome = QStringLiteral("D10-@1000");    // spacer bars with pitch
  QString HDaiyaHoop = QStringLiteral("D10-@600");    // hoop bars with pitch
  QString KDaiyaHoop = QStringLiteral("D16-@1000");   // second hoop bars with pitch
  uint16_t H_B = 300;        // beam width
  uint16_t H_D = 600;        // beam depth
  uint16_t HStpitch = 250;   // stirrup pitch
  uint16_t HStpitch2 = 250;  // second stirrup pitch
  // Bar counts: top (uekin) and bottom (Sitakin) bars at the left end, middle and right end of
  // the first and second layers.
  uint8_t HuekinHonL1 = 2, HSitakinHonL1 = 2, HuekinHonC1 = 0, HSitakinHonC1 = 0;
  uint8_t HuekinHonR1 = 0, HSitakinHonR1 = 0, HuekinHonL2 = 0, HSitakinHonL2 = 0;
  uint8_t HuekinHonC2 = 0, HSitakinHonC2 = 0, HuekinHonR2 = 0, HSitakinHonR2 = 0;
  uint8_t HSTHon = 2;        // stirrup legs
  uint8_t HSTHon2 = 2;       // stirrup legs, second set
  uint8_t HHaraHon = 2;      // number of web bars
  uint8_t HHariType = 1;     // beam kind
  uint8_t TekinDanType = 0;  // bar layer kind
  bool HDanmennomi = false;  // draw the sections only
};

// Fittings (doors and windows) with their marks.
struct RFirstData5Rec {
  QString TaFileName;        // the fitting's definition file
  uint8_t Taichi_ban = 2;
  double TaHeHaba = 1700;
  double TaHaba = 1700;      // width
  double TaTakasa = 2000;    // height
  double TaMikomi = 70;      // depth
  double TaWakuHaba = 35;    // frame width
  double Tasinzure = 0;      // offset of the core line
  uint8_t Tate_Type = 0;     // kind
  uint8_t TateCombo_List_Ban = 0;  // position in the fitting list
  bool TaFileHen = true;
  bool TaKitenTyp = true;    // base-point choice
  int32_t Tabx = 1;
  int32_t Taby = 1;
  uint8_t Fugo_Type = 0;     // mark: kind
  QString Fugo_a_str, Fugo_b_str, Fugo_c_str;  // mark: its three texts
  double Fugo_Haba = 8;      // mark: width
  double Fugo_Takasa = 8;    // mark: height
  uint8_t Fugo_Takaku = 0;
  double Fugo_L1 = 2;        // mark: two lengths
  double Fugo_L2 = 2;
  uint8_t Fugo_StrNo = 3;    // mark: text style
  uint8_t Fugo_HenKanHan = 0;
  uint8_t Fugo_ichi = 0;     // mark: position
  uint8_t Fugo_muki = 0;     // mark: direction
  uint8_t Fugo_senkakudo = 0;  // mark: angle of its line
  bool auto_nanba = false;   // number the marks automatically
};

// Leaders.
struct RFirstData11Rec {
  double Hikidasi_kakudo = 15;  // leader angle, degrees
  uint8_t Hikidasi_Type = 1;    // kind
  uint8_t Hikidasi_Type2 = 1;   // second kind
  uint8_t Hikidasi_sunType = 2;
  uint8_t Hikidasi_Muki = 0;    // direction
  double Hikidasi_L2 = 2;       // second length
  double Hikidasi_r = 0.5;      // radius
  double Hikidasi_Brunr = 0;
  QString HikiMozi;             // leader text
  uint8_t HikiMoziNo = 3;       // text style
  double Hikidasi_L1 = 0;       // first length
  double Hikikankaku = 4;       // spacing
  uint8_t Hikidasi_Soroe = 0;   // text alignment
  uint8_t Hikidasi_Moichi = 0;  // text position
  uint8_t Enmozi_Type = 0;      // kind of circled text
  double Enmozi_Aki = 2;        // gap around circled text
  double Hikiya_kaku = 15;      // arrow angle, degrees
  double Hikiya_L = 2;          // arrow length
  uint8_t Hikicol_no = 1;       // pen colour
  uint8_t Hikiline_no = 1;      // line type
};

// Window and door frames (also the backup the fittings forms keep for their cancel button).
struct RFirstData15Rec {
  double W = 1800;  // width
  double H = 1900;  // height
  double Gakuw = 25;
  uint8_t Maisu = 1;
  double Waku_uw = 40, Waku_dw = 40, Waku_Lw = 40, Waku_cw = 40, Waku_ccw = 40;  // frame members
  double Mizukiri = 45;  // sill
  uint8_t Gakukazu = 0;
  double HHoudatew = 70;
  double chiri = 15;     // reveal
  bool chiriHan = true;
  bool ZenW = false;
  uint8_t Hiraki = 0;
  uint8_t KamachiHan = 1;
  double Kaiichi = 0;
  uint8_t GHatch = 0;
  uint8_t Kankikomado = 0;
  bool NakaSanHan = false;
  double NakaSanH = 860;  // middle rail height
  double NakaSanW = 40;   // middle rail width
  double Mikomi = 70;     // depth
  double Waku_Hw = 25;
  double HG_w = 25;
  double HG_H = 40;
  bool HG_Han = false;
  uint8_t Hsen_typ = 0;
  uint8_t H_Hanten = 0;
  uint8_t H_Oyako = 0;
  uint8_t H_color1 = 3;  // pen colours
  uint8_t H_color2 = 6;
  uint8_t WakuSoNa = 0;
  uint8_t WsunSoNa = 0;
  uint16_t Kmoziw = 30;   // free-size texts of the tidying panel: width, height, spacing (0.1 mm),
                         // font, italic, weight
  uint16_t kmozih = 30;
  uint16_t kmoziaki = 5;
  uint8_t Kfont = 0;
  uint8_t kitalic = 0;
  uint8_t kfutosa = 0;
  uint8_t H_Ley = 0;      // layer
};

// Line symbols.
struct RFirstData18Rec {
  QString SenkiFileName;  // symbol definition file
  uint8_t senki_ban = 0;  // symbol number
  uint8_t senki_index = 0;  // list position
  double senki_bx = 1;    // scale in x
  double senki_by = 1;    // scale in y
  double senki_kakudo = 0;  // angle, degrees
  bool senki_henkou = true;
};

// Formulas and site-area tables.
struct RFirstData22Rec {
  uint8_t susiki_tanni = 3;   // formula results: unit, rounding, layout
  uint8_t susiki_Marume = 0;
  uint8_t susiki_haichi = 0;
  double Sikichi_h = 6;       // row height of the site-area table
  uint8_t susiki_zatyp = 0;
  QString Sikichi_fgo = QStringLiteral("Pt-");  // prefix of the point labels
  uint8_t sencol_no = 1;      // pens of lines, table and circles, and the text style
  uint8_t hyocol_no = 1;
  uint8_t enco1_no = 1;
  uint8_t str_no = 1;
  uint8_t Sikichi_hyouziketa = 2;  // decimals shown
  uint8_t Sikichi_tani = 1;   // unit
  int32_t SMen_Ban = 1;       // first point number
  uint8_t SYa_Typ = 2;
  uint8_t SGen_Typ = 1;
  uint8_t SGen_Hyouzi = 0;
  bool clip_out = false;      // table also to the clipboard
  uint8_t kiri_age = 0;       // rounding up
};

}  // namespace kelvo
