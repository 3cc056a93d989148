// The RC frame diagram form: its three pages, the "Kakouzu" settings section, the inputs with
// their fallbacks and labels, and the hand-over of the diagram to the canvas.
#include "ui/panels/members/rc_frame_form.h"

#include "canvas/cad_box.h"
#include "canvas/commands/areas/area_output.h"
#include "canvas/commands/command_support.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "ui/controls/line_pickers.h"
#include "ui/controls/value_box.h"
#include "ui/panels/common/panel_values.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

// LoadKakouzu and SaveKakouzu both use this one section, so a key name changed in one of them must
// be changed in the other, or the stored value is no longer found and the default comes back.
const QString kSection = QStringLiteral("Kakouzu");
// Both main bar lists are built from this and the settings keep the index, not the diameter: index
// 3 is "22". Putting a new size anywhere but at the end would shift what stored indices select.
const QStringList kDiameters{"13", "16", "19", "22", "25", "29", "32", "35", "38", "41"};

// Both ends are included, so Range(2, 15, true) gives the blank entry and then "2" to "15", 15
// items in all. The blank is a single space, which holds no number and therefore sends CountOr to
// its fallback.
QStringList Range(int from, int to, bool blank) {
  QStringList l;
  if (blank) l.append(QStringLiteral(" "));
  for (int i = from; i <= to; ++i) l.append(QString::number(i));
  return l;
}

// Ten digits and then A to F make 16 items in which the index equals the layer number: "A" is
// index 10. Pens and Texts use the index directly, so the order must stay.
QStringList LayerItems() {
  QStringList l = Range(0, 9, false);
  for (char c = 'A'; c <= 'F'; ++c) l.append(QString(QLatin1Char(c)));
  return l;
}

QComboBox* List(QWidget* parent, const QStringList& items, bool editable) {
  auto* c = new QComboBox(parent);
  c->setEditable(editable);
  // Without this an editable QComboBox adds typed text to its list when Enter is pressed, which
  // would change the count and the offered values.
  if (editable) c->setInsertPolicy(QComboBox::NoInsert);
  c->addItems(items);
  return c;
}

// The factors of the output page and the sizes of both member pages come from here. Their text is
// not checked while it is typed; it is turned into a number by SizeOr when OK is pressed.
TComboCalc* SizeBox(QWidget* parent, const QStringList& items = {}) {
  TComboCalc* b = NewValueBox(parent, QString(), items, QString());
  b->setMainasu(false);
  return b;
}

// A size box's number (a negative one as its size), `fallback` when it holds none.
double SizeOr(const QString& text, double fallback) {
  const std::optional<double> v = PlainNumber(text);
  // A typed -600 gives 600. A typed 0 is a number and stays 0 instead of taking the fallback,
  // which is why the pitches are tested once more by their callers.
  return v ? std::fabs(*v) : fallback;
}

int CountOr(const QString& text, int fallback) {
  const std::optional<int> v = WholeNumber(text);
  // The sign is kept here, so callers that read a box open to typing clamp the result to 0
  // themselves.
  return v ? *v : fallback;
}

// An item index held under `key`: outside the list the key's default.
void ReadIndex(const MemIniFile& ini, const QString& key, QComboBox* box, int def) {
  const int v = ini.ReadInteger(kSection, key, def);
  // With 16 layer items a stored 15 is accepted, while 16 or -1 selects `def`. The list must
  // therefore be filled before this is called, and `def` itself is not checked.
  box->setCurrentIndex(v >= 0 && v < box->count() ? v : def);
}

void ReadText(const MemIniFile& ini, const QString& key, QComboBox* box, const QString& def) {
  // QComboBox ignores setEditText on a box that is not editable, so fixed lists have to go through
  // ReadIndex. The text is shown as stored; numbers in it are checked only when the inputs are
  // read.
  box->setEditText(ini.ReadString(kSection, key, def));
}

}  // namespace

