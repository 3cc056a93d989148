// The thumbnail renderer: elements kept in a drawing of its own or named by index into their
// store, drawn by the full redraw with the renderer's own pens, styles and layer states.
#include "shapes/thumbnail_renderer.h"

#include "platform/gui/gdi.h"
#include "render/redraw.h"
#include "store/query_context.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <utility>

namespace kelvo {

TZukeiDraw::TZukeiDraw() {
  // Every layer of the copy is shown: the caller chose what to add.
  drawing_.store.FRead_Check.fill(2);
  view_.mm = 1;
}

void TZukeiDraw::irocopy(const std::array<uint32_t, 257>& colours, int count) {
  for (int i = 1; i <= count && i < 257; ++i) drawing_.pens.Pen_color[i] = colours[i];
  picture_ = QImage();
}

void TZukeiDraw::GL_Add(const Rdata& element, const QString& text) {
  if (element.glp > 15 || element.lay > 15) return;
  Rdata d = element;
  d.flg = 0;
  if (d.ztyp == DrMozi) {
    if (text.isNull()) return;
    drawing_.store.FStrList.append(text);
    d.s = static_cast<int32_t>(drawing_.store.FStrList.size() - 1);
  }
  drawing_.store.Fdata.push_back(d);
  picture_ = QImage();
}

void TZukeiDraw::GL_AddFrom(const Tdrawinp& source, int32_t index) {
  if (source_ && source_ != &source) return;
  if (index < 0 || size_t(index) >= source.Fdata.size()) return;
  const Rdata& d = source.Fdata[size_t(index)];
  if (d.glp > 15 || d.lay > 15) return;
  if (d.ztyp == DrMozi && (d.s < 0 || d.s >= source.FStrList.size() || source.FStrList.at(d.s).isNull())) return;
  source_ = &source;
  indices_.push_back(index);
  picture_ = QImage();
}

void TZukeiDraw::bai_kei(double G_little) {
  const double W = Sa_width, H = Sa_Height;
  if (W < 1 || H < 1 || paperW < 1e-5 || paperH < 1e-5) return;
  view_.width = static_cast<int32_t>(W);
  view_.height = static_cast<int32_t>(H);
  view_.mm = 1;
  const double s = paperW / paperH >= W / H ? W / paperW * G_little : H / paperH * G_little;
  view_.Fbairitu = s;
  view_.left_x = -(std::fabs(W - paperW * s) * 0.5) / s;
  view_.left_y = -(std::fabs(H - paperH * s) * 0.5) / s;
  view_.Right_x = paperW + std::fabs(W - paperW * s) * 0.5 / s;
  view_.Right_y = paperH + std::fabs(H - paperH * s) * 0.5 / s;
}

void TZukeiDraw::Drawit2(QPainter& painter, const QRect& rect) {
  if (rect.width() < 1 || rect.height() < 1 || view_.Fbairitu <= 0) return;
  const bool same = !picture_.isNull() && picture_.size() == rect.size() && pictureBackground_ == background &&
                    pictureView_.Fbairitu == view_.Fbairitu && pictureView_.left_x == view_.left_x &&
                    pictureView_.left_y == view_.left_y && pictureView_.width == view_.width &&
                    pictureView_.height == view_.height;
  if (!same) {
    picture_ = QImage(rect.size(), QImage::Format_RGB32);
    picture_.fill(ColorFromRef(background));
    settings_.Color = background;
    RedrawOptions options;
    options.waku_han2 = true;
    if (!drawing_.store.Fdata.empty()) {
      DeviceContext dc(&picture_);
      RedrawDrawing(drawing_, view_, settings_, dc, options);
    }
    if (source_ && !indices_.empty()) {
      // The display set of the view over the named elements, in the source's order: what the
      // window query would take from copies of them.
      const QueryContext ctx(view_.left_x, view_.left_y, view_.Right_x, view_.Right_y, view_.Fbairitu);
      TRsakuga set;
      for (int32_t i : indices_)
        if (size_t(i) < source_->Fdata.size() && ctx.WindowTakes(source_->Fdata[size_t(i)])) set.push_back({i});
      // The strings are shared with the source only while drawing, so that the source's next
      // change does not copy its list.
      QStringList own = std::exchange(drawing_.store.FStrList, source_->FStrList);
      DeviceContext dc(&picture_);
      options.displaySet = &set;
      options.records = &source_->Fdata.view();
      options.selectionMarks = false;
      RedrawDrawing(drawing_, view_, settings_, dc, options);
      drawing_.store.FStrList = std::move(own);
    }
    pictureBackground_ = background;
    pictureView_ = view_;
  }
  painter.drawImage(rect.topLeft(), picture_);
}

}  // namespace kelvo
