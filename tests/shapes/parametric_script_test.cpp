// The parametric script interpreter and its "$" functions: tidying, input lines, conditions,
// loops, substitution, read requests, placement mode, the functions' values and the run bounds.
#include "shapes/script_interpreter.h"

#include "platform/format.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

namespace kelvo {
namespace {

// Drives the script interpreter in memory and compares what a run leaves behind: output lines,
// variables, settings and the error with its line. Most tests hand a script to ScriptRun, which
// assigns and runs it at once, then read the results through Body and Var. Tests of placement, the
// picker and the step limit build a TParamezobj themselves, because their setup has to come
// between construction and the run. Larger sets of cases are tables walked by a loop, with a fresh
// interpreter for each row.
std::array<Rmoziretu2, 61> Styles() {
  std::array<Rmoziretu2, 61> s{};
  for (Rmoziretu2& m : s) m.Haba = 25, m.takasa = 30, m.Pitch = 5;
  // Slot 1 gets its own Haba and Pitch, so the $moji_nagasa cases that name style 1 can tell it
  // from the other slots.
  s[1].Haba = 30, s[1].Pitch = 10;
  return s;
}

// The output lines of a run without the framing.
QStringList Body(const TParamezobj& p) {
  QStringList out = p.ksdata();
  EXPECT_GE(out.size(), 2);
  // EXPECT_GE lets the function go on, so this return keeps first() and last() off an empty list.
  // A run stopped by an error has no framing at all, which is why the failure tests look at
  // ksdata() directly.
  if (out.size() < 2) return {};
  EXPECT_EQ(out.first(), QStringLiteral("write_begin"));
  EXPECT_EQ(out.last(), QStringLiteral("write_end"));
  return out.mid(1, out.size() - 2);
}

QString Var(const TParamezobj& p, const QString& name) {
  const QStringList& h = p.Hensudata();
  for (int i = 0; i + 1 < h.size(); i += 2)
    if (h[i].compare(name, Qt::CaseInsensitive) == 0) return h[i + 1];
  return QStringLiteral("<none>");
}

// Keeps the interpreter alive after the run so that a test can query it. The result of keisan is
// stored rather than asserted, since some tests expect a failure and gtest's ASSERT macros cannot
// be used in a constructor.
struct ScriptRun {
  explicit ScriptRun(const QStringList& script, bool view = true, double scale = 100) : p(scale, Styles()) {
    p.setTimeLimitMs(0);  // the step budget bounds the run here, not the clock
    p.assign(script);
    ok = p.keisan(view);
  }
  TParamezobj p;
  bool ok = false;
};

// The output column holds the lines between write_begin and write_end, so {} means a run that
// succeeded and drew nothing.
struct ScriptCase {
  const char* name;
  QStringList script;
  QStringList output;
};

// The rows fix the exact control flow. A count above zero runs the body once more than it says:
// "loop 1×2" has count 2 and gives three dots. A condition inside a body is decided on the first
// pass alone: with %i = 1 it holds, and the dots for 2 and 3 follow although %i = 1 is no longer
// true. An elseif is weighed after a true if and skipped after a false one.
TEST(ScriptInterpreter, RunsScriptsToCommandText) {
  // Variables are replaced by name in the order they were made, without looking for the end of the
  // name: with %a = 1 set first, "dot:%ab:0:1" becomes "dot:1b:0:1" before %ab gets its turn.
  const ScriptCase cases[] = {
      {"comments only", {"# title", "   # another", ""}, {}},
      {"tidying removes blanks and comments", {"line : 0 : 0 : 1 : 1 : 0 : 1 : 1 : 0  # a note"}, {"line:0:0:1:1:0:1:1:0"}},
      {"a text loses its blank", {"moji:0:0:0:1:0:0:\"a b\""}, {"moji:0:0:0:1:0:0:\"ab\""}},
      {"first active line exit", {"exit", "dot:1:1:1"}, {}},
      {"exit cuts the output", {"dot:1:1:1", "exit", "dot:2:2:2"}, {"dot:1:1:1"}},
      {"true condition", {"%a = 2", "if %a > 1 then", "dot:1:1:1", "endif"}, {"dot:1:1:1"}},
      {"no blank before then", {"%a = 0", "if %a>1then", "dot:1:1:1", "endif", "dot:2:2:2"}, {"dot:2:2:2"}},
      {"unassigned variable in a condition", {"if %q>1 then", "dot:1:1:1", "endif"}, {}},
      {"an expression is no plain number", {"%a = 5", "if %a + 1 > 2 then", "dot:1:1:1", "endif"}, {}},
      {"upper case IF is a command line", {"%a = 5", "IF %a > 1 THEN"}, {"IF 5 > 1 THEN"}},
      {"diff switches lines off", {"moji:0:0:0:1:0:0:diff", "dot:1:1:1", "endif", "dot:2:2:2"}, {"dot:2:2:2"}},
      {"elseif after a false if is skipped",
       {"%a = 1", "if %a > 1 then", "dot:1:1:1", "elseif %a = 1 then", "dot:2:2:2", "endif", "dot:3:3:3"},
       {"dot:3:3:3"}},
      {"elseif decides after a true if",
       {"%a = 2", "if %a > 1 then", "dot:1:1:1", "elseif %a = 5 then", "dot:2:2:2", "endif", "dot:3:3:3"},
       {"dot:1:1:1", "dot:3:3:3"}},
      {"loop 3 runs four times",
       {"%i = 0", "loop 3 do", "%i = %i + 1", "dot:%i:0:1", "endloop"},
       {"dot:1:0:1", "dot:2:0:1", "dot:3:0:1", "dot:4:0:1"}},
      {"loop 0 skips", {"loop 0 do", "dot:1:1:1", "endloop", "dot:2:2:2"}, {"dot:2:2:2"}},
      {"loop of an unassigned count skips", {"loop %n do", "dot:1:1:1", "endloop"}, {}},
      {"loop count by arithmetic", {"loop 1×2 do", "dot:1:1:1", "endloop"}, {"dot:1:1:1", "dot:1:1:1", "dot:1:1:1"}},
      {"endloop without a head", {"dot:1:1:1", "endloop"}, {"dot:1:1:1"}},
      {"a loop head in a body restarts the collection",
       {"loop 1 do", "dot:1:1:1", "loop 1 do", "dot:2:2:2", "endloop"},
       {"dot:1:1:1", "dot:2:2:2", "dot:2:2:2"}},
      {"a condition in a body is decided once",
       {"%i = 0", "loop 2 do", "%i = %i + 1", "if %i = 1 then", "dot:%i:0:1", "endif", "endloop"},
       {"dot:1:0:1", "dot:2:0:1", "dot:3:0:1"}},
      {"earlier name destroys a longer one", {"%a = 1", "%ab = 2", "dot:%ab:0:1"}, {"dot:1b:0:1"}},
      {"unresolved variable drops the line", {"dot:%q:0:1"}, {}},
      {"a line of no command word is dropped", {"write_begin", "foo", "LINE:0:0:1:1:0:1:1:0"}, {"LINE:0:0:1:1:0:1:1:0"}},
      {"input line runs as an assignment", {"input \"幅\" %w = 900", "dot:%w:0:1"}, {"dot:900:0:1"}},
      {"quotes of a substituted command line go", {"%s = \"ab\"", "moji:0:0:0:1:0:0:%s"}, {"moji:0:0:0:1:0:0:ab"}},
      {"a function line never reaches the output", {"$nothing:1", "dot:1:1:1$"}, {}},
  };
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptRun r(c.script);
    // ASSERT ends the whole test, so the rows after a failed run are not tried; a mere difference
    // in output lets the loop go on.
    ASSERT_TRUE(r.ok) << r.p.error().toStdString();
    EXPECT_EQ(Body(r.p), c.output);
  }
}

TEST(ScriptInterpreter, KeepsValuesAndSettingsOfTheRun) {
  // Follows quotes through assignments: %s keeps them, %t = %s takes the text without them, and %u
  // = %t then reads the bare abc as an expression and ends as 0.
  ScriptRun quotes({"%s = \"abc\"", "%t = %s", "%u = %t", "%p = 5", "%p = 5$", "%W = 3", "%w = 4"});
  ASSERT_TRUE(quotes.ok);
  EXPECT_EQ(Var(quotes.p, "%s"), QStringLiteral("\"abc\""));
  EXPECT_EQ(Var(quotes.p, "%t"), QStringLiteral("abc"));
  EXPECT_EQ(Var(quotes.p, "%u"), QStringLiteral("0"));
  EXPECT_EQ(Var(quotes.p, "%p"), QStringLiteral("5"));
  EXPECT_EQ(Var(quotes.p, "%W"), QStringLiteral("4"));
  // Var ignores case, so it cannot show whether %W and %w share an entry. The exact,
  // case-sensitive counts do: one entry under the first spelling, holding the later value 4.
  EXPECT_EQ(quotes.p.Hensudata().count(QStringLiteral("%W")), 1);  // kept as first written
  EXPECT_EQ(quotes.p.Hensudata().count(QStringLiteral("%w")), 0);
  EXPECT_EQ(Var(quotes.p, "%result_gscale"), QStringLiteral("100"));

  // An exit ends the output but not the run: the assignment, the read words and the setting after
  // it still take effect.
  ScriptRun after({"exit", "%z = 7", "gpoint_read2", "gsen_read1a", "$readkakudo_set:45"});
  EXPECT_TRUE(Body(after.p).isEmpty());
  EXPECT_EQ(Var(after.p, "%z"), QStringLiteral("7"));
  EXPECT_EQ(after.p.kitencount(), 100);  // the last read word run wins
  EXPECT_TRUE(after.p.kakudo_han());
  EXPECT_EQ(after.p.kakudo(), 45);

  // A read word in a branch that is switched off must not ask for points.
  ScriptRun skipped({"if 0 > 1 then", "gpoint_read3", "endif"});
  EXPECT_EQ(skipped.p.kitencount(), 0);
}

TEST(ScriptInterpreter, PlacementDropsSamplePointsAndReadsTheDrawing) {
  // The script gives %gpread_x1 a sample value of its own. The preview uses it and takes the unset
  // %gpread_y3 as 0; the placement below has to ignore it.
  const QStringList script{"%gpread_x1 = 100", "dot:%gpread_x1:%gpread_y3:1", "line:%gpread_x3:0:0:0:0:%sread_col2:1:0",
                           "moji:0:0:0:1:0:0:%sread_kakudo1", "zusun_set # paper"};
  ScriptRun preview(script);
  EXPECT_EQ(Body(preview.p).first(), QStringLiteral("dot:100:0:1"));

  TParamezobj place(50, Styles());
  place.assign(QStringList{"%gpread_x1 = 100", "dot:%gpread_x1:%gpread_y3:1", "line:%gpread_x3:0:0:0:0:%sread_col2:1:0",
                           "moji:0:0:0:1:0:0:%sread_kakudo1"});
  Rdata point;
  point.ztyp = DrTen;
  Rdata line;
  line.ztyp = DrSen;
  line.x1 = 1, line.y1 = 2, line.x2 = 3, line.y2 = 4, line.col = 5;
  // The two rows differ in every value, so a mix-up of x and y or of the point index shows in the
  // output.
  const std::array<double, 4> xs{1, 2, 3, 4}, ys{5, 6, 7, 8};
  // The second element read counts only when the first one is a line.
  place.pointread(xs, ys, 50, point, line, 0, 30);
  // With false the run places instead of previewing, and pointread must come before it. At scale
  // 50, x1 is 1 * 50 = 50, not the script's 100, y3 is 7 * 50 = 350 and x3 is 3 * 50 = 150.
  ASSERT_TRUE(place.keisan(false));
  EXPECT_EQ(Body(place), (QStringList{"dot:50:350:1", "line:150:0:0:0:0:0:1:0", "moji:0:0:0:1:0:0:0.00000000"}));

  TParamezobj both(50, Styles());
  both.assign(QStringList{"dot:%gpread_x1:%gpread_y4:%sread_col2", "zusun_set"});
  // With lines for both elements the points come from their ends: %gpread_y4 is 4, the y2 of a
  // line, and not 8 from ys. The colour of the second element now counts too, giving 5.
  both.pointread(xs, ys, 50, line, line, 12.5, 30);
  ASSERT_TRUE(both.keisan(false));
  EXPECT_EQ(Body(both).first(), QStringLiteral("dot:1:4:5"));  // paper mode: not scaled
}

TEST(ScriptInterpreter, ReadsInputLinesForThePicker) {
  TParamezobj p(100, Styles());
  p.assign({"#窓", "input \"幅\" %w = 900", "input %h = 10×2", "input \"名 前\" %n = \"abc\"", "%x = 5",
            "INPUT \"x\" %e ="});
  // Reads the input lines without a run. Each yields four entries: variable, default, label, and 1
  // for a quoted default or 0 otherwise. So "%h = 10×2" gives 20 under the stock label, an empty
  // default gives 0, and the plain assignment to %x is left out.
  p.inputdata_yomu();
  EXPECT_EQ(p.inputdata(), (QStringList{"%w", "900", "幅", "0", "%h", "20", "入力", "0", "%n", "abc", "名前", "1",
                                         "%e", "0", "x", "0"}));
}

// The value is compared as text, so its format counts: "0" and "0.0000000000" are different
// results.
struct FunctionCase {
  const char* line;
  const char* variable;
  const char* value;
};

TEST(ScriptFunctions, ComputeTheirResults) {
  // Parallel lines, points on one line and ends that nearly coincide give a plain "0", while
  // computed coordinates carry ten decimals. Rounding up ignores a tiny rest: to one decimal 2.301
  // becomes 2.4, but 2.3005 stays 2.3. Dividing 1000 by 300 in mode 0 gives four parts of 250 and
  // a result of 3, one less than the parts; mode 1 gives three parts and 2.
  const FunctionCase cases[] = {
      {"$sen_kakudo:0:0:-1:0", "%result_a", "180"},
      {"$sen_kakudo:0:0:0:-1", "%result_a", "270"},
      {"$sen_nagasa:0:0:3:4", "%result_a", "5"},
      {"$atai_marume:2.34:1:0", "%result_a", "2.4"},
      {"$atai_marume:2.301:1:0", "%result_a", "2.4"},
      {"$atai_marume:2.3005:1:0", "%result_a", "2.3"},
      {"$atai_marume:-2.5:0:1", "%result_a", "-2"},
      {"$atai_marume:2.5:9:0", "%result_a", "2.5"},
      {"$atai_marume:2.5:2:5", "%result_a", "2"},
      {"$atai_marume:2.1:0:0", "%result_a", "3"},
      {"$atai_marume:2.345678:4:1", "%result_a", "2.3456"},
      {"$moziretu_calc:1+1.34:1:0", "%result_a", "2.4"},
      {"$bunkatu_atai:1000:300:0", "%result_a", "3"},
      {"$bunkatu_atai:1000:300:0", "%result_x1", "250"},
      {"$bunkatu_atai:1000:300:1", "%result_a", "2"},
      {"$bunkatu_atai:1000:300:1", "%result_x1", "333.333333333333"},
      {"$bunkatu_atai:1000:300:2", "%result_x2", "300"},
      {"$bunkatu_atai:1000:300:3", "%result_a", "3"},
      {"$bunkatu_atai:1000:300:3", "%result_x2", "200"},
      {"$bunkatu_atai:100:300:0", "%result_x1", "0"},
      {"$bunkatu_atai:1000:300:7", "%result_a", "0"},
      {"$bunkatu_atai:1000:0:0", "%result_a", "0"},
      {"$bunkatu_atai:1000:0:0", "%result_x2", "0"},
      {"$fukusen_zahyou:0:0:100:0:10", "%result_y1", "10"},
      {"$fukusen_zahyou:0:0:100:0:10", "%result_x2", "100"},
      {"$fukusen_zahyou:5:5:5:5:10", "%result_y2", "5"},
      {"$rotate:0:0:10:0:90", "%result_x1", "0.0000000000"},
      {"$rotate:0:0:10:0:90", "%result_y1", "10.0000000000"},
      {"$sen_koten:0:0:10:0:5:-5:5:5", "%result_x1", "5.0000000000"},
      {"$sen_koten:0:0:10:0:0:5:10:5", "%result_x1", "0"},
      {"$ten3_zusin:0:0:10:0:5:5:0", "%result_y1", "2.0710678119"},
      {"$ten3_zusin:0:0:10:0:5:5:1", "%result_y1", "-2.0710678119"},
      {"$ten3_zusin:0:0:10:0:5:5:1", "%result_x1", "5.0000000000"},
      {"$ten3_zusin:0:0:10:0:5:0:0", "%result_x1", "0"},
      {"$ten3_zusin:0:0:10:0:5:0:0", "%result_y1", "0"},
      {"$encyoku_ten:0:0:10:10:10:0", "%result_x1", "5.0000000000"},
      {"$encyoku_ten:0:0:0:10:3:4", "%result_x1", "0.0000000000"},
      {"$encyoku_ten:0:0:0.0000001:0.0000001:3:4", "%result_x1", "0"},
      {"$moji_nagasa:AB:1", "%result_x1", "350.0000000000"},
      {"$moji_nagasa:AB:1", "%result_y1", "300.0000000000"},
      {"$moji_nagasa::1", "%result_x1", "0.0000000000"},
  };
  for (const FunctionCase& c : cases) {
    SCOPED_TRACE(c.line);
    ScriptRun r({c.line});
    ASSERT_TRUE(r.ok) << r.p.error().toStdString();
    EXPECT_EQ(Var(r.p, c.variable), QString::fromUtf8(c.value));
  }
}

TEST(ScriptFunctions, SetPlacementSettings) {
  ScriptRun r({"$group_set:16", "$urasen_set:3:20", "$bairitu_set:0:2", "$offset:10:20", "$motolayer_set",
         "$readkakudogoto_set:15", "zusun_set", "$moji_nagasa:AB:1"});
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.p.group_han());
  // The argument 16 still switches the group setting on, but the number reads back as 0.
  EXPECT_EQ(r.p.group_no(), 0);
  EXPECT_EQ(r.p.urasenHan(), 11);
  EXPECT_EQ(r.p.urasentyp(), 3);
  // A factor of 0 reads back as 1, while the 2 beside it is kept.
  EXPECT_EQ(r.p.bairitu_x(), 1);
  EXPECT_EQ(r.p.bairitu_y(), 2);
  // The offsets read back with their sign turned: 10 and 20 become -10 and -20.
  EXPECT_EQ(r.p.offset_x(), -10);
  EXPECT_EQ(r.p.offset_y(), -20);
  EXPECT_EQ(r.p.motoleiyaHan(), 1);
  EXPECT_EQ(r.p.kakudogoto(), 15);
  EXPECT_EQ(Var(r.p, "%result_x1"), QStringLiteral("3.5000000000"));  // paper mode: not scaled
}

