// An independent model of the dimension value texts, their placement and the linear dimension
// object's items, written from the rules of the dimension commands alone. The second-reading test
// compares it with the program on generated inputs; it shares no routine with the program (its
// own decimal rounding, width classes, feet and parallels), so a fault in a shared helper shows.
#pragma once

#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace kelvo::test::dimmodel {

struct Style {
  uint16_t haba = 30;   // tenths of a millimetre
  uint16_t takasa = 30;
  int16_t pitch = 0;
};

struct DimSettings {
  float ataiaki = 0.5f;
  float atai_de = 0.0f;
  float ya_nagasa = 1.5f;
  float ya_kakudo = 15.0f;
  uint8_t kanma = 1;
  uint8_t syosu_ten = 0;
  uint8_t tanbustori = 0;
  uint8_t tani = 0;
  uint8_t syosu_keta = 0;
  uint8_t kaku_hyouzi = 0;
  uint8_t kakuketa = 0;
};

struct PanelOptions {
  bool cumulative = false;
  uint8_t ruisun = 0;
  bool extend_from_point = false;
  double asi_aki = 5.0;
};

inline constexpr double kPi = 3.14159265358979323846;
inline double Rad(double deg) { return deg * kPi / 180.0; }
inline double Wrap(double a) { return a >= 360.0 ? a - 360.0 : (a < 0.0 ? a + 360.0 : a); }
inline double Direction(double x1, double y1, double x2, double y2) {
  double a = std::atan2(y2 - y1, x2 - x1) * 180.0 / kPi;
  return a < 0 ? a + 360.0 : a;
}

// ---- decimal texts -------------------------------------------------------------------------
// The exact decimal expansion of v (glibc prints it exactly), rounded by hand to `decimals`
// places, a half going away from zero; then the separators put in every three digits.
inline QString Fixed(double v, int decimals, bool separators) {
  if (std::isnan(v) || std::isinf(v)) return {};  // not modelled
  const int extra = 80;
  std::string s(1200, '\0');
  int n = std::snprintf(s.data(), s.size(), "%.*f", decimals + extra, v);
  s.resize(n);
  bool negative = s[0] == '-';
  if (negative) s.erase(0, 1);
  size_t point = s.find('.');
  std::string whole = s.substr(0, point);
  std::string frac = s.substr(point + 1);
  std::string kept = frac.substr(0, decimals);
  bool up = frac[decimals] >= '5';
  std::string digits = whole + kept;
  if (up) {
    int i = int(digits.size()) - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0) digits.insert(digits.begin(), '1');
    else digits[i]++;
  }
  std::string w = digits.substr(0, digits.size() - decimals);
  std::string f = digits.substr(digits.size() - decimals);
  if (separators) {
    std::string g;
    int c = 0;
    for (int i = int(w.size()) - 1; i >= 0; --i) {
      g.insert(g.begin(), w[i]);
      if (++c % 3 == 0 && i > 0) g.insert(g.begin(), ',');
    }
    w = g;
  }
  // A value that rounds to zero is written without its sign.
  if (digits.find_first_not_of('0') == std::string::npos) negative = false;
  std::string out = (negative ? "-" : "") + w + (decimals > 0 ? "." + f : "");
  return QString::fromStdString(out);
}

inline QString FormatLength(double value, const DimSettings& s) {
  int dec = s.syosu_keta == 0 ? 0 : s.syosu_keta == 1 ? 1 : s.syosu_keta == 2 ? 2 : 3;
  if (s.syosu_ten == 0) dec = 0;
  if (s.tani == 1) value /= 10.0;
  else if (s.tani == 2) value /= 1000.0;
  return Fixed(value, dec, s.kanma != 0);
}

inline const QString kDegree = QString(QChar(0xFF9F));

