// Reading a whole file that a user or another program named: regular files only, within a size
// limit, never blocking on a FIFO or device.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace kelvo {

// Reads the regular file `path` whole into `out`. Fails with a reason (without the path) when the
// file cannot be opened, is not a regular file, is empty or larger than `maxBytes`, or yields no
// bytes. A file that shrinks while being read is returned as far as it goes.
bool ReadRegularFile(const QString& path, int64_t maxBytes, QByteArray& out, QString& reason);
// Reads at most the first `maxBytes` of the regular file `path` (the whole file when it is
// shorter), under the same rules otherwise: for the few header bytes a file list shows.
bool ReadRegularFileHead(const QString& path, int64_t maxBytes, QByteArray& out, QString& reason);

// A regular file opened for reading in pieces, under the rules of ReadRegularFile: open() refuses
// with a reason what ReadRegularFile refuses before reading (not a regular file, empty, larger than
// `maxBytes`; with `wholeOnly` false a larger file is opened too, for its first `maxBytes`). Closed
// when destroyed.
class RegularFileReader {
 public:
  RegularFileReader() = default;
  ~RegularFileReader();
  RegularFileReader(const RegularFileReader&) = delete;
  RegularFileReader& operator=(const RegularFileReader&) = delete;

  bool open(const QString& path, int64_t maxBytes, QString& reason, bool wholeOnly = true);
  // The bytes to read: the size the file had when it was opened, at most `maxBytes`.
  int64_t size() const { return size_; }
  // Up to n bytes from `offset` into `to`: how many were read, fewer only where the file ends (or
  // on an error).
  size_t read(int64_t offset, char* to, size_t n);

 private:
  int fd_ = -1;
  int64_t size_ = 0;
};

// A short Japanese description of the system error number `error` (errno), for the reasons above
// and other file messages; numbers without one of their own are named by number.
QString SystemErrorText(int error);

}  // namespace kelvo
