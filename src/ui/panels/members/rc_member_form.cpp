// The RC member form: its five pages, the settings sections, the OK of each page with the bar fit
// check and its question, the mirrored "配筋図のみ出力" boxes and the mark stepping.
#include "ui/panels/members/rc_member_form.h"

#include "calc_objects/figures/figure_generator.h"
#include "calc_objects/figures/figure_kinds.h"
#include "calc_objects/figures/rc_bar_fit.h"
#include "canvas/canvas_types.h"
#include "geometry/serial_label.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "settings/program_settings.h"
#include "ui/controls/line_pickers.h"
#include "ui/controls/numeric_edit.h"
#include "ui/controls/enter_key_filter.h"
#include "ui/panels/members/rebar_spacing_table.h"
#include "ui/panels/common/panel_values.h"
#include "ui/panels/text/text_style_items.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvo {
namespace {

// The three sections of the settings file that this form uses: bar texts, then sizes with line
// colours and types, then the remaining choices. LoadKListSettings and SaveKListSettings share
// these names, so a renamed section would leave the stored values unread and bring back the
// defaults.
const QString kPitch = QStringLiteral("RCpitch");
const QString kSen = QStringLiteral("RCDanSen");
const QString kKeiz = QStringLiteral("RCDanKeiz");

// The captions double as stored values: an OK writes the chosen text into the member record, and
// the next opening looks it up again. A text missing from a list selects its first item, so a
// remembered D10, which kRebars holds but this list lacks, shows here as D13.
const QStringList kMainBars{"D13", "D16", "D19", "D22", "D25", "D29", "D32", "D35", "D38", "D41"};
const QStringList kStirrups{"D10", "D13", "D16", "S10", "S13", "S16"};
const QStringList kPileHoops{"D10", "D13", "D16", "D19", "D22", "D25"};
const QStringList kWebBars{"D10", "D13", "D16", "D19", "D22"};
const QStringList kRebars{"D10", "D13", "D16", "D19", "D22", "D25", "D29", "D32", "D35", "D38", "D41"};
const QStringList kLegs{"2", "3", "4", "5", "6", "7", "8", "9"};
const QStringList kTieTexts{"D10-@1000", "D13-@1000", "D16-@1000", "D10-@600"};

// The nearest value a Byte or a Word field holds.
uint8_t ByteOf(int64_t v) { return uint8_t(std::clamp<int64_t>(v, 0, 255)); }
// Clamping comes before the cast because a bare cast would wrap: 70000 would turn into 4464, while
// this gives 65535, and -5 gives 0 instead of 65531.
uint16_t WordOf(int64_t v) { return uint16_t(std::clamp<int64_t>(v, 0, 65535)); }

// A box text as a whole number, `fallback` when it holds none.
int64_t NumberOr(const QString& text, int64_t fallback) {
  // WholeNumber reports a text without a number as an empty optional, which keeps a typed 0 apart
  // from an unreadable box. A 0 is therefore returned as 0 and does not trigger the fallback.
  const std::optional<int> v = WholeNumber(text);
  return v ? *v : fallback;
}

// An integer key of the settings file: outside lo..hi the key's default.
int KeyIn(const MemIniFile& ini, const QString& section, const QString& key, int def, int lo, int hi) {
  // An outside value is replaced by the default and not clamped to the nearer end: a colour of 12
  // with the range 1..10 and default 1 gives 1, not 10. Callers choose lo..hi within the target
  // type, so their narrowing casts lose nothing.
  const int v = ini.ReadInteger(section, key, def);
  return v >= lo && v <= hi ? v : def;
}

// Not editable, so the text read back at OK is one of the items.
QComboBox* FixedList(QWidget* parent, const QStringList& items) {
  auto* c = new QComboBox(parent);
  c->addItems(items);
  return c;
}

// The user may type a text that is not listed. NoInsert keeps Enter from adding it to the list, so
// the choices stay as built here.
QComboBox* FreeList(QWidget* parent, const QStringList& items) {
  auto* c = new QComboBox(parent);
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  c->addItems(items);
  return c;
}

// A size or count box: digits only, right-aligned.
TSaEdit* NumberBox(QWidget* parent) {
  auto* e = new TSaEdit(parent);
  e->setNumberOnly(true);
  e->setLimitEnabled(true);
  e->setLimitInteger(9);
  e->setLimitDecimal(0);
  e->setAlignmentMode(Qt::AlignRight | Qt::AlignVCenter);
  e->setMaximumWidth(70);
  return e;
}

QToolButton* ToolButton(QWidget* parent, const QString& caption, bool toggle = false) {
  auto* b = new QToolButton(parent);
  b->setText(caption);
  b->setCheckable(toggle);
  return b;
}

void Show(TSaEdit* box, int64_t v) { box->setText(QString::number(v)); }

// An editable box takes the text even if it is not in its list, so a remembered pitch such as 125
// survives. A fixed box can only show an item and goes through ListIndex.
void SetList(QComboBox* box, const QString& text) {
  if (box->isEditable()) box->setEditText(text);
  else box->setCurrentIndex(TFRcbuzai1::ListIndex(box, text));
}

}  // namespace

// Falls back to the first item where findText returns -1, since index -1 would leave a fixed box
// blank and its currentText empty at OK.
int TFRcbuzai1::ListIndex(const QComboBox* box, const QString& text) {
  const int i = box->findText(text, Qt::MatchExactly);
  return i < 0 ? 0 : i;
}