// `lift_seconds` lifts the value's magnitude before the split (the program lets a value a
// rounding error below a whole second count as that second; 0 is the plain rule).
inline QString FormatAngle(double value, const DimSettings& s, double lift_seconds = 0) {
  if (s.kaku_hyouzi != 0) {
    value += (value < 0 ? -lift_seconds : lift_seconds) / 3600.0;
    double d = std::trunc(value);
    double f1 = (value - d) * 60.0;
    double m = std::trunc(f1);
    double f2 = (f1 - m) * 60.0;
    double sec = std::trunc(f2);
    return QString::number(int64_t(d)) + kDegree + QString::number(int64_t(m)) + "'" +
           QString::number(int64_t(sec)) + "\"";
  }
  int dec = s.kakuketa >= 4 ? 4 : s.kakuketa;
  return Fixed(value, dec, s.kanma != 0) + kDegree;
}

// ---- widths ----------------------------------------------------------------------------------
// East Asian width F or W, by a table of the blocks the generated texts draw from; a character
// of two UTF-16 units is wide too. Half-width katakana (the degree mark among them) is narrow.
inline bool WideCodePoint(char32_t c) {
  struct R { char32_t a, b; };
  static const R wide[] = {{0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF},
                           {0x4E00, 0x9FFF}, {0xA000, 0xA4CF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},
                           {0xFE30, 0xFE4F}, {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6}};
  if (c >= 0x10000) return true;
  for (const R& r : wide)
    if (c >= r.a && c <= r.b) return true;
  return false;
}

inline double TextWidth(const QString& text, const Style& st) {
  std::vector<bool> wide;
  for (int i = 0; i < text.size(); ++i) {
    char16_t u = text[i].unicode();
    if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
      wide.push_back(true);
      ++i;
    } else {
      wide.push_back(WideCodePoint(u));
    }
  }
  double w = 0;
  for (size_t i = 0; i < wide.size(); ++i) {
    double k = wide[i] ? 0.1 : 0.05;
    w += st.haba * k;
    if (i + 1 < wide.size()) w += st.pitch * k;
  }
  return w;
}

// ---- anchored placement ------------------------------------------------------------------------
struct Placed {
  double x = 0, y = 0, x2 = 0, y2 = 0;
  bool end_written = false;
};

inline Placed AnchorTextPosition(double x, double y, double angle, const QString& text, int anchor,
                                 const Style& st, int flag, float ataiaki) {
  Placed p{x, y, 0, 0, false};
  if (text.isEmpty()) return p;
  double w = TextWidth(text, st);
  double g = st.takasa * 0.1;
  double f = 0, h = 0;
  switch (anchor) {
    case 1: f = w / 2; break;
    case 2: f = w; break;
    case 3: f = w; h = g / 2; break;
    case 4: f = w; h = g; break;
    case 5: f = w / 2; h = g; break;
    case 6: f = w / 2; h = g / 2; break;
    case 7: h = g; break;
    case 8: h = g / 2; break;
    default: break;
  }
  if (flag == 0) h = -double(ataiaki);
  double c = std::cos(Rad(angle)), s = std::sin(Rad(angle));
  p.x = x - (f * c - h * s);
  p.y = y - (f * s + h * c);
  if (std::fabs(Wrap(angle)) <= 1e-6) {
    p.x2 = p.x + w;
    p.y2 = p.y;
  } else {
    p.x2 = p.x + w * c;
    p.y2 = p.y + w * s;
  }
  p.end_written = true;
  return p;
}

struct TextElement {
  double mx1 = 0, my1 = 0, mx2 = 0, my2 = 0, kakudo = 0;
  int s = 0, no = 0, typ = 0, col = 0, glp = 0, lay = 0, y_t = 0;
};

