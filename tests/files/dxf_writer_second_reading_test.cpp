// A second reading of the DXF writer, which writes its numbers and codes straight into the file's
// buffer: its bytes are compared with the writer of before (kept as the model) on random drawings
// of every element kind, scale, paper and export option, and its "%g" with the routine of before.
#include "dxf_fixture.h"
#include "dxf_writer_model.h"
#include "files/dxf_writer.h"
#include "platform/format.h"
#include "settings/program_settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace kelvo {
namespace {

// Doubles where the "%g" rounding is delicate: ties at the 15th digit, carries through nines, both
// sides of each change of form, the ends of the range, zeros and non-numbers.
std::vector<double> DelicateValues() {
  std::vector<double> v = {0.0, -0.0, 1, -1, 0.5, 2.5, 1e15, 1e15 - 1, 999999999999999.5, 99999999999999.95,
                           0.0001, 0.00009999999999999999, 0.000099999999999999995, 1e-5, 123456789012345.6,
                           0.1 + 0.2, 1.0 / 3, 2.0 / 3, 9.9999999999999995, 0.30000000000000004, 1e300, -1e-300,
                           5e-324, std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(), 1.0000000000000005, 1.0000000000000015,
                           12345.678901234550, 0.12345678901234550};
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> unit(-1, 1);
  std::uniform_int_distribution<int> exponent(-30, 30);
  for (int i = 0; i < 4000; ++i) v.push_back(unit(rng) * std::pow(10.0, exponent(rng)));
  for (int i = 0; i < 2000; ++i) {
    // Decimal ties: k.5 at the 16th significant digit, as typed coordinates give them.
    const double base = std::round(unit(rng) * 1e6) / 1e3;
    v.push_back(base + 5e-16 * std::fabs(base));
    uint64_t bits = rng();
    double any;
    std::memcpy(&any, &bits, sizeof any);
    v.push_back(any);
  }
  // Near halves at the 15th digit over every decade from 1e-10 to 1e16, a few ulps either side;
  // exact halves at other digits (dyadic values); powers of ten and their neighbours.
  for (int i = 0; i < 2700; ++i) {
    const int e = -10 + i % 27;
    const double m = 1e14 + static_cast<double>(rng() % 900000000000000ULL);
    double t = (m + 0.5) * std::pow(10.0, e - 14);
    for (int k = 0; k < 3; ++k) t = std::nextafter(t, 0.0);
    for (int k = 0; k < 7; ++k, t = std::nextafter(t, HUGE_VAL)) v.push_back(k % 2 ? -t : t);
    v.push_back(static_cast<double>(rng() % 100000000000ULL) / static_cast<double>(1 << (i % 12)));
    v.push_back(static_cast<double>(rng() % 1000000000000000ULL) + 0.5);
  }
  for (int e = -25; e <= 25; ++e) {
    const double p = std::pow(10.0, e);
    v.insert(v.end(), {std::nextafter(p, 0.0), p, std::nextafter(p, HUGE_VAL)});
  }
  return v;
}

TEST(FormatGTo, WritesWhatTheStringRoutineOfBeforeWrote) {
  for (const double v : DelicateValues()) {
    for (const int sig : {15, 1, 2, 6, 14, 16, 17, 30}) {
      char out[kFormatGRoom];
      const QString written = QString::fromLatin1(out, FormatGTo(out, v, sig) - out);
      ASSERT_EQ(written, test::old_dxf::OldFormatG(v, sig)) << std::hexfloat << v << " at " << sig;
      ASSERT_EQ(FormatG(v, sig), written);
    }
  }
}

// A random drawing of lines, circles, arcs, ellipses, points and texts (Japanese, vertical, with
// size suffixes and control characters) on random groups and layers, some hidden.
void FillRandom(Drawing& d, uint32_t seed) {
  std::mt19937 rng(seed);
  const std::vector<double> values = DelicateValues();
  std::uniform_real_distribution<double> pos(-500, 5000), unit(0, 1);
  auto value = [&] { return rng() % 5 == 0 ? values[rng() % values.size()] : pos(rng); };
  for (int s = 0; s < kTextStyles; ++s) d.FMyMoziRetu[s] = test::Style(1 + rng() % 90, 1 + rng() % 90, rng() % 7);
  const QString texts[] = {QStringLiteral("壁"), QStringLiteral("Room 12"), QStringLiteral("行\r\n改\t行"),
                           QStringLiteral("寸法##3.5,2.5"), QStringLiteral("ｶﾅ 半角")};
  for (int i = 0; i < 600; ++i) {
    const uint8_t col = static_cast<uint8_t>(rng() % 12), typ = static_cast<uint8_t>(rng() % 11);
    const uint8_t g = static_cast<uint8_t>(rng() % 17), l = static_cast<uint8_t>(rng() % 16);
    Rdata e;
    switch (rng() % 6) {
      case 0: case 1:
        e = test::Line(value(), value(), value(), value(), col, typ, g, l);
        break;
      case 2: {
        const double flat = rng() % 3 == 0 ? 0.3 + unit(rng) : rng() % 2 ? 1 : 1.0005;
        const double start = rng() % 3 == 0 ? 0 : 360 * unit(rng), end = rng() % 3 == 0 ? start : 360 * unit(rng);
        e = test::Arc(value(), value(), rng() % 9 == 0 ? value() : 1 + 300 * unit(rng), start, end, flat,
                      rng() % 2 ? 0 : 360 * unit(rng), col, typ);
        e.glp = g, e.lay = l;
        break;
      }
      case 3:
        e = test::Point(value(), value(), col, g, l);
        break;
      default:
        e = test::Text(d, texts[rng() % std::size(texts)], static_cast<uint8_t>(rng() % kTextStyles), value(),
                       value(), rng() % 2 ? 0 : 360 * unit(rng), rng() % 4 == 0, g, l);
        break;
    }
    d.store.Fdata.push_back(e);
  }
  for (auto& state : d.store.FRead_Check) state = static_cast<uint8_t>(rng() % 3);
}

TEST(DxfWriterSecondReading, TheBytesOfTheWriterOfBefore) {
  struct Case {
    uint8_t paper;
    double scale;
    DxfSettingsRec options;
  };
  const Case cases[] = {
      {3, 1, {0, 0, 0, 0}},   {2, 50, {1, 1, 1, 0}},      {0, 1.0 / 3, {1, 0, 0, 0}},
      {4, 1e-7, {0, 1, 1, 0}}, {14, 1e20, {1, 1, 0, 0}},
  };
  for (uint32_t seed = 1; seed <= 2; ++seed) {
    for (const Case& c : cases) {
      Drawing d;
      test::Prepare(d, c.paper, c.scale);
      d.FWriteGrupe_No = static_cast<uint8_t>(seed * 5);
      d.FGrupe_Scale[d.FWriteGrupe_No] = c.scale * seed;
      FillRandom(d, seed);
      const QByteArray now = DxfFileBytes(d, c.options), before = test::old_dxf::Bytes(d, c.options);
      ASSERT_EQ(now.size(), before.size()) << "seed " << seed << " paper " << int(c.paper);
      ASSERT_TRUE(now == before) << "seed " << seed << " paper " << int(c.paper);
    }
  }
}

// A save streams the file out in pieces: the file holds the bytes of the writer of before, over
// many pieces, and replaces the file that was there.
TEST(DxfWriterSecondReading, TheSavedFileHoldsTheBytesOfTheWriterOfBefore) {
  Drawing d;
  test::Prepare(d, 2, 50);
  for (uint32_t seed = 1; seed <= 24; ++seed) FillRandom(d, seed);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("saved.dxf"));
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
  }
  const DrawingFileResult r = WriteDxfDrawing(path, d);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray saved = f.readAll(), before = test::old_dxf::Bytes(d, settings().dxf);
  ASSERT_GT(saved.size(), 2 << 20);  // several pieces
  ASSERT_EQ(saved.size(), before.size());
  EXPECT_TRUE(saved == before);
}

}  // namespace
}  // namespace kelvo
