// Loading a fitting or line-symbol definition file into its lines: a bounded read of a regular
// file, decoded by its byte-order mark or else as CP932.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace kelvo {

// Definition files are a few kilobytes; anything far larger is not one.
inline constexpr int64_t kDefinitionFileMaxBytes = 4 * 1024 * 1024;

// Reads `path` into `lines` (split at CR LF, LF or CR). An empty file gives an empty list. On
// failure `lines` is untouched and `reason` says why (without the path).
bool ReadDefinitionFile(const QString& path, QStringList& lines, QString& reason);

// The decoded lines of a definition file's bytes (a byte-order mark decides, else CP932).
QStringList DefinitionFileLines(const QByteArray& bytes);

}  // namespace kelvo
