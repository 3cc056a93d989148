// The move and copy panel: its three pages, the range modes and filters, the hand-overs, the
// placing controls, the keys of its value boxes and the canvas notifications.
#include "ui/panels/editing/move_copy_panel.h"

#include "canvas/cad_box.h"
#include "canvas/commands/attribute_commands.h"
#include "canvas/commands/copy_buffer_stock.h"
#include "canvas/commands/copy_placing_commands.h"
#include "canvas/commands/free_copy_commands.h"
#include "canvas/commands/polygon_range.h"
#include "canvas/commands/shape_save_commands.h"
#include "canvas/commands/text/text_batch_commands.h"
#include "canvas/selection/previous_range.h"
#include "canvas/selection/range_handlers.h"
#include "canvas/selection/range_selection.h"
#include "geometry/point_angle.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/controls/calc_keypad.h"
#include "ui/controls/line_filter_dialog.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/controls/wrap_layout.h"
#include "ui/panels/text/batch_text_editor.h"
#include "ui/panels/editing/continuous_copy_dialog.h"
#include "ui/panels/settings/edit_settings_dialog.h"
#include "ui/panels/editing/mirror_rotation_picker.h"
#include "ui/panels/drawing/offset_input_dialog.h"
#include "ui/panels/shapes/shape_row.h"
#include "ui/panels/common/panel_values.h"
#include "ui/panels/text/text_number_dialog.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kelvo {
namespace {

// Selects elements by a range and places them as a copy or a move, as Checkcopy says. A mode
// button on page 0 starts a canvas range state; the canvas reports back through CadMessage, which
// enables "範囲確定", shows page 2 for the base point and then page 1 for placing. Distance, angle,
// scale and destination live in the canvas's SunPo, and the controls of page 1 write to it through
// their handlers. A path that starts a range again calls KeepBackLineMode after the command
// switch, and a new one has to do so too.
constexpr int kCopyEntry = 13, kMoveEntry = 14, kEraseEntry = 22;
// These are the numbers kept in the copy and the move entry, where 1 means the cut-out range for
// the copy and the parametric range for the move. The erase panel counts differently, with 1 for
// outside and 2 for cut; 3 is the polygon in both.
constexpr uint8_t kInside = 0, kCutOrParametric = 1, kOutside = 2, kPolygon = 3;
constexpr uint8_t kKeepAttribute = 200;  // attribute-change target that keeps the attribute

QString Pair(double x, double y) { return FormatG(x) + QLatin1Char(',') + FormatG(y); }

// A length a pointer placement left, as the distance box shows it: to four decimals, the
// precision coordinates are shown with, without trailing zeros ("1234.5679", "3000"). The
// pointer's free positions carry fifteen digits of noise a drafter cannot read in the box.
QString ShownLength(double v) {
  // Formatting and reading back does the rounding, and FormatG then drops the trailing zeros.
  // -0.00001 is formatted as "-0.0000" and read back as minus zero, which the next line turns into
  // a plain 0. If the text cannot be read, v itself is shown.
  const double r = StrToFloatDef(FormatF(v, 4), v);
  return FormatG(r == 0 ? 0.0 : r);  // never "-0"
}
QString ShownDisplacement(double x, double y) { return ShownLength(x) + QLatin1Char(',') + ShownLength(y); }

// A hint kept for the status line only, as most of this panel's hints are.
QToolButton* StatusButton(QWidget* parent, const QString& caption, const QString& hint, bool toggle = false) {
  return HintButton(parent, caption, hint.isEmpty() ? hint : QLatin1Char('|') + hint, toggle);
}

// The distance box, which puts its current text at the top of its list and widens the list when
// it opens.
class DistanceBox : public TComboBCalc {
 public:
  using TComboBCalc::TComboBCalc;
  // The current text is taken out of the list before it is put in front, so it stands there once.
  // With "5,0" typed over the list "0,0", "5,0" the list opens as "5,0", "0,0". ShowValues later
  // takes the first entry as the starting distance.
  void showPopup() override {
    const QString text = currentText();
    QStringList items = History();
    items.removeAll(text);
    items.prepend(text);
    SetHistory(items);
    // Set again after the list is replaced, so that the edit line shows the same text whatever the
    // refill did to it.
    setEditText(text);
    view()->setMinimumWidth(260);
    TComboBCalc::showPopup();
  }
};

}  // namespace

