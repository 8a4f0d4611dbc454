#pragma once

// The table of the program's numbered texts. It ships as the text file
// "NumberedStrings.txt" in the data folder, one entry a line:
//
//   // A comment.
//   230<TAB>Avid Script-Based Editing (*.txt)|*.txt|
//
// The number is decimal; the text follows one tab, in UTF-8, with the
// escapes of the string lists (\n, \r, \t, \\), and is held in the
// program's code page. The same table is compiled into the program, which
// falls back on it when the file is missing.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class QMNumberedStringTable {
public:
    // Lines that do not parse are skipped with a warning naming `source`.
    static QMNumberedStringTable Parse(std::string_view text, std::string_view source);
    // The table compiled into the program.
    static const QMNumberedStringTable& BuiltIn();

    // The text of the number, or the empty text.
    std::string Find(int32_t number) const;
    size_t Size() const { return fTexts.size(); }

private:
    std::map<int32_t, std::string> fTexts;
};

// The table's text as compiled into the program (generated at build time).
extern const std::string_view kBuiltInNumberedStrings;
