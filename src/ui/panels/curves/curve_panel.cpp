// The curve panel: nine modes and their layouts, the confirm and step-back buttons, the division,
// sine, angle and insulation boxes, and the hand-drawn conversion with its settings dialog.
#include "ui/panels/curves/curve_panel.h"

#include "canvas/cad_box.h"
#include "canvas/commands/cleanup_commands.h"
#include "canvas/commands/curves/curve_commands.h"
#include "canvas/commands/offset_commands.h"
#include "canvas/panel_notifications.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/controls/line_filter_dialog.h"
#include "ui/controls/value_box.h"
#include "ui/panels/common/panel_values.h"
#include "ui/panels/editing/random_settings_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace kelvo {
namespace {

// These two names are the keys passed to RunCommandOperation. The panel's own confirm buttons and
// OkButton share them, so both routes end in the same commit.
constexpr const char* kArcsCommit = "kyokusen3ten_Zikou";
constexpr const char* kCurveCommit = "SupuLine_Zikou";

// Values reached through here belong to the program settings, while those in SunPo belong to the
// canvas. Several handlers below write to both, for instance the insulation width in the settings
// and its half in SunPo.
DrawingSettingsRec& Aids() { return settings().drawing; }

// The conversion itself is a command routine; the mode needs the range selection.
bool HandDrawnBuilt(TcadBox& box) { return box.handlers().Bound(dtHani); }

// The number of a box's text, or nothing (the handler then stops there).
std::optional<double> Number(const TComboCalc* box) { return PlainNumber(box->currentText()); }

}  // namespace

// One bound state is enough, since the constructor disables the buttons of the modes that lack
// theirs. The states tested are the ones used there for the mode buttons. dtkakudo is left out
// because it serves the angle button and is no mode by itself.
bool CurvePanelOffered(TcadBox& box) {
  const HandlerTable& h = box.handlers();
  return h.Bound(dtkyokusen3ten) || h.Bound(dtSupuLine) || h.Bound(dtsinko) || HandDrawnBuilt(box);
}

