// The external transform's exchange file "jwc_temp.txt": the writer of the selection, the picks
// and the settings before the batch program runs, and the reader of the program's answer.
#pragma once

#include "drawing/drawing.h"
#include "geometry/geometry_records.h"
#include "store/element_record.h"
#include "store/element_store.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace kelvo {

// The largest answer file read, and the most records taken from it.
inline constexpr int64_t kMaxAnswerFileBytes = 64 * 1024 * 1024;
inline constexpr int kMaxAnswerRecords = 1000000;

// One element read back from the answer.
struct RGdata {
  uint8_t Dtyp = 0;  // 0 line, 1 circle or arc, 2 point, 3 text, 4 vertical text
  uint8_t typ = 0;   // line type
  uint8_t col = 0;   // colour
  uint8_t glp = 0;   // not filled: the elements go to the write group and layer
  uint8_t lay = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // start and end (line, text), centre, position; real size
  double r = 0;                           // radius
  double henpei = 0;                      // flattening
  double kaisikaku = 0, syurokaku = 0;    // start and end angle
  double katamuki = 0;                    // tilt of a circle, or the text angle
  uint8_t MoziNo = 0;                     // text style
  QString str;                            // the text
};

// What the writer is given for one run.
struct GaiwriteInput {
  const std::vector<Rdata>* elements = nullptr;  // the drawing's elements (selected ones written)
  const QStringList* texts = nullptr;            // the drawing's strings
  const std::vector<Rdata>* picked = nullptr;    // the copy buffer: the picked elements
  const QStringList* pickedTexts = nullptr;      // the copy buffer's strings
  const TRRmoziretu2* styles = nullptr;          // the 61 text styles
  TRScale scales{};                              // the 16 group scales
  double zikukaku = 0;                           // axis-angle value ("hk")
  int writeGroup = 0, writeLayer = 0;
  uint8_t penColour = 1, lineType = 1, textStyle = 1;
  TpointDblDbl box{};                            // the box written as "hn"
  Tpointdbl origin{};                            // the origin of the run
  std::array<int32_t, 100> pointNumbers{};       // point number of each pick entry
  std::array<Tpointdbl, 100> points{};           // picked point of each pick entry
  uint8_t pickKind = 0;                          // FkarisenDasu of the batch file
  uint8_t batchKind = 0;                         // Fjwbat_han of the batch file
};

// The exchange file's writer.
class TGaiwrite {
 public:
  // `folder`: the batch file's folder.
  explicit TGaiwrite(const QString& folder);
  // Builds the lines and saves them. False with `reason` when the file cannot be written, is a
  // symbolic link or is not a regular file.
  bool G_Write(const GaiwriteInput& in, QString& reason);
  // The lines of the last G_Write.
  const QStringList& Lines() const { return FFileList; }

  QStringList FFileList;  // the lines being built
  QString FilePath;       // the folder, ending with "/"
  QString Filename;       // "jwc_temp.txt"
};

// The answer's reader.
class TGaiYomu {
 public:
  // Sets the current attributes and loads folder/"jwc_temp.txt"; see Loaded().
  TGaiYomu(int writeGroup, int writeLayer, uint8_t lineType, uint8_t lineColour, uint8_t pointColour, uint8_t textStyle,
           const TRScale& scales, const QString& folder, const Tpointdbl& origin);
  // Whether the file was read; LoadError() says why not.
  bool Loaded() const { return loaded_; }
  const QString& LoadError() const { return loadError_; }
  // Reads the loaded lines into MyGdata. False when the file was left unanswered (its "hq" line),
  // after the not-executed message; records read before stay.
  bool G_Yomu();
  // True when the answer held more records than RecordLimit (the rest was not read).
  bool Capped() const { return capped_; }

  int32_t RecordLimit = kMaxAnswerRecords;  // the most records taken from one answer

  int32_t D_kazu = 0;  // records read
  uint8_t lt = 1;      // current line type (1..9)
  uint8_t lc = 1;      // current line colour (1..10)
  uint8_t pn = 2;      // current point colour (1..10)
  uint8_t cn = 2;      // current text style (0..60)
  int32_t Wlg = 0, Wly = 0;  // write group and layer; "lg"/"ly" lines change only these
  double Dbairitu = 1;       // the factor of "by" lines
  QStringList FFileList;     // the loaded lines
  QString FilePath;          // the folder, ending with "/"
  QString Filename;          // "jwc_temp.txt"
  TRScale GGrupe_Scale{};    // the group scales
  std::array<QString, 18> Y_token{};  // the tokens of the current line
  Tpointdbl GGenten{};                // the origin in real size
  std::vector<RGdata> MyGdata;        // the records read, in file order

 private:
  void Tokenize(const QString& line);
  void ParseTokens();
  bool loaded_ = false;
  bool capped_ = false;
  QString loadError_;
};

// Whether `path` may be replaced by the exchange file: it does not exist, or it is a regular
// file and no symbolic link. False with `reason` otherwise.
bool ExchangeFileReplaceable(const QString& path, QString& reason);

}  // namespace kelvo
