// The Japanese Windows faces resolve to the installed Japanese fonts.
#include "platform/gui/fonts.h"

#include <QFontInfo>
#include <QRawFont>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(Fonts, WindowsFacesResolveToJapaneseFonts) {
  struct Case {
    const char* face;
    const char* family;
  };
  const Case cases[] = {
      {"ＭＳ ゴシック", "IPAGothic"}, {"MS Gothic", "IPAGothic"},   {"ＭＳ Ｐゴシック", "IPAPGothic"},
      {"MS PGothic", "IPAPGothic"}, {"ＭＳ 明朝", "IPAMincho"},    {"MS Mincho", "IPAMincho"},
      {"ＭＳ Ｐ明朝", "IPAPMincho"}, {"MS PMincho", "IPAPMincho"}, {"@ＭＳ 明朝", "IPAMincho"},
  };
  InstallFontSubstitutes();  // a second call changes nothing
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    QFont font(QString::fromUtf8(c.face));
    font.setPixelSize(20);
    EXPECT_EQ(QFontInfo(font).family(), c.family);
    // The font holds the glyphs of Japanese text, so nothing falls back to another font.
    const QRawFont raw = QRawFont::fromFont(font);
    EXPECT_TRUE(raw.supportsCharacter(U'図'));
    EXPECT_TRUE(raw.supportsCharacter(U'ア'));
  }
}

}  // namespace
}  // namespace kelvo
