// The shape picker pattern every shape picker shares: a folder tree, the folder's shape files as
// thumbnail cells one page at a time, a page spinner, columns and rows, a selection and the
// result (`SelectFileName` and the tree's folder) that the caller reads after the modal loop.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QFileSystemModel;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;
class QTreeView;

namespace kelvo {

class TMColorBox;
class TZukeiDraw;
class TcadBox;

// One filled cell of the current page.
struct RZuRec {
  std::unique_ptr<TZukeiDraw> MyDraw;  // the cell's thumbnail renderer
  // The item's extent in world millimetres, in the order Ldbai_keisan takes it: left x, top y,
  // right x, bottom y.
  double Left_x = 0, right_y = 0, right_x = 0, Left_y = 0;
  QString FileName;  // the cell's label
  bool loaded = false;  // false: the file could not be read, the cell shows only its label
};

// What a picker grid asks of the picker that holds it: its columns, rows and grid line width, the
// painting of a cell and the mouse.
class PickerGridOwner {
 public:
  virtual ~PickerGridOwner() = default;
  virtual int GridColumns() const = 0;
  virtual int GridRows() const = 0;
  virtual int GridLineWidth() const = 0;
  // Paints cell k of the page into `r` of the grid.
  virtual void PaintCell(QPainter& p, int k, const QRect& r) = 0;
  virtual void GridPress(Qt::MouseButton b, QPoint cell) = 0;
  virtual void GridDoubleClick() = 0;
  virtual void GridRelease(Qt::MouseButton b) = 0;
};

// The owner-drawn grid "DrawGrid1": black, grid lines of the owner's width, no scroll bars; cells
// are painted and clicked through the picker.
class ShapeGridView : public QWidget {
  Q_OBJECT

 public:
  explicit ShapeGridView(PickerGridOwner& owner, QWidget* parent = nullptr);
  // The rectangle of the cell at column c and row r, in the grid's pixels.
  QRect CellRect(int c, int r) const;
  // The column and row under a pixel, (-1, -1) on a grid line or outside.
  QPoint CellAt(QPoint p) const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  PickerGridOwner& owner_;
};

// Draws a cell's thumbnail into `r` on a background of `fill` (the smooth pass when `smooth`,
// drawn without antialiasing); a cell whose item could not be loaded is only filled.
void PaintThumbnailCell(QPainter& p, RZuRec& rec, const QRect& r, const QColor& fill, bool smooth, uint8_t aux = 0);
// Writes a cell's label black on white at the cell's top left (+2, +1).
void PaintCellLabel(QPainter& p, const QRect& r, const QString& text);

class ShapePickerForm : public QDialog, public PickerGridOwner {
  Q_OBJECT

 public:
  static constexpr int kGridLine = 2;  // grid line width in pixels

  // `columns` and `rows` are the stored counts (0 reads as 4); they are written back when the
  // picker is destroyed.
  ShapePickerForm(TcadBox& canvas, uint8_t& columns, uint8_t& rows, QWidget* parent = nullptr);
  ~ShapePickerForm() override;

  int32_t Sen_index = -1;   // selected cell within the page (column + row × columns), -1 none
  int32_t w_bunkazu = 4;    // columns
  int32_t h_bunkazu = 4;    // rows
  int32_t All_index = 16;   // cells per page
  std::vector<RZuRec> MyZuRec;  // the filled cells of the page, in cell order
  QStringList jwkFilestr;   // the folder's shape file names (no folder), sorted ignoring case
  int32_t Sentaku_no = 0;   // list index of the chosen file
  bool Dbl_osaeta = false;  // a double click on the grid was seen and not yet handled
  QString SelectFileName;   // the result: full path of the chosen file, empty for none

  QTreeView* ShellTreeView1;
  ShapeGridView* DrawGrid1;
  QLabel* StatusPanel0;  // the folder's path
  QLabel* StatusPanel1;  // why a file of the page could not be shown
  QComboBox* ComboBox1;  // columns "1".."8"
  QComboBox* ComboBox2;  // rows "1".."8"
  QPushButton* Button1;  // "決定"
  QPushButton* Button2;  // "ｷｬﾝｾﾙ"
  QSpinBox* UpDown1;     // page number

