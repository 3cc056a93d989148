// What the owner-drawn picker boxes share: their list items and the face of the closed box are
// drawn by the box's own item drawing.
#pragma once

#include <QComboBox>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace kelvo {

// Calls the box's DrawItem(painter, rect, index, selected), or with the focus state as well for
// boxes whose items show it.
template <class Box>
void DrawPickerItem(Box* box, QPainter& p, const QRect& R, int index, bool selected, bool focused) {
  if constexpr (requires { box->DrawItem(p, R, index, selected, focused); })
    box->DrawItem(p, R, index, selected, focused);
  else
    box->DrawItem(p, R, index, selected);
}

// Draws the list items of a picker box through the box's own item drawing, 18 pixels high.
template <class Box>
class PickerDelegate : public QStyledItemDelegate {
 public:
  explicit PickerDelegate(Box* box) : QStyledItemDelegate(box), box_(box) {}
  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
    p->save();
    DrawPickerItem(box_, *p, opt.rect, index.row(), opt.state & QStyle::State_Selected,
                   opt.state & QStyle::State_HasFocus);
    p->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return QSize(box_->width(), 18);
  }

 private:
  Box* box_;
};

// Paints a picker box's face: the platform's frame and arrow as `opt` describes them, then the
// current item in the edit field.
template <class Box>
void PaintPickerFace(Box* box, QStyleOptionComboBox opt) {
  QStylePainter sp(box);
  opt.currentText.clear();
  opt.currentIcon = QIcon();
  sp.drawComplexControl(QStyle::CC_ComboBox, opt);
  const QRect field =
      box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
  if (box->currentIndex() >= 0) {
    sp.save();
    sp.setClipRect(field);
    DrawPickerItem(box, sp, field, box->currentIndex(), false, false);
    sp.restore();
  }
}

}  // namespace kelvo
