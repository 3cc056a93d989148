// The line panel: mode buttons, the drawing type and its menu, the value boxes of the type and the
// reactions to the canvas's notifications.
#include "ui/panels/drawing/line_panel.h"

#include "calc_objects/continuous/continuous_drawing.h"
#include "canvas/commands/continuous/continuous_commands.h"
#include "geometry/point_angle.h"
#include "platform/format.h"
#include "settings/program_settings.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/settings/drawing_values_dialog.h"
#include "ui/panels/common/panel_values.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>

namespace kelvo {
namespace {

// The position in this list has meaning: SetAngleStep(0) is 90 and SetAngleStep(7) is 0,
// SpeedButton14 uses items 1, 3 and 4, and SenKgoto stores the index in the settings. A new order
// would change what a stored index selects.
const char* const kAngleSteps[] = {"90", "15", "30", "45", "60", "10", "5", "0"};

// The type menu in its order: caption and kind.
struct KindItem {
  const char* caption;
  uint8_t kind;
};
// Each kind travels in its menu action's data, so the order here affects the display only. A kind
// added here also needs a caption in LineKindCaption, since SetUpState resets a kind without one
// to 0.
constexpr KindItem kKindMenu[] = {
    {"単線", 0},           {"２線", 1},          {"四角形(2点間)", 8},   {"円(2点円）", 10},
    {"×(2点間)", 9},       {"始点←｜終点○", 5},  {"表", 7},              {"タイル", 20},
    {"畳", 19},            {"階段", 6},          {"分割線(線上）", 11},  {"分割線(円上）", 12},
    {"RC梁断面ﾘｽﾄ枠", 13}, {"ＲC柱断面ﾘｽﾄ枠", 14}, {"杭断面ﾘｽﾄ枠", 15}, {"始点←", 2},
    {"始点←｜終点→", 4},  {"終点→", 3},
};

// Slopes of the slope menu: submenu, caption, slope.
struct SlopeItem {
  const char* group;
  const char* caption;
  double slope;
};
// Items of one group must stay next to each other, because the menu code opens a new submenu
// whenever the group name changes. The slope is a tangent, turned into degrees when chosen.
constexpr SlopeItem kSlopes[] = {
    {"３寸勾配", "＋３寸", 0.3},     {"３寸勾配", "＋３寸５分", 0.35}, {"３寸勾配", "－３寸", -0.3},
    {"３寸勾配", "－３寸５分", -0.35}, {"４寸勾配", "＋４寸", 0.4},     {"４寸勾配", "＋４寸５分", 0.45},
    {"４寸勾配", "－４寸", -0.4},     {"４寸勾配", "－４寸５分", -0.45}, {"５寸勾配", "＋５寸", 0.5},
    {"５寸勾配", "＋５寸５分", 0.55}, {"５寸勾配", "－５寸", -0.5},     {"５寸勾配", "－５寸５分", -0.55},
    {"６寸勾配", "＋６寸", 0.6},     {"６寸勾配", "＋６寸５分", 0.65}, {"６寸勾配", "－６寸", -0.6},
    {"６寸勾配", "－６寸５分", -0.65}, {"屋根", "1/100", 0.01},         {"屋根", "2/100", 0.02},
    {"屋根", "3/100", 0.03},         {"屋根", "4/100", 0.04},          {"屋根", "5/100", 0.05},
    {"斜線", "1.25", 1.25},          {"斜線", "1.5", 1.5},             {"斜線", "2.5", 2.5},
};

// Returns a reference to the program's settings, so what the handlers write through it takes
// effect at once; the panel has no step that confirms or undoes it.
DrawingValuesRec& Values() { return settings().drawingValues; }

QString G(double v) { return FormatG(v); }

}  // namespace

// An empty caption doubles as the sign of an unknown kind, which SetUpState tests for. A space or
// a name for a gap such as 16 would let that kind through.
QString LineKindCaption(uint8_t kind) {
  switch (kind) {
    case 0: return QStringLiteral("単線");
    case 1: return QStringLiteral("２線");
    case 2: return QStringLiteral("始点←");
    case 3: return QStringLiteral("終点→");
    case 4: return QStringLiteral("始点←｜終点→");
    case 5: return QStringLiteral("始点←｜終点○");
    case 6: return QStringLiteral("階段");
    case 7: return QStringLiteral("表");
    case 8: return QStringLiteral("四角2点間");
    case 9: return QStringLiteral(" ×");
    case 10: return QStringLiteral(" 円(2点円）");
    case 11: return QStringLiteral(" 分割線(線上)");
    case 12: return QStringLiteral(" 分割線(円上)");
    case 13: return QStringLiteral(" RC梁断面ﾘｽﾄ枠");
    case 14: return QStringLiteral(" RC柱断面ﾘｽﾄ枠");
    case 15: return QStringLiteral(" 杭断面ﾘｽﾄ枠");
    case 19: return QStringLiteral(" 畳");
    case 20: return QStringLiteral(" タイル");
    default: return {};
  }
}

// Creates the controls of all kinds in one row; ShowForKind later shows those the current kind and
// mode need. The handlers write to two places, the drawing values in the settings and the canvas's
// own state, and Wsen_type brings the controls back in line with the settings.
TFrame3::TFrame3(PanelHost& host, QWidget* parent)
    : CommandPanel(host, parent), box_(host.PanelCanvas()), modeMemory_(settings().panelState.bytes[0]) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  SpeedButton8 = PanelButton(this, QStringLiteral("単独"), QStringLiteral("単独"));
  SpeedButton6 = PanelButton(this, QStringLiteral("連続"), QStringLiteral("連続"));
  for (QToolButton* b : {SpeedButton8, SpeedButton6}) b->setCheckable(true);
  // Auto-exclusive buttons with the same parent form one group, so pressing one mode releases the
  // other. The other checkable buttons on the panel do not set this and stay independent.
  SpeedButton8->setAutoExclusive(true);
  SpeedButton6->setAutoExclusive(true);
  SpeedButton8->setChecked(true);
  SpeedButton7 = PanelButton(this, QString(),
                        QStringLiteral("作画タイプ選択　[左ｸﾘｯｸ：選択ﾒﾆｭ-表示　/　右ｸﾘｯｸ：単線：２線切り替え]"));
  // Stays disabled until ApplyMode has put a mode in force.
  SpeedButton7->setEnabled(false);
  SpeedButton7->setContextMenuPolicy(Qt::CustomContextMenu);
  SpeedButton11 = PanelButton(this, QStringLiteral("▼"), QStringLiteral("作画数値設定"));
  SpeedButton12 = PanelButton(this, QStringLiteral("C"), QStringLiteral("クリア"));
  SpeedButton3 = PanelButton(this, QStringLiteral("BK"), QStringLiteral("連続Back"));
  SpeedButton4 = PanelButton(this, QStringLiteral("確定"), QStringLiteral("連続線確定"));
  // Back and confirm work on a pending continuous run, so they wait for kStepDone in CadMessage to
  // enable them.
  SpeedButton3->setEnabled(false);
  SpeedButton4->setEnabled(false);
  ComboBox1 = new QComboBox(this);
  for (const char* s : kAngleSteps) ComboBox1->addItem(QString::fromUtf8(s));
  ComboBox1->setStatusTip(QStringLiteral("角度毎"));
  SpeedButton10 = PanelButton(this, QStringLiteral("＋"), QStringLiteral("角度９０度毎"));
  SpeedButton9 = PanelButton(this, QStringLiteral("／"), QStringLiteral("角度自由"));
  SpeedButton14 = PanelButton(this, QStringLiteral("毎"), QString());
  ComboCalc1 = new TComboCalc(this);
  ComboCalc1->setStatusTip(QStringLiteral("線の角度入力（度）  //0.3(三寸勾配)  30度20分10秒は、30@@20@10と入力"));
  ComboCalc1->setMinimumWidth(70);
  SpeedButton16 = PanelButton(this, QStringLiteral("度"), QStringLiteral("90度毎"));
  SpeedButton13 = PanelButton(this, QStringLiteral("傾き"), QStringLiteral("左クリック-角度クリア　右クリック-勾配選択"));
  SpeedButton13->setContextMenuPolicy(Qt::CustomContextMenu);
  SpeedButton5 = PanelButton(this, QStringLiteral("角度取得"), QStringLiteral("線から、角度を取得"));
  Label_length_ = new QLabel(QStringLiteral("線長"), this);
  ComboCalc2 = new TComboCalc(this);
  ComboCalc2->setStatusTip(QStringLiteral("線長(mm)"));
  Label_offset_ = new QLabel(QStringLiteral("基点"), this);
  ComboCalc3 = new TComboCalc(this);
  ComboCalc3->setStatusTip(QStringLiteral("基準点からのずれの距離(mm)"));
  Label_pair_ = new QLabel(QStringLiteral("間隔"), this);
  ComboBCalc1 = new TComboBCalc(this);
  ComboBCalc1->setStatusTip(QStringLiteral("基準点からの距離(mm)"));
  Label_gap_ = new QLabel(QStringLiteral("空き"), this);
  ComboBCalc2 = new TComboBCalc(this);
  ComboBCalc2->setStatusTip(QStringLiteral("開始点,終了点からの空き寸法(mm)"));
  ComboBCalc2->SetHistory({QStringLiteral("0,0")});
  CheckBox1 = new QCheckBox(QStringLiteral("端線"), this);
  CheckBox1->setStatusTip(QStringLiteral("チェック→開始位置と終了位置に線を描く"));
  Label_radius_ = new QLabel(QStringLiteral("半径"), this);
  ComboCalc5 = new TComboCalc(this);
  ComboCalc5->SetHistory({QStringLiteral("0")});
  // A list of only "0" would size the box to one digit and clip what is typed.
  ComboCalc5->setMinimumWidth(70);
  SpeedButton15 = PanelButton(this, QStringLiteral("円周"),
                         QStringLiteral("円を右クリックした場合　　ＯＦＦ-円中心から線を描く　　　　ＯＮ-円周上から線を描く"));
  SpeedButton15->setCheckable(true);
  Label_stairs_ = new QLabel(QStringLiteral("踏面,蹴上"), this);
  ComboBCalc3 = new TComboBCalc(this);
  ComboBCalc3->setStatusTip(QStringLiteral("踏面,蹴上寸法(mm)　 作図は、踏面は数値以上に、蹴上は数値以下になる。"));
  // Sized by their short built-in lists ("0,0", "50,50"), the pair boxes would scroll a typed
  // "150,150" or "3640,2730" and show only its end, a different pair.
  for (TComboBCalc* pair : {ComboBCalc1, ComboBCalc2, ComboBCalc3}) pair->setMinimumContentsLength(9);
  Label_circle_ = new QLabel(QStringLiteral("半径"), this);
  // This box, shown for kind 10, and ComboCalc5, shown for continuous single lines, edit the same
  // setting Kado_R. A radius entered in one is therefore what the other is filled with later.
  ComboCalc4 = new TComboCalc(this);
  ComboCalc4->SetHistory({QStringLiteral("0")});
  ComboCalc4->setMinimumWidth(70);
  Label_table_ = new QLabel(QStringLiteral("間隔"), this);
  ComboCalc6 = new TComboCalc(this);
  ComboCalc6->setStatusTip(QStringLiteral("ピッチ(図寸)"));
  {
    QStringList pitches;
    // Counting in halves gives 4, 4.5, 5 and so on up to 10, thirteen items, without adding up
    // fractions.
    for (int i = 8; i <= 20; ++i) pitches << G(i / 2.0);
    ComboCalc6->SetHistory(pitches);
  }
  Label_count_ = new QLabel(QStringLiteral("多重"), this);
  ComboBox4 = new QComboBox(this);
  // Item i stands for the count i + 1; the activated handler and ShowForKind convert in opposite
  // directions.
  for (int i = 1; i <= 15; ++i) ComboBox4->addItem(QString::number(i));
  Label_tatami_ = new QLabel(QStringLiteral("畳"), this);
  ComboBox3 = new QComboBox(this);
  // ShowForKind accepts a stored index below 5 only, so that limit has to follow a change in the
  // number of items.
  for (const char* t : {"4.5帖（1）", "4.5帖（2）", "6帖", "8帖", "10帖"}) ComboBox3->addItem(QString::fromUtf8(t));
  SpeedButton17 = PanelButton(this, QStringLiteral("分割数"), QStringLiteral("分割数、ピッチの切り替え"));
  SpeedButton17->setCheckable(true);
  ComboBox5 = new TComboCalc(this);
  ComboBox5->setStatusTip(QStringLiteral("分割数または、分割ピッチ(mm)"));
  // This order is the order on screen. Hidden widgets take no room in the layout, so the controls
  // of the current kind close up to the left.
  for (QWidget* w : std::initializer_list<QWidget*>{
           SpeedButton8, SpeedButton6, SpeedButton7, SpeedButton11, SpeedButton12, SpeedButton3, SpeedButton4,
           ComboBox1, SpeedButton10, SpeedButton9, SpeedButton14, ComboCalc1, SpeedButton16, SpeedButton13,
           SpeedButton5, Label_length_, ComboCalc2, Label_offset_, ComboCalc3, Label_pair_, ComboBCalc1,
           Label_gap_, ComboBCalc2, CheckBox1, Label_radius_, ComboCalc5, SpeedButton15, Label_stairs_, ComboBCalc3,
           Label_circle_, ComboCalc4, Label_table_, ComboCalc6, Label_count_, ComboBox4, Label_tatami_, ComboBox3, SpeedButton17,
           ComboBox5})
    row->addWidget(w);
  row->addStretch(1);

