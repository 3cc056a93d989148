// Metafile pictures: the record walk that checks EMF and WMF bytes before a converter sees them,
// the conversion to SVG (libemf2svg, libwmf) and the drawing of that SVG at any size.
#include "platform/gui/metafile_drawing.h"

#include "platform/gui/images.h"

#include <QPainter>
#include <QSvgRenderer>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>
#include <uemf_safe.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace kelvo {

namespace {

// Little-endian reads within the bytes; out-of-range reads give 0 and set `bad`.
struct Reader {
  const QByteArray& b;
  bool bad = false;
  uint32_t u32(int64_t at) {
    if (at < 0 || at + 4 > b.size()) return bad = true, 0;
    const auto* p = reinterpret_cast<const uint8_t*>(b.constData()) + at;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  }
  uint16_t u16(int64_t at) {
    if (at < 0 || at + 2 > b.size()) return bad = true, 0;
    const auto* p = reinterpret_cast<const uint8_t*>(b.constData()) + at;
    return uint16_t(p[0] | p[1] << 8);
  }
};

bool Refuse(QString* why, const QString& text) {
  if (why) *why = text;
  return false;
}

// An offset and length pair that lies within a record of `size` bytes (a zero length always does).
bool Within(uint64_t off, uint64_t len, uint64_t size) { return len == 0 || (off <= size && len <= size - off); }

// A device-independent bitmap's header at `h`, with `room` bytes for the header and its colour
// table: a known header kind, a known depth and compression, a colour table within the room and
// no more pixels than a picture may have. Gives the end of the header and table and the least
// number of pixel bytes the header's rows need (for run-length bits, the fewest bytes that can
// encode that many pixels: two bytes a run of 255).
bool DibShape(Reader& r, int64_t h, uint64_t room, uint64_t& tableEnd, uint64_t& pixelBytes) {
  if (room < 12) return false;
  const uint32_t headerSize = r.u32(h);
  int64_t width = 0, height = 0;
  uint32_t bpp = 0, compression = 0, used = 0;
  if (headerSize == 12) {  // the core header: 16-bit sizes, no compression
    width = r.u16(h + 4);
    height = r.u16(h + 6);
    bpp = r.u16(h + 10);
  } else if (headerSize >= 40 && headerSize <= room) {
    width = int32_t(r.u32(h + 4));
    height = int32_t(r.u32(h + 8));
    bpp = r.u16(h + 14);
    compression = r.u32(h + 16);
    used = r.u32(h + 32);
  } else {
    return false;
  }
  if (r.bad || headerSize > room || width < 0) return false;
  if (height < 0) height = -height;
  if (width * height > kMaxPicturePixels) return false;
  const bool embedded = compression == 4 || compression == 5;  // JPEG or PNG bits, drawn by their own decoder
  if (!(bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32 || (bpp == 0 && embedded))) return false;
  const uint64_t entries = used != 0 ? used : bpp <= 8 && !embedded ? (1u << bpp) : 0;
  const uint64_t masks = compression == 3 && headerSize == 40 ? 12 : 0;
  if (entries > room) return false;
  tableEnd = headerSize + masks + entries * (headerSize == 12 ? 3 : 4);
  if (tableEnd > room) return false;
  switch (compression) {
    case 0:  // rows padded to 32 bits
      pixelBytes = (uint64_t(width) * bpp + 31) / 32 * 4 * uint64_t(height);
      return true;
    case 3:  // bit fields: 16 or 32 bits a pixel
      pixelBytes = (uint64_t(width) * bpp + 31) / 32 * 4 * uint64_t(height);
      return bpp == 16 || bpp == 32;
    case 1: case 2:  // RLE8, RLE4
      pixelBytes = (uint64_t(width) * uint64_t(height) * 2 + 254) / 255;
      return bpp == (compression == 1 ? 8u : 4u);
    case 4: case 5:
      pixelBytes = 0;
      return true;
    default:
      return false;
  }
}

// An EMF record's bitmap: header and bits within the record, the header's shape sound and its
// rows within the bits. A record without a bitmap has a zero header size.
bool DibWithin(Reader& r, int64_t at, uint64_t size, uint64_t offBmi, uint64_t cbBmi, uint64_t offBits,
               uint64_t cbBits) {
  if (offBmi == UINT64_MAX || cbBmi == UINT64_MAX || offBits == UINT64_MAX || cbBits == UINT64_MAX) return false;
  if (!Within(offBmi, cbBmi, size) || !Within(offBits, cbBits, size)) return false;
  if (cbBmi == 0) return true;
  uint64_t tableEnd = 0, pixelBytes = 0;
  return DibShape(r, at + int64_t(offBmi), cbBmi, tableEnd, pixelBytes) && pixelBytes <= cbBits;
}

// A region's data within its record: the 32-byte header and the rectangles it counts.
bool RegionWithin(Reader& r, int64_t at, uint64_t size, uint64_t offSize, uint64_t offData) {
  if (offSize + 4 > size) return false;
  const uint64_t cb = r.u32(at + int64_t(offSize));
  if (!Within(offData, cb, size) || cb < 32) return false;
  const uint64_t n = r.u32(at + int64_t(offData) + 8);
  return n <= (cb - 32) / 16;
}

// The EMF+ records a comment carries: each one's size a multiple of 4, at least its 12-byte
// header and within the comment, its data size within its size.
bool EmfPlusWithin(Reader& r, int64_t at, uint64_t size) {
  if (size < 16) return true;
  const uint64_t cbData = r.u32(at + 8);
  if (cbData < 4 || r.u32(at + 12) != 0x2B464D45) return true;  // not an EMF+ comment
  uint64_t off = 16;
  const uint64_t end = 12 + cbData;
  while (off < end) {
    if (end - off < 12) return false;
    const uint64_t recSize = r.u32(at + int64_t(off) + 4), dataSize = r.u32(at + int64_t(off) + 8);
    if (recSize < 12 || recSize % 4 != 0 || recSize > end - off || dataSize > recSize - 12) return false;
    off += recSize;
  }
  return true;
}

// The counts inside the EMF records the converter walks by count: point lists, polygon counts,
// object indexes, texts, regions, gradients, pen styles, comments and bitmaps must lie within
// their record or table.
bool EmfRecordCounts(Reader& r, int64_t at, uint32_t type, uint32_t size, uint32_t nHandles) {
  const auto u = [&](uint32_t off) -> uint64_t { return off + 4 <= size ? r.u32(at + off) : UINT64_MAX; };
  switch (type) {
    case 2: case 3: case 4: case 5: case 6:  // poly figures, 32-bit points
      return size >= 28 && u(24) <= (size - 28) / 8;
    case 85: case 86: case 87: case 88: case 89:  // 16-bit points
      return size >= 28 && u(24) <= (size - 28) / 4;
    case 56:  // POLYDRAW: points and their kinds
      return size >= 28 && u(24) <= (size - 28) / 9;
    case 92:
      return size >= 28 && u(24) <= (size - 28) / 5;
    case 7: case 8: case 90: case 91: {  // poly-poly figures
      const uint64_t n = u(24), pts = u(28), step = (type == 7 || type == 8) ? 8 : 4;
      if (n == UINT64_MAX || pts == UINT64_MAX || size < 32) return false;
      if (n > (size - 32) / 4 || pts > (size - 32 - 4 * n) / step) return false;
      uint64_t sum = 0;
      for (uint64_t i = 0; i < n; ++i) sum += r.u32(at + 32 + 4 * int64_t(i));
      return sum <= pts;
    }
    case 37: case 40:  // SELECTOBJECT, DELETEOBJECT: a table index or a stock object
      return u(8) != UINT64_MAX && ((u(8) & 0x80000000u) || u(8) < nHandles);
    case 38: case 39: case 82: case 49: case 48:  // pens, brushes, fonts, palettes made or selected
      return u(8) != UINT64_MAX && ((type == 48 && (u(8) & 0x80000000u)) || u(8) < nHandles);
    case 83: case 84: {  // EXTTEXTOUTA/W: the string and the spacing within the record
      const uint64_t n = u(44), off = u(48), options = u(52);
      if (n == UINT64_MAX || off == UINT64_MAX || options == UINT64_MAX) return false;
      // Without its rectangle (ETO_NO_RECT) the spacing's offset comes where the rectangle would.
      const uint64_t dx = u((options & 0x100) ? 56 : 72);
      return dx != UINT64_MAX && Within(off, n * (type == 84 ? 2 : 1), size) && (dx == 0 || Within(dx, n * 4, size));
    }
    case 70:  // COMMENT: its data, and the EMF+ records in it
      return size >= 12 && Within(12, u(8), size) && EmfPlusWithin(r, at, size);
    case 71: case 72:  // FILLRGN, FRAMERGN: a brush and a region
      return size >= 32 && RegionWithin(r, at, size, 24, type == 71 ? 32 : 40) &&
             ((u(28) & 0x80000000u) || u(28) < nHandles);
    case 73: case 74:  // INVERTRGN, PAINTRGN
      return size >= 28 && RegionWithin(r, at, size, 24, 28);
    case 75:  // EXTSELECTCLIPRGN: a region, or none for the default clip
      return size >= 16 && (u(8) == 0 || RegionWithin(r, at, size, 8, 16));
    case 118: {  // GRADIENTFILL: vertices, then triangles or rectangles
      const uint64_t nVer = u(24), nTri = u(28), mode = u(32);
      if (nVer == UINT64_MAX || nTri == UINT64_MAX || mode == UINT64_MAX || size < 36) return false;
      return nVer <= (size - 36) / 16 && nTri <= (size - 36 - 16 * nVer) / (mode == 2 ? 12 : 8);
    }
    case 76:  // BITBLT: the source bitmap, when there is one
      return size >= 100 && DibWithin(r, at, size, u(84), u(88), u(92), u(96));
    case 77: case 114: case 116:  // STRETCHBLT, ALPHABLEND, TRANSPARENTBLT
      return size >= 108 && DibWithin(r, at, size, u(84), u(88), u(92), u(96));
    case 78:  // MASKBLT: the source and the mask
      return size >= 128 && DibWithin(r, at, size, u(84), u(88), u(92), u(96)) &&
             DibWithin(r, at, size, u(112), u(116), u(120), u(124));
    case 79:  // PLGBLT: the source and the mask
      return size >= 140 && DibWithin(r, at, size, u(96), u(100), u(104), u(108)) &&
             DibWithin(r, at, size, u(124), u(128), u(132), u(136));
    case 80:  // SETDIBITSTODEVICE
      return size >= 76 && DibWithin(r, at, size, u(48), u(52), u(56), u(60));
    case 81:  // STRETCHDIBITS
      return size >= 80 && DibWithin(r, at, size, u(48), u(52), u(56), u(60));
    case 93: case 94:  // CREATEMONOBRUSH, CREATEDIBPATTERNBRUSHPT
      return size >= 32 && u(8) < nHandles && DibWithin(r, at, size, u(16), u(20), u(24), u(28));
    case 95:  // EXTCREATEPEN: its bitmap and its style entries
      return size >= 52 && u(8) < nHandles && DibWithin(r, at, size, u(12), u(16), u(20), u(24)) &&
             u(48) <= (size - 52) / 4;
    default:
      return true;
  }
}

// The record kinds that libUEMF's check only reports as unknown (on the error stream): their
// sizes are checked by the walk, and nothing else of them is read.
bool UnknownToSafeCheck(uint32_t type) {
  switch (type) {
    case 69: case 96: case 97: case 102: case 103: case 105: case 106: case 107: case 109: case 110: case 111:
    case 112: case 113: case 117: case 119: case 120: case 121:
      return true;
    default:
      return type == 0 || type > 122;
  }
}

// The one metafile kind the bytes claim: 1 EMF, 2 WMF, 0 neither.
int MetafileKind(const QByteArray& bytes) {
  Reader r{bytes};
  if (bytes.size() >= 44 && r.u32(0) == 1 && r.u32(40) == 0x464D4520) return 1;
  if (bytes.size() >= 22 && r.u32(0) == 0x9AC6CDD7) return 2;
  if (bytes.size() >= 18 && (r.u16(0) == 1 || r.u16(0) == 2) && r.u16(2) == 9) return 2;
  return 0;
}

// The bitmap of a WMF bitmap record (a packed DIB from `off` to the record's end): its header,
// colour table and rows within the record.
bool WmfDibWithin(Reader& r, int64_t at, uint64_t size, uint64_t off) {
  if (off >= size) return false;
  uint64_t tableEnd = 0, pixelBytes = 0;
  if (!DibShape(r, at + int64_t(off), size - off, tableEnd, pixelBytes)) return false;
  return pixelBytes <= size - off - tableEnd;
}

// What libwmf may allocate for one picture: requests beyond it fail that picture alone.
constexpr size_t kWmfHeapCap = size_t(256) * 1024 * 1024;
// Each block carries its size in front, aligned for any type.
constexpr size_t kBlockHead = alignof(std::max_align_t);

struct CappedHeap {
  size_t used = 0;
  bool refused = false;  // a request went beyond the cap (or the system had no memory)
};

void* HeapTake(void* context, size_t n) {
  auto* heap = static_cast<CappedHeap*>(context);
  if (n > kWmfHeapCap - heap->used) return heap->refused = true, nullptr;
  auto* block = static_cast<unsigned char*>(std::malloc(n + kBlockHead));
  if (!block) return heap->refused = true, nullptr;
  std::memcpy(block, &n, sizeof n);
  heap->used += n;
  return block + kBlockHead;
}

void HeapGive(void* context, void* mem) {
  if (!mem) return;
  auto* heap = static_cast<CappedHeap*>(context);
  auto* block = static_cast<unsigned char*>(mem) - kBlockHead;
  size_t n = 0;
  std::memcpy(&n, block, sizeof n);
  heap->used -= n;
  std::free(block);
}

void* HeapResize(void* context, void* mem, size_t n) {
  if (!mem) return HeapTake(context, n);
  auto* heap = static_cast<CappedHeap*>(context);
  auto* block = static_cast<unsigned char*>(mem) - kBlockHead;
  size_t old = 0;
  std::memcpy(&old, block, sizeof old);
  if (n > old && n - old > kWmfHeapCap - heap->used) return heap->refused = true, nullptr;
  auto* grown = static_cast<unsigned char*>(std::realloc(block, n + kBlockHead));
  if (!grown) return heap->refused = true, nullptr;
  std::memcpy(grown, &n, sizeof n);
  heap->used = heap->used - old + n;
  return grown + kBlockHead;
}

}  // namespace

