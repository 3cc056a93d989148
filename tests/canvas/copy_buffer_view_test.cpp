// The copy buffer on the canvas: the XOR preview's cursor checks and exact erase with a scripted
// cursor, the guards, and the painted result on the plain and the antialiased context.
#include "canvas/canvas_fixture.h"
#include "canvas/preview_layer.h"

#include <gtest/gtest.h>

#include "render/shared_pass.h"

#include <cmath>
#include <random>

namespace kelvo {
namespace {

// Recording ports whose cursor moves one pixel from the given probe call on (call 0 is the
// preview's start position).
struct ScriptedCursor : test::RecordingPorts {
  mutable int calls = 0;
  int moveAt = -1;  // -1: never moves
  QPoint CursorScreenPos() const override {
    const int c = calls++;
    return moveAt >= 0 && c >= moveAt ? QPoint{301, 200} : QPoint{300, 200};
  }
};

struct PreviewBoard {
  ScriptedCursor ports;
  std::unique_ptr<TcadBox> box = std::make_unique<TcadBox>(ports.ports());
  PreviewBoard() {
    TcadBox& b = *box;
    b.Resize(640, 480);
    b.mm = 4.0;
    b.Fbairitu = 0.25;
    b.left_x = -300, b.left_y = -200, b.Right_x = 340, b.Right_y = 280;
    b.image().fill(0xFFFFFFFF);
    for (int i = 0; i < kPens; ++i) b.Pen_color()[size_t(i)] = 0x00102030u * uint32_t(i % 7 + 1);
  }
  // Fills the buffer with n lines inside the view, base point at the origin.
  void FillLines(int n, uint32_t seed = 7) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> c(-200, 200);
    auto& buf = box->MyDraw1().FCopydata;
    buf.clear();
    for (int i = 0; i < n; ++i) {
      Rdata d;
      d.ztyp = DrSen;
      d.typ = uint8_t(1 + i % 9);
      d.col = uint8_t(1 + i % 8);
      d.x1 = c(rng), d.y1 = c(rng), d.x2 = c(rng), d.y2 = c(rng);
      buf.push_back(d);
    }
  }
  void Draw(double dx = 10, double dy = 5) { box->CopyPreviewDraw(0, 10, dx, dy, dx, dy, 15, 1, 1); }
  void Erase(double dx = 10, double dy = 5) { box->CopyPreviewErase(0, 10, dx, dy, dx, dy, 15, 1, 1); }
};

TEST(CopyPreview, StopsAtTheNextCheckAfterTheMoveAndTheEraseRemovesExactlyThat) {
  // Checks come before records 3, 7, 11, ...: probe call c (c >= 1) is the check before record
  // 4c - 1, so a move seen at call c leaves records 0 .. 4c - 2 drawn.
  for (int moveAt : {1, 2, 40, 250}) {
    SCOPED_TRACE(moveAt);
    PreviewBoard b;
    b.FillLines(1000);
    const QImage before = ShownImage(*b.box).copy();
    b.ports.moveAt = moveAt;
    b.Draw();
    EXPECT_EQ(b.box->Sakuga_Kazu, 4 * moveAt - 2);
    EXPECT_NE(ShownImage(*b.box), before);
    b.Erase();
    EXPECT_EQ(ShownImage(*b.box), before);
  }
}

TEST(CopyPreview, DrawnInFullThenErasedBitForBit) {
  PreviewBoard b;
  b.FillLines(1000);
  const QImage before = ShownImage(*b.box).copy();
  b.Draw();
  EXPECT_EQ(b.box->Sakuga_Kazu, 999);
  EXPECT_EQ(b.ports.calls, 1 + 250);
  b.Erase();
  EXPECT_EQ(ShownImage(*b.box), before);
  // Two identical drawings in a row leave the screen as it was.
  b.Draw();
  b.Draw();
  EXPECT_EQ(ShownImage(*b.box), before);
}

TEST(CopyPreview, CheckSchedule) {
  struct Case {
    int count;
    int moveAt;
    int sakuga;
    int calls;
  } cases[] = {
      {3, -1, 2, 1 + 3},     // at most four records: before each
      {10, -1, 9, 1 + 2},    // ten: before records 3 and 7
      {3, 1, -1, 2},         // moved before the first check: nothing drawn
      {4, 3, 1, 4},          // moved at the check before record 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count * 100 + c.moveAt);
    PreviewBoard b;
    b.FillLines(c.count);
    const QImage before = ShownImage(*b.box).copy();
    b.ports.moveAt = c.moveAt;
    b.Draw();
    EXPECT_EQ(b.box->Sakuga_Kazu, c.sakuga);
    EXPECT_EQ(b.ports.calls, c.calls);
    b.Erase();
    EXPECT_EQ(ShownImage(*b.box), before);
  }
}

TEST(CopyPreview, MiddleButtonStopsTheDraw) {
  PreviewBoard b;
  b.FillLines(10);
  b.ports.buttons = 32;
  const QImage before = ShownImage(*b.box).copy();
  b.Draw();
  EXPECT_EQ(b.box->Sakuga_Kazu, 2);  // stopped at the check before record 3
  b.Erase();
  EXPECT_EQ(ShownImage(*b.box), before);
}

TEST(CopyPreview, GuardsAndEmptyBuffer) {
  PreviewBoard b;
  b.box->SunPo.Zikukaku = 30;
  b.box->HH_zikukaku = 5;
  // Refused values change nothing.
  b.FillLines(5);
  const QImage before = ShownImage(*b.box).copy();
  b.box->Sakuga_Kazu = 77;
  b.box->CopyPreviewDraw(0, 10, -90000, -90000, 0, 0, 0, 1, 1);
  b.box->CopyPreviewDraw(0, 10, 1, 1, 1, 1, 0, 0, 1);
  EXPECT_EQ(b.box->HH_zikukaku, 5);
  EXPECT_EQ(b.box->Sakuga_Kazu, 77);
  EXPECT_EQ(ShownImage(*b.box), before);
  // An empty buffer: the draw does nothing, the erase sets Sakuga_Kazu to 0.
  b.box->MyDraw1().FCopydata.clear();
  b.Draw();
  EXPECT_EQ(b.box->Sakuga_Kazu, 77);
  b.Erase();
  EXPECT_EQ(b.box->Sakuga_Kazu, 0);
  EXPECT_EQ(ShownImage(*b.box), before);
  // A drawing that passes the guards takes the axis angle.
  b.FillLines(2);
  b.Draw();
  EXPECT_EQ(b.box->HH_zikukaku, 30);
  EXPECT_EQ(b.box->pen.mode, PenMode::Copy);
}

// A buffer of every kind (typed lines, circles, arcs and ellipses partly beyond the view, points,
// texts with and without an override suffix), previewed with its draw shared among threads:
// the same picture, count, cursor checks, last text frame and pen as on one thread, whether the
// cursor never moves, moves in the first run or in a later one; the shared erase restores it.
TEST(CopyPreview, SharedAmongThreadsAsOnOne) {
  auto fill = [](PreviewBoard& b) {
    auto& strings = b.box->drawing().store.FDDStrList;
    strings = {QStringLiteral("平面図"), QStringLiteral("W=1200##4/6/1"), QStringLiteral("階段 UP")};
    auto& buf = b.box->MyDraw1().FCopydata;
    for (int i = 0; i < 3000; ++i) {
      Rdata d;
      d.col = uint8_t(1 + i % 8);
      const double x = std::fmod(i * 37.3, 700) - 350, y = std::fmod(i * 53.7, 560) - 280;
      switch (i % 4) {
        case 0:
          d.ztyp = DrSen, d.typ = uint8_t(i % 11 == 0 ? 102 + i % 2 : 1 + i % 9);
          d.x1 = x, d.y1 = y, d.x2 = x + 90 - i % 180, d.y2 = y + 45 - i % 70;
          break;
        case 1:
          d.ztyp = Dren, d.typ = uint8_t(1 + (i / 4) % 9);
          d.ex1 = x, d.ey1 = y, d.r = 1 + i % 120, d.henpei = i % 3 == 0 ? 0.4 : 1;
          d.kaisikaku = i % 2 ? 0 : 0.3, d.syurokaku = i % 2 ? 2 * M_PI : 4.0, d.katamuki = i % 5 * 0.2;
          break;
        case 2:
          d.ztyp = DrTen, d.tx1 = x, d.ty1 = y;
          break;
        default:
          d.ztyp = DrMozi, d.mx1 = x, d.my1 = y, d.mx2 = x + 40, d.my2 = y + (i % 3) * 10;
          d.no = uint8_t(i % 5), d.s = i % 3;
          break;
      }
      buf.push_back(d);
    }
  };
  // -1 never moves; call c is the check before record 4c - 1 (runs of 750 with four threads).
  for (const int moveAt : {-1, 2, 500}) {
    SCOPED_TRACE(moveAt);
    PreviewBoard one, shared;
    fill(one), fill(shared);
    const QImage before = ShownImage(*one.box).copy();
    one.ports.moveAt = shared.ports.moveAt = moveAt;
    SetSharedPassThreads(1);
    one.Draw();
    SetSharedPassThreads(-4);
    shared.Draw();
    EXPECT_EQ(shared.box->Sakuga_Kazu, one.box->Sakuga_Kazu);
    EXPECT_EQ(shared.ports.calls, one.ports.calls);
    EXPECT_EQ(ShownImage(*shared.box), ShownImage(*one.box));
    EXPECT_NE(ShownImage(*shared.box), before);
    EXPECT_EQ(shared.box->MyMoziView.FHenMozi, one.box->MyMoziView.FHenMozi);
    EXPECT_EQ(shared.box->MyMoziView.FMoziw, one.box->MyMoziView.FMoziw);
    EXPECT_EQ(shared.box->pen.color, one.box->pen.color);
    shared.Erase();
    SetSharedPassThreads(0);
    EXPECT_EQ(ShownImage(*shared.box), before);
  }
}

// A random buffer of every kind (typed lines, circles, arcs, ellipses partly beyond the view,
// points, texts with and without an override suffix, colours by pen, by colour number over 10).
void FillRandomMixed(PreviewBoard& b, uint32_t seed, int n) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(0, 1);
  auto& strings = b.box->drawing().store.FDDStrList;
  strings = {QStringLiteral("平面図"), QStringLiteral("W=1200##4/6/1"), QStringLiteral("階段 UP")};
  auto& buf = b.box->MyDraw1().FCopydata;
  buf.clear();
  for (int i = 0; i < n; ++i) {
    Rdata d;
    d.col = uint8_t(1 + rng() % 12);
    d.typ = uint8_t(rng() % 13 == 0 ? 102 + rng() % 2 : 1 + rng() % 9);
    const double x = -450 + 900 * u(rng), y = -350 + 700 * u(rng);
    switch (rng() % 4) {
      case 0:
        d.ztyp = DrSen, d.x1 = x, d.y1 = y, d.x2 = x - 150 + 300 * u(rng), d.y2 = y - 100 + 200 * u(rng);
        break;
      case 1:
        d.ztyp = Dren, d.ex1 = x, d.ey1 = y, d.r = 0.5 + 150 * u(rng), d.henpei = u(rng) < 0.3 ? 0.2 + u(rng) : 1;
        d.kaisikaku = u(rng) < 0.5 ? 0 : 6 * u(rng), d.syurokaku = d.kaisikaku == 0 ? 2 * M_PI : 6 * u(rng);
        d.katamuki = 6 * u(rng);
        break;
      case 2:
        d.ztyp = DrTen, d.tx1 = x, d.ty1 = y;
        break;
      default:
        d.ztyp = DrMozi, d.mx1 = x, d.my1 = y, d.mx2 = x + 40 * u(rng), d.my2 = y + 20 * u(rng);
        d.no = uint8_t(rng() % 6), d.s = int32_t(rng() % 3);
        break;
    }
    buf.push_back(d);
  }
}

