// The settings object in force and its scoped replacement.
#include "settings/program_settings.h"

namespace kelvo {
namespace {

ProgramSettings& ProgramDefaults() {
  static ProgramSettings program;
  return program;
}
ProgramSettings* current = nullptr;

}  // namespace

ProgramSettings& settings() { return current ? *current : ProgramDefaults(); }

ScopedSettings::ScopedSettings() : previous_(current) { current = &own_; }
ScopedSettings::ScopedSettings(const ProgramSettings& initial) : own_(initial), previous_(current) {
  current = &own_;
}
ScopedSettings::~ScopedSettings() { current = previous_; }

}  // namespace kelvo
