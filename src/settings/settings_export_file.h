// The settings export file ".vex2" (the settings record field by field after the version 100)
// and the two layouts of the paint page's own files on the same extension.
#pragma once

#include "settings/settings_form.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace kelvo {

inline constexpr int32_t kSettingsExportVersion = 100;
inline constexpr int kSettingsExportFixedSize = 4914;  // version and fixed fields

// The whole file for `r`, little-endian.
QByteArray WriteSettingsExport(const Tsyoki_data& r);

// A record read whole, or the reason the file was refused (another version, a cut file, a bad
// count, a text without its terminating zero, bytes after the last text).
struct SettingsExportRead {
  std::optional<Tsyoki_data> record;
  QString error;
};
SettingsExportRead ReadSettingsExport(const QByteArray& bytes);

// What a paint-page file gives the dialog, whichever of its two layouts it has.
struct PaintPageData {
  std::array<std::array<int32_t, 3>, 10> sizes{};  // width, height, spacing of the ten rows
  std::array<uint32_t, 10> textColours{};          // screen text colours of the ten rows
  std::array<uint32_t, 10> penColours{};           // screen pen colours 1..10
  std::optional<std::array<int32_t, 10>> widths;   // print widths (read layout only)
  std::array<QString, 10> fontNames;               // screen fonts of the ten rows
  uint32_t background = 0;
  std::array<PaintColours, 16> paint{};
  int32_t textMode = 0, lineMode = 0;              // remembered print modes
  std::array<float, 10> radii{};
  std::optional<FillTexturePaths> pictures;
  friend bool operator==(const PaintPageData&, const PaintPageData&) = default;
};

// What "全設定を保存" writes.
struct PaintPageSave {
  std::array<Rmoziretu2, 61> styles{};
  RkobetuFont freeFonts{};
  std::array<uint32_t, 10> penColours{}, printPenColours{};
  // Cross-line, background, range selection, single rubber band, continuous rubber band, read
  // data, grid main line, grid sub-line.
  std::array<uint32_t, 8> screenColours{};
  // Points when zoomed out, wheel reversed, the right-click line read, wider gaps, extended
  // drag, both-button drag form.
  std::array<bool, 6> switches{};
  int32_t ringMode = 0, drag1 = 60, drag2 = 60;
  std::array<PaintColours, 16> paint{};
  int32_t textMode = 0, lineMode = 0;
  std::array<float, 10> radii{};
  FillTexturePaths pictures;
};
QByteArray WritePaintPageFile(const PaintPageSave& s);
// The layout "全設定を保存" writes (its rows taken from the styles of tab `tab`) or the layout
// "設定ﾌｧｲﾙを開く" reads, with or without its picture names: whichever consumes the whole file
// exactly. Anything else is refused with `error`.
struct PaintPageRead {
  std::optional<PaintPageData> data;
  QString error;
};
PaintPageRead ReadPaintPageFile(const QByteArray& bytes, int tab);
// The read layout of `d` (for tests and for files made by hand).
QByteArray WritePaintPageReadLayout(const PaintPageData& d);

}  // namespace kelvo
