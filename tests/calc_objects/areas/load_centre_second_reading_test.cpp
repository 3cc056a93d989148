// A second, independent reading of the load centre and the eccentricity report: a model written
// apart from the engine's code (own half-width mapping, number reading, splitting, text measuring and
// number formatting with snprintf) run against the aggregation engine on seeded random texts.
#include "calc_objects/areas/aggregation_engine.h"

#include "calc_objects/line_element.h"
#include "calc_objects/seeded_random.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace kelvo {
namespace {

// Checks the aggregation engine's load centre and eccentricity report against a small model that
// works both out from the same texts. Each Txt is a string with the start and end of its baseline;
// the model reads a load or a stiffness from the string, weights the start points with it and
// returns labels, a message or a mark that the input must be refused. Compare feeds the same texts
// to the engine one by one, lets it build its output and holds texts, places, styles and notices
// against the model's result. The tests supply the inputs from fixed seeds and from a table of
// corner cases, and a last one compares the directional split alone. Some expected values are also
// written out by hand, so that the model itself is held to known results.
struct Txt {
  QString s;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// ---- The model ------------------------------------------------------------------------------------
namespace model {

// Full-width forms lie 0xFEE0 above their ASCII twins, so U+FF11 becomes U+0031, the digit 1. The
// ideographic blank U+3000 is outside that row and is mapped separately; all other characters
// stay.
QString Half(const QString& s) {
  QString o = s;
  for (QChar& c : o) {
    const char16_t u = c.unicode();
    if (u >= 0xFF01 && u <= 0xFF5E) c = QChar(static_cast<char16_t>(u - 0xFEE0));
    else if (u == 0x3000) c = QChar(u' ');
  }
  return o;
}

// Strips control characters as well as blanks, but not U+3000, which is why the readers below call
// Half first.
QString Trimmed(const QString& s) {
  qsizetype a = 0, b = s.size();
  while (a < b && s[a].unicode() <= 0x20) ++a;
  while (b > a && s[b - 1].unicode() <= 0x20) --b;
  return s.mid(a, b - a);
}

// Touches only a to z; a full-width k must have gone through Half before.
QString UpperAscii(QString s) {
  for (QChar& c : s)
    if (c.unicode() >= u'a' && c.unicode() <= u'z') c = QChar(static_cast<char16_t>(c.unicode() - 32));
  return s;
}

// A decimal number: sign, digits with at most one point (at least one digit), an optional exponent;
// blanks around it allowed; anything else, or no finite value, reads 0.
double Number(const QString& text) {
  // Non-ASCII characters become several bytes above 0x7F here, hence the casts to unsigned char
  // before isdigit.
  const std::string s = Trimmed(text).toStdString();
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  }
  if (digits == 0) return 0;
  // An exponent mark needs at least one digit after it: "1e2" reads 100, while "1e" makes the
  // whole text 0 instead of 1.
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t k = i + 1;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
    size_t ed = 0;
    while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) ++k, ++ed;
    if (ed == 0) return 0;
    i = k;
  }
  // The whole text must be used up, so "12a", "1.2.3" and "1,000" read 0, not their leading
  // number.
  if (i != s.size()) return 0;
  // By now the grammar has been checked, so strtod cannot stop early or accept forms such as "inf"
  // or hexadecimal. An exponent too large for a double gives infinity, which the next line turns
  // into 0.
  const double v = std::strtod(s.c_str(), nullptr);
  return std::isfinite(v) ? v : 0;
}

// Separators are dropped after the half-width mapping, so that a full-width comma goes too:
// "１，０００" reads 1000. A text with a K fails in Number and so is never a load.
double Load(const QString& s) { return Number(Trimmed(Half(s)).remove(u',')); }
// A K anywhere is enough. "YK10" is therefore a stiffness text, although its value reads 0 because
// "Y10" is no number.
bool IsStiffness(const QString& s) { return UpperAscii(Trimmed(Half(s))).contains(u'K'); }
// Expects a text that passed IsStiffness. One K is taken out wherever it stands, so "K12.5" and
// "12.5K" both give 12.5; separators are not removed, so "K1,000" gives 0.
double Stiffness(const QString& s) {
  QString u = UpperAscii(Trimmed(Half(s)));
  u.remove(u.indexOf(u'K'), 1);
  return Number(u);
}

