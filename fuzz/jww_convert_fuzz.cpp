// libFuzzer target for the JWW conversion: any input that reads as JWW records converts into a
// drawing (and into its preview) without a fault, and the drawing writes a file that reads and
// converts again.
#include "files/jww_archive.h"
#include "files/jww_convert.h"
#include "platform/gui/dialogs.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kelvo;
  ScopedScriptedDialogs quiet;  // the store's message about invalid texts is recorded, not shown
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const JwwReadResult read = ReadJwwArchive(bytes, QStringLiteral("fuzz.jww"));
  if (!read.archive) return 0;
  const JwwOpenSettingsRec options{true, true, true, 0};
  Drawing preview;
  (void)JwwToDrawing(*read.archive, preview, options, JwwOpenMode::View);
  Drawing drawing;
  if (!JwwToDrawing(*read.archive, drawing, JwwOpenSettingsRec{}, JwwOpenMode::Open).ok) return 0;

  const JwwEncodeResult written = EncodeJwwArchive(DrawingToJww(drawing));
  // A text the file held in UTF-16 may be longer in CP932 than a file can hold: refused, not cut.
  if (!written.ok() && written.error.contains(QStringLiteral("longer than a JWW file can hold"))) return 0;
  if (!written.ok()) {
    std::fprintf(stderr, "a converted drawing must write: %s\n", qPrintable(written.error));
    std::abort();
  }
  const JwwReadResult again = ReadJwwArchive(written.bytes, QStringLiteral("again.jww"));
  Drawing back;
  if (!again.archive || !JwwToDrawing(*again.archive, back, JwwOpenSettingsRec{}).ok) {
    std::fprintf(stderr, "a written drawing must read and convert again\n");
    std::abort();
  }
  return 0;
}
