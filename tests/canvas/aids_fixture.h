// Helpers of the interaction-aid tests: element records, a canvas on a fixed view with a white
// background, and a comparison of the retained image before and after XOR passes.
#pragma once

#include "canvas_fixture.h"
#include "canvas/preview_layer.h"

#include "snap/snap.h"
#include "support/element_builders.h"

#include <QImage>

#include <cstdint>
#include <vector>

namespace kelvo::test {

inline Rdata AidLine(double x1, double y1, double x2, double y2, uint8_t col = 0, uint8_t typ = 0) {
  Rdata d;
  d.ztyp = DrSen;
  d.x1 = x1;
  d.y1 = y1;
  d.x2 = x2;
  d.y2 = y2;
  d.col = col;
  d.typ = typ;
  return d;
}

inline Rdata AidText(double x1, double y1, double x2, double y2, uint8_t style = 1) {
  Rdata d;
  d.ztyp = DrMozi;
  d.mx1 = x1;
  d.my1 = y1;
  d.mx2 = x2;
  d.my2 = y2;
  d.no = style;
  return d;
}

inline Rdata AidPoint(double x, double y, uint8_t col = 0) {
  Rdata d;
  d.ztyp = DrTen;
  d.tx1 = x;
  d.ty1 = y;
  d.col = col;
  return d;
}

// A canvas on recording ports with a white background and a view of scale `scale` whose lower
// left corner is the world origin.
struct AidsFixture : CanvasFixture {
  explicit AidsFixture(double scale = 1.0) {
    TcadBox& b = *box;
    b.drawSettings.Color = 0xFFFFFF;
    b.image().fill(Qt::white);
    SetScale(scale);
    for (int i = 1; i <= 10; ++i) b.Pen_color()[i] = 0x000000FFu * static_cast<uint32_t>(i);
    b.FMyMoziRetu()[1].takasa = 50;
    b.FMyMoziRetu()[1].col = 0x00FF00;
  }
  void SetScale(double scale) {
    TcadBox& b = *box;
    b.Fbairitu = scale;
    b.left_x = 0;
    b.left_y = 0;
    b.Right_x = b.cadbox_width / scale;
    b.Right_y = b.cadbox_height / scale;
    b.center_x = b.Right_x / 2;
    b.center_y = b.Right_y / 2;
  }
  // The XOR pen of previews in pen colour 1.
  void XorPen() {
    box->pen = GdiPen{PenStyle::Solid, PenMode::Xor, 1, 0};
    box->pen.color = box->XorColor(box->Pen_color()[1]);
  }
  // Pixels that differ from `before`.
  int Changed(const QImage& before) const {
    const QImage& now = ShownImage(*box);
    int n = 0;
    for (int y = 0; y < now.height(); ++y)
      for (int x = 0; x < now.width(); ++x)
        if (now.pixel(x, y) != before.pixel(x, y)) ++n;
    return n;
  }
};

// Records the segments drawn through the canvas's figure hooks (start, end and line type).
struct SegmentLog {
  struct Segment {
    double x1, y1, x2, y2;
    uint8_t typ;
  };
  std::vector<Segment> segments;
  int arcs = 0;
  void Attach(TcadBox& b) {
    b.figures.SenTos = [this](TcadBox&, double x1, double y1, double x2, double y2, uint8_t typ) {
      segments.push_back({x1, y1, x2, y2, typ});
    };
    b.figures.Arcd2 = [this](TcadBox&, double, double, double, double, double, double, double, uint8_t) { ++arcs; };
  }
};

// A two-point line command in state dtSen: a left press takes the cursor, a right press reads a
// point; its rubber band follows the pointer in XOR and gives way to a gesture.
struct LineCommand {
  std::vector<std::pair<Tpointdbl, Tpointdbl>> committed;
  void Bind(TcadBox& b) {
    b.handlers().RegisterPress("dtSen_MouseDown", [](TcadBox& c, TShiftState s, double x, double y) {
      c.S_button = CommonButtonOf(s, c.S_button);
      Tpointdbl p{x, y};
      if (c.S_button == R && !SenTanZa(c.Snap(), p.x, p.y, 0)) {
        c.S_button = none;
        return;
      }
      if (!c.S_Switch) c.Dstart = p;
      else c.Kold = p;
    });
    b.handlers().RegisterMove("dtSen_MouseMove", [](TcadBox& c, TShiftState s, double x, double y) {
      const auto band = [&c] {
        c.pen = GdiPen{PenStyle::Solid, PenMode::Xor, 1, c.XorColor(c.Pen_color()[1])};
        c.figures.SenTos(c, c.Dstart.x, c.Dstart.y, c.Dold.x, c.Dold.y, 1);
        c.pen.mode = PenMode::Copy;
      };
      if (c.DragGestureTrack(s, dtSen, x, y)) {
        if (c.S_Switch && !c.P_Switch) band();
        c.P_Switch = true;
        c.S_button = none;
        return;
      }
      if (!c.S_Switch) return;
      if (!c.P_Switch) band();
      c.Dold = {x, y};
      band();
      c.P_Switch = false;
    });
    b.handlers().RegisterRelease("dtSen_MouseUp", [this](TcadBox& c, TShiftState, double, double) {
      if (c.S_button == none) return;
      if (!c.S_Switch) {
        c.S_Switch = true;
        c.Dold = c.Dstart;
        c.P_Switch = true;
      } else {
        if (!c.P_Switch) {
          c.pen = GdiPen{PenStyle::Solid, PenMode::Xor, 1, c.XorColor(c.Pen_color()[1])};
          c.figures.SenTos(c, c.Dstart.x, c.Dstart.y, c.Dold.x, c.Dold.y, 1);
          c.pen.mode = PenMode::Copy;
          c.P_Switch = true;
        }
        committed.emplace_back(c.Dstart, c.Kold);
        c.S_Switch = false;
      }
      c.S_button = none;
    });
    // A point read by a sub-mode with the right button: the first point, or the second.
    b.handlers().RegisterHandBack("dtSen", [](TcadBox& c, Sbuttontype, HandBack& h) {
      if (!h.right) return false;
      Tpointdbl& p = c.S_Switch ? c.Kold : c.Dstart;
      h.Put(p);
      c.Dold = p;
      if (h.onLine) c.P_Switch = true;
      h.lineMarkAt = HandBack::LineMarkAt::Point;
      return true;
    });
    // A point made by a point-construction tool: the first point, or the second, which commits
    // through the release.
    b.handlers().RegisterGivenPoint("dtSen", [](TcadBox& c, Sbuttontype, const GivenPoint& g) {
      c.Dold = g.point;
      if (!c.S_Switch) {
        c.Dstart = g.point;
        c.S_Switch = true;
        return;
      }
      c.Kold = g.point;
      c.S_button = L;
      c.handlers().Release(c, dtSen, g.shift, g.point.x, g.point.y);
    });
  }
};

struct GestureFixture : AidsFixture {
  LineCommand line;
  int request = -1;
  GestureFixture() : AidsFixture(1.0) {
    TcadBox& b = *box;
    b.FDridoL1 = 60;
    b.FDridoL2 = 60;
    b.SwitchCommand(dtSen, Keep::Everything);
    b.MyDraw1().FRead_Check.fill(2);
    b.MyDraw1().Papa_w = 420;
    b.MyDraw1().Papa_h = 297;
    line.Bind(b);
    b.BanGo_Click = [this](TcadBox&, Sbuttontype, int32_t& n, int32_t, int32_t) { request = n; };
  }
  // Adds a line and redraws, so that the snap sees it in the view.
  void AddLine(double x1, double y1, double x2, double y2) {
    box->MyDraw1().Fdata.push_back(AidLine(x1, y1, x2, y2, 1, 1));
    box->Paint_original(false);
  }
  int X(double x) const { return box->WorldToPixelX(x); }
  int Y(double y) const { return box->WorldToPixelY(y); }
  // Press at the pixel, move by (dx, dy) in `steps` moves, release with `after` held.
  void Drag(TMouseButton button, TShiftState held, int x, int y, int dx, int dy, TShiftState after, int steps = 10) {
    box->MouseDown(button, held, x, y);
    for (int i = 1; i <= steps; ++i) box->MouseMove(held, x + dx * i / steps, y + dy * i / steps);
    box->MouseUp(button, after, x + dx, y + dy);
  }
};

}  // namespace kelvo::test
