// The thumbnail renderer: some elements of a drawing, copied or named by index into their store,
// fitted to a paper and drawn small into a rectangle through the full redraw (the overview's cells).
#pragma once

#include "drawing/drawing.h"
#include "render/draw_settings.h"
#include "render/view_transform.h"
#include "text/text_layout.h"

#include <QImage>
#include <QRect>
#include <QStringList>
#include <QTransform>

#include <array>
#include <cstdint>
#include <vector>

class QPainter;

namespace kelvo {
class DeviceContext;
}

namespace kelvo {

// A device coordinate kept far inside the context's integer range.
inline int ThumbPixel(int64_t v) {
  constexpr int64_t limit = int64_t{1} << 30;
  return static_cast<int>(v < -limit ? -limit : v > limit ? limit : v);
}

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

  // Replaces the elements by a copy of `elements` and empties the strings (the caller then
  // fills JwkStrList with the strings the texts name).
  void Add(const std::vector<Rdata>& elements);
  // The strings of the copied text elements, named by their string index.
  QStringList& JwkStrList() { return drawing_.store.FStrList; }
  const QStringList& JwkStrList() const { return drawing_.store.FStrList; }
  int32_t All_Kazu() const { return Count(); }

  // Paper sizes in millimetres by paper number (5, 6 and 7 have none).
  static constexpr std::array<std::array<double, 2>, 15> papa{{{1189, 841}, {841, 594}, {594, 420}, {420, 298},
                                                               {297, 211}, {0, 0}, {0, 0}, {0, 0}, {1681, 1189},
                                                               {2378, 1682}, {3362, 2378}, {4756, 3364},
                                                               {10000, 7073}, {50000, 35366}, {100000, 70732}}};
  // Pixel dash lengths of line types 1..9 (first dash, second dash, third dash, gap) read by the
  // antialiased arc walker.
  static constexpr std::array<std::array<int32_t, 4>, 9> Senpitch{{{0, 0, 0, 0}, {4, 0, 0, 3}, {8, 0, 0, 5},
                                                                   {16, 0, 0, 3}, {16, 2, 0, 3}, {40, 2, 0, 3},
                                                                   {16, 2, 2, 3}, {40, 2, 2, 3}, {1, 0, 0, 3}}};
  // Characters turned in vertical text.
  static constexpr std::array<char16_t, 8> tate_s{u'\uFF1D', u'\u30FC', u'\u2015', u'\uFF08',
                                                  u'\uFF09', u'(',      u')',      u'\u3002'};

  uint8_t FFPapa_No = 3;    // paper number to fit (index into papa)
  double Sa_width = 640, Sa_Height = 480;  // target size in pixels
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
  std::array<Rmoziretu2, 61> MyMoziRetu2{};  // text styles 0..60 of the text drawing
  std::array<uint8_t, 61> Myitaric{};        // italic flag per text style
  RkobetuFont kobetuFont2{};                 // the five per-text face names
  uint8_t FMozi_No = 2;                      // text style in use; the passes switch it per text
  // Dash walker of the antialiased arcs: line type, step counter, first dash, gap, second and
  // third dash in pixel steps.
  uint8_t ptyp = 0;
  uint16_t Cnt = 0;
  uint8_t ppitch_a1 = 0, paki = 0, ppitch_b1 = 0, ppitch_c1 = 0;
  QTransform ta;  // the transform of one antialiased glyph
  TMoziViewobj MyMoziView;  // lays out the texts of DrawTextGdi

  // The drawing passes: every line, arc, text and point of the list that is large enough and in
  // the visible box, drawn into `rect` (which becomes Zu_Rect). They differ in their size tests
  // and text routines. Drawit and Drawitd draw auxiliary lines (type 9, pen 10) red and solid
  // when HenkeiHozyo is 1; Drawit2 and Drawit1d let a text's own size replace its style's when
  // GL is 0.
  void Drawit(DeviceContext& dc, const QRect& rect, uint8_t HenkeiHozyo);
  void Drawitd(DeviceContext& dc, const QRect& rect, uint8_t HenkeiHozyo);
  void Drawit2(DeviceContext& dc, const QRect& rect, uint8_t GL);
  void Drawit1d(DeviceContext& dc, const QRect& rect, uint8_t GL);
  // The overview's antialiased pass: only elements of group `glp`, at most elements 0..500000,
  // no points, run as one task of the shared pool while the caller waits. Nothing at all when
  // the occupancy code `index` is 0. `lay` is not used.
  void Drawit2d(DeviceContext& dc, int32_t index, int32_t glp, int32_t lay, const QRect& rect, uint8_t GL);
  // Whether a circle, arc or ellipse can show in the visible box (the first rule that applies).
  bool ArcInView(const Rdata& d) const;