// Folds the direction into 0 to 90 degrees and shares v by cos² and sin², so the two parts add up
// to v and reversing the text changes nothing. At 150 degrees the folded angle is 30, and X gets
// 0.75 v, Y 0.25 v.
std::pair<double, double> Split(double v, double x1, double y1, double x2, double y2) {
  double a = std::atan2(y2 - y1, x2 - x1) * 180 / std::numbers::pi;
  if (a < 0) a += 360;
  const double t = a < 90 ? a : a < 180 ? 180 - a : a < 270 ? a - 180 : 360 - a;
  const double c = std::cos(t * std::numbers::pi / 180), s = std::sin(t * std::numbers::pi / 180);
  return {v * c * c, v * s * s};
}

// The stiffness of a text along its direction: a text along X (within 0.01 degree) counts fully in
// X, along Y fully in Y, so that an upright wall leaves no rounding residue in the X sum; an
// inclined one is split.
std::pair<double, double> Along(double v, double x1, double y1, double x2, double y2) {
  double a = std::atan2(y2 - y1, x2 - x1) * 180 / std::numbers::pi;
  if (a < 0) a += 360;
  // Returns an exact 0 for the other direction, which the comparisons with 0 in Eccentricity rely
  // on. 89.995 and 270.008 degrees fall in these bands; 0.02 degrees falls in none and is split.
  if ((a >= 89.99 && a <= 90.01) || (a >= 269.99 && a <= 270.01)) return {0, v};
  if (a <= 0.01 || (a >= 359.99 && a <= 360.01) || (a >= 179.99 && a <= 180.01)) return {v, 0};
  return Split(v, x1, y1, x2, y2);
}

// "%w.df" with halves away from zero, as the program's texts are formatted.
QString F(double v, int width, int decimals) {
  // The largest double has 309 digits before the point; with the point and 90 decimals that still
  // fits.
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.90f", std::fabs(v));  // the exact expansion
  std::string s = buf;
  const size_t point = s.find('.');
  // The kept digits without their point, so that a carry can run straight through them. For 0.0625
  // with 3 decimals this is "0062", and the next digit, 5, raises it to "0063", printed as 0.063.
  std::string keep = s.substr(0, point) + s.substr(point + 1, static_cast<size_t>(decimals));
  if (s[point + 1 + static_cast<size_t>(decimals)] >= '5') {
    // Carries leftwards over nines. With 3 decimals 9.9996 keeps "9999", which turns into "0000"
    // and gets a 1 in front: 10.000.
    int i = static_cast<int>(keep.size()) - 1;
    while (i >= 0 && keep[static_cast<size_t>(i)] == '9') keep[static_cast<size_t>(i--)] = '0';
    if (i < 0) keep.insert(keep.begin(), '1');
    else ++keep[static_cast<size_t>(i)];
  }
  std::string out = keep.substr(0, keep.size() - static_cast<size_t>(decimals));
  if (decimals > 0) out += "." + keep.substr(keep.size() - static_cast<size_t>(decimals));
  // The sign was set aside for the rounding and comes back only if a kept digit is not 0, so a
  // tiny negative value prints 0.000 without a minus. The width then only pads; a longer text is
  // not cut.
  if (std::signbit(v) && keep.find_first_not_of('0') != std::string::npos) out = "-" + out;
  while (static_cast<int>(out.size()) < width) out = " " + out;
  return QString::fromStdString(out);
}

// "%g": 15 significant digits, plain for exponents -4..14, otherwise d.dddE[-]x.
QString G(double v) {
  // Also catches negative zero, which would otherwise have no sensible exponent form.
  if (v == 0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
  // In "d.dddddddddddddde-05" the first digit is at index 0, the other 14 start at index 2 and the
  // signed exponent starts at index 17.
  std::string digits = std::string(1, buf[0]) + std::string(buf + 2, 14);
  const int e = std::atoi(buf + 17);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out;
  if (e >= -4 && e < 15) {
    // The stripped zeros before the point have to come back: 1200 is left with digits "12" and
    // exponent 3 and is padded to four digits.
    if (e >= 0) {
      while (static_cast<int>(digits.size()) < e + 1) digits += '0';
      out = digits.substr(0, static_cast<size_t>(e) + 1);
      if (digits.size() > static_cast<size_t>(e) + 1) out += "." + digits.substr(static_cast<size_t>(e) + 1);
    } else {
      // 0.0012 has exponent -3 and digits "12", so two zeros go between the point and the digits.
      out = "0." + std::string(static_cast<size_t>(-e - 1), '0') + digits;
    }
  } else {
    // The exponent is written without leading zeros or a plus: 0.00001 gives "1E-5".
    out = digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += "E" + std::to_string(e);
  }
  return QString::fromStdString((v < 0 ? "-" : "") + out);
}

// The width of a text in a style: wide units (kanji, kana, and Σ, which the Japanese rule counts
// wide) take the style's width, others half, spacing after every unit but the last.
double Width(const QString& s, const Rmoziretu2& st) {
  // With Haba 35 and Pitch 5, two kanji measure 3.5 + 0.5 + 3.5 = 7.5. The spacing is halved for a
  // narrow unit just like its width.
  double w = 0;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const char16_t u = s[i].unicode();
    bool wide;
    if (u < 0x80) wide = false;
    else if (u == 0x03A3 || (u >= 0x3040 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF)) wide = true;
    else {
      // A character the model has no rule for fails the test, so that a new label text cannot pass
      // on a guessed width.
      ADD_FAILURE() << "no width known for U+" << std::hex << static_cast<int>(u);
      wide = false;
    }
    w += wide ? st.Haba * 0.1 : st.Haba * 0.05;
    if (i + 1 < s.size()) w += wide ? st.Pitch * 0.1 : st.Pitch * 0.05;
  }
  return w;
}

