// A second reading of the circle touching three picks, written again from the behaviour the
// command promises (slot order, working circle, line and circle steps, passes), compared with the
// object on random picks of lines, circles and points.
#include "calc_objects/curves/three_condition_circles.h"
#include "calc_objects/calc_test_support.h"
#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <string>

namespace kelvo {
namespace {

struct Pt {
  double x = 0, y = 0;
};

struct Reading {
  bool written = false;  // FEnData was written
  bool asked = true;     // the written circle has the radius asked for
  double x = 0, y = 0, r = 0;
};

char KindOf(const Rdata& d) { return d.ztyp == DrSen ? 'L' : d.ztyp == Dren ? 'C' : d.ztyp == Drno ? 'P' : '?'; }

// The slot order: for each sorted kind combination, which pick (by kind and rank among its kind)
// goes into A, B and C. "L1" is the earlier line, "L2" the later.
std::string SlotKey(const std::string& kinds) {
  std::string k = kinds;
  std::sort(k.begin(), k.end());
  return k;
}

std::array<int, 3> Slots(const std::string& kinds, bool up) {
  static const std::map<std::string, std::array<const char*, 3>> table = {
      {"LLP", {"L2", "L1", "P1"}}, {"CCP", {"C2", "C1", "P1"}}, {"CCL", {"L1", "C1", "C2"}},
      {"CLL", {"L1", "C1", "L2"}}, {"CLP", {"L1", "C1", "P1"}}, {"CPP", {"P1", "C1", "P2"}},
      {"LPP", {"L1", "P1", "P2"}},
  };
  const std::string key = SlotKey(kinds);
  const auto it = table.find(key);
  if (it == table.end() || (!up && (key == "LLP" || key == "CCP"))) return {0, 1, 2};
  std::array<int, 3> out{};
  for (int s = 0; s < 3; ++s) {
    const char kind = it->second[s][0];
    int rank = it->second[s][1] - '0';
    for (int i = 0; i < 3; ++i)
      if (kinds[i] == kind && --rank == 0) out[s] = i;
  }
  return out;
}

// Turned about c by a degrees, quarter turns exact.
Pt Turn(Pt p, Pt c, double a) {
  const double dx = p.x - c.x, dy = p.y - c.y;
  const auto near = [a](double q) { return std::fabs(a - q) <= 0.001; };
  if (near(0) || near(360)) return p;
  if (near(90)) return {c.x - dy, c.y + dx};
  if (near(180)) return {c.x - dx, c.y - dy};
  if (near(270)) return {c.x + dy, c.y - dx};
  const double t = a * 0.017453292519943295;
  return {c.x + dx * std::cos(t) - dy * std::sin(t), c.y + dx * std::sin(t) + dy * std::cos(t)};
}

// The circle through three points by the crossing of the bisectors of AB and BC. The bisector
// directions N - M are taken as the differences themselves, as the shared routine rounds them,
// since the passes amplify any last-bit difference.
bool Through(Pt A, Pt B, Pt C, Pt& centre, double& r) {
  const auto close = [](Pt p, Pt q) { return std::fabs(p.x - q.x) < 0.01 && std::fabs(p.y - q.y) < 0.01; };
  if (close(A, C) || close(B, C) || close(A, B)) return false;
  const Pt M1{(A.x + B.x) / 2, (A.y + B.y) / 2}, D1{A.y - B.y, B.x - A.x};
  const Pt M2{(B.x + C.x) / 2, (B.y + C.y) / 2}, D2{B.y - C.y, C.x - B.x};
  const double den = D1.y * D2.x - D1.x * D2.y;
  if (den == 0) return false;
  const double t = ((M2.y - M1.y) * D2.x - (M2.x - M1.x) * D2.y) / den;
  centre = {M1.x + t * D1.x, M1.y + t * D1.y};
  r = PointDistance(centre.x, centre.y, C.x, C.y);
  return std::isfinite(r) && std::isfinite(centre.x) && std::isfinite(centre.y);
}

Reading Reference(const Rdata* e[3], const Pt pick[3], double rr, bool up) {
  const double tol = up ? 0.0001 : 0.1;
  std::string kinds;
  for (int i = 0; i < 3; ++i) kinds += KindOf(*e[i]);
  if (kinds.find('?') != std::string::npos || (!up && kinds[2] != 'P')) return {};
  const std::array<int, 3> s = Slots(kinds, up);
  Pt w[3];
  for (int i = 0; i < 3; ++i) w[i] = pick[s[i]];
  Pt centre;
  double radius = 0;
  bool asked = true;
  const auto form = [&] {
    if (rr == 0) {
      Pt c;
      double r;
      if (!Through(w[0], w[1], w[2], c, r)) return false;
      centre = c, radius = r, asked = true;
      return true;
    }
    const TpointDblDbl k = CircleCircleIntersection(w[0].x, w[0].y, rr, w[1].x, w[1].y, rr);
    const double dAB = PointDistance(w[0].x, w[0].y, w[1].x, w[1].y);
    if (dAB > 2 * rr) {
      centre = {(w[0].x + w[1].x) / 2, (w[0].y + w[1].y) / 2}, radius = dAB + 3, asked = false;
      return true;
    }
    const double d1 = PointDistance(k.x1, k.y1, w[2].x, w[2].y), d2 = PointDistance(k.x2, k.y2, w[2].x, w[2].y);
    if (d1 == 0 || d2 == 0) return false;
    centre = d1 > d2 ? Pt{k.x2, k.y2} : Pt{k.x1, k.y1};
    radius = rr, asked = true;
    return true;
  };
  if (kinds == "PPP") {
    const bool ok = form();
    return {true, ok && asked, centre.x, centre.y, radius};
  }
  for (int pass = 0; pass < 60; ++pass) {
    form();
    bool all = true;
    for (int i = 0; i < 3; ++i) {
      const Rdata& d = *e[s[i]];
      if (d.ztyp == Drno) continue;
      bool done = false;
      if (d.ztyp == DrSen) {
        if (pass == 0) {
          double fx = w[i].x, fy = w[i].y;
          if (PerpendicularFoot(d.x1, d.y1, d.x2, d.y2, w[i].x, w[i].y, fx, fy)) w[i] = {fx, fy};
        } else {
          const TpointDblDbl p = LineCircleIntersection(d.x1, d.y1, d.x2, d.y2, centre.x, centre.y, radius);
          if (!(p.x1 <= -89999 && p.y1 <= -89999)) {
            w[i] = {(p.x1 + p.x2) / 2, (p.y1 + p.y2) / 2};
            done = std::fabs(p.x1 - p.x2) < tol && std::fabs(p.y1 - p.y2) < tol;
          } else {
            // a miss moves the point to the foot from the centre; within the tolerance it touches
            double fx = 0, fy = 0;
            if (PerpendicularFoot(d.x1, d.y1, d.x2, d.y2, centre.x, centre.y, fx, fy)) {
              const double len = PointDistance(d.x1, d.y1, d.x2, d.y2);
              const double t = PointDistance(centre.x, centre.y, fx, fy);
              const double gap = 2 * std::sqrt(std::fabs(t * t - radius * radius));
              w[i] = {fx, fy};
              done = std::fabs(gap * (d.x2 - d.x1) / len) < tol && std::fabs(gap * (d.y2 - d.y1) / len) < tol;
            }
          }
        }
      } else {
        Pt toward = w[i];
        if (pass > 0) {
          const TpointDblDbl p = CircleCircleIntersection(d.ex1, d.ey1, d.r, centre.x, centre.y, radius);
          toward = {(p.x1 + p.x2) / 2, (p.y1 + p.y2) / 2};
          done = std::fabs(p.x1 - p.x2) < tol && std::fabs(p.y1 - p.y2) < tol;
        }
        w[i] = Turn({d.ex1 + d.r, d.ey1}, {d.ex1, d.ey1}, AngleOfVector(d.ex1, d.ey1, toward.x, toward.y));
      }
      all = all && done;
    }
    if (all) return {true, asked, centre.x, centre.y, radius};
  }
  return {};
}

TEST(TEnSeSanSenobjSecondReading, AgreesOnRandomPicks) {
  std::mt19937 rng(1105);
  std::uniform_real_distribution<double> coord(-20, 20), radius(0.5, 8), unit(0, 1);
  std::uniform_int_distribution<int> kind(0, 2);
  for (int i = 0; i < 3000; ++i) {
    Rdata d[3];
    Pt pick[3];
    for (int k = 0; k < 3; ++k) {
      const int which = kind(rng);
      if (which == 0) {
        d[k] = test::LineElement(coord(rng), coord(rng), coord(rng), coord(rng));
        const double t = unit(rng);
        pick[k] = {d[k].x1 + t * (d[k].x2 - d[k].x1), d[k].y1 + t * (d[k].y2 - d[k].y1)};
      } else if (which == 1) {
        d[k] = test::CircleElement(coord(rng), coord(rng), radius(rng));
        const double a = 360 * unit(rng) * 0.017453292519943295;
        pick[k] = {d[k].ex1 + d[k].r * std::cos(a), d[k].ey1 + d[k].r * std::sin(a)};
      } else {
        d[k].ztyp = Drno;
        d[k].flg = 202;
        pick[k] = {coord(rng), coord(rng)};
      }
    }
    const double rr = unit(rng) < 0.3 ? radius(rng) : 0;
    const Rdata* given[3];
    for (int k = 0; k < 3; ++k) given[k] = d[k].ztyp == Drno ? nullptr : &d[k];
    // The object keeps the third element only for a free radius.
    const Rdata point = [] {
      Rdata p;
      p.ztyp = Drno;
      p.flg = 202;
      return p;
    }();
    const Rdata* seen[3] = {&d[0], &d[1], rr == 0 ? &d[2] : &point};
    for (const bool up : {false, true}) {
      SCOPED_TRACE(testing::Message() << "case " << i << (up ? " Keisan_up " : " Keisan ") << KindOf(*seen[0]) << KindOf(*seen[1]) << KindOf(*seen[2]) << " r " << rr);
      TEnSeSanSenobj o(given[0], given[1], given[2], pick[0].x, pick[0].y, pick[1].x, pick[1].y, pick[2].x,
                       pick[2].y, rr);
      const bool found = up ? o.Keisan_up() : o.Keisan();
      const Reading want = Reference(seen, pick, rr, up);
      EXPECT_EQ(found, want.written && want.asked);
      EXPECT_NEAR(o.FEnData.ex1, want.x, 1e-9);
      EXPECT_NEAR(o.FEnData.ey1, want.y, 1e-9);
      EXPECT_NEAR(o.FEnData.r, want.r, 1e-9);
    }
  }
}

}  // namespace
}  // namespace kelvo
