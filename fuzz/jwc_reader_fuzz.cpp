// libFuzzer target for the JWC reader: any input gives records or a message, and records that were
// read either refuse to write with a message or write a file that reads back to the same bytes.
#include "files/jwc_archive.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const kelvo::JwcReadResult read = kelvo::ReadJwcArchive(bytes, QStringLiteral("fuzz.jwc"));
  if (static_cast<bool>(read.archive) == !read.error.isEmpty()) {
    std::fprintf(stderr, "a read must give either records or a message\n");
    std::abort();
  }
  if (!read.archive) return 0;
  const kelvo::JwcEncodeResult first = kelvo::EncodeJwcArchive(*read.archive);
  if (!first.ok()) {
    if (first.error.isEmpty() || !first.bytes.isEmpty()) std::abort();
    return 0;  // header values too long for their block: refused, not cut
  }
  const kelvo::JwcReadResult again = kelvo::ReadJwcArchive(first.bytes, QStringLiteral("again.jwc"));
  if (!again.archive) {
    std::fprintf(stderr, "a written file must read back: %s\n", qPrintable(again.error));
    std::abort();
  }
  if (kelvo::EncodeJwcArchive(*again.archive).bytes != first.bytes) {
    std::fprintf(stderr, "a written file must read back to the same bytes\n");
    std::abort();
  }
  return 0;
}
