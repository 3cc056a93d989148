// The CMQ engine: one table of per-type formulas with the round-up to hundredths, driven by the
// rules of each variant; the five-row driver of the C Mo Q forms.
#include "evaluators/cmq_engine.h"

#include "evaluators/calculator_helpers.h"
#include "platform/charset.h"

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

const QString kNoNumberMessage = QStringLiteral("0 で除算しました。計算できません。");
const QString kBeyondRangeMessage = QStringLiteral("値が大きすぎます。計算できません。");

// The round-up of one computation. The hundredfold goes through a 64-bit truncation: a value
// outside its range (or no number at all) has no rounded value, which the computation notes.
class RoundUp {
 public:
  explicit RoundUp(bool awayFromZero) : away_(awayFromZero) {}
  long double operator()(long double x) {
    const long double h = x * 100 + (away_ && x < 0 ? -0.9L : 0.9L);
    if (!(h > -9223372036854775809.0L && h < 9223372036854775808.0L)) {
      (std::isfinite(h) ? beyondRange : noNumber) = true;
      return 0;
    }
    return std::trunc(h) / 100;
  }
  bool beyondRange = false;
  bool noNumber = false;

 private:
  bool away_;
};

// The six values of one load, before they are stored.
struct Six {
  long double cl = 0, cr = 0, m = 0, ql = 0, qr = 0, t = 0;  // t: the deflection term / 10^6
};

// The load's contributions by its type. False for a type the rules do not know.
bool LoadFormula(const CmqRules& rules, int32_t type, long double L, long double d1, long double d2,
                 RoundUp& R, Six& s) {
  switch (type) {
    case 1:
    case 10: {
      const long double w = d1 * (rules.zeroData2CountsOne && d2 == 0 ? 1 : d2);
      if (type == 1) {
        s.cl = s.cr = R(w * L * L / 12);
        s.m = R(w * L * L / 8);
        s.ql = s.qr = R(w * L / 2);
        s.t = 5 * w * L * L * L * L / 384;
      } else {
        s.m = R(w * L * L / 2);
        s.ql = s.qr = R(w * L);
        s.t = w * L * L * L * L / 8;
      }
      return true;
    }
    case 2: {
      // a is measured from the left end, so the left end, nearer the load while a < b, takes
      // the larger fixed-end moment P a b^2 / L^2.
      const long double P = d1, a = d2, b = L - a;
      s.cl = R(P * a * b * b / (L * L));
      s.cr = R(P * a * a * b / (L * L));
      s.m = R(P * a * b / L);
      s.ql = R(P * b / L);
      s.qr = R(P * a / L);
      s.t = P * a * a * b * b / (3 * L);
      return true;
    }
    case 3: {
      const long double P = d1;
      s.cl = s.cr = R(P * L / 8);
      s.m = R(P * L / 4);
      s.ql = s.qr = R(P / 2);
      s.t = P * L * L * L / 48;
      return true;
    }
    case 4: {
      const long double P = d1;
      s.cl = s.cr = R(2 * P * L / 9);
      s.m = R(P * L / 3);
      s.ql = s.qr = P;  // the load itself, not rounded
      s.t = 23 * P * L * L * L / 648;
      return true;
    }
    case 5: {
      const long double P = d1;
      s.cl = s.cr = R(5 * P * L / 16);
      s.m = R(P * L / 2);
      s.ql = s.qr = R(1.5L * P);
      s.t = 19 * P * L * L * L / 384;
      return true;
    }
    case 6: {
      const long double c = d2 / 2, w = d1 * d2 / 2;
      s.cl = s.cr = R((L * L - 2 * c * c + c * c * c / L) * w / 12);
      s.m = R((3 * L * L - 4 * c * c) * w / 24);
      s.ql = s.qr = R(w * (L - c) / 2);
      const long double k = 5 * L * L - 4 * c * c;
      s.t = k * k * w / 1920;
      return true;
    }
    case 7: {
      const long double w = d1 * L / 2;
      s.cl = s.cr = R(5 * w * L * L / 96);
      s.m = R(w * L * L / 12);
      s.ql = s.qr = R(w * L / 4);
      s.t = w * L * L * L * L / 120;
      return true;
    }
    case 8: {
      if (!rules.knowsType8) return false;
      const long double P = d1, a = d2;
      s.m = R(P * a);
      s.ql = s.qr = R(P);
      s.t = (3 * L * L - 4 * a * a) * a * P / 24;
      return true;
    }
    case 11: {
      const long double P = d1;
      s.m = R(P * L);
      s.ql = s.qr = P;
      s.t = P * L * L * L / 3;
      return true;
    }
    case 12: {
      const long double P = d1, a = d2;
      s.m = R(P * a);
      s.ql = s.qr = P;
      s.t = (1 + 3 * (L - a) / (2 * a)) * P * a * a * a / 3;
      return true;
    }
    case 13:
    case 14: {
      if (!rules.knowsTypes13And14) return false;
      // The varying part w2 - w1 is largest at the fixed end (13) or at the free end (14).
      const long double w1 = d1, dw = d2 - d1;
      s.m = R(w1 * L * L / 2) + R(dw * L * L / (type == 13 ? 6 : 3));
      s.ql = s.qr = R(w1 * L) + R(dw * L / 2);
      s.t = 0;
      return true;
    }
    default:
      return false;
  }
}