// The order matters: the page builders create the controls, then the connections use them, then
// FormCreate fills them. Connecting or filling earlier would work on pointers that are not set
// yet.
TFRcbuzai1::TFRcbuzai1(RkoteiSun& sunpo, FigureSettings& placing, std::span<const uint32_t> pens,
                       std::span<const Rmoziretu2> styles, const QString& iniFile, bool writable, QWidget* parent)
    : QDialog(parent), sunpo_(sunpo), placing_(placing), styles_(styles), iniFile_(iniFile), writable_(writable) {
  setWindowTitle(QStringLiteral("ＲＣ部材"));
  auto* outer = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  outer->addWidget(PageControl1);
  // The order of this table is the tab order, and PageNo stores it as a number: 0 is the settings
  // page, 1 the beam, 2 the column, 3 the pile and 4 the rebar page. Reordering the entries would
  // make a stored PageNo open another page, and a sixth page would need the limit of 4 in
  // FormCreate and LoadKListSettings raised.
  const std::pair<const char16_t*, void (TFRcbuzai1::*)(QWidget*)> pages[] = {
      {u"設定", &TFRcbuzai1::BuildSettingsPage}, {u"梁断面", &TFRcbuzai1::BuildBeamPage},
      {u"柱断面", &TFRcbuzai1::BuildColumnPage}, {u"杭断面", &TFRcbuzai1::BuildPilePage},
      {u"鉄筋", &TFRcbuzai1::BuildRebarPage}};
  for (const auto& [caption, build] : pages) {
    auto* page = new QWidget(PageControl1);
    (this->*build)(page);
    PageControl1->addTab(page, QString::fromUtf16(caption));
  }

  connect(SpeedButton6, &QPushButton::clicked, this, &TFRcbuzai1::SpeedButton6Click);
  connect(SpeedButton8, &QPushButton::clicked, this, &TFRcbuzai1::SpeedButton8Click);
  connect(SpeedButton10, &QPushButton::clicked, this, &TFRcbuzai1::SpeedButton10Click);
  connect(SpeedButton12, &QPushButton::clicked, this, &TFRcbuzai1::SpeedButton12Click);
  for (QPushButton* cancel : {SpeedButton7, SpeedButton9, SpeedButton11, SpeedButton13})
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(SpeedButton14, &QToolButton::clicked, this, &TFRcbuzai1::SpeedButton14Click);
  connect(SpeedButton15, &QToolButton::clicked, this, &TFRcbuzai1::SpeedButton15Click);
  // Clears both bar rows of the centre and right positions. With the centre top count at 0 the
  // beam's OK sets HHariType to 1, so just the left position is used.
  connect(SpeedButton16, &QToolButton::clicked, this, [this] {
    for (TSaEdit* e : {SaEdit5, SaEdit6, SaEdit7, SaEdit8, SaEdit27, SaEdit28, SaEdit30, SaEdit31})
      e->setText(QStringLiteral("0"));
  });
  // Clears the right position alone, which limits the beam to two positions as long as the centre
  // top count is not 0.
  connect(SpeedButton17, &QToolButton::clicked, this, [this] {
    for (TSaEdit* e : {SaEdit7, SaEdit8, SaEdit28, SaEdit31}) e->setText(QStringLiteral("0"));
  });
  // Zeroes the second position's X and Y counts, which makes the column's OK take HHariType 1. The
  // first position's label then changes to the one for the whole length, as there is no longer a
  // head and foot to tell apart.
  connect(SpeedButton18, &QToolButton::clicked, this, [this] {
    SaEdit15->setText(QStringLiteral("0"));
    SaEdit14->setText(QStringLiteral("0"));
    ComboBox10->setEditText(QStringLiteral("全域"));
  });
  // The pile's counterpart: a second count of 0 leads to HHariType 1 at OK, and the first label
  // becomes the one for the whole length.
  connect(SpeedButton19, &QToolButton::clicked, this, [this] {
    SaEdit21->setText(QStringLiteral("0"));
    ComboBox17->setEditText(QStringLiteral("全域"));
  });
  // The clicked signal comes from the user's action and not from setChecked, so the updates made
  // by MirrorCheck do not call it again.
  for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3})
    connect(box, &QCheckBox::clicked, this, [this](bool on) { MirrorCheck(on); });
  // A tool button emits clicked for the left mouse button alone. The event filter sees the press
  // itself, which lets the right button step the mark the other way.
  for (QToolButton* b : {SpeedButton3, SpeedButton4, SpeedButton5}) b->installEventFilter(this);
  connect(Button3, &QPushButton::clicked, this, &TFRcbuzai1::Button3Click);

  FormCreate(pens);
  // Keys reach the form before its controls: Enter moves the focus.
  EnterKeyFilter::Install(this);
}

void TFRcbuzai1::BuildSettingsPage(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  auto* inner = new QTabWidget(page);
  v->addWidget(inner);

  auto* fit = new QWidget(inner);
  auto* fv = new QVBoxLayout(fit);
  auto* hooks = new QGroupBox(QStringLiteral("フック種類"), fit);
  RadioGroup2 = NewRadioGroup(this, hooks,
                              {QStringLiteral("片隅フック（フック後曲げ）"), QStringLiteral("片隅フック（フック先曲げ）"),
                               QStringLiteral("Ｕ字、交互フック（フック後曲げ）"),
                               QStringLiteral("Ｕ字、交互フック（フック先曲げ）")});
  fv->addWidget(hooks);
  auto* margin = new QHBoxLayout;
  margin->addWidget(new QLabel(QStringLiteral("主筋本数算定幅の余力値"), fit));
  SaEdit25 = NumberBox(fit);
  margin->addWidget(SaEdit25);
  margin->addWidget(new QLabel(QStringLiteral("mm"), fit));
  margin->addStretch(1);
  fv->addLayout(margin);
  fv->addWidget(new QLabel(QStringLiteral("*かぶり厚は出力内のかぶり厚を採用　"), fit));
  fv->addWidget(new QLabel(QStringLiteral("余力値を指定すると１列に並ぶ主筋本数が減ります"), fit));
  Button3 = new QPushButton(QStringLiteral("主筋本数算定表を開く"), fit);
  Button3->setAutoDefault(false);
  Button3->setVisible(false);
  fv->addWidget(Button3);
  fv->addStretch(1);
  inner->addTab(fit, QStringLiteral("主筋本数計算設定"));

  auto* out = new QWidget(inner);
  auto* g = new QGridLayout(out);
  int row = 0;
  // Adds one captioned size row and hands the new box back through the pointer reference, so the
  // member itself is set. The row counter is captured by reference and moves on in the last
  // addWidget, which makes the order of the calls the order on the page.
  const auto sized = [&](const char16_t* caption, TSaEdit*& box) {
    g->addWidget(new QLabel(QString::fromUtf16(caption), out), row, 0);
    box = NumberBox(out);
    g->addWidget(box, row, 1);
    g->addWidget(new QLabel(QStringLiteral("mm"), out), row++, 2);
  };
  sized(u"梁柱かぶり厚", SaEdit17);
  sized(u"杭かぶり厚", SaEdit20);
  sized(u"主筋直径(D10以外)", SaEdit22);
  sized(u"D10直径", SaEdit24);
  g->addWidget(new QLabel(QStringLiteral("線色"), out), row, 1);
  g->addWidget(new QLabel(QStringLiteral("線種"), out), row++, 2);
  // The order main bars, stirrups, ties, dividing line is also the index into MColorBoxes and
  // LineBoxes. The arrays of colours and types in FormCreate and CommonSettings follow the same
  // order, so a change here must be made there too, or the pens swap roles.
  const char16_t* penRows[4] = {u"主筋・腹筋", u"ｽﾀ-ﾗｯﾌﾟ・ﾌ-ﾌﾟ", u"幅ﾞ止め筋", u"区切り線"};
  for (size_t i = 0; i < 4; ++i) {
    g->addWidget(new QLabel(QString::fromUtf16(penRows[i]), out), row, 0);
    MColorBoxes[i] = new TMColorBox(out);
    LineBoxes[i] = new TLineBox(out);
    g->addWidget(MColorBoxes[i], row, 1);
    g->addWidget(LineBoxes[i], row++, 2);
  }
  // These rows use an editable list because the bar texts are stored as free text: a size and
  // pitch outside kTieTexts can be typed and comes back at the next opening.
  const auto barText = [&](const char16_t* caption, QComboBox*& box) {
    g->addWidget(new QLabel(QString::fromUtf16(caption), out), row, 0);
    box = FreeList(out, kTieTexts);
    g->addWidget(box, row++, 1, 1, 2);
  };
  barText(u"幅止め筋", ComboBox20);
  barText(u"柱ﾀﾞｲﾔﾌ-ﾌﾟ", ComboBox21);
  barText(u"杭ﾀﾞｲﾔﾌ-ﾌﾟ", ComboBox23);
  g->addWidget(new QLabel(QStringLiteral("文字ＮＯ"), out), row, 0);
  ComboBox24 = new QComboBox(out);
  // Widens the drop-down list independently of the box, as each entry is a long line with number,
  // width, height and spacing.
  ComboBox24->view()->setMinimumWidth(200);
  g->addWidget(ComboBox24, row++, 1, 1, 2);
  auto* hara = new QGroupBox(QStringLiteral("腹筋・幅止め筋（ﾀﾞｲﾔﾌｰﾌﾟ）の出力設定"), out);
  RadioGroup3 = NewRadioGroup(this, hara,
                              {QStringLiteral("全て出力"), QStringLiteral("腹筋・幅止め筋（ﾀﾞｲﾔﾌｰﾌﾟ）は出力しない"),
                               QStringLiteral("幅止め筋（ﾀﾞｲﾔﾌｰﾌﾟ）は出力しない")});
  g->addWidget(hara, row++, 0, 1, 3);
  inner->addTab(out, QStringLiteral("出力設定"));
  // Opens on the output settings, the second of the two inner tabs.
  inner->setCurrentIndex(1);
}

