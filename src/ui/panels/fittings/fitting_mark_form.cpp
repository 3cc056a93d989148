// The fitting mark form: its three pages, the [TateFugo] lists and the mark and hook settings.
#include "ui/panels/fittings/fitting_mark_form.h"

#include "canvas/cad_box.h"
#include "canvas/commands/figures/figure_placing_commands.h"
#include "platform/inifile.h"
#include "settings/mark_settings.h"
#include "settings/program_settings.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/controls/value_eval.h"
#include "ui/controls/enter_key_filter.h"
#include "ui/panels/common/panel_values.h"
#include "ui/panels/text/text_style_items.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>
#include <tuple>

namespace kelvo {
namespace {

// The output-type buttons from left to right: caption and the code each stores.
struct TypeButtonSpec {
  const char16_t* caption;
  uint8_t code;
};
constexpr TypeButtonSpec kTypeButtons[6] = {{u"①", 0}, {u"②", 1}, {u"③", 2}, {u"⑤", 3}, {u"④", 4}, {u"⑥", 5}};

// The picture of output type `code` on a 32-pixel square.
QIcon TypeIcon(uint8_t code) {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  QFont f = p.font();
  f.setPixelSize(8);
  p.setFont(f);
  const QRect c(6, 6, 20, 20);
  const auto text = [&](const QRect& r, const char* s) { p.drawText(r, Qt::AlignCenter, QString::fromLatin1(s)); };
  switch (code) {
    case 0:  // a circle split by a horizontal line, A above, B below
      p.drawEllipse(c);
      p.drawLine(6, 16, 26, 16);
      text(QRect(6, 7, 20, 9), "A"), text(QRect(6, 16, 20, 9), "B");
      break;
    case 1: p.drawEllipse(c), text(c, "A"); break;
    case 2:  // with four short lines crossing the circle
      p.drawEllipse(c), text(c, "A");
      p.drawLine(16, 2, 16, 9), p.drawLine(16, 23, 16, 30), p.drawLine(2, 16, 9, 16), p.drawLine(23, 16, 30, 16);
      break;
    case 3:  // A above B above a bracket-shaped base line
      text(QRect(4, 3, 24, 10), "A"), text(QRect(4, 13, 24, 10), "B");
      p.drawLine(4, 24, 28, 24), p.drawLine(4, 24, 4, 20), p.drawLine(28, 24, 28, 20);
      break;
    case 4:  // a circle in three rows
      p.drawEllipse(c);
      p.drawLine(7, 13, 25, 13), p.drawLine(7, 19, 25, 19);
      break;
    default: break;
  }
  return QIcon(pm);
}

// The picture of a hook: bent back by 180 degrees, or a 90-degree bend.
QIcon HookIcon(bool second) {
  QPixmap pm(48, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 2));
  if (!second) {
    p.drawLine(4, 24, 36, 24);
    p.drawArc(QRect(28, 8, 16, 16), -90 * 16, 180 * 16);
    p.drawLine(36, 8, 24, 8);
  } else {
    p.drawLine(4, 24, 30, 24);
    p.drawArc(QRect(22, 12, 16, 24), 0, -90 * 16);
    p.drawLine(38, 24, 38, 4);
  }
  return QIcon(pm);
}

// The two values a pair box's text gives now, as Enter would give them; the box's own values when
// the text gives no two usable numbers. Enter on the mark page moves the focus and never reaches
// the box, so the form reads its pairs from the text.
std::pair<double, double> PairOf(const TComboBCalc* box) {
  const PairParts p = Atai_Bunkatu(box->currentText(), box->zerokyohi());
  const double b = EvalPairPart(p.SAnser_B), h = EvalPairPart(p.SAnser_H);
  if (std::isfinite(b) && std::isfinite(h) && b != 0 && h != 0) return {b, h};
  return {box->Anser_B, box->Anser_H};
}

QStringList NonEmptyLines(const QPlainTextEdit* memo) {
  QStringList out;
  for (const QString& line : memo->toPlainText().split(QLatin1Char('\n')))
    if (!line.isEmpty()) out.append(line);
  return out;
}

QPlainTextEdit* Memo(QWidget* parent, QGridLayout* grid, int column, const QString& caption) {
  auto* label = new QLabel(caption, parent);
  label->setTextFormat(Qt::PlainText);  // "< A >" and "< B >" are captions, not markup
  grid->addWidget(label, 0, column);
  auto* m = new QPlainTextEdit(parent);
  m->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Four memos side by side: narrow enough that this page does not widen the whole form.
  m->setMinimumWidth(110);
  m->setMaximumWidth(170);
  grid->addWidget(m, 1, column);
  return m;
}

QComboBox* TextBox(QWidget* parent) {
  auto* b = new QComboBox(parent);
  b->setEditable(true);
  b->setInsertPolicy(QComboBox::NoInsert);
  return b;
}

}  // namespace