QString U(const char16_t* s) { return QString::fromUtf16(s); }

// The place is where the text starts, in drawing coordinates; Compare derives the end from Width,
// as the labels run level.
struct Label {
  QString text;
  double x = 0, y = 0;
};

// Exactly one of three outcomes: labels, a message, or open. Compare looks at open first.
struct Result {
  std::vector<Label> labels;
  std::u16string message;  // empty: none
  bool open = false;       // a division by zero with no defined result: it must be refused
};

// The mean of the start points, weighted by load. With 10 at x = 0 and 30 at x = 40 the sums are W
// = 40 and Sx = 1200, so the label stands at x = 30; at scale 100 its text says X:3000. Only the
// text is scaled, not the place.
Result Centre(const std::vector<Txt>& in, double scale) {
  double W = 0, Sx = 0, Sy = 0;
  for (const Txt& t : in) {
    const double w = Load(t.s);
    if (w == 0) continue;
    W += w;
    Sx += w * t.x1;
    Sy += w * t.y1;
  }
  Result r;
  // Reached with no texts, with nothing readable as a load, and with loads that cancel, such as 5
  // and -5.
  if (W == 0) {
    r.open = true;
    return r;
  }
  r.labels.push_back({"X:" + G(Sx * scale / W) + ";Y:" + G(Sy * scale / W), Sx / W, Sy / W});
  return r;
}

// Rises in a straight line from 1.0 at 0.15 to 1.5 at 0.3 and stays level outside; 0.225 gives
// 1.25.
double Fe(double R) {
  if (R <= 0.15) return 1.0;
  if (R < 0.3) return 1 + 0.5 * (R - 0.15) / 0.15;
  return 1.5;
}

