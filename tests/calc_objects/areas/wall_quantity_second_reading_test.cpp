// A second reading of the wall quantity: a plain model of the wall-line labels and totals, the
// number texts, the text placing and the wall tables, compared with the engine on random walls,
// settings and text styles (fixed seeds), degenerate ones included: zero-length and slanted lines,
// pens and line types outside the usual range, decimals out of range, huge and negative values.
// Numbers agree within 1e-9 of their magnitude (at least 1e-9 absolute); texts and every other
// field of the elements agree exactly.
#include "calc_objects/areas/aggregation_engine.h"

#include "calc_objects/second_reading_model.h"
#include "settings/program_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace kelvo {
namespace {

// ---- the model ----------------------------------------------------------------------------------
namespace model {

constexpr double kPi = 3.14159265358979323846;

// "%1.<d>f" with halves away from zero, from the exact decimal expansion of v; a minus sign only
// when the shown number is not zero; "NAN", "INF" and "-INF" for the values that have no digits.
std::string Fixed(double v, int d) {
  // NaN and the infinities leave here because the digit handling below needs a decimal point in
  // the printed text, which these values do not have.
  if (std::isnan(v)) return "NAN";
  if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
  static char buf[1600];
  // A finite double has at most 309 integer digits and 1074 decimals, so 1100 decimals print it
  // exactly, and the 1410 characters fit the buffer. Printing d decimals directly would leave the
  // rounding of halves to the library. The buffer is static, so two threads must not call this at
  // once.
  std::snprintf(buf, sizeof buf, "%.1100f", std::fabs(v));
  const std::string s(buf);
  const size_t dot = s.find('.');
  // The point is taken out so that a carry can run through decimals and integer part alike; it is
  // put back by counting d digits from the right.
  std::string digits = s.substr(0, dot) + s.substr(dot + 1, static_cast<size_t>(d));
  // The expansion is exact, so the first dropped digit alone decides. 0.125 with d = 2 gives the
  // digits 012 and a dropped 5, hence 0.13; 2.675 is stored slightly below that value, drops a 4
  // and stays 2.67.
  if (s[dot + 1 + static_cast<size_t>(d)] >= '5') {
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
    // All digits were nines and are zeros now, so the carry needs a new place in front: 9.96875
    // with d = 1 has the digits 99, drops a 6, becomes 100 and shows as 10.0.
    if (i < 0) digits.insert(digits.begin(), '1');
    else ++digits[static_cast<size_t>(i)];
  }
  std::string out = digits.substr(0, digits.size() - static_cast<size_t>(d));
  if (d > 0) out += "." + digits.substr(digits.size() - static_cast<size_t>(d));
  // The test looks at the rounded text and not at v: -0.004 with two decimals gives 0.00 without a
  // sign, while -0.006 gives -0.01.
  const bool zero = out.find_first_not_of("0.") == std::string::npos;
  if (std::signbit(v) && !zero) out.insert(out.begin(), '-');
  return out;
}

// Fills with blanks on the left; a text that already has the width comes back uncut.
std::string Padded(std::string s, size_t width) {
  while (s.size() < width) s.insert(s.begin(), ' ');
  return s;
}

// A number text read back; 0 when it is none ("INF" and "NAN" are none).
double Read(const std::string& s) {
  // The letters of INF and NAN fail this test, so a length too large to compute still shows in its
  // label but adds 0 to the totals.
  if (s.empty() || s.find_first_not_of("-0123456789.") != std::string::npos) return 0;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // Signs and points may pass the character test in a wrong order. A text that strtod does not
  // read to its end, such as 1.2.3, counts as 0 and not as its readable front part.
  return *end == '\0' ? v : 0;
}

struct Settings {
  double mult[6] = {1, 1.5, 2, 2.5, 3, 4};
  // Unit 0 divides the scaled length by 1000, unit 1 by 10, and other values leave it as it is.
  // The field digits is a code and not a count: 1 means two decimals, 2 means one, anything else
  // three.
  int unit = 0, digits = 1;
  // Besides adding the side tables, existing makes the engine drop slanted lines, so a change of
  // this flag changes the totals too.
  bool existing = true, swap = false, noMult = false;
  int upper = 2, lower = 5;  // the left and right strips use the same two types
};

struct Style {
  double haba = 0, takasa = 0, pitch = 0;  // 0.1 mm
};

// Full width: wide, fullwidth and ambiguous characters and the first half of a surrogate pair.
bool Full(char16_t u) {
  // The first half of a surrogate pair counts as full width and the second as half width, so a
  // pair measures one and a half characters: 3 mm where a full-width character has 2 mm.
  if (u >= 0xD800 && u <= 0xDBFF) return true;
  if (u >= 0xDC00 && u <= 0xDFFF) return false;
  if (u < 0x80) return false;
  if (u >= 0xFF61 && u <= 0xFF9F) return false;  // half-width katakana and signs
  return true;  // the model's alphabet has no other narrow character
}

struct Measure {
  double w = 0;
  std::vector<double> before;  // width before each unit
};

// Spacing follows each unit but the last and is scaled like the unit before it. With haba 20 and
// pitch 10, a half-width digit followed by a kanji measures 1 + 0.5 + 2 = 3.5 mm.
Measure Measured(const std::u16string& t, const Style& st) {
  Measure m;
  for (size_t i = 0; i < t.size(); ++i) {
    m.before.push_back(m.w);
    const double f = Full(t[i]) ? 0.1 : 0.05;
    m.w += st.haba * f;
    if (i + 1 < t.size()) m.w += st.pitch * f;
  }
  return m;
}

// The anchor moves to the start by the offset turned with the text; then the end of the baseline.
void Place(double& X1, double& Y1, double dx, double dy, double w, double angle, double& X2, double& Y2) {
  // X1 and Y1 come in as the anchor point and go out as the start of the baseline. For an angle of
  // 90 and dx = 3 the start moves down by 3, so a text 3 wide ends at the point that was given.
  const double r = angle * kPi / 180;
  X1 -= dx * std::cos(r) - dy * std::sin(r);
  Y1 -= dx * std::sin(r) + dy * std::cos(r);
  // Only one turn is added or taken off: 360 becomes 0 and -90 becomes 270, but 725 becomes 365.
  // The normalised angle only chooses the branch; the sines and cosines use the angle as given.
  double n = angle;
  if (n >= 360) n -= 360;
  else if (n < 0) n += 360;
  // On a level baseline the end gets exactly the Y of the start, without the rounding of sin and
  // cos. An angle of 1e-7 counts as level, while 359.9999999 stays outside the limit and goes
  // through the general branch.
  if (std::fabs(n) <= 1e-6) {
    X2 = X1 + w, Y2 = Y1;
  } else {
    X2 = X1 + w * std::cos(r), Y2 = Y1 + w * std::sin(r);
  }
}

// The point of the text at the anchor, as fractions of the width along the baseline and of the
// height across it: anchors 0..8 (bottom left, bottom centre, bottom right, middle right, top
// right, top centre, middle centre, top left, middle left); any other anchor as 0.
constexpr double kAnchorAt[9][2] = {{0, 0},   {0.5, 0}, {1, 0},   {1, 0.5}, {1, 1},
                                    {0.5, 1}, {0.5, 0.5}, {0, 1}, {0, 0.5}};

void PlaceText(double& X1, double& Y1, int anchor, const std::u16string& t, const Style& st, double angle,
               double& X2, double& Y2) {
  // Widths and heights become millimetres here. With haba 20 and takasa 30, a two-digit text is 2
  // wide and 3 high; anchor 2 at X = 10 and angle 0 puts its start at 8 and its end back at 10.
  const double w = Measured(t, st).w, h = st.takasa * 0.1;
  const double* f = kAnchorAt[anchor >= 0 && anchor <= 8 ? anchor : 0];
  Place(X1, Y1, f[0] * w, f[1] * h, w, angle, X2, Y2);
}

void PlaceAtPoint(double& X1, double& Y1, const std::u16string& t, const Style& st, double angle, double& X2,
                  double& Y2) {
  const Measure m = Measured(t, st);
  // Later points overwrite earlier ones, so the last one counts, but a point that ends the text is
  // not looked at. With haba 20 and no pitch, 12.5 has 2 mm before its point and runs from X - 2
  // to X + 2.
  double p = 0;
  for (size_t i = 0; i + 1 < t.size(); ++i)
    if (t[i] == u'.' || t[i] == u'．') p = m.before[i];
  // Without a usable point the text ends at X, as a whole number would stand left of the point. A
  // leading point has width 0 before it and falls under the same rule.
  if (p <= 0.0001) p = m.w;
  Place(X1, Y1, p, 0, m.w, angle, X2, Y2);
}

// Class 0 is along X, 1 along Y and 2 slanted. The first two carry the snapped angle 0 or 90, a
// slanted line its own angle from 0 to 360.
struct Dir {
  int cls = 0;
  double angle = 0;
};

double RawAngle(double x1, double y1, double x2, double y2) {
  double a = std::atan2(y2 - y1, x2 - x1) * 180 / kPi;
  // A tiny negative angle can round to exactly 360 here, which is why the callers must cope with
  // 360 as well as 0. A zero-length line gives atan2(0, 0) = 0.
  if (a < 0) a += 360;
  return a;
}

Dir Direction(double x1, double y1, double x2, double y2) {
  const double a = RawAngle(x1, y1, x2, y2);
  // Opposite directions share one class and one angle, so the label of a line drawn downwards or
  // to the left is turned like that of its reverse. A NaN angle fails every comparison and ends as
  // class 2.
  if ((a >= 89.99 && a <= 90.01) || (a >= 269.99 && a <= 270.01)) return {1, 90};
  if (a <= 0.01 || (a >= 359.99 && a <= 360.01) || (a >= 179.99 && a <= 180.01)) return {0, 0};
  return {2, a};
}

void Split(double v, double x1, double y1, double x2, double y2, double& vx, double& vy) {
  const double a = RawAngle(x1, y1, x2, y2);
  // The angle is folded to the acute one against the X axis, so 30, 150, 210 and 330 split alike.
  // The squares of cosine and sine add up to 1, so the parts add up to v: 4 at 30 degrees gives 3
  // and 1.
  double t = 0;
  if (a < 90) t = a;
  else if (a < 180) t = 180 - a;
  else if (a < 270) t = a - 180;
  else t = 360 - a;
  const double r = t * kPi / 180;
  vx = v * std::cos(r) * std::cos(r);
  vy = v * std::sin(r) * std::sin(r);
}

// v cut to d decimals with the bias c; a finite v that cannot be scaled by 10^d (too large, or
// d so large that 10^d is infinite) has no digit that far down, so the cut leaves it as it is.
double TruncTo(int d, int k, double v) {
  // The bias decides the direction of the cut. For v = 1.21 and d = 1, k = 1 gives trunc(12.11) /
  // 10 = 1.2, while another k gives trunc(13.09999) / 10 = 1.3. An exact 1.2 stays 1.2 either way.
  const double c = k == 1 ? 0.01 : 0.99999;
  if (d == 0) return std::trunc(v + c);
  const double p = std::pow(10.0, d);
  if (std::isfinite(v) && !std::isfinite(v * p)) return v;
  return std::trunc(v * p + c) / p;
}

int MetreDecimals(int d) { return d >= 0 && d <= 4 ? d : 5; }

struct Label {
  double mx1 = 0, my1 = 0, mx2 = 0, my2 = 0, kakudo = 0;
  int No = 0;
  std::u16string str;
};

// L holds the length as read back from its label text, so it is already rounded to the shown
// decimals. Houkou is the direction class and Sen_No the pen from 1 to 6.
struct Entry {
  double L = 0;
  Label Lstr, bairituStr;
  int Sen_No = 0, Houkou = 0;
};

struct Element {
  bool text = false;
  double a = 0, b = 0, c = 0, d = 0;  // start and end
  int s = -1;
};

// Widens byte by byte, which is right only for ASCII; the number texts and their brackets are.
// Japanese headings are written as UTF-16 literals instead.
std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// The wall quantity restated in plain steps. Settings, styles, strNo and scale must be set first,
// because Add turns each line into rounded texts at once and sums what those texts say. Tables
// then reads only the sums, the multipliers and the style, and fills table and strings, in which
// each text element points to its string by index.
struct Engine {
  Settings set;
  std::array<Style, 61> styles{};
  int strNo = 0;
  double scale = 1;
  int kazu = 0;
  // Six sums each, indexed by pen minus one: sx and sy take all accepted lengths by direction, xu
  // and xd the part of sx with the upper or lower line type, yl and yr the part of sy for the left
  // and right sides.
  double sx[6]{}, sy[6]{}, xu[6]{}, xd[6]{}, yl[6]{}, yr[6]{};
  std::vector<Entry> data;
  std::vector<Element> table;
  std::vector<std::u16string> strings;

