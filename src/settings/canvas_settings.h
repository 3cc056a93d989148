// What the main settings file gives the canvas and the main window besides the global records:
// the canvas's pens, text styles, colours, fills and parameters, and the main window's pen width
// sets, folders, window and tool positions. The main window copies the canvas part into its canvas.
#pragma once

#include "geometry/geometry_records.h"
#include "settings/global_records.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace kelvo {

// The canvas's settings under the canvas's field names; `SunPo` holds the fields of its command
// parameter block.
struct CanvasSettings {
  std::array<uint8_t, kPens> Pen_width{};     // print line width of pen n
  std::array<uint32_t, kPens> Pen_color{};    // screen colour of pen n
  std::array<uint32_t, kPens> PrPen_color{};  // print colour of pen n
  std::array<uint32_t, kPens> Prdot_color{};  // print colour of the points of pen n
  std::array<float, kPens> Pen_Tenkei{};      // print point radius of pen n
  std::array<Rmoziretu2, 61> FMyMoziRetu{};   // the 61 text styles
  RkobetuFont kobetuFont{};                   // the five free screen and print fonts
  std::array<Rbetanuri, 16> Betanuri{};       // colour fills of the 16 groups
  // Dash patterns of line type n at n - 1: long dash, short dash, second short dash, gap.
  std::array<std::array<int32_t, 4>, 40> Senpitch{};    // screen, pixels
  std::array<std::array<double, 4>, 40> prSenpitch{};   // print, mm
  uint32_t Color = 0;                  // background colour
  uint32_t FSentakucol = 0xFF00FF;     // range-selection colour
  uint32_t FSentakucol2 = 0x00FFC8;    // rubber-band colour 1
  uint32_t FSentakucol3 = 0xB46EC8;    // colour of read data
  uint32_t FSentakucol4 = 0x00FFC8;    // rubber-band colour 2
  uint32_t FRingcol = 0x808080;        // cross-line cursor colour
  uint32_t FGridcolor1 = 0x808080;     // grid colours
  uint32_t FGridcolor2 = 0x464646;
  bool FGridType = false;              // grid kind
  int32_t FGridviewHaba = 10;          // grid display spacing
  int32_t FRing_han = 1;               // cross-line cursor kind
  int32_t FPrintMoziiro = 0;           // print colour mode of texts and of lines
  int32_t FPrintSeniro = 0;
  int32_t FPrintMozino = 1;            // print pen mode of texts and of lines
  int32_t FPrintSenno = 1;
  int32_t FDridoL1 = 60;               // drag distances of the gesture commands
  int32_t FDridoL2 = 60;
  bool FDGamen_LR = false;             // extended drag functions
  bool FUpsensentaku = true;           // upward drag shows the line-selection form
  bool FDothyouzi = true;              // points shown when zoomed out
  int32_t FWheel_typ = 0;              // wheel action kind
  int32_t FWheel_kasoku = 0;           // wheel acceleration
  int32_t Fkey_kasoku = 0;             // arrow-key acceleration
  int32_t Fprint_htyp = 0;             // print width kind
  int32_t Fpaki_x = 5;                 // print margins
  int32_t Fpaki_y = 5;
  bool Ftensen_mabiki = false;         // thinning of dashed lines when zoomed out
  bool FpriMoziOkime = false;          // print texts slightly larger
  int32_t FSinsikuTyp = 0;             // stretch kind
  bool Fscl_han = false;               // wheel zoom direction reversed
  uint8_t FPapa_No = 2;                // paper number
  int32_t FMozi_No = 2;                // current text style
  bool FBitDrawtyp = false;            // pictures drawn after everything else
  int32_t FBittukatyp = 0;             // picture transparency
  bool Fjpgtobmp = false;              // JPEG pictures kept as bitmaps
  int32_t FNakaZokuMusi = 0;           // attribute handling of the middle-cut command
  std::array<double, 16> FGrupe_Scale{};  // scales of the groups
  uint8_t FWriteGrupe_No = 0;          // write group
  bool FDi2D_han = false;              // draw with the antialiased device context
  bool FDi2Dsai_han = false;           // smoothing of the antialiased drawing

