// The steel stud calculator: its controls, handlers, settings section "SMahasirakei" and the
// limits dialog.
#include "ui/panels/calculators/steel_stud_form.h"

#include "evaluators/calculator_helpers.h"
#include "platform/format.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/gdi.h"
#include "platform/inifile.h"
#include "settings/program_settings.h"
#include "ui/controls/control_grid.h"
#include "ui/panels/calculators/load_type_figures.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace kelvo {
namespace {

// Supplies what the steel stud dialog adds to the shared member form: boxes for N, Lkx and Lky, a
// slenderness limit, an upright load figure and saving on closing. The calculation runs in the
// base class, which calls back for the extra inputs and for showing the values in MyData. The
// constructor creates the controls before it loads the stored fields, because a restored radio
// choice runs a handler that uses the section step button, and it fills the strengths last, from
// the restored grade. A new grade, a radio change or a clearing disables that button until the
// next calculation.
const QString kSection = QStringLiteral("SMahasirakei");
constexpr int kLoadRows = 5;

using steel_form::LabelText;
using steel_form::MakeBox;
using steel_form::MakeButton;
using steel_form::MakeLabel;
using steel_form::MakeReportMemo;
using steel_form::MakeResultLabel;

// Turns 3.5 into "3.500". ShowInputs puts such text back into the boxes, so the next calculation
// reads a value rounded to three decimals: 3.14159 comes back as 3.142.
QString Fixed3(double x) { return Format(QStringLiteral("%2.3f"), {x}); }

}  // namespace

// The boxes are read in the order tw1, tw2, lamdaHandan. The cantilever limits kw1 and kw2 have no
// box here, so they return in mytw as the caller gave them.
TFhasira2::TFhasira2(QWidget* parent) : SteelLimitsDialog(parent) {
  setWindowTitle(QStringLiteral("たわみ制限値の変更"));
  setFixedSize(330, 210);
  MakeLabel(this, QStringLiteral("短期は、長期の１．５倍とする"), 16, 10);
  auto* group = new QGroupBox(QStringLiteral("間柱たわみ制限値"), this);
  group->setGeometry(10, 32, 310, 130);
  MakeLabel(group, QStringLiteral("最大たわみ１（長期）"), 10, 22);
  MakeLabel(group, QStringLiteral("Ｌ／"), 150, 22);
  Edit1 = AddBox(group, QStringLiteral("300"), QRect(180, 18, 80, 22), &RhanteiTW::tw1);
  MakeLabel(group, QStringLiteral("最大たわみ２（長期）"), 10, 52);
  Edit2 = AddBox(group, QStringLiteral("2.0"), QRect(180, 48, 80, 22), &RhanteiTW::tw2);
  MakeLabel(group, QStringLiteral("cm"), 266, 52);
  auto* line = new QFrame(group);
  line->setFrameShape(QFrame::HLine);
  line->setGeometry(10, 80, 290, 4);
  MakeLabel(group, QStringLiteral("λの最大値"), 10, 98);
  MakeLabel(group, QStringLiteral("λ≦"), 150, 98);
  Edit3 = AddBox(group, QStringLiteral("250"), QRect(180, 94, 80, 22), &RhanteiTW::lamdaHandan);
  OkButton = MakeButton(this, QStringLiteral("終了"), 120, 172);
  connect(OkButton, &QPushButton::clicked, this, [this] { ReadBoxes(); });
}

