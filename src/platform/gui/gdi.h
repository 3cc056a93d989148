// The device context the drawing code paints on: pens, brushes, fonts and the raster operations
// copy, XOR and NOT-XOR over a QImage, with an antialiased flavour for smooth screen drawing.
#pragma once

#include <QColor>
#include <QImage>
#include <QLine>
#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

class QBrush;
class QPen;
class QFont;
class QPainter;

namespace kelvo {

// Pen styles: the broken styles are patterns of device pixels and apply to pens of width 0 or 1
// only; a wider pen always draws solid, as drawings made elsewhere expect.
enum class PenStyle : uint8_t { Solid, Dash, Dot, DashDot, DashDotDot, Clear };
// Raster operations of pens and brushes (text and pictures always copy).
enum class PenMode : uint8_t { Copy, Xor, NotXor };
enum class BrushStyle : uint8_t { Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };

struct GdiPen {
  PenStyle style = PenStyle::Solid;
  PenMode mode = PenMode::Copy;
  int32_t width = 1;     // device pixels; 0 and 1 both draw one pixel wide
  uint32_t color = 0;    // 0x00BBGGRR
};

// A solid brush also fills the gaps of broken pen styles and the cell behind text with its
// colour; any other brush leaves them as they are.
struct GdiBrush {
  BrushStyle style = BrushStyle::Solid;
  uint32_t color = 0x00FFFFFF;
};

// A font description. `height` < 0 is the character (em) height in pixels, > 0 the cell height
// (ascent + descent), 0 a default size; `width` is the average character width in pixels (0: the
// face's own proportion); `escapement` turns the baseline counter-clockwise in tenths of a degree.
// A face beginning "@" writes vertically: full-width characters stand upright when the baseline
// runs down the page (escapement 2700), half-width ones lie along it.
struct GdiFont {
  QString face = QStringLiteral("ＭＳ ゴシック");  // at most 31 characters are used
  int32_t height = -12;
  int32_t width = 0;
  int32_t escapement = 0;
  int32_t weight = 400;  // 100..900; 0 means normal (400), 700 bold
  bool italic = false;
  bool strikeOut = false;
  uint32_t color = 0;    // 0x00BBGGRR

