// The figure generator's fitting elevations (kinds 51 to 56): the front views of windows and doors
// with reveal, casing, sill flashing, units and mullions, leaves, opening symbols and rails.
#include "calc_objects/figures/figure_generator.h"

#include "calc_objects/calc_records.h"
#include "geometry/point_angle.h"

#include <cmath>

namespace kelvo {

namespace {

// The running state of one elevation: the derived paper lengths, the origin and the output. Its
// drawing routines take local coordinates; their per-kind variants are options of one routine.
class ElevationState {
 public:
  ElevationState(const RFirstData15Rec& r, double S, uint8_t kind, TRdata& out) : rec(r), S(S), kind(kind), out(out) {
    n = r.Maisu;
    c = r.chiriHan ? r.chiri / S : 0;
    p = r.HHoudatew / S;
    if (r.ZenW) {
      // No units give no unit width (instead of a division by zero).
      u = n > 0 ? (r.W / S - (n - 1) * p) / n : 0;
      T = r.W / S + 2 * c;
    } else {
      u = r.W / S;
      T = ((r.HHoudatew + r.W) * (n - 1) + r.W) / S + 2 * c;
    }
    h = r.H / S;
    g = r.Gakuw / S;
    m = r.Mizukiri / S;
    fu = r.Waku_uw / S;
    fd = r.Waku_dw / S;
    fs = r.Waku_Lw / S;
    fc = r.Waku_cw / S;
  }

  const RFirstData15Rec& rec;
  const double S;
  const uint8_t kind;
  TRdata& out;
  int32_t n = 0;
  double c = 0, p = 0, u = 0, T = 0, h = 0, g = 0, m = 0, fu = 0, fd = 0, fs = 0, fc = 0;
  double ox = 0, oy = 0;

  void ElevationLine(uint8_t typ, double x1, double y1, double x2, double y2) {
    Rdata& e = out.emplace_back();
    e.ztyp = DrSen;
    e.typ = typ;
    e.x1 = ox + x1, e.y1 = oy + y1, e.x2 = ox + x2, e.y2 = oy + y2;
  }
  void Line(double x1, double y1, double x2, double y2) { ElevationLine(0, x1, y1, x2, y2); }

  // How a box lengthens its sides by e1 above and e2 below (or its top line sideways).
  enum class BoxSide { Right, Left, TopSideways };
  void ElevationBox(double x1, double y1, double x2, double y2, double e1, double e2, BoxSide side = BoxSide::Right) {
    if (side == BoxSide::TopSideways) {
      Line(x1, y1, x2, y1);
      Line(x1 - e1, y2, x2 + e2, y2);
      Line(x1, y1, x1, y2);
      Line(x2, y1, x2, y2);
      return;
    }
    Line(x1, y1, x2, y1);
    Line(x1, y2, x2, y2);
    if (side == BoxSide::Left) {
      Line(x1, y1 - e2, x1, y2 + e1);
      Line(x2, y1, x2, y2);
    } else {
      Line(x1, y1, x1, y2);
      Line(x2, y1 - e2, x2, y2 + e1);
    }
  }

  // The glass edges of a leaf, each only where its frame member has a width. skipRight >= 9
  // leaves the right edge out; topOnlyWhenDeeper (the lower sash of the vertical sliding kind)
  // draws the top edge only when the top rail is deeper than the meeting rail; skipLeft >= 9
  // leaves the left edge out and `start` moves the bottom and top edges' left end.
  struct EdgeOptions {
    double skipRight = 0;
    bool rightAlways = false;
    bool topOnlyWhenDeeper = false;
    double skipLeft = 0;
    double start = 0;
  };
  void LeafEdges(double x1, double y1, double x2, double y2, const EdgeOptions& o) {
    const bool side = rec.Waku_Lw > 0;
    if (rec.Waku_dw > 0) Line(x1 + o.start, y1, x2, y1);
    if (rec.Waku_uw > 0 && (!o.topOnlyWhenDeeper || fu - fc > 0.01)) Line(x1 + o.start, y2, x2, y2);
    if (side && o.skipLeft < 9) Line(x1, y1, x1, y2);
    if (side && (o.rightAlways || o.skipRight < 9)) Line(x2, y1, x2, y2);
  }
  void LeafEdges(double x1, double y1, double x2, double y2, double skip) {
    EdgeOptions o;
    o.skipRight = skip;
    LeafEdges(x1, y1, x2, y2, o);
  }

