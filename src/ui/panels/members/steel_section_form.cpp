// The steel section form: pages, lists, the H subtypes, free sizes, output and the member name.
#include "ui/panels/members/steel_section_form.h"

#include "calc_objects/figures/figure_generator.h"
#include "calc_objects/figures/steel_section_tables.h"
#include "canvas/canvas_types.h"
#include "platform/format.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "settings/program_settings.h"
#include "ui/controls/numeric_edit.h"
#include "ui/controls/enter_key_filter.h"
#include "ui/panels/common/panel_values.h"
#include "ui/panels/text/text_style_items.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QAbstractItemView>

#include <functional>
#include <optional>

namespace kelvo {
namespace {

// Lets the user choose a steel section from twelve tabbed catalogue lists, or type free H sizes,
// and hands it to the placing command. A tab, subtype or list change refills the working fields SH
// to Sr, the row and the label from the catalogue tables. The two output buttons take over free
// sizes first, copy the working fields into the shared sunpo_, put the options into both placing_
// and the program settings, save the text style and close with accept. Constructor order matters:
// widgets are built, FormCreate restores the last choice, and then the signals are connected.
const QString kSection = QStringLiteral("SDanmen");
const QString kStyleKey = QStringLiteral("SMozi_no");
constexpr int kDefaultStyle = 2;

// Right button on a push button.
class RightButton : public QObject {
 public:
  // Installed as an event filter on a button, it runs the action on a right press and swallows
  // that press; other events pass through, so the left click still works as usual.
  RightButton(QObject* parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
      action_();
      return true;
    }
    return false;
  }

 private:
  std::function<void()> action_;
};

// The group is exclusive by default, so checking one button releases the others. The caller still
// has to put the returned button into a layout.
QToolButton* GroupButton(QWidget* parent, QButtonGroup* g, const QString& caption, int id) {
  auto* b = new QToolButton(parent);
  b->setText(caption);
  b->setCheckable(true);
  g->addButton(b, id);
  return b;
}

}  // namespace

