// The main settings file: every default without a file, hand-written keys read field by field,
// the loader's special rules, and a save that changes only the keys the main window owns.
#include "settings/main_settings_file.h"

#include "platform/charset.h"
#include "platform/inifile.h"
#include "settings/canvas_settings.h"
#include "settings/combo_list_store.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace kelvo {
namespace {

// Everything one load fills.
struct Loaded {
  CanvasSettings canvas;
  MainWindowSettings window;
  ComboListStore combos;
  ProgramSettings globals;
};

Loaded LoadText(const QString& text, bool restoreWindow = true) {
  MemIniFile ini;
  ini.SetText(text);
  Loaded l;
  LoadIniSettings(ini, restoreWindow, l.canvas, l.window, l.combos, l.globals);
  return l;
}

QString Face(const ShortString80& s) { return FromCp932(s.bytes()); }

TEST(MainSettingsFile, WithoutAFileEveryDefaultHolds) {
  const Loaded l = LoadText(QString());
  const uint32_t pens[10] = {0xFFFF00, 0xFFFFFF, 0x00FF00, 0x00FFFF, 0xFF00FF,
                             0xFF0000, 0x008000, 0x000080, 0x008080, 0x808000};
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(l.canvas.Pen_color[n], pens[n - 1]) << n;
    EXPECT_EQ(l.canvas.Pen_width[n], 1);
    EXPECT_FLOAT_EQ(l.canvas.Pen_Tenkei[n], 0.2f);
  }
  EXPECT_FLOAT_EQ(l.canvas.Pen_Tenkei[0], 0.2f);
  for (int n = 0; n <= 60; ++n) {
    EXPECT_EQ(Face(l.canvas.FMyMoziRetu[n].fontname), QStringLiteral("ＭＳ ゴシック")) << n;
    EXPECT_EQ(Face(l.canvas.FMyMoziRetu[n].Pfontname), QStringLiteral("ＭＳ ゴシック")) << n;
    EXPECT_EQ(l.canvas.FMyMoziRetu[n].Futosa, 500);
    EXPECT_EQ(l.canvas.FMyMoziRetu[n].PBcol, 0xFFFFFFu);
  }
  const Rmoziretu2& s1 = l.canvas.FMyMoziRetu[1];
  EXPECT_EQ(s1.Haba, 20);
  EXPECT_EQ(s1.takasa, 20);
  EXPECT_EQ(s1.Pitch, 1);
  EXPECT_EQ(l.canvas.FMyMoziRetu[0].Haba, 30);
  EXPECT_EQ(l.canvas.FMyMoziRetu[20].Haba, 60);  // tenth of its group
  EXPECT_EQ(l.canvas.FMyMoziRetu[20].col, 0xFF00FFu);
  EXPECT_EQ(l.canvas.FMyMoziRetu[13].col, 0xFFFFFFu);
  EXPECT_EQ(l.canvas.FPapa_No, 2);
  EXPECT_EQ(l.window.Syo_Papano, 2);
  EXPECT_EQ(l.window.backupInterval, 900000);
  EXPECT_EQ(l.window.Main_State, 2);  // maximised
  EXPECT_EQ(l.window.Stock_set, 110000);
  EXPECT_EQ(l.canvas.Color, 0u);
  EXPECT_EQ(l.canvas.FSentakucol3, 0xB46EC8u);
  EXPECT_EQ(l.canvas.Senpitch[5], (std::array<int32_t, 4>{40, 2, 0, 3}));
  EXPECT_EQ(l.canvas.prSenpitch[8], (std::array<double, 4>{0.2, 0.0, 0.0, 0.8}));
  EXPECT_DOUBLE_EQ(l.canvas.FGrupe_Scale[15], 100.0);
  EXPECT_EQ(l.canvas.Betanuri[3].leiya_f2, 0xC0C0C0u);
  EXPECT_EQ(l.canvas.Betanuri[3].ironuriTyp, 0);

