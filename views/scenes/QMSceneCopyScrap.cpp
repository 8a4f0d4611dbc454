/*
 * Copies whole scenes out of a script, carries them over the clipboard and pastes them at a scene
 * boundary. Fill() stores one scrap per scene in fScenes, a map keyed by scene number, so scenes
 * are written and pasted in script order whatever order they were selected in. fSource remembers
 * which script they came from, which CanPasteAt() uses to refuse pointless moves.
 * QMSceneCopyScrapFactory ties the steps together: fill and put on the clipboard, or read, bring
 * the scene list up to date and paste.
 */
#include "QMSceneCopyScrap.h"

#include <algorithm>
#include <cstdint>

#include "QMAlert.h"
#include "QMClipboardAccess.h"
#include "QMDialogTypes.h"
#include "QMClipboardFormats.h"
#include "QMElementList.h"
#include "QMException.h"
#include "QMIStream.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMRangeSpec.h"
#include "QMSPScrapText.h"
#include "QMSPText.h"
#include "QMScene.h"
#include "QMSceneSummaries.h"
#include "QMScript.h"
#include "QMTxText.h"

namespace {

constexpr int32_t kSceneHeadingType = 3;
constexpr const char* kDamagedScenes = "The scenes on the clipboard are damaged and cannot be pasted.";

bool EndsWithReturn(QMSPScrapText& scrap) {
    QMTxText& text = scrap.GetText();
    const int32_t length = text.GetTextLength();
    return length > 0 && text.GetText(QMRangeSpec(length - 1, length), QMCaseStyles::kIgnore,
                                      QMObjectMarks::kKeep) == "\r";
}

}  // namespace

// Folds the script's address into 32 bits by combining its upper and lower halves:
// 0x00007F1200001000 gives 0x1000 ^ 0x7F12 = 0x6F12. The number stands for the script object in
// memory, not for its contents.
int32_t QMSceneCopyScrap::IdentityOf(const QMScript& script) {
    const auto address = reinterpret_cast<uintptr_t>(&script);
    return static_cast<int32_t>(static_cast<uint32_t>(address ^ (static_cast<uint64_t>(address) >> 32)));
}

void QMSceneCopyScrap::Fill(QMScript& script, const std::vector<QMScene>& scenes) {
    fScenes.clear();
    fSource = IdentityOf(script);
    QMSPText& text = script.GetText();
    QMTxText& tx = QMTxTextOf(text);
    // The user's selection is saved here and set again after the copying, so that Fill() leaves it
    // as it was.
    const QMGenericRange<int> selection = text.GetSelectionRange();
    for (const QMScene& scene : scenes) {
        const int32_t number = script.FindScene(scene);
        // Skips a scene whose number lies beyond the script's list, so only scenes found there get
        // a map entry.
        if (text.GetTextLength() == 0 || number >= script.GetSceneCount()) continue;
        const QMGenericRange<int> range = scene.GetRange();
        auto scrap = std::make_shared<QMSPScrapText>();
        if (range.GetEnd() > range.GetStart()) {
            tx.CopyToScrap(*scrap, QMRangeSpec(range.GetStart(), range.GetEnd()));
        } else {
            // An empty heading at the end: the return before it carries it.
            tx.CopyToScrap(*scrap, QMRangeSpec(range.GetStart() - 1, range.GetEnd()));
        }
        fScenes[number] = std::move(scrap);
    }
    text.SetSelection(selection);
}

std::set<int32_t> QMSceneCopyScrap::GetSceneNumbers() const {
    std::set<int32_t> numbers;
    for (const auto& entry : fScenes) numbers.insert(entry.first);
    return numbers;
}

// Scenes from another script may go at any boundary from 0 to itemCount. The unsigned casts turn a
// negative target into a huge number, so one comparison rejects both ends.
bool QMSceneCopyScrap::CanPasteAt(const QMScript& script, int32_t itemCount, int32_t target) const {
    if (fScenes.empty()) return false;
    const auto unsignedTarget = static_cast<uint32_t>(target);
    const auto count = static_cast<uint32_t>(itemCount);
    if (!IsFromScript(script)) return unsignedTarget <= count;
    if (unsignedTarget > count) return false;
    // Back in their own script, scenes may not land right before or right after a copied one,
    // where nothing would move. With scene 2 copied, targets 2 and 3 are refused while 1 and 4 are
    // accepted.
    return fScenes.count(target) == 0 && fScenes.count(target - 1) == 0;
}

