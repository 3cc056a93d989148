// The printer text renderer: the override after "##" by the characters it prints, the device
// sizes and faces, the turned page, the band and the shadow, and the colour rules.
#include "print_fixture.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Ten printer pixels per millimetre over a 40 x 20 mm frame; style 0 is 2 mm square, style 1
// 3 mm wide and 4 mm high, with screen, print and background colours of their own.
struct TextWorld : test::PrintWorld {
  TextWorld() : PrintWorld(400, 200) {
    map.PrintSet(254, 254, 40, 20, 1, 200);
    map.PRight_x = 40, map.PRight_y = 20;
    for (int i = 0; i < 2; ++i) {
      Rmoziretu2& s = drawing.FMyMoziRetu[size_t(i)];
      s.Haba = i == 0 ? 20 : 30, s.takasa = i == 0 ? 20 : 40;
      s.col = 0x000011u + uint32_t(i), s.Pcol = 0x002200u + uint32_t(i), s.PBcol = 0x330000u + uint32_t(i);
      s.fontname.assign("IPAGothic");
      s.Pfontname.assign("IPAMincho");
    }
  }
  bool Print(const QString& s, PrintTextArgs a = {}) {
    a.text = AddString(s);
    if (a.sX == 0) a.X = 5, a.Y = 5, a.sX = 30, a.sY = 5;
    PrintPage page = Page();
    return MoziPrint(page, a);
  }
  std::vector<GdiCall> Texts() const { return Calls("TextOut"); }
};

TEST(TextPrint, OverridesByTheCharactersPrinted) {
  struct Case {
    const char* s;
    int chars;
    int height, width;  // of the font, printer pixels
  };
  const Case cases[] = {
      {"AB##30/40/0/0/0/0", 2, -40, 15},
      {"AB##0/0/0/0/0/0", 15, -20, 10},  // six zero fields: the whole string in the style's sizes
      {"A##30", 5, -20, 10},             // too short for an override
      {"ABCD##30", 4, -20, 15},          // eight characters: the width is overridden
      {"ABCDEFG", 7, -20, 10},
      {"A##30/30/5", 2, -30, 15},        // one visible character gets a blank after it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s);
    TextWorld w;
    ASSERT_TRUE(w.Print(QString::fromUtf8(c.s)));
    const auto t = w.Texts();
    ASSERT_EQ(int(t.size()), c.chars);
    EXPECT_EQ(t[0].font.height, c.height);
    EXPECT_EQ(t[0].font.width, c.width);
    EXPECT_EQ(t[0].text, QStringLiteral("A"));
  }
}

TEST(TextPrint, BesideTheFrameOrWithoutStyleOrString) {
  TextWorld w;
  PrintTextArgs a;
  a.X = 45, a.Y = 5, a.sX = 60, a.sY = 5;  // wholly right of the frame
  EXPECT_FALSE(w.Print("ABC", a));
  a = {};
  a.M_NO = 70;  // files can carry any style number
  EXPECT_FALSE(w.Print("ABC", a));
  PrintPage page = w.Page();
  PrintTextArgs b;
  b.X = 5, b.Y = 5, b.sX = 30, b.sY = 5, b.text = 99;
  EXPECT_FALSE(MoziPrint(page, b));
  b.text = -1;
  EXPECT_FALSE(MoziPrint(page, b));
  EXPECT_TRUE(w.log.empty());
}

TEST(TextPrint, LargerFontSamePlaces) {
  TextWorld plain, large;
  large.map.FpriMoziOkime = true;
  ASSERT_TRUE(plain.Print("ABC"));
  ASSERT_TRUE(large.Print("ABC"));
  const auto p = plain.Texts(), l = large.Texts();
  ASSERT_EQ(p.size(), 3u);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(p[0].font.height, -20);
  EXPECT_EQ(l[0].font.height, -22);  // 1.1 times
  EXPECT_EQ(l[0].font.width, 11);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(p[i].args, l[i].args);
}

TEST(TextPrint, VerticalFaceAndTurnedPage) {
  {
    TextWorld w;
    PrintTextArgs a;
    a.M_NO = 1, a.yokotate = 32;
    ASSERT_TRUE(w.Print(QStringLiteral("縦書き"), a));
    const GdiCall t = w.Texts().at(0);
    EXPECT_EQ(t.font.face, QStringLiteral("@IPAMincho"));
    EXPECT_EQ(t.font.height, -30);  // the height comes from the width of 3 mm
    EXPECT_EQ(t.font.width, 20);    // the half width from the height of 4 mm
  }
  TextWorld w;
  w.map.FPrintKaiten = true;
  ASSERT_TRUE(w.Print("AB"));
  EXPECT_EQ(w.Texts().at(0).font.escapement, -2700);
}

