// The element-box grid over a list of segments (see segment_grid.h).
#include "calc_objects/segment_grid.h"

#include "store/element_boxes.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

SegmentGrid::Box SegmentGrid::BoxOfSegment(double x1, double y1, double x2, double y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

std::vector<TpointDblDbl> SegmentGrid::SegmentsOf(std::span<const Rdata> lines) {
  std::vector<TpointDblDbl> out;
  out.reserve(lines.size());
  for (const Rdata& l : lines) out.push_back({l.x1, l.y1, l.x2, l.y2});
  return out;
}

SegmentGrid::SegmentGrid(std::span<const TpointDblDbl> segments) {
  boxes_.reserve(segments.size());
  std::vector<ElementBox> grid(segments.size());
  double magnitude = 1;
  for (size_t i = 0; i < segments.size(); ++i) {
    const TpointDblDbl& s = segments[i];
    const bool finite = std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) && std::isfinite(s.y2);
    // A NaN or infinite end: NaN sides, which the grid keeps in the lists every search reads.
    const Box b = finite ? BoxOfSegment(s.x1, s.y1, s.x2, s.y2) : Box{NAN, NAN, NAN, NAN};
    boxes_.push_back(b);
    if (finite) magnitude = std::max({magnitude, std::fabs(b.xlo), std::fabs(b.xhi), std::fabs(b.ylo), std::fabs(b.yhi)});
    ElementBox& e = grid[i];
    e = ElementBox{};
    e.row = DrSen;
    e.side[0] = FloatUp(b.xhi), e.side[1] = FloatUp(b.yhi);
    e.side[2] = -FloatDown(b.xlo), e.side[3] = -FloatDown(b.ylo);
  }
  slack_ = magnitude * 1e-9;
  // A few segments are compared directly: building the grid would cost more than the pairs.
  if (segments.size() > kDirect) grid_.Build(grid.data(), grid.size());
}

bool SegmentGrid::Meets(const Box& a, const Box& b) const {
  // Written so that a NaN side meets everything.
  return !(a.xhi + slack_ < b.xlo) && !(b.xhi + slack_ < a.xlo) && !(a.yhi + slack_ < b.ylo) &&
         !(b.yhi + slack_ < a.ylo);
}

void SegmentGrid::Meeting(double x1, double y1, double x2, double y2, int32_t after, std::vector<int32_t>& out) const {
  out.clear();
  const Box q = BoxOfSegment(x1, y1, x2, y2);
  std::array<double, BoxGrid::kClasses> widen;
  widen.fill(-1);
  widen[0] = slack_;
  found_.clear();
  const bool finite = std::isfinite(q.xlo) && std::isfinite(q.ylo) && std::isfinite(q.xhi) && std::isfinite(q.yhi);
  if (!grid_.Built()) {
    for (size_t k = static_cast<size_t>(after + 1); k < boxes_.size(); ++k)
      if (!finite || Meets(q, boxes_[k])) out.push_back(static_cast<int32_t>(k));
    return;
  }
  if (finite && grid_.Candidates(q.xlo, q.ylo, q.xhi, q.yhi, widen, found_)) {
    for (const int32_t k : found_)
      if (k > after && Meets(q, boxes_[static_cast<size_t>(k)])) out.push_back(k);
    std::sort(out.begin(), out.end());
    return;
  }
  // A box the grid cannot search (NaN or infinite): every segment.
  for (size_t k = static_cast<size_t>(after + 1); k < boxes_.size(); ++k) out.push_back(static_cast<int32_t>(k));
}

void SegmentGrid::MeetingAfter(size_t i, std::vector<int32_t>& out) const {
  const Box& b = boxes_[i];
  if (std::isnan(b.xlo)) {
    out.clear();
    for (size_t k = i + 1; k < boxes_.size(); ++k) out.push_back(static_cast<int32_t>(k));
    return;
  }
  Meeting(b.xlo, b.ylo, b.xhi, b.yhi, static_cast<int32_t>(i), out);
}

}  // namespace kelvo
