// The attribute-change panel: controls, set-up, range modes, selection filters, the change stage,
// its execution as one undo step, the text tools and the notifications.
#include "ui/panels/editing/attribute_panel.h"

#include "canvas/cad_box.h"
#include "canvas/commands/attribute_commands.h"
#include "canvas/commands/text/text_batch_commands.h"
#include "canvas/commands/text/text_read_back.h"
#include "canvas/selection/previous_range.h"
#include "canvas/selection/range_selection.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/controls/line_filter_dialog.h"
#include "ui/controls/line_pickers.h"
#include "ui/controls/value_box.h"
#include "ui/panels/text/batch_text_editor.h"
#include "ui/panels/common/panel_values.h"
#include "ui/panels/text/text_style_items.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvo {
namespace {

// RangeModeClick writes this entry on each mode change and PressStoredMode reads it back when the
// panel opens, so both have to agree on the numbering 0, 1 and 2.
constexpr int kModeEntry = 26;  // remembered range mode: 0 inside, 1 outside, 2 click by click


// The main window's hand-over actions.
constexpr int kCopyKeepingSelection = 79;
constexpr int kMoveKeepingSelection = 80;
constexpr int kEraseKeepingSelection = 82;
// This action and kSwapTexts are the two that HandOver runs with textsOnly set, so the selection
// goes through Hani_Hantenkobetu for texts before the other command takes it over.
constexpr int kRotateTexts = 83;
constexpr int kSwapTexts = 84;
constexpr int kRangeCalculation = 88;

// The change fields otherwise hold one-based list numbers (index 0 is stored as 1), so this code
// and the ones below share the same byte and have to stay above the longest list.
constexpr uint8_t kUnchanged = 200;   // a change field that leaves its attribute as it is
// SpeedButton2Click puts this into the line colour, line type and point colour fields together
// when the write-pen kind is down; the text style field has no such code there and gets
// kUnchanged.
constexpr uint8_t kWritePen = 250;    // the current pen colour or line type
// This code and kNormalShort have no field of their own: ChangeKindWrite carries them in
// SenColzokuHenNo in place of a colour number.
constexpr uint8_t kKeepVisible = 251; // short lines stay visible when zoomed out
constexpr uint8_t kNormalShort = 252; // undoes kKeepVisible

// Sets count consecutive flags beginning with first itself: a count of 10 covers first to first +
// 9. It relies on the numbered flags of a group lying next to each other.
void SetRange(TSyoukyoTyp& f, int first, int count) {
  for (int i = 0; i < count; ++i) f.set(first + i);
}

// The filters of the selection kinds; each replaces the whole set.
TSyoukyoTyp AllFilter() {
  // The four element kinds are set together with the flags of each colour, line type, text style
  // and point group, so no attribute narrows the selection.
  TSyoukyoTyp f;
  for (int m : {SakMozi, SakTen, SakSen, SakEn}) f.set(m);
  SetRange(f, SakLcol1, 10);
  SetRange(f, SakLStyle1, 10);
  SetRange(f, SakLMozi1, 50);
  SetRange(f, SakLTen1, 10);
  return f;
}

// n counts from 1, so n = 3 sets the flag SakLcol1 + 2. The ten line type flags are all set as
// well, which leaves the colour as the one restriction; texts and points are left out.
TSyoukyoTyp LineColourFilter(int n) {
  TSyoukyoTyp f;
  f.set(SakSen).set(SakEn).set(SakLcol1 + n - 1);
  SetRange(f, SakLStyle1, 10);
  return f;
}

// The mirror of LineColourFilter: one line type, counted from 1, with the ten colour flags open.
TSyoukyoTyp LineTypeFilter(int n) {
  TSyoukyoTyp f;
  f.set(SakSen).set(SakEn).set(SakLStyle1 + n - 1);
  SetRange(f, SakLcol1, 10);
  return f;
}

TSyoukyoTyp PointColourFilter(int n) {
  TSyoukyoTyp f;
  f.set(SakTen).set(SakLTen1 + n - 1);
  return f;
}

// n = 7 sets the single flag SakLMozi1 + 6, while 0 opens all fifty. The numbering matches the
// index of ComboBox1, whose first row is "ALL".
TSyoukyoTyp TextStyleFilter(int n) {  // 0: every style 1..50
  TSyoukyoTyp f;
  f.set(SakMozi);
  if (n == 0) SetRange(f, SakLMozi1, 50);
  else f.set(SakLMozi1 + n - 1);
  return f;
}

// Points, lines and arcs but no texts, in keeping with SpeedButton2Click, which leaves the text
// style unchanged in a write-pen change.
TSyoukyoTyp WritePenFilter() {
  TSyoukyoTyp f;
  f.set(SakTen).set(SakSen).set(SakEn);
  SetRange(f, SakLcol1, 10);
  SetRange(f, SakLStyle1, 10);
  return f;
}

// The order of the items matters: the handlers use the index of a row, not its caption, as the
// value or as the base of the value they store.
QComboBox* List(QWidget* parent, const QString& hint, const QStringList& items) {
  auto* b = new QComboBox(parent);
  b->addItems(items);
  SetHint(b, hint);
  return b;
}

// addLayout hands the row to the page's layout, so the caller may fill it but must not delete it.
QHBoxLayout* Row(QVBoxLayout* page) {
  auto* row = new QHBoxLayout;
  row->setSpacing(2);
  page->addLayout(row);
  return row;
}

// Returns the button so that creating, placing and storing it fit in one expression, also when
// nested in Exclusive.
QToolButton* Add(QHBoxLayout* row, QToolButton* b) {
  row->addWidget(b);
  return b;
}

// A button group keeps one button down only among checkable buttons, so the button is made
// checkable before it joins.
QToolButton* Exclusive(QButtonGroup* group, QToolButton* b) {
  b->setCheckable(true);
  group->addButton(b);
  return b;
}

}  // namespace

