// The structural materials form: concrete and bar grades chosen, registered into the material objects.
#include "ui/panels/calculators/structural_materials_form.h"

#include "evaluators/calculator_helpers.h"
#include "ui/panels/calculators/calculator_forms.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kelvo {
namespace {

// Builds the dialog where concrete and bar grades are picked, and holds the choice twice: as the
// controls show it and as registered in Myzai. Radios gives each button its list position as id,
// so a stored code is the id plus one, and Select goes from code back to id. Button1Click carries
// the controls into Myzai and on to MYtekin and Myconc; the constructor runs it once so that both
// objects are set before the owner reads them. inp fills Myzai and the controls but leaves those
// objects alone until the next registration, and out hands Myzai back.
QButtonGroup* Radios(QWidget* page, QVBoxLayout* into, const QString& caption, const QStringList& items, int checked,
                     QGroupBox** box = nullptr) {
  auto* group = new QGroupBox(caption, page);
  auto* lay = new QVBoxLayout(group);
  auto* buttons = new QButtonGroup(group);
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], group);
    lay->addWidget(b);
    buttons->addButton(b, i);
  }
  buttons->button(checked)->setChecked(true);
  into->addWidget(group);
  if (box) *box = group;
  return buttons;
}

// Selects the item of a 1-based code; a code outside the list selects `initial`.
void Select(QButtonGroup* g, int code, int initial) {
  // With the four concrete grades, code 3 gives id 2, while 0 or 5 gives `initial`, here id 1
  // (Fc-21).
  const int i = code >= 1 && code <= static_cast<int>(g->buttons().size()) ? code - 1 : initial;
  g->button(i)->setChecked(true);
}

}  // namespace

TForm_Zai::TForm_Zai(QWidget* parent)
    : QDialog(parent),
      MYtekin(std::make_unique<Ttekinkyoudo>()),
      Mydanmen(std::make_unique<Ttekin_dan>()),
      Myconc(std::make_unique<Tconckyoudo>()) {
  setObjectName(QStringLiteral("Form_Zai"));
  setWindowTitle(QStringLiteral("構造使用材料"));
  auto* outer = new QVBoxLayout(this);
  auto* tabs = new QTabWidget(this);
  outer->addWidget(tabs);
  auto* concrete = new QWidget(tabs);
  auto* concreteLay = new QVBoxLayout(concrete);
  RadioGroup1 = Radios(concrete, concreteLay, QStringLiteral("ｺﾝｸﾘｰﾄ強度"),
                       {QStringLiteral("Fc-18"), QStringLiteral("Fc-21"), QStringLiteral("Fc-24"), QStringLiteral("Fc-27")}, 1);
  RadioGroup2 = Radios(concrete, concreteLay, QStringLiteral("ｺﾝｸﾘｰﾄ種類"),
                       {QStringLiteral("普通ｺﾝｸﾘｰﾄ"), QStringLiteral("軽量ｺﾝｸﾘｰﾄ")}, 0);
  concreteLay->addWidget(new QLabel(QStringLiteral("軽量ｺﾝｸﾘｰﾄの単位体積重量γ(kg/cm3)"), concrete));
  Edit1 = new QLineEdit(QStringLiteral("1.65"), concrete);
  concreteLay->addWidget(Edit1);
  tabs->addTab(concrete, QStringLiteral("ｺﾝｸﾘｰﾄ"));
  auto* bars = new QWidget(tabs);
  auto* barsLay = new QVBoxLayout(bars);
  RadioGroup3 = Radios(bars, barsLay, QStringLiteral("主筋鉄筋種類"), {QStringLiteral("SD295"), QStringLiteral("SD345")}, 0);
  QGroupBox* stirrups = nullptr;
  RadioGroup4 = Radios(bars, barsLay, QStringLiteral("ｽﾀｰﾗｯﾌﾟ（ﾌｰﾌﾟ）鉄筋種類"),
                       {QStringLiteral("SD295"), QStringLiteral("SD345")}, 0, &stirrups);
  // The hidden group keeps its checked button, so Button1Click still registers a stirrup code: 1,
  // or the one inp selected.
  stirrups->setVisible(false);
  barsLay->addStretch(1);
  tabs->addTab(bars, QStringLiteral("鉄筋"));
  auto* bottom = new QHBoxLayout;
  outer->addLayout(bottom);
  Button1 = new QPushButton(QStringLiteral("登録"), this);
  Button2 = new QPushButton(QStringLiteral("終了"), this);
  for (QPushButton* b : {Button1, Button2}) {
    // Without this, Enter in Edit1 would press one of the buttons, as a dialog does with
    // auto-default ones.
    b->setAutoDefault(false);
    bottom->addWidget(b);
  }
  connect(Button1, &QPushButton::clicked, this, [this] { RunCalculatorButton([this] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  Button1Click();
  MYtekin->Settetu(Myzai.syutetu);
  Myconc->Setcon(Myzai.conckyo, Myzai.concsyu, Myzai.gemma);
  // Comes after the last widget is added, because the hint is frozen here; the hidden stirrup
  // group takes no room in it.
  setFixedSize(sizeHint());
}

TForm_Zai::~TForm_Zai() = default;

void TForm_Zai::Button1Click() {
  // The groups are exclusive and start with a checked button, so checkedId() is not -1 and the
  // code starts at 1: Fc-21 has id 1 and gives 2.
  Myzai.conckyo = static_cast<uint8_t>(RadioGroup1->checkedId() + 1);
  Myzai.concsyu = static_cast<uint8_t>(RadioGroup2->checkedId() + 1);
  Myzai.syutetu = static_cast<uint8_t>(RadioGroup3->checkedId() + 1);
  Myzai.sttetu = static_cast<uint8_t>(RadioGroup4->checkedId() + 1);
  Myzai.gemma = static_cast<float>(MoziSuuti(Edit1->text()));
  MYtekin->Settetu(Myzai.syutetu);
  Myconc->Setcon(Myzai.conckyo, Myzai.concsyu, Myzai.gemma);
}

void TForm_Zai::inp(const Rzai& zai) {
  // Myzai takes the codes as given, even one outside its list, for which the controls show the
  // initial choice; Button1Click later replaces it with the code shown.
  Myzai = zai;
  Select(RadioGroup1, zai.conckyo, 1);
  Select(RadioGroup2, zai.concsyu, 0);
  Select(RadioGroup3, zai.syutetu, 0);
  Select(RadioGroup4, zai.sttetu, 0);
  QString s;
  SuutiMozi(s, zai.gemma);
  Edit1->setText(s);
}

void TForm_Zai::out(Rzai& zai) {
  // Choices changed in the controls but not registered are not handed over.
  zai = Myzai;
  reject();
}

}  // namespace kelvo
