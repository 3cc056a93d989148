// The move and copy panel: a range selection with its filters and hand-overs (page 0), the base
// point (page 2) and the placing of the selection with rotation, scale, mirror, direction, typed
// and repeated displacements and destination (page 1).
#pragma once

#include "canvas/canvas_types.h"
#include "ui/panels/common/command_panel.h"
#include "ui/panels/text/text_number_dialog.h"

#include <QStringList>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QToolButton;

namespace kelvo {

class TComboBCalc;
class TComboCalc;

class TFrame10 : public CommandPanel {
  Q_OBJECT

 public:
  explicit TFrame10(PanelHost& host, QWidget* parent = nullptr);
  int heightForWidth(int width) const override;

  uint8_t btn_ichi = 0;              // page shown: 0 range, 1 placing, 2 base point
  bool Sen_Heikou_Han = false;       // the next angle read belongs to "X軸平行"
  double Sen_Heikou_Kakudo = 0;      // rotation of the last "X軸平行", added to later angle reads
  uint8_t _count = 0;                // step of the scale box's right-click cycle

  QCheckBox* Checkcopy = nullptr;    // "複写": copy (ticked) or move; set by the opening action

  // ---- Page 0: range selection
  QToolButton* SpeedButton22 = nullptr;  // "前範": previous range
  QToolButton* SpeedButton1 = nullptr;   // "範囲内"
  QToolButton* SpeedButton7 = nullptr;   // "範囲外"
  QToolButton* SpeedButton20 = nullptr;  // "ﾊﾟﾗﾒﾄﾘｯｸ" (move only)
  QToolButton* SpeedButton3 = nullptr;   // "切出し" (copy only)
  QToolButton* SpeedButton15 = nullptr;  // "多角形"
  QToolButton* SpeedButton16 = nullptr;  // "BK": removes the last polygon vertex
  QToolButton* SpeedButton4 = nullptr;   // "範囲確定": confirms the range
  QToolButton* SpeedButton28 = nullptr;  // "文字個別": text-number selection
  QToolButton* SpeedButton26 = nullptr;  // "線個別": line colour and type filter
  // Kind filters "／", "・", "〇", "abc".
  QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr;
  QToolButton* SpeedButton2 = nullptr;   // "全選択"
  QToolButton* SpeedButton13 = nullptr;  // "全取消"
  QToolButton* SpeedButton14 = nullptr;  // "部分": partial range
  QToolButton* SpeedButton32 = nullptr;  // "文編集": batch text edit
  QToolButton* SpeedButton33 = nullptr;  // "消去": hand-over to the erase panel
  QToolButton* SpeedButton34 = nullptr;  // hand-over to text rotation
  QToolButton* SpeedButton35 = nullptr;  // "文入替": hand-over to text swap and edit
  QToolButton* SpeedButton36 = nullptr;  // hand-over to range calculation
  QToolButton* SpeedButton37 = nullptr;  // "ﾚｲﾔ": selection to the write layer
  QToolButton* SpeedButton38 = nullptr;  // "ｸﾞﾙ-ﾌﾟ": selection to the write group

  // ---- Page 1: placing
  QToolButton* SpeedButton9 = nullptr;   // "再選択": back to range selection
  QToolButton* SpeedButton6 = nullptr;   // "反転": mirror about a line
  QToolButton* SpeedButton18 = nullptr;  // "基点変更": new base point
  QToolButton* SpeedButton10 = nullptr;  // "X軸平行": rotate a picked line parallel to X
  QToolButton* SpeedButton19 = nullptr;  // "角取得": rotation read from a line
  QComboBox* ComboBox3 = nullptr;        // direction: "自由", "X", "Y"
  QLabel* Label6 = nullptr;              // "XY"
  TComboBCalc* CombobBox1 = nullptr;     // typed displacement
  QToolButton* SpeedButton8 = nullptr;   // "連続": repeat the last displacement
  QToolButton* SpeedButton5 = nullptr;   // "角度毎": angle stepped by the angle box
  TComboCalc* combobox2 = nullptr;       // rotation angle
  QToolButton* SpeedButton12 = nullptr;  // "度": angle + 90
  QToolButton* SpeedButton11 = nullptr;  // "∠": three-point angle
  QToolButton* SpeedButton17 = nullptr;  // "割": continuous-copy settings; right button: offset
  QToolButton* SpeedButton27 = nullptr;  // "倍率": scale presets
  TComboBCalc* ComboBox4 = nullptr;      // scale pair
  QToolButton* SpeedButton29 = nullptr;  // turns the copy buffer's texts upright
  QToolButton* SpeedButton21 = nullptr;  // "ｽﾄｯｸ": copy buffer to the clipboard
  QToolButton* SpeedButton23 = nullptr;  // "書ﾚｲﾔ"
  QToolButton* SpeedButton24 = nullptr;  // "書ｸﾞﾙﾌﾟ"
  QToolButton* SpeedButton25 = nullptr;  // "元属性"
  QComboBox* ComboBox5 = nullptr;        // lines under copies: "----", "裏消", "ﾊｯﾁ" (copy only)
  QToolButton* SpeedButton31 = nullptr;  // "MC": move and copy swapped while placing
  QCheckBox* CheckBox5 = nullptr;        // "Pen色種"
  QMenu* PopupMenu10 = nullptr;          // scale presets

