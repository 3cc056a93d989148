// TBuzaidanmenobj, the figure generator: a kind code, a base point, six dimensions and an angle
// in, the elements of one building figure (arrows, batch dimensions, later members and fittings) out.
#pragma once

#include "geometry/geometry_records.h"
#include "settings/dimension_settings.h"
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

// The settings values a compute reads, taken from the settings object once at the start of each
// Keisan (ReadFigureSettings); the kinds read them from here.
struct FigureSettings {
  uint8_t BasePointPosition = 4;   // point of the extent on the base point, 0..8 (others: keep)
  uint8_t ArrowFlip = 0;           // arrows turned over ("反転")
  uint8_t RuisunHan = 0;           // batch dimensions as running totals ("累寸")
  uint8_t Fugo_muki = 0;           // batch dimensions taken in reverse order
  BatchDimensionRec batch;         // the dimension panel's batch options
  DimensionSettingsRec dimension;  // values, pens, arrowheads of dimensions
  RFirstData5Rec RFirstData5;      // fittings and their marks
  RFirstData15Rec RFirstData15;    // windows and doors
};

// The figure settings as the settings object holds them now.
FigureSettings ReadFigureSettings();

// The canvas creates one generator per figure command, calls syokika and Keisan on every mouse
// move and commits BuzaiData with the strings of BStrData on the click. It reads no store and
// draws nothing; a kind that builds nothing leaves the previous output in place.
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
  // fittings' rebuild flag TaFileHen; stores the scale and copies the styles again.
  void syokika(std::span<const Rmoziretu2> _MyMoziRetu, double _scale);
  // Stores the base point, the dimensions, the angle and the kind, reads the settings and runs
  // the kind's generator. Never throws; a kind without generator keeps the previous output.
  void Keisan(uint8_t _Sitei, uint8_t _hyozityp, uint8_t _buzaityp, double _Kiten_x, double _Kiten_y,
              double _H, double _B, double _tw, double _tf, double _r, double _r2, double _katamuki);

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
  // Kind 100: the line symbol of the settings at its anchor, rebuilt only when the file, the
  // number, the changed flag or the angle call for it; writes senki_kakudo, clears senki_henkou.
  void LineSymbolFigure(RFirstData18Rec& symbols);
  // The anchor of a line symbol: the first end of the held line SenkiData1, turned to the
  // direction from the line's midpoint to it; without a line (px1, py1) at angle 0.
  void LineSymbolAnchor(double& x, double& y, double& angle) const;
  // Builds symbol n of `fileName` about the origin scaled by (bx, by) and turned by k into
  // BuzaiData, BStrData and Fsksiteikazu; false (outputs kept) when the file cannot be read.
  bool BuildLineSymbol(const QString& fileName, uint8_t n, double bx, double by, double k);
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
  TRdata BuzaiData;          // the output elements
  QStringList BStrData;      // the output texts, by a text element's s
  Rdata SenkiData1, SenkiData2;  // the lines picked for a line symbol

  FigureSettings Set;        // the settings of the current compute
  // The last definition file that could not be read, with its reason: shown once, not again on
  // every mouse move.
  QString ShownDefinitionFailure;

  // Shows a definition file's failure unless it is the one shown last.
  void ReportDefinitionFailure(const QString& fileName, const QString& reason);

 private:
  void CopyStyles(std::span<const Rmoziretu2> styles);
  void RunKind(uint8_t hyozityp, uint8_t buzaityp);
  void Elevation(uint8_t kind);
  // The steps every plan kind shares: sizes, base point, empty output, origin, builder, rotation.
  void Plan(uint8_t kind);
};

}  // namespace kelvo