TFrame10::TFrame10(PanelHost& host_, QWidget* parent) : CommandPanel(host_, parent) {
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(2, 2, 2, 2);
  outer->setSpacing(0);
  Checkcopy = new QCheckBox(QStringLiteral("複写"), this);
  // The box stays hidden and serves as the flag behind Copying(). It is set before the rest, since
  // the modes, the canvas states and the remembered entry depend on it.
  Checkcopy->setChecked(host.CopyPanelCopies());
  Checkcopy->setVisible(false);

  // ---- Page 0
  auto* page0 = new QWidget(this);
  // The range and placing rows wrap to a second row where the window is too narrow for them
  // (the placing row is longer than a 1280 pixel screen), rather than cutting off their ends.
  auto* row0 = new WrapLayout(page0);
  row0->setContentsMargins(0, 0, 0, 0);
  row0->setSpacing(2);
  SpeedButton22 = StatusButton(page0, QStringLiteral("前範"), QStringLiteral("前範囲選択"));
  SpeedButton1 = StatusButton(page0, QStringLiteral("範囲内"), QStringLiteral("範囲内選択"), true);
  SpeedButton7 = StatusButton(page0, QStringLiteral("範囲外"), QStringLiteral("範囲外選択"), true);
  SpeedButton20 = StatusButton(page0, QStringLiteral("ﾊﾟﾗﾒﾄﾘｯｸ"), QStringLiteral("ﾊﾟﾗﾒﾄﾘｯｸ範囲選択"), true);
  SpeedButton3 = StatusButton(page0, QStringLiteral("切出し"), QStringLiteral("範囲内切出し選択"), true);
  SpeedButton15 = StatusButton(
      page0, QStringLiteral("多角形"),
      QStringLiteral("範囲選択-全て左クリックする。最後は右クリックで確定となる。　範囲解除-１点目左クリック、２点目は右"
                     "クリック、以降は左クリック。最後は右クリックで確定となる。　"),
      true);
  auto* modes = new QButtonGroup(this);
  // Five buttons share the exclusive group, though a command uses four of them: SetUpState hides
  // the cut-out for the move and the parametric range for the copy.
  for (QToolButton* b : {SpeedButton1, SpeedButton7, SpeedButton20, SpeedButton3, SpeedButton15}) modes->addButton(b);
  SpeedButton1->setChecked(true);
  SpeedButton16 = StatusButton(page0, QStringLiteral("BK"), QStringLiteral("多角形用Back"));
  SpeedButton4 = StatusButton(page0, QStringLiteral("範囲確定"), QStringLiteral("選択範囲確定"));
  SpeedButton16->setEnabled(false);
  SpeedButton4->setEnabled(false);
  SpeedButton28 = StatusButton(page0, QStringLiteral("文字個別"),
                               QStringLiteral("左クリック-文字個別選択設定　右クリック-入力した選択文字列を削除"));
  SpeedButton26 = StatusButton(page0, QStringLiteral("線個別"), QStringLiteral("線色・線種個別選択設定"));
  const auto kind = [&](const QString& caption) {
    auto* c = new QCheckBox(caption, page0);
    c->setChecked(true);
    SetHint(c, QStringLiteral("|線点円文字選択・解除"));
    c->installEventFilter(this);
    return c;
  };
  CheckBox1 = kind(QStringLiteral("／"));
  CheckBox2 = kind(QStringLiteral("・"));
  CheckBox3 = kind(QStringLiteral("〇"));
  CheckBox4 = kind(QStringLiteral("abc"));
  SpeedButton2 = StatusButton(page0, QStringLiteral("全選択"), QStringLiteral("全選択"));
  SpeedButton13 = StatusButton(page0, QStringLiteral("全取消"), QStringLiteral("全取り消し"));
  SpeedButton14 = StatusButton(page0, QStringLiteral("部分"), QStringLiteral("DOWN->範囲にかかった図形全て選択"), true);
  SpeedButton32 = StatusButton(page0, QStringLiteral("文編集"), QStringLiteral("選択した文字を修正する。"));
  SpeedButton33 = StatusButton(page0, QStringLiteral("消去"), QStringLiteral("範囲選択状態のまま、消去コマンドに移行する。"));
  SpeedButton34 = StatusButton(page0, QString(), QStringLiteral("選択した文字を回転。（回転コマンドに移行）"));
  SpeedButton34->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  SpeedButton35 = StatusButton(page0, QStringLiteral("文入替"), QStringLiteral("選択した文字を入れ替え他。（文字編集コマンドに移行）"));
  SpeedButton36 = StatusButton(page0, QString(), QStringLiteral("範囲計算に移行する。"));
  SpeedButton36->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  SpeedButton37 = StatusButton(page0, QStringLiteral("ﾚｲﾔ"), QStringLiteral("選択されているデータを書込みレイヤに移動する"));
  SpeedButton38 = StatusButton(page0, QStringLiteral("ｸﾞﾙ-ﾌﾟ"), QStringLiteral("選択されているデータを書込みグループに移動する"));
  for (QWidget* w : std::initializer_list<QWidget*>{
           SpeedButton22, SpeedButton1, SpeedButton7, SpeedButton20, SpeedButton3, SpeedButton15, SpeedButton16,
           SpeedButton4, SpeedButton28, SpeedButton26, CheckBox1, CheckBox2, CheckBox3, CheckBox4, SpeedButton2,
           SpeedButton13, SpeedButton14, SpeedButton32, SpeedButton33, SpeedButton34, SpeedButton35, SpeedButton36,
           SpeedButton37, SpeedButton38})
    row0->addWidget(w);

  // ---- Page 1
  auto* page1 = new QWidget(this);
  auto* row1 = new WrapLayout(page1);
  row1->setContentsMargins(0, 0, 0, 0);
  row1->setSpacing(2);
  SpeedButton9 = StatusButton(page1, QStringLiteral("再選択"), QStringLiteral("再選択"));
  SpeedButton6 = StatusButton(page1, QStringLiteral("反転"),
                              QStringLiteral("図形反転　左クリックで線分指示。または、1点目右クリック、2点目右クリックすれば、"
                                             "2点間を線分と判断し反転する。"));
  SpeedButton18 = StatusButton(page1, QStringLiteral("基点変更"), QStringLiteral("基準点変更"));
  SpeedButton10 = StatusButton(page1, QStringLiteral("X軸平行"),
                               QStringLiteral("選択図形内の任意線をクリックしX軸平行に回転するコマンド"));
  SpeedButton19 = StatusButton(page1, QStringLiteral("角取得"),
                               QStringLiteral("角度取得　*X軸平行ボタンで回転後に使用すれば、選択図形の任意角を指示任意角に回転出来る。"));
  ComboBox3 = new QComboBox(page1);
  // The list is filled before its handler is connected further down. Adding the first item sets
  // the index to 0, which would otherwise overwrite HeikoEncyoku on the canvas.
  ComboBox3->addItems({QStringLiteral("自由"), QStringLiteral("X"), QStringLiteral("Y")});
  SetHint(ComboBox3, QStringLiteral("|選択図形の移動方向指定。　マウス左で右方向へドラッグでも切り替わる。"));
  Label6 = new QLabel(QStringLiteral("XY"), page1);
  CombobBox1 = new DistanceBox(page1);
  CombobBox1->setMaxVisibleItems(16);
  CombobBox1->SetHistory({QStringLiteral("0,0")});
  CombobBox1->setEditText(QStringLiteral("0,0"));
  // Wide enough for the pair a pointer placement leaves ("-12345.6789,-12345.6789") beside the
  // list's arrow.
  CombobBox1->setMinimumWidth(
      std::max(110, CombobBox1->fontMetrics().horizontalAdvance(QStringLiteral("-12345.6789,-12345.6789")) + 32));
  SetHint(CombobBox1, QStringLiteral("|選択図形からの距離　(mm)"));
  SpeedButton8 = StatusButton(page1, QStringLiteral("連続"), QStringLiteral("左数値連続作画"));
  SpeedButton8->setEnabled(false);
  SpeedButton5 = StatusButton(page1, QStringLiteral("角度毎"), QString());
  SpeedButton5->installEventFilter(this);
  combobox2 = NewValueBox(page1, QString(),
                          {"0", "15", "30", "45", "60", "90", "-15", "-30", "-45", "-60", "-90"}, QStringLiteral("0"));
  combobox2->setMainasu(true);
  combobox2->setMaxVisibleItems(16);
  SetHint(combobox2, QStringLiteral("|選択図形角度（度）  //0.3(三寸勾配)  30度20分10秒は、30@@20@10と入力"));
  SpeedButton12 = StatusButton(page1, QStringLiteral("度"), QString());
  SpeedButton11 = HintButton(page1, QStringLiteral("∠"),
                             QStringLiteral("３点指示で角度取得　[①基準点指示　②角度取得開始点　③角度取得終了点指示]"));
  SpeedButton17 = HintButton(page1, QStringLiteral("割"), QStringLiteral("分割設定"));
  SpeedButton17->installEventFilter(this);
  SpeedButton27 = StatusButton(page1, QStringLiteral("倍率"), QString());
  SpeedButton27->setAutoRaise(true);
  ComboBox4 = new TComboBCalc(page1);
  ComboBox4->setZerokyohi(true);
  ComboBox4->setMaxVisibleItems(12);
  ComboBox4->SetHistory({"1,1", "1.5,1.5", "2,2", "0.5,0.5", "0.25,0.25", "-1,1", "1,-1", "-1,-1"});
  ComboBox4->setMinimumWidth(90);
  SetHint(ComboBox4, QStringLiteral("|選択図形倍率"));
  SpeedButton29 = StatusButton(page1, QString(), QStringLiteral("コピーデータ文字列を回転整理"));
  SpeedButton29->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  SpeedButton21 = StatusButton(page1, QStringLiteral("ｽﾄｯｸ"),
                               QStringLiteral("左クリック： 選択図形を一時保管　　右クリック：図形登録"));
  SpeedButton21->installEventFilter(this);
  SpeedButton23 = StatusButton(page1, QStringLiteral("書ﾚｲﾔ"), QStringLiteral("書込ﾚｲﾔに複写または移動"), true);
  SpeedButton24 = StatusButton(page1, QStringLiteral("書ｸﾞﾙﾌﾟ"),
                               QStringLiteral("書込ｸﾞﾙ-ﾌﾟに複写または移動（ﾚｲﾔ位置は属性のまま）"), true);
  SpeedButton25 = StatusButton(page1, QStringLiteral("元属性"),
                               QStringLiteral("元ｸﾞﾙ-ﾌﾟﾚｲﾔのまま複写または移動（属性のまま）"), true);
  auto* destinations = new QButtonGroup(this);
  for (QToolButton* b : {SpeedButton23, SpeedButton24, SpeedButton25}) destinations->addButton(b);
  SpeedButton25->setChecked(true);
  ComboBox5 = new QComboBox(page1);
  ComboBox5->addItems({QStringLiteral("----"), QStringLiteral("裏消"), QStringLiteral("ﾊｯﾁ")});
  SpeedButton31 = StatusButton(page1, QStringLiteral("MC"), QStringLiteral("一時的に移動←→複写に移行する。"));
  CheckBox5 = new QCheckBox(QStringLiteral("Pen色種"), page1);
  SetHint(CheckBox5, QStringLiteral("|選択図形を、配置と同時にPenの色種に変更する。"));
  for (QWidget* w : std::initializer_list<QWidget*>{
           SpeedButton9, SpeedButton6, SpeedButton18, SpeedButton10, SpeedButton19, ComboBox3, Label6, CombobBox1,
           SpeedButton8, SpeedButton5, combobox2, SpeedButton12, SpeedButton11, SpeedButton17, SpeedButton27,
           ComboBox4, SpeedButton29, SpeedButton21, SpeedButton23, SpeedButton24, SpeedButton25, ComboBox5,
           SpeedButton31, CheckBox5})
    row1->addWidget(w);

  // ---- Page 2
  auto* page2 = new QWidget(this);
  // The position in this array is the page number that ShowPage takes. heightForWidth measures the
  // hidden pages through it as well.
  pages_ = {page0, page1, page2};
  auto* row2 = new QHBoxLayout(page2);
  row2->setContentsMargins(0, 0, 0, 0);
  Label2 = new QLabel(QStringLiteral("基準点を指示してください"), page2);
  row2->addWidget(Label2);
  row2->addStretch(1);
  for (QWidget* p : {page0, page1, page2}) outer->addWidget(p);
  page1->setVisible(false);
  page2->setVisible(false);

  PopupMenu10 = NewScalePresetMenu(this, [this](int t) { N1001Click(t); });

  // The operations this program's canvas does not have yet stay disabled until they are bound.
  TcadBox& c = host.PanelCanvas();
  SpeedButton11->setEnabled(c.handlers().Bound(dtKakudoSokutei));
  SpeedButton10->setEnabled(c.handlers().Bound(dtkakudo));
  SpeedButton19->setEnabled(c.handlers().Bound(dtkakudo));

  // ---- Page 0 handlers
  connect(SpeedButton1, &QToolButton::clicked, this, &TFrame10::SpeedButton1Click);
  connect(SpeedButton7, &QToolButton::clicked, this, &TFrame10::SpeedButton7Click);
  connect(SpeedButton20, &QToolButton::clicked, this, &TFrame10::SpeedButton20Click);
  connect(SpeedButton3, &QToolButton::clicked, this, &TFrame10::SpeedButton3Click);
  connect(SpeedButton15, &QToolButton::clicked, this, &TFrame10::SpeedButton15Click);
  connect(SpeedButton4, &QToolButton::clicked, this, &TFrame10::SpeedButton4Click);
  connect(SpeedButton22, &QToolButton::clicked, this, &TFrame10::SpeedButton22Click);
  connect(SpeedButton16, &QToolButton::clicked, this,
          [this] { SupuLine_Back(host.PanelCanvas()); });
  // A select-all is a finished range like any other: it can be confirmed with "範囲確定", and the
  // next click gives the base point.
  connect(SpeedButton2, &QToolButton::clicked, this, [this] {
    TcadBox& c = host.PanelCanvas();
    HaniGai(c, 0, 0, 0, 0, 0);
    if (c.FHaniAka_Cyu) SpeedButton4->setEnabled(true);
  });
  connect(SpeedButton13, &QToolButton::clicked, this, [this] { ALLCancel(host.PanelCanvas()); });
  connect(SpeedButton14, &QToolButton::toggled, this, [this](bool down) { host.PanelCanvas().Fbubunhan = down; });
  connect(SpeedButton26, &QToolButton::clicked, this, [this] {
    TcadBox& cv = host.PanelCanvas();
    RunSenSet2(this, cv.SunPo.SyoukyoTyp, cv.Pen_color());
  });
  SpeedButton28->installEventFilter(this);
  // The lambda holds a copy of k, because the array from KindBoxes() is gone once the loop ends.
  for (const KindBox& k : KindBoxes())
    connect(k.box, &QCheckBox::clicked, this, [this, k] { ApplyKindBox(host.PanelCanvas().SunPo.SyoukyoTyp, k); });
  connect(SpeedButton32, &QToolButton::clicked, this, &TFrame10::SpeedButton32Click);
  connect(SpeedButton33, &QToolButton::clicked, this, [this] { host.RunHandOverAction(82); });
  connect(SpeedButton34, &QToolButton::clicked, this, [this] { HandOver(83, true); });
  connect(SpeedButton35, &QToolButton::clicked, this, [this] { HandOver(84, true); });
  connect(SpeedButton36, &QToolButton::clicked, this, [this] { HandOver(88, false); });
  connect(SpeedButton37, &QToolButton::clicked, this, [this] { MoveToWrite(true); });
  connect(SpeedButton38, &QToolButton::clicked, this, [this] { MoveToWrite(false); });

  // ---- Page 1 handlers
  connect(SpeedButton9, &QToolButton::clicked, this, &TFrame10::SpeedButton9Click);
  connect(SpeedButton6, &QToolButton::clicked, this, [this] {
    TcadBox& cv = host.PanelCanvas();
    cv.Msg(QStringLiteral("基準線を指示してください"));
    // The buffer's outline at the pointer belongs to the placing, which the mirror does not move:
    // the base line is picked without it, and the placing after the mirror draws it afresh.
    EraseCopyPreview(cv);
    cv.P_Switch = true;
    cv.SwitchCommand(Copying() ? dtCopyHanten : dtIdoHanten, Keep::Everything);
  });
  connect(SpeedButton18, &QToolButton::clicked, this, [this] {
    TcadBox& cv = host.PanelCanvas();
    CopyKitenHenko(cv);
    cv.Msg(QStringLiteral("基点を指示"));
  });
  connect(SpeedButton19, &QToolButton::clicked, this, [this] {
    // This button and "X軸平行" start the same canvas state. The flag tells CadMessage how to use the
    // angle when kValueRead arrives, so it has to be set before the state is started.
    Sen_Heikou_Han = false;
    host.PanelCanvas().dtcommand_Stock(dtkakudo);
  });
  connect(SpeedButton10, &QToolButton::clicked, this, [this] {
    Sen_Heikou_Han = true;
    host.PanelCanvas().dtcommand_Stock(dtkakudo);
  });
  connect(SpeedButton11, &QToolButton::clicked, this, [this] { host.PanelCanvas().dtcommand_Stock(dtKakudoSokutei); });
  connect(SpeedButton8, &QToolButton::clicked, this, [this] { CopyFree_Renzoku(host.PanelCanvas()); });
  connect(SpeedButton31, &QToolButton::clicked, this, [this] {
    TcadBox& cv = host.PanelCanvas();
    // Swaps the two placing states and keeps the selection; in another state nothing happens.
    // Checkcopy is not changed, so the next confirmed range is placed by the panel's own command
    // again.
    if (cv.FButonType == dtCopyFree) cv.SwitchCommand(dtIdoFree, Keep::Everything);
    else if (cv.FButonType == dtIdoFree) cv.SwitchCommand(dtCopyFree, Keep::Everything);
  });
  connect(SpeedButton12, &QToolButton::clicked, this, &TFrame10::SpeedButton12Click);
  connect(SpeedButton27, &QToolButton::clicked, this, [this] {
    const QWidget* w = window();
    // The menu opens 26 pixels left of the cursor and 71 below the top of the window, whatever the
    // height of the cursor. In a window whose top is at 100 it appears at 171.
    PopupMenu10->popup(QPoint(QCursor::pos().x() - 26, w->geometry().top() + 71));
  });
  connect(SpeedButton29, &QToolButton::clicked, this, [this] {
    uint8_t& upright = settings().panelSettings.CopyTextUpright;
    // The flag is flipped before the call, so that the texts in the buffer are handled under the
    // new setting. SetUpState and a choice from the scale list put it back to 0.
    upright = upright ? 0 : 1;
    copydata_mozikaiten(host.PanelCanvas());
  });
  connect(SpeedButton23, &QToolButton::clicked, this, &TFrame10::WriteDestination);
  connect(SpeedButton24, &QToolButton::clicked, this, &TFrame10::WriteDestination);
  connect(SpeedButton25, &QToolButton::clicked, this, &TFrame10::WriteDestination);
  connect(CheckBox5, &QCheckBox::clicked, this, [this](bool on) { host.PanelCanvas().SunPo.Pen_colsyu = on; });
  connect(ComboBox3, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
    // The index is -1 when a list has no current entry; such a value must not reach the canvas.
    if (i >= 0) host.PanelCanvas().SunPo.HeikoEncyoku = i;
  });
  connect(ComboBox5, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
    if (i >= 0) host.PanelCanvas().FSenUrakesi = static_cast<uint8_t>(i);
  });

  // The distance box: a list choice only stores the pair; Enter and the arrows place.
  connect(CombobBox1, &TComboBCalc::OnClick, this, [this] {
    RkoteiSun& s = host.PanelCanvas().SunPo;
    // After a pointer placement the box shows the rounded pair. Choosing that same text must not
    // replace the exact displacement in Fm_x and Fm_y.
    if (ShowsLastDisplacement()) return;
    s.Fm_x = CombobBox1->Anser_B;
    s.Fm_y = CombobBox1->Anser_H;
  });
  connect(CombobBox1, &TComboBCalc::OnKeyUp, this, [this](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key) || key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down)
      TypedPlacement();
  });
  connect(CombobBox1, &TComboBCalc::OnDblClick, this, [this] { OpenCalcKeypad(CombobBox1); });
  // The angle box.
  connect(combobox2, &TComboCalc::OnClick, this, [this] { host.PanelCanvas().SunPo.H_kakudo = combobox2->Anser; });
  connect(combobox2, &TComboCalc::OnKeyUp, this,
          [this](int, Qt::KeyboardModifiers) { host.PanelCanvas().SunPo.H_kakudo = combobox2->Anser; });
  connect(combobox2, &TComboCalc::OnDblClick, this, [this] { OpenCalcKeypad(combobox2); });
  // The scale box.
  connect(ComboBox4, &TComboBCalc::OnClick, this, [this] {
    StoreScale();
    settings().panelSettings.CopyTextUpright = 0;
  });
  connect(ComboBox4, &TComboBCalc::OnKeyDown, this, [this](int, Qt::KeyboardModifiers) { StoreScale(); });
  connect(ComboBox4, &TComboBCalc::OnDblClick, this, [this] { OpenCalcKeypad(ComboBox4); });
  // Space and the canvas keys of the value boxes.
  connect(CombobBox1, &TComboBCalc::OnKeyDown, this,
          [this](int key, Qt::KeyboardModifiers m) { ValueBoxKey(CombobBox1, key, m); });
  connect(combobox2, &TComboCalc::OnKeyDown, this,
          [this](int key, Qt::KeyboardModifiers m) { ValueBoxKey(combobox2, key, m); });
  connect(ComboBox4, &TComboBCalc::OnKeyDown, this,
          [this](int key, Qt::KeyboardModifiers m) { ValueBoxKey(ComboBox4, key, m); });
  // Right clicks, mouse entering and the keys of the plain lists come through the filter.
  for (QWidget* w : std::initializer_list<QWidget*>{CombobBox1, combobox2, ComboBox4, ComboBox3, ComboBox5}) {
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    w->installEventFilter(this);
  }
  connect(combobox2, &QWidget::customContextMenuRequested, this, [this] {
    // A right click hands over the angle with its sign turned, 30 as -30, and selects the text so
    // that typing replaces it.
    kelvo::ShowAngle(combobox2, host.PanelCanvas().SunPo.H_kakudo, -host.PanelCanvas().SunPo.H_kakudo);
    combobox2->lineEdit()->selectAll();
    combobox2->setFocus();
  });
  connect(ComboBox4, &QWidget::customContextMenuRequested, this, &TFrame10::ScaleRightClick);
  connect(ComboBox3, &QWidget::customContextMenuRequested, this, &TFrame10::StepDirection);
  connect(ComboBox5, &QWidget::customContextMenuRequested, this, [this] {
    TFHensyu1 form(host.PanelCanvas(), this);
    const QPoint P = QCursor::pos();
    // Puts the right edge of the form 60 pixels right of the cursor and its top 15 below it. With
    // the cursor at 800,300 and a form 400 wide the corner is at 460,315.
    form.move(P.x() - form.width() + 60, P.y() + 15);
    dialogs().modal(form);
  });
  CheckBox5->installEventFilter(this);  // the kind boxes 1..4 have theirs from their set-up
}

