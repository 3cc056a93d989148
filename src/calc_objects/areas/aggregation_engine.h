// TKaberyouobj: the aggregation engine behind the wall quantity and its sister sums. One instance
// lives for one run of the command: it takes copies of the selected elements, builds the result
// as labels (Data) or as a table of elements (HyouData with its strings in HyouStrData), and
// draws nothing. The caller hands it the settings of its run (AggregationSettings) when it makes it.
#pragma once

#include "calc_objects/text/text_item.h"
#include "evaluators/calculator_helpers.h"
#include "geometry/geometry_records.h"
#include "settings/global_records.h"
#include "settings/shared_records.h"
#include "settings/startup_records.h"
#include "store/element_record.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace kelvo {

// The aggregation kinds (the `_type` of the command).
enum AggregationKind : uint8_t {
  kAggWall = 0,         // wall quantity: lines
  kAggNumberSum = 1,    // sum of the texts' numbers
  kAggLineLength = 2,   // total line length in metres
  kAggCircumference = 3,
  kAggTableColumns = 4,  // fed a list, never elements
  kAggBulkText = 5,      // fed a list, never elements
  kAggLoadCentre = 6,
  kAggLengthList = 7,
  kAggFormulas = 8,
  kAggEccentricity = 16,
};

// Direction class of a line: along X, along Y, or oblique.
enum WallDirection : uint8_t { kWallX = 0, kWallY = 1, kWallOblique = 2 };

// One labelled wall line (kind 0) or labelled point (kinds 6 and 16).
struct RKabeRyouData {
  double L = 0;          // the length as its label shows it, or the point's value
  Rmoziko Lstr;          // length label, or the point label
  Rmoziko bairituStr;    // multiplier label (empty text: none)
  uint8_t Sen_No = 0;    // pen of the wall line, 1 for labelled points
  uint8_t Houkou = 0;    // WallDirection
};

// Width of a UTF-16 unit for the engine's measure: East Asian wide or fullwidth (ambiguous ones
// as the program-wide rule says) and the first half of a surrogate pair are full width; the
// second half of a pair is half width, so that a pair measures one and a half.
bool IsTableFullWidthUnit(QChar c);

// How the sums read a number written in a text: mapped to half-width forms and trimmed; then
// `units` lower-cases it and cuts it before the earliest "m", "c" or "㎡" that is not its first
// character (12.5m, 12.5cm, 12.5㎡ read 12.5), and `commas` removes every ",". A text of any
// length is read; 0 when it holds no (finite) number.
struct NumberReading {
  bool units = false;
  bool commas = true;
};
double TextNumber(const QString& text, NumberReading how);

// The length of a circle or arc in drawing units (no scale): a whole circle when both angles are
// 0 or they lie 360 apart, otherwise the arc from the start angle anticlockwise to the end angle
// (equal angles give the whole circle).
double CircleLength(const Rdata& d);

// Messages of the builders.
inline constexpr char16_t kEllipseLengthMessage[] = u"楕円は計算できません！";
inline constexpr char16_t kNoLoadMessage[] = u"軸力ﾃﾞｰﾀｰがありません。";
inline constexpr char16_t kNoStiffnessMessage[] = u"両方向の水平剛性ﾃﾞｰﾀｰがありません。";
inline constexpr char16_t kNoStiffnessYMessage[] = u"Ｙ方向の水平剛性ﾃﾞｰﾀｰがありません。";
inline constexpr char16_t kNoStiffnessXMessage[] = u"Ｘ方向の水平剛性ﾃﾞｰﾀｰがありません。";
inline constexpr char16_t kNoTorsionMessage[] = u"ねじり剛性が0以下のため、偏心率を計算できません。";
inline constexpr char16_t kBulkForwardReferenceMessage[] =
    u"現位置から後は指定できません！番号を現位置から一つ前に変更します。";

// The number a formatted text reads back to (the same number format wrote it); 0 when it is none.
double NumberOf(const QString& text);

// A collected text's string looked up by its index; an index outside the list is an empty text.
QString CollectedString(const QStringList& strings, int32_t s);

struct ProgramSettings;

