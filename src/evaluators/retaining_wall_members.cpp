// The retaining wall's member design: the stem at three levels and the base at three sections as
// cantilevers, with the required bars and their pitches (report section 5).
#include "evaluators/calculator_helpers.h"
#include "evaluators/cmq_engine.h"
#include "evaluators/retaining_wall.h"
#include "platform/format.h"

#include <cmath>

namespace kelvo {
namespace {

const QString kHeavyLine = QString(38, QChar(u'━'));
const QString kLightLine = QString(33, QChar(u'─'));
const QString kBlank = QStringLiteral(" ");

// Moment and shear at the fixed end of a cantilever of span L, from the CMQ engine's variant of
// this calculator. Type 10: uniform load d1 × d2; type 13: varying linearly from d1 at the free end
// to d2 at the fixed end; type 14: from d1 at the fixed end to d2 at the free end. A load the
// engine refuses adds its message to `notices`.
struct CantileverLoad {
  double M = 0, QL = 0;
  CantileverLoad(int type, double span, double d1, double d2, CalcNotices& notices) {
    CMQObj cmq(CmqVariant::cmq_n);
    const double data[] = {d1, d2, 0};  // the engine takes all but the last value
    cmq.inputData(span, type, data);
    if (!cmq.Refused.isEmpty()) notices.push_back({CalcNotice::Kind::Error, cmq.Refused});
    M = cmq.M;
    QL = cmq.QL;
  }
};

// A number in its field, or blanks of the same width where its quotient is undefined.
QString Field(bool defined, double v, int width, int decimals) {
  return defined ? FormatF(v, decimals, width) : QString(width, QChar(u' '));
}

}  // namespace

void RetainingWall::DanmenSantei(double D, double dt, double M, double Q, int kind, int32_t bar,
                                 const RetainingWallMaterials& m) {
  if (bar < 0 || bar > 9) bar = 2;  // a list position outside the list is the usual D13
  m.danmen.Settekin(static_cast<uint8_t>(bar + 1));
  const double ft = m.tekin._tLft / 1000;
  const double fa = kind == 1 ? m.conc._cuLfa : m.conc._cdLfa;
  const QString name = m.danmen._tekinmei;
  const double a = m.danmen._t_danmen, psi = m.danmen._t_syucyo;
  MyList << Format(QStringLiteral("曲げﾓ-ﾒﾝﾄ M=%6.2f(KN･m)  せん断力 Q=%6.2f(KN)"), {M, Q});
  const double d = D * 100 - dt, j = 0.875 * d;
  MyList << Format(QStringLiteral("D=%6.2f   dt=%6.2f   d=%6.2f   j=%6.2f"), {D * 100, dt, d, j});
  // A lever arm of 0 or less, no moment or no shear leave the quotients that follow undefined:
  // their fields stay blank.
  const bool atDefined = j > 0 && ft != 0;
  const double at = atDefined ? M * 100 / (ft * j) : 0;
  const bool atPitch = atDefined && at != 0;
  MyList << Format(QStringLiteral("at=%6.2fx100/(%4.2fx%4.2f)  =%scm2       配筋 %s-@%smm"),
                   {M, ft, j, Field(atDefined, at, 6, 2), name, Field(atPitch, atPitch ? a * 1000 / at : 0, 4, 0)});
  const bool phiDefined = j > 0 && fa != 0;
  const double phi = phiDefined ? Q * 1000 / (fa * j) : 0;
  const bool phiPitch = phiDefined && phi != 0;
  MyList << Format(QStringLiteral("φ=%6.2fx1000/(%6.2fx%4.2f)=%scm2       配筋 %s-@%smm"),
                   {Q, fa, j, Field(phiDefined, phi, 6, 2), name,
                    Field(phiPitch, phiPitch ? psi * 1000 / phi : 0, 4, 0)});
}

void RetainingWall::KabeDanmen(const RetainingWallMaterials& m) {
  const Theki& h = Myheki;
  const double H = _h, Ka = _ka, gd = h.to_W;
  MyList << QStringLiteral("/") << QString() << kHeavyLine << QStringLiteral("●5)断面算定") << kHeavyLine
         << QStringLiteral("*構造使用材料 ")
         << Format(QStringLiteral("コンクリート <%s  %s>"), {m.conc._conckyomei, m.conc._concsyumei})
         << Format(QStringLiteral("鉄筋         <%s>"), {m.tekin._kyoudomei});
  const double wh1 = Ka * h.w1;
  const struct {
    const char16_t *title, *loadFormat;
    double lower, span, D;
    int32_t bar;
    double *M, *Q;
  } sections[] = {
      {u"算定位置     壁< a1 -- a1’断面>               鉄筋位置：裏込側 ",
       u"荷重 wh1=%6.2f(KN/m2) wh2=%6.2f(KN/m2)  H=%6.2f(m)", Ka * gd * H / 3 + wh1, H / 3,
       h.w_t1 + (h.w_t2 - h.w_t1) / 3, h.tekin_No1, &mh1, &qh1},
      {u"算定位置     壁< a2 -- a2’断面>               鉄筋位置：裏込側 ",
       u"荷重 wh1=%6.2f(KN/m2) wh3=%6.2f(KN/m2)  H=%6.2f(m)", Ka * gd * 2 * H / 3 + wh1, 2 * H / 3,
       h.w_t1 + (h.w_t2 - h.w_t1) * 2 / 3, h.tekin_No1, &mh2, &qh2},
      {u"算定位置     壁< a3 -- a3’断面>               鉄筋位置：裏込側 ",
       u"荷重 wh1=%6.2f(KN/m2) wh4=%6.2f(KN/m2)  H=%6.2f(m)", Ka * gd * (H - h.H_t2) + wh1, H - h.H_t2, h.w_t2,
       h.tekin_No2, &mh3, &qh3},
  };
  for (const auto& s : sections) {
    const CantileverLoad load(13, s.span, wh1, s.lower, Notices);
    *s.M = load.M;
    *s.Q = load.QL;
    MyList << kBlank << kLightLine << QString::fromUtf16(s.title) << kLightLine
           << Format(QString::fromUtf16(s.loadFormat), {wh1, s.lower, s.span});
    DanmenSantei(s.D, h.kabe_kaburi, *s.M, *s.Q, 2, s.bar, m);
  }
}

void RetainingWall::BaseDanmen(const RetainingWallMaterials& m) {
  const Theki& h = Myheki;
  const double H = _h;
  // The ground pressure is linear from the toe to xn, taken on beyond it as it stands.
  const auto sigma = [&](double x) { return HokanTi(max_s, min_s, xn, x); };
  mid1_s = sigma(h.B1);
  mid2_s = sigma(h.B1 + h.w_t2);
  mid3_s = sigma(h.B1 + h.w_t2 + h.B2 / 2);
  const double t = (h.H_t1 + h.H_t2) / 2;
  t_w = t * h.con_W + (H - t) * h.to_W + h.w1;

  const CantileverLoad toe(14, h.B1, mid1_s, max_s, Notices);
  mb1 = toe.M;
  qb1 = toe.QL;
  MyList << kBlank;
  if (L_t) {
    MyList << kLightLine << QStringLiteral("算定位置     ベースつま先< b1 -- b1’断面>     鉄筋位置：下バ筋 ")
           << kLightLine
           << Format(QStringLiteral("荷重 wb1=%6.2f(KN/m2) wb2=%6.2f(KN/m2)  L=%6.2f(m)"), {max_s, mid1_s, h.B1});
    DanmenSantei(h.H_t2, h.yuka_kaburi, mb1, qb1, 2, h.tekin_No3, m);
  }

  const CantileverLoad rootUp(13, h.B2, min_s, mid2_s, Notices);
  mb2 = rootUp.M;
  qb2 = rootUp.QL;
  MyList << kBlank << kLightLine << QStringLiteral("算定位置     ベースかかと< b2 -- b2’断面>     鉄筋位置：上バ筋 ")
         << kLightLine
         << Format(QStringLiteral("荷重 wb2=%6.2f(KN/m2) wb4=%6.2f(KN/m2)  L=%6.2f(m)"), {min_s, mid2_s, h.B2});
  const CantileverLoad rootDown(10, h.B2, t_w, 1, Notices);
  mb3 = rootDown.M;
  qb3 = rootDown.QL;
  MyList << Format(QStringLiteral("     wb6=%6.2f(KN/m2)"), {t_w});
  DanmenSantei(h.H_t2, h.yuka_kaburi, mb3 - mb2, qb3 - qb2, 1, h.tekin_No4, m);

  const CantileverLoad middleUp(13, h.B2 / 2, min_s, mid3_s, Notices);
  mb4 = middleUp.M;
  qb4 = middleUp.QL;
  MyList << kBlank << kLightLine << QStringLiteral("算定位置     ベースかかと< b3 -- b3’断面>     鉄筋位置：上バ筋 ")
         << kLightLine
         << Format(QStringLiteral("荷重 wb2=%6.2f(KN/m2) wb5=%6.2f(KN/m2)  L=%6.2f(m)"), {min_s, mid3_s, h.B2 / 2});
  const CantileverLoad middleDown(10, h.B2 / 2, t_w, 1, Notices);
  mb5 = middleDown.M;
  qb5 = middleDown.QL;
  MyList << Format(QStringLiteral("     wb6=%6.2f(KN/m2)"), {t_w});
  DanmenSantei((h.H_t2 + h.H_t1) / 2, h.yuka_kaburi, mb5 - mb4, qb5 - qb4, 1, h.tekin_No4, m);
}

}  // namespace kelvo
