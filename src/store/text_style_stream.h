// Counted UTF-16 strings and the text-style record as element stocks and shape files store them;
// the two differ only in the width of the length field, which the caller names.
#pragma once

#include "geometry/geometry_records.h"

#include <QString>

namespace kelvo {

class BinaryReader;
class BinaryWriter;

// Width of the byte count in front of a counted string: 16 bits in shape files, 32 in stocks.
enum class CountWidth : uint8_t { Bits16 = 2, Bits32 = 4 };

// The longest string a counted string of `width` can carry, in UTF-16 units (the count includes
// the terminating zero unit).
qsizetype CountedStringMaxUnits(CountWidth width);

// Writes the byte count (units + terminator, times two), the UTF-16LE units and a zero unit.
// The caller keeps the text within CountedStringMaxUnits.
void WriteCountedString(BinaryWriter& w, const QString& s, CountWidth width);
// The bytes WriteCountedString writes for `s`.
qsizetype CountedStringBytes(const QString& s, CountWidth width);
// WriteCountedString into room the caller holds (CountedStringBytes of them at `at`); returns the
// byte after the string.
char* PutCountedString(char* at, const QString& s, CountWidth width);
// Reads one counted string: an even count of at least 2 that the data hold, ending in a zero unit.
// False, with the reader failed and `out` untouched, otherwise.
bool ReadCountedString(BinaryReader& r, QString& out, CountWidth width);

// One text style field by field: colours, sizes, weight, italic, then the screen and printer
// face names as counted strings (converted from and to their CP932 bytes, at most 80 kept).
void WriteTextStyle(BinaryWriter& w, const Rmoziretu2& m, CountWidth width);
bool ReadTextStyle(BinaryReader& r, Rmoziretu2& m, CountWidth width);

}  // namespace kelvo
