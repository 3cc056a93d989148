// The hatch panel "ﾊｯﾁ" (TFrame20): the boundary picked point by point, by two corners or from a
// range, the hatch kind, angle, spacing and thickness, and the hatch computation.
#pragma once

#include "ui/panels/common/command_panel.h"

class QLabel;
class QToolButton;

namespace kelvo {

class THchiBox;
class TComboCalc;

class TFrame20 : public CommandPanel {
  Q_OBJECT

 public:
  explicit TFrame20(PanelHost& host, QWidget* parent = nullptr);

  static constexpr int kModeEntry = 5;  // the panel's byte: 0 point, 1 range, 2 two-point
  enum Mode : uint8_t { kPoint = 0, kRange = 1, kTwoPoint = 2 };

  int32_t kaisu = 0;     // boundary notifications in the point mode since the mode started
  bool Hatch_ok = true;  // a hatch may be computed: one computation per set of picks

  QToolButton* SpeedButton8 = nullptr;   // "点読取"
  QToolButton* SpeedButton10 = nullptr;  // "2点間"
  QToolButton* SpeedButton5 = nullptr;   // "範囲"
  QToolButton* SpeedButton6 = nullptr;   // "実行"
  QToolButton* SpeedButton2 = nullptr;   // "確定"
  QToolButton* SpeedButton1 = nullptr;   // "再選択"
  QToolButton* SpeedButton11 = nullptr;  // "基点"
  QToolButton* SpeedButton9 = nullptr;   // "BK"
  QToolButton* SpeedButton7 = nullptr;   // "角度取得"
  QToolButton* SpeedButton4 = nullptr;   // "図寸" / "実寸"
  QToolButton* SpeedButton3 = nullptr;   // "個別指定"
  QLabel* Label1 = nullptr;              // "角度"
  QLabel* Label2 = nullptr;              // "間隔" or the Y spacing
  QLabel* Label3 = nullptr;              // "厚み" or the X spacing
  THchiBox* ComboBox1 = nullptr;         // the hatch kind 0..4
  TComboCalc* ComboCalc1 = nullptr;      // angle
  TComboCalc* ComboCalc2 = nullptr;      // spacing
  TComboCalc* ComboCalc3 = nullptr;      // thickness or X spacing

  QString PanelKey() const override { return QStringLiteral("hatch_com"); }
  QList<QComboBox*> StoredBoxes() const override;
  bool CadMessage(int code) override;

  void ModeClick(uint8_t mode);
  void Keisan();              // "実行", "確定" and the commit notification: computes the hatch once
  void SpeedButton1Click();   // "再選択"
  void SpeedButton3Click();   // "個別指定"
  void SpeedButton4Click();   // "図寸" / "実寸"
  void SpeedButton7Click();   // "角度取得"
  void ComboBox1Change();
  void AngleContext();        // right click on the angle box: the angle turned over
  // The labels of the spacing boxes by the kind; `wide` gives the full-width "Ｙ" and "Ｘ".
  void LabelByKind(bool wide);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void SetUpState() override;
  void ShowValues() override;
  void PressStoredMode() override;
  QWidget* FirstBox() const override;
  bool ListDroppedDown() const override;
  void StepMode(int step) override { StepModeOrder(step, WheelEnd::ClickAgain); }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  uint8_t DownMode() const;
};

}  // namespace kelvo
