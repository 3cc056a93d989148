// TBuzaidanmenobj, the figure generator: one input (a kind, a base point, six dimensions, an angle
// and the settings the kinds read) in, one output (the elements of one building figure, their
// strings, the base point and a failure) out. It reads and writes no settings.
#pragma once

#include "calc_objects/figures/figure_kinds.h"
#include "geometry/geometry_records.h"
#include "settings/dimension_settings.h"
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

// The text styles the generator keeps (0..60).
inline constexpr int kFigureTextStyles = 61;

struct ProgramSettings;

// The settings values a compute reads; the caller fills them (Of) and passes them with the input.
struct FigureSettings {
  uint8_t BasePointPosition = 4;   // point of the extent on the base point, 0..8 (others: keep)
  uint8_t ArrowFlip = 0;           // arrows turned over ("反転")
  uint8_t RuisunHan = 0;           // batch dimensions as running totals ("累寸")
  uint8_t Fugo_muki = 0;           // batch dimensions taken in reverse order
  BatchDimensionRec batch;         // the dimension panel's batch options
  DimensionSettingsRec dimension;  // values, pens, arrowheads of dimensions
  RFirstData5Rec RFirstData5;      // fittings and their marks
  RFirstData15Rec RFirstData15;    // windows and doors
  // Steel members (kinds 0..11): the member panel's offsets (real mm), name-only output and its
  // text style, the mirroring, the lipped channels' arrangement and the tube's corner index.
  double Buzai_zure_x = 0, Buzai_zure_y = 0;
  uint8_t BuzaiMei_han = 0;
  uint8_t BuzaiMei_MoziNo = 0;
  bool Buzai_hanten = false;
  uint8_t C_narabi = 0;
  int32_t Box_R = 3;
  RFirstData3Rec rcMember;         // the RC member of the list entries
  RcSectionSettingsRec rcSection;  // covers, bar sizes, pens and text style of RC figures
  RcListSettingsRec rcList;        // which bottom rows the RC list entries have
  TimberSectionSettingsRec timber;  // type, pens, hatch and corners of the timber section
  RFirstData18Rec RFirstData18;     // the line symbol: file, number, factors, angle

  // The values as `s` holds them.
  static FigureSettings Of(const ProgramSettings& s);
  // Takes from `s` the dimension and point panels' options: the arrows' flip, the batch
  // dimensions' options and order, the dimension settings.
  void TakePanelOptions(const ProgramSettings& s);
};

// One compute: the kind's code (FigureKind), the placing values and the settings.
struct FigureInput {
  uint8_t kind = 0;
  uint8_t hyozityp = 0;  // members: section, plan (1) or elevation (2); the sub-kind of symbols and arrows
  uint8_t buzaityp = 0;  // the series of an H
  double x = 0, y = 0;   // base point (paper mm)
  double H = 0, B = 0, tw = 0, tf = 0, r = 0, r2 = 0;  // the six dimensions (paper mm)
  double katamuki = 0;   // rotation, degrees
  FigureSettings settings;
  QStringList senkiInputs;  // answers to the line symbol's "INPUT" texts, asked by the caller before the compute
};

// What a compute gives. The settings a compute changes come back here for the caller to store.
struct FigureOutput {
  TRdata BuzaiData;     // the elements
  QStringList BStrData;  // the texts, by a text element's s
  Tpointdbl basePoint;  // the figure's local origin in the drawing
  QString failure;      // why nothing could be built (an unknown kind, a builder's refusal); empty else
  // A definition file this compute could not use (the previous figure stays), for the caller to
  // show; empty when there is nothing new to say, as a file already said is not said again.
  QString definitionFailure;
  bool TaFileHen = false;    // the definition-file fitting's rebuild flag after the compute
  double TaMikomi = 0, TaWakuHaba = 0;  // its depth and frame width (a file may fix them)
  double senki_kakudo = 0;   // the line symbol's angle after the compute
  bool senki_henkou = false;  // the line symbol's changed flag after the compute
};

// Keeps in the values a caller computes with what a compute changed there (the definition-file
// fitting's rebuild flag, depth and frame width, and the line symbol's angle and changed flag), so
// that its next compute starts from them; the generator itself never writes settings.
void StoreFigureChanges(FigureSettings& s, const FigureOutput& out);
// Copies into `to` the values of `from` that a compute changes (those StoreFigureChanges keeps).
void KeepFigureChanges(FigureSettings& to, const FigureSettings& from);

class TBuzaidanmenobj;

// One row of the kinds' table: the kind, its name (also its golden file's) and its builder.
struct FigureKindRow {
  FigureKind kind;
  const char* name;
  void (*build)(TBuzaidanmenobj& g, const FigureInput& in);
};

// Every kind the generator builds, in code order.
std::span<const FigureKindRow> FigureKinds();
// The row of a code; nullptr for a code no kind has.
const FigureKindRow* FigureKindOf(uint8_t code);

