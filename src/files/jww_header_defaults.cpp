// The default of every JWW header field: what a new file carries where nothing else is set, and
// what fields an older file version lacks keep after a read.
#include "files/jww_records.h"

namespace kelvo {

namespace {

// Fills a JWWHead in place by plain assignment, using no file and reporting no failure. Each field
// is written whatever it held before, so a reused record keeps nothing; values meant to override a
// default must be stored after the call. Most fields take literals directly, while pens, SXF
// tables and text styles are filled by loops from local tables. Colours are packed with red in the
// low byte, then green, then blue: (0, 192, 192) gives 0x00C0C000. Components must stay within 0
// to 255 or they carry into the next colour.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r + 256 * g + 65536 * b; }

}  // namespace

void jwwHeadInit(JWWHead& h) {
  h.head = QByteArray("JwwData.");
  // Above the 300, 351 and 420 marks noted in jww_records.h, so the sky-view, pen-width and SXF
  // fields belong to this version.
  h.JW_DATA_VERSION = 700;
  h.m_strMemo.clear();
  h.m_nZumen = 2;
  h.m_nWriteGLay = 0;
  // Group 0 alone gets state 3, matching m_nWriteGLay = 0 above; change the two together.
  for (int g = 0; g < 16; ++g) {
    JWWGLay& gl = h.GLay[g];
    gl.m_anGLay = g == 0 ? 3 : 2;
    gl.m_anWriteLay = 0;
    gl.m_adScale = 1.0;
    gl.m_anGLayProtect = 0;
    gl.m_aanLay.fill(0);
    gl.m_aanLayProtect.fill(0);
  }
  h.Dummy.fill(0);
  h.m_lnSunpou1 = h.m_lnSunpou2 = h.m_lnSunpou3 = h.m_lnSunpou4 = h.m_lnSunpou5 = 0;
  h.Dummy1 = 0;
  h.m_nMaxDrawWid = 10;
  h.m_DPPrtGenten_x = h.m_DPPrtGenten_y = 0.0;
  h.m_dPrtBairitsu = 1.0;
  h.m_nPrt90Kaiten = h.m_nMemoriMode = 0;
  h.m_dMemoriHyoujiMin = 15.0;
  h.m_dMemoriX = h.m_dMemoriY = 5.0;
  h.m_DpMemoriKijunTen_x = h.m_DpMemoriKijunTen_y = 0.0;
  for (QByteArray& s : h.m_aStrLayName) s.clear();
  for (QByteArray& s : h.m_aStrGLayName) s.clear();
  h.m_dKageLevel = 36.0;
  h.m_dKageIdo = h.m_dKabeKageLevel = h.m_dTenkuuZuLevel = h.m_dTenkuuZuEnkoR = 0.0;
  h.m_nKage9_15Flg = h.m_nMMTani3D = 0;
  h.m_dBairitsu = h.m_dHanniBairitsu = 1.0;
  h.m_DPGenten_x = h.m_DPGenten_y = h.m_DPHanniGenten_x = h.m_DPHanniGenten_y = 0.0;
  // Scale 1.0 replaces the 0.0 that JWWZoom's own initialiser would leave.
  for (JWWZoom& z : h.m_dZoom) z = JWWZoom{1.0, 0.0, 0.0, 0};
  h.dDm11 = h.dDm12 = h.dDm13 = h.dDm21 = h.dDm22 = h.m_dMojiBG = 0.0;
  h.lnDm1 = h.m_nMojiBG = 0;
  h.m_adFukusenSuuchi = {780, 900, 1410, 750, 400, 1050, 4685, 1425, 2800, 2050};
  h.m_dRyoygawaFukusenTomeDe = 0.0;

  // Indexed by pen number. The print table below differs only at 0 and 2, where black and white
  // trade places.
  const uint32_t screen[10] = {Rgb(0, 0, 0),     Rgb(0, 192, 192), Rgb(255, 255, 255), Rgb(0, 192, 0),
                               Rgb(192, 192, 0), Rgb(192, 0, 192), Rgb(0, 0, 255),     Rgb(0, 255, 0),
                               Rgb(255, 0, 0),   Rgb(128, 128, 128)};
  const uint32_t print[10] = {Rgb(255, 255, 255), Rgb(0, 192, 192), Rgb(0, 0, 0),   Rgb(0, 192, 0),
                              Rgb(192, 192, 0),   Rgb(192, 0, 192), Rgb(0, 0, 255), Rgb(0, 255, 0),
                              Rgb(255, 0, 0),     Rgb(128, 128, 128)};
  const uint32_t printWidth[10] = {1, 1, 2, 3, 4, 5, 6, 7, 8, 1};
  const double printDot[10] = {1.0, 0.2, 0.3, 0.4, 0.5, 0.5, 0.5, 0.5, 0.5, 1.0};
  for (int i = 0; i < 10; ++i) {
    h.m_Pen[i] = JWWPen{screen[i], 1};
    h.m_PrtPen[i] = JWWPrtPen{print[i], printWidth[i], printDot[i]};
  }

  // The second value is the length in bits after which the pattern repeats: 0x99999999 repeats
  // every 4, 0xF99FF99F every 16. Keep the two in step when changing a pattern.
  h.m_alLType1 = {{{0x99999999u, 4, 1, 10},
                   {0xC3C3C3C3u, 8, 1, 10},
                   {0xE7E7E7E7u, 8, 1, 10},
                   {0xF99FF99Fu, 16, 1, 10},
                   {0xFFF99FFFu, 32, 1, 10},
                   {0xF24FF24Fu, 16, 1, 10},
                   {0xFFF24FFFu, 32, 1, 10},
                   {0x22222222u, 4, 1, 10}}};
  // All five share one bit pattern; only the random widths and pitches tell them apart.
  h.m_alLType2 = {{{0xCCB2B32Au, 1, 3, 1, 2},
                   {0xCCB2B32Au, 1, 4, 1, 5},
                   {0xCCB2B32Au, 2, 5, 2, 10},
                   {0xCCB2B32Au, 2, 6, 2, 20},
                   {0xCCB2B32Au, 2, 7, 2, 25}}};
  // Pitches are twice the 1 and 10 of m_alLType1, and four times in the last entry, which repeats
  // the third's pattern.
  h.m_alLType3 = {{{0xFFF99FFFu, 32, 2, 20},
                   {0xFFF24FFFu, 32, 2, 20},
                   {0xFFFE7FFFu, 32, 2, 20},
                   {0xFFFE7FFFu, 32, 4, 40}}};

  h.m_nDrawGamenTen = h.m_nDrawPrtTen = 0;
  h.m_nBitMapFirstDraw = 31;
  h.m_nGyakuDraw = h.m_nGyakuSearch = h.m_nColorPrint = 0;
  h.m_nLayJunPrint = h.m_nColJunPrint = 1;
  h.m_nPrtRenzoku = h.m_nPrtKyoutuuGray = 0;
  h.m_nPrtDispOnlyNonDraw = 10;
  h.m_lnDrawTime = h.nEyeInit = 0;
  // -4500 held in unsigned fields as its two's complement.
  h.m_dEye_H_ichi_1 = h.m_dEye_H_ichi_2 = h.m_dEye_H_ichi_3 = static_cast<uint32_t>(int32_t{-4500});
  h.m_dEye_Z_Ichi_1 = 2000.0;
  h.m_dEye_Y_Ichi_1 = h.m_dEye_Z_Ichi_2 = h.m_dEye_Y_Ichi_2 = 1000000.0;
  h.m_dEye_V_Ichi_3 = 35.26;
  h.m_dSenNagasaSunpou = h.m_dBoxSunpouX = h.m_dBoxSunpouY = h.m_dEnHankeySunpou = 0.0;
  h.m_nSolidNinniColor = 0;
  h.m_SolidColor = Rgb(128, 128, 128);

  for (JWWPenSxf& p : h.m_PenSxf) p = JWWPenSxf{0x02FF00FFu, 1};
  static const char* const kSxfColourNames[16] = {
      "black", "red",   "green",  "blue",       "yellow",    "magenta",  "cyan",      "white",
      "deeppink", "brown", "orange", "lightgreen", "lightblue", "lavender", "lightgray", "darkgray"};
  // Names sit one place up from their array: entry 1 is "black", entry 16 "darkgray". Entry 0
  // stays unnamed with colour 0, and 17 to 256 are unnamed with a shared colour.
  for (int i = 0; i < 257; ++i) {
    JWWPrtPen2& p = h.m_PrtPenSxf[i];
    p.m_astrUDColorName = (i >= 1 && i <= 16) ? QByteArray(kSxfColourNames[i - 1]) : QByteArray();
    p.m_aPrtpenColor = i <= 16 ? 0u : 0x020000C0u;
    p.m_anPrtPenWidth = 1;
    p.m_adPrtTenHankei = 1.0;
  }
  for (JWWLType1& t : h.m_alLType1Sxf) t = JWWLType1{1, 1, 1, 1};
  for (JWWLType4& t : h.m_alLType4Sxf) t = JWWLType4{};

  // Columns are width, height, spacing and colour; row 0 is text style 1.
  const JWWMojiStyle styles[10] = {{2, 2, 0, 3},     {2.5, 2.5, 0, 1}, {3, 3, 0, 5},   {4, 4, 0.5, 2},
                                   {5, 5, 0.5, 3},   {6, 6, 0.5, 3},   {7, 7, 1, 4},   {8, 8, 1, 4},
                                   {9, 9, 1, 5},     {10, 10, 1, 5}};
  for (int i = 0; i < 10; ++i) h.m_Moji[i] = styles[i];
  // The current text settings are set apart from the table: style 3 is selected, yet spacing 0.5
  // and colour 2 differ from that row's 0 and 5.
  h.m_dMojiSizeX = h.m_dMojiSizeY = 3.0;
  h.m_dMojiKankaku = 0.5;
  h.m_nMojiColor = 2;
  h.m_nMojiShu = 3;
  h.m_dMojiSeiriGyouKan = h.m_dMojiSeiriSuu = 0.0;
  h.m_nMojiKijunZureOn = 1;
  h.m_adMojiKijunZureX = {-1.0, 0.0, 1.0};
  h.m_adMojiKijunZureY = {-1.0, 0.0, 1.0};
}

}  // namespace kelvo
