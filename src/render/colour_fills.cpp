// The colour fills: one painter per area and the pass over the boundary list on the screen, on
// the page and in metafiles.
#include "render/colour_fills.h"

#include "platform/gui/images.h"
#include "geometry/point_angle.h"
#include "render/line_types.h"
#include "render/view_extent.h"

#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace kelvo {

namespace {

// An area this small in device pixels paints nothing (but for solid fills on the smooth context).
constexpr int kSmallestArea = 8;
// The screen painter's coordinates: an area whose extent reaches this far is not painted.
constexpr int64_t kScreenLimit = 32768;
constexpr uint8_t kTranslucent = 0xAF;
constexpr uint32_t kRed = 0x0000FF;

// The 53 hatch styles, in the order of the hatch-style enumeration, as 8 rows of 8 pixels, the
// top row first and the leftmost pixel in the high bit.
using Cell = std::array<uint8_t, 8>;
constexpr Cell Inverse(const Cell& c) {
  Cell r{};
  for (size_t i = 0; i < 8; ++i) r[i] = static_cast<uint8_t>(~c[i]);
  return r;
}
constexpr Cell k10{0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00};
constexpr Cell k20{0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00};
constexpr Cell k25{0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22};
constexpr Cell k30{0xA8, 0x22, 0x8A, 0x22, 0xA8, 0x22, 0x8A, 0x22};
constexpr Cell k40{0xAA, 0x54, 0xAA, 0x45, 0xAA, 0x54, 0xAA, 0x45};
constexpr std::array<Cell, 53> kHatchCells{{
    {0xFF, 0, 0, 0, 0, 0, 0, 0},                          // horizontal
    {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},     // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},     // forward diagonal
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},     // backward diagonal
    {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},     // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},     // diagonal cross
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00},     // 5 per cent
    k10, k20, k25, k30, k40,                              // 10, 20, 25, 30, 40 per cent
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},     // 50 per cent
    Inverse(k40), Inverse(k30), Inverse(k25), Inverse(k20), Inverse(k10),  // 60, 70, 75, 80, 90
    {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11},     // light downward diagonal
    {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88},     // light upward diagonal
    {0xCC, 0x66, 0x33, 0x99, 0xCC, 0x66, 0x33, 0x99},     // dark downward diagonal
    {0x33, 0x66, 0xCC, 0x99, 0x33, 0x66, 0xCC, 0x99},     // dark upward diagonal
    {0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83, 0xC1},     // wide downward diagonal
    {0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1, 0x83},     // wide upward diagonal
    {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88},     // light vertical
    {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},     // light horizontal
    {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA},     // narrow vertical
    {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00},     // narrow horizontal
    {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC},     // dark vertical
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},     // dark horizontal
    {0x00, 0x00, 0x88, 0x44, 0x22, 0x11, 0x00, 0x00},     // dashed downward diagonal
    {0x00, 0x00, 0x11, 0x22, 0x44, 0x88, 0x00, 0x00},     // dashed upward diagonal
    {0xF0, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x00, 0x00},     // dashed horizontal
    {0x80, 0x80, 0x80, 0x80, 0x08, 0x08, 0x08, 0x08},     // dashed vertical
    {0x80, 0x08, 0x40, 0x02, 0x10, 0x01, 0x20, 0x04},     // small confetti
    {0xB1, 0x30, 0x03, 0x1B, 0xD8, 0xC0, 0x0C, 0x8D},     // large confetti
    {0x81, 0x42, 0x24, 0x18, 0x81, 0x42, 0x24, 0x18},     // zigzag
    {0x00, 0x18, 0xA4, 0x03, 0x00, 0x18, 0xA4, 0x03},     // wave
    {0x01, 0x02, 0x04, 0x08, 0x18, 0x24, 0x42, 0x81},     // diagonal brick
    {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08},     // horizontal brick
    {0x88, 0x54, 0x22, 0x45, 0x88, 0x14, 0x22, 0x51},     // weave
    {0xAA, 0x55, 0xAA, 0x55, 0xF0, 0xF0, 0xF0, 0xF0},     // plaid
    {0x00, 0x10, 0x08, 0x10, 0x00, 0x01, 0x80, 0x01},     // divot
    {0xAA, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00},     // dotted grid
    {0x80, 0x00, 0x22, 0x00, 0x08, 0x00, 0x22, 0x00},     // dotted diamond
    {0x03, 0x84, 0x48, 0x30, 0x0C, 0x02, 0x01, 0x01},     // shingle
    {0xFF, 0x66, 0xFF, 0x99, 0xFF, 0x66, 0xFF, 0x99},     // trellis
    {0x77, 0x89, 0x8F, 0x8F, 0x77, 0x98, 0xF8, 0xF8},     // sphere
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},     // small grid
    {0x99, 0x66, 0x66, 0x99, 0x99, 0x66, 0x66, 0x99},     // small checker board
    {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F},     // large checker board
    {0x82, 0x44, 0x28, 0x10, 0x28, 0x44, 0x82, 0x01},     // outlined diamond
    {0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10, 0x00},     // solid diamond
}};

