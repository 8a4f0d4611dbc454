#pragma once

// A script's title page as a document of its own window: a rich text
// document over the title-page text that the script holds and saves. It
// has no file of its own: its edits mark the script modified (the script's
// modified flag is the one it shows and reports), and it is never an open
// document of its own (autosave, recovery copies and the workspace reach
// the title page through its script). Its undo steps are its own.

#include <string>

#include "QPRTDocument.h"

class QPSPDocument;

class QPTitlePageDocument : public QPRTDocument {
public:
    // Over the script's title page; the script document must outlive it
    // (its window closes the title page first).
    explicit QPTitlePageDocument(QPSPDocument& script);
    ~QPTitlePageDocument() override;

    QPSPDocument& GetScriptDocument() const { return fScript; }

    // The script's modified flag.
    bool SetModified(bool modified) override;
    bool IsModified() const override;
    // The script's file.
    bool HasFile() const override;
    QMFileSpec GetFileSpec() const override;
    std::string GetPathName() const override;
    // "Title Page - " and the script's title.
    void SetTitle(const std::string& scriptTitle) override;

private:
    QPSPDocument& fScript;
};

namespace QPTitlePageTexts {
inline constexpr const char* kCaption = "Title Page";
}  // namespace QPTitlePageTexts