  const ProgramSettings& g = l.globals;
  EXPECT_EQ(g.dimension.strNo(), 3);
  EXPECT_EQ(g.dimension.Kanma(), 1);
  EXPECT_FLOAT_EQ(g.dimension.YaNagasa(), 1.5f);
  EXPECT_FLOAT_EQ(g.dimension.YaKakudo(), 15.0f);
  EXPECT_EQ(g.dimension.Pen7_HozonBan(), 6);
  EXPECT_EQ(g.dimension.Pen10_HozonBan(), 6);
  EXPECT_DOUBLE_EQ(g.command.WallMultiplier(6), 4.0);
  EXPECT_EQ(g.command.ExistingWall(), 1);
  EXPECT_EQ(g.command.QuarterTypeRight(), 5);
  EXPECT_DOUBLE_EQ(g.command.HatchPitch2(), 1000.0);
  EXPECT_EQ(g.drawing.hankeimozimei, QStringLiteral("R="));
  EXPECT_EQ(g.drawing.jww_Mozi_PenNo, (std::array<int32_t, 11>{1, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5}));
  EXPECT_EQ(g.memoLayer.FLayer_Hozi, 1);
  EXPECT_EQ(g.memoLayer.CLayer_Hozi, 0);
  EXPECT_EQ(g.random.b_Max[9], 5);
  EXPECT_EQ(g.RFirstData11.HikiMoziNo, 3);
  EXPECT_EQ(g.RFirstData22.susiki_tanni, 3);
  EXPECT_EQ(g.layerCommands.command[17], QString());
  EXPECT_TRUE(g.sd.setf_open[14]);
  EXPECT_FALSE(l.window.keySetPresent);
  EXPECT_EQ(l.combos.lines().size(), 25 * 11);  // the built-in lists
}

// One hand-written key and the field it must reach.
struct KeyCase {
  const char* section;
  const char* key;
  const char* value;
  std::function<double(const Loaded&)> field;
  double expected;
};

