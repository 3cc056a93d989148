// A fixture drawing printed through the Qt printer into a PDF at 600 dpi and rasterised with
// pdftoppm: ink lies at the mapped places of its elements and nowhere else.
#include "print_fixture.h"

#include "platform/charset.h"
#include "platform/gui/printer.h"
#include "render/colour_fills.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

constexpr int kDpi = 600;
constexpr double kPageW = 100, kPageH = 70;  // millimetres

// Lines of types 1, 2, 5 and 7, a circle, an ellipse tilted 30 degrees, points, and a horizontal
// and a vertical Japanese text, on a 100 x 70 mm frame.
void FixtureDrawing(Drawing& d) {
  d.store.FRead_Check.fill(2);
  for (int i = 0; i < kPens; ++i) d.pens.Pen_width[size_t(i)] = 3, d.pens.Pen_Tenkei[size_t(i)] = 0.5f;
  d.pens.prSenpitch[1] = {3, 0, 0, 1.5};
  d.pens.prSenpitch[4] = {4, 1, 0, 1};
  d.pens.prSenpitch[6] = {4, 1, 0, 1};
  auto add = [&](Rdata r) { d.store.Fdata.push_back(r); };
  const uint8_t types[] = {1, 2, 5, 7};
  for (int i = 0; i < 4; ++i) {
    Rdata l;
    l.ztyp = DrSen, l.col = 1, l.typ = types[i];
    l.x1 = 5, l.x2 = 60, l.y1 = l.y2 = 65 - 5 * i;
    add(l);
  }
  Rdata c;
  c.ztyp = Dren, c.col = 1, c.typ = 1, c.ex1 = 80, c.ey1 = 55, c.r = 10, c.henpei = 1;
  add(c);
  c.ex1 = 75, c.ey1 = 25, c.r = 15, c.henpei = 0.5, c.katamuki = 30;
  add(c);
  for (double x : {10.0, 20.0}) {
    Rdata p;
    p.ztyp = DrTen, p.col = 1, p.tx1 = x, p.ty1 = 35;
    add(p);
  }
  Rmoziretu2& s = d.FMyMoziRetu[0];
  s.Haba = 40, s.takasa = 40;
  s.Pfontname.assign(ToCp932(QStringLiteral("IPAGothic")));
  d.store.FStrList = {QStringLiteral("印刷図面"), QStringLiteral("縦書き")};
  Rdata t;
  t.ztyp = DrMozi, t.no = 0, t.s = 0, t.mx1 = 5, t.my1 = 10, t.mx2 = 21, t.my2 = 10;
  add(t);
  t.s = 1, t.y_t = 32, t.mx1 = 45, t.my1 = 28, t.mx2 = 45, t.my2 = 16, t.kakudo = 270;
  add(t);
}

PrintMapping FixtureMapping(const Printer& p) {
  PrintMapping m;
  const QSizeF mm = p.PageSizeTenthMm() / 10;
  m.PrintSet(p.DpiX(), p.DpiY(), mm.width(), mm.height(), 1, p.PageSizePixels().height());
  m.PRight_x = mm.width(), m.PRight_y = mm.height();
  return m;
}

QImage Gray(const QImage& img) { return img.convertToFormat(QImage::Format_Grayscale8); }

// The inked pixels of `a` that have no inked pixel of `b` within `reach` pixels.
int Unmatched(const QImage& a, const QImage& b, int reach) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y) {
    const uchar* row = a.constScanLine(y);
    for (int x = 0; x < a.width(); ++x) {
      if (row[x] >= 128) continue;
      bool found = false;
      for (int dy = -reach; dy <= reach && !found; ++dy) {
        const int yy = y + dy;
        if (yy < 0 || yy >= b.height()) continue;
        const uchar* other = b.constScanLine(yy);
        for (int dx = -reach; dx <= reach && !found; ++dx) {
          const int xx = x + dx;
          found = xx >= 0 && xx < b.width() && other[xx] < 128;
        }
      }
      n += !found;
    }
  }
  return n;
}