  int Decimals() const {
    switch (set.digits) {
      case 1: return 2;
      case 2: return 1;
      default: return 3;
    }
  }
  std::string ValueText(double v) const { return Fixed(v, Decimals()); }
  std::string LengthText(double x1, double y1, double x2, double y2) const {
    // The scale comes before the unit. A line of 12.5 at scale 100 in unit 0 is 1250 / 1000 =
    // 1.25, shown as 1.25 with digits 1 and as 1.3 with digits 2.
    double v = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1)) * scale;
    if (set.unit == 0) v /= 1000;
    else if (set.unit == 1) v /= 10;
    return ValueText(v);
  }
  const Style& St() const { return styles[static_cast<size_t>(strNo)]; }

  void Add(int ztyp, double x1, double y1, double x2, double y2, int pen, int typ) {
    if (ztyp != DrSen) return;
    const Dir dir = Direction(x1, y1, x2, y2);
    // Slanted lines count only while the existing-wall tables are off, so the side sums never have
    // to deal with them.
    if (dir.cls == 2 && set.existing) return;
    // The pen picks the multiplier and the slot of every sum by pen - 1, so anything outside 1 to
    // 6 has to leave before the arrays are used.
    if (pen < 1 || pen > 6) return;
    Entry e;
    const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    // Both labels start from the middle of the line, and placing them overwrites these points.
    // With multiplier texts off, the second label is not placed: it keeps the midpoint, the line's
    // end, angle 0 and an empty string, and the comparison expects exactly that.
    for (Label* l : {&e.Lstr, &e.bairituStr}) l->mx1 = mx, l->my1 = my, l->mx2 = x2, l->my2 = y2, l->No = strNo;
    e.Lstr.kakudo = dir.angle;
    e.Houkou = dir.cls;
    e.Sen_No = pen;
    const std::string text = LengthText(x1, y1, x2, y2);
    // The totals add what the labels show. Two walls of 1.254 with two decimals add up to 2.50,
    // not to the 2.51 that the unrounded lengths would give.
    e.L = Read(text);
    e.Lstr.str = U16(text);
    double cx = 0, cy = 0;
    if (dir.cls == 2) {
      double lx, ly;
      // The split starts from the rounded length, and its parts are rounded once more before they
      // are summed. A length of 4 at 30 degrees gives the label 4.00[X=3.00:Y=1.00] and adds 3 to
      // sx and 1 to sy.
      Split(e.L, x1, y1, x2, y2, lx, ly);
      const std::string tx = ValueText(lx), ty = ValueText(ly);
      e.Lstr.str = U16(text + "[X=" + tx + ":Y=" + ty + "]");
      cx = Read(tx), cy = Read(ty);
    }
    // Anchor 1 is the bottom centre and anchor 5 the top centre, so on a level line the length
    // stands above the midpoint and the multiplier hangs below it.
    PlaceText(e.Lstr.mx1, e.Lstr.my1, 1, e.Lstr.str, St(), dir.angle, e.Lstr.mx2, e.Lstr.my2);
    if (!set.noMult) {
      e.bairituStr.str = U16("<" + Padded(Fixed(set.mult[pen - 1], 1), 2) + ">");
      e.bairituStr.kakudo = dir.angle;
      PlaceText(e.bairituStr.mx1, e.bairituStr.my1, 5, e.bairituStr.str, St(), dir.angle, e.bairituStr.mx2,
                e.bairituStr.my2);
    }
    const int p = pen - 1;
    if (dir.cls == 0) {
      sx[p] += e.L;
      // A line of neither type counts in the direction total only. The upper type is tested first,
      // so when both settings hold the same type, all such lines go to the upper sum.
      if (typ == set.upper) xu[p] += e.L;
      else if (typ == set.lower) xd[p] += e.L;
    } else if (dir.cls == 1) {
      sy[p] += e.L;
      // Swapping exchanges the two types and not the sums: with upper 2, lower 5 and swap set, an
      // upright line of type 5 adds to yl.
      const int left = set.swap ? set.lower : set.upper, right = set.swap ? set.upper : set.lower;
      if (typ == left) yl[p] += e.L;
      else if (typ == right) yr[p] += e.L;
    } else {
      sx[p] += cx, sy[p] += cy;
    }
    data.push_back(e);
    ++kazu;
  }

