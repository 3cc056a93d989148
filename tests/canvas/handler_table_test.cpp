// The handler table: its rows as the states list them, registration by handler name, and the
// dispatch switches calling only bound entries.
#include "canvas/cad_box.h"

#include <QFile>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

#include "support/qstring_print.h"
#include "support/test_paths.h"

namespace kelvo {
namespace {

// Checks the table that links command states to handlers. The tests bind lambdas by handler, step,
// operation or state name, then dispatch by state or operation name and compare what the lambdas
// recorded, either on the table directly or through a TcadBox that was given it. Binding has to
// come first, since an unbound entry is passed over without effect. A name the table does not know
// ends a debug build and is refused with a false or null result in a release build, which is why
// the death tests have two branches.
TEST(HandlerTable, DumpMatchesTheTableOfStates) {
  QFile f(test::DataPath(QStringLiteral("canvas_handler_table.txt")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList expected = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  // Empty parts are skipped so that a newline at the end does not count as a row.
  const QStringList dumped = HandlerTable().Dump().split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(dumped.size(), kCommandStates);
  for (int i = 0; i < kCommandStates; ++i) EXPECT_EQ(dumped[i], expected[i]) << i;
  EXPECT_STREQ(StateName(dtNo), "dtNo");
  // These pin the numbers behind two states; an enumerator inserted ahead of them would shift any
  // that have no explicit value.
  EXPECT_EQ(dtNo, 64);
  EXPECT_EQ(dtHachiHani, 162);
}

TEST(HandlerTable, SharedHandlerServesEveryStateThatNamesIt) {
  HandlerTable t;
  std::vector<int> seen;
  // The binding belongs to the handler name, not to a state, so this one call must serve each
  // state whose row names it.
  ASSERT_TRUE(t.RegisterPress("dtHani_MouseDown", [&](TcadBox& b, TShiftState, double, double) {
    seen.push_back(b.FButonType);
  }));
  TcadBox box;
  for (int s = 0; s < kCommandStates; ++s) {
    // The lambda records the state from the box, so the box has to be switched before the press is
    // dispatched.
    box.SwitchCommand(static_cast<Sbuttontype>(s), Keep::Everything);
    t.Press(box, box.FButonType, 8, 0, 0);
  }
  // The loop runs upwards through the state numbers, so this list is in that order, and a missing
  // or an extra state fails the comparison.
  EXPECT_EQ(seen, (std::vector<int>{dtHani, dtHanisunpo, dtHaniCopy, dtHaniMove, dtHaniParamet,
                                    dtHaniGaibu, dtHachiHani}));
}

TEST(HandlerTable, HandBackRowsAreBoundByStateName) {
  HandlerTable t;
  // Before registration the lookup answers null, which callers must test before calling through
  // the pointer.
  EXPECT_EQ(t.HandBackOf(dtSenDel), nullptr);
  int called = 0;
  ASSERT_TRUE(t.RegisterHandBack("dtSenDel", [&](TcadBox&, Sbuttontype s, HandBack&) {
    called = s;
    return true;
  }));
  const HandBackRow* row = t.HandBackOf(dtSenDel);
  ASSERT_NE(row, nullptr);
  TcadBox box;
  HandBack h;
  EXPECT_TRUE((*row)(box, dtSenDel, h));
  EXPECT_EQ(called, dtSenDel);
  EXPECT_EQ(StateOfName("dtSenDel"), dtSenDel);
  // An unknown name gives -1, which cannot be mistaken for a state number, as those start at 0.
  EXPECT_EQ(StateOfName("dtNoSuch"), -1);
}

TEST(HandlerTableDeathTest, AHandBackRowForAnUnknownStateStopsADebugBuild) {
  HandlerTable t;
  const HandBackRow row = [](TcadBox&, Sbuttontype, HandBack&) { return true; };
#ifndef NDEBUG
  // EXPECT_DEATH runs the statement in a child process and matches the text against its error
  // output, so the table in this process stays unbound.
  EXPECT_DEATH(t.RegisterHandBack("dtFukusenn", row), "unknown state \"dtFukusenn\"");
  EXPECT_DEATH(t.RegisterHandBack("", row), "unknown state");
#else
  EXPECT_FALSE(t.RegisterHandBack("dtFukusenn", row));
#endif
}

// Every registration entry point: a handler, step or state name that nothing in the table uses
// stops a debug build with the name; a release build binds nothing and says so.
TEST(HandlerTableDeathTest, ARegistrationNamingNothingInTheTableStopsADebugBuild) {
  HandlerTable t;
  const MouseHandler mouse = [](TcadBox&, TShiftState, double, double) {};
  struct Case {
    const char* message;
    std::function<bool()> registration;
  };
  // The names are near misses: a press handler's name offered as a move handler, a doubled letter,
  // or one letter in the wrong case. Lookups therefore have to be exact and separate for each kind
  // of entry. OperationOf is held to the same rule, although it only looks a name up.
  const Case cases[] = {
      {"press handler for an unknown handler name \"dtNoSuch_MouseDown\"", [&] { return t.RegisterPress("dtNoSuch_MouseDown", mouse); }},
      {"move handler for an unknown handler name \"dtSen_MouseDown\"", [&] { return t.RegisterMove("dtSen_MouseDown", mouse); }},
      {"release handler for an unknown handler name \"dtDraf_Mouseup\"", [&] { return t.RegisterRelease("dtDraf_Mouseup", mouse); }},
      {"cancel step for an unknown step name \"NoSuch_Esc\"", [&] { return t.RegisterCancelStep("NoSuch_Esc", {}); }},
      {"given-point row for an unknown state \"dtSenn\"",
       [&] { return t.RegisterGivenPoint("dtSenn", [](TcadBox&, Sbuttontype, const GivenPoint&) {}); }},
      {"gesture offer row for an unknown state \"dtFukusenn\"",
       [&] { return t.RegisterGestureOffer("dtFukusenn", [](TcadBox&, const GestureDrag&) { return std::optional<bool>(); }); }},
      {"gesture row for an unknown state \"dtFukuSenTanbuu\"",
       [&] { return t.RegisterGestureExecute("dtFukuSenTanbuu", [](TcadBox&, TShiftState) {}); }},
      {"command operation for an unknown operation name \"Tenhaniziko2\"",
       [&] { return t.RegisterOperation("Tenhaniziko2", [](TcadBox&, bool) {}); }},
      {"command operation for an unknown operation name \"SokuteiMenback\"",
       [&] { return t.OperationOf("SokuteiMenback") != nullptr; }},
      {"redraw row for an unknown state \"dtprintsenn\"",
       [&] { return t.RegisterRedraw("dtprintsenn", {[](TcadBox&) {}, nullptr}); }},
      // One command owns a state's redraw: a second row would draw its previews in a state
      // whose command never erases them.
      {"a second redraw row for state \"dtYuka\"", [&] {
         // The first row has to be accepted for the second to be the duplicate. The second fills
         // only the half the first left null and is still refused, so rows are not merged.
         t.RegisterRedraw("dtYuka", {[](TcadBox&) {}, nullptr});
         return t.RegisterRedraw("dtYuka", {nullptr, [](TcadBox&) {}});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
#ifndef NDEBUG
    // The message serves both as the trace label and as the pattern the child's output must
    // contain, so it has to name the entry point and the rejected name.
    EXPECT_DEATH(c.registration(), c.message);
#else
    EXPECT_FALSE(c.registration());
#endif
  }
}

// A bound operation answers by its name, with the caller's flag; a known name nobody bound answers
// null, so that a panel can leave its button off.
TEST(HandlerTable, OperationsAnswerByNameOnlyWhenBound) {
  HandlerTable t;
  std::vector<std::pair<std::string, bool>> runs;
  // The name is captured by value because the loop variable changes, while runs is shared by
  // reference so that both lambdas write to one record.
  for (const char* name : {"SokuteiMenBack", "Hachiten_esc"})
    ASSERT_TRUE(t.RegisterOperation(name, [&runs, name](TcadBox&, bool flag) { runs.emplace_back(name, flag); }));
  TcadBox box;
  // The operations are bound before the table is handed over, so the result does not depend on
  // whether the box keeps a copy.
  box.SetHandlerTable(t);
  box.RunCommandOperation("Hachiten_esc", true);
  // Without a second argument the flag arrives as false, as the recorded pair shows.
  box.RunCommandOperation("SokuteiMenBack");
  box.RunCommandOperation("Wsenziko");  // known, unbound: nothing
  EXPECT_EQ(runs, (std::vector<std::pair<std::string, bool>>{{"Hachiten_esc", true}, {"SokuteiMenBack", false}}));
  EXPECT_TRUE(box.CommandOperationBound("SokuteiMenBack"));
  EXPECT_FALSE(box.CommandOperationBound("Wsenziko"));
}

TEST(HandlerTable, GroupedCancelRunsItsStepsInOrderAndHatchHoldSkips) {
  HandlerTable t;
  std::vector<std::string> order;
  for (const char* step : {"KiritoriSenErase", "dtSupuLine_Esc", "Hani_Esc", "Hachiten_esc"})
    ASSERT_TRUE(t.RegisterCancelStep(step, [&order, step](TcadBox&) { order.emplace_back(step); }));
  TcadBox box;
  // Four steps are bound but this state's cancel runs three of them; Hachiten_esc must not appear.
  t.Cancel(box, dtKiritoriHani, false);
  EXPECT_EQ(order, (std::vector<std::string>{"KiritoriSenErase", "dtSupuLine_Esc", "Hani_Esc"}));
  order.clear();
  // True is the hatch hold: the cancel for this state then runs no step at all. The next call
  // passes false, and Hachiten_esc runs.
  t.Cancel(box, dtHachiTen, true);
  EXPECT_TRUE(order.empty());
  t.Cancel(box, dtHachi2ten, false);
  EXPECT_EQ(order, (std::vector<std::string>{"Hachiten_esc"}));
  order.clear();
  t.Cancel(box, dtHaniDel, false);  // only the range cancel
  // The range cancel is itself a group of three steps, so the count is 3 and not 1.
  EXPECT_EQ(order.size(), 3u);
}

}  // namespace
}  // namespace kelvo
