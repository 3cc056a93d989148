// The design of a rectangular reinforced-concrete beam by allowable stresses.
#include "evaluators/rc_beam_design.h"

#include "evaluators/calculator_helpers.h"
#include "platform/format.h"
#include "platform/numeric.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace kelvo {
namespace {

constexpr double kN = 15;  // modular ratio

// Neutral-axis depth ratio at tension ratio pt with compression-bar ratio γ.
double Xn(double pt, double g) {
  return kN * pt * (std::sqrt((1 + g) * (1 + g) + 2 * (1 + 0.1 * g) / (kN * pt)) - (1 + g));
}
double Bracket(double xn, double g) { return (1 - xn) * (3 - xn) - g * (xn - 0.1) * (0.3 - xn); }
// The moment coefficient when the concrete governs.
double Cc(double pt, double g, double fc) {
  const double xn = Xn(pt, g);
  return kN * pt * fc / (3 * xn) * Bracket(xn, g);
}
// The moment coefficient when the steel governs.
double Cs(double pt, double g, double ft) {
  const double xn = Xn(pt, g);
  return pt * ft / (3 * (1 - xn)) * Bracket(xn, g);
}

// Enough halvings of [0, 0.028] to reach double resolution; the tolerance alone never ends the
// search when the coefficient is not finite (materials of zero strength).
constexpr int kMaxHalvings = 64;

double Bisect(double target, const std::function<double(double)>& f) {
  double lo = 0, hi = 0.028;
  for (int i = 0; i < kMaxHalvings; ++i) {
    const double pt = (lo + hi) / 2;
    const double v = f(pt);
    if (v > target) hi = pt;
    else if (v < target) lo = pt;
    if (std::fabs(v - target) < 0.00001) break;
  }
  return (lo + hi) / 2 * 100 + 0.005;
}

// A count Round(x + 0.5) kept within `limit`: a wild value saturates, NaN gives 0.
int64_t CountOf(double x, int64_t limit) { return std::clamp<int64_t>(Round(x + 0.5), 0, limit); }

}  // namespace

double Trcg::RoundUpHundredth(double x) {
  if (x >= 0) return static_cast<double>(Trunc(x * 100 + 0.99)) / 100;
  return static_cast<double>(Trunc(x * 100 - 0.99)) / 100;
}

void Trcg::Warn(const QString& text) { Notices.push_back({CalcNotice::Kind::Warning, text}); }

double Trcg::LargestOfFour(double a, double b, double c, double d) {
  double r = std::fabs(a);
  for (double v : {b, c, d})
    if (std::fabs(v) > r) r = std::fabs(v);
  return r;
}

double Trcg::ShearSpanFactor(double M, double Q, double d) {
  if (Q == 0) return 1;
  const double a = 4 / (std::fabs(M) * 100 / (Q * d) + 1);
  return std::clamp(a, 1.0, 2.0);
}

double Trcg::RequiredPerimeter(double M, double Q, double fa, double j) {
  if (M == 0) return 0;
  return std::fabs(Q) * 1000 / (fa * j) + 0.005;
}

uint16_t Trcg::MinimumBarCount(double at, double a) const {
  const int64_t byArea = CountOf(0.004 * Myg.b * Myg.d / a, 65535);
  const int64_t byRequired = CountOf(at * 4 / 3 / a, 65535);
  return static_cast<uint16_t>(std::min(byArea, byRequired));
}

double Trcg::BalancedCoefficient(double ft, double fc) {
  const double ptb = 1 / (2 * (1 + ft / (15 * fc)) * (1.1 * ft / fc - 13.5));
  return Cs(ptb, 1, ft);
}

double Trcg::CompressionRatio(double C, double ft, double fc) const {
  const double c = std::fabs(C);
  if (c <= 0.001) return 0;
  double g = consyu_no == 1 ? 0.15 : 0.35;
  for (;;) {
    g += 0.05;
    if (g >= 1) return 1;
    const double ptb = 1 / (((1 + 0.1 * g) * ft / fc - 15 * g * 0.9) * (ft / (15 * fc) + 1) * 2);
    if (Cs(ptb, g, ft) > c) return g;
  }
}

