// The special-text panel "文特" (TFrame29): replacement lists run over a range of texts, texts of a
// range captured into the bulk lines (optionally tallied), outlines of typed or selected texts,
// bulk text input placed as a table, and the range edit and calculation of texts.
#pragma once

#include "ui/panels/common/command_panel.h"

#include <QStringList>

#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;

namespace kelvo {

class TComboBCalc;
class TComboCalc;
class TcadBox;

// The tally of captured texts: taken from the end of `texts`, each with the later equal ones
// counted ("[%d]  %s", or the text alone with `noCount`). `caseless` compares A..Z without case
// and writes them upper case; `widthless` compares the full-width forms.
QStringList TallyTexts(QStringList texts, bool caseless, bool widthless, bool noCount);

class TFrame29 : public CommandPanel {
  Q_OBJECT

 public:
  explicit TFrame29(PanelHost& host, QWidget* parent = nullptr);

  static constexpr int kModeEntry = 20;  // the panel's byte of the remembered modes

  // Mode buttons, in the wheel's order.
  QToolButton* SpeedButton11 = nullptr;  // "変換記憶" (4)
  QToolButton* SpeedButton9 = nullptr;   // "文字変換" (3)
  QToolButton* SpeedButton7 = nullptr;   // "文字取込" (1)
  QToolButton* SpeedButton2 = nullptr;   // "線分化" (2)
  QToolButton* SpeedButton14 = nullptr;  // "範囲線分化" (5)
  QToolButton* SpeedButton1 = nullptr;   // "一括入力" (0)
  QToolButton* SpeedButton18 = nullptr;  // "範囲修正" (7)
  QToolButton* SpeedButton16 = nullptr;  // "範囲計算" (6)
  // Second rows.
  QToolButton* SpeedButton12 = nullptr;  // "入力" of "変換記憶"
  QToolButton* SpeedButton10 = nullptr;  // "実行" of "文字変換"
  QToolButton* SpeedButton8 = nullptr;   // "新規確定"
  QToolButton* SpeedButton13 = nullptr;  // "追加確定"
  QCheckBox* CheckBox1 = nullptr;        // "集計"
  QCheckBox* CheckBox2 = nullptr;        // "大文字=小文字"
  QCheckBox* CheckBox3 = nullptr;        // "半角=全角"
  QCheckBox* CheckBox4 = nullptr;        // "総数は出力しない"
  QToolButton* SpeedButton3 = nullptr;   // "入力" of "線分化"
  QToolButton* SpeedButton4 = nullptr;   // "角度取得"
  QToolButton* SpeedButton5 = nullptr;   // "角度毎"
  TComboCalc* ComboCalc1 = nullptr;      // angle of the outlines
  QLabel* Label1 = nullptr;              // "度"
  TComboBCalc* ComboBCalc1 = nullptr;    // scale of the outlines
  QLabel* Label2 = nullptr;              // "倍率"
  QToolButton* SpeedButton15 = nullptr;  // "実行" of "範囲線分化"
  QToolButton* SpeedButton6 = nullptr;   // "入力" of "一括入力"
  QToolButton* SpeedButton19 = nullptr;  // "確定" of "範囲修正"
  QCheckBox* CheckBox5 = nullptr;        // "*["
  QToolButton* SpeedButton17 = nullptr;  // "実行" of "範囲計算"
  QLabel* Label3 = nullptr;              // "計算精度"
  QComboBox* ComboBox1 = nullptr;        // decimals of the calculation
  QLabel* Label4 = nullptr;              // "丸め"
  QComboBox* ComboBox2 = nullptr;        // rounding of the calculation

  // Writes the bulk lines as a table into the copy buffer (the aggregation command's kind 5).
  std::function<bool(TcadBox&, uint8_t, const QStringList&)> writeTable;

  QString PanelKey() const override { return QStringLiteral("buntoku_com"); }
  QList<QComboBox*> StoredBoxes() const override;
  bool CadMessage(int code) override;

  // Mode clicks.
  void SpeedButton11Click();
  void SpeedButton9Click();
  void SpeedButton7Click();
  void SpeedButton2Click();
  void SpeedButton14Click();
  void SpeedButton1Click();
  void SpeedButton18Click();
  void SpeedButton16Click();
  // Second-row buttons.
  void SpeedButton6Click();   // bulk input: the editor, then the table to place
  void SpeedButton12Click();  // the replacement list form
  void SpeedButton10Click();  // the replacement list over the selected texts
  void SpeedButton8Click();   // capture anew
  void SpeedButton13Click();  // capture appending
  void SpeedButton3Click();   // the text-to-lines form
  void SpeedButton15Click();  // the selected texts as outlines
  void SpeedButton17Click();  // the selected texts calculated
  void SpeedButton19Click();  // the selected texts edited in the grid

 protected:
  void SetUpState() override;
  void PressStoredMode() override;
  QWidget* FirstBox() const override;
  WheelStep WheelRule() const override { return WheelStep::Threshold3; }
  bool ListDroppedDown() const override;
  void StepMode(int step) override { StepModeOrder(step, WheelEnd::ClickAgain); }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowRow(int mode);
  void ShowTallyOptions();
  // The mode's byte, unless it is the range calculation opened by its hand-over.
  void StoreMode(uint8_t mode);
  // The canvas command cancelled, range selection of texts of every style.
  void RangeState();
  void Capture(bool fresh);
  void TurnByStep(bool left);
  TcadBox& canvas() const;
};

}  // namespace kelvo
