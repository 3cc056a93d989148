// Cutting the next token off the front of a string at the first of a set of delimiter
// characters: the one splitting routine of settings lines, lists and text readers.
#pragma once

#include <QString>
#include <QStringList>

namespace kelvo {

// Cuts the next token off `Source`: `Token` becomes the text before the first character of
// `Source` that appears in `Delims` (each character of `Delims` is a delimiter), and that text
// and the one delimiter are removed from `Source`. Without a delimiter (or with an empty set)
// the whole source is the token and `Source` becomes empty. Nothing is trimmed.
void CutToken(QString& Source, const QString& Delims, QString& Token);

// Whether position `Index` (counted from 1) of `Text` is the second half of a double-byte
// character. Texts are UTF-16 here, so it never is; kept as the one place such a test belongs.
bool IsTrailChar(const QString& Text, int Index);

// A list kept in a settings value, every entry followed by ";": the value trimmed, then cut at
// each ";" as repeated CutToken calls cut it until nothing is left, every piece trimmed. An empty
// piece between two ";" stays as an empty entry; nothing follows the last ";".
QStringList SplitSettingsList(const QString& value);
// The value of such a list: every non-empty entry followed by ";" (empty entries are dropped).
QString JoinSettingsList(const QStringList& entries);

}  // namespace kelvo
