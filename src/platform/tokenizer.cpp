// Cutting tokens off the front of a string at delimiter characters.
#include "platform/tokenizer.h"

namespace kelvo {

bool IsTrailChar(const QString& /*Text*/, int /*Index*/) { return false; }

void CutToken(QString& Source, const QString& Delims, QString& Token) {
  if (Source.isEmpty()) {
    Token.clear();
    return;
  }
  if (Delims.isEmpty()) {
    Token = Source;
    Source.clear();
    return;
  }
  for (qsizetype i = 0; i < Source.size(); ++i) {
    if (IsTrailChar(Source, static_cast<int>(i + 1))) continue;
    if (Delims.contains(Source.at(i))) {
      Token = Source.left(i);
      Source.remove(0, i + 1);
      return;
    }
  }
  Token = Source;
  Source.clear();
}

QStringList SplitSettingsList(const QString& value) {
  const QString v = value.trimmed();
  QStringList out;
  if (v.isEmpty()) return out;
  // One pass instead of repeated cuts at the front (a long hostile value stays linear); the
  // pieces are those the cuts give: the text after the last ";" only when it is not empty.
  QStringList pieces = v.split(QLatin1Char(';'));
  if (pieces.back().isEmpty()) pieces.removeLast();
  out.reserve(pieces.size());
  for (const QString& piece : pieces) out.append(piece.trimmed());
  return out;
}

QString JoinSettingsList(const QStringList& entries) {
  QString value;
  for (const QString& e : entries)
    if (!e.isEmpty()) value += e + QLatin1Char(';');
  return value;
}

}  // namespace kelvo
