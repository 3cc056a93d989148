// The program-wide settings records that the drawing code and the file formats read directly:
// dimension, command, outline-text and panel records (byte-exact, as the native file stores them),
// the fill texture paths and the open and export options of the file formats.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <cstring>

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

// Dimension settings (135 bytes): text style, pens, number format, arrows, text offsets, views.
struct DimensionSettingsRec : PackedRecord<135> {};
// Drawing-command settings (285 bytes); the native file stores the first 280.
struct CommandSettingsRec : PackedRecord<285> {};
// Text-to-outline settings (43 bytes): font name (length byte + 40), style, direction.
struct OutlineTextSettingsRec : PackedRecord<43> {};
// The 26 option bytes of the command panels.
struct PanelStateRec : PackedRecord<26> {};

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
};

}  // namespace kelvo