TFbuzai1::TFbuzai1(RkoteiSun& sunpo, FigureSettings& placing, const TRRmoziretu2& styles, const QString& iniFile,
                   bool writable, QWidget* parent)
    : QDialog(parent), sunpo_(sunpo), placing_(placing), iniFile_(iniFile), writable_(writable) {
  setWindowTitle(QStringLiteral("鉄骨部材"));
  auto* outer = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  outer->addWidget(PageControl1);
  static const char16_t* kCaptions[12] = {u"H 形鋼", u"□形鋼", u"○形鋼", u"C形鋼", u"山形鋼", u"溝形鋼",
                                         u"CT形鋼", u"I 形鋼", u"厚山形鋼", u"軽溝形鋼", u"軽山形鋼", u"軽鉄"};
  // ComboBox7 and ComboBox8 are missing from these names because they are the tube radius and the
  // name style, not page lists.
  static const char* kListNames[12] = {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4", "ComboBox5", "ComboBox6",
                                       "ComboBox9", "ComboBox10", "ComboBox11", "ComboBox12", "ComboBox13", "ComboBox14"};
  std::array<QVBoxLayout*, 12> pages{};
  // The page number is also the index into Lists and the value stored as Buzaityp, so captions,
  // names and pages must keep the same order.
  for (int p = 0; p < 12; ++p) {
    auto* page = new QWidget(PageControl1);
    pages[size_t(p)] = new QVBoxLayout(page);
    PageControl1->addTab(page, QString::fromUtf16(kCaptions[p]));
    Lists[size_t(p)] = new QComboBox(page);
    Lists[size_t(p)]->setObjectName(QString::fromLatin1(kListNames[p]));
  }
  ComboBox1 = Lists[0];

  // Page 0: subtypes, list, free sizes.
  auto* hGroup = new QButtonGroup(this);
  auto* hRow = new QHBoxLayout;
  // The ids match the Buzaisyu values, which have no 3: free sizes are 4 and LH is 5.
  SpeedButton1 = GroupButton(this, hGroup, QStringLiteral("細幅"), 0);
  SpeedButton2 = GroupButton(this, hGroup, QStringLiteral("中幅"), 1);
  SpeedButton3 = GroupButton(this, hGroup, QStringLiteral("広幅"), 2);
  SpeedButton4 = GroupButton(this, hGroup, QStringLiteral("任意"), 4);
  SpeedButton20 = GroupButton(this, hGroup, QStringLiteral("LH"), 5);
  for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton20}) hRow->addWidget(b);
  SpeedButton1->setChecked(true);
  pages[0]->addLayout(hRow);
  ScrollBox1 = new QScrollArea(this);
  auto* scrolled = new QWidget;
  auto* grid = new QGridLayout(scrolled);
  grid->addWidget(ComboBox1, 0, 0, 1, 10);
  static const char16_t* kTitles[5] = {u"H", u"B", u"tw", u"tf", u"ｒ"};
  static const char16_t* kBetween[5] = {u"H-", u"X", u"X", u"X", u""};
  for (int i = 0; i < 5; ++i) {
    auto* e = new TSaEdit(scrolled);
    e->setText(QStringLiteral("0"));
    // With click focus the Tab key passes over the size boxes; SpeedButton4Click switches them to
    // strong focus when free sizes are chosen.
    e->setFocusPolicy(Qt::ClickFocus);
    SaEdits[size_t(i)] = e;
    // Each size takes two columns, the joining text at i * 2 and the box with its title at i * 2 +
    // 1. For i = 1 that is "X" in column 2 and B in column 3; the fifth box lands in column 9,
    // which is why the list above spans ten.
    grid->addWidget(new QLabel(QString::fromUtf16(kTitles[i]), scrolled), 2, i * 2 + 1);
    grid->addWidget(new QLabel(QString::fromUtf16(kBetween[i]), scrolled), 3, i * 2);
    grid->addWidget(e, 3, i * 2 + 1);
  }
  grid->setRowMinimumHeight(1, 40);
  ScrollBox1->setWidget(scrolled);
  ScrollBox1->setWidgetResizable(true);
  pages[0]->addWidget(ScrollBox1);

  for (int p = 1; p < 12; ++p) pages[size_t(p)]->addWidget(Lists[size_t(p)]);
  // Page 1: the tube's inner radius.
  auto* rRow = new QHBoxLayout;
  rRow->addWidget(new QLabel(QStringLiteral("内側半径Ｒ="), this));
  ComboBox7 = new QComboBox(this);
  ComboBox7->addItems({"0", "0.5", "1", "1.5", "2", "2.5", "3", "3.5", "4"});
  rRow->addWidget(ComboBox7);
  rRow->addWidget(new QLabel(QStringLiteral("* t"), this));
  pages[1]->addLayout(rRow);
  // Page 3: the lipped channels' arrangement.
  auto* cGroup = new QButtonGroup(this);
  auto* cRow = new QHBoxLayout;
  SpeedButton17 = GroupButton(this, cGroup, QStringLiteral("〔"), 0);
  SpeedButton18 = GroupButton(this, cGroup, QStringLiteral("〕〔"), 1);
  SpeedButton19 = GroupButton(this, cGroup, QStringLiteral("〔〕"), 2);
  for (QToolButton* b : {SpeedButton17, SpeedButton18, SpeedButton19}) cRow->addWidget(b);
  SpeedButton17->setChecked(true);
  pages[3]->addLayout(cRow);
  for (QVBoxLayout* l : pages) l->addStretch(1);

  // Name style, drawing type and buttons.
  auto* styleRow = new QHBoxLayout;
  styleRow->addWidget(new QLabel(QStringLiteral("文字NO"), this));
  ComboBox8 = new QComboBox(this);
  ComboBox8->addItems(TextStyleItems(styles, 60, QStringLiteral("%2d W=%-3.1f  H=%-3.1f  間隔=%-3.1fmm%s")));
  ComboBox8->view()->setMinimumWidth(260);
  styleRow->addWidget(ComboBox8);
  Button3 = new QPushButton(QStringLiteral("部材名出力"), this);
  styleRow->addWidget(Button3);
  outer->addLayout(styleRow);
  auto* typeBox = new QGroupBox(QStringLiteral("作図タイプ"), this);
  RadioGroup1 = NewRadioGroup(this, typeBox, {QStringLiteral("断面"), QStringLiteral("平面"), QStringLiteral("立面")}, false);
  // The drawing type starts at "断面" on each opening; FormCreate does not restore it from sunpo_.
  CheckRadio(RadioGroup1, 0);
  outer->addWidget(typeBox);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  Button1 = new QPushButton(QStringLiteral("図形出力"), this);
  Button1->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  outer->addLayout(buttons);

  // Runs before the connections below, so the tab and button changes made while restoring do not
  // set off the handlers; FormCreate calls the ones it needs itself.
  FormCreate();

  for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton20})
    connect(b, &QToolButton::clicked, this, &TFbuzai1::SpeedButton1Click);
  connect(SpeedButton4, &QToolButton::clicked, this, &TFbuzai1::SpeedButton4Click);
  // activated comes from a choice by the user, not from setCurrentIndex, so the handlers can
  // correct the list's index without calling themselves again.
  connect(ComboBox1, &QComboBox::activated, this, &TFbuzai1::ComboBox1Change);
  for (int p = 1; p < 12; ++p)
    connect(Lists[size_t(p)], &QComboBox::activated, this, [this, p] { PageListChange(p); });
  connect(cGroup, &QButtonGroup::idClicked, this, [this](int id) { Buzaisyu2 = uint8_t(id); });
  connect(PageControl1, &QTabWidget::currentChanged, this, &TFbuzai1::PageControl1Change);
  connect(Button1, &QPushButton::clicked, this, &TFbuzai1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button3, &QPushButton::clicked, this, &TFbuzai1::Button3Click);
  // The form is the filter's parent, so the filter lives as long as the button it watches.
  Button3->installEventFilter(new RightButton(this, [this] { CopyName(); }));
  EnterKeyFilter::Install(this);
}

