// The drawing document: the element store plus what a drawing file holds beside the elements
// (paper, group scales, text styles, pens, fills, layer-bar states, names, comment, grid).
#pragma once

#include "geometry/geometry_records.h"
#include "store/element_store.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace kelvo {

inline constexpr int kLineTypePitches = 40;  // pitch entries; entry n - 1 for line type n

// The 61 text styles of a drawing (indices 0..60).
using TRRmoziretu2 = std::array<Rmoziretu2, kTextStyles>;

// Dash pitches of one line-type entry: long dash, short dash, second short dash, gap.
using SenpitchEntry = std::array<int32_t, 4>;    // screen, in pixels
using PrSenpitchEntry = std::array<double, 4>;   // printer, in millimetres

// The pen tables a drawing carries: colours, widths and point radii per pen, dash pitches.
struct PenTables {
  std::array<uint32_t, kPens> Pen_color{};    // screen colour of pen n at n; 0 the background
  std::array<uint32_t, kPens> PrPen_color{};  // print colour of pen n
  std::array<uint8_t, kPens> Pen_width{};     // print line width of pen n
  std::array<float, kPens> Pen_Tenkei{};      // point radius of pen n
  std::array<uint32_t, kPens> Prdot_color{};  // print colour of the points of pen n
  std::array<SenpitchEntry, kLineTypePitches> Senpitch{};
  std::array<PrSenpitchEntry, kLineTypePitches> prSenpitch{};
  uint8_t FPrintMoziiro = 0;  // print setting of texts
  uint8_t FPrintSeniro = 0;   // print setting of lines, circles and points
  friend bool operator==(const PenTables&, const PenTables&) = default;
};

// The layer bar's own states saved with a drawing (the effective states are the store's FRead_Check).
struct LayerBarStates {
  std::array<uint8_t, kGroups> FR_ban{};            // write layer of each group
  std::array<uint8_t, kGroups> LGCheck{};           // group states
  std::array<uint8_t, kGroups * kLayers> LCheck{};  // layer states, index group * 16 + layer
  friend bool operator==(const LayerBarStates&, const LayerBarStates&) = default;
};

// Names of the 256 layers (index group * 16 + layer) and the 16 groups.
struct LayerNames {
  std::array<QString, kGroups * kLayers> layer;
  std::array<QString, kGroups> group;
  friend bool operator==(const LayerNames&, const LayerNames&) = default;
};

// The long side in millimetres of paper code `code` (A0..A4 at 0..4, 2A..5A at 8..11, 10 m, 50 m
// and 100 m at 12..14), or nothing for the codes without a paper of their own (5..7, above 14).
std::optional<double> PaperLongSide(int code);

// Grid settings saved with a drawing: shown (FGridview), kind, pitches, origin and angle.
struct GridSettings {
  uint8_t FGridview = 0;
  bool FGridType = false;
  double Grd_x = 0, Grd_y = 0;    // pitches
  double Grd_kx = 0, Grd_ky = 0;  // origin
  double Grd_Kakudo = 0;          // angle in degrees
  friend bool operator==(const GridSettings&, const GridSettings&) = default;
};

// Where the coordinates of an exchange file this drawing came from start, in that file's units: a
// DXF reader moves the file's extent onto the sheet, and the DXF writer adds this back so that a
// peer finds every entity where the file had it. Zero for a drawing made here.
struct ExchangeOffset {
  double x = 0, y = 0;
  bool zero() const { return x == 0 && y == 0; }
  friend bool operator==(const ExchangeOffset&, const ExchangeOffset&) = default;
};

// One drawing. The canvas holds one and keeps its historical field names as references into it;
// file conversions, the redraw and printing take a Drawing and never see the canvas.
class Drawing {
 public:
  Drawing();

  Tdrawinp store;                // the elements, strings, journal, fills and pictures (MyDraw1)
  uint8_t FPapa_No = 0;          // paper number into the paper table
  TRScale FGrupe_Scale{};        // drawing scale of each group
  uint8_t FWriteGrupe_No = 0;    // write group
  uint8_t FWriteReiya_No = 0;    // write layer
  TRRmoziretu2 FMyMoziRetu{};    // the 61 text styles
  RkobetuFont kobetuFont{};      // five free screen and five free print fonts
  PenTables pens;
  std::array<Rbetanuri, kGroups> Betanuri{};
  LayerBarStates layerBar;
  LayerNames names;
  GridSettings grid;
  QString JwFile_Koment;         // the drawing's comment
  uint32_t Color = 0;            // the canvas's screen (background) colour; saved as pen colour 0
  ExchangeOffset dxfOffset;      // the DXF coordinates of the sheet's origin at the drawing's write scale

  // Empties the elements and resets every other field to the values of a new drawing.
  void Clear();
  // Takes the look the user configured from `d`: pens, text styles, free fonts, fills, screen colour.
  void CopyLookFrom(const Drawing& d);
};

}  // namespace kelvo