  // The built-in lists until the stored ones are loaded.
  ComboCalc1->SetHistory(QStringList{"0", "15", "30", "45", "60", "90", "-15", "-30", "-45", "-60"});
  ComboCalc2->SetHistory(QStringList{"0", "1000", "2000", "3000"});
  ComboCalc3->SetHistory(QStringList{"0", "50", "100", "150", "200", "250"});
  ComboBCalc1->SetHistory(QStringList{"0,0", "50,50", "60,60", "75,75", "90,90", "0,100", "0,120"});

  PopupMenu1 = new QMenu(this);
  for (const KindItem& k : kKindMenu) {
    QAction* a = PopupMenu1->addAction(QString::fromUtf8(k.caption));
    a->setCheckable(true);
    // The menu handler reads the chosen kind from this data, and Wsen_type compares it to set the
    // check mark.
    a->setData(k.kind);
    // Types whose figures are not drawn yet are offered disabled.
    a->setEnabled(FigureKindBuilt(k.kind));
  }

  // The clicked signal comes from the user only. The setChecked calls in ShowForKind and
  // PressStoredMode therefore do not run SetContinuous and restart the drawing.
  connect(SpeedButton8, &QToolButton::clicked, this, [this] { SetContinuous(false); });
  connect(SpeedButton6, &QToolButton::clicked, this, [this] { SetContinuous(true); });
  // The canvas call comes before the menu, so it takes effect even when the menu is closed without
  // a choice; exec then returns null and the kind stays.
  connect(SpeedButton7, &QToolButton::clicked, this, [this] {
    box_.DrafRenSwitch_Esc();
    if (QAction* a = PopupMenu1->exec(QCursor::pos())) ChooseKind(static_cast<uint8_t>(a->data().toInt()));
  });
  connect(SpeedButton7, &QWidget::customContextMenuRequested, this,
          [this] { ChooseKind(Values().RenSakuga_Typ == 0 ? 1 : 0); });
  // Wsen_type runs however the dialog was closed, so the controls show the settings as they stand
  // afterwards.
  connect(SpeedButton11, &QToolButton::clicked, this, [this] {
    TFwsen1 dialog(box_, this);
    dialog.exec();
    Wsen_type();
  });
  connect(SpeedButton12, &QToolButton::clicked, this, [this] {
    box_.SwitchCommand(dtDrafRen);
  });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { DrafRen_Back(box_); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { CommitRun(); });
  connect(SpeedButton10, &QToolButton::clicked, this, [this] { SetAngleStep(0); });
  connect(SpeedButton9, &QToolButton::clicked, this, [this] { SetAngleStep(7); });
  connect(SpeedButton14, &QToolButton::clicked, this, [this] {
    const QString now = ComboBox1->currentText();
    // Steps through 15, 45 and 60 and back to 15. Any other step, such as 90 or 30, goes to 15
    // first.
    const int next = now == QLatin1String("15") ? 3 : now == QLatin1String("45") ? 4 : 1;
    SetAngleStep(next);
  });
  connect(ComboBox1, &QComboBox::activated, this, [this](int i) { SetAngleStep(i); });
  connect(SpeedButton16, &QToolButton::clicked, this, [this] {
    // Turns the current angle on by a quarter, so 30 becomes 120. The canvas, the box and the
    // stored LineAngle must all get the new value, as Wsen_type later refills the first two from
    // LineAngle.
    box_.SunPo.H_kakudo = NormalizeAngle(box_.SunPo.H_kakudo + 90);
    ComboCalc1->setEditText(G(box_.SunPo.H_kakudo));
    ComboCalc1->Anser = box_.SunPo.H_kakudo;
    Values().LineAngle = box_.SunPo.H_kakudo;
    SetAngleStep(0);
  });
  // Clears the angle in the canvas, the settings and the box; the angle step stays as chosen.
  connect(SpeedButton13, &QToolButton::clicked, this, [this] {
    box_.SunPo.H_kakudo = 0;
    Values().LineAngle = 0;
    ComboCalc1->setEditText(QStringLiteral("0"));
    ComboCalc1->Atai_Set();
  });
  connect(SpeedButton13, &QWidget::customContextMenuRequested, this, [this] {
    QMenu menu(this);
    QMenu* sub = nullptr;
    QString group;
    for (const SlopeItem& s : kSlopes) {
      // The first item always differs from the empty group name, so sub points to a submenu before
      // it is used.
      if (group != QString::fromUtf8(s.group)) {
        group = QString::fromUtf8(s.group);
        sub = menu.addMenu(group);
      }
      sub->addAction(QString::fromUtf8(s.caption))->setData(s.slope);
    }
    QAction* a = menu.exec(QCursor::pos());
    // A menu closed without a choice returns null and leaves the angle alone.
    if (!a) return;
    // The slope is rise over run: 0.3 gives about 16.7 degrees, -0.3 about -16.7 and 1/100 about
    // 0.57.
    const double angle = std::atan(a->data().toDouble()) * kRadToDeg;
    ComboCalc1->Anser = angle;
    ComboCalc1->setEditText(G(angle));
    ComboCalc1->Atai_Set();
    box_.SunPo.H_kakudo = angle;
    Values().LineAngle = angle;
    box_.SunPo.EnSets_r = ComboBox1->currentText().toDouble();
  });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] {
    box_.dtcommand_Stock(dtkakudo);
    box_.SunPo.EnSets_r = ComboBox1->currentText().toDouble();
  });
  // Uses toggled, so the setChecked in ApplyMode can also arrive here. That is harmless because it
  // passes the stored flag itself, which is written back unchanged in meaning.
  connect(SpeedButton15, &QToolButton::toggled, this, [this](bool on) {
    Values().Ensyukiten_Han = on ? 1 : 0;
    box_.FEnsyukiten = on;
  });
  connect(CheckBox1, &QCheckBox::toggled, this, [](bool on) { Values().Tansen_Han = on ? 1 : 0; });

  // Clicks on the labels clear their values; right clicks on the boxes negate or swap them.
  for (QLabel* l : {Label_length_, Label_offset_, Label_gap_, Label_radius_}) l->installEventFilter(this);
  // Space in the value boxes switches single and continuous mode; the page and arrow keys hand
  // the focus to the canvas.
  for (QComboBox* c : std::initializer_list<QComboBox*>{ComboCalc1, ComboCalc2, ComboCalc3, ComboBCalc1, ComboBCalc2,
                                                        ComboBCalc3, ComboCalc5, ComboCalc4, ComboCalc6, ComboBox4,
                                                        ComboBox5, ComboBox3}) {
    c->installEventFilter(this);
    // In an editable box the keys go to its line edit, not to the combo box, so both need the
    // filter. A list that cannot be edited has no line edit and returns null.
    if (c->lineEdit()) c->lineEdit()->installEventFilter(this);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{ComboCalc1, ComboCalc3, ComboBCalc1, ComboBCalc2})
    w->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ComboCalc1, &QWidget::customContextMenuRequested, this, [this] {
    box_.SunPo.H_kakudo = -box_.SunPo.H_kakudo;
    if (!ComboCalc1->isEnabled()) return;
    ComboCalc1->setEditText(G(box_.SunPo.H_kakudo));
    ComboCalc1->Atai_Set();
  });
  connect(ComboCalc3, &QWidget::customContextMenuRequested, this, [this] {
    // The setting changes sign even when the box is disabled; only the refresh of the box is
    // skipped then.
    Values().Hensin_L = -Values().Hensin_L;
    if (!ComboCalc3->isEnabled()) return;
    ComboCalc3->setEditText(G(Values().Hensin_L));
    ComboCalc3->Atai_Set();
  });
  // Evaluates the typed text first, then stores the second number as the first and the first as
  // the second: "50,100" gives a = 100 and b = 50 and the text "100,50". The last CommitPair makes
  // the box's own values follow the new text.
  const auto swapPair = [this](TComboBCalc* pairBox, double& a, double& b) {
    CommitPair(pairBox);
    a = pairBox->Anser_H;
    b = pairBox->Anser_B;
    pairBox->setEditText(G(a) + QLatin1Char(',') + G(b));
    CommitPair(pairBox);
  };
  connect(ComboBCalc1, &QWidget::customContextMenuRequested, this,
          [swapPair, this] { swapPair(ComboBCalc1, Values().W1, Values().W2); });
  connect(ComboBCalc2, &QWidget::customContextMenuRequested, this,
          [swapPair, this] { swapPair(ComboBCalc2, Values().Aki_S, Values().Aki_E); });

  // Value boxes.
  connect(ComboCalc1, &TComboCalc::OnClick, this, [this] { CommitAngle(); });
  // In continuous mode Enter confirms the run when the box brings nothing new: its value equals
  // the canvas angle or is 0. With 45 in the box and 30 on the canvas the run goes on, and the
  // key-up handler passes the 45 to the canvas.
  connect(ComboCalc1, &TComboCalc::OnKeyDown, this, [this](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key) && box_.Ftanren_Han &&
        (ComboCalc1->Anser == box_.SunPo.H_kakudo || ComboCalc1->Anser == 0))
      CommitRun();
  });
  // The step list has to be set first, because CommitAngle reads its text: a typed angle always
  // goes with the 90 degree step. The stored SenKgoto keeps the user's own choice, as SetAngleStep
  // is not used here.
  connect(ComboCalc1, &TComboCalc::OnKeyUp, this, [this](int, Qt::KeyboardModifiers) {
    ComboBox1->setCurrentIndex(0);
    CommitAngle();
  });
  // Same rule as for the angle: Enter on an unchanged length or on 0 confirms a continuous run,
  // and a different length does not.
  connect(ComboCalc2, &TComboCalc::OnKeyDown, this, [this](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key) && box_.Ftanren_Han && (ComboCalc2->Anser == box_.SunPo.b_x || ComboCalc2->Anser == 0))
      CommitRun();
  });
  connect(ComboCalc2, &TComboCalc::OnClick, this, [this] { box_.SunPo.b_x = ComboCalc2->Anser; });
  connect(ComboCalc2, &TComboCalc::OnKeyUp, this, [this](int, Qt::KeyboardModifiers) { box_.SunPo.b_x = ComboCalc2->Anser; });
  connect(ComboCalc3, &TComboCalc::OnClick, this, [this] { Values().Hensin_L = ComboCalc3->Anser; });
  connect(ComboCalc3, &TComboCalc::OnKeyDown, this, [this](int key, Qt::KeyboardModifiers) {
    if (!IsEnterKey(key)) return;
    // Must compare before the next line stores the value; afterwards the two would be equal and
    // every Enter would confirm the run.
    if (box_.Ftanren_Han && (ComboCalc3->Anser == Values().Hensin_L || ComboCalc3->Anser == 0)) CommitRun();
    Values().Hensin_L = ComboCalc3->Anser;
  });
  connect(ComboCalc3, &TComboCalc::OnKeyUp, this, [this](int, Qt::KeyboardModifiers) { Values().Hensin_L = ComboCalc3->Anser; });
  // The pair is the rectangle's size in kind 8 and the two spacings otherwise.
  const auto pairValues = [this]() -> std::pair<double&, double&> {
    DrawingValuesRec& v = Values();
    if (v.RenSakuga_Typ == 8) return {v.Box_B, v.Box_D};
    return {v.W1, v.W2};
  };
  connect(ComboBCalc1, &TComboBCalc::OnClick, this, [this, pairValues] {
    // Although declared with plain auto, a and b write straight into the settings, because the
    // pair holds references. In kind 8 they are Box_B and Box_D, otherwise W1 and W2.
    auto [a, b] = pairValues();
    a = ComboBCalc1->Anser_B;
    b = ComboBCalc1->Anser_H;
  });
  connect(ComboBCalc1, &TComboBCalc::OnKeyDown, this, [this, pairValues](int key, Qt::KeyboardModifiers) {
    if (!IsEnterKey(key)) return;
    auto [a, b] = pairValues();
    // Enter on a changed pair only stores it; Enter on the same pair confirms a continuous run.
    // Unlike the single boxes, a pair of zeros gets no special treatment.
    if (ComboBCalc1->Anser_B != a || ComboBCalc1->Anser_H != b) {
      a = ComboBCalc1->Anser_B;
      b = ComboBCalc1->Anser_H;
    } else if (box_.Ftanren_Han) {
      CommitRun();
    }
  });
  // Enter replaces a pair in which either number is 0 by 200,200, so "0,180" loses its 180 too.
  // Picking a list item stores the pair as it is, zeros included. The second CommitPair is needed
  // so that the box's values match the replaced text.
  const auto storeStairs = [this](bool enter) {
    CommitPair(ComboBCalc3);
    DrawingValuesRec& v = Values();
    v.Kai_Fumi = ComboBCalc3->Anser_B;
    v.Kai_Keage = ComboBCalc3->Anser_H;
    if (enter && (v.Kai_Fumi == 0 || v.Kai_Keage == 0)) {
      v.Kai_Fumi = v.Kai_Keage = 200;
      ComboBCalc3->setEditText(QStringLiteral("200,200"));
      CommitPair(ComboBCalc3);
    }
  };
  connect(ComboBCalc3, &TComboBCalc::OnClick, this, [storeStairs] { storeStairs(false); });
  connect(ComboBCalc3, &TComboBCalc::OnKeyDown, this, [storeStairs](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key)) storeStairs(true);
  });
  // Shared by the pick and the key-up handler, so the radius is stored while it is being typed.
  // The count list is made usable in the same step.
  const auto storeRadius = [this] {
    Values().Kado_R = ComboCalc4->Anser;
    Label_count_->setEnabled(true);
    ComboBox4->setEnabled(true);
  };
  connect(ComboCalc4, &TComboCalc::OnClick, this, storeRadius);
  connect(ComboCalc4, &TComboCalc::OnKeyUp, this, [storeRadius](int, Qt::KeyboardModifiers) { storeRadius(); });
  connect(ComboCalc6, &TComboCalc::OnClick, this, [this] { Values().Hyou_Kan = ComboCalc6->Anser; });
  connect(ComboCalc6, &TComboCalc::OnKeyDown, this, [this](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key)) Values().Hyou_Kan = ComboCalc6->Anser;
  });
  connect(ComboBox4, &QComboBox::activated, this, [](int i) { Values().Tazyu_Kazu = static_cast<uint16_t>(i + 1); });
  connect(ComboBox3, &QComboBox::activated, this, [this](int i) {
    Values().Tatami_Typ = static_cast<uint8_t>(std::max(0, i));
    if (ComboCalc1->isEnabled()) ComboCalc1->setFocus();
  });
  // The caption names the meaning in force. StoreDivision then takes the number already in the box
  // under the new meaning: a 5 entered as a count becomes a pitch of 5.
  connect(SpeedButton17, &QToolButton::toggled, this, [this](bool down) {
    SpeedButton17->setText(down ? QStringLiteral("ピッチ") : QStringLiteral("分割数"));
    StoreDivision();
  });
  connect(ComboBox5, &TComboCalc::OnClick, this, [this] { StoreDivision(); });
  connect(ComboBox5, &TComboCalc::OnKeyUp, this, [this](int, Qt::KeyboardModifiers) { StoreDivision(); });
  // The first number of the pair is the gap at the start, the second the gap at the end.
  const auto storeGaps = [this] {
    Values().Aki_S = ComboBCalc2->Anser_B;
    Values().Aki_E = ComboBCalc2->Anser_H;
  };
  connect(ComboBCalc2, &TComboBCalc::OnClick, this, storeGaps);
  connect(ComboBCalc2, &TComboBCalc::OnKeyDown, this, [storeGaps](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key)) storeGaps();
  });
  connect(ComboCalc5, &TComboCalc::OnClick, this, [this] { Values().Kado_R = ComboCalc5->Anser; });
  connect(ComboCalc5, &TComboCalc::OnKeyUp, this, [this](int, Qt::KeyboardModifiers) { Values().Kado_R = ComboCalc5->Anser; });
  // Enter confirms a continuous run when the radius is the stored one or 0.
  connect(ComboCalc5, &TComboCalc::OnKeyDown, this, [this](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key) && box_.Ftanren_Han && (ComboCalc5->Anser == Values().Kado_R || ComboCalc5->Anser == 0))
      CommitRun();
  });
}

