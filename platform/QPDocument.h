#pragma once

// The window layer's document: the file protocol of QMFilePlatformDocument
// (held file, safe save, read-only second opens) with the document's window
// shown through Qt. The widget that shows the document carries its title
// and its modified mark (Qt's "[*]" placeholder), is repainted for
// UpdateAllViews, and the main window's status bar shows the status text.

#include <QPointer>
#include <QString>

#include <memory>
#include <string>

#include "QMFilePlatformDocument.h"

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
