// The string replacement of texts: a string before replaced by a string after under the case,
// width and whole-text rules, with a text's "##" size suffix kept out of it.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kelvo {

// The three rules of a replacement.
struct StringReplaceRules {
  bool caseSensitive = false;   // letters compared with their case
  bool widthSensitive = true;   // full- and half-width forms told apart
  bool wholeTextOnly = false;   // only a text that is the string before alone is replaced
};

// The position of the "##" size suffix that takes effect in a stored text string, or -1.
qsizetype SizeSuffixAt(const QString& text);

// `text` with every occurrence of `before` replaced by `after`, or nothing when the text does not
// change: either string empty, no occurrence, or (whole texts only) a text of another length.
// When width is not told apart, the text is compared and returned in full-width form (the string
// before too). A size suffix stays as it was, outside the comparison and the conversion.
std::optional<QString> ReplacedString(const QString& text, const QString& before, const QString& after,
                                      const StringReplaceRules& rules);
// The lines with ReplacedString applied to each: only lines with a match change, the others keep
// their form whatever the width rule.
QStringList ReplacedLines(const QStringList& lines, const QString& before, const QString& after,
                          const StringReplaceRules& rules);

}  // namespace kelvo
