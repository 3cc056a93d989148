/*
 * Tests for a byte-order mark before any guess and cuts it off ahead of decoding, so the mark
 * outranks `utf8First`.
 */
#include "platform/text_file.h"

#include "platform/charset.h"

#include <QStringDecoder>

namespace kelvo {

QString DecodeTextFile(const QByteArray& bytes, bool utf8First) {
  if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
  if (bytes.startsWith("\xFF\xFE")) return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
  if (bytes.startsWith("\xFE\xFF")) return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.mid(2));
  if (utf8First) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // One invalid sequence sends the whole file to the fallback, rather than leaving replacement
    // characters.
    if (!utf8.hasError()) return text;
  }
  return FromCp932(bytes);
}

}  // namespace kelvo
