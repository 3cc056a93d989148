// The canvas component: creation values, tables, a new drawing and the small shared routines.
#include "canvas/cad_box.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

// Checks a bare canvas, built without ports, through its public fields and small routines. It
// covers the values a canvas starts with, the tables it loads, what clearing the drawing resets,
// and the length, offset and colour conversions. Each test builds its own box, so a changed
// setting never leaks into another test.
TEST(CanvasComponent, CreationValues) {
  TcadBox box;
  EXPECT_EQ(box.FButonType, dtDraf);
  EXPECT_EQ(box.FlgButonType, dtNo);
  EXPECT_EQ(box.HitButonType, dtNo);
  EXPECT_EQ(box.FPapa_No(), 0);
  EXPECT_EQ(box.FMozi_No, 1);
  EXPECT_EQ(box.Fmessage_name, QStringLiteral("FNO"));
  EXPECT_FALSE(box.Fpmsg_on);
  // The size is already 640 x 480 here, but the scale stays 0 until the view is fitted.
  EXPECT_EQ(box.Fbairitu, 0);
  EXPECT_EQ(box.Width(), 640);
  EXPECT_EQ(box.Height(), 480);
  EXPECT_EQ(box.FPentyp, 1);
  EXPECT_EQ(box.FPencol, 1);
  EXPECT_TRUE(box.pm_switch);
  EXPECT_EQ(box.S_button, none);
  EXPECT_EQ(box.SunPo.P_kiten, 4);
  EXPECT_EQ(box.SunPo.BoxKiten_ichi, 4);
  EXPECT_EQ(box.SunPo.UrakesiSenTyp, 1);
  EXPECT_TRUE(box.SunPo.UrakesiRyoutan);
  EXPECT_EQ(box.SunPo.tentoen_r, 0.2);
  EXPECT_EQ(box.Ringold, (Tpointdbl{-50000, -50000}));
  EXPECT_EQ(box.FPrintbairitu, 1.0);
  EXPECT_TRUE(box.drawSettings.FDi2D_han);
  EXPECT_EQ(box.tate_s[0], QStringLiteral("＝"));
  EXPECT_EQ(box.tate_s[7], QStringLiteral("。"));
  // Pixels per millimetre at 96 pixels per inch, about 3.78.
  EXPECT_DOUBLE_EQ(box.mm, 96 / 25.4);
  for (uint8_t s : box.MyDraw1().FRead_Check) EXPECT_EQ(s, 2);
}

TEST(CanvasComponent, PrintFieldsAreACopy) {
  TcadBox box;
  box.Pleft_x = 10, box.Pleft_y = 20, box.PRight_x = 210, box.PRight_y = 120;
  box.SunPo.pri_kakudo = 30;
  box.FPrintbairitu = 0.5, box.Pmm_x = 23.6, box.Pmm_y = 23.7, box.Print_HeightPixel = 4000;
  box.Fprint_htyp = 2, box.Fpaki_x = 5, box.Fpaki_y = 7, box.FPrintKaiten = true;
  box.FPrintSenno = 3, box.FPrintMozino = 4, box.FStrWakuView = true, box.drawSettings.FBitDrawtyp = 1;
  // Gathers values from the canvas itself, SunPo and drawSettings into one struct returned by
  // value.
  PrintMapping m = box.PrintFields();
  EXPECT_EQ(m.Pleft_x, 10);
  EXPECT_EQ(m.PRight_y, 120);
  EXPECT_EQ(m.pri_kakudo, 30);
  EXPECT_EQ(m.FPrintbairitu, 0.5);
  EXPECT_EQ(m.Pmm_y, 23.7);
  EXPECT_EQ(m.Print_HeightPixel, 4000);
  EXPECT_EQ(m.Fpaki_y, 7);
  EXPECT_TRUE(m.FPrintKaiten && m.FStrWakuView && m.FBitDrawtyp);
  EXPECT_EQ(m.FPrintSenno, 3);
  EXPECT_EQ(m.FPrintMozino, 4);
  m.Pleft_x = 99;  // a pass moving its copy leaves the canvas's frame
  EXPECT_EQ(box.Pleft_x, 10);
}

