// The attached pictures on a device context: the slots that take part, frame visibility, the pick,
// screen and metafile drawing with the view mapping, and printing with the page's limits.
#include "render/pictures.h"

#include "geometry/point_angle.h"
#include "geometry/segment_range.h"
#include "platform/gui/metafile_drawing.h"
#include "render/shapes.h"
#include "render/view_extent.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

// SlotPicture has a case for each of these kinds. A kind accepted here without a case there would
// get the empty handle, and PaintPicture would draw nothing for it.
bool DrawnKind(uint8_t imageNo) { return (imageNo >= 1 && imageNo <= 6) || imageNo == 20; }

// The two corners may come in either order, and a point exactly on an edge counts as inside.
bool Inside(double x, double y, double lx, double ly, double rx, double ry) {
  return std::min(lx, rx) <= x && x <= std::max(lx, rx) && std::min(ly, ry) <= y && y <= std::max(ly, ry);
}

// The range object's answer for the frame's outline against an area: outside or not.
bool FrameOutside(TZukeiHaninaiobj& range, double x1, double y1, double x2, double y2) {
  // The first corner is added again at the end so that the outline is closed. KeiSan then gets the
  // bounds sorted, whichever way round the frame was stored.
  for (const Tpointdbl& p : {Tpointdbl{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}}) range.Add(p.x, p.y);
  range.KeiSan(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
  return range.BetuSakuga != 0 && range.BetuSakuga != 1;
}

// A bitmap drawn with white transparent, from the renderings when there are some.
void DrawTransparent(DeviceContext& dc, const QRect& rect, const PictureHandle& pic, const PictureOptions& options) {
  if (options.renderings) {
    dc.StretchDraw(rect, options.renderings->Transparent(pic));
    return;
  }
  // Without a shared store the conversion is repeated on each call. `once` has to outlive the
  // StretchDraw, because Transparent returns a reference into it.
  PictureRenderings once;
  dc.StretchDraw(rect, once.Transparent(pic));
}

// A metafile into the device rectangle, only the part the device shows being rendered.
void DrawMetafile(DeviceContext& dc, const QRect& rect, const PictureHandle& pic, const PictureOptions& options) {
  // The rendering is bounded by the device and its clip, not by the zoom: a target 5000 pixels
  // wide on an 800 pixel wide device renders at most 800 columns. The full target still goes to
  // Metafile, which needs it for the scale.
  QRect visible = rect.normalized() & QRect(QPoint(0, 0), dc.ImageSize());
  if (dc.HasClip()) visible &= dc.ClipRect();
  if (visible.isEmpty()) return;
  PictureRenderings once;
  PictureRenderings& r = options.renderings ? *options.renderings : once;
  const QImage part = r.Metafile(pic, rect.normalized(), visible);
  if (part.isNull()) {
    // A metafile the converters refuse still shows where it lies.
    const GdiPen saved = dc.pen;
    const GdiBrush savedBrush = dc.brush;
    // The pen is reset as a whole first, so that nothing but the grey set below differs from a
    // default pen. The caller's pen and brush are put back before returning.
    dc.pen = GdiPen{};
    dc.pen.color = 0x808080;
    dc.brush.style = BrushStyle::Clear;
    const QRect f = rect.normalized();
    // QRect::right() is left + width - 1, so a frame at left 10 with width 20 gives 29, and the +
    // 1 passes 30, the edge just past the last pixel.
    dc.Rectangle(f.left(), f.top(), f.right() + 1, f.bottom() + 1);
    dc.pen = saved;
    dc.brush = savedBrush;
    return;
  }
  dc.StretchDraw(visible, part);
}

// One picture of a drawn kind into the device rectangle in copy mode (the screen, and the print
// of kinds 2 to 5); bitmaps honour `transparent`.
void PaintPicture(DeviceContext& dc, const QRect& rect, const RBitMapData& slot, bool transparent,
                  const PictureOptions& options) {
  const PictureHandle& pic = SlotPicture(slot);
  if (!pic) return;
  // Metafiles branch off before the image test because they are drawn from the handle's metafile
  // data; the test below would drop one that has no image.
  if (slot.imageNo == 3) {
    DrawMetafile(dc, rect, pic, options);
    return;
  }
  if (!pic->image) return;
  if (transparent && pic->transparentWhite) DrawTransparent(dc, rect, pic, options);
  else dc.StretchDraw(rect, *pic->image);
}

}  // namespace