bool CheckEmfBytes(const QByteArray& bytes, QString* why) {
  Reader r{bytes};
  if (bytes.size() < 88 || r.u32(0) != 1 || r.u32(40) != 0x464D4520) return Refuse(why, QStringLiteral("EMF の見出しがありません"));
  const uint32_t headerSize = r.u32(4), nBytes = r.u32(48), nRecords = r.u32(52), nHandles = r.u16(56);
  if (nBytes > uint64_t(bytes.size())) return Refuse(why, QStringLiteral("EMF の全体の大きさが不正です"));
  if (headerSize < 88 || headerSize % 4 != 0 || headerSize > nBytes)
    return Refuse(why, QStringLiteral("EMF の見出しの大きさが不正です"));
  // The description (two strings) lies in the header after its fixed fields.
  const uint32_t nDesc = r.u32(60), offDesc = r.u32(64);
  if ((nDesc != 0 || offDesc != 0) && (offDesc < 88 || offDesc > headerSize || !Within(offDesc, uint64_t(nDesc) * 2, headerSize)))
    return Refuse(why, QStringLiteral("EMF の説明文が見出しの外にあります"));
  // The fields after the first 88 bytes (pixel format, OpenGL flag) are present when the header
  // reaches past them before any description; a header that cuts them is broken.
  const uint64_t fixedEnd = nDesc != 0 ? std::min<uint64_t>(offDesc, headerSize) : headerSize;
  if (fixedEnd > 88 && fixedEnd < 100) return Refuse(why, QStringLiteral("EMF の見出しの大きさが不正です"));
  if (fixedEnd >= 100) {
    const uint32_t cbPixelFormat = r.u32(88), offPixelFormat = r.u32(92);
    if ((cbPixelFormat != 0 || offPixelFormat != 0) && (offPixelFormat < 100 || !Within(offPixelFormat, cbPixelFormat, headerSize)))
      return Refuse(why, QStringLiteral("EMF の画素形式が見出しの外にあります"));
  }
  if (!U_emf_record_safe(bytes.constData())) return Refuse(why, QStringLiteral("EMF の見出しが不正です"));
  int64_t at = headerSize;
  uint64_t count = 1;
  while (at < int64_t(nBytes)) {
    if (at + 8 > int64_t(nBytes)) return Refuse(why, QStringLiteral("EMF のレコードが途中で切れています"));
    const uint32_t type = r.u32(at), size = r.u32(at + 4);
    if (size < 8 || size % 4 != 0 || size > uint64_t(nBytes - at))
      return Refuse(why, QStringLiteral("EMF のレコードの大きさが不正です（%1 バイト目）").arg(at));
    if (type == 1) return Refuse(why, QStringLiteral("EMF の見出しが二つあります（%1 バイト目）").arg(at));
    if (!EmfRecordCounts(r, at, type, size, nHandles) || r.bad)
      return Refuse(why, QStringLiteral("EMF のレコードの個数が不正です（%1 バイト目）").arg(at));
    // libUEMF's own checks of the record's counts and offsets, on a record known to lie whole
    // within the bytes.
    if (!UnknownToSafeCheck(type) && !U_emf_record_safe(bytes.constData() + at))
      return Refuse(why, QStringLiteral("EMF のレコードの内容が不正です（%1 バイト目）").arg(at));
    ++count;
    if (type == 14) break;  // end of file
    at += size;
  }
  if (at >= int64_t(nBytes)) return Refuse(why, QStringLiteral("EMF の終わりのレコードがありません"));
  if (nRecords != 0 && count > nRecords) return Refuse(why, QStringLiteral("EMF のレコード数が見出しと合いません"));
  return true;
}

