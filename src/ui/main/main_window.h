// The main window of the program: start-up with the write test of the program folder, the
// settings files, the canvas, its bars and the command panel area, the close question and the
// ordered shutdown that saves the settings.
#pragma once

#include "canvas/canvas_widget.h"
#include "files/drawing_session.h"
#include "settings/canvas_settings.h"
#include "settings/combo_list_store.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <array>

class QComboBox;
class QLabel;
class QTimer;
class QToolBar;
class QToolButton;

namespace kelvo {

class TComboCalc;
class TMSpeedButton;

// Where the program runs from and what it was started with.
struct StartOptions {
  QString programFile;    // the kelvo executable; its folder is the program folder
  QStringList arguments;  // the command-line arguments after the program's name
};

// The options of the running application.
StartOptions StartOptionsFromApplication();

class TFKelvo1 : public QMainWindow {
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
  // Number of elements in the drawing.
  virtual int DrawingElementCount() const;
  // A new drawing for a file to fill: the configured pens, styles, fills and screen colour.
  std::unique_ptr<Drawing> FreshDrawing() const;

  // Sets the title and status panel 2 from the current file name ("Qz" when untitled).
  void ShowTitle();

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
  // The current file's name and folder, the unsaved-work flag and the element count at the last
  // write: the file rules read and update them in place.
  DrawingSession session;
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
  QWidget* Leiya1 = nullptr;        // the group/layer bar
  TComboCalc* ScaleBox1 = nullptr;  // scale of the write group
  QComboBox* Papabox1 = nullptr;    // paper size
  TMSpeedButton* MSpeedButton1 = nullptr;  // sample of the write pen
  QToolButton* SpeedButton50 = nullptr;    // "Direct2D"
  QToolButton* SpeedButton51 = nullptr;    // "滑": smoothing
  QToolButton* SpeedmemoButton1 = nullptr;  // "┷": ruler ticks on the cross-line cursor
  std::array<QLabel*, 4> StatusPanels{};    // the status bar's four panels
  QTimer* Timer1 = nullptr;         // the backup timer

 protected:
  // Asks before closing when the drawing may hold unsaved elements.
  void closeEvent(QCloseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;

  // Save-as; true when the drawing was written.
  virtual bool N15Click();

 private:
  void BuildWindow();
  void FormCreate(const StartOptions& options);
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
};

}  // namespace kelvo
