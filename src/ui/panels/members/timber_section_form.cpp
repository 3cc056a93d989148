// The timber section form: its settings section, the presets, OK and the focus rules.
#include "ui/panels/members/timber_section_form.h"

#include "calc_objects/figures/figure_generator.h"
#include "calc_objects/figures/figure_kinds.h"
#include "canvas/canvas_types.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "settings/program_settings.h"
#include "ui/controls/line_pickers.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/common/panel_values.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

// Lets the user enter a timber member's cross-section in a modal two-tab dialog and passes the
// result on at OK. The constructor builds the controls, has FormCreate fill them from the settings
// record and the dialog settings file, and connects the handlers last. While the form is open,
// TakePair carries the width and depth from their box into SB and SH; the remaining values stay in
// their controls until Button1Click collects them. OK writes to the caller's two records and the
// program settings, then to the file if that is permitted. The file holds just the pens and the
// hatch pitch, so size, type and corner values come from the settings record in memory.
const QString kSection = QStringLiteral("MokuSet");

// Rows are read by index through PresetRow and appear in the drop-down list in this order. The
// array length is kPresetRows, so adding a pair means raising that constant too, while dropping
// one without lowering it would leave a 0,0 row at the end.
constexpr std::pair<double, double> kPresets[TFbuzai3::kPresetRows] = {
    {45, 45},   {60, 60},   {90, 90},   {105, 105}, {120, 120}, {135, 135}, {150, 150}, {105, 120}, {105, 150}, {105, 180},
    {105, 210}, {105, 240}, {105, 300}, {120, 150}, {120, 180}, {120, 210}, {120, 240}, {120, 300}, {150, 180}, {150, 210},
    {150, 240}, {150, 300}, {30, 40},   {33, 40},   {40, 90},   {30, 90},   {30, 105},  {40, 105}};

// A pen or line-type key of the file: outside 1..`top` the default 1.
uint8_t Key1To(const MemIniFile& ini, const QString& key, int top) {
  // The range check works on the full int, before the narrowing to uint8_t. Otherwise 258 would
  // wrap to 2 and pass as a valid key; here it becomes 1, as do 0, negative numbers and a missing
  // key.
  const int v = ini.ReadInteger(kSection, key, 1);
  return uint8_t(v >= 1 && v <= top ? v : 1);
}

}  // namespace

// An index outside the table is clamped to its ends: -1 gives 45 x 45 and 99 gives the last row,
// 40 x 105.
std::pair<double, double> TFbuzai3::PresetRow(int row) { return kPresets[std::clamp(row, 0, kPresetRows - 1)]; }

