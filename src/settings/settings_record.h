// The settings record Tsyoki_data: the one block of user settings the settings dialog edits and
// exports, and its two copies from and to the live settings (canvas, main window, global records).
#pragma once

#include "geometry/geometry_records.h"

#include <array>
#include <cstdint>

namespace kelvo {

struct CanvasSettings;
struct MainWindowSettings;
struct ProgramSettings;

// The settings record. A plain value: copying it copies every field, the fill texts included.
// Arrays of 257 entries are indexed by pen number.
struct Tsyoki_data {
  std::array<int32_t, 30> spen_w{};  // print widths of pens 1..10 in width sets 0..2, [s * 10 + p - 1]
  int32_t pwno = 0;                  // the width set in use, 0..2
  std::array<uint32_t, kPens> Pen_color{};    // screen colour of pen n
  std::array<uint32_t, kPens> PrPen_color{};  // print colour of pen n
  std::array<uint32_t, kPens> Prdot_color{};  // print colour of the points of pen n
  std::array<float, kPens> Pen_Tenkei{};      // print point radius of pen n, mm
  std::array<uint8_t, kPens> Pen_width{};     // print line width of pen n in the set in use
  bool PriMOkime = false;    // print texts slightly larger
  uint32_t gcolor = 0;       // screen background colour
  uint32_t syo_gcolor = 0;   // background colour taken from the canvas at start-up
  uint32_t Sentakucol = 0;   // range-selection colour
  uint32_t Sentakucol2 = 0;  // rubber-band colour of the single line and rectangle
  uint32_t Sentakucol3 = 0;  // colour of the data shown for point reading
  uint32_t Sentakucol4 = 0;  // rubber-band colour of the continuous line
  uint32_t Ringcol = 0;      // cross-line cursor colour
  int32_t RingHan = 0;       // cross-line mode: 0 never, 1 during range selection, 2 always
  uint32_t Gridcolor1 = 0;   // grid main and sub-line colours
  uint32_t Gridcolor2 = 0;
  int32_t PrintMoziiro = 0;  // text print mode 0..3
  int32_t Printseniro = 0;   // line, circle and point print mode 0..3
  int32_t PrintMozino = 0;   // text number printed in colour in text print mode 3
  int32_t PrintSenno = 0;    // pen printed in colour in line print mode 3
  int32_t DridoL1 = 0;       // drag distances of the gesture commands, dots
  int32_t DridoL2 = 0;
  bool DGamen_LR = false;    // extended drag functions
  bool Upsensentaku = false;  // an upward two-button drag shows the line-selection form
  bool scl_han = false;      // wheel zoom direction reversed
  bool Dothyouzi = false;    // points shown when zoomed out
  bool tensen_mabiki = false;  // wider dash gaps when zoomed out
  // Opening a native drawing takes its font names, text colours, text weights, line colours,
  // print line widths and background colour.
  bool FontMei_Han = false, Mozicol_Han = false, MoziFutosa_Han = false;
  bool Sencol_Han = false, SenHaba_Han = false, Gamencol_Han = false;
  bool Hozyo_Out = false;    // DXF save writes construction lines
  bool En_Henkan = false;    // DXF save writes points as circles
  int32_t Gamen_Nomi = 0;    // DXF save: 0 only the elements shown, 1 all
  // Opening a JWW file takes its font names, line and text colours, background colour.
  bool jFontMei_Han = false, jSencol_Han = false, jGamencol_Han = false;
  std::array<int32_t, 11> jww_Mozi_PenNo{};  // JWC pen of texts of style n
  int32_t Pen7_HozonBan = 0;   // JWC pens written for pens 7..10 (7 deletes the lines)
  int32_t Pen8_HozonBan = 0;
  int32_t Pen9_HozonBan = 0;
  int32_t Pen10_HozonBan = 0;
  bool BitDrawtyp = false;   // pictures drawn after everything else
  bool jpgtobmp = false;     // JPEG pictures kept as bitmaps
  int32_t Bittukatyp = 0;    // bitmap transparency mode 0..2
  bool hozyosen_del = false;  // JWC save omits construction lines
  int32_t wheel_typ = 0;     // middle-button click kind
  int32_t wheel_kasoku = 0;  // wheel zoom rate index
  int32_t key_kasoku = 0;    // arrow-key move rate index
  double T_time = 0;         // wait between the sheets of a continuous print, seconds
  int32_t Sen_kitemindex = 0;  // start angle step of the line command
  int32_t FLayer_Hozi = 0;   // layer-hold options of files, copies, Jw_cad and native shapes
  int32_t CLayer_Hozi = 0;
  int32_t jwLayer_Hozi = 0;
  int32_t QzLayer_Hozi = 0;
  int32_t syo_yosiNo = 0;    // paper of a new drawing
  int32_t syo_MoziNo = 0;    // text style of a new drawing
  std::array<bool, 15> setf_open{true, true, true, true, true, true, true, true,
                                 true, true, true, true, true, true, true};
  bool kage_on = false;      // text back colours drawn as a shadow
  std::array<uint8_t, 204> yobi_data{};  // reserved
  std::array<Rmoziretu2, 61> SMoziRetu{};  // text styles 0..60
  RkobetuFont kbFont{};                    // the free fonts
  std::array<Rbetanuri, 16> Betanuri{};    // colour fills of groups 0..15
  friend bool operator==(const Tsyoki_data&, const Tsyoki_data&) = default;
};

// Fills `sd` from the live settings (after the main settings file was loaded).
void ini_load_set(Tsyoki_data& sd, CanvasSettings& canvas, MainWindowSettings& window,
                  ProgramSettings& globals);

// Puts `sd` back into a canvas and the main window's pen widths, paper and wait time; unless
// `viewer` is set, also into the global records.
void sd_cadbox_copy(const Tsyoki_data& sd, CanvasSettings& canvas, bool viewer,
                    MainWindowSettings& window, ProgramSettings& globals);

}  // namespace kelvo