TEST(CanvasComponent, Tables) {
  TcadBox box;
  const auto& pen = box.Pen_color();
  EXPECT_EQ(pen[0], 0x000000u);
  // Colours keep red in the lowest byte and blue in the highest, so 0xFFFF00 is blue plus green.
  EXPECT_EQ(pen[10], 0xFFFF00u);  // cyan
  EXPECT_EQ(pen[2], 0xFFFFFFu);
  EXPECT_EQ(pen[6], 0xFF0000u);   // blue
  EXPECT_EQ(pen[251], 0xFFFFFFu);
  // From pen 1 to pen 250 the colours repeat every ten; pens 0 and 251 lie outside the cycle and
  // are checked on their own.
  for (int n = 1; n <= 240; ++n) EXPECT_EQ(pen[n], pen[n + 10]) << n;
  EXPECT_EQ(box.Pen_width()[100], 1);
  EXPECT_FLOAT_EQ(box.Pen_Tenkei()[3], 0.2f);

  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(box.Fpapa[5 + k].w, box.Fpapa[12 + k].w);
    EXPECT_EQ(box.Fpapa[5 + k].h, box.Fpapa[12 + k].h);
  }
  EXPECT_EQ(box.Fpapa[3].w, 420);
  EXPECT_EQ(box.Fpapa[3].h, 297);

  const TRScale& g = box.FGrupe_Scale();
  EXPECT_EQ(g[0], 100);
  EXPECT_EQ(g[2], 30);
  EXPECT_EQ(g[4], 30);
  EXPECT_EQ(g[5], 100);
  EXPECT_EQ(g[14], 100);
  EXPECT_EQ(g[15], 1);

  const auto& st = box.FMyMoziRetu();
  EXPECT_EQ(st[0].col, 0x808080u);
  EXPECT_EQ(st[0].Haba, 20);
  EXPECT_EQ(st[0].takasa, 20);
  EXPECT_EQ(st[0].Pitch, 1);
  EXPECT_EQ(st[10].Haba, 60);
  // Whole entries are compared, so the checks on entry 11 below hold for 12 to 60 too.
  for (int i = 12; i <= 60; ++i) EXPECT_EQ(st[i], st[11]) << i;
  EXPECT_EQ(st[11].col, 0xFF0000u);
  EXPECT_EQ(st[11].Pitch, 5);
  EXPECT_EQ(st[5].Futosa, 400);
  EXPECT_EQ(st[5].PBcol, 0xFFFFFFu);

  // Line type 5 in the second set of ten.
  EXPECT_EQ(box.Senpitch()[10 + 4], (SenpitchEntry{16, 2, 0, 3}));
  // Line type 8 in the fourth set of ten.
  EXPECT_EQ(box.prSenpitch()[30 + 7], (PrSenpitchEntry{16, 0.8, 0.8, 0.8}));
  EXPECT_EQ(box.Betanuri()[7].leiya_e2, 0x808080u);
}

TEST(CanvasComponent, DataAllclearKeepsEverythingButTheStore) {
  TcadBox box;
  box.Resize(640, 480);
  box.FPapa_No() = 4;
  box.FGrupe_Scale()[3] = 50;
  box.FMyMoziRetu()[2].takasa = 77;
  // Resize ran while the sheet number was still 0; this brings the view up to sheet 4 before its
  // scale is saved.
  box.MResize();
  const double scale = box.Fbairitu;
  Rdata line;
  line.ztyp = DrSen;
  line.typ = line.col = 1;
  line.x2 = 10;
  box.MyDraw1().data_add(line);
  // Moved off the starting value 2, otherwise the loop after the clear would pass even if nothing
  // was reset.
  box.MyDraw1().FRead_Check[5] = 0;
  box.SwitchCommand(dtBoxSen, Keep::Everything);

  box.DataAllclear();

  EXPECT_TRUE(box.MyDraw1().Fdata.empty());
  for (uint8_t s : box.MyDraw1().FRead_Check) EXPECT_EQ(s, 2);
  EXPECT_EQ(box.FPapa_No(), 4);
  EXPECT_EQ(box.FGrupe_Scale()[3], 50);
  EXPECT_EQ(box.FMyMoziRetu()[2].takasa, 77);
  EXPECT_EQ(box.Fbairitu, scale);
  EXPECT_EQ(box.FButonType, dtNo);
}

