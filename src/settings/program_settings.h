// The one settings object of the program: every settings record the main window loads and the
// drawing code reads. Tests replace it for a scope with ScopedSettings; there are no other globals.
#pragma once

#include "settings/dimension_settings.h"
#include "settings/drawing_values.h"
#include "settings/external_runner.h"
#include "settings/global_records.h"
#include "settings/settings_record.h"
#include "settings/shared_records.h"
#include "settings/startup_records.h"
#include "settings/text_tool_records.h"

namespace kelvo {

struct ProgramSettings {
  DimensionSettingsRec dimension;
  CommandSettingsRec command;
  bool MoziZureHan = false;  // text placement applies the base-point distances; not stored
  OutlineTextSettingsRec outlineText;
  PanelStateRec panelState;
  // The picture files of the colour fills (the start-up record RFirstData12, field Koment).
  FillTexturePaths fillTextures;
  NativeOpenSettingsRec nativeOpen;
  JwwOpenSettingsRec jwwOpen;
  DxfSettingsRec dxf;

  DrawingSettingsRec drawing;        // drawing aids
  DrawingOptionsRec drawingOptions;  // unsaved options of the drawing commands
  TextOutputSettingsRec textOutput;  // texts written as tables
  RcListSettingsRec rcList;
  RcSectionSettingsRec rcSection;     // RC sections: covers, bar sizes, pens, list text style
  TimberSectionSettingsRec timber;    // timber sections
  MemoLayerSettingsRec memoLayer;
  RulerSettingsRec ruler;
  SiageSettingsRec siage;            // finishing schedule table
  RandomSettingsRec random;          // random deformation
  ShapePickerGrid shapePicker;
  LayerCommandTable layerCommands;

  RFirstSetaRec RFirstSeta;          // file readers
  RFirstData3Rec RFirstData3;        // RC beam section lists
  RFirstData5Rec RFirstData5;        // fittings
  RFirstData11Rec RFirstData11;      // leaders
  RFirstData15Rec RFirstData15;      // window and door frames
  RFirstData18Rec RFirstData18;      // line symbols
  RFirstData22Rec RFirstData22;      // formulas and site-area tables

  Tsyoki_data sd;                    // the settings record the settings dialog edits

  DrawingValuesRec drawingValues;    // line and rectangle commands, continuous drawing

  // The panels' switches that the text tools read.
  PanelSettingsRec panelSettings;

  BatchDimensionRec batchDimension;  // batch-dimension options of the dimension panel

  ExternalRunnerRec externalRunner;  // the runner of external-transform batch files
};

// The settings in force: the program's own, or the innermost ScopedSettings of the calling scope.
ProgramSettings& settings();

// Installs a settings object (by default one with every default) for the lifetime of the scope.
class ScopedSettings {
 public:
  ScopedSettings();
  explicit ScopedSettings(const ProgramSettings& initial);
  ~ScopedSettings();
  ScopedSettings(const ScopedSettings&) = delete;
  ScopedSettings& operator=(const ScopedSettings&) = delete;
  ProgramSettings& get() { return own_; }

 private:
  ProgramSettings own_;
  ProgramSettings* previous_;
};

}  // namespace kelvo
