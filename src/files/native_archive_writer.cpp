// Writing NativeArchive records as a native drawing file in the current layout "4.10", and the
// picture entries and version numbers that reader and writer share.
#include "files/native_archive.h"
#include "files/native_extension.h"
#include "files/native_fields.h"
#include "platform/binary_stream.h"
#include "platform/charset.h"
#include "platform/format.h"
#include "platform/tasks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace kelvo {
namespace {

// The Io of native_fields.h over a BinaryWriter; a text too long for its count is remembered.
struct BlockOut {
  BinaryWriter& w;
  QString& error;
  void u8(uint8_t v) { w.u8(v); }
  void u16(uint16_t v) { w.u16(v); }
  void i16(int16_t v) { w.i16(v); }
  void u32(uint32_t v) { w.u32(v); }
  void i32(int32_t v) { w.i32(v); }
  void f32(float v) { w.f32(v); }
  void f64(double v) { w.f64(v); }
  void layerNo(uint8_t v) { w.u8(v > 15 ? 0 : v); }
  void wide(const QString& s) {
    if (s.size() > kNativeMaxWideChars) {
      if (error.isEmpty())
        error = QStringLiteral("文字数が多すぎるため保存できません（%1文字、最大%2文字）").arg(s.size()).arg(kNativeMaxWideChars);
      w.u16(2);
      w.u16(0);
      return;
    }
    w.u16(static_cast<uint16_t>(2 * (s.size() + 1)));
    units(s);
  }
  void longWide(const QString& s) {
    w.u32(static_cast<uint32_t>(2 * (s.size() + 1)));
    units(s);
  }
  template <size_t N>
  void raw(const std::array<uint8_t, N>& bytes) {
    w.bytes(reinterpret_cast<const char*>(bytes.data()), N);
  }
  void repeated32(uint32_t v, int n) {
    for (int i = 0; i < n; ++i) w.u32(v);
  }
  void ordinals32(int n) {
    for (int i = 1; i <= n; ++i) w.u32(static_cast<uint32_t>(i));
  }
  void ansi(const char* s) {
    const QByteArray b(s);
    w.u16(static_cast<uint16_t>(b.size() + 1));
    w.bytes(b);
    w.u8(0);
  }

 private:
  void units(const QString& s) {
    char* p = w.grow(2 * (static_cast<size_t>(s.size()) + 1));
    const char16_t* u = reinterpret_cast<const char16_t*>(s.utf16());
    for (qsizetype i = 0; i < s.size(); ++i) native_fields::StoreLE<uint16_t>(p + 2 * i, u[i]);
  }
};

}  // namespace

NativeEncodeResult EncodeNativeArchive(const NativeArchive& a) { return EncodeNativeArchive(a, a.elements); }

