// The thumbnail renderer: some elements of a drawing, copied or named by index into their store,
// fitted to a paper and drawn small into a rectangle through the full redraw (the overview's cells).
#pragma once

#include "drawing/drawing.h"
#include "render/draw_settings.h"
#include "render/view_transform.h"

#include <QImage>
#include <QRect>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

class QPainter;

namespace kelvo {
class DeviceContext;
}

namespace kelvo {

class TZukeiDraw {
 public:
  TZukeiDraw();

  // Takes the pen colours 1..count, black becoming white; pen 0 is white and pen 11 red.
  void irocopy(const std::array<uint32_t, 257>& colours, int count);
  // Whether an element is large enough to show in a thumbnail: lines and texts from a length of
  // 20 mm, circles and arcs when the diagonal of their square (2·√2·r) reaches 20 mm; points and
  // every other kind never.
  static bool LargeEnough(const Rdata& element);
  // Appends a copy of an element that is LargeEnough; a text brings its string along. Records that
  // no drawing may hold (group or layer beyond 15, a text without its string) are skipped.
  void GL_Add(const Rdata& element, const QString& text = QString());
  // Shows element `index` of `source` without copying it: records and strings are read from the
  // source whenever the picture is drawn, so it must outlive the renderer; an index it no longer
  // holds draws nothing. Skips what GL_Add skips. All indices come from one source.
  void GL_AddFrom(const Tdrawinp& source, int32_t index);
  // The store the indices name (null when none was added).
  const Tdrawinp* Source() const { return source_; }
  // Room for `count` more copies, or indices (callers that know their count add without regrowing).
  void Reserve(size_t count) { drawing_.store.Fdata.reserve(drawing_.store.Fdata.size() + count); }
  void ReserveIndices(size_t count) { indices_.reserve(indices_.size() + count); }
  int32_t Count() const { return static_cast<int32_t>(drawing_.store.Fdata.size() + indices_.size()); }

  uint8_t FFPapa_No = 3;    // paper number to fit
  double paperW = 420, paperH = 297;  // that paper's size in millimetres, as the caller's table says
  double Sa_width = 0, Sa_Height = 0;  // target size in pixels
  uint32_t background = 0x00FFFFFF;    // the cell's colour under the elements

  // Fits the paper into the target size with the margin factor G_little. A paper without a size
  // leaves the view as it was.
  void bai_kei(double G_little);
  // Fits the box of left x1, top y1, right x2 and bottom y2 (a shape's extent) into the target
  // size without a margin, the scale capped at 1000. A box narrower or lower than 0.001 mm keeps
  // the view as it was.
  void Ldbai_keisan(double x1, double y1, double x2, double y2);
  // The pixel column and row of a world point in the cell Zu_Rect (truncated toward zero, the
  // rows counted down from Sa_Height); saturated for points far outside.
  int64_t WorldToCellX(double x) const;
  int64_t WorldToCellY(double y) const;

  // Draws a world line clipped to the visible box with its line type (nothing when it lies wholly
  // outside, so that it never marks a neighbouring cell).
  void DrawTypedLineGdi(int lineType, DeviceContext& dc, double x1, double y1, double x2, double y2) const;
  // Draws a line between two device points with the thumbnail dashes of its type (pixels: 2 is
  // 4 on 3 off, ..., 10 is 1 on 4 off; 0, 1 and 11 up are solid).
  void DrawDashedLineGdi(double x1, double y1, double x2, double y2, int lineType, DeviceContext& dc) const;
  // The same four on the antialiased context (the passes of the smooth flavour call these): lines
  // and points follow the same rules there.
  void DrawTypedLineD2D(int lineType, DeviceContext& dc, double x1, double y1, double x2, double y2) const {
    DrawTypedLineGdi(lineType, dc, x1, y1, x2, y2);
  }
  void DrawDashedLineD2D(double x1, double y1, double x2, double y2, int lineType, DeviceContext& dc) const {
    DrawDashedLineGdi(x1, y1, x2, y2, lineType, dc);
  }
  void DrawPointMarkD2D(int pen, DeviceContext& dc, double x, double y) const { DrawPointMarkGdi(pen, dc, x, y); }
  void DrawEllipseBoxD2D(DeviceContext& dc, double x1, double y1, double x2, double y2) const {
    DrawEllipseBoxGdi(dc, x1, y1, x2, y2);
  }
  // A circle, arc or ellipse with its line type: types 0 and 1 as DrawArcPolylineGdi, the others
  // as single pixels in the pen's colour along the dash pattern (nothing at 16 points or fewer).
  void DrawTypedArcGdi(int lineType, DeviceContext& dc, double x, double y, double r, double henpei, double kaisikaku,
                       double syurokaku, double katamuki) const;
  // The solid figure as a polygon of 4..48 segments chosen by its size on the screen; nothing
  // below about a pixel; pixel coordinates clamped to ±8000 and segments touching the clamp left out.
  void DrawArcPolylineGdi(int lineType, DeviceContext& dc, double x, double y, double r, double henpei,
                          double kaisikaku, double syurokaku, double katamuki) const;
  // A point element as a dot of radius 0.6 screen millimetres in its pen's colour; nothing at a
  // scale of 0.25 or below.
  void DrawPointMarkGdi(int pen, DeviceContext& dc, double x, double y) const;
  // The ellipse inscribed in the box of two world points.
  void DrawEllipseBoxGdi(DeviceContext& dc, double x1, double y1, double x2, double y2) const;

  double mm = 1;        // device pixels per screen millimetre
  double bairitu = 0;   // screen millimetres per world millimetre; 0 until fitted
  double cadbox_width = 0, cadbox_height = 0;  // the target size in screen millimetres
  double center_x = 0, center_y = 0;           // world point at the centre of the target
  // The visible world box: lower-left and upper-right corners.
  double Left_x = 0, Left_y = 0, Right_x = 0, Right_y = 0;
  QRect Zu_Rect;  // the target cell in device pixels
  // Draws the elements into `rect`. The picture is kept and drawn again only when the size,
  // background, view, elements or pens changed, so repainting a cell costs one image copy.
  void Drawit2(QPainter& painter, const QRect& rect);
  const ViewTransform& View() const { return view_; }
  // The pen colours the picture is drawn with.
  const std::array<uint32_t, kPens>& Pen_color() const { return drawing_.pens.Pen_color; }

 private:
  Drawing drawing_;
  const Tdrawinp* source_ = nullptr;  // the store the indices name
  std::vector<int32_t> indices_;      // in the source's order
  ViewTransform view_;
  DrawSettings settings_;
  QImage picture_;  // the last picture drawn, empty when the elements or pens changed since
  uint32_t pictureBackground_ = 0;
  ViewTransform pictureView_;
};

}  // namespace kelvo