TFShasira1::TFShasira1(const CalculatorSettingsFile& settingsFile, QWidget* parent)
    : SteelMemberForm(SteelCalculator::Stud, kSection, SteelMaterialUnit::SHKOUZAI, SteelCheckVariant::SHTETUDAN,
                      settingsFile, parent) {
  setWindowTitle(QStringLiteral("鉄骨間柱の断面算定  (C=1.0として計算します)"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(720, 580);

  PageControl1 = new QTabWidget(this);
  PageControl1->setGeometry(6, 6, 708, 520);
  auto* input = new QWidget;
  PageControl1->addTab(input, QStringLiteral("入力"));
  auto* result = new QWidget;
  PageControl1->addTab(result, QStringLiteral("計算結果"));

  auto* marks = new QGroupBox(QStringLiteral("符号・スパン入力"), input);
  marks->setGeometry(6, 4, 380, 52);
  MakeLabel(marks, QStringLiteral("符号"), 8, 24);
  Edit1 = MakeBox(marks, QRect(40, 20, 140, 22), 25);
  MakeLabel(marks, QStringLiteral("スパンL="), 190, 24);
  Edit2 = MakeBox(marks, QRect(250, 20, 90, 22));
  MakeLabel(marks, QStringLiteral("m"), 346, 24);

  auto* lengths = new QGroupBox(QStringLiteral("Lb.N.Lkx.Lky入力"), input);
  lengths->setGeometry(6, 60, 380, 80);
  MakeLabel(lengths, QStringLiteral("Lb="), 8, 24);
  Edit3 = MakeBox(lengths, QRect(40, 20, 90, 22));
  Edit3->setToolTip(QStringLiteral("空白（Ｌと同様）"));
  MakeLabel(lengths, QStringLiteral("N="), 190, 24);
  Edit4 = MakeBox(lengths, QRect(220, 20, 90, 22));
  MakeLabel(lengths, QStringLiteral("KN"), 316, 24);
  MakeLabel(lengths, QStringLiteral("Lkx="), 8, 52);
  Edit5 = MakeBox(lengths, QRect(40, 48, 90, 22));
  MakeLabel(lengths, QStringLiteral("m"), 134, 52);
  MakeLabel(lengths, QStringLiteral("Lky="), 180, 52);
  Edit6 = MakeBox(lengths, QRect(220, 48, 90, 22));
  MakeLabel(lengths, QStringLiteral("m"), 316, 52);

  RadioGroup2 = new SteelRadioGroup(input, QStringLiteral("荷重選択"),
                                    {QStringLiteral("長期算定"), QStringLiteral("短期算定")}, 2);
  RadioGroup2->setGeometry(396, 4, 290, 46);
  // Four items in two columns make two rows, with 角型鋼管 as item 3 in the second one. StoredFields
  // repeats the count of 4, so that a stored H_Type of 3 is accepted; it has to follow a change of
  // this list.
  RadioGroup1 = new SteelRadioGroup(
      input, QStringLiteral("部材形状選択"),
      {QStringLiteral("細幅"), QStringLiteral("中幅"), QStringLiteral("広幅"), QStringLiteral("角型鋼管")}, 2);
  RadioGroup1->setGeometry(396, 52, 290, 66);
  // The handler uses BitBtn5, which does not exist yet at this point, so the groups must keep
  // their first choice until the buttons are made.
  for (SteelRadioGroup* g : {RadioGroup1, RadioGroup2}) g->onClick = [this] { RadioGroupClick(); };

  auto* material = new QGroupBox(QStringLiteral("構造使用材料･たわみ制限"), input);
  material->setGeometry(396, 120, 290, 52);
  MakeLabel(material, QStringLiteral("鋼材種類"), 8, 24);
  ComboBox1 = new QComboBox(material);
  // The positions matter: FillMaterial treats position 4 as position 0, and kou_Type stores the
  // position and not the name.
  ComboBox1->addItems({QStringLiteral("SS400"), QStringLiteral("SS490"), QStringLiteral("SM490"),
                       QStringLiteral("SM520"), QStringLiteral("SN400")});
  ComboBox1->setGeometry(70, 20, 90, 24);
  connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
  Button2 = MakeButton(material, QStringLiteral("たわみ制限値"), 170, 19, 110);
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

  auto* loads = new QGroupBox(QStringLiteral("荷重入力"), input);
  loads->setGeometry(6, 176, 680, 186);
  StringGrid1 = new TCtrlGrid(loads);
  StringGrid1->move(8, 20);
  StringGrid1->installEventFilter(this);
  ComboBox2 = new QComboBox(StringGrid1);
  // The number in each of the first seven entries is its position plus one, which PaintBox1Paint
  // relies on. The blank eighth entry stands for a row without a load type.
  ComboBox2->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                       QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral(" ")});
  ComboBox2->hide();
  connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(); });
  // At a width of 120 pixels the figure needs 120 * 1.4 = 168 pixels of height, which the 170
  // below just cover, so a wider box has to become taller as well.
  PaintBox1 = new SteelLoadDiagram(loads);
  // The upright figure is 1.4 times as tall as it is wide down to its DATA captions.
  PaintBox1->setGeometry(300, 14, 120, 170);
  PaintBox1->paint = [this](DeviceContext& dc) { PaintBox1Paint(dc); };
  Label10 = MakeResultLabel(loads, QRect(460, 20, 214, 140));

  auto* results = new QGroupBox(QStringLiteral("算定結果"), input);
  results->setGeometry(6, 366, 680, 120);
  Label7 = MakeResultLabel(results, QRect(8, 20, 664, 94));

  Memo1 = MakeReportMemo(result, QRect(4, 4, 694, 482));
  // WriteReportToMemo and ClearInputs in the base class reach the page through this pointer.
  report_ = Memo1;

  BitBtn1 = MakeButton(this, QStringLiteral("計算"), 20, 540);
  BitBtn5 = MakeButton(this, QStringLiteral("断面ＵＰ"), 150, 540);
  BitBtn3 = MakeButton(this, QStringLiteral("閉じる"), 280, 540);
  Button1 = MakeButton(this, QStringLiteral("ｸﾘｱ"), 410, 540);
  Button3 = MakeButton(this, QStringLiteral("結果ｺﾋﾟ^"), 540, 540);
  // There is no result to step up from before the first calculation.
  BitBtn5->setEnabled(false);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });

  // FormCreate.
  SetupGrid();
  for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}) e->clear();
  Label10->clear();
  Label7->clear();
  ComboBox1->setCurrentIndex(0);
  // Comes after SetupGrid, because the load rows are read for as many columns as the grid has by
  // then.
  LoadSettings();
  // Setting the grade from code does not emit activated, so the strengths are filled here for the
  // restored grade.
  FillMaterial();
}