  // Texts. The label routines draw character by character after PrepareLabelText; DrawTextGdi
  // honours the "##" per-text override. A text too small to read, or whose string index is not
  // in JwkStrList, is drawn as its frame.
  void DrawTextGdi(int32_t s, int32_t y_t, double x1, double y1, double x2, double y2, double angle, int32_t no,
                   int32_t kind, DeviceContext& dc);
  void DrawLabelTextGdi(int32_t s, int32_t y_t, double x1, double y1, double x2, double y2, double angle, int32_t no,
                        int32_t kind, DeviceContext& dc);
  void DrawLabelTextD2D(int32_t s, int32_t y_t, double x1, double y1, double x2, double y2, double angle, int32_t no,
                        int32_t kind, DeviceContext& dc);
  // One glyph turned by `angle` at the world corner (bx, by), hp pixels high and wp half-width
  // pixels wide; vertical text turns half-width characters and the brackets and bars of tate_s.
  void DrawGlyphD2D(const QString& c, double bx, double by, double hp, double wp, double angle, bool vertical,
                    double heightMm, DeviceContext& dc);
  // Outputs a laid-out character at world (x, y) when it can show: always below scale 3, else
  // when the point, the far corner (ox, oy) of its character box or the box's diagonal meets the
  // visible box (without a box, the point alone).
  void DrawGlyphInViewGdi(DeviceContext& dc, const QString& c, double x, double y, bool boxed, double ox,
                          double oy) const;
  // The outline of a text box of height h millimetres (a line or an axis rectangle at small scales).
  void DrawTextFrameGdi(DeviceContext& dc, double angle, double h, double x1, double y1, double x2, double y2) const;
  void DrawTextFrameD2D(DeviceContext& dc, double angle, double h, double x1, double y1, double x2, double y2) const {
    DrawTextFrameGdi(dc, angle, h, x1, y1, x2, y2);
  }
  void DrawSegmentGdi(DeviceContext& dc, double x1, double y1, double x2, double y2) const;
  void DrawSegmentD2D(DeviceContext& dc, double x1, double y1, double x2, double y2) const {
    DrawSegmentGdi(dc, x1, y1, x2, y2);
  }

  // Antialiased arcs: polygons of 8..100 segments, a whole solid circle of moderate size as one
  // ellipse, huge figures reduced to the part facing the view, dashes walked pixel by pixel.
  void DrawTypedArcD2D(int lineType, DeviceContext& dc, double x, double y, double r, double henpei, double kaisikaku,
                       double syurokaku, double katamuki);
  bool DrawFullCircleD2D(int lineType, DeviceContext& dc, double x, double y, double r, double henpei, double kaisikaku,
                         double syurokaku) const;
  void WalkSegmentD2D(int x1, int y1, int x2, int y2, DeviceContext& dc);
  void DashStepD2D(int x, int y, DeviceContext& dc, int sx, int sy, int ex, int ey);
  // Whether an arc faces the view seen in direction U from its centre; `which` tells whether its
  // start (1) or end (2) point lies in the box, or neither (0).
  bool ArcEndInView(double U, double henpei, double cx, double cy, double r, double tilt, double start, double end,
                    int& which) const;

  // Draws the elements into `rect` through the program's full redraw (what the passes are
  // measured against). The picture is kept and drawn again only when the size, background,
  // view, elements or pens changed.
  void DrawFullRedraw(QPainter& painter, const QRect& rect);
  const ViewTransform& View() const { return view_; }
  // The pen colours the picture is drawn with.
  const std::array<uint32_t, kPens>& Pen_color() const { return drawing_.pens.Pen_color; }

 private:
  Drawing drawing_;
  struct PassRules;
  void Pass(DeviceContext& dc, const PassRules& rules, uint8_t arg, int32_t last, int32_t group);
  // Calls fn(record, strings) for the copies, then for the named elements, up to `last` in all.
  template <typename Fn>
  void ForEachElement(int32_t last, Fn&& fn) const;
  const QStringList* strings_ = nullptr;  // the strings of the element being drawn
  const Tdrawinp* source_ = nullptr;  // the store the indices name
  std::vector<int32_t> indices_;      // in the source's order
  ViewTransform view_;
  DrawSettings settings_;
  QImage picture_;  // the last picture drawn, empty when the elements or pens changed since
  uint32_t pictureBackground_ = 0;
  ViewTransform pictureView_;
};

}  // namespace kelvo
