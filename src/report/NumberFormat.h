#pragma once
// Numbers as the user reads them: the locale's decimal symbol and thousands
// separator, taken once from the environment and replaceable (tests fix them).

#include <string>

namespace tarnwell {

struct NumberSymbols {
    std::string decimal;
    std::string group;
};

// The symbols of the environment's LC_NUMERIC locale; "." and "," stand in
// for a symbol the locale leaves empty or for a locale that cannot be loaded.
NumberSymbols LocaleNumberSymbols();

// The symbols every number is formatted with: LocaleNumberSymbols() until
// SetNumberSymbols replaces them.
const NumberSymbols& CurrentNumberSymbols();
void SetNumberSymbols(const NumberSymbols& symbols);

// `value` rounded to `decimals` decimals (halves away from zero), with the
// current decimal symbol and, when `grouping`, the thousands separated
// ("1,234.57"). Negative `decimals` count as 0.
std::string FormatNumber(double value, int decimals, bool grouping = true);

// The shortest plain form of `value` with the current decimal symbol and no
// separators ("1023", "0.5").
std::string PlainNumber(double value);

}  // namespace tarnwell
