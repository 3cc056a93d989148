// THachiZuobj, the figure hatch: the parts of a placed figure's segments that lie inside the
// regions enclosed by given boundary lines (circles and arcs as 120-sided polygons).
#pragma once

#include "calc_objects/hatch/hatch_records.h"
#include "geometry/geometry_records.h"
#include "store/element_record.h"

#include <cstdint>
#include <vector>

namespace kelvo {

// One object serves one placement: figure segments (ZukeiSenAdd) and boundary lines
// (LeiyaSenAdd) in paper millimetres, one HaniSenKei, the result read from MySenData.
class THachiZuobj {
 public:
  THachiZuobj() = default;  // create: counts and flags 0, arrays empty

  // Adds boundary lines: a line as itself, a circle, arc or ellipse as its 120 chords; other
  // kinds are ignored.
  void LeiyaSenAdd(const Rdata& _Mydata);
  // Adds a figure segment, read as (x1, y1)-(x2, y2) whatever its kind.
  void ZukeiSenAdd(const Rdata& _Mydata);
  // Replaces MySenData by the clipped figure. A first pitch below 0.1 (compared in extended
  // precision, so the Double 0.1 passes) computes nothing and returns false: the caller shows
  // kHatchPitchTooSmall. The angle, second pitch and kind do not change the result.
  bool HaniSenKei(double _kaku, double _pitch1, double _pitch2, int32_t _syu);
  // Empties MyhachiData and MySenData and forgets the boundary count (the next LeiyaSenAdd
  // writes from the start).
  void Clear();
  // Forgets the last boundary line (Clear when there is none).
  void Back();

  // The outcome of one figure segment against the boundary.
  enum class SegmentOutcome { Cut, Whole, Part, Dropped };
  // Classifies the segment P1-P2; for Part, (px1, py1)-(px2, py2) is the piece, crossing first.
  SegmentOutcome ClassifyFigureSegment(double x1, double y1, double x2, double y2, double& px1, double& py1,
                                       double& px2, double& py2) const;
  // The computation behind HaniSenKei.
  void ClipFigureSegments();

  int32_t Fichi = 0;   // number of boundary lines added
  int32_t Zuichi = 0;  // number of figure segments added
  // Boundary box: Lu_x = Ld_x the smallest x, Lu_y the largest y, Ld_y the smallest y, R_x the
  // largest x (a circle's centre x plus its radius).
  double Lu_x = 0, Lu_y = 0, Ld_x = 0, Ld_y = 0, R_x = 0;
  // Figure box: (Zuu_x, Zuu_y) the largest, (Zud_x, Zud_y) the smallest x and y.
  double Zuu_x = 0, Zuu_y = 0, Zud_x = 0, Zud_y = 0;
  int32_t kaime = 0;       // 1 once the boundary box is set
  int32_t Zukeikaime = 0;  // 1 once the figure box is set
  std::vector<Rdata> MyData;            // the boundary lines
  std::vector<Rdata> zukeiData;         // the figure segments
  RHHachiData MyhachiData;            // kept for Clear and Back only
  std::vector<Rdata> MySenData;         // the result lines

 private:
  void AddBoundary(double x1, double y1, double x2, double y2);
  void WidenBoundaryBox(double x1, double y1, double x2, double y2);
};

}  // namespace kelvo