QList<QComboBox*> TFrame10::StoredBoxes() const { return {combobox2, ComboBox4}; }

bool TFrame10::Copying() const { return Checkcopy->isChecked(); }

// Returns a reference into the settings, so RangeStart stores a mode by assigning to it. The copy
// and the move remember their modes separately.
uint8_t& TFrame10::ModeEntry() const {
  return settings().panelState.bytes[Copying() ? kCopyEntry : kMoveEntry];
}

// The order in which the wheel and Space step through the modes. It is not the order of the stored
// numbers: the outside range is second here but stored as 2. The third place holds the button that
// is visible for the current command.
std::array<QToolButton*, 4> TFrame10::Modes() const {
  return {SpeedButton1, SpeedButton7, Copying() ? SpeedButton3 : SpeedButton20, SpeedButton15};
}

Sbuttontype TFrame10::PlacingState() const { return Copying() ? dtCopyFree : dtIdoFree; }

// ---- Set-up

void TFrame10::SetUpState() {
  TcadBox& c = host.PanelCanvas();
  RkoteiSun& s = c.SunPo;
  // The upright flag, the pen colour option, the offset pair and the kind filter are set afresh,
  // so that values of an earlier use do not carry over.
  settings().panelSettings.CopyTextUpright = 0;
  const bool copy = Copying();
  SpeedButton20->setVisible(!copy);
  SpeedButton3->setVisible(copy);
  ComboBox5->setVisible(copy);
  s.Pen_colsyu = false;
  // setChecked sends no clicked signal, which is why Pen_colsyu is cleared separately in the line
  // above.
  CheckBox5->setChecked(false);
  s.zuzure_x = s.zuzure_y = 0;
  s.SyoukyoTyp = RangeSelectionFilter(s.MoziRetu3);
}

