// libFuzzer target for the settings export file reader: any input gives a record or a message,
// and a record that was read writes bytes that read back and write the same bytes again.
#include "settings/settings_export_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const kelvo::SettingsExportRead read = kelvo::ReadSettingsExport(bytes);
  if (static_cast<bool>(read.record) == !read.error.isEmpty()) {
    std::fprintf(stderr, "a read must give either a record or a message\n");
    std::abort();
  }
  if (!read.record) return 0;
  const QByteArray first = kelvo::WriteSettingsExport(*read.record);
  const kelvo::SettingsExportRead again = kelvo::ReadSettingsExport(first);
  if (!again.record || kelvo::WriteSettingsExport(*again.record) != first) {
    std::fprintf(stderr, "a written file must read back and write the same bytes\n");
    std::abort();
  }
  return 0;
}
