#pragma once

// An independent model of what the offset, stretch and cut commands leave in
// the store, written from the behaviour the user sees and computed with its
// own small geometry (nothing here calls the program's geometry). The second
// reading test drives the real canvas and compares its records with these.

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace kelvo::test::offset_model {

struct P {
    double x = 0.0;
    double y = 0.0;
};

struct Seg {
    P a;
    P b;
};

struct Arc {
    P c;
    double r = 0.0;
    double flat = 1.0;   // minor / major
    double start = 0.0;  // degrees
    double end = 0.0;
    double tilt = 0.0;
};

inline constexpr double kPi = 3.14159265358979323846;

inline double dot(P u, P v) { return u.x * v.x + u.y * v.y; }
inline P sub(P u, P v) { return {u.x - v.x, u.y - v.y}; }
inline P add(P u, P v) { return {u.x + v.x, u.y + v.y}; }
inline P mul(P u, double k) { return {u.x * k, u.y * k}; }
inline double dist(P u, P v) { return std::hypot(u.x - v.x, u.y - v.y); }

// Foot of a point on the infinite line through s.
inline P foot(const Seg &s, P p)
{
    const P d = sub(s.b, s.a);
    const double dd = dot(d, d);
    if (dd == 0.0)
        return s.a;
    return add(s.a, mul(d, dot(sub(p, s.a), d) / dd));
}

// Perpendicular distance of a point from the infinite line through s.
inline double lineDistance(const Seg &s, P p) { return dist(p, foot(s, p)); }

// The parallel of s at distance d on the side of p: of the two candidates
// s + n d and s - n d (n the left unit normal) the one whose line is nearer p,
// the first on a tie. A segment shorter than 1e-4 in both axes stays as it is.
inline Seg parallelToward(const Seg &s, P p, double d)
{
    const P v = sub(s.b, s.a);
    if (std::fabs(v.x) < 1e-4 && std::fabs(v.y) < 1e-4)
        return s;
    const double len = std::hypot(v.x, v.y);
    const P n{-v.y / len, v.x / len};
    const double t = dot(sub(p, s.a), n);
    const double k = (std::fabs(t - d) <= std::fabs(t + d)) ? d : -d;
    return {add(s.a, mul(n, k)), add(s.b, mul(n, k))};
}

// Number of parallels one commit makes: the fixed count, or as many whole
// distances as fit up to the side point (at least one). `scale` is the write
// group's scale; `paper` says the distance is already a paper length.
inline int offsetCount(int fixed, const Seg &base, P side, double distanceSetting,
                       bool paper, double scale)
{
    if (fixed != 0)
        return fixed;
    const double m = lineDistance(base, side);
    const double real = (paper || std::fabs(scale) < 1e-7) ? m : m * scale;
    const double q = real / distanceSetting;
    if (!(q >= 1.0))
        return 1;
    return static_cast<int>(std::trunc(q));
}

inline double paperDistance(double setting, bool paper, double scale)
{
    if (paper || std::fabs(scale) < 1e-7)
        return setting;
    return setting / scale;
}

// Lines of one line-offset commit, innermost first.
inline std::vector<Seg> offsetLines(const Seg &base, P release, P side, int fixed,
                                    double setting, bool paper, double scale)
{
    const double d = paperDistance(setting, paper, scale);
    const int n = offsetCount(fixed, base, side, setting, paper, scale);
    std::vector<Seg> out;
    for (int k = 1; k <= n; ++k)
        out.push_back(parallelToward(base, release, k * d));
    return out;
}

// Measured distance: truncated (towards zero) to three decimals, as a real
// length unless distances are paper lengths.
inline double measuredSetting(double paperLength, bool paper, double scale)
{
    const double v = paper ? paperLength : paperLength * scale;
    return v >= 0 ? std::trunc(1000.0 * v + 0.0001) / 1000.0
                  : std::trunc(1000.0 * v - 0.0001) / 1000.0;
}

// Concentric copy: inward from a click strictly inside the radius, outward
// otherwise (also exactly at the centre). Only the radius changes.
inline Arc concentric(const Arc &a, P click, double d)
{
    Arc out = a;
    const double q = dist(click, a.c);
    out.r = (q > 0.0 && q < a.r) ? a.r - d : a.r + d;
    return out;
}

inline double wrap360(double a)
{
    a = std::fmod(a, 360.0);
    if (a < 0)
        a += 360.0;
    if (a >= 360.0)
        a -= 360.0;
    return a;
}

// Angle of a point as the figure measures its start and end: in the figure's
// own axes (tilt removed) with the flattening undone.
inline double figureAngle(const Arc &a, P p)
{
    const double t = a.tilt * kPi / 180.0;
    const P q = sub(p, a.c);
    const double lx = q.x * std::cos(t) + q.y * std::sin(t);
    const double ly = -q.x * std::sin(t) + q.y * std::cos(t);
    return wrap360(std::atan2(ly / a.flat, lx) * 180.0 / kPi);
}

inline P figurePoint(const Arc &a, double deg)
{
    const double t = a.tilt * kPi / 180.0;
    const double u = deg * kPi / 180.0;
    const double lx = a.r * std::cos(u);
    const double ly = a.r * a.flat * std::sin(u);
    return {a.c.x + lx * std::cos(t) - ly * std::sin(t), a.c.y + lx * std::sin(t) + ly * std::cos(t)};
}

// Stretch of a line to a target: the moved end goes to the foot of the target on the line, so
// the line keeps its direction. A pick on the line keeps the part on its side of the target (a
// target beyond an end extends that end); a pick beside the first end with a target before it
// extends the first end; any other pick beside an end follows the unsigned distances between the
// first end and the feet of the pick and the target.
inline Seg stretchLine(const Seg &s, P pick, P target)
{
    const P f1 = foot(s, pick), f2 = foot(s, target);
    const P d = sub(s.b, s.a);
    const double t1 = dot(sub(f1, s.a), d), t2 = dot(sub(f2, s.a), d);
    bool start;
    if (t1 >= 0 && t1 <= dot(d, d))
        start = t2 < t1;
    else if (t1 < 0 && t2 < 0)
        start = true;
    else if (dist(s.a, f1) > dist(s.a, f2))
        start = dist(s.b, f2) >= dist(f1, f2);
    else
        start = dist(s.a, f2) < dist(f1, f2);
    Seg out = s;
    if (start)
        out.a = f2;
    else
        out.b = f2;
    return out;
}

// Stretch of an arc to the angle of the target (centre, radius, flattening and tilt stay). Which
// end moves depends only on the directions of the pick and the target, read as numbers in
// [0, 360): the end when the target is ahead of the pick by at most 270 degrees without passing
// 0, or ahead by less than 90 across 0; else the start. A whole figure, or a result whose ends
// meet, stays as it was.
inline Arc stretchArc(const Arc &a, P pick, P target)
{
    if (std::fabs(wrap360(a.end) - wrap360(a.start)) < 0.01)
        return a;
    Arc out = a;
    const double ang = figureAngle(a, target);
    const double p = wrap360(figureAngle(a, pick) + a.tilt);
    const double t = wrap360(ang + a.tilt);
    const bool moveEnd = (t > p && t - p <= 270.0) || (t <= p && p - t > 270.0);
    if (moveEnd)
        out.end = ang;
    else
        out.start = ang;
    if (std::fabs(wrap360(out.end) - wrap360(out.start)) < 0.01)
        return a;
    return out;
}

// Crossing of two infinite lines; none when their directions are parallel.
inline std::optional<P> lineCrossing(const Seg &s, const Seg &t)
{
    const P u = sub(s.b, s.a);
    const P v = sub(t.b, t.a);
    const double det = u.x * v.y - u.y * v.x;
    if (std::fabs(det) < 1e-12)
        return std::nullopt;
    const P w = sub(t.a, s.a);
    const double k = (w.x * v.y - w.y * v.x) / det;
    return add(s.a, mul(u, k));
}

// Crossing of an infinite line with the full circle through the figure's
// centre and radius, the one nearer `near`; none when the line passes wide.
inline std::optional<P> circleCrossing(const Seg &s, P c, double r, P near)
{
    const P f = foot(s, c);
    const double h = dist(f, c);
    if (h > r)
        return std::nullopt;
    const double k = std::sqrt(std::max(0.0, r * r - h * h));
    const P u = sub(s.b, s.a);
    const double len = std::hypot(u.x, u.y);
    const P e{u.x / len, u.y / len};
    const P c1 = add(f, mul(e, k));
    const P c2 = sub(f, mul(e, k));
    return dist(c1, near) <= dist(c2, near) ? c1 : c2;
}

// Cut of a line at a click: the part between the feet of the two points
// (click ± v, click ± v) goes, the two pieces from each end stay.
inline std::vector<Seg> cutLine(const Seg &s, P click, double v)
{
    const P q1{click.x + v, click.y + v};
    const P q2{click.x - v, click.y - v};
    const P d = sub(s.b, s.a);
    const double dd = dot(d, d);
    double t1 = dot(sub(q1, s.a), d) / dd;
    double t2 = dot(sub(q2, s.a), d) / dd;
    if (t1 > t2)
        std::swap(t1, t2);
    std::vector<Seg> out;
    if (t1 > 0.0)
        out.push_back({s.a, add(s.a, mul(d, t1))});
    if (t2 < 1.0)
        out.push_back({add(s.a, mul(d, t2)), s.b});
    return out;
}

}  // namespace kelvo::test::offset_model