bool InkNear(const QImage& g, QPoint p, int reach) {
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      const QPoint q = p + QPoint(dx, dy);
      if (g.rect().contains(q) && g.pixelColor(q).value() < 128) return true;
    }
  return false;
}

// The Qt printer writing a PDF of the fixture's paper size, without margins, at `dpi`.
void PdfPrinter(QtPrinter& qt, const QString& file, int dpi) {
  qt.SetOutputFile(file);
  qt.SetResolution(dpi);
  qt.SetPaperSize(QSizeF(kPageW, kPageH));
  qt.Device().setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// The PDF's page rasterised by pdftoppm at `dpi` (in grey when asked); a null image on failure.
QImage Rasterise(const QString& pdftoppm, const QString& pdf, int dpi, bool gray) {
  QStringList args{QStringLiteral("-r"), QString::number(dpi)};
  if (gray) args << QStringLiteral("-gray");
  const QString stem = pdf.chopped(4);
  args << QStringLiteral("-png") << QStringLiteral("-singlefile") << pdf << stem;
  QProcess run;
  run.start(pdftoppm, args);
  if (!run.waitForFinished(-1) || run.exitCode() != 0) {
    ADD_FAILURE() << run.readAllStandardError().toStdString();
    return QImage();
  }
  return QImage(stem + QStringLiteral(".png"));
}

TEST(PrintToPdf, InkAtTheMappedPlacesAndNowhereElse) {
  const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Drawing drawing;
  FixtureDrawing(drawing);

  QtPrinter qt;
  PdfPrinter(qt, dir.filePath(QStringLiteral("page.pdf")), kDpi);
  ASSERT_EQ(qt.DpiX(), kDpi);
  const PrintMapping map = FixtureMapping(qt);
  ASSERT_TRUE(qt.BeginDoc(QStringLiteral("fixture")));
  PrintDrawit(drawing, map, *qt.Page(), 0);
  qt.EndDoc();

  const QImage pdf = Gray(Rasterise(pdftoppm, dir.filePath(QStringLiteral("page.pdf")), kDpi, true));
  ASSERT_FALSE(pdf.isNull());
  // The paper is the requested size to the nearest point.
  EXPECT_NEAR(pdf.width(), kPageW * kDpi / 25.4, 5);
  EXPECT_NEAR(pdf.height(), kPageH * kDpi / 25.4, 5);
  EXPECT_NEAR(pdf.width(), qt.PageSizePixels().width(), 1);
  EXPECT_NEAR(pdf.height(), qt.PageSizePixels().height(), 1);

  // The same page printed into memory is the reference of where ink belongs.
  MemoryPrinter memory(qt.PageSizeTenthMm() / 10, kDpi);
  ASSERT_TRUE(memory.BeginDoc(QStringLiteral("fixture")));
  PrintDrawit(drawing, map, *memory.Page(), 0);
  memory.EndDoc();
  const QImage ref = Gray(memory.pages.at(0));
  if (qEnvironmentVariableIsSet("KELVO_PRINT_PNG")) {
    pdf.save(QStringLiteral("/tmp/print_pdf.png"));
    ref.save(QStringLiteral("/tmp/print_ref.png"));
  }
  EXPECT_EQ(Unmatched(pdf, ref, 2), 0) << "ink where no element lies";
  EXPECT_EQ(Unmatched(ref, pdf, 2), 0) << "an element missing from the PDF";

  // And at the mapped places themselves: the solid line, the start of each dashed one, the
  // circle's rightmost point, the ellipse's centre (empty) and its end along its tilt, the points,
  // and the texts' first characters.
  auto at = [&](double x, double y) { return map.WorldToPrintPixel(x, y); };
  for (double x : {10.0, 30.0, 55.0}) EXPECT_TRUE(InkNear(pdf, at(x, 65), 2)) << x;
  for (double y : {60.0, 55.0, 50.0}) EXPECT_TRUE(InkNear(pdf, at(5.5, y), 3)) << y;
  EXPECT_TRUE(InkNear(pdf, at(90, 55), 3));
  EXPECT_FALSE(InkNear(pdf, at(80, 55), 20));
  EXPECT_TRUE(InkNear(pdf, at(75 + 15 * std::cos(M_PI / 6), 25 + 15 * std::sin(M_PI / 6)), 3));
  EXPECT_FALSE(InkNear(pdf, at(75, 25), 20));
  EXPECT_TRUE(InkNear(pdf, at(10, 35), 2));
  EXPECT_TRUE(InkNear(pdf, at(20, 35), 2));
  int textInk = 0, verticalInk = 0;
  for (int y = at(0, 14).y(); y < at(0, 10).y(); ++y)
    for (int x = at(5, 0).x(); x < at(21, 0).x(); ++x) textInk += pdf.pixelColor(x, y).value() < 128;
  for (int y = at(0, 28).y(); y < at(0, 16).y(); ++y)
    for (int x = at(41, 0).x(); x < at(49, 0).x(); ++x) verticalInk += pdf.pixelColor(x, y).value() < 128;
  EXPECT_GT(textInk, 500);
  EXPECT_GT(verticalInk, 300);
}

// A closed outline on paint layer D printed through the Qt printer into a PDF: the fill hook paints
// it in the layer's colour (yellow), and the page around it stays white.
TEST(PrintToPdf, ColourFillsReachThePdf) {
  const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Drawing drawing;
  drawing.store.FRead_Check.fill(2);
  const double xs[5] = {20, 60, 60, 20, 20}, ys[5] = {15, 15, 45, 45, 15};
  for (int i = 0; i < 5; ++i) drawing.store.Fironuri.push_back({xs[i], ys[i], i == 4 ? 1 : 0, 0, 13});
  drawing.Betanuri[0].leiya_d = 0x00FFFF;
  const DrawSettings settings;
  constexpr int dpi = 150;

  QtPrinter qt;
  PdfPrinter(qt, dir.filePath(QStringLiteral("fill.pdf")), dpi);
  const PrintMapping map = FixtureMapping(qt);
  PrintPassOptions options;
  options.fills = [&](DeviceContext& dc, const PrintMapping& frame, uint8_t) {
    FillSource src;
    src.drawing = &drawing;
    src.frame = &frame;
    PrintPageFills(dc, src, settings);
  };
  ASSERT_TRUE(qt.BeginDoc(QStringLiteral("fill")));
  PrintDrawit(drawing, map, *qt.Page(), 0, options);
  qt.EndDoc();

  const QImage pdf = Rasterise(pdftoppm, dir.filePath(QStringLiteral("fill.pdf")), dpi, false);
  ASSERT_FALSE(pdf.isNull());
  const auto colour = [&](double x, double y) { return pdf.pixelColor(map.WorldToPrintPixel(x, y)); };
  for (const QPointF inside : {QPointF(40, 30), QPointF(22, 17), QPointF(58, 43)}) {
    const QColor c = colour(inside.x(), inside.y());
    EXPECT_GT(c.red(), 200) << inside.x() << "," << inside.y();
    EXPECT_GT(c.green(), 200);
    EXPECT_LT(c.blue(), 60);
  }
  for (const QPointF outside : {QPointF(10, 30), QPointF(70, 30), QPointF(40, 55), QPointF(40, 5)})
    EXPECT_EQ(colour(outside.x(), outside.y()), QColor(Qt::white)) << outside.x() << "," << outside.y();
}

// Printing before a file was chosen is refused, and the printer still takes the file chosen
// afterwards: a start that fails must not leave it locked.
TEST(PrintToPdf, AStartWithoutAFileIsRefusedAndTheFileChosenAfterwardsPrints) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QtPrinter qt;
  // An empty file name turns a printer back to the system's default printer, where there is one:
  // the PDF output is chosen after it.
  qt.Device().setOutputFileName(QString());
  qt.Device().setOutputFormat(QPrinter::PdfFormat);
  ASSERT_TRUE(qt.Device().outputFileName().isEmpty());
  EXPECT_FALSE(qt.BeginDoc(QStringLiteral("no file")));
  const QString file = dir.filePath(QStringLiteral("later.pdf"));
  qt.SetOutputFile(file);
  EXPECT_EQ(qt.Device().outputFileName(), file);
  ASSERT_TRUE(qt.BeginDoc(QStringLiteral("with file")));
  ASSERT_NE(qt.Page(), nullptr);
  qt.EndDoc();
  QFile written(file);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_TRUE(written.read(5).startsWith("%PDF-"));
}

