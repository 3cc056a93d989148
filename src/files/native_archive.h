// The native drawing file (".kdv", and ".kvb" for backups) at the byte level: its sections as
// plain records, read from bytes of every layout with every count and length checked, and written
// in the current layout "4.10".
#pragma once

#include "store/element_record.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace kelvo {

inline constexpr char kNativeSignature[] = "Qz(Ri_T)";
inline constexpr char kNativeVersionText[] = "4.10";  // the layout the writer produces
inline constexpr double kNativeNewestVersion = 4.1;   // newer files are refused
inline constexpr double kNativeUnnumberedVersion = 1.2;  // a version text that is no number

// Sizes the format fixes.
inline constexpr int kNativeStyles = 61;
inline constexpr int kNativePens = 256;  // pens 1..256 (index 0 unused here)
inline constexpr int kNativePitches = 40;
inline constexpr int kNativeOldStyles = 10;  // old layouts: styles 1..10, pens 1..10
inline constexpr int kNativeTextures = 48;
inline constexpr int kNativeLayerNameBytes = 2576;
inline constexpr int kNativeMaxPictures = 40;
inline constexpr int kNativeGridReserved = 1000;  // 16-bit values after the grid record
inline constexpr int kNativeMaxWideChars = 32766;  // longest text a 16-bit count can carry
// After the grid's reserved values a file may carry additions, each a four-letter tag, a 32-bit
// byte count and that many bytes; a reader passes over the tags it does not know, and a file
// without additions is read as before them.

// Record sizes of the element block (the kind byte before each record not counted).
inline constexpr int kNativeLineBytes = 57, kNativeTextBytes = 90, kNativeArcBytes = 90, kNativePointBytes = 55;
// The record size of a current element of `kind`; 0 for a kind the element block does not keep.
inline constexpr int NativeRecordBytes(ZuDrawType kind) {
  switch (kind) {
    case DrSen: return kNativeLineBytes;
    case DrMozi: return kNativeTextBytes;
    case Dren: return kNativeArcBytes;
    case DrTen: return kNativePointBytes;
    default: return 0;
  }
}
inline constexpr int kNativeOldLineBytes = 40, kNativeOldTextBytes = 46, kNativeOldArcBytes = 48,
                     kNativeOldPointBytes = 22;

// The layout thresholds of the reader, by the file's version number.
struct NativeLayout {
  double version = 0;
  bool current() const { return version > 4.0; }           // current layer, settings, element layouts
  bool ansiTexts() const { return version <= 3.17; }        // texts in the ANSI code page
  bool hasGrid() const { return version > 3.16; }
  bool hasPictures() const { return version > 1.29; }
  bool hasLayerStates() const { return version >= 1.31; }   // full LCheck table (old layout)
  bool hasPanelState() const { return version <= 1.01; }    // the panel record (old layout)
};

// One text style as the layer and style block holds it.
struct NativeTextStyle {
  uint16_t Haba = 0;    // width
  uint16_t takasa = 0;  // height
  int16_t Pitch = 0;    // spacing
  uint32_t col = 0, Pcol = 0, PBcol = 0;  // screen, print and print-background colours
  QString fontname, Pfontname;            // screen and printer face names
  uint16_t Futosa = 0;       // weight (the second of the two weight rows, the one that counts)
  uint16_t FutosaFirst = 0;  // the first weight row as the file held it
  friend bool operator==(const NativeTextStyle&, const NativeTextStyle&) = default;
};

// The colour-fill settings of one group, without the texture paths.
struct NativeFill {
  std::array<uint32_t, 6> colours{};  // leiya_d, leiya_e, leiya_f, leiya_d2, leiya_e2, leiya_f2
  std::array<uint8_t, 7> kinds{};     // ironuriTyp, beta_gura_d/e/f, Houkou_d/e/f
  friend bool operator==(const NativeFill&, const NativeFill&) = default;
};

// The grid record Rgrid_setdata (45 bytes).
struct NativeGrid {
  int32_t RGridview = 0;
  uint8_t RGridType = 0;
  double RGrd_x = 0, RGrd_y = 0, RGrd_kx = 0, RGrd_ky = 0, RGrd_Kakudo = 0;
  friend bool operator==(const NativeGrid&, const NativeGrid&) = default;
};

// A whole file. Arrays have the shape of the current layout; a file of an old layout fills only
// what it holds (styles 1..10, pens 1..10) and `layout` says which parts were there.
struct NativeArchive {
  NativeLayout layout{4.1};
  QString signature;  // as read (QzFileHan)
  QString comment;    // JwFile_Koment

  // Layer and style block.
  uint8_t FPapa_No = 0;
  std::array<double, 16> FGrupe_Scale{};
  uint8_t FWriteGrupe_No = 0, FWriteReiya_No = 0;
  std::array<uint8_t, 256> Read_Check{};  // effective layer states, group * 16 + layer
  std::array<uint8_t, 16> FR_ban{};       // write layer of each group
  std::array<uint8_t, 16> LGCheck{};
  std::array<uint8_t, 256> LCheck{};
  std::array<NativeTextStyle, kNativeStyles> styles{};
  std::array<uint32_t, kNativePens + 1> Pen_color{};    // 1..256
  std::array<uint8_t, kNativePens + 1> Pen_width{};     // 1..256 (old: 1..10)
  std::array<NativeFill, 16> fills{};
  uint8_t FPrintMoziiro = 0, FPrintSeniro = 0;
  std::array<float, kNativePens + 1> Pen_Tenkei{};      // 1..256 (old: 1..10)
  std::array<uint32_t, kNativePens + 1> Prdot_color{};  // 1..256
  std::array<std::array<int32_t, 4>, kNativePitches> Senpitch{};
  std::array<std::array<double, 4>, kNativePitches> prSenpitch{};
  uint32_t background = 0;  // pen colour 0