// The placed result of a long buffer drawn in runs on several threads gives the picture, the last
// text frame, the pen and the count of the one-thread pass (kept as the model: one thread), on the
// plain context and the smooth one without antialiasing, for a move (selection colour) and a
// copy (own colours), turned and scaled; the antialiased context stays on one thread.
TEST(CopyResult, SharedAmongThreadsAsOnOne) {
  struct Case {
    uint32_t seed;
    bool smooth, antialiased;
    uint8_t colourKind;
    double angle, scale;
  };
  const Case cases[] = {{1, false, false, 0, 0, 1},   {2, false, false, 1, 33, 1.5}, {3, true, false, 0, 0, 1},
                        {4, true, false, 1, 250, 0.5}, {5, true, true, 0, 12, 1},     {6, false, false, 0, 90, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    PreviewBoard one, shared;
    for (PreviewBoard* b : {&one, &shared}) {
      FillRandomMixed(*b, c.seed, 2500);
      b->box->drawSettings.FDi2D_han = c.smooth;
      b->box->drawSettings.FDi2Dsai_han = c.antialiased;
      b->box->SunPo.Pen_colsyu = c.seed % 2 == 0;
    }
    const QImage before = ShownImage(*one.box).copy();
    SetSharedPassThreads(1);
    one.box->CopyResultDraw(0, c.colourKind, 10, 5, 10, 5, c.angle, c.scale, c.scale, 0);
    SetSharedPassThreads(-4);
    shared.box->CopyResultDraw(0, c.colourKind, 10, 5, 10, 5, c.angle, c.scale, c.scale, 0);
    SetSharedPassThreads(0);
    EXPECT_NE(ShownImage(*one.box), before);
    EXPECT_TRUE(ShownImage(*shared.box) == ShownImage(*one.box));
    EXPECT_EQ(shared.box->Sakuga_Kazu, one.box->Sakuga_Kazu);
    EXPECT_EQ(shared.box->MyMoziView.FHenMozi, one.box->MyMoziView.FHenMozi);
    EXPECT_EQ(shared.box->MyMoziView.FMoziw, one.box->MyMoziView.FMoziw);
    EXPECT_EQ(shared.box->pen.color, one.box->pen.color);
    EXPECT_EQ(shared.box->pen.width, one.box->pen.width);
  }
}

TEST(CopyResult, PaintsOnBothContextsAndLeavesTheBufferAlone) {
  for (bool smooth : {false, true}) {
    SCOPED_TRACE(smooth);
    PreviewBoard b;
    b.box->drawSettings.FDi2D_han = smooth;
    b.box->drawSettings.FDi2Dsai_han = smooth;
    b.FillLines(12);
    const std::vector<Rdata> buffer = b.box->MyDraw1().FCopydata;
    const QImage before = ShownImage(*b.box).copy();
    b.box->SunPo.Zikukaku = 12;
    b.box->CopyResultDraw(0, 0, 10, 5, 10, 5, 0, 1, 1, 0);
    EXPECT_EQ(b.box->Sakuga_Kazu, 11);
    EXPECT_EQ(b.box->HH_zikukaku, 12);
    EXPECT_NE(ShownImage(*b.box), before);
    ASSERT_EQ(b.box->MyDraw1().FCopydata.size(), buffer.size());
    for (size_t i = 0; i < buffer.size(); ++i) {
      const Rdata& now = b.box->MyDraw1().FCopydata[i];
      EXPECT_EQ(now.x1, buffer[i].x1);
      EXPECT_EQ(now.y2, buffer[i].y2);
    }
    // The empty buffer takes the axis angle and paints nothing.
    b.box->MyDraw1().FCopydata.clear();
    b.box->SunPo.Zikukaku = 40;
    const QImage after = ShownImage(*b.box).copy();
    b.box->CopyResultDraw(0, 0, 10, 5, 10, 5, 0, 1, 1, 0);
    EXPECT_EQ(b.box->HH_zikukaku, 40);
    EXPECT_EQ(ShownImage(*b.box), after);
  }
}

}  // namespace
}  // namespace kelvo