QList<QComboBox*> TFrame3::StoredBoxes() const { return {ComboCalc1, ComboCalc2, ComboCalc3, ComboBCalc1}; }

// Hands out the address of the live setting. A write through it changes the kind without touching
// the controls, which follow only at the next Wsen_type.
uint8_t* TFrame3::LineDrawingType() { return &Values().RenSakuga_Typ; }

void TFrame3::SetUpState() {
  DrawingValuesRec& v = Values();
  // Opening: a kind this panel does not draw falls back to the single line.
  // The rectangle panel's free size leaves kind 8 behind: the line panel goes back to the kind
  // kept for it, never to the rectangle itself.
  if (v.RenSakuga_Typ == 8) v.RenSakuga_Typ = v.LineTypeKeep == 8 ? 0 : v.LineTypeKeep;
  // Comes after the line that restores the kept kind, so that kind is tested as well: kind 8 with
  // 3 kept becomes 3 if that can be drawn, otherwise 0.
  if (LineKindCaption(v.RenSakuga_Typ).isEmpty() || !FigureKindBuilt(v.RenSakuga_Typ)) v.RenSakuga_Typ = 0;
  // Clears only the canvas's angle and length. The stored LineAngle survives and returns to the
  // canvas with the next Wsen_type.
  box_.SunPo.H_kakudo = 0;
  box_.SunPo.b_x = 0;
  // An index outside the eight steps falls back to item 1, which is 15 degrees.
  ComboBox1->setCurrentIndex(v.SenKgoto < 8 ? v.SenKgoto : 1);
  box_.SunPo.EnSets_r = ComboBox1->currentText().toDouble();
}