double Trcg::RequiredTensionRatio(double C, double ft, double fc) {
  const double c = std::fabs(C);
  if (c >= Cc(0.02, 1, fc)) {
    if (!han_syu) Warn(QStringLiteral("ｐｔが２％を超えています！  断面を変更してください。"));
    han_syu = true;
    return 2;
  }
  if (c > BalancedCoefficient(ft, fc)) return Bisect(c, [&](double pt) { return Cc(pt, 1, fc); });
  if (c > 0.001) {
    const double g = CompressionRatio(C, ft, fc);
    return Bisect(c, [&](double pt) { return Cs(pt, g, ft); });
  }
  return 0;
}

double Trcg::RequiredShearRatio(double Q, double afsbj, double B, double j, double wft) {
  if (Q < afsbj) return 0.2;
  const double pw = ((Q - afsbj) * 1000 / (B * j) * 2 / wft + 0.002) * 100;
  if (pw >= 1.2) {
    if (!han_st) Warn(QStringLiteral("ｐｗが１．２％をこえました！"));
    han_st = true;
  }
  return pw;
}

uint16_t Trcg::StirrupSpacing(double pw, double B, double D, double aw) {
  const double s1 = aw * 1000 / (pw * B);
  const double s2 = D * 10 / 2;
  double s = s1 >= s2 ? s2 : s1;
  if (s > 250) s = 250;
  return static_cast<uint16_t>(std::clamp<int64_t>(Trunc(s), 0, 65535));
}

void Trcg::G_keisan(const Ttekinkyoudo& _tetukyo, const Ttekinkyoudo& _sttetukyo, const Tconckyoudo& _con,
                    Rgdan& _hari) {
  // Every coefficient divides by B·dd²: refuse before anything is shown or changed.
  if (_hari.b == 0 || _hari.d - _hari.dt == 0)
    throw CalcError(QStringLiteral("梁幅または有効せい（Ｄ－ｄｔ）が０です。"));
  han_syu = false;
  han_st = false;
  Notices.clear();
  {
    Ttekin_dan bar;
    double* areas[] = {&aD10, &aD13, &aD1316, &aD16, &aD1619, &aD19, &aD1922, &aD22, &aD25};
    double* perimeters[] = {&sD10, &sD13, &sD1316, &sD16, &sD1619, &sD19, &sD1922, &sD22, &sD25};
    const uint8_t kinds[] = {1, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int i = 0; i < 9; ++i) {
      bar.Settekin(kinds[i]);
      *areas[i] = bar._t_danmen;
      *perimeters[i] = bar._t_syucyo;
    }
  }
  Myg = _hari;
  Myg.conmei = _con._conckyomei.left(6);
  Myg.consyu = _con._concsyumei.left(14);
  Lfa_u = _con._cuLfa;
  Lfa_d = _con._cdLfa;
  sfa_u = _con._cusfa;
  sfa_d = _con._cdsfa;
  Lfs = _con._cLfs;
  sfs = _con._csfs;
  Lfc = _con._cLfc;
  sfc = _con._csfc;
  consyu_no = _con._c_syurui;
  Lft = _tetukyo._tLft;
  sft = _tetukyo._tsft;
  Myg.tekin_syu = _tetukyo._kyoudomei.left(6);
  wLft = _sttetukyo._tLft;
  wsft = _sttetukyo._tsft;
  Myg.tekin_st = _sttetukyo._kyoudomei.left(6);
  Design();
  _hari = Myg;
}