Result Eccentricity(const std::vector<Txt>& in, double scale) {
  // Turns drawing units into metres: at scale 100 a distance of 30 becomes 3 m.
  const double f = scale / 1000;
  // The origin is the smallest x and the smallest y among the texts that count, possibly from two
  // different texts. If all of them lie beyond 100000, the starting value stays as the origin.
  double x0 = 100000.0, y0 = 100000.0;
  for (const Txt& t : in)
    if (IsStiffness(t.s) || Number(Trimmed(Half(t.s))) != 0) {
      if (t.x1 < x0) x0 = t.x1;
      if (t.y1 < y0) y0 = t.y1;
    }
  // Lever arms are taken from the origin in drawing units. Sky pairs Y stiffness with x distances
  // and Skx X stiffness with y distances, since each direction's stiffness locates the centre
  // across it.
  double W = 0, Sx = 0, Sy = 0, SKx = 0, SKy = 0, Sky = 0, Skx = 0;
  struct K {
    double x, y, kx, ky;
  };
  std::vector<K> ks;
  for (const Txt& t : in) {
    const double w = Load(t.s);
    if (w != 0) {
      W += w;
      Sx += w * (t.x1 - x0);
      Sy += w * (t.y1 - y0);
    }
    if (!IsStiffness(t.s)) continue;
    const double k = Stiffness(t.s);
    if (k == 0) continue;
    const auto [kx, ky] = Along(k, t.x1, t.y1, t.x2, t.y2);
    SKx += kx;
    SKy += ky;
    Sky += ky * (t.x1 - x0);
    Skx += kx * (t.y1 - y0);
    ks.push_back({t.x1, t.y1, kx, ky});
  }
  Result r;
  // The order decides which message appears when several apply: missing load comes before missing
  // stiffness.
  if (W == 0) r.message = u"軸力ﾃﾞｰﾀｰがありません。";
  else if (SKx == 0 && SKy == 0) r.message = u"両方向の水平剛性ﾃﾞｰﾀｰがありません。";
  else if (SKy == 0 && SKx > 0) r.message = u"Ｙ方向の水平剛性ﾃﾞｰﾀｰがありません。";
  else if (SKx == 0 && SKy > 0) r.message = u"Ｘ方向の水平剛性ﾃﾞｰﾀｰがありません。";
  if (!r.message.empty()) return r;
  // What remains here is one direction at 0 with a negative sum in the other, for which no message
  // is defined. Going on would divide by 0.
  if (SKx == 0 || SKy == 0) {
    r.open = true;
    return r;
  }
  // Both centres are in metres from the origin. The labels at the centres use the unscaled
  // quotients plus the origin instead.
  const double gx = Sx / W * f, gy = Sy / W * f;
  const double lx = Sky / SKy * f, ly = Skx / SKx * f;
  double kR = 0;
  for (const K& k : ks) {
    const double dx = (k.x - x0) * f - lx, dy = (k.y - y0) * f - ly;
    // Torsional stiffness about the centre of rigidity just found, which is why the texts had to
    // be collected first and gone through a second time.
    kR += k.ky * dx * dx + k.kx * dy * dy;
  }
  // A torsional stiffness of 0 or below (or a negative sum) has no real elastic radius.
  if (!(kR > 0) || !(kR / SKx > 0) || !(kR / SKy > 0)) {
    r.open = true;
    return r;
  }
  const double rex = std::sqrt(kR / SKx), rey = std::sqrt(kR / SKy);
  // The directions cross over: the ratio for X uses the distance in y, and the one for Y the
  // distance in x.
  const double Rex = std::fabs(ly - gy) / rex, Rey = std::fabs(lx - gx) / rey;
  // The first two labels mark the centres themselves; the other eight form a block under the
  // origin, starting 15.5 below it with 5.5 from line to line. Compare goes by index, so the order
  // counts.
  r.labels = {
      {U(u"重心"), Sx / W + x0, Sy / W + y0},
      {U(u"剛心"), Sky / SKy + x0, Skx / SKx + y0},
      {U(u"剛心(m) lx=") + F(lx, 6, 3) + " ly=" + F(ly, 6, 3), x0, y0 - 15.5},
      {U(u"重心(m) Gx=") + F(gx, 6, 3) + " Gy=" + F(gy, 6, 3), x0, y0 - 21.0},
      {U(u"偏心距離(m) ex=|lx-Gx|=") + F(std::fabs(lx - gx), 4, 3) + " ey=|ly-Gy|=" + F(std::fabs(ly - gy), 4, 3), x0,
       y0 - 26.5},
      {U(u"水平剛性 ΣKx=") + F(SKx, 6, 3) + U(u" ΣKy=") + F(SKy, 6, 3), x0, y0 - 32.0},
      {U(u"ねじり剛性 kR=") + F(kR, 6, 3), x0, y0 - 37.5},
      {U(u"弾力半径 rex=") + F(rex, 6, 3) + " rey=" + F(rey, 6, 3), x0, y0 - 43.0},
      {U(u"偏心率 Rex=") + F(Rex, 6, 3) + " Rey=" + F(Rey, 6, 3), x0, y0 - 48.5},
      {U(u"X方向 Fe=") + F(Fe(Rex), 4, 3) + U(u"  Y方向 Fe=") + F(Fe(Rey), 4, 3), x0, y0 - 54.0},
  };
  return r;
}

}  // namespace model

// ---- Running the engine and comparing --------------------------------------------------------------

std::array<Rmoziretu2, 61> Styles() {
  // Haba differs in every style and Pitch runs through 0 to 6, so that measuring with the wrong
  // style shows up in a label's end point.
  std::array<Rmoziretu2, 61> s{};
  for (size_t i = 0; i < s.size(); ++i) {
    s[i].Haba = static_cast<uint16_t>(20 + 3 * i);
    s[i].takasa = static_cast<uint16_t>(30 + i);
    s[i].Pitch = static_cast<int16_t>(i % 7);
  }
  return s;
}

// Relative for large values; the 1.0 keeps an absolute tolerance of 1e-9 for coordinates near 0.
bool Near(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)}); }

