// Metafile pictures: hand-made EMF and WMF files (tests/data/metafile_fuzz_corpus, built byte by
// byte) drawn through their SVG, and the byte checks that refuse broken files before any
// converter reads them.
#include "platform/gui/metafile_drawing.h"

#include "support/test_paths.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace kelvo {
namespace {

QByteArray Corpus(const char* name) {
  QFile f(test::DataPath(QStringLiteral("metafile_fuzz_corpus/") + QLatin1String(name)));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  return f.readAll();
}

// The darkest pixel's lightness inside `area` of the image (255: nothing dark drawn there).
// Little-endian bytes put together field by field, with the start of each named record kept.
struct Builder {
  QByteArray b;
  std::map<std::string, int> at;
  Builder& u16(uint32_t v) { b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); return *this; }
  Builder& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
  Builder& mark(const char* name) { at[name] = int(b.size()); return *this; }
  Builder& zeros(int n) { b.append(QByteArray(n, '\0')); return *this; }
};

void Put32(QByteArray& b, int at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
}
void Put16(QByteArray& b, int at, uint32_t v) {
  b[at] = char(v & 0xFF);
  b[at + 1] = char((v >> 8) & 0xFF);
}

// A 2 x 2 bitmap of 24 bits a pixel: header and rows (8 bytes each).
void Bitmap2x2(Builder& m) {
  m.mark("bmi").u32(40).u32(2).u32(2).u16(1).u16(24).u32(0).u32(16).u32(0).u32(0).u32(0).u32(0);
  m.zeros(16);
}

// A small EMF of every kind of field the checks walk: a header with a description and the
// pixel-format fields, a stretched bitmap, a polyline, an EMF+ comment, a filled region, the end.
Builder SmallEmf() {
  Builder m;
  m.mark("header").u32(1).u32(120).u32(0).u32(0).u32(99).u32(49).u32(0).u32(0).u32(2645).u32(1322);
  m.u32(0x464D4520).u32(0x10000).u32(0).u32(6).u16(2).u16(0).u32(6).u32(108).u32(0);
  m.u32(1920).u32(1080).u32(508).u32(286).u32(0).u32(0).u32(0).u32(508000).u32(286000);
  m.mark("description").u16('a').u16('b').u16(0).u16('c').u16(0).u16(0);
  m.mark("stretchdibits").u32(81).u32(136).u32(10).u32(10).u32(20).u32(20).u32(10).u32(10).u32(0).u32(0);
  m.u32(2).u32(2).u32(80).u32(40).u32(120).u32(16).u32(0).u32(0x00CC0020).u32(10).u32(10);
  Bitmap2x2(m);
  m.mark("polyline16").u32(87).u32(40).u32(10).u32(10).u32(90).u32(40).u32(3);
  m.u16(10).u16(40).u16(50).u16(10).u16(90).u16(40);
  m.mark("comment").u32(70).u32(28).u32(16).u32(0x2B464D45).u16(0x4002).u16(0).u32(12).u32(0);
  m.mark("fillrgn").u32(71).u32(80).u32(60).u32(5).u32(80).u32(15).u32(48).u32(0x80000004);
  m.u32(32).u32(1).u32(1).u32(16).u32(60).u32(5).u32(80).u32(15).u32(60).u32(5).u32(80).u32(15);
  m.mark("eof").u32(14).u32(20).u32(0).u32(16).u32(20);
  Put32(m.b, 48, uint32_t(m.b.size()));
  return m;
}

// A small placeable WMF: a stretched bitmap, a bitmap brush, a polyline, the end.
Builder SmallWmf() {
  Builder m;
  m.u32(0x9AC6CDD7).u16(0).u16(0).u16(0).u16(100).u16(50).u16(96).u32(0);
  uint16_t sum = 0;
  for (int i = 0; i < 20; i += 2) sum ^= uint16_t(uint8_t(m.b[i]) | uint8_t(m.b[i + 1]) << 8);
  m.u16(sum);
  m.mark("header").u16(1).u16(9).u16(0x0300).u32(0).u16(2).u32(42).u16(0);
  m.mark("stretchdib").u32(42).u16(0x0f43).u32(0x00CC0020).u16(0).u16(2).u16(2).u16(0).u16(0);
  m.u16(10).u16(10).u16(10).u16(10);
  Bitmap2x2(m);
  m.mark("brush").u32(33).u16(0x0142).u16(5).u16(0);
  Bitmap2x2(m);
  m.mark("polyline").u32(10).u16(0x0325).u16(3).u16(10).u16(40).u16(50).u16(10).u16(90).u16(40);
  m.mark("end").u32(3).u16(0);
  Put32(m.b, 22 + 6, uint32_t((m.b.size() - 22) / 2));
  return m;
}

