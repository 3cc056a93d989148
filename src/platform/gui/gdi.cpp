// The device context over a QImage: figures drawn with QPainter, the XOR and NOT-XOR raster
// operations applied once per pixel of a figure, and text with rotated and vertical fonts.
#include "platform/gui/gdi.h"

#include "platform/charset.h"
#include "platform/memory_hints.h"
#include "platform/angle_units.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <unordered_map>

namespace kelvo {

QColor ColorFromRef(uint32_t ref) { return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF); }

uint32_t RefFromColor(const QColor& color) {
  return uint32_t(color.red()) | uint32_t(color.green()) << 8 | uint32_t(color.blue()) << 16;
}

namespace {


bool Broken(const GdiPen& pen) {
  return pen.width <= 1 && pen.style != PenStyle::Solid && pen.style != PenStyle::Clear;
}

// The usual patterns of broken one-pixel pens: dash 18 on 6 off, dot 3 on 3 off, and so on.
QList<qreal> DashPattern(PenStyle style) {
  switch (style) {
    case PenStyle::Dash: return {18, 6};
    case PenStyle::Dot: return {3, 3};
    case PenStyle::DashDot: return {9, 6, 3, 6};
    case PenStyle::DashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
  }
}

QPen MakePen(const GdiPen& pen, uint32_t color, bool broken, bool vector) {
  if (pen.style == PenStyle::Clear) return QPen(Qt::NoPen);
  QPen p(ColorFromRef(color));
  if (pen.width <= 1 && vector) {
    // One pixel of the page in page units, so that the stroke keeps its printed width and its
    // dashes their lengths (a dash pattern counts in pen widths) at any zoom of the page.
    p.setWidthF(1);
    p.setCosmetic(false);
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    if (broken) p.setDashPattern(DashPattern(pen.style));
  } else if (pen.width <= 1) {
    // One device pixel whatever the transform; flat ends leave out the end pixel of a line.
    p.setWidth(1);
    p.setCosmetic(true);
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    if (broken) p.setDashPattern(DashPattern(pen.style));
  } else {
    p.setWidth(pen.width);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
  }
  return p;
}

QBrush MakeBrush(const GdiBrush& brush) {
  const QColor c = ColorFromRef(brush.color);
  switch (brush.style) {
    case BrushStyle::Solid: return QBrush(c);
    case BrushStyle::Clear: return QBrush(Qt::NoBrush);
    case BrushStyle::Horizontal: return QBrush(c, Qt::HorPattern);
    case BrushStyle::Vertical: return QBrush(c, Qt::VerPattern);
    case BrushStyle::FDiagonal: return QBrush(c, Qt::FDiagPattern);
    case BrushStyle::BDiagonal: return QBrush(c, Qt::BDiagPattern);
    case BrushStyle::Cross: return QBrush(c, Qt::CrossPattern);
    case BrushStyle::DiagCross: return QBrush(c, Qt::DiagCrossPattern);
  }
  return QBrush(Qt::NoBrush);
}

// The box of an ellipse given by edges whose right and bottom lie outside the figure.
QRectF EllipseBox(int left, int top, int right, int bottom) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  return QRectF(left, top, std::max(0.0, double(right) - left - 1), std::max(0.0, double(bottom) - top - 1));
}

QRectF PointsBounds(const std::vector<QPoint>& points) {
  int x0 = points[0].x(), x1 = x0, y0 = points[0].y(), y1 = y0;
  for (const QPoint& q : points) {
    x0 = std::min(x0, q.x());
    x1 = std::max(x1, q.x());
    y0 = std::min(y0, q.y());
    y1 = std::max(y1, q.y());
  }
  return QRectF(x0, y0, double(x1) - x0, double(y1) - y0);
}

// The parametric angle (degrees, counter-clockwise on the screen) of the point where the ray from
// the box's centre through (x, y) meets the ellipse.
double EllipseAngle(const QRectF& box, int x, int y) {
  const double a = box.width() / 2, b = box.height() / 2;
  const QPointF c = box.center();
  const double theta = std::atan2(c.y() - y, x - c.x());
  const double t = (a > 0 && b > 0) ? std::atan2(a * std::sin(theta), b * std::cos(theta)) : theta;
  return t * 180 / kPi;
}

}  // namespace

struct DeviceContext::FontSetup {
  QFont font;
  bool vertical = false;
  // The face's own glyphs and the characters looked up in it so far (see GatherGlyph), made
  // when first asked for.
  mutable std::shared_ptr<QRawFont> raw;
  mutable std::unordered_map<char32_t, quint32> glyphs;
  int ascent = 0;
  int descent = 0;
  double em = 0;
};

struct DeviceContext::GlyphRun {
  // The font, held so that no other takes its place while the run is open; its raw font draws the
  // run.
  std::shared_ptr<const FontSetup> setup;
  uint32_t colour = 0;
  QTransform transform;
  QList<quint32> glyphs;
  QList<QPointF> positions;
};

// The vector page's held strokes: up to 31 groups, each of one pen and transform, and a grid of
// cells over the page where each cell holds one bit per group whose strokes may touch it. A stroke
// marks the cells of its segments' boxes, grown by its pen's reach beyond the path (a miter join
// of a one-pixel pen or the round end of a wider one) and a pixel for antialiasing; two groups
// never share a cell, so they can be drawn in any order. The held glyph run takes part as one more
// group (its glyphs' boxes), so texts need not draw the strokes before them either. Boxes per segment rather than per group
// keep long thin strokes from claiming the whole page.
struct DeviceContext::StrokeGroups {
  static constexpr int kMaxCells = 2048;   // on a side: a big page at a high resolution takes bigger cells
  static constexpr size_t kMaxGroups = 31;  // one bit each in a cell
  static constexpr uint32_t kGlyphs = 1u << 31;  // the bit of the held glyph run (see GatherGlyph)
  struct Group {
    GdiPen pen;  // in copy mode, in the colour it leaves on white
    QTransform transform;
    QPainterPath path;
    std::vector<uint32_t> cells;  // the cells whose bit this group set
    double reach = 0;             // how far its strokes reach beyond their paths, with the pixel
  };
  std::vector<Group> groups;  // a slot stays with its pen when drawn, for the next stroke
  uint32_t held = 0;          // the groups with strokes not yet drawn, and kGlyphs
  std::vector<uint32_t> glyphCells;  // the cells of the held glyph run
  size_t last = 0;            // the group of the last stroke
  // The last stroke, whose cells are found when the next call comes (its path is added after
  // VectorStrokes returns): its group, and where it starts in the group's path; -1 when none.
  int open = -1;
  int openStart = 0;
  int cell = 32;  // pixels on a cell's side
  int cols = 1, rows = 1;
  std::vector<uint32_t> grid;
  std::vector<QRect> spans;  // scratch: the cell spans of the open stroke

  explicit StrokeGroups(QSize page) {
    const int64_t w = std::max(1, page.width()), h = std::max(1, page.height());
    cell = int(std::max<int64_t>(cell, (std::max(w, h) + kMaxCells - 1) / kMaxCells));
    cols = int((w + cell - 1) / cell), rows = int((h + cell - 1) / cell);
    grid.assign(size_t(cols) * size_t(rows), 0);
  }

  // The cells a page box meets; boxes beyond the page (or not finite) reach the edge cells.
  // Every group's bit in the cells of `span`.
  uint32_t Met(const QRect& span) const {
    uint32_t met = 0;
    for (int y = span.top(); y <= span.bottom(); ++y)
      for (int x = span.left(); x <= span.right(); ++x) met |= grid[size_t(y) * size_t(cols) + size_t(x)];
    return met;
  }
  void Mark(const QRect& span, uint32_t bit, std::vector<uint32_t>& cells) {
    for (int y = span.top(); y <= span.bottom(); ++y)
      for (int x = span.left(); x <= span.right(); ++x) {
        const size_t c = size_t(y) * size_t(cols) + size_t(x);
        if (!(grid[c] & bit)) grid[c] |= bit, cells.push_back(uint32_t(c));
      }
  }
  void Unmark(uint32_t bit, std::vector<uint32_t>& cells) {
    for (uint32_t c : cells) grid[c] &= ~bit;
    cells.clear();
    held &= ~bit;
  }

  QRect Span(const QRectF& box) const {
    const double c = cell;
    auto lo = [c](double v, int n) { return !(v >= 0) ? 0 : v >= n * c ? n - 1 : int(v / c); };
    auto hi = [c](double v, int n) { return !(v < n * c) ? n - 1 : v < 0 ? 0 : int(v / c); };
    return QRect(QPoint(lo(box.left(), cols), lo(box.top(), rows)), QPoint(hi(box.right(), cols), hi(box.bottom(), rows)));
  }
};

DeviceContext::DeviceContext(QImage* image) : image_(image) {
  if (image_->format() != QImage::Format_RGB32) *image_ = image_->convertToFormat(QImage::Format_RGB32);
}

DeviceContext::DeviceContext(GdiSink* sink, QSize size)
    : image_(&sinkImage_), drawToo_(false), sink_(sink), sinkSize_(size), sinkImage_(1, 1, QImage::Format_RGB32) {
  sinkImage_.fill(Qt::white);
}

DeviceContext::DeviceContext(QPainter* page, QSize size)
    : image_(&sinkImage_), vector_(page), sinkSize_(size), sinkImage_(1, 1, QImage::Format_RGB32) {
  sinkImage_.fill(Qt::white);
}

DeviceContext::~DeviceContext() { EndDraw(); }

// One journal per thread, lent to one batch at a time; its buffer stays from batch to batch.
struct DeviceContext::XorJournal {
  static constexpr size_t kCapacity = size_t(1) << 18;  // entries; applied early when full (2 MiB)
  std::unique_ptr<uint64_t[]> entries;  // pixel offset in the low half, colour in the high half
  size_t size = 0;
  uint32_t* bits = nullptr;
  bool lent = false;
};

DeviceContext::XorJournal* DeviceContext::BorrowJournal(uint32_t* bits) {
  thread_local XorJournal journal;
  if (journal.lent) return nullptr;
  if (!journal.entries) journal.entries = std::make_unique<uint64_t[]>(XorJournal::kCapacity);
  journal.lent = true;
  journal.bits = bits;
  journal.size = 0;
  return &journal;
}

void DeviceContext::BeginDraw() {
  // A vector page draws every call at once through its own painter: there is nothing to hold.
  if (held_ || vector_) return;
  held_ = std::make_unique<QPainter>(image_);
  if (hasClip_) held_->setClipRect(clip_);
  HoldTarget();
  journal_ = BorrowJournal(heldTarget_.bits);
}

inline void DeviceContext::Journal(uint32_t* pixel, uint32_t color) {
  XorJournal& j = *journal_;
  if (j.size == XorJournal::kCapacity) ApplyJournal();
  j.entries[j.size++] = uint64_t(pixel - j.bits) | uint64_t(color) << 32;
  journalPending_ = true;
}

void DeviceContext::ApplyJournal() const {
  XorJournal& j = *journal_;
  const uint64_t* e = j.entries.get();
  uint32_t* const bits = j.bits;
  const size_t n = j.size;
  constexpr size_t kAhead = 256;
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) __builtin_prefetch(bits + uint32_t(e[i + kAhead]), 1);
    bits[uint32_t(e[i])] ^= uint32_t(e[i] >> 32);
  }
  j.size = 0;
  journalPending_ = false;
}

