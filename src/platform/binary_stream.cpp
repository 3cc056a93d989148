// Little-endian binary reader and writer: bounds-checked reads with a sticky first error,
// 80-bit extended values in their canonical 10-byte form, short strings and counted UTF-16 strings.
#include "platform/binary_stream.h"
#include "platform/memory_hints.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace kelvo {
namespace {

// Converts between a little-endian byte layout and C++ values, assembling integers by shifts so
// that host byte order and alignment do not matter. The reader's fixed-size reads pass through
// need(), which checks the bytes left before the position moves; a failure fills error_, and from
// then on reads give zero or empty values. Since zero is also a valid value, callers must test
// ok() before trusting a result. Floating-point values travel as the bits of same-sized integers,
// except the 10-byte extended form, which has its own codec. The writer appends to one growing
// buffer in the layouts the reader expects.
uint64_t LoadLE(const char* p, int n) {
  uint64_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(p[i]);
  return v;
}

// Decodes sign, 15-bit biased exponent and 64-bit significand (explicit integer bit) by value,
// so that encodings the x87 treats as invalid (unnormals, pseudo-denormals, pseudo-infinities)
// come out as ordinary numbers or NaN instead of trapping or spreading odd bit patterns.
long double DecodeExtended(const char* p) {
  const uint64_t mantissa = LoadLE(p, 8);
  const uint16_t se = static_cast<uint16_t>(LoadLE(p + 8, 2));
  const bool negative = (se & 0x8000) != 0;
  const int exponent = se & 0x7FFF;
  long double v;
  if (exponent == 0x7FFF) {
    // The shift drops the explicit integer bit, so a zero fraction means infinity whether or not
    // that bit is set.
    v = (mantissa << 1) == 0 ? std::numeric_limits<long double>::infinity()
                             : std::numeric_limits<long double>::quiet_NaN();
  } else {
    // value = significand x 2^(e - 16383 - 63); exponent 0 stands for e = 1 (denormals).
    const int e = exponent == 0 ? 1 : exponent;
    // For example, 1.0 is stored as significand 2^63 with exponent 16383, and 2^63 x 2^-63 gives
    // 1.
    v = std::ldexp(static_cast<long double>(mantissa), e - 16383 - 63);
  }
  return negative ? -v : v;
}

// Zero matches none of the branches and keeps significand and exponent 0; the sign is taken with
// signbit, so -0.0 keeps its sign too.
void EncodeExtended(long double v, char* out) {
  uint64_t mantissa = 0;
  int exponent = 0;
  const bool negative = std::signbit(v);
  if (std::isnan(v)) {
    mantissa = 0xC000000000000000ull;  // the default quiet NaN
    exponent = 0x7FFF;
  } else if (std::isinf(v)) {
    mantissa = 0x8000000000000000ull;
    exponent = 0x7FFF;
  } else if (v != 0) {
    int e = 0;
    const long double m = std::frexp(std::fabs(v), &e);  // m in [0.5, 1)
    // frexp puts the significand in [0.5, 1) while the format counts from [1, 2), hence e - 1. For
    // 1.0, m is 0.5 and e is 1, so biased is 16383.
    int biased = e - 1 + 16383;
    // Too large for the 15-bit exponent: written as infinity.
    if (biased >= 0x7FFF) {
      mantissa = 0x8000000000000000ull;
      biased = 0x7FFF;
    } else if (biased <= 0) {
      // Denormal: the significand is shifted right; the exponent field is 0.
      const int shift = 1 - biased;
      mantissa = shift >= 64 ? 0 : static_cast<uint64_t>(std::ldexp(m, 64 - shift));
      biased = 0;
    } else {
      // m is at least 0.5 and below 1, so the product sets the top (integer) bit and still fits 64
      // bits.
      mantissa = static_cast<uint64_t>(std::ldexp(m, 64));
    }
    exponent = biased;
  }
  for (int i = 0; i < 8; ++i) out[i] = static_cast<char>(mantissa >> (8 * i));
  const uint16_t se = static_cast<uint16_t>(exponent | (negative ? 0x8000 : 0));
  out[8] = static_cast<char>(se & 0xFF);
  out[9] = static_cast<char>(se >> 8);
}

}  // namespace

BinaryReader::BinaryReader(const QByteArray& data)
    : data_(nullptr), size_(static_cast<size_t>(data.size())), keep_(data) {
  // Set here rather than in the initializer list because keep_ is declared after data_ and is not
  // yet constructed there. Holding keep_ keeps the bytes alive as long as the reader.
  data_ = keep_.constData();
}

// The bytes are not copied, so the caller must keep them alive; a null pointer counts as empty
// whatever the size.
BinaryReader::BinaryReader(const char* data, size_t size) : data_(data), size_(data ? size : 0) {}

BinaryReader::BinaryReader(const char* data, size_t size, uint64_t origin) : BinaryReader(data, size) {
  origin_ = origin;
}

