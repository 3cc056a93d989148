// Memory use of the running process, read from /proc.
#include "platform/process_memory.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <unistd.h>

namespace kelvo {

int64_t ProcessMemorySize() {
  QFile f(QStringLiteral("/proc/self/statm"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  // simplified() drops the final newline and merges blanks, so the split gives no empty fields
  // between numbers.
  const QList<QByteArray> fields = f.readAll().simplified().split(' ');
  if (fields.size() < 2) return 0;
  bool ok = false;
  // The second statm field counts resident pages, not bytes: 2560 pages of 4096 bytes return
  // 10485760.
  const qint64 pages = fields[1].toLongLong(&ok);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (!ok || pages < 0 || pageSize <= 0) return 0;
  return pages * pageSize;
}

}  // namespace kelvo
