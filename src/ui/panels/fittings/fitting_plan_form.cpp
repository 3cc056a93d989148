// The fitting plan form: kind list, sizes, units, door options, envelope type, colours and
// layer, each written into the form's window and door values at once, and the 1:12 preview.
#include "ui/panels/fittings/fitting_plan_form.h"

#include "canvas/canvas_widget.h"
#include "ui/controls/line_pickers.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvo {

namespace {

const char* const kKinds[] = {"引違い<ｱﾙﾐｻｯｼｭ>", "引違い<木製>", "開きﾄﾞｱ<ｽﾁ-ﾙ>", "開きﾄﾞｱ<ｱﾙﾐｻｯｼｭ>",
                              "開きﾄﾞｱ<木製>", "引違い4枚引き<ｱﾙﾐｻｯｼｭ>", "3枚引き<木製>", "4枚引き<木製>",
                              "外倒し", "FIX", "シャッタ－", "自動ﾄﾞｱ-（両引き）", "自動ﾄﾞｱ-（片引き）",
                              "折戸", "水切り（枠、見込で調整）", "額のみ（額ｻｲｽﾞで調整）", "1枚引き<木製>"};

}  // namespace

TFmtategu5::TFmtategu5(TcadBox& mainCanvas, QWidget* parent) : FittingPreviewForm(mainCanvas, parent) {
  setWindowTitle(QStringLiteral("建具平面作成"));
  auto* outer = new QHBoxLayout(this);
  auto* left = new QGridLayout;
  outer->addLayout(left);
  outer->addWidget(TateBox1, 1);
  TateBox1->setMinimumSize(320, 320);

  int row = 0;
  auto add = [&](const QString& caption, QWidget* w) {
    left->addWidget(new QLabel(caption, this), row, 0);
    left->addWidget(w, row++, 1);
  };
  ComboBox1 = new QComboBox(this);
  for (const char* k : kKinds) ComboBox1->addItem(QString::fromUtf8(k));
  add(QStringLiteral("種類"), ComboBox1);
  ComboCalc1 = SizeBox(this, "ComboCalc1", {"1800", "1700", "1600", "1500", "1200", "1000", "900", "800", "600"}, true);
  ComboCalc1->setWenter(true);
  add(QStringLiteral("建具巾"), ComboCalc1);
  CheckBox4 = new QCheckBox(QStringLiteral("建具巾は枠額を含む寸法とする"), this);
  left->addWidget(CheckBox4, row++, 0, 1, 2);
  ComboCalc2 = SizeBox(this, "ComboCalc2", {"16", "20", "36", "40", "50", "60", "70", "100", "120", "150"}, true);
  add(QStringLiteral("見込"), ComboCalc2);
  ComboCalc3 = SizeBox(this, "ComboCalc3", {"25", "30", "35", "40", "50", "60", "70", "80"}, false);
  add(QStringLiteral("枠巾"), ComboCalc3);
  CheckBox2 = new QCheckBox(QStringLiteral("額付"), this);
  left->addWidget(CheckBox2, row++, 0, 1, 2);
  ComboBCalc1 = new TComboBCalc(this);
  ComboBCalc1->setObjectName("ComboBCalc1");
  for (const char* p : {"25,25", "25,30", "25,35", "25,40", "25,45", "25,50", "25,55", "25,60", "25,65", "25,70",
                        "25,80", "25,100", "25,120", "25,130", "25,150"})
    ComboBCalc1->addItem(QString::fromLatin1(p));
  add(QStringLiteral("額WH"), ComboBCalc1);

  auto* units = new QGroupBox(QStringLiteral("連窓設定"), this);
  auto* ul = new QGridLayout(units);
  RadioGroup1 = new QButtonGroup(this);
  ul->addWidget(new QLabel(QStringLiteral("枚数"), units), 0, 0);
  for (int i = 0; i < 7; ++i) {
    auto* r = new QRadioButton(QString::number(i + 1), units);
    RadioGroup1->addButton(r, i);
    ul->addWidget(r, 0, i + 1);
  }
  ComboCalc4 = SizeBox(units, "ComboCalc4", {"70", "100", "125", "150"}, true);
  ul->addWidget(new QLabel(QStringLiteral("方立巾"), units), 1, 0);
  ul->addWidget(ComboCalc4, 1, 1, 1, 4);
  CheckBox1 = new QCheckBox(QStringLiteral("建具巾は建具枚数全体の寸法とする"), units);
  ul->addWidget(CheckBox1, 2, 0, 1, 8);
  left->addWidget(units, row++, 0, 1, 2);

  auto* doors = new QGroupBox(QStringLiteral("開きﾄﾞｱ設定"), this);
  auto* dl = new QGridLayout(doors);
  auto radios = [&](QButtonGroup*& g, const QString& caption, const QStringList& items, int r) {
    g = new QButtonGroup(this);
    dl->addWidget(new QLabel(caption, doors), r, 0);
    for (int i = 0; i < items.size(); ++i) {
      auto* b = new QRadioButton(items[i], doors);
      g->addButton(b, i);
      dl->addWidget(b, r, i + 1);
    }
  };
  radios(RadioGroup3, QStringLiteral("開き"), {QStringLiteral("片開き"), QStringLiteral("両開き")}, 0);
  radios(RadioGroup2, QStringLiteral("建具反転"), {QStringLiteral("無し"), QStringLiteral("左右")}, 1);
  dl->addWidget(new QLabel(QStringLiteral("両開き(左からの開き位置の距離mm)"), doors), 2, 0, 1, 3);
  ComboCalc6 = SizeBox(doors, "ComboCalc6", {"0", "250", "300", "350", "400", "450", "500", "600", "700", "800", "900"},
                        false);
  dl->addWidget(ComboCalc6, 3, 0, 1, 2);
  dl->addWidget(new QLabel(QStringLiteral("(中央の場合数値0入力)"), doors), 3, 2);
  left->addWidget(doors, row++, 0, 1, 2);

  auto* env = new QGroupBox(QStringLiteral("ﾎｳﾗｸ線ﾀｲﾌﾟ"), this);
  auto* el = new QHBoxLayout(env);
  auto* envGroup = new QButtonGroup(this);
  const QString envCaptions[] = {QStringLiteral("なし"), "1", "2", "3", "4"};
  for (int i = 0; i < 5; ++i) {
    SpeedButtons[i] = new QToolButton(env);
    SpeedButtons[i]->setText(envCaptions[i]);
    SpeedButtons[i]->setCheckable(true);
    envGroup->addButton(SpeedButtons[i], i);
    el->addWidget(SpeedButtons[i]);
  }
  left->addWidget(env, row++, 0, 1, 2);

  auto* look = new QGroupBox(QStringLiteral("作画色・ﾚｲﾔ"), this);
  auto* ll = new QGridLayout(look);
  MColorBox1 = new TMColorBox(look);
  MColorBox2 = new TMColorBox(look);
  ComboBox4 = new QComboBox(look);
  ComboBox4->addItem(QStringLiteral("書込ﾚｲﾔ"));
  for (const char* l : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F"})
    ComboBox4->addItem(QString::fromLatin1(l));
  ll->addWidget(new QLabel(QStringLiteral("建具色"), look), 0, 0);
  ll->addWidget(MColorBox1, 0, 1);
  ll->addWidget(new QLabel(QStringLiteral("下枠色"), look), 1, 0);
  ll->addWidget(MColorBox2, 1, 1);
  ll->addWidget(new QLabel(QStringLiteral("作画ﾚｲﾔ"), look), 2, 0);
  ll->addWidget(ComboBox4, 2, 1);
  left->addWidget(look, row++, 0, 1, 2);

  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  left->addLayout(buttons, row++, 0, 1, 2);

  FormCreate();

  // ---- Handlers: each control writes its field at once and redraws, unless said otherwise ----
  auto onEnter = [this](TComboCalc* b, double RFirstData15Rec::*field) {
    StoreOnEnter(b, [this, b, field] {
      Values.*field = b->Anser;
      DrawPreview();
    });
  };
  onEnter(ComboCalc1, &RFirstData15Rec::W);
  onEnter(ComboCalc2, &RFirstData15Rec::Mikomi);
  onEnter(ComboCalc3, &RFirstData15Rec::Waku_Hw);
  onEnter(ComboCalc4, &RFirstData15Rec::HHoudatew);
  onEnter(ComboCalc6, &RFirstData15Rec::Kaiichi);
  auto storePair = [this] {
    Values.HG_w = ComboBCalc1->Anser_B;
    Values.HG_H = ComboBCalc1->Anser_H;
    DrawPreview();
  };
  connect(ComboBCalc1, &TComboBCalc::OnClick, this, storePair);
  connect(ComboBCalc1, &TComboBCalc::OnKeyUp, this, [storePair](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key)) storePair();
  });
  connect(CheckBox1, &QCheckBox::clicked, this, [this](bool on) {
    Values.ZenW = on;
    DrawPreview();
  });
  connect(CheckBox2, &QCheckBox::clicked, this, [this](bool on) {
    Values.HG_Han = on;
    DrawPreview();
  });
  connect(CheckBox4, &QCheckBox::clicked, this, [this](bool on) {
    Values.WsunSoNa = on ? 1 : 0;
    DrawPreview();
  });
  connect(RadioGroup1, &QButtonGroup::idClicked, this, [this](int id) {
    // The two-leaf wooden door is one opening: its count stays 1, without a redraw.
    if (ComboBox1->currentIndex() == 1) {
      Values.Maisu = 1;
      RadioGroup1->button(0)->setChecked(true);
      return;
    }
    Values.Maisu = static_cast<uint8_t>(id + 1);
    DrawPreview();
  });
  connect(RadioGroup2, &QButtonGroup::idClicked, this, [this](int id) {
    Values.H_Hanten = static_cast<uint8_t>(id);
    DrawPreview();
  });
  connect(RadioGroup3, &QButtonGroup::idClicked, this, [this](int id) {
    Values.H_Oyako = static_cast<uint8_t>(id);
    DrawPreview();
  });
  connect(envGroup, &QButtonGroup::idClicked, this, [this](int) {
    for (uint8_t i = 0; i < 5; ++i) {
      if (SpeedButtons[i]->isChecked()) {
        Values.Hsen_typ = i;
        break;
      }
    }
    DrawPreview();
  });
  connect(MColorBox1, &TMColorBox::OnChange, this, [this] {
    Values.H_color1 = static_cast<uint8_t>(MColorBox1->col());
    DrawPreview();
    ComboCalc1->setFocus();
  });
  connect(MColorBox2, &TMColorBox::OnChange, this, [this] {
    Values.H_color2 = static_cast<uint8_t>(MColorBox2->col());
    DrawPreview();
    ComboCalc1->setFocus();
  });
  // The layer shows in no preview: no redraw.
  connect(ComboBox4, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { Values.H_Ley = static_cast<uint8_t>(i); });
  connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this](int) { ComboBox1Change(); });
  connect(Button1, &QPushButton::clicked, this, [this] { AcceptFigure(SelectedKind()); });
  connect(Button2, &QPushButton::clicked, this, [this] { CancelForm(); });
}

