// TFrame25, the panel of regular polygons: inside or around a circle from a centre and an end
// point, of a given size at one click (typed or measured), the two-side construction and the
// coordinate table form "入力".
#pragma once

#include "ui/panels/common/command_panel.h"

class QLabel;
class QToolButton;

namespace kelvo {

class TComboBCalc;
class TComboCalc;
class TZahyoinp;

class TFrame25 : public CommandPanel {
  Q_OBJECT

 public:
  static constexpr int kModeEntry = 8;  // byte of the remembered modes
  // The modes as the byte keeps them.
  enum Mode : uint8_t { kInside = 0, kAround = 1, kSized = 2, kCoordinates = 3, kTwoSides = 4 };

  explicit TFrame25(PanelHost& host, QWidget* parent = nullptr);

  QString PanelKey() const override { return QStringLiteral("takakukei_com"); }
  QList<QComboBox*> StoredBoxes() const override;
  bool CadMessage(int code) override;

  // "入力": the coordinate form, preset with the choices of its last OK, shown modally.
  void OpenCoordinateForm();

  bool Hei_Encyoku = false;  // the last angle was taken parallel (true) or perpendicular
  // The coordinate form's choices at its last OK: marks, unit, radius (0 not set), output, swap.
  int32_t tanbusyori = 0;
  int32_t tani = 0;
  double enkei = 0;
  uint8_t zu_keka = 0;
  bool xy_hanten = false;

  QToolButton* SpeedButton1;   // "内接"
  QToolButton* SpeedButton7;   // "外接"
  QToolButton* SpeedButton2;   // "寸法"
  QToolButton* SpeedButton12;  // "2辺"
  QToolButton* SpeedButton8;   // "座標"
  QToolButton* SpeedButton9;   // "固定"
  QToolButton* SpeedButton10;  // "自由"
  QToolButton* SpeedButton5;   // "半径"
  QToolButton* SpeedButton6;   // "辺"
  QToolButton* SpeedButton3;   // "平行取得"
  QToolButton* SpeedButton4;   // "鉛直取得"
  QToolButton* SpeedButton17;  // "度"
  QToolButton* SpeedButton16;  // "測定"
  QToolButton* SpeedButton11;  // "入力"
  QToolButton* SpeedButton13;  // "距離"
  QToolButton* SpeedButton14;  // "角度"
  QToolButton* SpeedButton15;  // "寸勾配"
  QToolButton* SpeedButton18;  // "垂線"
  QToolButton* SpeedButton19;  // "①線非表示"
  QLabel* Label1;              // "角数"
  QLabel* Label2;              // "傾き"
  QLabel* Label3;              // "寸法" (the size box's label)
  QLabel* Label4;              // "１点目,２点目からの"
  TComboCalc* ComboCalc1;      // corner count
  TComboCalc* ComboCalc2;      // tilt
  TComboCalc* ComboCalc3;      // size
  TComboBCalc* ComboBCalc1;    // two-side pair

 protected:
  void SetUpState() override;
  void ShowValues() override;
  void PressStoredMode() override;
  QWidget* FirstBox() const override;
  void StepMode(int step) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void ShowModeControls(uint8_t mode);
  void FreeModeClick(uint8_t mode);
  void SizedClick();
  void TwoSidesClick();
  void CoordinatesClick();
  void FixedClick(bool free);
  void TakeAngle(bool parallel);
  void TurnTilt();
  void Measure();
  void TwoSideKind(uint8_t kind);
  void ApplyCorners();
  void ApplyPair();
  void ShowTilt(double a);
};

}  // namespace kelvo
