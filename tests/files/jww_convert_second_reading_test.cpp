// The JWW conversions checked against the independent model of jww_convert_model.h: random record
// sets through the archive writer and reader opened as drawings, random drawings saved as records,
// and drawings taken through a whole file and back.
#include "files/jww_archive.h"
#include "files/jww_convert.h"
#include "files/save_left_out.h"
#include "jww_convert_model.h"
#include "platform/charset.h"
#include "support/quiet_dialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>

namespace kelvo {
namespace {

// Feeds the same input to the converter and to the model and turns the differences into text,
// where an empty string means agreement. Random draws record sets for CompareOpen, and
// RandomDrawing, built on Random, draws the drawings for the save and round-trip tests; a table of
// fixed record sets goes through CompareOpen too. The random tests count the cases that differ,
// print the first ten and require zero at the end. Two of them also add up the model's branch
// counters, so inputs that stop reaching a branch fail the test as well.
[[maybe_unused]] const bool kQuiet = test::InstallQuietDialogs();

using namespace jww_model;

// NaN differs from itself under ==, so fields that may hold it have to be compared with Same or
// SameAngle; a plain comparison would report two agreeing results as different.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---- Random inputs ---------------------------------------------------------------------------

class Random {
 public:
  // A fixed seed makes a run repeatable. The generator is one sequence, so adding, removing or
  // reordering a single draw changes the values after it, and with them the later cases of a test.
  explicit Random(uint32_t seed) : g_(seed) {}
  // Both ends of the distribution are included, so Pick(6) gives 0 to 5. n must be at least 1, as
  // the range 0 to -1 is not allowed. Used as a condition, Pick(n) is true in n-1 of n draws:
  // Pick(4) holds three times in four.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(g_); }
  // Chance(30) is true for the draws 0 to 29 out of 0 to 99; 0 is never true and 100 always is.
  bool Chance(int percent) { return Pick(100) < percent; }
  double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(g_); }
  // Repeating a value in the list is how it gets more weight: {0, 0, 1, 2} yields 0 in half the
  // draws. The list must not be empty, and its elements must agree on one type, which is why lists
  // mixing int and unsigned literals name T at the call.
  template <class T>
  T OneOf(std::initializer_list<T> v) {
    return *(v.begin() + Pick(static_cast<int>(v.size())));
  }

