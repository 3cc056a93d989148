// The drawing document's defaults: the values a new canvas starts with (group scales, pens,
// dash pitches, text styles, free fonts, fills) and clearing.
#include "drawing/drawing.h"

#include "platform/charset.h"

namespace kelvo {
namespace {

// Screen colours of pens 1..10; a pen n above 10 repeats pen (n - 1) % 10 + 1.
constexpr std::array<uint32_t, 10> kPenColours = {0xFFFF00, 0xFFFFFF, 0x00FF00, 0x00FFFF, 0xFF00FF,
                                                  0xFF0000, 0xFFFF00, 0xFFFF00, 0xFFFF00, 0xFFFF00};

// Dash pitches of line types 1..10 on the screen (pixels) and in print (mm).
struct PitchDefault {
  SenpitchEntry screen;
  PrSenpitchEntry print;
};
// Row t serves line types t + 1, t + 11, t + 21 and t + 31. A zero leaves that stroke out: {16, 2,
// 0, 3} has no second short dash, and the first row has no gap, so that line is unbroken.
constexpr std::array<PitchDefault, 10> kPitches = {{{{1, 0, 0, 0}, {0.5, 0, 0, 0}},
                                                    {{4, 0, 0, 3}, {0.5, 0, 0, 0.8}},
                                                    {{8, 0, 0, 5}, {4, 0, 0, 0.8}},
                                                    {{16, 0, 0, 3}, {8, 0, 0, 0.8}},
                                                    {{16, 2, 0, 3}, {8, 0.8, 0, 0.8}},
                                                    {{40, 2, 0, 3}, {16, 0.8, 0, 0.8}},
                                                    {{16, 2, 2, 3}, {8, 0.8, 0.8, 0.8}},
                                                    {{40, 2, 2, 3}, {16, 0.8, 0.8, 0.8}},
                                                    {{1, 0, 0, 3}, {0.2, 0, 0, 0.8}},
                                                    {{1, 0, 0, 3}, {0.2, 0, 0, 0.8}}}};

// Colours here keep blue in the high byte: 0xFF0000 is the blue of styles 11..60, and 0x0000FF
// would be red.
struct StyleDefault {
  uint32_t col;
  uint16_t size;  // width and height
  int16_t pitch;
};
// Text styles 0..10; styles 11..60 are blue, 60, spacing 5.
constexpr std::array<StyleDefault, 11> kStyles = {{{0x808080, 20, 1},
                                                   {0xFFFF00, 20, 1},
                                                   {0xFFFF00, 25, 2},
                                                   {0xFFFFFF, 30, 2},
                                                   {0xFFFFFF, 30, 5},
                                                   {0x00FF00, 35, 5},
                                                   {0x00FF00, 40, 5},
                                                   {0x00FFFF, 40, 5},
                                                   {0x00FFFF, 50, 5},
                                                   {0xFF00FF, 50, 5},
                                                   {0xFF00FF, 60, 5}}};

}  // namespace

// Sets the defaults that are not zero; a field not named here keeps its in-class initialiser.
// Clear() takes its values from here too.
Drawing::Drawing() {
  FGrupe_Scale.fill(100.0);
  FGrupe_Scale[2] = FGrupe_Scale[3] = FGrupe_Scale[4] = 30.0;
  FGrupe_Scale[15] = 1.0;

  pens.Pen_color.fill(0xFFFFFF);
  pens.Pen_width.fill(1);
  pens.Pen_Tenkei.fill(0.2f);
  // Index 0 is the background, so it leaves the white of the fill above; indices past 250 keep
  // that white.
  pens.Pen_color[0] = 0x000000;
  // Pen 13 takes entry (13 - 1) % 10 = 2, green.
  for (int n = 1; n <= 250; ++n) pens.Pen_color[n] = kPenColours[(n - 1) % 10];
  // Four rounds of ten fill all 40 entries. Line type 25 sits at 24, so k = 2 and t = 4 give it
  // the row {16, 2, 0, 3}.
  for (int k = 0; k < 4; ++k) {
    for (int t = 0; t < 10; ++t) {
      pens.Senpitch[10 * k + t] = kPitches[t].screen;
      pens.prSenpitch[10 * k + t] = kPitches[t].print;
    }
  }

  // The name is stored as CP932 bytes, so it is converted once and shared by the styles and the
  // free fonts.
  const QByteArray gothic = ToCp932(QStringLiteral("ＭＳ ゴシック"));
  for (int i = 0; i < kTextStyles; ++i) {
    Rmoziretu2& s = FMyMoziRetu[i];
    // The conditional yields a temporary in both cases; binding it to a const reference keeps it
    // alive to the end of the iteration.
    const StyleDefault& d = i < 11 ? kStyles[i] : StyleDefault{0xFF0000, 60, 5};
    s.col = d.col;
    s.Haba = s.takasa = d.size;
    s.Pitch = d.pitch;
    s.Futosa = 400;
    s.itaric = 0;
    s.Pcol = 0;
    s.PBcol = 0xFFFFFF;
    s.fontname.assign(gothic);
    s.Pfontname.assign(gothic);
  }
  for (ShortString80& name : kobetuFont.fontname) name.assign(gothic);

  // FR_ban is not set, so the write layer of each group starts at 0.
  layerBar.LGCheck.fill(2);
  layerBar.LCheck.fill(2);
}

// Leaves pens, text styles, free fonts, fills and screen colour alone: the five fields
// CopyLookFrom copies. A field added to the class is reset only if it gets a line here.
void Drawing::Clear() {
  store.All_clear();
  const double w = store.Papa_w, h = store.Papa_h;
  // A default-built drawing supplies the values, so the defaults stand in one place, the
  // constructor.
  Drawing fresh;
  FPapa_No = fresh.FPapa_No;
  FGrupe_Scale = fresh.FGrupe_Scale;
  FWriteGrupe_No = fresh.FWriteGrupe_No;
  FWriteReiya_No = fresh.FWriteReiya_No;
  layerBar = fresh.layerBar;
  names = fresh.names;
  grid = fresh.grid;
  JwFile_Koment = fresh.JwFile_Koment;
  dxfOffset = fresh.dxfOffset;
  store.Papa_w = w;
  store.Papa_h = h;
}

// Copies by value and leaves elements, paper, scales and layers as they are. Color and pens go
// together because the screen colour is saved as pen colour 0.
void Drawing::CopyLookFrom(const Drawing& d) {
  pens = d.pens;
  FMyMoziRetu = d.FMyMoziRetu;
  kobetuFont = d.kobetuFont;
  Betanuri = d.Betanuri;
  Color = d.Color;
}

// Codes 8..11 are A1 and A0 sides doubled, then doubled again: 2 x 841 = 1682, 2 x 1189 = 2378, 4
// x 841 = 3364, 4 x 1189 = 4756. Negative codes give nothing as well.
std::optional<double> PaperLongSide(int code) {
  switch (code) {
    case 0: return 1189;
    case 1: return 841;
    case 2: return 594;
    case 3: return 420;
    case 4: return 297;
    case 8: return 1682;
    case 9: return 2378;
    case 10: return 3364;
    case 11: return 4756;
    case 12: return 10000;
    case 13: return 50000;
    case 14: return 100000;
    default: return std::nullopt;
  }
}

}  // namespace kelvo
