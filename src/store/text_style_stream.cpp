// Counted UTF-16 strings and text-style records with a 16- or 32-bit length field.
#include "store/text_style_stream.h"

#include "platform/binary_stream.h"
#include "platform/charset.h"

#include <QtEndian>

namespace kelvo {

qsizetype CountedStringMaxUnits(CountWidth width) {
  // The count is a byte length that must stay even and hold the terminator; the 32-bit form is
  // kept within a signed count.
  return width == CountWidth::Bits16 ? 65534 / 2 - 1 : 0x7FFFFFFE / 2 - 1;
}

qsizetype CountedStringBytes(const QString& s, CountWidth width) {
  // The enum's value is the length field's own size in bytes, so "AB" takes 2 + 6 = 8 bytes with
  // Bits16 and 10 with Bits32.
  return static_cast<qsizetype>(width) + (s.size() + 1) * 2;
}

char* PutCountedString(char* at, const QString& s, CountWidth width) {
  // The count covers the terminator but not the length field itself. The casts below cut a larger
  // value to the field's width, hence the caller's limit on the length.
  const uint64_t bytes = (static_cast<uint64_t>(s.size()) + 1) * 2;
  if (width == CountWidth::Bits16)
    qToLittleEndian<uint16_t>(static_cast<uint16_t>(bytes), at);
  else
    qToLittleEndian<int32_t>(static_cast<int32_t>(bytes), at);
  at += static_cast<size_t>(width);
  // The units and the terminator, written in one go.
  qToLittleEndian<char16_t>(s.utf16(), s.size(), at);
  at += 2 * s.size();
  at[0] = 0;
  at[1] = 0;
  return at + 2;
}

void WriteCountedString(BinaryWriter& w, const QString& s, CountWidth width) {
  // The writer grows by exactly what PutCountedString fills, so the two size calculations must
  // stay in step.
  PutCountedString(w.grow(static_cast<size_t>(CountedStringBytes(s, width))), s, width);
}

bool ReadCountedString(BinaryReader& r, QString& out, CountWidth width) {
  const int64_t L = width == CountWidth::Bits16 ? int64_t{r.u16()} : int64_t{r.i32()};
  if (!r.ok()) return false;
  // The lower bound is tested first, so a negative 32-bit count is refused before the unsigned
  // cast could turn it into a huge length.
  if (L < 2 || L % 2 != 0 || static_cast<uint64_t>(L) > r.remaining()) {
    r.fail(QStringLiteral("bad string length %1").arg(L));
    return false;
  }
  const qsizetype units = static_cast<qsizetype>(L / 2);
  const char* at = r.take(static_cast<size_t>(L));  // held, checked above
  if (!at) return false;
  if (at[L - 2] != 0 || at[L - 1] != 0) {
    r.fail(QStringLiteral("string without its terminating zero"));
    return false;
  }
  // The terminator is dropped: L = 6 gives 3 units and a string of 2, L = 2 an empty string.
  QString s(units - 1, Qt::Uninitialized);
  qFromLittleEndian<char16_t>(at, units - 1, s.data());
  out = s;
  return r.ok();
}

void WriteTextStyle(BinaryWriter& w, const Rmoziretu2& m, CountWidth width) {
  w.u32(m.col);
  w.u32(m.Pcol);
  w.u32(m.PBcol);
  w.u16(m.Haba);
  w.u16(m.takasa);
  w.i16(m.Pitch);
  w.u16(m.Futosa);
  w.u16(m.itaric);
  // The field order is the stored format and must match ReadTextStyle.
  WriteCountedString(w, FromCp932(m.fontname.bytes()), width);
  WriteCountedString(w, FromCp932(m.Pfontname.bytes()), width);
}

bool ReadTextStyle(BinaryReader& r, Rmoziretu2& m, CountWidth width) {
  m.col = r.u32();
  m.Pcol = r.u32();
  m.PBcol = r.u32();
  m.Haba = r.u16();
  m.takasa = r.u16();
  m.Pitch = r.i16();
  m.Futosa = r.u16();
  m.itaric = r.u16();
  QString name, pname;
  // Both names are read before either is assigned, so a failure leaves the old names in m, though
  // its numeric fields have already been overwritten.
  if (!ReadCountedString(r, name, width) || !ReadCountedString(r, pname, width)) return false;
  m.fontname.assign(ToCp932Cut(name, ShortString80::kCapacity));
  m.Pfontname.assign(ToCp932Cut(pname, ShortString80::kCapacity));
  return true;
}

}  // namespace kelvo
