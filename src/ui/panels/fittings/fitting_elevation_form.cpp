// The fitting elevation form: kind list, sizes, casing, units, stiles, opening symbols, the
// kind's own page and the transom, each written into the form's window and door values at once,
// and the 1:12 preview.
#include "ui/panels/fittings/fitting_elevation_form.h"

#include "canvas/canvas_widget.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvo {
namespace {

const char* const kKinds[] = {"引き違い（２枚）", "片開き・はめ殺し･ｼﾞｬﾛｼﾞ-", "両開き", "上下窓", "引き違い（３枚）",
                              "引き違い（４枚）"};
// The opening-symbol buttons from left to right, by the value each stores.
constexpr int kOpeningOrder[9] = {0, 1, 2, 6, 3, 4, 5, 7, 8};
// The pages by index: vent windows, hatch, opening position.
enum Page { kVentPage = 0, kHatchPage = 1, kOpeningPage = 2 };
constexpr int kUpDownEntry = 3;  // "上下窓"

// The picture of opening symbol `value` (1..8) on a 24-pixel square.
QIcon OpeningIcon(int value) {
  QPixmap pm(24, 24);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(QPen(Qt::black, 1));
  const QRect f(3, 3, 18, 18);
  const int l = f.left(), r = f.right(), t = f.top(), b = f.bottom(), mx = (l + r) / 2, my = (t + b) / 2;
  if (value >= 2 && value <= 6) p.drawRect(f);
  switch (value) {
    case 1:  // a horizontal arrow with a head at each end
      p.drawLine(l, my, r, my);
      p.drawLine(l, my, l + 4, my - 3), p.drawLine(l, my, l + 4, my + 3);
      p.drawLine(r, my, r - 4, my - 3), p.drawLine(r, my, r - 4, my + 3);
      break;
    case 2: p.drawLine(l, t, mx, b), p.drawLine(r, t, mx, b); break;
    case 6: p.drawLine(l, b, mx, t), p.drawLine(r, b, mx, t); break;
    case 3: p.drawLine(l, t, r, my), p.drawLine(l, b, r, my); break;
    case 4: p.drawLine(l, b, r, t); break;
    case 5: p.drawPolygon(QPolygon({QPoint(mx, t), QPoint(r, my), QPoint(mx, b), QPoint(l, my)})); break;
    case 7:  // an arch over a thick base line with a gap in its middle
      p.drawArc(QRect(l, t + 2, r - l, 2 * (b - t - 4)), 0, 180 * 16);
      p.setPen(QPen(Qt::black, 3));
      p.drawLine(l, b - 1, mx - 3, b - 1), p.drawLine(mx + 3, b - 1, r, b - 1);
      break;
    case 8:  // a vertical line with a slanted stroke at each end, on opposite sides
      p.drawLine(mx, t, mx, b);
      p.drawLine(mx, t, mx - 5, t + 4), p.drawLine(mx, b, mx + 5, b - 4);
      break;
    default: break;
  }
  return QIcon(pm);
}

QToolButton* Toggle(QWidget* parent, QButtonGroup* group, const QString& caption) {
  auto* b = new QToolButton(parent);
  b->setText(caption);
  b->setCheckable(true);
  group->addButton(b);
  return b;
}

QButtonGroup* Radios(QWidget* owner, QGroupBox* box, const QStringList& items) {
  auto* g = new QButtonGroup(owner);
  auto* l = new QHBoxLayout(box);
  for (int i = 0; i < items.size(); ++i) {
    auto* r = new QRadioButton(items[i], box);
    g->addButton(r, i);
    l->addWidget(r);
  }
  return g;
}

void Check(QButtonGroup* g, int id) {
  if (QAbstractButton* b = g->button(id)) b->setChecked(true);
}

}  // namespace