  bool operator==(const GdiFont&) const = default;
};

// Raster operations of a bitmap transfer (StretchDIBits): the source copied, XORed onto the
// destination, or ANDed with the destination's inverse.
constexpr uint32_t SRCCOPY = 0x00CC0020;
constexpr uint32_t SRCINVERT = 0x00660046;
constexpr uint32_t SRCERASE = 0x00440328;
constexpr uint32_t SRCAND = 0x008800C6;

// One logged call of a recording device context: its name, its numeric arguments in order, its
// text (TextOut), and the pen, brush and font in force when it was made.
struct GdiCall {
  QString name;
  std::vector<double> args;
  QString text;
  GdiPen pen;
  GdiBrush brush;
  GdiFont font;
};

// The kinds of the points of a path read back with GetPath; PT_CLOSEFIGURE is added to the last
// point of a closed figure.
constexpr uint8_t PT_CLOSEFIGURE = 1;
constexpr uint8_t PT_LINETO = 2;
constexpr uint8_t PT_BEZIERTO = 4;
constexpr uint8_t PT_MOVETO = 6;

// A colour 0x00BBGGRR as the opaque pixel 0xFFRRGGBB the context's images hold.
inline uint32_t OpaquePixel(uint32_t ref) {
  return 0xFF000000u | (ref & 0xFFu) << 16 | (ref & 0xFF00u) | (ref >> 16 & 0xFFu);
}

// The pixels of a one-pixel line from the pixel at `start` by (dx, dy) pixels, its end pixel left
// out, in the order the context's copy and XOR lines set them: the longer axis decides from equal
// lengths on, and the shorter coordinate moves when twice the shorter length, summed from the
// longer length on, reaches twice the longer length. `put` is called with each pixel's address;
// `step` is the image's row length in pixels. The caller makes sure every pixel is on the image.
template <class Put>
inline void StepLinePixels(uint32_t* start, qsizetype step, int dx, int dy, Put put) {
  const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const bool xMajor = adx >= ady;
  const int n = xMajor ? adx : ady;
  // Masks rather than branches throughout: the direction and whether the minor coordinate steps
  // are as good as random from one call and one pixel to the next.
  const qsizetype sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -step : step;
  const qsizetype xm = -qsizetype(xMajor);
  const qsizetype majorStep = (sx & xm) | (sy & ~xm), minorStep = (sy & xm) | (sx & ~xm);
  const int64_t twoN = 2 * int64_t(n), twoM = 2 * int64_t((ady & int(xm)) | (adx & ~int(xm)));
  int64_t rem = n;
  uint32_t* d = start;
  for (int i = 0; i < n; ++i) {
    put(d);
    rem += twoM;
    const int64_t minor = -int64_t(rem >= twoN);
    rem -= twoN & minor;
    d += majorStep + (minorStep & minor);
  }
}

class DeviceContext;

// A target that keeps the drawing calls rather than pixels (a metafile): a device context made
// on a sink hands it every call with the pen, brush and font in force, and paints nothing.
class GdiSink {
 public:
  virtual ~GdiSink() = default;
  // A call by its name and numeric arguments as a recording log holds them, and its text.
  virtual void Call(const char* name, std::span<const double> args, const QString& text, const DeviceContext& dc) = 0;
  // A picture scaled into the rectangle under a raster operation (StretchDraw copies).
  virtual void Picture(const QRect& rect, const QImage& picture, uint32_t rop, const DeviceContext& dc) = 0;
  // A polygon filled with any brush, without an outline.
  virtual void FillPolygon(const std::vector<QPoint>& points, const QBrush& fill, double opacity,
                           const DeviceContext& dc) = 0;
};

class DeviceContext {
 public:
  // Paints on `image` (kept by the caller), converted to Format_RGB32 when it is not.
  explicit DeviceContext(QImage* image);
  // Hands every call to `sink` (kept by the caller) and paints nothing; `size` is the device's
  // extent in pixels, which the drawing code reads to leave out what lies beyond it.
  DeviceContext(GdiSink* sink, QSize size);
  // The vector flavour: every call is drawn through `page`, an open painter on a printer
  // page (kept by the caller) whose device units are the context's pixels, as lines, curves,
  // glyphs and images rather than pixels. `size` is the page's extent in pixels. One-pixel pens
  // stroke one pixel wide in page units, broken styles keep their dash lengths, and the pixel
  // shortcuts of the raster flavour are never taken. XOR and NOT-XOR have no meaning on paper:
  // a figure under them is drawn in the colour they leave on white (NOT-XOR the pen's own colour,
  // XOR its inverse); overlaps then cover rather than mix. Reading pixels gives white and flood
  // fills paint nothing. Open strokes and single characters may be held until a call of another
  // kind, a stroke or character that may touch them, a change of clip, or EndDraw (see
  // VectorStrokes): end the page's painter only after EndDraw or the context's end.
  DeviceContext(QPainter* page, QSize size);
  ~DeviceContext();
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  GdiPen pen;
  GdiBrush brush;
  GdiFont font;
  // The smooth flavour: antialiased edges and text while the pen mode is Copy. XOR and NOT-XOR
  // always draw aliased, so that drawing a figure twice restores every pixel exactly.
  bool antialiased = false;

  // Small figures of the plain flavour in copy mode (wide or broken lines, ellipses) are painted
  // once per shape and then set from the remembered pixels wherever the same shape recurs, with
  // the same result; false paints every figure afresh (for comparing the two).
  bool cacheFigures = true;

  // Plain text in copy mode, level and horizontal, is painted once per font and text and then set
  // from the remembered pixels wherever the same text recurs (cut at the edges of the image and the
  // clip), with the same result; false paints every text afresh (for comparing the two). Off unless asked for: it pays
  // where the same characters recur many times (a print page sets them one by one).
  bool cacheGlyphs = false;

