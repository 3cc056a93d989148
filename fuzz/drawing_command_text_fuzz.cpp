// libFuzzer target for the drawing-command reader: any clipboard text gives elements, nothing or
// a message naming the line, never a crash; a failed reading hands over nothing.
#include "calc_objects/text/drawing_command_text.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  std::array<kelvo::Rmoziretu2, 61> styles{};
  for (kelvo::Rmoziretu2& s : styles) s.Haba = s.takasa = 25;
  kelvo::ClipImportContext ctx;
  ctx.styles = styles;
  ctx.scale = 50;
  kelvo::ClipImportResult r;
  const bool block = kelvo::ReadCommandText(kelvo::ClipboardLines(text), ctx, r);
  if ((!block || !r.error.isEmpty()) && (!r.records.empty() || !r.strings.isEmpty())) {
    std::fprintf(stderr, "nothing may be handed over without a block or after a failure\n");
    std::abort();
  }
  for (const kelvo::Rdata& e : r.records)
    if (e.ztyp == kelvo::DrMozi && (e.s < 0 || e.s >= r.strings.size())) std::abort();
  return 0;
}
