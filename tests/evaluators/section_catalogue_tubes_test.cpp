// Square and rectangular tubes and round pipes of the section catalogue, line by line, and every
// stored row against the formulas it was made with.
#include "evaluators/section_catalogue.h"
#include "evaluators/section_catalogue_pipes.h"
#include "evaluators/section_catalogue_tubes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <span>
#include <utility>
#include <vector>
#include <numbers>
#include <random>

namespace kelvo {
namespace {

QString F(const char* v, int width) { return QString::fromUtf8(v).leftJustified(width, u' '); }

// Lines 3 and 5..9 of a tube listing from the printed values.
QStringList TubeLines(const char* Wg, const char* Wn, const char* A, const char* Ix, const char* Iy, const char* Zx,
                      const char* Zy, const char* ix, const char* iy, const char* Zpx, const char* Zpy) {
  return {QStringLiteral("単位重量(kg/m)(N/m)  [Wg]:") + F(Wg, 10) + QStringLiteral(" ;[Wn]:") + F(Wn, 10),
          QString(),
          QStringLiteral("断面積(cm2)          [A]:") + F(A, 10),
          QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4)   [Ix]:") + F(Ix, 10) + QStringLiteral(" ;[Iy]:") + F(Iy, 10),
          QStringLiteral("断面係数(cm3)        [Zx]:") + F(Zx, 10) + QStringLiteral(" ;[Zy]:") + F(Zy, 10),
          QStringLiteral("断面二次半径(cm)　   [ix]:") + F(ix, 10) + QStringLiteral(" ;[iy]:") + F(iy, 10),
          QStringLiteral("塑性断面係数(cm3)    [Zpx]:") + F(Zpx, 9) + QStringLiteral(" ;[Zpy]:") + F(Zpy, 10)};
}

std::optional<QStringList> AnyTube(int code) {
  if (auto l = ShowSquarePipe(code)) return l;
  if (auto l = ShowRectPipe(code)) return l;
  return ShowBCRBCP(code);
}

TEST(SectionCatalogueTubes, TellingRows) {
  struct Row {
    int code;
    const char *title, *size;
    QStringList rest;
  };
  const Row rows[] = {
      {100, "□-50×50×1.6", "サイズ(mm)[H]:50  ;[B]:50  ;[t]:1.6  ;[r]:3.2",
       TubeLines("2.38", "23.32", "3.032", "11.7", "11.7", "4.68", "4.68", "1.96", "1.96", "5.46", "5.46")},
      {134, "□-175×175×12", "サイズ(mm)[H]:175 ;[B]:175 ;[t]:12.0  ;[r]:24",
       TubeLines("58.50", "573.30", "74.53", "3210", "3210", "367", "367", "6.57", "6.57", "447", "447")},
      {135, "□-60×30×1.6", "サイズ(mm)[H]:60  ;[B]:30  ;[t]:1.6  ;[r]:3.2",
       TubeLines("2.13", "20.87", "2.712", "12.5", "4.25", "4.16", "2.83", "2.15", "1.25", "5.19", "3.2")},
      {154, "□-150×100×4.5", "サイズ(mm)[H]:150 ;[B]:100 ;[t]:4.5  ;[r]:9",
       TubeLines("16.60", "162.68", "21.17", "658", "352", "87.7", "70.4", "5.58", "4.08", "106", "80.5")},
      {163, "□-200×150×12", "サイズ(mm)[H]:200 ;[B]:150 ;[t]:12.0  ;[r]:24",
       TubeLines("58.50", "573.30", "74.53", "3920", "2500", "392", "333", "7.25", "5.79", "488", "399")},
      {164, "□-200×200×6", "サイズ(mm)[H]:200 ;[B]:200 ;[t]:6.0  ;[r]:15",
       TubeLines("35.60", "348.88", "45.32", "2800", "2800", "280", "280", "7.86", "7.86", "327", "327")},
      {205, "□-550×550×22", "サイズ(mm)[H]:550 ;[B]:550 ;[t]:22.0  ;[r]:55",
       TubeLines("352.00", "3449.60", "448", "204000", "204000", "7420", "7420", "21.3", "21.3", "8750", "8750")},
      {206, "□-300×300×9", "サイズ(mm)[H]:300 ;[B]:300 ;[t]:9.0  ;[r]:31.5",
       TubeLines("79.00", "774.20", "100.6", "13900", "13900", "924", "924", "11.7", "11.7", "1080", "1080")},
      {338, "□-1000×1000×40", "サイズ(mm)[H]:1000 ;[B]:1000 ;[t]:40.0  ;[r]:140",
       TubeLines("1140.00", "11172.00", "1454", "2160000", "2160000", "43100", "43100", "38.5", "38.5", "51200",
                 "51200")},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    const std::optional<QStringList> l = AnyTube(r.code);
    ASSERT_TRUE(l);
    ASSERT_EQ(l->size(), 10);
    EXPECT_EQ(l->at(0), QString::fromUtf8(r.title));
    EXPECT_EQ(l->at(1), QString());
    EXPECT_EQ(l->at(2), QString::fromUtf8(r.size));
    EXPECT_EQ(l->mid(3), r.rest);
  }
}

TEST(SectionCatalogueTubes, EachCodeToItsOneFamily) {
  for (int code = 90; code <= 345; ++code) {
    SCOPED_TRACE(code);
    EXPECT_EQ(ShowSquarePipe(code).has_value(), code >= 100 && code <= 134);
    EXPECT_EQ(ShowRectPipe(code).has_value(), (code >= 135 && code <= 163) || code == 339);
    EXPECT_EQ(ShowBCRBCP(code).has_value(), code >= 164 && code <= 338);
  }
  const QStringList setup = *ShowRectPipe(339);
  EXPECT_EQ(setup[0], QStringLiteral("□-0×0×0"));
  EXPECT_EQ(setup[2], QStringLiteral("サイズ(mm)[H]:0   ;[B]:0   ;[t]:0.0  ;[r]:0"));
  EXPECT_EQ(setup.mid(3), TubeLines("0.00", "0.00", "0", "0", "0", "0", "0", "0", "0", "0", "0"));
  EXPECT_EQ(BoxPipeTitles(), (QStringList{"H(mm)", "B(mm)", "t(mm)", "r(mm)", ""}));
}

TEST(SectionCatalogueTubes, FreeSize) {
  struct Case {
    std::array<QString, 4> cells;
    const char *title, *size;
    QStringList rest;
  };
  const auto computed = [](const char* Wg, const char* Wn, const char* A, const char* Ix, const char* Iy,
                           const char* Zx, const char* Zy, const char* ix, const char* iy, const char* Zpx,
                           const char* Zpy) { return TubeLines(Wg, Wn, A, Ix, Iy, Zx, Zy, ix, iy, Zpx, Zpy); };
  const Case cases[] = {
      {{"100", "100", "3.2", "6.4"}, "□-100×100×3.2 ", "サイズ(mm)[H]:100 ;[B]:100 ;[t]:3.2 ;[r]:6.40",
       computed("9.52", "93.29", "12.13", "187.28", "187.28", "37.46", "37.46", "3.93", "3.93", "43.69", "43.69")},
      {{"100", "100", "3.2", ""}, "□-100×100×3.2 ", "サイズ(mm)[H]:100 ;[B]:100 ;[t]:3.2 ;[r]:0.00",
       computed("9.73", "95.32", "12.39", "193.71", "193.71", "38.74", "38.74", "3.95", "3.95", "44.99", "44.99")},
      {{"150", "100", "4.5", "9"}, "□-150×100×4.5 ", "サイズ(mm)[H]:150 ;[B]:100 ;[t]:4.5 ;[r]:9.00",
       computed("16.62", "162.85", "21.17", "658.06", "351.96", "87.74", "70.39", "5.58", "4.08", "106.34", "80.53")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const BoxPipeResult r = CalcBoxPipe(c.cells);
    ASSERT_TRUE(r.lines);
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.lines->at(0), QString::fromUtf8(c.title));
    EXPECT_EQ(r.lines->at(2), QString::fromUtf8(c.size));
    EXPECT_EQ(r.lines->mid(3), c.rest);
  }
  const BoxPipeResult wide = CalcBoxPipe({"200", "100", "6", "12"});
  ASSERT_TRUE(wide.lines);
  EXPECT_EQ(wide.lines->at(6), QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4)   [Ix]:1703.31    ;[Iy]:576.91    "));
  EXPECT_EQ(wide.lines->at(7), QStringLiteral("断面係数(cm3)        [Zx]:170.33     ;[Zy]:115.38    "));
  // Sizes that cannot be computed: a message and no listing.
  for (const std::array<QString, 4>& cells : {std::array<QString, 4>{"", "", "", ""},
                                              std::array<QString, 4>{"100", "0", "3.2", "6.4"},
                                              std::array<QString, 4>{"100", "100", "100", ""},
                                              std::array<QString, 4>{"abc", "100", "3", ""}}) {
    const BoxPipeResult r = CalcBoxPipe(cells);
    EXPECT_FALSE(r.lines) << cells[0].toStdString() << " " << cells[1].toStdString();
    EXPECT_FALSE(r.error.isEmpty());
  }
}

// Every stored row is the free-size formulas for its size and corner radius, rounded as stored.
TEST(SectionCatalogueTubes, EveryRowIsTheFormulasRounded) {
  for (int code = 100; code <= 338; ++code) {
    SCOPED_TRACE(code);
    const RBoxPipe row = *BoxPipeRow(code);
    const double r = BoxPipeCornerRadius(code);
    const BoxPipeResult free = CalcBoxPipe({QString::number(row.H), QString::number(row.B), QString::number(row.t),
                                            QString::number(r)});
    ASSERT_TRUE(free.lines);
    const BoxProperties p = *BoxFormulas(row.H / 10, row.B / 10, row.t / 10, r / 10);
    EXPECT_EQ(row.A, CatalogueSignificant(p.A, 4));
    for (auto [stored, exact] : {std::pair{row.Wg, p.Wg}, {row.Ix, p.Ix}, {row.Iy, p.Iy}, {row.Zx, p.Zx},
                                 {row.Zy, p.Zy}, {row.ix, p.ix}, {row.iy, p.iy}, {row.Zpx, p.Zpx}, {row.Zpy, p.Zpy}})
      EXPECT_EQ(stored, CatalogueSignificant(exact, 3));
    const double k = r / row.t;
    EXPECT_EQ(k, code < 164 ? 2 : code < 206 ? 2.5 : 3.5);
    if (code < 135 || code >= 164) {
      EXPECT_EQ(row.Ix, row.Iy);
    }
  }
}

// Second reading of the box formulas: the outline's area and moments from the outer rounded
// rectangle less the inner one, each a cross of two rectangles and four quarter discs.
// The one tube table: the catalogue's codes first, in code order, then the JIS G 3466 sizes the
// other uses offer; every tube of the JIS series (corner 2t) has the standard's area
// 2·t·(H + B − 3.287·t) to four figures, and a use selects only sizes the table holds.
TEST(SectionCatalogueTubes, OneTableForEveryUse) {
  const std::span<const TubeSize> table = TubeSizes();
  ASSERT_GT(table.size(), size_t{339 - 100});
  for (int code = 100; code <= 338; ++code) {
    const TubeSize& s = table[size_t(code - 100)];
    EXPECT_EQ(s.k * s.t, BoxPipeCornerRadius(code)) << code;
    EXPECT_EQ(BoxPipeRow(code)->H, s.H) << code;
    EXPECT_EQ(BoxPipeRow(code)->t, s.t) << code;
  }
  for (const TubeSize& s : table) {
    SCOPED_TRACE(testing::Message() << s.H << "x" << s.B << "x" << s.t << " k " << s.k);
    ASSERT_TRUE(TubeRow(s));
    if (s.k != 2) continue;
    const double jis = 2 * s.t / 10 * ((s.H + s.B) / 10 - 3.287 * s.t / 10);
    EXPECT_NEAR(TubeRow(s)->A, jis, 0.00051 * jis);
  }
  // Sizes beyond the codes: found, listed by no code.
  for (const auto& [side, t] : {std::pair{100.0, 4.0}, {125, 5}, {175, 5}, {250, 5}, {300, 4.5}}) {
    const std::optional<TubeSize> s = FindTube(side, side, t, 2);
    ASSERT_TRUE(s) << side << " " << t;
    for (int code = 100; code <= 338; ++code) EXPECT_FALSE(BoxPipeRow(code)->H == side && BoxPipeRow(code)->t == t);
  }
  EXPECT_EQ(TubeRow(*FindTube(125, 125, 5))->A, 23.36);
  // A series chooses among equal sizes; a size the table lacks is left out of a selection.
  EXPECT_EQ(FindTube(200, 200, 6)->k, 2.5);
  EXPECT_EQ(FindTube(200, 200, 6, 2)->k, 2);
  EXPECT_FALSE(FindTube(125, 125, 7));
  EXPECT_EQ(SelectTubes({{125, 125, {4.5, 7, 5}}, {60, 30, {1.6}}}),
            (std::vector<TubeSize>{{125, 125, 4.5, 2}, {125, 125, 5, 2}, {60, 30, 1.6, 2}}));
}

TEST(SectionCatalogueTubes, FormulasAgreeWithTheTwoRoundedRectangles) {
  const double pi = std::numbers::pi;
  // Area, Ix and Zp half-moment of a rounded rectangle of depth H, width B, corner radius r.
  struct Solid {
    double A, Ix, Sx;  // Sx: first moment of the upper half about the axis
  };
  const auto solid = [&](double H, double B, double r) {
    const double kappa = 4 * r / (3 * pi);  // a quarter disc's centroid from its centre
    const double disc = pi * r * r / 4;
    const double y0 = H / 2 - r;  // the disc centres' height
    Solid s;
    // The full-height middle strip, the two side strips of height H − 2r, the four discs.
    s.A = (B - 2 * r) * H + 2 * r * (H - 2 * r) + 4 * disc;
    s.Ix = (B - 2 * r) * H * H * H / 12 + 2 * r * std::pow(H - 2 * r, 3) / 12 +
           4 * ((pi / 16 - 4 / (9 * pi)) * r * r * r * r + disc * std::pow(y0 + kappa, 2));
    s.Sx = (B - 2 * r) * H * H / 8 + 2 * r * (H - 2 * r) * (H - 2 * r) / 8 + 2 * disc * (y0 + kappa);
    return s;
  };
  std::mt19937 rng(120);
  std::uniform_real_distribution<double> u(0, 1);
  for (int i = 0; i < 300; ++i) {
    const double H = 3 + 60 * u(rng), B = 3 + 60 * u(rng), t = 0.1 + std::min(H, B) / 5 * u(rng);
    const double r = i % 4 == 0 ? 0 : t + (std::min(H, B) / 2 - t) * u(rng);
    SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(H).arg(B).arg(t).arg(r).toStdString());
    const Solid out = solid(H, B, r), in = solid(H - 2 * t, B - 2 * t, r == 0 ? 0 : r - t);
    const std::optional<BoxProperties> p = BoxFormulas(H, B, t, r);
    ASSERT_TRUE(p);
    const double A = out.A - in.A, Ix = out.Ix - in.Ix, Zpx = 2 * (out.Sx - in.Sx);
    EXPECT_NEAR(p->A, A, 1e-9 * A);
    EXPECT_NEAR(p->Ix, Ix, 1e-9 * Ix);
    EXPECT_NEAR(p->Zx, Ix / (H / 2), 1e-9 * Ix / (H / 2));
    EXPECT_NEAR(p->Zpx, Zpx, 1e-9 * Zpx);
  }
}

