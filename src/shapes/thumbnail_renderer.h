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

class TZukeiDraw {
 public:
  TZukeiDraw();

  // Takes the pen colours 1..count.
  void irocopy(const std::array<uint32_t, 257>& colours, int count);
  // Appends a copy of an element; a text brings its string along. Records that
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

  // Fits the paper into the target size with the margin factor G_little.
  void bai_kei(double G_little);
  // Draws the elements into `rect`. The picture is kept and drawn again only when the size,
  // background, view, elements or pens changed, so repainting a cell costs one image copy.
  void Drawit2(QPainter& painter, const QRect& rect);
  const ViewTransform& View() const { return view_; }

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