  // Coordinates: mostly ordinary, now and then far out, at the sheet centre, -0 or not a number.
  double Coordinate() {
    // Five of forty draws give a special value, so one coordinate is ordinary in 87.5 percent of
    // draws and a line of four has only ordinary ones in about 59 percent. A quarter of the
    // ordinary draws are rounded to whole numbers.
    switch (Pick(40)) {
      case 0: return kNaN;
      case 1: return OneOf({kInf, -kInf});
      case 2: return -0.0;
      case 3: return OneOf({1e12, -3.5e15, 1e300});
      case 4: return 0.0;
      default: return Pick(4) == 0 ? std::round(Uniform(-500, 500)) : Uniform(-500, 500);
    }
  }
  // Angles in radians: whole and quarter turns, negative, beyond a turn, and arbitrary ones.
  double Angle() {
    // One draw in six takes an exact value from the list, one an arbitrary angle of up to two
    // turns either way, and the other four an angle within the first turn.
    switch (Pick(6)) {
      case 0: return OneOf({0.0, -0.0, 2 * kPi, -2 * kPi, kPi / 2, -kPi / 2, 3 * kPi});
      case 1: return Uniform(-4 * kPi, 4 * kPi);
      default: return Uniform(0, 2 * kPi);
    }
  }
  // 256 and 65535 do not fit in eight bits: narrowed before a range check they would look like 0
  // and 255, so they show whether a pen number is checked at its full width.
  uint16_t Pen() { return static_cast<uint16_t>(OneOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 255, 256, 65535})); }
  // Two draws in three give a style from 1 to 9; the rest come from a list outside that range, 0
  // and the byte's maximum included.
  uint8_t PenStyle() { return static_cast<uint8_t>(Pick(3) ? 1 + Pick(9) : OneOf({0, 10, 12, 15, 18, 33, 99, 255})); }
  // Two thirds are real group numbers from 0 to 15. Of the others, 256 would turn into group 0 and
  // 300 into group 44 if they were cut to a byte first.
  uint16_t Group() { return static_cast<uint16_t>(Pick(3) ? Pick(16) : OneOf({16, 35, 255, 256, 300, 65535})); }
  uint16_t Layer() { return static_cast<uint16_t>(Pick(3) ? Pick(16) : OneOf({16, 20, 255, 65535})); }
  CData Root() {
    CData c;
    // Four records in five have group number 0; the others get one of up to 99999, which needs
    // more than 16 bits.
    c.m_lGroup = Pick(5) == 0 ? static_cast<uint32_t>(Pick(100000)) : 0;
    c.m_nPenStyle = PenStyle();
    c.m_nPenColor = Pen();
    c.m_nPenWidth = static_cast<uint16_t>(Pick(3));
    c.m_nLayer = Layer();
    c.m_nGLayer = Group();
    c.m_sFlg = static_cast<uint16_t>(OneOf({0, 0, 0, 32, 8192, 0x2020, 0x120, 1}));
    return c;
  }
  // The ordinary strings are only T0 to T39, so the same text turns up repeatedly. One draw in ten
  // is empty and one holds nothing but blanks or control characters. Memo and layer names are
  // drawn from here too, not just texts.
  QByteArray String() {
    switch (Pick(10)) {
      case 0: return {};
      case 1: return OneOf<const char*>({" ", " \t ", "\x01\x1f "});
      case 2: return ToCp932(OneOf({QString::fromUtf8("壁芯"), QString::fromUtf8("ｱｲｳ 半角"), QString::fromUtf8("寸法①")}));
      case 3: return " padded ";
      default: return QByteArray("T") + QByteArray::number(Pick(40));
    }
  }
  // Five draws in fourteen give a size that is zero, negative, huge, not a number or a rounding
  // tie. Ten times 4.25 is exactly 42.5, which becomes 42 when halves go to the even number and 43
  // when they go up.
  double Size() {
    switch (Pick(14)) {
      case 0: return 0;
      case 1: return -2.5;
      case 2: return 1e300;
      case 3: return kNaN;
      case 4: return 4.25;  // a half that rounds to even
      default: return OneOf({2.5, 3.0, 3.5, 4.0, 5.0, 7.0}) + (Pick(3) == 0 ? Pick(80) * 0.1 : 0.0);
    }
  }

  // Initialisers in braces are evaluated from left to right, so the root is drawn first and the
  // coordinates follow in field order. The arguments of a function call carry no such promise, and
  // the drawn values could then depend on the compiler.
  CDataSen Line() { return CDataSen{Root(), Coordinate(), Coordinate(), Coordinate(), Coordinate()}; }
  CDataTen Point() {
    CDataTen t;
    t.Root = Root();
    switch (Pick(6)) {
      // One point in six lies on the origin or within 0.0002 of it on each axis, where a small
      // difference between two nearness tests becomes visible. Random coordinates would hardly
      // ever land there.
      case 0: t.m_start_x = OneOf({0.0, -0.0, 0.0001, 0.00009, 0.0002}), t.m_start_y = OneOf({0.0, -0.0001, 0.0002}); break;
      default: t.m_start_x = Coordinate(), t.m_start_y = Coordinate();
    }
    // 2 is drawn as well as 0 and 1, so a conversion that reduces the flag to yes or no gives a
    // different result from one that keeps the number.
    t.m_bKariten = static_cast<uint32_t>(OneOf({0, 0, 1, 2}));
    if (t.Root.m_nPenStyle == kTenExtraPenStyle) t.m_nCode = 3;
    return t;
  }
  CDataEnko Arc() {
    CDataEnko e;
    e.Root = Root();
    e.m_start_x = Coordinate();
    e.m_start_y = Coordinate();
    // One arc in fifteen gets a radius that is zero, negative or not finite; the others lie
    // between 0.5 and 300.
    e.m_dHankei = Pick(15) == 0 ? OneOf({0.0, kInf, -kInf, kNaN, -7.5}) : Uniform(0.5, 300);
    e.m_radKaishiKaku = Angle();
    switch (Pick(8)) {
      // The list is in degrees and converted to radians here. Its values lie on both sides of a
      // thousandth of a degree, the distance below which RoundTripDiff takes the ends of an arc as
      // meeting.
      case 0: e.m_radEnkoKaku = OneOf({0.0005, -0.0005, 0.0015, 0.0}) * kPi / 180; break;
      // The last value is two pi rounded to single precision and widened again. It is larger than
      // the double value by about 1.7e-7, so a test for exactly one turn would miss it.
      case 1: e.m_radEnkoKaku = OneOf({2 * kPi, -2 * kPi, 6.2831854820251465}); break;
      default: e.m_radEnkoKaku = Uniform(-2 * kPi, 2 * kPi);
    }
    e.m_radKatamukiKaku = Pick(2) ? 0.0 : Angle();
    e.m_dHenpeiRitsu = Pick(2) ? 1.0 : OneOf({0.0, 1e-9, 0.5, -0.5, 2.0, kNaN});
    e.m_bZenEnFlg = static_cast<uint32_t>(OneOf({0, 0, 1, 2}));
    return e;
  }
  CDataMoji Text() {
    CDataMoji m;
    m.Root = Root();
    m.m_start_x = Coordinate();
    m.m_start_y = Coordinate();
    // Nine texts in ten end 10 to the right of their start. If the start is NaN or infinite the
    // end is too, as adding 10 does not change that.
    m.m_end_x = Pick(10) ? m.m_start_x + 10 : Coordinate();
    m.m_end_y = m.m_start_y;
    m.m_nMojiShu = static_cast<uint32_t>(OneOf({0, 1, 3, 10, 11, 1000, 1005}));
    m.m_dSizeX = Size();
    m.m_dSizeY = Pick(2) ? m.m_dSizeX : Size();
    // Ten times 4000 is 40000, more than the 32767 a signed 16-bit spacing can hold, so this value
    // needs clamping wherever the spacing is kept in tenths.
    m.m_dKankaku = OneOf({0.0, 0.0, 0.5, -1.0, 4000.0});
    m.m_degKakudo = Pick(2) ? 0.0 : Uniform(-720, 720);
    m.m_strFontName = Pick(3) ? QByteArray() : ToCp932(OneOf({QString::fromUtf8("ＭＳ 明朝"), QStringLiteral("Arial")}));
    m.m_string = String();
    return m;
  }
  // Each part draws a root of its own. The pen, layer, group and flags of the parts therefore
  // mostly differ, and an element that takes them from the wrong part shows up in the comparison.
  CDataSunpou Dimension() {
    CDataSunpou s;
    s.Root = Root();
    s.Sen = Line();
    s.Moji = Text();
    s.m_Ten1 = Point();
    s.m_Ten2 = Point();
    s.m_SenHo1 = Line();
    s.m_TenHo1 = Point();
    return s;
  }

  JwwArchive Archive() {
    JwwArchive a;
    jwwHeadInit(a.JWWHd);
    JWWHead& h = a.JWWHd;
    // 255 is the last code the archive reader hands on unchanged; 256 and 70000 are beyond it and
    // are the ones CompareOpen replaces in the model's input.
    h.m_nZumen = static_cast<uint32_t>(Pick(3) ? Pick(15) : OneOf({15, 200, 255, 256, 70000}));
    h.m_nWriteGLay = static_cast<uint32_t>(Pick(4) ? Pick(16) : OneOf({16u, 255u, 0xFFFFFFFFu}));
    for (JWWGLay& g : h.GLay) {
      // One scale in six is zero, negative, not finite or so small that dividing by it can
      // overflow, which a file may hold although no drawing can be made at such a scale.
      g.m_adScale = Pick(6) ? OneOf({1.0, 50.0, 100.0, 0.5, 1.0 / 3}) : OneOf({0.0, -5.0, kNaN, kInf, 1e-300});
      g.m_anGLay = OneOf<uint32_t>({0, 1, 2, 2, 3, 4, 0xFFFFFFFF});
      for (uint32_t& l : g.m_aanLay) l = OneOf<uint32_t>({0, 1, 2, 2, 2, 3, 9});
    }
    for (int i = 0; i < 10; ++i) {
      h.m_Pen[i].m_m_aPenColor = static_cast<uint32_t>(Pick(0x1000000));
      h.m_PrtPen[i].m_aPrtpenColor = static_cast<uint32_t>(Pick(0x1000000));
      // 256 is one more than a byte holds and 70000 does not fit in 16 bits. The radius 1e40 below
      // is finite as a double but beyond the largest float, about 3.4e38.
      h.m_PrtPen[i].m_anPrtPenWidth = static_cast<uint32_t>(OneOf({0, 1, 5, 255, 256, 70000}));
      h.m_PrtPen[i].m_adPrtTenHankei = OneOf({0.0, 0.3, 1e40});
      h.m_Moji[i] = JWWMojiStyle{Size(), Size(), OneOf({0.0, 0.55, -4000.0}), static_cast<uint32_t>(Pick(10))};
    }
    h.m_strMemo = String();
    // The index is drawn anew each time, so a later name may replace an earlier one and fewer than
    // six layers end up named.
    for (int i = 0; i < 6; ++i) h.m_aStrLayName[Pick(256)] = String();
    h.m_aStrGLayName[Pick(16)] = ToCp932(QString::fromUtf8("平面図"));
    // 0 to 11 records, so one archive in twelve starts without elements. Each kind has its own
    // list, and the order of drawing survives only within a kind.
    const int n = Pick(12);
    for (int i = 0; i < n; ++i) {
      switch (Pick(6)) {
        case 0: a.JwwSen.push_back(Line()); break;
        case 1: a.JwwTen.push_back(Point()); break;
        case 2: a.JwwEnko.push_back(Arc()); break;
        case 3: a.JwwSunpou.push_back(Dimension()); break;
        case 4: a.JwwSolid.push_back(CDataSolid{Root(), 1, 2, 3, 4, 5, 6, 7, 8, 0}); break;
        default: a.JwwMoji.push_back(Text());
      }
    }
    // Texts of the sizes of an earlier one, in another pen, font or string.
    if (!a.JwwMoji.empty() && Pick(3) == 0) {
      // A copy, since it is changed and then appended to the vector it came from. The unchanged
      // sizes with a new pen or font make the rule for sharing a text style matter: a text may
      // reuse the earlier style only if everything that belongs to a style agrees.
      CDataMoji again = a.JwwMoji[Pick(static_cast<int>(a.JwwMoji.size()))];
      again.Root.m_nPenColor = Pick(2) ? again.Root.m_nPenColor : Pen();
      if (Pick(3) == 0) again.m_strFontName = ToCp932(QStringLiteral("Arial"));
      again.m_string = String();
      a.JwwMoji.push_back(again);
    }
    // Now and then more distinct text sizes than there are styles.
    if (Pick(40) == 0)
      for (int i = 0; i < 64; ++i) a.JwwMoji.push_back(CDataMoji{CData{0, 1, 1, 1, 0, 0, 0}, 1, 1, 11, 1, 0, 1 + i * 0.1, 2, 0, 0, {}, "S"});
    return a;
  }

 private:
  // The only state of the class; each draw moves it on, so two generators with the same seed and
  // the same calls stay in step.
  std::mt19937 g_;
};

// ---- Comparing -------------------------------------------------------------------------------

