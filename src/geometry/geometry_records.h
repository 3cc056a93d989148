// Value records shared by the geometry routines and their callers: points, segments, tagged
// outline edges, the text style, the set of individual font names and the colour-fill settings.
#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace kelvo {

// A point in world coordinates.
struct Tpointdbl {
  double x = 0;
  double y = 0;
  friend bool operator==(const Tpointdbl&, const Tpointdbl&) = default;
};

// The same point under the name the canvas keeps its dimension points in.
struct TpointdblE {
  double x = 0;
  double y = 0;
  friend bool operator==(const TpointdblE&, const TpointdblE&) = default;
};

// A segment, or any pair of points.
struct TpointDblDbl {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  friend bool operator==(const TpointDblDbl&, const TpointDblDbl&) = default;
};

// A segment with a kind tag set by whoever builds the segment list (outline edges).
struct TpointDblDbl2 {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  uint8_t typ = 0;
  friend bool operator==(const TpointDblDbl2&, const TpointDblDbl2&) = default;
};

static_assert(sizeof(Tpointdbl) == 16 && sizeof(TpointdblE) == 16);
static_assert(sizeof(TpointDblDbl) == 32);

// A short string of at most 80 single-byte characters (ANSI code page bytes): a length byte
// followed by 80 bytes of storage, 81 bytes in all. Longer texts are cut to 80 on assignment.
struct ShortString80 {
  static constexpr int kCapacity = 80;
  uint8_t len = 0;
  std::array<char, kCapacity> chars{};

  QByteArray bytes() const {
    return QByteArray(chars.data(), std::min<int>(len, kCapacity));
  }
  void assign(const QByteArray& b) {
    const int n = std::min<int>(static_cast<int>(b.size()), kCapacity);
    chars.fill(0);
    if (n > 0) std::memcpy(chars.data(), b.constData(), static_cast<size_t>(n));
    len = static_cast<uint8_t>(n);
  }
  friend bool operator==(const ShortString80& a, const ShortString80& b) {
    return a.bytes() == b.bytes();
  }
};
static_assert(sizeof(ShortString80) == 81);

// One text style; a drawing holds 61 of them (indices 0..60). Sizes are in units of 0.1.
struct Rmoziretu2 {
  uint32_t col = 0;     // colour on screen (0x00BBGGRR)
  uint32_t Pcol = 0;    // colour when printed
  uint32_t PBcol = 0;   // background colour handed to text printing
  uint16_t Haba = 0;    // character width; a half-width character is half of it
  uint16_t takasa = 0;  // character height
  int16_t Pitch = 0;    // spacing between characters
  uint16_t Futosa = 0;  // font weight
  uint16_t itaric = 0;  // 0 upright, non-zero italic
  uint8_t fontNo = 0;    // font number of the style
  uint8_t mozi_ari = 0;  // flag byte kept with the style, not read by the drawing code
  ShortString80 fontname;   // screen face name
  ShortString80 Pfontname;  // printer face name
  friend bool operator==(const Rmoziretu2&, const Rmoziretu2&) = default;
};

// The individual fonts: five screen face names and five printer face names (1..5 at 0..4).
struct RkobetuFont {
  std::array<ShortString80, 5> fontname{};
  std::array<ShortString80, 5> Pfontname{};
  friend bool operator==(const RkobetuFont&, const RkobetuFont&) = default;
};
static_assert(sizeof(RkobetuFont) == 810);

inline constexpr int kPens = 257;  // pen 0 is the background, 1..256 the pen colours

// Colour-fill settings of one group; fills lie on layers D, E and F (13, 14, 15).
struct Rbetanuri {
  uint32_t leiya_d = 0x00FFFF, leiya_e = 0x808080, leiya_f = 0xC0C0C0;     // start colours
  uint32_t leiya_d2 = 0x00FFFF, leiya_e2 = 0x808080, leiya_f2 = 0xC0C0C0;  // end colours
  uint8_t ironuriTyp = 1;  // 0 hollow paint, 1 overlaid paint, 2 no paint
  uint8_t beta_gura_d = 0, beta_gura_e = 0, beta_gura_f = 0;  // fill kind per layer
  uint8_t Houkou_d = 0, Houkou_e = 0, Houkou_f = 0;           // colour method per layer
  QString Filepath_d, filepath_e, filepath_f;                 // texture picture files
  friend bool operator==(const Rbetanuri&, const Rbetanuri&) = default;
};

}  // namespace kelvo
