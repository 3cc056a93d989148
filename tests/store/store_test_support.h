// Element builders, an undo walker written from the journal contract, and a random store
// generator shared by the element store's tests.
#pragma once

#include "store/element_store.h"

#include <QString>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

namespace kelvo::test {

// A record of the kind on group g, layer l, with line type and pen colour.
inline Rdata Head(ZuDrawType kind, int g, int l, int typ, int col) {
  Rdata d;
  d.ztyp = kind;
  d.typ = static_cast<uint8_t>(typ);
  d.col = static_cast<uint8_t>(col);
  d.glp = static_cast<uint8_t>(g);
  d.lay = static_cast<uint8_t>(l);
  return d;
}

inline Rdata Line(double x1, double y1, double x2, double y2, int g = 0, int l = 0) {
  Rdata d = Head(DrSen, g, l, 1, 1);
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  return d;
}

inline Rdata Point(double x, double y, int g = 0, int l = 0) {
  Rdata d = Head(DrTen, g, l, 0, 1);
  d.tx1 = x, d.ty1 = y;
  return d;
}

inline Rdata Arc(double cx, double cy, double r, double start = 0, double end = 0, double flat = 1,
                 double tilt = 0, int g = 0, int l = 0) {
  Rdata d = Head(Dren, g, l, 1, 1);
  d.ex1 = cx, d.ey1 = cy, d.r = r;
  d.kaisikaku = start, d.syurokaku = end, d.henpei = flat, d.katamuki = tilt;
  return d;
}

// Adds the records as a commit does: in one run, each as it stands.
inline void AddAll(Tdrawinp& st, const std::vector<Rdata>& list) {
  st.cdata_add_shaped(list, [](Rdata&) { return true; });
}

// A text whose string index is s (the caller puts the string into FStrList).
inline Rdata Text(double x1, double y1, double x2, double y2, int32_t s, int g = 0, int l = 0, int style = 0) {
  Rdata d = Head(DrMozi, g, l, 0, style);
  d.no = static_cast<uint8_t>(style);
  d.mx1 = x1, d.my1 = y1, d.mx2 = x2, d.my2 = y2;
  d.s = s;
  return d;
}

// The element indices of an index set (display set, range set, snap candidates...), in order.
inline std::vector<int32_t> Indices(const TRsakuga& set) {
  std::vector<int32_t> out;
  for (const Rsakuga& r : set) out.push_back(r.DataBan);
  return out;
}

// Appends the string and adds a text carrying it through data_add.
inline void AddText(Tdrawinp& st, const QString& str, double x = 0, double y = 0, int g = 0, int l = 0) {
  st.FStrList.append(str);
  st.data_add(Text(x, y, x + 10, y, static_cast<int32_t>(st.FStrList.size() - 1), g, l));
}

// The canvas's undo walker as the journal contract describes it: walks the journal from the
// last record to the first, removing what the step added and putting back what it deleted,
// then rewrites the journal (removed first, then put back, each in walk order) so that the
// next walk redoes the step.
inline void UndoWalk(Tdrawinp& st) {
  std::vector<Rdata> removed, putBack;
  for (auto i = static_cast<int64_t>(st.FDdata.size()) - 1; i >= 0; --i) {
    Rdata& rec = st.FDdata[static_cast<size_t>(i)];
    if (rec.UndoTyp == BDel) {
      st.undodata_del(static_cast<int32_t>(st.Fdata.size() - 1));
      rec.UndoTyp = BDcopy;
      removed.push_back(rec);
    } else if (rec.UndoTyp == BDcopy) {
      st.Kazu_purasu(rec.glp, rec.lay, rec.ztyp == DrMozi ? 2 : 1);
      Rdata copy = rec;
      copy.flg = 0;
      st.undodata_add(copy);
      rec.UndoTyp = BDel;
      putBack.push_back(rec);
    } else if (rec.UndoTyp == BNO) {
      rec.UndoTyp = BDNO;
      break;
    }
  }
  if (!removed.empty() && !putBack.empty()) {
    st.FDdata.clear();
    st.FDdata.insert(st.FDdata.end(), removed.begin(), removed.end());
    st.FDdata.insert(st.FDdata.end(), putBack.begin(), putBack.end());
  }
}

// The deletion of the selection one element at a time: every selected element of an editable
// layer is unmarked, then deleted with data_del, highest first; the content map last.
inline void DeleteSelectionOneByOne(Tdrawinp& st) {
  std::vector<int32_t> del;
  for (size_t i = 0; i < st.Fdata.size(); ++i) {
    const Rdata& d = std::as_const(st.Fdata)[i];
    const uint8_t state = (d.glp | d.lay) < 16 ? st.FRead_Check[d.glp * 16 + d.lay] : 0;
    if (d.flg == 1 && state == 2) del.push_back(static_cast<int32_t>(i));
  }
  for (int32_t i : del) st.Fdata[static_cast<size_t>(i)].flg = 0;
  for (auto it = del.rbegin(); it != del.rend(); ++it) st.data_del(*it);
  st.senmozikaku();
}

// The addition of a list one element at a time: one cdata_add per record, in order.
inline void AddOneByOne(Tdrawinp& st, const std::vector<Rdata>& list) {
  for (const Rdata& d : list) st.cdata_add(d);
}

// A store of n random elements of every kind spread over a 1000 x 1000 sheet, on random groups
// and layers, a few selected; with random layer states when `states` is set.
inline void FillRandom(Tdrawinp& st, int n, uint32_t seed, bool states = true) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> pos(-50, 1050), len(0, 40), ang(0, 360);
  std::uniform_int_distribution<int> kind(0, 9), gl(0, 3), state(0, 2), pct(0, 99);
  for (int i = 0; i < n; ++i) {
    const int g = gl(rng), l = gl(rng);
    const double x = pos(rng), y = pos(rng);
    Rdata d;
    switch (kind(rng)) {
      case 0: case 1: case 2: case 3:
        d = Line(x, y, x + len(rng) - 20, y + len(rng) - 20, g, l);
        if (pct(rng) < 5) d.x2 = d.x1, d.y2 = d.y1;   // zero length
        if (pct(rng) < 10) d.sflg2 = 0x40;
        break;
      case 4: case 5:
        d = Arc(x, y, len(rng), pct(rng) < 50 ? 0 : ang(rng), pct(rng) < 50 ? 0 : ang(rng),
                pct(rng) < 60 ? 1.0 : 0.3 + len(rng) / 20, pct(rng) < 50 ? 0 : ang(rng), g, l);
        break;
      case 6:
        d = Point(x, y, g, l);
        break;
      case 7: case 8:
        st.FStrList.append(QStringLiteral("t%1").arg(i));
        d = Text(x, y, x + len(rng), y + len(rng) / 4, static_cast<int32_t>(st.FStrList.size() - 1), g, l,
                 pct(rng) % 61);
        break;
      default:
        d = Line(x, y, x + 5, y + 5, g, l);
        d.ztyp = pct(rng) < 50 ? DrBox : Drsankaku;
        break;
    }
    d.flg = pct(rng) < 30 ? 1 : (pct(rng) < 10 ? 10 : 0);
    st.cdata_add(d);
  }
  st.Dcls();
  if (states)
    for (auto& s : st.FRead_Check) s = static_cast<uint8_t>(state(rng));
}

template <typename T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// The two stores hold the same records, journal, strings and counts, byte for byte.
inline void ExpectSameRecords(const Tdrawinp& st, const Tdrawinp& model) {
  ASSERT_TRUE(SameBytes(st.Fdata.view(), model.Fdata.view()));
  ASSERT_TRUE(SameBytes(st.FDdata.Records(), model.FDdata.Records()));
  ASSERT_EQ(st.FStrList, model.FStrList);
  ASSERT_EQ(st.FDStrList, model.FDStrList);
  ASSERT_EQ(std::memcmp(&st.Kazu_Data, &model.Kazu_Data, sizeof st.Kazu_Data), 0);
}

}  // namespace kelvo::test
