// Reading EMF and WMF bytes back in tests, record by record, straight from the published layouts:
// every size, count and offset the writer put in is checked here on its own.
#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kelvo::test {

inline uint16_t U16(const QByteArray& b, qsizetype at) {
  if (at < 0 || at + 2 > b.size()) return 0;
  return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8));
}
inline uint32_t U32(const QByteArray& b, qsizetype at) { return U16(b, at) | (uint32_t(U16(b, at + 2)) << 16); }
inline int32_t I32(const QByteArray& b, qsizetype at) { return int32_t(U32(b, at)); }
inline int16_t I16(const QByteArray& b, qsizetype at) { return int16_t(U16(b, at)); }

// The records whose `field` is `key`, in order.
template <class Record, class Key>
std::vector<Record> Having(const std::vector<Record>& records, Key Record::*field, Key key) {
  std::vector<Record> out;
  for (const Record& r : records)
    if (r.*field == key) out.push_back(r);
  return out;
}

// EMF record types used by the tests.
enum EmfType : uint32_t {
  kEmrHeader = 1, kEmrPolygon = 3, kEmrPolyline = 4, kEmrEof = 14, kEmrSetPixelV = 15, kEmrSetBkMode = 18,
  kEmrSetRop2 = 20, kEmrSetTextColor = 24, kEmrMoveToEx = 27, kEmrSelectObject = 37, kEmrCreatePen = 38,
  kEmrCreateBrush = 39, kEmrDeleteObject = 40, kEmrEllipse = 42, kEmrRectangle = 43, kEmrArc = 45, kEmrLineTo = 54,
  kEmrStretchDIBits = 81, kEmrExtCreateFontW = 82, kEmrExtTextOutW = 84,
};

struct EmfRecord {
  uint32_t type = 0;
  QByteArray bytes;  // the whole record
  int32_t I(qsizetype at) const { return I32(bytes, at); }
  uint32_t U(qsizetype at) const { return U32(bytes, at); }
};

struct EmfFile {
  std::vector<EmfRecord> records;
  QString error;  // empty when every check passed
  std::vector<EmfRecord> Of(uint32_t type) const { return Having(records, &EmfRecord::type, type); }
};

// The header first (signature " EMF", its byte and record counts matching the file), every
// record at least 8 bytes, a multiple of 4 and inside the file, the end-of-file record last.
inline EmfFile ReadEmf(const QByteArray& b) {
  EmfFile f;
  if (b.size() < 88 || U32(b, 0) != kEmrHeader) return f.error = "no header", f;
  if (U32(b, 40) != 0x464D4520u) return f.error = "bad signature", f;
  if (U32(b, 48) != uint32_t(b.size())) return f.error = "nBytes is not the file size", f;
  qsizetype at = 0;
  while (at < b.size()) {
    const uint32_t size = U32(b, at + 4);
    if (size < 8 || size % 4 != 0 || at + qsizetype(size) > b.size())
      return f.error = QStringLiteral("bad record size %1 at %2").arg(size).arg(at), f;
    f.records.push_back({U32(b, at), b.mid(at, size)});
    at += size;
    if (f.records.back().type == kEmrEof) break;
  }
  if (f.records.empty() || f.records.back().type != kEmrEof) return f.error = "no end record", f;
  if (at != b.size()) return f.error = "bytes after the end record", f;
  if (U32(b, 52) != f.records.size()) return f.error = "nRecords does not count the records", f;
  // Every object handle used lies below the header's handle count.
  const uint32_t handles = U16(b, 56);
  for (const EmfRecord& r : f.records)
    if ((r.type == kEmrCreatePen || r.type == kEmrCreateBrush || r.type == kEmrExtCreateFontW ||
         r.type == kEmrDeleteObject || r.type == kEmrSelectObject) &&
        r.U(8) < 0x80000000u && r.U(8) >= handles)
      return f.error = "handle beyond nHandles", f;
  return f;
}

