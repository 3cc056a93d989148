// libFuzzer target for the native drawing file reader: any input gives a file or a message, the
// same read piece by piece as a file is gives the same, a read that sifts the elements as it
// decodes them keeps what sifting the whole list after keeps, and a file that was read writes back
// into bytes that read to the same bytes again.
#include "files/native_archive.h"
#include "files/native_element_sieve.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const kelvo::NativeReadResult read = kelvo::ReadNativeArchive(bytes, QStringLiteral("fuzz.kdv"));
  if (static_cast<bool>(read.archive) == !read.error.isEmpty()) {
    std::fprintf(stderr, "a read must give either a file or a message\n");
    std::abort();
  }
  // Small pieces, of a size the input chooses, so that pieces end inside records and texts.
  kelvo::NativeMemorySource source(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  const kelvo::NativeReadResult pieces =
      kelvo::ReadNativeArchive(source, QStringLiteral("fuzz.kdv"), size == 0 ? 1 : 1 + data[size - 1] % 200);
  if (pieces.error != read.error || static_cast<bool>(pieces.archive) != static_cast<bool>(read.archive) ||
      (read.archive && kelvo::EncodeNativeArchive(*pieces.archive).bytes != kelvo::EncodeNativeArchive(*read.archive).bytes)) {
    std::fprintf(stderr, "a read piece by piece must give what a read of the whole bytes gives\n");
    std::abort();
  }
  // Sifted as decoded, from the whole bytes and piece by piece, for a main and a viewer's open.
  for (const bool viewer : {false, true}) {
    kelvo::NativeElementSieve wholeSieve(viewer), pieceSieve(viewer), model(viewer);
    const kelvo::NativeReadResult sifted = kelvo::ReadNativeArchive(bytes, QStringLiteral("fuzz.kdv"), &wholeSieve);
    kelvo::NativeMemorySource again(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const kelvo::NativeReadResult siftedPieces = kelvo::ReadNativeArchive(
        again, QStringLiteral("fuzz.kdv"), size == 0 ? 1 : 1 + data[0] % 200, &pieceSieve);
    std::vector<kelvo::Rdata> kept;
    if (read.archive) {
      for (kelvo::Rdata d : read.archive->elements)
        if (model.Keep(d, read.archive->Read_Check)) kept.push_back(d);
    }
    for (const kelvo::NativeReadResult* s : {&sifted, &siftedPieces}) {
      const bool same = s->error == read.error && static_cast<bool>(s->archive) == static_cast<bool>(read.archive) &&
                        (!s->archive || (s->archive->elements.size() == kept.size() &&
                                         (kept.empty() || std::memcmp(s->archive->elements.data(), kept.data(),
                                                                      kept.size() * sizeof(kelvo::Rdata)) == 0)));
      if (!same) {
        std::fprintf(stderr, "a read sifting its elements must keep what sifting the read list keeps\n");
        std::abort();
      }
    }
  }
  const kelvo::NativeHeading heading = kelvo::ReadNativeHeading(bytes);
  if (read.archive && !heading.ok) {
    std::fprintf(stderr, "a file that reads whole must have a readable heading\n");
    std::abort();
  }
  if (!read.archive) return 0;
  for (const QString& entry : read.archive->pictures) (void)kelvo::ParseNativePictureEntry(entry);
  // A file read may hold what the writer refuses (an old comment too long for a 16-bit count);
  // whatever the writer accepts must read back and write the same bytes.
  const kelvo::NativeEncodeResult first = kelvo::EncodeNativeArchive(*read.archive);
  if (!first.ok()) return 0;
  const kelvo::NativeReadResult again = kelvo::ReadNativeArchive(first.bytes, QStringLiteral("again.kdv"));
  if (!again.archive || kelvo::EncodeNativeArchive(*again.archive).bytes != first.bytes) {
    std::fprintf(stderr, "a written file must read back and write the same bytes\n");
    std::abort();
  }
  return 0;
}