void Trcg::Design() {
  Rgdan& g = Myg;
  const double B = g.b;
  g.dd = g.d - g.dt;
  g.j = 0.875 * g.dd;
  g.Mk[0] = std::fabs(g.Mk[0]);
  g.Mk[1] = std::fabs(g.Mk[1]);
  g.Qk = std::fabs(g.Qk);

  // Short-term moments at the ends: left with ML[0], right with ML[2].
  for (int i = 0; i < 2; ++i) {
    const double ML = g.ML[i * 2], Mk = g.Mk[i];
    if (Mk == 0) {
      g.Ms_u[i] = 0;
      g.Ms_d[i] = 0;
    } else {
      g.Ms_u[i] = (ML < 0 && Mk < std::fabs(ML)) ? 0 : ML + Mk;
      g.Ms_d[i] = (ML >= 0 && ML > Mk) ? 0 : ML - Mk;
    }
  }
  for (int i = 0; i < 2; ++i) {
    if (g.Qk == 0) {
      g.Qd[i] = 0;
      g.Qs[i] = 0;
    } else {
      g.Qd[i] = g.QL[i] + g.Qk;
      g.Qs[i] = g.QL[i] + g.warimasi * g.Qk;
    }
  }

  const auto coefficient = [&](double M) { return M * 100000 / (B * g.dd * g.dd); };
  for (int i = 0; i < 3; ++i) g.CL[i] = coefficient(g.ML[i]);
  for (int i = 0; i < 2; ++i) {
    g.Cs_u[i] = coefficient(g.Ms_u[i]);
    g.Cs_d[i] = coefficient(g.Ms_d[i]);
  }
  for (int i = 0; i < 3; ++i) g.ganma_L[i] = CompressionRatio(g.CL[i], Lft, Lfc);
  for (int i = 0; i < 2; ++i) {
    g.ganma_su[i] = CompressionRatio(g.Cs_u[i], sft, sfc);
    g.ganma_sd[i] = CompressionRatio(g.Cs_d[i], sft, sfc);
  }

  const auto R = RoundUpHundredth;
  const auto PL = [&](int i) { return RequiredTensionRatio(g.CL[i], Lft, Lfc); };
  const auto PU = [&](int i) { return RequiredTensionRatio(g.Cs_u[i], sft, sfc); };
  const auto PD = [&](int i) { return RequiredTensionRatio(g.Cs_d[i], sft, sfc); };
  // One end: ML index m, short-term index s; top before bottom, operands in order.
  const auto endRatios = [&](int m, int s) {
    if (g.ML[m] >= 0) {
      const double pl = PL(m), pu = PU(s);
      g.pt_u[m] = R(LargestOfFour(pl, pu, 0, 0));
      const double pl2 = PL(m), pu2 = PU(s), pd = PD(s);
      g.pt_d[m] = R(LargestOfFour(g.ganma_L[m] * pl2, g.ganma_su[s] * pu2, pd, 0));
    } else {
      const double pl = PL(m), pd = PD(s), pu = PU(s);
      g.pt_u[m] = R(LargestOfFour(g.ganma_L[m] * pl, g.ganma_sd[s] * pd, pu, 0));
      const double pl2 = PL(m), pd2 = PD(s);
      g.pt_d[m] = R(LargestOfFour(pl2, pd2, 0, 0));
    }
  };
  endRatios(0, 0);
  if (g.ML[1] >= 0) {
    g.pt_u[1] = R(g.ganma_L[1] * PL(1));
    // A section beyond the 2 % limit is not designed further; what follows keeps its entry values.
    if (han_syu) return;
    g.pt_d[1] = R(PL(1));
  } else {
    g.pt_u[1] = R(PL(1));
    g.pt_d[1] = R(g.ganma_L[1] * PL(1));
  }
  endRatios(2, 1);

  for (int i = 0; i < 3; ++i) {
    g.at_u[i] = R(g.pt_u[i] * B * g.dd / 100);
    g.at_d[i] = R(g.pt_d[i] * B * g.dd / 100);
  }

  for (int i = 0; i < 2; ++i) {
    const double ML = g.ML[i * 2];
    const double faL = ML >= 0 ? Lfa_u : Lfa_d;
    const double faS = ML >= 0 ? sfa_u : sfa_d;
    g.fcyaku[i] = std::max(RequiredPerimeter(ML, g.QL[i], faL, g.j), RequiredPerimeter(ML, g.Qs[i], faS, g.j));
  }

  struct Size {
    double a, s;
    Rgdan::B3 *up, *down;
  };
  const Size sizes[] = {
      {aD13, sD13, &g.hon_u13, &g.hon_d13},       {aD1316, sD1316, &g.hon_u1316, &g.hon_d1316},
      {aD16, sD16, &g.hon_u16, &g.hon_d16},       {aD1619, sD1619, &g.hon_u1619, &g.hon_d1619},
      {aD19, sD19, &g.hon_u19, &g.hon_d19},       {aD1922, sD1922, &g.hon_u1922, &g.hon_d1922},
      {aD22, sD22, &g.hon_u22, &g.hon_d22},       {aD25, sD25, &g.hon_u25, &g.hon_d25},
  };
  for (const Size& z : sizes) {
    const auto NA = [&](double at) { return CountOf(at / z.a, 255); };
    const auto NB = [&](double psi) { return CountOf(psi / z.s, 255); };
    const auto NM = [&](double at) { return static_cast<int64_t>(MinimumBarCount(at, z.a)); };
    const auto store = [](uint8_t& cell, int64_t n) { cell = static_cast<uint8_t>(std::min<int64_t>(n, 255)); };
    for (int i = 0; i < 3; ++i) {
      const bool topTension = i == 1 ? g.ML[1] < 0 : g.ML[i] >= 0;
      for (int side = 0; side < 2; ++side) {
        const bool top = side == 0;
        const double at = top ? g.at_u[i] : g.at_d[i];
        int64_t n = std::max<int64_t>(NA(at), 2);
        if (top == topTension) {
          if (i != 1) n = std::max(n, NB(g.fcyaku[i / 2]));
          n = std::max(n, NM(at));
        }
        store(top ? (*z.up)[i] : (*z.down)[i], n);
      }
    }
  }

  g.fsbj_L = R(Lfs / 1000 * B * g.j);
  g.fsbj_s = R(sfs / 1000 * B * g.j);
  for (int i = 0; i < 2; ++i) {
    const double ML = g.ML[i * 2];
    g.alfa_L[i] = R(ShearSpanFactor(ML, g.QL[i], g.dd));
    g.afsbj_L[i] = g.alfa_L[i] * g.fsbj_L;
  }
  for (int i = 0; i < 2; ++i) {
    const double ML = g.ML[i * 2];
    if (g.Mk[i] != 0 || g.Qk != 0) {
      const double M = ML >= 0 ? g.Ms_u[i] : g.Ms_d[i];
      g.alfa_s[i] = ShearSpanFactor(M, g.Qd[i], g.dd);
      g.afsbj_s[i] = g.alfa_s[i] * g.fsbj_s;
    } else {
      g.alfa_s[i] = 0;
      g.afsbj_s[i] = 0;
    }
  }
  const double p1 = RequiredShearRatio(g.QL[0], g.afsbj_L[0], B, g.j, wLft);
  const double p2 = RequiredShearRatio(g.QL[1], g.afsbj_L[1], B, g.j, wLft);
  const double p3 = RequiredShearRatio(g.Qs[0], g.afsbj_s[0], B, g.j, wsft);
  const double p4 = RequiredShearRatio(g.Qs[1], g.afsbj_s[1], B, g.j, wsft);
  g.pwk = static_cast<float>(std::max({p1, p2, p3, p4}));

  g.stpitch10 = StirrupSpacing(g.pwk, B, g.d, 1.42);
  g.stpitch13 = StirrupSpacing(g.pwk, B, g.d, 2.54);
}

}  // namespace kelvo

