// The continuous-drawing engine TRenzokuSenobj: a growing list of picked points turned into the
// figure of the chosen kind (lines, arrows, stairs, tables, rectangles, crosses, circles,
// division ticks, section-list frames, measuring bands, tatami, tiles, point grids), recomputed
// on every cursor move.
#pragma once

#include "calc_objects/calc_records.h"
#include "calc_objects/text/text_item.h"
#include "geometry/geometry_records.h"
#include "settings/drawing_values.h"
#include "settings/global_records.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kelvo {

// Element kinds of a figure, numbered as the drawing's element kinds.
inline constexpr uint8_t kFigureLine = 0;
inline constexpr uint8_t kFigureArc = 3;
inline constexpr uint8_t kFigurePoint = 4;
inline constexpr uint8_t kFigureText = 5;
inline constexpr uint8_t kFigureNone = 255;  // a pick that hit nothing the engine looks at

// One element of a figure. A line or a point (at x1, y1) lives in `sen`, a circle or arc in
// `en`, a text in `moji` with `s` the index of its string in the engine's FStrData (moji.str is
// not used). A typ or col of 0 stands for the current pen at the commit; lay 0 for the write
// layer; a text keeps its own attributes.
struct RFigureElement {
  uint8_t ztyp = kFigureNone;
  RSendata sen;
  Renkodata en;
  Rmoziko moji;
  int32_t s = 0;
};
using TRFigure = std::vector<RFigureElement>;

// One flight of stairs: n steps of run t, kick k and rise h (paper mm; t and k negative when the
// flight runs to the left, h negative going down).
struct StairSteps {
  double n = 1;
  double t = 0, k = 0, h = 0;
};
// The steps of the flight from S to E for the tread, nominal riser and kick (paper mm): as many
// steps as needed so that none rises more than the riser; at least one.
StairSteps StairStepSizes(const Tpointdbl& S, const Tpointdbl& E, double tread, double riser, double kick);

// The centre offset of the fixed-radius circle for the 45-degree sector q (0..7) of a step:
// exact on the axes, by sine and cosine on the diagonals; any other q counts as 0.
Tpointdbl OctantOffset(int q, double R);

// The figure kinds whose computation is built; the others compute nothing.
bool FigureKindBuilt(uint8_t kind);

// The lattice of a tatami arrangement (at most 6 x 5 points, index r * (columns + 1) + c) of the
// room with first corner A, corners c1 (along the axis) and c2 (across it) and far corner B.
using TatamiPoints = std::array<Tpointdbl, 30>;
// Fills `out` for the arrangement `typ` (0..4) and gives its columns and rows; false (nothing
// built) for any other arrangement.
bool TatamiLattice(const Tpointdbl& A, const Tpointdbl& c1, const Tpointdbl& c2, const Tpointdbl& B, uint8_t typ,
                   TatamiPoints& out, int& columns, int& rows);

struct ProgramSettings;

// What the RC section lists and the point grid use of the settings besides the command's values.
struct ContinuousAidSettings {
  RcListSettingsRec rcList;     // RC lists: frame kind, text style, list width
  double Ten_HabaPitch = 910.0;  // point grid: pitch along x and y (real mm) and staggered rows
  double Ten_TakaPitch = 910.0;
  uint8_t Ten_Chidori = 0;
  // The values as the settings object `s` holds them.
  static ContinuousAidSettings Of(const ProgramSettings& s);
};