// The pages are built first because their builders create the widgets that everything after them
// uses. The canvas is then prepared and the settings are loaded. From there the user's OK runs
// OkClick, which reads the boxes, builds the diagram, hands it over and saves, while cancel only
// closes the form.
TFKozoz1::TFKozoz1(TcadBox& box, const QString& iniFile, bool writable, QWidget* parent)
    : QDialog(parent), box_(box), iniFile_(iniFile), writable_(writable) {
  setWindowTitle(QStringLiteral("ラ－メン図作成"));
  auto* outer = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  outer->addWidget(PageControl1);
  auto* output = new QWidget(PageControl1);
  auto* beam = new QWidget(PageControl1);
  auto* column = new QWidget(PageControl1);
  // These calls must come before the connects below: SpeedButton1 and 2 are created by
  // BuildBeamPage, SpeedButton4 and 5 by BuildColumnPage, and until then the pointers hold no
  // widget.
  BuildOutputPage(output);
  BuildBeamPage(beam);
  BuildColumnPage(column);
  // The order of the tabs fixes the page numbers 0 to 2 that are stored under "Page_no".
  PageControl1->addTab(output, QStringLiteral("出力設定"));
  PageControl1->addTab(beam, QStringLiteral("RC梁"));
  PageControl1->addTab(column, QStringLiteral("RC柱"));
  // Each member page has its own OK button, and the flag tells OkClick which of the two members to
  // build, whatever the other page holds. The output page has no buttons; its values serve both.
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { OkClick(true); });
  connect(SpeedButton4, &QPushButton::clicked, this, [this] { OkClick(false); });
  connect(SpeedButton2, &QPushButton::clicked, this, &QDialog::reject);
  connect(SpeedButton5, &QPushButton::clicked, this, &QDialog::reject);

  // FormCreate.
  for (TMColorBox* c : {GSyucol, Gstcol, Ghikiscol, Ghikitcol, Gcutcol, GLocol}) c->irocopy(box_.Pen_color());
  // This takes effect as the form opens, not at OK. Cancel is wired straight to QDialog::reject,
  // and nothing here returns the canvas to its earlier command.
  box_.SwitchCommand(dtCopyZukei);
  box_.SunPo.b_x = 1.0;
  box_.SunPo.b_y = 1.0;
  // Loading comes last because ReadIndex compares each stored index with the number of items the
  // box has at that moment.
  LoadKakouzu();
}

void TFKozoz1::BuildOutputPage(QWidget* page) {
  auto* g = new QGridLayout(page);
  g->addWidget(new QLabel(QStringLiteral("線色"), page), 0, 1);
  g->addWidget(new QLabel(QStringLiteral("ﾚｲﾔ"), page), 0, 2);
  // The table holds the addresses of the member pointers, so the loop can create each box and
  // store it in its member. A row added here also needs its keys in LoadKakouzu and SaveKakouzu
  // and its pen in Pens.
  const std::pair<const char16_t*, std::pair<TMColorBox**, QComboBox**>> rows[] = {
      {u"主筋", {&GSyucol, &Gsyulay}},           {u"ＳＴ･HOOP･腹筋", {&Gstcol, &GstLay}},
      {u"引き出し線", {&Ghikiscol, &GHikislay}}, {u"引き出し点", {&Ghikitcol, &GHikitlay}},
      {u"ｶｯﾄｵﾌ筋位置線", {&Gcutcol, &Gcutlay}},  {u"Lo/4位置線", {&GLocol, &GLolay}}};
  int r = 1;
  for (const auto& [caption, boxes] : rows) {
    g->addWidget(new QLabel(QString::fromUtf16(caption), page), r, 0);
    *boxes.first = new TMColorBox(page);
    *boxes.second = List(page, LayerItems(), false);
    g->addWidget(*boxes.first, r, 1);
    g->addWidget(*boxes.second, r++, 2);
  }
  g->addWidget(new QLabel(QStringLiteral("符号文字"), page), r, 0);
  GfgoMNo = List(page, Range(1, 10, false), false);
  g->addWidget(GfgoMNo, r++, 1);
  g->addWidget(new QLabel(QStringLiteral("符号文字以外"), page), r, 0);
  GMno = List(page, Range(1, 10, false), false);
  g->addWidget(GMno, r++, 1);
  g->addWidget(new QLabel(QStringLiteral("出力ﾚｲﾔ"), page), r, 0);
  Gmozilay = List(page, LayerItems(), false);
  g->addWidget(Gmozilay, r++, 1);
  // These are bare multiples of the bar diameter, as the "ｄ" after each box shows. BeamValues
  // takes the first four, ColumnValues only the last.
  const std::pair<const char16_t*, TComboCalc**> factors[] = {{u"定着長さ　L1", &GTeiL1},
                                                              {u"定着長さ　L2", &GTeiL2},
                                                              {u"折り曲げ　D", &Gteir},
                                                              {u"梁余長", &Gyocyo1},
                                                              {u"柱余長", &Gyocyo2}};
  for (const auto& [caption, box] : factors) {
    g->addWidget(new QLabel(QString::fromUtf16(caption), page), r, 0);
    *box = SizeBox(page);
    g->addWidget(*box, r, 1);
    g->addWidget(new QLabel(QStringLiteral("ｄ"), page), r++, 2);
  }
}

