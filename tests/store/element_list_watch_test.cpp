// The watch a reader on another thread holds on the element records: told once before any change
// or move of the records, or the list's end, and never by a read or a copy.
#include "store/element_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace kelvo {
namespace {

struct CountingWatch final : RecordsWatch {
  int told = 0;
  void BeforeRecordsChange() override { ++told; }
};

ElementList ThreeRecords() {
  ElementList l;
  for (int i = 0; i < 3; ++i) l.push_back(Rdata{});
  l.shrink_to_fit();
  return l;
}

struct Case {
  const char* name;
  std::function<void(ElementList&)> act;
  bool tells;
};

TEST(ElementListWatch, ToldOnceBeforeEveryChangeOrMoveAndNeverByAReadOrACopy) {
  const Case cases[] = {
      {"const read", [](ElementList& l) { (void)std::as_const(l)[1], (void)std::as_const(l).view().size(); }, false},
      {"copy taken", [](ElementList& l) { ElementList copy(l); (void)copy; }, false},
      {"reserve within room", [](ElementList& l) { l.reserve(2); }, false},
      {"write access", [](ElementList& l) { l[0].x1 = 4; }, true},
      {"push back", [](ElementList& l) { l.push_back(Rdata{}); }, true},
      {"reserve beyond room", [](ElementList& l) { l.reserve(1000); }, true},
      {"moved from", [](ElementList& l) { ElementList taken(std::move(l)); (void)taken; }, true},
      {"assigned", [](ElementList& l) { l = ElementList(); }, true},
      {"clear", [](ElementList& l) { l.clear(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CountingWatch w;
    ElementList l = ThreeRecords();
    l.WatchRecords(&w);
    c.act(l);
    EXPECT_EQ(w.told, c.tells ? 1 : 0);
    // Told once: a further change finds no watch.
    l.push_back(Rdata{});
    EXPECT_EQ(w.told, 1);
  }
}

TEST(ElementListWatch, ToldWhenTheListGoesAwayAndNotAfterLettingGo) {
  CountingWatch w;
  {
    ElementList l = ThreeRecords();
    l.WatchRecords(&w);
  }
  EXPECT_EQ(w.told, 1);
  CountingWatch left;
  ElementList l = ThreeRecords();
  l.WatchRecords(&left);
  l.WatchRecords(nullptr);
  l.clear();
  EXPECT_EQ(left.told, 0);
}

}  // namespace
}  // namespace kelvo