TFmtategu3::TFmtategu3(TcadBox& mainCanvas, const QString& settingsFile, bool writable, QWidget* parent)
    : PointerLeaveDialog(parent, QMargins(0, 0, 5, 5)), main_(mainCanvas), file_(settingsFile), writable_(writable) {
  setWindowTitle(QStringLiteral("符号作成"));
  auto* root = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setDocumentMode(true);
  root->addWidget(PageControl1);

  // ---- Mark page ----
  auto* marks = new QWidget(PageControl1);
  auto* ml = new QGridLayout(marks);
  auto* types = new QGroupBox(QStringLiteral("出力タイプ"), marks);
  auto* tl = new QHBoxLayout(types);
  auto* typeGroup = new QButtonGroup(this);
  for (const TypeButtonSpec& t : kTypeButtons) {
    auto* b = new QToolButton(types);
    b->setCheckable(true);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setText(QString::fromUtf16(t.caption));
    b->setIcon(t.code == 5 ? QIcon() : TypeIcon(t.code));
    b->setIconSize(QSize(32, 32));
    if (t.code == 5) b->setText(QStringLiteral("Ａ\n⑥"));
    typeGroup->addButton(b, t.code);
    TypeButtons[t.code] = b;
    tl->addWidget(b);
  }
  ml->addWidget(types, 0, 0, 1, 4);
  ComboBox1 = TextBox(marks);
  ComboBox2 = TextBox(marks);
  ComboBox5 = TextBox(marks);
  LabelB = new QLabel(QStringLiteral("B"), marks);
  LabelC = new QLabel(QStringLiteral("C"), marks);
  ml->addWidget(new QLabel(QStringLiteral("A"), marks), 1, 0);
  ml->addWidget(ComboBox1, 1, 1);
  ml->addWidget(LabelB, 2, 0);
  ml->addWidget(ComboBox2, 2, 1);
  ml->addWidget(LabelC, 3, 0);
  ml->addWidget(ComboBox5, 3, 1);
  ComboBox3 = new QComboBox(marks);
  ComboBox3->addItems({QStringLiteral("0(円)"), "3", "4", "5", "6", "7", "8", QStringLiteral("4(45°)")});
  SetHint(ComboBox3, QStringLiteral("多角形のｻｲｽﾞは高さ寸法で決定"));
  ml->addWidget(new QLabel(QStringLiteral("角数（0指定で円）"), marks), 1, 2);
  ml->addWidget(ComboBox3, 1, 3);
  ComboBCalc1 = new TComboBCalc(marks);
  ComboBCalc1->setZerokyohi(true);
  ml->addWidget(new QLabel(QStringLiteral("幅Ｘ高(図寸）"), marks), 2, 2);
  ml->addWidget(ComboBCalc1, 2, 3);
  ComboBCalc2 = new TComboBCalc(marks);
  ComboBCalc2->setZerokyohi(true);
  ml->addWidget(new QLabel(QStringLiteral("線長さ(図寸)"), marks), 3, 2);
  ml->addWidget(ComboBCalc2, 3, 3);
  ComboBox4 = new QComboBox(marks);
  ml->addWidget(new QLabel(QStringLiteral("文字NO"), marks), 4, 0);
  ml->addWidget(ComboBox4, 4, 1, 1, 3);
  auto* conversion = new QGroupBox(QStringLiteral("出力タイプ"), marks);
  RadioGroup1 = NewRadioGroup(this, conversion, {QStringLiteral("変更無"), QStringLiteral("全角"), QStringLiteral("半角")},
                              false);
  ml->addWidget(conversion, 5, 0, 1, 4);
  ml->addWidget(new QLabel(QStringLiteral("タイプ③は、線長さをマイナス入力すれば"), marks), 6, 0, 1, 4);
  ml->addWidget(new QLabel(QStringLiteral("円の外側に線を作図する"), marks), 7, 0, 1, 4);
  auto* markButtons = new QHBoxLayout;
  markButtons->addStretch(1);
  Button1 = new QPushButton(QStringLiteral("OK"), marks);
  auto* cancel1 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), marks);
  markButtons->addWidget(Button1);
  markButtons->addWidget(cancel1);
  ml->addLayout(markButtons, 8, 0, 1, 4);

  // ---- Hook page ----
  auto* hooks = new QWidget(PageControl1);
  auto* hl = new QGridLayout(hooks);
  auto* kinds = new QGroupBox(QStringLiteral("種類"), hooks);
  auto* kl = new QHBoxLayout(kinds);
  auto* hookGroup = new QButtonGroup(this);
  for (bool second : {false, true}) {
    auto* b = new QToolButton(kinds);
    b->setCheckable(true);
    b->setIcon(HookIcon(second));
    b->setIconSize(QSize(48, 32));
    hookGroup->addButton(b, second ? 1 : 0);
    kl->addWidget(b);
    (second ? HookButton2 : HookButton1) = b;
  }
  hl->addWidget(kinds, 0, 0, 1, 2);
  ComboCalc1 = new TComboCalc(hooks);
  ComboCalc2 = new TComboCalc(hooks);
  for (TComboCalc* b : {ComboCalc1, ComboCalc2}) {
    b->setMainasu(false);
    b->setZerokyohi(true);
  }
  ComboCalc1->setEditText(QStringLiteral("88"));
  ComboCalc2->setEditText(QStringLiteral("330"));
  hl->addWidget(new QLabel(QStringLiteral("半径R (mm)"), hooks), 1, 0);
  hl->addWidget(ComboCalc1, 1, 1);
  hl->addWidget(new QLabel(QStringLiteral("長さL (mm)"), hooks), 2, 0);
  hl->addWidget(ComboCalc2, 2, 1);
  CheckBox1 = new QCheckBox(QStringLiteral("反転する"), hooks);
  hl->addWidget(CheckBox1, 3, 0, 1, 2);
  auto* hookButtons = new QHBoxLayout;
  hookButtons->addStretch(1);
  Button3 = new QPushButton(QStringLiteral("OK"), hooks);
  auto* cancel2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), hooks);
  hookButtons->addWidget(Button3);
  hookButtons->addWidget(cancel2);
  hl->addLayout(hookButtons, 4, 0, 1, 2);

  // ---- Registration page ----
  auto* registration = new QWidget(PageControl1);
  auto* rl = new QGridLayout(registration);
  Memo1 = Memo(registration, rl, 0, QStringLiteral("< A >"));
  Memo2 = Memo(registration, rl, 1, QStringLiteral("< B >"));
  Memo3 = Memo(registration, rl, 2, QStringLiteral("< C >"));
  Memo4 = Memo(registration, rl, 3, QStringLiteral("< 幅X高および線長さ>"));
  rl->addWidget(new QLabel(QStringLiteral("*データー入力後は、一旦閉じて再立ち上げを行ってください。"), registration), 2, 0, 1,
                4);
  auto* registerButtons = new QHBoxLayout;
  registerButtons->addStretch(1);
  Button5 = new QPushButton(QStringLiteral("登録"), registration);
  auto* cancel3 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), registration);
  registerButtons->addWidget(Button5);
  registerButtons->addWidget(cancel3);
  rl->addLayout(registerButtons, 3, 0, 1, 4);

  PageControl1->addTab(marks, QStringLiteral("符号"));
  PageControl1->addTab(hooks, QStringLiteral("ﾌｯｸ"));
  PageControl1->addTab(registration, QStringLiteral("登録"));
  // No button answers Enter for the form: on the mark and hook pages Enter moves the focus, on
  // the registration page it starts a new line of a memo.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

  FormCreate();
  EnterKeyFilter::Install(marks);
  EnterKeyFilter::Install(hooks);

  connect(Button1, &QPushButton::clicked, this, &TFmtategu3::Button1Click);
  connect(Button3, &QPushButton::clicked, this, &TFmtategu3::Button3Click);
  connect(Button5, &QPushButton::clicked, this, &TFmtategu3::Button5Click);
  for (QPushButton* b : {cancel1, cancel2, cancel3}) connect(b, &QPushButton::clicked, this, &QDialog::reject);
  // The size pair is applied at every new value, the hook type the moment its button is pressed;
  // both stay when the form is then cancelled.
  connect(ComboBCalc1->lineEdit(), &QLineEdit::textEdited, this, &TFmtategu3::StoreSize);
  connect(ComboBCalc1, &TComboBCalc::OnClick, this, &TFmtategu3::StoreSize);
  connect(ComboBCalc1, &TComboBCalc::OnKeyUp, this, [this](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key)) StoreSize();
  });
  connect(HookButton1, &QToolButton::pressed, this, [this] { SetHookType(0); });
  connect(HookButton2, &QToolButton::pressed, this, [this] { SetHookType(1); });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
    if (index == kRegistrationPage) Toroku_Han = true;
  });
}