  // Rows are 5 high and count downwards from 0. The rule of row r is its top edge, 46 wide, so
  // blocks at 0 and 48 leave a gap of 2 between them.
  void Rule(int r, double o) { table.push_back({false, o, -5.0 * r, o + 46, -5.0 * r, -1}); }
  void Text(const std::u16string& t, double X, double Y, int anchor) {
    // The string goes in first, so that the index stored in the element is its own position.
    // Reordering the texts would shift the index of every later element.
    strings.push_back(t);
    Element e{true, X, Y, X, Y, static_cast<int>(strings.size()) - 1};
    PlaceText(e.a, e.b, anchor, t, St(), 0, e.c, e.d);
    table.push_back(e);
  }
  // Draws one block from row r: a heading, a row for each pen with a quantity, and the total. It
  // returns the next free row but leaves the bottom edge open, so the caller draws a closing rule
  // or lets the next block's first rule serve as one.
  int Block(double o, int r, const double* V, const std::u16string& H, double hx, const std::u16string& T,
            double tx) {
    // Lifts the text off the bottom of its row so that it stands in the middle: a height of 3 in a
    // row of 5 gives 1.
    const double v = std::fabs(5.0 - St().takasa * 0.1) / 2;
    Rule(r, o);
    Text(H, o + hx, -5.0 * (r + 1) + v, 2);
    Text(u"倍率", o + 26, -5.0 * (r + 1) + v, 2);
    Text(u"小計", o + 42, -5.0 * (r + 1) + v, 2);
    ++r;
    double total = 0;
    for (int p = 0; p < 6; ++p) {
      // Pens without walls get no row and add nothing to the total, and neither do the negative
      // sums that a negative scale produces. In this negated form a NaN is skipped too.
      if (!(V[p] > 0.001)) continue;
      Rule(r, o);
      Text(U16(ValueText(V[p])), o + 15, -5.0 * (r + 1) + v, 2);
      Text(U16(Padded(Fixed(set.mult[p], 1), 2)), o + 26, -5.0 * (r + 1) + v, 2);
      // The total adds the unrounded products and can differ from the sum of the shown subtotals.
      // Two pens with 0.25 each at multiplier 1.5 show 0.38 twice, but the total shows 0.75.
      total += V[p] * set.mult[p];
      Text(U16(ValueText(V[p] * set.mult[p])), o + 42, -5.0 * (r + 1) + v, 2);
      ++r;
    }
    Rule(r, o);
    Text(T, o + tx, -5.0 * (r + 1) + v, 1);
    Text(U16(ValueText(total)), o + 42, -5.0 * (r + 1) + v, 2);
    return r + 1;
  }
  void Tables() {
    // Without any accepted wall line there is no table at all, not even headings and zero totals.
    if (data.empty()) return;
    table.clear();
    strings.clear();
    int r1 = Block(0, 0, sx, u"壁量", 13, u"Ｘ方向合計", 13);
    Rule(r1, 0);
    int r2 = Block(48, 0, sy, u"壁量", 13, u"Ｙ方向合計", 13);
    Rule(r2, 48);
    if (!set.existing) return;
    // Both side tables start on the same row, one empty row below the longer of the two upper
    // blocks: with r1 = 4 and r2 = 3 they start at row 5.
    const int R = std::max(r1, r2) + 1;
    int r = Block(0, R, xu, u"存在壁量", 15, u"X方向側端(上)合計", 15);
    r = Block(0, r, xd, u"存在壁量", 15, u"X方向側端(下)合計", 15);
    Rule(r, 0);
    r = Block(48, R, yl, u"存在壁量", 15, u"Y方向側端(左)合計", 15);
    r = Block(48, r, yr, u"存在壁量", 15, u"Y方向側端(右)合計", 15);
    Rule(r, 48);
  }
};

}  // namespace model

