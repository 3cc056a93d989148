// Line and arc records in which the calculation objects take geometry from their callers and
// hand results back, the fixed arrays of them kept by the corner object, and shared limits.
#pragma once

#include <array>
#include <cstdint>

namespace kelvo {

// Pieces a cut or stretch would make shorter than this are left out: nobody can see or pick them.
inline constexpr double kMinCutPieceLength = 1e-5;

// A line between two points with its drawing attributes. `flg` is a marker of the object that
// fills the record (the chain flag of offset-line corners); everyone else leaves it alone.
struct RSendata {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  uint8_t typ = 0;  // line type 1..9
  uint8_t col = 0;  // pen colour 1..10
  uint8_t glp = 0;  // group 0..15
  uint8_t lay = 0;  // layer 0..15
  uint8_t flg = 0;
  friend bool operator==(const RSendata&, const RSendata&) = default;
};

// A circle, arc, ellipse or elliptic arc. Angles are degrees counted from the tilt; the arc runs
// counter-clockwise from `kaisikaku` to `syurokaku`, and equal angles mean the whole figure.
struct Renkodata {
  double x = 0;
  double y = 0;
  double r = 0;          // semi-axis along the tilt
  double henpei = 0;     // ratio of the other semi-axis to r; 1 is a circle
  double kaisikaku = 0;  // start angle
  double syurokaku = 0;  // end angle
  double katamuki = 0;   // tilt of the r axis
  uint8_t typ = 0;       // line type 1..9
  uint8_t col = 0;       // pen colour 1..10
  uint8_t glp = 0;       // group 0..15
  uint8_t lay = 0;       // layer 0..15
  friend bool operator==(const Renkodata&, const Renkodata&) = default;
};

// The corner object's result arrays: two curves, four lines.
using HRenkodata = std::array<Renkodata, 2>;
using HRsendata = std::array<RSendata, 4>;

// The most parts a division may produce. Counts come from user input (a count, or a distance
// divided by a pitch); anything above this is refused rather than filling memory.
inline constexpr int32_t kMaxDivisionParts = 100000;

// A result line or leg shorter than this is treated as having no length at all.
inline constexpr double kMinResultLength = 1e-9;

}  // namespace kelvo
