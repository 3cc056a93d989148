// The daylighting width form: its boxes, the settings section and the calculation.
#include "ui/panels/calculators/daylighting_form.h"

#include "evaluators/daylighting.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "ui/controls/value_box.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelvo {
namespace {

// Builds a fixed-size dialog that evaluates typed formulas for height, floor area and window area
// and shows the width needed from the site boundary. The constructor creates the widgets, wires
// the buttons and then loads the stored input, so loading can rely on every box existing. A
// calculation passes its values on through the boxes: Button3Click writes the evaluated height
// and, in automatic mode, the factor as text, and SaikoHaba reads both back before asking the
// evaluator for the result. The selected radio item decides which inputs count. Input is written
// back only through Button1Click.
const QString kSection = QStringLiteral("HSaikou");
const QString kMissingData = QStringLiteral("ﾃﾞ-ﾀ-未入力部分があります。");

// The section of a building with a window on each storey, the height H from the top down to a
// sash's centre and the distance L from the building's face to the site boundary.
class SectionPicture : public QWidget {
 public:
  // The fixed size matters because paintEvent uses absolute pixel coordinates and does not scale.
  explicit SectionPicture(QWidget* parent) : QWidget(parent) { setFixedSize(150, 230); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(Qt::black, 1));
    const int left = 10, face = 70, top = 30, ground = 200, boundary = 130;
    p.drawRect(left, top, face - left, ground - top);  // the building
    p.drawLine(0, ground, width(), ground);            // the ground
    // With top 30 and ground 200 the windows start at y = 55, 105 and 155; the next, 205, fails
    // the test y < 180.
    for (int y = top + 25; y < ground - 20; y += 50) p.fillRect(face - 4, y, 4, 24, Qt::blue);  // windows
    p.setPen(QPen(Qt::red, 1, Qt::DashLine));
    p.drawLine(boundary, top - 10, boundary, ground);  // the site boundary
    p.setPen(QPen(Qt::darkGreen, 1));
    // Gives 30 + 25 + 100 + 12 = 167, the middle of the lowest window, which spans 155 to 179. The
    // 50 and 12 repeat the window loop's step and half its window height, so they must change
    // together with it.
    const int sash = top + 25 + 50 * 2 + 12;
    p.drawLine(face + 8, top, face + 8, sash);
    p.drawText(face + 11, (top + sash) / 2, QStringLiteral("H"));
    p.drawLine(face, sash + 18, boundary, sash + 18);
    p.drawText((face + boundary) / 2 - 3, sash + 32, QStringLiteral("L"));
  }
};

// Makes a right-aligned output box that the user can select and copy from but not edit. The button
// colour as background sets it apart from the input boxes.
QLineEdit* ResultBox(QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setReadOnly(true);
  QPalette pal = e->palette();
  pal.setColor(QPalette::Base, pal.color(QPalette::Button));
  e->setPalette(pal);
  e->setAlignment(Qt::AlignRight);
  return e;
}

// Sets the position of a list, or its first item when the stored position is not in the list.
void SetPosition(QComboBox* box, int position, int initial) {
  // For example, a stored 4 in the four-item ratio list fails 4 < 4, so with an initial of 1 the
  // list shows "7". Negative positions fall back the same way.
  box->setCurrentIndex(position >= 0 && position < box->count() ? position : initial);
}

}  // namespace

