// The native file's extension after the grid block: a mark, then tagged records (tag, byte length,
// payload), each read within its length, unknown tags passed over.
#include "files/native_extension.h"

#include "files/jww_attributes.h"
#include "files/native_fields.h"

#include <cmath>
#include <cstring>

namespace kelvo {
namespace {

constexpr uint32_t Tag(const char (&s)[5]) {
  return uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 | uint32_t(uint8_t(s[2])) << 16 |
         uint32_t(uint8_t(s[3])) << 24;
}
constexpr uint32_t kMark = Tag("KVEX");
constexpr uint32_t kNamesTag = Tag("NAME");
constexpr uint32_t kJwwAttributesTag = Tag("JWAT");
constexpr uint32_t kDxfOffsetTag = Tag("DXOF");  // two doubles: the offset a drawing read from DXF keeps
constexpr uint32_t kNameCount = 256 + 16;
constexpr size_t kAttributeBytes = 4 + 4 + 1 + 8;  // element ordinal, curve group, line type, point flag

bool StoredElement(ZuDrawType kind) { return kind == DrSen || kind == DrMozi || kind == Dren || kind == DrTen; }

// The JWW attributes an element carries beyond what its record holds.
bool HasJwwAttributes(const Rdata& d) {
  return CurveGroup(d) != 0 || (d.ztyp == DrTen ? d.tkakudo != 0 : JwwLineType(d) != 0);
}

void PutWide(BinaryWriter& w, const QString& s) {
  w.u32(static_cast<uint32_t>(2 * s.size()));
  char* p = w.grow(2 * static_cast<size_t>(s.size()));
  const char16_t* u = reinterpret_cast<const char16_t*>(s.utf16());
  for (qsizetype i = 0; i < s.size(); ++i) native_fields::StoreLE<uint16_t>(p + 2 * i, u[i]);
}

QString GetWide(BinaryReader& r) {
  const uint32_t n = r.u32();
  if (!r.ok()) return {};
  if (n % 2 != 0) {
    r.fail(QStringLiteral("名前のバイト数 %1 が奇数です").arg(n));
    return {};
  }
  const char* p = r.take(n);
  if (!p) return {};
  QString s(static_cast<qsizetype>(n / 2), Qt::Uninitialized);
  for (uint32_t i = 0; i < n / 2; ++i) s[i] = QChar(native_fields::LoadLE<uint16_t>(p + 2 * i));
  return s;
}

// A tagged record: the tag, its length patched in once the payload is written.
template <class Payload>
void Record(BinaryWriter& w, uint32_t tag, Payload payload) {
  w.u32(tag);
  const size_t at = w.pos();
  w.u32(0);
  payload();
  w.patchU32(at, static_cast<uint32_t>(w.pos() - at - 4));
}

void ReadNames(BinaryReader& r, NativeArchive& a) {
  const uint32_t count = r.u32();
  if (r.ok() && count != kNameCount) {
    r.fail(QStringLiteral("名前の数 %1 は %2 ではありません").arg(count).arg(kNameCount));
    return;
  }
  if (!r.canHold(count, 4)) return;
  QStringList names;
  names.reserve(kNameCount);
  for (uint32_t i = 0; i < count && r.ok(); ++i) names.append(GetWide(r));
  if (r.ok()) a.wholeNames = names;
}

void ReadJwwAttributes(BinaryReader& r, NativeArchive& a, const NativeElementPlaces& places) {
  const uint32_t count = r.u32();
  if (!r.canHold(count, kAttributeBytes)) return;
  for (uint32_t i = 0; i < count && r.ok(); ++i) {
    const uint32_t ordinal = r.u32(), group = r.u32();
    const uint8_t lineType = r.u8();
    const double flag = r.f64();
    if (!r.ok()) return;
    if (ordinal >= places.decoded) {
      r.fail(QStringLiteral("要素の番号 %1 は要素の数 %2 を超えています").arg(ordinal).arg(places.decoded));
      return;
    }
    const std::optional<size_t> at = places.Place(ordinal);
    if (!at || *at >= a.elements.size()) continue;  // a record the read left out
    Rdata& d = a.elements[*at];
    SetCurveGroup(d, group);
    if (d.ztyp == DrTen) {
      d.tkakudo = std::isfinite(flag) ? flag : 0;
    } else {
      SetJwwLineType(d, lineType);
    }
  }
}

}  // namespace

void WriteNativeExtension(BinaryWriter& w, const NativeArchive& a, std::span<const Rdata> elements) {
  uint32_t withAttributes = 0;
  for (const Rdata& d : elements)
    if (StoredElement(d.ztyp) && HasJwwAttributes(d)) ++withAttributes;
  const bool names = !a.wholeNames.isEmpty();
  // A drawing made here has no DXF offset.
  const bool offset = a.dxfOffsetX != 0 || a.dxfOffsetY != 0;
  if (!names && withAttributes == 0 && !offset) return;

  w.u32(kMark);
  if (offset) {
    Record(w, kDxfOffsetTag, [&] {
      w.f64(a.dxfOffsetX);
      w.f64(a.dxfOffsetY);
    });
  }
  if (names) {
    Record(w, kNamesTag, [&] {
      w.u32(kNameCount);
      for (uint32_t i = 0; i < kNameCount; ++i) PutWide(w, i < uint32_t(a.wholeNames.size()) ? a.wholeNames[i] : QString());
    });
  }
  if (withAttributes > 0) {
    Record(w, kJwwAttributesTag, [&] {
      w.u32(withAttributes);
      uint32_t ordinal = 0;  // counts the element records written, as the reader numbers them
      for (const Rdata& d : elements) {
        if (!StoredElement(d.ztyp)) continue;
        if (HasJwwAttributes(d)) {
          w.u32(ordinal);
          w.u32(CurveGroup(d));
          w.u8(d.ztyp == DrTen ? 0 : JwwLineType(d));
          w.f64(d.ztyp == DrTen ? d.tkakudo : 0);
        }
        ++ordinal;
      }
    });
  }
}

void ReadNativeExtension(BinaryReader& r, NativeArchive& a, const NativeElementPlaces& places) {
  if (r.remaining() < 4) return;
  const size_t start = r.pos();
  if (r.u32() != kMark) {
    r.seek(start);  // bytes of another kind: not an extension
    return;
  }
  while (r.ok() && !r.atEnd()) {
    const uint32_t tag = r.u32(), length = r.u32();
    if (!r.ok()) return;
    if (length > r.remaining()) {
      r.fail(QStringLiteral("追加の記録の長さ %1 がファイルに収まりません").arg(length));
      return;
    }
    const size_t end = r.pos() + length;
    if (tag == kNamesTag) {
      ReadNames(r, a);
    } else if (tag == kJwwAttributesTag) {
      ReadJwwAttributes(r, a, places);
    } else if (tag == kDxfOffsetTag && length >= 16) {
      const double x = r.f64(), y = r.f64();
      if (r.ok() && std::isfinite(x) && std::isfinite(y)) a.dxfOffsetX = x, a.dxfOffsetY = y;
    }
    if (!r.ok()) return;
    if (r.pos() > end) {
      r.fail(QStringLiteral("追加の記録が長さ %1 を超えています").arg(length));
      return;
    }
    r.seek(end);  // what a record holds beyond what is known of it is passed over
  }
}

}  // namespace kelvo