// Pressing a button from code sends no clicked signal, so ApplyMode is called directly. With
// fromButton false it keeps the canvas's state and leaves the focus alone, unlike SetContinuous.
void TFrame3::PressStoredMode() {
  const bool continuous = modeMemory_ == 1;
  (continuous ? SpeedButton6 : SpeedButton8)->setChecked(true);
  ApplyMode(continuous, false);
  Values().Bun_Pitch = 0;
}

// Returns null when the offset box is disabled or not visible, which is the case for kinds without
// an offset, so a caller has to test the result.
QWidget* TFrame3::FirstBox() const { return ComboCalc3->isEnabled() && ComboCalc3->isVisible() ? ComboCalc3 : nullptr; }

// The one way into a mode change by the user: the mode buttons, Space, the wheel and a canvas
// notification all end here. The focus goes to the first usable box, trying the offset, then the
// length, then the angle.
void TFrame3::SetContinuous(bool continuous) {
  // ShowForKind disables this button for kinds drawn one at a time, so a request for continuous
  // mode has no effect there. Going to single mode is always allowed.
  if (continuous && !SpeedButton6->isEnabled()) return;
  (continuous ? SpeedButton6 : SpeedButton8)->setChecked(true);
  ApplyMode(continuous, true);
  if (ComboCalc3->isVisible() && ComboCalc3->isEnabled()) ComboCalc3->setFocus();
  else if (ComboCalc2->isEnabled()) ComboCalc2->setFocus();
  else ComboCalc1->setFocus();
}