DeviceContext::Surface DeviceContext::ImageTarget() {
  Surface s;
  s.bits = reinterpret_cast<uint32_t*>(image_->bits());
  s.step = image_->bytesPerLine() / 4;
  s.area = image_->rect();
  if (hasClip_) s.area &= clip_;
  return s;
}

void DeviceContext::HoldTarget() {
  Settle();
  heldTarget_ = ImageTarget();
  if (journal_) journal_->bits = heldTarget_.bits;
}

void DeviceContext::EndDraw() {
  FlushVector();
  Settle();
  if (journal_) journal_->lent = false;
  journal_ = nullptr;
  held_.reset();
}

QPainter& DeviceContext::VectorPainter(bool stroke) {
  FlushVector();
  // An even width centres on the pixels' corners on the raster page too.
  const bool odd = pen.width <= 1 || pen.width % 2 == 1;
  // Set only when it changes: a page description writes every change of the painter's state
  // into the page, and a new transform brings the pen and brush along again.
  const QTransform t = stroke && odd ? transform_ * QTransform::fromTranslate(0.5, 0.5) : transform_;
  if (vector_->worldTransform() != t) vector_->setTransform(t);
  if (vector_->opacity() != 1) vector_->setOpacity(1);
  // Pictures scaled as the raster page scales them, pixel by pixel, unless the smooth flavour is
  // asked for: the page then shows a picture's own pixels at any zoom.
  if (vector_->testRenderHint(QPainter::SmoothPixmapTransform) != antialiased)
    vector_->setRenderHint(QPainter::SmoothPixmapTransform, antialiased);
  return *vector_;
}

namespace {

// Open strokes gathered before they are drawn together: enough to carry the pen once for
// thousands of strokes, few enough for any page reader.
constexpr int kMaxVectorStrokeElements = 1 << 16;

// A polyline as a subpath of `path`, without the points that lie on the straight way between
// their neighbours: a stroke through them covers the same (the join of a straight continuation
// adds nothing), and the dash engines' pixel walks are full of them.
void AddPolyline(QPainterPath& path, const std::vector<QPoint>& points) {
  path.moveTo(points[0]);
  QPoint kept = points[0];
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    const QPoint& b = points[i];
    const QPoint& c = points[i + 1];
    const int64_t ux = int64_t(b.x()) - kept.x(), uy = int64_t(b.y()) - kept.y();
    const int64_t vx = int64_t(c.x()) - b.x(), vy = int64_t(c.y()) - b.y();
    if (ux * vy - uy * vx == 0 && ux * vx + uy * vy > 0) continue;
    path.lineTo(b);
    kept = b;
  }
  path.lineTo(points.back());
}

}  // namespace

bool DeviceContext::StrokesHeld() const {
  return strokeGroups_ && ((strokeGroups_->held & ~StrokeGroups::kGlyphs) != 0 || strokeGroups_->open >= 0);
}

QPainterPath* DeviceContext::VectorStrokes() {
  if (!vector_ || pathState_ != PathState::None || pen.style == PenStyle::Clear ||
      (Broken(pen) && brush.style == BrushStyle::Solid))
    return nullptr;
  if (!strokeGroups_) strokeGroups_ = std::make_unique<StrokeGroups>(sinkSize_);
  StrokeGroups& g = *strokeGroups_;
  PlaceOpenStroke();
  GdiPen p = pen;
  // What the raster operation leaves on a white page, as PaintVector draws it.
  if (p.mode == PenMode::Xor) p.color ^= 0x00FFFFFFu;
  p.mode = PenMode::Copy;
  const bool odd = p.width <= 1 || p.width % 2 == 1;
  const QTransform t = odd ? transform_ * QTransform::fromTranslate(0.5, 0.5) : transform_;
  auto same = [&](const StrokeGroups::Group& h) {
    return h.pen.style == p.style && h.pen.width == p.width && h.pen.color == p.color && h.transform == t;
  };
  size_t k = g.last;
  if (k >= g.groups.size() || !same(g.groups[k])) {
    k = 0;
    while (k < g.groups.size() && !same(g.groups[k])) ++k;
    if (k == g.groups.size()) {
      // A new pen takes a free slot, or a new one, or when every slot holds strokes, all are
      // drawn and the first slot is taken.
      k = 0;
      while (k < g.groups.size() && (g.held >> k & 1u)) ++k;
      if (k == StrokeGroups::kMaxGroups) {
        FlushVectorStrokes();
        k = 0;
      } else if (k == g.groups.size()) {
        g.groups.emplace_back();
      }
      StrokeGroups::Group& made = g.groups[k];
      made.pen = p;
      made.transform = t;
      // One-pixel pens join with miters (out to the pen's width), wider ones end round (half of it).
      made.reach = (p.width <= 1 ? 1.0 : p.width / 2.0) + 1.0;
    }
  }
  StrokeGroups::Group& group = g.groups[k];
  // Drawn alone: it shares no cell with any other group.
  if (group.path.elementCount() >= kMaxVectorStrokeElements) FlushStrokeGroup(k);
  g.last = k;
  g.open = int(k);
  g.openStart = group.path.elementCount();
  return &group.path;
}

void DeviceContext::PlaceOpenStroke() {
  StrokeGroups& g = *strokeGroups_;
  if (g.open < 0) return;
  const size_t k = size_t(g.open);
  g.open = -1;
  StrokeGroups::Group& group = g.groups[k];
  const QPainterPath& path = group.path;
  const int n = path.elementCount();
  if (g.openStart >= n) return;
  // The cell spans of its segments' boxes (a curve's within its control points).
  g.spans.clear();
  auto add = [&](QRectF box) {
    box = group.transform.mapRect(box).adjusted(-group.reach, -group.reach, group.reach, group.reach);
    const QRect span = g.Span(box);
    if (g.spans.empty() || !g.spans.back().contains(span)) g.spans.push_back(span);
  };
  auto extend = [](QRectF& box, QPointF q) {
    box.setLeft(std::min(box.left(), q.x())), box.setRight(std::max(box.right(), q.x()));
    box.setTop(std::min(box.top(), q.y())), box.setBottom(std::max(box.bottom(), q.y()));
  };
  int i = g.openStart;
  QPointF from = path.elementAt(i > 0 && !path.elementAt(i).isMoveTo() ? i - 1 : i);
  for (; i < n; ++i) {
    const QPainterPath::Element& e = path.elementAt(i);
    QRectF box(from, QSizeF(0, 0));
    extend(box, e);
    if (e.isCurveTo())
      for (int j = 1; j <= 2 && i + 1 < n; ++j) extend(box, path.elementAt(++i));
    from = path.elementAt(i);
    add(box);
  }
  // Any other group touching those cells is drawn first: its strokes came before.
  const uint32_t bit = 1u << k;
  uint32_t met = 0;
  for (const QRect& s : g.spans) met |= g.Met(s);
  met &= g.held & ~bit;
  if ((met & StrokeGroups::kGlyphs) && vectorGlyphs_) FlushVectorGlyphs();
  met &= ~StrokeGroups::kGlyphs;
  for (size_t o = 0; met; ++o, met >>= 1)
    if (met & 1u) FlushStrokeGroup(o);
  for (const QRect& s : g.spans) g.Mark(s, bit, group.cells);
  g.held |= bit;
}

void DeviceContext::FlushStrokeGroup(size_t k) {
  StrokeGroups& g = *strokeGroups_;
  StrokeGroups::Group& group = g.groups[k];
  g.Unmark(1u << k, group.cells);
  if (g.open == int(k)) g.open = -1;
  // Taken out first: nothing drawn below may come back here with them.
  QPainterPath strokes;
  strokes.swap(group.path);
  if (strokes.isEmpty()) return;
  QPainter& p = *vector_;
  if (p.worldTransform() != group.transform) p.setTransform(group.transform);
  if (p.opacity() != 1) p.setOpacity(1);
  const QPen& made = PainterPen(group.pen, group.pen.color, Broken(group.pen));
  if (p.pen() != made) p.setPen(made);
  if (p.brush().style() != Qt::NoBrush) p.setBrush(Qt::NoBrush);
  p.drawPath(strokes);
}

void DeviceContext::FlushVectorStrokes() {
  if (!strokeGroups_) return;
  StrokeGroups& g = *strokeGroups_;
  // The last stroke has not been checked against the other groups: its group goes last, after
  // everything it may cover (the rest of its group shares no cell with the others).
  const int open = g.open;
  if (open >= 0 && vectorGlyphs_) FlushVectorGlyphs();
  if (open >= 0) g.held |= 1u << open;
  for (size_t k = 0; k < g.groups.size(); ++k)
    if (int(k) != open && (g.held >> k & 1u)) FlushStrokeGroup(k);
  if (open >= 0) FlushStrokeGroup(size_t(open));
}

void DeviceContext::PaintVector(bool closed, const std::function<void(QPainter&)>& draw) {
  const GdiPen keptPen = pen;
  const GdiBrush keptBrush = brush;
  // What the raster operation leaves on a white page: NOT-XOR the colour itself, XOR its inverse.
  if (pen.mode == PenMode::Xor) pen.color ^= 0x00FFFFFFu, brush.color ^= 0x00FFFFFFu;
  pen.mode = PenMode::Copy;
  PaintFigure(VectorPainter(true), closed, draw);
  pen = keptPen;
  brush = keptBrush;
}

