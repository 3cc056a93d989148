// The construction engine TRenSunpoSenobj: picks in, the elements of a construction or dimension
// out (the dimension kinds, centre lines, leaders, circle division, two sides and text on a
// circle), rebuilt on every cursor move.
#pragma once

#include "calc_objects/segment_grid.h"
#include "geometry/geometry_records.h"
#include "settings/global_records.h"
#include "settings/shared_records.h"
#include "settings/startup_records.h"
#include "store/element_record.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace kelvo {

struct ProgramSettings;

// What the construction engine uses of the settings at a computation: the kind, the dimension
// style, the panels' values (centre lines, circle division, two sides, range offsets, radius
// prefix), the offset distance and the leaders.
struct ConstructionSettings {
  uint8_t kind = 0;                // the construction kind (kArcLengthDots ..)
  DimensionSettingsRec dimension;  // the dimension style
  DrawingSettingsRec drawing;      // the panels' values
  double OffsetDistance = 1000;    // range offset lines: distance, real mm
  RFirstData11Rec leader;          // leaders: angle, marks, text and spacing
  // The values as the settings object `s` holds them.
  static ConstructionSettings Of(const ProgramSettings& s);
};

// One pick of the construction engine.
struct RHiroiData {
  Rdata HitRdata;           // the element hit, or a point element carrying a free point
  bool HidariMigi = false;  // picked with the left button
  bool RdataAri = false;    // an element of the drawing was hit
};

// The kinds of construction the engine computes (the construction kind of the command settings).
inline constexpr uint8_t kArcLengthDots = 0;
inline constexpr uint8_t kArcLengthArrows = 1;
inline constexpr uint8_t kAngleDots = 2;
inline constexpr uint8_t kAngleArrows = 3;
inline constexpr uint8_t kDiameter = 4;
inline constexpr uint8_t kRadius = 5;
inline constexpr uint8_t kCentreLines = 6;
inline constexpr uint8_t kRangeOffsets = 7;
inline constexpr uint8_t kPairedLeaders = 8;
inline constexpr uint8_t kLeaderLines = 9;
inline constexpr uint8_t kCircleDivision = 10;
inline constexpr uint8_t kTwoSides = 11;
inline constexpr uint8_t kTextOnCircle = 12;
// Leader texts hold at most this many lines.
inline constexpr int kLeaderTextLines = 21;

inline constexpr int kEngineTextStyles = 61;

// The engine of one command run. Every computation takes the construction kind and the settings it
// uses as a ConstructionSettings from its caller; it reads no drawing and draws nothing: its result is
// SenData with the strings of its texts in StrData. Generated elements leave line type, colour,
// group and layer 0 where the commit is to use the current pen and the write group and layer.
class TRenSunpoSenobj {
 public:
  // create: copies the drawing's text styles (at most 61 are taken).
  explicit TRenSunpoSenobj(std::span<const Rmoziretu2> _MyMoziRetu);

  // Appends a pick: its point, whether the left button made it, whether an element was hit and
  // the element (or a point element). The first pick is also entry 0 and S_Data1.
  void Add(double _x1, double _y1, bool _buttontyp, bool _hiroi, const Rdata& _Rdata);
  // Appends a selected line or circle of a range as input of the range offset lines; a line
  // shorter than 1e-4 is left out.
  void FukusenHaniAdd(double _x1, double _y1, const Rdata& _Rdata);
  // Rebuilds SenData for the cursor (end_x, end_y) by the current kind; _Scale is the write
  // group's scale (real = paper x scale). The other values serve kinds built elsewhere.
  // The cursor becomes Last_point, where the canvas records the pick that follows; `set` becomes
  // Settings.
  void Keisan(double end_x, double end_y, double _kakudo, double _kakudoGoto, double _SenL, double _Scale,
              const ConstructionSettings& set);
  // The computation started from a picked element (`NO` 1 or 2: the element of that pick).
  void Keisan2(double end_x, double end_y, double _kakudo, double _kakudoGoto, double _SenL, double _Scale,
               const Rdata& SenData, int32_t NO, const ConstructionSettings& set);
  // One pick back; the dimension kinds return to the elements of one pick fewer.
  void Back();
  // Leaves in SenData what the confirmation commits.
  void Hozon_Kakutei();
  // Forgets the picks; SenData, StrData and K_j stay.
  void Cls();
  // One wrap step into [0, 360): 720 gives 360.
  static double WrapAngle(double x);

