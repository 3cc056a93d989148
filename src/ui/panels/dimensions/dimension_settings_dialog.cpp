// The dimension settings dialog: filled from the records, checked before anything is written,
// registered as start-up settings on request.
#include "ui/panels/dimensions/dimension_settings_dialog.h"

#include "canvas/cad_box.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/gdi.h"
#include "platform/format.h"
#include "settings/program_settings.h"
#include "settings/settings_register.h"
#include "settings/group_layer_sections.h"
#include "ui/controls/numeric_edit.h"
#include "ui/panels/common/panel_values.h"
#include "ui/panels/text/text_style_items.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvo {
namespace {

// Edits the dimension settings through one set of controls and saves them by two separate routes.
// The constructor builds the controls, fills them from settings() and only then connects their
// signals. Both routes read the controls through Values, which lays them over a copy of the
// records: Button1Click refuses a box that is not a number, then stores the copy in the live
// settings and the canvas, while Button3Click writes it to the settings file and leaves the live
// records alone. Stored numbers are tied to list positions, so the order of the items must not
// change on its own.
const QStringList kDecimals{"0", "0.0", "0.00", "0.000", "0.0000"};

QComboBox* List(QWidget* parent, const QStringList& items) {
  auto* b = new QComboBox(parent);
  b->addItems(items);
  return b;
}

TSaEdit* Number(QWidget* parent) {
  auto* e = new TSaEdit(parent);
  e->setNumberOnly(true);
  e->setDotEnabled(true);
  e->setLimitEnabled(true);
  e->setLimitDecimal(1);
  return e;
}

// Pen numbers start at 1 while list positions start at 0, so the fill subtracts one and Values
// adds it back: pen 3 is item 2.
QStringList Pens() {
  QStringList items;
  for (int n = 1; n <= 10; ++n) items.append(QString::number(n));
  return items;
}

// A list without a selection reports -1, which would become 255 in a uint8_t; it is raised to 0
// before the cast.
uint8_t Index(const QComboBox* b) { return static_cast<uint8_t>(std::max(0, b->currentIndex())); }

}  // namespace

