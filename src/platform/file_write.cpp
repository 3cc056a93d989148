// Writing a whole file through a temporary file that is renamed over the target.
#include "platform/file_write.h"

#include <QSaveFile>

namespace kelvo {

bool WriteFileAtomically(const QString& path, const std::function<bool(QIODevice& file, QString& reason)>& produce,
                         QString& reason) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    reason = file.errorString();
    return false;
  }
  if (!produce(file, reason)) {
    if (reason.isEmpty()) reason = file.errorString();
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    reason = file.errorString();
    return false;
  }
  return true;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString& reason) {
  return WriteFileAtomically(
      path,
      [&](QIODevice& file, QString& why) {
        if (file.write(bytes) == bytes.size()) return true;
        why = file.errorString();
        return false;
      },
      reason);
}

}  // namespace kelvo
