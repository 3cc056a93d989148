// The splice's plates, bolts, members and labels, and the element builder of its output.
#include "calc_objects/figures/steel_splice_figure.h"

#include "calc_objects/areas/area_table_format.h"
#include "calc_objects/dimensions/dimension_value_text.h"
#include "platform/format.h"

#include <cmath>

namespace kelvo {
namespace {

constexpr double kHalfPiece = 500;  // the members run this far each side of the joint
constexpr double kBoltOver = 12;    // a bolt's centre line passes the plates by this much
constexpr double kCross = 15;       // half the cross of an end-on bolt

// The levels of one view.
struct Levels {
  double Yb, Yt, Ym;  // side view and section: bottom, top, middle
  double Yl, Yu, Yw;  // top view: lower and upper flange edge, web line
};

Levels LevelsOf(const Rtugutedata& d, const SpliceView& v) {
  Levels l{};
  const double kh = v.kiten == 1 ? 0.5 : v.kiten == 2 ? 1.0 : 0.0;
  l.Yb = v.Y0 - d.h * kh;
  l.Yt = l.Yb + d.h;
  l.Ym = l.Yb + d.h / 2;
  l.Yl = v.Y0 - d.b * kh;
  l.Yu = l.Yl + d.b;
  l.Yw = l.Yl + d.b / 2;
  return l;
}

// Web bolt rows and the web plate's height.
int WebRows(const Rtugutedata& d) { return d.Wb_typ == 2 ? d.wb_hon / 2 : d.wb_hon; }
double WebPlateHeight(const Rtugutedata& d) { return 2 * d.Whasi_y + (WebRows(d) - 1) * d.Wb_kankaku1; }

class Painter {
 public:
  Painter(const Rtugutedata& d, const SpliceView& v, const SplicePens& p, SpliceSink& s)
      : d_(d), v_(v), p_(p), s_(s), l_(LevelsOf(d, v)) {}

  // SplicePlate: a plate of thickness t and length L against a reference line, its edge on the
  // line left out; mode 4 is a free rectangle L x W about (x0, y0).
  void Plate(int mode, double x0, double y0, double t, double L, uint8_t typ, double W = 0) {
    const uint8_t c = p_.tugite_col;
    switch (mode) {
      case 0:
      case 1: {
        const double y = mode == 0 ? y0 + t : y0 - t;
        s_.Line(c, typ, x0 - L / 2, y, x0 + L / 2, y);
        s_.Line(c, typ, x0 - L / 2, y0, x0 - L / 2, y);
        s_.Line(c, typ, x0 + L / 2, y0, x0 + L / 2, y);
        break;
      }
      case 2:
      case 3: {
        const double x = mode == 2 ? x0 - t : x0 + t;
        s_.Line(c, typ, x, y0 - L / 2, x, y0 + L / 2);
        s_.Line(c, typ, x0, y0 - L / 2, x, y0 - L / 2);
        s_.Line(c, typ, x0, y0 + L / 2, x, y0 + L / 2);
        break;
      }
      case 4:
        s_.Line(c, typ, x0 - L / 2, y0 + W / 2, x0 + L / 2, y0 + W / 2);
        s_.Line(c, typ, x0 - L / 2, y0 - W / 2, x0 + L / 2, y0 - W / 2);
        s_.Line(c, typ, x0 - L / 2, y0 - W / 2, x0 - L / 2, y0 + W / 2);
        s_.Line(c, typ, x0 + L / 2, y0 - W / 2, x0 + L / 2, y0 + W / 2);
        break;
      default: break;
    }
  }