TsunpoSet::TsunpoSet(TcadBox& canvas, bool writable, const QString& settingsFile, QWidget* parent)
    : QDialog(parent), canvas_(canvas), writable_(writable), settingsFile_(settingsFile) {
  setWindowTitle(QStringLiteral("寸法設定"));
  auto* outer = new QVBoxLayout(this);
  auto* tabs = new QTabWidget(this);
  auto* page = new QWidget(tabs);
  tabs->addTab(page, QStringLiteral("寸法設定"));
  outer->addWidget(tabs);
  auto* grid = new QGridLayout(page);

  ComboBox1 = List(page, TextStyleItems(canvas.FMyMoziRetu(), 50, QStringLiteral("%-4d  W=%1.1f  H=%1.1f  間隔=%1.1f mm")));
  ComboBox1->view()->setMinimumWidth(200);
  ComboBox2 = List(page, Pens());
  ComboBox3 = List(page, Pens());
  SaEdit1 = Number(page);
  SaEdit2 = Number(page);
  SaEdit3 = Number(page);
  SaEdit4 = Number(page);
  SaEdit5 = Number(page);
  const QStringList showHide{QStringLiteral("表示しない"), QStringLiteral("表示する")};
  ComboBox4 = List(page, showHide);
  ComboBox5 = List(page, showHide);
  ComboBox6 = List(page, {QStringLiteral("点"), QStringLiteral("矢印")});
  ComboBox7 = List(page, {QStringLiteral("mm"), QStringLiteral("cm"), QStringLiteral("m")});
  // The position of an item equals its number of decimals, for example index 2 is "0.00", so the
  // field can hold the index as it is.
  ComboBox11 = List(page, kDecimals);
  ComboBox9 = List(page, {QStringLiteral("度"), QStringLiteral("度分秒")});
  ComboBox10 = List(page, kDecimals);
  ComboBox8 = List(page, {QStringLiteral("値のみ"), QStringLiteral("値、寸法線")});
  ComboBox12 = List(page, {QStringLiteral("寸法線・値"), QStringLiteral("値のみ")});
  ComboBox13 = List(page, {QStringLiteral("無し"), QStringLiteral("前に追加"), QStringLiteral("後に追加")});
  CheckBox1 = new QCheckBox(QStringLiteral("累寸寸法"), page);
  Edit1 = new QLineEdit(page);
  // This limits characters, while Values limits bytes. Text in two-byte characters can fill the
  // box with six of them and still be cut to three when it is stored.
  Edit1->setMaxLength(6);
  Shape1 = new QLabel(page);
  Shape2 = new QLabel(page);

  // Two columns of labelled controls.
  const auto row = [&](int r, int c, const QString& label, QWidget* w, const QString& unit = {}) {
    // Each of the two columns takes three grid columns for label, control and unit: c = 1 puts
    // them in 3, 4 and 5. The swatches added below use the unit cell of column 0, and CheckBox1
    // the control cell of column 1.
    grid->addWidget(new QLabel(label, page), r, c * 3);
    grid->addWidget(w, r, c * 3 + 1);
    if (!unit.isEmpty()) grid->addWidget(new QLabel(unit, page), r, c * 3 + 2);
  };
  const QString paper = QStringLiteral("(図寸法)");
  row(0, 0, QStringLiteral("文字NO"), ComboBox1);
  row(1, 0, QStringLiteral("線色NO"), ComboBox2);
  grid->addWidget(Shape1, 1, 2);
  row(2, 0, QStringLiteral("点・矢印色NO"), ComboBox3);
  grid->addWidget(Shape2, 2, 2);
  row(3, 0, QStringLiteral("寸法線からの空き"), SaEdit1, paper);
  row(4, 0, QStringLiteral("引出し線の出"), SaEdit2, paper);
  row(5, 0, QStringLiteral("矢印長"), SaEdit3, paper);
  row(6, 0, QStringLiteral("矢印角度"), SaEdit4, QStringLiteral("度"));
  row(7, 0, QStringLiteral("測定点から引出し線先端までの離れ"), SaEdit5, QStringLiteral("引伸ON時 ") + paper);
  row(8, 0, QStringLiteral("半径・直径追加文字処理"), ComboBox13);
  row(9, 0, QStringLiteral("半径・直径用追加文字"), Edit1);
  row(0, 1, QStringLiteral("寸法値ｶﾝﾏ表示"), ComboBox4);
  row(1, 1, QStringLiteral("寸法値小数点表示"), ComboBox5);
  row(2, 1, QStringLiteral("寸法線端部処理"), ComboBox6);
  row(3, 1, QStringLiteral("寸法値単位"), ComboBox7);
  row(4, 1, QStringLiteral("寸法値小数点桁数"), ComboBox11);
  row(5, 1, QStringLiteral("角度表示種類"), ComboBox9);
  row(6, 1, QStringLiteral("角度小数点桁数"), ComboBox10);
  row(7, 1, QStringLiteral("寸法値の処理"), ComboBox8);
  row(8, 1, QStringLiteral("累寸の処理"), ComboBox12);
  grid->addWidget(CheckBox1, 9, 4);

  ErrorLabel = new QLabel(this);
  outer->addWidget(ErrorLabel);
  auto* buttons = new QHBoxLayout;
  Button3 = new QPushButton(QStringLiteral("上記設定を新規起動時の設定にする"), this);
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  Button1->setDefault(true);
  buttons->addWidget(Button3);
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  outer->addLayout(buttons);
  // Taken after the last control has joined the layout, because the size cannot change afterwards.
  setFixedSize(sizeHint());

  // Fill: each control takes its field.
  const ProgramSettings& g = settings();
  const DimensionSettingsRec& d = g.dimension;
  // A stored index outside the list shows the first item instead of an empty box. Pressing OK then
  // stores that first item: a text number of 0 gives index -1, shows item 0 and is saved as 1.
  const auto pick = [](QComboBox* b, int index) { b->setCurrentIndex(index >= 0 && index < b->count() ? index : 0); };
  pick(ComboBox1, d.strNo() - 1);
  pick(ComboBox2, d.PenNo() - 1);
  pick(ComboBox3, d.TenNo() - 1);
  // The boxes show one decimal, and OK reads the text back, so a stored 2.34 appears as 2.3 and is
  // saved as 2.3 even if nobody touched it.
  SaEdit1->setText(FormatF(d.Ataiaki(), 1));
  SaEdit2->setText(FormatF(d.AtaiDe(), 1));
  SaEdit3->setText(FormatF(d.YaNagasa(), 1));
  SaEdit4->setText(FormatF(d.YaKakudo(), 1));
  SaEdit5->setText(FormatF(g.drawing.AsiAki, 1));
  pick(ComboBox4, d.Kanma());
  pick(ComboBox5, d.SyosuTen());
  pick(ComboBox6, d.Tanbustori());
  pick(ComboBox7, d.Tani());
  pick(ComboBox11, d.SyosuKeta());
  pick(ComboBox9, d.KakuHyouZi());
  pick(ComboBox10, d.Kakuketa());
  pick(ComboBox8, g.command.AtaiSen());
  pick(ComboBox12, g.drawing.Ruisun);
  pick(ComboBox13, g.drawing.hankeimozi_type);
  CheckBox1->setChecked(g.drawing.RuisunHan != 0);
  Edit1->setText(g.drawing.hankeimozimei);
  // The colour signals are connected further down, so the fill has not painted the swatches and
  // they need this first call.
  ColourSwatches();

  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { ColourSwatches(); });
  connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this] { ColourSwatches(); });
  connect(Button1, &QPushButton::clicked, this, &TsunpoSet::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button3, &QPushButton::clicked, this, &TsunpoSet::Button3Click);
  // Has to come after all controls exist, since findChildren sees only the children made so far.
  // The buttons are included, so Enter moves on from them too instead of pressing them.
  for (QWidget* w : findChildren<QWidget*>())
    if (w->focusPolicy() != Qt::NoFocus) w->installEventFilter(this);
}

