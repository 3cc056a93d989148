// The settings record: filled from the loaded settings, and copied back into a canvas and the
// global records before every drawing is read.
#include "settings/settings_record.h"

#include "platform/inifile.h"
#include "settings/canvas_settings.h"
#include "settings/combo_list_store.h"
#include "settings/main_settings_file.h"
#include "settings/program_settings.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

struct Live {
  CanvasSettings canvas;
  MainWindowSettings window;
  ComboListStore combos;
  ProgramSettings globals;
  Tsyoki_data sd;

  explicit Live(const QString& text) {
    MemIniFile ini;
    ini.SetText(text);
    LoadIniSettings(ini, true, canvas, window, combos, globals);
    ini_load_set(sd, canvas, window, globals);
  }
};

TEST(SettingsRecord, FilledFromTheLoadedSettings) {
  const Live l(QStringLiteral("[jw_kanren]\njww_open_set1=1\n[PenCol]\nkdv_open_set1=0\nBackcol=123\n"
                              "PC3=77\n[Papa]\nP_NO=8\n[Dxf]\nout2=1\n"));
  EXPECT_TRUE(l.sd.jFontMei_Han);
  EXPECT_FALSE(l.sd.FontMei_Han);
  EXPECT_EQ(l.sd.gcolor, 123u);
  EXPECT_EQ(l.sd.syo_gcolor, 123u);
  EXPECT_EQ(l.globals.jwwOpen.syo_gcolor, 123);
  EXPECT_EQ(l.globals.nativeOpen.syo_gcolor, 123);
  EXPECT_EQ(l.globals.dxf.syo_gcolor, 123);
  EXPECT_EQ(l.sd.Pen_color[3], 77u);
  EXPECT_EQ(l.sd.syo_yosiNo, 8);
  EXPECT_TRUE(l.sd.En_Henkan);
  EXPECT_EQ(l.sd.Pen7_HozonBan, 6);
  EXPECT_EQ(l.sd.SMoziRetu[1].Haba, 20);
  EXPECT_EQ(l.sd.jww_Mozi_PenNo[10], 5);
}

TEST(SettingsRecord, CopyRestoresTheSettingsAfterAFileChangedThem) {
  Live l(QStringLiteral("[PenCol]\nPC1=1000\n"));
  l.canvas.Pen_color[1] = 5;               // a drawing file brought its own colours
  l.canvas.FMyMoziRetu[4].Futosa = 900;
  l.globals.nativeOpen.Sencol_Han = true;  // and a dialog changed a reader option
  sd_cadbox_copy(l.sd, l.canvas, false, l.window, l.globals);
  EXPECT_EQ(l.canvas.Pen_color[1], 1000u);
  EXPECT_EQ(l.canvas.FMyMoziRetu[4].Futosa, 500);
  EXPECT_FALSE(l.globals.nativeOpen.Sencol_Han);

  // A viewer's canvas takes the record but the global records stay.
  l.globals.nativeOpen.Sencol_Han = true;
  l.canvas.Pen_color[1] = 5;
  sd_cadbox_copy(l.sd, l.canvas, true, l.window, l.globals);
  EXPECT_EQ(l.canvas.Pen_color[1], 1000u);
  EXPECT_TRUE(l.globals.nativeOpen.Sencol_Han);
}

TEST(SettingsRecord, PenWidthSetInUse) {
  Live l{QString()};
  for (int i = 0; i < 30; ++i) l.sd.spen_w[i] = 100 + i;
  for (int i = 1; i <= 10; ++i) l.sd.Pen_width[i] = static_cast<uint8_t>(50 + i);
  l.sd.pwno = 1;
  sd_cadbox_copy(l.sd, l.canvas, false, l.window, l.globals);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(l.canvas.Pen_width[i], 50 + i);        // the record's widths
    EXPECT_EQ(l.window.ppen_w[i - 1], 100 + 10 + i - 1);  // widths 11..20 of the sets
  }
  l.sd.pwno = 9;  // out of range: the nearest set, never beyond the table
  sd_cadbox_copy(l.sd, l.canvas, false, l.window, l.globals);
  EXPECT_EQ(l.window.ppen_w[9], 129);
}

}  // namespace
}  // namespace kelvo
