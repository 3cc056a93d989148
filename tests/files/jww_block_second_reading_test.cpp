// Block expansion checked against a small independent model of an insert's placement: random
// single and nested inserts of a line, a point, an arc and a text, compared point by point.
#include "files/jww_convert.h"
#include "platform/charset.h"
#include "support/quiet_dialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

namespace kelvo {
namespace {

[[maybe_unused]] const bool kQuiet = test::InstallQuietDialogs();

constexpr double kPi = 3.14159265358979323846;
constexpr double kTol = 1e-9;

double Deg(double rad) { return rad * 180.0 / kPi; }
double Wrap(double a) {
  a = std::fmod(a, 360.0);
  return a < 0 ? a + 360.0 : a;
}

// ---- The model -------------------------------------------------------------------------------

// Where one expansion puts things: reference point, scale factors, rotation in radians.
struct Placement {
  double x0, y0, sx, sy, rho;
};

// The block angle in degrees; a block mirrored only in y is stored turned by half a turn.
double BlockAngle(const Placement& p) { return Wrap(Deg(p.rho) + (p.sy < 0 && p.sx > 0 ? 180.0 : 0.0)); }

struct Pt {
  double x, y;
};

// The insert as a map of the plane: X = a x + b y + e, Y = c x + d y + f. The definition is
// scaled by its factors first, then turned by the block angle, then moved to the reference point.
struct Map {
  double a, b, c, d, e, f;
  Pt operator()(double x, double y) const { return {a * x + b * y + e, c * x + d * y + f}; }
  Map then(const Map& outer) const {
    return {outer.a * a + outer.b * c, outer.a * b + outer.b * d, outer.c * a + outer.d * c,
            outer.c * b + outer.d * d, outer.a * e + outer.b * f + outer.e, outer.c * e + outer.d * f + outer.f};
  }
};

Map MapOf(const Placement& p) {
  const double t = BlockAngle(p) * kPi / 180.0;
  return {std::cos(t) * p.sx, -std::sin(t) * p.sy, std::sin(t) * p.sx, std::cos(t) * p.sy, p.x0, p.y0};
}

Map Moved(const Map& m, double dx, double dy) { return {m.a, m.b, m.c, m.d, m.e + dx, m.f + dy}; }

// A nested insert's map: its own, then the outer one.
Map Compose(const Map& outer, const CDataBlock& b) {
  return MapOf({b.m_DPKijunTen_x, b.m_DPKijunTen_y, b.m_dBairitsuX, b.m_dBairitsuY, b.m_radKaitenKaku}).then(outer);
}

// The point of an arc element (or of a definition's arc) at parametric angle t, in degrees.
Pt ArcPoint(double cx, double cy, double r, double henpei, double tilt, double t) {
  const double u = r * std::cos(t * kPi / 180), v = r * henpei * std::sin(t * kPi / 180);
  const double c = std::cos(tilt * kPi / 180), s = std::sin(tilt * kPi / 180);
  return {cx + c * u - s * v, cy + s * u + c * v};
}

struct ModelText {
  Pt start, end;
  double kakudo;
  int32_t h, w;
};

// A text's run turns with the image of its direction; its width grows with that image's length,
// its height with the area's growth beyond it.
ModelText PlaceText(const Map& m, const CDataMoji& t) {
  const double k = t.m_degKakudo * kPi / 180;
  const double ux = m.a * std::cos(k) + m.b * std::sin(k), uy = m.c * std::cos(k) + m.d * std::sin(k);
  const double run = std::hypot(ux, uy), across = std::fabs(m.a * m.d - m.b * m.c) / run;
  return {m(t.m_start_x, t.m_start_y), m(t.m_end_x, t.m_end_y), Wrap(std::atan2(uy, ux) * 180 / kPi),
          static_cast<int32_t>(std::nearbyint(t.m_dSizeY * 10 * across)),
          static_cast<int32_t>(std::nearbyint(t.m_dSizeX * 10 * run))};
}

// ---- Random cases ----------------------------------------------------------------------------

CData Attr() { return CData{0, 1, 1, 1, 0, 0, 0}; }

struct Contents {
  CDataSen line;
  CDataTen point;
  CDataEnko arc;
  CDataMoji text;
};

class Random {
 public:
  explicit Random(uint32_t seed) : g_(seed) {}
  double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(g_); }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(g_); }
  // Scale factors: negative and uneven ones, with now and then an exact 1 or -1.
  double Scale() {
    const double mag = Pick(4) == 0 ? 1.0 : Uniform(0.2, 3.0);
    return Pick(3) == 0 ? -mag : mag;
  }
  // Rotations: quarter turns (some beyond a full turn or negative) and arbitrary angles.
  double Rotation() {
    if (Pick(2) == 0) return (Pick(9) - 4) * kPi / 2;
    return Uniform(-2 * kPi, 2 * kPi);
  }
  Placement Insert() { return {Uniform(-500, 500), Uniform(-500, 500), Scale(), Scale(), Rotation()}; }
  Contents Entities() {
    Contents c;
    c.line = CDataSen{Attr(), Uniform(-50, 50), Uniform(-50, 50), Uniform(-50, 50), Uniform(-50, 50)};
    c.point.Root = Attr();
    c.point.m_start_x = Uniform(1, 40) * (Pick(2) ? 1 : -1);
    c.point.m_start_y = Uniform(-40, 40);
    c.arc.Root = Attr();
    c.arc.m_start_x = Uniform(-50, 50);
    c.arc.m_start_y = Uniform(-50, 50);
    c.arc.m_dHankei = Uniform(1, 30);
    c.arc.m_radKaishiKaku = Uniform(-kPi, 2 * kPi);
    // Sweeps well away from zero and from a full turn, so the drop rule never decides.
    c.arc.m_radEnkoKaku = Uniform(0.2, 6.0) * (Pick(2) ? 1 : -1);
    c.arc.m_radKatamukiKaku = Pick(2) ? 0.0 : Uniform(-kPi, kPi);
    c.arc.m_dHenpeiRitsu = Pick(2) ? 1.0 : Uniform(0.2, 2.0);
    c.arc.m_bZenEnFlg = Pick(3) == 0 ? 1 : 0;
    c.text.Root = Attr();
    c.text.m_start_x = Uniform(-50, 50);
    c.text.m_start_y = Uniform(-50, 50);
    c.text.m_end_x = c.text.m_start_x + Uniform(5, 30);
    c.text.m_end_y = c.text.m_start_y + Uniform(-5, 5);
    c.text.m_dSizeX = Uniform(1.5, 6.0);
    c.text.m_dSizeY = Uniform(1.5, 6.0);
    c.text.m_dKankaku = 0;
    c.text.m_degKakudo = Uniform(0, 360);
    c.text.m_string = ToCp932(QStringLiteral("ABC"));
    return c;
  }

