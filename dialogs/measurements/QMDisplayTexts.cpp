// The small display texts that sit beside measurements: file extensions,
// today's date, grouped numbers and font descriptions.

#include <clocale>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include "QMFontSpec.h"
#include "QMMeasurement.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"

namespace {

// The style bits in the order descriptions list them, with their names.
struct StyleName {
    int32_t bit;
    QMStringResourceID name;
};
const StyleName kStyleNames[] = {
    {0x1, QMStringKeys::kCoreStyleBold},
    {0x2, QMStringKeys::kCoreStyleItalic},
    {0x4, QMStringKeys::kCoreStyleUnderline},
    {0x8000, QMStringKeys::kCoreStyleAllCaps},
    {0x800, QMStringKeys::kCoreStyleStrikeout},
    {0x80, QMStringKeys::kCoreStyleDottedUnderline},
    {0x100, QMStringKeys::kCoreStyleDoubleUnderline},
    {0x200, QMStringKeys::kCoreStyleWordUnderline},
    {0x1000, QMStringKeys::kCoreStyleSuperscript},
    {0x2000, QMStringKeys::kCoreStyleSubscript},
    {0x10000, QMStringKeys::kCoreStyleAllLower},
    {0x20000, QMStringKeys::kCoreStyleSmallCaps},
};

// The user's locale; the classic one where the environment names none
// that exists.
std::locale UserLocale() {
    try {
        return std::locale("");
    } catch (const std::runtime_error&) {
        return std::locale::classic();
    }
}

}  // namespace

std::string GetFileExtension(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string GetTodayText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream text;
    text.imbue(UserLocale());
    text << std::put_time(&local, "%x");
    return text.str().substr(0, 255);
}

std::string FormatWithThousands(int32_t value) {
    const std::lconv* conventions = std::localeconv();
    return FormatWithThousands(value, conventions && conventions->thousands_sep ? conventions->thousands_sep : "");
}

// Separators go between the digits only, never after a minus sign.
std::string FormatWithThousands(int32_t value, const std::string& separator) {
    const std::string digits = std::to_string(value);
    const size_t first = digits[0] == '-' ? 1 : 0;
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > first && (digits.size() - i) % 3 == 0) grouped += separator;
        grouped += digits[i];
    }
    return grouped;
}

std::string DescribeFontSpec(const QMFontSpec& font) {
    std::string text = font.GetName() + " " + std::to_string(font.GetSize());
    for (const StyleName& style : kStyleNames)
        if (font.GetStyle() & style.bit) text += ", " + QMStringResourceMgr::GetString(style.name);
    return text;
}
