// Setting a field's text: web and mail addresses become links that open
// when the writer releases the mouse on them.
//
// The addresses are taken out of the string one prefix at a time, and the
// rest goes in as plain text. The links then go back in from the last one
// found to the first, each at the offset it was taken from: at that moment
// the text is exactly the string it was taken out of, so every offset is
// right and the text ends up equal to the string that was given.

#include <deque>
#include <string>
#include <string_view>

#include "QMApplicationLauncher.h"
#include "QMProgramRangeSpecs.h"
#include "QMTxText.h"
#include "QMTxTextEdit.h"
#include "TxLinkText.h"

namespace {

// In the order they are looked for: a later pass no longer sees the links
// taken out by an earlier one ("http://www.a" is one "http:" link).
constexpr std::string_view kLinkPrefixes[] = {"http:", "https:", "www.", "mailto:"};
// A link runs up to the first of these. A zero byte ends it too: the
// engine takes link texts up to their first zero.
constexpr char kLinkEnds[] = {' ', '\t', '\f', '\v', '\n', '\r', '\0'};

struct LinkEntry {
    std::string text;
    int32_t offset;
};

// Takes the links of every prefix out of the string, in the order found.
std::deque<LinkEntry> TakeOutLinks(std::string& text) {
    std::deque<LinkEntry> links;
    for (const std::string_view prefix : kLinkPrefixes) {
        size_t at = text.find(prefix);
        while (at != std::string::npos) {
            size_t end = text.find_first_of(std::string_view(kLinkEnds, sizeof kLinkEnds), at);
            if (end == std::string::npos) end = text.size();
            links.push_back({text.substr(at, end - at), static_cast<int32_t>(at)});
            text.erase(at, end - at);
            at = text.find(prefix, at + 1);
        }
    }
    return links;
}

std::string TargetOf(const std::string& linkText) {
    return linkText.front() == 'w' ? "http://" + linkText : linkText;
}

// Opens a link's target when the mouse is released on it.
void OpenLinkOnRelease(TxDocRef, TxLinkRecord*, int32_t verb, int32_t, const char* name) {
    if (static_cast<int16_t>(verb) != kTxLinkRelease || name == nullptr) return;
    if (QMApplicationLauncher* launcher = QMApplicationLauncher::Instance()) launcher->OpenURL(name);
}

}  // namespace

void QMTxTextEdit::SetText(const std::string& text) {
    QMTxText* target = GetTextObject();
    if (!target) return;
    std::string plain = text;
    std::deque<LinkEntry> links = TakeOutLinks(plain);
    target->InsertText(plain, QMProgramRangeSpecs::Document(), QMKeepFormat::kNo, QMRedraw::kNo);
    while (!links.empty()) {
        const LinkEntry& link = links.back();
        const TxRange range{link.offset, link.offset + static_cast<int32_t>(link.text.size())};
        TxNewLinkSource(target->GetEngineDocument(), &range, TargetOf(link.text).c_str(), link.text.c_str(),
                        &OpenLinkOnRelease, 0, 0, 0, 0);
        links.pop_back();
    }
    // After the links: a link that goes in at the caret would push it on.
    target->SetSelection(QMRangeSpec::QMRangeSpecAtOffset(0), QMRedraw::kNo);
}
