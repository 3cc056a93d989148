// Cursor shapes by command state, cursor variant and guide setting, set only on a change.
#include "aids_fixture.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Checks which cursor number the canvas chooses and how often it hands one on. The canvas calls
// SetCursorShape on the log through its cursor port, so the length of shapes counts the calls and
// its entries give the choices. One test calls UpdateCursorShape directly for a table of settings;
// the other goes through MouseMove and follows FcursorHan and CursorNo from move to move.
struct CursorLog : test::RecordingPorts, CursorSink {
  std::vector<int> shapes;
  void SetCursorShape(int n) override { shapes.push_back(n); }
};

struct CursorFixture {
  CursorLog log;
  // Declared after log and so destroyed before it, which keeps the cursor port's target alive as
  // long as the canvas.
  std::unique_ptr<TcadBox> box;
  CursorFixture() {
    CanvasPorts p = log.ports();
    p.cursor = &log;
    box = std::make_unique<TcadBox>(p);
    box->Resize(640, 480);
  }
};

TEST(CursorShapes, TableByStateAndGuideSetting) {
  struct Case {
    Sbuttontype state;
    uint8_t ring, variant;
    double angle;
    int cursor;
  };
  // The dtsunposen rows with 90 and 90.0000001 expect 49 and 30: a difference that small already
  // counts as another angle.
  const Case cases[] = {
      {dtSenDel, 0, 0, 0, 7},       {dtSenDel, 2, 0, 0, 17},      {dtHanisunpo, 1, 0, 0, 54},
      {dtHaniCopy, 0, 2, 0, 12},    {dtHaniCopy, 1, 2, 0, 2},     {dtHaniCopy, 2, 0, 0, 4},
      {dtHani, 1, 3, 0, 3},         {dtHani, 2, 100, 0, 24},      {dtHani, 0, 0, 0, 0},
      {dtzikukaku, 0, 1, 0, 0},     {dtzikukaku, 1, 1, 0, 1},     {dtDrafRen, 2, 5, 0, 27},
      {dtDrafRen, 1, 10, 0, 20},    {dtsunposen, 0, 0, 90, 49},   {dtsunposen, 2, 0, 0, 51},
      {dtsunposen, 0, 0, 90.0000001, 30}, {dtHaniParamet, 1, 0, 0, 33}, {dtSen, 2, 0, 0, 4},
      {dtSen, 1, 0, 0, 0},          {dtiikatusunpoten, 2, 0, 0, 53}, {dtnanbering, 2, 0, 0, 42},
  };
  for (const Case& c : cases) {
    CursorFixture f;
    TcadBox& b = *f.box;
    b.SwitchCommand(c.state, Keep::Everything);
    b.CMaeButonType = dtNo;
    b.FRing_han = c.ring;
    b.FcursorHan = c.variant;
    b.SunPo.H_kakudo = c.angle;
    b.CursorNo = -5;  // something no table entry gives, so every choice is set
    b.UpdateCursorShape();
    // One entry in total also means that building the canvas and switching the state set no shape.
    ASSERT_EQ(f.log.shapes.size(), 1u) << int(c.state) << " ring " << int(c.ring);
    EXPECT_EQ(f.log.shapes[0], c.cursor) << int(c.state) << " ring " << int(c.ring);
  }
}

TEST(CursorShapes, RangeVariantsAreConsumedAndUnchangedChoicesNotSetAgain) {
  CursorFixture f;
  TcadBox& b = *f.box;
  b.FRing_han = 0;
  b.SwitchCommand(dtHani, Keep::Everything);
  b.FcursorHan = 100;
  b.MouseMove(0, 10, 10);
  ASSERT_EQ(f.log.shapes, std::vector<int>{25});
  // Variant 100 gives 25 once and is then replaced by 20; the next move, made with 20, sets
  // nothing new.
  EXPECT_EQ(b.FcursorHan, 20);
  b.MouseMove(0, 12, 10);
  EXPECT_EQ(f.log.shapes.size(), 1u);
  // Keep: the copy states leave the cursor as it is.
  b.SwitchCommand(dtCopyFree, Keep::Everything);
  b.MouseMove(0, 14, 10);
  EXPECT_EQ(b.CursorNo, 25);
  // The same number twice is set once.
  b.SwitchCommand(dtSenDel, Keep::Everything);
  b.MouseMove(0, 16, 10);
  b.SwitchCommand(dtSenDel, Keep::Everything);
  b.CMaeButonType = dtNo;
  b.MouseMove(0, 18, 10);
  EXPECT_EQ(f.log.shapes, (std::vector<int>{25, 7}));
}

}  // namespace
}  // namespace kelvo
