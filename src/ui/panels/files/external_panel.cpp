// The external transform's panel: its pages, buttons and notifications, driving the step machine
// and the run.
#include "ui/panels/files/external_panel.h"

#include "platform/gui/dialogs.h"
#include "settings/canvas_settings.h"
#include "ui/controls/line_filter_dialog.h"
#include "ui/panels/files/batch_picker.h"
#include "ui/panels/common/panel_values.h"
#include "ui/panels/text/text_number_dialog.h"

#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace kelvo {

namespace {


}  // namespace

// Leads the user through the questions of an external batch file and then runs it. OpenBatch loads
// the file into batch_ and resets steps_; from then on a button, the Enter key or a canvas
// notification asks steps_ for the next view, and Apply turns that view into a page, a canvas
// state and a filter. A view of stage Run ends in RunBatch, which may open the same file again.
// The six pages share one row of widgets and differ only in which are visible. FF_name holds the
// file for a repeat and is emptied when loading fails or the picker is cancelled.
TFrame31::TFrame31(PanelHost& host, QWidget* parent)
    : CommandPanel(host, parent), box_(host.PanelCanvas()), steps_(batch_) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  const auto stop = [this](const QString& hint) {
    QToolButton* b = PanelButton(this, QStringLiteral("中止"), hint);
    connect(b, &QToolButton::clicked, this, &TFrame31::Stop);
    return b;
  };
  SpeedButton1 = PanelButton(this, QStringLiteral("外部変形ﾌｧｲﾙを開く"), QStringLiteral("外部変形のバッチファイルを選択する。"));
  SpeedButton13 = PanelButton(this, QStringLiteral("再実行"), QStringLiteral("同じ外部変形をもう一度実行する。"));
  SpeedButton13->setEnabled(false);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFrame31::SpeedButton1Click);
  connect(SpeedButton13, &QToolButton::clicked, this, &TFrame31::SpeedButton13Click);

  SpeedButton11 = stop(QStringLiteral("範囲選択を中止する。"));
  SpeedButton3 = PanelButton(this, QStringLiteral("範囲確定"), QStringLiteral("選択した図形で外部変形を続ける。"));
  SpeedButton4 = PanelButton(this, QStringLiteral("線個別選択"), QStringLiteral("選択する線の色と線種を指定する。"));
  SpeedButton5 = HintButton(this, QStringLiteral("線"), QStringLiteral("線を選択対象にする。"), true);
  SpeedButton6 = HintButton(this, QStringLiteral("円"), QStringLiteral("円・円弧を選択対象にする。"), true);
  SpeedButton7 = HintButton(this, QStringLiteral("点"), QStringLiteral("点を選択対象にする。"), true);
  SpeedButton8 = HintButton(this, QStringLiteral("文字"), QStringLiteral("文字を選択対象にする。"), true);
  Label2 = new QLabel(QStringLiteral("図形を選択"), this);
  connect(SpeedButton3, &QToolButton::clicked, this, &TFrame31::RangeConfirm);
  connect(SpeedButton4, &QToolButton::clicked, this, &TFrame31::LineFilterClick);
  connect(SpeedButton5, &QToolButton::toggled, this, [this](bool on) { KindToggled(SakSen, on); });
  connect(SpeedButton6, &QToolButton::toggled, this, [this](bool on) { KindToggled(SakEn, on); });
  connect(SpeedButton7, &QToolButton::toggled, this, [this](bool on) { KindToggled(SakTen, on); });
  connect(SpeedButton8, &QToolButton::toggled, this, [this](bool on) { KindToggled(SakMozi, on); });

  SpeedButton2 = stop(QStringLiteral("オプション入力を中止する。"));
  Label1 = new QLabel(QStringLiteral("入力内容"), this);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setEditable(true);
  ComboBox1->setMinimumWidth(160);
  ComboBox1->installEventFilter(this);
  if (ComboBox1->lineEdit()) ComboBox1->lineEdit()->installEventFilter(this);

  SpeedButton12 = stop(QStringLiteral("点指示を中止する。"));
  SpeedButton32 = PanelButton(this, QStringLiteral("点指示終了"), QStringLiteral("ここまでの点指示で外部変形を実行する。"));
  Label3 = new QLabel(this);
  connect(SpeedButton32, &QToolButton::clicked, this, &TFrame31::SpeedButton32Click);

  SpeedButton19 = stop(QStringLiteral("メニュー選択を中止する。"));
  for (int i = 0; i < 8; ++i) {
    QToolButton* b = PanelButton(this, QString(), QString());
    const int tag = 11 + i;
    connect(b, &QToolButton::clicked, this, [this, tag] { MenuClick(tag); });
    MenuButtons[static_cast<size_t>(i)] = b;
  }
  SpeedButton20 = stop(QStringLiteral("ボタン選択を中止する。"));
  for (int i = 0; i < 9; ++i) {
    QToolButton* b = PanelButton(this, QString(), QString());
    const int tag = 1 + i;
    connect(b, &QToolButton::clicked, this, [this, tag] { RowClick(tag); });
    RowButtons[static_cast<size_t>(i)] = b;
  }

  pages_[0] = {SpeedButton1, SpeedButton13};
  pages_[1] = {SpeedButton11, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6, SpeedButton7, SpeedButton8, Label2};
  pages_[2] = {SpeedButton2, Label1, ComboBox1};
  pages_[3] = {SpeedButton12, SpeedButton32, Label3};
  pages_[4] = {SpeedButton19};
  for (QToolButton* b : MenuButtons) pages_[4] << b;
  pages_[5] = {SpeedButton20};
  for (QToolButton* b : RowButtons) pages_[5] << b;
  for (const auto& page : pages_)
    for (QWidget* w : page) row->addWidget(w);
  row->addStretch(1);
  ShowPage(0);
}