// The OK and cancel row of a page.
static void OkRow(QWidget* page, QGridLayout* g, int row, QPushButton*& ok, QPushButton*& cancel) {
  // The buttons come back through pointer references, so each page fills its own pair of members,
  // which the constructor then connects. The row spans six columns to match the widest page grid.
  auto* h = new QHBoxLayout;
  h->addStretch(1);
  ok = new QPushButton(QStringLiteral("OK"), page);
  cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), page);
  // In a QDialog push buttons are auto-default and Enter would press one. Switching that off on
  // both leaves Enter free to move the focus through EnterKeyFilter.
  ok->setAutoDefault(false);
  cancel->setAutoDefault(false);
  h->addWidget(ok);
  h->addWidget(cancel);
  g->addLayout(h, row, 0, 1, 6);
}

void TFRcbuzai1::BuildBeamPage(QWidget* page) {
  auto* g = new QGridLayout(page);
  g->addWidget(new QLabel(QStringLiteral("符号"), page), 0, 0);
  SaEdit9 = new TSaEdit(page);
  g->addWidget(SaEdit9, 0, 1);
  SpeedButton3 = ToolButton(page, QStringLiteral("増減"));
  g->addWidget(SpeedButton3, 0, 2);
  g->addWidget(new QLabel(QStringLiteral("断面ＢＸＤ"), page), 1, 0);
  SaEdit1 = NumberBox(page);
  SaEdit2 = NumberBox(page);
  g->addWidget(SaEdit1, 1, 1);
  g->addWidget(SaEdit2, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("mm"), page), 1, 3);
  g->addWidget(new QLabel(QStringLiteral("主筋径"), page), 2, 0);
  ComboBox1 = FixedList(page, kMainBars);
  g->addWidget(ComboBox1, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("ＳＴ径"), page), 3, 0);
  ComboBox2 = FixedList(page, kStirrups);
  g->addWidget(ComboBox2, 3, 1);
  g->addWidget(new QLabel(QStringLiteral("ー＠"), page), 3, 2);
  ComboBox6 = FreeList(page, {"250", "200", "175", "150", "100"});
  ComboBox6->setCompleter(nullptr);  // a pitch typed as 10 stays 10, not the item 100
  g->addWidget(ComboBox6, 3, 3);
  g->addWidget(new QLabel(QStringLiteral("ST本数"), page), 3, 4);
  ComboBox7 = FixedList(page, kLegs);
  g->addWidget(ComboBox7, 3, 5);
  g->addWidget(new QLabel(QStringLiteral("腹筋径"), page), 4, 0);
  ComboBox22 = FixedList(page, kWebBars);
  g->addWidget(ComboBox22, 4, 1);
  g->addWidget(new QLabel(QStringLiteral("腹筋本数"), page), 4, 2);
  QStringList web{QStringLiteral("自動")};
  // Item 0 is the automatic choice, followed by the even counts 0 to 24, so index 3 means 4 bars
  // and index 13 means 24. The settings file stores this index and not the count; changing the
  // list shifts the meaning of stored values.
  for (int n = 0; n <= 24; n += 2) web.append(QString::number(n));
  ComboBox27 = FixedList(page, web);
  g->addWidget(ComboBox27, 4, 3);
  g->addWidget(new QLabel(QStringLiteral("主筋の振分け"), page), 5, 0);
  // The exclusive group keeps one of the two mode buttons down, so testing SpeedButton14 alone is
  // enough to know the mode.
  auto* modes = ExclusiveGroup(this);
  SpeedButton14 = ToolButton(page, QStringLiteral("自動"), true);
  SpeedButton15 = ToolButton(page, QStringLiteral("手動"), true);
  modes->addButton(SpeedButton14);
  modes->addButton(SpeedButton15);
  SpeedButton14->setChecked(true);
  g->addWidget(SpeedButton14, 5, 1);
  g->addWidget(SpeedButton15, 5, 2);
  g->addWidget(new QLabel(QStringLiteral("位置"), page), 6, 0);
  ComboBox3 = FreeList(page, {"全域", "端部", "左端", "外端", "内端", "通り端部"});
  ComboBox4 = FreeList(page, {"中央"});
  ComboBox5 = FreeList(page, {"右端", "外端", "内端", "通り端部"});
  g->addWidget(ComboBox3, 6, 1);
  g->addWidget(ComboBox4, 6, 2);
  g->addWidget(ComboBox5, 6, 3);
  g->addWidget(new QLabel(QStringLiteral("上ﾊﾞ筋"), page), 7, 0);
  g->addWidget(new QLabel(QStringLiteral("下ﾊﾞ筋"), page), 9, 0);
  // Rows are top first, top second, bottom first and bottom second; columns are left, centre and
  // right. The table holds addresses of the members so that the loop can create the boxes and set
  // the pointers at once. The second and fourth rows are the ones that automatic mode hides.
  TSaEdit** boxes[4][3] = {{&SaEdit3, &SaEdit5, &SaEdit7},
                           {&SaEdit26, &SaEdit27, &SaEdit28},
                           {&SaEdit4, &SaEdit6, &SaEdit8},
                           {&SaEdit29, &SaEdit30, &SaEdit31}};
  for (int r = 0; r < 4; ++r)
    for (int p = 0; p < 3; ++p) {
      *boxes[r][p] = NumberBox(page);
      // Grid row 7 + r and column 1 + p put each count under its position label: the centre's
      // bottom second row, r = 3 and p = 1, lands in row 10, column 2.
      g->addWidget(*boxes[r][p], 7 + r, 1 + p);
    }
  SpeedButton16 = ToolButton(page, QStringLiteral("ｸﾘｱｰ"));
  SpeedButton17 = ToolButton(page, QStringLiteral("ｸﾘｱｰ"));
  g->addWidget(SpeedButton16, 11, 2);
  g->addWidget(SpeedButton17, 11, 3);
  CheckBox1 = new QCheckBox(QStringLiteral("配筋図のみ出力"), page);
  g->addWidget(CheckBox1, 12, 1, 1, 3);
  OkRow(page, g, 13, SpeedButton6, SpeedButton7);
}