// Builds the controls first, then the button groups, the row, the enabled states and last the
// connections. The checks set along the way start no command, because setChecked does not emit
// clicked and the handlers hang on clicked. A mode starts when its button is really clicked, by
// the user or through PressModeButton.
TFrame27::TFrame27(PanelHost& host_, QWidget* parent) : CommandPanel(host_, parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  const auto button = [this](const char16_t* caption, const char16_t* hint) {
    return HintButton(this, QString::fromUtf16(caption), QString::fromUtf16(hint));
  };
  const auto label = [this](const char16_t* caption) { return new QLabel(QString::fromUtf16(caption), this); };
  SpeedButton1 = button(u"連続弧", u"|連続弧");
  SpeedButton2 = button(u"ｽﾌﾟﾗｲﾝa", u"|ｽﾌﾟﾗｲﾝ曲線");
  SpeedButton24 = button(u"ｽﾌﾟﾗｲﾝb", u"|ｽﾌﾟﾗｲﾝ曲線");
  SpeedButton8 = button(u"ﾍﾞｼﾞｪ a", u"|ﾍﾞｼﾞｪ曲線");
  SpeedButton23 = button(u"ﾍﾞｼﾞｪ b", u"|ﾍﾞｼﾞｪ曲線");
  SpeedButton7 = button(u"ｻｲﾝ", u"|ｻｲﾝ曲線");
  SpeedButton12 = button(u"雲ﾏｰｸ", u"|時計廻り=>外側に円弧作画　/　反時計廻り=>内側に円弧作画");
  SpeedButton17 = button(u"断熱", u"|断熱材風作図");
  SpeedButton13 = button(u"手描き", u"|線を手描き風に変換　　[線数が多くなると変換に時間がかかります。中断する場合はESCキーを押し続けてください]");
  SpeedButton3 = button(u"確定", u"|確定");
  SpeedButton4 = button(u"BACK", u"一つ前に戻る");
  SpeedButton5 = button(u"確定", u"|確定");
  SpeedButton6 = button(u"BACK", u"一つ前に戻る");
  SpeedButton21 = button(u"線", u"");
  SpeedButton22 = button(u"円弧", u"");
  SpeedButton10 = button(u"開曲線", u"");
  SpeedButton11 = button(u"閉曲線", u"");
  SpeedButton20 = button(u"円弧/線", u"|円弧作図・線作図選択");
  SpeedButton18 = button(u"毎", u"");
  SpeedButton9 = button(u"角度取得", u"|指示線から平行角度取得");
  SpeedButton19 = button(u"円直径", u"");
  SpeedButton14 = button(u"実行", u"");
  SpeedButton16 = button(u"線個別選択", u"");
  SpeedButton15 = button(u"設定", u"");
  OkButton = new QPushButton(QStringLiteral("OK"), this);
  divisionLabel_ = label(u"分割数");
  amplitudeLabel_ = label(u"振幅");
  cycleLabel_ = label(u"ｻｲｸﾙ");
  perCycleLabel_ = label(u"分割数");
  angleLabel_ = label(u"角度");
  widthLabel_ = label(u"幅");
  gapLabel_ = label(u"空き");
  ratioLabel_ = label(u"円弧高÷分割長=");
  const QStringList lengths{"100", "500", "1000", "1500", "2000", "2500", "3000"};
  ComboCalc1 = NewValueBox(this, QStringLiteral("分割数"), {"4", "5", "6", "7", "8", "9", "10", "15", "20", "30", "40"},
                           QStringLiteral("8"));
  ComboCalc1->setSeisu(true);
  ComboCalc1->setZerokyohi(true);
  ComboCalc2 = NewValueBox(this, QStringLiteral("振幅　　(mm)"), lengths, QStringLiteral("100"));
  ComboCalc3 = NewValueBox(this, QStringLiteral("サイクル　　(mm)"), lengths, QStringLiteral("100"));
  ComboCalc4 = NewValueBox(this, QStringLiteral("曲線分割数"),
                           {"4", "8", "12", "16", "20", "24", "28", "32", "36", "40", "44"}, QStringLiteral("4"));
  ComboCalc5 = NewValueBox(this, QStringLiteral("曲線角度毎"), {"0", "90", "15", "30", "45", "60"}, QStringLiteral("0"));
  ComboCalc6 = NewValueBox(this, QStringLiteral("曲線角度"), {"0", "15", "30", "45", "60"}, QStringLiteral("0"));
  ComboCalc7 = NewValueBox(this, QStringLiteral("幅　　(mm)"),
                           {"10", "25", "30", "35", "50", "65", "70", "80", "90", "100", "125", "150"}, QString());
  ComboCalc8 = NewValueBox(this, QStringLiteral("円弧直径　　(mm)"),
                           {"10", "15", "20", "25", "30", "35", "40", "45", "50", "55", "60", "65"}, QString());
  ComboCalc9 = NewValueBox(this, QStringLiteral("円弧間の空き　　(mm)"),
                           {"5", "10", "15", "20", "25", "30", "35", "40", "45", "50"}, QString());
  for (TComboCalc* b : {ComboCalc2, ComboCalc3, ComboCalc7, ComboCalc8, ComboCalc9}) b->setWenter(true);
  ComboBox1 = new QComboBox(this);
  ComboBox1->addItems({"0.1", "0.15", "0.2", "0.25", "0.3", "0.35", "0.4", "0.45", "0.5"});
  // Index 4 is "0.3". It stands until SetUpState puts in the remembered index.
  ComboBox1->setCurrentIndex(4);

  // A QButtonGroup is exclusive by default, so pressing one of the nine modes releases the one
  // before it.
  auto* modes = new QButtonGroup(this);
  for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton24, SpeedButton8, SpeedButton23, SpeedButton7,
                         SpeedButton12, SpeedButton17, SpeedButton13}) {
    b->setCheckable(true);
    modes->addButton(b);
  }
  SpeedButton1->setChecked(true);
  // A group of its own, so that choosing line or arc does not release the pressed mode.
  auto* lineOrArc = new QButtonGroup(this);
  for (QToolButton* b : {SpeedButton21, SpeedButton22}) {
    b->setCheckable(true);
    lineOrArc->addButton(b);
  }
  SpeedButton21->setChecked(true);
  // These toggles get no group, because an exclusive group would not let its last button be
  // released. The openClosed and third helpers below lift the other buttons by hand instead.
  for (QToolButton* b : {SpeedButton10, SpeedButton11, SpeedButton20, SpeedButton9, SpeedButton19}) b->setCheckable(true);
  SpeedButton10->setChecked(true);
  // There is nothing to confirm, step back or execute yet. CadMessage enables the first four once
  // a step is done, and SpeedButton14 once the selected range changes.
  for (QToolButton* b : {SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6, SpeedButton14}) b->setEnabled(false);

  // The order here is the order on the row from left to right. Controls of different modes stand
  // side by side; ShowLayout hides those not in use, and a hidden widget takes no room in the
  // layout.
  for (QWidget* w : std::initializer_list<QWidget*>{
           SpeedButton1, SpeedButton2, SpeedButton24, SpeedButton8, SpeedButton23, SpeedButton7, SpeedButton12,
           SpeedButton17, SpeedButton13, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6, divisionLabel_,
           ComboCalc1, SpeedButton21, SpeedButton22, SpeedButton10, SpeedButton11, SpeedButton20, ratioLabel_,
           ComboBox1, amplitudeLabel_, ComboCalc2, cycleLabel_, ComboCalc3, perCycleLabel_, ComboCalc4, ComboCalc5,
           SpeedButton18, SpeedButton9, angleLabel_, ComboCalc6, widthLabel_, ComboCalc7, SpeedButton19, ComboCalc8,
           gapLabel_, ComboCalc9, SpeedButton14, SpeedButton16, SpeedButton15, OkButton})
    row->addWidget(w);
  row->addStretch(1);

  // A mode whose canvas state has no handler yet is offered disabled.
  TcadBox& c = host.PanelCanvas();
  const HandlerTable& h = c.handlers();
  SpeedButton1->setEnabled(h.Bound(dtkyokusen3ten));
  // Five modes run in the one canvas state dtSupuLine and differ by the SpBeze_type that
  // CollectingMode writes, so a single binding decides for them together.
  for (QToolButton* b : {SpeedButton2, SpeedButton24, SpeedButton8, SpeedButton23, SpeedButton12})
    b->setEnabled(h.Bound(dtSupuLine));
  // Sine and insulation share dtsinko. Dan_typ tells them apart: 0 for the sine, 1 or 2 for the
  // insulation.
  SpeedButton7->setEnabled(h.Bound(dtsinko));
  SpeedButton17->setEnabled(h.Bound(dtsinko));
  SpeedButton13->setEnabled(HandDrawnBuilt(c));
  SpeedButton9->setEnabled(h.Bound(dtkakudo));
  // The sequence StepMode walks through. It matches the order of the buttons on the row, so
  // stepping moves to a neighbouring button.
  SetModeOrder({SpeedButton1, SpeedButton2, SpeedButton24, SpeedButton8, SpeedButton23, SpeedButton7, SpeedButton12,
                SpeedButton17, SpeedButton13});

  connect(SpeedButton1, &QToolButton::clicked, this, [this] {
    Begin(kArcs, 'A', dtkyokusen3ten);
    FocusDivisions();
  });
  // The type is worked out at the moment of the click from the line/arc and open/closed buttons,
  // so those must be set before this button is pressed. PressStoredMode relies on that.
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { CollectingMode(kSplineA, 'B', SplineType()); });
  connect(SpeedButton24, &QToolButton::clicked, this, [this] { CollectingMode(kSplineB, 'D', 9); });
  // Type 1 is the open curve and 3 the closed one. As in SplineType, neither button down counts as
  // closed.
  connect(SpeedButton8, &QToolButton::clicked, this,
          [this] { CollectingMode(kBezierA, 'C', SpeedButton10->isChecked() ? 1 : 3); });
  connect(SpeedButton23, &QToolButton::clicked, this, [this] { CollectingMode(kBezierB, 'D', 8); });
  // The toggle's state picks the type: 5 when it is down, 4 when it is up, the same values its own
  // click writes.
  connect(SpeedButton12, &QToolButton::clicked, this,
          [this] { CollectingMode(kCloud, 'E', SpeedButton20->isChecked() ? 5 : 4); });
  connect(SpeedButton7, &QToolButton::clicked, this, [this] {
    Begin(kSine, 'F', dtsinko);
    // The boxes are filled from the old fields before those are reset, so the order matters. With
    // an amplitude of 250 the box shows 250, the field drops to 100, and the focus at the end runs
    // ApplySine, which writes 250 back and sets both Wsen fields to 125.
    RkoteiSun& s = host.PanelCanvas().SunPo;
    // An amplitude or cycle of zero would leave nothing to draw, so a text of "0" is replaced by
    // the default.
    const auto orDefault = [](const QString& text, const char* def) {
      return text == QStringLiteral("0") ? QString::fromLatin1(def) : text;
    };
    ComboCalc2->setEditText(orDefault(ShortestText(s.En_f_kaku), "100"));
    ComboCalc3->setEditText(orDefault(ShortestText(s.En_e_kaku), "100"));
    // The field is shared with other commands, which leave counts such as 2 in it: a sine of two
    // divisions per cycle samples only its zero crossings and comes out a straight line. The list
    // starts at 4.
    ComboCalc4->setEditText(s.Bunkatu < 4 ? QStringLiteral("4") : QString::number(s.Bunkatu));
    s.En_f_kaku = 100;
    s.En_e_kaku = 100;
    s.Bunkatu = 4;
    // Half of the amplitude of 100 set above, by the same rule as in ApplySine.
    s.Wsen_Kan1 = s.Wsen_kan2 = 50;
    Aids().Dan_typ = 0;
    ComboCalc2->setFocus();  // its focus-enter click applies the three boxes
  });
  connect(SpeedButton17, &QToolButton::clicked, this, [this] {
    Begin(kInsulation, 'G', dtsinko);
    // The insulation values come from the settings, apart from the angle step, which is read from
    // SunPo. The band is split evenly about its middle: a width of 100 gives 50 in each of the two
    // Wsen fields.
    RkoteiSun& s = host.PanelCanvas().SunPo;
    ComboCalc5->setEditText(FormatG(s.EnSets_r));
    s.Wsen_Kan1 = s.Wsen_kan2 = Aids().Dannetu_haba / 2;
    ComboCalc7->setEditText(FormatG(Aids().Dannetu_haba));
    ComboCalc8->setEditText(FormatG(Aids().Dannetu_r_kei));
    ComboCalc9->setEditText(FormatG(Aids().Dannetu_r_aki));
    // PressStoredMode may have put this button down with setChecked, which runs no click handler.
    // The caption and Dan_typ are therefore brought into line with its state here.
    const bool byLength = SpeedButton19->isChecked();
    if (byLength) SpeedButton19->setText(QStringLiteral("線長さ"));
    Aids().Dan_typ = byLength ? 2 : 1;
    ComboCalc7->setFocus();
  });
  connect(SpeedButton13, &QToolButton::clicked, this, [this] {
    Begin(kHandDrawn, 'H', dtHani);
    // Entering the mode starts without a selection to convert, so the button waits for
    // kRangeChanged.
    SpeedButton14->setEnabled(false);
    // The line filter is taken afresh at each press of the mode. SpeedButton16 opens its dialog on
    // this same field.
    host.PanelCanvas().SunPo.SyoukyoTyp = OffsetLineFilter();
  });

  connect(SpeedButton3, &QToolButton::clicked, this, [this] { host.PanelCanvas().RunCommandOperation(kArcsCommit); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { kyokusen3ten_Back(host.PanelCanvas()); });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { host.PanelCanvas().RunCommandOperation(kCurveCommit); });
  connect(SpeedButton6, &QToolButton::clicked, this, [this] { FreeCurveBack(host.PanelCanvas()); });
  // One button serves both families of collected curves and picks the commit by the pressed mode.
  // In sine, insulation and hand-drawn mode it does nothing. ShowLayout does not list it, so it
  // stays on the row in every mode.
  connect(OkButton, &QPushButton::clicked, this, [this] {
    if (SpeedButton1->isChecked()) host.PanelCanvas().RunCommandOperation(kArcsCommit);
    else if (SpeedButton2->isChecked() || SpeedButton24->isChecked() || SpeedButton8->isChecked() ||
             SpeedButton23->isChecked() || SpeedButton12->isChecked())
      host.PanelCanvas().RunCommandOperation(kCurveCommit);
  });
  // "開曲線" / "閉曲線": at most one down, both may be up.
  const auto openClosed = [this](bool open) {
    (open ? SpeedButton11 : SpeedButton10)->setChecked(false);
    // The type is written straight to the canvas, so a curve already being collected changes
    // without restarting the command. The pair is shown for spline a and Bezier a, hence the two
    // branches. For spline a, open gives 0 with lines and 6 with arcs, closed gives 2 and 7.
    RkoteiSun& s = host.PanelCanvas().SunPo;
    const bool line = SpeedButton21->isChecked();
    if (SpeedButton8->isChecked()) s.SpBeze_type = open ? 1 : 3;
    else if (SpeedButton2->isChecked()) s.SpBeze_type = open ? (line ? 0 : 6) : (line ? 2 : 7);
  };
  connect(SpeedButton10, &QToolButton::clicked, this, [openClosed] { openClosed(true); });
  connect(SpeedButton11, &QToolButton::clicked, this, [openClosed] { openClosed(false); });
  // Qt moves the check before it emits clicked, so SplineType already sees the new choice here.
  // The division count is read again from the box, and a text that is no whole number leaves the
  // count as it was.
  const auto lineOrArcClick = [this] {
    TcadBox& c = host.PanelCanvas();
    c.SwitchCommand(dtSupuLine, Keep::Everything);  // the running command goes on
    if (const std::optional<int> n = WholeNumber(ComboCalc1->currentText())) c.SunPo.RenzokuSen = *n;
    c.SunPo.SpBeze_type = SplineType();
  };
  connect(SpeedButton21, &QToolButton::clicked, this, lineOrArcClick);
  connect(SpeedButton22, &QToolButton::clicked, this, lineOrArcClick);
  // "角度取得", the size toggle and the cloud toggle: at most one down, all may be up; putting
  // one down puts the others up without running their clicks.
  const auto third = [this](QToolButton* down) {
    for (QToolButton* b : {SpeedButton9, SpeedButton19, SpeedButton20})
      if (b != down && down->isChecked()) b->setChecked(false);
  };
  // The new state arrives as the argument: down stores 5 (lines), up stores 4 (arcs).
  connect(SpeedButton20, &QToolButton::clicked, this, [this, third](bool down) {
    third(SpeedButton20);
    host.PanelCanvas().SunPo.SpBeze_type = down ? 5 : 4;
  });
  // Caption and Dan_typ change together: 2 sizes the insulation by line length, 1 by arc diameter.
  // PressStoredMode later reads Dan_typ to restore the button.
  connect(SpeedButton19, &QToolButton::clicked, this, [this, third](bool down) {
    third(SpeedButton19);
    SpeedButton19->setText(down ? QStringLiteral("線長さ") : QStringLiteral("円直径"));
    Aids().Dan_typ = down ? 2 : 1;
  });
  connect(SpeedButton9, &QToolButton::clicked, this, [this, third] {
    // The click has just flipped the button, so a second press would have lifted it. It is forced
    // down again and stays so until CadMessage receives kValueRead.
    SpeedButton9->setChecked(true);
    third(SpeedButton9);
    host.PanelCanvas().dtcommand_Stock(dtkakudo);
  });
  connect(SpeedButton18, &QToolButton::clicked, this, [this] {
    // A reference into SunPo, so the toggle changes the canvas at once. A step that is not zero
    // goes to 0 and zero goes to 90: 45 becomes 0, and the next click gives 90.
    double& step = host.PanelCanvas().SunPo.EnSets_r;
    step = step == 0 ? 90 : 0;
    double a = step;
    if (a >= 360) a -= 360;
    else if (a < 0) a += 360;
    ComboCalc5->setEditText(FormatG(a));
    ComboCalc5->Anser = a;
  });
  connect(SpeedButton14, &QToolButton::clicked, this, &TFrame27::Execute);
  connect(SpeedButton16, &QToolButton::clicked, this, [this] {
    TcadBox& c = host.PanelCanvas();
    TSen_Set2 dialog(c.SunPo.SyoukyoTyp, c.Pen_color(), this);
    // The size has to be settled before the dialog is shown, because the next lines use its width
    // to centre it on the cursor. It opens 18 pixels below the cursor.
    dialog.adjustSize();
    const QPoint at = QCursor::pos();
    dialog.move(at.x() - dialog.width() / 2, at.y() + 18);
    dialogs().modal(dialog);
  });
  connect(SpeedButton15, &QToolButton::clicked, this, [this] {
    TFrandam1 dialog(host, this);
    const QRect frame = window()->frameGeometry();
    // The tool strip is looked up by object name. Without one its width counts as 0, and the
    // dialog opens 80 pixels in from the window's left edge.
    const QWidget* tools = window()->findChild<QWidget*>(QStringLiteral("Panel3"));
    dialog.move(frame.left() + (tools ? tools->width() : 0) + 80, frame.top() + 80);
    dialogs().modal(dialog);
  });

  // Boxes.
  connect(ComboCalc1, &TComboCalc::OnChange, this, [this] {
    const std::optional<int> n = WholeNumber(ComboCalc1->currentText());
    if (!n) return;
    // The count handed to the canvas is held to 4 to 40, the ends of the list, while the text is
    // left as typed: "2" stores 4 and "60" stores 40.
    host.PanelCanvas().SunPo.RenzokuSen = std::clamp(*n, 4, 40);
    const int index = ComboCalc1->findText(ComboCalc1->currentText());
    // The remembered index follows list entries only. Typing "12" sets a count of 12 but leaves
    // Bunkatu_No at the last entry matched.
    if (index >= 0) Aids().Bunkatu_No = index;
  });
  for (TComboCalc* b : {ComboCalc2, ComboCalc3}) {
    // Either box applies the whole set, since ApplySine reads amplitude, cycle and divisions
    // together.
    connect(b, &TComboCalc::OnClick, this, &TFrame27::ApplySine);
    connect(b, &TComboCalc::OnKeyUp, this, &TFrame27::ApplySine);
  }
  connect(ComboCalc4, &TComboCalc::OnChange, this, [this] {
    if (const std::optional<int> n = WholeNumber(ComboCalc4->currentText())) host.PanelCanvas().SunPo.Bunkatu = *n;
  });
  // An empty or unreadable text counts as a step of 0. ApplyAngle later turns such a zero into 90.
  const auto step = [this] { host.PanelCanvas().SunPo.EnSets_r = Number(ComboCalc5).value_or(0); };
  connect(ComboCalc5, &TComboCalc::OnClick, this, step);
  connect(ComboCalc5, &TComboCalc::OnKeyUp, this, step);
  connect(ComboCalc6, &TComboCalc::OnClick, this, &TFrame27::ApplyAngle);
  connect(ComboCalc6, &TComboCalc::OnKeyUp, this, &TFrame27::ApplyAngle);
  const auto width = [this] {
    // The width and its two halves must change together, as the canvas fields are derived from the
    // setting. An unreadable text gives 0 for all three.
    Aids().Dannetu_haba = Number(ComboCalc7).value_or(0);
    host.PanelCanvas().SunPo.Wsen_Kan1 = host.PanelCanvas().SunPo.Wsen_kan2 = Aids().Dannetu_haba / 2;
  };
  connect(ComboCalc7, &TComboCalc::OnClick, this, width);
  connect(ComboCalc7, &TComboCalc::OnKeyUp, this, width);
  connect(ComboCalc8, &TComboCalc::OnClick, this, [this] { Aids().Dannetu_r_kei = Number(ComboCalc8).value_or(0); });
  // While typing, the box may be empty for a moment. That counts as a diameter of 0.1 here,
  // whereas the click above falls back to 0.
  connect(ComboCalc8, &TComboCalc::OnKeyUp, this, [this] { Aids().Dannetu_r_kei = Number(ComboCalc8).value_or(0.1); });
  const auto gap = [this] { Aids().Dannetu_r_aki = Number(ComboCalc9).value_or(0); };
  connect(ComboCalc9, &TComboCalc::OnClick, this, gap);
  connect(ComboCalc9, &TComboCalc::OnKeyUp, this, gap);
  // QComboBox emits activated for a choice by the user, not for setCurrentIndex, so restoring the
  // index in SetUpState does not write it back.
  connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [](int i) { Aids().Kumo_wariNo = i; });

  // Must come before the disconnect below, which can take away only connections that already
  // exist.
  for (TComboCalc* b : {ComboCalc1, ComboCalc2, ComboCalc3, ComboCalc4, ComboCalc5, ComboCalc6, ComboCalc7, ComboCalc8,
                        ComboCalc9})
    WireValueBox(b);
  // The two division boxes open no keypad.
  for (TComboCalc* b : {ComboCalc1, ComboCalc4}) disconnect(b, &CalcComboBase::OnDblClick, this, nullptr);
}

