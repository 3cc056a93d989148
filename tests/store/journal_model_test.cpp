// The one-step undo journal against a model of the drawing kept beside the store: the drawing is a
// multiset of element images (kind, coordinates, line type, pen, group, layer, marks, a text's
// string), each step says what it took out and what it put in, and a turn of the journal takes
// the step back (its additions out, its deletions back with the given mark and no partial mark)
// or forward again (the other way round). Small drawings, so that a deletion of every element, a
// select-all move and an empty drawing come often, and random steps of every kind the commands
// make: additions one at a time and in runs, deletions of some, of all, of the selection, moves,
// copies, typed moves and attribute changes of whole and partial selections, additions and
// deletions mixed in one step, each followed by a few turns, some with an element of the step
// changed in place before them.
#include "store/element_store.h"

#include "store_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

// A model element: the record as the store should hold it, with a text's string beside it (the
// string's slot in FStrList is the store's business).
struct Element {
  Rdata rec;
  QString str;
};

std::string Num(double v) { return std::to_string(std::llround(v * 1e6)); }

// A whole number for the step log.
std::string Whole(double v) { return std::to_string(std::llround(v)); }

// The element's image: the fields an undo and redo must give back, in a form a failure message
// shows readably.
std::string Image(const Rdata& d, const QString& str) {
  std::string s;
  const auto add = [&](const std::string& part) { s += part + ' '; };
  switch (d.ztyp) {
    case DrSen: add("line"); break;
    case Dren: add("arc"); break;
    case DrTen: add("point"); break;
    case DrMozi: add("text"); break;
    default: add("kind" + std::to_string(static_cast<int>(d.ztyp))); break;
  }
  add("g" + std::to_string(d.glp) + "/l" + std::to_string(d.lay) + " typ" + std::to_string(d.typ) + " col" +
      std::to_string(d.col) + " flg" + std::to_string(d.flg) + " P" + std::to_string(d.Pflg));
  switch (d.ztyp) {
    case DrSen:
      for (double v : {d.x1, d.y1, d.x2, d.y2}) add(Num(v));
      break;
    case Dren:
      for (double v : {d.ex1, d.ey1, d.r, d.kaisikaku, d.syurokaku, d.henpei, d.katamuki}) add(Num(v));
      break;
    case DrTen:
      for (double v : {d.tx1, d.ty1}) add(Num(v));
      break;
    case DrMozi:
      for (double v : {d.mx1, d.my1, d.mx2, d.my2, d.kakudo}) add(Num(v));
      add("no" + std::to_string(d.no) + " \"" + str.toStdString() + '"');
      break;
    default: break;
  }
  return s;
}

std::string ImageOf(const Element& e) { return Image(e.rec, e.str); }

// The same image without the marks, which a turn gives its own.
std::string Unmarked(Element e) {
  e.rec.flg = 0;
  e.rec.Pflg = 0;
  return ImageOf(e);
}

// The store's element i as a model element: its string read through its slot.
Element At(const Tdrawinp& st, size_t i) {
  const Rdata& d = std::as_const(st.Fdata)[i];
  Element e{d, {}};
  if (d.ztyp == DrMozi) e.str = d.s >= 0 && d.s < st.FStrList.size() ? st.FStrList.at(d.s) : QStringLiteral("<no string>");
  return e;
}