// The reader's kind of a texture file by its extension; none for metafiles and unknown names.
std::optional<PictureKind> TextureKind(const QString& path) {
  const QString ext = QFileInfo(path).suffix().toLower();
  if (ext == u"bmp") return PictureKind::Bitmap;
  if (ext == u"jpg" || ext == u"jpeg") return PictureKind::Jpeg;
  if (ext == u"png") return PictureKind::Png;
  if (ext == u"gif") return PictureKind::Gif;
  if (ext == u"tif" || ext == u"tiff") return PictureKind::Tiff;
  return std::nullopt;
}

bool TooSmall(int x1, int y1, int x2, int y2) {
  return std::abs(int64_t(x1) - x2) <= kSmallestArea || std::abs(int64_t(y1) - y2) <= kSmallestArea;
}

// A gradient of the direction table over the extent: the brush (null when the direction paints
// nothing) and whether it is translucent. Both painters take the same line and stops; the plain
// painter makes the translucent ones with alpha 0xAF, the smooth one with opacity 0.5.
struct Gradient {
  QBrush brush;
  bool translucent = false;
};
std::optional<Gradient> MakeGradient(uint8_t direction, int x1, int y1, int x2, int y2, uint32_t c1, uint32_t c2,
                                     bool smooth) {
  const QPointF topLeft(x1, y2), bottomLeft(x1, y1), bottomRight(x2, y1), topRight(x2, y2);
  QPointF from, to;
  bool bell = false, flat = false;
  const bool translucent = direction >= 8 && direction <= 11;
  switch (direction) {
    case 0: case 2: case 9: from = topLeft, to = bottomLeft; break;
    case 1: case 3: case 10: from = bottomLeft, to = bottomRight; break;
    case 4: case 6: case 11: from = topLeft, to = bottomRight; break;
    // The backward diagonal with its colours exchanged: the start colour at the bottom left.
    case 5: case 7: from = bottomLeft, to = topRight; break;
    case 8: from = topLeft, to = bottomRight, flat = true; break;
    default: return std::nullopt;
  }
  bell = direction == 2 || direction == 3 || direction == 6 || direction == 7;
  const uint8_t alpha = translucent && !smooth ? kTranslucent : 0xFF;
  const QColor start = FillColour(c1, alpha), end = FillColour(flat ? c1 : c2, alpha);
  QLinearGradient g(from, to);
  g.setColorAt(0, start);
  if (bell) {
    g.setColorAt(0.5, end);
    g.setColorAt(1, start);
  } else {
    g.setColorAt(1, end);
  }
  return Gradient{QBrush(g), translucent};
}

void PaintGradient(DeviceContext& dc, const std::vector<QPoint>& points, int x1, int y1, int x2, int y2,
                   uint32_t c1, uint32_t c2, uint8_t direction, bool smooth) {
  const std::optional<Gradient> g = MakeGradient(direction, x1, y1, x2, y2, c1, c2, smooth);
  if (g) dc.FillPolygonBrush(points, g->brush, smooth && g->translucent ? 0.5 : 1.0);
}

