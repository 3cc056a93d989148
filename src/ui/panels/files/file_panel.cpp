// The file and stock-data panel: its controls, set-up, the stock read, the angle and scale boxes
// with their keys and clicks, the dialogs it opens and the angle notification.
#include "ui/panels/files/file_panel.h"

#include "canvas/cad_box.h"
#include "canvas/commands/copy_buffer_stock.h"
#include "canvas/commands/text/text_batch_commands.h"
#include "canvas/panel_notifications.h"
#include "geometry/point_angle.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/controls/calc_keypad.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/text/clipboard_import_dialog.h"
#include "ui/panels/editing/continuous_copy_dialog.h"
#include "ui/panels/settings/edit_settings_dialog.h"
#include "ui/panels/editing/mirror_rotation_picker.h"
#include "ui/panels/drawing/offset_input_dialog.h"
#include "ui/panels/shapes/shape_row.h"
#include "ui/panels/common/panel_values.h"
#include "ui/panels/settings/stock_read_settings_dialog.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace kelvo {

namespace {

constexpr int kFileEntry = 23;  // the byte the opening action writes: 1 reads the stock at once

QString Pair(double x, double y) { return FormatG(x) + QLatin1Char(',') + FormatG(y); }

}  // namespace

TFrame16::TFrame16(PanelHost& host, QWidget* parent) : CommandPanel(host, parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  SpeedButton1 = HintButton(this, QString(), QStringLiteral("|ﾌｧｲﾙを開く"));
  SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
  SpeedButton2 = HintButton(this, QString(), QStringLiteral("ﾌｧｲﾙ保存"));
  SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  SpeedButton16 = HintButton(this, QStringLiteral("ﾌｧｲﾙ変換"), QStringLiteral("|ﾌｧｲﾙを一括変換する"));
  SpeedButton10 = HintButton(this, QStringLiteral("ｸﾘｯﾌﾟ読込"),
                             QStringLiteral("ｸﾘｯﾌﾟﾎﾞｰﾄﾞのﾃｷｽﾄﾃﾞｰﾀｰを読み込む。（ｴｸｾﾙで範囲選択してｺﾋﾟｰしたﾃﾞｰﾀｰを読み込む）"));
  SpeedButton11 = HintButton(this, QStringLiteral("▼"), QStringLiteral("罫線・文字ｻｲｽﾞ設定"));
  SpeedButton3 = HintButton(this, QStringLiteral("ｽﾄｯｸﾃﾞ-ﾀ読込"),
                            QStringLiteral("ｽﾄｯｸﾃﾞ-ﾀ-読込  (複写・移動ｺﾏﾝﾄﾞのｽﾄｯｸﾃﾞ-ﾀ-で確保したﾃﾞ-ﾀ-を読込む）"));
  SpeedButton12 = HintButton(this, QStringLiteral("▼"), QStringLiteral("読み込み設定"));
  SpeedButton4 = HintButton(this, QStringLiteral("角度取得"), QStringLiteral("図面上の線から角度取得"));
  SpeedButton5 = HintButton(this, QStringLiteral("書込ﾚｲﾔ"), QStringLiteral("|表示ﾚｲﾔ書込"), true);
  SpeedButton6 = HintButton(this, QStringLiteral("元ﾚｲﾔ"), QStringLiteral("|元ﾚｲﾔに書込"), true);
  SpeedButton7 = HintButton(this, QStringLiteral("元ｸﾞﾙ-ﾌﾟ"), QStringLiteral("|元ｸﾞﾙ-ﾌﾟ書込"), true);
  SpeedButton7->setVisible(false);
  auto* destinations = new QButtonGroup(this);
  for (QToolButton* b : {SpeedButton5, SpeedButton6, SpeedButton7}) destinations->addButton(b);
  SpeedButton5->setChecked(true);
  SpeedButton8 = HintButton(this, QStringLiteral("角度毎"),
                            QStringLiteral("|図形角度毎回転　「左ｸﾘｯｸ：反時計回り回転　/　右ｸﾘｯｸ：時計回りに回転」"));
  ComboCalc1 = NewValueBox(this, QStringLiteral("|図形角度"),
                           {"0", "10", "15", "30", "45", "60", "90", "180", "-90"}, QStringLiteral("0"));
  ComboCalc1->setMainasu(true);
  ComboCalc1->setSeisu(false);
  ComboCalc1->setWenter(false);
  ComboCalc1->setZerokyohi(false);
  SpeedButton9 = HintButton(this, QStringLiteral("度"), QString());
  SpeedButton13 = HintButton(this, QStringLiteral("割"), QStringLiteral("分割設定"));
  SpeedButton14 = HintButton(this, QStringLiteral("倍率"), QString());
  SpeedButton14->setAutoRaise(true);
  ComboBCalc1 = new TComboBCalc(this);
  ComboBCalc1->setZerokyohi(true);
  ComboBCalc1->setWenter(false);
  ComboBCalc1->SetHistory({"1,1", "1.5,1.5", "2,2", "0.5,0.5", "-1,1", "1,-1", "-1,-1"});
  ComboBCalc1->setEditText(QStringLiteral("1,1"));
  ComboBCalc1->setMinimumWidth(90);
  SetHint(ComboBCalc1, QStringLiteral("|倍率"));
  SpeedButton15 = HintButton(this, QString(), QString());
  SpeedButton15->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  ComboBox1 = new QComboBox(this);
  ComboBox1->addItems({QStringLiteral("----"), QStringLiteral("裏消"), QStringLiteral("ﾊｯﾁ")});
  for (QWidget* w : std::initializer_list<QWidget*>{
           SpeedButton1, SpeedButton2, SpeedButton16, SpeedButton10, SpeedButton11, SpeedButton3, SpeedButton12,
           SpeedButton4, SpeedButton5, SpeedButton6, SpeedButton7, SpeedButton8, ComboCalc1, SpeedButton9,
           SpeedButton13, SpeedButton14, ComboBCalc1, SpeedButton15, ComboBox1})
    row->addWidget(w);
  row->addStretch(1);
  PopupMenu10 = NewScalePresetMenu(this, [this](int t) { N1001Click(t); });

  TcadBox& c = host.PanelCanvas();
  SpeedButton4->setEnabled(c.handlers().Bound(dtkakudo));

  connect(SpeedButton1, &QToolButton::clicked, this, [this] { this->host.OpenDrawing(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { this->host.SaveDrawingAs(); });
  connect(SpeedButton16, &QToolButton::clicked, this, [this] { this->host.OpenBatchConversion(); });
  connect(SpeedButton10, &QToolButton::clicked, this, &TFrame16::SpeedButton10Click);
  connect(SpeedButton11, &QToolButton::clicked, this, &TFrame16::SpeedButton11Click);
  connect(SpeedButton12, &QToolButton::clicked, this, &TFrame16::SpeedButton12Click);
  connect(SpeedButton3, &QToolButton::clicked, this, &TFrame16::SpeedButton3Click);
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { this->host.PanelCanvas().dtcommand_Stock(dtkakudo); });
  for (QToolButton* b : {SpeedButton5, SpeedButton6, SpeedButton7})
    connect(b, &QToolButton::clicked, this, &TFrame16::WriteDestination);
  connect(SpeedButton9, &QToolButton::clicked, this, &TFrame16::SpeedButton9Click);
  connect(SpeedButton14, &QToolButton::clicked, this, [this] {
    PopupMenu10->popup(QPoint(QCursor::pos().x() - 26, window()->geometry().top() + 71));
  });
  connect(SpeedButton15, &QToolButton::clicked, this, [this] {
    uint8_t& upright = settings().panelSettings.CopyTextUpright;
    upright = upright ? 0 : 1;
    copydata_mozikaiten(this->host.PanelCanvas());
  });
  connect(ComboBox1, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
    if (i >= 0) this->host.PanelCanvas().FSenUrakesi = static_cast<uint8_t>(i);
  });

  // The angle box.
  const auto takeAngle = [this] { this->host.PanelCanvas().SunPo.H_kakudo = ComboCalc1->Anser; };
  connect(ComboCalc1, &TComboCalc::OnClick, this, takeAngle);
  connect(ComboCalc1, &TComboCalc::OnKeyUp, this, [takeAngle](int, Qt::KeyboardModifiers) { takeAngle(); });
  connect(ComboCalc1, &TComboCalc::OnDblClick, this, [this] { OpenCalcKeypad(ComboCalc1); });
  // The scale box.
  connect(ComboBCalc1, &TComboBCalc::OnClick, this, [this] {
    RkoteiSun& s = this->host.PanelCanvas().SunPo;
    s.b_x = ComboBCalc1->Anser_B;
    s.b_y = ComboBCalc1->Anser_H;
    settings().panelSettings.CopyTextUpright = 0;
  });
  connect(ComboBCalc1, &TComboBCalc::OnDblClick, this, [this] { OpenCalcKeypad(ComboBCalc1); });
  // Space and the canvas keys of both boxes; Enter in the scale box after it has read the pair.
  connect(ComboCalc1, &TComboCalc::OnKeyDown, this, [this](int key, Qt::KeyboardModifiers) { BoxKey(key); });
  connect(ComboBCalc1, &TComboBCalc::OnKeyDown, this, [this](int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      RkoteiSun& s = this->host.PanelCanvas().SunPo;
      s.b_x = ComboBCalc1->Anser_B;
      s.b_y = ComboBCalc1->Anser_H;
    }
    BoxKey(key);
  });
  connect(SpeedButton13, &QToolButton::clicked, this, &TFrame16::ContinuousCopySettings);
  // Right clicks, the pointer entering, the list's keys and closing, and the buttons' presses come
  // through the filter.
  for (QWidget* w : std::initializer_list<QWidget*>{ComboCalc1, ComboBCalc1, ComboBox1}) {
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    w->installEventFilter(this);
  }
  ComboBox1->view()->installEventFilter(this);
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton8, SpeedButton13}) w->installEventFilter(this);
  connect(ComboCalc1, &QWidget::customContextMenuRequested, this, &TFrame16::AngleRightClick);
  connect(ComboBCalc1, &QWidget::customContextMenuRequested, this, &TFrame16::ScaleRightClick);
  connect(ComboBox1, &QWidget::customContextMenuRequested, this, [this] {
    TFHensyu1 form(this->host.PanelCanvas(), this);
    const QPoint P = QCursor::pos();
    form.move(P.x() - form.width() + 60, P.y() + 15);
    dialogs().modal(form);
  });
}

