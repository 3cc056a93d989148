// TFrame8, the panel of the print command: scale, angle, base point, page turn and frame type of
// the print frame, the printer and paper, printing the frame's sheets or tiles, the frame written
// into the drawing and the drawing saved as a native file.
#pragma once

#include "canvas/cad_box.h"
#include "platform/gui/metafile.h"
#include "ui/panels/common/command_panel.h"

#include <QSizeF>

#include <functional>

class QLabel;
class QMenu;
class QSpinBox;
class QToolButton;

namespace kelvo {

class TComboCalc;
class TCombopiBox;
class Tprichk;

class TFrame8 : public CommandPanel {
  Q_OBJECT

 public:
  explicit TFrame8(PanelHost& host, QWidget* parent = nullptr);

  QString PanelKey() const override { return QStringLiteral("insatu_com"); }
  QList<QComboBox*> StoredBoxes() const override;
  bool CadMessage(int code) override;
  // The right click on the canvas that read no point: the base-point picker at the cursor.
  void kiten_r_hen() override;

  // The handlers of the buttons and boxes.
  void SpeedButton1Click();   // "印刷実行"
  void SpeedButton2Click();   // "プリンター・用紙"
  void SpeedButton3Click();   // "90°回転"
  void SpeedButton5Click();   // "範囲変更"
  void SpeedButton7Click();   // "ﾌｧｲﾙ印刷"
  void SpeedButton8Click();   // "枠書込"
  void SpeedButton11Click();  // the angle back to 0
  void SpeedButton12Click();  // line-type pitches
  void SpeedButton14Click();  // frame type and sheet counts
  // "ｸﾘｯﾌﾟ出力": the print range as an enhanced metafile, to the clipboard (left button) or to
  // the ".emf" file chosen in the save dialog (any other button).
  void SpeedButton4MouseUp(Qt::MouseButton button);
  // The print range copy: the whole sheet in printer pixels.
  MetafileBytes PrintRangeMetafile();
  // The files of a continuous print: when chosen, the first is loaded and the frame is placed on
  // it; the run starts with "印刷実行".
  void SpeedButton15Click();
  void ComboCalc1Click();     // the scale box's value taken over (25..500 per cent)
  void ComboCalc2Click();     // the angle box's value taken over
  void SpinEdit1Exit();       // the spin box's value taken over
  void PresetClick(int percent);  // a scale preset of PopupMenu1

  // The printer's resolution and printable page taken over into the canvas's print fields.
  void ApplyPrinterGeometry();
  // The frame released after a change of size, scale or turn, and shown floating at once.
  void FloatFrameAgain();
  // Prints the drawings of the window's print list one after the other in one printer document
  // named with the program's title; what the loads and the printer had to say is said once at the
  // end, after the progress box has closed.
  void PrintFileList();
  // Writes the whole drawing to a native file chosen in the save dialog.
  void SaveAsNativeFile();

  // Each wait between pages (milliseconds). Unset, it runs the event loop for that long, so that
  // "中止" can be pressed; tests replace it.
  std::function<void(int ms)> printSleep;
  // The progress box of the run in progress; null between runs.
  Tprichk* Progress() const { return progress_; }
  bool ren_pri_han = false;  // a file list for continuous printing has been chosen

  QToolButton* SpeedButton1;   // "印刷実行"
  QToolButton* SpeedButton2;   // "プリンター・用紙"
  QToolButton* SpeedButton3;   // "90°回転"
  QToolButton* SpeedButton4;   // "ｸﾘｯﾌﾟ出力"
  QToolButton* SpeedButton5;   // "範囲変更"
  QToolButton* SpeedButton6;   // "ﾌｧｲﾙ化"
  QToolButton* SpeedButton7;   // "ﾌｧｲﾙ印刷"
  QToolButton* SpeedButton8;   // "枠書込"
  QToolButton* SpeedButton9;   // line widths
  QToolButton* SpeedButton10;  // "角度取得"
  QToolButton* SpeedButton11;  // "度"
  QToolButton* SpeedButton12;  // line-type pitches
  QToolButton* SpeedButton13;  // "倍率"
  QToolButton* SpeedButton14;  // frame type
  QToolButton* SpeedButton15;  // continuous print files
  QToolButton* SpeedButton16;  // "分割保存"
  QLabel* Label2;              // "%"
  QLabel* Label3;              // "基点"
  TComboCalc* ComboCalc1;      // scale in per cent
  TComboCalc* ComboCalc2;      // frame angle
  TCombopiBox* ComboBox1;      // base point
  QSpinBox* SpinEdit1;         // scale in per cent, 25..500
  QMenu* PopupMenu1;           // scale presets

 protected:
  void SetUpState() override;
  void ShowValues() override;
  QWidget* FirstBox() const override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  class PrintRun;
  // The four outputs ("印刷実行", "枠書込", "ｸﾘｯﾌﾟ出力", "分割保存") usable or not.
  void EnableOutputs(bool on);
  void Wait(int ms);
  void SetAngle(double a);
  // The wait between pages: t_time, or `fallback` milliseconds when that is 0.
  int PageWait(int fallback) const;
  void PrintOneDrawing();
  // The canvas back in the frame state after a drawing was loaded, the frame floating again.
  void PlaceFrameOnNewDrawing();

  TcadBox& box_;
  Tprichk* progress_ = nullptr;
  QStringList firstNotes_;  // what loading the run's first drawing had to say, for the run's message
  QSizeF presetSheet_;  // the drawing's sheet the printer dialog was last started on
};

}  // namespace kelvo
