// The owner-drawn picker boxes that show pictures instead of texts: the circle base point
// (`TComboEnBox`) and the hatch pattern (`THchiBox`), each drawn through the device context.
#pragma once

#include <QComboBox>
#include <QRect>

#include <cstdint>
#include <functional>

class QPainter;

namespace kelvo {

class DeviceContext;

// The base point of a circle: nine items, 0 the centre, then the middles of the sides and the
// corners of the enclosing square counter-clockwise from the top (1 top, 2 top left .. 8 top right).
class TComboEnBox : public QComboBox {
  Q_OBJECT

 public:
  explicit TComboEnBox(QWidget* parent = nullptr);

  // Item `index` in `R`: a circle in the window colour and a fuchsia dot on the base point.
  void DrawItem(DeviceContext& dc, const QRect& R, int index, uint32_t windowColour) const;
  void DrawItem(QPainter& p, const QRect& R, int index, bool selected);

  // Raised by a right click on the box (which then does nothing else).
  std::function<void(TComboEnBox* Sender)> QubuClick;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
};

// The hatch pattern: five items (single, double and triple diagonals, crossed diagonals, bricks);
// the item the user chose last is painted on white.
class THchiBox : public QComboBox {
  Q_OBJECT

 public:
  explicit THchiBox(QWidget* parent = nullptr);

  int ban = 0;  // the pattern the user chose last

  void DrawItem(DeviceContext& dc, const QRect& R, int index, bool focused, uint32_t windowColour) const;
  void DrawItem(QPainter& p, const QRect& R, int index, bool selected, bool focused);

 protected:
  void paintEvent(QPaintEvent* e) override;
};

}  // namespace kelvo