void TsunpoSet::ColourSwatches() {
  const auto paint = [this](QLabel* swatch, const QComboBox* pens, bool circle) {
    // The colour table is read by pen number, not by list position, so item 0 uses entry 1. The
    // clamp keeps an empty selection, -1 + 1 = 0, on entry 1 and the top at entry 10.
    const size_t pen = static_cast<size_t>(std::clamp(pens->currentIndex() + 1, 1, 10));
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setPen(Qt::black);
    painter.setBrush(ColorFromRef(canvas_.Pen_color()[pen]));
    if (circle) painter.drawEllipse(1, 1, 13, 13);
    else painter.drawRect(1, 1, 13, 13);
    painter.end();
    swatch->setPixmap(p);
    swatch->setProperty("penColour", canvas_.Pen_color()[pen]);
  };
  paint(Shape1, ComboBox2, false);
  paint(Shape2, ComboBox3, true);
}

// Fills `boxes` in the order SaEdit1 to SaEdit5, leaving an entry empty where the text is no
// number, so that the caller can decide whether to refuse. Nothing outside the returned copy is
// changed.
DimensionStartupValues TsunpoSet::Values(std::optional<double> boxes[5]) const {
  const ProgramSettings& g = settings();
  // Starting from the records in force keeps every field that has no control here at its present
  // value.
  DimensionStartupValues v{g.dimension, g.command.AtaiSen(), g.drawing};
  DimensionSettingsRec& d = v.dimension;
  d.set_strNo(static_cast<uint8_t>(Index(ComboBox1) + 1));
  d.set_PenNo(static_cast<uint8_t>(Index(ComboBox2) + 1));
  d.set_TenNo(static_cast<uint8_t>(Index(ComboBox3) + 1));
  const TSaEdit* edits[5] = {SaEdit1, SaEdit2, SaEdit3, SaEdit4, SaEdit5};
  for (int i = 0; i < 5; ++i) boxes[i] = PlainNumber(edits[i]->text());
  // The fallbacks 0, 0, 0, 15 and 5 reach only the settings file through Button3Click, because
  // Button1Click returns before storing when a box is empty of a number.
  d.set_Ataiaki(static_cast<float>(boxes[0].value_or(0)));
  d.set_AtaiDe(static_cast<float>(boxes[1].value_or(0)));
  d.set_YaNagasa(static_cast<float>(boxes[2].value_or(0)));
  d.set_YaKakudo(static_cast<float>(boxes[3].value_or(15)));
  v.drawing.AsiAki = boxes[4].value_or(5);
  d.set_Kanma(Index(ComboBox4));
  d.set_SyosuTen(Index(ComboBox5));
  d.set_Tanbustori(Index(ComboBox6));
  d.set_Tani(Index(ComboBox7));
  d.set_SyosuKeta(Index(ComboBox11));
  d.set_KakuHyouZi(Index(ComboBox9));
  d.set_Kakuketa(Index(ComboBox10));
  v.AtaiSen = Index(ComboBox8);
  v.drawing.Ruisun = Index(ComboBox12);
  v.drawing.hankeimozi_type = Index(ComboBox13);
  v.drawing.RuisunHan = CheckBox1->isChecked() ? 1 : 0;
  // At most 6 bytes of the ANSI code page, cut on a character boundary.
  v.drawing.hankeimozimei = CutToAnsiBytes(Edit1->text(), 6);
  return v;
}

