/*
 * Keeps cast entries under names in ASCII capitals. Add and MergeUnderName match names whatever
 * their ASCII case, while SetValue's search and Remove need the stored spelling. Adding and
 * merging end with a sort in the order the caller passes, since the list stores none itself.
 */
#include "QMCastEntryList.h"

#include <algorithm>

#include "QMStringUtilities.h"

namespace {

// Only a to z change, so the bytes of non-ASCII letters stay intact.
std::string ToUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool ByName(const QMCastEntry& a, const QMCastEntry& b) {
    // Comparing as unsigned puts bytes above 127 after ASCII whether or not char is signed.
    return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                        [](char x, char y) { return uint8_t(x) < uint8_t(y); });
}

}  // namespace

void QMCastEntryList::Add(const std::string& name, const std::string& value, bool speaking,
                          const QMCastOrder& order) {
    // An entry already present keeps its value and speaking flag; the arguments are then ignored.
    const bool present = std::any_of(fEntries.begin(), fEntries.end(),
                                     [&](const QMCastEntry& e) { return EqualsIgnoringAsciiCase(e.name, name); });
    if (!present) fEntries.push_back({ToUpper(name), value, speaking});
    // The order of the script that owns the list, whichever script the
    // writer is looking at.
    Sort(order);
}

void QMCastEntryList::Sort(QMCastSort mode) {
    if (mode == QMCastSort::kByName) {
        std::stable_sort(fEntries.begin(), fEntries.end(), ByName);
    } else if (mode == QMCastSort::kSpeakingFirst) {
        auto quiet = std::stable_partition(fEntries.begin(), fEntries.end(),
                                           [](const QMCastEntry& e) { return e.speaking; });
        std::stable_sort(quiet, fEntries.end(), ByName);
    }
}

void QMCastEntryList::Sort(const QMCastOrder& order) {
    if (order.mode != QMCastSort::kCustom) {
        Sort(order.mode);
        return;
    }
    auto rank = [&](const QMCastEntry& e) {
        // A name not listed ranks as the list's size, behind all others: with custom names B, A
        // the entries A, B, C rank 1, 0, 2 and come out B, A, C.
        return std::find(order.custom.begin(), order.custom.end(), e.name) - order.custom.begin();
    };
    std::stable_sort(fEntries.begin(), fEntries.end(),
                     [&](const QMCastEntry& a, const QMCastEntry& b) { return rank(a) < rank(b); });
}

void QMCastEntryList::MergeUnderName(const QMCastEntry& entry, const std::string& newName,
                                     const QMCastOrder& order) {
    // Copied because `entry` may refer into fEntries, where Remove would invalidate it.
    const QMCastEntry moved = entry;
    Remove(moved.name);
    bool found = false;
    for (auto& e : fEntries) {
        if (!EqualsIgnoringAsciiCase(e.name, newName)) continue;
        // The entry already there keeps its own value; the moved one's value is dropped.
        e.speaking = e.speaking || moved.speaking;
        found = true;
    }
    if (!found) fEntries.push_back({ToUpper(newName), moved.value, moved.speaking});
    Sort(order);
}

void QMCastEntryList::SetValue(const std::string& name, const std::string& value, const QMCastOrder& order) {
    bool found = false;
    for (auto& entry : fEntries) {
        if (entry.name != name) continue;
        entry.value = value;
        found = true;
    }
    if (!found) Add(name, value, false, order);
}

void QMCastEntryList::Remove(const std::string& name) {
    std::erase_if(fEntries, [&](const QMCastEntry& e) { return e.name == name; });
}

std::string QMCastEntryList::GetValue(const std::string& name) const {
    std::string key = ToUpper(name);
    Trim(key, " \t");
    for (const auto& entry : fEntries)
        if (entry.name == key) return entry.value;
    return {};
}

QMCastEntryList QMCastEntryList::GetNonSpeaking() const {
    QMCastEntryList quiet;
    // Copied in list order, so the result needs no sort.
    for (const auto& entry : fEntries)
        if (!entry.speaking) quiet.fEntries.push_back(entry);
    return quiet;
}
