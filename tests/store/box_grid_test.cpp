// The grid over the element boxes, read a second time: after random drawings and random store
// changes (erase, undo, redo, copy, move, records rewritten in place, attributes changed in place,
// another drawing opened) every element whose box meets a searched rectangle, found by a walk over
// every record, is among the grid's answers, and so is every element the grid cannot place; and
// the grid's own copy of the boxes, which its searches hand out, is the records' boxes as they stand.
#include "store/box_grid.h"

#include "store/element_store.h"
#include "store/query_context.h"
#include "store/text_letters.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using test::Arc;
using test::Line;
using test::Point;
using test::Text;

// The class a box is searched in (0 lines, arcs and points; a text's by its letters), or -1 when
// the grid cannot place it and every search must return it.
int ClassOf(const ElementBox& b) {
  if (!std::isfinite(double(b.side[0]) + b.side[2]) || !std::isfinite(double(b.side[1]) + b.side[3])) return -1;
  if (b.row == DrSen || b.row == Dren || b.row == DrTen) return 0;
  if (b.row != DrMozi) return -1;
  const uint32_t letters = LetterCount(b), style = LetterStyle(b);
  if (letters == kLettersOpen || style >= BoxGrid::kStyles) return -1;
  for (int c = 1; c <= BoxGrid::kTextClasses; ++c)
    if (letters <= BoxGrid::LettersOfClass(c)) return c;
  return -1;
}

