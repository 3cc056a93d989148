// The records of a Jw_cad shape file (".jws"): its header, the top-level records of each kind and
// the block definitions, read from the file's class-tagged object archive.
#pragma once

#include "files/jww_records.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace kelvo {

// The fixed header of a JWS file (452 bytes).
struct JWSHead {
  QByteArray head;  // the signature "JwsData."
  std::array<char, 192> DummyA{};  // reserved, kept as read
  uint32_t JW_DATA_VERSION = 0;    // version of the writing program
  double m_dKijun_x = 0, m_dKijun_y = 0;  // the shape's base point
  std::array<double, 16> m_aScale{};      // scales of groups 0..15
  std::array<uint32_t, 6> DummyW{};       // reserved
  std::array<double, 6> DummyD{};         // reserved
  // The range corners.
  double m_dHanni_x1 = 0, m_dHanni_y1 = 0, m_dHanni_x2 = 0, m_dHanni_y2 = 0;
};
inline constexpr size_t kJwsHeadBytes = 452;
inline constexpr char kJwsSignature[] = "JwsData.";

// Everything one JWS file holds, for one load: the header, the top-level records of each kind in
// file order and the block definitions with their entities.
struct JwsContent {
  JWSHead JwsHeader;
  std::vector<CDataSen> JwsSen;
  std::vector<CDataEnko> JwsEnko;
  std::vector<CDataTen> JwsTen;
  std::vector<CDataMoji> JwsMoji;
  std::vector<CDataSolid> JwsSolid;
  std::vector<CDataBlock> JwsBlock;
  std::vector<CDataSunpou> JwsSunpou;
  TJWWBlockList JwsBlockList;
};

// One class met in an archive: its name and its number.
struct NoList {
  QByteArray CDataString;  // class name
  int32_t No = 0;          // class number
};

// The classes met so far in an archive, in the order met.
class TJWWList {
 public:
  void AddItem(int32_t No, const QByteArray& Name) { FList.push_back(NoList{Name, No}); }
  // A copy of item i (an empty item outside the list).
  NoList GetItem(int32_t i) const;
  // A copy of the last item numbered No; an empty item (number 0, no name) when there is none.
  NoList GetNoByItem(int32_t No) const;
  int32_t Count() const { return static_cast<int32_t>(FList.size()); }

 private:
  std::vector<NoList> FList;
};

// True when `bytes` begin with the signature and hold the whole header, which then fills `head`.
bool jwsCheck(const QByteArray& bytes, JWSHead& head);
// The same on a file (false when it cannot be read).
bool jwsCheck(const QString& fileName, JWSHead& head);

// Reads the whole archive into `out` (emptied first). False, with the reason, when the signature
// is wrong, a count or length needs more bytes than the file holds, or an object ends early. An
// object of a class the reader does not know ends the reading there, keeping what was read.
bool jwsRead(const QByteArray& bytes, JwsContent& out, QString& reason);
bool jwsRead(const QString& fileName, JwsContent& out, QString& reason);

// Empties the seven top-level lists; the header and the block list stay.
void jwsDataClear(JwsContent& content);

// The next n bytes of `bytes` from `pos` as single-byte characters; false (nothing moved) when
// fewer remain.
bool jwsReadChars(const QByteArray& bytes, size_t& pos, size_t n, QByteArray& s);

}  // namespace kelvo
