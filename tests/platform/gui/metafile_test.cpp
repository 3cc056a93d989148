// The metafile canvas: its EMF and WMF read back record by record with a reader of the tests' own
// (header frame and counts, pens, fonts, texts, pictures), libemf2svg's SVG of the EMF, and the
// picture forms the clipboard gets.
#include "platform/gui/clipboard.h"
#include "platform/gui/metafile.h"
#include "platform/gui/metafile_drawing.h"
#include "support/metafile_records.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace test;

// A small drawing: a red line 3 wide, a blue dashed line, a rectangle, an XOR line, a vertical text
// and a picture.
MetafileBytes Fixture(bool standard) {
  MetafileCanvas canvas(QSize(400, 300), 100, 100, standard);
  DeviceContext& dc = canvas.dc();
  dc.pen = GdiPen{PenStyle::Solid, PenMode::Copy, 3, 0x0000FF};
  dc.MoveTo(10, 20);
  dc.LineTo(200, 20);
  dc.pen.color = 0xFF0000, dc.pen.width = 1, dc.pen.style = PenStyle::Dash;
  dc.MoveTo(10, 40);
  dc.LineTo(200, 40);
  dc.brush.style = BrushStyle::Clear;
  dc.pen.style = PenStyle::Solid;
  dc.Rectangle(50, 60, 150, 120);
  dc.pen.mode = PenMode::Xor;
  dc.MoveTo(0, 0);
  dc.LineTo(5, 5);
  dc.pen.mode = PenMode::Copy;
  dc.font.face = QStringLiteral("@ＭＳ 明朝");
  dc.font.height = -24, dc.font.escapement = 2700, dc.font.weight = 700;
  dc.TextOut(300, 100, QStringLiteral("図"));
  QImage picture(4, 2, QImage::Format_RGB32);
  picture.fill(Qt::green);
  dc.StretchDIBits(QRect(10, 200, 40, 20), picture, SRCCOPY);
  return canvas.End();
}

TEST(Metafile, EnhancedRecordsReadBack) {
  const MetafileBytes m = Fixture(false);
  EXPECT_TRUE(m.wmf.isEmpty());
  const EmfFile f = ReadEmf(m.emf);
  ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
  const EmfRecord& h = f.records.front();
  // Bounds in pixels, frame in hundredths of a millimetre: 400 x 300 pixels at 100 dpi.
  EXPECT_EQ(h.I(16), 399);
  EXPECT_EQ(h.I(20), 299);
  EXPECT_EQ(h.I(32), 10160);
  EXPECT_EQ(h.I(36), 7620);
  const auto pens = f.Of(kEmrCreatePen);
  ASSERT_GE(pens.size(), 2u);
  EXPECT_EQ(pens[0].U(12), 0u);          // solid
  EXPECT_EQ(pens[0].I(16), 3);           // width
  EXPECT_EQ(pens[0].U(24), 0x0000FFu);   // red as COLORREF
  EXPECT_EQ(pens[1].U(12), 1u);          // dash
  EXPECT_EQ(pens[1].U(24), 0xFF0000u);
  // Two pens in turn: the old one is deleted once the new one is selected.
  EXPECT_FALSE(f.Of(kEmrDeleteObject).empty());
  const auto lines = f.Of(kEmrLineTo);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].I(8), 200);
  EXPECT_EQ(lines[0].I(12), 20);
  const auto rops = f.Of(kEmrSetRop2);
  ASSERT_EQ(rops.size(), 2u);
  EXPECT_EQ(rops[0].U(8), 7u);   // XOR
  EXPECT_EQ(rops[1].U(8), 13u);  // back to copy
  const auto boxes = f.Of(kEmrRectangle);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].I(8), 50);
  EXPECT_EQ(boxes[0].I(20), 120);
  const auto fonts = f.Of(kEmrExtCreateFontW);
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_EQ(fonts[0].I(12), -24);    // height
  EXPECT_EQ(fonts[0].I(20), 2700);   // escapement
  EXPECT_EQ(fonts[0].I(28), 700);    // weight
  EXPECT_EQ(uint8_t(fonts[0].bytes[35]), 1);   // character set
  EXPECT_EQ(uint8_t(fonts[0].bytes[37]), 16);  // clip precision
  EXPECT_EQ(EmfFace(fonts[0]), QStringLiteral("@ＭＳ 明朝"));
  const auto texts = f.Of(kEmrExtTextOutW);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(EmfText(texts[0]), QStringLiteral("図"));
  EXPECT_EQ(texts[0].I(36), 300);
  EXPECT_EQ(texts[0].I(40), 100);
  const auto dibs = f.Of(kEmrStretchDIBits);
  ASSERT_EQ(dibs.size(), 1u);
  EXPECT_EQ(dibs[0].U(72), 40u);                    // cxDest
  EXPECT_EQ(dibs[0].U(68), 0x00CC0020u);            // dwRop
  const uint32_t offBits = dibs[0].U(56), cbBits = dibs[0].U(60);
  EXPECT_EQ(cbBits, 4u * 2 * 4);
  EXPECT_LE(offBits + cbBits, uint32_t(dibs[0].bytes.size()));
  EXPECT_EQ(U32(dibs[0].bytes, offBits) & 0xFFFFFF, 0x00FF00u);  // green pixels
}