// Sets the canvas, the settings and the panel to one mode. Wsen_type has to come last, because
// ShowForKind reads box_.Ftanren_Han to decide which boxes to show.
void TFrame3::ApplyMode(bool continuous, bool fromButton) {
  DrawingValuesRec& v = Values();
  // A mode button starts the drawing afresh; the panel opening has cancelled already.
  box_.SwitchCommand(dtDrafRen, fromButton ? Keep::Nothing : Keep::Everything);
  // No step has been taken in the mode just set, so there is nothing to take back or confirm until
  // kStepDone arrives.
  SpeedButton3->setEnabled(false);
  SpeedButton4->setEnabled(false);
  SpeedButton7->setEnabled(true);
  if (!continuous) {
    box_.Ftanren_Han = false;
    // A continuous run that was pending had taken the undo away; single drawing gives it back.
    if (modeMemory_ == 1) host.EnableUndoAction(true);
    // Set only after the test above, which needs the previous mode to know whether undo has to be
    // given back.
    modeMemory_ = 0;
    v.Tandoku_Han = 1;
    if (v.RenSakuga_Typ == 0) {
      // Only single lines of kind 0 use this option. Other kinds and continuous mode clear the
      // canvas flag but not the setting, so the user's choice returns when single drawing of kind
      // 0 does.
      SpeedButton15->setChecked(v.Ensyukiten_Han != 0);
      box_.FEnsyukiten = v.Ensyukiten_Han != 0;
    } else {
      box_.FEnsyukiten = false;
      if (fromButton) DrafRen_Back2(box_);
    }
  } else {
    box_.Ftanren_Han = true;
    ComboBox1->setCurrentIndex(0);
    // The text and Anser are set together, so that the Enter handler, which compares Anser with
    // Kado_R, sees the radius on display.
    ComboCalc5->setEditText(G(v.Kado_R));
    ComboCalc5->Anser = v.Kado_R;
    modeMemory_ = 1;
    v.Tandoku_Han = 0;
    box_.FEnsyukiten = false;
  }
  Wsen_type();
}

