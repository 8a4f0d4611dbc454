/*
 * Works out names and activate-in texts for macros without changing the list. QMNewMacroName finds
 * the next free number by scanning the existing names. QMActivateInSelection and QMActivateInText
 * convert between a stored text and one flag per element name; a choice cut at the length limits
 * reads back with fewer names.
 */
#include "QMMacroListEdits.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace {

constexpr size_t kMostChosen = 64;
constexpr size_t kLongestText = 255;

// The decimal number at the start of the text after blanks; -1 when there
// is none.
int64_t LeadingNumber(const std::string& text, size_t from) {
    while (from < text.size() && std::isblank(static_cast<unsigned char>(text[from]))) ++from;
    // Stays -1 until a digit is seen, which tells "no number" from a real 0.
    int64_t value = -1;
    for (; from < text.size() && std::isdigit(static_cast<unsigned char>(text[from])); ++from) {
        value = std::max<int64_t>(value, 0);
        // The bound leaves room for one more digit, and for the 1 that QMNewMacroName adds.
        if (value > (INT64_MAX - 9) / 10) break;  // a run of digits too long to count stays as read
        value = value * 10 + (text[from] - '0');
    }
    return value;
}

}  // namespace

std::string QMNewMacroName(const QMMacroList& macros, const std::string& prefix) {
    // For the prefix "Macro " the stem is "Macro", so "Macro 3" and "Macro12" both count and the
    // new name is "Macro 13".
    const std::string stem = prefix.empty() ? prefix : prefix.substr(0, prefix.size() - 1);
    int64_t largest = 0;
    for (const QMMacroObject& macro : macros) {
        const std::string& name = macro.GetName();
        if (name.compare(0, stem.size(), stem) != 0) continue;
        // A name without a number gives -1 + 1 = 0 and so never raises the largest.
        largest = std::max(largest, LeadingNumber(name, stem.size()) + 1);
    }
    return prefix + std::to_string(std::max<int64_t>(largest, 1));
}

std::vector<bool> QMActivateInSelection(const std::string& activateIn, const std::vector<std::string>& names,
                                        const std::string& noneText) {
    if (activateIn.empty() || activateIn == QMMacroObject::kActivateInAll) return std::vector<bool>(names.size(), true);
    std::vector<bool> chosen(names.size(), false);
    if (activateIn == noneText) return chosen;
    size_t start = 0;
    // Pieces that match no name are skipped, and a name listed twice in `names` is chosen at both
    // places.
    for (size_t end; (end = activateIn.find(QMMacroObject::kListEnd, start)) != std::string::npos; start = end + 1) {
        const std::string piece = activateIn.substr(start, end - start);
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == piece) chosen[i] = true;
    }
    return chosen;
}

std::string QMActivateInText(const std::vector<std::string>& names, const std::vector<bool>& chosen,
                             const std::string& noneText) {
    size_t count = 0;
    // Names beyond the end of `chosen` count as not chosen.
    for (size_t i = 0; i < names.size(); ++i) count += i < chosen.size() && chosen[i];
    // Tested before the zero case, so an empty list of names gives "All", not the none text.
    if (count == names.size()) return QMMacroObject::kActivateInAll;
    if (count == 0) return noneText;
    std::string text;
    size_t taken = 0;
    for (size_t i = 0; i < names.size() && taken < kMostChosen; ++i) {
        if (i >= chosen.size() || !chosen[i]) continue;
        // The 1 is for the end mark: after 250 characters a name of 4 still fits at 255, one of 5
        // ends the list, and later shorter names are not tried.
        if (text.size() + names[i].size() + 1 > kLongestText) break;
        text += names[i];
        text += QMMacroObject::kListEnd;
        ++taken;
    }
    return text;
}