// Brings the placing values and the controls into step when the panel opens. Scale and angle
// restart at 1,1 and 0, while the distance comes from the first entry of its list. The order
// matters for the distance: the text is set, CommitPair reads it into Anser_B and Anser_H, and
// these are then stored.
void TFrame10::ShowValues() {
  TcadBox& c = host.PanelCanvas();
  RkoteiSun& s = c.SunPo;
  CombobBox1->setEditText(CombobBox1->count() > 0 ? CombobBox1->itemText(0) : QStringLiteral("0,0"));
  ComboBox3->setCurrentIndex(s.HeikoEncyoku >= 0 && s.HeikoEncyoku <= 2 ? s.HeikoEncyoku : 0);
  s.b_x = s.b_y = 1;
  // Starts the sign cycle of the scale box from its beginning, in step with the 1,1 set here.
  _count = 0;
  ShowPair(ComboBox4, 1, 1);
  kelvo::ShowAngle(combobox2, s.H_kakudo, 0);
  // The stored displacement is the one the distance box shows, so that typing any other pair
  // places the selection and typing the shown one (a repeat) does not.
  CommitPair(CombobBox1);
  s.Fm_x = CombobBox1->Anser_B;
  s.Fm_y = CombobBox1->Anser_H;
  Sen_Heikou_Han = false;
  Sen_Heikou_Kakudo = 0;
  ComboBox5->setCurrentIndex(c.FSenUrakesi <= 2 ? c.FSenUrakesi : 0);
  const DrawingSettingsRec& aids = settings().drawing;
  // The count and the pitch come from the saved drawing aids. The settings dialog behind "割" gets
  // the same DividePitch by reference, so a pitch confirmed there is found here at the next
  // opening.
  s.Bunkatu = aids.DivideCount;
  s.BunPitch = aids.DividePitch;
  const int32_t destination = settings().memoLayer.CLayer_Hozi;
  // Just 1 and 2 are accepted as remembered destinations; another number, such as 7, becomes 0 and
  // presses "元属性".
  s.KakikomiLay = destination == 1 || destination == 2 ? static_cast<uint8_t>(destination) : 0;
  (destination == 1 ? SpeedButton23 : destination == 2 ? SpeedButton24 : SpeedButton25)->setChecked(true);
}

