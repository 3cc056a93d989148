// A canvas with the drawing commands bound for the command tests, in a view of one pixel per
// paper millimetre whose pixel grid falls on whole millimetres, clicked in world coordinates.
#pragma once

#include "canvas/canvas_fixture.h"
#include "canvas/commands/drawing_commands.h"
#include "settings/program_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace kelvo::test {

struct Segment {
  double x1, y1, x2, y2;
};

// The lines of a pen colour, each from its left end, sorted.
inline std::vector<Segment> LinesOf(const Tdrawinp& store, uint8_t col) {
  std::vector<Segment> out;
  for (const Rdata& d : store.Fdata) {
    if (d.ztyp != DrSen || d.col != col) continue;
    const bool swap = d.x2 < d.x1 || (d.x2 == d.x1 && d.y2 < d.y1);
    out.push_back(swap ? Segment{d.x2, d.y2, d.x1, d.y1} : Segment{d.x1, d.y1, d.x2, d.y2});
  }
  std::sort(out.begin(), out.end(), [](const Segment& a, const Segment& b) {
    return std::tie(a.x1, a.y1, a.x2, a.y2) < std::tie(b.x1, b.y1, b.x2, b.y2);
  });
  return out;
}

// Every element added from index `from` on is a line at height y within x0..x1.
inline void ExpectAddedLinesWithin(const Tdrawinp& store, size_t from, double x0, double x1, double y) {
  ASSERT_GT(store.Fdata.size(), from);
  for (size_t i = from; i < store.Fdata.size(); ++i) {
    const Rdata& d = store.Fdata[i];
    ASSERT_EQ(d.ztyp, DrSen);
    EXPECT_GE(std::min(d.x1, d.x2), x0 - 1e-6);
    EXPECT_LE(std::max(d.x1, d.x2), x1 + 1e-6);
    EXPECT_NEAR(d.y1, y, 1e-6);
  }
}

// A canvas with the drawing commands bound and a view of one pixel per paper millimetre whose
// pixel grid falls on whole millimetres, so that a click lands exactly on the world point.
struct CommandBoard : CanvasFixture {
  ScopedSettings scoped;
  CommandBoard() {
    TcadBox& b = *box;
    RegisterDrawingCommands(b);
    b.mm = 4.0;
    b.Fbairitu = 0.25;
    b.left_x = -300;
    b.left_y = -200;
    b.Right_x = 340;
    b.Right_y = 280;
    b.FGrupe_Scale().fill(1.0);
    b.FWriteGrupe_No() = 3;
    b.FWriteReiya_No() = 7;
    b.FPencol = 5;
    b.FPentyp = 2;
    b.Fpmsg_on = true;
    b.Fmessage_name = QStringLiteral("TFKelvo1");
  }
  int32_t Px(double x) const { return box->WorldToPixelX(x); }
  int32_t Py(double y) const { return box->WorldToPixelY(y); }
  void Move(double x, double y, TShiftState shift = 0) { box->MouseMove(shift, Px(x), Py(y)); }
  // A press and release at the world point, with a move there first as a user's hand makes.
  void Click(double x, double y, TShiftState shift = 8) {
    Move(x, y);
    box->MouseDown(shift >= 16 ? mbRight : mbLeft, shift, Px(x), Py(y));
    box->MouseUp(shift >= 16 ? mbRight : mbLeft, 0, Px(x), Py(y));
  }
  void Start(Sbuttontype state) {
    box->SwitchCommand(state);
  }
  const std::vector<Rdata>& Elements() { return box->MyDraw1().Fdata; }
  std::vector<Segment> Lines() {
    std::vector<Segment> out;
    for (const Rdata& d : Elements())
      if (d.ztyp == DrSen) out.push_back({d.x1, d.y1, d.x2, d.y2});
    return out;
  }
  // The posted notifications handed over after the events.
  std::vector<int> Posted() {
    ports.RunDeferred();
    std::vector<int> codes;
    for (const auto& p : ports.posted) codes.push_back(p.second);
    return codes;
  }
};

}  // namespace kelvo::test
