// libFuzzer target for the figure records of the explanatory figure view: any bytes read as a
// figure file give at most ten styles, texts without commas, and nothing at all on failure.
#include "evaluators/beam_figure_records.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  kelvo::FigureRecords fig;
  QString message;
  const bool ok = kelvo::ReadFigureBytes(bytes, fig, message);
  if (fig.styles.size() > 10) {
    std::fprintf(stderr, "at most ten styles are kept\n");
    std::abort();
  }
  if (!ok && (!fig.lines.empty() || !fig.circles.empty() || !fig.texts.empty() || !fig.points.empty() ||
              !fig.styles.empty() || message.isEmpty())) {
    std::fprintf(stderr, "a failed reading leaves an empty figure and says why\n");
    std::abort();
  }
  for (const kelvo::Rmozi& t : fig.texts) {
    if (t.s.contains(u',')) {
      std::fprintf(stderr, "a text is one field\n");
      std::abort();
    }
  }
  return 0;
}