void TFmtategu3::ShowPages(std::initializer_list<Page> pages) {
  for (int i = 0; i < PageControl1->count(); ++i) PageControl1->setTabVisible(i, false);
  bool first = true;
  for (Page p : pages) {
    PageControl1->setTabVisible(p, true);
    if (first) PageControl1->setCurrentIndex(p);
    first = false;
  }
  if (pages.size() == 1 && *pages.begin() == kHookPage) setWindowTitle(QStringLiteral("フック作成"));
  // Hiding pages may have passed through the registration page: only the user enters it.
  Toroku_Han = false;
}

void TFmtategu3::FormCreate() {
  LoadMarkSettings();
  FillRegisteredLists();
  OK_Han = false;
  Toroku_Han = false;
  const RFirstData5Rec& r = settings().RFirstData5;
  (r.Fugo_Type <= 5 ? TypeButtons[r.Fugo_Type] : TypeButtons[0])->setChecked(true);
  const auto show = [](QComboBox* b, const QString& field) {
    b->setEditText(!field.isEmpty() ? field : b->count() > 0 ? b->itemText(0) : QString());
  };
  show(ComboBox1, r.Fugo_a_str);
  show(ComboBox2, r.Fugo_b_str);
  show(ComboBox5, r.Fugo_c_str);
  ComboBox3->setCurrentIndex(r.Fugo_Takaku >= 3 && r.Fugo_Takaku <= 9 ? r.Fugo_Takaku - 2 : 0);
  ComboBCalc1->setEditText(QString::asprintf("%g,%g", r.Fugo_Haba, r.Fugo_Takasa));
  ComboBCalc1->Anser_B = r.Fugo_Haba;
  ComboBCalc1->Anser_H = r.Fugo_Takasa;
  ComboBCalc2->setEditText(QString::asprintf("%g,%g", r.Fugo_L1, r.Fugo_L2));
  ComboBCalc2->Anser_B = r.Fugo_L1;
  ComboBCalc2->Anser_H = r.Fugo_L2;
  FillTextStyleList();
  CheckRadio(RadioGroup1, r.Fugo_HenKanHan);
  (settings().drawing.Fukku_typ != 0 ? HookButton2 : HookButton1)->setChecked(true);
  // The hook sizes of the canvas, when the canvas's figure is a hook: the same two fields hold a
  // stair's or a steel section's sizes after those forms, which are no hook's. A size not set
  // yet (0) keeps the box's start value, so that OK without typing still gives a hook and not an
  // empty figure.
  const bool hookSizes = main_.SunPo.Buzaityp >= FigureCode(FigureKind::Hook180) &&
                         main_.SunPo.Buzaityp <= FigureCode(FigureKind::Hook90Mirrored);
  if (hookSizes && main_.SunPo.SB > 0) ComboCalc1->setEditText(QString::asprintf("%g", main_.SunPo.SB));
  if (hookSizes && main_.SunPo.SH > 0) ComboCalc2->setEditText(QString::asprintf("%g", main_.SunPo.SH));
  CheckBox1->setChecked(main_.SunPo.Buzaityp == FigureCode(FigureKind::Hook180Mirrored) ||
                         main_.SunPo.Buzaityp == FigureCode(FigureKind::Hook90Mirrored));
}

