// The counts of what a save leaves out, as lines of the message shown after it.
#include "files/save_left_out.h"

#include "files/jww_attributes.h"
#include "platform/charset.h"
#include "settings/program_settings.h"

#include <QFileInfo>

namespace kelvo {

void SaveLeftOut::CountPictures(const Drawing& d) {
  for (const RBitMapData& p : d.store.MyBitMapData)
    if (!p.FileName.isEmpty()) ++pictures;
}

namespace {

// Whether boundaries on fill layer `lay` (13..15) are painted alike under `a` and `b`: the group's
// paint mode and the layer's colours, kind, direction and texture.
bool SamePaint(const Rbetanuri& a, const Rbetanuri& b, uint8_t lay) {
  if (a.ironuriTyp != b.ironuriTyp) return false;
  switch (lay) {
    case 13:
      return a.leiya_d == b.leiya_d && a.leiya_d2 == b.leiya_d2 && a.beta_gura_d == b.beta_gura_d &&
             a.Houkou_d == b.Houkou_d && a.Filepath_d == b.Filepath_d;
    case 14:
      return a.leiya_e == b.leiya_e && a.leiya_e2 == b.leiya_e2 && a.beta_gura_e == b.beta_gura_e &&
             a.Houkou_e == b.Houkou_e && a.filepath_e == b.filepath_e;
    default:
      return a.leiya_f == b.leiya_f && a.leiya_f2 == b.leiya_f2 && a.beta_gura_f == b.beta_gura_f &&
             a.Houkou_f == b.Houkou_f && a.filepath_f == b.filepath_f;
  }
}

}  // namespace

// The boundaries are found as the canvas finds them, on a store of the fill layers' elements alone:
// the list the canvas keeps is only as fresh as its last redraw. A boundary is painted by the group
// and layer of its closing vertex, as the canvas paints it. A group that does not paint now is
// counted with the boundaries it would paint once opened.
void SaveLeftOut::CountFillSettings(const Drawing& d, const std::array<Rbetanuri, kGroups>& reopened) {
  if (d.Betanuri == reopened) return;
  Tdrawinp scratch;
  scratch.FRead_Check = d.store.FRead_Check;
  scratch.ironuri_Typ.fill(1);
  for (const Rdata& r : d.store.Fdata)
    if ((r.ztyp == DrSen || r.ztyp == Dren) && r.glp < kGroups && r.lay >= 13 && r.lay <= 15) scratch.Filedata_add(r);
  scratch.iro_out();
  for (const Rironuri& v : scratch.Fironuri)
    if (v.no == 1 && v.glp < kGroups && !SamePaint(d.Betanuri[v.glp], reopened[v.glp], v.lay)) ++fillColours;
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
    if (Visible(n)) ++layerNames;
  for (const QString& n : d.names.group)
    if (Visible(n)) ++groupNames;
}

// A bar state below 2 is hidden (0) or shown only (1); 2 and above are shown and editable.
void SaveLeftOut::CountLayerStates(const Drawing& d) {
  for (const uint8_t state : d.layerBar.LCheck)
    if (state < 2) ++layerStates;
  for (const uint8_t state : d.layerBar.LGCheck)
    if (state < 2) ++groupStates;
}

QByteArray SaveLeftOut::ToCp932Counted(const QString& text, int64_t& recoded) {
  QByteArray bytes = ToCp932(text);
  // Every character the code page lacks becomes one '?' more than the text has.
  if (bytes.count('?') != text.count(QLatin1Char('?'))) ++recoded;
  return bytes;
}

QByteArray SaveLeftOut::ToCp932Field(const QString& text, int size, int64_t& cut, int64_t& recoded) {
  const QByteArray whole = ToCp932(text);
  QByteArray written = CutCp932(whole, size);
  const qsizetype nul = written.indexOf('\0');
  if (nul >= 0) written.truncate(nul);
  if (written.size() < whole.size()) ++cut;
  // Each character of the text became one character of the bytes ('?' for one the code page has
  // not, a surrogate pair too): the written ones are the text's first as many.
  const QString shown = FromCp932(written);
  qsizetype end = 0;
  for (qsizetype n = 0; n < shown.size() && end < text.size(); ++n)
    end += text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate() ? 2 : 1;
  if (shown.count(QLatin1Char('?')) != QStringView(text).left(end).count(QLatin1Char('?'))) ++recoded;
  return written;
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
  add(layerStates, u"非表示・表示のみのレイヤ", u"個");
  add(groupStates, u"非表示・表示のみのグループ", u"個");
  add(comments, u"図面のコメント", u"個");
  add(penless, u"線色のない線・円・点", u"個");
  add(unwritable, u"書き込めない要素", u"個");
  return out;
}

QStringList SaveLeftOut::ChangedLines() const {
  QStringList out;
  const auto add = [&](int64_t n, const char16_t* what, const char16_t* how) {
    if (n > 0) out.append(QStringLiteral("%1 %2個（%3）").arg(QString::fromUtf16(what)).arg(n).arg(QString::fromUtf16(how)));
  };
  add(ellipses, u"楕円・楕円弧", u"線分に分けました");
  add(layerNamesCut, u"レイヤ名", u"切り詰めました");
  add(groupNamesCut, u"グループ名", u"切り詰めました");
  add(commentsCut, u"図面のコメント", u"切り詰めました");
  add(textSpacing, u"文字間隔のある文字", u"間隔を文字幅に含めました");
  add(textsRecoded, u"文字", u"CP932にない文字を?にしました");
  add(layerNamesRecoded, u"レイヤ名", u"CP932にない文字を?にしました");
  add(groupNamesRecoded, u"グループ名", u"CP932にない文字を?にしました");
  add(commentsRecoded, u"図面のコメント", u"CP932にない文字を?にしました");
  return out;
}

void SaveLeftOut::Report(DrawingFileResult& written) const {
  written.notKept = Lines().join(QLatin1Char('\n'));
  written.changed = ChangedLines().join(QLatin1Char('\n'));
}

QString FileListsMessage(const QString& fileName, const QString& firstSentence, const QString& first,
                         const QString& secondSentence, const QString& second) {
  const QString name = QFileInfo(fileName).fileName();
  QStringList parts;
  if (!first.isEmpty()) parts << QString(firstSentence).arg(name, first);
  if (!second.isEmpty()) parts << QString(secondSentence).arg(name, second);
  return parts.join(QStringLiteral("\n\n"));
}

QString SaveNotKeptMessage(const QString& fileName, const QString& notKept, const QString& changed) {
  return FileListsMessage(fileName, QStringLiteral("%1 には次のものを保存できないため、除いて保存しました。\n%2"), notKept,
                          QStringLiteral("%1 には次のものをそのまま保存できないため、形を変えて保存しました。\n%2"), changed);
}

}  // namespace kelvo