QPainter& DeviceContext::Painter(bool smooth, bool settle) {
  if (vector_) return VectorPainter(true);
  if (!lines_.empty()) FlushLines();
  if (settle) Settle();
  QPainter* p = held_.get();
  if (!p) {
    single_ = std::make_unique<QPainter>(image_);
    p = single_.get();
    if (hasClip_) p->setClipRect(clip_);
  } else if (!holdLines || p->compositionMode() != QPainter::CompositionMode_SourceOver) {
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
  // A held painter is told only what changed: every change makes it set up its pen and brush
  // again for the next figure, which costs more than a small figure itself.
  if (!holdLines || p->worldTransform() != transform_) p->setTransform(transform_);
  constexpr QPainter::RenderHints kSmooth =
      QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform;
  const QPainter::RenderHints hints = smooth ? (p->renderHints() | kSmooth) : (p->renderHints() & ~kSmooth);
  if (!holdLines || hints != p->renderHints()) {
    p->setRenderHint(QPainter::Antialiasing, smooth);
    p->setRenderHint(QPainter::TextAntialiasing, smooth);
    p->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
  }
  return *p;
}

// The painter pens made last: a drawing's elements take turns among a few colours, one after
// another, and making a pen costs more than a short line.
struct DeviceContext::PenCache {
  struct Entry {
    GdiPen pen;
    uint32_t color = 0;
    bool broken = false;
    QPen made;
  };
  static constexpr size_t kEntries = 16;
  std::array<Entry, kEntries> entries;
  size_t used = 0;   // entries made so far, at most kEntries
  size_t next = 0;   // the entry made over next when all are taken
  size_t last = 0;   // the entry found last
};

const QPen& DeviceContext::PainterPen(const GdiPen& p, uint32_t color, bool broken) const {
  if (!penCache_) penCache_ = std::make_shared<PenCache>();
  PenCache& c = *penCache_;
  auto same = [&](const PenCache::Entry& e) {
    return e.pen.style == p.style && e.pen.width == p.width && e.color == color && e.broken == broken;
  };
  if (c.used > 0 && same(c.entries[c.last])) return c.entries[c.last].made;
  for (size_t k = 0; k < c.used; ++k)
    if (same(c.entries[k])) {
      c.last = k;
      return c.entries[k].made;
    }
  size_t k = c.used;
  if (k < PenCache::kEntries) {
    ++c.used;
  } else {
    k = c.next;
    c.next = (c.next + 1) % PenCache::kEntries;
  }
  PenCache::Entry& e = c.entries[k];
  e.pen = p, e.color = color, e.broken = broken;
  e.made = MakePen(p, color, broken, vector_ != nullptr);
  c.last = k;
  return e.made;
}

void DeviceContext::FlushLines() {
  // Taken out first: the painter settles the context, which would come back here.
  spareLines_.swap(lines_);
  QPainter& p = Painter(true);
  p.setPen(PainterPen(GdiPen{PenStyle::Solid, PenMode::Copy, 1, linesColor_}, linesColor_, false));
  p.setBrush(Qt::NoBrush);
  p.drawLines(spareLines_.data(), int(spareLines_.size()));
  spareLines_.clear();
}

void DeviceContext::SetClipRect(const QRect& rect) {
  if (!lines_.empty()) FlushLines();
  hasClip_ = true;
  clip_ = rect.normalized();
  if (vector_) {
    FlushVector();
    vector_->resetTransform();
    vector_->setClipRect(clip_);
  }
  if (held_) {
    // The painter maps a clip through its transform, which a text may have left turned: the clip
    // is in device pixels. The next figure sets the transform it needs again.
    held_->resetTransform();
    held_->setClipRect(clip_);
    HoldTarget();
  }
}

void DeviceContext::ClearClip() {
  if (!lines_.empty()) FlushLines();
  hasClip_ = false;
  clip_ = QRect();
  if (vector_) {
    FlushVector();
    vector_->setClipping(false);
  }
  if (held_) {
    held_->setClipping(false);
    HoldTarget();
  }
}

bool DeviceContext::LogCall(const char* name, std::initializer_list<double> args, const QString& text) {
  if (sink_) sink_->Call(name, std::span<const double>(args.begin(), args.size()), text, *this);
  if (!log_) return drawToo_;
  log_->push_back(GdiCall{QString::fromLatin1(name), std::vector<double>(args), text, pen, brush, font});
  return drawToo_;
}

namespace {

template <class Point>
std::vector<double> PointArgs(const std::vector<Point>& points) {
  std::vector<double> args;
  args.reserve(2 * points.size());
  for (const Point& q : points) args.insert(args.end(), {double(q.x()), double(q.y())});
  return args;
}

}  // namespace

bool DeviceContext::LogPoints(const char* name, const std::vector<QPoint>& points) {
  if (!log_ && !sink_) return true;
  std::vector<double> args = PointArgs(points);
  if (sink_) sink_->Call(name, args, QString(), *this);
  if (!log_) return drawToo_;
  log_->push_back(GdiCall{QString::fromLatin1(name), std::move(args), QString(), pen, brush, font});
  return drawToo_;
}

bool DeviceContext::LogPoints(const char* name, const std::vector<QPointF>& points) {
  if (!log_ && !sink_) return true;
  std::vector<double> args = PointArgs(points);
  if (sink_) sink_->Call(name, args, QString(), *this);
  if (!log_) return drawToo_;
  log_->push_back(GdiCall{QString::fromLatin1(name), std::move(args), QString(), pen, brush, font});
  return drawToo_;
}

bool DeviceContext::PlainLine(int fx, int fy, int tx, int ty) {
  const Surface target = Target();
  const QRect& area = target.area;
  if (fx < area.left() || fx > area.right() || fy < area.top() || fy > area.bottom() || tx < area.left() ||
      tx > area.right() || ty < area.top() || ty > area.bottom())
    return false;
  const uint32_t c = OpaquePixel(pen.color);
  const bool xorMode = pen.mode == PenMode::Xor;
  const uint32_t x = c & 0x00FFFFFFu;
  // The steps of FastLine below, without a test per pixel.
  const int dx = tx - fx, dy = ty - fy, adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const int n = adx >= ady ? adx : ady;
  const qsizetype majorStep = adx >= ady ? (dx < 0 ? -1 : 1) : (dy < 0 ? -target.step : target.step);
  // The image's pixels are opaque, so XOR with the colour alone keeps them so. Copy mode only
  // stores: a pixel that is not in the cache then costs no wait for its old value.
  auto run = [&](auto put) { StepLinePixels(target.bits + fy * target.step + fx, target.step, dx, dy, put); };
  if (xorMode && journal_ && size_t(n) <= XorJournal::kCapacity) {
    XorJournal& j = *journal_;
    if (j.size + size_t(n) > XorJournal::kCapacity) ApplyJournal();
    uint64_t* out = j.entries.get() + j.size;
    const uint64_t colour = uint64_t(x) << 32;
    uint32_t* const bits = j.bits;
    run([&out, colour, bits](uint32_t* p) { *out++ = uint64_t(p - bits) | colour; });
    j.size += size_t(n);
    journalPending_ = j.size > 0;
  } else if (xorMode) {
    Settle();
    // The old value must be read: ask for the rows ahead early, since a steep line meets a new
    // row of the image at every step.
    const qsizetype ahead = 8 * majorStep;
    run([x, ahead](uint32_t* p) {
      __builtin_prefetch(p + ahead, 1);
      *p ^= x;
    });
  } else {
    Settle();
    run([c](uint32_t* p) { *p = c; });
  }
  return true;
}

bool DeviceContext::FastLine(QPoint from, QPoint to) {
  if (vector_ || pen.width > 1 || pen.style != PenStyle::Solid || !plainTransform_ || (antialiased && pen.mode == PenMode::Copy))
    return false;
  if ((pen.mode == PenMode::Copy || pen.mode == PenMode::Xor) && PlainLine(from.x(), from.y(), to.x(), to.y()))
    return true;
  const bool journaled = pen.mode == PenMode::Xor && journal_;
  if (!journaled) Settle();
  const Surface target = Target();
  const QRect area = target.area;
  const uint32_t c = OpaquePixel(pen.color);
  const PenMode mode = pen.mode;
  const int64_t dx = int64_t(to.x()) - from.x(), dy = int64_t(to.y()) - from.y();
  const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const bool xMajor = adx >= ady;
  const int64_t n = xMajor ? adx : ady;  // pixels drawn: the end pixel is left out
  if (n == 0 || area.isEmpty()) return true;
  const int64_t major0 = xMajor ? from.x() : from.y(), minor0 = xMajor ? from.y() : from.x();
  const int sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1, sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const int64_t aMinor = xMajor ? ady : adx;
  const int64_t lo = xMajor ? area.left() : area.top(), hi = xMajor ? area.right() : area.bottom();
  const int64_t mlo = xMajor ? area.top() : area.left(), mhi = xMajor ? area.bottom() : area.right();
  // The steps whose major coordinate lies on the image.
  int64_t i0 = sMajor > 0 ? lo - major0 : major0 - hi, i1 = sMajor > 0 ? hi - major0 : major0 - lo;
  i0 = std::max<int64_t>(i0, 0);
  i1 = std::min<int64_t>(i1, n - 1);
  const uint32_t x = c & 0x00FFFFFFu;
  uchar* bits = reinterpret_cast<uchar*>(target.bits);
  const qsizetype stride = target.step * 4;
  if (i0 > i1) return true;
  // The minor coordinate rounded half up from the exact line: offset(i) = floor((2 i m + n) / 2n),
  // found once for the first step and then carried by its remainder.
  const int64_t twoN = 2 * n;
  int64_t offset = 0, rem = n;  // a line that starts on the image: the usual case
  if (i0 > 0) {
    // Wide arithmetic only where the product could overflow 64 bits (coordinates far off the image).
    constexpr int64_t kNarrow = int64_t(1) << 30;
    if (i0 < kNarrow && aMinor < kNarrow) {
      const int64_t num = 2 * i0 * aMinor + n;
      offset = num / twoN, rem = num % twoN;
    } else {
      const __int128 num = __int128(2) * i0 * aMinor + n;
      offset = int64_t(num / twoN), rem = int64_t(num % twoN);
    }
  }
  for (int64_t i = i0; i <= i1; ++i) {
    const int64_t minor = minor0 + sMinor * offset;
    rem += 2 * aMinor;
    if (rem >= twoN) rem -= twoN, ++offset;
    if (minor < mlo || minor > mhi) continue;
    const int64_t major = major0 + sMajor * i;
    const int64_t px = xMajor ? major : minor, py = xMajor ? minor : major;
    uint32_t* d = reinterpret_cast<uint32_t*>(bits + py * stride) + px;
    if (mode == PenMode::Copy) *d = c;
    else if (journaled) Journal(d, x);
    else if (mode == PenMode::Xor) *d = 0xFF000000u | ((*d ^ x) & 0x00FFFFFFu);
    else *d = 0xFF000000u | (~(*d ^ x) & 0x00FFFFFFu);
  }
  return true;
}


void DeviceContext::PaintFigure(QPainter& p, bool closed, const std::function<void(QPainter&)>& draw) {
  const QBrush fill = closed ? MakeBrush(brush) : QBrush(Qt::NoBrush);
  if (Broken(pen) && brush.style == BrushStyle::Solid) {
    // A solid brush shows through the gaps of a broken pen.
    p.setPen(MakePen(pen, brush.color, false, vector_ != nullptr));
    p.setBrush(fill);
    draw(p);
    p.setPen(MakePen(pen, pen.color, true, vector_ != nullptr));
    p.setBrush(Qt::NoBrush);
    draw(p);
  } else {
    // Given only when they change: a page description writes each change into the page.
    if (holdLines) {
      const QPen& made = PainterPen(pen, pen.color, Broken(pen));
      if (p.pen() != made) p.setPen(made);
    } else {
      p.setPen(MakePen(pen, pen.color, Broken(pen), vector_ != nullptr));
    }
    if (p.brush() != fill) p.setBrush(fill);
    draw(p);
  }
}

namespace {

// One pixel of a small figure relative to its anchor.
struct FigureOffset {
  int16_t x, y;
};

// What makes two figures rasterise alike up to a whole-pixel shift: their kind, the two sizes
// that fix their shape, and the pen and brush properties the painter looks at.
struct ShapeKey {
  uint8_t kind;
  uint8_t penStyle;
  bool solidBrush;
  bool closed;
  int32_t penWidth;
  int32_t a, b;
  bool operator==(const ShapeKey&) const = default;
};

size_t ShapeKeyHash(const ShapeKey& k) {
  uint64_t h = uint64_t(k.kind) | uint64_t(k.penStyle) << 8 | uint64_t(k.solidBrush) << 16 |
               uint64_t(k.closed) << 17 | uint64_t(uint32_t(k.penWidth)) << 24;
  h ^= (uint64_t(uint32_t(k.a)) << 32 | uint32_t(k.b)) * 0x9E3779B97F4A7C15ull;
  return size_t(h ^ (h >> 29));
}

// A remembered shape: its key, and where its pixels lie in the table's one list of them (those
// left in the brush's colour, then those left in the pen's).
struct ShapeSlot {
  ShapeKey key;
  uint32_t first = 0;     // the shape's first pixel in the list
  uint32_t brushes = 0;   // how many of them the brush leaves
  uint32_t pens = 0;      // and the pen after them
  bool used = false;
  bool spills = false;    // the painter strays past the shape's reach: it is painted afresh each time
};

// Shapes are shared by every context of a thread (the canvas makes a context per redraw); the
// table is emptied when it passes its bounds (shapes, or pixels held: some eight megabytes), so
// memory stays bounded whatever is drawn. The bounds hold the dashes of a page of wide dashed
// lines at every angle (some ten thousand shapes): a smaller table was emptied several times a
// page and painted the same dashes afresh each time. The table is open, twice as large as the
// shapes it holds at most and probed in order, and the pixels of all shapes are one list: a look-up
// reads one slot, and a shape's pixels one stretch of the list (a page of wide dashes looks up a
// shape for each dash, and most are known; a table of nodes and a list per shape cost several
// cache misses each).
struct ShapeCache {
  static constexpr size_t kMaxShapes = 16384;
  static constexpr size_t kMaxPixels = size_t(1) << 21;
  static constexpr size_t kSlots = 2 * kMaxShapes;  // a power of two
  std::vector<ShapeSlot> table = std::vector<ShapeSlot>(kSlots);
  size_t shapes = 0;
  std::vector<FigureOffset> pixels;
  // The shape found last: a run of dots or dashes asks for the same one many times over.
  const ShapeSlot* last = nullptr;

  // The slot of `key`, or the free slot where it would go.
  ShapeSlot& Find(const ShapeKey& key) {
    for (size_t i = ShapeKeyHash(key);; ++i) {
      ShapeSlot& s = table[i & (kSlots - 1)];
      if (!s.used || s.key == key) return s;
    }
  }
  void Clear() {
    std::fill(table.begin(), table.end(), ShapeSlot{});
    shapes = 0;
    pixels.clear();
    last = nullptr;
  }
// Where a new shape is painted: kept clear between shapes and made once, so that a page of new
  // shapes allocates no image for each. Its painter stays open from shape to shape (a page of
  // wide dashes paints some ten thousand, and opening a painter on an image costs about as much
  // as stroking one); each shape sets the pen and brush it is painted with, and the painter
  // draws straight into the scratch's pixels, which are read and cleared between shapes.
  QImage scratch;
  std::unique_ptr<QPainter> painter;  // ended before the scratch goes
};

ShapeCache& Shapes() {
  thread_local ShapeCache cache;
  return cache;
}

// The antialiased lines held at most before they are drawn (see FlushLines).
constexpr size_t kMaxHeldLines = 4096;

// Figures larger than this across are painted directly: few of them recur.
constexpr int kMaxStampSide = 256;
// Room on the scratch around a figure's reach. The painter may stray past the reach (the outline
// of a flat ellipse can end two pixels beyond its box): what it paints within the pen's widest
// dash gap (six widths) and a little of the reach is seen there, and such a shape is painted
// afresh each time; a clip keeps it from leaving pixels further out on the scratch.
constexpr int kStampSpill = 64;

// The kinds of remembered figures.
constexpr uint8_t kLineShape = 1;
constexpr uint8_t kEllipseShape = 2;
constexpr uint8_t kRectangleShape = 3;

}  // namespace

bool DeviceContext::Stamp(uint8_t kind, int32_t a, int32_t b, bool closed, QPoint anchor, const QRectF& bounds,
                          const std::function<void(QPainter&, QPoint)>& draw) {
  // Plain pixels only: the antialiased flavour blends. Hatched brushes line up with the image, not
  // with the figure. Under XOR the remembered pixels change once each, as the layer path does.
  if (!cacheFigures || vector_ || pen.mode == PenMode::NotXor || (antialiased && pen.mode == PenMode::Copy) ||
      !plainTransform_ ||
      (brush.style != BrushStyle::Solid && brush.style != BrushStyle::Clear))
    return false;
  const int margin = std::max(1, pen.width) / 2 + 2;
  const QRect reach = bounds.toAlignedRect().adjusted(-margin, -margin, margin, margin);
  if (reach.width() > kMaxStampSide || reach.height() > kMaxStampSide) return false;
  const int ring = 6 * std::max(1, pen.width) + 2;
  if (ring > kStampSpill) return false;
  // Only a figure wholly on the image (and inside the clip): the painter clips a figure that
  // crosses an edge, which may move its pixels.
  const Surface target = Target();
  if (!target.area.contains(reach.translated(anchor))) return false;
  const bool usesBrush = closed || Broken(pen);
  const ShapeKey key{kind, uint8_t(pen.style), usesBrush && brush.style == BrushStyle::Solid, closed,
                     pen.width <= 1 ? 1 : pen.width, a, b};
  ShapeCache& cache = Shapes();
  const ShapeSlot* shape = cache.last && cache.last->key == key ? cache.last : nullptr;
  if (!shape) {
    ShapeSlot* slot = &cache.Find(key);
    if (!slot->used) {
      // Painted once on the clear scratch image in two marker colours, to see which pixels each
      // colour ends up on. The figure's reach lies kStampSpill in from the scratch's corner, with
      // the ring around it where a straying painter shows: all that is read and cleared again.
      QImage& scratch = cache.scratch;
      if (scratch.isNull()) {
        scratch = QImage(kMaxStampSide + 2 * kStampSpill, kMaxStampSide + 2 * kStampSpill, QImage::Format_ARGB32);
        scratch.fill(0);
        cache.painter = std::make_unique<QPainter>(&scratch);
        // Room for all the pixels the table holds at most, taken once and backed by huge pages as
        // it is written: grown step by step, the list was copied into fresh memory a dozen times
        // in a page's first pass, and memory touched for the first time is slow to come by (page
        // faults cost more than the painting of the new shapes).
        ReserveAdvised(cache.pixels, ShapeCache::kMaxPixels, 0);
      }
      const int side = reach.width(), rows = reach.height();
      const QRect read(kStampSpill - ring, kStampSpill - ring, side + 2 * ring, rows + 2 * ring);
      cache.painter->setClipRect(read);
      const GdiPen keptPen = pen;
      const GdiBrush keptBrush = brush;
      pen.color = 0x01, brush.color = 0x02;
      PaintFigure(*cache.painter, closed,
                  [&](QPainter& q) { draw(q, QPoint(kStampSpill, kStampSpill) - reach.topLeft()); });
      pen = keptPen, brush = keptBrush;
      std::vector<FigureOffset> penPixels, brushPixels;
      bool spills = false;
      for (int y = read.top(); y <= read.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(scratch.scanLine(y));
        const int fy = y - kStampSpill;
        for (int x = read.left(); x <= read.right(); ++x) {
          if (line[x] == 0) continue;
          const int fx = x - kStampSpill;
          if (fx < 0 || fx >= side || fy < 0 || fy >= rows) {
            spills = true;
          } else {
            const FigureOffset at{int16_t(fx + reach.x()), int16_t(fy + reach.y())};
            (qRed(line[x]) == 1 ? penPixels : brushPixels).push_back(at);
          }
          line[x] = 0;
        }
      }
      if (spills) penPixels.clear(), brushPixels.clear();
      const size_t held = penPixels.size() + brushPixels.size();
      if (cache.shapes >= ShapeCache::kMaxShapes || cache.pixels.size() + held > ShapeCache::kMaxPixels) {
        cache.Clear();
        slot = &cache.Find(key);
      }
      ++cache.shapes;
      *slot = ShapeSlot{key, uint32_t(cache.pixels.size()), uint32_t(brushPixels.size()), uint32_t(penPixels.size()),
                        true, spills};
      cache.pixels.insert(cache.pixels.end(), brushPixels.begin(), brushPixels.end());
      cache.pixels.insert(cache.pixels.end(), penPixels.begin(), penPixels.end());
    }
    shape = slot;
    cache.last = slot;
  }
  if (shape->spills) return false;
  uint32_t* origin = target.bits + anchor.y() * target.step + anchor.x();
  const bool xorMode = pen.mode == PenMode::Xor;
  if (!xorMode || !journal_) Settle();
  auto set = [&](std::span<const FigureOffset> offsets, uint32_t ref) {
    const uint32_t c = OpaquePixel(ref);
    if (xorMode && journal_ && offsets.size() <= XorJournal::kCapacity) {
      // Room for the whole figure first, then one tight loop.
      XorJournal& j = *journal_;
      if (j.size + offsets.size() > XorJournal::kCapacity) ApplyJournal();
      uint64_t* out = j.entries.get() + j.size;
      const uint64_t colour = uint64_t(c & 0x00FFFFFFu) << 32;
      const qsizetype base = origin - j.bits, step = target.step;
      for (const FigureOffset o : offsets) *out++ = uint64_t(base + o.y * step + o.x) | colour;
      j.size += offsets.size();
      journalPending_ = j.size > 0;
    } else if (xorMode && journal_) {
      for (const FigureOffset o : offsets) Journal(origin + o.y * target.step + o.x, c & 0x00FFFFFFu);
    } else if (xorMode) {
      for (const FigureOffset o : offsets) origin[o.y * target.step + o.x] ^= c & 0x00FFFFFFu;
    } else {
      for (const FigureOffset o : offsets) origin[o.y * target.step + o.x] = c;
    }
  };
  const FigureOffset* pixels = cache.pixels.data() + shape->first;
  set({pixels, shape->brushes}, brush.color);
  set({pixels + shape->brushes, shape->pens}, pen.color);
  return true;
}

void DeviceContext::Paint(const QRectF& bounds, bool closed, const std::function<void(QPainter&)>& draw) {
  // The pen reaches half its width beyond the figure's points, antialiasing one pixel further.
  if (vector_) return PaintVector(closed, draw);
  if (!MayTouchKeptRows(bounds.top(), bounds.bottom(), std::max(1, pen.width) + 3)) return;
  if (!lines_.empty()) FlushLines();
  const bool rasterOp = pen.mode != PenMode::Copy;
  auto run = [&](QPainter& p) { PaintFigure(p, closed, draw); };
  // A filled figure, or a broken pen over a solid brush, paints some pixels twice; under XOR and
  // NOT-XOR those go through a clear layer first, so that every pixel of the figure changes once.
  // A bare line or arc covers each pixel once and takes the raster operation directly.
  const bool layered = closed || (Broken(pen) && brush.style == BrushStyle::Solid);
  if (!rasterOp || !layered) {
    // Under XOR and NOT-XOR the journal's pending pixels need not be applied first: each change
    // is an exclusive or with a constant, so the order of the two does not matter.
    QPainter& p = Painter(antialiased && !rasterOp, !rasterOp);
    if (rasterOp)
      p.setCompositionMode(pen.mode == PenMode::Xor ? QPainter::RasterOp_SourceXorDestination
                                                    : QPainter::RasterOp_NotSourceXorDestination);
    run(p);
    single_.reset();
    return;
  }
  const double margin = std::max(1, pen.width) / 2 + 2;
  // Intersected in floating point first: a figure may reach far beyond the image.
  const QRectF reach = transform_.mapRect(bounds).adjusted(-margin, -margin, margin, margin);
  QRect area = (reach & QRectF(image_->rect())).toAlignedRect() & image_->rect();
  if (hasClip_) area &= clip_;
  if (area.isEmpty()) return;
  QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  {
    QPainter p(&layer);
    p.setTransform(transform_ * QTransform::fromTranslate(-area.x(), -area.y()));
    p.setRenderHint(QPainter::Antialiasing, false);
    run(p);
  }
  Composite(area, layer);
}

// Only under XOR and NOT-XOR, which commute with the journal's pending pixels.
void DeviceContext::Composite(const QRect& area, const QImage& layer) {
  const bool notXor = pen.mode == PenMode::NotXor;
  for (int y = 0; y < area.height(); ++y) {
    const QRgb* src = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
    QRgb* dst = reinterpret_cast<QRgb*>(image_->scanLine(area.y() + y)) + area.x();
    for (int x = 0; x < area.width(); ++x) {
      if (qAlpha(src[x]) == 0) continue;
      const QRgb mixed = (dst[x] ^ src[x]) & 0x00FFFFFF;
      dst[x] = 0xFF000000 | (notXor ? ~mixed & 0x00FFFFFF : mixed);
    }
  }
}

bool DeviceContext::StampLine(QPoint from, QPoint to) {
  const int64_t dx = int64_t(to.x()) - from.x(), dy = int64_t(to.y()) - from.y();
  if (std::abs(dx) > kMaxStampSide || std::abs(dy) > kMaxStampSide) return false;
  const QPoint d{int(dx), int(dy)};
  return Stamp(kLineShape, d.x(), d.y(), false, from, QRectF(QPointF(0, 0), QPointF(d)).normalized(),
               [&](QPainter& p, QPoint at) { p.drawLine(at, d + at); });
}


void DeviceContext::AnyLineTo(int x, int y) {
  const QPoint from = penPos_, to(x, y);
  if (!Log("LineTo", {double(x), double(y)})) {
    penPos_ = to;
    return;
  }
  if (pathState_ == PathState::Open) {
    StartFigure();
    pathPoints_.push_back(to);
    pathTypes_.push_back(PT_LINETO);
    penPos_ = to;
    return;
  }
  // The pen reaches half its width beyond the line's ends, antialiasing one pixel further.
  if (!MayTouchKeptRows(from.y(), to.y(), std::max(1, pen.width) + 3)) {
    penPos_ = to;
    return;
  }
  if (QPainterPath* strokes = VectorStrokes()) {
    strokes->moveTo(from);
    strokes->lineTo(to);
  } else if (held_ && holdLines && antialiased && pen.mode == PenMode::Copy && pen.width <= 1 && pen.style == PenStyle::Solid) {
    // Held for one painter call with the lines of the same colour around it (see FlushLines).
    if (!lines_.empty() && (linesColor_ != pen.color || lines_.size() >= kMaxHeldLines)) FlushLines();
    linesColor_ = pen.color;
    lines_.emplace_back(from, to);
  } else if (!FastLine(from, to) && !StampLine(from, to) && !LineOffTarget(from, to)) {
    Paint(QRectF(from, to).normalized(), false, [&](QPainter& p) { p.drawLine(from, to); });
  }
  penPos_ = to;
}

bool DeviceContext::LineOffTarget(QPoint from, QPoint to) {
  if (!plainTransform_ || vector_) return false;
  // The pixels of a line lie within half the pen's width (a square cap's reach) and one pixel of
  // antialiasing of the segment, as Paint's layer for a filled figure takes them to.
  const int margin = std::max(1, pen.width) / 2 + 2;
  const QRect target = hasClip_ ? image_->rect() & clip_ : image_->rect();
  const int64_t xlo = std::min(from.x(), to.x()) - int64_t{margin}, xhi = std::max(from.x(), to.x()) + int64_t{margin};
  const int64_t ylo = std::min(from.y(), to.y()) - int64_t{margin}, yhi = std::max(from.y(), to.y()) + int64_t{margin};
  if (!target.isEmpty() && xhi >= target.left() && xlo <= target.right() && yhi >= target.top() &&
      ylo <= target.bottom())
    return false;
  // What Paint does before the painter draws: the held lines go first, and a copy settles the
  // XOR journal; the figure itself changes nothing.
  if (!lines_.empty()) FlushLines();
  if (pen.mode == PenMode::Copy) Settle();
  single_.reset();
  return true;
}

void DeviceContext::PolyBezierTo(const std::vector<QPoint>& points) {
  const size_t n = points.size() - points.size() % 3;  // whole segments only
  if (n == 0) return;
  if (pathState_ == PathState::Open) {
    StartFigure();
    for (size_t i = 0; i < n; ++i) {
      pathPoints_.push_back(points[i]);
      pathTypes_.push_back(PT_BEZIERTO);
    }
    penPos_ = points[n - 1];
    return;
  }
  QPainterPath path(penPos_);
  for (size_t i = 0; i < n; i += 3) path.cubicTo(points[i], points[i + 1], points[i + 2]);
  if (QPainterPath* strokes = VectorStrokes()) strokes->addPath(path);
  else Paint(path.controlPointRect(), false, [&](QPainter& p) { p.drawPath(path); });
  penPos_ = points[n - 1];
}

void DeviceContext::DrawLine(const QPointF& from, const QPointF& to) {
  if (!Log("DrawLine", {from.x(), from.y(), to.x(), to.y()})) return;
  if (pathState_ == PathState::Open) {
    QPainterPath line(from);
    line.lineTo(to);
    Record(line, false);
    return;
  }
  if (QPainterPath* strokes = VectorStrokes()) {
    strokes->moveTo(from);
    strokes->lineTo(to);
    return;
  }
  Paint(QRectF(from, to).normalized(), false, [&](QPainter& p) { p.drawLine(from, to); });
}

void DeviceContext::PolyBezierF(const std::vector<QPointF>& points) {
  if (!LogPoints("PolyBezierF", points)) return;
  const size_t n = points.empty() ? 0 : (points.size() - 1) / 3 * 3;  // whole segments only
  if (n == 0) return;
  if (QPainterPath* strokes = pathState_ == PathState::Open ? nullptr : VectorStrokes()) {
    strokes->moveTo(points[0]);
    for (size_t i = 1; i <= n; i += 3) strokes->cubicTo(points[i], points[i + 1], points[i + 2]);
    return;
  }
  QPainterPath path(points[0]);
  for (size_t i = 1; i <= n; i += 3) path.cubicTo(points[i], points[i + 1], points[i + 2]);
  if (pathState_ == PathState::Open) return Record(path, false);
  Paint(path.controlPointRect(), false, [&](QPainter& p) { p.drawPath(path); });
}

namespace {

QPainterPath PolyPath(const std::vector<QPoint>& points) {
  QPainterPath path(points[0]);
  for (size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
  return path;
}

}  // namespace

void DeviceContext::Polyline(const std::vector<QPoint>& points) {
  if (!LogPoints("Polyline", points)) return;
  if (points.size() < 2) return;
  if (pathState_ == PathState::Open) return Record(PolyPath(points), false);
  if (!vector_ && pen.width <= 1 && pen.style == PenStyle::Solid && plainTransform_ &&
      !(antialiased && pen.mode == PenMode::Copy)) {
    // Each segment leaves out its end pixel, so every joint is drawn once and the last point not.
    for (size_t i = 1; i < points.size(); ++i) FastLine(points[i - 1], points[i]);
    return;
  }
  if (QPainterPath* strokes = VectorStrokes()) return AddPolyline(*strokes, points);
  Paint(PointsBounds(points), false,
        [&](QPainter& p) { p.drawPolyline(points.data(), static_cast<int>(points.size())); });
}

void DeviceContext::Polygon(const std::vector<QPoint>& points) {
  if (!LogPoints("Polygon", points)) return;
  if (points.size() < 2) return;
  if (pathState_ == PathState::Open) return Record(PolyPath(points), true);
  Paint(PointsBounds(points), true, [&](QPainter& p) {
    p.drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
  });
}

void DeviceContext::Rectangle(int left, int top, int right, int bottom) {
  if (!Log("Rectangle", {double(left), double(top), double(right), double(bottom)})) return;
  const QRectF box = EllipseBox(left, top, right, bottom);
  if (pathState_ == PathState::Open) {
    QPainterPath path;
    path.addRect(box);
    return Record(path, true);
  }
  const QPoint corner(std::min(left, right), std::min(top, bottom));
  const int64_t w = std::abs(int64_t(right) - left), h = std::abs(int64_t(bottom) - top);
  if (w <= kMaxStampSide && h <= kMaxStampSide &&
      Stamp(kRectangleShape, int32_t(w), int32_t(h), true, corner, box.translated(-corner),
            [&](QPainter& p, QPoint at) { p.drawRect(box.translated(at - corner)); }))
    return;
  Paint(box, true, [&](QPainter& p) { p.drawRect(box); });
}

void DeviceContext::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
  if (!Log("RoundRect", {double(left), double(top), double(right), double(bottom), double(cornerWidth),
                         double(cornerHeight)}))
    return;
  const QRectF box = EllipseBox(left, top, right, bottom);
  if (pathState_ == PathState::Open) {
    QPainterPath path;
    path.addRoundedRect(box, std::abs(cornerWidth) / 2.0, std::abs(cornerHeight) / 2.0, Qt::AbsoluteSize);
    return Record(path, true);
  }
  Paint(box, true, [&](QPainter& p) {
    p.drawRoundedRect(box, std::abs(cornerWidth) / 2.0, std::abs(cornerHeight) / 2.0, Qt::AbsoluteSize);
  });
}

void DeviceContext::Ellipse(int left, int top, int right, int bottom) {
  if (!Log("Ellipse", {double(left), double(top), double(right), double(bottom)})) return;
  const QRectF box = EllipseBox(left, top, right, bottom);
  if (pathState_ == PathState::Open) {
    QPainterPath path;
    path.addEllipse(box);
    return Record(path, true);
  }
  const QPoint corner(std::min(left, right), std::min(top, bottom));
  const int64_t w = std::abs(int64_t(right) - left), h = std::abs(int64_t(bottom) - top);
  if (w <= kMaxStampSide && h <= kMaxStampSide &&
      Stamp(kEllipseShape, int32_t(w), int32_t(h), true, corner, box.translated(-corner), [&](QPainter& p, QPoint at) {
        p.drawEllipse(box.translated(at - corner));
      }))
    return;
  Paint(box, true, [&](QPainter& p) { p.drawEllipse(box); });
}

namespace {

// The pixels of the one-pixel outline of the ellipse in `box` that lie between the parametric
// angles, painted with the painter's pen: the same pixels as the ellipse itself, so that an arc
// matches the ellipse it belongs to (a stroked arc path rounds its points differently).
void DrawArcPixels(QPainter& p, const QRectF& box, double start, double sweep) {
  const QPen pen = p.pen();
  if (pen.style() == Qt::NoPen) return;
  // Only the part of the box on the device: a zoomed-in arc may be far larger than the image.
  const QRectF device = p.transform().inverted().mapRect(QRectF(0, 0, p.device()->width(), p.device()->height()));
  const QRect area = (box.adjusted(-2, -2, 2, 2) & device).toAlignedRect();
  if (area.isEmpty()) return;
  QImage mask(area.size(), QImage::Format_ARGB32_Premultiplied);
  mask.fill(Qt::transparent);
  {
    QPainter mp(&mask);
    mp.translate(-area.x(), -area.y());
    mp.setPen(pen);
    mp.drawEllipse(box);
  }
  const double a = box.width() / 2, b = box.height() / 2;
  const QPointF c = box.center();
  QPolygon points;
  for (int y = 0; y < mask.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
    for (int x = 0; x < mask.width(); ++x) {
      if (qAlpha(line[x]) == 0) continue;
      const double dx = area.x() + x - c.x(), dy = c.y() - (area.y() + y);
      const double t = (a > 0 && b > 0) ? std::atan2(dy / b, dx / a) : std::atan2(dy, dx);
      double along = std::fmod(t * 180 / kPi - start, 360.0);
      if (along < 0) along += 360;
      if (along <= sweep + 1e-9) points.append(QPoint(area.x() + x, area.y() + y));
    }
  }
  QPen dot(pen.color());
  dot.setWidth(1);
  dot.setCosmetic(true);
  p.setPen(dot);
  p.drawPoints(points);
  p.setPen(pen);
}

}  // namespace

void DeviceContext::ArcFigure(ArcKind kind, int left, int top, int right, int bottom, int xs, int ys, int xe,
                              int ye) {
  const QRectF box = EllipseBox(left, top, right, bottom);
  const double start = EllipseAngle(box, xs, ys);
  double sweep = EllipseAngle(box, xe, ye) - start;
  while (sweep <= 1e-9) sweep += 360;  // counter-clockwise; equal rays give the whole ellipse
  QPainterPath path;
  if (kind == ArcKind::Pie) path.moveTo(box.center());
  else path.arcMoveTo(box, start);
  path.arcTo(box, start, sweep);
  if (pathState_ == PathState::Open) return Record(path, kind != ArcKind::Arc);
  if (kind != ArcKind::Arc) path.closeSubpath();
  const bool pixelArc = !vector_ && pen.width <= 1 && transform_.isIdentity() && (!antialiased || pen.mode != PenMode::Copy);
  if (!pixelArc) {
    if (kind == ArcKind::Arc) {
      if (QPainterPath* strokes = VectorStrokes()) return strokes->addPath(path);
    }
    Paint(box, kind != ArcKind::Arc, [&](QPainter& p) { p.drawPath(path); });
    return;
  }
  // The ends of the arc on the ellipse, for the straight sides of pies and chords.
  const auto end = [&](double degrees) {
    const double t = degrees * kPi / 180;
    return QPointF(box.center().x() + box.width() / 2 * std::cos(t), box.center().y() - box.height() / 2 * std::sin(t))
        .toPoint();
  };
  const QPoint from = end(start), to = end(start + sweep);
  Paint(box, kind != ArcKind::Arc, [&](QPainter& p) {
    if (kind != ArcKind::Arc && p.brush().style() != Qt::NoBrush) {
      const QPen keep = p.pen();
      p.setPen(Qt::NoPen);
      p.drawPath(path);
      p.setPen(keep);
    }
    DrawArcPixels(p, box, start, sweep);
    if (kind == ArcKind::Pie) {
      const QPoint centre = box.center().toPoint();
      p.drawLine(centre, from);
      p.drawLine(centre, to);
    } else if (kind == ArcKind::Chord) {
      p.drawLine(from, to);
    }
  });
}

void DeviceContext::Arc(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
  if (!Log("Arc", {double(left), double(top), double(right), double(bottom), double(xs), double(ys), double(xe),
                   double(ye)}))
    return;
  ArcFigure(ArcKind::Arc, left, top, right, bottom, xs, ys, xe, ye);
}

void DeviceContext::Pie(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
  if (!Log("Pie", {double(left), double(top), double(right), double(bottom), double(xs), double(ys), double(xe),
                   double(ye)}))
    return;
  ArcFigure(ArcKind::Pie, left, top, right, bottom, xs, ys, xe, ye);
}

void DeviceContext::Chord(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
  if (!Log("Chord", {double(left), double(top), double(right), double(bottom), double(xs), double(ys), double(xe),
                     double(ye)}))
    return;
  ArcFigure(ArcKind::Chord, left, top, right, bottom, xs, ys, xe, ye);
}

void DeviceContext::FillRect(const QRect& rect) {
  if (!Log("FillRect", {double(rect.left()), double(rect.top()), double(rect.right() + 1), double(rect.bottom() + 1)}))
    return;
  if (brush.style == BrushStyle::Clear) return;
  QPainter& p = vector_ ? VectorPainter(false) : Painter(false);
  p.fillRect(rect.normalized(), MakeBrush(brush));
  single_.reset();
}

void DeviceContext::FillPolygonBrush(const std::vector<QPoint>& points, const QBrush& fill, double opacity) {
  if (sink_ && points.size() >= 3) sink_->FillPolygon(points, fill, opacity, *this);
  if (!LogPoints("FillPolygonBrush", points)) return;
  if (points.size() < 3 || pathState_ != PathState::None) return;
  if (vector_ && !fill.textureImage().isNull() && transform_.isIdentity()) {
    // A tiled picture (a texture or a hatch cell) goes to the page as the picture of the area it
    // fills, tiled from the page's corner as on the raster page: a page description's tiling
    // has an origin and a smoothing of its own, which would move the tiles by some pixels.
    const QRect box = QPolygon(QList<QPoint>(points.begin(), points.end())).boundingRect() &
                      QRect(QPoint(0, 0), sinkSize_);
    if (box.isEmpty() || int64_t(box.width()) * box.height() > int64_t(8192) * 8192) return;
    QImage area(box.size(), QImage::Format_ARGB32_Premultiplied);
    area.fill(Qt::transparent);
    {
      QPainter a(&area);
      a.translate(-box.topLeft());
      a.setPen(Qt::NoPen);
      a.setBrush(fill);
      a.setOpacity(opacity);
      a.drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
    }
    VectorPainter(false).drawImage(box.topLeft(), area);
    return;
  }
  QPainter& p = vector_ ? VectorPainter(false) : Painter(antialiased);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.setOpacity(opacity);
  p.drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
  p.restore();
  single_.reset();
}

const DeviceContext::FontSetup& DeviceContext::MakeFont() const {
  if (fontCache_ && cachedFont_ == font && cachedSmooth_ == antialiased) return *fontCache_;
  auto setup = std::make_shared<FontSetup>();
  FontSetup& s = *setup;
  QString face = font.face.left(31);
  s.vertical = face.startsWith(u'@');
  if (s.vertical) face.remove(0, 1);
  QFont f(face);
  f.setWeight(QFont::Weight(font.weight <= 0 ? 400 : std::clamp(font.weight, 1, 1000)));
  f.setItalic(font.italic);
  f.setStrikeOut(font.strikeOut);
  if (!antialiased) f.setStyleStrategy(QFont::NoAntialias);
  constexpr int kMaxPixels = 32767;
  int pixels = 12;
  if (font.height < 0) {
    pixels = int(std::min<int64_t>(-int64_t(font.height), kMaxPixels));
  } else if (font.height > 0) {
    // A cell height: scale the em so that ascent + descent fill it.
    QFont probe = f;
    probe.setPixelSize(1000);
    const QFontMetricsF m(probe);
    const double cell = m.ascent() + m.descent();
    pixels = cell > 0 ? int(std::lround(std::min<double>(font.height, kMaxPixels) * 1000 / cell)) : font.height;
  }
  f.setPixelSize(std::max(1, pixels));
  if (font.width != 0) {
    const double average = QFontMetricsF(f).averageCharWidth();
    if (average > 0)
      f.setStretch(std::clamp(int(std::lround(std::abs(double(font.width)) * 100 / average)), 1, 4000));
  }
  const QFontMetrics m(f);
  s.font = f;
  s.ascent = m.ascent();
  s.descent = m.descent();
  s.em = f.pixelSize();
  fontCache_ = std::move(setup);
  cachedFont_ = font;
  cachedSmooth_ = antialiased;
  return *fontCache_;
}

namespace {

// The characters of a text, a surrogate pair as one.
template <typename F>
void ForEachCharacter(const QString& text, F f) {
  for (qsizetype i = 0; i < text.size();) {
    qsizetype n = 1;
    char32_t c = text[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(text[i], text[i + 1]);
      n = 2;
    }
    f(c, text.mid(i, n));
    i += n;
  }
}

// In vertical writing a full-width character stands upright, except brackets, dashes and the
// long-vowel mark, whose vertical forms are the horizontal ones turned along the line.
bool UprightInVertical(char32_t c) {
  if (!IsDoubleWidth(c)) return false;
  if (c >= 0x3008 && c <= 0x3011) return false;  // 〈〉《》「」『』【】
  if (c >= 0x3014 && c <= 0x301C) return false;  // 〔〕〖〗〘〙〚〛〜
  switch (c) {
    case 0xFF08: case 0xFF09: case 0xFF3B: case 0xFF3D: case 0xFF5B: case 0xFF5D:  // （）［］｛｝
    case 0xFF1C: case 0xFF1E: case 0xFF1D: case 0xFF0D: case 0xFF5E: case 0xFF5C:  // ＜＞＝－～｜
    case 0x30FC: case 0x2015: case 0x2010: case 0x2026: case 0x2025:               // ー―‐…‥
      return false;
    default:
      return true;
  }
}

}  // namespace

// A run of text placed in the text's own frame (x along the baseline, y down across it, the
// cell's top left corner at the origin): drawn with its baseline starting at `origin`, turned a
// quarter counter-clockwise about `centre` first when `turned`.
struct DeviceContext::TextRun {
  QString text;
  QPointF origin;
  bool turned = false;
  QPointF centre;
};

std::vector<DeviceContext::TextRun> DeviceContext::LayOutText(const FontSetup& s, const QString& text) const {
  if (!s.vertical) return {TextRun{text, QPointF(0, s.ascent), false, {}}};
  // Vertical writing: an upright character is turned about the middle of its em square, which
  // sits in the middle of the cell and advances by one em; the others lie along the line as in
  // horizontal writing.
  std::vector<TextRun> runs;
  const QFontMetricsF m(s.font);
  const double cell = s.ascent + s.descent;
  double u = 0;
  ForEachCharacter(text, [&](char32_t c, const QString& chunk) {
    if (UprightInVertical(c)) {
      runs.push_back({chunk, QPointF(-m.horizontalAdvance(chunk) / 2, s.ascent - s.em / 2), true,
                        QPointF(u + s.em / 2, cell / 2)});
      u += s.em;
    } else {
      runs.push_back({chunk, QPointF(u, s.ascent), false, {}});
      u += m.horizontalAdvance(chunk);
    }
  });
  return runs;
}

QTransform DeviceContext::TextFrame(int x, int y) const {
  QTransform t;
  t.translate(x, y);
  t.rotate(-font.escapement / 10.0);
  return t;
}

QSize DeviceContext::TextExtent(const QString& text) const {
  const FontSetup& s = MakeFont();
  double width = 0;
  if (!s.vertical) {
    width = QFontMetricsF(s.font).horizontalAdvance(text);
  } else {
    const QFontMetricsF m(s.font);
    ForEachCharacter(text, [&](char32_t c, const QString& chunk) {
      width += UprightInVertical(c) ? s.em : m.horizontalAdvance(chunk);
    });
  }
  return QSize(int(std::lround(width)), s.ascent + s.descent);
}

int DeviceContext::TextHeight(const QString&) const {
  const FontSetup& s = MakeFont();
  return s.ascent + s.descent;
}

void DeviceContext::TextOut(int x, int y, const QString& text) {
  if (!Log("TextOut", {double(x), double(y)}, text)) return;
  if (text.isEmpty()) return;
  const FontSetup& s = MakeFont();
  if (pathState_ == PathState::Open) {
    // The glyph outlines, as closed figures.
    QPainterPath outlines;
    for (const TextRun& run : LayOutText(s, text)) {
      QPainterPath glyphs;
      glyphs.addText(run.origin, s.font, run.text);
      if (run.turned) glyphs = QTransform().translate(run.centre.x(), run.centre.y()).rotate(-90).map(glyphs);
      outlines.addPath(glyphs);
    }
    Record(TextFrame(x, y).map(outlines), true);
    return;
  }
  if (StampText(x, y, text)) return;
  if (vector_ && shiftOnly_ && font.escapement == 0 && !s.vertical && brush.style != BrushStyle::Solid) {
    // Level horizontal text on the vector page is set under whatever shift the page's painter
    // has (the strokes' half pixel), at a point taken back by the difference, so that the page
    // description needs no transform of its own for each text and none again for the strokes
    // after it; the glyphs land where the text's own frame would put them.
    // The held strokes stay: the glyphs are set against their cells (see StrokeGroups).
    if (strokeGroups_) PlaceOpenStroke();
    QPainter& p = *vector_;
    if (p.worldTransform().type() > QTransform::TxTranslate) {
      if (vectorGlyphs_) FlushVectorGlyphs();
      p.setTransform(transform_);
    }
    // Under the held run's shift, which stays its own whatever the strokes set meanwhile.
    const QTransform now = vectorGlyphs_ ? vectorGlyphs_->transform : p.worldTransform();
    const QPointF at(x + (transform_.dx() - now.dx()), y + (transform_.dy() - now.dy()));
    const QPointF baseline = at + LayOutText(s, text).front().origin;
    if (GatherGlyph(now, s, baseline, text)) return;
    FlushVector();
    if (p.worldTransform() != now) p.setTransform(now);
    if (p.opacity() != 1) p.setOpacity(1);
    const QColor colour = ColorFromRef(font.color);
    if (p.pen().color() != colour || p.pen().style() != Qt::SolidLine) p.setPen(colour);
    p.setFont(s.font);
    p.drawText(baseline, text);
    return;
  }
  // Text is not subject to the pen's raster operation; it always paints in copy mode.
  QPainter& p = vector_ ? VectorPainter(false) : Painter(antialiased);
  p.setTransform(TextFrame(x, y), true);
  // The extent shapes the text once more: only a solid background needs it.
  if (brush.style == BrushStyle::Solid) p.fillRect(QRect(QPoint(0, 0), TextExtent(text)), ColorFromRef(brush.color));
  p.setPen(ColorFromRef(font.color));
  PaintText(p, s, text);
  single_.reset();
}

bool DeviceContext::GatherGlyph(const QTransform& now, const FontSetup& s, QPointF baseline, const QString& text) {
  // One character, a surrogate pair as one.
  if (text.size() > 2 || (text.size() == 2 && !(text[0].isHighSurrogate() && text[1].isLowSurrogate()))) return false;
  if (!s.raw) {
    // The face the painter would set the text in first; characters it lacks fall back to others,
    // which only the painter's own text drawing finds.
    s.raw = std::make_shared<QRawFont>(QRawFont::fromFont(s.font));
  }
  if (!s.raw->isValid()) return false;
  const char32_t c = text.size() == 2 ? QChar::surrogateToUcs4(text[0], text[1]) : text[0].unicode();
  quint32 glyph = 0;
  if (auto it = s.glyphs.find(c); it != s.glyphs.end()) {
    glyph = it->second;
  } else {
    const QList<quint32> found = s.raw->glyphIndexesForString(text);
    glyph = found.size() == 1 ? found[0] : 0;
    if (s.glyphs.size() < 4096) s.glyphs.emplace(c, glyph);
  }
  if (glyph == 0) return false;
  if (vectorGlyphs_ && (vectorGlyphs_->setup.get() != &s || vectorGlyphs_->colour != font.color ||
                        vectorGlyphs_->transform != now || vectorGlyphs_->glyphs.size() >= 4096))
    FlushVectorGlyphs();
  // Held strokes this glyph's ink may touch (its box and a pixel for antialiasing) are drawn first.
  if (!strokeGroups_) strokeGroups_ = std::make_unique<StrokeGroups>(sinkSize_);
  StrokeGroups& g = *strokeGroups_;
  const QRect span = g.Span(now.mapRect(s.raw->boundingRect(glyph).translated(baseline)).adjusted(-2, -2, 2, 2));
  uint32_t met = g.Met(span) & g.held & ~StrokeGroups::kGlyphs;
  for (size_t o = 0; met; ++o, met >>= 1)
    if (met & 1u) FlushStrokeGroup(o);
  g.Mark(span, StrokeGroups::kGlyphs, g.glyphCells);
  g.held |= StrokeGroups::kGlyphs;
  if (!vectorGlyphs_) {
    vectorGlyphs_ = std::make_unique<GlyphRun>();
    vectorGlyphs_->setup = fontCache_;
    vectorGlyphs_->colour = font.color;
    vectorGlyphs_->transform = now;
  }
  vectorGlyphs_->glyphs.push_back(glyph);
  vectorGlyphs_->positions.push_back(baseline);
  return true;
}

void DeviceContext::FlushVectorGlyphs() {
  // Taken out first: nothing drawn below may come back here with them.
  const std::unique_ptr<GlyphRun> run = std::move(vectorGlyphs_);
  if (strokeGroups_) strokeGroups_->Unmark(StrokeGroups::kGlyphs, strokeGroups_->glyphCells);
  QPainter& p = *vector_;
  if (p.worldTransform() != run->transform) p.setTransform(run->transform);
  if (p.opacity() != 1) p.setOpacity(1);
  const QColor colour = ColorFromRef(run->colour);
  if (p.pen().color() != colour || p.pen().style() != Qt::SolidLine) p.setPen(colour);
  QGlyphRun glyphs;
  glyphs.setRawFont(*run->setup->raw);
  glyphs.setGlyphIndexes(run->glyphs);
  glyphs.setPositions(run->positions);
  p.drawGlyphRun(QPointF(0, 0), glyphs);
}

void DeviceContext::PaintText(QPainter& p, const FontSetup& s, const QString& text) const {
  p.setFont(s.font);
  for (const TextRun& run : LayOutText(s, text)) {
    if (!run.turned) {
      p.drawText(run.origin, run.text);
      continue;
    }
    p.save();
    p.translate(run.centre);
    p.rotate(-90);
    p.drawText(run.origin, run.text);
    p.restore();
  }
}

namespace {

// What makes two texts set the same pixels up to a whole-pixel shift: the font without its
// colour, and the characters.
struct GlyphKey {
  GdiFont font;
  QString text;
  bool operator==(const GlyphKey&) const = default;
};

struct GlyphKeyHash {
  size_t operator()(const GlyphKey& k) const {
    uint64_t h = qHash(k.font.face) ^ qHash(k.text) * 0x9E3779B97F4A7C15ull;
    h ^= (uint64_t(uint32_t(k.font.height)) << 32 | uint32_t(k.font.width)) * 0xC2B2AE3D27D4EB4Full;
    h ^= uint64_t(k.font.weight) << 3 ^ uint64_t(k.font.italic) << 1 ^ uint64_t(k.font.strikeOut);
    return size_t(h ^ (h >> 29));
  }
};

// The ink of a text relative to the top left corner of its cell, as runs along the rows; `reach`
// holds the ink and a margin, all of which must lie on the image for the runs to stand for the
// painted text. An empty reach: the text cannot be set so (its ink blends, or it runs beyond
// what was looked at).
struct GlyphPixels {
  struct Run {
    int32_t y, x, n;
  };
  std::vector<Run> runs;
  QRect reach;
};

// Texts are shared by every context of a thread, like the shapes above, and emptied when the
// table passes its bounds.
struct GlyphCache {
  static constexpr size_t kMaxTexts = 4096;
  static constexpr size_t kMaxRuns = size_t(1) << 20;
  std::unordered_map<GlyphKey, GlyphPixels, GlyphKeyHash> texts;
  size_t runs = 0;
};

GlyphCache& Glyphs() {
  thread_local GlyphCache cache;
  return cache;
}

// Texts larger than this across are painted directly.
constexpr int kMaxGlyphSide = 1024;

}  // namespace

bool DeviceContext::StampText(int x, int y, const QString& text) {
  // Only where the text lands on whole pixels the same way wherever it stands: aliased, level,
  // horizontal (upright characters of vertical writing turn about the middle of the em), with no
  // background, untransformed, on the image itself.
  if (!cacheGlyphs || antialiased || !plainTransform_ || font.escapement != 0 || brush.style == BrushStyle::Solid ||
      font.face.startsWith(u'@') || sink_ || vector_ || !drawToo_)
    return false;
  GlyphCache& cache = Glyphs();
  GlyphKey key{font, text};
  key.font.color = 0;
  auto it = cache.texts.find(key);
  if (it == cache.texts.end()) {
    // Painted once on a clear scratch image with a margin of an em around the cell, to see which
    // pixels the text inks.
    const FontSetup& s = MakeFont();
    const QSize extent = TextExtent(text);
    const int margin = int(std::ceil(s.em)) + 4;
    GlyphPixels pixels;
    if (int64_t(extent.width()) + 2 * margin <= kMaxGlyphSide && int64_t(extent.height()) + 2 * margin <= kMaxGlyphSide) {
      QImage scratch(extent.width() + 2 * margin, extent.height() + 2 * margin, QImage::Format_ARGB32);
      scratch.fill(0);
      {
        QPainter p(&scratch);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.setTransform(TextFrame(margin, margin), true);
        p.setPen(QColor(0, 0, 0));
        PaintText(p, s, text);
      }
      bool clean = true;
      QRect ink;
      for (int row = 0; row < scratch.height() && clean; ++row) {
        const QRgb* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(row));
        for (int col = 0; col < scratch.width();) {
          const int a = qAlpha(line[col]);
          if (a == 0) {
            ++col;
            continue;
          }
          // A blended pixel, or ink on the scratch's edge (it may run on beyond it).
          if (a != 255 || row == 0 || col == 0 || row == scratch.height() - 1) {
            clean = false;
            break;
          }
          const int start = col;
          while (col < scratch.width() && qAlpha(line[col]) == 255) ++col;
          if (col == scratch.width() || (col < scratch.width() && qAlpha(line[col]) != 0)) {
            clean = false;
            break;
          }
          pixels.runs.push_back({row - margin, start - margin, col - start});
          ink |= QRect(start - margin, row - margin, col - start, 1);
        }
      }
      // Also an inkless text (a space) has a reach: the cell, so that it stands for nothing drawn.
      if (clean) pixels.reach = (ink | QRect(QPoint(0, 0), extent.expandedTo(QSize(1, 1)))).adjusted(-2, -2, 2, 2);
      else pixels.runs.clear();
    }
    if (cache.texts.size() >= GlyphCache::kMaxTexts || cache.runs + pixels.runs.size() > GlyphCache::kMaxRuns) {
      cache.texts.clear();
      cache.runs = 0;
    }
    cache.runs += pixels.runs.size();
    it = cache.texts.emplace(std::move(key), std::move(pixels)).first;
  }
  const GlyphPixels& glyphs = it->second;
  if (glyphs.reach.isEmpty()) return false;
  const Surface target = Target();
  const QRect& area = target.area;
  // The text's ink lies within its reach wherever it stands: beside the drawable area it changes
  // no pixel, and across the area's edge (an area repaint cuts many) its runs are cut there, as
  // the painter's clip would cut its glyphs.
  const int64_t left = int64_t(x) + glyphs.reach.left(), right = int64_t(x) + glyphs.reach.right();
  const int64_t top = int64_t(y) + glyphs.reach.top(), bottom = int64_t(y) + glyphs.reach.bottom();
  if (area.isEmpty() || right < area.left() || left > area.right() || bottom < area.top() || top > area.bottom())
    return true;
  Settle();
  const uint32_t c = OpaquePixel(font.color);
  if (left >= area.left() && right <= area.right() && top >= area.top() && bottom <= area.bottom()) {
    uint32_t* origin = target.bits + qsizetype(y) * target.step + x;
    for (const GlyphPixels::Run& r : glyphs.runs) std::fill_n(origin + r.y * target.step + r.x, r.n, c);
    return true;
  }
  for (const GlyphPixels::Run& r : glyphs.runs) {
    const int64_t row = int64_t(y) + r.y;
    if (row < area.top() || row > area.bottom()) continue;
    const int64_t from = std::max<int64_t>(int64_t(x) + r.x, area.left());
    const int64_t to = std::min<int64_t>(int64_t(x) + r.x + r.n - 1, area.right());
    if (from <= to) std::fill_n(target.bits + qsizetype(row) * target.step + qsizetype(from), size_t(to - from + 1), c);
  }
  return true;
}

