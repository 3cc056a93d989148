// The random drawing of the page and metafile benches: lines, circles, arcs, ellipses and texts of
// three sample strings scattered over a 1000 x 700 mm sheet, each element adjusted by the caller.
#pragma once

#include "bench_support.h"
#include "drawing/drawing.h"

#include <QString>

namespace kelvo::bench {

constexpr double kMixedSheetW = 1000, kMixedSheetH = 700;  // world millimetres

template <class Adjust>
void AddMixedElements(Drawing& d, int count, Adjust&& adjust) {
  DrawingMix mix;
  mix.width = kMixedSheetW, mix.height = kMixedSheetH;
  mix.lineShare = 0.6, mix.circleShare = 0.25, mix.textShare = 0.15;
  mix.arcShare = 0.4, mix.flatShare = 0.2, mix.tiltFlat = true;
  RandomDrawing gen(mix);
  const QString samples[] = {QStringLiteral("平面図"), QStringLiteral("W=1200"), QStringLiteral("階段 UP")};
  for (int i = 0; i < count; ++i) {
    Rdata e = gen.Next(i, [&](int k) {
      d.store.FStrList.append(samples[k % 3]);
      return int32_t(d.store.FStrList.size() - 1);
    });
    adjust(e, i);
    d.store.Fdata.push_back(e);
  }
}

}  // namespace kelvo::bench