QList<QComboBox*> TFrame16::StoredBoxes() const { return {ComboBCalc1, ComboCalc1}; }

// ---- Set-up

void TFrame16::SetUpState() {
  TcadBox& c = host.PanelCanvas();
  RkoteiSun& s = c.SunPo;
  settings().panelSettings.CopyTextUpright = 0;
  c.SwitchCommand(dtNo);
  s.HeikoEncyoku = 0;
  s.KakikomiLay = 1;
  s.H_kakudo = 0;
  ComboBox1->setCurrentIndex(c.FSenUrakesi <= 2 ? c.FSenUrakesi : 0);
  const DrawingSettingsRec& aids = settings().drawing;
  s.Bunkatu = aids.DivideCount;
  s.BunPitch = aids.DividePitch;
  s.zuzure_x = s.zuzure_y = 0;
}

void TFrame16::ShowValues() {
  RkoteiSun& s = host.PanelCanvas().SunPo;
  const int32_t layer = settings().memoLayer.FLayer_Hozi;
  s.KakikomiLay = static_cast<uint8_t>(layer);
  (layer == 2 ? SpeedButton6 : SpeedButton5)->setChecked(true);
}

void TFrame16::PressStoredMode() {
  if (settings().panelState.get<uint8_t>(kFileEntry) == 1) SpeedButton3Click();
}