// Builds both stage pages next to each other and leaves it to ShowControls to show one of them.
// The initial setChecked calls run no mode or kind handler, because those are connected to
// clicked, which setChecked does not emit. The lists that depend on the drawing are filled later
// by SetUpState.
TFrame18::TFrame18(PanelHost& host_, QWidget* parent) : CommandPanel(host_, parent) {
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(2, 2, 2, 2);

  // ---- Selection stage
  auto* selectionPage = new QWidget(this);
  // ShowControls finds the two pages by object name and uses the result unchecked, so a renamed
  // page has to be renamed there too.
  selectionPage->setObjectName(QStringLiteral("selectionPage"));
  auto* sp = new QVBoxLayout(selectionPage);
  sp->setContentsMargins(0, 0, 0, 0);
  sp->setSpacing(2);
  QHBoxLayout* r1 = Row(sp);
  QHBoxLayout* r2 = Row(sp);
  auto* s = selectionPage;

  auto* modes = new QButtonGroup(this);
  SpeedButton1 = Exclusive(modes, Add(r1, HintButton(s, QStringLiteral("範囲内"), QStringLiteral("|範囲指定"))));
  SpeedButton20 = Exclusive(modes, Add(r1, HintButton(s, QStringLiteral("範囲外"), QStringLiteral("|範囲外指定"))));
  SpeedButton21 = Exclusive(
      modes, Add(r1, HintButton(s, QStringLiteral("線円点"),
                                QStringLiteral("|線・円・点を表示線色線種に個別に変更　[グル－プレイヤは変更無し]"))));
  SpeedButton1->setChecked(true);

  auto* kinds = new QButtonGroup(this);
  const QString kindHint = QStringLiteral("|図形選択種類");
  SpeedButton7 = Exclusive(kinds, Add(r1, HintButton(s, QStringLiteral("ALL"), kindHint)));
  SpeedButton3 = Exclusive(kinds, Add(r1, HintButton(s, QStringLiteral("線色"), kindHint)));
  SpeedButton4 = Exclusive(kinds, Add(r1, HintButton(s, QStringLiteral("線種"), kindHint)));
  SpeedButton5 = Exclusive(kinds, Add(r1, HintButton(s, QStringLiteral("文字"), kindHint)));
  SpeedButton6 = Exclusive(kinds, Add(r1, HintButton(s, QStringLiteral("点色"), kindHint)));
  SpeedButton22 = Exclusive(kinds, Add(r1, HintButton(s, QStringLiteral("書込線色種"), QStringLiteral("|書き込み線色線種に変更"))));
  SpeedButton7->setChecked(true);

  ColorBox1 = new TMColorBox(s);
  SetHint(ColorBox1, QStringLiteral("|線色、点種類"));
  LineBox1 = new TLineBox(s);
  SetHint(LineBox1, QStringLiteral("|線種"));
  // "ALL" holds row 0 and SetUpState appends the styles after it, so the row index equals the
  // style number. ComboBox2 has no such row, and there the style number is the index plus 1.
  ComboBox1 = List(s, QStringLiteral("|文字種類"), {QStringLiteral("ALL")});
  ComboBox5 = List(s, QStringLiteral("|選択要素"), {QStringLiteral("線円"), QStringLiteral("線"), QStringLiteral("円")});
  for (QWidget* w : {static_cast<QWidget*>(ColorBox1), static_cast<QWidget*>(LineBox1),
                     static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(ComboBox5)})
    r1->addWidget(w);
  r1->addStretch(1);

  SpeedButton23 = Add(r2, HintButton(s, QStringLiteral("部分"), QStringLiteral("|DOWN->範囲にかかった図形選択"), true));
  SpeedButton24 = Add(r2, HintButton(s, QStringLiteral("個別線選択"), QStringLiteral("|線色・線種個別選択")));
  SpeedButton29 = Add(r2, HintButton(s, QStringLiteral("元レイヤ"), QStringLiteral("|元グループレイヤのまま、属性を変更。"), true));
  SpeedButton30 = Add(r2, HintButton(s, QStringLiteral("書込レイヤ"),
                                     QStringLiteral("|書き込みｸﾞﾙｰﾌﾟレイヤに変更して属性変更する。"), true));
  SpeedButton29->setChecked(true);
  SpeedButton18 = Add(r2, HintButton(s, QStringLiteral("前範"), QStringLiteral("|前範囲選択")));
  SpeedButton2 = Add(r2, HintButton(s, QStringLiteral("範囲確定"), QStringLiteral("|選択図形確定")));
  // There is nothing to confirm yet. The button is released by the kRangeChanged notification or
  // by recalling the previous range.
  SpeedButton2->setEnabled(false);
  SpeedButton25 = Add(r2, HintButton(s, QStringLiteral("複写"), QStringLiteral("|範囲選択状態のまま、複写コマンドに移行する。。")));
  SpeedButton26 = Add(r2, HintButton(s, QStringLiteral("移動"), QStringLiteral("|範囲選択状態のまま、移動コマンドに移行する。。")));
  SpeedButton28 = Add(r2, HintButton(s, QStringLiteral("消去"), QStringLiteral("|範囲選択状態のまま、消去コマンドに移行する。")));
  SpeedButton31 = Add(r2, HintButton(s, QStringLiteral("↻"), QStringLiteral("|選択した文字を回転。（回転コマンドに移行）")));
  SpeedButton32 = Add(r2, HintButton(s, QStringLiteral("文入替"), QStringLiteral("|選択した文字を入れ替え他。（文字編集コマンドに移行）")));
  SpeedButton33 = Add(r2, HintButton(s, QStringLiteral("Σ"), QStringLiteral("|範囲計算に移行する。")));
  SpeedButton27 = Add(r2, HintButton(s, QStringLiteral("文編集"), QStringLiteral("|選択した文字を修正する。")));
  Label1 = new QLabel(QStringLiteral("右クリック処理"), s);
  ComboBox4 = List(s, QStringLiteral("|右ｸﾘｯｸ処理内容"), {QStringLiteral("線色変更"), QStringLiteral("線種変更")});
  r2->addWidget(Label1);
  r2->addWidget(ComboBox4);
  r2->addStretch(1);
  // A page wider than the window is cut off at the right with the panel's row.
  outer->addWidget(selectionPage);

  // ---- Change stage
  auto* changePage = new QWidget(this);
  changePage->setObjectName(QStringLiteral("changePage"));
  auto* cp = new QVBoxLayout(changePage);
  cp->setContentsMargins(0, 0, 0, 0);
  cp->setSpacing(2);
  QHBoxLayout* c1 = Row(cp);
  QHBoxLayout* c2 = Row(cp);
  auto* c = changePage;
  Label2 = new QLabel(QStringLiteral("変更後"), c);
  c1->addWidget(Label2);
  auto* changeKinds = new QButtonGroup(this);
  const QString changeHint = QStringLiteral("|変更種別");
  auto changeKind = [&](const QString& caption, const QString& hint) {
    return Exclusive(changeKinds, Add(c1, HintButton(c, caption, hint)));
  };
  SpeedButton9 = changeKind(QStringLiteral("線色"), changeHint);
  SpeedButton10 = changeKind(QStringLiteral("線種"), changeHint);
  SpeedButton17 = changeKind(QStringLiteral("線色種"), changeHint);
  SpeedButton11 = changeKind(QStringLiteral("文字"), changeHint);
  SpeedButton12 = changeKind(QStringLiteral("点色"), changeHint);
  SpeedButton13 = changeKind(QStringLiteral("書込ﾚｲﾔ"), changeHint);
  SpeedButton14 = changeKind(QStringLiteral("書込ｸﾞﾙ-ﾌﾟ"), changeHint);
  SpeedButton34 = changeKind(QStringLiteral("可視化"), QStringLiteral("|短い線分を縮小しても表示するようにする。"));
  SpeedButton35 = changeKind(QStringLiteral("解除"), QStringLiteral("|可視化を解除する。"));
  SpeedButton13->setChecked(true);
  c1->addStretch(1);

  ColorBox2 = new TMColorBox(c);
  SetHint(ColorBox2, QStringLiteral("|選色、点種"));
  LineBox2 = new TLineBox(c);
  SetHint(LineBox2, QStringLiteral("|線種"));
  ComboBox2 = List(c, QStringLiteral("|文字ＮＯ"), {});
  Label3 = new QLabel(QStringLiteral("基準点"), c);
  ComboBox3 = List(c, QStringLiteral("|文字基準点"), {QStringLiteral("左下"), QStringLiteral("中下"), QStringLiteral("右下")});
  for (QWidget* w : {static_cast<QWidget*>(ColorBox2), static_cast<QWidget*>(LineBox2),
                     static_cast<QWidget*>(ComboBox2), static_cast<QWidget*>(Label3), static_cast<QWidget*>(ComboBox3)})
    c2->addWidget(w);
  SpeedButton19 = Add(c2, HintButton(c, QStringLiteral("文字変換"), QStringLiteral("|文字列変換")));
  SpeedButton8 = Add(c2, HintButton(c, QStringLiteral("変更実行"), QStringLiteral("|属性変更実行")));
  SpeedButton16 = Add(c2, HintButton(c, QStringLiteral("再選択"), QStringLiteral("|再選択")));
  c2->addStretch(1);
  outer->addWidget(changePage);

  // The value box sits below the visible strip: it only takes the keys.
  ComboCalc1 = new TComboCalc(this);
  ComboCalc1->setGeometry(0, 200, 60, 20);
  // These controls pass their key presses through eventFilter, where Space can change the range
  // mode and other keys can go to the canvas. The focus handling there concerns ColorBox1,
  // LineBox1 and ComboBox1.
  for (QWidget* w : {static_cast<QWidget*>(ComboCalc1), static_cast<QWidget*>(ColorBox1),
                     static_cast<QWidget*>(ColorBox2), static_cast<QWidget*>(ComboBox1),
                     static_cast<QWidget*>(ComboBox2), static_cast<QWidget*>(ComboBox4),
                     static_cast<QWidget*>(LineBox1)}) {
    w->installEventFilter(this);
    // In an editable combo box the line edit holds the focus and receives the keys, so a filter on
    // the combo box alone would miss them.
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
      combo->lineEdit()->installEventFilter(this);
  }

  // ---- Selection stage handlers
  for (int m = 0; m < 3; ++m)
    connect(Modes()[static_cast<size_t>(m)], &QToolButton::clicked, this, [this, m] { RangeModeClick(m); });
  connect(SpeedButton7, &QToolButton::clicked, this, [this] { KindClick(kAll); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { KindClick(kColour); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { KindClick(kType); });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { KindClick(kText); });
  connect(SpeedButton6, &QToolButton::clicked, this, [this] { KindClick(kPoint); });
  connect(SpeedButton22, &QToolButton::clicked, this, [this] { KindClick(kWrite); });
  connect(ColorBox1, &TMColorBox::color_Click, this, [this] { ApplyColourList(); });
  connect(LineBox1, &TLineBox::Line_Click, this, [this] { ApplyLineTypeList(); });
  connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this] { ApplyTextStyleList(); });
  connect(ComboBox5, qOverload<int>(&QComboBox::activated), this, [this] { ApplyElementList(); });
  connect(SpeedButton23, &QToolButton::toggled, this, [this](bool down) { host.PanelCanvas().Fbubunhan = down; });
  connect(SpeedButton24, &QToolButton::clicked, this, [this] {
    TcadBox& cb = host.PanelCanvas();
    // The dialog's result is remembered because KindClick(kWrite) would otherwise replace the
    // individually chosen filter with WritePenFilter each time the range mode is run again.
    k_sentaku = RunSenSet2(this, cb.SunPo.SyoukyoTyp, cb.Pen_color());
  });
  // At most one of the layer choices is down; both may be up.
  connect(SpeedButton29, &QToolButton::toggled, this, [this](bool down) {
    // Lifting the other button emits toggled(false), which both handlers ignore, so they do not
    // call each other endlessly.
    if (down) SpeedButton30->setChecked(false);
  });
  connect(SpeedButton30, &QToolButton::toggled, this, [this](bool down) {
    if (down) SpeedButton29->setChecked(false);
  });
  // A recalled range can be confirmed at once, so the confirm button is released here without
  // waiting for a notification from the canvas.
  connect(SpeedButton18, &QToolButton::clicked, this, [this] {
    Zen_HaniGet(host.PanelCanvas());
    SpeedButton2->setEnabled(true);
  });
  connect(SpeedButton2, &QToolButton::clicked, this, &TFrame18::SpeedButton2Click);
  connect(SpeedButton25, &QToolButton::clicked, this, [this] { HandOver(kCopyKeepingSelection, false); });
  connect(SpeedButton26, &QToolButton::clicked, this, [this] { HandOver(kMoveKeepingSelection, false); });
  connect(SpeedButton28, &QToolButton::clicked, this, [this] { HandOver(kEraseKeepingSelection, false); });
  connect(SpeedButton31, &QToolButton::clicked, this, [this] { HandOver(kRotateTexts, true); });
  connect(SpeedButton32, &QToolButton::clicked, this, [this] { HandOver(kSwapTexts, true); });
  connect(SpeedButton33, &QToolButton::clicked, this, [this] { HandOver(kRangeCalculation, false); });
  connect(SpeedButton27, &QToolButton::clicked, this, &TFrame18::SpeedButton27Click);
  connect(ComboBox4, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    // An index of -1, meaning no row, is stored as 0; cast directly to a byte it would become 255.
    host.PanelCanvas().SunPo.zoku_kobeR = static_cast<uint8_t>(std::max(index, 0));
    host.FocusCanvas();
  });

  // ---- Change stage handlers
  for (QToolButton* b : ChangeKinds())
    connect(b, &QToolButton::clicked, this, [this, b] {
      // The second argument lets the clicked change kind decide Kobetukesu, replacing the value
      // left by the selection kind.
      ChangeKindWrite(b, true);
      ShowControls();
    });
  connect(ColorBox2, &TMColorBox::color_Click, this, [this] {
    RkoteiSun& p = host.PanelCanvas().SunPo;
    // List rows count from 0 and colours from 1, so the fourth row is stored as 4.
    const auto colour = static_cast<uint8_t>(ColorBox2->currentIndex() + 1);
    if (SpeedButton9->isChecked()) {
      p.SenColzokuHenNo = colour;
      p.TenColzokuHenNo = kUnchanged;
    } else if (SpeedButton17->isChecked()) {
      // The point field is left alone here, since ChangeKindWrite already set it to kUnchanged
      // when this kind was clicked, and the line type keeps its own value from LineBox2.
      p.SenColzokuHenNo = colour;
    } else if (SpeedButton12->isChecked()) {
      p.TenColzokuHenNo = colour;
      p.SenColzokuHenNo = kUnchanged;
    }
  });
  connect(LineBox2, &TLineBox::Line_Click, this, [this] {
    host.PanelCanvas().SunPo.SentypzokuHenNo = static_cast<uint8_t>(LineBox2->currentIndex() + 1);
  });
  connect(ComboBox2, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    host.PanelCanvas().SunPo.MozizokuHenNo = static_cast<uint8_t>(index + 1);
  });
  connect(ComboBox3, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    host.PanelCanvas().SunPo.MoziZokuseiKitenNo = static_cast<uint8_t>(std::max(index, 0));
  });
  connect(SpeedButton19, &QToolButton::clicked, this, &TFrame18::SpeedButton19Click);
  connect(SpeedButton8, &QToolButton::clicked, this, &TFrame18::SpeedButton8Click);
  connect(SpeedButton16, &QToolButton::clicked, this, &TFrame18::SpeedButton16Click);

  // Both dialogs are held as callable members and may be empty: SetUpState disables their buttons
  // in that case and the click handlers return early.
  openStringReplace = [](QWidget* mainWindow) { return AskStringReplace(mainWindow, QString(), QString()); };
  openBatchEditor = [this](QWidget* mainWindow, QStringList& lines) {
    return RunBatchTextEditor(host.PanelCanvas(), mainWindow, lines);
  };
  LayOut(0);
}