std::vector<std::string> Sorted(const std::vector<Element>& list, bool marks = true) {
  std::vector<std::string> out;
  for (const Element& e : list) out.push_back(marks ? ImageOf(e) : Unmarked(e));
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<Element> StoreElements(const Tdrawinp& st) {
  std::vector<Element> out;
  for (size_t i = 0; i < st.Fdata.size(); ++i) out.push_back(At(st, i));
  return out;
}

// Takes one element of that image out of the list; false when there is none.
bool TakeOut(std::vector<Element>& list, const Element& e) {
  const std::string img = ImageOf(e);
  for (size_t i = 0; i < list.size(); ++i) {
    if (ImageOf(list[i]) == img) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  }
  return false;
}

// The last step as the model knows it: what it took out (as they were) and put in (as they were
// left), and whether the journal now stands undone.
struct Step {
  std::vector<Element> removed;
  std::vector<Element> added;
  bool undone = false;
  std::vector<std::string> before, after;  // the drawing without marks on either side of it
  // Elements of the side standing in the drawing that were changed in place since the last turn,
  // each as the step (or the turn) left it and as it now stands: the next turn takes the latter
  // out, and the one after puts the former back.
  std::vector<std::pair<Element, Element>> rewritten;
};

class ModelRun {
 public:
  explicit ModelRun(uint32_t seed) : rng_(seed) {}

  // One seed: `steps` random steps, each followed by 0..4 turns; stops at the first difference.
  void Go(int steps) {
    for (int n = 0; n < steps && !::testing::Test::HasFailure(); ++n) {
      OneStep();
      Check("after " + log_.back());
      const int turns = Pick(5);
      for (int t = 0; t < turns && !::testing::Test::HasFailure(); ++t) {
        if (Chance(25)) Rewrite();
        Turn();
      }
    }
    if (::testing::Test::HasFailure()) {
      std::string all;
      for (const std::string& line : log_) all += line + '\n';
      ADD_FAILURE() << "steps since the drawing was last emptied:\n" << all;
    }
  }

 private:
  int Pick(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
  bool Chance(int pct) { return Pick(100) < pct; }
  double Coord() { return Pick(201) - 100; }

  void Log(const std::string& s) { log_.push_back(s); }

  // A fresh element of a random kind on one of a few groups and layers, unmarked.
  Element Fresh() {
    const int g = Pick(3), l = Pick(3);
    Element e;
    switch (Pick(4)) {
      case 0: {
        const double x = Coord(), y = Coord();
        e.rec = test::Line(x, y, x + 1 + Pick(50), y + Pick(50) - 25, g, l);
        e.rec.typ = static_cast<uint8_t>(1 + Pick(9));
        e.rec.col = static_cast<uint8_t>(1 + Pick(10));
        break;
      }
      case 1:
        e.rec = test::Arc(Coord(), Coord(), 1 + Pick(40), 0, Chance(50) ? 0 : 1.5, 1, 0, g, l);
        e.rec.col = static_cast<uint8_t>(1 + Pick(10));
        break;
      case 2:
        e.rec = test::Point(Coord(), Coord(), g, l);
        e.rec.col = static_cast<uint8_t>(1 + Pick(10));
        break;
      default: {
        const double x = Coord(), y = Coord();
        e.rec = test::Text(x, y, x + 5 + Pick(30), y, 0, g, l, Pick(6));
        e.str = QStringLiteral("文字%1").arg(++texts_);
        break;
      }
    }
    return e;
  }

  // The records of fresh elements with their strings put into FStrList, as a command adds them.
  std::vector<Rdata> Records(const std::vector<Element>& list) {
    std::vector<Rdata> out;
    for (const Element& e : list) {
      Rdata d = e.rec;
      if (d.ztyp == DrMozi) {
        st_.FStrList.append(e.str);
        d.s = static_cast<int32_t>(st_.FStrList.size() - 1);
      }
      out.push_back(d);
    }
    return out;
  }

  // Adds 1..10 fresh elements in the current step: one data_add or cdata_add each, or one run.
  void AddFresh(std::vector<Element>& added) {
    std::vector<Element> fresh;
    for (int k = 1 + Pick(10); k > 0; --k) fresh.push_back(Fresh());
    const std::vector<Rdata> recs = Records(fresh);
    const int way = Pick(3);
    if (way == 0) {
      for (const Rdata& d : recs) st_.data_add(d);
    } else if (way == 1) {
      for (const Rdata& d : recs) st_.cdata_add(d);
    } else {
      test::AddAll(st_, recs);
    }
    Log("  add " + std::to_string(fresh.size()) + (way == 0 ? " by data_add" : way == 1 ? " by cdata_add" : " in a run"));
    for (const Element& e : fresh) {
      model_.push_back(e);
      added.push_back(e);
    }
  }

  // A run of additions with a record the store refuses (a group outside the tables) at a random
  // place: the run throws, the records before it stay added in the step, none after it is.
  void AddRefused(std::vector<Element>& added) {
    std::vector<Element> fresh;
    for (int k = 1 + Pick(8); k > 0; --k) fresh.push_back(Fresh());
    std::vector<Rdata> recs = Records(fresh);
    const size_t bad = static_cast<size_t>(Pick(static_cast<int>(recs.size())));
    recs[bad].glp = 16;
    Log("  a run of " + std::to_string(recs.size()) + " refused at " + std::to_string(bad));
    EXPECT_THROW(test::AddAll(st_, recs), std::out_of_range);
    for (size_t i = 0; i < bad; ++i) {
      model_.push_back(fresh[i]);
      added.push_back(fresh[i]);
    }
  }

  // A run whose source is the drawing's own list: each element but the points copied, shifted,
  // a copied text with a string of its own.
  void AddOwnCopies(std::vector<Element>& added) {
    // Always up and to the right, so that a copy of a copy never lands on the element of before.
    const double dx = 1 + Pick(10), dy = 1 + Pick(10);
    std::vector<Element> copies;
    for (size_t i = 0; i < st_.Fdata.size(); ++i) {
      Element e = At(st_, i);
      Rdata& d = e.rec;
      if (d.ztyp == DrTen) continue;
      switch (d.ztyp) {
        case DrSen: d.x1 += dx, d.x2 += dx, d.y1 += dy, d.y2 += dy; break;
        case Dren: d.ex1 += dx, d.ey1 += dy; break;
        default: d.mx1 += dx, d.mx2 += dx, d.my1 += dy, d.my2 += dy; break;
      }
      copies.push_back(e);
    }
    Log("  a run copying the drawing's own " + std::to_string(st_.Fdata.size()) + " elements by " + Whole(dx) + "," +
        Whole(dy));
    st_.cdata_add_shaped(std::as_const(st_.Fdata), [&](Rdata& c) {
      switch (c.ztyp) {
        case DrTen: return false;
        case DrSen: c.x1 += dx, c.x2 += dx, c.y1 += dy, c.y2 += dy; break;
        case Dren: c.ex1 += dx, c.ey1 += dy; break;
        default:
          c.mx1 += dx, c.mx2 += dx, c.my1 += dy, c.my2 += dy;
          st_.FStrList.append(st_.FStrList.at(c.s));
          c.s = static_cast<int32_t>(st_.FStrList.size() - 1);
          break;
      }
      return true;
    });
    for (const Element& e : copies) {
      model_.push_back(e);
      added.push_back(e);
    }
  }

  // Takes the store's element i out of the model as the step's deletion (or, for an element the
  // step itself added, out of its additions).
  // The step's additions are appended: those from firstAdded_ on (an element of before may look
  // the same as one of them, so the image alone does not tell them apart).
  void ModelDelete(size_t i, std::vector<Element>& removed, std::vector<Element>& added) {
    const Element e = At(st_, i);
    ASSERT_TRUE(TakeOut(model_, e)) << "the store holds an element the model does not: " << ImageOf(e);
    if (i < firstAdded_) {
      removed.push_back(e);
    } else {
      ASSERT_TRUE(TakeOut(added, e)) << "not an addition of the step: " << ImageOf(e);
    }
  }

  uint8_t State(const Rdata& d) const { return st_.FRead_Check[static_cast<size_t>(LayerIndex(d.glp, d.lay))]; }

  // A new selection: everything (every layer editable), or a random part with random layer
  // states and partial marks.
  void Select(bool all) {
    if (all) {
      st_.FRead_Check.fill(2);
    } else {
      for (int g = 0; g < 3; ++g)
        for (int l = 0; l < 3; ++l) st_.FRead_Check[static_cast<size_t>(LayerIndex(g, l))] = static_cast<uint8_t>(Chance(70) ? 2 : Pick(2));
    }
    for (size_t i = 0; i < st_.Fdata.size(); ++i) {
      const Element was = At(st_, i);
      ASSERT_TRUE(TakeOut(model_, was));
      Rdata& d = st_.Fdata[i];
      d.flg = all || Chance(40) ? 1 : 0;
      d.Pflg = all ? 0 : static_cast<uint8_t>(Chance(70) ? 0 : Pick(4));
      const Element now = At(st_, i);
      model_.push_back(now);
      // An element of the last step's side that stands in the drawing keeps its new marks there,
      // for a later turn that takes it out again.
      std::vector<Element>& side = step_.undone ? step_.removed : step_.added;
      if (TakeOut(side, was)) {
        side.push_back(now);
        continue;
      }
      for (auto& [left, stands] : step_.rewritten)
        if (ImageOf(stands) == ImageOf(was)) {
          stands = now;
          break;
        }
    }
    Log(all ? "select all" : "select part");
  }

  // The buffer a selection edit takes: the selected elements of editable layers, lines of no
  // length left out.
  std::vector<Element> Selected() {
    std::vector<Element> out;
    for (size_t i = 0; i < st_.Fdata.size(); ++i) {
      const Element e = At(st_, i);
      if (e.rec.flg != 1 || State(e.rec) != 2) continue;
      out.push_back(e);
    }
    return out;
  }

  void NewStep(Step s) {
    s.after = Sorted(model_, false);
    step_ = std::move(s);
  }

  // A selection edit as the commands make it; false when nothing was selected (no step begun).
  enum class Edit { Move, Copy, TypedMove, Attributes };
  bool SelectionEdit(Edit e) {
    const std::vector<Element> sel = Selected();
    Step s;
    s.before = Sorted(model_, false);
    st_.CopyData_cls();
    st_.FDDStrList.clear();
    // Half the attribute changes the store can make where the selection stands are made so.
    const Tdrawinp::SelectionChangePlan plan =
        e == Edit::Attributes ? st_.PlanSelectionChange() : Tdrawinp::SelectionChangePlan{};
    const bool inPlace = plan.usable && Chance(50);
    if (!inPlace) {
      st_.Copy_add(0, 0);
      if (st_.FCopydata.empty()) return false;
    }
    const double dx = e == Edit::Attributes ? 0 : Pick(61) - 30, dy = e == Edit::Attributes ? 0 : Pick(61) - 30;
    const uint8_t pen = static_cast<uint8_t>(1 + Pick(10)), kind = static_cast<uint8_t>(1 + Pick(9));
    const uint8_t tg = static_cast<uint8_t>(Pick(3)), tl = static_cast<uint8_t>(Pick(3));
    if (e != Edit::Copy) {
      if (!inPlace) {
        st_.Dcls();
        st_.ReserveJournal(2 * st_.FCopydata.size());
        st_.data_sakuzyo3();
        st_.senmozikaku();
      }
      for (const Element& x : sel) {
        EXPECT_TRUE(TakeOut(model_, x)) << ImageOf(x);
        s.removed.push_back(x);
      }
    }
    switch (e) {
      case Edit::Move: st_.Copy_Mainadd(dx, dy, 0, dx, dy, 0, 0, 1, 1, 0, 0, 0, false, 1, false, false); break;
      case Edit::Copy: st_.Copy_Mainadd(dx, dy, 0, dx, dy, 0, 0, 1, 1, 0, 0, 0, true, 0, true, false); break;
      case Edit::TypedMove:
        st_.Copy_Mainadd2(dx, dy, 0, dx, dy, 0, 0, 1, 1, 0, 0, 0, false, 1, false, true, pen, kind, false);
        break;
      case Edit::Attributes:
        if (inPlace) {
          EXPECT_TRUE(st_.ChangeSelection(plan, 1, tg, tl, [&](Rdata& d, const QString&) {
            if (d.ztyp != DrMozi) d.col = pen;
          }));
          break;
        }
        for (Rdata& d : st_.FCopydata)
          if (d.ztyp != DrMozi) d.col = pen;
        st_.Copy_Mainadd(0, 0, 0, 0, 0, 0, 0, 1, 1, 1, tg, tl, false, 0, false, false);
        break;
    }
    st_.CopyData_cls();
    static const char* const names[] = {"move", "copy", "typed move", "attribute change"};
    Log(std::string("  ") + names[static_cast<int>(e)] + (inPlace ? " in place" : "") + " of " +
        std::to_string(sel.size()) + " by " + Whole(dx) + "," + Whole(dy));
    // What each committed element becomes.
    for (Element x : sel) {
      Rdata& d = x.rec;
      if (d.ztyp == DrSen && std::hypot(d.x2 - d.x1, d.y2 - d.y1) < 1e-5) continue;
      switch (d.ztyp) {
        case DrSen:
          // A line with one end taken keeps its other end where it was.
          if (d.Pflg != 1 && d.Pflg != 2) d.x1 += dx, d.y1 += dy;
          d.x2 += dx, d.y2 += dy;
          d.Pflg = 0;
          break;
        case Dren: d.ex1 += dx, d.ey1 += dy; break;
        case DrTen: d.tx1 += dx, d.ty1 += dy; break;
        default: d.mx1 += dx, d.mx2 += dx, d.my1 += dy, d.my2 += dy; break;
      }
      d.flg = e == Edit::Move || e == Edit::TypedMove ? 1 : 0;
      if (e == Edit::TypedMove) {
        if (d.ztyp == DrSen || d.ztyp == Dren) d.typ = kind, d.col = pen;
        if (d.ztyp == DrTen) d.col = pen;
      }
      if (e == Edit::Attributes) {
        if (d.ztyp != DrMozi) d.col = pen;
        d.glp = tg, d.lay = tl;
      }
      model_.push_back(x);
      s.added.push_back(x);
    }
    NewStep(std::move(s));
    return true;
  }

  // Deletes every element in a new step, by one of the ways the commands delete.
  void DeleteAll(Step& s) {
    const int way = Pick(4);
    const auto n = static_cast<int32_t>(st_.Fdata.size());
    Log(std::string("  delete all ") + std::to_string(n) +
        (way == 0 ? " (selection)" : way == 1 ? " (set)" : way == 2 ? " (set, no map)" : " (one at a time)"));
    for (size_t i = 0; i < st_.Fdata.size(); ++i) ASSERT_NO_FATAL_FAILURE(ModelDelete(i, s.removed, s.added));
    if (way == 0) {
      st_.FRead_Check.fill(2);
      for (size_t i = 0; i < st_.Fdata.size(); ++i) st_.Fdata[i].flg = 1;
      st_.data_sakuzyo3();
    } else if (way <= 2) {
      std::vector<int32_t> all;
      for (int32_t i = 0; i < n; ++i) all.push_back(i);
      std::shuffle(all.begin(), all.end(), rng_);
      if (way == 1) st_.data_sakuzyo(all); else st_.data_sakuzyo_a(all);
    } else {
      for (int32_t i = n - 1; i >= 0; --i) st_.data_del(i);
    }
    st_.senmozikaku();
  }

  // Deletes a random part of the elements in the current step: as a set (any order, repeats),
  // or one at a time highest first.
  void DeleteSome(Step& s) {
    std::vector<int32_t> set;
    for (size_t i = 0; i < st_.Fdata.size(); ++i)
      if (Chance(30)) set.push_back(static_cast<int32_t>(i));
    for (int32_t i : set) ASSERT_NO_FATAL_FAILURE(ModelDelete(static_cast<size_t>(i), s.removed, s.added));
    const int way = Pick(3);
    Log("  delete " + std::to_string(set.size()) + " of " + std::to_string(st_.Fdata.size()) +
        (way == 0 ? " (set)" : way == 1 ? " (selection)" : " (one at a time)"));
    if (way == 0) {
      std::vector<int32_t> shuffled = set;
      if (!set.empty() && Chance(50)) shuffled.push_back(set[static_cast<size_t>(Pick(static_cast<int>(set.size())))]);
      std::shuffle(shuffled.begin(), shuffled.end(), rng_);
      st_.data_sakuzyo(shuffled);
    } else if (way == 1) {
      // The selection made of exactly the set, every layer met editable; the marks of the others
      // are not changed by the deletion.
      std::vector<bool> in(st_.Fdata.size(), false);
      for (int32_t i : set) in[static_cast<size_t>(i)] = true;
      for (size_t i = 0; i < st_.Fdata.size(); ++i) {
        Rdata& d = st_.Fdata[i];
        st_.FRead_Check[static_cast<size_t>(LayerIndex(d.glp, d.lay))] = 2;
        if (in[i]) {
          d.flg = 1;
        } else if (d.flg == 1) {
          const Element was = At(st_, i);
          ASSERT_TRUE(TakeOut(model_, was));
          d.flg = 0;
          const Element now = At(st_, i);
          model_.push_back(now);
          if (i >= firstAdded_ && TakeOut(s.added, was)) s.added.push_back(now);  // an addition, unmarked
        }
      }
      st_.data_sakuzyo3();
    } else {
      for (auto it = set.rbegin(); it != set.rend(); ++it) st_.data_del(*it);
    }
    st_.senmozikaku();
  }

  void OneStep() {
    // Mostly deletions when the drawing has grown, mostly additions when it is small.
    const size_t n = st_.Fdata.size();
    int kind = Pick(14);
    if (n > 40 && (kind <= 1 || kind == 11 || kind == 12)) kind = Chance(50) ? 2 : 3;
    if (n == 0 && Chance(70)) kind = 0;
    if (kind == 13 && !Chance(30)) kind = Pick(13);
    Step s;
    s.before = Sorted(model_, false);
    firstAdded_ = n;
    switch (kind) {
      case 0:
      case 1:
        Log("step: add");
        st_.Dcls();
        AddFresh(s.added);
        break;
      case 2:
        Log("step: delete some");
        st_.Dcls();
        DeleteSome(s);
        break;
      case 3:
        Log("step: delete all");
        st_.Dcls();
        DeleteAll(s);
        break;
      case 4:
        Log("step: delete all, then add");
        st_.Dcls();
        DeleteAll(s);
        if (!::testing::Test::HasFailure()) AddFresh(s.added);
        st_.senmozikaku();
        break;
      case 5:
        Log("step: add, then delete some (old and new)");
        st_.Dcls();
        AddFresh(s.added);
        Check("within the step");
        if (!::testing::Test::HasFailure()) DeleteSome(s);
        break;
      case 6:
      case 7:
      case 8:
      case 9:
      case 10: {
        Select(Chance(50));
        const auto e = static_cast<Edit>(Pick(4));
        if (!SelectionEdit(e)) Log("  nothing selected: no step");
        return;
      }
      case 11:
        Log("step: add, then a refused run");
        st_.Dcls();
        AddFresh(s.added);
        AddRefused(s.added);
        st_.senmozikaku();
        break;
      case 12:
        Log("step: copies of the drawing's own elements");
        st_.Dcls();
        AddOwnCopies(s.added);
        if (Chance(50)) DeleteSome(s);
        break;
      default:
        Log("step: empty the drawing");
        st_.cls();
        model_.clear();
        log_.assign(1, "(drawing emptied)");
        step_ = Step{};
        step_.before = step_.after = {};
        return;
    }
    if (Chance(30)) st_.ElementGrid();  // so that later appends and removals carry the grid along
    NewStep(std::move(s));
  }

  // Changes one element of the last step's side that stands in the drawing in place, through
  // the list, as a scale change or a text's new measure does outside any step: one whose image
  // nothing else in the drawing shares, moved by half a unit (the drawing's coordinates are whole)
  // so that it shares none after either.
  void Rewrite() {
    std::vector<Element>& side = step_.undone ? step_.removed : step_.added;
    std::vector<size_t> lone;
    for (size_t j = 0; j < side.size(); ++j) {
      const std::string img = ImageOf(side[j]);
      if (std::count_if(model_.begin(), model_.end(), [&](const Element& e) { return ImageOf(e) == img; }) == 1)
        lone.push_back(j);
    }
    if (lone.empty()) return;
    const size_t j = lone[static_cast<size_t>(Pick(static_cast<int>(lone.size())))];
    const Element was = side[j];
    for (size_t i = 0; i < st_.Fdata.size(); ++i) {
      if (ImageOf(At(st_, i)) != ImageOf(was)) continue;
      Rdata& d = st_.Fdata[i];
      switch (d.ztyp) {
        case DrSen: d.x2 += 0.5; break;
        case Dren: d.r += 0.5; break;
        case DrTen: d.tx1 += 0.5; break;
        default: d.mx1 += 0.5, d.mx2 += 0.5; break;
      }
      const Element now = At(st_, i);
      ASSERT_TRUE(TakeOut(model_, was));
      model_.push_back(now);
      side.erase(side.begin() + static_cast<std::ptrdiff_t>(j));
      step_.rewritten.emplace_back(was, now);
      Log("  rewrite in place: " + ImageOf(was));
      return;
    }
    ADD_FAILURE() << "the model holds an element the store does not: " << ImageOf(was);
  }

  // One turn of the journal: undo when the step stands done, redo when it stands undone.
  void Turn() {
    const uint8_t mark = static_cast<uint8_t>(Pick(2));
    const bool undo = !step_.undone;
    Log(std::string(undo ? "undo" : "redo") + " (mark " + std::to_string(mark) + ")");
    const Tdrawinp::JournalTurn t = st_.TurnJournal(mark);
    st_.senmozikaku();
    std::vector<Element>& out = undo ? step_.added : step_.removed;
    std::vector<Element>& back = undo ? step_.removed : step_.added;
    EXPECT_EQ(t.removed, static_cast<int32_t>(out.size() + step_.rewritten.size()))
        << "elements taken out by the " << (undo ? "undo" : "redo");
    EXPECT_EQ(t.restored, static_cast<int32_t>(back.size())) << "elements put back by the " << (undo ? "undo" : "redo");
    for (const Element& e : out) ASSERT_TRUE(TakeOut(model_, e)) << ImageOf(e);
    // A rewritten element goes out as it stands; the next turn puts it back as the step left it.
    for (auto& [left, stands] : step_.rewritten) {
      ASSERT_TRUE(TakeOut(model_, stands)) << ImageOf(stands);
      out.push_back(left);
    }
    step_.rewritten.clear();
    for (Element& e : back) {
      e.rec.flg = mark;
      e.rec.Pflg = 0;
      model_.push_back(e);
    }
    step_.undone = undo;
    Check(log_.back());
    EXPECT_EQ(Sorted(StoreElements(st_), false), undo ? step_.before : step_.after)
        << (undo ? "the undo does not give the drawing before the step" : "the redo does not give the drawing after it");
  }

  // The store against the model: the elements with their marks, every text's string, the counts
  // per group and layer, and the element boxes carried along.
  void Check(const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(Sorted(StoreElements(st_)), Sorted(model_));
    RKazu_Data counts{};
    for (const Element& e : model_) {
      RKazu& k = counts[e.rec.glp][e.rec.lay];
      (e.rec.ztyp == DrMozi ? k.mozi : k.sen) += 1;
    }
    for (int g = 0; g < kGroups; ++g)
      for (int l = 0; l < 17; ++l) {
        EXPECT_EQ(st_.Kazu_Data[g][l].sen, counts[g][l].sen) << "group " << g << " entry " << l;
        EXPECT_EQ(st_.Kazu_Data[g][l].mozi, counts[g][l].mozi) << "group " << g << " entry " << l;
      }
    const ElementBox* boxes = st_.ElementBoxes();
    for (size_t i = 0; i < st_.Fdata.size(); ++i) {
      // The letters of a text's box are read through its string, which BoxOf alone does not see.
      const ElementBox want = BoxOf(std::as_const(st_.Fdata)[i]);
      const ElementBox& have = boxes[i];
      EXPECT_TRUE(std::memcmp(have.side, want.side, sizeof want.side) == 0 && have.size == want.size &&
                  have.layer == want.layer && have.row == want.row && have.tagged == want.tagged)
          << "box of element " << i;
    }
  }

  std::mt19937 rng_;
  Tdrawinp st_;
  std::vector<Element> model_;
  Step step_;
  size_t firstAdded_ = 0;  // the first element the current step appended
  int texts_ = 0;
  std::vector<std::string> log_{"(empty drawing)"};
};

class JournalModel : public ::testing::TestWithParam<uint32_t> {};

TEST_P(JournalModel, EveryStepAndTurnGivesTheModelsDrawing) {
  ModelRun run(GetParam());
  run.Go(300);
}

INSTANTIATE_TEST_SUITE_P(Seeds, JournalModel, ::testing::Range<uint32_t>(1, 17));

// A deletion of every element, texts among them, taken back and forth: each text comes back with
// its own string, also after the strings of other texts were added in between.
TEST(JournalModelTexts, StringsSurviveUndoAndRedoOfADeletionOfEverything) {
  Tdrawinp st;
  for (int i = 0; i < 12; ++i) {
    if (i % 3 == 0) {
      st.data_add(test::Line(i, 0, i + 5, 3));
    } else {
      test::AddText(st, QStringLiteral("文字列%1").arg(i), i, i);
    }
  }
  const std::vector<std::string> full = Sorted(StoreElements(st), false);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    st.Dcls();
    std::vector<int32_t> all;
    for (int32_t i = 0; i < static_cast<int32_t>(st.Fdata.size()); ++i) all.push_back(i);
    st.data_sakuzyo(all);
    ASSERT_TRUE(st.Fdata.empty());
    for (int turn = 0; turn < 4; ++turn) {
      SCOPED_TRACE(turn);
      st.TurnJournal(0);
      EXPECT_EQ(Sorted(StoreElements(st), false), turn % 2 == 0 ? full : std::vector<std::string>{});
    }
    st.TurnJournal(0);
    ASSERT_EQ(Sorted(StoreElements(st), false), full);
  }
}

}  // namespace
}  // namespace kelvo
