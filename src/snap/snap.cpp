// The six snap operations: candidate records from the store, the grid, the sheet and the text
// frames fed to one THitzakei, and the acceptance of its result.
#include "snap/snap.h"

#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"
#include "snap/snap_arc_tests.h"
#include "snap/snap_candidates.h"
#include "snap/snap_points.h"

#include <cmath>

namespace kelvo {
namespace {

Rdata Made(ZuDrawType kind, uint8_t flg) {
  Rdata d;
  d.ztyp = kind;
  d.typ = 1, d.col = 1, d.glp = 1, d.lay = 1;
  d.Pflg = 0;
  d.flg = flg;
  return d;
}

Rdata MadeLine(double x1, double y1, double x2, double y2, uint8_t flg = 0) {
  Rdata d = Made(DrSen, flg);
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  return d;
}

Rdata MadePoint(double x, double y) {
  Rdata d = Made(DrTen, 0);
  d.tx1 = x, d.ty1 = y;
  return d;
}

Rdata MadeCircle(double cx, double cy, double r) {
  Rdata d = Made(Dren, 0);
  d.ex1 = cx, d.ey1 = cy, d.r = r;
  d.kaisikaku = 0, d.syurokaku = 0, d.katamuki = 0, d.henpei = 1;
  return d;
}

inline bool InSquare(double px, double py, double x, double y, double half) {
  return x - half <= px && px <= x + half && y - half <= py && py <= y + half;
}

// One snap in the making: the candidates gathered around the cursor, and the evaluation at
// (x, y) with the aperture of the canvas's zoom (4 millimetres on the screen), fed with what
// touches the aperture square there. Only the point-on-line variant evaluates elsewhere than
// at the cursor.
struct Feed {
  double x, y, ap;
  THitzakei hz;
  int count = 0;

  Feed(const SnapContext& c, double cursor_x, double cursor_y, double _x, double _y, uint8_t hit_typ)
      : x(_x), y(_y), ap(4.0 / c.bairitu), hz(_x, _y, ap, hit_typ, c.bairitu) {
    Point_kei(c.store, cursor_x - ap, cursor_y - ap, cursor_x + ap, cursor_y + ap, c.bairitu);
  }
  Feed(const SnapContext& c, double cursor_x, double cursor_y, uint8_t hit_typ)
      : Feed(c, cursor_x, cursor_y, cursor_x, cursor_y, hit_typ) {}

  void Add(const Rdata& d) {
    hz.Add(d);
    ++count;
  }
  bool Touches(double x1, double y1, double x2, double y2, bool fallback = true) const {
    return SegmentTouchesAperture(x1, y1, x2, y2, x, y, ap, fallback);
  }
  bool Inside(double px, double py) const { return InSquare(px, py, x, y, ap); }
  void AddLineIfTouching(double x1, double y1, double x2, double y2, uint8_t flg = 0) {
    if (Touches(x1, y1, x2, y2)) Add(MadeLine(x1, y1, x2, y2, flg));
  }

