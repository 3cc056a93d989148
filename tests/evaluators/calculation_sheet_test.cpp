// The calculation sheet: a sheet written from the interpreter's own examples runs to the
// expected lines, runs again to the same lines, and its functions, rounding and flags.
#include "evaluators/calculation_sheet.h"

#include "evaluators/cmq_engine.h"
#include "evaluators/structural_formulas.h"
#include "platform/gui/dialogs.h"

#include "support/qstring_print.h"

#include <gtest/gtest.h>

#include <random>

namespace kelvo {
namespace {

struct SheetRun {
  QStringList lines;
  bool ng;
};

SheetRun RunSheet(const QStringList& input, int digits = 3, int mode = 0) {
  Tprogcalc sheet;
  sheet.calc(input, digits, mode);
  return {sheet.Fkekalist, sheet.FNG_Han};
}

TEST(CalculationSheet, SheetRunsToTheExpectedLines) {
  const std::pair<const char16_t*, const char16_t*> sheet[] = {
      {u"[a]: 2*3 =", u"[a]: 2*3 =6"},
      {u"[b]: [a]*2 =", u"[b]: [a]*2 =12"},
      {u"[s1]: Σ =", u"[s1]: Σ =18"},  // label values since the last sum
      {u"", u""},
      {u"100", u"100"},
      {u"200", u"200"},
      {u"[s]: Σ =", u"[s]: Σ =300"},
      {u"[t]: ΣΣ =", u"[t]: ΣΣ =318"},
      {u"[σ]: 10/4 = < 3", u"[σ]: 10/4 =2.5< 3 OK"},
      {u"[lim]: 0.8 =", u"[lim]: 0.8 =0.8"},
      {u"[r]: 1/2 < [lim] =", u"[r]: 1/2 < [lim] =0.8 OK"},
      {u"2/3 =", u"2/3 =0.667"},
      {u"[a]: 1 = ; [b]: [a]+1 =", u"[a]: 1 =1; [b]: [a]+1 =2"},
      {u"[c]: [a]+[b] =", u"[c]: [a]+[b] =3"},
      {u"'comment: 5-5 =", u"'comment: 5-5 ="},
      {u"[m]: max{1, 5, 3} =", u"[m]: max{1, 5, 3} =5"},
      {u"[h]: hypot{3, 4} = < 6", u"[h]: hypot{3, 4} =5< 6 OK"},
      {u"[f]: if{3>2, 10, 20} = > 5", u"[f]: if{3>2, 10, 20} =10> 5 OK"},
      {u"[k]: kaju{6, 1, 5, 2} =", u"[k]: kaju{6, 1, 5, 2} =1"},
      {u"[M]: [MX] =", u"[M]: [MX] =45"},
      {u"[Q]: [QX] =", u"[Q]: [QX] =30"},
      {u"[w]: wbolt_set{1, 2, 3, 4, 5, 6} =", u"[w]: wbolt_set{1, 2, 3, 4, 5, 6} =10.2"},
      {u"[c5]: 5 > 3", u"[c5]: 5 > 3 OK"},
      {u"1/2 < 0.8 =", u"1/2 < 0.8 =0.8 OK"},
      {u"［ｘ］：２＊３＝", u"［ｘ］：２＊３＝6"},
      {u"[q]: [x] = ＜ 7", u"[q]: [x] =6＜ 7 OK"},
      {u"text only", u"text only"},
  };
  QStringList input, expected;
  for (const auto& [in, out] : sheet) {
    input << QString::fromUtf16(in);
    expected << QString::fromUtf16(out);
  }
  const SheetRun first = RunSheet(input);
  ASSERT_EQ(first.lines.size(), expected.size());
  for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(first.lines[i], expected[i]) << "line " << i;
  EXPECT_FALSE(first.ng);

  // Running the processed sheet again gives the same lines.
  const SheetRun second = RunSheet(first.lines);
  EXPECT_EQ(second.lines, first.lines);
  EXPECT_FALSE(second.ng);
}

TEST(CalculationSheet, JudgementsAndZeroResultsSetTheFlag) {
  struct Case {
    const char16_t* line;
    const char16_t* out;
    bool ng;
  };
  const Case cases[] = {
      {u"[σ]: 10/4 = < 2", u"[σ]: 10/4 =2.5< 2 NG", true},
      {u"[σ]: 10/4 =2.5< 3 NG", u"[σ]: 10/4 =2.5< 3 OK", false},  // an old verdict is replaced
      {u"[e]: 3 = < 3", u"[e]: 3 =3< 3 NG", true},                 // equal values are NG
      {u"[g]: 3 = > 2", u"[g]: 3 =3> 2 OK", false},
      {u"[z]: 5-5 =", u"[z]: 5-5 =0", true},
      {u"5-5 =", u"5-5 =0", true},
      {u"[u]: abc =", u"[u]: abc =0", true},
      {u"[v]: foo{1} =", u"[v]: foo{1} =", true},  // unknown function: empty value text
      {u"[c]: 5 > 30", u"[c]: 5 > 30 NG", true},
      {u"[d]: 5 > abc", u"[d]: 5 > abc NG", true},  // a side that is no number never passes
      {u"[部材] =", u"[部材] =0 ", false},           // the member statement never raises the flag
      {u"[n]: 7", u"[n]: 7", false},                // no equals sign: nothing written
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.line).toStdString());
    const SheetRun r = RunSheet({QString::fromUtf16(c.line)});
    EXPECT_EQ(r.lines.value(0), QString::fromUtf16(c.out));
    EXPECT_EQ(r.ng, c.ng);
  }
}