// The widths are measured with the form's font plus 6 pixels. LoadSettings later replaces these
// row titles with ones lacking the trailing blank, which are narrower and fit the same column.
void TFShasira1::SetupGrid() {
  const QFontMetrics fm(font());
  steel_form::SetupLoadGrid(StringGrid1, fm.horizontalAdvance(QStringLiteral("NO.1 ")) + 6,
                            fm.horizontalAdvance(QStringLiteral("DATA1 ")) + 6,
                            {QStringLiteral("NO.1 "), QStringLiteral("NO.2 "), QStringLiteral("NO.3 "),
                             QStringLiteral("NO.4 "), QStringLiteral("NO.5 ")});
}

// The fields of "SMahasirakei" in their stored order.
SteelFormFields TFShasira1::StoredFields() {
  // The list returned below holds the addresses of these limits, so it has to refer to the program
  // settings themselves; with a local copy the pointers would dangle after the return.
  RhanteiTW& limits = settings().drawingOptions.SteelStudLimits;
  return {{{Edit1, QStringLiteral("SFugo")},
           {Edit2, QStringLiteral("SL")},
           {Edit3, QStringLiteral("SLb")},
           {Edit4, QStringLiteral("SN")},
           {Edit5, QStringLiteral("SLkx")},
           {Edit6, QStringLiteral("SLky")}},
          {{RadioGroup2, QStringLiteral("Cyo_Tan"), 2}, {RadioGroup1, QStringLiteral("H_Type"), 4}},
          ComboBox1,
          StringGrid1,
          {{&limits.tw1, QStringLiteral("L_tw1"), 300},
           {&limits.tw2, QStringLiteral("L_tw2"), 2},
           {&limits.lamdaHandan, QStringLiteral("lamdaHan"), 250}}};
}