// The buttons share one exclusive group, so at most one is down. Wiring, enabling and the search
// for the pressed kind all loop over this array; a new change kind has to be added here as well as
// in ChangeKindWrite.
std::array<QToolButton*, 9> TFrame18::ChangeKinds() const {
  return {SpeedButton9, SpeedButton10, SpeedButton17, SpeedButton11, SpeedButton12,
          SpeedButton13, SpeedButton14, SpeedButton34, SpeedButton35};
}

// ---- Set-up --------------------------------------------------------------------------------------

void TFrame18::SetUpState() {
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtHani, Keep::Everything);
  c.SunPo.SyoukyoTyp = AllFilter();
  // A text style from an earlier change must not take part in the next one until a style is
  // chosen.
  c.SunPo.MozizokuHenNo = kUnchanged;

  ColorBox1->irocopy(c.Pen_color());
  ColorBox2->irocopy(c.Pen_color());
  const QString format = QStringLiteral("%-3d  W=%-3.1f  H=%-3.1f  間隔=%-3.1fmm");
  const QStringList styles = TextStyleItems(c.FMyMoziRetu(), 60, format);
  // The styles are appended to what the lists hold, so this set-up is meant to run once for each
  // panel object; a second run would list them twice.
  ComboBox1->addItems(styles);
  ComboBox2->addItems(styles);
  for (QComboBox* b : {ComboBox1, ComboBox2}) b->view()->setMinimumWidth(240);

  // Setting the index in code does not emit activated, so the text style and element lists return
  // to their first row without touching the filter set above.
  for (QComboBox* b : {static_cast<QComboBox*>(ColorBox1), static_cast<QComboBox*>(LineBox1), ComboBox1,
                       ComboBox5, static_cast<QComboBox*>(ColorBox2), static_cast<QComboBox*>(LineBox2), ComboBox2})
    b->setCurrentIndex(0);
  // The stored byte is limited to the last of the three rows, so a larger value such as 5 selects
  // row 2 and not an empty entry.
  ComboBox3->setCurrentIndex(std::min<int>(c.SunPo.MoziZokuseiKitenNo, 2));
  ComboBox4->setCurrentIndex(std::min<int>(c.SunPo.zoku_kobeR, 1));
  SpeedButton7->setChecked(true);
  k_sentaku = false;

  // Hand-overs go only where the main window has the command; the text tools need their dialogs.
  const std::array<std::pair<QToolButton*, int>, 6> handOvers{{{SpeedButton25, kCopyKeepingSelection},
                                                               {SpeedButton26, kMoveKeepingSelection},
                                                               {SpeedButton28, kEraseKeepingSelection},
                                                               {SpeedButton31, kRotateTexts},
                                                               {SpeedButton32, kSwapTexts},
                                                               {SpeedButton33, kRangeCalculation}}};
  // RunHandOverAction receives the same numbers, so a button whose action the host lacks is
  // disabled here and cannot ask for it.
  for (const auto& [b, action] : handOvers) b->setEnabled(host.ActionAvailable(action));
  SpeedButton19->setEnabled(static_cast<bool>(openStringReplace));
  SpeedButton27->setEnabled(static_cast<bool>(openBatchEditor));
}

