// Pages printed in vectors into a PDF against the raster pages of the same passes: seeded random
// drawings rasterised back with pdftoppm and compared ink for ink and element box for element
// box; the PDF's texts read back with pdftotext and its fonts listed with pdffonts.
#include "platform/charset.h"
#include "platform/gui/printer.h"
#include "print/print_pass.h"
#include "render/colour_fills.h"
#include "render/pictures.h"
#include "text/text_layout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

namespace kelvo {
namespace {

constexpr int kDpi = 100;  // the raster pages' resolution, and the rasterised PDF's

// One printing of a random drawing: the paper (portrait millimetres), the drawing's scale, a
// turned page, the frame's angle and the drawing's seed.
struct Case {
  const char* name;
  QSizeF paper;
  int scale;
  bool kaiten;
  double angle;
  uint32_t seed;
};

const Case kCases[] = {
    {"A4 1/1", {210, 297}, 1, false, 0, 11},
    {"A4 1/50 turned page", {210, 297}, 50, true, 0, 12},
    {"A4 1/100 frame at 30 degrees", {210, 297}, 100, false, 30, 13},
    {"A3 1/1 turned page", {297, 420}, 1, true, 0, 14},
    {"A3 1/50", {297, 420}, 50, false, 0, 15},
    {"A3 1/100 turned page, frame at 90 degrees", {297, 420}, 100, true, 90, 16},
};

// The pieces of a random drawing that print on pages of their own: every element, the colour
// fills and the picture.
struct Pieces {
  int elements = 0;
  std::vector<bool> text;  // by element: a text
  int Pages() const { return 1 + elements + 2; }  // the whole page first
  int FillPage() const { return 1 + elements; }
  int PicturePage() const { return 2 + elements; }
};

constexpr uint8_t kPictureGroup = 15, kPictureLayer = 15;

// Every line type, pens 1 to 3 (print widths 1 to 3 pixels), circles, arcs and tilted ellipses of
// solid and dashed types, texts at 0, 30, 90, 180 and 270 degrees and written vertically, a
// hatch, points, a solid and a hatched colour fill and a picture, at random places in the frame
// (`w` x `h` world millimetres from the origin), every group at 1/`scale` (the elements are paper
// millimetres, so the scale changes what they stand for, not where they print). Element i stands on layer i of the 256, so that
// it can be printed alone.
Pieces RandomDrawing(Drawing& d, uint32_t seed, double w, double h, int scale) {
  std::mt19937 rng(seed);
  const auto uniform = [&](double lo, double hi) {
    return lo + (hi - lo) * double(rng() - rng.min()) / double(rng.max() - rng.min());
  };
  d.store.FRead_Check.fill(2);
  for (int i = 0; i < kPens; ++i) {
    d.pens.Pen_width[size_t(i)] = uint8_t(1 + (i + 2) % 3);  // pen 1: 1, pen 2: 2, pen 3: 3
    d.pens.Pen_Tenkei[size_t(i)] = 0.6f;
    const uint32_t dark[3] = {0x00000080u, 0x00303030u, 0x00600000u};  // dark red, grey, dark blue
    d.pens.PrPen_color[size_t(i)] = dark[i % 3];
    d.pens.Prdot_color[size_t(i)] = 0x00800000u;
  }
  d.pens.FPrintSeniro = 1;
  d.pens.FPrintMoziiro = 1;
  for (int typ = 2; typ <= 8; ++typ) d.pens.prSenpitch[size_t(typ - 1)] = {2.0 + typ % 3, 0.8, 0, 1.0};
  const char* faces[] = {"IPAGothic", "IPAMincho", "IPAPGothic"};
  for (int s = 0; s < 3; ++s) {
    Rmoziretu2& st = d.FMyMoziRetu[size_t(s)];
    st.Haba = uint16_t(30 + 10 * s), st.takasa = uint16_t(35 + 10 * s);
    st.Pfontname.assign(ToCp932(QString::fromLatin1(faces[s])));
    st.Pcol = 0x00400000u * uint32_t(s);
  }
  d.FGrupe_Scale.fill(scale);
  const auto x = [&] { return uniform(15, w - 15); };
  const auto y = [&] { return uniform(15, h - 15); };
  int n = 0;
  const auto add = [&](Rdata r) {
    r.glp = uint8_t(n / kLayers), r.lay = uint8_t(n % kLayers);
    ++n;
    d.store.Fdata.push_back(r);
  };
  for (int typ = 1; typ <= 9; ++typ) {
    Rdata l;
    l.ztyp = DrSen, l.typ = uint8_t(typ), l.col = uint8_t(1 + typ % 3);
    l.x1 = x(), l.y1 = y();
    const double a = uniform(0, 2 * M_PI), len = uniform(20, 80);
    l.x2 = l.x1 + len * std::cos(a), l.y2 = l.y1 + len * std::sin(a);
    add(l);
  }
  const uint8_t arcTypes[] = {1, 2, 5, 7, 1, 3};
  for (int k = 0; k < 6; ++k) {
    Rdata c;
    c.ztyp = Dren, c.typ = arcTypes[k], c.col = uint8_t(1 + k % 3);
    c.ex1 = x(), c.ey1 = y(), c.r = uniform(5, 25);
    c.henpei = k >= 4 ? uniform(0.3, 0.8) : 1;
    c.katamuki = k >= 4 ? uniform(0, 180) : 0;
    if (k % 2 == 1) c.kaisikaku = uniform(0, 180), c.syurokaku = c.kaisikaku + uniform(40, 170);
    add(c);
  }
  const QString words[] = {QStringLiteral("平面図A-1"), QStringLiteral("Kelvo 12.5m"), QStringLiteral("寸法と文字"),
                           QStringLiteral("北側立面"), QStringLiteral("設計GL+300"), QStringLiteral("縦書き注記")};
  const double angles[] = {0, 30, 90, 180, 270, 270};
  for (int k = 0; k < 6; ++k) {
    d.store.FStrList.append(words[k]);
    Rdata t;
    t.ztyp = DrMozi, t.no = uint8_t(k % 3), t.s = int32_t(d.store.FStrList.size() - 1);
    t.kakudo = angles[k];
    t.y_t = k == 5 ? kMoziTate : 0;
    t.mx1 = uniform(40, w - 40), t.my1 = uniform(40, h - 40);
    const double a = angles[k] * M_PI / 180;
    t.mx2 = t.mx1 + 25 * std::cos(a), t.my2 = t.my1 + 25 * std::sin(a);
    add(t);
  }
  // A hatch: parallel lines at 45 degrees across a box.
  const double hx = uniform(20, w - 60), hy = uniform(20, h - 60);
  for (int k = 0; k < 6; ++k) {
    Rdata l;
    l.ztyp = DrSen, l.typ = 1, l.col = 1;
    l.x1 = hx + 4 * k, l.y1 = hy, l.x2 = hx + 4 * k + 20, l.y2 = hy + 20;
    add(l);
  }
  for (int k = 0; k < 3; ++k) {
    Rdata p;
    p.ztyp = DrTen, p.col = uint8_t(1 + k), p.tx1 = x(), p.ty1 = y();
    add(p);
  }
  // A solid fill painted as its hollow kind (not-exclusive-or on the raster page) and a hatched one.
  const auto box = [&](uint8_t glp, uint8_t lay) {
    const double bx = uniform(15, w - 60), by = uniform(15, h - 60), bw = uniform(20, 40), bh = uniform(15, 40);
    const double xs[5] = {bx, bx + bw, bx + bw, bx, bx}, ys[5] = {by, by, by + bh, by + bh, by};
    for (int i = 0; i < 5; ++i) d.store.Fironuri.push_back({xs[i], ys[i], i == 4 ? 1 : 0, glp, lay});
  };
  box(0, 13);
  d.Betanuri[0].ironuriTyp = 0;
  d.Betanuri[0].leiya_d = 0x0000FF;
  box(1, 14);
  d.Betanuri[1].ironuriTyp = 1;
  d.Betanuri[1].beta_gura_e = 9;
  d.Betanuri[1].leiya_e = 0x008000, d.Betanuri[1].leiya_e2 = 0xFFFFFF;
  // A picture of 16 x 12 pixels, a chequer of dark and light colours (each well away from the ink
// threshold, so that a picture stored with lossy compression inks the same pixels).
  QImage image(16, 12, QImage::Format_ARGB32);
  for (int py = 0; py < 12; ++py)
    for (int px = 0; px < 16; ++px)
      image.setPixel(px, py, (px + py) % 2 ? qRgb(px * 5, 40 + py * 4, 90) : qRgb(215 + px * 2, 220 + py * 2, 240));
  auto pic = std::make_shared<Picture>();
  pic->width = 16, pic->height = 12, pic->bitsPerPixel = 32;
  pic->image = std::make_shared<const QImage>(std::move(image));
  RBitMapData& s = d.store.MyBitMapData[0];
  s.x1 = uniform(15, w - 50), s.y1 = uniform(15, h - 50), s.x2 = s.x1 + 32, s.y2 = s.y1 + 24;
  s.Hi_ritu = 16.0 / 12, s.FileName = QStringLiteral("stripes.png");
  s.glp = kPictureGroup, s.lay = kPictureLayer, s.imageNo = 4, s.MyPNG = pic;
  d.store.BitMap_Ban = 1;
  Pieces pieces{n, {}};
  for (const Rdata& r : d.store.Fdata) pieces.text.push_back(r.ztyp == DrMozi);
  return pieces;
}

// The frame filling the printable page at 100%, turned by the case.
PrintMapping CaseMapping(const Case& c, QSize pagePixels, QSizeF pageMm) {
  PrintMapping m;
  m.PrintSet(kDpi, kDpi, pageMm.width(), pageMm.height(), 1, pagePixels.height());
  m.FPrintKaiten = c.kaiten;
  const double w = c.kaiten ? pageMm.height() : pageMm.width(), h = c.kaiten ? pageMm.width() : pageMm.height();
  const double a = c.angle * M_PI / 180;
  m.pri_kakudo = c.angle;
  m.Pleft_x = 0, m.Pleft_y = 0;
  m.PRight_x = w * std::cos(a) - h * std::sin(a), m.PRight_y = w * std::sin(a) + h * std::cos(a);
  return m;
}

// Sets the drawing up for page `page` and prints it on `dc`: the whole drawing, one element, the
// fills or the picture alone.
void PrintPage(Drawing& d, const Pieces& pieces, const PrintMapping& map, DeviceContext& dc, int page) {
  const DrawSettings settings;
  PrintPassOptions o;
  const bool all = page == 0;
  d.store.FRead_Check.fill(all ? 2 : 0);
  if (page >= 1 && page <= pieces.elements) d.store.FRead_Check[size_t(page - 1)] = 2;
  if (page == pieces.PicturePage()) d.store.FRead_Check[size_t(kPictureGroup) * kLayers + kPictureLayer] = 2;
  if (all || page == pieces.PicturePage())
    o.pictures = [&d](DeviceContext& pdc, const PrintMapping& frame, uint8_t) {
      PicturePrintDraw(pdc, frame, d.store, PictureOptions{});
    };
  if (all || page == pieces.FillPage())
    o.fills = [&d, &settings](DeviceContext& pdc, const PrintMapping& frame, uint8_t) {
      FillSource src;
      src.drawing = &d;
      src.frame = &frame;
      PrintPageFills(pdc, src, settings);
    };
  PrintDrawit(d, map, dc, 0, o);
}

// The Qt printer writing a PDF of the paper without margins at the test's resolution.
void PdfPrinter(QtPrinter& qt, const QString& file, QSizeF paper, bool vector) {
  qt.SetOutputFile(file);
  qt.SetResolution(kDpi);
  qt.SetPaperSize(paper);
  qt.Device().setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  qt.SetVectorPages(vector);
}

// Every page of the PDF rasterised by pdftoppm at the test's resolution (with smooth edges: see
// Ink); empty on failure.
std::vector<QImage> Rasterise(const QString& pdf) {
  const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  const QString stem = pdf.chopped(4) + QStringLiteral("-page");
  QProcess run;
  run.start(pdftoppm, {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"), pdf, stem});
  if (!run.waitForFinished(-1) || run.exitCode() != 0) {
    ADD_FAILURE() << run.readAllStandardError().toStdString();
    return {};
  }
  const QFileInfo info(stem);
  std::vector<QImage> pages;
  for (const QString& f : QDir(info.path()).entryList({info.fileName() + QStringLiteral("-*.png")}, QDir::Files, QDir::Name))
    pages.emplace_back(QDir(info.path()).filePath(f));
  return pages;
}

// A pixel at least about half covered by the drawing's dark inks: the PDF is rasterised with
// smooth edges, which a rasteriser without them would round to whole pixels by other rules.
bool Ink(QRgb p) { return std::min({qRed(p), qGreen(p), qBlue(p)}) < 150; }

// What one page's comparison found: the pixels inked on either page, those inked on one page with
// no ink within a pixel on the other (the rasterisers of the two pages may round an edge to
// either neighbouring pixel), and the boxes of the ink of each page.
struct PageDiff {
  int64_t inked = 0, differ = 0;
  QRect raster, vector;
  double Ratio() const { return inked ? double(differ) / double(inked) : 0; }
  // Both boxes empty, or every edge within `reach` pixels.
  bool BoxesAgree(int reach = 1) const {
    if (raster.isEmpty() || vector.isEmpty()) return raster.isEmpty() == vector.isEmpty();
    return std::abs(raster.left() - vector.left()) <= reach && std::abs(raster.right() - vector.right()) <= reach &&
           std::abs(raster.top() - vector.top()) <= reach && std::abs(raster.bottom() - vector.bottom()) <= reach;
  }
};

// The ink of a page as one byte per pixel, with a pixel of white around it.
struct InkMap {
  int w, h;
  std::vector<uint8_t> ink;
  explicit InkMap(const QImage& page) : w(page.width()), h(page.height()), ink(size_t(w + 2) * size_t(h + 2), 0) {
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
      const QRgb* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
      for (int x = 0; x < w; ++x) ink[size_t(y + 1) * size_t(w + 2) + size_t(x + 1)] = Ink(row[x]);
    }
  }
  bool At(int x, int y) const { return ink[size_t(y + 1) * size_t(w + 2) + size_t(x + 1)]; }
  bool Near(int x, int y) const {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (At(x + dx, y + dy)) return true;
    return false;
  }
};

PageDiff ComparePages(const QImage& raster, const QImage& vector) {
  PageDiff d;
  const InkMap a(raster), b(vector);
  const int w = std::min(a.w, b.w), h = std::min(a.h, b.h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool ia = a.At(x, y), ib = b.At(x, y);
      if (ia) d.raster |= QRect(x, y, 1, 1);
      if (ib) d.vector |= QRect(x, y, 1, 1);
      d.inked += ia || ib;
      d.differ += (ia && !b.Near(x, y)) || (ib && !a.Near(x, y));
    }
  return d;
}

// Prints the case's drawing through both back ends page by page and compares each page pair;
// `tamper` changes the drawing the vector pages print (to show that a change is caught).
std::vector<PageDiff> CompareCase(const Case& c, const QString& folder,
                                  const std::function<void(Drawing&, const Pieces&)>& tamper = {},
                                  Pieces* drawn = nullptr) {
  QtPrinter qt;
  const QString pdf = QDir(folder).filePath(QStringLiteral("case%1.pdf").arg(c.seed));
  PdfPrinter(qt, pdf, c.paper, true);
  const QSize pagePixels = qt.PageSizePixels();
  const QSizeF pageMm = qt.PageSizeTenthMm() / 10;
  const PrintMapping map = CaseMapping(c, pagePixels, pageMm);
  const double w = c.kaiten ? pageMm.height() : pageMm.width(), h = c.kaiten ? pageMm.width() : pageMm.height();
  Drawing vectorDrawing;
  const Pieces pieces = RandomDrawing(vectorDrawing, c.seed, w, h, c.scale);
  if (tamper) tamper(vectorDrawing, pieces);
  if (drawn) *drawn = pieces;
  if (!qt.BeginDoc(QStringLiteral("vector"))) {
    ADD_FAILURE() << "the PDF printer refused";
    return {};
  }
  for (int page = 0; page < pieces.Pages(); ++page) {
    if (page > 0 && !qt.NewPage()) ADD_FAILURE() << "page " << page << " refused";
    EXPECT_TRUE(qt.Page()->Vector());
    PrintPage(vectorDrawing, pieces, map, *qt.Page(), page);
  }
  qt.EndDoc();
  const std::vector<QImage> printed = Rasterise(pdf);
  if (printed.size() != size_t(pieces.Pages())) {
    ADD_FAILURE() << printed.size() << " pages rasterised of " << pieces.Pages();
    return {};
  }
  Drawing rasterDrawing;
  RandomDrawing(rasterDrawing, c.seed, w, h, c.scale);
  std::vector<PageDiff> diffs;
  for (int page = 0; page < pieces.Pages(); ++page) {
    QImage image(pagePixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      DeviceContext dc(&image);
      PrintPage(rasterDrawing, pieces, map, dc, page);
    }
    EXPECT_NEAR(printed[size_t(page)].width(), image.width(), 1);
    EXPECT_NEAR(printed[size_t(page)].height(), image.height(), 1);
    diffs.push_back(ComparePages(image, printed[size_t(page)]));
    if (qEnvironmentVariableIsSet("KELVO_PRINT_PNG")) {
      // Both pages kept for a look, in the system's temporary folder.
      const QString stem = QDir::temp().filePath(QStringLiteral("kelvo-vector-page-%1-%2-").arg(c.seed).arg(page));
      image.save(stem + QStringLiteral("raster.png"));
      printed[size_t(page)].save(stem + QStringLiteral("vector.png"));
    }
  }
  return diffs;
}

// How far the boxes of a page may lie apart: a pixel, and for a text two. A text's glyphs are
// hinted outlines on the raster page and the font's own outlines on the vector page; set on a
// turned baseline they may reach a pixel further.
int BoxReach(const Pieces& pieces, size_t page) {
  const bool text = page >= 1 && page <= size_t(pieces.elements) && pieces.text[page - 1];
  return text ? 2 : 1;
}

#define KELVO_REQUIRE_POPPLER()                                                       \
  if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())           \
  GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed"

// One case at a time: each prints and rasterises some thirty pages.
class VectorPagesCase : public testing::TestWithParam<Case> {};

TEST_P(VectorPagesCase, MatchTheRasterPagesInkAndBoxes) {
  KELVO_REQUIRE_POPPLER();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  {
    const Case& c = GetParam();
    SCOPED_TRACE(c.name);
    Pieces pieces;
    const std::vector<PageDiff> diffs = CompareCase(c, dir.path(), {}, &pieces);
    ASSERT_FALSE(diffs.empty());
    // The whole page: at most 1% of the inked pixels inked on one page only.
    EXPECT_GT(diffs[0].inked, 2000);
    EXPECT_LE(diffs[0].Ratio(), 0.01) << diffs[0].differ << " of " << diffs[0].inked;
    for (size_t page = 0; page < diffs.size(); ++page) {
      const PageDiff& d = diffs[page];
      EXPECT_TRUE(d.BoxesAgree(BoxReach(pieces, page))) << "page " << page << ": raster box " << d.raster.left() << "," << d.raster.top()
                                  << " - " << d.raster.right() << "," << d.raster.bottom() << ", vector box "
                                  << d.vector.left() << "," << d.vector.top() << " - " << d.vector.right() << ","
                                  << d.vector.bottom();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(PapersScalesAndTurns, VectorPagesCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return "Seed" + std::to_string(info.param.seed); });

// The comparison itself: an element moved by two printer pixels, or left out, on the vector pages
// alone is caught by its page's box.
struct Break {
  const char* what;
  int element;
  std::function<void(Rdata&)> change;
};
constexpr double kPixel = 25.4 / kDpi;
const Break kBreaks[] = {
    {"a line moved 2 pixels right", 0, [](Rdata& r) { r.x1 += 2 * kPixel, r.x2 += 2 * kPixel; }},
    {"a circle moved 2 pixels up", 9, [](Rdata& r) { r.ey1 += 2 * kPixel; }},
    {"a text moved 3 pixels down", 15, [](Rdata& r) { r.my1 -= 3 * kPixel, r.my2 -= 3 * kPixel; }},
    {"a line lost", 2, [](Rdata& r) { r.typ = 9; }},
};

class VectorPagesBreak : public testing::TestWithParam<int> {};

TEST_P(VectorPagesBreak, TheComparisonCatchesAShiftedOrLostElement) {
  KELVO_REQUIRE_POPPLER();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const Case& c = kCases[0];
  {
    const Break& b = kBreaks[GetParam()];
    SCOPED_TRACE(b.what);
    Pieces pieces;
    const std::vector<PageDiff> diffs = CompareCase(
        c, dir.path(), [&](Drawing& d, const Pieces&) { b.change(d.store.Fdata[size_t(b.element)]); }, &pieces);
    const size_t broken = size_t(b.element + 1);
    ASSERT_GT(diffs.size(), broken);
    EXPECT_FALSE(diffs[broken].BoxesAgree(BoxReach(pieces, broken)));
    for (size_t page = 1; page < diffs.size(); ++page)
      if (page != broken) {
        EXPECT_TRUE(diffs[page].BoxesAgree(BoxReach(pieces, page))) << page;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(LineCircleTextLost, VectorPagesBreak, testing::Range(0, 4));

// Strokes are gathered on a vector page and drawn together: they keep their place among the other
// calls all the same. A fill over a line covers it, a line after the fill lies over it, a stroke
// under XOR shows the colour it leaves on white, and the strokes last on a page reach the page.
TEST(VectorPages, GatheredStrokesKeepTheirPlaceAmongTheOtherCalls) {
  KELVO_REQUIRE_POPPLER();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QtPrinter qt;
  const QString pdf = dir.filePath(QStringLiteral("order.pdf"));
  PdfPrinter(qt, pdf, QSizeF(210, 297), true);
  ASSERT_TRUE(qt.BeginDoc(QStringLiteral("order")));
  for (int page = 0; page < 2; ++page) {
    if (page > 0) { ASSERT_TRUE(qt.NewPage()); }
    DeviceContext& dc = *qt.Page();
    constexpr uint32_t kRed = 0x000000FF, kBlue = 0x00FF0000;
    dc.pen = GdiPen{PenStyle::Solid, PenMode::Copy, 5, kRed};
    dc.MoveTo(100, 100);
    dc.LineTo(500, 100);
    dc.Polyline({{100, 300}, {300, 300}, {500, 300}});
    dc.brush = GdiBrush{BrushStyle::Solid, 0x00FFFFFF};
    dc.FillRect(QRect(250, 80, 100, 40));
    dc.pen.color = kBlue;
    dc.MoveTo(300, 60);
    dc.LineTo(300, 140);
    dc.pen.mode = PenMode::Xor;
    dc.pen.color = kRed ^ 0x00FFFFFFu;  // leaves red on white
    dc.MoveTo(100, 200);
    dc.LineTo(500, 200);
  }
  qt.EndDoc();
  const std::vector<QImage> pages = Rasterise(pdf);
  ASSERT_EQ(pages.size(), 2u);
  const auto red = [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 90 && qBlue(c) < 90; };
  const auto blue = [](QRgb c) { return qBlue(c) > 200 && qRed(c) < 90 && qGreen(c) < 90; };
  const auto white = [](QRgb c) { return qRed(c) > 230 && qGreen(c) > 230 && qBlue(c) > 230; };
  for (const QImage& page : pages) {
    EXPECT_TRUE(red(page.pixel(150, 100)));
    EXPECT_TRUE(white(page.pixel(270, 100))) << "the fill covers the line drawn before it";
    EXPECT_TRUE(blue(page.pixel(300, 100))) << "the line drawn after the fill lies over it";
    EXPECT_TRUE(red(page.pixel(400, 300)));
    EXPECT_TRUE(red(page.pixel(150, 200))) << "the page's last stroke, under XOR";
  }
}

// The output of a poppler tool run on the PDF; empty when the tool is missing or fails.
QString PopplerOutput(const QString& tool, const QStringList& args) {
  const QString exe = QStandardPaths::findExecutable(tool);
  if (exe.isEmpty()) return QString();
  QProcess run;
  run.start(exe, args);
  if (!run.waitForFinished(-1) || run.exitCode() != 0) return QString();
  return QString::fromUtf8(run.readAllStandardOutput());
}

// A page of Japanese and Latin texts, horizontal and vertical, printed in vectors and as a
// raster: the vector PDF gives its texts back and embeds the IPA faces as subsets; the raster
// one, a picture, gives no text at all (the check sees the difference).
TEST(VectorPages, TextInThePdfIsTextInEmbeddedSubsetFonts) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty())
    GTEST_SKIP() << "pdftotext and pdffonts (poppler-utils) are not installed";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const Case c{"A4 text", {210, 297}, 1, false, 0, 21};
  QString texts[2];
  QString fonts;
  for (const bool vector : {true, false}) {
    QtPrinter qt;
    const QString pdf = dir.filePath(vector ? QStringLiteral("vector.pdf") : QStringLiteral("raster.pdf"));
    PdfPrinter(qt, pdf, c.paper, vector);
    const QSizeF pageMm = qt.PageSizeTenthMm() / 10;
    const PrintMapping map = CaseMapping(c, qt.PageSizePixels(), pageMm);
    Drawing d;
    const Pieces pieces = RandomDrawing(d, c.seed, pageMm.width(), pageMm.height(), c.scale);
    ASSERT_TRUE(qt.BeginDoc(QStringLiteral("texts")));
    PrintPage(d, pieces, map, *qt.Page(), 0);
    qt.EndDoc();
    texts[vector ? 0 : 1] = PopplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                                                        QStringLiteral("-")});
    if (vector) fonts = PopplerOutput(QStringLiteral("pdffonts"), {pdf});
  }
  // Characters are set one by one: the words come back, perhaps with spaces or breaks between them
  // (those at 0, 90, 180 and 270 degrees; pdftotext reads no text on a baseline at 30 degrees).
  QString found = texts[0];
  found.remove(QRegularExpression(QStringLiteral("\\s")));
  for (const QString& word : {QStringLiteral("平面図A-1"), QStringLiteral("寸法と文字"), QStringLiteral("北側立面"),
                              QStringLiteral("設計GL+300")})
    EXPECT_TRUE(found.contains(word))
        << word.toStdString() << " not in:\n"
        << texts[0].toStdString();
  // Vertical writing reads top to bottom, one character to a line.
  EXPECT_TRUE(found.contains(QStringLiteral("縦書き注記"))) << texts[0].toStdString();
  EXPECT_TRUE(texts[1].trimmed().isEmpty()) << texts[1].toStdString();
  // Each IPA face listed as embedded ("yes" in the "emb" column). Qt writes only the glyphs a
  // document uses but names the subsets without the "ABCDEF+" tag, so pdffonts says "sub no":
  // the file's size shows the subsets, the three faces being some six megabytes each whole.
  const QStringList lines = fonts.split(u'\n', Qt::SkipEmptyParts);
  int ipa = 0;
  for (const QString& line : lines) {
    if (!line.contains(QStringLiteral("IPA"))) continue;
    ++ipa;
    const QStringList cols = line.simplified().split(u' ');
    ASSERT_GE(cols.size(), 5) << line.toStdString();
    // The columns from the end: object number and generation, then uni, sub, emb.
    EXPECT_EQ(cols[cols.size() - 5], QStringLiteral("yes")) << "embedded: " << line.toStdString();
  }
  EXPECT_GE(ipa, 3) << fonts.toStdString();
  EXPECT_LT(QFileInfo(dir.filePath(QStringLiteral("vector.pdf"))).size(), 1'000'000);
}

}  // namespace
}  // namespace kelvo