QWidget* TFrame16::FirstBox() const { return ComboBCalc1; }

// ---- Buttons

void TFrame16::SpeedButton3Click() {
  TcadBox& c = host.PanelCanvas();
  RkoteiSun& s = c.SunPo;
  c.SwitchCommand(dtCopyTazuMen);
  KeepBackLineMode(c, ComboBox1);
  Clip_Get(c, host.StockTextScale(), host.StockReadCode());
  ComboBCalc1->Anser_B = s.b_x;
  ComboBCalc1->Anser_H = s.b_y;
  ShowScale(s.b_x, s.b_y);
  ShowAngle(ComboCalc1, s.H_kakudo, s.H_kakudo);
  s.HeikoEncyoku = 0;
}

void TFrame16::SpeedButton9Click() {
  RkoteiSun& s = host.PanelCanvas().SunPo;
  ShowAngle(ComboCalc1, s.H_kakudo, NormalizeAngle(s.H_kakudo + 90));
}

void TFrame16::SpeedButton10Click() {
  TFexel1 form(host.PanelCanvas(), host.SettingsFilePath(), host.ProgramFolderWritable(), this);
  form.Button1Click();
}

void TFrame16::SpeedButton11Click() {
  TFexel1 form(host.PanelCanvas(), host.SettingsFilePath(), host.ProgramFolderWritable(), this);
  const QRect w = window()->geometry();
  form.move(w.left() + w.width() / 5, w.top() + 80);
  dialogs().modal(form);
}