void TFrame18::PressStoredMode() {
  // A remembered outside range opens as the inside range.
  const int mode = settings().panelState.get<uint8_t>(kModeEntry) == 2 ? 2 : 0;
  // Runs the full click path, not just the button press, so command, filter and controls follow.
  // It also writes the entry back: a stored 1 opens as 0 and is 0 from then on.
  RangeModeClick(mode);
}

QWidget* TFrame18::FirstBox() const { return ComboCalc1; }

// ---- Range modes and selection kinds --------------------------------------------------------------

int TFrame18::RangeMode() const {
  // The inside range is the fallback, so SpeedButton1 itself need not be tested.
  if (SpeedButton20->isChecked()) return 1;
  if (SpeedButton21->isChecked()) return 2;
  return 0;
}

// The common path for mode buttons, wheel, Space key, the stored mode and the rerun after a
// change. It stores the mode, presses its button, switches the canvas command and then resets the
// selection kind. The stage in btn_ichi is not touched; callers that change the stage call LayOut
// themselves.
void TFrame18::RangeModeClick(int mode) {
  TcadBox& c = host.PanelCanvas();
  settings().panelState.set<uint8_t>(kModeEntry, static_cast<uint8_t>(mode));
  Modes()[static_cast<size_t>(mode)]->setChecked(true);
  c.SwitchCommand(mode == 0 ? dtHani : mode == 1 ? dtHaniGai : dtZokuseiRenHen);
  c.FcursorHan = 0;
  // The write-pen kind survives a mode change, while each other kind falls back to ALL. KindClick
  // also renews the filter and Kobetukesu, so nothing of a former kind stays in force.
  if (SpeedButton22->isChecked()) {
    KindClick(kWrite);
  } else {
    SpeedButton7->setChecked(true);
    KindClick(kAll);
  }
  ShowControls();
}