// Call this after a change of kind, mode or stored values. It goes one way, from the settings to
// the angle box, the canvas angle, the menu's check mark and the boxes of the kind; the only
// setting it changes itself is a kind that cannot be drawn, which becomes 0.
void TFrame3::Wsen_type() {
  DrawingValuesRec& v = Values();
  if (!FigureKindBuilt(v.RenSakuga_Typ)) v.RenSakuga_Typ = 0;
  ComboCalc1->setEditText(G(v.LineAngle));
  ComboCalc1->Anser = v.LineAngle;
  box_.SunPo.H_kakudo = v.LineAngle;
  for (QAction* a : PopupMenu1->actions()) a->setChecked(a->data().toInt() == v.RenSakuga_Typ);
  ShowForKind(v.RenSakuga_Typ);
}

// Works in two parts: first the mode and the visibility of each group of controls, then the values
// of the groups on view, taken from the settings. It can end continuous mode, so the mode must be
// read from box_.Ftanren_Han after the call, not before.
void TFrame3::ShowForKind(uint8_t kind) {
  DrawingValuesRec& v = Values();
  SpeedButton7->setText(LineKindCaption(kind));
  // Tables, rectangles and crosses are drawn one at a time; stairs keep the mode they find (a
  // run of flights is confirmed as one).
  const bool singleOnly = kind == 7 || kind == 8 || kind == 9 || kind == 19 || kind == 20;
  if (singleOnly) {
    // Has to happen before single is computed below, or the boxes of continuous mode would be
    // chosen for a kind that does not have it.
    box_.Ftanren_Han = false;
    SpeedButton8->setChecked(true);
  }
  const bool single = !box_.Ftanren_Han;
  SpeedButton6->setEnabled(!singleOnly);
  SpeedButton8->setEnabled(true);
  // Stairs and section-list frames keep the mode in force with its buttons out of view.
  const bool modeHidden = kind == 6 || (kind >= 13 && kind <= 15);
  SpeedButton6->setVisible(!modeHidden);
  SpeedButton8->setVisible(!modeHidden);
  // Disabled while a continuous run is pending (kStepDone) and given back when it ends
  // (kSequenceCommitted).
  SpeedButton5->setEnabled(box_.handlers().Bound(dtkakudo));
  const auto show = [](std::initializer_list<QWidget*> ws, bool on) {
    for (QWidget* w : ws) w->setVisible(on);
  };
  // Kinds 0 to 5 are lines; 2 to 5 are those with an arrow or circle at an end.
  const bool line = kind <= 5, arrow = kind >= 2 && kind <= 5;
  // Leaves out stairs, circles and the section-list frames. Tables, rectangles, crosses, division
  // lines, tatami and tiles keep the angle controls.
  const bool angleGroup = kind != 6 && kind != 10 && !(kind >= 13 && kind <= 15);
  show({ComboBox1, SpeedButton14}, line || kind == 11);
  show({SpeedButton10, SpeedButton9}, line);
  show({ComboCalc1, SpeedButton16, SpeedButton13, SpeedButton5}, angleGroup);
  show({Label_length_, ComboCalc2}, line || kind == 11 || kind == 12);
  // Kind 12 shows the length but does not let it be edited.
  ComboCalc2->setEnabled(kind != 12);
  show({Label_offset_, ComboCalc3}, kind == 0 || arrow);
  // One pair box serves three kinds, and its label tells them apart: spacing for kind 1, B by D
  // for kind 8, X and Y for kind 20. Kind 8 is filled from Box_B and Box_D below, the others from
  // W1 and W2.
  show({Label_pair_, ComboBCalc1}, kind == 1 || kind == 8 || kind == 20);
  Label_pair_->setText(kind == 8 ? QStringLiteral("BXD") : kind == 20 ? QStringLiteral("X,Y") : QStringLiteral("間隔"));
  show({Label_tatami_, ComboBox3}, kind == 19);
  // The gaps apply to single drawing of kinds 0 and 1 and to the cross. A continuous line shows
  // the radius in their place if it is of kind 0.
  show({Label_gap_, ComboBCalc2}, (single && (kind == 0 || kind == 1)) || kind == 9);
  show({SpeedButton15}, single && kind == 0);
  show({CheckBox1}, single && kind == 1);
  show({Label_radius_, ComboCalc5}, !single && kind == 0);
  show({Label_stairs_, ComboBCalc3}, kind == 6);
  show({Label_circle_, ComboCalc4}, kind == 10);
  show({Label_table_, ComboCalc6}, kind == 7);
  show({Label_count_, ComboBox4}, kind == 8 || kind == 10);
  show({SpeedButton17, ComboBox5}, kind == 11 || kind == 12);
  if (kind == 0 || arrow) {
    ComboCalc3->setEditText(G(v.Hensin_L));
    ComboCalc3->Anser = v.Hensin_L;
  }
  // The list has five items; a stored index above 4 shows the first one.
  if (kind == 19) ComboBox3->setCurrentIndex(v.Tatami_Typ < 5 ? v.Tatami_Typ : 0);
  if (kind == 1 || kind == 20) {
    ComboBCalc1->setEditText(G(v.W1) + QLatin1Char(',') + G(v.W2));
    // Setting the text alone is not enough: the handlers read Anser_B and Anser_H, and CommitPair
    // brings these up to date with the text.
    CommitPair(ComboBCalc1);
    CheckBox1->setChecked(v.Tansen_Han != 0);
  }
  if (kind == 8) {
    v.Zure_S = v.Zure_E = 0;
    ComboBCalc1->setEditText(G(v.Box_B) + QLatin1Char(',') + G(v.Box_D));
    CommitPair(ComboBCalc1);
  }
  if (kind == 6) {
    ComboBCalc3->setEditText(G(v.Kai_Fumi) + QLatin1Char(',') + G(v.Kai_Keage));
    CommitPair(ComboBCalc3);
  }
  if (kind == 7) {
    ComboCalc6->setEditText(G(v.Hyou_Kan));
    ComboCalc6->Anser = v.Hyou_Kan;
  }
  if (kind == 10) {
    ComboCalc4->setEditText(G(v.Kado_R));
    ComboCalc4->Anser = v.Kado_R;
  }
  if (kind == 8 || kind == 10) {
    // The index below is the count less one, so a stored 0 would select nothing. A count outside 1
    // to 15 is also corrected in the settings, not just in the display.
    if (v.Tazyu_Kazu < 1 || v.Tazyu_Kazu > 15) v.Tazyu_Kazu = 1;
    ComboBox4->setCurrentIndex(v.Tazyu_Kazu - 1);
  }
  if (kind == 11 || kind == 12) {
    // There is no separate flag for the two ways of dividing: a pitch other than 0 means division
    // by pitch. With Bun_Pitch 500 and Bun_Kazu 4 the box shows 500; with Bun_Pitch 0 it shows 4.
    const bool pitch = std::fabs(v.Bun_Pitch) > 0.0001;
    // Without the block, setChecked would run the toggled handler, and StoreDivision would store
    // the box's old number before the box is filled below.
    SpeedButton17->blockSignals(true);
    SpeedButton17->setChecked(pitch);
    SpeedButton17->setText(pitch ? QStringLiteral("ピッチ") : QStringLiteral("分割数"));
    SpeedButton17->blockSignals(false);
    ComboBox5->setEditText(G(pitch ? v.Bun_Pitch : v.Bun_Kazu));
    ComboBox5->Anser = pitch ? v.Bun_Pitch : v.Bun_Kazu;
  }
}

