// The base-point combo box: item pictures and the right-click notice.
#include "ui/controls/base_point_combo.h"

#include "ui/controls/picker_combo.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace kelvo {

// Shows nine base points as pictures in a combo box, each a frame with one dot, and signals right
// clicks. The items are empty strings, so the index alone decides the picture: it gives the dot
// its place on the frame, its colour and its pen width. Painting leaves the selection unchanged.
QPoint KitenDotCenter(const QRect& F, int i) {
  const int left = F.x(), top = F.y();
  const int right = F.x() + F.width(), bottom = F.y() + F.height();
  // Items run down each column before moving right: 5 gives column 1, row 2, the middle of the
  // bottom edge.
  const int col = i / 3, row = i % 3;
  const int x = col == 0 ? left : col == 1 ? (left + right) / 2 : right;
  const int y = row == 0 ? top : row == 1 ? (top + bottom) / 2 : bottom;
  return {x, y};
}

TCombopiBox::TCombopiBox(QWidget* parent) : QComboBox(parent) {
  for (int i = 0; i < 9; ++i) addItem(QString());
  setItemDelegate(new PickerDelegate<TCombopiBox>(this));
}

void TCombopiBox::DrawItem(QPainter& p, const QRect& R, int index, bool selected, bool focused) {
  Q_UNUSED(selected);
  p.fillRect(R, palette().color(QPalette::Base));
  // Any other index, such as -1 for no selection, gets only the background and focus frame.
  if (index >= 0 && index <= 8) {
    const QRect F = R.adjusted(4, 4, -4, -4);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(palette().color(QPalette::Base));
    // A one-pixel outline reaches one pixel past the rectangle's size, so shrinking it keeps the
    // frame inside F.
    p.drawRect(F.adjusted(0, 0, -1, -1));
    const bool corner = index % 2 == 0;  // 0, 2, 4, 6, 8: corners and the centre
    const QColor colour = corner ? QColor(Qt::black) : QColor(255, 0, 255);
    p.setPen(QPen(colour, index == 4 ? 3 : 2));
    p.setBrush(colour);
    const QPoint c = KitenDotCenter(F, index);
    // Both corners are inclusive, giving a 4 by 4 rectangle: a centre x of 20 covers 18 to 21.
    p.drawEllipse(QRect(QPoint(c.x() - 2, c.y() - 2), QPoint(c.x() + 1, c.y() + 1)));
  }
  if (focused) {
    QStyleOptionFocusRect fo;
    fo.rect = R;
    fo.palette = palette();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fo, &p, this);
  }
}

void TCombopiBox::paintEvent(QPaintEvent*) {
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  PaintPickerFace(this, opt);
}

void TCombopiBox::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) QComboBox::mousePressEvent(e);
  // A right press only raises the notice: the list stays closed and the choice as it was.
  if (e->button() == Qt::RightButton) {
    e->accept();
    emit QubuClick(this);
  }
}

}  // namespace kelvo