void TFrame31::SetUpState() { box_.SwitchCommand(dtNo, Keep::Everything); }

// Shows all widgets of the page, so whoever wants one of them hidden must hide it after this call.
void TFrame31::ShowPage(int page) {
  page_ = page;
  for (int p = 0; p < static_cast<int>(pages_.size()); ++p)
    for (QWidget* w : pages_[static_cast<size_t>(p)]) w->setVisible(p == page);
}

// Button i takes caption i + 1, so entry 0 is not read here: eight buttons use entries 1 to 8,
// nine use 1 to 9.
template <size_t N>
void TFrame31::ShowCaptioned(const std::array<QToolButton*, N>& buttons, const ExternalStepView& v, int page) {
  for (size_t i = 0; i < N; ++i) buttons[i]->setText(v.captions[i + 1]);
  ShowPage(page);
  // The first button always shows; the others only with a caption.
  for (size_t i = 1; i < N; ++i) buttons[i]->setVisible(!v.captions[i + 1].isEmpty());
}

void TFrame31::KindToggled(int member, bool down) { box_.SunPo.SyoukyoTyp.set(static_cast<size_t>(member), down); }

// All views pass through here. The pick kind is written before the canvas changes state, and a
// view without a canvas state leaves the canvas as it is.
void TFrame31::Apply(const ExternalStepView& v) {
  box_.FGkasen = v.pickKind;
  if (v.canvasState) box_.SwitchCommand(*v.canvasState, Keep::Everything);
  switch (v.stage) {
    case ExternalStepView::Menu:
      ShowCaptioned(MenuButtons, v, 4);
      return;
    case ExternalStepView::Range: {
      Label2->setText(v.label);
      ShowPage(1);
      // Modes 1, 2 and 5 select lines, circles, points and text; mode 3 selects text only. Other
      // modes keep the buttons and the filter as the user last had them.
      if (v.rangeMode == 1 || v.rangeMode == 2 || v.rangeMode == 5 || v.rangeMode == 3) {
        const bool all = v.rangeMode != 3;
        for (QToolButton* b : {SpeedButton5, SpeedButton6, SpeedButton7}) {
          // The buttons report toggled even when set by code, and KindToggled would then change
          // the filter bit by bit. Blocked, they only show the state, and the filter is written
          // once as a whole below.
          const QSignalBlocker block(b);
          b->setChecked(all);
        }
        {
          const QSignalBlocker block(SpeedButton8);
          SpeedButton8->setChecked(true);
        }
        TSyoukyoTyp filter = RangeSelectionFilter(QString());
        // Mode 3 takes out the same three kinds whose buttons were just released, so filter and
        // buttons agree.
        if (!all) {
          filter.reset(SakTen);
          filter.reset(SakSen);
          filter.reset(SakEn);
        }
        box_.SunPo.SyoukyoTyp = filter;
      }
      return;
    }
    case ExternalStepView::Pick:
      Label3->setText(v.label);
      ShowPage(3);
      // Must follow ShowPage, which has just made this button visible again with the rest of the
      // page.
      SpeedButton32->setVisible(v.loopButton);
      return;
    case ExternalStepView::Buttons:
      ShowCaptioned(RowButtons, v, 5);
      return;
    case ExternalStepView::Option:
      // A new question starts with no items and no text, whereas the Confirm stage keeps the items
      // and fills in the view's own text.
      ComboBox1->clear();
      ComboBox1->setEditText(QString());
      Label1->setText(v.label);
      ShowPage(2);
      ComboBox1->setFocus();
      return;
    case ExternalStepView::Confirm:
      ComboBox1->setEditText(v.comboText);
      ShowPage(2);
      Label1->setText(v.label);
      ComboBox1->setFocus();
      return;
    case ExternalStepView::Run:
      // The focus moves before the run, as RunBatch may already have opened the next round when it
      // returns.
      if (v.focusCanvas) host.FocusCanvas();
      RunBatch();
      return;
  }
}

void TFrame31::ResetRun() {
  steps_.Reset();
  // Picks of an earlier, stopped run must not reach this run's exchange file.
  box_.MyDraw1().CopyData_cls();
}