// An unknown number starts no mode.
void TFrame10::PressStoredMode() {
  switch (ModeEntry()) {
    case kInside: PressMode(SpeedButton1); break;
    case kCutOrParametric: PressMode(Copying() ? SpeedButton3 : SpeedButton20); break;
    case kOutside: PressMode(SpeedButton7); break;
    case kPolygon: PressMode(SpeedButton15); break;
    default: break;
  }
  // Needed for the cut-out, parametric and polygon modes, whose handlers do not turn the page
  // themselves.
  ShowPage(0);
}

QWidget* TFrame10::FirstBox() const { return combobox2; }

// As tall as the tallest page in that width, and never lower than it was in that width before:
// the panel area keeps its height when the placing page follows the range page (a page shown
// may measure a pixel off its measure while hidden), so the canvas does not move under the
// pointer between the base point and the placing. A page not shown yet is polished first, so
// that its controls have the sizes the style gives them.
int TFrame10::heightForWidth(int width) const {
  const QMargins m = layout()->contentsMargins();
  int height = 0;
  for (const QWidget* page : pages_) {
    page->ensurePolished();
    height = std::max(height, page->layout()->totalHeightForWidth(width - m.left() - m.right()));
  }
  height += m.top() + m.bottom();
  // One width is remembered at a time. If width 1200 gave 52 and the pages now measure 51, the
  // answer stays 52; a question for width 900 in between replaces the memory, and 1200 is then
  // measured anew.
  if (width == measuredWidth_) height = std::max(height, measuredHeight_);
  measuredWidth_ = width;
  measuredHeight_ = height;
  return height;
}

// btn_ichi keeps the number of the visible page; ListDroppedDown reads it to keep the wheel from
// changing the range mode during placing.
void TFrame10::ShowPage(uint8_t page) {
  btn_ichi = page;
  for (size_t i = 0; i < pages_.size(); ++i) pages_[i]->setVisible(i == page);
}

// Checks the button and calls its handler directly, since setChecked sends no clicked signal. The
// button may be checked already, in which case its range starts again.
void TFrame10::PressMode(QToolButton* b) {
  b->setChecked(true);
  if (b == SpeedButton1) SpeedButton1Click();
  else if (b == SpeedButton7) SpeedButton7Click();
  else if (b == SpeedButton20) SpeedButton20Click();
  else if (b == SpeedButton3) SpeedButton3Click();
  else if (b == SpeedButton15) SpeedButton15Click();
}

// ---- Range modes

void TFrame10::RangeStart(uint8_t mode, Sbuttontype state, int partial, bool mc, bool page0) {
  TcadBox& c = host.PanelCanvas();
  // Stored first, so the mode is remembered even if the user leaves the panel without selecting
  // anything.
  ModeEntry() = mode;
  // A selection handed over from another panel stays while the range mode changes.
  c.SwitchCommand(state, host.CopyPanelKeepsSelection() ? Keep::Everything : Keep::Nothing);
  KeepBackLineMode(c, ComboBox5);
  // The confirm button stays off until the canvas reports a range with kRangeChanged or a
  // selection is made by another button.
  SpeedButton4->setEnabled(false);
  if (page0) ShowPage(0);
  // partial has three values: 1 enables the partial button, 0 disables it, and -1, which the
  // polygon passes, leaves it as it is.
  if (partial >= 0) SpeedButton14->setEnabled(partial == 1);
  SpeedButton31->setEnabled(mc);
  SpeedButton16->setEnabled(false);
}

// The copy and the move have states of their own for the inside range. The outside range below
// runs in one state for both.
void TFrame10::SpeedButton1Click() { RangeStart(kInside, Copying() ? dtHaniCopy : dtHaniMove, 1, true, true); }

void TFrame10::SpeedButton7Click() { RangeStart(kOutside, dtHaniCopyGai, 0, true, true); }

// The cut-out disables both the partial button and "MC", and does not turn the page.
void TFrame10::SpeedButton3Click() { RangeStart(kCutOrParametric, dtKiritoriHani, 0, false, false); }

