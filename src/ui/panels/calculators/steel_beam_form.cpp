// The steel beam calculator: its controls, the handlers that read them into the computation of
// evaluators/steel_member_report, its settings section "Skobarikei" and the limits dialog.
#include "ui/panels/calculators/steel_beam_form.h"

#include "evaluators/calculator_helpers.h"
#include "platform/format.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/gdi.h"
#include "platform/inifile.h"
#include "settings/program_settings.h"
#include "ui/controls/comma_text.h"
#include "ui/controls/control_grid.h"
#include "ui/panels/calculators/load_type_figures.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>

namespace kelvo {
namespace {

using steel_form::LabelText;
using steel_form::MakeBox;
using steel_form::MakeButton;
using steel_form::MakeLabel;
using steel_form::MakeReportMemo;
using steel_form::MakeResultLabel;

// Builds a dialog that reads a beam's span, loads, section series and grade from its controls, has
// the evaluator compute them, writes the values used back into the boxes and shows stresses,
// checks and a report. The base form owns the state shared by the handlers: kozai holds the
// strengths of the chosen grade, tetu the check, MyData the last result. The derived constructor
// must create the controls, set up the grid, load the stored fields, then fill kozai. A radio
// change disables the section step, since it works on tetu and MyData without rereading the
// controls.
const QString kSection = QStringLiteral("Skobarikei");
// Load rows below the title row. Grid row r corresponds to the key "kazyu" + r and to row r - 1 of
// the input array.
constexpr int kLoadRows = 5;


}  // namespace

namespace steel_form {

// Only the position is given; Qt sizes a child without an explicit size to its text when it is
// first shown.
QLabel* MakeLabel(QWidget* parent, const QString& caption, int x, int y) {
  auto* l = new QLabel(caption, parent);
  l->move(x, y);
  return l;
}

QLineEdit* MakeBox(QWidget* parent, QRect place, int maxLength) {
  auto* e = new QLineEdit(parent);
  e->setGeometry(place);
  e->setMaxLength(maxLength);
  return e;
}

QPushButton* MakeButton(QWidget* parent, const QString& caption, int x, int y, int width) {
  auto* b = new QPushButton(caption, parent);
  b->setGeometry(x, y, width, 27);
  // Push buttons in a QDialog are auto-default, so without this Enter in a text box would press
  // one of them.
  b->setAutoDefault(false);
  return b;
}

QPlainTextEdit* MakeReportMemo(QWidget* parent, QRect place) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setGeometry(place);
  memo->setReadOnly(true);
  // Unwrapped lines keep the report's columns aligned; a long line scrolls sideways instead.
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont mono(QStringLiteral("ＭＳ ゴシック"));
  mono.setPixelSize(13);
  // Where the named face is not installed, the hint makes Qt prefer another fixed-pitch one.
  mono.setStyleHint(QFont::TypeWriter);
  memo->setFont(mono);
  return memo;
}

QLabel* MakeResultLabel(QWidget* parent, QRect place) {
  auto* l = new QLabel(parent);
  l->setGeometry(place);
  // QLabel centres its text vertically by default; the result lines have to start at the top edge
  // of their place.
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont font(QStringLiteral("ＭＳ ゴシック"));
  font.setPixelSize(12);
  l->setFont(font);
  return l;
}

QString LabelText(const QString& text) {
  QString t = text;
  t.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
  return t;
}

// Expects the row titles without the corner cell, which is put in front here. It has to run before
// LoadSteelGridRows, which asks the grid for its column count.
void SetupLoadGrid(TCtrlGrid* g, int firstWidth, int dataWidth, const QStringList& rowTitles) {
  g->SetColCount(4);
  g->SetRowCount(kLoadRows + 1);
  g->SetFixedCols(1);
  g->SetFixedRows(1);
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->SetGoEditing(true);
  // The style's own minimum row height can exceed 20 pixels, so it is lowered before the row
  // height is set.
  g->verticalHeader()->setMinimumSectionSize(1);
  g->verticalHeader()->setDefaultSectionSize(20);
  const int widths[] = {firstWidth, dataWidth, dataWidth, dataWidth};
  int total = 0;
  for (int c = 0; c < 4; ++c) {
    g->setColumnWidth(c, widths[c]);
    total += widths[c];
  }
  // The height is 6 * 20 + 7 = 127 pixels. The 6 is kLoadRows + 1 written out, so a change of the
  // row count has to be made here too.
  g->resize(total + 6, 6 * 20 + 7);
  g->SetColTitles({QStringLiteral("-----"), QStringLiteral("TYPE  "), QStringLiteral("DATA1 "), QStringLiteral("DATA2 ")});
  g->SetRowTitles(QStringList{QStringLiteral("-----")} + rowTitles);
}

}  // namespace steel_form