// Restores the last section from sunpo_ and the channel arrangement, tube radius and text style
// from the settings and the ini file. An unknown H subtype falls back to narrow, and a figure kind
// above 11 opens page 1.
void TFbuzai1::FormCreate() {
  Sentaku_Han = false;
  Buzaiichi = sunpo_.Buzaiichi;
  Buzaisyu = sunpo_.Buzaisyu;
  const DrawingSettingsRec& d = settings().drawing;
  Buzaisyu2 = d.C_narabi;
  switch (Buzaisyu) {
    case 1: SpeedButton2->setChecked(true); break;
    case 2: SpeedButton3->setChecked(true); break;
    case 4: SpeedButton4->setChecked(true); break;
    case 5: SpeedButton20->setChecked(true); break;
    default: SpeedButton1->setChecked(true); break;
  }
  (Buzaisyu2 == 1 ? SpeedButton18 : Buzaisyu2 == 2 ? SpeedButton19 : SpeedButton17)->setChecked(true);
  const uint8_t kind = sunpo_.Buzaityp;
  if (kind == 0) {
    PageControl1->setCurrentIndex(0);
    Buzaityp = 0;
    SpeedButton1Click();
    // Free sizes come back as last given; a catalogue row shows its own sizes, which the list
    // change has just put in the boxes (the canvas's fields may hold no section at all yet, or
    // another figure's sizes).
    if (Buzaisyu == 4) {
      const double v[5] = {sunpo_.SH, sunpo_.SB, sunpo_.Stw, sunpo_.Stf, sunpo_.sr};
      for (int i = 0; i < 5; ++i) SaEdits[size_t(i)]->setText(ShortestText(v[i]));
    }
  } else {
    PageControl1->setCurrentIndex(kind <= 11 ? kind : 1);
    // No signal is connected yet, so the page's list has to be filled by this direct call, which
    // also sets Buzaityp from the page really shown.
    PageControl1Change();
  }
  // The nine entries run from 0 to 4 in steps of 0.5, so a stored 3 shows "1.5". A value outside 0
  // to 8 leaves the box without a selection.
  ComboBox7->setCurrentIndex(d.Box_R >= 0 && d.Box_R <= 8 ? d.Box_R : -1);
  LoadTextStyle();
}

