// Golden element lists: every figure kind computes one fixed input, and its element list, written
// one element a line, must equal tests/data/figure_golden/<code>_<name>.txt. A change to a figure
// shows in review as a diff of its file; scripts/refresh-figure-golden.sh writes them again.
#include "calc_objects/figures/figure_generator.h"

#include <QFile>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

#include "support/figure_input.h"
#include "support/qstring_print.h"
#include "support/test_paths.h"

namespace kelvo {
namespace {

// A number rounded to a ten-thousandth of a millimetre (or degree), never "-0.0000".
QString Num(double v) {
  // Rounding alone would leave a sign on tiny negative values: -0.00001 formats as "-0.0000".
  // Dropping the sign keeps rounding noise on either side of zero from showing as a changed line,
  // while -0.0001 keeps its minus.
  QString t = QString::number(v, 'f', 4);
  if (t == QLatin1String("-0.0000")) t.remove(0, 1);
  return t;
}

QString Pt(double x, double y) { return QStringLiteral("(%1, %2)").arg(Num(x), Num(y)); }

// One element a line: its kind, points, then what else it carries; a text with its string.
QString FigureGoldenText(const TRdata& elements, const QStringList& strings) {
  QString out;
  for (const Rdata& d : elements) {
    // Added to lines, boxes, arcs, points and triangles; a text writes its style and anchor
    // instead.
    const QString pens = QStringLiteral(" typ %1 col %2").arg(d.typ).arg(d.col);
    switch (d.ztyp) {
      case DrSen:
      case DrBox:
      case Drboxsen:
        out += (d.ztyp == DrSen ? QStringLiteral("line ") : d.ztyp == DrBox ? QStringLiteral("box ")
                                                                              : QStringLiteral("boxline ")) +
               Pt(d.x1, d.y1) + u'-' + Pt(d.x2, d.y2) + pens;
        break;
      case Dren:
        out += QStringLiteral("arc %1 r %2 from %3 to %4 tilt %5 flat %6")
                   .arg(Pt(d.ex1, d.ey1), Num(d.r), Num(d.kaisikaku), Num(d.syurokaku), Num(d.katamuki),
                        Num(d.henpei)) +
               pens;
        break;
      case DrMozi: {
        // An index outside the list prints a placeholder instead of reading past the end, so a
        // text without a valid string still gets its line.
        const QString s = d.s >= 0 && d.s < strings.size() ? strings.at(d.s) : QStringLiteral("<no string>");
        // The text's string goes in by the last arg call. A "%1" inside the string is then never
        // taken for a placeholder by a later call.
        out += QStringLiteral("text %1-%2 angle %3 style %4 anchor %5 \"%6\"")
                   .arg(Pt(d.mx1, d.my1), Pt(d.mx2, d.my2), Num(d.kakudo))
                   .arg(d.no)
                   .arg(d.mflg1)
                   .arg(s);
        break;
      }
      case DrTen:
        out += QStringLiteral("point ") + Pt(d.tx1, d.ty1) + pens;
        break;
      case Drsankaku:
        out += QStringLiteral("triangle ") + Pt(d.px1, d.py1) + Pt(d.px2, d.py2) + Pt(d.px3, d.py3) + pens;
        break;
      default:
        // A kind without its own case still writes its number, so the count and order of elements
        // stay visible in the list.
        out += QStringLiteral("kind %1").arg(int(d.ztyp));
        break;
    }
    out += u'\n';
  }
  // Strings no element names still travel with the figure.
  for (int i = 0; i < strings.size(); ++i) {
    // Only text elements count as naming a string; the value of s in other kinds is ignored.
    bool named = false;
    for (const Rdata& d : elements) named = named || (d.ztyp == DrMozi && d.s == i);
    if (!named) out += QStringLiteral("string %1 \"%2\"\n").arg(i).arg(strings.at(i));
  }
  return out;
}

// The lines of `expected` and `actual` that differ, by line number: "- " from the file, "+ " now.
QString FigureGoldenDiff(const QString& expected, const QString& actual) {
  // Empty parts are skipped because each list ends in a newline, which would otherwise give one
  // more empty line at the end.
  const QStringList a = expected.split(u'\n', Qt::SkipEmptyParts);
  const QStringList b = actual.split(u'\n', Qt::SkipEmptyParts);
  QString out;
  int shown = 0;
  // Lines are compared by position, with no realignment: one line inserted early makes the
  // following ones differ too unless they happen to be equal. The limit of 40 reported differences
  // keeps such a message readable.
  for (qsizetype i = 0; i < std::max(a.size(), b.size()) && shown < 40; ++i) {
    // Past the end of the shorter list only one side has a line, so just "- " or "+ " is written.
    const bool inA = i < a.size(), inB = i < b.size();
    if (inA && inB && a[i] == b[i]) continue;
    ++shown;
    out += QStringLiteral("@@ line %1\n").arg(i + 1);
    if (inA) out += QStringLiteral("- ") + a[i] + u'\n';
    if (inB) out += QStringLiteral("+ ") + b[i] + u'\n';
  }
  return out;
}

// The generator's fixed input of one kind: placing values, scale, and what it needs beyond the
// default input values (a definition file, reference lines).
struct GoldenCase {
  // The rows of kCases fill these fields by position, so adding or moving one shifts the meaning
  // of every row that reaches it. Fields a row leaves out keep their defaults: timber_section
  // gives H 105 and B 120 and runs at scale 1 with no setup.
  uint8_t code;
  const char* name;
  double H = 0, B = 0, tw = 0, tf = 0, r = 0, r2 = 0;
  double angle = 0;
  // Compute passes these on as hyozityp and buzaityp.
  uint8_t view = 0, series = 0;
  // Goes to the generator's constructor and to syokika, not into the FigureInput.
  double scale = 1;
  // May change the settings, add reference geometry to the generator, or both. It is empty for
  // most rows, and calling an empty std::function throws, so Compute checks it first.
  std::function<void(FigureSettings&, TBuzaidanmenobj&)> setup = {};
};

// Three vertical lines at x 0, 40 and 100. The gaps of 40 and 60 differ, so mixing them up would
// change a figure that uses them.
void ThreeLines(FigureSettings&, TBuzaidanmenobj& g) {
  g.FurenAdd(test::SolidLine(0, 0, 0, 100));
  g.FurenAdd(test::SolidLine(40, 0, 40, 100));
  g.FurenAdd(test::SolidLine(100, 0, 100, 100));
}

// Sets the mark's strings in the settings and also adds the reference lines of ThreeLines to the
// generator.
void MarkTexts(FigureSettings& s, TBuzaidanmenobj& g) {
  RFirstData5Rec& f = s.RFirstData5;
  f.Fugo_Type = 1;
  f.Fugo_a_str = QStringLiteral("AW");
  f.Fugo_b_str = QStringLiteral("1");
  f.Fugo_c_str = QStringLiteral("W");
  ThreeLines(s, g);
}

void Fitting(FigureSettings& s, TBuzaidanmenobj&) {
  RFirstData5Rec& f = s.RFirstData5;
  f.TaFileName = test::DataPath(QStringLiteral("definitions/plan_JW_OPT1.dat"));
  f.Taichi_ban = 1;
  f.Tate_Type = 0;
  f.TaHeHaba = 1000;
  f.TaFileHen = true;
}

void LineSymbol(FigureSettings& s, TBuzaidanmenobj&) {
  RFirstData18Rec& r = s.RFirstData18;
  r.SenkiFileName = test::DataPath(QStringLiteral("definitions/symbol.txt"));
  r.senki_ban = 1;
  r.senki_henkou = true;
}

void PointList(FigureSettings&, TBuzaidanmenobj& g) {
  // The third point alone carries false, so both values of the flag go through zaAdd.
  const std::array<TBuzaidanmenobj::Rarray_za2, 4> points{{{0, 0, true}, {30, 0, true}, {45, 0, false}, {80, 0, true}}};
  g.zaAdd(points);
}

// Steel members in paper mm at 1/1: an H of 200 x 100 x 5.5 x 8, r 8 and so on.
const GoldenCase kCases[] = {
    {0, "h_section", 200, 100, 5.5, 8, 8},
    {1, "square_tube", 100, 100, 3.2, 0, 8},
    {2, "round_pipe", 114.3, 0, 4.5},
    {3, "lipped_channel", 100, 50, 20, 2.3},
    {4, "angle", 65, 65, 6, 6, 8.5, 4},
    {5, "channel", 150, 75, 6.5, 10, 10, 5},
    {6, "cut_tee", 100, 200, 5.5, 8, 8},
    {7, "i_beam", 200, 100, 7, 10, 10, 5},
    {8, "thick_angle", 90, 75, 9, 7, 8.5, 6},
    {9, "light_channel", 100, 50, 3.2},
    {10, "light_angle", 50, 50, 3.2},
    {11, "light_gauge_channel", 100, 50, 20, 2.3},
    {20, "return_stair", 200, 250, 1000, 1000, 3, 100},
    {21, "straight_stair", 200, 250, 1000, 0, 3},
    {22, "landing_stair", 200, 250, 1000, 1000, 3},
    {30, "rc_beam_list", 0, 0, 0, 0, 0, 0, 0, 0, 0, 20},
    {31, "rc_column_list", 0, 0, 0, 0, 0, 0, 0, 0, 0, 20},
    {32, "rc_pile_list", 0, 0, 0, 0, 0, 0, 0, 0, 0, 20},
    {33, "rebar_mark", 0, 0, 0, 0, 0, 0, 0, 0, 0, 20},
    {40, "definition_fitting", 0, 0, 0, 0, 0, 0, 0, 0, 0, 50, Fitting},
    {50, "timber_section", 105, 120},
    {51, "elevation_sliding2", 0, 0, 0, 0, 0, 0, 0, 0, 0, 50},
    {52, "elevation_hinged_fixed", 0, 0, 0, 0, 0, 0, 0, 0, 0, 50},
    {53, "elevation_double_hinged", 0, 0, 0, 0, 0, 0, 0, 0, 0, 50},
    {54, "elevation_up_down", 0, 0, 0, 0, 0, 0, 0, 0, 0, 50},
    {55, "elevation_sliding3", 0, 0, 0, 0, 0, 0, 0, 0, 0, 50},
    {56, "elevation_sliding4", 0, 0, 0, 0, 0, 0, 0, 0, 0, 50},
    {61, "plan_sliding_aluminium", 0, 0, 0, 0, 0, 0, 0, 0, 0, 50},
    {62, "plan_sliding_wood", 0, 0, 0, 0, 0, 0, 0, 0, 0, 50},
    {63, "plan_hinged_steel", 0, 0, 0, 0, 0, 0, 0, 0, 0, 50},
    {64, "plan_hinged_aluminium", 0, 0, 0, 0, 0, 0, 0, 0, 0, 50},
    {65, "plan_hinged_wood", 0, 0, 0, 0, 0, 0, 0, 0, 0, 50},
    {66, "plan_sliding4_aluminium", 0, 0, 0, 0, 0, 0, 0, 0, 0, 50},
    {67, "plan_sliding3_wood", 0, 0, 0, 0, 0, 0, 0, 0, 0, 50},
    {68, "plan_sliding4_wood", 0, 0, 0, 0, 0, 0, 0, 0, 0, 50},
    {69, "plan_outward_tilt", 0, 0, 0, 0, 0, 0, 0, 0, 0, 50},
    {70, "plan_fixed", 0, 0, 0, 0, 0, 0, 0, 0, 0, 50},
    {71, "plan_shutter", 0, 0, 0, 0, 0, 0, 0, 0, 0, 50},
    {72, "plan_auto_door_bi_parting", 0, 0, 0, 0, 0, 0, 0, 0, 0, 50},
    {73, "plan_auto_door_single", 0, 0, 0, 0, 0, 0, 0, 0, 0, 50},
    {74, "plan_folding_door", 0, 0, 0, 0, 0, 0, 0, 0, 0, 50},
    {75, "plan_sill_flashing", 0, 0, 0, 0, 0, 0, 0, 0, 0, 50},
    {76, "plan_casing_only", 0, 0, 0, 0, 0, 0, 0, 0, 0, 50},
    {77, "plan_sliding1_wood", 0, 0, 0, 0, 0, 0, 0, 0, 0, 50},
    {90, "mark", 0, 0, 0, 0, 0, 0, 30, 0, 0, 1, MarkTexts},
    {91, "hook_180", 330, 88},
    {92, "hook_90", 330, 88},
    {93, "hook_180_mirrored", 330, 88},
    {94, "hook_90_mirrored", 330, 88},
    {95, "number_marks", 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, MarkTexts},
    {100, "line_symbol", 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, LineSymbol},
    {110, "arrow_open", 3, 15, 0, 0, 0, 0, 30},
    {111, "arrow_closed", 3, 15, 1},
    {112, "arrow_notched", 3, 15, 1, 0, 0, 0, 0},
    {113, "batch_dimensions", 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, ThreeLines},
    {114, "batch_dimensions_points", 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, PointList},
};

// The element list of a case: create, setup, syokika, Keisan at (120, 80) with the input values
// the setup made from the defaults.
QString Compute(const GoldenCase& c) {
  FigureSettings base;
  const auto styles = test::FigureStyles();
  TBuzaidanmenobj g(styles, c.scale);
  // Must run before base is copied into the input below, or the settings it changes would not
  // reach Keisan.
  if (c.setup) c.setup(base, g);
  g.syokika(styles, c.scale);
  FigureInput in;
  in.kind = c.code;
  in.hyozityp = c.view;
  in.buzaityp = c.series;
  // Both offsets are non-zero and unequal, so a figure that drops or swaps them gives other
  // coordinates.
  in.x = 120, in.y = 80;
  in.H = c.H, in.B = c.B, in.tw = c.tw, in.tf = c.tf, in.r = c.r, in.r2 = c.r2;
  in.katamuki = c.angle;
  in.settings = base;
  const FigureOutput& out = g.Keisan(in);
  // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function that returns
  // void.
  EXPECT_TRUE(out.failure.isEmpty()) << out.failure.toStdString();
  // The text is built as a separate string while g still exists, so nothing returned depends on
  // the generator.
  return FigureGoldenText(out.BuzaiData, out.BStrData);
}

// Code 0 with name h_section gives figure_golden/0_h_section.txt, so renaming a case means
// renaming its file.
QString GoldenPath(const GoldenCase& c) {
  return test::DataPath(QStringLiteral("figure_golden/%1_%2.txt").arg(c.code).arg(QLatin1String(c.name)));
}

// Holds no state; it only gives TEST_P its parameter type.
class FigureGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(FigureGolden, ElementListMatchesItsFile) {
  const GoldenCase& c = GetParam();
  const QString actual = Compute(c);
  // Checked before the file is opened, so a refresh cannot replace a golden file with an empty
  // one.
  ASSERT_FALSE(actual.isEmpty()) << "the fixed input of kind " << int(c.code) << " builds nothing";
  QFile f(GoldenPath(c));
  // Only the presence of the variable counts, not its value. In this mode the test writes the file
  // and returns without comparing.
  if (QProcessEnvironment::systemEnvironment().contains(QStringLiteral("KELVO_REFRESH_FIGURE_GOLDEN"))) {
    // Truncate removes the tail of a longer earlier list. Without the Text flag newlines are
    // written as they are on every platform, matching the read below.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << f.fileName().toStdString();
    f.write(actual.toUtf8());
    return;
  }
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString() << " is missing: run scripts/refresh-figure-golden.sh";
  const QString expected = QString::fromUtf8(f.readAll());
  // Comparing inside EXPECT_TRUE keeps both full lists out of the failure message, which shows
  // just the differing lines.
  EXPECT_TRUE(expected == actual) << f.fileName().toStdString() << " differs (- file, + now):\n"
                                  << FigureGoldenDiff(expected, actual).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryKind, FigureGolden, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                           // The code and name end the test's name, as in 0_h_section, so a single
                           // kind can be picked with a gtest filter. Test names must be unique.
                           return std::to_string(info.param.code) + "_" + info.param.name;
                         });

TEST(FigureGoldenKinds, EveryKindOfTheTableHasItsCaseUnderItsName) {
  for (const FigureKindRow& row : FigureKinds()) {
    const auto it = std::find_if(std::begin(kCases), std::end(kCases),
                                 [&](const GoldenCase& c) { return c.code == FigureCode(row.kind); });
    // Fatal, because the next check dereferences it.
    ASSERT_NE(it, std::end(kCases)) << "kind " << int(FigureCode(row.kind)) << " has no golden case";
    EXPECT_STREQ(it->name, row.name);
  }
  // The loop finds kinds without a case; equal sizes also catch surplus cases, such as a second
  // row with the same code.
  EXPECT_EQ(FigureKinds().size(), std::size(kCases));
}

TEST(FigureGoldenFormat, DiffShowsChangedAddedAndMissingLines) {
  const QString diff = FigureGoldenDiff(QStringLiteral("a\nb\nc\n"), QStringLiteral("a\nB\nc\nd\n"));
  EXPECT_EQ(diff, QStringLiteral("@@ line 2\n- b\n+ B\n@@ line 4\n+ d\n"));
  EXPECT_EQ(FigureGoldenDiff(QStringLiteral("a\nb\n"), QStringLiteral("a\n")), QStringLiteral("@@ line 2\n- b\n"));
}

TEST(FigureGoldenFormat, ElementsRoundToATenThousandthWithoutNegativeZero) {
  // 1.000004 rounds to 1.0000, and -0.00001 must come out as 0.0000 without its sign.
  Rdata l = test::SolidLine(1.000004, -0.00001, 2.5, 3);
  Rdata t;
  t.ztyp = DrMozi;
  // Index 0 names "AB", so the expected text has no separate "string 0" line at its end.
  t.mx1 = 1, t.my1 = 2, t.mx2 = 3.123456, t.my2 = 2, t.kakudo = 0, t.s = 0, t.no = 3, t.mflg1 = 1;
  Rdata a;
  a.ztyp = Dren;
  a.ex1 = 5, a.ey1 = 6, a.r = 2, a.kaisikaku = 0, a.syurokaku = 90, a.henpei = 1, a.col = 2, a.typ = 1;
  const QString text = FigureGoldenText({l, t, a}, {QStringLiteral("AB")});
  EXPECT_EQ(text, QStringLiteral("line (1.0000, 0.0000)-(2.5000, 3.0000) typ 1 col 1\n"
                                 "text (1.0000, 2.0000)-(3.1235, 2.0000) angle 0.0000 style 3 anchor 1 \"AB\"\n"
                                 "arc (5.0000, 6.0000) r 2.0000 from 0.0000 to 90.0000 tilt 0.0000 flat 1.0000 typ 1 col 2\n"));
}

}  // namespace
}  // namespace kelvo
