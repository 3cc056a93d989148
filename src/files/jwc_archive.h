// JWC drawing files at the byte level: the fixed part, the four header blocks as text fields, the
// line, arc, text and point records, the text pool and the names, read and written with every
// count, size and address checked against the bytes present.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kelvo {

inline constexpr char kJwcSignature[] = "jw_cad(c)data";
// The 40 characters that begin header block 1; byte 22 'f' announces float32 group scales.
inline constexpr char kJwcHeaderStart[] = "jw_cad(c)data.......a.f.m...............";
inline constexpr int kJwcBlockBytes = 200;
inline constexpr int kJwcBlockTextBytes = 199;  // the text of a block, its NUL excluded
inline constexpr int kJwcCommentBytes = 63;
inline constexpr int kJwcTempPoints = 101;
inline constexpr int kJwcTextEntries = 11;       // text kinds 0..10
inline constexpr int kJwcLayerNameBytes = 8;
inline constexpr int kJwcGroupNameBytes = 16;
inline constexpr int kJwcFixedBytes = 2421;       // the records begin here with float32 scales...
inline constexpr int kJwcFixedBytesShort = 2389;  // ...and here with uint16 scales
inline constexpr int kJwcNamesBytes = 256 * kJwcLayerNameBytes + 16 * kJwcGroupNameBytes;
inline constexpr int kJwcSenBytes = 22, kJwcEnkoBytes = 32, kJwcMoziBytes = 24, kJwcTenBytes = 12;
// Largest text pool the peer programs read (NULs included).
inline constexpr int64_t kJwcPoolLimit = 65000;

// Line record RjwSen.
struct RjwSen {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  uint8_t typ = 0;  // line type
  uint8_t col = 0;  // pen colour
  uint8_t gl = 0;   // group * 16 + layer
  uint8_t sflg1 = 0;
  uint16_t sflg2 = 0;
  friend bool operator==(const RjwSen&, const RjwSen&) = default;
};

// Arc record RjwEnko: circles, arcs, ellipses and elliptic arcs.
struct RjwEnko {
  float x = 0, y = 0, r = 0;      // centre and radius
  uint16_t henpei = 0;            // flattening * 10000
  int32_t kaisikaku = 0;          // start angle in degrees * 65536
  int32_t syurokaku = 0;          // end angle in degrees * 65536
  int32_t katamuki = 0;           // tilt in degrees * 65536
  uint8_t typ = 0, col = 0, gl = 0;
  uint8_t eflg1 = 0, eflg2 = 0, eflg3 = 0;
  friend bool operator==(const RjwEnko&, const RjwEnko&) = default;
};

// Text record RjwMozi; its string is the pool text of the same index.
struct RjwMozi {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // start and end point along the text
  uint32_t offset = 0;  // byte offset of the text in the pool (set by the writer, ignored on reading)
  uint8_t kind = 0;     // text kind 1..10
  uint8_t gl = 0;
  uint8_t y_t = 0;      // 32: vertical text
  uint8_t mflg1 = 0;
  friend bool operator==(const RjwMozi&, const RjwMozi&) = default;
};

// Point record RjwTen.
struct RjwTen {
  float x = 0, y = 0;
  uint8_t gl = 0, col = 0;
  uint8_t tflg1 = 0, tflg2 = 0;
  friend bool operator==(const RjwTen&, const RjwTen&) = default;
};

// Field numbers of header blocks 2, 3 and 4, named as the fields they hold.
namespace jwc_b2 {
enum : uint8_t {
  sen_kazu, enco_kazu, mozi_kazu, ziten_kazu, kaso_kazu, mozi_point, sunpomozi_point, sunposencolor_point,
  sunpotencolor_point, kreiya_scale, kreiya_no, paper_size, sen_color, sen_no, plot_x, plot_y, hasen_pitch,
  sasen_pitch, sakuzu_time, printpen_futosa0, printpen_futosa5 = printpen_futosa0 + 5, memori_kx, memori_ky,
  memori_gx, memori_gy, memori_vewbai, window_haba, hososen, count
};
}
namespace jwc_b3 {
enum : uint8_t {
  sunpo_hanare, hikidasisen_tositu, yazirusi_nagasa, yazirusi_kakudo, hankei_ichi, sunpo_kanma, sunpo_fdou,
  sunpotan_keizyo, sunpochi_tani, sunpo_hyouziketa, yokomozi_leftzure, yokomozi_nakazure, yokomozi_rightzure,
  tatemozi_downzure, tatemozi_nakazure, tatemozi_upzure, bunhenmozisu_sitei, yokomozi_kizyunten,
  tatemozi_kizyunten, fukusen_kankaku, fukusen_f1, fukusen_f5 = fukusen_f1 + 4, saveleftdown_x, saveleftdown_y,
  last_one, count
};
}
namespace jwc_b4 {
enum : uint8_t {
  mozifirst_addres, mozilast_addres, subugamen0_x, subugamen4_bai = subugamen0_x + 14, ido, nichiseki,
  sokuteidaka, hokaido_flag, tani25D_flag, count
};
}
static_assert(jwc_b2::count == 32 && jwc_b3::count == 28 && jwc_b4::count == 22);

