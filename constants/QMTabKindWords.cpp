/*
 * Translates tab kinds to words and back through one array whose index is the kind, so reordering
 * its entries would change the meaning of stored documents.
 */
#include "QMTabKindWords.h"

#include <array>

namespace {

// Indexed by kind; kind 0 has no word.
constexpr std::array<std::string_view, 5> kTabKindWords = {"", "Left", "Center", "Right", "Decimal"};

}  // namespace

std::string_view TabKindToWord(int32_t kind) {
    // Checked while still signed: cast to size_t, a negative kind would become a huge index.
    if (kind < 1 || kind >= static_cast<int32_t>(kTabKindWords.size()))
        return {};
    return kTabKindWords[static_cast<size_t>(kind)];
}

int32_t TabKindFromWord(std::string_view word) {
    for (size_t kind = 1; kind < kTabKindWords.size(); ++kind) {
        if (kTabKindWords[kind] == word)
            return static_cast<int32_t>(kind);
    }
    return 0;
}
