// libFuzzer target for the line-symbol reader: any bytes, decoded as a line-symbol file, read for
// symbols 0..3 without input boxes; every text indexes the symbol's strings and the reader keeps
// one string per text.
#include "calc_objects/figures/definition_file.h"
#include "calc_objects/figures/line_symbol_definition.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QStringList lines = kelvo::DefinitionFileLines(bytes);
  for (uint8_t ban = 0; ban <= 3; ++ban) {
    kelvo::TSenkigouobj r(50);
    for (kelvo::Rmoziretu2& s : r.MoziRetu) s.Haba = 30, s.takasa = 30, s.Pitch = 2;
    r.Senkiview(lines, ban, 0, 1, 1, 0);
    qsizetype texts = 0;
    for (const kelvo::Rdata& d : r.TSenkiData) {
      if (d.ztyp != kelvo::DrMozi) continue;
      if (d.s != texts) {
        std::fprintf(stderr, "texts index their strings in order\n");
        std::abort();
      }
      ++texts;
    }
    if (texts != r.FStrData.size() || static_cast<size_t>(r.kazu) != r.TSenkiData.size()) {
      std::fprintf(stderr, "one string per text, kazu counts the elements\n");
      std::abort();
    }
  }
  return 0;
}
