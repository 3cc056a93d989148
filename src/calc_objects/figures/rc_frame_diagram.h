// The reinforcement elevation of one RC frame member: a beam between two columns or a column
// between two floors, with main bars, cut-offs, anchorages, stirrups or hoops, web bars, leaders
// and labels, as elements in paper mm about the member's centre.
#pragma once

#include "calc_objects/areas/area_table_format.h"
#include "geometry/geometry_records.h"
#include "store/element_record.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <span>

namespace kelvo {

// Pen colour (1..10) and layer (0..15) of one element class of the diagram.
struct RcFramePen {
  uint8_t col = 1;
  uint8_t lay = 0;
};

// The six element classes: main bars with their anchorages; stirrups, hoops and web bars; leader
// lines; leader points; cut-off marks; the Lo/4 lines (and the column's mid-height line).
struct RcFramePens {
  RcFramePen mainBar, stirrup, leaderLine, leaderPoint, cutMark, loLine;
};

// Text styles of the member mark and of every other text, and the layer of every text.
struct RcFrameTexts {
  uint8_t style = 2;
  uint8_t markStyle = 2;
  uint8_t layer = 0;
};

// A beam's values (real mm unless said otherwise).
struct RcBeamInput {
  // Bar counts: top row 1 (left end, centre, right end), top row 2, bottom row 1, bottom row 2.
  std::array<int32_t, 12> counts{2, 2, 2, 0, 0, 0, 2, 2, 2, 0, 0, 0};
  int32_t anchorType = 1;  // 0..6 ("最上階" .. "一般階(下筋定着上向）"); others draw no anchorage
  QString mark;            // member mark
  QString stirrupLabel;    // "ST D13-@250"
  int32_t webBars = 1;     // web bars across the depth
  int32_t d = 22;          // main bar diameter number (mm)
  double columnWidth = 600;  // Hc
  double bendFactor = 4;     // bend diameter in bar diameters
  double L2 = 35, L1 = 40;   // anchorage lengths in bar diameters
  double extra = 15;         // cut-off bars' length beyond Lo/4, in bar diameters
  double cover = 50;
  double rowSpacing = 50;    // first to second row
  double pitch = 250;        // stirrup pitch; 0 or less: 250
  double depth = 700;        // D
  double firstStirrup = 45;  // distance from the column face to the first stirrup (M)
  double span = 6000;        // clear span S
};

// A column's values (real mm unless said otherwise).
struct RcColumnInput {
  int32_t footBars = 3, headBars = 3;      // bars per face at the foot and at the head
  int32_t footMiddle = 1, headMiddle = 1;  // middle rows (2 bars each) at the foot and head
  bool spiral = false;                     // hoops drawn as a spiral
  QString mark;
  QString hoopLabel;  // "HOOP D13-@100"
  int32_t d = 22;
  double height = 2300;   // clear height H
  double width = 700;     // W
  double cover = 50;
  double firstHoop = 45;  // M
  double pitch = 100;     // hoop pitch; 0 or less: 100
  double extra = 15;      // cut-off bars' length beyond mid-height, in bar diameters
};

// Lines a diagram may hold in one family (stirrups, hoops, web bars, middle rows); a member that
// asks for more draws nothing.
inline constexpr int32_t kRcFrameMaxLines = 10000;

// The diagram of one member (TFKozoz1's geometry): records are appended to Copydata, texts to
// MyStrList; every coordinate is divided by _Scale.
class TRcFrameDiagram {
 public:
  // `styles`: the text styles by number (0..60); `scale`: real mm per paper mm.
  TRcFrameDiagram(double scale, std::span<const Rmoziretu2> styles, const RcFramePens& pens,
                  const RcFrameTexts& texts);

  double _Scale = 1;
  TRdata Copydata;        // the elements built
  int32_t Kazu = 0;       // their number
  QStringList MyStrList;  // the texts the text elements index
  QString error;          // why nothing was drawn; empty when the diagram stands

  // The whole beam or column; false (and nothing recorded) when a family would need more than
  // kRcFrameMaxLines lines or a size is not finite.
  bool BeamGeometry(const RcBeamInput& in);
  bool ColumnGeometry(const RcColumnInput& in);

  // The recording operations (real mm in).
  void AddLine(uint8_t typ, const RcFramePen& pen, double x1, double y1, double x2, double y2);
  // Nothing when r / _Scale < 0.0001.
  void AddArc(uint8_t typ, const RcFramePen& pen, double cx, double cy, double r, double henpei, double start,
              double end, double tilt);
  void AddPoint(const RcFramePen& pen, double x, double y);
  // Nothing for an empty text; `anchor` 0..8 is the text point's place on the text's frame.
  void AddText(const QString& text, uint8_t anchor, double x, double y, uint8_t style, uint8_t lay, double angle);
  // The frame of `text` in `style` at angle `a` whose anchor lies on (x, y) (paper mm).
  PlacedText TextFrame(double x, double y, uint8_t anchor, const QString& text, uint8_t style, double a) const;

  // ---- Parts of the beam (real mm, origin at the member's centre).
  // The bar line(s) and cut-off marks of one row at level y with counts nL, nC, nR.
  void BeamBarRow(double y, int32_t nL, int32_t nC, int32_t nR, double X, double Q, double e);
  // A cut-off mark at (x, y) leaning left or right.
  void CutMark(double x, double y, bool leanLeft);
  // One leader with its label: group 0 left, 1 centre, 2 right; `top` face; `secondRow`.
  void BarLabel(int group, bool top, bool secondRow, double y, int32_t count, int32_t d, double X);
  // The anchorage of row `row` (0 top 1, 1 top 2, 2 bottom 1, 3 bottom 2) at the left or right end.
  void Anchorage(int row, bool left, double y, const RcBeamInput& in, double X);
  // Run to xe, a quarter bend of radius rho and a leg of length v, down or up.
  void BendDown(bool left, double X, double xe, double y, double rho, double v);
  void BendUp(bool left, double X, double xe, double y, double rho, double v);

  // ---- Parts of the column.
  void ColumnFaceBars(double x, double Y, double e, int32_t nF, int32_t nH);
  // A cut-off mark at (x, y) leaning down (`down`) or up.
  void ColumnCutMark(double x, double y, bool down);
  // The middle rows; the x of the last foot and head rows for their labels.
  void ColumnMiddleBars(const RcColumnInput& in, double xL, double Y, double e, double& lastFoot, double& lastHead);
  // A face label: start, first leg length and angle, second leg up (+1) or down (-1), count, anchor.
  void ColumnFaceLabel(double sx, double sy, double length, double angle, int upDown, int32_t count, int32_t d,
                       uint8_t anchor);
  // A middle-row label: the leader from the last middle bar at x through S along `angle`.
  void ColumnMiddleLabel(double sx, double sy, double angle, double barX, int upDown, int32_t d, uint8_t anchor);

 private:
  void Record(const Rdata& r);
  bool Fail(const QString& why);

  std::span<const Rmoziretu2> styles_;
  RcFramePens pens_;
  RcFrameTexts texts_;
};

// The label of `count` bars of diameter number `d`: "%d-D%d".
QString RcBarLabelText(int32_t count, int32_t d);

}  // namespace kelvo
