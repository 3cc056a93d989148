// The retaining-wall calculation of T- and L-shaped cantilever walls: weights and centroids,
// earth pressure, ground pressure, overturning and sliding, member design, and the text report.
#pragma once

#include "evaluators/calculator_helpers.h"
#include "evaluators/rc_materials.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace kelvo {

// The inputs of one retaining-wall calculation (lengths m, unit weights kN/m³, pressures kN/m²,
// covers cm), as read from the form's boxes.
struct Theki {
  QString fugo;  // the wall's mark, at most 20 CP932 bytes
  double w_t1 = 0, w_t2 = 0;  // stem thickness at the top and at the top of the base
  double B1 = 0, B2 = 0;      // toe and heel lengths (a toe of 0 makes the wall L-shaped)
  double H_t1 = 0, H_t2 = 0;  // base thickness at the ends and at the stem faces
  double H1 = 0, H2 = 0;      // front ground above the base bottom; wall above the front ground
  double w1 = 0, w2 = 0;      // surcharges on the backfill and on the front ground
  double con_W = 0;           // unit weight of concrete γc
  double to_W = 0;            // unit weight of soil γd
  double Masatu = 0;          // friction coefficient μ of the base
  double M_kaku = 0;          // internal friction angle φ, degrees
  double up_W = 0, dn_W = 0;  // carried, not used
  double Chitai = 0;          // allowable long-term bearing pressure fe
  double kabe_kaburi = 0;     // stem cover
  double yuka_kaburi = 0;     // base cover
  double anzenritu = 0;       // required sliding safety factor
  int32_t tekin_No1 = 2, tekin_No2 = 2, tekin_No3 = 2, tekin_No4 = 2;  // bar list positions (0..9)
  int32_t _conckyo = 1, _concsyu = 1, _syutetu = 1, _sttetu = 1;     // material codes
  double _gemma = 0;          // unit weight of lightweight concrete
};

// The mark as it is kept: whole characters within 20 CP932 bytes.
QString RetainingWallMark(const QString& text);

// The material objects the member design reads; the bar object is set per section.
struct RetainingWallMaterials {
  const Tconckyoudo& conc;   // concrete grade and kind
  const Ttekinkyoudo& tekin; // main-bar grade
  Ttekin_dan& danmen;        // bar size, set by DanmenSantei
};

// The message of a calculation that cannot go on with the inputs given.
inline constexpr char16_t kRetainingWallCheckInput[] = u"入力データーを確認してください！";

// One retaining-wall calculation object: the steps append their report lines to MyList and leave
// their results in the fields, which keep their values from one calculation to the next.
class RetainingWall {
 public:
  Theki Myheki;     // the inputs of the last calculation
  bool L_t = false; // T-shaped wall (a toe in front of the stem)
  QStringList MyList;  // the report lines
  CalcNotices Notices; // what the last calculation met and went on past, for the form to show

  // Results. Weights (kN) and centroids (m) of the wall body, the backfill and the toe soil.
  double Wc = 0, xc1 = 0, yc1 = 0, Wt1 = 0, xt1 = 0, yt1 = 0, Wt2 = 0, xt2 = 0, yt2 = 0;
  double Ws = 0, ys = 0;                 // surcharge pressure force and its height
  double Ws1 = 0, xs1 = 0, Ws2 = 0, xs2 = 0;  // surcharges on the heel and the toe
  double all_w = 0;                      // ΣW
  double _ka = 0;                        // active earth-pressure coefficient
  double doatu = 0, yd = 0;              // earth-pressure force and its height
  double _h = 0, _B = 0;                 // H and L
  double _e = 0, eL = 0, tm = 0;         // eccentricity, e/L, ΣM
  double max_s = 0, min_s = 0, xn = 0;   // ground pressures and the neutral-axis distance
  double mid1_s = 0, mid2_s = 0, mid3_s = 0;  // ground pressures at the base sections
  double tento_ritu = 0;                 // overturning ratio
  double yoko_ryoku = 0, katudo = 0, katudo_ritu = 0;  // ΣP, μΣW, Fs
  double mh1 = 0, mh2 = 0, mh3 = 0, qh1 = 0, qh2 = 0, qh3 = 0;  // stem moments and shears
  double mb1 = 0, mb2 = 0, mb3 = 0, mb4 = 0, mb5 = 0;           // base moments
  double qb1 = 0, qb2 = 0, qb3 = 0, qb4 = 0, qb5 = 0;           // base shears
  double t_w = 0;                        // heel load per unit area
  // The three result labels: bearing, sliding, overturning.
  QString Label12, Label13, Label44;

  // Takes the inputs and appends report section 1.
  void Nyuryoku(const Theki& heki);
  // Weight of the wall body and section 2's opening; a zero area adds the check message to
  // Notices and keeps Wc, xc1, yc1.
  void KabeZyuryo();
  // Weights of the backfill and the toe soil; a zero-area outline throws CalcError.
  void UragomeZyuryo();
  void TumasakiZyuryo();
  // Loads, earth pressure, stability (sections 3 and 4) and the labels. `tentoAnzenritu` is the
  // required overturning factor. A zero divisor throws CalcError before its quotient.
  void AnteiKeisan(double tentoAnzenritu);
  // The ground pressure under the base from the total weight and the eccentricity.
  void SettiAtu();

  // Designs the stem at three levels and the base at three sections (report section 5).
  void KabeDanmen(const RetainingWallMaterials& m);
  void BaseDanmen(const RetainingWallMaterials& m);
  // Appends the four lines of one section: thickness D (m), cover dt (cm), moment M (kN·m) and
  // shear Q (kN) per metre, kind 1 for top bars and 2 for others, `bar` a bar-list position.
  // A quotient that is undefined (no lever arm, no moment, no shear) leaves its field blank.
  void DanmenSantei(double D, double dt, double M, double Q, int kind, int32_t bar, const RetainingWallMaterials& m);

  // Runs every step in order on a cleared report and cleared notices. Throws CalcError when a
  // step cannot go on; the report list then holds a partial report that the caller does not show,
  // and Notices what was met before.
  void Calculate(const Theki& heki, double tentoAnzenritu, const RetainingWallMaterials& m);

 private:
  void Table(int k, const QString& title, double gamma, int32_t n, const double* x, const double* y,
             const double* A, const double* Gx, const double* Gy, double weight, double gx, double gy);
};

}  // namespace kelvo
