// The steel beam and steel stud calculators without their widgets: the record of one calculation
// (DataCmq), reading the inputs and running the load analysis and the section check, and the
// texts of the two result labels and the report.
#pragma once

#include "evaluators/steel_materials.h"
#include "evaluators/steel_section_check.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace kelvo {

// Which calculator: the steel secondary beam or the steel stud.
enum class SteelCalculator : uint8_t { Beam, Stud };

// The text limits (CP932 bytes) of the record's texts.
inline constexpr int kFgoBytes = 25, kMemberBytes = 24, kGradeBytes = 5, kLoadingBytes = 8, kSupportBytes = 6;

// The message of a missing input.
inline constexpr char16_t kMissingInput[] = u"データーの未入力部分があります。";

// The inputs and results of one calculation, for both calculators.
struct DataCmq {
  QString Fgo;                     // mark (at most kFgoBytes CP932 bytes)
  double Spn = 0;                  // span (stud: height) L, m
  double Lb = 0;                   // lateral buckling length, m
  double NN = 0;                   // axial force, kN (stud)
  double Lkx = 0, Lky = 0;         // buckling lengths, m (stud)
  std::array<int32_t, 5> GTYPE{};  // load type of loads 1..5
  std::array<std::array<double, 3>, 5> GNO{};  // DATA1, DATA2 and the third value of each load
  std::array<double, 5> M{}, QL{}, QR{}, TWKE{};  // each load's moment, end shears, δ·EI
  double TM = 0, TQL = 0, TQR = 0, TTWKE = 0;    // their sums
  int32_t cyouki_tanki = 0;        // 0 long-term, 1 short-term
  int32_t Keizyou = 0;             // series (the check's kind number)
  int32_t sizi = 0;                // support: 0 simple beam, 1 cantilever (beam)
  QString Member;                  // designation or the no-section text (at most kMemberBytes)
  double Ix = 0, Iy = 0, Zx = 0, Zy = 0, A = 0, _ix = 0, _iy = 0, ii = 0, W = 0, n = 0;
  double fb = 0, _fb1 = 0, _fb2 = 0, _fs = 0;  // allowable stresses
  double Twamikeka = 0, M_keka = 0, Q_keka = 0;  // deflection cm, bending (combined) ratio, shear ratio
  QString kozainame;               // grade as listed
  QString kazyuname;               // "長期荷重" or "短期荷重"
  QString sitenname;               // "単純梁" or "片持梁" (beam)
  double fc = 0;                   // allowable compressive stress (stud)
  double Lamda = 0;                // slenderness (stud)
  double MaxTwami = 0;             // the long-term deflection limit the check used, cm
};

// What the form's controls hold at "計算".
struct SteelFormInputs {
  QString mark, span, lb;          // boxes of both forms
  QString nn, lkx, lky;            // the stud's axial force and buckling lengths
  std::array<std::array<QString, 3>, 5> loads;  // TYPE, DATA1, DATA2 cells of rows 1..5
  int32_t loading = 0;             // index of "荷重選択"
  int32_t series = 0;              // index of the series choice
  int32_t support = 0;             // index of "支持ﾀｲﾌﾟ" (beam)
  QString gradeName;               // the grade list's text
  double Twamiseigen1 = 2;         // largest deflection in force for the support, cm
  double Twamiseigen2 = 300;       // span ratio in force for the support
  double lamdaHandan = 250;        // largest slenderness (stud)
};

// "%6.3f" of x, empty for 0.
QString FloatToCell(double x);
// "%d" of k, empty for 0.
QString IntToCell(int32_t k);
// A cell as a number: blanks removed, empty 0, otherwise strict and through single precision.
double CellToFloat(const QString& text);
// A cell as a whole number: blanks removed, empty 0, otherwise strict.
int32_t CellToInt(const QString& text);
// a when a >= b, else b.
double LargerOf(double a, double b);

// A text cut to `bytes` bytes of CP932 without splitting a character.
QString CutToBytes(const QString& text, int bytes);

// Fills `MyData` from the inputs: loads through the load analysis of the calculator, the sums,
// then the section check (`tetu` of the matching variant) with the grade of `kozai`, and copies
// the results. Throws CalcError for a text that is no number where it is read strictly and for a
// span of 0 (the beam reads a span that is no number as 0); `MyData` is then cleared.
void Calculate(SteelCalculator kind, const SteelFormInputs& in, const kozaiobj& kozai, tetuobj& tetu,
               DataCmq& MyData);
// Copies the current section and the check's results into the record.
void CopyResults(SteelCalculator kind, const tetuobj& tetu, DataCmq& MyData);

// The stress label: empty for a span of 0.
QString ShowStressText(const DataCmq& d);
// The result label: empty for a span or deflection of 0.
QString ShowCheckText(SteelCalculator kind, const DataCmq& d);
// The report's lines; nothing when the deflection is 0 (the caller then shows kMissingInput).
std::optional<QStringList> WriteReport(SteelCalculator kind, const DataCmq& d);

// The judgements of the report's last three lines.
bool BendingOk(const DataCmq& d);
bool ShearOk(const DataCmq& d);
bool DeflectionOk(const DataCmq& d);

}  // namespace kelvo