  // Settings block: the program-wide records byte for byte.
  std::array<uint8_t, 135> dimension{};
  std::array<uint8_t, 280> command{};
  std::array<uint8_t, 43> outlineText{};
  std::array<uint8_t, 26> panelState{};       // old files of version 1.01 or lower
  std::array<QString, kNativeTextures> textures{};  // current layout: group * 3 + (D, E, F)
  std::array<uint8_t, kNativeLayerNameBytes> layerNames{};

  // The 256 layer and 16 group names whole, when one of them is longer than `layerNames` holds
  // (the extension after the grid); empty otherwise, and then `layerNames` gives them.
  QStringList wholeNames;

  std::vector<Rdata> elements;  // lines, texts, arcs and points in file order
  QStringList strings;          // the text strings
  QStringList pictures;         // the picture entries ("^@BM...")
  NativeGrid grid;
  double dxfOffsetX = 0, dxfOffsetY = 0;  // the DXF offset of the extension; 0 0 when the file has none
};

// A whole read: the file, or nothing and the message for the user.
struct NativeReadResult {
  std::optional<NativeArchive> archive;
  QString signature;  // what the file held where the signature belongs
  QString error;      // empty on success
};

class NativeElementSieve;

// Reads a whole file from bytes; `fileName` names the file in messages. Refuses, with the message
// the user sees, a file that is not a native drawing, one too new, and one whose counts or
// lengths do not fit the bytes that follow (truncated or damaged). With a sieve, `elements` holds
// only the records it keeps, each put to it as it is decoded (in file order), before the next
// piece is read; the rest of the file, and every message, are as without it.
NativeReadResult ReadNativeArchive(const QByteArray& bytes, const QString& fileName,
                                   NativeElementSieve* sieve = nullptr);

// A file's bytes for a read that takes them piece by piece.
class NativeByteSource {
 public:
  virtual ~NativeByteSource() = default;
  // The file's size in bytes.
  virtual uint64_t size() const = 0;
  // Up to n bytes from `offset` into `to`: how many were read, 0 where the file ends (or fails).
  virtual size_t read(uint64_t offset, char* to, size_t n) = 0;
};
// Bytes in memory as a source, read as a file is.
class NativeMemorySource : public NativeByteSource {
 public:
  explicit NativeMemorySource(QByteArray bytes) : bytes_(std::move(bytes)) {}
  uint64_t size() const override { return static_cast<uint64_t>(bytes_.size()); }
  size_t read(uint64_t offset, char* to, size_t n) override;

 private:
  QByteArray bytes_;
};
// The bytes a read from a source takes at a time.
inline constexpr size_t kNativePieceBytes = size_t{1} << 20;
// The same read from a source, `pieceBytes` at a time into one buffer kept for the read (larger
// only for a single text longer than that): the elements are decoded piece by piece as the pieces
// arrive. Gives exactly what a read of all the bytes at once gives, message for message.
NativeReadResult ReadNativeArchive(NativeByteSource& source, const QString& fileName,
                                   size_t pieceBytes = kNativePieceBytes, NativeElementSieve* sieve = nullptr);

// Reads only the signature, version and comment, for the file dialog's list.
struct NativeHeading {
  bool ok = false;
  double version = 0;
  QString comment;
};
NativeHeading ReadNativeHeading(const QByteArray& bytes);

// A whole write in the current layout. Fails, giving no bytes, when a text is too long for its
// 16-bit count or more than 40 pictures are listed.
struct NativeEncodeResult {
  QByteArray bytes;
  QString error;
  bool ok() const { return error.isEmpty(); }
};
NativeEncodeResult EncodeNativeArchive(const NativeArchive& a);
// The same with the elements given apart from the archive (whose own list is then not written).
NativeEncodeResult EncodeNativeArchive(const NativeArchive& a, std::span<const Rdata> elements);

// The version number of a version text, always with '.' as separator; 1.2 for a text that is no
// number.
double NativeVersionNumber(const QString& text);

// Picture entries: the file name, the frame's width and height in picture units, its first
// corner in paper millimetres, group and layer.
struct NativePictureEntry {
  QString file;
  double width = 0, height = 0, x = 0, y = 0;
  int32_t glp = 0, lay = 0;
};
// "^@BM<file>,<w>,<h>,<x>,<y>,<group>,<layer>" with two decimals and '.' always.
QString FormatNativePictureEntry(const NativePictureEntry& e);
// Parses an entry; nothing for a text that does not begin "^@BM" or whose numbers do not read.
// The six numbers are taken from the right, so a file name holding "," stays whole.
std::optional<NativePictureEntry> ParseNativePictureEntry(const QString& entry);

}  // namespace kelvo