// ---- shared parts

SteelRadioGroup::SteelRadioGroup(QWidget* parent, const QString& caption, const QStringList& items, int columns)
    : QGroupBox(caption, parent) {
  group = new QButtonGroup(this);
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(6, 2, 6, 2);
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], this);
    // The button's id is its position in `items`, which lets checkedId() serve as the item index.
    // With four items in two columns, item 3 lands in row 3 / 2 = 1 and column 3 % 2 = 1.
    group->addButton(b, i);
    layout->addWidget(b, i / columns, i % columns);
  }
  // Item 0 must exist, so `items` may not be empty. With one button of the exclusive group checked
  // from the start, ItemIndex has a valid position to return.
  group->button(0)->setChecked(true);
  // idClicked comes from a click and not from setChecked, which is why SetItemIndex calls onClick
  // itself.
  connect(group, &QButtonGroup::idClicked, this, [this](int) {
    if (onClick) onClick();
  });
}

int SteelRadioGroup::ItemIndex() const { return group->checkedId(); }

// An index without a button is ignored, and so is the one already chosen; onClick does not run in
// either case. CantileverSupport depends on this, as it sets the same index again at repaints.
void SteelRadioGroup::SetItemIndex(int index) {
  if (index == ItemIndex() || !group->button(index)) return;
  group->button(index)->setChecked(true);
  if (onClick) onClick();
}

void SteelLoadDiagram::paintEvent(QPaintEvent*) {
  ++paintCount;
  // The figure is drawn off screen and copied over in one go. The inner block ends the device
  // context's life before the image is read.
  QImage image(size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    DeviceContext dc(&image);
    dc.font.face = font().family();
    dc.font.height = -12;
    if (paint) paint(dc);
  }
  QPainter(this).drawImage(0, 0, image);
}

SteelLimitsDialog::SteelLimitsDialog(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
}

// The member pointer ties the box to one limit of mytw, and boxes_ keeps the order in which
// ReadBoxes goes through them. The text given here is provisional: showEvent replaces it with the
// value in mytw.
QLineEdit* SteelLimitsDialog::AddBox(QWidget* parent, const QString& text, QRect place, double RhanteiTW::*value) {
  QLineEdit* e = MakeBox(parent, place);
  e->setText(text);
  e->setAlignment(Qt::AlignRight);
  boxes_.emplace_back(e, value);
  return e;
}

// The caller fills mytw after construction, so the constructor could not yet put the right values
// into the boxes.
void SteelLimitsDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  for (const auto& [box, value] : boxes_) box->setText(FormatG(mytw.*value));
}

void SteelLimitsDialog::ReadBoxes() {
  RunCalculatorButton([this] {
    for (const auto& [box, value] : boxes_) {
      // The check below is written as a negated comparison so that it refuses NaN as well, which v
      // <= 0 would let through.
      const double v = CellToFloat(box->text());
      // A limit of 0 or less would make the allowed deflection infinite or negative.
      if (!(v > 0)) throw CalcError(QStringLiteral("制限値には0より大きい数値を入力してください。"));
      mytw.*value = v;
    }
    accept();
  });
}

