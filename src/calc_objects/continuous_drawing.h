// The continuous-drawing engine TRenzokuSenobj: a growing list of picked points turned into the
// figure of the chosen kind (single and double lines so far), recomputed on every cursor move.
#pragma once

#include "calc_objects/calc_records.h"
#include "geometry/geometry_records.h"
#include "settings/drawing_values.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace kelvo {

// Element kinds of a figure, numbered as the drawing's element kinds.
inline constexpr uint8_t kFigureLine = 0;
inline constexpr uint8_t kFigureArc = 3;
inline constexpr uint8_t kFigurePoint = 4;
inline constexpr uint8_t kFigureNone = 255;  // a pick that hit nothing the engine looks at

// One element of a figure. A line or a point (at x1, y1) lives in `sen`, a circle or arc in
// `en`. A typ or col of 0 stands for the current pen at the commit; lay 0 for the write layer.
struct RFigureElement {
  uint8_t ztyp = kFigureNone;
  RSendata sen;
  Renkodata en;
};
using TRFigure = std::vector<RFigureElement>;

// The figure kinds whose computation is built; the others compute nothing.
bool FigureKindBuilt(uint8_t kind);

class TRenzokuSenobj {
 public:
  TRenzokuSenobj() = default;

  // Copies up to 61 text styles for the kinds that write texts.
  void mozi_dai(const Rmoziretu2* styles, int count);
  // Appends a picked point with whether a circle centre was read and the element hit. A hit
  // circle or arc of radius below 1e-6 makes the call add nothing.
  void Add(double _x1, double _y1, bool _EncenterHan, const RFigureElement& _Endata);
  // Recomputes FSenData for the fixed points plus the live end (end_x, end_y), constrained by
  // the base angle _kakudo, angle step _kakudoGoto and fixed length _SenL (paper mm, 0 free);
  // _Scale is the write group's scale and _bairitu the view scale; `values` are the command's
  // values (kind, spacings, gaps, corner radius) as the caller reads them. Sets FLast_point.
  void Keisan(double end_x, double end_y, double _kakudo, double _kakudoGoto, double _SenL, double _Scale,
              double _bairitu, const DrawingValuesRec& values);
  // One point back: the last point and the records it produced.
  void Back();
  // Trims the figure to what the caller commits (without the live step when FTan_Ren is set).
  void Hozon_Kakutei();
  // Empties points, figure and texts.
  void Cls();

  int32_t kazu = 0;             // number of picked points
  int32_t Bunkatu = 0;          // kept for the record layout; no operation uses it
  int32_t KaidanHozonKazu = 0;  // leading records of completed steps (kinds 6..12, 16, 17)
  uint8_t Sakuga_Typ = 0;       // kind of the last Keisan
  double Scale = 1;             // write group scale of the last Keisan
  double f_x = 0, f_y = 0;      // first picked point
  std::array<Rmoziretu2, 61> MoziRetu{};  // text styles of the kinds that write texts
  bool FEncenterHan = false;    // the last pick read a circle centre
  RFigureElement FEndata;       // what the last pick hit
  bool FTan_Ren = false;        // continuous confirm: Hozon_Kakutei drops the live step
  Tpointdbl FLast_point;        // the live end as the last Keisan constrained it
  QStringList FStrData;         // strings of the figure's texts
  TRFigure FSenData;            // the figure of the last Keisan
  std::vector<double> FSp_X, FSp_Y;  // picked points at 1..kazu; entry 0 holds 0

 private:
  void Tansen_Keisan(double end_x, double end_y, double _kakudo, double _kakudoGoto, double _SenL,
                     double _bairitu);
  void Nisen_Keisan(double end_x, double end_y, double _kakudo, double _kakudoGoto, double _SenL);
  void ShiftLineSideways(RSendata& line) const;
  bool FilletCorner(RSendata& a, RSendata& b, Renkodata& f) const;
  // Drops up to n records from the end of FSenData.
  void DropLast(size_t n);

  DrawingValuesRec FValues;  // the values of the last Keisan
};

}  // namespace kelvo
