// The main window in a real X server with a window manager: walls drawn as continuous double
// lines with the line command meet in a T and cross another, and the envelope gesture (a left drag
// to the right, then the box's far corner clicked) joins them into one outline.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "ui/controls/pair_value_box.h"
#include "ui/panels/drawing/line_panel.h"
#include "window/real_input.h"

#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kelvo {
namespace {

constexpr uint32_t kXkReturn = 0xff0d, kXkBackSpace = 0xff08, kXkF4 = 0xffc1;

class EnvelopeWindowTest : public test::MainWindowTest {
 protected:
  // Clicks a panel button with the server's pointer.
  static void Press(QToolButton* b) {
    test::RealInput on(*b);
    on.Click(b->rect().center());
  }
  // One wall: its centre line's clicks, then "確定".
  void Wall(TFrame3& panel, QPoint from, QPoint to) {
    input->Click(from);
    input->Click(to);
    input->MoveTo(to + QPoint(5, 5));
    Press(panel.SpeedButton4);
  }
  // The envelope gesture: pressed at `from`, dragged right past the gesture's distances and
  // released, then the box's far corner clicked at `to`.
  void Envelope(QPoint from, QPoint to) {
    input->MoveTo(from);
    input->Press();
    for (int dx = 20; dx <= 160; dx += 20) input->MoveTo(from + QPoint(dx, 0), 1);
    input->Release();
    // The release starts the box; the caption says that a click at its far corner does the work.
    input->MoveTo(to);
    EXPECT_TRUE(w->windowTitle().contains(QStringLiteral("左クリック：包絡"))) << w->windowTitle().toStdString();
    input->Click(to);
  }
  // The lines of the drawing.
  std::vector<Rdata> Lines() {
    std::vector<Rdata> out;
    for (const Rdata& d : canvas().MyDraw1().Fdata)
      if (d.ztyp == DrSen) out.push_back(d);
    return out;
  }
  // Lines that cross the segment from p to q strictly inside both.
  int Crossing(const std::vector<Rdata>& lines, Tpointdbl p, Tpointdbl q) {
    int n = 0;
    for (const Rdata& l : lines) {
      const double d = (l.x2 - l.x1) * (q.y - p.y) - (l.y2 - l.y1) * (q.x - p.x);
      if (std::fabs(d) < 1e-12) continue;
      const double t = ((p.x - l.x1) * (q.y - p.y) - (p.y - l.y1) * (q.x - p.x)) / d;
      const double u = ((p.x - l.x1) * (l.y2 - l.y1) - (p.y - l.y1) * (l.x2 - l.x1)) / d;
      if (t > 1e-9 && t < 1 - 1e-9 && u > 1e-9 && u < 1 - 1e-9) ++n;
    }
    return n;
  }
};

TEST_F(EnvelopeWindowTest, ADragBoxJoinsTheDoubleLineWallsOfATAndACross) {
  // "／", the type button's right click for "２線", spacing 150,150 typed, "連続".
  w->ActionExecute(8);
  test::SettleEvents();
  auto* panel = dynamic_cast<TFrame3*>(w->OpenPanel());
  ASSERT_NE(panel, nullptr);
  {
    test::RealInput on(*panel->SpeedButton7);
    on.Click(panel->SpeedButton7->rect().center(), Qt::RightButton);
  }
  ASSERT_TRUE(panel->ComboBCalc1->isVisible()) << "the type button did not give double lines";
  {
    QLineEdit* edit = panel->ComboBCalc1->lineEdit();
    test::RealInput on(*edit);
    on.Click(edit->rect().center());
    edit->selectAll();
    on.Key(kXkBackSpace);
    for (const char c : QByteArray("150,150")) on.Key(static_cast<uint8_t>(c));
    on.Key(kXkReturn);
  }
  Press(panel->SpeedButton6);  // "連続"
  ASSERT_TRUE(canvas().Ftanren_Han);

  // A long wall, a wall that ends on it (the T) and one that crosses it.
  const QPoint w1a = At(0.15, 0.4), w1b = At(0.85, 0.4);
  const QPoint tEnd = At(0.3, 0.8), c1 = At(0.65, 0.15), c2 = At(0.65, 0.75);
  Wall(*panel, w1a, w1b);
  Wall(*panel, At(0.3, 0.4), tEnd);
  Wall(*panel, c1, c2);
  const std::vector<Rdata> walls = Lines();
  ASSERT_EQ(walls.size(), 6u);
  // The walls' centre lines and their thickness, as drawn.
  const double y0 = (walls[0].y1 + walls[1].y1) / 2, gap = std::fabs(walls[0].y1 - walls[1].y1);
  const double xs = (walls[2].x1 + walls[3].x1) / 2, xc = (walls[4].x1 + walls[5].x1) / 2;
  ASSERT_GT(gap, 0);
  ASSERT_NEAR(walls[0].y1, walls[0].y2, 1e-9);
  ASSERT_NEAR(walls[2].x1, walls[2].x2, 1e-9);
  // Short looks across the faces: how many lines each crosses.
  const auto across = [&](double x, double y, double dx, double dy) {
    return Crossing(Lines(), {x - dx, y - dy}, {x + dx, y + dy});
  };
  const double h = gap * 0.4;
  struct Look {
    const char* what;
    double x, y, dx, dy;
  };
  const Look looks[] = {
      {"the long wall's lower face in the T's opening", xs, y0 - gap / 2, 0, h},
      {"the T's stem inside the long wall", xs, y0 - gap / 4, gap, 0},
      {"the long wall's upper face inside the cross", xc, y0 + gap / 2, 0, h},
      {"the long wall's lower face inside the cross", xc, y0 - gap / 2, 0, h},
      {"the crossing wall's left face inside the cross", xc - gap / 2, y0, h, 0},
      {"the crossing wall's right face inside the cross", xc + gap / 2, y0, h, 0},
  };
  const int before[] = {1, 2, 1, 1, 1, 1};
  for (size_t i = 0; i < std::size(looks); ++i)
    ASSERT_EQ(across(looks[i].x, looks[i].y, looks[i].dx, looks[i].dy), before[i]) << looks[i].what;

  Envelope(At(0.25, 0.33), At(0.35, 0.5));
  Envelope(At(0.6, 0.33), At(0.7, 0.48));

  // Every junction is open: no face runs through it any more.
  for (const Look& l : looks) EXPECT_EQ(across(l.x, l.y, l.dx, l.dy), 0) << l.what;

  // One undo takes the last envelope back.
  const int after = w->DrawingElementCount();
  input->Key(kXkF4);
  EXPECT_NE(w->DrawingElementCount(), after);
}

}  // namespace
}  // namespace kelvo