  void OpeningMark(double x1, double y1, double x2, double y2, double pivot) {
    const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    const double mm = 1 / S;
    switch (rec.Hiraki) {
      case 1: {
        // The hinged and single kinds carry a smaller arrow.
        const bool small = kind == 52 || kind == 53;
        const double a = (small ? 150 : 180) * mm, b = (small ? 80 : 90) * mm, e = (small ? 40 : 60) * mm;
        Line(cx - a, cy, cx + a, cy);
        Line(cx - a, cy, cx - a + b, cy + e);
        Line(cx + a, cy, cx + a - b, cy - e);
        break;
      }
      case 2:
        ElevationLine(6, x1, y2, cx, y1);
        ElevationLine(6, x2, y2, cx, y1);
        break;
      case 3:
        ElevationLine(6, x1, y2, x2, cy);
        ElevationLine(6, x1, y1, x2, cy);
        break;
      case 4:
        ElevationLine(6, x1, y1, x2, y2);
        break;
      case 5: {
        const double ax = std::fabs(pivot) >= 0.0001 ? x1 + pivot : cx;
        ElevationLine(6, x1, cy, ax, y1);
        ElevationLine(6, x2, cy, ax, y1);
        ElevationLine(6, x1, cy, ax, y2);
        ElevationLine(6, x2, cy, ax, y2);
        break;
      }
      case 6:
        ElevationLine(6, x1, y1, cx, y2);
        ElevationLine(6, x2, y1, cx, y2);
        break;
      case 7: {
        const double d = std::fabs(x1 - x2);
        const double xa = x1 + d / 4, xb = x1 + 3 * d / 4;
        Line(xa - 120 * mm, cy, xa + 120 * mm, cy);
        Line(xa - 120 * mm, cy, xa - 30 * mm, cy + 60 * mm);
        Line(xb - 120 * mm, cy, xb + 120 * mm, cy);
        Line(xb + 120 * mm, cy, xb + 30 * mm, cy + 60 * mm);
        break;
      }
      case 8:
        Line(cx, cy - 180 * mm, cx, cy + 180 * mm);
        Line(cx, cy - 180 * mm, cx - 60 * mm, cy - 90 * mm);
        Line(cx, cy + 180 * mm, cx + 60 * mm, cy + 90 * mm);
        break;
      default:
        break;
    }
  }

  // One rail span from xa to xb, at the rail's lower and then its upper edge.
  void RailSpan(double xa, double xb, double ya, double yb) {
    Line(xa, ya, xb, ya);
    Line(xa, yb, xb, yb);
  }

  // The middle rail across the leaves of one unit (x1..x2), measured from y1, the top of the
  // bottom rail, whether stiles are drawn or not.
  void MiddleRail(double x1, double y1, double x2, double /*y2*/, double left, double right, double meet,
                  double pivot) {
    if (!rec.NakaSanHan) return;
    const double ya = y1 + rec.NakaSanH / S;
    const double yb = ya + rec.NakaSanW / S;
    const double D = std::fabs(x1 - x2);
    switch (kind) {
      case 51: {
        const double mid = (x1 + x2) / 2;
        const double w = right != 0 ? meet / 2 - right : -meet / 2;
        Line(x1 + left, ya, mid + w, ya);
        Line(x1 + left, yb, mid + w, yb);
        Line(mid + left - meet / 2, ya, x2 - right, ya);
        Line(mid + left - meet / 2, yb, x2 - right, yb);
        break;
      }
      case 52:
        RailSpan(x1 + left, x2 - right, ya, yb);
        break;
      case 53: {
        const double z = std::fabs(pivot) >= 0.0001 ? x1 + pivot : (x1 + x2) / 2;
        RailSpan(x1 + left, z - right, ya, yb);
        RailSpan(z + left, x2 - right, ya, yb);
        break;
      }
      case 55: {
        const double a = x1 + D / 3, b = x1 + 2 * D / 3;
        const double w = right > meet / 2 ? meet / 2 - right : -meet / 2;
        RailSpan(x1 + left, a + w, ya, yb);
        RailSpan(a + right - meet / 2, b + w, ya, yb);
        RailSpan(b + left - meet / 2, x2 - right, ya, yb);
        break;
      }
      case 56: {
        const double w = right > meet ? right - meet / 2 : meet / 2;
        RailSpan(x1 + left, x1 + D / 4 - w, ya, yb);
        RailSpan(x1 + 3 * D / 4 + w, x2 - right, ya, yb);
        RailSpan(x1 + D / 4 + right - meet / 2, x1 + D / 2 - left, ya, yb);
        RailSpan(x1 + D / 2 + left, x1 + 3 * D / 4 - right + meet / 2, ya, yb);
        break;
      }
      default:
        break;
    }
  }