void DeviceContext::BeginPath() {
  AbortPath();
  pathState_ = PathState::Open;
}

void DeviceContext::EndPath() {
  if (pathState_ == PathState::Open) pathState_ = PathState::Ended;
}

void DeviceContext::AbortPath() {
  pathState_ = PathState::None;
  figureOpen_ = false;
  pathPoints_.clear();
  pathTypes_.clear();
}

void DeviceContext::CloseFigure() {
  if (pathState_ != PathState::Open || !figureOpen_ || pathTypes_.empty()) return;
  pathTypes_.back() |= PT_CLOSEFIGURE;
  figureOpen_ = false;
}

void DeviceContext::StartFigure() {
  if (figureOpen_) return;
  pathPoints_.push_back(penPos_);
  pathTypes_.push_back(PT_MOVETO);
  figureOpen_ = true;
}

void DeviceContext::Record(const QPainterPath& figure, bool closed) {
  const QPainterPath mapped = transform_.isIdentity() ? figure : transform_.map(figure);
  size_t subpathStart = pathPoints_.size();
  auto finishSubpath = [&] {
    if (!closed || pathPoints_.size() <= subpathStart) return;
    // A closed subpath that returns to its start by a line keeps that point once.
    if (pathTypes_.back() == PT_LINETO && pathPoints_.back() == pathPoints_[subpathStart] &&
        pathPoints_.size() > subpathStart + 1) {
      pathPoints_.pop_back();
      pathTypes_.pop_back();
    }
    pathTypes_.back() |= PT_CLOSEFIGURE;
  };
  for (int i = 0; i < mapped.elementCount(); ++i) {
    const QPainterPath::Element e = mapped.elementAt(i);
    uint8_t type = PT_LINETO;
    if (e.isMoveTo()) {
      finishSubpath();
      subpathStart = pathPoints_.size();
      type = PT_MOVETO;
    } else if (e.isCurveTo() || e.type == QPainterPath::CurveToDataElement) {
      type = PT_BEZIERTO;
    }
    pathPoints_.push_back(QPointF(e.x, e.y).toPoint());
    pathTypes_.push_back(type);
  }
  finishSubpath();
  figureOpen_ = false;  // a later line starts a figure of its own at the current position
}