// Puts the canvas fields this panel relies on into a known state and brings the cloud controls in
// line with what is remembered. No mode is started here; that is left to PressStoredMode.
void TFrame27::SetUpState() {
  RkoteiSun& s = host.PanelCanvas().SunPo;
  s.H_kakudo = 0;
  s.b_x = 0;
  s.EnSets_r = 90;
  // The click handler of the cloud mode reads this toggle to choose between types 5 and 4, so a
  // remembered 5 survives the press.
  SpeedButton20->setChecked(s.SpBeze_type == 5);
  // A remembered index outside the list is ignored, and the box keeps its present entry.
  if (Aids().Kumo_wariNo >= 0 && Aids().Kumo_wariNo < ComboBox1->count()) ComboBox1->setCurrentIndex(Aids().Kumo_wariNo);
  // The smallest count the division box stores is 4. A lower leftover, such as 2, is replaced by
  // 10, while 4 itself is kept.
  if (s.RenzokuSen < 4) s.RenzokuSen = 10;
}

// Restores the toggles from the remembered type and then presses the mode's button. The order
// matters, because the click handlers work out the type from those toggles.
void TFrame27::PressStoredMode() {
  // Copied before any press, since CollectingMode overwrites the field.
  const uint8_t type = host.PanelCanvas().SunPo.SpBeze_type;
  switch (settings().panelState.get<uint8_t>(kModeEntry)) {
    case kArcs: PressModeButton(SpeedButton1); break;
    case kSplineA:
      // This reverses SplineType. For type 7 the closed and arc buttons go down, and the press
      // computes 7 again. A type left by another mode, such as 5 from a cloud mark, leaves the
      // buttons as they are.
      if (type == 0 || type == 2 || type == 6 || type == 7) {
        SpeedButton10->setChecked(type == 0 || type == 6);
        SpeedButton11->setChecked(type == 2 || type == 7);
        (type == 0 || type == 2 ? SpeedButton21 : SpeedButton22)->setChecked(true);
      }
      PressModeButton(SpeedButton2);
      break;
    case kBezierA:
    case kBezierB:
      // The open/closed buttons matter to Bezier a. Bezier b is stored with type 8, which matches
      // neither value and leaves them alone.
      if (type == 1 || type == 3) {
        SpeedButton10->setChecked(type == 1);
        SpeedButton11->setChecked(type == 3);
      }
      PressModeButton(settings().panelState.get<uint8_t>(kModeEntry) == kBezierA ? SpeedButton8 : SpeedButton23);
      break;
    case kSine: PressModeButton(SpeedButton7); break;
    case kCloud: PressModeButton(SpeedButton12); break;
    case kHandDrawn: PressModeButton(SpeedButton13); break;
    case kInsulation:
      // Set before the press, because the click handler reads the button to choose the caption and
      // Dan_typ.
      SpeedButton19->setChecked(Aids().Dan_typ == 2);
      PressModeButton(SpeedButton17);
      break;
    case kSplineB: PressModeButton(SpeedButton24); break;
    // An unknown mode number presses nothing.
    default: break;
  }
}

