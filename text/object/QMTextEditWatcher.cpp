#include "QMTextEditWatcher.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Every watcher with the text it watches; main thread only. Few texts are
// watched at once, so a flat list serves.
std::vector<std::pair<QMTxText*, QMTextEditWatcher*>>& Watchers() {
    static std::vector<std::pair<QMTxText*, QMTextEditWatcher*>> watchers;
    return watchers;
}

}  // namespace

QMTextEditWatcher::~QMTextEditWatcher() { WatchText(nullptr); }

void QMTextEditWatcher::WatchText(QMTxText* text) {
    auto& watchers = Watchers();
    std::erase_if(watchers, [&](const auto& entry) { return entry.second == this; });
    fWatched = text;
    if (text) watchers.emplace_back(text, this);
}

namespace {

// A watcher may stop watching, or go, while it is told: walk a copy and
// tell only those still watching this text.
template <class Tell>
void TellEach(QMTxText& text, const Tell& tell) {
    const auto watchers = Watchers();
    for (const auto& [watched, watcher] : watchers) {
        if (watched != &text) continue;
        const auto& now = Watchers();
        if (std::find(now.begin(), now.end(), std::make_pair(watched, watcher)) != now.end()) tell(*watcher);
    }
}

}  // namespace

void QMTextEditWatcher::TellWatchers(QMTxText& text, int32_t offset, int32_t delta) {
    TellEach(text, [&](QMTextEditWatcher& watcher) { watcher.TextEdited(offset, delta); });
}

void QMTextEditWatcher::TellWholeText(QMTxText& text) {
    TellEach(text, [](QMTextEditWatcher& watcher) { watcher.WholeTextChanged(); });
}

void QMTextEditWatcher::TextGone(QMTxText* text) {
    auto& watchers = Watchers();
    for (auto& [watched, watcher] : watchers)
        if (watched == text) watcher->fWatched = nullptr;
    std::erase_if(watchers, [&](const auto& entry) { return entry.first == text; });
}
