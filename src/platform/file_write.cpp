// Writing a whole file through a temporary file that is renamed over the target.
#include "platform/file_write.h"

#include <QSaveFile>

namespace kelvo {

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString& reason) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    reason = file.errorString();
    return false;
  }
  if (file.write(bytes) != bytes.size()) {
    reason = file.errorString();
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    reason = file.errorString();
    return false;
  }
  return true;
}

}  // namespace kelvo
