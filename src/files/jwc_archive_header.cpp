// Reading and building the text of JWC header blocks 2, 3 and 4 from the one field table, and the
// pool addresses.
#include "files/jwc_header_fields.h"

#include "platform/format.h"

#include <cmath>

namespace kelvo {

// An empty result means an empty field or a used-up text alike: "12,,5" gives 12, nothing, 5 and
// then nothing on each further call.
QByteArray CutTokenAnsi(QByteArray& text, const QByteArray& delimiters) {
  QByteArray token;
  if (text.isEmpty()) return token;
  if (delimiters.isEmpty()) {
    token.swap(text);
    return token;
  }
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Each byte of `delimiters` counts by itself; they are not matched as one sequence.
    if (delimiters.contains(text.at(i))) {
      token = text.left(i);
      text.remove(0, i + 1);
      return token;
    }
  }
  token.swap(text);
  return token;
}

// 298 is hexadecimal 12A, padded to 0000012A and split after four digits. A uint32_t needs at most
// eight digits, so the result has nine bytes for every p.
QByteArray JwcPoolAddress(uint32_t p) {
  const QByteArray hex = QByteArray::number(p, 16).toUpper().rightJustified(8, '0');
  return hex.left(4) + ':' + hex.mid(4);
}

std::optional<int64_t> ReadJwcPoolAddress(const QByteArray& field) {
  QByteArray s = field.left(10);
  const qsizetype colon = s.indexOf(':');
  if (colon >= 0) {
    s.remove(colon, 1);
    // HederMakeBlock writes the second address with a space in front, which puts its colon at
    // index 5 instead of 4. Dropping that byte turns " 0000:012A" into 0000012A, or 298.
    if (colon == 5) s.remove(0, 1);
  }
  s = s.trimmed();
  // Nine hexadecimal digits take 36 bits at most, so the sum below cannot overflow.
  if (s.isEmpty() || s.size() > 9) return std::nullopt;
  int64_t v = 0;
  for (const char c : s) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else return std::nullopt;
    v = v * 16 + d;
  }
  return v;
}

