// TFrame28, the member panel "H": eight member modes (steel, RC, stair plan, timber, RC frame,
// hooks, steel connection, steel splice), the section forms, and the placing parameters of the
// member figures (angle, base point, offset, flip, layer mode).
#pragma once

#include "ui/panels/common/command_panel.h"

#include <array>
#include <optional>
#include <utility>

class QFrame;
class QLabel;
class QToolButton;

namespace kelvo {

class TComboBCalc;
class TComboCalc;
class TCombopiBox;

class TFrame28 : public CommandPanel {
  Q_OBJECT

 public:
  static constexpr int kModeEntry = 19;  // byte of the remembered modes
  // The modes as the byte keeps them.
  enum Mode : uint8_t { kSteel = 0, kRc = 1, kStair = 2, kTimber = 3, kFrame = 4, kHook = 5, kJoint = 6, kSplice = 7 };

  explicit TFrame28(PanelHost& host, QWidget* parent = nullptr);

  QString PanelKey() const override { return QStringLiteral("buzai_com"); }
  QList<QComboBox*> StoredBoxes() const override;
  bool CadMessage(int code) override;
  void kiten_r_hen() override;

  bool Hei_Encyoku = false;      // a picked line angle is taken parallel (true) or perpendicular
  bool zusentakugo_han = false;  // a figure was chosen: Space turns the angle

  // The mode buttons by mode number.
  std::array<QToolButton*, 8> ModeButtons{};
  QToolButton* SpeedButton1;   // "鉄"
  QToolButton* SpeedButton7;   // "RC"
  QToolButton* SpeedButton2;   // "階平"
  QToolButton* SpeedButton9;   // "木"
  QToolButton* SpeedButton11;  // "ﾗ-ﾒﾝ"
  QToolButton* SpeedButton18;  // "ﾌｯｸ"
  QToolButton* SpeedButton19;  // "仕口"
  QToolButton* SpeedButton20;  // "継手"
  QToolButton* SpeedButton3;   // "作成" of the section modes
  QToolButton* SpeedButton12;  // "作成" of the frame and connection modes
  QToolButton* SpeedButton21;  // "作成" of the splice mode
  QToolButton* SpeedButton5;   // "平行取得"
  QToolButton* SpeedButton4;   // "鉛直取得"
  QToolButton* SpeedButton6;   // "角度毎"
  TComboCalc* ComboCalc1;      // member angle of the section modes
  QToolButton* SpeedButton10;  // "度"
  QLabel* Label1;              // "角度" (never shown)
  QLabel* Label2;              // "基点"
  TCombopiBox* CombopiBox1;    // base point 0..8
  TComboBCalc* ComboBCalc1;    // offset pair
  QToolButton* SpeedButton22;  // "XYずれ"
  QToolButton* SpeedButton24;  // "反転"
  QToolButton* SpeedButton25;  // "ｽﾄｯｸ"
  QToolButton* SpeedButton26;  // "割"
  QToolButton* SpeedButton8;   // "枠測定"
  QToolButton* SpeedButton23;  // "測定"
  QToolButton* SpeedButton14;  // "角度取得"
  TComboCalc* ComboCalc2;      // member angle of the frame, connection and splice modes
  QToolButton* SpeedButton15;  // "度" of the frame row
  QToolButton* SpeedButton13;  // "ｽﾊﾟﾝ・成測定"
  QToolButton* SpeedButton16;  // "書込ﾚｲﾔ"
  QToolButton* SpeedButton17;  // "設定ﾚｲﾔ"

  // The visible row of layout 0..6 (0 steel, 1 frame, 2 RC, 3 timber, 4 connection, 5 splice,
  // 6 stair plan and hooks).
  void LayoutForMode(int layout);
  // Section "作成": the form of the mode that is down, then the placing state.
  void SpeedButton3Click();
  // "作成" of the connection mode (the connection dialog), of the frame mode (the frame form) and
  // of the splice mode (the splice form); after each the copy-buffer layer mode follows "書込ﾚｲﾔ".
  void SpeedButton12Click();
  void SpeedButton21Click();
  // "平行取得" (true) and "鉛直取得" (false).
  void TakeLineAngle(bool parallel);
  // "度" of a row: the angle + 90, wrapped once.
  void TurnAngle(TComboCalc* box);
  // "角度毎": the angle box's number added (left) or subtracted (right button).
  void StepAngle(bool add);
  void SpeedButton24Click();  // "反転"
  void CombopiBox1Change();   // base point changed
  void CombopiBox1QubuClick();  // right button on the base point box: the picker
  void Measure();             // the measuring buttons

 protected:
  void SetUpState() override;
  void ShowValues() override;
  void PressStoredMode() override;
  QWidget* FirstBox() const override { return nullptr; }
  WheelStep WheelRule() const override { return WheelStep::Threshold3; }
  void StepMode(int step) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void ModeClick(uint8_t mode);
  void SetAngleControls(bool on);
  void SetBasePointControls(bool on);
  void FocusIfVisible(QWidget* w);
  void StoreOffset();
  void ShowAngleText(TComboCalc* box, double a);
  void CycleAngle(TComboCalc* box);
  void RunBasePointPicker();
  void TimberMeasured();
  // The frame form, with a measured width and height (real mm) in its span and depth boxes; then
  // the layer mode from "書込ﾚｲﾔ".
  void OpenFrameForm(const std::optional<std::pair<double, double>>& measured);
  bool OpenSectionForm(uint8_t mode);
  void FormClosed();
  QPoint FormPosition() const;

  QList<QWidget*> rowControls_;
  std::array<QFrame*, 3> bevels_{};  // Bevel3, Bevel4, Bevel5
};

}  // namespace kelvo
