// The main window of the program: start-up with the write test of the program folder, the
// settings files, the canvas, its bars and the command panel area, the close question and the
// ordered shutdown that saves the settings.
#pragma once

#include "canvas/canvas_widget.h"
#include "files/drawing_session.h"
#include "files/recent_files.h"
#include "platform/desktop_entries.h"
#include "platform/gui/metafile.h"
#include "platform/process.h"
#include "settings/canvas_settings.h"
#include "settings/combo_list_store.h"
#include "ui/main/command_actions.h"
#include "ui/main/group_scale_step.h"
#include "ui/main/menu_dialogs.h"
#include "ui/main/shortcut_keys.h"
#include "ui/panels/files/file_run_list.h"
#include "ui/panels/common/panel_catalogue.h"
#include "ui/panels/settings/settings_dialog.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QActionGroup;
class QButtonGroup;
class QComboBox;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;

namespace kelvo {

class TComboCalc;
struct GroupLayerSettingsHost;
class TLeiya;
class TShelview;
class TMSpeedButton;

// The height of the command panel area for one row of a panel's buttons and boxes.
inline constexpr int kPanelAreaHeight = 36;

// Where the program runs from and what it was started with.
struct StartOptions {
  QString programFile;    // the kelvo executable; its folder is the program folder
  QStringList arguments;  // the command-line arguments after the program's name
};

// The options of the running application.
StartOptions StartOptionsFromApplication();

class TFKelvo1 : public QMainWindow, public PanelHost {
  Q_OBJECT

 public:
  explicit TFKelvo1(const StartOptions& options = StartOptionsFromApplication(),
                    QWidget* parent = nullptr);
  ~TFKelvo1() override;

  // Whether a file can be created in `folder` (a temporary file that is removed at once).
  static bool IsFolderWritable(const QString& folder);

  // The item of the paper box that shows paper number `paper`.
  static int PaperBoxIndex(int paper);

  // Opens a drawing by its extension. False when nothing was opened.
  virtual bool OpenDrawingFile(const QString& path);
  // The same; `ask`: whether to ask before the drawing is discarded (false when the file dialog
  // has asked already).
  bool OpenDrawingFile(const QString& path, bool ask);
  // Puts an opened drawing in place of the current one; false when the open did not complete.
  bool AdoptOpenedDrawing(DrawingSession::Result r);
  // Number of elements in the drawing.
  virtual int DrawingElementCount() const;
  // A new drawing for a file to fill: the configured pens, styles, fills and screen colour.
  std::unique_ptr<Drawing> FreshDrawing() const;

  // Sets the title and status panel 2 from the current file name (the program's name when
  // untitled); a running command's step prompt, when given, follows the name in the title.
  void ShowTitle(const QString& prompt = QString());

  // Reads the main settings file into the canvas settings, the window and the global records.
  void LoadIniSettings(bool restoreWindow);
  // Writes the keys the main window owns into the main settings file (only when writable).
  void SaveIniSettings();
  // The settings record from the live settings, and back into the canvas and global records.
  void ini_load_set();
  void sd_cadbox_copy(bool viewer);
  // Reads the start-up part of the dialog settings file.
  void ReadKListSettings();

  QString MainSettingsFile() const;

  QString ExePath;        // the program folder, with a trailing separator
  bool DriveKakikomi = false;  // the program folder may be written
  // The recent-files list shown at the end of the file menu (loaded when the folder is writable).
  TFileNameKeep FileNameKeep1;
  // The current file's name and folder, the unsaved-work flag and the element count at the last
  // write: the file rules read and update them in place.
  DrawingSession session{&FileNameKeep1};
  QString _ParamStr;      // the first command-line argument
  double Stock_Mozi_bai = 1.0;  // text scale factor of pasted element stocks
  bool LGButtonHan = false;  // the next command was started by a layer's switch command
  ComboListStore FCombo_alldata;  // the numeric-box list store
  // Working lists of the panels and tools.
  QStringList MyHyoustr, MyMemostr, Myzahyostr, Yazirusistr, henkeiText, Myhenmozi, MyFhenmozi;

  CanvasSettings canvasSettings;    // the canvas's settings as loaded
  MainWindowSettings windowSettings;