// Compares the grid's answers for random rectangles and widenings with a walk over the records'
// own boxes, made afresh.
void ExpectGridFindsWhatTheWalkFinds(Tdrawinp& st, std::mt19937& rng, const std::string& where) {
  SCOPED_TRACE(where);
  const BoxGrid& grid = st.ElementGrid();
  const std::vector<Rdata>& records = std::as_const(st.Fdata).view();
  const size_t n = records.size();
  ASSERT_EQ(grid.size(), n);
  std::vector<ElementBox> boxes;
  for (const Rdata& d : records) boxes.push_back(StoreBoxOf(d, st.FStrList));
  if (n > 0) {
    ASSERT_EQ(std::memcmp(st.ElementBoxes(), boxes.data(), n * sizeof(ElementBox)), 0);
    ASSERT_TRUE(grid.CopyMatches(boxes.data(), n)) << "the grid's copy of the boxes differs from the records";
  }
  // The letters and styles the grid reports bound those of every text it places.
  size_t rest = 0;
  for (const ElementBox& b : boxes) {
    const int c = ClassOf(b);
    rest += c < 0 ? 1 : 0;
    if (c < 1) continue;
    ASSERT_LE(LetterCount(b), grid.ClassLetters(c));
    ASSERT_TRUE(grid.ClassStyles(c) >> LetterStyle(b) & 1);
  }
  EXPECT_GE(grid.RestCount(), rest);
  std::uniform_real_distribution<double> pos(-200, 1200), unit(0, 1);
  for (int k = 0; k < 12; ++k) {
    const double x = pos(rng), y = pos(rng);
    // Widths from a hundredth of a millimetre to beyond the drawing.
    const double w = std::pow(10.0, 5 * unit(rng) - 2), h = k % 5 == 0 ? 0 : std::pow(10.0, 5 * unit(rng) - 2);
    std::array<double, BoxGrid::kClasses> widen{};
    for (double& v : widen) v = rng() % 4 == 0 ? -1 : (rng() % 2 == 0 ? 0 : 60 * unit(rng));
    std::vector<int32_t> found;
    ASSERT_TRUE(grid.Candidates(x, y, x + w, y + h, widen, found));
    std::vector<bool> seen(n, false);
    for (const int32_t i : found) {
      ASSERT_GE(i, 0);
      ASSERT_LT(static_cast<size_t>(i), n);
      ASSERT_FALSE(seen[static_cast<size_t>(i)]) << "element " << i << " twice";
      seen[static_cast<size_t>(i)] = true;
    }
    // A cap below what it finds refuses, appending nothing; a cap it stays within changes nothing.
    if (!found.empty()) {
      std::vector<int32_t> capped{-7};
      ASSERT_FALSE(grid.Candidates(x, y, x + w, y + h, widen, capped, found.size() - 1));
      ASSERT_EQ(capped, std::vector<int32_t>{-7});
    }
    std::vector<int32_t> within;
    ASSERT_TRUE(grid.Candidates(x, y, x + w, y + h, widen, within, SIZE_MAX - 1));
    ASSERT_EQ(within, found);
    // The same search with the boxes: the same elements, each beside the box its record gives now
    // (the grid's copy in cell order for the placed ones).
    std::vector<int32_t> boxed{-7};
    std::vector<ElementBox> theirs;
    ASSERT_TRUE(grid.CandidateBoxes(x, y, x + w, y + h, widen, st.ElementBoxes(), boxed, theirs));
    ASSERT_EQ(boxed.size(), theirs.size());
    ASSERT_EQ(std::vector<int32_t>(boxed.begin() + 1, boxed.end()), found);
    for (size_t j = 1; j < boxed.size(); ++j)
      ASSERT_EQ(std::memcmp(&theirs[j], &boxes[static_cast<size_t>(boxed[j])], sizeof(ElementBox)), 0)
          << "element " << boxed[j] << ": the grid's copy of its box is stale";
    // Sieved by random tables: of the same finds, in the same order and with the same boxes, every
    // element both tables pass, and of those neither passes only what every search returns (the
    // late comers: the rest is sieved as the lines are).
    {
      std::vector<uint64_t> shapes((n + 63) / 64), texts((n + 63) / 64);
      for (uint64_t& word : shapes) word = uint64_t(rng()) << 32 | rng();
      for (uint64_t& word : texts) word = uint64_t(rng()) << 32 | rng();
      const auto bit = [](const std::vector<uint64_t>& t, int32_t i) { return (t[size_t(i) >> 6] >> (i & 63) & 1) != 0; };
      std::vector<int32_t> always;
      std::array<double, BoxGrid::kClasses> none{};
      none.fill(-1);
      ASSERT_TRUE(grid.Candidates(1e12, 1e12, 1e12, 1e12, none, always));
      const std::set<int32_t> late(always.begin(), always.end());
      std::vector<int32_t> sieved;
      std::vector<ElementBox> sievedBoxes;
      ASSERT_TRUE(grid.SievedBoxes(x, y, x + w, y + h, widen, st.ElementBoxes(), {shapes.data(), texts.data()}, sieved,
                                   sievedBoxes));
      ASSERT_EQ(sieved.size(), sievedBoxes.size());
      size_t j = 1;
      for (size_t s = 0; s < sieved.size(); ++s, ++j) {
        while (j < boxed.size() && boxed[j] != sieved[s]) {
          const int32_t i = boxed[j++];
          ASSERT_FALSE(bit(shapes, i) && bit(texts, i)) << "element " << i << " passes both tables, sieved out";
        }
        ASSERT_LT(j, boxed.size()) << "element " << sieved[s] << " sieved in out of the finds' order";
        ASSERT_EQ(std::memcmp(&sievedBoxes[s], &theirs[j], sizeof(ElementBox)), 0) << "element " << sieved[s];
        ASSERT_TRUE(bit(shapes, sieved[s]) || bit(texts, sieved[s]) || late.count(sieved[s]))
            << "element " << sieved[s] << " passes neither table";
      }
      for (; j < boxed.size(); ++j)
        ASSERT_FALSE(bit(shapes, boxed[j]) && bit(texts, boxed[j])) << "element " << boxed[j] << " sieved out";
    }
    for (size_t i = 0; i < n; ++i) {
      const ElementBox& b = boxes[i];
      const int c = ClassOf(b);
      bool wanted = c < 0;
      if (c >= 0 && widen[static_cast<size_t>(c)] >= 0) {
        const double e = widen[static_cast<size_t>(c)];
        wanted = double(b.side[0]) >= x - e && double(b.side[1]) >= y - e && -double(b.side[2]) <= x + w + e &&
                 -double(b.side[3]) <= y + h + e;
      }
      if (wanted) {
        ASSERT_TRUE(seen[i]) << "element " << i << " of class " << c << ", search " << k;
      }
    }
  }
  // A rectangle or a widening that is not finite gets no answer.
  std::vector<int32_t> none;
  std::array<double, BoxGrid::kClasses> zero{};
  EXPECT_FALSE(grid.Candidates(std::numeric_limits<double>::quiet_NaN(), 0, 1, 1, zero, none));
  zero[3] = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(grid.Candidates(0, 0, 1, 1, zero, none));
  EXPECT_TRUE(none.empty());
}

