// The picker of numbered entries of one definition file: a list of definition files, the entries
// of the chosen file as thumbnail cells one page at a time, a page spinner, columns and rows, a
// selection and the result (the file and the entry's number) that the caller reads afterwards.
// The fittings picker and the line-symbol picker are built on it.
#pragma once

#include "ui/panels/shapes/shape_picker_grid.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QSpinBox;
class QSplitter;
class QToolButton;

namespace kelvo {

class TcadBox;
class TjwZukeiData;

class DefinitionPickerForm : public QDialog, public PickerGridOwner {
  Q_OBJECT

 public:
  // What differs between the pickers built on this one.
  struct Look {
    QString listLabel;       // the caption before the list of files
    QString columnsLabel;    // the caption before the columns box
    QString rowsLabel;       // the caption before the rows box
    int maxColumns = 5;      // the size boxes' items "1".."max"
    int maxRows = 6;
    int gridLine = 2;        // grid line width in pixels
    int nameWidth = 14;      // characters of the file name at the start of a list item
  };

  DefinitionPickerForm(TcadBox& canvas, const Look& look, QWidget* parent = nullptr);
  ~DefinitionPickerForm() override;

  int32_t Sen_index = -1;       // selected cell within the page (column + row × columns), -1 none
  int32_t w_bunkazu = 4;        // columns
  int32_t h_bunkazu = 4;        // rows
  int32_t All_index = 16;       // cells per page
  std::vector<RZuRec> MyZuRec;  // the filled cells of the page, in cell order
  uint8_t All_TateKazu = 0;     // entries of the chosen file (0 when none is chosen)
  uint8_t All_TateKazuup = 0;   // filled cells of the current page
  int32_t Sentaku_No = 0;       // the result: the chosen entry's number in its file, from 1
  bool Dbl_osaeta = false;      // a double click on the grid was seen
  QString SelectFileName;       // the result: full path of the chosen file, empty for none

  QHBoxLayout* TopRow1;   // the first row: the list (a picker puts its own controls before it)
  QHBoxLayout* TopRow2;   // the second row: sizes, "OK", "ｷｬﾝｾﾙ", the spinner
  QComboBox* ComboBox3;   // the definition files
  QComboBox* ComboBox1;   // columns
  QComboBox* ComboBox2;   // rows
  QToolButton* SpeedButton1;  // "OK"
  QToolButton* SpeedButton2;  // "ｷｬﾝｾﾙ"
  QSpinBox* UpDown1;      // page number
  QSplitter* Body;        // (a folder tree and) the grid
  ShapeGridView* DrawGrid1;
  QLabel* StatusPanel0;   // the folder
  QLabel* StatusPanel1;   // why an entry of the page could not be shown

  // A list item: its text, and the file it stands for kept apart, so that a name longer than the
  // text's share still opens. The list stays sorted by text.
  void AddItem(const QString& name, const QString& title, const QString& file);
  // The item text "name [title]" with the name padded to the look's width and the title to 20.
  QString ItemText(const QString& name, const QString& title) const;
  // The file of list item `index`; empty when there is none.
  QString ItemFile(int index) const;

  // The last page index for n entries: n div perPage, with no correction, so that a non-zero
  // exact multiple ends with an empty page.
  static int PageMax(int n, int perPage);

  // The steps of the form: the entries of the chosen file counted (entry 1 loaded); the page
  // sized and loaded; the page's entries loaded into their cells.
  void CountEntries();
  void SetupPage();
  void LoadPage();
  // The grid's select-cell event for column c and row r.
  void SelectCell(int c, int r);
  // Page 0, no selection, the counts from the size boxes; with `count` the entries counted
  // again; then the page set up.
  void RestartPage(bool count);
  // The first entry index of the current page.
  int FirstIndex() const;
  // "OK": warns without a selection, else confirms.
  void SpeedButton1Click();

  int GridColumns() const override { return w_bunkazu; }
  int GridRows() const override { return h_bunkazu; }
  int GridLineWidth() const override { return look_.gridLine; }
  void GridPress(Qt::MouseButton b, QPoint cell) override;
  void GridDoubleClick() override;
  void GridRelease(Qt::MouseButton b) override;
  void PaintCell(QPainter& p, int k, const QRect& r) override;

 protected:
  // Loads entry `number` (from 1) of `file` into `z`; false with the loader's reason.
  virtual bool LoadEntry(const QString& file, int number, TjwZukeiData& z) = 0;
  // The list or the columns box changed.
  virtual void ListChanged() = 0;
  // "OK" with a selection.
  virtual void Confirmed() { accept(); }
  // Whether releasing the right button over the grid confirms.
  virtual bool RightReleaseConfirms() const { return false; }

  TcadBox& canvas_;
  Look look_;

 private:
  int focusCell_ = -1;  // the cell last pressed, which shows a focus rectangle
};

}  // namespace kelvo