  // The tree's folder: shows it and lists it as a click on that folder would. A folder that does
  // not exist or cannot be read gives an empty list.
  void SetFolder(const QString& folder);
  QString Folder() const { return folder_; }

  // The page count's last index for n files: n div All_index, one less for a non-zero exact
  // multiple.
  static int PageMax(int n, int perPage);
  // The cell size of a grid of `width` × `height` pixels with the given columns and rows.
  static QSize CellSize(int width, int height, int columns, int rows, int gridLine = kGridLine);

  // The steps of the form (see the pattern's description above).
  void ListFiles();
  void SetupPage();
  void LoadPage();
  // The grid's select-cell event for column c and row r.
  void SelectCell(int c, int r);
  // The size boxes' change: page 0, no selection, the new counts, a new page.
  void SizeBoxesChanged();
  // The spinner's step to `page`.
  void PageChanged(int page);
  // The first list index of the current page.
  int FirstIndex() const;
  // The grid's columns, rows, mouse events and cells.
  int GridColumns() const override { return w_bunkazu; }
  int GridRows() const override { return h_bunkazu; }
  int GridLineWidth() const override { return kGridLine; }
  void GridPress(Qt::MouseButton b, QPoint cell) override;
  void GridDoubleClick() override;
  void GridRelease(Qt::MouseButton b) override;
  void PaintCell(QPainter& p, int k, const QRect& r) override;
  // "決定": warns without a selection, else closes.
  void Button1Click();

  QLabel* Label5;        // "DOWN", left of the page spinner
  QLabel* Label6;        // "UP", right of it

  // The colour placed shapes take, shared by the pickers (null until AddColourControls).
  QToolButton* SpeedButton3 = nullptr;  // "元図色": own colours
  QToolButton* SpeedButton4 = nullptr;  // "指定線色": the pen of the colour box
  TMColorBox* MColorBox1 = nullptr;     // the designated pen colour
  // The colour box's entry `index` was chosen: pen index + 1, mode 1, "指定線色" down.
  void ColourChosen(int index);

  // The top row of controls; a picker adds its own after the shared ones.
  QHBoxLayout* TopRow = nullptr;

 protected:
  // The masks of the picker's files ("*.jwk"), matched ignoring case, listed one mask after
  // the other.
  virtual QStringList Masks() const = 0;
  // Loads one file of the page into `rec` (renderer, extent and label); false with the reason.
  virtual bool LoadItem(const QString& path, RZuRec& rec, QString& why) = 0;
  // Runs after every listing (activation and tree clicks).
  virtual void Listed() {}
  // Runs after a cell was clicked: the filled cell chosen, or null for a cell past the page's
  // entries.
  virtual void CellSelected(const RZuRec* cell) { (void)cell; }
  // Runs after that, with the file chosen before the click.
  virtual void FileChosen(const QString& previous) { (void)previous; }
  // Whether every activation of the form lists the folder again (a picker whose own boxes would
  // lose the user's choice on their return lists it only when shown and on a tree click).
  virtual bool ActivationLists() const { return true; }
  // The HenkeiHozyo argument of the cells' drawing pass (1: auxiliary lines red).
  virtual uint8_t AuxiliaryMode() const { return 0; }

  // Adds the colour setting to the top row: the box holds the canvas's pens with the shared pen
  // chosen and the button of the shared mode is pressed (its handler run), so a picker that keeps
  // them hidden leaves the setting as it was.
  void AddColourControls(bool shown);

  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;

  TcadBox& canvas_;

 private:
  void Activate();
  void Refit();

  uint8_t& columns_;
  uint8_t& rows_;
  QString folder_;
  QFileSystemModel* model_ = nullptr;
};

}  // namespace kelvo
