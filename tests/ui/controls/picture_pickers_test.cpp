// The base-point and hatch pickers: their items checked through the recording device context and
// a few pixels, the right click of the base-point box and the hatch box's remembered choice.
#include "ui/controls/picture_pickers.h"

#include "platform/gui/gdi.h"
#include "ui/controls/widget_events.h"

#include <QImage>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

constexpr uint32_t kWindow = 0x00F0F0F0;

std::vector<GdiCall> Record(const std::function<void(DeviceContext&)>& draw) {
  QImage image(120, 20, QImage::Format_RGB32);
  DeviceContext dc(&image);
  std::vector<GdiCall> log;
  dc.StartRecording(&log, false);
  draw(dc);
  return log;
}

std::vector<double> ArgsOf(const std::vector<GdiCall>& log, const char* name, int nth = 0) {
  for (const GdiCall& c : log)
    if (c.name == QLatin1String(name) && nth-- == 0) return c.args;
  return {};
}

TEST(ComboEnBox, TheCircleAndTheDotOfEveryItem) {
  TComboEnBox box;
  EXPECT_EQ(box.count(), 9);
  EXPECT_EQ(box.currentIndex(), 0);
  // Item 6 on (0, 0, 100, 20): the square (44, 2)..(60, 18), the dot (58, 16)..(62, 20).
  const std::vector<GdiCall> log = Record([&](DeviceContext& dc) { box.DrawItem(dc, QRect(0, 0, 100, 20), 6, kWindow); });
  EXPECT_EQ(ArgsOf(log, "Ellipse", 0), (std::vector<double>{44, 2, 60, 18}));
  EXPECT_EQ(ArgsOf(log, "Ellipse", 1), (std::vector<double>{58, 16, 62, 20}));
  const std::pair<int, std::vector<double>> dots[] = {{0, {50, 8, 54, 12}}, {1, {50, 0, 54, 4}},  {2, {42, 0, 46, 4}},
                                                      {3, {42, 8, 46, 12}}, {4, {42, 16, 46, 20}}, {5, {50, 16, 54, 20}},
                                                      {7, {58, 8, 62, 12}}, {8, {58, 0, 62, 4}}};
  for (const auto& [item, dot] : dots) {
    const auto l = Record([&](DeviceContext& dc) { box.DrawItem(dc, QRect(0, 0, 100, 20), item, kWindow); });
    EXPECT_EQ(ArgsOf(l, "Ellipse", 1), dot) << item;
  }
  QImage image(100, 20, QImage::Format_RGB32);
  DeviceContext dc(&image);
  box.DrawItem(dc, QRect(0, 0, 100, 20), 6, kWindow);
  EXPECT_EQ(dc.Pixel(60, 18), 0x00FF00FFu);  // the dot
  EXPECT_EQ(dc.Pixel(5, 5), kWindow);
  EXPECT_EQ(dc.Pixel(44, 10), 0u);  // the circle's left edge
  const auto none = Record([&](DeviceContext& dc2) { box.DrawItem(dc2, QRect(0, 0, 100, 20), 9, kWindow); });
  EXPECT_TRUE(ArgsOf(none, "Ellipse", 1).empty());
}

TEST(ComboEnBox, ARightClickRaisesQubuClickOnly) {
  TComboEnBox box;
  box.resize(100, 22);
  box.show();
  int raised = 0;
  box.QubuClick = [&](TComboEnBox* sender) { raised += sender == &box; };
  test::Click(&box, QPoint(10, 10), Qt::RightButton);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(box.currentIndex(), 0);
}

TEST(HchiBox, TheChosenItemIsPaintedOnWhite) {
  THchiBox box;
  EXPECT_EQ(box.count(), 5);
  box.setCurrentIndex(3);  // from code: ban stays
  EXPECT_EQ(box.ban, 0);
  emit box.activated(3);
  EXPECT_EQ(box.ban, 3);
  // (115, 5) lies between the lines of patterns 1, 2 and 4: the chosen item shows white there.
  for (int item : {1, 2, 4}) {
    for (int chosen : {item, 3}) {
      box.ban = chosen;
      QImage image(120, 20, QImage::Format_RGB32);
      DeviceContext dc(&image);
      box.DrawItem(dc, QRect(0, 0, 120, 20), item, false, kWindow);
      EXPECT_EQ(dc.Pixel(115, 5), chosen == item ? 0x00FFFFFFu : kWindow) << item;
      EXPECT_EQ(dc.Pixel(0, 5), 0u) << item;  // the outline
    }
  }
}

TEST(HchiBox, PatternLinesAsListed) {
  THchiBox box;
  const auto bricks = Record([&](DeviceContext& dc) { box.DrawItem(dc, QRect(0, 0, 120, 20), 4, false, kWindow); });
  // Outline, the middle line, then per column a line up from the bottom and one down from the top.
  EXPECT_EQ(ArgsOf(bricks, "Rectangle"), (std::vector<double>{0, 0, 120, 20}));
  EXPECT_EQ(ArgsOf(bricks, "MoveTo", 0), (std::vector<double>{0, 10}));
  EXPECT_EQ(ArgsOf(bricks, "LineTo", 0), (std::vector<double>{120, 10}));
  EXPECT_EQ(ArgsOf(bricks, "MoveTo", 1), (std::vector<double>{10, 20}));
  EXPECT_EQ(ArgsOf(bricks, "LineTo", 2), (std::vector<double>{20, 10}));
  const auto pairs = Record([&](DeviceContext& dc) { box.DrawItem(dc, QRect(0, 0, 120, 20), 1, false, kWindow); });
  EXPECT_EQ(ArgsOf(pairs, "MoveTo", 3), (std::vector<double>{35, 20}));
  EXPECT_EQ(ArgsOf(pairs, "LineTo", 3), (std::vector<double>{55, 0}));
  const auto hatched = Record([&](DeviceContext& dc) { box.DrawItem(dc, QRect(0, 0, 120, 20), 0, true, kWindow); });
  int rectangles = 0;
  for (const GdiCall& c : hatched)
    if (c.name == QLatin1String("Rectangle")) {
      if (rectangles == 0) { EXPECT_EQ(c.brush.style, BrushStyle::BDiagonal); }
      if (rectangles == 1) { EXPECT_EQ(c.pen.mode, PenMode::Xor); }  // the focus rectangle
      ++rectangles;
    }
  EXPECT_EQ(rectangles, 2);
}

}  // namespace
}  // namespace kelvo