  // The small ventilation panel at the top of the left or right leaf (two-panel sliding only).
  void VentPanel(double x1, double /*y1*/, double x2, double y2, double left, double right, double meet) {
    const double b1 = y2 - 150 / S, b2 = y2 - 180 / S;
    const double mid = (x1 + x2) / 2;
    const double w = right != 0 ? meet / 2 - right : -meet / 2;
    if (rec.Kankikomado == 1) {
      Line(x1 + left, b1, mid + w, b1);
      Line(x1 + left, b2, mid + w, b2);
      Line((x1 + mid) / 2, y2, (x1 + mid) / 2, b1);
    } else if (rec.Kankikomado == 2) {
      const double ea = mid + left - meet / 2, eb = x2 - right;
      Line(ea, b1, eb, b1);
      Line(ea, b2, eb, b2);
      Line((ea + eb) / 2, y2, (ea + eb) / 2, b1);
    }
  }

  // Louvre lines from the top edge down, every 75 mm or 45 mm.
  void GlassHatch(double x1, double y1, double x2, double y2) {
    double d = 0;
    if (rec.GHatch == 1) d = 75 / S;
    else if (rec.GHatch == 2) d = 45 / S;
    else return;
    const double count = std::trunc(std::fabs(y1 - y2) / d);
    // A height from a settings file that asks for more lines than any division: none at all.
    if (!(count <= kMaxDivisionParts)) return;
    const int32_t N = static_cast<int32_t>(count);
    for (int32_t j = 1; j <= N; ++j) Line(x1, y2 - j * d, x2, y2 - j * d);
  }

  void Outline() {
    const double L = -c, R = T - c, Y = h + c;
    const bool sill = rec.Mizukiri > 0;
    switch (rec.Gakukazu) {
      case 1:
        ElevationBox(L, -m, R, Y, 0, 0);
        Line(L - g, 0, L - g, Y);
        Line(R + g, 0, R + g, Y);
        if (sill) Line(L, 0, R, 0);
        break;
      case 2:
        Line(L, 0, L, Y);
        Line(R, 0, R, Y);
        Line(L, Y, R, Y);
        Line(L - g, -m, R + g, -m);
        Line(L - g, -m, L - g, Y + g);
        Line(L - g, Y + g, R + g, Y + g);
        Line(R + g, -m, R + g, Y + g);
        if (sill) Line(L - g, 0, R + g, 0);
        break;
      case 3:
        ElevationBox(L, -m, R, Y, 0, 0);
        ElevationBox(L - g, -g - m, R + g, Y + g, 0, 0);
        if (sill) Line(L, 0, R, 0);
        break;
      default:
        ElevationBox(L, -m, R, Y, 0, 0);
        if (sill) Line(L, 0, R, 0);
        break;
    }
  }

  void FrameEdges(double X) {
    Line(X, 0, X, h);
    Line(X + u, 0, X + u, h);
    Line(X, h, X + u, h);
  }

  // ---- The leaves of one unit, by kind ----