std::string Describe(const std::vector<Txt>& in, double scale, int style) {
  std::string s = "scale " + std::to_string(scale) + " style " + std::to_string(style) + ":";
  char buf[200];
  for (const Txt& t : in) {
    // 17 significant digits are enough to restore the exact doubles, so a reported input can be
    // run again as it was.
    std::snprintf(buf, sizeof buf, " [%s] (%.17g,%.17g)->(%.17g,%.17g)", t.s.toStdString().c_str(), t.x1, t.y1, t.x2,
                  t.y2);
    s += buf;
  }
  return s;
}

// Runs kind 6 or 16 on the texts (with a line among them that the kinds must not take) and compares
// with the model; false, after a failure naming the input, on the first difference.
bool Compare(const std::vector<Txt>& in, uint8_t kind, double scale, uint8_t style) {
  ScopedScriptedDialogs dialogs;
  const std::array<Rmoziretu2, 61> styles = Styles();
  TKaberyouobj e(3, 9, styles, style, scale, kind, AggregationSettings{});
  // A filler takes index 0, so the texts begin at 1 and an engine that ignored the index would
  // pick up the wrong string.
  QStringList strings{"unused"};
  e.input(test::LineElement(0, 0, 10, 10));
  for (const Txt& t : in) {
    Rdata d;
    d.ztyp = DrMozi;
    d.mx1 = t.x1, d.my1 = t.y1, d.mx2 = t.x2, d.my2 = t.y2;
    d.kakudo = std::atan2(t.y2 - t.y1, t.x2 - t.x1) * 180 / std::numbers::pi;
    d.no = 7;
    // Taken before the text is appended, so it is the index the text is about to get.
    d.s = static_cast<int32_t>(strings.size());
    strings << t.s;
    e.input(d);
  }
  // The strings are handed over only now; the elements fed in before carry just their indices.
  e.HyouSakuZu(3, 9, strings);
  // The engine returns what it met and shows nothing itself.
  QStringList said;
  for (const CalcNotice& n : e.Notices) said << n.text;
  const model::Result want = kind == kAggLoadCentre ? model::Centre(in, scale) : model::Eccentricity(in, scale);
  const std::string where = "kind " + std::to_string(kind) + " " + Describe(in, scale, style);
  auto fail = [&](const std::string& what) {
    ADD_FAILURE() << what << "\n  " << where;
    return false;
  };
  // The line element fed in first must not be counted, so the count equals the number of texts
  // alone.
  if (e.kazu != static_cast<int32_t>(in.size())) return fail("kazu " + std::to_string(e.kazu));
  if (!e.HyouData.empty() || !e.HyouStrData.isEmpty()) return fail("a table was built");
  if (!dialogs->shown.isEmpty()) return fail("shown " + dialogs->shown.join("|").toStdString());
  if (want.open) {  // left to the program: a refusal with a message, nothing written
    // The wording of a refusal is left free; it must be exactly one notice, with no labels.
    if (!e.Data.empty() || said.size() != 1) return fail("no refusal: " + said.join("|").toStdString());
    return true;
  }
  const QStringList wantShown =
      want.message.empty() ? QStringList{} : QStringList{QString::fromStdU16String(want.message)};
  if (said != wantShown) return fail("messages " + said.join("|").toStdString());
  if (e.Data.size() != want.labels.size()) return fail("entries " + std::to_string(e.Data.size()));
  for (size_t i = 0; i < want.labels.size(); ++i) {
    const RKabeRyouData& d = e.Data[i];
    const model::Label& w = want.labels[i];
    const std::string at = " of entry " + std::to_string(i);
    // Texts must match to the character, so the formatting is tested too, while places only have
    // to be near.
    if (d.Lstr.str != w.text) return fail("text [" + d.Lstr.str.toStdString() + "] want [" + w.text.toStdString() + "]" + at);
    const double width = model::Width(w.text, styles[style]);
    if (!Near(d.Lstr.mx1, w.x) || !Near(d.Lstr.my1, w.y) || !Near(d.Lstr.mx2, w.x + width) || !Near(d.Lstr.my2, w.y))
      return fail("place" + at);
    if (d.Lstr.kakudo != 0 || d.Lstr.No != style || d.Sen_No != 1) return fail("angle, style or pen" + at);
    const Rmoziko& b = d.bairituStr;
    // The second label must be empty yet carry exactly the same coordinates as the first, hence no
    // tolerance.
    if (!b.str.isEmpty() || b.mx1 != d.Lstr.mx1 || b.my1 != d.Lstr.my1 || b.mx2 != d.Lstr.mx2 || b.my2 != d.Lstr.my2)
      return fail("second label" + at);
  }
  return true;
}

