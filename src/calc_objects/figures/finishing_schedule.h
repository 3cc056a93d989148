// The finishing schedule as elements: the ruled table of every room, or the texts of one room,
// in paper mm with the table's top-left corner at the origin.
#pragma once

#include "geometry/geometry_records.h"
#include "settings/finishing_records.h"
#include "settings/global_records.h"
#include "store/element_record.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace kelvo {

// What a run hands to the copy buffer: the elements and the strings their texts index.
struct SiageOutput {
  std::vector<Rdata> Copydata;
  QStringList MyStrList;
};

// The text styles the schedule measures with (index = style number).
using SiageStyles = std::vector<Rmoziretu2>;

// The columns of a run: widths w[0..9] (the three optional columns 0 when off, the tenth the
// rest of the whole width), centres c[0..9], the remarks' x and the start x of the inner lines.
struct SiageColumns {
  std::array<double, 10> w{};
  std::array<double, 10> c{};
  double xb = 0;
  double x0 = 0;
};
SiageColumns SiageColumnLayout(const SiageSettingsRec& s);

// Rows of the table below its title row and the y of its bottom edge.
struct SiageRows {
  int32_t n = 0;
  double bottom = 0;
};
SiageRows SiageRowCount(const SiageSettingsRec& s);

// The whole schedule: a frame with the titles, a block of two or three rows per used room and
// ruled blank groups until the table is full; a room that does not fit starts a new table on the
// next layer (at most 15) at the same place.
SiageOutput BuildSchedule(const SiageTable& records, const std::array<QString, 10>& titles,
                          const SiageSettingsRec& s, const SiageStyles& styles);
// The texts of one room as in its block, without lines; an unused room gives nothing.
SiageOutput BuildRecordTexts(const Rsiage& record, const SiageSettingsRec& s, const SiageStyles& styles,
                             uint8_t layer);

}  // namespace kelvo