// Returns the offset where the first pasted scene starts, or -1 when there is nothing to paste. A
// target outside the scene list means after the last scene. The list is rebuilt first because the
// insertion offset is read from it.
int32_t QMSceneCopyScrap::PasteAtScene(QMScript& script, int32_t target) {
    if (fScenes.empty()) return -1;
    QMSPText& text = script.GetText();
    script.RebuildSceneListIfStale();
    const int32_t sceneCount = script.GetSceneCount();
    QMSPScrapText& last = *fScenes.rbegin()->second;
    int32_t offset = 0;
    bool appending = false;
    if (sceneCount == 0) {
        // Into a script without scenes: after whatever text it holds.
        offset = text.GetTextLength();
        appending = true;
    } else if (target >= 0 && target < sceneCount) {
        offset = script.GetScene(target).GetRange().GetStart();
    } else {
        // After the last scene: the scenes arrive as whole paragraphs after
        // the script's last one; a return the last scene brings along is
        // taken off again below, so no empty paragraph is left at the end.
        offset = text.GetTextLength();
        appending = true;
    }
    if (sceneCount > 0 && target >= 0 && target < sceneCount) {
        const QMGenericRange<int> range = script.GetScene(target).GetRange();
        // The target is an empty heading with no text of its own, and the last scene lacks a
        // closing return. The return is added to the scrap itself before pasting, so that scene
        // does not share a paragraph with the target.
        if (range.GetEnd() <= range.GetStart() && !EndsWithReturn(last)) {
            QMTxText& lastText = last.GetText();
            const int32_t length = lastText.GetTextLength();
            lastText.InsertTextRaw("\r", QMRangeSpec(length, length));
        }
    }
    std::vector<int32_t> starts;
    for (auto& [number, scrap] : fScenes) {
        const int32_t length = scrap->GetText().GetTextLength();
        const QMGenericRange<int> took = text.PasteScrap(*scrap, QMRangeSpec(offset, offset));
        starts.push_back(took.GetStart());
        offset = starts.back() + std::max(length, 1);
        // A scene that ended the text it came from has no closing return
        // and may run into the heading it was pasted before: the heading
        // gets its own paragraph back.
        const int32_t end = took.GetEnd();
        // A scene of 30 characters without a return, pasted at 100, ends at 130. If no return
        // follows there, one goes in at 130 and the next paragraph starts at 131. That offset
        // joins the starts, so the paragraph is made a heading again below, and later scenes are
        // pasted from there. When appending there is no following heading to protect.
        if (!appending && end > 0 && end < text.GetTextLength() && text.GetText({end - 1, end}) != "\r" &&
            text.GetText({end, end + 1}) != "\r") {
            text.InsertText("\r", QMRangeSpec(end, end));
            starts.push_back(end + 1);
            offset = end + 1;
        }
    }
    const int32_t length = text.GetTextLength();
    if (appending && length > 0 && text.GetText({length - 1, length}) == "\r")
        text.DeleteRange(QMRangeSpec(length - 1, length));
    // Each scene starts with its heading, whatever the paragraph it was
    // pasted into held (an empty heading line comes as one return).
    if (const QMElement* heading = script.GetElementList().FindByTypeCode(kSceneHeadingType))
        for (int32_t start : starts)
            if (script.GetElementTypeAt(start) != kSceneHeadingType)
                script.SetElementOnRange(*heading, QMRangeSpec(start, start), QMKeepParentheses::kNo);
    // Refreshed last, once the text and the heading types are both final.
    script.RefreshSceneList();
    return starts.empty() ? -1 : starts.front();
}

// Answers false when the clipboard holds no scenes, but throws when it holds scenes that cannot be
// read. ReadScenesToPaste() turns that exception into an alert.
bool QMSceneCopyScrap::ReadFromClipboard() {
    if (!IsFormatOnClipboard(QMClipboardFormats::Scenes())) return false;
    std::unique_ptr<QMMemObject> block = GetDataFromClipboard(QMClipboardFormats::Scenes());
    if (!block) return false;
    QMIStream in(*block);
    try {
        in.ReadObject(*this);
    } catch (const QMException&) {
        // The stream's own words ("Corrupted file") would name no file
        // the writer knows of.
        throw QMException(kDamagedScenes, 0);
    }
    return true;
}

bool QMSceneCopyScrap::ReadScenesToPaste() {
    try {
        return ReadFromClipboard() && GetSceneCount() > 0;
    } catch (const QMException&) {
        ShowAlert(kDamagedScenes, "Copy the scenes again and paste them from there.", kQMAlertButtonsOK,
                  WarningDialogType());
        return false;
    }
}

void QMSceneCopyScrap::PutOnClipboard() const { PutObjectOnClipboard(QMClipboardFormats::Scenes(), *this); }

// Reads into a local map and assigns the members only at the end, so a throw halfway leaves this
// object's scenes as they were.
void QMSceneCopyScrap::Read(QMIStream& in) {
    int32_t count = 0;
    in.ReadInt32(count);
    // Each scene takes at least its number and an object's length.
    if (count < 0 || count > (in.GetLength() - in.GetPosition()) / 8)
        throw QMException("The scenes on the clipboard are damaged.", 0);
    std::map<int32_t, std::shared_ptr<QMSPScrapText>> scenes;
    for (int32_t i = 0; i < count; ++i) {
        int32_t number = 0;
        in.ReadInt32(number);
        if (number < 0) throw QMException("The scenes on the clipboard are damaged.", 0);
        auto scrap = std::make_shared<QMSPScrapText>();
        in.ReadObject(*scrap);
        scenes[number] = std::move(scrap);
    }
    int32_t source = -1;
    in.ReadInt32(source);
    fScenes = std::move(scenes);
    fSource = source;
}

// The order is a format shared with Read(): the count, then a number and an object for each scene,
// then the source. A change here needs the same change there.
void QMSceneCopyScrap::Write(QMOStream& out) const {
    out.WriteInt32(static_cast<int32_t>(fScenes.size()));
    for (const auto& [number, scrap] : fScenes) {
        out.WriteInt32(number);
        out.WriteObject(*scrap);
    }
    out.WriteInt32(fSource);
}

void QMSceneCopyScrapFactory::PutScenes(QMScript& script, const std::vector<QMScene>& scenes) {
    const QMSceneCopyScrap scrap(script, scenes);
    // When no scene could be copied, the clipboard keeps what it held.
    if (scrap.GetSceneCount() > 0) scrap.PutOnClipboard();
}

void QMSceneCopyScrapFactory::PasteScenes(QMScript& script, int32_t index) {
    QMSceneCopyScrap scrap;
    if (!scrap.ReadScenesToPaste()) return;
    script.RebuildSceneListIfStale();
    // The index is clamped against the list just rebuilt; an index equal to the scene count
    // appends after the last scene.
    scrap.PasteAtScene(script, std::min(std::max(index, 0), script.GetSceneCount()));
}