TEST(Metafile, StandardRecordsReadBack) {
  const MetafileBytes m = Fixture(true);
  ASSERT_TRUE(ReadEmf(m.emf).error.isEmpty());
  const WmfFile f = ReadWmf(m.wmf);
  ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
  EXPECT_EQ(f.box, QRect(0, 0, 400, 300));
  EXPECT_EQ(f.inch, 100);
  const auto ext = f.Of(kWmfSetWindowExt);
  ASSERT_EQ(ext.size(), 1u);
  EXPECT_EQ(ext[0].S(6), 300);  // y first
  EXPECT_EQ(ext[0].S(8), 400);
  const auto pens = f.Of(kWmfCreatePen);
  ASSERT_GE(pens.size(), 2u);
  EXPECT_EQ(pens[0].S(8), 3);
  EXPECT_EQ(U32(pens[0].bytes, 12), 0x0000FFu);
  const auto lines = f.Of(kWmfLineTo);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].S(6), 20);   // y
  EXPECT_EQ(lines[0].S(8), 200);  // x
  const auto fonts = f.Of(kWmfCreateFont);
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_EQ(fonts[0].S(6), -24);
  EXPECT_EQ(fonts[0].S(10), 2700);
  EXPECT_EQ(uint8_t(fonts[0].bytes[19]), 1);   // character set
  EXPECT_EQ(uint8_t(fonts[0].bytes[21]), 16);  // clip precision
  ASSERT_EQ(f.Of(kWmfExtTextOut).size(), 1u);
  EXPECT_EQ(f.Of(kWmfExtTextOut)[0].S(10), 2);  // "図" is two bytes in the standard form
}

TEST(Metafile, EmptyRecordingAndSecondEnd) {
  MetafileCanvas canvas(QSize(0, 0), 0, 0, true);
  const MetafileBytes m = canvas.End();
  const EmfFile f = ReadEmf(m.emf);
  ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
  EXPECT_EQ(f.records.size(), 2u);
  EXPECT_TRUE(ReadWmf(m.wmf).error.isEmpty());
  // Nothing more is recorded once the recording has ended.
  canvas.dc().LineTo(5, 5);
  EXPECT_TRUE(canvas.End().emf.isEmpty());
}

TEST(Metafile, LibEmf2SvgDrawsOurLines) {
  const MetafileBytes m = Fixture(false);
  QString why;
  const QByteArray svg = MetafileToSvg(m.emf, &why);
  ASSERT_FALSE(svg.isEmpty()) << why.toStdString();
  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid());
  QImage image(400, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    renderer.render(&p);
  }
  // The red line 3 pixels wide along row 20 (its edges smoothed), nothing above it.
  const QColor c = image.pixelColor(100, 20);
  EXPECT_GT(c.red(), 200);
  EXPECT_GT(c.red() - c.green(), 100);
  EXPECT_EQ(image.pixelColor(100, 10), QColor(Qt::white));
}