// Kind 3: the picture tiled from the device origin; wraps 1, 2 and 3 mirror the neighbouring
// tiles horizontally, vertically or both, which one tile of twice the size repeats.
void PaintTexture(DeviceContext& dc, const std::vector<QPoint>& points, uint8_t wrap, const QString& file,
                  FillTextures* textures) {
  if (!textures || file.isEmpty()) return;
  const QImage& tile = textures->Tile(file, wrap);
  if (tile.isNull()) return;
  dc.FillPolygonBrush(points, QBrush(tile));
}

// Kinds 4..57: hatch style kind - 4 in the fore (start) and back (end) colours of the variant.
void PaintHatch(DeviceContext& dc, const std::vector<QPoint>& points, uint32_t c1, uint32_t c2, uint8_t kind,
                uint8_t variant) {
  const bool foreClear = variant == 1 || variant == 2, backClear = variant == 1 || variant == 3;
  const QImage cell = HatchCell(kind - 4, FillColour(c1, foreClear ? kTranslucent : 0xFF),
                                FillColour(c2, backClear ? kTranslucent : 0xFF));
  if (!cell.isNull()) dc.FillPolygonBrush(points, QBrush(cell));
}

// Textures and hatches, shared by the two plain painters (the wrap already settled).
void PaintPicturesAndHatches(DeviceContext& dc, const std::vector<QPoint>& points, uint32_t c1, uint32_t c2,
                             uint8_t kind, uint8_t direction, const QString& file, FillTextures* textures) {
  if (kind == 3) PaintTexture(dc, points, direction, file, textures);
  else if (kind >= 4 && kind <= 57) PaintHatch(dc, points, c1, c2, kind, direction);
}

// ---- The pass ---------------------------------------------------------------------------------

enum class Painter : uint8_t { Full, PicturesAndHatches, SolidAndGradients };

// The paint settings of one layer of a group.
struct LayerPaint {
  uint32_t c1 = 0, c2 = 0;
  uint8_t kind = 0, direction = 0;
  const QString* file = nullptr;
};
LayerPaint PaintOf(const Rbetanuri& b, uint8_t lay) {
  switch (lay) {
    case 13: return {b.leiya_d, b.leiya_d2, b.beta_gura_d, b.Houkou_d, &b.Filepath_d};
    case 14: return {b.leiya_e, b.leiya_e2, b.beta_gura_e, b.Houkou_e, &b.filepath_e};
    default: return {b.leiya_f, b.leiya_f2, b.beta_gura_f, b.Houkou_f, &b.filepath_f};
  }
}

// Whether some group has a paint layer of a kind the predicate accepts.
template <class Pred>
bool AnyLayerKind(const Drawing& d, Pred pred) {
  for (const Rbetanuri& b : d.Betanuri)
    if (pred(b.beta_gura_d) || pred(b.beta_gura_e) || pred(b.beta_gura_f)) return true;
  return false;
}

void PaintArea(Painter painter, DeviceContext& dc, const std::vector<QPoint>& points, int x1, int y1, int x2,
               int y2, const LayerPaint& p, FillTextures* textures) {
  switch (painter) {
    case Painter::Full:
      iro_FillPolygon(dc, points, x1, y1, x2, y2, p.c1, p.c2, p.kind, p.direction, *p.file, textures);
      break;
    case Painter::PicturesAndHatches:
      iro_FillPolygonGdi(dc, points, x1, y1, x2, y2, p.c1, p.c2, p.kind, p.direction, *p.file, textures);
      break;
    case Painter::SolidAndGradients:
      iro_FillPolygonD2D(dc, points, x1, y1, x2, y2, p.c1, p.c2, p.kind, p.direction, *p.file, textures);
      break;
  }
}