 private:
  std::mt19937 g_;
};

CDataBlock AsInsert(const Placement& p, uint32_t number) {
  return CDataBlock{Attr(), p.x0, p.y0, p.sx, p.sy, p.rho, number};
}

// An archive (paper A3) whose definition `number` holds the four entities (text first, line last:
// the expansion adds the last entity first).
void AddDefinition(JwwArchive& a, uint32_t number, const Contents& c) {
  CDataList l;
  l.m_nNumber = number;
  l.Count = 4;
  a.JwwBlockList.AddBlockList(l);
  a.JwwBlockList.AddDataList(c.text);
  a.JwwBlockList.AddDataList(c.arc);
  a.JwwBlockList.AddDataList(c.point);
  a.JwwBlockList.AddDataList(c.line);
}

JwwArchive BaseArchive() {
  JwwArchive a;
  jwwHeadInit(a.JWWHd);
  a.JWWHd.m_nZumen = 3;
  return a;
}

bool AngleNear(double a, double b) {
  const double d = Wrap(a - b);
  return std::min(d, 360 - d) < kTol;
}

// Compares the four placed elements with the model; returns a description of each mismatch.
std::string Compare(const Drawing& d, const Map& placed, const Contents& c) {
  const JwwPaperOffset off = JwwPaperHalfSize(3);
  const Map m = Moved(placed, off.dx, off.dy);
  std::string out;
  auto near = [&](const char* what, double got, double want) {
    if (!(std::fabs(got - want) <= kTol)) out += std::string(what) + " " + std::to_string(got) + " vs " + std::to_string(want) + "; ";
  };
  auto angle = [&](const char* what, double got, double want) {
    if (!AngleNear(got, want)) out += std::string(what) + " " + std::to_string(got) + " vs " + std::to_string(want) + "; ";
  };
  if (d.store.Fdata.size() != 4) return "element count " + std::to_string(d.store.Fdata.size());
  const Rdata& line = d.store.Fdata[0];
  const Rdata& point = d.store.Fdata[1];
  const Rdata& arc = d.store.Fdata[2];
  const Rdata& text = d.store.Fdata[3];
  if (line.ztyp != DrSen || point.ztyp != DrTen || arc.ztyp != Dren || text.ztyp != DrMozi) return "kinds or order";

  const Pt a = m(c.line.m_start_x, c.line.m_start_y);
  const Pt b = m(c.line.m_end_x, c.line.m_end_y);
  near("line x1", line.x1, a.x), near("line y1", line.y1, a.y), near("line x2", line.x2, b.x), near("line y2", line.y2, b.y);

  const Pt t = m(c.point.m_start_x, c.point.m_start_y);
  near("point x", point.tx1, t.x), near("point y", point.ty1, t.y);

  // The arc: the element's figure holds the images of the definition's points, and its ends are
  // the images of the definition's ends (exchanged when the insert mirrors).
  const CDataEnko& e = c.arc;
  const double h = std::fabs(e.m_dHenpeiRitsu), r = std::fabs(e.m_dHankei), tilt = Deg(e.m_radKatamukiKaku);
  const double k0 = Deg(e.m_radKaishiKaku), sweep = Deg(e.m_radEnkoKaku);
  const double from = sweep >= 0 ? k0 : k0 + sweep, to = sweep >= 0 ? k0 + sweep : k0;
  const Pt centre = m(e.m_start_x, e.m_start_y);
  near("arc cx", arc.ex1, centre.x), near("arc cy", arc.ey1, centre.y);
  for (double f : {0.0, 0.3, 0.5, 0.8, 1.0}) {
    const Pt q = ArcPoint(e.m_start_x, e.m_start_y, r, h, tilt, from + f * (to - from));
    const Pt image = m(q.x, q.y);
    const double cs = std::cos(-arc.katamuki * kPi / 180), sn = std::sin(-arc.katamuki * kPi / 180);
    const double u = cs * (image.x - arc.ex1) - sn * (image.y - arc.ey1);
    const double v = sn * (image.x - arc.ex1) + cs * (image.y - arc.ey1);
    near("arc figure", std::hypot(u / arc.r, v / (arc.r * arc.henpei)), 1.0);
  }
  if (e.m_bZenEnFlg == 1) {
    angle("whole figure angles", arc.kaisikaku, arc.syurokaku);
  } else {
    const bool mirrors = m.a * m.d - m.b * m.c < 0;
    const Pt s0 = ArcPoint(e.m_start_x, e.m_start_y, r, h, tilt, mirrors ? to : from);
    const Pt s1 = ArcPoint(e.m_start_x, e.m_start_y, r, h, tilt, mirrors ? from : to);
    const Pt want0 = m(s0.x, s0.y), want1 = m(s1.x, s1.y);
    const Pt got0 = ArcPoint(arc.ex1, arc.ey1, arc.r, arc.henpei, arc.katamuki, arc.kaisikaku);
    const Pt got1 = ArcPoint(arc.ex1, arc.ey1, arc.r, arc.henpei, arc.katamuki, arc.syurokaku);
    near("arc start x", got0.x, want0.x), near("arc start y", got0.y, want0.y);
    near("arc end x", got1.x, want1.x), near("arc end y", got1.y, want1.y);
  }

  const ModelText x = PlaceText(m, c.text);
  near("text x1", text.mx1, x.start.x), near("text y1", text.my1, x.start.y);
  near("text x2", text.mx2, x.end.x), near("text y2", text.my2, x.end.y);
  angle("text angle", text.kakudo, x.kakudo);
  if (text.m_h != x.h) out += "text m_h " + std::to_string(text.m_h) + " vs " + std::to_string(x.h) + "; ";
  if (text.m_w != x.w) out += "text m_w " + std::to_string(text.m_w) + " vs " + std::to_string(x.w) + "; ";
  return out;
}

