// A command board for the line edits (stretch, corner, chamfer): lines and arcs added as finished
// elements, a filter taking every line, snapshots and the undo-and-redo check.
#pragma once

#include "canvas/commands/command_board.h"
#include "canvas/commands/xor_ledger.h"
#include "canvas/selection/undo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kelvo::test {

struct LineEditBoard : CommandBoard {
  XorLedger xor_;
  std::vector<GdiCall> log;
  LineEditBoard() {
    xor_.Attach(*box);
    // Every line whatever its direction, as the trim panel sets the filter.
    box->SunPo.SyoukyoTyp.set();
    box->SunPo.SyoukyoTyp.reset(SakNanameSen);
  }
  int32_t AddLine(double x1, double y1, double x2, double y2, uint8_t col = 1, uint8_t typ = 1) {
    Rdata d;
    d.ztyp = DrSen;
    d.typ = typ, d.col = col, d.glp = 1, d.lay = 2;
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
    box->MyDraw1().data_add(d);
    return static_cast<int32_t>(Elements().size()) - 1;
  }
  int32_t AddArc(double x, double y, double r, double s, double e) {
    Rdata d;
    d.ztyp = Dren;
    d.typ = 1, d.col = 3;
    d.ex1 = x, d.ey1 = y, d.r = r, d.henpei = 1, d.kaisikaku = s, d.syurokaku = e;
    box->MyDraw1().data_add(d);
    return static_cast<int32_t>(Elements().size()) - 1;
  }
  // The drawing as it stands, for "nothing changed" checks.
  std::vector<Rdata> Snapshot() { return Elements(); }
  // A fresh journal, so that a test sees whether the edit opened a step.
  void ClearJournal() { box->MyDraw1().Dcls(); }
  size_t JournalSize() { return box->MyDraw1().FDdata.size(); }
  // Undo takes the edit back to `before`, redo brings `after` again.
  void ExpectUndoRedo(const std::vector<Rdata>& before) {
    const std::vector<Rdata> after = Snapshot();
    Undo2(*box);
    ExpectSameDrawing(before);
    Undo2(*box);
    ExpectSameDrawing(after);
  }
  void ExpectSameDrawing(const std::vector<Rdata>& want) {
    auto key = [](const Rdata& d) {
      return d.ztyp == DrSen ? std::vector<double>{0, d.x1, d.y1, d.x2, d.y2, double(d.col)}
                             : std::vector<double>{1, d.ex1, d.ey1, d.r, d.kaisikaku, d.syurokaku, double(d.col)};
    };
    std::vector<std::vector<double>> a, b;
    for (const Rdata& d : Elements()) a.push_back(key(d));
    for (const Rdata& d : want) b.push_back(key(d));
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
      for (size_t k = 0; k < a[i].size(); ++k) EXPECT_NEAR(a[i][k], b[i][k], 1e-9);
  }
};

}  // namespace kelvo::test
