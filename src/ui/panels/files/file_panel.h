// The file and stock-data panel "ﾌｧｲﾙ": opening and saving drawings, clipboard text read as a
// ruled table or drawing commands, and the clipboard stock placed with a scale pair, an angle,
// a target layer and the hidden-line option.
#pragma once

#include "ui/panels/common/command_panel.h"

class QComboBox;
class QMenu;
class QToolButton;

namespace kelvo {

class TComboBCalc;
class TComboCalc;

class TFrame16 : public CommandPanel {
  Q_OBJECT

 public:
  explicit TFrame16(PanelHost& host, QWidget* parent = nullptr);

  uint8_t _count = 0;  // step of the scale box's right-click sign cycle

  QToolButton* SpeedButton1 = nullptr;   // open a drawing
  QToolButton* SpeedButton2 = nullptr;   // save as
  QToolButton* SpeedButton16 = nullptr;  // "ﾌｧｲﾙ変換": batch conversion
  QToolButton* SpeedButton10 = nullptr;  // "ｸﾘｯﾌﾟ読込"
  QToolButton* SpeedButton11 = nullptr;  // "▼": table settings
  QToolButton* SpeedButton12 = nullptr;  // "▼": stock read settings
  QToolButton* SpeedButton3 = nullptr;   // "ｽﾄｯｸﾃﾞ-ﾀ読込"
  QToolButton* SpeedButton4 = nullptr;   // "角度取得": angle from a drawn line
  QToolButton* SpeedButton5 = nullptr;   // "書込ﾚｲﾔ"
  QToolButton* SpeedButton6 = nullptr;   // "元ﾚｲﾔ"
  QToolButton* SpeedButton7 = nullptr;   // "元ｸﾞﾙ-ﾌﾟ" (not shown)
  QToolButton* SpeedButton8 = nullptr;   // "角度毎"
  QToolButton* SpeedButton9 = nullptr;   // "度": a quarter turn
  QToolButton* SpeedButton13 = nullptr;  // "割": continuous copy; right button: offset
  QToolButton* SpeedButton14 = nullptr;  // "倍率": the scale menu
  QToolButton* SpeedButton15 = nullptr;  // texts of the copy buffer upright
  TComboCalc* ComboCalc1 = nullptr;      // placing angle
  TComboBCalc* ComboBCalc1 = nullptr;    // scale pair
  QComboBox* ComboBox1 = nullptr;        // hidden lines: "----", "裏消", "ﾊｯﾁ"
  QMenu* PopupMenu10 = nullptr;          // scale presets

  QString PanelKey() const override { return QStringLiteral("fairu_com"); }
  QList<QComboBox*> StoredBoxes() const override;
  bool CadMessage(int code) override;
  void kiten_r_hen() override;

  void SpeedButton3Click();   // the clipboard stock read for placing
  void SpeedButton9Click();   // "度"
  void SpeedButton10Click();  // "ｸﾘｯﾌﾟ読込"
  void SpeedButton11Click();  // table settings
  void SpeedButton12Click();  // stock read settings
  void N1001Click(int tag);   // a scale preset, its factor as tag / 100
  void ScaleRightClick();     // the sign cycle
  void AngleRightClick();     // the angle negated
  // "角度毎" pressed with `buttons` held (and `mods`).
  void AngleStepPress(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
  // Space in either box: the angle box's number in quarter turns (0, 90, 180, 270, else 0).
  void QuarterTurn();
  void ContinuousCopySettings();  // "割": TFset1
  void OffsetSettings();          // "割" right button: TFofset2

 protected:
  void SetUpState() override;
  void ShowValues() override;
  void PressStoredMode() override;
  QWidget* FirstBox() const override;
  // No modes: the wheel is left to the focused control.
  bool ListDroppedDown() const override { return true; }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowScale(double x, double y);  // the box's text "%g,%g", then Atai_Set
  void BoxKey(int key);                // Space turns the angle; the canvas keys focus the canvas
  void WriteDestination();
};

}  // namespace kelvo