// The load as stored in Double fields, or the error when it has no number.
struct Stored {
  double cl = 0, cr = 0, m = 0, ql = 0, qr = 0, t = 0;
};

Stored Store(const Six& s) {
  return {static_cast<double>(s.cl), static_cast<double>(s.cr), static_cast<double>(s.m),
          static_cast<double>(s.ql), static_cast<double>(s.qr), static_cast<double>(s.t * 1000000)};
}

bool AllFinite(const Stored& s) {
  return std::isfinite(s.cl) && std::isfinite(s.cr) && std::isfinite(s.m) && std::isfinite(s.ql) &&
         std::isfinite(s.qr) && std::isfinite(s.t);
}

// Throws the calculation error when the computation had no number.
void CheckOrThrow(const Stored& s, const RoundUp& R) {
  if (R.noNumber || !AllFinite(s)) throw CalcError(kNoNumberMessage);
  if (R.beyondRange) throw CalcError(kBeyondRangeMessage);
}

// The steel beam's own weight w0 (a uniform load on the whole span or cantilever) added to a
// type's stored results.
void AddOwnWeight(int32_t type, long double L, long double w0, RoundUp& R, Stored& s) {
  if (w0 == 0) return;
  if (type <= 7) {
    const long double c = R(w0 * L * L / 12);
    s.cl = static_cast<double>(s.cl + c);
    s.cr = static_cast<double>(s.cr + c);
    s.m = static_cast<double>(s.m + R(w0 * L * L / 8));
    const long double q = R(w0 * L / 2);
    s.ql = static_cast<double>(s.ql + q);
    s.qr = static_cast<double>(s.qr + q);
    s.t = static_cast<double>(s.t + 5 * w0 * L * L * L * L / 384 * 1000000);
  } else {
    s.cl = s.cr = 0;
    s.m = static_cast<double>(s.m + R(w0 * L * L / 2));
    s.ql = static_cast<double>(s.ql + R(w0 * L));
    s.qr = s.ql;
    s.t = static_cast<double>(s.t + w0 * L * L * L * L / 8 * 1000000);
  }
}

// The load-position guards of the retaining-wall variant: the message of a refused load, or none.
QString GuardMessage(int32_t type, double span, double d2) {
  if (type == 2 && d2 >= span)
    return QStringLiteral("TYPE2:荷重位置(DATA2)がスパン以上です！\r      計算不可能! 位置を変更してください。");
  if (type == 6 && d2 >= span)
    return QStringLiteral("TYPE6:Ｌｘ(DATA2)がスパン以上です！\r      計算不可能! 寸法を変更してください。");
  if (type == 12 && d2 > span)
    return QStringLiteral("TYPE12:荷重位置(DATA2)がスパン以上です！\r       計算不可能! 位置を変更してください。");
  return {};
}

// One load by a variant's rules: zeros where DATA1 = 0 gives zeros, for a refused load position
// (its message in `refused`) and for a type the variant does not know; the calculation error
// when the computation has no number.
Stored ComputeLoad(const CmqRules& rules, int32_t type, double L, double d1, double d2, double d3,
                   QString& refused) {
  refused.clear();
  if (rules.zeroData1GivesZeros && d1 == 0) return {};
  if (rules.loadPositionGuards) {
    refused = GuardMessage(type, L, d2);
    if (!refused.isEmpty()) return {};
  }
  RoundUp R(rules.negativesAwayFromZero);
  Six six;
  if (!LoadFormula(rules, type, L, d1, d2, R, six)) return {};
  Stored s = Store(six);
  if (rules.ownWeight) {
    // The own weight sits in the first value the type leaves free.
    const bool readsData2 = type == 1 || type == 2 || type == 6 || type == 10 || type == 12;
    AddOwnWeight(type, L, readsData2 ? d3 : d2, R, s);
  }
  CheckOrThrow(s, R);
  return s;
}

}  // namespace

double CmqRoundUp(double x) {
  RoundUp R(false);
  return static_cast<double>(R(x));
}

CmqRules CmqRulesOf(CmqVariant variant) {
  CmqRules r;
  switch (variant) {
    case CmqVariant::Cmqk_k:
    case CmqVariant::SHCMQ:
      r.zeroData1GivesZeros = true;
      break;
    case CmqVariant::cmq_n:
      r.knowsTypes13And14 = true;
      r.negativesAwayFromZero = true;
      r.loadPositionGuards = true;
      break;
    case CmqVariant::CMQ_TN:
      r.zeroData1GivesZeros = true;
      r.zeroData2CountsOne = true;
      r.ownWeight = true;
      break;
    case CmqVariant::CMQ_TN2:
      r.knowsType8 = true;
      r.zeroData2CountsOne = true;
      break;
  }
  return r;
}

void Rinputdata::SetMark(const QString& mark) { fgo = ToCp932Cut(mark, kFgoBytes); }

