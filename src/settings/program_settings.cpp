// The settings object in force and its scoped replacement.
#include "settings/program_settings.h"

#include "platform/charset.h"

#include <algorithm>

namespace kelvo {
namespace {

// Gives the program one settings object and lets a scope put another in its place. settings()
// follows `current` and falls back to a static object, built on first use, while no scope is open.
// Each ScopedSettings remembers the pointer it replaced, so scopes nest and must end in reverse
// order.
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
// References taken from settings() inside the scope end with `own_`.
ScopedSettings::~ScopedSettings() { current = previous_; }

OutlineTextSettingsRec::OutlineTextSettingsRec() { set_FaceName(QStringLiteral("ＭＳ ゴシック")); }

QString OutlineTextSettingsRec::FaceName() const {
  // The length byte is limited to the name area, so a larger value cannot read past it.
  const int n = std::min<int>(bytes[0], kFaceBytes);
  return FromCp932(QByteArray(reinterpret_cast<const char*>(bytes.data() + 1), n));
}

void OutlineTextSettingsRec::set_FaceName(const QString& v) {
  const QByteArray b = ToCp932Cut(v, kFaceBytes);
  // The old name is cleared first, so a shorter one leaves no remains behind it.
  std::fill(bytes.begin() + 1, bytes.begin() + 1 + kFaceBytes, uint8_t{0});
  bytes[0] = static_cast<uint8_t>(b.size());
  std::copy(b.begin(), b.end(), bytes.begin() + 1);
}

}  // namespace kelvo
