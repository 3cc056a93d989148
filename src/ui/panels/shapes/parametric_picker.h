// The parametric shape picker "変形図形選択": the ".pz1" scripts of a folder as thumbnails, and
// below them the chosen script's input lines in a grid and its text in an editor.
#pragma once

#include "ui/panels/shapes/shape_picker_grid.h"

class QLabel;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class QToolButton;

namespace kelvo {

class PanelHost;
class ParametricInputGrid;

class TParview1 : public ShapePickerForm {
  Q_OBJECT

 public:
  // The columns and rows come from settings().shapePicker (PYoko, Ptate) and go back there when
  // it closes; `host` gives the registered strings and the window's settings (none in tests).
  explicit TParview1(TcadBox& canvas, QWidget* parent = nullptr, PanelHost* host = nullptr);

  bool inputaru = false;  // result: the script has inputs and their values were written back

  QLabel* Label2;                 // "×" between the column and row boxes
  QToolButton* SpeedButton6;      // "表示用のﾌｧｲﾙを作成する" (hidden, does nothing)
  QTabWidget* PageControl1;       // "入力", "選択図形データー"
  ParametricInputGrid* Input;     // description and input grid (Panel3, CtrlGrid1)
  QPlainTextEdit* Memo1;          // the script text
  QToolButton* SpeedButton5;      // save the script
  QToolButton* SpeedButton7;      // "元に戻す"
  QSplitter* Splitter2;           // above the input area

  // The script of the chosen file into the editor and the input area.
  void LoadScript(const QString& path);
  // The grid's values into the script text (on confirming).
  void WriteInputsBack();
  // Empties the input area: grid hidden, description and editor empty.
  void ClearInput();
  // The editor's text, one entry a line.
  QStringList ScriptLines() const;
  // Saves the editor's text as a script chosen in the save dialog.
  void SaveScript();

  // Confirms: warns without a choice and stays open, else writes the values back and closes.
  void accept() override;

 protected:
  QStringList Masks() const override;
  bool LoadItem(const QString& path, RZuRec& rec, QString& why) override;
  void Listed() override { ClearInput(); }
  bool ActivationLists() const override { return false; }
  void FileChosen(const QString& previous) override;
  uint8_t AuxiliaryMode() const override { return 1; }
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  PanelHost* host_;
  QString saveName_;  // the save dialog's file name
};

}  // namespace kelvo
