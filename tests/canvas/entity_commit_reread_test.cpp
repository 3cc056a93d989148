// The circle commit's angles and sizes checked against a second reading of its rules on seeded
// random values: each angle wrapped by one turn at most, radius and flattening made absolute.
#include "canvas/canvas_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace kelvo {
namespace {

double WrapOnce(double a) { return a >= 360 ? a - 360 : a < 0 ? a + 360 : a; }

TEST(CircleCommitReread, CircleAnglesWrapOnceAndSizesTurnAbsolute) {
  test::CanvasFixture b;
  Tdrawinp& store = b.box->MyDraw1();
  std::mt19937_64 rng(20261213);
  const double special[] = {360, 0, -0.0, 720, -360, 725, -400, 359.99999999999994, -1e-300};
  for (int round = 0; round < 2000; ++round) {
    auto angle = [&] {
      return rng() % 3 ? std::uniform_real_distribution<double>(-800, 800)(rng) : special[rng() % 9];
    };
    const double r = std::uniform_real_distribution<double>(-50, 50)(rng);
    const double hen = std::uniform_real_distribution<double>(-3, 3)(rng);
    const double s = angle(), e = angle(), k = angle();
    b.box->AddCircleEntity(store, round % 2 == 0, 1.5, -2.5, r, hen, s, e, k);
    const Rdata& d = store.Fdata.back();
    SCOPED_TRACE(testing::Message() << "r " << r << " henpei " << hen << " angles " << s << " " << e << " " << k);
    EXPECT_EQ(d.ztyp, Dren);
    EXPECT_EQ(d.ex1, 1.5);
    EXPECT_EQ(d.ey1, -2.5);
    EXPECT_EQ(d.r, std::fabs(r));
    EXPECT_EQ(d.henpei, std::fabs(hen));
    EXPECT_EQ(d.kaisikaku, WrapOnce(s));
    EXPECT_EQ(d.syurokaku, WrapOnce(e));
    EXPECT_EQ(d.katamuki, WrapOnce(k));
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace kelvo