// Also called by FormCreate and on return to page 0, when "任意" may be the button that is down;
// hence the test for subtype 4.
void TFbuzai1::SpeedButton1Click() {
  for (TSaEdit* e : SaEdits) e->setFocusPolicy(Qt::ClickFocus);
  ScrollBox1->verticalScrollBar()->setValue(0);
  uint8_t subtype = 0;
  if (SpeedButton2->isChecked()) subtype = 1;
  else if (SpeedButton3->isChecked()) subtype = 2;
  else if (SpeedButton20->isChecked()) subtype = 5;
  else if (SpeedButton4->isChecked()) subtype = 4;
  ComboBox1->clear();
  ComboBox1->addItems(SteelRowLabels(SteelHFamily(subtype)));
  Buzaisyu = subtype;
  // The subtype goes into sunpo_ at once, here and in SpeedButton4Click; the output handlers do
  // not copy it again.
  sunpo_.Buzaisyu = Buzaisyu;
  // Clearing and filling the list leaves Buzaiichi alone, so the same row number is tried in the
  // new family. ComboBox1Change then adopts the row the table lookup returns.
  ComboBox1->setCurrentIndex(Buzaiichi);
  ComboBox1Change();
}

// The list and the boxes are left as they are, so the sizes of the catalogue row shown last serve
// as the starting point for typing.
void TFbuzai1::SpeedButton4Click() {
  for (TSaEdit* e : SaEdits) e->setFocusPolicy(Qt::StrongFocus);
  Buzaisyu = 4;
  sunpo_.Buzaisyu = 4;
  QScrollBar* bar = ScrollBox1->verticalScrollBar();
  bar->setValue(bar->value() + 40);
  SaEdits[0]->setFocus();
}

void TFbuzai1::ComboBox1Change() {
  // With "任意" down a row supplies no sizes: boxes and fields go to zero, and the typed values
  // reach the fields later through TakeFreeSizes. FormCreate relies on this order and writes the
  // remembered sizes into the boxes afterwards.
  if (SpeedButton4->isChecked()) {
    for (TSaEdit* e : SaEdits) e->setText(QStringLiteral("0"));
    SH = SB = Stw = Stf = Sr = 0;
    Buzaisyu = 4;
    Buzaiichi = uint8_t(std::max(0, ComboBox1->currentIndex()));
    return;
  }
  const bool lh = SpeedButton20->isChecked();
  const uint8_t subtype = lh ? 5 : SpeedButton2->isChecked() ? 1 : SpeedButton3->isChecked() ? 2 : 0;
  const SteelRow r = SteelSectionRow(SteelHFamily(subtype), ComboBox1->currentIndex());
  _BuzaMei = r.label;
  // The lookup decides which row counts; writing its row back keeps the list in step with the
  // sizes and the label.
  ComboBox1->setCurrentIndex(r.row);
  for (int i = 0; i < 5; ++i) SaEdits[size_t(i)]->setText(ShortestText(r.v[size_t(i)]));
  SH = r.v[0];
  SB = r.v[1];
  Stw = r.v[2];
  Stf = r.v[3];
  // LH sections are passed on with radius 0, whatever the fifth box shows.
  Sr = lh ? 0 : r.v[4];
  Buzaisyu = subtype;
  // Rows are kept in one byte, so a family may not have more than 256 of them.
  Buzaiichi = uint8_t(r.row);
}

void TFbuzai1::PageControl1Change() {
  const int page = PageControl1->currentIndex();
  if (page <= 0) {
    SpeedButton1Click();
    Buzaityp = 0;
    return;
  }
  Buzaityp = uint8_t(page);
  QComboBox* list = Lists[size_t(page)];
  list->clear();
  list->addItems(SteelRowLabels(SteelPageFamily(page)));
  // Buzaiichi is shared by all pages, so the row number of the page left behind is tried here; if
  // this list is shorter, nothing is selected and PageListChange takes the row the lookup returns.
  list->setCurrentIndex(Buzaiichi);
  PageListChange(page);
}

void TFbuzai1::PageListChange(int page) {
  QComboBox* list = Lists[size_t(page)];
  const SteelRow r = SteelSectionRow(SteelPageFamily(page), list->currentIndex());
  _BuzaMei = r.label;
  list->setCurrentIndex(r.row);
  SH = r.v[0];
  SB = r.v[1];
  Stw = r.v[2];
  Stf = r.v[3];
  Sr = r.v[4];
  // Sr2 is replaced only by rows that carry six values; after other rows it keeps what it held.
  if (r.count == 6) Sr2 = r.v[5];
  Buzaiichi = uint8_t(r.row);
  if (page == 3) Buzaisyu2 = SpeedButton18->isChecked() ? 1 : SpeedButton19->isChecked() ? 2 : 0;
}

