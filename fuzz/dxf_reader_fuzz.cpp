// libFuzzer target for the DXF reader: any input gives a drawing or a message, never a crash;
// a refused input leaves the drawing as it was, and a drawing that was read writes a file that
// reads again.
#include "files/dxf_reader.h"
#include "files/dxf_writer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  kelvo::Drawing d;
  kelvo::TDXFin1 reader(d.FMyMoziRetu);
  const kelvo::DrawingFileResult r = reader.Datain(bytes, QStringLiteral("fuzz.dxf"), d);
  if (r.ok == !r.message.isEmpty()) {
    std::fprintf(stderr, "a read must give either a drawing or a message\n");
    std::abort();
  }
  if (!r.ok) {
    if (!d.store.Fdata.empty() || !d.store.FStrList.isEmpty()) {
      std::fprintf(stderr, "a refused file must leave the drawing untouched\n");
      std::abort();
    }
    return 0;
  }
  if (!d.store.FDdata.empty()) {
    std::fprintf(stderr, "reading must leave the undo journal empty\n");
    std::abort();
  }
  kelvo::DxfSettingsRec all;
  all.out1 = all.out3 = 1;
  const QByteArray written = kelvo::DxfFileBytes(d, all);
  kelvo::Drawing again;
  again.FPapa_No = d.FPapa_No;
  kelvo::TDXFin1 second(again.FMyMoziRetu);
  const kelvo::DrawingFileResult r2 = second.Datain(written, QStringLiteral("again.dxf"), again);
  if (!r2.ok) {
    std::fprintf(stderr, "a written file must read: %s\n", qPrintable(r2.message));
    std::abort();
  }
  return 0;
}
