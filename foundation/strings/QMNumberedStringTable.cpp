/*
 * Parses numbered lines into a map from number to text. A bad line costs only itself: it is logged
 * and parsing goes on. BuiltIn parses the compiled-in text on its first call and shares that table
 * afterwards.
 */
#include "QMNumberedStringTable.h"

#include "QMCodePage.h"
#include "QMLog.h"
#include "QMStringResourceMgr.h"

#include <charconv>

QMNumberedStringTable QMNumberedStringTable::Parse(std::string_view text, std::string_view source) {
    QMNumberedStringTable table;
    int lineNumber = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Blank and comment lines count too, so a warning gives the line's real place in the
        // source.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.starts_with("//")) continue;

        int32_t number = 0;
        const auto [stop, error] = std::from_chars(line.data(), line.data() + line.size(), number);
        const size_t digits = static_cast<size_t>(stop - line.data());
        // The length test must precede line[digits], as a line of digits alone ends there. For
        // "230", a tab and a text, digits is 3 and the text starts at index 4.
        if (error != std::errc() || number < 0 || digits >= line.size() || line[digits] != '\t') {
            QMLog::Warning(std::string(source) + ": line " + std::to_string(lineNumber) +
                           " is not a number, a tab and a text; skipped");
            continue;
        }
        // A repeated number replaces the earlier text.
        table.fTexts[number] = QMCodePage::FromUTF8(QMStringResourceMgr::Unescape(line.substr(digits + 1)));
    }
    return table;
}

const QMNumberedStringTable& QMNumberedStringTable::BuiltIn() {
    static const QMNumberedStringTable table = Parse(kBuiltInNumberedStrings, "built-in texts");
    return table;
}

std::string QMNumberedStringTable::Find(int32_t number) const {
    const auto it = fTexts.find(number);
    return it == fTexts.end() ? std::string() : it->second;
}