  // Antialiased one-pixel lines of a batch are held and drawn together, and a held painter is told
  // only what changed, with the same result; false sets the painter up afresh for every figure
  // (for comparing the two).
  bool holdLines = true;

  // The rows of the image whose pixels are kept, first and last included; every row when
  // first > last. A band of a shared pass keeps only its own rows of its image: a line or figure
  // that cannot reach them is then left out, since drawn it would change no kept pixel (each
  // line and figure leaves its pixels by itself, whatever else is drawn).
  void KeepRows(int first, int last) {
    if (!lines_.empty()) FlushLines();
    keepFirst_ = first, keepLast_ = last;
  }

  QImage* Image() const {
    Settle();
    return image_;
  }
  // The target's size without settling pending pixels, for size checks inside a batch.
  QSize ImageSize() const { return sink_ || vector_ ? sinkSize_ : image_ ? image_->size() : QSize(); }
  // The vector flavour: the calls are drawn on a printer page, not into an image.
  bool Vector() const { return vector_ != nullptr; }

  // A drawing batch: between BeginDraw and EndDraw one painter stays open on the image, so that
  // thousands of small figures cost no set-up each. The image must not be replaced or painted by
  // anyone else inside a batch. EndDraw is called by the destructor when a batch is open.
  void BeginDraw();
  void EndDraw();
  bool InBatch() const { return held_ != nullptr; }

  // Recording: while a log is attached every drawing call is appended to it with its arguments
  // and the pen, brush and font in force; with `drawToo` false nothing reaches the image.
  void StartRecording(std::vector<GdiCall>* log, bool drawToo = true) {
    log_ = log;
    drawToo_ = drawToo;
  }
  void StopRecording() {
    log_ = nullptr;
    drawToo_ = true;
  }
  // A log is attached, or the calls reach no image of the context's own (nothing, a sink or a
  // vector page): callers that write pixels themselves then go through the calls.
  bool Recording() const { return log_ != nullptr || sink_ != nullptr || !drawToo_ || vector_ != nullptr; }

  // Clipping in device pixels; nothing outside the rectangle changes.
  void SetClipRect(const QRect& rect);
  void ClearClip();
  bool HasClip() const { return hasClip_; }
  QRect ClipRect() const { return clip_; }

  // A world transform applied to every later figure (the smooth flavour's 3 × 2 matrix);
  // clipping stays in device pixels.
  void SetTransform(const QTransform& transform) {
    if (!lines_.empty()) FlushLines();
    transform_ = transform;
    plainTransform_ = transform_.isIdentity();
    shiftOnly_ = transform_.type() <= QTransform::TxTranslate;
  }
  void ResetTransform() {
    if (!lines_.empty()) FlushLines();
    transform_ = QTransform();
    plainTransform_ = true;
    shiftOnly_ = true;
  }
  QTransform Transform() const { return transform_; }

