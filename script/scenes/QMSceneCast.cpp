// A scene's cast: the speaking characters found in its Character
// paragraphs and the non-speaking ones the writer added, kept in the
// heading paragraph's run in the owning script's cast order.

#include <algorithm>

#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMParagraphRun.h"
#include "QMSPText.h"
#include "QMScene.h"
#include "QMScript.h"
#include "QMStringUtilities.h"

namespace {

// The type code of the paragraphs that CollectCastList takes speaking names from.
constexpr int32_t kCharacter = 5;

std::string ToUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// "  bob (V.O.)\r" gives "BOB".
std::string BareName(std::string text) {
    Trim(text, " \t\r");
    // Without a parenthesis find gives npos and substr keeps the whole text. A paragraph holding
    // only "(V.O.)" becomes empty, and CollectCastList skips it.
    text = text.substr(0, text.find('('));
    // Cutting at the parenthesis leaves the blank before it; untrimmed, "BOB " and "BOB" would
    // count as two characters.
    Trim(text, " \t\r");
    return ToUpper(std::move(text));
}

}  // namespace

void QMScene::SortByScript(QMCastEntryList& list) const {
    if (fText) list.Sort(fText->GetScript().GetCastOrder());
}

QMCastEntryList QMScene::GetCastList() const {
    const QMSPParagraphRun* run = FindHeadingRun();
    if (IsBeyondText()) return {};
    // A heading without a run has no list yet, so it is treated like a stale one.
    if (run == nullptr || !run->IsCastListCurrent()) {
        // The script rebuilds the list of the scene at the offset.
        QMNotificationCenter::Instance()->PostNamedMessageWithInfo(
            std::string(QMNotificationNames::kRebuildSceneCastList), std::to_string(fOffset), &fText->GetScript());
        // Looked up again because the rebuild may have made the run. If nothing answered the
        // message, the list is returned as it stands, or empty when there is still no run.
        run = FindHeadingRun();
    }
    return run ? run->GetCastList() : QMCastEntryList();
}

// Never asks for a rebuild. CollectCastList relies on this: calling GetCastList there would ask
// for another rebuild in the middle of one.
QMCastEntryList QMScene::GetStoredCastList() const {
    const QMSPParagraphRun* run = FindHeadingRun();
    return run ? run->GetCastList() : QMCastEntryList();
}

QMCastEntryList QMScene::GetNonSpeakingEntries() const {
    const QMSPParagraphRun* run = FindHeadingRun();
    return run ? run->GetCastList().GetNonSpeaking() : QMCastEntryList();
}

std::string QMScene::FindArcBeat(const std::string& name) const {
    const QMSPParagraphRun* run = FindHeadingRun();
    return run ? run->GetCastList().GetValue(name) : std::string();
}

void QMScene::AddCastEntry(const std::string& name, const std::string& value, bool speaking) const {
    if (QMSPParagraphRun* run = GetHeadingRun())
        run->GetCastList().Add(name, value, speaking, fText->GetScript().GetCastOrder());
}

void QMScene::RemoveCastEntry(const std::string& name) const {
    QMSPParagraphRun* run = GetHeadingRun();
    if (run == nullptr) return;
    QMCastEntryList list;
    bool removed = false;
    for (const QMCastEntry& entry : run->GetCastList().GetEntries()) {
        // Only the first match is dropped. A speaking entry is kept even when its name matches,
        // since it comes from the scene's own paragraphs.
        if (!removed && !entry.speaking && EqualsIgnoringAsciiCase(entry.name, name)) {
            removed = true;
            continue;
        }
        // Custom mode keeps the remaining entries in the order they had.
        list.Add(entry.name, entry.value, entry.speaking, {QMCastSort::kCustom, {}});
    }
    run->SetCastList(list);
}

void QMScene::SetArcBeat(const std::string& name, const std::string& value) const {
    if (QMSPParagraphRun* run = GetHeadingRun())
        run->GetCastList().SetValue(name, value, fText->GetScript().GetCastOrder());
}

void QMScene::RenameCastEntry(const std::string& oldName, const std::string& newName) const {
    QMSPParagraphRun* run = GetHeadingRun();
    if (run == nullptr) return;
    const auto& entries = run->GetCastList().GetEntries();
    // The old name must match exactly, case included, unlike in RemoveCastEntry. When it isn't
    // found, nothing changes.
    auto found = std::find_if(entries.begin(), entries.end(), [&](const QMCastEntry& e) { return e.name == oldName; });
    if (found == entries.end()) return;
    // A copy, because the merge changes the list that found points into.
    const QMCastEntry first = *found;
    run->GetCastList().MergeUnderName(first, newName, fText->GetScript().GetCastOrder());
}

void QMScene::SetCastList(const QMCastEntryList& list) const {
    if (QMSPParagraphRun* run = GetHeadingRun()) run->SetCastList(list);
}

QMCastEntryList QMScene::CollectCastList() const {
    // The text holds only names, so the arc beats and the non-speaking entries have to come from
    // the stored list.
    const QMCastEntryList old = GetStoredCastList();
    QMCastEntryList cast;
    std::vector<QMCastEntry> entries;
    for (auto i = BeginParagraphs(); i != EndParagraphs(); ++i) {
        if (i->GetTypeCode() != kCharacter) continue;
        const std::string name = BareName(i->GetText());
        const bool seen =
            std::any_of(entries.begin(), entries.end(), [&](const QMCastEntry& e) { return e.name == name; });
        // A character is listed once, at the first appearance, with the arc beat stored under that
        // name: "BOB" and a later "Bob (V.O.)" make one entry.
        if (!name.empty() && !seen) entries.push_back({name, old.GetValue(name), true});
    }
    // Kept in a local so that the entries looped over below outlive the call that made them.
    const QMCastEntryList nonSpeaking = old.GetNonSpeaking();
    for (const QMCastEntry& quiet : nonSpeaking.GetEntries()) {
        auto same =
            std::find_if(entries.begin(), entries.end(), [&](const QMCastEntry& e) { return e.name == quiet.name; });
        // A non-speaking character who now has a Character paragraph is already listed as
        // speaking, so the quiet entry is dropped.
        if (same == entries.end()) entries.push_back(quiet);
    }
    // Appended in order of appearance; custom-mode adds keep that order.
    for (const QMCastEntry& entry : entries)
        cast.Add(entry.name, entry.value, entry.speaking, {QMCastSort::kCustom, {}});
    // Sorted last, once all entries are in, so speaking and non-speaking names share one order.
    SortByScript(cast);
    return cast;
}

void QMScene::RebuildCastList() const {
    // Makes the heading's run before the walk, and stops here when the handle is invalid.
    if (GetHeadingRun() == nullptr) return;
    const QMCastEntryList cast = CollectCastList();
    // The run may have moved in the list while the walk ran; find it again.
    QMSPParagraphRun* run = GetHeadingRun();
    if (run == nullptr) return;
    run->SetCastList(cast);
    // Set after the new list is in place; from then on GetCastList returns it without posting a
    // message, until the flag is cleared.
    run->SetCastListCurrent(true);
}