  // ---- Page 2: base point
  QLabel* Label2 = nullptr;  // "基準点を指示してください"


  QString PanelKey() const override { return QStringLiteral("fukusya_com"); }
  QList<QComboBox*> StoredBoxes() const override;
  bool CadMessage(int code) override;
  void kiten_r_hen() override;

  bool Copying() const;  // "複写" ticked

  // Range buttons.
  void SpeedButton1Click();
  void SpeedButton7Click();
  void SpeedButton20Click();
  void SpeedButton3Click();
  void SpeedButton15Click();
  void SpeedButton4Click();   // "範囲確定"
  void SpeedButton9Click();   // "再選択"
  // "ｽﾄｯｸ" pressed with the right button alone: the save dialog, the selection written as a shape
  // file at the base point, the range ended and "再選択".
  void SaveSelectionAsShape();
  void SpeedButton22Click();  // "前範"
  // Placing.
  void TypedPlacement();      // the distance box's Enter or arrow
  void SpeedButton12Click();  // "度"
  void N1001Click(int tag);   // a scale preset, its factor as tag / 100
  // Hand-overs and in-place changes.
  void SpeedButton32Click();  // "文編集"
  void MoveToWrite(bool layer);  // "ﾚｲﾔ" (true) or "ｸﾞﾙ-ﾌﾟ"

 protected:
  void SetUpState() override;
  void ShowValues() override;
  void PressStoredMode() override;
  QWidget* FirstBox() const override;
  WheelStep WheelRule() const override { return WheelStep::Threshold3; }
  bool ListDroppedDown() const override;
  void StepMode(int step) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowPage(uint8_t page);
  // The range mode buttons in step order: 範囲内, 範囲外, 切出し or ﾊﾟﾗﾒﾄﾘｯｸ, 多角形.
  std::array<QToolButton*, 4> Modes() const;
  std::array<QWidget*, 3> pages_{};  // shown one at a time
  mutable int measuredWidth_ = -1, measuredHeight_ = 0;  // the last heightForWidth
  void PressMode(QToolButton* b);
  // A range button: the remembered mode written, the canvas operation cancelled (unless a
  // handed-over selection is kept), "範囲確定" disabled, `state` set, the range page shown when
  // `page0`, "部分" enabled (1), disabled (0) or left (-1), "MC" as `mc`, "BK" disabled.
  void RangeStart(uint8_t mode, Sbuttontype state, int partial, bool mc, bool page0);
  Sbuttontype PressedRangeState() const;
  Sbuttontype PlacingState() const;
  void BackToRange();
  void FocusDistance();
  // The kind boxes with their members: "／" SakSen, "・" SakTen, "〇" SakEn, "abc" SakMozi.
  std::array<KindBox, 4> KindBoxes() const;
  // Space, Shift+Space and the canvas keys in the value boxes; true when the key was used.
  bool ValueBoxKey(QWidget* box, int key, Qt::KeyboardModifiers mods);
  void StepDirection();
  void ShowPair(TComboBCalc* box, double x, double y);
  // The distance box shows the displacement a pointer placement left, rounded for reading; the
  // canvas keeps the exact one.
  void ShowDisplacement(double x, double y);
  // Whether the distance box still shows that displacement: the placement is made already, at
  // the exact displacement, which a list choice keeps and "連続" steps by.
  bool ShowsLastDisplacement() const;
  void StoreScale();
  void ScaleRightClick();
  void AngleStepPress(bool right);  // "角度毎"
  void HandOver(int action, bool textsOnly);
  void WriteDestination();  // KakikomiLay from the destination buttons

  uint8_t& ModeEntry() const;
};

}  // namespace kelvo
