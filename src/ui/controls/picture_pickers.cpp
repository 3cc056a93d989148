// Item drawing of the base-point and hatch pickers on the device context, and their input.
#include "ui/controls/picture_pickers.h"

#include "platform/gui/gdi.h"
#include "ui/controls/picker_combo.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace kelvo {
namespace {

constexpr uint32_t kBlack = 0x00000000;
constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kFuchsia = 0x00FF00FF;

QStyleOptionComboBox FaceOption(const QComboBox* box) {
  QStyleOptionComboBox opt;
  opt.initFrom(box);
  opt.editable = false;
  return opt;
}

// Runs `draw` on a device context over an image of `R`'s size, with R's top-left at the image's
// origin, and puts the image into `p` at R.
template <class Draw>
void DrawThroughContext(QPainter& p, const QRect& R, Draw draw) {
  if (R.isEmpty()) return;
  QImage image(R.size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    DeviceContext dc(&image);
    draw(dc, QRect(QPoint(0, 0), R.size()));
  }
  p.drawImage(R.topLeft(), image);
}

}  // namespace

// ---- TComboEnBox ----

TComboEnBox::TComboEnBox(QWidget* parent) : QComboBox(parent) {
  for (int i = 0; i < 9; ++i) addItem(QStringLiteral(" "));
  setMaxVisibleItems(9);
  setCurrentIndex(0);
  setItemDelegate(new PickerDelegate<TComboEnBox>(this));
}

void TComboEnBox::DrawItem(DeviceContext& dc, const QRect& rect, int index, uint32_t windowColour) const {
  const int L = rect.left(), T = rect.top(), R = rect.left() + rect.width(), B = rect.top() + rect.height();
  dc.brush = {BrushStyle::Solid, windowColour};
  dc.FillRect(rect);
  const int c = L + 2 + (R - L) / 2;
  const int r = (B - T - 4) / 2;
  const int x1 = c - r, y1 = T + 2, x2 = c + r, y2 = B - 2;
  dc.pen = {PenStyle::Solid, PenMode::Copy, 1, kBlack};
  dc.Ellipse(x1, y1, x2, y2);
  const int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  const QPoint points[9] = {{cx, cy}, {cx, y1}, {x1, y1}, {x1, cy}, {x1, y2},
                            {cx, y2}, {x2, y2}, {x2, cy}, {x2, y1}};
  if (index < 0 || index > 8) return;
  const QPoint d = points[index];
  dc.pen = {PenStyle::Solid, PenMode::Copy, 1, kFuchsia};
  dc.brush = {BrushStyle::Solid, kFuchsia};
  dc.Ellipse(d.x() - 2, d.y() - 2, d.x() + 2, d.y() + 2);
}

void TComboEnBox::DrawItem(QPainter& p, const QRect& R, int index, bool) {
  const uint32_t window = RefFromColor(palette().color(QPalette::Base));
  DrawThroughContext(p, R, [&](DeviceContext& dc, const QRect& r) { DrawItem(dc, r, index, window); });
}

void TComboEnBox::paintEvent(QPaintEvent*) { PaintPickerFace(this, FaceOption(this)); }

void TComboEnBox::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton) {
    if (QubuClick) QubuClick(this);
    return;
  }
  QComboBox::mousePressEvent(e);
}

// ---- THchiBox ----

THchiBox::THchiBox(QWidget* parent) : QComboBox(parent) {
  for (int i = 0; i < 5; ++i) addItem(QStringLiteral(" "));
  setItemDelegate(new PickerDelegate<THchiBox>(this));
  // Only the user's choice moves `ban`; setting the index from code does not.
  connect(this, qOverload<int>(&QComboBox::activated), this, [this](int i) { ban = i; });
}

void THchiBox::DrawItem(DeviceContext& dc, const QRect& rect, int index, bool focused, uint32_t windowColour) const {
  const int L = rect.left(), T = rect.top(), R = rect.left() + rect.width(), B = rect.top() + rect.height();
  dc.brush = {BrushStyle::Solid, index == ban ? kWhite : windowColour};
  dc.FillRect(rect);
  dc.SetClipRect(rect);  // the line groups run past the item
  dc.pen = {PenStyle::Solid, PenMode::Copy, 1, kBlack};
  const auto line = [&](int ax, int ay, int bx, int by) {
    dc.MoveTo(ax, ay);
    dc.LineTo(bx, by);
  };
  const auto outline = [&] {
    dc.brush = {BrushStyle::Clear, kBlack};
    dc.Rectangle(L, T, R, B);
  };
  switch (index) {
    case 0:
      dc.brush = {BrushStyle::BDiagonal, kBlack};
      dc.Rectangle(L, T, R, B);
      break;
    case 1:
      outline();
      for (int k = 0; k <= 10; ++k) {
        line(L + 30 * k, B, L + 20 + 30 * k, T);
        line(L + 5 + 30 * k, B, L + 25 + 30 * k, T);
      }
      break;
    case 2:
      outline();
      for (int k = 0; k <= 10; ++k)
        for (int d : {0, 5, 10}) line(L + 35 * k + d, B, L + 20 + 35 * k + d, T);
      break;
    case 3:
      dc.brush = {BrushStyle::DiagCross, kBlack};
      dc.Rectangle(L, T, R, B);
      break;
    case 4: {
      outline();
      const int m = (T + B) / 2;
      line(L, m, R, m);
      for (int k = 0; k <= 6; ++k) {
        line(L + 10 + 20 * k, B, L + 10 + 20 * k, m);
        line(L + 20 + 20 * k, T, L + 20 + 20 * k, m);
      }
      break;
    }
    default:
      break;
  }
  if (focused) {  // the focus rectangle: a dotted frame inverted over the item
    dc.pen = {PenStyle::Dot, PenMode::Xor, 1, kWhite};
    dc.brush = {BrushStyle::Clear, kBlack};
    dc.Rectangle(L, T, R, B);
  }
  dc.ClearClip();
}

void THchiBox::DrawItem(QPainter& p, const QRect& R, int index, bool, bool focused) {
  const uint32_t window = RefFromColor(palette().color(QPalette::Base));
  DrawThroughContext(p, R, [&](DeviceContext& dc, const QRect& r) { DrawItem(dc, r, index, focused, window); });
}

void THchiBox::paintEvent(QPaintEvent*) { PaintPickerFace(this, FaceOption(this)); }

}  // namespace kelvo
