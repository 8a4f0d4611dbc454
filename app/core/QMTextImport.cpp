/*
 * Turns the bytes of a plain text or RTF file into a list of paragraphs that holds at least one
 * entry, even for empty input. Plain text loses its byte order mark, is converted when it passes
 * as UTF-8 and is then split at line ends. RTF goes through a reader that walks the bytes once,
 * collecting text in a current line and moving it to the list at each paragraph end. Braces save
 * and restore the reader's state, so what a group switches on ends with the group.
 */
#include "QMTextImport.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "QMCodePage.h"

namespace {

bool IsValidUTF8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4
        // is 0xE, so three. A continuation byte such as 0x80 matches none of them and gives 0.
        const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// Splits at CR LF, LF and CR; a final line end closes the last line.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.push_back(std::move(line));
            // A string that was moved from has no specified content, so it is emptied before the
            // next line is built.
            line.clear();
        } else {
            line += c;
        }
    }
    // "a\n" gives one line, "a\n\nb" gives three with an empty one in the middle, and empty input
    // gives one empty line.
    if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
    return lines;
}

// Groups whose text is not the document's.
bool IsSkippedDestination(std::string_view word) {
    static constexpr std::array<std::string_view, 14> kSkipped = {
        "fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "footer", "headerl",
        "headerr", "footerl", "footerr", "listtable", "listoverridetable", "object"};
    for (std::string_view skipped : kSkipped)
        if (word == skipped) return true;
    return false;
}

// One reader serves one text, as position, state and lines are not reset. It only views the bytes,
// which must outlive it.
class RTFReader {
public:
    explicit RTFReader(std::string_view rtf) : fIn(rtf) {}

    std::vector<std::string> Read() {
        while (fPos < fIn.size()) {
            const char c = fIn[fPos++];
            if (c == '{') {
                // The new group inherits the current state, so groups nested in a skipped one are
                // skipped too.
                fStack.push_back(fState);
            } else if (c == '}') {
                // A closing brace without an opening one is ignored, and the state stays as it is.
                if (!fStack.empty()) {
                    fState = fStack.back();
                    fStack.pop_back();
                }
            } else if (c == '\\') {
                ControlWord();
            } else if (c != '\r' && c != '\n') {
                Put(c);
            }
        }
        // Text after the last paragraph end still counts; a file that ends with \par gets no extra
        // empty paragraph.
        if (!fLine.empty() || fLines.empty()) fLines.push_back(fLine);
        return fLines;
    }

private:
    struct State {
        bool skip = false;
        int unicodeSkip = 1;
    };

    void Put(char c) {
        if (fPendingSkip > 0) {
            --fPendingSkip;
            return;
        }
        if (!fState.skip) fLine += c;
    }
    void EndParagraph() {
        if (fState.skip) return;
        fLines.push_back(fLine);
        fLine.clear();
    }

    void ControlWord() {
        if (fPos >= fIn.size()) return;
        const char first = fIn[fPos];
        if (!std::isalpha(static_cast<unsigned char>(first))) {
            ++fPos;
            if (first == '\'') {
                // A cut escape at the end of a truncated file gives nothing.
                const std::string hex(fIn.substr(fPos, 2));
                // The position may reach the end but must not pass it, because substr throws when
                // its start lies beyond the size.
                fPos = std::min(fPos + 2, fIn.size());
                if (hex.size() == 2) Put(static_cast<char>(std::strtol(hex.c_str(), nullptr, 16)));
            } else if (first == '*') {
                // \* opens a destination that readers may ignore; the rest of the group is
                // dropped.
                fState.skip = true;
            } else if (first == '~') {
                Put(' ');
            } else if (first == '\\' || first == '{' || first == '}') {
                Put(first);
            } else if (first == '\r' || first == '\n') {
                // Of a CR LF after the backslash only the CR is used here; Read drops the LF as a
                // raw line end.
                EndParagraph();
            }
            return;
        }
        const size_t start = fPos;
        while (fPos < fIn.size() && std::isalpha(static_cast<unsigned char>(fIn[fPos]))) ++fPos;
        const std::string_view word = fIn.substr(start, fPos - start);
        const size_t numberStart = fPos;
        if (fPos < fIn.size() && fIn[fPos] == '-') ++fPos;
        while (fPos < fIn.size() && std::isdigit(static_cast<unsigned char>(fIn[fPos]))) ++fPos;
        const bool hasNumber = fPos > numberStart;
        const long number = hasNumber ? std::strtol(std::string(fIn.substr(numberStart, fPos - numberStart)).c_str(), nullptr, 10) : 0;
        if (fPos < fIn.size() && fIn[fPos] == ' ') ++fPos;  // the delimiter belongs to the word
        Apply(word, hasNumber, number);
    }

    // Words not named here change nothing, and the text after them is kept.
    void Apply(std::string_view word, bool hasNumber, long number) {
        if (word == "par" || word == "line" || word == "sect" || word == "page") {
            EndParagraph();
        } else if (word == "tab") {
            Put('\t');
        } else if (word == "uc" && hasNumber) {
            fState.unicodeSkip = static_cast<int>(number);
        } else if (word == "u" && hasNumber) {
            const char32_t codePoint = static_cast<char32_t>(number < 0 ? number + 65536 : number);
            Put(QMCodePage::TextByteFor(codePoint));
            // Set after the Put, which would otherwise swallow the character itself.
            fPendingSkip = fState.unicodeSkip;
        } else if (IsSkippedDestination(word)) {
            fState.skip = true;
        } else if (word == "emdash" || word == "endash") {
            // These and the quotes below are the Windows-1252 bytes.
            Put(static_cast<char>(word == "emdash" ? 0x97 : 0x96));
        } else if (word == "lquote" || word == "rquote") {
            Put(static_cast<char>(word == "lquote" ? 0x91 : 0x92));
        } else if (word == "ldblquote" || word == "rdblquote") {
            Put(static_cast<char>(word == "ldblquote" ? 0x93 : 0x94));
        }
    }

    std::string_view fIn;
    size_t fPos = 0;
    State fState;
    std::vector<State> fStack;
    int fPendingSkip = 0;
    std::string fLine;
    std::vector<std::string> fLines;
};

}  // namespace

namespace QMTextImport {

std::vector<std::string> PlainTextParagraphs(std::string_view bytes) {
    // Removed before the check: the mark is valid UTF-8 and would become part of the first
    // paragraph.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    // One-byte text with accents usually fails: 0xE9 announces three bytes, and a space after it
    // is no continuation. Such text is split unconverted.
    if (IsValidUTF8(bytes)) return SplitLines(QMCodePage::TextFromUTF8(bytes));
    return SplitLines(bytes);
}

std::vector<std::string> RTFParagraphs(std::string_view bytes) {
    return RTFReader(bytes).Read();
}

}  // namespace QMTextImport