void TFmtategu3::LoadMarkSettings() {
  if (!writable_) return;
  const MemIniFile ini(file_);
  MarkRegisteredLists lists;
  ReadMarkSettings(ini, settings().RFirstData5, lists);
  // The placing command starts from the marks the settings now remember.
  HandOverRemembered(main_, &FigureSettings::RFirstData5, settings().RFirstData5);
  Memo1->setPlainText(lists.A_mei.join(QLatin1Char('\n')));
  Memo2->setPlainText(lists.B_mei.join(QLatin1Char('\n')));
  Memo3->setPlainText(lists.C_mei.join(QLatin1Char('\n')));
  Memo4->setPlainText(lists.BD_mei.join(QLatin1Char('\n')));
}

void TFmtategu3::SaveMarkSettings() {
  if (!writable_) return;
  MemIniFile ini(file_);
  WriteMarkSettings(ini, settings().RFirstData5,
                    {NonEmptyLines(Memo1), NonEmptyLines(Memo2), NonEmptyLines(Memo3), NonEmptyLines(Memo4)});
  ini.UpdateFile();
}

void TFmtategu3::FillRegisteredLists() {
  const std::pair<QComboBox*, QPlainTextEdit*> lists[] = {
      {ComboBox1, Memo1}, {ComboBox2, Memo2}, {ComboBox5, Memo3}, {ComboBCalc1, Memo4}};
  for (const auto& [box, memo] : lists) {
    box->clear();
    box->addItems(NonEmptyLines(memo));
  }
  ComboBCalc2->clear();
  ComboBCalc2->addItems({"2,2", "1.5,1.5", "1,1", "3,2", "4,2"});
  ComboBCalc2->addItems(NonEmptyLines(Memo4));
}

