// The tidy panel "整理" (TFrame26): seven modes that tidy or convert what the user range-selects
// (duplicates, element order, text alignment, rotation, conversions, free-size texts, points and
// circles), each run by its "実行" through the canvas operations as one undo step.
#pragma once

#include "ui/panels/common/command_panel.h"

#include <QString>

#include <cstdint>

class QComboBox;
class QLabel;
class QToolButton;

namespace kelvo {

class TComboBCalc;
class TComboCalc;

class TFrame26 : public CommandPanel {
  Q_OBJECT

 public:
  explicit TFrame26(PanelHost& host, QWidget* parent = nullptr);

  // Mode numbers kept in the panel's byte of the remembered modes (not the order of the buttons).
  enum Mode : uint8_t {
    kDuplicates = 0, kAlign = 1, kOptimise = 2, kRotate = 3, kConvert = 4, kFreeSize = 5, kPointCircle = 6,
  };
  static constexpr int kModeEntry = 9;

  // The formula settings of the value change, kept in the dialog settings file.
  int32_t ketano = 2;    // digits: index of "0", "0.0", "0.00", "0.000"
  int32_t kiritype = 0;  // rounding: 0 down, 1 up, 2 half up
  int32_t mkiten = 0;    // base point of a text whose width changes: 0 left, 1 centre, 2 right
  QString keisansiki;    // the formula ("a" stands for the text's number)
  int32_t Mozi_han = 0;  // 0 the formula; 1..7 the string operations of the formula dialog

  // Mode buttons, left to right.
  QToolButton* SpeedButton1 = nullptr;   // "重複削除"
  QToolButton* SpeedButton2 = nullptr;   // "最適化"
  QToolButton* SpeedButton4 = nullptr;   // "整列"
  QToolButton* SpeedButton9 = nullptr;   // "回転"
  QToolButton* SpeedButton14 = nullptr;  // "全半/文変"
  QToolButton* SpeedButton21 = nullptr;  // "任意ｻｲｽﾞ"
  QToolButton* SpeedButton30 = nullptr;  // "・→○"
  // "重複削除": "線", "点", "円", "文字", "実行".
  QToolButton* SpeedButton35 = nullptr;
  QToolButton* SpeedButton36 = nullptr;
  QToolButton* SpeedButton37 = nullptr;
  QToolButton* SpeedButton38 = nullptr;
  QToolButton* SpeedButton3 = nullptr;
  // "最適化": "要素順", "表示順", "表示範囲", "実行".
  QToolButton* SpeedButton41 = nullptr;
  QToolButton* SpeedButton42 = nullptr;
  QToolButton* SpeedButton44 = nullptr;
  QToolButton* SpeedButton8 = nullptr;
  // "整列": "設定", "実行".
  QToolButton* SpeedButton7 = nullptr;
  QToolButton* SpeedButton6 = nullptr;
  // "回転": "  +90°", "  +180°", "  -90°", "　All 0°", "　All 90°", "枠線", "逆文字", "▼", "実行".
  QToolButton* SpeedButton11 = nullptr;
  QToolButton* SpeedButton12 = nullptr;
  QToolButton* SpeedButton13 = nullptr;
  QToolButton* SpeedButton25 = nullptr;
  QToolButton* SpeedButton26 = nullptr;
  QToolButton* SpeedButton45 = nullptr;
  QToolButton* SpeedButton18 = nullptr;
  QToolButton* SpeedButton46 = nullptr;
  QToolButton* SpeedButton10 = nullptr;
  QToolButton* SpeedButton40 = nullptr;  // "個別" (rows "回転" and "全半/文変")
  // "全半/文変": "全→半", "半→全", "横→縦", "縦→横", "値変更", "空白削除", "▼", base point, "実行".
  QToolButton* SpeedButton16 = nullptr;
  QToolButton* SpeedButton17 = nullptr;
  QToolButton* SpeedButton19 = nullptr;
  QToolButton* SpeedButton20 = nullptr;
  QToolButton* SpeedButton28 = nullptr;
  QToolButton* SpeedButton39 = nullptr;
  QToolButton* SpeedButton29 = nullptr;
  QLabel* Label9 = nullptr;              // "基準点"
  QComboBox* ComboBox4 = nullptr;
  QToolButton* SpeedButton15 = nullptr;
  // "任意ｻｲｽﾞ": "任意→基本", "基本→任意", "任意フォント変", the size boxes and lists, "実行".
  QToolButton* SpeedButton23 = nullptr;
  QToolButton* SpeedButton24 = nullptr;
  QToolButton* SpeedButton27 = nullptr;
  QLabel* Label1 = nullptr;              // "WXH"
  TComboBCalc* ComboBCalc1 = nullptr;
  QLabel* Label2 = nullptr;              // "空"
  TComboCalc* ComboCalc1 = nullptr;
  QLabel* Label3 = nullptr;              // "太"
  QComboBox* ComboBox1 = nullptr;
  QLabel* Label4 = nullptr;              // "斜"
  QComboBox* ComboBox2 = nullptr;
  QLabel* Label5 = nullptr;              // "ﾌｫﾝﾄ"
  QComboBox* ComboBox3 = nullptr;
  QToolButton* SpeedButton22 = nullptr;
  // "・→○": "○→・", "・→○", "○→○", "○→🔴", radius, flattening, "実行".
  QToolButton* SpeedButton33 = nullptr;
  QToolButton* SpeedButton32 = nullptr;
  QToolButton* SpeedButton34 = nullptr;
  QToolButton* SpeedButton43 = nullptr;
  QLabel* Label6 = nullptr;              // "半径"
  TComboCalc* ComboCalc2 = nullptr;
  QLabel* Label7 = nullptr;              // "扁平率"
  TComboCalc* ComboCalc3 = nullptr;
  QToolButton* SpeedButton31 = nullptr;

