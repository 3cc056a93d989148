// The placement of a tool window beside a panel (see the header).
#include "ui/main/beside_placement.h"

#include <algorithm>
#include <array>

namespace kelvo {
namespace {

constexpr int kGap = 4;

// The window moved into the screen as far as it needs; a window larger than the screen keeps its
// top left corner on it.
QPoint Within(QPoint at, QSize size, const QRect& screen) {
  const int x = std::max(screen.left(), std::min(at.x(), screen.right() + 1 - size.width()));
  const int y = std::max(screen.top(), std::min(at.y(), screen.bottom() + 1 - size.height()));
  return {x, y};
}

}  // namespace

QPoint PlaceBesidePanel(QPoint wish, QSize size, const QRect& panel, const QRect& screen) {
  const QPoint first = Within(wish, size, screen);
  if (panel.isEmpty() || !QRect(first, size).intersects(panel)) return first;
  const std::array<QPoint, 4> beside{
      QPoint(wish.x(), panel.bottom() + 1 + kGap),          // below
      QPoint(panel.right() + 1 + kGap, wish.y()),           // right
      QPoint(wish.x(), panel.top() - kGap - size.height()),  // above
      QPoint(panel.left() - kGap - size.width(), wish.y()),  // left
  };
  for (const QPoint& p : beside) {
    const QPoint at = Within(p, size, screen);
    if (!QRect(at, size).intersects(panel)) return at;
  }
  return Within(beside[0], size, screen);
}

}  // namespace kelvo
