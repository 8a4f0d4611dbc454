// Page labels of locked pages: run labels with letter suffixes, the label
// of any text position, label ranges of merged pages and the search for a
// page by its label.

#include <cctype>
#include <cstdio>
#include <algorithm>
#include <string>
#include <vector>

#include "QMLockedPageMgr.h"

std::string QMLockedPageMgr::LetterSuffix(int32_t index) {
    // Bijective base 26, so index 26 follows Z with AA instead of running
    // into the punctuation after Z.
    std::string letters;
    for (int64_t n = static_cast<int64_t>(index) + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

std::string QMLockedPageMgr::JoinPageLabels(const std::string& earlier, const std::string& later) {
    const size_t dashEarlier = earlier.find('-');
    const size_t dashLater = later.find('-');
    const std::string head = dashEarlier == std::string::npos ? earlier : earlier.substr(0, dashEarlier);
    const std::string tail = dashLater == std::string::npos ? later : later.substr(dashLater + 1);
    return head + "-" + tail;
}

std::string QMLockedPageMgr::GetRunLabel(size_t run, int32_t firstPageNumber) const {
    if (run >= fRuns.size()) return {};
    if (!fRuns[run].GetPageNumber().empty()) return fRuns[run].GetPageNumber();
    // The letters of each level, deepest first; joined the other way round.
    std::vector<std::string> letters;
    size_t length = 0;
    size_t current = run;
    const int32_t deepest = std::min(fRuns[run].GetLockLevel(), kMaxLockLevel);
    for (int32_t level = deepest; level >= 1 && length < size_t(kMaxLabelLength); --level) {
        while (current > 0 && fRuns[current].GetLockLevel() != level) --current;
        size_t j = 0;
        for (size_t k = current + 1; k < fRuns.size() && fRuns[k].GetLockLevel() >= level && j < size_t(kMaxLabelLength); ++k)
            if (fRuns[k].GetLockLevel() == level && fRuns[k].GetLevelIndex() == fRuns[current].GetLevelIndex()) ++j;
        letters.push_back(std::string(j, 'a') + LetterSuffix(fRuns[current].GetLevelIndex()));
        length += letters.back().size();
    }
    while (current > 0 && fRuns[current].GetLockLevel() != 0) --current;
    std::string label = std::to_string(static_cast<int64_t>(fRuns[current].GetLevelIndex()) + firstPageNumber);
    for (auto level = letters.rbegin(); level != letters.rend(); ++level) label += *level;
    if (label.size() > size_t(kMaxLabelLength)) label.resize(size_t(kMaxLabelLength));
    return label;
}

// The run whose label stands for the pages before run n.
int32_t QMLockedPageMgr::RunBeforeNext(int32_t r, int32_t n) const {
    const int32_t size = static_cast<int32_t>(fRuns.size());
    if (n == 0 || (n < size && fRuns[n].GetPosition() < 0)) return n;
    return n > r ? n - 1 : r;
}

std::string QMLockedPageMgr::GetLockedPageLabel(int32_t r, int32_t n, int32_t c) const {
    const int32_t first = GetFirstPageNumber();
    if (c != 0 || r == 0) {
        std::string label = GetRunLabel(static_cast<size_t>(r), first);
        if (n - r > 1) label += "-" + GetRunLabel(static_cast<size_t>(RunBeforeNext(r, n)), first);
        return label;
    }
    // Several locked pages squeezed onto the first page.
    return std::to_string(first) + "-" + std::to_string(first - 1 + n);
}

std::string QMLockedPageMgr::GetUnlockedPageLabel(int32_t r, int32_t n, int32_t c, int32_t d) const {
    const int32_t first = GetFirstPageNumber();
    if (r + 1 >= static_cast<int32_t>(fRuns.size()))
        return std::to_string(static_cast<int64_t>(first) - 1 + fRuns[r].GetLevelIndex() + (d - c) + 1);
    const int32_t s = RunBeforeNext(r, n);
    std::string label = GetRunLabel(static_cast<size_t>(s), first);
    const int32_t level = fRuns[s].GetLockLevel();
    for (size_t k = static_cast<size_t>(s) + 1; k < fRuns.size() && fRuns[k].GetLockLevel() > level; ++k)
        if (fRuns[k].GetLockLevel() == level + 1 && fRuns[k].GetLevelIndex() == 0) label += 'a';
    return label + LetterSuffix(d - c - 1);
}

std::string QMLockedPageMgr::GetPageLabel(int32_t offset) const {
    if (fRuns.empty() || fText == nullptr) return {};
    const int32_t r = std::max(LastRunAtOrBefore(offset), 0);
    const int32_t n = FirstRunAfter(offset);
    const int32_t c = fText->GetPageIndexAt(fRuns[r].GetPosition());
    const int32_t d = fText->GetPageIndexAt(offset);
    return d == c ? GetLockedPageLabel(r, n, c) : GetUnlockedPageLabel(r, n, c, d);
}

namespace {

bool SameLabel(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

int32_t QMLockedPageMgr::FindPageByLabel(const std::string& label) const {
    // Bounded by the page count and -1 when no page carries the label, so an
    // empty text or a label past the end never answers some other page.
    if (fText == nullptr || fRuns.empty()) return -1;
    const int32_t pages = fText->GetPageCount();
    for (int32_t i = 0; i < pages; ++i) {
        const int32_t start = fText->GetPageStart(i);
        if (SameLabel(GetPageLabel(start), label)) return start;
    }
    return -1;
}
