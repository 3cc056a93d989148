// The counts of what a save leaves out, as lines of the message shown after it.
#include "files/save_left_out.h"

#include <QFileInfo>

namespace kelvo {

void SaveLeftOut::CountPicturesAndFills(const Drawing& d) {
  for (const RBitMapData& p : d.store.MyBitMapData)
    if (!p.FileName.isEmpty()) ++pictures;
  // A boundary ends at its closing vertex.
  for (const Rironuri& v : d.store.Fironuri)
    if (v.no == 1) ++fills;
}

QStringList SaveLeftOut::Lines() const {
  QStringList out;
  const auto add = [&](int64_t n, const char16_t* what, const char16_t* unit) {
    if (n > 0) out.append(QStringLiteral("%1 %2%3").arg(QString::fromUtf16(what)).arg(n).arg(QString::fromUtf16(unit)));
  };
  add(pictures, u"画像", u"個");
  add(fills, u"塗りつぶし", u"個");
  add(textColours, u"文字の色", u"個");
  add(hiddenLines, u"非表示レイヤの線", u"本");
  add(hiddenTexts, u"非表示レイヤの文字", u"個");
  add(hiddenPoints, u"非表示レイヤの点", u"個");
  add(auxiliary, u"補助線", u"本");
  return out;
}

QString SaveNotKeptMessage(const QString& fileName, const QString& notKept) {
  if (notKept.isEmpty()) return {};
  return QStringLiteral("%1 には次のものを保存できないため、除いて保存しました。\n%2")
      .arg(QFileInfo(fileName).fileName(), notKept);
}

}  // namespace kelvo
