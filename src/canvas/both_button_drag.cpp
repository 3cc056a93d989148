// Both-button drag view actions: while both buttons are held the drag direction chooses zoom to
// a box, whole paper, zoom out, step out, previous view or the line form; a click pans.
#include "canvas/cad_box.h"
#include "canvas/preview_layer.h"
#include "platform/angle_units.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace kelvo {
namespace {

// Drags closer than this many pixels to the press point are clicks (a pan toward the point).
constexpr int kDragPixels = 16;

}  // namespace

int32_t BothButtonSector(double angle) {
  if (angle >= 359 || angle < 1) return 0;
  if (angle < 80) return 1;
  if (angle < 100) return 2;
  if (angle < 157.5) return 3;
  if (angle < 202.5) return 4;
  if (angle < 270) return 5;
  return 6;
}

void TcadBox::BothButtonDragStart(TShiftState Shift, double x, double y) {
  if (Shift == (ssLeft | ssRight)) {
    M_button = Move;
    if (!Mc_Switch) start = {x, y};
    old = {x, y};
    old2 = {x, y};
    FMclick_Han = true;
  } else {
    FMclick_Han = false;
    M_button = none;
    Mc_Switch = false;
  }
}

void TcadBox::DrawBothButtonBox(const Tpointdbl& a, const Tpointdbl& b) {
  auto dc = PreviewContext(*this);
  dc->pen = GdiPen{PenStyle::Solid, PenMode::Xor, 2, 0xC0C0C0u ^ drawSettings.Color};
  dc->brush.style = BrushStyle::Clear;
  const int x1 = WorldToPixelX(a.x), y1 = WorldToPixelY(a.y), x2 = WorldToPixelX(b.x), y2 = WorldToPixelY(b.y);
  if (x1 == x2 && y1 == y2) return;  // coinciding corners draw nothing
  dc->Rectangle(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
  ports_.surface->Repaint();
}

void TcadBox::BothButtonDragTrack(TShiftState Shift, double x, double y) {
  if (Shift == 0) {
    M_button = none;
    Mc_Switch = false;
    FMclick_Han = false;
    return;
  }
  if (M_button == none) return;
  const int dX = std::abs(WorldToPixelX(start.x) - WorldToPixelX(x));
  const int dY = std::abs(WorldToPixelY(start.y) - WorldToPixelY(y));
  if (dX < kDragPixels && dY < kDragPixels) {
    ShowCanvasMessage(QStringLiteral(" 移　動 "), false);
    M_button = Move;
    return;
  }
  M_button = Dbl;
  double angle = std::atan2(y - start.y, x - start.x) * kRadToDeg;
  if (angle < 0) angle += 360;
  FMDra_ichi = BothButtonSector(angle);
  DrawBothButtonBox(start, old);
  old = start;
  ido_k = std::abs(WorldToPixelY(start.y) - WorldToPixelY(y));
  static const char16_t* const labels[] = {u" 全　体 ", u" 全　体 ", u" 全　体 ", u" 縮　小 ",
                                           u"段階縮小", u" 前表示 ", u" 拡　大 "};
  if (FUpsensentaku && FMDra_ichi == 2 && ido_k > 120) {
    ShowCanvasMessage(QStringLiteral("線色線種"), true);
  } else {
    ShowCanvasMessage(QString::fromUtf16(labels[FMDra_ichi]), false);
    if (FMDra_ichi == 6) {
      old = {x, y};
      old2 = {x, y};
    }
  }
  DrawBothButtonBox(start, old2);
  old2 = start;
}

void TcadBox::BothButtonDragExecute(TShiftState Shift, double, double) {
  if (Shift == ssLeft || Shift == ssRight || Shift == (ssRight | ssAlt)) {
    Mc_Switch = true;
    return;
  }
  if (M_button == none) return;
  Mc_Switch = false;
  FMclick_Han = false;
  if (M_button == Dbl) {
    if (FMDra_ichi == 2 && FUpsensentaku && ido_k > 120) {
      ido_k = 0;
      bai_kaisu = dai_kaisu = sai_kaisu = 0;
      FKomand_ichi = 38;
    } else if (FMDra_ichi == 6) {
      bai_kaisu = dai_kaisu = sai_kaisu = 0;
      ZoomToBox(start.x, start.y, old.x, old.y);
      Paint_original(true);
    } else if (FMDra_ichi == 5) {
      bai_kaisu = dai_kaisu = sai_kaisu = 0;
      if (Me_han) ZoomToBox(Me_Left_x, Me_Right_y, Me_Right_x, Me_Left_y);
      else ZoomToBox(Me2_Left_x, Me2_Right_y, Me2_Right_x, Me2_Left_y);
      Paint_original(true);
    } else if (FMDra_ichi == 3) {
      bai_kaisu = dai_kaisu = 0;
      bai_kei(FView_hani_Kotei ? 0.98 : 0.44, false);
      if (sai_kaisu == 0) sai_kaisu = Paint_original(true) ? 0 : 1;
    } else if (FMDra_ichi == 4) {
      dai_kaisu = sai_kaisu = 0;
      // The step count widens the view by ten more millimetres each time; it stops growing at
      // its limit rather than wrapping back to a small step.
      if (bai_kaisu < UINT16_MAX) ++bai_kaisu;
      const double n = 10.0 * bai_kaisu;
      ZoomToBox(left_x - n, Right_y + n, Right_x + n, left_y - n);
      Paint_original(false);
    } else {
      bai_kaisu = sai_kaisu = 0;
      bai_kei(0.98, false);
      if (dai_kaisu == 0) dai_kaisu = Paint_original(true) ? 0 : 1;
    }
  } else {
    dai_kaisu = sai_kaisu = 0;
    PanToward(start.x, start.y);
    Paint_original(true);
    ShowCanvasMessage(QStringLiteral(" 移　動 "), false);
  }
  Me_han = !Me_han;
}

}  // namespace kelvo
