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

class Random {
 public:
  explicit Random(uint32_t seed) : g_(seed) {}
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(g_); }
  bool Chance(int oneIn) { return Pick(oneIn) == 0; }
  double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(g_); }
  uint32_t Bits() { return static_cast<uint32_t>(g_()); }
  uint8_t Byte() { return static_cast<uint8_t>(Bits()); }
  // Coordinates: ordinary, far out, -0, tiny and subnormal, whole.
  float Coord() {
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
    if (n > 0 && Chance(12)) b[b.size() - 1] = static_cast<char>(0x93);
    return b;
  }

 private:
  std::mt19937 g_;
};

// ---- Random files ------------------------------------------------------------------------------

QByteArray Num(int64_t v) { return QByteArray::number(static_cast<qlonglong>(v)); }
QByteArray Fix(double v, int decimals) {
  char s[64];
  std::snprintf(s, sizeof s, "%.*f", decimals, v);
  return s;
}

// What a random file is made of; the header's counts and pool size can lie.
struct Spec {
  char scaleForm = 'f';
  QByteArray comment;
  std::vector<QByteArray> b2, b3, b4;  // field texts
  std::vector<Line> lines;
  std::vector<Arc> arcs;
  std::vector<Text> texts;
  std::vector<QByteArray> strings;
  std::vector<Point> points;
  std::array<QByteArray, 256> layerNames;
  std::array<QByteArray, 16> groupNames;
  QByteArray fixed;  // temporary points to write layers
  QByteArray poolTail;
  QByteArray trailing;
};

QByteArray Joined(const std::vector<QByteArray>& fields) {
  QByteArray t;
  for (size_t i = 0; i < fields.size(); ++i) t += (i ? "," : "") + fields[i];
  return t;
}

