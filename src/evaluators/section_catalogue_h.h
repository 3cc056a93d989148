// H-shaped sections of the section catalogue: the one set of H formulas, the free-size built-up H
// (its set-up and its computation from the input cells), the light H, the I-beams and the CT
// sections, as listing lines.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace kelvo {

// Size codes: the free-size built-up H and the I-beams.
inline constexpr int kBuiltUpHCode = 63;
inline constexpr int kFirstIBeamCode = 650, kLastIBeamCode = 669;
inline constexpr int kFirstLightHCode = 65, kLastLightHCode = 95;
inline constexpr int kFirstCTCode = 720, kLastCTCode = 771;

// The properties the H formulas give for H, B, tw, tf and r in centimetres.
struct HProperties {
  double A = 0, Ix = 0, Iy = 0, Zx = 0, Zy = 0, Zpx = 0, Zpy = 0, ix = 0, iy = 0, ib = 0, eta = 0;
  double Ax = 0, Ay = 0, Wg = 0, Wn = 0;
};
// The formulas with the fillets' area K·r² (K = 4 − π) and centroid 0.2234·r; Wn = Wg × `wnFactor`.
// Nothing when a value cannot be computed (an area of 0, the root of a negative number).
std::optional<HProperties> HFormulas(double H, double B, double tw, double tf, double r, double wnFactor);

// The input row's headings: "H(mm)", "B(mm)", "tw(mm)", "tf(mm)", "r(mm)".
QStringList BuiltUpHTitles();
// The listing of the built-up H before anything was computed: BH-0×0×0×0 and zero values, with
// the third section modulus [Ze] when `zeView`.
QStringList BuiltUpHSetup(bool zeView);

// What "計算" gives for the five input cells H, B, tw, tf, r (mm; a text that is no number reads
// 0): nothing to write when H, B or tf is 0; with tw 0 the fillet goes (r 0, its cell emptied).
struct BuiltUpResult {
  std::optional<QStringList> lines;  // the listing, or nothing (the listing shown stays)
  bool emptyR = false;               // the r cell is to be emptied
  QString error;                     // a computation that failed: its message, and no listing
};
BuiltUpResult CalcBuiltUpH(const std::array<QString, 5>& cells);

// The listing of the rolled H of size code 1..62, with the third section modulus [Ze] when
// `zeView` (0 where the catalogue gives none); code 63 gives the built-up H's set-up. Nothing for
// any other code.
std::optional<QStringList> ShowHSection(int code, bool zeView);

// The listing of the light H of size code 65..95 (no fillets, every property computed, Wn = Wg ×
// 9.80665); nothing for any other code.
std::optional<QStringList> ShowLightH(int code);

// The listing of the I-beam of size code 650..669; nothing for any other code.
std::optional<QStringList> ShowIBeam(int code);
// H, B, tw, tf, r (mm; the sixth value 0) of the rolled H of size codes first..last (kept within
// 1..62) in code order, and H, B, tw, tf of the light H: the one table the member figures read too.
std::vector<std::array<double, 6>> RolledHDimensions(int first, int last);
std::vector<std::array<double, 6>> LightHDimensions();
// H, B, tw, tf, r1, r2 (mm) of the I-beams in code order: the one table the member figures and the
// member form's catalogue read too.
std::vector<std::array<double, 6>> IBeamDimensions();

// One cut T of the CT table: the tee's depth H, its flange width B, web tw, flange tf, fillet r
// (mm) and its area A (cm²).
struct CTSize {
  double H, B, tw, tf, r, A;
};
// The one table of CT sections, each half of a rolled H of the H table with that H's fillet: the
// catalogue's rows (codes 720..771) in code order, then the tees its tree does not list, which the
// member figures offer. Every use selects its rows from it by size.
std::vector<CTSize> CTSizes();
// The first CT of the table with these sizes; nothing when the table has none.
std::optional<CTSize> FindCT(double H, double B, double tw, double tf);

// The listing of the CT section (a rolled H split along its web) of size code 720..771, from the
// CT table's values; nothing for any other code.
std::optional<QStringList> ShowCTSection(int code);

}  // namespace kelvo
