/*
 * Turns typed text, or a number with a unit, into a length held in inches, and formats it again
 * for display. The constructors and SetValue convert with ToInches and store through SetInches,
 * which decides whether the length is valid. Unit words are matched in upper case by
 * UnitOfUpperWord, whose -1 keeps an unknown word apart from inches, unit 0.
 */
#include "QMMeasurement.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "QMUnitConversions.h"

namespace {

constexpr size_t kReadLength = 15;

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

int32_t UnitOfUpperWord(const std::string& word) {
    if (word == "IN" || word == "INCH" || word == "INCHES" || word == "\"") return 0;
    if (word == "CM") return 1;
    if (word == "MM") return 2;
    if (word == "PT" || word == "PT." || word == "PTS") return 3;
    return -1;
}

double ToInches(double number, int32_t unit) {
    switch (unit) {
        case 1: return number / 2.54;
        case 2: return number / 25.4;
        case 3: return number / 72.0;
        default: return number;
    }
}

}  // namespace

QMMeasurement::QMMeasurement(double number, int32_t unit) { SetInches(ToInches(number, unit)); }

// A number and at most one word, as the C library's "%lf%s" scans them,
// from the first 15 characters.
QMMeasurement::QMMeasurement(std::string_view text, int32_t defaultUnit) {
    // The copy also supplies the ending null that strtod needs and a string_view need not have.
    // The cut can drop the unit: the first 15 characters of "12345678901234 mm" end at the space,
    // so the default unit applies.
    const std::string head(text.substr(0, kReadLength));
    const char* start = head.c_str();
    char* end = nullptr;
    const double number = std::strtod(start, &end);
    // Stays set when the text is refused below: "5 xyz" leaves 5 in fInches, with fValid false and
    // fUnit 0.
    fInches = number;
    if (end == start || !std::isfinite(number)) return;
    const char* word = end;
    while (*word && std::isspace(static_cast<unsigned char>(*word))) ++word;
    const char* wordEnd = word;
    while (*wordEnd && !std::isspace(static_cast<unsigned char>(*wordEnd))) ++wordEnd;
    const std::string upper = Upper(std::string_view(word, size_t(wordEnd - word)));
    // Has to come before UnitFromWord, which would turn an unknown word into the default unit. An
    // empty word goes on and takes that default.
    if (!upper.empty() && UnitOfUpperWord(upper) < 0) return;
    fUnit = UnitFromWord(upper, defaultUnit);
    SetInches(ToInches(number, fUnit));
}

void QMMeasurement::SetInches(double inches) {
    fInches = inches;
    fValid = std::isfinite(inches);
}

void QMMeasurement::SetValue(double value, Unit unit) { SetInches(ToInches(value, static_cast<int32_t>(unit))); }

std::string QMMeasurement::Format(int32_t unit) const {
    char text[64];
    switch (unit) {
        // Rounding touches the text only: 1 inch is 2.54 cm and shows as "2.5 cm", while fInches
        // keeps its full value.
        case 1: std::snprintf(text, sizeof text, "%1.1f cm", GetCentimetres()); break;
        case 2: std::snprintf(text, sizeof text, "%1.0f mm", GetMillimetres()); break;
        case 3: std::snprintf(text, sizeof text, "%1.0f pt", GetPoints()); break;
        default: std::snprintf(text, sizeof text, "%1.3f\"", fInches); break;
    }
    return text;
}

bool QMMeasurement::IsUnitWord(std::string_view word) { return UnitOfUpperWord(Upper(word)) >= 0; }

int32_t QMMeasurement::UnitFromWord(std::string_view word, int32_t defaultUnit) {
    const int32_t unit = UnitOfUpperWord(Upper(word));
    return unit >= 0 ? unit : defaultUnit;
}

int32_t QMMeasurement::RoundToInt(double value) { return QMRoundHalfUp(value); }

int32_t GetDefaultMeasurementUnit() { return 0; }
