// TYukaMenobj, the floor-area object: every figure the user picks (a triangle, a quadrilateral, a
// circle or an arc of at most a half circle) becomes a row with its dimension texts, measure lines,
// a numbered mark and its area computed from the dimensions as shown, so that the table's formula
// column reproduces every subtotal. The table is built as drawing elements in its own coordinates
// (top-left corner at the origin, rows downward). It never touches a drawing: the canvas commits
// the rows and hands the table to the copy buffer.
#pragma once

#include "calc_objects/calc_records.h"
#include "calc_objects/text/text_item.h"
#include "evaluators/calculator_helpers.h"
#include "geometry/geometry_records.h"
#include "settings/startup_records.h"
#include "store/element_record.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace kelvo {

// One row: a figure with its texts, lines and area.
struct RYukaData {
  RSendata EnKeiSen;  // not filled
  Rmoziko Yokostr;    // first dimension text
  Rmoziko Tatestr;    // second dimension text
  Rmoziko Tate2str;   // third dimension text
  Rmoziko Ekakustr;   // the angle text of a segment
  Rmoziko Fugostr;    // the symbol number
  Renkodata FugoEn;   // the mark around the number
  Renkodata EnEn;     // not filled
  RSendata YaSen, YaSen2, YaSen3, YaSen4;  // measure lines
  QString syoukei;    // the area of the row as shown
  uint8_t KType = 0;     // kYukaQuadrilateral, kYukaTriangle or kYukaCircle
  uint8_t Box_Type = 0;  // quadrilateral: 0 rectangle, 1 trapezoid, 2 other; circle: 0 whole,
                         // 1 segment, 2 half circle
};

inline constexpr uint8_t kYukaQuadrilateral = 0;
inline constexpr uint8_t kYukaTriangle = 1;
inline constexpr uint8_t kYukaCircle = 2;

// The refusal of an arc of more than a half circle.
inline constexpr char16_t kLargeArcMessage[] = u"半円以上の円弧は、計算できません！";
// The refusal of four points that outline no convex quadrilateral.
inline constexpr char16_t kNotConvexMessage[] =
    u"4点が凸の四角形になっていないため、計算できません！";

class TYukaMenobj {
 public:
  // create. `styles` are the drawing's 61 text styles; `settings` the table settings, read again
  // at every use from the field Settings. _moziban and _mozibanF are accepted and not used: every
  // text takes the settings' str_no.
  TYukaMenobj(uint8_t _Grp, uint8_t _Lay, double _scale, const std::vector<Rmoziretu2>& styles,
              uint8_t _moziban, uint8_t _mozibanF, const RFirstData22Rec& settings);

  // A quadrilateral (YTyp 0) or triangle (YTyp 1, P4 ignored) in pick order; other kinds do
  // nothing. Four points outlining no convex quadrilateral are refused: no row, and the refusal's
  // warning returned for the caller to show.
  CalcNotices Add(double _x1, double _y1, double _x2, double _y2, double _x3, double _y3, double _x4,
                  double _y4, uint8_t YTyp);
  // A circle or arc element picked at (_x1, _y1) (YTyp 2); an arc of more than a half circle is
  // refused (no row, its warning returned), anything but a circle element is ignored.
  CalcNotices EnAdd(double _x1, double _y1, Rdata _EnRdata, uint8_t YTyp);
  // Removes the last row; its number goes to the next row.
  void Back();
  // Builds the table into FHyouData and FHyouStrData; with no rows it stays empty.
  void HyouSakuZu();

  // The counter-clockwise sweep from start to end, degrees.
  static double ArcSweep(double start, double end);
  // The angle (0..180) between the directions A->B and C->D.
  static double AngleBetween(double ax, double ay, double bx, double by, double cx, double cy,
                             double dx, double dy);