  QWidget* cadBox1 = nullptr;       // the canvas
  CanvasWidget* canvas_ = nullptr;  // the same canvas, typed
  QWidget* Panel4 = nullptr;        // the command panel area at the top
  QToolBar* Panel3 = nullptr;       // the tool panel on the left
  QToolBar* Panel2 = nullptr;       // the bar at the bottom
  TLeiya* Leiya1 = nullptr;         // the group/layer bar
  QToolButton* GLview1 = nullptr;   // shows the write group; opens the overviews
  QLabel* Label9 = nullptr;         // " 用紙 "
  QToolButton* zikuSpeedButton1 = nullptr;  // "軸角": the axis angle on or off
  TComboCalc* ScaleBox1 = nullptr;  // scale of the write group
  QComboBox* Papabox1 = nullptr;    // paper size
  TMSpeedButton* MSpeedButton1 = nullptr;  // sample of the write pen
  QToolButton* SpeedButton50 = nullptr;    // "Direct2D"
  QToolButton* SpeedButton51 = nullptr;    // "滑": smoothing
  QToolButton* SpeedmemoButton1 = nullptr;  // "┷": ruler ticks on the cross-line cursor
  std::array<QLabel*, 4> StatusPanels{};    // the status bar's four panels
  QTimer* Timer1 = nullptr;         // the backup timer

  // ---- Command actions and the command panel area -------------------------------------------
  std::array<QAction*, kActionCount + 1> Actions{};  // Actions[n] is ActionN; [0] unused
  QActionGroup* ActionGroup1 = nullptr;    // the command actions: one checked at a time
  QButtonGroup* ToolButtons = nullptr;     // the tool bar's buttons (one down at a time)
  std::array<QToolButton*, kActionCount + 1> ToolButtonOf{};  // the tool button of ActionN
  // The open panels: MyFrame[N] holds the panel of class TFrame(N + 1), at most one is set.
  std::array<CommandPanel*, kPanelSlots> MyFrame{};
  // How panels are made and which exist (tests substitute their own).
  std::function<CommandPanel*(int slot, PanelHost& host)> makePanel = MakeCommandPanel;
  std::function<bool(int slot)> panelBuilt = CommandPanelBuilt;
  // Enables exactly the actions whose work this program has (panels that exist).
  void UpdateActionAvailability();
  // Runs ActionN. `viaAction`: started through the action itself (tool button, menu, key, request
  // number), so its command number applies the command's write group and layer; false for a
  // hand-over from a panel. Nothing happens for a disabled action.
  void ActionExecute(int number, bool viaAction = true);
  // Closes the open panel, storing its box lists (flag: started by an action, not at shutdown).
  void CloseCommandPanels(bool flag);
  // The panel's value-box lists into the list store, under the panel's key, with a number typed
  // into one of its boxes and not yet confirmed taken first.
  void StorePanelLists(CommandPanel& panel);
  // Applies the write group and layer configured for command number `tag` (0: none).
  void SetCommandLayer(int tag);
  // The open panel, or null.
  CommandPanel* OpenPanel() const;
  // The mode byte the panels keep (index 0..28) and its writer.
  static uint8_t PanelMode(int index);
  static void SetPanelMode(int index, uint8_t value);

  bool DHorakuHanDel = false;     // envelope delete switch, put back into the canvas on close
  bool zokukara_copy = false;     // move/copy panel keeps the range selection
  bool zokukara_syokyo = false;   // erase panel keeps the range selection
  bool Checkcopy = true;          // the move/copy panel opens to copy (false: to move)
  bool Mozikara_hiki = false;     // leader panel takes the text of the text panel
  TFhikid1* Fhikid1 = nullptr;     // the leader-text form, hidden while no leader panel is open
  // Places the leader-text form for action 40 or its hand-over 85 and shows it.
  void ShowLeaderTextForm(int number);
  uint8_t zokusei_seiriiko = 0;   // tidying panel: 1 text rotation, 2 text swap
  uint8_t zogen_iko = 0;          // text-erase panel in numbering mode
  uint8_t fugo_iko = 0;           // fittings panel: continuous grid-line marks
  uint8_t torifugo_iko = 0;       // fittings panel: grid-line marks
  uint8_t buntoku_iko = 0;        // special-text panel: range calculation
  uint8_t moku_iko = 0;           // member panel: 1 timber, 2 steel section
  uint8_t dot_iko = 0;            // point panel: 1 point mode, 2 arrow mode
  uint8_t zukei_iko = 0;          // shape panel: 1 "Qz図" (native picker), 2 "変形"
  uint8_t takaku_iko = 0;         // polygon panel opened from the rectangle panel

