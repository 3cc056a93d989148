// Tskoten_zyunbanobj: orders the selected boundary lines of a site into a closed, numbered chain
// of vertices and splits it into triangles (by cutting ears off the outline, or from triangles
// the user drew as lines), the input of the site-area tables.
#pragma once

#include "evaluators/calculator_helpers.h"
#include "store/element_record.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kelvo {

// A boundary segment; del_han: already joined into the chain.
struct Rarray_za {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool del_han = false;
};

// A triangle (the x values first, then the y values) with its centroid.
struct Rarray_heron {
  double x1 = 0, x2 = 0, x3 = 0, y1 = 0, y2 = 0, y3 = 0;
  double cx1 = 0, cy1 = 0;
};

// The segments per vertex the drawn-triangle method keeps.
inline constexpr int kVertexSegments = 51;

// A vertex of the drawn-triangle method: kazu is the number of segments meeting there (0 while
// only one ends there); sen_no their numbers (1, 2, ... in selection order), 0 a free slot.
struct Rarray_ten {
  double x = 0, y = 0;
  int32_t kazu = 0;
  std::array<int32_t, kVertexSegments> sen_no{};
};

// The two warnings.
inline constexpr char16_t kShapeNotCalculableMessage[] = u"計算不可能な形状です!\r\n処理を中断します。";
inline constexpr char16_t kUnconnectedSegmentsMessage[] = u"連結されていない線分があります!\r\n処理を中断します。";

// The vertex-read and pass caps of the two triangle methods.
inline constexpr int kEarReadCap = 5000;
inline constexpr int kDrawnTrianglePassCap = 7000;

// Whether segment a1-a2 crosses segment b1-b2, both ends included; the crossing point goes to
// (*cx, *cy) when asked for. Nearly parallel segments (|D| <= 1e-6) do not cross.
bool EarSegmentsCross(double a1x, double a1y, double a2x, double a2y, double b1x, double b1y, double b2x,
                      double b2y, double* cx = nullptr, double* cy = nullptr);
// The triangle order: centroid x ascending, then centroid y descending.
bool CompareByCentroid(const Rarray_heron& a, const Rarray_heron& b);

class Tskoten_zyunbanobj {
 public:
  // A boundary vertex (del_han false in every result); a type of the object's own, since the
  // canvas's picked-point list has a record of the same name.
  struct Rarray_za2 {
    double x = 0, y = 0;
    bool del_han = false;
  };

  Tskoten_zyunbanobj() = default;

  // Appends a copy of an element of the selection.
  void Add(const Rdata& _Mydata);
  // Empties every list.
  void cls();

  // Orders the boundary lines into Fza and DFza2; `susiki_zatyp` 1 ("測量座標") numbers
  // counter-clockwise, anything else clockwise. False, with its warning in Notices, when the
  // lines make no single closed chain (or there is none). Empties FSdata.
  bool Keisan_za(uint8_t susiki_zatyp);
  // Keisan_za, then the triangles of the outline by ear cutting into Fheron.
  bool Keisan_heron(uint8_t susiki_zatyp);
  // The triangles the lines of FSdata draw into Fheron; Fza stays empty. False, with its warning
  // in Notices, when they draw none.
  bool Keisan_hanzi_heron();

  // Two positions are one point when both differences are below 0.0001.
  static bool SamePoint(double ax, double ay, double bx, double by);
  // The segment after the chain's end (ex, ey) among L[1..]: marked taken and turned to run on
  // from there; -1 for none. A taken segment whose start matches is passed over.
  static int32_t FindNextSegment(std::vector<Rarray_za>& L, double ex, double ey);
  // Whether vertices 1..n-1 must be reversed for the turning direction of `susiki_zatyp`.
  static bool NeedsReversal(const std::vector<Rarray_za2>& v, uint8_t susiki_zatyp);
  // The ear test of (P1, P2, P3), P2 to be cut off, against the whole boundary: 1 an ear,
  // 2 P2 on the line P1-P3, 0 neither. Adds the crossing tests made to *crossTests.
  static int32_t TestEar(const std::vector<Rarray_za>& boundary, double p1x, double p1y, double p2x,
                         double p2y, double p3x, double p3y, int64_t* crossTests = nullptr);
  // The triangle with its longest side first (strict comparisons), centroid cleared.
  static Rarray_heron LongestSideFirst(double p1x, double p1y, double p2x, double p2y, double p3x,
                                       double p3y);
  // Whether two vertices have a segment number in common.
  static bool VerticesShareSegment(const Rarray_ten& a, const Rarray_ten& b);

  int32_t LastNo = -1;              // index of the last element added
  std::vector<Rdata> FSdata;        // the selection
  std::vector<Rarray_za2> Fza;      // the numbered boundary vertices
  std::vector<Rarray_heron> Fheron; // the triangles, sorted
  std::vector<Rarray_za> DFza2;     // the boundary segments in chain order
  int64_t CrossingTests = 0;        // segment crossing tests made by the last ear cutting
  CalcNotices Notices;              // the warning that stopped the last Keisan_*, for the caller to show

 private:
  void Fail(const char16_t* message);
  void Finish(std::vector<Rarray_heron>& triangles);
};

}  // namespace kelvo
