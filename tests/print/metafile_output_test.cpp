// The view copy and the print range copy drawn on a metafile canvas and read back record by
// record: layers, colours, black output, the text's own style, pictures and fills, rectangles at
// their view and print positions, point radii, and the print range copy against the printed page.
#include "print/metafile_output.h"

#include "platform/gui/metafile.h"
#include "print_fixture.h"
#include "support/metafile_records.h"

#include <algorithm>
#include <QBrush>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace test;

// A view of 400 x 300 pixels over the world box (0, 0)-(400 / k, 300 / k), k = mm * scale.
ViewTransform View(double scale = 1, double mm = 1) {
  ViewTransform v;
  v.mm = mm, v.Fbairitu = scale;
  v.width = 400, v.height = 300;
  v.Right_x = 400 / (mm * scale), v.Right_y = 300 / (mm * scale);
  return v;
}

TRsakuga Everything(const Drawing& d) {
  TRsakuga set;
  for (size_t i = 0; i < d.store.Fdata.size(); ++i) set.push_back({int32_t(i)});
  return set;
}

EmfFile CopyView(PrintWorld& w, bool black, const ViewTransform& view = View(), const DrawSettings& s = {},
                 const ViewCopyOptions& o = {}) {
  MetafileCanvas canvas(QSize(view.width, view.height), 96, 96);
  DrawitMeta(w.drawing, Everything(w.drawing), view, s, canvas.dc(), black, o);
  EmfFile f = ReadEmf(canvas.End().emf);
  EXPECT_TRUE(f.error.isEmpty()) << f.error.toStdString();
  return f;
}

std::vector<uint32_t> PenColours(const EmfFile& f) {
  std::vector<uint32_t> out;
  for (const EmfRecord& r : f.Of(kEmrCreatePen)) out.push_back(r.U(24));
  return out;
}

TEST(ViewCopy, LayersAndLineColours) {
  PrintWorld w;
  w.drawing.pens.Pen_color[2] = 0xFFFFFF;
  w.Line(10, 10, 100, 10, 1, 1);
  w.Line(10, 20, 100, 20, 1, 2);             // white on the screen
  w.Line(10, 30, 100, 30, 1, 3).lay = 1;     // a layer shown only
  w.drawing.store.FRead_Check[1] = 1;
  const EmfFile f = CopyView(w, false);
  // Two lines, drawn from the last entry of the display set to the first.
  const auto lines = f.Of(kEmrLineTo);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].I(12), 300 - 20);
  EXPECT_EQ(lines[1].I(12), 300 - 10);
  EXPECT_EQ(PenColours(f), (std::vector<uint32_t>{0, 0x8001}));
  EXPECT_EQ(f.Of(kEmrCreatePen)[0].I(16), 1);
  EXPECT_EQ(PenColours(CopyView(w, true)), (std::vector<uint32_t>{0}));
}

TEST(ViewCopy, TextsTakeTheirOwnStyleAndBlackKeepsPicturesAndFills) {
  PrintWorld w;
  Rmoziretu2& white = w.drawing.FMyMoziRetu[1];
  Rmoziretu2& green = w.drawing.FMyMoziRetu[2];
  white.col = 0xFFFFFF, green.col = 0x00FF00;
  white.Haba = green.Haba = 200, white.takasa = green.takasa = 200;
  w.Text("W", 10, 50, 1);
  w.Text("G", 60, 50, 2);
  DrawSettings s;
  s.FMozi_No = 1;  // the canvas's current style is the white one: it must not decide for the green text
  int pictures = 0, fills = 0;
  ViewCopyOptions o;
  o.pictures = [&pictures](DeviceContext& dc) {
    ++pictures;
    QImage pic(2, 2, QImage::Format_RGB32);
    pic.fill(Qt::blue);
    dc.StretchDraw(QRect(0, 0, 20, 20), pic);
  };
  o.fills = [&fills](RenderContext& rc) {
    ++fills;
    rc.dc.FillPolygonBrush({{50, 50}, {90, 50}, {90, 90}}, QBrush(QColor(255, 0, 0)));
  };
  const auto colours = [](const EmfFile& f) {
    std::vector<uint32_t> out;
    for (const EmfRecord& r : f.Of(kEmrSetTextColor)) out.push_back(r.U(8));
    return out;
  };
  const EmfFile f = CopyView(w, false, View(), s, o);
  ASSERT_EQ(f.Of(kEmrExtTextOutW).size(), 2u);
  EXPECT_EQ(colours(f), (std::vector<uint32_t>{0x00FF00, 0}));  // the green text, then the white one in black
  // Black output: texts and lines black, the picture and the fill as they are, the picture first.
  const EmfFile b = CopyView(w, true, View(), s, o);
  EXPECT_EQ(colours(b), (std::vector<uint32_t>{0}));
  EXPECT_EQ(pictures, 2);
  EXPECT_EQ(fills, 2);
  ASSERT_EQ(b.Of(kEmrStretchDIBits).size(), 1u);
  const auto brushes = b.Of(kEmrCreateBrush);
  ASSERT_FALSE(brushes.empty());
  EXPECT_EQ(brushes[0].U(16), 0x0000FFu);  // the red fill
  EXPECT_EQ(b.Of(kEmrPolygon).size(), 1u);
  EXPECT_EQ(b.records[1].type, uint32_t(kEmrStretchDIBits));
  // Pictures in front come last.
  s.FBitDrawtyp = 1;
  const EmfFile last = CopyView(w, true, View(), s, o);
  EXPECT_EQ(last.records[last.records.size() - 2].type, uint32_t(kEmrStretchDIBits));
}