  // ---- Group/layer bar, status strip and canvas events --------------------------------------
  // Recounts the whole drawing's content and shows it on the bar.
  void LeiyabaSakugasyori();
  // Shows the write group on GLview1 ("[%s]", 0..9 or A..F).
  void Speed_GL_hyozi();
  // Applies the pen colour, line type and (unless Sennomi) switch command of group/layer.
  void Sencoltyp_Hen(uint8_t W_glpNo, uint8_t W_layNo, bool Sennomi);
  // The bar shows the drawing's layer states, write position and content (after a file read).
  void ShowDrawingOnBar();
  // The canvas's events on the window.
  void cadBox1mouse_move();
  void cadBox1Mouse_up();
  void cadBox1BanGo_Click(int32_t& GenBan);
  void cadBox1Sakuga_Click();
  // Requests 45 and 50: the attribute-change panel opens with "書込線色種" and "書込レイヤ" pressed.
  void OpenWritePenChange();
  // The scale box: applies a new write-group scale (Exit, Enter, a list item).
  void ScaleBox1Exit();
  // The write group takes `scale` (from the box, the bar or the overview), its elements rescaled
  // and its texts measured again, as one undo step; false, and nothing done, when the scale stays.
  bool RescaleWriteGroup(double scale);
  // A scale change of the write group made by the box or the bar is one undo step and marks the
  // drawing changed: Begin before the rescale, End after it.
  void BeginScaleStep();
  void EndScaleStep();
  // Takes the last scale change back (or forward again) when it is still the last change of its
  // group; false (and the step forgotten) otherwise.
  bool TurnScaleStep();
  GroupScaleStep scaleStep_;
  // The paper box: item i chooses the paper and the view fits it.
  void Papabox1Change(int index);
  // The right-click report of the last mouse-down, to the open panel.
  void DispatchRightClick(uint8_t code);
  double s_zikukaku = 0;  // axis angle kept while "軸角" is up

  // One group/layer registration: the bar's and the store's states, the write position and,
  // when the view was held, that view.
  struct GLRegistration {
    std::array<uint8_t, 16> groups{};      // LGCheck of the bar
    std::array<uint8_t, 256> layers{};     // LCheck of the bar
    std::array<uint8_t, 256> effective{};  // FRead_Check of the store
    std::array<uint8_t, 16> writeLayers{};  // FR_ban of the bar
    uint8_t writeGroup = 0, writeLayer = 0;
    uint8_t viewHeld = 0;                  // 1 when "固" was down
    std::array<double, 7> view{};          // scale, centre x, y, left x, y, right x, y
  };
  std::array<GLRegistration, 5> GL_data;
  QToolButton* koteiSpeedButton = nullptr;  // "固": view hold, with the registrations' menu
  std::array<QAction*, 5> RegisterItems{};  // "登録1".."登録5"
  std::array<QAction*, 5> RecallItems{};    // "移動1".."移動5"
  void SaveLayerRegistration(int k);
  void RecallLayerRegistration(int k);
  void N111Click(int n);  // "登録n"
  void N112Click(int n);  // "移動n" and the action "移n"
  void N71Click();        // "クリア": forgets every registration