// ---- comparison ---------------------------------------------------------------------------------

bool Near(double a, double b) {
  // A NaN agrees only with another NaN, so damaged input must lead both sides to the same result.
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  // Equal infinities have to pass here, since their difference below would be NaN and fail.
  if (a == b) return true;
  return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// Texts compare as UTF-8 so that a difference prints readably.
std::string Q(const std::u16string& s) { return QString::fromStdU16String(s).toStdString(); }
std::string Q(const QString& s) { return s.toStdString(); }

void Apply(const model::Settings& s, ProgramSettings& ps) {
  CommandSettingsRec& cs = ps.command;
  for (int p = 1; p <= 6; ++p) cs.set_WallMultiplier(p, s.mult[p - 1]);
  cs.set_WallUnit(static_cast<uint8_t>(s.unit));
  cs.set_WallDigits(static_cast<uint8_t>(s.digits));
  cs.set_ExistingWall(s.existing ? 1 : 0);
  // One model field feeds two settings: upper also sets the left type and lower also the right
  // one. The model's choice of side types relies on this pairing.
  cs.set_QuarterTypeUpper(static_cast<uint8_t>(s.upper)), cs.set_QuarterTypeLeft(static_cast<uint8_t>(s.upper));
  cs.set_QuarterTypeLower(static_cast<uint8_t>(s.lower)), cs.set_QuarterTypeRight(static_cast<uint8_t>(s.lower));
  cs.SwapYSides = s.swap;
  ps.drawingOptions.NoMultiplierText = s.noMult;
}

std::array<Rmoziretu2, 61> ToStyles(const std::array<model::Style, 61>& m) {
  std::array<Rmoziretu2, 61> s{};
  for (size_t i = 0; i < s.size(); ++i) {
    // The model holds these as doubles for its arithmetic, but the random styles are whole numbers
    // from -200 to 1000, so the casts lose nothing. Pitch can be negative and needs the signed
    // type.
    s[i].Haba = static_cast<uint16_t>(m[i].haba);
    s[i].takasa = static_cast<uint16_t>(m[i].takasa);
    s[i].Pitch = static_cast<int16_t>(m[i].pitch);
  }
  return s;
}

void ExpectLabel(const Rmoziko& got, const model::Label& want, int strNo, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(Q(got.str), Q(want.str));
  EXPECT_PRED2(Near, got.mx1, want.mx1);
  EXPECT_PRED2(Near, got.my1, want.my1);
  EXPECT_PRED2(Near, got.mx2, want.mx2);
  EXPECT_PRED2(Near, got.my2, want.my2);
  EXPECT_PRED2(Near, got.kakudo, want.kakudo);
  EXPECT_EQ(got.No, strNo);
  EXPECT_EQ(got.y_t, 0);
  EXPECT_EQ(got.typ + got.col + got.glp + got.lay + got.flg + got.Pflg + got.mflg1, 0);
}

// The element the model expects, every field, with the coordinates taken from `got` when they
// agree so that the rest compares byte for byte.
Rdata Expected(const model::Element& m, const Rdata& got, uint8_t grp, uint8_t lay, uint8_t strNo) {
  Rdata d;
  d.typ = 1, d.col = 1, d.glp = grp, d.lay = lay;
  if (m.text) {
    d.ztyp = DrMozi;
    // A coordinate within tolerance is copied so that it cannot upset the byte comparison. One
    // outside it keeps the model's value, which makes the comparison fail and shows the wanted
    // number in the message.
    d.mx1 = Near(got.mx1, m.a) ? got.mx1 : m.a;
    d.my1 = Near(got.my1, m.b) ? got.my1 : m.b;
    d.mx2 = Near(got.mx2, m.c) ? got.mx2 : m.c;
    d.my2 = Near(got.my2, m.d) ? got.my2 : m.d;
    d.s = m.s;
    d.no = strNo;
  } else {
    d.ztyp = DrSen;
    d.x1 = Near(got.x1, m.a) ? got.x1 : m.a;
    d.y1 = Near(got.y1, m.b) ? got.y1 : m.b;
    d.x2 = Near(got.x2, m.c) ? got.x2 : m.c;
    d.y2 = Near(got.y2, m.d) ? got.y2 : m.d;
  }
  return d;
}

std::string Describe(const Rdata& d) {
  char buf[200];
  if (d.ztyp == DrMozi)
    std::snprintf(buf, sizeof buf, "text s=%d (%.12g, %.12g)-(%.12g, %.12g) typ %d col %d no %d", d.s, d.mx1, d.my1,
                  d.mx2, d.my2, d.typ, d.col, d.no);
  else
    std::snprintf(buf, sizeof buf, "kind %d (%.12g, %.12g)-(%.12g, %.12g) typ %d col %d", d.ztyp, d.x1, d.y1, d.x2,
                  d.y2, d.typ, d.col);
  return buf;
}

// ---- random inputs ------------------------------------------------------------------------------

struct Rng : ref::Rng {
  using ref::Rng::Rng;
  // Taking the array by reference lets N be deduced, also from a braced list. Repeated entries
  // raise the odds: {0, 0, 1, 1, 2, 255} gives 0 in one case out of three.
  template <class T, size_t N>
  T Pick(const T (&v)[N]) { return v[static_cast<size_t>(I(0, static_cast<int>(N) - 1))]; }
};

struct Line {
  int ztyp = DrSen;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int pen = 1, typ = 1;
};

// Lines of every sort: along the axes with lengths that give exact halves, near the direction
// bounds, oblique, zero-length, tiny, huge and non-finite ones, other element kinds, odd pens and
// line types.
Line RandomLine(Rng& r, const model::Settings& s) {
  Line l;
  const double x = r.U(-2000, 2000), y = r.U(-2000, 2000);
  const double nice[] = {0, 12.5, 25, 125, 1.25, 0.125, 910, 1820, 455, 0.0005, 3640.5};
  const double bounds[] = {0, 90, 180, 270, 360};
  // The offsets lie on both sides of the 0.01 degree tolerance: 0.0099 still snaps to the axis,
  // 0.0101 already makes the line slanted.
  const double near[] = {0.0001, 0.005, 0.0099, 0.0101, 0.02, -0.0001, -0.005, -0.0099, -0.0101, -0.02};
  double len = r.U(0, 3000), angle = 0;
  switch (r.I(0, 9)) {
    case 0: angle = r.Pick(bounds), len = r.Pick(nice); break;
    case 1: angle = r.Pick(bounds) + r.Pick(near); break;
    case 2: angle = r.Pick({30.0, 150.0, 210.0, 300.0, 45.0, 60.0}); break;
    case 3: len = 0; break;
    // Lengths beyond about 1e154 overflow when squared, so their text is INF and their value 0,
    // although the coordinates themselves are finite.
    case 4: len = std::pow(10.0, r.U(-12, 308)), angle = r.U(0, 360); break;
    default: angle = r.U(0, 360); break;
  }
  l.x1 = x, l.y1 = y;
  // The other branch goes through cos and sin, whose rounding can move the coordinate that should
  // stay fixed. Here it is kept identical, so the direction is exact.
  if (r.I(0, 3) == 0 && (angle == 0 || angle == 90 || angle == 180 || angle == 270 || angle == 360)) {
    // exactly along an axis
    l.x2 = x + (angle == 0 || angle == 360 ? len : angle == 180 ? -len : 0);
    l.y2 = y + (angle == 90 ? len : angle == 270 ? -len : 0);
  } else {
    l.x2 = x + len * std::cos(angle * model::kPi / 180);
    l.y2 = y + len * std::sin(angle * model::kPi / 180);
  }
  // An infinite end still gives an axis direction, but its length reads as 0. A NaN gives class 2,
  // so whether the line is kept depends on the existing-wall setting.
  if (r.I(0, 40) == 0) {  // an end that is no number, as a damaged file may hold
    const double odd[] = {std::nan(""), HUGE_VAL, -HUGE_VAL};
    (r.I(0, 1) ? l.x2 : l.y1) = r.Pick(odd);
  }
  const int pens[] = {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 0, 7, 10, 255};
  l.pen = r.Pick(pens);
  l.typ = r.I(0, 5) < 3 ? r.Pick({s.upper, s.lower}) : r.I(0, 10);
  const int kinds[] = {DrSen, DrSen, DrSen, DrSen, DrSen, DrSen, DrSen, DrBox, DrMozi, Dren, DrTen, Drboxsen};
  l.ztyp = r.Pick(kinds);
  return l;
}

model::Settings RandomSettings(Rng& r) {
  model::Settings s;
  // 1.25 and 2.75 are exact in binary and lie halfway at one decimal, so they show whether halves
  // are rounded away from zero: 1.3 and 2.8.
  const double mults[] = {1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 0.5, 1.25, 2.75, 0.0, -1.5, 1e6};
  for (double& m : s.mult) m = r.I(0, 3) == 0 ? std::round(r.U(-5, 10) * 100) / 100 : r.Pick(mults);
  s.unit = r.Pick({0, 0, 1, 1, 2, 255});
  s.digits = r.Pick({0, 1, 1, 2, 3, 200});
  s.existing = r.I(0, 1) == 1;
  s.swap = r.I(0, 1) == 1;
  s.noMult = r.I(0, 3) == 0;
  // Both types come from the same range and can coincide, which tests that the first comparison
  // wins.
  s.upper = r.I(2, 9);
  s.lower = r.I(2, 9);
  if (r.I(0, 5) == 0) s.lower = 1;
  return s;
}

std::array<model::Style, 61> RandomStyles(Rng& r) {
  std::array<model::Style, 61> st{};
  for (model::Style& s : st) {
    s.haba = r.I(0, 5) == 0 ? 0 : r.I(10, 1000);
    s.takasa = r.I(0, 1000);
    s.pitch = r.I(-200, 200);
  }
  return st;
}

// Texts from an alphabet whose widths the model knows: ASCII, half-width katakana, kana, kanji,
// full-width forms, ambiguous signs and a surrogate pair; points half and full width.
std::u16string RandomText(Rng& r) {
  // The entries are strings and not single characters because the last one takes two UTF-16 units.
  static const char16_t* const units[] = {u"1", u"2", u"0", u".", u".", u"．", u"-", u"A", u"x", u" ", u"ｱ",
                                          u"ﾞ", u"壁", u"量", u"あ", u"ア", u"０", u"Ｘ", u"×", u"○", u"𠮷"};
  std::u16string t;
  const int n = r.I(0, 8);
  for (int i = 0; i < n; ++i) t += r.Pick(units);
  return t;
}

// ---- the comparisons ----------------------------------------------------------------------------

TEST(WallQuantitySecondReading, LabelsTotalsAndTablesOfRandomWalls) {
  // The loop ends at the first seed that fails, so the output shows one case and not hundreds that
  // follow from the same difference.
  for (uint64_t seed = 1; seed <= 400 && !testing::Test::HasFailure(); ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    // All inputs of a case come from this one generator in sequence. Adding, removing or
    // reordering a draw changes everything drawn after it for the same seed.
    Rng r(seed * 7919);
    model::Engine m;
    m.set = RandomSettings(r);
    m.styles = RandomStyles(r);
    m.strNo = r.I(0, 60);
    const double scales[] = {1, 50, 100, 100, 0.5, 1e-3, 0, -20, 12345.678, 1e300};
    m.scale = r.I(0, 3) == 0 ? r.U(0.01, 500) : r.Pick(scales);
    ProgramSettings given;
    Apply(m.set, given);
    // Kept in a named array because the span handed to the engine does not own the styles; they
    // have to live as long as e.
    const auto styles = ToStyles(m.styles);
    const uint8_t grp = static_cast<uint8_t>(r.I(0, 15)), lay = static_cast<uint8_t>(r.I(0, 15));
    TKaberyouobj e(grp, lay, std::span<const Rmoziretu2>(styles), static_cast<uint8_t>(m.strNo), m.scale, kAggWall,
                   AggregationSettings::Of(given));

    const int n = r.I(0, 3) == 0 ? r.I(0, 2) : r.I(1, 25);
    for (int i = 0; i < n; ++i) {
      const Line l = RandomLine(r, m.set);
      Rdata d;
      d.ztyp = static_cast<ZuDrawType>(l.ztyp);
      // The coordinates are stored in different fields depending on the kind of element. The model
      // takes only DrSen, so the other kinds check that the engine leaves them out of the wall
      // quantity.
      if (l.ztyp == DrMozi) {
        d.mx1 = l.x1, d.my1 = l.y1, d.mx2 = l.x2, d.my2 = l.y2;
      } else if (l.ztyp == Dren || l.ztyp == DrTen) {
        d.ex1 = l.x1, d.ey1 = l.y1, d.r = std::fabs(l.x2), d.henpei = 1;
      } else {
        d.x1 = l.x1, d.y1 = l.y1, d.x2 = l.x2, d.y2 = l.y2;
      }
      d.col = static_cast<uint8_t>(l.pen);
      d.typ = static_cast<uint8_t>(l.typ);
      e.input(d);
      m.Add(l.ztyp, l.x1, l.y1, l.x2, l.y2, l.pen, l.typ);
    }

    // The counts are asserted before the loop because it indexes e.Data by the model's size.
    ASSERT_EQ(e.kazu, m.kazu);
    ASSERT_EQ(e.Data.size(), m.data.size());
    for (size_t i = 0; i < m.data.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "wall line " << i);
      const RKabeRyouData& g = e.Data[i];
      const model::Entry& w = m.data[i];
      EXPECT_PRED2(Near, g.L, w.L);
      EXPECT_EQ(g.Sen_No, w.Sen_No);
      EXPECT_EQ(g.Houkou, w.Houkou);
      ExpectLabel(g.Lstr, w.Lstr, m.strNo, "length label");
      ExpectLabel(g.bairituStr, w.bairituStr, m.strNo, "multiplier label");
    }
    for (int p = 0; p < 6; ++p) {
      SCOPED_TRACE(testing::Message() << "pen " << p + 1);
      EXPECT_PRED2(Near, e.syoukei_x[static_cast<size_t>(p)], m.sx[p]);
      EXPECT_PRED2(Near, e.syoukei_y[static_cast<size_t>(p)], m.sy[p]);
      EXPECT_PRED2(Near, e.Sonzaix_u[static_cast<size_t>(p)], m.xu[p]);
      EXPECT_PRED2(Near, e.Sonzaix_d[static_cast<size_t>(p)], m.xd[p]);
      EXPECT_PRED2(Near, e.Sonzaiy_L[static_cast<size_t>(p)], m.yl[p]);
      EXPECT_PRED2(Near, e.Sonzaiy_R[static_cast<size_t>(p)], m.yr[p]);
    }

    // The tables, built twice from the same input: the second build gives the same result.
    const uint8_t tgrp = static_cast<uint8_t>(r.I(0, 15)), tlay = static_cast<uint8_t>(r.I(0, 15));
    m.Tables();
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(testing::Message() << "table build " << pass + 1);
      // The model builds its tables once and serves both passes, so an engine that appended to its
      // first result would fail on the sizes in the second.
      e.HyouSakuZu(tgrp, tlay, QStringList{});
      ASSERT_EQ(e.HyouStrData.size(), static_cast<qsizetype>(m.strings.size()));
      for (size_t i = 0; i < m.strings.size(); ++i)
        EXPECT_EQ(Q(e.HyouStrData[static_cast<qsizetype>(i)]), Q(m.strings[i])) << "string " << i;
      ASSERT_EQ(e.HyouData.size(), m.table.size());
      if (!m.table.empty()) {
        EXPECT_EQ(e.MyGrp, tgrp);
        EXPECT_EQ(e.MyLay, tlay);
      }
      for (size_t i = 0; i < m.table.size(); ++i) {
        // Fields that Expected does not set keep the defaults of Rdata, so the byte comparison
        // also catches a stray value in a field the tables do not use.
        const Rdata want = Expected(m.table[i], e.HyouData[i], tgrp, tlay, static_cast<uint8_t>(m.strNo));
        EXPECT_EQ(std::memcmp(&want, &e.HyouData[i], sizeof(Rdata)), 0)
            << "element " << i << ": got " << Describe(e.HyouData[i]) << ", want " << Describe(want);
      }
    }
  }
}