bool Same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }
// Compares directions rather than numbers: 0 and 360 agree, and 359.9999999999 agrees with 0
// because the remainder is about -1e-10. A NaN against a number gives a NaN distance, which is not
// below the limit, so it counts as different. Start and end are judged one by one, so 0 to 0 and 0
// to 360 look alike here.
bool SameAngle(double a, double b) {
  if (Same(a, b)) return true;
  const double d = std::fabs(std::remainder(a - b, 360.0));
  return d < 1e-9;
}

// The differences between two elements, in the fields their kind uses; empty when equal.
bool NearValue(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); }

// Notes of the fields that differ, with both values.
struct Notes {
  std::ostringstream o;
  // 17 significant digits are enough to tell any two doubles apart, so values that differ in the
  // last bit are not printed as the same number.
  Notes() { o.precision(17); }
  // The unary plus turns byte-sized fields into int; without it the stream would write them as
  // characters. It also limits this to arithmetic types, which is why strings are compared
  // separately.
  template <class G, class W>
  void same(const char* what, G g, W w) {
    if (!(g == w)) o << what << " " << +g << " vs " << +w << "; ";
  }
  void check(bool ok, const char* what, double g, double w) {
    if (!ok) o << what << " " << g << " vs " << w << "; ";
  }
};

// Compares the common fields first and then those of the kind alone. When the kinds differ it
// stops at once, since the remaining fields would mean different things on the two sides.
std::string Diff(const Rdata& got, const Rdata& want, const QStringList& gotStrings, const QStringList& wantStrings) {
  Notes n;
  std::ostringstream& o = n.o;
  auto field = [&](const char* what, auto g, auto w) { n.same(what, g, w); };
  // Two NaNs agree and -0 equals 0, but otherwise no tolerance is given: coordinates have to match
  // to the last bit. Only the angles of an arc go through SameAngle.
  auto exact = [&](const char* what, double g, double w) { n.check(Same(g, w), what, g, w); };
  auto angle = [&](const char* what, double g, double w) { n.check(SameAngle(g, w), what, g, w); };
  field("kind", int(got.ztyp), int(want.ztyp));
  if (got.ztyp != want.ztyp) return o.str();
  field("col", got.col, want.col);
  field("typ", got.typ, want.typ);
  field("glp", got.glp, want.glp);
  field("lay", got.lay, want.lay);
  field("flg", got.flg, want.flg);
  field("atu", got.atu, want.atu);
  field("jww line type", JwwLineType(got), JwwLineType(want));
  field("curve group", CurveGroup(got), CurveGroup(want));
  switch (want.ztyp) {
    case DrSen:
      exact("x1", got.x1, want.x1), exact("y1", got.y1, want.y1), exact("x2", got.x2, want.x2), exact("y2", got.y2, want.y2);
      break;
    case DrTen:
      exact("tx1", got.tx1, want.tx1), exact("ty1", got.ty1, want.ty1), exact("temporary", got.tkakudo, want.tkakudo);
      break;
    case Dren:
      exact("ex1", got.ex1, want.ex1), exact("ey1", got.ey1, want.ey1), exact("r", got.r, want.r);
      exact("henpei", got.henpei, want.henpei);
      angle("kaisikaku", got.kaisikaku, want.kaisikaku), angle("syurokaku", got.syurokaku, want.syurokaku);
      angle("katamuki", got.katamuki, want.katamuki);
      break;
    case DrMozi:
      exact("mx1", got.mx1, want.mx1), exact("my1", got.my1, want.my1), exact("mx2", got.mx2, want.mx2);
      exact("my2", got.my2, want.my2), exact("kakudo", got.kakudo, want.kakudo);
      // The style number is compared along with the sizes, so the converter and the model must
      // hand out text styles in the same order and share them in the same cases.
      field("m_h", got.m_h, want.m_h), field("m_w", got.m_w, want.m_w), field("m_pt", got.m_pt, want.m_pt);
      field("no", got.no, want.no), field("y_t", got.y_t, want.y_t), field("itaric", got.itaric, want.itaric);
      field("futosa", got.futosa, want.futosa), field("f_no", got.f_no, want.f_no);
      // The two drawings keep separate string lists, so the strings are compared and not the
      // indexes. An index outside the list reads as an empty string.
      if (gotStrings.value(got.s) != wantStrings.value(want.s))
        o << "string '" << gotStrings.value(got.s).toStdString() << "' vs '" << wantStrings.value(want.s).toStdString() << "'; ";
      break;
    default: break;
  }
  return o.str();
}

// The differences between the converter's drawing and the model's.
std::string Diff(const Drawing& got, const Opened& want) {
  // Mismatches in the header are all collected, while layers and elements stop at their first one.
  // The model must have been run before this, as its drawing is dereferenced without a test.
  std::ostringstream o;
  const Drawing& w = *want.drawing;
  auto field = [&](const std::string& what, auto g, auto x) {
    if (!(g == x)) o << what << "; ";
  };
  field("paper", got.FPapa_No, w.FPapa_No);
  for (int g = 0; g < 16; ++g) field("scale " + std::to_string(g), got.FGrupe_Scale[g], w.FGrupe_Scale[g]);
  field("bar states", got.layerBar, w.layerBar);
  field("write group", got.FWriteGrupe_No, w.FWriteGrupe_No);
  field("write layer", got.FWriteReiya_No, w.FWriteReiya_No);
  if (got.Color != w.Color) o << "screen colour " << got.Color << " vs " << w.Color << "; ";
  if (got.pens.Pen_color[0] != w.pens.Pen_color[0]) o << "pen 0 " << got.pens.Pen_color[0] << " vs " << w.pens.Pen_color[0] << "; ";
  field("pen colours", got.pens.Pen_color, w.pens.Pen_color);
  field("print colours", got.pens.PrPen_color, w.pens.PrPen_color);
  field("pen widths", got.pens.Pen_width, w.pens.Pen_width);
  field("point radii", got.pens.Pen_Tenkei, w.pens.Pen_Tenkei);
  for (int k = 0; k <= 60; ++k) {
    const Rmoziretu2 &g = got.FMyMoziRetu[k], &x = w.FMyMoziRetu[k];
    if (!(g == x))
      o << "text style " << k << " (" << g.Haba << "/" << g.takasa << "/" << g.Pitch << " col " << g.col << " font "
        << g.fontname.bytes().toHex().toStdString() << " vs " << x.Haba << "/" << x.takasa << "/" << x.Pitch << " col "
        << x.col << " font " << x.fontname.bytes().toHex().toStdString() << "); ";
  }
  field("comment", got.JwFile_Koment, w.JwFile_Koment);
  field("names", got.names, w.names);
  // Works out what a layer comes to from its group's state and its own, and checks the table the
  // store reads. A group at 0 makes its layers 0; a group at 1 holds them at 1 at most, so group 1
  // with layer 2 gives 1 and with layer 0 gives 0; any other group leaves the layer's own state.
  for (int i = 0; i < 256; ++i) {
    const int g = i / 16, l = i % 16;
    const uint8_t gs = w.layerBar.LGCheck[g], ls = w.layerBar.LCheck[i];
    const uint8_t eff = gs == 0 ? 0 : gs == 1 ? (ls == 0 ? 0 : 1) : ls;
    if (got.store.FRead_Check[i] != eff) {
      o << "effective state " << g << "/" << l << "; ";
      break;
    }
  }
  if (got.store.Fdata.size() != want.elements.size()) {
    o << "element count " << got.store.Fdata.size() << " vs " << want.elements.size() << "; ";
  }
  // Elements are still compared up to the shorter length after a count mismatch, since the first
  // pair that differs shows where one was lost or added. The loop then stops: one missing element
  // shifts all the later pairs.
  const size_t n = std::min(got.store.Fdata.size(), want.elements.size());
  for (size_t i = 0; i < n; ++i) {
    const std::string d = Diff(got.store.Fdata[i], want.elements[i], got.store.FStrList, want.strings);
    if (!d.empty()) {
      o << "element " << i << ": " << d;
      break;
    }
  }
  return o.str();
}