  void Leaves51(double X) {
    const double t = h - fu;
    const double xm = X + u / 2 - fc / 2;
    switch (rec.KamachiHan) {
      case 1:
        ElevationBox(X + fs, fd, xm, t, fu, fd);
        ElevationBox(xm + fs, fd, X + u - fs, t, 0, 0);
        break;
      case 2:
        if (fs > fc) LeafEdges(X + fs, fd, X + u / 2 + fc / 2 - fs, t, 0);
        else LeafEdges(X + fs, fd, xm, t, 10);
        LeafEdges(xm + fs, fd, X + u - fs, t, 0);
        Line(xm, 0, xm, h);
        break;
      default:
        Line(xm, 0, xm, h);
        break;
    }
  }

  void Leaves52(double X) {
    if (rec.KamachiHan != 0) {
      EdgeOptions o;
      o.rightAlways = true;
      LeafEdges(X + fs, fd, X + u - fs, h - fu, o);
      GlassHatch(X + fs, fd, X + u - fs, h - fu);
    } else {
      GlassHatch(X, 0, X + u, h);
    }
  }

  void Leaves53(double X, double q) {
    const double t = h - fu;
    if (rec.KamachiHan != 0) {
      ElevationBox(X + fs, fd, X + q - fs, t, 0, 0);
      ElevationBox(X + q + fs, fd, X + u - fs, t, 0, 0);
    }
    Line(X + q, 0, X + q, h);
  }

  void Leaves54(double X) {
    const double t = h - fu;
    const double ym = (h - fc) / 2;
    const double lowerTop = (h + fc) / 2 - fu;
    switch (rec.KamachiHan) {
      case 1:
        ElevationBox(X + fs, fd, X + u - fs, lowerTop, fs, fs, BoxSide::TopSideways);
        ElevationBox(X + fs, ym + fd, X + u - fs, t, 0, 0, BoxSide::TopSideways);
        break;
      case 2: {
        EdgeOptions lower;
        lower.topOnlyWhenDeeper = true;
        LeafEdges(X + fs, fd, X + u - fs, lowerTop, lower);
        LeafEdges(X + fs, ym + fd, X + u - fs, t, EdgeOptions{});
        Line(X, ym, X + u, ym);
        break;
      }
      default:
        Line(X, ym, X + u, ym);
        break;
    }
  }

  void Leaves55(double X) {
    const double t = h - fu;
    const double x1m = X + u / 3 - fc / 2, x2m = X + 2 * u / 3 - fc / 2;
    switch (rec.KamachiHan) {
      case 1:
        ElevationBox(X + fs, fd, x1m, t, fu, fd);
        ElevationBox(x1m + fs, fd, x2m, t, fu, fd);
        ElevationBox(x2m + fs, fd, X + u - fs, t, 0, 0);
        break;
      case 2:
        if (fs > fc) {
          LeafEdges(X + fs, fd, X + u / 3 + fc / 2 - fs, t, 0);
          LeafEdges(x1m + fs, fd, X + 2 * u / 3 + fc / 2 - fs, t, 0);
        } else {
          LeafEdges(X + fs, fd, x1m, t, 10);
          LeafEdges(x1m + fs, fd, x2m, t, 10);
        }
        LeafEdges(x2m + fs, fd, X + u - fs, t, 0);
        Line(x1m, 0, x1m, h);
        Line(x2m, 0, x2m, h);
        break;
      default:
        Line(x1m, 0, x1m, h);
        Line(x2m, 0, x2m, h);
        break;
    }
  }

