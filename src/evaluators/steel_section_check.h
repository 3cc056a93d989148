// tetuobj: the steel section check. Bending, shear and deflection (a stud adds axial force and
// slenderness) of rolled H-sections and square pipes, the search for the first passing section
// of a series, the step to the next size and the look-up of a section by its size.
#pragma once

#include <QString>

#include <cstdint>
#include <span>

namespace kelvo {

// One row of a section table: dimensions in mm, A cm², W N/m, I cm⁴, i cm, Z cm³; ii the radius
// of gyration for lateral buckling (0 for pipes), n = ii·H/Af (0 for pipes).
struct SteelCheckRow {
  double H, B, t1, t2, r, A, W, Ix, Iy, ix, iy, Zx, Zy, ii, n;
};

// The table of kind `BuNo`: 1 narrow, 2 medium, 3 wide-flange H (each ending with a repeat of its
// last row), 4 square pipes; empty for any other kind.
std::span<const SteelCheckRow> SteelCheckTable(int32_t BuNo);

// The two variants: the beam (TETUDAN) and the stud with axial force (SHTETUDAN).
enum class SteelCheckVariant : uint8_t { TETUDAN, SHTETUDAN };

// The text of the no-section state.
inline constexpr char16_t kNoSectionLeft[] = u"断面がもう有りません！";

class tetuobj {
 public:
  explicit tetuobj(SteelCheckVariant variant = SteelCheckVariant::TETUDAN) : variant_(variant) {}

  SteelCheckVariant Variant() const { return variant_; }

  // Inputs.
  double Span = 0;          // span L, m
  double Lb = 0;            // unbraced length for lateral buckling, m
  double Moment = 0;        // design bending moment, kN·m
  double Sendan = 0;        // design shear force, kN
  double Twamikeisu = 0;    // deflection term δ·EI of the load analysis
  double NN = 0;            // axial force, kN (stud)
  double yang = 0;          // Young's modulus, tf/cm²
  double FF = 0;            // design strength F, kN/cm² (stud)
  double _Ft = 0;           // long-term allowable tensile stress, kN/cm²
  double _Fs = 0;           // allowable shear stress, kN/cm² (scaled in place for short-term)
  double omega = 0;         // limit slenderness Λ
  int32_t TanCyo = 0;       // 0 long-term, 1 short-term
  double Twamiseigen1 = 0;  // largest allowed deflection, cm
  double Twamiseigen2 = 0;  // span ratio n of the deflection limit L/n
  double Lkx = 0, Lky = 0;  // buckling lengths about the strong and weak axis, m (stud)
  double LamdaHandan = 0;   // largest allowed slenderness (stud)

  // The current section.
  double H = 0, B = 0, t1 = 0, t2 = 0;  // mm
  double A = 0, W = 0, Ix = 0, Iy = 0, _ix = 0, _iy = 0, Zx = 0, Zy = 0, ii = 0, n = 0;
  QString Member;  // designation, or the no-section text

  // Results.
  double _fb1 = 0;        // allowable bending stress of the flange-area formula
  double _fb2 = 0;        // allowable bending stress of the slenderness formula
  double fb = 0;          // the larger of the two
  double _fc = 0;         // allowable compressive stress (stud)
  double Lamda = 0;       // slenderness λ (stud)
  double Twamikeka = 0;   // deflection, cm
  double MaxTwami = 0;    // deflection limit in force (long-term), cm
  double M_keka = 0;      // bending ratio (stud: combined ratio)
  double Q_keka = 0;      // shear ratio
  int32_t basyo = 0;      // row number of the current section

  // Beam: stores the inputs; a `_zLb` of 0 takes the span.
  void inputData(double _Span, double _zLb, double _Moment, double _Sendan, double _Twamikeisu, double _yang,
                 double __Ft, double __Fs, double _Ramda, int32_t _TanCyo, double _Twamiseigen1,
                 double _Twamiseigen2);
  // Stud: stores the inputs as given.
  void inputData(double _Span, double _zLb, double _Lkx, double _Lky, double _Moment, double _Sendan, double _NN,
                 double _Twamikeisu, double _yang, double __FF, double __Ft, double __Fs, double _Ramda,
                 int32_t _TanCyo, double _Twamiseigen1, double _Twamiseigen2, double _LamdaHandan);

  // The first section of kind `BuNo` that passes every test, or the no-section state. A kind
  // without a table gives the no-section state at once.
  void Tetu_Kentei(int32_t BuNo);
  // The next row of the same kind, checked without a pass test, or the no-section state.
  void Danmen_UP(int32_t BuNo);
  // Beam: loads the H row of size `_h` × `_b` (kind exactly "h"; narrow, medium, wide in this
  // order) without checking it; anything else leaves the object as it was. True when found.
  bool Buzai_dai(const QString& hh, double _h, double _b, double _tw, double _tf, double r);

  // The steps, open to tests.
  int32_t TableLength(int32_t BuNo) const;  // rows including the end position; 0 for no table
  void LoadRow(int32_t BuNo, int32_t i);     // copies row i (from 1) and its designation
  void CheckRow();                           // the check steps on the current section
  void ClearSection();                       // the no-section state
  bool BendingPasses() const { return M_keka < 1; }
  bool ShearPasses() const { return Q_keka < 1; }
  bool DeflectionPasses() const;
  bool SlendernessPasses() const;  // always true for the beam

 private:
  bool IsPipe() const;
  SteelCheckVariant variant_;
};

// "H -%3.0f x %3.0f x %3.1f x %2.0f" of an H row, "□ -%3.0f x %3.0f x %3.1f" of a square pipe.
QString SteelDesignation(const SteelCheckRow& row, bool pipe);

}  // namespace kelvo