void TFmtategu3::FillTextStyleList() {
  ComboBox4->clear();
  ComboBox4->addItems(TextStyleItems(main_.FMyMoziRetu(), 50, QStringLiteral("%-4dW=%1.1f  H=%1.1f  間隔=%1.1f mm")));
  ComboBox4->setCurrentIndex(settings().RFirstData5.Fugo_StrNo - 1);
}

void TFmtategu3::RestrictToGridMarks() {
  for (size_t code : {0u, 3u, 4u}) {
    if (TypeButtons[code]->isChecked()) TypeButtons[2]->setChecked(true);
    TypeButtons[code]->setEnabled(false);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{LabelB, LabelC, ComboBox2, ComboBox5}) w->setEnabled(false);
}

void TFmtategu3::showEvent(QShowEvent* e) {
  PointerLeaveDialog::showEvent(e);
  if (renfu_Han) RestrictToGridMarks();
}

void TFmtategu3::StoreSize() {
  SetPlacingMarks(main_, [size = PairOf(ComboBCalc1)](RFirstData5Rec& r) {
    std::tie(r.Fugo_Haba, r.Fugo_Takasa) = size;
  });
}

void TFmtategu3::SetHookType(uint8_t type) { settings().drawing.Fukku_typ = type; }

void TFmtategu3::Button1Click() {
  OK_Han = true;
  // The mark goes to the placing command and is remembered in the settings.
  SetPlacingMarks(main_, [this](RFirstData5Rec& r) {
    for (uint8_t code = 0; code < 6; ++code)
      if (TypeButtons[code]->isChecked()) r.Fugo_Type = code;
    r.Fugo_a_str = ComboBox1->currentText();
    r.Fugo_b_str = ComboBox2->currentText();
    r.Fugo_c_str = ComboBox5->currentText();
    const int corners = ComboBox3->currentIndex();
    if (corners == 0) r.Fugo_Takaku = 0;
    else if (corners > 0) r.Fugo_Takaku = static_cast<uint8_t>(corners + 2);
    std::tie(r.Fugo_Haba, r.Fugo_Takasa) = PairOf(ComboBCalc1);
    std::tie(r.Fugo_L1, r.Fugo_L2) = PairOf(ComboBCalc2);
    if (ComboBox4->currentIndex() >= 0) r.Fugo_StrNo = static_cast<uint8_t>(ComboBox4->currentIndex() + 1);
    if (RadioGroup1->checkedId() >= 0) r.Fugo_HenKanHan = static_cast<uint8_t>(RadioGroup1->checkedId());
  });
  main_.SunPo.Buzaityp = FigureCode(FigureKind::Mark);
  SaveMarkSettings();
  accept();
}

void TFmtategu3::Button3Click() {
  main_.SunPo.SB = PlainNumber(ComboCalc1->currentText()).value_or(88.0);
  main_.SunPo.SH = PlainNumber(ComboCalc2->currentText()).value_or(330.0);
  main_.SunPo.Buzaityp = HookKind(HookButton2->isChecked(), CheckBox1->isChecked());
  OK_Han = true;
  accept();
}

void TFmtategu3::Button5Click() { SaveMarkSettings(); }

void TFmtategu3::PointerLeft() {
  if (PageControl1->isTabVisible(kMarkPage)) Button1Click();
  else if (PageControl1->isTabVisible(kHookPage)) Button3Click();
}

}  // namespace kelvo
