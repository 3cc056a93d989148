// Texts read top to bottom: the ordering object of the text collection (strings of picked texts
// ordered by their start point's y, highest first) and its selection-with-swaps ordering.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace kelvo {

// Orders `items` by key, greatest first, as a selection with swaps: for each position the
// greatest later key strictly above the current candidate's is swapped in. Equal keys keep no
// guaranteed order.
template <typename T, typename Key>
void SelectDescending(std::vector<T>& items, Key key) {
  for (size_t i = 0; i + 1 < items.size(); ++i) {
    size_t best = i;
    for (size_t j = i + 1; j < items.size(); ++j)
      if (key(items[j]) > key(items[best])) best = j;
    if (best != i) std::swap(items[i], items[best]);
  }
}

// One picked text: start and end point of its base line and its string.
struct RZastrData {
  double mx1 = 0, my1 = 0, mx2 = 0, my2 = 0;
  QString StrData;
};

// The strings of picked texts in reading order, top to bottom (by the start point's y alone).
class TStrSeiriY2obj {
 public:
  int32_t Str_Kazu = 0;               // texts added
  std::vector<RZastrData> Str_Data;   // the texts added
  QStringList KekaStr;                // the result: the strings top to bottom

  void Add(double _mx1, double _my1, double _mx2, double _my2, const QString& _str);
  // Orders Str_Data by my1, greatest first, and fills KekaStr.
  void Keisan();
};

}  // namespace kelvo