// The first limit of each pair divides the span and the second is a length in cm. For a span of 6
// m, L/300 is 600 / 300 = 2 cm, the same as the 2.0 below it.
TFtetu2::TFtetu2(QWidget* parent) : SteelLimitsDialog(parent) {
  setWindowTitle(QStringLiteral("たわみ制限値の変更"));
  setFixedSize(330, 260);
  MakeLabel(this, QStringLiteral("短期は、長期の１．５倍とする。"), 16, 10);
  auto* simple = new QGroupBox(QStringLiteral("単純梁ﾀﾜﾐ"), this);
  simple->setGeometry(10, 32, 310, 82);
  MakeLabel(simple, QStringLiteral("最大たわみ１（長期）"), 10, 22);
  MakeLabel(simple, QStringLiteral("Ｌ／"), 150, 22);
  Edit1 = AddBox(simple, QStringLiteral("300"), QRect(180, 18, 80, 22), &RhanteiTW::tw1);
  MakeLabel(simple, QStringLiteral("最大たわみ２（長期）"), 10, 52);
  Edit2 = AddBox(simple, QStringLiteral("2.0"), QRect(180, 48, 80, 22), &RhanteiTW::tw2);
  MakeLabel(simple, QStringLiteral("cm"), 266, 52);
  auto* cantilever = new QGroupBox(QStringLiteral("片持梁ﾀﾜﾐ"), this);
  cantilever->setGeometry(10, 120, 310, 82);
  MakeLabel(cantilever, QStringLiteral("最大たわみ１（長期）"), 10, 22);
  MakeLabel(cantilever, QStringLiteral("Ｌ／"), 150, 22);
  Edit3 = AddBox(cantilever, QStringLiteral("250"), QRect(180, 18, 80, 22), &RhanteiTW::kw1);
  MakeLabel(cantilever, QStringLiteral("最大たわみ２（長期）"), 10, 52);
  Edit4 = AddBox(cantilever, QStringLiteral("2.0"), QRect(180, 48, 80, 22), &RhanteiTW::kw2);
  MakeLabel(cantilever, QStringLiteral("cm"), 266, 52);
  OkButton = MakeButton(this, QStringLiteral("O K"), 120, 218);
  connect(OkButton, &QPushButton::clicked, this, [this] { ReadBoxes(); });
}

// A missing key falls back to "NO." and the row number, which gives a title and no further cells;
// cells.value(c) then yields empty strings for the other columns. Column 0 is filled from the file
// too, so LoadSettings sets the titles again afterwards.
void LoadSteelGridRows(const MemIniFile& ini, const QString& section, TCtrlGrid* grid) {
  for (int r = 1; r <= kLoadRows; ++r) {
    const QStringList cells =
        CommaItems(ini.ReadString(section, QStringLiteral("kazyu%1").arg(r), QStringLiteral("NO.%1").arg(r)));
    for (int c = 0; c < grid->ColCount(); ++c) grid->SetCells(c, r, cells.value(c));
  }
}

// The title column is written along with the data, so that TYPE stays at position 1 of the list,
// where the loader looks for it.
void SaveSteelGridRows(MemIniFile& ini, const QString& section, const TCtrlGrid* grid) {
  for (int r = 1; r <= kLoadRows; ++r) {
    QStringList cells;
    for (int c = 0; c < grid->ColCount(); ++c) cells << grid->Cells(c, r);
    ini.WriteString(section, QStringLiteral("kazyu%1").arg(r), CommaText(cells));
  }
}

// With five grades position 4 is kept, while 5 and -1 both become 0.
int SteelListPosition(int position, int count) { return position >= 0 && position < count ? position : 0; }

double StoredSteelLimit(const MemIniFile& ini, const QString& section, const QString& key, double def) {
  const double v = ini.ReadFloat(section, key, def);
  return v > 0 ? v : def;
}