void TFKozoz1::BuildBeamPage(QWidget* page) {
  auto* g = new QGridLayout(page);
  g->addWidget(new QLabel(QStringLiteral("符号"), page), 0, 0);
  QStringList marks{QStringLiteral("RG")};
  // Gives "13G" down to "2G" between "RG" and "FG". The default mark "G" is not in the list, which
  // works because the box is editable.
  for (int i = 13; i >= 2; --i) marks.append(QStringLiteral("%1G").arg(i));
  marks.append(QStringLiteral("FG"));
  Gfgo = List(page, marks, true);
  g->addWidget(Gfgo, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("主筋径 D"), page), 1, 0);
  Gsyukin = List(page, kDiameters, false);
  g->addWidget(Gsyukin, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("かぶり厚"), page), 1, 2);
  Gkaburi = SizeBox(page);
  g->addWidget(Gkaburi, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("腹筋本数"), page), 2, 0);
  Gharakin = List(page, Range(0, 10, false), true);
  g->addWidget(Gharakin, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("定着ﾀｲﾌﾟ"), page), 2, 2);
  // The position in this list is the anchorage type passed to the diagram and also the stored
  // "G_teitype". Reordering the items would change the meaning of both.
  Gteitype = List(page,
                  {QStringLiteral("最上階"), QStringLiteral("一般階"), QStringLiteral("独立基礎(上筋定着下向）"),
                   QStringLiteral("布・べた基礎(上筋定着下向）"), QStringLiteral("独立基礎(上筋定着上向）"),
                   QStringLiteral("布・べた基礎(上筋定着上向）"), QStringLiteral("一般階(下筋定着上向）")},
                  false);
  g->addWidget(Gteitype, 2, 3);
  g->addWidget(new QLabel(QStringLiteral("梁主筋本数"), page), 3, 0);
  // The box of row `row` and position `p` is element row * 3 + p: bottom row 1, centre, is row 2
  // and p 1, so element 7, whose key is "G_chon3". The key tables and BeamValues rely on this
  // order.
  for (int row = 0; row < 4; ++row)
    for (int p = 0; p < 3; ++p) {
      // Rows 0 and 2 are the first bar rows and offer counts from 2; rows 1 and 3 are the second
      // rows and offer counts from 1. The blank means "none" only in a second row, since
      // BeamValues reads a first row without a number as 2.
      QComboBox* c = List(page, Range(row % 2 == 0 ? 2 : 1, 15, true), true);
      GCounts[size_t(row * 3 + p)] = c;
      g->addWidget(c, 4 + row, 1 + p);
    }
  g->addWidget(new QLabel(QStringLiteral("ＳＴ"), page), 8, 0);
  // The chosen text goes into the stirrup label only; no bar size is taken from it, so free text
  // such as a special bar name is possible.
  Gstkei = List(page, {"D10", "D13", "D16", "3D10", "3D13", "3D16", "S13", "S16"}, true);
  g->addWidget(Gstkei, 8, 1);
  g->addWidget(new QLabel(QStringLiteral("-＠"), page), 8, 2);
  Gstpitch = List(page, {"125", "150", "175", "200", "250"}, true);
  g->addWidget(Gstpitch, 8, 3);
  const std::pair<const char16_t*, TComboCalc**> sizes[] = {
      {u"梁成", &GSei}, {u"内法寸法", &GSpn}, {u"柱幅", &GHhaba}, {u"第1STまでの距離", &GstModori}};
  // Grid rows 4 to 7 hold the bar counts and row 8 the stirrups, so the sizes fill rows 9 to 12
  // and the buttons land in row 13.
  int r = 9;
  for (const auto& [caption, box] : sizes) {
    g->addWidget(new QLabel(QString::fromUtf16(caption), page), r, 0);
    *box = SizeBox(page);
    g->addWidget(*box, r++, 1);
  }
  auto* h = new QHBoxLayout;
  h->addStretch(1);
  SpeedButton1 = new QPushButton(QStringLiteral("ＯＫ"), page);
  SpeedButton2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), page);
  h->addWidget(SpeedButton1);
  h->addWidget(SpeedButton2);
  g->addLayout(h, r, 0, 1, 4);
}

