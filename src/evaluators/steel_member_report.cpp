// The steel calculators' computation and texts: inputs to DataCmq through the CMQ engine and the
// section check, the two labels and the report.
#include "evaluators/steel_member_report.h"

#include "evaluators/calculator_helpers.h"
#include "evaluators/cmq_engine.h"
#include "platform/charset.h"
#include "platform/format.h"

#include <cmath>

namespace kelvo {
namespace {

// Turns the inputs of the steel beam and stud calculators into a filled DataCmq, and that into the
// label texts and the report. Calculate reads the texts, analyses five loads one by one, adds up
// their results, has tetuobj check the section and copies its figures back. The text functions and
// the OK/NG tests read only DataCmq, so they show the last calculation and need the same
// calculator kind it was made with.
const QString kL35 = QString(35, QChar(0x2500));
const QString kL24 = QString(24, QChar(0x2500));
const QString kBreak = QStringLiteral("\n\r");

QString Judge(bool ok) { return ok ? QStringLiteral("OK") : QStringLiteral("NG"); }

// The beam's lenient reading: blanks removed; a text that is no number gives 0.
double LenientFloat(const QString& text) {
  // Only the ASCII space is removed, inside the text too: "1 2.5" reads 12.5.
  QString t = text;
  t.remove(QLatin1Char(' '));
  return StrToFloatDef(t, 0);
}

}  // namespace

// A zero is shown as an empty cell, while 2.5 becomes " 2.500", padded to six characters.
QString FloatToCell(double x) { return x == 0 ? QString() : Format(QStringLiteral("%6.3f"), {x}); }

QString IntToCell(int32_t k) { return k == 0 ? QString() : Format(QStringLiteral("%d"), {int64_t{k}}); }

double CellToFloat(const QString& text) { return MoziSuuti(text); }

int32_t CellToInt(const QString& text) { return MoziSeisu(text); }

double LargerOf(double a, double b) { return a >= b ? a : b; }

// The limit counts CP932 bytes, not characters. A kanji takes two bytes there, so the same limit
// holds half as many kanji as ASCII letters.
QString CutToBytes(const QString& text, int bytes) { return FromCp932(ToCp932Cut(text, bytes)); }

void CopyResults(SteelCalculator kind, const tetuobj& tetu, DataCmq& d) {
  d.Member = CutToBytes(tetu.Member, kMemberBytes);
  d.Ix = tetu.Ix;
  d.Iy = tetu.Iy;
  d.Zx = tetu.Zx;
  d.Zy = tetu.Zy;
  d.A = tetu.A;
  d._ix = tetu._ix;
  d._iy = tetu._iy;
  d.ii = tetu.ii;
  d.W = tetu.W;
  d.n = tetu.n;
  d.fb = tetu.fb;
  d._fb1 = tetu._fb1;
  d._fb2 = tetu._fb2;
  d._fs = tetu._Fs;
  d.Twamikeka = tetu.Twamikeka;
  d.M_keka = tetu.M_keka;
  d.Q_keka = tetu.Q_keka;
  d.MaxTwami = tetu.MaxTwami;
  // The compression stress and slenderness are taken over for studs only; for a beam d keeps the
  // values it was reset to.
  if (kind == SteelCalculator::Stud) {
    d.fc = tetu._fc;
    d.Lamda = tetu.Lamda;
  }
}

// The order matters: d is cleared, the inputs are read and the span tested before the load
// analysis, and the section check needs the totals of all loads. Of the grade only the first set
// of strengths is used. When the span or a load is refused, d is cleared again and a CalcError
// leaves the function.
void Calculate(SteelCalculator kind, const SteelFormInputs& in, const kozaiobj& kozai, tetuobj& tetu,
               DataCmq& d) {
  const bool stud = kind == SteelCalculator::Stud;
  d = DataCmq{};
  d.Fgo = CutToBytes(in.mark, kFgoBytes);
  if (stud) {
    d.Spn = CellToFloat(in.span);
    d.Lb = CellToFloat(in.lb);
    d.NN = CellToFloat(in.nn);
    d.Lkx = CellToFloat(in.lkx);
    d.Lky = CellToFloat(in.lky);
    // A stud's buckling lengths fall back to the span when missing or longer than it. With a span
    // of 4, the inputs 0, 5 and 2 become 4, 4 and 2.
    for (double* v : {&d.Lb, &d.Lkx, &d.Lky})
      if (*v <= 0 || *v > d.Spn) *v = d.Spn;
  } else {
    d.Spn = LenientFloat(in.span);
    d.Lb = LenientFloat(in.lb);
    // For a beam only a missing or negative Lb is replaced; one longer than the span is kept as
    // entered.
    if (d.Lb <= 0) d.Lb = d.Spn;
  }
  // In each grid row column 0 is the load type and columns 1 and 2 are its values.
  for (size_t k = 0; k < 5; ++k) {
    d.GNO[k][0] = stud ? CellToFloat(in.loads[k][1]) : LenientFloat(in.loads[k][1]);
    d.GNO[k][1] = stud ? CellToFloat(in.loads[k][2]) : LenientFloat(in.loads[k][2]);
    d.GNO[k][2] = 0;  // the grid has no column for a third value
    d.GTYPE[k] = CellToInt(in.loads[k][0]);
  }
  // Every length and the load analysis divide by the span: a span that is no number or 0 stops here.
  if (!(d.Spn > 0) || !std::isfinite(d.Spn)) {
    // The mark and lengths read so far are dropped as well, so d does not hold half a calculation
    // beside the error.
    d = DataCmq{};
    throw CalcError(QString::fromUtf16(kMissingInput));
  }
  // Each load gets a fresh engine object, so nothing carries over from one load to the next. Studs
  // and beams use different engine classes, but the same four results are taken from both.
  try {
    for (size_t k = 0; k < 5; ++k) {
      if (stud) {
        CMQObj cmq(CmqVariant::SHCMQ);
        cmq.inputData(d.Spn, d.GTYPE[k], d.GNO[k]);
        d.M[k] = cmq.M, d.QL[k] = cmq.QL, d.QR[k] = cmq.QR, d.TWKE[k] = cmq.Tawami;
      } else {
        CMQTNObj cmq;
        cmq.inputData(d.Spn, d.GTYPE[k], d.GNO[k]);
        d.M[k] = cmq.M, d.QL[k] = cmq.QL, d.QR[k] = cmq.QR, d.TWKE[k] = cmq.Tawami;
      }
    }
  } catch (const CalcError&) {
    // d may already hold the results of earlier loads; it is cleared before the same error goes on
    // to the caller.
    d = DataCmq{};
    throw;
  }
  // The totals are plain sums of the per-load figures; no combined diagram is formed. The +=
  // relies on the reset of d at the start.
  for (size_t k = 0; k < 5; ++k) {
    d.TM += d.M[k];
    d.TQL += d.QL[k];
    d.TQR += d.QR[k];
    d.TTWKE += d.TWKE[k];
  }
  d.cyouki_tanki = in.loading;
  // The form counts the series from 0, the section check from 1.
  d.Keizyou = in.series + 1;
  d.sizi = stud ? 0 : in.support;
  if (stud) {
    // The larger of the two end shears stands for the member. Besides what a beam passes, a stud
    // passes its two buckling lengths, the axial force, F1 and the slenderness choice.
    tetu.inputData(d.Spn, d.Lb, d.Lkx, d.Lky, d.TM, LargerOf(d.TQR, d.TQL), d.NN, d.TTWKE, kozai.YangKeisu, kozai.F1,
                   kozai.Lft1, kozai.Lfs1, kozai.Ramda1, d.cyouki_tanki, in.Twamiseigen1, in.Twamiseigen2,
                   in.lamdaHandan);
  } else {
    tetu.inputData(d.Spn, d.Lb, d.TM, LargerOf(d.TQR, d.TQL), d.TTWKE, kozai.YangKeisu, kozai.Lft1, kozai.Lfs1,
                   kozai.Ramda1, d.cyouki_tanki, in.Twamiseigen1, in.Twamiseigen2);
  }
  // Has to come after inputData, which hands over the forces and limits, and before CopyResults,
  // which reads what the check leaves in tetu.
  tetu.Tetu_Kentei(d.Keizyou);
  CopyResults(kind, tetu, d);
  d.kozainame = CutToBytes(in.gradeName, kGradeBytes);
  d.kazyuname = d.cyouki_tanki != 0 ? QStringLiteral("短期荷重") : QStringLiteral("長期荷重");
  if (!stud) d.sitenname = d.sizi != 0 ? QStringLiteral("片持梁") : QStringLiteral("単純梁");
}

QString ShowStressText(const DataCmq& d) {
  // A span of 0 marks a DataCmq without a calculation, and the label stays blank.
  if (d.Spn == 0) return QString();
  return QStringLiteral("応力計算結果") + kBreak +
         Format(QStringLiteral("M=%-6.2f QL=%-6.2f QR=%-6.2f"), {d.TM, d.TQL, d.TQR}) + kBreak +
         Format(QStringLiteral("σ*EI=%-6.2e"), {d.TTWKE});
}

QString ShowCheckText(SteelCalculator kind, const DataCmq& d) {
  // A deflection of 0 also gives no text, since the ratio below divides by it.
  if (d.Spn == 0 || d.Twamikeka == 0) return QString();
  // The span is in m and the deflection in cm: 6 m and 1.5 cm give 600 / 1.5 = 400, shown as
  // 1/400.
  const double r = d.Spn * 100 / d.Twamikeka;
  const QString deflection = Format(QStringLiteral("たわみ=%-6.2f(cm) (1/%-4.0f)"), {d.Twamikeka, r});
  if (kind == SteelCalculator::Beam) {
    return Format(QStringLiteral("使用部材  %-s"), {d.Member}) + kBreak + kBreak +
           Format(QStringLiteral("Ix=%-6.1f Zx=%-6.1f fb=%-6.2fKN/cm2 W=%-6.2fN/m"), {d.Ix, d.Zx, d.fb, d.W}) +
           kBreak + Format(QStringLiteral("M/(Zx*fb)=%-4.2f  Q/(h*tw*fs)=%-4.2f"), {d.M_keka, d.Q_keka}) + kBreak +
           deflection;
  }
  return Format(QStringLiteral("部材断面  %-s"), {d.Member}) + kBreak + kBreak +
         Format(QStringLiteral("Ix=%-6.1f  Zx=%-6.1f   A=%-6.1f  fb=%-6.2f "), {d.Ix, d.Zx, d.A, d.fb}) + kBreak +
         Format(QStringLiteral("ix=%-4.1f     iy=%-4.1f      λ=%-4.1f   fc=%-4.3f"), {d._ix, d._iy, d.Lamda, d.fc}) +
         kBreak +
         Format(QStringLiteral("M/(Zx*fb)+N/(A*fc)=%-4.2f     Q/(h*tw*fs)=%-4.2f"), {d.M_keka, d.Q_keka}) + kBreak +
         deflection;
}

// A ratio of exactly 1 fails. The test uses the unrounded value, so 0.998 is printed as 1.00 and
// still judged OK.
bool BendingOk(const DataCmq& d) { return d.M_keka < 1; }
bool ShearOk(const DataCmq& d) { return d.Q_keka < 1; }
// Short-term loading allows 1.5 times the limit: with MaxTwami 2 cm, a deflection of 2.5 cm fails
// for long-term loading and passes for short-term (limit 3 cm).
bool DeflectionOk(const DataCmq& d) {
  return d.cyouki_tanki == 0 ? d.Twamikeka < d.MaxTwami : d.Twamikeka < 1.5 * d.MaxTwami;
}

std::optional<QStringList> WriteReport(SteelCalculator kind, const DataCmq& d) {
  // No report without a deflection: this keeps the division for the ratio valid and tells the
  // caller there is nothing to write.
  if (d.Twamikeka == 0) return std::nullopt;
  static const char16_t* const kCircled[] = {u"①", u"②", u"③", u"④", u"⑤"};
  const bool stud = kind == SteelCalculator::Stud;
  const double ratio = d.Spn * 100 / d.Twamikeka;
  QStringList l;
  if (stud) {
    l << Format(QStringLiteral("符号【%-25S】   スパンＬ=%6.2fm"), {d.Fgo, d.Spn});
    l << Format(QStringLiteral("鋼材:%-8S 荷重(%-10S)"), {d.kozainame, d.kazyuname});
    l << kL35 << QStringLiteral("NO.TYPE DATA1   DATA2   M(kN･m)  QL(kN)  QR(kN) δ*EI(kN/cm2*cm4)") << kL35;
  } else {
    l << Format(QStringLiteral(" 符号【%-25S】   スパンＬ=%6.2fm"), {d.Fgo, d.Spn});
    l << Format(QStringLiteral(" 鋼材:%-8S  荷重(%-10S) 支持(%-10S)  Lb=%-6.2fm "),
                {d.kozainame, d.kazyuname, d.sitenname, d.Lb});
    l << kL35 << QStringLiteral(" NO.TYPE DATA1  DATA2   M(kN･m)   QL(kN)   QR(kN)  δ*EI(kN/cm2*cm4)") << kL35;
  }
  // All five rows are printed, unused loads included, so the table has the same height in each
  // report.
  for (size_t k = 0; k < 5; ++k) {
    const QString circled = QString::fromUtf16(kCircled[k]);
    // The circled number becomes part of the format itself. It contains no percent sign, so the
    // seven arguments still match the seven fields.
    const QString format = stud ? circled + QStringLiteral(" %2d  %6.3f  %6.3f   %6.2f   %6.2f  %6.2f     %6.3e")
                                : QLatin1Char(' ') + circled +
                                      QStringLiteral(" %2d  %6.3f %6.3f   %6.2f   %6.2f   %6.2f     %6.3e");
    l << Format(format,
                {int64_t{d.GTYPE[k]}, d.GNO[k][0], d.GNO[k][1], d.M[k], d.QL[k], d.QR[k], d.TWKE[k]});
  }
  l << kL35;
  if (stud) {
    l << Format(QStringLiteral("               *TOTAL   %6.2f   %6.2f  %6.2f     %6.3e"), {d.TM, d.TQL, d.TQR, d.TTWKE});
    l << kL35 << Format(QStringLiteral("●使用部材:%-28s"), {d.Member}) << kL24;
    l << Format(QStringLiteral("              Lb=%-6.2fm  Lkx=%-6.2fm  Lky=%-6.2fm  N =%-4.2fKN"),
                {d.Lb, d.Lkx, d.Lky, d.NN});
    l << Format(QStringLiteral("              Zx=%-8.1f Ix=%-8.1f A=%-8.2f W=%-6.2fN/m"), {d.Zx, d.Ix, d.A, d.W});
    // The slenderness formula's stress is printed as fb1 and the flange-area one as fb2.
    l << Format(QStringLiteral("              C=1.0  fb1=%-6.2f fb2=%-6.2f fs=%-4.2fKN/cm2"), {d._fb2, d._fb1, d._fs});
    l << Format(QStringLiteral("              ix=%-6.2f iy=%-6.2f λ=%-6.2f   fc=%-6.2f"), {d._ix, d._iy, d.Lamda, d.fc});
    l << Format(QStringLiteral("              *σb/fb+σc/fc=M/(Zx*fb)+N/(A*fc)=%-4.2f < 1.0 ∴%s "),
                {d.M_keka, Judge(BendingOk(d))});
    l << Format(QStringLiteral("              *γ/fs=Q/(h*tw*fs) =%-4.2f < 1.0    ∴%s "), {d.Q_keka, Judge(ShearOk(d))});
    l << Format(QStringLiteral("              *たわみδ=%-4.3f cm    (L /%-4.0f)   ∴%s "),
                {d.Twamikeka, ratio, Judge(DeflectionOk(d))});
  } else {
    l << Format(QStringLiteral(" |             *TOTAL   %6.2f   %6.2f   %6.2f     %6.3e"), {d.TM, d.TQL, d.TQR, d.TTWKE});
    l << kL35 << Format(QStringLiteral("  ●使用部材:%-28s"), {d.Member}) << kL24;
    l << Format(QStringLiteral("               Zx=%-8.1f Ix=%-8.1f A=%-8.2f W=%-6.2f N/m"), {d.Zx, d.Ix, d.A, d.W});
    // The slenderness formula's stress is printed as fb1 and the flange-area one as fb2.
    l << Format(QStringLiteral("               C =1.0 fb1=%-8.2f fb2=%-8.2f fs=%-4.2f(kN/cm2)"), {d._fb2, d._fb1, d._fs});
    l << Format(QStringLiteral("               *σ/fb= M/(Zx*fb)  =%-4.2f      < 1.0   ∴%s "),
                {d.M_keka, Judge(BendingOk(d))});
    l << Format(QStringLiteral("               *γ/fs= Q/(h*tw*fs)=%-4.2f      < 1.0   ∴%s "),
                {d.Q_keka, Judge(ShearOk(d))});
    l << Format(QStringLiteral("               *たわみ   δ=%-4.2f cm     (L /%-4.0f)     ∴%s "),
                {d.Twamikeka, ratio, Judge(DeflectionOk(d))});
  }
  return l;
}

}  // namespace kelvo