// What the aggregation uses of the settings: the wall quantity's unit, decimals, multipliers and
// strip tables, its multiplier labels, the table output, the bulk table's anchor and the formula
// values' decimals and rounding.
struct AggregationSettings {
  CommandSettingsRec command;        // WallUnit, WallDigits, WallMultiplier, ExistingWall
  bool NoMultiplierText = false;     // the wall quantity writes no multiplier labels
  TextOutputSettingsRec textOutput;  // texts written as tables
  uint8_t BulkBasePoint = 0;         // anchor 0..8 of every text of the bulk text table
  RFirstData22Rec formulas;          // susiki_tanni, susiki_Marume of formula values
  // The values as the settings object `s` holds them.
  static AggregationSettings Of(const ProgramSettings& s);
};

class TKaberyouobj {
 public:
  // create: write group and layer, the text styles (0.. the span's end, at most 61), the text
  // style of every text made, the write group's scale, the kind and the settings of the run.
  TKaberyouobj(uint8_t _Grp, uint8_t _Lay, std::span<const Rmoziretu2> _MyMoziRetu, uint8_t _Str_No,
               double _Scale, uint8_t _type, const AggregationSettings& set);

  // Offers one element; what the kind accepts is kept (kind 0: WallLineAdd).
  void input(const Rdata& _data);
  // Builds the result of the kind; a kind without a builder builds nothing. `_StrList` is the
  // drawing's strings (the collected texts' indices refer to it) or the caller's list. What the
  // build met goes to Notices, for the caller to show.
  void HyouSakuZu(uint8_t _Grp, uint8_t _Lay, const QStringList& _StrList);

  // ---- Wall quantity (wall_quantity_tables.cpp) -------------------------------------------------
  // Labels one line and adds its length to its pen's totals. Lines of pens outside 1..6 have no
  // multiplier and no slot and are left out; with ExistingWall an oblique line is left out.
  void WallLineAdd(const Rdata& line);
  // The wall tables at the origin: X and Y direction, and the four strip tables with ExistingWall;
  // nothing when no wall line was accepted.
  void WallTable(uint8_t _Grp, uint8_t _Lay);

  // ---- Sums, lists, formulas and columns (aggregation_totals.cpp) --------------------------------
  // Each clears HyouStrData and HyouData first and builds around the origin.
  void NumberSumTable(const QStringList& _StrList);  // kind 1
  void LineLengthTable();                            // kind 2
  void ArcLengthTable();                             // kind 3
  void ColumnTable(const QStringList& _StrList);     // kind 4: the table calculation's columns
  void LengthListTable();                            // kind 7
  void FormulaTable(const QStringList& _StrList);    // kind 8

  // ---- Bulk text table (bulk_text_table.cpp) ---------------------------------------------------
  // Kind 5: each line one row, its TAB-separated cells texts one ColumnSpacing apart, anchored by
  // BulkBasePoint; "#" lines are comments that take no row, "$" cells are formulas. A formula
  // whose first or last column is no whole number stops the table with its error notice: both
  // lists stay empty.
  void BulkTable(const QStringList& _StrList);
  // The text of the "$" cell `_Str` in column c (0-based) over the line's column values so far;
  // a column before the first or beyond `values` reads 0. A column at or after the formula's own
  // is moved before it with a warning in `notices`; nothing, with the conversion error in
  // `notices`, when the first or last column is missing or not whole.
  // `digits` is the decimals choice the result is cut to.
  static std::optional<QString> BulkCellFormula(const QString& _Str, int c, std::span<const double> values,
                                                int digits, CalcNotices& notices);

  // ---- Load centre and eccentricity (load_centre.cpp) -------------------------------------------
  // Labelled points in Data (entries 0 and 1 are the points the command marks); a refusal leaves
  // Data empty with its warning in Notices.
  void LoadCentre(const QStringList& _StrList);   // kind 6
  void Eccentricity(const QStringList& _StrList);  // kind 16
  // The eccentricity factor Fe of a ratio: 1.0 up to 0.15, 1.5 from 0.3, linear between.
  static double EccentricityFactor(double R);