TEST(MainSettingsFile, HandWrittenKeysAreReadFieldByField) {
  const KeyCase cases[] = {
      {"PenWidth", "PW3", "7", [](const Loaded& l) { return l.canvas.Pen_width[3]; }, 7},
      {"PenWidth", "PW13", "9", [](const Loaded& l) { return l.window.pen_w[12]; }, 9},
      {"PenCol", "PC4", "255", [](const Loaded& l) { return l.canvas.Pen_color[4]; }, 255},
      {"PenCol", "PRPC10", "65280", [](const Loaded& l) { return l.canvas.PrPen_color[10]; }, 65280},
      {"PenCol", "Backcol", "16777215", [](const Loaded& l) { return l.canvas.Color; }, 16777215},
      {"PenCol", "Ringkcol", "12", [](const Loaded& l) { return l.canvas.FRingcol; }, 12},
      {"PenCol", "GridHHaba", "25", [](const Loaded& l) { return l.canvas.FGridviewHaba; }, 25},
      {"PenCol", "Grid_x", "455.5", [](const Loaded& l) { return l.canvas.SunPo.Grd_x; }, 455.5},
      {"PenCol", "TenKei_1", "0.5", [](const Loaded& l) { return l.canvas.Pen_Tenkei[0]; }, 0.5},
      {"PenCol", "PSenNO", "0", [](const Loaded& l) { return l.canvas.FPrintSenno; }, 1},
      {"PenCol", "PMoziNO", "3", [](const Loaded& l) { return l.canvas.FPrintMozino; }, 3},
      {"PenCol", "Upsensentaku", "0", [](const Loaded& l) { return l.canvas.FUpsensentaku; }, 0},
      {"PenCol", "Pen9_Ban", "7", [](const Loaded& l) { return l.globals.dimension.Pen9_HozonBan(); }, 7},
      {"PenCol", "kdv_open_set5", "1", [](const Loaded& l) { return l.globals.nativeOpen.SenHaba_Han; }, 1},
      {"PenCol", "hozyosen_del", "1", [](const Loaded& l) { return l.globals.drawing.hozyosen_del; }, 1},
      {"PenCol", "t_time", "2.5", [](const Loaded& l) { return l.window.t_time; }, 2.5},
      {"PenCol", "p_aki_y", "9", [](const Loaded& l) { return l.canvas.Fpaki_y; }, 9},
      {"MoziCol", "PrBMo7", "42", [](const Loaded& l) { return l.canvas.FMyMoziRetu[7].PBcol; }, 42},
      {"MoziCol", "Prdot2", "77", [](const Loaded& l) { return l.canvas.Prdot_color[2]; }, 77},
      {"MoziCol", "Moenr", "1.25", [](const Loaded& l) { return l.canvas.SunPo.Mozi_enr; }, 1.25},
      {"jw_kanren", "jww_open_set3", "1", [](const Loaded& l) { return l.globals.jwwOpen.jGamencol_Han; }, 1},
      {"jw_kanren", "Mozi_PenNo.1", "8", [](const Loaded& l) { return l.globals.drawing.jww_Mozi_PenNo[0]; }, 8},
      {"GamenCol", "Gcol142-11", "99", [](const Loaded& l) { return l.canvas.Betanuri[11].leiya_e2; }, 99},
      {"GamenCol", "betaGura_f-15", "4", [](const Loaded& l) { return l.canvas.Betanuri[15].beta_gura_f; }, 4},
      {"SenDot", "Dot27", "6", [](const Loaded& l) { return l.canvas.Senpitch[6][1]; }, 6},
      {"SenDot", "Dot23", "6", [](const Loaded& l) { return l.canvas.Senpitch[2][1]; }, 0},
      {"SenDotPrint", "aki4", "1.5", [](const Loaded& l) { return l.canvas.prSenpitch[3][3]; }, 1.5},
      // A pitch without length keeps the default.
      {"SenDot", "Dot3", "0", [](const Loaded& l) { return l.canvas.Senpitch[2][0]; }, 8},
      {"SenDot", "aki6", "-4", [](const Loaded& l) { return l.canvas.Senpitch[5][3]; }, 3},
      {"SenDotPrint", "Dot25", "0", [](const Loaded& l) { return l.canvas.prSenpitch[4][1]; }, 0.8},
      {"SenDotPrint", "aki9", "-0.5", [](const Loaded& l) { return l.canvas.prSenpitch[8][3]; }, 0.8},
      {"SenDotPrint", "Dot2", "nan", [](const Loaded& l) { return l.canvas.prSenpitch[1][0]; }, 0.5},
      {"Dxf", "out3", "1", [](const Loaded& l) { return l.globals.dxf.out3; }, 1},
      {"dmenu", "dmenu12", "0", [](const Loaded& l) { return l.window.bottomBarShown; }, 0},
      {"dmenu", "Stock_set", "5", [](const Loaded& l) { return l.window.Stock_set; }, 110000},
      {"dmenu", "Stock_set", "100001", [](const Loaded& l) { return l.window.Stock_set; }, 100001},
      {"dmenu", "Rclistw", "44", [](const Loaded& l) { return l.globals.rcList.Rclistw; }, 44},
      {"dmenu", "memo_h", "3.5", [](const Loaded& l) { return l.globals.textOutput.RowSpacing; }, 3.5},
      {"dmenu", "memo_h", "-0.5", [](const Loaded& l) { return l.globals.textOutput.RowSpacing; }, -0.5},
      {"dmenu", "memo_w", "6", [](const Loaded& l) { return l.globals.textOutput.TabWidthChoice; }, 6},
      {"dmenu", "memo_w", "7", [](const Loaded& l) { return l.globals.textOutput.TabWidthChoice; }, 1},
      {"dmenu", "memo_keta", "8", [](const Loaded& l) { return l.globals.textOutput.DigitsChoice; }, 3},
      {"dmenu", "memo_marume", "-1", [](const Loaded& l) { return l.globals.textOutput.RoundingChoice; }, 0},
      {"dmenu", "Main_State", "0", [](const Loaded& l) { return l.window.Main_State; }, 0},
      {"dmenu", "scroll", "1", [](const Loaded& l) { return l.canvas.Fscl_han; }, 1},
      {"SokuteiSet", "Zketasu", "3", [](const Loaded& l) { return l.canvas.SunPo.Tanikazu[2]; }, 3},
      {"SokuteiSet", "siki_haichi", "2", [](const Loaded& l) { return l.globals.RFirstData22.susiki_haichi; }, 2},
      {"KaberyouSet", "Bairitu3", "2.75", [](const Loaded& l) { return l.globals.command.WallMultiplier(3); }, 2.75},
      {"KaberyouSet", "Typx_u", "9", [](const Loaded& l) { return l.globals.command.QuarterTypeLeft(); }, 9},
      {"SunpoSet", "senkankaku1", "20", [](const Loaded& l) { return l.canvas.SunPo.Su_kankaku1; }, 20},
      {"SunpoSet", "TenNo", "4", [](const Loaded& l) { return l.canvas.SunPo.Spo_TenNo; }, 4},
      {"SunpoSet", "Ataiaki", "0.75", [](const Loaded& l) { return l.globals.dimension.Ataiaki(); }, 0.75},
      {"SunpoSet", "Enshori", "1", [](const Loaded& l) { return l.globals.command.ConstructionKind(); }, 1},
      {"SunpoSet", "Kakuketa", "3", [](const Loaded& l) { return l.globals.dimension.Kakuketa(); }, 3},
      {"SunpoSet", "AsiAki", "6.5", [](const Loaded& l) { return l.globals.drawing.AsiAki; }, 6.5},
      {"HikidasiSet", "H_yaL", "3.5", [](const Loaded& l) { return l.globals.RFirstData11.Hikiya_L; }, 3.5},
      {"TateguSet", "T_Lay", "12", [](const Loaded& l) { return l.globals.RFirstData15.H_Ley; }, 12},
      {"Hatch_set", "pitch1", "250", [](const Loaded& l) { return l.globals.command.HatchPitch1(); }, 250},
      {"Papa", "P_NO", "8", [](const Loaded& l) { return l.window.Syo_Papano; }, 8},
      {"Papa", "Qzzu_Layer", "0", [](const Loaded& l) { return l.globals.memoLayer.QzLayer_Hozi; }, 1},
      {"Papa", "Copy_Layer", "0", [](const Loaded& l) { return l.globals.memoLayer.CLayer_Hozi; }, 0},
      {"Backup", "Timer", "60000", [](const Loaded& l) { return l.window.backupInterval; }, 60000},
      {"Kyokusen", "Kumo_wariNo", "9", [](const Loaded& l) { return l.globals.drawing.Kumo_wariNo; }, 9},
      {"Dannetu_set", "r_aki", "12", [](const Loaded& l) { return l.globals.drawing.Dannetu_r_aki; }, 12},
      {"Zukei_set", "Ptate", "6", [](const Loaded& l) { return l.globals.shapePicker.Ptate; }, 6},
      {"Gazou_set", "type", "2", [](const Loaded& l) { return l.canvas.FBittukatyp; }, 2},
      {"Nakanuki_set", "type", "1", [](const Loaded& l) { return l.canvas.FNakaZokuMusi; }, 1},
      {"Memori_set", "Memori_hyozi", "1", [](const Loaded& l) { return l.globals.ruler.Memori_hyozi; }, 1},
      {"PenSet", "PENW5", "77", [](const Loaded& l) { return l.canvas.FMyMoziRetu[5].takasa; }, 77},
      {"G_scale", "scale16", "50", [](const Loaded& l) { return l.canvas.FGrupe_Scale[15]; }, 50},
      {"Strzureset", "a_up", "1.5", [](const Loaded& l) { return l.globals.dimension.a_up(); }, 1.5},
      {"setf_open", "setf_open3", "0", [](const Loaded& l) { return l.globals.sd.setf_open[3]; }, 0},
      {"L_ColTypName", "LCTNNo( 3,12)", "4,x,", [](const Loaded& l) { return l.globals.layerCommands.col[3 * 16 + 12]; }, 4},
      {"L_ColTypName", "LCTNNo( 3,12)", "4,x,", [](const Loaded& l) { return l.globals.layerCommands.typ[3 * 16 + 12]; }, 0},
      {"Com_LGNo", "Cm_LGNo( 7)", "3,16", [](const Loaded& l) { return l.globals.layerCommands.layerCode[7]; }, 16},
      {"NSiage_set", "Title_w8", "30", [](const Loaded& l) { return l.globals.siage.Title_w[8]; }, 30},
      {"NSiage_set", "Han_Kabe", "0", [](const Loaded& l) { return l.globals.siage.Han_Kabe; }, 0},
      {"YazirusiiSet", "Yas_Modori", "0.5", [](const Loaded& l) { return l.globals.drawing.Yas_Modori; }, 0.5},
      {"henkeizukei_set", "siteimozi_no", "4", [](const Loaded& l) { return l.window.Henkeiset.siteimozi_no; }, 4},
      {"Direct2D", "Han_2", "1", [](const Loaded& l) { return l.canvas.FDi2Dsai_han; }, 1},
      // A value of the wrong form gives the default.
      {"PenCol", "Drido1", "abc", [](const Loaded& l) { return l.canvas.FDridoL1; }, 60},
      // Pens, line types and write positions outside their tables count as none.
      {"L_ColTypName", "LCTNNo( 0, 0)", "300,77,", [](const Loaded& l) { return l.globals.layerCommands.col[0]; }, 0},
      {"L_ColTypName", "LCTNNo( 0, 0)", "300,77,", [](const Loaded& l) { return l.globals.layerCommands.typ[0]; }, 0},
      {"Com_LGNo", "Cm_LGNo( 0)", "200,-1", [](const Loaded& l) { return l.globals.layerCommands.groupCode[0]; }, 0},
      {"Com_LGNo", "Cm_LGNo( 0)", "200,-1", [](const Loaded& l) { return l.globals.layerCommands.layerCode[0]; }, 0},
      {"SunpoSet", "YaKakudo", "1,5", [](const Loaded& l) { return l.globals.dimension.YaKakudo(); }, 15},
  };
  for (const KeyCase& c : cases) {
    const Loaded l = LoadText(QStringLiteral("[%1]\n%2=%3\n").arg(QString::fromLatin1(c.section),
                                                                  QString::fromLatin1(c.key),
                                                                  QString::fromLatin1(c.value)));
    EXPECT_DOUBLE_EQ(c.field(l), c.expected) << c.section << " " << c.key << "=" << c.value;
  }
}

