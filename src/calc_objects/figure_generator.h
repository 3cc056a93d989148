// TBuzaidanmenobj, the figure generator: a kind code, a base point, six dimensions and an angle
// in, the elements of one building figure (arrows, batch dimensions, later members and fittings) out.
#pragma once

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

// The settings values a compute reads, taken from the settings object once at the start of each
// Keisan (ReadFigureSettings); the kinds read them from here.
struct FigureSettings {
  uint8_t BasePointPosition = 4;   // point of the extent on the base point, 0..8 (others: keep)
  uint8_t ArrowFlip = 0;           // arrows turned over ("反転")
  uint8_t RuisunHan = 0;           // batch dimensions as running totals ("累寸")
  uint8_t Fugo_muki = 0;           // batch dimensions taken in reverse order
  BatchDimensionRec batch;         // the dimension panel's batch options
  DimensionSettingsRec dimension;  // values, pens, arrowheads of dimensions
  RFirstData3Rec rcMember;         // the RC member of the list entries
  RcSectionSettingsRec rcSection;  // covers, bar sizes, pens and text style of RC figures
  RcListSettingsRec rcList;        // which bottom rows the RC list entries have
  TimberSectionSettingsRec timber;  // type, pens, hatch and corners of the timber section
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
  // The drawing point of the figure's local coordinates (u, v): turned by katamuki about the
  // local origin (Ki_x, Ki_y) and moved by the base point (quarter turns exact).
  Tpointdbl FigurePoint(double u, double v) const;

  // ---- Batch dimensions (kinds 113, 114) ----
  void BatchDimensions();
  // The offset (Ki_x, Ki_y) of the dimension line from the measured points, for chain angle `angle`.
  void PlaceDimensionBasePoint(double angle);
  // The value text of a paper length.
  QString FormatDimensionValue(double value) const;

  // ---- Arrows (kinds 110..112) ----
  // Head 0 open, 1 closed, 2 notched.
  void ArrowFigure(uint8_t kind);
  // Appends the segments of head `kind` with its tip D behind (ox, oy) along -x.
  static void BuildArrow(uint8_t kind, double ox, double oy, double A, double L, double D,
                         std::vector<TpointDblDbl>& segments);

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

 private:
  void CopyStyles(std::span<const Rmoziretu2> styles);
  void RunKind(uint8_t hyozityp, uint8_t buzaityp);
};

}  // namespace kelvo