bool PictureSlotLive(const Tdrawinp& store, int slot) {
  // The index is checked before the slot is read, and the group and layer before they form the
  // index into FRead_Check. Only state 2 of the layer lets the picture take part.
  if (slot < 0 || slot >= kPictureSlots) return false;
  const RBitMapData& s = store.MyBitMapData[slot];
  if (!DrawnKind(s.imageNo) || s.glp >= kGroups || s.lay >= kLayers) return false;
  return store.FRead_Check[LayerIndex(s.glp, s.lay)] == 2;
}

bool PictureFrameVisible(double x1, double y1, double x2, double y2, const WorldBox& b) {
  const double lx = std::min(b.left_x, b.Right_x), rx = std::max(b.left_x, b.Right_x);
  const double ly = std::min(b.left_y, b.Right_y), ry = std::max(b.left_y, b.Right_y);
  // Quick rejection when both ends lie beyond the same side of the view. The comparisons are
  // strict, so a frame that just touches the view goes on to the finer tests.
  if ((x1 < lx && x2 < lx) || (x1 > rx && x2 > rx) || (y1 < ly && y2 < ly) || (y1 > ry && y2 > ry)) return false;
  const double xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
  for (int i = 0; i < 4; ++i)
    if (SegmentTouchesRect(xs[i], ys[i], xs[(i + 1) % 4], ys[(i + 1) % 4], lx, ly, rx, ry)) return true;
  for (int i = 0; i < 4; ++i)
    if (Inside(xs[i], ys[i], lx, ly, rx, ry)) return true;
  // This covers a view lying wholly within the picture. With a frame of 0 to 100 and a view of 40
  // to 60 both ways, no frame edge meets the view and no frame corner is in it, but the view
  // corner (40, 40) is inside the frame.
  const double bx[4] = {lx, rx, rx, lx}, by[4] = {ly, ly, ry, ry};
  for (int i = 0; i < 4; ++i)
    if (Inside(bx[i], by[i], x1, y1, x2, y2)) return true;
  return false;
}

bool PictureInView(const Tdrawinp& store, const WorldBox& view) {
  for (int i = 0; i < kPictureSlots; ++i) {
    const RBitMapData& s = store.MyBitMapData[i];
    if (PictureSlotLive(store, i) && PictureFrameVisible(s.x1, s.y1, s.x2, s.y2, view)) return true;
  }
  return false;
}

int PictureSlotAt(const Tdrawinp& store, double x, double y) {
  // Searched from the last slot down because PictureDraw paints upwards, so the higher slot lies
  // on top: where slots 2 and 5 overlap, 5 is picked.
  for (int i = kPictureSlots - 1; i >= 0; --i) {
    const RBitMapData& s = store.MyBitMapData[i];
    if (!s.FileName.isEmpty() && PictureSlotLive(store, i) && Inside(x, y, s.x1, s.y1, s.x2, s.y2)) return i;
  }
  return -1;
}

const PictureHandle& SlotPicture(const RBitMapData& slot) {
  // The function returns a reference, so the empty answer needs an object that outlives the call.
  // In the other cases the reference points into the slot and lasts no longer than it.
  static const PictureHandle none;
  switch (slot.imageNo) {
    case 1: case 6: case 20: return slot.MyBitMap;
    case 2: return slot.MyJpg;
    case 3: return slot.MyMeta;
    case 4: return slot.MyPNG;
    case 5: return slot.MyGif;
    default: return none;
  }
}

// ---- What is made of a picture once ---------------------------------------------------------

struct PictureRenderings::Kept {
  PictureHandle picture;  // held, so that the address is not handed to another picture
  QImage transparent;
  std::unique_ptr<MetafileDrawing> metafile;
  // The last rendering of the metafile: a redraw of an unchanged view draws it again as it is.
  QRect renderedTarget, renderedVisible;
  QImage rendered;
};

