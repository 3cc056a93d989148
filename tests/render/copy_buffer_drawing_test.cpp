// The copy buffer's record drawing: the dash strokes and their stops, the size thresholds, the
// pens and line types of preview and result, and the text frame's size suffix.
#include "render/copy_buffer_drawing.h"
#include "render/point_marks.h"

#include "render_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvo {
namespace {

using test::RenderWorld;
using Strokes = std::vector<std::vector<int>>;

// Type 2: dash 4, gap 2; type 5: dash 4, second dash 1, gap 2; type 9: dash 2, gap 3.
void SetPitches(RenderWorld& w) {
  // Pitches are indexed by type minus one, so type 2 reads entry 1. Entries for other types are
  // left alone, which is why a test using type 3 or 4 fills its own.
  w.drawing.pens.Senpitch[1] = {4, 0, 0, 2};
  w.drawing.pens.Senpitch[4] = {4, 1, 0, 2};
  w.drawing.pens.Senpitch[8] = {2, 0, 0, 3};
}

// The line is level and starts at x = 10, so a stroke's x less 10 is its distance along the line.
// The world comes in by reference, so pitches the caller set beforehand for other types still
// count here.
Strokes Draw(RenderWorld& w, int length, uint8_t typ, CopyDrawKind kind) {
  SetPitches(w);
  RenderContext rc = w.Context();
  CopyBufferTypedLine(rc, 10, 50, 10 + length, 50, typ, kind);
  return w.Segments();
}

// Type 2 has a period of 6: 13 pixels hold two periods, and the rest runs from 22 to 23. Type 9
// has a period of 5, so on 10 pixels a third dash starts at the end, 20, and runs on to 22. Type
// 5's period is 4 + 2 + 1 + 2 = 9, which leaves the single pixel from 19 to 20.
TEST(CopyBufferDash, StrokesFollowThePatternAndTruncatePositions) {
  struct Case {
    const char* name;
    int length;
    uint8_t typ;
    Strokes strokes;
  } cases[] = {
      {"type 2: two periods and the rest", 13, 2, {{10, 50, 14, 50}, {16, 50, 20, 50}, {22, 50, 23, 50}}},
      {"type 9: one more period, past the end, no rest", 10, 9, {{10, 50, 12, 50}, {15, 50, 17, 50}, {20, 50, 22, 50}}},
      {"preview type 104 is the pattern of 4", 13, 104, {}},
      {"type 5: long, gap, short, gap, then the rest", 10, 5, {{10, 50, 14, 50}, {16, 50, 17, 50}, {19, 50, 20, 50}}},
      {"a dashed line of 4 pixels is not drawn", 4, 2, {}},
      {"a solid line of 4 pixels is", 4, 1, {{10, 50, 14, 50}}},
      {"101 and unnamed types are one stroke", 13, 101, {{10, 50, 23, 50}}},
      {"type 10 is one stroke", 13, 10, {{10, 50, 23, 50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderWorld w;
    if (c.typ == 104) {
      // 104 less 100 is type 4, hence entry 3. It gets type 2's pitches, so the strokes expected
      // below are the same as type 2's on 13 pixels; the table's empty list is not compared for
      // this case.
      w.drawing.pens.Senpitch[3] = {4, 0, 0, 2};
      const Strokes s = Draw(w, c.length, c.typ, CopyDrawKind::Result);
      EXPECT_EQ(s, (Strokes{{10, 50, 14, 50}, {16, 50, 20, 50}, {22, 50, 23, 50}}));
      continue;
    }
    EXPECT_EQ(Draw(w, c.length, c.typ, CopyDrawKind::Result), c.strokes);
  }
}

TEST(CopyBufferDash, DottedPreviewTypesUseTheDottedPen) {
  for (uint8_t typ : {102, 103}) {
    RenderWorld w;
    Draw(w, 40, typ, CopyDrawKind::PreviewDraw);
    const auto lines = w.Calls("LineTo");
    // One stroke across all 40 pixels shows that the dots come from the pen's style, not from
    // separate dashes. The check must abort the test on failure because the first element is read
    // next.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pen.style, PenStyle::Dot);
  }
}

TEST(CopyBufferDash, StopsByKind) {
  // 60 pixels of type 2 (period 6): ten periods and nothing left over.
  struct Case {
    const char* name;
    CopyDrawKind kind;
    std::set<InputKey> held;
    uint8_t typ;
    // Counted in periods: the check multiplies it by the strokes of one period, two for type 5.
    size_t strokes;   // dash strokes before the stop
    bool rest;        // the rest drawn as one stroke to the end
    bool zoomReset;   // dai_kaisu and sai_kaisu set to 0
  } cases[] = {
      {"result, both buttons: nine periods and the rest", CopyDrawKind::Result,
       {InputKey::LButton, InputKey::RButton}, 2, 9, true, true},
      {"result, both buttons, type 9: nothing more", CopyDrawKind::Result,
       {InputKey::LButton, InputKey::RButton}, 9, 9, false, true},
      {"erase, both buttons: the line ends", CopyDrawKind::PreviewErase,
       {InputKey::LButton, InputKey::RButton}, 2, 9, false, true},
      {"result, left only: drawn in full", CopyDrawKind::Result, {InputKey::LButton}, 2, 10, true, false},
      {"preview, middle button: the rest solid", CopyDrawKind::PreviewDraw, {InputKey::MButton}, 2, 0, true, false},
      {"preview, Scroll Lock, type 5: the line ends", CopyDrawKind::PreviewDraw, {InputKey::ScrollLock}, 5, 0,
       false, false},
      {"preview, both buttons: no stop", CopyDrawKind::PreviewDraw, {InputKey::LButton, InputKey::RButton}, 2, 10,
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderWorld w;
    SetPitches(w);
    w.keys.held = c.held;
    RenderContext rc = w.Context();
    // Each length is ten whole periods: 10 x 5 for type 9, 10 x 9 for type 5 and 10 x 6 for type
    // 2.
    const int length = c.typ == 9 ? 50 : c.typ == 5 ? 90 : 60;
    CopyBufferTypedLine(rc, 10, 50, 10 + length, 50, c.typ, c.kind);
    const Strokes s = w.Segments();
    const size_t perPeriod = c.typ == 5 ? 2 : 1;
    // A rest is a further stroke, beyond the dashes expected, that ends exactly at the line's end.
    // For an undisturbed type 2 line the tenth dash covers 64 to 68, so an eleventh segment ending
    // at 70 is still expected although no pixels are left over. Type 9 has no rest and is left
    // out.
    const bool restDrawn = !s.empty() && s.back()[2] == 10 + length &&
                           (c.typ == 9 ? false : s.size() > c.strokes * perPeriod);
    EXPECT_EQ(s.size(), c.strokes * perPeriod + (restDrawn ? 1 : 0));
    EXPECT_EQ(restDrawn, c.rest);
    // The cases expecting no reset rely on a fresh context starting with at least one of the two
    // counters non-zero.
    EXPECT_EQ(rc.dai_kaisu == 0 && rc.sai_kaisu == 0, c.zoomReset);
  }
}

// ---- Records ------------------------------------------------------------------------------------

Rdata LineRec(double x1, double y1, double x2, double y2, uint8_t typ = 1, uint8_t col = 3) {
  Rdata d;
  d.ztyp = DrSen;
  d.typ = typ, d.col = col;
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  return d;
}

const CopyPlacement kIdentity = *CopyPlacement::Prepare({}, 0, {}, PlacementBase::Dstart);

// Clearing the log first makes both the count and any later look at the world's calls concern this
// record alone. The context is new each time, but the pen mode set on the world's device stays,
// and the pen tests depend on that.
size_t DrawnCalls(RenderWorld& w, const Rdata& r, CopyRecordStyle st, bool d2d = false) {
  RenderContext rc = w.Context(d2d);
  w.log.clear();
  DrawCopyRecord(rc, kIdentity, r, st);
  return w.log.size();
}

// The arc radii 0.39 and 0.4 bracket their limit and put 0.4 itself on the drawn side. The tagged
// line is a copy of the short one, so the tag alone accounts for its being drawn.
TEST(CopyBufferRecords, SizeThresholds) {
  Rdata shortLine = LineRec(10, 10, 10.5, 10);
  Rdata tagged = shortLine;
  tagged.sflg2 = 64;
  Rdata text;
  text.ztyp = DrMozi;
  text.mx1 = 10, text.my1 = 10, text.mx2 = 10.3, text.my2 = 10;
  Rdata arc;
  arc.ztyp = Dren;
  arc.typ = 1, arc.col = 2, arc.henpei = 1, arc.ex1 = 20, arc.ey1 = 20;
  Rdata point;
  point.ztyp = DrTen;
  point.col = 2, point.tx1 = 20, point.ty1 = 20;
  const CopyRecordStyle preview{CopyDrawKind::PreviewDraw};
  const CopyRecordStyle result{CopyDrawKind::Result};
  struct Case {
    const char* name;
    double zoom;
    Rdata rec;
    // Read for arcs alone; other records carry their size in their own coordinates.
    double radius;
    CopyRecordStyle style;
    bool d2d;
    bool drawn;
  } cases[] = {
      {"short line at zoom 1", 1.0, shortLine, 0, preview, false, false},
      {"short line tagged 64", 1.0, tagged, 0, preview, false, true},
      {"short line at zoom 1.2", 1.2, shortLine, 0, result, false, true},
      {"text diagonal 0.3 on the plain context", 1.0, text, 0, result, false, false},
      {"the same text on the antialiased context", 1.0, text, 0, result, true, true},
      {"arc radius 0.39", 1.0, arc, 0.39, preview, false, false},
      {"arc radius 0.4", 1.0, arc, 0.4, preview, false, true},
      {"points below zoom 0.2", 0.19, point, 0, result, false, false},
  };
  // The cases are not const because an arc's radius and centre are written into its record below.
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderWorld w(c.zoom);
    w.settings.FDothyouzi = true;
    w.drawing.store.FDDStrList = {QStringLiteral("AB")};
    if (c.rec.ztyp == Dren) {
      // Large enough on the device to be drawn at all once the threshold lets it through.
      w.view.mm = 50;
      c.rec.r = c.radius;
      // At 50 pixels per millimetre the 200 x 100 pixel image shows just 4 x 2 mm, so the centre
      // moves from (20, 20) to the middle of the lower left part. A radius of 0.4 then measures 20
      // pixels.
      c.rec.ex1 = 1, c.rec.ey1 = 0.5;
    }
    EXPECT_EQ(DrawnCalls(w, c.rec, c.style, c.d2d) > 0, c.drawn);
  }
}

TEST(CopyBufferRecords, LinesBeyondTheViewDrawNothingAndLinesCrossingItDraw) {
  // The view is (0, 0)-(100, 50) at two pixels per millimetre. Lines wholly beyond one side are
  // left before the exact clipping; lines with their ends beyond different sides may still cross
  // the view and must be drawn, solid or dashed.
  struct Case {
    const char* name;
    // At two pixels per millimetre, x from -0.4 to -0.2 lies 0.8 to 0.4 pixels outside, which
    // still counts as beyond. The corner line satisfies x + y = 10: its ends are left of and below
    // the view, yet it crosses from (0, 10) to (10, 0).
    Rdata line;
    bool drawn;
  } cases[] = {
      {"both ends left", LineRec(-40, 10, -5, 40), false},
      {"both ends right", LineRec(105, -20, 140, 70), false},
      {"both ends below", LineRec(-20, -5, 120, -30), false},
      {"both ends above", LineRec(10, 55, 90, 80), false},
      {"within a pixel of the left side", LineRec(-0.4, 10, -0.2, 40), false},
      {"left to right across", LineRec(-5, 10, 105, 40), true},
      {"across the lower left corner", LineRec(-10, 20, 20, -10), true},
      {"from below to above", LineRec(50, -100, 60, 100, 5), true},
      {"one end inside", LineRec(50, 25, 500, 25, 2), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderWorld w;
    SetPitches(w);
    w.dc.pen.mode = PenMode::Xor;
    const size_t calls = DrawnCalls(w, c.line, CopyRecordStyle{CopyDrawKind::PreviewDraw});
    // Looks for strokes rather than for an empty log, since other calls may be recorded without a
    // line being drawn; the total is printed on failure.
    EXPECT_EQ(!w.Calls("LineTo").empty(), c.drawn) << calls;
  }
}

TEST(CopyBufferRecords, OutlineFlagLeavesOutTypeNineLinesAndArcsOfTheResult) {
  RenderWorld w;
  const Rdata nine = LineRec(10, 10, 40, 10, 9);
  CopyRecordStyle st{CopyDrawKind::Result};
  st.outline = 1;
  EXPECT_EQ(DrawnCalls(w, nine, st), 0u);
  st.outline = 0;
  EXPECT_GT(DrawnCalls(w, nine, st), 0u);
  Rdata point;
  point.ztyp = DrTen;
  // The point carries the same type number 9 as the line, so its being drawn shows that the flag
  // does not go by the type alone.
  point.col = 9, point.tx1 = 20, point.ty1 = 20, point.typ = 9;
  st.outline = 1;
  EXPECT_GT(DrawnCalls(w, point, st), 0u);
}

TEST(CopyBufferRecords, PensAndLineTypes) {
  RenderWorld w;
  SetPitches(w);
  w.settings.FSentakucol = 0x00ABCDEF;
  // Type 3's own pattern, with a period of 6. The line is 30 mm or 60 pixels long, so drawing it
  // by pattern gives far more than three strokes, while the dotted pen gives one.
  w.drawing.pens.Senpitch[2] = {4, 0, 0, 2};
  Rdata line = LineRec(10, 10, 40, 10, 3, 4);
  // Preview of a type-3 line: dotted; held first end (Pflg 1): type 3's dash pattern.
  CopyRecordStyle preview{CopyDrawKind::PreviewDraw};
  DrawnCalls(w, line, preview);
  EXPECT_EQ(w.Calls("LineTo").size(), 1u);
  EXPECT_EQ(w.Calls("LineTo")[0].pen.style, PenStyle::Dot);
  line.Pflg = 1;
  DrawnCalls(w, line, preview);
  EXPECT_GT(w.Calls("LineTo").size(), 3u);
  line.Pflg = 0;
  // Result: colour kind 1 gives the selection colour, the current pen replaces it.
  CopyRecordStyle result{CopyDrawKind::Result};
  result.colourKind = 1;
  DrawnCalls(w, line, result);
  EXPECT_EQ(w.Calls("LineTo")[0].pen.color, 0x00ABCDEFu);
  result.Pen_colsyu = true;
  // The colour kind is still 1 here, so this also settles precedence: the current pen's colour
  // wins over the selection colour. Pen type 1 replaces the record's type 3, which is why a single
  // stroke is expected. Colours are indexed by number directly, unlike the pitches.
  result.FPencol = 7, result.FPentyp = 1;
  DrawnCalls(w, line, result);
  ASSERT_EQ(w.Calls("LineTo").size(), 1u);
  EXPECT_EQ(w.Calls("LineTo")[0].pen.color, w.drawing.pens.Pen_color[7]);
  // A preview stroke is the pen colour combined with the background under XOR.
  w.dc.pen.mode = PenMode::Xor;
  line.typ = 1;
  DrawnCalls(w, line, preview);
  // XOR with the background cancels the background's share: background ^ (pen ^ background) = pen.
  // The stroke thus shows in its pen colour, and drawing it a second time restores the background.
  EXPECT_EQ(w.Calls("LineTo")[0].pen.color, w.drawing.pens.Pen_color[4] ^ w.settings.Color);
  // Antialiased result: a type-3 line uses its own pattern, not the dotted pen.
  w.dc.pen.mode = PenMode::Copy;
  line.typ = 3;
  // A newly built style drops the colour kind and the current pen set above, so the record's own
  // type 3 applies again.
  DrawnCalls(w, line, CopyRecordStyle{CopyDrawKind::Result}, true);
  for (const GdiCall& c : w.Calls("LineTo")) EXPECT_NE(c.pen.style, PenStyle::Dot);
}

// "AB##3/4" has the marker but just seven characters, and the ten letters are long enough but have
// no marker; neither may override the size. In the first case the second number of the suffix, 40,
// becomes the height.
TEST(CopyBufferRecords, TextFrameReadsTheSizeSuffix) {
  struct Case {
    const char* name;
    QString s;
    bool overridden;
    double height;
  } cases[] = {
      {"suffix after four characters", QStringLiteral("ABCD##30/40/0/0/0/0"), true, 40},
      {"seven characters are never parsed", QStringLiteral("AB##3/4"), false, 25},
      {"no suffix", QStringLiteral("ABCDEFGHIJ"), false, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderWorld w;
    // The record's number 2 selects this entry. Its height of 25 differs from the suffix's 40, so
    // the two sources cannot be confused.
    w.drawing.FMyMoziRetu[2].takasa = 25;
    w.drawing.FMyMoziRetu[2].Haba = 20;
    w.drawing.store.FDDStrList = {c.s};
    Rdata t;
    t.ztyp = DrMozi;
    t.no = 2, t.s = 0;
    t.mx1 = 10, t.my1 = 10, t.mx2 = 30, t.my2 = 10;
    // The context is kept here instead of going through the counting helper, because the layout is
    // read from it after drawing.
    RenderContext rc = w.Context();
    DrawCopyRecord(rc, kIdentity, t, CopyRecordStyle{CopyDrawKind::PreviewDraw});
    EXPECT_EQ(rc.Layout().FMoziwhKobetu, c.overridden);
    if (c.overridden) {
      // The layout's text is the part before the marker, so the suffix is not drawn as characters.
      EXPECT_EQ(rc.Layout().FHenMozi, QStringLiteral("ABCD"));
      EXPECT_DOUBLE_EQ(rc.Layout().FMozih, c.height);
    }
    EXPECT_FALSE(w.log.empty());  // the frame is drawn either way
  }
}

}  // namespace
}  // namespace kelvo
