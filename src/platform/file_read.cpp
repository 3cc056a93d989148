// Reading a whole named file: regular files only, within a size limit, opened without blocking.
#include "platform/file_read.h"
#include "platform/memory_hints.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvo {

QString SystemErrorText(int error) {
  switch (error) {
    case ENOENT: return QStringLiteral("ファイルがありません");
    case EACCES:
    case EPERM: return QStringLiteral("アクセスが許可されていません");
    case EISDIR: return QStringLiteral("フォルダーです");
    case ENOTDIR: return QStringLiteral("途中のフォルダーがありません");
    case ENAMETOOLONG: return QStringLiteral("名前が長すぎます");
    case ELOOP: return QStringLiteral("シンボリックリンクが循環しています");
    case EMFILE:
    case ENFILE: return QStringLiteral("開いているファイルが多すぎます");
    case ENOMEM: return QStringLiteral("メモリが足りません");
    case ENOSPC: return QStringLiteral("ディスクに空きがありません");
    case EDQUOT: return QStringLiteral("ディスクの使用量の上限を超えています");
    case EROFS: return QStringLiteral("読み取り専用の場所です");
    case EIO: return QStringLiteral("入出力エラー");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("使用中です");
    default: return QStringLiteral("システムエラー %1").arg(error);
  }
}

RegularFileReader::~RegularFileReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool RegularFileReader::open(const QString& path, int64_t maxBytes, QString& reason, bool wholeOnly) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
  const QByteArray native = QFile::encodeName(path);
  if (native.isEmpty()) {
    reason = QStringLiteral("ファイル名がありません");
    return false;
  }
  // Opened without blocking, so that a FIFO or device named by the caller is refused instead of
  // waited on.
  const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    reason = QStringLiteral("開けません（%1）").arg(SystemErrorText(errno));
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) {
    reason = QStringLiteral("調べられません（%1）").arg(SystemErrorText(errno));
  } else if (!S_ISREG(st.st_mode)) {
    reason = QStringLiteral("通常のファイルではありません");
    ok = false;
  } else if (st.st_size <= 0 || (wholeOnly && st.st_size > maxBytes) || maxBytes <= 0) {
    reason = QStringLiteral("扱えない大きさのファイルです（%1 バイト）").arg(static_cast<qint64>(st.st_size));
    ok = false;
  }
  if (!ok) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  size_ = std::min<int64_t>(st.st_size, maxBytes);
  return true;
}

size_t RegularFileReader::read(int64_t offset, char* to, size_t n) {
  size_t got = 0;
  while (fd_ >= 0 && got < n) {
    const ssize_t k = ::pread(fd_, to + got, n - got, static_cast<off_t>(offset) + static_cast<off_t>(got));
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) break;
    got += static_cast<size_t>(k);
  }
  return got;
}

namespace {

// Reads the regular file `path`: the whole file when `wholeOnly` (refused above maxBytes), else
// its first maxBytes.
bool ReadRegular(const QString& path, int64_t maxBytes, bool wholeOnly, QByteArray& out, QString& reason) {
  RegularFileReader file;
  if (!file.open(path, maxBytes, reason, wholeOnly)) return false;
  out.resize(static_cast<qsizetype>(file.size()));
  // Filled once by the kernel's copy: with huge pages a large file costs a few faults, not one
  // per 4 KB.
  AdviseLargeBuffer(out.data(), static_cast<size_t>(out.size()));
  out.resize(static_cast<qsizetype>(file.read(0, out.data(), static_cast<size_t>(out.size()))));
  if (out.isEmpty()) {
    reason = QStringLiteral("読めません");
    return false;
  }
  return true;
}

}  // namespace

bool ReadRegularFile(const QString& path, int64_t maxBytes, QByteArray& out, QString& reason) {
  return ReadRegular(path, maxBytes, true, out, reason);
}

bool ReadRegularFileHead(const QString& path, int64_t maxBytes, QByteArray& out, QString& reason) {
  return ReadRegular(path, maxBytes, false, out, reason);
}

}  // namespace kelvo