QWidget* TFrame27::FirstBox() const { return ComboCalc1; }

void TFrame27::StepMode(int step) { StepModeOrder(step, WheelEnd::ClickAgain); }

// Shows the controls of one layout letter and hides the others on the row. The mode buttons and
// OkButton are not in the list and are left untouched. A new control that belongs to some modes
// must be added to `all` as well as to its layouts, or it would stay visible in the rest.
void TFrame27::ShowLayout(char layout) {
  const QList<QWidget*> all{SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6, divisionLabel_, ComboCalc1,
                            SpeedButton21, SpeedButton22, SpeedButton10, SpeedButton11, SpeedButton20, ratioLabel_,
                            ComboBox1, amplitudeLabel_, ComboCalc2, cycleLabel_, ComboCalc3, perCycleLabel_,
                            ComboCalc4, ComboCalc5, SpeedButton18, SpeedButton9, angleLabel_, ComboCalc6,
                            widthLabel_, ComboCalc7, SpeedButton19, ComboCalc8, gapLabel_, ComboCalc9, SpeedButton14,
                            SpeedButton16, SpeedButton15};
  // The part shared by the layouts of the point-collecting modes, B to E.
  const QList<QWidget*> collect{SpeedButton5, SpeedButton6, divisionLabel_, ComboCalc1};
  // Shared by sine and insulation, the two modes that work with an angle and an angle step.
  const QList<QWidget*> angle{ComboCalc5, SpeedButton18, SpeedButton9, angleLabel_, ComboCalc6};
  QList<QWidget*> shown;
  switch (layout) {
    case 'A': shown = {SpeedButton3, SpeedButton4}; break;
    case 'B': shown = collect + QList<QWidget*>{SpeedButton21, SpeedButton22, SpeedButton10, SpeedButton11}; break;
    case 'C': shown = collect + QList<QWidget*>{SpeedButton21, SpeedButton10, SpeedButton11}; break;
    case 'D': shown = collect + QList<QWidget*>{SpeedButton21}; break;
    case 'E': shown = collect + QList<QWidget*>{SpeedButton20, ratioLabel_, ComboBox1}; break;
    case 'F':
      shown = QList<QWidget*>{amplitudeLabel_, ComboCalc2, cycleLabel_, ComboCalc3, perCycleLabel_, ComboCalc4} + angle;
      break;
    case 'G':
      shown = angle + QList<QWidget*>{widthLabel_, ComboCalc7, SpeedButton19, ComboCalc8, gapLabel_, ComboCalc9};
      break;
    case 'H': shown = {SpeedButton14, SpeedButton16, SpeedButton15}; break;
    // An unknown letter leaves the list empty, so everything in `all` is hidden.
    default: break;
  }
  for (QWidget* w : all) w->setVisible(shown.contains(w));
}

