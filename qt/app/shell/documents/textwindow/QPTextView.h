#pragma once

// What the windows of the text-only document kinds (plain text, rich
// text) share: the text window (QPTxWindow) filling the window over the
// document it owns from its opening to its closing; Save, Save As and
// Close as its own commands, then the kind's own, then the text window's
// command chain; the save question before a modified document closes; and
// spell-as-you-type over the text.

#include <QCloseEvent>
#include <QMetaObject>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <utility>

#include "QMAutoSpellChecker.h"
#include "QMCommandIDs.h"
#include "QMCommandUIObject.h"
#include "QMPaneCommandFactories.h"
#include "QPCloseQuestion.h"
#include "QPCommandTarget.h"
#include "QPChildFrame.h"
#include "QPTxWindow.h"
#include "QMTxTextSpellMgr.h"

class QMTxText;

template <class Document>
class QPTextView : public QWidget, public QPCommandTarget {
public:
    ~QPTextView() override {
        fSpellChecker.reset();
        fText->PlugText(nullptr);
        Document* document = std::exchange(fDocument, nullptr);
        document->SetView(nullptr);
        document->OnCloseDocument();
    }

    Document& GetDocument() const { return *fDocument; }
    QPTxWindow& GetTextWindow() const { return *fText; }
    // Null for a window without a text.
    QMAutoSpellChecker* GetSpellChecker() const { return fSpellChecker.get(); }

    bool OnCommand(int32_t commandID) override {
        switch (commandID) {
            case QMCommandIDs::kSave: fDocument->SaveDocument(); return true;
            case QMCommandIDs::kSaveAs: fDocument->SaveAsCommand(); return true;
            case QMCommandIDs::kClose:
                QPCloseDocumentWindow(*this);
                return true;
            default: break;
        }
        return fDocument->DoDocumentCommand(commandID) || OnOwnCommand(commandID) || fText->DoCommand(commandID);
    }
    bool OnUpdateCommand(int32_t commandID, QMCommandUIObject& item) override {
        if (commandID == QMCommandIDs::kSave || commandID == QMCommandIDs::kSaveAs ||
            commandID == QMCommandIDs::kClose) {
            item.Enable(true);
            return true;
        }
        return fDocument->UpdateDocumentCommand(commandID, item) || OnUpdateOwnCommand(commandID, item) ||
               fText->UpdateCommand(commandID, item);
    }

protected:
    // `textOf` names the document's text that the window shows.
    QPTextView(std::unique_ptr<Document> document, QMTxText* (*textOf)(const Document&), QWidget* parent)
        : QWidget(parent), fDocument(document.release()), fShownText(textOf(*fDocument)) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        fText = new QPTxWindow(this);
        layout->addWidget(fText);
        setFocusProxy(fText);
        fDocument->SetView(this);
        fText->SetCommandFactory(&fPaneCommands);
        fText->PlugText(fShownText);
        if (fShownText) {
            auto session = std::make_shared<QMTxTextSpellMgr>(fShownText, std::make_shared<QMIgnoreUncapPolicy>());
            fSpellChecker = std::make_unique<QMAutoSpellChecker>(*fShownText, std::move(session));
        }
    }

    // The kind's own commands, asked before the text window's.
    virtual bool OnOwnCommand(int32_t) { return false; }
    virtual bool OnUpdateOwnCommand(int32_t, QMCommandUIObject&) { return false; }

    void closeEvent(QCloseEvent* event) override {
        if (!QPMayCloseDocument(*fDocument)) {
            event->ignore();
            return;
        }
        event->accept();
    }
    // Plugged in again once the window has its real size, so that the text
    // is laid out over the whole window.
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        if (fShown) return;
        fShown = true;
        QMetaObject::invokeMethod(this, [this] { fText->PlugText(fShownText); }, Qt::QueuedConnection);
    }

private:
    Document* fDocument = nullptr;  // owned until the window closes
    QMTxText* fShownText = nullptr;
    QPTxWindow* fText = nullptr;
    bool fShown = false;
    QMTextPaneCommandFactoryImp fPaneCommands;
    // Goes before the document and its text.
    std::unique_ptr<QMAutoSpellChecker> fSpellChecker;
};