// The canvas creates one generator per figure command, calls syokika and Keisan on every mouse
// move and commits the output's elements with its strings on the click. It reads no store and
// draws nothing; a known kind that builds nothing leaves the previous output in place, an unknown
// code empties it and says so in the output's failure.
class TBuzaidanmenobj {
 public:
  // A picked point of the point list of kind 114 (x, y in paper mm; del_han: marked). The
  // canvas copies its own point marks into these.
  struct Rarray_za2 {
    double x = 0, y = 0;
    bool del_han = false;
  };

  // create: at most 61 text styles are copied; the scale of the write group.
  TBuzaidanmenobj(std::span<const Rmoziretu2> _MyMoziRetu, double _scale);

  // Prepares the next compute: a scale different from Scale (by more than 1e-9) raises the
  // fittings' rebuild flag for the next compute (TaFileHen of its output); stores the scale and
  // copies the styles again.
  void syokika(std::span<const Rmoziretu2> _MyMoziRetu, double _scale);
  // Stores the base point, the dimensions, the angle, the kind and the settings, and runs the
  // kind's builder. A CalcError a builder raises becomes the failure; any other fault passes.
  const FigureOutput& Keisan(const FigureInput& in);

  // ---- Reference lines of the numbered marks and the batch dimensions ----
  // Empties the reference lines, the output and the string lists.
  void Furencls();
  // Appends a line (other kinds are passed over) with its selection flag cleared.
  void FurenAdd(const Rdata& _SenData);
  // Rebuilds the reference lines as 10 mm lines square to the run of the points, one at each
  // marked point, ordered from the first point.
  void zaAdd(std::span<const Rarray_za2> _za);
  // Orders the reference lines by the foot key (foot.x + foot.y) seen from (kaisi_x, kaisi_y).
  void Furennarabekae(double kaisi_x, double kaisi_y);

  // Keeps a line picked for a line symbol: the first (_NO 1) or the second.
  void Sub100_SenDataYomu(const Rdata& _SenData, uint8_t _NO);

  // ---- Texts and base points shared by the kinds ----
  // Fills a text element for BStrData[index] with its anchor `anchor` (0..8) at (x, y).
  void MakeText(Rdata& element, const QString& text, double x, double y, double angle, int32_t index,
                uint8_t anchor, uint8_t style) const;
  // On entry (x1, y1) is the anchor position; on return the start and (x2, y2) the end of the
  // base line. An empty text still moves by the anchor's height.
  void MeasureAndAnchorText(double& x1, double& y1, double& x2, double& y2, double angle, const QString& text,
                            uint8_t anchor, uint8_t style) const;
  // The local origin (Ki_x, Ki_y) of a figure from -margin to width + margin across and 0 to
  // height up, by the base-point position, turned by katamuki; a position above 8 keeps it.
  void PlaceBasePoint(double width, double height, double margin);
  // The same for a definition-file fitting (sign: its mirror signs' product).
  void PlaceFittingBasePoint(int32_t sign, double width, double depth, double margin, double depthMargin);
  // PlaceBasePoint with width sb, height sh and no margin.
  void PlaceSectionBasePoint();
  // The drawing point of the figure's local coordinates (u, v): turned by katamuki about the
  // local origin (Ki_x, Ki_y) and moved by the base point (quarter turns exact).
  Tpointdbl FigurePoint(double u, double v) const;
  // A line of a figure in its local coordinates.
  struct LocalLine {
    double u1, v1, u2, v2;
  };
  // The line element (no pen set) of a line in the figure's local coordinates.
  Rdata FigureLine(const LocalLine& line) const;

  // ---- Batch dimensions (kinds 113, 114) ----
  void BatchDimensions();
  // The offset (Ki_x, Ki_y) of the dimension line from the measured points, for chain angle `angle`.
  void PlaceDimensionBasePoint(double angle);
  // The value text of a paper length.
  QString FormatDimensionValue(double value) const;