  // Lines. LineTo draws from the current position to (x, y), without the end pixel, and moves there.
  void MoveTo(int x, int y) {
    if (log_ || sink_) LogCall("MoveTo", {double(x), double(y)}, QString());
    penPos_ = QPoint(x, y);
    figureOpen_ = false;
  }
  void LineTo(int x, int y) {
    // The usual line of a redraw or an XOR preview (one pixel, solid, copy or XOR mode, on the
    // image, nothing recorded) goes straight into the pixels: they make hundreds of thousands.
    if (!log_ && drawToo_ && !vector_ && pathState_ == PathState::None && pen.width <= 1 && pen.style == PenStyle::Solid &&
        (pen.mode == PenMode::Copy || pen.mode == PenMode::Xor) && !antialiased && plainTransform_ &&
        ((pen.mode == PenMode::Copy && TinyCopyLine(x, y)) || PlainLine(penPos_.x(), penPos_.y(), x, y))) {
      penPos_ = QPoint(x, y);
      return;
    }
    AnyLineTo(x, y);
  }
  // Where a caller that lays many short one-pixel lines itself (the dash engines) may
  // write them: while a LineTo would go straight into the pixels in copy mode through a batch with
  // nothing pending and nothing recorded, true with the image's rows, the step from one row to the
  // next, the drawable area and the pen's pixel value. Such a caller writes only the pixels LineTo
  // would, moves the current position with MoveTo when it is done, and asks again after any other
  // call.
  struct DirectPixels {
    uint32_t* bits = nullptr;
    qsizetype step = 0;
    QRect area;
    uint32_t pixel = 0;
  };
  bool DirectCopyPixels(DirectPixels& out) const {
    if (log_ || sink_ || vector_ || !drawToo_ || pathState_ != PathState::None || pen.width > 1 ||
        pen.style != PenStyle::Solid || pen.mode != PenMode::Copy || antialiased || !plainTransform_ || !held_ ||
        !lines_.empty() || journalPending_)
      return false;
    out = DirectPixels{heldTarget_.bits, heldTarget_.step, heldTarget_.area, OpaquePixel(pen.color)};
    return true;
  }
  // Cubic Bézier segments from the current position, three points each (two controls and the end).
  void PolyBezierTo(const std::vector<QPoint>& points);
  QPoint PenPos() const { return penPos_; }
  // A line between points with fractional coordinates; the current position does not move.
  void DrawLine(const QPointF& from, const QPointF& to);
  // An open curve of cubic Bézier segments with fractional coordinates: its start, then two
  // controls and the end of each segment (a trailing part of a segment is left out); the current
  // position does not move.
  void PolyBezierF(const std::vector<QPointF>& points);
  void Polyline(const std::vector<QPoint>& points);

  // Closed figures: outlined with the pen and filled with the brush. Rectangles and the boxes of
  // ellipses, arcs and pies are given by their left, top, right and bottom edges, the right and
  // bottom ones outside the figure.
  void Polygon(const std::vector<QPoint>& points);
  void Rectangle(int left, int top, int right, int bottom);
  void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
  void Ellipse(int left, int top, int right, int bottom);
  // Arc, Pie and Chord run counter-clockwise on the ellipse of the box from where the ray from its
  // centre through (xStart, yStart) meets it to where the ray through (xEnd, yEnd) does; equal
  // rays give the whole ellipse.
  void Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
  void Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
  void Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
  // Fills with the brush, without an outline and always in copy mode.
  void FillRect(const QRect& rect);
  // Fills a polygon (alternate rule) with any brush (gradients, tiled pictures, patterns), at the
  // given opacity, without an outline and always in copy mode; smooth when `antialiased` is.
  void FillPolygonBrush(const std::vector<QPoint>& points, const QBrush& fill, double opacity = 1.0);

  // Text with its cell's top left corner at (x, y), turned by the font's escapement about that point.
  void TextOut(int x, int y, const QString& text);
  // The size of the text's cell along its baseline (width) and across it (height).
  QSize TextExtent(const QString& text) const;
  int TextWidth(const QString& text) const { return TextExtent(text).width(); }
  // The cell's height is the font's alone: no text is shaped for it.
  int TextHeight(const QString&) const;

  // A picture scaled into the rectangle, in copy mode.
  void StretchDraw(const QRect& rect, const QImage& picture);
  // The whole picture scaled into the rectangle under a raster operation (SRCCOPY, SRCINVERT,
  // SRCERASE, SRCAND), pixel by pixel without smoothing.
  void StretchDIBits(const QRect& rect, const QImage& picture, uint32_t rop);
  // Fills from (x, y) with the brush: the area bounded by `color` (surface false) or the area
  // of that colour (surface true), four-connected.
  void FloodFill(int x, int y, uint32_t color, bool surface);

  // Paths. Between BeginPath and EndPath the lines, Bézier segments, polylines, polygons, rectangles,
  // ellipses and texts (their glyph outlines) are recorded in device pixels instead of drawn; a
  // figure begins at the current position and ends at the next MoveTo or CloseFigure.
  void BeginPath();
  void EndPath();
  void AbortPath();
  void CloseFigure();
  // Turns the Bézier segments of the ended path into lines.
  bool FlattenPath();
  // The ended path's points and kinds; the number of points, or -1 when no ended path exists.
  int GetPath(std::vector<QPoint>* points, std::vector<uint8_t>* types) const;
  // Draw the ended path with the brush and/or the pen (under the pen's raster operation) and
  // discard it; false when no ended path exists.
  bool FillPath();
  bool StrokePath();
  bool StrokeAndFillPath();

