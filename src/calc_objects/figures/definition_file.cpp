// Loading a fitting or line-symbol definition file into its lines.
#include "calc_objects/figures/definition_file.h"

#include "platform/file_read.h"
#include "platform/text_file.h"

#include <QFileInfo>

namespace kelvo {

QStringList DefinitionFileLines(const QByteArray& bytes) {
  const QString text = DecodeTextFile(bytes, false);
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c != u'\r' && c != u'\n') continue;
    lines.append(text.mid(start, i - start));
    if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
    start = i + 1;
  }
  // A last line without its line break still counts; a final break adds no empty line.
  if (start < n) lines.append(text.mid(start));
  return lines;
}

bool ReadDefinitionFile(const QString& path, QStringList& lines, QString& reason) {
  // An empty definition file holds no fittings and no symbols; it is not broken.
  const QFileInfo info(path);
  if (!path.isEmpty() && info.isFile() && info.size() == 0) {
    lines.clear();
    return true;
  }
  QByteArray bytes;
  if (!ReadRegularFile(path, kDefinitionFileMaxBytes, bytes, reason)) return false;
  lines = DefinitionFileLines(bytes);
  return true;
}

}  // namespace kelvo