// Stores the box's number as a pitch or a count, depending on SpeedButton17. Setting the pitch
// back to 0 is what marks division by count; storing a pitch leaves the last count in place for
// later.
void TFrame3::StoreDivision() {
  const double n = ComboBox5->Anser;
  // Written as a negation so that a value that is not a number is refused along with negative
  // ones. Fractions and numbers above 65535, the most the count can hold, also leave the settings
  // unchanged, for pitch and count alike.
  if (!(n >= 0) || n != std::floor(n) || n > 65535) return;
  DrawingValuesRec& v = Values();
  if (SpeedButton17->isChecked()) {
    v.Bun_Pitch = n;
  } else {
    v.Bun_Kazu = static_cast<uint16_t>(n);
    v.Bun_Pitch = 0;
  }
}

// A kind that cannot be drawn is ignored and the current one stays. The type menu, the right click
// on SpeedButton7 and a canvas notification all use this.
void TFrame3::ChooseKind(uint8_t kind) {
  if (!FigureKindBuilt(kind)) return;
  Values().RenSakuga_Typ = kind;
  Wsen_type();
}

// Keeps three things together: the list on the panel, the step in degrees on the canvas and the
// stored index. Index 3 gives a step of 45. The index must be one of the list's items, as it is
// not checked here.
void TFrame3::SetAngleStep(int index) {
  ComboBox1->setCurrentIndex(index);
  box_.SunPo.EnSets_r = ComboBox1->currentText().toDouble();
  Values().SenKgoto = static_cast<uint8_t>(index);
}