TEST(ScriptFunctions, BadArgumentsStopTheRun) {
  // Too few arguments, a word for a number, a fraction where a whole number is wanted ("2.0"
  // counts as one), and style numbers just outside the 61 slots.
  const char* bad[] = {"$sen_kakudo:0:0:1", "$sen_kakudo:a:0:1:1", "$atai_marume:2.5:2.0:0", "$group_set:1.5",
                       "$moji_nagasa:AB:61", "$moji_nagasa:AB:-1"};
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    // The valid first line shows two things: errorLine() counts from 1, and output made before the
    // error is dropped as well.
    ScriptRun r({"dot:1:1:1", line});
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.p.error().isEmpty());
    EXPECT_EQ(r.p.errorLine(), 2);
    EXPECT_TRUE(r.p.ksdata().isEmpty());  // nothing to place
  }
}

TEST(ScriptInterpreter, BoundsStopTheRunWithAMessage) {
  struct Bound {
    const char* name;
    QStringList script;
    // The script line, counted from 1, at which the run must stop. For the output line bound this
    // is one of three dots in a loop, so another limit or another body can move it.
    int line;
    const char* words;
  } bounds[] = {
      {"a loop of 10^9", {"dot:1:1:1", "loop 1000000000 do", "dot:1:1:1", "endloop"}, 2, "繰り返し回数"},
      {"a doubling value", {"%s = \"ab\"", "loop 100 do", "%s = \"%s%s\"", "endloop"}, 3, "値が長すぎます"},
      {"output lines", {"loop 99999 do", "dot:1:1:1", "dot:2:2:2", "dot:3:3:3", "endloop"}, 4, "描画コマンドが多すぎます"},
      // 2^15 characters a value: 512 output lines are 16 Mi characters.
      {"output characters",
       {"%s = \"ab\"", "loop 13 do", "%s = \"%s%s\"", "endloop", "loop 600 do", "moji:0:0:0:1:0:0:%s", "endloop"},
       6, "描画コマンドが多すぎます"},
  };
  for (const Bound& b : bounds) {
    SCOPED_TRACE(b.name);
    // In the last row, "loop 13" doubles the two characters 14 times, to 2 * 2^14 = 32768, and
    // "loop 600" then asks for more lines of that length than the bound takes.
    ScriptRun r(b.script);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.p.error().contains(QString::fromUtf8(b.words))) << r.p.error().toStdString();
    EXPECT_EQ(r.p.errorLine(), b.line);
    EXPECT_TRUE(r.p.ksdata().isEmpty());
  }
  TParamezobj steps(100, Styles());
  // The loop would run its body 101 times, well past 50 steps, while its count and its values stay
  // small, so the step limit is what ends it.
  steps.setStepLimit(50);
  steps.assign({"loop 100 do", "%i = %i + 1", "endloop"});
  EXPECT_FALSE(steps.keisan(true));
  EXPECT_TRUE(steps.error().contains(QStringLiteral("実行した行")));
}