// A random drawing of every kind with the boxes that give a grid trouble: far strays, huge and
// zero-sized boxes, NaN and infinite coordinates, texts of every length (codes, strings beyond the
// last class, styles beyond the table), on a few layers, some marked.
void FillTroublesome(Tdrawinp& st, int n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> pos(0, 1000), len(-30, 30), unit(0, 1);
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  for (int i = 0; i < n; ++i) {
    double x = pos(rng), y = pos(rng);
    const int odd = static_cast<int>(rng() % 100);
    if (odd == 0) x = 1e9 * (unit(rng) - 0.5);         // a far stray
    if (odd == 1) y = -1e12;                            // farther still
    Rdata d;
    switch (rng() % 8) {
      case 0: case 1: case 2:
        d = Line(x, y, x + len(rng), y + len(rng));
        if (odd == 2) d.x2 = x + 5000;                    // longer than the drawing
        if (odd == 3) d.x2 = d.x1, d.y2 = d.y1;           // a point's size
        if (odd == 4) d.y1 = nan;
        if (odd == 5) d.x2 = inf;
        break;
      case 3:
        d = Arc(x, y, 30 * unit(rng), 0, 0, odd == 6 ? -1 : 1);
        if (odd == 7) d.r = -3;
        break;
      case 4:
        d = Point(x, y);
        break;
      case 5: case 6: {
        const int letters = odd < 10 ? 600 + static_cast<int>(rng() % 200) : static_cast<int>(rng() % 300);
        QString str(letters, QChar(u'字'));
        if (odd == 10) str.append(u'^');
        st.FStrList.append(str);
        const double a = 2 * M_PI * unit(rng), run = 40 * unit(rng);
        d = Text(x, y, x + run * std::cos(a), y + run * std::sin(a), static_cast<int32_t>(st.FStrList.size() - 1), 0, 0,
                 static_cast<int>(rng() % 8));
        if (odd == 11) d.no = 70;
        break;
      }
      default:
        d = Line(x, y, x + 4, y + 4);
        d.ztyp = rng() % 2 == 0 ? DrBox : Drsankaku;
        break;
    }
    d.lay = static_cast<uint8_t>(rng() % 3);
    d.flg = rng() % 10 == 0 ? 1 : 0;
    st.cdata_add(d);
  }
  st.Dcls();
}