QByteArray Bytes(const Spec& s) {
  JwcBytes b;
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

int64_t PoolBytes(const Spec& s) {
  int64_t n = s.poolTail.size();
  for (const QByteArray& p : s.strings) n += p.size() + 1;
  return n;
}

void SetPool(Spec& s, int64_t first, int64_t end) {
  s.b4[0] = test::PoolAddress(static_cast<uint32_t>(first));
  s.b4[1] = " " + test::PoolAddress(static_cast<uint32_t>(end));
}

Spec RandomSpec(Random& g) {
  Spec s;
  s.scaleForm = g.Chance(4) ? 'i' : 'f';
  s.comment = g.Chance(8) ? g.Cp932(150) : g.Cp932(63);
  const int maxRecords = g.Chance(10) ? 60 : 6;
  for (int i = g.Pick(maxRecords + 1); i > 0; --i) {
    Line l{g.Coord(), g.Coord(), g.Coord(), g.Coord(), 0, 0, g.Byte(), g.Byte(), 0};
    l.typ = static_cast<uint8_t>(g.Chance(6) ? g.Byte() : g.Pick(21));
    l.col = static_cast<uint8_t>(g.Chance(6) ? g.Byte() : g.Pick(12));
    const uint16_t words[] = {0, 0x40, 0x80, 0xC0, 0x1000, 0x9000};
    l.f2 = g.Chance(3) ? static_cast<uint16_t>(g.Bits()) : words[g.Pick(6)];
    s.lines.push_back(l);
  }
  for (int i = g.Pick(maxRecords + 1); i > 0; --i) {
    Arc a{g.Coord(), g.Coord(), g.Chance(6) ? g.Coord() : static_cast<float>(g.Uniform(0, 500)), 0, g.Angle(), g.Angle(),
          g.Angle(), 0, 0, g.Byte(), g.Byte(), g.Byte(), g.Byte()};
    const uint16_t flat[] = {10000, 10000, 0, 65535, static_cast<uint16_t>(g.Bits())};
    a.henpei = flat[g.Pick(5)];
    a.typ = static_cast<uint8_t>(g.Chance(6) ? g.Byte() : g.Pick(12));
    a.col = static_cast<uint8_t>(g.Chance(6) ? g.Byte() : g.Pick(12));
    s.arcs.push_back(a);
  }
  for (int i = g.Pick(maxRecords + 1); i > 0; --i) {
    Text t{g.Coord(), g.Coord(), g.Coord(), g.Coord(), g.Bits(), 0, g.Byte(), 0, g.Byte()};
    if (g.Chance(2)) t.x2 = t.x1 + static_cast<float>(g.Uniform(-50, 50)), t.y2 = t.y1 + static_cast<float>(g.Uniform(-50, 50));
    t.kind = static_cast<uint8_t>(g.Chance(6) ? g.Byte() : g.Pick(13));
    t.yt = g.Chance(3) ? 32 : g.Chance(4) ? g.Byte() : 0;
    s.texts.push_back(t);
    QByteArray str = g.Cp932(g.Chance(10) ? 300 : 20);
    if (g.Chance(15)) str = "^@BM/no/such/folder/" + g.Cp932(6) + ".bmp," + Fix(g.Uniform(0, 500), 2) + "," + Fix(g.Uniform(0, 500), 2);
    s.strings.push_back(str);
  }
  for (int i = g.Pick(maxRecords + 1); i > 0; --i)
    s.points.push_back(Point{g.Coord(), g.Coord(), g.Byte(), static_cast<uint8_t>(g.Chance(6) ? g.Byte() : g.Pick(12)),
                             g.Byte(), g.Byte()});
  if (g.Chance(10)) s.poolTail = QByteArray("xy");

  // Header block 2.
  const int papers[] = {0, 1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14, 5, 6, 7, 15, 255, 256 + 3};
  s.b2 = {Num(s.lines.size()), Num(s.arcs.size()), Num(s.texts.size()), Num(s.points.size()), "0", "3",
          Num(g.Pick(300)), Num(g.Pick(12)), Num(g.Pick(12)), Fix(g.Uniform(1, 500), 0),
          Num(g.Chance(10) ? 256 + g.Pick(256) : g.Chance(10) ? -1 : g.Pick(256)), Num(papers[g.Pick(18)]), "1", "1",
          "12.614", "12.614", "5.000", "5.000",
          Num(g.Chance(5) ? (g.Chance(2) ? INT32_MAX : INT32_MIN) : g.Pick(100000)), "0", "2", "3", "4", "5", "6",
          Fix(g.Uniform(0, 50), g.Pick(5)), Fix(g.Uniform(0, 50), g.Pick(5)), Fix(g.Uniform(-500, 500), 3),
          Fix(g.Uniform(-500, 500), 3), g.Chance(8) ? QByteArray("x") : QByteArray("0.000"),
          g.Chance(6) ? QByteArray("0") : g.Chance(8) ? QByteArray("x") : g.Chance(8) ? Num(g.Pick(70000)) : QByteArray("518"),
          g.Chance(6) ? QByteArray("7x") : QByteArray("0")};
  if (g.Chance(10)) s.b2.resize(20 + g.Pick(12));
  if (g.Chance(10)) s.b2.insert(s.b2.end(), {"1", "2", "3"});
  // Header block 3.
  for (int i = 0; i < 28; ++i) {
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
  SetPool(s, 0, PoolBytes(s));

  QByteArray fixed;
  JwcBytes f;
  for (int i = 0; i < 101 * 2; ++i) f.f32(g.Chance(4) ? static_cast<float>(g.Uniform(-9, 9)) : 0.0f);
  for (int i = 0; i < 101; ++i) f.u8(g.Byte());
  for (int i = 0; i < 11; ++i) f.u16(static_cast<uint16_t>(g.Pick(11)));
  for (int i = 0; i < 11; ++i) f.u16(g.Chance(6) ? static_cast<uint16_t>(65000 + g.Pick(536)) : static_cast<uint16_t>(g.Pick(100)));
  for (int i = 0; i < 11; ++i) f.u16(g.Chance(6) ? static_cast<uint16_t>(65000 + g.Pick(536)) : static_cast<uint16_t>(g.Pick(100)));
  for (int i = 0; i < 11; ++i) f.i16(g.Chance(6) ? static_cast<int16_t>(g.Bits()) : static_cast<int16_t>(g.Pick(20) - 5));
  for (int i = 0; i < 16; ++i) {
    if (s.scaleForm == 'f') f.f32(g.Chance(8) ? static_cast<float>(g.Uniform(0, 1)) : static_cast<float>(g.Pick(1000) + 1));
    else f.u16(static_cast<uint16_t>(g.Bits()));
  }
  const uint8_t flags[] = {0, 1, 1, 1, 2};
  for (int i = 0; i < 16 + 256 + 16 + 256; ++i) f.u8(flags[g.Pick(5)]);
  for (int i = 0; i < 16; ++i) f.u8(g.Byte());
  s.fixed = f.bytes();

  for (QByteArray& n : s.layerNames) n = g.Chance(3) ? g.Cp932(8) : QByteArray();
  for (QByteArray& n : s.groupNames) n = g.Chance(3) ? g.Cp932(16) : QByteArray();
  if (g.Chance(20)) s.trailing = QByteArray(1 + g.Pick(30), '\x7F');
  return s;
}

// Ways a file is broken. The model's verdict on the result is what the reader must say.
QByteArray Broken(Spec s, Random& g, Reached& r, std::string& how) {
  const std::map<std::string, int> counts = r.n;
  auto bytes = [&]() {
    for (const auto& [k, n] : r.n)
      if (k.starts_with("broken: ") && (!counts.contains(k) || counts.at(k) != n)) how = k;
    return Bytes(s);
  };
  switch (g.Pick(9)) {
    case 0: {
      r.hit("broken: truncated");
      const QByteArray b = bytes();
      return b.left(g.Pick(static_cast<int>(b.size())));
    }
    case 1: r.hit("broken: a count too high"); s.b2[g.Pick(4)] = Num(g.Chance(3) ? INT32_MAX : 1 + g.Pick(40)); break;
    case 2: r.hit("broken: a count too low");
      for (int i = 0; i < 4; ++i) s.b2[i] = Num(g.Pick(3));
      break;
    case 3: r.hit("broken: a pool size that lies"); SetPool(s, g.Pick(3), PoolBytes(s) + g.Pick(40) - 20); break;
    case 4: r.hit("broken: a number that is none"); (g.Chance(2) ? s.b2 : s.b3)[g.Pick(20)] = "1z"; break;
    case 5: r.hit("broken: a non-finite value");
      if (!s.lines.empty()) s.lines[0].y2 = std::numeric_limits<float>::infinity();
      else if (!s.arcs.empty()) s.arcs[0].r = std::numeric_limits<float>::quiet_NaN();
      else s.points.push_back(Point{std::numeric_limits<float>::quiet_NaN(), 0, 0, 1, 0, 0}),
           s.b2[3] = Num(s.points.size());
      break;
    case 6: r.hit("broken: a negative count"); s.b2[g.Pick(4)] = "-" + Num(1 + g.Pick(3)); break;
    case 7: r.hit("broken: not a JWC file"); return "jw_cad(c)dat" + bytes().mid(12 + g.Pick(2));
    default: r.hit("broken: a header real beyond float32"); s.b4[2 + g.Pick(20)] = "4e38"; break;
  }
  return bytes();
}

// ---- The drawing a file makes ------------------------------------------------------------------

struct Expected {
  Drawing d;
  DimensionSettingsRec dim;
  bool message = false;
  int32_t sakuzu_time = 0;
};

double Deg(double y, double x) {
  double a = std::atan2(y, x) * 180.0 / 3.14159265358979323846;
  if (a < 0) a += 360;
  return a >= 360 ? a - 360 : a;
}

double WrapOnce(int32_t v) {
  double a = v / 65536.0;
  if (a >= 360) a -= 360;
  else if (a < 0) a += 360;
  return a;
}

void Make(const File& f, Reached& r, Expected& e) {
  Drawing& d = e.d;
  int paper = static_cast<uint8_t>(f.b2[11]);
  std::optional<double> L = PaperL(paper);
  if (!L) {
    e.message = true, paper = 11, L = 4756;
    r.hit("paper: a code without a paper");
  }
  int wh = static_cast<uint16_t>(f.b2[30]);
  if (wh == 0) wh = 678, r.hit("window_haba: 0 read as 678");
  auto mm = [&](float v) { return static_cast<double>(v) * *L / wh; };
  d.FPapa_No = static_cast<uint8_t>(paper);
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
    if (v == 0 && s == 0) d.layerBar.LGCheck[g] = 0;
    else if (v == 1 && s == 0) d.layerBar.LGCheck[g] = 1;
    else if (v == 1 && s == 1) d.layerBar.LGCheck[g] = 2;
    else r.hit("group state: kept");
    d.layerBar.FR_ban[g] = f.writeLay[g] & 15;
    for (int l = 0; l < 16; ++l) {
      const int i = g * 16 + l, lv = f.viewL[i], ls = f.sachiL[i];
      d.layerBar.LCheck[i] = lv == 0 && ls == 0 ? 0 : lv == 1 && ls == 0 ? 1 : 2;
    }
  }
  for (int i = 0; i < 256; ++i) d.names.layer[i] = FromCp932(f.layerNames[i]);
  for (int g = 0; g < 16; ++g) d.names.group[g] = FromCp932(f.groupNames[g]);
  d.JwFile_Koment = FromCp932(f.comment);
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
  for (const Line& l : f.lines) {
    Rdata x;
    x.ztyp = DrSen;
    x.x1 = mm(l.x1), x.y1 = mm(l.y1), x.x2 = mm(l.x2), x.y2 = mm(l.y2);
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
    x.col = a.col, x.glp = a.gl >> 4, x.lay = a.gl & 15;
    x.eflg1 = a.f1, x.eflg2 = a.f2, x.eflg3 = a.f3;
    if (x.col < 1 || x.col > 10) { r.hit("arc: pen dropped"); continue; }
    s.Fdata.push_back(x);
  }
  for (size_t i = 0; i < f.texts.size(); ++i) {
    const Text& t = f.texts[i];
    Rdata x;
    x.ztyp = DrMozi;
    x.mx1 = mm(t.x1), x.my1 = mm(t.y1), x.mx2 = mm(t.x2), x.my2 = mm(t.y2);
    x.no = t.kind >= 1 && t.kind <= 10 ? t.kind : 10;
    if (x.no != t.kind) r.hit("text: unknown kind");
    x.col = t.kind;
    x.kakudo = Deg(x.my2 - x.my1, x.mx2 - x.mx1);
    x.s = static_cast<int32_t>(s.FStrList.size());
    x.y_t = t.yt, x.mflg1 = t.f1, x.futosa = 1, x.f_no = 1;
    x.glp = t.gl >> 4, x.lay = t.gl & 15;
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
    s.Fdata.push_back(x);
  }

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
  for (int i = 0; i < 15; ++i) m.set<float>(69 + 4 * i, static_cast<float>(f.b4[2 + i]));
}

// ---- Comparing ---------------------------------------------------------------------------------

bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
bool SameAngle(double a, double b) {
  const double diff = std::fabs(a - b);
  return std::min(diff, 360 - diff) < 1e-9;
}

// The first difference between the model's drawing and the reader's, or "".
std::string Differ(const Expected& e, const Drawing& got, const JwcDrawingRead& r, int shown) {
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
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// One file through the reader and the model: the same verdict, and on success the same drawing.
void CompareRead(const QByteArray& bytes, const QString& path, Reached& r, int& compared, int& refused,
                 const std::string& label) {
  WriteFile(path, bytes);
  const Verdict v = Parse(bytes, r);
  TjwData component;
  component.sakuzu_time = -77;
  Drawing got;
  ScopedSettings settings;
  settings.get().dimension.set<uint8_t>(0, 42);
  ScopedScriptedDialogs dialogs;
  const JwcDrawingRead read = jwcopen(path, got, {}, &component);
  ++compared;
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
  Make(*v.file, r, e);
  const std::string diff = Differ(e, got, read, static_cast<int>(dialogs->shown.size()));
  ASSERT_EQ(diff, "") << label;
  EXPECT_EQ(component.sakuzu_time, e.sakuzu_time) << label;
  EXPECT_EQ(component.kaso_x, v.file->kasoX) << label;
  EXPECT_EQ(component.kaso_lay, v.file->kasoLay) << label;
}

void ExpectFairShares(const Reached& r, const std::vector<std::string>& branches, int atLeast) {
  for (const std::string& b : branches) {
    const auto it = r.n.find(b);
    EXPECT_GE(it == r.n.end() ? 0 : it->second, atLeast) << b;
  }
}

TEST(JwcSecondReading, RandomFilesReadAsTheModelSays) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("r.jwc"));
  Reached r;
  int compared = 0, refused = 0;
  for (uint32_t seed = 1; seed <= 1200; ++seed) {
    Random g(seed);
    Spec s = RandomSpec(g);
    const std::string label = "seed " + std::to_string(seed);
    ASSERT_LE(Joined(s.b2).size(), 199) << label;
    ASSERT_TRUE(Parse(Bytes(s), r).file) << label << ": the model refuses its own file: " << Parse(Bytes(s), r).why;
    CompareRead(Bytes(s), path, r, compared, refused, label);
    if (HasFatalFailure()) return;
    if (seed % 2 == 0) {
      std::string how;
      const QByteArray broken = Broken(s, g, r, how);
      CompareRead(broken, path, r, compared, refused, label + " " + how);
      if (HasFatalFailure()) return;
    }
  }
  std::printf("JWC files compared: %d, refused: %d\n", compared, refused);
  ExpectFairShares(r,
                   {"scales: float32", "scales: uint16", "comment: cut at 104 bytes", "header: fields missing at the end",
                    "header: fields beyond the last", "header: vewbai default", "header: window_haba default",
                    "pool: bytes after the last text", "pool: last text without its NUL", "file: bytes after the names", "paper: a code without a paper",
                    "window_haba: 0 read as 678", "text sizes: out of range", "group state: kept", "line type: 11..15",
                    "line type: 16..19", "line: pen dropped", "arc: angle beyond one wrap step", "arc: pen dropped",
                    "text: unknown kind", "text: picture without its file", "text: empty", "point: pen dropped",
                    "dimension: end shape above 1", "broken: truncated", "broken: a count too high",
                    "broken: a count too low", "broken: a pool size that lies", "broken: a number that is none",
                    "broken: a non-finite value", "broken: a negative count", "broken: not a JWC file",
                    "broken: a header real beyond float32"},
                   10);
  EXPECT_GE(refused, 300);
}

}  // namespace
}  // namespace kelvo::jwc_model