// Second reading: the value of an assignment, the rounding up to hundredths, a condition and a
// loop count worked out here independently and compared with the run on random inputs.
TEST(ScriptInterpreter, AgreesWithAnIndependentReadingOnRandomInputs) {
  // The fixed seed repeats the same inputs on each run, so a failing trial can be reproduced.
  std::mt19937 rng(1405);
  std::uniform_int_distribution<int> k(0, 200000), kb(0, 200000), small(0, 6), thr(-300, 300), coin(0, 1);
  for (int trial = 0; trial < 200; ++trial) {
    // Either a rest of 0.3 hundredths (rounded up) or of 0.004 hundredths (ignored).
    const bool smallRest = coin(rng) == 1;
    const int ka = k(rng);
    // For ka = 1234 the small rest gives 12.34004, expected as 12.34, and the other case 1.2343,
    // expected as 1.24. The added 0.0003 keeps the rest large enough to round up even when ka ends
    // in 0: 1.2303 also becomes 1.24.
    const double a = smallRest ? ka / 100.0 + 0.00004 : ka / 1000.0 + 0.0003, b = kb(rng) / 1000.0;
    const int n = small(rng), t = thr(rng);
    // arg() fills the numbered marker alone and leaves %a or %hit as they are. No variable name
    // here begins with another one, so the replacement by name cannot spoil a longer name.
    const QStringList script{QStringLiteral("%a = %1").arg(FormatG(a)), QStringLiteral("%b = %1").arg(FormatG(b)),
                             "%c = (%a - %b) * 2 + %b / 4",
                             "$atai_marume:%a:2:0",
                             QStringLiteral("if %c >= %1 then").arg(t),
                             "%hit = 1",
                             "endif",
                             "%i = 0",
                             QStringLiteral("loop %1 do").arg(n),
                             "%i = %i + 1",
                             "endloop"};
    ScriptRun r(script);
    ASSERT_TRUE(r.ok);
    const double c = (a - b) * 2 + b / 4;
    // Values pass through text between the lines, so the comparison allows a small error that
    // grows with the size of c.
    EXPECT_NEAR(Var(r.p, "%c").toDouble(), c, 1e-9 * std::max(1.0, std::fabs(c)));
    // Up to the next hundredth unless the rest is below a hundredth of a hundredth.
    const double expect = smallRest ? ka / 100.0 : (std::floor(ka / 10.0) + 1) / 100;
    EXPECT_NEAR(Var(r.p, "%result_a").toDouble(), expect, 1e-9) << a;
    EXPECT_EQ(Var(r.p, "%hit") == QStringLiteral("1"), Var(r.p, "%c").toDouble() >= t);
    // A count n above zero makes n + 1 passes, and 0 makes none.
    EXPECT_EQ(Var(r.p, "%i").toInt(), n == 0 ? 0 : n + 1);
  }
}

}  // namespace
}  // namespace kelvo
