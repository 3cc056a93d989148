// libFuzzer target for parametric shape scripts: any ".pz1" text runs through the interpreter in
// both modes and its output through the drawing-command executor within the run bounds, giving
// elements or a message, never a crash; a failed run builds nothing.
#include "shapes/command_text_executor.h"
#include "shapes/script_interpreter.h"

#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(const kelvo::TParaGaibuobj& run, bool ok) {
  if (!ok && (!run.Copydata.empty() || !run.MyStrList.isEmpty())) std::abort();
  for (const kelvo::Rdata& e : run.Copydata)
    if (e.ztyp == kelvo::DrMozi && (e.s < 0 || e.s >= run.MyStrList.size())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QStringList lines = text.split(QLatin1Char('\n'));
  std::array<kelvo::Rmoziretu2, 61> styles{};
  for (kelvo::Rmoziretu2& s : styles) s.Haba = s.takasa = 25, s.Pitch = 5;

  // Small bounds keep each input quick; the bounds themselves are what is being exercised.
  kelvo::TParaGaibuobj preview;
  preview.setScriptLimits(2000, 0);
  preview.setHatchWorkLimit(20000, 2000000);
  Check(preview, preview.para_View(lines, styles));

  kelvo::TParaGaibuobj place;
  place.setScriptLimits(2000, 0);
  place.setHatchWorkLimit(20000, 2000000);
  const std::array<double, 4> xs{1, 2, 3, 4}, ys{5, 6, 7, 8};
  kelvo::Rdata line;
  line.ztyp = kelvo::DrSen;
  line.x2 = 10;
  place.Gaibuzahyou_yomu(xs, ys, line, line, 0, 90);
  kelvo::ClipImportContext ctx;
  ctx.styles = styles;
  ctx.scale = 50;
  kelvo::ParaKeisanResult out;
  Check(place, place.para_keisan(ctx, lines, out));

  // The same text as command text on its own.
  kelvo::TParaGaibuobj direct;
  direct.setScriptLimits(2000, 0);
  direct.setHatchWorkLimit(20000, 2000000);
  Check(direct, direct.RunCommandText(lines, ctx));
  return 0;
}