TEST(MainSettingsFile, SpecialRulesOfTheLoader) {
  // A weight and italic change only their own text style.
  Loaded l = LoadText(QStringLiteral("[PenCol]\nft12=700\nfitaric12=1\n"));
  for (int n = 0; n <= 60; ++n) {
    EXPECT_EQ(l.canvas.FMyMoziRetu[n].Futosa, n == 12 ? 700 : 500) << n;
    EXPECT_EQ(l.canvas.FMyMoziRetu[n].itaric, n == 12 ? 1 : 0) << n;
  }

  // A present shortcut table with no entries still replaces every secondary shortcut.
  l = LoadText(QStringLiteral("[Key_Set]\nKTotal=0\n"));
  EXPECT_TRUE(l.window.keySetPresent);
  EXPECT_TRUE(l.window.keySet.empty());
  l = LoadText(QStringLiteral("[Key_Set]\nKTotal=3\n1=,12,F2, Ctrl+L ,,X\n2=,x,F3\n3=,60,#,F4\n"));
  ASSERT_EQ(l.window.keySet.size(), 2u);  // entry 2 has no tag number
  EXPECT_EQ(l.window.keySet[0].tag, 12);
  EXPECT_EQ(l.window.keySet[0].keys, (QStringList{"F2", "Ctrl+L"}));  // stops at the empty item
  EXPECT_EQ(l.window.keySet[1].tag, 60);
  EXPECT_TRUE(l.window.keySet[1].keys.isEmpty());
  // "1" and "01" name the same line, which is read once.
  l = LoadText(QStringLiteral("[Key_Set]\nKTotal=2\n1=,5,F2\n01=,6,F3\n"));
  ASSERT_EQ(l.window.keySet.size(), 1u);
  EXPECT_EQ(l.window.keySet[0].tag, 5);

  // Names are cut to their fields (16 and 8 ANSI bytes); fill pictures reach both places.
  const QString named = QStringLiteral("[G_Name]\nGNo2=ABCDEFGHIJKLMNOPQRST\n[L_Name]\nLNo33=平面図詳細図\n"
                                       "[ColMemo]\nMemo(3,1)=/tmp/wood.bmp\n[L_ColTypName]\nLCTNNo( 0, 1)=2,3,ABCDEFGH\n");
  l = LoadText(named);
  MemIniFile namesIni;
  namesIni.SetText(named);
  const GroupLayerNames start = StartupLayerNames(namesIni);
  EXPECT_EQ(start.GroupName[2], QStringLiteral("ABCDEFGHIJKLMNOP"));
  EXPECT_EQ(start.LayerName[33], QStringLiteral("平面図詳"));
  EXPECT_EQ(l.globals.fillTextures[3 * 3 + 1], QStringLiteral("/tmp/wood.bmp"));
  EXPECT_EQ(l.canvas.Betanuri[3].filepath_e, QStringLiteral("/tmp/wood.bmp"));
  EXPECT_EQ(l.globals.layerCommands.command[1], QStringLiteral("ABCDEF"));
  EXPECT_EQ(l.globals.layerCommands.typ[1], 3);

  // Random deformation reads the rows of the chosen set; zeros become the minimum values.
  l = LoadText(QStringLiteral("[Random_set]\nNO=2\nyure23=0\nb_Max29=8\ntype20=3\nmin_L2=1.5\nb_Max09=9\n"));
  EXPECT_EQ(l.globals.random.yure[3], 1);
  EXPECT_EQ(l.globals.random.b_Max[9], 8);
  EXPECT_EQ(l.globals.random.type[0], 3);
  EXPECT_DOUBLE_EQ(l.globals.random.min_L, 1.5);

  // Without restoring the window, its state and bounds stay as they were.
  l = LoadText(QStringLiteral("[dmenu]\nMain_State=0\nMain_width=1234\n"), false);
  EXPECT_EQ(l.window.Main_State, 2);
  EXPECT_EQ(l.window.Main_width, 800);
}