void TFmtategu5::FormCreate() {
  const RFirstData15Rec r = Values;
  MColorBox1->irocopy(main_.Pen_color());
  MColorBox2->irocopy(main_.Pen_color());
  ShowSize(ComboCalc1, r.W);
  ShowSize(ComboCalc2, r.Mikomi);
  ShowSize(ComboCalc3, r.Waku_Hw);
  ShowSize(ComboCalc4, r.HHoudatew);
  ShowSize(ComboCalc6, r.Kaiichi);
  if (QAbstractButton* b = RadioGroup1->button(r.Maisu - 1)) b->setChecked(true);
  CheckBox1->setChecked(r.ZenW);
  CheckBox2->setChecked(r.HG_Han);
  CheckBox4->setChecked(r.WsunSoNa == 1);
  ComboBCalc1->setEditText(QString::asprintf("%g,%g", r.HG_w, r.HG_H));
  ComboBCalc1->Anser_B = r.HG_w;
  ComboBCalc1->Anser_H = r.HG_H;
  if (r.Hsen_typ <= 4) SpeedButtons[r.Hsen_typ]->setChecked(true);
  if (QAbstractButton* b = RadioGroup2->button(r.H_Hanten)) b->setChecked(true);
  if (QAbstractButton* b = RadioGroup3->button(r.H_Oyako)) b->setChecked(true);
  MColorBox1->setCurrentIndex(r.H_color1 - 1);
  MColorBox2->setCurrentIndex(r.H_color2 - 1);
  ComboBox4->setCurrentIndex(r.H_Ley);
  const uint8_t k = main_.SunPo.Buzaityp;
  ComboBox1->setCurrentIndex(k >= 61 && k <= 77 ? k - 61 : 0);
  DrawPreview();
}

uint8_t TFmtategu5::SelectedKind() const { return PlanKindOfEntry(ComboBox1->currentIndex()); }

void TFmtategu5::DrawPreview() { DrawFigure(SelectedKind()); }

void TFmtategu5::ComboBox1Change() {
  const int i = ComboBox1->currentIndex();
  main_.SunPo.Buzaityp = PlanKindOfEntry(i);
  RFirstData15Rec& r = Values;
  if (i == 0) {
    ShowSize(ComboCalc2, 70);
    r.Mikomi = 70;
  } else if (i == 16) {
    ShowSize(ComboCalc2, 20);
    ComboBCalc1->setCurrentIndex(7);
    r.Mikomi = 20;
    r.HG_w = 25;
    r.HG_H = 60;
    ComboBCalc1->Anser_B = 25;
    ComboBCalc1->Anser_H = 60;
    CheckBox2->setChecked(true);
    r.HG_Han = true;
  }
  ComboCalc1->setFocus();
  DrawPreview();
}

}  // namespace kelvo