// Setting a radio group can run its onClick, so the controls used by that handler must already
// exist. setCurrentIndex does not emit activated, so the caller has to fill the strengths for the
// restored grade itself. The limits are written through their pointers, without a copy in the
// form.
void LoadSteelFormFields(const MemIniFile& ini, const QString& section, const SteelFormFields& fields) {
  for (const auto& [edit, key] : fields.edits) edit->setText(ini.ReadString(section, key, QString()));
  for (const auto& [group, key, count] : fields.radios)
    group->SetItemIndex(SteelListPosition(ini.ReadInteger(section, key, 0), count));
  if (fields.grade)
    fields.grade->setCurrentIndex(
        SteelListPosition(ini.ReadInteger(section, QStringLiteral("kou_Type"), 0), fields.grade->count()));
  if (fields.grid) LoadSteelGridRows(ini, section, fields.grid);
  for (const auto& [limit, key, def] : fields.limits) *limit = StoredSteelLimit(ini, section, key, def);
}

// Walks the same lists as LoadSteelFormFields, so both sides agree on the keys; the item counts
// and defaults in them serve the reading side.
void SaveSteelFormFields(MemIniFile& ini, const QString& section, const SteelFormFields& fields) {
  for (const auto& [edit, key] : fields.edits) ini.WriteString(section, key, edit->text());
  for (const auto& [group, key, count] : fields.radios) ini.WriteInteger(section, key, group->ItemIndex());
  if (fields.grade) ini.WriteInteger(section, QStringLiteral("kou_Type"), fields.grade->currentIndex());
  if (fields.grid) SaveSteelGridRows(ini, section, fields.grid);
  for (const auto& [limit, key, def] : fields.limits) ini.WriteFloat(section, key, *limit);
}

// ---- SteelMemberForm

SteelMemberForm::SteelMemberForm(SteelCalculator calculator, const QString& section, SteelMaterialUnit unit,
                                 SteelCheckVariant variant, const CalculatorSettingsFile& settingsFile,
                                 QWidget* parent)
    : QDialog(parent), kozai(unit), tetu(variant), settingsFile_(settingsFile), calculator_(calculator),
      section_(section) {}

// StoredFields is virtual and needs the controls, so this is called from the derived constructor
// once they exist, and cannot move into the constructor of this class.
void SteelMemberForm::LoadSettings() {
  LoadSteelFormFields(MemIniFile(settingsFile_.fileName), section_, StoredFields());
  // Reading the rows has overwritten column 0, so the titles are put back whatever the file held.
  StringGrid1->SetRowTitles({QStringLiteral("-----"), QStringLiteral("NO.1"), QStringLiteral("NO.2"),
                             QStringLiteral("NO.3"), QStringLiteral("NO.4"), QStringLiteral("NO.5")});
}

void SteelMemberForm::SaveSettings() {
  StringGrid1->ControlHide();
  SaveCalculatorSettings(settingsFile_, [this](MemIniFile& ini) { SaveSteelFormFields(ini, section_, StoredFields()); });
}

// kozai keeps these strengths until the next call, so this has to run after a change of the grade,
// whether the user or the loading of the settings made it.
void SteelMemberForm::FillMaterial() {
  // "SN400" computes with the strengths of "SS400".
  const int index = ComboBox1->currentIndex();
  kozai.inputkou(index == 4 ? 0 : index);
}

