// The text command in the canvas widget under real mouse events: a Japanese text placed vertical
// and one at 30 degrees land where their frames were previewed, and the redraw shows them there.
#include "canvas/canvas_widget.h"
#include "canvas/preview_layer.h"
#include "canvas/commands/drawing_commands.h"
#include "canvas/selection/previous_range.h"
#include "settings/program_settings.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

// sendEvent delivers synchronously, so the widget has handled the event when this returns. The
// argument button is the one that changed and buttons those held afterwards: a left press passes
// left for both, its release passes NoButton as the second.
void Send(QWidget& w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(p), QPointF(p), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(&w, &e);
}

// The pixels inside the device box of the frame that differ from the background.
int InkInside(const QImage& image, uint32_t background, const TcadBox& b, const TpointDblDbl& hd, double h) {
  // The box stands on the base line hd and extends h along its left normal: from (0, 0) to (10, 0)
  // with h 4 it covers y 0 to 4. The base line needs a length, since L divides.
  const double dx = hd.x2 - hd.x1, dy = hd.y2 - hd.y1, L = std::hypot(dx, dy);
  const double nx = -dy / L * h, ny = dx / L * h;
  const double xs[] = {hd.x1, hd.x2, hd.x2 + nx, hd.x1 + nx}, ys[] = {hd.y1, hd.y2, hd.y2 + ny, hd.y1 + ny};
  QPolygon poly;
  for (int i = 0; i < 4; ++i) poly << QPoint(b.WorldToPixelX(xs[i]), b.WorldToPixelY(ys[i]));
  // The background carries red in its low byte, so 0x0000FF becomes qRgb(255, 0, 0) before the
  // comparison with the image.
  const QRgb bg = qRgb(background & 0xFF, (background >> 8) & 0xFF, (background >> 16) & 0xFF);
  int ink = 0;
  // Clipping keeps pixel() within the image; a frame wholly outside leaves an empty rectangle and
  // counts 0.
  const QRect r = poly.boundingRect().intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (poly.containsPoint(QPoint(x, y), Qt::WindingFill) && (image.pixel(x, y) & 0xFFFFFF) != (bg & 0xFFFFFF)) ++ink;
  return ink;
}

TEST(TextCommandWidget, VerticalAndTurnedJapaneseTextsLandWhereTheirFramesWerePreviewed) {
  ScopedSettings scoped;
  CanvasWidget w;
  w.resize(800, 600);
  w.show();
  QApplication::processEvents();
  TcadBox& b = w.core();
  RegisterDrawingCommands(b);
  InstallSelectionAids(b);
  // With 30 mm characters and 2 mm spacing the three wide characters run 3 * 30 + 2 * 2 = 94 mm.
  for (Rmoziretu2& s : b.FMyMoziRetu()) {
    s.Haba = 300;
    s.takasa = 300;
    s.Pitch = 20;
    s.col = 0x0000FF;
  }
  b.FMozi_No = 3;
  b.SwitchCommand(dtMozi, Keep::Everything);
  b.All_Esc(true);
  struct Case {
    uint8_t y_t;
    double angle;
    QPoint at;
  } cases[] = {{32, 270, QPoint(300, 200)}, {0, 30, QPoint(450, 380)}};
  for (const Case& c : cases) {
    // String, writing direction and angle have to be set before the move, since the preview read
    // below is the one shown after it.
    b.SunPo.MoziRetu = QStringLiteral("日本語");
    b.SunPo.y_t = c.y_t;
    b.SunPo.H_kakudo = c.angle;
    Send(w, QEvent::MouseMove, c.at, Qt::NoButton, Qt::NoButton);
    ASSERT_FALSE(b.pm_switch);
    // Copied before the press, so that nothing the click does can alter the expected end points.
    const TcadBox::MoziPreviewFrame previewed = b.moziPreviewShown;
    Send(w, QEvent::MouseButtonPress, c.at, Qt::LeftButton, Qt::LeftButton);
    Send(w, QEvent::MouseButtonRelease, c.at, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
    const Rdata& t = b.MyDraw1().Fdata.back();
    ASSERT_EQ(t.ztyp, DrMozi);
    EXPECT_EQ(t.y_t, c.y_t);
    EXPECT_EQ(t.kakudo, c.angle);
    EXPECT_DOUBLE_EQ(t.mx1, previewed.hd.x1);
    EXPECT_DOUBLE_EQ(t.my1, previewed.hd.y1);
    EXPECT_DOUBLE_EQ(t.mx2, previewed.hd.x2);
    EXPECT_DOUBLE_EQ(t.my2, previewed.hd.y2);
    EXPECT_TRUE(b.pm_switch);
    // A full redraw draws the text inside the previewed frame.
    b.Paint();
    EXPECT_GT(InkInside(ShownImage(b), b.drawSettings.Color, b, previewed.hd, previewed.h), 20) << int(c.y_t);
  }

  // Picking the turned text and clicking elsewhere moves it: its old place is empty on the screen.
  const Rdata before = b.MyDraw1().Fdata.back();
  const TpointDblDbl old{before.mx1, before.my1, before.mx2, before.my2};
  const double h = 30;
  // The pick is the middle of the base line shifted half the height along the left normal, (-7.5,
  // 12.99) for 30 mm at 30 degrees, so it falls inside the text and not on its edge.
  const double midX = (before.mx1 + before.mx2) / 2 - std::sin(30 * M_PI / 180) * h / 2;
  const double midY = (before.my1 + before.my2) / 2 + std::cos(30 * M_PI / 180) * h / 2;
  const QPoint pick(b.WorldToPixelX(midX), b.WorldToPixelY(midY));
  // With no string pending, the next click picks a placed text instead of adding another.
  b.SunPo.MoziRetu.clear();
  Send(w, QEvent::MouseMove, pick, Qt::NoButton, Qt::NoButton);
  Send(w, QEvent::MouseButtonPress, pick, Qt::LeftButton, Qt::LeftButton);
  Send(w, QEvent::MouseButtonRelease, pick, Qt::LeftButton, Qt::NoButton);
  ASSERT_EQ(b.FB_Switch, on1);
  const QPoint to(650, 120);
  Send(w, QEvent::MouseMove, to, Qt::NoButton, Qt::NoButton);
  Send(w, QEvent::MouseButtonPress, to, Qt::LeftButton, Qt::LeftButton);
  Send(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  QApplication::processEvents();
  EXPECT_EQ(b.MyDraw1().Fdata.size(), 2u);
  // Not one pixel may remain, so the target has to lie far enough away that the moved text does
  // not reach into the old box.
  EXPECT_EQ(InkInside(ShownImage(b), b.drawSettings.Color, b, old, h), 0);
}

}  // namespace
}  // namespace kelvo