void BinaryReader::fail(const QString& why) {
  if (!error_.isEmpty()) return;  // the first failure is the one worth reporting
  error_ = QStringLiteral("%1（位置 %2）")
               .arg(why.isEmpty() ? QStringLiteral("データが正しくありません") : why)
               .arg(static_cast<qulonglong>(origin_ + pos_));
}

bool BinaryReader::need(size_t n) {
  if (!ok()) return false;
  // pos_ never exceeds size_, so the subtraction cannot wrap, whereas pos_ + n could for a huge n.
  if (n > size_ - pos_) {
    fail(QStringLiteral("データが途中で終わっています（%1 バイト必要、残り %2 バイト）")
             .arg(static_cast<qulonglong>(n))
             .arg(static_cast<qulonglong>(size_ - pos_)));
    return false;
  }
  return true;
}

void BinaryReader::seek(size_t pos) {
  if (!ok()) return;
  // The end itself is a valid position; a refused seek leaves pos_ where it was.
  if (pos > size_) {
    fail(QStringLiteral("位置 %1 はデータの終わり（%2 バイト）を越えています")
             .arg(static_cast<qulonglong>(pos))
             .arg(static_cast<qulonglong>(size_)));
    return;
  }
  pos_ = pos;
}

void BinaryReader::skip(size_t n) {
  if (need(n)) pos_ += n;
}

bool BinaryReader::canHold(uint64_t count, uint64_t itemSize, uint64_t left) {
  if (!ok()) return false;
  // Dividing avoids overflow in count * itemSize. With 10 bytes left and 4-byte items, 10 / 4 is
  // 2, so a count of 3 fails.
  if (itemSize != 0 && count > left / itemSize) {
    fail(QStringLiteral("%2 バイトの項目 %1 個は残りの %3 バイトに収まりません")
             .arg(static_cast<qulonglong>(count))
             .arg(static_cast<qulonglong>(itemSize))
             .arg(static_cast<qulonglong>(left)));
    return false;
  }
  return true;
}

uint8_t BinaryReader::u8() {
  if (!need(1)) return 0;
  return static_cast<uint8_t>(data_[pos_++]);
}

int8_t BinaryReader::i8() { return static_cast<int8_t>(u8()); }

template <typename T>
T BinaryReader::load() {
  if (!need(sizeof(T))) return 0;
  const T v = static_cast<T>(LoadLE(data_ + pos_, sizeof(T)));
  pos_ += sizeof(T);
  return v;
}

uint16_t BinaryReader::u16() { return load<uint16_t>(); }

int16_t BinaryReader::i16() { return static_cast<int16_t>(u16()); }

uint32_t BinaryReader::u32() { return load<uint32_t>(); }

int32_t BinaryReader::i32() { return static_cast<int32_t>(u32()); }

uint64_t BinaryReader::u64() { return load<uint64_t>(); }

int64_t BinaryReader::i64() { return static_cast<int64_t>(u64()); }

float BinaryReader::f32() { return std::bit_cast<float>(u32()); }

double BinaryReader::f64() { return std::bit_cast<double>(u64()); }

long double BinaryReader::f80() {
  // The stored size is 10 bytes whatever sizeof(long double) is, so load() cannot serve here.
  if (!need(10)) return 0;
  long double v = DecodeExtended(data_ + pos_);
  pos_ += 10;
  return v;
}

bool BinaryReader::boolean() { return u8() != 0; }

QByteArray BinaryReader::bytes(size_t n) {
  // QByteArray sizes are signed; a larger n would turn negative in the cast below.
  if (n > static_cast<size_t>(std::numeric_limits<qsizetype>::max())) {
    fail(QStringLiteral("%1 バイトのブロックは大きすぎます").arg(static_cast<qulonglong>(n)));
    return {};
  }
  if (!need(n)) return {};
  QByteArray out(data_ + pos_, static_cast<qsizetype>(n));
  pos_ += n;
  return out;
}

const char* BinaryReader::take(size_t n) {
  if (!need(n)) return nullptr;
  const char* p = data_ + pos_;
  pos_ += n;
  return p;
}

QByteArray BinaryReader::shortString(size_t capacity) {
  const size_t length = u8();
  // Tells a missing length byte from a stored length of 0.
  if (!ok()) return {};
  if (capacity == 0) return bytes(length);
  if (!need(capacity)) return {};
  // A length byte beyond the field's storage is cut to the storage rather than read past it.
  QByteArray out(data_ + pos_, static_cast<qsizetype>(std::min(length, capacity)));
  // Moves past the whole storage, not just the text: with capacity 8 and length 3, nine bytes are
  // consumed in all and three returned.
  pos_ += capacity;
  return out;
}

