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

// A short Japanese description of the system error number `error` (errno), for the reasons above
// and other file messages; numbers without one of their own are named by number.
QString SystemErrorText(int error);

}  // namespace kelvo
