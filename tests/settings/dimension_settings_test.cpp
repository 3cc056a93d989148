// The dimension settings: section "SunpoSet" written key by key in its order and read back into
// the same records, and dimension and measurement values out of range falling to their defaults.
#include "settings/dimension_settings.h"

#include "platform/inifile.h"
#include "settings/canvas_settings.h"
#include "settings/combo_list_store.h"
#include "settings/main_settings_file.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

struct Loaded {
  CanvasSettings canvas;
  MainWindowSettings window;
  ComboListStore combos;
  ProgramSettings globals;
};

Loaded Load(const MemIniFile& ini) {
  Loaded l;
  LoadIniSettings(ini, false, l.canvas, l.window, l.combos, l.globals);
  return l;
}

DimensionStartupValues Sample() {
  DimensionStartupValues v;
  DimensionSettingsRec& d = v.dimension;
  d.set_strNo(12);
  d.set_PenNo(4);
  d.set_TenNo(9);
  d.set_Kanma(0);
  d.set_Ataiaki(1.5f);
  d.set_AtaiDe(2.0f);
  d.set_YaNagasa(3.5f);
  d.set_YaKakudo(20.0f);
  d.set_SyosuTen(1);
  d.set_SyosuKeta(3);
  d.set_Tani(2);
  d.set_Tanbustori(1);
  d.set_KakuHyouZi(1);
  d.set_Kakuketa(2);
  v.AtaiSen = 1;
  v.drawing.AsiAki = 2.5;
  v.drawing.Ruisun = 1;
  v.drawing.hankeimozi_type = 2;
  v.drawing.hankeimozimei = QStringLiteral("φ");
  return v;
}

TEST(DimensionSettings, StartupKeysAreWrittenInOrderAndReadBack) {
  MemIniFile ini;
  ini.SetText(QStringLiteral("[SunpoSet]\nsenkankaku=9\nOther=x\n"));
  WriteDimensionStartupKeys(ini, Sample());
  const QStringList expected{"senkankaku", "Other", "strNo", "PenNo", "TenNo", "Kanma", "Ataiaki", "AtaiDe",
                             "YaNagasa", "YaKakudo", "SyosuTen", "SyosuKeta", "Tani", "Tanbustori", "AtaiSen",
                             "Enshori", "KakuHyouZi", "Kakuketa", "AsiAki", "Ruisun", "hankeimozi_type",
                             "hankeimozimei"};
  EXPECT_EQ(ini.ReadSection(QStringLiteral("SunpoSet")), expected);
  const std::pair<const char*, const char*> values[] = {
      {"strNo", "12"}, {"PenNo", "4"}, {"TenNo", "9"}, {"Kanma", "0"}, {"Ataiaki", "1.5"}, {"AtaiDe", "2"},
      {"YaNagasa", "3.5"}, {"YaKakudo", "20"}, {"SyosuTen", "1"}, {"SyosuKeta", "3"}, {"Tani", "2"},
      {"Tanbustori", "1"}, {"AtaiSen", "1"}, {"Enshori", "1"}, {"KakuHyouZi", "1"}, {"Kakuketa", "2"},
      {"AsiAki", "2.5"}, {"Ruisun", "1"}, {"hankeimozi_type", "2"}, {"hankeimozimei", "φ"}, {"senkankaku", "9"}};
  for (const auto& [key, value] : values)
    EXPECT_EQ(ini.ReadString(QStringLiteral("SunpoSet"), QString::fromLatin1(key), QString()), QString::fromUtf8(value))
        << key;

  const Loaded l = Load(ini);
  DimensionStartupValues s = Sample();
  for (int pen = 7; pen <= 10; ++pen) s.dimension.set_HozonBan(pen, l.globals.dimension.HozonBan(pen));  // not ours
  EXPECT_EQ(l.globals.dimension, s.dimension);
  EXPECT_EQ(l.globals.command.AtaiSen(), 1);
  EXPECT_EQ(l.globals.command.ConstructionKind(), 1);  // the arrow end starts the arc kind at 1
  EXPECT_EQ(l.globals.drawing.AsiAki, 2.5);
  EXPECT_EQ(l.globals.drawing.Ruisun, 1);
  EXPECT_EQ(l.globals.drawing.hankeimozi_type, 2);
  EXPECT_EQ(l.globals.drawing.hankeimozimei, QStringLiteral("φ"));
  EXPECT_EQ(l.globals.drawing.senkankaku, 9.0);
  EXPECT_EQ(l.canvas.SunPo.Spo_strNo, 12);
  EXPECT_EQ(l.canvas.SunPo.Spo_SenNo, 4);
  EXPECT_EQ(l.canvas.SunPo.Spo_TenNo, 9);
  EXPECT_EQ(l.canvas.SunPo.Su_kankaku, 9.0);
}

