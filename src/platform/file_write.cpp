// Writing a whole file through a temporary file that is renamed over the target.
#include "platform/file_write.h"
#include "platform/file_read.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace kelvo {

namespace {

// The system's reasons that say more than Qt's kind of a write error (a full disk shows as a plain
// write error, or as none at all once the temporary file is closed).
bool TellsWhy(int error) {
  return error == ENOSPC || error == EDQUOT || error == EROFS || error == EIO || error == EACCES || error == EPERM;
}

// Why `path` cannot be written, seen from the place itself: a missing folder, a read-only file or
// a folder the user may not write in; "" when the place looks writable.
QString PlaceRefusesWriting(const QString& path) {
  const QFileInfo target(path);
  const QFileInfo folder(target.absolutePath());
  if (!folder.isDir()) return QStringLiteral("保存先のフォルダーがありません");
  if (target.isDir()) return QStringLiteral("同じ名前のフォルダーがあります");
  if (target.exists() && !target.isWritable()) return QStringLiteral("読み取り専用のファイルです");
  if (!folder.isWritable()) return QStringLiteral("保存先のフォルダーに書き込む許可がありません");
  return {};
}

}  // namespace

QString WriteErrorText(const QIODevice& device) {
  const int error = errno;  // what the failed call left, before anything else can change it
  const auto* file = qobject_cast<const QFileDevice*>(&device);
  switch (file ? file->error() : QFileDevice::UnspecifiedError) {
    case QFileDevice::PermissionsError: return QStringLiteral("アクセスが許可されていません");
    case QFileDevice::OpenError: return QStringLiteral("書き込み用に開けません");
    case QFileDevice::RenameError: return QStringLiteral("書き終えたファイルを置き換えられません");
    case QFileDevice::AbortError: return QStringLiteral("書き込みが中断されました");
    case QFileDevice::ResourceError:
      return TellsWhy(error) ? SystemErrorText(error) : QStringLiteral("ディスクの空きなどが足りません");
    default: return TellsWhy(error) ? SystemErrorText(error) : QStringLiteral("書き込めません");
  }
}

bool WriteFileAtomically(const QString& path, const std::function<bool(QIODevice& file, QString& reason)>& produce,
                         QString& reason) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    const QString said = WriteErrorText(file);
    const QString place = PlaceRefusesWriting(path);
    reason = place.isEmpty() ? said : place;
    return false;
  }
  if (!produce(file, reason)) {
    if (reason.isEmpty()) reason = WriteErrorText(file);
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    reason = WriteErrorText(file);
    return false;
  }
  return true;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString& reason) {
  return WriteFileAtomically(
      path,
      [&](QIODevice& file, QString& why) {
        if (file.write(bytes) == bytes.size()) return true;
        why = WriteErrorText(file);
        return false;
      },
      reason);
}

}  // namespace kelvo