TEST(WallQuantitySecondReading, DirectionsSplitsAndNumberTexts) {
  Rng r(2718);
  for (int n = 0; n < 4000 && !testing::Test::HasFailure(); ++n) {
    SCOPED_TRACE(testing::Message() << "case " << n);
    model::Engine m;
    m.set = RandomSettings(r);
    m.scale = r.I(0, 2) == 0 ? r.U(-10, 1000) : r.Pick({1.0, 100.0, 50.0, 0.0});
    ProgramSettings given;
    Apply(m.set, given);
    const std::array<Rmoziretu2, 61> styles{};
    TKaberyouobj e(0, 0, std::span<const Rmoziretu2>(styles), 1, m.scale, kAggWall, AggregationSettings::Of(given));

    const Line l = RandomLine(r, m.set);
    const model::Dir dir = model::Direction(l.x1, l.y1, l.x2, l.y2);
    const TKaberyouobj::Direction got = TKaberyouobj::LineDirection(l.x1, l.y1, l.x2, l.y2);
    EXPECT_EQ(got.cls, dir.cls);
    EXPECT_PRED2(Near, got.angle, dir.angle);

    const double v = r.I(0, 3) == 0 ? std::pow(10.0, r.U(-6, 200)) * (r.I(0, 1) ? 1 : -1) : r.U(-100, 10000);
    double vx, vy;
    model::Split(v, l.x1, l.y1, l.x2, l.y2, vx, vy);
    const auto [gx, gy] = TKaberyouobj::ObliqueSplit(v, l.x1, l.y1, l.x2, l.y2);
    EXPECT_PRED2(Near, gx, vx);
    EXPECT_PRED2(Near, gy, vy);

    EXPECT_EQ(Q(e.WallValueText(v)), m.ValueText(v)) << "value " << v;
    Rdata line;
    line.ztyp = DrSen;
    line.x1 = l.x1, line.y1 = l.y1, line.x2 = l.x2, line.y2 = l.y2;
    EXPECT_EQ(Q(e.WallLengthText(line)), m.LengthText(l.x1, l.y1, l.x2, l.y2));
    for (int p = -1; p <= 8; ++p)
      EXPECT_EQ(e.WallMultiplier(p), p >= 1 && p <= 6 ? m.set.mult[p - 1] : 0.0) << "pen " << p;

    // Values outside 0 to 4 all mean five decimals, so 12, -1 and INT_MIN must give the same
    // result as 5.
    const int d = r.Pick({0, 1, 2, 3, 4, 5, -1, 6, 12, 255, INT_MIN, INT_MAX});
    const double len = std::sqrt((l.x2 - l.x1) * (l.x2 - l.x1) + (l.y2 - l.y1) * (l.y2 - l.y1));
    const std::string ml = model::Fixed(len * m.scale / 1000, model::MetreDecimals(d));
    // The engine returns a number, but the one that its text shows: 1234 at scale 1 with d = 2
    // must give 1.23 and not 1.234. A length without digits reads as 0.
    EXPECT_PRED2(Near, e.MetreLength(d, line), model::Read(ml)) << "d " << d << ", text " << ml;
    const std::string mv = model::Fixed(v * m.scale / 1000, model::MetreDecimals(d));
    EXPECT_PRED2(Near, e.MetreValue(d, v), model::Read(mv)) << "d " << d << ", text " << mv;
  }
}

