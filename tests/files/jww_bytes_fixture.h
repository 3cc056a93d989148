// Builds JWW files byte by byte for tests, straight from the format's tables and independent of
// the program's writer: little-endian numbers, raw tags and explicit string length forms.
#pragma once

#include "files/jww_records.h"

#include <QByteArray>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>

namespace kelvo::test {

class JwwBytes {
 public:
  JwwBytes& raw(std::initializer_list<uint8_t> b);
  JwwBytes& raw(const QByteArray& b);
  JwwBytes& u8(uint8_t v);
  JwwBytes& u16(uint16_t v);
  JwwBytes& u32(uint32_t v);
  JwwBytes& f64(double v);
  // An archive string in its shortest form: one length byte below 255, else 0xFF and a word.
  JwwBytes& str(const QByteArray& s);
  // A class record: 0xFFFF, schema, name length, name.
  JwwBytes& classRecord(const char* name, uint16_t schema = 700);
  // The common part of every entity.
  JwwBytes& cdata(uint32_t group, uint8_t penStyle, uint16_t penColor, uint16_t penWidth, uint16_t layer,
                  uint16_t gLayer, uint16_t flags, uint32_t version);

  // The signature, the version and a header whose numbers count up from 1 in file order (dwords
  // take the count, doubles the count + 0.5), layer names "L0".."L255", group names "G0".."G15",
  // SXF colour names "C0".., SXF line-type names "T0".., and the memo given.
  JwwBytes& header(uint32_t version, const QByteArray& memo = QByteArray("memo"));

  // The counter value a named header field received ("m_nPrtDispOnlyNonDraw", "m_SolidColor",
  // "m_nMMTani3D", "m_dZoom[3].m_dZoomJumpBairitsu"), and the last value given.
  uint32_t mark(const std::string& field) const { return marks_.at(field); }
  uint32_t lastCounter() const { return counter_ - 1; }

  const QByteArray& bytes() const { return b_; }
  int size() const { return static_cast<int>(b_.size()); }

 private:
  uint32_t next() { return counter_++; }
  void d() { u32(next()); }
  void g() { f64(next() + 0.5); }
  QByteArray b_;
  std::map<std::string, uint32_t> marks_;
  uint32_t counter_ = 1;
};

// Entity bodies from the format's tables, for records whose fields the file leaves out are 0.
void PutCData(JwwBytes& b, const CData& d, uint32_t version);
void PutSen(JwwBytes& b, const CDataSen& d, uint32_t version);
void PutEnko(JwwBytes& b, const CDataEnko& d, uint32_t version);
void PutTen(JwwBytes& b, const CDataTen& d, uint32_t version);
void PutMoji(JwwBytes& b, const CDataMoji& d, uint32_t version);
void PutSolid(JwwBytes& b, const CDataSolid& d, uint32_t version);
void PutBlock(JwwBytes& b, const CDataBlock& d, uint32_t version);
void PutSunpou(JwwBytes& b, const CDataSunpou& d, uint32_t version);
// A definition body with its count as a word.
void PutList(JwwBytes& b, const CDataList& d, uint32_t version);

}  // namespace kelvo::test