TEST(BoxGridSecondReading, RandomDrawingsAndStoreChangesKeepEveryBoxFindable) {
  for (const uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    Tdrawinp st;
    std::mt19937 rng(seed * 77);
    std::uniform_real_distribution<double> pos(0, 1000), len(-30, 30), unit(0, 1);
    FillTroublesome(st, seed == 3 ? 8000 : 2000, seed);
    ExpectGridFindsWhatTheWalkFinds(st, rng, "built");
    for (int step = 0; step < 36; ++step) {
      const std::string where = "step " + std::to_string(step);
      // The grid kept from here, so that each change below carries it along rather than it being
      // built afresh for the check.
      st.ElementGrid();
      const size_t n = st.Fdata.size();
      switch (step == 12 ? 5 : step == 30 ? 8 : rng() % 8) {
        case 0: {  // erase a few, one undo step
          st.Dcls();
          for (int k = 0; k < 5 && st.Fdata.size() > 0; ++k)
            st.data_del(static_cast<int32_t>(rng() % st.Fdata.size()));
          break;
        }
        case 1:  // undo, then sometimes redo
          st.TurnJournal();
          if (rng() % 2 == 0) {
            ExpectGridFindsWhatTheWalkFinds(st, rng, where + " undone");
            st.TurnJournal();
          }
          break;
        case 2:    // copy the marked elements shifted, one step
        case 3: {  // move them: deleted and committed shifted, one step
          for (size_t k = 0; k < n; ++k)
            if (rng() % 20 == 0) st.Fdata[k].flg = 1;
          st.CopyData_cls();
          st.Copy_add(len(rng), len(rng));
          const bool copy = rng() % 2 == 0;
          if (!copy) st.Dcls(), st.data_sakuzyo3();
          st.Copy_Mainadd(0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, copy, 0, true, false);
          break;
        }
        case 4: {  // records rewritten in place, their boxes made again
          const bool current = st.BoxesCurrent();
          std::vector<int32_t> changed;
          for (int k = 0; k < 8 && n > 0; ++k) {
            const auto i = static_cast<int32_t>(rng() % n);
            Rdata& d = st.Fdata[static_cast<size_t>(i)];
            d.x1 += 200 * (unit(rng) - 0.5), d.y2 += 200 * (unit(rng) - 0.5);
            if (k == 0) d.x2 = std::numeric_limits<double>::quiet_NaN();
            changed.push_back(i);
          }
          st.BoxesRewritten(current, changed);
          break;
        }
        case 6: {  // attributes changed in place: layer, group, kind or a text's string, not the ends
          const bool current = st.BoxesCurrent();
          std::vector<int32_t> changed;
          for (int k = 0; k < 12 && n > 0; ++k) {
            const auto i = static_cast<int32_t>(rng() % n);
            Rdata& d = st.Fdata[static_cast<size_t>(i)];
            switch (k % 4) {
              case 0: d.lay = static_cast<uint8_t>((d.lay + 1) % kLayers); break;
              case 1: d.glp = static_cast<uint8_t>((d.glp + 5) % kGroups); break;
              case 2: d.sflg2 = d.sflg2 >= 64 ? 0 : 64; break;
              default:
                if (d.ztyp == DrMozi && d.s >= 0 && d.s < st.FStrList.size())
                  st.FStrList[d.s] = QString(static_cast<qsizetype>(1 + rng() % 40), QChar(u'a'));
                else
                  d.ztyp = d.ztyp == DrSen ? DrTen : DrSen;
                break;
            }
            changed.push_back(i);
          }
          st.BoxesRewritten(current, changed);
          break;
        }
        case 7: {  // the marked elements changed to another layer where they stand, one step
          for (size_t k = 0; k < n; ++k) st.Fdata[k].flg = 0;
          for (size_t k = n > 40 ? n - 40 : 0; k < n; ++k) st.Fdata[k].flg = 1;
          const Tdrawinp::SelectionChangePlan plan = st.PlanSelectionChange();
          if (plan.usable)
            st.ChangeSelection(plan, 1, static_cast<uint8_t>(rng() % kGroups), static_cast<uint8_t>(rng() % kLayers),
                               [](Rdata&, const QString&) {});
          for (size_t k = 0; k < st.Fdata.size(); ++k) st.Fdata[k].flg = 0;
          break;
        }
        case 8: {  // another drawing opened into the same store
          st.All_clear();
          std::vector<Rdata> records;
          for (int k = 0; k < 3000; ++k) {
            const double x = pos(rng), y = pos(rng);
            records.push_back(k % 3 == 0 ? Arc(x, y, 20 * unit(rng), 0, 0, 1, k % kGroups, k % kLayers)
                                         : Line(x, y, x + len(rng), y + len(rng), k % kGroups, k % kLayers));
          }
          st.Filedata_adopt(std::move(records));
          break;
        }
        default: {  // additions of their own step, far and near; once more than the grid takes late
          st.Dcls();
          for (int k = 0; k < (step == 12 ? 5000 : 6); ++k) {
            const double x = k == 0 ? 1e7 : pos(rng), y = pos(rng);
            st.data_add(k % 2 == 0 ? Line(x, y, x + len(rng), y) : Arc(x, y, 50 * unit(rng)));
          }
          break;
        }
      }
      ExpectGridFindsWhatTheWalkFinds(st, rng, where);
    }
  }
}

