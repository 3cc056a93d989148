// The base-point combo box: nine owner-drawn items, each a small frame with a dot at one of the
// nine base points; a right click raises QubuClick so that panels can open the larger picker.
#pragma once

#include <QComboBox>

namespace kelvo {

// Where the dot of base point `i` (0..8, counted column by column from the top left) sits on
// the frame `F`, with exclusive right and bottom edges as the item drawing counts them.
QPoint KitenDotCenter(const QRect& F, int i);

// The base-point combo box (items 0..8 are the nine base points).
class TCombopiBox : public QComboBox {
  Q_OBJECT

 public:
  explicit TCombopiBox(QWidget* parent = nullptr);

  // Draws item `index` into `R`.
  void DrawItem(QPainter& p, const QRect& R, int index, bool selected, bool focused);

 signals:
  void QubuClick(QObject* Sender);  // right click: open the larger base-point picker

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
};

}  // namespace kelvo
