// Reading and writing the [Random_set] section.
#include "settings/random_settings_file.h"

#include "platform/inifile.h"

namespace kelvo {
namespace {

// Stores three sets of ten pens each, one integer key per column and pen, plus one `min_L` per set
// and the chosen set's number. Reading passes each column value through its own allowed-value test
// and falls back to that column's default; writing stores the values unchecked.
const QString kSection = QStringLiteral("Random_set");

// Set 1 and pen 7 of `yure` give "yure17"; the digits stay unambiguous because sets run 0..2 and
// pens 0..9.
QString Key(const char* name, int set, int pen) {
  return QLatin1String(name) + QString::number(set) + QString::number(pen);
}

// `allowed` sees the full integer before the cast, so a stored 257 is refused and not wrapped to
// 1.
uint8_t Column(const MemIniFile& ini, const QString& key, uint8_t def, bool (*allowed)(int)) {
  const int v = ini.ReadInteger(kSection, key, def);
  return allowed(v) ? static_cast<uint8_t>(v) : def;
}

}  // namespace

// 11 and the odd numbers above it are refused: 12 and 14 pass, 13 does not.
bool RandomAmplitudeAllowed(int v) { return (v >= 1 && v <= 10) || (v >= 12 && v <= 30 && v % 2 == 0); }
bool RandomDivisionAllowed(int v) { return v >= 2 && v <= 20; }
bool RandomTypeAllowed(int v) { return v >= 0 && v <= 10; }

StoredRandomSettings ReadRandomSettings(const MemIniFile& ini) {
  StoredRandomSettings s;
  s.NO = ini.ReadInteger(kSection, QStringLiteral("NO"), 0);
  if (s.NO < 0 || s.NO > 2) s.NO = 0;
  for (int i = 0; i < 3; ++i) {
    RandomSettingsRec& r = s.sets[static_cast<size_t>(i)];
    // The set's number comes from its place in the array, not from the file.
    r.NO = i;
    for (int j = 0; j < 10; ++j) {
      r.yure[j] = Column(ini, Key("yure", i, j), 1, RandomAmplitudeAllowed);
      r.b_Min[j] = Column(ini, Key("b_Min", i, j), 4, RandomDivisionAllowed);
      r.b_Max[j] = Column(ini, Key("b_Max", i, j), 5, RandomDivisionAllowed);
      r.type[j] = Column(ini, Key("type", i, j), 0, RandomTypeAllowed);
    }
    r.min_L = ini.ReadFloat(kSection, QStringLiteral("min_L") + QString::number(i), 0.0);
  }
  return s;
}

void WriteRandomSettings(MemIniFile& ini, const StoredRandomSettings& s) {
  ini.WriteInteger(kSection, QStringLiteral("NO"), s.NO);
  for (int i = 0; i < 3; ++i) {
    const RandomSettingsRec& r = s.sets[static_cast<size_t>(i)];
    for (int j = 0; j < 10; ++j) {
      ini.WriteInteger(kSection, Key("yure", i, j), r.yure[j]);
      ini.WriteInteger(kSection, Key("b_Min", i, j), r.b_Min[j]);
      ini.WriteInteger(kSection, Key("b_Max", i, j), r.b_Max[j]);
      ini.WriteInteger(kSection, Key("type", i, j), r.type[j]);
    }
    ini.WriteFloat(kSection, QStringLiteral("min_L") + QString::number(i), r.min_L);
  }
}

}  // namespace kelvo