void TFrame16::SpeedButton12Click() {
  TcadBox& c = host.PanelCanvas();
  {
    TFstock1 form(c, {host.StockReadCode(), host.ShapeReadCode(), host.StockTextScale()}, host.SettingsFilePath(),
                  host.ProgramFolderWritable(), this);
    const QRect w = window()->geometry();
    form.move(w.left() + w.width() / 5, w.top() + 80);
    dialogs().modal(form);
  }
  c.All_Esc(false);
  KeepBackLineMode(c, ComboBox1);
  c.Paint_original(false);
}

void TFrame16::WriteDestination() {
  host.PanelCanvas().SunPo.KakikomiLay = SpeedButton5->isChecked() ? 1 : SpeedButton6->isChecked() ? 2 : 0;
}

void TFrame16::ContinuousCopySettings() {
  TFset1 form(host.PanelCanvas().SunPo, settings().drawing.DividePitch, this);
  form.move(mapToGlobal(QPoint(width() / 4, 80)));
  dialogs().modal(form);
}

void TFrame16::OffsetSettings() {
  RkoteiSun& s = host.PanelCanvas().SunPo;
  TFofset2 form(host.PanelCanvas(), this);
  form.move(mapToGlobal(QPoint(width() / 2 - 20, 74)));
  form.keka_x = s.zuzure_x;
  form.keka_y = s.zuzure_y;
  dialogs().modal(form);
  s.zuzure_x = form.keka_x;
  s.zuzure_y = form.keka_y;
}

// ---- Angle and scale

void TFrame16::AngleStepPress(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  if (mods != Qt::NoModifier || (buttons != Qt::LeftButton && buttons != Qt::RightButton)) return;
  const QString text = ComboCalc1->currentText();
  const std::optional<double> step = PlainNumber(text);
  if (!step) {
    dialogs().message(QStringLiteral("'%1' は数値ではありません。").arg(text), MsgKind::Error);
    return;
  }
  double& a = host.PanelCanvas().SunPo.H_kakudo;
  a += buttons == Qt::RightButton ? -*step : *step;
}