  // SpliceBolt: the bolt symbol of `mode` at (x, y).
  void Bolt(int mode, double x, double y) {
    const uint8_t c = p_.tugite_col, vis = p_.tugite_typ, hid = p_.tugiteu_typ;
    const double tf2 = d_.tf / 2, tw2 = d_.tw / 2;
    switch (mode) {
      case 0:
      case 1: {
        const double below = tf2 + (mode == 0 ? d_.Fpl_ud : d_.Fpl_gd);
        const double above = tf2 + (mode == 0 ? d_.Fpl_gd : d_.Fpl_ud);
        const double r = d_.Fb_kei / 2.0;
        s_.Line(c, vis, x, y - (below + kBoltOver), x, y + (above + kBoltOver));
        s_.Line(c, hid, x - r, y - below, x - r, y + above);
        s_.Line(c, hid, x + r, y - below, x + r, y + above);
        break;
      }
      case 2:
      case 3: {
        s_.Line(c, vis, x, y - kCross, x, y + kCross);
        s_.Line(c, vis, x - kCross, y, x + kCross, y);
        const double dia = mode == 2 ? d_.Wb_kei : d_.Fb_kei;
        s_.Arc(c, vis, x, y, dia / 2, 1, 0, 0);
        break;
      }
      case 4: {
        const double reach = tw2 + d_.Wpl_gd, r = d_.Wb_kei / 2.0;
        s_.Line(c, vis, x - (reach + kBoltOver), y, x + (reach + kBoltOver), y);
        s_.Line(c, hid, x - reach, y - r, x + reach, y - r);
        s_.Line(c, hid, x - reach, y + r, x + reach, y + r);
        break;
      }
      case 5: {
        const double reach = tw2 + d_.Wpl_gd, r = d_.Wb_kei / 2.0;
        s_.Line(c, hid, x, y - (reach + kBoltOver), x, y + (reach + kBoltOver));
        s_.Line(c, hid, x - r, y - reach, x - r, y + reach);
        s_.Line(c, hid, x + r, y - reach, x + r, y + reach);
        break;
      }
      default: break;
    }
  }

  double xL(int i) const { return v_.X0 - d_.Fpl_gw / 2 + d_.Fhasi_x + i * d_.Fb_kankaku1; }
  double xR(int i) const { return v_.X0 + d_.Fpl_gw / 2 - d_.Fhasi_x - i * d_.Fb_kankaku1; }

  // BoltPattern.
  void Pattern(int pattern) {
    const double wL = v_.X0 - d_.WFpl_gw / 2 + d_.Whasi_x, wR = v_.X0 + d_.WFpl_gw / 2 - d_.Whasi_x;
    const double wL2 = wL + d_.Wb_kankaku2, wR2 = wR - d_.Wb_kankaku2;
    const int n = WebRows(d_);
    const double rowBase = l_.Yb + (d_.h - WebPlateHeight(d_)) / 2 + d_.Whasi_y;
    const double Yn = l_.Yt - d_.tf / 2, Yk = l_.Yb + d_.tf / 2;
    const double outU = l_.Yu - d_.Fhasi_y, outL = l_.Yl + d_.Fhasi_y;
    const double inU = outU - d_.Fb_kankaku2, inL = outL + d_.Fb_kankaku2;
    switch (pattern) {
      case 0:
        for (int i = 0; i < d_.Fb_hon / 2; ++i) {
          Bolt(0, xL(i), Yn);
          Bolt(0, xR(i), Yn);
          Bolt(1, xL(i), Yk);
          Bolt(1, xR(i), Yk);
        }
        break;
      case 1:
        for (int j = 0; j < n; ++j) {
          const double y = rowBase + j * d_.Wb_kankaku1;
          Bolt(2, wL, y);
          Bolt(2, wR, y);
          if (d_.Wb_typ == 2) {
            Bolt(2, wL2, y);
            Bolt(2, wR2, y);
          }
        }
        break;
      case 2:
      case 3:
        for (int i = 0; i < d_.Fb_hon / 2; ++i) {
          const bool innerLine = pattern == 3 && i % 2 == 0;
          const double u = innerLine ? inU : outU, lo = innerLine ? inL : outL;
          Bolt(3, xL(i), u);
          Bolt(3, xR(i), u);
          Bolt(3, xL(i), lo);
          Bolt(3, xR(i), lo);
        }
        break;
      case 4:
        for (int i = 0; i < d_.Fb_hon / 4; ++i)
          for (double y : {outU, outL, inU, inL}) {
            Bolt(3, xL(i), y);
            Bolt(3, xR(i), y);
          }
        break;
      case 5:
      case 6: {
        const double gL = v_.X0 - d_.Fpl_gh / 2 + d_.Fhasi_y, gR = v_.X0 + d_.Fpl_gh / 2 - d_.Fhasi_y;
        const auto four = [&](double a, double b) {
          Bolt(0, a, Yn);
          Bolt(0, b, Yn);
          Bolt(1, a, Yk);
          Bolt(1, b, Yk);
        };
        four(gL, gR);
        if (pattern == 6) four(gL + d_.Fb_kankaku2, gR - d_.Fb_kankaku2);
        break;
      }
      case 7:
        for (int j = 0; j < n; ++j) Bolt(4, v_.X0, rowBase + j * d_.Wb_kankaku1);
        break;
      case 8:
        Bolt(5, wL, l_.Yw);
        Bolt(5, wR, l_.Yw);
        if (d_.Wb_typ == 2) {
          Bolt(5, wL2, l_.Yw);
          Bolt(5, wR2, l_.Yw);
        }
        break;
      default: break;
    }
  }

