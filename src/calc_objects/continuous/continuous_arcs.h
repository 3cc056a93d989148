// The chain of arcs through three clicked points each (TRenzokuKoobj): the arcs so far and the
// points each was made from, so that a step back restores its start.
#pragma once

#include "geometry/geometry_records.h"
#include "store/element_record.h"

#include <cstdint>
#include <vector>

namespace kelvo {

// The two points a stored arc was made from: its start and its pass point.
struct RRenzokuKoData {
  Tpointdbl RDstart;
  Tpointdbl RKold;
};

// The arcs of a continuous-arc chain, in the order they were added.
class TRenzokuKoobj {
 public:
  int32_t kazu = 0;                     // number of stored arcs
  Rdata EnData{};                       // the arc of the last successful Keisan
  TRRdata EnHozonData;                  // the stored arcs
  std::vector<RRenzokuKoData> PointData;  // per stored arc, its start and pass point

  // The counter-clockwise arc from start (_x1, _y1) through (_x2, _y2) to end (_x3, _y3), or from
  // end to start, whichever passes the middle point, into EnData. False (EnData kept) when two
  // points agree within 0.01 in x and y, the points are collinear or the radius is 0.
  bool Keisan(double _x1, double _y1, double _x2, double _y2, double _x3, double _y3);
  // Stores the arc through the three points with its start and pass point. False, storing
  // nothing, when they give no arc (an arc kept from before would not meet the clicks).
  bool Add(double _x1, double _y1, double _x2, double _y2, double _x3, double _y3);
  // Drops the last arc; with none, as Cls.
  void Back();
  // Drops every arc.
  void Cls();
};

}  // namespace kelvo
