// Second reading of the fitting builder's stretching: random plan and section fittings (jamb
// lines with and without frame placeholders, spans, reference lines, fixed values) built at random
// sizes and scales, against a model written from the file's description alone.
#include "calc_objects/figures/fitting_definition.h"
#include "calc_objects/seeded_random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kelvo {
namespace {

struct ModelLine {
  int p1, p2;
  double x1, y1, x2, y2;
};

struct ModelFitting {
  int n = 2;                  // positions
  bool reference = false;     // "S depth frame" after the division line
  int refDepth = 70, refFrame = 35;
  bool fixed = false;         // the closing separator fixes depth and frame
  double fixedDepth = 0, fixedFrame = 0;
  std::vector<ModelLine> lines;
};

// Where the model puts one x value: the frame placeholders stand for the frame width on the
// jambs, the jamb values follow the frame ratio under a reference line, spans stay as the file gives them.
double ModelX(const ModelFitting& m, const ModelLine& l, double x, bool plan, double frame) {
  const bool left = l.p1 == 1 && l.p2 == 1;
  const bool right = !left && l.p1 == m.n && l.p2 == m.n;
  const bool reference = m.reference && !m.fixed;
  const double frameWidth = m.fixed ? m.fixedFrame : 35;
  if (left || right) {
    if (reference) return x * frame / m.refFrame;
    if (left && x >= -25 && x < -20) return -frameWidth;
    if (right && plan && x > 20 && x <= 25) return frameWidth;
  }
  return x;
}

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

TEST(FittingStretchSecondReading, RandomFittingsAtRandomSizes) {
  test::SeededRandom r(20261215);
  for (int round = 0; round < 300; ++round) {
    ModelFitting m;
    m.n = r.Int(2, 6);
    m.reference = r.Chance(0.3);
    m.refDepth = r.Int(20, 200);
    m.refFrame = r.Int(10, 80);
    m.fixed = r.Chance(0.3);
    m.fixedDepth = r.Int(30, 200);
    m.fixedFrame = r.Int(10, 80);
    const bool plan = r.Chance(0.5);
    const int count = r.Int(1, 8);
    std::string file = "# random\n1\n990\n" + std::to_string(m.n) + " name\n";
    if (m.reference) file += "S " + std::to_string(m.refDepth) + " " + std::to_string(m.refFrame) + "\n";
    for (int i = 0; i < count; ++i) {
      ModelLine l;
      const int kind = r.Int(0, 2);
      l.p1 = kind == 0 ? 1 : kind == 1 ? m.n : r.Int(1, m.n);
      l.p2 = kind == 0 ? 1 : kind == 1 ? m.n : r.Int(1, m.n);
      auto x = [&] {
        // Often inside a placeholder range, sometimes on its edges.
        const int pick = r.Int(0, 4);
        if (pick == 0) return -21.0;
        if (pick == 1) return r.Chance(0.5) ? -25.0 : -20.0;
        if (pick == 2) return r.Chance(0.5) ? 25.0 : 21.5;
        return std::round(r.Uni(-300, 300) * 100) / 100;
      };
      l.x1 = x(), l.x2 = x();
      l.y1 = std::round(r.Uni(-100, 200) * 100) / 100;
      l.y2 = std::round(r.Uni(-100, 200) * 100) / 100;
      m.lines.push_back(l);
      file += std::to_string(l.p1) + " " + std::to_string(l.p2) + " " + Num(l.x1) + " " + Num(l.y1) + " " +
              Num(l.x2) + " " + Num(l.y2) + " 1 1\n";
    }
    file += m.fixed ? "991 " + Num(m.fixedDepth) + " " + Num(m.fixedFrame) + "\n" : "991\n";

    RFirstData5Rec f;
    f.Taichi_ban = 1;
    f.Tate_Type = plan ? 0 : 1;
    f.TaHeHaba = std::round(r.Uni(300, 3000));
    f.TaMikomi = std::round(r.Uni(30, 300));
    f.TaWakuHaba = std::round(r.Uni(10, 100));
    const double scale = r.Chance(0.5) ? 1 : r.Int(2, 200);
    const double width = f.TaHeHaba;
    const double depth = m.fixed ? m.fixedDepth : f.TaMikomi;
    const double frame = m.fixed ? m.fixedFrame : f.TaWakuHaba;
    const double yRatio = m.fixed ? 1 : depth / (m.reference ? m.refDepth : 70);

    TTateguHeiDanobj b(scale, f);
    b.HeimenKeisan(QString::fromStdString(file).split(u'\n'));
    SCOPED_TRACE(file);
    ASSERT_EQ(b.TTateguData.size(), m.lines.size());
    for (size_t i = 0; i < m.lines.size(); ++i) {
      const ModelLine& l = m.lines[i];
      const double step = width / (m.n - 1);
      const double ex1 = ((l.p1 - 1) * step + ModelX(m, l, l.x1, plan, frame)) / scale;
      const double ex2 = ((l.p2 - 1) * step + ModelX(m, l, l.x2, plan, frame)) / scale;
      const Rdata& d = b.TTateguData[i];
      const double tol = 1e-9 * (1 + width);
      EXPECT_NEAR(d.x1, ex1, tol) << "line " << i;
      EXPECT_NEAR(d.x2, ex2, tol) << "line " << i;
      EXPECT_NEAR(d.y1, l.y1 * yRatio / scale, tol) << "line " << i;
      EXPECT_NEAR(d.y2, l.y2 * yRatio / scale, tol) << "line " << i;
    }
    if (m.fixed) {
      EXPECT_EQ(f.TaMikomi, m.fixedDepth);
      EXPECT_EQ(f.TaWakuHaba, m.fixedFrame);
    }
  }
}

}  // namespace
}  // namespace kelvo