// Reads the pressed button and treats ALL as the fallback; nothing else records the selection
// kind.
TFrame18::Kind TFrame18::SelectionKind() const {
  if (SpeedButton3->isChecked()) return kColour;
  if (SpeedButton4->isChecked()) return kType;
  if (SpeedButton5->isChecked()) return kText;
  if (SpeedButton6->isChecked()) return kPoint;
  if (SpeedButton22->isChecked()) return kWrite;
  return kAll;
}

// Sets the canvas filter and Kobetukesu, the number ChangeSelection later passes on: 0 for ALL,
// line and write-pen kinds, 1 for points, 2 for texts. The button of the kind has to be down
// before the call, because ApplyColourList and ShowControls read the buttons and not the argument.
void TFrame18::KindClick(Kind kind) {
  TcadBox& c = host.PanelCanvas();
  switch (kind) {
    case kAll:
      Kobetukesu = 0;
      c.SunPo.SyoukyoTyp = AllFilter();
      break;
    case kColour:
      Kobetukesu = 0;
      c.SunPo.SentypzokuHenNo = kUnchanged;
      EnableChangeKinds({SpeedButton9, SpeedButton17, SpeedButton13, SpeedButton14});
      SpeedButton9->setChecked(true);
      ApplyColourList();
      // Comes after ApplyColourList, which replaces the whole filter. With "線" chosen the fresh
      // filter loses its arc flag, with "円" its line flag; in the reverse order that choice would
      // be overwritten.
      ApplyElementList();
      break;
    case kType:
      Kobetukesu = 0;
      ApplyLineTypeList();
      // The filter has just been applied, so the focus is moved without letting eventFilter apply
      // it again.
      FocusQuietly(LineBox1);
      ApplyElementList();
      break;
    case kText:
      Kobetukesu = 2;
      ApplyTextStyleList();
      FocusQuietly(ComboBox1);
      break;
    case kPoint:
      Kobetukesu = 1;
      ApplyColourList();
      FocusQuietly(ColorBox1);
      break;
    case kWrite:
      Kobetukesu = 0;
      // A filter picked line by line in the dialog stays in force; the general one is used while
      // k_sentaku is false.
      if (!k_sentaku) c.SunPo.SyoukyoTyp = WritePenFilter();
      break;
  }
  ShowControls();
}