TEST(CalculationSheet, SumsCountTheRightLines) {
  struct Case {
    std::initializer_list<const char16_t*> lines;
    const char16_t* sum;  // the last line after the run
  };
  const Case cases[] = {
      {{u"100", u"", u"200", u"[s]: Σ ="}, u"[s]: Σ =200"},               // a blank line restarts the sum
      {{u"100", u"12345678901234567", u"50", u"[s]: Σ ="}, u"[s]: Σ =50"},  // 17 digits: not a number to sum
      {{u"100", u"1234567890123.4567", u"[s]: Σ ="}, u"[s]: Σ =1234567890223.46"},
      {{u"100", u"200;", u"[s]: Σ ="}, u"[s]: Σ =0"},                       // the empty statement resets
      {{u"100", u"note", u"7", u"[s]: Σ ="}, u"[s]: Σ =7"},
      {{u"100", u"0", u"7", u"[s]: Σ ="}, u"[s]: Σ =7"},
      {{u"1", u"[s]: Σ =", u"2", u"[s2]: Σ =", u"[t]: ΣΣ =", u"[x]: [s]+[s2]+[t] ="}, u"[x]: [s]+[s2]+[t] =6"},
      {{u"100", u"[s]: Σ =300< 500"}, u"[s]: Σ =100< 500"},               // the comparison part stays as written
      {{u"100", u"[s]: Σ < 500 ="}, u"[s]: Σ < 500 =100"},
      {{u"[a]: 2", u"[b]: 3", u"[s]: Σ ="}, u"[s]: Σ =5"},                 // statements without "=" add too
  };
  for (const auto& c : cases) {
    QStringList in;
    for (const char16_t* l : c.lines) in << QString::fromUtf16(l);
    SCOPED_TRACE(in.join(" / ").toStdString());
    EXPECT_EQ(RunSheet(in).lines.last(), QString::fromUtf16(c.sum));
  }
}