  // ---- Value texts and text placement (in the dimension style of Settings) ----
  QString FormatLength(double value) const;
  QString FormatAngle(double value) const;
  // Width of the text in style `style` (a number above 60 reads style 0), paper mm.
  double TextWidth(const QString& text, uint8_t style) const;
  void AnchorTextPosition(double& x, double& y, double& x2, double& y2, double angle, const QString& text,
                          uint8_t anchor, uint8_t style, uint8_t flag) const;
  // Fills `element` as a text of string index `index` at (x, y) and places it by the anchor.
  void MakeTextElement(Rdata& element, const QString& text, double x, double y, double angle, int32_t index,
                       uint8_t anchor, uint8_t style, uint8_t flag) const;

  // ---- The range offset lines (kind 7) ----
  // Rebuilds SenData: an offset line of every input line on the cursor's side of the figure (or
  // on both sides), joined where lines meet at an end. Only the cursor point is used.
  void RangeOffsetLines(double end_x, double end_y, double kakudo, double kakudoGoto, double SenL);
  // The midpoint of the segment lies inside the figure of the inputs (odd ray crossings).
  bool PointInsideInputs(double x1, double y1, double x2, double y2) const;
  // n + 1 points along the figure by direction; a whole figure starts at 0, not at its start.
  static void ArcChordPoints(std::vector<Tpointdbl>& points, int32_t n, double cx, double cy, double r,
                             double henpei, double start, double end, double tilt);

  // ---- Shared routines of the arc-length and angle dimensions ----
  // The extension line for the cursor from guide circle G0 to G1 (line: start and dimension
  // point); `element` becomes that line lengthened by AtaiDe beyond G1.
  void ExtensionLineAt(const Rdata& G0, const Rdata& G1, double x, double y, TpointDblDbl& line, Rdata& element) const;
  // The arc length between two dimension points Q (previous) and P (new) on the picked circle's
  // radius: text anchor on G1, directions of Q and P, text angle (from P to Q) and value text.
  void ArcLengthValue(const RHiroiData& circle, const Rdata& G1, const Tpointdbl& Q, const Tpointdbl& P,
                      Tpointdbl& anchor, double& aQ, double& aP, double& textAngle, QString& value) const;
  // The same with the angle between Q and P as value.
  void AngleValue(const Rdata& G1, const Tpointdbl& Q, const Tpointdbl& P, Tpointdbl& anchor, double& aQ,
                  double& aP, double& textAngle, QString& value) const;
  // Wing ends of the arrowheads at Q and P along the dimension arc; without arrowheads to draw
  // (YaNagasa 0, or end marks other than arrowheads) each wing end is its dimension point.
  void ArcArrowWings(const Tpointdbl& Q, const Tpointdbl& P, double aQ, double aP, std::array<Tpointdbl, 4>& w) const;

  // ---- Shared routines of the diameter and radius dimensions ----
  // The diameter through the figure's centre in the cursor's direction a.
  void DiameterLine(const Rdata& figure, double x, double y, TpointDblDbl& line, double& a) const;
  // The radius from the centre to the figure in the cursor's direction a.
  void RadiusLine(const Rdata& figure, double x, double y, TpointDblDbl& line, double& a) const;
  // Wing ends of arrowheads with tips at both line ends, for the line direction c.
  void LineArrowWings(const Tpointdbl& p1, const Tpointdbl& p2, double c, std::array<Tpointdbl, 4>& w) const;

