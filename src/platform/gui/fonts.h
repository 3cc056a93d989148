// The Japanese Windows font faces that drawings and settings name, mapped to the installed
// Japanese fonts so that their texts render with real glyphs.
#pragma once

#include <QString>

namespace kelvo {

// Registers the font substitutes: "ＭＳ ゴシック" / "MS Gothic" -> IPAGothic, "ＭＳ Ｐゴシック" /
// "MS PGothic" -> IPAPGothic, "ＭＳ 明朝" / "MS Mincho" -> IPAMincho, "ＭＳ Ｐ明朝" / "MS PMincho"
// -> IPAPMincho, each also with the "@" of vertical writing. Call once after the application
// object exists; calling again does no harm.
void InstallFontSubstitutes();

}  // namespace kelvo