// Keeps references to `sunpo` and `placing`, so both must outlive the form. The controls are
// children of the dialog or its pages and are freed with it.
TFbuzai3::TFbuzai3(RkoteiSun& sunpo, FigureSettings& placing, std::span<const uint32_t> pens, const QString& iniFile,
                   bool writable, QWidget* parent)
    : QDialog(parent), sunpo_(sunpo), placing_(placing), iniFile_(iniFile), writable_(writable) {
  setWindowTitle(QStringLiteral("木断面入力"));
  auto* outer = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  outer->addWidget(PageControl1);

  auto* sizes = new QWidget(PageControl1);
  auto* grid = new QGridLayout(sizes);
  grid->addWidget(new QLabel(QStringLiteral("ﾀｲﾌﾟ"), sizes), 0, 0);
  auto* types = ExclusiveGroup(this);
  auto* typeRow = new QHBoxLayout;
  static const char* kTypeNames[6] = {"一本筋", "襷", "ﾊｯﾁ", "欠き", "面取", "丸面"};
  for (int i = 0; i < 6; ++i) {
    auto* b = new QToolButton(sizes);
    b->setCheckable(true);
    b->setToolTip(QString::fromUtf8(kTypeNames[i]));
    b->setText(QString::number(i + 1));
    // The button id is the type number from 0 to 5, the same index as in TypeButtons and the value
    // stored in Moku_Typ; the caption shows it plus one.
    types->addButton(b, i);
    typeRow->addWidget(b);
    TypeButtons[size_t(i)] = b;
  }
  TypeButtons[0]->setChecked(true);
  grid->addLayout(typeRow, 0, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral(" Ｂ Ｘ H"), sizes), 1, 0);
  ComboBCalc1 = new TComboBCalc(sizes);
  ComboBCalc1->setEditText(QStringLiteral("105,105"));
  grid->addWidget(ComboBCalc1, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("mm"), sizes), 1, 2);
  auto* corner = new QGroupBox(QStringLiteral("面取り寸法（mm）"), sizes);
  auto* cornerGrid = new QGridLayout(corner);
  cornerGrid->addWidget(new QLabel(QStringLiteral("ｂ X h"), corner), 0, 0);
  ComboBCalc2 = new TComboBCalc(corner);
  ComboBCalc2->setEditText(QStringLiteral("0,0"));
  cornerGrid->addWidget(ComboBCalc2, 0, 1);
  cornerGrid->addWidget(new QLabel(QStringLiteral("L oｒ R"), corner), 1, 0);
  ComboCalc2 = NewValueBox(corner, QString(), {}, QStringLiteral("0"));
  cornerGrid->addWidget(ComboCalc2, 1, 1);
  grid->addWidget(corner, 2, 0, 1, 3);
  Button1 = new QPushButton(QStringLiteral("OK"), sizes);
  Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), sizes);
  grid->addWidget(Button1, 3, 1);
  grid->addWidget(Button2, 3, 2);
  PageControl1->addTab(sizes, QStringLiteral("断面寸法"));

  auto* pens_ = new QWidget(PageControl1);
  auto* pg = new QVBoxLayout(pens_);
  auto* penBox = new QGroupBox(QStringLiteral("線色・線種"), pens_);
  auto* penGrid = new QGridLayout(penBox);
  MColorBox1 = new TMColorBox(penBox);
  LineBox1 = new TLineBox(penBox);
  MColorBox2 = new TMColorBox(penBox);
  LineBox2 = new TLineBox(penBox);
  penGrid->addWidget(new QLabel(QStringLiteral("外周線"), penBox), 0, 0);
  penGrid->addWidget(MColorBox1, 0, 1);
  penGrid->addWidget(LineBox1, 0, 2);
  penGrid->addWidget(new QLabel(QStringLiteral("ﾊｯﾁ線"), penBox), 1, 0);
  penGrid->addWidget(MColorBox2, 1, 1);
  penGrid->addWidget(LineBox2, 1, 2);
  pg->addWidget(penBox);
  auto* pitchRow = new QHBoxLayout;
  pitchRow->addWidget(new QLabel(QStringLiteral("ﾊｯﾁﾋﾟｯﾁ（図寸法）"), pens_));
  ComboCalc1 = NewValueBox(pens_, QString(), {"0.4", "0.6", "0.8", "1", "1.2", "1.4", "1.6", "1.8", "2"},
                           QStringLiteral("1"));
  ComboCalc1->setMainasu(false);
  pitchRow->addWidget(ComboCalc1);
  pg->addLayout(pitchRow);
  pg->addStretch(1);
  PageControl1->addTab(pens_, QStringLiteral("設定"));

  // Runs after all controls exist, because it writes to them, and before the connections below, so
  // filling the boxes cannot set off TakePair or the focus change.
  FormCreate(pens);

  // Both signals of the size box lead to TakePair because OK takes the size from SB and SH and
  // does not read this box again.
  connect(ComboBCalc1, &TComboBCalc::OnClick, this, &TFbuzai3::TakePair);
  connect(ComboBCalc1, &TComboBCalc::OnKeyUp, this, &TFbuzai3::TakePair);
  connect(Button1, &QPushButton::clicked, this, &TFbuzai3::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
    (page == 0 ? static_cast<QWidget*>(ComboBCalc1) : ComboCalc1)->setFocus();
  });
  // These three boxes get the focus when the mouse enters them. The pitch box on the other tab is
  // not among them.
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBCalc1, ComboBCalc2, ComboCalc2}) w->installEventFilter(this);
}