bool CheckWmfBytes(const QByteArray& bytes, QString* why) {
  Reader r{bytes};
  int64_t base = 0;
  if (bytes.size() >= 22 && r.u32(0) == 0x9AC6CDD7) base = 22;
  if (bytes.size() < base + 18) return Refuse(why, QStringLiteral("WMF の見出しがありません"));
  const uint16_t type = r.u16(base), headerWords = r.u16(base + 2);
  const uint64_t words = r.u32(base + 6), maxRecord = r.u32(base + 12);
  if ((type != 1 && type != 2) || headerWords != 9) return Refuse(why, QStringLiteral("WMF の見出しが不正です"));
  const uint64_t end = uint64_t(base) + words * 2;
  if (words < 9 || end > uint64_t(bytes.size())) return Refuse(why, QStringLiteral("WMF の全体の大きさが不正です"));
  if (maxRecord > words) return Refuse(why, QStringLiteral("WMF の最大レコードの大きさが不正です"));
  int64_t at = base + 18;
  while (true) {
    if (uint64_t(at) + 6 > end) return Refuse(why, QStringLiteral("WMF の終わりのレコードがありません"));
    const uint64_t size = uint64_t(r.u32(at)) * 2;
    const uint16_t fn = r.u16(at + 4);
    if (size < 6 || size > end - uint64_t(at) || size > maxRecord * 2)
      return Refuse(why, QStringLiteral("WMF のレコードの大きさが不正です（%1 バイト目）").arg(at));
    const auto w = [&](uint64_t off) -> uint64_t { return off + 2 <= size ? r.u16(at + int64_t(off)) : UINT64_MAX; };
    bool ok = true;
    switch (fn) {
      case 0x0324: case 0x0325:  // POLYGON, POLYLINE
        ok = w(6) <= (size - 8) / 4;
        break;
      case 0x0538: {  // POLYPOLYGON
        const uint64_t n = w(6);
        if (n == UINT64_MAX || n > (size - 8) / 2) { ok = false; break; }
        uint64_t pts = 0;
        for (uint64_t i = 0; i < n; ++i) pts += r.u16(at + 8 + 2 * int64_t(i));
        ok = pts <= (size - 8 - 2 * n) / 4;
        break;
      }
      case 0x0521:  // TEXTOUT: the string, padded to a word
        ok = w(6) != UINT64_MAX && (w(6) + 1) / 2 * 2 + 8 + 4 <= size;
        break;
      case 0x0a32: {  // EXTTEXTOUT: position, count, options, the optional rectangle, the string
        const uint64_t n = w(10), options = w(12);
        ok = n != UINT64_MAX && options != UINT64_MAX && 14 + ((options & 6) ? 8 : 0) + n <= size;
        break;
      }
      // Records with a bitmap, which the converter reads from the word after their fixed fields
      // to the record's end: the whole header, colour table and rows lie within the record.
      // Only the bit-block transfer has a form without a bitmap, told by its size.
      case 0x0940:  // DIBBITBLT
        ok = size == 24 || WmfDibWithin(r, at, size, 22);
        break;
      case 0x0b41:  // DIBSTRETCHBLT
        ok = WmfDibWithin(r, at, size, 26);
        break;
      case 0x0f43:  // STRETCHDIB
        ok = WmfDibWithin(r, at, size, 28);
        break;
      case 0x0d33:  // SETDIBTODEV
        ok = WmfDibWithin(r, at, size, 24);
        break;
      case 0x0142:  // DIBCREATEPATTERNBRUSH
        ok = WmfDibWithin(r, at, size, 10);
        break;
      default:
        break;
    }
    if (!ok || r.bad) return Refuse(why, QStringLiteral("WMF のレコードの内容が不正です（%1 バイト目）").arg(at));
    if (fn == 0) return true;  // end record
    at += int64_t(size);
  }
}

