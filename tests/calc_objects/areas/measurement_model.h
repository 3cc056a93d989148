// An independent model of the outline measurement (length, area, centroid, with sides that follow
// an arc of a circle or ellipse) and of the angle measurement, with the texts the canvas makes
// of their results. It has its own geometry so that the second-reading tests compare the program
// against a separate implementation rather than against itself.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace measurement_model {

inline constexpr double kDegPerRad = 57.29577951308232;
inline constexpr double kPi = 3.14159265358979323846;

// ---- geometry --------------------------------------------------------------------------------

inline double wrapOnce(double a) {
    if (a >= 360.0) return a - 360.0;
    if (a < 0.0) return a + 360.0;
    return a;
}

inline double distance(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

// Direction of a vector in degrees: the arc tangent, plus a turn when negative. A zero vector
// points at 0.
inline double direction(double dx, double dy) {
    if (dx == 0.0 && dy == 0.0) return 0.0;
    double a = std::atan2(dy, dx) * (180.0 / kPi);
    if (a < 0.0) a += 360.0;
    return a;
}

// Direction from a circle's centre to a picked point, always brought into [0, 360).
inline double pickDirection(double cx, double cy, double x, double y) {
    double a = std::atan2(y - cy, x - cx) * kDegPerRad;
    if (a < 0.0) a += 360.0;
    return wrapOnce(a);
}

struct Pt {
    double x = 0.0;
    double y = 0.0;
};

// The point of the tilted ellipse (semi-axis rx along the tilt, ry across it) that lies in the
// world direction `angle` seen from the centre. Worked per quarter turn through the parametric
// angle, so that each quarter keeps its own signs.
inline Pt ellipsePointInDirection(double angle, double tilt, double rx, double ry, double cx,
                                  double cy) {
    const double rad = kPi / 180.0;
    double lx;
    double ly;
    if (std::fabs(rx - 1.0) < 0.001 && std::fabs(ry - 1.0) < 0.001) {
        const double t = wrapOnce(angle - tilt) * rad;
        lx = rx * std::cos(t);
        ly = ry * std::sin(t);
        if (std::fabs(tilt) > 0.0001) {
            const double c = std::cos(tilt * rad);
            const double s = std::sin(tilt * rad);
            const double rxl = lx * c - ly * s;
            ly = lx * s + ly * c;
            lx = rxl;
        }
        return {cx + lx, cy + ly};
    }
    const double a = wrapOnce(angle - tilt);
    const int q = static_cast<int>(a / 90.0);
    const double phi = (a - 90.0 * q) * rad;
    double t;
    if (q % 2 == 0) {
        double u = std::atan2(rx * std::sin(phi), ry * std::cos(phi)) / rad;
        if (u < 0.0) u += 360.0;
        t = 90.0 * q + u;
    } else {
        double u = std::atan2(ry * std::sin(phi), rx * std::cos(phi)) / rad;
        if (u < 0.0) u += 360.0;
        t = 90.0 * (q - 1) + wrapOnce(u + 90.0);
    }
    lx = rx * std::cos(t * rad);
    ly = ry * std::sin(t * rad);
    if (std::fabs(tilt) >= 0.0001) {
        const double c = std::cos(tilt * rad);
        const double s = std::sin(tilt * rad);
        const double rxl = lx * c - ly * s;
        ly = lx * s + ly * c;
        lx = rxl;
    }
    return {cx + lx, cy + ly};
}

// ---- outline measurement ----------------------------------------------------------------------

struct Arc {
    bool isArc = false;  // a circle or arc element; anything else is ignored as an arc pick
    double cx = 0.0, cy = 0.0, r = 0.0, flattening = 1.0, start = 0.0, end = 0.0, tilt = 0.0;
};

struct Vertex {
    double x = 0.0, y = 0.0;
    bool joined = false;
    bool onArc = false;
    double sideLength = 0.0;   // running length up to the previous vertex, / 100
    double totalLength = 0.0;  // running length up to this vertex, / 100
};

class Outline {
public:
    int count = 0;
    double area = 0.0;
    double length = 0.0;
    double previousLength = 0.0;
    double sideA = 0.0, sideGx = 0.0, sideGy = 0.0;
    double sumGx = 0.0, sumGy = 0.0;
    double originX = 0.0, originY = 0.0;
    double xc = 0.0, yc = 0.0, xc2 = 0.0, yc2 = 0.0;
    double xd = 0.0, yd = 0.0;
    double scale = 0.0;
    double pickAngle = 0.0;
    bool arcPending = false;
    Arc arc;  // its start and end become those of the arc side once one is added
    std::vector<Vertex> vertices;
    // The order of the next arc side's points when set (1 from P0, 0 from P200); whether the
    // last arc side's order hung on rounding, and the order it took.
    int orderOverride = -1;
    bool lastOrderAmbiguous = false;
    bool lastForward = true;

    void add(double x, double y, double s) {
        if (arcPending) {
            place(count, Vertex{x, y, true, false, 0.0, 0.0});
            addArcSide();
            arcPending = false;
            scale = s;
            const auto w = working(count);
            totals(w);
            originX = w[0].x;
            originY = w[0].y;
            return;
        }
        place(count, Vertex{x, y, true, false, 0.0, 0.0});
        scale = s;
        const auto w = working(count + 1);
        xd = w[count].x - w[0].x;
        yd = w[count].y - w[0].y;
        totals(w);
        if (count == 0) {
            vertices[0].sideLength = 0.0;
            vertices[0].totalLength = 0.0;
        } else {
            vertices[count].sideLength = previousLength / 100.0;
            vertices[count].totalLength = length / 100.0;
        }
        ++count;
        originX = w[0].x;
        originY = w[0].y;
    }

    void addArcPick(double x, double y, const Arc& element) {
        if (!element.isArc) return;
        arcPending = true;
        arc = element;
        pickAngle = pickDirection(element.cx, element.cy, x, y);
    }

    void back() {
        if (count == 0) {
            clear();
            return;
        }
        if (vertices[count - 1].onArc) {
            // One arc side at a time: where two arc sides meet, the second one's near end is the
            // last point of the first, which stays with it.
            int removed = 0;
            while (count > 0 && removed < 201 && vertices[count - 1].onArc) --count, ++removed;
            vertices.resize(count);
        } else {
            --count;
            vertices.resize(count);
        }
        totals(working(count));
    }

    void clear() {
        vertices.clear();
        count = 0;
    }

private:
    void place(int index, const Vertex& v) {
        if (static_cast<int>(vertices.size()) <= index) vertices.resize(index + 1);
        vertices[index] = v;
    }

    std::vector<Pt> working(int n) const {
        std::vector<Pt> w;
        w.reserve(n);
        for (int i = 0; i < n; ++i) w.push_back({vertices[i].x * scale, vertices[i].y * scale});
        return w;
    }

    void addArcSide() {
        const Vertex& prev = vertices[count - 1];
        const Vertex& far = vertices[count];
        const double a1 = pickDirection(arc.cx, arc.cy, prev.x, prev.y);
        const double a2 = pickDirection(arc.cx, arc.cy, far.x, far.y);
        const double t = pickAngle;
        double s;
        double e;
        if (a2 > a1 && a1 < t && t < a2) {
            s = a1, e = a2;
        } else if (a2 > a1 && ((a2 < t && t <= 360.0) || (0.0 <= t && t < a1))) {
            s = a2, e = a1;
        } else if (a2 <= a1 && std::fabs(a1 - a2) < 0.000001) {
            s = a1, e = a1;
        } else if (a2 < a1 && ((a1 < t && t < 360.0) || (0.0 < t && t < a2))) {
            s = a1, e = a2;
        } else if (a2 < a1 && a2 < t && t < a1) {
            s = a2, e = a1;
        } else {
            s = arc.start, e = arc.end;
        }
        arc.start = s;
        arc.end = e;

        double span = e > s ? e - s : e + 360.0 - s;
        double from = s;
        double step = span / 200.0;
        if (span == 0.0) {
            step = 360.0 / 200.0;
            from = 0.0;
        }
        Pt pts[201];
        for (int i = 0; i <= 200; ++i)
            pts[i] = ellipsePointInDirection(from + i * step, arc.tilt, arc.r,
                                             arc.r * arc.flattening, arc.cx, arc.cy);
        const double dFirst = distance(prev.x, prev.y, pts[0].x, pts[0].y);
        const double dLast = distance(prev.x, prev.y, pts[200].x, pts[200].y);
        bool forward = dLast > dFirst;
        // A whole figure starts and ends at the near vertex: which end lies nearer is rounding
        // noise, so either order is a faithful reading there.
        const double size = std::max({arc.r, arc.r * std::fabs(arc.flattening), std::fabs(prev.x),
                                      std::fabs(prev.y)});
        lastOrderAmbiguous = std::fabs(dLast - dFirst) <= 1e-9 * size;
        if (orderOverride >= 0) forward = orderOverride == 1;
        orderOverride = -1;
        lastForward = forward;
        for (int i = 0; i <= 200; ++i) {
            const Pt& p = pts[forward ? i : 200 - i];
            place(count, Vertex{p.x, p.y, true, true, 0.0, 0.0});
            ++count;
        }
    }

    static double termA(Pt a, Pt b) { return (b.x * a.y - a.x * b.y) * 0.5; }
    static double termGx(Pt a, Pt b) {
        return ((b.y - a.y) * (1.0 / 3.0) * (2.0 * a.y + b.y) + a.y * a.y) * ((b.x - a.x) * 0.5);
    }
    static double termGy(Pt a, Pt b) {
        return ((b.x - a.x) * (1.0 / 3.0) * (2.0 * a.x + b.x) + a.x * a.x) * ((b.y - a.y) * -0.5);
    }

    void totals(const std::vector<Pt>& w) {
        length = 0.0;
        const int m = static_cast<int>(w.size());
        if (m < 2) {
            xc = yc = area = 0.0;
            sumGx = sumGy = 0.0;
            return;
        }
        double sA = 0.0, sGx = 0.0, sGy = 0.0;
        for (int k = 0; k + 1 < m; ++k) {
            const double A = termA(w[k], w[k + 1]);
            const double gx = termGx(w[k], w[k + 1]);
            const double gy = termGy(w[k], w[k + 1]);
            sideA = A, sideGx = gx, sideGy = gy;
            sA += A, sGx += gx, sGy += gy;
            previousLength = length;
            length += distance(w[k].x, w[k].y, w[k + 1].x, w[k + 1].y);
        }
        sA += termA(w[m - 1], w[0]);
        sGx += termGx(w[m - 1], w[0]);
        sGy += termGy(w[m - 1], w[0]);
        // The sums describe the outline as it stands. An outline of no net area has no centroid;
        // it is shown at the first vertex rather than left at that of an earlier outline.
        area = sA;
        sumGx = sGx;
        sumGy = sGy;
        xc = sA == 0.0 ? 0.0 : sGy / sA - w[0].x;
        yc = sA == 0.0 ? 0.0 : sGx / sA - w[0].y;
        xc2 = w[0].x + xc;
        yc2 = w[0].y + yc;
    }
};

// ---- angle measurement -----------------------------------------------------------------------

struct AngleResult {
    bool counterClockwise = false;  // the sense the caller passes in next time
    double angle = 0.0;
    double cx = 0.0, cy = 0.0, r = 0.0, start = 0.0, end = 0.0, flattening = 1.0, tilt = 0.0;
};

inline AngleResult measureAngle(double ox, double oy, double sx, double sy, double ex, double ey,
                                bool counterClockwise) {
    AngleResult out;
    out.counterClockwise = counterClockwise;
    const double a1 = direction(sx - ox, sy - oy);
    const double a3 = direction(ex - ox, ey - oy);
    double d = a1 - a3;
    if (d > 180.0) d -= 360.0;
    else if (d <= -180.0) d += 360.0;
    if (d >= 0.0 && d <= 4.0) out.counterClockwise = false;
    else if (d >= -4.0 && d < 0.0) out.counterClockwise = true;
    out.cx = ox;
    out.cy = oy;
    out.r = distance(ox, oy, sx, sy);
    out.flattening = 1.0;
    out.tilt = 0.0;
    if (counterClockwise) {
        out.start = a1, out.end = a3;
    } else {
        out.start = a3, out.end = a1;
    }
    double sweep = out.end - out.start;
    if (sweep < 0.0) sweep += 360.0;
    // In the call that switches the direction the arc still follows the incoming one; the sign
    // goes with the arc shown, so value and arc never contradict each other. From the next call,
    // with the switched direction passed back, both follow it.
    out.angle = counterClockwise ? sweep : -sweep;
    return out;
}

// ---- texts ------------------------------------------------------------------------------------

// Fixed-point text with `decimals` digits in a field at least `width` wide. A value exactly half
// way between two last digits goes away from zero ("四捨五入"); anything else to the nearest.
inline std::string fixed(double v, int decimals, int width = 0) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", decimals + 40, v);
    std::string exact = buf;
    const auto dot = exact.find('.');
    bool tie = false;
    if (dot != std::string::npos && exact.size() > dot + decimals + 1) {
        tie = exact[dot + decimals + 1] == '5';
        for (size_t i = dot + decimals + 2; tie && i < exact.size(); ++i)
            if (exact[i] != '0') tie = false;
    }
    std::string s;
    if (!tie) {
        std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
        s = buf;
    } else {
        // Cut after the kept digits and add one unit in the last place to the magnitude.
        s = exact.substr(0, dot + (decimals > 0 ? decimals + 1 : 0));
        int i = static_cast<int>(s.size()) - 1;
        for (; i >= 0; --i) {
            if (s[i] == '.') continue;
            if (s[i] == '-') break;
            if (s[i] == '9') {
                s[i] = '0';
                continue;
            }
            ++s[i];
            break;
        }
        if (i < 0 || s[i] == '-') s.insert(static_cast<size_t>(i + 1), "1");
    }
    // A value that rounds to zero reads as zero, without a sign ("-0.00" would read as a value).
    if (!s.empty() && s[0] == '-' && s.find_first_of("123456789") == std::string::npos) s.erase(0, 1);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
    return s;
}