TFsaiko1::TFsaiko1(const CalculatorSettingsFile& settingsFile, QWidget* parent)
    : QDialog(parent), settingsFile_(settingsFile) {
  setWindowTitle(QStringLiteral("採光必要巾の計算"));
  auto* outer = new QHBoxLayout(this);
  outer->addWidget(new SectionPicture(this), 0, Qt::AlignTop);
  auto* right = new QVBoxLayout;
  outer->addLayout(right, 1);
  auto* grid = new QGridLayout;
  right->addLayout(grid);

  ComboBox1 = new QComboBox(this);
  // The item order carries meaning: the index itself is stored as "YoutoNo" and handed to the
  // evaluator as the district.
  ComboBox1->addItems(DaylightingDistricts());
  ComboBox1->setMaxVisibleItems(15);
  Edit6 = new QLineEdit(this);
  Edit5 = ResultBox(this);
  Edit1 = new QLineEdit(this);
  ComboBox2 = new QComboBox(this);
  ComboBox2->addItems({QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("10"), QStringLiteral("20")});
  // Index 1 is "7", the same default LoadSettings uses when "KeisuNo" is absent.
  ComboBox2->setCurrentIndex(1);
  Edit3 = ResultBox(this);
  Edit2 = new QLineEdit(this);
  Edit4 = ResultBox(this);

  int row = 0;
  grid->addWidget(new QLabel(QStringLiteral("用途地域"), this), row, 0);
  grid->addWidget(ComboBox1, row++, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("Ｈ（m）: 上部から開口部中心までの高さ　(式入力)"), this), row++, 0, 1, 4);
  grid->addWidget(Edit6, row, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("＝"), this), row, 2);
  auto* hTotal = new QHBoxLayout;
  hTotal->addWidget(Edit5);
  hTotal->addWidget(new QLabel(QStringLiteral("合計(m)"), this));
  grid->addLayout(hTotal, row++, 3);
  grid->addWidget(new QLabel(QStringLiteral("居室床面積(㎡)　（式入力）"), this), row++, 0, 1, 4);
  grid->addWidget(Edit1, row, 0);
  auto* ratio = new QHBoxLayout;
  ratio->addWidget(new QLabel(QStringLiteral("X1/"), this));
  ratio->addWidget(ComboBox2);
  grid->addLayout(ratio, row, 1);
  grid->addWidget(new QLabel(QStringLiteral("＝"), this), row, 2);
  auto* aTotal = new QHBoxLayout;
  aTotal->addWidget(Edit3);
  aTotal->addWidget(new QLabel(QStringLiteral("合計(㎡)"), this));
  grid->addLayout(aTotal, row++, 3);
  grid->addWidget(new QLabel(QStringLiteral("開口面積(㎡)  （式入力）"), this), row++, 0, 1, 4);
  grid->addWidget(Edit2, row, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("＝"), this), row, 2);
  grid->addWidget(Edit4, row++, 3);

  auto* method = new QHBoxLayout;
  right->addLayout(method);
  RadioGroup2 = new QGroupBox(QStringLiteral("緩和補正係数計算方法"), this);
  auto* items = new QVBoxLayout(RadioGroup2);
  RadioItems2 = new QButtonGroup(this);
  const QString captions[] = {QStringLiteral("居室面積、開口面積から自動計算"), QStringLiteral("直接入力")};
  for (int i = 0; i < 2; ++i) {
    auto* b = new QRadioButton(captions[i], RadioGroup2);
    items->addWidget(b);
    // The ids 0 and 1 are the values stored under "Hoseikeihou" and tested through checkedId, so
    // they must stay stable.
    RadioItems2->addButton(b, i);
  }
  RadioItems2->button(0)->setChecked(true);
  method->addWidget(RadioGroup2);
  auto* factor = new QVBoxLayout;
  factor->addWidget(new QLabel(QStringLiteral("緩和補正係数(0.1～3)"), this));
  ComboCalc3 = new TComboCalc(this);
  ComboCalc3->setEditText(QStringLiteral("1"));
  factor->addWidget(ComboCalc3);
  method->addLayout(factor);

  auto* result = new QGroupBox(QStringLiteral("計算結果　　敷地境界からの採光必要巾　Ｌ（ｍ）"), this);
  auto* resultRow = new QVBoxLayout(result);
  Label10 = new QLabel(result);
  QFont bold = Label10->font();
  bold.setBold(true);
  Label10->setFont(bold);
  Label10->setMinimumWidth(360);
  resultRow->addWidget(Label10);
  right->addWidget(result);

  auto* buttons = new QHBoxLayout;
  right->addLayout(buttons);
  Button4 = new QPushButton(QStringLiteral("ｸﾘｱ"), this);
  Button3 = new QPushButton(QStringLiteral("計算"), this);
  Button1 = new QPushButton(QStringLiteral("閉じる"), this);
  Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  // Being hidden, it takes no space in the row; its click is still wired to reject, which closes
  // without saving.
  Button2->setVisible(false);
  buttons->addWidget(Button4);
  buttons->addStretch(1);
  buttons->addWidget(Button3);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  // Buttons in a QDialog are auto-default otherwise, and Enter in a formula box would press one of
  // them.
  for (QPushButton* b : {Button4, Button3, Button1, Button2}) b->setAutoDefault(false);

  connect(Button1, &QPushButton::clicked, this, &TFsaiko1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button3, &QPushButton::clicked, this, &TFsaiko1::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TFsaiko1::Button4Click);
  // idClicked fires on user clicks only, not on setChecked, so code that selects an item must call
  // RadioGroup2Click itself.
  connect(RadioItems2, &QButtonGroup::idClicked, this, &TFsaiko1::RadioGroup2Click);

  LoadSettings();
  setFixedSize(sizeHint());
}

void TFsaiko1::LoadSettings() {
  const MemIniFile ini(settingsFile_.fileName);
  // A stored position outside its list takes the list's initial item.
  SetPosition(ComboBox1, ini.ReadInteger(kSection, QStringLiteral("YoutoNo"), 0), 0);
  Edit6->setText(ini.ReadString(kSection, QStringLiteral("Takasa"), QStringLiteral("10")));
  Edit1->setText(ini.ReadString(kSection, QStringLiteral("KyosituSiki"), QStringLiteral(" ")));
  Edit2->setText(ini.ReadString(kSection, QStringLiteral("KaikouSiki"), QStringLiteral(" ")));
  SetPosition(ComboBox2, ini.ReadInteger(kSection, QStringLiteral("KeisuNo"), 1), 1);
  const int method = ini.ReadInteger(kSection, QStringLiteral("Hoseikeihou"), 0);
  // Any stored number other than 1 selects the automatic method, so button() is never asked for an
  // id it lacks.
  RadioItems2->button(method == 1 ? 1 : 0)->setChecked(true);
  // Brings the enabled state and colours of the area boxes in line with the item just selected.
  RadioGroup2Click();
  ComboCalc3->setEditText(ini.ReadString(kSection, QStringLiteral("HoseiChi"), QStringLiteral("1")));
}

