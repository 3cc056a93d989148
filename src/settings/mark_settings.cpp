// The [TateFugo] reader and writer.
#include "settings/mark_settings.h"

#include "platform/inifile.h"
#include "platform/tokenizer.h"

#include <cmath>

namespace kelvo {
namespace {

// Carries the mark frame's values and the registered lists between one INI section and the two
// structures the caller passes in. Reading checks each number and puts the key's default in place
// of a bad one, while writing stores what it is given. Both directions name the same nine keys, so
// a key renamed on one side only would read back as its default.
const QString kSection = QStringLiteral("TateFugo");

// A size kept in the file: a finite number above 0, else the default.
double Size(const MemIniFile& ini, const char* key, double def) {
  // The finite test turns away infinity, which would pass `v > 0`; a stored 0 or -3 gives `def`.
  const double v = ini.ReadFloat(kSection, QString::fromLatin1(key), def);
  return std::isfinite(v) && v > 0 ? v : def;
}

// A line length: negative lengths draw outside the circle, so only 0 and non-numbers are refused.
double Length(const MemIniFile& ini, const char* key, double def) {
  // A stored -2 is kept here, though Size would refuse it.
  const double v = ini.ReadFloat(kSection, QString::fromLatin1(key), def);
  return std::isfinite(v) && v != 0 ? v : def;
}

QStringList List(const MemIniFile& ini, const char* key) {
  return SplitSettingsList(ini.ReadString(kSection, QString::fromLatin1(key), QString()));
}

}  // namespace

void ReadMarkSettings(const MemIniFile& ini, RFirstData5Rec& r, MarkRegisteredLists& lists) {
  // The range is tested on the full integer before it is narrowed to a byte; otherwise a stored
  // 258 would wrap to 2 and pass as a valid type.
  const int32_t type = ini.ReadInteger(kSection, QStringLiteral("T_type"), 0);
  r.Fugo_Type = type >= 0 && type <= 5 ? static_cast<uint8_t>(type) : 0;
  r.Fugo_Haba = Size(ini, "T_haba", 8);
  r.Fugo_Takasa = Size(ini, "T_Takasa", 8);
  r.Fugo_L1 = Length(ini, "T_L1", 1);
  r.Fugo_L2 = Length(ini, "T_L2", 1);
  // A missing key reads as an empty string, so the lists have no built-in entries to fall back on.
  lists.A_mei = List(ini, "A_mei");
  lists.B_mei = List(ini, "B_mei");
  lists.C_mei = List(ini, "C_mei");
  lists.BD_mei = List(ini, "BD_mei");
}

void WriteMarkSettings(MemIniFile& ini, const RFirstData5Rec& r, const MarkRegisteredLists& lists) {
  ini.WriteInteger(kSection, QStringLiteral("T_type"), r.Fugo_Type);
  ini.WriteFloat(kSection, QStringLiteral("T_haba"), r.Fugo_Haba);
  ini.WriteFloat(kSection, QStringLiteral("T_Takasa"), r.Fugo_Takasa);
  ini.WriteFloat(kSection, QStringLiteral("T_L1"), r.Fugo_L1);
  ini.WriteFloat(kSection, QStringLiteral("T_L2"), r.Fugo_L2);
  ini.WriteString(kSection, QStringLiteral("A_mei"), JoinSettingsList(lists.A_mei));
  ini.WriteString(kSection, QStringLiteral("B_mei"), JoinSettingsList(lists.B_mei));
  ini.WriteString(kSection, QStringLiteral("C_mei"), JoinSettingsList(lists.C_mei));
  ini.WriteString(kSection, QStringLiteral("BD_mei"), JoinSettingsList(lists.BD_mei));
}

}  // namespace kelvo