// Boxes given bottom-up (as a view with y growing upwards hands them over) are written top-down in
// both forms, and libemf2svg draws the circle and the arc instead of dropping them.
TEST(Metafile, BoxesGivenBottomUpAreWrittenTopDownAndDrawn) {
  for (const bool standard : {false, true}) {
    SCOPED_TRACE(standard);
    MetafileCanvas canvas(QSize(1000, 500), 100, 100, standard);
    DeviceContext& dc = canvas.dc();
    dc.pen = GdiPen{PenStyle::Solid, PenMode::Copy, 3, 0x000000};
    dc.brush.style = BrushStyle::Clear;
    dc.Ellipse(767, 388, 890, 265);
    dc.Arc(200, 300, 100, 200, 200, 250, 100, 250);
    const MetafileBytes m = canvas.End();
    const EmfFile f = ReadEmf(m.emf);
    ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
    for (const auto& r : {f.Of(kEmrEllipse), f.Of(kEmrArc)}) {
      ASSERT_EQ(r.size(), 1u);
      EXPECT_LT(r[0].I(8), r[0].I(16));   // left < right
      EXPECT_LT(r[0].I(12), r[0].I(20));  // top < bottom
    }
    EXPECT_EQ(f.Of(kEmrEllipse)[0].I(12), 265);
    if (standard) {
      const WmfFile w = ReadWmf(m.wmf);
      ASSERT_TRUE(w.error.isEmpty()) << w.error.toStdString();
      const auto e = w.Of(kWmfEllipse);
      ASSERT_EQ(e.size(), 1u);
      EXPECT_EQ(e[0].S(6), 388);   // bottom
      EXPECT_EQ(e[0].S(10), 265);  // top
    }
    QString why;
    const QByteArray svg = MetafileToSvg(m.emf, &why);
    ASSERT_FALSE(svg.isEmpty()) << why.toStdString();
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    QImage image(1000, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter p(&image);
      renderer.render(&p);
    }
    const auto inked = [&image](int x, int y) {
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
          if (image.pixelColor(x + dx, y + dy).lightness() < 128) return true;
      return false;
    };
    EXPECT_TRUE(inked(767, 326));   // the circle's leftmost point
    EXPECT_TRUE(inked(828, 265));   // its top
    EXPECT_FALSE(inked(828, 326));  // not filled
    EXPECT_TRUE(inked(150, 200));   // the arc's top
  }
}

TEST(Metafile, ClipboardGetsTheMetafileSvgAndPng) {
  for (const bool standard : {false, true}) {
    MemoryClipboard mem;
    mem.formats.insert(QStringLiteral("text/plain"), "old");
    const MetafileBytes m = Fixture(standard);
    ASSERT_TRUE(SetMetafilePicture(mem, m, standard, QSize(400, 300)));
    EXPECT_FALSE(mem.formats.contains(QStringLiteral("text/plain")));
    EXPECT_EQ(mem.formats.value(standard ? "image/wmf" : "image/emf"), standard ? m.wmf : m.emf);
    EXPECT_FALSE(mem.formats.contains(standard ? "image/emf" : "image/wmf"));
    EXPECT_TRUE(mem.formats.value("image/svg+xml").contains("<svg"));
    QImage png;
    ASSERT_TRUE(png.loadFromData(mem.formats.value("image/png"), "PNG"));
    EXPECT_EQ(png.size(), QSize(400, 300));
    EXPECT_EQ(png.pixelColor(100, 20).red(), 255);
  }
  MemoryClipboard refusing;
  refusing.failWrites = true;
  EXPECT_FALSE(SetMetafilePicture(refusing, Fixture(false), false, QSize(400, 300)));
}

}  // namespace
}  // namespace kelvo
