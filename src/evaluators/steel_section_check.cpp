// The steel section check: row loading, the check steps, the search, the next size and the
// look-up by size.
#include "evaluators/steel_section_check.h"

#include "evaluators/cmq_engine.h"
#include "platform/format.h"

#include <cmath>

namespace kelvo {

// Keeps one current section and judges it against stored loads and limits. A caller first runs
// inputData, then Tetu_Kentei, which loads and checks the rows of one series in table order until
// the tests pass and leaves the row number in basyo. Danmen_UP steps on from that row, so it needs
// the same kind. Both end in ClearSection when the table is used up.
QString SteelDesignation(const SteelCheckRow& row, bool pipe) {
  if (pipe) return Format(QStringLiteral("□ -%3.0f x %3.0f x %3.1f"), {row.H, row.B, row.t1});
  return Format(QStringLiteral("H -%3.0f x %3.0f x %3.1f x %2.0f"), {row.H, row.B, row.t1, row.t2});
}

void tetuobj::inputData(double _Span, double _zLb, double _Moment, double _Sendan, double _Twamikeisu, double _yang,
                        double __Ft, double __Fs, double _Ramda, int32_t _TanCyo, double _Twamiseigen1,
                        double _Twamiseigen2) {
  Span = _Span;
  Lb = _zLb == 0 ? _Span : _zLb;
  Moment = _Moment;
  Sendan = _Sendan;
  Twamikeisu = _Twamikeisu;
  yang = _yang;
  _Ft = __Ft;
  _Fs = __Fs;
  omega = _Ramda;
  TanCyo = _TanCyo;
  Twamiseigen1 = _Twamiseigen1;
  Twamiseigen2 = _Twamiseigen2;
}

void tetuobj::inputData(double _Span, double _zLb, double _Lkx, double _Lky, double _Moment, double _Sendan,
                        double _NN, double _Twamikeisu, double _yang, double __FF, double __Ft, double __Fs,
                        double _Ramda, int32_t _TanCyo, double _Twamiseigen1, double _Twamiseigen2,
                        double _LamdaHandan) {
  Span = _Span;
  Lb = _zLb;
  Lkx = _Lkx;
  Lky = _Lky;
  Moment = _Moment;
  Sendan = _Sendan;
  NN = _NN;
  Twamikeisu = _Twamikeisu;
  yang = _yang;
  FF = __FF;
  _Ft = __Ft;
  _Fs = __Fs;
  omega = _Ramda;
  TanCyo = _TanCyo;
  Twamiseigen1 = _Twamiseigen1;
  Twamiseigen2 = _Twamiseigen2;
  LamdaHandan = _LamdaHandan;
}

int32_t tetuobj::TableLength(int32_t BuNo) const {
  // The beam knows the three H series only; the stud adds the square pipes.
  const int32_t kinds = variant_ == SteelCheckVariant::TETUDAN ? 3 : 4;
  if (BuNo < 1 || BuNo > kinds) return 0;
  return static_cast<int32_t>(SteelCheckTable(BuNo).size());
}

void tetuobj::LoadRow(int32_t BuNo, int32_t i) {
  const std::span<const SteelCheckRow> table = SteelCheckTable(BuNo);
  if (i < 1 || static_cast<size_t>(i) > table.size()) return;
  const SteelCheckRow& row = table[static_cast<size_t>(i - 1)];
  H = row.H;
  B = row.B;
  t1 = row.t1;
  t2 = row.t2;
  A = row.A;
  W = row.W;
  Ix = row.Ix;
  Iy = row.Iy;
  _ix = row.ix;
  _iy = row.iy;
  Zx = row.Zx;
  Zy = row.Zy;
  ii = row.ii;
  n = row.n;
  Member = SteelDesignation(row, BuNo == 4);
}

// A pipe is told by ii, not by its table: for the stud a value below 1 cm counts as a pipe, which
// keeps a pipe's ii of 0 out of the division in CheckRow.
bool tetuobj::IsPipe() const { return variant_ == SteelCheckVariant::SHTETUDAN && std::trunc(ii) == 0; }

void tetuobj::CheckRow() {
  const bool stud = variant_ == SteelCheckVariant::SHTETUDAN;
  const bool shortTerm = TanCyo == 1;
  // 1. Flange-area formula.
  if (IsPipe()) {
    _fb1 = _Ft;
  } else {
    const double Af = B * t2 / 100, h = H / 10, lb = Lb * 100;
    // Example before rounding: B 100, t2 8, H 200 mm and Lb 4 m give Af 8 cm², h 20 and lb 400 cm,
    // so 900 * 8 / 8000 = 0.9 tf/cm², about 8.83 kN/cm².
    const double value = CmqRoundUp(900 * Af / (h * lb) * 9.80665);
    _fb1 = _Ft > value ? value : _Ft;
  }
  if (shortTerm) _fb1 *= 1.5;
  // 2. Slenderness formula (the moment-gradient factor C is 1).
  if (IsPipe()) {
    _fb2 = _Ft;
  } else {
    const double lambdaB = Lb * 100 / ii;
    const double ratio = lambdaB / omega;
    // At ratio 1 this gives 0.6 of _Ft; beyond about 1.58 it turns negative, and the choice of the
    // larger stress below then falls to _fb1.
    const double value = CmqRoundUp((1 - 0.4 * (ratio * ratio)) * _Ft);
    _fb2 = _Ft > value ? value : _Ft;
  }
  if (shortTerm) _fb2 *= 1.5;
  // 3.
  fb = _fb1 > _fb2 ? _fb1 : _fb2;
  // 4. Deflection in cm: ten times the modulus in tf/cm² serves as kN/cm².
  Twamikeka = Twamikeisu / (yang * Ix * 10);
  // 5. Compression.
  if (stud) {
    const double lx = Lkx * 100 / _ix, ly = Lky * 100 / _iy;
    Lamda = lx > ly ? lx : ly;
    const double ratio = Lamda / omega;
    const double mu = ratio * ratio;
    // The two curves meet at Lamda = omega: 0.6 / (1.5 + 2/3) is about 0.277, so only a rounding
    // gap remains there.
    _fc = omega >= Lamda ? CmqRoundUp((1 - 0.4 * mu) * FF / (1.5 + (2.0 / 3.0) * mu)) : CmqRoundUp(0.277 * FF / mu);
    if (shortTerm) _fc *= 1.5;
  }
  // 6. Bending (stud: with compression, rounded once after the sum).
  M_keka = stud ? CmqRoundUp(Moment * 100 / (fb * Zx) + NN / (A * _fc)) : CmqRoundUp(Moment * 100 / (fb * Zx));
  // 7. Shear on the full depth times the web; a pipe has two walls.
  Q_keka = IsPipe() ? CmqRoundUp(Sendan / (H * t1 * 2 * 0.01 * _Fs)) : CmqRoundUp(Sendan / (H * t1 * 0.01 * _Fs));
  // 8. Deflection limit: the smaller of the fixed limit and L/n.
  const double byRatio = Span * 100 / Twamiseigen2;
  // With limits of 2 cm and 300, a 4 m span gives 1.33 cm, while 8 m would give 2.67 and is held
  // to 2.
  MaxTwami = byRatio > Twamiseigen1 ? Twamiseigen1 : byRatio;
}

bool tetuobj::DeflectionPasses() const {
  return TanCyo == 0 ? Twamikeka < MaxTwami : Twamikeka < 1.5 * MaxTwami;
}

bool tetuobj::SlendernessPasses() const {
  return variant_ == SteelCheckVariant::TETUDAN || LamdaHandan >= Lamda;
}

void tetuobj::ClearSection() {
  H = B = t1 = t2 = 0;
  A = W = Ix = Iy = _ix = _iy = Zx = Zy = ii = n = 0;
  Member = QString::fromUtf16(kNoSectionLeft);
  // 100 is far over the limit of 1, so BendingPasses fails; Q_keka and the stresses keep the
  // values of the last checked row.
  M_keka = 100;
  Twamikeka = 100;
}

void tetuobj::Tetu_Kentei(int32_t BuNo) {
  const int32_t N = TableLength(BuNo);
  if (N == 0) {
    // A kind without a table: nothing to read.
    ClearSection();
    return;
  }
  // The raise stays in _Fs for later Danmen_UP calls, so inputData must run before each new
  // search; otherwise 9 would grow to 13.5 and then 20.25.
  if (TanCyo == 1) _Fs *= 1.5;
  for (int32_t i = 1;; ++i) {
    LoadRow(BuNo, i);
    CheckRow();
    // This comes before the pass test, so row N is never chosen, even if it would pass; basyo
    // keeps the last row tried.
    if (i >= N) {
      // The end row only closes the table.
      ClearSection();
      return;
    }
    basyo = i;
    if (BendingPasses() && ShearPasses() && DeflectionPasses() && SlendernessPasses()) return;
  }
}

void tetuobj::Danmen_UP(int32_t BuNo) {
  const int32_t N = TableLength(BuNo);
  if (N == 0) {
    ClearSection();
    return;
  }
  ++basyo;
  // With N = 3, row 2 is the last that can be loaded; further calls stay in the no-section state.
  if (basyo < N) {
    LoadRow(BuNo, basyo);
    CheckRow();
  } else {
    ClearSection();
  }
}

bool tetuobj::Buzai_dai(const QString& hh, double _h, double _b, double, double, double) {
  if (variant_ != SteelCheckVariant::TETUDAN || hh != QLatin1String("h")) return false;
  for (int32_t kind = 1; kind <= 3; ++kind) {
    const std::span<const SteelCheckRow> table = SteelCheckTable(kind);
    for (size_t i = 0; i < table.size(); ++i) {
      // The match is exact on both doubles, and the thicknesses and radius passed in are ignored.
      // basyo is not set, so Danmen_UP does not go on from this row.
      if (table[i].H == _h && table[i].B == _b) {
        LoadRow(kind, static_cast<int32_t>(i + 1));
        return true;
      }
    }
  }
  return false;
}

}  // namespace kelvo
