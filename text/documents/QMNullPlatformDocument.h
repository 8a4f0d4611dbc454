#pragma once

// The peer of a document that has no window (opened for conversion, a
// report's document): no path, no file, never modified, a null window.

#include "QMPlatformDocument.h"

class QMNullWindow;

class QMNullPlatformDocument : public QMPlatformDocument {
public:
    explicit QMNullPlatformDocument(std::unique_ptr<QMDocument> document = nullptr);
    ~QMNullPlatformDocument() override;

    void UpdateAllViews() override {}
    bool SetModified(bool) override { return false; }
    bool IsModified() const override { return false; }
    std::string GetPathName() const override { return {}; }
    void SetTitle(const std::string&) override {}
    void ShowStatusText(const std::string&) override {}
    void RestoreStatusText() override {}
    void Save() override {}
    QMWindow* GetWindow() const override;
    QMWindowState GetWindowState() const override { return QMWindowState(); }
    void SetWindowState(const QMWindowState&) override {}
    bool SaveAs(const QMFileSpec&) override { return false; }
    void WriteDocument(QMFile&) override {}
    bool HasFile() const override { return false; }
    void AttachFile(const QMFileSpec&) override {}
    QMFileSpec GetFileSpec() const override { return {}; }
    void Close() override {}
    void PromptSaveAs() override {}

private:
    std::shared_ptr<QMNullWindow> fWindow;
};
