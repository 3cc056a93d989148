// libFuzzer target for the JWW archive reader: any input gives records or a message, and records
// that were read write back into a file that reads to the same bytes again.
#include "files/jww_archive.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const kelvo::JwwReadResult read = kelvo::ReadJwwArchive(bytes, QStringLiteral("fuzz.jww"));
  if (static_cast<bool>(read.archive) == !read.error.isEmpty()) {
    std::fprintf(stderr, "a read must give either records or a message\n");
    std::abort();
  }
  const kelvo::JwwCheckResult check = kelvo::CheckJwwArchive(bytes, QStringLiteral("fuzz.jww"));
  if (read.archive && !check.ok) {
    std::fprintf(stderr, "a file that reads whole must pass the header test\n");
    std::abort();
  }
  if (!read.archive) return 0;
  const kelvo::JwwEncodeResult first = kelvo::EncodeJwwArchive(*read.archive);
  if (!first.ok()) {
    std::fprintf(stderr, "records read from a file must write: %s\n", qPrintable(first.error));
    std::abort();
  }
  const kelvo::JwwReadResult again = kelvo::ReadJwwArchive(first.bytes, QStringLiteral("again.jww"));
  if (!again.archive || kelvo::EncodeJwwArchive(*again.archive).bytes != first.bytes) {
    std::fprintf(stderr, "a written file must read back and write the same bytes\n");
    std::abort();
  }
  return 0;
}
