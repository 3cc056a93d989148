// The ordering object of the text collection.
#include "calc_objects/text/text_reading_order.h"

namespace kelvo {

void TStrSeiriY2obj::Add(double _mx1, double _my1, double _mx2, double _my2, const QString& _str) {
  Str_Data.push_back({_mx1, _my1, _mx2, _my2, _str});
  ++Str_Kazu;
}

void TStrSeiriY2obj::Keisan() {
  SelectDescending(Str_Data, [](const RZastrData& d) { return d.my1; });
  KekaStr.clear();
  for (const RZastrData& d : Str_Data) KekaStr.append(d.StrData);
}

}  // namespace kelvo
