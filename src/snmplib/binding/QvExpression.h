#pragma once

#include <string>

// The expression language of the library.
//
// Read and write expressions of a variable and the row and master conditions
// of a panel reach these functions with every variable reference already
// replaced by its value. The evaluators work on the text itself: they split
// it at the first occurrence of an operator and evaluate the pieces, so
// chains of one operator group to the right (10-2-3 is 10-(2-3) = 11) and
// comparisons compare texts, not numbers ("10" is below "9").

// Numeric value of an expression with "(", ")", "+", "-", "*" and "/".
// A leaf is "NOW" (any letter case: the current local date-time as a day
// number since 1899-12-30) or the decimal number it starts with, 0 when it
// starts with none. Raises nothing; a text nested too deeply to evaluate
// safely gives 0.
double EvaluateNumber(const std::string& text);

// Truth of a condition with "(", ")", "|", "&", "!" and the comparisons of
// CompareTexts. Operators inside the first quoted section do not count.
// Raises platform::Exception with constraint message 1 (" Bad logic
// operand!") and help context -1 when a leaf is neither a comparison nor
// "true"/"false", or when the text is nested too deeply.
bool EvaluateLogic(const std::string& text);

// One comparison ("<>", ">=", "<=", ">", "<" or "=", tried in that order)
// of two texts, or a bare "true"/"false". Raises as EvaluateLogic.
bool CompareTexts(const std::string& text);

// A real number as the toolkit's general float-to-text conversion writes it:
// the shortest general form with up to 15 significant digits, fixed notation
// from 0.0001 up to 15 integer digits and "dE[-]x" otherwise ("1.5", "0.1",
// "1E20", "1E-5"); "NAN", "INF" and "-INF" for the special values. The
// decimal separator is always ".".
std::string FloatToStr(double value);
