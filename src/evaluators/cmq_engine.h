// The CMQ engine: C (fixed-end moments), Mo and Q (end shears) of one beam span or cantilever
// under numbered load types, in the variants its calculators use, and the five-row driver.
#pragma once

#include "evaluators/calculator_helpers.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <span>

namespace kelvo {

// Round-up to hundredths: Trunc(x * 100 + 0.9) / 100 (toward zero for negative values).
double CmqRoundUp(double x);

// The engine's variants, named after the calculators' units that use them.
enum class CmqVariant : uint8_t {
  Cmqk_k,   // the C Mo Q form and the CMQ table form (five rows through Tkeisancmq)
  SHCMQ,    // the steel stud calculator
  cmq_n,    // the retaining-wall calculator
  CMQ_TN,   // the steel beam calculator: adds the beam's own weight
  CMQ_TN2,  // the calculation sheet: up to three loads summed
};

// What tells the variants apart. The per-type formulas are the same for all.
struct CmqRules {
  bool knowsType8 = false;          // two equal point loads at a from each end
  bool knowsTypes13And14 = false;   // cantilever under a linearly varying load
  bool zeroData1GivesZeros = false; // DATA1 = 0: all six results 0 (and no own weight)
  bool zeroData2CountsOne = false;  // types 1 and 10: DATA2 = 0 is taken as 1
  bool negativesAwayFromZero = false; // the round-up moves negative values away from zero
  bool loadPositionGuards = false;  // types 2, 6 and 12 with DATA2 beyond the span are refused
  bool ownWeight = false;           // the first data value the type leaves free is a uniform own weight
};
CmqRules CmqRulesOf(CmqVariant variant);

// One load row of the load grids: the load type and its data values.
struct RGriddata {
  int32_t _Type = 0;
  double Data1 = 0;
  double Data2 = 0;
  double Data3 = 0;  // carried for the retaining-wall calculator; no load type reads it
};

// The results of one row: CL, CR, Mo, QL, QR and the deflection term.
struct RKekadata {
  double _Cl = 0, _Cr = 0, _Mo = 0, _Ql = 0, _Qr = 0, _Twa = 0;
};

// The whole input and output of one span in the C Mo Q forms.
struct Rinputdata {
  QByteArray fgo;  // the member mark, CP932, at most kFgoBytes bytes (whole characters)
  double Spn = 0;  // span L in metres
  std::array<RGriddata, 5> inpData{};   // load rows NO.1 to NO.5
  std::array<RKekadata, 5> kakukeka{};  // results of each row
  RKekadata Totalkeka{};                // sums of the five rows

  static constexpr int kFgoBytes = 60;
  // Sets `fgo` from a text, cut to kFgoBytes bytes of CP932 without splitting a character.
  void SetMark(const QString& mark);
  QString Mark() const;
};

// The engine of variants A (Cmqk_k), A2 (SHCMQ) and B (cmq_n): give one load, read the six results.
// A computation without a number (a zero span or distance that divides, a value beyond the range of
// the round-up) throws CalcError; variant B's refused load positions give zeros and their message
// in `Refused`, for the caller to show.
class CMQObj {
 public:
  explicit CMQObj(CmqVariant variant = CmqVariant::Cmqk_k);

  std::array<double, 6> DATA{};  // DATA[1], DATA[2] hold DATA1, DATA2 (variant B keeps DATA3 in DATA[3])
  // Fixed-end moments C (left, right), simple-span moment Mo, end shears Q (left, right) and the
  // deflection term (deflection times E*I in kN*m^3, times 1 000 000).
  double CL = 0, CR = 0, M = 0, QL = 0, QR = 0, Tawami = 0;
  double SPN = 0;  // span L in metres
  // The message of a load position variant B refused in the last input (its results are zeros);
  // empty when none was.
  QString Refused;

  // Clears the results, takes the span and the row's data and computes its load type.
  void inputData(double _SPN, const RGriddata& _Data);
  // The same with the data as values in order: all but the last are taken (a caller passes one
  // more than the type reads), at most five.
  void inputData(double _SPN, int32_t _Type, std::span<const double> _Data);

  CmqVariant Variant() const { return variant_; }

 private:
  void Compute(int32_t type);
  CmqVariant variant_;
};

// The engine of variants C (inputData, with the beam's own weight) and D (inputData2, up to three
// loads for the calculation sheet).
class CMQTNObj {
 public:
  double SPN = 0;                   // span L in metres
  std::array<double, 10> DATA{};    // DATA[1], DATA[2], DATA[3], ... hold DATA1, DATA2, DATA3 of the load
  std::array<double, 10> kDATA{};   // the calculation sheet's ten values
  // Fixed-end moments C (left, right), simple-span moment Mo, end shears Q (left, right) and the
  // deflection term (deflection times E*I in kN*m^3, times 1 000 000).
  double CL = 0, CR = 0, M = 0, QL = 0, QR = 0, Tawami = 0;

  // Steel beam: clears the results, takes the span and DATA1, DATA2, DATA3, ... from `_Data` (at
  // most six) and computes the load type with the own weight the type leaves room for. A
  // computation without a number throws CalcError.
  void inputData(double _SPN, int32_t _Type, std::span<const double> _Data);
  // Calculation sheet: clears the results, takes the span and the ten values (span, then three
  // loads of type, DATA1, DATA2) and computes them.
  void inputData2(double _SPN, const std::array<double, 10>& _Data);
  // What the last inputData2 met and went on past: a type 8 load whose two point loads would
  // cross (its message; the results so far were dropped), for the sheet's caller to show.
  CalcNotices Notices;
  // The message of a type 8 load refused for its position.
  static QString Type8BeyondSpanText();

  // Computes up to three loads from kDATA: a first or second type 0 ends the computation,
  // unknown types add nothing. A computation without a number (a zero span or a zero distance
  // where they divide, a value beyond the round-up's range) turns all six results into 0: the
  // sheet has no way to report it.
  void K_Type2();
};

// Runs the five rows of an Rinputdata through variant A and sums them.
class Tkeisancmq {
 public:
  Rinputdata CMQAlldata;
  // Copies the record, computes the five rows into `kakukeka` and their sums into `Totalkeka`. A
  // row of type 0 or an unknown type gives zeros; a row without a number throws CalcError.
  void _input(const Rinputdata& _CmqD);
};

}  // namespace kelvo
