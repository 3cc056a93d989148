// Texts read top to bottom: the ordering by the start point's y, greatest first, whatever the order
// of adding and the x of the texts.
#include "calc_objects/text/text_reading_order.h"

#include "support/qstring_print.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

TEST(TextReadingOrder, StringsComeOutFromTheHighestTextDown) {
  struct Case {
    std::vector<std::pair<double, QString>> texts;  // (my1, string) in the order added
    QStringList want;
  };
  const std::vector<Case> cases = {
      {{{10, "a"}, {30, "b"}, {20, "c"}}, {"b", "c", "a"}},
      {{{-5, "low"}, {-1, "high"}, {-3, "mid"}}, {"high", "mid", "low"}},
      {{{1, "one"}}, {"one"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    TStrSeiriY2obj o;
    double x = 100;
    for (const auto& [y, s] : c.texts) {
      x -= 10;
      o.Add(x, y, x + 5, y, s);
    }
    o.Keisan();
    EXPECT_EQ(o.Str_Kazu, int32_t(c.texts.size()));
    EXPECT_EQ(o.KekaStr, c.want);
  }
}

TEST(TextReadingOrder, SelectionWithSwapsTakesOnlyStrictlyGreaterKeys) {
  std::vector<int> v = {3, 9, 1, 7};
  SelectDescending(v, [](int a) { return a; });
  EXPECT_EQ(v, (std::vector<int>{9, 7, 3, 1}));
  // Keys by absolute value: the sign does not count.
  std::vector<double> w = {-1, 4, -6};
  SelectDescending(w, [](double a) { return std::fabs(a); });
  EXPECT_EQ(w, (std::vector<double>{-6, 4, -1}));
}

}  // namespace
}  // namespace kelvo
