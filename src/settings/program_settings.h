// The one settings object of the program: every settings record the main window loads and the
// drawing code reads. Tests replace it for a scope with ScopedSettings; there are no other globals.
#pragma once

#include "settings/shared_records.h"

namespace kelvo {

struct ProgramSettings {
  DimensionSettingsRec dimension;
  CommandSettingsRec command;
  OutlineTextSettingsRec outlineText;
  PanelStateRec panelState;
  FillTexturePaths fillTextures;
  NativeOpenSettingsRec nativeOpen;
  JwwOpenSettingsRec jwwOpen;
  DxfSettingsRec dxf;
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