void TFrame10::SpeedButton20Click() {
  TcadBox& c = host.PanelCanvas();
  // The parametric range belongs to the move; it always starts afresh and keeps "範囲確定".
  if (!Copying()) ModeEntry() = kCutOrParametric;
  c.SwitchCommand(dtHaniParamet);
  KeepBackLineMode(c, ComboBox5);
  c.Msg(QStringLiteral("範囲選択してください"));
  SpeedButton14->setEnabled(false);
  SpeedButton31->setEnabled(false);
  SpeedButton16->setEnabled(false);
}

void TFrame10::SpeedButton15Click() {
  // The erase panel opens in its polygon mode next time too.
  settings().panelState.bytes[kEraseEntry] = kPolygon;
  RangeStart(kPolygon, Copying() ? dtHanipgc : dthanipgm, -1, true, false);
}

// Reads the mode from the checked button and not from the remembered number, which would need a
// translation for 1. With none of the other four checked, the answer is the inside range.
Sbuttontype TFrame10::PressedRangeState() const {
  if (SpeedButton7->isChecked()) return dtHaniCopyGai;
  if (SpeedButton3->isChecked()) return dtKiritoriHani;
  if (SpeedButton20->isChecked()) return dtHaniParamet;
  if (SpeedButton15->isChecked()) return Copying() ? dtHanipgc : dthanipgm;
  return Copying() ? dtHaniCopy : dtHaniMove;
}

// ---- From range to placing and back

void TFrame10::SpeedButton22Click() {
  Zen_HaniGet(host.PanelCanvas());
  // The selection is there at once, without a range drawn on the canvas, so it can be confirmed
  // straight away.
  SpeedButton4->setEnabled(true);
}

// Keep::Everything carries the selection into the placing state; without it there would be nothing
// to place. Page 2 asks for the base point, and CadMessage turns to page 1 when the point is
// given. A right click reported by the canvas comes through here too.
void TFrame10::SpeedButton4Click() {
  ShowPage(2);
  host.PanelCanvas().SwitchCommand(PlacingState(), Keep::Everything);
  SpeedButton16->setEnabled(false);
}

void TFrame10::FocusDistance() {
  CombobBox1->setFocus();
  CombobBox1->lineEdit()->selectAll();
}

// Gives up the placing and returns to the range mode that is still checked. The stored
// displacement and the box are both set to 0,0, so that they agree when TypedPlacement compares
// them. clear() also empties the distance list, and "連続" is disabled because there is no
// displacement to repeat.
void TFrame10::SpeedButton9Click() {
  TcadBox& c = host.PanelCanvas();
  ShowPage(0);
  c.SunPo.Fm_x = c.SunPo.Fm_y = 0;
  CombobBox1->clear();
  CommitText(CombobBox1, QStringLiteral("0,0"));
  SpeedButton4->setEnabled(false);
  const Sbuttontype range = PressedRangeState();
  // The range starts again and is cancelled as a range: its selection, band and polygon go.
  c.SwitchCommand(range, Keep::Command);
  KeepBackLineMode(c, ComboBox5);
  SpeedButton8->setEnabled(false);
}

void TFrame10::SaveSelectionAsShape() {
  const std::optional<QString> chosen =
      dialogs().fileName(true, QStringLiteral("Qz図形保存"), QStringLiteral("図形ﾌｧｲﾙ(*.SK3)"), QString());
  // A cancelled dialog or an empty name leaves the command and the selection alone.
  if (!chosen || chosen->isEmpty()) return;
  TcadBox& c = host.PanelCanvas();
  // A file not written leaves the command and its selection as they were.
  if (!ZukeiHozonziko(c, ShapeFileNameOf(*chosen), true)) return;
  // Reached after a successful write: the range is ended first, then the panel returns to the
  // range page.
  Hani_Esc(c, false);
  SpeedButton9Click();
}

// Used after a mirror. The parametric, outside and cut-out ranges return in their own state, the
// inside range and the polygon in dtHani. The switch does not ask to keep the selection, so the
// confirm button is off again.
void TFrame10::BackToRange() {
  TcadBox& c = host.PanelCanvas();
  ShowPage(0);
  SpeedButton4->setEnabled(false);
  c.SwitchCommand(SpeedButton20->isChecked() ? dtHaniParamet
                  : SpeedButton7->isChecked() ? dtHaniCopyGai
                  : SpeedButton3->isChecked() ? dtKiritoriHani
                                              : dtHani);
  KeepBackLineMode(c, ComboBox5);
}

// ---- Placing

void TFrame10::TypedPlacement() {
  TcadBox& c = host.PanelCanvas();
  RkoteiSun& s = c.SunPo;
  if (Copying()) SpeedButton8->setEnabled(true);
  const double x = CombobBox1->Anser_B, y = CombobBox1->Anser_H;
  // A repeat of the stored pair places nothing. From 0,0 a typed "100,0" differs, is stored and
  // placed; a second Enter finds a difference of 0 and stops here.
  if (std::fabs(x - s.Fm_x) <= 1e-6 && std::fabs(y - s.Fm_y) <= 1e-6) return;
  // Catches the pair left by a pointer placement. With 1234.56789 stored, the box shows 1234.5679;
  // the difference of 0.00001 passes the test above, but the text is still the one shown and was
  // not typed.
  if (ShowsLastDisplacement()) return;
  s.Fm_x = x;
  s.Fm_y = y;
  // A pair of zeros is stored but not placed. Storing it first has a use: after "100,0" and then
  // "0,0", a new "100,0" counts as a change and is placed again.
  if (std::fabs(x) <= 1e-4 && std::fabs(y) <= 1e-4) return;
  ShowPair(CombobBox1, x, y);
  // A typed pair gives both directions, so the X or Y restriction is lifted before the placing.
  s.HeikoEncyoku = 0;
  ComboBox3->setCurrentIndex(0);
  CopyFree_suchi(c);
}

// The text and the values of the box are set together; setEditText alone would leave Anser_B and
// Anser_H to the commit that follows.
void TFrame10::ShowPair(TComboBCalc* box, double x, double y) {
  box->setEditText(Pair(x, y));
  CommitPair(box);
}

// Compares texts and not numbers, because the box holds the rounded pair and SunPo the exact one.
bool TFrame10::ShowsLastDisplacement() const {
  const RkoteiSun& s = host.PanelCanvas().SunPo;
  return CombobBox1->currentText() == ShownDisplacement(s.Fm_x, s.Fm_y);
}

void TFrame10::ShowDisplacement(double x, double y) {
  CombobBox1->setEditText(ShownDisplacement(x, y));
  // The box now holds the rounded values while Fm_x and Fm_y keep the exact ones;
  // ShowsLastDisplacement bridges the difference.
  CommitPair(CombobBox1);
  // A pair longer than the box shows its start, the x a drafter reads first.
  CombobBox1->lineEdit()->setCursorPosition(0);
}

void TFrame10::SpeedButton12Click() {
  RkoteiSun& s = host.PanelCanvas().SunPo;
  const double a = NormalizeAngle(s.H_kakudo + 90);
  CommitText(combobox2, FormatG(a));
  // Taken back from the box, so the stored angle is the one shown. An angle of 30 becomes 120.
  s.H_kakudo = combobox2->Anser;
}

