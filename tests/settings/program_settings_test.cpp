// The settings object: a scope replaces it and gives it back; packed records keep their bytes.
#include "settings/program_settings.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(ProgramSettings, ScopesNestAndRestore) {
  settings().dxf.out3 = 0;
  {
    ScopedSettings outer;
    settings().dxf.out3 = 1;
    {
      ScopedSettings inner(outer.get());
      EXPECT_EQ(settings().dxf.out3, 1);
      settings().dxf.out3 = 2;
    }
    EXPECT_EQ(settings().dxf.out3, 1);
  }
  EXPECT_EQ(settings().dxf.out3, 0);
}

TEST(ProgramSettings, PackedFieldsAreLittleEndianAndBounded) {
  DimensionSettingsRec d;
  d.set<float>(3, 0.5f);
  EXPECT_EQ(d.bytes[3], 0x00);
  EXPECT_EQ(d.bytes[6], 0x3F);
  EXPECT_EQ(d.get<float>(3), 0.5f);
  d.set<double>(130, 1.0);  // would run past the 135 bytes: ignored
  EXPECT_EQ(d.get<double>(130), 0.0);
}

}  // namespace
}  // namespace kelvo
