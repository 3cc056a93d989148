// TKaberyouobj: the centre of loads written as numbers, and the eccentricity of a storey from
// axial forces (numbers) and horizontal stiffnesses (texts with "K") written on its plan.
#include "calc_objects/areas/aggregation_engine.h"

#include "platform/charset.h"
#include "platform/format.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

// The half-width, upper-cased, trimmed form in which stiffness texts are recognised.
QString StiffnessForm(const QString& text) { return Trim(ToHalfWidthForm(text)).toUpper(); }

}  // namespace

void TKaberyouobj::Refuse(const char16_t* message) {
  Notices.push_back({CalcNotice::Kind::Warning, QString::fromUtf16(message)});
}

void TKaberyouobj::AddLabel(const QString& text, double X, double Y) {
  RKabeRyouData e;
  e.Lstr.str = text;
  e.Lstr.mx1 = X;
  e.Lstr.my1 = Y;
  e.Lstr.No = Str_No;
  PlaceText(e.Lstr.mx1, e.Lstr.my1, 0, text, 0, e.Lstr.mx2, e.Lstr.my2);
  e.bairituStr = e.Lstr;
  e.bairituStr.str.clear();
  e.Sen_No = 1;
  Data.push_back(e);
}

void TKaberyouobj::LoadCentre(const QStringList& _StrList) {
  HyouStrData.clear();
  Data.clear();
  HyouData.clear();
  double W = 0, Sx = 0, Sy = 0;
  for (const Rdata& d : SyukeiData) {
    const double w = TextNumber(CollectedString(_StrList, d.s), {});
    if (w == 0) continue;
    W += w;
    Sx += w * d.mx1;
    Sy += w * d.my1;
  }
  // Without a load (or with loads that cancel out) there is no centre.
  if (W == 0 || !std::isfinite(Sx / W) || !std::isfinite(Sy / W)) return Refuse(kNoLoadMessage);
  AddLabel(Format(QStringLiteral("X:%g;Y:%g"), {Sx * scale / W, Sy * scale / W}), Sx / W, Sy / W);
}

double TKaberyouobj::EccentricityFactor(double R) {
  if (R <= 0.15) return 1.0;
  if (R >= 0.3) return 1.5;
  return 1.0 + 0.5 * (R - 0.15) / 0.15;
}

void TKaberyouobj::Eccentricity(const QStringList& _StrList) {
  HyouStrData.clear();
  Data.clear();
  HyouData.clear();
  const double f = scale / 1000.0;

  // The origin: the lower left of the loads and stiffnesses (commas kept, so "1,000" is no
  // number here).
  double x0 = 100000.0, y0 = 100000.0;
  for (const Rdata& d : SyukeiData) {
    const QString s = CollectedString(_StrList, d.s);
    if (!StiffnessForm(s).contains(QLatin1Char('K')) && TextNumber(s, {.commas = false}) == 0) continue;
    x0 = std::min(x0, d.mx1);
    y0 = std::min(y0, d.my1);
  }

  struct Stiffness {
    double x, y, kx, ky;
  };
  std::vector<Stiffness> stiff;
  double W = 0, Sx = 0, Sy = 0, SKx = 0, SKy = 0, Sky = 0, Skx = 0;
  for (const Rdata& d : SyukeiData) {
    const QString s = CollectedString(_StrList, d.s);
    const double w = TextNumber(s, {});
    if (w != 0) {
      W += w;
      Sx += w * (d.mx1 - x0);
      Sy += w * (d.my1 - y0);
    }
    QString k = StiffnessForm(s);
    const qsizetype at = k.indexOf(QLatin1Char('K'));
    if (at < 0) continue;
    // "K12.5" and "K=12.5" alike: the panel's hint asks for the second form.
    k.remove(at, at + 1 < k.size() && k[at + 1] == u'=' ? 2 : 1);
    const double v = TextNumber(k, {.commas = false});
    if (v == 0) continue;
    // Along an X or Y element the stiffness counts wholly in that direction (exactly, so that a
    // storey with stiffnesses in one direction only is told so).
    const Direction dir = LineDirection(d.mx1, d.my1, d.mx2, d.my2);
    const auto [kx, ky] = dir.cls == kWallX   ? std::pair{v, 0.0}
                          : dir.cls == kWallY ? std::pair{0.0, v}
                                              : ObliqueSplit(v, d.mx1, d.my1, d.mx2, d.my2);
    SKx += kx;
    SKy += ky;
    Sky += ky * (d.mx1 - x0);
    Skx += kx * (d.my1 - y0);
    stiff.push_back({d.mx1 - x0, d.my1 - y0, kx, ky});
  }

  // A stiffness sum that is not above 0 (stiffnesses written negative) has no centre of rigidity.
  if (W == 0) return Refuse(kNoLoadMessage);
  if (!(SKx > 0) && !(SKy > 0)) return Refuse(kNoStiffnessMessage);
  if (!(SKy > 0)) return Refuse(kNoStiffnessYMessage);
  if (!(SKx > 0)) return Refuse(kNoStiffnessXMessage);

  const double gx = Sx / W * f, gy = Sy / W * f;
  const double lx = Sky / SKy * f, ly = Skx / SKx * f;
  double kR = 0;
  for (const Stiffness& k : stiff) kR += k.ky * std::pow(k.x * f - lx, 2) + k.kx * std::pow(k.y * f - ly, 2);
  // Elastic radii of 0 (every stiffness on the centre of rigidity) or of a negative torsional
  // stiffness would turn the ratios into infinities or NaN.
  if (!(kR > 0) || !std::isfinite(kR) || !std::isfinite(gx) || !std::isfinite(gy)) return Refuse(kNoTorsionMessage);
  const double rex = std::sqrt(kR / SKx), rey = std::sqrt(kR / SKy);
  const double Rex = std::fabs(ly - gy) / rex, Rey = std::fabs(lx - gx) / rey;

  AddLabel(QStringLiteral("重心"), Sx / W + x0, Sy / W + y0);
  AddLabel(QStringLiteral("剛心"), Sky / SKy + x0, Skx / SKx + y0);
  const struct {
    const char* format;
    double a, b;
  } lines[] = {
      {"剛心(m) lx=%6.3f ly=%6.3f", lx, ly},
      {"重心(m) Gx=%6.3f Gy=%6.3f", gx, gy},
      {"偏心距離(m) ex=|lx-Gx|=%4.3f ey=|ly-Gy|=%4.3f", std::fabs(lx - gx), std::fabs(ly - gy)},
      {"水平剛性 ΣKx=%6.3f ΣKy=%6.3f", SKx, SKy},
      {"ねじり剛性 kR=%6.3f", kR, 0},
      {"弾力半径 rex=%6.3f rey=%6.3f", rex, rey},
      {"偏心率 Rex=%6.3f Rey=%6.3f", Rex, Rey},
      {"X方向 Fe=%4.3f  Y方向 Fe=%4.3f", EccentricityFactor(Rex), EccentricityFactor(Rey)},
  };
  double y = y0 - 15.5;
  for (const auto& l : lines) {
    AddLabel(Format(QString::fromUtf8(l.format), {l.a, l.b}), x0, y);
    y -= 5.5;
  }
}

}  // namespace kelvo
