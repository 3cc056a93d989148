// DXF exchange with other programs: MTEXT paragraphs and embedded objects, justified TEXTs,
// entities in a mirrored or tilted plane (extrusion), the offset a drawing read from DXF keeps and writes back, small
// drawings centred on the sheet, and texts of blanks written as they are.
#include "dxf_fixture.h"
#include "files/dxf_reader.h"
#include "files/dxf_writer.h"
#include "files/native_file.h"
#include "platform/charset.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace kelvo {
namespace {

// A DXF file from pairs written one per line (LF): a header with the given variables, a layer
// table with layer 0, and the entities.
QByteArray Dxf(const QStringList& entityLines, const QStringList& headerLines = {}) {
  // A DXF file is a run of pairs, a group code on one line and its value on the next, so both
  // parameters must hold whole pairs. The section markers are added here; entityLines holds only
  // the entities themselves, without an ENDSEC.
  QStringList l = {u"0"_qs, u"SECTION"_qs, u"2"_qs, u"HEADER"_qs};
  l << headerLines << u"0"_qs << u"ENDSEC"_qs;
  l << u"0"_qs << u"SECTION"_qs << u"2"_qs << u"TABLES"_qs << u"0"_qs << u"TABLE"_qs << u"2"_qs << u"LAYER"_qs
    << u"70"_qs << u"1"_qs << u"0"_qs << u"LAYER"_qs << u"2"_qs << u"0"_qs << u"62"_qs << u"7"_qs << u"6"_qs
    << u"CONTINUOUS"_qs << u"0"_qs << u"ENDTAB"_qs << u"0"_qs << u"ENDSEC"_qs;
  l << u"0"_qs << u"SECTION"_qs << u"2"_qs << u"ENTITIES"_qs << entityLines << u"0"_qs << u"ENDSEC"_qs << u"0"_qs
    << u"EOF"_qs;
  // The join puts a line feed between the lines but not after the last, so the final one is added
  // to end the EOF line as well.
  return (l.join(u'\n') + u'\n').toUtf8();
}

// $EXTMIN and $EXTMAX lines of a header.
QStringList Extent(double x0, double y0, double x1, double y1) {
  // Seventeen significant digits are enough for a double to come back unchanged from its decimal
  // text, so a corner such as 9208.8 reaches the reader as the same number the expected values are
  // computed from.
  return {u"9"_qs, u"$EXTMIN"_qs, u"10"_qs, QString::number(x0, 'g', 17), u"20"_qs, QString::number(y0, 'g', 17),
          u"9"_qs, u"$EXTMAX"_qs, u"10"_qs, QString::number(x1, 'g', 17), u"20"_qs, QString::number(y1, 'g', 17)};
}

// The sheet is set before the read because the expected scales and offsets are worked out against
// it: paper 2 is the A2 sheet of 594 x 420 used in the offset cases. The reader is built on the
// text style table of the same drawing that Datain then fills.
DrawingFileResult Read(const QByteArray& bytes, Drawing& out, uint8_t paper = 2) {
  out.FPapa_No = paper;
  TDXFin1 reader(out.FMyMoziRetu);
  return reader.Datain(bytes, QStringLiteral("test.dxf"), out);
}

// The copies keep the order of the store, which lets the tests compare element k with the k-th
// expected line or string.
std::vector<Rdata> OfKind(const Drawing& d, int kind) {
  std::vector<Rdata> out;
  for (const Rdata& e : d.store.Fdata)
    if (e.ztyp == kind) out.push_back(e);
  return out;
}

// The point of a circular arc element at angle t (degrees), its tilt included.
std::pair<double, double> ArcAt(const Rdata& a, double t) {
  // Both the angle and the tilt are in degrees and are added before the change to radians. One
  // radius serves both axes, so the result holds for circular arcs only, not for flattened ones.
  const double u = (t + a.katamuki) * std::numbers::pi / 180;
  return {a.ex1 + a.r * std::cos(u), a.ey1 + a.r * std::sin(u)};
}

// For coordinates that differ from the exact value by rounding alone. Checks on a fitted run
// length or on saved coordinates use wider limits of their own.
constexpr double kTol = 1e-9;

// Each case appends its groups to the same MTEXT and lists the single-line texts it must become.
// With top left attachment the first foot lies one height below the point, 200 - 10 = 190, and
// each further line one spacing lower.
TEST(DxfMtext, ParagraphsInlineCodesAndEmbeddedObjects) {
  // MTEXT of height 10 at (100, 200), attachment 1 (top left) unless the case says otherwise.
  struct Line {
    const char16_t* text;
    double x, y;  // its foot
  };
  // Five thirds of the height, about 16.667 here. The factor in group 44 multiplies it: with
  // factor 2 the second line's foot is at 190 - 33.333 = 156.667.
  const double step = 10.0 * 5 / 3;  // one line spacing at factor 1
  const struct Case {
    const char* name;
    QStringList groups;  // after the point and height
    // For the attached blocks the feet follow from the block's height, 10 + 16.667 = 26.667 for
    // two lines. Centred on 200, its top is at 213.333, so the feet are at 203.333 and 186.667.
    // With bottom attachment the last foot is at 200 and the one before it at 216.667.
    std::vector<Line> lines;
  } cases[] = {
      {"plain", {u"1"_qs, u"ABC"_qs}, {{u"ABC", 100, 190}}},
      {"paragraphs",
       {u"1"_qs, u"FIRST\\PSECOND\\PTHIRD"_qs},
       {{u"FIRST", 100, 190}, {u"SECOND", 100, 190 - step}, {u"THIRD", 100, 190 - 2 * step}}},
      {"column break and spacing factor 2",
       {u"44"_qs, u"2"_qs, u"1"_qs, u"A\\NB"_qs},
       {{u"A", 100, 190}, {u"B", 100, 190 - 2 * step}}},
      {"an empty paragraph still takes its line",
       {u"1"_qs, u"A\\P\\PB"_qs},
       {{u"A", 100, 190}, {u"B", 100, 190 - 2 * step}}},
      {"inline codes keep what they enclose",
       {u"1"_qs, u"{\\fArial|b1|i0|c0|p34;\\H2.5x;\\A1;AB\\LC\\l}{\\C1;D\\}}\\S1^2;"_qs},
       {{u"ABCD}1/2", 100, 190}}},
      {"continuation chunks come first",
       {u"3"_qs, u"{\\fTimes;LONG "_qs, u"1"_qs, u"END}"_qs},
       {{u"LONG END", 100, 190}}},
      {"bottom attachment lifts the earlier lines",
       {u"71"_qs, u"7"_qs, u"1"_qs, u"UP\\PDOWN"_qs},
       {{u"UP", 100, 200 + step}, {u"DOWN", 100, 200}}},
      {"middle attachment centres the block",
       {u"71"_qs, u"4"_qs, u"1"_qs, u"UP\\PDOWN"_qs},
       {{u"UP", 100, 200 + (10 + step) / 2 - 10}, {u"DOWN", 100, 200 + (10 + step) / 2 - 10 - step}}},
      {"groups after the embedded object are not the text's",
       {u"1"_qs, u"ABC"_qs, u"101"_qs, u"Embedded Object"_qs, u"70"_qs, u"1"_qs, u"10"_qs, u"-767"_qs,
        u"20"_qs, u"-292"_qs, u"11"_qs, u"0.8"_qs, u"21"_qs, u"0.6"_qs, u"40"_qs, u"236"_qs, u"71"_qs, u"9"_qs},
       {{u"ABC", 100, 190}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawing d;
    // The case's groups follow the common ones. In the embedded object case this puts a second 10,
    // 20, 40 and 71 behind group 101; if they were taken as the text's own, it would move to
    // (-767, -292) with height 236 and attachment 9.
    const QStringList entity = QStringList{u"0"_qs, u"MTEXT"_qs, u"8"_qs, u"0"_qs, u"10"_qs, u"100"_qs, u"20"_qs,
                                           u"200"_qs, u"40"_qs, u"10"_qs} +
                               c.groups;
    const DrawingFileResult r = Read(Dxf(entity), d);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    const std::vector<Rdata> texts = OfKind(d, DrMozi);
    // Must hold before the loop, which indexes c.lines by the number of texts found. A failed
    // ASSERT leaves the whole test, so the cases after it are not run.
    ASSERT_EQ(texts.size(), c.lines.size());
    for (size_t k = 0; k < texts.size(); ++k) {
      // A text element holds indices, not values: s points into the string list and no into the
      // style table.
      EXPECT_EQ(d.store.FStrList.value(texts[k].s), QString::fromUtf16(c.lines[k].text));
      EXPECT_NEAR(texts[k].mx1, c.lines[k].x, kTol);
      EXPECT_NEAR(texts[k].my1, c.lines[k].y, kTol);
      EXPECT_EQ(texts[k].kakudo, 0);
      // Heights are kept in tenths, so 10 becomes 100. This also holds for the case with an inline
      // height code, which therefore must not change the style.
      EXPECT_EQ(d.FMyMoziRetu[texts[k].no].takasa, 100);
    }
  }
}

// Height 6 makes the line spacing exactly 10. The two lines differ in length, so a common end at y
// = 200 shows that each is aligned by its own run and not by a shared start.
TEST(DxfMtext, TurnedLinesStepAcrossTheirRunAndRightAttachmentEndsAtThePoint) {
  Drawing d;
  // Direction (0, 1): the lines run upwards and step to the right; top right attachment.
  const DrawingFileResult r = Read(Dxf({u"0"_qs, u"MTEXT"_qs, u"8"_qs, u"0"_qs, u"10"_qs, u"100"_qs, u"20"_qs,
                                        u"200"_qs, u"40"_qs, u"6"_qs, u"71"_qs, u"3"_qs, u"11"_qs, u"0"_qs,
                                        u"21"_qs, u"1"_qs, u"1"_qs, u"AB\\PCDEF"_qs}),
                                   d);
  ASSERT_TRUE(r.ok);
  const std::vector<Rdata> texts = OfKind(d, DrMozi);
  ASSERT_EQ(texts.size(), 2u);
  for (size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(texts[k].kakudo, 90);
    // With the run pointing up, the side below the text is to the right: the first foot is at 100
    // + 6 = 106 and the second at 116.
    EXPECT_NEAR(texts[k].mx1, 106 + 10.0 * k, kTol);  // foot one height, then a line spacing across
    EXPECT_NEAR(texts[k].mx2, texts[k].mx1, kTol);
    EXPECT_NEAR(texts[k].my2, 200, kTol);  // the run ends at the attachment point
    EXPECT_LT(texts[k].my1, 200);
  }
}

TEST(DxfText, JustifiedTextsStandByTheirSecondPoint) {
  // TEXT "AB" of height 10 whose first point (0, 0) is a placeholder, as some writers leave it:
  // a justified text is placed by its second point, (100, 200) unless the case says otherwise.
  const struct Case {
    const char* name;
    QStringList groups;  // justification and second point
    // A function for each case, since the justifications fix different things: the middle of the
    // run, its right end, or both ends together with the style.
    std::function<void(const Rdata&, const Drawing&)> check;
  } cases[] = {
      {"centre of the baseline",
       {u"72"_qs, u"1"_qs, u"11"_qs, u"100"_qs, u"21"_qs, u"200"_qs},
       [](const Rdata& t, const Drawing&) {
         EXPECT_NEAR((t.mx1 + t.mx2) / 2, 100, kTol);
         EXPECT_GT(t.mx2, t.mx1);
         EXPECT_NEAR(t.my1, 200, kTol);
       }},
      {"right end of the baseline",
       {u"72"_qs, u"2"_qs, u"11"_qs, u"100"_qs, u"21"_qs, u"200"_qs},
       [](const Rdata& t, const Drawing&) {
         EXPECT_NEAR(t.mx2, 100, kTol);
         EXPECT_LT(t.mx1, 100);
         EXPECT_NEAR(t.my1, 200, kTol);
       }},
      {"middle: centred across and along",
       {u"72"_qs, u"4"_qs, u"11"_qs, u"100"_qs, u"21"_qs, u"200"_qs},
       [](const Rdata& t, const Drawing&) {
         EXPECT_NEAR((t.mx1 + t.mx2) / 2, 100, kTol);
         // Half the height below the point: 200 - 10 / 2 = 195.
         EXPECT_NEAR(t.my1, 195, kTol);
       }},
      {"top left",
       {u"72"_qs, u"0"_qs, u"73"_qs, u"3"_qs, u"11"_qs, u"100"_qs, u"21"_qs, u"200"_qs},
       [](const Rdata& t, const Drawing&) {
         EXPECT_NEAR(t.mx1, 100, kTol);
         EXPECT_NEAR(t.my1, 190, kTol);
       }},
      {"middle right, turned a quarter: the offsets turn with the run",
       {u"72"_qs, u"2"_qs, u"73"_qs, u"2"_qs, u"50"_qs, u"90"_qs, u"11"_qs, u"100"_qs, u"21"_qs, u"200"_qs},
       [](const Rdata& t, const Drawing&) {
         // Unturned, the foot would be half the height, 5, below the point. Turned by 90 degrees
         // that offset points to the right, giving x = 105, while the right end of the run becomes
         // its upper end at y = 200.
         EXPECT_NEAR(t.mx1, 105, kTol);
         EXPECT_NEAR(t.my2, 200, kTol);
         EXPECT_LT(t.my1, 200);
       }},
      {"aligned: the run fills the two points, the height in proportion",
       {u"10"_qs, u"100"_qs, u"20"_qs, u"200"_qs, u"72"_qs, u"3"_qs, u"11"_qs, u"160"_qs, u"21"_qs, u"200"_qs},
       [](const Rdata& t, const Drawing& d) {
         EXPECT_NEAR(t.mx1, 100, kTol);
         EXPECT_NEAR(t.my1, 200, kTol);
         // The run from 100 to 160 is 60 long. It is held to half a unit only, since it results
         // from the character size chosen for the style and not from a stored end point.
         EXPECT_NEAR(t.mx2, 160, 0.5);
         const Rmoziretu2& st = d.FMyMoziRetu[t.no];
         EXPECT_NEAR(st.takasa / double(st.Haba), 1.0, 0.02);  // "AB" at width 10 runs 20: both grow threefold
         // Three times the height of 10 is about 300 in tenths; an unscaled text would have 100
         // and fail clearly.
         EXPECT_GT(st.takasa, 250);
       }},
      {"fit upwards: the run fills the two points, the height kept",
       {u"10"_qs, u"100"_qs, u"20"_qs, u"200"_qs, u"72"_qs, u"5"_qs, u"11"_qs, u"100"_qs, u"21"_qs, u"260"_qs},
       [](const Rdata& t, const Drawing& d) {
         // No group 50 is given: the angle comes from the two points alone, (100, 200) and (100,
         // 260).
         EXPECT_NEAR(t.kakudo, 90, kTol);
         EXPECT_NEAR(t.mx1, 100, kTol);
         EXPECT_NEAR(t.my2, 260, 0.5);
         EXPECT_EQ(d.FMyMoziRetu[t.no].takasa, 100);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawing d;
    // The aligned and fit cases give groups 10 and 20 a second time. Their expected start at (100,
    // 200) holds only when the later value replaces the placeholder.
    const QStringList entity = QStringList{u"0"_qs, u"TEXT"_qs, u"8"_qs, u"0"_qs, u"10"_qs, u"0"_qs, u"20"_qs, u"0"_qs,
                                           u"40"_qs, u"10"_qs, u"1"_qs, u"AB"_qs} +
                               c.groups;
    const DrawingFileResult r = Read(Dxf(entity), d);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    const std::vector<Rdata> texts = OfKind(d, DrMozi);
    ASSERT_EQ(texts.size(), 1u);
    c.check(texts[0], d);
  }
}

// An extrusion of (0, 0, -1) gives the entity a plane seen from behind, in which x runs the other
// way: (x, y) lands at (-x, y). A plane that is neither level nor turned over cannot be shown
// flat, so its entities are left out and counted in notKept.
TEST(DxfExtrusion, MirroredAndTiltedPlanes) {
  const QStringList mirror = {u"210"_qs, u"0"_qs, u"220"_qs, u"0"_qs, u"230"_qs, u"-1"_qs};
  const auto lines = [](std::initializer_list<const char16_t*> l) {
    QStringList out;
    for (const char16_t* s : l) out << QString::fromUtf16(s);
    return out;
  };
  const struct Case {
    const char* name;
    QStringList entity;  // without the extrusion groups, which follow its other groups
    // Added behind all lines of entity, so it belongs to the last entity there. The case with two
    // tilted entities therefore carries the groups of its TEXT within the entity lines.
    QStringList extrusion;
    // One line for each kind with its count. In the two-entity case INSERT is expected before TEXT
    // although the file has them the other way round, so the list does not follow the file's
    // order.
    QString notKept;
    std::function<void(const Drawing&)> check;
  } cases[] = {
      {"arc: the centre mirrored, its ends swapped so that it runs counter-clockwise",
       lines({u"0", u"ARC", u"8", u"0", u"10", u"75", u"20", u"90", u"40", u"10", u"50", u"0", u"51", u"90"}),
       mirror, {},
       [](const Drawing& d) {
         const auto arcs = OfKind(d, Dren);
         // Inside a lambda a failed ASSERT returns from the lambda only. That is enough to protect
         // the index below, and the loop still goes on to the next case.
         ASSERT_EQ(arcs.size(), 1u);
         EXPECT_NEAR(arcs[0].ex1, -75, kTol);
         EXPECT_NEAR(arcs[0].ey1, 90, kTol);
         // In the file the arc runs from (85, 90) to (75, 100), which mirror to (-85, 90) and
         // (-75, 100). A mirror reverses the sense of turning, so the element must start at the
         // second of them, at 90 degrees, and end at the first, at 180.
         const auto [sx, sy] = ArcAt(arcs[0], arcs[0].kaisikaku);
         const auto [ex, ey] = ArcAt(arcs[0], arcs[0].syurokaku);
         EXPECT_NEAR(sx, -75, kTol);
         EXPECT_NEAR(sy, 100, kTol);
         EXPECT_NEAR(ex, -85, kTol);
         EXPECT_NEAR(ey, 90, kTol);
       }},
      {"circle", lines({u"0", u"CIRCLE", u"8", u"0", u"10", u"30", u"20", u"40", u"40", u"5"}), mirror, {},
       [](const Drawing& d) {
         const auto c = OfKind(d, Dren);
         ASSERT_EQ(c.size(), 1u);
         EXPECT_EQ(std::make_tuple(c[0].ex1, c[0].ey1, c[0].r), std::make_tuple(-30.0, 40.0, 5.0));
         // A full circle is an arc element whose start and end angles are equal.
         EXPECT_EQ(c[0].kaisikaku, c[0].syurokaku);
       }},
      {"lwpolyline with a bulge: the arc bends the mirrored way",
       lines({u"0", u"LWPOLYLINE", u"8", u"0", u"90", u"3", u"70", u"0", u"10", u"0", u"20", u"0", u"42", u"1",
              u"10", u"10", u"20", u"0", u"10", u"10", u"20", u"10"}),
       mirror, {},
       [](const Drawing& d) {
         const auto arcs = OfKind(d, Dren);
         const auto segs = OfKind(d, DrSen);
         ASSERT_EQ(arcs.size(), 1u);
         ASSERT_EQ(segs.size(), 1u);
         // Bulge 1 is a half circle, here over the chord from (0, 0) to (10, 0): its centre is (5,
         // 0) and its radius 5, so the mirrored centre is (-5, 0).
         EXPECT_NEAR(arcs[0].ex1, -5, kTol);
         EXPECT_NEAR(arcs[0].ey1, 0, kTol);
         // The half circle below the chord, as in the plane before the mirror.
         const double mid = arcs[0].kaisikaku + std::fmod(arcs[0].syurokaku - arcs[0].kaisikaku + 360, 360) / 2;
         // Adding 360 before the remainder keeps the sweep positive when the arc passes angle 0.
         // From 180 to 0 the sweep is 180 and its middle 270, which gives (-5, -5); an arc bent
         // the other way would give (-5, 5).
         const auto [mx, my] = ArcAt(arcs[0], mid);
         EXPECT_NEAR(mx, -5, 1e-9);
         EXPECT_NEAR(my, -5, 1e-9);
         EXPECT_EQ(std::make_tuple(segs[0].x1, segs[0].y1, segs[0].x2, segs[0].y2),
                   std::make_tuple(-10.0, 0.0, -10.0, 10.0));
       }},
      {"polyline of vertices",
       lines({u"0", u"POLYLINE", u"8", u"0", u"66", u"1", u"70", u"0"}) /* extrusion on the header */, mirror, {},
       [](const Drawing& d) {
         const auto segs = OfKind(d, DrSen);
         // The vertices (1, 2) and (3, 4) carry no extrusion themselves; they must take that of
         // the POLYLINE they belong to.
         ASSERT_EQ(segs.size(), 1u);
         EXPECT_EQ(std::make_tuple(segs[0].x1, segs[0].y1, segs[0].x2, segs[0].y2),
                   std::make_tuple(-1.0, 2.0, -3.0, 4.0));
       }},
      {"text: its start mirrored, its run turned back",
       lines({u"0", u"TEXT", u"8", u"0", u"10", u"20", u"20", u"30", u"40", u"5", u"50", u"30", u"1", u"ABC"}),
       mirror, {},
       [](const Drawing& d) {
         const auto t = OfKind(d, DrMozi);
         ASSERT_EQ(t.size(), 1u);
         EXPECT_NEAR(t[0].mx1, -20, kTol);
         EXPECT_NEAR(t[0].my1, 30, kTol);
         // The direction (cos 30, sin 30) mirrors to (-cos 30, sin 30), an angle of 180 - 30 =
         // 150.
         EXPECT_NEAR(t[0].kakudo, 150, kTol);
       }},
      {"insert: the block placed in the mirrored plane",
       lines({u"0", u"INSERT", u"8", u"0", u"2", u"B", u"10", u"50", u"20", u"60", u"50", u"90"}), mirror, {},
       [](const Drawing& d) {
         const auto segs = OfKind(d, DrSen);
         ASSERT_EQ(segs.size(), 1u);
         // (0,0)-(10,0) turned by 90 to (50,60)-(50,70), then mirrored.
         EXPECT_NEAR(segs[0].x1, -50, kTol);
         EXPECT_NEAR(segs[0].y1, 60, kTol);
         EXPECT_NEAR(segs[0].x2, -50, kTol);
         EXPECT_NEAR(segs[0].y2, 70, kTol);
       }},
      {"a longer upward direction is the drawing's own",
       lines({u"0", u"CIRCLE", u"8", u"0", u"10", u"30", u"20", u"40", u"40", u"5"}),
       {u"210"_qs, u"0"_qs, u"220"_qs, u"0"_qs, u"230"_qs, u"2.5"_qs}, {},
       [](const Drawing& d) {
         const auto c = OfKind(d, Dren);
         ASSERT_EQ(c.size(), 1u);
         // Only the direction counts, not its length: (0, 0, 2.5) points straight up, so the
         // coordinates stay as they are.
         EXPECT_EQ(std::make_pair(c[0].ex1, c[0].ey1), std::make_pair(30.0, 40.0));
       }},
      {"tilted arc passed over and counted",
       lines({u"0", u"ARC", u"8", u"0", u"10", u"75", u"20", u"90", u"40", u"10", u"50", u"0", u"51", u"90"}),
       {u"210"_qs, u"0"_qs, u"220"_qs, u"0.6"_qs, u"230"_qs, u"0.8"_qs}, u"ARC 1個"_qs,
       [](const Drawing& d) { EXPECT_TRUE(d.store.Fdata.empty()); }},
      {"tilted text and insert passed over",
       lines({u"0", u"TEXT", u"8", u"0", u"10", u"1", u"20", u"1", u"40", u"5", u"1", u"A", u"210", u"1", u"220",
              u"0", u"230", u"0", u"0", u"INSERT", u"8", u"0", u"2", u"B", u"10", u"1", u"20", u"1"}),
       {u"210"_qs, u"1"_qs, u"220"_qs, u"0"_qs, u"230"_qs, u"0"_qs}, u"INSERT 1個\nTEXT 1個"_qs,
       [](const Drawing& d) { EXPECT_TRUE(d.store.Fdata.empty()); }},
  };
  // A block of one line, for the inserts.
  const QStringList blocks = {u"0"_qs, u"SECTION"_qs, u"2"_qs, u"BLOCKS"_qs, u"0"_qs, u"BLOCK"_qs, u"8"_qs,
                              u"0"_qs, u"2"_qs, u"B"_qs, u"70"_qs, u"0"_qs, u"10"_qs, u"0"_qs, u"20"_qs,
                              u"0"_qs, u"0"_qs, u"LINE"_qs, u"8"_qs, u"0"_qs, u"10"_qs, u"0"_qs, u"20"_qs,
                              u"0"_qs, u"11"_qs, u"10"_qs, u"21"_qs, u"0"_qs, u"0"_qs, u"ENDBLK"_qs, u"0"_qs,
                              u"ENDSEC"_qs};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList entity = c.entity + c.extrusion;
    // Element 0 is the code "0" and element 1 the entity's name. The vertices are added after the
    // extrusion, so that its groups stay with the POLYLINE header instead of ending up on a vertex
    // or SEQEND.
    if (c.entity[1] == u"POLYLINE")
      entity << u"0"_qs << u"VERTEX"_qs << u"8"_qs << u"0"_qs << u"10"_qs << u"1"_qs << u"20"_qs << u"2"_qs
             << u"0"_qs << u"VERTEX"_qs << u"8"_qs << u"0"_qs << u"10"_qs << u"3"_qs << u"20"_qs << u"4"_qs
             << u"0"_qs << u"SEQEND"_qs;
    QByteArray bytes = Dxf(entity);
    // Puts the block section in front of the entities, for all cases alike, so the block is
    // defined before an INSERT names it. The search text must match the lines as Dxf joins them;
    // otherwise nothing is replaced and the insert case has no block.
    bytes.replace("0\nSECTION\n2\nENTITIES", (blocks.join(u'\n') + QStringLiteral("\n0\nSECTION\n2\nENTITIES")).toUtf8());
    Drawing d;
    const DrawingFileResult r = Read(bytes, d);
    // Leaving out a tilted entity is not a failure: the read succeeds and reports it through
    // notKept.
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.notKept, c.notKept);
    c.check(d);
  }
}

// The extent decides the scale and where the drawing lands; the file's coordinates of the sheet's
// origin are kept as the drawing's offset, and a save puts every entity back where it was.
TEST(DxfOffset, ExtentPlacesTheDrawingAndTheSaveWritesTheFileCoordinatesBack) {
  const struct Case {
    const char* name;
    QStringList header;
    double scale;
    // File coordinates and sheet coordinates are tied by file = offset + sheet * scale. For the
    // small extent the margins are 197 and 135, so the offset is (9011.8, 3373.6). At scale 109
    // the sheet is 594 * 109 = 64746 wide, less than the extent's 65000, so the corner itself is
    // the offset.
    double ox, oy;  // the offset kept
  } cases[] = {
      // 200 x 150 on A2 (594 x 420) at scale 1: centred.
      {"small extent far from the origin is centred", Extent(9208.8, 3508.6, 9408.8, 3658.6), 1,
       9208.8 - (594 - 200) / 2.0, 3508.6 - (420 - 150) / 2.0},
      // 65000 wide: scale 109, too large for the sheet: its lower left corner at the sheet's.
      {"large extent by its lower left corner", Extent(-5000, -2000, 60000, 40000), 109, -5000, -2000},
      {"no extent", {}, 1, 0, 0},
      // Only the extent's far corner: nothing to centre.
      {"half an extent", QStringList{u"9"_qs, u"$EXTMAX"_qs, u"10"_qs, u"100"_qs, u"20"_qs, u"100"_qs}, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file position that must land at (300, 200) on the sheet in every case. For the large
    // extent it is (-5000 + 300 * 109, -2000 + 200 * 109) = (27700, 19800).
    const double bx = c.ox + 300 * c.scale, by = c.oy + 200 * c.scale;  // well inside the sheet
    const QString X = QString::number(bx, 'g', 17), Y = QString::number(by, 'g', 17);
    const QString X2 = QString::number(bx + 7.25 * c.scale, 'g', 17);
    const QStringList entities = {u"0"_qs, u"LINE"_qs, u"8"_qs, u"0"_qs, u"10"_qs, X, u"20"_qs, Y, u"11"_qs, X2,
                                  u"21"_qs, Y, u"0"_qs, u"POINT"_qs, u"8"_qs, u"0"_qs, u"10"_qs, X2, u"20"_qs, Y};
    Drawing d;
    const DrawingFileResult r = Read(Dxf(entities, c.header), d);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(d.FGrupe_Scale[0], c.scale);
    EXPECT_NEAR(d.dxfOffset.x, c.ox, 1e-9);
    EXPECT_NEAR(d.dxfOffset.y, c.oy, 1e-9);
    const auto segs = OfKind(d, DrSen);
    ASSERT_EQ(segs.size(), 1u);
    // The same sheet coordinates are expected whatever the extent, because the entities were
    // placed through the case's own offset and scale.
    EXPECT_NEAR(segs[0].x1, 300, 1e-9);
    EXPECT_NEAR(segs[0].y1, 200, 1e-9);

    // Saved: the entities where the file had them; read again: the same sheet coordinates.
    const QByteArray saved = DxfFileBytes(d, DxfSettingsRec{});
    const QList<test::DxfEntity> written = test::DxfEntities(saved);
    // The save is expected to keep the order of the file: the LINE first, then the POINT at the
    // line's far end.
    ASSERT_EQ(written.size(), 2);
    EXPECT_NEAR(written[0].real(10), bx, 1e-6);
    EXPECT_NEAR(written[0].real(20), by, 1e-6);
    EXPECT_NEAR(written[0].real(11), bx + 7.25 * c.scale, 1e-6);
    EXPECT_NEAR(written[1].real(10), bx + 7.25 * c.scale, 1e-6);
    // A fresh drawing, so the scale and offset compared below can come only from the saved file
    // and not from the first read.
    Drawing again;
    ASSERT_TRUE(Read(saved, again).ok);
    EXPECT_EQ(again.FGrupe_Scale[0], d.FGrupe_Scale[0]);
    EXPECT_EQ(again.FPapa_No, d.FPapa_No);
    EXPECT_NEAR(again.dxfOffset.x, d.dxfOffset.x, 1e-9);
    EXPECT_NEAR(again.dxfOffset.y, d.dxfOffset.y, 1e-9);
    const auto segs2 = OfKind(again, DrSen);
    ASSERT_EQ(segs2.size(), 1u);
    EXPECT_NEAR(segs2[0].x1, segs[0].x1, 1e-9);
    EXPECT_NEAR(segs2[0].y2, segs[0].y2, 1e-9);
  }
}

// Without an offset the written extent is the sheet itself in drawing units: 594 * 20 = 11880 by
// 420 * 20 = 8400, with its corner at the origin.
TEST(DxfOffset, ADrawingMadeHereWritesTheSheetFromTheOrigin) {
  Drawing d;
  test::Prepare(d, 2, 20);
  d.store.Filedata_add(test::Line(0, 1, 2, 3));
  const QByteArray bytes = DxfFileBytes(d, DxfSettingsRec{});
  // The writer ends lines with CR LF and pads the codes with blanks, unlike the input built by
  // Dxf. Since its files are read back here, the reader has to take both forms.
  EXPECT_TRUE(bytes.contains("$EXTMIN\r\n 10\r\n0\r\n 20\r\n0\r\n"));
  EXPECT_TRUE(bytes.contains("$EXTMAX\r\n 10\r\n11880\r\n 20\r\n8400\r\n"));
  Drawing back;
  ASSERT_TRUE(Read(bytes, back).ok);
  // An extent that fills the sheet exactly leaves no margin to centre, and its corner is at 0, so
  // reading it back must not bring in an offset.
  EXPECT_TRUE(back.dxfOffset.zero());
}

TEST(DxfOffset, TheNativeFileKeepsTheOffset) {
  Drawing d;
  d.store.Filedata_add(test::Line(1, 2, 3, 4));
  // Used for both encodings, so that the offset is the only thing that can make their bytes
  // differ.
  const NativeProgramRecords records = NativeProgramRecords::FromSettings();
  const NativeEncodeResult plain = EncodeNativeDrawing(d, records, {});
  ASSERT_TRUE(plain.ok());
  d.dxfOffset = {9208.8, -3508.6};
  const NativeEncodeResult kept = EncodeNativeDrawing(d, records, {});
  ASSERT_TRUE(kept.ok());
  // Only the extension differs (its mark, one record of two doubles): a drawing without an offset
  // writes the file it always wrote.
  EXPECT_EQ(kept.bytes.size(), plain.bytes.size() + 4 + 8 + 16);
  // The addition stands at the very end: a mark of 4 bytes, a record head of 4 bytes of name and 4
  // of length, and 16 bytes of data. Together with the size check this shows that nothing before
  // it changed.
  EXPECT_TRUE(kept.bytes.startsWith(plain.bytes));

  const struct Case {
    const char* name;
    // The handmade records contain zero bytes, so their lengths are passed explicitly; without
    // them the array would end at the first zero. The literal before "abc" is split because those
    // letters are hex digits and would be read as part of the escape. The unknown record takes
    // over the mark, and the real record follows it without one. The last case announces 64 bytes
    // where only 16 follow.
    QByteArray bytes;
    bool ok;
    double x, y;
  } cases[] = {
      {"with the offset", kept.bytes, true, 9208.8, -3508.6},
      {"without it, as files before it", plain.bytes, true, 0, 0},
      {"an addition this program does not know is passed over",
       plain.bytes + QByteArray("KVEXZZZZ\x03\x00\x00\x00" "abc", 15) + kept.bytes.mid(plain.bytes.size() + 4), true,
       9208.8, -3508.6},
      {"an addition longer than the file",
       plain.bytes + QByteArray("KVEXDXOF\x40\x00\x00\x00", 12) + QByteArray(16, 0), false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawing out;
    const NativeFileRead r = ReadNativeDrawing(c.bytes, QStringLiteral("t.kdv"), out, NativeReadOptions::View());
    ASSERT_EQ(r.result.ok, c.ok) << r.result.message.toStdString();
    if (!c.ok) {
      // The message has to speak of the additional record, which shows that the read failed there
      // and not at some earlier place in the file.
      EXPECT_TRUE(r.result.message.contains(u"追加の記録")) << r.result.message.toStdString();
      continue;
    }
    // Compared exactly: the offset is stored as binary doubles, with no decimal text in between
    // that could round it.
    EXPECT_EQ(out.dxfOffset.x, c.x);
    EXPECT_EQ(out.dxfOffset.y, c.y);
  }
}

TEST(DxfTexts, BlanksAreWrittenAndReadAsTheyAre) {
  // Wide blanks (U+3000) and ordinary ones, alone, in front, behind and mixed. Trimming would
  // change the strings, and dropping a text as empty would change the counts checked below.
  const char16_t* const strings[] = {u"\u3000\u3000", u"\u3000", u"  AB", u"AB  ", u" \u3000A\u3000 "};
  Drawing d;
  test::Prepare(d, 2, 1);
  // The texts below are made with style 1, so it is set before the first of them is added.
  d.FMyMoziRetu[1] = test::Style(25, 25);
  for (const char16_t* s : strings) d.store.Filedata_add(test::Text(d, QString::fromUtf16(s), 1, 10, 10));
  const QByteArray bytes = DxfFileBytes(d, DxfSettingsRec{});
  const QList<test::DxfEntity> e = test::DxfEntities(bytes);
  // Checked on the written file first, so that a text lost by the writer can be told from one lost
  // by the reader.
  ASSERT_EQ(e.size(), static_cast<qsizetype>(std::size(strings)));
  Drawing back;
  ASSERT_TRUE(Read(bytes, back).ok);
  const std::vector<Rdata> texts = OfKind(back, DrMozi);
  ASSERT_EQ(texts.size(), std::size(strings));
  for (size_t k = 0; k < texts.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(back.store.FStrList.value(texts[k].s), QString::fromUtf16(strings[k]));
  }
}

}  // namespace
}  // namespace kelvo