// formInputs runs after the shared fields are set and before Calculate, so a form can add to them
// or replace them. When a step throws, the ones after it are skipped: a failed Calculate leaves
// the boxes, the result labels and the state of 断面ＵＰ as they were.
void SteelMemberForm::CalculateInputs(const std::function<void(SteelFormInputs&)>& formInputs) {
  if (Edit2->text().isEmpty()) {
    ShowMessage(QString::fromUtf16(kMissingInput));
    return;
  }
  RunCalculatorButton([&] {
    StringGrid1->ControlHide();
    SteelFormInputs in;
    in.mark = Edit1->text();
    in.span = Edit2->text();
    in.lb = Edit3->text();
    // The title row and column are skipped: column 1 of row 1 goes to loads[0][0] and column 3 of
    // row 5 to loads[4][2].
    for (int r = 1; r <= kLoadRows; ++r)
      for (int c = 1; c <= 3; ++c) in.loads[r - 1][c - 1] = StringGrid1->Cells(c, r);
    in.loading = RadioGroup2->ItemIndex();
    in.series = RadioGroup1->ItemIndex();
    in.gradeName = ComboBox1->currentText();
    formInputs(in);
    Calculate(calculator_, in, kozai, tetu, MyData);
    ShowInputs();
    // Has to follow ShowInputs, whose SetItemIndex calls can run RadioGroupClick and disable this
    // button.
    BitBtn5->setEnabled(true);
    WriteReportToMemo();
  });
}

// Builds the report from MyData as it stands. When WriteReport returns no lines, the page keeps
// its former text.
void SteelMemberForm::WriteReportToMemo() {
  const std::optional<QStringList> lines = WriteReport(calculator_, MyData);
  if (!lines) {
    ShowMessage(QString::fromUtf16(kMissingInput));
    return;
  }
  report_->setPlainText(lines->join(QLatin1Char('\n')));
}

// Goes on from the last calculation: Danmen_UP works on tetu, CopyResults carries the outcome into
// MyData, and the labels and report are written from there. Text made before CopyResults would
// still describe the former section. The boxes are not read, so edits made since the calculation
// have no effect here.
void SteelMemberForm::BitBtn5Click() {
  tetu.Danmen_UP(MyData.Keizyou);
  CopyResults(calculator_, tetu, MyData);
  Label10->setText(LabelText(ShowStressText(MyData)));
  Label7->setText(LabelText(ShowCheckText(calculator_, MyData)));
  WriteReportToMemo();
}

// The loops start at row 1 and column 1, so the titles stay. The radio groups, the grade and
// MyData are left as they are.
void SteelMemberForm::ClearInputs(std::initializer_list<QLineEdit*> boxes) {
  Label10->clear();
  Label7->clear();
  for (QLineEdit* e : boxes) e->clear();
  StringGrid1->ControlHide();
  for (int r = 1; r <= kLoadRows; ++r)
    for (int c = 1; c <= 3; ++c) StringGrid1->SetCells(c, r, QString());
  report_->clear();
}

// Ties the type list to column 1, the TYPE column. It is reached through eventFilter, so it runs
// again whenever the grid gets the focus.
void SteelMemberForm::StringGrid1Enter() { StringGrid1->Ctrls().Add(1, -1, ComboBox2, QString()); }

// After a new choice MyData no longer matches the controls, so a step up has to wait for the next
// calculation.
void SteelMemberForm::RadioGroupClick() { BitBtn5->setEnabled(false); }

void SteelMemberForm::Button3Click() { CopyReportLines(report_->toPlainText()); }

bool SteelMemberForm::eventFilter(QObject* watched, QEvent* e) {
  // The event is only observed; the base class decides the result, so the grid still handles its
  // own focus change.
  if (watched == StringGrid1 && e->type() == QEvent::FocusIn) StringGrid1Enter();
  return QDialog::eventFilter(watched, e);
}

// ---- TFtetu1

