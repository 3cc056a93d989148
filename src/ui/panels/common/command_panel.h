// The command panel: the base of every panel the main window opens in its panel area for a
// command, with the one-time set-up on the first resize, the stored box lists and the hook that
// receives the canvas's notifications while the panel lives.
#pragma once

#include "platform/messages.h"

#include <QFrame>
#include <QPoint>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QAbstractButton;
class QComboBox;
class QPushButton;

namespace kelvo {

class CalcComboBase;
class ComboListStore;
class TComboBCalc;
class TComboCalc;
class TcadBox;
class TFhikid1;
struct MainWindowSettings;

// What a panel needs of the window that holds it.
class PanelHost {
 public:
  virtual ~PanelHost() = default;
  virtual TcadBox& PanelCanvas() = 0;        // the canvas the panel drives
  virtual ComboListStore& ComboStore() = 0;  // the numeric-box list store
  // After the panel learnt of committed elements: the write group's content recounted and shown
  // on the group/layer bar.
  virtual void RefreshWriteGroupContent() = 0;
  // After elements of any group or layer were deleted: the whole content recounted and shown.
  virtual void RefreshDrawingContent() {}
  // The erase panel was opened by the hand-over that keeps the current selection.
  virtual bool ErasePanelKeepsSelection() const { return false; }
  // The mode the point panel was asked to open in: 1 points, 2 arrows, 0 its remembered mode.
  virtual uint8_t PointPanelEntry() const { return 0; }
  // The polygon panel was opened by the hand-over from the rectangle panel (1) or its action (0).
  virtual uint8_t PolygonPanelEntry() const { return 0; }
  // How the member panel was opened: 0 its action, 1 the timber hand-over, 2 the steel hand-over.
  virtual uint8_t MemberPanelEntry() const { return 0; }
  // How the shape panel was opened: 0 its action "図形", 1 "Qz図", 2 "変形" (TFrame23::Entry).
  virtual uint8_t ShapePanelEntry() const { return 0; }
  // The text erase panel was opened by the numbering hand-over (1) or by its own action (0).
  virtual uint8_t TextErasePanelEntry() const { return 0; }
  // The hand-over that opened the tidy panel: 0 none, 1 rotate the selected texts, 2 change them.
  virtual uint8_t TidyPanelEntry() const { return 0; }
  // The hand-overs that opened the fittings panel, kept until its own action runs again: bit 0
  // grid marks (the dimension panel's), bit 1 marks (the circle panel's); 0 its action.
  virtual uint8_t FittingsPanelEntry() const { return 0; }
  // Runs the main window's action `number` (ActionN) as a hand-over from this panel.
  virtual void RunHandOverAction(int number) = 0;
  // Gives the canvas the keyboard focus unless it has it.
  virtual void FocusCanvas() = 0;

  // ---- What the text panel reads and keeps in the main window.
  // The input history kept while the text panel is closed; the lines of the last bulk input;
  // the text handed to the leader panel; the registered-strings tab last confirmed.
  virtual QStringList& TextHistory() { return textShare_.history; }
  virtual QStringList& BulkTextLines() { return textShare_.bulkLines; }
  virtual QString& LeaderText() { return textShare_.leaderText; }
  virtual int& RegisteredStringsTab() { return textShare_.registeredTab; }
  // The text box width setting (0: the narrow box); the program folder (with a trailing
  // separator), whether it may be written, and the main settings file.
  virtual int TextBoxWidth() const { return 0; }
  virtual QString ProgramFolder() const { return {}; }
  virtual bool ProgramFolderWritable() const { return false; }
  virtual QString SettingsFilePath() const { return {}; }
  // The folder of the drawing (where it was opened from or last saved); empty when not known.
  virtual QString DrawingFolder() const { return {}; }
  // The drawing's name as the window's title shows it (the file name, or the program's name for
  // a drawing never saved): print jobs are named with it. Empty when not known.
  virtual QString DocumentTitle() const { return {}; }
  // Whether the main window's action `number` can run now (hand-overs offer only those).
  virtual bool ActionAvailable(int number) const { (void)number; return false; }
  // The settings dialog "基本設定" (text styles may change).
  virtual void OpenSettingsDialog() {}

  // ---- Shape panel
  // The text of the parametric shape being placed (`henkeiText`), which the window keeps and
  // clears when the shape panel closes or is opened by an action.
  virtual QStringList& HenkeiText() { return henkeiText_; }
  // After the panel switched the write group: the group/layer bar, the status bar and the scale
  // box show the new write group.
  virtual void ShowWriteGroupChange() {}

  // ---- External transform panel
  // The main window's settings (batch folder, the picker's sort order); null when none.
  virtual MainWindowSettings* WindowSettings() { return nullptr; }