TEST(CalculationSheet, RoundingTable) {
  struct Case {
    int digits, mode;
    double x;
    double expected;
  };
  const Case cases[] = {
      {3, 0, 2.0 / 3, 0.667}, {3, 1, 2.0 / 3, 0.666}, {2, 0, 1.23999, 1.24}, {2, 1, 1.23999, 1.24},
      {2, 0, 1.2301, 1.24},   {2, 1, 1.2301, 1.23},   {3, 0, 1.5, 1.5},      {0, 0, 10.2, 11},
      {0, 1, 10.2, 10},       {2, 0, -1.2301, -1.24}, {2, 1, -1.23999, -1.24}, {2, 1, -1.2301, -1.23},
      {3, 0, 0.7, 0.7},       {3, 1, 0.7, 0.7},      {3, 0, 213750000, 213750000},
      {3, 0, 213750000.0001, 213750000.001},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(Tprogcalc::RoundDigits(c.digits, c.mode, c.x), c.expected)
        << c.digits << " " << c.mode << " " << c.x;

  Tprogcalc sheet;
  sheet.Fketasu = 3;
  EXPECT_EQ(sheet.FormatValue(1.5), QStringLiteral("1.5"));
  sheet.Fketasu = 9;  // beyond 6: seven digits
  EXPECT_EQ(sheet.FormatValue(1.0 / 3), QStringLiteral("0.3333334"));
  sheet.Fketasu = -1;
  EXPECT_EQ(sheet.FormatValue(1.0 / 3), QStringLiteral("0.3333334"));

  EXPECT_EQ(RunSheet({QStringLiteral("2/3 =")}, 3, 1).lines[0], QStringLiteral("2/3 =0.666"));
  EXPECT_EQ(RunSheet({QStringLiteral("2/3 =")}, 0, 0).lines[0], QStringLiteral("2/3 =1"));
}

// A sheet with the given digit count and its member variables, as a run sets it up.
Tprogcalc SheetWithDigits(int digits) {
  Tprogcalc sheet;
  sheet.Fketasu = digits;
  sheet.ResetVariables();
  return sheet;
}

TEST(CalculationSheet, FunctionTable) {
  struct Case {
    const char16_t* expr;
    const char16_t* value;
    int digits = 3;
  };
  const Case cases[] = {
      {u"max{1, 5, 3}", u"5"},
      {u"min{}", u"100000"},
      {u"min{1, 200000}", u"1"},
      {u"min{200000}", u"100000"},
      {u"max{-200000}", u"-100000"},
      {u"MAX{1,5}", u"5"},
      {u"ｍａｘ｛１，５｝", u"5"},
      {u"2*max{1,3}", u"3"},
      {u"hypot{3, 4}", u"5"},
      {u"hypot{3}", u"0"},
      {u"hypot{3, 4, 5}", u"0"},
      {u"heron{3, 4, 5}", u"6"},
      {u"heron{1, 1, 5}", u"0"},
      {u"heron{3, 4}", u"0"},
      {u"heronz{0, 0, 4, 0, 0, 3}", u"6"},
      {u"heronz{0, 0, 4, 0, 0}", u"0"},
      {u"case{2, 10, 20, 30}", u"20"},
      {u"case{2.5, 10, 20, 30}", u"20"},
      {u"case{3.5, 10, 20, 30}", u"0"},
      {u"case{4, 10, 20, 30}", u"0"},
      {u"case{0, 10, 20, 30}", u"0"},
      {u"case{3, 10, 20, 30}", u"30"},
      {u"if{3>2, 10, 20}", u"10"},
      {u"if{1>2 and 3>2, 10, 20}", u"20"},
      {u"if{1>2 or 3>2, 10, 20}", u"10"},
      {u"if{2>=2, 1, 0}", u"1"},
      {u"if{1<=2, 1, 0}", u"1"},
      {u"if{1<2, 1, 0}", u"1"},
      {u"if{2=2, 1, 0}", u"1"},
      {u"if{2=3, 1, 0}", u"0"},
      {u"if{2, 1, 0}", u"0"},
      {u"if{3>2, 2/3, 0}", u"0.667"},
      {u"wbolt_set{1, 2, 3, 4, 5, 6}", u"10.2"},
      {u"lfb{-2, 0, 0, 0, 0}", u"21.6"},
      {u"lfb{1, 300, 5, 10}", u"0"},
      {u"lfb{1, 300, 5, 10, 1}", u"14.834"},
      {u"lfc{1, 0}", u"15.667"},
      {u"lfc{1}", u"0"},
      {u"base_xn{100, 0, 40, 50, 5, 6}", u"0"},
      {u"base_xn{100}", u"0"},
      {u"foo{1}", u""},
      {u"{1,2}", u""},
      // Arguments are rounded to the sheet's digits: with 0 digits and rounding away from zero,
      // min{1.2, 3.4} compares 2 and 4.
      {u"min{1.2, 3.4}", u"2", 0},
      {u"wbolt_set{1, 2, 3, 4, 5, 6}", u"11", 0},
  };
  for (const Case& c : cases) {
    Tprogcalc sheet = SheetWithDigits(c.digits);
    EXPECT_EQ(sheet.CallFunction(QString::fromUtf16(c.expr)), QString::fromUtf16(c.value))
        << QString::fromUtf16(c.expr).toStdString() << " digits " << c.digits;
  }
}

TEST(CalculationSheet, LoadFunctionSetsTheBeamVariables) {
  Tprogcalc sheet = SheetWithDigits(3);
  EXPECT_EQ(sheet.CallFunction(QStringLiteral("kaju{6, 1, 5, 2, 3, 10}")), QStringLiteral("1"));
  EXPECT_EQ(sheet.VariableValue(QStringLiteral("[MX]")), QStringLiteral("60"));
  EXPECT_EQ(sheet.VariableValue(QStringLiteral("[QX]")), QStringLiteral("35"));
  // Large values keep their last digit (no lift by the rounding tolerance).
  EXPECT_EQ(sheet.VariableValue(QStringLiteral("[δEI]")), QStringLiteral("213750000"));
  // Arguments beyond the tenth are ignored.
  sheet.CallFunction(QStringLiteral("kaju{6, 1, 5, 2, 0, 0, 0, 0, 0, 0, 99}"));
  EXPECT_EQ(sheet.VariableValue(QStringLiteral("[MX]")), QStringLiteral("45"));
}

TEST(CalculationSheet, ReturnsTheNotesOfItsFormulasAndLoadsInOrder) {
  // What the sheet's formulas and its load function meet is returned in the order met, not shown;
  // the lines are computed as before.
  ScopedScriptedDialogs shown;
  Tprogcalc sheet;
  sheet.calc({QStringLiteral("[a]: 5/0 ="), QStringLiteral("[b]: sqrt(-9) ="),
              QStringLiteral("[c]: kaju{6, 8, 10, 3} ="), QStringLiteral("[d]: max{a_cos(2), 1} =")},
             3, 0);
  EXPECT_EQ(sheet.Fkekalist, (QStringList{"[a]: 5/0 =999999", "[b]: sqrt(-9) =3", "[c]: kaju{6, 8, 10, 3} =1",
                                          "[d]: max{a_cos(2), 1} =1"}));
  const auto note = [](const QString& t) { return CalcNotice{CalcNotice::Kind::Information, t}; };
  EXPECT_EQ(sheet.Notices(),
            (CalcNotices{note(TGPcalc::DivisionByZeroText()), note(TGPcalc::NegativeRootText()),
                         note(CMQTNObj::Type8BeyondSpanText()),
                         note(QStringLiteral("a_cos(x)関数は-1≦x≧1の範囲内でなければなりません"))}));
  EXPECT_TRUE(shown->shown.isEmpty()) << shown->shown.join('|').toStdString();
  // The next run starts without the old notes.
  sheet.clear();
  sheet.calc({QStringLiteral("[a]: 1+1 =")}, 3, 0);
  EXPECT_TRUE(sheet.Notices().empty());
}

TEST(CalculationSheet, SectionFunctionUsesTheLookup) {
  Tprogcalc sheet = SheetWithDigits(3);
  QString seenKind;
  double seen[5] = {};
  sheet.sectionLookup = [&](const QString& kind, double h, double b, double tw, double tf, double r)
      -> std::optional<SheetSection> {
    seenKind = kind;
    seen[0] = h, seen[1] = b, seen[2] = tw, seen[3] = tf, seen[4] = r;
    if (kind != QLatin1String("h")) return std::nullopt;
    SheetSection s;
    s.Ix = 1840, s.Iy = 134, s.Zx = 184, s.Zy = 26.8, s.A = 26.67, s._ix = 8.3, s._iy = 2.24;
    s.Member = QStringLiteral("H-200x100x5.5x8");
    return s;
  };
  EXPECT_EQ(sheet.CallFunction(QStringLiteral("S_MEMBER{H, 200, 100, 5.5, 8, 11}")), QStringLiteral("1"));
  EXPECT_EQ(seenKind, QStringLiteral("h"));
  EXPECT_EQ(seen[0], 200);
  EXPECT_EQ(seen[4], 11);
  EXPECT_EQ(sheet.VariableValue(QStringLiteral("[IX]")), QStringLiteral("1840"));
  EXPECT_EQ(sheet.VariableValue(QStringLiteral("[iY]")), QStringLiteral("2.24"));
  EXPECT_EQ(sheet.VariableValue(QStringLiteral("[A]")), QStringLiteral("26.67"));
  EXPECT_EQ(sheet.VariableValue(QStringLiteral("[部材]")), QStringLiteral("H-200x100x5.5x8"));

  // Missing tw, tf, r count 0; a section that is not found empties the variables.
  sheet.CallFunction(QStringLiteral("s_member{ x, 200, 100}"));
  EXPECT_EQ(seenKind, QStringLiteral(" x"));  // the kind is not trimmed
  EXPECT_EQ(seen[2], 0);
  EXPECT_EQ(sheet.VariableValue(QStringLiteral("[IX]")), QStringLiteral("0"));
  EXPECT_EQ(sheet.VariableValue(QStringLiteral("[部材]")), QString(""));
}

TEST(CalculationSheet, MemberNameStatementInASheet) {
  Tprogcalc sheet;
  sheet.sectionLookup = [](const QString&, double, double, double, double, double) -> std::optional<SheetSection> {
    SheetSection s;
    s.Ix = 1840, s.Member = QStringLiteral("H-200x100x5.5x8");
    return s;
  };
  sheet.add(QStringLiteral("[s]: s_member{h, 200, 100, 5.5, 8, 11} ="));
  sheet.add(QStringLiteral("[部材] ="));
  sheet.add(QStringLiteral("[I]: [IX] ="));
  sheet.calc({QStringLiteral("ignored when lines were added")}, 3, 0);
  EXPECT_EQ(sheet.Fkekalist, (QStringList{"[s]: s_member{h, 200, 100, 5.5, 8, 11} =1", "[部材] =H-200x100x5.5x8 ",
                                          "[I]: [IX] =1840"}));
  EXPECT_FALSE(sheet.FNG_Han);
  sheet.clear();
  EXPECT_TRUE(sheet.Fkekalist.isEmpty());
}

TEST(CalculationSheet, ConditionsAndHeron) {
  Tprogcalc sheet;
  EXPECT_TRUE(sheet.TestCondition(QStringLiteral("3>2")));
  EXPECT_FALSE(sheet.TestCondition(QStringLiteral("2>2")));
  EXPECT_TRUE(sheet.TestCondition(QStringLiteral("2>=2")));
  EXPECT_TRUE(sheet.TestCondition(QStringLiteral("1<2")));
  EXPECT_TRUE(sheet.TestCondition(QStringLiteral("2<=2")));
  EXPECT_TRUE(sheet.TestCondition(QStringLiteral("2=2")));
  EXPECT_FALSE(sheet.TestCondition(QStringLiteral("2")));
  EXPECT_DOUBLE_EQ(Tprogcalc::HeronArea(3, 4, 5), 6);
  EXPECT_EQ(Tprogcalc::HeronArea(1, 1, 5), 0);
}

TEST(CalculationSheet, VariablesStartFromTheMemberList) {
  Tprogcalc sheet;
  sheet.ResetVariables();
  ASSERT_EQ(sheet.Variables().size(), 2 * 19);
  EXPECT_EQ(sheet.Variables().mid(0, 6), (QStringList{"[MX]", "0", "[QX]", "0", "[δEI]", "0.0"}));
  EXPECT_EQ(sheet.Variables().mid(36, 2), (QStringList{"[部材]", "0"}));
  sheet.SetVariable(QStringLiteral(" [MX] "), QStringLiteral("7"));
  EXPECT_EQ(sheet.VariableValue(QStringLiteral("[MX]")), QStringLiteral("7"));
  sheet.SetVariable(QStringLiteral("[new]"), QStringLiteral("1"));  // unknown: ignored
  EXPECT_TRUE(sheet.VariableValue(QStringLiteral("[new]")).isNull());
  // A statement's label appends its variable behind the member list.
  sheet.EvalStatement(QStringLiteral("[new]"), QStringLiteral("2+3"));
  EXPECT_EQ(sheet.Variables().mid(38), (QStringList{"[new]", "5"}));
}


// The substitution as each variable in turn replacing its name throughout, kept as the model.
QString SubstitutedInTurn(const QStringList& variables, QString text) {
  for (qsizetype i = 0; i + 1 < variables.size() && text.contains(QLatin1Char('[')); i += 2)
    text.replace(variables[i], variables[i + 1], Qt::CaseSensitive);
  return text;
}

TEST(CalculationSheet, OnePassSubstitutionMatchesReplacingInTurn) {
  // Names that are prefixes of others, that end inside others ("[b]" in "[a[b]"), that a value
  // joined to its neighbours can make ("[x5]" from "[x[a]]"), and the empty name.
  const QStringList names = {"[a]", "[ab]", "[abc]", "[b]", "[a[b]", "[[b]", "[x[a]", "[x5]", "[]", "[A]", "[i]"};
  const QStringList pieces = {"[a]", "[ab]", "[abc]", "[b]", "[a[b]", "[[b]", "[x", "[", "]", "a", "b", "x",
                              "5", "+", "*", " ", "[i]", "[A]", "[]", "[MX]"};
  std::mt19937 random(145);
  const auto pick = [&random](const QStringList& from) {
    return from[std::uniform_int_distribution<qsizetype>(0, from.size() - 1)(random)];
  };
  for (int round = 0; round < 200; ++round) {
    // A random sheet: each line makes or sets a variable from the ones before it.
    Tprogcalc sheet;
    QStringList lines;
    const int count = std::uniform_int_distribution<int>(1, 12)(random);
    for (int l = 0; l < count; ++l)
      lines << pick(names) + QStringLiteral(":") + QString::number(random() % 9) + QStringLiteral("+") +
                   pick(pieces) + QStringLiteral("=");
    sheet.calc(lines, 2, 0);
    // Now and then a value with a bracket in it, which can make a name when put in.
    if (random() % 4 == 0) sheet.SetVariable(QStringLiteral("[部材]"), pick({"[x", "]", "a]", "[a]"}));
    for (int t = 0; t < 30; ++t) {
      QString text;
      const int length = std::uniform_int_distribution<int>(0, 10)(random);
      for (int k = 0; k < length; ++k) text += pick(pieces + QStringList{"[部材]"});
      ASSERT_EQ(sheet.SubstituteVariables(text), SubstitutedInTurn(sheet.Variables(), text))
          << "round " << round << ": " << text.toStdString() << " with " << sheet.Variables().join(' ').toStdString();
    }
  }
}

}  // namespace
}  // namespace kelvo
