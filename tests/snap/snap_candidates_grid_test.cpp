// Gathering snap candidates through the element-box grid gives the walk's list, entry for entry:
// on random drawings at every scale, after changes to the records, and whichever way it chooses.
#include "snap/snap_candidates.h"

#include "geometry/arc_ellipse.h"
#include "snap/snap.h"
#include "store/store_test_support.h"
#include "support/seeded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

using test::Arc;
using test::Indices;
using test::Line;
using test::Point;
using test::Seeded;
using test::Text;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A drawing of n elements at coordinates x0 + scale * [0, 1000] (the same for y): lines of every
// length, circles, arcs and ellipses of every flattening (below -1 too) and tilt (near the
// thresholds too), texts, points, kinds without a test, and now and then a record with NaN,
// infinite or huge values. A plain drawing has none of the last two and flattenings of -2 to 2.5
// only, as drawings mostly do, so that the grid hands back few elements besides those near.
void FillDrawing(Tdrawinp& st, Seeded& rng, int n, double x0, double scale, bool plain = false) {
  const double flats[] = {1, 1, 1, 1.0005, 0.9995, 0.5, 2.5, 0.02, -0.5, -2, 0, -1, -1.0001, -7, -30, 5, 40, kNaN};
  const int flatCount = plain ? 10 : static_cast<int>(std::size(flats));
  const double tilts[] = {0, 0.00005, 0.0001, 0.00011, 30, 90, 135};
  for (int i = 0; i < n; ++i) {
    const int g = rng.Below(3), l = rng.Below(3);
    const double x = x0 + scale * rng.Between(0, 1000), y = x0 + scale * rng.Between(0, 1000);
    const double len = scale * rng.Between(0, 40);
    Rdata d;
    switch (rng.Below(10)) {
      case 0: case 1: case 2:
        d = Line(x, y, x + len - scale * 20, y + scale * rng.Between(-20, 20), g, l);
        if (rng.Below(20) == 0) d.x2 = d.x1, d.y2 = d.y1;
        if (rng.Below(10) == 0) d.sflg2 = 0x40;
        break;
      case 3: case 4: case 5: {
        const bool whole = rng.Below(2) == 0;
        const double r = rng.Below(30) == 0 ? (rng.Below(2) ? 0.0 : -len) : len;
        d = Arc(x, y, r, whole ? 0 : rng.Between(0, 360), whole ? 0 : rng.Between(0, 360),
                flats[rng.Below(flatCount)],
                rng.Below(3) == 0 ? rng.Between(0, 360) : tilts[rng.Below(std::size(tilts))], g, l);
        break;
      }
      case 6:
        d = Point(x, y, g, l);
        break;
      case 7: case 8:
        st.FStrList.append(QStringLiteral("t%1").arg(i));
        d = Text(x, y, x + len, y + len / 4 * (rng.Below(2) ? 1 : -1), static_cast<int32_t>(st.FStrList.size() - 1),
                 g, l, rng.Below(61));
        break;
      default:
        d = Line(x, y, x + scale * 5, y + scale * 5, g, l);
        if (!plain) d.ztyp = rng.Below(2) ? DrBox : Drsankaku;
        break;
    }
    if (!plain && rng.Below(200) == 0) {
      const double odd[] = {kNaN, kInf, -kInf, 1e300, -1e300};
      (&d.x1)[rng.Below(8)] = odd[rng.Below(std::size(odd))];
    }
    st.cdata_add(d);
  }
  st.Dcls();
}

// A point each kind's test reaches: an end of a line or a text's base, a corner of a text's
// frame as the gathering lays it at zoom bai, a point, a point of an ellipse (its axis ends too,
// where a flattening below -1 reaches beyond the element's box).
void PointOf(const Rdata& d, Seeded& rng, double bai, double& x, double& y) {
  switch (d.ztyp) {
    case Dren: {
      const double t = rng.Below(3) == 0 ? 90.0 * rng.Below(4) : rng.Between(0, 360);
      EllipsePointAtParam(t, d.katamuki, d.r, d.r * d.henpei, d.ex1, d.ey1, x, y);
      return;
    }
    case DrMozi: {
      const double dx = d.mx2 - d.mx1, dy = d.my2 - d.my1, len = std::sqrt(dx * dx + dy * dy);
      const double k = len > 0 ? 3.0 * bai / len : 0;
      const bool far = rng.Below(2) == 0, top = rng.Below(2) == 0;
      x = (far ? d.mx2 : d.mx1) - (top ? dy * k : 0);
      y = (far ? d.my2 : d.my1) + (top ? dx * k : 0);
      return;
    }
    default:
      x = rng.Below(2) ? d.x1 : d.x2;
      y = rng.Below(2) ? d.y1 : d.y2;
      return;
  }
}