TFmtategu4::TFmtategu4(TcadBox& mainCanvas, QWidget* parent) : FittingPreviewForm(mainCanvas, parent) {
  setWindowTitle(QStringLiteral("建具立面"));
  auto* outer = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  outer->addLayout(left);
  outer->addWidget(TateBox1, 1);
  TateBox1->setMinimumSize(320, 320);

  auto* top = new QGridLayout;
  left->addLayout(top);
  ComboBox1 = new QComboBox(this);
  for (const char* k : kKinds) ComboBox1->addItem(QString::fromUtf8(k));
  top->addWidget(new QLabel(QStringLiteral("建具種類"), this), 0, 0);
  top->addWidget(ComboBox1, 0, 1);
  ComboBCalc1 = new TComboBCalc(this);
  ComboBCalc1->setObjectName("ComboBCalc1");
  ComboBCalc1->setWenter(true);
  for (const char* p : {"1800,1800", "1800,1900", "1200,800", "1500,1000", "1700,1000", "800,800", "1000,1000"})
    ComboBCalc1->addItem(QString::fromLatin1(p));
  top->addWidget(new QLabel(QStringLiteral("WXH"), this), 1, 0);
  top->addWidget(ComboBCalc1, 1, 1);
  CheckBox1 = new QCheckBox(QStringLiteral("Wの寸法は連数の合計巾とする"), this);
  top->addWidget(CheckBox1, 2, 0, 1, 2);

  auto* casing = new QGroupBox(QStringLiteral("額縁（枠）"), this);
  RadioGroup2 = Radios(this, casing, {QStringLiteral("なし"), QStringLiteral("2方"), QStringLiteral("3方"),
                                      QStringLiteral("4方")});
  left->addWidget(casing);
  auto* casingRow = new QHBoxLayout;
  Label1 = new QLabel(QStringLiteral("額縁厚(mm)"), this);
  ComboCalc1 = SizeBox(this, "ComboCalc1",
                       {"5", "10", "15", "20", "25", "30", "35", "40", "45", "50", "60", "70", "100"}, true);
  casingRow->addWidget(Label1);
  casingRow->addWidget(ComboCalc1);
  CheckBox4 = new QCheckBox(QStringLiteral("水切り作図"), this);
  CheckBox3 = new QCheckBox(QStringLiteral("チリ作図"), this);
  casingRow->addWidget(CheckBox4);
  casingRow->addWidget(CheckBox3);
  left->addLayout(casingRow);

  auto* units = new QGroupBox(QStringLiteral("建具連数"), this);
  RadioGroup1 = Radios(this, units, {"1", "2", "3", "4", "5", "6", "7"});
  left->addWidget(units);
  auto* mullionRow = new QHBoxLayout;
  Label2 = new QLabel(QStringLiteral("方立W(mm)"), this);
  ComboCalc2 = SizeBox(this, "ComboCalc2", {"0", "50", "70", "100", "120", "150"}, true);
  mullionRow->addWidget(Label2);
  mullionRow->addWidget(ComboCalc2);
  mullionRow->addStretch(1);
  left->addLayout(mullionRow);

  auto* stiles = new QGroupBox(QStringLiteral("框作図設定"), this);
  auto* sl = new QGridLayout(stiles);
  RadioGroup3 = new QButtonGroup(this);
  const QString stileItems[] = {QStringLiteral("框無し"), QStringLiteral("基準値"), QStringLiteral("下数値")};
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(stileItems[i], stiles);
    RadioGroup3->addButton(r, i);
    sl->addWidget(r, 0, i * 2, 1, 2);
  }
  const QStringList stilePresets{"0", "15", "20", "25", "30", "35", "40", "45", "70", "80", "100", "120"};
  QStringList bottomPresets = stilePresets;
  bottomPresets.removeLast();
  bottomPresets << "150" << "400" << "600";
  ComboCalc3 = SizeBox(stiles, "ComboCalc3", stilePresets, true);
  ComboCalc4 = SizeBox(stiles, "ComboCalc4", bottomPresets, true);
  ComboCalc5 = SizeBox(stiles, "ComboCalc5", stilePresets, true);
  const QString stileCaptions[] = {QStringLiteral("上(mm)"), QStringLiteral("下(mm)"), QStringLiteral("左右(mm)")};
  TComboCalc* const stileBoxes[] = {ComboCalc3, ComboCalc4, ComboCalc5};
  for (int i = 0; i < 3; ++i) {
    StileLabels[i] = new QLabel(stileCaptions[i], stiles);
    sl->addWidget(StileLabels[i], 1, i * 2);
    sl->addWidget(stileBoxes[i], 1, i * 2 + 1);
  }
  left->addWidget(stiles);

  auto* opening = new QGroupBox(QStringLiteral("開き方作図設定"), this);
  auto* ol = new QHBoxLayout(opening);
  auto* openingGroup = new QButtonGroup(this);
  for (int v : kOpeningOrder) {
    QToolButton* b = Toggle(opening, openingGroup, v == 0 ? QStringLiteral("無し") : QString());
    if (v != 0) {
      b->setIcon(OpeningIcon(v));
      b->setIconSize(QSize(24, 24));
    }
    OpeningButtons[static_cast<size_t>(v)] = b;
    ol->addWidget(b);
  }
  left->addWidget(opening);

  PageControl1 = new QTabWidget(this);
  auto* vent = new QWidget(PageControl1);
  auto* vl = new QHBoxLayout(vent);
  auto* ventGroup = new QButtonGroup(this);
  const QString ventCaptions[] = {QStringLiteral("小窓無し"), QStringLiteral("左付"), QStringLiteral("右付")};
  for (size_t i = 0; i < 3; ++i) vl->addWidget(VentButtons[i] = Toggle(vent, ventGroup, ventCaptions[i]));
  auto* hatch = new QWidget(PageControl1);
  auto* hl = new QHBoxLayout(hatch);
  auto* hatchGroup = new QButtonGroup(this);
  const QString hatchCaptions[] = {QStringLiteral("ﾊｯﾁ無し"), QStringLiteral("ｼﾞｬﾛｼﾞ-風"), QStringLiteral("ｶﾞﾗﾘ風")};
  for (size_t i = 0; i < 3; ++i) hl->addWidget(HatchButtons[i] = Toggle(hatch, hatchGroup, hatchCaptions[i]));
  auto* position = new QWidget(PageControl1);
  auto* pl = new QHBoxLayout(position);
  ComboCalc7 = SizeBox(position, "ComboCalc7",
                       {"0", "200", "300", "350", "400", "450", "500", "600", "700", "800", "900", "1000"}, false);
  pl->addWidget(new QLabel(QStringLiteral("左からの距離"), position));
  pl->addWidget(ComboCalc7);
  pl->addWidget(new QLabel(QStringLiteral("mm"), position));
  pl->addWidget(new QLabel(QStringLiteral("（0入力で建具中心）"), position));
  PageControl1->addTab(vent, QStringLiteral("小窓"));
  PageControl1->addTab(hatch, QStringLiteral("ﾊｯﾁ"));
  PageControl1->addTab(position, QStringLiteral("開位置"));
  left->addWidget(PageControl1);

  TransomGroup = new QGroupBox(this);
  auto* tl = new QGridLayout(TransomGroup);
  auto* transomGroup = new QButtonGroup(this);
  SpeedButton17 = Toggle(TransomGroup, transomGroup, QStringLiteral("中ｻﾝ無し"));
  SpeedButton18 = Toggle(TransomGroup, transomGroup, QStringLiteral("中ｻﾝ作画"));
  ComboCalc8 = SizeBox(TransomGroup, "ComboCalc8", {"800", "900", "1000", "2000", "2200", "2500"}, false);
  ComboCalc9 = SizeBox(TransomGroup, "ComboCalc9", {"40", "100", "150", "200", "250", "300"}, true);
  tl->addWidget(SpeedButton17, 0, 0);
  tl->addWidget(SpeedButton18, 0, 1);
  tl->addWidget(new QLabel(QStringLiteral("下端からの距離(mm)"), TransomGroup), 1, 0);
  tl->addWidget(ComboCalc8, 1, 1);
  tl->addWidget(new QLabel(QStringLiteral("巾"), TransomGroup), 2, 0);
  tl->addWidget(ComboCalc9, 2, 1);
  left->addWidget(TransomGroup);

  Button3 = new QPushButton(QStringLiteral("OK"), this);
  Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Button3);
  buttons->addWidget(Button2);
  left->addLayout(buttons);

  FormCreate();

  // ---- Handlers: each control writes its field and redraws --------------------------------
  auto onEnter = [this](TComboCalc* b, double RFirstData15Rec::*field) {
    StoreOnEnter(b, [this, b, field] {
      Values.*field = b->Anser;
      DrawPreview();
    });
  };
  onEnter(ComboCalc1, &RFirstData15Rec::Gakuw);
  onEnter(ComboCalc2, &RFirstData15Rec::HHoudatew);
  onEnter(ComboCalc7, &RFirstData15Rec::Kaiichi);
  onEnter(ComboCalc8, &RFirstData15Rec::NakaSanH);
  onEnter(ComboCalc9, &RFirstData15Rec::NakaSanW);
  for (TComboCalc* b : {ComboCalc3, ComboCalc4, ComboCalc5}) StoreOnEnter(b, [this] { StoreStiles(); });
  auto storePair = [this] {
    Values.W = ComboBCalc1->Anser_B;
    Values.H = ComboBCalc1->Anser_H;
    DrawPreview();
  };
  connect(ComboBCalc1, &TComboBCalc::OnClick, this, storePair);
  // A pair typed as two plain numbers previews as it is typed; an expression waits for Enter.
  connect(ComboBCalc1, &TComboBCalc::OnChange, this, storePair);
  connect(ComboBCalc1, &TComboBCalc::OnKeyUp, this, [storePair](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key)) storePair();
  });
  connect(CheckBox1, &QCheckBox::clicked, this, [this](bool on) {
    Values.ZenW = on;
    DrawPreview();
  });
  connect(CheckBox3, &QCheckBox::clicked, this, [this](bool on) {
    Values.chiriHan = on;
    DrawPreview();
  });
  connect(CheckBox4, &QCheckBox::clicked, this, [this](bool on) {
    Values.Mizukiri = on ? 45.0 : 0.0;
    DrawPreview();
  });
  connect(RadioGroup1, &QButtonGroup::idClicked, this, [this](int) { RadioGroup1Click(); });
  connect(RadioGroup2, &QButtonGroup::idClicked, this, [this](int) { RadioGroup2Click(); });
  connect(RadioGroup3, &QButtonGroup::idClicked, this, [this](int) { RadioGroup3Click(); });
  connect(openingGroup, &QButtonGroup::buttonClicked, this, [this](QAbstractButton*) {
    for (uint8_t v = 0; v < 9; ++v)
      if (OpeningButtons[v]->isChecked()) {
        Values.Hiraki = v;
        break;
      }
    DrawPreview();
  });
  connect(hatchGroup, &QButtonGroup::buttonClicked, this, [this](QAbstractButton*) {
    for (uint8_t v = 0; v < 3; ++v)
      if (HatchButtons[v]->isChecked()) Values.GHatch = v;
    DrawPreview();
  });
  connect(ventGroup, &QButtonGroup::buttonClicked, this, [this](QAbstractButton*) {
    for (uint8_t v = 0; v < 3; ++v)
      if (VentButtons[v]->isChecked()) Values.Kankikomado = v;
    DrawPreview();
  });
  connect(transomGroup, &QButtonGroup::buttonClicked, this, [this](QAbstractButton*) {
    Values.NakaSanHan = !SpeedButton17->isChecked();
    DrawPreview();
  });
  connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this](int) { ComboBox1Change(); });
  connect(Button3, &QPushButton::clicked, this, [this] { AcceptFigure(SelectedKind()); });
  connect(Button2, &QPushButton::clicked, this, [this] { CancelForm(); });
}