namespace {

// The EMF with the stock objects a device context starts with (WHITE_BRUSH, BLACK_PEN) selected
// right after its header, the header's byte and record counts grown by the two records. A header
// too short to hold the counts is left as it is.
QByteArray WithDefaultObjects(const QByteArray& bytes) {
  constexpr uint32_t kSelectObject = 37, kWhiteBrush = 0x80000000u, kBlackPen = 0x80000007u;
  Reader r{bytes};
  const uint32_t headerSize = r.u32(4);
  if (r.bad || headerSize < 56 || headerSize > uint32_t(bytes.size())) return bytes;
  QByteArray selects;
  for (const uint32_t object : {kWhiteBrush, kBlackPen})
    for (const uint32_t v : {kSelectObject, 12u, object})
      for (int i = 0; i < 4; ++i) selects.append(char((v >> (8 * i)) & 0xFF));
  QByteArray out = bytes.left(qsizetype(headerSize)) + selects + bytes.mid(qsizetype(headerSize));
  const auto put = [&out](int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = char((v >> (8 * i)) & 0xFF);
  };
  put(48, r.u32(48) + uint32_t(selects.size()));
  put(52, r.u32(52) + 2);
  return out;
}

// The WMF (checked, its records starting after the 9-word header at `base` + 18) with a white
// solid brush and a black pen created and selected before its own records, since the converter
// starts with a black brush where a device context starts with the white brush and the black pen.
// A WMF has no stock objects: the two take the object table's slots 0 and 1 for the whole
// picture, so every object the picture makes lands two slots further on (a new object takes the
// lowest free slot), and each object number its records name moves by two with it. The header's
// size, object count and largest record grow to match. A picture whose object count leaves no room
// for two more is left as it is.
QByteArray WithDefaultWmfObjects(const QByteArray& bytes, int64_t base) {
  constexpr uint16_t kAdded = 2;
  Reader r{bytes};
  const uint16_t objects = r.u16(base + 10);
  const uint32_t words = r.u32(base + 6), maxRecord = r.u32(base + 12);
  if (r.bad || objects > 0xFFFF - kAdded) return bytes;
  QByteArray out = bytes;
  const auto put16 = [&out](int64_t at, uint32_t v) {
    out[qsizetype(at)] = char(v & 0xFF);
    out[qsizetype(at + 1)] = char((v >> 8) & 0xFF);
  };
  const auto put32 = [&](int64_t at, uint32_t v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
  };
  const int64_t end = base + int64_t(words) * 2;
  for (int64_t at = base + 18; at + 6 <= end;) {
    const int64_t size = int64_t(r.u32(at)) * 2;
    const uint16_t fn = r.u16(at + 4);
    if (size < 6 || size > end - at) break;
    // The object number in the record's parameter `n` (counted in words after the function).
    const auto shift = [&](int64_t n) {
      const int64_t off = at + 6 + 2 * n;
      if (off + 2 > at + size) return;
      const uint16_t v = r.u16(off);
      if (v <= 0xFFFF - kAdded) put16(off, v + kAdded);
    };
    switch (fn) {
      case 0x012D:  // SELECTOBJECT
      case 0x01F0:  // DELETEOBJECT
      case 0x0234:  // SELECTPALETTE
      case 0x012C:  // SELECTCLIPREGION
      case 0x012A:  // INVERTREGION
      case 0x012B:  // PAINTREGION
        shift(0);
        break;
      case 0x0228:  // FILLREGION: a region and a brush
      case 0x0429:  // FRAMEREGION: a region, a brush and the frame's size
        shift(0);
        shift(1);
        break;
      default:
        break;
    }
    if (fn == 0) break;  // the end
    at += size;
  }
  QByteArray added;
  const auto word = [&added](uint16_t v) { added.append(char(v & 0xFF)).append(char(v >> 8)); };
  const auto dword = [&](uint32_t v) { word(uint16_t(v & 0xFFFF)), word(uint16_t(v >> 16)); };
  dword(7), word(0x02FC), word(0), dword(0x00FFFFFF), word(0);  // CREATEBRUSHINDIRECT: solid white
  dword(4), word(0x012D), word(0);                              // SELECTOBJECT 0
  dword(8), word(0x02FA), word(0), word(0), word(0), dword(0);  // CREATEPENINDIRECT: solid black
  dword(4), word(0x012D), word(1);                              // SELECTOBJECT 1
  out.insert(qsizetype(base + 18), added);
  put32(base + 6, words + uint32_t(added.size() / 2));
  put16(base + 10, objects + kAdded);
  put32(base + 12, std::max<uint32_t>(maxRecord, 8));
  return out;
}

}  // namespace

