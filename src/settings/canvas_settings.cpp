// The built-in values of the canvas's and the main window's settings: what holds when the
// settings file does not give a key.
#include "settings/canvas_settings.h"

#include "platform/charset.h"

#include <QDir>

namespace kelvo {
namespace {

// Text style n's screen colour by the last digit of n (style 0 as style 1).
uint32_t TextStyleColour(int n) {
  static constexpr uint32_t kByDigit[10] = {0xFF00FF, 0xFFFF00, 0xFFFF00, 0xFFFFFF, 0xFFFFFF,
                                            0x00FF00, 0x00FF00, 0x00FFFF, 0x00FFFF, 0xFF00FF};
  return n == 0 ? 0xFFFF00 : kByDigit[n % 10];
}

// Width, height and spacing of the styles by their place in each group of ten.
struct StyleSize {
  uint16_t w, h;
  int16_t p;
};
constexpr StyleSize kStyleSizes[10] = {{20, 20, 1}, {25, 25, 2}, {30, 30, 2}, {30, 30, 5},
                                       {35, 35, 5}, {40, 40, 5}, {40, 40, 5}, {50, 50, 5},
                                       {50, 50, 5}, {60, 60, 5}};

}  // namespace

CanvasSettings::CanvasSettings() {
  static constexpr uint32_t kPenColours[10] = {0xFFFF00, 0xFFFFFF, 0x00FF00, 0x00FFFF, 0xFF00FF,
                                               0xFF0000, 0x008000, 0x000080, 0x008080, 0x808000};
  for (int n = 1; n <= 10; ++n) {
    Pen_color[n] = kPenColours[n - 1];
    Pen_width[n] = 1;
    Pen_Tenkei[n] = 0.2f;
  }
  Pen_Tenkei[0] = Pen_Tenkei[1];

  const QByteArray gothic = ToCp932(QStringLiteral("ＭＳ ゴシック"));
  for (int n = 0; n <= 60; ++n) {
    Rmoziretu2& m = FMyMoziRetu[n];
    m.col = TextStyleColour(n);
    m.Pcol = 0;
    m.PBcol = 0xFFFFFF;
    m.Futosa = 500;
    m.itaric = 0;
    m.fontname.assign(gothic);
    m.Pfontname.assign(gothic);
    const StyleSize s = n == 0 ? StyleSize{30, 30, 5} : kStyleSizes[(n - 1) % 10];
    m.Haba = s.w;
    m.takasa = s.h;
    m.Pitch = s.p;
  }
  for (int k = 0; k < 5; ++k) {
    kobetuFont.fontname[k].assign(gothic);
    kobetuFont.Pfontname[k].assign(gothic);
  }
  for (Rbetanuri& b : Betanuri) b.ironuriTyp = 0;

  // Line types 2..9: long dash, short dash, gap (screen pixels, print mm).
  struct Dash {
    int n, longDash, shortDash, gap;
    double prLong, prShort, prGap;
  };
  static constexpr Dash kDashes[] = {
      {2, 2, 0, 2, 0.5, 0.0, 0.8},   {3, 8, 0, 5, 4.0, 0.0, 0.8},   {4, 16, 0, 3, 8.0, 0.0, 0.8},
      {5, 16, 2, 3, 8.0, 0.8, 0.8},  {6, 40, 2, 3, 16.0, 0.8, 0.8}, {7, 16, 2, 3, 8.0, 0.8, 0.8},
      {8, 40, 2, 3, 16.0, 0.8, 0.8}, {9, 1, 0, 3, 0.2, 0.0, 0.8}};
  for (const Dash& d : kDashes) {
    Senpitch[d.n - 1] = {d.longDash, d.shortDash, 0, d.gap};
    prSenpitch[d.n - 1] = {d.prLong, d.prShort, 0.0, d.prGap};
  }
  FGrupe_Scale.fill(100.0);
}

MainWindowSettings::MainWindowSettings() {
  // Folders start at the user's home folder.
  const QString home = QDir::homePath();
  SaveFilePath = ZukeiFilePath = QzZukeiFilePath = ParaZukeiFilePath = JwTateguFilePath =
      BatFilePath = kigoFilePath = home;
  pen_w.fill(1);
  ppen_w.fill(1);
}

}  // namespace kelvo
