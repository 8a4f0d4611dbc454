/*
 * Decodes a file to text in the code page through QMImportFile, then cuts it into paragraphs with
 * one splitter shared by plain text and RTF.
 */
#include "QMTextImport.h"

#include <optional>

#include "QMImportFile.h"

namespace {

// Splits at CR LF, LF and CR; a final line end closes the last line.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.push_back(std::move(line));
            line.clear();
        } else {
            line += c;
        }
    }
    // "a\n" gives one line and "a\n\n" two, the second empty. Empty text still gives one empty
    // line, unlike a cancelled RTF import, which gives none.
    if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace

namespace QMTextImport {

std::vector<std::string> PlainTextParagraphs(std::string_view bytes) {
    return SplitLines(QMImportFile::DecodeText(bytes));
}

std::vector<std::string> RTFParagraphs(std::string_view bytes, const std::string& name) {
    const std::optional<std::string> text = QMImportFile::RTFPlainText(bytes, name);
    return text ? SplitLines(*text) : std::vector<std::string>();
}

}  // namespace QMTextImport