namespace jwc_fields {

namespace {

constexpr int FieldCount(int block) {
  int n = 0;
  for (const Field& f : kFields) n += f.block == block;
  return n;
}
constexpr int BlockStart(int block) {
  int i = 0;
  while (kFields[i].block != block) ++i;
  return i;
}
// The table lists every field of a block once, in order.
constexpr bool TableInOrder() {
  int expected = 0, block = 2;
  for (const Field& f : kFields) {
    if (f.block != block) block = f.block, expected = 0;
    if (f.index != expected++) return false;
  }
  return true;
}
// An index picks both the array element in Slot and the place in the block's text, so a wrong
// number of entries stops the build here.
static_assert(FieldCount(2) == jwc_b2::count && FieldCount(3) == jwc_b3::count && FieldCount(4) == jwc_b4::count);
static_assert(TableInOrder());

double* Slot(JwcHeader& h, int block, int index) {
  switch (block) {
    case 2: return &h.b2[index];
    case 3: return &h.b3[index];
    default: return &h.b4[index];
  }
}

QByteArray* AddressSlot(JwcHeader& h, int index) {
  return index == jwc_b4::mozifirst_addres ? &h.mozifirst_addres : &h.mozilast_addres;
}

// The value narrowed to the field's type; false when it does not fit (32-bit counts) or is no finite float32.
bool Narrow(Type type, double v, double& out) {
  switch (type) {
    case Type::I32:
      // Written as a negated range test so that NaN, which fails every comparison, is refused too.
      if (!(v >= INT32_MIN && v <= INT32_MAX)) return false;
      out = v;
      return true;
    // Bytes and words wrap instead of failing: 300 becomes 44 and -1 becomes 255.
    case Type::U8: out = static_cast<double>(static_cast<uint8_t>(static_cast<int64_t>(v) & 0xFF)); return true;
    case Type::U16: out = static_cast<double>(static_cast<uint16_t>(static_cast<int64_t>(v) & 0xFFFF)); return true;
    case Type::F32: {
      const float f = static_cast<float>(v);
      if (!std::isfinite(f)) return false;
      out = f;
      return true;
    }
    case Type::Text: return false;
  }
  return false;
}

QByteArray FieldText(const Field& f, const JwcHeader& h) {
  if (f.form == Form::Address) {
    return f.index == jwc_b4::mozifirst_addres ? h.mozifirst_addres : h.mozilast_addres;
  }
  // A NaN in `written` marks a field that takes its value from the header; any other number there
  // is written whatever the header holds. The const_cast only lets Slot be reused, and nothing is
  // changed through it.
  const double v = std::isnan(f.written) ? *Slot(const_cast<JwcHeader&>(h), f.block, f.index) : f.written;
  switch (f.form) {
    case Form::Real0: return FormatF(v, 0, 1).toLatin1();
    case Form::Real1: return FormatF(v, 1, 3).toLatin1();
    case Form::Real3: return FormatF(v, 3, 3).toLatin1();
    default: return FormatD(static_cast<int64_t>(v)).toLatin1();
  }
}

}  // namespace

std::span<const Field> BlockFields(int block) {
  return std::span<const Field>(kFields + BlockStart(block), static_cast<size_t>(FieldCount(block)));
}

// Cuts one token per table entry, so position alone ties a value to its field. On false, `h` keeps
// the fields stored before the bad one. Text after the last field is not looked at.
bool HederYomuBlock(int block, const QByteArray& text, JwcHeader& h, QString& error) {
  QByteArray rest = text;
  for (const Field& f : BlockFields(block)) {
    QByteArray token = CutTokenAnsi(rest, ",");
    if (token.isEmpty()) token = "0";  // missing trailing fields count as "0"
    if (f.form == Form::Ignored) continue;
    if (f.form == Form::Address) {
      *AddressSlot(h, f.index) = token.left(10);
      continue;
    }
    // A FirstDigit field uses one character only, so "12" reads as 1.
    const QString s = QString::fromLatin1(f.form == Form::FirstDigit ? token.left(1) : token);
    double v = 0;
    bool read;
    if (f.form == Form::Int || f.form == Form::FirstDigit) {
      int64_t i = 0;
      read = TryStrToInt(s, i);
      v = static_cast<double>(i);
    } else {
      read = TryStrToFloat(s, v);
    }
    // The fallback replaces text that is no number. A missing field has already become "0", which
    // reads, and so gets 0 and not the fallback.
    if (!read && !std::isnan(f.fallback)) v = f.fallback, read = true;
    double narrowed = 0;
    if (!read || !Narrow(f.type, v, narrowed)) {
      // The token goes in together with the last argument, in one pass, so a "%4" inside it is not
      // taken for a placeholder.
      error = QStringLiteral("ヘッダーブロック %2 の項目 %1（「%3」）は%4")
                  .arg(f.index)
                  .arg(block)
                  .arg(QString::fromLatin1(token.left(40)),
                       read ? QStringLiteral("項目に収まる値ではありません") : QStringLiteral("数値ではありません"));
      return false;
    }
    *Slot(h, block, f.index) = narrowed;
  }
  return true;
}

QByteArray HederMakeBlock(int block, const JwcHeader& h, QString& error) {
  const std::span<const Field> fields = BlockFields(block);
  QByteArray text;
  for (size_t i = 0; i < fields.size(); ++i) {
    QByteArray field = FieldText(fields[i], h);
    if (fields[i].form == Form::Address && fields[i].index == jwc_b4::mozilast_addres) field.prepend(' ');
    if (i + 1 < fields.size()) field += ',';
    // The limit of 199 leaves room for the NUL that ends the block. With 195 bytes present, a
    // field of five bytes including its comma no longer fits.
    if (text.size() + field.size() > kJwcBlockTextBytes) {
      if (block == 2) {
        error = QStringLiteral("ヘッダーブロック 2 の値が %1 バイトに収まりません").arg(kJwcBlockTextBytes);
        return QByteArray();
      }
      break;  // whole trailing fields are left out; they read back as 0
    }
    text += field;
  }
  return text;
}

}  // namespace jwc_fields

}  // namespace kelvo
