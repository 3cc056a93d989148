// The canvas's two screen updates of an area: showing what was drawn into the retained image, and
// drawing an area again from the drawing with the running command's previews put back.
#include "canvas/cad_box.h"
#include "canvas/canvas_note.h"

#include <algorithm>

namespace kelvo {

void TcadBox::ShowDrawnRect(const QRect& rect) {
  if (!rect.isEmpty()) ports_.surface->InvalidateRect(rect);
}

void TcadBox::RedrawRect(const QRect& rect) {
  const QRect area = rect.intersected(QRect(0, 0, width_, height_));
  if (area.isEmpty() || image_.isNull()) return;
  if (eventDepth_ > 0) {
    pendingRedraw_ = pendingRedraw_.united(area);
    return;
  }
  RedrawNow(area);
}

void TcadBox::FlushPendingRedraw() {
  const QRect area = pendingRedraw_;
  pendingRedraw_ = QRect();
  if (!area.isEmpty() && !image_.isNull()) RedrawNow(area);
  // A note the event wrote after asking for the redraw is the event's last word: it stays.
  RepaintCanvasNoteOver(*this, area);
}

bool TcadBox::PendingRedrawInterior(double& xlo, double& ylo, double& xhi, double& yhi) const {
  if (eventDepth_ == 0 || image_.isNull()) return false;
  const int reach = PaintReach(mm);
  const QRect inner = pendingRedraw_.adjusted(reach, reach, -reach, -reach);
  if (inner.isEmpty()) return false;
  Tpointdbl a, b;
  PixelToWorld(inner.left(), inner.top(), a);
  PixelToWorld(inner.right() + 1, inner.bottom() + 1, b);
  xlo = std::min(a.x, b.x), xhi = std::max(a.x, b.x);
  ylo = std::min(a.y, b.y), yhi = std::max(a.y, b.y);
  return xlo < xhi && ylo < yhi;
}

void TcadBox::RedrawNow(const QRect& area) {
  contextClip = area;
  DrawingPass();
  // The XOR previews and the guide are on their own layer and stay as they are; the kept previews
  // are drawn again inside the area, and the switches that say they are shown stay as they were.
  const bool p = P_Switch, pm = pm_switch;
  handlers_.RedrawPreviews(*this, FButonType, false);
  P_Switch = p, pm_switch = pm;
  contextClip.reset();
  ShowDrawnRect(area);
}

void TcadBox::InvalidateWorldRect(double x1, double y1, double x2, double y2) {
  // The margin takes in the pixels that wide pens and smoothing put just outside the box.
  QRect r;
  if (WorldRectToDevice(x1, y1, x2, y2, r)) RedrawRect(r.adjusted(-2, -2, 2, 2));
}

}  // namespace kelvo