void TFKozoz1::BuildColumnPage(QWidget* page) {
  auto* g = new QGridLayout(page);
  g->addWidget(new QLabel(QStringLiteral("符号"), page), 0, 0);
  QStringList marks;
  for (int i = 11; i >= 1; --i) marks.append(QStringLiteral("%1C").arg(i));
  Cfgo = List(page, marks, true);
  g->addWidget(Cfgo, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("主筋径Ｄ"), page), 1, 0);
  Csyukin = List(page, kDiameters, false);
  g->addWidget(Csyukin, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("かぶり厚"), page), 1, 2);
  // Unlike the beam's cover this is a list with free entry, but its text is read through SizeOr
  // just the same.
  Ckaburi = List(page, {"30", "40", "50", "60", "70", "80"}, true);
  g->addWidget(Ckaburi, 1, 3);
  sphoop = new QCheckBox(QStringLiteral("ｽﾊﾟｲﾗﾙﾌ-ﾌﾟ"), page);
  g->addWidget(sphoop, 2, 0);
  g->addWidget(new QLabel(QStringLiteral("（本数は全て2本）"), page), 2, 2, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("柱頭主筋本数"), page), 3, 0);
  // The bars of a face start at 2, while the middle rows below start at 0, as a column may have
  // none.
  Cuhon = List(page, Range(2, 15, false), true);
  g->addWidget(Cuhon, 3, 1);
  g->addWidget(new QLabel(QStringLiteral("主筋中列数"), page), 3, 2);
  Cukazu = List(page, Range(0, 15, false), true);
  g->addWidget(Cukazu, 3, 3);
  g->addWidget(new QLabel(QStringLiteral("柱脚主筋本数"), page), 4, 0);
  Cdhon = List(page, Range(2, 15, false), true);
  g->addWidget(Cdhon, 4, 1);
  g->addWidget(new QLabel(QStringLiteral("主筋中列数"), page), 4, 2);
  Cdkazu = List(page, Range(0, 15, false), true);
  g->addWidget(Cdkazu, 4, 3);
  g->addWidget(new QLabel(QStringLiteral("ﾌ-ﾌﾟ"), page), 5, 0);
  Choopkei = List(page, {"D10", "D13", "D16", "S13", "S16"}, true);
  g->addWidget(Choopkei, 5, 1);
  g->addWidget(new QLabel(QStringLiteral("@"), page), 5, 2);
  CHpitch = List(page, {"80", "90", "100"}, true);
  g->addWidget(CHpitch, 5, 3);
  const std::pair<const char16_t*, TComboCalc**> sizes[] = {
      {u"内法寸法", &Cspn}, {u"第1ﾌ-ﾌﾟまでの距離", &CHmodori}, {u"柱幅", &Csei}};
  int r = 6;
  for (const auto& [caption, box] : sizes) {
    g->addWidget(new QLabel(QString::fromUtf16(caption), page), r, 0);
    *box = SizeBox(page);
    g->addWidget(*box, r++, 1);
  }
  auto* h = new QHBoxLayout;
  h->addStretch(1);
  SpeedButton4 = new QPushButton(QStringLiteral("OK"), page);
  SpeedButton5 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), page);
  h->addWidget(SpeedButton4);
  h->addWidget(SpeedButton5);
  g->addLayout(h, r, 0, 1, 4);
}