TEST(WallQuantitySecondReading, TruncationAndFormulaTexts) {
  Rng r(31415);
  for (int n = 0; n < 4000 && !testing::Test::HasFailure(); ++n) {
    // The extremes reach the limits of 10^d: at -400 and INT_MIN it is 0 and the cut becomes 0 /
    // 0, so both sides must give NaN; at 400 and above it is infinite and v must come back
    // unchanged.
    const int ds[] = {-400, -30, 255, 255, 300, 400, 2000, INT_MIN, INT_MAX};
    const int d = r.I(0, 9) == 0 ? r.Pick(ds) : r.I(0, 2) == 0 ? r.I(-4, 25) : r.I(0, 5);
    const int k = r.I(0, 2);
    double v;
    switch (r.I(0, 4)) {
      case 0: v = std::round(r.U(-1000, 1000) * 1000) / 1000; break;  // values written with 3 decimals
      case 1: v = std::pow(10.0, r.U(-8, 300)) * (r.I(0, 1) ? 1 : -1); break;
      case 2: v = r.I(-50, 50) / 4.0; break;
      default: v = r.U(-1e6, 1e6); break;
    }
    SCOPED_TRACE(testing::Message() << "d " << d << " k " << k << " v " << v);
    const double t = model::TruncTo(d, k, v);
    EXPECT_PRED2(Near, TKaberyouobj::TruncToDigits(d, k, v), t);
    // The cut and the display use d differently. With d = -1 and k = 1, 1234 is cut to 1230 but
    // shown with five decimals, as 1230.00000.
    EXPECT_EQ(Q(TKaberyouobj::FormulaValueText(d, k, v)), model::Fixed(t, model::MetreDecimals(d)));
  }
}

