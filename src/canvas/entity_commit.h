// Helpers of the entity commit routines that the commands share: the element records the
// routines build.
#pragma once

#include "geometry/geometry_records.h"
#include "geometry/point_angle.h"
#include "store/element_record.h"
#include "store/element_store.h"

#include <QString>

#include <cstdint>

namespace kelvo {

// A record of the kind with the given line type, colour, group and layer; every other field zero.
Rdata ElementHead(ZuDrawType ztyp, uint8_t typ, uint8_t col, uint8_t glp, uint8_t lay);
// A line record with the given attributes and tag; every other field zero.
Rdata LineElement(double x1, double y1, double x2, double y2, uint8_t typ, uint8_t col, uint8_t glp, uint8_t lay,
                  uint16_t tag = 0);

// The template text with its flags cleared.
Rdata UnflaggedText(const Rdata& tmpl);
// The template text for the write group and `layer` (the write layer when 0), flags cleared, in
// `out`; false when the group or layer lies outside the tables.
bool TextOnLayer(const Rdata& tmpl, uint8_t layer, uint8_t writeGroup, uint8_t writeLayer, Rdata& out);
// Appends the string and adds the record as the text of that string, opening a step when asked;
// the caller checked the record's group and layer, so no string is left behind.
void AddTextWithString(Tdrawinp& store, Rdata d, const QString& str, bool openStep);

}  // namespace kelvo
