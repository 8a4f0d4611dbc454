#include "QMTransitionCompletion.h"

#include <memory>
#include <string>

#include "QMElementList.h"
#include "QMFontDesc.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMScript.h"
#include "QMTypefillParsers.h"
#include "QMTxText.h"
#include "QMUndoable.h"

namespace {

constexpr int32_t kUndoTyping = 16;
constexpr int32_t kSceneHeadingType = 3;
constexpr int32_t kActionType = 4;

// The paragraph at the selection, without its closing return.
QMGenericRange<int> ParagraphText(QMSPText& text) {
    QMGenericRange<int> paragraph = text.GetParagraphRange(text.GetSelectionRange().GetStart());
    int32_t end = paragraph.GetEnd();
    if (end > paragraph.GetStart() && text.GetCharAt(end - 1) == '\r') --end;
    return {paragraph.GetStart(), end};
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool IsTransitionText(const std::string& upper) {
    for (const char* tail : {" TO", " IN", " OUT", " BLACK"}) {
        if (EndsWith(upper, tail)) return true;
    }
    return false;
}

// The transitions written with a full stop: "FADE OUT." and one word
// followed by "TO BLACK" ("FADE TO BLACK.", "CUT TO BLACK."). An action
// that ends in "out." ("They walk out.") stays an action.
bool IsFullStopTransition(const std::string& upper) {
    if (upper == "FADE OUT") return true;
    const std::string tail = " TO BLACK";
    if (!EndsWith(upper, tail)) return false;
    const std::string verb = upper.substr(0, upper.size() - tail.size());
    return !verb.empty() && verb.find(' ') == std::string::npos;
}

QMRangeSpec Selection(QMSPText& text) { return QMRangeSpec(text.GetSelectionRange()); }

// Replaces the selection by `typed` and puts the caret after it.
int32_t InsertAtSelection(QMSPText& text, const std::string& typed) {
    const int32_t caret = text.GetSelectionRange().GetStart() + static_cast<int32_t>(typed.size());
    text.InsertText(typed, Selection(text));
    text.SetSelection({caret, caret});
    return caret;
}

// The whole edit is one undo step where the text beneath keeps undo.
std::unique_ptr<QMUndoActionScope> OpenUndo(QMSPText& text) {
    auto* base = dynamic_cast<QMSPTxTextBase*>(&text.GetBase());
    return base ? std::make_unique<QMUndoActionScope>(base->GetTxText(), kUndoTyping) : nullptr;
}

}  // namespace

void InsertParagraphOfElement(QMSPText& text, const QMElement& element) {
    const QMElement* next = text.GetElementList().FindByName(element.GetReturnKey());
    if (next == nullptr) {
        InsertAtSelection(text, "\n");
        return;
    }
    const int32_t caret = InsertAtSelection(text, "\r");
    text.SetElementOnRange(*next, QMRangeSpec(caret, caret), QMKeepParentheses::kNo);
}

bool CompleteTransition(QMSPText& text, int32_t typeCode, char typed) {
    if (typeCode != kSceneHeadingType && typeCode != kActionType) return false;
    const std::string paragraph = text.GetText(ParagraphText(text));
    if (paragraph.size() < 6 || paragraph.size() > 16) return false;
    const std::string upper = QMUpperASCII(paragraph);
    const bool fadeIn = typed == ':' && upper == "FADE IN";
    const bool ends = typed == '.' ? IsFullStopTransition(upper) : IsTransitionText(upper);
    if (!fadeIn && !ends) return false;

    const QMElementList& elements = text.GetElementList();
    const QMElement* transition = elements.FindByTypeCode(8);
    auto undo = OpenUndo(text);
    InsertAtSelection(text, std::string(1, typed));
    if (fadeIn) {
        // A fade-in opens the script: it stays Action but looks like a
        // transition.
        const QMElement* action = elements.FindByTypeCode(kActionType);
        if (action) text.SetElementOnRange(*action, Selection(text), QMKeepParentheses::kNo);
        if (transition) {
            QMFontDesc style;
            style.SetStyle(transition->GetFontSpec().GetStyle());
            text.ApplyFontDesc(style, QMRangeSpec(ParagraphText(text)), false);
            InsertParagraphOfElement(text, *transition);
        }
    } else if (transition) {
        text.SetElementOnRange(*transition, Selection(text), QMKeepParentheses::kNo);
        InsertParagraphOfElement(text, *transition);
    }
    return true;
}