QString Rinputdata::Mark() const { return FromCp932(fgo); }

// ---- CMQObj: variants A, A2 and B.

CMQObj::CMQObj(CmqVariant variant) : variant_(variant) {}

void CMQObj::inputData(double _SPN, const RGriddata& _Data) {
  CL = CR = M = QL = QR = Tawami = 0;
  DATA = {};
  SPN = _SPN;
  DATA[1] = _Data.Data1;
  DATA[2] = _Data.Data2;
  if (variant_ == CmqVariant::cmq_n) DATA[3] = _Data.Data3;
  Compute(_Data._Type);
}

void CMQObj::inputData(double _SPN, int32_t _Type, std::span<const double> _Data) {
  CL = CR = M = QL = QR = Tawami = 0;
  DATA = {};
  SPN = _SPN;
  const size_t taken = std::min<size_t>(_Data.empty() ? 0 : _Data.size() - 1, DATA.size() - 1);
  for (size_t i = 0; i < taken; ++i) DATA[i + 1] = _Data[i];
  Compute(_Type);
}

void CMQObj::Compute(int32_t type) {
  const Stored s = ComputeLoad(CmqRulesOf(variant_), type, SPN, DATA[1], DATA[2], DATA[3], Refused);
  CL = s.cl, CR = s.cr, M = s.m, QL = s.ql, QR = s.qr, Tawami = s.t;
}

// ---- CMQTNObj: variant C (steel beam) and variant D (calculation sheet).

void CMQTNObj::inputData(double _SPN, int32_t _Type, std::span<const double> _Data) {
  CL = CR = M = QL = QR = Tawami = 0;
  DATA = {};
  SPN = _SPN;
  const size_t taken = std::min<size_t>(_Data.size(), 6);
  for (size_t i = 0; i < taken; ++i) DATA[i + 1] = _Data[i];
  QString refused;  // this variant refuses no load position
  const Stored s = ComputeLoad(CmqRulesOf(CmqVariant::CMQ_TN), _Type, SPN, DATA[1], DATA[2], DATA[3], refused);
  CL = s.cl, CR = s.cr, M = s.m, QL = s.ql, QR = s.qr, Tawami = s.t;
}

void CMQTNObj::inputData2(double _SPN, const std::array<double, 10>& _Data) {
  CL = CR = M = QL = QR = Tawami = 0;
  SPN = _SPN;
  kDATA = _Data;
  K_Type2();
}

QString CMQTNObj::Type8BeyondSpanText() { return QStringLiteral("荷重位置がスパンを超えました（typ8）"); }

void CMQTNObj::K_Type2() {
  CL = CR = M = QL = QR = Tawami = 0;
  Notices.clear();
  const CmqRules rules = CmqRulesOf(CmqVariant::CMQ_TN2);
  RoundUp R(rules.negativesAwayFromZero);
  bool noNumber = false;
  for (int load = 0; load < 3; ++load) {
    const double typeValue = kDATA[1 + 3 * load];
    const int32_t type = std::isfinite(typeValue) && std::fabs(typeValue) < 2147483647.0
                             ? static_cast<int32_t>(std::trunc(typeValue))
                             : -1;
    if (type == 0) {
      if (load < 2) break;
      continue;
    }
    DATA[1] = kDATA[2 + 3 * load];
    DATA[2] = kDATA[3 + 3 * load];
    if (type == 8 && SPN <= 2 * DATA[2]) {
      // The two loads at a from each end would cross: everything so far is dropped.
      CL = CR = M = QL = QR = Tawami = 0;
      Notices.push_back({CalcNotice::Kind::Information, Type8BeyondSpanText()});
      continue;
    }
    Six six;
    if (!LoadFormula(rules, type, SPN, DATA[1], DATA[2], R, six)) continue;
    const Stored s = Store(six);
    noNumber = noNumber || !AllFinite(s);
    CL += s.cl;
    CR += s.cr;
    M += s.m;
    QL += s.ql;
    QR += s.qr;
    Tawami += s.t;
  }
  if (noNumber || R.noNumber || R.beyondRange || !AllFinite({CL, CR, M, QL, QR, Tawami}))
    CL = CR = M = QL = QR = Tawami = 0;
}

// ---- Tkeisancmq: the five rows of the C Mo Q forms.

void Tkeisancmq::_input(const Rinputdata& _CmqD) {
  CMQAlldata = _CmqD;
  CMQObj cmq(CmqVariant::Cmqk_k);
  RKekadata& total = CMQAlldata.Totalkeka;
  total = {};
  for (size_t row = 0; row < CMQAlldata.inpData.size(); ++row) {
    cmq.inputData(CMQAlldata.Spn, CMQAlldata.inpData[row]);
    CMQAlldata.kakukeka[row] = {cmq.CL, cmq.CR, cmq.M, cmq.QL, cmq.QR, cmq.Tawami};
    total._Cl += cmq.CL;
    total._Cr += cmq.CR;
    total._Mo += cmq.M;
    total._Ql += cmq.QL;
    total._Qr += cmq.QR;
    total._Twa += cmq.Tawami;
  }
}

}  // namespace kelvo