struct UnitSettings {
    int type = 0;            // 0 length, 1 area, 2 centroid, 3 coordinates, 4+ length and area
    int unit[3] = {2, 2, 2}; // 0 m, 1 cm, 2 mm, for length, area, centroid/coordinates
    int digits[3] = {2, 2, 2};  // 0 = five decimals .. 5 = none
    int rounding = 2;        // 0 cut off, 1 round up, 2 round half
};

struct MeasurementTexts {
    std::string withUnit;
    std::string number;
};

// Cut off or round up to `decimals` through a whole-number truncation; a value whose scaled
// magnitude has no fraction left stays as it is.
inline double roundTo(double v, int decimals, int rounding) {
    double k = 1.0;
    for (int i = 0; i < decimals; ++i) k *= 10.0;
    // Cutting forgives the noise of clicked points: a billionth of the value, at most half the
    // last digit kept, is added first.
    if (rounding == 0) {
        const double tolerance = std::min(std::fabs(v) * 1e-9, 0.5 / k);
        return std::trunc((v + std::copysign(tolerance, v)) * k) / k;
    }
    if (rounding == 1) return std::trunc((v + 0.99 / k) * k) / k;
    return v;
}

inline MeasurementTexts measurementTexts(const UnitSettings& st, double length, double area,
                                         double xc, double yc, double xd, double yd) {
    double L = 0.0;
    std::string lUnit;
    switch (st.unit[0]) {
    case 0: L = length / 1000.0, lUnit = " m"; break;
    case 1: L = length / 10.0, lUnit = " cm"; break;
    case 2: L = length, lUnit = " mm"; break;
    default: break;
    }
    double A = 0.0;
    std::string aUnit;
    const double absArea = std::fabs(area);
    switch (st.unit[1]) {
    case 0: A = absArea / 1000000.0, aUnit = "m^u2"; break;
    case 1: A = absArea / 100.0, aUnit = "cm^u2"; break;
    case 2: A = absArea, aUnit = "mm^u2"; break;
    default: break;
    }
    std::string cUnit = "mm";
    if (st.unit[2] == 0) {
        xc /= 1000.0, yc /= 1000.0, xd /= 1000.0, yd /= 1000.0, cUnit = "m";
    } else if (st.unit[2] == 1) {
        xc /= 10.0, yc /= 10.0, xd /= 10.0, yd /= 10.0, cUnit = "cm";
    }

    auto decimalsOf = [](int index) { return index >= 0 && index <= 5 ? 5 - index : 0; };
    const int nl = decimalsOf(st.digits[0]);
    const int na = decimalsOf(st.digits[1]);
    L = roundTo(L, nl, st.rounding);
    A = roundTo(A, na, st.rounding);
    const std::string lText = fixed(L, nl);
    const std::string aText = fixed(A, na);

    std::string cText;
    std::string dText;
    const int ci = st.digits[2];
    if (ci >= 0 && ci <= 5) {
        const int n = 5 - ci;
        xc = roundTo(xc, n, st.rounding);
        yc = roundTo(yc, n, st.rounding);
        xd = roundTo(xd, n, st.rounding);
        yd = roundTo(yd, n, st.rounding);
        const int w = ci <= 3 ? 4 : (ci == 4 ? 3 : 1);
        cText = "Xc:" + fixed(xc, n, w) + cUnit + " Yc:" + fixed(yc, n, w) + cUnit;
        const int nd = ci == 0 ? 4 : n;
        dText = fixed(xd, nd) + " ," + fixed(yd, nd);
    }
    // With more than five digits asked for, neither the centroid nor the coordinates have a
    // format, and their texts stay empty, units included.


    switch (st.type) {
    case 0: return {lText + lUnit, lText};
    case 1: return {aText + aUnit, aText};
    case 2: return {cText, cText};
    case 3: return {dText, dText};
    default: return {lText + lUnit + aText + aUnit, lText + lUnit + aText};
    }
}

// The angle as the message box shows it and as the result text keeps it.
inline std::string angleMessage(double angle) { return fixed(angle, 3, 8); }
inline std::string angleText(double angle) { return fixed(angle, 3, 2); }

}  // namespace measurement_model