// Takes the step from the list along with the angle, so a caller that wants another step must
// select it first, as the key-up handler of ComboCalc1 does.
void TFrame3::CommitAngle() {
  box_.SunPo.H_kakudo = ComboCalc1->Anser;
  box_.SunPo.EnSets_r = ComboBox1->currentText().toDouble();
  Values().LineAngle = ComboCalc1->Anser;
}

void TFrame3::CommitRun() { DrafRen_Zikou(box_, true, 0); }

// Returns true for the notifications handled here and false for the rest, so the caller can tell
// whether the panel took the message.
bool TFrame3::CadMessage(int code) {
  switch (code) {
    case panel_note::kStepDone:
      // In continuous mode a step only adds to the pending run, which CommitRun finishes later. In
      // single mode the step is carried out at once by the call in the other branch.
      if (box_.Ftanren_Han) {
        SpeedButton4->setEnabled(true);
        SpeedButton3->setEnabled(true);
        SpeedButton5->setEnabled(false);
        // An undo now would change the drawing under the pending run's preview.
        host.EnableUndoAction(false);
      } else {
        DrafRen_Zikou(box_, false, 0);
      }
      host.RefreshWriteGroupContent();
      return true;
    case panel_note::kValueRead: {
      ComboCalc1->Anser = box_.SunPo.H_kakudo;
      const QString text = G(box_.SunPo.H_kakudo - box_.SunPo.Zikukaku);
      QStringList items = ComboCalc1->History();
      // The angle just read goes to the top of the box's list, so it can be picked again.
      items.prepend(text);
      ComboCalc1->SetHistory(items);
      ComboCalc1->setEditText(text);
      box_.DrafRenSwitch_Esc();
      // Goes back to the 90 degree step and stores that choice as well.
      SetAngleStep(0);
      return true;
    }
    case panel_note::kSequenceCommitted:
      SpeedButton4->setEnabled(false);
      SpeedButton3->setEnabled(false);
      // Besides refreshing the boxes, this lets ShowForKind decide again whether SpeedButton5 is
      // usable, which kStepDone had switched off. Undo is then given back, as the run is no longer
      // pending.
      Wsen_type();
      host.EnableUndoAction(true);
      return true;
    case panel_note::kBackToSelection:
      box_.DrafRenSwitch_Esc();
      // Does the same as the right click on SpeedButton7: kind 0 becomes 1, any other kind becomes
      // 0.
      ChooseKind(Values().RenSakuga_Typ == 0 ? 1 : 0);
      return true;
    case panel_note::kStepToTakeBack:
      // Here this notification switches between single and continuous mode. For kinds drawn one at
      // a time SetContinuous refuses the change.
      SetContinuous(!box_.Ftanren_Han);
      return true;
    default:
      return false;
  }
}

// Keys are offered to KeyInBox first and are swallowed only if it used them. A mouse press on one
// of the four labels clears its value and still goes on to the base class; any mouse button
// counts.
bool TFrame3::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress && KeyInBox(watched, static_cast<QKeyEvent*>(e)->key())) return true;
  if (e->type() != QEvent::MouseButtonPress) return CommandPanel::eventFilter(watched, e);
  DrawingValuesRec& v = Values();
  if (watched == Label_length_) {
    ComboCalc2->setEditText(QStringLiteral("0"));
    // The text, Anser and the canvas length are all cleared, so that a later Enter does not
    // compare with an old value.
    ComboCalc2->Anser = 0;
    box_.SunPo.b_x = 0;
  } else if (watched == Label_offset_) {
    ComboCalc3->setEditText(QStringLiteral("0"));
    ComboCalc3->Atai_Set();
    v.Hensin_L = 0;
  } else if (watched == Label_gap_) {
    v.Aki_S = v.Aki_E = 0;
    ComboBCalc2->setEditText(QStringLiteral("0,0"));
    CommitPair(ComboBCalc2);
  } else if (watched == Label_radius_) {
    v.Kado_R = 0;
    // The stored radius is cleared in either case; the box is refreshed and takes the focus only
    // if it is enabled.
    if (ComboCalc5->isEnabled()) {
      ComboCalc5->setEditText(QStringLiteral("0"));
      ComboCalc5->Anser = 0;
      ComboCalc5->setFocus();
    }
  }
  return CommandPanel::eventFilter(watched, e);
}

// Returns true when the key has been used up, so it is not typed into the box. Space changes the
// mode; the keys CanvasKey accepts move the focus to the canvas.
bool TFrame3::KeyInBox(QObject* watched, int key) {
  // The filter sits on both the box and its line edit, so either one can be the object that got
  // the key.
  const auto in = [watched](QComboBox* c) { return watched == c || (c->lineEdit() && watched == c->lineEdit()); };
  if (key == Qt::Key_Space) {
    // The tatami list takes no Space, nor does the count box outside the rectangles.
    if (in(ComboBox3) || (in(ComboBox4) && Values().RenSakuga_Typ != 8)) return false;
    for (QComboBox* c : std::initializer_list<QComboBox*>{ComboCalc1, ComboCalc2, ComboCalc3, ComboBCalc1, ComboBCalc2,
                                                          ComboBCalc3, ComboCalc5, ComboCalc4, ComboCalc6, ComboBox4,
                                                          ComboBox5})
      if (in(c)) {
        SetContinuous(!box_.Ftanren_Han);
        return true;
      }
    return false;
  }
  // The angle, length and corner radius boxes keep these keys for themselves. From the other boxes
  // the focus moves to the canvas, and this key press does not reach the box.
  if (!CanvasKey(key) || in(ComboCalc1) || in(ComboCalc2) || in(ComboCalc5)) return false;
  host.FocusCanvas();
  return true;
}

void TFrame3::wheelEvent(QWheelEvent* e) {
  // Turning the wheel up selects single mode, turning it down continuous mode; a purely sideways
  // movement has y = 0 and counts as down. Each event goes through SetContinuous and so starts the
  // drawing afresh, even if the mode stays the same.
  SetContinuous(e->angleDelta().y() <= 0);
  e->accept();
}

}  // namespace kelvo