  // ---- Undo, erase and the file commands --------------------------------------------------
  // "Back": takes the last step back (or forward again) and recounts the bar.
  void Action1Execute();
  // Whether "Back" has a step to take back or forward: the store's journal (which a save empties
  // with its string compaction) or the last group scale change.
  bool HasUndoStep() const;
  // The menu bar's "元に戻す" shows whether anything is left to take back. Only that item: the
  // action and its key stay as the panels set them, so F4 takes back a step a panel commits on its
  // notice even before the item has looked again.
  void ShowUndoState();
  QAction* undoBarItem_ = nullptr;  // the menu bar's "元に戻す"
  // Overwrite save of the current file; save as for an untitled drawing. True when written.
  bool Action48Execute();
  // The backup timer's event.
  void Timer1Timer();
  // "選択状態を解除": deselects everything.
  void N29Click();
  // "経歴のクリア": empties the recent-files list.
  void N80Click();
  // A recent file chosen from the file menu.
  // `ask`: whether to ask before the drawing is discarded.
  void FileNameKeep1Select(const QString& SelectFileName, bool ask = true);
  // "ﾌｧｲﾙを開く": the file dialog with preview, then the same open as a recent file.
  void Open1Click();
  // The file dialog's ties to this window: the discard question, the preview's look and paper,
  // another instance on a file.
  void ConfigureFileDialog(TShelview& dialog);
  QMenu* FileMenu = nullptr;  // " ﾌｧｲﾙ ": the recent files follow its last item


  // ---- Main menu, dialogs, whole-drawing commands, shortcut keys and batch jobs -------------
  // (main_menu.cpp, shortcut_hook.cpp, batch_jobs.cpp, external_programs.cpp)
  // Builds the menu bar from MainMenuTable(); the recent files follow the file menu.
  void BuildMainMenu();
  // The window handler a menu row names ("N78Click"); null for an unknown name.
  std::function<void()> MenuHandler(const QString& name);
  QAction* N33 = nullptr;  // "ﾒｲﾝ作画編集ｺﾏﾝﾄﾞ"
  QAction* N35 = nullptr;  // "ｸﾞﾙ-ﾌﾟﾚｲﾔ表示ｺﾏﾝﾄﾞ"
  void N33Click();  // the tool column on or off (and the file panel)
  void N35Click();  // the bottom strip on or off
  void N62Click();  // help
  void N82Click();  // "グループレイヤ再整理": recount every layer
  void N83Click();  // "前範囲保持データを削除"
  void N66Click();  // "文字列位置検索"
  void N76Click();  // "数値入力ﾎﾞｯｸｽ設定"
  void About1Click();
  // "コピー（メタファイル）": the view on the clipboard as an enhanced metafile;
  // "ｸﾘｯﾌﾟﾎﾞ-ﾄﾞへｺﾋﾟ-": as a standard one. Both with SVG and PNG renderings beside it.
  void N78Click();
  void Action62Execute();
  // The view copy at the canvas's size in screen pixels; `black`: every line and text black.
  MetafileBytes DrawingMetafile(bool black, bool standard);
  void CopyDrawingAsMetafile(bool standard);
  // "新規": asks before discarding a drawing with elements; then an empty, untitled drawing.
  void Action43Execute();
  // The empty untitled drawing both "新規" and the end of a batch conversion leave.
  void ResetToEmptyDrawing();
  // The first drawing of a run takes the group and layer names the main settings file registers;
  // from then on the drawing holds its names, which the bar, its overview, the group/layer dialog
  // and the file writers read.
  void TakeStartupNames();
  // What the layer bar shows for its button `i` under the pointer: the layer's number and name in
  // the layer view, the group's number, name and scale in the group view.
  QString LayerBarHint(int i, bool layers) const;
  // Runs an action that is an operation of the window (no panel); false when it is none.
  bool RunWindowCommand(int number);
  // "基本設定", "線ﾋﾟｯﾁ設定" and "ﾍﾟｲﾝﾄ色変更": their dialogs open through ConnectSettingsDialogs.
  static bool SettingsHookAction(int number);
  // Whether the window has the work of ActionN that opens no panel.
  bool WindowCommandBuilt(int number) const;

  // The dialogs of the menu: made by `makeDialog` (tests replace it), placed by the table.
  MenuDialogFactory makeDialog = MakeMenuDialog;
  std::function<bool(MenuDialogId)> dialogBuilt = MenuDialogBuilt;
  // Opens dialog `id` with its steps before and after; false when it did not open.
  bool OpenMenuDialog(MenuDialogId id);
  QString ProgramFile() const { return programFile_; }
  // Where the file associations and the desktop launcher go (tests use a temporary home).
  DesktopPaths desktopPaths = DefaultDesktopPaths();
  QPointer<QDialog> Fkensa1;  // the open text search window, or null
  QPointer<QDialog> mquick2;  // the open floating command bar, or null