// A solid area whose outline is a box along the axes (four corners, the first perhaps repeated
// at the end) filled straight into the pixels of a plain context: the pixels whose centres lie
// inside, as the painter fills the polygon, in copy, exclusive-or or not-exclusive-or mode. False
// (nothing done) for any other outline or context: a context that records its calls, paints
// smooth edges or has a transform paints the polygon itself.
bool FillAxisBox(DeviceContext& dc, const std::vector<QPoint>& p, uint32_t colour) {
  size_t n = p.size();
  if (n == 5 && p[4] == p[0]) n = 4;
  if (n != 4 || dc.Recording() || dc.antialiased || !dc.Transform().isIdentity()) return false;
  const bool along = (p[0].y() == p[1].y() && p[1].x() == p[2].x() && p[2].y() == p[3].y() && p[3].x() == p[0].x()) ||
                     (p[0].x() == p[1].x() && p[1].y() == p[2].y() && p[2].x() == p[3].x() && p[3].y() == p[0].y());
  if (!along) return false;
  QImage* image = dc.Image();
  if (!image || image->format() != QImage::Format_RGB32) return false;
  const int x0 = std::min(p[0].x(), p[2].x()), x1 = std::max(p[0].x(), p[2].x());
  const int y0 = std::min(p[0].y(), p[2].y()), y1 = std::max(p[0].y(), p[2].y());
  QRect area = image->rect();
  if (dc.HasClip()) area &= dc.ClipRect();
  // Pixels x0 .. x1 - 1 and y0 .. y1 - 1, within the drawable area.
  const int left = std::max(x0, area.left()), right = std::min(int64_t(x1) - 1, int64_t(area.right()));
  const int top = std::max(y0, area.top()), bottom = std::min(int64_t(y1) - 1, int64_t(area.bottom()));
  const uint32_t rgb = ColorFromRef(colour).rgb() & 0x00FFFFFFu;
  const PenMode mode = dc.pen.mode;
  if (left > right || top > bottom) return true;  // wholly outside the drawable area
  uint32_t* const bits = reinterpret_cast<uint32_t*>(image->bits());
  const qsizetype step = image->bytesPerLine() / 4;
  for (int y = top; y <= bottom; ++y) {
    uint32_t* const row = bits + y * step;
    if (mode == PenMode::Copy) {
      std::fill(row + left, row + right + 1, 0xFF000000u | rgb);
    } else if (mode == PenMode::Xor) {
      for (int x = left; x <= right; ++x) row[x] = 0xFF000000u | ((row[x] ^ rgb) & 0x00FFFFFFu);
    } else {
      for (int x = left; x <= right; ++x) row[x] = 0xFF000000u | (~(row[x] ^ rgb) & 0x00FFFFFFu);
    }
  }
  return true;
}