// The keys of a file with their values, as section/key -> value (names folded).
std::map<QString, QString> KeyValues(const MemIniFile& ini) {
  std::map<QString, QString> m;
  for (const QString& s : ini.ReadSections())
    for (const QString& k : ini.ReadSection(s))
      m[s.toLower() + QLatin1Char('/') + k.toLower()] = ini.ReadString(s, k, QString());
  return m;
}

TEST(MainSettingsFile, SavingChangesOnlyTheKeysTheWindowOwns) {
  const QString before = QStringLiteral(
      "[PenCol]\nPC1=255\nFile_path=/old\npw_typ=1\n"
      "[dmenu]\nsuchibox_data=sen_com/0;15/buntoku_com/\nMain_State=2\nMain_top=11\nMain_Left=12\n"
      "Main_width=1000\nMain_Height=700\nStock_set=120000\n"
      "[KF_Names]\nFile1=/home/u/図面1.jww\n"
      "[SunpoSet]\nstrNo=5\nsenkankaku=8\n"
      "[TateFugo]\nA=扉\n");
  MemIniFile ini;
  ini.SetText(before);
  Loaded l;
  LoadIniSettings(ini, true, l.canvas, l.window, l.combos, l.globals);
  const auto old = KeyValues(ini);

  l.window.SaveFilePath = QStringLiteral("/new");
  l.globals.drawing.senkankaku = 9.5;
  l.window.Main_State = 2;  // maximised: the stored normal bounds stay
  SaveIniSettings(ini, l.canvas, l.window, l.globals);
  const auto now = KeyValues(ini);

  const QStringList savedKeys = {
      "pencol/file_path", "pencol/zukei_path", "pencol/qzzukei_path", "pencol/parazukei_path",
      "pencol/jwtategu_path", "pencol/batfile_path", "pencol/kigofile_path", "pencol/pw_typ",
      "pencol/p_aki_x", "pencol/p_aki_y", "pencol/print_vector", "dmenu/dmenu11", "dmenu/dmenu12", "dmenu/dmenu13",
      "dmenu/dleft", "dmenu/dtop", "dmenu/sinsyuku_r", "dmenu/column_no", "dmenu/column_han",
      "dmenu/mozibox_width", "dmenu/hikimozi_left", "dmenu/hikimozi_top", "dmenu/ofv_left",
      "dmenu/ofv_top", "dmenu/henkei_height", "dmenu/memo_h", "dmenu/memo_w",
      "dmenu/memo_keta", "dmenu/memo_marume", "dmenu/rcwaku_typ", "dmenu/rcmozino",
      "dmenu/rclistw", "dmenu/main_state", "sunposet/senkankaku", "sunposet/senkankaku1",
      "sunposet/tentoen_r"};
  const QStringList savedSections = {"sokuteiset", "kaberyouset", "hikidasiset",
                                     "tateguset", "hatch_set", "yazirusiiset", "backup",
                                     "kyokusen", "kozo", "dannetu_set", "zukei_set",
                                     "nakanuki_set", "memori_set", "direct2d"};
  // Every key that was there and is not saved keeps its value.
  auto isSaved = [&](const QString& k) {
    return savedKeys.contains(k) || savedSections.contains(k.section(QLatin1Char('/'), 0, 0));
  };
  for (const auto& [k, v] : old) {
    if (!isSaved(k)) {
      EXPECT_EQ(now.at(k), v) << k.toStdString();
    }
  }
  // Every key now in the file was there before or is a saved one.
  for (const auto& [k, v] : now) EXPECT_TRUE(old.count(k) || isSaved(k)) << k.toStdString();
  EXPECT_EQ(now.at("pencol/file_path"), QStringLiteral("/new"));
  EXPECT_EQ(now.at("sunposet/senkankaku"), QStringLiteral("9.5"));
  EXPECT_EQ(now.at("pencol/pc1"), QStringLiteral("255"));
  EXPECT_EQ(now.at("dmenu/main_width"), QStringLiteral("1000"));  // maximised: bounds kept
  EXPECT_EQ(now.at("backup/timer"), QStringLiteral("900000"));

  // In the normal state the bounds are written.
  l.window.Main_State = 0;
  l.window.Main_width = 640;
  SaveIniSettings(ini, l.canvas, l.window, l.globals);
  EXPECT_EQ(ini.ReadInteger("dmenu", "Main_width", 0), 640);
}

