// The grid control with cell controls: a string grid over whose current cell a registered edit
// control (edit box, combo box, value box or push button) is shown and takes the input.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTableWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kelvo {

class TCtrlGrid;

// One registration as given and returned: the control for a column and row (-1: every column or
// row; -2 the last, -3 the one before) and the text it gets when editing starts on an empty cell.
struct TCtrlGridCtrl {
  int32_t Col = 0;
  int32_t Row = 0;
  QWidget* Control = nullptr;
  QString Default;
};

// One registered cell control.
class TCtrlGridItem {
 public:
  int32_t Col = 0;
  int32_t Row = 0;
  QPointer<QWidget> Control;
  QString Default;
  // Handlers of the control's own that run before the grid's handling of a typed key (which may
  // set the character to null to swallow it) and of the control losing the focus.
  std::function<void(QWidget* Sender, QChar& Key)> OnKeyP;
  std::function<void(QWidget* Sender)> OnExit;
};

// The registry of cell controls of a grid.
class TCtrlGridCtrls {
 public:
  explicit TCtrlGridCtrls(TCtrlGrid* AOwner);
  ~TCtrlGridCtrls();

  int Add(int32_t ACol, int32_t ARow, QWidget* AControl, const QString& ADefault = QString());
  int AddCtrl(const TCtrlGridCtrl& Item);
  void Insert(int Index, int32_t ACol, int32_t ARow, QWidget* AControl,
              const QString& ADefault = QString());
  TCtrlGridCtrl GetItems(int Index) const;
  void SetItems(int Index, const TCtrlGridCtrl& Value);
  void Delete(int Index);
  void Move(int CurIndex, int NewIndex);
  void Exchange(int Index1, int Index2);
  // The first index registered for exactly (ACol, ARow), -1 if none (no wildcards).
  int IndexOf(int32_t ACol, int32_t ARow) const;
  void Clear();  // raises no change notice
  int GetCount() const { return static_cast<int>(FItems.size()); }
  TCtrlGridItem* Item(int Index) const;

  std::function<void()> FOnChange;  // after every change except Clear

 private:
  std::unique_ptr<TCtrlGridItem> MakeItem(const TCtrlGridCtrl& Item);
  bool Valid(int Index) const { return Index >= 0 && Index < GetCount(); }
  void Changed();

  std::vector<std::unique_ptr<TCtrlGridItem>> FItems;
  TCtrlGrid* FOwner;
};

// The grid control (see the file comment).
class TCtrlGrid : public QTableWidget {
  Q_OBJECT

 public:
  explicit TCtrlGrid(QWidget* parent = nullptr);
  ~TCtrlGrid() override;

  // The grid as a string grid: counts include the fixed (title) rows and columns.
  int ColCount() const { return columnCount(); }
  int RowCount() const { return rowCount(); }
  void SetColCount(int n);
  void SetRowCount(int n);
  int FixedCols() const { return FFixedCols; }
  int FixedRows() const { return FFixedRows; }
  void SetFixedCols(int n);
  void SetFixedRows(int n);
  QString Cells(int ACol, int ARow) const;
  void SetCells(int ACol, int ARow, const QString& s);
  QStringList ColTitles() const;  // the first row
  void SetColTitles(const QStringList& titles);
  QStringList RowTitles() const;  // the first column
  void SetRowTitles(const QStringList& titles);
  int Col() const { return currentColumn(); }
  int Row() const { return currentRow(); }
  // Makes (ACol, ARow) the current cell unless it is fixed.
  void SetCurrentCell(int ACol, int ARow);
  // Enter's step to the next input cell: down the column; after its last row the first input
  // row of the next column; after the last column back to the first input cell.
  void MoveToNextCell();

  // The grid option that lets cells be edited.
  bool goEditing() const { return FGoEditing; }
  void SetGoEditing(bool on);
  bool ShowControls() const { return FShowControls; }
  void SetShowControls(bool on);

  TCtrlGridCtrls& Ctrls() { return *FCtrls; }

  int GetControlIndex(int ACol, int ARow) const;
  QWidget* GetControl(int ACol, int ARow) const;
  QString DefaultText(int ACol, int ARow) const;
  // The control shown now, or none.
  QWidget* ShownControl() const { return FWinCtrl; }

  // Hides the shown control and stores its text in its cell.
  void ControlHide();

  // Raised after a control was shown, with the text it shows.
  std::function<void(TCtrlGrid* Sender, QWidget* Ctrl, const QString& Text)> OnControlShow;
  // Raised before a control is hidden, with the text about to go into cell (ACol, ARow).
  std::function<void(TCtrlGrid* Sender, int ACol, int ARow, QWidget* Ctrl, QString& Text)>
      OnControlHide;

  // Whether the cell shows a registered control: one is registered, editing is on and
  // controls are shown.
  bool CellHasControl(int ACol, int ARow) const;
  // Whether a cell is a push-button cell drawn by the grid, and whether it is drawn pressed.
  bool IsButtonCell(int ACol, int ARow) const;
  bool ButtonCellDown(int ACol, int ARow) const;
  void PaintButtonCell(QPainter& p, const QRect& cellRect, int ACol, int ARow, bool Focused,
                       bool IsDown);

  void RegistryChanged();

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  friend class TCtrlGridCtrls;
  void ShowControlAt(int ACol, int ARow);
  void ShowControl(int ACol, int ARow);
  bool CellVisible(const QRect& R) const;
  bool IsFixed(int ACol, int ARow) const { return ACol < FFixedCols || ARow < FFixedRows; }
  void RefreshFixedCells();
  void EnterOnControl();
  void ClickControl();
  void RedrawCurrent();
  // A left press on the current cell whose shown control is a push button presses the cell.
  bool PressButtonCell(const QMouseEvent* e);
  TCtrlGridItem* CurrentItem() const;
  void Hook(QWidget* control);

  QPointer<QWidget> FWinCtrl;
  int FLastCol = -1;
  int FLastRow = -1;
  QString FShownCellText;  // the cell text when the control was shown
  bool FBtnClick = false;
  bool FBtnDown = false;
  bool FBtnSpcDown = false;
  bool FShowControls = true;
  bool FGoEditing = true;
  int FFixedCols = 1;
  int FFixedRows = 1;
  std::unique_ptr<TCtrlGridCtrls> FCtrls;
};

}  // namespace kelvo