// The order matters: values are collected, then checked, then stored, so a refusal leaves settings
// and canvas untouched.
void TsunpoSet::Button1Click() {
  std::optional<double> boxes[5];
  const DimensionStartupValues v = Values(boxes);
  const char* names[5] = {"寸法線からの空き", "引出し線の出", "矢印長", "矢印角度", "測定点から引出し線先端までの離れ"};
  // Stops at the first bad box, so one name is shown at a time. `names` must keep the order in
  // which Values fills `boxes`.
  for (int i = 0; i < 5; ++i)
    if (!boxes[i]) {
      ErrorLabel->setText(QString::fromUtf8(names[i]) + QStringLiteral("が数値ではありません"));
      return;
    }
  ProgramSettings& g = settings();
  g.dimension = v.dimension;
  g.command.set_AtaiSen(v.AtaiSen);
  // Only the drawing fields edited here are copied one by one, whereas the dimension record above
  // is replaced as a whole. A new drawing control needs its own line here as well as in Values.
  g.drawing.AsiAki = v.drawing.AsiAki;
  g.drawing.Ruisun = v.drawing.Ruisun;
  g.drawing.RuisunHan = v.drawing.RuisunHan;
  g.drawing.hankeimozi_type = v.drawing.hankeimozi_type;
  g.drawing.hankeimozimei = v.drawing.hankeimozimei;
  canvas_.SunPo.Spo_strNo = v.dimension.strNo();
  canvas_.SunPo.Spo_SenNo = v.dimension.PenNo();
  canvas_.SunPo.Spo_TenNo = v.dimension.TenNo();
  accept();
}

void TsunpoSet::Button3Click() {
  std::optional<double> boxes[5];
  const DimensionStartupValues v = Values(boxes);
  // The empty string returned by the writer means success; a text that comes back from the
  // registration is shown as an error. The dialog stays open either way.
  const QString error = RegisterInSettingsFile(writable_, settingsFile_, [&](MemIniFile& ini) {
    WriteDimensionStartupKeys(ini, v);
    return QString();
  });
  if (!error.isEmpty()) dialogs().message(error, MsgKind::Error);
}

bool TsunpoSet::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      // Returning true below keeps Enter from reaching the dialog, where it would press the
      // default button and save after the first field.
      focusNextPrevChild(k->modifiers() != Qt::ShiftModifier);
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}

void OpenDimensionSettings(QWidget* owner, TcadBox& canvas, bool writable, const QString& settingsFile) {
  TsunpoSet dialog(canvas, writable, settingsFile, owner);
  if (QWidget* main = owner ? owner->window() : nullptr)
    dialog.move(main->x() + main->width() / 4, main->y() + 80);
  dialogs().modal(dialog);
}

}  // namespace kelvo
