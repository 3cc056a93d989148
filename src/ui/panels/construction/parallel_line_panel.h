// TFrame4, the panel of the parallel-line commands: offsets at a distance from a picked line or
// between end points, offsets of a selected range, the conversion to double lines and the
// double-line state.
#pragma once

#include "canvas/cad_box.h"
#include "ui/panels/common/command_panel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;

namespace kelvo {

class TComboBCalc;
class TComboCalc;
class TCustomCombocalc;

class TFrame4 : public CommandPanel {
  Q_OBJECT

 public:
  // Its mode is kept in byte 4 of the panel mode memory.
  explicit TFrame4(PanelHost& host, QWidget* parent = nullptr);

  QString PanelKey() const override { return QStringLiteral("fukusen_com"); }
  QList<QComboBox*> StoredBoxes() const override;
  bool CadMessage(int code) override;
  // The right click on the canvas: the row list "範囲" / "取消" / "２線化".
  void Button_Click(int rowSet) override;

  // The modes: 0 "複線", 1 "端指定", 2 "２線", 3 "範囲", 4 "2線化".
  void OffsetMode();
  void EndPointMode();
  void DoubleLineMode();
  void RangeMode();
  void ToDoubleMode();
  void PressMode(int mode);
  // Space in a box: the next of "複線" → "端指定" → "範囲" → "2線化" → "複線".
  void NextMode();
  int Mode() const { return modeMemory_; }

  // Mode buttons.
  QToolButton *SpeedButton2, *SpeedButton6, *SpeedButton1, *SpeedButton15, *SpeedButton3;
  // Offset set.
  QToolButton *SpeedButton12, *SpeedButton14, *SpeedButton11, *SpeedButton10, *SpeedButton4, *SpeedButton8,
      *SpeedButton22;
  QLabel* Label1;  // " 間隔 "
  TComboCalc* ComboCalc5;  // offset distance
  TComboCalc* ComboCalc1;  // line count
  // Range set.
  QToolButton *SpeedButton7, *SpeedButton13;
  QLabel* Label2;
  TCustomCombocalc* Combocalc2;  // range offset distance
  QComboBox* ComboBox3;          // "片面" / "両面"
  // Conversion set.
  QToolButton *SpeedButton16, *SpeedButton20, *SpeedButton17, *SpeedButton18, *SpeedButton19, *SpeedButton21;
  TComboCalc* ComboCalc3;  // spacing
  TComboCalc* ComboCalc4;  // overhang
  // Double-line state.
  QLabel* Label3;
  TComboBCalc* combobox2;  // distances from the centre line
  QCheckBox* CheckBox1;    // "15度毎"

 protected:
  void SetUpState() override;
  void ShowValues() override;
  void PressStoredMode() override;
  QWidget* FirstBox() const override;
  void StepMode(int step) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  enum class Set { Offset, Range, Conversion };
  void ShowSet(Set s);
  void LineOffsetMode(uint8_t mode, Sbuttontype state);
  void StoreOffset();
  void ScaleOffset(double factor);
  void ApplyConversionMode();
  void FocusBox(QComboBox* b);
  bool RangeOffsetBuilt() const;
  bool ConversionBuilt() const;

  TcadBox& box_;
  uint8_t& modeMemory_;
  QList<QWidget*> offsetSet_, rangeSet_, conversionSet_;
};

}  // namespace kelvo