TEST(WallQuantitySecondReading, TextPlacingAndElementMakers) {
  Rng r(1618);
  for (int n = 0; n < 4000 && !testing::Test::HasFailure(); ++n) {
    SCOPED_TRACE(testing::Message() << "case " << n);
    const auto mstyles = RandomStyles(r);
    const auto styles = ToStyles(mstyles);
    const uint8_t strNo = static_cast<uint8_t>(r.I(0, 60)), style = static_cast<uint8_t>(r.I(0, 60));
    const uint8_t grp = static_cast<uint8_t>(r.I(0, 15)), lay = static_cast<uint8_t>(r.I(0, 15));
    TKaberyouobj e(grp, lay, std::span<const Rmoziretu2>(styles), strNo, 1, kAggBulkText, AggregationSettings{});
    const std::u16string t = RandomText(r);
    SCOPED_TRACE(Q(t));
    // These sit around the special cases of the placing: 1e-7 is inside the limit for a level
    // text, 359.9999999 is not, and 725 stays above 360 after one turn is taken off.
    const double angles[] = {0, 90, 180, 270, 360, -90, 30, 1e-7, 359.9999999, 725};
    const double angle = r.I(0, 2) == 0 ? r.Pick(angles) : r.U(-360, 720);
    const double X = r.U(-1e4, 1e4), Y = r.U(-1e4, 1e4);
    const uint8_t anchor = static_cast<uint8_t>(r.I(0, 3) == 0 ? r.I(0, 255) : r.I(0, 9));

    // Each call overwrites the point it is given, so model and engine start from their own copies
    // of X and Y. The moved points are used again below as ends of the lines.
    double ax = X, ay = Y, ax2 = 0, ay2 = 0, bx = X, by = Y, bx2 = 0, by2 = 0;
    model::PlaceText(ax, ay, anchor, t, mstyles[strNo], angle, ax2, ay2);
    e.PlaceText(bx, by, anchor, QString::fromStdU16String(t), angle, bx2, by2);
    EXPECT_PRED2(Near, bx, ax) << "anchor " << int(anchor) << " angle " << angle;
    EXPECT_PRED2(Near, by, ay);
    EXPECT_PRED2(Near, bx2, ax2);
    EXPECT_PRED2(Near, by2, ay2);

    double px = X, py = Y, px2 = 0, py2 = 0, qx = X, qy = Y, qx2 = 0, qy2 = 0;
    // This takes its style from the argument and not from the strNo given to the constructor; the
    // two are drawn separately, so mixing them up shows.
    model::PlaceAtPoint(px, py, t, mstyles[style], angle, px2, py2);
    e.PlaceAtDecimalPoint(qx, qy, style, QString::fromStdU16String(t), angle, qx2, qy2);
    EXPECT_PRED2(Near, qx, px) << "style " << int(style) << " angle " << angle;
    EXPECT_PRED2(Near, qy, py);
    EXPECT_PRED2(Near, qx2, px2);
    EXPECT_PRED2(Near, qy2, py2);

    // The makers: a text placed by anchor at angle 0, a number text at its point, two rules.
    const int32_t s = r.I(0, 1000);
    // The order of these four calls fixes the indices 0 to 3 that the checks below use.
    e.MakeText(QString::fromStdU16String(t), X, Y, s, anchor);
    e.MakeNumberText(style, s + 1, QString::fromStdU16String(t), angle, X, Y);
    e.MakeLine(X, Y, ax, ay);
    const uint8_t typ = static_cast<uint8_t>(r.I(0, 255)), col = static_cast<uint8_t>(r.I(0, 255));
    e.MakeStyledLine(typ, col, ax, ay, X, Y);
    ASSERT_EQ(e.HyouData.size(), 4u);

    Rdata want;
    want.ztyp = DrMozi, want.typ = 1, want.col = 1, want.glp = grp, want.lay = lay, want.s = s, want.no = strNo;
    double tx = X, ty = Y, tx2 = 0, ty2 = 0;
    model::PlaceText(tx, ty, anchor, t, mstyles[strNo], 0, tx2, ty2);
    const Rdata& g0 = e.HyouData[0];
    EXPECT_PRED2(Near, g0.mx1, tx);
    EXPECT_PRED2(Near, g0.my1, ty);
    EXPECT_PRED2(Near, g0.mx2, tx2);
    EXPECT_PRED2(Near, g0.my2, ty2);
    want.mx1 = g0.mx1, want.my1 = g0.my1, want.mx2 = g0.mx2, want.my2 = g0.my2;
    EXPECT_EQ(std::memcmp(&want, &g0, sizeof(Rdata)), 0) << "made text: " << Describe(g0);

    const Rdata& g1 = e.HyouData[1];
    EXPECT_PRED2(Near, g1.mx1, px);
    EXPECT_PRED2(Near, g1.my1, py);
    EXPECT_PRED2(Near, g1.mx2, px2);
    EXPECT_PRED2(Near, g1.my2, py2);
    // The angle must be stored as given, so -90 or 725 is not brought into 0 to 360.
    EXPECT_EQ(g1.kakudo, angle);
    // The element from the first check is reused: kind, pen, type, group and layer are to be the
    // same for both texts, so only what differs is set again.
    want.s = s + 1, want.no = style, want.kakudo = angle;
    want.mx1 = g1.mx1, want.my1 = g1.my1, want.mx2 = g1.mx2, want.my2 = g1.my2;
    EXPECT_EQ(std::memcmp(&want, &g1, sizeof(Rdata)), 0) << "made number text: " << Describe(g1);

    Rdata line;
    line.ztyp = DrSen, line.typ = 1, line.col = 1, line.glp = grp, line.lay = lay;
    line.x1 = X, line.y1 = Y, line.x2 = ax, line.y2 = ay;
    EXPECT_EQ(std::memcmp(&line, &e.HyouData[2], sizeof(Rdata)), 0) << "made line: " << Describe(e.HyouData[2]);
    // Only type and pen change and the ends are swapped, as in the call above. Group and layer
    // carry over, since they come from the constructor for both makers.
    line.typ = typ, line.col = col;
    line.x1 = ax, line.y1 = ay, line.x2 = X, line.y2 = Y;
    EXPECT_EQ(std::memcmp(&line, &e.HyouData[3], sizeof(Rdata)), 0) << "styled line: " << Describe(e.HyouData[3]);
  }
}

