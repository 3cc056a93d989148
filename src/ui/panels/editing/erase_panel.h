// The range erase panel: elements are selected by a range inside or outside, by a cut-out range
// or by a polygon, with kind, colour, type and text-number filters, and erased with "実行".
#pragma once

#include "ui/panels/common/command_panel.h"
#include "ui/panels/text/text_number_dialog.h"

#include <array>

class QCheckBox;
class QToolButton;

namespace kelvo {

class TComboCalc;

class TFrame11 : public CommandPanel {
  Q_OBJECT

 public:
  explicit TFrame11(PanelHost& host, QWidget* parent = nullptr);

  // The modes in their order, as remembered in the panel's entry of the mode table.
  enum Mode { kInside = 0, kOutside = 1, kCutOut = 2, kPolygon = 3 };

  QToolButton* SpeedButton1 = nullptr;   // "範囲内": erase inside a range
  QToolButton* SpeedButton3 = nullptr;   // "範囲外": erase outside a range
  QToolButton* SpeedButton2 = nullptr;   // "切取り": cut at the range line and erase
  QToolButton* SpeedButton6 = nullptr;   // "多角形": polygon range
  QToolButton* SpeedButton8 = nullptr;   // "Bk": removes the last polygon vertex
  QToolButton* SpeedButton4 = nullptr;   // "実行": erase the selection
  QToolButton* SpeedButton15 = nullptr;  // "前範": reselect the previous range
  QToolButton* SpeedButton9 = nullptr;   // "文字個別": text-number selection
  QToolButton* SpeedButton5 = nullptr;   // "部分": ranges also take what they only touch
  QToolButton* SpeedButton16 = nullptr;  // "線個別": line colour and type filter
  QToolButton* SpeedButton7 = nullptr;   // "全選択"
  QToolButton* SpeedButton12 = nullptr;  // "全解除"
  // The kind filters "／", "・", "〇", "abc".
  QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox4 = nullptr, *CheckBox3 = nullptr;
  TComboCalc* ComboCalc1 = nullptr;  // holds the keyboard focus only

  bool CadMessage(int code) override;

  // The mode now pressed.
  Mode CurrentMode() const;
  // A mode button's handler: remembers the mode, disables "実行" and sets the canvas state.
  void ModeClick(Mode mode);
  // "実行".
  void SpeedButton4Click();
  void SpeedButton7Click();
  void SpeedButton12Click();

 protected:
  void SetUpState() override;
  void PressStoredMode() override;
  QWidget* FirstBox() const override;
  void StepMode(int step) override { PressMode(step, false); }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The mode buttons in their order: 範囲内, 範囲外, 切取り, 多角形.
  std::array<QToolButton*, 4> Modes() const;
  // The kind boxes with their members: "／" SakSen, "・" SakTen, "〇" SakEn, "abc" SakMozi.
  std::array<KindBox, 4> KindBoxes() const;
  // Presses the next mode that can run, `step` (+1 or -1) along the order; without `wrap` the
  // end mode is pressed again.
  void PressMode(int step, bool wrap);
  void Press(Mode mode);
  void OpenLineFilter();
};

}  // namespace kelvo