TFtetu1::TFtetu1(const CalculatorSettingsFile& settingsFile, QWidget* parent)
    : SteelMemberForm(SteelCalculator::Beam, kSection, SteelMaterialUnit::kouzai, SteelCheckVariant::TETUDAN,
                      settingsFile, parent) {
  setWindowTitle(QStringLiteral("鉄骨小梁の断面算定   (C=1.0として計算します)"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(720, 560);

  PageControl1 = new QTabWidget(this);
  PageControl1->setGeometry(6, 6, 708, 500);
  auto* input = new QWidget;
  PageControl1->addTab(input, QStringLiteral("入力"));
  auto* result = new QWidget;
  PageControl1->addTab(result, QStringLiteral("計算結果"));

  MakeLabel(input, QStringLiteral("符号"), 10, 12);
  Edit1 = MakeBox(input, QRect(60, 8, 160, 22), 25);
  MakeLabel(input, QStringLiteral("スパンL="), 230, 12);
  Edit2 = MakeBox(input, QRect(290, 8, 70, 22));
  MakeLabel(input, QStringLiteral("m"), 364, 12);
  MakeLabel(input, QStringLiteral("Lb="), 390, 12);
  Edit3 = MakeBox(input, QRect(420, 8, 70, 22));
  Edit3->setToolTip(QStringLiteral("空白（Ｌと同様）"));
  MakeLabel(input, QStringLiteral("m"), 494, 12);

  StringGrid1 = new TCtrlGrid(input);
  StringGrid1->move(10, 40);
  StringGrid1->installEventFilter(this);
  ComboBox2 = new QComboBox(StringGrid1);
  ComboBox2->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                       QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("10"),
                       QStringLiteral("11"), QStringLiteral("12"), QStringLiteral(" ")});
  // The list has 11 entries and Qt shows 10 by default, so without this it would scroll.
  ComboBox2->setMaxVisibleItems(12);
  ComboBox2->hide();
  connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(); });

  PaintBox1 = new SteelLoadDiagram(input);
  PaintBox1->setGeometry(400, 40, 290, 150);
  PaintBox1->paint = [this](DeviceContext& dc) { PaintBox1Paint(dc); };
  Label10 = MakeResultLabel(input, QRect(10, 200, 380, 60));

  // H_Type stores the position in this list, and StoredFields repeats the item count of 3 for its
  // range check, so both have to follow a change here.
  RadioGroup1 = new SteelRadioGroup(input, QStringLiteral("H型鋼ﾀｲﾌﾟ"),
                                    {QStringLiteral("細幅"), QStringLiteral("中幅"), QStringLiteral("広幅")}, 3);
  RadioGroup1->setGeometry(400, 196, 290, 46);
  RadioGroup2 = new SteelRadioGroup(input, QStringLiteral("荷重選択"),
                                    {QStringLiteral("長期算定"), QStringLiteral("短期算定")}, 2);
  RadioGroup2->setGeometry(400, 244, 290, 46);
  RadioGroup3 = new SteelRadioGroup(input, QStringLiteral("支持ﾀｲﾌﾟ"),
                                    {QStringLiteral("単純梁"), QStringLiteral("片持梁")}, 2);
  RadioGroup3->setGeometry(400, 292, 290, 46);
  RadioGroup3->setToolTip(QStringLiteral("たわみ計算の為"));
  // RadioGroupClick uses BitBtn5, which is created further down, so no code may change a group's
  // index before that.
  for (SteelRadioGroup* g : {RadioGroup1, RadioGroup2, RadioGroup3}) g->onClick = [this] { RadioGroupClick(); };

  MakeLabel(input, QStringLiteral("鋼材種類"), 400, 348);
  ComboBox1 = new QComboBox(input);
  // FillMaterial relies on SS400 at position 0 and SN400 at position 4, and kou_Type stores the
  // position, so reordering the list would change the meaning of saved settings.
  ComboBox1->addItems({QStringLiteral("SS400"), QStringLiteral("SS490"), QStringLiteral("SM490"),
                       QStringLiteral("SM520"), QStringLiteral("SN400")});
  ComboBox1->setGeometry(470, 344, 90, 24);
  connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
  Button2 = MakeButton(input, QStringLiteral("たわみ制限値設定"), 570, 344, 120);
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

  auto* results = new QGroupBox(QStringLiteral("計算結果"), input);
  results->setGeometry(10, 266, 380, 200);
  Label7 = MakeResultLabel(results, QRect(8, 20, 366, 170));

  memo1 = MakeReportMemo(result, QRect(4, 4, 694, 462));
  // The base class writes and clears the report through report_, so it has to be set before a
  // handler runs.
  report_ = memo1;

  BitBtn1 = MakeButton(this, QStringLiteral("計算"), 20, 520);
  BitBtn5 = MakeButton(this, QStringLiteral("断面ＵＰ"), 150, 520);
  Button1 = MakeButton(this, QStringLiteral("閉じる"), 280, 520);
  Button3 = MakeButton(this, QStringLiteral("結果コピー"), 410, 520);
  Button4 = MakeButton(this, QStringLiteral("クリア"), 540, 520);
  BitBtn5->setEnabled(false);
  // There is nothing to copy until BitBtn1Click has seen a calculation succeed.
  Button3->setEnabled(false);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });

  // FormCreate.
  SetupGrid();
  // Needs the columns made by SetupGrid and also BitBtn5, which a restored radio choice disables
  // through its handler.
  LoadSettings();
  Label10->clear();
  Label7->clear();
  // Picks up the restored grade, because loading it did not run ComboBox1Change.
  FillMaterial();
  // Closing the form right after opening it then leaves the settings file untouched.
  _keihan = false;
}

