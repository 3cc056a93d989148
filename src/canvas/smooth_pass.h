// The antialiased picture of a view step, drawn on a thread of its own from a copy of what it
// draws while the canvas shows the plain picture of the same view, and swapped in when complete.
#pragma once

#include "canvas/pan_reuse.h"
#include "drawing/drawing.h"
#include "platform/gui/gdi.h"
#include "render/draw_settings.h"
#include "render/view_transform.h"

#include <QImage>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace kelvo {

struct SmoothPass {
  // What the pass draws from, copied on the canvas's thread before the thread starts, so that the
  // canvas may change its drawing meanwhile: the look of the drawing (pens, text styles, free
  // fonts, scales, layer states and strings; its element list stays empty), the records of the
  // display set in its order with the display set of those copies, and the grid lines.
  Drawing drawing;
  std::vector<Rdata> records;
  TRsakuga set;
  std::vector<Rdata> gridLines;
  bool grid = false;
  DrawSettings settings;
  ViewTransform view;
  GdiPen pen;
  PassLook look;  // the canvas's look when the pass began: a change since makes the picture stale
  QImage picture;  // the pass's pixels, kept from pass to pass
  std::atomic<bool> cancel{false};
  bool failed = false;  // the pass threw: its picture is left unused
  uint64_t serial = 0;  // which pass of the canvas this is
  std::thread thread;
};

}  // namespace kelvo
