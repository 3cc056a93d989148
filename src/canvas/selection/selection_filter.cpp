// The selection filter's attribute tests.
#include "canvas/selection/selection_filter.h"

#include "platform/format.h"

#include <QStringList>

namespace kelvo {

// Checks one attribute of an element against the flag set SyoukyoTyp, where numbered members
// follow one another, so colour 3 is looked up at SakLcol1 + 2. A number outside its table passes
// here but fails in the text-style and point-colour tests.
bool PassesSelectFilter(const RkoteiSun& SunPo, uint8_t col, uint8_t typ) {
  const TSyoukyoTyp& f = SunPo.SyoukyoTyp;
  if (col >= 1 && col <= 10 && !f.test(SakLcol1 + col - 1)) return false;
  if (typ >= 1 && typ <= 9 && !f.test(SakLStyle1 + typ - 1)) return false;
  return true;
}

bool PassesTextStyleFilter(const RkoteiSun& SunPo, uint8_t no) {
  return no >= 1 && no <= 60 && SunPo.SyoukyoTyp.test(SakLMozi1 + no - 1);
}

bool PassesPointColorFilter(const RkoteiSun& SunPo, uint8_t col) {
  return col >= 1 && col <= 10 && SunPo.SyoukyoTyp.test(SakLTen1 + col - 1);
}

bool PassesTextNameFilter(const RkoteiSun& SunPo, const QString& text) {
  if (!SunPo.SyoukyoTyp.test(SakMoziMei) || SunPo.MoziRetu3.isEmpty()) return true;
  const QString wanted = Trim(text);
  const QStringList parts = SunPo.MoziRetu3.split(QChar(34));
  QStringList entries;
  for (const QString& p : parts) entries.append(Trim(p));
  // Without a separator the list is the one trimmed string, never an exclusion list.
  if (parts.size() > 1 && entries.last() == QLatin1String("#")) {
    // The closing "#" is left out of the comparison. The list A"B"# refuses the texts A and B and
    // lets C pass.
    for (qsizetype i = 0; i + 1 < entries.size(); ++i)
      if (entries[i] == wanted) return false;
    return true;
  }
  // The whole trimmed text must equal an entry, with case respected.
  return entries.contains(wanted);
}

}  // namespace kelvo