// ---- Reading ---------------------------------------------------------------------------------

std::string Describe(const CData& c) {
  std::ostringstream o;
  o << "[grp " << c.m_lGroup << " style " << +c.m_nPenStyle << " pen " << c.m_nPenColor << " g " << c.m_nGLayer << " l "
    << c.m_nLayer << " f " << c.m_sFlg << "]";
  return o.str();
}
std::string Describe(const CDataMoji& m) {
  std::ostringstream o;
  o << Describe(m.Root) << " at " << m.m_start_x << "," << m.m_start_y << " size " << m.m_dSizeX << "/" << m.m_dSizeY << "/"
    << m.m_dKankaku << " kind " << m.m_nMojiShu << " '" << FromCp932(m.m_string).toStdString() << "'";
  return o.str();
}
// Prints the records of a failing case, but of the header only the paper. Differences in pens,
// text styles or names have to be understood from the diff itself.
std::string Describe(const JwwArchive& a) {
  std::ostringstream o;
  o.precision(17);
  o << "paper " << a.JWWHd.m_nZumen << "\n";
  for (const CDataSen& s : a.JwwSen) o << " line " << Describe(s.Root) << " " << s.m_start_x << "," << s.m_start_y << "\n";
  for (const CDataTen& t : a.JwwTen) o << " point " << Describe(t.Root) << " " << t.m_start_x << "," << t.m_start_y << "\n";
  for (const CDataEnko& e : a.JwwEnko)
    o << " arc " << Describe(e.Root) << " r " << e.m_dHankei << " start " << e.m_radKaishiKaku << " sweep " << e.m_radEnkoKaku
      << " f " << e.m_dHenpeiRitsu << " whole " << e.m_bZenEnFlg << "\n";
  for (const CDataMoji& m : a.JwwMoji) o << " text " << Describe(m) << "\n";
  for (const CDataSunpou& s : a.JwwSunpou) o << " dimension " << Describe(s.Root) << " text " << Describe(s.Moji) << "\n";
  return o.str();
}

// An empty diff means agreement. If writing or reading the bytes fails, the model stays empty and
// adds nothing to the branch counts; if only the opening fails, the model's result is still there.
struct ReadOutcome {
  std::string diff;
  Opened model;
};

// The model works on the original records while the converter gets what came back from the bytes,
// so a field the archive writer or reader changes also appears as a difference.
ReadOutcome CompareOpen(const JwwArchive& original, const JwwOpenSettingsRec& options, JwwOpenMode mode) {
  // Through the archive's own writer and reader, as a file would come.
  const JwwEncodeResult bytes = EncodeJwwArchive(original);
  if (!bytes.ok()) return {"encode: " + bytes.error.toStdString(), {}};
  JwwReadResult read = ReadJwwArchive(bytes.bytes, QStringLiteral("r.jww"));
  if (!read.archive) return {"read: " + read.error.toStdString(), {}};
  // A newly made drawing, the same starting state as the one the converter fills below. What the
  // file does not set must then keep equal defaults on both sides.
  const Drawing before;
  // The archive reader takes paper codes above 255 as A3.
  JwwArchive modelInput = original;
  if (modelInput.JWWHd.m_nZumen > 255) modelInput.JWWHd.m_nZumen = 2;
  ReadOutcome out{{}, OpenModel(modelInput, before, options, mode).run()};
  Drawing got;
  const DrawingFileResult r = JwwToDrawing(*read.archive, got, options, mode);
  if (!r.ok) return {"open failed: " + r.message.toStdString(), std::move(out.model)};
  out.diff = Diff(got, out.model);
  // The message about what was not kept must be exact: the number of solids the model counted, or
  // empty if there were none.
  const QString solids = out.model.solids ? QStringLiteral("ソリッド %1個").arg(out.model.solids) : QString();
  if (r.notKept != solids) out.diff += "not kept '" + r.notKept.toStdString() + "'; ";
  // With the pens from the file every text of a pen 1..8 shows its pen's colour (while every
  // text has a style of its own).
  bool ordinaryPens = true;
  for (const CDataMoji& m : original.JwwMoji) ordinaryPens = ordinaryPens && m.Root.m_nPenColor >= 1 && m.Root.m_nPenColor <= 8;
  for (const CDataSunpou& s : original.JwwSunpou)
    ordinaryPens = ordinaryPens && s.Moji.Root.m_nPenColor >= 1 && s.Moji.Root.m_nPenColor <= 8;
  ordinaryPens = ordinaryPens && original.JwwMoji.size() + original.JwwSunpou.size() <= 60;
  // The check is made only when its condition is certain. A pen outside 1 to 8 can make a text
  // change colour, and beyond 60 texts and dimensions styles may have to be shared. An archive
  // without texts passes the condition and must report no change either.
  if (options.jSencol_Han && ordinaryPens && !r.changed.isEmpty()) out.diff += "changed '" + r.changed.toStdString() + "'; ";
  return out;
}

TEST(JwwConvertSecondReading, RandomRecordSetsOpenAsTheModelSays) {
  Random rnd(20261218);
  std::array<int64_t, kBranchCount> branches{};
  constexpr int kCases = 1500;
  int failures = 0;
  for (int i = 0; i < kCases; ++i) {
    const JwwArchive a = rnd.Archive();
    // The four values are drawn in the order of the fields, as braces guarantee. One case in five
    // is opened in view mode below, so both modes meet every mix of options.
    const JwwOpenSettingsRec options{rnd.Chance(30), rnd.Chance(60), rnd.Chance(50), rnd.Pick(0x1000000)};
    const JwwOpenMode mode = rnd.Chance(20) ? JwwOpenMode::View : JwwOpenMode::Open;
    const ReadOutcome r = CompareOpen(a, options, mode);
    for (int b = 0; b < kBranchCount; ++b) branches[b] += r.model.branch[b];
    // The counter goes up only for a case that differs, and the test goes on after the tenth
    // report, so the final check sees the full number. To make case i again, the cases before it
    // must be drawn too, as they share one generator.
    if (!r.diff.empty() && ++failures <= 10) ADD_FAILURE() << "case " << i << ": " << r.diff << (mode == JwwOpenMode::View ? " (view)" : "") << "\n" << Describe(a);
  }
  EXPECT_EQ(failures, 0);
  // Every branch of the model is taken by a fair share of the inputs.
  for (int b = 0; b < kBranchCount; ++b) EXPECT_GE(branches[b], 15) << "branch " << b;
}

// Width and height are equal, and the line type, layer and group are plain, so two such texts
// differ only in string, size and pen. Different sizes then stand for different text styles.
CDataMoji PlainText(const char* s, double size, uint16_t pen = 1) {
  CDataMoji m;
  m.Root = CData{0, 1, pen, 1, 0, 0, 0};
  m.m_start_x = 10, m.m_start_y = 10, m.m_end_x = 20, m.m_end_y = 10;
  m.m_dSizeX = m.m_dSizeY = size;
  m.m_string = ToCp932(QString::fromUtf8(s));
  return m;
}