// The one pass of the three entry points. `computeView` false reuses the store's view list.
void FillPass(RenderContext& rc, const FillSource& src, uint8_t pass, Painter painter, bool computeView) {
  Drawing& drawing = *src.drawing;
  Tdrawinp& store = drawing.store;
  DeviceContext& dc = rc.dc;
  const ViewTransform& view = rc.view;
  const bool smooth = painter == Painter::SolidAndGradients;
  if (pass == 1 && !src.frame) return;
  if (src.textures) src.textures->NewPass();
  if (pass == 0 && computeView &&
      !store.ironurihan_kei(view.left_x, view.left_y, view.Right_x, view.Right_y, view.Fbairitu))
    return;
  if (pass == 0 && store.Fironuriview.empty()) return;
  const PrintMapping* frame = src.frame;
  const double angle = frame ? WrapAngle360Once(frame->pri_kakudo) : 0;
  std::optional<TZukeiHaninaiobj> range;
  if (pass == 1) range.emplace(frame->Pleft_x, frame->Pleft_y, frame->PRight_x, frame->PRight_y, 0, 0, angle);
  else range.emplace(view.left_x, view.left_y, view.Right_x, view.Right_y, view.width, view.height, 0);

  const auto device = [&](double x, double y) {
    return pass == 1 ? frame->WorldToPrintPixel(x, y) : QPoint(view.WorldToPixelX(x), view.WorldToPixelY(y));
  };
  std::vector<QPoint> points;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool first = true;
  const auto nextBoundary = [&] {
    dc.pen.mode = PenMode::Copy;
    points.clear();
    range->cls();
    first = true;
  };
  LayerPaint paint;
  const auto paintArea = [&](const std::vector<QPoint>& area, int x1, int y1, int x2, int y2) {
    // A solid box along the axes, as iro_FillPolygon and iro_FillPolygonD2D paint it, without the
    // painter's cost per figure.
    if (paint.kind == 0 && painter != Painter::PicturesAndHatches &&
        !(painter == Painter::Full && TooSmall(x1, y1, x2, y2)) && FillAxisBox(dc, area, paint.c1)) {
      dc.brush.style = BrushStyle::Solid;
      dc.brush.color = paint.c1;
      return;
    }
    PaintArea(painter, dc, area, x1, y1, x2, y2, paint, src.textures);
  };
  const size_t count = pass == 0 ? store.Fironuriview.size() : store.Fironuri.size();
  for (size_t k = 0; k < count; ++k) {
    size_t index = k;
    if (pass == 0) {
      const int32_t v = store.Fironuriview[k];
      if (v < 0 || size_t(v) >= store.Fironuri.size()) continue;
      index = size_t(v);
    }
    const Rironuri& e = store.Fironuri[index];
    double x = e.x, y = e.y;
    if (pass == 1 && std::fabs(frame->pri_kakudo) > 0) frame->TurnIntoFrame(e.x, e.y, x, y);
    if (e.no < 0) continue;
    points.push_back(device(x, y));
    range->Add(x, y);
    if (first) {
      minX = maxX = x, minY = maxY = y;
      first = false;
    } else {
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    if (e.no == 0) continue;

    // A complete boundary. One from outside the paint layers of the 16 groups (a damaged list)
    // and one of a group that paints nothing are passed over whole.
    dc.brush.style = BrushStyle::Solid;
    if (e.glp >= kGroups || e.lay < 13 || e.lay > 15) {
      nextBoundary();
      continue;
    }
    const Rbetanuri& group = drawing.Betanuri[e.glp];
    if (group.ironuriTyp > 1) {
      nextBoundary();
      continue;
    }
    if (!smooth) dc.pen.mode = group.ironuriTyp == 0 ? (pass == 1 ? PenMode::NotXor : PenMode::Xor) : PenMode::Copy;
    paint = PaintOf(group, e.lay);
    if (pass != 1) {
      paint.c1 = rc.XorColor(paint.c1);
      paint.c2 = rc.XorColor(paint.c2);
    }
    dc.pen.style = PenStyle::Clear;
    const auto toFrame = [&] {
      if (pass == 1) {
        const WorldBox f = frame->FrameBox();
        minX = f.left_x, minY = f.left_y, maxX = f.Right_x, maxY = f.Right_y;
      } else if (frame) {
        minX = std::min(frame->Pleft_x, frame->PRight_x), maxX = std::max(frame->Pleft_x, frame->PRight_x);
        minY = std::min(frame->Pleft_y, frame->PRight_y), maxY = std::max(frame->Pleft_y, frame->PRight_y);
      }
    };
    if (pass == 1 && paint.kind == 2) toFrame();
    range->KeiSan(minX, minY, maxX, maxY);
    if (pass == 2 && paint.kind == 2) toFrame();
    const int answer = range->BetuSakuga;
    if (pass != 1 && answer == 1) {
      paintArea(range->ZukeiPoints, 0, view.height, view.width, 0);
    } else if (answer == 0 || (pass == 1 && answer == 1)) {
      const QPoint low = device(minX, minY), high = device(maxX, maxY);
      int x1 = low.x(), y1 = low.y(), x2 = high.x(), y2 = high.y();
      bool paintIt = true;
      if (pass == 0) {
        // Beyond these the screen painter's fixed-point coordinates overflow, on either side.
        const int64_t w = std::abs(int64_t(x1) - x2), h = std::abs(int64_t(y1) - y2);
        const auto far = [](int v) { return std::abs(int64_t(v)) >= kScreenLimit; };
        if (w + h >= kScreenLimit || far(x1) || far(y1) || far(x2) || far(y2)) {
          paintIt = false;
          if (src.ShowCanvasMessage) src.ShowCanvasMessage(QString::fromUtf16(kFillZoomTooLarge), false);
        } else if (paint.kind == 2) {
          x1 = view.WorldToPixelX(0), y1 = view.WorldToPixelY(0);
          x2 = view.WorldToPixelX(rc.settings.PaperWidth), y2 = view.WorldToPixelY(rc.settings.PaperHeight);
        }
      }
      if (paintIt) paintArea(points, x1, y1, x2, y2);
    }
    nextBoundary();
  }
  dc.pen.mode = PenMode::Copy;
  dc.brush.color = rc.settings.Color;
  dc.pen.style = PenStyle::Clear;
  dc.brush.style = BrushStyle::Clear;
}

void OutlinePass(RenderContext& rc, const Drawing& drawing) {
  if (!rc.settings.Firo_Check && !rc.settings.FGra_on) return;
  const TRironuri& list = drawing.store.Fironuri;
  const RRead_Check& states = drawing.store.FRead_Check;
  DeviceContext& dc = rc.dc;
  for (size_t i = 1; i < list.size(); ++i) {
    const Rironuri& a = list[i - 1];
    const Rironuri& b = list[i];
    if (a.glp >= kGroups || a.lay >= kLayers || states[size_t(a.glp) * kLayers + a.lay] != 2) continue;
    if (a.no != 0 || b.no < 0) continue;
    dc.pen = GdiPen{PenStyle::Solid, PenMode::Copy, 3, kRed};
    SenTos(rc, a.x, a.y, b.x, b.y, 1);
    if (b.no > 0) dc.pen.width = 1;
  }
}

}  // namespace

