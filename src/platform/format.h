// Number and text formatting with the program's fixed rules: '.' as decimal separator always,
// "%g" with 15 significant digits, "%f" rounding halves away from zero, and Trim of control characters.
#pragma once

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <variant>

namespace kelvo {

// "%g": the general form with at most 15 significant digits, no trailing zeros and no trailing
// point; plain notation when 0.0001 <= |v| < 1e15 (and for 0), otherwise a mantissa, "E" and the
// exponent with a minus sign only when negative and no leading zeros (1E-5, 2.5E20).
// NaN and infinities give "NAN", "INF", "-INF".
QString FormatG(double v);
QString FormatG(double v, int significantDigits);
// The same characters written to `out`, which has room for kFormatGRoom of them; returns the end.
// Writers of large files call it without building a string per number.
inline constexpr int kFormatGRoom = 48;
char* FormatGTo(char* out, double v, int significantDigits = 15);

// "%<width>.<decimals>f": the decimal expansion of v rounded to `decimals` places with halves
// away from zero (2.5 -> "3", 0.125 at 2 places -> "0.13"), right-aligned in `width` characters.
QString FormatF(double v, int decimals, int width = 0);

// "%<width>d" and "%<width>s": right-aligned in `width` (a negative width left-aligns).
QString FormatD(int64_t v, int width = 0);
QString FormatS(const QString& s, int width = 0);

// A printf-like formatter for the format strings the program's texts use: %d %i %u %x %s %g %f
// %e %n %%, flags '-' '0', width and precision (".2f", "%2.2f"; a bare "%f" gives 2 decimals),
// '*' for a width or precision taken from the arguments. Conversion letters are case-insensitive
// ("%S" is "%s"); hexadecimal digits are upper case; "%u"/"%x" take a negative 32-bit value as
// its 32-bit pattern. "%e" gives `precision` significant digits (default 15), "E", a sign and at
// least three exponent digits (1.23E+004); "%n" is "%f" with ',' between thousands.
// A missing or mismatched argument formats as an empty field, never as undefined behaviour;
// an integer argument is accepted by the real conversions. An unknown conversion stays as written.
using FormatArg = std::variant<int64_t, double, QString>;
QString Format(const QString& format, std::initializer_list<FormatArg> args);

// Removes leading and trailing characters up to U+0020 (spaces and control characters); the
// ideographic space U+3000 and other characters above U+0020 stay.
QString Trim(const QString& s);
QString TrimLeft(const QString& s);
QString TrimRight(const QString& s);

// Reads a decimal number with '.' as separator whatever the locale; surrounding blanks allowed,
// nothing else. Returns false and leaves `out` untouched when the text is no number.
bool TryStrToFloat(const QString& s, double& out);
bool TryStrToInt(const QString& s, int64_t& out);
// The same on ASCII text that is already trimmed (no blanks around the number), for readers that
// parse numbers straight from a file's bytes.
bool TryAsciiToFloat(std::string_view s, double& out);
bool TryAsciiToInt(std::string_view s, int64_t& out);
double StrToFloatDef(const QString& s, double def);
int64_t StrToIntDef(const QString& s, int64_t def);

}  // namespace kelvo