// The walk's list and the grid's around the square (lx, ly)-(rx, ry) at zoom bai; counts the
// squares the grid answered.
void ExpectTheWalksList(Tdrawinp& st, double lx, double ly, double rx, double ry, double bai, int& byGrid) {
  const bool walked = Point_kei(st, lx, ly, rx, ry, bai, SnapGather::Walk);
  const std::vector<int32_t> walk = Indices(st.M_SakugaData);
  bool grid = false;
  EXPECT_EQ(Point_kei(st, lx, ly, rx, ry, bai, SnapGather::Grid, &grid), walked);
  EXPECT_EQ(Indices(st.M_SakugaData), walk) << "square " << lx << "," << ly << " - " << rx << "," << ry
                                            << " zoom " << bai << (grid ? " by the grid" : " walked");
  byGrid += grid;
}

TEST(SnapCandidatesGrid, EqualTheWalkOnRandomDrawings) {
  struct Scale {
    double x0, scale;
  };
  // Tiny, ordinary, large and far-off coordinates (at 1e9 a float box is 64 units coarse).
  const Scale scales[] = {{0, 1e-3}, {0, 1}, {-5000, 1}, {0, 1e3}, {1e9, 1}, {-3e7, 100}};
  int answered = 0, squares = 0;
  Seeded rng(2024);
  for (const Scale& sc : scales) {
    for (int round = 0; round < 4; ++round) {
      Tdrawinp st;
      FillDrawing(st, rng, 1500 + rng.Below(2500), sc.x0, sc.scale);
      for (auto& s : st.FRead_Check) s = static_cast<uint8_t>(rng.Below(8) == 0 ? 0 : 1 + rng.Below(2));
      const double x0 = sc.x0, s = sc.scale;
      // Apertures from a fiftieth of a unit to forty (zooms above 90 leave texts out).
      for (const double k : {0.02, 0.5, 4.0, 40.0}) {
        const double bai = 4.0 / (k * s), ap = 4.0 / bai;
        // The whole drawing in view, or a part of it.
        if (round % 2 == 0)
          st.sakugaahan_kei(x0 - 50 * s, x0 - 50 * s, x0 + 1050 * s, x0 + 1050 * s, bai);
        else
          st.sakugaahan_kei(x0 + 200 * s, x0 + 100 * s, x0 + 700 * s, x0 + 900 * s, bai);
        for (int c = 0; c < 30; ++c) {
          double x = x0 + s * rng.Between(-20, 1020), y = x0 + s * rng.Between(-20, 1020);
          if (c % 3 != 0) {
            // Near what an element's test reaches, within and just beyond the aperture.
            const Rdata& d = std::as_const(st.Fdata)[static_cast<size_t>(rng.Below(static_cast<int>(st.Fdata.size())))];
            PointOf(d, rng, bai, x, y);
            x += ap * rng.Between(-1.3, 1.3), y += ap * rng.Between(-1.3, 1.3);
          }
          if (!std::isfinite(x) || !std::isfinite(y)) x = y = x0;
          SCOPED_TRACE(testing::Message() << "drawing at " << x0 << " scale " << s << " round " << round
                                          << " cursor " << x << "," << y);
          // The aperture square, its corners swapped (the texts' lowering follows the first
          // corner), and wider, narrower and flat squares.
          ExpectTheWalksList(st, x - ap, y - ap, x + ap, y + ap, bai, answered);
          switch (c % 4) {
            case 0: ExpectTheWalksList(st, x + ap, y + ap, x - ap, y - ap, bai, answered); break;
            case 1: ExpectTheWalksList(st, x - 3 * ap, y - ap, x + 3 * ap, y + 2 * ap, bai, answered); break;
            case 2: ExpectTheWalksList(st, x - ap / 5, y - ap / 5, x + ap / 5, y + ap / 5, bai, answered); break;
            default: ExpectTheWalksList(st, x - ap, y, x + ap, y, bai, answered); break;
          }
          squares += 2;
        }
      }
    }
  }
  // The grid answered nearly everywhere (it leaves to the walk only what lies near much of the set).
  EXPECT_GT(answered, squares * 3 / 4);
}

