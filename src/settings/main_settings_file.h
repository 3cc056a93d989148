// The main settings file (the program's path with ".ini"): its loader, which fills the canvas
// settings, the main window's settings, the numeric-box list store and the global records, and
// its saver, which writes back the keys the main window owns.
#pragma once

#include <QString>

namespace kelvo {

class MemIniFile;
class ComboListStore;
struct CanvasSettings;
struct GroupLayerNames;
struct MainWindowSettings;
struct ProgramSettings;
struct SiageSettingsRec;

// The settings file of a program file: the same folder and base name with the extension ".ini".
QString MainSettingsFileName(const QString& programFile);

// Reads every section of `ini` in the loader's order; a missing key or a value of the wrong form
// gives the key's default. `restoreWindow` false skips the main window's state and bounds.
void LoadIniSettings(const MemIniFile& ini, bool restoreWindow, CanvasSettings& canvas,
                     MainWindowSettings& window, ComboListStore& combos, ProgramSettings& globals);

// The group and layer names the first drawing of a run starts with (sections "G_Name" and
// "L_Name", cut to 16 and 8 ANSI bytes); from then on the drawing holds its names.
GroupLayerNames StartupLayerNames(const MemIniFile& ini);

// Writes the keys the main window owns, section by section; every other key and section of
// `ini` stays as it was.
void SaveIniSettings(MemIniFile& ini, const CanvasSettings& canvas, const MainWindowSettings& window,
                     const ProgramSettings& globals);

// The finishing schedule section [NSiage_set] without its titles: read over `si` (missing keys
// keep the defaults, the row heights their current values) and clamped to what the schedule
// form can show; written with every numeric key.
void ReadSiageSettings(const MemIniFile& ini, SiageSettingsRec& si);
void WriteSiageSettings(MemIniFile& ini, const SiageSettingsRec& si);
// Brings each value into its control's range (widths, heights, pens, styles, grouping, layer).
void ClampSiageSettings(SiageSettingsRec& si);

}  // namespace kelvo
