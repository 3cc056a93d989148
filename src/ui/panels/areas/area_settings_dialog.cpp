// The area settings dialog: the controls filled from the site-area settings, stored on OK and
// saved to the dialog settings file in its key order.
#include "ui/panels/areas/area_settings_dialog.h"

#include "platform/format.h"
#include "platform/inifile.h"
#include "settings/dialog_settings_file.h"
#include "settings/program_settings.h"
#include "ui/controls/line_pickers.h"
#include "ui/controls/value_box.h"
#include "ui/panels/common/panel_values.h"
#include "ui/panels/text/text_style_items.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace kelvo {
namespace {

// Builds the area settings dialog and moves values between its controls and the shared record
// settings().RFirstData22. The constructor creates the controls, and FormCreate, called last,
// fills them from that record. OK reads them back in Button1Click, which updates the record and,
// when the folder may be written, the settings file; cancelling leaves both as they were. Lists
// and radio groups are tied to the record by position, some fields counting from 0 and others from
// 1, so an entry's place in its list is part of what is stored.
constexpr double kDefaultTableHeight = 5.5;

QComboBox* List(QWidget* parent, const QStringList& items) {
  auto* c = new QComboBox(parent);
  c->addItems(items);
  return c;
}

// Entry i stands for pen i + 1, so code that reads or sets these lists shifts by one: pen 3 sits
// at index 2.
QStringList Pens() {
  QStringList p;
  for (int i = 1; i <= 9; ++i) p << QString::number(i);
  return p;
}

// Numbers the buttons by their place in `captions`, from 0, so that checkedId() can be stored
// directly and button(value) finds the button again. Reordering the captions would change the
// meaning of values already saved.
QButtonGroup* Radios(QWidget* parent, QLayout* into, const QString& title, const QStringList& captions) {
  auto* box = new QGroupBox(title, parent);
  auto* rows = new QVBoxLayout(box);
  auto* g = new QButtonGroup(box);
  for (int i = 0; i < captions.size(); ++i) {
    auto* r = new QRadioButton(captions[i], box);
    g->addButton(r, i);
    rows->addWidget(r);
  }
  into->addWidget(box);
  return g;
}

// A list with nothing selected reports -1, which the cast alone would turn into 255; clamping
// makes it 0, the first entry.
uint8_t Index(const QComboBox* c) { return static_cast<uint8_t>(std::max(0, c->currentIndex())); }

}  // namespace

