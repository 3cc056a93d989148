// The cross-line cursor guide: its figure, moving it with the pointer (giving way when the
// pointer moves on), and taking it off the screen around redraws, releases and cancels.
#include "canvas/cursor_guide.h"
#include "canvas/preview_layer.h"

#include "canvas/cad_box.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"
#include "platform/numeric.h"
#include "settings/program_settings.h"
#include "platform/angle_units.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

// Builds a cross with optional ruler ticks around the pointer as a list of line entries and paints
// it in XOR, so painting the same entries again takes them off. KeiSan fills the list with the two
// cross lines first and the ticks after them, and MoveRingCursor erases the old list, recalculates
// and paints the new one. Ring_Switch is true while the guide is off the screen, and the list must
// match what is painted or an erase would leave traces. FRing_han 0 turns the guide off, 1 limits
// it to the states listed here, and other values show it in every state.
bool IsRangeState(uint8_t state) {
  switch (state) {
    case dtHani: case dtHanisunpo: case dtHanipg: case dtHanipgc: case dthanipgm: case dtDraggu:
    case dtHaniCopy: case dtHaniMove: case dtHaniGai: case dtHaniParamet: case dtKiritoriHani:
    case dtHaniCopyGai: case dtKiritorisakuzyo: case dtzikukaku: case dtHaniGaibu: case dtHachiHani:
      return true;
    default:
      return false;
  }
}

void TRingobj::Append(double x1, double y1, double x2, double y2) {
  Rdata d;
  d.ztyp = DrSen;
  d.x1 = x1;
  d.y1 = y1;
  d.x2 = x2;
  d.y2 = y2;
  FRingData.push_back(d);
  kazu = static_cast<int32_t>(FRingData.size()) - 1;
}

// Keeps the entries below i; a negative i or one past the end changes nothing.
void TRingobj::cut(int32_t i) {
  if (i >= 0 && static_cast<size_t>(i) < FRingData.size()) FRingData.resize(static_cast<size_t>(i));
}