  // The pixel's colour as 0x00BBGGRR; 0xFFFFFFFF outside the image or the clip rectangle.
  uint32_t Pixel(int x, int y) const;
  void SetPixel(int x, int y, uint32_t color);

 private:
  struct FontSetup;
  struct TextRun;
  enum class ArcKind { Arc, Pie, Chord };
  enum class PathState { None, Open, Ended };

  // Adds a figure to the open path; `closed` closes each of its subpaths.
  void Record(const QPainterPath& figure, bool closed);
  void StartFigure();
  QPainterPath PathFigures() const;
  bool DrawPath(bool fill, bool stroke);
  std::vector<TextRun> LayOutText(const FontSetup& s, const QString& text) const;
  // Draws the text's runs on a painter already turned into the text's frame.
  void PaintText(QPainter& p, const FontSetup& s, const QString& text) const;
  // Sets the text from its remembered pixels (see cacheGlyphs); false when it cannot be drawn so.
  bool StampText(int x, int y, const QString& text);
  QTransform TextFrame(int x, int y) const;

  // Draws a figure with the pen (and, when `closed`, the brush) under the pen's raster operation;
  // `bounds` holds the figure before the transform.
  void Paint(const QRectF& bounds, bool closed, const std::function<void(QPainter&)>& draw);
  // Sets the pen and brush of a figure on a painter and draws it, in one or two passes.
  void PaintFigure(QPainter& p, bool closed, const std::function<void(QPainter&)>& draw);
  // Draws a small figure from its remembered pixels, making them first when the shape is new:
  // `shape` tells the shape apart from others of its kind, `anchor` is where it lies on the image,
  // `bounds` its extent around the anchor, `draw` paints it with the anchor at the given point.
  // False when the figure cannot be drawn so (mode, size, transform, or not wholly on the image).
  bool Stamp(uint8_t kind, int32_t a, int32_t b, bool closed, QPoint anchor, const QRectF& bounds,
             const std::function<void(QPainter&, QPoint)>& draw);
  // A line of a wide or broken pen drawn so; false when it cannot be.
  bool StampLine(QPoint from, QPoint to);
  // A line the painter would draw wholly off the image or outside the clip (an area repaint meets
  // many): it changes no pixel, so only what Paint does before drawing is done. False, doing
  // nothing, for a line that may reach the target or under a transform.
  bool LineOffTarget(QPoint from, QPoint to);
  void Composite(const QRect& area, const QImage& layer);
  const FontSetup& MakeFont() const;
  // Logs a call when recording; false when the call must not draw. Inline, so that a context
  // that records nothing pays one test per call.
  bool Log(const char* name, std::initializer_list<double> args, const QString& text = QString()) {
    if (!log_ && !sink_) return drawToo_;
    return LogCall(name, args, text);
  }
  bool LogCall(const char* name, std::initializer_list<double> args, const QString& text);
  // The same for a call with a point list (x and y of each point as its arguments); without a
  // log the call always draws.
  bool LogPoints(const char* name, const std::vector<QPoint>& points);
  bool LogPoints(const char* name, const std::vector<QPointF>& points);
  // The pixels the direct drawers write: the image's rows and the drawable area (image and clip),
  // kept while a batch is open and found afresh otherwise.
  struct Surface {
    uint32_t* bits = nullptr;
    qsizetype step = 0;  // pixels from one row to the next
    QRect area;
  };
  Surface Target() {
    if (!lines_.empty()) FlushLines();
    return held_ ? heldTarget_ : ImageTarget();
  }
  Surface ImageTarget();
  void HoldTarget();
  // XOR pixels of a batch, kept as (offset, colour) pairs and applied together: the old values are
  // then read in one tight loop that asks for many at once, rather than one stalled step of a
  // figure at a time. XOR does not depend on order, so the image comes out the same; everything
  // else that reads or writes the pixels settles the pending ones first.
  struct XorJournal;
  void Settle() const {
    // Drawing the held lines changes pixels only, which is what settling means: hence the cast.
    if (!lines_.empty()) const_cast<DeviceContext*>(this)->FlushLines();
    if (journal_ && journalPending_) ApplyJournal();
  }
  // Antialiased one-pixel solid lines in copy mode inside a batch are held here, in order, and
  // handed to the painter together when a line of another colour comes or anything else draws,
  // reads the pixels or changes the clip or transform: the painter then sets up the pen and its
  // line stroker once for the lot instead of once per line, and strokes each line as it would
  // have alone, so the pixels are the same.
  void FlushLines();
  // The painter pen for a pen and colour, made once while they stay the same: a painter given
  // the same pen again sees that nothing changed and keeps its set-up.
  const QPen& PainterPen(const GdiPen& pen, uint32_t color, bool broken) const;
  void ApplyJournal() const;
  void Journal(uint32_t* pixel, uint32_t color);
  // This thread's journal for a batch over `bits`; null while another batch holds it.
  static XorJournal* BorrowJournal(uint32_t* bits);
  // A one-pixel solid line straight into the image (copy, XOR or NOT-XOR), the end pixel left out.
  bool FastLine(QPoint from, QPoint to);
  // The same in copy or XOR mode for a line whose ends both lie in the drawable area; false
  // otherwise.
  bool PlainLine(int fx, int fy, int tx, int ty);
  // A copy-mode line of a batch to a neighbouring pixel or the same one, which sets the start
  // pixel alone (none when the ends coincide), as the line drawers would: the dashes of arcs end
  // their chords with such steps by the hundred thousand. False, nothing done, for a longer line,
  // an end off the drawable area, outside a batch or with pixels pending.
  bool TinyCopyLine(int x, int y) {
    const int fx = penPos_.x(), fy = penPos_.y();
    if (unsigned(x) - unsigned(fx) + 1u > 2u || unsigned(y) - unsigned(fy) + 1u > 2u) return false;
    if (!held_ || !lines_.empty() || journalPending_) return false;
    const QRect& area = heldTarget_.area;
    if (fx < area.left() || fx > area.right() || fy < area.top() || fy > area.bottom() || x < area.left() ||
        x > area.right() || y < area.top() || y > area.bottom())
      return false;
    if (x != fx || y != fy) heldTarget_.bits[fy * heldTarget_.step + fx] = OpaquePixel(pen.color);
    return true;
  }
  void AnyLineTo(int x, int y);
  // Whether a figure between logical rows y0 and y1 (before the transform), widened by `reach`
  // device pixels, may touch a kept row (see KeepRows). A transform that turns or scales keeps
  // every figure.
  bool MayTouchKeptRows(double y0, double y1, double reach) const {
    if (keepFirst_ > keepLast_ || !shiftOnly_) return true;
    const double dy = transform_.dy();
    const double top = std::min(y0, y1) + dy - reach, bottom = std::max(y0, y1) + dy + reach;
    // A value that is not a number compares false: kept.
    return !(bottom < keepFirst_ || top > keepLast_);
  }
  QPainter& Painter(bool smooth, bool settle = true);
  // The vector page's painter set to the context's transform and, for strokes (`stroke`) of an odd
  // width, half a pixel on: such a raster stroke through a pixel's corner coordinates covers that
  // pixel, so the page's stroke runs through its centre; fills, texts, pictures and strokes of an
  // even width cover what they cover.
  QPainter& VectorPainter(bool stroke);
  // Draws a figure on the vector page in the colours its raster operation leaves on white.
  void PaintVector(bool closed, const std::function<void(QPainter&)>& draw);
  // The vector page's open strokes (lines, polylines, curves and arcs, not closed figures) are
  // gathered, in order, into groups of one pen and transform each, one path of many subpaths per
  // group, and drawn before any other call reaches the page, when the clip changes and at EndDraw:
  // a page description then carries a pen once for many strokes instead of once per stroke. Groups
  // of different pens are held at once only while no two of them can touch one pixel (see
  // StrokeGroups), so the page shows every overlap in the order it was drawn; a stroke that may
  // touch another pen's held strokes has those drawn first. Each stroke keeps its own subpath, so
  // its dashes start where they did; strokes of one opaque colour cover the same together as one
  // by one. The path to add the current stroke to, or null when it cannot be gathered (no vector
  // page, a clear pen, a broken pen over a solid brush, which draws twice).
  QPainterPath* VectorStrokes();
  // Draws every held stroke.
  void FlushVectorStrokes();
  struct StrokeGroups;
  void FlushStrokeGroup(size_t k);
  void PlaceOpenStroke();
  bool StrokesHeld() const;
  // Level horizontal characters set one by one on the vector page (the print pass sets every
  // character of a text alone) are gathered, in order, into one run of glyphs while the font,
  // colour and transform stay the same, and drawn as one when they change or any other call comes,
  // as the strokes are: a page description then carries the font and colour once for the run, and
  // no character is shaped again. Each glyph stands where drawing its character alone puts it.
  // False when the text cannot be set so (more than one character, or one the font's own glyphs
  // lack, which the painter finds in another font).
  // `now` is the transform the glyph's baseline is under.
  bool GatherGlyph(const QTransform& now, const FontSetup& s, QPointF baseline, const QString& text);
  void FlushVectorGlyphs();
  // Draws whatever the vector page holds back (glyphs or strokes).
  void FlushVector() {
    if (vectorGlyphs_) FlushVectorGlyphs();
    if (StrokesHeld()) FlushVectorStrokes();
  }
  void ArcFigure(ArcKind kind, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye);

