// The wrapping strip layout (see the header).
#include "ui/controls/wrap_layout.h"

#include <QWidget>

#include <algorithm>

namespace kelvo {

WrapLayout::WrapLayout(QWidget* parent) : QLayout(parent) {}

WrapLayout::~WrapLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void WrapLayout::addItem(QLayoutItem* item) { items_.append(item); }

int WrapLayout::count() const { return static_cast<int>(items_.size()); }

QLayoutItem* WrapLayout::itemAt(int index) const { return index >= 0 && index < items_.size() ? items_[index] : nullptr; }

QLayoutItem* WrapLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations WrapLayout::expandingDirections() const { return {}; }

bool WrapLayout::hasHeightForWidth() const { return true; }

int WrapLayout::heightForWidth(int width) const {
  const QMargins m = contentsMargins();
  return Arrange(QRect(0, 0, width, 0), false) + m.top() + m.bottom();
}

QSize WrapLayout::minimumSize() const {
  // Narrow enough for the widest item alone in its row.
  QSize size;
  for (const QLayoutItem* item : items_)
    if (!item->isEmpty()) size = size.expandedTo(item->minimumSize().expandedTo(item->sizeHint()));
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize WrapLayout::sizeHint() const {
  // Everything in one row.
  int width = 0, height = 0, shown = 0;
  for (const QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const QSize s = item->sizeHint();
    width += s.width();
    height = std::max(height, s.height());
    ++shown;
  }
  const QMargins m = contentsMargins();
  return {width + std::max(0, shown - 1) * spacing() + m.left() + m.right(), height + m.top() + m.bottom()};
}

void WrapLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  Arrange(rect, true);
}

int WrapLayout::Arrange(const QRect& rect, bool place) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  const int gap = std::max(0, spacing());
  // Rows first: which items each holds and how tall it is.
  struct Row {
    qsizetype first = 0, end = 0;
    int height = 0;
  };
  QList<Row> rows;
  Row row;
  int x = 0;
  for (qsizetype i = 0; i < items_.size(); ++i) {
    const QLayoutItem* item = items_[i];
    if (item->isEmpty()) continue;
    const QSize s = item->sizeHint();
    if (row.end > row.first && x + gap + s.width() > area.width()) {
      rows.append(row);
      row = Row{i, i, 0};
      x = 0;
    }
    if (row.end == row.first) row.first = i;
    x += (row.end > row.first ? gap : 0) + s.width();
    row.end = i + 1;
    row.height = std::max(row.height, s.height());
  }
  if (row.end > row.first) rows.append(row);
  int total = 0;
  for (const Row& r : rows) total += r.height;
  total += std::max<qsizetype>(0, rows.size() - 1) * gap;
  if (!place) return total;
  int y = area.top() + std::max(0, (area.height() - total) / 2);
  for (const Row& r : rows) {
    int left = area.left();
    for (qsizetype i = r.first; i < r.end; ++i) {
      QLayoutItem* item = items_[i];
      if (item->isEmpty()) continue;
      const QSize s = item->sizeHint();
      item->setGeometry(QRect(QPoint(left, y + (r.height - s.height()) / 2), s));
      left += s.width() + gap;
    }
    y += r.height + gap;
  }
  return total;
}

}  // namespace kelvo