// The lambda runs inside CalculateInputs, after the shared inputs are read and before the
// computation, so limits changed in the dialog count from the next click on.
void TFShasira1::BitBtn1Click() {
  CalculateInputs([this](SteelFormInputs& in) {
    in.nn = Edit4->text();
    in.lkx = Edit5->text();
    in.lky = Edit6->text();
    const RhanteiTW& limits = settings().drawingOptions.SteelStudLimits;
    // The deflection in cm goes in first and the span ratio second, the reverse of the dialog's
    // numbering: the defaults pass 2 and then 300.
    in.Twamiseigen1 = limits.tw2;
    in.Twamiseigen2 = limits.tw1;
    in.lamdaHandan = limits.lamdaHandan;
  });
}

// Shows the values the calculation used. RadioGroup1 is not written back, so the member shape
// stays as the user chose it. CalculateInputs enables 断面ＵＰ after this, because setting RadioGroup2
// can disable it.
void TFShasira1::ShowInputs() {
  Label10->clear();
  Label7->clear();
  Edit1->setText(MyData.Fgo);
  Edit2->setText(Fixed3(MyData.Spn));
  Edit3->setText(Fixed3(MyData.Lb));
  Edit4->setText(Fixed3(MyData.NN));
  Edit5->setText(Fixed3(MyData.Lkx));
  Edit6->setText(Fixed3(MyData.Lky));
  for (int r = 1; r <= kLoadRows; ++r) {
    const size_t k = static_cast<size_t>(r - 1);
    // A value of 0 leaves what the cell held.
    if (MyData.GNO[k][0] != 0) StringGrid1->SetCells(2, r, Fixed3(MyData.GNO[k][0]));
    if (MyData.GNO[k][1] != 0) StringGrid1->SetCells(3, r, Fixed3(MyData.GNO[k][1]));
    StringGrid1->SetCells(1, r, IntToCell(MyData.GTYPE[k]));
  }
  RadioGroup2->SetItemIndex(MyData.cyouki_tanki);
  Label10->setText(LabelText(ShowStressText(MyData)));
  Label7->setText(LabelText(ShowCheckText(SteelCalculator::Stud, MyData)));
}

// The last result was computed with the former grade's strengths, so stepping up from it is
// blocked until a new calculation.
void TFShasira1::ComboBox1Change() {
  FillMaterial();
  BitBtn5->setEnabled(false);
}

// The dialog works on a copy that is taken back however it was closed. The results on screen stay
// as they are until the next calculation, while done() stores the new limits in any case.
void TFShasira1::Button2Click() {
  TFhasira2 dialog;
  dialog.mytw = settings().drawingOptions.SteelStudLimits;
  dialogs().modal(dialog);
  settings().drawingOptions.SteelStudLimits = dialog.mytw;
}

void TFShasira1::ComboBox2Change() { PaintBox1->update(); }

void TFShasira1::PaintBox1Paint(DeviceContext& dc) {
  dc.pen = GdiPen{};
  dc.brush = GdiBrush{};
  dc.FillRect(QRect(0, 0, PaintBox1->width(), PaintBox1->height()));
  const int index = ComboBox2->currentIndex();
  // Positions 0 to 6 are the types 1 to 7. The blank entry at position 7 and an empty selection at
  // -1 draw nothing, which leaves the box blank.
  if (index >= 0 && index <= 6) KazyuZuTate(dc, index + 1, PaintBox1->width(), LoadCaptionSet::SteelStud);
}

// reject() leads to done(), which does the saving.
void TFShasira1::BitBtn3Click() { reject(); }

// QDialog sends accept(), reject(), Escape and the title bar's close button through here, so no
// flag is needed as in the beam form: the fields are written even when nothing was calculated.
void TFShasira1::done(int r) {
  // Every way of closing keeps the inputs.
  SaveSettings();
  // The base call hides the dialog and sets the result code, so it has to stay in this override,
  // or the form would not close.
  QDialog::done(r);
}

void TFShasira1::Button1Click() {
  ClearInputs({Edit1, Edit2, Edit3, Edit4, Edit5, Edit6});
  // MyData still holds the former result while the boxes are empty, so a step up would fill the
  // labels and the report again from cleared inputs.
  BitBtn5->setEnabled(false);
}

}  // namespace kelvo
