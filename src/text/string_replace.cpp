// The string replacement of texts (see the header).
#include "text/string_replace.h"

#include "platform/charset.h"
#include "text/text_layout.h"

namespace kelvo {

// Replaces a string within stored texts without disturbing a size suffix that takes effect. Each
// line of a list goes through the single-text replacement, which finds where the visible part
// ends, then converts and compares that part alone. A "##" that overrides nothing counts as
// ordinary text and can itself be matched.
qsizetype SizeSuffixAt(const QString& text) {
  // Whether a suffix overrides anything does not depend on the style's own sizes.
  TMoziViewobj view;
  return view.wh_check(text, Rmoziretu2{}) ? text.indexOf(QStringLiteral("##")) : -1;
}

std::optional<QString> ReplacedString(const QString& text, const QString& before, const QString& after,
                                      const StringReplaceRules& rules) {
  if (before.isEmpty() || after.isEmpty()) return std::nullopt;
  const qsizetype at = SizeSuffixAt(text);
  QString visible = at >= 0 ? text.left(at) : text;
  QString key = before;
  if (!rules.widthSensitive) {
    visible = ToFullWidthForm(visible);
    key = ToFullWidthForm(before);
  }
  // Equal lengths together with the containment test below amount to equality, so "AB" does not
  // match inside "ABC".
  if (rules.wholeTextOnly && visible.size() != key.size()) return std::nullopt;
  const Qt::CaseSensitivity cs = rules.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
  if (!visible.contains(key, cs)) return std::nullopt;
  visible.replace(key, after, cs);
  // The tail comes from the unconverted text, where the position still holds.
  return at >= 0 ? visible + text.mid(at) : visible;
}

QStringList ReplacedLines(const QStringList& lines, const QString& before, const QString& after,
                          const StringReplaceRules& rules) {
  QStringList out = lines;
  for (QString& t : out)
    if (std::optional<QString> changed = ReplacedString(t, before, after, rules)) t = *std::move(changed);
  return out;
}

}  // namespace kelvo