  void Leaves56(double X) {
    const double t = h - fu;
    const double xc = X + u / 2, xl = X + u / 4 - fc / 2, xr = X + 3 * u / 4 + fc / 2;
    switch (rec.KamachiHan) {
      case 1:
        ElevationBox(X + fs, fd, xl, t, fu, fd, BoxSide::Right);
        ElevationBox(xl + fs, fd, xc - fs, t, 0, 0, BoxSide::Right);
        ElevationBox(xc + fs, fd, X + 3 * u / 4 - fc / 2, t, 0, 0, BoxSide::Left);
        ElevationBox(X + 3 * u / 4 + fs - fc / 2, fd, X + u - fs, t, fu, fd, BoxSide::Left);
        Line(xc, 0, xc, h);
        break;
      case 2: {
        const EdgeOptions all;
        if (fs >= fc) {
          LeafEdges(X + fs, fd, X + u / 4 + fc / 2 - fs, t, all);
          LeafEdges(X + 3 * u / 4 + fs - fc / 2, fd, X + u - fs, t, all);
        } else {
          LeafEdges(X + fs, fd, xl, t, all);
          // The fourth leaf starts on the right meeting line, without a left edge of its own.
          EdgeOptions noLeft;
          noLeft.skipLeft = 10;
          LeafEdges(xr, fd, X + u - fs, t, noLeft);
        }
        LeafEdges(xl + fs, fd, xc - fs, t, all);
        LeafEdges(xc + fs, fd, X + 3 * u / 4 + fc / 2 - fs, t, all);
        Line(xl, 0, xl, h);
        Line(xc, 0, xc, h);
        Line(xr, 0, xr, h);
        break;
      }
      default:
        Line(xl, 0, xl, h);
        Line(xc, 0, xc, h);
        Line(xr, 0, xr, h);
        break;
    }
  }
};

}  // namespace

void TBuzaidanmenobj::Elevation(uint8_t kind) {
  // A scale that is no positive number cannot turn real lengths into paper ones.
  if (!(Scale > 0) || !std::isfinite(Scale)) return;
  TRdata out;
  ElevationState e(Set.RFirstData15, Scale, kind, out);
  const RFirstData15Rec& r = Set.RFirstData15;
  // The base point lies on the units and mullions alone, without reveal, casing or flashing.
  PlaceBasePoint(e.T - 2 * e.c, e.h, 0);
  e.ox = px1 + Ki_x;
  e.oy = py1 + Ki_y;
  e.Outline();
  // No units (a record from a settings file): the outline alone.
  if (e.n > 0 && r.chiriHan) e.FrameEdges(0);
  const double k = r.Kaiichi / Scale;
  const double q = k > 0 ? k : e.u / 2;
  for (int32_t i = 0; i < e.n; ++i) {
    const double X = i * (e.u + e.p);
    switch (kind) {
      case 51: e.Leaves51(X); break;
      case 52: e.Leaves52(X); break;
      case 53: e.Leaves53(X, q); break;
      case 54: e.Leaves54(X); break;
      case 55: e.Leaves55(X); break;
      default: e.Leaves56(X); break;
    }
    if (i > 0) {
      e.Line(X - e.p + e.c, 0, X - e.p + e.c, e.h + e.c);
      e.Line(X - e.c, 0, X - e.c, e.h + e.c);
      if (r.chiriHan) e.FrameEdges(X);
    }
    e.OpeningMark(X, 0, X + e.u, e.h, kind == 53 ? k : 0);
    if (kind != 54) {
      const bool stiles = r.KamachiHan != 0;
      const double top = stiles ? e.h - e.fu : e.h;
      const double side = stiles ? e.fs : 0;
      if (kind == 51) e.VentPanel(X, e.fd, X + e.u, top, side, side, e.fc);
      e.MiddleRail(X, e.fd, X + e.u, top, side, side, e.fc, k);
    }
  }
  if (std::fabs(katamuki) > 0.0001) {
    const Tpointdbl O{e.ox, e.oy};
    for (Rdata& d : out) {
      const Tpointdbl a = TurnAbout(katamuki, O, {d.x1, d.y1});
      const Tpointdbl b = TurnAbout(katamuki, O, {d.x2, d.y2});
      d.x1 = a.x, d.y1 = a.y, d.x2 = b.x, d.y2 = b.y;
    }
  }
  Out.BuzaiData.swap(out);
}

void TBuzaidanmenobj::ElevationSliding2() { Elevation(51); }
void TBuzaidanmenobj::ElevationHingedFixed() { Elevation(52); }
void TBuzaidanmenobj::ElevationDoubleHinged() { Elevation(53); }
void TBuzaidanmenobj::ElevationUpDown() { Elevation(54); }
void TBuzaidanmenobj::ElevationSliding3() { Elevation(55); }
void TBuzaidanmenobj::ElevationSliding4() { Elevation(56); }

}  // namespace kelvo
