// Segment and line intersections, and tests and cuts of segments against an axis-parallel
// rectangle and against a four-sided (possibly rotated) range given as its four sides.
#pragma once

#include "geometry/geometry_records.h"

#include <cstdint>
#include <span>

namespace kelvo {

// The parameters of the crossing of the two lines through the segments: t on the first, u on
// the second; false when they are parallel (|cross product| <= 1e-12). The segments contain
// the crossing when both lie in [0, 1]; swapping the segments gives exactly u and t.
bool CrossingParameters(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                        double y4, double& t, double& u);
// Both segments must contain the crossing (parameters inclusive at 0 and 1).
bool SegmentsCross(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                   double y4);
// As SegmentsCross, returning the point. (x, y) is set to (x1, y1) before anything is tested.
bool SegmentIntersection(double x1, double y1, double x2, double y2, double x3, double y3,
                         double x4, double y4, double& x, double& y);
// The first pair is an infinite line; only the second segment must contain the crossing.
bool LineSegmentIntersection(double x1, double y1, double x2, double y2, double x3, double y3,
                             double x4, double y4, double& x, double& y);
// Two infinite lines; false only when parallel. The point lies on the first line.
bool LineLineIntersection(double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4, double& x, double& y);

// Rectangles are two opposite corners in either order.
bool SegmentTouchesRect(double x1, double y1, double x2, double y2, double rx1, double ry1,
                        double rx2, double ry2);
bool SegmentTouchesRect2(double x1, double y1, double x2, double y2, double rx1, double ry1,
                         double rx2, double ry2);
// Both ends inside: true; otherwise `partial` when one end is inside or a side is crossed.
bool SegmentInRect(bool partial, double x1, double y1, double x2, double y2, double rx1,
                   double ry1, double rx2, double ry2);
bool ClipSegmentToRect(double x1, double y1, double x2, double y2, double rx1, double ry1,
                       double rx2, double ry2, double& cx1, double& cy1, double& cx2, double& cy2);
bool LineAcrossRect(double x1, double y1, double x2, double y2, double rx1, double ry1, double rx2,
                    double ry2, double& px1, double& py1, double& px2, double& py2);

// Four-sided ranges: the first four entries of `range` are its sides, in list order.
using QuadRange = std::span<const TpointDblDbl>;

// 1 both ends inside, 2 only the first, 3 only the second, 0 both outside crossing a side,
// 10 both outside crossing none.
int32_t ClassifySegmentInQuad(QuadRange range, double x1, double y1, double x2, double y2);
// The same, also giving the first crossing c1 and the last crossing c2 in side order and the
// number of side crossings (c2 equals c1 when only one crossing exists).
int32_t ClassifySegmentInQuad(QuadRange range, double x1, double y1, double x2, double y2,
                              Tpointdbl& c1, Tpointdbl& c2, int32_t& crossings);
bool PointInQuad(QuadRange range, double x, double y);
// The crossing of the segment with each side (the point on the segment), with a found flag per
// side; true when any side is crossed.
bool QuadSideCrossings(QuadRange range, double x1, double y1, double x2, double y2,
                       Tpointdbl (&points)[4], bool (&found)[4]);
bool ClipSegmentToQuad(QuadRange range, double x1, double y1, double x2, double y2, double& cx1,
                       double& cy1, double& cx2, double& cy2);
// The parts outside the range: 1 whole segment (inside), 0 one part, 2 two parts, -1 none.
int32_t SplitSegmentByQuad(QuadRange range, double x1, double y1, double x2, double y2,
                           double& a1x, double& a1y, double& a2x, double& a2y, double& b1x,
                           double& b1y, double& b2x, double& b2y);
// The part inside the range: 1 whole segment, 0 part from an inside end, 2 between crossings,
// -1 nothing.
int32_t SegmentPartInQuad(QuadRange range, double x1, double y1, double x2, double y2,
                          double& p1x, double& p1y, double& p2x, double& p2y);
// Which end of the line (1 or 2, 0 none) lies inside the range; the outputs run from the other
// end (ox, oy) to the inside end (ix, iy). Only whether axisAngle is 0 matters.
bool LineEndInRange(QuadRange range, uint8_t& which, double x1, double y1, double x2, double y2,
                    double bx1, double by1, double bx2, double by2, double axisAngle, double& ox,
                    double& oy, double& ix, double& iy);
// The segment crosses at least one side of the axis-parallel box.
bool SegmentCrossesRectSides(double x1, double y1, double x2, double y2, double bx1, double by1,
                             double bx2, double by2);

}  // namespace kelvo