TEST(WallQuantitySecondReading, WhatEachKindTakes) {
  // Texts for the sums, formulas, load centre and eccentricity; lines for the line length;
  // circles and arcs for the circumference; both for the length list; nothing for the kinds that
  // are fed a list and for unknown kinds. Kind 0 is the wall quantity, compared above.
  const auto takes = [](int kind, int ztyp) {
    switch (kind) {
      case 1: case 6: case 8: case 16: return ztyp == DrMozi;
      case 2: return ztyp == DrSen;
      case 3: return ztyp == Dren;
      case 7: return ztyp == DrSen || ztyp == Dren;
      default: return false;
    }
  };
  Rng r(577);
  const int kinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 255};
  const std::array<Rmoziretu2, 61> styles{};
  for (int kind : kinds) {
    SCOPED_TRACE(testing::Message() << "kind " << kind);
    TKaberyouobj e(0, 0, std::span<const Rmoziretu2>(styles), 1, 1, static_cast<uint8_t>(kind), AggregationSettings{});
    std::vector<Rdata> want;
    for (int n = 0; n < 200; ++n) {
      Rdata d;
      d.ztyp = static_cast<ZuDrawType>(r.I(0, 7));
      d.col = static_cast<uint8_t>(r.I(0, 255));
      d.x1 = r.U(-100, 100), d.y1 = r.U(-100, 100), d.x2 = r.U(-100, 100), d.y2 = r.U(-100, 100);
      e.input(d);
      // Accepted elements are collected in input order, so the comparison also checks that the
      // engine keeps the order and copies each element without changes.
      if (takes(kind, d.ztyp)) want.push_back(d);
    }
    EXPECT_EQ(e.kazu, static_cast<int32_t>(want.size()));
    ASSERT_EQ(e.SyukeiData.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
      EXPECT_EQ(std::memcmp(&e.SyukeiData[i], &want[i], sizeof(Rdata)), 0) << "element " << i;
    // Only the wall quantity fills Data; these kinds keep their elements in SyukeiData.
    EXPECT_TRUE(e.Data.empty());
  }
}

}  // namespace
}  // namespace kelvo