// ---- Settings.

void TFKozoz1::LoadKakouzu() {
  MemIniFile ini;
  // Without a readable folder every box shows the keys' defaults.
  if (writable_ && !iniFile_.isEmpty()) ini = MemIniFile(iniFile_);
  const std::pair<const char*, std::pair<QComboBox*, int>> colours[] = {
      {"syukin_col", {GSyucol, 1}}, {"st_col", {Gstcol, 0}}, {"Hikis_col", {Ghikiscol, 3}},
      {"Hikit_col", {Ghikitcol, 1}}, {"cut_col", {Gcutcol, 0}}, {"lo_col", {GLocol, 0}}};
  // The numbers in the table are item indices, not pen colours: default 1 for "syukin_col" reaches
  // the diagram as colour 2, because Pens adds one.
  for (const auto& [key, box] : colours) ReadIndex(ini, QString::fromLatin1(key), box.first, box.second);
  const std::pair<const char*, QComboBox*> layers[] = {{"syukin_lay", Gsyulay}, {"st_lay", GstLay},
                                                       {"Hikis_lay", GHikislay}, {"Hikit_lay", GHikitlay},
                                                       {"cut_lay", Gcutlay},     {"lo_lay", GLolay},
                                                       {"mozi_lay", Gmozilay}};
  for (const auto& [key, box] : layers) ReadIndex(ini, QString::fromLatin1(key), box, 0);
  // Text-number keys hold the style number.
  const auto style = [&](const char* key, QComboBox* box, int def) {
    const int n = ini.ReadInteger(kSection, QString::fromLatin1(key), def);
    // The stored number counts from 1 and the index from 0. With ten styles a stored 10 selects
    // index 9, while 0 or 11 falls back to `def`, so "fgomozi_no" then selects index 3, style 4.
    box->setCurrentIndex((n >= 1 && n <= box->count() ? n : def) - 1);
  };
  style("fgomozi_no", GfgoMNo, 4);
  style("tamozi_no", GMno, 3);
  // These defaults fill boxes whose key is absent. They are separate from the fallbacks in
  // BeamValues and ColumnValues, which apply when a box holds no number at OK.
  const std::pair<const char*, std::pair<QComboBox*, const char*>> texts[] = {
      {"tei_L1", {GTeiL1, "40"}},  {"tei_L2", {GTeiL2, "35"}},  {"orimage_d", {Gteir, "4"}},
      {"yocyo1", {Gyocyo1, "15"}}, {"yocyo2", {Gyocyo2, "15"}}, {"G_fgo", {Gfgo, "G"}},
      {"G_kaburi", {Gkaburi, "40"}}, {"G_Hhaba", {GHhaba, "600"}}, {"G_spn", {GSpn, "6000"}},
      {"G_sei", {GSei, "600"}},   {"G_stmodori", {GstModori, "35"}}, {"G_stkei", {Gstkei, "D13"}},
      {"G_stpitch", {Gstpitch, "250"}}, {"C_fgo", {Cfgo, "C"}},  {"C_kaburi", {Ckaburi, "40"}},
      {"C_spn", {Cspn, "2300"}},  {"C_sei", {Csei, "600"}},   {"C_hmodori", {CHmodori, "35"}},
      {"C_dhon", {Cdhon, "3"}},   {"C_uhon", {Cuhon, "3"}},   {"C_hoopkei", {Choopkei, "D13"}},
      {"C_hpitch", {CHpitch, "100"}}};
  for (const auto& [key, box] : texts) ReadText(ini, QString::fromLatin1(key), box.first, QString::fromLatin1(box.second));
  ReadIndex(ini, QStringLiteral("G_syukin"), Gsyukin, 3);
  ReadIndex(ini, QStringLiteral("G_teitype"), Gteitype, 1);
  ReadIndex(ini, QStringLiteral("C_syukin"), Csyukin, 3);
  // "G_harahon" is read first and "G_harakin" (as the saver spells it, "G_Harakin") wins.
  Gharakin->setEditText(ini.ReadString(kSection, QStringLiteral("G_harahon"), QStringLiteral("10")));
  Gharakin->setEditText(ini.ReadString(kSection, QStringLiteral("G_harakin"), QStringLiteral("1")));
  static const char* kCountKeys[12] = {"G_lhon1", "G_chon1", "G_rhon1", "G_lhon2", "G_chon2", "G_rhon2",
                                       "G_lhon3", "G_chon3", "G_rhon3", "G_lhon4", "G_chon4", "G_rhon4"};
  for (size_t i = 0; i < 12; ++i) {
    // Elements 0 to 2 and 6 to 8 are the first bar rows and default to "2"; 3 to 5 and 9 to 11 are
    // the second rows and default to the blank.
    const bool firstRow = (i / 3) % 2 == 0;
    ReadText(ini, QString::fromLatin1(kCountKeys[i]), GCounts[i], firstRow ? QStringLiteral("2") : QStringLiteral(" "));
  }
  // Middle rows come from outside too: a count outside 0..15 takes the default.
  for (const auto& [key, box] : {std::pair{"C_dkazu", Cdkazu}, std::pair{"C_ukazu", Cukazu}}) {
    const std::optional<int> n = WholeNumber(ini.ReadString(kSection, QString::fromLatin1(key), QStringLiteral("1")));
    // A stored "0" is kept, since a column without middle rows is valid; "16" or text that is no
    // whole number becomes "1".
    box->setEditText(n && *n >= 0 && *n <= 15 ? QString::number(*n) : QStringLiteral("1"));
  }
  sphoop->setChecked(ini.ReadBool(kSection, QStringLiteral("C_sphoop"), false));
  const int page = ini.ReadInteger(kSection, QStringLiteral("Page_no"), 1);
  // Page 1, the beam page, opens when nothing is stored or the number names no page.
  PageControl1->setCurrentIndex(page >= 0 && page <= 2 ? page : 1);
}