// ---- Textures and colours ---------------------------------------------------------------------

const QImage& FillTextures::Texture(const QString& path) {
  if (path.isEmpty()) return none_;
  auto known = entries_.find(path);
  if (known != entries_.end() && known->checked) return known->image;
  const QFileInfo info(path);
  const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
  const qint64 size = info.exists() ? info.size() : -1;
  if (known != entries_.end() && known->modified == modified && known->size == size) {
    known->checked = true;
    return known->image;
  }
  Entry e{modified, size, QImage(), true, {}};
  if (const std::optional<PictureKind> kind = TextureKind(path); kind && info.isFile()) {
    ++decodes_;
    const PictureLoad load = LoadPicture(path, *kind, false);
    if (load.picture && load.picture->image) e.image = *load.picture->image;
  }
  return entries_.insert(path, e).value().image;
}

const QImage& FillTextures::Tile(const QString& path, uint8_t wrap) {
  const QImage& picture = Texture(path);
  if (picture.isNull() || wrap < 1 || wrap > 3) return picture;
  QImage& tile = entries_.find(path)->wrapped[wrap - 1];
  if (!tile.isNull()) return tile;
  const int w = picture.width(), h = picture.height();
  const bool across = wrap != 2, down = wrap != 1;
  tile = QImage(across ? 2 * w : w, down ? 2 * h : h, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&tile);
  p.drawImage(0, 0, picture);
  if (across) p.drawImage(w, 0, picture.mirrored(true, false));
  if (down) p.drawImage(0, h, picture.mirrored(false, true));
  if (across && down) p.drawImage(w, h, picture.mirrored(true, true));
  return tile;
}

QColor FillColour(uint32_t tcolor, uint8_t alpha) {
  return QColor(int(tcolor & 0xFF), int((tcolor >> 8) & 0xFF), int((tcolor >> 16) & 0xFF), alpha);
}

QImage HatchCell(int style, const QColor& fore, const QColor& back) {
  if (style < 0 || style >= int(kHatchCells.size())) return QImage();
  QImage cell(8, 8, QImage::Format_ARGB32);
  const QRgb f = fore.rgba(), b = back.rgba();
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) cell.setPixel(x, y, (kHatchCells[size_t(style)][size_t(y)] >> (7 - x)) & 1 ? f : b);
  return cell;
}

