// The coordinate method of the site-area object: numbered boundary points relative to the first,
// and the table of X, Y, X(n+1) - X(n-1) and Y times it, whose sum is twice the site area.
#include "calc_objects/area_table_format.h"
#include "calc_objects/site_area.h"
#include "platform/format.h"

#include <cmath>

namespace kelvo {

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
  double u = scale * (surveying ? _y1 : _x1);
  double v = scale * (surveying ? _x1 : _y1);
  if (Settings.Sikichi_tani == 1) {
    u *= 0.001;
    v *= 0.001;
  }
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
  GenHyouzi = Settings.SGen_Hyouzi;
  const int32_t n = static_cast<int32_t>(SikiZaData.size());
  const double h = Settings.Sikichi_h;
  QStringList csv;
  if (n > 0) {
    const double r0 = RowCentre(0, h);
    const QString product = QStringLiteral("Y{X(n+1)-X(n-1)}");
    AddTableText(QStringLiteral("符号"), 6, 6, r0);
    AddTableText(QStringLiteral("X座標(m)"), 6, 25.5, r0);
    AddTableText(QStringLiteral("Y座標(m)"), 6, 52.5, r0);
    AddTableText(QStringLiteral("X(n+1)-X(n-1)"), 6, 79.5, r0);
    AddTableText(product, 6, 110.5, r0, QStringLiteral("Y(X(n+1)-X(n-1))"));
    csv << QStringList{QStringLiteral("符号"), QStringLiteral("X座標(m)"), QStringLiteral("Y座標(m)"),
                       QStringLiteral("X(n+1)-X(n-1)"), product}
               .join(',');
    // The products are those of the rounded coordinates the table shows.
    auto shownX = [&](int32_t k) { return RoundLengthDigits(SikiZaData[static_cast<size_t>(k)].px); };
    double sum = 0;
    for (int32_t j = 0; j < n; ++j) {
      const RSikiZaData& r = SikiZaData[static_cast<size_t>(j)];
      AddTableLine(0, -j * h, 128, -j * h);
      double d = 0;
      if (j == 0) {
        d = n > 1 ? shownX(1) : 0;
      } else if (j < n - 1) {
        d = shownX(j + 1) - shownX(j - 1);
      } else {
        d = -shownX(j - 1);
      }
      const double p = RoundSixDigits(RoundLengthDigits(r.py) * d);
      sum += p;
      const QString xs = FormatRealLength(r.px), ys = FormatRealLength(r.py), ds = FormatRealLength(d);
      const QString ps = Format(QStringLiteral("%3.6f"), {p});
      const double y = RowBaseline(j + 1, h);
      AddTableText(r.Fugostr.str, 1, 6, y);
      AddTableText(xs, 2, 34, y);
      AddTableText(ys, 2, 61, y);
      AddTableText(ds, 2, 88, y);
      AddTableText(ps, 2, 123, y);
      csv << QStringList{r.Fugostr.str, xs, ys, ds, ps}.join(',');
    }
    Baimen = FormatArea(sum);
    Goukei = FormatArea(std::fabs(sum) / 2);
    AddTableText(QStringLiteral("合　　計"), 1, 79.5, RowBaseline(n + 1, h));
    AddTableText(QStringLiteral("敷地面積 (㎡)"), 1, 79.5, RowBaseline(n + 2, h));
    AddTableText(Baimen, 2, 123, RowBaseline(n + 1, h));
    AddTableText(Goukei, 2, 123, RowBaseline(n + 2, h));
    for (int32_t k = n; k <= n + 3; ++k) AddTableLine(0, -k * h, 128, -k * h);
    const double bottom = -(n + 3) * h, rowsEnd = -(n + 1) * h;
    AddTableLine(0, 0, 0, bottom);
    AddTableLine(12, 0, 12, rowsEnd);
    AddTableLine(128, 0, 128, bottom);
    AddTableLine(39, 0, 39, rowsEnd);
    AddTableLine(66, 0, 66, rowsEnd);
    AddTableLine(93, 0, 93, bottom);
    csv << QStringLiteral(",,,合計,") + Baimen << QStringLiteral(",,,敷地面積,") + Goukei;
  }
  if (Settings.clip_out) PutCsv(csv);
}

}  // namespace kelvo
