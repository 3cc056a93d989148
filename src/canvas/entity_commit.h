// Helpers of the entity commit routines that the commands share: the element records the
// routines build.
#pragma once

#include "geometry/geometry_records.h"
#include "geometry/point_angle.h"
#include "store/element_record.h"

#include <cstdint>

namespace kelvo {

// A record of the kind with the given line type, colour, group and layer; every other field zero.
Rdata ElementHead(ZuDrawType ztyp, uint8_t typ, uint8_t col, uint8_t glp, uint8_t lay);
// A line record with the given attributes and tag; every other field zero.
Rdata LineElement(double x1, double y1, double x2, double y2, uint8_t typ, uint8_t col, uint8_t glp, uint8_t lay,
                  uint16_t tag = 0);

}  // namespace kelvo
