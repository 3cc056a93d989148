// Writing a whole file through a temporary file that is renamed over the target.
#include "platform/file_write.h"

#include <QSaveFile>

namespace kelvo {

QString WriteErrorText(const QIODevice& device) {
  const auto* file = qobject_cast<const QFileDevice*>(&device);
  if (!file) return QStringLiteral("書き込めません");
  switch (file->error()) {
    case QFileDevice::PermissionsError: return QStringLiteral("アクセスが許可されていません");
    case QFileDevice::OpenError: return QStringLiteral("書き込み用に開けません");
    case QFileDevice::ResourceError: return QStringLiteral("ディスクの空きなどが足りません");
    case QFileDevice::RenameError: return QStringLiteral("書き終えたファイルを置き換えられません");
    case QFileDevice::WriteError: return QStringLiteral("書き込めません");
    case QFileDevice::AbortError: return QStringLiteral("書き込みが中断されました");
    default: return QStringLiteral("書き込めません（エラー %1）").arg(static_cast<int>(file->error()));
  }
}

bool WriteFileAtomically(const QString& path, const std::function<bool(QIODevice& file, QString& reason)>& produce,
                         QString& reason) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    reason = WriteErrorText(file);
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
