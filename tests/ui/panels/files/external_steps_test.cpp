// The external transform's step machine without widgets: the order of its questions, the option
// string the answers build, "中止" and resume of the picks, the end of a loop, menu branches and
// the bracket default.
#include "ui/panels/files/external_steps.h"

#include "support/qstring_print.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using Stage = ExternalStepView::Stage;

struct Machine {
  TGaibuhen g;
  ExternalSteps s{g};
  explicit Machine(const QStringList& lines) {
    g.FGileList1 = QStringList{"REM #jww"} + lines;
    g.BatDataBun(0);
    s.Reset();
  }
};

TEST(ExternalSteps, StagesComeInTheirOrderOncePerRun) {
  struct Case {
    const char* name;
    QStringList lines;
    std::vector<Stage> stages;  // the stage of the first step and of each answer after it
  };
  const Case cases[] = {
      {"nothing asked: straight to the run", {}, {Stage::Run}},
      {"menu, then the range of branch 1", {"REM #hm 選択|A|B|", "REM #:1", "REM #h1", "REM #e"}, {Stage::Menu, Stage::Range, Stage::Run}},
      {"range, picks, row, prompt, confirmation",
       {"REM #h1", "REM #1 始点", "REM #2 終点", "REM #k 方向|上|下|/ -d", "REM #c 半径 [10]/ -r", "REM #c&&"},
       {Stage::Range, Stage::Pick, Stage::Pick, Stage::Buttons, Stage::Option, Stage::Confirm, Stage::Run}},
      {"two prompts", {"REM #c 幅/ -w", "REM #c 高さ/ -h"}, {Stage::Option, Stage::Option, Stage::Run}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Machine m(c.lines);
    std::vector<Stage> seen;
    ExternalStepView v = m.s.NextStep({});
    seen.push_back(v.stage);
    while (v.stage != Stage::Run && seen.size() < 20) {
      // Each stage answered the way its page is answered.
      if (v.stage == Stage::Buttons) {
        v = m.s.ButtonChoice(1, {});
      } else if (v.stage == Stage::Option || v.stage == Stage::Confirm) {
        v = m.s.EnterPressed(v.stage == Stage::Confirm ? v.comboText : QString(), {});
      } else if (v.stage == Stage::Menu) {
        v = *m.s.MenuChoice(11, {});
      } else {
        v = m.s.NextStep({1, 2});
      }
      seen.push_back(v.stage);
    }
    EXPECT_EQ(seen, c.stages);
  }
}

TEST(ExternalSteps, RangeModesAndTheCanvasStates) {
  Machine texts({"REM #h3", "REM #1 点"});
  ExternalStepView v = texts.s.NextStep({});
  EXPECT_EQ(v.stage, Stage::Range);
  EXPECT_EQ(v.page, 1);
  EXPECT_EQ(v.rangeMode, 3);
  EXPECT_EQ(v.canvasState, dtHaniGaibu);
  v = texts.s.NextStep({});  // "範囲確定"
  EXPECT_EQ(v.stage, Stage::Pick);
  EXPECT_EQ(v.canvasState, dttenGaibuopt);

  // Without a range stage the first step puts the canvas into the pick state at once.
  Machine rows({"REM #k 方向|上|下|/ -d"});
  v = rows.s.NextStep({});
  EXPECT_EQ(v.stage, Stage::Buttons);
  EXPECT_EQ(v.canvasState, dttenGaibuopt);
  EXPECT_EQ(rows.s.Hani_kazu, 1);
}

TEST(ExternalSteps, OptionStringFromRowsPromptsAndConfirmation) {
  Machine m({"REM #k 方向|上|下|/ -d", "REM #c 半径 [10]/ -r", "REM #c 幅/ -w", "REM #c&&"});
  ExternalStepView v = m.s.NextStep({});
  ASSERT_EQ(v.stage, Stage::Buttons);
  EXPECT_EQ(v.captions[1], QStringLiteral("上"));
  EXPECT_EQ(v.captions[2], QStringLiteral("下"));
  EXPECT_TRUE(v.captions[3].isEmpty());
  // A click on the canvas while a row is shown does nothing: the row answers by its buttons.
  EXPECT_FALSE(m.s.PickDone(QStringLiteral("x"), {}).has_value());
  v = m.s.ButtonChoice(2, {});
  EXPECT_EQ(m.s.optionstr, QStringLiteral(" -d2"));
  ASSERT_EQ(v.stage, Stage::Option);
  EXPECT_EQ(v.label, QStringLiteral(" 半径 [10]"));
  EXPECT_EQ(m.s.def_sucth, QStringLiteral("10"));
  v = m.s.EnterPressed(QString(), {});  // empty box: the default
  EXPECT_EQ(m.s.optionstr, QStringLiteral(" -d2 -r10"));
  ASSERT_EQ(v.stage, Stage::Option);
  EXPECT_EQ(v.label, QStringLiteral(" 幅"));
  v = *m.s.PickDone(QStringLiteral("12"), {});  // a click takes the typed text too
  EXPECT_EQ(m.s.optionstr, QStringLiteral(" -d2 -r10 -w12"));
  ASSERT_EQ(v.stage, Stage::Confirm);
  EXPECT_EQ(v.label, QStringLiteral("起動時のオプションの確認追加"));
  EXPECT_EQ(v.comboText, m.s.optionstr);
  v = m.s.EnterPressed(QStringLiteral(" -x"), {});  // the edited text replaces the string
  EXPECT_EQ(m.s.optionstr, QStringLiteral(" -x"));
  EXPECT_EQ(v.stage, Stage::Run);
}

TEST(ExternalSteps, RowButtonsEightAndNineAddTheirNumbers) {
  Machine m({"REM #k 数|1|2|3|4|5|6|7|8|9|/ -n"});
  ExternalStepView v = m.s.NextStep({});
  EXPECT_EQ(v.captions[8], QStringLiteral("8"));
  EXPECT_EQ(v.captions[9], QStringLiteral("9"));
  m.s.ButtonChoice(9, {});
  EXPECT_EQ(m.s.optionstr, QStringLiteral(" -n9"));
}

TEST(ExternalSteps, PicksStopAndResumeAndRecordTheirPoints) {
  Machine m({"REM #0 原点", "REM #1 始点", "REM #2 終点"});
  ExternalStepView v = m.s.NextStep({});
  ASSERT_EQ(v.stage, Stage::Pick);
  EXPECT_EQ(v.label, m.g.Siteitenstr[0]);
  // "中止" only shows page 0: the counters stay, so the next pick goes on where it stopped.
  const int before = m.s.si_kazu;
  v = m.s.NextStep({5, 6});  // the origin pick
  EXPECT_EQ(m.s.si_kazu, before + 1);
  EXPECT_EQ(m.s.Genten, (Tpointdbl{5, 6}));
  EXPECT_EQ(m.g.FGenten_sitei, 2);
  EXPECT_EQ(v.label, QStringLiteral(" 始点"));
  v = *m.s.PickDone(QString(), {7, 8});
  EXPECT_EQ(v.stage, Stage::Pick);
  v = *m.s.PickDone(QString(), {9, 10});
  EXPECT_EQ(v.stage, Stage::Run);
  EXPECT_TRUE(v.focusCanvas);
  EXPECT_EQ(m.s.Siteitenza[0], (Tpointdbl{5, 6}));
  EXPECT_EQ(m.s.Siteitenza[1], (Tpointdbl{7, 8}));
  EXPECT_EQ(m.s.Siteitenza[2], (Tpointdbl{9, 10}));
  EXPECT_EQ(m.s.Genten, (Tpointdbl{5, 6}));  // taken once
}

TEST(ExternalSteps, EndOfALoopRunsWithThePicksGiven) {
  Machine m({"REM #1 始点", "REM #5#"});
  ExternalStepView v = m.s.NextStep({});
  EXPECT_TRUE(v.loopButton);
  m.s.NextStep({1, 1});
  m.s.NextStep({2, 2});
  v = m.s.EndPicks({});
  EXPECT_EQ(m.g.FSitei_kazu, 2);
  EXPECT_EQ(v.stage, Stage::Run);
  EXPECT_EQ(m.s.Siteitenza[1], (Tpointdbl{2, 2}));
  EXPECT_EQ(m.s.Siteitenza[2], (Tpointdbl{0, 0}));
}

TEST(ExternalSteps, MenuChoiceReadsItsBranch) {
  Machine m({"REM #hm 選択|A|B|C|", "REM #:1", "REM #h1", "REM #e", "REM #:2", "REM #c 値/ -v", "REM #e"});
  ExternalStepView v = m.s.NextStep({});
  ASSERT_EQ(v.stage, Stage::Menu);
  EXPECT_EQ(v.page, 4);
  EXPECT_EQ(v.captions[1], QStringLiteral("A"));
  EXPECT_EQ(v.captions[3], QStringLiteral("C"));
  EXPECT_TRUE(v.captions[4].isEmpty());
  EXPECT_FALSE(m.s.MenuChoice(19, {}).has_value());
  m.s.optionstr = QStringLiteral(" old");
  v = *m.s.MenuChoice(12, {});
  EXPECT_EQ(m.s.optionstr, QStringLiteral(" 2"));
  EXPECT_EQ(v.stage, Stage::Option);  // branch 2 asks a value, not a range
}

TEST(ExternalSteps, ResetClearsTheRun) {
  Machine m({"REM #1 点", "REM #c 値/ -v"});
  m.s.NextStep({});
  m.s.NextStep({3, 4});
  m.s.EnterPressed(QStringLiteral("1"), {});
  m.s.Reset();
  EXPECT_EQ(m.s.si_kazu, 0);
  EXPECT_EQ(m.s.op_kazu, 0);
  EXPECT_EQ(m.s.Hani_kazu, 0);
  EXPECT_TRUE(m.s.optionstr.isEmpty());
  EXPECT_EQ(m.s.Siteitenza[0], (Tpointdbl{0, 0}));
  EXPECT_EQ(m.s.NextStep({}).stage, Stage::Pick);
}

TEST(ExternalSteps, BracketDefaultAndRowSplit) {
  struct Case {
    const char* text;
    const char* def;
  };
  const Case cases[] = {{" 半径 [10]/ -r", "10"}, {"値/ -v", ""}, {"a [ 5 ] b", "5"}, {"a ]x[ b", ""}, {"a [5", ""}};
  for (const Case& c : cases) EXPECT_EQ(ExternalSteps::BracketDefault(QString::fromUtf8(c.text)), QString::fromUtf8(c.def)) << c.text;

  std::array<QString, 10> pieces;
  EXPECT_EQ(ExternalSteps::SplitBarList(QStringLiteral(" 方向|上||下|/ -d"), pieces), 3);
  EXPECT_EQ(pieces[1], QStringLiteral("上"));
  EXPECT_EQ(pieces[2], QStringLiteral("下"));  // the empty piece used a cut but takes no place
  // Ten cuts at most.
  EXPECT_EQ(ExternalSteps::SplitBarList(QStringLiteral("0|1|2|3|4|5|6|7|8|9|10|11|"), pieces), 10);
  EXPECT_EQ(pieces[9], QStringLiteral("9"));
}

}  // namespace
}  // namespace kelvo
