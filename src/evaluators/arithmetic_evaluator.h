// EvalArithmetic: a small recursive-descent evaluator of plain arithmetic texts (numbers,
// + - * / and parentheses; "×", "÷", "X", braces and thousands commas accepted).
#pragma once

#include <QString>

namespace kelvo {

// The value of the text; 0 for an empty text, a text holding "..", and a text that cannot be
// read (see the rules in the source). Each call keeps its parse position to itself, so calls
// never disturb each other.
double EvalArithmetic(const QString& text);

// Parentheses nest at most this deep; deeper nesting gives 0 instead of exhausting the stack.
inline constexpr int kArithMaxDepth = 256;

}  // namespace kelvo