// Stores the formulas as typed, not their evaluated values, so the result boxes stay blank after
// reopening until a calculation runs. Keys and value kinds must match LoadSettings.
void TFsaiko1::SaveSettings() {
  SaveCalculatorSettings(settingsFile_, [this](MemIniFile& ini) {
    ini.WriteInteger(kSection, QStringLiteral("YoutoNo"), ComboBox1->currentIndex());
    ini.WriteString(kSection, QStringLiteral("Takasa"), Edit6->text());
    ini.WriteString(kSection, QStringLiteral("KyosituSiki"), Edit1->text());
    ini.WriteString(kSection, QStringLiteral("KaikouSiki"), Edit2->text());
    ini.WriteInteger(kSection, QStringLiteral("KeisuNo"), ComboBox2->currentIndex());
    ini.WriteInteger(kSection, QStringLiteral("Hoseikeihou"), RadioItems2->checkedId());
    ini.WriteString(kSection, QStringLiteral("HoseiChi"), ComboCalc3->currentText());
  });
}

// Saving comes before accept. Leaving the dialog through reject, as Esc does, keeps the section as
// it was.
void TFsaiko1::Button1Click() {
  SaveSettings();
  accept();
}

// Empties formulas, results and the factor, but keeps the district, the ratio and the chosen
// method. The stored section changes only if the form is then closed with Button1.
void TFsaiko1::Button4Click() {
  for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}) e->clear();
  ComboCalc3->setEditText(QString());
  Label10->clear();
}

// Enables the area inputs for the automatic method and greys them for direct entry. The factor box
// stays editable in both, though an automatic calculation overwrites it.
void TFsaiko1::RadioGroup2Click() {
  const bool automatic = RadioItems2->checkedId() != 1;
  // The element type is spelled out because the list mixes QLineEdit and QComboBox pointers, from
  // which no common type would be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Edit2, ComboBox2}) {
    w->setEnabled(automatic);
    QPalette pal = w->palette();
    // Both colours come from the form's own palette, not the widget's, so the normal background
    // can be restored after greying.
    pal.setColor(QPalette::Base, automatic ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    w->setPalette(pal);
  }
}

void TFsaiko1::Button3Click() {
  RunCalculatorButton([this] {
    if (Edit6->text().isEmpty()) {
      ShowMessage(kMissingData);
      return;
    }
    // Direct entry needs only the height here; the area boxes are neither checked nor evaluated.
    // Edit5 must be filled before SaikoHaba, which takes the height from it.
    if (RadioItems2->checkedId() == 1) {
      Edit5->setText(Format(QStringLiteral("%6.3f"), {EvalFormulaBox(Edit6->text())}));
      SaikoHaba();
      return;
    }
    if (Edit1->text().isEmpty() || Edit2->text().isEmpty()) {
      ShowMessage(kMissingData);
      return;
    }
    // All three values are worked out before any box is written, so the early return below leaves
    // the previous figures in place.
    const double required = RequiredWindowArea(Edit1->text(), ComboBox2->currentText());
    const double window = EvalFormulaBox(Edit2->text());
    const double H = EvalFormulaBox(Edit6->text());
    // A window area of 0 gives no factor: reported like a missing entry, nothing changes.
    const std::optional<double> alpha = AutomaticFactor(required, window);
    if (!alpha) {
      ShowMessage(kMissingData);
      return;
    }
    Edit3->setText(Format(QStringLiteral("%6.3f"), {required}));
    Edit4->setText(Format(QStringLiteral("%6.3f"), {window}));
    Edit5->setText(Format(QStringLiteral("%6.3f"), {H}));
    ComboCalc3->setEditText(Format(QStringLiteral("%6.3f"), {*alpha}));
    // Keeps the unrounded factor beside the three-decimal text. SaikoHaba reads the text, so a
    // factor of 1.23456 enters the calculation as 1.235.
    ComboCalc3->Anser = *alpha;
    SaikoHaba();
  });
}

// Works from the displayed, rounded texts, so the result agrees with the figures on screen. Both
// methods end here.
void TFsaiko1::SaikoHaba() {
  // Cleared first, so a calculation that fails leaves no earlier result standing.
  Label10->clear();
  double H = 0, alpha = -10;
  if (!TryStrToFloat(Edit5->text(), H)) H = 0;
  // Text that is not a number becomes -10, well outside the 0.1 to 3 named on the form, so it
  // cannot pass for an entered factor.
  if (!TryStrToFloat(ComboCalc3->currentText(), alpha)) alpha = -10;
  // The kelvo:: qualifier is required: inside this class the plain name finds the member function,
  // which takes no arguments.
  const std::optional<SaikoResult> r = kelvo::SaikoHaba(ComboBox1->currentIndex(), H, alpha);
  if (!r) {
    dialogs().message(kMissingData, MsgKind::Question, MsgButtons::Ok);
    return;
  }
  Label10->setText(r->text);
}

}  // namespace kelvo
