#include "calc_objects/coordinate_table.h"

#include "platform/charset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kelvo {
namespace {

std::vector<CoordinateRow> Rows(std::initializer_list<std::pair<const char*, const char*>> cells) {
  std::vector<CoordinateRow> rows;
  for (const auto& [x, y] : cells) rows.push_back({QString::fromUtf8(x), QString::fromUtf8(y)});
  return rows;
}

CoordinateOutputOptions Metres100() {
  CoordinateOutputOptions o;
  o.scale = 100;
  o.radiusText = QStringLiteral("0.5");
  o.lineType = 2;
  o.linePen = 3;
  o.circlePen = 3;
  o.textStyle = 4;
  o.style.Haba = 30;
  o.style.takasa = 30;
  o.style.Pitch = 0;
  return o;
}

struct Seg {
  double x1, y1, x2, y2;
};

std::vector<Seg> LinesOf(const CoordinateOutput& out) {
  std::vector<Seg> s;
  for (const Rdata& d : out.data)
    if (d.ztyp == DrSen) s.push_back({d.x1, d.y1, d.x2, d.y2});
  return s;
}

// The text element whose string is `s`, or null.
const Rdata* TextOf(const CoordinateOutput& out, const QString& s) {
  for (const Rdata& d : out.data)
    if (d.ztyp == DrMozi && out.strings.value(d.s) == s) return &d;
  return nullptr;
}

// The strings of the texts on the row at y, left to right as built.
QStringList RowTexts(const CoordinateOutput& out, double y) {
  QStringList r;
  for (const Rdata& d : out.data)
    if (d.ztyp == DrMozi && std::fabs(d.my1 - y) < 1e-9) r.append(out.strings.value(d.s));
  return r;
}

const auto kRectangle = {std::pair{"1", "1"}, std::pair{"5", "1"}, std::pair{"5", "4"}, std::pair{"1", "4"}};

TEST(CoordinateTable, TheRectangleAsAFigure) {
  const CoordinateOutput out = OutputFigure(Rows(kRectangle), Metres100());
  ASSERT_TRUE(out.error.isEmpty());
  const std::vector<Seg> l = LinesOf(out);
  ASSERT_EQ(l.size(), 6u);
  const Seg want[] = {{18, 15, 22, 15}, {20, 13, 20, 17}, {0, 0, 40, 0}, {40, 0, 40, 30}, {40, 30, 0, 30}, {0, 30, 0, 0}};
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(l[i].x1, want[i].x1, 1e-9);
    EXPECT_NEAR(l[i].y1, want[i].y1, 1e-9);
    EXPECT_NEAR(l[i].x2, want[i].x2, 1e-9);
    EXPECT_NEAR(l[i].y2, want[i].y2, 1e-9);
  }
  int circles = 0;
  for (const Rdata& d : out.data) {
    if (d.ztyp == DrSen) {
      EXPECT_EQ(d.typ, 2);
      EXPECT_EQ(d.col, 3);
    }
    if (d.ztyp != Dren) continue;
    ++circles;
    EXPECT_DOUBLE_EQ(d.r, 0.5);  // paper millimetres, not scaled
    EXPECT_EQ(d.typ, 1);
    EXPECT_DOUBLE_EQ(d.henpei, 1.0);
  }
  EXPECT_EQ(circles, 4);
}