// Serves both the line colour and the point colour kind, since they share ColorBox1. With another
// kind down it changes nothing, so it may be called whenever the list gets the focus. No row gives
// n = 0 and is ignored.
void TFrame18::ApplyColourList() {
  const int n = ColorBox1->currentIndex() + 1;
  if (n < 1 || n > 10) return;
  TSyoukyoTyp& f = host.PanelCanvas().SunPo.SyoukyoTyp;
  if (SpeedButton3->isChecked()) f = LineColourFilter(n);
  else if (SpeedButton6->isChecked()) f = PointColourFilter(n);
}

void TFrame18::ApplyLineTypeList() {
  const int n = LineBox1->currentIndex() + 1;
  // Line types 1 to 9 are accepted; with no row, or a later one, the current filter stays.
  if (n >= 1 && n <= 9) host.PanelCanvas().SunPo.SyoukyoTyp = LineTypeFilter(n);
}

void TFrame18::ApplyTextStyleList() {
  const int n = ComboBox1->currentIndex();  // 0 "ALL", then the styles
  // The upper limit matches the fifty style flags. The list may hold more rows, and a style above
  // 50 would set a flag beyond that group.
  if (n >= 0 && n <= 50) host.PanelCanvas().SunPo.SyoukyoTyp = TextStyleFilter(n);
}

void TFrame18::ApplyElementList() {
  TSyoukyoTyp& f = host.PanelCanvas().SunPo.SyoukyoTyp;
  switch (ComboBox5->currentIndex()) {
    case 0: f.set(SakSen).set(SakEn); break;
    case 1: f.reset(SakEn); break;
    case 2: f.reset(SakSen); break;
    default: break;
  }
}

// setFocus raises the focus event that eventFilter watches, so the flag is held up for just this
// call and lowered again for focus changes made by the user.
void TFrame18::FocusQuietly(QWidget* list) {
  quietFocus_ = true;
  list->setFocus(Qt::OtherFocusReason);
  quietFocus_ = false;
}

// ---- Stages ------------------------------------------------------------------------------------

void TFrame18::LayOut(uint8_t stage) {
  // Stage 0 is the selection, 1 the change of a confirmed selection, and 3 the selection again
  // after an executed change. Stage 3 shows the selection page too, but hides the element list and
  // the layer choices, and StepMode ignores the wheel there until the stage is 0 again.
  btn_ichi = stage;
  ShowControls();
}

// Works out each visibility from the buttons that are down and btn_ichi and changes neither, so it
// can be called repeatedly. It has to run after each change of mode, kind or stage, as nothing
// else updates the controls.
void TFrame18::ShowControls() {
  const int mode = RangeMode();
  const Kind kind = SelectionKind();
  const bool selecting = btn_ichi != 1;
  findChild<QWidget*>(QStringLiteral("selectionPage"))->setVisible(selecting);
  findChild<QWidget*>(QStringLiteral("changePage"))->setVisible(!selecting);

  // The click-by-click mode works without a confirmed range, so it hides the kinds, the confirm
  // button, the hand-overs and the text tools, and shows the right-click list instead.
  const bool ranges = mode != 2;
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton7, SpeedButton3, SpeedButton4, SpeedButton5,
                                                    SpeedButton6, SpeedButton22, SpeedButton2, SpeedButton25,
                                                    SpeedButton26, SpeedButton28, SpeedButton31, SpeedButton32,
                                                    SpeedButton33, SpeedButton27})
    w->setVisible(ranges);
  const bool textOrPoint = kind == kText || kind == kPoint;
  SpeedButton23->setVisible(mode == 0 && !textOrPoint);
  ColorBox1->setVisible(ranges && (kind == kColour || kind == kPoint));
  LineBox1->setVisible(ranges && kind == kType);
  ComboBox1->setVisible(ranges && kind == kText);
  const bool lineKinds = kind == kColour || kind == kType;
  // The inside range offers the element list for each kind but texts and points; the outside range
  // only for line colour and line type. With ALL down it is therefore visible in mode 0 and hidden
  // in mode 1, and mode 2 hides it for every kind.
  ComboBox5->setVisible(btn_ichi != 3 && (mode == 0 ? !textOrPoint : mode == 1 && lineKinds));
  const bool writeMode = ranges && kind == kWrite;
  SpeedButton24->setVisible(writeMode);
  SpeedButton29->setVisible(writeMode && btn_ichi != 3);
  SpeedButton30->setVisible(writeMode && btn_ichi != 3);
  Label1->setVisible(mode == 2);
  ComboBox4->setVisible(mode == 2);

  // The change stage shows the lists of the change kind that is down.
  const bool colourKind = SpeedButton9->isChecked() || SpeedButton17->isChecked() || SpeedButton12->isChecked();
  ColorBox2->setVisible(colourKind);
  // The combined kind SpeedButton17 appears in both conditions, so it shows the colour and the
  // line type list together.
  LineBox2->setVisible(SpeedButton10->isChecked() || SpeedButton17->isChecked());
  const bool textKind = SpeedButton11->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBox2, Label3, ComboBox3, SpeedButton19})
    w->setVisible(textKind);
}

void TFrame18::EnableChangeKinds(std::initializer_list<QToolButton*> on) {
  // Buttons missing from the list are disabled, not merely left alone. Which button is down does
  // not change, so the caller also has to press one that stays enabled.
  for (QToolButton* b : ChangeKinds()) b->setEnabled(std::find(on.begin(), on.end(), b) != on.end());
}

