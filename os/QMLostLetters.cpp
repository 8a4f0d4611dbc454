#include "QMLostLetters.h"

#include <algorithm>

#include "QMCodePage.h"

namespace {

thread_local QMLostLetters* gInnermost = nullptr;

// A text of many foreign letters notes few distinct ones; a hostile text
// is held to a bounded list all the same.
constexpr size_t kMostLetters = 4096;
// A message names this many and counts the rest.
constexpr size_t kLettersNamed = 24;

}  // namespace

QMLostLetters::QMLostLetters() : fOuter(gInnermost) { gInnermost = this; }

QMLostLetters::~QMLostLetters() { gInnermost = fOuter; }

void QMLostLetters::Note(char32_t codePoint, char standIn) {
    if (!gInnermost) return;
    std::vector<Letter>& letters = gInnermost->fLetters;
    if (letters.size() >= kMostLetters) return;
    const auto same = [codePoint](const Letter& letter) { return letter.codePoint == codePoint; };
    if (std::none_of(letters.begin(), letters.end(), same)) letters.push_back({codePoint, standIn});
}

std::string QMLostLetters::DescribeUTF8(const std::vector<Letter>& letters) {
    std::string text;
    for (size_t i = 0; i < letters.size() && i < kLettersNamed; ++i) {
        if (!text.empty()) text += ", ";
        text += QMCodePage::CodePointToUTF8(letters[i].codePoint) + " \u2192 " +
                QMCodePage::ToUTF8(std::string(1, letters[i].standIn));
    }
    if (letters.size() > kLettersNamed) text += " and " + std::to_string(letters.size() - kLettersNamed) + " more";
    return text;
}
