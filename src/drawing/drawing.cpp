// The drawing document's defaults.
#include "drawing/drawing.h"

namespace kelvo {

Drawing::Drawing() {
  FGrupe_Scale.fill(1.0);
  layerBar.LGCheck.fill(2);
  layerBar.LCheck.fill(2);
}

void Drawing::Clear() {
  store.All_clear();
  const double w = store.Papa_w, h = store.Papa_h;
  Drawing fresh;
  FPapa_No = fresh.FPapa_No;
  FGrupe_Scale = fresh.FGrupe_Scale;
  FWriteGrupe_No = fresh.FWriteGrupe_No;
  FWriteReiya_No = fresh.FWriteReiya_No;
  layerBar = fresh.layerBar;
  names = fresh.names;
  grid = fresh.grid;
  JwFile_Koment = fresh.JwFile_Koment;
  store.Papa_w = w;
  store.Papa_h = h;
}

}  // namespace kelvo