QPainterPath DeviceContext::PathFigures() const {
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  for (size_t i = 0; i < pathPoints_.size(); ++i) {
    const uint8_t kind = pathTypes_[i] & ~PT_CLOSEFIGURE;
    if (kind == PT_MOVETO) {
      path.moveTo(pathPoints_[i]);
    } else if (kind == PT_BEZIERTO && i + 2 < pathPoints_.size()) {
      path.cubicTo(pathPoints_[i], pathPoints_[i + 1], pathPoints_[i + 2]);
      i += 2;
    } else {
      path.lineTo(pathPoints_[i]);
    }
    if (pathTypes_[i] & PT_CLOSEFIGURE) path.closeSubpath();
  }
  return path;
}

bool DeviceContext::FlattenPath() {
  if (pathState_ != PathState::Ended) return false;
  std::vector<QPoint> points;
  std::vector<uint8_t> types;
  size_t i = 0;
  while (i < pathPoints_.size()) {
    // One figure: from its move to the next one.
    size_t end = i + 1;
    while (end < pathPoints_.size() && (pathTypes_[end] & ~PT_CLOSEFIGURE) != PT_MOVETO) ++end;
    const bool closed = pathTypes_[end - 1] & PT_CLOSEFIGURE;
    QPainterPath figure(pathPoints_[i]);
    for (size_t k = i + 1; k < end; ++k) {
      if ((pathTypes_[k] & ~PT_CLOSEFIGURE) == PT_BEZIERTO && k + 2 < end) {
        figure.cubicTo(pathPoints_[k], pathPoints_[k + 1], pathPoints_[k + 2]);
        k += 2;
      } else {
        figure.lineTo(pathPoints_[k]);
      }
    }
    const size_t first = points.size();
    for (const QPolygonF& polygon : figure.toSubpathPolygons()) {
      for (const QPointF& q : polygon) {
        const QPoint pt = q.toPoint();
        if (points.size() > first && points.back() == pt) continue;
        points.push_back(pt);
        types.push_back(points.size() == first + 1 ? PT_MOVETO : PT_LINETO);
      }
    }
    if (closed && points.size() > first) types.back() |= PT_CLOSEFIGURE;
    i = end;
  }
  pathPoints_ = std::move(points);
  pathTypes_ = std::move(types);
  return true;
}