QString BinaryReader::utf16String() {
  const uint32_t count = u32();
  // Checked before allocating, so a corrupt count cannot ask for more memory than the data could
  // fill.
  if (!canHold(count, 2)) return {};
  if (count > static_cast<uint32_t>(std::numeric_limits<int>::max() / 2)) {
    fail(QStringLiteral("%1 文字の文字列は長すぎます").arg(count));
    return {};
  }
  // Left uninitialized because the loop writes every unit; the limit above also keeps 2 * i within
  // 32 bits.
  QString out(static_cast<qsizetype>(count), Qt::Uninitialized);
  char16_t* units = reinterpret_cast<char16_t*>(out.data());
  for (uint32_t i = 0; i < count; ++i) units[i] = static_cast<char16_t>(LoadLE(data_ + pos_ + 2 * i, 2));
  pos_ += 2 * static_cast<size_t>(count);
  return out;
}

// ---------------------------------------------------------------------------------------------

namespace {

// n must not exceed 8, the size of the local buffer.
void StoreLE(QByteArray& out, uint64_t v, int n) {
  char b[8] = {};
  for (int i = 0; i < n; ++i) b[i] = static_cast<char>(v >> (8 * i));
  out.append(b, n);
}

}  // namespace

void BinaryWriter::u8(uint8_t v) { data_.append(static_cast<char>(v)); }
void BinaryWriter::i8(int8_t v) { u8(static_cast<uint8_t>(v)); }
void BinaryWriter::u16(uint16_t v) { StoreLE(data_, v, 2); }
void BinaryWriter::i16(int16_t v) { u16(static_cast<uint16_t>(v)); }
void BinaryWriter::u32(uint32_t v) { StoreLE(data_, v, 4); }
void BinaryWriter::i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
void BinaryWriter::u64(uint64_t v) { StoreLE(data_, v, 8); }
void BinaryWriter::i64(int64_t v) { u64(static_cast<uint64_t>(v)); }
void BinaryWriter::f32(float v) { u32(std::bit_cast<uint32_t>(v)); }
void BinaryWriter::f64(double v) { u64(std::bit_cast<uint64_t>(v)); }

void BinaryWriter::f80(long double v) {
  char b[10];
  EncodeExtended(v, b);
  data_.append(b, 10);
}

void BinaryWriter::boolean(bool v) { u8(v ? 1 : 0); }
void BinaryWriter::bytes(const QByteArray& b) { data_.append(b); }

void BinaryWriter::bytes(const char* p, size_t n) {
  if (p && n) data_.append(p, static_cast<qsizetype>(n));
}

void BinaryWriter::zeros(size_t n) { data_.append(static_cast<qsizetype>(n), '\0'); }

void BinaryWriter::reserve(size_t n) {
  // QByteArray::reserve takes a total capacity, so the present size is added.
  data_.reserve(data_.size() + static_cast<qsizetype>(n));
  AdviseLargeBuffer(data_.constData(), static_cast<size_t>(data_.capacity()));
}

char* BinaryWriter::grow(size_t n) {
  const qsizetype at = data_.size();
  data_.resize(at + static_cast<qsizetype>(n), '\0');
  // The pointer is taken after the resize, which may move the buffer; pointers from earlier calls
  // are then stale.
  return data_.data() + at;
}

char* BinaryWriter::growUnset(size_t n) {
  const qsizetype at = data_.size();
  data_.resize(at + static_cast<qsizetype>(n));
  return data_.data() + at;
}

void BinaryWriter::shortString(const QByteArray& s, size_t capacity) {
  // The length must fit its single byte, so longer text is cut even when capacity is 0 or above
  // 255.
  size_t length = std::min<size_t>(static_cast<size_t>(s.size()), 255);
  if (capacity > 0) length = std::min(length, capacity);
  u8(static_cast<uint8_t>(length));
  data_.append(s.constData(), static_cast<qsizetype>(length));
  // "abc" with capacity 8 becomes the byte 3, three characters and five zeros, which the reader's
  // shortString takes back with the same capacity.
  if (capacity > length) zeros(capacity - length);
}

void BinaryWriter::utf16String(const QString& s) {
  // The count is in UTF-16 units, so a surrogate pair counts as two.
  u32(static_cast<uint32_t>(s.size()));
  const char16_t* units = reinterpret_cast<const char16_t*>(s.utf16());
  for (qsizetype i = 0; i < s.size(); ++i) u16(units[i]);
}

void BinaryWriter::patchU32(size_t at, uint32_t v) {
  // A position past the written data is a caller's mistake; it writes nothing rather than
  // growing the buffer with a hole.
  if (at > pos() || pos() - at < 4) return;
  // Reached only when all four bytes already exist; with 12 bytes written, position 8 is the last
  // that can be patched.
  for (int i = 0; i < 4; ++i) data_[static_cast<qsizetype>(at) + i] = static_cast<char>(v >> (8 * i));
}

}  // namespace kelvo