// Overwrites the pens and the pitch in the shared settings record with those of the file. Without
// a file name the record stays as it is, so values from an earlier OK remain in force.
void TFbuzai3::LoadSettings() {
  TimberSectionSettingsRec& t = settings().timber;
  if (iniFile_.isEmpty()) return;
  const MemIniFile ini(iniFile_);
  // The file comes from outside: a value out of its range takes the key's default.
  const double pitch = ini.ReadFloat(kSection, QStringLiteral("MPH1"), 1.0);
  // Zero, negative, infinite and NaN pitches all become 1.0, which keeps the rule Button1Click
  // also applies: a stored pitch is above zero.
  t.Moku_HatchPitch = std::isfinite(pitch) && pitch > 0 ? pitch : 1.0;
  t.Moku_GaiCol = Key1To(ini, QStringLiteral("gai_col"), 10);
  t.Moku_GaiTyp = Key1To(ini, QStringLiteral("gai_Typ"), 9);
  t.Moku_NaiCol = Key1To(ini, QStringLiteral("Nai_col"), 10);
  t.Moku_NaiTyp = Key1To(ini, QStringLiteral("Nai_Typ"), 9);
}

// Fills the form from the settings record. The size is copied into the caller's `sunpo_` already
// here, when the form opens, as well as into SB and SH, so pressing OK without touching the size
// box returns the remembered size.
void TFbuzai3::FormCreate(std::span<const uint32_t> pens) {
  LoadSettings();
  const TimberSectionSettingsRec& t = settings().timber;
  Sentaku_Han = false;
  sunpo_.SB = SB = t.Moku_B;
  sunpo_.SH = SH = t.Moku_H;
  ComboCalc1->setEditText(FormatF(t.Moku_HatchPitch, 3, 2));
  ComboCalc1->Anser = t.Moku_HatchPitch;
  // A stored type above 5 falls back to the first button, which also keeps the index inside the
  // six-element array.
  TypeButtons[t.Moku_Typ <= 5 ? t.Moku_Typ : 0]->setChecked(true);
  // Pens are numbered from 1 and list rows from 0, so colour 3 selects row 2. Button1Click adds
  // the 1 back.
  MColorBox1->setCurrentIndex(t.Moku_GaiCol - 1);
  LineBox1->setCurrentIndex(t.Moku_GaiTyp - 1);
  MColorBox2->setCurrentIndex(t.Moku_NaiCol - 1);
  LineBox2->setCurrentIndex(t.Moku_NaiTyp - 1);
  ComboCalc2->setEditText(FormatG(t.Moku_MenLR));
  // Anser is set together with the text because Button1Click reads the corner values from Anser,
  // not from the text.
  ComboCalc2->Anser = t.Moku_MenLR;
  ComboBCalc2->setEditText(Format(QStringLiteral("%g,%g"), {t.Moku_Men_b, t.Moku_Men_h}));
  ComboBCalc2->Anser_B = t.Moku_Men_b;
  ComboBCalc2->Anser_H = t.Moku_Men_h;
  MColorBox1->irocopy(pens);
  MColorBox2->irocopy(pens);
  ComboBCalc1->setEditText(Format(QStringLiteral("%g,%g"), {sunpo_.SB, sunpo_.SH}));
  ComboBCalc1->Anser_B = sunpo_.SB;
  ComboBCalc1->Anser_H = sunpo_.SH;
  QStringList presets;
  for (int i = 0; i < kPresetRows; ++i) {
    const auto [b, h] = PresetRow(i);
    presets.append(Format(QStringLiteral("%g,%g"), {b, h}));
  }
  ComboBCalc1->addItems(presets);
  // Qt selects the first item when an empty combo box is filled and shows its text, so the
  // remembered size is written once more. Otherwise the box could show 45,45 while its numbers
  // held another size.
  ComboBCalc1->setEditText(Format(QStringLiteral("%g,%g"), {sunpo_.SB, sunpo_.SH}));
}

