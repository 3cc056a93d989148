// TMoziViewobj, the text layout engine: one text string with its in-text codes and placeholders
// turned into placed characters, and the parser of the per-text override suffix.
#pragma once

#include "geometry/geometry_records.h"
#include "text/text_placeholders.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kelvo {

// One laid-out character.
struct RMoziview_data {
  uint8_t MoziType = 0;  // kind: 0 plain, 1 small raised, 2 small lowered/centred, 3 over,
                         // 4 partly over, 5 centred first character, 10 inside at 0.75 size
  QString MoziMei;       // the character, one or two UTF-16 units
  double mx = 0, my = 0; // top-left corner of its cell, in the text's rotated frame (world mm)
};
using TMoziview_data = std::vector<RMoziview_data>;

// The vertical-text flag of text elements.
inline constexpr int32_t kMoziTate = 32;

// The text layout engine: lays out one text at a time and keeps the last layout and override parse.
class TMoziViewobj {
 public:
  // The clock of the date and time placeholders; the machine's clock when none is given.
  explicit TMoziViewobj(const TextClock* clock = nullptr);

  void cls();  // forgets the last layout (FMoziv)

  // Lays out _str from its baseline start (_x, _y) along _kakudo degrees with the style
  // _MyMoziRetu; y_t == 32 is vertical text. An empty string changes nothing.
  void inp(double _x, double _y, const QString& _str, double _kakudo, const Rmoziretu2& _MyMoziRetu, int32_t y_t);

  // The current drawing's full path and file name, for "$F" and "$f".
  void Filemei_Yomu(const QString& _fullname, const QString& _name);

  // Parses the override suffix "##w/h/aki/futosa/italic/font" of a stored string against the
  // text's style; true when it overrides something.
  bool wh_check(const QString& strsub, const Rmoziretu2& _MyMoziRetu);

  // Replaces a text that is exactly one placeholder; reports whether it did.
  bool Okikae_check(QString& text) const;

  Rmoziretu2 MoziRetu{};     // the style of the last layout
  int32_t HenMozikazu = 0;    // length of FHenMozi in UTF-16 units
  QString Fullfilename;       // the drawing's full path, for "$F"
  QString filename;           // the drawing's file name, for "$f"
  double FMozi_bairitu = 1;   // width factor of the last layout (below 1 after a compression code)
  TMoziview_data FMoziv;      // the last layout, one entry per character
  bool FMoziwhKobetu = false;  // the text last parsed carried an override suffix
  double FMoziw = 0, FMozih = 0, FMoziAki = 0;     // width, height, spacing in force (0.1 mm)
  uint8_t FMfutosa = 0, FMitalic = 0, FMfont = 0;  // override weight (hundreds), italic, font slot; 0 none
  QString FHenMozi;           // the text without its override suffix

 private:
  const TextClock* clock_;
};

// The width, height and spacing (0.1 mm) in effect after a successful wh_check: the override
// values truncated to whole tenths, each only when above 0, clamped to what a style can hold.
struct MoziOverrideSize {
  uint16_t Haba = 0;
  uint16_t takasa = 0;
  int16_t Pitch = 0;
};
MoziOverrideSize MoziOverrideSizeOf(const TMoziViewobj& view, const Rmoziretu2& style);

// The style with the override of the last wh_check put in (width, height, spacing), as the text
// drawers lay a text out.
Rmoziretu2 ApplyMoziOverride(const TMoziViewobj& view, const Rmoziretu2& style);

// The suffix as the writers produce it: "##w/h/aki/futosa/italic/font".
QString MoziOverrideSuffix(int w, int h, int aki, int futosa, int italic, int font);

}  // namespace kelvo
