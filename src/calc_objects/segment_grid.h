// SegmentGrid: the element-box grid over a list of segments, so that a scan over pairs of
// segments (crossings, joints, ray tests) reads only the segments whose boxes meet.
#pragma once

#include "geometry/geometry_records.h"
#include "store/box_grid.h"
#include "store/element_record.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kelvo {

// The segments' boxes in a BoxGrid. A query returns a superset of the segments whose boxes meet
// its box: boxes are compared with a slack of a billionth of the drawing's size, far above the
// rounding of any crossing test, and a segment with a NaN or infinite end meets every box.
class SegmentGrid {
 public:
  explicit SegmentGrid(std::span<const TpointDblDbl> segments);
  // The lines' ends as segments (other fields ignored).
  static std::vector<TpointDblDbl> SegmentsOf(std::span<const Rdata> lines);

  // Replaces `out` with the indices above `after` (-1: all) of the segments whose boxes meet
  // the box of the two points, ascending.
  void Meeting(double x1, double y1, double x2, double y2, int32_t after, std::vector<int32_t>& out) const;
  // Replaces `out` with the indices above i of the segments whose boxes meet segment i's, ascending.
  void MeetingAfter(size_t i, std::vector<int32_t>& out) const;

 private:
  struct Box {
    double xlo, ylo, xhi, yhi;
  };
  static Box BoxOfSegment(double x1, double y1, double x2, double y2);
  bool Meets(const Box& a, const Box& b) const;

  // Up to this many segments, a query compares every box.
  static constexpr size_t kDirect = 256;

  std::vector<Box> boxes_;
  BoxGrid grid_;
  double slack_ = 0;
  mutable std::vector<int32_t> found_;
};

}  // namespace kelvo