TEST(ViewCopy, RectangleAtItsViewPositionAndPointRadii) {
  PrintWorld w;
  Rdata box;
  box.ztyp = DrBox, box.col = 1, box.x1 = 10, box.y1 = 10, box.x2 = 50, box.y2 = 30;
  w.Add(box);
  const auto rects = CopyView(w, false).Of(kEmrRectangle);
  ASSERT_EQ(rects.size(), 1u);
  // Boxes are written top-down, whichever way the drawing's y runs.
  EXPECT_EQ((std::vector<int32_t>{rects[0].I(8), rects[0].I(12), rects[0].I(16), rects[0].I(20)}),
            (std::vector<int32_t>{10, 270, 50, 290}));

  // Points: radius 0.2 / scale below scale 1, else 0.3 / scale; pen 3 wide.
  struct Case {
    double scale, radiusPixels;
  };
  for (const Case c : {Case{0.5, 0.2 / 0.5 * 10 * 0.5}, Case{2, 0.3 / 2 * 10 * 2}}) {
    PrintWorld p;
    const ViewTransform v = View(c.scale, 10);
    p.Point(v.Right_x / 2, v.Right_y / 2);
    const EmfFile f = CopyView(p, false, v);
    const auto e = f.Of(kEmrEllipse);
    ASSERT_EQ(e.size(), 1u) << c.scale;
    EXPECT_NEAR(e[0].I(16) - e[0].I(8), 2 * c.radiusPixels, 1) << c.scale;
    EXPECT_EQ(f.Of(kEmrCreatePen).back().I(16), 3);
  }
}

// The print range copy beside the printed page of the same frame.
TEST(PrintRangeCopy, LinesWhereThePageHasThemRectanglesAndOwnWidths) {
  for (const double angle : {0.0, 30.0}) {
    PrintWorld w;
    w.map.pri_kakudo = angle;
    w.drawing.pens.Pen_width[1] = 2;
    w.Line(20, 20, 120, 60);
    Rdata box;
    box.ztyp = DrBox, box.col = 1, box.x1 = 30, box.y1 = 30, box.x2 = 70, box.y2 = 50;
    w.Add(box);
    box.typ = 9;
    w.Add(box);
    PrintPassOptions o;
    o.Pw_NO = 1, o.ppen_w[0] = 5;
    PrintDrawit(w.drawing, w.map, w.dc, 0, o);
    const auto page = w.Calls("LineTo");
    ASSERT_EQ(page.size(), 1u);
    EXPECT_TRUE(w.Calls("Rectangle").empty());  // the page prints no rectangles

    MetafileCanvas canvas(QSize(200, 100), 25.4, 25.4);
    DrawitMeta2(w.drawing, w.map, canvas.dc(), 0, o);
    const EmfFile f = ReadEmf(canvas.End().emf);
    ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
    const auto lines = f.Of(kEmrLineTo);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].I(8), int32_t(page[0].args[0])) << angle;
    EXPECT_EQ(lines[0].I(12), int32_t(page[0].args[1])) << angle;
    // Widths are always the pen's own; the rectangle black at its own corners, even turned.
    EXPECT_EQ(f.Of(kEmrCreatePen).front().I(16), 2);
    const auto rects = f.Of(kEmrRectangle);
    ASSERT_EQ(rects.size(), 1u) << angle;
    const QPoint a = w.map.WorldToPrintPixel(30, 30), b = w.map.WorldToPrintPixel(70, 50);
    EXPECT_EQ((std::vector<int32_t>{rects[0].I(8), rects[0].I(12), rects[0].I(16), rects[0].I(20)}),
              (std::vector<int32_t>{std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
                                    std::max(a.y(), b.y())}));
    EXPECT_EQ(f.Of(kEmrCreatePen).back().U(24), 0u);
  }
}

}  // namespace
}  // namespace kelvo
