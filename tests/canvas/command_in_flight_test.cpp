// The state of the command in flight: a cancel resets the shared record and every command's own
// in-flight record through one call, so a field a command adds is reset without the cancel naming
// it; what a command keeps between runs survives.
#include "canvas_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

using test::CanvasFixture;

// A record a new command would declare in its own file; the canvas core has never heard of it.
struct NewCommandInFlight {
  int32_t picks = 0;
  Tpointdbl anchor{-1, -1};
  bool previewShown = false;
};
struct NewCommandMemory {
  int32_t runs = 0;
};

TEST(CommandInFlight, ACancelResetsACommandsOwnRecordWithoutTheCancelNamingIt) {
  for (const bool keepState : {false, true}) {
    SCOPED_TRACE(keepState);
    CanvasFixture f;
    TcadBox& b = *f.box;
    b.SwitchCommand(dtSen, Keep::Everything);
    NewCommandInFlight& running = b.InFlightRecord<NewCommandInFlight>();
    running.picks = 3;
    running.anchor = {5, 6};
    running.previewShown = true;
    b.KeptRecord<NewCommandMemory>().runs = 2;
    b.All_Esc(keepState);
    const NewCommandInFlight& after = b.InFlightRecord<NewCommandInFlight>();
    EXPECT_EQ(after.picks, 0);
    EXPECT_EQ(after.anchor, (Tpointdbl{-1, -1}));
    EXPECT_FALSE(after.previewShown);
    EXPECT_EQ(b.KeptRecord<NewCommandMemory>().runs, 2);
  }
}

TEST(CommandInFlight, ACancelLeavesEveryCommandsRecordAndTheSharedFieldsAsAFreshCommandFindsThem) {
  CanvasFixture f;
  TcadBox& b = *f.box;
  // Distinct record types do not share storage.
  b.InFlightRecord<NewCommandInFlight>().picks = 4;
  b.InFlightRecord<NewCommandMemory>().runs = 9;
  EXPECT_EQ(b.InFlightRecord<NewCommandInFlight>().picks, 4);
  EXPECT_EQ(b.InFlightRecord<NewCommandMemory>().runs, 9);
  EXPECT_EQ(b.KeptRecord<NewCommandMemory>().runs, 0);

  b.FB_Switch = on3;
  b.P_Switch = false;
  b.pm_switch = false;
  b.Kold = {1, 2};
  b.Kiri_sen1 = {1, 2, 3, 4};
  b.DelsenNo3 = 12;
  b.FHaniAka_Cyu = true;
  b.SunPo.renbox = 2;
  b.SunPo.Zikukaku = 30;  // a panel value: kept
  b.MySokuteiMen.emplace<int>(1);
  b.All_Esc(false);
  EXPECT_EQ(b.FB_Switch, _off);
  EXPECT_TRUE(b.P_Switch);
  EXPECT_TRUE(b.pm_switch);
  EXPECT_EQ(b.Kold, (Tpointdbl{0, 0}));
  EXPECT_EQ(b.Kiri_sen1.x2, 0);
  EXPECT_EQ(b.DelsenNo3, -1);
  EXPECT_FALSE(b.FHaniAka_Cyu);
  EXPECT_EQ(b.SunPo.renbox, 0);
  EXPECT_EQ(b.SunPo.Zikukaku, 30);
  EXPECT_FALSE(b.MySokuteiMen);
  EXPECT_EQ(b.InFlightRecord<NewCommandInFlight>().picks, 0);
  EXPECT_EQ(b.InFlightRecord<NewCommandMemory>().runs, 0);
}

// A switch runs the cancel steps its Keep names (seen here with the state they ran in), resets
// the command's own record unless it keeps everything, and always ends in the state asked for.
TEST(CommandInFlight, ASwitchCancelsWhatItsKeepSaysAndEndsInTheStateAskedFor) {
  using Ran = std::vector<std::pair<std::string, Sbuttontype>>;
  struct Row {
    Keep keep;
    Ran steps;
    bool recordKept;
  };
  const Row rows[] = {
      {Keep::Nothing, {{"Fukusen_esc", dtFukusen}}, false},  // the running step's own
      {Keep::Everything, {}, true},
      {Keep::Screen, {}, false},
      {Keep::Command, {{"Hani_Esc", dtHani}}, false},  // the step gone back to, as itself
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.keep));
    Ran ran;  // outlives the canvas, whose end may still run the recording steps
    CanvasFixture f;
    TcadBox& b = *f.box;
    for (const char* name : {"Fukusen_esc", "Hani_Esc"}) {
      const auto record = [&ran, name](TcadBox& box) { ran.emplace_back(name, box.FButonType); };
      ASSERT_TRUE(b.handlers().RegisterCancelStep(name, record));
    }
    b.SwitchCommand(dtFukusen, Keep::Everything);
    b.InFlightRecord<NewCommandInFlight>().picks = 2;
    b.SwitchCommand(dtHani, row.keep);
    EXPECT_EQ(ran, row.steps);
    EXPECT_EQ(b.InFlightRecord<NewCommandInFlight>().picks, row.recordKept ? 2 : 0);
    EXPECT_EQ(b.FButonType, dtHani);
  }
}

}  // namespace
}  // namespace kelvo
