// libFuzzer target for the ruled table of clipboard text: any text and any [Clip_set] values give
// elements or a message, never a crash, and every text element refers to a string it brought.
#include "calc_objects/clipboard_table.h"
#include "platform/inifile.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString all = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  // Up to the first form feed: [Clip_set] lines separated by ";"; the rest: the clipboard text.
  const qsizetype cut = all.indexOf(QLatin1Char('\f'));
  kelvo::MemIniFile ini;
  ini.SetText(QStringLiteral("[Clip_set]\n") + (cut < 0 ? QString() : all.left(cut)).replace(QLatin1Char(';'), QLatin1Char('\n')));
  std::array<kelvo::Rmoziretu2, 61> styles{};
  for (size_t i = 0; i < styles.size(); ++i) styles[i].Haba = styles[i].takasa = static_cast<uint16_t>(i * 7);
  kelvo::ClipImportContext ctx;
  ctx.styles = styles;
  const kelvo::ClipImportResult r =
      kelvo::BuildTable(kelvo::ClipboardLines(cut < 0 ? all : all.mid(cut + 1)), kelvo::ReadClipSettings(ini), ctx);
  for (const kelvo::Rdata& e : r.records)
    if (e.ztyp == kelvo::DrMozi && (e.s < 0 || e.s >= r.strings.size())) {
      std::fprintf(stderr, "a text refers to a string the table did not bring\n");
      std::abort();
    }
  if (!r.error.isEmpty() && !r.records.empty()) std::abort();
  return 0;
}
