// Thenko1, the batch text editor: the texts of the selection in a two-column grid, edited,
// replaced, reversed, evaluated as a calculation sheet and copied to the clipboard, with a side
// view of the drawing, of another drawing file or of a clipboard picture.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <cstdint>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QSplitter;
class QStatusBar;
class QWidget;

namespace kelvo {

class CanvasWidget;
class OverwriteTyping;
class TCtrlGrid;
class TcadBox;

class Thenko1 : public QDialog {
  Q_OBJECT

 public:
  // `mainCanvas` is the drawing shown by "図面表示" and the look the viewer takes over (none: the
  // viewer keeps a new drawing's look); `mainWindow` places the window and its dialogs.
  explicit Thenko1(TcadBox* mainCanvas = nullptr, QWidget* mainWindow = nullptr);
  ~Thenko1() override;

  bool Han = false;       // closed with OK
  QStringList Mae_list;   // the texts before the last replace or reverse, for "元に戻す"
  QString Mae_str;        // the string before of the last replacement in this window
  QString Ato_str;        // the string after of the last replacement in this window
  int32_t dRow = 0;
  bool c_han = false;     // a clipboard picture is shown
  bool _uwagaki = false;  // overwrite typing in the cell editor

  TCtrlGrid* CtrlGrid1;   // column 0 the numbers 1..n, column 1 the texts
  QLineEdit* Edit1;       // the cell editor of column 1
  CanvasWidget* cadv1;    // the viewer canvas, with a drawing of its own
  QLabel* Image1;         // the clipboard picture
  QWidget* Panel1;        // the side view left of the grid
  QSplitter* Splitter1;
  QStatusBar* StatusBar1;
  QLabel* StatusPanels[3];  // text count, "挿入"/"上書き", the text last clicked in the viewer
  QPushButton* ButtonUndo;     // "元に戻す"
  QPushButton* ButtonCalc;     // "計算"
  QPushButton* ButtonReplace;  // "変換"
  QPushButton* ButtonReverse;  // "逆順入替"
  QPushButton* ButtonPicture;  // "ｸﾘｯﾌﾟ画像表示"
  QPushButton* ButtonDrawing;  // "図面表示"
  QPushButton* ButtonOpen;     // "図面を開く"
  QPushButton* ButtonCopy;     // "クリップへコピー"
  QPushButton* ButtonOk;       // "OK"
  QPushButton* ButtonCancel;   // "ｷｬﾝｾﾙ"

  // The opener's texts into the grid, one row each; an empty list hides the grid and OK.
  void moziyomu(const QStringList& texts);
  // Column 1 of every row back into `texts` at the same index, when OK is shown.
  void mozihaku(QStringList& texts) const;

  // The texts of column 1, top to bottom.
  QStringList Texts() const;

  // The buttons' work (the grid's menu runs the same).
  void Modosu();            // "元に戻す"
  void Keisan();            // "計算"
  void Henkan();            // "変換"
  void GyakuJun();          // "逆順入替"
  void ClipGazou();         // "ｸﾘｯﾌﾟ画像表示"
  void ZumenHyouzi();       // "図面表示"
  void ZumenHiraku();       // "図面を開く"
  void ClipCopy();          // "クリップへコピー"

  // The cell editor's right-click menu.
  void FillEditorMenu(QMenu& menu);
  // The grid's right-click menu, repeating the buttons.
  void FillGridMenu(QMenu& menu);

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void SetTexts(const QStringList& texts);
  void ShowEditorAt(int row);
  void ShowSidePanel();
  void SideWidth(int gridWidth);  // the grid's part of the splitter, the side panel the rest
  void Ok();                      // "OK": closed with the edits taken
  void ShowOverwriteState();
  void PasteStatusText();
  // A fresh drawing with the main canvas's look, for the viewer.
  void ShowInViewer(bool fromFile);

  TcadBox* main_;
  QWidget* mainWindow_;
  OverwriteTyping* overwrite_;
  QScrollArea* imageArea_;
  bool activated_ = false;
};

// The opener's protocol on a canvas: the selected texts read (top to bottom; with `marked` only
// those beginning with "*" or holding "*[" before their first ":"), edited in the editor, and
// written back when it closed with OK. False when no text was read.
bool EditSelectedTexts(TcadBox& box, QWidget* mainWindow, bool marked = false);
// The editor shown modally over `texts`; true when it closed with OK (the texts edited then).
bool RunBatchTextEditor(TcadBox& box, QWidget* mainWindow, QStringList& texts);

}  // namespace kelvo