void TFmtategu4::FormCreate() {
  const uint8_t k = main_.SunPo.Buzaityp;
  ComboBox1->setCurrentIndex(k >= 51 && k <= 56 ? k - 51 : 0);
  ShowTransomGroup();
  const RFirstData15Rec r = Values;
  ComboBCalc1->Anser_B = r.W;
  ComboBCalc1->Anser_H = r.H;
  ComboBCalc1->setEditText(QString::asprintf("%g,%g", r.W, r.H));
  CheckBox1->setChecked(r.ZenW);
  Check(RadioGroup2, r.Gakukazu);
  ShowSize(ComboCalc1, r.Gakuw);
  CheckBox4->setChecked(r.Mizukiri > 0);
  CheckBox3->setChecked(r.chiriHan);
  Check(RadioGroup1, r.Maisu - 1);
  ShowSize(ComboCalc2, r.HHoudatew);
  Check(RadioGroup3, r.KamachiHan);
  ShowSize(ComboCalc3, r.Waku_uw);
  ShowSize(ComboCalc4, r.Waku_dw);
  ShowSize(ComboCalc5, r.Waku_Lw);
  ShowSize(ComboCalc7, r.Kaiichi);
  ShowSize(ComboCalc8, r.NakaSanH);
  ShowSize(ComboCalc9, r.NakaSanW);
  if (r.Hiraki < 9) OpeningButtons[r.Hiraki]->setChecked(true);
  if (r.GHatch < 3) HatchButtons[r.GHatch]->setChecked(true);
  if (r.Kankikomado < 3) VentButtons[r.Kankikomado]->setChecked(true);
  (r.NakaSanHan ? SpeedButton18 : SpeedButton17)->setChecked(true);
  ShowPages();
  RadioGroup2Click();
  RadioGroup1Click();
  RadioGroup3Click();
}