  void PlatesAndBolts() {
    const uint8_t vis = p_.tugite_typ, hid = p_.tugiteu_typ;
    const double X0 = v_.X0, tf = d_.tf;
    switch (v_.type) {
      case 0:
        Plate(0, X0, l_.Yt, d_.Fpl_gd, d_.Fpl_gw, vis);
        Plate(1, X0, l_.Yt - tf, d_.Fpl_ud, d_.Fpl_gw, vis);
        Plate(1, X0, l_.Yb, d_.Fpl_gd, d_.Fpl_gw, vis);
        Plate(0, X0, l_.Yb + tf, d_.Fpl_ud, d_.Fpl_gw, vis);
        Plate(4, X0, l_.Ym, 0, d_.WFpl_gw, vis, WebPlateHeight(d_));
        Pattern(0);
        Pattern(1);
        break;
      case 1:
        Plate(4, X0, (l_.Yl + l_.Yu) / 2, 0, d_.Fpl_gw, vis, d_.Fpl_gh);
        Plate(0, X0, l_.Yw + d_.tw / 2, d_.Wpl_gd, d_.WFpl_gw, hid);
        Plate(1, X0, l_.Yw - d_.tw / 2, d_.Wpl_gd, d_.WFpl_gw, hid);
        Pattern(d_.Fb_typ == 2 ? 3 : d_.Fb_typ == 3 ? 4 : 2);
        Pattern(8);
        break;
      case 2: {
        const double e = d_.Fb_typ != 0 ? d_.Fb_kankaku2 / 2 : 0;
        const double cL = X0 - d_.Fpl_gh / 2 + d_.Fhasi_y + e, cR = X0 + d_.Fpl_gh / 2 - d_.Fhasi_y - e;
        Plate(0, X0, l_.Yt, d_.Fpl_gd, d_.Fpl_gh, vis);
        Plate(1, cL, l_.Yt - tf, d_.Fpl_ud, d_.Fpl_uh, vis);
        Plate(1, cR, l_.Yt - tf, d_.Fpl_ud, d_.Fpl_uh, vis);
        Plate(1, X0, l_.Yb, d_.Fpl_gd, d_.Fpl_gh, vis);
        Plate(0, cL, l_.Yb + tf, d_.Fpl_ud, d_.Fpl_uh, vis);
        Plate(0, cR, l_.Yb + tf, d_.Fpl_ud, d_.Fpl_uh, vis);
        Plate(2, X0 - d_.tw / 2, l_.Ym, d_.Wpl_gd, WebPlateHeight(d_), vis);
        Plate(3, X0 + d_.tw / 2, l_.Ym, d_.Wpl_gd, WebPlateHeight(d_), vis);
        Pattern(d_.Fb_typ == 2 || d_.Fb_typ == 3 ? 6 : 5);
        Pattern(7);
        break;
      }
      default: break;
    }
  }

