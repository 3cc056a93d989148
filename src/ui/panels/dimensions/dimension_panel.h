// TFrame14, the dimension panel: linear dimensions along an angle (parallel and vertical),
// dimensions of the lines in a range, a value between two points, angle, arc-length, diameter
// and radius dimensions, individual and range-wise re-valuing, and batch dimensions; with the
// number-format toggles, the spacings, the batch options and the reversal list Tsunpoi1.
#pragma once

#include "canvas/cad_box.h"
#include "ui/controls/pointer_leave.h"
#include "ui/panels/common/command_panel.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QToolButton;

namespace kelvo {

class TComboCalc;

class TFrame14 : public CommandPanel {
  Q_OBJECT

 public:
  // Its mode is kept in byte 3 of the panel mode memory: 0 parallel, 1 vertical, 2 lines in
  // range, 3 value between two points, 4 angle, 5 arc length, 6 diameter, 7 radius,
  // 8 individual value change, 9 batch dimensions, 10 range value change.
  explicit TFrame14(PanelHost& host, QWidget* parent = nullptr);

  QString PanelKey() const override { return QStringLiteral("sunpo_com"); }
  QList<QComboBox*> StoredBoxes() const override;
  bool CadMessage(int code) override;
  // The canvas's right click: the reversal list at the cursor.
  void sen_hanten() override;

  // Presses mode 0..10: its button down, then its handler.
  void PressMode(int mode);
  // The handler of mode 0..10.
  void ModeClick(int mode);
  // The mode whose button is down, -1 none.
  int Mode() const;
  // The angle box: Enter, a text change, a chosen item, a right click.
  void AngleEnter();
  void AngleChange();
  void AngleChosen();
  void AngleRightClick();
  // "設定": the settings dialog, then its values re-applied to the panel.
  void OpenSettings();
  // The batch boxes' values copied to the batch options (a click or a key release).
  void StoreBatchBoxes();
  // "確定" ("範囲を確定する") and "確定" ("範囲を修正する").
  void SpeedButton22Click();
  void SpeedButton35Click();
  // The toggles whose effect reaches beyond their own field.
  void SpeedButton17Click();  // "累寸"
  void SpeedButton30Click();  // "--線" / "●点"
  void SpeedButton31Click();  // "全長+"

  std::array<QToolButton*, 11> ModeButtons{};  // by mode number
  QToolButton* SpeedButton7;   // "設定" (modes 0 and 1)
  QToolButton* SpeedButton12;  // "設定" (modes 2..8 and 10)
  QToolButton* SpeedButton28;  // "設定" (mode 9)
  QToolButton* SpeedButton17;  // "累寸"
  QToolButton* SpeedButton18;  // "引伸"
  QToolButton* SpeedButton3;   // "平行取得"
  QToolButton* SpeedButton8;   // "鉛直取得"
  QLabel* Label1;              // "角度"
  TComboCalc* ComboCalc1;      // dimension line angle
  QLabel* Label2;              // "No"
  QComboBox* ComboBox3;        // "寸法文字NO"
  QLabel* Label3;              // "間隔①"
  TComboCalc* ComboCalc3;      // spacing ①
  QLabel* Label4;              // "②"
  TComboCalc* ComboCalc2;      // spacing ②
  QCheckBox* CheckBox1;        // "仮寸法"
  QToolButton* SpeedButton26;  // hand-over to the grid-line marks
  QLabel* Label5;              // "値NO"
  QComboBox* ComboBox1;        // "値のサイズNO"
  QComboBox* ComboBox2;        // "値のみ" / "値、寸法線"
  QToolButton* SpeedButton35;  // "確定": re-value the range
  QToolButton* SpeedButton36;  // "値反転" (modes 2 and 10)
  QToolButton* SpeedButton19;  // ","
  QToolButton* SpeedButton20;  // ".0"
  QToolButton* SpeedButton27;  // "No取得"
  QToolButton* SpeedButton22;  // "確定": fix the batch range
  QToolButton* SpeedButton23;  // "対象線"
  QToolButton* SpeedButton24;  // "値反転" (mode 9)
  QToolButton* SpeedButton25;  // "再選択"
  QToolButton* SpeedButton29;  // "基点1" / "基点2"
  QToolButton* SpeedButton30;  // "--線" / "●点"
  QToolButton* SpeedButton31;  // "全長+"
  QToolButton* SpeedButton32;  // "線反転"
  QLabel* Label6;              // "基点空"
  TComboCalc* ComboCalc4;      // offset from the base point
  QLabel* Label7;              // "引出長"
  TComboCalc* ComboCalc5;      // extension-line length
  TComboCalc* ComboCalc6;      // extension-line length of the overall dimension
  QToolButton* SpeedButton34;  // "→↑" / "←↓"

  bool Hei_Encyoku = true;  // the running angle read came from "平行取得" (else "鉛直取得")

 protected:
  void SetUpState() override;
  void ShowValues() override;
  void PressStoredMode() override;
  QWidget* FirstBox() const override;
  WheelStep WheelRule() const override { return WheelStep::Threshold3; }
  bool ListDroppedDown() const override;
  void StepMode(int step) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void ShowModeControls(int mode);
  void ShowAngle(double a);
  void StyleChosen(QComboBox* chosen, bool restyle);
  void ApplyRuisun();
  void SyncToggles();

  TcadBox& box_;
  uint8_t& modeMemory_;
  QList<QWidget*> linear_, value_, batch_;
};

// Tsunpoi1, the reversal list at the cursor: "文字反転", "線反転", "全長+"; closes as soon as
// the pointer leaves it.
class Tsunpoi1 : public PointerLeaveDialog {
  Q_OBJECT

 public:
  explicit Tsunpoi1(QWidget* parent = nullptr);
  QListWidget* CheckListBox1;
  bool Checked(int row) const;
  void SetChecked(int row, bool on);

 protected:
  void PointerLeft() override { accept(); }
};

}  // namespace kelvo