  // ---- What every result builder shares ---------------------------------------------------------
  struct Direction {
    uint8_t cls = kWallX;  // WallDirection
    double angle = 0;      // 0 for X, 90 for Y, the line's angle (0..360) when oblique
  };
  static Direction LineDirection(double x1, double y1, double x2, double y2);
  // The X and Y parts of v along the line (v cos^2 t and v sin^2 t of its acute angle t).
  static std::pair<double, double> ObliqueSplit(double v, double x1, double y1, double x2, double y2);
  // Lengths in the wall unit and decimals (three decimals for a decimals index outside 0..2).
  QString WallLengthText(const Rdata& line) const;
  QString WallValueText(double v) const;
  // The multiplier of pen p (1..6), 0 for any other pen.
  double WallMultiplier(int p) const;
  // A line's length (a value) in metres by the scale, with d decimals (0..4, else 5), as the
  // number its text reads back to (0 when unreadable).
  double MetreLength(int d, const Rdata& line) const;
  double MetreValue(int d, double v) const;
  // TruncToDigits(d, k, v) formatted with d decimals as MetreLength.
  static QString FormulaValueText(int d, int k, double v);
  // v cut to d decimals: k = 1 downward (with a tolerance of a hundredth of the last digit), any
  // other k upward; a value too large to scale by 10^d is returned as it is.
  static double TruncToDigits(int d, int k, double v);
  // Places a text of style Str_No: (X1, Y1) comes in as the anchor point (kind 0..8, any other
  // as 0) and goes out as the start; (X2, Y2) is the end of the baseline.
  void PlaceText(double& X1, double& Y1, uint8_t anchor, const QString& text, double angle, double& X2,
                 double& Y2) const;
  // Places a text of the given style with its decimal point (its right end when it has none, or
  // only a leading one) at (X1, Y1).
  void PlaceAtDecimalPoint(double& X1, double& Y1, uint8_t style, const QString& text, double angle, double& X2,
                           double& Y2) const;
  // Element makers: each appends one element to HyouData. A text's string must be the last of
  // HyouStrData (AddText does both).
  void MakeText(const QString& text, double X, double Y, int32_t s, uint8_t anchor);
  void MakeNumberText(uint8_t style, int32_t s, const QString& text, double angle, double X, double Y);
  void MakeLine(double X1, double Y1, double X2, double Y2);
  void MakeStyledLine(uint8_t typ, uint8_t col, double X1, double Y1, double X2, double Y2);
  // Appends the string to HyouStrData and makes its text with MakeText.
  void AddText(const QString& text, double X, double Y, uint8_t anchor);

  int32_t kazu = 0;        // accepted input elements
  double scale = 1;        // real length = drawing length x scale
  uint8_t Str_No = 0;      // style of every text made
  uint8_t MyGrp = 0, MyLay = 0;
  uint8_t Kaku_type = 0;
  AggregationSettings Settings;  // the settings of this run
  std::array<double, 6> syoukei_x{}, syoukei_y{};  // wall length per pen 1..6 (index pen - 1)
  std::array<double, 6> Sonzaix_u{}, Sonzaix_d{};  // X lines in the upper and lower strip
  std::array<double, 6> Sonzaiy_L{}, Sonzaiy_R{};  // Y lines in the left and right strip
  std::array<Rmoziretu2, 61> MoziRetu{};
  std::vector<Rdata> SyukeiData;  // copies of the accepted elements (all kinds but 0)
  std::vector<RKabeRyouData> Data;
  std::vector<Rdata> HyouData;
  QStringList HyouStrData;
  // What the last HyouSakuZu met, in order: warnings it went on past (an ellipse skipped, a
  // formula's column moved) and the refusal or error that left its result empty.
  CalcNotices Notices;

 private:
  const Rmoziretu2& Style(uint8_t no) const;
  // A result text at (X, Y) of the write group and layer, pen 1, line type 1, not yet placed.
  Rdata TextAt(double X, double Y, int32_t s, uint8_t style, double angle) const;
  // Appends a labelled point: the text placed with anchor 0 at angle 0 from (X, Y).
  void AddLabel(const QString& text, double X, double Y);
  // True for an ellipse, with its warning added to Notices.
  bool RefusedEllipse(const Rdata& d);
  // Ends a builder without a result: its warning.
  void Refuse(const char16_t* message);
  int WallBlock(double o, int r, const std::array<double, 6>& V, const QString& H, double hx, const QString& T,
                double tx);
};

}  // namespace kelvo
