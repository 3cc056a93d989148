// The chamfer panel "面取" (TFrame21): the six chamfer kinds, the chamfer size with its quick
// factors and the two legs of the L chamfer, for the canvas's two-line chamfer pick.
#pragma once

#include "ui/panels/common/command_panel.h"

class QLabel;
class QToolButton;

namespace kelvo {

class TComboBCalc;
class TComboCalc;

class TFrame21 : public CommandPanel {
  Q_OBJECT

 public:
  explicit TFrame21(PanelHost& host, QWidget* parent = nullptr);

  static constexpr int kModeEntry = 7;  // the panel's byte of the remembered modes: the kind 0..5

  // Kind buttons, in the strip's order.
  QToolButton* SpeedButton1 = nullptr;   // "辺": kind 0
  QToolButton* SpeedButton2 = nullptr;   // "面": kind 1
  QToolButton* SpeedButton3 = nullptr;   // "円" convex by the side: kind 2
  QToolButton* SpeedButton10 = nullptr;  // "円" convex by the radius: kind 5
  QToolButton* SpeedButton4 = nullptr;   // "円" concave by the side: kind 3
  QToolButton* SpeedButton5 = nullptr;   // "Ｌ": kind 4
  // Size row: label, size box, "ｸﾘｱ", "1/2", "1/3", "1/4".
  QLabel* Label1 = nullptr;
  TComboCalc* ComboCalc1 = nullptr;
  QToolButton* SpeedButton9 = nullptr;
  QToolButton* SpeedButton6 = nullptr;
  QToolButton* SpeedButton7 = nullptr;
  QToolButton* SpeedButton8 = nullptr;
  // Leg row of the L kind: label and the B,D pair box.
  QLabel* Label2 = nullptr;
  TComboBCalc* ComboBCalc2 = nullptr;

  QString PanelKey() const override { return QStringLiteral("mentori_com"); }
  QList<QComboBox*> StoredBoxes() const override;
  bool CadMessage(int code) override;

  // A kind button's click: kinds 0..3 and 5 with the size row, 4 with the leg row.
  void KindClick(uint8_t kind);
  // The size box's number into the canvas's chamfer size.
  void ComboCalc1Click();
  // The pair box's numbers into the L legs.
  void ComboBCalc2Click();
  // A factor button released with `button`: the size box's number times the button's factor.
  void FactorRelease(QToolButton* b, Qt::MouseButton button);

 protected:
  void PressStoredMode() override;
  QWidget* FirstBox() const override;
  void StepMode(int step) override { StepModeOrder(step, WheelEnd::ClickAgain); }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QToolButton* KindButton(uint8_t kind) const;
  void ShowRows(bool legs);
};

}  // namespace kelvo
