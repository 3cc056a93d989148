// The batch line edits: many lines stretched or trimmed to one base element (Tcommand_a), many
// lines cut between two base lines (Tcommand_b), and the part of a circle or arc cut away between
// two points (Tcommand_c). They take geometry from the caller and hand back new records only.
#pragma once

#include "calc_objects/calc_records.h"
#include "store/element_record.h"

#include <cstdint>
#include <vector>

namespace kelvo {

// A base line or the range line: two points.
struct RSendata2 {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  friend bool operator==(const RSendata2&, const RSendata2&) = default;
};

// A line with its drawing attributes (line type, pen colour, group, layer).
struct RLinedata {
  uint8_t typ = 0, col = 0, glp = 0, lay = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  friend bool operator==(const RLinedata&, const RLinedata&) = default;
};

// A circle, arc or ellipse with its drawing attributes: centre (ex1, ey1), radius r, flattening
// henpei (1 a circle), start and end angle kaisikaku/syurokaku counted from the tilt katamuki.
struct REendata {
  uint8_t typ = 0, col = 0, glp = 0, lay = 0;
  double ex1 = 0, ey1 = 0, r = 0, henpei = 1, kaisikaku = 0, syurokaku = 0, katamuki = 0;
  friend bool operator==(const REendata&, const REendata&) = default;
};

using TRRLinedata = std::vector<RLinedata>;  // lines, 1-based where the owner says so
using TRREEndata = std::vector<REendata>;    // arcs

// The long fence through two range points: when the points coincide (within 1e-4 in x and y) it
// is the parallel to the base line through the point; it then reaches 100000 beyond both ends.
RSendata2 BatchRangeLine(double bx1, double by1, double bx2, double by2, double sx, double sy, double ex, double ey);

// Batch stretch: every line added is stretched or trimmed so that it ends on the base element
// (a line, or a circle/arc/ellipse as 100 chords); the part the range line crosses stays.
// Inputs and results are 1-based (index 0 holds nothing).
class Tcommand_a {
 public:
  // The base element and the range line's two points (one pick point given twice).
  Tcommand_a(const Rdata& base, double sx, double sy, double ex, double ey);
  // Appends a line to process.
  void Add(uint8_t typ, uint8_t col, uint8_t glp, uint8_t lay, double x1, double y1, double x2, double y2);
  // Fills FSinsikuatoLine[1..Fichi]; nothing when no line was added.
  void keisan();
  void clear();

  std::vector<RSendata2> kizyunLine;  // the base as segments: one line, or 100 chords
  RSendata2 haniLine;                 // the range line, extended into a long fence
  TRRLinedata SinsikuMaeLine;         // lines to process at 1..Fichi
  bool Sen_EnHan = false;             // the base is a circle, arc or ellipse
  Rdata En_data{};                    // a copy of a circle/arc base
  int32_t Fichi = 0;                  // number of lines added
  TRRLinedata FSinsikuatoLine;        // results at 1..Fichi

 private:
  RLinedata OnLineBase(const RLinedata& L) const;
  RLinedata OnArcBase(const RLinedata& L) const;
};

// Batch partial erase: every line added is cut at two base lines; the range line chooses
// whether the part between them stays or the two outer parts. Results are 1-based.
class Tcommand_b {
 public:
  Tcommand_b(double k1x1, double k1y1, double k1x2, double k1y2, double k2x1, double k2y1, double k2x2,
             double k2y2, double sx, double sy, double ex, double ey);
  void Add(uint8_t typ, uint8_t col, uint8_t glp, uint8_t lay, double x1, double y1, double x2, double y2);
  // Fills FSinsikuatoLine[1..Fkazu]; nothing when no line was added.
  void keisan();
  void clear();

  RSendata2 kizyunLine, kizyunLine2;  // the two base lines
  RSendata2 haniLine;                 // the range line, extended into a long fence
  TRRLinedata SinsikuMaeLine;         // lines to cut at 1.._ichi
  int32_t _ichi = 0;                  // number of lines added
  int32_t Fkazu = 0;                  // number of results
  TRRLinedata FSinsikuatoLine;        // results at 1..Fkazu
};

// Arc partial erase: the part of one circle, arc or ellipse between the directions of two points
// is cut away; the one or two arcs left come back at 0..Fkazu (Fkazu -1: nothing is left).
// Mode (Setu_Type) 0 erases counter-clockwise from the first point to the second; mode 1 cuts the
// short gap between the two directions (a cut at one point). No piece shorter than 1e-5 is kept.
class Tcommand_c {
 public:
  Tcommand_c(uint8_t Setu_Type, double sit_x, double sit_y, double syu_x, double syu_y);
  void Add(uint8_t typ, uint8_t col, uint8_t glp, uint8_t lay, double ex1, double ey1, double r, double henpei,
           double kaisikaku, double syurokaku, double katamuki);
  void keisan();
  void clear() {}

  REendata MaeEn;               // the arc to cut
  double sit_x = 0, sit_y = 0;  // first point
  double syu_x = 0, syu_y = 0;  // second point
  uint8_t Setu_Type = 0;        // 0 erase between two points, 1 cut at a point
  int32_t Fkazu = -1;           // number of results minus one
  TRREEndata FSinsikuatoEn;     // results: [0] the piece that keeps the end, [1] the one that keeps the start

 private:
  // Appends the piece unless it is too short; ofWhole: a piece of a whole figure.
  void Push(double from, double to, bool ofWhole = false);
};

}  // namespace kelvo