// ---- One area ---------------------------------------------------------------------------------

void iro_FillPolygon(DeviceContext& dc, const std::vector<QPoint>& points, int x1, int y1, int x2, int y2,
                     uint32_t c1, uint32_t c2, uint8_t kind, uint8_t direction, const QString& file,
                     FillTextures* textures) {
  if (TooSmall(x1, y1, x2, y2)) return;
  if (kind == 0) {
    dc.brush.style = BrushStyle::Solid;
    dc.brush.color = c1;
    dc.Polygon(points);
  } else if (kind >= 3 && kind <= 57) {
    PaintPicturesAndHatches(dc, points, c1, c2, kind, direction, file, textures);
  } else {
    PaintGradient(dc, points, x1, y1, x2, y2, c1, c2, direction, false);
  }
}

void iro_FillPolygonGdi(DeviceContext& dc, const std::vector<QPoint>& points, int x1, int y1, int x2, int y2,
                        uint32_t c1, uint32_t c2, uint8_t kind, uint8_t direction, const QString& file,
                        FillTextures* textures) {
  if (TooSmall(x1, y1, x2, y2) || kind < 3 || kind > 57) return;
  const uint8_t wrap = kind == 3 && direction > 3 ? 1 : direction;
  PaintPicturesAndHatches(dc, points, c1, c2, kind, wrap, file, textures);
}

void iro_FillPolygonD2D(DeviceContext& dc, const std::vector<QPoint>& points, int x1, int y1, int x2, int y2,
                        uint32_t c1, uint32_t c2, uint8_t kind, uint8_t direction, const QString&, FillTextures*) {
  if (kind == 0) {
    dc.brush.style = BrushStyle::Solid;
    dc.brush.color = c1;
    dc.Polygon(points);
    return;
  }
  if ((kind >= 3 && kind <= 57) || TooSmall(x1, y1, x2, y2)) return;
  PaintGradient(dc, points, x1, y1, x2, y2, c1, c2, direction, true);
}

// ---- The passes -------------------------------------------------------------------------------

void iro_PrintDraw(RenderContext& rc, const FillSource& src, uint8_t pass) {
  if (!src.drawing || src.drawing->store.Fironuri.empty()) return;
  if (rc.settings.Firo_Check && pass == 0) return iro_OutlineDraw(rc, *src.drawing);
  FillPass(rc, src, pass, Painter::Full, true);
}

void PrintPageFills(DeviceContext& dc, const FillSource& src, const DrawSettings& settings) {
  if (!src.drawing) return;
  const ViewTransform noView;
  RenderContext rc(noView, settings, src.drawing->pens, dc);
  iro_PrintDraw(rc, src, 1);
}

bool iro_ScreenDraw(RenderContext& rc, const FillSource& src, uint8_t pass, bool count_groups) {
  if (!src.drawing || src.drawing->store.Fironuri.empty()) return false;
  if (rc.settings.Firo_Check) {
    iro_OutlineDraw(rc, *src.drawing);
    return false;
  }
  if (count_groups && !AnyLayerKind(*src.drawing, [](uint8_t k) { return k >= 3; })) return false;
  FillPass(rc, src, pass, Painter::PicturesAndHatches, true);
  return true;
}

void iro_D2DDraw(RenderContext& rc, const FillSource& src, uint8_t pass, bool view_ready) {
  if (!src.drawing || src.drawing->store.Fironuri.empty()) return;
  if (rc.settings.Firo_Check) return iro_OutlineD2DDraw(rc, *src.drawing);
  if (!AnyLayerKind(*src.drawing, [](uint8_t k) { return k <= 2; })) return;
  FillPass(rc, src, pass, Painter::SolidAndGradients, !view_ready);
}

void iro_OutlineDraw(RenderContext& rc, const Drawing& drawing) { OutlinePass(rc, drawing); }

void iro_OutlineD2DDraw(RenderContext& rc, const Drawing& drawing) {
  if (rc.settings.FDi2D_han) OutlinePass(rc, drawing);
}

}  // namespace kelvo