void TFRcbuzai1::BuildColumnPage(QWidget* page) {
  auto* g = new QGridLayout(page);
  g->addWidget(new QLabel(QStringLiteral("符号"), page), 0, 0);
  SaEdit18 = new TSaEdit(page);
  g->addWidget(SaEdit18, 0, 1);
  SpeedButton4 = ToolButton(page, QStringLiteral("増減"));
  g->addWidget(SpeedButton4, 0, 2);
  g->addWidget(new QLabel(QStringLiteral("Ｂ"), page), 1, 0);
  SaEdit10 = NumberBox(page);
  g->addWidget(SaEdit10, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Ｄ"), page), 1, 2);
  SaEdit11 = NumberBox(page);
  g->addWidget(SaEdit11, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("主筋径"), page), 2, 0);
  ComboBox8 = FixedList(page, kMainBars);
  g->addWidget(ComboBox8, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("ﾌ-ﾌﾟ径"), page), 3, 0);
  ComboBox9 = FixedList(page, kStirrups);
  g->addWidget(ComboBox9, 3, 1);
  g->addWidget(new QLabel(QStringLiteral("ー＠"), page), 3, 2);
  ComboBox13 = FreeList(page, {"100", "150", "90", "80"});
  g->addWidget(ComboBox13, 3, 3);
  g->addWidget(new QLabel(QStringLiteral("ﾌ-ﾌﾟ本数"), page), 4, 0);
  g->addWidget(new QLabel(QStringLiteral("Ｘ方向"), page), 4, 1);
  // The X legs go to HSTHon2 and the Y legs to HSTHon, both here at opening and at the column's
  // OK. HSTHon is also the beam's leg count, so a beam's legs reappear in the Y box.
  ComboBox14 = FixedList(page, kLegs);
  g->addWidget(ComboBox14, 4, 2);
  g->addWidget(new QLabel(QStringLiteral("Ｙ方向"), page), 4, 3);
  ComboBox12 = FixedList(page, kLegs);
  g->addWidget(ComboBox12, 4, 4);
  g->addWidget(new QLabel(QStringLiteral("位置"), page), 5, 0);
  ComboBox10 = FreeList(page, {"全域", "柱頭"});
  ComboBox11 = FreeList(page, {"柱脚"});
  g->addWidget(ComboBox10, 5, 1);
  g->addWidget(ComboBox11, 5, 2);
  g->addWidget(new QLabel(QStringLiteral("Ｘ方向主筋本数"), page), 6, 0);
  g->addWidget(new QLabel(QStringLiteral("Ｙ方向主筋本数"), page), 7, 0);
  // SaEdit13 and SaEdit12 are the X and Y counts of the first position, SaEdit15 and SaEdit14
  // those of the second. The grid columns line up with the two position labels above.
  SaEdit13 = NumberBox(page);
  SaEdit15 = NumberBox(page);
  SaEdit12 = NumberBox(page);
  SaEdit14 = NumberBox(page);
  g->addWidget(SaEdit13, 6, 1);
  g->addWidget(SaEdit15, 6, 2);
  g->addWidget(SaEdit12, 7, 1);
  g->addWidget(SaEdit14, 7, 2);
  SpeedButton18 = ToolButton(page, QStringLiteral("ｸﾘｱｰ"));
  g->addWidget(SpeedButton18, 8, 2);
  CheckBox2 = new QCheckBox(QStringLiteral("配筋図のみ出力"), page);
  g->addWidget(CheckBox2, 9, 1, 1, 3);
  OkRow(page, g, 10, SpeedButton8, SpeedButton9);
}

void TFRcbuzai1::BuildPilePage(QWidget* page) {
  auto* g = new QGridLayout(page);
  g->addWidget(new QLabel(QStringLiteral("符号"), page), 0, 0);
  SaEdit23 = new TSaEdit(page);
  g->addWidget(SaEdit23, 0, 1);
  SpeedButton5 = ToolButton(page, QStringLiteral("増減"));
  g->addWidget(SpeedButton5, 0, 2);
  g->addWidget(new QLabel(QStringLiteral("断面直径"), page), 1, 0);
  SaEdit16 = NumberBox(page);
  g->addWidget(SaEdit16, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("mm"), page), 1, 2);
  g->addWidget(new QLabel(QStringLiteral("主筋径"), page), 2, 0);
  ComboBox15 = FixedList(page, kMainBars);
  g->addWidget(ComboBox15, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("位置"), page), 3, 0);
  ComboBox17 = FreeList(page, {"全域", "杭頭"});
  ComboBox18 = FreeList(page, {"杭脚"});
  g->addWidget(ComboBox17, 3, 1);
  g->addWidget(ComboBox18, 3, 2);
  g->addWidget(new QLabel(QStringLiteral("主筋本数"), page), 4, 0);
  SaEdit19 = NumberBox(page);
  SaEdit21 = NumberBox(page);
  g->addWidget(SaEdit19, 4, 1);
  g->addWidget(SaEdit21, 4, 2);
  const QStringList pitches{"100", "150", "300", "90", "80"};
  g->addWidget(new QLabel(QStringLiteral("ﾌ-ﾌﾟ径"), page), 5, 0);
  // Each position of a pile has a hoop size and pitch of its own: the first pair goes to HStTekin
  // and HStpitch, the second to HStTekin2 and HStpitch2.
  ComboBox16 = FixedList(page, kPileHoops);
  ComboBox25 = FixedList(page, kPileHoops);
  g->addWidget(ComboBox16, 5, 1);
  g->addWidget(ComboBox25, 5, 2);
  g->addWidget(new QLabel(QStringLiteral("ﾋﾟｯﾁ"), page), 6, 0);
  ComboBox19 = FreeList(page, pitches);
  ComboBox26 = FreeList(page, pitches);
  g->addWidget(ComboBox19, 6, 1);
  g->addWidget(ComboBox26, 6, 2);
  SpeedButton19 = ToolButton(page, QStringLiteral("ｸﾘｱｰ"));
  g->addWidget(SpeedButton19, 7, 2);
  CheckBox3 = new QCheckBox(QStringLiteral("配筋図のみ出力"), page);
  g->addWidget(CheckBox3, 8, 1, 1, 3);
  OkRow(page, g, 9, SpeedButton10, SpeedButton11);
}

void TFRcbuzai1::BuildRebarPage(QWidget* page) {
  auto* g = new QGridLayout(page);
  auto* box = new QGroupBox(QStringLiteral("鉄筋"), page);
  // The radio buttons follow the order of kRebars, and FormCreate checks one by its index in that
  // list. The button's caption is what the OK stores.
  RadioGroup1 = NewRadioGroup(this, box, kRebars);
  g->addWidget(box, 0, 0, 1, 6);
  OkRow(page, g, 1, SpeedButton12, SpeedButton13);
}

// ---- Opening.

