// THourakukei2, the envelope of the straight lines in a window: collinear pieces merged, line
// ends carried to the lines they meet, and the part of a line between its outermost crossings cut
// out, so that meeting and crossing double wall lines form one outline. Works on copies only.
#pragma once

#include "geometry/geometry_records.h"
#include "store/element_record.h"

#include <cstdint>
#include <vector>

namespace kelvo {

// The envelope computation of one command: create with the window, Add the lines, run HoKeiAll
// once and read FKakogoData. Lines act on each other only when they share pen colour, group and
// layer ("of the same kind"); merging needs the same line type and pen colour instead. Each
// result record keeps every field of the input line it comes from except its coordinates and the
// work marks Pflg, sflg10 and flg.
class THourakukei2 {
 public:
  // Window classes written into Pflg.
  static constexpr uint8_t kEdgeLine = 10;     // crosses one window edge; (x1, y1) is its inside end
  static constexpr uint8_t kInnerLine = 11;    // both ends inside, no edge crossed
  static constexpr uint8_t kThroughLine = 12;  // crosses two window edges
  // The work mark sflg10 of a line done in the merge, or replaced by its pieces in the last pass.
  static constexpr uint16_t kDoneMark = 50;

  // create: the window corners in any order and the canvas's screen scale factor (the meeting
  // tolerance is 30 / bairitu world millimetres).
  THourakukei2(double wx1, double wy1, double wx2, double wy2, double bairitu);

  // Appends a copy of the line, classified against the window: a classified copy gets Pflg := its
  // class and flg, sflg10 := 0; an unclassified one (wholly outside) is kept unchanged.
  void Add(const Rdata& line);
  // Runs the seven passes once; FKakogoData then holds the result and HoSakugaData is empty.
  void HoKeiAll();

  // The class of the line against the window (0 for none); an edge line gets its inside end first.
  uint8_t ClassifyInWindow(Rdata& L) const;

  // ---- Line-pair tests ------------------------------------------------------------------------
  // The two segments cross (parameters in [0, 1], bounds included); (x, y) is written only then.
  static bool SegmentCrossPoint(double& x, double& y, const Rdata& A, const Rdata& B);
  // The lines meet: the segments cross, or the crossing of the two infinite lines (always written
  // to (x, y) unless they are parallel) lies within 30 / bairitu of an end, or their directions
  // differ by about a right angle (74..106 or 254..286 degrees, bounds excluded).
  bool LinesMeet(double& x, double& y, const Rdata& A, const Rdata& B) const;
  // B lies on A's line: strict form (cross product within 1e-12, directions within 0.0004 degrees).
  static bool Collinear(const Rdata& A, const Rdata& B);
  // B lies on A's line: tolerant form (cross product below 0.011, directions within 0.01 degrees).
  static bool NearlyCollinear(const Rdata& A, const Rdata& B);
  // The segment between the two ends of A and B that lie farthest apart (ties: the earlier pair).
  static void FarthestEnds(const Rdata& A, const Rdata& B, double& x1, double& y1, double& x2, double& y2);
  // a and b are of the same kind and share an end point.
  static bool ShareEndPoint(const Rdata& a, const Rdata& b);
  // The start of L coincides with an end of another line of its kind in HoSakugaData (L's own
  // index k is skipped).
  bool StartOnOtherEnd(const Rdata& L, int32_t k) const;
  // False when more than two other lines of L's kind meet L at one of their own ends.
  bool FewEndsOnLine(const Rdata& L, int32_t k) const;
  // Writes the end class 1..4 of an inner line into its sflg10, exchanging its ends when its start
  // is the shared one.
  void ClassifyEnds(Rdata& L, int32_t k) const;

  // ---- The seven passes, in the order HoKeiAll runs them ---------------------------------------
  void MergeCollinear();        // 1: collinear lines of one line type and colour become one
  void ReachFarthestMeeting();  // 2: edge lines reach their farthest meeting point
  void SpanInnerLines();        // 3: inner lines span their extreme meeting points; end classes
  void ReachNearestMeeting();   // 4: free edge lines back to the nearest meeting; class 1 dropped
  void CloseFreeEnds();         // 5: inner lines joined at one end close their free end
  void CutInnerCrossings();     // 6: inner lines of class 3 lose the part between crossings
  void CutThroughCrossings();   // 7: through lines lose the part between crossings

  double wx1, wy1, wx2, wy2;  // the window corners
  int32_t s_Kazu = -1;         // index of the last line added; -1 when none
  int32_t Z_Kazu = -1;         // second counter, unused
  double bairitu;              // the canvas's screen scale factor
  std::vector<Rdata> HoSakugaData;  // the added lines; the working set of every pass
  std::vector<Rdata> FKakogoData;   // the hand-over between passes; after HoKeiAll the result

 private:
  // The other lines of L's kind in HoSakugaData, index k skipped, in index order.
  template <typename Visit>
  void ForOthers(const Rdata& L, int32_t k, Visit visit) const;
  // Moves L's start to its meeting points with the other lines of its kind, in index order: the
  // first found, then each that better(distance from L's end, best so far) prefers; meetings
  // nearer L's end than skipBelow are passed over. L changes as the scan goes.
  template <typename Better>
  void CarryStart(Rdata& L, int32_t k, Better better, double skipBelow);
  // L's first piece (end at the outermost crossing on L's start side) and second piece (start at
  // the one on its end side) from at least two crossing points.
  static void CutBetweenOutermost(const Rdata& L, const std::vector<Tpointdbl>& points, Rdata& first, Rdata& second);
};

}  // namespace kelvo
