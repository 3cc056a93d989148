// The attribute tests of the selection filter.
#include "canvas/selection/selection_filter.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// A value-initialised filter has no attribute bit set, so each test starts from a known state and
// changes only the bits it is about.
RkoteiSun AllowNothing() { return RkoteiSun{}; }

TEST(SelectionFilter, ColoursAndLineTypesOutsideTheMembersAlwaysPass) {
  RkoteiSun s = AllowNothing();
  // 0 lies outside both member ranges and passes, so a 0 in one argument leaves the result to the
  // other.
  EXPECT_TRUE(PassesSelectFilter(s, 0, 0));
  EXPECT_TRUE(PassesSelectFilter(s, 11, 10));
  EXPECT_TRUE(PassesSelectFilter(s, 0, 101));  // a preview type
  EXPECT_FALSE(PassesSelectFilter(s, 3, 0));
  EXPECT_FALSE(PassesSelectFilter(s, 0, 9));
  // Bits count from the first member, so colour 3 is offset 2 and, below, line type 2 is offset 1.
  s.SyoukyoTyp.set(SakLcol1 + 2);
  EXPECT_TRUE(PassesSelectFilter(s, 3, 0));
  EXPECT_FALSE(PassesSelectFilter(s, 3, 2));  // the colour passes, the type not
  s.SyoukyoTyp.set(SakLStyle1 + 1);
  EXPECT_TRUE(PassesSelectFilter(s, 3, 2));
}

TEST(SelectionFilter, TextStylesAndPointColoursMustBeMembers) {
  RkoteiSun s = AllowNothing();
  // With every bit set, the refusals of 0, 61 and 11 can only come from the range check, the
  // reverse of the rule for line colours and types.
  s.SyoukyoTyp.set();
  EXPECT_FALSE(PassesTextStyleFilter(s, 0));
  EXPECT_FALSE(PassesTextStyleFilter(s, 61));
  EXPECT_TRUE(PassesTextStyleFilter(s, 60));
  EXPECT_FALSE(PassesPointColorFilter(s, 0));
  EXPECT_FALSE(PassesPointColorFilter(s, 11));
  EXPECT_TRUE(PassesPointColorFilter(s, 10));
  s.SyoukyoTyp.reset(SakLMozi1 + 59);
  s.SyoukyoTyp.reset(SakLTen1 + 9);
  EXPECT_FALSE(PassesTextStyleFilter(s, 60));
  EXPECT_FALSE(PassesPointColorFilter(s, 10));
}

TEST(SelectionFilter, TextContentListsIncludeOrExclude) {
  struct Case {
    const char* list;
    const char* text;
    bool pass;
  };
  // A double quote separates entries, and a last entry "#" turns the list into an exclusion; a
  // lone "#" is ordinary text. Entries and text are compared whole, trimmed and by case, so " "
  // matches the empty entry of "\"#" and is refused.
  const Case cases[] = {
      {"abc", "abc", true},        {"abc", "  abc ", true},   {"abc", "abcd", false},
      {"abc", "ABC", false},       {"abc\"def", "def", true}, {"abc\"def", "abc", true},
      {"abc\"def", "ab", false},   {"abc\"def\"#", "abc", false}, {"abc\"def\"#", "def", false},
      {"abc\"def\"#", "xyz", true}, {"\"#", "x", true},        {"\"#", " ", false},
      {"#", "#", true},            {"#", "x", false},         {" abc \" # ", "abc", false},
  };
  RkoteiSun s;
  s.SyoukyoTyp.set(SakMoziMei);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " / " + c.text);
    s.MoziRetu3 = QString::fromUtf8(c.list);
    EXPECT_EQ(PassesTextNameFilter(s, QString::fromUtf8(c.text)), c.pass);
  }
  // Without the bit the list is ignored; with the bit but an empty list, any text still passes.
  s.SyoukyoTyp.reset(SakMoziMei);
  s.MoziRetu3 = QStringLiteral("abc");
  EXPECT_TRUE(PassesTextNameFilter(s, QStringLiteral("zzz")));
  s.SyoukyoTyp.set(SakMoziMei);
  s.MoziRetu3.clear();
  EXPECT_TRUE(PassesTextNameFilter(s, QStringLiteral("zzz")));
}

}  // namespace
}  // namespace kelvo
