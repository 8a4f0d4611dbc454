#pragma once

// The window layer's document: the file protocol of QMFilePlatformDocument
// (held file, safe save, read-only second opens) with the document's window
// shown through Qt. The widget that shows the document carries its title
// and its modified mark (Qt's "[*]" placeholder), is repainted for
// UpdateAllViews, and the main window's status bar shows the status text.

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>

#include "QMFilePlatformDocument.h"

class QMCommandUIObject;
class QWidget;

class QPDocument : public QMFilePlatformDocument {
public:
    explicit QPDocument(std::unique_ptr<QMDocument> document = nullptr);
    ~QPDocument() override;

    // The widget that shows the document, not owned; may be null.
    void SetView(QWidget* view);
    QWidget* GetView() const { return fView.data(); }
    // The document's window, set by the window when it is made.
    void SetWindow(QMWindow* window) { fWindow = window; }

    // The commands of every document window: Revert (50057, offered while
    // the document is modified and has a file: it asks, then closes the
    // document and opens its file again), Save As PDF (33997, always
    // offered) and Register Script (32843: the script registration
    // service's page in the writer's browser). False for other commands.
    bool DoDocumentCommand(int32_t commandID);
    bool UpdateDocumentCommand(int32_t commandID, QMCommandUIObject& item);

    // Closes the document's window without the save question (the
    // document's changes are given up); the window destroys the document
    // once the event loop is back. Without a window the document goes at
    // once.
    void Close() override;

    void UpdateAllViews() override;
    void SetTitle(const std::string& title) override;
    std::string GetTitle() const override { return fTitle; }
    void ShowStatusText(const std::string& text) override;
    void RestoreStatusText() override;
    QMWindow* GetWindow() const override { return fWindow; }
    QMWindowState GetWindowState() const override;

protected:
    void ModifiedChanged() override;

private:
    void ShowTitle();

    QPointer<QWidget> fView;
    QMWindow* fWindow = nullptr;
    std::string fTitle;
    QString fReplacedStatus;
    bool fStatusShown = false;
};