  // ---- Centre lines, circle division and two sides ----
  // The two sides of a band around (sx, sy)-(ex, ey), h1 to its right (A) and h2 to its left (B),
  // each running from the start line's line to the end line's line. False, with the sides
  // unwritten or incomplete, when the ends coincide or a side runs parallel to either line.
  static bool SideLinesBetweenLines(TpointDblDbl& A, TpointDblDbl& B, double sx, double sy, double ex, double ey,
                                    double h1, double h2, const Rdata& start, const Rdata& end);
  // The apex over the base A-B with the base angles angleA and angleB (slopes per 10 when
  // `slope`), left of A->B for positive angles, and its mirror in the base; false when the
  // sides do not meet (angles of 180 or more together, or parallel sides).
  static bool ApexByAngles(bool slope, Tpointdbl& apex, Tpointdbl& mirror, double ax, double ay, double bx,
                           double by, double angleA, double angleB);

  // ---- Leaders and text on a circle ----
  // Turns the leader S-E by `angle` about P1 (when E lies within |angle + 3| degrees of the
  // direction from P1) or else about P2; both ends stay on one ray from the pivot.
  static void TiltLeader(double& sx, double& sy, double p1x, double p1y, double p2x, double p2y, double angle,
                         double& ex, double& ey);
  // The two barbs of an arrowhead at the start of `line`, at +-angle, `length` long.
  static void LeaderArrowBarbs(const Rdata& line, double angle, double length, Rdata& barb1, Rdata& barb2);
  // Cuts a leader text at its ".." into at most kLeaderTextLines lines, W the widest; false (lines
  // untouched, W the width of a non-empty text) for a text with neither ".." nor "$".
  bool SplitLeaderText(const QString& text, std::array<QString, kLeaderTextLines>& lines, double& W,
                       uint8_t style) const;

  int32_t kazu = 0;             // picks held, numbered 1..kazu
  int32_t Bunkatu = 0;          // kept for the kinds built elsewhere
  int32_t KaidanHozonKazu = 0;  // kept for the kinds built elsewhere
  uint8_t Sakuga_Typ = 0;       // kind of the last computation
  ConstructionSettings Settings;  // settings of the last computation
  double Scale = 1;             // write group's scale of the last computation
  int32_t K_j = -1;             // index of the last element placed
  Rdata DammyData;              // kinds 1 and 3: first dimension point at (x2, y2)
  Rdata S_SentakuData1;         // element of Keisan2 pick 1
  Rdata S_SentakuData2;         // element of Keisan2 pick 2
  Rdata S_Data1;                // element of the first pick
  Rdata S_Data2;                // element of the second pick
  std::array<Rmoziretu2, kEngineTextStyles> MoziRetu{};  // copy of the drawing's text styles
  std::vector<RHiroiData> HiroiData;  // entry i is pick i; entry 0 repeats pick 1
  bool senzyou_han = false;     // Keisan2 was given the element of pick 1
  bool Tan_Ren = false;         // set by the canvas before confirmation
  Tpointdbl Last_point;         // cursor of the last computation
  double sen_pitch = 0;         // working value of the centre lines
  QStringList StrData;          // strings of the texts in SenData
  std::vector<Rdata> SenData;   // the generated elements
  std::vector<double> Sp_X;     // pick points; entry 0 is (0, 0)
  std::vector<double> Sp_Y;
  double Center_x1 = 0, Center_y1 = 0, Center_x2 = 0, Center_y2 = 0;  // working values of the centre lines

 private:
  // What kind 7 computes of a selection whatever the cursor: each line's side test and its two
  // offsets joined at the ends; kept while the cursor moves over the same selection.
  struct RangeOffsetMemo {
    std::vector<TpointDblDbl> lines, boundary;  // the selection it was computed from
    uint64_t distance = 0, testDistance = 0;    // the offsets' distances, as bits
    std::vector<uint8_t> inside;                // per line: its right side lies inside the figure
    std::vector<TpointDblDbl> offsets;          // per line its right (2k) and left (2k + 1) offsets
    RayCrossings rays;  // the side test's bands, built from `boundary`, its memory kept for the next selection
    NearEnds meeting;   // the lines of `lines` that may join, its memory kept likewise
    bool valid = false;  // all the above is of `lines` and `boundary` (false while computing)
    // Working lists, kept so that a new selection takes no fresh pages: the selection and its
    // boundary as asked for now (swapped with lines and boundary when computed), the side test's
    // points and answers and the lengthened lines.
    std::vector<TpointDblDbl> askedLines, askedBoundary, lengthened;
    std::vector<Tpointdbl> from, fromUp;
    std::vector<uint8_t> up;
    std::vector<uint32_t> outside;
  };
  RangeOffsetMemo rangeMemo_;

