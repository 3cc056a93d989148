// The thumbnail renderer: elements kept in a drawing of its own or named by index into their
// store, drawn by the full redraw with the renderer's own pens, styles and layer states.
#include "shapes/thumbnail_renderer.h"

#include "platform/gui/gdi.h"
#include "geometry/point_angle.h"
#include "platform/numeric.h"
#include "platform/charset.h"
#include "render/redraw.h"
#include "store/query_context.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace kelvo {

TZukeiDraw::TZukeiDraw() {
  // Every layer of the copy is shown: the caller chose what to add.
  drawing_.store.FRead_Check.fill(2);
  view_.mm = 1;
  // Pixels per millimetre of the screen the thumbnails are shown on.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const double dpi = screen->logicalDotsPerInch();
    if (dpi > 0) mm = dpi / 25.4;
  }
  // Text styles 0..11 as a new drawing has them; 12..60 like style 3 in cyan.
  struct Style {
    uint32_t col;
    uint16_t haba, takasa;
    int16_t pitch;
  };
  static constexpr Style styles[12] = {
      {0x808080, 20, 20, 1}, {0xFFFF00, 20, 20, 1}, {0xFFFF00, 25, 25, 2}, {0xFFFFFF, 30, 30, 2},
      {0xFFFFFF, 30, 30, 5}, {0x00FF00, 35, 35, 5}, {0x00FF00, 40, 40, 5}, {0x00FFFF, 40, 40, 5},
      {0x00FFFF, 50, 50, 5}, {0xFF00FF, 50, 50, 5}, {0xFF00FF, 60, 60, 5}, {0xFF0000, 60, 60, 5}};
  const QByteArray gothic = ToCp932(QStringLiteral("ＭＳ ゴシック"));
  for (size_t i = 0; i < MyMoziRetu2.size(); ++i) {
    const Style st = i < 12 ? styles[i] : Style{0xFFFF00, 30, 30, 2};
    Rmoziretu2& m = MyMoziRetu2[i];
    m.col = st.col, m.Haba = st.haba, m.takasa = st.takasa, m.Pitch = st.pitch;
    m.Pcol = 0, m.PBcol = 0xFFFFFF;
    m.fontname.assign(gothic);
    m.Pfontname.assign(gothic);
  }
  for (auto& f : kobetuFont2.fontname) f.assign(gothic);
  cadbox_width = 640 / mm;
  cadbox_height = 640 / mm;
}

void TZukeiDraw::Add(const std::vector<Rdata>& elements) {
  drawing_.store.FStrList.clear();
  drawing_.store.Fdata.assign(elements.begin(), elements.end());
  source_ = nullptr;
  indices_.clear();
  picture_ = QImage();
}

void TZukeiDraw::irocopy(const std::array<uint32_t, 257>& colours, int count) {
  constexpr uint32_t white = 0xFFFFFF, red = 0x0000FF;  // 0x00BBGGRR
  for (int i = 1; i <= count && i < 257; ++i) drawing_.pens.Pen_color[i] = colours[i] == 0 ? white : colours[i];
  drawing_.pens.Pen_color[0] = white;
  drawing_.pens.Pen_color[11] = red;
  picture_ = QImage();
}

bool TZukeiDraw::LargeEnough(const Rdata& d) {
  switch (d.ztyp) {
    case DrSen: return PointDistance(d.x1, d.y1, d.x2, d.y2) >= 20;
    case DrMozi: return PointDistance(d.mx1, d.my1, d.mx2, d.my2) >= 20;
    case Dren: return PointDistance(d.ex1 - d.r, d.ey1 - d.r, d.ex1 + d.r, d.ey1 + d.r) >= 20;
    default: return false;
  }
}

void TZukeiDraw::GL_Add(const Rdata& element, const QString& text) {
  if (element.glp > 15 || element.lay > 15 || !LargeEnough(element)) return;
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
  if (d.glp > 15 || d.lay > 15 || !LargeEnough(d)) return;
  if (d.ztyp == DrMozi && (d.s < 0 || d.s >= source.FStrList.size() || source.FStrList.at(d.s).isNull())) return;
  source_ = &source;
  indices_.push_back(index);
  picture_ = QImage();
}

void TZukeiDraw::bai_kei(double G_little) {
  const double W = Sa_width, H = Sa_Height;
  // Papers without a size (5, 6, 7) and numbers beyond the table keep the view as it was.
  if (FFPapa_No >= papa.size()) return;
  const double paperW = papa[FFPapa_No][0], paperH = papa[FFPapa_No][1];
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
  // The same view in the thumbnail's own terms.
  cadbox_width = W / mm;
  cadbox_height = H / mm;
  bairitu = s / mm;
  center_x = paperW / 2;
  center_y = paperH / 2;
  Left_x = view_.left_x, Left_y = view_.left_y, Right_x = view_.Right_x, Right_y = view_.Right_y;
}

void TZukeiDraw::Ldbai_keisan(double x1, double y1, double x2, double y2) {
  cadbox_width = Sa_width / mm;
  cadbox_height = Sa_Height / mm;
  const double dx = std::fabs(x1 - x2), dy = std::fabs(y1 - y2);
  if (Trunc(dx * 1000) == 0 || Trunc(dy * 1000) == 0) return;
  if (!std::isfinite(dx) || !std::isfinite(dy) || !(cadbox_width > 0) || !(cadbox_height > 0)) return;
  // The smaller of the two fits; it does not depend on the previous scale, so a renderer that
  // was never fitted (scale 0) gets it too.
  bairitu = std::min(cadbox_width / dx, cadbox_height / dy);
  if (bairitu > 1000) bairitu = 1000;
  center_x = x1 + std::fabs(x2 - x1) / 2;
  center_y = y2 + std::fabs(y2 - y1) / 2;
  const double hw = cadbox_width / 2 / bairitu, hh = cadbox_height / 2 / bairitu;
  Left_x = center_x - hw, Left_y = center_y - hh, Right_x = center_x + hw, Right_y = center_y + hh;
  view_.width = static_cast<int32_t>(Sa_width);
  view_.height = static_cast<int32_t>(Sa_Height);
  view_.mm = 1;
  view_.Fbairitu = mm * bairitu;
  view_.left_x = Left_x, view_.left_y = Left_y, view_.Right_x = Right_x, view_.Right_y = Right_y;
}

namespace {
int64_t AddSaturated(int64_t a, int64_t b) {
  int64_t r = 0;
  if (__builtin_add_overflow(a, b, &r)) return a > 0 ? INT64_MAX : INT64_MIN;
  return r;
}
}  // namespace

int64_t TZukeiDraw::WorldToCellX(double x) const {
  return AddSaturated(Trunc(mm * bairitu * (x - Left_x)), Zu_Rect.left());
}

int64_t TZukeiDraw::WorldToCellY(double y) const {
  return AddSaturated(Trunc(Sa_Height - mm * bairitu * (y - Left_y)), Zu_Rect.top());
}

void TZukeiDraw::DrawFullRedraw(QPainter& painter, const QRect& rect) {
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
