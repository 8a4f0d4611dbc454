#pragma once

// A text object over the real engine with the pieces around it recorded:
// the notifications it posts, the change flags its listener hears, the
// display brackets it opens and the undo actions it opens (through a small
// undo manager that keeps the objects as a document's would).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FakeEngineFile.h"
#include "QMDrawPrepMgr.h"
#include "QMKeyEvent.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMObserver.h"
#include "QMProgramRangeSpecs.h"
#include "QMTextEvent.h"
#include "QMTextListener.h"
#include "QMTxEngine.h"
#include "QMTxText.h"
#include "QMUndoMgr.h"
#include "TxEdit.h"
#include "TxRuns.h"
#include "TxTestGraphics.h"

namespace texttest {

class PostRecorder : public QMObserver {
public:
    explicit PostRecorder(std::vector<std::string> names) {
        for (const std::string& name : names) QMNotificationCenter::Instance()->AddObserver(this, name);
    }
    ~PostRecorder() override { QMNotificationCenter::Instance()->RemoveObserver(this, ""); }
    void Notify(const QMNotification& notification) override {
        posts.emplace_back(notification.GetName(), notification.GetSender());
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& post : posts) names.push_back(post.first);
        return names;
    }
    std::vector<std::pair<std::string, const void*>> posts;
};

class FlagRecorder : public QMTextListener {
public:
    void TextChanged(const QMTextEvent& event) override { events.push_back(event.GetChanges()); }
    std::vector<int32_t> events;
};

class DisplayRecorder : public QMDrawPrepMgr {
public:
    void BeginDrawing() override { calls += "B"; }
    void EndDrawing() override { calls += "E"; }
    std::string calls;
};

// Undo and redo stacks with one open action, as documents keep them.
class StackUndoMgr : public QMUndoMgr {
public:
    void BeginAction(int32_t actionID, QMUndoable& undoable) override {
        actions.push_back(actionID);
        if (fDepth++ > 0) return;
        if (!undo.empty() && undo.back()->CanMerge(actionID, *undo.back())) {
            fOpen = std::move(undo.back());
            undo.pop_back();
        } else {
            fOpen = undoable.CreateUndoObject(actionID);
        }
    }
    void EndAction() override {
        if (--fDepth > 0) return;
        if (fOpen && !fOpen->IsEmpty()) undo.push_back(std::move(fOpen));
        fOpen.reset();
    }
    QMUndoObject* GetOpenObject() override { return fOpen.get(); }
    void UndoLast() {
        std::unique_ptr<QMUndoObject> last = std::move(undo.back());
        undo.pop_back();
        redo.push_back(last->Undo());
    }

    std::vector<int32_t> actions;
    std::vector<std::unique_ptr<QMUndoObject>> undo;
    std::vector<std::unique_ptr<QMUndoObject>> redo;

private:
    int32_t fDepth = 0;
    std::unique_ptr<QMUndoObject> fOpen;
};

class TextEditTest : public testing::Test {
protected:
    std::string Text() {
        return text.GetText(QMProgramRangeSpecs::Document(), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    }
    void Put(const std::string& chars) {
        TxInsertText(text.GetEngineDocument(), reinterpret_cast<const uint8_t*>(chars.data()), int32_t(chars.size()),
                     0, kTxInsertBulk, 0, 0);
    }
    void Select(int32_t start, int32_t end) { TxSetSelectionRange(text.GetEngineDocument(), TxRange{start, end}); }
    std::pair<int32_t, int32_t> Selection() {
        const QMGenericRange<int> range = text.GetSelectionRange();
        return {range.GetStart(), range.GetEnd()};
    }

    // Presses the key with the modifiers; answers whether the text took it.
    bool Key(uint32_t code, QMModifiers mods = QMModifiers::kNone) {
        QMKeyEvent event(mods, 0, QMKey::QMKeyFromCode(code));
        text.CharTyped(event);
        return event.IsHandled();
    }
    // Types the characters one key at a time.
    void Type(const std::string& chars) {
        for (const char c : chars) {
            QMKeyEvent event(QMKey::QMKeyFromCharacter(static_cast<unsigned char>(c), 0));
            text.CharTyped(event);
        }
    }

    TxTestPlatformScope platform;
    FakeEngineFileScope format;
    QMTxEngineScope engine;
    FlagRecorder listener;
    StackUndoMgr undoMgr;
    QMTxText text{&undoMgr, &listener};
};

}  // namespace texttest
