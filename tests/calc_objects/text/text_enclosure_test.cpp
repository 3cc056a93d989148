// The frame figures around a text: every kind on the horizontal text of length 10 and height 3
// with spacings 0.5, the short capsule and the unknown kind.
#include "calc_objects/text/text_enclosure.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvo {
namespace {

// One expected part. u runs along the text and v across it; a Line uses both points, while the
// other kinds take (u1, v1) as centre with r and henpei, so their u2 and v2 are filler zeros that
// are not compared.
struct Want {
  EnclosurePart::Kind kind;
  double u1, v1, u2, v2, r, henpei;
};

void ExpectShape(uint8_t kind, double L, const std::vector<Want>& want) {
  const std::vector<EnclosurePart> got = TextEnclosureShape(kind, L, 3, 0.5, 0.5);
  // A wrong count leaves only this helper, before the loop could index past the end of got; later
  // calls in the test still run.
  ASSERT_EQ(got.size(), want.size()) << "kind " << int(kind);
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " part " << i);
    EXPECT_EQ(got[i].kind, want[i].kind);
    // The tolerance admits expected values typed with five decimals, such as 1.57846.
    EXPECT_NEAR(got[i].u1, want[i].u1, 1e-5);
    EXPECT_NEAR(got[i].v1, want[i].v1, 1e-5);
    if (want[i].kind == EnclosurePart::Line) {
      EXPECT_NEAR(got[i].u2, want[i].u2, 1e-5);
      EXPECT_NEAR(got[i].v2, want[i].v2, 1e-5);
    } else {
      EXPECT_NEAR(got[i].r, want[i].r, 1e-12);
      EXPECT_NEAR(got[i].henpei, want[i].henpei, 1e-12);
    }
  }
}

constexpr auto Line = EnclosurePart::Line;

TEST(TextEnclosure, EveryKindAroundATextOfLengthTenAndHeightThree) {
  ExpectShape(0, 10, {{Line, -0.5, -0.5, 10.5, -0.5, 0, 0}, {Line, -0.5, 3.5, 10.5, 3.5, 0, 0},
                      {Line, -0.5, -0.5, -0.5, 3.5, 0, 0}, {Line, 10.5, -0.5, 10.5, 3.5, 0, 0}});
  ExpectShape(1, 10, {{EnclosurePart::Circle, 5, 1.5, 0, 0, 5.5, 1}});
  // Half the length plus spacing gives r = 5.5, half the height plus spacing gives 2, and henpei
  // is their ratio.
  ExpectShape(2, 10, {{EnclosurePart::Ellipse, 5, 1.5, 0, 0, 5.5, 2 / 5.5}});
  ExpectShape(3, 10, {{Line, 0.7, 3.5, 9.3, 3.5, 0, 0}, {Line, 9.3, -0.5, 0.7, -0.5, 0, 0},
                      {EnclosurePart::StartHalf, 0.7, 1.5, 0, 0, 2, 1}, {EnclosurePart::EndHalf, 9.3, 1.5, 0, 0, 2, 1}});
  ExpectShape(4, 10, {{Line, -0.5, -0.5, 10.5, -0.5, 0, 0}, {Line, -0.5, -0.1, 10.5, -0.1, 0, 0}});
  ExpectShape(5, 10, {{Line, -0.5, 1.95, 10.5, 1.95, 0, 0}, {Line, -0.5, 1.05, 10.5, 1.05, 0, 0}});
  // The triangle is equilateral with side 2.4 and its tip at -0.5, so the upright side lies 2.4 *
  // 0.866 = 2.07846 further on. Kind 7 mirrors it about u = 5.
  ExpectShape(6, 10, {{Line, 1.57846, 0.3, 1.57846, 2.7, 0, 0}, {Line, -0.5, 1.5, 1.57846, 0.3, 0, 0},
                      {Line, -0.5, 1.5, 1.57846, 2.7, 0, 0}});
  ExpectShape(7, 10, {{Line, 8.42154, 0.3, 8.42154, 2.7, 0, 0}, {Line, 10.5, 1.5, 8.42154, 0.3, 0, 0},
                      {Line, 10.5, 1.5, 8.42154, 2.7, 0, 0}});
}

// At length 1.5 the sides would run from 0.7 to 0.8; the single circle keeps the centre 0.7, not
// the middle 0.75.
TEST(TextEnclosure, AShortCapsuleIsOneCircleAndAnUnknownKindIsNothing) {
  // One half-width character: the straight sides would be 0.1 long, not more than 0.1 R.
  ExpectShape(3, 1.5, {{EnclosurePart::Circle, 0.7, 1.5, 0, 0, 2, 1}});
  ExpectShape(8, 10, {});
  ExpectShape(255, 10, {});
}

}  // namespace
}  // namespace kelvo