// The display-set places of a set of elements, found by searching the set's two ascending parts,
// are those a scan of the whole set finds, in the set's order: on random drawings with
// display-only and editable layers, after the window query and after deletions that mend the set.
TEST(DisplayPositions, AsAScanOfTheWholeSetFindsThem) {
  for (const uint32_t seed : {4u, 5u}) {
    SCOPED_TRACE(seed);
    Tdrawinp st;
    test::FillRandom(st, 6000, seed);
    st.sakugaahan_kei(100, 900, 900, 100, 1);
    ASSERT_GT(st.FSakugaData.size(), 1000u);
    ASSERT_LT(st.FSakugaData.size(), 6000u);
    // Both parts hold elements: the first entry is of a display-only layer, the last of an editable one.
    ASSERT_EQ(LayerStateOf(st.FRead_Check.data(), std::as_const(st.Fdata)[st.FSakugaData.front().DataBan]), 1);
    ASSERT_EQ(LayerStateOf(st.FRead_Check.data(), std::as_const(st.Fdata)[st.FSakugaData.back().DataBan]), 2);
    std::mt19937 rng(seed);
    for (int step = 0; step < 20; ++step) {
      ASSERT_TRUE(st.DisplaySetInOrder());
      const auto n = static_cast<uint32_t>(st.Fdata.size());
      std::vector<int32_t> elements;
      const uint32_t share = 1 + rng() % 50;  // from every element to one in fifty
      for (uint32_t i = 0; i < n; ++i)
        if (rng() % share == 0) elements.push_back(static_cast<int32_t>(i));
      std::shuffle(elements.begin(), elements.end(), rng);
      std::vector<size_t> positions, scan;
      st.DisplayPositions(elements, positions);
      const std::set<int32_t> wanted(elements.begin(), elements.end());
      for (size_t p = 0; p < st.FSakugaData.size(); ++p)
        if (wanted.count(st.FSakugaData[p].DataBan) != 0) scan.push_back(p);
      ASSERT_EQ(positions, scan) << "step " << step;
      st.Dcls();
      st.data_del_shown(static_cast<int32_t>(rng() % n));
    }
  }
}

// The lists follow single appends, removals (the last element taking the hole) and rewrites
// exactly: after each, every element is found by a search over its own box, once.
TEST(BoxGrid, AppendsRemovalsAndRewritesKeepEachElementInOneList) {
  std::vector<ElementBox> boxes;
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> pos(0, 100), len(0, 20);
  const auto box = [&] {
    const double x = pos(rng), y = pos(rng);
    return BoxOf(Line(x, y, x + len(rng), y + len(rng)));
  };
  for (int i = 0; i < 500; ++i) boxes.push_back(box());
  BoxGrid grid;
  grid.Build(boxes.data(), boxes.size());
  for (int step = 0; step < 2000; ++step) {
    const int what = static_cast<int>(rng() % 3);
    if (what == 0) {
      boxes.push_back(box());
      grid.Append(boxes.back());
    } else if (what == 1 && !boxes.empty()) {
      const size_t i = rng() % boxes.size();
      boxes[i] = boxes.back();
      boxes.pop_back();
      grid.Remove(i);
    } else if (!boxes.empty()) {
      const size_t i = rng() % boxes.size();
      boxes[i] = box();
      grid.Rewrite(i, boxes[i]);
    }
    ASSERT_EQ(grid.size(), boxes.size());
    if (step % 97 != 0) continue;
    std::array<double, BoxGrid::kClasses> widen{};
    for (size_t i = 0; i < boxes.size(); ++i) {
      const ElementBox& b = boxes[i];
      std::vector<int32_t> found;
      ASSERT_TRUE(grid.Candidates(-b.side[2], -b.side[3], b.side[0], b.side[1], widen, found));
      EXPECT_EQ(std::count(found.begin(), found.end(), static_cast<int32_t>(i)), 1) << "element " << i;
    }
  }
  // Past a few thousand late comers, or with the lists mostly holes, the grid asks to be built
  // again and answers no search until it is.
  std::vector<int32_t> found;
  for (int i = 0; i < 5000 && grid.Built(); ++i) grid.Append(box());
  EXPECT_FALSE(grid.Built());
  EXPECT_FALSE(grid.Candidates(0, 0, 1, 1, {}, found));
  boxes.assign(12000, box());
  grid.Build(boxes.data(), boxes.size());
  for (size_t i = boxes.size(); i-- > 0 && grid.Built();) grid.Remove(i);
  EXPECT_FALSE(grid.Built());
  grid.Build(boxes.data(), boxes.size());
  EXPECT_TRUE(grid.Candidates(0, 0, 1, 1, {}, found));
  grid.Clear();
  EXPECT_FALSE(grid.Candidates(0, 0, 1, 1, {}, found));
}

}  // namespace
}  // namespace kelvo
