#pragma once

// A length kept in inches with the unit it was last typed in: 0 inches,
// 1 centimetres, 2 millimetres, 3 points (1 inch = 2.54 cm = 25.4 mm =
// 72 pt). Text is read as a number optionally followed, after white space,
// by one unit word, from its first 15 characters only: "IN", "INCH",
// "INCHES" or a double quote, "CM", "MM", "PT", "PT." or "PTS", in any
// case; without a word the default unit applies. Text without a number, a
// word that names no unit, or a number too large to hold makes the length
// invalid.

#include <cstdint>
#include <string>
#include <string_view>

class QMFontSpec;

class QMMeasurement {
public:
    enum class Unit : int32_t { kInches = 0, kCentimetres = 1, kMillimetres = 2, kPoints = 3 };

    QMMeasurement() = default;
    // The number in the unit (any other unit value: inches); the unit kept
    // is inches whatever was given.
    QMMeasurement(double number, int32_t unit);
    QMMeasurement(std::string_view text, int32_t defaultUnit);
    static QMMeasurement Parse(std::string_view text, Unit defaultUnit) {
        return QMMeasurement(text, static_cast<int32_t>(defaultUnit));
    }

    bool IsValid() const { return fValid; }
    int32_t GetUnit() const { return fUnit; }
    void SetUnit(int32_t unit) { fUnit = unit; }

    double GetInches() const { return fInches; }
    void SetInches(double inches);
    double GetPoints() const { return fInches * 72.0; }
    void SetPoints(double points) { SetInches(points / 72.0); }
    double GetCentimetres() const { return fInches * 2.54; }
    void SetCentimetres(double centimetres) { SetInches(centimetres / 2.54); }
    double GetMillimetres() const { return fInches * 25.4; }
    void SetMillimetres(double millimetres) { SetInches(millimetres / 25.4); }
    // The value in the unit, as inches; valid afterwards when finite.
    void SetValue(double value, Unit unit);

    // None of them changes the unit or the valid flag.
    void Add(const QMMeasurement& other) { fInches += other.fInches; }
    void Subtract(double inches) { fInches -= inches; }
    void Negate() { fInches = -fInches; }

    // 2.5 cm, 25 mm, 72 pt, or 1.000" for inches and any other unit.
    std::string Format(int32_t unit) const;

    static bool IsUnitWord(std::string_view word);
    // The unit the (upper-case) word names; the default for an empty word
    // or a word that names none.
    static int32_t UnitFromWord(std::string_view word, int32_t defaultUnit);

    // The nearest integer, halves upward (2.5 gives 3, -2.5 gives -2);
    // values past the 32-bit range are held at its ends.
    static int32_t RoundToInt(double value);

private:
    double fInches = 0.0;
    int32_t fUnit = 0;
    bool fValid = false;
};

// The program's unit for lengths shown in dialogs: inches.
int32_t GetDefaultMeasurementUnit();

// The text after the last "." of the name; empty without one.
std::string GetFileExtension(const std::string& name);
// Today's date in the short form of the user's locale.
std::string GetTodayText();
// The number with the separator between groups of three digits
// (1,234,567); by default the C library's current thousands separator.
std::string FormatWithThousands(int32_t value);
std::string FormatWithThousands(int32_t value, const std::string& separator);
// The font's name, a space and its size, then ", " and the name of each
// style it has (Bold, Italic, Underline, All Caps, ...), in a fixed order.
std::string DescribeFontSpec(const QMFontSpec& font);
