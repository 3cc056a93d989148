// Line records for the tests of the objects that return lines, and the check of returned lines
// that carry nothing but their kind and coordinates.
#pragma once

#include "geometry/geometry_records.h"
#include "store/element_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace kelvo::test {

inline Rdata LineRecord(const TpointDblDbl& s) {
  Rdata d;
  d.ztyp = DrSen;
  d.x1 = s.x1, d.y1 = s.y1, d.x2 = s.x2, d.y2 = s.y2;
  return d;
}

// The lines are those wanted, within 1e-9, and every other field of theirs is zero.
inline void ExpectBareLines(const std::vector<Rdata>& got, const std::vector<TpointDblDbl>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(got[i].x1, want[i].x1, 1e-9);
    EXPECT_NEAR(got[i].y1, want[i].y1, 1e-9);
    EXPECT_NEAR(got[i].x2, want[i].x2, 1e-9);
    EXPECT_NEAR(got[i].y2, want[i].y2, 1e-9);
    Rdata bare = got[i];
    bare.x1 = bare.y1 = bare.x2 = bare.y2 = 0;
    const Rdata zero = LineRecord({});
    EXPECT_EQ(std::memcmp(&bare, &zero, sizeof bare), 0) << "only the kind and the coordinates are set";
  }
}

}  // namespace kelvo::test
