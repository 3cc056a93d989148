// The section tables of the steel section check: narrow, medium and wide rolled H-sections (each
// with its end row) and square steel pipes, 15 values a row, all chosen from the section
// catalogue's rows by size.
#include "evaluators/steel_section_check.h"

#include "evaluators/section_catalogue.h"
#include "evaluators/section_catalogue_h.h"
#include "evaluators/section_catalogue_tubes.h"
#include "platform/numeric.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

// The rolled H-sections are the section catalogue's rows (its dimensions and fillet radii), chosen
// by depth and width. Their properties are the H formulas' (A to four significant figures, Ix, Iy,
// ix, iy, Zx, Zy to three), W the unit mass to three figures (0.785·A kg/m, as the standard tables
// give it) × 9.80665 N/m to one decimal, ii the radius of gyration of the compression flange with
// one sixth of the depth and n = ii·H/Af (three figures each).
SteelCheckRow RolledRow(const std::array<double, 6>& d) {
  const double H = d[0], B = d[1], tw = d[2], tf = d[3], r = d[4];
  SteelCheckRow row{H, B, tw, tf, r, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const std::optional<HProperties> p = HFormulas(H / 10, B / 10, tw / 10, tf / 10, r / 10, 1);
  if (!p) return row;  // never for the catalogue's sizes
  const auto s3 = [](double v) { return CatalogueSignificant(v, 3); };
  row.A = CatalogueSignificant(p->A, 4);
  row.W = static_cast<double>(Round(s3(0.785 * row.A) * 9.80665 * 10)) / 10;
  row.Ix = s3(p->Ix), row.Iy = s3(p->Iy), row.ix = s3(p->ix), row.iy = s3(p->iy), row.Zx = s3(p->Zx), row.Zy = s3(p->Zy);
  const double h = H / 10, b = B / 10, w = tw / 10, f = tf / 10;
  const double ii = std::sqrt((f * b * b * b / 12 + h / 6 * w * w * w / 12) / (b * f + h * w / 6));
  row.ii = s3(ii);
  row.n = s3(ii * h / (b * f));
  return row;
}

// The lateral-buckling radius and ratio as the standard tables publish them, where they stand in
// for the derived ones; fromCatalogue: the section catalogue's ib and η of the same H (which are
// the published figures for these sizes).
struct PublishedBuckling {
  double H, B, ii, n;
  bool fromCatalogue;
};
constexpr PublishedBuckling kPublished[] = {
    {100, 50, 1.31, 3.76, false},  {150, 75, 0, 0, true},          {200, 100, 2.6, 6.49, false},
    {250, 125, 0, 0, true},        {600, 200, 5.01, 8.85, false},  {148, 100, 2.68, 4.41, false},
    {340, 250, 0, 0, true},        {900, 300, 7.68, 8.23, false},  {100, 100, 2.73, 3.42, false},
    {200, 200, 0, 0, true},        {300, 305, 8.23, 5.4, false},   {400, 400, 11.1, 5.25, false},
};

// The catalogue's rows of codes first..last with these depths and widths, in order, and the last
// one again as the end position.
std::vector<SteelCheckRow> RolledTable(int first, int last, std::initializer_list<std::pair<double, double>> sizes) {
  std::vector<SteelCheckRow> out;
  const std::vector<std::array<double, 6>> catalogue = RolledHDimensions(first, last);
  for (const auto& [H, B] : sizes)
    for (const std::array<double, 6>& d : catalogue) {
      if (d[0] != H || d[1] != B) continue;
      SteelCheckRow row = RolledRow(d);
      for (const PublishedBuckling& p : kPublished) {
        if (p.H != H || p.B != B) continue;
        if (p.fromCatalogue) {
          const std::optional<HProperties> c = HFormulas(H / 10, B / 10, d[2] / 10, d[3] / 10, d[4] / 10, 1);
          if (c) row.ii = CatalogueSignificant(c->ib, 3), row.n = CatalogueSignificant(c->eta, 3);
        } else {
          row.ii = p.ii, row.n = p.n;
        }
      }
      out.push_back(row);
      break;
    }
  if (!out.empty()) out.push_back(out.back());
  return out;
}

const std::vector<SteelCheckRow>& Narrow() {
  static const std::vector<SteelCheckRow> rows =
      RolledTable(1, 22, {{100, 50},  {125, 60},  {150, 75},  {175, 90},  {198, 99},  {200, 100}, {248, 124},
                          {250, 125}, {298, 149}, {300, 150}, {346, 174}, {350, 175}, {396, 199}, {400, 200},
                          {446, 199}, {450, 200}, {496, 199}, {500, 200}, {596, 199}, {600, 200}});
  return rows;
}

const std::vector<SteelCheckRow>& Medium() {
  static const std::vector<SteelCheckRow> rows =
      RolledTable(23, 41, {{148, 100}, {194, 150}, {244, 175}, {294, 200}, {340, 250}, {390, 300}, {440, 300},
                           {482, 300}, {488, 300}, {582, 300}, {588, 300}, {692, 300}, {700, 300}, {800, 300},
                           {900, 300}});
  return rows;
}

const std::vector<SteelCheckRow>& Wide() {
  static const std::vector<SteelCheckRow> rows =
      RolledTable(42, 62, {{100, 100}, {125, 125}, {150, 150}, {175, 175}, {200, 200}, {250, 250}, {300, 300},
                           {300, 305}, {350, 350}, {400, 400}});
  return rows;
}


// The square pipes, 20 rows ending with 300×300×6.0: tubes of the one tube table (the JIS G 3466
// series, corner radius 2t) with its properties, W = its unit mass Wg × 9.80665 (one decimal).
const std::vector<SteelCheckRow>& Square() {
  static const std::vector<SteelCheckRow> rows = [] {
    std::vector<SteelCheckRow> out;
    for (const TubeSize& s : SelectTubes({{100, 100, {2.3, 3.2, 4, 4.5}},
                                          {125, 125, {3.2, 4.5, 5, 6}},
                                          {150, 150, {4.5, 5, 6}},
                                          {175, 175, {5, 6}},
                                          {200, 200, {6, 8}},
                                          {250, 250, {5, 6, 8}},
                                          {300, 300, {4.5, 6}}},
                                         2)) {
      const std::optional<RBoxPipe> p = TubeRow(s);
      if (!p) continue;  // never for the table's sizes
      const double W = static_cast<double>(Round(p->Wg * 9.80665 * 10)) / 10;
      out.push_back({s.H, s.B, s.t, s.t, 0, p->A, W, p->Ix, p->Iy, p->ix, p->iy, p->Zx, p->Zy, 0, 0});
    }
    return out;
  }();
  return rows;
}

}  // namespace

std::span<const SteelCheckRow> SteelCheckTable(int32_t BuNo) {
  switch (BuNo) {
    case 1: return Narrow();
    case 2: return Medium();
    case 3: return Wide();
    case 4: return Square();
    default: return {};
  }
}

}  // namespace kelvo