  void Members() {
    const uint8_t c = p_.bozai_col, vis = p_.bozai_typ, hid = p_.bozaiu_typ;
    const double X0 = v_.X0, a0 = X0 - kHalfPiece, a1 = X0 + kHalfPiece, g = v_.gap / 2;
    switch (v_.type) {
      case 0:
        if (v_.members)
          for (double y : {l_.Yb, l_.Yb + d_.tf, l_.Yt, l_.Yt - d_.tf}) s_.Line(c, vis, a0, y, a1, y);
        s_.Line(c, hid, X0 - g, l_.Yb, X0 - g, l_.Yt);
        s_.Line(c, hid, X0 + g, l_.Yb, X0 + g, l_.Yt);
        break;
      case 1:
        if (v_.members) {
          for (double y : {l_.Yl, l_.Yu}) {
            s_.Line(c, vis, a0, y, X0 - g, y);
            s_.Line(c, vis, X0 + g, y, a1, y);
          }
          for (double y : {l_.Yw - d_.tw / 2, l_.Yw + d_.tw / 2}) {
            s_.Line(c, hid, a0, y, X0 - g, y);
            s_.Line(c, hid, X0 + g, y, a1, y);
          }
        }
        s_.Line(c, hid, X0 - g, l_.Yl, X0 - g, l_.Yu);
        s_.Line(c, hid, X0 + g, l_.Yl, X0 + g, l_.Yu);
        break;
      case 2:
        if (v_.members) Section();
        break;
      default: break;
    }
  }

  // The H outline of the cross-section, its fillets arcs when r is not negligible.
  void Section() {
    const uint8_t c = p_.bozai_col, t = p_.bozai_typ;
    const double B = d_.b, tf = d_.tf, Yb = l_.Yb, Yt = l_.Yt;
    const double xl = v_.X0 - B / 2, a = xl + (B - d_.tw) / 2, cc = xl + (B + d_.tw) / 2;
    const double r = d_.r >= 0.0001 ? d_.r : 0;
    const auto L = [&](double x1, double y1, double x2, double y2) { s_.Line(c, t, x1, y1, x2, y2); };
    L(xl, Yb, xl, Yb + tf);
    L(xl, Yb + tf, a - r, Yb + tf);
    L(a, Yb + tf + r, a, Yt - tf - r);
    L(a - r, Yt - tf, xl, Yt - tf);
    L(xl, Yt - tf, xl, Yt);
    L(xl, Yt, xl + B, Yt);
    L(xl + B, Yt, xl + B, Yt - tf);
    L(xl + B, Yt - tf, cc + r, Yt - tf);
    L(cc, Yt - tf - r, cc, Yb + tf + r);
    L(cc + r, Yb + tf, xl + B, Yb + tf);
    L(xl + B, Yb + tf, xl + B, Yb);
    L(xl + B, Yb, xl, Yb);
    if (r == 0) return;
    s_.Arc(c, t, a - r, Yb + tf + r, r, 1, 270, 359.99999);
    s_.Arc(c, t, a - r, Yt - tf - r, r, 1, 0, 90);
    s_.Arc(c, t, cc + r, Yb + tf + r, r, 1, 180, 270);
    s_.Arc(c, t, cc + r, Yt - tf - r, r, 1, 90, 180);
  }

