// The program-wide settings records that the drawing code and the file formats read directly:
// dimension, command, outline-text and panel records (byte-exact, as the native file stores them),
// the fill texture paths and the open and export options of the file formats.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace kelvo {

// A packed record of N bytes held as bytes, with little-endian typed access at fixed offsets, so
// that the native file can store and restore it byte for byte.
template <size_t N>
struct PackedRecord {
  std::array<uint8_t, N> bytes{};
  template <typename T>
  T get(size_t offset) const {
    static_assert(std::is_trivially_copyable_v<T>);
    T v{};
    if (offset + sizeof(T) <= N) std::memcpy(&v, bytes.data() + offset, sizeof(T));
    return v;
  }
  template <typename T>
  void set(size_t offset, T v) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (offset + sizeof(T) <= N) std::memcpy(bytes.data() + offset, &v, sizeof(T));
  }
  friend bool operator==(const PackedRecord&, const PackedRecord&) = default;
};

// A named field of a packed record: `name()` reads it, `set_name(v)` writes it.
#define KELVO_PACKED_FIELD(Type, name, offset)             \
  Type name() const { return this->template get<Type>(offset); } \
  void set_##name(Type v) { this->template set<Type>(offset, v); }

// Dimension settings (135 bytes): text style, pens, number format, arrows, text offsets, views.
// Layout: 0 strNo, 1 PenNo, 2 TenNo (bytes); 3 Ataiaki, 7 AtaiDe, 11 YaNagasa, 15 YaKakudo
// (float32); 19 radius position; 20 Kanma, 21 SyosuTen, 22 Tanbustori, 23 Tani, 24 SyosuKeta;
// 25..48 the six text offsets (float32); 49 a 16-bit value; 51, 52 base points of horizontal and
// vertical texts; 53 double-line spacing (float32); 57..128 the view memory (float32: lower-left
// x, y and zoom, then five views of x, y, zoom); 129 KakuHyouZi, 130 Kakuketa; 131..134 the JWC
// pens written for pens 7..10.
struct DimensionSettingsRec : PackedRecord<135> {
  KELVO_PACKED_FIELD(uint8_t, strNo, 0)        // text style of dimension values
  KELVO_PACKED_FIELD(uint8_t, PenNo, 1)        // pen of dimension lines
  KELVO_PACKED_FIELD(uint8_t, TenNo, 2)        // pen of points and arrows
  KELVO_PACKED_FIELD(float, Ataiaki, 3)        // gap between dimension line and value, paper mm
  KELVO_PACKED_FIELD(float, AtaiDe, 7)         // projection of the extension lines, paper mm
  KELVO_PACKED_FIELD(float, YaNagasa, 11)      // arrow length, paper mm
  KELVO_PACKED_FIELD(float, YaKakudo, 15)      // arrow angle, degrees
  KELVO_PACKED_FIELD(uint8_t, Kanma, 20)       // thousands separators shown
  KELVO_PACKED_FIELD(uint8_t, SyosuTen, 21)    // decimal point shown
  KELVO_PACKED_FIELD(uint8_t, Tanbustori, 22)  // end mark: 0 point, 1 arrow
  KELVO_PACKED_FIELD(uint8_t, Tani, 23)        // unit of values: 0 mm, 1 cm, 2 m
  KELVO_PACKED_FIELD(uint8_t, SyosuKeta, 24)   // decimals of values, 0..4
  KELVO_PACKED_FIELD(float, a_left, 25)        // text offsets from the base points, mm
  KELVO_PACKED_FIELD(float, a_Ycenter, 29)
  KELVO_PACKED_FIELD(float, a_right, 33)
  KELVO_PACKED_FIELD(float, a_down, 37)
  KELVO_PACKED_FIELD(float, a_Tcenter, 41)
  KELVO_PACKED_FIELD(float, a_up, 45)
  KELVO_PACKED_FIELD(uint8_t, KakuHyouZi, 129)  // angle format: 0 degrees, 1 degrees-minutes-seconds
  KELVO_PACKED_FIELD(uint8_t, Kakuketa, 130)    // decimals of angles, 0..4
  KELVO_PACKED_FIELD(uint8_t, Pen7_HozonBan, 131)  // JWC pen written for pen 7 (7 = delete)
  KELVO_PACKED_FIELD(uint8_t, Pen8_HozonBan, 132)
  KELVO_PACKED_FIELD(uint8_t, Pen9_HozonBan, 133)
  KELVO_PACKED_FIELD(uint8_t, Pen10_HozonBan, 134)
  // The JWC pen of pen n (7..10).
  uint8_t HozonBan(int pen) const { return get<uint8_t>(131 + static_cast<size_t>(pen - 7)); }
  void set_HozonBan(int pen, uint8_t v) { set<uint8_t>(131 + static_cast<size_t>(pen - 7), v); }
};