NativeEncodeResult EncodeNativeArchive(const NativeArchive& a, std::span<const Rdata> elements) {
  NativeEncodeResult result;
  if (a.pictures.size() > kNativeMaxPictures) {
    result.error = QStringLiteral("画像は%1個までしか保存できません（%2個）").arg(kNativeMaxPictures).arg(a.pictures.size());
    return result;
  }
  for (const QString& s : a.strings) {
    // The long count holds 2 * (characters + 1) bytes.
    if (static_cast<uint64_t>(s.size()) + 1 > std::numeric_limits<uint32_t>::max() / 2) {
      result.error = QStringLiteral("文字列が長すぎるため保存できません");
      return result;
    }
  }
  // The elements in slices, each slice's records written at its own place, found from the bytes
  // of the slices before it: a million records encode on the pool in a fraction of one thread's
  // time, and the fresh pages they land on are first touched there too.
  const int slices = elements.size() < 65536 ? 1 : std::max(1, std::min(TaskPoolSize(), 8));
  const auto sliceFirst = [&](int s) { return elements.size() * static_cast<size_t>(s) / static_cast<size_t>(slices); };
  std::vector<size_t> sliceBytes(static_cast<size_t>(slices) + 1, 0);
  std::vector<uint32_t> sliceCount(static_cast<size_t>(slices), 0);
  RunSlices(slices, [&](int s) {
    size_t bytes = 0;
    uint32_t n = 0;
    for (size_t i = sliceFirst(s); i < sliceFirst(s + 1); ++i) {
      if (const int k = NativeRecordBytes(elements[i].ztyp)) {
        ++n;
        bytes += 1 + static_cast<size_t>(k);
      }
    }
    sliceBytes[static_cast<size_t>(s) + 1] = bytes;
    sliceCount[static_cast<size_t>(s)] = n;
  });
  uint32_t count = 0;
  for (int s = 0; s < slices; ++s) {
    sliceBytes[static_cast<size_t>(s) + 1] += sliceBytes[static_cast<size_t>(s)];
    count += sliceCount[static_cast<size_t>(s)];
  }
  const size_t elementBytes = sliceBytes.back();
  size_t stringBytes = 0;
  for (const QString& s : a.strings) stringBytes += 4 + 2 * (static_cast<size_t>(s.size()) + 1);

  BinaryWriter w;
  w.reserve(40000 + elementBytes + stringBytes);
  QString error;
  BlockOut io{w, error};
  io.ansi(kNativeSignature);
  io.ansi(kNativeVersionText);
  io.wide(a.comment);
  native_fields::CurrentLayerBlock(io, a);
  native_fields::CurrentSettingsBlock(io, a);

  w.u32(count);
  // The whole element block is sized once and filled in place, slice by slice.
  char* const at = w.growUnset(elementBytes);
  RunSlices(slices, [&](int s) {
    char* p = at + sliceBytes[static_cast<size_t>(s)];
    for (size_t i = sliceFirst(s); i < sliceFirst(s + 1); ++i) {
      const Rdata& d = elements[i];
      const int n = NativeRecordBytes(d.ztyp);
      if (n == 0) continue;  // only lines, texts, arcs and points are stored
      // Each record's bytes are cleared first, while in the cache, so that a byte no field
      // writes reads as zero.
      std::memset(p, 0, 1 + static_cast<size_t>(n));
      *p++ = static_cast<char>(d.ztyp);
      native_fields::RecordOut out{p};
      switch (d.ztyp) {
        case DrSen: native_fields::LineRecord(out, d); break;
        case DrMozi: {
          Rdata t = d;
          if (t.no == 0 || t.no > 60) t.no = 60;
          t.m_h = t.m_w = t.m_pt = 0;
          native_fields::TextRecord(out, t);
          break;
        }
        case Dren: native_fields::ArcRecord(out, d); break;
        default: native_fields::PointRecord(out, d); break;
      }
      p += n;
    }
  });

  w.u32(static_cast<uint32_t>(a.strings.size()));
  for (const QString& s : a.strings) io.longWide(s);
  w.u32(static_cast<uint32_t>(a.pictures.size()));
  for (const QString& s : a.pictures) io.longWide(s);
  native_fields::GridRecord(io, a.grid);
  for (int i = 0; i < kNativeGridReserved; ++i) w.u16(0x0020);
  WriteNativeExtension(w, a, elements);

  if (!error.isEmpty()) {
    result.error = error;
    return result;
  }
  result.bytes = w.data();
  return result;
}

QString FormatNativePictureEntry(const NativePictureEntry& e) {
  return Format(QStringLiteral("^@BM%s,%2.2f,%2.2f,%2.2f,%2.2f,%d,%d"),
                {e.file, e.width, e.height, e.x, e.y, int64_t{e.glp}, int64_t{e.lay}});
}

std::optional<NativePictureEntry> ParseNativePictureEntry(const QString& entry) {
  static const QString kPrefix = QStringLiteral("^@BM");
  if (!entry.startsWith(kPrefix)) return std::nullopt;
  QStringList parts = entry.mid(kPrefix.size()).split(QLatin1Char(','));
  if (parts.size() < 7) return std::nullopt;
  // The six numbers from the right; whatever is left, commas included, is the file name.
  const QStringList numbers = parts.mid(parts.size() - 6);
  parts.resize(parts.size() - 6);
  NativePictureEntry e;
  e.file = parts.join(QLatin1Char(','));
  int64_t g = 0, l = 0;
  if (!TryStrToFloat(numbers[0], e.width) || !TryStrToFloat(numbers[1], e.height) ||
      !TryStrToFloat(numbers[2], e.x) || !TryStrToFloat(numbers[3], e.y) || !TryStrToInt(numbers[4], g) ||
      !TryStrToInt(numbers[5], l)) {
    return std::nullopt;
  }
  for (const double v : {e.width, e.height, e.x, e.y})
    if (!std::isfinite(v)) return std::nullopt;
  if (g < std::numeric_limits<int32_t>::min() || g > std::numeric_limits<int32_t>::max() ||
      l < std::numeric_limits<int32_t>::min() || l > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  e.glp = static_cast<int32_t>(g);
  e.lay = static_cast<int32_t>(l);
  return e;
}

}  // namespace kelvo
