// TFrame5, the panel of the text command: the pending string with its history, style, base point,
// angle, writing direction and move direction, with expression results, numbering, frames,
// registered strings and the hand-overs to the other text panels.
#pragma once

#include "canvas/cad_box.h"
#include "ui/panels/common/command_panel.h"

class QComboBox;
class QKeyEvent;
class QMenu;
class QToolButton;

namespace kelvo {

class OverwriteTyping;
class TComboCalc;
class TCombopiBox;

class TFrame5 : public CommandPanel {
  Q_OBJECT

 public:
  explicit TFrame5(PanelHost& host, QWidget* parent = nullptr);

  QString PanelKey() const override { return QStringLiteral("mozi_com"); }
  QList<QComboBox*> StoredBoxes() const override;
  bool CadMessage(int code) override;
  // Keeps the input history in the main window and restores the base-point offsets that frames
  // changed.
  void BeforeClose() override;
  // Right click on the canvas with a pending string: the base-point picker.
  void kiten_r_hen() override;
  // Right click without one: the pop-up list; the chosen row (-1 none).
  int menu_Click() override;

  bool _uwagaki() const;           // overwrite typing in the input box
  double _leftzure = 0;            // base-point offsets restored when frames go off
  double _rightzure = 0;
  bool _zurehan = false;
  int menu_no = -1;                // row chosen in the pop-up list

  QComboBox* ComboBox1;            // the input box with its history
  QComboBox* ComboBox3;            // text style 1..60
  TCombopiBox* ComboBox2;          // base point
  TComboCalc* ComboBox4;           // angle
  QComboBox* ComboBox5;            // move direction "自由", "X", "Y"
  QToolButton* SpeedButton26;      // X axis
  QToolButton* SpeedButton3;       // Y axis
  QToolButton* SpeedButton10;      // "度"
  QToolButton* SpeedButton8;       // "角度毎"
  QToolButton* SpeedButton13;      // "固"
  QToolButton* SpeedButton1;       // "角取得"
  QToolButton* SpeedButton2;       // "横" / "縦"
  QToolButton* SpeedButton5;       // "文字削除"
  QToolButton* SpeedButton11;      // "NO"
  QToolButton* SpeedButton4;       // expression result
  QToolButton* SpeedButton12;      // "±"
  QToolButton* SpeedButton6;       // frames
  QToolButton* SpeedButton7;       // base-point settings
  QToolButton* SpeedButton9;       // "単": registered strings
  QToolButton* SpeedButton14;      // "▽": bulk input, pick list
  QToolButton* SpeedButton16;      // leader hand-over
  QMenu* FrameMenu;                // frame kinds
  QMenu* SymbolMenu;               // symbols

  // The history of the input box, newest first.
  QStringList History() const;
  // The input text, and setting it as the pending string.
  QString InputText() const;
  void SetInputText(const QString& text, bool selectAll = true);

  // A key typed while the drawing has the keys: a character goes into the input box (which
  // takes the focus) as if typed there; true when the key was taken.
  bool TypeFromTheDrawing(const QKeyEvent& key);

  // The buttons' actions, by mouse button.
  void ExpressionResult(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void Numbering(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void FramesSwitched(bool on);
  void ChooseFrameKind(int kind);
  void RotateByStep(bool add);
  void VerticalSwitched(bool vertical);
  void OpenRegisteredStrings();
  void BulkInput();
  void PickList();
  void LeaderHandOver();
  void BasePointSettings();
  void InsertSymbol(const QString& symbol);
  // The base point by box index, written to the canvas.
  void ApplyBasePoint(int index);
  // Fills the style list (marks on the styles in use).
  void FillTextStyleList();

 protected:
  void SetUpState() override;
  void ShowValues() override;
  QWidget* FirstBox() const override;
  bool ListDroppedDown() const override;
  // The wheel: down brings the second history entry, up selects the input text.
  void StepMode(int step) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void ShowAngle(double a);
  void TextEdited();
  void PutAtTopOfHistory(const QString& text, bool removeAll);
  void RestoreOffsets();

  TcadBox& box_;
  OverwriteTyping* overwrite_;
};

}  // namespace kelvo