// Runs a CUPS client tool against the test's queue (CUPS_SERVER names the private daemon) and
// returns what it printed.
QString CupsTool(const QString& tool, const QStringList& args) {
  QProcess run;
  run.start(tool, args);
  run.waitForFinished(-1);
  return QString::fromUtf8(run.readAllStandardOutput());
}

// The job's filter choice is added to the options Qt hands CUPS, beside the dialog's own, and a
// choice the options already hold stays.
TEST(PrintQueue, TheTextKeepingFilterJoinsTheJobOptionsUnlessOneIsChosen) {
  const QString r = QStringLiteral("pdftops-renderer");
  const struct {
    QStringList given, expected;
  } cases[] = {
      {{}, {r, QStringLiteral("pdftocairo")}},
      {{QStringLiteral("number-up"), QStringLiteral("2")},
       {QStringLiteral("number-up"), QStringLiteral("2"), r, QStringLiteral("pdftocairo")}},
      {{r, QStringLiteral("gs"), QStringLiteral("page-set"), QStringLiteral("odd")},
       {r, QStringLiteral("gs"), QStringLiteral("page-set"), QStringLiteral("odd")}},
      // A value named like the option is not the option.
      {{QStringLiteral("job-name"), r}, {QStringLiteral("job-name"), r, r, QStringLiteral("pdftocairo")}},
  };
  for (const auto& c : cases) EXPECT_EQ(WithPdfTextKept(c.given), c.expected) << c.given.join(u',').toStdString();
}

