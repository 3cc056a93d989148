// TFrame3, the panel of the line command: single or continuous mode, the drawing type and the
// values of the type (angle, angle step, length, offset, spacing, gaps, end lines, radius).
#pragma once

#include "canvas/cad_box.h"
#include "ui/panels/common/command_panel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QToolButton;

namespace kelvo {

class TComboBCalc;
class TComboCalc;

// Caption of the type button for a drawing kind; empty for a kind the line panel does not offer.
QString LineKindCaption(uint8_t kind);

class TFrame3 : public CommandPanel {
  Q_OBJECT

 public:
  // The panel drives the host's canvas; its mode is kept in byte 0 of the panel mode memory.
  explicit TFrame3(PanelHost& host, QWidget* parent = nullptr);

  QString PanelKey() const override { return QStringLiteral("sen_com"); }
  QList<QComboBox*> StoredBoxes() const override;
  bool CadMessage(int code) override;
  // Applies the drawing type kept in the settings to the controls and the canvas; a type whose
  // figure is not drawn falls back to the single line.
  void Wsen_type() override;
  uint8_t* LineDrawingType() override;
  // The mode buttons: single (false) or continuous (true); cancels the running figure.
  void SetContinuous(bool continuous);

  // Controls, named as the form names them.
  QToolButton* SpeedButton8;   // "単独"
  QToolButton* SpeedButton6;   // "連続"
  QToolButton* SpeedButton7;   // the type button
  QToolButton* SpeedButton11;  // "▼": the drawing values dialog
  QToolButton* SpeedButton12;  // "C"
  QToolButton* SpeedButton3;   // "BK"
  QToolButton* SpeedButton4;   // "確定"
  QToolButton* SpeedButton10;  // "＋"
  QToolButton* SpeedButton9;   // "／"
  QToolButton* SpeedButton14;  // "毎"
  QToolButton* SpeedButton16;  // "度"
  QToolButton* SpeedButton13;  // "傾き"
  QToolButton* SpeedButton5;   // "角度取得"
  QToolButton* SpeedButton15;  // start on the circumference
  QComboBox* ComboBox1;        // angle step
  TComboCalc* ComboCalc1;      // angle
  TComboCalc* ComboCalc2;      // length
  TComboCalc* ComboCalc3;      // sideways offset
  TComboCalc* ComboCalc5;      // corner radius (continuous single lines)
  TComboBCalc* ComboBCalc1;    // double-line spacings
  TComboBCalc* ComboBCalc2;    // gaps at start and end
  QCheckBox* CheckBox1;        // "端線"
  TComboBCalc* ComboBCalc3;    // stairs tread, riser
  TComboCalc* ComboCalc4;      // two-point circle radius
  TComboCalc* ComboCalc6;      // table row pitch (paper)
  QComboBox* ComboBox4;        // count of nested rectangles or circles "多重"
  QComboBox* ComboBox3;        // tatami arrangement "畳"
  TComboCalc* ComboBox5;       // division count or pitch
  QToolButton* SpeedButton17;  // "分割数" / "ピッチ"
  QMenu* PopupMenu1;           // the type menu

 protected:
  void SetUpState() override;
  void PressStoredMode() override;
  QWidget* FirstBox() const override;
  void wheelEvent(QWheelEvent* e) override;
  // Clicks on the value labels clear their boxes.
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void ApplyMode(bool continuous, bool fromButton);
  void ChooseKind(uint8_t kind);
  void SetAngleStep(int index);
  void CommitAngle();
  void CommitRun();
  void ShowForKind(uint8_t kind);
  // Space and the canvas keys in a value box; true when the key was taken.
  bool KeyInBox(QObject* watched, int key);

  TcadBox& box_;
  uint8_t& modeMemory_;  // its byte of the panel mode memory
  QLabel* Label_length_;
  QLabel* Label_offset_;
  QLabel* Label_pair_;
  QLabel* Label_gap_;
  QLabel* Label_radius_;
  QLabel* Label_stairs_;
  QLabel* Label_circle_;
  QLabel* Label_table_;
  QLabel* Label_count_;
  QLabel* Label_tatami_;
  // Stores the division box as the count or, with the toggle down, the pitch; a number that is
  // not whole is refused.
  void StoreDivision();
};

}  // namespace kelvo