  // Fields of the command parameter block.
  struct SunPoFields {
    double Grd_x = 910.0;   // grid pitch
    double Grd_y = 910.0;
    double Mozi_LR = 0.5;   // text frame margins
    double Mozi_DP = 0.5;
    double Mozi_enr = 3.5;
    std::array<int32_t, 3> TaniStyle{};  // units of the three measurement kinds
    std::array<int32_t, 3> Tanikazu{};   // decimals of the three measurement kinds
    int32_t TaniMarume = 2;   // rounding of measurements: shown values are rounded unless cutting is asked for
    int32_t Skiten_typ = 1;   // position of the origin
    double Su_kankaku = 7.0;  // spacings of extension-line steps
    double Su_kankaku1 = 14.0;
    double tentoen_r = 0.2;
    uint8_t Spo_strNo = 3;    // dimension text style, line pen, point pen
    uint8_t Spo_SenNo = 1;
    uint8_t Spo_TenNo = 1;
    bool Hatch_sun = false;
  } SunPo;

  CanvasSettings();
};

// One entry of the shortcut table: the actions whose tag is `tag` get `keys` as secondary
// shortcuts.
struct KeySetEntry {
  int32_t tag = 0;
  QStringList keys;
};

// The main window's settings.
struct MainWindowSettings {
  std::array<uint8_t, 30> pen_w{};   // three sets of ten print pen widths
  int32_t ppen_wno = 0;              // the set in use
  std::array<uint8_t, 10> ppen_w{};  // the ten widths of the set in use
  // Folders of the file dialogs, shapes, fittings, batch programs and symbol definitions.
  QString SaveFilePath, ZukeiFilePath, QzZukeiFilePath, ParaZukeiFilePath, JwTateguFilePath,
      BatFilePath, kigoFilePath;
  double t_time = 0;                 // wait between the sheets of a continuous print, seconds
  bool printVector = true;           // "print_vector": printer pages in vectors ("ベクトル"), else raster ("ラスタ")
  bool toolPanelShown = true;        // "dmenu11": the tool panel on the left
  bool bottomBarShown = true;        // "dmenu12": the group/layer bar at the bottom
  bool commandBarShown = false;      // "dmenu13": the floating command bar
  int32_t dleft = 0;                 // position of the floating command bar
  int32_t dTop = 60;
  int32_t canvasLeft = 0;            // the canvas's place in the window (default bar position)
  int32_t canvasTop = 0;
  int32_t SColumnToSort = 0;         // sort column and direction of the file dialog
  bool SColumn_sortHan = false;
  int32_t Moziinp_width = 385;       // width of the text input box
  int32_t HikiMozi_left = 0;         // position of the leader-text form
  int32_t Hikimozi_top = 0;
  int32_t ofv_left = 0;              // position of the offset input form
  int32_t ofv_top = 0;
  int32_t Stock_set = 110000;        // option code of reading element stocks
  int32_t qzzukei_set = 110000;      // option code of reading native shapes
  int32_t Henkei_height = 250;
  bool sokutei_all = false;         // the measurement panel's "同": kept for one run, never saved
  int32_t Main_State = 2;            // 0 normal, 1 minimised, 2 maximised
  int32_t Main_top = 0;              // bounds in the normal state
  int32_t Main_Left = 0;
  int32_t Main_width = 800;
  int32_t Main_Height = 600;
  int32_t Syo_Papano = 2;            // paper at start
  int32_t backupInterval = 900000;   // interval of the backup timer, ms
  HenkeiSettings Henkeiset;          // output settings of parametric shapes
  bool keySetPresent = false;        // the shortcut table replaces the secondary shortcuts
  std::vector<KeySetEntry> keySet;

  MainWindowSettings();
};

}  // namespace kelvo