// The values of header blocks 2, 3 and 4 by field number. Every value is held as a double already
// narrowed to its field's type (bytes wrap, reals are float32); the two pool addresses are texts.
struct JwcHeader {
  std::array<double, jwc_b2::count> b2{};
  std::array<double, jwc_b3::count> b3{};
  std::array<double, jwc_b4::count> b4{};
  QByteArray mozifirst_addres, mozilast_addres;  // as read; the writer computes its own
  friend bool operator==(const JwcHeader&, const JwcHeader&) = default;
};

// Everything a JWC file holds. The counts of header block 2 follow the record lists on writing.
struct JwcArchive {
  bool seisu_zisu = true;  // float32 group scales (byte 22 of block 1 is 'f'); written always true
  QByteArray comment;      // the drawing comment of header block 1, in CP932 (up to its NUL)
  JwcHeader header;
  std::array<float, kJwcTempPoints> kaso_x{}, kaso_y{};
  std::array<uint8_t, kJwcTempPoints> kaso_lay{};
  std::array<uint16_t, kJwcTextEntries> mozipen_no{};
  std::array<uint16_t, kJwcTextEntries> mozi_haba{};
  std::array<uint16_t, kJwcTextEntries> mozi_height{};
  std::array<int16_t, kJwcTextEntries> mozi_pictch{};
  std::array<float, 16> layg_scale{};
  std::array<uint8_t, 16> sachi_layg{}, view_layg{}, write_lay{};
  std::array<uint8_t, 256> sachi_lay{}, view_lay{};
  std::vector<RjwSen> Lsen;
  std::vector<RjwEnko> Lenko;
  std::vector<RjwMozi> Lmoziretu;
  QStringList JwStringList;  // pool text i belongs to text record i
  std::vector<RjwTen> Lten;
  // The names in CP932, up to their NUL.
  std::array<QByteArray, 256> layerNames;  // index group * 16 + layer
  std::array<QByteArray, 16> groupNames;
};

struct JwcReadResult {
  std::optional<JwcArchive> archive;
  QString error;  // names the file and what was wrong; empty on success
};

struct JwcEncodeResult {
  QByteArray bytes;
  QString error;
  bool ok() const { return error.isEmpty(); }
};

// Reads a whole file from bytes; `fileName` only names the file in messages. A header number that
// does not read (but for memori_vewbai, window_haba and hososen, which have defaults), a count,
// pool size or pool text that runs past the data, or a non-finite coordinate, radius or scale ends
// the read with a message.
JwcReadResult ReadJwcArchive(const QByteArray& bytes, const QString& fileName);

// Builds the bytes of a file (Heder_make and the writing order). The counts and the pool addresses
// are computed from the lists, and the fields that are written as constants take their constants.
// Fails when header block 2 cannot hold its fields within 199 bytes; blocks 3 and 4 lose whole
// trailing fields instead (they read back as 0). Texts are cut at an embedded NUL.
JwcEncodeResult EncodeJwcArchive(const JwcArchive& data);

// A text as the pool holds it: CP932 bytes without NULs (which would end it early), NUL not included.
QByteArray JwcPoolText(const QString& s);

// The pool address of byte position p: eight upper-case hexadecimal digits as "0000:012A".
QByteArray JwcPoolAddress(uint32_t p);
// The pool position an address field gives (its first ':' removed and, when that was the sixth
// character, the first character too); nothing when the rest is no hexadecimal number.
std::optional<int64_t> ReadJwcPoolAddress(const QByteArray& field);

// The ANSI twin of CutToken: the bytes before the first delimiter are cut off `text` with it.
QByteArray CutTokenAnsi(QByteArray& text, const QByteArray& delimiters);

}  // namespace kelvo