TEST(DimensionSettings, HostileValuesFallToTheirDefaults) {
  MemIniFile ini;
  ini.SetText(QStringLiteral(
      "[SunpoSet]\nstrNo=300\nPenNo=0\nTenNo=11\nKanma=7\nAtaiaki=-1\nAtaiDe=nan\nYaNagasa=1e300\nYaKakudo=95\n"
      "SyosuTen=2\nSyosuKeta=5\nTani=3\nTanbustori=-1\nAtaiSen=2\nEnshori=13\nKakuHyouZi=4\nKakuketa=9\n"
      "AsiAki=-3\nRuisun=2\nhankeimozi_type=3\nhankeimozimei=半径直径用\nsenkankaku=-7\nsenkankaku1=inf\n"
      "[SokuteiSet]\ntani=3\nketasu=6\nMtani=-1\nMketasu=99\nZtani=2\nZketasu=5\ntanmarime=3\ngenten_ichi=3\n"));
  const Loaded l = Load(ini);
  const DimensionSettingsRec& d = l.globals.dimension;
  EXPECT_EQ(d.strNo(), 3);
  EXPECT_EQ(d.PenNo(), 1);
  EXPECT_EQ(d.TenNo(), 1);
  EXPECT_EQ(d.Kanma(), 1);
  EXPECT_EQ(d.Ataiaki(), 0.5f);
  EXPECT_EQ(d.AtaiDe(), 0.0f);
  EXPECT_EQ(d.YaNagasa(), 1.5f);
  EXPECT_EQ(d.YaKakudo(), 15.0f);
  EXPECT_EQ(d.SyosuTen(), 0);
  EXPECT_EQ(d.SyosuKeta(), 0);
  EXPECT_EQ(d.Tani(), 0);
  EXPECT_EQ(d.Tanbustori(), 0);
  EXPECT_EQ(d.KakuHyouZi(), 0);
  EXPECT_EQ(d.Kakuketa(), 0);
  EXPECT_EQ(l.globals.command.AtaiSen(), 0);
  EXPECT_EQ(l.globals.command.ConstructionKind(), 0);
  EXPECT_EQ(l.globals.drawing.AsiAki, 5.0);
  EXPECT_EQ(l.globals.drawing.Ruisun, 0);
  EXPECT_EQ(l.globals.drawing.hankeimozi_type, 0);
  EXPECT_EQ(l.globals.drawing.hankeimozimei, QStringLiteral("半径直"));  // cut to 6 bytes on a character
  EXPECT_EQ(l.globals.drawing.senkankaku, 7.0);
  EXPECT_EQ(l.globals.drawing.senkankaku1, 14.0);
  EXPECT_EQ(l.canvas.SunPo.Spo_strNo, 3);
  EXPECT_EQ(l.canvas.SunPo.Su_kankaku, 7.0);
  const CanvasSettings::SunPoFields& s = l.canvas.SunPo;
  EXPECT_EQ(s.TaniStyle, (std::array<int32_t, 3>{0, 0, 2}));
  EXPECT_EQ(s.Tanikazu, (std::array<int32_t, 3>{0, 0, 5}));
  EXPECT_EQ(s.TaniMarume, 2);  // rounded to the digits shown
  EXPECT_EQ(s.Skiten_typ, 1);
}

}  // namespace
}  // namespace kelvo
