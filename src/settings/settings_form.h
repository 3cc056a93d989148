// The settings dialog's working state without widgets: the values its controls show, its working
// copies, the binding table between the controls and the settings record, and the text-style rows.
#pragma once

#include "settings/settings_record.h"
#include "settings/shared_records.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace kelvo {

// The paint settings of one group without its picture files (the first 31 bytes of Rbetanuri).
struct PaintColours {
  uint32_t leiya_d = 0, leiya_e = 0, leiya_f = 0;     // start colours of layers D, E, F
  uint32_t leiya_d2 = 0, leiya_e2 = 0, leiya_f2 = 0;  // end colours
  uint8_t ironuriTyp = 0;                             // paint drawing method
  uint8_t beta_gura_d = 0, beta_gura_e = 0, beta_gura_f = 0;  // colouring kinds
  uint8_t Houkou_d = 0, Houkou_e = 0, Houkou_f = 0;           // options within the kinds
  friend bool operator==(const PaintColours&, const PaintColours&) = default;

  uint32_t& start(int layer) { return layer == 0 ? leiya_d : layer == 1 ? leiya_e : leiya_f; }
  uint32_t& end(int layer) { return layer == 0 ? leiya_d2 : layer == 1 ? leiya_e2 : leiya_f2; }
  uint8_t& kind(int layer) { return layer == 0 ? beta_gura_d : layer == 1 ? beta_gura_e : beta_gura_f; }
  uint8_t& option(int layer) { return layer == 0 ? Houkou_d : layer == 1 ? Houkou_e : Houkou_f; }
};
PaintColours PaintColoursOf(const Rbetanuri& b);
void SetPaintColours(Rbetanuri& b, const PaintColours& p);

// What the controls of the pages 2, 3, 6, 7 and 8 and the shadow switch of page 1 show. Indices
// are the item indices of radio groups and combo boxes (-1: nothing chosen); texts are the texts
// of edits and grid cells.
struct SettingsForm {
  // "ペン・印刷"
  std::array<uint32_t, 10> penColour{};       // screen pen colours 1..10
  std::array<uint32_t, 10> printPenColour{};  // print pen colours
  std::array<uint32_t, 10> dotColour{};       // point print colours
  std::array<int32_t, 10> width{};            // the width spinners
  int32_t widthSet = 0;                       // "幅設定NO"
  std::array<QString, 10> radius;             // "点半径", "%2.1f"
  int32_t lineMode = 0, linePen = 0;          // "線円点　印刷設定", "指定ペンNO" index
  int32_t textMode = 0, textNo = 0;           // "文字　印刷設定", "指定文字NO" index
  bool largerText = false;                    // "文字を少し大きく印刷する"
  QString wait;                               // "連続印刷間の待機時間"
  // "画面"
  int32_t ringMode = 0;  // "ｶ-ｿﾙ指定"
  uint32_t ringColour = 0, background = 0, selection = 0, rubberBand = 0, readData = 0,
           continuousBand = 0, gridMain = 0, gridSub = 0;
  QString drag1, drag2;  // drag distances in dots
  bool extendedDrag = false, upDrag = false;
  int32_t middleButton = 0, wheelRate = 0, keyRate = 0;
  bool dotsWhenSmall = false, wheelReversed = false, widerGaps = false;
  // "文字・印刷"
  bool shadow = false;  // "バック色を影風に表現する。"
  // "Kdv･jw・dxf"
  std::array<int32_t, 4> jwcPen{};     // pens 7..10: items "1".."6", "削除"
  std::array<QString, 10> jwcTextPen;  // "保存文字ﾍﾟﾝNO" rows "文字1".."文字10～"
  bool omitAux = false;                // "補助線は出力しない"
  std::array<bool, 6> nativeRead{};    // "Kdv読み込み設定"
  bool dxfAux = false, dxfCircles = false;
  int32_t dxfAll = 0;
  std::array<bool, 3> jwwRead{};       // "JWW読み込み設定"
  // "コマンド"
  int32_t startAngle = 0, paper = 0, newTextNo = 0;
  int32_t fileLayer = 0, copyLayer = 0, jwLayer = 0, qzLayer = 0;
  // "画像"
  bool picturesLast = false;
  int32_t bitmapMode = 0;
  bool jpegToBitmap = false;
  friend bool operator==(const SettingsForm&, const SettingsForm&) = default;
};

// The working copies the dialog edits besides its controls.
struct SettingsWork {
  std::array<Rmoziretu2, 61> MoziRetu{};  // text styles 0..60
  RkobetuFont MkobetuFont{};              // free fonts
  std::array<PaintColours, 16> HBetanuri{};  // paint settings of groups 0..15
  FillTexturePaths Mykoment;              // picture files, group * 3 + layer
  std::array<int32_t, 30> spen_w{};       // the three width sets, set * 10 + pen - 1
  int32_t HPrintMoziiro = 0;              // text and line print modes as last chosen
  int32_t HPrintSeniro = 0;
};

