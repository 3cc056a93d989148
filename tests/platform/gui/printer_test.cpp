// The memory printer the print tests look through: documents, pages, refusals, and installing it
// for a scope; the packing of the Qt printer's PDF pages.
#include "platform/gui/printer.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

namespace kelvo {
namespace {

TEST(MemoryPrinter, KeepsEveryPageOfADocument) {
  ScopedMemoryPrinter p(QSizeF(50.8, 25.4), 100);
  Printer& pr = printer();
  EXPECT_EQ(&pr, &p.get());
  EXPECT_EQ(pr.PageSizePixels(), QSize(200, 100));
  EXPECT_EQ(pr.PageSizeTenthMm(), QSizeF(508, 254));
  EXPECT_EQ(pr.Page(), nullptr);
  ASSERT_TRUE(pr.BeginDoc(QStringLiteral("図面")));
  pr.Page()->SetPixel(3, 4, 0x0000FF);
  ASSERT_TRUE(pr.NewPage());
  pr.Page()->pen = GdiPen{PenStyle::Solid, PenMode::Copy, 1, 0xFF0000};
  pr.Page()->MoveTo(0, 10);
  pr.Page()->LineTo(50, 10);
  pr.EndDoc();
  pr.EndDoc();  // harmless twice
  ASSERT_EQ(p->pages.size(), 2u);
  EXPECT_EQ(p->documentName, QStringLiteral("図面"));
  EXPECT_EQ(p->pages[0].pixel(3, 4) & 0xFFFFFF, 0xFF0000u);  // 0x00BBGGRR red as an RGB pixel
  EXPECT_EQ(p->pages[1].pixel(20, 10) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(p->pages[1].pixel(3, 4) & 0xFFFFFF, 0xFFFFFFu);  // a new page starts white
  EXPECT_FALSE(pr.Printing());
}

TEST(MemoryPrinter, RefusalsLeaveNoDocumentOpen) {
  MemoryPrinter p;
  p.failBegin = true;
  EXPECT_FALSE(p.BeginDoc(QStringLiteral("x")));
  EXPECT_FALSE(p.Printing());
  p.EndDoc();
  EXPECT_TRUE(p.pages.empty());
  p.failBegin = false;
  p.failNewPage = true;
  ASSERT_TRUE(p.BeginDoc(QStringLiteral("y")));
  EXPECT_FALSE(p.NewPage());
  p.EndDoc();  // ends the document after the failure
  EXPECT_FALSE(p.Printing());
  EXPECT_EQ(p.pages.size(), 1u);
  EXPECT_FALSE(p.NewPage());  // no document
}

// Packs `data` through deflateInit at zlib's default level, as Qt's PDF writer asks.
QByteArray DefaultDeflate(const QByteArray& data) {
  z_stream z{};
  EXPECT_EQ(deflateInit(&z, Z_DEFAULT_COMPRESSION), Z_OK);
  QByteArray out(int(deflateBound(&z, uLong(data.size()))), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = uInt(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(int(z.total_out));
  deflateEnd(&z);
  return out;
}

// The second byte of every packed stream of a PDF: a zlib stream's header tells its level
// (0x01 the fastest, 0x9C the default).
std::vector<uint8_t> StreamLevels(const QByteArray& pdf) {
  std::vector<uint8_t> levels;
  for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
    if (at > 0 && pdf[at - 1] == 'd') continue;  // "endstream"
    if (at + 8 < pdf.size() && uint8_t(pdf[at + 7]) == 0x78) levels.push_back(uint8_t(pdf[at + 8]));
  }
  return levels;
}

// A vector PDF's pages and fonts are packed at the fastest level, and only they: zlib's default
// stays zlib's own before, between and after the pages are written.
// A drawing's sheet, as the paper table holds it (landscape), becomes the printer's paper by name
// and its orientation; a sheet no printer knows by name keeps the paper and takes the orientation.
TEST(QtPrinter, TakesTheDrawingsSheetAsPaperAndOrientation) {
  const struct {
    QSizeF sheet;
    QPageSize::PageSizeId paper;
    QPageLayout::Orientation orientation;
  } cases[] = {
      {{420, 297}, QPageSize::A3, QPageLayout::Landscape},
      {{210, 297}, QPageSize::A4, QPageLayout::Portrait},
      {{1189, 841}, QPageSize::A0, QPageLayout::Landscape},
      {{10000, 7073}, QPageSize::A4, QPageLayout::Landscape},  // the 10 m sheet: no paper by that name
  };
  for (const auto& c : cases) {
    QtPrinter qt;
    qt.Device().setPageSize(QPageSize(QPageSize::A4));
    qt.Device().setPageOrientation(QPageLayout::Portrait);
    qt.SetSheet(c.sheet);
    EXPECT_EQ(qt.Device().pageLayout().pageSize().id(), c.paper) << c.sheet.width();
    EXPECT_EQ(qt.Device().pageLayout().orientation(), c.orientation) << c.sheet.width();
  }
}

// Answers every dialog that is shown with Cancel, once its own event loop runs.
class CancelEveryDialog final : public QObject {
 public:
  CancelEveryDialog() { qApp->installEventFilter(this); }
  ~CancelEveryDialog() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Show)
      if (auto* d = qobject_cast<QDialog*>(watched)) QMetaObject::invokeMethod(d, &QDialog::reject, Qt::QueuedConnection);
    return false;
  }
};

// The set-up dialog starts on the drawing's sheet; cancelled, it leaves the printer's paper and
// orientation as they were before, which the print frame on the canvas still shows.
TEST(QtPrinter, ACancelledSetupPutsBackThePaperTheSheetReplaced) {
  QtPrinter qt;
  qt.Device().setPageSize(QPageSize(QPageSize::A4));
  qt.Device().setPageOrientation(QPageLayout::Portrait);
  CancelEveryDialog cancel;
  for (const QSizeF sheet : {QSizeF(420, 297), QSizeF(297, 210)}) {
    qt.SetSheet(sheet);
    ASSERT_EQ(qt.Device().pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_FALSE(qt.Setup(nullptr));
    EXPECT_EQ(qt.Device().pageLayout().pageSize().id(), QPageSize::A4) << sheet.width();
    EXPECT_EQ(qt.Device().pageLayout().orientation(), QPageLayout::Portrait) << sheet.width();
  }
}

TEST(QtPrinter, PdfPagesArePackedFastAndNothingElseIs) {
  QByteArray sample;
  for (int i = 0; i < 20000; ++i) sample += QByteArray::number(i * 7919 % 4099) + " l\n";
  QByteArray level6(int(compressBound(uLong(sample.size()))), '\0');
  uLongf size = uLongf(level6.size());
  ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(level6.data()), &size,
                      reinterpret_cast<const Bytef*>(sample.constData()), uLong(sample.size()), 6),
            Z_OK);
  level6.resize(int(size));
  EXPECT_TRUE(DefaultDeflate(sample) == level6);

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("packed.pdf"));
  {
    QtPrinter qt;
    qt.SetOutputFile(file);
    qt.SetResolution(100);
    qt.SetPaperSize(QSizeF(210, 297));
    qt.Device().setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    qt.SetVectorPages(true);
    ASSERT_TRUE(qt.BeginDoc(QStringLiteral("packed")));
    for (int page = 0; page < 2; ++page) {
      if (page > 0) { ASSERT_TRUE(qt.NewPage()); }
      DeviceContext& dc = *qt.Page();
      dc.pen = GdiPen{PenStyle::Solid, PenMode::Copy, 1, 0x00204080};
      for (int i = 0; i < 300; ++i) {
        dc.MoveTo(10 + i, 20);
        dc.LineTo(400 - i, 700);
      }
      dc.font.face = QStringLiteral("IPAGothic");
      dc.TextOut(50, 50, QStringLiteral("平"));
      EXPECT_TRUE(DefaultDeflate(sample) == level6) << "while a page is drawn";
    }
    qt.EndDoc();
  }
  EXPECT_TRUE(DefaultDeflate(sample) == level6) << "after the document";
  QFile pdf(file);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const std::vector<uint8_t> levels = StreamLevels(pdf.readAll());
  ASSERT_GE(levels.size(), 3u);  // two pages and a font at least
  for (uint8_t level : levels) EXPECT_EQ(level, 0x01);
}

}  // namespace
}  // namespace kelvo
