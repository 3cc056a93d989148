// A drawing's elements compared across undo and redo: each element's bytes with its string in
// place of the string's slot, which an undone deletion gives anew.
#pragma once

#include "store/element_store.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kelvo::test {

// Every element's bytes with its string instead of the string's index, its journal kind and
// selection mark left out, sorted: undo and redo give texts new string slots.
inline std::vector<std::string> Snapshot(const Tdrawinp& store) {
  std::vector<std::string> out;
  for (Rdata d : store.Fdata) {
    QString text;
    if (d.ztyp == DrMozi && d.s >= 0 && d.s < store.FStrList.size()) text = store.FStrList[d.s];
    d.UndoTyp = BNO;
    d.flg = 0;
    d.s = 0;
    d.Bs = 0;
    out.emplace_back(std::string(reinterpret_cast<const char*>(&d), sizeof d) + text.toStdString());
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace kelvo::test