  // The full evaluation and the acceptance of its point: within the aperture of the cursor
  // (cx, cy), or the centre of the circle met when centreCounts; false when nothing was fed.
  // The cursor is overwritten only on success.
  bool Evaluated(double& cx, double& cy, bool centreCounts) {
    if (count == 0) return false;
    hz.Zakeisancalc(false);
    return hz.FHitaru && Accept(cx, cy, centreCounts);
  }
  bool Accept(double& cx, double& cy, bool centreCounts) const {
    const double d = PointDistance(cx, cy, hz.FHitKeka.x, hz.FHitKeka.y);
    if (!(d <= ap || (hz.FENcenterhan && centreCounts))) return false;
    cx = hz.FHitKeka.x;
    cy = hz.FHitKeka.y;
    return true;
  }
  // The point-on-line result: 2 with the cursor overwritten, or 0.
  uint8_t OnLine(double& cx, double& cy) const {
    if (!hz.FHitSenzyou) return 0;
    cx = hz.FHitKeka.x;
    cy = hz.FHitKeka.y;
    return 2;
  }
};

void FeedGrid(Feed& f, const SnapContext& c, uint8_t flg) {
  for (const Rdata& g : c.grid) f.AddLineIfTouching(g.x1, g.y1, g.x2, g.y2, flg);
}

void FeedSheetEdges(Feed& f, const Tdrawinp& st, uint8_t flg) {
  const double w = st.Papa_w, h = st.Papa_h;
  const TpointDblDbl edges[4] = {{0, 0, w, 0}, {0, h, w, h}, {0, 0, 0, h}, {w, 0, w, h}};
  for (const TpointDblDbl& e : edges) f.AddLineIfTouching(e.x1, e.y1, e.x2, e.y2, flg);
}

double StyleHeight(const SnapContext& c, const Rdata& d) {
  return d.no < c.styles.size() ? c.styles[d.no].takasa : 0.0;
}

enum class Texts { None, Frame, FrameFromBaseStart, BaseFromStart };

void FeedText(Feed& f, const SnapContext& c, const Rdata& d, Texts how) {
  if (how == Texts::None) return;
  const TpointDblDbl top = TextTopEdge(d.mx1, d.my1, d.mx2, d.my2, StyleHeight(c, d));
  if (how != Texts::BaseFromStart && f.Touches(top.x1, top.y1, top.x2, top.y2, false)) {
    f.Add(MadePoint(top.x1, top.y1));
    f.Add(MadePoint(top.x2, top.y2));
  }
  const bool base = how == Texts::Frame ? f.Touches(d.mx1, d.my1, d.mx2, d.my2, false) : f.Inside(d.mx1, d.my1);
  if (base) {
    f.Add(MadePoint(d.mx1, d.my1));
    f.Add(MadePoint(d.mx2, d.my2));
  }
  if (how == Texts::BaseFromStart) return;
  const double cx = (top.x1 + d.mx2) / 2, cy = (top.y1 + d.my2) / 2;
  if (f.Inside(cx, cy)) f.Add(MadePoint(cx, cy));
}

enum class Lines { Touch, TouchNoFallback, All };

// The gathered store elements in candidate order, each by its kind's test; with Lines::All every
// line as it is and nothing else (the point-on-line variant).
void FeedStore(Feed& f, const SnapContext& c, Lines lines, Texts texts) {
  const Tdrawinp& st = c.store;
  for (const Rsakuga& s : st.M_SakugaData) {
    if (s.DataBan < 0 || static_cast<size_t>(s.DataBan) >= st.Fdata.size()) continue;
    const Rdata d = st.Fdata[static_cast<size_t>(s.DataBan)];
    if (lines == Lines::All) {
      if (d.ztyp == DrSen) f.Add(d);
      continue;
    }
    switch (d.ztyp) {
      case DrSen:
        if (f.Touches(d.x1, d.y1, d.x2, d.y2, lines == Lines::Touch)) f.Add(d);
        break;
      case Dren:
        if (PointOnArc2(d.ex1, d.ey1, d.r, d.kaisikaku, d.syurokaku, d.katamuki, d.henpei, f.x, f.y, f.ap) ||
            (std::fabs(d.henpei - 1) < 0.001 &&
             CircularArcEndNear(d.ex1, d.ey1, d.r, d.kaisikaku, d.syurokaku, d.katamuki, f.x, f.y, f.ap)))
          f.Add(d);
        break;
      case DrMozi:
        FeedText(f, c, d, texts);
        break;
      case DrTen:
        if (f.Inside(d.tx1, d.ty1)) f.Add(d);
        break;
      default:
        break;
    }
  }
}

// The general and the measuring snap: grid, store and sheet edges.
bool PlainSnap(const SnapContext& c, double& x, double& y, uint8_t hit_typ, Texts texts, bool centreCounts) {
  Feed f(c, x, y, hit_typ);
  FeedGrid(f, c, 0);
  FeedStore(f, c, Lines::Touch, texts);
  FeedSheetEdges(f, c.store, 0);
  return f.Evaluated(x, y, centreCounts);
}

}  // namespace

TpointDblDbl TextTopEdge(double x1, double y1, double x2, double y2, double h) {
  if (std::fabs(x2 - x1) < 1e-4 && std::fabs(y2 - y1) < 1e-4) return {x1, y1, x2, y2};
  const double len = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
  const double s = h * 0.1;
  const double ox = s * -(y2 - y1) / len, oy = s * (x2 - x1) / len;
  return {x1 + ox, y1 + oy, x2 + ox, y2 + oy};
}

bool SegmentTouchesAperture(double x1, double y1, double x2, double y2, double x, double y,
                            double ap, bool fallback) {
  if (x1 < x - ap && x2 < x - ap) return false;
  if (x1 > x + ap && x2 > x + ap) return false;
  if (y1 < y - ap && y2 < y - ap) return false;
  if (y1 > y + ap && y2 > y + ap) return false;
  if (SegmentTouchesRect(x1, y1, x2, y2, x - ap, y - ap, x + ap, y + ap)) return true;
  if (!fallback) return false;
  const double h = PointDistance(x - ap, y - ap, x + ap, y + ap) / 2;
  if (!(h < 1e-4)) return false;
  const double vx = x2 - x1, vy = y2 - y1;
  const double l2 = vx * vx + vy * vy;
  if (l2 == 0) return false;
  const double t = ((x - x1) * vx + (y - y1) * vy) / l2;
  const double d = PointDistance(x, y, x1 + t * vx, y1 + t * vy);
  return d <= h && d > 0;
}

bool SenTanZa(const SnapContext& c, double& x, double& y, int32_t hit_typ, bool /*mozihit*/) {
  return PlainSnap(c, x, y, static_cast<uint8_t>(hit_typ), Texts::Frame, hit_typ != 10);
}

bool SenTanZaSokutei(const SnapContext& c, double& x, double& y, uint8_t hit_typ) {
  return PlainSnap(c, x, y, hit_typ, Texts::None, true);
}

uint8_t SenTanZaSenzyo(const SnapContext& c, double _sx, double _sy, double& x, double& y,
                       uint8_t hit_typ, bool _kaisiten, bool& _encenterhan, Rdata& _Encdata) {
  Feed f(c, x, y, hit_typ);
  f.hz.SenZyoutenZainp(_sx, _sy, x, y, _kaisiten);
  FeedGrid(f, c, 60);
  FeedStore(f, c, Lines::Touch, Texts::FrameFromBaseStart);
  FeedSheetEdges(f, c.store, 60);
  const double w = c.store.Papa_w, h = c.store.Papa_h;
  const Tpointdbl corners[4] = {{0, 0}, {0, h}, {w, h}, {w, 0}};
  for (const Tpointdbl& p : corners)
    if (InSquare(p.x, p.y, x, y, 2 * f.ap)) f.Add(MadePoint(p.x, p.y));
  if (f.count == 0) return 0;
  f.hz.Zakeisancalc(false);
  _encenterhan = f.hz.FENcenterhan;
  _Encdata = f.hz.FENCData;
  if (f.hz.FHitaru) return f.Accept(x, y, true) ? 1 : 0;
  return f.OnLine(x, y);
}

uint8_t SenTanZaSenzyo2(const SnapContext& c, double _sx, double _sy, double& x, double& y,
                        double _x1, double _y1, uint8_t hit_typ, bool _kaisiten) {
  Feed f(c, x, y, _x1, _y1, hit_typ);
  f.hz.SenZyoutenZainp(_sx, _sy, x, y, _kaisiten);
  FeedGrid(f, c, 0);
  FeedStore(f, c, Lines::All, Texts::None);
  FeedSheetEdges(f, c.store, 0);
  f.hz.Zakeisancalc2(false);
  return f.OnLine(x, y);
}

bool SenTanZa_Sunpo(const SnapContext& c, double& x, double& y, uint8_t hit_typ, double ax1,
                    double ay1, double ax2, double ay2, double bx1, double by1, double bx2,
                    double by2) {
  Feed f(c, x, y, hit_typ);
  // Callers with one reference segment pass zeros for the other: that placeholder offers no
  // line, so no end point appears at the origin. Any other segment counts, even one whose ends
  // meet (its single point is a real reference point).
  auto reference = [&](double x1, double y1, double x2, double y2) {
    if (!(x1 == 0 && y1 == 0 && x2 == 0 && y2 == 0)) f.AddLineIfTouching(x1, y1, x2, y2);
  };
  reference(ax1, ay1, ax2, ay2);
  reference(bx1, by1, bx2, by2);
  FeedGrid(f, c, 0);
  FeedStore(f, c, Lines::TouchNoFallback, Texts::None);
  return f.Evaluated(x, y, true);
}

bool SenTanZa_Kaku(const SnapContext& c, double& x, double& y, uint8_t hit_typ, double _ex1,
                   double _ey1, double _er1, double _ex2, double _ey2, double _er2) {
  Feed f(c, x, y, hit_typ);
  if (_er1 > 0 && PointOnArc(_ex1, _ey1, _er1, 0, 0, 0, 1, x, y, f.ap)) f.Add(MadeCircle(_ex1, _ey1, _er1));
  if (_er2 > 0 && PointOnArc2(_ex2, _ey2, _er2, 0, 0, 0, 1, x, y, 2 * f.ap)) f.Add(MadeCircle(_ex2, _ey2, _er2));
  FeedGrid(f, c, 0);
  FeedStore(f, c, Lines::Touch, Texts::BaseFromStart);
  return f.Evaluated(x, y, true);
}

}  // namespace kelvo
