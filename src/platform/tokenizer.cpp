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

}  // namespace kelvo
