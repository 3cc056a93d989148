// The design of a rectangular reinforced-concrete beam by allowable stresses: steel ratios, bar
// areas and counts of eight sizes, bond, shear reinforcement and stirrup spacing (Trcg, Rgdan).
#pragma once

#include "evaluators/calculator_helpers.h"
#include "evaluators/rc_materials.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace kelvo {

// The input and result record of one beam. Index 0/1/2 of a three-value field is the left end,
// the centre and the right end; 0/1 of a two-value field the left and the right end. Lengths in
// cm, moments kN·m, shears kN, C in N/cm², ratios in percent, areas cm², spacings mm.
struct Rgdan {
  using D2 = std::array<double, 2>;
  using D3 = std::array<double, 3>;
  using B3 = std::array<uint8_t, 3>;

  QString fgo;  // beam mark, up to 31 characters
  double b = 0, d = 0, dt = 0;  // width, total depth, tension face to tension-bar centroid
  double dd = 0, j = 0;         // effective depth D − dt and lever arm 0.875·dd
  D3 ML{};     // long-term moment: ends positive with the top in tension, centre with the bottom
  D2 Mk{};     // seismic moment at the ends, made absolute
  D2 Ms_u{};   // short-term moment with the top in tension
  D2 Ms_d{};   // short-term moment with the bottom in tension (zero or negative)
  D2 QL{};     // long-term shear
  float Qk = 0;  // seismic shear of both ends, made absolute
  D2 Qd{};     // QL + Qk
  D2 Qs{};     // QL + warimasi·Qk, the short-term design shear
  double warimasi = 0;  // increase factor of the seismic shear
  D3 CL{};     // long-term moment coefficient
  D2 Cs_u{}, Cs_d{};  // short-term coefficients of Ms_u and Ms_d
  D3 ganma_L{};       // compression-bar ratio of CL
  D2 ganma_su{}, ganma_sd{};  // compression-bar ratios of Cs_u and Cs_d
  D3 pt_u{}, pt_d{};  // required ratios of the top and the bottom bars (%)
  D3 at_u{}, at_d{};  // required areas of the top and the bottom bars (cm²)
  D2 fcyaku{};        // required bond perimeter of the tension bars (cm)
  D2 alfa_L{}, alfa_s{};  // shear-span factors, long-term (rounded) and short-term
  double fsbj_L = 0, fsbj_s = 0;  // fs·b·j, long-term and short-term (kN)
  D2 afsbj_L{}, afsbj_s{};        // α·fs·b·j
  float pwk = 0;  // required shear reinforcement ratio (%)
  // Bar counts of each size (D13, D13/16, D16, D16/19, D19, D19/22, D22, D25), top and bottom.
  B3 hon_u13{}, hon_u1316{}, hon_u16{}, hon_u1619{}, hon_u19{}, hon_u1922{}, hon_u22{}, hon_u25{};
  B3 hon_d13{}, hon_d1316{}, hon_d16{}, hon_d1619{}, hon_d19{}, hon_d1922{}, hon_d22{}, hon_d25{};
  uint16_t stpitch10 = 0;  // stirrup spacing with two D10 legs (mm)
  uint16_t stpitch13 = 0;  // stirrup spacing with two D13 legs (mm)
  bool newhantei = false;  // set by the form, read by nothing here
  QString conmei;     // concrete grade name, up to 6
  QString consyu;     // concrete kind name, up to 14
  QString tekin_syu;  // main-bar grade name, up to 6
  QString tekin_st;   // stirrup grade name, up to 6
};

// The 28 lines of the text report of a designed beam: the forces, coefficients, ratios, areas,
// bond and shear on the left, the bar counts and the stirrup spacings on the right.
QStringList RcBeamReport(const Rgdan& g);

// The material choice of the form: list codes of the concrete grade (1..4) and kind (1..2), the
// main-bar and stirrup grades (1..2), and the shear increase factor α.
struct RcBeamMaterials {
  int32_t _fc = 2, _fcsyu = 1, _syutetu = 1, _sttetu = 1;
  float _Qwari = 2;
};
// Reads the five material cells (concrete grade, kind, α, main bars, stirrups): only the first
// character of a list cell counts, and a code outside its list (a hand-edited settings file)
// takes that field's default, since it would give zero stresses. Throws CalcError when α is no
// number.
RcBeamMaterials ReadRcBeamMaterials(const QStringList& cells);

// Reads the twelve input cells (mark, B, D, dt, ML left/centre/right, QL left/right, Mk
// left/right, Qk) into `g` with α as `warimasi` and `newhantei` set. Throws CalcError, leaving
// `g` as it was, for a cell that is no number or when B, D or dt is 0 or empty.
void ReadRcBeamInput(const QStringList& cells, double warimasi, Rgdan& g);

// The designer of one beam: created for one calculation, G_keisan once, freed.
class Trcg {
 public:
  // Designs `_hari` with the prepared materials. Returns the 2 % tension-bar and the 1.2 % shear
  // warnings in Notices, at most once each. Throws CalcError, leaving `_hari` untouched, when the
  // width or the effective depth is zero (every coefficient would divide by it).
  void G_keisan(const Ttekinkyoudo& _tetukyo, const Ttekinkyoudo& _sttetukyo, const Tconckyoudo& _con,
                Rgdan& _hari);

  CalcNotices Notices;  // the warnings of the last G_keisan, in the order met, for the form to show

 private:
  friend struct TrcgSeam;  // lets the tests reach the steps

  static double RoundUpHundredth(double x);
  void Warn(const QString& text);
  static double LargestOfFour(double a, double b, double c, double d);
  static double ShearSpanFactor(double M, double Q, double d);
  static double RequiredPerimeter(double M, double Q, double fa, double j);
  uint16_t MinimumBarCount(double at, double a) const;
  static double BalancedCoefficient(double ft, double fc);
  double CompressionRatio(double C, double ft, double fc) const;
  double RequiredTensionRatio(double C, double ft, double fc);
  double RequiredShearRatio(double Q, double afsbj, double B, double j, double wft);
  static uint16_t StirrupSpacing(double pw, double B, double D, double aw);
  void Design();

  Rgdan Myg;
  double aD10 = 0, aD13 = 0, aD1316 = 0, aD16 = 0, aD1619 = 0, aD19 = 0, aD1922 = 0, aD22 = 0, aD25 = 0;
  double sD10 = 0, sD13 = 0, sD1316 = 0, sD16 = 0, sD1619 = 0, sD19 = 0, sD1922 = 0, sD22 = 0, sD25 = 0;
  double Lft = 0, Lfc = 0, sft = 0, sfc = 0;  // main bars' tension, concrete compression
  double wLft = 0, wsft = 0;                  // stirrup steel tension
  double Lfa_u = 0, Lfa_d = 0, sfa_u = 0, sfa_d = 0;  // bond of top and other bars
  double Lfs = 0, sfs = 0;                    // concrete shear
  uint8_t consyu_no = 0;  // concrete kind (1 normal, others lightweight)
  bool han_syu = false;   // the 2 % warning was given in this calculation
  bool han_st = false;    // the 1.2 % warning was given in this calculation
};

}  // namespace kelvo
