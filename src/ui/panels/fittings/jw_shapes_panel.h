// TFrame19, the panel "JW図": Jw_cad shapes (".jws", ".jwk") chosen in the JW shape picker and
// placed from the copy buffer, turned, scaled, mirrored, on the write layer or their own, with
// the lines behind them cut or hatched. The fittings mode "JW建具" is offered but not yet built.
#pragma once

#include "ui/panels/command_panel.h"

class QComboBox;
class QMenu;
class QToolButton;

namespace kelvo {

class TComboBCalc;
class TComboCalc;

class TFrame19 : public CommandPanel {
  Q_OBJECT

 public:
  static constexpr int kModeEntry = 6;  // byte of the remembered modes: 0 shapes, 1 fittings

  explicit TFrame19(PanelHost& host, QWidget* parent = nullptr);

  QString PanelKey() const override { return QStringLiteral("jwzukei_com"); }
  QList<QComboBox*> StoredBoxes() const override;
  bool CadMessage(int code) override;
  void kiten_r_hen2() override;

  // "JW図形": the shape mode.
  void SpeedButton9Click();
  // "選択": the JW shape picker, then the chosen file into the copy buffer.
  void SpeedButton1Click();
  // Loads a shape file into the copy buffer and starts placing it; false (with a message, the
  // buffer empty and the canvas in dtNo) when it cannot be read.
  bool LoadShape(const QString& fileName);
  // "度": the angle turned by 90 degrees, wrapped once.
  void SpeedButton18Click();
  // "角度毎" pressed with the left (true) or right button: the angle grows or shrinks by the
  // angle box's number.
  void SpeedButton2MouseDown(bool left);
  // The scale box's right click: the mirror cycle.
  void ComboBCalc1ContextPopup();
  // A scale preset of "倍率" in hundredths.
  void N1001Click(int tag);
  // Space in a box of the shape row.
  void SpaceKey();

  uint8_t _count = 0;              // step of the mirror cycle
  bool zusentakugo_han = false;    // a shape was chosen since the last mode switch
  QString pickerFolder;            // the picker's folder when the window keeps none

  QToolButton* SpeedButton9;   // "JW図形"
  QToolButton* SpeedButton3;   // "JW建具" (not yet built: disabled)
  QToolButton* SpeedButton1;   // "選択"
  QToolButton* SpeedButton4;   // "角度取得"
  QToolButton* SpeedButton2;   // "角度毎"
  TComboCalc* ComboCalc1;      // angle
  QToolButton* SpeedButton18;  // "度"
  QToolButton* SpeedButton20;  // "割"
  QToolButton* SpeedButton21;  // "倍率"
  TComboBCalc* ComboBCalc1;    // scale pair
  QToolButton* SpeedButton22;  // texts of a mirrored shape upright or not
  QToolButton* SpeedButton5;   // "書込ﾚｲﾔ"
  QToolButton* SpeedButton6;   // "元ﾚｲﾔ"
  QComboBox* ComboBox3;        // "----", "裏消", "ﾊｯﾁ"
  QToolButton* SpeedButton19;  // "ｽﾄｯｸ"
  QMenu* PopupMenu10;          // the scale presets
  // The fittings mode's boxes, kept (hidden) so that their stored lists survive.
  TComboBCalc* ComboBCalc2;
  TComboCalc* ComboCalc2;
  TComboCalc* ComboCalc3;
  TComboCalc* ComboCalc4;
  TComboCalc* ComboCalc5;
  TComboCalc* ComboCalc6;
  TComboCalc* ComboCalc7;

 protected:
  void SetUpState() override;
  void PressStoredMode() override;
  QWidget* FirstBox() const override;
  WheelStep WheelRule() const override { return WheelStep::Threshold3; }
  bool ListDroppedDown() const override;
  void StepMode(int step) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void ApplyScaleBox();
  void KeepBackLineMode();
};

}  // namespace kelvo
