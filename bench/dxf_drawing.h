// The drawing the DXF benches write and read: n mixed elements on an A2 sheet at 1:50, a third
// of the circles cut to arcs, a few flattened, and texts with Japanese strings.
#pragma once

#include "bench_support.h"
#include "drawing/drawing.h"

namespace kelvo::bench {

inline void FillDxfDrawing(Drawing& d, int n) {
  d.FPapa_No = 2;
  d.FGrupe_Scale.fill(50);
  d.FMyMoziRetu[0].Haba = d.FMyMoziRetu[0].takasa = 30;
  DrawingMix mix;
  mix.width = 594, mix.height = 420;
  mix.arcShare = 0.3;
  mix.flatShare = 0.02;
  RandomDrawing gen(mix);
  for (int i = 0; i < n; ++i) {
    d.store.Filedata_add(gen.Next(i, [&](int k) {
      d.store.FStrList.append(QStringLiteral("室 %1").arg(k));
      return static_cast<int32_t>(d.store.FStrList.size() - 1);
    }));
  }
}

}  // namespace kelvo::bench