inline TextElement MakeTextElement(const QString& text, double x, double y, double angle, int index,
                                   int anchor, int style_no, const Style& st, int flag, float ataiaki) {
  TextElement e;
  e.typ = 1;
  e.col = 1;
  e.mx1 = e.mx2 = x;
  e.my1 = e.my2 = y;
  e.kakudo = angle;
  e.s = index;
  e.no = style_no;
  Placed p = AnchorTextPosition(x, y, angle, text, anchor, st, flag, ataiaki);
  e.mx1 = p.x;
  e.my1 = p.y;
  if (p.end_written) {
    e.mx2 = p.x2;
    e.my2 = p.y2;
  }
  // A dimension value (flag 0) at an angle in (90, 270] degrees is turned by half a turn about
  // its centre, so that it reads upright.
  double a = std::fmod(angle, 360.0);
  if (a < 0) a += 360;
  if (flag == 0 && !text.isEmpty() && a > 90 && a <= 270) {
    const double h = st.takasa * 0.1, r = a * M_PI / 180;
    const double ux = -h * std::sin(r), uy = h * std::cos(r);
    const double sx = e.mx2 + ux, sy = e.my2 + uy, ex = e.mx1 + ux, ey = e.my1 + uy;
    e.mx1 = sx, e.my1 = sy, e.mx2 = ex, e.my2 = ey;
    e.kakudo = a - 180;
  }
  return e;
}

// ---- line geometry -----------------------------------------------------------------------------
struct Pt {
  double x = 0, y = 0;
};
struct Seg {
  Pt a, b;
};

// The foot on the unbounded line; false where a slanted line is too short to have one.
inline bool Foot(const Seg& l, Pt q, Pt& out) {
  if (std::fabs(l.a.x - l.b.x) <= 1e-16) { out = {l.a.x, q.y}; return true; }
  if (std::fabs(l.a.y - l.b.y) <= 1e-16) { out = {q.x, l.a.y}; return true; }
  Pt o = l.a, e = l.b;
  if (e.x < o.x) std::swap(o, e);
  double dx = e.x - o.x, dy = e.y - o.y;
  double l2 = dx * dx + dy * dy;
  if (l2 <= 1e-12) return false;
  double t = ((q.x - o.x) * dx + (q.y - o.y) * dy) / l2;
  out = {o.x + t * dx, o.y + t * dy};
  return true;
}

// At equal distances the left copy, whichever is asked for; `near_tie` is set where the two
// distances differ by no more than rounding, so another implementation may choose either.
inline Seg Parallel(const Seg& l, Pt p, double d, bool nearer, bool& ok, bool& near_tie) {
  double dx = l.b.x - l.a.x, dy = l.b.y - l.a.y;
  if (std::fabs(dx) < 1e-4 && std::fabs(dy) < 1e-4) return l;
  double len = std::sqrt(dx * dx + dy * dy);
  double nx = -dy / len * d, ny = dx / len * d;
  Seg left{{l.a.x + nx, l.a.y + ny}, {l.b.x + nx, l.b.y + ny}};
  Seg right{{l.a.x - nx, l.a.y - ny}, {l.b.x - nx, l.b.y - ny}};
  Pt fl, fr;
  ok = ok && Foot(left, p, fl) && Foot(right, p, fr);
  double dl = std::hypot(p.x - fl.x, p.y - fl.y), dr = std::hypot(p.x - fr.x, p.y - fr.y);
  if (d != 0 && std::fabs(dl - dr) <= 1e-11 * (std::fabs(p.x) + std::fabs(p.y) + std::fabs(d) + 1)) near_tie = true;
  if (dl == dr) return left;
  bool left_is_near = dl < dr;
  return (left_is_near == nearer) ? left : right;
}

struct Item {
  uint8_t typ = 0, col = 0, glp = 0, lay = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  QString str;
  double kaku = 0;
  bool loose_end = false;  // a barb whose far end the rules leave open
  double lever = 0;        // length of the line whose direction gave `kaku` (0: given angle)
};

// ---- the linear dimension object -------------------------------------------------------------
class LinearModel {
 public:
  LinearModel(Seg a, Seg b, double kaku, double scale, const std::array<Style, 61>& styles,
              uint8_t sen, uint8_t ten, int str_no)
      : a_(a), b_(b), kakudo_(kaku), scale_(scale), styles_(styles), sen_(sen), ten_(ten), str_no_(str_no) {}

  std::vector<Item> items;
  int count = 0;
  bool ikaime = false;
  bool geometry_open = false;  // a foot the rules leave open was needed
  bool near_tie = false;       // a parallel's side was decided within rounding in the last step
  Pt bak1, bak2, baka;

