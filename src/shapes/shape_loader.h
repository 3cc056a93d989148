// The shape loader TjwZukeiData: one stored figure (a JWK library, a JWS shape or one of the
// program's own shape files) loaded into one flat list of elements with their strings, a widened
// extent box, the figure's scale, its group scales and its text styles.
#pragma once

#include "drawing/drawing.h"
#include "settings/startup_records.h"
#include "store/element_record.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace kelvo {

// The layout of a shape file of the program's own, chosen by its extension.
enum class NativeShapeLayout : uint8_t {
  Current,   // ".sk3": 61 styles, 104-byte records, UTF-16 strings
  OldWide,   // ".sk2": 12 styles, 51-byte records, UTF-16 strings
  OldAnsi,   // any other extension (".skt"): as ".sk2" with CP932 strings
};
// The layout of `fileName` by its extension, compared ignoring case (a disk that ignores case may
// hand back "X.SK3").
NativeShapeLayout NativeShapeLayoutOf(const QString& fileName);

// Larger than any shape file: a bigger file is refused before it is loaded.
inline constexpr int64_t kMaxShapeFileBytes = 256LL * 1024 * 1024;

// The shape loader. One loader serves one open: every open appends to what the loader holds.
// An open that fails returns false, leaves no elements and the box (0, 0)-(0, 0) unwidened, and
// says why in OpenError.
class TjwZukeiData {
 public:
  TjwZukeiData();  // Create: empty, with the default text styles

  // A Jw_cad shape library (".jwk"). `Zusun` is not read; callers pass 0.
  bool jwkopen(const QString& filenamae, int Zusun = 0);
  // One of the program's own shape files (".sk3", ".sk2", ".skt").
  bool Mkinozukeiopen(const QString& filenamae, int Zusun = 0);
  // A Jw_cad shape (".jws"), blocks and dimensions expanded.
  bool jwsopen(const QString& filenamae, int Zusun = 0);

  // A parametric shape script (".pz1") run as a preview through the drawing-command executor.
  // `Zusun` is not read; callers pass 0. A script that fails or reaches a run bound gives false
  // with the line and the reason.
  bool Parametzukeiopen(const QString& filenamae, int Zusun = 0);
  // The same run on script lines already in memory.
  bool LoadParametricScript(const QStringList& lines);

  // Fitting number _OutBan (from 1) of a fittings definition file, built for a thumbnail in the
  // view fittings.Tate_Type at scale 50. The build works on a copy of `fittings`, so a thumbnail
  // never changes the user's values. A file that cannot be read, or whose fitting count or layer
  // characters cannot be read, gives false with the reason.
  bool Tateguzukeiopen(const QString& filenamae, uint8_t _OutBan, const RFirstData5Rec& fittings);
  // Line symbol number _OutBan (from 1) of a line-symbol definition file, at scale 50 with the
  // loader's text sizes. A file that cannot be read gives false with the reason.
  bool Senkigouzukeiopen(const QString& filenamae, uint8_t _OutBan);
  // The same builds on definition lines already in memory.
  bool LoadFittingDefinition(const QStringList& lines, uint8_t _OutBan, const RFirstData5Rec& fittings);
  bool LoadLineSymbolDefinition(const QStringList& lines, uint8_t _OutBan);

  // Fittings and line symbols: the definition file's title and the built item's name.
  const QString& ZenTateguMei() const { return FZenTateguMei; }
  const QString& TateguMei() const { return FTateguMei; }

  // The same opens on bytes already in memory (the fuzz targets and the file opens above).
  bool LoadJwk(const QByteArray& bytes);
  bool LoadNativeShape(const QByteArray& bytes, NativeShapeLayout layout);
  bool LoadJws(const QByteArray& bytes);

  // The shared conversions of the formats.
  static uint8_t GroupOfByte(uint8_t b);      // 0 for b <= 15, else the high nibble
  static uint8_t LayerOfByte(uint16_t v);     // the low nibble of the low byte
  static uint8_t ClampLineType(uint16_t v);   // 0 -> 1, 1..9 kept, 10 and up -> 9
  static uint8_t ClampPenColour(uint16_t v);  // up to 1 -> 1, 2..9 kept, 10 and up -> 10

  // The extent accumulators: the first call sets the box, later ones widen it.
  void ExtendBoxBySegment(double x1, double y1, double x2, double y2);
  void ExtendBoxByArc(double cx, double cy, double r, double start, double end, double flattening, double tilt);
  // Line symbols: a first segment along an axis makes a box of its length across that axis.
  void ExtendBoxBySymbolSegment(double x1, double y1, double x2, double y2);
  // Feeds an element to the accumulator its kind takes (lines, arcs, texts; others not).
  void ExtendBoxByElement(const Rdata& r);
  // Widens the box by 0.2 of its width on the left, then 0.2 of the widened width on the right
  // (likewise in y).
  void WidenBox();

  std::array<char, 200> buff1{};  // first JWK header block, kept as read
  std::array<char, 200> buff2{};  // second JWK header block (the counts as text)
  int32_t Sen_kazu = 0;   // JWK line records
  int32_t En_kazu = 0;    // JWK arc records
  int32_t Ten_kazu = 0;   // JWK point records
  int32_t Mozi_kazu = 0;  // JWK text records
  int32_t allmozi = 0;    // JWK text pool size in bytes
  int32_t count = 0;      // 0 while the extent box is unset, then 1
  QString FZenTateguMei;  // fittings and line symbols: the definition file's title
  QString FTateguMei;     // fittings and line symbols: the built item's name
  int32_t All_Kazu = 0;   // elements loaded
  std::vector<Rdata> LAll_Data;  // the elements, in load order
  double Scale_Bunbo = 0;  // scale denominator n of the figure (drawn at 1:n)
  QStringList JwkStrList2;  // strings of the texts, addressed by their s
  double za_x = 0, za_y = 0, Bairitsu = 0;  // three JWK header values, kept as read
  // The extent box: smallest x and y, largest x and y.
  double Left_x = 0, Left_y = 0, Right_x = 0, Right_y = 0;
  uint8_t TateguSousu = 0;  // items of a fittings or line-symbol definition file
  TRScale MaeGrupe_Scale{};  // scale of each group
  TRRmoziretu2 MyMoziRetu{};  // text styles 0..60
  QString OpenError;  // why the last open failed; empty after a successful one

 private:
  bool refuse(const QString& why);
  bool readFile(const QString& filenamae, QByteArray& bytes);
};

// The text styles a fresh loader holds.
TRRmoziretu2 DefaultShapeTextStyles();

}  // namespace kelvo