 private:
  const Rtugutedata& d_;
  const SpliceView& v_;
  const SplicePens& p_;
  SpliceSink& s_;
  Levels l_;
};

}  // namespace

void DrawSplice(const Rtugutedata& d, const SpliceView& v, const SplicePens& p, SpliceSink& sink) {
  Painter(d, v, p, sink).PlatesAndBolts();
}

void DrawSpliceMembers(const Rtugutedata& d, const SpliceView& v, const SplicePens& p, SpliceSink& sink) {
  Painter(d, v, p, sink).Members();
}

std::array<QString, 3> FormatLabels(const Rtugutedata& d) {
  std::array<QString, 3> t;
  t[0] = Format(QStringLiteral("Ｈ- %3.0f X %3.0f X %4.1f X %-3.0f"), {d.h, d.b, d.tw, d.tf});
  if (d.Fpl_ud > 0)
    t[1] = Format(QStringLiteral("Ｆ 外PL-%-2.0f 内PL-%-2.0f HTB%2d-M%-2d"),
                  {d.Fpl_gd, d.Fpl_ud, int64_t(d.Fb_hon), int64_t(d.Fb_kei)});
  else
    t[1] = Format(QStringLiteral("Ｆ 外PL-%-2.0f HTB%2d-M%-2d"), {d.Fpl_gd, int64_t(d.Fb_hon), int64_t(d.Fb_kei)});
  t[2] = Format(QStringLiteral("Ｗ　2PL-%-2.0f HTB%2d-M%-2d"), {d.Wpl_gd, int64_t(d.wb_hon), int64_t(d.Wb_kei)});
  return t;
}

void DrawLabels(const Rtugutedata& d, const SpliceView& v, SpliceSink& sink) {
  const std::array<QString, 3> t = FormatLabels(d);
  for (int i = 0; i < 3; ++i) sink.Text(t[size_t(i)], v.X0, v.Y0 - 5 * v.scale * i);
}

void DrawSpliceFigure(const Rtugutedata& d, const SpliceView& v, const SplicePens& p, SpliceSink& sink) {
  if (v.type == 3) {
    DrawLabels(d, v, sink);
    return;
  }
  DrawSplice(d, v, p, sink);
  DrawSpliceMembers(d, v, p, sink);
}

void SpliceElementSink::Line(uint8_t col, uint8_t typ, double x1, double y1, double x2, double y2) {
  Rdata e;
  e.ztyp = DrSen;
  e.typ = typ;
  e.col = col;
  e.lay = lay_;
  e.x1 = x1 / scale_;
  e.y1 = y1 / scale_;
  e.x2 = x2 / scale_;
  e.y2 = y2 / scale_;
  Copydata.push_back(e);
}

void SpliceElementSink::Arc(uint8_t col, uint8_t typ, double cx, double cy, double r, double henpei, double start,
                            double end) {
  if (std::fabs(r / scale_) < 0.0001) return;
  Rdata e;
  e.ztyp = Dren;
  e.typ = typ;
  e.col = col;
  e.lay = lay_;
  e.ex1 = cx / scale_;
  e.ey1 = cy / scale_;
  e.r = r / scale_;
  e.henpei = henpei;
  e.kaisikaku = start;
  e.syurokaku = end;
  e.katamuki = 0;
  Copydata.push_back(e);
}

void SpliceElementSink::Text(const QString& text, double x, double y) {
  if (text.isEmpty()) return;
  Rdata e;
  e.ztyp = DrMozi;
  e.col = style_;
  e.no = style_;
  e.lay = textLay_;
  e.kakudo = 0;
  e.y_t = 0;
  e.s = int32_t(MyStrList.size());
  MyStrList.append(text);
  // TextEndPoint: anchor 0 at angle 0, so the end is the start plus the width along x.
  const PlacedText p = PlaceTextOfWidth(DimensionTextWidth(text, measure_), measure_.takasa * 0.1, 0, x / scale_,
                                        y / scale_, 0);
  e.mx1 = p.x1;
  e.my1 = p.y1;
  e.mx2 = p.x2;
  e.my2 = p.y2;
  Copydata.push_back(e);
}

}  // namespace kelvo