void TFKozoz1::SaveKakouzu() {
  if (!writable_ || iniFile_.isEmpty()) return;
  // The present file is read first so that the entries of other sections are still there when the
  // whole is written back.
  MemIniFile ini(iniFile_);
  // Going on after a failed read would write back a file holding little more than this section.
  if (ini.LoadFailed()) return;
  const auto index = [&](const char* key, const QComboBox* box) {
    // currentIndex is -1 when nothing is selected; it is stored as 0 so that the key always holds
    // a possible index.
    ini.WriteInteger(kSection, QString::fromLatin1(key), std::max(0, box->currentIndex()));
  };
  const auto text = [&](const char* key, const QComboBox* box) {
    ini.WriteString(kSection, QString::fromLatin1(key), box->currentText());
  };
  index("syukin_col", GSyucol);
  index("st_col", Gstcol);
  index("Hikis_col", Ghikiscol);
  index("Hikit_col", Ghikitcol);
  index("cut_col", Gcutcol);
  index("lo_col", GLocol);
  index("syukin_lay", Gsyulay);
  index("st_lay", GstLay);
  index("Hikis_lay", GHikislay);
  index("Hikit_lay", GHikitlay);
  index("cut_lay", Gcutlay);
  index("lo_lay", GLolay);
  index("mozi_lay", Gmozilay);
  // Adds the one that `style` in LoadKakouzu subtracts, so index 3 is stored as 4.
  ini.WriteInteger(kSection, QStringLiteral("fgomozi_no"), std::max(0, GfgoMNo->currentIndex()) + 1);
  ini.WriteInteger(kSection, QStringLiteral("tamozi_no"), std::max(0, GMno->currentIndex()) + 1);
  text("tei_L1", GTeiL1);
  text("tei_L2", GTeiL2);
  text("orimage_d", Gteir);
  text("yocyo1", Gyocyo1);
  text("yocyo2", Gyocyo2);
  text("G_fgo", Gfgo);
  index("G_syukin", Gsyukin);
  text("G_kaburi", Gkaburi);
  index("G_teitype", Gteitype);
  text("G_harahon", Gharakin);
  // LoadKakouzu asks for "G_harakin", so finding this key again depends on key names being
  // compared without regard to case.
  text("G_Harakin", Gharakin);
  text("G_Hhaba", GHhaba);
  text("G_spn", GSpn);
  text("G_sei", GSei);
  text("G_stmodori", GstModori);
  static const char* kCountKeys[12] = {"G_lhon1", "G_chon1", "G_rhon1", "G_lhon2", "G_chon2", "G_rhon2",
                                       "G_lhon3", "G_chon3", "G_rhon3", "G_lhon4", "G_chon4", "G_rhon4"};
  // The key table repeats the one in LoadKakouzu and must keep the same order, otherwise the
  // counts come back in other boxes.
  for (size_t i = 0; i < 12; ++i) text(kCountKeys[i], GCounts[i]);
  text("G_stkei", Gstkei);
  text("G_stpitch", Gstpitch);
  text("C_fgo", Cfgo);
  index("C_syukin", Csyukin);
  text("C_kaburi", Ckaburi);
  ini.WriteBool(kSection, QStringLiteral("C_sphoop"), sphoop->isChecked());
  text("C_spn", Cspn);
  text("C_sei", Csei);
  text("C_hmodori", CHmodori);
  text("C_dhon", Cdhon);
  text("C_uhon", Cuhon);
  text("C_dkazu", Cdkazu);
  text("C_ukazu", Cukazu);
  text("C_hoopkei", Choopkei);
  text("C_hpitch", CHpitch);
  ini.WriteInteger(kSection, QStringLiteral("Page_no"), PageControl1->currentIndex());
  // The writes above are collected in the MemIniFile object; this call puts them into the file.
  ini.UpdateFile();
}