namespace kelvo {

QStringList RcBeamReport(const Rgdan& g) {
  using D = double;
  using I = int64_t;
  const QString blank;
  const auto F = [](const char16_t* format, std::initializer_list<FormatArg> args) {
    return Format(QString::fromUtf16(format), args);
  };
  // A bar-count column: three counts of one size.
  const auto bars = [&](const char16_t* format, const Rgdan::B3& n) { return F(format, {I(n[0]), I(n[1]), I(n[2])}); };
  const auto ends = [&](const char16_t* format, double l, double r) { return F(format, {l, blank, r}); };
  const auto three = [&](const char16_t* format, const Rgdan::D3& v) { return F(format, {v[0], v[1], v[2]}); };
  QStringList lines;
  lines << F(u"符号【%-20S】 %-6s[%-s] 主筋 %-5s  ｽﾀｰﾗｯﾌﾟ %-5s ", {g.fgo, g.conmei, g.consyu, g.tekin_syu, g.tekin_st});
  lines << F(u"%32SBxD[%3.0fx%3.0f] d=%-3.1f j=%-5.2f", {blank, g.b, g.d, g.dd, g.j});
  lines << QStringLiteral(" ");
  lines << F(u"%-20s   %s    %s    %s", {QStringLiteral("位置"), QStringLiteral("左端"), QStringLiteral("中央"),
                                        QStringLiteral("右端")}) +
               F(u" %-6s %s      %s      %s", {QStringLiteral("位置"), QStringLiteral("左端"),
                                                 QStringLiteral("中央"), QStringLiteral("右端")});
  lines << three(u"長期曲げ   ML(KN･m)   %7.2f %7.2f %7.2f", g.ML) +
               bars(u" 主筋   %2d-D13    %2d-D13    %2d-D13", g.hon_u13);
  lines << ends(u"水平曲げ   Mk(KN･m)   %7.2f %7s %7.2f", g.Mk[0], g.Mk[1]) +
               bars(u" 上ば筋 %2d-D13,16 %2d-D13,16 %2d-D13,16", g.hon_u1316);
  lines << ends(u"短期曲げ上 Ms(KN･m)   %7.2f %7s %7.2f", g.Ms_u[0], g.Ms_u[1]) +
               bars(u"        %2d-D16    %2d-D16    %2d-D16", g.hon_u16);
  lines << ends(u"短期曲げ下 Ms(KN･m)   %7.2f %7s %7.2f", g.Ms_d[0], g.Ms_d[1]) +
               bars(u"        %2d-D16,19 %2d-D16,19 %2d-D16,19", g.hon_u1619);
  lines << ends(u"長期ｾﾝ断   QL(KN)     %7.2f %7s %7.2f", g.QL[0], g.QL[1]) +
               bars(u"        %2d-D19    %2d-D19    %2d-D19", g.hon_u19);
  lines << ends(u"水平ｾﾝ断   Qk(KN)     %7.2f %7s %7.2f", D(g.Qk), D(g.Qk)) +
               bars(u"        %2d-D19,22 %2d-D19,22 %2d-D19,22", g.hon_u1922);
  lines << ends(u"短期ｾﾝ断   Qs(KN)     %7.2f %7s %7.2f", g.Qd[0], g.Qd[1]) +
               bars(u"        %2d-D22    %2d-D22    %2d-D22", g.hon_u22);
  lines << F(u" QD=QL+%3.1f*Qk         %7.2f %7s %7.2f", {g.warimasi, g.Qs[0], blank, g.Qs[1]}) +
               bars(u"        %2d-D25    %2d-D25    %2d-D25", g.hon_u25);
  lines << F(u"長期 C =ML/Bd2        %7.2f %7.2f %7.2f", {g.CL[0] * 0.01, g.CL[1] * 0.01, g.CL[2] * 0.01});
  lines << ends(u"短期 Cu=Ms/Bd2        %7.2f %7s %7.2f", g.Cs_u[0] * 0.01, g.Cs_u[1] * 0.01) +
               bars(u" 主筋   %2d-D13    %2d-D13    %2d-D13", g.hon_d13);
  lines << ends(u"短期 Cd=Ms/BD2        %7.2f %7s %7.2f", g.Cs_d[0] * 0.01, g.Cs_d[1] * 0.01) +
               bars(u" 下ば筋 %2d-D13,16 %2d-D13,16 %2d-D13,16", g.hon_d1316);
  lines << three(u"長期 γ               %7.2f %7.2f %7.2f", g.ganma_L) +
               bars(u"        %2d-D16    %2d-D16    %2d-D16", g.hon_d16);
  lines << ends(u"短期 γ(上)           %7.2f %7s %7.2f", g.ganma_su[0], g.ganma_su[1]) +
               bars(u"        %2d-D16,19 %2d-D16,19 %2d-D16,19", g.hon_d1619);
  lines << ends(u"短期 γ(下)           %7.2f %7s %7.2f", g.ganma_sd[0], g.ganma_sd[1]) +
               bars(u"        %2d-D19    %2d-D19    %2d-D19", g.hon_d19);
  lines << three(u"上ばPt(％)            %7.2f %7.2f %7.2f", g.pt_u) +
               bars(u"        %2d-D19,22 %2d-D19,22 %2d-D19,22", g.hon_d1922);
  lines << three(u"下ばPt(％)            %7.2f %7.2f %7.2f", g.pt_d) +
               bars(u"        %2d-D22    %2d-D22    %2d-D22", g.hon_d22);
  lines << three(u"上ばat(cm2)           %7.2f %7.2f %7.2f", g.at_u) +
               bars(u"        %2d-D25    %2d-D25    %2d-D25", g.hon_d25);
  lines << three(u"下ばat(cm2)           %7.2f %7.2f %7.2f", g.at_d);
  lines << ends(u"付着 φ(cm)           %7.2f %7s %7.2f", g.fcyaku[0], g.fcyaku[1]);
  lines << ends(u"長期 α               %7.2f %7s %7.2f", g.alfa_L[0], g.alfa_L[1]);
  lines << ends(u"短期 α               %7.2f %7s %7.2f", g.alfa_s[0], g.alfa_s[1]) +
               F(u" PW(％)  %4.2f", {D(g.pwk)});
  // The shear capacities are shown in kN as the design compared them with the shears above, not
  // through a gravity factor: the stresses are already in newtons.
  lines << F(u"長期 αfsbj(fsbj)     %7.2f(%7.2f)%7.2f", {g.afsbj_L[0], g.fsbj_L, g.afsbj_L[1]}) +
               F(u" ST ﾋﾟｯﾁ(mm) 2-D10@%-4d (2-D13@%-4d)", {I(g.stpitch10), I(g.stpitch13)});
  lines << F(u"短期 αfsbj(fsbj)     %7.2f(%7.2f)%7.2f", {g.afsbj_s[0], g.fsbj_s, g.afsbj_s[1]});
  lines << QString();
  return lines;
}

}  // namespace kelvo

