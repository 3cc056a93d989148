// The group/layer bar: one strip of 18 square cells showing the 16 layers of the write group (or
// the 16 groups), their states hidden / shown / editable, the write position in blue, content
// marks, an all cell and a mode cell. It knows nothing of the drawing; its host fills `leyson`
// and reads the states and the write position.
#pragma once

#include <QColor>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class QPainter;

namespace kelvo {

// The one-character name of group or layer n: "0".."9", then "A".."F"; other values as numbers.
QString GroupLayerDigit(int n);

// State of a group or layer; the order matters (the effective state is the smaller one).
enum TCheck : uint8_t {
  OFF = 0,   // hidden
  OON1 = 1,  // shown only
  OON2 = 2   // shown, selectable and editable
};

// OFF -> OON1 -> OON2 -> OFF.
TCheck NextState(TCheck s);

class TLeiya : public QWidget {
  Q_OBJECT

 public:
  explicit TLeiya(QWidget* parent = nullptr);

  int Bunkatu = 17;       // the strip has Bunkatu + 1 columns
  int mozi_x = 0, mozi_y = 0;  // label offset within a cell, set by each full paint
  int D_w = 0, D_h = 0;   // cell width and height
  std::array<QChar, 16> StrNo{};  // cell labels "0".."F"
  std::array<uint8_t, 16> FL_ban{};  // per group: cell of the last left click in layer mode
  TCheck Allcheck = OFF;   // state last given to all layers by the all cell
  int FLG_ban = 0;         // cell of the last left click, either mode
  TCheck AllGcheck = OFF;  // state last given to all groups by the all cell
  uint8_t FWriteGrupe_No = 0, FWriteReiya_No = 0;  // write position as of the last right click
  int FMoveLayNo = 0, FMoveGlpNo = 0;  // cell under the pointer
  QColor Fcolor = Qt::gray, ecolor = Qt::black;  // gradient start and end colours
  Qt::Orientation col_houkou = Qt::Vertical;      // gradient direction
  bool FG_click_han = false;  // a click changed one group's state or chose the write group
  bool LG_checkd = true;      // true: layers of the write group; false: the groups
  std::array<TCheck, 256> LCheck{};  // layer states, index group * 16 + layer
  std::array<TCheck, 16> LGCheck{};  // group states
  std::array<uint8_t, 16> FR_ban{};  // write layer of each group
  uint16_t FRG_ban = 0;              // write group
  bool PaintBox_Sakuga = false;      // a button was released over the bar since the pointer entered
  std::array<TCheck, 256> Read_Check{};  // effective states, recomputed by read_hen
  // Content of each group/layer filled by the host: 0 empty, 1 other than texts, 2 texts only,
  // 3 both; entry 16 summarises the group.
  std::array<std::array<uint8_t, 17>, 16> leyson{};
  QColor borderColor = Qt::white;  // the control's Color: borders and outlines

  // Host events (unset ones are skipped), with the button and the position in the bar.
  std::function<void(Qt::MouseButton, QPoint)> OnMouseDown, OnMouseUp;
  std::function<void(QPoint)> OnMouseMove;
  std::function<void()> OnMouseLeave;

  // Makes group hen_glp and its layer hen_ley the write position (both editable) and paints.
  void zokuseihenko(uint8_t hen_glp, uint8_t hen_ley);
  // Effective states: the smaller of group state and layer state.
  void read_hen();
  // Full paint in layer mode (what hosts call to show new states or content).
  void Paint();
  // Repaint, then the content marks.
  void Repaint();
  // The cell (0..17) at a point; everything outside cells 0..16 is the mode cell.
  int CellAt(int X, int Y) const;

  // The mouse handling with the platform's button codes; the Qt events call these.
  void MouseDown(Qt::MouseButton button, int X, int Y);
  void MouseUp(Qt::MouseButton button, int X, int Y);
  void MouseMove(int X, int Y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void PaintCells(QPainter& p);
  void PaintWriteCell(QPainter& p);
  void PaintClickedCell(QPainter& p);
  void PaintMarks(QPainter& p);
  void PaintCellLook(QPainter& p, int i, TCheck s, const QColor& outline);
  void PaintCellMarks(QPainter& p, int i, uint8_t m, bool erase);
  // Schedules the paint; `writeCellPainted`: the write cell is painted now (its state becomes
  // editable).
  // `clickedLook`: the last clicked cell keeps its click look until the next full paint.
  void Request(bool clickedLook, bool writeCellPainted);

  bool clickedLook_ = false;  // the next paint shows the last clicked cell in its click look
};

}  // namespace kelvo