// ---- Random texts ----------------------------------------------------------------------------------

struct Gen : test::SeededRandom {
  using SeededRandom::SeededRandom;

  // The reverse of Half for visible ASCII; blanks are left as they are.
  QString Wide(const QString& s) {
    QString o = s;
    for (QChar& c : o)
      if (c.unicode() > 0x20 && c.unicode() < 0x7F) c = QChar(static_cast<char16_t>(c.unicode() + 0xFEE0));
    return o;
  }
  // A number as people type it: whole or with decimals, with thousands separators, full width, blanks.
  QString NumberText(bool negativeAllowed) {
    double v = Chance(0.5) ? Int(1, 9999) : Int(1, 99999) / std::pow(10.0, Int(1, 3));
    if (negativeAllowed && Chance(0.05)) v = -v;
    char buf[64];
    // The number of decimals is drawn apart from the value, so a small one may be printed as "0.0"
    // and then counts as no load.
    std::snprintf(buf, sizeof buf, "%.*f", v == std::floor(v) ? 0 : Int(1, 3), v);
    std::string s = buf;
    const bool commas = Chance(0.25);
    if (commas) {
      const size_t point = s.find('.') == std::string::npos ? s.size() : s.find('.');
      const size_t first = s[0] == '-' ? 1 : 0;
      // Works from the point to the left, so that each insertion leaves the positions still to
      // come unchanged: "-1234.5" becomes "-1,234.5". The bound counts digits after the sign, so
      // "-123" gets no comma.
      for (size_t i = point; i > first + 3; i -= 3) s.insert(i - 3, ",");
    }
    // On a negative number this gives "+-5", which the model reads as 0.
    if (Chance(0.05)) s = "+" + s;
    QString q = QString::fromStdString(s);
    if (Chance(0.3)) q = Wide(q);
    if (Chance(0.15)) q = (Chance(0.5) ? QString(QChar(0x3000)) : QString(" ")) + q + " ";
    return q;
  }
  QString Junk() {
    static const char16_t* const junk[] = {u"abc", u"12a", u"", u"柱", u"1.2.3", u"--5", u".", u"1e", u"X1",
                                           u"0", u"０", u"0.000", u"YK10", u"K", u"1e2", u"-0"};
    // The range has to follow the length of the list. Not all entries are worthless: "1e2" is a
    // load of 100, and "K" and "YK10" can move the origin.
    return QString::fromUtf16(junk[Int(0, 15)]);
  }
  QString StiffnessText() {
    QString n = NumberText(true);  // now and then negative: a sum at or below 0 is refused
    n.remove(u',').remove(u'，');  // numbers after K are written without separators here
    QString k = Chance(0.7) ? "K" : "k";
    if (Chance(0.2)) k = Wide(k);
    // A U+3000 in front of the number survives this trimming and ends up after the K; Half and the
    // trimming in Number remove it on reading.
    return Chance(0.85) ? k + Trimmed(n) : Trimmed(n) + k;
  }
  static QString Trimmed(const QString& s) { return model::Trimmed(s); }
  Txt At(const QString& s, bool directed) {
    Txt t;
    t.s = s;
    // Rounded to hundredths, like coordinates a user would enter.
    t.x1 = std::nearbyint(Uni(0, 3000) * 100) / 100;
    t.y1 = std::nearbyint(Uni(0, 3000) * 100) / 100;
    // Along X and Y, just inside and just outside their 0.01 degree, and inclined.
    static const double angles[] = {0,  90, 180, 270,    45,      135,  225,     315,
                                    30, 60, 150, 89.995, 270.008, 0.02, 179.995, 359.995};
    // Loads do not depend on direction and are laid along X. Stiffness texts mostly get an angle
    // from the table, because random angles would hardly ever hit the narrow bands in Along.
    const double a = directed ? (Chance(0.8) ? angles[Int(0, 15)] : Uni(0, 360)) : 0;
    const double len = Uni(5, 40);
    t.x2 = t.x1 + len * std::cos(a * std::numbers::pi / 180);
    t.y2 = t.y1 + len * std::sin(a * std::numbers::pi / 180);
    return t;
  }
  double Scale() {
    static const double s[] = {1, 20, 50, 100, 200, 0.5, 30};
    return Chance(0.8) ? s[Int(0, 6)] : Uni(0.1, 500);
  }
};