  int32_t Fichi = 0;
  double scale = 1;
  double Kakudo = 0;
  uint8_t Str_No2 = 1;
  uint8_t MyGrp = 0, MyLay = 0;
  QString Yukamenseki;
  uint8_t Heikou_ichi = 0;  // the parallel pair of the last trapezoid: 0 P1P2/P3P4, 1 P2P3/P4P1
  int32_t Syoki_ban = 1;
  std::array<Rmoziretu2, 61> MoziRetu{};
  std::vector<RYukaData> FYukaData;
  std::vector<Rdata> FHyouData;
  QStringList FHyouStrData;
  uint8_t FStr_No = 1;
  RFirstData22Rec Settings;

 private:
  const Rmoziretu2& TextStyle() const { return MoziRetu[FStr_No]; }
  QString FormatLength(double l) const;
  QString FormatSideLength(double x1, double y1, double x2, double y2) const;
  QString FormatArea(double a) const;
  QString AreaOfProduct(const QString& a, const QString& b) const;
  QString AreaOfProductTimes(const QString& a, const QString& b, double k) const;
  QString AreaOfSquare(const QString& a, double k) const;
  QString AreaOfTwoProducts(const QString& a, const QString& b, const QString& c, const QString& d,
                            double k) const;
  QString AreaOfTrapezoid(const QString& a, const QString& b, const QString& h) const;
  QString AreaOfSegment(const QString& c, const QString& h, const QString& angle,
                        const QString& r) const;
  // Places m at anchor point (x, y) by `anchor`, turned by Kakudo.
  void PlaceText(Rmoziko& m, double x, double y, int32_t anchor) const;
  // A dimension text centred on P->Q, reading along `angle`.
  Rmoziko DimensionText(const QString& text, double px, double py, double qx, double qy, double angle);
  // A dimension text of the length P->Q reading along P->Q.
  Rmoziko SideText(double px, double py, double qx, double qy);
  RSendata MeasureLine(double x1, double y1, double x2, double y2) const;
  // The symbol number of the row at (x, y) by `anchor` with its mark.
  void PlaceNumber(RYukaData& r, double x, double y, int32_t anchor, double markRadius,
                   double flattening);
  void FinishRow(RYukaData& r, const QString& area);

  // Triangles.
  void AddTriangle(double x1, double y1, double x2, double y2, double x3, double y3);
  // Orders the points for their texts; true for a right triangle.
  bool OrderTriangle(Tpointdbl& p1, Tpointdbl& p2, Tpointdbl& p3) const;
  void OrderRightTriangle(Tpointdbl& p1, Tpointdbl& p2, Tpointdbl& p3) const;
  void OrderTriangleBase(Tpointdbl& p1, Tpointdbl& p2, Tpointdbl& p3) const;

  // Quadrilaterals.
  CalcNotices AddQuadrilateral(uint8_t YTyp, Tpointdbl p1, Tpointdbl p2, Tpointdbl p3, Tpointdbl p4);
  bool OrderQuadrilateral(Tpointdbl& p1, Tpointdbl& p2, Tpointdbl& p3, Tpointdbl& p4) const;
  uint8_t ClassifyQuadrilateral(Tpointdbl& p1, Tpointdbl& p2, Tpointdbl& p3, Tpointdbl& p4);
  static Tpointdbl MidOfLongestSide(const Tpointdbl& p1, const Tpointdbl& p2, const Tpointdbl& p3);
  static Tpointdbl MeanOfFourPoints(const Tpointdbl& p1, const Tpointdbl& p2, const Tpointdbl& p3,
                                    const Tpointdbl& p4);

  // Circles and arcs.
  void AddWholeCircle(RYukaData& r, const Tpointdbl& c, double radius, double px, double py);
  void AddSegment(RYukaData& r, const Tpointdbl& c, double radius, double start, double end,
                  double sweep);
  void AddHalfCircle(RYukaData& r, const Tpointdbl& c, double radius, double start, double end);

  QString RowFormula(const RYukaData& r) const;
};

// The foot of the perpendicular from P on the line through A and B; A when the line is too short
// to carry one.
Tpointdbl FloorAreaFoot(const Tpointdbl& a, const Tpointdbl& b, const Tpointdbl& p);

}  // namespace kelvo
