#pragma once

// A script over the program's real text object, with Action, Character,
// Parenthetical and Dialogue elements (each its own paragraph style) and an
// undo manager that keeps the finished actions.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ParagraphRunRanges.h"
#include "QMFontSpec.h"
#include "QMRangeSpec.h"
#include "QMSPTxTextBase.h"
#include "QMScript.h"
#include "QMTextPosition.h"
#include "QMTxEngine.h"
#include "QMUndoMgr.h"
#include "QMUndoObject.h"
#include "ScriptStyles.h"
#include "TxTestGraphics.h"

// Keeps the undo objects of finished actions, last on top.
class UndoStack : public QMUndoMgr {
public:
    void BeginAction(int32_t actionID, QMUndoable& undoable) override {
        if (fDepth++ == 0) fOpen = undoable.CreateUndoObject(actionID);
    }
    void EndAction() override {
        if (--fDepth == 0 && fOpen && !fOpen->IsEmpty()) undo.push_back(std::move(fOpen));
    }
    QMUndoObject* GetOpenObject() override { return fOpen.get(); }
    void UndoLast() {
        undo.back()->Undo();
        undo.pop_back();
    }
    std::vector<std::unique_ptr<QMUndoObject>> undo;

private:
    int32_t fDepth = 0;
    std::unique_ptr<QMUndoObject> fOpen;
};

struct RealScript {
    RealScript() {
        auto owned = std::make_unique<QMSPTxTextBase>(&undoStack, nullptr);
        base = owned.get();
        for (const char* name : {"Action", "Character", "Parenthetical", "Dialogue"})
            elements.push_back(NewElement(name));
        script = std::make_unique<QMScript>(std::move(owned));
        for (const QMElement& element : elements) script->GetElementList().Append(element);
    }

    // Puts the paragraphs into the text object, each with its element.
    void Put(const Paragraphs& paragraphs) { InsertParagraphs(Tx(), script->GetElementList(), paragraphs); }
    // An element with a paragraph style of its own, indented past the
    // last one made; not yet in the script's list.
    QMElement NewElement(const char* name) { return DefineCourierElement(Tx(), name, 72 + 36 * nextIndent++, 540); }
    const QMElement& Element(const char* name) { return *script->GetElementList().FindByName(name); }
    std::string Name(int32_t offset) {
        const QMElement* element = script->GetElementAt(offset);
        return element ? element->GetName() : "";
    }
    QMTxText& Tx() { return base->GetTxText(); }
    QMSPText& Text() { return script->GetText(); }
    std::string Chars() { return base->GetText({0, base->GetTextLength()}); }
    void Apply(const char* name, int32_t offset) {
        Text().SetElementOnRange(Element(name), QMRangeSpec(offset, offset), QMKeepParentheses::kNo);
    }
    std::vector<QMGenericRange<int>> Runs() { return CheckedRunRanges(Text().GetParagraphDataMgr()); }

    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    UndoStack undoStack;
    int32_t nextIndent = 0;
    std::vector<QMElement> elements;
    QMSPTxTextBase* base = nullptr;
    std::unique_ptr<QMScript> script;
};