namespace kelvo {

RcBeamMaterials ReadRcBeamMaterials(const QStringList& cells) {
  RcBeamMaterials m;
  const auto code = [&](int row, int32_t last, int32_t& field) {
    const QString cell = row < cells.size() ? cells[row] : QString();
    const int32_t c = cell.isEmpty() ? 0 : cell[0].digitValue();
    if (c >= 1 && c <= last) field = c;
  };
  code(0, 4, m._fc);
  code(1, 2, m._fcsyu);
  code(3, 2, m._syutetu);
  code(4, 2, m._sttetu);
  m._Qwari = static_cast<float>(MoziSuuti(cells.size() > 2 ? cells[2] : QString()));
  return m;
}

void ReadRcBeamInput(const QStringList& cells, double warimasi, Rgdan& g) {
  const auto cell = [&](int row) { return row < cells.size() ? cells[row] : QString(); };
  Rgdan r = g;
  r.fgo = cell(0).left(30);
  r.b = MoziSuuti(cell(1));
  r.d = MoziSuuti(cell(2));
  r.dt = MoziSuuti(cell(3));
  if (r.b == 0 || r.d == 0 || r.dt == 0) throw CalcError(QStringLiteral("断面に未入力個所があります。"));
  for (int i = 0; i < 3; ++i) r.ML[i] = MoziSuuti(cell(4 + i));
  r.QL = {MoziSuuti(cell(7)), MoziSuuti(cell(8))};
  r.Mk = {MoziSuuti(cell(9)), MoziSuuti(cell(10))};
  r.Qk = static_cast<float>(MoziSuuti(cell(11)));
  r.warimasi = warimasi;
  r.newhantei = true;
  g = r;
}

}  // namespace kelvo