int DeviceContext::GetPath(std::vector<QPoint>* points, std::vector<uint8_t>* types) const {
  if (pathState_ != PathState::Ended) return -1;
  if (points) *points = pathPoints_;
  if (types) *types = pathTypes_;
  return static_cast<int>(pathPoints_.size());
}

bool DeviceContext::DrawPath(bool fill, bool stroke) {
  if (pathState_ != PathState::Ended) return false;
  const QPainterPath path = PathFigures();
  // The points are device pixels already: no second transform.
  const GdiPen keptPen = pen;
  const QTransform keptTransform = transform_;
  if (!stroke) pen.style = PenStyle::Clear;
  ResetTransform();
  Paint(path.controlPointRect(), fill, [&](QPainter& p) { p.drawPath(path); });
  pen = keptPen;
  SetTransform(keptTransform);
  AbortPath();  // drawing uses the path up
  return true;
}

bool DeviceContext::FillPath() { return DrawPath(true, false); }
bool DeviceContext::StrokePath() { return DrawPath(false, true); }
bool DeviceContext::StrokeAndFillPath() { return DrawPath(true, true); }

QRegion CreatePolygonRgn(const std::vector<QPoint>& points, bool winding) {
  return QRegion(QPolygon(QList<QPoint>(points.begin(), points.end())), winding ? Qt::WindingFill : Qt::OddEvenFill);
}