  void MozisyuHen(int n) { str_no_ = n; }
  void Cls(double x, double y, const DimSettings& s, const PanelOptions& p) {
    items.clear();
    count = 0;
    SunKeisan(x, y, s, p);
  }

  QString ValueText(Pt a, Pt b, const DimSettings& s) const {
    return LinearValueText(std::hypot(a.x - b.x, a.y - b.y) * scale_, s);
  }

  static QString LinearValueText(double v, const DimSettings& s) {
    if (s.tani == 1) v /= 10.0;
    else if (s.tani == 2) v /= 1000.0;
    int dec = s.syosu_keta == 0 ? 2 : s.syosu_keta >= 4 ? 4 : s.syosu_keta;
    if (s.syosu_ten == 0) dec = 0;
    QString t = Fixed(v, dec, s.kanma != 0);
    if (s.syosu_keta == 0 && s.syosu_ten == 1) {
      while (t.endsWith('0')) t.chop(1);
      if (t.endsWith('.')) t.chop(1);
    }
    return t;
  }

  void SunKeisan(double x, double y, const DimSettings& s, const PanelOptions& p) {
    near_tie = false;
    Pt q{x, y};
    if (p.cumulative) { Cumulative(q, s, p); return; }
    Pt p1, p2, p3;
    Points(q, s, p, p1, p2, p3);
    bool dots = s.tanbustori == 0;
    bool barbs = s.ya_nagasa != 0 && s.tanbustori == 1;
    Pt a1 = bak2, a2 = bak2, a3 = p2, a4 = p2;
    double g = Direction(bak2.x, bak2.y, p2.x, p2.y);
    double L = s.ya_nagasa, al = s.ya_kakudo;
    if (barbs) {
      a1 = Polar(bak2, g + al, L);
      a2 = Polar(bak2, g - al, L);
      a3 = Polar(p2, g + 180 - al, L);
      a4 = Polar(p2, g + 180 + al, L);
    }
    auto barb = [&](Pt from, Pt to) {
      Item it = Line(from, to, ten_);
      it.loose_end = !barbs;
      items.push_back(it);
    };
    if (count == 0) {
      items.push_back(Marker());
      items.push_back(Line(p1, p3, sen_));
    } else {
      if (count == 1) {
        if (dots) items.push_back(Point(bak2, ten_));
        else { barb(bak2, a1); barb(bak2, a2); }
        items.push_back(Line(bak2, p2, sen_));
        items.push_back(Line(p1, p3, sen_));
        if (dots) items.push_back(Point(p2, ten_));
        else { barb(p2, a3); barb(p2, a4); }
      } else {
        items.push_back(Marker());
        items.push_back(Line(bak2, p2, sen_));
        items.push_back(Line(p1, p3, sen_));
        if (dots) items.push_back(Point(p2, ten_));
        else { barb(bak2, a1); barb(bak2, a2); barb(p2, a3); barb(p2, a4); }
      }
      Item t;
      t.typ = 2;
      t.col = uint8_t(str_no_);
      t.str = ValueText(bak2, p2, s);
      t.kaku = kakudo_;
      double w = TextWidth(t.str, styles_[str_no_]);
      double mx = (bak2.x + p2.x) / 2, my = (bak2.y + p2.y) / 2;
      double c = std::cos(Rad(kakudo_)), sn = std::sin(Rad(kakudo_));
      double ox = w / 2, oy = -double(s.ataiaki);
      t.x1 = mx - (ox * c - oy * sn);
      t.y1 = my - (ox * sn + oy * c);
      t.x2 = t.x1 + w * c;
      t.y2 = t.y1 + w * sn;
      items.push_back(t);
    }
    Advance(p1, p2);
  }

 private:
  Seg a_, b_;
  double kakudo_, scale_;
  std::array<Style, 61> styles_;
  uint8_t sen_, ten_;
  int str_no_;