  // ---- Definition-file fittings and line symbols (kinds 40 and 100) ----
  // Kind 40: the chosen fitting of the definition file, rebuilt while TaFileHen is raised (which
  // it lowers) and else only moved to the cursor; placed by the base point, flipped by Tabx and
  // Taby and turned by katamuki about its origin (Maex1, Maey1).
  void FittingFromDefinition(RFirstData5Rec& fittings);
  // Reads TaFileName into BMyTateText while TaFileHen is raised; false (BMyTateText kept, the
  // reason shown once) when the file cannot be read.
  bool LoadFittingDefinition(const RFirstData5Rec& fittings);
  // Kind 100: the line symbol of the settings at its anchor, with the answers `inputs` to its
  // "INPUT" texts, rebuilt only when the file, the number, the changed flag or the angle call for
  // it; writes senki_kakudo, clears senki_henkou.
  void LineSymbolFigure(RFirstData18Rec& symbols, const QStringList& inputs);
  // The anchor of a line symbol: the first end of the held line SenkiData1, turned to the
  // direction from the line's midpoint to it; without a line (px1, py1) at angle 0.
  void LineSymbolAnchor(double& x, double& y, double& angle) const;
  // Builds symbol n of `fileName` about the origin scaled by (bx, by) and turned by k, with the
  // answers `inputs` to its "INPUT" texts, into the output's elements and texts and Fsksiteikazu; false
  // (outputs kept) when the file cannot be read.
  bool BuildLineSymbol(const QString& fileName, uint8_t n, double bx, double by, double k,
                       const QStringList& inputs);
  // Mirrors an arc in the vertical (vertical true) or horizontal line through its centre: the
  // ends swap, the tilt is negated and wrapped once.
  static void MirrorArc(Rdata& arc, bool vertical);

  // ---- Arrows (kinds 110..112) ----
  // Head 0 open, 1 closed, 2 notched.
  void ArrowFigure(uint8_t kind);
  // Appends the segments of head `kind` with its tip D behind (ox, oy) along -x.
  static void BuildArrow(uint8_t kind, double ox, double oy, double A, double L, double D,
                         std::vector<TpointDblDbl>& segments);

  // ---- Fitting marks (kinds 90, 95) ----
  // One mark at the base point, turned by katamuki: the outline of Fugo_Type with up to three texts.
  void MarkFigure();
  // A mark with a running label on every reference line, lined up across the lines through the
  // cursor's perpendicular feet.
  void NumberMarksAlongLines();
  // A mark text converted by Fugo_HenKanHan: 1 to full-width, 2 to half-width forms, else as it is.
  static QString MarkText(const QString& text, uint8_t conversion);

  // ---- Fitting elevations (kinds 51..56), sized by RFirstData15 ----
  void ElevationSliding2();      // two-panel sliding
  void ElevationHingedFixed();   // single leaf: hinged, fixed or louvred
  void ElevationDoubleHinged();  // double hinged
  void ElevationUpDown();        // vertical sliding
  void ElevationSliding3();      // three-panel sliding
  void ElevationSliding4();      // four-panel sliding in two pairs
  // ---- Steel members (kinds 0..11, figure_steel.cpp) ----
  // Each draws its section (_hyozityp other than 1 and 2), a 10 mm piece of plan (1) or
  // elevation (2), or only its member name when BuzaiMei_han is 1.
  // The H of every series: _buzaityp 4 is named "BＨ", 5 "LＨ", others "Ｈ".
  void HSection(uint8_t _hyozityp, uint8_t _buzaityp);
  void SquareTubeSection(uint8_t _hyozityp);
  void RoundPipeSection(uint8_t _hyozityp);
  // Kind 3: by C_narabi 1 LippedChannelsBackToBack, 2 LippedChannelsFaceToFace, else SingleLippedChannel.
  void LippedChannelFigure(uint8_t _hyozityp);
  void SingleLippedChannel(uint8_t _hyozityp);
  void LippedChannelsBackToBack(uint8_t _hyozityp);
  void LippedChannelsFaceToFace(uint8_t _hyozityp);
  void AngleSection(uint8_t _hyozityp);
  // Channel with flanges tapered by 5 degrees.
  void ChannelSection(uint8_t _hyozityp);
  void CutTeeSection(uint8_t _hyozityp);
  void IBeamSection(uint8_t _hyozityp);
  // Angle whose legs differ in thickness.
  void ThickAngleSection(uint8_t _hyozityp);
  void LightChannelSection(uint8_t _hyozityp);
  void LightAngleSection(uint8_t _hyozityp);
  // Light-gauge channel in single lines.
  void LightGaugeChannelSection(uint8_t _hyozityp);
  // The local origin of a member of width sb and height sh with the member offsets (in name mode
  // for the name alone), turned by katamuki; a position above 8 keeps it.
  void PlaceSteelBasePoint();
  // The local origin of the round pipe's section: a square of side sh, no offsets.
  void PlacePipeBasePoint();
  // The text anchor of the member name: the side of the name that faces the base point.
  uint8_t SteelNameAnchor() const;
  // The fourteen steel outlines: kind 3 gives three of them.
  enum class SteelShape : uint8_t {
    H, SquareTube, RoundPipe, LippedSingle, LippedBackToBack, LippedFaceToFace, Angle, Channel,
    CutTee, IBeam, ThickAngle, LightChannel, LightAngle, LightGaugeChannel
  };
  // ---- Stair plans (kinds 20, 21, 22) ----
  // Return stair, straight stair, straight stair with a landing, by SiteiTyp.
  void StairPlan();

  // ---- Timber section (kind 50) ----
  void TimberSection();