// `styles` is used during construction alone, for the text style list, and no reference to it is
// kept. Both tabs stay visible until ShowPage picks one. The controls are children of the dialog
// or its pages, so Qt deletes them with it.
TSokuset::TSokuset(const TRRmoziretu2& styles, const QString& programFolder, bool writable, QWidget* parent)
    : QDialog(parent), folder_(programFolder), writable_(writable) {
  setWindowTitle(QStringLiteral("求積設定"));
  auto* outer = new QVBoxLayout(this);
  auto* common = new QGridLayout;
  ComboBox1 = List(this, {QStringLiteral(" mm"), QStringLiteral(" m")});
  ComboBox2 = List(this, {QStringLiteral(" 0"), QStringLiteral(" 0.0"), QStringLiteral(" 0.00"), QStringLiteral(" 0.000")});
  ComboBox7 = List(this, {QStringLiteral("切り捨て"), QStringLiteral("切り上げ"), QStringLiteral("四捨五入")});
  ComboCalc1 = NewValueBox(this, QString(), {}, QStringLiteral("1"));
  ComboCalc1->setSeisu(true);
  ComboCalc1->setMainasu(false);
  ComboCalc1->setZerokyohi(true);
  ComboBox3 = new QComboBox(this);
  ComboCalc2 = NewValueBox(this, QString(),
                           {QStringLiteral("5"), QStringLiteral("5.5"), QStringLiteral("6"), QStringLiteral("6.5"),
                            QStringLiteral("7")},
                           QStringLiteral("5.5"));
  ComboCalc2->setMainasu(false);
  const std::pair<const char16_t*, QWidget*> rows[] = {
      {u"単位", ComboBox1},          {u"小数点以下桁数", ComboBox2}, {u"丸め処理", ComboBox7},
      {u"符号開始NO(数字)", ComboCalc1}, {u"出力文字NO", ComboBox3},   {u"表の高さ(図寸)", ComboCalc2},
  };
  int r = 0;
  for (const auto& [label, w] : rows) {
    common->addWidget(new QLabel(QString::fromUtf16(label), this), r, 0);
    // The row number advances here, after the label has used it, so label and control share a row.
    common->addWidget(w, r++, 1);
  }
  outer->addLayout(common);

  PageControl1 = new QTabWidget(this);
  TabSheet1 = new QWidget(PageControl1);
  PageControl1->addTab(TabSheet1, QStringLiteral("敷地面積出力設定"));
  auto* site = new QVBoxLayout(TabSheet1);
  auto* name = new QHBoxLayout;
  name->addWidget(new QLabel(QStringLiteral("座標面積用符号名称"), TabSheet1));
  Edit1 = new QLineEdit(TabSheet1);
  name->addWidget(Edit1);
  site->addLayout(name);
  RadioGroup2 = Radios(TabSheet1, site, QStringLiteral("座標求積出力指定"),
                       {QStringLiteral("数学座標"), QStringLiteral("測量座標")});
  RadioGroup1 = Radios(TabSheet1, site, QStringLiteral("三斜求積の弦線出力（要素毎）"),
                       {QStringLiteral("矢線のみ出力"), QStringLiteral("弦矢共出力する")});
  auto* lines = new QGridLayout;
  LineBox1 = new TLineBox(TabSheet1);
  LineBox2 = new TLineBox(TabSheet1);
  ComboBox4 = List(TabSheet1, Pens());
  ComboBox5 = List(TabSheet1, Pens());
  ComboBox6 = List(TabSheet1, Pens());
  const std::pair<const char16_t*, QWidget*> siteRows[] = {
      {u"三斜弦・ヘロン線種", LineBox1}, {u"三斜矢線種", LineBox2}, {u"線色No", ComboBox4},
      {u"符号円線色No", ComboBox5},     {u"表線色No", ComboBox6},
  };
  r = 0;
  for (const auto& [label, w] : siteRows) {
    lines->addWidget(new QLabel(QString::fromUtf16(label), TabSheet1), r, 0);
    lines->addWidget(w, r++, 1);
  }
  site->addLayout(lines);
  CheckBox1 = new QCheckBox(QStringLiteral("表結果をクリップボードに出力する"), TabSheet1);
  site->addWidget(CheckBox1);
  TabSheet2 = new QWidget(PageControl1);
  PageControl1->addTab(TabSheet2, QStringLiteral("床面積出力設定"));
  auto* floor = new QVBoxLayout(TabSheet2);
  Label13 = new QLabel(QStringLiteral("線色は、現在選択の線色に準じます。"), TabSheet2);
  floor->addWidget(Label13);
  floor->addStretch(1);
  outer->addWidget(PageControl1);

  // Button1 and Button2 are set by this call, so the connections have to follow it.
  AddOkCancelRow(this, outer, Button1, Button2);
  connect(Button1, &QPushButton::clicked, this, &TSokuset::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TSokuset::Button2Click);
  // Has to come last: FormCreate goes through member pointers that have no value until the lines
  // above have run.
  FormCreate(styles);
}

// Any number other than 0 counts as the floor page. Hiding a tab can move the current index, so
// the wanted page is selected after both visibilities are set.
void TSokuset::ShowPage(int page) {
  PageControl1->setTabVisible(0, page == 0);
  PageControl1->setTabVisible(1, page != 0);
  PageControl1->setCurrentIndex(page == 0 ? 0 : 1);
}

// Unit, decimals and rounding hold the list index itself, while text style, line types and pens
// count from 1 and are shown at value - 1. A stored pen 4 selects index 3, and Button1Click turns
// that back into 3 + 1 = 4. A stored 0 selects nothing and, if left so, comes back as 1.
void TSokuset::FormCreate(const TRRmoziretu2& styles) {
  // The list must be filled before its index is set below, since an empty combo box has no entry
  // to select.
  ComboBox3->addItems(TextStyleItems(styles, 60, QStringLiteral("No%-4d  W=%1.1f  H=%1.1f  間隔=%1.1f mm")));
  const RFirstData22Rec& s = settings().RFirstData22;
  ComboBox1->setCurrentIndex(s.Sikichi_tani);
  // The index equals the number of decimals: entry 2 is " 0.00".
  ComboBox2->setCurrentIndex(s.Sikichi_hyouziketa);
  ComboBox7->setCurrentIndex(s.kiri_age);
  ComboCalc1->setEditText(QString::number(s.SMen_Ban));
  ComboCalc1->Atai_Set();
  ComboBox3->setCurrentIndex(s.str_no - 1);
  ComboCalc2->setEditText(FormatG(s.Sikichi_h));
  ComboCalc2->Atai_Set();
  Edit1->setText(s.Sikichi_fgo);
  // button() returns null for a value without a matching id. The group then stays unchecked, and
  // OK stores 0 unless the user picks a button.
  if (QAbstractButton* b = RadioGroup2->button(s.susiki_zatyp)) b->setChecked(true);
  if (QAbstractButton* b = RadioGroup1->button(s.SGen_Hyouzi)) b->setChecked(true);
  LineBox1->setCurrentIndex(s.SGen_Typ - 1);
  LineBox2->setCurrentIndex(s.SYa_Typ - 1);
  ComboBox4->setCurrentIndex(s.sencol_no - 1);
  ComboBox5->setCurrentIndex(s.enco1_no - 1);
  ComboBox6->setCurrentIndex(s.hyocol_no - 1);
  CheckBox1->setChecked(s.clip_out);
}