  // ---- Measurement and dimension panels
  // The measurement panel's "同" switch and its last copied point list (`sokutei_all`,
  // `Myzahyostr`), which the window keeps while the program runs.
  virtual bool& MeasureBothSwitch() { return measureBoth_; }
  virtual QStringList& MeasuredPointList() { return measuredPoints_; }
  // The window's undo action made available or not (no undo while a measurement has results).
  virtual void EnableUndoAction(bool on) { (void)on; }

  // ---- Area panel
  // The table calculation's column list (`MyHyoustr`), handed between the area panel, the table
  // calculation dialog and the table writer.
  virtual QStringList& TableColumns() { return tableColumns_; }

  // ---- Print panel
  // The settings dialog showing only its line-width page ("線幅設定").
  virtual void OpenPenWidthSettings() {}
  // The files of a continuous print run chosen for printing, each as the name shown and the file
  // to load; and one of them loaded into the canvas (false when it could not be read).
  virtual QList<QPair<QString, QString>> PrintRunFiles() const { return {}; }
  virtual bool LoadPrintFile(const QString& fileName) { (void)fileName; return false; }
  // The continuous print dialog: true when a list of files was chosen for printing (the panel
  // then loads the first).
  virtual bool ChoosePrintFiles() { return false; }

  // ---- Move and copy panel
  // Whether the move and copy panel was opened to copy ("複写" and its hand-over) rather than to
  // move, and whether it was opened by a hand-over that keeps the current selection.
  virtual bool CopyPanelCopies() const { return true; }
  virtual bool CopyPanelKeepsSelection() const { return false; }

  // ---- Leader panel
  // The leader-text form the window keeps beside the leader panel (null when none); whether the
  // panel was opened by the text panel's hand-over; the window's view-position menu at the cursor.
  virtual TFhikid1* LeaderTextForm() { return nullptr; }
  virtual bool LeaderFromText() const { return false; }
  virtual void ShowViewPositionMenu() {}

  // ---- Picture panel
  // The settings dialog showing only its picture page ("画像設定").
  virtual void OpenPictureSettings() {}

  // ---- File panel
  // The window's open-file and save-as operations.
  virtual void OpenDrawing() {}
  virtual void SaveDrawingAs() {}
  // The batch conversion dialog and the conversion or text replacement it starts.
  virtual void OpenBatchConversion() {}
  // The option codes of reading element stocks and shape files, and the stocks' text scale.
  virtual int32_t& StockReadCode() { return stockCodes_[0]; }
  virtual int32_t& ShapeReadCode() { return stockCodes_[1]; }
  virtual double& StockTextScale() { return stockTextScale_; }

  // ---- Special-text panel and bulk text editor
  // The file the bulk editor last opened or saved; the replacement rows remembered for the next
  // opening of the replacement list; the panel was opened by the range-calculation hand-over (1)
  // or by its own action (0).
  virtual QString& BulkEditorFileName() { return bulkEditorFile_; }
  virtual QStringList& ReplacementRows() { return replacementRows_; }
  virtual uint8_t SpecialTextEntry() const { return 0; }

 private:
  struct TextShare {
    QStringList history, bulkLines;
    QString leaderText;
    int registeredTab = 0;
  };
  TextShare textShare_;
  bool measureBoth_ = false;
  QStringList measuredPoints_;
  int32_t stockCodes_[2] = {110000, 110000};
  double stockTextScale_ = 1.0;
  QString bulkEditorFile_;
  QStringList replacementRows_;
  QStringList tableColumns_;
  QStringList henkeiText_;
};

// A value box's handlers beside its own value handling (the frame routine WireValueBox).
struct PanelBoxHandlers {
  // Extra condition for taking the focus when the pointer enters (the box must be enabled).
  std::function<bool()> focusOnEnter;
  // The panel's action on a right click; without one a right click shows no menu.
  std::function<void()> context;
  // The box's repeated-Enter scaling is off for the Enter that follows the keypad.
  bool wenterOff = true;
  // A double click opens the keypad.
  bool keypad = true;
};

class CommandPanel : public QFrame {
  Q_OBJECT

 public:
  explicit CommandPanel(PanelHost& host, QWidget* parent = nullptr);
  ~CommandPanel() override;  // the hook goes first, so no notification reaches a dying panel

  uint8_t kazu = 0;         // set-up counter: 0 until the first resize ran the set-up
  bool sokuteiHan = false;  // a measuring run started from the panel awaits its result
  QPushButton* Button1 = nullptr;  // hidden button that takes the focus first during set-up

