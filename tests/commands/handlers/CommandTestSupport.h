#pragma once

// What the command tests share: a menu item that records what a command
// sets, a script document over the real engine that keeps an undo history
// (the commands layer's manager bound as the program's), typing into it,
// and an application object that shows the ribbon or classic menus.

#include <memory>
#include <string>

#include "QMApp.h"
#include "QMCommandUIObject.h"
#include "QMFilePlatformDocument.h"
#include "QMKeyEvent.h"
#include "QMSPDocument.h"
#include "QMTextPane.h"
#include "QMTxText.h"
#include "QMUndoMgrFactoryImp.h"
#include "ScriptDocumentSupport.h"
#include "ShippedStrings.h"

namespace cmdtest {

class RecordingItem : public QMCommandUIObjectImp {
public:
    explicit RecordingItem(int32_t id = 0) : fID(id) {}
    void SetText(const std::string& text) override {
        fText = text;
        ++textSets;
    }
    std::string GetText() const override { return fText; }
    void Enable(bool enabled) override { this->enabled = enabled; }
    void SetCheck(bool on) override { checked = on; }
    void SetRadio(bool on) override { radio = on; }
    int32_t GetCommandId() const override { return fID; }

    std::string fText = "(as built)";
    bool enabled = true;
    bool checked = false;
    bool radio = false;
    int textSets = 0;

private:
    int32_t fID;
};

// An item with the identifier, wrapped as commands receive it.
struct Item {
    explicit Item(int32_t id) : imp(std::make_shared<RecordingItem>(id)), item(imp) {}
    std::shared_ptr<RecordingItem> imp;
    QMCommandUIObject item;
};

// The program's application object, with the ribbon or with menus.
class MenuApp : public QMApp {
public:
    explicit MenuApp(bool ribbon) : fRibbon(ribbon) {}
    std::string GetDefaultFontName() const override { return {}; }
    bool IsRibbonInterface() const override { return fRibbon; }
    uint32_t GetDataStreamSignature() const override { return 0; }
    uint32_t GetOlderDataStreamSignature() const override { return 0; }
    QMDocument* GetActiveDocument() override { return nullptr; }
    QMDocument* OpenDocumentFile(const QMFileSpec&) override { return nullptr; }

private:
    bool fRibbon;
};

// Binds the commands layer's undo manager as the program's while it lives.
class UndoFactoryScope {
public:
    UndoFactoryScope() { QMUndoMgrFactory::SetInstance(new QMUndoMgrFactoryImp); }
    ~UndoFactoryScope() { QMUndoMgrFactory::DestroyInstance(); }
    UndoFactoryScope(const UndoFactoryScope&) = delete;
    UndoFactoryScope& operator=(const UndoFactoryScope&) = delete;
};

// A script document with the four test elements, owned by a file-less peer
// that keeps its modified flag; it has the program's undo manager.
struct UndoableScript {
    doctest::Engine engine;
    ShippedStrings strings;
    UndoFactoryScope undo;
    QMFilePlatformDocument peer{std::make_unique<QMSPDocument>()};
    QMSPDocument& document = *static_cast<QMSPDocument*>(peer.GetDocument());

    UndoableScript() { doctest::AddElements(document); }
    QMTxText& Tx() { return *document.GetText(); }
    std::string Chars() { return doctest::Chars(document); }
    void Type(const std::string& chars) {
        for (const char c : chars) {
            QMKeyEvent event(QMKey::QMKeyFromCharacter(static_cast<unsigned char>(c), 0));
            Tx().CharTyped(event);
        }
    }
};

// A pane over a text, without a window.
class TextPaneOver : public QMTextPane {
public:
    explicit TextPaneOver(QMTxText& text) : fText(text) {}
    QMTextInterface* GetTextInterface() override { return &fText; }
    QMRect GetFrameRect() override { return QMRect(0, 0, 600, 400); }
    QMRect GetTextRect(const QMRect& frame) override { return frame; }
    QMScrollable* GetScrollable() override { return &fText; }
    void ScrollToSelection() override {}

private:
    QMTxText& fText;
};

}  // namespace cmdtest
