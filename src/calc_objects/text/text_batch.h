// TStrSeiriobj: the batch text object. It holds copies of text elements as items and aligns,
// turns, converts, replaces, evaluates and edits them as a whole, never touching a drawing.
#pragma once

#include "calc_objects/replacement_list.h"
#include "calc_objects/text/text_item.h"
#include "evaluators/calculator_helpers.h"
#include "geometry/geometry_records.h"
#include "settings/shared_records.h"
#include "settings/startup_records.h"
#include "store/element_record.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace kelvo {

// The message shown when a calculation sheet gave an NG judgement or a zero result.
inline constexpr char16_t kProgNgMessage[] = u"判定にNGが有るか、０の結果が有ります。";

// True when the UTF-16 unit counts as full width for the batch tools (East Asian wide, or
// either half of a surrogate pair).
bool IsBatchFullWidthUnit(QChar c);
// Width of a text by the batch tools' rule: every UTF-16 unit by itself, a full-width one (as
// `fullWidth` classifies it) taking width and spacing, a half-width one half of each, the last
// unit without spacing. `decimal` is the width before the last decimal point that is not the
// final unit, the total width when there is none.
struct BatchTextWidth {
  double total = 0;    // mm
  double decimal = 0;  // mm
};
BatchTextWidth MeasureBatchWidth(const QString& text, double width, double spacing,
                                 bool (*fullWidth)(QChar) = IsBatchFullWidthUnit);

// Puts a re-measured text back in place: (x2, y2) holds the end just measured from the unchanged
// start, (e1x, e1y) the end before the change. Start keeps the start point, End the end point and
// Centre the middle of the baseline.
void AnchorMeasuredText(double& x1, double& y1, double& x2, double& y2, double e1x, double e1y, TextAnchor anchor);

// Turns a text's baseline about the centre of its frame (half height `halfHeight` to the left of
// the baseline) by r degrees and sets its angle to the turned one.
void TurnTextAboutCentre(Rmoziko& item, double halfHeight, double r);

// The batch text object.
class TStrSeiriobj {
 public:
  // Copies the styles; keeps write group, layer and scale (the current style is not kept).
  TStrSeiriobj(uint8_t _Grp, uint8_t _Lay, double _scale, const std::array<Rmoziretu2, 61>& _MyMoziRetu,
               uint8_t _moziban);

  uint8_t MyGrp = 0, MyLay = 0;  // write group and layer given at construction
  double scale = 1;              // the write group's scale given at construction
  // The last override parsed: width, height, spacing (0.1 mm), weight, italic, font.
  double Moziw = 0, Mozih = 0, MoziAki = 0;
  uint8_t Mfutosa = 0, Mitalic = 0, Mfont = 0;
  QString HenMozi;                           // the last parsed text without its override suffix
  std::array<Rmoziretu2, 61> MoziRetu{};     // private copy of the text styles
  std::vector<Rmoziko> KekaData;             // the text items
  Rmoziko Kekakaistr;                        // the copy-buffer record KaitenKeisan_str works on

  // Appends a text element with its string; other kinds are ignored.
  void Add(const Rdata& _Mydata, const QString& _str);
  // Orders and aligns the items by the alignment fields of the command settings `cs`.
  void Keisan(const CommandSettingsRec& cs);
  // Evaluates the items top to bottom as a calculation sheet; true when the sheet gave an NG
  // judgement or a zero result (the texts are replaced all the same).
  bool Prog_Keisan(int32_t _ketesu, int32_t _marume);
  // What the last Prog_Keisan met and went on past (the formula evaluator's notes), for the
  // command to show.
  CalcNotices ProgNotices;
  // Turns every item about its frame centre by the panels' rotation mode (0 90, 1 180, 2 270
  // degrees, 3 to 0 degrees, 4 to 90 degrees; others leave the items).
  void KaitenKeisan(uint8_t mode);
  // Kekakaistr := _RDdata turned so that a copy placed with scale factors (_bx, _by) reads upright;
  // `upright` is the panels' switch that also turns mirrored copies near the upright angles.
  void KaitenKeisan_str(const Rmoziko& _RDdata, double _bx, double _by, bool upright);
  // Width, direction, size, value and blank conversions (mode _ZenHan) of every item; `fix` holds
  // the free-size conversion's sizes (Kmoziw, kmozih, kmoziaki, kfutosa, kitalic, Kfont).
  void HankzenKeisan(uint8_t _ZenHan, int32_t _ketano, int32_t _kiritype, const QString& _siki, int32_t _mkiten,
                     int32_t _mozi_han, const RFirstData15Rec& fix);
  // Applies the replacement list given as lines; entries chain in line order.
  void StrIkatuHenkanKeisan(const QStringList& _Memostr);
  // Orders the items top to bottom and replaces the lines by their strings.
  void StrIkatuyomu(QStringList& _Memostr);
  // Orders the items the same way and gives item i line i. With fewer lines than items nothing
  // changes and the result is false.
  bool StrIkatuhaku(const QStringList& _Memostr);

  // Rounds x to `digits` decimals (above 3: 3) by kind 0 cut (with a 0.01 guard), 1 half up,
  // 2 or more halves to even.
  static double RoundDigits(int32_t digits, int32_t kind, double x);
  // RoundDigits formatted with thousands separators and the decimals.
  static void FormatRounded(int32_t digits, int32_t kind, double x, QString& out);
  // True when the first UTF-16 unit of the text is not full width (and for an empty text).
  static bool IsHalfWidthStart(const QString& text);

  // The end point of a text after its string or direction changed, from its start point along
  // its baseline's direction, the text's "##" sizes overriding the style's.
  void MeasureEnd(double& mx1, double& my1, double& mx2, double& my2, const QString& text, uint8_t no, uint8_t y_t);
  // Parses the "##" size suffix into Moziw..Mfont and HenMozi; false when the text has none.
  bool ParseOverride(const QString& text);

 private:
  const Rmoziretu2& Style(uint8_t no) const;
  void AlignItem(Rmoziko& item, double A, double B, double C, double D, const CommandSettingsRec& cs);
  void DecimalAnchor(const Rmoziko& first, double& C, double& D) const;
  void RemeasureAnchored(Rmoziko& item, TextAnchor anchor);
  QString ValueChange(const QString& str, int32_t _ketano, int32_t _kiritype, const QString& _siki,
                      int32_t _mozi_han) const;
};

}  // namespace kelvo