// The record is updated first, so the new settings hold in the running program even when the
// folder may not be written. The file then takes its values from the record and not from the
// controls, so it gets the same clamped and defaulted numbers.
void TSokuset::Button1Click() {
  RFirstData22Rec& s = settings().RFirstData22;
  s.Sikichi_tani = Index(ComboBox1);
  s.Sikichi_hyouziketa = Index(ComboBox2);
  s.kiri_age = Index(ComboBox7);
  // A number box that is no whole number keeps the number it had.
  if (const std::optional<int> n = WholeNumber(ComboCalc1->currentText())) s.SMen_Ban = *n;
  s.str_no = static_cast<uint8_t>(Index(ComboBox3) + 1);
  // Text that is no plain number gives 5.5 here, unlike the symbol number above, which keeps its
  // old value.
  s.Sikichi_h = PlainNumber(ComboCalc2->currentText()).value_or(kDefaultTableHeight);
  s.Sikichi_fgo = Edit1->text();
  // checkedId() is -1 while no button is checked; max turns that into 0, the first choice.
  s.susiki_zatyp = static_cast<uint8_t>(std::max(0, RadioGroup2->checkedId()));
  s.SGen_Hyouzi = static_cast<uint8_t>(std::max(0, RadioGroup1->checkedId()));
  s.SGen_Typ = static_cast<uint8_t>(Index(LineBox1) + 1);
  s.SYa_Typ = static_cast<uint8_t>(Index(LineBox2) + 1);
  s.sencol_no = static_cast<uint8_t>(Index(ComboBox4) + 1);
  s.hyocol_no = static_cast<uint8_t>(Index(ComboBox6) + 1);
  s.enco1_no = static_cast<uint8_t>(Index(ComboBox5) + 1);
  s.clip_out = CheckBox1->isChecked();
  // Without write permission just the file step is skipped; the dialog still closes as accepted,
  // so its result does not tell the caller whether anything was saved.
  if (writable_) {
    MemIniFile ini(DialogSettingsFileName(folder_));
    const QString sk = QStringLiteral("sikichidata");
    const QString sb = QStringLiteral("Skobarikei");
    ini.WriteString(sk, QStringLiteral("fugo"), s.Sikichi_fgo);
    ini.WriteInteger(sk, QStringLiteral("kaisi_no"), s.SMen_Ban);
    ini.WriteInteger(sb, QStringLiteral("keta"), s.Sikichi_hyouziketa);
    ini.WriteInteger(sb, QStringLiteral("tani"), s.Sikichi_tani);
    ini.WriteInteger(sb, QStringLiteral("ya_syu"), s.SYa_Typ);
    ini.WriteInteger(sb, QStringLiteral("gen_syu"), s.SGen_Typ);
    ini.WriteInteger(sb, QStringLiteral("gen_hyozi"), s.SGen_Hyouzi);
    ini.WriteInteger(sb, QStringLiteral("za_type"), s.susiki_zatyp);
    ini.WriteInteger(sb, QStringLiteral("sencol_no"), s.sencol_no);
    ini.WriteInteger(sb, QStringLiteral("hyoucol_no"), s.hyocol_no);
    ini.WriteInteger(sb, QStringLiteral("encol_no"), s.enco1_no);
    ini.WriteInteger(sb, QStringLiteral("moji_no"), s.str_no);
    ini.WriteFloat(sb, QStringLiteral("hyou_h"), s.Sikichi_h);
    ini.WriteBool(sb, QStringLiteral("clip_out"), s.clip_out);
    ini.WriteInteger(sb, QStringLiteral("kiri_age"), s.kiri_age);
    ini.UpdateFile();
  }
  accept();
}

// Edits live in the controls until Button1Click copies them, so there is nothing to restore here.
void TSokuset::Button2Click() { reject(); }

}  // namespace kelvo
