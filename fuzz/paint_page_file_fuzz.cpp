// libFuzzer target for the paint-page file reader: any input gives the page's values or a
// message, and values read in the read layout write that layout back to the same bytes.
#include "settings/settings_export_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const kelvo::PaintPageRead read = kelvo::ReadPaintPageFile(bytes, static_cast<int>(size % 6));
  if (static_cast<bool>(read.data) == !read.error.isEmpty()) {
    std::fprintf(stderr, "a read must give either values or a message\n");
    std::abort();
  }
  if (!read.data || !read.data->widths) return 0;
  if (kelvo::WritePaintPageReadLayout(*read.data) != bytes) {
    std::fprintf(stderr, "values of the read layout must write the same bytes\n");
    std::abort();
  }
  return 0;
}