  // Shortcut keys. ShortcutNames[n] are ActionN's secondary shortcuts by key name.
  std::array<QStringList, kActionCount + 1> ShortcutNames;
  bool MozikaHan = false;  // the names carry the "alt+" prefix (text command running)
  // Gives the actions the key sequences of their names; a key named by several actions goes to
  // the first in action-list order.
  void ApplyShortcutNames();
  // The section "Key_Set" as loaded: replaces every action's names.
  void ApplyKeySet();
  // Before every action started through the list: the "alt+" prefix on or off.
  void ActionList1Execute(int number);
  // Removes the prefix when the text panel is not open.
  void StripAltShortcuts();
  // The actions with a command number and their names, in action-list order.
  std::vector<ActionKeys> ActionKeyList() const;
  // OK of the key dialog: the names from the grid, stored in "Key_Set" when writable.
  void AssignKeysFromGrid(const KeyGrid& grid);
  void Action52Execute();
  // The window's shortcut hook: F1/F2 click at the pointer, Esc runs the first checked action
  // again. True when the key was taken.
  bool FormShortCut(int key);
  // The actions' designed keys and the hook on the application's keys.
  void InstallShortcutHook();
  // The stand-in for the synthesised clicks of F1 and F2 (tests replace it).
  std::function<void(Qt::MouseButton)> clickAtPointer;

  // External programs answering through the clipboard. The program list, the environment header
  // and the answer's execution come with their own dialogs; until all three are set the actions
  // stay disabled.
  struct ExternalProgramSteps {
    std::function<std::optional<QString>()> chooseProgram;  // full path of the chosen program
    std::function<QStringList()> environmentHeader;         // lines "read_begin" .. "read_end"
    std::function<void()> executeAnswer;                    // runs what the clipboard holds
  };
  ExternalProgramSteps externalSteps;
  // The program list TFprog1 and the environment header; the answer's execution comes later.
  void InstallExternalProgramSteps();
  QString Gaibu_fullname;  // the program last chosen
  bool ExternalProgramsBuilt() const;
  bool ExternalProgramRunning() const;
  void Action74Execute();  // choose a program and run it
  void Action75Execute();  // run the same program again
  // Header to the clipboard, run and wait, the file panel, the answer. False when it did not start.
  bool RunExternalProgram();
  ChildProcess* gaibuProcess_ = nullptr;

  // Continuous print and batch conversion.
  using Frenf_data = kelvo::Frenf_data;
  std::vector<Frenf_data> FRenf;
  // The pause between reading and writing each file (tests replace it).
  std::function<void(int ms)> batchSleep;
  // Loads one file of a print run; false (and the name unchanged) when it could not be read.
  bool renzoku_print(const QString& fileName);
  // Batch conversion over FRenf. Returns the sources that could not be read or written.
  QStringList Renzoku_f_hen();
  // Batch text replacement over FRenf: each native file in which MyMemostr replaced a text is
  // written back in place. Returns the files that could not be read or written.
  QStringList Renzoku_f_mohen();
  // The open and save steps of a batch job; false when nothing was read or written.
  // `notKept` gets what the file held that the drawing does not keep, `changed` what the drawing
  // shows in another form than the file holds it.
  bool BatchOpen(const QString& fileName, QString* notKept = nullptr, QString* changed = nullptr);
  // The save gives `why` when it failed, and when it wrote, `notKept` (what the target could not
  // hold) and `changed` (what it holds in another form).
  bool BatchSaveAs(const QString& targetName, QString* why = nullptr, QString* notKept = nullptr,
                   QString* changed = nullptr);
  // The save step of the text replacement: a native file whose texts MyMemostr changed is written
  // to `fileName`; false when nothing was written (`why` says why a write failed). `replaced`
  // gets how many texts the written file had changed.
  bool BatchSaveNative(const QString& fileName, QString* why = nullptr, int* replaced = nullptr);
  // Reads each file of FRenf to be processed and hands it to `save`, which returns what to list
  // when the file could not be written (empty when it was written or had nothing to write); lists
  // the files that could not be read; adds to `notes` one line per file that held what a drawing
  // cannot keep, and one per file read in another form; the save step adds to `notSaved` and
  // `savedChanged` likewise per target.
  struct BatchNotes {
    QStringList notKept, changed;       // of the sources read
    QStringList notSaved, savedChanged;  // of the targets written
  };
  QStringList ForEachBatchFile(const std::function<QString(const Frenf_data&, QString& why)>& save,
                               BatchNotes& notes);
  // The end of a batch job: an empty drawing and the end message with `done` (what the job did),
  // listing `failed` and the notes of the reads and saves.
  void EndBatchJob(const QStringList& failed, const BatchNotes& notes, const QString& done = QString());

