// Preparing a thumbnail label drawn character by character: a text that is exactly a date code
// becomes the date part, "^u"/"^d" size codes become marks of small raised or lowered characters,
// and a text ending in one middle dot is spread over the width it had with its dots.
#pragma once

#include "text/text_placeholders.h"

#include <QString>

#include <cstdint>
#include <span>

namespace kelvo {

// Mark kinds of the mark table.
inline constexpr int32_t kMarkRaised = 1;   // "^u": the next character small and raised
inline constexpr int32_t kMarkLowered = 2;  // "^d": the next character small and lowered

// Replaces a text that is exactly one of the date codes ("$Y", "$y", "$m", "$d", "$H", "$h", and
// with "&" or "%" the same parts right-aligned in two columns) by that part of the clock's date.
// True when it replaced.
bool ExpandDateCode(QString& text, const TextClock& clock = SystemTextClock::Instance());

// Takes every "^u" and "^d" out of the text and records a mark for each, in order: its kind in
// `kinds` and in `positions` the 1-based position its next character has in the text without
// codes. Codes beyond `capacity` marks (or the arrays' size) are removed without a mark. True
// when the text held a code.
bool ExtractMarkCodes(QString& text, std::span<int32_t> positions, int32_t capacity, std::span<int32_t> kinds);

// The whole preparation (the caller has set `count` to the text's length): a date code ends it
// (the count stays); otherwise the size codes are taken out and, when the text ends in one "・" or
// "･" and keeps at least two full-width characters without its dots, the dots go and the spacings
// fp (full) and hp (half) grow so that the rest ends where the dots ended; else `count` becomes
// the length of the text without codes. Widths are fw (full) and hw (half). True when a date
// code was expanded or the text spread.
bool PrepareLabelText(QString& text, double& fp, double& hp, int32_t capacity, std::span<int32_t> kinds,
                      std::span<int32_t> positions, int32_t& count, double hw, double fw,
                      const TextClock& clock = SystemTextClock::Instance());

// Whether one UTF-16 unit draws full width in a label: a double-width character or the first
// half of a surrogate pair.
bool LabelUnitFullWidth(QChar unit);

}  // namespace kelvo
