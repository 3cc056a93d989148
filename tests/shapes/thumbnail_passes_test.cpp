// Thumbnail drawing passes on a recording device context: the size and in-view tests of each
// pass, the overview's task pass, texts and their frames, and the antialiased arcs.
#include "shapes/thumbnail_renderer.h"

#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"
#include "platform/angle_units.h"
#include "platform/gui/gdi.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace kelvo {
namespace {

// A renderer whose visible box is (-1000, -1000)..(1000, 1000) at scale b, 10 pixels a millimetre.
void Prepare(TZukeiDraw& t, double b) {
  std::array<uint32_t, 257> pens{};
  // Every pen from 1 up gets a colour of its own, so a recorded colour tells which element was
  // drawn. The low byte stays 0, which keeps all of them apart from the red 0x0000FF of the
  // auxiliary lines.
  for (int i = 1; i < 257; ++i) pens[size_t(i)] = 0x000100u * uint32_t(i);
  t.irocopy(pens, 256);
  t.mm = 10;
  t.bairitu = b;
  // The box is set directly instead of being computed from the cell, so changing b alters the
  // scale but not what is in view.
  t.Left_x = -1000, t.Left_y = -1000, t.Right_x = 1000, t.Right_y = 1000;
  t.Sa_width = 200, t.Sa_Height = 200;
}

Rdata Line(double length, uint8_t typ = 1, uint8_t col = 1, uint8_t glp = 0) {
  Rdata d;
  d.ztyp = DrSen;
  d.typ = typ, d.col = col, d.glp = glp;
  d.x1 = 0, d.y1 = 0, d.x2 = length, d.y2 = 0;
  return d;
}

Rdata Circle(double r, uint8_t typ = 1) {
  Rdata d;
  d.ztyp = Dren;
  d.typ = typ, d.col = 1;
  d.ex1 = 0, d.ey1 = 0, d.r = r, d.henpei = 1, d.kaisikaku = 0, d.syurokaku = 0, d.katamuki = 0;
  return d;
}

Rdata Text(double length, int32_t s = 0) {
  Rdata d;
  d.ztyp = DrMozi;
  d.mx1 = 0, d.my1 = 0, d.mx2 = length, d.my2 = 0;
  // The string index s points into JwkStrList and no selects the character style, so a test that
  // wants readable text must fill the list, while one about sizes changes MyMoziRetu2[3].
  d.s = s, d.no = 3;
  return d;
}

Rdata Point() {
  Rdata d;
  d.ztyp = DrTen;
  d.col = 2;
  d.tx1 = 1000, d.ty1 = 5;  // on the edge of the box
  return d;
}

enum class Pass { Drawit, Drawit2, Drawit1d, Drawit2d };

// Runs one pass on a fresh device context and returns what it recorded. An empty result means that
// the pass rejected the element before making any recorded call, which is how the tests below tell
// drawn from skipped.
std::vector<GdiCall> RunPass(TZukeiDraw& t, Pass pass, uint8_t arg = 0) {
  QImage image(16, 16, QImage::Format_RGB32);
  DeviceContext dc(&image);
  std::vector<GdiCall> log;
  dc.StartRecording(&log, false);
  const QRect cell(0, 0, 200, 200);
  switch (pass) {
    case Pass::Drawit: t.Drawit(dc, cell, arg); break;
    case Pass::Drawit2: t.Drawit2(dc, cell, arg); break;
    // The antialiased flag has to be on before the pass starts, hence the comma expression in this
    // case and the next.
    case Pass::Drawit1d: dc.antialiased = true, t.Drawit1d(dc, cell, arg); break;
    case Pass::Drawit2d: dc.antialiased = true, t.Drawit2d(dc, 1, 0, 7, cell, arg); break;
  }
  return log;
}

TEST(ThumbnailPasses, SizeTestsOfEachPass) {
  // The rows sit on both sides of each limit. In Drawit a line of 1.2 at scale 0.4 measures 0.48
  // and is dropped, while 1.3 measures 0.52 and is drawn. In Drawit2 the product alone does not
  // decide: 1.7 at 0.5 gives 0.85 and is dropped, yet 0.01 at 3.0 is drawn. Drawit2d likewise
  // draws a line of 0.01 at 0.75 but drops one of 1 at 0.7.
  const struct Row {
    Pass pass;
    Rdata element;
    double b;
    bool drawn;
  } rows[] = {
      {Pass::Drawit, Line(1.2), 0.4, false},    {Pass::Drawit, Line(1.3), 0.4, true},
      {Pass::Drawit, Line(1.2), 0.46, true},    {Pass::Drawit, Circle(0.001), 0.1, false},
      {Pass::Drawit2, Line(0.55), 1.0, false},  {Pass::Drawit2, Line(0.65), 1.0, true},
      {Pass::Drawit2, Line(1.7), 0.5, false},   {Pass::Drawit2, Line(0.01), 3.0, true},
      {Pass::Drawit1d, Circle(0.1), 1.0, true}, {Pass::Drawit1d, Circle(0.1), 0.5, false},
      {Pass::Drawit1d, Line(0.2), 0.9, false},  {Pass::Drawit1d, Line(0.3), 0.9, true},
      {Pass::Drawit2d, Circle(1), 0.4, false},  {Pass::Drawit2d, Circle(1), 0.6, true},
      {Pass::Drawit2d, Line(1), 0.7, false},    {Pass::Drawit2d, Line(0.01), 0.75, true},
      {Pass::Drawit2d, Text(1), 0.75, false},   {Pass::Drawit2d, Text(1), 0.85, true},
      {Pass::Drawit, Point(), 0.3, true},       {Pass::Drawit, Point(), 0.25, false},
      {Pass::Drawit2, Point(), 0.19, false},    {Pass::Drawit1d, Point(), 0.26, true},
      {Pass::Drawit2d, Point(), 2.0, false},
  };
  int i = 0;
  for (const Row& row : rows) {
    TZukeiDraw t;
    Prepare(t, row.b);
    t.Add({row.element});
    // The text rows have string index 0, so the list needs one entry; the other kinds ignore it.
    t.JwkStrList() = {QStringLiteral("AB")};
    EXPECT_EQ(!RunPass(t, row.pass).empty(), row.drawn) << "row " << i;
    ++i;
  }
}

TEST(ThumbnailPasses, BoxesAndTrianglesDrawNothingAndAnEmptyListOnlySetsTheCell) {
  TZukeiDraw t;
  Prepare(t, 1);
  Rdata box = Line(100);
  // Only the kind is changed. The length of 100 is far above the size limits, so an empty log can
  // only come from the kind itself.
  box.ztyp = DrBox;
  Rdata tri = Line(100);
  tri.ztyp = Drsankaku;
  t.Add({box, tri});
  EXPECT_TRUE(RunPass(t, Pass::Drawit).empty());
  TZukeiDraw empty;
  Prepare(empty, 1);
  QImage image(4, 4, QImage::Format_RGB32);
  DeviceContext dc(&image);
  empty.Drawit2d(dc, 2, 0, 0, QRect(5, 6, 7, 8), 1);
  // The cell is stored even though there is nothing to draw, so Zu_Rect must not depend on the
  // element loop.
  EXPECT_EQ(empty.Zu_Rect, QRect(5, 6, 7, 8));
}

TEST(ThumbnailPasses, AuxiliaryLinesAreRedAndSolidOnlyWhenAsked) {
  for (uint8_t henkei : {uint8_t(0), uint8_t(1)}) {
    TZukeiDraw t;
    Prepare(t, 1);
    // Both lines have the dotted type 9 and differ only in pen, 10 against 3, so the second one
    // shows that the switch affects pen 10 alone.
    t.Add({Line(100, 9, 10), Line(100, 9, 3)});
    const std::vector<GdiCall> log = RunPass(t, Pass::Drawit, henkei);
    std::vector<uint32_t> colours;
    int lines10 = 0;
    for (const GdiCall& c : log)
      if (c.name == QLatin1String("LineTo")) {
        // A colour is noted only when it changes, so a dotted line of many strokes still adds one
        // entry. Two entries in all also prove that the lines were drawn one after the other in
        // list order.
        if (colours.empty() || colours.back() != c.pen.color) colours.push_back(c.pen.color);
        lines10 += c.pen.color == (henkei ? 0x0000FFu : t.Pen_color()[10]);
      }
    ASSERT_EQ(colours.size(), 2u);
    // Colours are in the Windows order 0x00BBGGRR, so 0x0000FF is pure red.
    EXPECT_EQ(colours[0], henkei ? 0x0000FFu : t.Pen_color()[10]);
    EXPECT_EQ(colours[1], t.Pen_color()[3]);
    // Red: one solid stroke; otherwise dots of type 9 (1 on, 3 off) over 1000 pixels.
    if (henkei) EXPECT_EQ(lines10, 1);
    else EXPECT_GT(lines10, 100);
  }
}

TEST(ThumbnailPasses, OwnTextSizeReplacesTheStyleOnlyUnderGL0) {
  for (uint8_t gl : {uint8_t(0), uint8_t(1)}) {
    TZukeiDraw t;
    Prepare(t, 1);
    Rdata sized = Text(10), unsized = Text(10);
    sized.m_w = 5, sized.m_h = 4, sized.m_pt = 1;
    // The text with its own size comes last, so the style read after the pass is the one its
    // drawing left behind.
    t.Add({unsized, sized});
    t.JwkStrList() = {QStringLiteral("AB")};
    RunPass(t, Pass::Drawit2, gl);
    // The check is on the renderer's style table and not on the recorded calls: with gl 0 the
    // element's 5, 4 and 1 are written into style 3, with gl 1 the defaults 30, 30 and 2 remain.
    const Rmoziretu2& st = t.MyMoziRetu2[3];
    EXPECT_EQ(st.Haba, gl == 0 ? 5 : 30);
    EXPECT_EQ(st.takasa, gl == 0 ? 4 : 30);
    EXPECT_EQ(st.Pitch, gl == 0 ? 1 : 2);
    EXPECT_EQ(t.FMozi_No, 2);
  }
}

TEST(ThumbnailPasses, TaskPassIndexZeroGroupsAndTheFirst500001Elements) {
  TZukeiDraw t;
  Prepare(t, 1);
  // The list must be longer than the limit, and its filler has zero length, so only the four
  // elements set below can leave strokes.
  std::vector<Rdata> list(600000, Line(0));  // too small: never drawn
  list[0] = Line(100, 1, 4);
  list[1] = Line(100, 1, 5, 3);  // another group
  list[500000] = Line(100, 1, 6);
  list[500001] = Line(100, 1, 7);
  t.Add(list);
  QImage image(4, 4, QImage::Format_RGB32);
  DeviceContext dc(&image);
  std::vector<GdiCall> log;
  dc.StartRecording(&log, false);
  t.Zu_Rect = QRect(1, 2, 3, 4);
  // Index 0 returns before anything happens: no call is recorded, and the cell set just above
  // keeps its old value.
  t.Drawit2d(dc, 0, 0, 0, QRect(0, 0, 200, 200), 1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(t.Zu_Rect, QRect(1, 2, 3, 4));
  // The lay argument must make no difference, so an ordinary, a large and a negative value give
  // the same two lines.
  for (int lay : {0, 16, -5}) {
    log.clear();
    t.Drawit2d(dc, 3, 0, lay, QRect(0, 0, 200, 200), 1);
    std::vector<uint32_t> colours;
    for (const GdiCall& c : log)
      if (c.name == QLatin1String("LineTo")) colours.push_back(c.pen.color);
    // Pen 5 is missing because its element belongs to group 3, and pen 7 because its element at
    // index 500001 is the first one past the limit. Index 500000 is still drawn. Type 1 is solid,
    // so each line gives a single LineTo.
    EXPECT_EQ(colours, (std::vector<uint32_t>{t.Pen_color()[4], t.Pen_color()[6]})) << lay;
  }
}

TEST(ThumbnailPasses, ArcInViewRules) {
  TZukeiDraw t;
  Prepare(t, 1);
  t.Left_x = 0, t.Left_y = 0, t.Right_x = 10, t.Right_y = 10;
  // Only the outline counts. The farthest corner of the box is about 14.1 from the centre, well
  // inside the radius of 100, so no part of the curve crosses the view.
  Rdata inside = Circle(100);  // the box lies inside the circle
  EXPECT_FALSE(t.ArcInView(inside));
  Rdata through = Circle(5);
  // The centre lies above the box, but the lowest point of the circle is (5, 7), which is inside.
  through.ex1 = 5, through.ey1 = 12;
  EXPECT_TRUE(t.ArcInView(through));
  // A radius this close to zero counts as nothing to see, even in the middle of the box.
  Rdata tiny = Circle(0.000001);
  tiny.ex1 = 5, tiny.ey1 = 5;
  EXPECT_FALSE(t.ArcInView(tiny));
  // A 5 degree arc is decided by its chord.
  Rdata arc = Circle(100);
  arc.ex1 = -95, arc.ey1 = 5;
  arc.kaisikaku = 0, arc.syurokaku = 5;  // chord from (5, 5) into the box
  EXPECT_TRUE(t.ArcInView(arc));
  // The same circle still passes through (5, 5), but this piece runs from about (-45, 92) to (-53,
  // 96), so its chord stays far from the box.
  arc.kaisikaku = 60, arc.syurokaku = 65;
  EXPECT_FALSE(t.ArcInView(arc));
}

// The texts: the frame thresholds of the label (2.9) and laid-out (3.4) routines, a string index
// at the end of the list, and the per-text override.
std::vector<GdiCall> RunText(TZukeiDraw& t, bool laid, int32_t s) {
  QImage image(16, 16, QImage::Format_RGB32);
  DeviceContext dc(&image);
  std::vector<GdiCall> log;
  dc.StartRecording(&log, false);
  if (laid) t.DrawTextGdi(s, 0, 0, 0, 10, 0, 0, 3, 0, dc);
  else t.DrawLabelTextGdi(s, 0, 0, 0, 10, 0, 0, 3, 0, dc);
  return log;
}

QString TextsOf(const std::vector<GdiCall>& log) {
  QString out;
  // Joining the pieces makes the result the same whether a routine writes the string in one call
  // or character by character. An empty result stands for a frame, or for nothing at all.
  for (const GdiCall& c : log)
    if (c.name == QLatin1String("TextOut")) out += c.text;
  return out;
}

TEST(ThumbnailTexts, FrameThresholdsAndMissingStrings) {
  const struct {
    double halfPixels;
    bool laid;
    int32_t s;
    bool frame;
  } rows[] = {{2.8, false, 0, true}, {2.8, true, 0, true},  {3.0, false, 0, false},
              {3.0, true, 0, true},  {3.5, true, 0, false}, {5, false, 1, true}};
  for (const auto& row : rows) {
    TZukeiDraw t;
    Prepare(t, 1);
    t.JwkStrList() = {QStringLiteral("AB")};
    t.MyMoziRetu2[3].Haba = 20;
    // This solves the routines' measure, Haba × mm × 0.05 × scale, for mm. With Haba 20 and scale
    // 1 the factor is 1, so mm equals halfPixels. At 3.0 the label routine already writes text
    // while the laid-out one still draws a frame. The last row is large enough for text, but its
    // index 1 equals the list size.
    t.mm = row.halfPixels / (20 * 0.05);
    const std::vector<GdiCall> log = RunText(t, row.laid, row.s);
    EXPECT_EQ(TextsOf(log).isEmpty(), row.frame) << row.halfPixels << " " << row.laid;
    EXPECT_FALSE(log.empty());
  }
}

TEST(ThumbnailTexts, PerTextOverride) {
  TZukeiDraw t;
  Prepare(t, 1);
  t.kobetuFont2.fontname[1].assign("Face2");
  // The part after ## overrides the style: the first field is the width and the last a font number
  // counted from 1, so 2 selects fontname[1]. A suffix of zeros only is no override and is drawn
  // as part of the text.
  t.JwkStrList() = {QStringLiteral("AB##30/40/0/0/0/2"), QStringLiteral("ABCDEFGH##0/0/0/0/0/0")};
  const std::vector<GdiCall> a = RunText(t, true, 0);
  EXPECT_EQ(TextsOf(a), QStringLiteral("AB"));
  for (const GdiCall& c : a)
    if (c.name == QLatin1String("TextOut")) {
      EXPECT_EQ(c.font.face, QStringLiteral("Face2"));
      EXPECT_EQ(c.font.width, 15);  // Trunc(30 × 10 × 0.05)
    }
  EXPECT_EQ(TextsOf(RunText(t, true, 1)), QStringLiteral("ABCDEFGH##0/0/0/0/0/0"));
}

// A laid-out text of one character has no character box: at large scales its point decides.
TEST(ThumbnailTexts, OneCharacterTextShowsWhenItsPointIsInView) {
  // The two middle values bracket the edge: 996 + 3 = 999 is shown, while 998 + 3 = 1001 is not,
  // although 998 itself is still in view.
  for (double y : {0.0, 996.0, 998.0, 1500.0}) {
    TZukeiDraw t;
    Prepare(t, 3.5);
    t.JwkStrList() = {QStringLiteral("X")};
    QImage image(16, 16, QImage::Format_RGB32);
    DeviceContext dc(&image);
    std::vector<GdiCall> log;
    dc.StartRecording(&log, false);
    t.DrawTextGdi(0, 0, 0, y, 3, y, 0, 3, 0, dc);
    // The corner lies 3 mm above the point; the box ends at 1000.
    EXPECT_EQ(TextsOf(log), y + 3 <= 1000 ? QStringLiteral("X") : QString()) << y;
  }
}

TEST(ThumbnailTexts, FramesAtSmallScales) {
  const struct {
    double b;
    const char* call;
  } rows[] = {{0.1, "LineTo"}, {0.5, "Rectangle"}, {1.2, "LineTo"}};
  for (const auto& row : rows) {
    TZukeiDraw t;
    Prepare(t, row.b);
    // No strings are set here, so index 5 is out of range and a frame is drawn at every scale. Its
    // shape depends on the scale: a single line at 0.1, one Rectangle at 0.5 and four separate
    // sides at 1.2.
    const std::vector<GdiCall> log = RunText(t, false, 5);
    int calls = 0;
    for (const GdiCall& c : log) calls += c.name == QLatin1String(row.call);
    EXPECT_EQ(calls, row.b > 1 ? 4 : 1) << row.b;
  }
}

// Second reading: the "too small to see" filter of GL_Add and the text-to-frame rule of the
// label routine, each written again here and compared on random elements.
TEST(ThumbnailSecondReading, SizeFilterAndTextFrameRule) {
  // The fixed seed makes a failing case repeatable, and the index printed with it identifies the
  // element.
  std::mt19937 rng(105);
  std::uniform_real_distribution<double> coord(-30, 30), radius(0, 12), scale(0.01, 3), width(1, 120);
  std::uniform_int_distribution<int> kind(0, 5), index(-1, 2);
  for (int i = 0; i < 2000; ++i) {
    Rdata d;
    d.ztyp = static_cast<ZuDrawType>(kind(rng));
    d.x1 = coord(rng), d.y1 = coord(rng), d.x2 = coord(rng), d.y2 = coord(rng);
    if (d.ztyp == DrMozi) d.mx1 = coord(rng), d.my1 = coord(rng), d.mx2 = coord(rng), d.my2 = coord(rng);
    if (d.ztyp == Dren) d.ex1 = coord(rng), d.ey1 = coord(rng), d.r = radius(rng);
    // Kinds other than line, text and circle keep this false, so the filter must reject them
    // whatever their coordinates.
    bool keep = false;
    if (d.ztyp == DrSen) keep = std::hypot(d.x2 - d.x1, d.y2 - d.y1) >= 20;
    if (d.ztyp == DrMozi) keep = std::hypot(d.mx2 - d.mx1, d.my2 - d.my1) >= 20;
    // A circle is measured by the diagonal of the square around it, 2√2 r. A radius of 7 gives
    // 19.8 and is dropped, 7.1 gives 20.1 and is kept.
    if (d.ztyp == Dren) keep = 2 * std::sqrt(2.0) * d.r >= 20 - 1e-12 && std::hypot(2 * d.r, 2 * d.r) >= 20;
    EXPECT_EQ(TZukeiDraw::LargeEnough(d), keep) << i;

    TZukeiDraw t;
    Prepare(t, scale(rng));
    // At 96 dots per inch this is about 3.78 pixels per millimetre. The 2.9 limit is then crossed
    // where width × scale is about 15.3, so the random ranges reach both sides of it.
    t.mm = 96 / 25.4;
    t.MyMoziRetu2[3].Haba = static_cast<uint16_t>(width(rng));
    t.JwkStrList() = {QStringLiteral("AB"), QStringLiteral("漢字")};
    const int32_t s = index(rng);
    // Indices run from -1 to 2 against a list of two strings, so both ends out of range occur. The
    // width is read back from the style because the cast has cut off its fraction.
    const bool frame = s < 0 || s >= 2 || t.MyMoziRetu2[3].Haba * t.mm * 0.05 * t.bairitu < 2.9;
    EXPECT_EQ(TextsOf(RunText(t, false, s)).isEmpty(), frame) << i;
  }
}

// The antialiased arcs: the whole-circle primitive, the types that draw nothing, dashes of type
// 2 and a huge circle reduced to the part facing the view.
int Count(const std::vector<GdiCall>& log, const char* name) {
  int n = 0;
  for (const GdiCall& c : log) n += c.name == QLatin1String(name);
  return n;
}

std::vector<GdiCall> RunArc(TZukeiDraw& t, int type, double r, double cx = 0, double cy = 0) {
  QImage image(16, 16, QImage::Format_RGB32);
  DeviceContext dc(&image);
  dc.antialiased = true;
  std::vector<GdiCall> log;
  dc.StartRecording(&log, false);
  t.DrawTypedArcD2D(type, dc, cx, cy, r, 1, 0, 0, 0);
  return log;
}

TEST(ThumbnailArcsD2D, WholeCirclesTypesAndDashes) {
  TZukeiDraw t;
  Prepare(t, 1);
  // With mm and the scale both 1, a radius in millimetres is also a radius in pixels.
  t.mm = 1;
  EXPECT_EQ(Count(RunArc(t, 1, 10), "Ellipse"), 1);              // Q = 75
  EXPECT_EQ(Count(RunArc(t, 1, 100), "Ellipse"), 0);             // Q = 754: a polygon
  EXPECT_EQ(Count(RunArc(t, 10, 10), "Ellipse"), 0);
  EXPECT_FALSE(RunArc(t, 10, 10).empty());
  // These types must leave the log empty at a radius where type 10 and type 20 do draw, so size
  // cannot be the reason.
  for (int type : {0, 11, 15, 19, 21}) EXPECT_TRUE(RunArc(t, type, 10).empty()) << type;
  EXPECT_FALSE(RunArc(t, 20, 10).empty());
  EXPECT_TRUE(RunArc(t, 1, 0.5).empty());  // a pixel diameter below 1.2

  // Type 2 walks 4 pixels drawn, 4 left out, along one straight segment.
  QImage image(16, 16, QImage::Format_RGB32);
  DeviceContext dc(&image);
  std::vector<GdiCall> log;
  dc.StartRecording(&log, false);
  // The walker reads its dash pattern and position from these fields, and the arcs above have just
  // used the same renderer. All five are set so that the walk starts at the beginning of a dash.
  t.ptyp = 2, t.Cnt = 0, t.ppitch_a1 = 5, t.paki = 3, t.ppitch_b1 = 0;
  t.WalkSegmentD2D(100, 50, 140, 50, dc);
  std::vector<std::pair<int, int>> runs;
  int at = 0;
  for (const GdiCall& c : log) {
    if (c.name == QLatin1String("MoveTo")) at = int(c.args[0]);
    // A stroke that ends where the pen already is has no length in x and is skipped, so it cannot
    // appear as an empty dash.
    if (c.name == QLatin1String("LineTo") && int(c.args[0]) != at) {
      // A stroke to a corner pixel and on from there is one dash.
      if (!runs.empty() && runs.back().second == at) runs.back().second = int(c.args[0]);
      else runs.emplace_back(at, int(c.args[0]));
      at = int(c.args[0]);
    }
  }
  // The first three dashes are indexed next, so the test must stop here if there are fewer. They
  // start 8 pixels apart: 100, 108 and 116.
  ASSERT_GE(runs.size(), 3u);
  EXPECT_EQ(runs[0], std::make_pair(100, 104));
  EXPECT_EQ(runs[1], std::make_pair(108, 112));
  EXPECT_EQ(runs[2], std::make_pair(116, 120));
}

TEST(ThumbnailArcsD2D, HugeCircleFacingTheViewIsReduced) {
  TZukeiDraw t;
  Prepare(t, 1);
  t.mm = 1;
  t.Left_x = 0, t.Left_y = 0, t.Right_x = 100, t.Right_y = 100;
  t.Sa_Height = 100;
  // The centre is at y = -1e6, so the top of the circle is at (50, 50), the middle of the view.
  const double r = 1e6 + 50;
  const std::vector<GdiCall> log = RunArc(t, 1, r, 50, -1e6);
  const int lines = Count(log, "LineTo");
  EXPECT_EQ(lines, 20);  // Q/1000 > 50 and larger than the view: 20 segments
  for (const GdiCall& c : log)
    if (c.name == QLatin1String("LineTo") || c.name == QLatin1String("MoveTo")) {
      // Twenty segments spread over the whole circle would put corners up to two million pixels
      // away. Corners within 400 pixels of the middle show that only the near part was divided.
      EXPECT_LT(std::abs(c.args[0] - 50), 400) << c.args[0];
      EXPECT_LT(std::abs(c.args[1] - 50), 400) << c.args[1];
    }
}

// The points of the antialiased arcs against the routine they were first taken from, kept here as
// the model: each point's own sine and cosine of its angle and of the tilt.
void ModelEllipsePoint(double theta, double tilt, double rx, double ry, double cx, double cy, double& x, double& y) {
  // theta is the ellipse's parameter and not the direction of the point as seen from the centre.
  // The point is found on the untilted ellipse, then turned by the tilt and moved to the centre:
  // with rx 2, ry 1 and both angles at 90, (0, 1) turns into (-1, 0).
  const double t = NormalizeAngle(theta) * kDegToRad;
  const double u = rx * std::cos(t), v = ry * std::sin(t);
  if (std::abs(tilt) > 0.001) {
    const double c = std::cos(tilt * kDegToRad), s = std::sin(tilt * kDegToRad);
    x = cx + u * c - v * s, y = cy + u * s + v * c;
  } else {
    x = cx + u, y = cy + v;
  }
}

TEST(ThumbnailArcsD2D, PolygonPointsMatchTheModel) {
  // Random solid circles, arcs and tilted ellipses, whole and partial, small to a few hundred
  // pixels, in a view they reach: every corner of the drawn polygon is the model's.
  std::mt19937 rng(77);
  std::uniform_real_distribution<double> u(0, 1);
  int polygons = 0;
  for (int k = 0; k < 400; ++k) {
    TZukeiDraw t;
    Prepare(t, 1);
    t.mm = 0.05 + u(rng);
    // The remainders of k mix the cases: every third figure is an ellipse, every second one is
    // tilted and every fourth has equal start and end angles, which makes it whole. Multiplying
    // two random numbers favours small radii.
    const double r = 5 + 900 * u(rng) * u(rng), henpei = k % 3 == 0 ? 0.2 + 1.5 * u(rng) : 1;
    const double katamuki = k % 2 ? 360 * u(rng) - 180 : 0;
    const double s = 360 * u(rng), e = k % 4 == 0 ? s : 360 * u(rng);
    const double cx = 600 * u(rng) - 300, cy = 600 * u(rng) - 300;
    QImage image(16, 16, QImage::Format_RGB32);
    DeviceContext dc(&image);
    std::vector<GdiCall> log;
    dc.StartRecording(&log, false);
    // Type 10 is used because even its small whole circles avoid the Ellipse primitive, so there
    // are corners to compare.
    t.DrawTypedArcD2D(10, dc, cx, cy, r, henpei, s, e, katamuki);
    for (const GdiCall& call : log) {
      if (call.name != QLatin1String("Polyline")) continue;
      // The arguments are x, y pairs and both end points are included, so K segments give K + 1
      // points.
      const int K = int(call.args.size() / 2) - 1;
      if (K >= 100) continue;  // a huge figure's reduced part: other angles
      ++polygons;
      const double a = ArcSweepAngle(s, e);
      // Equal angles may come back as a sweep of 0 or of 360, and both mean a whole figure. Its
      // corners are counted from angle 0 and not from s.
      const bool whole = std::abs(a) <= 0.001 || std::abs(a - 360) <= 0.001;
      int highX = 0, lowX = 0;
      for (int i = 0; i <= K; ++i) {
        double wx, wy;
        ModelEllipsePoint(whole ? i * 360.0 / K : s + i * a / K, katamuki, r, r * henpei, cx, cy, wx, wy);
        int64_t px = t.WorldToCellX(wx), py = t.WorldToCellY(wy);
        py = std::clamp<int64_t>(py, -8000, 8000);
        // Points beyond the x limit alternate between two values: the first one past the right
        // side becomes 8000, the second 8004, the third 8000 again. The counters therefore belong
        // to one polygon and must follow its points in order. On the left the second value is
        // -8004 for a whole figure and -7996 for an arc, while y is simply clamped.
        if (px > 8000) px = (highX++ % 2 == 0) ? 8000 : 8004;
        else if (px < -8000) px = (lowX++ % 2 == 0) ? -8000 : (whole ? -8004 : -7996);
        ASSERT_EQ(call.args[size_t(2 * i)], double(px)) << k << " point " << i;
        ASSERT_EQ(call.args[size_t(2 * i + 1)], double(py)) << k << " point " << i;
      }
    }
  }
  // Figures out of view or with 100 or more segments are not compared, so this makes sure that the
  // loop has really checked a good number of polygons.
  EXPECT_GT(polygons, 200);
}

}  // namespace
}  // namespace kelvo
