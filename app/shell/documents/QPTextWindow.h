#pragma once

// The window a text document is edited in, inside the main window's
// document area: the text window (QPTxWindow) over the text document
// (QPTextDocument) that it owns from its opening to its closing. Save,
// Save As and Close are its own; every other command goes to the text
// window's command chain. Closing a modified document asks whether to
// save it first, as a script window does.

#include <QWidget>

#include <cstdint>
#include <memory>

#include "QMPaneCommandFactories.h"
#include "QPCommandTarget.h"

class QPTextDocument;
class QPTxWindow;

class QPTextWindow : public QWidget, public QPCommandTarget {
public:
    explicit QPTextWindow(std::unique_ptr<QPTextDocument> document, QWidget* parent = nullptr);
    ~QPTextWindow() override;

    QPTextDocument& GetDocument() const { return *fDocument; }
    QPTxWindow& GetTextWindow() const { return *fText; }

    bool OnCommand(int32_t commandID) override;
    bool OnUpdateCommand(int32_t commandID, QMCommandUIObject& item) override;
    // The save question for a modified document; true when the window may
    // close.

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPTextDocument* fDocument = nullptr;  // owned until the window closes
    QPTxWindow* fText = nullptr;
    bool fShown = false;
    QMTextPaneCommandFactoryImp fPaneCommands;
};