// Constructor and destructor are defined here, after Kept, because kept_ owns Kept objects through
// unique_ptr and deleting them needs the complete type.
PictureRenderings::PictureRenderings() = default;
PictureRenderings::~PictureRenderings() = default;

void PictureRenderings::Clear() { kept_.clear(); }

PictureRenderings::Kept& PictureRenderings::Of(const PictureHandle& picture) {
  // The map is keyed by the picture's address. A new entry must store the handle at once, since
  // that is what keeps the address from being reused.
  std::unique_ptr<Kept>& k = kept_[picture.get()];
  if (!k) {
    k = std::make_unique<Kept>();
    k->picture = picture;
  }
  return *k;
}

const QImage& PictureRenderings::Transparent(const PictureHandle& picture) {
  Kept& k = Of(picture);
  // Converted on the first call only. A picture without an image yields a null QImage. The
  // returned reference is valid until Clear or Prune drops the entry.
  if (k.transparent.isNull() && picture->image) {
    QImage t = picture->image->convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < t.height(); ++y) {
      QRgb* row = reinterpret_cast<QRgb*>(t.scanLine(y));
      // The mask leaves alpha out of the comparison, so 0xFFFFFFFF becomes 0, fully transparent,
      // while the near-white 0xFFFEFFFF stays as it is.
      for (int x = 0; x < t.width(); ++x)
        if ((row[x] & 0x00FFFFFFu) == 0x00FFFFFFu) row[x] = 0;
    }
    k.transparent = std::move(t);
  }
  return k.transparent;
}

QImage PictureRenderings::Metafile(const PictureHandle& picture, const QRect& target, const QRect& visible) {
  Kept& k = Of(picture);
  if (!k.metafile) k.metafile = std::make_unique<MetafileDrawing>(picture->metafile);
  // An unusable drawing stays in the entry, so later calls return the null image without building
  // it again; DrawMetafile then shows a grey frame.
  if (!k.metafile->usable()) return {};
  // Just one rendering is kept per picture, so a pan or zoom that changes either rectangle
  // replaces it.
  if (k.rendered.isNull() || k.renderedTarget != target || k.renderedVisible != visible) {
    k.rendered = k.metafile->Render(target, visible);
    k.renderedTarget = target, k.renderedVisible = visible;
  }
  return k.rendered;
}

void PictureRenderings::Prune() {
  for (auto it = kept_.begin(); it != kept_.end();) {
    // A count of one means that only this store still holds the picture. erase returns the next
    // entry, so the iterator is advanced only when the entry stays.
    if (it->second->picture.use_count() <= 1) it = kept_.erase(it);
    else ++it;
  }
}

// ---- Screen and metafiles -------------------------------------------------------------------

void StretchDrawd(DeviceContext& dc, const ViewTransform& view, const RBitMapData& slot, bool transparent,
                  const PictureOptions& options) {
  TZukeiHaninaiobj range(view.left_x, view.left_y, view.Right_x, view.Right_y, view.width, view.height, 0);
  if (FrameOutside(range, slot.x1, slot.y1, slot.x2, slot.y2)) return;
  // World y2 gives the top row and y1 the bottom. A QRect made from two points includes both,
  // hence the - 1: edges at pixels 100 and 200 give columns 100 to 199, a width of 100.
  const QRect rect(QPoint(view.WorldToPixelX(slot.x1), view.WorldToPixelY(slot.y2)),
                   QPoint(view.WorldToPixelX(slot.x2) - 1, view.WorldToPixelY(slot.y1) - 1));
  PaintPicture(dc, rect, slot, transparent, options);
}

