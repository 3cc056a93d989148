// The thumbnail renderer: a copy of some elements of a drawing, fitted to a paper and drawn
// small into a rectangle through the full redraw (the group and layer overview's cells).
#pragma once

#include "drawing/drawing.h"
#include "render/draw_settings.h"
#include "render/view_transform.h"

#include <QImage>
#include <QRect>
#include <QStringList>

#include <array>
#include <cstdint>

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
  // Room for `count` more elements (callers that know their count add without regrowing).
  void Reserve(size_t count) { drawing_.store.Fdata.reserve(drawing_.store.Fdata.size() + count); }
  int32_t Count() const { return static_cast<int32_t>(drawing_.store.Fdata.size()); }

  // The strings of the added texts.
  const QStringList& JwkStrList() const { return drawing_.store.FStrList; }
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
  ViewTransform view_;
  DrawSettings settings_;
  QImage picture_;  // the last picture drawn, empty when the elements or pens changed since
  uint32_t pictureBackground_ = 0;
  ViewTransform pictureView_;
};

}  // namespace kelvo
