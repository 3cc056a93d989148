// Section "SunpoSet" as the dimension settings dialog registers it, and the range checks of the
// dimension and measurement settings read at start-up.
#include "settings/dimension_settings.h"

#include "platform/inifile.h"
#include "settings/canvas_settings.h"
#include "settings/program_settings.h"

#include <cmath>

namespace kelvo {
namespace {

// `v` when it lies in lo..hi, else `def`.
template <class T>
T InRange(T v, int lo, int hi, T def) {
  // Both bounds are inclusive, and the cast lets 8-bit fields compare as plain ints. With 1..50
  // and default 3, 50 stays while 0 and 51 both give 3, not the nearest bound.
  return (static_cast<int>(v) >= lo && static_cast<int>(v) <= hi) ? v : def;
}

// A length: finite and not negative, else `def`.
template <class T>
T Length(T v, T def) {
  // Zero is kept. NaN would already fail the comparison, but positive infinity passes it, so the
  // finite test is what stops it.
  return (std::isfinite(v) && v >= 0) ? v : def;
}

}  // namespace

// Values go out unchecked, since ranges are enforced by CheckDimensionSettings after reading. Only
// `ini` is changed: UpdateFile is not called here, so saving is left to the caller.
void WriteDimensionStartupKeys(MemIniFile& ini, const DimensionStartupValues& v) {
  const QString s = QStringLiteral("SunpoSet");
  const DimensionSettingsRec& d = v.dimension;
  const auto I = [&](const char* key, int value) { ini.WriteInteger(s, QString::fromLatin1(key), value); };
  const auto R = [&](const char* key, double value) { ini.WriteFloat(s, QString::fromLatin1(key), value); };
  I("strNo", d.strNo());
  I("PenNo", d.PenNo());
  I("TenNo", d.TenNo());
  I("Kanma", d.Kanma());
  R("Ataiaki", d.Ataiaki());
  R("AtaiDe", d.AtaiDe());
  R("YaNagasa", d.YaNagasa());
  R("YaKakudo", d.YaKakudo());
  I("SyosuTen", d.SyosuTen());
  I("SyosuKeta", d.SyosuKeta());
  I("Tani", d.Tani());
  I("Tanbustori", d.Tanbustori());
  I("AtaiSen", v.AtaiSen);
  // The construction kind starts from the dimension end: dots or arrows.
  I("Enshori", d.Tanbustori());
  I("KakuHyouZi", d.KakuHyouZi());
  I("Kakuketa", d.Kakuketa());
  R("AsiAki", v.drawing.AsiAki);
  I("Ruisun", v.drawing.Ruisun);
  I("hankeimozi_type", v.drawing.hankeimozi_type);
  ini.WriteString(s, QStringLiteral("hankeimozimei"), v.drawing.hankeimozimei);
}

// Works in place on three records of `g`: dimension, command and drawing. Each value is judged
// alone, so one bad entry does not reset its neighbours.
void CheckDimensionSettings(ProgramSettings& g) {
  DimensionSettingsRec& d = g.dimension;
  d.set_strNo(InRange<uint8_t>(d.strNo(), 1, 50, 3));
  d.set_PenNo(InRange<uint8_t>(d.PenNo(), 1, 10, 1));
  d.set_TenNo(InRange<uint8_t>(d.TenNo(), 1, 10, 1));
  // The f suffix matters: Length deduces one type from both arguments, so a double literal would
  // not compile beside the float getter.
  d.set_Ataiaki(Length(d.Ataiaki(), 0.5f));
  // Negative values are valid here, so Length is not used: -1.5 stays, and only NaN or infinity
  // becomes 0.
  d.set_AtaiDe(std::isfinite(d.AtaiDe()) ? d.AtaiDe() : 0.0f);
  d.set_YaNagasa(Length(d.YaNagasa(), 1.5f));
  const float angle = d.YaKakudo();
  // The upper bound is exclusive: 89.5 stays, 90 becomes 15.
  d.set_YaKakudo(std::isfinite(angle) && angle >= 0 && angle < 90 ? angle : 15.0f);
  d.set_Kanma(InRange<uint8_t>(d.Kanma(), 0, 1, 1));
  d.set_SyosuTen(InRange<uint8_t>(d.SyosuTen(), 0, 1, 0));
  d.set_Tanbustori(InRange<uint8_t>(d.Tanbustori(), 0, 1, 0));
  d.set_Tani(InRange<uint8_t>(d.Tani(), 0, 2, 0));
  d.set_SyosuKeta(InRange<uint8_t>(d.SyosuKeta(), 0, 4, 0));
  d.set_KakuHyouZi(InRange<uint8_t>(d.KakuHyouZi(), 0, 1, 0));
  d.set_Kakuketa(InRange<uint8_t>(d.Kakuketa(), 0, 4, 0));
  g.command.set_AtaiSen(InRange<uint8_t>(g.command.AtaiSen(), 0, 1, 0));
  g.command.set_ConstructionKind(InRange<uint8_t>(g.command.ConstructionKind(), 0, 12, 0));
  // A fresh record supplies the fallbacks, so they follow the member initialisers, such as 7.0 for
  // `senkankaku`.
  const DrawingSettingsRec def;
  DrawingSettingsRec& a = g.drawing;
  a.senkankaku = Length(a.senkankaku, def.senkankaku);
  a.senkankaku1 = Length(a.senkankaku1, def.senkankaku1);
  a.AsiAki = Length(a.AsiAki, def.AsiAki);
  a.Ruisun = InRange<uint8_t>(a.Ruisun, 0, 1, def.Ruisun);
  a.hankeimozi_type = InRange<uint8_t>(a.hankeimozi_type, 0, 2, def.hankeimozi_type);
}

void CheckMeasureSettings(CanvasSettings& c) {
  const CanvasSettings::SunPoFields def;
  CanvasSettings::SunPoFields& s = c.SunPo;
  // Each of the three entries falls back to the default at its own index.
  for (size_t i = 0; i < 3; ++i) {
    s.TaniStyle[i] = InRange(s.TaniStyle[i], 0, 2, def.TaniStyle[i]);
    s.Tanikazu[i] = InRange(s.Tanikazu[i], 0, 5, def.Tanikazu[i]);
  }
  s.TaniMarume = InRange(s.TaniMarume, 0, 2, def.TaniMarume);
  s.Skiten_typ = InRange(s.Skiten_typ, 0, 2, def.Skiten_typ);
  s.Su_kankaku = Length(s.Su_kankaku, def.Su_kankaku);
  s.Su_kankaku1 = Length(s.Su_kankaku1, def.Su_kankaku1);
}

}  // namespace kelvo