  QString PanelKey() const override { return QStringLiteral("seiri_com"); }
  QList<QComboBox*> StoredBoxes() const override;
  bool CadMessage(int code) override;

  // The mode whose button is down (0xFF none).
  uint8_t DownMode() const;
  // The "実行" of a mode.
  QToolButton* RunButton(uint8_t mode) const;
  // Reads "siki_set" of the dialog settings file into the formula settings; a value outside its
  // list gives its default.
  void ReadFormulaSettings();

  // Mode clicks.
  void DuplicatesClick();
  void OptimiseClick();
  void AlignClick();
  void RotateClick();
  void ConvertClick();
  void FreeSizeClick();
  void PointCircleClick();
  // The "実行" of each mode.
  void DuplicatesRun();
  void OptimiseRun();
  void AlignRun();
  void RotateRun();
  void ConvertRun();
  void FreeSizeRun();
  void PointCircleRun();
  // "設定" of "整列", "▼" of "枠線", "個別", "▼" of "値変更".
  void AlignSettings();
  void FrameSettings();
  void TextNumberSettings();
  void FormulaSettings();

 protected:
  void SetUpState() override;
  void ShowValues() override;
  void PressStoredMode() override;
  QWidget* FirstBox() const override;
  bool ListDroppedDown() const override;
  void StepMode(int step) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QToolButton* ModeButton(uint8_t mode) const;
  // Shows the row of `mode`, hides the others and remembers the mode.
  void BeginMode(uint8_t mode);
  // The canvas in range selection with `filter` (a TSyoukyoTyp of the kinds below), after a
  // cancel when `cancel`.
  enum class Kinds { Lines, Points, Circles, Texts };
  void SelectKinds(Kinds kinds, bool cancel);
  // Texts, with the cancel left out while a hand-over's selection is to survive.
  void SelectTextsKeepingHandOver();
  // The point and circle conversion's kinds for its button that is down.
  Kinds PointCircleKinds() const;
  // Shows or hides the free-size boxes: `sizes` the "WXH" and "空" boxes, `styles` the lists.
  void ShowSizeBoxes(bool sizes, bool styles);
  // The base-point choice written at once into the dialog settings file.
  void ComboBox4Change();
  // Runs an operation on the canvas under the busy cursor.
  void Busy(const std::function<void()>& op);
};

}  // namespace kelvo
