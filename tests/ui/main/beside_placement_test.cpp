// The placement of a tool window beside a panel: the wished place when it leaves the panel clear,
// otherwise below, right of, above or left of the panel, and always within the screen.
#include "ui/main/beside_placement.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(BesidePlacement, TheWindowLeavesThePanelClearAndStaysOnTheScreen) {
  const QRect screen(0, 0, 1280, 800);
  const QSize form(300, 200);
  struct Case {
    QPoint wish;
    QRect panel;
    QPoint want;
  };
  const Case cases[] = {
      {{100, 300}, {80, 60, 900, 36}, {100, 300}},    // clear of the panel: where its rule puts it
      {{100, 70}, {80, 60, 900, 36}, {100, 100}},     // over the panel strip: just below it
      {{100, 700}, {80, 60, 900, 36}, {100, 600}},    // beyond the screen's bottom: pulled up
      {{-50, -40}, {400, 500, 200, 100}, {0, 0}},     // beyond the top left: pulled in
      {{100, 650}, {0, 600, 1280, 200}, {100, 396}},  // a panel at the bottom: the form goes above it
      {{60, 100}, {0, 0, 400, 800}, {404, 100}},      // a panel down the whole left side: right of it
      {{100, 70}, {}, {100, 70}},                     // no panel shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wish.x() << "," << c.wish.y());
    const QPoint at = PlaceBesidePanel(c.wish, form, c.panel, screen);
    EXPECT_EQ(at, c.want);
    EXPECT_TRUE(screen.contains(QRect(at, form)));
    if (!c.panel.isEmpty()) { EXPECT_FALSE(QRect(at, form).intersects(c.panel)); }
  }
}

}  // namespace
}  // namespace kelvo