TEST(MainSettingsFile, TheMeasurementBothSwitchLastsOneRun) {
  // A key left by an older save is not read back, and the switch is never written.
  Loaded l = LoadText(QStringLiteral("[dmenu]\nsokutei_all=1\n"));
  EXPECT_FALSE(l.window.sokutei_all);
  l.window.sokutei_all = true;
  MemIniFile ini;
  SaveIniSettings(ini, l.canvas, l.window, l.globals);
  EXPECT_FALSE(ini.ValueExists("dmenu", "sokutei_all"));
}

TEST(MainSettingsFile, ShiftJisFileKeepsItsOtherTextsWhenSaved) {
  QTemporaryDir dir;
  const QString path = dir.filePath("kelvo.ini");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ToCp932(QStringLiteral("[G_Name]\r\nGNo0=一階\r\n[KF_Names]\r\nFile1=/図面/平面.jww\r\n")));
  }
  MemIniFile ini(path);
  Loaded l;
  LoadIniSettings(ini, true, l.canvas, l.window, l.combos, l.globals);
  EXPECT_EQ(StartupLayerNames(ini).GroupName[0], QStringLiteral("一階"));
  SaveIniSettings(ini, l.canvas, l.window, l.globals);
  ASSERT_TRUE(ini.UpdateFile());

  const MemIniFile again(path);
  EXPECT_EQ(again.ReadString("G_Name", "GNo0", QString()), QStringLiteral("一階"));
  EXPECT_EQ(again.ReadString("KF_Names", "File1", QString()), QStringLiteral("/図面/平面.jww"));
}

