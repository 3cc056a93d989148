// The JWC reader and writer checked against an independent model (jwc_model.h) on seeded random
// files and drawings: the drawing read, the verdict on broken files, the records written and what
// the save says it left out.
#include "files/jwc_bytes_fixture.h"
#include "files/jwc_convert.h"
#include "files/jwc_model.h"

#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

namespace kelvo::jwc_model {
namespace {

using test::JwcBytes;

// Everything random here comes from one seeded mt19937, so a failure can be replayed from the seed
// in its label. Each call advances the shared generator: adding, removing or reordering a draw
// changes everything that seed produces afterwards. The standard library's distributions are not
// specified bit for bit, so the same seed can give another file with another library.
class Random {
 public:
  explicit Random(uint32_t seed) : g_(seed) {}
  // Gives 0 to n - 1, so n must be at least 1; with 0 the distribution's range would be reversed,
  // which is undefined.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(g_); }
  // True about once in oneIn calls. Nested calls multiply: Chance(2) ? 1.0 : Chance(6) ? a : b
  // picks a about once in twelve.
  bool Chance(int oneIn) { return Pick(oneIn) == 0; }
  double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(g_); }
  uint32_t Bits() { return static_cast<uint32_t>(g_()); }
  uint8_t Byte() { return static_cast<uint8_t>(Bits()); }
  // Coordinates: ordinary, far out, -0, tiny and subnormal, whole.
  float Coord() {
    // Half the draws (5 to 9) are ordinary coordinates, the rest are edge values. The far values
    // stop at 3e38, below the float32 limit of about 3.4e38, so that they stay finite and the file
    // stays readable; non-finite values come only from Broken. The tiny ones lie below the
    // smallest normal float32 and are therefore subnormal.
    switch (Pick(10)) {
      case 0: return (Chance(2) ? 1 : -1) * static_cast<float>(Uniform(1e30, 3e38));
      case 1: return -0.0f;
      case 2: return (Chance(2) ? 1 : -1) * static_cast<float>(Uniform(1e-44, 1e-38));
      case 3: return static_cast<float>(Pick(2000) - 1000);
      case 4: return 0.0f;
      default: return static_cast<float>(Uniform(-3000, 3000));
    }
  }
  int32_t Angle() {
    // Angles are degrees in steps of 1/65536, so 90 degrees is 5898240. Cases 2 and 4 go beyond
    // what one turn of 360 can bring back into range, for example 800 degrees, which becomes 440.
    switch (Pick(8)) {
      case 0: return 360 * 65536;
      case 1: return -65536;
      case 2: return Chance(2) ? INT32_MAX : INT32_MIN;
      case 3: return 0;
      case 4: return static_cast<int32_t>(Uniform(-800, 800) * 65536);
      default: return static_cast<int32_t>(Uniform(0, 360) * 65536);
    }
  }
  // CP932 text: ASCII, half-width kana, double-byte characters (some with a '\' trail byte), and
  // now and then a lead byte left alone at the end.
  QByteArray Cp932(int maxBytes) {
    // The result has exactly n bytes: a double-byte character is begun only when two bytes still
    // fit, otherwise a digit fills the place. The lowest byte produced is 0x30, so neither a comma
    // nor a NUL can occur and the text can stand inside a picture reference or the pool without
    // splitting it.
    QByteArray b;
    const int n = Pick(maxBytes + 1);
    while (b.size() < n) {
      switch (Pick(4)) {
        case 0: b += static_cast<char>('A' + Pick(26)); break;
        case 1: b += static_cast<char>(0xA1 + Pick(63)); break;
        default:
          if (b.size() + 2 > n) {
            b += static_cast<char>('0' + Pick(10));
          } else {
            b += static_cast<char>(0x88 + Pick(0x98 - 0x88));
            b += Chance(5) ? '\x5C' : static_cast<char>(0x40 + Pick(0x3F));
          }
      }
    }
    // Overwrites the last byte, so the length stays the same. After a single-byte character 0x93
    // is a lead byte with nothing behind it; if it replaces a trail byte, the pair is still a
    // double-byte character.
    if (n > 0 && Chance(12)) b[b.size() - 1] = static_cast<char>(0x93);
    return b;
  }

