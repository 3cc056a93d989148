// The keys the settings dialog and the pitch dialog register as start-up settings in the main
// settings file, and the pitch dialog's grids with their checks.
#pragma once

#include "settings/settings_record.h"
#include "settings/shared_records.h"

#include <QString>

#include <array>
#include <cstdint>

namespace kelvo {

class MemIniFile;

// "全設定を初期設定に登録（但し文字設定を除く）": the keys of every page but the text styles,
// from `r` (the dialog's stored values) and the picture names under [ColMemo] "Memo(g,k)",
// where the loader reads them.
void WriteAllSettingsKeys(MemIniFile& ini, const Tsyoki_data& r, const FillTexturePaths& pictures);
// "文字設定を初期設定に登録": the 61 text styles and the free fonts.
void WriteTextSettingsKeys(MemIniFile& ini, const std::array<Rmoziretu2, 61>& styles,
                           const RkobetuFont& freeFonts);

// Opens the main settings file, lets `write` put its keys and writes the file back. Nothing is
// done when `writable` is false. Returns an error text, empty on success or when not writable.
template <class Write>
QString RegisterInSettingsFile(bool writable, const QString& file, Write write);

// ---- Line-type pitches ----

using ScreenPitches = std::array<std::array<int32_t, 4>, 40>;  // long, short, second short, gap
using PrintPitches = std::array<std::array<double, 4>, 40>;
// The cells of rows "NO 1".."NO 9", columns "長線ﾋﾟｯﾁ", "短線ﾋﾟｯﾁ", "空きﾋﾟｯﾁ" ("---" where a
// line type has no such dash).
using PitchCells = std::array<std::array<QString, 3>, 9>;

// Whether line type `type` uses column `column` (1..3) of the grid.
bool PitchCellApplies(int type, int column);
PitchCells ScreenPitchCells(const ScreenPitches& p);
PitchCells PrintPitchCells(const PrintPitches& p);
// "基本設定値" of each page.
PitchCells DefaultScreenPitchCells();
PitchCells DefaultPrintPitchCells();
// OK: both grids into the tables. Every cell is checked first (screen integers of at least 1,
// print reals of at least 0.1); on a bad one nothing changes and the message names it.
QString StorePitchCells(const PitchCells& screen, const PitchCells& print, ScreenPitches& sp,
                        PrintPitches& pp);
// "初期設定に登録": [SenDot] and [SenDotPrint] from the cells, after the same checks.
QString WritePitchKeys(MemIniFile& ini, const PitchCells& screen, const PitchCells& print);

}  // namespace kelvo

#include "platform/inifile.h"

template <class Write>
QString kelvo::RegisterInSettingsFile(bool writable, const QString& file, Write write) {
  if (!writable) return {};
  MemIniFile ini(file);
  if (ini.LoadFailed()) return QStringLiteral("設定ファイル %1 を読めません: %2").arg(file, ini.ErrorString());
  const QString error = write(ini);
  if (!error.isEmpty()) return error;
  if (!ini.UpdateFile()) return QStringLiteral("設定ファイル %1 を書けません: %2").arg(file, ini.ErrorString());
  return {};
}