void TFrame16::QuarterTurn() {
  const double a = ComboCalc1->Anser;
  const double next = a == 0 ? 90 : a == 90 ? 180 : a == 180 ? 270 : 0;
  ShowAngle(ComboCalc1, host.PanelCanvas().SunPo.H_kakudo, next);
}

void TFrame16::AngleRightClick() {
  double& a = host.PanelCanvas().SunPo.H_kakudo;
  ShowAngle(ComboCalc1, a, -a);
  ComboCalc1->lineEdit()->setSelection(0, 250);
  ComboCalc1->setFocus();
}

void TFrame16::ShowScale(double x, double y) {
  ComboBCalc1->setEditText(Pair(x, y));
  ComboBCalc1->Atai_Set();
}

void TFrame16::ScaleRightClick() {
  RkoteiSun& s = host.PanelCanvas().SunPo;
  StepScaleSigns(_count, s.b_x, s.b_y);
  // Only the text and the canvas's pair change; the box keeps its own numbers.
  ShowScale(s.b_x, s.b_y);
  ComboBCalc1->lineEdit()->selectAll();
  ComboBCalc1->setFocus();
}

void TFrame16::N1001Click(int tag) {
  RkoteiSun& s = host.PanelCanvas().SunPo;
  _count = 0;
  PresetScalePair(tag * 0.01, s.b_x, s.b_y);
  ComboBCalc1->Anser_B = s.b_x;
  ComboBCalc1->Anser_H = s.b_y;
  ShowScale(s.b_x, s.b_y);
  ComboBCalc1->lineEdit()->selectAll();
  ComboBCalc1->setFocus();
}

// ---- Notifications and the right click

bool TFrame16::CadMessage(int code) {
  if (code != panel_note::kValueRead) return false;
  RkoteiSun& s = host.PanelCanvas().SunPo;
  ShowAngle(ComboCalc1, s.H_kakudo, s.H_kakudo);
  return true;
}

void TFrame16::kiten_r_hen() {
  RkoteiSun& s = host.PanelCanvas().SunPo;
  TFhanten1 picker(this);
  ShowPickerAtCursor(picker);
  if (picker.keka_x >= -90) {
    s.b_x = picker.keka_x;
    s.b_y = picker.keka_y;
  }
  ShowScale(s.b_x, s.b_y);
  if (picker.keka_kakudo != -100) s.H_kakudo = picker.keka_kakudo;
  ShowAngle(ComboCalc1, s.H_kakudo, s.H_kakudo);
  ComboBCalc1->lineEdit()->selectAll();
  ComboBCalc1->setFocus();
}

// ---- Keys and presses

void TFrame16::BoxKey(int key) {
  if (key == Qt::Key_Space) QuarterTurn();
  else if (CanvasKey(key)) host.FocusCanvas();
}

bool TFrame16::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  if (t == QEvent::MouseButtonPress && watched == SpeedButton8) {
    const auto* me = static_cast<QMouseEvent*>(event);
    AngleStepPress(me->buttons(), me->modifiers());
    return me->button() == Qt::RightButton;
  }
  if (t == QEvent::MouseButtonRelease && (watched == SpeedButton8 || watched == SpeedButton13) &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    if (watched == SpeedButton8) ContinuousCopySettings();
    else OffsetSettings();
    return true;
  }
  if (t == QEvent::Enter) {
    for (QWidget* w : std::initializer_list<QWidget*>{ComboCalc1, ComboBCalc1})
      if (watched == w && w->isEnabled()) w->setFocus();
  }
  // Closing the hidden-line list hands the focus to the scale box.
  if (t == QEvent::Hide && watched == ComboBox1->view() && !ComboBCalc1->hasFocus()) ComboBCalc1->setFocus();
  if (t == QEvent::KeyPress && watched == ComboBox1 && CanvasKey(static_cast<QKeyEvent*>(event)->key())) {
    host.FocusCanvas();
    return true;
  }
  return CommandPanel::eventFilter(watched, event);
}

}  // namespace kelvo
