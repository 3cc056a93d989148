// Grid lines for the view (straight and turned, main and sub lines, four parallel tasks), the
// canvas's grid pass, and the grid base point and grid angle commands.
#include "canvas/grid_lines.h"

#include "canvas/cad_box.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"
#include "platform/numeric.h"
#include "platform/tasks.h"
#include "platform/angle_units.h"

#include <array>
#include <cmath>

namespace kelvo {
namespace {

// A family asking for more lines than this is far denser than any screen shows: left out.
constexpr double kMaxFamilyLines = 50000;

// Main and sub lines get the same kind and line type; flg alone tells them apart, 0 for main and 1
// for sub.
Rdata GridLine(double x1, double y1, double x2, double y2, bool sub) {
  Rdata d;
  d.ztyp = DrSen;
  d.typ = 1;
  d.x1 = x1;
  d.y1 = y1;
  d.x2 = x2;
  d.y2 = y2;
  d.flg = sub ? 1 : 0;
  return d;
}

// The pitches of the divided grid and whether the density limit lets it show.
struct Pitch {
  bool ok = false;
  double px = 0, py = 0;
};

// Divides the main pitch by n and, unless it is already a paper length, by the scale. With px1 =
// 1000, n = 4 and scale = 100 the x pitch becomes 2.5. A divisor outside 1 to 4 returns at once
// with ok still false, and both callers then leave the grid empty.
Pitch GridPitch(double px1, double py1, double scale, double bairitu, uint8_t n, bool paper, int32_t haba) {
  Pitch p;
  if (n < 1 || n > 4) return p;
  p.px = px1 / n;
  p.py = py1 / n;
  double r = px1;
  if (!paper) {
    p.px /= scale;
    p.py /= scale;
    r = px1 / scale;
  }
  // The density test uses the undivided x pitch, so raising the divisor does not hide the grid.
  // With r = 10 and bairitu = 3 the left side is 60, which passes a haba of 50 but not one of 60.
  p.ok = 2 * r * bairitu > haba;
  // A pitch of 0 (or one that is not a number) in either direction is an empty grid.
  if (!(p.px > 0) || !(p.py > 0) || !std::isfinite(p.px) || !std::isfinite(p.py)) p.ok = false;
  return p;
}

// Runs the four builders on the shared pool and joins their lines in task order.
void BuildInFourTasks(std::vector<Rdata>& out, const std::array<std::function<void(std::vector<Rdata>&)>, 4>& tasks) {
  // Each task fills only its own vector, so no lock is needed, and the joined order does not
  // depend on which task ends first.
  std::array<std::vector<Rdata>, 4> parts;
  try {
    RunSlices(4, [&](int slice) { tasks[static_cast<size_t>(slice)](parts[static_cast<size_t>(slice)]); });
  } catch (...) {
    // An exception coming out of the tasks ends here and leaves an empty grid, not a partial one;
    // the caller is not told.
    out.clear();
    return;
  }
  out = std::move(parts[0]);
  for (size_t i = 1; i < 4; ++i) out.insert(out.end(), parts[i].begin(), parts[i].end());
}

}  // namespace

// Finds the grid line near the lower edge of the box in each direction and steps from there across
// the view. The lines advance towards larger coordinates, so _Left_x and _Left_y must hold the
// smaller values of the box.
void TGridobj::gl_set1(double _kx1, double _ky1, double _px1, double _py1, double _scale, double _bairitu,
                       double _Left_x, double _Left_y, double _Right_x, double _Right_y, uint8_t _Gridview,
                       bool _GridType, int32_t _GridviewHaba, double) {
  FGridData.clear();
  const Pitch p = GridPitch(_px1, _py1, _scale, _bairitu, _Gridview, _GridType, _GridviewHaba);
  if (!p.ok) return;
  const double cx = std::fabs(_Left_x - _Right_x) / p.px, cy = std::fabs(_Left_y - _Right_y) / p.py;
  // The limit is tested on the doubles before they are converted, so an enormous quotient never
  // reaches the integer cast.
  if (cx > kMaxFamilyLines || cy > kMaxFamilyLines) return;
  const int64_t nx = static_cast<int64_t>(std::nearbyint(cx)) + 1, ny = static_cast<int64_t>(std::nearbyint(cy)) + 1;
  const int64_t hx = nx / 2, hy = ny / 2;
  // kx and ky are the numbers of the starting lines counted from the base point. With base 0,
  // pitch 10 and left edge 25, kx is 2 and x0 is 20.
  const int64_t kx = Trunc((_Left_x - _kx1) / p.px), ky = Trunc((_Left_y - _ky1) / p.py);
  const double x0 = static_cast<double>(kx) * p.px + _kx1, y0 = static_cast<double>(ky) * p.py + _ky1;
  const int n = _Gridview;
  const auto sub = [n](int64_t index) { return n > 1 && index % n != 0; };
  const auto vertical = [&](int64_t from, int64_t to) {
    // The returned task holds p by reference, so it must run before gl_set1 returns; the range and
    // start values are copied.
    return [=, &p](std::vector<Rdata>& out) {
      for (int64_t i = from; i <= to; ++i) {
        const double x = x0 + static_cast<double>(i) * p.px;
        out.push_back(GridLine(x, _Left_y, x, _Right_y, sub(kx + i)));
      }
    };
  };
  const auto horizontal = [&](int64_t from, int64_t to) {
    return [=, &p](std::vector<Rdata>& out) {
      for (int64_t i = from; i <= to; ++i) {
        const double y = y0 + static_cast<double>(i) * p.py;
        out.push_back(GridLine(_Left_x, y, _Right_x, y, sub(ky + i)));
      }
    };
  };
  BuildInFourTasks(FGridData, {vertical(0, hx), vertical(hx + 1, nx), horizontal(0, hy), horizontal(hy + 1, ny)});
}

// Angles within 0.001 of zero go to gl_set1. Otherwise two families of lines are counted outwards
// from the base point, each split into its positive and negative side, and every line is cut to
// the visible box.
void TGridobj::gl_set(double _kx1, double _ky1, double _px1, double _py1, double _scale, double _bairitu,
                      double _Left_x, double _Left_y, double _Right_x, double _Right_y, uint8_t _Gridview,
                      bool _GridType, int32_t _GridviewHaba, double _GridKakudo) {
  if (std::fabs(_GridKakudo) <= 0.001) {
    gl_set1(_kx1, _ky1, _px1, _py1, _scale, _bairitu, _Left_x, _Left_y, _Right_x, _Right_y, _Gridview, _GridType,
            _GridviewHaba, _GridKakudo);
    return;
  }
  FGridData.clear();
  const Pitch p = GridPitch(_px1, _py1, _scale, _bairitu, _Gridview, _GridType, _GridviewHaba);
  if (!p.ok) return;
  const double th = _GridKakudo;
  const double t = th * kPi / 180;
  const double ux = std::cos(t), uy = std::sin(t);
  // How far the visible box reaches from the base point along each grid direction, in lines.
  double uMin = 0, uMax = 0, vMin = 0, vMax = 0;
  for (const auto& [x, y] : {std::pair{_Left_x, _Left_y}, std::pair{_Right_x, _Left_y}, std::pair{_Left_x, _Right_y},
                             std::pair{_Right_x, _Right_y}}) {
    const double dx = x - _kx1, dy = y - _ky1;
    // Projects the corner onto the turned axes and divides by the pitch, giving a distance in
    // lines. At 90 degrees with pitch 10, a corner 50 above the base point has along = 5 and
    // across = 0. The ranges start from 0, so they include the base point even when it lies
    // outside the view.
    const double along = (dx * ux + dy * uy) / p.px, across = (-dx * uy + dy * ux) / p.py;
    uMin = std::min(uMin, along);
    uMax = std::max(uMax, along);
    vMin = std::min(vMin, across);
    vMax = std::max(vMax, across);
  }
  if (std::max({uMax, -uMin, vMax, -vMin}) > kMaxFamilyLines) return;
  // The 50 extra lines are a margin beyond the farthest corner: uMax = 12.7 gives 62. Lines that
  // miss the box are dropped later, so the margin costs time but adds nothing to the result.
  const int64_t cx1 = Trunc(uMax) + 50, cx2 = Trunc(-uMin) + 50, cy1 = Trunc(vMax) + 50, cy2 = Trunc(-vMin) + 50;
  const int n = _Gridview;
  const double root2 = std::sqrt(2.0);
  // Line i of a family: two points on it (at the distances and angles counted from the base
  // point), then its crossings with the side lines of the visible box.
  const auto family = [&](double pitch, double a1, double a2, double zeroAngle, double zeroLength, int64_t from,
                          int64_t to) {
    return [=](std::vector<Rdata>& out) {
      for (int64_t i = from; i <= to; ++i) {
        double x1, y1, x2, y2;
        if (i == 0) {
          x1 = _kx1;
          y1 = _ky1;
          PolarPoint(WrapAngle360Once(NormalizeAngle(zeroAngle)), zeroLength, _kx1, _ky1, x2, y2);
        } else {
          const double d = static_cast<double>(i) * pitch;
          PolarPoint(WrapAngle360Once(NormalizeAngle(a1)), d, _kx1, _ky1, x1, y1);
          // 45 degrees further on and root 2 times as far gives a second point with the same
          // distance along the family's axis. For i = 2 and pitch 10 the points are (20, 0) and
          // (20, 20) in turned coordinates, so the line stands square to a1.
          PolarPoint(WrapAngle360Once(NormalizeAngle(a2)), d * root2, _kx1, _ky1, x2, y2);
        }
        double qx1, qy1, qx2, qy2;
        if (!LineAcrossRect(x1, y1, x2, y2, _Left_x, _Left_y, _Right_x, _Right_y, qx1, qy1, qx2, qy2)) continue;
        out.push_back(GridLine(qx1, qy1, qx2, qy2, n > 1 && i % n != 0));
      }
    };
  };
  // Only the first and third tasks start at 0, so the two lines through the base point are not
  // built twice; the other two start at 1 and never use their zero angle and length.
  BuildInFourTasks(FGridData, {family(p.px, th, th + 45, th + 90, 1000, 0, cx1),
                               family(p.px, th + 180, th + 225, 0, 0, 1, cx2),
                               family(p.py, th + 90, th + 135, th, 300, 0, cy1),
                               family(p.py, th - 90, th - 45, 0, 0, 1, cy2)});
}

// ---- The canvas's side ---------------------------------------------------------------------

GridSettings TcadBox::Grid() const {
  // The values fill the settings by position, so their order has to follow the fields of
  // GridSettings.
  return {FGridview, FGridType, SunPo.Grd_x, SunPo.Grd_y, SunPo.Grd_kx, SunPo.Grd_ky, SunPo.Grd_Kakudo};
}

void TcadBox::SetGrid(const GridSettings& grid) {
  FGridview = grid.FGridview;
  FGridType = grid.FGridType;
  SunPo.Grd_x = grid.Grd_x;
  SunPo.Grd_y = grid.Grd_y;
  SunPo.Grd_kx = grid.Grd_kx;
  SunPo.Grd_ky = grid.Grd_ky;
  SunPo.Grd_Kakudo = grid.Grd_Kakudo;
  // The lines of the previous grid go; the next redraw computes the new ones.
  GridData_clear();
  MyGridobj.clear();
}

// The canvas holds the working grid settings, so they are copied into the drawing just before it
// is handed out. The result refers to the canvas's own drawing, not to a copy.
Drawing& TcadBox::DrawingToSave() {
  drawing_->grid = Grid();
  return *drawing_;
}

void TcadBox::DrawGrid() {
  if (FGridview == 0) return;
  const uint8_t g = FWriteGrupe_No();
  // A write group outside the table takes the scale of group 0 instead of reading past its end.
  MyGridobj.gl_set(SunPo.Grd_kx, SunPo.Grd_ky, SunPo.Grd_x, SunPo.Grd_y, FGrupe_Scale()[g < kGroups ? g : 0],
                   Fbairitu, left_x, left_y, Right_x, Right_y, FGridview, FGridType, FGridviewHaba,
                   SunPo.Grd_Kakudo);
  gridLines = MyGridobj.FGridData;
}

// Serves both the base point and the angle command: the press only stores a point in Dstart, and
// the release applies it.
void TcadBox::dtGridkizyunTen_MouseDown(TShiftState Shift, double X, double Y) {
  if (FGridview == 0) return;
  if (FButonType != dtGridkizyunTen && FButonType != dtGridKakudo) return;
  S_button = CommonButtonOf(Shift, S_button);
  if (SSB_Switch != _off) return;
  const Tpointdbl ofs = RotateOffsetVector(SunPo.Zikukaku, RealToPaperLength(false, SunPo.ofs_x),
                                           RealToPaperLength(false, SunPo.ofs_y));
  if (S_button == L) {
    Dstart = {X + ofs.x, Y + ofs.y};
  } else if (S_button == R) {
    double x = X, y = Y;
    // The right button needs a point found by SenTanZa; when there is none, S_button is cleared so
    // that the release does nothing.
    if (SenTanZa(Snap(), x, y, 0)) Dstart = {x + ofs.x, y + ofs.y};
    else S_button = none;
  }
}

void TcadBox::dtGridkizyunTen_MouseMove(TShiftState Shift, double X, double Y) {
  if (FGridview == 0) return;
  if (aids.DragGestureTrack && aids.DragGestureTrack(*this, Shift, X, Y, FButonType)) {
    // A move taken by the gesture tracker clears the button, so the following release does not
    // also set the base point or angle.
    S_button = none;
    return;
  }
  if (FButonType == dtGridkizyunTen)
    Msg(QStringLiteral("グリッド基準点位置変更　対象点指示  [左クリック（自由）：右クリック（点読取り）]"));
  else if (FButonType == dtGridKakudo)
    Msg(QStringLiteral("角度読取線指示    [左クイック：（平行）  右クイック：（左+180）]"));
}

void TcadBox::dtGridkizyunTen_MouseUp(TShiftState, double, double) {
  if (FGridview == 0) return;
  if (M_button != none || S_button == none || SSB_Switch != _off) return;
  if (FButonType == dtGridkizyunTen) {
    SunPo.Grd_kx = Dstart.x;
    SunPo.Grd_ky = Dstart.y;
  } else if (FButonType == dtGridKakudo) {
    // Without the hook, or when it reads no angle, the handler returns before the resets below, so
    // the command stays active and the grid angle is unchanged.
    if (!aids.ReadAngleFromEntity || !aids.ReadAngleFromEntity(*this, Dstart.x, Dstart.y, S_button == R)) return;
    SunPo.Grd_Kakudo = GridAngleOf(SunPo.H_kakudo);
  } else {
    return;
  }
  SwitchCommand(FlgButonType, Keep::Everything);
  SSB_Switch = _off;
  S_button = none;
  Paint_original(true);
}

// Folds an angle into the quarter turn from 0 to below 90: 200 gives 20 and 90 gives 0. Values of
// 360 and more give 0 without being wrapped, and negative ones come back unchanged.
double GridAngleOf(double a) {
  if (a >= 360) return 0;
  if (a >= 270) return a - 270;
  if (a >= 180) return a - 180;
  if (a >= 90) return a - 90;
  return a;
}

}  // namespace kelvo