  // The key of the panel's lists in the numeric-box store; empty when it stores none.
  virtual QString PanelKey() const { return {}; }
  // The boxes whose item lists are stored, in list order.
  virtual QList<QComboBox*> StoredBoxes() const { return {}; }
  // Each stored box's items as one text, items separated by line breaks.
  QStringList StoredLists() const;
  // Runs before the main window stores the lists and frees the panel.
  virtual void BeforeClose() {}

  // The notification reaction (a `panel_note::Code`); true when the panel handled the code.
  virtual bool CadMessage(int code) { (void)code; return false; }

  // Right-click callbacks the main window routes to the open panel (nothing where a panel has
  // none): base-point picker at the cursor; row list of `rowSet` at the cursor; the dimension
  // panel's reversal list; the text panel's pop-up list (returns the chosen row, -1 none); the
  // line panel applying its drawing type.
  virtual void kiten_r_hen() {}
  virtual void kiten_r_hen2() {}
  virtual void Button_Click(int rowSet) { (void)rowSet; }
  virtual void sen_hanten() {}
  virtual int menu_Click() { return -1; }
  virtual void Wsen_type() {}
  // The line panel's drawing type, which right clicks on the canvas step; null for other panels.
  virtual uint8_t* LineDrawingType() { return nullptr; }

  // Stops the notifications at once (the panel is closing and is freed when control returns to
  // the event loop, since the call may come from one of its own handlers).
  void ReleaseHook() { hook_.reset(); }

  // The one-time set-up (the frame's resize event); later calls do nothing.
  void FrameResize();

  // How the wheel steps the mode: by the sign of the delta, or only from a delta of 3 on.
  enum class WheelStep { BySign, Threshold3 };
  // The frame's wheel event at the pointer's screen position; true when handled. Over the panel
  // area it steps the mode (StepMode), elsewhere it sends the focus to the canvas.
  bool FrameMouseWheel(int WheelDelta, QPoint screenPos);
  // Whether a screen position lies in the panel area, above its bottom 2 pixels.
  bool OverPanelArea(QPoint screenPos) const;

 protected:
  PanelHost& host;

  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

  // The steps of the set-up that belong to each panel, in the order the set-up runs them:
  // initial canvas state, parameters and option buttons; box texts of the current parameters;
  // pressing the stored mode; the first value box (which then takes the focus).
  virtual void SetUpState() {}
  virtual void ShowValues() {}
  virtual void PressStoredMode() {}
  virtual QWidget* FirstBox() const { return nullptr; }
  // Wheel: the panel's rule; whether one of its boxes has its list dropped down (the list then
  // takes the wheel); one step of the mode order, -1 towards the first mode, +1 towards the last.
  virtual WheelStep WheelRule() const { return WheelStep::BySign; }
  virtual bool ListDroppedDown() const { return false; }
  virtual void StepMode(int step) { (void)step; }

  void wheelEvent(QWheelEvent* event) override;

  // ---- Frame routines the later panels share (earlier panels keep their own code).
  // The mode buttons in the panel's wheel and Space order.
  void SetModeOrder(QList<QAbstractButton*> order) { modeOrder_ = std::move(order); }
  // Sets `b` down and runs its click handler (also when it is down already: the mode restarts).
  static void PressModeButton(QAbstractButton* b);
  // What the wheel does at the first or last mode: run that mode's click again, or nothing.
  enum class WheelEnd { ClickAgain, Nothing };
  // One wheel step through the mode order (-1 towards the first), passing over disabled modes;
  // nothing when no mode is down.
  void StepModeOrder(int step, WheelEnd end);
  // The Space key: the next enabled mode in the order, after the last the first.
  void CycleModeOrder();
  // The first steps of a mode button's click once the panel is arranged: the mode number goes
  // into the panel's byte of the remembered modes and the canvas command is cancelled.
  void BeginModeClick(int entry, uint8_t mode);

  using BoxHandlers = PanelBoxHandlers;
  // Space cycles the mode, Page Up/Down and the arrows give the canvas the focus, the pointer
  // entering focuses the box, a double click opens the keypad and then evaluates by Enter.
  void WireValueBox(TComboCalc* box, BoxHandlers handlers = {});
  void WireValueBox(TComboBCalc* box, BoxHandlers handlers = {});
  // The frame's keys in a plain list box: Space cycles the mode, Page Up/Down and the arrows
  // give the canvas the focus. True when `e` was such a key and is handled.
  bool ListBoxKey(QEvent* e);

 private:
  void ReadStoredLists();
  void WireBoxEvents(CalcComboBase* box, BoxHandlers handlers, std::function<void()> keypad);
  int CheckedModeIndex() const;

  QList<QAbstractButton*> modeOrder_;

  std::unique_ptr<ScopedMessageHook> hook_;
};

}  // namespace kelvo
