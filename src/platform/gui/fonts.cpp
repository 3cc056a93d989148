// Font substitutes for the Japanese Windows faces: Qt asks for the substitute when a named
// family is not installed, before it falls back to an unrelated font.
#include "platform/gui/fonts.h"

#include <QFont>
#include <QStringList>

namespace kelvo {

void InstallFontSubstitutes() {
  struct Entry {
    const char16_t* japanese;
    const char16_t* english;
    QStringList substitutes;  // the first installed one is used
  };
  const Entry entries[] = {
      {u"ＭＳ ゴシック", u"MS Gothic", {"IPAGothic", "IPAexGothic", "Noto Sans Mono CJK JP", "VL Gothic"}},
      {u"ＭＳ Ｐゴシック", u"MS PGothic", {"IPAPGothic", "IPAexGothic", "Noto Sans CJK JP", "VL PGothic"}},
      {u"ＭＳ 明朝", u"MS Mincho", {"IPAMincho", "IPAexMincho", "Noto Serif CJK JP"}},
      {u"ＭＳ Ｐ明朝", u"MS PMincho", {"IPAPMincho", "IPAexMincho", "Noto Serif CJK JP"}},
  };
  for (const Entry& e : entries) {
    for (const QString& name : {QString::fromUtf16(e.japanese), QString::fromUtf16(e.english)}) {
      // Replace rather than add, so that a second call leaves the same list.
      QFont::removeSubstitutions(name);
      QFont::insertSubstitutions(name, e.substitutes);
      QFont::removeSubstitutions(u'@' + name);
      QFont::insertSubstitutions(u'@' + name, e.substitutes);
    }
  }
}

}  // namespace kelvo