QByteArray MetafileToSvg(const QByteArray& bytes, QString* why) {
  // A whole pass draws its pictures on a thread of its own while the canvas's thread may convert
  // one too (an area's redraw, a print): the converters' libraries are not made for two callers
  // at once, so one conversion runs at a time.
  static std::mutex converting;
  const std::lock_guard lock(converting);
  const int kind = MetafileKind(bytes);
  if (kind == 1) {
    if (!CheckEmfBytes(bytes, why)) return {};
    generatorOptions options{};
    options.nameSpace = nullptr;
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    // The converter takes a mutable buffer, of the bytes the header counts. It reads the
    // description twice, the second time from past the first string's end for the length of
    // both: the picture does not need it, so the converter is not shown it. It also starts with
    // a black brush, where a device context starts with the stock white brush and black pen: a
    // picture that draws before it selects a brush would come out as black blocks, so the two
    // selections go first.
    Reader r{bytes};
    QByteArray trimmed = bytes.left(qsizetype(r.u32(48)));
    std::memset(trimmed.data() + 60, 0, 8);
    QByteArray copy = WithDefaultObjects(trimmed);
    char* out = nullptr;
    size_t outLength = 0;
    const int ok = emf2svg(copy.data(), size_t(copy.size()), &out, &outLength, &options);
    QByteArray svg;
    if (ok && out) svg = QByteArray(out, qsizetype(outLength));
    std::free(out);
    if (svg.isEmpty()) Refuse(why, QStringLiteral("EMF を変換できません"));
    return svg;
  }
  if (kind == 2) {
    if (!CheckWmfBytes(bytes, why)) return {};
    wmfAPI* api = nullptr;
    wmfAPI_Options options;
    std::memset(&options, 0, sizeof(options));
    options.function = wmf_svg_function;
    // The converter allocates what a bitmap's header asks for: through a capped heap, a request
    // beyond it fails this picture, not the program.
    CappedHeap heap;
    options.context = &heap;
    options.malloc = HeapTake;
    options.realloc = HeapResize;
    options.free = HeapGive;
    const unsigned long flags =
        WMF_OPT_ALLOC | WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
      if (api) wmf_api_destroy(api);
      Refuse(why, QStringLiteral("WMF の変換を始められません"));
      return {};
    }
    Reader header{bytes};
    const int64_t base = header.u32(0) == 0x9AC6CDD7 ? 22 : 0;
    QByteArray copy = WithDefaultWmfObjects(bytes.left(qsizetype(base + int64_t(header.u32(base + 6)) * 2)), base);
    QByteArray svg;
    wmfD_Rect bbox;
    if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(copy.data()), long(copy.size())) == wmf_E_None) {
      if (wmf_scan(api, 0, &bbox) == wmf_E_None) {
        wmf_svg_t* dev = WMF_SVG_GetData(api);
        unsigned int w = 0, h = 0;
        wmf_display_size(api, &w, &h, 96, 96);
        dev->out = wmf_stream_create(api, nullptr);
        dev->Description = nullptr;
        // The drawing fills the frame of the placeable header (the player's units are points),
        // not just the box of what it draws; without that header, the box of what it draws.
        Reader r{bytes};
        const int16_t left = int16_t(r.u16(6)), top = int16_t(r.u16(8)), right = int16_t(r.u16(10)),
                      bottom = int16_t(r.u16(12));
        const uint16_t inch = r.u16(14);
        if (r.u32(0) == 0x9AC6CDD7 && inch > 0 && right != left && bottom != top) {
          bbox.TL.x = bbox.TL.y = 0;
          bbox.BR.x = float(std::abs(right - left) * 72.0 / inch);
          bbox.BR.y = float(std::abs(bottom - top) * 72.0 / inch);
        }
        dev->bbox = bbox;
        dev->width = w ? w : 1;
        dev->height = h ? h : 1;
        dev->flags |= WMF_SVG_INLINE_IMAGES;
        const wmf_error_t played = wmf_play(api, 0, &bbox);
        char* buffer = nullptr;
        unsigned long length = 0;
        if (dev->out) wmf_stream_destroy(api, dev->out, &buffer, &length);
        if (played == wmf_E_None && buffer) svg = QByteArray(buffer, qsizetype(length));
        if (buffer) wmf_free(api, buffer);
      }
      wmf_mem_close(api);
    }
    wmf_api_destroy(api);
    // The converter carries on past a bitmap it could not read; a refused request still makes
    // the picture unusable, as it would otherwise be drawn with holes.
    if (heap.refused) {
      Refuse(why, QStringLiteral("WMF の画像が大きすぎます（%1 MB まで）").arg(kWmfHeapCap / (1024 * 1024)));
      return {};
    }
    if (svg.isEmpty()) Refuse(why, QStringLiteral("WMF を変換できません"));
    return svg;
  }
  Refuse(why, QStringLiteral("EMF でも WMF でもありません"));
  return {};
}

struct MetafileDrawing::Svg {
  QSvgRenderer renderer;
};

MetafileDrawing::MetafileDrawing(const QByteArray& bytes) {
  const QByteArray svg = MetafileToSvg(bytes, &error_);
  if (svg.isEmpty()) return;
  auto s = std::make_unique<Svg>();
  if (!s->renderer.load(svg) || !s->renderer.isValid()) {
    error_ = QStringLiteral("変換した図形を読めません");
    return;
  }
  s->renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
  svg_ = std::move(s);
}

MetafileDrawing::~MetafileDrawing() = default;

bool MetafileDrawing::usable() const { return svg_ != nullptr; }

QImage MetafileDrawing::Render(const QRect& target, const QRect& visible) const {
  const QRect part = visible & target;
  if (!svg_ || part.isEmpty() || target.isEmpty()) return {};
  QImage image(part.size(), QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return {};
  image.fill(Qt::transparent);
  QPainter p(&image);
  svg_->renderer.render(&p, QRectF(target.translated(-part.topLeft())));
  p.end();
  return image;
}

}  // namespace kelvo