void TRingobj::KeiSan(double _xx, double _yy, double _kkatamuki, double _Bairitu, double _scale) {
  FRingData.clear();
  kazu = -1;
  const double px = ruler.Memori_Lx / _scale, py = ruler.Memori_Ly / _scale;
  // Half lengths divided by the magnification, so ticks keep their size on the screen while
  // zooming.
  const double hs = ruler.Memori_de / _Bairitu * 0.5, hl = ruler.Memori_de2 / _Bairitu * 0.5;
  const bool turned = std::fabs(_kkatamuki) >= 0.0001;
  // A cross looks the same after a quarter turn, so large angles are brought back by multiples of
  // 90: 100 becomes 10 and 350 becomes -10. Each line then stays closer to its own axis.
  double a = _kkatamuki;
  if (a >= 325) a -= 360;
  else if (a > 235 && a < 325) a -= 270;
  else if (a > 135 && a <= 235) a -= 180;
  else if (a >= 45 && a <= 135) a -= 90;
  const double rad = a * kPi / 180, c = std::cos(rad), s = std::sin(rad);
  const auto turn = [&](double& x, double& y) {
    if (!turned) return;
    const double dx = x - _xx, dy = y - _yy;
    x = dx * c - dy * s + _xx;
    y = dx * s + dy * c + _yy;
  };
  const auto add = [&](double x1, double y1, double x2, double y2) {
    turn(x1, y1);
    turn(x2, y2);
    Append(x1, y1, x2, y2);
  };
  add(FRleft_x, _yy, FRRight_x, _yy);
  add(_xx, FRleft_y, _xx, FRRight_y);

  double nL, nR, nD, nU;
  if (!turned) {
    nL = std::fabs(FRleft_x - _xx) / px;
    nR = std::fabs(FRRight_x - _xx) / px;
    nD = std::fabs(FRleft_y - _yy) / py;
    nU = std::fabs(FRRight_y - _yy) / py;
  } else {
    for (Rdata& d : FRingData) {
      double x1, y1, x2, y2;
      if (!LineAcrossRect(d.x1, d.y1, d.x2, d.y2, FRleft_x, FRleft_y, FRRight_x, FRRight_y, x1, y1, x2, y2)) {
        // Fewer than two entries remain, which the drawing methods treat as no guide at all. The
        // return must follow at once, because the resize ends the validity of the loop over the
        // list.
        FRingData.resize(static_cast<size_t>(&d - FRingData.data()));
        kazu = static_cast<int32_t>(FRingData.size()) - 1;
        return;
      }
      d.x1 = x1;
      d.y1 = y1;
      d.x2 = x2;
      d.y2 = y2;
    }
    const Rdata &e0 = FRingData[0], &e1 = FRingData[1];
    nL = PointDistance(_xx, _yy, e0.x1, e0.y1) / px;
    nR = PointDistance(_xx, _yy, e0.x2, e0.y2) / px;
    nD = PointDistance(_xx, _yy, e1.x1, e1.y1) / py;
    nU = PointDistance(_xx, _yy, e1.x2, e1.y2) / py;
    if (a < 0) std::swap(nL, nR);
  }
  if (!ruler.Memori_hyozi || _Bairitu < 1.0) return;
  // A zero, negative or NaN pitch ends here, before the quotients above are turned into tick
  // counts.
  if (!(px > 0) || !(py > 0)) return;
  // Nearly level turned lines end far outside the view: no arm needs more ticks than reach the
  // farthest corner of the visible box.
  const double reach = std::max({PointDistance(_xx, _yy, FRleft_x, FRleft_y), PointDistance(_xx, _yy, FRRight_x, FRleft_y),
                                 PointDistance(_xx, _yy, FRleft_x, FRRight_y), PointDistance(_xx, _yy, FRRight_x, FRRight_y)});
  const auto count = [&](double n, double pitch) {
    // The fraction is dropped, so 7.8 pitches give 7 ticks. With a reach of 100 and a pitch of 10,
    // no arm gets more than 11.
    return Trunc(std::min(n, reach / pitch + 1.0));
  };
  const int64_t arms[4] = {count(nL, px), count(nR, px), count(nD, py), count(nU, py)};
  for (int arm = 0; arm < 4; ++arm) {
    // Counting restarts at the centre on each arm, so long ticks sit symmetrically: with
    // Memori_totukan 5 they are ticks 5, 10 and so on. A value of 0 or less gives none, since the
    // count starts at 1.
    int32_t cnt = 0;
    for (int64_t j = 1; j <= arms[arm]; ++j) {
      ++cnt;
      double h = hs;
      if (cnt == ruler.Memori_totukan) {
        h = hl;
        cnt = 0;
      }
      if (arm < 2) {
        // Positions are worked out for an upright cross; add then turns them about the pointer.
        const double x = _xx + (arm == 0 ? -1.0 : 1.0) * static_cast<double>(j) * px;
        add(x, _yy - h, x, _yy + h);
      } else {
        const double y = _yy + (arm == 2 ? -1.0 : 1.0) * static_cast<double>(j) * py;
        add(_xx - h, y, _xx + h, y);
      }
    }
  }
}

// ---- The canvas's side ---------------------------------------------------------------------

bool TcadBox::RingShownInState() const {
  if (FRing_han == 0) return false;
  return FRing_han != 1 || IsRangeState(FButonType);
}

