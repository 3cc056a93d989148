// The drawing element record Rdata (a fixed 104-byte layout that shape files and the clipboard
// stock carry byte for byte), its kind and undo enumerations, and its little-endian serialiser.
#pragma once

#include <QByteArray>

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace kelvo {

class BinaryReader;
class BinaryWriter;

// Element kind. One byte; every byte value is representable (files may carry unknown kinds).
enum ZuDrawType : uint8_t {
  DrSen = 0,      // line
  DrBox = 1,      // rectangle given by two corners (line part)
  DrMozi = 2,     // text
  Dren = 3,       // circle, arc, ellipse, elliptic arc
  DrTen = 4,      // point
  Drboxsen = 5,   // line part, treated like a line
  Drsankaku = 6,  // solid triangle
  Drno = 7,       // empty result slot of a calculation
  delSen = 8,     // deletion kinds 8..12: declared, never written
  delBox = 9,
  delMozi = 10,
  delen = 11,
  delTen = 12,
};

// Undo kind of a journal record. One byte.
enum Blocktype : uint8_t {
  Btandoku = 0,   // kinds 0..4, 6 and 7 are declared and never written by the store
  Bsenbubun = 1,
  Bundo = 2,
  BSakuzyo = 3,
  BBox = 4,
  BDel = 5,    // the step added the element: undoing deletes it
  BDDel = 6,   // declared, not written
  Bcopy = 7,   // declared, not written
  BDcopy = 8,  // the step deleted the element: undoing puts a copy back
  BNO = 9,     // stop mark for the undo walker
  BDNO = 10,   // what the walker turns a stop mark into
};

// One drawing element. The byte layout is a stored format: every field sits at a fixed offset
// (checked below) and the unused bytes are named members, so a copy keeps all 104 bytes.
// The variant part (bytes 16..103) is chosen by ztyp; all five views share the same storage.
struct Rdata {
  Rdata() noexcept;  // all 104 bytes zero

  ZuDrawType ztyp;    // 0
  uint8_t typ;        // 1  line type 1..9 (texts of the text command: 0)
  uint8_t col;        // 2  pen colour 1..10 (texts of the text command: the style number)
  uint8_t glp;        // 3  group 0..15
  uint8_t lay;        // 4  layer 0..15
  uint8_t atu;        // 5  carried with the element, never read (readers write 0)
  uint8_t flg;        // 6  0 not selected, 1 selected, 10 mark removed
  uint8_t Pflg;       // 7  partial selection of a line: 0 none, 1/2 one end taken, 3 both; working marks
  Blocktype UndoTyp;  // 8  undo kind, meaningful in journal records
  uint8_t hdmy[7];    // 9..15 unused here; bytes 9 and 12..15 keep JWW attributes (files/jww_attributes.h)

  union {
    struct {  // DrSen, DrBox, Drboxsen
      double x1, y1, x2, y2;  // 16, 24, 32, 40  first and second end
      double z1, z2;          // 48, 56  heights of the ends (written 0)
      double sdmy1, sdmy2;    // 64, 72  reserved
      uint8_t sflg1;          // 80  flag byte carried with the line
      uint8_t sdmy3;          // 81 unused
      uint16_t sflg2;         // 82 line tag word
      uint16_t sflg10;        // 84  working value of the envelope pass
      uint8_t sflg11;         // 86  flag byte carried with the line
      uint8_t sdmy4[17];      // 87..103 unused
    };
    struct {  // Dren
      double ex1, ey1, ez1;   // 16, 24, 32  centre
      double r;               // 40  radius (along the figure's own x axis)
      double kaisikaku;       // 48 start angle
      double syurokaku;       // 56 end angle
      double katamuki;        // 64 tilt of the figure
      double henpei;          // 72 flattening: second radius / r, 1 for a circle
      double katamukiz;       // 80  carried, not interpreted
      double kaitenkaku;      // 88  carried, not interpreted
      uint8_t sinen;          // 96  carried, not interpreted
      uint8_t eflg1, eflg2, eflg3;  // 97..99  flag bytes of the arc
      uint8_t edmy1, edmy2;   // 100, 101  reserved
      uint8_t edmy3[2];       // 102..103 unused
    };
    struct {  // DrMozi
      double mx1, my1, mx2, my2;  // 16, 24, 32, 40  start (base) point and end point
      double mz1, mz2;            // 48, 56  heights (written 0)
      double kakudo;              // 64  angle in degrees
      int32_t m_h, m_w, m_pt;     // 72, 76, 80  height, width, spacing in 0.1 mm as read from a JWW file
      int32_t s;                  // 84 string index
      int32_t Bs;                 // 88 journal string index
      uint8_t no;                 // 92 text style 0..60
      uint8_t y_t;                // 93 0 horizontal, 32 vertical
      uint8_t senmozi, ninimozi;  // 94, 95  flag bytes, not interpreted
      uint8_t mflg1;              // 96  flag byte of the text
      uint8_t itaric;             // 97  italic flag (from the JWW text kind)
      uint8_t nini;               // 98  flag byte (written 0)
      uint8_t futosa;             // 99  weight byte (readers write 1)
      uint8_t f_no;               // 100  font slot (readers write 1)
      uint8_t mdmy1;              // 101  reserved
      uint8_t mdmy2[2];           // 102..103 unused
    };
    struct {  // DrTen
      double tx1, ty1, tz1;       // 16, 24, 32  position and height
      double tr;                  // 40  carried, not interpreted
      double tkakudo, yakakudo;   // 48, 56  carried (tkakudo: JWW temporary-point flag)
      double tdmy1, tdmy2, tdmy3, tdmy4;  // 64..95  reserved
      uint8_t tflg1, tflg2;       // 96, 97  flag bytes of the point
      uint8_t ten_en;             // 98  flag byte
      uint8_t tdflg1, tdflg2, tdflg3;  // 99..101  reserved
      uint8_t tdmy5[2];           // 102..103 unused
    };
    struct {  // Drsankaku
      double px1, py1, pz1;       // 16, 24, 32  first corner
      double px2, py2, pz2;       // 40, 48, 56  second corner
      double px3, py3, pz3;       // 64, 72, 80  third corner
      double pdmy1;               // 88  reserved
      uint8_t psolid, pscol;      // 96, 97  carried, not interpreted
      uint8_t pflg1, pflg2;       // 98, 99  flag bytes
      uint8_t pdflg1, pdflg2;     // 100, 101  reserved
      uint8_t pdmy2[2];           // 102..103 unused
    };
    uint8_t variant_bytes[88];    // the whole variant part as bytes
  };
};

inline constexpr size_t kRdataSize = 104;

static_assert(sizeof(ZuDrawType) == 1 && sizeof(Blocktype) == 1);
static_assert(sizeof(Rdata) == kRdataSize);

// Fetches a record into the cache ahead of its use, for a pass that reads records here and there
// (all of its 104 bytes, which may lie across three lines of the cache).
inline void FetchRecord(const Rdata& d) {
  const char* r = reinterpret_cast<const char*>(&d);
  __builtin_prefetch(r);
  __builtin_prefetch(r + 64);
  __builtin_prefetch(r + sizeof(Rdata) - 1);
}
static_assert(std::is_trivially_copyable_v<Rdata>);
static_assert(std::is_standard_layout_v<Rdata>);

// Head.
static_assert(offsetof(Rdata, ztyp) == 0 && offsetof(Rdata, typ) == 1 && offsetof(Rdata, col) == 2);
static_assert(offsetof(Rdata, glp) == 3 && offsetof(Rdata, lay) == 4 && offsetof(Rdata, atu) == 5);
static_assert(offsetof(Rdata, flg) == 6 && offsetof(Rdata, Pflg) == 7 && offsetof(Rdata, UndoTyp) == 8);
static_assert(offsetof(Rdata, hdmy) == 9 && offsetof(Rdata, variant_bytes) == 16);
// Line part.
static_assert(offsetof(Rdata, x1) == 16 && offsetof(Rdata, y1) == 24 && offsetof(Rdata, x2) == 32);
static_assert(offsetof(Rdata, y2) == 40 && offsetof(Rdata, z1) == 48 && offsetof(Rdata, z2) == 56);
static_assert(offsetof(Rdata, sdmy1) == 64 && offsetof(Rdata, sdmy2) == 72);
static_assert(offsetof(Rdata, sflg1) == 80 && offsetof(Rdata, sdmy3) == 81 && offsetof(Rdata, sflg2) == 82);
static_assert(offsetof(Rdata, sflg10) == 84 && offsetof(Rdata, sflg11) == 86 && offsetof(Rdata, sdmy4) == 87);
// Arc part.
static_assert(offsetof(Rdata, ex1) == 16 && offsetof(Rdata, ey1) == 24 && offsetof(Rdata, ez1) == 32);
static_assert(offsetof(Rdata, r) == 40 && offsetof(Rdata, kaisikaku) == 48 && offsetof(Rdata, syurokaku) == 56);
static_assert(offsetof(Rdata, katamuki) == 64 && offsetof(Rdata, henpei) == 72);
static_assert(offsetof(Rdata, katamukiz) == 80 && offsetof(Rdata, kaitenkaku) == 88);
static_assert(offsetof(Rdata, sinen) == 96 && offsetof(Rdata, eflg1) == 97 && offsetof(Rdata, eflg2) == 98);
static_assert(offsetof(Rdata, eflg3) == 99 && offsetof(Rdata, edmy1) == 100 && offsetof(Rdata, edmy2) == 101);
static_assert(offsetof(Rdata, edmy3) == 102);
// Text part.
static_assert(offsetof(Rdata, mx1) == 16 && offsetof(Rdata, my1) == 24 && offsetof(Rdata, mx2) == 32);
static_assert(offsetof(Rdata, my2) == 40 && offsetof(Rdata, mz1) == 48 && offsetof(Rdata, mz2) == 56);
static_assert(offsetof(Rdata, kakudo) == 64 && offsetof(Rdata, m_h) == 72 && offsetof(Rdata, m_w) == 76);
static_assert(offsetof(Rdata, m_pt) == 80 && offsetof(Rdata, s) == 84 && offsetof(Rdata, Bs) == 88);
static_assert(offsetof(Rdata, no) == 92 && offsetof(Rdata, y_t) == 93 && offsetof(Rdata, senmozi) == 94);
static_assert(offsetof(Rdata, ninimozi) == 95 && offsetof(Rdata, mflg1) == 96 && offsetof(Rdata, itaric) == 97);
static_assert(offsetof(Rdata, nini) == 98 && offsetof(Rdata, futosa) == 99 && offsetof(Rdata, f_no) == 100);
static_assert(offsetof(Rdata, mdmy1) == 101 && offsetof(Rdata, mdmy2) == 102);
// Point part.
static_assert(offsetof(Rdata, tx1) == 16 && offsetof(Rdata, ty1) == 24 && offsetof(Rdata, tz1) == 32);
static_assert(offsetof(Rdata, tr) == 40 && offsetof(Rdata, tkakudo) == 48 && offsetof(Rdata, yakakudo) == 56);
static_assert(offsetof(Rdata, tdmy1) == 64 && offsetof(Rdata, tdmy4) == 88);
static_assert(offsetof(Rdata, tflg1) == 96 && offsetof(Rdata, tflg2) == 97 && offsetof(Rdata, ten_en) == 98);
static_assert(offsetof(Rdata, tdflg1) == 99 && offsetof(Rdata, tdflg3) == 101 && offsetof(Rdata, tdmy5) == 102);
// Solid triangle part.
static_assert(offsetof(Rdata, px1) == 16 && offsetof(Rdata, py1) == 24 && offsetof(Rdata, pz1) == 32);
static_assert(offsetof(Rdata, px2) == 40 && offsetof(Rdata, py2) == 48 && offsetof(Rdata, pz2) == 56);
static_assert(offsetof(Rdata, px3) == 64 && offsetof(Rdata, py3) == 72 && offsetof(Rdata, pz3) == 80);
static_assert(offsetof(Rdata, pdmy1) == 88 && offsetof(Rdata, psolid) == 96 && offsetof(Rdata, pscol) == 97);
static_assert(offsetof(Rdata, pflg1) == 98 && offsetof(Rdata, pflg2) == 99 && offsetof(Rdata, pdflg1) == 100);
static_assert(offsetof(Rdata, pdflg2) == 101 && offsetof(Rdata, pdmy2) == 102);

// Pointer to one element, and the arrays of elements held by value.
using Prdata = Rdata*;
using TRdata = std::vector<Rdata>;
using TRRdata = std::vector<Rdata>;

// The 104 stored bytes of a record, little-endian whatever the host. The variant part is coded
// by the layout its kind selects; kinds without a part of their own use the line layout. Unused
// and uninterpreted bytes are carried unchanged, so a write followed by a read gives back the
// same record byte for byte.
using RdataBytes = std::array<uint8_t, kRdataSize>;
RdataBytes SerializeRdata(const Rdata& d);
Rdata DeserializeRdata(const RdataBytes& b);

// The same on byte buffers: appends 104 bytes; reads 104 bytes at `offset`, returning false and
// leaving `out` untouched when fewer than 104 bytes remain there.
void AppendRdata(QByteArray& out, const Rdata& d);
bool ReadRdataAt(const QByteArray& in, qsizetype offset, Rdata& out);

// The same through the platform's binary streams. ReadRdata returns false, leaving `out`
// untouched and the reader failed, when fewer than 104 bytes remain.
void WriteRdata(BinaryWriter& w, const Rdata& d);
bool ReadRdata(BinaryReader& r, Rdata& out);

}  // namespace kelvo
