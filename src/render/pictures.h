// The attached pictures on the screen, in metafiles and on paper: which slots take part, whether a
// frame is visible against a box, the pick of a slot, and the drawers of one picture and of all.
#pragma once

#include "platform/gui/gdi.h"
#include "platform/gui/images.h"
#include "render/print_mapping.h"
#include "render/render_context.h"
#include "render/view_transform.h"
#include "store/element_store.h"

#include <QImage>
#include <QRect>

#include <cstdint>
#include <map>
#include <memory>

namespace kelvo {

// The device coordinates and the diagonal a printed picture must stay strictly within.
inline constexpr double kPicturePrintLimit = 32600;

// Slot `slot` takes part in drawing, printing and picking: it holds a picture of kind 1 to 6 or
// 20 whose group and layer are in state 2 (editable).
bool PictureSlotLive(const Tdrawinp& store, int slot);

// The frame (two opposite corners in any order) is visible against the box: not wholly beside
// it, and an edge touches the box, a frame corner lies in the box or a box corner in the frame.
bool PictureFrameVisible(double x1, double y1, double x2, double y2, const WorldBox& box);

// A live picture's frame is visible against the view box (the zoom caps its scale then).
bool PictureInView(const Tdrawinp& store, const WorldBox& view);

// The live slot with a file name whose frame holds (x, y), tried from the last slot down (the one
// drawn on top); -1 when none does.
int PictureSlotAt(const Tdrawinp& store, double x, double y);

// The picture object the slot's kind draws (the bitmap for 1, 6 and 20); null for a free slot.
const PictureHandle& SlotPicture(const RBitMapData& slot);

// What the drawers make of a picture once and keep while the picture lives, so that a redraw
// does not make it again: a bitmap with its white made transparent, a metafile's drawing (the
// conversion itself is the images layer's).
class PictureRenderings {
 public:
  PictureRenderings();
  ~PictureRenderings();
  PictureRenderings(const PictureRenderings&) = delete;
  PictureRenderings& operator=(const PictureRenderings&) = delete;

  // The picture's image with every white pixel transparent.
  const QImage& Transparent(const PictureHandle& picture);
  // The metafile rendered into `target` (device pixels) and cut to `visible`: an image of
  // visible's size whose origin is visible's top left. A null image when the metafile cannot be
  // converted or nothing of it is visible.
  QImage Metafile(const PictureHandle& picture, const QRect& target, const QRect& visible);
  // Forgets what was made for pictures no one else holds any more.
  void Prune();
  void Clear();

 private:
  struct Kept;
  Kept& Of(const PictureHandle& picture);
  std::map<const Picture*, std::unique_ptr<Kept>> kept_;
};

// What the picture drawers read beside the store and the mapping.
struct PictureOptions {
  bool PrintKaiten = false;       // the print is turned: no pictures on the screen or in metafiles
  uint8_t Bittukatyp = 0;         // 0 opaque; 1 white transparent; 2 also ANDed with the page in print
  // What was made of the pictures; without it the drawers make it afresh for each picture.
  PictureRenderings* renderings = nullptr;
};

// One picture stretched into the world frame with the screen mapping, unless the frame lies
// wholly outside the view. `transparent` paints a bitmap's white as transparent.
void StretchDrawd(DeviceContext& dc, const ViewTransform& view, const RBitMapData& slot, bool transparent,
                  const PictureOptions& options);

// Every live picture whose frame is visible in the view, slot 0 first (later slots over earlier
// ones); nothing while PrintKaiten is set or no slot was ever used.
void PictureDraw(DeviceContext& dc, const ViewTransform& view, const Tdrawinp& store, const PictureOptions& options);

// The device rectangle of a frame on the page and whether the page can take it: every coordinate
// strictly within ±kPicturePrintLimit and the diagonal below it. False also when the frame lies
// wholly outside the print frame.
bool PicturePrintRect(const PrintMapping& map, double x1, double y1, double x2, double y2, QRect& rect);

// One bitmap (kinds 1, 6, 20) printed into its frame with Bittukatyp's mode (1 its own
// transparency, 2 ANDed with the page, others copied); true when printed.
bool StretchDrawdprint(DeviceContext& dc, const PrintMapping& map, const RBitMapData& slot, const PictureOptions& options);
// One other picture (kinds 2 to 5) printed into its frame as it is; true when printed.
bool StretchDrawdprintjpeg(DeviceContext& dc, const PrintMapping& map, const RBitMapData& slot,
                           const PictureOptions& options);

// Every live picture whose frame is visible against the print frame, slot 0 first. PrintKaiten
// does not hide them here: the page is turned, the picture is not.
void PicturePrintDraw(DeviceContext& dc, const PrintMapping& map, const Tdrawinp& store, const PictureOptions& options);

}  // namespace kelvo
