// TTateguHeiDanobj, the fitting definition builder: one door or window of a definition file (in
// the layout of the Jw_cad fittings data) built into elements at the user's sizes.
#pragma once

#include "settings/startup_records.h"
#include "store/element_record.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace kelvo {

// The tokens of one line of a fitting definition (1..12, index 0 unused; missing ones empty).
using FittingTokens = std::array<QString, 13>;

// One build of one fitting, in the fitting's own frame (position 1 at x = 0, paper mm). The caller
// creates a builder per build, calls one build and copies the results out. Nothing throws: a line
// the builder cannot read draws nothing, and a layer character it cannot read ends the build with
// no elements and Failure set.
class TTateguHeiDanobj {
 public:
  // create: the drawing scale (real mm per paper mm) and the fittings settings the build reads
  // (Taichi_ban, Tate_Type, TaHeHaba, TaHaba, TaTakasa, TaMikomi, TaWakuHaba) and writes
  // (TaMikomi, TaWakuHaba, when the fitting's closing separator fixes them). Both builds write
  // them: a thumbnail caller that must leave the user's values alone passes a copy.
  TTateguHeiDanobj(double _Scale, RFirstData5Rec& fittings);

  // Full build of fitting Taichi_ban in the view Tate_Type at the settings' sizes.
  void HeimenKeisan(const QStringList& MyText);
  // Thumbnail build of fitting _outban (from 1) at the width HyoziHaba (real mm; an elevation is
  // built 1000 wide and high); also reads the file's title and the fitting's name.
  void HeimenKeisanview(const QStringList& MyText, uint8_t _outban, double HyoziHaba);

  // The fixed depth and frame width on the separator closing fitting k (yomuMikomi, yomuWaku,
  // WakuMikomi_kotei); writes them into the settings when they fix the fitting.
  void ReadFixedFrameDepth(const QStringList& MyText, int32_t k);

  // ---- The rules of the lines, open for tests ----
  // Splits a line into 12 tokens with the trailing-comment rule. `wordBelow`: numbers below it
  // read as words (-90000 full build, -80000 thumbnail). With `nameAfterCount` (thumbnail), a
  // word in token 2 after a number of at least 2 in token 1 becomes the rest of the line after
  // its first two characters, trimmed, and the split ends.
  static FittingTokens SplitFittingLine(const QString& line, double wordBelow, bool nameAfterCount);
  // Height code c of an elevation with N zones (0: 10) and height H (real mm), in real mm.
  static double MapElevationHeight(int64_t N, double H, double c);
  // A text code: anchor digit (as the file has it, rows from the bottom), text style 0..60, y_t.
  static void DecodeTextCode(const QString& token, uint8_t& anchor, uint8_t& style, uint8_t& y_t);
  // The anchor digit of a text code as the program's anchor code.
  static uint8_t MapTextAnchor(uint8_t digit);
  // The digit at position `pos` (from 1) of `token`; 0 when there is none or it is no digit.
  static int32_t DigitAt(const QString& token, int pos);
  // Layer and tag word of a layer token; false for a layer character that is not 0..9 or A..F.
  static bool DecodeLayerToken(const QString& token, uint8_t& layer, uint16_t& sflg2);

  // ---- Results ----
  int32_t kazu = 0;             // elements built
  double Scale = 1;             // drawing scale
  double _Takasa = 0;           // height of an elevation (real mm)
  int32_t Bunkatukazu = 0;      // positions of the fitting (division line)
  int64_t RituYBunKazu = 0;     // height zones of an elevation (0: 10)
  double BunkatuPitch = 0;      // paper distance between neighbouring positions
  double Y_Hiritu = 0;          // depth ratio of plan and section y values
  double W_Hiritu = 0;          // frame-width ratio of jamb x values under a reference line
  int32_t FTateguSousu = 0;     // the file's fitting count
  QStringList FStrData;         // texts of the text elements, by their s
  bool Kizyun_Sitei = false;    // a reference line is in force
  double KizyunMikomi = 0;      // reference depth (real mm)
  double KizyunWakuhaba = 0;    // reference frame width (real mm)
  double yomuWaku = 0;          // fixed frame width of the closing separator
  double yomuMikomi = 0;        // fixed depth of the closing separator
  QString FZenMeisyou;          // the file's title (thumbnail build)
  QString FMeisyou;             // the fitting's name (division line)
  bool WakuMikomi_kotei = false;  // the closing separator fixes depth and frame
  TRdata TTateguData;           // the built elements
  // Why the last build stopped early (a bad layer character and its line, counted from 1);
  // empty after a complete build.
  QString Failure;

 private:
  enum class Build { Full, Thumbnail };
  // Returns false when a layer character stops the build.
  bool BuildPlanElement(const FittingTokens& t, double X, Build b);
  bool BuildCircleLine(const FittingTokens& t, int64_t p1, int64_t p2, int32_t kind);
  bool BuildElevationElement(const FittingTokens& t, double X, Build b);
  bool LayerOf(const QString& token, uint8_t& layer, uint16_t& sflg2);
  void Reset();

  RFirstData5Rec& Fittings;
  int32_t lineNumber = 0;  // line being built, for Failure
};

}  // namespace kelvo
