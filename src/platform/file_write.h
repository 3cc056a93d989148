// Writing a whole file safely: the bytes go to a temporary file in the same folder, which replaces
// the target only when it is complete, so a failed write never leaves a half file.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

namespace kelvo {

// Writes `bytes` as the whole content of `path`. On failure the previous file (if any) is left as
// it was and `reason` says why (without the path).
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString& reason);

// The same for content produced piece by piece: `produce` writes it to the temporary file and
// returns false, with `reason` set, when it cannot; the target is then left as it was.
bool WriteFileAtomically(const QString& path, const std::function<bool(QIODevice& file, QString& reason)>& produce,
                         QString& reason);

// Why a write to `file` failed, in a short Japanese phrase (for the reason of `produce`).
QString WriteErrorText(const QIODevice& file);

}  // namespace kelvo