void DeviceContext::StretchDraw(const QRect& rect, const QImage& picture) {
  if (sink_) sink_->Picture(rect, picture, SRCCOPY, *this);
  if (!Log("StretchDraw", {double(rect.left()), double(rect.top()), double(rect.right() + 1), double(rect.bottom() + 1)}))
    return;
  QPainter& p = vector_ ? VectorPainter(false) : Painter(antialiased);
  p.drawImage(QRectF(rect.normalized()), picture);
  single_.reset();
}

void DeviceContext::StretchDIBits(const QRect& rect, const QImage& picture, uint32_t rop) {
  if (sink_) sink_->Picture(rect, picture, rop, *this);
  Settle();
  if (!Log("StretchDIBits", {double(rect.left()), double(rect.top()), double(rect.right() + 1),
                             double(rect.bottom() + 1), double(rop)}))
    return;
  const QRect dest = rect.normalized();
  if (dest.isEmpty() || picture.isNull()) return;
  if (vector_) {
    // The picture itself, at its own resolution, as the operation leaves it on a white page:
    // copy and AND show the picture, and the erase-then-invert pair of a picture with white
    // transparent shows it too, so the erase (black on white, covered at once) draws nothing
    // and the invert the picture. Where pictures overlap, the later one covers.
    if (rop == SRCERASE) return;
    VectorPainter(false).drawImage(QRectF(dest), picture);
    return;
  }
  const QImage source = picture.convertToFormat(QImage::Format_RGB32);
  QRect area = dest & image_->rect();
  if (hasClip_) area &= clip_;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const int sy = int(int64_t(y - dest.top()) * source.height() / dest.height());
    const QRgb* src = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
    QRgb* dst = reinterpret_cast<QRgb*>(image_->scanLine(y));
    for (int x = area.left(); x <= area.right(); ++x) {
      const uint32_t s = src[int64_t(x - dest.left()) * source.width() / dest.width()] & 0x00FFFFFFu;
      const uint32_t d = dst[x] & 0x00FFFFFFu;
      uint32_t r = s;
      if (rop == SRCINVERT) r = s ^ d;
      else if (rop == SRCERASE) r = s & ~d;
      else if (rop == SRCAND) r = s & d;
      dst[x] = 0xFF000000u | (r & 0x00FFFFFFu);
    }
  }
}

