#pragma once

// The window a rich text document is edited in, inside the main window's
// document area: the text window (QPTxWindow) showing the text on its
// pages, over the rich text document (QPRTDocument) that it owns from its
// opening to its closing. Save, Save As, Close and Print are its own, the
// document's commands (Page Layout) come next, and every other command
// goes to the text window's command chain. Closing a
// modified document asks whether to save it first, as every document
// window does.

#include <QWidget>

#include <cstdint>
#include <memory>

#include "QMPaneCommandFactories.h"
#include "QPCommandTarget.h"

class QPRTDocument;
class QPTxWindow;

class QPRTWindow : public QWidget, public QPCommandTarget {
public:
    explicit QPRTWindow(std::unique_ptr<QPRTDocument> document, QWidget* parent = nullptr);
    ~QPRTWindow() override;

    QPRTDocument& GetDocument() const { return *fDocument; }
    QPTxWindow& GetTextWindow() const { return *fText; }

    bool OnCommand(int32_t commandID) override;
    bool OnUpdateCommand(int32_t commandID, QMCommandUIObject& item) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The print dialog, then the text's pages on the chosen printer.
    void Print();

    QPRTDocument* fDocument = nullptr;  // owned until the window closes
    QPTxWindow* fText = nullptr;
    bool fShown = false;
    QMTextPaneCommandFactoryImp fPaneCommands;
};
