// The corner object: corners of two lines, of a chain of offset lines, of a line and a curve
// and of two curves, and the chamfers of two lines (straight, by face, arc, L and by radius).
#pragma once

#include "calc_objects/calc_records.h"
#include "geometry/geometry_records.h"

#include <array>
#include <cstdint>

namespace kelvo {

// Result kinds in Ttremingobj::FKekaTyp.
inline constexpr uint8_t kKekaJoined = 0;    // two collinear lines joined into FKekasendata[0]
inline constexpr uint8_t kKekaCorner = 1;    // corner made: FKekasendata[0], [1] (and chamfer parts)
inline constexpr uint8_t kKekaArcMoved = 2;  // line-and-curve corner: the curve's angle moved
// No corner: parallel lines, figures that do not meet, or a result that would be degenerate.
// Every result record then holds the unchanged copy of its input.
inline constexpr uint8_t kKekaNoCorner = 10;

// One object per operation: create with the two pick points, load the slots, call exactly one
// compute method, read FKekaTyp and the result records.
class Ttremingobj {
 public:
  // _typ non-zero: (ax, ay) is the first pick and (bx, by) the second; zero swaps them.
  Ttremingobj(double _ax1, double _ay1, double _ax2, double _ay2, double _SikakuHani,
              uint8_t _typ);

  // Loads a line into slot `ichi`. Slots are 0 and 1; any other slot number is ignored.
  void Seninput(double _x1, double _y1, double _x2, double _y2, uint8_t _typ, uint8_t _col,
                uint8_t _glp, uint8_t _lay, uint8_t ichi);
  // As Seninput, also setting the slot line's chain flag to _flg (offset-line chains).
  void FukuSeninput(double _x1, double _y1, double _x2, double _y2, uint8_t _typ, uint8_t _col,
                    uint8_t _glp, uint8_t _lay, uint8_t ichi, uint8_t _flg);
  // Loads a circle, arc or ellipse into slot `ichi` (0 or 1).
  void Eninput(double _ex, double _ey, double _er, double _henpei, double _kaisikaku,
               double _syurokaku, double _katamuki, uint8_t _typ, uint8_t _col, uint8_t _glp,
               uint8_t _lay, uint8_t ichi);

  void KeisanSen();      // two lines (slots 0 and 1)
  void KeisanFukusen();  // the earlier (slot 0) and the newest (slot 1) line of an offset chain
  void KeisanSenEn();    // line and curve, both in slot 0
  void KeisanEnEn();     // two curves (slots 0 and 1)
  // Chamfer of two lines; _Type 0 set-back, 1 face length, 2 fillet arc, 3 concave arc,
  // 4 L notch (sizes MentoriB and MentoriD in real length, divided by _Scale), 5 fillet by radius.
  void KeisanMentori(uint8_t _Type, double Size, double _Scale);

  double ax = 0, ay = 0;    // first ordered pick
  double bx = 0, by = 0;    // second ordered pick
  double ax1 = 0, ay1 = 0;  // pick on the element of slot 0
  double ax2 = 0, ay2 = 0;  // pick on the element of slot 1
  double SikakuHani = 0;    // half size of the pick box
  double MentoriB = 0;      // L-notch size B, real length (the chamfer panel's first number)
  double MentoriD = 0;      // L-notch size D, real length (the chamfer panel's second number)
  std::array<Renkodata, 2> endata{};  // the curves of slots 0 and 1
  std::array<RSendata, 2> sendata{};  // the lines of slots 0 and 1
  std::array<RSendata, 2> Delsendata{};  // removed pieces: removed end, then the corner point
  uint8_t FKekaTyp = 0;      // result kind, kKeka*
  HRenkodata FKekaendata{};  // the curves after the operation
  HRsendata FKekasendata{};  // 0, 1 the two lines after the operation; 2, 3 chamfer lines

 private:
  enum class PairKind { Crossing, Parallel, Collinear };
  struct LinePair {
    PairKind kind = PairKind::Parallel;
    Tpointdbl S;            // the crossing
    Tpointdbl F0, F1;       // feet of the two picks on their lines
    bool feet = false;      // both feet exist
  };
  struct Results {
    std::array<RSendata, 2> del;
    HRenkodata en;
    HRsendata sen;
  };

  static double WrapAngle(double a);
  static bool MoveArcAngle(Renkodata& arc, double x, double p, double wholeTol);
  LinePair ClassifyLinePair();
  bool LinesCross(LinePair& p);
  Results Save() const;
  void Refuse(const Results& saved);
  Tpointdbl CutToCorner(int slot, bool keepStart, const Tpointdbl& S);
  std::array<Tpointdbl, 2> CutBothToCorner(const LinePair& p, double startTol,
                                           double secondEndTol);
  void KeisanMentoriL(uint8_t _Type, double Size, double _Scale);
  void KeisanMentoriHankei(uint8_t _Type, double Size, double _Scale);
  double SetShorterArc(double x1, double y1, double x2, double y2, double x3, double y3,
                       double x4, double y4);
  double ChamferLegForFace(double x1, double y1, double x2, double y2, double x3, double y3,
                           double x4, double y4, double c);
  bool MirrorArcAcrossChord(double x1, double y1, double x2, double y2);
};

}  // namespace kelvo