// Two stores holding the same drawing: `grid` gathers through the grid, `walked` walks (its
// records changed since its display set was built). Around each of a few hundred points lie an
// element and its mirror image, so that two candidates offer points at the same distance.
struct TwoStores {
  Tdrawinp grid, walked;
  std::vector<Rmoziretu2> styles = std::vector<Rmoziretu2>(kTextStyles);
  std::vector<std::pair<double, double>> ties;

  explicit TwoStores(uint32_t seed) {
    for (Tdrawinp* st : {&grid, &walked}) {
      Seeded rng(seed);
      FillDrawing(*st, rng, 1200, 0, 1, true);
      std::vector<Rdata> mirrored;
      for (int i = 0; i < 300; ++i) {
        const double tx = rng.Between(0, 1000), ty = rng.Between(0, 1000);
        if (st == &grid) ties.push_back({tx, ty});
        Rdata d = std::as_const(st->Fdata)[static_cast<size_t>(rng.Below(1200))];
        if (d.ztyp == DrMozi) continue;
        // Moved to lie around the point, then turned half a turn about it.
        const double dx = tx - d.x1 + rng.Between(-3, 3), dy = ty - d.y1 + rng.Between(-3, 3);
        d.x1 += dx, d.y1 += dy;
        if (d.ztyp != Dren && d.ztyp != DrTen) d.x2 += dx, d.y2 += dy;
        Rdata m = d;
        m.x1 = 2 * tx - d.x1, m.y1 = 2 * ty - d.y1;
        if (d.ztyp == Dren) {
          m.katamuki = std::fmod(d.katamuki + 180, 360);
        } else if (d.ztyp != DrTen) {
          m.x2 = 2 * tx - d.x2, m.y2 = 2 * ty - d.y2;
        }
        st->cdata_add(d);
        st->cdata_add(m);
      }
      st->Dcls();
      st->sakugaahan_kei(-50, -50, 1050, 1050, 1);
      st->Papa_w = 1000, st->Papa_h = 1000;
    }
    for (Rmoziretu2& s : styles) s.takasa = 35;
    walked.Fdata.Mutable();  // counts as a change: its display set is no longer the query's
  }
};

TEST(SnapCandidatesGrid, SnapPointsEqualTheWalksBitForBit) {
  for (const uint32_t seed : {3u, 4u}) {
    TwoStores two(seed);
    Seeded rng(seed + 100);
    for (const double bai : {0.5, 2.0}) {
      // The grid and the summary made once, so that each click gathers through them.
      bool byGrid = false;
      Point_kei(two.grid, 0, 0, 1, 1, bai, SnapGather::Grid, &byGrid);
      ASSERT_TRUE(byGrid);
      const SnapContext a{two.grid, bai, {}, two.styles}, b{two.walked, bai, {}, two.styles};
      for (int c = 0; c < 150; ++c) {
        const auto [tx, ty] = two.ties[static_cast<size_t>(rng.Below(static_cast<int>(two.ties.size())))];
        // On the point of a tie, a hair beside it, or anywhere near it.
        const double off = c % 3 == 0 ? 0 : c % 3 == 1 ? 1e-12 : rng.Between(-2, 2);
        double xa = tx + off, ya = ty - off, xb = xa, yb = ya;
        SCOPED_TRACE(testing::Message() << "zoom " << bai << " cursor " << xa << "," << ya);
        const bool found = SenTanZa(a, xa, ya, 0);
        EXPECT_EQ(SenTanZa(b, xb, yb, 0), found);
        EXPECT_EQ(std::memcmp(&xa, &xb, sizeof xa), 0) << xa << " " << xb;
        EXPECT_EQ(std::memcmp(&ya, &yb, sizeof ya), 0) << ya << " " << yb;
        Point_kei(two.grid, tx - 1, ty - 1, tx + 1, ty + 1, bai, SnapGather::Choose, &byGrid);
        EXPECT_TRUE(byGrid);
      }
    }
  }
}

