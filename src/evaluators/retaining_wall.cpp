// The retaining-wall calculation: input section, weights and centroids by the coordinate method,
// earth pressure, ground pressure, overturning and sliding.
#include "evaluators/retaining_wall.h"

#include "evaluators/calculator_helpers.h"
#include "platform/charset.h"
#include "platform/format.h"
#include "platform/format_columns.h"

namespace kelvo {
namespace {

// Three rule lengths mark the level of a break in the report: 38 heavy strokes frame a section
// heading, 33 light ones bound the vertex tables and the total weight, 27 light ones bound the
// moment table.
const QString kHeavyLine = QString(38, QChar(u'━'));
const QString kLightLine = QString(33, QChar(u'─'));
const QString kShortLine = QString(27, QChar(u'─'));
const QString kBlank = QStringLiteral(" ");

// Both ways of refusing the inputs, the notice in KabeZyuryo and the CalcError of the other steps,
// carry this same text.
QString CheckInput() { return QString::fromUtf16(kRetainingWallCheckInput); }

}  // namespace

// The limit counts encoded bytes, so ten double-byte kanji fill it just as twenty ASCII letters
// do.
QString RetainingWallMark(const QString& text) { return FromCp932(ToCp932Cut(text, 20)); }

// Has to run before the weight steps, which read L_t, _h and _B from here instead of deriving them
// again. It appends to MyList without clearing it; Calculate does that.
void RetainingWall::Nyuryoku(const Theki& heki) {
  Myheki = heki;
  const Theki& h = Myheki;
  // Despite its name the flag is true for the T shape. It selects the eight-vertex outline in
  // KabeZyuryo and decides whether TumasakiZyuryo has any soil to weigh.
  L_t = h.B1 != 0;
  _h = h.H1 + h.H2;
  // The stem counts with its thickness at the base, w_t2, not the one at the top: B1 0.5, w_t2 0.3
  // and B2 1.2 give L = 2.0 m.
  _B = h.B1 + h.w_t2 + h.B2;
  MyList << kHeavyLine << QStringLiteral("●1)入力デ－タ－ 設計条件") << kHeavyLine;
  // The labels with a Greek letter take 31 columns (the letter is double width in the report's
  // fixed-pitch face): every row of the block pads to that, so that the values line up.
  MyList << FormatColumns(QStringLiteral("%-31s 【%-s】"), {QStringLiteral("符号"), h.fugo});
  MyList << FormatColumns(QStringLiteral("%-31s %6.2f(KN/m3)"), {QStringLiteral("コンクリートの単位容積重量 γc="), h.con_W});
  MyList << FormatColumns(QStringLiteral("%-31s %6.2f(KN/m3)"), {QStringLiteral("土の単位容積重量           γd="), h.to_W});
  MyList << FormatColumns(QStringLiteral("%-31s %6.2f"), {QStringLiteral("底面の摩擦係数             μ ="), h.Masatu});
  MyList << FormatColumns(QStringLiteral("%-31s %6.2f(KN/m2)"), {QStringLiteral("長期許容地耐力度           fe ="), h.Chitai});
  MyList << FormatColumns(QStringLiteral("%-31s %6.2f°"), {QStringLiteral("内部摩擦角                 φ ="), h.M_kaku});
  const std::pair<const char16_t*, double> lengths[] = {{u"w_t1", h.w_t1}, {u"w_t2", h.w_t2}, {u"B1", h.B1},
                                                        {u"B2", h.B2},     {u"H_t1", h.H_t1}, {u"H_t2", h.H_t2},
                                                        {u"H1", h.H1},     {u"H2", h.H2}};
  for (const auto& [label, v] : lengths)
    MyList << FormatColumns(QStringLiteral("%-31s %6.2f(m)"), {QString::fromUtf16(label), v});
  MyList << FormatColumns(QStringLiteral("%-31s %6.2f(KN)"), {QStringLiteral("上部積載荷重w1"), h.w1});
  MyList << FormatColumns(QStringLiteral("%-31s %6.2f(KN)"), {QStringLiteral("上部積載荷重w2"), h.w2});
  MyList << FormatColumns(QStringLiteral("%-31s %6.2f(m)"), {QStringLiteral("L"), _B});
  MyList << FormatColumns(QStringLiteral("%-31s %6.2f(m)"), {QStringLiteral("H"), _h});
  MyList << kBlank;
}

// `n` is the last vertex index, not a count. A, Gx and Gy hold their sums one place further, at n
// + 1, so they need n + 2 elements where x and y need n + 1. `k` numbers the printed weight and
// centroid (P1, x1, y1), and 1 also selects the γc caption over γd.
void RetainingWall::Table(int k, const QString& title, double gamma, int32_t n, const double* x, const double* y,
                          const double* A, const double* Gx, const double* Gy, double weight, double gx,
                          double gy) {
  MyList << FormatColumns(k == 1 ? QStringLiteral("%-s   γc=%4.2f") : QStringLiteral("%-s   γd=%4.2f"), {title, gamma});
  MyList << kLightLine;
  MyList << FormatColumns(QStringLiteral("%8s  %8s  %8s  %8s  %8s  %8s"),
                          {QStringLiteral("No"), QStringLiteral("x(m)"), QStringLiteral("y(m)"), QStringLiteral("A(㎡)"),
                    QStringLiteral("Gx"), QStringLiteral("Gy")});
  MyList << kLightLine;
  // The bound is inclusive: n = 3 prints four vertices, numbered 1 to 4.
  for (int32_t i = 0; i <= n; ++i)
    MyList << FormatColumns(QStringLiteral("%8d %8.2f  %8.2f  %8.2f  %8.2f  %8.2f "),
                            {int64_t{i + 1}, x[i], y[i], A[i], Gx[i], Gy[i]});
  MyList << kLightLine;
  MyList << FormatColumns(QStringLiteral("%8s %8s  %8s  %8.2f  %8.2f  %8.2f "),
                          {QStringLiteral("Σ"), QStringLiteral(" "), QStringLiteral(" "), A[n + 1], Gx[n + 1], Gy[n + 1]});
  MyList << kLightLine;
  const QString p = QString::number(k);
  // arg() puts k into each %1 first, leaving only the printf-style fields for FormatColumns.
  MyList << FormatColumns(QStringLiteral("重量 P%1=%-4.2f(KN)  Ａ点からの重心距離 x%1=%-4.2f(m) (y%1=%-4.2f(m))").arg(p),
                          {weight, gx, gy});
}

// Traces the concrete section as a polygon with point A, the bottom corner at the toe end, as
// origin. The area gives the weight per metre of wall, and the centroid gives the arm AnteiKeisan
// uses for it.
void RetainingWall::KabeZyuryo() {
  const Theki& h = Myheki;
  const double H = _h, L = _B;
  MyList << kHeavyLine << QStringLiteral("●2)重量および重心位置") << kHeavyLine;
  std::array<double, 8> x{}, y{};
  int32_t n;
  if (L_t) {
    // The vertices run clockwise from A: up the toe end, along its top, up the vertical front
    // face, across the crown, down the tapered back and out over the heel. The direction matters,
    // because the area formula printed below is positive for clockwise order only.
    x = {0, 0, h.B1, h.B1, h.B1 + h.w_t1, h.B1 + h.w_t2, L, L};
    y = {0, h.H_t1, h.H_t2, H, H, h.H_t2, h.H_t1, 0};
    n = 7;
  } else {
    // Without a toe the front face rises straight from A, so two vertices drop out and n is 5. The
    // unused array slots stay zero.
    x = {0, 0, h.w_t1, h.w_t2, h.w_t2 + h.B2, h.w_t2 + h.B2};
    y = {0, H, H, h.H_t2, h.H_t1, 0};
    n = 5;
  }
  // The largest outline uses indices 0 to 7 for its vertices and 8 for the sums.
  std::array<double, 10> A{}, Gx{}, Gy{};
  double gx = 0, gy = 0;
  // Unlike the two soil steps, this one returns instead of throwing, so Calculate carries on and
  // the report merely lacks the table.
  if (!ZyusinKei(n, x, y, A, Gx, Gy, gx, gy)) {
    Notices.push_back({CalcNotice::Kind::Warning, CheckInput()});
    return;
  }
  Wc = A[n + 1] * h.con_W;
  xc1 = gx;
  yc1 = gy;
  MyList << FormatColumns(QStringLiteral("%-8s"), {QStringLiteral("*計算方法 <座標法>")});
  MyList << FormatColumns(QStringLiteral("%6s %8s"), {QString(), QStringLiteral("節点の座標     x,y")});
  // The formulas are printed only here, although the backfill and toe soil tables come from the
  // same ZyusinKei call.
  for (const char16_t* line : {u"面積　         A＝1/2Σ(Xj*Yi-Xi*Yj)",
                               u"断面一次ﾓｰﾒﾝﾄ　Gx=1/2Σ(Xj-Xi)((Yi^2+1/3(Yj-Yi)(Yj+2*Yi)",
                               u"               Gy=1/2Σ(Yj-Yi)((Xi^2+1/3(Xj-Xi)(Xj+2*Xi)", u"               (ただしj=i+1)",
                               u"重量 Pc=γc*A   Ａ点からの重心距離 xc=Gy/A yc=Gx/A"})
    MyList << FormatColumns(QStringLiteral("%6s %s"), {QString(), QString::fromUtf16(line)});
  MyList << FormatColumns(QStringLiteral("%22s %s"), {QString(), QStringLiteral("γc:単位体積重量")});
  MyList << kBlank << kBlank;
  Table(1, QStringLiteral("*コンクリート擁壁"), h.con_W, n, x.data(), y.data(), A.data(), Gx.data(), Gy.data(), Wc,
        xc1, yc1);
}

void RetainingWall::UragomeZyuryo() {
  const Theki& h = Myheki;
  const double H = _h, L = _B;
  MyList << kBlank;
  // Clockwise from the foot of the stem's back: up the taper, along the crown level to the heel
  // end, and down to the heel's top. The wedge over the tapered back and any slope of the heel are
  // thus included. An L-shaped wall needs no case of its own, as its B1 is 0.
  const std::array<double, 4> x = {h.B1 + h.w_t2, h.B1 + h.w_t1, L, L};
  const std::array<double, 4> y = {h.H_t2, H, H, h.H_t1};
  std::array<double, 5> A{}, Gx{}, Gy{};
  double gx = 0, gy = 0;
  // The backfill's centroid divides by its area: without one nothing after it is defined.
  if (!ZyusinKei(3, x, y, A, Gx, Gy, gx, gy)) throw CalcError(CheckInput());
  Wt1 = A[4] * h.to_W;
  xt1 = gx;
  yt1 = gy;
  Table(2, QStringLiteral("*裏込土"), h.to_W, 3, x.data(), y.data(), A.data(), Gx.data(), Gy.data(), Wt1, xt1, yt1);
}

void RetainingWall::TumasakiZyuryo() {
  const Theki& h = Myheki;
  MyList << kBlank;
  if (!L_t) {
    // The fields outlive a calculation, so they are zeroed here; otherwise the toe soil of an
    // earlier T-shaped wall would enter the total weight and moment.
    Wt2 = xt2 = yt2 = 0;
    return;
  }
  // The soil reaches from the toe's sloping top to the front ground level H1. If H1 equals both
  // H_t1 and H_t2 the outline has no area, and the calculation ends with the check message.
  const std::array<double, 4> x = {0, 0, h.B1, h.B1};
  const std::array<double, 4> y = {h.H_t1, h.H1, h.H1, h.H_t2};
  std::array<double, 5> A{}, Gx{}, Gy{};
  double gx = 0, gy = 0;
  if (!ZyusinKei(3, x, y, A, Gx, Gy, gx, gy)) throw CalcError(CheckInput());
  Wt2 = A[4] * h.to_W;
  xt2 = gx;
  yt2 = gy;
  Table(3, QStringLiteral("*つま先土"), h.to_W, 3, x.data(), y.data(), A.data(), Gx.data(), Gy.data(), Wt2, xt2, yt2);
}

// Reads all_w, _B and eL, which must be current. The cases follow how far the resultant lies from
// the middle of the base.
void RetainingWall::SettiAtu() {
  const double perLength = all_w / _B;
  // Within the middle third the whole base bears and the pressure is a trapezoid around the mean.
  // W = 100, L = 2 and e/L = 0.1 give a mean of 50, a maximum of 80 and a minimum of 20.
  if (eL <= 1.0 / 6) {
    max_s = (1 + 6 * eL) * perLength;
    min_s = (1 - 6 * eL) * perLength;
    xn = _B;
  } else if (eL <= 1.0 / 3) {
    // Only a triangle next to the toe bears. Its centroid must lie under the resultant, (0.5 −
    // e/L)·L from A, so its length is three times that, and the peak is 2W/xn. W = 100, L = 2 and
    // e/L = 0.25 give xn = 1.5 and a peak of 133.3. At e/L = 1/6 both formulas give twice the
    // mean.
    max_s = 2 * perLength / (3 * (0.5 - eL));
    min_s = 0;
    xn = 3 * _B * (0.5 - eL);
  } else {
    // Here less than half of the base would bear. These are fixed marker values, not computed
    // pressures; the nonzero min_s also keeps the −99 from being printed as xn.
    max_s = min_s = 1000.0;
    xn = -99.0;
  }
}

// Needs the weights and centroids of the three preceding steps. Moments are taken about A, so
// vertical loads use their x as arm and horizontal forces their height y.
void RetainingWall::AnteiKeisan(double tentoAnzenritu) {
  const Theki& h = Myheki;
  _h = h.H1 + h.H2;
  _B = h.B1 + h.w_t2 + h.B2;
  const double H = _h, L = _B, gd = h.to_W;
  _ka = SyudoKeisu(h.M_kaku);
  // The surcharge counts over the heel length alone, with its resultant at the heel's middle; the
  // strip above the tapered back is left out.
  Ws1 = h.w1 * h.B2;
  xs1 = h.B1 + h.w_t2 + h.B2 / 2;
  Ws2 = h.B1 * h.w2;
  xs2 = h.B1 / 2;
  // Soil pressure grows linearly with depth, hence the resultant at H/3. Ka = 1/3, H = 3 and γd =
  // 18 give 27 kN at 1 m.
  doatu = _ka * 0.5 * H * H * gd;
  yd = H / 3;
  // The surcharge adds a pressure that is constant over the height, hence the arm H/2. With w1 =
  // 10 and the same wall it is 10 kN at 1.5 m.
  Ws = H * h.w1 * _ka;
  ys = H / 2;
  all_w = Ws1 + Ws2 + Wc + Wt1 + Wt2;
  const double Mc = Wc * xc1, Mt1 = Wt1 * xt1, Mt2 = Wt2 * xt2, Ms1 = Ws1 * xs1, Ms2 = Ws2 * xs2;
  const double Mp1 = doatu * yd, Mp2 = Ws * ys;
  // This is the net moment: both overturning parts are already subtracted.
  tm = Mt1 + Mt2 + Mc + Ms1 + Ms2 - Mp1 - Mp2;
  // Each quotient below is checked before it is taken, in the order the report needs them.
  if (all_w == 0 || L == 0) throw CalcError(CheckInput());
  // tm / all_w is the distance of the resultant from A, so a positive e lies on the toe side. L =
  // 2, tm = 80 and W = 100 give e = 0.2 and e/L = 0.1.
  _e = L / 2 - tm / all_w;
  eL = _e / L;
  SettiAtu();
  if (Mp1 + Mp2 == 0) throw CalcError(CheckInput());
  tento_ritu = tm / (Mp1 + Mp2);
  yoko_ryoku = doatu + Ws;
  // Sliding is resisted by base friction alone. μ = 0.5 and W = 100 against 27 + 10 kN give a
  // ratio of 1.35.
  katudo = h.Masatu * all_w;
  if (yoko_ryoku == 0) throw CalcError(CheckInput());
  katudo_ritu = katudo / yoko_ryoku;

  QString bearing, overturning, sliding;
  // Each call passes first the value that ought to be the larger: the allowable pressure before
  // the actual one, but the reached ratio before the required one. The overturning limit is the
  // parameter, the sliding limit comes from the inputs.
  HanteiMozi(1, h.Chitai, max_s, bearing);
  HanteiMozi(2, tento_ritu, tentoAnzenritu, overturning);
  HanteiMozi(2, katudo_ritu, h.anzenritu, sliding);

  MyList << kBlank;
  MyList << FormatColumns(QStringLiteral("%-20s P4=%6.2f(KN)  Ａ点からの距離 X4=%6.2f(m)"),
                          {QStringLiteral("裏上部積載重量"), Ws1, xs1});
  MyList << FormatColumns(QStringLiteral("%-20s P5=%6.2f(KN)  Ａ点からの距離 X5=%6.2f(m)"),
                          {QStringLiteral("つま先上部積載重量"), Ws2, xs2});
  MyList << kLightLine;
  MyList << FormatColumns(QStringLiteral("%20s =%6.2f(KN)"), {QStringLiteral("*全重量　∑W"), all_w});
  MyList << kLightLine << kBlank;
  MyList << kHeavyLine << QStringLiteral("●3)背面土圧の計算") << kHeavyLine;
  MyList << FormatColumns(QStringLiteral("%-16s Ka=tan^2(45°-φ/2)=tan^2(45°-%-3.2f/2)=%-4.3f"),
                          {QStringLiteral("主動土圧係数"), h.M_kaku, _ka});
  MyList << kBlank;
  MyList << FormatColumns(QStringLiteral("%-16s Py1=1/2 x W x H^2 x Ka=1/2x%4.2fx%4.2f^2x%4.3f=%6.2f"),
                          {QStringLiteral("背面土圧"), gd, H, _ka, doatu});
  MyList << FormatColumns(QStringLiteral("%-16s y1=1/3x(H1+H2)=%-4.2f(m)"), {QStringLiteral("作用点Y座標"), yd});
  MyList << FormatColumns(QStringLiteral("%-16s Py2=Ka x W x H=%4.2fx%4.2fx%4.2f=%6.2f"),
                          {QStringLiteral("積載土圧w1"), _ka, h.w1, H, Ws});
  MyList << FormatColumns(QStringLiteral("%-16s y2=1/2x(H1+H2)=%-4.2f(m)"), {QStringLiteral("作用点Y座標"), ys});
  MyList << kBlank;
  MyList << kHeavyLine << QStringLiteral("●4)安定計算") << kHeavyLine;
  MyList << kBlank << QStringLiteral("*A点に対するモーメント") << kShortLine;
  MyList << FormatColumns(QStringLiteral("%12s  %8s    %8s     %8s"),
                          {QStringLiteral("位置："), QStringLiteral("荷重"), QStringLiteral("距離"), QStringLiteral("ﾓｰﾒﾝﾄ")});
  MyList << kShortLine;
  // The two pressure moments are negated so that the last column adds up to the ∑M line, while
  // load and arm stay positive.
  const struct {
    const char16_t* name;
    double load, arm, moment;
  } rows[] = {{u"ｺﾝｸﾘｰﾄ：", Wc, xc1, Mc},   {u"裏込土：", Wt1, xt1, Mt1},     {u"つま先土：", Wt2, xt2, Mt2},
              {u"積載w1：", Ws1, xs1, Ms1}, {u"積載w2：", Ws2, xs2, Ms2},     {u"背面土圧：", doatu, yd, -Mp1},
              {u"積載土圧：", Ws, ys, -Mp2}};
  for (const auto& r : rows)
    MyList << FormatColumns(QStringLiteral("%12s  %8.2f × %8.2f = %8.2f (KN･m)"),
                            {QString::fromUtf16(r.name), r.load, r.arm, r.moment});
  MyList << kShortLine;
  MyList << FormatColumns(QStringLiteral("%12s  %8.2f (KN･m)"), {QStringLiteral("∑M="), tm});
  MyList << kShortLine;
  MyList << FormatColumns(QStringLiteral("%10s  %3.2f/2-%3.2f/%3.2f=%4.3f(m)"),
                          {QStringLiteral("偏心量 e=L/2-M/W="), L, tm, all_w, _e});
  MyList << FormatColumns(QStringLiteral("%12s  %3.2f/%3.2f=%4.3f"), {QStringLiteral("  *e/L="), _e, L, eL});
  MyList << kBlank << QStringLiteral("計算式 ");
  MyList << FormatColumns(QStringLiteral("%-20s"), {QStringLiteral("e/L≦1/6(0.166) の場合")});
  MyList << FormatColumns(QStringLiteral("%-10s  %-S"), {QString(), QStringLiteral("最大接地圧σmax=W(1+6e/L)/L")});
  MyList << FormatColumns(QStringLiteral("%-10s  %-S"), {QString(), QStringLiteral("最小接地圧σmin=W(1-6e/L)/L")});
  MyList << FormatColumns(QStringLiteral("%-20s"), {QStringLiteral("e/L > 1/6 の場合")});
  MyList << FormatColumns(QStringLiteral("%-10s  %-S"), {QString(), QStringLiteral("最大接地圧σmax=2W/(3(1/2-e/L)L)")});
  MyList << FormatColumns(QStringLiteral("%-10s  %-S"), {QString(), QStringLiteral("最小接地圧σmin=0")});
  MyList << FormatColumns(QStringLiteral("%-10s  %-S"), {QString(), QStringLiteral("Xn:Ａ点からの中立軸距離")});
  MyList << kBlank << QStringLiteral("計算結果 ");
  MyList << FormatColumns(QStringLiteral("%s%3.2f(KN/m2)       %s"), {QStringLiteral("*最大接地圧σmax="), max_s, bearing});
  MyList << FormatColumns(QStringLiteral("%s%3.2f(KN/m2)"), {QStringLiteral("*最小接地圧σmin="), min_s});
  // The exact comparison works because SettiAtu assigns a literal 0 when part of the base carries
  // nothing.
  if (min_s == 0) MyList << FormatColumns(QStringLiteral("xn=%3.2f(m)"), {xn});
  MyList << kBlank;
  // Kept in a variable since the form's label repeats the report line unchanged.
  const QString overturningLine = FormatColumns(QStringLiteral("%12s%3.2f/%3.2f=%3.2f%s"),
                                                {QStringLiteral("*転倒安全率="), tm, Mp1 + Mp2, tento_ritu, overturning});
  MyList << overturningLine << kBlank;
  MyList << FormatColumns(QStringLiteral("底面の摩擦係数 μ=%3.2f  横力∑P=%3.2f+%3.2f=%3.2f"),
                          {h.Masatu, doatu, Ws, yoko_ryoku});
  MyList << FormatColumns(QStringLiteral("%12s%3.2fx%3.2f/%3.2f=%4.2f%s"),
                          {QStringLiteral("*すべり出し安全率 Fs=μx∑W/∑P="), h.Masatu, all_w, yoko_ryoku, katudo_ritu, sliding});
  MyList << kBlank;
  Label12 = FormatColumns(QStringLiteral("%s%3.2f(KN/m2) %s"), {QStringLiteral("*最大接地圧σmax="), max_s, bearing});
  Label13 = FormatColumns(QStringLiteral("%12s%3.2fx%3.2f/%3.2f=%4.2f%s"),
                          {QStringLiteral("*すべり出し安全率 Fs="), h.Masatu, all_w, yoko_ryoku, katudo_ritu, sliding});
  Label44 = overturningLine;
}

// The lists are cleared only here, and the numeric results not at all. The order is binding:
// Nyuryoku supplies the dimensions, the three weight steps the loads, and AnteiKeisan combines
// them before the members are designed.
void RetainingWall::Calculate(const Theki& heki, double tentoAnzenritu, const RetainingWallMaterials& m) {
  MyList.clear();
  Notices.clear();
  Nyuryoku(heki);
  KabeZyuryo();
  UragomeZyuryo();
  TumasakiZyuryo();
  AnteiKeisan(tentoAnzenritu);
  KabeDanmen(m);
  BaseDanmen(m);
}

}  // namespace kelvo