void PictureDraw(DeviceContext& dc, const ViewTransform& view, const Tdrawinp& store, const PictureOptions& options) {
  if (store.BitMap_Ban < 1 || options.PrintKaiten) return;
  const WorldBox box{view.left_x, view.left_y, view.Right_x, view.Right_y};
  for (int i = 0; i < kPictureSlots; ++i) {
    const RBitMapData& s = store.MyBitMapData[i];
    if (!PictureSlotLive(store, i) || !PictureFrameVisible(s.x1, s.y1, s.x2, s.y2, box)) continue;
    // TIFF pictures keep their white transparent whatever the switch says.
    const bool transparent = s.imageNo == 6 || ((s.imageNo == 1 || s.imageNo == 20) &&
                                                (options.Bittukatyp == 1 || options.Bittukatyp == 2));
    // `transparent` is only a request: PaintPicture also wants the picture's own transparentWhite
    // before it drops the white.
    StretchDrawd(dc, view, s, transparent, options);
  }
  if (options.renderings) options.renderings->Prune();
}

// ---- Print ----------------------------------------------------------------------------------

bool PicturePrintRect(const PrintMapping& map, double x1, double y1, double x2, double y2, QRect& rect) {
  TZukeiHaninaiobj range(map.Pleft_x, map.Pleft_y, map.PRight_x, map.PRight_y, 0, 0, WrapAngle360Once(map.pri_kakudo));
  if (FrameOutside(range, x1, y1, x2, y2)) return false;
  const QPoint lb = map.WorldToPrintPixel(x1, y1), rt = map.WorldToPrintPixel(x2, y2);
  // The coordinates are widened to double before subtracting, so that far-off corners cannot
  // overflow int. The diagonal needs its own test: x values at -0.9 and +0.9 of the limit both
  // pass, yet lie 1.8 limits apart.
  const double d = std::hypot(double(rt.x()) - lb.x(), double(rt.y()) - lb.y());
  for (const int v : {lb.x(), lb.y(), rt.x(), rt.y()})
    if (!(v > -kPicturePrintLimit && v < kPicturePrintLimit)) return false;
  if (!(d < kPicturePrintLimit)) return false;
  // `rect` is written only on success. As on the screen, the - 1 leaves out the far edge.
  rect = QRect(QPoint(lb.x(), rt.y()), QPoint(rt.x() - 1, lb.y() - 1));
  return true;
}

bool StretchDrawdprint(DeviceContext& dc, const PrintMapping& map, const RBitMapData& slot, const PictureOptions& options) {
  QRect rect;
  if (!PicturePrintRect(map, slot.x1, slot.y1, slot.x2, slot.y2, rect)) return false;
  const PictureHandle& pic = SlotPicture(slot);
  if (!pic || !pic->image) return false;
  if (options.Bittukatyp == 1) {
    // Mode 1 is the picture's own transparency.
    PaintPicture(dc, rect, slot, pic->transparentWhite, options);
    return true;
  }
  // Mode 2 is handed on as 2 and the remaining modes as 0; mode 1 has already returned above.
  StretchBitmapDib(dc, rect, *pic->image, options.Bittukatyp == 2 ? 2 : 0);
  return true;
}

bool StretchDrawdprintjpeg(DeviceContext& dc, const PrintMapping& map, const RBitMapData& slot,
                           const PictureOptions& options) {
  QRect rect;
  if (!PicturePrintRect(map, slot.x1, slot.y1, slot.x2, slot.y2, rect)) return false;
  // True here says that the rectangle was accepted, not that pixels were laid down, since
  // PaintPicture returns silently on an empty handle.
  PaintPicture(dc, rect, slot, false, options);
  return true;
}

void PicturePrintDraw(DeviceContext& dc, const PrintMapping& map, const Tdrawinp& store, const PictureOptions& options) {
  const WorldBox frame = map.FrameBox();
  // Ascending order, as in PictureDraw, so overlapping pictures cover each other on paper as they
  // do on the screen.
  for (int i = 0; i < kPictureSlots; ++i) {
    const RBitMapData& s = store.MyBitMapData[i];
    if (!PictureSlotLive(store, i) || !PictureFrameVisible(s.x1, s.y1, s.x2, s.y2, frame)) continue;
    if (s.imageNo == 1 || s.imageNo == 6 || s.imageNo == 20) StretchDrawdprint(dc, map, s, options);
    else StretchDrawdprintjpeg(dc, map, s, options);
  }
  // Pruned only after the loop, so that renderings are shared by slots holding the same picture
  // during the pass.
  if (options.renderings) options.renderings->Prune();
}

}  // namespace kelvo
