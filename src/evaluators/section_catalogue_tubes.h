// Square and rectangular steel tubes of the section catalogue: the box-section formulas (sharp or
// rounded corners), the four families' rows made with them, the free-size tube and the listings.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

namespace kelvo {

// One tube as the catalogue holds it: H, B, t (mm), Wg (kg/m), A (cm²), Ix, Iy (cm⁴), Zx, Zy
// (cm³), ix, iy (cm), Zpx, Zpy (cm³).
struct RBoxPipe {
  double H, B, t, Wg, A, Ix, Iy, Zx, Zy, ix, iy, Zpx, Zpy;
};

// The properties of a box section of depth H, width B, wall t and outer corner radius r (cm);
// r 0 gives sharp corners. Nothing when a value cannot be computed (H or B 0, an area of 0, the
// root of a negative number).
struct BoxProperties {
  double A = 0, Ix = 0, Iy = 0, Zx = 0, Zy = 0, ix = 0, iy = 0, Zpx = 0, Zpy = 0, Wg = 0, Wn = 0;
};
std::optional<BoxProperties> BoxFormulas(double H, double B, double t, double r);

// One tube of the steel tube table: depth H, width B, wall t (mm) and its series' corner radius
// factor k (outer corner radius k·t): 2 for the tubes of JIS G 3466, 2.5 and 3.5 for the BCR and
// BCP columns.
struct TubeSize {
  double H, B, t, k;
  bool operator==(const TubeSize&) const = default;
};
// The one table of steel tubes: the catalogue's rows in code order (size codes 100..338), then the
// sizes of JIS G 3466 the catalogue's tree does not list, which the member figures, the shape
// chooser and the steel check offer. Every use selects its rows from it by size.
std::span<const TubeSize> TubeSizes();
// The first tube of the table with these sizes, of the series with corner factor k when k is given
// (0: any series); nothing when the table has none.
std::optional<TubeSize> FindTube(double H, double B, double t, double k = 0);
// A use's choice of tubes: sizes H × B, each with the walls it offers.
struct TubeSeries {
  double H, B;
  std::vector<double> t;
};
// The tubes of `series` in order, each as the table holds it (of the series with corner factor k
// when k is given); a size the table lacks is left out, so a use offers only rows of the table.
std::vector<TubeSize> SelectTubes(std::initializer_list<TubeSeries> series, double k = 0);
std::vector<TubeSize> SelectTubes(std::span<const TubeSeries> series, double k = 0);
// The square tubes of 150 to 500 mm that the member figures and the shape chooser both offer, by
// size and walls; each use selects them after its smaller sizes.
std::span<const TubeSeries> SquareTubesFrom150();
// A tube's row: the formulas for its sizes and corner radius, A to four significant figures and
// the rest to three (Wg = 0.785·A, which is the published unit mass to three figures).
std::optional<RBoxPipe> TubeRow(const TubeSize& size);

// The row of size code 100..338: TubeRow of the table's row of that code.
std::optional<RBoxPipe> BoxPipeRow(int code);
// The corner radius (mm) of the row of size code 100..338; 0 for any other code.
double BoxPipeCornerRadius(int code);

// The listings of the square tubes (100..134), the rectangular tubes (135..163, and the free-size
// tube's set-up 339) and the BCR and BCP columns (164..338); nothing for any other code.
std::optional<QStringList> ShowSquarePipe(int code);
std::optional<QStringList> ShowRectPipe(int code);
std::optional<QStringList> ShowBCRBCP(int code);

// The free-size tube's input headings: "H(mm)", "B(mm)", "t(mm)", "r(mm)" and an empty column.
QStringList BoxPipeTitles();

// What "計算" gives for the input cells H, B, t, r (mm; a text that is no number reads 0).
struct BoxPipeResult {
  std::optional<QStringList> lines;  // the listing, or nothing (the listing shown stays)
  QString error;                     // a computation that failed: its message
};
BoxPipeResult CalcBoxPipe(const std::array<QString, 4>& cells);

}  // namespace kelvo