// Takes the pair the box has already evaluated, so no parsing happens here. Stw, Stf and Sr are
// cleared with each new pair, and OK passes these zeros on to the caller's record.
void TFbuzai3::TakePair() {
  SB = ComboBCalc1->Anser_B;
  SH = ComboBCalc1->Anser_H;
  Stw = Stf = Sr = 0;
}

// Checks the pitch first; if it is no number or not above zero, the form stays open on the
// settings tab and no record has changed. After that nothing can stop the OK: the results are
// stored and the dialog closes as accepted.
void TFbuzai3::Button1Click() {
  // Every text is checked before anything is stored.
  const std::optional<double> pitch = PlainNumber(ComboCalc1->currentText());
  if (!pitch || *pitch <= 0) {
    dialogs().message(QStringLiteral("ﾊｯﾁﾋﾟｯﾁが正しい数値ではありません。"), MsgKind::Error);
    PageControl1->setCurrentIndex(1);
    return;
  }
  Sentaku_Han = true;
  sunpo_.SH = SH;
  sunpo_.SB = SB;
  sunpo_.Stw = Stw;
  sunpo_.Stf = Stf;
  sunpo_.sr = Sr;
  sunpo_.sr2 = Sr2;
  sunpo_.Buzaityp = FigureCode(FigureKind::TimberSection);
  // One record of what the form shows: the placing command computes with it, the settings remember
  // it for the next opening.
  TimberSectionSettingsRec t = settings().timber;
  // The record starts as a copy of the current settings, so a field the form does not set keeps
  // its value.
  t.Moku_B = sunpo_.SB;
  t.Moku_H = sunpo_.SH;
  t.Moku_HatchPitch = *pitch;
  for (int i = 0; i < 6; ++i)
    if (TypeButtons[size_t(i)]->isChecked()) t.Moku_Typ = uint8_t(i);
  t.Moku_GaiCol = uint8_t(MColorBox1->currentIndex() + 1);
  t.Moku_GaiTyp = uint8_t(LineBox1->currentIndex() + 1);
  t.Moku_NaiCol = uint8_t(MColorBox2->currentIndex() + 1);
  t.Moku_NaiTyp = uint8_t(LineBox2->currentIndex() + 1);
  t.Moku_MenLR = ComboCalc2->Anser;
  t.Moku_Men_b = ComboBCalc2->Anser_B;
  t.Moku_Men_h = ComboBCalc2->Anser_H;
  placing_.timber = t;
  // Must come before SaveSettings, which reads the program settings and not the local record.
  settings().timber = t;
  SaveSettings();
  accept();
}

// Stores the five keys LoadSettings reads. It gives up silently when writing is not permitted or
// there is no file name; the OK still counts, and the values last in memory.
void TFbuzai3::SaveSettings() {
  if (!writable_ || iniFile_.isEmpty()) return;
  MemIniFile ini(iniFile_);
  // A file that could not be read is left alone, so that its contents are not replaced by these
  // few keys.
  if (ini.LoadFailed()) return;
  const TimberSectionSettingsRec& t = settings().timber;
  ini.WriteFloat(kSection, QStringLiteral("MPH1"), t.Moku_HatchPitch);
  ini.WriteInteger(kSection, QStringLiteral("gai_col"), t.Moku_GaiCol);
  ini.WriteInteger(kSection, QStringLiteral("gai_Typ"), t.Moku_GaiTyp);
  ini.WriteInteger(kSection, QStringLiteral("Nai_col"), t.Moku_NaiCol);
  ini.WriteInteger(kSection, QStringLiteral("Nai_Typ"), t.Moku_NaiTyp);
  ini.UpdateFile();
}

// Entering a box with the mouse focuses it and selects its text, so typing replaces the old value
// at once. The cast holds because the filter is installed on widgets alone. The event is passed
// on, so the box still gets it.
bool TFbuzai3::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::Enter) {
    auto* w = static_cast<QWidget*>(watched);
    w->setFocus();
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) c->lineEdit()->selectAll();
  }
  return QDialog::eventFilter(watched, e);
}

}  // namespace kelvo
