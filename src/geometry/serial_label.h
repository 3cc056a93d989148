// Stepping serial labels (1, 2, 3; A, B, C; あ, い, う; ①, ②; Ⅰ, Ⅱ ...) one place up or down,
// and the character-width routines the stepping and the text commands share.
#pragma once

#include <QString>

namespace kelvo {

// Steps the front of a label: a number is counted, a leading number has that number counted,
// otherwise the first character is stepped (letters held within A..Z and a..z).
void StepSerialText(const QString& text, bool up, QString& result);
// Steps the last character (letters wrap round; 9 up and 0 down give "10").
void StepLastChar(const QString& text, bool up, QString& result);
// As StepLastChar, with digit sequences ending at 9 (9 up gives 0, 0 down gives 9).
void StepLastChar2(const QString& text, bool up, QString& result);
// Replaces the one-character text s by its neighbour in the first serial sequence holding it;
// false (s unchanged) when no sequence holds it.
bool StepInSequences(QString& s, bool up);
// The half-width form of the whole text.
void ToHalfWidth(const QString& text, QString& result);
// The first character of text is wide (Fullwidth, Wide or Ambiguous); with a non-empty guard
// the high half of a surrogate pair counts as wide too.
bool IsWideFirstChar(const QString& text, const QString& guard);

}  // namespace kelvo
