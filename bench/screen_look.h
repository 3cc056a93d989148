// The look the drawing benchmarks give a random drawing: the dash pitches of an empty settings
// file, distinct pen colours, one Japanese face for every text style, every layer editable.
#pragma once

#include "drawing/drawing.h"
#include "render/view_transform.h"
#include "settings/canvas_settings.h"

#include <QByteArray>

namespace kelvo::bench {

inline void GiveScreenLook(Drawing& d) {
  const CanvasSettings defaults;
  d.pens.Senpitch = defaults.Senpitch;
  d.pens.prSenpitch = defaults.prSenpitch;
  for (int i = 0; i < kPens; ++i) d.pens.Pen_color[size_t(i)] = 0x00402000u + uint32_t(i) * 0x1F;
  for (Rmoziretu2& s : d.FMyMoziRetu) {
    s.Haba = 30, s.takasa = 30, s.Futosa = 400, s.col = 0x00203040;
    s.fontname.assign(QByteArray("IPAGothic"));
  }
  d.store.FRead_Check.fill(2);
}

// A 1920 x 1080 screen at 96 pixels per inch showing the 1000 mm wide sheet across its width.
inline ViewTransform FullScreenView() {
  ViewTransform v;
  v.mm = 96 / 25.4;
  v.width = 1920, v.height = 1080;
  v.Fbairitu = 1920 / (1000 * v.mm);
  v.left_x = 0, v.left_y = 0;
  v.Right_x = v.width / (v.mm * v.Fbairitu), v.Right_y = v.height / (v.mm * v.Fbairitu);
  return v;
}

}  // namespace kelvo::bench