void TFrame31::OpenBatch(const QString& path) {
  // The previous file's content goes first, so a failed load cannot leave it behind to be run.
  batch_.cls();
  // SpeedButton13Click passes FF_name itself, so path may be the same string. After
  // FF_name.clear() below, path must not be read.
  FF_name = path;
  QString reason;
  if (!batch_.BatAdd(FF_name, reason)) {
    dialogs().message(reason, MsgKind::Error, MsgButtons::Ok);
    SpeedButton13->setEnabled(false);
    FF_name.clear();
    return;
  }
  // Reset after the file is loaded and before the first step is asked for, so the questions start
  // from the beginning.
  ResetRun();
  Apply(steps_.NextStep(Picked()));
}

void TFrame31::SpeedButton1Click() {
  // The host may have no window settings; the picker then starts with an empty folder, column 0
  // and a false direction flag.
  MainWindowSettings* w = host.WindowSettings();
  TFgview picker(w ? w->BatFilePath : QString(), w ? w->SColumnToSort : 0, w && w->SColumn_sortHan, this);
  dialogs().modal(picker);
  // A cancelled picker leaves before the settings are written, so a sort order tried out in it is
  // not remembered.
  if (!picker.KakuteiHan || picker.FullPathname.isEmpty()) {
    FF_name.clear();
    return;
  }
  if (w) {
    w->BatFilePath = picker.BatFilePath;
    w->SColumnToSort = picker.ColumnToSort;
    w->SColumn_sortHan = picker.Column_sortHan;
  }
  OpenBatch(picker.FullPathname);
}

void TFrame31::SpeedButton13Click() {
  if (FF_name.isEmpty()) return;
  OpenBatch(FF_name);
}

void TFrame31::Stop() { ShowPage(0); }

// Serves both the button and the kRangeFixed notification. Its own canvas switch follows Apply and
// so overrides the state the view asked for, except after a run.
void TFrame31::RangeConfirm() {
  const ExternalStepView v = steps_.NextStep(Picked());
  Apply(v);
  // After a run the canvas stays idle: a later click must not start the file again.
  if (v.stage != ExternalStepView::Run) box_.SwitchCommand(dttenGaibuopt, Keep::Everything);
}

void TFrame31::MenuClick(int tag) {
  // The step machine may give no view for a menu button; the page then stays as it is.
  if (const auto v = steps_.MenuChoice(tag, Picked())) Apply(*v);
}

void TFrame31::RowClick(int tag) { Apply(steps_.ButtonChoice(tag, Picked())); }

void TFrame31::SpeedButton32Click() { Apply(steps_.EndPicks(Picked())); }

void TFrame31::LineFilterClick() {
  TSen_Set2 dialog(box_.SunPo.SyoukyoTyp, box_.Pen_color(), this);
  const QPoint at = QCursor::pos();
  // The size has to be settled before move uses width() to centre the dialog under the cursor: at
  // x 500 a dialog 200 wide starts at 400.
  dialog.adjustSize();
  dialog.move(at.x() - dialog.width() / 2, at.y() + 18);
  dialogs().modal(dialog);
}

bool TFrame31::CadMessage(int code) {
  // While the batch runs, the two codes are reported as used but not acted on, so a click cannot
  // advance the step machine the run is working with.
  if (running_) return code == panel_note::kPointPicked || code == panel_note::kRangeFixed;
  if (code == panel_note::kPointPicked) {
    // The text in the combo box goes along with the pick, although the pick page does not show the
    // box.
    if (const auto v = steps_.PickDone(ComboBox1->currentText(), Picked())) Apply(*v);
    return true;
  }
  if (code == panel_note::kRangeFixed) {
    RangeConfirm();
    return true;
  }
  return false;
}

bool TFrame31::eventFilter(QObject* watched, QEvent* e) {
  // In an editable combo box the keys go to its line edit, so both objects are watched.
  if ((watched == ComboBox1 || watched == ComboBox1->lineEdit()) && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Apply(steps_.EnterPressed(ComboBox1->currentText(), Picked()));
      // Using up Enter also keeps the combo box from adding the typed text to its items, its usual
      // response to that key.
      return true;
    }
    if (CanvasKey(key)) {
      host.FocusCanvas();
      return true;
    }
  }
  return CommandPanel::eventFilter(watched, e);
}

void TFrame31::RunBatch() {
  // The first page returns before the run, so no question of the finished dialogue stays on the
  // strip.
  ShowPage(0);
  // Covers only the call to Run; it must be false again before a repeat, or CadMessage would
  // ignore the next round's picks.
  running_ = true;
  lastResult_ = run_.Run(box_, batch_, steps_, FF_name, this);
  running_ = false;
  // The canvas is idle and redrawn before a repeat is considered, so a new round's canvas state is
  // set last and is not overwritten here.
  box_.SwitchCommand(dtNo);
  box_.Paint_original(false);
  host.RefreshDrawingContent();
  SpeedButton13->setEnabled(!FF_name.isEmpty());
  // Only a file that asks something repeats, and only after its answer was taken: a file that
  // asks nothing would otherwise start again and again with no step of the user's.
  if (batch_.Fkuri_sitei != 0 && !FF_name.isEmpty() && lastResult_ == ExternalRunResult::Applied &&
      batch_.AsksSomething())
    SpeedButton13Click();
}

}  // namespace kelvo
