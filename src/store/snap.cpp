// The six snap operations: candidate records from the store, the grid, the sheet and the text
// frames fed to one THitzakei, and the acceptance of its result.
#include "store/snap.h"

#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"
#include "store/snap_candidates.h"
#include "store/snap_points.h"

#include <cmath>

namespace kelvo {
namespace {

// The fixed values give a made record the same type, colour, group and layer whatever the source,
// so only kind, flg and coordinates tell candidates apart. Such records go to the evaluation and
// are never put in the store.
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

// Equal start and end angles stand for the whole circle, and henpei 1 for one that is not
// flattened; the arc tests in SenTanZa_Kaku pass the same 0, 0, 0, 1.
Rdata MadeCircle(double cx, double cy, double r) {
  Rdata d = Made(Dren, 0);
  d.ex1 = cx, d.ey1 = cy, d.r = r;
  d.kaisikaku = 0, d.syurokaku = 0, d.katamuki = 0, d.henpei = 1;
  return d;
}

inline bool InSquare(double px, double py, double x, double y, double half) {
  return x - half <= px && px <= x + half && y - half <= py && py <= y + half;
}

// The aperture of the canvas's zoom: 4 millimetres on the screen.
inline double Aperture(const SnapContext& c) { return 4.0 / c.bairitu; }

// One snap in the making: the evaluation object and the number of candidates handed to it.
struct Feed {
  THitzakei hz;
  int count = 0;
  Feed(double x, double y, double ap, uint8_t hit_typ, double bairitu) : hz(x, y, ap, hit_typ, bairitu) {}
  // Candidates go in through here, not through hz directly: an uncounted one would leave count at
  // 0, and most operations then return before evaluating.
  void Add(const Rdata& d) {
    hz.Add(d);
    ++count;
  }
};

// The given flg is carried into the made lines: SenTanZaSenzyo passes 60 here and to
// FeedSheetEdges, the other operations 0.
void FeedGrid(Feed& f, const SnapContext& c, double x, double y, double ap, uint8_t flg) {
  for (const Rdata& g : c.grid)
    if (SegmentTouchesAperture(g.x1, g.y1, g.x2, g.y2, x, y, ap))
      f.Add(MadeLine(g.x1, g.y1, g.x2, g.y2, flg));
}

void FeedSheetEdges(Feed& f, const Tdrawinp& st, double x, double y, double ap, uint8_t flg) {
  const double w = st.Papa_w, h = st.Papa_h;
  const TpointDblDbl edges[4] = {{0, 0, w, 0}, {0, h, w, h}, {0, 0, 0, h}, {w, 0, w, h}};
  for (const TpointDblDbl& e : edges)
    if (SegmentTouchesAperture(e.x1, e.y1, e.x2, e.y2, x, y, ap)) f.Add(MadeLine(e.x1, e.y1, e.x2, e.y2, flg));
}

// A style number past the end of the table gives height 0, which makes the text's top edge fall on
// its base line instead of reading beyond the table.
double StyleHeight(const SnapContext& c, const Rdata& d) {
  return d.no < c.styles.size() ? c.styles[d.no].takasa : 0.0;
}

enum class Texts { None, Frame, FrameFromBaseStart, BaseFromStart };

// The frame is tried in three parts: top edge, base line, centre. A part that is met offers
// points, not lines, so a snap can land on a frame's ends or centre but not along its sides.
void FeedText(Feed& f, const SnapContext& c, const Rdata& d, double x, double y, double ap, Texts how) {
  if (how == Texts::None) return;
  const TpointDblDbl top = TextTopEdge(d.mx1, d.my1, d.mx2, d.my2, StyleHeight(c, d));
  if (how != Texts::BaseFromStart && SegmentTouchesAperture(top.x1, top.y1, top.x2, top.y2, x, y, ap, false)) {
    f.Add(MadePoint(top.x1, top.y1));
    f.Add(MadePoint(top.x2, top.y2));
  }
  // Frame accepts a touch anywhere along the base line, the other modes only its start point near
  // the cursor. Either way both ends are offered.
  const bool base = how == Texts::Frame ? SegmentTouchesAperture(d.mx1, d.my1, d.mx2, d.my2, x, y, ap, false)
                                        : InSquare(d.mx1, d.my1, x, y, ap);
  if (base) {
    f.Add(MadePoint(d.mx1, d.my1));
    f.Add(MadePoint(d.mx2, d.my2));
  }
  if (how == Texts::BaseFromStart) return;
  // The centre is the middle of the diagonal from the top edge's start to the base line's end. For
  // a base line (0,0)-(10,0) and a top edge (0,3)-(10,3) it is (5, 1.5).
  const double cx = (top.x1 + d.mx2) / 2, cy = (top.y1 + d.my2) / 2;
  if (InSquare(cx, cy, x, y, ap)) f.Add(MadePoint(cx, cy));
}

enum class Lines { Touch, TouchNoFallback };

// The gathered store elements in candidate order.
void FeedStore(Feed& f, const SnapContext& c, double x, double y, double ap, Lines lines, Texts texts) {
  const Tdrawinp& st = c.store;
  for (const Rsakuga& s : st.M_SakugaData) {
    // An index outside the element list is skipped, so a list gathered before elements went costs
    // a candidate, not a read out of bounds.
    if (s.DataBan < 0 || static_cast<size_t>(s.DataBan) >= st.Fdata.size()) continue;
    const Rdata d = st.Fdata[static_cast<size_t>(s.DataBan)];
    switch (d.ztyp) {
      case DrSen:
        if (SegmentTouchesAperture(d.x1, d.y1, d.x2, d.y2, x, y, ap, lines == Lines::Touch)) f.Add(d);
        break;
      case Dren:
        if (PointOnArc2(d.ex1, d.ey1, d.r, d.kaisikaku, d.syurokaku, d.katamuki, d.henpei, x, y, ap))
          f.Add(d);
        break;
      case DrMozi:
        FeedText(f, c, d, x, y, ap, texts);
        break;
      case DrTen:
        if (InSquare(d.tx1, d.ty1, x, y, ap)) f.Add(d);
        break;
      default:
        break;
    }
  }
}

// Each operation calls this before it reads the store's M_SakugaData. The result is ignored
// because the grid and other sources can still offer candidates when the store has none.
bool Gather(const SnapContext& c, double x, double y, double ap) {
  return Point_kei(c.store, x - ap, y - ap, x + ap, y + ap, c.bairitu);
}

// The common acceptance: a point within the aperture, or the centre of the circle met.
bool Accept(const THitzakei& hz, double& x, double& y, double ap, bool centreCounts) {
  if (!hz.FHitaru) return false;
  const double d = PointDistance(x, y, hz.FHitKeka.x, hz.FHitKeka.y);
  // The distance is taken from the point passed in, so x and y must still be unchanged here. A
  // circle's centre may lie far outside the aperture, hence its separate condition. On false x and
  // y keep their values.
  if ((0 < d && d <= ap) || (hz.FENcenterhan && centreCounts)) {
    x = hz.FHitKeka.x;
    y = hz.FHitKeka.y;
    return true;
  }
  return false;
}

}  // namespace

// Moves the base line sideways, to the left of its direction, by a tenth of h. For (0,0)-(10,0)
// and h 30, s is 3, ox 0 and oy 3, giving (0,3)-(10,3).
TpointDblDbl TextTopEdge(double x1, double y1, double x2, double y2, double h) {
  // Ends that coincide give no direction and would make the division by len fail, so the base line
  // itself is returned.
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
  // h is half the square's diagonal, about 1.41 times ap, so the fallback serves only tiny
  // apertures. At bairitu 100000, ap is 0.00004 and h about 0.000057, below the limit; at bairitu
  // 100 it is far above.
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
  const double ap = Aperture(c);
  Gather(c, x, y, ap);
  Feed f(x, y, ap, static_cast<uint8_t>(hit_typ), c.bairitu);
  FeedGrid(f, c, x, y, ap, 0);
  FeedStore(f, c, x, y, ap, Lines::Touch, Texts::Frame);
  FeedSheetEdges(f, c.store, x, y, ap, 0);
  if (f.count == 0) return false;
  f.hz.Zakeisancalc(false);
  // With hit_typ 10 a circle's centre gets no exemption and must lie within the aperture like
  // other points.
  return Accept(f.hz, x, y, ap, hit_typ != 10);
}

bool SenTanZaSokutei(const SnapContext& c, double& x, double& y, uint8_t hit_typ) {
  const double ap = Aperture(c);
  Gather(c, x, y, ap);
  Feed f(x, y, ap, hit_typ, c.bairitu);
  FeedGrid(f, c, x, y, ap, 0);
  FeedStore(f, c, x, y, ap, Lines::Touch, Texts::None);
  FeedSheetEdges(f, c.store, x, y, ap, 0);
  if (f.count == 0) return false;
  f.hz.Zakeisancalc(false);
  return Accept(f.hz, x, y, ap, true);
}

// Returns 1 for an accepted ordinary hit, 2 for a hit reported by FHitSenzyou, and 0 for none; x
// and y change only with 1 or 2.
uint8_t SenTanZaSenzyo(const SnapContext& c, double _sx, double _sy, double& x, double& y,
                       uint8_t hit_typ, bool _kaisiten, bool& _encenterhan, Rdata& _Encdata) {
  const double ap = Aperture(c);
  Gather(c, x, y, ap);
  Feed f(x, y, ap, hit_typ, c.bairitu);
  f.hz.SenZyoutenZainp(_sx, _sy, x, y, _kaisiten);
  FeedGrid(f, c, x, y, ap, 60);
  FeedStore(f, c, x, y, ap, Lines::Touch, Texts::FrameFromBaseStart);
  FeedSheetEdges(f, c.store, x, y, ap, 60);
  const double w = c.store.Papa_w, h = c.store.Papa_h;
  const Tpointdbl corners[4] = {{0, 0}, {0, h}, {w, h}, {w, 0}};
  for (const Tpointdbl& p : corners)
    if (InSquare(p.x, p.y, x, y, 2 * ap)) f.Add(MadePoint(p.x, p.y));
  if (f.count == 0) return 0;
  f.hz.Zakeisancalc(false);
  // Both outputs are written as soon as there was a candidate, even if 0 is returned below.
  // Without candidates they keep the caller's values.
  _encenterhan = f.hz.FENcenterhan;
  _Encdata = f.hz.FENCData;
  // An ordinary hit decides alone: if Accept refuses it the result is 0, and FHitSenzyou is not
  // consulted.
  if (f.hz.FHitaru) return Accept(f.hz, x, y, ap, true) ? 1 : 0;
  if (f.hz.FHitSenzyou) {
    x = f.hz.FHitKeka.x;
    y = f.hz.FHitKeka.y;
    return 2;
  }
  return 0;
}

uint8_t SenTanZaSenzyo2(const SnapContext& c, double _sx, double _sy, double& x, double& y,
                        double _x1, double _y1, uint8_t hit_typ, bool _kaisiten) {
  const double ap = Aperture(c);
  Gather(c, x, y, ap);
  // Two points are in play: the store is gathered around (x, y), while the evaluation, grid and
  // sheet edges work around (_x1, _y1).
  Feed f(_x1, _y1, ap, hit_typ, c.bairitu);
  f.hz.SenZyoutenZainp(_sx, _sy, x, y, _kaisiten);
  FeedGrid(f, c, _x1, _y1, ap, 0);
  const Tdrawinp& st = c.store;
  for (const Rsakuga& s : st.M_SakugaData) {
    if (s.DataBan < 0 || static_cast<size_t>(s.DataBan) >= st.Fdata.size()) continue;
    const Rdata& d = st.Fdata[static_cast<size_t>(s.DataBan)];
    // Gathered lines go in without an aperture test; other kinds of element are left out.
    if (d.ztyp == DrSen) f.Add(d);
  }
  FeedSheetEdges(f, st, _x1, _y1, ap, 0);
  f.hz.Zakeisancalc2(false);
  // No distance limit applies here, so the new point may lie farther than the aperture from the
  // one passed in.
  if (!f.hz.FHitSenzyou) return 0;
  x = f.hz.FHitKeka.x;
  y = f.hz.FHitKeka.y;
  return 2;
}

bool SenTanZa_Sunpo(const SnapContext& c, double& x, double& y, uint8_t hit_typ, double ax1,
                    double ay1, double ax2, double ay2, double bx1, double by1, double bx2,
                    double by2) {
  const double ap = Aperture(c);
  Gather(c, x, y, ap);
  Feed f(x, y, ap, hit_typ, c.bairitu);
  // Callers with one reference segment pass zeros for the other: that placeholder offers no
  // line, so no end point appears at the origin. Any other segment counts, even one whose ends
  // meet (its single point is a real reference point).
  auto reference = [&](double x1, double y1, double x2, double y2) {
    const bool placeholder = x1 == 0 && y1 == 0 && x2 == 0 && y2 == 0;
    if (!placeholder && SegmentTouchesAperture(x1, y1, x2, y2, x, y, ap)) f.Add(MadeLine(x1, y1, x2, y2));
  };
  reference(ax1, ay1, ax2, ay2);
  reference(bx1, by1, bx2, by2);
  FeedGrid(f, c, x, y, ap, 0);
  FeedStore(f, c, x, y, ap, Lines::TouchNoFallback, Texts::None);
  if (f.count == 0) return false;
  f.hz.Zakeisancalc(false);
  return Accept(f.hz, x, y, ap, true);
}

bool SenTanZa_Kaku(const SnapContext& c, double& x, double& y, uint8_t hit_typ, double _ex1,
                   double _ey1, double _er1, double _ex2, double _ey2, double _er2) {
  const double ap = Aperture(c);
  Gather(c, x, y, ap);
  Feed f(x, y, ap, hit_typ, c.bairitu);
  // A radius of 0 or less leaves its circle out. The second circle is met from twice the aperture,
  // but Accept still holds the resulting point to the single aperture unless it is a centre.
  if (_er1 > 0 && PointOnArc(_ex1, _ey1, _er1, 0, 0, 0, 1, x, y, ap)) f.Add(MadeCircle(_ex1, _ey1, _er1));
  if (_er2 > 0 && PointOnArc2(_ex2, _ey2, _er2, 0, 0, 0, 1, x, y, 2 * ap)) f.Add(MadeCircle(_ex2, _ey2, _er2));
  FeedGrid(f, c, x, y, ap, 0);
  FeedStore(f, c, x, y, ap, Lines::Touch, Texts::BaseFromStart);
  if (f.count == 0) return false;
  f.hz.Zakeisancalc(false);
  return Accept(f.hz, x, y, ap, true);
}

}  // namespace kelvo