  QImage* image_;
  QPoint penPos_;
  PathState pathState_ = PathState::None;
  bool figureOpen_ = false;
  std::vector<QPoint> pathPoints_;
  std::vector<uint8_t> pathTypes_;
  bool hasClip_ = false;
  QRect clip_;
  QTransform transform_;
  // The font made for the last description, made again only when the description changes.
  mutable std::shared_ptr<FontSetup> fontCache_;
  mutable GdiFont cachedFont_;
  mutable bool cachedSmooth_ = false;
  std::unique_ptr<QPainter> held_;
  Surface heldTarget_;  // the image's pixels while a batch is open
  XorJournal* journal_ = nullptr;  // while a batch is open, when this thread's journal was free
  mutable bool journalPending_ = false;
  bool plainTransform_ = true;  // the transform is the identity
  bool shiftOnly_ = true;       // the transform at most shifts
  std::unique_ptr<QPainter> single_;
  std::vector<QLine> lines_;   // the held antialiased lines (see FlushLines)
  std::vector<QLine> spareLines_;
  uint32_t linesColor_ = 0;
  int keepFirst_ = 1, keepLast_ = 0;  // see KeepRows
  struct PenCache;
  mutable std::shared_ptr<PenCache> penCache_;
  std::vector<GdiCall>* log_ = nullptr;
  bool drawToo_ = true;
  GdiSink* sink_ = nullptr;
  QPainter* vector_ = nullptr;  // the printer page of the vector flavour
  std::unique_ptr<StrokeGroups> strokeGroups_;  // see VectorStrokes; made on the first stroke
  struct GlyphRun;
  std::unique_ptr<GlyphRun> vectorGlyphs_;  // see GatherGlyph; null when none are held
  QSize sinkSize_;
  QImage sinkImage_;  // the one pixel a context on a sink holds, so that no call meets no image
};

// A region of the pixels inside a polygon, by the winding rule or the alternate (even-odd) rule.
QRegion CreatePolygonRgn(const std::vector<QPoint>& points, bool winding);
inline bool PtInRegion(const QRegion& region, int x, int y) { return region.contains(QPoint(x, y)); }

// 0x00BBGGRR to a colour and back.
QColor ColorFromRef(uint32_t ref);
uint32_t RefFromColor(const QColor& color);

}  // namespace kelvo
