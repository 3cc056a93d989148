// The through-diaphragm steel beam-to-column connection detail in elevation: columns, diaphragm
// plates, panel zone, beams with weld access holes, size labels and plate leaders, as elements.
#pragma once

#include "geometry/geometry_records.h"
#include "store/element_record.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace kelvo {

// Pen colour, line type and layer of one kind of line.
struct ConnectionPen {
  uint8_t col = 1;
  uint8_t typ = 1;
  uint8_t lay = 0;
};

// What the connection dialog hands to the generator; lengths in real millimetres.
struct SteelConnectionInput {
  double B1 = 0, B2 = 0;              // widths of the lower and the upper column (B2 0: none)
  double t1 = 12, t2 = 0;             // their wall thicknesses
  std::array<double, 4> H{};          // depths of beams 1..4 (0: no beam)
  std::array<double, 4> tf{};         // their flange thicknesses
  double E = 25;                      // projection of the plates beyond the column faces
  double Z = 0;                       // back distance of the base point
  int taper = 0;                      // 0 taper the panel zone to the upper column, 1 keep the lower's faces
  int upper = 0;                      // upper column: 0 left faces flush, 1 centred, 2 right faces flush
  int base = 0;                       // base-point line: 0 left face, 1 centre, 2 right face of column 1
  QString plateList;                  // the plate thicknesses offered, comma separated ("KizyunPL")
  int mode = 0;                       // 0 output, 1 calculate (choose the plate thicknesses first)
  // The thicknesses PLU, PLD, PLd1..PLd4 (top, bottom, middle plates at beams 1..4).
  double PLU = 0, PLD = 0;
  std::array<double, 4> PLd{};
  bool PLriyo = false;                // the top plate is at least `minTopText`
  QString minTopText;                 // the minimum top plate (text of its box; default 6)
  QString scallopText;                // weld access holes: 0 none, else radius 35 (default 35)
  bool BMout = false;                 // member size labels
  bool PLMout = false;                // plate leaders and labels
  // The size cells as typed: beams 1..4 (H, B, tw, tf) and columns 1..2 (B, D, t).
  std::array<std::array<QString, 4>, 4> beamCells{};
  std::array<std::array<QString, 3>, 2> columnCells{};
  ConnectionPen outer;                // members and plates
  ConnectionPen inner;                // inner wall faces and middle plates (layer of `outer`)
  ConnectionPen leader;               // plate leaders
  uint8_t Hitcol = 1;                 // colour of the point at a leader's start (layer of `leader`)
  uint8_t BstrNo = 3, PLstrNO = 2;    // text styles of member and plate labels
  uint8_t strLey = 0;                 // layer of every text
  Rmoziretu2 memberStyle{};           // the measures of style BstrNo and of style PLstrNO
  Rmoziretu2 plateStyle{};
  double scale = 1;                   // the write group's scale (`_Scale`)
};

// The elements in generation order, the strings their texts index, and the plate thicknesses
// the run used (chosen ones in calculate mode).
struct SteelConnectionOutput {
  std::vector<Rdata> Copydata;
  QStringList MyStrList;
  double PLU = 0, PLD = 0;
  std::array<double, 4> PLd{};
};

// The plate thicknesses chosen for beams of depths `H` and flanges `tf` from `list`.
struct PlateThicknesses {
  double top = 0, bottom = 0;
  std::array<double, 4> middle{};
};

// The plate list text cut at every "," into numbers (a piece that is no number counts 0).
std::vector<double> ReadPlateList(const QString& text);
// Top plate: the greatest flange; bottom: the greatest flange of the deepest beams; a beam within
// 5 mm of a later one hands its flange to that one's plate; each value then raised to the first
// list value not below it (none: unchanged).
PlateThicknesses SelectPlateThicknesses(const std::array<double, 4>& H, const std::array<double, 4>& tf,
                                        const std::vector<double>& list);
// The whole detail about the base point (the origin), every length divided by `in.scale`.
SteelConnectionOutput BuildConnection(const SteelConnectionInput& in);


}  // namespace kelvo