bool Japanese(const QString& text) {
  static const QRegularExpression kana(QStringLiteral("[\\x{3040}-\\x{30FF}\\x{4E00}-\\x{9FFF}]"));
  return text.contains(kana);
}

int Darkest(const QImage& image, const QRect& area) {
  int d = 255;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (qAlpha(p) > 128) d = std::min(d, qGray(p));
    }
  return d;
}

TEST(MetafileDrawing, HandMadeFilesAreDrawnIntoTheirFrame) {
  // A black rectangle over (10, 10)-(90, 40) of a 100 x 50 picture; a three-point polyline.
  for (const char* name : {"rect.emf", "rect.wmf"}) {
    SCOPED_TRACE(name);
    MetafileDrawing d(Corpus(name));
    ASSERT_TRUE(d.usable()) << d.error().toStdString();
    const QImage full = d.Render(QRect(0, 0, 200, 100), QRect(0, 0, 200, 100));
    ASSERT_EQ(full.size(), QSize(200, 100));
    EXPECT_LT(Darkest(full, QRect(90, 45, 20, 10)), 64);  // the middle of the rectangle
    EXPECT_EQ(Darkest(full, QRect(2, 2, 6, 6)), 255);     // the corner it leaves empty
    // Only the visible part is rendered, placed as in the whole.
    const QImage part = d.Render(QRect(-100, 0, 200, 100), QRect(0, 0, 100, 100));
    ASSERT_EQ(part.size(), QSize(100, 100));
    EXPECT_LT(Darkest(part, QRect(0, 45, 20, 10)), 64);
  }
  for (const char* name : {"polyline.emf", "polyline.wmf"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(MetafileDrawing(Corpus(name)).usable());
  }
}

TEST(MetafileDrawing, BrokenFilesAreRefusedWithAReason) {
  for (const char* name : {"count_beyond_record.emf", "record_beyond_file.emf", "no_end.emf", "odd_size.emf",
                           "count_beyond_record.wmf", "record_beyond_file.wmf", "no_end.wmf"}) {
    SCOPED_TRACE(name);
    QString why;
    EXPECT_TRUE(MetafileToSvg(Corpus(name), &why).isEmpty());
    EXPECT_FALSE(why.isEmpty());
    MetafileDrawing d(Corpus(name));
    EXPECT_FALSE(d.usable());
    EXPECT_TRUE(d.Render(QRect(0, 0, 10, 10), QRect(0, 0, 10, 10)).isNull());
  }
  // Cut anywhere, a good file is refused and never read past its end.
  for (const char* name : {"rect.emf", "rect.wmf"}) {
    const QByteArray whole = Corpus(name);
    for (qsizetype n = 0; n < whole.size(); ++n) {
      SCOPED_TRACE(testing::Message() << name << " cut at " << n);
      EXPECT_TRUE(MetafileToSvg(whole.left(n)).isEmpty());
    }
  }
}

TEST(MetafileDrawing, HostileFilesAreRefusedBeforeTheConvertersReadThem) {
  // The two fuzzing findings: an EMF whose description lies past its header (the converter read
  // beyond the bytes), a WMF whose bitmap brush holds no bitmap header (the converter asked for
  // 12 GB from the words past the record).
  for (const char* name : {"emf_description_past_header.emf", "wmf_brush_without_bitmap.wmf"}) {
    SCOPED_TRACE(name);
    const QByteArray bytes = Corpus(name);
    ASSERT_FALSE(bytes.isEmpty());
    MetafileDrawing d(bytes);
    EXPECT_FALSE(d.usable());
    EXPECT_TRUE(Japanese(d.error())) << d.error().toStdString();
  }

  const Builder emf = SmallEmf(), wmf = SmallWmf();
  for (const Builder* good : {&emf, &wmf}) {
    MetafileDrawing d(good->b);
    ASSERT_TRUE(d.usable()) << d.error().toStdString();
  }
  const auto e = [&](const char* record, int off) { return emf.at.at(record) + off; };
  const auto w = [&](const char* record, int off) { return wmf.at.at(record) + off; };
  struct Case {
    const char* what;
    const Builder& base;
    std::function<void(QByteArray&)> spoil;
  };
  const Case cases[] = {
      {"EMF description past the header", emf, [&](QByteArray& b) { Put32(b, 64, 116); }},
      {"EMF description length past the header", emf, [&](QByteArray& b) { Put32(b, 60, 0x40000000); }},
      {"EMF description offset without a length", emf, [&](QByteArray& b) { Put32(b, 60, 0), Put32(b, 64, 400); }},
      {"EMF description inside the fixed fields", emf, [&](QByteArray& b) { Put32(b, 64, 40); }},
      {"EMF pixel format past the header", emf, [&](QByteArray& b) { Put32(b, 88, 40), Put32(b, 92, 100); }},
      {"EMF header size not in words", emf, [&](QByteArray& b) { Put32(b, 4, 118); }},
      {"EMF header larger than the file", emf, [&](QByteArray& b) { Put32(b, 4, 0x10000); }},
      {"EMF file size past the bytes", emf, [&](QByteArray& b) { Put32(b, 48, uint32_t(b.size()) + 4); }},
      {"EMF record size zero", emf, [&](QByteArray& b) { Put32(b, e("polyline16", 4), 0); }},
      {"EMF record size past the end", emf, [&](QByteArray& b) { Put32(b, e("polyline16", 4), 0x1000); }},
      {"EMF second header", emf, [&](QByteArray& b) { Put32(b, e("polyline16", 0), 1); }},
      {"EMF points past the record", emf, [&](QByteArray& b) { Put32(b, e("polyline16", 24), 0x40000001); }},
      {"EMF bitmap header past the record", emf, [&](QByteArray& b) { Put32(b, e("stretchdibits", 48), 120); }},
      {"EMF bitmap rows past its bits", emf, [&](QByteArray& b) { Put32(b, e("bmi", 8), 3); }},
      {"EMF bitmap of an unknown depth", emf, [&](QByteArray& b) { Put16(b, e("bmi", 14), 7); }},
      {"EMF bitmap colour table past its header", emf, [&](QByteArray& b) { Put32(b, e("bmi", 32), 0x40000000); }},
      {"EMF bitmap of too many pixels", emf, [&](QByteArray& b) { Put32(b, e("bmi", 4), 0x10000), Put32(b, e("bmi", 8), uint32_t(-0x10000)); }},
      {"EMF EMF+ record past its comment", emf, [&](QByteArray& b) { Put32(b, e("comment", 20), 16); }},
      {"EMF comment data past the record", emf, [&](QByteArray& b) { Put32(b, e("comment", 8), 20); }},
      {"EMF region rectangles past the region", emf, [&](QByteArray& b) { Put32(b, e("fillrgn", 40), 0x10000001); }},
      {"EMF region past the record", emf, [&](QByteArray& b) { Put32(b, e("fillrgn", 24), 52); }},
      {"EMF palette of the end past the record", emf, [&](QByteArray& b) { Put32(b, e("eof", 8), 4), Put32(b, e("eof", 12), 32); }},
      {"EMF without its end", emf, [&](QByteArray& b) { Put32(b, e("eof", 0), 9); }},
      {"WMF size past the bytes", wmf, [&](QByteArray& b) { Put32(b, w("header", 6), uint32_t(b.size())); }},
      {"WMF record size zero", wmf, [&](QByteArray& b) { Put32(b, w("polyline", 0), 0); }},
      {"WMF record larger than the largest", wmf, [&](QByteArray& b) { Put32(b, w("header", 12), 33); }},
      {"WMF points past the record", wmf, [&](QByteArray& b) { Put16(b, w("polyline", 6), 4); }},
      {"WMF bitmap rows past the record", wmf, [&](QByteArray& b) { Put32(b, w("stretchdib", 28 + 8), 100); }},
      {"WMF bitmap header size unknown", wmf, [&](QByteArray& b) { Put32(b, w("stretchdib", 28), 0); }},
      {"WMF bitmap header larger than the record", wmf, [&](QByteArray& b) { Put32(b, w("stretchdib", 28), 200); }},
      {"WMF bitmap colour table past the record", wmf, [&](QByteArray& b) { Put32(b, w("brush", 10 + 32), 0xFFFFFFFF); }},
      {"WMF bitmap of an unknown depth", wmf, [&](QByteArray& b) { Put16(b, w("brush", 10 + 14), 0xFFFF); }},
      {"WMF bitmap brush cut inside its header", wmf, [&](QByteArray& b) { Put32(b, w("brush", 0), 7); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray bytes = c.base.b;
    c.spoil(bytes);
    MetafileDrawing d(bytes);
    EXPECT_FALSE(d.usable());
    EXPECT_TRUE(Japanese(d.error())) << d.error().toStdString();
  }
  // Cut anywhere, the small files are refused.
  for (const Builder* good : {&emf, &wmf}) {
    for (qsizetype n = 0; n < good->b.size(); ++n) {
      SCOPED_TRACE(testing::Message() << "cut at " << n);
      MetafileDrawing d(good->b.left(n));
      EXPECT_FALSE(d.usable());
      EXPECT_FALSE(d.error().isEmpty());
    }
  }
}

TEST(MetafileDrawing, WmfBitmapBeyondTheHeapCapFailsThePicture) {
  // A bitmap of one pixel whose record asks the converter for 65535 x 65535 pixels: the header
  // and bits are whole, so only the capped heap stops the 4 GB request.
  Builder m;
  m.mark("header").u16(1).u16(9).u16(0x0300).u32(0).u16(1).u32(36).u16(0);
  m.mark("setdib").u32(36).u16(0x0d33).u16(0).u16(0xFFFF).u16(0xFFFF).u16(0).u16(0).u16(1).u16(1).u16(0).u16(0);
  m.u32(40).u32(1).u32(1).u16(1).u16(8).u32(0).u32(4).u32(0).u32(0).u32(1).u32(0);
  m.u32(0).u32(0);
  m.mark("end").u32(3).u16(0);
  Put32(m.b, 6, uint32_t(m.b.size() / 2));
  QString why;
  ASSERT_TRUE(CheckWmfBytes(m.b, &why)) << why.toStdString();
  MetafileDrawing d(m.b);
  EXPECT_FALSE(d.usable());
  EXPECT_TRUE(d.error().contains(QStringLiteral("大きすぎます"))) << d.error().toStdString();
}

// Little-endian words of a hand-made metafile.
void Put32(QByteArray& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}
void Put16(QByteArray& b, uint16_t v) {
  b.append(char(v & 0xFF));
  b.append(char(v >> 8));
}

// An EMF of 100 x 100 device units that draws a rectangle (10, 10)-(60, 60) and an ellipse in
// (40, 40)-(90, 90) without selecting a pen or a brush, built record by record.
QByteArray EmfWithoutBrush() {
  QByteArray body;
  const auto record = [&body](uint32_t type, std::initializer_list<uint32_t> words) {
    Put32(body, type);
    Put32(body, uint32_t(8 + 4 * words.size()));
    for (uint32_t w : words) Put32(body, w);
  };
  record(43, {10, 10, 60, 60});  // EMR_RECTANGLE
  record(42, {40, 40, 90, 90});  // EMR_ELLIPSE
  record(14, {0, 16, 20});       // EMR_EOF
  QByteArray header;
  Put32(header, 1);   // EMR_HEADER
  Put32(header, 88);  // its size
  for (uint32_t v : {0u, 0u, 99u, 99u}) Put32(header, v);        // bounds, device units
  for (uint32_t v : {0u, 0u, 2646u, 2646u}) Put32(header, v);    // frame, 0.01 mm
  Put32(header, 0x464D4520);                                     // " EMF"
  Put32(header, 0x10000);                                        // version
  Put32(header, uint32_t(88 + body.size()));                     // bytes
  Put32(header, 4);                                              // records
  Put16(header, 0), Put16(header, 0);                            // handles, reserved
  for (uint32_t v : {0u, 0u, 0u, 1024u, 768u, 270u, 203u}) Put32(header, v);  // ... device and mm
  return header + body;
}

// A picture that draws before selecting a brush or pen starts, as a device context does, with
// the white brush and the black pen: its figures are white inside a black outline, not black
// blocks that hide what lies under the picture.
TEST(MetafileDrawing, FiguresDrawnBeforeAnySelectionUseTheWhiteBrushAndBlackPen) {
  {
    MetafileDrawing d(EmfWithoutBrush());
    ASSERT_TRUE(d.usable()) << d.error().toStdString();
    const QImage image = d.Render(QRect(0, 0, 200, 200), QRect(0, 0, 200, 200));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(Darkest(image, QRect(36, 36, 8, 8)), 255);  // inside the rectangle, clear of the ellipse
    EXPECT_EQ(Darkest(image, QRect(126, 126, 8, 8)), 255);  // inside the ellipse
    EXPECT_LT(Darkest(image, QRect(16, 60, 8, 4)), 64);  // the rectangle's left edge
    // Where the ellipse covers the rectangle its white fill hides the rectangle's outline.
    EXPECT_EQ(Darkest(image, QRect(116, 106, 8, 8)), 255);
  }
}

// A placeable WMF of 100 x 100 units (96 to the inch) with the records `body` (whole records,
// after the header) and room for `objects` objects, built word by word.
QByteArray Wmf(const QByteArray& body, uint16_t objects) {
  QByteArray m;
  Put32(m, 0x9AC6CDD7);
  for (uint16_t v : {0, 0, 0, 100, 100, 96}) Put16(m, v);
  Put32(m, 0);
  uint16_t sum = 0;
  for (int i = 0; i < 20; i += 2) sum ^= uint16_t(uint8_t(m[i]) | uint8_t(m[i + 1]) << 8);
  Put16(m, sum);
  Put16(m, 1), Put16(m, 9), Put16(m, 0x0300);
  Put32(m, uint32_t(9 + body.size() / 2 + 3));  // the whole size in words, with the end record
  Put16(m, objects);
  Put32(m, 8);  // the largest record, in words
  Put16(m, 0);
  m += body;
  Put32(m, 3), Put16(m, 0);  // the end
  return m;
}

// One WMF record of function `fn` with its parameter words.
QByteArray WmfRecord(uint16_t fn, std::initializer_list<uint16_t> params) {
  QByteArray r;
  Put32(r, uint32_t(3 + params.size()));
  Put16(r, fn);
  for (uint16_t p : params) Put16(r, p);
  return r;
}
// A solid brush of colour 0x00BBGGRR.
QByteArray WmfSolidBrush(uint32_t colour) {
  return WmfRecord(0x02FC, {0, uint16_t(colour & 0xFFFF), uint16_t(colour >> 16), 0});
}
// RECTANGLE and ELLIPSE take their box as bottom, right, top, left.
QByteArray WmfBox(uint16_t fn, uint16_t left, uint16_t top, uint16_t right, uint16_t bottom) {
  return WmfRecord(fn, {bottom, right, top, left});
}
constexpr uint16_t kWmfRectangle = 0x041B, kWmfEllipse = 0x0418, kWmfSelect = 0x012D, kWmfDelete = 0x01F0;

// The same for a WMF: its figures drawn before any selection are white inside a black outline.
TEST(MetafileDrawing, WmfFiguresDrawnBeforeAnySelectionUseTheWhiteBrushAndBlackPen) {
  MetafileDrawing d(Wmf(WmfBox(kWmfRectangle, 10, 10, 60, 60) + WmfBox(kWmfEllipse, 40, 40, 90, 90), 0));
  ASSERT_TRUE(d.usable()) << d.error().toStdString();
  const QImage image = d.Render(QRect(0, 0, 200, 200), QRect(0, 0, 200, 200));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(Darkest(image, QRect(36, 36, 8, 8)), 255);
  EXPECT_EQ(Darkest(image, QRect(126, 126, 8, 8)), 255);
  EXPECT_LT(Darkest(image, QRect(16, 60, 8, 4)), 64);
  EXPECT_EQ(Darkest(image, QRect(116, 106, 8, 8)), 255);
}

// The picture's own objects keep their numbers: brushes it makes, selects by number, deletes and
// makes again in the freed slot fill its figures in their own colours, never the default brush.
TEST(MetafileDrawing, WmfObjectNumbersStillNameThePicturesOwnObjects) {
  const QByteArray body = WmfSolidBrush(0x0000FF) + WmfSolidBrush(0xFF0000) +  // red in 0, blue in 1
                          WmfRecord(kWmfSelect, {1}) + WmfBox(kWmfRectangle, 10, 10, 40, 40) +
                          WmfRecord(kWmfSelect, {0}) + WmfBox(kWmfRectangle, 60, 60, 90, 90) +
                          WmfRecord(kWmfDelete, {1}) + WmfSolidBrush(0x00FF00) +  // green in the freed 1
                          WmfRecord(kWmfSelect, {1}) + WmfBox(kWmfRectangle, 60, 10, 90, 40);
  MetafileDrawing d(Wmf(body, 2));
  ASSERT_TRUE(d.usable()) << d.error().toStdString();
  const QImage image = d.Render(QRect(0, 0, 200, 200), QRect(0, 0, 200, 200));
  ASSERT_FALSE(image.isNull());
  struct Spot {
    QPoint at;
    QColor colour;
  };
  for (const Spot& s : {Spot{{50, 50}, Qt::blue}, Spot{{150, 150}, Qt::red}, Spot{{150, 50}, Qt::green}}) {
    const QColor got = image.pixelColor(s.at);
    EXPECT_NEAR(got.red(), s.colour.red(), 8) << s.at.x() << "," << s.at.y();
    EXPECT_NEAR(got.green(), s.colour.green(), 8) << s.at.x() << "," << s.at.y();
    EXPECT_NEAR(got.blue(), s.colour.blue(), 8) << s.at.x() << "," << s.at.y();
  }
}

}  // namespace
}  // namespace kelvo