// The fixture printed through the Qt printer to the cups-pdf queue that ./test.sh starts, picked
// by its name as the printer list shows it, on A3: the queue's PDF has A3 paper, and its page
// carries the same ink as the page printed into memory, and its texts are still text that
// pdftotext reads, as in the PDF printed to a file (cups-pdf writes through PostScript, where the
// default filter would have turned the glyphs into outlines without text).
TEST(PrintQueue, APageThroughTheCupsPdfQueueKeepsItsPaperAndItsInk) {
  const QString queue = qEnvironmentVariable("KELVO_PDF_QUEUE");
  const QString outFolder = qEnvironmentVariable("KELVO_PDF_QUEUE_OUT");
  if (queue.isEmpty() || outFolder.isEmpty())
    GTEST_SKIP() << "no print queue: ./test.sh starts one with scripts/print-queue.sh (as root, with cups and "
                    "printer-driver-cups-pdf installed)";
  const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
  const QString lpstat = QStandardPaths::findExecutable(QStringLiteral("lpstat"));
  ASSERT_FALSE(pdftoppm.isEmpty() || pdfinfo.isEmpty() || lpstat.isEmpty()) << "poppler-utils and cups-client";
  ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(queue)) << queue.toStdString();

  Drawing drawing;
  FixtureDrawing(drawing);
  const QString title = QStringLiteral("kelvo-queue-%1").arg(QCoreApplication::applicationPid());
  QtPrinter qt;
  qt.Device().setPrinterName(queue);
  ASSERT_EQ(qt.Device().outputFormat(), QPrinter::NativeFormat);
  qt.Device().setPageSize(QPageSize(QPageSize::A3));
  const PrintMapping map = FixtureMapping(qt);
  ASSERT_TRUE(qt.BeginDoc(title));
  PrintDrawit(drawing, map, *qt.Page(), 0);
  qt.EndDoc();

  // The job leaves the queue's list of unfinished jobs once the backend has written its PDF; the
  // test's own time limit bounds a queue that never finishes.
  const QStringList pending{QStringLiteral("-W"), QStringLiteral("not-completed"), QStringLiteral("-o"), queue};
  while (!CupsTool(lpstat, pending).trimmed().isEmpty()) QThread::msleep(100);
  QString pdf;
  for (const QFileInfo& f : QDir(outFolder).entryInfoList({title + QStringLiteral("*.pdf")}, QDir::Files))
    pdf = f.absoluteFilePath();
  ASSERT_FALSE(pdf.isEmpty()) << "the queue wrote no PDF named " << title.toStdString() << " into "
                              << outFolder.toStdString() << "; finished jobs: "
                              << CupsTool(lpstat, {QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), queue}).toStdString();
  EXPECT_TRUE(CupsTool(pdfinfo, {pdf}).contains(QStringLiteral("842 x 1191 pts (A3)")));
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  ASSERT_FALSE(pdftotext.isEmpty()) << "poppler-utils";
  const QString text = CupsTool(pdftotext, {pdf, QStringLiteral("-")});
  EXPECT_TRUE(text.contains(QStringLiteral("印刷図面"))) << "the queue's text: " << text.toStdString();

  constexpr int kDpi = 100;
  QImage page = Gray(Rasterise(pdftoppm, pdf, kDpi, true));
  ASSERT_FALSE(page.isNull());
  // The queue's thin vector strokes come out light grey at this resolution, where the page printed
  // into memory draws whole pixels: any tone on the queue's page counts as ink.
  for (int y = 0; y < page.height(); ++y) {
    uchar* row = page.scanLine(y);
    for (int x = 0; x < page.width(); ++x) row[x] = row[x] < 230 ? 0 : 255;
  }
  const QSizeF mm = qt.PageSizeTenthMm() / 10;
  MemoryPrinter memory(mm, kDpi);
  PrintMapping memoryMap = map;
  memoryMap.PrintSet(kDpi, kDpi, mm.width(), mm.height(), 1, memory.PageSizePixels().height());
  ASSERT_TRUE(memory.BeginDoc(title));
  PrintDrawit(drawing, memoryMap, *memory.Page(), 0);
  memory.EndDoc();
  // The printable area sits inside the paper by the printer's margins.
  const QRectF printable = qt.Device().pageLayout().paintRect(QPageLayout::Millimeter);
  QImage paper(page.size(), QImage::Format_Grayscale8);
  paper.fill(255);
  {
    QPainter p(&paper);
    p.drawImage(QPointF(printable.left() * kDpi / 25.4, printable.top() * kDpi / 25.4), Gray(memory.pages.at(0)));
  }
  if (qEnvironmentVariableIsSet("KELVO_PRINT_PNG")) {
    page.save(QStringLiteral("/tmp/queue_page.png"));
    paper.save(QStringLiteral("/tmp/queue_ref.png"));
  }
  int ink = 0;
  for (int y = 0; y < paper.height(); ++y)
    for (int x = 0; x < paper.width(); ++x) ink += paper.pixelColor(x, y).value() < 128;
  ASSERT_GT(ink, 1000);
  EXPECT_LT(Unmatched(page, paper, 3), ink / 100) << "ink where no element lies";
  EXPECT_LT(Unmatched(paper, page, 3), ink / 100) << "an element missing from the queue's page";
  QFile::remove(pdf);
}

}  // namespace
}  // namespace kelvo
