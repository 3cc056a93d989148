// TFrame23, the panel "図形": the program's own shapes. Mode 0 ("Qz図形") places a ".skt",
// ".sk2" or ".sk3" shape chosen in the native picker; mode 1 ("作成") saves a selection with a
// base point as a ".sk3" shape; mode 2 ("変形図形") places a parametric shape chosen in its picker
// and mode 3 ("作成") writes a selection as a ".pz1" script or onto the clipboard.
#pragma once

#include "ui/panels/common/command_panel.h"
#include "ui/panels/shapes/shape_row.h"

#include <array>
#include <memory>

class QComboBox;
class QMenu;
class QToolButton;

namespace kelvo {

class ParametricPlacement;
class TComboBCalc;
class TComboCalc;

class TFrame23 : public ShapeRowPanel {
  Q_OBJECT

 public:
  static constexpr int kModeEntry = 10;  // byte of the remembered modes: ShapePanelMode
  static constexpr int kModes = 4;
  // How the panel was opened (PanelHost::ShapePanelEntry): its action "図形" (the remembered
  // mode), "Qz図" (mode 0 and the picker at once) or "変形" (mode 2 and its picker).
  enum Entry : uint8_t { kEntryRemembered = 0, kEntryNative = 1, kEntryParametric = 2 };
  explicit TFrame23(PanelHost& host, QWidget* parent = nullptr);
  ~TFrame23() override;

  QString PanelKey() const override { return QStringLiteral("qzzukei_com"); }
  // The scale box's list, then the angle box's.
  QList<QComboBox*> StoredBoxes() const override;
  bool CadMessage(int code) override;
  void kiten_r_hen() override;

  // The mode buttons: "Qz図形" (0), "作成" (1), "変形図形" (2), "作成" (3).
  void SpeedButton2Click();
  void SpeedButton1Click();
  void SpeedButton12Click();
  void SpeedButton13Click();
  // A right-button press on "Qz図形" or "変形図形": the mode, then "選択".
  void ModeButtonRightPress(QToolButton* b);
  // "選択": in mode 0 the native picker and the chosen shape hung at the cursor; in mode 2 the
  // parametric picker and the chosen script's placement.
  void SpeedButton9Click();
  // Loads a native shape file into the copy buffer at the pair for `zukei_scale` (the picker's
  // result) and starts placing it; false (with a message, the buffer empty, no placing) when the
  // file cannot be used.
  bool PlaceNativeShape(const QString& fileName, double zukei_scale);
  // "確定": the selection is fixed, the base point is asked for.
  void SpeedButton10Click();
  // "基点変更": the base point is asked for again.
  void SpeedButton16Click();
  // "ﾌｧｲﾙ保存": the save dialog, then the selection written as a shape file (mode 1) or as a
  // parametric script (mode 3).
  void SpeedButton3Click();
  // "ｸﾘｯﾌﾟﾎﾞｰﾄﾞ": the selection as parametric text on the clipboard.
  void SpeedButton14Click();
  // "設定" of mode 3: the parametric text output settings.
  void SpeedButton15Click();
  // The parametric half: choosing, running the script again, "再入力" and "増減".
  ParametricPlacement& Parametric() { return *parametric_; }
  // "設定" of mode 0: the shape reading options.
  void SpeedButton22Click();
  // "度", "角度毎" (left or right button), the scale box's right click, an entry of "倍率".
  void SpeedButton7MouseDown(bool left);
  void ComboBCalc1ContextPopup();
  void N1001Click(int tag);
  // Space in the angle box, the scale box or the back-line list.
  void SpaceKey();
  // The mode whose button is down (0..3), -1 none.
  int Mode() const;

  uint8_t _count = 0;             // step of the mirror cycle
  bool zusentakugo_han = false;   // a shape was chosen or a selection confirmed
  bool inputaru = false;          // the parametric shape being placed has input lines
  QString pickerFolder;           // the picker's folder when the window keeps none

  QToolButton* SpeedButton2;   // "Qz図形"
  QToolButton* SpeedButton1;   // "作成" (own shape)
  QToolButton* SpeedButton12;  // "変形図形"
  QToolButton* SpeedButton13;  // "作成" (parametric text)
  QToolButton* SpeedButton9;   // "選択"
  QToolButton* SpeedButton17;  // "再入力"
  QToolButton* SpeedButton4;   // "角度取得"
  QToolButton* SpeedButton7;   // "角度毎"
  TComboCalc* ComboCalc1;      // angle
  QToolButton* SpeedButton8;   // "度"
  QToolButton* SpeedButton18;  // "割"
  QToolButton* SpeedButton20;  // "倍率"
  TComboBCalc* ComboBCalc1;    // scale pair
  QToolButton* SpeedButton21;  // texts of a mirrored shape upright or not
  QToolButton* SpeedButton5;   // "書込ﾚｲﾔ"
  QToolButton* SpeedButton6;   // "元ﾚｲﾔ"
  QComboBox* ComboBox1;        // "----", "裏消", "ﾊｯﾁ"
  QToolButton* SpeedButton11;  // "ｽﾄｯｸ"
  QToolButton* SpeedButton22;  // "設定" (shape reading)
  QToolButton* SpeedButton10;  // "確定"
  QToolButton* SpeedButton3;   // "ﾌｧｲﾙ保存"
  QToolButton* SpeedButton16;  // "基点変更"
  QToolButton* SpeedButton14;  // "ｸﾘｯﾌﾟﾎﾞｰﾄﾞ"
  QToolButton* SpeedButton15;  // "設定" (parametric text output)
  QToolButton* SpeedButton19;  // "増減" (never in view)
  QMenu* PopupMenu10;          // the scale presets

 protected:
  void SetUpState() override;
  void PressStoredMode() override;
  QWidget* FirstBox() const override;
  WheelStep WheelRule() const override { return WheelStep::Threshold3; }
  bool ListDroppedDown() const override;
  void StepMode(int step) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

  // The controls in view in each mode (the mode buttons are always in view); a mode's controls
  // are shown, every other mode's hidden.
  std::array<QList<QWidget*>, kModes> modeControls_;
  // Brings mode `mode`'s controls into view and remembers the mode.
  void ShowMode(int mode);

 private:
  void ApplyScaleBox();
  QList<QToolButton*> ModeButtons() const;
  // The picker's folder (the home folder when the remembered one is no folder), where the save
  // dialog starts too.
  QString ShapeFolder();
  std::unique_ptr<ParametricPlacement> parametric_;
};

}  // namespace kelvo