// Translates one change kind into the fields of SunPo, taking the values from the lists of the
// change stage. With own set, the kind also decides Kobetukesu. SpeedButton2Click passes false, so
// a confirmed text selection keeps its 2 where a click on the layer kind would make it 3.
void TFrame18::ChangeKindWrite(QToolButton* b, bool own) {
  RkoteiSun& p = host.PanelCanvas().SunPo;
  const auto colour = static_cast<uint8_t>(ColorBox2->currentIndex() + 1);
  const auto type = static_cast<uint8_t>(LineBox2->currentIndex() + 1);
  const auto style = static_cast<uint8_t>(ComboBox2->currentIndex() + 1);
  // Everything is cleared first, so that the value of the previously pressed kind is not applied
  // along with the new one.
  p.SenColzokuHenNo = p.SentypzokuHenNo = p.TenColzokuHenNo = p.MozizokuHenNo = kUnchanged;
  p.KakikomiLay = 0;
  uint8_t kobe = 0;
  if (b == SpeedButton9) {
    p.SenColzokuHenNo = colour;
  } else if (b == SpeedButton10) {
    p.SentypzokuHenNo = type;
  } else if (b == SpeedButton17) {
    p.SenColzokuHenNo = colour;
    p.SentypzokuHenNo = type;
  } else if (b == SpeedButton12) {
    p.TenColzokuHenNo = colour;
    kobe = 1;
  } else if (b == SpeedButton11) {
    p.MozizokuHenNo = style;
    kobe = 2;
  } else if (b == SpeedButton13 || b == SpeedButton14) {
    // 1 asks for the write layer and 2 for the write group; 0, set above, leaves both as they are.
    p.KakikomiLay = b == SpeedButton13 ? 1 : 2;
    kobe = 3;
  } else if (b == SpeedButton34) {
    p.SenColzokuHenNo = kKeepVisible;
  } else if (b == SpeedButton35) {
    p.SenColzokuHenNo = kNormalShort;
  }
  if (own) Kobetukesu = kobe;
}

// Confirms the selection. Normally it opens the change stage, presses the change kind that suits
// the selection kind and waits for SpeedButton8Click. With the write-pen kind it stays in the
// selection stage, carries out the change at once and returns to the range command.
void TFrame18::SpeedButton2Click() {
  TcadBox& c = host.PanelCanvas();
  RkoteiSun& p = c.SunPo;
  const bool writeMode = SpeedButton22->isChecked();
  if (!writeMode) LayOut(1);

  const auto colour = static_cast<uint8_t>(ColorBox2->currentIndex() + 1);
  const auto type = static_cast<uint8_t>(LineBox2->currentIndex() + 1);
  const auto style = static_cast<uint8_t>(ComboBox2->currentIndex() + 1);
  const std::initializer_list<QToolButton*> lineKinds{SpeedButton9, SpeedButton10, SpeedButton17, SpeedButton13,
                                                      SpeedButton14};
  p.SenColzokuHenNo = p.SentypzokuHenNo = p.TenColzokuHenNo = p.MozizokuHenNo = kUnchanged;
  p.KakikomiLay = 0;
  if (SpeedButton3->isChecked()) {
    SpeedButton9->setChecked(true);
    p.SenColzokuHenNo = colour;
    EnableChangeKinds(lineKinds);
  } else if (SpeedButton4->isChecked()) {
    SpeedButton10->setChecked(true);
    p.SentypzokuHenNo = type;
    EnableChangeKinds(lineKinds);
  } else if (SpeedButton7->isChecked() && SpeedButton17->isChecked()) {
    // The colour-and-type change of a previous change stage, kept for a selection of every kind;
    // a text or point selection takes its own change kind whatever was down before.
    SpeedButton10->setChecked(true);
    p.SenColzokuHenNo = colour;
    p.SentypzokuHenNo = type;
    EnableChangeKinds(lineKinds);
  } else if (SpeedButton6->isChecked()) {
    SpeedButton12->setChecked(true);
    p.TenColzokuHenNo = colour;
    // A point selection has no use for line type or text style, so those kinds are disabled;
    // layer, group and the two visibility kinds remain available.
    EnableChangeKinds({SpeedButton12, SpeedButton34, SpeedButton35, SpeedButton13, SpeedButton14});
  } else if (SpeedButton5->isChecked()) {
    SpeedButton11->setChecked(true);
    p.MozizokuHenNo = style;
    // Texts can change their style or move to the write layer or group; the line and point kinds
    // are disabled.
    EnableChangeKinds({SpeedButton11, SpeedButton13, SpeedButton14});
  } else if (SpeedButton7->isChecked()) {
    SpeedButton9->setChecked(true);
    // A selection of every kind may take any change, with line colour as the preset.
    for (QToolButton* b : ChangeKinds()) b->setEnabled(true);
  } else {
    // Reached with the write-pen kind down. The pressed button only settles the state of the
    // group, as the fields it fills are replaced by kWritePen below.
    SpeedButton9->setChecked(true);
  }
  for (QToolButton* b : ChangeKinds())
    if (b->isChecked() && b != SpeedButton17) ChangeKindWrite(b, false);
  ShowControls();

  if (writeMode) {
    // Has to follow the loop above, because ChangeKindWrite would put the list values back in
    // place of kWritePen.
    p.SenColzokuHenNo = p.SentypzokuHenNo = p.TenColzokuHenNo = kWritePen;
    p.MozizokuHenNo = kUnchanged;
    p.KakikomiLay = 0;
  }
  // The selection has to outlast this switch of command: it is changed afterwards, either below or
  // when SpeedButton8Click runs.
  c.SwitchCommand(dtkakutei, Keep::Everything);
  if (!writeMode) return;

  // The write colour and type are given at once; the panel stays in the selection stage, in the
  // range mode whose button is down.
  ChangeSelection(SpeedButton30->isChecked());
  // Switches the command directly and not through RangeModeClick, so the stored mode, the filter
  // and the pressed kind are left as they are.
  c.SwitchCommand(RangeMode() == 1 ? dtHaniGai : dtHani);
  host.RefreshDrawingContent();
}

// Kobetukesu and the change fields have to be final before this call. Hani_Hantenkobetu comes
// first, as it does before the text tools, so that All_ZokuSeiHen works on the selection already
// treated by kind.
void TFrame18::ChangeSelection(bool toWriteLayer) {
  TcadBox& c = host.PanelCanvas();
  Hani_Hantenkobetu(c, Kobetukesu);
  All_ZokuSeiHen(c, toWriteLayer);
}