  const Rmoziretu2& Style(uint8_t style) const;
  // Appends a pick at index kazu + 1; the first pick of an empty engine also sets entry 0.
  void AppendPick(double x, double y, const RHiroiData& pick, const RHiroiData& entryZero);
  // The kinds 0-5, each for the cursor (end_x, end_y); the other values are those Keisan passes
  // to every kind, unused here.
  void ArcLengthDimension(double end_x, double end_y, double _kakudo, double _kakudoGoto, double _SenL);
  void ArcLengthDimensionArrows(double end_x, double end_y, double _kakudo, double _kakudoGoto, double _SenL);
  void AngleDimension(double end_x, double end_y, double _kakudo, double _kakudoGoto, double _SenL);
  void AngleDimensionArrows(double end_x, double end_y, double _kakudo, double _kakudoGoto, double _SenL);
  void DiameterDimension(double end_x, double end_y, double _kakudo, double _kakudoGoto, double _SenL);
  void RadiusDimension(double end_x, double end_y, double _kakudo, double _kakudoGoto, double _SenL);
  // What the kinds 0-3 share: chained arc-length (angle false) or angle dimensions, dots or arrowheads.
  void ChainedDimension(double end_x, double end_y, bool angle, bool arrows);
  // What the kinds 4-5 share.
  void DiameterOrRadius(double end_x, double end_y, bool radius);
  // Elements of kinds 0-3 while `picks` are held and the live part follows the cursor.
  size_t ChainLayoutSize(int32_t picks, bool arrows) const;
  // The input lines, and circles and arcs as chords, that the side test of kind 7 crosses.
  std::vector<TpointDblDbl> InputBoundary() const;
  void InputBoundary(std::vector<TpointDblDbl>& boundary) const;
  // The cursor lies within 1e-4 of the last pick.
  bool AtLastPick(double x, double y) const;
  // Kind 6: lines between the first two picks from the foot of pick 3 to the foot of the cursor;
  // the variant ends them on the start and end lines picked with Keisan2.
  void CentreLines(double end_x, double end_y);
  void CentreLinesBetweenLines(double end_x, double end_y);
  // Appends the elements of one centre line from s to f: the line, or a band of paper thickness t
  // with end lines when asked for.
  void AppendCentreLine(const Tpointdbl& s, const Tpointdbl& f, double t, bool endLines);
  // Appends bands' sides A and B and, when asked for, their end lines.
  void AppendBand(const TpointDblDbl& A, const TpointDblDbl& B, bool endLines);
  // The common start of kinds 8, 10 and 12: false on the last pick, and with one pick (whose
  // computation empties the result), or any count but three.
  bool ThreePicksReady(double end_x, double end_y);
  // Kind 10: the division of the picked figure from pick 2 in the direction of pick 3 to the cursor.
  void CircleDivision(double end_x, double end_y);
  // Kind 11: the sides from the first two picks to the apex nearest the cursor.
  void TwoSideApex(double end_x, double end_y);
  void AppendLine(double x1, double y1, double x2, double y2);
  // Kind 8: a pair of tilted leaders between two faces with an end line, barbs and the distance.
  void PairedLeaders(double end_x, double end_y);
  // Kind 9: a leader from the first pick with end mark, branch lines, balloon and texts; A is the
  // axis angle the figure is built in.
  void LeaderLines(double end_x, double end_y, double A);
  // Kind 12: the leader text along the picked figure, one text per character.
  void TextOnCircle(double end_x, double end_y);
};

}  // namespace kelvo