TEST(TextPrint, ShadowTwiceOrTheBand) {
  TextWorld shadow;
  shadow.map.FStrWakuView = true;
  PrintTextArgs a;
  a.kage_on = true, a.Bcol = 0x00AA00, a.col = 0x0000BB;
  shadow.drawing.pens.FPrintMoziiro = 1;
  ASSERT_TRUE(shadow.Print("AB", a));
  const auto t = shadow.Texts();
  ASSERT_EQ(t.size(), 4u);
  // W is 10, so the shadow lies 10 div 8 = 1 pixel right and down, in the background colour.
  EXPECT_EQ(t[0].args[0], t[1].args[0] + 1);
  EXPECT_EQ(t[0].args[1], t[1].args[1] + 1);
  EXPECT_EQ(t[0].font.color, 0x00AA00u);
  EXPECT_EQ(t[1].font.color, 0x0000BBu);
  EXPECT_TRUE(shadow.Calls("Polygon").empty());

  TextWorld band;
  band.map.FStrWakuView = true;
  a.kage_on = false;
  band.drawing.pens.FPrintMoziiro = 1;
  ASSERT_TRUE(band.Print("AB", a));
  EXPECT_EQ(band.Texts().size(), 2u);
  ASSERT_EQ(band.Calls("Polygon").size(), 1u);
  EXPECT_EQ(band.Calls("Polygon")[0].brush.color, 0x00AA00u);
  // The band covers the text's height above its base line: row 150 (y 5) up to row 130.
  EXPECT_EQ(band.At(100, 140), 0x00AA00u);
}

TEST(TextPrint, ColourRules) {
  struct Case {
    uint8_t rule;
    int style;
    uint32_t colour;
    const char* face;
  };
  // The pass hands texts the style's print colour (rule 1) or its screen colour; rule 3 prints
  // style FPrintMozino (1 here) in its print colour and every other one black.
  const Case cases[] = {
      {0, 0, 0, "IPAMincho"},        {1, 0, 0x0000C0u, "IPAMincho"}, {2, 0, 0x0000C0u, "IPAGothic"},
      {3, 0, 0, "IPAMincho"},        {3, 1, 0x002201u, "IPAMincho"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.rule) << " " << c.style);
    TextWorld w;
    w.drawing.pens.FPrintMoziiro = c.rule;
    w.map.FPrintMozino = 1;
    PrintTextArgs a;
    a.M_NO = c.style, a.col = 0x0000C0u;
    ASSERT_TRUE(w.Print("AB", a));
    EXPECT_EQ(w.Texts().at(0).font.color, c.colour);
    EXPECT_EQ(w.Texts().at(0).font.face, QString::fromUtf8(c.face));
  }
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

TEST(TextPrint, SmallCharactersAndFreeFonts) {
  {
    TextWorld w;
    ASSERT_TRUE(w.Print(QStringLiteral("AB^u2")));
    const auto t = w.Texts();
    ASSERT_EQ(t.size(), 3u);
    w.dc.font = t[0].font;
    const int Hf = w.dc.TextHeight(QStringLiteral("A"));
    EXPECT_EQ(t[2].font.height, int(Hf * 0.55));  // a cell height, from the device's full font
    EXPECT_EQ(t[1].font.height, -20);
  }
  {
    // A turned text makes its small font anew from H: -(20 * 0.55) and 10 * 0.55 rounded.
    TextWorld w;
    PrintTextArgs a;
    a.kakudo = 30;
    ASSERT_TRUE(w.Print(QStringLiteral("AB^u2"), a));
    const auto t = w.Texts();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[2].font.height, -11);
    EXPECT_EQ(t[2].font.width, 6);
    EXPECT_EQ(t[2].font.escapement, 300);
  }
  // Font numbers 1..5 of an override choose a free font; a larger one keeps the style's face.
  TextWorld w;
  w.drawing.kobetuFont.fontname[1].assign("IPAPGothic");
  ASSERT_TRUE(w.Print(QStringLiteral("ABCD##0/0/0/0/0/2")));
  EXPECT_EQ(w.Texts().at(0).font.face, QStringLiteral("IPAPGothic"));
  w.log.clear();
  ASSERT_TRUE(w.Print(QStringLiteral("ABCD##0/0/0/0/0/9")));
  EXPECT_EQ(w.Texts().at(0).font.face, QStringLiteral("IPAMincho"));
  // Colour rule 3 with a chosen style beyond the table prints black and reads nothing.
  w.log.clear();
  w.drawing.pens.FPrintMoziiro = 3;
  w.map.FPrintMozino = 200;
  ASSERT_TRUE(w.Print(QStringLiteral("AB")));
  EXPECT_EQ(w.Texts().at(0).font.color, 0u);
}

}  // namespace
}  // namespace kelvo
