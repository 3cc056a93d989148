// A layout of a strip of buttons and boxes that starts a new row where the next one would not
// fit, so that every caption reads whole in a narrow window.
#pragma once

#include <QLayout>
#include <QList>

namespace kelvo {

// Sets its items left to right at their natural sizes, centred in their row, and wraps to a new
// row where the next item would pass the right edge. Its height follows its width
// (heightForWidth); the rows together stand centred in a taller place.
class WrapLayout : public QLayout {
 public:
  explicit WrapLayout(QWidget* parent = nullptr);
  ~WrapLayout() override;
  WrapLayout(const WrapLayout&) = delete;
  WrapLayout& operator=(const WrapLayout&) = delete;

  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // The height the rows take within `rect`; places the items there when `place` is set.
  int Arrange(const QRect& rect, bool place) const;

  QList<QLayoutItem*> items_;
};

}  // namespace kelvo
