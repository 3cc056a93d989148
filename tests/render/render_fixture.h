// A small drawing world for the render tests: a 200 x 100 pixel view over world (0, 0)-(100, 50)
// at two pixels per millimetre, a recording device context and a scripted input probe.
#pragma once

#include "support/gdi_calls.h"
#include "render/line_types.h"
#include "settings/canvas_settings.h"
#include "render/render_context.h"

#include <QImage>

#include <set>
#include <vector>

namespace kelvo::test {

class HeldKeys final : public InputProbe {
 public:
  std::set<InputKey> held;
  bool Down(InputKey k) const override { return held.count(k) > 0; }
};

struct RenderWorld {
  explicit RenderWorld(double zoom = 1, int w = 200, int h = 100) : image(w, h, QImage::Format_RGB32), dc(&image) {
    image.fill(0xFFFFFFFF);
    view.mm = 2;
    view.Fbairitu = zoom;
    view.width = w, view.height = h;
    view.left_x = 0, view.left_y = 0;
    view.Right_x = w / (2 * zoom), view.Right_y = h / (2 * zoom);
    {
      // The dash pitches a user gets from an empty settings file.
      const CanvasSettings defaults;
      drawing.pens.Senpitch = defaults.Senpitch;
      drawing.pens.prSenpitch = defaults.prSenpitch;
    }
    for (int i = 0; i < kPens; ++i) drawing.pens.Pen_color[size_t(i)] = 0x000000FFu + uint32_t(i);
    dc.brush.style = BrushStyle::Clear;
    dc.pen.color = 0;
    dc.StartRecording(&log);
  }
  RenderContext Context(bool d2d = false) {
    RenderContext rc(view, settings, drawing.pens, dc);
    rc.d2d = d2d;
    rc.drawing = &drawing;
    rc.input = &keys;
    return rc;
  }
  // The logged calls of one name.
  std::vector<GdiCall> Calls(const char* name) const { return CallsNamed(log, name); }
  // The device segments drawn: each LineTo from the position before it.
  std::vector<std::vector<int>> Segments() const {
    std::vector<std::vector<int>> out;
    int x = 0, y = 0;
    for (const GdiCall& c : log) {
      if (c.name == QLatin1String("MoveTo")) x = int(c.args[0]), y = int(c.args[1]);
      if (c.name == QLatin1String("LineTo")) {
        out.push_back({x, y, int(c.args[0]), int(c.args[1])});
        x = int(c.args[0]), y = int(c.args[1]);
      }
    }
    return out;
  }

  QImage image;
  DeviceContext dc;
  std::vector<GdiCall> log;
  ViewTransform view;
  DrawSettings settings;
  Drawing drawing;
  HeldKeys keys;
};

}  // namespace kelvo::test
