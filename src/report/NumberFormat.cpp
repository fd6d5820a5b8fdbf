/*
 * Formats numbers with a decimal symbol and thousands separator kept in one function-local static
 * that all formatting calls share. The symbols are read from the environment's LC_NUMERIC locale
 * on first use unless they were set before. Digits come from std::to_chars, so only these symbols,
 * not the process locale, shape the output. FormatNumber rounds by scaling the value to an integer
 * and splitting its digit string.
 */
#include "report/NumberFormat.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace tarnwell {
namespace {

std::optional<NumberSymbols>& OverriddenSymbols() {
    static std::optional<NumberSymbols> symbols;
    return symbols;
}

// Locale-independent digits (snprintf would follow the process's locale).
std::string Digits(double value, std::chars_format format, int precision) {
    char buffer[512];
    const auto result =
        precision < 0 ? std::to_chars(buffer, buffer + sizeof buffer, value)
                      : std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    // A conversion that does not fit the buffer yields "0" rather than a partial number.
    if (result.ec != std::errc()) return "0";
    return std::string(buffer, result.ptr);
}

std::string GroupThousands(const std::string& digits, const std::string& group) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before each digit that has a multiple of three digits after it:
        // "1234567" gives "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += group;
        out += digits[i];
    }
    return out;
}

}  // namespace

NumberSymbols LocaleNumberSymbols() {
    NumberSymbols symbols{".", ","};
    const locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) return symbols;
    // Both symbols are copied into strings before freelocale, since the text nl_langinfo_l returns
    // belongs to the locale object.
    const std::string decimal = nl_langinfo_l(RADIXCHAR, locale);
    const std::string group = nl_langinfo_l(THOUSEP, locale);
    freelocale(locale);
    if (!decimal.empty()) symbols.decimal = decimal;
    if (!group.empty()) symbols.group = group;
    return symbols;
}

const NumberSymbols& CurrentNumberSymbols() {
    std::optional<NumberSymbols>& symbols = OverriddenSymbols();
    if (!symbols) symbols = LocaleNumberSymbols();
    return *symbols;
}

void SetNumberSymbols(const NumberSymbols& symbols) {
    OverriddenSymbols() = symbols;
}

std::string FormatNumber(double value, int decimals, bool grouping) {
    decimals = std::max(decimals, 0);
    const double scale = std::pow(10.0, decimals);
    const double scaled = std::round(std::fabs(value) * scale);
    std::string digits = Digits(scaled, std::chars_format::fixed, 0);
    // 0.05 with 2 decimals scales to 5, whose digits "5" are padded to "005" so one integer digit
    // remains, giving "0.05". 1234.567 with 2 decimals scales to 123457, giving "1,234.57".
    if (digits.size() <= static_cast<std::size_t>(decimals)) {
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    }
    const std::size_t integerLength = digits.size() - static_cast<std::size_t>(decimals);
    const NumberSymbols& symbols = CurrentNumberSymbols();
    // The sign is dropped when the value rounds to zero, so -0.001 with 2 decimals prints "0.00".
    std::string out = value < 0 && scaled != 0 ? "-" : "";
    const std::string integerPart = digits.substr(0, integerLength);
    out += grouping ? GroupThousands(integerPart, symbols.group) : integerPart;
    if (decimals > 0) out += symbols.decimal + digits.substr(integerLength);
    return out;
}

std::string PlainNumber(double value) {
    std::string text = Digits(value, std::chars_format::general, -1);
    const std::size_t point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, CurrentNumberSymbols().decimal);
    return text;
}

}  // namespace tarnwell
