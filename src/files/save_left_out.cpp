// The counts of what a save leaves out, as lines of the message shown after it.
#include "files/save_left_out.h"

#include "files/jww_attributes.h"
#include "settings/program_settings.h"

#include <QFileInfo>

namespace kelvo {

void SaveLeftOut::CountPictures(const Drawing& d) {
  for (const RBitMapData& p : d.store.MyBitMapData)
    if (!p.FileName.isEmpty()) ++pictures;
}

// The boundaries are found as the canvas finds them, on a store of their groups' elements alone:
// the list the canvas keeps is only as fresh as its last redraw. A group that does not paint now
// is counted with the boundaries it would paint once opened.
void SaveLeftOut::CountFillSettings(const Drawing& d, const std::array<Rbetanuri, kGroups>& reopened) {
  std::array<bool, kGroups> differs{};
  bool any = false;
  for (int g = 0; g < kGroups; ++g) any |= differs[g] = !(d.Betanuri[g] == reopened[g]);
  if (!any) return;
  Tdrawinp scratch;
  scratch.FRead_Check = d.store.FRead_Check;
  scratch.ironuri_Typ.fill(1);
  for (const Rdata& r : d.store.Fdata)
    if ((r.ztyp == DrSen || r.ztyp == Dren) && r.glp < kGroups && differs[r.glp] && r.lay >= 13 && r.lay <= 15)
      scratch.Filedata_add(r);
  scratch.iro_out();
  for (const Rironuri& v : scratch.Fironuri)
    if (v.no == 1) ++fillColours;
}

void SaveLeftOut::CountPicturesAndFills(const Drawing& d) {
  CountPictures(d);
  CountFillSettings(d, settings().sd.Betanuri);
}

void SaveLeftOut::CountJwwAttributes(const Rdata& r) {
  if (CurveGroup(r) != 0) ++curveAttributes;
  if ((r.ztyp == DrSen || r.ztyp == Dren) && r.typ == 1 && JwwLineType(r) >= kFirstJwwOnlyLineType) ++jwwLineTypes;
}

void SaveLeftOut::CountNames(const Drawing& d) {
  for (const QString& n : d.names.layer)
    if (!n.isEmpty()) ++layerNames;
  for (const QString& n : d.names.group)
    if (!n.isEmpty()) ++groupNames;
}

QStringList SaveLeftOut::Lines() const {
  QStringList out;
  const auto add = [&](int64_t n, const char16_t* what, const char16_t* unit) {
    if (n > 0) out.append(QStringLiteral("%1 %2%3").arg(QString::fromUtf16(what)).arg(n).arg(QString::fromUtf16(unit)));
  };
  add(pictures, u"画像", u"個");
  add(fillColours, u"塗りつぶしの色", u"個");
  add(textColours, u"文字の色", u"個");
  add(penColours, u"線色", u"個");
  add(hiddenLines, u"非表示レイヤの線", u"本");
  add(hiddenTexts, u"非表示レイヤの文字", u"個");
  add(hiddenPoints, u"非表示レイヤの点", u"個");
  add(auxiliary, u"補助線", u"本");
  add(textStyles, u"文字種", u"個");
  add(temporaryPoints, u"仮点", u"個");
  add(curveAttributes, u"曲線属性", u"個");
  add(jwwLineTypes, u"線種（10以上）", u"本");
  add(layerNames, u"レイヤ名", u"個");
  add(groupNames, u"グループ名", u"個");
  add(comments, u"図面のコメント", u"個");
  add(penless, u"線色のない線・円・点", u"個");
  add(unwritable, u"書き込めない要素", u"個");
  return out;
}

QString SaveNotKeptMessage(const QString& fileName, const QString& notKept) {
  if (notKept.isEmpty()) return {};
  return QStringLiteral("%1 には次のものを保存できないため、除いて保存しました。\n%2")
      .arg(QFileInfo(fileName).fileName(), notKept);
}

}  // namespace kelvo