// A drawing of points and a few dozen wider circles, with one ellipse at (500, 500), r 10, whose
// element is `arc`; the display set of the whole drawing.
int32_t PointsAndAnEllipse(Tdrawinp& st, int n, double flattening) {
  Seeded rng(7);
  int32_t arc = -1;
  for (int i = 0; i < n; ++i) {
    const double x = rng.Between(0, 1000), y = rng.Between(0, 1000);
    if (i == n / 2) {
      arc = i;
      st.cdata_add(Arc(500, 500, 10, 0, 0, flattening, 0));
    } else {
      st.cdata_add(i % 50 == 0 ? Arc(x, y, 50) : Point(x, y));
    }
  }
  st.Dcls();
  st.sakugaahan_kei(0, 0, 1000, 1000, 1);
  return arc;
}

bool HasElement(const Tdrawinp& st, int32_t i) {
  for (const Rsakuga& r : st.M_SakugaData)
    if (r.DataBan == i) return true;
  return false;
}

// The square around (500, 530) at zoom 1: the ellipse of flattening -3 reaches it (its axis end
// lies at y 530), its box (r around the centre) does not.
bool GridTakesTheFarAxisEnd(Tdrawinp& st, int32_t arc) {
  int answered = 0;
  ExpectTheWalksList(st, 496, 526, 504, 534, 1, answered);
  EXPECT_EQ(answered, 1);
  return HasElement(st, arc);
}

TEST(SnapCandidatesGrid, FollowTheRecordsThroughChanges) {
  Tdrawinp st;
  const int32_t arc = PointsAndAnEllipse(st, 3000, 0.5);
  EXPECT_FALSE(GridTakesTheFarAxisEnd(st, arc));
  // Written in place: the records' state moves on, and the display set is built again.
  st.Fdata[static_cast<size_t>(arc)].henpei = -3;
  st.sakugaahan_kei(0, 0, 1000, 1000, 1);
  EXPECT_TRUE(GridTakesTheFarAxisEnd(st, arc));
  // A second such ellipse appended (the grid keeps it as a late comer), then the first removed
  // (the last element moves into its place).
  st.cdata_add(Arc(500, 560, 10, 0, 0, -3, 0));
  st.sakugaahan_kei(0, 0, 1000, 1000, 1);
  int answered = 0;
  ExpectTheWalksList(st, 496, 586, 504, 594, 1, answered);
  st.data_del_shown(arc);
  EXPECT_TRUE(GridTakesTheFarAxisEnd(st, arc));  // the appended one, now at the removed one's place
  EXPECT_EQ(answered, 1);
}

TEST(SnapCandidatesGrid, AStoreInTheSamePlaceIsNotTakenForTheLast) {
  // Two stores made one after the other in the same memory, with the same number of records
  // made in the same steps: only the ellipse's flattening differs.
  alignas(Tdrawinp) unsigned char place[sizeof(Tdrawinp)];
  for (const double flattening : {0.5, -3.0}) {
    auto* st = new (place) Tdrawinp;
    const int32_t arc = PointsAndAnEllipse(*st, 3000, flattening);
    EXPECT_EQ(GridTakesTheFarAxisEnd(*st, arc), flattening < -1);
    st->~Tdrawinp();
  }
}

TEST(SnapCandidatesGrid, ChoosingWalksUntilTheGridPaysAndKeepsTheList) {
  Tdrawinp st;
  test::FillRandom(st, 4000, 31u, false);
  st.sakugaahan_kei(-50, -50, 1050, 1050, 1);
  const auto click = [&](double x, double y) {
    Point_kei(st, x - 4, y - 4, x + 4, y + 4, 1, SnapGather::Walk);
    const std::vector<int32_t> walk = Indices(st.M_SakugaData);
    bool grid = false;
    Point_kei(st, x - 4, y - 4, x + 4, y + 4, 1, SnapGather::Choose, &grid);
    EXPECT_EQ(Indices(st.M_SakugaData), walk);
    return grid;
  };
  // Right after a change the grid and the summary are not current: the first click walks, and
  // within a few clicks at the same state of the records the grid answers, and keeps answering.
  for (int change = 0; change < 2; ++change) {
    st.Fdata[5].x1 += 1;
    st.sakugaahan_kei(-50, -50, 1050, 1050, 1);
    EXPECT_FALSE(click(100, 100));
    int clicks = 1;
    while (!click(100 + clicks, 200) && clicks < 20) ++clicks;
    EXPECT_LT(clicks, 20);
    EXPECT_TRUE(click(700, 300));
  }
  // A display set the query built before the records last changed is walked.
  st.Fdata[7].y1 += 1;
  EXPECT_FALSE(click(100, 100));
}

}  // namespace
}  // namespace kelvo