  // ---- Settings dialogs (settings_dialog_hook.cpp) --------------------------------------------
  // Opens the settings dialog in `mode` over the main canvas; OK applies the settings at once.
  // True when it was closed with OK.
  bool ShowSettingsDialog(SettingsDialogMode mode);
  // Opens the line-type pitch dialog on the main canvas; true when it was closed with OK.
  bool ShowPitchDialog();
  // What the settings dialog is given: the settings in force and the ways back into the window.
  SettingsDialogHost SettingsHost();
  // "基本設定" (Action5), "線ﾋﾟｯﾁ設定" (Action29) and "ﾍﾟｲﾝﾄ色変更" (Action65) run these.
  void ConnectSettingsDialogs();

  // ---- Pen button, drawing switches and the drawing-aid dialogs (pen_switches.cpp) ----------
  QToolButton* paintSpeedButton = nullptr;  // "ﾍﾟｲﾝﾄ": colour fills (down: shown; right: outlines)
  QToolButton* Speedwaku1 = nullptr;        // "あ": text frames shown
  QToolButton* Speedofset1 = nullptr;       // "ｵﾌｾｯﾄ": the offset window
  QToolButton* SpeedButtong1 = nullptr;     // the grid dialog; down while the grid shows
  QToolButton* Speedhatchbtn1 = nullptr;    // holds the hatch range
  QToolButton* SpeedmemoButton2 = nullptr;  // "▼": the tick settings
  std::array<QToolButton*, 3> StockSlots{};  // "S1".."S3": the stock slot
  QPointer<QDialog> Fofset1;                // the open offset window, or null
  // Makes the switches of the bottom strip and binds the pen button.
  void CreateDrawingSwitches();
  // The pen palette at `topLeft` (or centred on it); the canvas's pen afterwards on both pen
  // buttons. Tests replace `showPalette` to answer without a modal loop.
  void ShowPenPalette(QPoint at, bool centred);
  std::function<void(QDialog& palette)> showPalette;
  void MSpeedButton1Click();    // the palette at window left + 2, top + 70
  void MSpeedButton1RightUp();  // line type 1 <-> 2
  void Action50Execute();       // "線選択": the palette at the pointer
  void SpeedofsetClick();       // the offset button's new state
  void Action56Execute();       // "ｵﾌｾｯﾄ設定": the offset window on or off
  QDialog* NewOffsetWindow();   // the offset window, remembered in Fofset1, not yet shown
  void ShowOffsetWindow();      // a new offset window shown at its place
  // Where the offset window of `size` opens: where it was last (its stored place kept inside this
  // window), or beside the command panel the first time and when that place is over the menus or
  // the command panel.
  QPoint OffsetWindowPlace(QSize size) const;
  // Where a tool window of `size` (frame included) opens that would open at `wish` (screen
  // coordinates): there, unless it would cover the menus or the command panel; then below the
  // command panel and right of the tool panel. Always on the screen.
  QPoint ToolWindowPlace(QPoint wish, QSize size) const;
  void SpeedhatchClick();
  void SpeedmemoClick();
  void SpeedButton50Click();    // "Direct2D"
  // The colour fills: the paint button's new state (left click), its right button (outlines
  // instead of fills, or back), "ﾍﾟｲﾝﾄ" (Action2: computes the fills again while the button is
  // down, else clears them), and switching them off from other commands (button raised, fills
  // cleared).
  void paintSpeedButtonClick();
  void paintSpeedButtonRightUp();
  void Action2Execute();
  void PaintOff();
  // Cancels hatching (the hatch preview and object) on the canvas; han 1 acts in any state.
  std::function<void(int)> Hachiten_esc = [](int) {};
  // The actions of this block the window runs itself.
  static bool PenSwitchAction(int number);
  bool RunPenSwitchAction(int number);
  // What the group/layer settings dialog reaches: canvas, tables, content, settings file, scale box.
  GroupLayerSettingsHost GroupLayerHost();
  // The group and layer overview (groups or layers) placed at `at`, shown modally.
  void ShowOverview(bool groups, const QRect& at);
  void GLview1Release(Qt::MouseButton button);
  std::function<void(QDialog& overview)> showOverviewHook;  // tests answer instead of a modal loop
  void Action54Execute();  // the groups' overview over the canvas
  void Action73Execute();  // the layers' overview over the canvas
  // The write group takes `scale` with its elements rescaled by `factor` (canvas_events.cpp).
  void ApplyWriteGroupScale(double scale, double factor);
  // The floating command bar at start-up when it was open at the last exit, and its state for
  // the settings file (floating_bar.cpp).
  void RestoreFloatingBar();
  void KeepFloatingBar();
  // The pen buttons show the canvas's pen (and the floating bar's when it is open).
  void ShowPenOnButtons();