// The common start of a mode: layout, remembered mode, then the canvas state. Callers write their
// SunPo values after this returns, so those values hold whatever the switch does to the fields.
void TFrame27::Begin(uint8_t mode, char layout, Sbuttontype state) {
  ShowLayout(layout);
  BeginModeClick(kModeEntry, mode);
  host.PanelCanvas().SwitchCommand(state);
}

// Starts one of the modes that gather points in dtSupuLine. What sets them apart on the canvas is
// the type, written after the switch.
void TFrame27::CollectingMode(uint8_t mode, char layout, uint8_t type) {
  Begin(mode, layout, dtSupuLine);
  TcadBox& c = host.PanelCanvas();
  ComboCalc1->setCurrentIndex(0);
  ComboCalc1->setEditText(QString::number(c.SunPo.RenzokuSen));
  c.SunPo.SpBeze_type = type;
  // No point has been collected yet, so the undo action is on. CadMessage turns it off while a
  // curve is in progress, when the panel's BACK button does the stepping back.
  host.EnableUndoAction(true);
  FocusDivisions();
}

// Combines two independent choices into one number: open gives 0 with lines and 6 with arcs,
// closed gives 2 and 7. PressStoredMode holds the reverse mapping, so the two must be changed
// together.
uint8_t TFrame27::SplineType() const {
  const bool line = SpeedButton21->isChecked();
  // Neither "開曲線" nor "閉曲線" down counts as closed.
  return SpeedButton10->isChecked() ? (line ? 0 : 6) : (line ? 2 : 7);
}