// The number in the box is the step and is not changed; the sum builds up in H_kakudo. With 15 in
// the box and the angle at 15, two left presses give 45 and a right press then 30. A text that is
// not a plain number does nothing.
void TFrame10::AngleStepPress(bool right) {
  const std::optional<double> step = PlainNumber(combobox2->currentText());
  if (!step) return;
  double& a = host.PanelCanvas().SunPo.H_kakudo;
  a += right ? -*step : *step;
}

void TFrame10::StoreScale() {
  RkoteiSun& s = host.PanelCanvas().SunPo;
  s.b_x = ComboBox4->Anser_B;
  s.b_y = ComboBox4->Anser_H;
}

void TFrame10::ScaleRightClick() {
  RkoteiSun& s = host.PanelCanvas().SunPo;
  // _count holds the place in the cycle of signs between right clicks; choosing a preset from the
  // menu sets it back to 0.
  StepScaleSigns(_count, s.b_x, s.b_y);
  ShowPair(ComboBox4, s.b_x, s.b_y);
  ComboBox4->lineEdit()->selectAll();
  ComboBox4->setFocus();
}

void TFrame10::N1001Click(int tag) {
  RkoteiSun& s = host.PanelCanvas().SunPo;
  // The menu tags are in hundredths: tag 50 passes 0.5.
  PresetScalePair(tag * 0.01, s.b_x, s.b_y);
  _count = 0;
  ShowPair(ComboBox4, s.b_x, s.b_y);
  ComboBox4->lineEdit()->selectAll();
  ComboBox4->setFocus();
}

void TFrame10::StepDirection() {
  // Goes from 0 to 1 to 2 and back to 0; without a current entry, at -1, it starts at 0.
  const int next = (ComboBox3->currentIndex() + 1) % 3;
  ComboBox3->setCurrentIndex(next);
  host.PanelCanvas().SunPo.HeikoEncyoku = next;
}

void TFrame10::WriteDestination() {
  // 1 stands for the write layer, 2 for the write group and 0 for the elements' own attributes.
  host.PanelCanvas().SunPo.KakikomiLay = SpeedButton23->isChecked() ? 1 : SpeedButton24->isChecked() ? 2 : 0;
}

// ---- Filters and hand-overs

std::array<KindBox, 4> TFrame10::KindBoxes() const {
  // Here CheckBox3 stands for the circles and CheckBox4 for the texts, the reverse of the erase
  // panel.
  return {{{CheckBox1, SakSen}, {CheckBox2, SakTen}, {CheckBox3, SakEn}, {CheckBox4, SakMozi}}};
}

void TFrame10::HandOver(int action, bool textsOnly) {
  if (textsOnly) {
    // The enabled confirm button stands for "something is selected"; the text actions do nothing
    // without it. The range calculation passes false and goes on with the selection as it is.
    if (!SpeedButton4->isEnabled()) return;
    Hani_Hantenkobetu(host.PanelCanvas(), 2);
  }
  host.RunHandOverAction(action);
}

void TFrame10::SpeedButton32Click() {
  if (!SpeedButton4->isEnabled()) return;
  TcadBox& c = host.PanelCanvas();
  Hani_Hantenkobetu(c, 2);
  // Remembered before the editor runs, so that the same range state can be entered again whatever
  // command is active afterwards. If the editor returns false, the command is left as it is.
  const Sbuttontype remembered = c.FButonType;
  if (!EditSelectedTexts(c, window())) return;
  c.SwitchCommand(remembered);
  KeepBackLineMode(c, ComboBox5);
}

void TFrame10::MoveToWrite(bool layer) {
  if (!SpeedButton4->isEnabled()) return;
  const QString question =
      layer ? QStringLiteral("選択されているデーターを、書込みレイヤに移動しますがよろしいですか？")
            : QStringLiteral("選択されているデーターを、書込みグループに移動しますがよろしいですか？");
  if (dialogs().message(question, MsgKind::Question, MsgButtons::YesNo) != MsgAnswer::Yes) return;
  TcadBox& c = host.PanelCanvas();
  RkoteiSun& s = c.SunPo;
  // The move runs through the general attribute change. Text, line colour, line type and point
  // colour are set to the keep value, so that the elements change their layer or group and nothing
  // else.
  s.MozizokuHenNo = s.SenColzokuHenNo = s.SentypzokuHenNo = s.TenColzokuHenNo = kKeepAttribute;
  s.KakikomiLay = layer ? 0 : 2;
  All_ZokuSeiHen(c, layer);
  // Later placements go where the destination buttons say, not where this move went.
  WriteDestination();
  host.RefreshDrawingContent();
  c.All_Esc(false);
  KeepBackLineMode(c, ComboBox5);
}

// ---- Notifications and the right click

bool TFrame10::CadMessage(int code) {
  TcadBox& c = host.PanelCanvas();
  RkoteiSun& s = c.SunPo;
  switch (code) {
    case panel_note::kStepDone:
      // A displacement of almost nothing is not shown and gives "連続" nothing to repeat, so the
      // button and the box stay as they were.
      if (std::fabs(s.Fm_x) > 1e-5 || std::fabs(s.Fm_y) > 1e-5) {
        SpeedButton8->setEnabled(true);
        ShowDisplacement(s.Fm_x, s.Fm_y);
      }
      return true;
    case panel_note::kValueRead:
      if (Sen_Heikou_Han) {
        // For "X軸平行" the angle is turned back: a line read at 30 gives 330, which brings it to the
        // X axis. That turn is remembered. If "角取得" then reads 45, the box shows 45 and the stored
        // angle becomes 45 + 330 = 375, a full turn and 15, which takes the line from 30 to 45.
        Sen_Heikou_Kakudo = 360 - s.H_kakudo;
        s.H_kakudo = Sen_Heikou_Kakudo;
      } else {
        CommitText(combobox2, ShortestText(s.H_kakudo));
        s.H_kakudo += Sen_Heikou_Kakudo;
      }
      return true;
    case panel_note::kUnposted1128: case panel_note::kDoubleLineStarted:
      return true;
    case panel_note::kTakenIntoBuffer:
      ShowPage(1);
      FocusDistance();
      return true;
    case panel_note::kRangeChanged:
      SpeedButton4->setEnabled(true);
      return true;
    case panel_note::kRightClickRead:
      SpeedButton4Click();
      return true;
    case panel_note::kRangeFixed:
      ShowPage(2);
      // Does the same as the confirm button for a range that the canvas itself has ended, but
      // leaves "BK" as it is.
      c.SwitchCommand(PlacingState(), Keep::Everything);
      return true;
    case panel_note::kPointGiven:
      ShowPage(1);
      // With the base point known, the placing state is entered again and the selection kept. The
      // distance box gets the focus, so a pair can be typed at once.
      c.SwitchCommand(PlacingState(), Keep::Everything);
      FocusDistance();
      return true;
    case panel_note::kMirrorDone:
      BackToRange();
      return true;
    case panel_note::kModeSwitched:
      // Here the canvas has changed the direction and the list follows; a number outside 0..2 is
      // shown as the free direction.
      ComboBox3->setCurrentIndex(s.HeikoEncyoku >= 0 && s.HeikoEncyoku <= 2 ? s.HeikoEncyoku : 0);
      return true;
    case panel_note::kBackToSelection:
      SpeedButton16->setEnabled(false);
      SpeedButton9Click();
      return true;
    case panel_note::kStepToTakeBack:
      SpeedButton16->setEnabled(true);
      return true;
    default:
      return false;
  }
}