  // PanelHost
  TcadBox& PanelCanvas() override;
  ComboListStore& ComboStore() override { return FCombo_alldata; }
  void RefreshWriteGroupContent() override;
  void RefreshDrawingContent() override { LeiyabaSakugasyori(); }
  MainWindowSettings* WindowSettings() override { return &windowSettings; }
  bool ErasePanelKeepsSelection() const override { return zokukara_syokyo; }
  bool CopyPanelCopies() const override { return Checkcopy; }
  bool CopyPanelKeepsSelection() const override { return zokukara_copy; }
  uint8_t PointPanelEntry() const override { return dot_iko; }
  uint8_t TextErasePanelEntry() const override { return zogen_iko; }
  uint8_t PolygonPanelEntry() const override { return takaku_iko; }
  uint8_t MemberPanelEntry() const override { return moku_iko; }
  uint8_t ShapePanelEntry() const override { return zukei_iko; }
  uint8_t TidyPanelEntry() const override { return zokusei_seiriiko; }
  uint8_t FittingsPanelEntry() const override {
    return static_cast<uint8_t>((fugo_iko == 1 ? 1 : 0) | (torifugo_iko == 1 ? 2 : 0));
  }
  void RunHandOverAction(int number) override { ActionExecute(number, false); }
  void FocusCanvas() override;
  // PanelHost: the text panel's share.
  QStringList& TextHistory() override { return Yazirusistr; }
  QStringList& BulkTextLines() override { return MyMemostr; }
  QStringList& HenkeiText() override { return henkeiText; }
  void ShowWriteGroupChange() override;
  QString& BulkEditorFileName() override { return Memo_Fname; }
  QStringList& ReplacementRows() override { return Myhenmozi; }
  uint8_t SpecialTextEntry() const override { return buntoku_iko; }
  QString Memo_Fname;             // the bulk editor's last file, for this run
  QString& LeaderText() override { return mozihiki_text; }
  TFhikid1* LeaderTextForm() override { return Fhikid1; }
  bool LeaderFromText() const override { return Mozikara_hiki; }
  void ShowViewPositionMenu() override;
  int& RegisteredStringsTab() override { return registeredStringsTab; }
  int TextBoxWidth() const override { return windowSettings.Moziinp_width; }
  QString ProgramFolder() const override { return ExePath; }
  bool ProgramFolderWritable() const override { return DriveKakikomi; }
  QString SettingsFilePath() const override { return MainSettingsFile(); }
  QString DrawingFolder() const override;
  QString DocumentTitle() const override;
  bool ActionAvailable(int number) const override;
  void OpenSettingsDialog() override;
  void OpenPenWidthSettings() override { ShowSettingsDialog(SettingsDialogMode::PenWidths); }
  void OpenPictureSettings() override { ShowSettingsDialog(SettingsDialogMode::Pictures); }
  QList<QPair<QString, QString>> PrintRunFiles() const override;
  bool LoadPrintFile(const QString& fileName) override { return renzoku_print(fileName); }
  bool ChoosePrintFiles() override;
  void OpenBatchConversion() override;
  QString mozihiki_text;          // the text handed from the text panel to the leader panel
  int registeredStringsTab = 0;   // the registered-strings tab last confirmed, for this run
  // The measurement and dimension panels' share of the window.
  bool& MeasureBothSwitch() override { return windowSettings.sokutei_all; }
  QStringList& MeasuredPointList() override { return Myzahyostr; }
  QStringList& TableColumns() override { return MyHyoustr; }
  void EnableUndoAction(bool on) override { Actions[1]->setEnabled(on); }
  // The file panel's share of the window.
  void OpenDrawing() override { Open1Click(); }
  void SaveDrawingAs() override { N15Click(); }
  int32_t& StockReadCode() override { return windowSettings.Stock_set; }
  int32_t& ShapeReadCode() override { return windowSettings.qzzukei_set; }
  double& StockTextScale() override { return Stock_Mozi_bai; }

