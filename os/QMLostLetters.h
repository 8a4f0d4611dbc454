#pragma once

// The characters that could not be kept while text came into the program.
// A writer's text is held in Windows-1252, which has no place for most
// letters beyond Western Europe's (ą, ł, ő, Greek, Cyrillic ...): each
// such letter becomes a stand-in (QMCodePage::StandInFor), and the code
// that brought the text in (an open, a paste, a key) tells the writer
// which letters those were before anything is kept.
//
// An object of this class collects, for as long as it lives, what the
// conversions on its thread note; nested, the innermost one collects.

#include <string>
#include <vector>

class QMLostLetters {
public:
    struct Letter {
        char32_t codePoint;
        char standIn;
        friend bool operator==(const Letter&, const Letter&) = default;
    };

    QMLostLetters();
    ~QMLostLetters();
    QMLostLetters(const QMLostLetters&) = delete;
    QMLostLetters& operator=(const QMLostLetters&) = delete;

    // Each character once, in the order first met.
    const std::vector<Letter>& GetLetters() const { return fLetters; }
    bool IsEmpty() const { return fLetters.empty(); }

    // Notes a character to the innermost collector of this thread; nothing
    // when there is none.
    static void Note(char32_t codePoint, char standIn);

    // "ą → a, ł → l, 中 → ?" in UTF-8, each letter once; past two dozen
    // letters the rest are counted ("and 12 more").
    static std::string DescribeUTF8(const std::vector<Letter>& letters);

private:
    std::vector<Letter> fLetters;
    QMLostLetters* fOuter;
};
