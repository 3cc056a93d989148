// The canvas view: device and world conversions, zoom to a box, paper fit, previous views, pans,
// world-box invalidation, and the key and wheel navigation built on them.
#include "canvas/cad_box.h"
#include "render/pictures.h"
#include "render/view_extent.h"

#include "geometry/segment_range.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

void TcadBox::PixelToWorld(int32_t X, int32_t Y, Tpointdbl& P) const { View().PixelToWorld(X, Y, P.x, P.y); }

int32_t TcadBox::WorldToPixelX(double x) const { return View().WorldToPixelX(x); }

int32_t TcadBox::WorldToPixelY(double y) const { return View().WorldToPixelY(y); }

std::array<std::pair<double*, double*>, 7> TcadBox::HeldViewFields() {
  return {{{&H_bairitu, &Fbairitu},
           {&H_center_x, &center_x},
           {&H_center_y, &center_y},
           {&H_Left_x, &left_x},
           {&H_Left_y, &left_y},
           {&H_Right_x, &Right_x},
           {&H_Right_y, &Right_y}}};
}

void TcadBox::ZoomToBox(double x1, double y1, double x2, double y2) {
  const double w = std::fabs(x1 - x2), h = std::fabs(y1 - y2);
  if (w < 1e-4 || h < 1e-4 || w > 100000 || h > 100000) return;
  const double cap = PictureInView(MyDraw1(), WorldBox{left_x, left_y, Right_x, Right_y}) ? 12 : 100000;
  const double A = cadbox_width / Fbairitu / w, B = cadbox_height / Fbairitu / h;
  Fbairitu = Fbairitu * (A <= B ? A : B);
  if (Fbairitu > cap) Fbairitu = cap;
  else if (Fbairitu < 1e-5) Fbairitu = 1e-5;
  center_x = x1 + w / 2;
  center_y = y2 + h / 2;
  const double hw = cadbox_width / 2 / Fbairitu, hh = cadbox_height / 2 / Fbairitu;
  left_x = center_x - hw;
  left_y = center_y - hh;
  Right_x = center_x + hw;
  Right_y = center_y + hh;
  if (!FView_hani_Kotei)
    for (auto [held, shown] : HeldViewFields()) *held = *shown;
  PushPreviousView();
}

void TcadBox::bai_kei(double G_little, bool _Han) {
  // A held view without a scale (the hold switched on before any zoom stored one, or a recalled
  // view that had none) would collapse the view and turn the next zoom into NaN: fit the paper.
  if (FView_hani_Kotei && !_Han && H_bairitu > 0) {
    for (auto [held, shown] : HeldViewFields()) *shown = *held;
    PushPreviousView();
    return;
  }
  if (mm < 1e-5) return;
  cadbox_width = width_ / mm;
  cadbox_height = height_ / mm;
  if (cadbox_width < 1e-5 || cadbox_height < 1e-5) return;
  uint8_t& paperNo = FPapa_No();
  if (paperNo >= Fpapa.size()) paperNo = 3;  // a stored number beyond the table
  double w = Fpapa[paperNo].w, h = Fpapa[paperNo].h;
  if (w < 1e-5 || h < 1e-5) {
    paperNo = (paperNo >= 5 && paperNo <= 7) ? paperNo + 7 : 3;
    w = Fpapa[paperNo].w;
    h = Fpapa[paperNo].h;
  }
  if (w / h >= static_cast<double>(width_) / height_) Fbairitu = cadbox_width / w * G_little;
  else Fbairitu = cadbox_height / h * G_little;
  if (Fbairitu > 100000) Fbairitu = 100000;
  else if (Fbairitu < 1e-7) Fbairitu = 1e-7;
  center_x = w / 2;
  center_y = h / 2;
  const double s = Fbairitu;
  left_x = -(std::fabs(cadbox_width - w * s) * 0.5) / s;
  left_y = -(std::fabs(cadbox_height - h * s) * 0.5) / s;
  Right_x = w + std::fabs(cadbox_width - w * s) * 0.5 / s;
  Right_y = h + std::fabs(cadbox_height - h * s) * 0.5 / s;
  PushPreviousView();
}

void TcadBox::PushPreviousView() {
  if (Me_han) {
    Me_Left_x = left_x;
    Me_Left_y = left_y;
    Me_Right_x = Right_x;
    Me_Right_y = Right_y;
  } else {
    Me2_Left_x = left_x;
    Me2_Left_y = left_y;
    Me2_Right_x = Right_x;
    Me2_Right_y = Right_y;
  }
}

void TcadBox::PanToward(double x, double y) {
  const double dx = (x - center_x) * 0.8, dy = (y - center_y) * 0.8;
  left_x += dx;
  Right_x += dx;
  center_x += dx;
  left_y += dy;
  Right_y += dy;
  center_y += dy;
  PushPreviousView();
}

void TcadBox::PanBy(double dx, double dy) {
  left_x += dx;
  Right_x += dx;
  center_x += dx;
  left_y += dy;
  Right_y += dy;
  center_y += dy;
  dai_kaisu = 0;
  sai_kaisu = 0;
}

bool TcadBox::WorldRectToDevice(double x1, double y1, double x2, double y2, QRect& out) const {
  // The whole visible part of the box. Taking only the stretch of the view that the box's
  // diagonal crosses would leave a flat box (a deleted horizontal or vertical line) or a corner
  // of a box whose diagonal misses the view unrepainted, with the old figure still on screen.
  const double xlo = std::max(std::min(x1, x2), std::min(left_x, Right_x));
  const double xhi = std::min(std::max(x1, x2), std::max(left_x, Right_x));
  const double ylo = std::max(std::min(y1, y2), std::min(left_y, Right_y));
  const double yhi = std::min(std::max(y1, y2), std::max(left_y, Right_y));
  if (!(xlo <= xhi && ylo <= yhi)) return false;  // beside the view, or not a number
  const int32_t left = WorldToPixelX(xlo), top = WorldToPixelY(yhi);
  out = QRect(QPoint(left, top), QPoint(std::max(left, WorldToPixelX(xhi) - 1), std::max(top, WorldToPixelY(ylo) - 1)));
  return true;
}