// Record sets on which the converter and the model once disagreed, each now agreeing with the
// model; `style` is the style the last text added must have taken (0: not looked at).
TEST(JwwConvertSecondReading, InputsThatOnceDisagreed) {
  // `build` fills an archive that has only a fresh header. `style` is compared with the model's
  // last element; the converter is held to it as well, because the diff compares style numbers.
  struct Row {
    const char* what;
    std::function<void(JwwArchive&)> build;
    int style;
  };
  // In the first row the blank text of size 5 uses up style 1 although nothing is drawn for it, so
  // the shown text of size 3.5 must get style 2.
  const Row rows[] = {
      {"a blank text takes its style before it is left out",
       [](JwwArchive& a) { a.JwwMoji = {PlainText(" \t", 5), PlainText("shown", 3.5)}; }, 2},
      {"an empty dimension text takes its style and adds nothing",
       [](JwwArchive& a) {
         // Were dimensions handled before the texts, the empty text of size 5 would take style 1
         // and the shown one style 2. The expected 1 therefore pins the order of the lists.
         CDataSunpou d;
         d.Moji = PlainText("", 5);
         d.Sen = CDataSen{CData{0, 1, 1, 1, 0, 0, 0}, 0, 0, 10, 0};
         a.JwwSunpou = {d};
         a.JwwMoji = {PlainText("shown", 3.5)};
       },
       1},  // the texts of the main list come before the dimensions
      {"the screen colour is the background pen's",
       [](JwwArchive& a) { a.JWWHd.m_Pen[0].m_m_aPenColor = 0x123456; }, 0},
      {"a dimension's text carries the dimension's curve attribute and line type",
       [](JwwArchive& a) {
         // The dimension, its text and its line carry three different group numbers, 57017, 606
         // and 57316, so the result shows which of them the text was given.
         CDataSunpou d;
         d.Root = CData{57017, 12, 1, 1, 0, 0, 0};
         d.Moji = PlainText("1000", 2.5);
         d.Moji.Root.m_lGroup = 606;
         d.Sen = CDataSen{CData{57316, 1, 1, 1, 0, 0, 0}, 0, 0, 10, 0};
         a.JwwSunpou = {d};
       },
       0},
      {"a text keeps a JWW-only line type", [](JwwArchive& a) { a.JwwMoji = {PlainText("t", 3)}, a.JwwMoji[0].Root.m_nPenStyle = 12; }, 0},
      {"a temporary-point flag is kept as its number, a point keeps no line type",
       [](JwwArchive& a) { a.JwwTen = {CDataTen{CData{0, 99, 1, 1, 0, 0, 0}, 5, 5, 2, 0, 0, 0}}; }, 0},
      {"a text whose size is no finite number is left out and takes no style",
       [](JwwArchive& a) {
         // The two texts left out come first on purpose: if each took a style, the shown text
         // would end up with style 3 instead of 1.
         a.JwwMoji = {PlainText("nan", 3), PlainText("inf", 3), PlainText("shown", 4)};
         a.JwwMoji[0].m_dSizeX = kNaN;
         a.JwwMoji[1].m_dKankaku = kInf;
       },
       1},
      {"an arc whose centre is no finite number is left out",
       [](JwwArchive& a) { a.JwwEnko = {CDataEnko{CData{0, 1, 1, 1, 0, 0, 0}, kInf, 0, 5, 0, 1, 0, 1, 0}}; }, 0},
      {"an arc of a whole turn whose ends meet, without the whole flag, is the whole figure",
       [](JwwArchive& a) {
         // The first arc starts beyond one turn and has a flag of 2, neither 0 nor 1. The second
         // has a flag of 0 and a sweep of 6.2832, which passes a full turn by about 0.0000147
         // radians or 0.00084 degrees, so its ends count as meeting.
         a.JwwEnko = {CDataEnko{CData{0, 1, 1, 1, 0, 0, 0}, 0, 0, 5, 8.3265215985441294, 6.2831854820251465, 0, 1, 2},
                      CDataEnko{CData{0, 1, 1, 1, 0, 0, 0}, 0, 0, 5, 3.2, 6.2832, 0, 1, 0}};
       },
       0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    JwwArchive a;
    jwwHeadInit(a.JWWHd);
    a.JWWHd.m_nZumen = 3;
    row.build(a);
    // Each row runs with the three switches all off and all on, as the style numbers and left-out
    // elements must not depend on where pens and styles come from.
    for (const bool fromFile : {false, true}) {
      const JwwOpenSettingsRec options{fromFile, fromFile, fromFile, 0x0F0F0F};
      const ReadOutcome r = CompareOpen(a, options, JwwOpenMode::Open);
      EXPECT_EQ(r.diff, "");
      if (row.style != 0) {
        // Calling back() on an empty vector is undefined, so the test ends here if the model kept
        // no element.
        ASSERT_FALSE(r.model.elements.empty());
        EXPECT_EQ(r.model.elements.back().no, row.style);
      }
    }
  }
}

// ---- Writing ---------------------------------------------------------------------------------

class RandomDrawing {
 public:
  explicit RandomDrawing(uint32_t seed) : r_(seed) {}

  // The order matters: styles take their colours from the pens set before them, and texts copy
  // their sizes from the styles. Elements therefore come last.
  std::unique_ptr<Drawing> Make() {
    auto owner = std::make_unique<Drawing>();
    Drawing& d = *owner;
    d.FPapa_No = static_cast<uint8_t>(r_.Pick(15));
    for (double& s : d.FGrupe_Scale) s = r_.OneOf({1.0, 1.0, 50.0, 100.0, 1.0 / 3, 2.5});
    // 3 is above the highest state a file brings back, so the round trip has to see it lowered to
    // 2.
    for (uint8_t& s : d.layerBar.LGCheck) s = static_cast<uint8_t>(r_.OneOf({0, 1, 2, 2, 3}));
    for (uint8_t& s : d.layerBar.LCheck) s = static_cast<uint8_t>(r_.OneOf({0, 1, 2, 2, 2}));
    for (uint8_t& l : d.layerBar.FR_ban) l = static_cast<uint8_t>(r_.Pick(16));
    d.FWriteGrupe_No = static_cast<uint8_t>(r_.Pick(16));
    d.Color = static_cast<uint32_t>(r_.Pick(0x1000000));
    for (int i = 1; i <= 9; ++i) {
      // Three pens in four get a grey of their own, pen 3 for example 0x030303, so a style colour
      // taken from such a pen points to that pen. The radii below are multiples of 0.25, which a
      // float holds exactly, and can be compared without tolerance.
      d.pens.Pen_color[i] = static_cast<uint32_t>(r_.Pick(4) ? 0x010101 * i : r_.Pick(0x1000000));
      d.pens.PrPen_color[i] = static_cast<uint32_t>(r_.Pick(0x1000000));
      d.pens.Pen_width[i] = static_cast<uint8_t>(r_.Pick(256));
      d.pens.Pen_Tenkei[i] = static_cast<float>(r_.Pick(20) * 0.25);
    }
    for (int k = 1; k <= 60; ++k) {
      Rmoziretu2& st = d.FMyMoziRetu[k];
      st.Haba = static_cast<uint16_t>(r_.Pick(8) ? 10 + r_.Pick(90) : r_.OneOf({0, 65535}));
      st.takasa = static_cast<uint16_t>(r_.Pick(8) ? 10 + r_.Pick(90) : r_.OneOf({0, 65535}));
      st.Pitch = static_cast<int16_t>(r_.OneOf({0, 0, 5, -3, 32767}));
      // Two styles in three use the colour of one of the pens 1 to 9. The rest have an arbitrary
      // colour that seldom equals a pen's, so a pen has to be found for them when saving.
      st.col = r_.Pick(3) ? d.pens.Pen_color[1 + r_.Pick(9)] : static_cast<uint32_t>(r_.Pick(0x1000000));
      if (r_.Pick(4) == 0) st.fontname.assign(ToCp932(QString::fromUtf8("ＭＳ 明朝")));
    }
    for (int i = 0; i < 4; ++i) d.names.layer[r_.Pick(256)] = Name();
    d.names.group[r_.Pick(16)] = Name();
    d.JwFile_Koment = Name();
    const int n = r_.Pick(14);
    for (int i = 0; i < n; ++i) Element(d);
    return owner;
  }

 private:
  QString Name() {
    // The emoji has no place in code page 932, so a name or comment holding it cannot be written
    // unchanged and has to be counted as recoded. The half-width kana do exist there and must not
    // be counted.
    return r_.OneOf({QString(), QString::fromUtf8("壁"), QStringLiteral("Axis A"), QString::fromUtf8("面積😀"),
                     QString::fromUtf8("通り芯ｱｲｳ")});
  }
  Rdata Head(ZuDrawType kind) {
    Rdata e;
    e.ztyp = kind;
    // Pens 9 and 10 are drawn although the round trip expects at most 8 back, so about one element
    // in five has its pen lowered when saved.
    e.col = static_cast<uint8_t>(1 + r_.Pick(10));
    e.typ = static_cast<uint8_t>(1 + r_.Pick(9));
    e.glp = static_cast<uint8_t>(r_.Pick(16));
    e.lay = static_cast<uint8_t>(r_.Pick(16));
    if (r_.Pick(6) == 0) SetCurveGroup(e, static_cast<uint32_t>(1 + r_.Pick(5000)));
    // Texts never get a line type of this sort. For the other kinds the ordinary type is set back
    // to 1 together with it, and both values must come back from a file.
    if (kind != DrMozi && r_.Pick(8) == 0) {
      SetJwwLineType(e, static_cast<uint8_t>(r_.OneOf({10, 12, 14, 15, 18})));
      e.typ = 1;
    }
    return e;
  }
  double X() { return r_.Pick(4) ? r_.Uniform(-100, 1300) : std::round(r_.Uniform(0, 900)); }
  // Degrees in [0, 360), now and then an exact quarter or the same as another.
  double Degrees() { return r_.Pick(3) ? r_.Uniform(0, 360) : r_.OneOf({0.0, 90.0, 180.0, 270.0, 359.5}); }
  void Element(Drawing& d) {
    // Two of the seven numbers make texts and two make kinds the file has no record for, so a
    // line, a point and an arc each come up in one draw of seven.
    switch (r_.Pick(7)) {
      case 0: {
        Rdata e = Head(DrSen);
        e.x1 = X(), e.y1 = X(), e.x2 = X(), e.y2 = X();
        d.store.Filedata_add(e);
        break;
      }
      case 1: {
        Rdata e = Head(DrTen);
        e.tx1 = X(), e.ty1 = X();
        e.tkakudo = r_.Pick(4) == 0 ? r_.OneOf({1.0, 2.0}) : 0.0;
        d.store.Filedata_add(e);
        break;
      }
      case 2: {
        Rdata e = Head(Dren);
        e.ex1 = X(), e.ey1 = X();
        e.r = r_.Uniform(0.5, 400);
        e.kaisikaku = Degrees();
        switch (r_.Pick(5)) {
          case 0: e.syurokaku = e.kaisikaku; break;
          // 0.0005 and 0.0008 are below a thousandth of a degree and make a whole figure; 0.0015
          // and 0.002 are above it and must remain tiny arcs.
          case 1: e.syurokaku = e.kaisikaku + r_.OneOf({0.0005, 0.0008, 0.0015, 0.002}); break;
          default: e.syurokaku = Degrees();
        }
        e.katamuki = r_.Pick(2) ? 0.0 : Degrees();
        e.henpei = r_.Pick(2) ? 1.0 : r_.OneOf({0.25, 0.5, 2.0});
        d.store.Filedata_add(e);
        break;
      }
      case 3:
      case 4: {
        Rdata e = Head(DrMozi);
        e.mx1 = X(), e.my1 = X();
        e.mx2 = e.mx1 + 20, e.my2 = e.my1;
        e.kakudo = r_.Pick(2) ? 0.0 : Degrees();
        // Three texts in four use styles 1 to 10, as many as the file header has text kinds; the
        // rest use any style from 0 to 60. The sizes below are read from this style, so the number
        // has to be set first.
        e.no = static_cast<uint8_t>(r_.Pick(4) ? 1 + r_.Pick(10) : r_.Pick(61));
        e.y_t = r_.Pick(4) == 0 ? 32 : 0;
        e.m_w = d.FMyMoziRetu[e.no].Haba;
        e.m_h = d.FMyMoziRetu[e.no].takasa;
        e.m_pt = d.FMyMoziRetu[e.no].Pitch;
        e.futosa = 1;
        e.f_no = 1;
        // A string ending in ## and numbers may carry its own size in place of the style's;
        // ReadSuffix decides that for the round trip. The list has a full set of numbers, one with
        // only two, one with no text in front, a zero width and a fractional width.
        d.store.FStrList.append(r_.OneOf({QStringLiteral("A-1"), QString(), QString::fromUtf8("壁芯"),
                                         QStringLiteral("abc##40/40/0/0/0/0"), QStringLiteral("ab##1/2"),
                                         QStringLiteral("##40/40/0/0/0/0"), QStringLiteral("wide##0/40/0/0/0/0"),
                                         QStringLiteral("x##35.9/20/-3/0/0/0"), QString::fromUtf8("面積😀"),
                                         QStringLiteral(" padded ")}));
        // The text refers to its string by position, so the string is appended first and the index
        // taken from the new length. Equal strings get an entry each.
        e.s = static_cast<int32_t>(d.store.FStrList.size() - 1);
        d.store.Filedata_add(e);
        break;
      }
      default: {
        // RoundTripDiff does not expect these kinds back, so they check that the save passes over
        // them without disturbing the elements around them.
        Rdata e = Head(r_.OneOf({DrBox, Drboxsen, Drsankaku}));
        e.x1 = X(), e.y1 = X(), e.x2 = X(), e.y2 = X();
        d.store.Filedata_add(e);
      }
    }
  }

  Random r_;
};

// Relative for values above 1 and absolute below. It allows for the rounding of a conversion
// between degrees and radians, while everything not converted is compared exactly.
bool Near(double a, double b) { return std::fabs(a - b) <= 1e-12 * std::max(1.0, std::fabs(b)); }

std::string Diff(const JwwArchive& got, const Saved& model) {
  std::ostringstream o;
  o.precision(17);
  const JwwArchive& want = model.archive;
  JWWHead wh = want.JWWHd;
  // The grid travels in the scale-tick fields; it is not the subject here.
  const JWWHead& gh = got.JWWHd;
  // The grid values are copied from the result into the expected header, so the comparison of
  // whole headers further down cannot fail on them.
  wh.m_nMemoriMode = gh.m_nMemoriMode, wh.m_dMemoriX = gh.m_dMemoriX, wh.m_dMemoriY = gh.m_dMemoriY;
  wh.m_DpMemoriKijunTen_x = gh.m_DpMemoriKijunTen_x, wh.m_DpMemoriKijunTen_y = gh.m_DpMemoriKijunTen_y;
  auto field = [&](const std::string& what, const auto& g, const auto& w) {
    if (!(g == w)) o << what << "; ";
  };
  field("paper", gh.m_nZumen, wh.m_nZumen);
  field("write group", gh.m_nWriteGLay, wh.m_nWriteGLay);
  for (int g = 0; g < 16; ++g) field("group " + std::to_string(g), gh.GLay[g], wh.GLay[g]);
  for (int i = 0; i < 10; ++i)
    if (!(gh.m_Pen[i] == wh.m_Pen[i]))
      o << "screen pen " << i << " " << gh.m_Pen[i].m_m_aPenColor << "/" << gh.m_Pen[i].m_anPrtPenWidth << " vs "
        << wh.m_Pen[i].m_m_aPenColor << "/" << wh.m_Pen[i].m_anPrtPenWidth << "; ";
  field("print pens", gh.m_PrtPen, wh.m_PrtPen);
  for (int k = 0; k < 10; ++k) field("text kind " + std::to_string(k + 1), gh.m_Moji[k], wh.m_Moji[k]);
  field("memo", gh.m_strMemo, wh.m_strMemo);
  field("layer names", gh.m_aStrLayName, wh.m_aStrLayName);
  field("group names", gh.m_aStrGLayName, wh.m_aStrGLayName);
  // Compares whole headers to catch a field not named above. It is skipped once a named field has
  // differed, as it would then only repeat that.
  if (o.str().empty()) field("other header fields", gh, wh);
  field("line count", got.JwwSen.size(), want.JwwSen.size());
  field("point count", got.JwwTen.size(), want.JwwTen.size());
  field("arc count", got.JwwEnko.size(), want.JwwEnko.size());
  field("text count", got.JwwMoji.size(), want.JwwMoji.size());
  // The sum must be zero: a saved drawing consists of lines, points, arcs and texts alone, even if
  // it held boxes or triangles.
  field("nothing else", got.JwwSolid.size() + got.JwwBlock.size() + got.JwwSunpou.size() + got.JwwBundleImage.size() +
                            size_t(got.JwwBlockList.BlockListCount()), size_t(0));
  for (size_t i = 0; i < std::min(got.JwwSen.size(), want.JwwSen.size()); ++i)
    if (!(got.JwwSen[i] == want.JwwSen[i])) o << "line " << i << "; ";
  for (size_t i = 0; i < std::min(got.JwwTen.size(), want.JwwTen.size()); ++i)
    if (!(got.JwwTen[i] == want.JwwTen[i])) o << "point " << i << "; ";
  for (size_t i = 0; i < std::min(got.JwwEnko.size(), want.JwwEnko.size()); ++i) {
    const CDataEnko &g = got.JwwEnko[i], &w = want.JwwEnko[i];
    // Centre, radius and flattening are carried over unchanged and must be identical; only the
    // three angles are converted and get the tolerance of Near.
    if (!(g.Root == w.Root) || g.m_start_x != w.m_start_x || g.m_start_y != w.m_start_y || g.m_dHankei != w.m_dHankei ||
        g.m_dHenpeiRitsu != w.m_dHenpeiRitsu || g.m_bZenEnFlg != w.m_bZenEnFlg || !Near(g.m_radKaishiKaku, w.m_radKaishiKaku) ||
        !Near(g.m_radEnkoKaku, w.m_radEnkoKaku) || !Near(g.m_radKatamukiKaku, w.m_radKatamukiKaku))
      o << "arc " << i << " (start " << g.m_radKaishiKaku << " vs " << w.m_radKaishiKaku << ", sweep " << g.m_radEnkoKaku
        << " vs " << w.m_radEnkoKaku << ", whole " << g.m_bZenEnFlg << " vs " << w.m_bZenEnFlg << "); ";
  }
  for (size_t i = 0; i < std::min(got.JwwMoji.size(), want.JwwMoji.size()); ++i) {
    const CDataMoji &g = got.JwwMoji[i], &w = want.JwwMoji[i];
    // The whole record is compared but only some fields are printed. If the values in the message
    // look equal, the difference is in another one, such as the font, the angle or the position.
    if (!(g == w))
      o << "text " << i << " ('" << FromCp932(g.m_string).toStdString() << "' vs '" << FromCp932(w.m_string).toStdString()
        << "', pen " << g.Root.m_nPenColor << " vs " << w.Root.m_nPenColor << ", kind " << g.m_nMojiShu << " vs "
        << w.m_nMojiShu << ", size " << g.m_dSizeX << "/" << g.m_dSizeY << "/" << g.m_dKankaku << " vs " << w.m_dSizeX
        << "/" << w.m_dSizeY << "/" << w.m_dKankaku << "); ";
  }
  return o.str();
}

std::string Diff(const SaveLeftOut& got, const Saved& want) {
  std::ostringstream o;
  auto count = [&](const char* what, int64_t g, int64_t w) {
    if (g != w) o << what << " " << g << " vs " << w << "; ";
  };
  count("pen colours", got.penColours, want.penColours);
  count("unwritable", got.unwritable, want.unwritable);
  count("texts recoded", got.textsRecoded, want.textsRecoded);
  count("text styles", got.textStyles, want.textStyles);
  count("layer names recoded", got.layerNamesRecoded, want.layerNamesRecoded);
  count("group names recoded", got.groupNamesRecoded, want.groupNamesRecoded);
  count("comments recoded", got.commentsRecoded, want.commentsRecoded);
  // What a JWW file holds in full is never counted as lost.
  count("pictures", got.pictures, 0);
  count("hidden lines", got.hiddenLines + got.hiddenTexts + got.hiddenPoints, 0);
  count("auxiliary", got.auxiliary, 0);
  // The generator does make temporary points, curve groups, flattened arcs and the extra line
  // types, so these zeros demand that such elements are kept and not reported as lost.
  count("temporary points", got.temporaryPoints, 0);
  count("curve attributes", got.curveAttributes, 0);
  count("jww line types", got.jwwLineTypes, 0);
  count("ellipses", got.ellipses, 0);
  count("penless", got.penless, 0);
  count("names cut", got.layerNames + got.groupNames + got.comments + got.layerNamesCut + got.groupNamesCut + got.commentsCut, 0);
  count("text spacing", got.textSpacing, 0);
  count("text colours", got.textColours, 0);
  count("fill colours", got.fillColours, 0);
  return o.str();
}

TEST(JwwConvertSecondReading, RandomDrawingsSaveAsTheModelSays) {
  RandomDrawing rnd(1218);
  constexpr int kCases = 1000;
  int failures = 0;
  std::array<int64_t, kSaveBranchCount> branches{};
  for (int i = 0; i < kCases; ++i) {
    const auto d = rnd.Make();
    SaveLeftOut left;
    // One call gives both results, the records and the counts of what could not be kept, and each
    // is checked against the same run of the model. No bytes are written here; that is left to the
    // round trip.
    const JwwArchive got = DrawingToJww(*d, &left);
    const Saved want = SaveModel(*d);
    for (int b = 0; b < kSaveBranchCount; ++b) branches[b] += want.branch[b];
    const std::string diff = Diff(got, want) + Diff(left, want);
    if (!diff.empty() && ++failures <= 10) {
      std::ostringstream kinds;
      for (const Rdata& e : d->store.Fdata)
        kinds << int(e.ztyp) << (e.ztyp == DrMozi ? "'" + d->store.FStrList.value(e.s).toStdString() + "'" : "")
              << (e.ztyp == DrTen ? " t" + std::to_string(e.tkakudo) + " j" + std::to_string(JwwLineType(e)) : "") << " ";
      ADD_FAILURE() << "case " << i << ": " << diff << " kinds " << kinds.str();
    }
  }
  EXPECT_EQ(failures, 0);
  // The model's counters show that the random drawings reach each of its branches at least 15
  // times in the 1000 cases; changing a weight in RandomDrawing can make this fail alone.
  for (int b = 0; b < kSaveBranchCount; ++b) EXPECT_GE(branches[b], 15) << "branch " << b;
}

// ---- Round trip ------------------------------------------------------------------------------

// What must come back from a drawing written as a JWW file and opened with the pens from the file.
std::string RoundTripDiff(const Drawing& d, const Drawing& back) {
  // The expected values are worked out from the original drawing with the known losses applied,
  // without the model: states are capped, pens above 8 lowered, names passed through the code page
  // and unwritable kinds left out.
  std::ostringstream o;
  o.precision(17);
  auto field = [&](const std::string& what, const auto& g, const auto& w) {
    if (!(g == w)) o << what << "; ";
  };
  field("paper", back.FPapa_No, d.FPapa_No);
  field("scales", back.FGrupe_Scale, d.FGrupe_Scale);
  field("write group", back.FWriteGrupe_No, d.FWriteGrupe_No);
  field("write layers", back.layerBar.FR_ban, d.layerBar.FR_ban);
  // Expected from the write layer of the write group. The drawing's own write layer number is not
  // used, as RandomDrawing never sets it to match.
  field("write layer", back.FWriteReiya_No, d.layerBar.FR_ban[d.FWriteGrupe_No]);
  for (int g = 0; g < 16; ++g) {
    // The write group and the write layers come back editable.
    const uint8_t gs = g == d.FWriteGrupe_No ? 2 : std::min<uint8_t>(d.layerBar.LGCheck[g], 2);
    // A group drawn with state 3 is expected as 2, and the write group as 2 even if it was hidden
    // with 0. The same holds for the write layer of each group.
    field("group state " + std::to_string(g), back.layerBar.LGCheck[g], gs);
    for (int l = 0; l < 16; ++l) {
      const uint8_t ls = l == d.layerBar.FR_ban[g] ? 2 : std::min<uint8_t>(d.layerBar.LCheck[LayerIndex(g, l)], 2);
      field("layer state " + std::to_string(g) + "/" + std::to_string(l), back.layerBar.LCheck[LayerIndex(g, l)], ls);
    }
  }
  for (int i = 0; i <= 9; ++i) field("pen colour " + std::to_string(i), back.pens.Pen_color[i], d.pens.Pen_color[i]);
  for (int i = 1; i <= 9; ++i) {
    field("print colour " + std::to_string(i), back.pens.PrPen_color[i], d.pens.PrPen_color[i]);
    field("pen width " + std::to_string(i), back.pens.Pen_width[i], d.pens.Pen_width[i]);
    field("point radius " + std::to_string(i), back.pens.Pen_Tenkei[i], d.pens.Pen_Tenkei[i]);
  }
  // The expected name makes the same trip through the code page, so a character it lacks counts as
  // no difference, whatever is put in its place.
  for (int i = 0; i < 256; ++i) field("layer name " + std::to_string(i), back.names.layer[i], FromCp932(ToCp932(d.names.layer[i])));
  for (int g = 0; g < 16; ++g) field("group name " + std::to_string(g), back.names.group[g], FromCp932(ToCp932(d.names.group[g])));
  field("comment", back.JwFile_Koment, FromCp932(ToCp932(d.JwFile_Koment)));

  // A file keeps one list per kind, so line, text, line comes back as line, line, text. The
  // pointers follow that order, with empty texts and unwritable kinds left out, and stay valid
  // because the drawing is not changed here.
  std::vector<const Rdata*> written;
  for (ZuDrawType kind : {DrSen, DrTen, Dren, DrMozi})
    for (const Rdata& e : d.store.Fdata)
      if (e.ztyp == kind && !(kind == DrMozi && d.store.FStrList.value(e.s).isEmpty())) written.push_back(&e);
  // With different counts the pairs would no longer belong together, so the comparison ends here
  // with what was found so far.
  if (written.size() != back.store.Fdata.size()) return o.str() + "element count " + std::to_string(back.store.Fdata.size()) + " vs " + std::to_string(written.size());
  for (size_t i = 0; i < written.size(); ++i) {
    const Rdata& e = *written[i];
    const Rdata& b = back.store.Fdata[i];
    Notes n;
    std::ostringstream& x = n.o;
    auto same = [&](const char* what, auto g, auto w) { n.same(what, g, w); };
    auto near = [&](const char* what, double g, double w) { n.check(NearValue(g, w), what, g, w); };
    auto angle = [&](const char* what, double g, double w) { n.check(SameAngle(g, w), what, g, w); };
    same("kind", int(b.ztyp), int(e.ztyp));
    same("glp", b.glp, e.glp);
    same("lay", b.lay, e.lay);
    same("curve group", CurveGroup(b), CurveGroup(e));
    // Texts are left out because they are saved with the pen of their style and not with their
    // own; their colour is checked further down.
    if (e.ztyp != DrMozi) {
      same("col", b.col, std::min<uint8_t>(e.col, 8));
      same("typ", b.typ, e.typ);
      // A point may have been drawn with an extra line type, but it is expected back with none;
      // lines and arcs must keep theirs.
      same("jww line type", JwwLineType(b), e.ztyp == DrTen ? 0 : JwwLineType(e));
    }
    switch (e.ztyp) {
      case DrSen: near("x1", b.x1, e.x1), near("y1", b.y1, e.y1), near("x2", b.x2, e.x2), near("y2", b.y2, e.y2); break;
      case DrTen: near("tx1", b.tx1, e.tx1), near("ty1", b.ty1, e.ty1), same("temporary", b.tkakudo, e.tkakudo); break;
      case Dren: {
        near("ex1", b.ex1, e.ex1), near("ey1", b.ey1, e.ey1), same("r", b.r, e.r), same("henpei", b.henpei, e.henpei);
        angle("katamuki", b.katamuki, e.katamuki);
        // An arc whose ends meet comes back as a whole figure with both angles 0: 90 to 90.0005 is
        // expected as 0 and 0, losing its start, while 90 to 90.0015 must keep both angles.
        if (std::fabs(e.syurokaku - e.kaisikaku) < 0.001) {
          same("whole start", b.kaisikaku, 0.0), same("whole end", b.syurokaku, 0.0);
        } else {
          angle("kaisikaku", b.kaisikaku, e.kaisikaku), angle("syurokaku", b.syurokaku, e.syurokaku);
        }
        break;
      }
      case DrMozi: {
        const QString s = d.store.FStrList.value(e.s);
        Suffix sx;
        const bool suffix = ReadSuffix(s, sx);
        const Rmoziretu2& st = d.FMyMoziRetu[e.no];
        same("col", b.col, TextStylePen(d, e.no));
        same("typ", b.typ, e.typ);
        if (back.store.FStrList.value(b.s) != FromCp932(ToCp932(suffix ? sx.text : s)))
          x << "string '" << back.store.FStrList.value(b.s).toStdString() << "'; ";
        // A size in the string's suffix wins over the style's. For "abc##40/40/0/0/0/0" the text
        // must come back as "abc" with width and height 40, whatever its style says.
        same("width", b.m_w, suffix ? sx.w : int32_t(st.Haba));
        same("height", b.m_h, suffix ? sx.h : int32_t(st.takasa));
        same("spacing", b.m_pt, suffix ? int32_t(ClampSmallInt(sx.p)) : int32_t(st.Pitch));
        // Styles are given out anew when the file is opened, so the style is looked up by the
        // returned text's number and not by the original one. Its width is limited to what a
        // 16-bit field holds.
        same("style width", back.FMyMoziRetu[b.no].Haba, ClampWord(suffix ? sx.w : st.Haba));
        same("vertical", b.y_t, e.y_t);
        near("mx1", b.mx1, e.mx1), near("my1", b.my1, e.my1), near("mx2", b.mx2, e.mx2), near("my2", b.my2, e.my2);
        same("kakudo", b.kakudo, e.kakudo);
        break;
      }
      default: break;
    }
    if (!x.str().empty()) {
      o << "element " << i << ": " << x.str();
      break;
    }
  }
  return o.str();
}

TEST(JwwConvertSecondReading, DrawingsComeBackFromAWholeFile) {
  RandomDrawing rnd(99);
  constexpr int kCases = 600;
  int failures = 0;
  for (int i = 0; i < kCases; ++i) {
    const auto d = rnd.Make();
    const JwwEncodeResult bytes = EncodeJwwArchive(DrawingToJww(*d));
    // A drawing that cannot be written or read back at all ends the test at once, while
    // differences in content are counted so that further cases still run.
    ASSERT_TRUE(bytes.ok()) << bytes.error.toStdString();
    const JwwReadResult read = ReadJwwArchive(bytes.bytes, QStringLiteral("back.jww"));
    ASSERT_TRUE(read.archive) << read.error.toStdString();
    Drawing back;
    ASSERT_TRUE(JwwToDrawing(*read.archive, back, JwwOpenSettingsRec{false, true, true, 0}).ok);
    const std::string diff = RoundTripDiff(*d, back);
    if (!diff.empty() && ++failures <= 10) ADD_FAILURE() << "case " << i << ": " << diff;
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace kelvo