// The text of an ExtTextOutW record.
inline QString EmfText(const EmfRecord& r) {
  const uint32_t n = r.U(44), off = r.U(48);
  if (off + 2 * qsizetype(n) > r.bytes.size()) return QString();
  QString s;
  for (uint32_t i = 0; i < n; ++i) s.append(QChar(U16(r.bytes, off + 2 * i)));
  return s;
}

// The face name of an ExtCreateFontIndirectW record (the LOGFONT from offset 12).
inline QString EmfFace(const EmfRecord& r) {
  QString s;
  for (int i = 0; i < 32; ++i) {
    const uint16_t c = U16(r.bytes, 40 + 2 * i);
    if (c == 0) break;
    s.append(QChar(c));
  }
  return s;
}

// WMF functions used by the tests.
enum WmfFunction : uint16_t {
  kWmfEof = 0x0000, kWmfSetWindowOrg = 0x020B, kWmfSetWindowExt = 0x020C, kWmfLineTo = 0x0213, kWmfMoveTo = 0x0214,
  kWmfCreatePen = 0x02FA, kWmfCreateFont = 0x02FB, kWmfCreateBrush = 0x02FC, kWmfSelectObject = 0x012D,
  kWmfDeleteObject = 0x01F0, kWmfRectangle = 0x041B, kWmfEllipse = 0x0418, kWmfExtTextOut = 0x0A32,
};

struct WmfRecord {
  uint16_t function = 0;
  QByteArray bytes;
  int16_t S(qsizetype at) const { return I16(bytes, at); }
};

struct WmfFile {
  std::vector<WmfRecord> records;
  QRect box;      // the placeable header's extent
  int inch = 0;   // its units per inch
  QString error;
  std::vector<WmfRecord> Of(uint16_t function) const { return Having(records, &WmfRecord::function, function); }
};

// The placeable header (key and checksum), the header's file size, object count and largest
// record, every record inside the file, the end record last; every object slot selected or
// deleted lies below the object count.
inline WmfFile ReadWmf(const QByteArray& b) {
  WmfFile f;
  if (b.size() < 40 || U32(b, 0) != 0x9AC6CDD7u) return f.error = "no placeable header", f;
  uint16_t sum = 0;
  for (int i = 0; i < 10; ++i) sum ^= U16(b, 2 * i);
  if (sum != U16(b, 20)) return f.error = "bad checksum", f;
  f.box = QRect(QPoint(I16(b, 6), I16(b, 8)), QPoint(I16(b, 10) - 1, I16(b, 12) - 1));
  f.inch = U16(b, 14);
  const qsizetype h = 22;
  if (U16(b, h) != 1 || U16(b, h + 2) != 9) return f.error = "bad header", f;
  if (qsizetype(U32(b, h + 6)) * 2 + h != b.size()) return f.error = "header size is not the file size", f;
  const uint16_t objects = U16(b, h + 10);
  const uint32_t largest = U32(b, h + 12);
  uint32_t seenLargest = 0;
  qsizetype at = h + 18;
  while (at < b.size()) {
    const uint32_t words = U32(b, at);
    if (words < 3 || at + qsizetype(words) * 2 > b.size()) return f.error = QStringLiteral("bad record at %1").arg(at), f;
    seenLargest = std::max(seenLargest, words);
    f.records.push_back({U16(b, at + 4), b.mid(at, qsizetype(words) * 2)});
    at += qsizetype(words) * 2;
    if (f.records.back().function == kWmfEof) break;
  }
  if (f.records.empty() || f.records.back().function != kWmfEof || at != b.size()) return f.error = "no end record", f;
  if (seenLargest != largest) return f.error = "largest record wrong", f;
  for (const WmfRecord& r : f.records)
    if ((r.function == kWmfSelectObject || r.function == kWmfDeleteObject) && U16(r.bytes, 6) >= objects)
      return f.error = "object slot beyond the count", f;
  return f;
}

}  // namespace kelvo::test
