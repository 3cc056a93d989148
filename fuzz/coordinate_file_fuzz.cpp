// libFuzzer target for the coordinate file reader of the polygon panel's coordinate form: any
// input fills at most the grid's rows, and the rows read write a file that reads back to them.
#include "calc_objects/coordinate_table.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const kelvo::CoordinateFileRead read = kelvo::ParseCoordinateFile(bytes);
  if (read.rows.size() > static_cast<size_t>(kelvo::kCoordinateRows) || read.leftOut < 0) {
    std::fprintf(stderr, "the rows read must fit the grid\n");
    std::abort();
  }
  for (const kelvo::CoordinateRow& row : read.rows) {
    if (row.x.isEmpty() || row.y.isEmpty() || row.x.contains(u' ') || row.y.contains(u' ')) {
      std::fprintf(stderr, "a row read holds two pieces without blanks\n");
      std::abort();
    }
  }
  // A row whose cells CP932 cannot hold comes back with '?' in them; the count stays.
  const kelvo::CoordinateFileRead again = kelvo::ParseCoordinateFile(kelvo::FormatCoordinateFile(read.rows));
  if (again.rows.size() != read.rows.size()) {
    std::fprintf(stderr, "the rows written must read back as as many rows\n");
    std::abort();
  }
  return 0;
}