// The dialog's state as it opens on `shown` (the settings in force) and `pictures`. A control still
// showing what it showed on opening leaves its field as it was (weights between the steps, pens
// outside the lists, radii with more decimals survive open then OK byte for byte), and every text
// is checked before anything is stored, applied or written.
struct SettingsDialogState {
  Tsyoki_data base;       // the record the controls were filled from; untouched fields keep it
  SettingsForm opened;    // the controls as filled
  SettingsForm form;      // the controls now
  SettingsWork work;
};
SettingsDialogState OpenSettingsState(const Tsyoki_data& shown, const FillTexturePaths& pictures);

// Controls from a record (the filling of the opening and of an export file's load).
SettingsForm FormFromRecord(const Tsyoki_data& r);
SettingsWork WorkFromRecord(const Tsyoki_data& r);

// The outcome of storing: the new record, or the first control that holds no valid number.
struct StoreResult {
  std::optional<Tsyoki_data> record;
  QString badField;  // the caption of the control, for the message
};
// Every field of the binding table, the working copies and the picture names into a copy of
// `state.base`. A control whose value is still what it showed on opening leaves its field as it
// was, so that values between the offered steps survive. Every text is checked before anything
// is stored: on a bad one nothing is returned.
StoreResult StoreSettingsState(const SettingsDialogState& state);

// The message for a control that holds no valid number.
QString BadNumberMessage(const QString& field);

// ---- Text-style page ---------------------------------------------------------------------

// `WeightToDigit`: 100 -> "1", 200..900 -> hundreds, 1000 -> "10", anything else "1".
QString WeightToDigit(int weight);
// `DigitToWeight`: 2..10 -> d * 100, any other integer 100; nullopt when `text` is no integer.
std::optional<int> DigitToWeight(const QString& text);

// The font name bytes of a style as the page shows them: styles 1..20 through the ISO-2022-JP
// form (half-width katakana widened), the others plainly from the ANSI code page.
QString StyleFontCaption(const ShortString80& name, int style);
// A caption the font picker returned, as its label shows it (to the ANSI code page and back).
QString PickedFontCaption(const QString& face);
// The code-page normalisation of a caption before it is stored: hyphen-like dashes to "-", the
// em dash to the horizontal bar, the overline to the full-width macron, minus signs to the
// full-width hyphen-minus.
QString NormaliseForCodePage(const QString& text);

// The rows of the text-style page for one tab: grid cells, colour boxes and font labels, with
// what each showed when the tab was filled.
struct StylePage {
  int tab = 0;                                        // styles 10 * tab + 1 .. + 10
  std::array<std::array<QString, 7>, 10> cells;       // grid columns 0..6 of rows 1..10
  std::array<std::array<QString, 7>, 10> shownCells;
  std::array<std::array<uint32_t, 3>, 10> colours{};  // col, Pcol, PBcol
  std::array<std::array<QString, 2>, 10> fonts;       // screen and print font labels
  std::array<std::array<QString, 2>, 10> shownFonts;
  std::array<std::array<QString, 5>, 2> freeFonts;    // [0] screen, [1] print free fonts
  std::array<std::array<QString, 5>, 2> shownFreeFonts;
};
// `TabControl2Change`: fills the page for `tab` from the working copies and the text counts.
void FillStylePage(StylePage& page, int tab, const SettingsWork& work,
                   const std::array<int, 61>& counts);
// `StoreStyleRows`: the ten rows and the free-font labels into the working copies. A label or
// cell left as shown keeps its stored value byte for byte. False, storing nothing, when a weight
// cell is no integer; `badField` names it.
bool StoreStyleRows(const StylePage& page, SettingsWork& work, QString* badField);
// "全文字サイズを右記倍率に変更する": sizes of styles 1..60 times `factor`, halves to even, width
// and height at least 5.
void ScaleStyleSizes(SettingsWork& work, double factor);
// Copies of the shown rows' fonts or colours to the styles of decade `decade` (0: 11..20 .. 4: 51..60).
void CopyFontsToDecade(const StylePage& page, SettingsWork& work, int decade);
void CopyColoursToDecade(const StylePage& page, SettingsWork& work, int decade);

// ---- Paint page --------------------------------------------------------------------------

// The items of the kind box: "ベタ" .. "ハッチﾊﾟﾀｰﾝ53".
QStringList PaintKindItems();
// `SetPaintMethodList`: the option items of `kind` for layer 0..2 (empty for solid) and whether
// its "画像" button is enabled.
QStringList PaintMethodItems(int kind, int layer);
bool PaintPictureButtonEnabled(int kind);

}  // namespace kelvo