uint8_t TFmtategu4::SelectedKind() const { return ElevationKindOfEntry(ComboBox1->currentIndex()); }

void TFmtategu4::DrawPreview() { DrawFigure(SelectedKind()); }

void TFmtategu4::ShowTransomGroup() { TransomGroup->setVisible(ComboBox1->currentIndex() != kUpDownEntry); }

void TFmtategu4::ShowPages() {
  const int entry = ComboBox1->currentIndex();
  const int page = entry == 0 ? kVentPage : entry == 1 ? kHatchPage : entry == 2 ? kOpeningPage : -1;
  for (int i = 0; i < PageControl1->count(); ++i) PageControl1->setTabVisible(i, i == page);
  PageControl1->setVisible(page >= 0);
  if (page >= 0) PageControl1->setCurrentIndex(page);
}

void TFmtategu4::ComboBox1Change() {
  // The kind is the form's own until OK: the main canvas keeps its kind.
  DrawPreview();
  ShowPages();
  ShowTransomGroup();
}

void TFmtategu4::RadioGroup2Click() {
  const int i = RadioGroup2->checkedId();
  Label1->setEnabled(i != 0);
  ComboCalc1->setEnabled(i != 0);
  if (i >= 0) Values.Gakukazu = static_cast<uint8_t>(i);
  DrawPreview();
}

void TFmtategu4::RadioGroup1Click() {
  const int i = RadioGroup1->checkedId();
  Label2->setEnabled(i > 0);
  ComboCalc2->setEnabled(i > 0);
  if (i >= 0) Values.Maisu = static_cast<uint8_t>(i + 1);
  DrawPreview();
}

void TFmtategu4::RadioGroup3Click() {
  const int i = RadioGroup3->checkedId();
  const bool typed = i == 2;
  for (QLabel* l : StileLabels) l->setEnabled(typed);
  for (TComboCalc* b : {ComboCalc3, ComboCalc4, ComboCalc5}) {
    b->setEnabled(typed);
    if (!typed) ShowSize(b, 40);
  }
  RFirstData15Rec& r = Values;
  if (!typed) r.Waku_uw = r.Waku_dw = r.Waku_Lw = 40.0;
  if (i >= 0) r.KamachiHan = static_cast<uint8_t>(i);
  DrawPreview();
}

void TFmtategu4::StoreStiles() {
  RFirstData15Rec& r = Values;
  r.Waku_uw = ComboCalc3->Anser;
  r.Waku_dw = ComboCalc4->Anser;
  r.Waku_Lw = ComboCalc5->Anser;
  DrawPreview();
}

}  // namespace kelvo
