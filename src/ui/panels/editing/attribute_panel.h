// The attribute-change panel "属変": a selection stage (range inside, outside or click by click,
// narrowed by a filter) and a change stage (colour, type, text style, group or layer).
#pragma once

#include "ui/panels/common/command_panel.h"
#include "ui/panels/text/string_replace_dialog.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>

class QComboBox;
class QLabel;
class QToolButton;

namespace kelvo {

class TComboCalc;
class TLineBox;
class TMColorBox;

// Shows the string replacement dialog modally, placed by the main window, and returns its answer.
using StringReplaceOpener = std::function<StringReplaceAnswer(QWidget* mainWindow)>;
// Shows the batch text editor modally on `lines`, placed by the main window and edited in place;
// true when closed with OK.
using BatchTextEditorOpener = std::function<bool(QWidget* mainWindow, QStringList& lines)>;

class TFrame18 : public CommandPanel {
  Q_OBJECT

 public:
  explicit TFrame18(PanelHost& host, QWidget* parent = nullptr);

  // ---- Selection stage
  QToolButton* SpeedButton1 = nullptr;   // "範囲内"
  QToolButton* SpeedButton20 = nullptr;  // "範囲外"
  QToolButton* SpeedButton21 = nullptr;  // "線円点": change by click
  QToolButton* SpeedButton7 = nullptr;   // selection kind "ALL"
  QToolButton* SpeedButton3 = nullptr;   // selection kind "線色"
  QToolButton* SpeedButton4 = nullptr;   // selection kind "線種"
  QToolButton* SpeedButton5 = nullptr;   // selection kind "文字"
  QToolButton* SpeedButton6 = nullptr;   // selection kind "点色"
  QToolButton* SpeedButton22 = nullptr;  // "書込線色種": write colour and type at once
  TMColorBox* ColorBox1 = nullptr;       // filter colour (lines or points)
  TLineBox* LineBox1 = nullptr;          // filter line type
  QComboBox* ComboBox1 = nullptr;        // filter text style: "ALL", styles 1..60
  QComboBox* ComboBox5 = nullptr;        // element list: "線円", "線", "円"
  QToolButton* SpeedButton23 = nullptr;  // "部分": partial range
  QToolButton* SpeedButton24 = nullptr;  // "個別線選択": colour and type filter dialog
  QToolButton* SpeedButton29 = nullptr;  // "元レイヤ"
  QToolButton* SpeedButton30 = nullptr;  // "書込レイヤ"
  QToolButton* SpeedButton18 = nullptr;  // "前範": previous range
  QToolButton* SpeedButton2 = nullptr;   // "範囲確定": confirm the selection
  QToolButton* SpeedButton25 = nullptr;  // hand-over "複写"
  QToolButton* SpeedButton26 = nullptr;  // hand-over "移動"
  QToolButton* SpeedButton28 = nullptr;  // hand-over "消去"
  QToolButton* SpeedButton31 = nullptr;  // hand-over: rotate the selected texts
  QToolButton* SpeedButton32 = nullptr;  // hand-over "文入替"
  QToolButton* SpeedButton33 = nullptr;  // hand-over: range calculation
  QToolButton* SpeedButton27 = nullptr;  // "文編集": batch text editor
  QLabel* Label1 = nullptr;              // "右クリック処理"
  QComboBox* ComboBox4 = nullptr;        // right click in "線円点": "線色変更", "線種変更"

  // ---- Change stage
  QLabel* Label2 = nullptr;              // "変更後"
  QToolButton* SpeedButton9 = nullptr;   // change kind "線色"
  QToolButton* SpeedButton10 = nullptr;  // "線種"
  QToolButton* SpeedButton17 = nullptr;  // "線色種"
  QToolButton* SpeedButton11 = nullptr;  // "文字"
  QToolButton* SpeedButton12 = nullptr;  // "点色"
  QToolButton* SpeedButton13 = nullptr;  // "書込ﾚｲﾔ"
  QToolButton* SpeedButton14 = nullptr;  // "書込ｸﾞﾙ-ﾌﾟ"
  QToolButton* SpeedButton34 = nullptr;  // "可視化": short lines stay visible
  QToolButton* SpeedButton35 = nullptr;  // "解除": undoes "可視化"
  TMColorBox* ColorBox2 = nullptr;       // new colour
  TLineBox* LineBox2 = nullptr;          // new line type
  QComboBox* ComboBox2 = nullptr;        // new text style 1..60
  QLabel* Label3 = nullptr;              // "基準点"
  QComboBox* ComboBox3 = nullptr;        // base point of a restyled text: "左下", "中下", "右下"
  QToolButton* SpeedButton19 = nullptr;  // "文字変換": string replacement
  QToolButton* SpeedButton8 = nullptr;   // "変更実行"
  QToolButton* SpeedButton16 = nullptr;  // "再選択"

  TComboCalc* ComboCalc1 = nullptr;  // hidden box that holds the keyboard focus

  uint8_t Kobetukesu = 0;  // class the change applies to: 0 lines and circles, 1 points, 2 texts, 3 all
  bool k_sentaku = false;  // the line filter dialog closed with OK: the write mode keeps its filter
  uint8_t btn_ichi = 0;    // stage laid out: 0 selection, 1 change, 3 selection after a change

  // The dialogs of "文字変換" and "文編集" (the string replacement dialog and the batch text
  // editor unless a test replaces them); a button whose dialog is missing stays disabled.
  StringReplaceOpener openStringReplace;
  BatchTextEditorOpener openBatchEditor;

  bool CadMessage(int code) override;

  // Range modes: 0 "範囲内", 1 "範囲外", 2 "線円点".
  void RangeModeClick(int mode);
  int RangeMode() const;
  // "範囲確定".
  void SpeedButton2Click();
  // "変更実行".
  void SpeedButton8Click();
  // "再選択".
  void SpeedButton16Click();
  // "文字変換" and "文編集".
  void SpeedButton19Click();
  void SpeedButton27Click();
  // The main window's opening for a write-pen change: "書込線色種" and "書込レイヤ" pressed.
  void PressWritePen();

 protected:
  void SetUpState() override;
  void PressStoredMode() override;
  QWidget* FirstBox() const override;
  bool ListDroppedDown() const override;
  void StepMode(int step) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum Kind { kAll, kColour, kType, kText, kPoint, kWrite };
  Kind SelectionKind() const;
  void KindClick(Kind kind);
  void ApplyColourList();
  void ApplyLineTypeList();
  void ApplyTextStyleList();
  void ApplyElementList();
  // Gives `list` the focus without its focus reaction (the caller applied the filter already).
  void FocusQuietly(QWidget* list);
  // Writes the change fields of the change kind `b` (its button's click); `own` also sets
  // Kobetukesu as the button does.
  void ChangeKindWrite(QToolButton* b, bool own);
  void EnableChangeKinds(std::initializer_list<QToolButton*> on);
  void LayOut(uint8_t stage);
  // Shows and hides the controls for the range mode, kinds and stage.
  void ShowControls();
  void HandOver(int action, bool textsOnly);
  // The range mode that is down runs again ("範囲外" first, else "範囲内").
  void RerunRangeMode();
  // The selected elements are changed as one undo step (nothing when none is selected).
  void ChangeSelection(bool toWriteLayer);
  std::array<QToolButton*, 3> Modes() const { return {SpeedButton1, SpeedButton20, SpeedButton21}; }
  std::array<QToolButton*, 9> ChangeKinds() const;

  bool quietFocus_ = false;
};

}  // namespace kelvo