void TFtetu1::SetupGrid() {
  // The titles' widths, with room for the cell margins a grid cell draws around its text; the
  // first column holds "-----" and the row titles, and the widest of them sets it.
  const QFontMetrics fm(StringGrid1->font());
  constexpr int kCellMargins = 12;
  const int first = std::max(fm.horizontalAdvance(QStringLiteral("-----")),
                             fm.horizontalAdvance(QStringLiteral("NO.5"))) + kCellMargins;
  steel_form::SetupLoadGrid(StringGrid1, first, fm.horizontalAdvance(QStringLiteral("DATA1 ")) + kCellMargins,
                            {QStringLiteral("NO.1"), QStringLiteral("NO.2"), QStringLiteral("NO.3"),
                             QStringLiteral("NO.4"), QStringLiteral("NO.5")});
}

// The fields of "Skobarikei" in their stored order.
SteelFormFields TFtetu1::StoredFields() {
  // Taken by reference because the returned list holds the addresses of the limits: loading and
  // saving work directly on the program settings. The L_ keys belong to the simple beam and the S_
  // keys to the cantilever.
  RhanteiTW& limits = settings().drawingOptions.SteelBeamLimits;
  return {{{Edit1, QStringLiteral("SFugo")}, {Edit2, QStringLiteral("SL")}, {Edit3, QStringLiteral("SLb")}},
          {{RadioGroup2, QStringLiteral("Cyo_Tan"), 2},
           {RadioGroup3, QStringLiteral("Sizi_Type"), 2},
           {RadioGroup1, QStringLiteral("H_Type"), 3}},
          ComboBox1,
          StringGrid1,
          {{&limits.tw1, QStringLiteral("L_tw1"), 300},
           {&limits.tw2, QStringLiteral("L_tw2"), 2},
           {&limits.kw1, QStringLiteral("S_tw1"), 250},
           {&limits.kw2, QStringLiteral("S_tw2"), 2}}};
}

void TFtetu1::BitBtn1Click() {
  // Set before the computation, so a span that then fails to compute is still stored by 閉じる.
  if (!Edit2->text().isEmpty()) _keihan = true;
  CalculateInputs([this](SteelFormInputs& in) {
    in.support = RadioGroup3->ItemIndex();
    // The limits of the support type go in as the largest deflection and the span ratio.
    const RhanteiTW& limits = settings().drawingOptions.SteelBeamLimits;
    // The numbering crosses over: with the default limits a simple beam passes 2 and 300, a
    // cantilever 2 and 250.
    in.Twamiseigen1 = in.support == 0 ? limits.tw2 : limits.kw2;
    in.Twamiseigen2 = in.support == 0 ? limits.tw1 : limits.kw1;
  });
  // CalculateInputs returns nothing, so the button it enables after a computation serves as the
  // sign of success. A later radio change disables BitBtn5 but leaves the copy button on, as the
  // report is still there.
  if (BitBtn5->isEnabled()) Button3->setEnabled(true);
}

