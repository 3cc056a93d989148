// Reading the selected texts out in reading order.
#include "canvas/commands/text/text_collection_commands.h"

#include "calc_objects/text/text_reading_order.h"
#include "canvas/commands/text/text_split_picks.h"
#include "canvas/selection/range_selection.h"
#include "platform/charset.h"
#include "platform/format.h"

#include <cmath>
#include <vector>

namespace kelvo {

void Mozitoridasi(TcadBox& box, QStringList& _StrList) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return;
  store.akamoji_data_syutoku();
  TStrSeiriY2obj order;
  for (const Rsakuga& r : store.FakasenData2) {
    // DataBan indexes Fdata, so an entry outside the current elements is skipped before it is
    // used.
    if (r.DataBan < 0 || size_t(r.DataBan) >= store.Fdata.size()) continue;
    Rdata& d = store.Fdata[size_t(r.DataBan)];
    order.Add(d.mx1, d.my1, d.mx2, d.my2, StoredText(store, d));
    d.flg = 0;
  }
  // Emptied only after the loop, which walks this same list.
  store.akasendata2_cls();
  order.Keisan();
  _StrList.append(order.KekaStr);
  ALLCancel(box);
}

double ColumnNumber(const QString& text) {
  QString s = ToHalfWidthForm(text);
  // Commas go after the width conversion, so full-width ones are caught too: "１，２００" reads as
  // 1200.
  s.remove(QLatin1Char(','));
  double v = 0;
  if (!TryStrToFloat(s, v) || !std::isfinite(v)) return 0;
  return v;
}

void HaniMozi_Torikomi(TcadBox& box, QStringList& _HstrList, double& x_pitch, double& y_pitch, uint8_t _kaime) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return;
  // One read text: its base line and its string index.
  struct Rmozikok {
    double mx1, my1, mx2, my2;
    int32_t s;
  };
  std::vector<Rmozikok> texts;
  for (const Rdata& d : store.Fdata) {
    if (d.ztyp != DrMozi || d.flg != 1 || d.glp >= kGroups || d.lay >= kLayers) continue;
    // Group and layer were bounded above because together they form this index; 2 marks an
    // editable layer.
    if (store.FRead_Check[size_t(LayerIndex(d.glp, d.lay))] != 2) continue;
    texts.push_back({d.mx1, d.my1, d.mx2, d.my2, d.s});
  }
  SelectDescending(texts, [](const Rmozikok& t) { return std::fabs(t.my1); });
  for (const Rmozikok& t : texts) {
    const QString str = t.s >= 0 && t.s < store.FStrList.size() ? store.FStrList[t.s] : QString();
    // The string is kept as written, so "1,200" stays "1,200", while "0.00" and "abc" both become
    // "0"; each text still yields one row.
    _HstrList.append(ColumnNumber(str) != 0 ? str : QStringLiteral("0"));
  }
  if (texts.size() >= 3) {
    // Rows at 100 and 90 give a pitch of 10; a gap of 2.0 or less leaves the caller's value.
    const double d = std::fabs(texts[0].my1 - texts[1].my1);
    if (d > 2.0) y_pitch = d;
  }
  if (texts.size() >= 2) {
    if (_kaime == 0) box.Torikomi_x = texts[0].mx1;
    // Needs an earlier call with _kaime 0: first column at 100, second at 60 gives 40, whichever
    // side it lies on.
    if (_kaime == 1) x_pitch = std::fabs(texts[0].mx1 - box.Torikomi_x);
  }
}

}  // namespace kelvo