TEST(SectionCatalogueRoundPipes, TellingRowsAndSetUp) {
  const QStringList want376{QStringLiteral("〇-114.3×3.2"),
                            QString(),
                            QStringLiteral("サイズ(mm)[D]:114.3 ;[t]:3.2"),
                            QStringLiteral("単位重量(kg/m)(N/m)  [Wg]:8.77 ;[Wn]:85.95"),
                            QString(),
                            QStringLiteral("断面積(cm2)          [A]:11.17     "),
                            QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4)   [Ix]:172        ;[Iy]:172       "),
                            QStringLiteral("断面係数(cm3)        [Zx]:30.2       ;[Zy]:30.2      "),
                            QStringLiteral("断面二次半径(cm)　   [ix]:3.93       ;[iy]:3.93      "),
                            QStringLiteral("塑性断面係数(cm3)    [Zpx]:39.5      ;[Zpy]:39.5      ")};
  EXPECT_EQ(*ShowRoundPipe(376), want376);
  struct Row {
    int code;
    double D, t, A, Wg, I, Z, i, Zp;
  };
  const Row rows[] = {{350, 21.7, 2, 1.238, 0.972, 0.607, 0.56, 0.7, 0.78},
                      {446, 508, 12, 187, 147, 57500, 2270, 17.5, 2950},
                      {496, 1016, 22, 687, 539, 849000, 16700, 35.2, 21700}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    const RRoundPipe p = *RoundPipeRow(r.code);
    EXPECT_EQ(std::vector<double>({p.D, p.t, p.A, p.Wg, p.I, p.Z, p.i, p.Zp}),
              std::vector<double>({r.D, r.t, r.A, r.Wg, r.I, r.Z, r.i, r.Zp}));
  }
  const QStringList l350 = *ShowRoundPipe(350);
  EXPECT_EQ(l350[0], QStringLiteral("〇-21.7×2"));
  EXPECT_EQ(l350[2], QStringLiteral("サイズ(mm)[D]:21.7 ;[t]:2.0"));
  const QStringList setup = *ShowRoundPipe(497);
  EXPECT_EQ(setup[0], QStringLiteral("〇-0×0"));
  EXPECT_EQ(setup[3], QStringLiteral("単位重量(kg/m)(N/m)  [Wg]:0.00 ;[Wn]:0.00"));
  EXPECT_EQ(RoundPipeTitles(), (QStringList{"D(mm)", "t(mm)", "", "", ""}));
  EXPECT_FALSE(ShowRoundPipe(349));
  EXPECT_FALSE(ShowRoundPipe(498));
}

}  // namespace
}  // namespace kelvo