// Replaces what was typed with the values held in MyData, so the boxes show what the calculation
// used.
void TFtetu1::ShowInputs() {
  Label10->clear();
  Label7->clear();
  Edit1->setText(MyData.Fgo);
  Edit2->setText(FloatToCell(MyData.Spn));
  Edit3->setText(FloatToCell(MyData.Lb));
  for (int r = 1; r <= kLoadRows; ++r) {
    const size_t k = static_cast<size_t>(r - 1);
    StringGrid1->SetCells(1, r, IntToCell(MyData.GTYPE[k]));
    StringGrid1->SetCells(2, r, FloatToCell(MyData.GNO[k][0]));
    StringGrid1->SetCells(3, r, FloatToCell(MyData.GNO[k][1]));
  }
  RadioGroup2->SetItemIndex(MyData.cyouki_tanki);
  // Keizyou counts from 1 and the radio items from 0: 3 selects item 2, while 0 or less selects
  // item 0.
  RadioGroup1->SetItemIndex(MyData.Keizyou > 0 ? MyData.Keizyou - 1 : 0);
  RadioGroup3->SetItemIndex(MyData.sizi);
  Label10->setText(LabelText(ShowStressText(MyData)));
  Label7->setText(LabelText(ShowCheckText(SteelCalculator::Beam, MyData)));
}

void TFtetu1::ComboBox1Change() { FillMaterial(); }

// The dialog edits a copy of the limits. New values count from the next 計算 on, and 閉じる writes them
// to the file only when _keihan is set.
void TFtetu1::Button2Click() {
  TFtetu2 dialog(this);
  dialog.mytw = settings().drawingOptions.SteelBeamLimits;
  dialogs().modal(dialog);
  // The values come back however the dialog was closed.
  settings().drawingOptions.SteelBeamLimits = dialog.mytw;
}

// update() merely schedules a repaint, so the support is switched directly first.
void TFtetu1::ComboBox2Change() {
  CantileverSupport();
  PaintBox1->update();
}

void TFtetu1::CantileverSupport() {
  // The cantilever types switch the support, again at every repaint.
  const int index = ComboBox2->currentIndex();
  // Positions 7, 8 and 9 are the entries "10", "11" and "12". Once the support is a cantilever the
  // call returns at once, so further repaints do not disable 断面ＵＰ.
  if (index >= 7 && index <= 9) RadioGroup3->SetItemIndex(1);
}

void TFtetu1::PaintBox1Paint(DeviceContext& dc) {
  dc.pen = GdiPen{};
  dc.brush = GdiBrush{};
  dc.FillRect(QRect(0, 0, PaintBox1->width(), PaintBox1->height()));
  CantileverSupport();
  // A list position is not a type number: the entries jump from "7" to "10", so position 7 has to
  // be translated.
  const int32_t type = LoadTypeOfListItem(ComboBox2->currentIndex());
  // The box is wider than high: drawn at its full width the figure would put the captions with
  // their units below the box.
  const int width = KazyuZuFitWidth(PaintBox1->width(), PaintBox1->height(), dc.TextHeight(QStringLiteral("D")));
  // Type 0 has no figure, and the box stays blank.
  if (type != 0) KazyuZu(dc, type, width, LoadCaptionSet::SteelBeam);
}

// Saving depends on this handler: Escape and the title bar's close button go to reject() without
// passing through it.
void TFtetu1::Button1Click() {
  if (_keihan) SaveSettings();
  reject();
}

// An emptied form counts as a change, so 閉じる writes the blanks over the stored values.
void TFtetu1::Button4Click() {
  ClearInputs({Edit1, Edit2, Edit3});
  _keihan = true;
}

}  // namespace kelvo
