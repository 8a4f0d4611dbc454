/*
 * Keeps cast entries under names in capitals. Names enter through Add, which folds the case, skips
 * a name already there and sorts by name, so another order set by Sort lasts until the next Add.
 * SetValue and Remove match the name as given, while GetValue folds and trims it first.
 */
#include "QMCastEntryList.h"

#include <algorithm>

#include "QMStringUtilities.h"

namespace {

// Changes a to z alone; the bytes of accented letters pass through as they are.
std::string ToUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Compared as unsigned because plain char may be signed, which would put bytes from 0x80 up before
// the letters.
bool ByName(const QMCastEntry& a, const QMCastEntry& b) {
    return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                        [](char x, char y) { return uint8_t(x) < uint8_t(y); });
}

}  // namespace

void QMCastEntryList::Add(const std::string& name, const std::string& value, bool speaking) {
    const bool present = std::any_of(fEntries.begin(), fEntries.end(),
                                     [&](const QMCastEntry& e) { return EqualsIgnoringAsciiCase(e.name, name); });
    // An entry already there keeps its value and speaking flag.
    if (!present) fEntries.push_back({ToUpper(name), value, speaking});
    // The list follows the sort order of the script shown in the active
    // pane; without panes that is the order by name.
    Sort(QMCastSort::kByName);
}

void QMCastEntryList::Sort(QMCastSort mode) {
    if (mode == QMCastSort::kByName) {
        std::stable_sort(fEntries.begin(), fEntries.end(), ByName);
    } else if (mode == QMCastSort::kSpeakingFirst) {
        // Returns the first non-speaking entry, so the sort below touches just the tail: C
        // speaking, B, D speaking, A becomes C, D, A, B.
        auto quiet = std::stable_partition(fEntries.begin(), fEntries.end(),
                                           [](const QMCastEntry& e) { return e.speaking; });
        std::stable_sort(quiet, fEntries.end(), ByName);
    }
}

void QMCastEntryList::SetValue(const std::string& name, const std::string& value) {
    bool found = false;
    for (auto& entry : fEntries) {
        if (entry.name != name) continue;
        entry.value = value;
        found = true;
    }
    if (!found) Add(name, value, false);
}

void QMCastEntryList::Remove(const std::string& name) {
    std::erase_if(fEntries, [&](const QMCastEntry& e) { return e.name == name; });
}

std::string QMCastEntryList::GetValue(const std::string& name) const {
    std::string key = ToUpper(name);
    Trim(key, " \t");
    for (const auto& entry : fEntries)
        if (entry.name == key) return entry.value;
    // An entry with an empty value gives the same result, so this alone does not prove the name
    // absent.
    return {};
}

QMCastEntryList QMCastEntryList::GetNonSpeaking() const {
    QMCastEntryList quiet;
    // Copied past Add, so the entries keep this list's current order.
    for (const auto& entry : fEntries)
        if (!entry.speaking) quiet.fEntries.push_back(entry);
    return quiet;
}