void TFRcbuzai1::FormCreate(std::span<const uint32_t> pens) {
  // Starts without a chosen member; an OK handler sets this to true.
  Sentaku_Han = false;
  for (TMColorBox* c : MColorBoxes) c->irocopy(pens);
  // Must come before the controls are filled: it brings the file's values into the settings
  // records read below and also sets the beam's mode button and web bar choice directly.
  LoadKListSettings();
  // The beam, column and pile pages are filled from this one record, so the values of the last OK
  // appear on all three. A width of 600 shows as the beam's B, the column's B and the pile's
  // diameter.
  const RFirstData3Rec& m = settings().RFirstData3;
  SaEdit9->setText(m.HFugo);
  Show(SaEdit1, m.H_B);
  Show(SaEdit2, m.H_D);
  SetList(ComboBox1, m.HSyukin);
  SetList(ComboBox2, m.HStTekin);
  SetList(ComboBox6, QString::number(m.HStpitch));
  SetList(ComboBox7, QString::number(m.HSTHon));
  SetList(ComboBox22, m.HHaraTekin);
  SetList(ComboBox3, m.HichiL);
  SetList(ComboBox4, m.HichiC);
  SetList(ComboBox5, m.HichiR);
  // Calls the handler of the mode chosen while loading, because setChecked does not emit clicked.
  // Without this the count boxes would stay empty and the second rows would keep the wrong
  // visibility.
  if (SpeedButton14->isChecked()) SpeedButton14Click();
  else SpeedButton15Click();
  SetList(ComboBox20, m.HHabatome);
  SetList(ComboBox21, m.HDaiyaHoop);
  SetList(ComboBox23, m.KDaiyaHoop);
  // indexOf returns -1 for a size that is not listed; max turns that into 0, so D10 is checked.
  CheckRadio(RadioGroup1, std::max<int>(0, int(kRebars.indexOf(m.HSyukin))));
  MirrorCheck(m.HDanmennomi);
  const RcSectionSettingsRec& s = settings().rcSection;
  CheckRadio(RadioGroup2, s.HookTyp);
  Show(SaEdit25, s.Yoryoku);
  Show(SaEdit17, s.Kaburi);
  Show(SaEdit20, s.KuiKaburi);
  Show(SaEdit22, s.SyukinKei);
  Show(SaEdit24, s.D10Kei);
  const uint8_t cols[4] = {s.SyukinCol, s.StCol, s.HabatomeCol, s.KugiriCol};
  const uint8_t typs[4] = {s.SyukinTyp, s.StTyp, s.HabatomeTyp, s.KugiriTyp};
  for (size_t i = 0; i < 4; ++i) {
    // The records count colours 1..10 and line types 1..9, the lists count from 0. Clamping first
    // keeps a stray record value inside the list: 0 gives index 0, 5 gives 4 and 200 gives 9 for a
    // colour.
    MColorBoxes[i]->setCurrentIndex(std::clamp(int(cols[i]), 1, 10) - 1);
    LineBoxes[i]->setCurrentIndex(std::clamp(int(typs[i]), 1, 9) - 1);
  }
  // Column page.
  SaEdit18->setText(m.HFugo);
  Show(SaEdit10, m.H_B);
  Show(SaEdit11, m.H_D);
  SetList(ComboBox8, m.HSyukin);
  SetList(ComboBox9, m.HStTekin);
  SetList(ComboBox13, QString::number(m.HStpitch));
  SetList(ComboBox14, QString::number(m.HSTHon2));
  SetList(ComboBox12, QString::number(m.HSTHon));
  SetList(ComboBox10, m.HichiL);
  SetList(ComboBox11, m.HichiC);
  // For a column the "ue" fields carry X counts and the "sita" fields Y counts, with L1 as first
  // and C1 as second position. The column's OK writes them in the same way.
  Show(SaEdit13, m.HuekinHonL1);
  Show(SaEdit12, m.HSitakinHonL1);
  Show(SaEdit15, m.HuekinHonC1);
  Show(SaEdit14, m.HSitakinHonC1);
  // Pile page.
  SaEdit23->setText(m.HFugo);
  Show(SaEdit16, m.H_B);
  SetList(ComboBox15, m.HSyukin);
  SetList(ComboBox17, m.HichiL);
  SetList(ComboBox18, m.HichiC);
  // A pile keeps both counts in the L1 pair: the first position in HuekinHonL1 and the second in
  // HSitakinHonL1, unlike the column, whose second position is in C1.
  Show(SaEdit19, m.HuekinHonL1);
  Show(SaEdit21, m.HSitakinHonL1);
  SetList(ComboBox16, m.HStTekin);
  SetList(ComboBox19, QString::number(m.HStpitch));
  SetList(ComboBox25, m.HStTekin2);
  SetList(ComboBox26, QString::number(m.HStpitch2));
  // A page number above 4 has no tab, so the beam page opens instead.
  PageControl1->setCurrentIndex(s.PageNo <= 4 ? s.PageNo : 1);
  // The list must be filled before its selection is set, since clearing it drops the current
  // index.
  FillTextStyleList();
  // MoziNo counts from 1 and the list from 0, so style 7 selects index 6. A number outside 1..50
  // selects index 1, which is style 2, the same default the file key has.
  ComboBox24->setCurrentIndex(s.MoziNo >= 1 && s.MoziNo <= 50 ? s.MoziNo - 1 : 1);
  CheckRadio(RadioGroup3, settings().rcList.Rcwaku_typ);
}

void TFRcbuzai1::FillTextStyleList() {
  ComboBox24->clear();
  // The array starts zeroed and takes at most 61 styles, so a shorter span leaves blank entries at
  // the end and a longer one is cut off, without reading or writing past either side.
  std::array<Rmoziretu2, 61> styles{};
  std::copy_n(styles_.begin(), std::min<size_t>(styles_.size(), styles.size()), styles.begin());
  ComboBox24->addItems(TextStyleItems(styles, 50, QStringLiteral("%-4dW=%1.1f  H=%1.1f  間隔=%1.1f mm")));
}

void TFRcbuzai1::LoadKListSettings() {
  // Without a writable settings file the records keep what the program already holds, and the mode
  // buttons and web bar choice keep the state the page builder gave them.
  if (!writable_ || iniFile_.isEmpty()) return;
  const MemIniFile ini(iniFile_);
  RFirstData3Rec& m = settings().RFirstData3;
  m.HHabatome = ini.ReadString(kPitch, QStringLiteral("RCpitch1"), QStringLiteral("D10-@1000"));
  m.HDaiyaHoop = ini.ReadString(kPitch, QStringLiteral("RCpitch2"), QStringLiteral("D10-@600"));
  m.KDaiyaHoop = ini.ReadString(kPitch, QStringLiteral("RCpitch3"), QStringLiteral("D13-@1000"));
  // The file comes from outside: every value outside its range takes the key's default.
  RcSectionSettingsRec& s = settings().rcSection;
  s.Kaburi = uint16_t(KeyIn(ini, kSen, QStringLiteral("RCH1"), 40, 0, 65535));
  s.KuiKaburi = uint16_t(KeyIn(ini, kSen, QStringLiteral("RCH2"), 100, 0, 65535));
  s.SyukinKei = uint16_t(KeyIn(ini, kSen, QStringLiteral("RCH3"), 30, 0, 65535));
  s.D10Kei = uint16_t(KeyIn(ini, kSen, QStringLiteral("RCH4"), 12, 0, 65535));
  // Colour and type alternate, so pair i sits at 2i and 2i + 1: the third pair, RCCol3 and RCTYP3,
  // fills indexes 4 and 5, the tie bar's pen. SaveKListSettings lays its array out the same way,
  // and the two must stay alike.
  uint8_t* pens[8] = {&s.SyukinCol, &s.SyukinTyp, &s.StCol, &s.StTyp, &s.HabatomeCol, &s.HabatomeTyp,
                      &s.KugiriCol, &s.KugiriTyp};
  for (int i = 0; i < 4; ++i) {
    *pens[2 * i] = uint8_t(KeyIn(ini, kSen, QStringLiteral("RCCol%1").arg(i + 1), 1, 1, 10));
    *pens[2 * i + 1] = uint8_t(KeyIn(ini, kSen, QStringLiteral("RCTYP%1").arg(i + 1), 1, 1, 9));
  }
  s.HookTyp = uint8_t(KeyIn(ini, kKeiz, QStringLiteral("RCKeiz1"), 0, 0, 3));
  s.Yoryoku = uint16_t(KeyIn(ini, kKeiz, QStringLiteral("RCKeiz2"), 0, 0, 65535));
  s.PageNo = uint8_t(KeyIn(ini, kKeiz, QStringLiteral("RCKeiz3"), 1, 0, 4));
  s.MoziNo = uint8_t(KeyIn(ini, kKeiz, QStringLiteral("RCKeiz4"), 2, 1, 50));
  RcListSettingsRec& list = settings().rcList;
  list.RcMozino = uint8_t(KeyIn(ini, kKeiz, QStringLiteral("RCKeiz5"), 3, 1, 60));
  list.Rclistw = uint16_t(KeyIn(ini, kKeiz, QStringLiteral("RCKeiz6"), 36, 0, 65535));
  // The mode as built, automatic, serves as the default for a missing key. Setting one button
  // releases the other through the exclusive group; the count boxes follow later, when FormCreate
  // calls that mode's handler.
  const bool automatic = ini.ReadBool(kKeiz, QStringLiteral("RCharizido"), SpeedButton14->isChecked());
  (automatic ? SpeedButton14 : SpeedButton15)->setChecked(true);
  // The upper limit comes from the list itself, so a stored index beyond its end goes back to 0,
  // the automatic choice.
  ComboBox27->setCurrentIndex(KeyIn(ini, kKeiz, QStringLiteral("RCHaraHonichi"), 0, 0, ComboBox27->count() - 1));
}

