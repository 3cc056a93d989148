// The wrapping strip layout: items keep their natural sizes and start a new row where they would
// pass the right edge; the height follows the width; hidden items take no place.
#include "ui/controls/wrap_layout.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace kelvo {
namespace {

// A widget of a fixed natural size.
class Block : public QWidget {
 public:
  Block(QWidget* parent, QSize size) : QWidget(parent), size_(size) {}
  QSize sizeHint() const override { return size_; }
  QSize minimumSizeHint() const override { return size_; }

 private:
  QSize size_;
};

TEST(WrapLayout, RowsFollowTheWidthAndEveryItemKeepsItsSize) {
  QWidget strip;
  auto* layout = new WrapLayout(&strip);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(4);
  std::vector<Block*> blocks;
  for (const QSize s : {QSize(60, 20), QSize(40, 26), QSize(80, 20), QSize(30, 20)}) {
    blocks.push_back(new Block(&strip, s));
    layout->addWidget(blocks.back());
  }
  struct Case {
    int width;
    int rows;  // the rows the blocks take
    int height;
  };
  // One row: 60 + 40 + 80 + 30 and three gaps of 4, 2 on each side: 226.
  const Case cases[] = {{226, 1, 26 + 4}, {225, 2, 26 + 4 + 20 + 4}, {100, 4, 20 + 26 + 20 + 20 + 3 * 4 + 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(layout->heightForWidth(c.width), c.height);
    strip.resize(c.width, c.height);
    layout->setGeometry(strip.rect());
    int rows = 1;
    for (size_t i = 0; i < blocks.size(); ++i) {
      EXPECT_EQ(blocks[i]->size(), blocks[i]->sizeHint());
      EXPECT_TRUE(strip.rect().contains(blocks[i]->geometry()));
      if (i > 0 && blocks[i]->x() <= blocks[i - 1]->x()) ++rows;
    }
    EXPECT_EQ(rows, c.rows);
  }
  // A hidden item takes no place: the rest fit one row in less.
  blocks[2]->hide();
  EXPECT_EQ(layout->heightForWidth(226 - 84), 26 + 4);
  // A taller place than the rows need: they stand centred in it.
  strip.resize(400, 60);
  layout->setGeometry(strip.rect());
  EXPECT_EQ(blocks[1]->y(), (60 - 26) / 2);
}

}  // namespace
}  // namespace kelvo
