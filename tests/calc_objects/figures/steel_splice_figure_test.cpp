// The steel splice: list lines and records, the list file and settings section, the figure's
// views (with an independent second reading of the bolt layout and the plate sizes on random
// splices), the labels and the output's elements.
#include "calc_objects/figures/steel_splice_figure.h"
#include "calc_objects/figures/steel_splice_list.h"

#include "platform/inifile.h"
#include "support/qstring_print.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace kelvo {
namespace {

constexpr double kTol = 1e-9;

struct Line {
  uint8_t col, typ;
  double x1, y1, x2, y2;
};
struct Arc {
  uint8_t col, typ;
  double cx, cy, r, start, end;
};

class Recorder : public SpliceSink {
 public:
  void Line(uint8_t col, uint8_t typ, double x1, double y1, double x2, double y2) override {
    lines.push_back({col, typ, x1, y1, x2, y2});
    order.push_back('L');
  }
  void Arc(uint8_t col, uint8_t typ, double cx, double cy, double r, double henpei, double start, double end) override {
    EXPECT_EQ(henpei, 1);
    arcs.push_back({col, typ, cx, cy, r, start, end});
    order.push_back('A');
  }
  void Text(const QString& text, double x, double y) override {
    texts.push_back(text);
    at.push_back({x, y});
    order.push_back('T');
  }
  std::vector<struct Line> lines;
  std::vector<struct Arc> arcs;
  QStringList texts;
  std::vector<std::pair<double, double>> at;
  std::string order;
};

// H 400 x 200 x 8 x 13 with 16 mm fillets and its plates and bolts.
Rtugutedata Sample() {
  return ReadSpliceRecord(QStringList{"400", "200", "8", "13", "16", "1", "410", "200", "12", "80", "9", "20", "8",
                                      "40", "50", "60", "60", "1", "170", "9", "20", "4", "40", "40", "60", "60"});
}

SplicePens Pens() { return {2, 1, 2, 3, 1, 4}; }

SpliceView View(int type, int kiten = 1) {
  SpliceView v;
  v.type = type;
  v.kiten = kiten;
  v.X0 = 1000;
  v.Y0 = 500;
  v.gap = 10;
  return v;
}

bool HasLine(const Recorder& r, double x1, double y1, double x2, double y2) {
  return std::any_of(r.lines.begin(), r.lines.end(), [&](const struct Line& l) {
    return std::fabs(l.x1 - x1) < 1e-9 && std::fabs(l.y1 - y1) < 1e-9 && std::fabs(l.x2 - x2) < 1e-9 &&
           std::fabs(l.y2 - y2) < 1e-9;
  });
}

// ---- List lines and records.

TEST(SteelSpliceList, ListLineWritesEmptyCellsAsZeroAndEverythingElseAsTyped) {
  QStringList cells(26);
  cells[0] = QStringLiteral("400 ");
  cells[3] = QStringLiteral("13.0");
  const QString line = MakeListLine(QStringLiteral("継手A"), cells);
  EXPECT_EQ(line, QStringLiteral("継手A,400 ,0,0,13.0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"));
  EXPECT_EQ(SplitListLine(line).size(), 27);
}

TEST(SteelSpliceList, SplittingKeepsBlanksAndEmptyFieldsAndPadsShortLines) {
  EXPECT_EQ(SplitListLine(QStringLiteral(" a ,,b")).mid(0, 4), (QStringList{" a ", "", "b", ""}));
  EXPECT_EQ(SplitListLine(QString()).size(), 27);
  // A comma typed in a cell shifts the later fields: kept as it is.
  const QStringList f = SplitListLine(MakeListLine(QStringLiteral("a,b"), QStringList{"400"}));
  EXPECT_EQ(f.size(), 28);
  EXPECT_EQ(f[1], QStringLiteral("b"));
  EXPECT_EQ(f[2], QStringLiteral("400"));
}

TEST(SteelSpliceList, RecordReadsRealsWithADotAndBytesOnlyInRange) {
  QStringList cells(26);
  cells[0] = QStringLiteral(" 400.5 ");
  cells[1] = QStringLiteral("2x");
  cells[5] = QStringLiteral("3");
  cells[11] = QStringLiteral("300");
  cells[12] = QStringLiteral("-1");
  cells[17] = QStringLiteral("2.0");
  cells[20] = QStringLiteral("255");
  const Rtugutedata d = ReadSpliceRecord(cells);
  EXPECT_EQ(d.h, 400.5);
  EXPECT_EQ(d.b, 0);
  EXPECT_EQ(d.Fb_typ, 3);
  EXPECT_EQ(d.Fb_kei, 0);  // no wrap to 44
  EXPECT_EQ(d.Fb_hon, 0);
  EXPECT_EQ(d.Wb_typ, 0);  // not a whole number
  EXPECT_EQ(d.Wb_kei, 255);
  // A short list reads its missing fields as 0.
  EXPECT_EQ(ReadSpliceRecord(SplitListLine(QStringLiteral("n,400")).mid(1)).h, 400);
  EXPECT_EQ(ReadSpliceRecord(QStringList{"400"}).b, 0);
}

TEST(SteelSpliceList, FileReadsBothEncodingsEveryLineAndWritesUtf8WithAMark) {
  const QStringList lines{QStringLiteral("継手A,400,200"), QString(), QStringLiteral(",,")};
  const QByteArray file = FormatSpliceListFile(lines);
  EXPECT_TRUE(file.startsWith("\xEF\xBB\xBF"));
  EXPECT_EQ(ParseSpliceListFile(file), lines);
  QByteArray cp932("\x8C\x70\x8E\xE8,400\n\nx");  // 継手 in CP932, an empty line, no final break
  EXPECT_EQ(ParseSpliceListFile(cp932), (QStringList{QStringLiteral("継手,400"), QString(), QStringLiteral("x")}));
  EXPECT_TRUE(ParseSpliceListFile(QByteArray()).isEmpty());
  QByteArray many;
  for (int i = 0; i < kSpliceListLimit + 5; ++i) many += "a\n";
  EXPECT_EQ(ParseSpliceListFile(many).size(), kSpliceListLimit);
}

TEST(SteelSpliceList, SettingsSectionBoundsItsTotal) {
  QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/K_List32.ini");
  {
    MemIniFile ini(path);
    WriteSpliceListSection(ini, {"a,1", "b,2"});
    ASSERT_TRUE(ini.UpdateFile());
  }
  MemIniFile ini(path);
  EXPECT_EQ(ReadSpliceListSection(ini), (QStringList{"a,1", "b,2"}));
  ini.WriteInteger(QStringLiteral("tugite"), QStringLiteral("Total"), 3);
  EXPECT_EQ(ReadSpliceListSection(ini), (QStringList{"a,1", "b,2", ""}));  // a missing line is empty
  ini.WriteInteger(QStringLiteral("tugite"), QStringLiteral("Total"), -4);
  EXPECT_TRUE(ReadSpliceListSection(ini).isEmpty());
  ini.WriteInteger(QStringLiteral("tugite"), QStringLiteral("Total"), 2000000000);
  EXPECT_EQ(ReadSpliceListSection(ini).size(), kSpliceListLimit);
  WriteSpliceListSection(ini, {});
  EXPECT_EQ(ini.ReadSection(QStringLiteral("tugite")), QStringList{"Total"});
}

// ---- Geometry.

TEST(SteelSpliceFigure, SectionWithoutFilletIsTwelveLines) {
  Rtugutedata d = Sample();
  d.r = 0.00005;
  Recorder r;
  DrawSpliceMembers(d, View(2), Pens(), r);
  EXPECT_EQ(r.lines.size(), 12u);
  EXPECT_TRUE(r.arcs.empty());
  // Lower-left corner at (X0 - B/2, Yb), centre base point: Yb = 500 - 200.
  EXPECT_TRUE(HasLine(r, 900, 300, 900, 313));
  EXPECT_TRUE(HasLine(r, 900, 313, 996, 313));
  EXPECT_TRUE(HasLine(r, 1100, 300, 900, 300));
  EXPECT_EQ(r.lines[0].col, 2);
  EXPECT_EQ(r.lines[0].typ, 1);
}

TEST(SteelSpliceFigure, SectionFilletsShortenTheWebLinesAndAddFourArcs) {
  Recorder r;
  DrawSpliceMembers(Sample(), View(2, 0), Pens(), r);
  ASSERT_EQ(r.lines.size(), 12u);
  ASSERT_EQ(r.arcs.size(), 4u);
  EXPECT_EQ(r.order, std::string(12, 'L') + "AAAA");
  // a = 996, c = 1004; Yb = 500, Yt = 900, tf 13, r 16.
  EXPECT_TRUE(HasLine(r, 900, 513, 980, 513));
  EXPECT_TRUE(HasLine(r, 996, 529, 996, 871));
  const struct Arc first = r.arcs[0];
  EXPECT_NEAR(first.cx, 980, kTol);
  EXPECT_NEAR(first.cy, 529, kTol);
  EXPECT_EQ(first.start, 270);
  EXPECT_EQ(first.end, 359.99999);
  EXPECT_EQ(r.arcs[1].start, 0);
  EXPECT_EQ(r.arcs[2].start, 180);
  EXPECT_EQ(r.arcs[3].start, 90);
  EXPECT_NEAR(r.arcs[3].cx, 1020, kTol);
}

TEST(SteelSpliceFigure, SideViewWithoutInnerPlatesAndMembersOff) {
  Rtugutedata d = Sample();
  d.Fpl_ud = 0;
  SpliceView v = View(0);
  v.members = false;
  Recorder r;
  DrawSpliceFigure(d, v, Pens(), r);
  // The inner top plate has no thickness: a line on the flange's inner face and two empty ends.
  EXPECT_TRUE(HasLine(r, 795, 687, 1205, 687));
  EXPECT_TRUE(HasLine(r, 795, 687, 795, 687));
  // The member ends are drawn even with the members off, hidden, the gap apart.
  const struct Line& end = r.lines[r.lines.size() - 2];
  EXPECT_NEAR(end.x1, 995, kTol);
  EXPECT_NEAR(end.y1, 300, kTol);
  EXPECT_NEAR(end.y2, 700, kTol);
  EXPECT_EQ(end.typ, 2);
  EXPECT_EQ(end.col, 2);
  EXPECT_NEAR(r.lines.back().x1, 1005, kTol);
  EXPECT_EQ(FormatLabels(d)[1], QStringLiteral("Ｆ 外PL-12 HTB 8-M20"));
  // The section with its members off holds plates and bolts only.
  v.type = 2;
  Recorder s;
  DrawSpliceFigure(d, v, Pens(), s);
  Recorder plates;
  DrawSplice(d, v, Pens(), plates);
  EXPECT_EQ(s.lines.size(), plates.lines.size());
}

TEST(SteelSpliceFigure, GapZeroPutsBothEndsOnTheJoint) {
  SpliceView v = View(1);
  v.gap = 0;
  Recorder r;
  DrawSpliceMembers(Sample(), v, Pens(), r);
  ASSERT_EQ(r.lines.size(), 10u);
  EXPECT_NEAR(r.lines[8].x1, 1000, kTol);
  EXPECT_NEAR(r.lines[9].x1, 1000, kTol);
  EXPECT_NEAR(r.lines[8].y1, 400, kTol);  // from Yl to Yu
  EXPECT_NEAR(r.lines[8].y2, 600, kTol);
}

TEST(SteelSpliceFigure, BoltCountsFollowTheBoltFields) {
  struct Case {
    const char* name;
    int fbTyp, fbHon, wbTyp, wbHon;
    size_t sideArcs, topArcs;
  };
  const std::vector<Case> cases{
      {"one line, 8", 1, 8, 1, 4, 8, 16},   // side: web bolts 4 rows x 2; top: 4 per gauge pair
      {"odd count", 1, 7, 1, 4, 8, 12},     // 7 div 2 = 3 along each side
      {"two lines", 3, 7, 2, 4, 8, 8},      // 7 div 4 = 1; web 2 rows x 4
      {"staggered", 2, 6, 1, 0, 0, 12},     // no web bolts
      {"too few", 3, 3, 1, 1, 2, 0},        // 3 div 4 = 0 flange bolts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rtugutedata d = Sample();
    d.Fb_typ = uint8_t(c.fbTyp);
    d.Fb_hon = uint8_t(c.fbHon);
    d.Wb_typ = uint8_t(c.wbTyp);
    d.wb_hon = uint8_t(c.wbHon);
    Recorder side, top;
    DrawSplice(d, View(0), Pens(), side);
    DrawSplice(d, View(1), Pens(), top);
    EXPECT_EQ(side.arcs.size(), c.sideArcs);
    EXPECT_EQ(top.arcs.size(), c.topArcs);
  }
}

TEST(SteelSpliceFigure, NoWebBoltsKeepTheWebPlateHeight) {
  Rtugutedata d = Sample();
  d.wb_hon = 0;
  Recorder r;
  DrawSplice(d, View(0), Pens(), r);
  // Bw = 2 x 40 - 60 = 20 about Ym = 500.
  EXPECT_TRUE(HasLine(r, 915, 510, 1085, 510));
  EXPECT_TRUE(HasLine(r, 915, 490, 1085, 490));
}

TEST(SteelSpliceFigure, InnerPlatesOfTheSectionByFlangeType) {
  for (int typ : {0, 1}) {
    SCOPED_TRACE(typ);
    Rtugutedata d = Sample();
    d.Fb_typ = uint8_t(typ);
    Recorder r;
    DrawSplice(d, View(2), Pens(), r);
    // cL = X0 - 100 + 50 + e, e = 30 for type 1 and 0 for type 0; plate width 80.
    const double cL = 950 + (typ == 1 ? 30 : 0);
    EXPECT_TRUE(HasLine(r, cL - 40, 687 - 9, cL + 40, 687 - 9));
  }
}

TEST(SteelSpliceFigure, LabelsAreFiveMillimetresApartOnPaper) {
  SpliceView v = View(3);
  v.scale = 20;
  Recorder r;
  DrawSpliceFigure(Sample(), v, Pens(), r);
  ASSERT_EQ(r.texts, (QStringList{QStringLiteral("Ｈ- 400 X 200 X  8.0 X 13 "),
                                  QStringLiteral("Ｆ 外PL-12 内PL-9  HTB 8-M20"),
                                  QStringLiteral("Ｗ　2PL-9  HTB 4-M20")}));
  EXPECT_EQ(r.at[1], (std::pair<double, double>{1000, 400}));
  EXPECT_EQ(r.at[2], (std::pair<double, double>{1000, 300}));
  EXPECT_TRUE(r.lines.empty());
}

TEST(SteelSpliceFigure, OutputAtOneToTwentyDividesAndLeavesOutTinyCircles) {
  SpliceElementSink out(20, 5, 6, 3, [] {
    Rmoziretu2 s;
    s.Haba = 30;
    s.takasa = 30;
    return s;
  }());
  Rtugutedata d = Sample();
  SpliceView v = View(0);
  v.X0 = 0;
  v.Y0 = 0;
  v.kiten = 0;
  v.scale = 20;
  DrawSpliceFigure(d, v, Pens(), out);
  ASSERT_FALSE(out.Copydata.empty());
  const Rdata& first = out.Copydata[0];  // the outer top plate's top line
  EXPECT_EQ(first.ztyp, DrSen);
  EXPECT_NEAR(first.x1, -205.0 / 20, kTol);
  EXPECT_NEAR(first.y1, 412.0 / 20, kTol);
  EXPECT_EQ(first.lay, 5);
  EXPECT_EQ(first.col, 3);
  const auto circles = [](const SpliceElementSink& s) {
    return std::count_if(s.Copydata.begin(), s.Copydata.end(), [](const Rdata& e) { return e.ztyp == Dren; });
  };
  EXPECT_EQ(circles(out), 8);
  EXPECT_NEAR(std::find_if(out.Copydata.begin(), out.Copydata.end(), [](const Rdata& e) { return e.ztyp == Dren; })->r,
              0.5, kTol);
  // A web bolt of no diameter has a radius below 0.0001 x scale: left out of the output only.
  d.Wb_kei = 0;
  SpliceElementSink none(20, 5, 6, 3, Rmoziretu2{});
  DrawSpliceFigure(d, v, Pens(), none);
  EXPECT_EQ(circles(none), 0);
  Recorder preview;
  DrawSpliceFigure(d, v, Pens(), preview);
  EXPECT_EQ(preview.arcs.size(), 8u);
  // Texts: their layer and style, the string index, the width along x.
  v.type = 3;
  DrawSpliceFigure(d, v, Pens(), out);
  const Rdata& t = out.Copydata.back();
  EXPECT_EQ(t.ztyp, DrMozi);
  EXPECT_EQ(t.lay, 6);
  EXPECT_EQ(t.no, 3);
  EXPECT_EQ(t.s, 2);
  EXPECT_NEAR(t.my1, -10.0, kTol);
  EXPECT_GT(t.mx2, t.mx1);
  EXPECT_EQ(t.my2, t.my1);
}

// ---- The second reading: bolt centres and plate sizes worked out again from the fields.

struct Centre {
  double x, y;
};

// The flange bolt centres of the top view: pairs of gauge lines measured from the flange edges,
// bolts stepping inward from both plate ends.
std::vector<Centre> TopViewFlangeBolts(const Rtugutedata& d, double X0, double Yl) {
  const double Yu = Yl + d.b;
  const double out[2] = {Yu - d.Fhasi_y, Yl + d.Fhasi_y};
  const double in[2] = {Yu - d.Fhasi_y - d.Fb_kankaku2, Yl + d.Fhasi_y + d.Fb_kankaku2};
  std::vector<Centre> c;
  const auto along = [&](int i, bool right) {
    const double offset = d.Fpl_gw / 2 - d.Fhasi_x - i * d.Fb_kankaku1;
    return right ? X0 + offset : X0 - offset;
  };
  if (d.Fb_typ == 3) {
    for (int i = 0; 4 * (i + 1) <= d.Fb_hon; ++i)
      for (double y : {out[0], out[1], in[0], in[1]}) {
        c.push_back({along(i, false), y});
        c.push_back({along(i, true), y});
      }
    return c;
  }
  for (int i = 0; 2 * (i + 1) <= d.Fb_hon; ++i) {
    const bool inner = d.Fb_typ == 2 && i % 2 == 0;
    const double* g = inner ? in : out;
    c.push_back({along(i, false), g[0]});
    c.push_back({along(i, true), g[0]});
    c.push_back({along(i, false), g[1]});
    c.push_back({along(i, true), g[1]});
  }
  return c;
}

// The web bolt centres of the side view: columns in from the web plate's ends, rows spread over
// the plate's height about the member's middle.
std::vector<Centre> SideViewWebBolts(const Rtugutedata& d, double X0, double Yb) {
  const int rows = d.Wb_typ == 2 ? d.wb_hon / 2 : d.wb_hon;
  const double height = rows > 0 ? (rows - 1) * d.Wb_kankaku1 + 2 * d.Whasi_y : 2 * d.Whasi_y - d.Wb_kankaku1;
  const double bottom = Yb + d.h / 2 - height / 2;
  std::vector<Centre> c;
  for (int j = 0; j < rows; ++j) {
    const double y = bottom + d.Whasi_y + j * d.Wb_kankaku1;
    const double edge = d.WFpl_gw / 2 - d.Whasi_x;
    c.push_back({X0 - edge, y});
    c.push_back({X0 + edge, y});
    if (d.Wb_typ == 2) {
      c.push_back({X0 - edge + d.Wb_kankaku2, y});
      c.push_back({X0 + edge - d.Wb_kankaku2, y});
    }
  }
  return c;
}

void ExpectCentres(const std::vector<struct Arc>& arcs, const std::vector<Centre>& want, int n) {
  ASSERT_EQ(arcs.size(), want.size()) << n;
  for (size_t i = 0; i < want.size(); ++i) {
    ASSERT_NEAR(arcs[i].cx, want[i].x, 1e-7) << n << " bolt " << i;
    ASSERT_NEAR(arcs[i].cy, want[i].y, 1e-7) << n << " bolt " << i;
  }
}

TEST(SteelSpliceFigure, BoltLayoutAndPlatesMatchASecondReadingOnRandomSplices) {
  std::mt19937 rng(16);
  std::uniform_int_distribution<int> small(0, 12), typ(0, 3), kiten(0, 2);
  std::uniform_real_distribution<double> len(0, 600);
  for (int n = 0; n < 1500; ++n) {
    Rtugutedata d;
    d.h = 100 + len(rng);
    d.b = 50 + len(rng) / 2;
    d.tw = 5 + small(rng);
    d.tf = 5 + small(rng);
    d.Fb_typ = uint8_t(typ(rng));
    d.Fpl_gw = len(rng);
    d.Fpl_gh = len(rng) / 2;
    d.Fpl_gd = small(rng);
    d.Fb_kei = uint8_t(10 + small(rng));
    d.Fb_hon = uint8_t(small(rng) * 2 + (small(rng) & 1));
    d.Fhasi_x = len(rng) / 10;
    d.Fhasi_y = len(rng) / 10;
    d.Fb_kankaku1 = len(rng) / 8;
    d.Fb_kankaku2 = len(rng) / 8;
    d.Wb_typ = uint8_t(1 + (small(rng) & 1));
    d.WFpl_gw = len(rng);
    d.Wb_kei = uint8_t(10 + small(rng));
    d.wb_hon = uint8_t(small(rng));
    d.Whasi_x = len(rng) / 10;
    d.Whasi_y = len(rng) / 10;
    d.Wb_kankaku1 = len(rng) / 8;
    d.Wb_kankaku2 = len(rng) / 8;
    SpliceView v;
    v.kiten = kiten(rng);
    v.X0 = len(rng) - 300;
    v.Y0 = len(rng) - 300;
    const double shift = v.kiten == 0 ? 0 : v.kiten == 1 ? 0.5 : 1.0;

    v.type = 1;
    Recorder top;
    DrawSplice(d, v, Pens(), top);
    ExpectCentres(top.arcs, TopViewFlangeBolts(d, v.X0, v.Y0 - d.b * shift), n);
    for (const struct Arc& a : top.arcs) ASSERT_NEAR(a.r, d.Fb_kei / 2.0, 1e-12);

    v.type = 0;
    Recorder side;
    DrawSplice(d, v, Pens(), side);
    const double Yb = v.Y0 - d.h * shift;
    ExpectCentres(side.arcs, SideViewWebBolts(d, v.X0, Yb), n);
    // The web plate: the fifth plate of the side view, a rectangle of the plate length and the
    // height that holds the rows with their edge distances.
    const int rows = d.Wb_typ == 2 ? d.wb_hon / 2 : d.wb_hon;
    const double height = 2 * d.Whasi_y + (rows - 1) * d.Wb_kankaku1;
    const struct Line& topEdge = side.lines[12];
    const struct Line& bottomEdge = side.lines[13];
    ASSERT_NEAR(topEdge.y1 - bottomEdge.y1, height, 1e-7) << n;
    ASSERT_NEAR(topEdge.x2 - topEdge.x1, d.WFpl_gw, 1e-7) << n;
    ASSERT_NEAR((topEdge.y1 + bottomEdge.y1) / 2, Yb + d.h / 2, 1e-7) << n;
  }
}

}  // namespace
}  // namespace kelvo
