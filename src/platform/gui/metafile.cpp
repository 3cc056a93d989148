// The metafile canvas: every call of its device context becomes EMF records (and WMF records for
// the standard form) built by libUEMF; the pen, brush and font in force are created and selected
// only when they change, two handle slots per kind taking turns.
#include "platform/gui/metafile.h"

#include "platform/charset.h"

#include <QBrush>
#include <QGradient>
#include <QPainter>
#include <QPolygon>

#include <uwmf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace kelvo {

namespace {

// Turns drawing calls into the bytes of an EMF and, for the standard form, of a WMF beside it.
// MetafileCanvas hands its Writer to a DeviceContext as the sink; the drawing then arrives at the
// Writer by name in Call, or through Picture and FillPolygon. Most drawing first goes through
// Sync, which writes only the state that differs from the last one written, and then adds its own
// record through Emit and EmitW. End closes both streams and fills in the totals that are known
// only then, so nothing can be drawn after it.
U_COLORREF Ref(uint32_t c) { return colorref3_set(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// NaN fails the comparison with itself and becomes 0. Halves round away from zero, so 2.5 gives 3
// and -2.5 gives -3.
int32_t Int(double v) {
  if (!(v == v)) return 0;
  return int32_t(std::clamp(std::lround(v), long(std::numeric_limits<int32_t>::min()),
                            long(std::numeric_limits<int32_t>::max())));
}
// WMF coordinates have 16 bits. A value outside them stops at the edge: 40000 becomes 32767, where
// a bare cast would wrap it to -25536 on the other side of the drawing.
int16_t Short(double v) { return int16_t(std::clamp<int32_t>(Int(v), -32768, 32767)); }

U_POINTL PointL(double x, double y) { return point32_set(Int(x), Int(y)); }
U_POINT16 Point16(double x, double y) { return point16_set(Short(x), Short(y)); }
// Boxes go out with left <= right and top <= bottom whatever order the caller gave the corners in:
// readers take a box with its corners swapped for a negative size and drop the figure.
U_RECTL RectL(double l, double t, double r, double b) {
  return rectl_set(PointL(std::min(l, r), std::min(t, b)), PointL(std::max(l, r), std::max(t, b)));
}
U_RECT16 Rect16(double l, double t, double r, double b) {
  return U_RECT16_set(Point16(std::min(l, r), std::min(t, b)), Point16(std::max(l, r), std::max(t, b)));
}

uint32_t PenStyleCode(PenStyle s) {
  switch (s) {
    case PenStyle::Solid: return U_PS_SOLID;
    case PenStyle::Dash: return U_PS_DASH;
    case PenStyle::Dot: return U_PS_DOT;
    case PenStyle::DashDot: return U_PS_DASHDOT;
    case PenStyle::DashDotDot: return U_PS_DASHDOTDOT;
    case PenStyle::Clear: return U_PS_NULL;
  }
  return U_PS_SOLID;
}

// Brush style and hatch of a brush.
std::pair<uint32_t, uint32_t> BrushCode(BrushStyle s) {
  switch (s) {
    case BrushStyle::Solid: return {U_BS_SOLID, 0};
    case BrushStyle::Clear: return {U_BS_NULL, 0};
    case BrushStyle::Horizontal: return {U_BS_HATCHED, U_HS_HORIZONTAL};
    case BrushStyle::Vertical: return {U_BS_HATCHED, U_HS_VERTICAL};
    case BrushStyle::FDiagonal: return {U_BS_HATCHED, U_HS_FDIAGONAL};
    case BrushStyle::BDiagonal: return {U_BS_HATCHED, U_HS_BDIAGONAL};
    case BrushStyle::Cross: return {U_BS_HATCHED, U_HS_CROSS};
    case BrushStyle::DiagCross: return {U_BS_HATCHED, U_HS_DIAGCROSS};
  }
  return {U_BS_SOLID, 0};
}

// Modes other than the two XOR ones are written as a plain copy.
uint32_t Rop2(PenMode m) {
  return m == PenMode::Xor ? U_R2_XORPEN : m == PenMode::NotXor ? U_R2_NOTXORPEN : U_R2_COPYPEN;
}

// The pen's mode is left out on purpose: it goes out as a raster operation that Sync tracks in
// rop2_, so a change of mode alone creates no new pen.
bool SamePen(const GdiPen& a, const GdiPen& b) { return a.style == b.style && a.width == b.width && a.color == b.color; }
bool SameBrush(const GdiBrush& a, const GdiBrush& b) { return a.style == b.style && a.color == b.color; }

// A picture as a bottom-up 32-bit DIB, transparent parts laid on white.
struct Dib {
  U_BITMAPINFO info{};
  QByteArray bits;
  int w = 0, h = 0;
};
Dib MakeDib(const QImage& picture) {
  Dib d;
  QImage flat(picture.size(), QImage::Format_RGB32);
  flat.fill(Qt::white);
  {
    // The painter lives in its own block so that it has finished with the image before the rows
    // are read.
    QPainter p(&flat);
    p.drawImage(0, 0, picture);
  }
  d.w = flat.width(), d.h = flat.height();
  const qsizetype row = qsizetype(d.w) * 4;
  d.bits.resize(row * d.h);
  // A DIB with a positive height starts with its lowest row, so row y lands at h - 1 - y: with
  // three rows, row 0 is copied to the end of the buffer. Rows of 4-byte pixels already meet the
  // DIB's 4-byte alignment and need no padding.
  for (int y = 0; y < d.h; ++y) std::memcpy(d.bits.data() + row * (d.h - 1 - y), flat.constScanLine(y), size_t(row));
  d.info.bmiHeader = bitmapinfoheader_set(d.w, d.h, 1, 32, U_BI_RGB, uint32_t(d.bits.size()), 0, 0, 0, 0);
  return d;
}

// The colour a brush that is not a plain colour stands for where only plain colours can be written.
uint32_t BrushColour(const QBrush& b) {
  QColor c = b.color();
  if (b.gradient() && !b.gradient()->stops().isEmpty()) c = b.gradient()->stops().first().second;
  else if (!b.textureImage().isNull()) c = QColor(b.textureImage().scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixel(0, 0));
  return RefFromColor(c);
}

}  // namespace

// Keeps two record streams, emf_ and wmf_, with separate notes of the objects selected in each,
// because some fills reach the two by different routes. The WMF stream is written only when
// standard_ is set.
class MetafileCanvas::Writer final : public GdiSink {
 public:
  Writer(QSize pixels, double dpiX, double dpiY, bool standard) : size_(pixels), standard_(standard) {
    const int w = std::max(1, pixels.width()), h = std::max(1, pixels.height());
    // A resolution of zero or less falls back to 96, which also keeps the divisions below defined.
    dpiX = dpiX > 0 ? dpiX : 96, dpiY = dpiY > 0 ? dpiY : 96;
    // Bounds are inclusive device pixels, hence w - 1 and h - 1, while the frame is in 0.01 mm. At
    // 96 dpi a width of 96 pixels gives a frame of 96 * 2540 / 96 = 2540, and MetafileSize turns
    // that back into 96 pixels.
    const U_RECTL bounds = rectl_set(point32_set(0, 0), point32_set(w - 1, h - 1));
    const U_RECTL frame = rectl_set(point32_set(0, 0), point32_set(Int(w * 2540.0 / dpiX), Int(h * 2540.0 / dpiY)));
    const U_SIZEL device = sizel_set(w, h);
    const U_SIZEL mm = sizel_set(std::max(1, Int(w * 25.4 / dpiX)), std::max(1, Int(h * 25.4 / dpiY)));
    // The header has to be the first record, since Header() finds it at the start of emf_. Its
    // size, record and handle counts are filled in by End.
    Emit(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, device, mm, 0));
    if (auto* header = Header()) header->szlMicrometers = sizel_set(Int(w * 25400.0 / dpiX), Int(h * 25400.0 / dpiY));
    if (standard_) {
      dpi_ = std::max(1, Int(dpiX));
      EmitW(U_WMRSETWINDOWORG_set(point16_set(0, 0)));
      EmitW(U_WMRSETWINDOWEXT_set(Point16(w, h)));
    }
  }

  // Arguments come by position in `a`. A name not listed here, or one with too few arguments,
  // writes nothing. Each branch that needs a pen, brush or font calls Sync before its own record,
  // because a metafile record draws with whatever was selected before it.
  void Call(const char* name, std::span<const double> a, const QString& text, const DeviceContext& dc) override {
    if (ended_) return;
    const auto is = [name](const char* n) { return std::strcmp(name, n) == 0; };
    if (is("LineTo") && a.size() >= 2) {
      Sync(dc, dc.pen, nullptr, false);
      Emit(U_EMRLINETO_set(PointL(a[0], a[1])));
      if (standard_) EmitW(U_WMRLINETO_set(Point16(a[0], a[1])));
    } else if (is("MoveTo") && a.size() >= 2) {
      MoveTo(a[0], a[1]);
    } else if (is("DrawLine") && a.size() >= 4) {
      Sync(dc, dc.pen, nullptr, false);
      MoveTo(a[0], a[1]);
      Emit(U_EMRLINETO_set(PointL(a[2], a[3])));
      if (standard_) EmitW(U_WMRLINETO_set(Point16(a[2], a[3])));
      // The context's own position does not move with a line between two points.
      MoveTo(dc.PenPos().x(), dc.PenPos().y());
    } else if ((is("Polyline") || is("Polygon")) && a.size() >= 4) {
      // The fifth letter tells the two names apart: 'g' in Polygon, 'l' in Polyline. Only the
      // closed figure is filled, so only it asks for the brush.
      const bool closed = name[4] == 'g';
      Sync(dc, dc.pen, closed ? &dc.brush : nullptr, false);
      Poly(a, closed);
    } else if ((is("Rectangle") || is("Ellipse")) && a.size() >= 4) {
      Sync(dc, dc.pen, &dc.brush, false);
      const U_RECTL box = RectL(a[0], a[1], a[2], a[3]);
      const bool rect = name[0] == 'R';
      Emit(rect ? U_EMRRECTANGLE_set(box) : U_EMRELLIPSE_set(box));
      if (standard_) {
        const U_RECT16 b16 = Rect16(a[0], a[1], a[2], a[3]);
        EmitW(rect ? U_WMRRECTANGLE_set(b16) : U_WMRELLIPSE_set(b16));
      }
    } else if (is("RoundRect") && a.size() >= 6) {
      Sync(dc, dc.pen, &dc.brush, false);
      Emit(U_EMRROUNDRECT_set(RectL(a[0], a[1], a[2], a[3]), sizel_set(Int(a[4]), Int(a[5]))));
      if (standard_) EmitW(U_WMRROUNDRECT_set(Short(a[4]), Short(a[5]), Rect16(a[0], a[1], a[2], a[3])));
    } else if ((is("Arc") || is("Pie") || is("Chord")) && a.size() >= 8) {
      const bool arc = name[0] == 'A', pie = name[0] == 'P';
      Sync(dc, dc.pen, arc ? nullptr : &dc.brush, false);
      const U_RECTL box = RectL(a[0], a[1], a[2], a[3]);
      // The last two points give the directions from the box's centre at which the curve starts
      // and ends; they need not lie on the ellipse.
      const U_POINTL s = PointL(a[4], a[5]), e = PointL(a[6], a[7]);
      Emit(arc ? U_EMRARC_set(box, s, e) : pie ? U_EMRPIE_set(box, s, e) : U_EMRCHORD_set(box, s, e));
      if (standard_) {
        const U_RECT16 b16 = Rect16(a[0], a[1], a[2], a[3]);
        const U_POINT16 s16 = Point16(a[4], a[5]), e16 = Point16(a[6], a[7]);
        EmitW(arc ? U_WMRARC_set(s16, e16, b16) : pie ? U_WMRPIE_set(s16, e16, b16) : U_WMRCHORD_set(s16, e16, b16));
      }
    } else if (is("FillRect") && a.size() >= 4) {
      if (dc.brush.style == BrushStyle::Clear) return;
      GdiPen none;
      none.style = PenStyle::Clear;
      // The last argument forces the copy operation, so that a pen left in an XOR mode does not
      // change how the fill combines with what lies beneath.
      Sync(dc, none, &dc.brush, false, true);
      // Without an outline a rectangle leaves out its last row and column: one more each way.
      Emit(U_EMRRECTANGLE_set(RectL(a[0], a[1], a[2] + 1, a[3] + 1)));
      if (standard_) EmitW(U_WMRRECTANGLE_set(Rect16(a[0], a[1], a[2] + 1, a[3] + 1)));
    } else if (is("TextOut") && a.size() >= 2 && !text.isEmpty()) {
      Text(dc, a[0], a[1], text);
    } else if (is("SetPixel") && a.size() >= 3) {
      // The colour travels in the record itself, so no pen or brush has to be in force.
      Emit(U_EMRSETPIXELV_set(PointL(a[0], a[1]), Ref(uint32_t(a[2]))));
      if (standard_) EmitW(U_WMRSETPIXEL_set(Ref(uint32_t(a[2])), Point16(a[0], a[1])));
    } else if (is("FloodFill") && a.size() >= 4) {
      Sync(dc, dc.pen, &dc.brush, false);
      // With a nonzero flag the fill spreads over the area that has the given colour; with zero it
      // spreads until it meets that colour as a border.
      const uint32_t mode = a[3] != 0 ? U_FLOODFILLSURFACE : U_FLOODFILLBORDER;
      Emit(U_EMREXTFLOODFILL_set(PointL(a[0], a[1]), Ref(uint32_t(a[2])), mode));
      if (standard_) EmitW(U_WMREXTFLOODFILL_set(uint16_t(mode), Ref(uint32_t(a[2])), Point16(a[0], a[1])));
    }
    // Pictures and brush fills come through their own calls below.
  }

  void Picture(const QRect& rect, const QImage& picture, uint32_t rop, const DeviceContext&) override {
    if (ended_ || picture.isNull() || rect.isEmpty()) return;
    Dib d = MakeDib(picture);
    const QRect r = rect.normalized();
    // QRect's right and bottom are the last pixels inside it, which is what inclusive bounds need:
    // left 10 and width 20 give bounds 10 to 29, while the destination size stays 20. The raster
    // operation is part of the record, so Sync is not needed.
    const U_RECTL bounds = RectL(r.left(), r.top(), r.right(), r.bottom());
    Emit(U_EMRSTRETCHDIBITS_set(bounds, point32_set(r.left(), r.top()), point32_set(r.width(), r.height()),
                                point32_set(0, 0), point32_set(d.w, d.h), U_DIB_RGB_COLORS, rop, &d.info,
                                uint32_t(d.bits.size()), d.bits.data()));
    if (standard_)
      EmitW(U_WMRSTRETCHDIB_set(Point16(r.left(), r.top()), Point16(r.width(), r.height()), point16_set(0, 0),
                                Point16(d.w, d.h), U_DIB_RGB_COLORS, rop, &d.info, uint32_t(d.bits.size()),
                                d.bits.data()));
  }

  // A plain colour becomes an ordinary polygon without outline in both streams. Other brushes have
  // no such record here: the EMF gets a rendered picture clipped to the shape, the WMF a polygon
  // in one representative colour. Fewer than three points, or no brush, write nothing.
  void FillPolygon(const std::vector<QPoint>& points, const QBrush& fill, double opacity,
                   const DeviceContext& dc) override {
    if (ended_ || points.size() < 3) return;
    GdiPen none;
    none.style = PenStyle::Clear;
    std::vector<double> a;
    a.reserve(points.size() * 2);
    for (const QPoint& p : points) a.insert(a.end(), {double(p.x()), double(p.y())});
    if (fill.style() == Qt::SolidPattern || fill.style() == Qt::NoBrush) {
      if (fill.style() == Qt::NoBrush) return;
      const GdiBrush b{BrushStyle::Solid, RefFromColor(fill.color())};
      Sync(dc, none, &b, false, true);
      Poly(a, true);
      return;
    }
    // A gradient or pattern: its picture over the polygon's box, cut to the polygon by a clip path
    // (the standard form has no paths and takes the brush's colour).
    const QRect box = QPolygon(QList<QPoint>(points.begin(), points.end())).boundingRect();
    // The limit is 16,777,216 pixels, or 64 MiB for each 32-bit copy of the picture. The product
    // is taken in 64 bits because two int sides can multiply past the range of int.
    if (box.width() * int64_t(box.height()) <= 4096 * int64_t(4096)) {
      QImage picture(box.size(), QImage::Format_ARGB32_Premultiplied);
      picture.fill(Qt::white);
      {
        QPainter p(&picture);
        // Moves the box's corner to the picture's origin: for a box at (100, 50), the point (100,
        // 50) is painted at (0, 0). The polygon keeps its own coordinates, so the brush is laid
        // out relative to them as well.
        p.translate(-box.topLeft());
        p.setPen(Qt::NoPen);
        p.setOpacity(opacity);
        p.setBrush(fill);
        p.drawPolygon(points.data(), int(points.size()));
      }
      Dib d = MakeDib(picture);
      // The clip path would cut every later record too, so the context is saved here and restored
      // after the picture. Nothing between the two selects an object or changes a mode, which is
      // why the state remembered for Sync still holds afterwards.
      Emit(U_EMRSAVEDC_set());
      Emit(U_EMRBEGINPATH_set());
      std::vector<U_POINTL> pts;
      pts.reserve(points.size());
      for (const QPoint& p : points) pts.push_back(point32_set(p.x(), p.y()));
      const U_RECTL bounds = RectL(box.left(), box.top(), box.right(), box.bottom());
      // Between the begin and end of a path the polygon is not drawn; it only becomes the outline
      // that the next record turns into a clip region.
      Emit(U_EMRPOLYGON_set(bounds, uint32_t(pts.size()), pts.data()));
      Emit(U_EMRENDPATH_set());
      Emit(U_EMRSELECTCLIPPATH_set(U_RGN_AND));
      Emit(U_EMRSTRETCHDIBITS_set(bounds, point32_set(box.left(), box.top()), point32_set(box.width(), box.height()),
                                  point32_set(0, 0), point32_set(d.w, d.h), U_DIB_RGB_COLORS, SRCCOPY, &d.info,
                                  uint32_t(d.bits.size()), d.bits.data()));
      Emit(U_EMRRESTOREDC_set(-1));
    }
    if (standard_) {
      const GdiBrush b{BrushStyle::Solid, BrushColour(fill)};
      // Only the WMF takes this pen and brush. SyncW notes them in wPen_ and wBrush_ and leaves
      // pen_ and brush_ alone, since the EMF still has its earlier objects selected.
      SyncW(none, &b);
      PolyW(a, true);
    }
  }

  // Gives the bytes once; a second call returns an empty result. The end record is added before
  // the header is filled in, because the file size and record count include it, and the header
  // must be filled in before emf_ is moved out.
  MetafileBytes End() {
    MetafileBytes out;
    if (ended_) return out;
    ended_ = true;
    EMFTRACK track{};
    Emit(U_EMREOF_set(0, nullptr, &track));
    if (auto* header = Header()) {
      header->nBytes = uint32_t(emf_.size());
      header->nRecords = records_;
      header->nHandles = kEmfHandles;
    }
    out.emf = std::move(emf_);
    if (standard_) {
      EmitW(U_WMREOF_set());
      out.wmf = WmfHeaders() + wmf_;
    }
    return out;
  }

 private:
  // Handle slots: pens 1 and 2, brushes 3 and 4, fonts 5 and 6 (0 is reserved).
  static constexpr uint16_t kEmfHandles = 7;
  enum Kind { kPen, kBrush, kFont };

  // The pointer leads into emf_'s own memory and may dangle after the next Emit, which can move
  // the block, so fetch it anew for each use. Null when no header record was stored.
  U_EMRHEADER* Header() {
    return emf_.size() >= qsizetype(sizeof(U_EMRHEADER)) ? reinterpret_cast<U_EMRHEADER*>(emf_.data()) : nullptr;
  }

  // Appends with the room doubled through reserve whenever it runs out, which grows the block
  // where it lies; the byte array's own growth moves the whole metafile to new memory at each step
  // and made 200,000 small records about ten times slower to write.
  static void Append(QByteArray& to, const char* bytes, qsizetype n) {
    // With capacity 1000, size 900 and a record of 200 bytes, the free 100 are too few and the
    // capacity becomes max(2000, 1100) = 2000. The second value covers a single record larger than
    // the doubled block.
    if (to.capacity() - to.size() < n) to.reserve(std::max(2 * to.capacity(), to.size() + n));
    to.append(bytes, n);
  }

  // Takes ownership of a record that libUEMF allocated with malloc: it is copied, counted and
  // freed, so a caller must not use it again. A null record is skipped and not counted.
  void Emit(char* rec) {
    if (!rec) return;
    const uint32_t size = reinterpret_cast<const U_EMR*>(rec)->nSize;
    Append(emf_, rec, size);
    ++records_;
    std::free(rec);
  }

  void EmitW(char* rec) {
    if (!rec) return;
    const auto* r = reinterpret_cast<const U_METARECORD*>(rec);
    // A WMF record gives its length in 16-bit words, stored as two halves with the low one first:
    // {5, 0} means 5 words, so 10 bytes are copied. The largest length is kept because the WMF
    // header must state it.
    const uint32_t words = uint32_t(r->Size16_4[0]) | (uint32_t(r->Size16_4[1]) << 16);
    Append(wmf_, rec, qsizetype(words) * 2);
    wmfLargest_ = std::max(wmfLargest_, words);
    std::free(rec);
  }

  void MoveTo(double x, double y) {
    Emit(U_EMRMOVETOEX_set(PointL(x, y)));
    if (standard_) EmitW(U_WMRMOVETO_set(Point16(x, y)));
  }

  // A polyline or polygon of the (x, y) pairs in `a`, with the objects already selected.
  void Poly(std::span<const double> a, bool closed) {
    std::vector<U_POINTL> pts;
    pts.reserve(a.size() / 2);
    // The box starts inside out, with the minimum at the largest value and the maximum at the
    // smallest, so the first point sets all four sides. An odd value left at the end of `a` is
    // ignored by the loop.
    int32_t l = std::numeric_limits<int32_t>::max(), t = l, r = std::numeric_limits<int32_t>::min(), b = r;
    for (size_t i = 0; i + 1 < a.size(); i += 2) {
      const U_POINTL p = PointL(a[i], a[i + 1]);
      pts.push_back(p);
      l = std::min(l, p.x), r = std::max(r, p.x), t = std::min(t, p.y), b = std::max(b, p.y);
    }
    const U_RECTL bounds = rectl_set(point32_set(l, t), point32_set(r, b));
    Emit(closed ? U_EMRPOLYGON_set(bounds, uint32_t(pts.size()), pts.data())
                : U_EMRPOLYLINE_set(bounds, uint32_t(pts.size()), pts.data()));
    if (standard_) PolyW(a, closed);
  }

  void PolyW(std::span<const double> a, bool closed) {
    std::vector<U_POINT16> pts;
    pts.reserve(a.size() / 2);
    for (size_t i = 0; i + 1 < a.size(); i += 2) pts.push_back(Point16(a[i], a[i + 1]));
    // A record counts its points in 16 bits: a longer line goes in pieces that share their ends
    // (a polygon that long keeps its first points).
    constexpr size_t kMax = 32000;
    if (closed || pts.size() <= kMax) {
      const uint16_t n = uint16_t(std::min(kMax, pts.size()));
      EmitW(closed ? U_WMRPOLYGON_set(n, pts.data()) : U_WMRPOLYLINE_set(n, pts.data()));
      return;
    }
    // Each piece starts at the last point of the one before, so no segment is lost. For 40000
    // points the first piece holds points 0 to 31999 and the second 8001 points from 31999 on. The
    // loop's condition stops before a piece of a single point.
    for (size_t from = 0; from + 1 < pts.size(); from += kMax - 1)
      EmitW(U_WMRPOLYLINE_set(uint16_t(std::min(kMax, pts.size() - from)), pts.data() + from));
  }

  // Makes the raster operation, the pen, the brush (when given) and the font and text colours
  // (when `text`) of the records that follow those of the context.
  void Sync(const DeviceContext& dc, const GdiPen& pen, const GdiBrush* brush, bool text, bool copy = false) {
    const uint32_t rop = copy ? U_R2_COPYPEN : Rop2(dc.pen.mode);
    // rop2_ starts as the copy operation, the default of a new context, so ordinary drawing writes
    // no record for it.
    if (rop != rop2_) {
      rop2_ = rop;
      Emit(U_EMRSETROP2_set(rop));
      if (standard_) EmitW(U_WMRSETROP2_set(uint16_t(rop)));
    }
    if (!havePen_ || !SamePen(pen, pen_)) {
      havePen_ = true, pen_ = pen;
      const uint32_t ih = Swap(kPen);
      Emit(U_EMRCREATEPEN_set(ih, logpen_set(PenStyleCode(pen.style), point32_set(std::max(0, pen.width), 0), Ref(pen.color))));
      Select(kPen, ih);
    }
    // Without a brush the one selected earlier stays in force, which does no harm to lines and
    // text as they are not filled with it.
    if (brush && (!haveBrush_ || !SameBrush(*brush, brush_))) {
      haveBrush_ = true, brush_ = *brush;
      const uint32_t ih = Swap(kBrush);
      const auto [style, hatch] = BrushCode(brush->style);
      Emit(U_EMRCREATEBRUSHINDIRECT_set(ih, logbrush_set(style, Ref(brush->color), int32_t(hatch))));
      Select(kBrush, ih);
    }
    // Called even when the EMF's objects have not changed, since a gradient fill may have left the
    // WMF with another pen and brush.
    if (standard_) SyncW(pen, brush);
    // A solid brush fills the gaps of broken pens and the cells behind text.
    const bool opaque = dc.brush.style == BrushStyle::Solid;
    // haveBk_ forces the first record, because bkOpaque_ starts as false without anything having
    // been written.
    if (opaque != bkOpaque_ || !haveBk_) {
      haveBk_ = true, bkOpaque_ = opaque;
      Emit(U_EMRSETBKMODE_set(opaque ? U_OPAQUE : U_TRANSPARENT));
      if (standard_) EmitW(U_WMRSETBKMODE_set(opaque ? U_OPAQUE : U_TRANSPARENT));
    }
    // The colour is compared only while the background is opaque; one that changes under a hatched
    // or clear brush is written when a solid brush returns. White is assumed at the start and
    // needs no record.
    if (opaque && dc.brush.color != bkColour_) {
      bkColour_ = dc.brush.color;
      Emit(U_EMRSETBKCOLOR_set(Ref(bkColour_)));
      if (standard_) EmitW(U_WMRSETBKCOLOR_set(Ref(bkColour_)));
    }
    if (text) {
      if (!haveFont_ || !(dc.font == font_)) {
        // GdiFont carries the text colour, but a font object does not. When only the colour
        // differs, the font in use is kept and just the text colour record below is written.
        const bool onlyColour = haveFont_ && FontObjectSame(dc.font, font_);
        haveFont_ = true;
        if (!onlyColour) CreateFont(dc.font);
        font_ = dc.font;
      }
      if (!haveTextColour_ || dc.font.color != textColour_) {
        haveTextColour_ = true, textColour_ = dc.font.color;
        Emit(U_EMRSETTEXTCOLOR_set(Ref(textColour_)));
        if (standard_) EmitW(U_WMRSETTEXTCOLOR_set(Ref(textColour_)));
      }
    }
  }

  // Both fonts are taken by value so that their colours can be blanked here without touching the
  // caller's.
  static bool FontObjectSame(GdiFont a, GdiFont b) {
    a.color = b.color = 0;
    return a == b;
  }

  // The LOGFONT of the context's font: character set 1, clip precision 16, the face as it stands
  // ("@" first for vertical writing), at most 31 characters.
  void CreateFont(const GdiFont& f) {
    uint16_t face[U_LF_FACESIZE] = {};
    // One place fewer than the array holds, so the zero that ends the name stays in the last
    // element.
    const QString name = f.face.left(U_LF_FACESIZE - 1);
    for (int i = 0; i < name.size(); ++i) face[i] = name.at(i).unicode();
    // A weight of 0 leaves the choice to the reader of the file; 400, the normal weight, is
    // written instead.
    const int32_t weight = f.weight == 0 ? 400 : f.weight;
    // The escapement is given twice, as the angle of the line and as the orientation of its
    // characters, so that both turn together.
    const U_LOGFONT lf = logfont_set(f.height, f.width, f.escapement, f.escapement, weight, f.italic ? 1 : 0, 0,
                                     f.strikeOut ? 1 : 0, U_DEFAULT_CHARSET, 0, 16, 0, 0, face);
    uint16_t full[U_LF_FULLFACESIZE] = {}, style[U_LF_FACESIZE] = {};
    const U_LOGFONT_PANOSE elf = logfont_panose_set(lf, full, style, 0, panose_set(0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    const uint32_t ih = Swap(kFont);
    Emit(U_EMREXTCREATEFONTINDIRECTW_set(ih, reinterpret_cast<const char*>(&elf), nullptr));
    Select(kFont, ih);
    if (standard_) {
      QByteArray faceBytes = ToCp932Cut(name, U_LF_FACESIZE - 1);
      faceBytes.append('\0');
      U_FONT* uf = U_FONT_set(Short(f.height), Short(f.width), Short(f.escapement), Short(f.escapement), Short(weight),
                              f.italic ? 1 : 0, 0, f.strikeOut ? 1 : 0, U_DEFAULT_CHARSET, 0, 16, 0, 0, faceBytes.data());
      if (uf) {
        CreateW(kFont, U_WMRCREATEFONTINDIRECT_set(uf));
        // CreateW frees only the record; the font description it was built from is a separate
        // allocation.
        std::free(uf);
      }
    }
  }

  // One text-out record of the text, each character's advance given.
  void Text(const DeviceContext& dc, double x, double y, const QString& text) {
    Sync(dc, dc.pen, nullptr, true);
    std::vector<uint32_t> dx(size_t(text.size()));
    int before = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
      // An advance is the difference between the widths of two successive prefixes, so rounding
      // does not add up along the line: prefix widths 7, 15 and 21 give advances 7, 8 and 6. A
      // prefix narrower than the one before gives 0, as the field is unsigned.
      const int upTo = text.size() == 1 ? dc.TextWidth(text) : dc.TextWidth(text.left(i + 1));
      dx[size_t(i)] = uint32_t(std::max(0, upTo - before));
      before = upTo;
    }
    const QSize extent = dc.TextExtent(text);
    std::vector<uint16_t> utf16(text.utf16(), text.utf16() + text.size());
    // An empty rectangle, since the text is written without the options that would clip to it or
    // fill it.
    const U_RECTL none = rectl_set(point32_set(0, 0), point32_set(-1, -1));
    char* body = emrtext_set(PointL(x, y), uint32_t(text.size()), 2, utf16.data(), 0, none, dx.data());
    if (body) {
      const U_RECTL bounds = RectL(x, y, x + extent.width(), y + extent.height());
      Emit(U_EMREXTTEXTOUTW_set(bounds, U_GM_COMPATIBLE, 1, 1, reinterpret_cast<PU_EMRTEXT>(body)));
      std::free(body);
    }
    if (standard_) {
      const QByteArray bytes = ToCp932(text);
      std::vector<int16_t> dx16;
      for (qsizetype i = 0; i < text.size(); ++i) {
        // One advance per byte: a double-byte character carries its advance on its first byte.
        const int n = int(ToCp932(text.mid(i, 1)).size());
        // A double-byte character with advance 12 followed by a single-byte one with advance 6
        // gives 12, 0, 6.
        for (int k = 0; k < n; ++k) dx16.push_back(k == 0 ? int16_t(std::min<uint32_t>(dx[size_t(i)], 32767)) : 0);
      }
      // The record reads one advance for each byte, so the list must be as long as the whole
      // converted text, even where converting character by character gave another count.
      dx16.resize(size_t(bytes.size()), 0);
      const U_RECT16 rect = Rect16(0, 0, 0, 0);
      EmitW(U_WMREXTTEXTOUT_set(Point16(x, y), int16_t(std::min<qsizetype>(bytes.size(), 32767)), 0, bytes.constData(),
                                dx16.data(), rect));
    }
  }

  // The EMF handle slot of the next object of a kind (the one not in use).
  uint32_t Swap(Kind k) {
    const uint32_t first = 1 + 2 * uint32_t(k);
    return emfSlot_[k] == first ? first + 1 : first;
  }
  // The new object is selected before the old one is deleted, because an object must not be
  // deleted while it is selected. The deletion also frees the slot for the next Swap. Slot 0 means
  // that there is no earlier object.
  void Select(Kind k, uint32_t ih) {
    Emit(U_EMRSELECTOBJECT_set(ih));
    if (emfSlot_[k] != 0) Emit(U_EMRDELETEOBJECT_set(emfSlot_[k]));
    emfSlot_[k] = ih;
  }

  // The WMF's pen and brush, created in the lowest free slot of its object table.
  void SyncW(const GdiPen& pen, const GdiBrush* brush) {
    if (!haveWPen_ || !SamePen(pen, wPen_)) {
      haveWPen_ = true, wPen_ = pen;
      CreateW(kPen, U_WMRCREATEPENINDIRECT_set(
                        U_PEN_set(uint16_t(PenStyleCode(pen.style)), uint16_t(std::clamp(pen.width, 0, 32767)), Ref(pen.color))));
    }
    if (brush && (!haveWBrush_ || !SameBrush(*brush, wBrush_))) {
      haveWBrush_ = true, wBrush_ = *brush;
      const auto [style, hatch] = BrushCode(brush->style);
      CreateW(kBrush, U_WMRCREATEBRUSHINDIRECT_set(U_WLOGBRUSH_set(uint16_t(style), Ref(brush->color), uint16_t(hatch))));
    }
  }

  // WMF create records name no slot: a player puts each object in the lowest free one, and
  // wmfUsed_ mirrors that. Pen 0 and brush 1 make a second pen take 2, after which 0 is freed and
  // the next brush lands there. Every object must therefore be created through here, or the later
  // select and delete records point at the wrong one.
  void CreateW(Kind k, char* rec) {
    if (!rec) return;
    size_t slot = 0;
    while (slot < wmfUsed_.size() && wmfUsed_[slot]) ++slot;
    if (slot == wmfUsed_.size()) wmfUsed_.push_back(false);
    wmfUsed_[slot] = true;
    EmitW(rec);
    EmitW(U_WMRSELECTOBJECT_set(uint16_t(slot)));
    if (wmfSlot_[k] >= 0) {
      EmitW(U_WMRDELETEOBJECT_set(uint16_t(wmfSlot_[k])));
      wmfUsed_[size_t(wmfSlot_[k])] = false;
    }
    wmfSlot_[k] = int(slot);
  }

  // The placeable header (extent and units per inch) and the header of the WMF records.
  QByteArray WmfHeaders() const {
    QByteArray out;
    const auto u16 = [&out](uint32_t v) {
      out.append(char(v & 0xFF));
      out.append(char((v >> 8) & 0xFF));
    };
    const auto u32 = [&](uint32_t v) {
      u16(v & 0xFFFF);
      u16(v >> 16);
    };
    u32(0x9AC6CDD7u);
    u16(0);
    // The box starts at the origin, and its extent is divided by the units per inch to get the
    // size: 192 units at 192 per inch make one inch, which MetafileSize reports as 96 pixels.
    u16(0), u16(0), u16(uint16_t(Short(size_.width()))), u16(uint16_t(Short(size_.height())));
    u16(uint16_t(std::min(dpi_, 65535)));
    u32(0);
    uint16_t sum = 0;
    // The checksum is the XOR of the ten 16-bit words written so far, so it must come after them
    // and before the WMF header proper.
    for (int i = 0; i < 20; i += 2) sum ^= uint16_t(uint8_t(out[i]) | (uint8_t(out[i + 1]) << 8));
    u16(sum);
    // The length counts the 9 words of this header and all records, but not the 22 bytes of the
    // placeable header in front. End adds the closing record first, so that it is included.
    const uint32_t words = 9 + uint32_t(wmf_.size() / 2);
    u16(1), u16(9), u16(0x0300);
    u32(words);
    // The size of the object table is the highest number of slots ever needed. With three kinds,
    // and old and new overlapping during a change, it does not exceed 4.
    u16(uint16_t(wmfUsed_.size()));
    u32(wmfLargest_);
    u16(0);
    return out;
  }

  QSize size_;
  bool standard_;
  bool ended_ = false;
  QByteArray emf_, wmf_;
  uint32_t records_ = 0;
  uint32_t wmfLargest_ = 0;
  int dpi_ = 96;
  uint32_t rop2_ = U_R2_COPYPEN;
  bool havePen_ = false, haveBrush_ = false, haveFont_ = false, haveTextColour_ = false, haveBk_ = false;
  bool bkOpaque_ = false;
  uint32_t bkColour_ = 0xFFFFFF;  // the background colour of a new context
  uint32_t textColour_ = 0;
  GdiPen pen_;
  GdiBrush brush_;
  GdiFont font_;
  uint32_t emfSlot_[3] = {0, 0, 0};
  bool haveWPen_ = false, haveWBrush_ = false;
  GdiPen wPen_;
  GdiBrush wBrush_;
  // -1 stands for no object, since 0 is a real slot in a WMF, unlike in the EMF table above.
  int wmfSlot_[3] = {-1, -1, -1};
  std::vector<bool> wmfUsed_;
};

// The context receives a bare pointer to the writer, so the writer must exist first. Members are
// built in the order of their declaration in the class, which has to keep writer_ ahead of dc_.
MetafileCanvas::MetafileCanvas(QSize pixels, double dpiX, double dpiY, bool standard)
    : writer_(std::make_unique<Writer>(pixels, dpiX, dpiY, standard)),
      dc_(std::make_unique<DeviceContext>(writer_.get(), pixels)) {}

// Defined here, where Writer is a complete type, because the unique_ptr needs that to delete it.
MetafileCanvas::~MetafileCanvas() = default;

MetafileBytes MetafileCanvas::End() { return writer_->End(); }

}  // namespace kelvo
