/*
 * Turns an RTF control word into the action a reader takes for it, by binary search in a table
 * built at compile time. Different words may share an action, as page and pagebb do, so the result
 * does not tell which word was read. The keys hold neither the backslash nor a numeric parameter:
 * for \fs24 the caller looks up fs and keeps the 24 itself. A word without an entry comes back as
 * kUnknown, never as an error.
 */
#include "QMRTFControlWords.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using Entry = std::pair<std::string_view, QMRTFWord>;

// Sorted by word, for the binary search below.
constexpr std::array kWords = {
    Entry{"ansi", QMRTFWord::kAnsi},
    Entry{"author", QMRTFWord::kSkipDestination},
    Entry{"b", QMRTFWord::kBold},
    Entry{"bullet", QMRTFWord::kBullet},
    Entry{"caps", QMRTFWord::kCaps},
    Entry{"colortbl", QMRTFWord::kSkipDestination},
    Entry{"emdash", QMRTFWord::kEmDash},
    Entry{"endash", QMRTFWord::kEnDash},
    Entry{"f", QMRTFWord::kFont},
    Entry{"fi", QMRTFWord::kFirstIndent},
    Entry{"field", QMRTFWord::kSkipDestination},
    Entry{"fonttbl", QMRTFWord::kFontTable},
    Entry{"footer", QMRTFWord::kSkipDestination},
    Entry{"footerf", QMRTFWord::kSkipDestination},
    Entry{"footerl", QMRTFWord::kSkipDestination},
    Entry{"footerr", QMRTFWord::kSkipDestination},
    Entry{"fs", QMRTFWord::kFontSize},
    Entry{"header", QMRTFWord::kSkipDestination},
    Entry{"headerf", QMRTFWord::kSkipDestination},
    Entry{"headerl", QMRTFWord::kSkipDestination},
    Entry{"headerr", QMRTFWord::kSkipDestination},
    Entry{"i", QMRTFWord::kItalic},
    Entry{"info", QMRTFWord::kSkipDestination},
    Entry{"ldblquote", QMRTFWord::kLeftDoubleQuote},
    Entry{"li", QMRTFWord::kLeftIndent},
    Entry{"line", QMRTFWord::kLine},
    Entry{"lquote", QMRTFWord::kLeftQuote},
    Entry{"mac", QMRTFWord::kMac},
    Entry{"object", QMRTFWord::kSkipDestination},
    Entry{"outl", QMRTFWord::kNoEffect},
    Entry{"page", QMRTFWord::kPageBreak},
    Entry{"pagebb", QMRTFWord::kPageBreak},
    Entry{"par", QMRTFWord::kParagraph},
    Entry{"pard", QMRTFWord::kParagraphDefaults},
    Entry{"pict", QMRTFWord::kSkipDestination},
    Entry{"plain", QMRTFWord::kPlain},
    Entry{"qc", QMRTFWord::kAlignCenter},
    Entry{"qj", QMRTFWord::kAlignJustify},
    Entry{"ql", QMRTFWord::kAlignLeft},
    Entry{"qr", QMRTFWord::kAlignRight},
    Entry{"rdblquote", QMRTFWord::kRightDoubleQuote},
    Entry{"ri", QMRTFWord::kRightIndent},
    Entry{"rquote", QMRTFWord::kRightQuote},
    Entry{"s", QMRTFWord::kStyle},
    Entry{"shad", QMRTFWord::kNoEffect},
    Entry{"strike", QMRTFWord::kStrike},
    Entry{"stylesheet", QMRTFWord::kStyleSheet},
    Entry{"tab", QMRTFWord::kTab},
    Entry{"tc", QMRTFWord::kSkipDestination},
    Entry{"u", QMRTFWord::kUnicode},
    Entry{"uc", QMRTFWord::kUnicodeSkip},
    Entry{"ul", QMRTFWord::kUnderline},
    Entry{"uld", QMRTFWord::kDottedUnderline},
    Entry{"uldb", QMRTFWord::kDoubleUnderline},
    Entry{"ulnone", QMRTFWord::kNoUnderline},
    Entry{"ulw", QMRTFWord::kWordUnderline},
    Entry{"xe", QMRTFWord::kSkipDestination},
};

// An entry out of order stops the build, since the binary search could then miss words that are in
// the table. A word sorts before the longer ones it begins, as in ul, uld, uldb, ulnone. Equal
// neighbours pass this check, and the search would then find the first of them.
static_assert(std::is_sorted(kWords.begin(), kWords.end(),
                             [](const Entry& a, const Entry& b) { return a.first < b.first; }));

}  // namespace

QMRTFWord QMFindRTFWord(std::string_view word) {
    // Finds the first entry that is not less than the word, which is where the word stands or
    // would be inserted.
    const auto found = std::lower_bound(kWords.begin(), kWords.end(), word,
                                        [](const Entry& entry, std::string_view key) { return entry.first < key; });
    // The place found proves no match by itself: bold lands on bullet and fails the comparison, as
    // does an empty word, which lands on ansi. A word past xe gives the end, so that test must
    // come before the entry is read.
    return found != kWords.end() && found->first == word ? found->second : QMRTFWord::kUnknown;
}