void TcadBox::DrawRingEntries(size_t from, size_t to) {
  auto dc = PreviewContext(*this);
  // On a pixel of colour Color this XOR gives FRingcol, and a second pass gives Color back. An
  // erase therefore needs the same colours and view as the painting it removes.
  dc->pen = GdiPen{PenStyle::Solid, PenMode::Xor, 1, drawSettings.FRingcol ^ drawSettings.Color};
  // A margin of a few pixels keeps clipped ends off the window edge; far ends never reach the device.
  const double m = 4 / std::max(mm * Fbairitu, 1e-9);
  for (size_t i = from; i < to && i < MyRing1.FRingData.size(); ++i) {
    const Rdata& d = MyRing1.FRingData[i];
    double x1, y1, x2, y2;
    if (!ClipSegmentToRect(d.x1, d.y1, d.x2, d.y2, left_x - m, left_y - m, Right_x + m, Right_y + m, x1, y1, x2, y2))
      continue;
    dc->MoveTo(WorldToPixelX(x1), WorldToPixelY(y1));
    dc->LineTo(WorldToPixelX(x2), WorldToPixelY(y2));
  }
  ports_.surface->Repaint();
}

void TcadBox::DrawRingCursor() {
  // The call toggles: it paints the guide or removes it, depending on what is on the screen. It
  // does nothing while Ring_Switch marks the guide as off.
  if (!RingShownInState() || Ring_Switch || MyRing1.FRingData.size() < 2) return;
  DrawRingEntries(0, MyRing1.FRingData.size());
}

void TcadBox::TakeRingOffUnlessShown() {
  if (RingShownInState()) return;
  // Painted directly, because DrawRingCursor returns early in a state that shows no guide and
  // would leave the old cross standing.
  if (!Ring_Switch && MyRing1.FRingData.size() >= 2) DrawRingEntries(0, MyRing1.FRingData.size());
  Ring_Switch = true;
}

void TcadBox::MoveRingCursor(double X, double Y) {
  if (FRing_han == 0) return;
  if (!RingShownInState()) {
    TakeRingOffUnlessShown();
    Ringold = {X, Y};
    return;
  }
  // Must come before KeiSan, which discards the entries that are still on the screen.
  if (!Ring_Switch && MyRing1.FRingData.size() >= 2) DrawRingEntries(0, MyRing1.FRingData.size());
  MyRing1.FRleft_x = left_x;
  MyRing1.FRleft_y = left_y;
  MyRing1.FRRight_x = Right_x;
  MyRing1.FRRight_y = Right_y;
  MyRing1.ruler = settings().ruler;
  const uint8_t g = FWriteGrupe_No();
  const double gx = X + 0.3 / Fbairitu, gy = Y - 0.3 / Fbairitu;
  // A group number outside the table falls back to the scale of group 0.
  MyRing1.KeiSan(gx, gy, SunPo.Zikukaku, Fbairitu, FGrupe_Scale()[g < kGroups ? g : 0]);
  const size_t n = MyRing1.FRingData.size();
  if (n >= 2) {
    QPoint last = ports_.input->CursorScreenPos();
    size_t drawn = 0;
    while (drawn < n) {
      // The pointer is looked at before entry 4 and every fifth entry after it.
      size_t next = drawn < 4 ? 4 : drawn + 5;
      if (drawn >= 4) {
        const QPoint now = ports_.input->CursorScreenPos();
        if (std::abs(now.x() - last.x()) > 1 || std::abs(now.y() - last.y()) > 1) {
          // The list is cut to what has been painted, so the next erase does not XOR entries that
          // never reached the screen. With 12 entries the batches are 0-3, 4-8 and 9-11, so a stop
          // leaves 4 or 9.
          MyRing1.cut(static_cast<int32_t>(drawn));
          break;
        }
        last = now;
      }
      next = std::min(next, n);
      DrawRingEntries(drawn, next);
      drawn = next;
    }
  }
  Ringold = {gx, gy};
  pen.mode = PenMode::Copy;
  Ring_Switch = false;
}

void TcadBox::HideRingOnRelease() {
  if (FRing_han != 1) return;
  DrawRingCursor();
  // Set after the drawing call, which would otherwise skip the erase.
  Ring_Switch = true;
}

// Paints nothing and ignores its argument; only Ringold moves, to a far-off point.
void TcadBox::Ring_naibudbl(bool) {
  if (FRing_han == 1 && !Ring_NaiGai && MyRing1.FRingData.size() >= 2) Ringold = {-50000, -50000};
}

}  // namespace kelvo