// Drawing-command settings (285 bytes); the native file stores the first 280. The fields the
// settings file fills lie at 200..272: 200 AtaiSen, 201 ConstructionKind; the wall quantity at
// 202 WallUnit, 203 WallDigits, 204..251 WallMultiplier 1..6 (double), 252 ExistingWall,
// 253 QuarterTypeUpper, 254 QuarterTypeLower and their copies QuarterTypeLeft and
// QuarterTypeRight at 255, 256; the hatch pitches at 257 and 265 (double).
struct CommandSettingsRec : PackedRecord<285> {
  KELVO_PACKED_FIELD(uint8_t, AtaiSen, 200)           // dimension value: 0 value only, 1 with line
  KELVO_PACKED_FIELD(uint8_t, ConstructionKind, 201)  // kind of the construction engine ("Enshori")
  // Wall quantity. The settings keys cross the meanings: "ketasu" holds the unit and "tani" the
  // decimals.
  KELVO_PACKED_FIELD(uint8_t, WallUnit, 202)          // 0 metres, 1 centimetres ("ketasu")
  KELVO_PACKED_FIELD(uint8_t, WallDigits, 203)        // 0 three, 1 two, 2 one decimals ("tani")
  KELVO_PACKED_FIELD(uint8_t, ExistingWall, 252)      // quarter-strip tables; oblique lines ignored
  KELVO_PACKED_FIELD(uint8_t, QuarterTypeUpper, 253)  // line type of the upper (X) and left (Y) strip
  KELVO_PACKED_FIELD(uint8_t, QuarterTypeLower, 254)  // line type of the lower (X) and right (Y) strip
  KELVO_PACKED_FIELD(uint8_t, QuarterTypeLeft, 255)   // copies of the two before, set with them
  KELVO_PACKED_FIELD(uint8_t, QuarterTypeRight, 256)
  KELVO_PACKED_FIELD(double, HatchPitch1, 257)        // hatch pitches
  KELVO_PACKED_FIELD(double, HatchPitch2, 265)
  // Wall multiplier of pen n (1..6).
  double WallMultiplier(int n) const { return get<double>(204 + 8 * static_cast<size_t>(n - 1)); }
  void set_WallMultiplier(int n, double v) { set<double>(204 + 8 * static_cast<size_t>(n - 1), v); }

  // Held beside the packed bytes, never stored in a file.
  bool SwapYSides = false;      // the Y-direction strips swap left and right
  int32_t AreaSymbolStart = 1;  // start number of the area symbols

  // Text alignment of the tidying panel's position dialog, not stored either.
  uint8_t TextAlignAxis = 0;  // 0 none, 1 horizontal texts, 2 vertical texts
  uint8_t TextAlignKind = 1;  // 0 no change, 1 left/bottom, 2 centre, 3 right/top, 4 decimal point
  uint8_t TextPitchOn = 0;    // not 0: equal spacing
  uint8_t TextPitchAxis = 0;  // 0 "水平": rows downward, 1 "鉛直": columns to the right
  double TextPitch = 0;       // pitch in mm; negative: the text height plus its absolute value

  double HatchAngle = 45;  // hatch angle in degrees, not stored

  // The point of a generated figure's extent that lands on its base point, not stored: 0 top
  // left, 1 middle left, 2 bottom left, 3 top centre, 4 centre, 5 bottom centre, 6 top right,
  // 7 middle right, 8 bottom right. The member, fittings and mark panels set it.
  uint8_t BasePointPosition = 4;
};

// Text-to-outline settings (43 bytes): font name (length byte + 40 CP932 bytes), style, direction.
struct OutlineTextSettingsRec : PackedRecord<43> {
  static constexpr int kFaceBytes = 40;
  OutlineTextSettingsRec();
  QString FaceName() const;              // the font of the outlines
  void set_FaceName(const QString& v);   // cut to 40 bytes without splitting a character
  KELVO_PACKED_FIELD(uint8_t, Style, 41)     // 0 normal, 1 italic, 10 bold, 11 bold italic
  KELVO_PACKED_FIELD(uint8_t, Vertical, 42)  // 1 vertical, 0 horizontal
};

#undef KELVO_PACKED_FIELD
// The mode each command panel had last, one byte per panel (29 panels). Native files of version
// 1.01 or lower carry only the first 26.
inline constexpr size_t kStoredPanelModes = 26;
struct PanelStateRec : PackedRecord<29> {
  PanelStateRec() { bytes[24] = 1; }  // the leader panel first opens in its leader mode
};

// Texture image files of the colour fills: group g, fill layer k (0 D, 1 E, 2 F) at g * 3 + k.
using FillTexturePaths = std::array<QString, 16 * 3>;

// Native-file open options: which values of a file replace the canvas's own, and the last file
// type of the file dialog.
struct NativeOpenSettingsRec {
  bool FontMei_Han = false;     // font names ("kdv_open_set1")
  bool Mozicol_Han = false;     // text-style colours ("kdv_open_set2")
  bool MoziFutosa_Han = false;  // text weights ("kdv_open_set3")
  bool Sencol_Han = false;      // pen colours ("kdv_open_set4")
  bool Gamencol_Han = false;    // screen colour ("kdv_open_set6")
  uint8_t fileType = 0;         // last file type of the file dialog: 0 native, 1 JWW, 2 JWC, 3 DXF
  bool SenHaba_Han = false;     // pen widths ("kdv_open_set5")
  int32_t syo_gcolor = 0;       // the configured screen colour
};

// JWW-file open options.
struct JwwOpenSettingsRec {
  bool jFontMei_Han = false;   // font names ("jww_open_set1")
  bool jSencol_Han = false;    // pen colours ("jww_open_set2")
  bool jGamencol_Han = false;  // screen colour ("jww_open_set3")
  int32_t syo_gcolor = 0;
};

// DXF export options.
struct DxfSettingsRec {
  uint8_t out1 = 0;  // write auxiliary lines
  uint8_t out2 = 0;  // write points as circles
  uint8_t out3 = 0;  // 0 only the shown layers, otherwise all layers
  int32_t syo_gcolor = 0;  // the configured screen colour
};

}  // namespace kelvo
