// CMQTNObj: C, Mo and Q of one beam span under up to three numbered loads, as the
// calculation sheet's load function uses them (fixed-end moments, Mo, end shears, deflection term).
#pragma once

#include <array>
#include <cstdint>

namespace kelvo {

// Round-up to hundredths: Trunc(x * 100 + 0.9) / 100 (toward zero for negative values).
double CmqRoundUp(double x);

// The CMQ engine of one span: give the span and loads to inputData2, read the six results.
class CMQTNObj {
 public:
  double SPN = 0;                   // span L in metres
  std::array<double, 10> DATA{};    // work area: DATA[1], DATA[2] hold DATA1, DATA2 of the load being added
  std::array<double, 10> kDATA{};   // the caller's ten values
  // Fixed-end moments C (left, right), simple-span moment Mo, end shears Q (left, right) and the
  // deflection term (deflection times E*I in kN*m^3, times 1 000 000).
  double CL = 0, CR = 0, M = 0, QL = 0, QR = 0, Tawami = 0;

  // Clears the results, takes the span and the ten values (span, then three loads of
  // type, DATA1, DATA2) and computes them.
  void inputData2(double _SPN, const std::array<double, 10>& _Data);
  // Computes up to three loads from kDATA: a first or second type 0 ends the computation,
  // unknown types add nothing. A result that is no finite number (a zero span or a zero
  // distance where they divide) turns all six results into 0.
  void K_Type2();

 private:
  // Adds the contributions of one load of `type` with DATA1, DATA2 in DATA.
  void AddLoad(int32_t type);
};

}  // namespace kelvo