TEST(MainSettingsFile, FileNameIsTheProgramsWithIni) {
  EXPECT_EQ(MainSettingsFileName("/opt/kelvo/bin/kelvo"), QStringLiteral("/opt/kelvo/bin/kelvo.ini"));
  EXPECT_EQ(MainSettingsFileName("/opt/k/kelvo.exe"), QStringLiteral("/opt/k/kelvo.ini"));
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

TEST(MainSettingsFile, ExternalRunnerKeys) {
  struct Case {
    const char* text;
    const char* program;
    const char* arguments;
    int timeLimit;
  };
  const Case cases[] = {
      {"", "", "", 60},
      {"[ExternalRunner]\nprogram= /usr/bin/wine \narguments=cmd /c\ntime_limit=5\n", "/usr/bin/wine", "cmd /c", 5},
      {"[ExternalRunner]\ntime_limit=0\n", "", "", 60},
      {"[ExternalRunner]\ntime_limit=86401\n", "", "", 60},
      {"[ExternalRunner]\ntime_limit=abc\n", "", "", 60},
  };
  for (const Case& c : cases) {
    const Loaded l = LoadText(QString::fromUtf8(c.text));
    EXPECT_EQ(l.globals.externalRunner.program, QString::fromUtf8(c.program)) << c.text;
    EXPECT_EQ(l.globals.externalRunner.arguments, QString::fromUtf8(c.arguments)) << c.text;
    EXPECT_EQ(l.globals.externalRunner.timeLimitSeconds, c.timeLimit) << c.text;
  }
}

}  // namespace
}  // namespace kelvo
