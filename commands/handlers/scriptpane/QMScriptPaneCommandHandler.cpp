/*
 * Finds bookmarks and scenes in the script text and selects them, and attaches new bookmarks to
 * paragraphs. Bookmarks are kept as paragraph data in the scene number manager, so each search
 * goes by text offsets and answers with an offset, or a negative number for none. Movement ends in
 * a changed selection or a beep, and the next relative search starts from that selection.
 */
#include "QMScriptPaneCommandHandler.h"

#include <algorithm>

#include "QMAlert.h"
#include "QMInputFilter.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMParDataObject.h"
#include "QMParagraphDataUndo.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMScene.h"
#include "QMScript.h"
#include "QMStringResourceKeys.h"
#include "QMStringResourceMgr.h"
#include "QMUndoable.h"
#include "QMUserLiason.h"

namespace {

constexpr size_t kLongestName = 28;
constexpr size_t kLastBreakFrom = 15;

void Beep() {
    if (auto* liason = QMUserLiason::Instance()) liason->Beep(0);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Text of blanks only comes out empty: the loop removes it all, and the search for a first
// non-blank then ends at once.
std::string Trimmed(std::string text) {
    while (!text.empty() && IsBlank(text.back())) text.pop_back();
    const auto first = std::find_if_not(text.begin(), text.end(), IsBlank);
    return std::string(first, text.end());
}

}  // namespace

int32_t QMScriptPaneCommandHandler::FindBookmark(bool forward, int32_t index) {
    QMSceneNumberMgr& marks = *fText.GetSceneNumberMgr();
    // Looks for a bookmark from an offset in either direction. The search can answer with the
    // paragraph that starts at that very offset, which is why the callers below step past a
    // paragraph before they search again.
    const auto next = [&](int32_t from, bool ahead) {
        return marks.GetParDataInfo(QMParDataKind::kBookmark, from, ahead ? QMDirection::kForward : QMDirection::kBackward)
            .offset;
    };
    // The direction plays no part here: bookmarks are counted from the start of the text. Index 2
    // takes the first bookmark and steps on twice; running out on the way gives a negative result.
    if (index >= 0) {
        int32_t found = next(0, true);
        for (int32_t count = 0; found >= 0 && count < index; ++count) {
            const int32_t after = fText.GetParagraphRange(found).GetEnd();
            found = after < fText.GetTextLength() ? next(after, true) : -1;
        }
        return found;
    }
    const int32_t start = fText.Resolve(QMRangeSpec(fText.GetSelectionRange())).GetStart();
    const int32_t found = next(start, forward);
    // Also returns the negative result of a search that found nothing.
    if (found != start) return found;
    // The caret sits at the start of a bookmarked paragraph: the next one.
    const QMGenericRange<int> here = fText.GetParagraphRange(start);
    if (forward) return here.GetEnd() < fText.GetTextLength() ? next(here.GetEnd(), true) : -1;
    // One before the paragraph's start lies in the paragraph above; a paragraph at offset 0 has
    // none above it.
    return here.GetStart() > 0 ? next(here.GetStart() - 1, false) : -1;
}

void QMScriptPaneCommandHandler::GoToBookmark(bool forward, int32_t index) {
    const int32_t target = FindBookmark(forward, index);
    if (target < 0) {
        Beep();
        return;
    }
    SelectParagraph(target);
}

void QMScriptPaneCommandHandler::SelectParagraph(int32_t offset) { fText.SetSelection(fText.GetParagraphRange(offset)); }

void QMScriptPaneCommandHandler::SelectCurrentScene() {
    QMScript& script = fText.GetScript();
    // The list is refreshed first, so that the current index and the scene's range are read from
    // the same up-to-date list.
    script.RefreshSceneList();
    const QMScene scene = script.GetScene(script.GetCurrentSceneIndex());
    // An invalid scene gets a range that the test below turns down, so it beeps just as an empty
    // scene does.
    const QMGenericRange<int> range = scene.IsValid() ? scene.GetRange() : QMGenericRange<int>(-1, -1);
    if (range.GetStart() < 0 || range.GetEnd() <= range.GetStart()) {
        Beep();
        return;
    }
    fText.SetSelection(range);
}

// The selection when it lies in one paragraph; else the paragraph's first
// sentence, unless its first mark comes within the first four characters.
// Long names are cut to 28 characters, back to a blank past the 15th, and
// end in "...".
std::string QMScriptPaneCommandHandler::SuggestBookmarkName() {
    const QMGenericRange<int> selection = fText.Resolve(QMRangeSpec(fText.GetSelectionRange()));
    const QMGenericRange<int> paragraph = fText.GetParagraphRange(selection.GetStart());
    std::string name;
    if (selection.GetEnd() > selection.GetStart() && selection.GetEnd() <= paragraph.GetEnd()) {
        name = fText.GetText(selection);
    } else {
        name = Trimmed(fText.GetText(paragraph));
        const size_t mark = name.find_first_of(".?!");
        // "Stop. He turns." has its mark at 4 and becomes "Stop."; "No. Wait here." has it at 2
        // and is kept whole.
        if (mark != std::string::npos && mark > 3) name.erase(mark + 1);
    }
    if (name.size() > kLongestName) {
        name.erase(kLongestName);
        const size_t blank = name.find_last_of(" \t\r");
        // With the last blank at 20 the name keeps 20 characters; with it at 12 all 28 stay. The
        // dots come on top, so a name has at most 31.
        if (blank != std::string::npos && blank > kLastBreakFrom) name.erase(blank);
        name += "...";
    }
    return name;
}

void QMScriptPaneCommandHandler::NewBookmark() {
    Filter anyText;
    const QMInputDialogResult result =
        ShowInputDialog(MakeResourceString(QMStringKeys::kQuillmate[238]), MakeResourceString(QMStringKeys::kQuillmate[239]),
                        SuggestBookmarkName(), "OK", anyText);
    if (result.GetStatus() != QMInputDialogResult::kConfirmed) return;
    // Resolved after the prompt has closed; a selection reaching over several paragraphs marks the
    // one where it starts.
    const int32_t at = fText.Resolve(QMRangeSpec(fText.GetSelectionRange())).GetStart();
    // One undo step; "Script Changed" marks the script modified.
    const QMParagraphDataUndo before(fText);
    fText.GetSceneNumberMgr()->SetParDataText(QMParDataKind::kBookmark, result.GetText(), at);
    QMUndoable* undoable = fText.GetBase().GetUndoable();
    // The snapshot must be made before SetParDataText and recorded after it, or the step would not
    // span the change.
    before.Record(undoable ? undoable->GetUndoMgr() : nullptr, "Bookmark", {});
    if (auto* center = QMNotificationCenter::Instance())
        center->PostNamedMessage(QMNotificationNames::kScriptChanged, &fText);
}
