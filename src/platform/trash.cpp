// The home trash: a name free in both of its folders, the restore record written first (created
// exclusively, so two deletions never share a name), then the file renamed into the trash.
#include "platform/trash.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace kelvo {
namespace {

QString Errno() { return QString::fromLocal8Bit(std::strerror(errno)); }

// A folder that already exists keeps its permissions; one made here is set to owner-only access.
bool MakePrivateFolder(const QString& folder) {
  if (QFileInfo(folder).isDir()) return true;
  return QDir().mkpath(folder) &&
         QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace

bool MoveToTrash(const QString& path, QString& reason) {
  const QFileInfo source(path);
  // exists() follows links, so a dangling link needs the second test to be accepted; the rename
  // below then moves the link itself.
  if (!source.exists() && !source.isSymLink()) {
    reason = QStringLiteral("the file does not exist");
    return false;
  }
  const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (dataHome.isEmpty()) {
    reason = QStringLiteral("no trash folder");
    return false;
  }
  const QString trash = QDir(dataHome).filePath(QStringLiteral("Trash"));
  const QString files = trash + QStringLiteral("/files"), info = trash + QStringLiteral("/info");
  if (!MakePrivateFolder(files) || !MakePrivateFolder(info)) {
    reason = QStringLiteral("the trash folder cannot be made");
    return false;
  }
  const QString absolute = source.absoluteFilePath();
  // Percent-encoding keeps the path on one line: a space becomes %20 and a line break %0A, while
  // slashes stay. The 19 characters kept of the date run from the year to the seconds.
  const QByteArray record = "[Trash Info]\nPath=" + QUrl::toPercentEncoding(absolute, "/") + "\nDeletionDate=" +
                            QDateTime::currentDateTime().toString(Qt::ISODate).left(19).toUtf8() + "\n";
  // For "a.txt" the names tried are "a.txt", "a.txt.2", "a.txt.3" and so on up to "a.txt.9999".
  for (int n = 1; n < 10000; ++n) {
    const QString name = n == 1 ? source.fileName() : source.fileName() + QStringLiteral(".%1").arg(n);
    const QString infoFile = info + QLatin1Char('/') + name + QStringLiteral(".trashinfo");
    const QString target = files + QLatin1Char('/') + name;
    // rename would silently replace a file already at the target, so a taken name is passed over
    // here, even one held by a dangling link.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) continue;
    const QByteArray infoName = QFile::encodeName(infoFile);
    const int fd = ::open(infoName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      // A record of that name already exists, so the next number is tried; any other error ends
      // the attempt.
      if (errno == EEXIST) continue;
      reason = QStringLiteral("the trash record cannot be written (%1)").arg(Errno());
      return false;
    }
    const bool written = ::write(fd, record.constData(), static_cast<size_t>(record.size())) == record.size();
    ::close(fd);
    // The move is tried only once the record is complete, since a short write counts as failure.
    if (!written || std::rename(QFile::encodeName(absolute).constData(), QFile::encodeName(target).constData()) != 0) {
      // The reason is built before the unlink, which could overwrite the errno left by rename. The
      // record is then removed so that none remains for a file that was not moved.
      reason = written ? (errno == EXDEV ? QStringLiteral("the file is on another drive than the trash")
                                         : QStringLiteral("the file cannot be moved (%1)").arg(Errno()))
                       : QStringLiteral("the trash record cannot be written");
      ::unlink(infoName.constData());
      return false;
    }
    return true;
  }
  reason = QStringLiteral("no free name in the trash");
  return false;
}

}  // namespace kelvo