// Copies the three remembered records into the placing command's settings. The records are
// replaced as a whole, so it has to run before any single field is filled in. RememberInSettings
// is the same copy in the other direction.
void HandOverRcSettings(FigureSettings& placing) {
  placing.rcMember = settings().RFirstData3;
  placing.rcSection = settings().rcSection;
  placing.rcList = settings().rcList;
}

// Takes the finished records back into the program settings, from which the next opening fills its
// pages. SaveKListSettings reads the settings and not placing_, so an OK calls this one first.
void TFRcbuzai1::RememberInSettings() {
  settings().RFirstData3 = placing_.rcMember;
  settings().rcSection = placing_.rcSection;
  settings().rcList = placing_.rcList;
}

void TFRcbuzai1::SaveKListSettings() {
  if (!writable_ || iniFile_.isEmpty()) return;
  MemIniFile ini(iniFile_);
  // Stops before any key is written when the file could not be loaded; going on to UpdateFile
  // could replace its contents with just the keys written here.
  if (ini.LoadFailed()) return;
  const RFirstData3Rec& m = settings().RFirstData3;
  ini.WriteString(kPitch, QStringLiteral("RCpitch1"), m.HHabatome);
  ini.WriteString(kPitch, QStringLiteral("RCpitch2"), m.HDaiyaHoop);
  ini.WriteString(kPitch, QStringLiteral("RCpitch3"), m.KDaiyaHoop);
  const RcSectionSettingsRec& s = settings().rcSection;
  ini.WriteInteger(kSen, QStringLiteral("RCH1"), s.Kaburi);
  ini.WriteInteger(kSen, QStringLiteral("RCH2"), s.KuiKaburi);
  ini.WriteInteger(kSen, QStringLiteral("RCH3"), s.SyukinKei);
  ini.WriteInteger(kSen, QStringLiteral("RCH4"), s.D10Kei);
  const uint8_t pens[8] = {s.SyukinCol, s.SyukinTyp, s.StCol, s.StTyp, s.HabatomeCol, s.HabatomeTyp,
                           s.KugiriCol, s.KugiriTyp};
  for (int i = 0; i < 4; ++i) {
    ini.WriteInteger(kSen, QStringLiteral("RCCol%1").arg(i + 1), pens[2 * i]);
    ini.WriteInteger(kSen, QStringLiteral("RCTYP%1").arg(i + 1), pens[2 * i + 1]);
  }
  ini.WriteInteger(kKeiz, QStringLiteral("RCKeiz1"), s.HookTyp);
  ini.WriteInteger(kKeiz, QStringLiteral("RCKeiz2"), s.Yoryoku);
  ini.WriteInteger(kKeiz, QStringLiteral("RCKeiz3"), s.PageNo);
  ini.WriteInteger(kKeiz, QStringLiteral("RCKeiz4"), s.MoziNo);
  ini.WriteInteger(kKeiz, QStringLiteral("RCKeiz5"), settings().rcList.RcMozino);
  ini.WriteInteger(kKeiz, QStringLiteral("RCKeiz6"), settings().rcList.Rclistw);
  // The mode and the web bar choice are taken from the controls. The record holds just the
  // resulting bar count, from which it cannot be told whether that count was automatic.
  ini.WriteBool(kKeiz, QStringLiteral("RCharizido"), SpeedButton14->isChecked());
  ini.WriteInteger(kKeiz, QStringLiteral("RCHaraHonichi"), std::max(0, ComboBox27->currentIndex()));
  ini.UpdateFile();
}

// ---- Controls.

void TFRcbuzai1::SpeedButton14Click() {
  SpeedButton14->setChecked(true);
  const RFirstData3Rec& m = settings().RFirstData3;
  Show(SaEdit3, m.HuekinHonL1 + m.HuekinHonL2);
  Show(SaEdit4, m.HSitakinHonL1 + m.HSitakinHonL2);
  Show(SaEdit5, m.HuekinHonC1 + m.HuekinHonC2);
  Show(SaEdit6, m.HSitakinHonC1 + m.HSitakinHonC2);
  Show(SaEdit7, m.HuekinHonR1 + m.HuekinHonR2);
  Show(SaEdit8, m.HSitakinHonR1 + m.HSitakinHonR2);
  for (TSaEdit* e : {SaEdit26, SaEdit27, SaEdit28, SaEdit29, SaEdit30, SaEdit31}) e->setVisible(false);
}

// Manual mode shows the stored rows one by one, so a remembered 4 and 2 appear as 4 above 2. As in
// the automatic mode the numbers come from the settings and replace what was typed. Setting the
// button matters when the call comes from code and not from a click.
void TFRcbuzai1::SpeedButton15Click() {
  SpeedButton15->setChecked(true);
  const RFirstData3Rec& m = settings().RFirstData3;
  Show(SaEdit3, m.HuekinHonL1);
  Show(SaEdit4, m.HSitakinHonL1);
  Show(SaEdit5, m.HuekinHonC1);
  Show(SaEdit6, m.HSitakinHonC1);
  Show(SaEdit7, m.HuekinHonR1);
  Show(SaEdit8, m.HSitakinHonR1);
  Show(SaEdit26, m.HuekinHonL2);
  Show(SaEdit27, m.HuekinHonC2);
  Show(SaEdit28, m.HuekinHonR2);
  Show(SaEdit29, m.HSitakinHonL2);
  Show(SaEdit30, m.HSitakinHonC2);
  Show(SaEdit31, m.HSitakinHonR2);
  for (TSaEdit* e : {SaEdit26, SaEdit27, SaEdit28, SaEdit29, SaEdit30, SaEdit31}) e->setVisible(true);
}

void TFRcbuzai1::MirrorCheck(bool on) {
  for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3}) {
    // Blocks the signals of each box while it is set, so the change made here does not travel back
    // through the boxes' connections.
    const QSignalBlocker quiet(box);
    box->setChecked(on);
  }
}

void TFRcbuzai1::StepMark(TSaEdit* box, bool up) {
  QString stepped;
  StepLastChar(box->text(), up, stepped);
  box->setText(stepped);
  // Leaves the whole mark selected, so typing replaces it straight away.
  box->selectAll();
}

void TFRcbuzai1::Button3Click() {
  TFtable1 table(this);
  // Places the table relative to the main window, a quarter of its width in and 100 pixels down: a
  // window at left 200, top 50 and 1200 wide gives 500, 150. Without a parent the dialog keeps its
  // default position.
  if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr) {
    const QRect r = main->frameGeometry();
    table.move(r.left() + r.width() / 4, r.top() + 100);
  }
  dialogs().modal(table);
}

