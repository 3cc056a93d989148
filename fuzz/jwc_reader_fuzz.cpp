// libFuzzer target for the JWC reader: any input gives records or a message; records convert into
// a drawing (and a preview) without a fault; they either refuse to write with a message or write a
// file that reads back to the same bytes; and the drawing writes a file that reads again.
#include "files/jwc_archive.h"
#include "files/jwc_convert.h"
#include "platform/gui/dialogs.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kelvo;
  ScopedScriptedDialogs quiet;  // the paper message is recorded, not shown
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const JwcReadResult read = ReadJwcArchive(bytes, QStringLiteral("fuzz.jwc"));
  if (static_cast<bool>(read.archive) == !read.error.isEmpty()) {
    std::fprintf(stderr, "a read must give either records or a message\n");
    std::abort();
  }
  if (!read.archive) return 0;

  const JwcEncodeResult first = EncodeJwcArchive(*read.archive);
  if (first.ok()) {
    const JwcReadResult again = ReadJwcArchive(first.bytes, QStringLiteral("again.jwc"));
    if (!again.archive || EncodeJwcArchive(*again.archive).bytes != first.bytes) {
      std::fprintf(stderr, "written records must read back to the same bytes\n");
      std::abort();
    }
  } else if (first.error.isEmpty() || !first.bytes.isEmpty()) {
    std::abort();  // header values too long for their block are refused with a message, not cut
  }

  // No folder: picture references are looked for only where they name an absolute path.
  for (const bool view : {true, false}) {
    Drawing drawing;
    DimensionSettingsRec dimension;
    TjwData component;
    JwcToDrawing(*read.archive, QString(), JwcReadOptions{false, view}, drawing, dimension, component);
    const JwcEncodeResult written =
        EncodeJwcArchive(DrawingToJwc(drawing, dimension, component, JwcWriteOptions{}).archive);
    if (written.ok() && !ReadJwcArchive(written.bytes, QStringLiteral("drawing.jwc")).archive) {
      std::fprintf(stderr, "a converted drawing must write a file that reads again\n");
      std::abort();
    }
  }
  return 0;
}