void TFrame27::FocusDivisions() {
  ComboCalc1->setFocus();
  // With the text selected, the first key typed replaces the old count.
  ComboCalc1->lineEdit()->selectAll();
}

// Takes the boxes in order and stops at the first unreadable one. A bad cycle thus leaves the new
// amplitude stored but does not reach the divisions or the halves at the end.
void TFrame27::ApplySine() {
  RkoteiSun& s = host.PanelCanvas().SunPo;
  const std::optional<double> amplitude = Number(ComboCalc2);
  if (!amplitude) return;
  s.En_f_kaku = *amplitude;
  const std::optional<double> cycle = Number(ComboCalc3);
  if (!cycle) return;
  s.En_e_kaku = *cycle;
  const std::optional<int> divisions = WholeNumber(ComboCalc4->currentText());
  if (!divisions) return;
  s.Bunkatu = *divisions;
  // Half the amplitude goes to each of the two fields: an amplitude of 300 gives 150 and 150.
  s.Wsen_Kan1 = s.Wsen_kan2 = s.En_f_kaku / 2;
}

// An unreadable angle changes nothing. Otherwise the step is read along with it, and a step of 0,
// also from an empty box, is raised to 90, so an applied angle does not go with a zero step.
void TFrame27::ApplyAngle() {
  RkoteiSun& s = host.PanelCanvas().SunPo;
  const std::optional<double> a = Number(ComboCalc6);
  if (!a) return;
  s.H_kakudo = *a;
  s.EnSets_r = Number(ComboCalc5).value_or(0);
  StepAtLeastNinety();
}

