// Block expansion checked against a small independent model of an insert's placement: random
// single and nested inserts of a line, a point, an arc and a text, compared field by field.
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

// A point of the definition: turned by the block angle, then scaled along the sheet's axes, then
// moved to the reference point and the paper offset. Points follow the same rule as every other kind.
Pt Place(const Placement& p, double x, double y, double dx, double dy) {
  const double t = BlockAngle(p) * kPi / 180.0;
  const double u = std::cos(t) * x - std::sin(t) * y, v = std::sin(t) * x + std::cos(t) * y;
  return {p.sx * u + p.x0 + dx, p.sy * v + p.y0 + dy};
}

// The placement of an insert inside a definition placed by `outer`.
Placement Compose(const Placement& outer, const CDataBlock& b) {
  const Pt at = Place(outer, b.m_DPKijunTen_x, b.m_DPKijunTen_y, 0, 0);
  return {at.x, at.y, outer.sx * b.m_dBairitsuX, outer.sy * b.m_dBairitsuY, outer.rho + b.m_radKaitenKaku};
}

struct ModelArc {
  Pt centre;
  double r, henpei, kaisikaku, syurokaku, katamuki;
};

// Start and end are parametric angles measured from the tilt. Turning the figure by the block angle
// turns its tilt; scaling along the sheet's axes then stretches the semi-axis lying along x by sx
// and the other by sy (exact when the turned tilt is a quarter turn; the same rule otherwise). A
// circle has no axes of its own: turning it turns its angles, and its tilt is folded into them, so
// that scaled unevenly it becomes an ellipse along the sheet's axes.
ModelArc PlaceArc(const Placement& p, const CDataEnko& e, double dx, double dy) {
  ModelArc m;
  m.centre = Place(p, e.m_start_x, e.m_start_y, dx, dy);
  const double a = Deg(e.m_radKaishiKaku), s = Deg(e.m_radEnkoKaku);
  double k = s >= 0 ? a : a + s, n = s >= 0 ? a + s : a;
  double tilt = Deg(e.m_radKatamukiKaku);
  const double h = std::fabs(e.m_dHenpeiRitsu);
  if (h == 1) {
    k += tilt + BlockAngle(p), n += tilt + BlockAngle(p), tilt = 0;
  } else {
    tilt = Wrap(tilt + BlockAngle(p));
  }
  const bool upright = std::fabs(std::fmod(tilt, 180.0) - 90) < 1e-9;
  const double along = std::fabs(upright ? p.sy : p.sx), across = std::fabs(upright ? p.sx : p.sy);
  m.r = std::fabs(e.m_dHankei) * along;
  m.henpei = h * across / along;
  if (e.m_bZenEnFlg == 1) k = n = 0;
  if (p.sx < 0) {
    const double k2 = 180 - n, n2 = 180 - k;
    k = k2, n = n2, tilt = -tilt;
  }
  if (p.sy < 0) {
    const double k2 = -n, n2 = -k;
    k = k2, n = n2, tilt = -tilt;
  }
  m.kaisikaku = Wrap(k);
  m.syurokaku = Wrap(n);
  m.katamuki = Wrap(tilt);
  return m;
}

struct ModelText {
  Pt start, end;
  double kakudo;
  int32_t h, w;
};

ModelText PlaceText(const Placement& p, const CDataMoji& m, double dx, double dy) {
  return {Place(p, m.m_start_x, m.m_start_y, dx, dy), Place(p, m.m_end_x, m.m_end_y, dx, dy),
          Wrap(m.m_degKakudo + BlockAngle(p)), static_cast<int32_t>(std::nearbyint(m.m_dSizeY * 10 * std::fabs(p.sy))),
          static_cast<int32_t>(std::nearbyint(m.m_dSizeX * 10 * std::fabs(p.sx)))};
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
std::string Compare(const Drawing& d, const Placement& p, const Contents& c) {
  const JwwPaperOffset off = JwwPaperHalfSize(3);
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

  const Pt a = Place(p, c.line.m_start_x, c.line.m_start_y, off.dx, off.dy);
  const Pt b = Place(p, c.line.m_end_x, c.line.m_end_y, off.dx, off.dy);
  near("line x1", line.x1, a.x), near("line y1", line.y1, a.y), near("line x2", line.x2, b.x), near("line y2", line.y2, b.y);

  const Pt t = Place(p, c.point.m_start_x, c.point.m_start_y, off.dx, off.dy);
  near("point x", point.tx1, t.x), near("point y", point.ty1, t.y);

  const ModelArc m = PlaceArc(p, c.arc, off.dx, off.dy);
  near("arc cx", arc.ex1, m.centre.x), near("arc cy", arc.ey1, m.centre.y);
  near("arc r", arc.r, m.r), near("arc henpei", arc.henpei, m.henpei);
  if (m.henpei == 1) {
    // Still a circle: only the directions of its ends count, not how they split into tilt and angle.
    if (c.arc.m_bZenEnFlg == 1) {
      angle("whole circle angles", arc.kaisikaku, arc.syurokaku);
    } else {
      angle("circle start", arc.kaisikaku + arc.katamuki, m.kaisikaku + m.katamuki);
      angle("circle end", arc.syurokaku + arc.katamuki, m.syurokaku + m.katamuki);
    }
  } else {
    angle("arc tilt", arc.katamuki, m.katamuki);
    if (c.arc.m_bZenEnFlg == 1) {
      // A whole figure: equal angles are all that matters.
      angle("whole figure angles", arc.kaisikaku, arc.syurokaku);
    } else {
      angle("arc start", arc.kaisikaku, m.kaisikaku), angle("arc end", arc.syurokaku, m.syurokaku);
    }
  }

  const ModelText x = PlaceText(p, c.text, off.dx, off.dy);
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
    const std::string diff = Compare(*Open(a), p, c);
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
    const Placement composed = Compose(outer, AsInsert(inner, 2));
    const std::string diff = Compare(*Open(a), composed, c);
    EXPECT_TRUE(diff.empty()) << "case " << i << " outer " << Describe(outer) << " inner " << Describe(inner) << ": "
                              << diff;
  }
}

}  // namespace
}  // namespace kelvo