// Opens the picker at the cursor and takes over what was pressed. Without a press the scale and
// the angle keep their values and are just shown again, while the direction is taken over in
// either case.
void TFrame10::kiten_r_hen() {
  RkoteiSun& s = host.PanelCanvas().SunPo;
  TFhanten1 picker(this);
  picker.SetRadioIndex(ComboBox3->currentIndex());
  picker.hyouzi = true;
  ShowPickerAtCursor(picker);
  // -100 means no pair was pressed, and real pairs hold 1 or -1. The angle below needs the exact
  // comparison with -100, because -90 is one of its choices.
  if (picker.keka_x >= -90) {
    s.b_x = picker.keka_x;
    s.b_y = picker.keka_y;
  }
  ShowPair(ComboBox4, s.b_x, s.b_y);
  if (picker.keka_kakudo != -100) s.H_kakudo = picker.keka_kakudo;
  CommitText(combobox2, FormatG(s.H_kakudo));
  // Set after the text, so the box keeps the full value even where the text is shorter.
  combobox2->Anser = s.H_kakudo;
  const int direction = picker.RadioIndex();
  ComboBox3->setCurrentIndex(direction);
  s.HeikoEncyoku = direction;
  ComboBox4->setFocus();
  ComboBox4->lineEdit()->selectAll();
}

// ---- Wheel and keys

bool TFrame10::ListDroppedDown() const {
  if (btn_ichi != 0) return true;  // the wheel steps the range mode on the range page only
  for (const QComboBox* b : std::initializer_list<const QComboBox*>{CombobBox1, combobox2, ComboBox3, ComboBox4, ComboBox5})
    if (b->view()->isVisible()) return true;
  return false;
}

void TFrame10::StepMode(int step) {
  const auto modes = Modes();
  for (int i = 0; i < 4; ++i) {
    if (!modes[i]->isChecked()) continue;
    // At either end the clamp gives the same button, so its range starts again: from the polygon,
    // a step of +1 stays at index 3.
    PressMode(modes[std::clamp(i + step, 0, 3)]);
    return;
  }
}

// Space depends on the canvas: during a range it steps the mode, during placing the direction, and
// with Shift the angle. True tells eventFilter that the key is used up.
bool TFrame10::ValueBoxKey(QWidget* box, int key, Qt::KeyboardModifiers mods) {
  TcadBox& c = host.PanelCanvas();
  if (key == Qt::Key_Space) {
    const bool placing = c.FButonType == dtCopyFree || c.FButonType == dtIdoFree;
    if (!placing) {
      const auto modes = Modes();
      int at = -1;
      for (int i = 0; i < 4; ++i)
        if (modes[i]->isChecked()) at = i;
      // Wraps around, unlike the wheel: the polygon at 3 is followed by the inside range at 0. If
      // no button of the order is checked, the first one is pressed.
      PressMode(modes[at < 0 ? 0 : (at + 1) % 4]);
    } else if (mods == Qt::ShiftModifier) {
      const double a = c.SunPo.H_kakudo;
      // Steps 0, 90, 180, 270 and back to 0; an angle in between, such as 45, goes to 0 first.
      const double next = a == 0 ? 90 : a == 90 ? 180 : a == 180 ? 270 : 0;
      CommitText(combobox2, ShortestText(next));
      c.SunPo.H_kakudo = next;
      combobox2->lineEdit()->selectAll();
    } else {
      StepDirection();
    }
    return true;
  }
  // The second argument is false for the distance box alone, whose arrow keys place the selection
  // through TypedPlacement.
  if (CanvasKey(key, box != CombobBox1)) {
    host.FocusCanvas();
    return true;
  }
  return false;
}

bool TFrame10::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease) {
    const auto* me = static_cast<QMouseEvent*>(event);
    const bool right = me->button() == Qt::RightButton;
    if (watched == SpeedButton5 && t == QEvent::MouseButtonPress) {
      AngleStepPress(right);
      // A right press is consumed; a left press goes on to the button, so that it shows as
      // pressed.
      return right;
    }
    // A right click opens the offset pair, and a left click the continuous-copy settings, the
    // latter for the copy only. The left release is passed on so that the button comes up again.
    if (watched == SpeedButton17 && t == QEvent::MouseButtonRelease) {
      if (right) {
        RkoteiSun& s = host.PanelCanvas().SunPo;
        TFofset2 form(host.PanelCanvas(), this);
        const QPoint P = QCursor::pos();
        form.move(P.x() - 170, P.y() - 20);
        form.keka_x = s.zuzure_x;
        form.keka_y = s.zuzure_y;
        dialogs().modal(form);
        // The dialog changes its pair only on OK.
        s.zuzure_x = form.keka_x;
        s.zuzure_y = form.keka_y;
        return true;
      }
      if (me->button() == Qt::LeftButton && Copying()) {
        const QPoint P = QCursor::pos();
        // The dialog gets references to the canvas values and to the saved pitch, so it changes
        // them itself and there is nothing to copy back here.
        TFset1 form(host.PanelCanvas().SunPo, settings().drawing.DividePitch, this);
        form.move(P.x() - 170, P.y() - 20);
        dialogs().modal(form);
      }
      return false;
    }
    if (watched == SpeedButton21 && t == QEvent::MouseButtonPress) {
      // The right button alone saves the selection as a shape file; any other press stocks the
      // copy buffer on the clipboard.
      if (right && me->buttons() == Qt::RightButton) SaveSelectionAsShape();
      else Clip_Copy(host.PanelCanvas());
      return right;
    }
    if (watched == SpeedButton28 && t == QEvent::MouseButtonRelease) {
      TextNumberButtonReleased(this, host.PanelCanvas(), right);
      return false;
    }
    if (right && t == QEvent::MouseButtonRelease) {
      for (const KindBox& k : KindBoxes())
        if (watched == k.box) {
          KeepOnlyKind(host.PanelCanvas().SunPo.SyoukyoTyp, KindBoxes(), k.box);
          return true;
        }
    }
  }
  if (t == QEvent::Enter) {
    // Moving the pointer over a value box gives it the keyboard, so a number can be typed without
    // a click.
    for (QWidget* w : std::initializer_list<QWidget*>{CombobBox1, combobox2, ComboBox4})
      if (watched == w && w->isEnabled()) w->setFocus();
  }
  if (t == QEvent::KeyPress) {
    const auto* ke = static_cast<QKeyEvent*>(event);
    // ComboBox5 is a plain list without the key signals of the value boxes, so its keys are sent
    // to the same handler from here.
    if (watched == ComboBox5 && ValueBoxKey(ComboBox5, ke->key(), ke->modifiers())) return true;
    const bool passes = watched == ComboBox3 || watched == CheckBox1 || watched == CheckBox2 ||
                        watched == CheckBox3 || watched == CheckBox4 || watched == CheckBox5;
    // The direction list and the check boxes give up just the canvas keys; their other keys, Space
    // among them unless CanvasKey claims it, go on to the base class.
    if (passes && CanvasKey(ke->key())) {
      host.FocusCanvas();
      return true;
    }
  }
  return CommandPanel::eventFilter(watched, event);
}

}  // namespace kelvo