void DeviceContext::FloodFill(int x, int y, uint32_t color, bool surface) {
  Settle();
  if (!Log("FloodFill", {double(x), double(y), double(color), surface ? 1.0 : 0.0})) return;
  if (vector_) return;  // a page of vectors has no pixels to bound the area
  QRect area = image_->rect();
  if (hasClip_) area &= clip_;
  if (!area.contains(x, y) || brush.style == BrushStyle::Clear) return;
  const uint32_t target = color & 0x00FFFFFFu;
  auto inside = [&](int px, int py) {
    const uint32_t c = RefFromColor(QColor(image_->pixel(px, py)));
    return surface ? c == target : c != target;
  };
  if (!inside(x, y)) return;
  // The area first, then the brush over it, so that a brush of the bounding colour cannot leak.
  const int w = image_->width();
  std::vector<uint8_t> mask(size_t(w) * size_t(image_->height()), 0);
  std::vector<QPoint> stack{QPoint(x, y)};
  while (!stack.empty()) {
    const QPoint q = stack.back();
    stack.pop_back();
    if (!area.contains(q)) continue;
    uint8_t& m = mask[size_t(q.y()) * size_t(w) + size_t(q.x())];
    if (m || !inside(q.x(), q.y())) continue;
    m = 1;
    stack.insert(stack.end(), {{q.x() + 1, q.y()}, {q.x() - 1, q.y()}, {q.x(), q.y() + 1}, {q.x(), q.y() - 1}});
  }
  // The area as runs of rows.
  std::vector<QRect> runs;
  for (int py = area.top(); py <= area.bottom(); ++py)
    for (int px = area.left(); px <= area.right();) {
      if (!mask[size_t(py) * size_t(w) + size_t(px)]) {
        ++px;
        continue;
      }
      const int start = px;
      while (px <= area.right() && mask[size_t(py) * size_t(w) + size_t(px)]) ++px;
      runs.emplace_back(start, py, px - start, 1);
    }
  QRegion region;
  region.setRects(runs.data(), int(runs.size()));
  QPainter& p = Painter(false);
  p.setClipRegion(region, hasClip_ ? Qt::IntersectClip : Qt::ReplaceClip);
  p.fillRect(area, MakeBrush(brush));
  p.setClipping(false);
  if (hasClip_) p.setClipRect(clip_);
  single_.reset();
}

uint32_t DeviceContext::Pixel(int x, int y) const {
  Settle();
  if (!image_->rect().contains(x, y) || (hasClip_ && !clip_.contains(x, y))) return 0xFFFFFFFF;
  return RefFromColor(QColor(image_->pixel(x, y)));
}

void DeviceContext::SetPixel(int x, int y, uint32_t color) {
  if (!Log("SetPixel", {double(x), double(y), double(color)})) return;
  if (vector_) {
    if (!hasClip_ || clip_.contains(x, y)) VectorPainter(false).fillRect(QRectF(x, y, 1, 1), ColorFromRef(color));
    return;
  }
  Settle();
  if (!image_->rect().contains(x, y) || (hasClip_ && !clip_.contains(x, y))) return;
  image_->setPixel(x, y, ColorFromRef(color).rgb());
}

}  // namespace kelvo
