// Little-endian binary reader and writer over a byte buffer. Every read is bounds-checked: the
// first failure is remembered, later reads return zero values, and the caller checks ok() once.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace kelvo {

class BinaryReader {
 public:
  explicit BinaryReader(const QByteArray& data);
  BinaryReader(const char* data, size_t size);
  // Over `size` bytes that stand at `origin` in a larger whole (a piece of a file read piece by
  // piece): positions stay relative to `data`, and messages give them from the whole's start.
  BinaryReader(const char* data, size_t size, uint64_t origin);

  bool ok() const { return error_.isEmpty(); }
  // Why the first failed read failed, with the offset it happened at; empty while ok().
  const QString& error() const { return error_; }
  // Marks the stream as failed with a message of the caller's (a bad count, an unknown tag).
  void fail(const QString& why);

  size_t pos() const { return pos_; }
  size_t size() const { return size_; }
  size_t remaining() const { return ok() ? size_ - pos_ : 0; }
  bool atEnd() const { return remaining() == 0; }
  void seek(size_t pos);
  void skip(size_t n);

  uint8_t u8();
  int8_t i8();
  uint16_t u16();
  int16_t i16();
  uint32_t u32();
  int32_t i32();
  uint64_t u64();
  int64_t i64();
  float f32();
  double f64();
  long double f80();  // 10-byte IEEE extended
  bool boolean();     // one byte, non-zero is true
  QByteArray bytes(size_t n);
  // The next n bytes in place (valid while the reader's data lives), the position moved past
  // them; nullptr and the stream failed when fewer remain. For fixed records read field by field.
  const char* take(size_t n);
  // A length byte followed by `capacity` bytes of storage (a fixed-size short string field);
  // returns the first min(length, capacity) bytes. capacity 0 means the bytes follow unpadded.
  QByteArray shortString(size_t capacity = 0);
  // A 32-bit count of UTF-16 units followed by the units.
  QString utf16String();

  // True when `count` items of `itemSize` bytes each could still follow; fails the stream if not.
  // Call before allocating for a count read from the input.
  bool canHold(uint64_t count, uint64_t itemSize) { return canHold(count, itemSize, size_ - pos_); }
  // The same where `left` bytes remain beyond the position, more than this reader holds (a reader
  // over one piece of a longer file).
  bool canHold(uint64_t count, uint64_t itemSize, uint64_t left);

 private:
  bool need(size_t n);
  // An unsigned little-endian integer of sizeof(T) bytes, or 0 when the data ends before it.
  template <typename T>
  T load();
  const char* data_;
  size_t size_;
  size_t pos_ = 0;
  uint64_t origin_ = 0;
  QString error_;
  QByteArray keep_;
};

class BinaryWriter {
 public:
  const QByteArray& data() const { return data_; }
  size_t pos() const { return static_cast<size_t>(data_.size()); }

  void u8(uint8_t v);
  void i8(int8_t v);
  void u16(uint16_t v);
  void i16(int16_t v);
  void u32(uint32_t v);
  void i32(int32_t v);
  void u64(uint64_t v);
  void i64(int64_t v);
  void f32(float v);
  void f64(double v);
  void f80(long double v);
  void boolean(bool v);
  void bytes(const QByteArray& b);
  void bytes(const char* p, size_t n);
  void zeros(size_t n);
  // Room for `n` more bytes without further growth, for a writer that knows its size ahead.
  void reserve(size_t n);
  // Appends n zero bytes and returns where they start, for a fixed record filled in place;
  // valid until the next write.
  char* grow(size_t n);
  // As grow, but the bytes are left as they are: the caller writes every one of them.
  char* growUnset(size_t n);
  // Length byte, then the bytes cut to min(255, capacity), padded with zeros to capacity
  // (capacity 0 writes the bytes unpadded).
  void shortString(const QByteArray& s, size_t capacity = 0);
  void utf16String(const QString& s);
  // Overwrites 4 bytes at an earlier position (a length patched after the body is written).
  void patchU32(size_t at, uint32_t v);

 private:
  QByteArray data_;
};

}  // namespace kelvo
