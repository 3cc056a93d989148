// The text split calculation: which character a pick designates along a text, and the edit there.
#include "calc_objects/text/text_split.h"

#include "geometry/point_angle.h"
#include "geometry/serial_label.h"
#include "platform/charset.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kelvo {
namespace {

// A unit is full width by its own East Asian Width, or when it opens a surrogate pair.
bool IsWideUnit(QChar u) { return IsDoubleWidth(u.unicode()) || u.isHighSurrogate(); }

// The point s along the angle k (degrees) from (x0, y0); on the axes (within 0.001 degree) the
// length is added to one coordinate, so the points stay exact.
void AlongAngle(double k, double s, double x0, double y0, double& x, double& y) {
  const auto near = [k](double a) { return std::fabs(k - a) <= 0.001; };
  if (near(0) || near(360)) {
    x = x0 + s, y = y0;
  } else if (near(90)) {
    x = x0, y = y0 + s;
  } else if (near(180)) {
    x = x0 - s, y = y0;
  } else if (near(270)) {
    x = x0, y = y0 - s;
  } else {
    x = x0 + s * std::cos(k * kDegToRad);
    y = y0 + s * std::sin(k * kDegToRad);
  }
}

}  // namespace

TMoziSetuDanobj::TMoziSetuDanobj(const Rdata& _Moziinp, const QString& _str, std::span<const Rmoziretu2> _MyMoziRetu,
                                 double _mx, double _my, int32_t _y_t, uint8_t _typ)
    : Moziinp(_Moziinp), hmx(_mx), hmy(_my), Hstr(_str) {
  MoziRetuCount = static_cast<int32_t>(std::min(_MyMoziRetu.size(), MoziRetu.size()));
  for (int32_t i = 0; i < MoziRetuCount; ++i) {
    MoziRetu[static_cast<size_t>(i)] = _MyMoziRetu[static_cast<size_t>(i)];
    if (_y_t == 32) std::swap(MoziRetu[static_cast<size_t>(i)].Haba, MoziRetu[static_cast<size_t>(i)].takasa);
  }
  switch (_typ) {
    case Cut: SetuDanKeisan(); break;
    case StepDown: NanberingKeisan(false); break;
    case StepUp: NanberingKeisan(true); break;
    case DeleteChar: SakuzyoSounyuKeisan(false); break;
    case InsertOne: SakuzyoSounyuKeisan(true); break;
    default: break;
  }
}

int32_t TMoziSetuDanobj::Designate(double fullFactor, double halfFactor, bool& wide) {
  // A style number the styles do not hold designates nothing.
  if (Moziinp.no >= MoziRetuCount) return -1;
  const Rmoziretu2& st = MoziRetu[Moziinp.no];
  const double fw = st.Haba * 0.1, fp = st.Pitch * 0.1;
  const double hw = st.Haba * 0.05, hp = st.Pitch * 0.05;
  double fx = 0, fy = 0;
  // A base line too short to give a direction leaves the foot undefined: nothing is designated.
  if (!PerpendicularFoot(Moziinp.mx1, Moziinp.my1, Moziinp.mx2, Moziinp.my2, hmx, hmy, fx, fy)) return -1;
  double s = 0;
  for (int32_t i = 0; i < Hstr.size(); ++i) {
    const bool w = IsWideUnit(Hstr[i]);
    double px = 0, py = 0;
    AlongAngle(Moziinp.kakudo, s, Moziinp.mx1, Moziinp.my1, px, py);
    if (PointDistance(fx, fy, px, py) < fw * (w ? fullFactor : halfFactor)) {
      FSet2_x = px, FSet2_y = py;
      wide = w;
      return i;
    }
    s += w ? fw + fp : hw + hp;
  }
  return -1;
}

void TMoziSetuDanobj::SetuDanKeisan() {
  bool wide = false;
  const int32_t i = Designate(0.5, 0.25, wide);
  if (i < 0) return;
  FHenStr1 = Hstr.left(i);
  FHenStr2 = Hstr.mid(i);
  FMozi_ichi = i;
}

void TMoziSetuDanobj::NanberingKeisan(bool up) {
  bool wide = false;
  const int32_t i = Designate(1, 0.5, wide);
  if (i < 0) return;
  QString head;
  StepLastChar2(Hstr.left(i + 1), up, head);
  FHenStr2 = Hstr.mid(i + 1);
  FHenStr1 = head + FHenStr2;
}

void TMoziSetuDanobj::SakuzyoSounyuKeisan(bool insert) {
  bool wide = false;
  const int32_t i = Designate(1, 0.5, wide);
  if (i < 0) return;
  if (insert) {
    FHenStr2 = Hstr.mid(i);
    FHenStr1 = Hstr.left(i) + (wide ? QStringLiteral(u"\uFF11") : QStringLiteral(u"1")) + FHenStr2;
  } else {
    FHenStr2 = Hstr.mid(i + 1);
    FHenStr1 = Hstr.left(i) + FHenStr2;
  }
}

}  // namespace kelvo