  static Pt Polar(Pt o, double deg, double len) {
    return {o.x + len * std::cos(Rad(deg)), o.y + len * std::sin(Rad(deg))};
  }
  static Item Marker() { Item it; it.typ = 3; return it; }
  static Item Line(Pt a, Pt b, uint8_t col) {
    Item it;
    it.typ = 0;
    it.col = col;
    it.x1 = a.x; it.y1 = a.y; it.x2 = b.x; it.y2 = b.y;
    return it;
  }
  static Item Point(Pt a, uint8_t col) {
    Item it;
    it.typ = 1;
    it.col = col;
    it.x1 = a.x; it.y1 = a.y;
    it.loose_end = true;  // x2, y2 of a point carry nothing
    return it;
  }

  Pt FootOn(const Seg& l, Pt q) {
    Pt f;
    if (!Foot(l, q, f)) geometry_open = true;
    return f;
  }

  void Points(Pt q, const DimSettings& s, const PanelOptions& p, Pt& p1, Pt& p2, Pt& p3) {
    bool ok = true;
    if (!p.extend_from_point) {
      p1 = FootOn(a_, q);
    } else {
      Pt f = FootOn(b_, q);
      double d = std::hypot(q.x - f.x, q.y - f.y) - p.asi_aki;
      Seg l1 = Parallel(b_, q, d, true, ok, near_tie);
      p1 = FootOn(l1, q);
    }
    p2 = FootOn(b_, q);
    Seg l3 = Parallel(b_, p1, s.atai_de, false, ok, near_tie);
    p3 = FootOn(l3, q);
    if (!ok) geometry_open = true;
  }

  void Advance(Pt p1, Pt p2) {
    bak1 = p1;
    bak2 = p2;
    if (count == 0) {
      baka = p2;
      ikaime = true;
    } else {
      ikaime = false;
    }
    ++count;
  }

  void Cumulative(Pt q, const DimSettings& s, const PanelOptions& p) {
    Pt p1, p2, p3;
    Points(q, s, p, p1, p2, p3);
    bool only_values = p.ruisun == 1;
    bool barbs = s.ya_nagasa != 0;
    Pt a3 = p2, a4 = p2;
    double g = Direction(bak2.x, bak2.y, p2.x, p2.y);
    if (barbs) {
      a3 = Polar(p2, g + 180 - s.ya_kakudo, s.ya_nagasa);
      a4 = Polar(p2, g + 180 + s.ya_kakudo, s.ya_nagasa);
    }
    auto add = [&](Item it, uint8_t placeholder_col) {
      if (only_values) {
        Item ph;
        ph.typ = 0;
        ph.col = placeholder_col;
        items.push_back(ph);
      } else {
        items.push_back(it);
      }
    };
    auto barb = [&](Pt to) {
      Item it = Line(p2, to, ten_);
      it.loose_end = !barbs;
      add(it, ten_);
    };
    if (count == 0) {
      items.push_back(Marker());
      add(Line(p1, p3, sen_), sen_);
    } else {
      if (count == 1) add(Point(bak2, ten_), sen_);
      else items.push_back(Marker());
      add(Line(bak2, p2, sen_), sen_);
      add(Line(p1, p3, sen_), sen_);
      barb(a3);
      barb(a4);
      Item t;
      t.typ = 2;
      t.col = uint8_t(str_no_);
      t.str = ValueText(baka, p2, s);
      double ext = std::hypot(p3.x - p1.x, p3.y - p1.y);
      double a = ext >= 1e-5 ? Direction(p1.x, p1.y, p3.x, p3.y) : kakudo_;
      if (ext >= 1e-5) t.lever = ext;
      double w = TextWidth(t.str, styles_[str_no_]);
      double h;
      if (a > 135 && a <= 315) {
        a -= 180;
        if (a < 0) a += 360;
        h = w + s.ataiaki;
      } else {
        h = -double(s.ataiaki);
      }
      t.kaku = a;
      t.x1 = p2.x - h * std::cos(Rad(a));
      t.y1 = p2.y - h * std::sin(Rad(a));
      t.x2 = t.x1 + w * std::cos(Rad(a));
      t.y2 = t.y1 + w * std::sin(Rad(a));
      items.push_back(t);
    }
    Advance(p1, p2);
  }
};

}  // namespace kelvo::test::dimmodel
