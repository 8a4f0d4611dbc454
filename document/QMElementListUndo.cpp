/*
 * Replaces a document's element list as an undoable action. SetElements opens the action around
 * InstallElements, which does the replacing, keeps the caret, marks the document modified and
 * announces the change. The undo record holds a copy of the list and each recorded paragraph's
 * element name; its Undo goes through InstallElements too, then repairs the paragraphs whose
 * element still differs.
 */
#include "QMElementListUndo.h"

#include <algorithm>

#include "QMElementListReplace.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMRangeSpec.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMScript.h"
#include "QMTextUpdateHold.h"
#include "QMTxText.h"
#include "QMUndoable.h"

QMElementListUndoObject::QMElementListUndoObject(QMSPDocument& document)
    : fDocument(document), fList(document.GetScript().GetElementList()) {
    QMSPText& text = document.GetSPText();
    const int32_t length = text.GetTextLength();
    int32_t at = 0;
    // The body runs at least once, so an empty text is recorded too. Each paragraph's end is the
    // next one's start; an end that does not move forward stops the walk instead of looping for
    // ever.
    while (true) {
        const auto paragraph = text.GetParagraphRange(at);
        const QMElement* element = text.GetElementAt(paragraph.GetStart());
        // A paragraph without an element gets an empty name, which Undo passes over.
        fParagraphs.emplace_back(paragraph.GetStart(), element ? element->GetName() : std::string());
        if (paragraph.GetEnd() <= at || paragraph.GetEnd() >= length) break;
        at = paragraph.GetEnd();
    }
}

std::unique_ptr<QMUndoObject> QMElementListUndoObject::Undo() {
    // Taken before anything changes, so the redo record holds the state that is being undone.
    auto redo = std::make_unique<QMElementListUndoObject>(fDocument);
    // The old list has to be back first: the names below are looked up in it, including those of
    // elements the newer list had dropped.
    fDocument.InstallElements(fList);
    QMScript& script = fDocument.GetScript();
    QMSPText& text = fDocument.GetSPText();
    for (const auto& [start, name] : fParagraphs) {
        // The starts were recorded in ascending order, so the rest lie beyond the end as well.
        if (start > text.GetTextLength()) break;
        const QMElement* now = text.GetElementAt(start);
        if (name.empty() || (now != nullptr && now->GetName() == name)) continue;
        if (const QMElement* element = script.GetElementList().FindByName(name)) {
            // A copy, so that the call does not work from a reference into the list of the script
            // it is changing.
            const QMElement copy = *element;
            script.SetElementOnRange(copy, QMRangeSpec(start, start), QMKeepParentheses::kYes);
        }
    }
    return redo;
}

namespace {

// Records the change on the script text's undo manager.
class ElementListUndoable : public QMUndoable {
public:
    explicit ElementListUndoable(QMSPDocument& document) : fDocument(document) {}
    QMUndoMgr* GetUndoMgr() const override {
        QMTxText* text = fDocument.GetText();
        return text ? text->GetUndoMgr() : nullptr;
    }
    std::unique_ptr<QMUndoObject> CreateUndoObject(int32_t /*actionID*/) override {
        return std::make_unique<QMElementListUndoObject>(fDocument);
    }

private:
    QMSPDocument& fDocument;
};

}  // namespace

void QMSPDocument::SetElements(const QMElementList& list) {
    ElementListUndoable undoable(*this);
    // Opened before the list is replaced, since the record must capture the old one. The undoable
    // is declared first and so outlives the scope that refers to it.
    const QMUndoActionScope action(undoable, kElementListUndoAction);
    InstallElements(list);
}

// Opens no undo action of its own, which lets Undo call it without recording a second step. The
// document must have a text.
void QMSPDocument::InstallElements(const QMElementList& list) {
    QMTxText& text = *GetText();
    const int32_t caret = text.GetSelectionRange().GetStart();
    {
        const QMTextUpdateHold hold(text, QMRedraw::kYes);
        const QMDualDialogueExpandedScope expanded(fDualDialogue);
        SetElementList(*fScript, list.GetElements(), true);
        // Only the start of the old selection is restored, cut to the new length: a caret at 120
        // in a text now 100 long goes to 100.
        text.SelectRange(QMRangeSpec::QMRangeSpecAtOffset(std::min(caret, text.GetTextLength())), QMRedraw::kNo);
    }
    // Done after the block, when the hold and the expanded dual dialogue have ended.
    SetModified(true);
    if (QMNotificationCenter* center = QMNotificationCenter::Instance())
        center->PostNamedMessage(QMNotificationNames::kElementsChanged, nullptr);
}
