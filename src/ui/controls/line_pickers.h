// Line-type and pen-colour pickers and the line-sample button, which show line types 1..9 and
// pen colours 1..10 as pictures drawn with fixed pixel dash patterns of their own.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QLine>
#include <QToolButton>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class QPainter;

namespace kelvo {

// The pen colour table the pickers show: 257 colours indexed by pen number 0..256.
using PenColorTable = std::array<uint32_t, 257>;
// The screen pen colours a new settings file gives pens 1..10 (the others black), for pickers
// that are shown before the canvas hands over its table.
PenColorTable DefaultPenColors();

// A sample dash pattern: up to three dashes, each followed by the same gap, in pixels.
struct SamplePattern {
  int dash[3];
  int gap;
};
// The patterns of line types 2..9 (index type - 2) on the line-sample button and in the
// line-type box.
extern const std::array<SamplePattern, 8> kButtonSamplePatterns;
extern const std::array<SamplePattern, 8> kLineBoxSamplePatterns;

// The segments a line sample of `type` from (x1, y1) to (x2, y2) draws with `patterns`: one
// line for type 1 and types outside 2..9, nothing for a zero-length dashed sample.
std::vector<QLine> Sen_Draw(int x1, int y1, int x2, int y2, int type,
                            const std::array<SamplePattern, 8>& patterns);
void DrawSample(QPainter& p, const std::vector<QLine>& segments);

// The line-type box: items "[1]".."[9]", each a line sample.
class TLineBox : public QComboBox {
  Q_OBJECT

 public:
  explicit TLineBox(QWidget* parent = nullptr);

  int pstyle() const { return Fpstyle; }  // the chosen line type 1..9

  // Draws item `index` (0..8) into `R`.
  void DrawItem(QPainter& p, const QRect& R, int index, bool selected);

 signals:
  void OnChange();
  void Line_Click(QObject* Sender, int LStyle);  // a line type was chosen

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  void Change(int index);
  int Fpstyle = 1;
};

// The pen-colour box: items "[ 1]".."[10]", each a swatch of the pen colour table.
class TMColorBox : public QComboBox {
  Q_OBJECT

 public:
  explicit TMColorBox(QWidget* parent = nullptr);

  int col() const { return Fcol; }  // the chosen pen colour 1..10
  // Copies entries 1..h of `table` (h its highest index, at most 256) into the box's table.
  void irocopy(std::span<const uint32_t> table);
  const PenColorTable& Pen_color() const { return Pen_color_; }

  void DrawItem(QPainter& p, const QRect& R, int index, bool selected);

 signals:
  void OnChange();
  void color_Click(QObject* Sender, int Fcol);  // a pen colour was chosen

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  void Change(int index);
  int Fcol = 1;
  PenColorTable Pen_color_{};
};

// A button that shows a colour swatch (pstyle -1) or a line sample of type pstyle + 1
// (pstyle 0..8) in Sencolor on Backcolor.
class TMSpeedButton : public QToolButton {
  Q_OBJECT

 public:
  explicit TMSpeedButton(QWidget* parent = nullptr);

  int pstyle() const { return Fpstyle; }  // -1 swatch, 0..8 line type - 1
  void setPstyle(int v) { Fpstyle = v; update(); }
  uint32_t Backcolor() const { return FBackcolor; }
  void setBackcolor(uint32_t c) { FBackcolor = c; update(); }
  uint32_t Sencolor() const { return FSencolor; }  // colour of the swatch or line sample
  void setSencolor(uint32_t c) { FSencolor = c; update(); }
  uint8_t SenWidth() const { return FSenwidth; }  // width of the line sample in pixels
  void setSenWidth(uint8_t w) { FSenwidth = w; update(); }
  bool MDown() const { return FMDown; }  // a mouse button is held on the button

  // Whether the face is drawn pressed: a mouse button held on it, or its down state.
  bool Pressed() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  bool FMDown = false;
  int Fpstyle = 0;
  uint32_t FBackcolor = 0x00FFFFFF;
  uint32_t FSencolor = 0;
  uint8_t FSenwidth = 2;
};

}  // namespace kelvo