// Outside stays outside; the other two modes both come back as the inside range, so a finished
// click-by-click change ends in mode 0. As a full mode click it also stores the mode and returns
// the selection kind to ALL unless write-pen is down.
void TFrame18::RerunRangeMode() { RangeModeClick(SpeedButton20->isChecked() ? 1 : 0); }

// Executes the change from the button or from the kStepDone notification. The change has to come
// before the rerun, which resets Kobetukesu to 0 through KindClick. The rerun leaves the change
// buttons alone, so they still tell afterwards whether a layer or group change calls for a
// refresh.
void TFrame18::SpeedButton8Click() {
  ChangeSelection(false);
  RerunRangeMode();
  if (SpeedButton13->isChecked() || SpeedButton14->isChecked()) host.RefreshDrawingContent();
  LayOut(3);
}

// Leaves the change stage without executing anything. KindClick is not run, so the selection kind
// that was down stays down.
void TFrame18::SpeedButton16Click() {
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtHani);
  LayOut(0);
}

// setChecked emits no clicked signal, so the kind's handler is called by hand. Pressing
// SpeedButton30 does emit toggled, which lifts SpeedButton29, and the next confirmed selection
// then goes to the write layer.
void TFrame18::PressWritePen() {
  SpeedButton22->setChecked(true);
  KindClick(kWrite);
  SpeedButton30->setChecked(true);
}

// ---- Text tools and hand-overs -------------------------------------------------------------------

void TFrame18::SpeedButton19Click() {
  if (!openStringReplace) return;
  const StringReplaceAnswer a = openStringReplace(window());
  // A cancelled dialog leaves selection, stage and command untouched.
  if (!a.Henkan_Suru) return;
  TcadBox& c = host.PanelCanvas();
  // The 2 stands for texts, whatever Kobetukesu holds at this moment.
  Hani_Hantenkobetu(c, 2);
  All_MoziHenKan(c, a.MaeStr, a.AtoStr, a.rules.caseSensitive, a.rules.wholeTextOnly, a.rules.widthSensitive);
  LayOut(0);
  RerunRangeMode();
  // The replaced selection is done with, so confirming is blocked until a new range is reported or
  // the previous one is recalled.
  SpeedButton2->setEnabled(false);
}

void TFrame18::SpeedButton27Click() {
  if (!openBatchEditor) return;
  TcadBox& c = host.PanelCanvas();
  Hani_Hantenkobetu(c, 2);
  // Remembered before the texts are read, so that the command can be set again after the editor
  // closes.
  const Sbuttontype state = c.FButonType;
  QStringList lines;
  if (!Mozi_ikkatusyusei_yomu(c, lines, false)) return;
  // The editor works on lines in place, and the result goes back to the drawing only if it was
  // accepted.
  if (openBatchEditor(window(), lines)) Mozi_ikkatusyusei_haku(c, lines, false);
  // Runs after a cancelled edit as well as an accepted one.
  c.SwitchCommand(state);
}

// For the text actions the selection is first treated as in the text tools, because the other
// command takes over whatever is selected when the action starts.
void TFrame18::HandOver(int action, bool textsOnly) {
  if (textsOnly) Hani_Hantenkobetu(host.PanelCanvas(), 2);
  host.RunHandOverAction(action);
}

// ---- Notifications, keys and wheel ----------------------------------------------------------------

bool TFrame18::CadMessage(int code) {
  // Lets the canvas drive the same handlers as the buttons: a changed range releases the confirm
  // button, a fixed range confirms it and a finished step executes the change. True means the code
  // was handled here.
  switch (code) {
    case panel_note::kRangeChanged:
      SpeedButton2->setEnabled(true);
      return true;
    case panel_note::kRangeFixed:
      SpeedButton2Click();
      return true;
    case panel_note::kStepDone:
      SpeedButton8Click();
      return true;
    default:
      return false;
  }
}

bool TFrame18::ListDroppedDown() const {
  return ComboBox1->view()->isVisible() || ComboBox2->view()->isVisible();
}

void TFrame18::StepMode(int step) {
  // The wheel acts in the first selection stage alone, so it cannot disturb a confirmed selection.
  if (btn_ichi != 0) return;
  // Stops at both ends and does not wrap: from mode 2 a step of +1 gives 2 again, and that mode is
  // simply rerun.
  const int next = std::clamp(RangeMode() + step, 0, 2);
  RangeModeClick(next);
}

// Applies a filter list when the user moves the focus into it, and sorts the keys between range
// mode, canvas and list. Focus events are not consumed, so the control still receives them.
bool TFrame18::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && !quietFocus_) {
    // A filter list that takes the focus applies its filter (not when the window or a closed
    // drop-down hands the focus back).
    const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
    if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) {
      if (watched == ColorBox1) ApplyColourList();
      else if (watched == LineBox1) ApplyLineTypeList();
      else if (watched == ComboBox1) ApplyTextStyleList();
    }
  }
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool hidden = watched == ComboCalc1 || (ComboCalc1->lineEdit() && watched == ComboCalc1->lineEdit());
    if (hidden && key == Qt::Key_Space) {
      // Unlike the wheel, Space goes round: 0, 1, 2 and back to 0.
      const int next = (RangeMode() + 1) % 3;
      RangeModeClick(next);
      // The key counts as handled, so no blank is typed into the value box.
      return true;
    }
    // LineBox1 keeps its keys for itself. For the others, a key that CanvasKey accepts moves the
    // focus to the canvas and goes no further; one it refuses is left to the base class.
    if (watched != LineBox1 && CanvasKey(key)) {
      host.FocusCanvas();
      return true;
    }
  }
  return CommandPanel::eventFilter(watched, event);
}

}  // namespace kelvo