 private:
  std::mt19937 g_;
};

// ---- Random files ------------------------------------------------------------------------------

QByteArray Num(int64_t v) { return QByteArray::number(static_cast<qlonglong>(v)); }
// Gives the fixed-decimal text used in header fields and picture sizes; it rounds, so 9.1234 with
// 3 decimals becomes 9.123. The buffer would cut a text longer than 63 characters, far more than
// the values passed here need.
QByteArray Fix(double v, int decimals) {
  char s[64];
  std::snprintf(s, sizeof s, "%.*f", decimals, v);
  return s;
}

// What a random file is made of; the header's counts and pool size can lie.
struct Planned : Records {
  // Goes into byte 22 of the first block. The bytes in fixed must be built for the same form,
  // since 'f' stores the sixteen group scales in 64 bytes and 'i' in 32; a mismatch would shift
  // every record after them.
  char scaleForm = 'f';
  QByteArray comment;
  std::vector<QByteArray> b2, b3, b4;  // field texts
  QByteArray fixed;  // temporary points to write layers
  // Bytes behind the last string's NUL that still count as part of the pool, see PoolBytes.
  QByteArray poolTail;
  QByteArray trailing;
};

// Puts commas only between fields, so an empty field survives as nothing between two commas and
// the field numbers stay right.
QByteArray Joined(const std::vector<QByteArray>& fields) {
  QByteArray t;
  for (size_t i = 0; i < fields.size(); ++i) t += (i ? "," : "") + fields[i];
  return t;
}

// Lays the parts out in file order: header blocks, fixed part, lines, arcs, texts, pool, points,
// names. Nothing is recomputed here: counts and pool addresses are written as the field texts in
// b2 and b4 stand, which is how Broken can make them disagree with the records.
QByteArray Bytes(const Planned& s) {
  JwcBytes b;
  // The signature part is 40 bytes, with the scale form letter at index 22, and the comment starts
  // right behind it. The longest planned comment, 150 bytes plus its NUL, ends at byte 191, so the
  // padding to 200 has room.
  QByteArray b1("jw_cad(c)data.......a.f.m...............");
  b1[22] = s.scaleForm;
  b1 += s.comment + '\0';
  b1 += QByteArray(200 - b1.size(), ' ');
  b.raw(b1.left(200));
  b.block(Joined(s.b2)).block(Joined(s.b3)).block(Joined(s.b4));
  b.raw(s.fixed);
  for (const Line& l : s.lines) b.sen(l.x1, l.y1, l.x2, l.y2, l.typ, l.col, l.gl, l.f1, l.f2);
  for (const Arc& a : s.arcs) b.enko(a.x, a.y, a.r, a.henpei, a.start, a.end, a.tilt, a.typ, a.col, a.gl, a.f1, a.f2, a.f3);
  for (const Text& t : s.texts) b.mozi(t.x1, t.y1, t.x2, t.y2, t.offset, t.kind, t.gl, t.yt, t.f1);
  for (const QByteArray& p : s.strings) b.raw(p + '\0');
  b.raw(s.poolTail);
  for (const Point& p : s.points) b.ten(p.x, p.y, p.gl, p.col, p.f1, p.f2);
  for (const QByteArray& n : s.layerNames) b.name(n, 8);
  for (const QByteArray& n : s.groupNames) b.name(n, 16);
  b.raw(s.trailing);
  return b.bytes();
}

// Each string takes its bytes plus one NUL, and the tail takes its bytes alone: "abc", an empty
// string and the tail "xy" make 4 + 1 + 2 = 7.
int64_t PoolBytes(const Planned& s) {
  int64_t n = s.poolTail.size();
  for (const QByteArray& p : s.strings) n += p.size() + 1;
  return n;
}

// Needs b4 to hold its first two fields already. A negative end, which Broken can ask for when the
// pool is small, wraps in the cast to an address near the top of the 32-bit range.
void SetPool(Planned& s, int64_t first, int64_t end) {
  s.b4[0] = test::PoolAddress(static_cast<uint32_t>(first));
  s.b4[1] = " " + test::PoolAddress(static_cast<uint32_t>(end));
}

// The picture file the random files refer to, put beside them.
constexpr char kPicture[] = "pic.bmp";

// Builds a plan whose counts and pool size are true, because the test demands that the model
// accepts it before anything is broken. The oddities put in here are ones a reader has to cope
// with: unknown types, pens out of range, missing or extra header fields, stray bytes.
Planned RandomPlan(Random& g) {
  Planned s;
  s.scaleForm = g.Chance(4) ? 'i' : 'f';
  s.comment = g.Chance(8) ? g.Cp932(150) : g.Cp932(63);
  const int maxRecords = g.Chance(10) ? 60 : 6;
  for (int i = g.Pick(maxRecords + 1); i > 0; --i) {
    Line l{g.Coord(), g.Coord(), g.Coord(), g.Coord(), 0, 0, g.Byte(), g.Byte(), 0};
    // One in six types is any byte; the others run from 0 to 20, which covers the plain types 1 to
    // 9, the remapped 11 to 19, and the 0, 10 and 20 that fall back to type 1 in Make.
    l.typ = static_cast<uint8_t>(g.Chance(6) ? g.Byte() : g.Pick(21));
    // The range 0 to 11 reaches one step past each end of the valid pens 1 to 10, so both limits
    // are tried and some lines are dropped.
    l.col = static_cast<uint8_t>(g.Chance(6) ? g.Byte() : g.Pick(12));
    const uint16_t words[] = {0, 0x40, 0x80, 0xC0, 0x1000, 0x9000};
    l.f2 = g.Chance(3) ? static_cast<uint16_t>(g.Bits()) : words[g.Pick(6)];
    s.lines.push_back(l);
  }
  for (int i = g.Pick(maxRecords + 1); i > 0; --i) {
    Arc a{g.Coord(), g.Coord(), g.Chance(6) ? g.Coord() : static_cast<float>(g.Uniform(0, 500)), 0, g.Angle(), g.Angle(),
          g.Angle(), 0, 0, g.Byte(), g.Byte(), g.Byte(), g.Byte()};
    const uint16_t flat[] = {10000, 10000, 0, 65535, static_cast<uint16_t>(g.Bits())};
    // 10000 stands for a ratio of 1 and has two of the five places, so about 40 percent of the
    // arcs are plain circles; 0 and 65535 are the ends of the field.
    a.henpei = flat[g.Pick(5)];
    a.typ = static_cast<uint8_t>(g.Chance(6) ? g.Byte() : g.Pick(12));
    a.col = static_cast<uint8_t>(g.Chance(6) ? g.Byte() : g.Pick(12));
    s.arcs.push_back(a);
  }
  for (int i = g.Pick(maxRecords + 1); i > 0; --i) {
    // The pool offset is random bits. Make pairs text i with string i and does not look at the
    // offset, so a reader that followed it would get other strings and fail the comparison.
    Text t{g.Coord(), g.Coord(), g.Coord(), g.Coord(), g.Bits(), 0, g.Byte(), 0, g.Byte()};
    // Half the texts end within 50 units of their start, which gives ordinary angles. Where the
    // start is huge, such as 1e38, the addition is lost in float32 rounding and the text has no
    // length; Deg then gives 0.
    if (g.Chance(2)) t.x2 = t.x1 + static_cast<float>(g.Uniform(-50, 50)), t.y2 = t.y1 + static_cast<float>(g.Uniform(-50, 50));
    t.kind = static_cast<uint8_t>(g.Chance(6) ? g.Byte() : g.Pick(13));
    t.yt = g.Chance(3) ? 32 : g.Chance(4) ? g.Byte() : 0;
    s.texts.push_back(t);
    QByteArray str = g.Cp932(g.Chance(10) ? 300 : 20);
    // A well-formed reference to a picture that is not there, so the text has to stay a text with
    // the reference as its string.
    if (g.Chance(15)) str = "^@BM/no/such/folder/" + g.Cp932(6) + ".bmp," + Fix(g.Uniform(0, 500), 2) + "," + Fix(g.Uniform(0, 500), 2);
    if (g.Chance(300)) {  // loading the picture is slow: a few are enough
      // The folder in the reference differs from the one holding the picture; only the file name
      // matches. Both separators are tried, since the name has to be cut at the last slash or
      // backslash.
      str = QByteArray(g.Chance(2) ? "^@BMC:\\elsewhere\\" : "^@BM/elsewhere/") + kPicture + "," + Fix(g.Uniform(0, 500), 2) +
            "," + Fix(g.Uniform(0, 500), 2);
      t.x1 = static_cast<float>(g.Uniform(-900, 900)), t.y1 = static_cast<float>(g.Uniform(-900, 900));
      // The record was already pushed above with arbitrary coordinates. It is replaced so that the
      // picture's frame is worked out from ordinary ones.
      s.texts.back() = t;
    }
    s.strings.push_back(str);
  }
  for (int i = g.Pick(maxRecords + 1); i > 0; --i)
    s.points.push_back(Point{g.Coord(), g.Coord(), g.Byte(), static_cast<uint8_t>(g.Chance(6) ? g.Byte() : g.Pick(12)),
                             g.Byte(), g.Byte()});
  if (g.Chance(10)) s.poolTail = QByteArray("xy");

  // Header block 2.
  const int papers[] = {0, 1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14, 5, 6, 7, 15, 255, 256 + 3};
  // The counts come from the vectors filled above, so this must stay behind them. Some values do
  // not fit their field's type, such as 259 for the paper in field 11 or 256 to 511 for the write
  // layer in field 10. Fields 29 to 31 may hold "x" or "7x" and still belong to a readable file,
  // because these three have defaults.
  s.b2 = {Num(s.lines.size()), Num(s.arcs.size()), Num(s.texts.size()), Num(s.points.size()), "0", "3",
          Num(g.Pick(300)), Num(g.Pick(12)), Num(g.Pick(12)), Fix(g.Uniform(1, 500), 0),
          Num(g.Chance(10) ? 256 + g.Pick(256) : g.Chance(10) ? -1 : g.Pick(256)), Num(papers[g.Pick(18)]), "1", "1",
          "12.614", "12.614", "5.000", "5.000",
          Num(g.Chance(5) ? (g.Chance(2) ? INT32_MAX : INT32_MIN) : g.Pick(100000)), "0", "2", "3", "4", "5", "6",
          Fix(g.Uniform(0, 50), g.Pick(5)), Fix(g.Uniform(0, 50), g.Pick(5)), Fix(g.Uniform(-500, 500), 3),
          Fix(g.Uniform(-500, 500), 3), g.Chance(8) ? QByteArray("x") : QByteArray("0.000"),
          g.Chance(6) ? QByteArray("0") : g.Chance(8) ? QByteArray("x") : g.Chance(8) ? Num(g.Pick(70000)) : QByteArray("518"),
          g.Chance(6) ? QByteArray("7x") : QByteArray("0")};
  // Keeps 20 to 31 of the 32 fields, so the window width in field 30 is lost unless 31 remain. The
  // first 20 must stay, as Broken writes to indexes up to 19.
  if (g.Chance(10)) s.b2.resize(20 + g.Pick(12));
  // On a full block these land behind field 31 and have to be ignored. On a block shortened just
  // above they become real fields: 20 + 3 leaves 23.
  if (g.Chance(10)) s.b2.insert(s.b2.end(), {"1", "2", "3"});
  // Header block 3.
  for (int i = 0; i < 28; ++i) {
    // The text follows the field's kind but sometimes exceeds it: byte fields reach 299 and 16-bit
    // fields 69999. Field 7 gets 0 to 5 because values above 1 are read as 1.
    const K k = B3Kind(i);
    if (i == 27) s.b3.push_back("1");
    else if (i == 7) s.b3.push_back(Num(g.Pick(6)));
    else if (k == K::U8) s.b3.push_back(Num(g.Pick(g.Chance(6) ? 300 : 10)));
    else if (k == K::U16) s.b3.push_back(Num(g.Pick(70000)));
    else s.b3.push_back(Fix(g.Uniform(-99, 99), i <= 3 ? 1 : (i >= 10 && i <= 19) ? 0 : 3));
  }
  // Header block 4.
  s.b4 = {"", ""};
  for (int i = 2; i < 22; ++i) s.b4.push_back(Fix(g.Uniform(-99, 99), 3));
  // Has to come after the strings and the pool tail are settled, since the end address is computed
  // from both.
  SetPool(s, 0, PoolBytes(s));

  QByteArray fixed;
  JwcBytes f;
  // From here the order is the file's: temporary points x, y and layers, text pens, widths,
  // heights, spacings, scales, flags, write layers. None of it is tagged, so a value of the wrong
  // size or place would shift all that follows.
  for (int i = 0; i < 101 * 2; ++i) f.f32(g.Chance(4) ? static_cast<float>(g.Uniform(-9, 9)) : 0.0f);
  for (int i = 0; i < 101; ++i) f.u8(g.Byte());
  for (int i = 0; i < 11; ++i) f.u16(static_cast<uint16_t>(g.Pick(11)));
  // The odd values run from 65000 to 65535 and so include the limit itself: 65000 is kept as a
  // width, 65001 is replaced by 30.
  for (int i = 0; i < 11; ++i) f.u16(g.Chance(6) ? static_cast<uint16_t>(65000 + g.Pick(536)) : static_cast<uint16_t>(g.Pick(100)));
  for (int i = 0; i < 11; ++i) f.u16(g.Chance(6) ? static_cast<uint16_t>(65000 + g.Pick(536)) : static_cast<uint16_t>(g.Pick(100)));
  for (int i = 0; i < 11; ++i) f.i16(g.Chance(6) ? static_cast<int16_t>(g.Bits()) : static_cast<int16_t>(g.Pick(20) - 5));
  for (int i = 0; i < 16; ++i) {
    if (s.scaleForm == 'f') f.f32(g.Chance(8) ? static_cast<float>(g.Uniform(0, 1)) : static_cast<float>(g.Pick(1000) + 1));
    else f.u16(static_cast<uint16_t>(g.Bits()));
  }
  // 1 is made the commonest flag so that most layers are shown and editable. The 2 is neither on
  // nor off: in a group's flags it leaves the state as it was, in a layer's flags it makes the
  // layer editable.
  const uint8_t flags[] = {0, 1, 1, 1, 2};
  for (int i = 0; i < 16 + 256 + 16 + 256; ++i) f.u8(flags[g.Pick(5)]);
  for (int i = 0; i < 16; ++i) f.u8(g.Byte());
  s.fixed = f.bytes();

  // A name may fill its field of 8 or 16 bytes completely, and then no terminator follows it.
  for (QByteArray& n : s.layerNames) n = g.Chance(3) ? g.Cp932(8) : QByteArray();
  for (QByteArray& n : s.groupNames) n = g.Chance(3) ? g.Cp932(16) : QByteArray();
  if (g.Chance(20)) s.trailing = QByteArray(1 + g.Pick(30), '\x7F');
  return s;
}

// Ways a file is broken. The model's verdict on the result is what the reader must say.
QByteArray Broken(Planned s, Random& g, Reached& r, std::string& how) {
  // Takes the plan by value, so the caller's copy stays whole. The result need not be unreadable:
  // a count that is too low, or a cut that only removes trailing bytes, can leave a valid file,
  // and then the drawing made from it is compared as usual.
  const std::map<std::string, int> counts = r.n;
  auto bytes = [&]() {
    // Finds the label by looking for the one "broken: " count that has grown since the call began.
    // Each case therefore has to register its hit before it calls bytes().
    for (const auto& [k, n] : r.n)
      if (k.starts_with("broken: ") && (!counts.contains(k) || counts.at(k) != n)) how = k;
    return Bytes(s);
  };
  switch (g.Pick(9)) {
    case 0: {
      r.hit("broken: truncated");
      const QByteArray b = bytes();
      // The new length is at most one less than the old, so at least one byte is always removed.
      return b.left(g.Pick(static_cast<int>(b.size())));
    }
    case 1: r.hit("broken: a count too high"); s.b2[g.Pick(4)] = Num(g.Chance(3) ? INT32_MAX : 1 + g.Pick(40)); break;
    case 2: r.hit("broken: a count too low");
      for (int i = 0; i < 4; ++i) s.b2[i] = Num(g.Pick(3));
      break;
    // The start moves by 0 to 2 bytes and the end by -20 to +19, so the pool can overlap the
    // records behind it, stop short, or end before it begins.
    case 3: r.hit("broken: a pool size that lies"); SetPool(s, g.Pick(3), PoolBytes(s) + g.Pick(40) - 20); break;
    case 4: r.hit("broken: a number that is none"); (g.Chance(2) ? s.b2 : s.b3)[g.Pick(20)] = "1z"; break;
    case 5: r.hit("broken: a non-finite value");
      // The value must sit in a record that is really read. Without lines and arcs a point is
      // added, and its count in field 3 is raised with it; otherwise the new record would be taken
      // for the bytes of the names.
      if (!s.lines.empty()) s.lines[0].y2 = std::numeric_limits<float>::infinity();
      else if (!s.arcs.empty()) s.arcs[0].r = std::numeric_limits<float>::quiet_NaN();
      else s.points.push_back(Point{std::numeric_limits<float>::quiet_NaN(), 0, 0, 1, 0, 0}),
           s.b2[3] = Num(s.points.size());
      break;
    case 6: r.hit("broken: a negative count"); s.b2[g.Pick(4)] = "-" + Num(1 + g.Pick(3)); break;
    case 7: r.hit("broken: not a JWC file"); return "jw_cad(c)dat" + bytes().mid(12 + g.Pick(2));
    // 4e38 fits a double but exceeds the largest float32, about 3.4e38. Fields 0 and 1 are left
    // out because they hold addresses.
    default: r.hit("broken: a header real beyond float32"); s.b4[2 + g.Pick(20)] = "4e38"; break;
  }
  return bytes();
}

// ---- The drawing a file makes ------------------------------------------------------------------

struct Expected {
  Drawing d;
  DimensionSettingsRec dim;
  // Whether opening must show the paper message; a preview stays silent.
  bool message = false;
  int32_t sakuzu_time = 0;
};

// Direction in degrees within [0, 360). The last test is needed because a tiny negative angle plus
// 360 rounds to exactly 360: -1e-20 would give 360 and is returned as 0.
double Deg(double y, double x) {
  double a = std::atan2(y, x) * 180.0 / 3.14159265358979323846;
  if (a < 0) a += 360;
  return a >= 360 ? a - 360 : a;
}

// Adds or takes off a single turn only. 360 * 65536 gives 0 and -65536 gives 359, but 800 degrees
// becomes 440 and stays outside the range. The reader is held to exactly this, so a full modulo
// would break the comparison.
double WrapOnce(int32_t v) {
  double a = v / 65536.0;
  if (a >= 360) a -= 360;
  else if (a < 0) a += 360;
  return a;
}

// Turns a parsed file into the drawing the reader should produce, one rule after another. Layer
// states come before the elements, because a preview uses them to leave lines, arcs and points
// out. Elements are appended as lines, arcs, texts, points, and Differ compares them in that
// order. The branches taken are counted in r.
void Make(const File& f, Reached& r, Expected& e, bool view, const QString& folder) {
  Drawing& d = e.d;
  int paper = static_cast<uint8_t>(f.b2[11]);
  std::optional<double> L = PaperLongSide(paper);
  if (!L) {
    e.message = !view, paper = 11, L = 4756;
    r.hit("paper: a code without a paper");
  }
  // A width of 0 means 678 units across the long side instead of 518: on A3, 518 units then
  // measure 518 * 420 / 678, about 320.9 mm, and not 420.
  int wh = static_cast<uint16_t>(f.b2[30]);
  if (wh == 0) wh = 678, r.hit("window_haba: 0 read as 678");
  // Multiplies in double before dividing. Differ compares coordinates exactly, so even an
  // equivalent order of operations could fail in the last bit.
  auto mm = [&](float v) { return static_cast<double>(v) * *L / wh; };
  d.FPapa_No = static_cast<uint8_t>(paper);
  // Group in the upper four bits, layer in the lower: 37 is group 2, layer 5.
  const uint8_t kreiya = static_cast<uint8_t>(f.b2[10]);
  d.FWriteGrupe_No = kreiya / 16, d.FWriteReiya_No = kreiya % 16;
  e.sakuzu_time = static_cast<int32_t>(f.b2[18]);
  for (int i = 0; i < 11; ++i) {
    d.FMyMoziRetu[i].Haba = f.haba[i] > 65000 ? 30 : f.haba[i];
    d.FMyMoziRetu[i].takasa = f.height[i] > 65000 ? 30 : f.height[i];
    d.FMyMoziRetu[i].Pitch = f.pitch[i] < 0 ? 0 : f.pitch[i];
    if (f.haba[i] > 65000 || f.pitch[i] < 0) r.hit("text sizes: out of range");
  }
  for (int g = 0; g < 16; ++g) {
    d.FGrupe_Scale[g] = f.scales[g];
    const int v = f.viewG[g], s = f.sachiG[g];
    // Only the pairs hidden (0, 0), shown (1, 0) and editable (1, 1) set a group's state. Others,
    // such as shown 0 with editable 1, leave the value a new Drawing starts with.
    if (v == 0 && s == 0) d.layerBar.LGCheck[g] = 0;
    else if (v == 1 && s == 0) d.layerBar.LGCheck[g] = 1;
    else if (v == 1 && s == 1) d.layerBar.LGCheck[g] = 2;
    else r.hit("group state: kept");
    d.layerBar.FR_ban[g] = f.writeLay[g] & 15;
    for (int l = 0; l < 16; ++l) {
      const int i = g * 16 + l, lv = f.viewL[i], ls = f.sachiL[i];
      // Unlike a group, a layer with an unlisted pair does not keep its old state but becomes
      // editable.
      d.layerBar.LCheck[i] = lv == 0 && ls == 0 ? 0 : lv == 1 && ls == 0 ? 1 : 2;
    }
  }
  // A layer shows at the lesser of its own state and its group's.
  for (int i = 0; i < 256; ++i) d.store.FRead_Check[i] = std::min(d.layerBar.LGCheck[i / 16], d.layerBar.LCheck[i]);
  auto hidden = [&](uint8_t gl) {
    const bool h = view && d.store.FRead_Check[gl] == 0;
    if (h) r.hit("preview: hidden layer left out");
    return h;
  };
  for (int i = 0; i < 256; ++i) d.names.layer[i] = FromCp932(f.layerNames[i]);
  for (int g = 0; g < 16; ++g) d.names.group[g] = FromCp932(f.groupNames[g]);
  d.JwFile_Koment = FromCp932(f.comment);
  // The spacing goes through a text with three decimals and back, so 9.1234 is expected as 9.123.
  // The grid base further down is converted with mm and not rounded this way.
  char grid[64];
  std::snprintf(grid, sizeof grid, "%2.3f", f.b2[25]);
  d.grid.Grd_x = std::strtod(grid, nullptr);
  std::snprintf(grid, sizeof grid, "%2.3f", f.b2[26]);
  d.grid.Grd_y = std::strtod(grid, nullptr);
  d.grid.Grd_kx = mm(static_cast<float>(f.b2[27]));
  d.grid.Grd_ky = mm(static_cast<float>(f.b2[28]));
  d.grid.FGridType = true;
  d.grid.FGridview = 0;

  Tdrawinp& s = d.store;
  int pictures = 0;
  for (const Line& l : f.lines) {
    Rdata x;
    x.ztyp = DrSen;
    x.x1 = mm(l.x1), x.y1 = mm(l.y1), x.x2 = mm(l.x2), x.y2 = mm(l.y2);
    // The named ranges are mapped first and the general rule comes last: 17 becomes 8, 12 becomes
    // 1, while 0, 10 and anything from 20 up fall through to 1.
    int typ = l.typ;
    if (typ >= 11 && typ <= 15) typ = 1, r.hit("line type: 11..15");
    else if (typ == 16) typ = 6;
    else if (typ == 17) typ = 8;
    else if (typ == 18) typ = 3;
    else if (typ == 19) typ = 4, r.hit("line type: 16..19");
    if (typ == 0 || typ > 9) typ = 1;
    x.typ = static_cast<uint8_t>(typ), x.col = l.col, x.glp = l.gl >> 4, x.lay = l.gl & 15;
    x.sflg1 = l.f1, x.sflg2 = l.f2;
    if (x.col < 1 || x.col > 10) { r.hit("line: pen dropped"); continue; }
    if (hidden(l.gl)) continue;
    s.Fdata.push_back(x);
  }
  for (const Arc& a : f.arcs) {
    Rdata x;
    x.ztyp = Dren;
    x.ex1 = mm(a.x), x.ey1 = mm(a.y), x.r = mm(a.r);
    x.henpei = a.henpei / 10000.0;
    x.kaisikaku = WrapOnce(a.start), x.syurokaku = WrapOnce(a.end), x.katamuki = WrapOnce(a.tilt);
    if (a.start / 65536.0 >= 720 || a.start / 65536.0 < -360) r.hit("arc: angle beyond one wrap step");
    x.typ = a.typ == 0 || a.typ > 9 ? 1 : a.typ;
    // In a preview the reader hands an odd arc type on unchanged and the store then drops the arc,
    // so it must be missing here too. A normal open stores it as type 1.
    if (view && x.typ != a.typ) { r.hit("preview: arc type dropped"); continue; }
    x.col = a.col, x.glp = a.gl >> 4, x.lay = a.gl & 15;
    x.eflg1 = a.f1, x.eflg2 = a.f2, x.eflg3 = a.f3;
    if (x.col < 1 || x.col > 10) { r.hit("arc: pen dropped"); continue; }
    if (hidden(a.gl)) continue;
    s.Fdata.push_back(x);
  }
  for (size_t i = 0; i < f.texts.size(); ++i) {
    const Text& t = f.texts[i];
    Rdata x;
    x.ztyp = DrMozi;
    x.mx1 = mm(t.x1), x.my1 = mm(t.y1), x.mx2 = mm(t.x2), x.my2 = mm(t.y2);
    // Kinds 1 to 10 are kept; others become 10 on opening and 2 in a preview. The pen takes the
    // raw kind, and no text is dropped for its pen or its hidden layer.
    x.no = t.kind >= 1 && t.kind <= 10 ? t.kind : view ? 2 : 10;
    if (x.no != t.kind) r.hit("text: unknown kind");
    x.col = t.kind;
    x.kakudo = Deg(x.my2 - x.my1, x.mx2 - x.mx1);
    // The index the string will get when it is appended below. A picture leaves the loop before
    // that point, so it uses up no index and the next text gets the same one.
    x.s = static_cast<int32_t>(s.FStrList.size());
    x.y_t = t.yt, x.mflg1 = t.f1, x.futosa = 1, x.f_no = 1;
    x.glp = t.gl >> 4, x.lay = t.gl & 15;
    if (f.strings[i].startsWith("^@BM")) {
      const QList<QByteArray> parts = f.strings[i].mid(4).split(',');
      // Decoded before the folder is cut off: in CP932 the second byte of a character can be 0x5C,
      // and a search for a backslash in the raw bytes would split the name inside that character.
      const QString name = FromCp932(parts[0]);
      const QString beside = folder + '/' + name.mid(std::max(name.lastIndexOf('/'), name.lastIndexOf('\\')) + 1);
      // A picture beside the drawing wins over the stored path. If neither exists, or the
      // reference does not have exactly three parts, the record goes on as an ordinary text.
      const QString found = QFile::exists(beside) ? beside : QFile::exists(name) ? name : QString();
      if (!found.isEmpty() && parts.size() == 3) {
        r.hit("text: picture beside the file");
        RBitMapData& p = s.MyBitMapData[pictures++];
        p.FileName = found, p.glp = x.glp, p.lay = x.lay;
        p.x1 = x.mx1, p.y1 = x.my1;
        // The reference holds a width and a height in JWC units, so the far corner is the start
        // plus the scaled size; the record's own end point is not used.
        p.x2 = p.x1 + parts[1].toDouble() * *L / wh, p.y2 = p.y1 + parts[2].toDouble() * *L / wh;
        continue;
      }
    }
    s.FStrList.append(FromCp932(f.strings[i]));
    if (f.strings[i].startsWith("^@BM")) r.hit("text: picture without its file");
    if (f.strings[i].isEmpty()) r.hit("text: empty");
    s.Fdata.push_back(x);
  }
  for (const Point& p : f.points) {
    Rdata x;
    x.ztyp = DrTen;
    x.tx1 = mm(p.x), x.ty1 = mm(p.y), x.col = p.col, x.glp = p.gl >> 4, x.lay = p.gl & 15;
    x.tflg1 = p.f1, x.tflg2 = p.f2;
    if (x.col < 1 || x.col > 10) { r.hit("point: pen dropped"); continue; }
    if (hidden(p.gl)) continue;
    s.Fdata.push_back(x);
  }

  // The record is packed without gaps: bytes 0 to 2, four floats from 3, bytes 19 to 24, six
  // floats from 25, a 16-bit value at 49, bytes 51 and 52, four floats from 53 and fifteen from
  // 69. That ends at 69 + 60 = 129, the number of bytes Differ checks.
  DimensionSettingsRec& m = e.dim;
  m.set<uint8_t>(0, static_cast<uint8_t>(f.b2[6]));
  m.set<uint8_t>(1, static_cast<uint8_t>(f.b2[7]));
  m.set<uint8_t>(2, static_cast<uint8_t>(f.b2[8]));
  for (int i = 0; i < 4; ++i) m.set<float>(3 + 4 * i, static_cast<float>(f.b3[i]));
  for (int i = 4; i <= 9; ++i) m.set<uint8_t>(15 + i, static_cast<uint8_t>(i == 7 && f.b3[7] > 1 ? 1 : f.b3[i]));
  if (f.b3[7] > 1) r.hit("dimension: end shape above 1");
  for (int i = 10; i <= 15; ++i) m.set<float>(25 + 4 * (i - 10), static_cast<float>(f.b3[i]));
  m.set<uint16_t>(49, static_cast<uint16_t>(f.b3[16]));
  m.set<uint8_t>(51, static_cast<uint8_t>(f.b3[17]));
  m.set<uint8_t>(52, static_cast<uint8_t>(f.b3[18]));
  m.set<float>(53, static_cast<float>(f.b3[19]));
  m.set<float>(57, static_cast<float>(f.b3[25]));
  m.set<float>(61, static_cast<float>(f.b3[26]));
  m.set<float>(65, 1.0f);
  // Starts at field 2 of block 4, since fields 0 and 1 are the pool addresses.
  for (int i = 0; i < 15; ++i) m.set<float>(69 + 4 * i, static_cast<float>(f.b4[2 + i]));
}

// ---- Comparing ---------------------------------------------------------------------------------

bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
// The reader's angle `a` lies in [0, 360) and is the model's `b` but for rounding, also across 0.
bool SameAngle(double a, double b) {
  // The difference is measured around the circle, so 359.9999999999 and 0 count as equal although
  // they lie almost 360 apart.
  const double diff = std::fabs(a - b);
  return a >= 0 && a < 360 && std::min(diff, 360 - diff) < 1e-9;
}

// The first difference between the model's drawing and the reader's, or "".
std::string Differ(const Expected& e, const Drawing& got, const JwcDrawingRead& r, int shown) {
  // Settings are checked before elements, and counts before contents, so the first text returned
  // tends to name the cause and not a consequence. Comparison is exact apart from the text angle;
  // the indexing below relies on the sizes having been found equal.
  const Drawing& want = e.d;
  if (got.FPapa_No != want.FPapa_No) return "paper";
  if (shown != (e.message ? 1 : 0)) return "paper message";
  if (got.FWriteGrupe_No != want.FWriteGrupe_No || got.FWriteReiya_No != want.FWriteReiya_No) return "write layer";
  for (int i = 0; i < 11; ++i) {
    const Rmoziretu2 &a = got.FMyMoziRetu[i], &b = want.FMyMoziRetu[i];
    if (a.Haba != b.Haba || a.takasa != b.takasa || a.Pitch != b.Pitch) return "text style " + std::to_string(i);
  }
  if (got.FGrupe_Scale != want.FGrupe_Scale) return "group scales";
  if (got.layerBar != want.layerBar) return "layer bar";
  if (got.store.FRead_Check != want.store.FRead_Check) return "effective layer states";
  for (int i = 0; i < kPictureSlots; ++i) {
    const RBitMapData &p = got.store.MyBitMapData[i], &q = want.store.MyBitMapData[i];
    if (p.FileName != q.FileName || p.glp != q.glp || p.lay != q.lay) return "picture " + std::to_string(i);
    if (!Same(p.x1, q.x1) || !Same(p.y1, q.y1) || !Same(p.x2, q.x2) || !Same(p.y2, q.y2)) return "picture frame " + std::to_string(i);
  }
  if (got.names != want.names) return "names";
  if (got.JwFile_Koment != want.JwFile_Koment) return "comment";
  if (got.grid.Grd_x != want.grid.Grd_x || got.grid.Grd_y != want.grid.Grd_y) return "grid spacing";
  if (!Same(got.grid.Grd_kx, want.grid.Grd_kx) || !Same(got.grid.Grd_ky, want.grid.Grd_ky)) return "grid base";
  if (!got.grid.FGridType || got.grid.FGridview != 0) return "grid kind";
  if (got.store.FStrList != want.store.FStrList) return "strings";
  for (size_t i = 0; i < 129; ++i)
    if (r.dimension.bytes[i] != e.dim.bytes[i]) return "dimension byte " + std::to_string(i);
  const auto &a = got.store.Fdata, &b = want.store.Fdata;
  if (a.size() != b.size()) return "element count " + std::to_string(a.size()) + " vs " + std::to_string(b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    const Rdata &x = a[i], &y = b[i];
    const std::string at = "element " + std::to_string(i) + ": ";
    if (x.ztyp != y.ztyp || x.glp != y.glp || x.lay != y.lay || x.col != y.col) return at + "kind/layer/pen";
    switch (y.ztyp) {
      case DrSen:
        if (!Same(x.x1, y.x1) || !Same(x.y1, y.y1) || !Same(x.x2, y.x2) || !Same(x.y2, y.y2)) return at + "line ends";
        if (x.typ != y.typ || x.sflg1 != y.sflg1 || x.sflg2 != y.sflg2) return at + "line type/flags";
        break;
      case Dren:
        if (!Same(x.ex1, y.ex1) || !Same(x.ey1, y.ey1) || !Same(x.r, y.r)) return at + "arc centre/radius";
        if (x.henpei != y.henpei) return at + "flattening";
        if (x.kaisikaku != y.kaisikaku || x.syurokaku != y.syurokaku || x.katamuki != y.katamuki) return at + "arc angles";
        if (x.typ != y.typ || x.eflg1 != y.eflg1 || x.eflg2 != y.eflg2 || x.eflg3 != y.eflg3) return at + "arc type/flags";
        break;
      case DrMozi:
        if (!Same(x.mx1, y.mx1) || !Same(x.my1, y.my1) || !Same(x.mx2, y.mx2) || !Same(x.my2, y.my2)) return at + "text ends";
        if (!SameAngle(x.kakudo, y.kakudo)) return at + "text angle";
        if (x.no != y.no || x.s != y.s || x.y_t != y.y_t || x.mflg1 != y.mflg1) return at + "text style/string/flags";
        if (x.futosa != 1 || x.f_no != 1 || x.itaric != 0) return at + "text weight/font";
        break;
      default:
        if (!Same(x.tx1, y.tx1) || !Same(x.ty1, y.ty1)) return at + "point";
        if (x.tflg1 != y.tflg1 || x.tflg2 != y.tflg2) return at + "point flags";
    }
  }
  return "";
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  // A failed ASSERT only leaves this function, not the test that called it. The file is closed,
  // and so flushed, when f goes out of scope at the end.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// One file through the reader and the model: the same verdict, and on success the same drawing.
void CompareRead(const QByteArray& bytes, const QString& path, Reached& r, int& compared, int& refused,
                 const std::string& label, bool view = false) {
  WriteFile(path, bytes);
  const Verdict v = Parse(bytes, r);
  TjwData component;
  // A value no successful read is expected to leave behind: if the file is refused, -77 must still
  // be there, which shows that the caller's record was not touched halfway.
  component.sakuzu_time = -77;
  Drawing got;
  ScopedSettings settings;
  // 42 is a marker in the program's own settings. It must survive a good read as well as a refused
  // one, because the file's dimension values are to come back in the result only.
  settings.get().dimension.set<uint8_t>(0, 42);
  ScopedScriptedDialogs dialogs;
  JwcReadOptions options;
  options.view = view;
  const JwcDrawingRead read = jwcopen(path, got, options, &component);
  ++compared;
  // Both must agree on whether the file can be read before anything else is compared; past this
  // line v.file and read.ok say the same.
  ASSERT_EQ(read.ok, v.file.has_value()) << label << ": model says " << (v.file ? "read" : v.why)
                                         << ", reader says " << read.message.toStdString();
  EXPECT_EQ(settings.get().dimension.get<uint8_t>(0), 42) << label;
  if (!v.file) {
    ++refused;
    EXPECT_TRUE(read.message.startsWith(QFileInfo(path).fileName() + QStringLiteral(": "))) << label;
    EXPECT_EQ(component.sakuzu_time, -77) << label;
    return;
  }
  Expected e;
  // Runs on the model's own parse, never on the reader's output. The folder is needed to look for
  // pictures beside the file.
  Make(*v.file, r, e, view, QFileInfo(path).absolutePath());
  const std::string diff = Differ(e, got, read, static_cast<int>(dialogs->shown.size()));
  ASSERT_EQ(diff, "") << label;
  EXPECT_EQ(component.sakuzu_time, e.sakuzu_time) << label;
  EXPECT_EQ(component.kaso_x, v.file->kasoX) << label;
  EXPECT_EQ(component.kaso_lay, v.file->kasoLay) << label;
}

void ExpectFairShares(const Reached& r, const std::vector<std::string>& branches, int atLeast) {
  for (const std::string& b : branches) {
    // Looks the name up with find because r is const. A branch that never ran counts as 0 and
    // fails, so a misspelt name shows up instead of passing unnoticed.
    const auto it = r.n.find(b);
    EXPECT_GE(it == r.n.end() ? 0 : it->second, atLeast) << b;
  }
}

TEST(JwcSecondReading, RandomFilesReadAsTheModelSays) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("r.jwc"));
  // Written once, since all the random files share this folder and refer to the picture by its
  // name.
  WriteFile(dir.filePath(QString::fromLatin1(kPicture)), test::TinyBmp());
  Reached r;
  int compared = 0, refused = 0;
  for (uint32_t seed = 1; seed <= 1000; ++seed) {
    Random g(seed);
    Planned s = RandomPlan(g);
    const std::string label = "seed " + std::to_string(seed);
    ASSERT_LE(Joined(s.b2).size(), 199) << label;
    // Guards the generator: an intact plan that the model refuses would otherwise look like
    // agreement if the reader refused it too. This parse also adds its hits to r, on top of those
    // from CompareRead.
    ASSERT_TRUE(Parse(Bytes(s), r).file) << label << ": the model refuses its own file: " << Parse(Bytes(s), r).why;
    CompareRead(Bytes(s), path, r, compared, refused, label);
    // An ASSERT inside CompareRead returns only from there, so the loop has to stop itself at the
    // first seed that fails.
    if (HasFatalFailure()) return;
    // Of the 1000 seeds, 333 are read again as a preview and 500 also in a broken form, which
    // makes 1833 comparisons in a full run.
    if (seed % 3 == 0) {
      CompareRead(Bytes(s), path, r, compared, refused, label + " preview", true);
      if (HasFatalFailure()) return;
    }
    if (seed % 2 == 0) {
      std::string how;
      const QByteArray broken = Broken(s, g, r, how);
      CompareRead(broken, path, r, compared, refused, label + " " + how);
      if (HasFatalFailure()) return;
    }
  }
  std::printf("JWC files compared: %d, refused: %d, pictures: %d\n", compared, refused, r.n["text: picture beside the file"]);
  ExpectFairShares(r,
                   {"scales: float32", "scales: uint16", "comment: cut at 104 bytes", "header: fields missing at the end",
                    "header: fields beyond the last", "header: vewbai default", "header: window_haba default",
                    "pool: bytes after the last text", "pool: last text without its NUL", "file: bytes after the names", "paper: a code without a paper",
                    "window_haba: 0 read as 678", "text sizes: out of range", "group state: kept", "line type: 11..15",
                    "line type: 16..19", "line: pen dropped", "arc: angle beyond one wrap step", "arc: pen dropped",
                    "text: unknown kind", "text: picture without its file", "text: empty", "point: pen dropped",
                    "dimension: end shape above 1", "text: picture beside the file", "preview: hidden layer left out",
                    "preview: arc type dropped", "broken: truncated", "broken: a count too high",
                    "broken: a count too low", "broken: a pool size that lies", "broken: a number that is none",
                    "broken: a non-finite value", "broken: a negative count", "broken: not a JWC file",
                    "broken: a header real beyond float32"},
                   10);
  // Out of 500 broken files at least 300 must be refused. The bound leaves room for those that
  // remain readable after the change.
  EXPECT_GE(refused, 300);
}

}  // namespace
}  // namespace kelvo::jwc_model