bool TFRcbuzai1::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress) {
    const std::pair<QObject*, TSaEdit*> marks[] = {{SpeedButton3, SaEdit9}, {SpeedButton4, SaEdit18},
                                                   {SpeedButton5, SaEdit23}};
    for (const auto& [button, box] : marks)
      if (watched == button) {
        // The event type was checked above, so the cast to a mouse event holds. Other buttons,
        // such as the middle one, are passed on unhandled.
        const auto b = static_cast<QMouseEvent*>(e)->button();
        if (b != Qt::LeftButton && b != Qt::RightButton) return false;
        // Left steps the mark up, right steps it down. Returning true swallows the press, so the
        // button does not go down and no clicked follows.
        StepMark(box, b == Qt::LeftButton);
        return true;
      }
  }
  return QDialog::eventFilter(watched, e);
}

// ---- OK.

void TFRcbuzai1::CommonSettings(bool withHaraOut) {
  // The placing command's records start from what the settings remember (the file's values read at
  // the opening among them) and take what the form shows.
  HandOverRcSettings(placing_);
  RcSectionSettingsRec& s = placing_.rcSection;
  // An unreadable box takes the same default as its file key, here 40, so an emptied box and a
  // missing key lead to the same value. A typed 0 is kept.
  s.Kaburi = WordOf(NumberOr(SaEdit17->text(), 40));
  s.KuiKaburi = WordOf(NumberOr(SaEdit20->text(), 100));
  s.SyukinKei = WordOf(NumberOr(SaEdit22->text(), 30));
  s.D10Kei = WordOf(NumberOr(SaEdit24->text(), 12));
  // The inverse of the conversion in FormCreate: list index plus 1. max covers the index -1 of a
  // list without a selection, which gives 1.
  uint8_t* cols[4] = {&s.SyukinCol, &s.StCol, &s.HabatomeCol, &s.KugiriCol};
  uint8_t* typs[4] = {&s.SyukinTyp, &s.StTyp, &s.HabatomeTyp, &s.KugiriTyp};
  for (size_t i = 0; i < 4; ++i) {
    *cols[i] = uint8_t(std::max(0, MColorBoxes[i]->currentIndex()) + 1);
    *typs[i] = uint8_t(std::max(0, LineBoxes[i]->currentIndex()) + 1);
  }
  s.HookTyp = uint8_t(std::max(0, RadioGroup2->checkedId()));
  s.Yoryoku = WordOf(NumberOr(SaEdit25->text(), 0));
  // The settings page has no OK button, so this is the page whose OK was pressed, and the form
  // opens there next time.
  s.PageNo = uint8_t(PageControl1->currentIndex());
  s.MoziNo = uint8_t(ComboBox24->currentIndex() >= 0 ? ComboBox24->currentIndex() + 1 : 2);
  // The rebar page passes false, and the value just copied from the settings then stays as it was.
  if (withHaraOut) placing_.rcList.Rcwaku_typ = uint8_t(std::max(0, RadioGroup3->checkedId()));
}

// Returns true when the output goes ahead. On a No the calling OK handler returns without accept,
// so the form stays open for a correction.
bool TFRcbuzai1::AskOutputAnyway() {
  const MsgAnswer a = dialogs().message(QStringLiteral("断面幅が不足しています!　このまま出力しますか？"),
                                        MsgKind::Warning, MsgButtons::YesNo);
  if (a == MsgAnswer::No) {
    // The user declined the section: a later cancel must not place it.
    Sentaku_Han = false;
    return false;
  }
  return true;
}

// Collects the beam page into placing_, splits or copies the bar counts, remembers and saves the
// result, and closes the form. CommonSettings has to come before the field assignments, because it
// overwrites the whole member record with the remembered one.
void TFRcbuzai1::SpeedButton6Click() {
  Sentaku_Han = true;
  Haba_check = true;
  const bool automatic = SpeedButton14->isChecked();
  sunpo_.Buzaityp = FigureCode(FigureKind::RcBeamList);
  CommonSettings(true);
  RFirstData3Rec& m = placing_.rcMember;
  const RcSectionSettingsRec& s = placing_.rcSection;
  m.H_B = WordOf(NumberOr(SaEdit1->text(), 0));
  m.H_D = WordOf(NumberOr(SaEdit2->text(), 0));
  m.HFugo = SaEdit9->text();
  m.HichiL = ComboBox3->currentText();
  m.HichiC = ComboBox4->currentText();
  m.HichiR = ComboBox5->currentText();
  m.HSyukin = ComboBox1->currentText();
  m.HStTekin = ComboBox2->currentText();
  m.HStpitch = WordOf(NumberOr(ComboBox6->currentText(), 250));
  m.HSTHon = ByteOf(NumberOr(ComboBox7->currentText(), 2));
  m.HHaraTekin = ComboBox22->currentText();
  // Three cases in this order: an output setting without web bars forces 0, a number in the list
  // is taken as it is, and the automatic item, which is no number, has the count worked out from
  // the depth. H_D must be set before this point for the last case.
  if (RadioGroup3->checkedId() == 1) m.HHaraHon = 0;
  else if (const std::optional<int> n = WholeNumber(ComboBox27->currentText())) m.HHaraHon = ByteOf(*n);
  else m.HHaraHon = ByteOf(AutoWebBarCount(m.H_D));
  m.HHabatome = ComboBox20->currentText();
  m.HDaiyaHoop = ComboBox21->currentText();
  m.KDaiyaHoop = ComboBox23->currentText();
  m.HDanmennomi = CheckBox1->isChecked();
  // Counts by position 1..3: top, bottom, and the second rows of manual mode.
  const TSaEdit* tops[3] = {SaEdit3, SaEdit5, SaEdit7};
  const TSaEdit* bottoms[3] = {SaEdit4, SaEdit6, SaEdit8};
  const TSaEdit* tops2[3] = {SaEdit26, SaEdit27, SaEdit28};
  const TSaEdit* bottoms2[3] = {SaEdit29, SaEdit30, SaEdit31};
  const auto count = [](const TSaEdit* box) { return ByteOf(NumberOr(box->text(), 0)); };
  // The top counts alone decide how many positions the beam has. Left 4, centre 0, right 4 gives
  // 1, for the empty centre ends the list; 4, 3, 0 gives 2, and 4, 3, 4 gives 3. Bottom counts do
  // not matter here.
  m.HHariType = count(tops[1]) == 0 ? 1 : count(tops[2]) == 0 ? 2 : 3;
  uint8_t* fields[3][4] = {{&m.HuekinHonL1, &m.HuekinHonL2, &m.HSitakinHonL1, &m.HSitakinHonL2},
                          {&m.HuekinHonC1, &m.HuekinHonC2, &m.HSitakinHonC1, &m.HSitakinHonC2},
                          {&m.HuekinHonR1, &m.HuekinHonR2, &m.HSitakinHonR1, &m.HSitakinHonR2}};
  // Built after CommonSettings and H_B, since the fit depends on the width, cover and margin just
  // read from the form.
  const RcFitSection section{double(m.H_B), double(s.Kaburi), double(s.Yoryoku)};
  for (int p = 0; p < 3; ++p) {
    const bool used = p < m.HHariType;
    for (int face = 0; face < 2; ++face) {
      uint8_t& row1 = *fields[p][face * 2];
      uint8_t& row2 = *fields[p][face * 2 + 1];
      // Positions beyond HHariType are zeroed, even if their boxes hold numbers. The record was
      // seeded from the remembered one and could otherwise carry counts of an earlier member.
      if (!used) {
        row1 = row2 = 0;
      } else if (automatic) {
        const RcBarRows r = SplitBarRows(m.HSyukin, m.HStTekin, count(face == 0 ? tops[p] : bottoms[p]),
                                         RcMemberKind::Beam, s.HookTyp, section);
        // One face that does not fit is enough: the flag goes to false and is not set back in the
        // loop, so the question comes once for the whole beam. The split rows are stored all the
        // same, as the user may still choose to output them.
        if (!r.fits) Haba_check = false;
        row1 = ByteOf(r.row1);
        row2 = ByteOf(r.row2);
      } else {
        // Manual rows are taken as typed, without a fit check, and Haba_check stays true.
        row1 = count(face == 0 ? tops[p] : bottoms[p]);
        row2 = count(face == 0 ? tops2[p] : bottoms2[p]);
      }
    }
  }
  // Remembering and saving come before the question, so the typed values are kept even if the user
  // answers No.
  RememberInSettings();
  SaveKListSettings();
  if (automatic && !Haba_check && !AskOutputAnyway()) return;
  accept();
}

