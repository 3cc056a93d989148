// TSikichiMenobj, the site-area object: triangles by base and height or by Heron's formula, the
// coordinate method and the section properties of a triangulated section. It keeps one record
// per triangle (or point), the construction overlay drawn on the site plan, and builds the table
// as drawing elements in its own coordinates (origin at the top-left corner, rows downward) with
// the strings its text elements index. It never touches a drawing: the canvas commits the
// overlay and hands the table to the copy buffer.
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
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace kelvo {

// One triangle of the base/height or Heron kinds.
struct RSikiData {
  // Base/height: [0] the height line (foot of the perpendicular to the apex), [1] and [2] the
  // other two sides (kind 20 only). Heron: the three sides.
  std::array<RSendata, 3> YaSen{};
  RSendata GenSen;                   // base/height: the base, first to second point
  std::array<Rmoziko, 3> Yastr{};    // base/height: [0] the height text; Heron: the side texts
  Rmoziko Genstr;                    // base/height: the base text
  Rmoziko Fugostr;                   // the triangle's number
  Renkodata FugoEn;                  // the number's mark: centre and radius
  QString syoukei;                   // base x height (twice the area), or the Heron area
  Rmoziko Heronstr;                  // reserved
};

// One boundary point of the coordinate method.
struct RSikiZaData {
  Rmoziko Fugostr;    // label: prefix and number, bottom-right corner at the point
  double px = 0;      // real X relative to the first point
  double py = 0;      // real Y relative to the first point
};

// A point of extended-precision coordinates.
struct TpointExt {
  long double x = 0, y = 0;
};

// One section triangle with a horizontal base.
struct RDanseiData {
  Tpointdbl Dten1, Dten2;  // ends of the horizontal base (paper)
  Tpointdbl Dten3;         // apex
  // The picked triangle's sides, line type 1 and pen 5; only in the first record of a triangle.
  RSendata DSen1, DSen2, DSen3;
  TpointExt Dc;            // centroid, real mm
  long double DA = 0;      // area, real mm^2 (positive)
  long double Db = 0;      // base width, cm
  long double Dh = 0;      // height, cm
  long double DIx = 0;     // second moment about its own horizontal centroid axis, cm^4
};

// Sums over the section records.
struct RDantotal {
  long double A_total = 0;  // sum of DA
  long double A_cx = 0;     // sum of DA * Dc.x
  long double A_cy = 0;     // sum of DA * Dc.y
};

// The kinds (Fkyuseki_type).
inline constexpr uint8_t kSiteBaseHeight = 0;       // manual base and height
inline constexpr uint8_t kSiteHeron = 1;            // manual Heron
inline constexpr uint8_t kSiteSection = 2;          // section properties
inline constexpr uint8_t kSiteCoordinates = 3;      // coordinate method
inline constexpr uint8_t kSiteSemiBaseHeight = 10;  // semi-automatic base and height
inline constexpr uint8_t kSiteSemiHeron = 11;       // semi-automatic Heron
inline constexpr uint8_t kSiteAutoBaseHeight = 20;  // automatic base and height
inline constexpr uint8_t kSiteAutoHeron = 21;       // automatic Heron

// The warning of a Heron triangle whose rounded sides make no triangle.
inline constexpr char16_t kHeronFlatMessage[] =
    u"ヘロンでは計算できない直線に近いメッシュがあります。エラーカ所の面積を0で出力しました。\r\n"
    u"PEN6点で開始位置を変更して調整してください";

class TSikichiMenobj {
 public:
  // create. `styles` are the drawing's 61 text styles (missing ones read as empty styles);
  // `settings` the site-table settings, read again at every use from the field Settings, which
  // the caller may refresh. The style numbers _moziban and _mozibanF are accepted and not used:
  // every text takes the settings' str_no.
  TSikichiMenobj(uint8_t _Grp, uint8_t _Lay, double _scale, const std::vector<Rmoziretu2>& styles,
                 uint8_t _moziban, uint8_t _mozibanF, uint8_t _kyuseki_type,
                 const RFirstData22Rec& settings);

  // One triangle (paper coordinates); what is built follows the kind, not senhyozi. A Heron
  // triangle whose rounded sides make none gets the area 0 and returns its warning, for the
  // caller to show; the input goes on.
  CalcNotices Add(double _x1, double _y1, double _x2, double _y2, double _x3, double _y3, bool senhyozi);
  // Outer boundary point i (0-based, in boundary order) of the automatic kinds.
  void Add_gaiZa(int32_t i, double _x1, double _y1);
  // Rebuilds the overlay lists from the records (callers pass 0).
  void matome(int32_t _typ);
  // Removes the last record of the kind; with none, clear. The overlay stays until matome.
  void Back();
  // Empties everything but the kind, the styles, the scale, group and layer.
  void clear();
  // Builds the table of the kind into HyouData and HyouStrData (kind 3 has HyouzadataSaku).
  void HyoudataSaku();

  // The coordinate method: a boundary point (paper coordinates), the label overlay, the table.
  void Add_Za(double _x1, double _y1);
  void matome_za();
  void HyouzadataSaku();

  int32_t Fichi = 0;   // records (section records, points) collected
  double Kakudo = 0;   // angle of the text being placed
  double scale = 1;    // real length per paper length
  uint8_t Str_No = 1;  // style of every text
  uint8_t Str_No2 = 1;
  uint8_t MyGrp = 0, MyLay = 0;
  uint8_t Fkyuseki_type = 0;
  double p0x = 0, p0y = 0;  // the first coordinate point, real units
  QString Baimen, Goukei;   // the two totals of the last table
  std::array<Rmoziretu2, 61> MoziRetu{};
  RDantotal DRui;
  std::vector<Tpointdbl> SgaiData;  // outer boundary of the automatic kinds
  std::vector<Rmoziko> Fstr_d;      // overlay texts
  std::vector<RSendata> Fsen_d;     // overlay lines
  std::vector<Renkodata> Fen_d;     // overlay number marks
  uint8_t GenHyouzi = 0;
  std::vector<RSikiData> SikiData;
  std::vector<RDanseiData> DanseiData;
  std::vector<RSikiZaData> SikiZaData;
  std::vector<Rdata> HyouData;      // the table's elements
  QStringList HyouStrData;          // their strings, indexed by a text element's s
  // The table as CSV lines (CRLF after each) when the settings ask for it on the clipboard; the
  // command that asked for the table puts it there.
  std::optional<QString> ClipText;
  RFirstData22Rec Settings;

 private:
  bool IsBaseHeightKind() const;
  bool IsHeronKind() const;
  QString FormatRealLength(double x) const;
  QString FormatArea(double x) const;
  QString FormatSideLength(double x1, double y1, double x2, double y2) const;
  QString FormatBaseTimesHeight(const QString& base, const QString& height) const;
  // Nothing when the rounded sides make no triangle (the product under the root is negative).
  std::optional<QString> FormatHeronArea(const QString& a, const QString& b, const QString& c) const;
  double RoundLengthDigits(double x) const;
  double RoundAreaDigits(double x) const;
  double RoundSixDigits(double x) const;
  const Rmoziretu2& TextStyle() const { return MoziRetu[Str_No]; }
  // Sets the text's start and end for `alignment` at (x, y) and the angle Kakudo.
  void PlaceText(Rmoziko& m, double x, double y, int32_t alignment) const;
  Rmoziko SideText(double x1, double y1, double x2, double y2);
  void AddLabel(RSikiData& r, int32_t index, double x1, double y1, double x2, double y2, double x3,
                double y3);
  void AddBaseHeightTriangle(double x1, double y1, double x2, double y2, double x3, double y3);
  CalcNotices AddHeronTriangle(double x1, double y1, double x2, double y2, double x3, double y3);
  void HeronTable();
  void BaseHeightTable();
  // Row geometry of the tables.
  double RowBaseline(int32_t row, double h) const;
  double RowCentre(int32_t row, double h) const { return -(row + 0.5) * h; }
  void AddTableText(const QString& text, int32_t alignment, double x, double y,
                    const QString& measuredAs = QString());
  void AddTableLine(double x1, double y1, double x2, double y2);
  // A column of a ruled table: its header centred at headerX, its values at valueX (the first
  // column's centred, the others right-aligned); the CSV header when it differs from the table's,
  // the text the header's box is measured on when that differs.
  struct TableColumn {
    const char16_t* header;
    double headerX;
    double valueX;
    const char16_t* csvHeader = nullptr;
    const char16_t* measuredAs = nullptr;
  };
  // The header row and one row per entry of `rows`, each below its top rule; their CSV lines.
  void TableRows(const std::vector<TableColumn>& columns, double width,
                 const std::vector<QStringList>& rows, QStringList& csv);
  // The rules under the rows and the `totalRows` total rows, and the column rules.
  void TableRules(int32_t rows, int32_t totalRows, double width,
                  std::initializer_list<std::pair<double, bool>> verticals);
  void PutCsv(const QStringList& lines);

  // Section properties.
  void AddSectionTriangle(double x1, double y1, double x2, double y2, double x3, double y3);
  void MeasureSectionRecord(RDanseiData& r, const std::vector<Tpointdbl>& polygon);
  void SumSectionRecords();
  long double PlasticPart(const RDanseiData& r, long double axisY) const;
  void SectionTable();
};

}  // namespace kelvo