// Sizes a computation measured for the panels, which the caller keeps in its settings; each is
// empty when the computation measured none.
struct ContinuousMeasured {
  std::optional<double> HWaku_H;  // RC list: band height; measured box: its height
  std::optional<double> HWaku_B;  // RC list: list width; measured box or line: its width
  std::optional<double> W;        // measured line: the fitting width, real mm
};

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
  // values (kind, spacings, gaps, corner radius) and `aids` the RC list and point grid settings,
  // as the caller reads them. Sets FLast_point and Measured.
  void Keisan(double end_x, double end_y, double _kakudo, double _kakudoGoto, double _SenL, double _Scale,
              double _bairitu, const DrawingValuesRec& values, const ContinuousAidSettings& aids);
  // One point back: the last point and the records it produced.
  void Back();
  // Trims the figure to what the caller commits (without the live step when FTan_Ren is set).
  void Hozon_Kakutei();
  // Empties points, figure and texts.
  void Cls();

  // The rectangle with sides along and across the axis `kakudo` whose diagonal runs from A to B:
  // c1 lies along the axis from A, c2 across it. An output that cannot be found keeps its value.
  static void RectOtherCorners(double x1, double y1, double x2, double y2, double kakudo, double& c1x, double& c1y,
                               double& c2x, double& c2y);
  // Fills `rec` as the label `text` in style `style` whose base point `base` (0..8) is (x, y),
  // its string at index `s` of FStrData; an empty text leaves the record as it was.
  void TextLabelRecord(RFigureElement& rec, const QString& text, double x, double y, double kakudo, int32_t s,
                       uint8_t base, uint8_t style) const;
  // The segment moved sideways by the real length L / Scale to its left as seen in the frame of
  // the room A-B under the axis; a segment under 1e-4 in both axes comes back unchanged.
  TpointDblDbl OffsetSegmentInward(const TpointDblDbl& seg, const Tpointdbl& A, const Tpointdbl& B, double kakudo,
                                   double L) const;

  int32_t kazu = 0;             // number of picked points
  int32_t Bunkatu = 0;          // kept for the record layout; no operation uses it
  int32_t KaidanHozonKazu = 0;  // leading records of completed steps (kinds 6..12, 16, 17)
  uint8_t Sakuga_Typ = 0;       // kind of the last Keisan
  double Scale = 1;             // write group scale of the last Keisan
  double f_x = 0, f_y = 0;      // first picked point
  std::array<Rmoziretu2, 61> MoziRetu{};  // text styles of the kinds that write texts
  double YaNagasa = 1.5;        // arrow-head line length (paper mm), from the dimension settings
  double YaKakudo = 15;         // angle between shaft and arrow-head line (degrees)
  bool FEncenterHan = false;    // the last pick read a circle centre
  RFigureElement FEndata;       // what the last pick hit
  bool FTan_Ren = false;        // continuous confirm: Hozon_Kakutei drops the live step
  Tpointdbl FLast_point;        // the live end as the last Keisan constrained it
  QStringList FStrData;         // strings of the figure's texts
  TRFigure FSenData;            // the figure of the last Keisan
  ContinuousMeasured Measured;  // sizes the last Keisan measured
  std::vector<double> FSp_X, FSp_Y;  // picked points at 1..kazu; entry 0 holds 0

 private:
  void Tansen_Keisan(double end_x, double end_y, double _kakudo, double _kakudoGoto, double _SenL,
                     double _bairitu);
  void Nisen_Keisan(double end_x, double end_y, double _kakudo, double _kakudoGoto, double _SenL);
  void Yazirusi_Keisan(double end_x, double end_y, double _kakudo, double _kakudoGoto, double _SenL);
  void Kaidan_Keisan(double end_x, double end_y);
  void Hyou_Keisan(double end_x, double end_y, double _kakudo);
  void Sikaku_Keisan(double end_x, double end_y, double _kakudo);
  void Batu_Keisan(double end_x, double end_y, double _kakudo);
  void En_Keisan(double end_x, double end_y);
  void BunkatuSen_Keisan(double end_x, double end_y, double _kakudo, double _kakudoGoto, double _SenL);
  void BunkatuEn_Keisan(double end_x, double end_y);
  void HariWaku_Keisan(double end_x, double end_y, double _kakudo);
  void HasiraWaku_Keisan(double end_x, double end_y, double _kakudo);
  void KuiWaku_Keisan(double end_x, double end_y, double _kakudo);
  void SokuteiBox_Keisan(double end_x, double end_y, double _kakudo);
  void SokuteiBox2_Keisan(double end_x, double end_y, double _kakudo);
  void SokuteiSen_Keisan(double end_x, double end_y);
  void Tatami_Keisan(double end_x, double end_y, double _kakudo);
  void Tairu_Keisan(double end_x, double end_y, double _kakudo);
  void TenKoushi_Keisan(double end_x, double end_y);

  // The frame of a section list (kinds 13 to 15) from point 1 to the live point.
  void SectionListFrame(double end_x, double end_y, double _kakudo);
  // The box measurement of kinds 16 and 17 with its minimum step.
  void MeasureBox(double end_x, double end_y, double _kakudo, double step);
  // The rooms of kinds 19 and 20: one from point 1 to the live point while one point is held,
  // else one per pair of picked points; `fill` appends one room (A, B, whether several points
  // are held). False (nothing changed) for a live point on the last picked point.
  template <typename Fill>
  bool RoomSequence(double end_x, double end_y, Fill fill);

  void HeadPair(const Tpointdbl& T, const Tpointdbl& O, RSendata& h1, RSendata& h2) const;
  // Two head lines at the tip of `line` (its start for kinds 2 and 5, its end for kind 3).
  void ArrowHeadAtEnd(const RSendata& line, RSendata& h1, RSendata& h2) const;
  // Two heads at the start of `first` and two at the end of `last`.
  void ArrowHeadsBothEnds(const RSendata& first, const RSendata& last, RSendata (&h)[4]) const;
  // The line's end drawn back by the end-circle radius.
  void PullBackEndByRadius(RSendata& line) const;
  // Appends the stair flight from S to E; false (nothing appended) when its step count is refused.
  bool StairFlight(const Tpointdbl& S, const Tpointdbl& E, TRFigure& out, Tpointdbl& top) const;
  // Appends the row lines of the table from A to B and gives the end of the last one (c1 when
  // there is no row); false (nothing appended) when the rows would be too many.
  bool TableRows(const Tpointdbl& A, const Tpointdbl& B, double kakudo, bool fixed, TRFigure& out,
                 Tpointdbl& lastEnd) const;
  // Appends the n nested rectangles of the diagonal D1 -> D2.
  static void NestedRectangles(const Tpointdbl& D1, const Tpointdbl& D2, double kakudo, int n, TRFigure& out);
  // The first step of kind 8 from the first pick to the live point; stores its corner 1 as point 1.
  void FirstRectangle(const Tpointdbl& C, double kakudo, int n);
  // Appends the cross of the step P -> Q shortened by the gaps.
  void CrossOfStep(const Tpointdbl& P, const Tpointdbl& Q, double kakudo, TRFigure& out) const;
  // Appends the concentric circles of the step P -> Q.
  void StepCircles(const Tpointdbl& P, const Tpointdbl& Q, int n, TRFigure& out) const;
  // Appends the ticks across the step S -> E; false when pitch mode asks for too many.
  bool StepTicks(const Tpointdbl& S, const Tpointdbl& E, TRFigure& out) const;
  // Appends the radial ticks of the circle about C through Q; false when pitch mode asks for too many.
  bool CircleTicks(const Tpointdbl& C, const Tpointdbl& Q, TRFigure& out) const;
  // Moves the label's start from its base point and gives the end of its base line.
  void AlignTextLabel(uint8_t style, uint8_t base, const QString& text, double kakudo, double& x, double& y, double& x2,
                      double& y2) const;
  Tpointdbl Point(int32_t i) const { return {FSp_X[static_cast<size_t>(i)], FSp_Y[static_cast<size_t>(i)]}; }
  // Drops the last picked point without touching the figure.
  void DropLastPoint();

  void ShiftLineSideways(RSendata& line) const;
  bool FilletCorner(RSendata& a, RSendata& b, Renkodata& f) const;
  // Drops up to n records from the end of FSenData.
  void DropLast(size_t n);

  DrawingValuesRec FValues;  // the values of the last Keisan
  ContinuousAidSettings FAids;  // the aids of the last Keisan
};

}  // namespace kelvo
