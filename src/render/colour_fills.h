// Colour fills: the closed outlines of the paint layers D, E and F (13, 14, 15) of every group,
// as the store lists them (`Fironuri`), painted solid, as gradients, with a tiled picture or a
// hatch pattern, per group hollow (exclusive-or, so islands show as holes) or overlaid; or shown
// as red outlines instead. The screen, the printed page and the metafiles share one pass.
#pragma once

#include "drawing/drawing.h"
#include "platform/gui/gdi.h"
#include "render/print_mapping.h"
#include "render/render_context.h"

#include <QBrush>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kelvo {

// The message shown when an area lies too far out for the screen's painter.
inline constexpr char16_t kFillZoomTooLarge[] = u"色塗表示倍率を超えました。";

// Texture pictures of the fills, decoded once per file through the pictures reader (regular files
// only, bounded in size and pixels) and kept until the file on disk changes or the cache is
// cleared. A file that cannot be read is remembered as such: it paints nothing and is not read
// again for every area of every redraw.
class FillTextures {
 public:
  // The picture of `path`; a null image when the name is empty or the file cannot be read.
  const QImage& Texture(const QString& path);
  // The picture of `path` as one tile of its wrap: 0 as it is, 1 mirrored across, 2 mirrored down,
  // 3 both; built once per loaded picture, not for every area.
  const QImage& Tile(const QString& path, uint8_t wrap);
  // A new pass: each file is looked at again (once) for a change on disk.
  void NewPass() {
    for (Entry& e : entries_) e.checked = false;
  }
  void Clear() { entries_.clear(); }
  // How many times a file was decoded (for tests of the once-per-file rule).
  int Decodes() const { return decodes_; }

 private:
  struct Entry {
    QDateTime modified;
    qint64 size = -1;
    QImage image;
    bool checked = true;  // looked at in this pass
    std::array<QImage, 3> wrapped;  // the tiles of wraps 1..3, built when first asked for
  };
  QHash<QString, Entry> entries_;
  QImage none_;
  int decodes_ = 0;
};

// What a fill pass reads beside the device context: the drawing (the boundary list, the paint
// settings of the 16 groups, the layer states; the screen pass keeps its view list in the store),
// the print frame (pass 1 maps through it; kind 2 spans it in passes 1 and 2), the pictures and the
// canvas's message.
struct FillSource {
  Drawing* drawing = nullptr;
  const PrintMapping* frame = nullptr;
  FillTextures* textures = nullptr;
  std::function<void(const QString& text, bool flag)> ShowCanvasMessage;
};

// A TColor (0x00BBGGRR) as an ARGB colour with the given alpha (red and blue exchanged).
QColor FillColour(uint32_t tcolor, uint8_t alpha = 0xFF);
// The 8 x 8 cell of hatch style `style` (0..52) with the fore colour where the pattern is set and
// the back colour elsewhere; a null image for any other style.
QImage HatchCell(int style, const QColor& fore, const QColor& back);

// One area. (x1, y1) and (x2, y2) are the device corners of its extent: x1 left, y1 bottom, x2
// right, y2 top. iro_FillPolygon paints every kind (solid under the context's pen mode, the
// others in copy mode); iro_FillPolygonGdi only textures and hatches (kinds 3 to 57);
// iro_FillPolygonD2D only solid fills and gradients (kinds 0, 1, 2 and above 57) on the smooth
// context.
void iro_FillPolygon(DeviceContext& dc, const std::vector<QPoint>& points, int x1, int y1, int x2, int y2,
                     uint32_t c1, uint32_t c2, uint8_t kind, uint8_t direction, const QString& file,
                     FillTextures* textures);
void iro_FillPolygonGdi(DeviceContext& dc, const std::vector<QPoint>& points, int x1, int y1, int x2, int y2,
                        uint32_t c1, uint32_t c2, uint8_t kind, uint8_t direction, const QString& file,
                        FillTextures* textures);
void iro_FillPolygonD2D(DeviceContext& dc, const std::vector<QPoint>& points, int x1, int y1, int x2, int y2,
                        uint32_t c1, uint32_t c2, uint8_t kind, uint8_t direction, const QString& file,
                        FillTextures* textures);

// The pass over the boundary list. Pass 0: the screen (rc's view; only the boundaries with a
// vertex in view, computed into the store's view list; red outlines instead while Firo_Check is
// set); pass 1: the printed page or a printer-resolution metafile (the frame's mapping, the whole
// list); pass 2: a screen-resolution metafile (rc's view, the whole list).
void iro_PrintDraw(RenderContext& rc, const FillSource& src, uint8_t pass);
// Pass 1 on a page's device context, through src.frame (the printing pass's fill hook).
void PrintPageFills(DeviceContext& dc, const FillSource& src, const DrawSettings& settings);
// The screen on the smooth context, in two halves: first the textures and hatches on the plain
// context (true when it ran, and so computed the view list), then the solid fills and gradients
// on the smooth one (the view list reused when `view_ready`).
bool iro_ScreenDraw(RenderContext& rc, const FillSource& src, uint8_t pass, bool count_groups);
void iro_D2DDraw(RenderContext& rc, const FillSource& src, uint8_t pass, bool view_ready);
// The boundaries as red lines 3 pixels wide (only those whose layer is editable).
void iro_OutlineDraw(RenderContext& rc, const Drawing& drawing);
void iro_OutlineD2DDraw(RenderContext& rc, const Drawing& drawing);

}  // namespace kelvo