// ---- Writing -----------------------------------------------------------------------------------

namespace kelvo::jwc_model {
namespace {

// A CP932 text of whole characters: ASCII, half-width kana and kanji.
QString Chars(Random& g, int maxChars) {
  QString s;
  for (int n = g.Pick(maxChars + 1); n > 0; --n) {
    switch (g.Pick(3)) {
      case 0: s += QChar('a' + g.Pick(26)); break;
      case 1: s += QChar(0xFF71 + g.Pick(40)); break;
      default: s += QChar(0x4E00 + g.Pick(0x100));  // kanji of the first level's range and around
    }
  }
  // Not each code point drawn above exists in CP932. The round trip settles that before the text
  // enters the drawing, so that the writer has nothing to recode; WriteDiffer demands that its
  // recoding counters are 0.
  return FromCp932(ToCp932(s));  // only characters CP932 has
}

// The bytes of `text` in CP932 cut to whole characters within `size`; `cut` counts one when cut.
QByteArray Field(const QString& text, int size, int64_t& cut) {
  // Adds whole characters until one does not fit, then stops, even if a narrower one behind it
  // would. Five kanji are 10 bytes: a field of 8 keeps four of them and counts one cut. A text of
  // exactly 8 bytes is not cut.
  QByteArray out;
  for (int i = 0; i < text.size(); ++i) {
    const QByteArray c = ToCp932(text.mid(i, 1));
    if (out.size() + c.size() > size) {
      ++cut;
      break;
    }
    out += c;
  }
  return out;
}

// All the inputs of one save, filled by RandomDrawing and handed to both the writer and
// ModelWrite.
struct WriteCase {
  Drawing d;
  DimensionSettingsRec dim;
  TjwData component;
  JwcWriteOptions options;
};

void RandomDrawing(Random& g, WriteCase& c) {
  Drawing& d = c.d;
  const uint8_t papers[] = {0, 1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14, 5, 6, 7, 15};
  d.FPapa_No = papers[g.Pick(16)];
  d.FWriteGrupe_No = static_cast<uint8_t>(g.Pick(16)), d.FWriteReiya_No = static_cast<uint8_t>(g.Pick(16));
  // Up to 50 characters can take 100 bytes, past the 63 allowed for the comment, while 20 take at
  // most 40. The group and layer names below mix short and overlong texts in the same way.
  d.JwFile_Koment = g.Chance(5) ? QString() : Chars(g, g.Chance(4) ? 50 : 20);
  for (int i = 0; i < 16; ++i) {
    d.FGrupe_Scale[i] = g.Chance(3) ? g.Pick(1000) + 1 : g.Uniform(0.1, 500);
    d.layerBar.LGCheck[i] = static_cast<uint8_t>(g.Pick(3));
    d.layerBar.FR_ban[i] = static_cast<uint8_t>(g.Pick(16));
    d.names.group[i] = Chars(g, g.Chance(4) ? 12 : 6);
  }
  for (int i = 0; i < 256; ++i) {
    d.layerBar.LCheck[i] = static_cast<uint8_t>(g.Pick(3));
    d.names.layer[i] = Chars(g, g.Chance(4) ? 6 : 3);
  }
  // Fills 16 styles although the file has room for 11: texts below use style numbers 0 to 15, and
  // their spacing and colour are looked up here.
  for (int i = 0; i < 16; ++i) {
    Rmoziretu2& st = d.FMyMoziRetu[i];
    st.Haba = static_cast<uint16_t>(g.Pick(100)), st.takasa = static_cast<uint16_t>(g.Pick(100));
    st.Pitch = static_cast<int16_t>(g.Pick(20) - 5);
    st.col = g.Chance(3) ? 0x0000FF : 0x000000;
  }
  d.grid.FGridType = !g.Chance(4);
  d.grid.Grd_x = g.Uniform(0, 20), d.grid.Grd_y = g.Uniform(0, 20);
  d.grid.Grd_kx = g.Uniform(-100, 100), d.grid.Grd_ky = g.Uniform(-100, 100);
  const uint16_t words[] = {0, 0x40, 0x80, 0xC0, 0x1000, 0x9000, 0x20, 0xFFFF};
  for (int n = g.Pick(g.Chance(8) ? 80 : 12); n > 0; --n) {
    Rdata x;
    x.glp = static_cast<uint8_t>(g.Pick(16)), x.lay = static_cast<uint8_t>(g.Pick(16));
    // Pens and types run from 0 to 12, so values on both sides of the valid ranges reach the
    // writer.
    x.col = static_cast<uint8_t>(g.Pick(13)), x.typ = static_cast<uint8_t>(g.Pick(13));
    switch (g.Pick(4)) {
      case 0:
        x.ztyp = DrSen;
        x.x1 = g.Uniform(-900, 900), x.y1 = g.Uniform(-900, 900), x.x2 = g.Uniform(-900, 900), x.y2 = g.Uniform(-900, 900);
        x.sflg1 = g.Byte(), x.sflg2 = words[g.Pick(8)];
        break;
      case 1:
        x.ztyp = Dren;
        x.ex1 = g.Uniform(-900, 900), x.ey1 = g.Uniform(-900, 900), x.r = g.Uniform(0.01, 300);
        // The largest ratio the 16-bit field can hold is 65535 / 10000 = 6.5535. The ranges end at
        // 6.5 and start again at 6.6, which keeps each case clearly on one side of that limit.
        x.henpei = g.Chance(2) ? 1.0 : g.Chance(6) ? g.Uniform(6.6, 40) : g.Uniform(0.05, 6.5);
        x.kaisikaku = g.Chance(3) ? 0.0 : g.Uniform(0, 360), x.syurokaku = g.Chance(3) ? 0.0 : g.Uniform(0, 360);
        x.katamuki = g.Chance(2) ? 0.0 : g.Uniform(0, 360);
        x.eflg1 = g.Byte(), x.eflg2 = g.Byte(), x.eflg3 = g.Byte();
        break;
      case 2: {
        x.ztyp = DrMozi;
        x.mx1 = g.Uniform(-900, 900), x.my1 = g.Uniform(-900, 900);
        x.mx2 = x.mx1 + g.Uniform(-50, 50), x.my2 = x.my1 + g.Uniform(-50, 50);
        x.no = static_cast<uint8_t>(g.Pick(16));
        x.y_t = g.Chance(3) ? 32 : 0, x.mflg1 = g.Byte(), x.futosa = 1, x.f_no = 1;
        // The index must be taken before the append, when the list's size is still the number of
        // the coming string.
        x.s = static_cast<int32_t>(d.store.FStrList.size());
        d.store.FStrList.append(g.Chance(10) ? QString() : Chars(g, 12));
        break;
      }
      default:
        x.ztyp = DrTen;
        x.tx1 = g.Uniform(-900, 900), x.ty1 = g.Uniform(-900, 900), x.tflg1 = g.Byte(), x.tflg2 = g.Byte();
    }
    d.store.Fdata.push_back(x);
  }
  for (int n = g.Pick(3); n > 0; --n) {
    // Two pictures can draw the same slot; the second then replaces the first, and the save holds
    // one.
    RBitMapData& p = d.store.MyBitMapData[g.Pick(kPictureSlots)];
    p.FileName = QStringLiteral("/p/") + Chars(g, 4) + QStringLiteral(".bmp");
    p.x1 = g.Uniform(-900, 900), p.y1 = g.Uniform(-900, 900), p.x2 = g.Uniform(-900, 900), p.y2 = g.Uniform(-900, 900);
    p.glp = static_cast<uint8_t>(g.Pick(16)), p.lay = static_cast<uint8_t>(g.Pick(16));
  }
  DimensionSettingsRec& m = c.dim;
  for (int i = 0; i < 3; ++i) m.set<uint8_t>(i, g.Byte());
  for (int i = 0; i < 4; ++i) m.set<float>(3 + 4 * i, static_cast<float>(g.Uniform(-99, 99)));
  for (int i = 19; i <= 24; ++i) m.set<uint8_t>(i, static_cast<uint8_t>(g.Pick(10)));
  for (int i = 0; i < 6; ++i) m.set<float>(25 + 4 * i, static_cast<float>(g.Uniform(-99, 99)));
  m.set<uint16_t>(49, static_cast<uint16_t>(g.Bits()));
  m.set<uint8_t>(51, static_cast<uint8_t>(g.Pick(10))), m.set<uint8_t>(52, static_cast<uint8_t>(g.Pick(10)));
  for (int i = 53; i <= 61; i += 4) m.set<float>(i, static_cast<float>(g.Uniform(-99, 99)));
  for (int i = 0; i < 15; ++i) m.set<float>(69 + 4 * i, static_cast<float>(g.Uniform(-99, 99)));
  c.options.hozyosen_del = g.Chance(3);
  // Replacement pens from 1 to 9. Those of 7 and above are no JWC pens, so an element mapped to
  // one is left out.
  for (uint8_t& p : c.options.PenBan) p = static_cast<uint8_t>(1 + g.Pick(9));
  for (int i = 1; i <= 10; ++i) c.options.jww_Mozi_PenNo[i] = static_cast<uint8_t>(g.Pick(10));
  // The colours read equal the drawing's first 11 styles. A colour difference can therefore arise
  // only for a text whose style, 0 or 11 to 15, is written as kind 10.
  for (int i = 0; i < 11; ++i) c.options.readTextColours[i] = d.FMyMoziRetu[i].col;
  c.component.sakuzu_time = static_cast<int32_t>(g.Bits());
  for (float& v : c.component.kaso_x) v = static_cast<float>(g.Uniform(-5, 5));
  c.component.kaso_lay[7] = g.Byte();
}

// What the model says a save of the case writes.
struct Written {
  // Filled only where the model has something to say; WriteDiffer skips the header fields that are
  // left at their defaults.
  File f;
  SaveLeftOut leftOut;
};

// Predicts the records of a save and the tally of what it drops or changes. The order of the tests
// inside the loop matters for the tally: an element that is left out is counted under the first
// reason that applies and under no other.
void ModelWrite(const WriteCase& c, Written& w, Reached& r) {
  const Drawing& d = c.d;
  File& f = w.f;
  SaveLeftOut& lo = w.leftOut;
  const double L = PaperLongSide(d.FPapa_No).value_or(594);
  // The inverse of reading with a width of 518: on A3, 420 mm becomes 518. The result is narrowed
  // to float32 once, at the end, because WriteDiffer compares the bits.
  auto jwc = [&](double v) { return static_cast<float>(v * 518 / L); };
  // Pens 1 to 6 stay, 7 to 10 take PenBan[0] to PenBan[3], and 0 or anything above 10 takes
  // PenBan[3] as well. With PenBan[1] = 3, pen 8 is written as 3.
  auto pen = [&](uint8_t col) -> int { return col >= 1 && col <= 6 ? col : col >= 7 && col <= 10 ? c.options.PenBan[col - 7] : c.options.PenBan[3]; };
  for (const Rdata& x : d.store.Fdata) {
    const uint8_t gl = static_cast<uint8_t>(x.glp * 16 + x.lay);
    // Texts are settled before the pen and auxiliary tests, so they are never dropped for either
    // reason.
    if (x.ztyp == DrMozi) {
      const QString s = d.store.FStrList.value(x.s);
      if (s.isEmpty()) { ++lo.unwritable; r.hit("write: empty text"); continue; }
      const uint8_t kind = x.no >= 1 && x.no <= 10 ? x.no : 10;
      // Counted when the style number has to change or when the style's spacing is negative, but
      // only once if both hold. The text is written all the same.
      if (kind != x.no || d.FMyMoziRetu[x.no].Pitch < 0) ++lo.textStyles, r.hit("write: text style");
      if (d.FMyMoziRetu[x.no].col != c.options.readTextColours[kind]) ++lo.textColours, r.hit("write: text colour");
      f.texts.push_back(Text{jwc(x.mx1), jwc(x.my1), jwc(x.mx2), jwc(x.my2), 0, kind, gl, x.y_t, x.mflg1});
      f.strings.push_back(ToCp932(s));
      continue;
    }
    // Applies to lines and arcs of type 9 when the option is on, not to points. It comes before
    // the pen test, so an auxiliary line without a usable pen counts as auxiliary only.
    if (c.options.hozyosen_del && x.typ == 9 && x.ztyp != DrTen) { ++lo.auxiliary; r.hit("write: auxiliary"); continue; }
    const int p = pen(x.col);
    if (p >= 7) { ++lo.penless; r.hit("write: penless"); continue; }
    if (p != x.col) ++lo.penColours, r.hit("write: pen changed");
    const uint8_t typ = x.typ >= 1 && x.typ <= 9 ? x.typ : 1;
    const uint8_t col = static_cast<uint8_t>(p);
    if (x.ztyp == DrSen) {
      // The second flag word is kept only if it equals one of these five values as a whole; 0x20
      // and 0xFFFF are written as 0. The first flag is written as 0 whatever it was.
      const uint16_t w2 = x.sflg2 == 0x40 || x.sflg2 == 0x80 || x.sflg2 == 0xC0 || x.sflg2 == 0x1000 || x.sflg2 == 0x9000 ? x.sflg2 : 0;
      f.lines.push_back(Line{jwc(x.x1), jwc(x.y1), jwc(x.x2), jwc(x.y2), typ, col, gl, 0, w2});
    } else if (x.ztyp == Dren) {
      double radius = x.r, flat = x.henpei, start = x.kaisikaku, end = x.syurokaku, tilt = x.katamuki;
      if (flat * 10000 > 65535) {
        // Too flat for the field: the same ellipse about its other axis, its angles a quarter back.
        r.hit("write: ellipse about its other axis");
        auto wrap = [](double a) { return a < 0 ? a + 360 : a >= 360 ? a - 360 : a; };
        // Radius 10 with ratio 20 would need 200000 in the field. It becomes radius 200 with ratio
        // 0.05, written as 500; a tilt of 30 turns into 120, and angles 0 and 90 into 270 and 0.
        // The radius must be changed before the ratio is inverted.
        radius = x.r * flat, flat = 1 / flat, tilt = wrap(tilt + 90), start = wrap(start - 90), end = wrap(end - 90);
      }
      // The casts cut the fraction off and do not round. The integers are compared exactly, so the
      // writer has to do the same.
      f.arcs.push_back(Arc{jwc(x.ex1), jwc(x.ey1), jwc(radius), static_cast<uint16_t>(flat * 10000),
                           static_cast<int32_t>(start * 65536), static_cast<int32_t>(end * 65536),
                           static_cast<int32_t>(tilt * 65536), typ, col, gl, x.eflg1, x.eflg2, x.eflg3});
    } else {
      f.points.push_back(Point{jwc(x.tx1), jwc(x.ty1), gl, col, x.tflg1, x.tflg2});
    }
  }
  for (const RBitMapData& p : d.store.MyBitMapData) {
    if (p.FileName.isEmpty()) continue;
    r.hit("write: picture");
    // A picture becomes a text record behind the real texts, in slot order. The record ends at the
    // height of its start, so it carries the width but not the height; that stands only in the
    // reference string.
    f.texts.push_back(Text{jwc(p.x1), jwc(p.y1), jwc(p.x2), jwc(p.y1), 0, 1, static_cast<uint8_t>(p.glp * 16 + p.lay), 0, 0});
    // The size between the float32 corners, so that a reader's x1 + width is the record's x2.
    auto between = [](float a, float b) { return std::fabs(static_cast<double>(a) - static_cast<double>(b)); };
    f.strings.push_back("^@BM" + ToCp932(p.FileName) + "," + Fix(between(jwc(p.x1), jwc(p.x2)), 2) + "," +
                        Fix(between(jwc(p.y1), jwc(p.y2)), 2));
  }
  // Rounds to the decimals of the header field, then to float32, as a value does on its way
  // through the file: 12.3456 with 3 decimals is expected as the float32 nearest to 12.346.
  auto form = [](double v, int decimals) { return static_cast<double>(static_cast<float>(std::strtod(Fix(v, decimals).constData(), nullptr))); };
  // Without FGridType the spacing is divided by 100, so 5 is written as 0.050. The grid base is
  // not affected.
  const double spacing = d.grid.FGridType ? 1 : 100;
  f.b2[25] = form(d.grid.Grd_x / spacing, 3), f.b2[26] = form(d.grid.Grd_y / spacing, 3);
  f.b2[27] = form(jwc(d.grid.Grd_kx), 3), f.b2[28] = form(jwc(d.grid.Grd_ky), 3);
  const DimensionSettingsRec& m = c.dim;
  f.b2[6] = m.get<uint8_t>(0), f.b2[7] = m.get<uint8_t>(1), f.b2[8] = m.get<uint8_t>(2);
  for (int i = 0; i < 4; ++i) f.b3[i] = form(m.get<float>(3 + 4 * i), 1);
  for (int i = 4; i <= 9; ++i) f.b3[i] = m.get<uint8_t>(15 + i);
  for (int i = 10; i <= 15; ++i) f.b3[i] = form(m.get<float>(25 + 4 * (i - 10)), 0);
  f.b3[16] = m.get<uint16_t>(49), f.b3[17] = m.get<uint8_t>(51), f.b3[18] = m.get<uint8_t>(52);
  f.b3[19] = form(m.get<float>(53), 0), f.b3[25] = form(m.get<float>(57), 3), f.b3[26] = form(m.get<float>(61), 3);
  for (int i = 0; i < 15; ++i) f.b4[2 + i] = form(m.get<float>(69 + 4 * i), 3);
  // Set only after both loops, because skipped elements must not be counted and pictures count as
  // texts.
  f.b2[0] = static_cast<double>(f.lines.size()), f.b2[1] = static_cast<double>(f.arcs.size());
  f.b2[2] = static_cast<double>(f.texts.size()), f.b2[3] = static_cast<double>(f.points.size());
  f.b2[10] = d.FWriteGrupe_No * 16 + d.FWriteReiya_No;
  // A code without a paper is written as the A2 its coordinates were converted with: written as it
  // stands, a reader would take the file as 5A and every length eight times too long.
  f.b2[11] = PaperLongSide(d.FPapa_No) ? d.FPapa_No : 2;
  f.b2[18] = c.component.sakuzu_time;
  // The same 518 that jwc multiplies by; a reader divides by this field, so the two must change
  // together.
  f.b2[30] = 518;
  for (int i = 0; i < 11; ++i) {
    f.haba[i] = d.FMyMoziRetu[i].Haba, f.height[i] = d.FMyMoziRetu[i].takasa, f.pitch[i] = d.FMyMoziRetu[i].Pitch;
    // Entry 0 has no pen of its own in the options used here and takes that of style 1.
    f.pens[i] = c.options.jww_Mozi_PenNo[i == 0 ? 1 : i];
  }
  for (int g = 0; g < 16; ++g) {
    f.scales[g] = static_cast<float>(d.FGrupe_Scale[g]);
    // Splits a state into the two flags Make joins again: 0 gives (0, 0), 1 gives (1, 0) and 2
    // gives (1, 1).
    f.viewG[g] = d.layerBar.LGCheck[g] != 0, f.sachiG[g] = d.layerBar.LGCheck[g] == 2;
    f.writeLay[g] = static_cast<uint8_t>(g * 16 + d.layerBar.FR_ban[g]);
  }
  for (int i = 0; i < 256; ++i) {
    f.viewL[i] = d.layerBar.LCheck[i] != 0, f.sachiL[i] = d.layerBar.LCheck[i] == 2;
    f.layerNames[i] = Field(d.names.layer[i], 8, lo.layerNamesCut);
  }
  for (int g = 0; g < 16; ++g) f.groupNames[g] = Field(d.names.group[g], 16, lo.groupNamesCut);
  // An empty comment is not written as an empty field but as a fixed text, and this does not count
  // as a cut.
  f.comment = d.JwFile_Koment.isEmpty() ? ToCp932(QStringLiteral("Qzﾌｧｲﾙ　")) : Field(d.JwFile_Koment, 63, lo.commentsCut);
  if (lo.layerNamesCut || lo.groupNamesCut || lo.commentsCut) r.hit("write: names cut");
  f.kasoX = c.component.kaso_x, f.kasoY = c.component.kaso_y, f.kasoLay = c.component.kaso_lay;
}

// The first difference between the model's file and the one the writer built, or "".
std::string WriteDiffer(const File& want, const File& got, const Written& w, const SaveLeftOut& lo) {
  // Lists only the fields the model predicts; the blocks hold others that the writer fills in its
  // own way and that are not checked here.
  for (int i : {0, 1, 2, 3, 6, 7, 8, 10, 11, 18, 25, 26, 27, 28, 30})
    if (want.b2[i] != got.b2[i]) return "block 2 field " + std::to_string(i);
  for (int i = 0; i <= 26; ++i)
    if ((i <= 19 || i >= 25) && want.b3[i] != got.b3[i]) return "block 3 field " + std::to_string(i);
  for (int i = 2; i <= 16; ++i)
    if (want.b4[i] != got.b4[i]) return "block 4 field " + std::to_string(i);
  if (!got.floatScales) return "scale form";
  if (want.comment != got.comment) return "comment";
  if (want.haba != got.haba || want.height != got.height || want.pitch != got.pitch) return "text sizes";
  if (want.pens != got.pens) return "text pens";
  if (want.scales != got.scales) return "scales";
  if (want.viewG != got.viewG || want.sachiG != got.sachiG || want.writeLay != got.writeLay) return "group flags";
  if (want.viewL != got.viewL || want.sachiL != got.sachiL) return "layer flags";
  if (want.layerNames != got.layerNames || want.groupNames != got.groupNames) return "names";
  if (want.kasoX != got.kasoX || want.kasoY != got.kasoY || want.kasoLay != got.kasoLay) return "temporary points";
  if (want.strings.size() != got.strings.size()) return "pool text count";
  for (size_t i = 0; i < want.strings.size(); ++i)
    if (want.strings[i] != got.strings[i])
      return "pool text " + std::to_string(i) + ": " + want.strings[i].toStdString() + " vs " + got.strings[i].toStdString();
  // Compares the stored bytes and not the values, so -0 and 0 are different and a coordinate that
  // is off by its last bit is caught.
  auto bits = [](const auto& v) { return QByteArray(reinterpret_cast<const char*>(&v), sizeof v); };
  if (want.lines.size() != got.lines.size()) return "line count";
  for (size_t i = 0; i < want.lines.size(); ++i) {
    const Line &a = want.lines[i], &b = got.lines[i];
    if (bits(a.x1) != bits(b.x1) || bits(a.y1) != bits(b.y1) || bits(a.x2) != bits(b.x2) || bits(a.y2) != bits(b.y2))
      return "line " + std::to_string(i) + " ends";
    if (a.typ != b.typ || a.col != b.col || a.gl != b.gl || a.f1 != b.f1 || a.f2 != b.f2) return "line " + std::to_string(i) + " bytes";
  }
  if (want.arcs.size() != got.arcs.size()) return "arc count";
  for (size_t i = 0; i < want.arcs.size(); ++i) {
    const Arc &a = want.arcs[i], &b = got.arcs[i];
    if (bits(a.x) != bits(b.x) || bits(a.y) != bits(b.y) || bits(a.r) != bits(b.r)) return "arc " + std::to_string(i) + " centre";
    if (a.henpei != b.henpei || a.start != b.start || a.end != b.end || a.tilt != b.tilt) return "arc " + std::to_string(i) + " shape";
    if (a.typ != b.typ || a.col != b.col || a.gl != b.gl || a.f1 != b.f1 || a.f2 != b.f2 || a.f3 != b.f3)
      return "arc " + std::to_string(i) + " bytes";
  }
  if (want.texts.size() != got.texts.size()) return "text count";
  // The model leaves its own offsets at 0 and derives them here from the string lengths. For "abc"
  // and "x" they are 0 and 4, and the pool size must then be 6.
  uint32_t offset = 0;
  for (size_t i = 0; i < want.texts.size(); ++i) {
    const Text &a = want.texts[i], &b = got.texts[i];
    if (bits(a.x1) != bits(b.x1) || bits(a.y1) != bits(b.y1) || bits(a.x2) != bits(b.x2) || bits(a.y2) != bits(b.y2))
      return "text " + std::to_string(i) + " ends";
    if (a.kind != b.kind || a.gl != b.gl || a.yt != b.yt || a.f1 != b.f1) return "text " + std::to_string(i) + " bytes";
    if (b.offset != offset) return "text " + std::to_string(i) + " pool offset";
    offset += static_cast<uint32_t>(want.strings[i].size() + 1);
  }
  if (got.pool != offset) return "pool size";
  if (want.points.size() != got.points.size()) return "point count";
  for (size_t i = 0; i < want.points.size(); ++i) {
    const Point &a = want.points[i], &b = got.points[i];
    if (bits(a.x) != bits(b.x) || bits(a.y) != bits(b.y)) return "point " + std::to_string(i);
    if (a.gl != b.gl || a.col != b.col || a.f1 != b.f1 || a.f2 != b.f2) return "point " + std::to_string(i) + " bytes";
  }
  const SaveLeftOut& m = w.leftOut;
  if (lo.penless != m.penless) return "left out: penless " + std::to_string(lo.penless) + " vs " + std::to_string(m.penless);
  if (lo.auxiliary != m.auxiliary) return "left out: auxiliary";
  if (lo.penColours != m.penColours) return "left out: pen colours";
  if (lo.textStyles != m.textStyles) return "left out: text styles";
  if (lo.textColours != m.textColours) return "left out: text colours " + std::to_string(lo.textColours) + " vs " + std::to_string(m.textColours);
  if (lo.unwritable != m.unwritable) return "left out: unwritable";
  if (lo.layerNamesCut != m.layerNamesCut || lo.groupNamesCut != m.groupNamesCut || lo.commentsCut != m.commentsCut)
    return "changed: names cut";
  // None of the random drawings gives the writer a reason to use these counters, so anything but 0
  // means it reported a loss that did not happen.
  if (lo.layerNames || lo.groupNames || lo.comments || lo.textsRecoded || lo.layerNamesRecoded || lo.groupNamesRecoded ||
      lo.commentsRecoded || lo.temporaryPoints || lo.curveAttributes || lo.jwwLineTypes || lo.ellipses || lo.textSpacing ||
      lo.pictures || lo.hiddenLines || lo.hiddenTexts || lo.hiddenPoints)
    return "left out: a kind the model does not expect";
  return "";
}

TEST(JwcSecondReading, RandomDrawingsWriteAsTheModelSays) {
  Reached r;
  int compared = 0;
  for (uint32_t seed = 1; seed <= 600; ++seed) {
    // Spreads the seeds out, so most of them start the generator elsewhere than the reading test
    // does.
    Random g(seed * 7919);
    WriteCase c;
    RandomDrawing(g, c);
    const JwcFromDrawing built = DrawingToJwc(c.d, c.dim, c.component, c.options);
    const JwcEncodeResult bytes = EncodeJwcArchive(built.archive);
    ASSERT_TRUE(bytes.ok()) << seed << ": " << bytes.error.toStdString();
    // The writer's bytes are read back with the model's parser and not with the program's reader,
    // so a mistake shared by writer and reader cannot cancel itself out.
    const Verdict v = Parse(bytes.bytes, r);
    ASSERT_TRUE(v.file) << seed << ": the model cannot read the writer's file: " << v.why;
    Written w;
    ModelWrite(c, w, r);
    ++compared;
    // Checks the records and the report of losses together: a writer that drops an element
    // correctly but fails to say so also fails here.
    ASSERT_EQ(WriteDiffer(w.f, *v.file, w, built.leftOut), "") << "seed " << seed;
  }
  std::printf("JWC drawings compared: %d\n", compared);
  ExpectFairShares(r, {"write: empty text", "write: text style", "write: text colour", "write: auxiliary",
                       "write: penless", "write: pen changed", "write: names cut", "write: picture",
                       "write: ellipse about its other axis"},
                   10);
}

}  // namespace
}  // namespace kelvo::jwc_model