// Works like the beam's OK, but the bars stay in one row per direction and the fit is checked in
// both directions, without a manual mode that skips it.
void TFRcbuzai1::SpeedButton8Click() {
  Sentaku_Han = true;
  Haba_check = true;
  sunpo_.Buzaityp = FigureCode(FigureKind::RcColumnList);
  CommonSettings(true);
  RFirstData3Rec& m = placing_.rcMember;
  const RcSectionSettingsRec& s = placing_.rcSection;
  m.H_B = WordOf(NumberOr(SaEdit10->text(), 0));
  m.H_D = WordOf(NumberOr(SaEdit11->text(), 0));
  m.HFugo = SaEdit18->text();
  m.HichiL = ComboBox10->currentText();
  m.HichiC = ComboBox11->currentText();
  m.HichiR.clear();
  m.HSyukin = ComboBox8->currentText();
  m.HStTekin = ComboBox9->currentText();
  m.HStpitch = WordOf(NumberOr(ComboBox13->currentText(), 100));
  m.HSTHon = ByteOf(NumberOr(ComboBox12->currentText(), 2));
  m.HSTHon2 = ByteOf(NumberOr(ComboBox14->currentText(), 2));
  m.HHabatome = ComboBox20->currentText();
  m.HDaiyaHoop = ComboBox21->currentText();
  m.KDaiyaHoop = ComboBox23->currentText();
  m.HDanmennomi = CheckBox2->isChecked();
  const auto count = [](const TSaEdit* box) { return ByteOf(NumberOr(box->text(), 0)); };
  const uint8_t X1 = count(SaEdit13), Y1 = count(SaEdit12), X2 = count(SaEdit15), Y2 = count(SaEdit14);
  // The X count of the second position decides: with X2 at 0 the column has one position, and a Y2
  // that is not 0 is neither checked nor stored.
  m.HHariType = X2 == 0 ? 1 : 2;
  // The X bars lie across D, the Y bars across B; every count stays whole in the first row.
  const auto check = [&](uint8_t n, double width) {
    const RcBarRows r =
        SplitBarRows(m.HSyukin, m.HStTekin, n, RcMemberKind::Column, s.HookTyp, {width, double(s.Kaburi),
                                                                                 double(s.Yoryoku)});
    // A column has no second row to move bars to, so a split that needs one counts as not fitting,
    // even if it would do for a beam.
    if (!r.fits || r.row2 > 0) Haba_check = false;
  };
  check(X1, m.H_D);
  check(Y1, m.H_B);
  if (m.HHariType == 2) {
    check(X2, m.H_D);
    check(Y2, m.H_B);
  }
  // The record was copied from the settings and may hold a beam's right position or second rows.
  // All twelve counts are cleared first, so what follows leaves nothing of an earlier member
  // behind.
  for (uint8_t* slot : {&m.HuekinHonL1, &m.HSitakinHonL1, &m.HuekinHonC1, &m.HSitakinHonC1, &m.HuekinHonR1,
                        &m.HSitakinHonR1, &m.HuekinHonL2, &m.HSitakinHonL2, &m.HuekinHonC2, &m.HSitakinHonC2,
                        &m.HuekinHonR2, &m.HSitakinHonR2})
    *slot = 0;
  m.HuekinHonL1 = X1;
  m.HSitakinHonL1 = Y1;
  if (m.HHariType == 2) {
    m.HuekinHonC1 = X2;
    m.HSitakinHonC1 = Y2;
  }
  RememberInSettings();
  SaveKListSettings();
  if (!Haba_check && !AskOutputAnyway()) return;
  accept();
}

// The pile's OK has no fit check and so no question: it fills the record, remembers and saves it,
// and closes the form.
void TFRcbuzai1::SpeedButton10Click() {
  Sentaku_Han = true;
  sunpo_.Buzaityp = FigureCode(FigureKind::RcPileList);
  CommonSettings(true);
  RFirstData3Rec& m = placing_.rcMember;
  m.H_B = WordOf(NumberOr(SaEdit16->text(), 800));
  m.HFugo = SaEdit23->text();
  m.HichiL = ComboBox17->currentText();
  m.HichiC = ComboBox18->currentText();
  m.HSyukin = ComboBox15->currentText();
  m.HStTekin = ComboBox16->currentText();
  m.HStpitch = WordOf(NumberOr(ComboBox19->currentText(), 100));
  m.HStTekin2 = ComboBox25->currentText();
  m.HStpitch2 = WordOf(NumberOr(ComboBox26->currentText(), 100));
  m.HHabatome = ComboBox20->currentText();
  m.HDaiyaHoop = ComboBox21->currentText();
  m.KDaiyaHoop = ComboBox23->currentText();
  m.HDanmennomi = CheckBox3->isChecked();
  for (uint8_t* slot : {&m.HuekinHonL1, &m.HSitakinHonL1, &m.HuekinHonC1, &m.HSitakinHonC1, &m.HuekinHonR1,
                        &m.HSitakinHonR1, &m.HuekinHonL2, &m.HSitakinHonL2, &m.HuekinHonC2, &m.HSitakinHonC2,
                        &m.HuekinHonR2, &m.HSitakinHonR2})
    *slot = 0;
  // The second count decides between two positions and one. 12 and 8 give HHariType 2 with 12 in
  // HuekinHonL1 and 8 in HSitakinHonL1; 12 and 0 give HHariType 1 with just the 12.
  const uint8_t second = ByteOf(NumberOr(SaEdit21->text(), 0));
  if (second != 0) {
    m.HHariType = 2;
    m.HuekinHonL1 = ByteOf(NumberOr(SaEdit19->text(), 0));
    m.HSitakinHonL1 = second;
  } else {
    m.HHariType = 1;
    const uint8_t first = ByteOf(NumberOr(SaEdit19->text(), 0));
    // A pile with a single position gets at least one usable count: an empty box or a 0 becomes 4
    // bars.
    m.HuekinHonL1 = first != 0 ? first : 4;
  }
  RememberInSettings();
  SaveKListSettings();
  accept();
}

// Takes just the bar size from its page. The rest of the member record stays as remembered,
// because CommonSettings has copied it from the settings, so the next beam or column opens with
// its former values.
void TFRcbuzai1::SpeedButton12Click() {
  Sentaku_Han = true;
  QAbstractButton* chosen = RadioGroup1->checkedButton();
  sunpo_.Buzaityp = FigureCode(FigureKind::RebarMark);
  CommonSettings(false);
  // checkedButton is null when no button is checked; the first size, D10, then stands in.
  placing_.rcMember.HSyukin = chosen ? chosen->text() : kRebars.front();
  RememberInSettings();
  SaveKListSettings();
  accept();
}

}  // namespace kelvo