void TcadBox::StretchDrawd2d(double _x1, double _y1, double _x2, double _y2, const QImage& Graphic,
                             DeviceContext& _canvas) const {
  TZukeiHaninaiobj extent(left_x, left_y, Right_x, Right_y, 0, 0, 0);
  for (const Tpointdbl& p : {Tpointdbl{_x1, _y1}, {_x2, _y1}, {_x2, _y2}, {_x1, _y2}, {_x1, _y1}}) extent.Add(p.x, p.y);
  extent.KeiSan(_x1, _y1, _x2, _y2);
  if (extent.BetuSakuga != 0 && extent.BetuSakuga != 1) return;
  _canvas.StretchDraw(QRect(QPoint(WorldToPixelX(_x1), WorldToPixelY(_y2)),
                            QPoint(WorldToPixelX(_x2) - 1, WorldToPixelY(_y1) - 1)),
                      Graphic);
}

// ---- Keys and wheel ------------------------------------------------------------------------

namespace {

double KeyPanFactor(int32_t step) {
  constexpr double k[] = {1.0, 1.15, 1.3, 1.45, 1.5, 1.65, 1.8};
  return step >= 0 && step <= 6 ? k[step] : 1.0;
}

double WheelZoomFactor(int32_t step) {
  constexpr double k[] = {1.2, 1.25, 1.3, 1.35, 1.4, 1.45, 1.5};
  return step >= 0 && step <= 6 ? k[step] : 1.2;
}

// A pan by part of a pixel cannot reuse the picture it has and draws the whole view again; the
// nearest whole number of pixels (at least one) moves the view as far as the eye can tell.
double WholePixelStep(double step, const ViewTransform& view) {
  const double px = view.PixelsPerWorldMm();
  if (!(px > 1e-6) || !std::isfinite(step * px)) return step;
  return std::max(1.0, std::round(step * px)) / px;
}

}  // namespace

bool TcadBox::NavigateByKey(int key) {
  if (key < 33 || key > 40) return false;
  EventScope scope(*this);
  const double step = WholePixelStep(25 / Fbairitu * KeyPanFactor(Fkey_kasoku), View());
  const double cx = center_x, cy = center_y;
  switch (key) {
    case 39: PanBy(step, 0); break;   // Right
    case 37: PanBy(-step, 0); break;  // Left
    case 38: PanBy(0, step); break;   // Up
    case 40: PanBy(0, -step); break;  // Down
    case 33:                          // Page Up: zoom in by 1.2 about the centre
      ZoomToBox(cx - std::fabs(cx - left_x) / 1.2, cy + std::fabs(cy - left_y) / 1.2,
                cx + std::fabs(Right_x - cx) / 1.2, cy - std::fabs(Right_y - cy) / 1.2);
      break;
    case 34:  // Page Down: zoom out by 1.2
      ZoomToBox(cx - std::fabs(cx - left_x) * 1.2, cy + std::fabs(cy - left_y) * 1.2,
                cx + std::fabs(Right_x - cx) * 1.2, cy - std::fabs(Right_y - cy) * 1.2);
      break;
    case 36: bai_kei(0.98, false); break;  // Home
    case 35: bai_kei(0.44, false); break;  // End
  }
  PaintViewStep(true);
  return true;
}

bool TcadBox::DoMouseWheel(TShiftState shift, int32_t WheelDelta) {
  EventScope scope(*this);
  if (shift == ssShift) {
    PostPanelMessage(panel_note::kShiftWheel);
    return false;
  }
  const double a = WheelZoomFactor(FWheel_kasoku);
  dai_kaisu = sai_kaisu = 0;
  const double f = (a - 1) / 2;
  const double step = WholePixelStep(50 / Fbairitu, View());
  if (Wheel_UD_LR == 1) {
    if (WheelDelta > 0) {
      Msg(QStringLiteral("↑上移動"));
      PanBy(0, step);
    } else {
      Msg(QStringLiteral("↓下移動"));
      PanBy(0, -step);
    }
  } else if (Wheel_UD_LR == 2) {
    if (WheelDelta > 2) {
      Msg(QStringLiteral("←左移動"));
      PanBy(-step, 0);
    } else {
      Msg(QStringLiteral("→右移動"));
      PanBy(step, 0);
    }
  } else {
    bool out;
    if (!Fscl_han) {
      if (WheelDelta > 2) out = true;
      else if (WheelDelta < -2) out = false;
      else return true;
    } else {
      out = WheelDelta < -2;
    }
    center_x = Mouseichi_x;
    if (out) {
      Msg(QStringLiteral("縮小表示"));
      center_y = center_y + (center_y - Mouseichi_y) * f;
    } else {
      Msg(QStringLiteral("拡大表示"));
      center_y = center_y + (Mouseichi_y - center_y) * f;
    }
    const double cx = center_x, cy = center_y;
    const auto by = [&](double half) { return out ? half * a : half / a; };
    ZoomToBox(cx - by(std::fabs(cx - left_x)), cy + by(std::fabs(cy - left_y)),
              cx + by(std::fabs(Right_x - cx)), cy - by(std::fabs(Right_y - cy)));
  }
  PaintViewStep(false);
  return true;
}

void TcadBox::PaintViewStep(bool _han) {
  viewStep_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{viewStep_};
  Paint_original(_han);
}

}  // namespace kelvo