std::string Describe(const Placement& p) {
  return "at (" + std::to_string(p.x0) + ", " + std::to_string(p.y0) + ") scale (" + std::to_string(p.sx) + ", " +
         std::to_string(p.sy) + ") rotation " + std::to_string(Deg(p.rho));
}

std::unique_ptr<Drawing> Open(const JwwArchive& a) {
  auto d = std::make_unique<Drawing>();
  const DrawingFileResult r = JwwToDrawing(a, *d, {}, JwwOpenMode::Open);
  EXPECT_TRUE(r.ok) << r.message.toStdString();
  return d;
}

TEST(JwwBlockSecondReading, SingleInsertsMatchTheModel) {
  Random rnd(20261213);
  for (int i = 0; i < 300; ++i) {
    const Placement p = rnd.Insert();
    const Contents c = rnd.Entities();
    JwwArchive a = BaseArchive();
    AddDefinition(a, 1, c);
    a.JwwBlock = {AsInsert(p, 1)};
    const std::string diff = Compare(*Open(a), MapOf(p), c);
    EXPECT_TRUE(diff.empty()) << "case " << i << " " << Describe(p) << ": " << diff;
  }
}

TEST(JwwBlockSecondReading, NestedInsertsMatchTheModel) {
  Random rnd(7);
  for (int i = 0; i < 300; ++i) {
    const Placement outer = rnd.Insert();
    const Placement inner{rnd.Uniform(-80, 80), rnd.Uniform(-80, 80), rnd.Scale(), rnd.Scale(), rnd.Rotation()};
    const Contents c = rnd.Entities();
    JwwArchive a = BaseArchive();
    CDataList l;
    l.m_nNumber = 1;
    l.Count = 1;
    a.JwwBlockList.AddBlockList(l);
    a.JwwBlockList.AddDataList(AsInsert(inner, 2));
    AddDefinition(a, 2, c);
    a.JwwBlock = {AsInsert(outer, 1)};
    const Map composed = Compose(MapOf(outer), AsInsert(inner, 2));
    const std::string diff = Compare(*Open(a), composed, c);
    EXPECT_TRUE(diff.empty()) << "case " << i << " outer " << Describe(outer) << " inner " << Describe(inner) << ": "
                              << diff;
  }
}

}  // namespace
}  // namespace kelvo