bool TFbuzai1::TakeFreeSizes() {
  if (!SpeedButton4->isChecked()) return true;
  // Gathered here first, so that when the third box is no number the fields keep their old values,
  // not a mix of two new sizes and three old ones.
  std::array<double, 5> v{};
  for (int i = 0; i < 5; ++i) {
    const std::optional<double> n = PlainNumber(SaEdits[size_t(i)]->text());
    if (!n) {
      dialogs().message(QStringLiteral("寸法が数値ではありません。"), MsgKind::Error);
      SaEdits[size_t(i)]->setFocus();
      return false;
    }
    v[size_t(i)] = *n;
  }
  SH = v[0];
  SB = v[1];
  Stw = v[2];
  Stf = v[3];
  Sr = v[4];
  return true;
}

void TFbuzai1::Button1Click() {
  // The free sizes are checked before anything is confirmed or stored.
  if (!TakeFreeSizes()) return;
  Sentaku_Han = true;
  sunpo_.SH = SH;
  sunpo_.SB = SB;
  sunpo_.Stw = Stw;
  sunpo_.Stf = Stf;
  sunpo_.sr = Sr;
  sunpo_.sr2 = Sr2;
  sunpo_.Buzaityp = Buzaityp;
  sunpo_.Buzaiichi = Buzaiichi;
  // checkedId is -1 when no button is down, which is stored as 0, "断面".
  sunpo_.Buzaihyozityp = uint8_t(std::max(0, RadioGroup1->checkedId()));
  SetOptions(0);
  SaveTextStyle();
  accept();
}

// Same path as Button1Click, but the name-only flag is set and the drawing type in sunpo_ stays
// untouched.
void TFbuzai1::Button3Click() {
  if (!TakeFreeSizes()) return;
  Sentaku_Han = true;
  sunpo_.SH = SH;
  sunpo_.SB = SB;
  sunpo_.Stw = Stw;
  sunpo_.Stf = Stf;
  sunpo_.sr = Sr;
  sunpo_.sr2 = Sr2;
  sunpo_.Buzaityp = Buzaityp;
  sunpo_.Buzaiichi = Buzaiichi;
  SetOptions(1);
  SaveTextStyle();
  accept();
}

// Both targets must get the same values: placing_ serves the command that follows, the settings
// serve the next opening. Style numbers count from 1, so list index 2 is stored as 3.
void TFbuzai1::SetOptions(uint8_t nameOnly) {
  DrawingSettingsRec& d = settings().drawing;
  placing_.C_narabi = d.C_narabi = Buzaisyu2;
  placing_.Box_R = d.Box_R = ComboBox7->currentIndex();
  placing_.BuzaiMei_han = d.BuzaiMei_han = nameOnly;
  placing_.BuzaiMei_MoziNo = d.BuzaiMei_MoziNo = uint8_t(ComboBox8->currentIndex() + 1);
}

void TFbuzai1::CopyName() { clipboard().setText(_BuzaMei); }

// Without a settings file the default index 2 is used, giving style number 3. The ini file holds
// the index from 0, the settings the number from 1.
void TFbuzai1::LoadTextStyle() {
  int index = kDefaultStyle;
  if (!iniFile_.isEmpty()) {
    const MemIniFile ini(iniFile_);
    index = ini.ReadInteger(kSection, kStyleKey, kDefaultStyle);
  }
  // The file comes from outside: a style beyond the list takes the default.
  if (index < 0 || index > 59) index = kDefaultStyle;
  ComboBox8->setCurrentIndex(index);
  settings().drawing.BuzaiMei_MoziNo = uint8_t(index + 1);
}

void TFbuzai1::SaveTextStyle() {
  if (!writable_ || iniFile_.isEmpty()) return;
  MemIniFile ini(iniFile_);
  // A file that could not be read is left alone, since UpdateFile would otherwise write it back
  // without its former contents.
  if (ini.LoadFailed()) return;
  ini.WriteInteger(kSection, kStyleKey, ComboBox8->currentIndex());
  ini.UpdateFile();
}

}  // namespace kelvo