TEST(LoadCentreSecondReading, RandomLoadTextsGiveTheModelsCentre) {
  Gen g(0x10AD);
  for (int n = 0; n < 1500; ++n) {
    std::vector<Txt> in;
    const int count = g.Int(0, 12);
    for (int i = 0; i < count; ++i) in.push_back(g.At(g.Chance(0.85) ? g.NumberText(true) : g.Junk(), false));
    // Compare has already reported the input, so the test stops at the first difference instead of
    // repeating it.
    if (!Compare(in, kAggLoadCentre, g.Scale(), static_cast<uint8_t>(g.Int(1, 60)))) return;
  }
}

TEST(LoadCentreSecondReading, RandomStoreysGiveTheModelsReport) {
  Gen g(0xECC);
  for (int n = 0; n < 1500; ++n) {
    std::vector<Txt> in;
    const int loads = g.Int(0, 8), stiffs = g.Int(0, 10), junk = g.Int(0, 2);
    for (int i = 0; i < loads; ++i) in.push_back(g.At(g.NumberText(false), false));
    for (int i = 0; i < stiffs; ++i) in.push_back(g.At(g.StiffnessText(), true));
    for (int i = 0; i < junk; ++i) in.push_back(g.At(g.Junk(), true));
    // Mixes loads, stiffnesses and junk, so that the result cannot depend on one kind coming
    // first. Drawing from the same generator keeps the run tied to its seed.
    std::shuffle(in.begin(), in.end(), g.rng);
    if (!Compare(in, kAggEccentricity, g.Scale(), static_cast<uint8_t>(g.Int(1, 60)))) return;
  }
}

