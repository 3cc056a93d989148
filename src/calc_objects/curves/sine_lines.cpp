// The sine wave and insulation band along a segment and the jitter of lines, as records in the
// segment's along/across frame turned into place.
#include "calc_objects/curves/sine_lines.h"

#include "calc_objects/calc_records.h"
#include "geometry/point_angle.h"
#include "settings/program_settings.h"
#include "platform/angle_units.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>

namespace kelvo {

namespace {

constexpr double kTiny = 0.00001;

// The along/across frame of a segment: origin at its first end, x along it.
struct Frame {
  double x0, y0, angle;
  Tpointdbl At(double p, double q) const {
    const Tpointdbl v = RotateExact(angle, p, q);
    return {x0 + v.x, y0 + v.y};
  }
};

Frame FrameOf(double x1, double y1, double x2, double y2) {
  double a = std::atan2(y2 - y1, x2 - x1) * kRadToDeg;
  if (a < 0) a += 360;
  return {x1, y1, a};
}

Rdata LineRecord(const Frame& f, double p1, double q1, double p2, double q2, uint8_t attr) {
  Rdata d{};
  d.ztyp = DrSen;
  d.typ = attr, d.col = attr, d.glp = attr, d.lay = attr;
  const Tpointdbl a = f.At(p1, q1), b = f.At(p2, q2);
  d.x1 = a.x, d.y1 = a.y, d.x2 = b.x, d.y2 = b.y;
  return d;
}

// A half circle of diameter `v` centred at (p, q) of the frame, from `from` to `to` degrees.
Rdata HalfCircle(const Frame& f, double p, double q, double v, double from, double to) {
  Rdata d{};
  d.ztyp = Dren;
  d.typ = 1, d.col = 1, d.glp = 1, d.lay = 1;
  const Tpointdbl c = f.At(p, q);
  d.ex1 = c.x, d.ey1 = c.y;
  d.r = v * 0.5;
  d.kaisikaku = from, d.syurokaku = to;
  d.katamuki = f.angle;
  d.henpei = 1;
  return d;
}

}  // namespace

JitterDraw DefaultJitterDraw() {
  static std::minstd_rand engine(
      static_cast<std::minstd_rand::result_type>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return [] {
    std::uniform_int_distribution<int32_t> nine(0, 8);
    return nine(engine);
  };
}

InsulationSettings InsulationSettings::Of(const ProgramSettings& p) {
  const DrawingSettingsRec& d = p.drawing;
  return {d.Dan_typ, d.Dannetu_haba, d.Dannetu_r_kei, d.Dannetu_r_aki};
}

void TSinLineobj::Keisan(double _x1, double _y1, double _x2, double _y2, double _sinpuku, double _sycle,
                         double _scale, int32_t _bunkatu, const InsulationSettings& s) {
  if (s.Dan_typ == 0) {
    SineWave(_bunkatu, _x1, _y1, _x2, _y2, _sinpuku, _sycle);
    return;
  }
  if (std::fabs(s.Dannetu_haba) < kTiny) return;
  Insulation(s, _x1, _y1, _x2, _y2, _scale);
}

void TSinLineobj::Insulation(const InsulationSettings& s, double x1, double y1, double x2, double y2,
                             double scale) {
  const uint8_t type = s.Dan_typ;
  SenHozonData.clear();
  const double L = PointDistance(x1, y1, x2, y2);
  const Frame f = FrameOf(x1, y1, x2, y2);
  const double W = s.Dannetu_haba / scale, v = s.Dannetu_r_kei / scale, g = s.Dannetu_r_aki / scale;
  // Each pair of steps advances both sides by v + g: nothing else ends the walk.
  if (!std::isfinite(W) || !std::isfinite(v) || !std::isfinite(g) || !std::isfinite(L) || !(v + g > 0)) return;
  const double pairs = (L - v) / (v + g) + 2;
  if (pairs * 4 > kMaxDivisionParts) return;
  const double h = (v - g) * 0.5;
  const double c = type == 1 ? W / 2 - v * 0.5 : W / 2;
  double D = 0, C = 0;
  for (int32_t j = 0; D <= L - v; ++j) {
    if (j % 2 == 0) {
      D += v;
      C += g + (j == 0 ? h : 0);
      if (v > 0)
        SenHozonData.push_back(type == 1 ? HalfCircle(f, D - v * 0.5, c, v, 0, 180)
                                         : LineRecord(f, D, c, D - v, c, 1));
    } else {
      C += v;
      D += g;
      if (v > 0)
        SenHozonData.push_back(type == 1 ? HalfCircle(f, C - v * 0.5, -c, v, 180, 0)
                                         : LineRecord(f, C, -c, C - v, -c, 1));
    }
    SenHozonData.push_back(LineRecord(f, D, c, C, -c, 1));
  }
}

void TSinLineobj::SineWave(int32_t count, double x1, double y1, double x2, double y2, double height, double pitch) {
  if (std::fabs(height) < kTiny || std::fabs(pitch) < kTiny) return;
  SenHozonData.clear();
  const double L = PointDistance(x1, y1, x2, y2);
  // A count below 1 or a backward cycle never reaches the end; a tiny cycle on a long segment
  // would make more records than anyone can use.
  if (count < 1 || !(pitch > 0) || !std::isfinite(L)) return;
  if ((L / pitch + 1) * count > kMaxDivisionParts) return;
  const Frame f = FrameOf(x1, y1, x2, y2);
  double t = 0, r = 0;
  while (L >= t) {
    for (int32_t k = 0; k < count; ++k) {
      double u = pitch / count + t;
      if (u > L) u = L + 0.00001;
      const double sv = (height / 2) * std::sin(u / pitch * 2 * kPi);
      SenHozonData.push_back(LineRecord(f, t, r, u, sv, 1));
      t = u;
      r = sv;
    }
  }
}

void TSinLineobj::Randomkeisan(const Rdata& _Mydata, const RandomSettingsRec& s) {
  if (_Mydata.ztyp != DrSen) return;
  if (_Mydata.col < 1 || _Mydata.col > 10) {
    // A pen outside the table has no jitter settings (a file may carry any number): as it is.
    JitterLine(_Mydata, 0, 0, 0, 0, std::numeric_limits<double>::infinity());
    return;
  }
  const size_t i = _Mydata.col - 1u;
  JitterLine(_Mydata, s.yure[i], s.b_Min[i], s.b_Max[i], s.type[i], s.min_L);
}

void TSinLineobj::Randomcls() {
  SenHozonData.clear();
  kazu = 0;
}

void TSinLineobj::JitterLine(const Rdata& line, uint8_t yure, uint8_t b_Min, uint8_t b_Max, uint8_t type,
                             double min_L) {
  const double r = PointDistance(line.x1, line.y1, line.x2, line.y2);
  Rdata piece{};
  piece.ztyp = DrSen;
  piece.typ = line.typ, piece.col = line.col, piece.glp = line.glp, piece.lay = line.lay;
  // A line of no length has no direction to jitter along.
  if (min_L > r || !(r > 0)) {
    piece.x1 = line.x1, piece.y1 = line.y1, piece.x2 = line.x2, piece.y2 = line.y2;
    SenHozonData.push_back(piece);
    ++kazu;
    return;
  }
  const Frame f = FrameOf(line.x1, line.y1, line.x2, line.y2);
  const int32_t n = (Draw() % 2 != 0 ? b_Min : b_Max) - 1;
  if (n < 1) return;
  const double A = r * yure * 0.002;
  double B = 0, P = 0;
  for (int32_t k = 1; k <= n; ++k) {
    const double C = r / n + B;
    double F = (A / 2) * std::sin(C / r * 2 * kPi);
    piece.col = line.col;
    if (Draw() % 2 != 0) {
      F = -F;
      if (type >= 1 && type <= 10) piece.col = type;
    }
    const Tpointdbl a = f.At(B, P), b = f.At(C, F);
    piece.x1 = a.x, piece.y1 = a.y, piece.x2 = b.x, piece.y2 = b.y;
    SenHozonData.push_back(piece);
    ++kazu;
    B = C;
    P = F;
  }
}

}  // namespace kelvo