  // ---- Rebar hooks (kinds 91..94) ----
  // Hook 0 180 degrees, 1 90 degrees, 2 and 3 their mirror images; a radius or length of 0 keeps
  // the previous output.
  void RebarHookFigure(uint8_t kind);
  // The leg (a line) and the bend (an arc) of hook `kind` with radius R and leg L, relative to
  // the base point at (0, 0), unturned.
  static void BuildRebarHook(uint8_t kind, double R, double L, Rdata& leg, Rdata& bend);

  // ---- RC section lists (kinds 30..33) ----
  void RcBeamListEntry();
  void RcColumnListEntry();
  void RcPileListEntry();
  // The symbol of one bar of the member's main bar size.
  void RebarMarkFigure();
  // Appends the stirrup or hoop symbol: a 2.4 mm square centred at (x, y) with a - 2 inner
  // horizontal and b - 2 inner vertical legs.
  void HoopIcon(uint8_t a, uint8_t b, double x, double y);

  // ---- Fitting plans (kinds 61..77), sized by RFirstData15 ----
  void PlanSlidingAluminium();    // 61 aluminium sliding sash, rows of units
  void PlanSlidingWood();         // 62 wooden sliding door, two leaves
  void PlanHingedSteel();         // 63 steel hinged door
  void PlanHingedAluminium();     // 64 aluminium hinged door
  void PlanHingedWood();          // 65 wooden hinged door
  void PlanSliding4Aluminium();   // 66 aluminium sash of four sashes a unit
  void PlanSliding3Wood();        // 67 wooden sliding door, three leaves
  void PlanSliding4Wood();        // 68 wooden sliding door, four leaves
  void PlanOutwardTilt();         // 69 outward-tilting window
  void PlanFixed();               // 70 fixed window
  void PlanShutter();             // 71 shutter
  void PlanAutoDoorBiParting();   // 72 bi-parting automatic door
  void PlanAutoDoorSingle();      // 73 single automatic door
  void PlanFoldingDoor();         // 74 folding door
  void PlanSillFlashing();        // 75 sill flashing
  void PlanCasingOnly();          // 76 casing alone
  void PlanSliding1Wood();        // 77 single sliding wooden door

  // The style the generator's texts measure with: style 0 for a number beyond the table.
  const Rmoziretu2& Style(uint8_t style) const;

  // ---- Fields ----
  double px1 = 0, py1 = 0;  // base point of the figure (paper mm)
  double px2 = 0, py2 = 0;  // a second point, kept for the kinds that need one
  double sh = 0, sb = 0, stw = 0, stf = 0, sr = 0, sr2 = 0;  // the six dimensions H, B, tw, tf, r, r2
  double katamuki = 0;      // rotation of the figure, degrees
  double st_kaku = 0;       // angle of the line symbol built last
  uint8_t SiteiTyp = 0;     // kind code of the figure
  double Ki_x = 0, Ki_y = 0;  // local origin of the figure
  double Scale = 1;         // scale of the write group (real mm per paper mm)
  double Maex1 = 0, Maey1 = 0;  // origin of the definition-file fitting built last
  QStringList BMyTateText;  // lines of the fitting definition file
  QString MaesenkiFname;    // file of the line symbol built last
  int32_t MaesenkiBan = -1;  // number of the line symbol built last
  double Maepx = 0, Maepy = 0;  // point of the line symbol built last
  uint8_t Fsksiteikazu = 0;  // lines the current line symbol asks for
  int32_t furenkazu = -1;    // index of the last line FurenAdd appended
  std::array<Rmoziretu2, kFigureTextStyles> MoziRetu{};  // the generator's copy of the text styles
  TRdata fugorensenData;     // the reference lines
  FigureOutput Out;          // the output of the last compute
  Rdata SenkiData1, SenkiData2;  // the lines picked for a line symbol

  FigureSettings Set;        // the settings of the current compute (the kinds change their copy)
  // The last definition file that could not be read, with its reason: said once, not again on
  // every mouse move.
  QString ShownDefinitionFailure;

  // Sets the output's definitionFailure to a definition file's failure unless it is the one said last.
  void ReportDefinitionFailure(const QString& fileName, const QString& reason);

 private:
  // The common procedure of the steel kinds: name, plan, elevation or section, then placement.
  void SteelMember(SteelShape shape, uint8_t hyozityp, uint8_t series);
  void SteelMemberName(SteelShape shape, uint8_t series);

  void CopyStyles(std::span<const Rmoziretu2> styles);
  // The scale changed since the last compute: the next one rebuilds a definition-file fitting.
  bool scaleRaisedRebuild_ = false;
  void Elevation(uint8_t kind);
  // The steps every plan kind shares: sizes, base point, empty output, origin, builder, rotation.
  void Plan(uint8_t kind);
};

}  // namespace kelvo