TEST(LoadCentreSecondReading, CornerCasesAgreeWithTheModel) {
  // The baseline is 10 long; the angle matters only for stiffness texts, whose value is split by
  // direction.
  auto T = [](const char16_t* s, double x, double y, double angle = 0) {
    Txt t;
    t.s = QString::fromUtf16(s);
    t.x1 = x, t.y1 = y;
    t.x2 = x + 10 * std::cos(angle * std::numbers::pi / 180);
    t.y2 = y + 10 * std::sin(angle * std::numbers::pi / 180);
    return t;
  };
  struct Case {
    const char* name;
    uint8_t kind;
    std::vector<Txt> in;
    double scale = 100;
  };
  // The checks after the loop pick entries 0, 6 and the last one by position, so new cases belong
  // between the sixth-index entry and the end.
  const std::vector<Case> cases = {
      {"centre between two loads", kAggLoadCentre, {T(u"10", 0, 5), T(u"30", 40, 5)}},
      {"no load at all", kAggLoadCentre, {T(u"abc", 0, 5), T(u"0", 40, 5)}},
      {"loads cancelling", kAggLoadCentre, {T(u"5", 0, 5), T(u"-5", 40, 5)}},
      {"full width with separators", kAggLoadCentre, {T(u"１，０００", 0, 0), T(u"1,000", 30, 60)}},
      {"tiny centre in exponent form", kAggLoadCentre, {T(u"1", 0.00001, 0), T(u"1", 0, 0)}},
      {"storey", kAggEccentricity,
       {T(u"100", 0, 0), T(u"50", 200, 100), T(u"K12.5", 0, 50), T(u"K8", 200, 0, 90), T(u"K3", 100, 100),
        T(u"k4", 20, 150, 270), T(u"Ｋ６", 150, 30, 45)}},
      {"only stiffness", kAggEccentricity, {T(u"K12.5", 0, 0), T(u"K3", 50, 50, 90)}},
      {"no stiffness", kAggEccentricity, {T(u"12", 0, 0), T(u"YK10", 50, 50)}},
      {"only X stiffness", kAggEccentricity, {T(u"12", 0, 0), T(u"K10", 50, 50)}},
      {"only Y stiffness", kAggEccentricity, {T(u"12", 0, 0), T(u"K10", 50, 50, 90.005)}},
      {"stiffness upright only", kAggEccentricity, {T(u"12", 0, 0), T(u"K10", 50, 50, 90), T(u"K10", 80, 50, 270)}},
      {"one wall each way: no torsional stiffness", kAggEccentricity, {T(u"12", 0, 0), T(u"K10", 50, 50), T(u"K10", 80, 50, 90.005)}},
      {"negative Y sum, no X", kAggEccentricity, {T(u"12", 0, 0), T(u"K-10", 50, 50, 90.005)}},
      {"a load with separators takes no part in the origin", kAggEccentricity,
       {T(u"1,000", 0, 0), T(u"100", 50, 40), T(u"K5", 60, 60), T(u"K5", 90, 80), T(u"K7", 70, 70, 90.005),
        T(u"K7", 110, 45, 90.005)}},
      {"all beyond the starting origin", kAggEccentricity,
       {T(u"100", 100100, 100200), T(u"K5", 100060, 100060), T(u"K5", 100090, 100080), T(u"K7", 100070, 100070, 90.005),
        T(u"K7", 100110, 100045, 90.005)}},
      // Exact halves (lx = 0.0625 m) and a centre a hair left of the origin (Gx rounds to zero).
      {"halves and a negative zero", kAggEccentricity,
       {T(u"100", 0, 0), T(u"1,000", -0.002, 0), T(u"K2", 0, 3, 90), T(u"K2", 1, 3, 90), T(u"K3", 2, 0), T(u"K3", 2, 2)},
       125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The result is not needed: every case is run even after a failure, and the trace names the
    // one that failed.
    Compare(c.in, c.kind, c.scale, 5);
  }
  // The expected outcomes themselves.
  EXPECT_EQ(model::Centre(cases[0].in, 1).labels[0].x, 30);
  EXPECT_EQ(model::Eccentricity(cases[6].in, 1).message, u"軸力ﾃﾞｰﾀｰがありません。");
  const auto flat = model::Split(12.5, 0, 0, 10, 0), slant = model::Split(12.5, 0, 0, 10, 10);
  EXPECT_EQ(flat.first, 12.5);
  EXPECT_EQ(flat.second, 0);
  EXPECT_NEAR(slant.first, 6.25, 1e-12);
  EXPECT_NEAR(slant.second, 6.25, 1e-12);
  // These two lines pin down the difference between a load's value and the stricter reading that
  // decides the origin.
  EXPECT_EQ(model::Load("1,000"), 1000);
  EXPECT_EQ(model::Number("1,000"), 0);
  for (const auto& [R, fe] : std::vector<std::pair<double, double>>{{0.15, 1.0}, {0.225, 1.25}, {0.3, 1.5}, {0.8, 1.5}}) {
    EXPECT_DOUBLE_EQ(model::Fe(R), fe);
    // The same table is put to the engine's own function, so both are held to the written values
    // and not just to each other.
    EXPECT_DOUBLE_EQ(TKaberyouobj::EccentricityFactor(R), fe);
  }
  // The two upright K2 at x = 0 and 1 give Sky / SKy = 2 / 4 = 0.5, times 125 / 1000 = 0.0625 m,
  // an exact half in the fourth decimal. The load at x = -0.002 pulls Gx slightly below 0.
  const model::Result halves = model::Eccentricity(cases.back().in, cases.back().scale);
  // Stops here if the report was not produced, as the next lines index into it.
  ASSERT_EQ(halves.labels.size(), 10u);
  EXPECT_EQ(halves.labels[2].text, QString::fromUtf16(u"剛心(m) lx= 0.063 ly= 0.125"));
  EXPECT_EQ(halves.labels[3].text, QString::fromUtf16(u"重心(m) Gx= 0.000 Gy= 0.000"));
  EXPECT_EQ(model::F(0.0625, 6, 3), " 0.063");  // halves away from zero
  EXPECT_EQ(model::G(0.00001), "1E-5");
  EXPECT_EQ(model::G(1234.5), "1234.5");
}

// The split along a text's direction against the engine's own on random directions.
TEST(LoadCentreSecondReading, SplitAgreesWithTheModel) {
  Gen g(0x5B1);
  for (int n = 0; n < 20000; ++n) {
    const double v = g.Uni(-100, 100), x1 = g.Uni(-50, 50), y1 = g.Uni(-50, 50);
    // Every fourth direction is a multiple of 45 degrees, which includes the quarter boundaries
    // where the folding of the angle changes branch.
    const double a = n % 4 == 0 ? 45.0 * g.Int(0, 7) : g.Uni(0, 360);
    const double x2 = x1 + 10 * std::cos(a * std::numbers::pi / 180), y2 = y1 + 10 * std::sin(a * std::numbers::pi / 180);
    const auto got = TKaberyouobj::ObliqueSplit(v, x1, y1, x2, y2);
    const auto want = model::Split(v, x1, y1, x2, y2);
    // The tolerance grows with the value being split but does not fall below 1e-9 for values under
    // 1.
    ASSERT_TRUE(std::fabs(got.first - want.first) <= 1e-9 * std::max(1.0, std::fabs(v)) &&
                std::fabs(got.second - want.second) <= 1e-9 * std::max(1.0, std::fabs(v)))
        << v << " " << a << " " << got.first << " " << want.first;
  }
}

}  // namespace
}  // namespace kelvo