// ---- Inputs.

RcFramePens TFKozoz1::Pens() const {
  const auto pen = [](const QComboBox* col, const QComboBox* lay) {
    // Colours count from 1 and layers from 0: the second colour with layer item "A" gives colour 2
    // on layer 10. With no selection the result is colour 1 on layer 0.
    return RcFramePen{uint8_t(std::max(0, col->currentIndex()) + 1), uint8_t(std::max(0, lay->currentIndex()))};
  };
  RcFramePens p;
  p.mainBar = pen(GSyucol, Gsyulay);
  p.stirrup = pen(Gstcol, GstLay);
  p.leaderLine = pen(Ghikiscol, GHikislay);
  p.leaderPoint = pen(Ghikitcol, GHikitlay);
  p.cutMark = pen(Gcutcol, Gcutlay);
  p.loLine = pen(GLocol, GLolay);
  return p;
}

RcFrameTexts TFKozoz1::Texts() const {
  RcFrameTexts t;
  // The style is the number shown in the list, not its index, so no one is added here. The clamp
  // keeps the value inside the uint8_t.
  t.style = uint8_t(std::clamp(CountOr(GMno->currentText(), 2), 0, 60));
  t.markStyle = uint8_t(std::clamp(CountOr(GfgoMNo->currentText(), 2), 0, 60));
  t.layer = uint8_t(std::max(0, Gmozilay->currentIndex()));
  return t;
}