// A real length is divided by the scale of the group being written: 500 at 100 gives 5. A length
// already on paper comes back unchanged. A scale of 0 or close to it (1e-8) gives 1.0 whatever the
// value, and this wins over the already-on-paper flag.
TEST(CanvasComponent, RealToPaperLength) {
  struct Case {
    bool already;
    double scale, value, expected;
  };
  for (const Case& c : {Case{false, 100, 500, 5}, Case{false, 0, 500, 1.0}, Case{true, 100, 500, 500},
                        Case{true, 0, 500, 1.0}, Case{false, 1e-8, 7, 1.0}}) {
    TcadBox box;
    box.FWriteGrupe_No() = 6;
    box.FGrupe_Scale()[6] = c.scale;
    EXPECT_EQ(box.RealToPaperLength(c.already, c.value), c.expected) << c.scale << " " << c.already;
  }
}

TEST(CanvasComponent, RotateOffsetVector) {
  TcadBox box;
  // With both FOfsetRen and Shift_Han off the offset is zero, whatever the angle.
  EXPECT_EQ(box.RotateOffsetVector(30, 1, 2), (Tpointdbl{0, 0}));
  box.FOfsetRen = true;
  // An angle this small counts as no rotation: really turning (1, 2) by it would move y by about
  // 1.7e-8 and fail the exact comparison.
  EXPECT_EQ(box.RotateOffsetVector(0.000001, 1, 2), (Tpointdbl{1, 2}));
  box.FOfsetRen = false;
  box.Shift_Han = true;
  const Tpointdbl r90 = box.RotateOffsetVector(90, 1, 0);
  // The cosine of 90 degrees is not exactly 0 in floating point, hence the tolerance.
  EXPECT_NEAR(r90.x, 0, 1e-15);
  EXPECT_DOUBLE_EQ(r90.y, 1);
  // Exact equality needs the angle brought into one turn before the sine and cosine are taken; 450
  // then gives the same bits as 90, and -90 the same as 270.
  EXPECT_EQ(box.RotateOffsetVector(450, 1, 0), r90);
  const Tpointdbl m90 = box.RotateOffsetVector(-90, 1, 0);
  const Tpointdbl r270 = box.RotateOffsetVector(270, 1, 0);
  EXPECT_EQ(m90, r270);
  EXPECT_DOUBLE_EQ(r270.y, -1);
}

TEST(CanvasComponent, XorColorOfTheBackgroundIsZeroUnderXor) {
  TcadBox box;
  box.drawSettings.Color = 0x123456;
  EXPECT_EQ(box.XorColor(0x00FF00), 0x00FF00u);
  box.pen.mode = PenMode::Xor;
  EXPECT_EQ(box.XorColor(0x123456), 0u);
  // The result is 0x12CB56; XORed onto the background 0x123456 it shows the wanted 0x00FF00.
  EXPECT_EQ(box.XorColor(0x00FF00), 0x00FF00u ^ 0x123456u);
}

TEST(CanvasComponent, DestroyAfterCreateAndWithLiveObjects) {
  { TcadBox box; }
  // Declared outside the box's scope because the probe writes through this pointer while the box
  // is being destroyed.
  bool freed = false;
  struct Probe {
    bool* flag;
    ~Probe() { *flag = true; }
  };
  {
    TcadBox box;
    box.MyBuzai.emplace<Probe>(Probe{&freed});
    freed = false;  // the temporary's destructor ran
  }
  EXPECT_TRUE(freed);
}

}  // namespace
}  // namespace kelvo