 protected:
  // Asks before closing when the drawing may hold unsaved elements.
  void closeEvent(QCloseEvent* e) override;
  // The file named on the command line is opened once the window is on screen, so that what the
  // open has to say appears over the window.
  void showEvent(QShowEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  // A control's status tip shows its long part: a hint written "short|long" (or "|long") shows
  // what follows the bar.
  bool event(QEvent* e) override;

  // The status strip's buttons, labels and boxes: presses the widgets do not tell on their own.
  bool eventFilter(QObject* watched, QEvent* event) override;

  // Save-as; true when the drawing was written.
  virtual bool N15Click();

 private:
  void BuildWindow();
  void FormCreate(const StartOptions& options);
  // Opens the command line's file (FormCreate keeps it for the first show).
  void OpenArgumentFile();
  bool argumentPending_ = false;
  void Exit1Click();
  // The canvas: created here and given the settings.
  void CreateCanvas();
  void CopySettingsToCanvas();
  void CopySettingsFromCanvas();
  // Fits the paper again and redraws the canvas. A canvas not yet shown is only fitted: the
  // resize event of its first show draws it at its real size.
  void RefreshCanvas();
  void ApplyWindowPlacement();
  void ApplyBuiltInSettings();
  // The paper box, the scale box and the pen sample show the canvas's paper, scale and pen.
  void ShowCanvasState();

  QString programFile_;  // full path of the program file

  // The actions, the tool bar and the panel area's layout.
  void CreateActions();
  // Opens the panel of an action: the open panel (also one of the same slot, which the action
  // restarts) stores its lists and is freed; then the command's write group and layer, the canvas's cancel,
  // the focus, the action's settings and check, and the new panel, set up at once.
  void OpenCommandPanel(int number, bool viaAction);
  void ActionSettings(int number);  // the hand-over fields and mode bytes an action writes
  void RetirePanel(int slot);       // takes the panel out of its slot and frees it safely
  // The panel area as tall as the open panel needs at the area's width (a panel whose strip
  // wraps in a narrow window takes two rows), never lower than one row.
  void FitCommandPanelArea();
  // The panel's own closing step, its lists into the store, then RetirePanel.
  void ClosePanel(int slot);
  // After the write position changed by a command's entry: bar, layer states, scale, pen.
  void ShowWritePositionChange();
  void ConnectBarAndCanvas();
  // The bar's layer states into the store and the drawing.
  void StoreBarStates();
  void ShowWriteGroupScale();
  void WatchStatusStrip();
  void CreateRegistrationMenu();
  // The menus of the undo, erase and file commands, and the recent files after the file menu.
  void CreateCommandMenus();
  void ShowRecentFiles();
  QList<QAction*> recentItems_;  // the recent files' items, most recent first

  // ---- Element stocks (stock_actions.cpp) ----------------------------------------------------
  // Ctrl+C writes the selection as the current stock, Ctrl+V reads it for placing (also on the
  // edit menu); they stand in for the stock buttons of the copy and stock panels until those
  // panels are built.
  void CreateStockActions();
};

}  // namespace kelvo