RcBeamInput TFKozoz1::BeamValues() const {
  RcBeamInput in;
  for (size_t i = 0; i < 12; ++i) {
    const bool firstRow = (i / 3) % 2 == 0;
    // A blank or unreadable entry becomes 2 in a first row and 0 in a second row. A typed -3
    // becomes 0 in either.
    in.counts[i] = std::max(0, CountOr(GCounts[i]->currentText(), firstRow ? 2 : 0));
  }
  in.anchorType = std::max(0, Gteitype->currentIndex());
  in.mark = Gfgo->currentText();
  in.webBars = std::max(0, CountOr(Gharakin->currentText(), 1));
  in.d = CountOr(Gsyukin->currentText(), 22);
  in.columnWidth = SizeOr(GHhaba->currentText(), 600);
  in.bendFactor = SizeOr(Gteir->currentText(), 4);
  in.L2 = SizeOr(GTeiL2->currentText(), 35);
  in.L1 = SizeOr(GTeiL1->currentText(), 40);
  in.extra = SizeOr(Gyocyo1->currentText(), 15);
  // The fallback 50 is used only when the box holds no number. A form opened without stored
  // settings shows "40" and therefore passes 40.
  in.cover = SizeOr(Gkaburi->currentText(), 50);
  // No box exists for this distance; it is the same for every beam.
  in.rowSpacing = 50;
  const double pitch = SizeOr(Gstpitch->currentText(), 250);
  // SizeOr lets a typed 0 through, and a pitch of 0 would describe no spacing at all, so it is
  // replaced here before the label is made.
  in.pitch = pitch > 0 ? pitch : 250;
  in.depth = SizeOr(GSei->currentText(), 700);
  in.firstStirrup = SizeOr(GstModori->currentText(), 45);
  in.span = SizeOr(GSpn->currentText(), 6000);
  // Uses the corrected pitch, so label and drawing agree: "D13" with an empty pitch box gives "ST
  // D13-@250". %g drops trailing zeros, so 187.5 stays 187.5 and 250 has no decimals.
  in.stirrupLabel = Format(QStringLiteral("ST %s-@%g"), {Gstkei->currentText(), in.pitch});
  return in;
}

RcColumnInput TFKozoz1::ColumnValues() const {
  RcColumnInput in;
  // A typed negative count draws as none.
  in.footBars = std::max(0, CountOr(Cdhon->currentText(), 2));
  in.headBars = std::max(0, CountOr(Cuhon->currentText(), 2));
  in.footMiddle = std::max(0, CountOr(Cdkazu->currentText(), 2));
  in.headMiddle = std::max(0, CountOr(Cukazu->currentText(), 2));
  in.spiral = sphoop->isChecked();
  in.mark = Cfgo->currentText();
  in.d = CountOr(Csyukin->currentText(), 22);
  in.height = SizeOr(Cspn->currentText(), 2300);
  in.width = SizeOr(Csei->currentText(), 700);
  in.cover = SizeOr(Ckaburi->currentText(), 50);
  in.firstHoop = SizeOr(CHmodori->currentText(), 45);
  const double pitch = SizeOr(CHpitch->currentText(), 100);
  // The same guard as for the beam, with 100 in place of a 0.
  in.pitch = pitch > 0 ? pitch : 100;
  // The column has its own extra length factor on the output page; the beam uses Gyocyo1.
  in.extra = SizeOr(Gyocyo2->currentText(), 15);
  in.hoopLabel = Format(QStringLiteral("HOOP %s-@%g"), {Choopkei->currentText(), in.pitch});
  return in;
}

// Scale, pens and texts are already in `d` from its constructor, so only the page's values are
// passed. They are read from the boxes on each call.
bool TFKozoz1::BuildBeam(TRcFrameDiagram& d) const { return d.BeamGeometry(BeamValues()); }
bool TFKozoz1::BuildColumn(TRcFrameDiagram& d) const { return d.ColumnGeometry(ColumnValues()); }

// The order matters: build, then hand over, then save, then close. A diagram that cannot be built
// leaves the form open with the entries intact, and neither the canvas buffer nor the settings
// file is touched.
void TFKozoz1::OkClick(bool beam) {
  // Read at each OK rather than at opening, so the diagram is built with the scale valid at that
  // moment.
  _Scale = WriteScale(box_);
  TRcFrameDiagram d(_Scale, box_.FMyMoziRetu(), Pens(), Texts());
  if (!(beam ? BuildBeam(d) : BuildColumn(d))) {
    dialogs().message(d.error, MsgKind::Error);
    return;
  }
  HandToCanvas(d, 2);
  SaveKakouzu();
  accept();
}

void TFKozoz1::HandToCanvas(const TRcFrameDiagram& d, uint8_t mode) {
  // `d` is a local object of OkClick and ends with that call, so nothing may keep a reference into
  // its figures or its string list.
  SendToCanvas(box_, d.Copydata, d.MyStrList, mode);
}

}  // namespace kelvo
