// The coordinate method of the site-area object: numbered boundary points relative to the first,
// and the table of X, Y, X(n+1) - X(n-1) and Y times it, whose sum is twice the site area.
#include "calc_objects/areas/area_table_format.h"
#include "calc_objects/areas/site_area.h"
#include "platform/format.h"

#include <cmath>

namespace kelvo {

// Collects boundary points as labelled coordinates relative to the first point, then turns them
// into a table whose signed products sum to twice the enclosed area. Points must be added in
// boundary order, because each row takes its X difference from its neighbours in the list. The
// label collection and the table both read the stored points and rebuild their output from
// scratch, so either can be repeated after more points are added.
void TSikichiMenobj::Add_Za(double _x1, double _y1) {
  RSikiZaData r;
  const int32_t i = Fichi;
  r.Fugostr.str = Settings.Sikichi_fgo + QString::number(static_cast<int64_t>(Settings.SMen_Ban) + i);
  r.Fugostr.mx1 = r.Fugostr.mx2 = _x1;
  r.Fugostr.my1 = r.Fugostr.my2 = _y1;
  r.Fugostr.No = Str_No;
  Kakudo = 0;
  PlaceText(r.Fugostr, _x1, _y1, 2);
  // Surveying coordinates take X along the sheet's y axis.
  const bool surveying = Settings.susiki_zatyp == 1;
  // Scale, axis choice and unit are applied before the origin is stored, so changing these
  // settings between points would mix incompatible coordinates.
  double u = scale * (surveying ? _y1 : _x1);
  double v = scale * (surveying ? _x1 : _y1);
  if (Settings.Sikichi_tani == 1) {
    u *= 0.001;
    v *= 0.001;
  }
  // The first point only sets the origin; its own px and py are left untouched.
  if (i == 0) {
    p0x = u;
    p0y = v;
  } else {
    r.px = u - p0x;
    r.py = v - p0y;
  }
  SikiZaData.push_back(std::move(r));
  ++Fichi;
}

void TSikichiMenobj::matome_za() {
  Fstr_d.clear();
  for (const RSikiZaData& r : SikiZaData) {
    Rmoziko c;
    c.mx1 = r.Fugostr.mx1, c.my1 = r.Fugostr.my1, c.mx2 = r.Fugostr.mx2, c.my2 = r.Fugostr.my2;
    c.kakudo = r.Fugostr.kakudo;
    c.str = r.Fugostr.str;
    c.No = Str_No;
    Fstr_d.push_back(c);
  }
}

void TSikichiMenobj::HyouzadataSaku() {
  HyouStrData.clear();
  HyouData.clear();
  ClipText.reset();
  GenHyouzi = Settings.SGen_Hyouzi;
  const int32_t n = static_cast<int32_t>(SikiZaData.size());
  const double h = Settings.Sikichi_h;
  QStringList csv;
  if (n > 0) {
    // The products are those of the rounded coordinates the table shows.
    auto shownX = [&](int32_t k) { return RoundLengthDigits(SikiZaData[static_cast<size_t>(k)].px); };
    std::vector<QStringList> rows;
    double sum = 0;
    for (int32_t j = 0; j < n; ++j) {
      const RSikiZaData& r = SikiZaData[static_cast<size_t>(j)];
      double d = 0;
      if (j == 0) {
        d = n > 1 ? shownX(1) : 0;
      } else if (j < n - 1) {
        d = shownX(j + 1) - shownX(j - 1);
      } else {
        // The point after the last is the first, whose X is 0, leaving 0 - X(n-1).
        d = -shownX(j - 1);
      }
      const double p = RoundSixDigits(RoundLengthDigits(r.py) * d);
      sum += p;
      rows.push_back({r.Fugostr.str, FormatRealLength(r.px), FormatRealLength(r.py), FormatRealLength(d),
                      Format(QStringLiteral("%3.6f"), {p})});
    }
    TableRows({{u"符号", 6, 6},
               {u"X座標(m)", 25.5, 34},
               {u"Y座標(m)", 52.5, 61},
               {u"X(n+1)-X(n-1)", 79.5, 88},
               {u"Y{X(n+1)-X(n-1)}", 110.5, 123, nullptr, u"Y(X(n+1)-X(n-1))"}},
              128, rows, csv);
    // The sum keeps its sign, which depends on the direction of travel. For (0,0), (10,0),
    // (10,10), (0,10) the products are 0, 0, -100, -100: this shows -200, and the area below is
    // 100.
    Baimen = FormatArea(sum);
    Goukei = FormatArea(std::fabs(sum) / 2);
    AddTableText(QStringLiteral("合　　計"), 1, 79.5, RowBaseline(n + 1, h));
    AddTableText(QStringLiteral("敷地面積 (㎡)"), 1, 79.5, RowBaseline(n + 2, h));
    AddTableText(Baimen, 2, 123, RowBaseline(n + 1, h));
    AddTableText(Goukei, 2, 123, RowBaseline(n + 2, h));
    TableRules(n, 2, 128, {{0, true}, {12, false}, {128, true}, {39, false}, {66, false}, {93, true}});
    csv << QStringLiteral(",,,合計,") + Baimen << QStringLiteral(",,,敷地面積,") + Goukei;
  }
  // With no points the list passed on is empty.
  if (Settings.clip_out) PutCsv(csv);
}

}  // namespace kelvo
