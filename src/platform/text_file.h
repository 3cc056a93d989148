// The text of a text file a user chose: its encoding told by a byte-order mark, or guessed.
#pragma once

#include <QByteArray>
#include <QString>

namespace kelvo {

// The bytes as text: by their byte-order mark (UTF-8, UTF-16 LE or BE) when they have one;
// otherwise as UTF-8 when `utf8First` and they are valid UTF-8, else in the Japanese code page.
// Line breaks stay as they are.
QString DecodeTextFile(const QByteArray& bytes, bool utf8First);

}  // namespace kelvo