TEST(CoordinateTable, TheRectangleAsATableBothWaysRound) {
  struct Case {
    const char* name;
    std::vector<CoordinateRow> rows;
    double sign;
  };
  const Case cases[] = {{"counter-clockwise", Rows(kRectangle), 1},
                        {"clockwise", Rows({{"1", "1"}, {"1", "4"}, {"5", "4"}, {"5", "1"}}), -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CoordinateOutput out = OutputAreaTable(c.rows, Metres100());
    ASSERT_TRUE(out.error.isEmpty());
    const QString m6 = QString::number(-6 * c.sign, 'f', 6);
    EXPECT_EQ(RowTexts(out, -6)[3], QStringLiteral("0.000000"));
    EXPECT_EQ(RowTexts(out, -12)[3], QStringLiteral("0.000000"));  // its edge starts at the origin
    EXPECT_EQ(RowTexts(out, -18)[3], m6);
    EXPECT_EQ(RowTexts(out, -24)[3], m6);
    EXPECT_EQ(RowTexts(out, -30),
              (QStringList{QStringLiteral("合  計"), QString::number(-12 * c.sign, 'f', 6),
                           QString::number(-24 * c.sign, 'f', 6), QString::number(-18 * c.sign, 'f', 6)}));
    EXPECT_EQ(RowTexts(out, -36), (QStringList{QStringLiteral("図  芯 (m) [Xc=Gy/A  Yc=Gx/A]"),
                                               QStringLiteral("2.000000"), QStringLiteral("1.500000")}));
  }
  const CoordinateOutput out = OutputAreaTable(Rows(kRectangle), Metres100());
  EXPECT_EQ(RowTexts(out, -18), (QStringList{"3", "4.000000", "3.000000", "-6.000000", "-24.000000", "0.000000"}));
  EXPECT_EQ(RowTexts(out, -24)[5], QStringLiteral("-18.000000"));
  // The header and its superscript codes; the texts take the chosen style as style and colour.
  const Rdata* area = TextOf(out, QStringLiteral("面積A(m^u2)"));
  ASSERT_NE(area, nullptr);
  EXPECT_DOUBLE_EQ(area->mx1, 70);
  EXPECT_EQ(area->no, 4);
  EXPECT_EQ(area->col, 4);
  // Rules: text height 3, so the rule under row k lies 1.5 below its texts; the right edge at 142.
  bool underTotals = false, rightEdge = false;
  for (const Seg& s : LinesOf(out)) {
    underTotals = underTotals || (s.y1 == -31.5 && s.y2 == -31.5 && s.x1 == 0 && s.x2 == 142);
    rightEdge = rightEdge || (s.x1 == 142 && s.x2 == 142 && s.y1 == 4.5 && s.y2 == -37.5);
  }
  EXPECT_TRUE(underTotals);
  EXPECT_TRUE(rightEdge);
}

TEST(CoordinateTable, ValuesAlignAtTheirDecimalPoint) {
  Rmoziretu2 st;
  st.Haba = 30;
  st.Pitch = 10;
  struct Case {
    QString text;
    double start;
  };
  // Half-width characters advance 1.5 and leave 0.5; full-width ones 3 and 1.
  const Case cases[] = {
      {QStringLiteral("12.5"), 100 - 4},            // the point after two characters
      {QStringLiteral("125"), 100 - 5.5},           // no point: the text ends at the alignment
      {QStringLiteral(".5"), 100 - 3.5},            // a leading point counts as none
      {QStringLiteral("１２．５"), 100 - 8},        // full width, its point mapped for the test
      {QStringLiteral("𠀋1"), 100 - 5.5},           // a surrogate pair is one full-width character
      {QStringLiteral("±1"), 100 - 5.5},            // ambiguous width counts as full
      {QString(), 100},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(PlaceAligned(c.text, 100, st), c.start) << c.text.toStdString();
}

TEST(CoordinateTable, OddOutlines) {
  // A row with X only: the table reads Y as 0, the figure stops with the conversion error.
  const auto xOnly = Rows({{"1", "1"}, {"5", ""}, {"5", "4"}});
  EXPECT_EQ(RowTexts(OutputAreaTable(xOnly, Metres100()), -12)[2], QStringLiteral("-1.000000"));
  const CoordinateOutput failed = OutputFigure(xOnly, Metres100());
  EXPECT_EQ(failed.error, QStringLiteral("'' is not a valid floating point value"));
  EXPECT_TRUE(failed.data.empty());
  // A radius that is no number stops the figure too, whatever the marks.
  CoordinateOutputOptions badRadius = Metres100();
  badRadius.radiusText = QStringLiteral("x");
  badRadius.mark = 2;
  EXPECT_FALSE(OutputFigure(Rows(kRectangle), badRadius).error.isEmpty());

  // Collinear points: every total and the centroid are 0.
  const CoordinateOutput line = OutputAreaTable(Rows({{"0", "0"}, {"2", "0"}, {"6", "0"}}), Metres100());
  EXPECT_EQ(RowTexts(line, -24).mid(1), (QStringList{"0.000000", "0.000000", "0.000000"}));
  EXPECT_EQ(RowTexts(line, -30).mid(1), (QStringList{"0.000000", "0.000000"}));

  // Two points: there and back, the cross on the first point; marks as points.
  CoordinateOutputOptions points = Metres100();
  points.mark = 1;
  const CoordinateOutput two = OutputFigure(Rows({{"2", "2"}, {"3", "2"}}), points);
  const std::vector<Seg> l = LinesOf(two);
  ASSERT_EQ(l.size(), 4u);
  EXPECT_DOUBLE_EQ(l[0].x1, -2);
  EXPECT_DOUBLE_EQ(l[0].x2, 2);
  EXPECT_DOUBLE_EQ(l[2].x2, 10);
  EXPECT_DOUBLE_EQ(l[3].x1, 10);
  EXPECT_DOUBLE_EQ(l[3].x2, 0);
  int shown = 0;
  for (const Rdata& d : two.data) shown += d.ztyp == DrTen;
  EXPECT_EQ(shown, 2);

  // The swap draws (Y, X); millimetres at 1:50 give v / 50.
  CoordinateOutputOptions mm = Metres100();
  mm.unit = 1;
  mm.scale = 50;
  mm.swap = true;
  const std::vector<Seg> s = LinesOf(OutputFigure(Rows({{"0", "0"}, {"1000", "0"}}), mm));
  EXPECT_DOUBLE_EQ(s[2].x2, 0);
  EXPECT_DOUBLE_EQ(s[2].y2, 20);
  EXPECT_DOUBLE_EQ(ToPaper(1000, 1, 50), 20);
  EXPECT_DOUBLE_EQ(ToPaper(4, 0, 100), 40);
}

TEST(CoordinateTable, FileLinesAndThePointList) {
  // Full-width digits and point with an ideographic space; runs of blanks; a line of one piece is
  // skipped without a row; the first empty line ends the reading.
  const QByteArray bytes =
      ToCp932(QStringLiteral("１２．５\u3000３\r\n7  8 9\r\nlonely\r\n-1 -2\r\n\r\n5 6\r\n"));
  const CoordinateFileRead r = ParseCoordinateFile(bytes);
  ASSERT_EQ(r.rows.size(), 3u);
  EXPECT_EQ(r.rows[0].x, QStringLiteral("12.5"));
  EXPECT_EQ(r.rows[0].y, QStringLiteral("3"));
  EXPECT_EQ(r.rows[1].y, QStringLiteral("8"));
  EXPECT_EQ(r.rows[2].x, QStringLiteral("-1"));
  EXPECT_EQ(r.leftOut, 0);

  // Saving writes up to the first empty X, a row without Y keeps its blank; that line reads back
  // as one piece and is skipped.
  const auto rows = Rows({{"1.50", "2"}, {"3", ""}, {"", "9"}, {"4", "4"}});
  EXPECT_EQ(FormatCoordinateFile(rows), QByteArray("1.50 2\r\n3 \r\n"));
  EXPECT_EQ(ParseCoordinateFile(FormatCoordinateFile(rows)).rows.size(), 1u);

  // More usable lines than rows: the rows fill and the rest is counted.
  QByteArray many;
  for (int i = 0; i < 205; ++i) many += QByteArray::number(i) + " 1\r\n";
  const CoordinateFileRead big = ParseCoordinateFile(many);
  EXPECT_EQ(big.rows.size(), 200u);
  EXPECT_EQ(big.rows.back().x, QStringLiteral("199"));
  EXPECT_EQ(big.leftOut, 5);

  QStringList list{QStringLiteral("１,２"), QStringLiteral("3"), QStringLiteral("4,,5"), QString(), QStringLiteral("6,7")};
  const std::vector<CoordinateRow> fromList = RowsOfPointList(list);
  ASSERT_EQ(fromList.size(), 3u);
  EXPECT_EQ(list[0], QStringLiteral("1,2"));  // mapped and stored back
  EXPECT_TRUE(fromList[1].x.isEmpty());
  EXPECT_EQ(fromList[2].y, QStringLiteral("5"));
  EXPECT_EQ(PointListOfRows(rows), (QStringList{"1.50,2", "3,"}));
}

}  // namespace
}  // namespace kelvo
