// TFrame34, the line-symbol panel "記変": the scale and angle of the current line symbol and the
// picker "線記号変形を開く". The line-symbol transform itself is not available: after the picker
// the panel says so and starts no canvas command.
#pragma once

#include "ui/panels/common/command_panel.h"

class QComboBox;
class QLabel;
class QToolButton;

namespace kelvo {

class TComboBCalc;
class TComboCalc;

class TFrame34 : public CommandPanel {
  Q_OBJECT

 public:
  explicit TFrame34(PanelHost& host, QWidget* parent = nullptr);

  // "線記号を開く": the picker over the canvas, then the message that the transform is missing.
  void SpeedButton1Click();
  // The scale box's value taken (a click or Enter).
  void ComboBCalc1Apply();
  // The scale box's right click: the x factor negated.
  void ComboBCalc1ContextPopup();
  // The angle box's value taken by a click (true, marks a change) or Enter (false).
  void ComboCalc1Apply(bool click);
  // The angle box's right click: the angle negated.
  void ComboCalc1ContextPopup();
  // "度": the angle turned by 90 degrees, wrapped once.
  void SpeedButton2Click();
  // The folder the picker lists when the window keeps none.
  QString pickerFolder;

  QToolButton* SpeedButton1;  // "線記号を開く"
  QToolButton* SpeedButton3;  // "ｸﾘｱ"
  QLabel* Label1;             // "倍率"
  TComboBCalc* ComboBCalc1;   // scale x,y
  QLabel* Label2;             // "角度"
  TComboCalc* ComboCalc1;     // angle
  QToolButton* SpeedButton2;  // "度"
  QLabel* Label3;             // placed, no behaviour
  QComboBox* ComboBox1;       // placed, no behaviour

 protected:
  void SetUpState() override;
  void ShowValues() override;
  QWidget* FirstBox() const override;
};

}  // namespace kelvo