void TFrame27::StepAtLeastNinety() {
  RkoteiSun& s = host.PanelCanvas().SunPo;
  if (s.EnSets_r != 0) return;
  // Entry and text are both set so that the box shows "90" as a list choice. The canvas field is
  // written directly below and does not depend on the box sending a signal.
  ComboCalc5->setCurrentIndex(ComboCalc5->findText(QStringLiteral("90")));
  ComboCalc5->setEditText(QStringLiteral("90"));
  s.EnSets_r = 90;
}

void TFrame27::Execute() {
  All_RandomHen(host.PanelCanvas());
  // Guards against converting the same selection twice. The button comes back when CadMessage
  // reports a changed range.
  SpeedButton14->setEnabled(false);
}

// Turns the canvas's notifications into button states. True means the code was handled here;
// anything else returns false.
bool TFrame27::CadMessage(int code) {
  TcadBox& c = host.PanelCanvas();
  switch (code) {
    case panel_note::kStepDone:
      // The same notification serves both families, so the running state decides which confirm and
      // BACK pair is enabled. In another state neither pair changes.
      if (c.FButonType == dtkyokusen3ten) {
        SpeedButton3->setEnabled(true);
        SpeedButton4->setEnabled(true);
      } else if (c.FButonType == dtSupuLine) {
        SpeedButton5->setEnabled(true);
        SpeedButton6->setEnabled(true);
      }
      host.EnableUndoAction(false);
      return true;
    case panel_note::kSequenceCommitted:
      // After the commit nothing is pending for either family, so both pairs are disabled without
      // asking which one ran, and undo is given back.
      for (QToolButton* b : {SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6}) b->setEnabled(false);
      host.EnableUndoAction(true);
      return true;
    case panel_note::kValueRead:
      // The canvas has already stored the angle it read; the box is made to follow it. As in
      // ApplyAngle, a zero step becomes 90, and the button that started the reading is released.
      CommitText(ComboCalc6, ShortestText(c.SunPo.H_kakudo));
      StepAtLeastNinety();
      SpeedButton9->setChecked(false);
      return true;
    case panel_note::kRangeChanged:
      SpeedButton14->setEnabled(true);
      return true;
    case panel_note::kRangeFixed:
      // A fixed range converts at once, by the same path as SpeedButton14, so the button ends up
      // disabled here too.
      Execute();
      return true;
    default:
      return false;
  }
}

}  // namespace kelvo
